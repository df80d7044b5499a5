// The photon maps' payload of the GI cache file.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/stream.h"
#include "core/textstream.h"
#include "gi/photonmap.h"

namespace {

constexpr size_t kPhotonEntryBytes = 27;
constexpr size_t kNodeBytes = 5;
// Median splits halve every range: no real tree is deeper.
constexpr int kMaxTreeDepth = 96;

PhotonMap* const* sections(PhotonMaps& m, PhotonMap* out[6])
{
    out[0] = &m.global;
    out[1] = &m.caustics;
    out[2] = &m.volume;
    out[3] = &m.precomputed;
    out[4] = &m.globalIndirect;
    out[5] = &m.precomputedIndirect;
    return out;
}

bool writeFilter(cext_stream& s, const PhotonFilterSettings& f)
{
    return s.writeFloat(f.minFilterSize) && s.writeFloat(f.maxFilterSize) && s.writeFloat(f.growth) &&
           s.writeFloat(f.jitter);
}

bool readFilter(cext_stream& s, PhotonFilterSettings& f)
{
    return s.readFloat(f.minFilterSize) && s.readFloat(f.maxFilterSize) && s.readFloat(f.growth) &&
           s.readFloat(f.jitter);
}

bool writeLeaves(cext_stream& s, const PhotonKdNode* n, int depth)
{
    if (depth > kMaxTreeDepth * 4) return false;
    if (photonIsLeaf(n)) {
        const PhotonRecord* r = photonLeaf(n);
        return s.writeFloat(r->power.x) && s.writeFloat(r->power.y) && s.writeFloat(r->power.z) &&
               s.writeFloat(r->position.x) && s.writeFloat(r->position.y) && s.writeFloat(r->position.z) &&
               s.writeU8(uint8_t(r->direction[0])) && s.writeU8(uint8_t(r->direction[1])) &&
               s.writeU8(uint8_t(r->direction[2]));
    }
    return writeLeaves(s, n->left, depth + 1) && writeLeaves(s, n->right, depth + 1);
}

bool writeNodes(cext_stream& s, const PhotonKdNode* n, int depth)
{
    if (photonIsLeaf(n)) return true;
    if (depth > kMaxTreeDepth * 4) return false;
    return s.writeU8(n->axis) && s.writeFloat(n->split) && writeNodes(s, n->left, depth + 1) &&
           writeNodes(s, n->right, depth + 1);
}

// No run deposits more photons than this (2^48); a count beyond it is damage.
constexpr uint64_t kMaxDeposits = uint64_t(1) << 48;
// A growing filter reaches its largest size in at most this many steps (the
// sizing makes a few dozen); a growth of 1 + 1e-7 would search for ever.
constexpr double kMaxGrowthSteps = 4096.0;
// A radius below the largest coordinate times 2^-40 is finer than anything
// the photons' float positions can tell apart (2^-24 of it): the
// precompute's grid of such cells would put every photon into one.
constexpr double kRadiusPrecision = 1.0 / 1099511627776.0;

std::string numberText(double v, int digits = 3)
{
    char t[40];
    std::snprintf(t, sizeof t, "%.*g", digits, v);
    return t;
}

// Why a filter makes no sense, or empty.
std::string filterDamage(const PhotonFilterSettings& f, const char* name)
{
    const float v[4] = {f.minFilterSize, f.maxFilterSize, f.growth, f.jitter};
    for (float x : v)
        if (!std::isfinite(x)) return std::string(name) + " filter holds " + numberText(double(x));
    if (f.minFilterSize < 0 || f.maxFilterSize < 0 || f.growth < 0)
        return std::string(name) + " filter size or growth below 0";
    if (f.growth > 1.0f && f.minFilterSize > 0 && f.maxFilterSize > f.minFilterSize &&
        std::log(double(f.maxFilterSize) / double(f.minFilterSize)) / std::log(double(f.growth)) > kMaxGrowthSteps)
        return std::string(name) + " filter grows by " + numberText(double(f.growth), 9) + " from " +
               numberText(double(f.minFilterSize)) + " to " + numberText(double(f.maxFilterSize)) +
               ": more than " + numberText(kMaxGrowthSteps) + " steps";
    return std::string();
}

bool finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

uint64_t bytesLeft(cext_object& s)
{
    const uint64_t len = s.length(), at = s.tell();
    return len > at ? len - at : 0;
}

// One inner node of a stored tree, in preorder.
struct StoredNode {
    uint8_t axis;
    float split;
};

// Rebuilds a stored tree over photons in tree order. The writer lists every
// node's left subtree first, and its photons lie below the split (a mean
// split: as many as the range has below it) or are the lower half of a sort
// (a median split: n/2, with ties at the split on either side). The stored
// axes, splits and order are kept, so the tree is the one that was saved.
class StoredTree {
public:
    StoredTree(PhotonRecord** leaves, const std::vector<StoredNode>& nodes, PhotonMap& pool)
        : leaves_(leaves), nodes_(nodes), pool_(pool) {}

    // False when the nodes do not fit the photons or memory runs out.
    bool build(uint64_t first, uint64_t n, PhotonKdNode** slot, int depth)
    {
        if (n < 2) {
            PhotonRecord* leaf = leaves_[first];
            leaf->link = uint64_t(reinterpret_cast<uintptr_t>(slot));
            *slot = photonNode(leaf);
            return true;
        }
        if (depth > kMaxTreeDepth * 4 || next_ >= nodes_.size()) return false;
        const StoredNode& stored = nodes_[next_++];
        uint64_t c = 0;
        if (!leftCount(first, n, stored, c)) return false;
        auto* node = reinterpret_cast<PhotonKdNode*>(pool_.alloc(sizeof(PhotonKdNode)));
        if (!node) return false;
        node->axis = stored.axis;
        node->split = stored.split;
        node->left = node->right = nullptr;
        *slot = node;
        return build(first, c, &node->left, depth + 1) && build(first + c, n - c, &node->right, depth + 1);
    }
    bool usedAll() const { return next_ == nodes_.size(); }

private:
    float at(uint64_t i, int a) const { return leaves_[i]->position[a]; }

    bool leftCount(uint64_t first, uint64_t n, const StoredNode& node, uint64_t& c) const
    {
        const int a = node.axis;
        const float s = node.split;
        uint64_t below = 0;
        for (uint64_t i = first; i < first + n; ++i)
            if (at(i, a) < s) ++below;
        bool meanFits = below > 0 && below < n;
        for (uint64_t i = first; meanFits && i < first + below; ++i)
            if (!(at(i, a) < s)) meanFits = false;
        const uint64_t half = n / 2;
        bool medianFits = true;
        for (uint64_t i = first; medianFits && i < first + n; ++i) {
            const float v = at(i, a);
            if (i < first + half ? !(v <= s) : !(v >= s)) medianFits = false;
        }
        if (meanFits && medianFits && below != half) {
            // Both readings fit only when photons sit exactly on the split;
            // a mean split's plane is the range's mean, a median's a photon.
            double sum = 0;
            for (uint64_t i = first; i < first + n; ++i) sum += double(at(i, a));
            meanFits = float(sum / double(n)) == s;
            medianFits = !meanFits;
        }
        if (meanFits) c = below;
        else if (medianFits) c = half;
        else return false;
        return true;
    }

    PhotonRecord** leaves_;
    const std::vector<StoredNode>& nodes_;
    PhotonMap& pool_;
    size_t next_ = 0;
};

}  // namespace

bool PhotonMap::writeSection(cext_stream& s, bool withTree, PhotonContext* context)
{
    PhotonMap* m = this;
    const PhotonKdNode* none = photonNode(&holder->sentinel);
    // Photons without their tree would be written as a count alone.
    if (m->photonCount > 0 && (!m->tree || m->tree == none)) {
        m->invalidateTree();
        m->kdTree(context);
    }
    const bool tree = m->photonCount > 0 && m->tree && m->tree != none;
    if (m->photonCount > 0 && !tree) return false;
    bool ok = s.writeU64(m->photonCount) && s.writeU64(m->depositCount);
    if (ok && tree) ok = writeLeaves(s, m->tree, 0);
    if (ok && withTree && tree) return s.writeU8(1) && writeNodes(s, m->tree, 0);
    return ok && s.writeU8(0);
}

bool PhotonMap::readSection(cext_object& s, PhotonContext* context, PGTextStream* log, std::string* damage)
{
    PhotonMap* m = this;
    auto fail = [m] {
        m->clear();
        return false;
    };
    auto refuse = [&](const std::string& why) {
        if (damage) *damage = why;
        return fail();
    };
    uint64_t n = 0, deposits = 0;
    if (!s.readU64(n) || !s.readU64(deposits)) return fail();
    // The photons must fit in what the payload has left.
    if (n > bytesLeft(s) / kPhotonEntryBytes) return fail();
    if (deposits > kMaxDeposits) return refuse("deposit count " + std::to_string(deposits) + " past any run's");
    m->clear();
    for (uint64_t i = 0; i < n; ++i) {
        float v[6];
        uint8_t d[3];
        for (float& f : v)
            if (!s.readFloat(f)) return fail();
        for (uint8_t& b : d)
            if (!s.readU8(b)) return fail();
        if (!finite3(v) || !finite3(v + 3))
            return refuse("photon " + std::to_string(i) + " of " + std::to_string(n) + " is not finite");
        PhotonRecord r;
        std::memset(&r, 0, sizeof r);
        r.kind = kPhotonLeaf;
        r.power = Vec3f{v[0], v[1], v[2]};
        r.position = Vec3f{v[3], v[4], v[5]};
        for (int k = 0; k < 3; ++k) r.direction[k] = int8_t(d[k]);
        m->acceptPhoton(r);  // a photon without memory is read and dropped
    }
    m->depositCount = deposits;
    if (n > 0) m->flags |= kPhotonMapFromCache;
    uint8_t treeFlag = 0;
    if (!s.readU8(treeFlag)) return fail();
    std::vector<StoredNode> nodes;
    if (treeFlag == 1 && n > 1) {
        if (n - 1 > bytesLeft(s) / kNodeBytes) return fail();
        try {
            nodes.resize(size_t(n - 1));
        } catch (...) {
            return fail();
        }
        for (StoredNode& node : nodes)
            if (!s.readU8(node.axis) || !s.readFloat(node.split) || node.axis > 2) return fail();
    } else if (treeFlag != 1 && n > 0 && log) {
        log->print("*** Rebuilding KD (").printUInt64(n).print(" photons)").endl(1);
    }
    m->invalidateTree();
    // The stored tree is taken as it is when every photon found memory;
    // otherwise the photons that did get a new tree.
    if (treeFlag == 1 && m->photonCount == n && n > 0) {
        if (m->pointerArray() == 0) return fail();
        StoredTree stored(m->pointers_, nodes, *m);
        if (!stored.build(0, n, &m->tree, 0) || !stored.usedAll()) {
            m->freePointers();
            return fail();
        }
        storeTreeLeaves();
        return true;
    }
    if (m->photonCount > 0 && !m->kdTree(context)) return fail();
    if (m->photonCount == 0) m->tree = photonNode(&holder->sentinel);
    return true;
}

bool PhotonMaps::writeHunk(cext_stream& s, bool withTree, PhotonContext* context)
{
    const PhotonFilterAnalysis& a = analysis;
    bool ok = writeFilter(s, a.caustics) && writeFilter(s, a.global) && s.writeFloat(a.precached.radius) &&
              writeFilter(s, a.globalIndirect) && s.writeFloat(a.precachedIndirect.radius) &&
              s.writeFloat(a.precachedSmooth.radius) && s.writeFloat(a.precachedIndirectSmooth.radius);
    PhotonMap* maps[6];
    sections(*this, maps);
    for (PhotonMap* m : maps)
        if (ok) ok = m->writeSection(s, withTree, context);
    return ok;
}

bool PhotonMaps::readHunk(cext_object& s, PhotonContext* context, PGTextStream* log, std::string* damage)
{
    PhotonMap* maps[6];
    sections(*this, maps);
    auto fail = [&] {
        for (PhotonMap* m : maps) m->clear();
        return false;
    };
    auto refuse = [&](const std::string& why) {
        if (damage) *damage = why;
        // Filters that make no sense are not kept either: the next trace
        // derives them again.
        analysis = PhotonFilterAnalysis();
        return fail();
    };
    PhotonFilterAnalysis& a = analysis;
    if (!readFilter(s, a.caustics) || !readFilter(s, a.global) || !s.readFloat(a.precached.radius) ||
        !readFilter(s, a.globalIndirect) || !s.readFloat(a.precachedIndirect.radius) ||
        !s.readFloat(a.precachedSmooth.radius) || !s.readFloat(a.precachedIndirectSmooth.radius))
        return fail();
    const struct {
        const PhotonFilterSettings& filter;
        const char* name;
    } filters[] = {{a.caustics, "caustics"}, {a.global, "global"}, {a.globalIndirect, "global indirect"}};
    for (const auto& f : filters) {
        const std::string why = filterDamage(f.filter, f.name);
        if (!why.empty()) return refuse(why);
    }
    const struct {
        float radius;
        const char* name;
    } radii[] = {{a.precached.radius, "precached radius"},
                 {a.precachedIndirect.radius, "precached indirect radius"},
                 {a.precachedSmooth.radius, "precached smoothing radius"},
                 {a.precachedIndirectSmooth.radius, "precached indirect smoothing radius"}};
    for (const auto& r : radii) {
        if (!std::isfinite(r.radius) || r.radius < 0) return refuse(std::string(r.name) + " " + numberText(double(r.radius)));
        // No sizing gives a radius below the smallest normal float (a
        // flipped byte of a zero radius does).
        if (r.radius > 0 && r.radius < std::numeric_limits<float>::min())
            return refuse(std::string(r.name) + " " + numberText(double(r.radius)) + " is no length (below " +
                          numberText(double(std::numeric_limits<float>::min())) + ")");
    }
    // The loaded filters stay: nothing derives them again.
    a.flags = 0;
    std::string why;
    for (PhotonMap* m : maps)
        if (!m->readSection(s, context, log, &why)) return why.empty() ? fail() : refuse(why);
    // The radii against the photons' reach.
    double reach = 0;
    struct Reach final : PhotonProcessor {
        double largest = 0;
        void process(PhotonRecord& p) override
        {
            for (int k = 0; k < 3; ++k) largest = std::max(largest, std::fabs(double(p.position[k])));
        }
    };
    for (PhotonMap* m : maps) {
        Reach r;
        m->forEachPhoton(r);
        reach = std::max(reach, r.largest);
    }
    for (const auto& r : radii)
        if (r.radius > 0 && double(r.radius) < reach * kRadiusPrecision)
            return refuse(std::string(r.name) + " " + numberText(double(r.radius)) + " is below the precision of photons " +
                          numberText(reach) + " from the origin");
    return true;
}

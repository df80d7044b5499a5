#include "gi/sss.h"

#include <sys/mman.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "core/memorylimit.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "geometry/shapes/tessbreak.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/shapeiterator.h"
#include "gi/surfacesss.h"

// ---------------------------------------------------------------- dipole

float sssFdr(float eta) { return -1.44f / (eta * eta) + 0.71f / eta + 0.668f + 0.0636f * eta; }

float sssBoundaryA(float eta)
{
    const float f = sssFdr(eta);
    return (1.0f + f) / (1.0f - f);
}

void SssDipole::setup(const float sigmaSPrime[3], const float sigmaA[3], float eta, float maxAngle, float realCutoff,
                      float virtualCutoff)
{
    const float A = sssBoundaryA(eta);
    for (int c = 0; c < 3; ++c) {
        const float st = sigmaSPrime[c] + sigmaA[c];
        zr[c] = 1.0f / st;
        const float D = 1.0f / (3.0f * st);
        sigmaTr[c] = std::sqrt(3.0f * sigmaA[c] * st);
        zv[c] = zr[c] + 4.0f * A * D;
    }
    maxSolidAngle = maxAngle;
    realCut = realCutoff;
    virtualCut = virtualCutoff;
}

namespace {

// One source's term: exp(-σtr d) (1/d + σtr) z / d² beyond cut x z.
inline float sourceTerm(float d, float z, float tr, float cut)
{
    if (!(d > cut * z)) return 0.0f;
    return std::exp(-tr * d) * (1.0f / d + tr) * z / (d * d);
}

inline float profile(const Vec3f& x, const Vec3f& p, const Vec3f& n, const SssDipole& d, int c)
{
    const float dr = length(x - (p + n * d.zr[c]));
    const float dv = length(x - (p - n * d.zv[c]));
    return sourceTerm(dr, d.zr[c], d.sigmaTr[c], d.realCut) + sourceTerm(dv, d.zv[c], d.sigmaTr[c], d.virtualCut);
}

}  // namespace

void SssDipole::addRgb(const Vec3f& x, const Vec3f& p, const Vec3f& n, const Vec3f& e, Vec3f& sum) const
{
    for (int c = 0; c < 3; ++c) sum[c] += profile(x, p, n, *this, c) * e[c];
}

void SssDipole::addGrey(const Vec3f& x, const Vec3f& p, const Vec3f& n, const Vec3f& e, Vec3f& sum) const
{
    const float r = profile(x, p, n, *this, 0);
    sum += e * r;
}

// ---------------------------------------------------------------- octree

Box3f sssOctant(const Box3f& b, int k)
{
    const Vec3f c = (b.lo + b.hi) * 0.5f;
    Box3f o;
    for (int a = 0; a < 3; ++a) {
        const bool upper = (k >> a) & 1;
        o.lo[a] = upper ? c[a] : b.lo[a];
        o.hi[a] = upper ? b.hi[a] : c[a];
    }
    return o;
}

namespace {

inline bool insideHalfOpen(const Vec3f& x, const Box3f& b)
{
    for (int a = 0; a < 3; ++a)
        if (!(x[a] >= b.lo[a] && x[a] < b.hi[a])) return false;
    return true;
}

inline bool insideClosed(const Vec3f& x, const Box3f& b)
{
    for (int a = 0; a < 3; ++a)
        if (!(x[a] >= b.lo[a] && x[a] <= b.hi[a])) return false;
    return true;
}

inline bool cubeOverlaps(const Vec3f& c, float r, const Box3f& b)
{
    for (int a = 0; a < 3; ++a)
        if (c[a] + r < b.lo[a] || c[a] - r > b.hi[a]) return false;
    return true;
}

inline Vec3f normalizedOrZero(const Vec3f& v)
{
    const float l = length(v);
    return l > 0.0f ? v / l : Vec3f{0, 0, 0};
}

}  // namespace

bool sss_octel::servesAsCluster(const Vec3f& x, const SssDipole& d) const
{
    const float d2 = lengthSquared(x - position);
    // A point on the cluster's centre sees an unbounded solid angle.
    if (!(d2 > 0.0f) || area / d2 > d.maxSolidAngle) return false;
    return !insideHalfOpen(x, box);
}

// ---- node

void sss_octnode::setBox(const Box3f& b)
{
    box = b;
    for (int k = 0; k < 8; ++k)
        if (child[k]) child[k]->setBox(sssOctant(b, k));
}

void sss_octnode::updateAggregates()
{
    area = 0.0f;
    irradiance = position = normal = Vec3f{0, 0, 0};
    for (auto& c : child) {
        if (!c) continue;
        c->updateAggregates();
        area += c->area;
        irradiance += c->irradiance;
        position += c->position * c->area;
        normal += c->normal * c->area;
    }
    normal = normalizedOrZero(normal);
    if (area != 0.0f) position = position / area;
}

void sss_octnode::extendBox(Box3f& b) const
{
    for (const auto& c : child)
        if (c) c->extendBox(b);
}

uint64_t sss_octnode::computeIrradiance(const std::function<void(SssSample&)>& shade)
{
    uint64_t n = 0;
    for (auto& c : child)
        if (c) n += c->computeIrradiance(shade);
    return n;
}

void sss_octnode::diffuseGrey(const Vec3f& x, const SssDipole& d, Vec3f& sum) const
{
    if (servesAsCluster(x, d)) {
        d.addGrey(x, position, normal, irradiance, sum);
        return;
    }
    for (const auto& c : child)
        if (c) c->diffuseGrey(x, d, sum);
}

void sss_octnode::diffuseRgb(const Vec3f& x, const SssDipole& d, Vec3f& sum) const
{
    if (servesAsCluster(x, d)) {
        d.addRgb(x, position, normal, irradiance, sum);
        return;
    }
    for (const auto& c : child)
        if (c) c->diffuseRgb(x, d, sum);
}

bool sss_octnode::removeEmpty()
{
    bool empty = true;
    for (auto& c : child) {
        if (!c) continue;
        if (c->removeEmpty())
            c.reset();
        else
            empty = false;
    }
    return empty;
}

void sss_octnode::mergeSamples()
{
    for (auto& c : child)
        if (c) c->mergeSamples();
}

float sss_octnode::collectMergeable(const SssSample& q, float r)
{
    float sum = 0.0f;
    for (auto& c : child)
        if (c && cubeOverlaps(q.position, r, c->box)) sum += c->collectMergeable(q, r);
    return sum;
}

// ---- leaf

void sss_octleaf::updateAggregates()
{
    area = 0.0f;
    irradiance = position = normal = Vec3f{0, 0, 0};
    for (const SssSample& s : samples) {
        area += s.area;
        irradiance += s.irradiance;
        position += s.position * s.area;
        normal += s.normal * s.area;
    }
    normal = normalizedOrZero(normal);
    if (area > 0.0f) position = position / area;
}

void sss_octleaf::extendBox(Box3f& b) const
{
    for (const SssSample& s : samples) b.extend(s.position);
}

uint64_t sss_octleaf::computeIrradiance(const std::function<void(SssSample&)>& shade)
{
    for (SssSample& s : samples) shade(s);
    return samples.size();
}

void sss_octleaf::diffuseGrey(const Vec3f& x, const SssDipole& d, Vec3f& sum) const
{
    if (servesAsCluster(x, d)) {
        d.addGrey(x, position, normal, irradiance, sum);
        return;
    }
    for (const SssSample& s : samples) d.addGrey(x, s.position, s.normal, s.irradiance, sum);
}

void sss_octleaf::diffuseRgb(const Vec3f& x, const SssDipole& d, Vec3f& sum) const
{
    if (servesAsCluster(x, d)) {
        d.addRgb(x, position, normal, irradiance, sum);
        return;
    }
    for (const SssSample& s : samples) d.addRgb(x, s.position, s.normal, s.irradiance, sum);
}

bool sss_octleaf::removeEmpty()
{
    std::vector<SssSample> kept;
    kept.reserve(samples.size());
    for (const SssSample& s : samples)
        if (s.area != 0.0f) kept.push_back(s);
    samples.swap(kept);
    return samples.empty();
}

void sss_octleaf::mergeSamples()
{
    for (SssSample& s : samples) {
        if (s.area == 0.0f) continue;
        const float r = s.spacing * 0.25f;
        sss_octel* e = this;
        while (e->parent && !(e->area > r * r)) e = e->parent;
        // The query is a copy: the walk may zero samples of this very list,
        // never s itself (it is skipped by its identity below).
        s.area += e->collectMergeable(s, r);
    }
}

float sss_octleaf::collectMergeable(const SssSample& q, float r)
{
    float sum = 0.0f;
    for (SssSample& t : samples) {
        if (&t == &q || t.area == 0.0f) continue;
        if (lengthSquared(t.position - q.position) < r * r && dot(t.normal, q.normal) > 0.3f &&
            t.spacing == q.spacing) {
            sum += t.area;
            t.area = 0.0f;
        }
    }
    return sum;
}

// ---------------------------------------------------------------- cache

bool SssCache::buildShouldStop(uint64_t work)
{
    // The break is asked after every 64 Ki units of work (a sample placed or
    // a node made), not every so many nodes: the top levels place millions
    // of samples before the first thousand nodes exist.
    if (buildStopped_ || !stopBuild_) return buildStopped_;
    buildWork_ += work;
    if (buildWork_ >= (uint64_t(1) << 16)) {
        buildWork_ = 0;
        buildStopped_ = (*stopBuild_)();
    }
    return buildStopped_;
}

template <class Item, class PointerOf>
bool SssCache::placeInOctants(std::vector<Item>& in, const Box3f& box, std::vector<SssSample*> parts[8],
                              PointerOf pointerOf)
{
    // One pass places every sample in its octant: the first of the eight
    // closed boxes that holds it, so a sample on a middle plane goes to the
    // lower side. A sample outside the box (not a number) goes nowhere.
    const Vec3f c = (box.lo + box.hi) * 0.5f;
    const auto octant = [&](const Vec3f& x) {
        if (!insideClosed(x, box)) return -1;
        return (x.x > c.x ? 1 : 0) | (x.y > c.y ? 2 : 0) | (x.z > c.z ? 4 : 0);
    };
    // Counted first, so that each list is taken once at its size: a list
    // of tens of millions grown by doubling copies hundreds of megabytes
    // at a time, with no break seen meanwhile.
    size_t sizes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    size_t counted = 0;
    for (Item& item : in) {
        if ((++counted & 0xFFF) == 0 && buildShouldStop(0x1000)) return false;
        const int k = octant(pointerOf(item)->position);
        if (k >= 0) ++sizes[k];
    }
    for (int k = 0; k < 8; ++k) parts[k].reserve(sizes[k]);
    for (Item& item : in) {
        if ((++counted & 0xFFF) == 0 && buildShouldStop(0x1000)) return false;
        SssSample* sample = pointerOf(item);
        const int k = octant(sample->position);
        if (k >= 0) parts[k].push_back(sample);
    }
    // Every sample placed counts, also in the many nodes that place fewer
    // than 4096 (a level of them places all samples again).
    return !buildShouldStop(counted & 0xFFF);
}

std::unique_ptr<sss_octel> SssCache::splitNode(std::vector<SssSample*> parts[8], const Box3f& box, sss_octel* parent,
                                               int32_t perLeaf, int32_t maxLevel)
{
    ++depth_;
    auto node = std::make_unique<sss_octnode>();
    node->box = box;
    node->parent = parent;
    for (int k = 0; k < 8; ++k) {
        node->child[k] = buildNode(parts[k], sssOctant(box, k), node.get(), perLeaf, maxLevel);
        std::vector<SssSample*>().swap(parts[k]);
    }
    --depth_;
    return node;
}

std::unique_ptr<sss_octel> SssCache::buildNode(std::vector<SssSample*>& in, const Box3f& box, sss_octel* parent,
                                               int32_t perLeaf, int32_t maxLevel)
{
    // A break ends the build between nodes (the caller drops what was made).
    if (buildShouldStop(1)) return nullptr;
    if (int64_t(in.size()) >= int64_t(perLeaf) && depth_ <= maxLevel) {
        std::vector<SssSample*> parts[8];
        if (!placeInOctants(in, box, parts, [](SssSample* s) { return s; })) return nullptr;
        // The parent's list is not needed any more while its children build.
        std::vector<SssSample*>().swap(in);
        return splitNode(parts, box, parent, perLeaf, maxLevel);
    }
    if (in.empty()) return nullptr;
    auto leaf = std::make_unique<sss_octleaf>();
    leaf->box = box;
    leaf->parent = parent;
    leaf->samples.reserve(in.size());
    for (SssSample* s : in) leaf->samples.push_back(*s);
    return leaf;
}

void SssCache::build(std::vector<SssSample>& samples, int32_t perLeaf, int32_t maxLevel)
{
    release();
    if (samples.empty()) return;
    depth_ = 0;
    buildWork_ = 0;
    // The bounds, then the root's octants straight from the samples (no
    // list of them all first), asking for the break as the placing does.
    box_ = Box3f::fromPoint(samples[0].position);
    for (size_t i = 0; i < samples.size(); ++i) {
        if ((i & 0xFFFF) == 0xFFFF && buildShouldStop(0x10000)) return;
        box_.extend(samples[i].position);
    }
    // At least one sample per leaf, or a node would split forever.
    const int32_t leafSize = perLeaf < 1 ? 1 : perLeaf;
    if (int64_t(samples.size()) >= int64_t(leafSize) && maxLevel >= 0) {
        std::vector<SssSample*> parts[8];
        if (!placeInOctants(samples, box_, parts, [](SssSample& s) { return &s; })) return;
        root_ = splitNode(parts, box_, nullptr, leafSize, maxLevel);
    } else {
        std::vector<SssSample*> all;
        for (SssSample& s : samples) all.push_back(&s);
        root_ = buildNode(all, box_, nullptr, leafSize, maxLevel);
    }
    count_ = samples.size();
    std::vector<SssSample>().swap(samples);
}

void SssCache::reduce()
{
    if (!root_) return;
    root_->updateAggregates();
    root_->mergeSamples();
    if (root_->removeEmpty()) root_.reset();
}

void SssCache::computeIrradiance(const std::function<void(SssSample&)>& shade)
{
    if (!root_) return;
    if (shade) root_->computeIrradiance(shade);
    root_->updateAggregates();
    if (root_->removeEmpty()) root_.reset();
}

void SssCache::lookup(const Vec3f& x, const SssDipole& d, float out[3]) const
{
    Vec3f sum{0, 0, 0};
    if (root_) root_->diffuseRgb(x, d, sum);
    const float k = 1.0f / 12.566371f;
    out[0] = sum.x * k;
    out[1] = sum.y * k;
    out[2] = sum.z * k;
}

void SssCache::release()
{
    root_.reset();
    count_ = 0;
    box_ = Box3f{};
}

namespace {

struct PassObject {
    ShapeObject* object;
    float spacing;
    int64_t count;
};

// Asks for huge pages over the whole 2 MiB pages inside a buffer of
// gigabytes not yet touched: the system then fills and frees it in 2 MiB
// steps, not 4 KiB ones (freeing 36 million samples page by page kept a
// break, and the exit after it, waiting). Only a hint: nothing changes
// where the system declines.
void adviseHugePages(const void* data, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t huge = uintptr_t(1) << 21;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(data) + huge - 1) & ~(huge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(huge - 1);
    if (data && end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace

int32_t SssCache::precompute(const SssPrecomputeEnv& env)
{
    if (root_) return 1;
    std::vector<PassObject> objects;
    uint64_t total = 0;
    int64_t largest = 0;
    SceneShapeIterator it = env.group ? SceneShapeIterator(env.group) : SceneShapeIterator(env.holder);
    for (bool more = it.first(); more; more = it.next() != nullptr) {
        ShapeObject* o = it.current();
        if (!o->shape || !o->surface) continue;
        const float h = sssSampleSpacing(o->surface) * env.spacingMultiplier;
        if (!(h > 0.0f)) continue;
        int32_t dims[2] = {0, 0};
        const int64_t n = o->shape->tessellate(nullptr, dims, h);
        if (n <= 0) return 0;
        objects.push_back(PassObject{o, h, n});
        total += uint64_t(n);
        if (n > largest) largest = n;
    }
    if (total == 0) return 1;
    if (env.log) env.log->print("*** Initializing subsurface scattering (").printUInt64(total).print(" samples)").endl(1);
    // The samples and the patches of the largest shape are the least the
    // pass holds at once; more than the machine has is refused before any
    // of it is taken (a filled buffer would not fail, the system would).
    const uint64_t need = memlimit::addBytes(memlimit::bytesOf(total, sizeof(SssSample)),
                                             memlimit::bytesOf(uint64_t(largest), sizeof(TessPatch)));
    if (!memlimit::fits(need, "subsurface scattering with " + std::to_string(total) + " samples")) return 0;
    const auto stopped = [&env] { return env.mayContinue && !env.mayContinue(); };
    // The patches are written by the shape before they are read: the
    // scratch is not cleared first (for tens of millions of samples that
    // alone would keep a break waiting).
    std::unique_ptr<TessPatch[]> scratch(new (std::nothrow) TessPatch[size_t(largest)]);
    std::vector<SssSample> samples;
    if (!scratch) return 0;
    adviseHugePages(scratch.get(), sizeof(TessPatch) * size_t(largest));
    try {
        samples.reserve(size_t(total));
    } catch (const std::exception&) {
        return 0;
    }
    adviseHugePages(samples.data(), sizeof(SssSample) * samples.capacity());
    for (const PassObject& po : objects) {
        if (stopped()) return 0;
        int32_t dims[2] = {0, 0};
        // One shape at a fine spacing makes millions of patches: the shape
        // asks for the break between its rows.
        TessellationBreak tessBreak(stopped);
        const int64_t n = po.object->shape->tessellate(scratch.get(), dims, po.spacing);
        if (tessBreak.stopped() || stopped()) return 0;
        Surface* shader = sssSampleShader(po.object->surface);
        for (int64_t i = 0; i < n && i < po.count; ++i) {
            if ((i & 0xFFFF) == 0xFFFF && stopped()) return 0;
            SssSample s;
            s.position = scratch[size_t(i)].position;
            s.normal = scratch[size_t(i)].normal;
            s.area = std::fabs(scratch[size_t(i)].area);
            s.shader = shader;
            s.object = po.object;
            s.spacing = po.spacing;
            samples.push_back(s);
        }
    }
    // The patches are copied: their memory goes before the octree takes its own.
    scratch.reset();
    if (env.log) env.log->print("*** Building SSS octree").endl(1);
    const std::function<bool()> stopBuild = stopped;
    stopBuild_ = &stopBuild;
    buildStopped_ = false;
    try {
        build(samples, env.samplesPerLeaf, env.maxRecLevel);
    } catch (const std::bad_alloc&) {
        stopBuild_ = nullptr;
        release();
        return 0;
    }
    stopBuild_ = nullptr;
    if (buildStopped_) {
        release();
        return 0;
    }
    if (env.log) env.log->print("*** Reducing samples").endl(1);
    reduce();
    if (env.log) {
        char n[32];
        std::snprintf(n, sizeof n, "%lld", static_cast<long long>(int64_t(total) - env.countOffset));
        env.log->print("*** Computing irradiances (").print(n).print(")").endl(1);
    }
    uint64_t done = 0;
    bool broken = false;
    computeIrradiance([&](SssSample& s) {
        if (env.progress && (done % 512) == 0) env.progress(done, total);
        if ((done % 512) == 0 && !broken) broken = stopped();
        ++done;
        if (broken) return;
        s.irradiance = Vec3f{0, 0, 0};
        if (s.shader && env.state) sssShadeSample(*env.state, s);
        s.irradiance *= s.area;
    });
    if (broken) {
        release();
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- "SSSR"

namespace {

bool writeLeafOrNode(cext_stream& s, const sss_octel* e);

bool writeChild(cext_stream& s, const sss_octel* e) { return e ? writeLeafOrNode(s, e) : s.writeU8(0); }

bool writeLeafOrNode(cext_stream& s, const sss_octel* e) { return e->write(s); }

}  // namespace

bool sss_octnode::write(cext_stream& s) const
{
    bool ok = s.writeU8(1);
    for (int k = 0; ok && k < 8; ++k) ok = writeChild(s, child[k].get());
    return ok;
}

bool sss_octleaf::write(cext_stream& s) const
{
    bool ok = s.writeU8(2);
    for (const SssSample& x : samples) {
        if (!ok) break;
        ok = s.writeU8(1);
        const float v[10] = {x.irradiance.x, x.irradiance.y, x.irradiance.z, x.position.x, x.position.y,
                             x.position.z, x.normal.x,     x.normal.y,     x.normal.z,   x.area};
        for (int i = 0; ok && i < 10; ++i) ok = s.writeFloat(v[i]);
    }
    return ok && s.writeU8(0);
}

bool SssCache::writeHunk(cext_stream& s, bool save) const
{
    if (!save || !root_) return s.writeU8(0);
    bool ok = s.writeU8(1);
    const float b[6] = {box_.lo.x, box_.hi.x, box_.lo.y, box_.hi.y, box_.lo.z, box_.hi.z};
    for (int i = 0; ok && i < 6; ++i) ok = s.writeFloat(b[i]);
    return ok && root_->write(s);
}

namespace {

// Reads inside a payload of known size: every read is counted against it.
struct BoundedReader {
    cext_stream& s;
    uint64_t left;
    bool failed = false;
    bool u8(uint8_t& v)
    {
        if (failed || left < 1 || !s.readU8(v)) return failed = true, false;
        left -= 1;
        return true;
    }
    bool f32(float& v)
    {
        if (failed || left < 4 || !s.readFloat(v)) return failed = true, false;
        left -= 4;
        return true;
    }
};

constexpr int kMaxReadDepth = 64;

std::unique_ptr<sss_octel> readElement(BoundedReader& r, uint8_t tag, sss_octel* parent, int depth, uint64_t& count)
{
    if (depth > kMaxReadDepth) {
        r.failed = true;
        return nullptr;
    }
    if (tag == 1) {
        auto node = std::make_unique<sss_octnode>();
        node->parent = parent;
        for (int k = 0; k < 8 && !r.failed; ++k) {
            uint8_t t = 0;
            if (!r.u8(t)) break;
            if (t == 1 || t == 2) node->child[k] = readElement(r, t, node.get(), depth + 1, count);
        }
        return node;
    }
    if (tag == 2) {
        auto leaf = std::make_unique<sss_octleaf>();
        leaf->parent = parent;
        for (;;) {
            uint8_t more = 0;
            if (!r.u8(more) || more == 0) break;
            // The ten floats must fit in what the payload has left.
            if (r.left < 40) {
                r.failed = true;
                break;
            }
            float v[10];
            for (float& f : v) r.f32(f);
            if (r.failed) break;
            SssSample s;
            s.irradiance = Vec3f{v[0], v[1], v[2]};
            s.position = Vec3f{v[3], v[4], v[5]};
            s.normal = Vec3f{v[6], v[7], v[8]};
            s.area = v[9];
            leaf->samples.push_back(s);
            ++count;
        }
        return leaf;
    }
    return nullptr;
}

}  // namespace

bool SssCache::readHunk(cext_stream& s, uint64_t size)
{
    release();
    BoundedReader r{s, size};
    uint8_t present = 0;
    if (size == 0) return true;
    if (!r.u8(present)) return false;
    if (present != 1) return true;
    float b[6];
    for (float& f : b) r.f32(f);
    uint8_t tag = 0;
    if (r.failed || !r.u8(tag)) {
        release();
        return false;
    }
    uint64_t count = 0;
    std::unique_ptr<sss_octel> root;
    try {
        root = readElement(r, tag, nullptr, 0, count);
    } catch (const std::bad_alloc&) {
        r.failed = true;
    }
    if (r.failed) {
        release();
        return false;
    }
    box_.lo = Vec3f{b[0], b[2], b[4]};
    box_.hi = Vec3f{b[1], b[3], b[5]};
    root_ = std::move(root);
    count_ = count;
    if (root_) {
        root_->setBox(box_);
        root_->updateAggregates();
    }
    return true;
}

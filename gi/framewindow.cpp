/*
 * Keeps a window of earlier frames' irradiance trees and photon maps and mixes them, by weight,
 * into the frame being computed. The weights are set first, then configure sizes the slots; after
 * that each frame runs update, which ages the slots and loads missing ones from files, then the
 * blending calls, then finishFrame, which saves the frame and moves it into slot 0. Slot i stands
 * for the frame (i + 1) steps back. Changing weights drops the slots, so configure has to run
 * again.
 */
#include "gi/framewindow.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "core/cextfs.h"
#include "core/chunks.h"
#include "core/stream.h"
#include "core/textstream.h"

namespace {

constexpr uint32_t kMagic = chunkTag("ZORV");
// Fills the first word while a frame is being written, so that readFrame refuses a file that was
// cut short.
constexpr uint32_t kUnfinished = chunkTag("BAD_");
constexpr uint32_t kKind = chunkTag("fgiA");
constexpr uint32_t kFormat = chunkTag("gisF");
// A window longer than this is no animation's.
constexpr size_t kMaxSlots = 1024;

// Splits the flat list into first and second weights per slot: {0.5, 0.2, 0.3, 0.1} gives first
// {0.5, 0.3} and second {0.2, 0.1}. An odd value at the end is dropped, and the flags stay 0 until
// configure computes them.
void setWeights(GiWindowWeights& w, float own, const std::vector<float>& pairs)
{
    w.own = own;
    const size_t n = std::min(pairs.size() / 2, kMaxSlots);
    w.first.assign(n, 0.0f);
    w.second.assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        w.first[i] = pairs[2 * i];
        w.second[i] = pairs[2 * i + 1];
    }
    w.flags = 0;
}

// Bit 1 is set when some first weight is non-zero, bit 2 when some second weight is. They decide
// which trees and maps a frame has to keep for later ones: first {0, 0.5} with second {0, 0} gives
// 1.
uint32_t flagsOf(const GiWindowWeights& w)
{
    uint32_t f = 0;
    for (float v : w.first) f |= v != 0.0f ? 1u : 0u;
    for (float v : w.second) f |= v != 0.0f ? 2u : 0u;
    return f;
}

// The file's streams are handed out by the file layer and given back there.
struct Disposer {
    void operator()(cext_stream* s) const { cextDisposeStream(s); }
};

// A presence byte goes before each section, so an absent tree costs one 0 byte and readFrame knows
// whether to expect data.
bool writeTree(cext_stream& s, const IllumTree* t) { return t ? s.writeU8(1) && t->writeTrees(s) : s.writeU8(0); }

bool writeMap(cext_stream& s, PhotonMap* m) { return m ? s.writeU8(1) && m->writeSection(s, true, nullptr) : s.writeU8(0); }

// Bytes between the position and the end. The comparison keeps the unsigned subtraction from
// wrapping when the position is past the end.
uint64_t left(cext_object& s)
{
    const uint64_t len = s.length(), at = s.tell();
    return len > at ? len - at : 0;
}

}  // namespace

void GiFrameWindow::setTreeWeights(float own, const std::vector<float>& pairs)
{
    setWeights(trees_, own, pairs);
    treeSlots_.clear();
    step_ = 0;
}

void GiFrameWindow::setPhotonWeights(float own, const std::vector<float>& pairs)
{
    setWeights(photons_, own, pairs);
    photonSlots_.clear();
    step_ = 0;
}

// Steps below 1 are refused because update divides by the step. Resizing after the clear leaves
// every slot null, the state that loadSlots takes as still to be loaded.
bool GiFrameWindow::configure(int32_t step)
{
    if (step < 1) return false;
    step_ = step;
    trees_.flags = flagsOf(trees_);
    photons_.flags = flagsOf(photons_);
    treeSlots_.clear();
    photonSlots_.clear();
    treeSlots_.resize(size_t(trees_.slots()));
    photonSlots_.resize(size_t(photons_.slots()));
    return true;
}

// Ages the window by one step; the oldest slot falls out. With discard, slot 0 is left null for
// loadSlots to fill and the current frame's data stays where it is; without it, the current data
// moves into slot 0.
void GiFrameWindow::shift(bool discard)
{
    if (!treeSlots_.empty()) {
        // Runs from the oldest slot down, so that each one is moved on before its successor
        // overwrites it.
        for (size_t i = treeSlots_.size() - 1; i > 0; --i) treeSlots_[i] = std::move(treeSlots_[i - 1]);
        treeSlots_[0].reset();
        if (!discard) treeSlots_[0].reset(new GiFrameTrees{std::move(current.a), std::move(current.b)});
    }
    if (!photonSlots_.empty()) {
        for (size_t i = photonSlots_.size() - 1; i > 0; --i) photonSlots_[i] = std::move(photonSlots_[i - 1]);
        photonSlots_[0].reset();
        if (!discard) photonSlots_[0].reset(new GiFrameMaps{std::move(currentMaps)});
    }
    if (!discard) {
        current = GiFrameTrees{};
        currentMaps = GiFrameMaps{};
    }
}

void GiFrameWindow::clear()
{
    for (auto& s : treeSlots_) s.reset();
    for (auto& s : photonSlots_) s.reset();
}

void GiFrameWindow::update(int32_t frame, IllumTree& tree, PhotonMaps* maps, const GiFrameFiles& files)
{
    const int32_t previous = lastFrame;
    lastFrame = frame;
    if (!configured()) return;
    // Slots are reused only when the new frame lies a whole number of steps ahead and within the
    // window; otherwise they would stand for the wrong frames and are cleared. The 64-bit
    // difference cannot overflow.
    if (slotCount() > 0) {
        const int64_t delta = int64_t(frame) - int64_t(previous);
        const int64_t k = delta / step_;
        if (delta % step_ != 0 || k < 0 || k > slotCount()) {
            clear();
        } else {
            // Starts at 1 because finishFrame has already shifted once. With step 2, going from
            // frame 10 to 14 gives k = 2 and one more shift: frame 10 moves to slot 1, and slot 0
            // is left to load frame 12.
            for (int64_t i = 1; i < k; ++i) shift(true);
        }
    }
    if ((trees_.flags & 1) && !current.a) current.a = tree.clone();
    if ((trees_.flags & 2) && !current.b) current.b = tree.clone();
    // The tree keeps a pointer to this window, so the window must outlive the tree's use of it.
    tree.frameWindow = this;
    if (tree.settings && tree.settings->irradianceBlurOffline > 1.0f && !tree.second() && !current.b) tree.ensureSecondTree();
    loadSlots(frame, tree, maps, files);
}

void GiFrameWindow::loadSlots(int32_t frame, const IllumTree& tree, PhotonMaps* maps, const GiFrameFiles& files)
{
    missingFiles = 0;
    const int32_t treeSlots = trees_.slots(), photonSlots = photons_.slots();
    for (int32_t i = 0; i < slotCount(); ++i) {
        const bool empty = i < treeSlots ? !treeSlots_[size_t(i)] : !photonSlots_[size_t(i)];
        if (!empty) continue;
        // With frame 10 and step 2, slot 0 wants frame 8 and slot 3 frame 2; slot 5 would want -2,
        // which has no file.
        const int64_t e = int64_t(frame) - int64_t(i + 1) * step_;
        std::unique_ptr<GiFrameTrees> pair(new GiFrameTrees);
        std::unique_ptr<GiFrameMaps> quad(new GiFrameMaps);
        // A frame before the first has no file: the slot holds nothing.
        if (e < 0 || e > frame || !files.read) {
            if (i < treeSlots) treeSlots_[size_t(i)] = std::move(pair);
            if (i < photonSlots) photonSlots_[size_t(i)] = std::move(quad);
            continue;
        }
        const std::string name = files.name ? files.name(int32_t(e)) : std::string();
        std::unique_ptr<cext_stream, Disposer> in(files.open && !name.empty() ? files.open(name.c_str()) : nullptr);
        auto* s = dynamic_cast<cext_object*>(in.get());
        if (!s || !s->isGood()) {
            if (files.log) files.log->print("**! Failed to load frame ").printInt32(int32_t(e)).print(" GI.").endl(1);
            ++missingFiles;
        } else {
            if (files.log) files.log->print("*** Loading frame ").printInt32(int32_t(e)).print(" GI (").print(name.c_str())
                    .print(").").endl(1);
            // Without a photon slot at this index a null is passed, and readFrame stops after the
            // trees.
            if (!readFrame(*s, tree, maps, *pair, i < photonSlots ? quad.get() : nullptr)) {
                if (files.log) files.log->print("**! Bad file format.").endl(1);
                pair.reset(new GiFrameTrees);
                quad.reset(new GiFrameMaps);
            }
        }
        // Stored even when loading failed: a slot with empty contents is not null, so the same
        // file is not tried again while the slot stays in the window.
        if (i < treeSlots) treeSlots_[size_t(i)] = std::move(pair);
        if (i < photonSlots) photonSlots_[size_t(i)] = std::move(quad);
    }
}

// The order of the sections must match readFrame: two trees, then raw and final direct, raw and
// final indirect maps. The real tag replaces the placeholder only after everything else has been
// written and flushed.
bool GiFrameWindow::writeFrame(cext_object& s)
{
    bool ok = s.writeU32(kUnfinished) && s.writeU32(kKind) && s.writeU32(kFormat) && writeTree(s, current.a.get()) &&
              writeTree(s, current.b.get()) && writeMap(s, currentMaps.rawDirect.get()) &&
              writeMap(s, currentMaps.finalDirect.get()) && writeMap(s, currentMaps.rawIndirect.get()) &&
              writeMap(s, currentMaps.finalIndirect.get());
    s.flush();
    if (!ok || !s.isGood() || !s.setPosition(0) || !s.writeU32(kMagic)) return false;
    s.flush();
    return s.isGood();
}

bool GiFrameWindow::finishFrame(PhotonMaps* maps, const std::string& name,
                                const std::function<cext_stream*(const char*)>& create, PGTextStream* log)
{
    if (slotCount() == 0) return true;
    currentMaps.finalDirect.reset();
    currentMaps.finalIndirect.reset();
    if ((photons_.flags & 2) && maps) {
        // Copies the map for the window and then empties the source. A map without photons leaves
        // the target null, which is written as absent.
        auto take = [maps](PhotonMap& from, std::unique_ptr<PhotonMap>& to) {
            if (from.photonCount == 0) return;
            to.reset(new PhotonMap(maps));
            to->copyFrom(from);
            from.clear();
        };
        take(maps->precomputed, currentMaps.finalDirect);
        take(maps->precomputedIndirect, currentMaps.finalIndirect);
    }
    if (name.empty()) {
        // A frame without an output name has no file to keep.
        shift(false);
        return true;
    }
    if (log) log->print("*** Saving frame GI (").print(name.c_str()).print(").").endl(1);
    std::unique_ptr<cext_stream, Disposer> file(create ? create(name.c_str()) : nullptr);
    auto* s = dynamic_cast<cext_object*>(file.get());
    // Cleared so that an error left by an earlier call is not reported as this file's.
    errno = 0;
    // Finishing puts the file in place; giving up leaves any old one.
    const bool ok = s && s->isGood() && writeFrame(*s) && cextFinish(file.release());
    // Saved before the disposal and the logging, which may change errno.
    const int error = errno;
    file.reset();
    if (log) {
        if (ok)
            log->print("*** Done.").endl(1);
        else
            log->print("**! Cannot write frame GI file '").print(name.c_str()).print("': ")
                .print(error ? std::strerror(error) : "the writer gave up").endl(1);
    }
    // Happens even when the save failed, since later frames can still blend with the data in
    // memory.
    shift(false);
    return ok;
}

// On failure the outputs are left empty, never half filled. A map present in the file needs a
// holder to be built on, so a null holder fails there.
bool GiFrameWindow::readFrame(cext_object& s, const IllumTree& model, PhotonMaps* holder, GiFrameTrees& trees,
                              GiFrameMaps* maps)
{
    uint32_t magic = 0, kind = 0, format = 0;
    if (!s.readU32(magic) || !s.readU32(kind) || !s.readU32(format) || magic != kMagic || kind != kKind ||
        format != kFormat)
        return false;
    auto readTree = [&](std::unique_ptr<IllumTree>& out) {
        uint8_t present = 0;
        if (!s.readU8(present)) return false;
        if (!present) return true;
        out = model.clone();
        if (!out->readTrees(s, left(s))) return out.reset(), false;
        return true;
    };
    auto readMap = [&](std::unique_ptr<PhotonMap>& out) {
        uint8_t present = 0;
        if (!s.readU8(present)) return false;
        if (!present) return true;
        if (!holder) return false;
        out.reset(new PhotonMap(holder));
        if (!out->readSection(s, nullptr, nullptr)) return out.reset(), false;
        return true;
    };
    if (!readTree(trees.a) || !readTree(trees.b)) {
        trees = GiFrameTrees{};
        return false;
    }
    if (!maps) return true;
    if (!readMap(maps->rawDirect) || !readMap(maps->finalDirect) || !readMap(maps->rawIndirect) ||
        !readMap(maps->finalIndirect)) {
        trees = GiFrameTrees{};
        *maps = GiFrameMaps{};
        return false;
    }
    return true;
}

// Replaces the record by a weighted mean of itself and what the window's trees hold at the query
// point. With own weight 0.5, irradiance 2 and one tree of weight 0.25 answering 5, the result is
// (1 + 1.25) / 0.75 = 3. Trees that find nothing add no weight, so they don't darken the result.
void GiFrameWindow::blendRecord(const ioctree_search_base& query, int thread, illumdata& r) const
{
    if (treeSlots_.empty()) return;
    const float own = trees_.own;
    Vec3f sum = r.irradiance * own, rot[3], trans[3];
    for (int c = 0; c < 3; ++c) rot[c] = r.rot[c] * own, trans[c] = r.trans[c] * own;
    float total = own;
    for (size_t i = 0; i < treeSlots_.size(); ++i) {
        const GiFrameTrees* slot = treeSlots_[i].get();
        if (!slot) continue;
        for (int which = 0; which < 2; ++which) {
            const float w = which == 0 ? trees_.first[i] : trees_.second[i];
            IllumTree* t = which == 0 ? slot->a.get() : slot->b.get();
            if (!(w > 0.0f) || !t || !t->root()) continue;
            ioctree_search<ioctree_gradint_gradient> s(t);
            s.setQuery(query.point, query.normal, query.working);
            s.tolerance = 1.0f;
            const bool covered = t->lookup(s, thread, 0, nullptr);
            // A first tree counts as soon as it found some weight; a second tree must also report
            // the point as covered.
            if (!(s.W > 0.0f) || (which == 1 && !covered)) continue;
            // s.sum is still weighted by s.W, so this factor turns it into a mean and applies the
            // slot's weight in one go. The gradients take the same factor to stay consistent with
            // the irradiance.
            const float k = w / s.W;
            sum += s.sum * k;
            for (int c = 0; c < 3; ++c) rot[c] += s.rot[c] * k, trans[c] += s.trans[c] * k;
            total += w;
        }
    }
    // Nothing to blend with (and no own weight): the record stays.
    if (!(total > 0.0f) || !std::isfinite(total)) return;
    r.irradiance = sum / total;
    for (int c = 0; c < 3; ++c) r.rot[c] = rot[c] / total, r.trans[c] = trans[c] / total;
}

namespace {

// Collects pointers into the map rather than copies, so the new powers can be written back in
// place.
class PowerCollector final : public PhotonProcessor {
public:
    explicit PowerCollector(std::vector<PhotonRecord*>& out) : list(out) {}
    void process(PhotonRecord& p) override { list.push_back(&p); }
    std::vector<PhotonRecord*>& list;
};

}  // namespace

// Blends each photon's power with the estimates of the window's maps around it. False is returned
// only when mayContinue stops the work, and the map's powers are then unchanged.
bool GiFrameWindow::blendPhotonMap(int which, PhotonMap& map, float radius, PGTextStream* log,
                                   const std::function<bool(float)>& mayContinue)
{
    if (photonSlots_.empty()) return true;
    std::unique_ptr<PhotonMap>& raw = which ? currentMaps.rawIndirect : currentMaps.rawDirect;
    // The copy is taken before blending, so later frames receive this frame's own photons and not
    // already mixed ones.
    if (photons_.flags & 1) {
        raw.reset(new PhotonMap(map.holder));
        raw->copyFrom(map);
    } else {
        raw.reset();
    }
    bool any = false;
    for (size_t i = 0; i < photonSlots_.size(); ++i) {
        const GiFrameMaps* slot = photonSlots_[i].get();
        if (!slot) continue;
        any = any || (photons_.first[i] > 0.0f && slot->raw(which)) || (photons_.second[i] > 0.0f && slot->final(which));
    }
    if (!any) return true;
    if (log) log->print("*** Interpolating photon map.").endl(1);
    std::vector<PhotonRecord*> photons;
    PowerCollector collect(photons);
    map.forEachPhoton(collect);
    std::vector<Vec3f> powers(photons.size());
    const size_t block = 4096;
    for (size_t p = 0; p < photons.size(); ++p) {
        const PhotonRecord& ph = *photons[p];
        const Vec3f d{float(ph.direction[0]), float(ph.direction[1]), float(ph.direction[2])};
        // A zero direction cannot be normalized, so the z axis stands in.
        const Vec3f n = lengthSquared(d) > 0.0f ? normalize(d) : Vec3f{0, 0, 1};
        Vec3f value = ph.power * photons_.own;
        float total = photons_.own;
        for (size_t i = 0; i < photonSlots_.size(); ++i) {
            const GiFrameMaps* slot = photonSlots_[i].get();
            if (!slot) continue;
            for (int kind = 0; kind < 2; ++kind) {
                const float w = kind == 0 ? photons_.first[i] : photons_.second[i];
                PhotonMap* m = kind == 0 ? slot->raw(which) : slot->final(which);
                if (!(w > 0.0f) || !m || m->photonCount == 0 || !m->tree) continue;
                Vec3f estimate{0, 0, 0};
                // An empty neighbourhood adds neither value nor weight. With own weight 1, power 3
                // and a map of weight 1, an estimate of 5 gives 4, while finding nothing leaves 3
                // instead of halving it.
                if (m->weightedMean(estimate, ph.position, n, radius) > 0.0f && mean3(estimate) > 0.0f) {
                    value += estimate * w;
                    total += w;
                }
            }
        }
        // Nothing to blend with (and no own weight): the photon stays.
        powers[p] = total > 0.0f && std::isfinite(total) ? value / total : ph.power;
        // Asked once per 4096 photons: a map of 10000 asks twice, at about 0.41 and 0.82.
        if ((p + 1) % block == 0 && mayContinue && !mayContinue(float(p + 1) / float(photons.size()))) return false;
    }
    // Written back only after the whole loop has finished, which is what keeps a stopped blend
    // from leaving a partly changed map.
    for (size_t p = 0; p < photons.size(); ++p) photons[p]->power = powers[p];
    return true;
}

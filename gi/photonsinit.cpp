// photonsInit and the clearing operations of the photon maps.
#include "gi/photonsinit.h"

#include "core/textstream.h"
#include "gi/photoncontext.h"
#include "gi/photonmap.h"
#include "gi/photontracer.h"

namespace {

void say(PhotonContext* c, const char* line)
{
    if (c && c->log()) c->log()->print(line).endl(1);
}

void debug(PhotonContext* c, const char* line)
{
    if (c && (c->debugFlags() & kPhotonDebugLines)) say(c, line);
}

bool filled(const PhotonMap& m) { return m.photonCount > 0; }

// Empties the level maps but keeps their array and levelCount; a null array or a null entry is
// skipped.
void clearLevels(PhotonMaps& maps)
{
    for (int32_t i = 0; i < maps.levelCount; ++i)
        if (maps.levelMaps && maps.levelMaps[i]) maps.levelMaps[i]->clear();
}

}  // namespace

PhotonInitSteps::~PhotonInitSteps() = default;

int PhotonInitSteps::traceCaustics()
{
    // Without a scene the answer is 0, which photonsInit takes as a failed trace and answers by
    // clearing the maps.
    return scene ? maps.tracePhotons(*scene, context, kBuildCaustics, "caustic") : 0;
}

int PhotonInitSteps::traceGlobal() { return scene ? maps.tracePhotons(*scene, context, kBuildGlobal, "global") : 0; }

int PhotonInitSteps::traceFromCamera(void*)
{
    return scene ? maps.tracePhotonsFromCamera(*scene, context) : 0;
}

bool PhotonInitSteps::deriveCaustics() { return maps.analyseCaustics(context); }
bool PhotonInitSteps::deriveGlobal() { return maps.analyseGlobal(context); }

// Works on either the direct or the indirect set of source map, target map, filter and cell
// radius, so deriveGlobal must have set those filters first. False ends photonsInit as failed.
bool PhotonInitSteps::precompute(bool indirect)
{
    const PhotonMapRecord& s = maps.photonSettings();
    PhotonMap& source = indirect ? maps.globalIndirect : maps.global;
    PhotonMap& dest = indirect ? maps.precomputedIndirect : maps.precomputed;
    const PhotonFilterSettings& filter = indirect ? maps.analysis.globalIndirect : maps.analysis.global;
    const PhotonRadiusFilter& cells = indirect ? maps.analysis.precachedIndirect : maps.analysis.precached;
    if (!source.precomputeIrradiance(context, s.precacheEvery, filter, dest, s.precacheMinDistToFilterSizeRatio * cells.radius,
                                     s.precacheLimitdr, "*** ", scene, s.precachedCorner))
        return false;
    // Truncation means a setting of 0.9 blurs nothing and 2.7 blurs at level 2.
    const int32_t blurLevel = int32_t(s.precachedBlur);  // the integer part
    if (blurLevel > 0) {
        say(context, indirect ? "*** Blurring iprecached photon map." : "*** Blurring precached photon map.");
        // A blur without memory leaves the map as it was; a user break ends
        // the initialisation as interrupted.
        if (!dest.blur(context, blurLevel, cells.radius, cells.flags, scene) && !checkBreak()) return false;
    }
    return true;
}

// The tests are written negated so that a NaN radius counts as unused, like 0. Distances of 2 and
// 3 answer 2, 0 and 3 answer 3, and two unused maps answer 0.
float presampleRadius(const PhotonMaps& maps)
{
    const float ratio = maps.photonSettings().precacheMinDistToFilterSizeRatio;
    const float a = ratio * maps.analysis.precached.radius, b = ratio * maps.analysis.precachedIndirect.radius;
    if (!(a > 0.0f)) return b > 0.0f ? b : 0.0f;
    if (!(b > 0.0f)) return a;
    return a < b ? a : b;
}

bool PhotonInitSteps::presample(float radius)
{
    return maps.presampleLights(context, radius, groups, groupCount, sampling);
}

void PhotonInitSteps::dropPresampling() { maps.dropPresampling(groups, groupCount); }

bool PhotonInitSteps::checkBreak() { return context ? context->checkBreak() : true; }

// Works in order of dependence: caustics, global photons, their filters, the volume tree, the
// precomputed maps, the presampling, then the removal of source maps. Later steps read what
// earlier ones left, and f restricts which needs are served.
int photonsInit(PhotonInitSteps& st, void* animation, uint32_t f)
{
    PhotonMaps& maps = st.maps;
    PhotonContext* ctx = st.context;
    const PhotonMapRecord& s = maps.photonSettings();
    debug(ctx, "DBG photonsInit()");
    bool ok = true;
    auto done = [&]() {
        if (!ok) {
            debug(ctx, "DBG failed, cleaning up");
            photonsClearAll(maps);
        }
        if (ctx && (ctx->debugFlags() & kPhotonDebugLines)) {
            say(ctx, "DBG Photon stats");
            if (ctx->log()) maps.printStats(*ctx->log());
            say(ctx, "DBG photonsInit() exits");
        }
        return ok ? 1 : 0;
    };
    // A user break anywhere ends the step as interrupted, never as success.
    auto stopped = [&]() {
        // Clears ok as well as reporting the break, so done() sees the failure even where the
        // caller does not set ok itself.
        if (st.checkBreak()) return false;
        ok = false;
        return true;
    };

    // The global-photon needs (0x10, 0x20) take part: every later step reads them.
    uint32_t N = st.needMask() & 0x40007fu;
    // The bit positions of f and N differ: bit 0 of f admits the caustics, which are need bit 0x2,
    // and bit 1 admits the global map, need bit 0x1.
    if (!(f & 0x1)) N &= ~kNeedCaustics;
    if (!(f & 0x2)) N &= ~kNeedGlobal;
    if (!(f & 0x4)) N &= ~(kNeedPrecomputed | kNeedPrecomputedIndirect);
    if (!(f & 0x1f)) N &= ~kNeedPresampling;
    if (N == 0) return done();

    if (N & kNeedCaustics) {
        // A map that already holds photons is reused. With a photon setting of 0 tracing is
        // skipped, yet the filter is still derived below.
        if (!filled(maps.caustics) && s.causticsBuild.photons != 0) {
            if (st.traceCaustics() <= 0 || stopped()) return ok = false, done();
        }
        if (!st.deriveCaustics() || stopped()) return ok = false, done();
    }

    // The mask 0x3d is every need bit from 0x1 to 0x20 except caustics. Photons in either global
    // map are enough to prevent a new trace.
    const bool wanted =
        (N & 0x3d) && s.globalBuild.photons != 0 && !filled(maps.global) && !filled(maps.globalIndirect);
    const bool precomputedExist = filled(maps.precomputed) || filled(maps.precomputedIndirect);
    // Even with precomputed maps at hand, the global photons are still required when their density
    // sizes the precached or the caustics radius.
    const bool othersNeed = ((N & 0x3c) && s.gScalePrecached > 0.0f) ||
                            (filled(maps.caustics) && s.gScaleCaustics > 0.0f && s.autoCaustics.samples <= 0);
    const bool skip = !(N & kNeedGlobal) && precomputedExist && !othersNeed;
    // Surfaces that read the global maps get nothing from them without
    // photons: say why they render without that light.
    if ((N & 0x3d) && s.globalBuild.photons == 0 && !filled(maps.global) && !filled(maps.globalIndirect) &&
        !precomputedExist)
        say(ctx, "**! The scene's surfaces read the global photon map, but 'pm globalBuild' is 0: no photons are "
                 "traced, and the light they read from it is black.");
    if (wanted && !skip) {
        st.dropPresampling();
        const int r = s.globalBuildMode ? st.traceFromCamera(animation) : st.traceGlobal();
        if (r <= 0 || stopped()) return ok = false, done();
    }
    if (f & 0x1f) {
        // After tracePhotons these filters are already derived, and analyseGlobal finds its flag
        // cleared and leaves them. The call matters for maps that were reused.
        if (!st.deriveGlobal() || stopped()) return ok = false, done();
    }
    maps.buildTree(maps.volume, 0.0, "volume", ctx);
    if (stopped()) return done();

    // The blend comes last in the chain, so it never runs on a map whose building failed or was
    // interrupted.
    if ((N & (kNeedPrecomputed | kNeedGlobalPhotons)) && !filled(maps.precomputed)) {
        // A break in the blur or the temporal blend interrupts the step.
        if (!st.precompute(false) || stopped() || !st.blendPrecomputed(false)) return ok = false, done();
    }
    if ((N & (kNeedPrecomputedIndirect | kNeedGlobalIndirectPhotons)) && !filled(maps.precomputedIndirect)) {
        if (!st.precompute(true) || stopped() || !st.blendPrecomputed(true)) return ok = false, done();
    }
    if ((N & 0x400030u) && (N & kNeedPresampling)) {
        if (!st.presample(presampleRadius(maps)) || stopped()) return ok = false, done();
    }
    // Removal waits until here because precompute reads the global maps. With N = 0x4, for
    // example, the precomputed map stays while its source and the indirect maps are emptied.
    if (s.removePhotonMapsUsedForInitOnly != 0) {
        if (!(N & kNeedPrecomputed)) {
            clearLevels(maps);
            maps.precomputed.clear();
        }
        if (!(N & kNeedPrecomputedIndirect)) maps.precomputedIndirect.clear();
        if (!(N & kNeedGlobal)) {
            maps.global.clear();
            maps.globalIndirect.clear();
        }
    }
    return done();
}

void photonsClearAll(PhotonMaps& maps)
{
    maps.volume.clear();
    maps.caustics.clear();
    maps.global.clear();
    maps.globalIndirect.clear();
    maps.precomputed.clear();
    maps.precomputedIndirect.clear();
    clearLevels(maps);
}

// Mask 2 also takes the level and precomputed maps here, while photonsClearByMask keeps those
// unless its mask has 4.
void photonsClearAtExit(PhotonMaps& maps, uint32_t mask, bool keep)
{
    if (!keep) {
        photonsClearAll(maps);
        return;
    }
    if (mask & 1) maps.caustics.clear();
    if (mask & 2) {
        maps.global.clear();
        clearLevels(maps);
        maps.precomputed.clear();
        maps.globalIndirect.clear();
        maps.precomputedIndirect.clear();
    }
    if (mask & 8) maps.volume.clear();
}

// Setting an analysis flag makes the next analyseCaustics (2) or analyseGlobal (1) derive its
// filters again; without it they would keep radii measured on the photons just cleared. The values
// are crossed: mask 1 sets flag 2, and mask 2 sets flag 1.
void photonsClearByMask(PhotonMaps& maps, uint32_t mask)
{
    if (mask & 1) {
        maps.caustics.clear();
        maps.analysis.flags |= 2;
    }
    if (mask & 2) {
        maps.global.clear();
        maps.globalIndirect.clear();
        maps.analysis.flags |= 1;
    }
    if (mask & 4) {
        clearLevels(maps);
        maps.precomputed.clear();
        maps.precomputedIndirect.clear();
    }
    if (mask & 16) maps.volume.clear();
}

// The GI surfaces, the approximators and the model table.
#include "gi/gisurfaces.h"
#include "core/vecmath.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/samplechannels.h"
#include "geometry/raycontext.h"
#include "gi/illumtree.h"
#include "gi/photonmap.h"
#include "raytrace/scene/objectholder.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/textures/sampling.h"
#include "shading/textures/texture.h"

namespace {

// The largest finite float. Its negative marks "no result from the gatherer" in
// SurfacePmFg::parts().
constexpr float kLargest = 3.40282347e38f;


Vec3f mulc(const Vec3f& a, const Vec3f& b) { return Vec3f{a.x * b.x, a.y * b.y, a.z * b.z}; }

Vec3f colourOf(Texture* t, RayContext& rc) { return t ? textureColourAt(t, rc) : Vec3f{1, 1, 1}; }

// The context's ray weight cut by the colour's importance while indirect
// light is computed (surfaces with 0x8000, outside prerender passes).
class ImportanceScope {
public:
    // The weight is only ever cut: an importance of 0.3 scales it by 0.3, one of 2.5 leaves it
    // alone. The old value is stored rather than divided back, so an importance of 0 can be undone
    // too.
    ImportanceScope(RayContext& rc, uint32_t surfaceFlags, const Vec3f& colour) : rc_(rc), saved_(rc.weight)
    {
        if ((surfaceFlags & SF_TEXTURES) && !(rc.flags & RC_INDIRECT_ONLY))
            rc.weight *= std::min(1.0f, importance(colour));
    }
    ~ImportanceScope() { rc_.weight = saved_; }
    ImportanceScope(const ImportanceScope&) = delete;
    ImportanceScope& operator=(const ImportanceScope&) = delete;

private:
    RayContext& rc_;
    float saved_;
};

// The lights and, for a surface that receives caustics, the caustics map's
// estimate, in one colour.
void directOf(RayContext& rc, uint32_t surfaceFlags, Vec3f& out)
{
    out = Vec3f{0, 0, 0};
    rc.addDirectLight(out, surfaceFlags);
}

// The same in two colours: the lights, and the caustics estimate.
void directParts(RayContext& rc, uint32_t surfaceFlags, Vec3f& direct, Vec3f& caustics)
{
    direct = caustics = Vec3f{0, 0, 0};
    rc.directLight(direct, caustics, surfaceFlags);
}

// The light channels are stored without the albedo and only the combined colour has it multiplied
// in: direct 0.4, indirect 0.2, caustics 0 and albedo 0.5 give 0.3. A caller must therefore not
// pass light that is already tinted.
void fillParts(RayContext& rc, SampleChannels& out, const Vec3f& indirect, const Vec3f& direct,
               const Vec3f& caustics, const Vec3f& albedo)
{
    out.reset(1.0f);
    float* c0 = out.slot(slotRGB);
    float* c1 = out.slot(slotTexture);
    float* c2 = out.slot(slotDirect);
    float* c3 = out.slot(slotIndirect);
    float* c4 = out.slot(slotCaustics);
    for (int k = 0; k < 3; ++k) {
        c1[k] = albedo[k];
        c2[k] = direct[k];
        c3[k] = indirect[k];
        c4[k] = caustics[k];
        c0[k] = (direct[k] + indirect[k] + caustics[k]) * albedo[k];
    }
    out.setGeometry(sampleHitOf(rc));
}

// One cosine-weighted continuation about the working normal, taken with
// probability min(1, b) and divided by it.
Vec3f continuation(RayContext& rc, const Vec3f& colour, uint32_t surfaceFlags)
{
    // The division by p makes up for the rays not taken: at an importance of 0.25 one ray in four
    // goes on and counts four times. An importance of 0 returns before the division. The colour
    // steers only this chance; the result is untinted, and the callers apply the albedo.
    RanmarGenerator& g = rc.traceState->generator;
    const float p = std::min(1.0f, importance(colour));
    if (!(p > 0.0f) || !(g.next() < p)) return Vec3f{0, 0, 0};
    Vec3f d;
    const float c = cosineSample(g, rc.workingNormal, d);
    // The direction is drawn about the working normal, which can differ from the geometric one, so
    // it may point below the real surface. Such a draw counts as black and is not repeated.
    if (!(dot(d, rc.geometricNormal) > 0.0f)) return Vec3f{0, 0, 0};
    RayContextD child;
    RayContext& k = child.rc;
    fgStartChild(k, rc, rc.point, d);
    // 0x200 is cleared along with the other inherited bits and comes back only when this surface
    // has SF_DIRECT_LIGHTS, so the parent's setting does not leak into the child.
    uint32_t f = (rc.flags & ~(0x200000u | 0x8000u | 0x2000u | 0x800u | 0x40u | 0x200u | uint32_t(RC_CONTINUATION))) |
                 8u | 0x400000u;
    if (surfaceFlags & SF_DIRECT_LIGHTS) f |= 0x200u;
    k.flags = f;
    // A weight of 0 makes s_fgpath::parts() follow a single continuation at the next hit instead
    // of starting a whole gather there.
    k.weight = 0.0f;
    // c / pi is the density of a cosine-weighted direction. Since that density cancels the cosine
    // of the diffuse reflection, the traced colour below is divided by p alone.
    k.carriedValue = c / kPi;
    Vec3f col{0, 0, 0};
    k.traceColor(col);
    return col / p;
}

}  // namespace

// ---------------------------------------------------------------- approximators

void GiAproxerPrecomputed::approximate(Vec3f& out, RayContext& rc)
{
    out = Vec3f{0, 0, 0};
    if (!maps) return;
    PhotonFilterSettings f;
    // Equal minimum and maximum fix the filter radius, so the lookup cannot widen or narrow it.
    f.minFilterSize = f.maxFilterSize = maps->analysis.precached.radius;
    f.flags = maps->analysis.precached.flags;
    maps->precomputed.nearestPhoton(out, rc, f);
}

void GiAproxerPrecomputed::approximateIndirect(Vec3f& out, RayContext& rc)
{
    out = Vec3f{0, 0, 0};
    if (!maps) return;
    // The smoothed estimate has a radius and flags of its own, so tuning it does not change
    // approximate().
    maps->precomputed.weightedMean(out, rc, maps->analysis.precachedSmooth.radius, maps->analysis.precachedSmooth.flags);
}

void GiAproxerBaked::approximate(Vec3f& out, RayContext& rc)
{
    float v[3];
    // The values baked on the hit object come first; the photon map answers only when there is no
    // hit object or the grid lookup finds nothing.
    if (rc.hitObject && ShapeGridMap::lookupNearest(rc.hitObject, rc.point, v)) {
        out = Vec3f{v[0], v[1], v[2]};
        return;
    }
    GiAproxerPrecomputed::approximate(out, rc);
}

void GiAproxerBakedIndirect::addDirect(Vec3f& out, RayContext& rc)
{
    // The flags are saved before the approximator's light bits are mixed in, and `back` restores
    // them on leaving, so the caller's context keeps its own bits.
    const uint32_t savedFlags = rc.flags;
    ScopedWeight weight(rc, maps ? maps->directWeight : 1.0f);
    struct Back {
        RayContext& rc;
        uint32_t f;
        ~Back() { rc.flags = f; }
    } back{rc, savedFlags};
    rc.flags |= flags & SF_DIRECT_LIGHT_CONTEXT;
    // The light goes through a colour of its own because `out` already holds the indirect
    // estimate, to which it is added.
    Vec3f d{0, 0, 0};
    rc.directDiffuse(d);
    out += d;
}

void GiAproxerBakedIndirect::approximate(Vec3f& out, RayContext& rc)
{
    out = Vec3f{0, 0, 0};
    float v[3];
    // Hits on the back side do not use the grid and go straight to the indirect map. Whichever
    // source answers, or none, the lights are added at the end.
    if (!(rc.flags & RC_BACKSIDE) && rc.hitObject && ShapeGridMap::lookupNearest(rc.hitObject, rc.point, v)) {
        out = Vec3f{v[0], v[1], v[2]};
    } else if (maps) {
        // The indirect map: the lights are added below. (The "Precomputed"
        // map holds the direct light as well, and this approximator does
        // not ask for it, so it is empty here.)
        PhotonFilterSettings f;
        f.minFilterSize = f.maxFilterSize = maps->analysis.precachedIndirect.radius;
        f.flags = maps->analysis.precachedIndirect.flags;
        maps->precomputedIndirect.nearestPhoton(out, rc, f);
    }
    addDirect(out, rc);
}

// Unlike approximate(), this does not look at the baked grid: the indirect part comes from the
// smoothed map alone, and stays black without maps.
void GiAproxerBakedIndirect::approximateIndirect(Vec3f& out, RayContext& rc)
{
    out = Vec3f{0, 0, 0};
    if (maps)
        maps->precomputedIndirect.weightedMean(out, rc, maps->analysis.precachedIndirectSmooth.radius,
                                               maps->analysis.precachedIndirectSmooth.flags);
    addDirect(out, rc);
}

// Mode 2 replaces the user group and leaves the other bits, mode 0 clears the mask, any other mode
// sets it. SF_CAUSTICS is put back after each change, so a mask that clears it has no lasting
// effect.
void GiAproxerBakedIndirect::setFlags(uint32_t mask, uint8_t mode)
{
    if (mode == 2) flags = (flags & ~SF_USER_GROUP) | (mask & SF_USER_GROUP);
    else if (mode == 0) flags &= ~mask;
    else flags |= mask;
    flags |= SF_CAUSTICS;
}

// ---------------------------------------------------------------- final-gathered surfaces

void SurfaceFinalGathered::parts(RayContext& rc, Vec3f& indirect, Vec3f& direct, Vec3f& caustics, Vec3f& albedo)
{
    const Vec3f c = colourOf(colour, rc);
    {
        // The block limits the reduced weight to the gather: the scope ends before the lights are
        // computed, and they see the full weight again.
        ImportanceScope scope(rc, flags, c);
        indirect = Vec3f{0, 0, 0};
        if (gatherer) gatherer->gather(rc, indirect, flags);
    }
    direct = caustics = Vec3f{0, 0, 0};
    if (!(rc.flags & RC_INDIRECT_ONLY)) directParts(rc, flags, direct, caustics);
    // The same flag decides here and in ImportanceScope: without SF_TEXTURES the albedo is white
    // and the gather's weight is not cut by the texture either.
    albedo = (flags & SF_TEXTURES) ? c : Vec3f{1, 1, 1};
}

void SurfaceFinalGathered::shadeColor(RayContext& rc, Vec3f& out, void*)
{
    Vec3f i, d, k, a;
    parts(rc, i, d, k, a);
    out = mulc(i + d + k, a);
}

// Goes through the same parts() as shadeColor(), so a surface that overrides parts() changes its
// colour and its channels together.
void SurfaceFinalGathered::fillSample(RayContext& rc, SampleChannels& out, void*)
{
    Vec3f i, d, k, a;
    parts(rc, i, d, k, a);
    fillParts(rc, out, i, d, k, a);
}

// A positive weight means a full gather at this hit. At 0 the hit belongs to a path that
// continuation() started: it adds its lights and at most one further ray, so the path grows in
// length but does not branch.
void s_fgpath::parts(RayContext& rc, Vec3f& indirect, Vec3f& direct, Vec3f& caustics, Vec3f& albedo)
{
    if (rc.weight > 0.0f) {
        SurfaceFinalGathered::parts(rc, indirect, direct, caustics, albedo);
        return;
    }
    const Vec3f c = colourOf(colour, rc);
    indirect = continuation(rc, c, flags);
    directParts(rc, flags, direct, caustics);
    albedo = c;
}

// ---------------------------------------------------------------- occlusion

void OcclusionGatherer::gather(RayContext& rc, Vec3f& out, uint32_t)
{
    out = Vec3f{0, 0, 0};
    // The gatherer's answer is simply the shaded colour of the wrapped surface; without one it
    // stays black.
    if (surface) surface->shadeColor(rc, out, nullptr);
}

uint32_t OcclusionGatherer::capabilityFlags()
{
    // The cast also gives null for a null surface or one without flags, and both then answer 0.
    const SurfaceFlagged* f = dynamic_cast<const SurfaceFlagged*>(surface);
    return (f && (f->flags & SF_CAUSTICS)) ? 2u : 0u;
}

// ---------------------------------------------------------------- photon-map approximating surfaces

void SurfacePmAprox::parts(RayContext& rc, Vec3f& indirect, Vec3f& direct, Vec3f& caustics, Vec3f& albedo)
{
    // The whole estimate lands in the indirect channel, even when the approximator has added
    // lights to it, as the baked indirect one does. The direct and caustics channels stay 0.
    indirect = direct = caustics = Vec3f{0, 0, 0};
    albedo = colourAt(rc);
    if (!aproxer) return;
    if (flags & SF_PRECOMPUTED) aproxer->approximateIndirect(indirect, rc);
    else aproxer->approximate(indirect, rc);
}

void SurfacePmAprox::shadeColor(RayContext& rc, Vec3f& out, void*)
{
    // In the global pass the colour comes from the deposit mode alone, and the approximator is not
    // asked.
    if (rc.flags & RC_GLOBAL_PASS) {
        out = shadeDepositMode(rc);
        return;
    }
    Vec3f i, d, k, a;
    parts(rc, i, d, k, a);
    out = mulc(i + d + k, a);
}

void SurfacePmAprox::fillSample(RayContext& rc, SampleChannels& out, void*)
{
    Vec3f i, d, k, a;
    parts(rc, i, d, k, a);
    fillParts(rc, out, i, d, k, a);
}

void SurfacePmAprox::setFlags(uint32_t mask, uint8_t mode)
{
    // The order matters: the surface and its approximator take the new mask first, because
    // capabilityFlags() depends on the flags of both. Afterwards a bit outside SF_USER_GROUP
    // survives only if capabilityFlags() reports it.
    SurfaceFlagged::setFlags(mask, mode);
    if (aproxer) aproxer->setFlags(mask, mode);
    flags = (flags & SF_USER_GROUP) | capabilityFlags();
}

uint32_t SurfacePmAprox::capabilityFlags()
{
    return (aproxer ? aproxer->capabilityFlags() : 0u) | ((flags & SF_CAUSTICS) ? 2u : 0u);
}

// A surface without a texture counts as black, as does one whose mean is 0 or below.
bool SurfacePmAprox::isBlack() { return !(colour && colour->meanValue() > 0.0f); }

// SurfacePmAprox::setFlags() reaches this version through the virtual call, so the gatherer's
// needs end up in the surface's flags as well.
uint32_t SurfacePmFg::capabilityFlags()
{
    return SurfacePmAprox::capabilityFlags() | (gatherer ? gatherer->capabilityFlags() : 0u);
}

// Cut-off rays read the photon estimate, with a special case for hits close to the ray's start;
// the other rays run the gatherer. This keeps a gather from starting new gathers at its own hits.
void SurfacePmFg::parts(RayContext& rc, Vec3f& indirect, Vec3f& direct, Vec3f& caustics, Vec3f& albedo)
{
    const Vec3f c = colourAt(rc);
    indirect = direct = caustics = Vec3f{0, 0, 0};
    if (rc.flags & RC_CUTOFF) {
        albedo = c;
        if (!aproxer) return;
        // A context that asks for the precomputed estimate (0x10) gets it.
        // (The surface's own 0x10 is the baked grid's need: testing that
        // sent every gather ray of a baked model past the corners.)
        if (rc.flags & 0x10) {
            aproxer->approximateIndirect(indirect, rc);
            return;
        }
        // Without a tree the corner distance is 0, so a hit at a distance of 0 or more is never
        // treated as a corner.
        const float corner = tree ? tree->limits.corner : 0.0f;
        // The corner settings the render runs with: "fg pmCorner" and "fg
        // showCornerSamples" may come after the surface was made.
        const FinalGatherSettings* st = tree ? tree->settings : nullptr;
        // The live settings win over the count stored at construction. The result is below 0 to
        // show corners, 0 for the smoothed estimate, and above 0 for that many traced rays.
        const int32_t corners =
            st ? (st->showFinalGatherCornerSamples ? -1 : st->finalGatherCornerSamples) : cornerSamples;
        if (rc.t < corner) {
            // Corner hits are painted in the settings' sample colour; the white albedo keeps the
            // texture from tinting it.
            if (corners < 0) {
                const float* s = tree->settings->finalGatherSampleColor;
                indirect = Vec3f{s[0], s[1], s[2]};
                albedo = Vec3f{1, 1, 1};
                return;
            }
            if (corners > 0) {
                // With a count of 4, an initial ray averages four continuations, while any other
                // ray traces at most one, so the ray count does not multiply by 4 at each further
                // corner.
                if (rc.flags & RC_INITIAL) {
                    Vec3f sum{0, 0, 0};
                    for (int32_t i = 0; i < corners; ++i) sum += continuationAlways(rc);
                    indirect = sum / float(corners);
                } else {
                    indirect = continuation(rc, c, flags);
                }
                // 0x200 is added for this call only; the surface's own flags stay as they are.
                directParts(rc, flags | 0x200u, direct, caustics);
                return;
            }
            aproxer->approximateIndirect(indirect, rc);
            return;
        }
        // Far from a corner the unsmoothed estimate will do.
        aproxer->approximate(indirect, rc);
        return;
    }
    {
        ImportanceScope scope(rc, flags, c);
        // The mark is set before the gather so that a gatherer which leaves the colour untouched,
        // or no gatherer at all, can be told from one that found black.
        indirect = Vec3f{-kLargest, -kLargest, -kLargest};
        if (gatherer) gatherer->gather(rc, indirect, flags);
    }
    // The exact comparison works because the mark is assigned and not computed. The smoothed
    // estimate then stands in for the gather, and the lights are not added to it.
    if (indirect.x == -kLargest) {
        indirect = Vec3f{0, 0, 0};
        if (aproxer) aproxer->approximateIndirect(indirect, rc);
    } else if (!(rc.flags & RC_INDIRECT_ONLY)) {
        directParts(rc, flags, direct, caustics);
    }
    albedo = (flags & SF_TEXTURES) ? c : Vec3f{1, 1, 1};
}

// White replaces the texture colour, so a dark texture does not lower the chance of a ray. The
// answer can still be black when the direction falls below the geometric normal.
Vec3f SurfacePmFg::continuationAlways(RayContext& rc)
{
    return continuation(rc, Vec3f{1, 1, 1}, flags);
}

void SurfacePmIndirectPrecachedSmoothWithLights::shadeColor(RayContext& rc, Vec3f& out, void*)
{
    if (rc.flags & RC_GLOBAL_PASS) {
        out = shadeDepositMode(rc);
        return;
    }
    out = Vec3f{0, 0, 0};
    // A pass that wants only indirect light gets black from this surface while the ray still has
    // weight; at a weight of 0 the estimate is given even then.
    if ((rc.flags & RC_INDIRECT_ONLY) && rc.weight > 0.0f) return;
    Vec3f e{0, 0, 0};
    // `smoothed` chooses between the weighted mean and the fixed-radius lookup. The model table
    // passes false for models 11100 and 11101 and leaves the default for 11110 and 11111.
    if (maps && smoothed) {
        maps->precomputedIndirect.weightedMean(e, rc, maps->analysis.precachedIndirectSmooth.radius,
                                               maps->analysis.precachedIndirectSmooth.flags);
    } else if (maps) {
        PhotonFilterSettings f;
        f.minFilterSize = f.maxFilterSize = maps->analysis.precachedIndirect.radius;
        f.flags = maps->analysis.precachedIndirect.flags;
        maps->precomputedIndirect.nearestPhoton(e, rc, f);
    }
    // Map estimate and lights are summed first and tinted once, so the texture applies equally to
    // both.
    Vec3f d{0, 0, 0};
    directOf(rc, flags, d);
    out = e + d;
    if (flags & SF_TEXTURES) out = mulc(out, colourAt(rc));
}

void SurfacePmIndirectPrecachedSmoothWithLights::setFlags(uint32_t mask, uint8_t mode)
{
    // As in SurfacePmAprox, the capabilities are asked after the new mask is in place, and only
    // they and the user group remain.
    SurfaceFlagged::setFlags(mask, mode);
    flags = (flags & SF_USER_GROUP) | capabilityFlags();
}

bool SurfacePmIndirectPrecachedSmoothWithLights::isBlack() { return !(colour && colour->meanValue() > 0.0f); }

void SurfacePmLight::shadeColor(RayContext& rc, Vec3f& out, void*)
{
    if (rc.flags & RC_GLOBAL_PASS) {
        out = shadeDepositMode(rc);
        return;
    }
    // Rays of a gather (and cut-off rays) read the light the photon maps
    // left here: the surface's need flags ask for those maps. Gathering
    // again at their hits would only reach more photon light surfaces, never
    // a lamp, and leave the surface black.
    if (rc.flags & RC_CUTOFF) {
        Vec3f e{0, 0, 0};
        // The approximator is a temporary on the stack that serves this one lookup: the baked grid
        // first, then the precomputed map.
        GiAproxerBaked baked(maps);
        baked.approximate(e, rc);
        out = mulc(e, colourAt(rc));
        return;
    }
    Vec3f f{0, 0, 0};
    forward.gather(rc, f, 1);
    // The gradient gatherer needs the forward gatherer's emitter table before it runs, as the
    // results of the two are added up.
    FgIrradianceGradients gradients(block, tree, mesh);
    gradients.emitters = forward.table;
    Vec3f g{0, 0, 0};
    gradients.gather(rc, g, 1);
    out = f + g;
}

// The whole shaded colour goes into the indirect channel with a white texture beside it, so
// texture times light still equals the combined colour.
void SurfacePmLight::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    out.reset(1.0f);
    float* c1 = out.slot(slotTexture);
    float* c3 = out.slot(slotIndirect);
    Vec3f v{0, 0, 0};
    shadeColor(rc, v, extra);
    float* c0 = out.slot(slotRGB);
    for (int k = 0; k < 3; ++k) {
        c1[k] = 1.0f;
        c3[k] = v[k];
        c0[k] = c3[k] * c1[k];
    }
    out.setGeometry(sampleHitOf(rc));
}

bool SurfacePmLight::isBlack() { return !(colour && colour->meanValue() > 0.0f); }

// ---------------------------------------------------------------- the model table

namespace {

// Builds an object in the pool, aligned to at least 8 bytes, and returns null when the pool has no
// room. The memory belongs to the pool, so the result must not be deleted.
template <class T, class... A>
T* make(MultiAllocator<char>& pool, A&&... args)
{
    void* m = pool.allocate(sizeof(T), alignof(T) > 8 ? unsigned(alignof(T)) : 8u);
    return m ? new (m) T(static_cast<A&&>(args)...) : nullptr;
}

// Selects which approximator createGiDiffuse() builds. Of the three, bakedIndirect is the one that
// adds the lights itself.
enum class Aprox { none, precomputed, baked, bakedIndirect };

struct ModelRow {
    // Matched exactly: a number between two rows does not fall back to its neighbour.
    int32_t model;
    int kind;  // 0 s_black, 1 pm direct, 2 pm direct unfiltered, 3 pm aprox, 4 smooth with lights, 5 pm fg, 6 fgpath,
               // 7 unsmoothed with lights
    Aprox aprox;
    int family;  // 0 grid or statistical, 1 statistical, 2 gradients, 3 grid only below 22100
    uint32_t extra;     // surface flag bits the model adds
    uint32_t excluded;  // and those it clears
};

// Model 21101, for example, is a gathered photon surface (kind 5) with the baked approximator, the
// gradient gatherer and caustics. Each model here whose number ends in 1 adds SF_CAUSTICS; keep to
// that when adding rows.
const ModelRow kRows[] = {
    {10000, 1, Aprox::none, 0, 0, 0},
    {10002, 2, Aprox::none, 0, 0, 0},
    {11000, 3, Aprox::precomputed, 0, 0, 0},
    {11010, 3, Aprox::precomputed, 0, SF_PRECOMPUTED, 0},
    {11100, 7, Aprox::none, 0, 0, 0},
    {11101, 7, Aprox::none, 0, SF_CAUSTICS, 0},
    {11110, 4, Aprox::none, 0, 0, 0},
    {11111, 4, Aprox::none, 0, SF_CAUSTICS, 0},
    {12000, 3, Aprox::baked, 0, 0, 0},
    {12010, 3, Aprox::baked, 0, SF_PRECOMPUTED, 0},
    {12100, 3, Aprox::bakedIndirect, 0, 0, 0},
    {12110, 3, Aprox::bakedIndirect, 0, SF_PRECOMPUTED, 0},
    {20000, 5, Aprox::precomputed, 0, 0, 0},
    {20001, 5, Aprox::precomputed, 0, SF_CAUSTICS, 0},
    {20100, 5, Aprox::baked, 0, 0, 0},
    {20101, 5, Aprox::baked, 0, SF_CAUSTICS, 0},
    {21000, 5, Aprox::precomputed, 2, 0, 0},
    {21001, 5, Aprox::precomputed, 2, SF_CAUSTICS, 0},
    {21100, 5, Aprox::baked, 2, 0, 0},
    {21101, 5, Aprox::baked, 2, SF_CAUSTICS, 0},
    {22000, 5, Aprox::bakedIndirect, 3, 0, 0},
    {22001, 5, Aprox::bakedIndirect, 3, SF_CAUSTICS, 0},
    {22200, 5, Aprox::bakedIndirect, 3, 0, 0},
    {22201, 5, Aprox::bakedIndirect, 3, SF_CAUSTICS, 0},
    {23000, 5, Aprox::bakedIndirect, 2, 0, 0},
    {23001, 5, Aprox::bakedIndirect, 2, SF_CAUSTICS, 0},
    {30000, 6, Aprox::none, 1, SF_RANDOM_OFFSETS, SF_DIRECT_LIGHTS},
    {30001, 6, Aprox::none, 1, SF_CAUSTICS | SF_RANDOM_OFFSETS, SF_DIRECT_LIGHTS},
    {30100, 6, Aprox::none, 1, SF_RANDOM_OFFSETS | SF_DIRECT_LIGHTS, 0},
    {30101, 6, Aprox::none, 1, SF_CAUSTICS | SF_RANDOM_OFFSETS | SF_DIRECT_LIGHTS, 0},
    {40000, 6, Aprox::none, 0, 0, SF_DIRECT_LIGHTS},
    {40100, 6, Aprox::none, 0, SF_DIRECT_LIGHTS, 0},
    {40101, 6, Aprox::none, 0, SF_CAUSTICS | SF_DIRECT_LIGHTS, 0},
    {40200, 6, Aprox::none, 1, 0, 0},
    {40300, 6, Aprox::none, 1, SF_DIRECT_LIGHTS, 0},
    {40301, 6, Aprox::none, 1, SF_CAUSTICS | SF_DIRECT_LIGHTS, 0},
    {41100, 6, Aprox::none, 2, SF_DIRECT_LIGHTS, 0},
    {41101, 6, Aprox::none, 2, SF_CAUSTICS | SF_DIRECT_LIGHTS, 0},
};

}  // namespace

Surface* createGiDiffuse(MultiAllocator<char>& pool, Texture* colour, const DiffuseSettings& settings,
                         uint32_t defaultFlags, const GiModelParts& parts, std::string* error)
{
    auto fail = [error]() -> Surface* {
        if (error) *error = "!!! Out of memory for a diffuse surface";
        return nullptr;
    };
    const int32_t m = settings.model;
    // A missing texture is replaced by plain white, so the surfaces built below have a colour to
    // ask.
    if (!colour) colour = make<t_color>(pool, Rgba{1, 1, 1, 1});
    if (!colour) return fail();
    Surface* s = nullptr;
    uint32_t extra = 0, excluded = 0;
    // A copy, so the pool and the material's own gather rays set below apply to this surface alone
    // and not to the next one built from the same parts.
    FgBuildContext gc = parts.gather;
    gc.pool = &pool;
    if (settings.ownGatherRays) gc.block.hemisphere = settings.gatherRays;
    // The occlusion models are nested: the occlusion surface sits in a gatherer, and that in a
    // final-gathered surface, which adds the lights and the texture.
    if (m == 1000 || m == 1001) {
        SurfaceOcclusionMapNormalized* occ = make<SurfaceOcclusionMapNormalized>(
            pool, uint32_t(SF_DEFAULT), gc.block.hemisphere, settings.occlusionColour, settings.occlusionDistance);
        OcclusionGatherer* og = occ ? make<OcclusionGatherer>(pool, static_cast<Surface*>(occ)) : nullptr;
        if (!og) return fail();
        // The inner surface needs the bit itself, because OcclusionGatherer::capabilityFlags()
        // reads it there; `extra` carries it to the outer surface.
        if (m == 1001) occ->setFlags(SF_CAUSTICS, 1);
        s = make<SurfaceFinalGathered>(pool, colour, static_cast<FinalGatherer*>(og));
        extra = m == 1001 ? uint32_t(SF_CAUSTICS) : 0u;
    } else {
        const ModelRow* row = nullptr;
        for (const ModelRow& r : kRows)
            if (r.model == m) row = &r;
        // An unknown model is not an error: it shades black and leaves the error text alone.
        // diffuseModelKnown() is the way to find out beforehand.
        if (!row) {
            s = make<s_black>(pool);
        } else {
            extra = row->extra;
            excluded = row->excluded;
            GiAproxer* a = nullptr;
            switch (row->aprox) {
                case Aprox::none: break;
                case Aprox::precomputed: a = make<GiAproxerPrecomputed>(pool, parts.maps); break;
                case Aprox::baked: a = make<GiAproxerBaked>(pool, parts.maps); break;
                case Aprox::bakedIndirect: a = make<GiAproxerBakedIndirect>(pool, parts.maps); break;
            }
            // A null approximator is normal for rows that ask for none, so only a requested one
            // that could not be made counts as a failure.
            if (row->aprox != Aprox::none && !a) return fail();
            // The grid is used only if the sampling range leaves something to adapt: 16 to 64 rays
            // selects the grid, 64 to 64 the statistical gatherer.
            const bool fewer = gc.block.hemisphere.minimum < gc.block.hemisphere.maximum;
            FgFamily fam = fewer ? FgFamily::grid : FgFamily::statistical;
            if (row->family == 1) fam = FgFamily::statistical;
            else if (row->family == 2) fam = FgFamily::gradients;
            else if (row->family == 3) fam = (m < 22100 && fewer) ? FgFamily::grid : FgFamily::statistical;
            switch (row->kind) {
                case 1: s = make<SurfacePmDirect>(pool, parts.maps, colour); break;
                case 2: s = make<SurfacePmDirectUnfiltered>(pool, parts.maps, colour); break;
                case 3: s = make<SurfacePmAprox>(pool, parts.maps, colour, a); break;
                case 4: s = make<SurfacePmIndirectPrecachedSmoothWithLights>(pool, parts.maps, colour); break;
                case 7: s = make<SurfacePmIndirectPrecachedSmoothWithLights>(pool, parts.maps, colour, false); break;
                case 5: {
                    FinalGatherer* g = makeFinalGatherer(gc, fam);
                    if (!g) return fail();
                    s = make<SurfacePmFg>(pool, parts.maps, colour, a, g, gc.tree, parts.cornerSamples);
                    break;
                }
                case 6: {
                    FinalGatherer* g = makeFinalGatherer(gc, fam);
                    if (!g) return fail();
                    s = make<s_fgpath>(pool, colour, g);
                    break;
                }
                default: s = make<s_black>(pool); break;
            }
        }
    }
    if (!s) return fail();
    // The exclusions come last and beat the defaults: model 30000 loses SF_DIRECT_LIGHTS even when
    // defaultFlags contains it.
    s->setFlags((extra | defaultFlags) & ~excluded, 2);
    // Asked after setFlags(), since the capabilities depend on the flags. The bits pile up over
    // the surfaces made from these parts and so tell what they need together.
    parts.collected |= s->capabilityFlags();
    return s;
}

// Must run before the surfaces are created: createGiDiffuse() copies `gather` at each call, so new
// values count for surfaces made afterwards.
void GiModelParts::takeSettings(const FinalGatherSettings& f)
{
    FgSettingsBlock& b = gather.block;
    b.hemisphere = FgSampling{f.rays.minSamples, f.rays.maxSamples, f.rays.deviation};
    // "raysPresampled": the rays the forward gatherer aims at the emitter
    // table; a maximum above 0 mixes it into every gatherer built from here.
    b.forward = FgSampling{f.raysPresampled.minSamples, f.raysPresampled.maxSamples, f.raysPresampled.deviation};
    b.gradientBackgroundHitDistance = f.gradientBackgroundHitDistance;
    b.gradSidethreshold = f.gradSidethreshold;
    b.raysPerCell = f.globalRayAvgN;
    // Uses the same code as SurfacePmFg::parts(), with -1 for shown corners. That method turns to
    // this stored count only when it has no tree settings to read.
    cornerSamples = f.showFinalGatherCornerSamples ? -1 : f.finalGatherCornerSamples;
}

Surface* GiModelParts::createDiffuse(MultiAllocator<char>& pool, Texture* colour, const DiffuseSettings& settings,
                                     uint32_t defaultFlags, std::string* error) const
{
    return createGiDiffuse(pool, colour, settings, defaultFlags, *this, error);
}

// Models 0 and 1 count as known though they have no row, and createGiDiffuse() makes s_black for
// them. Models 1000 and 1001 are listed by hand because they are built outside the table; a new
// model of that sort must be added here too.
bool diffuseModelKnown(int32_t model)
{
    if (model == 0 || model == 1 || model == 1000 || model == 1001) return true;
    for (const ModelRow& r : kRows)
        if (r.model == model) return true;
    return false;
}

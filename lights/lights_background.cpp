// The background light, its presampled form and the lights of a background node.
#include "lights/lights_background.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "core/textstream.h"
#include "geometry/raycontext.h"
#include "lights/kdsampler.h"
#include "lights/lights_base.h"
#include "raytrace/octree/octree.h"
#include "shading/environment/backgrounds.h"
#include "shading/surfaces/surface.h"
#include "shading/textures/sampling.h"

namespace {

// Storage comes from the pool, or from malloc when pool is null, and a failed allocation answers
// null before anything is constructed.
template <class T>
T* createLight(MultiAllocator<char>* pool)
{
    void* mem = pool ? pool->allocate(sizeof(T), 16u) : std::malloc(sizeof(T));
    if (!mem) return nullptr;
    // One default-built prototype per light type is made on the first successful allocation. Every
    // light starts as a copy of it, so the members' default values hold until the caller sets its
    // own.
    static const T prototype{};
    return new (mem) T(prototype);
}


// The k-th of n points of a randomly shifted Hammersley set: u jittered in
// its own stratum, (k + ju) / n, and v the base-2 radical inverse of k moved
// by sv (modulo 1). Each point's v is uniform and its u uniform in its own
// stratum, so the set's mean is an unbiased estimate, as n independent
// points' is, and together they cover the square evenly: a light's samples
// spread over its bright cells in proportion to their weights instead of by
// chance.
void hammersleyPoint(int32_t k, int32_t n, float ju, float sv, float& u, float& v)
{
    // For k = 3, n = 4 and ju = 0.5 this gives 0.875. The cap matters in the last stratum, where a
    // jitter close to 1 can round the quotient up to 1.
    u = std::min((float(k) + ju) / float(n), std::nextafter(1.0f, 0.0f));
    // The swaps of halves, bytes, nibbles, pairs and single bits reverse all 32 bits: k = 1
    // becomes 0x80000000, which is 0.5 below, and k = 3 becomes 0.75.
    uint32_t b = uint32_t(k);
    b = (b << 16) | (b >> 16);
    b = ((b & 0x00ff00ffu) << 8) | ((b & 0xff00ff00u) >> 8);
    b = ((b & 0x0f0f0f0fu) << 4) | ((b & 0xf0f0f0f0u) >> 4);
    b = ((b & 0x33333333u) << 2) | ((b & 0xccccccccu) >> 2);
    b = ((b & 0x55555555u) << 1) | ((b & 0xaaaaaaaau) >> 1);
    // A double holds the 32-bit fraction exactly. With sv below 1 the sum stays below 2, so a
    // single subtraction wraps it; narrowing to float can still round up to 1, hence the second
    // cap.
    double x = double(b) * (1.0 / 4294967296.0) + double(sv);
    if (x >= 1.0) x -= 1.0;
    v = std::min(float(x), std::nextafter(1.0f, 0.0f));
}

}  // namespace

// ---------------------------------------------------------------- background light

void LightBackground::evaluate(p_ver& v)
{
    // Looked up from the vertex's own context (its trace state), outwards.
    Texture* t = (flags & LF_COLOR_TEXTURED) ? colorTexture : nullptr;
    // The flag alone is not enough: a light marked as textured but holding no texture falls back
    // to its flat colour.
    if (!t) {
        v.colour = color;
        return;
    }
    // The lookup works on a copy, so the vertex keeps its own direction, distance and flags.
    RayContextD ctx{};
    ctx.rc = v.ray;
    ctx.rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
    ctx.rc.direction = -v.ray.direction;
    ctx.rc.t = RAY_FAR;
    Rgba c{0, 0, 0, 0};
    t->evaluateAtHit(c, ctx.rc);
    v.colour = c.rgb();
}

// Inverts the mapping of beginSubpathAlt and leaves the recovered numbers in the vertex's u and v.
// LightPresampled::pathElement1 reads them from there, so this write is part of the contract.
float LightBackground::pathElement1(p_ver& v)
{
    float u = 0.0f;
    const float w = directionToSphericalUv(u, v.ray.v, -v.ray.direction);
    (void)w;
    v.ray.u = u;
    return kInverseFourPi;
}

float LightBackground::endDensity(p_ver&) { return kInverseFourPi; }

// Expects u and v to be filled in beforehand. The light has no place in the scene, so the origin
// is merely zeroed and only the direction carries meaning.
float LightBackground::beginSubpathAlt(p_ver& v)
{
    Vec3f d;
    uniformSphereDirection(v.ray.u, v.ray.v, d);
    v.ray.origin = Vec3f{0, 0, 0};
    v.ray.direction = -d;
    v.element = this;
    return endDensity(v);
}

// Traces from the other vertex against the light's travel and gives a yes-or-no answer: RAY_FAR if
// any light gets through on average, else 0. A transmitted colour of (0, 0, 0.3) still counts as
// visible, and the tint itself is dropped.
float LightBackground::visibleDistance(p_ver& v, p_ver& other)
{
    RayContext& r = other.ray;
    Octree* o = r.traceState ? r.traceState->octree : nullptr;
    if (!o) return RAY_FAR;
    RayContextD shadow;
    shadow.rc = r;
    shadow.rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
    shadow.rc.direction = -v.ray.direction;
    shadow.rc.t = RAY_FAR;
    Vec3f rgb{1, 1, 1};
    Octree::traceShadow(o, shadow.rc, rgb);
    return mean3(rgb) > 0.0f ? RAY_FAR : 0.0f;
}

// Multiplies the lobe's weight, the emission and the shadow's transmission, then divides by the
// density. The steps run so that a zero result leaves before the texture lookup or the shadow
// trace; out is zeroed first, so each early return means no contribution.
void LightBackground::sampleDirection(RayContext& rc, WeightSampler& lobe, const Vec3f& L, float a, bool lobeWeighted,
                                      Vec3f& out) const
{
    out = Vec3f{0, 0, 0};
    // Written as a negation so that a NaN density is turned away along with zero, which would
    // otherwise divide by zero below.
    if (!(a > 0.0f)) return;
    // Unweighted, the lobe's own rays meet this background in full
    // (backgroundDensity 0): its samples summed too counted it twice.
    if (!lobeWeighted && (rc.flags & RC_LIGHT_SAMPLED)) return;
    Vec3f rgb;
    lobe.weight(rc, L, rgb);
    if (!(mean3(rgb) > 0.0f)) return;
    // startShadowContext aims the new context along the hit's working normal, so the direction has
    // to be replaced by L afterwards.
    RayContextD shadow;
    startShadowContext(shadow, rc);
    shadow.rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
    shadow.rc.direction = L;
    shadow.rc.t = RAY_FAR;
    Rgba e{0, 0, 0, 0};
    Texture* t = (flags & LF_COLOR_TEXTURED) ? colorTexture : nullptr;
    if (t) t->evaluateAtHit(e, shadow.rc);
    else e = Rgba{color.x, color.y, color.z, 1};
    rgb = Vec3f{rgb.x * e.r, rgb.y * e.g, rgb.z * e.b};
    // Direction and distance are set again before tracing because the texture lookup was handed
    // this same context.
    if ((flags & LF_CAST_SHADOWS) && mean3(rgb) > 0.0f && (rc.flags & RC_INITIAL2) && rc.traceState->octree) {
        shadow.rc.direction = L;
        shadow.rc.t = RAY_FAR;
        Octree::traceShadow(rc.traceState->octree, shadow.rc, rgb);
    }
    // A uniform direction has a = 1 / (4 pi), so k is 1; a cell of density 2 doubles a and halves
    // k. In the weighted case the balance factor a / (lobe density + a) is applied too: equal
    // densities give one half, leaving the rest to the lobe's own rays.
    float k = kInverseFourPi / a;
    if (lobeWeighted && (rc.flags & RC_LIGHT_SAMPLED)) k *= a / (lobe.density(rc, L) + a);
    out = rgb * (k * 4.0f);
}

// Averages uniformly drawn directions until the statistics ask for no more; at least one sample is
// taken. The generator's first number goes to the statistics, so reordering the draws changes the
// result for a given random sequence.
void LightBackground::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    RanmarGenerator& g = rc.traceState->generator;
    AdaptiveSampleStats stats;
    stats.init(sampling, rc.weight, g.next(), true);
    do {
        const float u = g.next(), v = g.next();
        Vec3f L;
        uniformSphereDirection(u, v, L);
        Vec3f s;
        sampleDirection(rc, lobe, L, kInverseFourPi, (flags & LF_LOBE_WEIGHTED) != 0, s);
        const float sv[3] = {s.x, s.y, s.z};
        stats.accumulate(sv);
    } while (stats.needsMore());
    float r[3];
    stats.mean(r);
    colour = Vec3f{r[0], r[1], r[2]};
}

// Relies on colorMean, which MBackground::createLight fills in only after its sampler has run.
// Radius 10 and colorMean 2 give 200; without scene bounds the power is 0.
void LightBackground::power(LightPowerRecord& rec)
{
    const float r = rec.sceneBounds ? rec.sceneBounds[3] : 0.0f;
    rec.power = r * r * colorMean;
}

// The one flag steers both the balancing in illuminate and the answer of backgroundDensity, so the
// two stay in agreement.
void LightBackground::setLobeWeighting(bool on)
{
    if (on) flags |= LF_LOBE_WEIGHTED;
    else flags &= ~LF_LOBE_WEIGHTED;
}

float LightBackground::backgroundDensity(const Vec3f&) { return (flags & LF_LOBE_WEIGHTED) ? kInverseFourPi : 0.0f; }

// ---------------------------------------------------------------- presampled light

namespace {

// The tree under root as one block of nodes (the root first), whose
// children point into the block; null without a tree or memory.
KdNode* copyTree(const KdNode* root)
{
    // The nodes are queued breadth first. The loop goes by index because the vector grows, and may
    // move, while it is being walked.
    if (!root) return nullptr;
    std::vector<const KdNode*> order{root};
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i]->axis >= 0)
            for (const KdNode* c : {order[i]->lower, order[i]->upper})
                if (c) order.push_back(c);
    auto* block = static_cast<KdNode*>(std::malloc(order.size() * sizeof(KdNode)));
    if (!block) return nullptr;
    // Slot 0 is the root's, so children start at 1: a root with two children gives them slots 1
    // and 2, and the first child's own children get 3 and 4. This numbering must visit lower and
    // upper in the same order as the queueing above. Being one block, the tree is released by a
    // single free.
    size_t next = 1;
    for (size_t i = 0; i < order.size(); ++i) {
        block[i] = *order[i];
        if (order[i]->axis < 0) continue;
        // The children were queued in this order, right after the nodes before.
        block[i].lower = order[i]->lower ? &block[next++] : nullptr;
        block[i].upper = order[i]->upper ? &block[next++] : nullptr;
    }
    return block;
}

}  // namespace

// Drops the previous cells first, so it can be called again. An empty distribution succeeds and
// leaves cellCount at 0, which makes illuminate black and pickCell answer 0.
bool LightPresampled::setCells(const KdDistribution& d)
{
    std::free(cells);
    std::free(cellTree);
    cells = nullptr;
    cellTree = nullptr;
    cellCount = 0;
    if (d.rectangles.empty()) return true;
    cells = static_cast<KdRectangle*>(std::malloc(d.rectangles.size() * sizeof(KdRectangle)));
    if (!cells) return false;
    // The order of the rectangles must be kept: pickCell searches their cumulative weights, and
    // the tree's leaves refer to them by index.
    std::memcpy(cells, d.rectangles.data(), d.rectangles.size() * sizeof(KdRectangle));
    cellCount = int32_t(d.rectangles.size());
    cellTree = copyTree(d.root);
    // A distribution without a tree is accepted; only a tree that could not be copied counts as
    // failure.
    return !d.root || cellTree;
}

// Must give the density that illuminate uses for the same direction, or the balance between light
// samples and lobe samples no longer adds up to one.
float LightPresampled::backgroundDensity(const Vec3f& L)
{
    if (!(flags & LF_LOBE_WEIGHTED) || !cellTree || cellCount <= 0) return 0.0f;
    float p[2];
    directionToSphericalUv(p[0], p[1], L);
    // Each step compares one coordinate with the node's split value; a coordinate equal to the
    // split goes to the upper side. A missing child on the way ends in density 0.
    const KdNode* n = cellTree;
    while (n && n->axis >= 0) n = (n->value > p[n->axis] && n->lower) ? n->lower : n->upper;
    if (!n || n->rectangle < 0 || n->rectangle >= cellCount) return 0.0f;
    // The cell's probability as pickCell takes it: the step of the
    // cumulative weights.
    const KdRectangle& c = cells[n->rectangle];
    const float prev = n->rectangle > 0 ? cells[n->rectangle - 1].weight : 0.0f;
    const float area = c.extent[0] * c.extent[1];
    return area > 0.0f ? kInverseFourPi * std::min(c.weight - prev, 1.0f) / area : 0.0f;
}

float LightPresampled::pickCell(float& u, float& v) const
{
    if (cellCount <= 0) return 0.0f;
    const KdRectangle* first = cells;
    const KdRectangle* end = cells + cellCount;
    const KdRectangle* c = std::lower_bound(first, end, u, [](const KdRectangle& r, float x) { return r.weight < x; });
    // A u beyond the last cumulative weight takes the last cell instead of reading past the array.
    if (c == end) c = end - 1;
    const float prev = c > cells ? (c - 1)->weight : 0.0f;
    const float p = c->weight - prev;
    float t = p > 0.0f ? (u - prev) / p : 0.0f;
    // A u equal to the cell's own weight gives t = 1, and rounding may stray further; the clamp
    // keeps the point inside the cell.
    t = std::min(std::max(t, 0.0f), std::nextafter(1.0f, 0.0f));
    u = c->origin[0] + t * c->extent[0];
    v = c->origin[1] + v * c->extent[1];
    const float area = c->extent[0] * c->extent[1];
    // The last key is 1.000001; the cell's probability stays within 1.
    return area > 0.0f ? std::min(p, 1.0f) / area : 0.0f;
}

// The inner call comes first because it writes the u and v that the walk below reads. At a leaf,
// value is taken as the cell's probability, whereas in the nodes above it is the split position.
float LightPresampled::pathElement1(p_ver& v)
{
    const float inner1 = inner->pathElement1(v);
    if (!tree) return inner1;
    const float p[2] = {v.ray.u, v.ray.v};
    const KdNode* n = tree;
    while (n && n->axis >= 0) n = (n->value > p[n->axis] && n->lower) ? n->lower : n->upper;
    if (!n || n->rectangle < 0 || n->rectangle >= cellCount) return 0.0f;
    const KdRectangle& r = cells[n->rectangle];
    const float area = r.extent[0] * r.extent[1];
    return area > 0.0f ? inner1 * n->value / area : 0.0f;
}

float LightPresampled::endDensity(p_ver& v) { return pathElement1(v); }

// The numbers must be remapped into a cell before the inner light turns them into a direction. The
// inner light enters itself as the vertex's element, so this light then takes its place, and later
// calls through the vertex include the cell density.
float LightPresampled::beginSubpathAlt(p_ver& v)
{
    const float d = pickCell(v.ray.u, v.ray.v);
    const float a = inner->beginSubpathAlt(v);
    if (v.element == inner) v.element = this;
    return a * d;
}

void LightPresampled::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    // The cast holds only while the wrapped light is a LightBackground, as
    // MBackground::createLight arranges.
    auto* bg = static_cast<LightBackground*>(inner);
    if (!bg || cellCount <= 0) return;
    RanmarGenerator& g = rc.traceState->generator;
    AdaptiveSampleStats stats;
    stats.init(sampling ? *sampling : bg->sampling, rc.weight, g.next(), true);
    // A fixed count of samples is drawn as one evenly spread set over the
    // cells; an adaptive count, whose end is not known beforehand, draws
    // them independently.
    const bool strata = stats.minCount > 1 && stats.minCount >= stats.maxCount;
    // The whole set shares one shift; a fresh one per sample would destroy its even spread.
    const float shift = strata ? g.next() : 0.0f;
    do {
        // In the stratified case the drawn u serves as the jitter and the drawn v is overwritten.
        float u = g.next(), v = g.next();
        if (strata) hammersleyPoint(stats.count, stats.minCount, u, shift, u, v);
        const float cell = pickCell(u, v);
        Vec3f L;
        uniformSphereDirection(u, v, L);
        Vec3f s;
        // The lobe weighting of this light, not the inner one's.
        bg->sampleDirection(rc, lobe, L, kInverseFourPi * cell, (flags & LF_LOBE_WEIGHTED) != 0, s);
        const float sv[3] = {s.x, s.y, s.z};
        stats.accumulate(sv);
    } while (stats.needsMore());
    float r[3];
    stats.mean(r);
    colour = Vec3f{r[0], r[1], r[2]};
}

// The inner light is kept in step, although illuminate passes this light's own flag to
// sampleDirection.
void LightPresampled::setLobeWeighting(bool on)
{
    if (on) flags |= LF_LOBE_WEIGHTED;
    else flags &= ~LF_LOBE_WEIGHTED;
    inner->setLobeWeighting(on);
}

// The pointers are cleared after freeing, so a repeated release frees nothing twice here and later
// queries find no cells.
void LightPresampled::release(void* group)
{
    std::free(cells);
    std::free(cellTree);
    cells = nullptr;
    cellTree = nullptr;
    cellCount = 0;
    if (inner) inner->release(group);
}

LightBackground* newLightBackground(MultiAllocator<char>* pool) { return createLight<LightBackground>(pool); }
LightPresampled* newLightPresampled(MultiAllocator<char>* pool) { return createLight<LightPresampled>(pool); }

// ---------------------------------------------------------------- lights of a background node

Light* MBackground::createLight(MultiAllocator<char>* pool, MBackground* node, ShaderBuildContext& ctx,
                                bool presample, EasyThreadsGroup* group, int32_t workers, PGTextStream* debug)
{
    if (!node) return nullptr;
    Texture* t = node->emittingTexture(ctx);
    if (!t) return nullptr;
    LightBackground* bg = newLightBackground(pool);
    if (!bg) return nullptr;
    bg->flags = LF_CAST_SHADOWS | LF_COLOR_TEXTURED;
    bg->colorTexture = t;
    bg->colorMean = 0.0f;
    bg->color = Vec3f{1, 1, 1};
    bg->sampling = node->lightSettings.sampling;

    const auto start = std::chrono::steady_clock::now();
    const int32_t n = group ? std::max<int32_t>(1, workers) : 1;
    LockedBlockList list;
    list.init(n);
    KdSamplerLight sampler(list, group, n);
    sampler.setup(bg, KdSamplerSettings{}, 1256.6371f, 2.0f, 0);
    if (t->textureFlags() & 0x100) sampler.singleEvaluation = false;
    KdSamplerLightThread* root = sampler.runBuild();
    // The plain light is the fallback: an even background, a failed build or a lack of memory all
    // still return a working light with uniform sampling.
    Light* result = bg;
    const bool varies = root && sampler.sampleCell(root, 18.0);
    if (varies && presample) {
        KdDistribution d;
        if (sampler.build(d, true)) {
            LightPresampled* ps = newLightPresampled(pool);
            if (ps && ps->setCells(d)) {
                ps->wrap(bg);
                // The wrapper points at the inner light's settings rather than copying them, so
                // the inner light must live as long as the wrapper.
                ps->sampling = &bg->sampling;
                ps->tree = nullptr;
                result = ps;
                if (debug) {
                    const double ms =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                    char line[96];
                    // BX is the truncated square root of the cell count, 31 for 1000 cells, and
                    // toc is the time in seconds since before the sampler was set up.
                    std::snprintf(line, sizeof line, "DBG LPC=%d BX=%d toc=%g", ps->cellCount,
                                  int(std::sqrt(double(ps->cellCount))), ms / 1000.0);
                    debug->print(line).endl(1);
                }
            }
        }
    }
    // Set on the inner light whether or not it was wrapped. A mean of 1 gives about 12.57, the
    // sphere's 4 pi, which power multiplies by the squared radius.
    bg->colorMean = float(sampler.rootMean() * 4.0 * 3.14159265358979323846);
    return result;
}

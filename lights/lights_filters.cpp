// Light filters: forwarding, the distance rules, the shadow cache and the
// photon filters.
#include "lights/lights_filters.h"
#include "core/vecmath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "shading/surfaces/surface.h"

namespace {


// Wraps a light in another light that forwards calls to it and alters one aspect, such as its
// falloff, its visibility or its photon counts. Creation goes through createFilter, which links
// the inner light by wrap before the caller sets the filter's own parameters. Illumination then
// either answers black early or calls the inner light, often with a scaled context weight, and
// scales the colour that comes back. The shadow cache and the cone filter also carry state from
// prepare, which must run before the calls that depend on it.
float rayTime(const RayContext& rc) { return rc.traceState ? rc.traceState->time : 0.5f; }

// Restores the context's weight when the inner call returns or unwinds.
struct WeightGuard {
    RayContext& rc;
    float saved;
    // The old weight is saved in the initialiser list, before the body overwrites it. Guards can
    // therefore nest when a filter wraps another filter, each restoring what it found.
    WeightGuard(RayContext& r, float w) : rc(r), saved(r.weight) { rc.weight = w; }
    ~WeightGuard() { rc.weight = saved; }
    WeightGuard(const WeightGuard&) = delete;
    WeightGuard& operator=(const WeightGuard&) = delete;
};

// The filter stores only a pointer to the inner light, which must outlive it and is not freed with
// it. A larger byte count than the type's size leaves room behind the object, as the shadow cache
// needs. Null comes back for a missing inner light or when memory runs out.
template <class T>
T* createFilter(LightFilterPool* pool, Light* inner, size_t bytes = sizeof(T))
{
    if (!inner) return nullptr;
    void* mem = pool ? pool->allocate(bytes, 16u) : std::malloc(bytes);
    if (!mem) return nullptr;
    std::memset(mem, 0, bytes);
    static const T prototype{};
    T* f = new (mem) T(prototype);
    f->wrap(inner);
    return f;
}

// The lobe the fake photon emitter illuminates with: it records the
// direction it is asked about and answers (pi, pi, pi).
class LightWghtFakeHelper final : public WeightSampler {
public:
    void weight(const RayContext&, const Vec3f& L, Vec3f& out) override
    {
        // A later call overwrites an earlier one, so the last direction asked about is the one
        // kept.
        captured = L;
        out = Vec3f{kPi, kPi, kPi};
    }
    Vec3f captured{0, 0, 0};
};

}  // namespace

// ---------------------------------------------------------------- forwarding

template <class B>
void LightFilterTemplate<B>::wrap(Light* light)
{
    inner = light;
    // This is a snapshot: later changes to the inner light's flags do not show here, which is why
    // setShadows updates both lights.
    this->flags = light ? light->flags : 0;
    this->color = Vec3f{1, 1, 1};
    this->colorMean = 1.0f;
}

template <class B>
float LightFilterTemplate<B>::endDensity(p_ver& v)
{
    return inner->endDensity(v);
}
template <class B>
float LightFilterTemplate<B>::beginSubpath(p_ver& v)
{
    const float d = inner->beginSubpath(v);
    // The vertex must name the outermost filter, or later calls through it would bypass the
    // filter. With nested filters each level replaces the one directly inside it, so the outermost
    // ends up in the vertex.
    if (v.element == inner) v.element = this;
    return d;
}
template <class B>
float LightFilterTemplate<B>::beginSubpathAlt(p_ver& v)
{
    const float d = inner->beginSubpathAlt(v);
    if (v.element == inner) v.element = this;
    return d;
}
template <class B>
void LightFilterTemplate<B>::directionToNext(p_ver& v)
{
    inner->directionToNext(v);
}
template <class B>
float LightFilterTemplate<B>::visibleDistance(p_ver& v, p_ver& other)
{
    return inner->visibleDistance(v, other);
}
template <class B>
float LightFilterTemplate<B>::directionDensity(p_ver& v)
{
    return inner->directionDensity(v);
}
template <class B>
float LightFilterTemplate<B>::sampleNextAlt(p_ver& v)
{
    return inner->sampleNextAlt(v);
}
template <class B>
float LightFilterTemplate<B>::sampleNext(p_ver& v)
{
    return inner->sampleNext(v);
}
template <class B>
float LightFilterTemplate<B>::pathElement1(p_ver&)
{
    return 0.0f;
}
template <class B>
void LightFilterTemplate<B>::evaluate(p_ver& v)
{
    inner->evaluate(v);
}

template <class B>
void LightFilterTemplate<B>::setShadows(bool on)
{
    if (on) this->flags |= LF_CAST_SHADOWS;
    else this->flags &= ~uint32_t(LF_CAST_SHADOWS);
    inner->setShadows(on);
}
template <class B>
bool LightFilterTemplate<B>::prepare(void*)
{
    return true;
}
template <class B>
bool LightFilterTemplate<B>::positionAt(Vec3f& out, float time)
{
    return inner->positionAt(out, time);
}
template <class B>
bool LightFilterTemplate<B>::directionFrom(const Vec3f& p, Vec3f& out, float time)
{
    return inner->directionFrom(p, out, time);
}
template <class B>
bool LightFilterTemplate<B>::orientationAt(Mat3f& out, float)
{
    out = Mat3f{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    return true;
}
template <class B>
void LightFilterTemplate<B>::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    inner->illuminate(rc, lobe, colour);
}
template <class B>
void LightFilterTemplate<B>::power(LightPowerRecord& rec)
{
    inner->power(rec);
}
template <class B>
void LightFilterTemplate<B>::setLobeWeighting(bool on)
{
    inner->setLobeWeighting(on);
}
template <class B>
float LightFilterTemplate<B>::backgroundDensity(const Vec3f& L)
{
    return inner->backgroundDensity(L);
}
template <class B>
float LightFilterTemplate<B>::photonShare()
{
    return inner->photonShare();
}
template <class B>
int32_t LightFilterTemplate<B>::emitPhotons(int32_t count, LightPhoton* out)
{
    return inner->emitPhotons(count, out);
}
template <class B>
void LightFilterTemplate<B>::release(void* group)
{
    inner->release(group);
}

template <class B>
float LightFilterTemplate<B>::innerDistance(const RayContext& rc, Vec3f* position)
{
    // If the inner light writes no position, the distance is measured from the origin.
    Vec3f p{0, 0, 0};
    inner->positionAt(p, rayTime(rc));
    if (position) *position = p;
    return length(p - rc.point);
}

template <class B>
void LightFilterTemplate<B>::innerAtWeight(RayContext& rc, WeightSampler& lobe, Vec3f& colour, float w)
{
    WeightGuard g(rc, w);
    inner->illuminate(rc, lobe, colour);
}

// The member templates are defined in this source file, so a filter over another base class needs
// its own instantiation here and a matching extern declaration in the header.
template class LightFilterTemplate<Light>;
template class LightFilterTemplate<LightPosOri>;

// ---------------------------------------------------------------- fades
// At distance 0 a fade has no finite value: the hit sits on the light, and
// the fades give no light there rather than an infinite or NaN colour.

void l_fadedist::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    const float d = innerDistance(rc);
    const float b = multiplier / (d * d);
    // The finite check is needed besides d > 0: for a tiny d the square can underflow to 0 and
    // make b infinite.
    if (!(d > 0.0f) || !std::isfinite(b)) {
        colour = Vec3f{0, 0, 0};
        return;
    }
    // Only the weight factor is capped, so a bright close light cannot raise the weight, while the
    // colour takes the full b. With multiplier 4, distance 4 gives 0.25 for both; distance 1 gives
    // weight factor 1 and colour factor 4.
    innerAtWeight(rc, lobe, colour, rc.weight * std::min(1.0f, b));
    colour *= b;
}
void l_fadedist::power(LightPowerRecord& rec)
{
    inner->power(rec);
    // The distance is unknown here, so the estimate holds only the multiplier; the absolute value
    // drops the sign of the inner power.
    rec.power = std::fabs(rec.power) * multiplier;
}
void l_fadedist::evaluate(p_ver& v)
{
    inner->evaluate(v);
    v.colour *= multiplier;
}

void l_fadelinear::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    const float d = innerDistance(rc);
    // A range of 0 lets no distance pass, so the division below never sees a zero range; a NaN
    // distance also ends up black.
    if (!(d * d < range * range)) {
        colour = Vec3f{0, 0, 0};
        return;
    }
    // With range 10 and distance 2.5 the factor is 0.75; it nears 0 towards the range, so there is
    // no visible step at the cut-off.
    const float e = 1.0f - d / range;
    innerAtWeight(rc, lobe, colour, rc.weight * std::min(1.0f, e));
    colour *= e;
}
void l_fadelinear::power(LightPowerRecord& rec) { rec.power = 0.0f; }
void l_fadelinear::evaluate(p_ver& v)
{
    inner->evaluate(v);
    v.colour *= multiplier;
}

void l_fadereverse::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    const float d = innerDistance(rc);
    const float c = range / d;
    // Rejects distance 0, and distances so small that the quotient overflows.
    if (!(d > 0.0f) || !std::isfinite(c)) {
        colour = Vec3f{0, 0, 0};
        return;
    }
    // Range 5 gives 0.5 at distance 10 and 2.5 at distance 2; in the second case the weight stays
    // as it was and only the colour grows.
    innerAtWeight(rc, lobe, colour, rc.weight * std::min(1.0f, c));
    colour *= c;
}
void l_fadereverse::power(LightPowerRecord& rec) { rec.power = 0.0f; }
void l_fadereverse::evaluate(p_ver& v)
{
    inner->evaluate(v);
    v.colour *= multiplier;
}

// ---------------------------------------------------------------- range limiter

void LightRangeLimiter::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    const float d = innerDistance(rc);
    // Squares are compared because creation stores the squared range. A point exactly at the range
    // is already black.
    if (!(d * d < rangeSq)) {
        colour = Vec3f{0, 0, 0};
        return;
    }
    inner->illuminate(rc, lobe, colour);
    // The clip is taken off each channel separately, so dim channels vanish first and the hue can
    // shift: with clip 0.1, (0.5, 0.05, 0) becomes (0.4, 0, 0).
    colour = Vec3f{std::max(0.0f, colour.x - clip), std::max(0.0f, colour.y - clip), std::max(0.0f, colour.z - clip)};
}

// ---------------------------------------------------------------- shadow cache

size_t LightShadowCache::bytesFor(int32_t cacheSize)
{
    const size_t n = size_t(std::max(1, cacheSize));
    // This rounding must match the one in cells(), or the cells would be looked up at the wrong
    // address. A size of 4 gives 4 rows of 12, or 48 cells.
    const size_t own = (sizeof(LightShadowCache) + 15) / 16 * 16;
    return own + n * 3 * n * sizeof(std::atomic<uint32_t>);
}

std::atomic<uint32_t>* LightShadowCache::cells() const
{
    const size_t own = (sizeof(LightShadowCache) + 15) / 16 * 16;
    return reinterpret_cast<std::atomic<uint32_t>*>(reinterpret_cast<char*>(const_cast<LightShadowCache*>(this)) + own);
}

void LightShadowCache::setCache(int32_t size, float distanceTolerance)
{
    cacheSize = std::max(1, size);
    toleranceFactor = 1.0f + distanceTolerance;
    // cells() finds the memory behind this object, so the allocation must have been sized by
    // bytesFor with at least this size. The atomics are constructed here, before the first load or
    // store.
    std::atomic<uint32_t>* c = cells();
    const size_t n = size_t(cacheSize) * 3 * size_t(cacheSize);
    for (size_t i = 0; i < n; ++i) new (&c[i]) std::atomic<uint32_t>(0u);
}

void LightShadowCache::clearCells()
{
    std::atomic<uint32_t>* c = cells();
    const size_t n = size_t(cacheSize) * 3 * size_t(cacheSize);
    // All-zero bits read back as 0.0f, the mark for a cell without a known dark distance.
    for (size_t i = 0; i < n; ++i) c[i].store(0u, std::memory_order_relaxed);
}

float LightShadowCache::cell(int32_t row, int32_t column) const
{
    // The indices are not checked: row must be below cacheSize and column below three times that.
    const uint32_t bits = cells()[size_t(row) * 3 * size_t(cacheSize) + size_t(column)].load(std::memory_order_relaxed);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

bool LightShadowCache::prepare(void*)
{
    // Stored distances hold only for the blockers and placement they were found with, so each
    // prepare starts from an empty grid.
    clearCells();
    return true;
}

void LightShadowCache::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    const int32_t n = cacheSize;
    const float time = rayTime(rc);
    Vec3f p{0, 0, 0};
    inner->positionAt(p, time);
    Mat3f o{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    // The cells are laid out in the light's own axes, so the grid turns with it. When the inner
    // light is a filter with the default orientation, the identity applies and the world axes are
    // used.
    inner->orientationAt(o, time);
    const Vec3f v = p - rc.point;
    const float b = length(v);
    // At the light's own position there is no direction to look up.
    if (!(b > 0.0f) || !std::isfinite(b)) {
        inner->illuminate(rc, lobe, colour);
        return;
    }
    const Vec3f r0{o.m[0][0], o.m[0][1], o.m[0][2]};
    const Vec3f r1{o.m[1][0], o.m[1][1], o.m[1][2]};
    const Vec3f r2{o.m[2][0], o.m[2][1], o.m[2][2]};
    // The vector runs from the point to the light. Its angle in the plane of rows 0 and 2 picks
    // the column, and its elevation towards row 1 picks the row.
    const float a = std::atan2(dot(v, r2), dot(v, r0));
    const float s = dot(v, r1) / b;
    // Rounding can push the sine slightly past 1 or -1, where asin would return NaN.
    const float e = s >= 1.0f ? kPi / 2 : (s <= -1.0f ? -kPi / 2 : std::asin(s));
    const int32_t cols = 3 * n;
    // Angle 0 maps to the middle, column 6 of 12 for n = 4. The clamp is needed because an angle
    // of -pi gives 12, one past the end; the row has the same case at the top elevation.
    const int32_t col = std::clamp(int32_t(float(cols) * (a / (-2.0f * kPi) + 0.5f)), 0, cols - 1);
    const int32_t row = std::clamp(int32_t(float(n) * (e / kPi + 0.5f)), 0, n - 1);
    std::atomic<uint32_t>* c = cells();
    float h = 0.0f;
    // The point's cell and its neighbours must all hold a distance before the cache may answer,
    // and the largest one counts. Neighbours are cut off at the grid's edges, not wrapped around.
    // One empty cell sets h to -1, which ends both loops.
    for (int32_t rr = std::max(0, row - 1); rr <= std::min(n - 1, row + 1) && h >= 0.0f; ++rr) {
        for (int32_t cc = std::max(0, col - 1); cc <= std::min(cols - 1, col + 1); ++cc) {
            const float x = cell(rr, cc);
            if (x == 0.0f) {
                h = -1.0f;  // an empty neighbour: nothing is known here
                break;
            }
            h = std::max(h, x);
        }
    }
    // With h = 10 and a factor of 1.1, a point at distance 12 is answered black without asking the
    // inner light, while one at 10.5 is still evaluated.
    if (h > 0.0f && !(h * toleranceFactor > b)) {
        colour = Vec3f{0, 0, 0};
        return;
    }
    inner->illuminate(rc, lobe, colour);
    // A lit result leaves the cells alone; only a black one can record its distance.
    if (mean3(colour) != 0.0f) return;
    // A cell only grows; a lost race only costs extra shadow rays later.
    std::atomic<uint32_t>& slot = c[size_t(row) * size_t(cols) + size_t(col)];
    float old;
    const uint32_t oldBits = slot.load(std::memory_order_relaxed);
    std::memcpy(&old, &oldBits, sizeof old);
    if (b > old) {
        uint32_t bits;
        std::memcpy(&bits, &b, sizeof bits);
        slot.store(bits, std::memory_order_relaxed);
    }
    colour = Vec3f{0, 0, 0};
}

// ---------------------------------------------------------------- unseen by rays

void LightUnseenByRays::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    // Masking both bits and comparing with one tests that the first is clear and the second set.
    // Only illumination is blocked; power and photon calls still reach the inner light.
    if ((rc.flags & (RC_GATHER | RC_LIGHT_SAMPLED)) == RC_LIGHT_SAMPLED) {
        colour = Vec3f{0, 0, 0};
        return;
    }
    inner->illuminate(rc, lobe, colour);
}

// ---------------------------------------------------------------- photon filters

void LightPhotonMultiplier::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    if (!(rc.flags & RC_GLOBAL_PASS)) {
        inner->illuminate(rc, lobe, colour);
        return;
    }
    // Here the product is capped, not the factor, so the weight can rise, though not above 1:
    // weight 0.5 with multiplier 4 becomes 1, not 2.
    innerAtWeight(rc, lobe, colour, std::min(1.0f, rc.weight * numberMultiplier));
    colour *= powerMultiplier;
}
void LightPhotonMultiplier::power(LightPowerRecord& rec)
{
    inner->power(rec);
    // Power and photon share follow the number multiplier, while colours and emitted photons
    // follow the power multiplier. Mixing them up would change both how many photons are asked for
    // and how strong each one is.
    rec.power *= numberMultiplier;
}
float LightPhotonMultiplier::photonShare() { return inner->photonShare() * numberMultiplier; }
int32_t LightPhotonMultiplier::emitPhotons(int32_t count, LightPhoton* out)
{
    const int32_t n = inner->emitPhotons(count, out);
    // The output array may be null, in which case just the count is passed on.
    for (int32_t i = 0; out && i < n; ++i) out[i].power *= powerMultiplier;
    return n;
}
void LightPhotonMultiplier::evaluate(p_ver& v)
{
    inner->evaluate(v);
    v.colour *= powerMultiplier;
}

void LightFakePhotonEmitter::power(LightPowerRecord& rec) { rec.power = power_; }
float LightFakePhotonEmitter::photonShare() { return 0.0f; }
void LightFakePhotonEmitter::evaluate(p_ver&) {}
float LightFakePhotonEmitter::endDensity(p_ver&) { return 1.0f; }
float LightFakePhotonEmitter::beginSubpath(p_ver& v)
{
    // The inner light is not asked to start the path, so this filter enters itself as the element
    // outright.
    v.element = this;
    return 1.0f;
}
float LightFakePhotonEmitter::beginSubpathAlt(p_ver& v) { return beginSubpath(v); }
void LightFakePhotonEmitter::directionToNext(p_ver& v)
{
    RayContextD c;
    // The inner light works on a copy of the ray, so neither the cleared flags nor its own changes
    // reach the vertex.
    c.rc = v.ray;
    c.rc.flags &= 0xffdfd5bfu;
    LightWghtFakeHelper capture;
    Vec3f ignored{0, 0, 0};
    inner->illuminate(c.rc, capture, ignored);
    // The direction comes from the lobe call, not from the colour, which is dropped. If the inner
    // light never asks the lobe, the captured vector is still zero and so is the result.
    v.ray.direction = -capture.captured;
}
float LightFakePhotonEmitter::visibleDistance(p_ver&, p_ver&) { return 1.0f; }
float LightFakePhotonEmitter::directionDensity(p_ver&) { return 0.0f; }
float LightFakePhotonEmitter::sampleNext(p_ver&) { return 0.0f; }
float LightFakePhotonEmitter::sampleNextAlt(p_ver&) { return 0.0f; }
int32_t LightFakePhotonEmitter::kind() { return 12; }

// ---------------------------------------------------------------- cone towards the scene

bool LightFarSpotCaster::prepare(void* initContext)
{
    const LightSceneBounds* sb = static_cast<const LightSceneBounds*>(initContext);
    // Other passes succeed without touching the fields, so values from an earlier matching pass
    // stay in force.
    if (!sb || (sb->passFlags & 0x600u) != 0x200u) return true;
    Vec3f p{0, 0, 0};
    inner->positionAt(p, 0.5f);
    sceneCentre = sb->centre;
    sceneRadius = sb->radius;
    const Vec3f to = sb->centre - p;
    const float D = length(to);
    if (!(D > 0.0f)) {
        // The light inside the scene's centre: it lights every direction.
        spread = 1.0f;
        // The value 2 stands for the full sphere: power() halves it, so the inner power passes
        // unchanged.
        solidFraction = 2.0f;
        return true;
    }
    coneDirection = to / D;
    spread = std::min(1.0f, 2.0f * sceneRadius / D);
    const float s = std::sin(std::asin(std::min(1.0f, sceneRadius / D)) / 2.0f);
    // Equals 1 - cos of the half-angle of the cone that just encloses the scene's sphere. For
    // radius / distance = 0.6 the cosine is 0.8 and the result 0.2, so power() keeps a tenth.
    // Inside the sphere the ratio is capped at 1, which gives 1 and half the power.
    solidFraction = 2.0f * s * s;
    return true;
}
void LightFarSpotCaster::power(LightPowerRecord& rec)
{
    inner->power(rec);
    // The fraction starts at 0, so the answer is 0 until a matching prepare has computed it.
    rec.power *= solidFraction * 0.5f;
}

// ---------------------------------------------------------------- creation

l_fadedist* newFadeDistFilter(LightFilterPool* pool, Light* inner, float multiplier)
{
    l_fadedist* f = createFilter<l_fadedist>(pool, inner);
    if (f) f->multiplier = multiplier;
    return f;
}
l_fadelinear* newFadeLinearFilter(LightFilterPool* pool, Light* inner, float multiplier, float range)
{
    l_fadelinear* f = createFilter<l_fadelinear>(pool, inner);
    if (f) {
        f->multiplier = multiplier;
        f->range = range;
    }
    return f;
}
l_fadereverse* newFadeReverseFilter(LightFilterPool* pool, Light* inner, float multiplier, float range)
{
    l_fadereverse* f = createFilter<l_fadereverse>(pool, inner);
    if (f) {
        f->multiplier = multiplier;
        f->range = range;
    }
    return f;
}
LightRangeLimiter* newRangeLimiter(LightFilterPool* pool, Light* inner, float rangeMax, float clip)
{
    LightRangeLimiter* f = createFilter<LightRangeLimiter>(pool, inner);
    if (f) {
        // Stored squared, as illuminate compares it with a squared distance; the sign of rangeMax
        // is lost.
        f->rangeSq = rangeMax * rangeMax;
        f->clip = clip;
    }
    return f;
}
LightShadowCache* newShadowCache(LightFilterPool* pool, Light* inner, int32_t cacheSize, float distanceTolerance)
{
    // The same size must go to bytesFor and setCache; both raise values below 1 to 1, so the
    // allocation and the grid agree.
    LightShadowCache* f = createFilter<LightShadowCache>(pool, inner, LightShadowCache::bytesFor(cacheSize));
    if (f) f->setCache(cacheSize, distanceTolerance);
    return f;
}
LightUnseenByRays* newUnseenByRays(LightFilterPool* pool, Light* inner)
{
    return createFilter<LightUnseenByRays>(pool, inner);
}
LightPhotonMultiplier* newPhotonMultiplier(LightFilterPool* pool, Light* inner, float number, float power)
{
    LightPhotonMultiplier* f = createFilter<LightPhotonMultiplier>(pool, inner);
    if (f) {
        f->numberMultiplier = number;
        f->powerMultiplier = power;
    }
    return f;
}
LightFakePhotonEmitter* newFakePhotonEmitter(LightFilterPool* pool, Light* inner, float power)
{
    LightFakePhotonEmitter* f = createFilter<LightFakePhotonEmitter>(pool, inner);
    if (f) f->power_ = power;
    return f;
}
LightFarSpotCaster* newFarSpotCaster(LightFilterPool* pool, Light* inner)
{
    return createFilter<LightFarSpotCaster>(pool, inner);
}

// Names: l_ light; fadedist scales by 1/d^2, fadelinear falls to 0 at its range, fadereverse scales by range/d.
//
// Light filters: a light that wraps one inner light and changes one aspect
// of it (distance fades, a range limit, cached shadows, invisibility to some
// rays, photon multipliers, a fake photon emitter, a cone towards the scene).
//
// A filter stands in the light lists in place of its inner light, which is
// not listed itself, and forwards every operation it does not change. Its
// colour is (1, 1, 1) and its flags are the inner light's at creation. Where
// a filter changes the context's weight for the inner call it restores it
// afterwards, also when the inner call unwinds. Distances are measured from
// the hit to the inner light's position at the ray's time.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/pool.h"
#include "lights/lights_base.h"

// The forwarding every filter shares, over the record of the light class
// it is built on (`Light`, or `LightPosOri` for a filter with a placement
// of its own).
template <class Base>
class LightFilterTemplate : public Base {
public:
    // ---- forwarded path-element operations (2 to 6, 8, 11, 12)
    float endDensity(p_ver& v) override;
    float beginSubpath(p_ver& v) override;
    float beginSubpathAlt(p_ver& v) override;
    void directionToNext(p_ver& v) override;
    float visibleDistance(p_ver& v, p_ver& other) override;
    float directionDensity(p_ver& v) override;
    float sampleNextAlt(p_ver& v) override;
    float sampleNext(p_ver& v) override;
    // 0 without asking the inner light.
    float pathElement1(p_ver& v) override;
    void evaluate(p_ver& v) override;

    void setShadows(bool on) override;
    // True without asking the inner light: a filter hides its inner prepare.
    bool prepare(void* initContext) override;
    bool positionAt(Vec3f& out, float time) override;
    bool directionFrom(const Vec3f& p, Vec3f& out, float time) override;
    // The identity.
    bool orientationAt(Mat3f& out, float time) override;
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void power(LightPowerRecord& rec) override;
    void setLobeWeighting(bool on) override;
    float backgroundDensity(const Vec3f& L) override;
    float photonShare() override;
    int32_t emitPhotons(int32_t count, LightPhoton* out) override;
    void release(void* group) override;

    // Sets the inner light, copies its flags and makes the colour white.
    void wrap(Light* light);

    Light* inner = nullptr;

protected:
    // The distance from the hit to the inner light's position at the ray's
    // time (and that position).
    float innerDistance(const RayContext& rc, Vec3f* position = nullptr);
    // The inner illumination with the context's weight set to w for the call.
    void innerAtWeight(RayContext& rc, WeightSampler& lobe, Vec3f& colour, float w);
};

extern template class LightFilterTemplate<Light>;
extern template class LightFilterTemplate<LightPosOri>;

class LightFilter : public LightFilterTemplate<Light> {
};

class l_fadedist : public LightFilter {
public:
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void power(LightPowerRecord& rec) override;
    void evaluate(p_ver& v) override;
    float multiplier = 1.0f;
};

class l_fadelinear : public LightFilter {
public:
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void power(LightPowerRecord& rec) override;
    void evaluate(p_ver& v) override;
    float multiplier = 1.0f;
    float range = 0.0f;
};

class l_fadereverse : public LightFilter {
public:
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void power(LightPowerRecord& rec) override;
    void evaluate(p_ver& v) override;
    float multiplier = 1.0f;
    float range = 0.0f;
};

class LightRangeLimiter : public LightFilter {
public:
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    float rangeSq = 0.0f;
    float clip = 0.0f;
};

// Remembers, per direction cell around the light, the largest distance at
// which a point was found fully dark, and skips points beyond it. The cells
// follow the record: n rows of 3n cells (n = cacheSize, at least 1), each
// the bits of a float read and written as one relaxed atomic word, so that
// render threads update them without a lock and never tear a value.
class LightShadowCache : public LightFilter {
public:
    bool prepare(void* initContext) override;
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;

    // Bytes of a filter with n cells per row band (the record and its cells).
    static size_t bytesFor(int32_t cacheSize);
    // Sets the size (below 1 counts as 1) and the tolerance; the cells must
    // follow the record (bytesFor).
    void setCache(int32_t size, float distanceTolerance);
    float cell(int32_t row, int32_t column) const;

    int32_t cacheSize = 1;
    float toleranceFactor = 1.0f;

private:
    std::atomic<uint32_t>* cells() const;
    void clearCells();
};

// Gives no light to rays that sample lights for a surface (0x200) unless
// they gather (0x400000).
class LightUnseenByRays : public LightFilter {
public:
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
};

class LightPhotonMultiplier : public LightFilter {
public:
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void power(LightPowerRecord& rec) override;
    float photonShare() override;
    int32_t emitPhotons(int32_t count, LightPhoton* out) override;
    void evaluate(p_ver& v) override;
    float numberMultiplier = 1.0f;
    float powerMultiplier = 1.0f;
};

class LightFakePhotonEmitter : public LightFilter {
public:
    void power(LightPowerRecord& rec) override;
    float photonShare() override;
    void evaluate(p_ver& v) override;
    float endDensity(p_ver& v) override;
    float beginSubpath(p_ver& v) override;
    float beginSubpathAlt(p_ver& v) override;
    // The direction the inner light's light arrives from at the vertex, negated.
    void directionToNext(p_ver& v) override;
    float visibleDistance(p_ver& v, p_ver& other) override;
    float directionDensity(p_ver& v) override;
    float sampleNext(p_ver& v) override;
    float sampleNextAlt(p_ver& v) override;
    int32_t kind() override;
    float power_ = 1.0f;
};

// The scene's bounds as the cone filter's prepare reads them.
struct LightSceneBounds {
    Vec3f centre;
    float radius;
    uint32_t passFlags;
};

class LightFarSpotCaster : public LightFilter {
public:
    // initContext: a LightSceneBounds; acts only for passes with 0x200
    // without 0x400.
    bool prepare(void* initContext) override;
    void power(LightPowerRecord& rec) override;
    Vec3f sceneCentre{0, 0, 0};
    Vec3f coneDirection{0, 0, 1};
    float sceneRadius = 0.0f;
    float spread = 1.0f;
    float solidFraction = 0.0f;
};

// Creation of filters around an inner light (from the pool, or the C heap
// without one: freeHeapLight releases them). Null without an inner light.
using LightFilterPool = MultiAllocator<char>;
l_fadedist* newFadeDistFilter(LightFilterPool* pool, Light* inner, float multiplier);
l_fadelinear* newFadeLinearFilter(LightFilterPool* pool, Light* inner, float multiplier, float range);
l_fadereverse* newFadeReverseFilter(LightFilterPool* pool, Light* inner, float multiplier, float range);
LightRangeLimiter* newRangeLimiter(LightFilterPool* pool, Light* inner, float rangeMax, float clip);
LightShadowCache* newShadowCache(LightFilterPool* pool, Light* inner, int32_t cacheSize, float distanceTolerance);
LightUnseenByRays* newUnseenByRays(LightFilterPool* pool, Light* inner);
LightPhotonMultiplier* newPhotonMultiplier(LightFilterPool* pool, Light* inner, float number, float power);
LightFakePhotonEmitter* newFakePhotonEmitter(LightFilterPool* pool, Light* inner, float power);
LightFarSpotCaster* newFarSpotCaster(LightFilterPool* pool, Light* inner);

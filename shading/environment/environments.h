// Environments: the medium between a ray's origin and what it hits (or the
// background). An environment changes the colour arriving along a ray,
// typically to colour x transmittance + inscattered light. Built per render
// in the build context's pool by the scene's shader node, read-only
// afterwards and applied from all render threads.
#pragma once

#include <cstdint>

#include "core/samplechannels.h"
#include "core/vecmath.h"

struct RayContext;
class ShaderBuildContext;

// Flag bits of the environments: act on every ray, and (sky) on rays that
// left the scene.
enum : int32_t {
    ENV_EVERY_RAY = 0x2,
    ENV_ESCAPING_RAYS = 0x8,
};

// The empty environment: no effect.
class Environment {
public:
    virtual void apply(Vec3f& colour, RayContext& rc);                // 0
    // apply on the sample's colour channel 0.
    virtual void applySample(SampleChannels& sample, RayContext& rc);  // 1
    virtual void reserved2();                                         // 2
    virtual bool reserved3();                                         // 3: true
    virtual int32_t reserved4();                                      // 4: 0

protected:
    ~Environment() = default;
};

class EnvironmentEmpty final : public Environment {};

// Environments applied in order on the same colour.
class ev_table final : public Environment {
public:
    void apply(Vec3f& colour, RayContext& rc) override;
    // Made in the context's pool with room for n entries (all null); null
    // without a pool or memory.
    static ev_table* make(ShaderBuildContext& ctx, int32_t n);

    int32_t count = 0;
    Environment* entries[1];
};

// The fog of an imported scene: integrates fog over a ray segment.
class LwFogEnvironment {
public:
    struct Segment {
        Vec3f origin, direction;
        float start, end;   // distances along the ray
        Vec3f colour;       // the colour arriving
        int32_t samples;
        float footprint;
        int32_t channels[2];  // channel selectors
        int32_t depth;        // trace depth - 1
    };
    // Fog colour f and transmittance t of the segment.
    virtual void integrate(const RayContext& rc, const Segment& s, Vec3f& fog, Vec3f& transmittance) = 0;

protected:
    ~LwFogEnvironment() = default;
};

class ev_lightwave final : public Environment {
public:
    ev_lightwave(LwFogEnvironment* e, int32_t flags, int32_t steps) : scene(e), flags(flags), steps(steps) {}
    // c x t + f, when flag bit 1 is set or the ray's weight is positive.
    void apply(Vec3f& colour, RayContext& rc) override;
    // Channels 0 and 8 through the fog; alpha = max(0, 1 - m) + m alpha, m the mean transmittance.
    void applySample(SampleChannels& sample, RayContext& rc) override;
    // The number of fog samples for a ray weight and a uniform number u.
    int32_t sampleCount(float weight, float u) const;

    LwFogEnvironment* scene;
    int32_t flags;
    int32_t steps;

private:
    bool fog(RayContext& rc, const Vec3f& colour, Vec3f& f, Vec3f& t);
};

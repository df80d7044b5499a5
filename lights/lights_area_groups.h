// Groups of lights sampled stochastically: picked in proportion to their
// power (`LightGroup`) or to their estimated contribution at the hit
// (`LightGroupImportance`). A group does not own its members; they live in
// the same pool and are not listed in the scene's light list themselves.
// The member table is fixed after creation and freed by `release`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/pool.h"
#include "core/samplechannels.h"
#include "lights/lights_base.h"

struct LightGroupMember {
    float probability;
    float cumulative;  // running sum; the last one 1.000001
    Light* light;
};

class LightGroup : public Light {
public:
    // The members of positive power, with probabilities by power; the
    // group's colour becomes the power sum, its flags castShadows. False
    // when memory runs out.
    bool setMembers(Light* const* lights, int32_t n, const AdaptiveSampleSettings& s);
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void power(LightPowerRecord& rec) override;
    void release(void* group) override;

    AdaptiveSampleSettings sampling{100, 100, 0.0f};
    LightGroupMember* members = nullptr;
    int32_t memberCount = 0;

};

class LightGroupImportance : public LightGroup {
public:
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
};

// One sample of light m picked with probability p: its light / p, the
// context's weight scaled for the call (a rarely picked member takes fewer
// samples of its own) and restored.
void sampleGroupMember(RayContext& rc, WeightSampler& lobe, Light* m, float p, float jitterScale, Vec3f& out);

// The light of n members at a hit, picked by their estimated contribution:
// each sample takes member i with probability estimate / total (a member
// estimating 0 is never taken) and adds its light / that probability; the
// mean of the samples. Black when no member estimates any light. member(i)
// answers member i (null counts as estimating 0).
Vec3f importanceGroupLight(RayContext& rc, WeightSampler& lobe, const AdaptiveSampleSettings& sampling, size_t n,
                           const std::function<Light*(size_t)>& member);

using LightGroupPool = MultiAllocator<char>;
LightGroup* newLightGroup(LightGroupPool* pool);
LightGroupImportance* newLightGroupImportance(LightGroupPool* pool);

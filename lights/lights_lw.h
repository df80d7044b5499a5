// Names: l_ light; projector_lw projects an image like a slide projector, lw runs a LightWave light plug-in.
//
// The two lights of scenes imported from LightWave: a spot light that
// projects an image, and a light whose illumination and photons a LightWave
// light plug-in computes through its host. Outside LightWave no host exists:
// a plug-in light then has no instance, stays in its list and gives no light.
#pragma once

#include <cstdint>

#include "image/bitmap.h"
#include "lights/lights_create.h"

// The host of a LightWave light plug-in. The engine renders inside LightWave
// only; the host module hands one out (LightWaveHostModule::lightPluginHost).
// Render threads call `evaluate` at once, each with its own buffer.
class LightWavePluginHost {
public:
    virtual ~LightWavePluginHost() = default;
    // The instance for the plug-in data at a time, or null.
    virtual void* createInstance(const void* pluginData, double time) = 0;
    // Capability bits: lwNoPhotons, lwOwnFalloff.
    virtual uint32_t initialise(void* instance, const double* parameters, void* access, double photonShare) = 0;
    // Up to `samples` samples of kLwLightSampleDoubles doubles each: colour 3,
    // intensity, direction 3 (from the light), distance, 3 more. Answers how
    // many it wrote.
    virtual int32_t evaluate(void* instance, void* access, int32_t mode, int32_t samples, double* out) = 0;
    // Up to `count` records of kLwPhotonDoubles doubles: power 3, scale,
    // direction 3, position 3. Answers how many it wrote.
    virtual int32_t emitPhotons(void* instance, int32_t count, double* out) = 0;
    virtual void destroy(void* instance) = 0;

    enum : uint32_t { lwNoPhotons = 0x1, lwOwnFalloff = 0x30 };
};

constexpr int32_t kLwLightSampleDoubles = 11;
constexpr int32_t kLwPhotonDoubles = 10;

// What the plug-in is told of its light and, per call, of the hit.
struct LwLightAccess {
    uint64_t item;
    double time;
    double position[3];
    double rotation[9];          // rows
    double inverseTranspose[9];  // rows
    double hitPoint[3];
    double hitNormal[3];
};

class l_projector_lw : public LightPosOri {
public:
    // Position, orientation (rows right, up, forward; normalised here), the
    // image (not owned: the scene keeps it), cone angle in radians, colour.
    void initProjector(const Vec3f& pos, const Mat3f& axes, Bitmap* picture, float coneAngle, const Vec3f& colour);
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    // Not physical: minus the cone's share of the mean intensity.
    void power(LightPowerRecord& rec) override;
    void evaluate(p_ver& v) override;          // 0
    float beginSubpath(p_ver& v) override;     // 3
    float directionDensity(p_ver& v) override;  // 8
    float sampleNext(p_ver& v) override;       // 12

    // The image's colour along L (the direction from a lit point towards
    // the light) for the unit axes; 0 outside the open image square.
    Vec3f projectorValue(const Vec3f& L, const Mat3f& axes) const;

    Bitmap* image = nullptr;
    float projectionScale = 0.0f;  // 0.5 / tan(cone angle)
    float coneIntensity = 0.0f;

private:
    Mat3f unitAxesAt(float time);
};

class l_lw : public LightPos {
public:
    // Creates and initialises the plug-in instance; without a host or an
    // instance the light stays dark and makes no host calls. Threads: the
    // render's worker count (at least 1); samples: asked at full ray weight.
    void initPlugin(LightWavePluginHost* host, const Vec3f& pos, const Mat3f& rotation, const Vec3f& colour,
                    float photonShare, double time, const void* pluginData, uint8_t falloffType,
                    const double evalParams[3], float range, int32_t samples, int32_t threads, uint64_t item = 0);
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void power(LightPowerRecord& rec) override;
    float photonShare() override;
    int32_t emitPhotons(int32_t count, LightPhoton* out) override;
    // Destroys the instance and frees the sample buffer.
    void release(void* group) override;
    int32_t kind() override;

    // The intensity with the plug-in's falloff undone (the falloff filters
    // put it back); false when undoing it would divide by zero, the sample
    // then gives no light.
    static bool undoFalloff(uint8_t type, double range, double distance, double& intensity);
    // Samples asked for at a ray weight and a uniform draw u in [0, 1).
    int32_t samplesFor(float weight, float u) const;

    LightWavePluginHost* host = nullptr;
    double* sampleBuffer = nullptr;  // threads x samplesPerThread samples
    void* instance = nullptr;
    LwLightAccess access{};
    double evalParams[5] = {0, 0, 0, 0, 1};
    double falloffRange = 1.0;
    float share = 0.0f;
    int32_t samplesPerThread = 0;
    int32_t threadCount = 0;
    int32_t sampleCount = 1;
    uint8_t falloffType = 0;
};

l_projector_lw* newProjectorLight(LightPool* pool, const LightMotionSource* motion);
l_lw* newPluginLight(LightPool* pool, const LightMotionSource* motion);

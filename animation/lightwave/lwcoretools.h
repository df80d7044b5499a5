// The engine's services for a running LightWave host: while the host's
// shader, texture and backdrop plug-ins evaluate a hit that an engine
// surface handed over, they cast and shade rays, light points with one
// engine light and look up global illumination through `LwCoreTools`. The
// host finds the engine context it is called from on a per-thread stack of
// frames. Nothing here runs without a host.
#pragma once

#include <cstdint>
#include <memory>

#include "core/autoobject.h"
#include "core/pool.h"
#include "geometry/raycontext.h"
#include "shading/surfaces/lwrecords.h"
#include "shading/surfaces/lwshading.h"

class DiffuseCreator;
class ShaderBuildContext;
class SurfaceExtHolder;
struct LightList;
class Light;

// What the engine asks of the host's render job.
class LwRenderJob {
public:
    // The stack slot of the thread that makes a call (request, caller a, b).
    virtual int32_t threadSlot(const void* request, void* callerA, void* callerB) = 0;
    // The job's flag record for three values; null when there is none.
    virtual const uint8_t* flagRecord(int32_t a, int32_t b, int32_t c) = 0;
    // Bit 0: weightless contexts get no light; bit 1: no context does.
    virtual uint32_t lightFlags() = 0;
    // One light sample of an illumination request.
    virtual void lightSample(const void* request, const Vec3f& colour, const Vec3f& direction) = 0;
    // The job's illumination service for request code 0x21000000.
    virtual bool illumination(const void* request, RayContext& rc, Vec3f& colour) = 0;
    // Photon-map irradiance at a point for a direction (code 0x22000000).
    virtual bool photonIrradiance(const Vec3f& p, const Vec3f& d, Vec3f& colour) = 0;
    // The render's threads and the stack capacity its settings give.
    virtual int32_t threadCount() = 0;
    virtual int32_t stackCapacity(int32_t a, int32_t b) = 0;
    virtual const LightList* lights() = 0;
    // A trace state for the render's settings.
    virtual void initTraceState(TraceState& ts) = 0;

protected:
    ~LwRenderJob() = default;
};

// A host request with a light: the remembered frame, the code, and the
// caller's vectors (3 doubles each).
struct LwLightRequest {
    LwPtr<LwFrame> frame;
    uint64_t code;
    LwPtr<double> position;
    LwPtr<double> direction;
    LwPtr<double> normal;
    LwPtr<double> colour;
};
static_assert(offsetof(LwLightRequest, code) == 8 && offsetof(LwLightRequest, position) == 16 &&
                  offsetof(LwLightRequest, direction) == 24 && offsetof(LwLightRequest, normal) == 32 &&
                  offsetof(LwLightRequest, colour) == 40 && sizeof(LwLightRequest) == 48,
              "light request layout");

struct LwRayRecord {
    double origin[3];
    double direction[3];
    double background[3];  // a negative first component: not yet set
    double hostReserved0[4];
    uint32_t rayType;      // low byte the type; 0x10000000 background wanted; 0x40000000 see shadeRay
    uint32_t pad0;
    double hostReserved1[1];
    double distance;       // -1: nothing hit
    double colour[3];
};
static_assert(offsetof(LwRayRecord, direction) == 24 && offsetof(LwRayRecord, background) == 48 &&
                  offsetof(LwRayRecord, rayType) == 104 && offsetof(LwRayRecord, distance) == 120 &&
                  offsetof(LwRayRecord, colour) == 128,
              "ray record layout");

struct LwCastRequest {
    LwPtr<LwFrame> frame;
    LwPtr<LwRayRecord> ray;
};
static_assert(offsetof(LwCastRequest, ray) == 8 && sizeof(LwCastRequest) == 16, "cast request layout");

// The scene's LightWave options that the services read.
struct LwCoreOptions {
    int32_t environmentFlags = 0;
    int32_t raySamples = 100;
    uint32_t surfaceFlags = 0;          // 0x100000: casts start at the offset distance
    int32_t rouletteStart = 2147483647;  // "raysLimit": the depth roulette starts at
    float rouletteBase = 0.0f;
};

// The survival probability of a ray at a depth: 1 without roulette (start
// 0) and below the start, base^(depth - start) from there on.
float lwRouletteProbability(int32_t depth, int32_t start, float base);
// A new origin moved along d by max |p_i| 2^-14 k.
Vec3f lwOffsetOrigin(const Vec3f& p, const Vec3f& d, float k);

class RayThreadStore {
public:
    virtual ~RayThreadStore() = default;
    // Keeps the job, makes the default frame and one stack of capacity 1.
    virtual bool attach(LwRenderJob* job);
    // One stack per render thread with the capacity the job gives.
    virtual bool resizeStacks(int32_t a, int32_t b);

    // What a LightWave surface does around a host evaluation: the frame
    // takes the hit and the options and goes on the slot's stack.
    bool pushContext(int32_t slot, LwFrame& frame, RayContext& hit, uint32_t options);
    void popContext(int32_t slot);

    LwRenderJob* renderJob() const { return job_; }
    LwFrame& defaultFrame() { return defaultFrame_; }
    const LwFrameStacks& stacks() const { return stacks_; }
    LwFrameStacks& stacks() { return stacks_; }

protected:
    // The remembered frame, else the top of the caller's stack.
    LwFrame* currentFrame(LwFrame* remembered, const void* request, void* a, void* b) const;

    LwFrameStacks stacks_;
    LwRenderJob* job_ = nullptr;
    TraceState defaultState_{};
    RayContextD defaultHit_{};
    LwFrame defaultFrame_;
};

class LwCoreTools : public autoobject, public RayThreadStore {
public:
    LwCoreTools();
    ~LwCoreTools() override;

    uint8_t jobFlag(int32_t a, int32_t b, int32_t c);
    int32_t environmentFlags() const { return options_.environmentFlags; }
    int32_t raySamples() const { return options_.raySamples; }
    // Starts a build for the host's surfaces; null without memory.
    DiffuseCreator* beginShaderBuild(const LwCoreOptions& options);
    DiffuseCreator* diffuseCreator() const { return creator_.get(); }
    void endShaderBuild();

    // The services; each answers 1 when it gave something, else 0.
    int32_t illuminateByLight(LwLightRequest& request, void* a, void* b);
    int32_t lightQuery(LwLightRequest& request, void* a, void* b);
    int32_t castRay(LwCastRequest& request, void* a, void* b);
    int32_t shadeRay(LwCastRequest& request, void* a, void* b);

    SurfaceExtHolder* newPluginDataStore();

    const LwCoreOptions& options() const { return options_; }

private:
    bool mayReceiveLight(const RayContext& rc) const;
    Light* lightAt(uint64_t code) const;
    void background(RayContext& rc, Vec3f& colour) const;

    LwCoreOptions options_;
    std::unique_ptr<MultiAllocator<char>> pool_;
    std::unique_ptr<DiffuseCreator> creator_;
};

// Registers the maker of the engine core module's LightWave services.
void registerLightWaveTools();

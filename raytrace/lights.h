// The light base and the scene's light list as the tracing code sees it.
//
// Every light source is a `Light`: a path element (operations 0 to 13) with
// the light's own operations 14 to 26 behind them. The light classes live a
// layer above (lights/); the ray core and the surfaces reach them only
// through this table. Lights are plain records copied into pool memory: no
// destructor runs for them, and `release` frees what one owns.
//
// A trace state points at the list of the scene it traces
// (TraceState::lights, null or empty when the scene has no lights). Every sum
// over all lights walks the list in order.
#pragma once

#include <cstdint>

#include "core/vecmath.h"
#include "raytrace/surface.h"

struct RayContext;
class WeightSampler;
class Texture;
struct LightMotionBlock;

// Light flag bits.
enum : uint32_t {
    LF_CAST_SHADOWS = 0x1,
    LF_ANIMATED = 0x2,
    LF_COLOR_TEXTURED = 0x4,
    LF_PHYSICAL_FALLOFF = 0x8,
    LF_TWO_SIDED = 0x10,
    LF_ISOTROPIC = 0x20,
    LF_LOBE_WEIGHTED = 0x40,
};

// Path-element kind of lights (operation 13).
enum : int32_t { KIND_LIGHT = 13 };

// What operation 22 fills in.
struct LightPowerRecord {
    const float* sceneBounds;  // centre x, y, z and radius, or null
    int32_t* depth;            // recursion guard of instanced groups, or null
    float power;               // result; 0 or below: not physically based
};

// Callback of `illuminateEach`: one colour and the direction it came along.
class LightSampleCallback {
public:
    virtual void sample(const Vec3f& colour, const Vec3f& direction) = 0;

protected:
    ~LightSampleCallback() = default;
};

// A photon as `emitPhotons` writes it.
struct LightPhoton {
    Vec3f position, direction, power;
};

class Light : public mlt_el {
public:
    // ---- path-element operations as every light answers them
    void evaluate(p_ver& v) override;                            // 0: zero
    float beginSubpath(p_ver& v) override;                       // 3
    float beginSubpathAlt(p_ver& v) override;                    // 4: slot 3
    void directionToNext(p_ver& v) override;                 // 5
    float visibleDistance(p_ver& v, p_ver& other) override;  // 6
    float sampleNextAlt(p_ver& v) override;                      // 11: slot 12
    int32_t kind() override;                                         // 13: 13

    // ---- the light's own operations
    virtual void setShadows(bool on);                                             // 14
    virtual bool prepare(void* initContext);                                      // 15
    virtual bool positionAt(Vec3f& out, float time);                              // 16
    // A positioned light writes the unit vector from it towards p and answers
    // false; a light at infinity writes the unit direction towards itself and
    // answers true; a light without either answers false and writes nothing.
    virtual bool directionFrom(const Vec3f& p, Vec3f& out, float time);           // 17
    virtual bool orientationAt(Mat3f& out, float time);                           // 18
    // Writes the light's contribution at the hit for the lobe, shadowed as
    // the context's flags allow (the output is overwritten, not added to).
    virtual void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) = 0;  // 19
    // The unshadowed mean of `illuminate`; the context comes back unchanged.
    virtual float estimateIllumination(RayContext& rc, WeightSampler& lobe);      // 20
    virtual void illuminateEach(RayContext& rc, WeightSampler& lobe, LightSampleCallback& cb);  // 21
    virtual void power(LightPowerRecord& rec);                                    // 22
    virtual void setLobeWeighting(bool on);                                       // 23
    virtual float photonShare();                                                  // 24
    virtual int32_t emitPhotons(int32_t count, LightPhoton* out);                 // 25
    virtual void release(void* group);                                            // 26

    // The cosine between the working normal and the direction to the light,
    // the cosine between the reflected view direction and that direction, and
    // the light's plain colour; false when the light gives no direction.
    virtual bool cosines(const RayContext& rc, float& normalCosine, float& reflectedCosine, Vec3f& colour);

    // A lobe-weighted light of the background: the density over solid angle
    // with which `illuminate` picks the escaping direction L, against which
    // a ray of a lobe that also sampled the lights weighs the background it
    // meets along L. 0 for every other light (the default).
    virtual float backgroundDensity(const Vec3f& L);

    // Mean of the colour, or the texture's stored mean when textured.
    float meanIntensity() const;
    // `power` with a zeroed record: whether it is above 0.
    bool hasPower();

    // The record every light begins with.
    Vec3f color{0, 0, 0};
    Texture* colorTexture = nullptr;  // with LF_COLOR_TEXTURED; not owned
    float colorMean = 0.0f;
    uint32_t flags = 0;

protected:
    Light() = default;
    Light(const Light&) = default;
    Light& operator=(const Light&) = default;
    ~Light() = default;
};

struct LightList {
    int32_t count;
    Light* const* lights;
};

// A walk over a light list: the list and the next index to visit.
struct LightCursor {
    const LightList* list;
    int32_t index;
};

// Names: l_w_ light lobe (how much a light direction counts at a hit); _lw LightWave-style; SF_, CAP_, RC_ flag bits.
//
// The surface families' shared parts: the flag word, the wrapping filter
// base, the light lobes through which a surface weights light sources, and
// the geometric rules every reflecting or refracting surface shares (mirror
// reflection, side correction with margin 0.05, child rays).
//
// The operation table itself (`Surface`) is the ray core's (raytrace/surface.h).
#pragma once

#include <cstdint>

#include "core/vecmath.h"
#include "geometry/raycontext.h"
#include "raytrace/surface.h"

// Surface flag word bits.
enum : uint32_t {
    SF_PHOTON_GLOBAL = 0x15,
    SF_PHOTON_GLOBAL_INDIRECT = 0x28,
    SF_DIRECT_LIGHT_CONTEXT = 0x300080,  // passed into the context while direct light is gathered
    SF_DIRECT_LIGHTS = 0x4000,
    SF_TEXTURES = 0x8000,
    SF_RANDOM_OFFSETS = 0x10000,
    SF_TWO_SIDED_EMIT = 0x40000,
    SF_PRECOMPUTED = 0x80000,
    SF_NO_SIDE_CHECK_SHADOWS = 0x100000,
    SF_CAUSTICS = 0x200000,
    SF_USER_GROUP = 0x39c000,
    SF_DEFAULT = 0xc000,
};

// Capability bits (operation 30).
enum : uint32_t {
    CAP_CAUSTICS = 0x2,
    CAP_OBJECT_DATA = 0x80,
    CAP_REFRACTS = 0x400,
    CAP_REFLECTS = 0x800,
    CAP_TRANSPARENT = 0x1000,
};

// Context bits the surfaces set or test.
enum : uint32_t {
    RC_INDIRECT_ONLY = 0x2,
    RC_PHOTON_DIRECT = 0x40,
    RC_GLOBAL_PASS = 0x80,
    RC_LIGHT_SAMPLED = 0x200,
    RC_CAUSTIC_PATH = 0x40000,
    // A ray that a surface receiving caustics sent (its blurred reflection's
    // rays) or whose lights it sums: refracting glass stops the lights'
    // shadow rays (the blends' gate) and marks the rays it bends.
    RC_CAUSTIC_RECEIVER = 0x200000,
    RC_GATHER = 0x400000,
    // Such a ray bent by refracting glass, and all that follow it: a lamp
    // or emitting surface it meets adds nothing, since the caustics map
    // brings the light glass bends to that surface (children keep it).
    RC_RECEIVER_REFRACTED = 0x1000000,
    // The ray descends from a blurred reflection's ray (one whose cone was
    // at least its surface's filter width): a surface it meets that blurs
    // rays on such paths widens its reflection (see s_astatreflect).
    RC_BLURRED_PATH = 0x2000000,
};

// The capability flags of a whole scene from the OR over its objects, the
// background and the environment: without a specular surface (0x400, 0x800)
// no caustics map is needed, so 0x2 is dropped.
uint32_t sceneCapabilityFlags(uint32_t combined);

// The group value of the script's global surface flags c (1 no direct
// lights, 2 no textures, 4 shadows without the side check).
uint32_t surfaceFlagsFromGlobal(uint32_t c);

class SurfaceFlagged : public Surface {
public:
    explicit SurfaceFlagged(uint32_t f = SF_DEFAULT) : flags(f) {}
    // Mode 2 replaces the user group, 0 clears the mask's bits, others OR it in.
    void setFlags(uint32_t mask, uint8_t mode) override;
    uint32_t flags;
};

// Wraps another surface; everything not overridden goes to the inner one.
class SurfaceFilter : public Surface {
public:
    explicit SurfaceFilter(Surface* s) : inner(s) {}
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void prepareHit(RayContext& rc, void* out, void* extra) override;
    float storedIntensity() override;
    void emissionAt(RayContext& rc, void** record, Vec3f& colour) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    void photonDeposit(RayContext& rc, const Vec3f& power) override;
    float scatteringLength() override;
    Surface* subsurface() override;
    Texture* diffuseTexture() override;
    float selectComponent(p_ver& v) override;
    void bufferIndex(uint8_t& out) override;
    void setFlags(uint32_t mask, uint8_t mode) override;
    uint32_t capabilityFlags() override;
    int32_t streamData(SurfaceStreamRecord& request) override;
    bool isBlack() override;
    LemSurfaceInfo* emissionInfo() override;
    Surface* inner;
};

// Emission information of light-emitting surfaces and backgrounds.
class LemSurfaceInfo {
protected:
    ~LemSurfaceInfo() = default;
};

// The matte surfaces. As a path vertex they reflect by their diffuse
// colour over pi between neighbours in front of them (the side the normal
// points to), and sample that hemisphere by the cosine.
class SurfaceDiffuseBase : public SurfaceFlagged {
public:
    using SurfaceFlagged::SurfaceFlagged;
    void evaluate(p_ver& v) override;
    float directionDensity(p_ver& v) override;
    float sampleNext(p_ver& v) override;
};

// ---------------------------------------------------------------- light lobes

// How much light from the unit direction L counts at a hit.
class WeightSampler {
public:
    virtual void weight(const RayContext& rc, const Vec3f& L, Vec3f& out);
    virtual float density(const RayContext& rc, const Vec3f& L);
    virtual WeightSampler* diffuseLobe();

protected:
    ~WeightSampler() = default;
};

// The neutral lobe: every direction counts fully.
class WeightSamplerNeutral final : public WeightSampler {};

class l_w_diffuse final : public WeightSampler {
public:
    void weight(const RayContext& rc, const Vec3f& L, Vec3f& out) override;
    float density(const RayContext& rc, const Vec3f& L) override;
    WeightSampler* diffuseLobe() override { return this; }
};

class l_w_lwnormal final : public WeightSampler {
public:
    void weight(const RayContext& rc, const Vec3f& L, Vec3f& out) override;
};

class l_w_specular final : public WeightSampler {
public:
    // R is the context's direction reflected about its working normal.
    l_w_specular(const RayContext& rc, float power);
    void weight(const RayContext& rc, const Vec3f& L, Vec3f& out) override;
    float power;
    Vec3f R;
};

class l_w_specular_lw final : public WeightSampler {
public:
    l_w_specular_lw(const Vec3f* eye, float p) : V(eye), power(p) {}
    void weight(const RayContext& rc, const Vec3f& L, Vec3f& out) override;
    const Vec3f* V;
    float power;
};

class BLDF {};

// A cosine-shaped lobe of width w about the mirror direction.
class BLDFSpecularCosine final : public BLDF, public WeightSampler {
public:
    BLDFSpecularCosine(const RayContext& rc, float width);
    void weight(const RayContext& rc, const Vec3f& L, Vec3f& out) override;
    float density(const RayContext& rc, const Vec3f& L) override;
    float w;
    Vec3f R;
    const Vec3f* N;
};

// ---------------------------------------------------------------- shared rules

// 3.1594615 x three Gaussians of x about 1/3, 1/2 and 2/3.
Vec3f rainbowColour(float x);

// D reflected about N: D - 2 (N.D) N.
Vec3f reflectDirection(const Vec3f& d, const Vec3f& n);
// The direction moved to at least `margin` above (below) the plane of ng.
Vec3f keepAbove(const Vec3f& v, const Vec3f& ng, float margin = 0.05f);
Vec3f keepBelow(const Vec3f& v, const Vec3f& ng, float margin = 0.05f);
// Reflected rays stay on the side the ray came from, transmitted ones cross.
Vec3f sideCorrectReflected(const Vec3f& v, const RayContext& hit);
Vec3f sideCorrectTransmitted(const Vec3f& v, const RayContext& hit);

// A surface's child ray from the hit: weight and flags inherited, origin at
// the hit point with the self-intersection margins, the caustic path carried
// on from gather rays. The caller sets the direction.
void initChildRay(RayContextD& child, const RayContext& hit, uint32_t surfaceFlags);
// Carries the differentials through a reflection about the hit's working
// normal; turns them off when they grow past 2^16.
void reflectChildDifferentials(RayContextD& child, const RayContext& hit);
// Clears the differential flag when either direction differential's squared
// length exceeds 2^32.
void checkDifferentials(RayContextD& child);

// Russian roulette for photons: continues (true) when p exceeds a uniform
// draw, with out = power x colour / p.
bool photonRoulette(RanmarGenerator& g, float p, const Vec3f& power, const Vec3f& colour, Vec3f& out);

// A hit on object o at point p of unit normal n, as a ray arriving from the
// side n points to makes it: traced through the state's tree when it finds
// the same surface there, filled from the values otherwise (no tree, or a
// point another surface covers). Weight 1, shading and working normal n.
void hitAtPoint(RayContextD& r, TraceState* state, ShapeObject* o, const Vec3f& p, const Vec3f& n);

// Turns a context over: direction and the three normals negated, side weight
// w to 1 - w, flags 0x104 toggled. The same call turns it back.
void flipContextSide(RayContext& rc);

// Cone width from a glossiness value: 1 - sin(atan2(1, 1.0203839540481567 g)).
float coneWidthFromGlossiness(float g);
// Cone width of the highlight of a specular exponent n: the cosine lobe
// (which keeps its energy whatever its width) whose peak is the normalised
// Phong lobe's, (n + 1) / 2 of a white matte surface's light: w = pi / (2 (n + 1)).
float coneWidthFromExponent(float n);
// A direction in the cone of width w about the unit axis a (frame from a and r).
Vec3f coneDirection(const Vec3f& a, const Vec3f& r, float w, float u1, float u2);

// Weighted-mode scope: the context's weight x min(1, factor) until it ends.
class ScopedWeight {
public:
    ScopedWeight(RayContext& rc, float w) : rc_(rc), saved_(rc.weight) { rc.weight = w; }
    ~ScopedWeight() { rc_.weight = saved_; }
    ScopedWeight(const ScopedWeight&) = delete;
    ScopedWeight& operator=(const ScopedWeight&) = delete;

private:
    RayContext& rc_;
    float saved_;
};

// The shading interface the ray core calls at every hit.
//
// A `Surface` answers what a hit reflects, transmits and emits. The tracer
// calls `shade` for a colour, `shadeSample` for a full per-sample record and
// `photonHit` for a photon that arrived; each of the three runs the common
// prologue (working normal from the shading normal, flags 0x104 cleared,
// `prepareHit`) before the family's own operation. Its first fourteen
// operations form the path-element protocol (`mlt_el`, raytrace/pathelement.h)
// that surfaces share with lights, cameras and backgrounds.
//
// Conventions every surface follows:
// - Colours are linear RGB triples; "black" is (0, 0, 0).
// - Weighted mode (context weight > 0) sums contributions with their factors;
//   stochastic mode (weight <= 0) picks one at random and takes it unweighted.
// - An operation that changes the context (weight, flags, side, direction)
//   restores it before returning, also on early exits.
// - Surfaces are immutable while rendering and shared by all threads; random
//   numbers come from the context's trace state.
// Surfaces live in the scene's object pool and are never deleted one by one.
#pragma once

#include <cstdint>

#include "core/vecmath.h"
#include "raytrace/pathelement.h"

struct RayContext;
struct SampleChannels;
struct SampleHitData;
class ObjectHolder;
class cext_stream;
struct ShapeObject;

// What operation 31 is asked with: build (0), read from the scene cache
// stream (1), write to it (2), or tell whether data is present (3), for one
// object of a group.
struct SurfaceStreamRecord {
    int32_t mode;
    ObjectHolder* group;
    cext_stream* stream;
    ShapeObject* object;
};
struct RanmarGenerator;
struct TraceState;
struct TessPatch;

// What a surface gives one radiosity patch: emitted light, reflectance and
// the part of the solved radiosity its own shading adds back (subtracted
// from the table).
struct FemPatchEnergy {
    Vec3f emission, reflectance, subtracted;
};
class Texture;
class LemSurfaceInfo;

class Surface : public mlt_el {
public:
    Surface() = default;

    virtual void shade(RayContext& rc, Vec3f& colour, void* extra);                  // 14
    virtual void shadeSample(RayContext& rc, SampleChannels& out, void* extra);      // 15
    virtual void photonHit(RayContext& rc, const Vec3f& power);                      // 16
    virtual void fillSample(RayContext& rc, SampleChannels& out, void* extra);       // 17
    virtual void shadeColor(RayContext& rc, Vec3f& colour, void* extra);             // 18
    virtual void prepareHit(RayContext& rc, void* out, void* extra);                 // 19
    virtual float storedIntensity();                                                 // 20
    // The callee works on its own copy of *record; the caller's stays as it was.
    virtual void emissionAt(RayContext& rc, void** record, Vec3f& colour);           // 21
    virtual void photonScatter(RayContext& rc, const Vec3f& power);                  // 22
    virtual void photonDeposit(RayContext& rc, const Vec3f& power);                  // 23
    virtual float scatteringLength();                                                // 24
    virtual Surface* subsurface();                                                   // 25
    virtual Texture* diffuseTexture();                                               // 26
    virtual float selectComponent(p_ver& v);                                         // 27
    virtual void bufferIndex(uint8_t& out);                                          // 28
    virtual void setFlags(uint32_t mask, uint8_t mode);                              // 29
    virtual uint32_t capabilityFlags();                                              // 30
    virtual int32_t streamData(SurfaceStreamRecord& request);                          // 31
    virtual bool isBlack();                                                          // 32
    virtual LemSurfaceInfo* emissionInfo();                                          // 33
    // Finite-element radiosity: the patch spacing of the surface's objects
    // (0 or less: the surface takes no part) and a patch's energy record.
    virtual float radiositySpacing();                                                // 34
    virtual void radiosityPatch(TraceState& state, ShapeObject* object, const TessPatch& patch,
                                FemPatchEnergy& energy);                             // 35

    // The common start of operations 14 to 16.
    void prologue(RayContext& rc);

protected:
    ~Surface() = default;
};

// The hit as a sample record sees it: distance, point and working normal.
SampleHitData sampleHitOf(const RayContext& rc);

// The ray record every trace works on, and the per-thread tracing state.
//
// Conventions: a ray is origin + t x direction, t counting in multiples of the
// direction's length. A missing crossing is RAY_FAR (the largest finite float).
// A candidate hit at distance d is taken only when tMin < d < t, and, when
// d < nearDistance, only when startSide x dot(face normal, direction) <= 0.
// A taken hit writes t and hitShape (and the shape's scratch) and nothing else;
// the hit object, point and normals are filled once, by the hit shape's fillHit.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/vecmath.h"
#include "geometry/shapeobject.h"

#include "core/ranmar.h"

class Shape;
struct ShapeObject;
class Octree;
struct OctreeNode;
struct TraceState;
class VolumeShader;
struct LightList;
struct LightCursor;
struct SampleChannels;
class WeightSampler;
class PhotonDepositTarget;

constexpr float RAY_FAR = 3.4028235e38f;

// Context flag bits.
enum : uint32_t {
    RC_INITIAL = 0x1,
    RC_BACKSIDE = 0x4,
    RC_CUTOFF = 0x8,
    RC_FRAME_REVERSED = 0x100,
    RC_OWNS_STATE = 0x400,
    RC_SECONDARY = 0x2000,
    RC_PLACEMENT = 0x4000,
    RC_DIFFERENTIALS = 0x8000,
    RC_INITIAL2 = 0x10000,
    RC_FLAT_NORMAL = 0x20000,
    RC_START_OFFSET = 0x100000,
    RC_CONTINUATION = 0x800000,
    RC_INITIAL_FLAGS = 0x30001,
};

// The part of a context a hit writes (and that saved hits and first-hit cells copy).
struct RayHitPart {
    float t;
    ShapeObject* hitObject;
    Shape* hitShape;
    uint32_t shapeScratch[17];
    void* attachedPlacement;
    Vec3f auxVector;
    uint8_t hitByte;
    // The scratch words of the shape hit inside an instance: an instance's
    // own block fills shapeScratch, so the inner shape's state waits here
    // until the instance hands the hit back to it.
    uint32_t innerScratch[17];
};

struct RaySurfacePart : RayHitPart {
    Vec3f point;
    float u, v;
    uint64_t hitAttribute;
};

struct RayDifferentials;
struct SavedHit;

struct RayContext : RaySurfacePart {
    Vec3f geometricNormal;
    Vec3f shadingNormal;
    Vec3f workingNormal;
    float sideWeight;
    Vec3f origin;
    Vec3f direction;
    OctreeNode* leaf;
    TraceState* traceState;
    float tMin;
    float nearDistance;
    float carriedValue;
    float weight;
    uint32_t flags;
    int8_t startSide;

    // A bare context for a ray: weight 1, flags RC_INITIAL_FLAGS, no leaf, no side test.
    void initBare(TraceState* state);

    // Secondary ray set-up; the child's origin and direction are already set.
    static void initSecondary(RayContext& child, const RayContext& parent);
    // Sets the self-intersection margins for the current origin; answers 8 x epsilon.
    float setEpsilon(int8_t side, uint32_t mode);
    // Shadow rays stop short of their target; answers the margin d x 2^-14.
    float setShadowDistance(float d);
    // Weight cut-off before a trace (depth or weight limit reached).
    void cutOff();
    // Turns the hit frame: all three normals negated, sideWeight mirrored, RC_BACKSIDE toggled.
    void negateFrame();
    void flipHitSide();
    void saveHit(SavedHit& saved) const;
    void restoreHit(const SavedHit& saved);

    // The differential extension behind this record (valid while RC_DIFFERENTIALS is set).
    RayDifferentials* differentials() { return reinterpret_cast<RayDifferentials*>(this + 1); }

    // Fills the hit point and hands the record to the hit shape's fillHit.
    void finishHit();
    // Recursive tracing (the colour, sample and photon traces stop at the
    // trace state's maxDepth; every counter is back when they return).
    OctreeNode* locateLeaf();
    void traceColor(Vec3f& colour);
    void traceSample(SampleChannels& sample);
    void shadeSampleHit(SampleChannels& sample);
    void tracePhoton(const Vec3f& power);
    float traceDistance(float maxDistance);
    bool traceVisibleTo(float distance);
    // Photon deposits at the hit, into the maps the trace state is bound to
    // (TraceState::photonDeposits); nothing is stored without them.
    void depositGlobal(const Vec3f& colour, uint32_t kind);
    void depositGlobalIndirect(const Vec3f& colour, uint32_t kind);
    void depositIfFrontFacing(const Vec3f& colour, uint32_t kind);
    float wavelength() const;
    void setWavelength(float w);

    // A child from its parent: trace state, weight, flags masked with
    // 0xffdfd5bf, and the differential block when the parent carries one (the
    // child must then have room for it, see RayContextD).
    void inheritFrom(const RayContext& parent);

    // Direct light at the hit: colour is set to the sum of every light of the
    // cursor's list from its index on (of the trace state's list for
    // sumLights), each weighted by the lobe. The diffuse forms are defined
    // with the lobes (shading/surfaces/directlight.cpp).
    void sumLightsWithLobe(LightCursor& cursor, Vec3f& colour, WeightSampler& lobe);
    void sumLights(WeightSampler& lobe, Vec3f& colour);
    void directDiffuse(Vec3f& colour);
    // With surface flag 0x4000 the diffuse sum goes into lights (written, not
    // added), the flags & 0x300080 joining the context's for the sum; with
    // 0x200000 the caustics estimate is added to caustics. The context's
    // flags come back as they were, however the sum ends.
    void directLight(Vec3f& lights, Vec3f& caustics, uint32_t surfaceFlags);
    void addDirectLight(Vec3f& colour, uint32_t surfaceFlags);
};

// Epsilon of a point: its largest coordinate magnitude x 2^-14.
float rayEpsilon(const Vec3f& p);

struct RayDifferentials {
    Vec3f dDdx, dPdx, dDdy, dPdy, dNdx, dNdy;

    void initCamera(const Vec3f& dx, const Vec3f& dy, const Vec3f& d, float len);
    void transfer(float t, const Vec3f& n, const Vec3f& dir);
    void reflect(const Vec3f& n, const Vec3f& d, const Vec3f& dndx, const Vec3f& dndy);
    void refract(const Vec3f& n, const Vec3f& d, const Vec3f& dndx, const Vec3f& dndy, float mu, float k,
                 float eta);
    void copyFrom(const RayDifferentials& src);
};

// A context with room for its differential block behind it.
struct RayContextD {
    RayContext rc;
    RayDifferentials d;
};

// Largest private hit state a shape keeps: everything of the hit record from
// shapeScratch on, laid out as in RayHitPart, so a shape's copyHitState may
// copy any part of that tail between a context and a saved hit.
struct SavedHit {
    Shape* shape;
    float t;
    alignas(8) uint32_t scratch[17];
    void* attachedPlacement;
    Vec3f auxVector;
    uint8_t hitByte;
    uint32_t innerScratch[17];
};

// Bytes of the hit tail (shapeScratch to the end of innerScratch).
constexpr size_t kHitTailBytes = offsetof(RayHitPart, innerScratch) + sizeof(RayHitPart::innerScratch) -
                                 offsetof(RayHitPart, shapeScratch);
static_assert(offsetof(SavedHit, innerScratch) - offsetof(SavedHit, scratch) ==
                  offsetof(RayHitPart, innerScratch) - offsetof(RayHitPart, shapeScratch),
              "a saved hit mirrors the hit record's tail");
static_assert(offsetof(SavedHit, auxVector) - offsetof(SavedHit, scratch) ==
                  offsetof(RayHitPart, auxVector) - offsetof(RayHitPart, shapeScratch),
              "a saved hit mirrors the hit record's tail");

// Copies the whole hit tail; dst and src point at shapeScratch (or a saved
// hit's scratch).
void copyHitTail(uint32_t* dst, const uint32_t* src);

// Opaque records owned by other subsystems; only stored and copied here.
class Scene;

constexpr int16_t kPassThroughLimit = 64;

struct TraceState {
    RanmarGenerator generator;
    int32_t threadIndex;
    Octree* octree;
    Scene* scene;
    float imageSample[4];
    float time;
    float extraFactor;
    float wavelength;
    // Mirror of the scene's block.
    uint64_t sceneWord;
    VolumeShader* volumeShader;  // null: no volume between hits
    void* sceneWord2;
    ShapeObject backgroundObject;
    // What traced (reflected, refracted, gathered) rays that leave the scene
    // see instead of the background: the scene's environment; its surface is
    // null when the scene has none, and such rays see the background.
    ShapeObject environmentObject;
    float sceneEpsilon;
    uint32_t sceneWord3;
    // Mirror of the render settings.
    float defaultColour[3];
    float defaultWeight;
    float minWeight;
    int32_t maxDepth;
    int32_t cutDepth;
    float settingsFactor;
    float settingA, settingB;
    int16_t depth;
    int16_t instanceDepth;
    int16_t gatherDepth;
    // The scene's lights; null when it has none.
    const LightList* lights;
    // Lower bound of the caustic pass's range scale (0 until the photon
    // tracer sets it).
    float causticScale;
    // Hidden surfaces a ray has passed straight through on the current path,
    // and how many it may: past the limit a hidden surface ends the ray, so a
    // stack of them never recurses without end.
    int16_t passThrough;
    int16_t passThroughLimit;
    // The photon maps a photon build deposits into; null outside one.
    PhotonDepositTarget* photonDeposits;
    // The instance placement a light instance group pushes while one of its
    // member lights is asked (node space to world; the record is the
    // instance layer's), composed over any outer one; null outside.
    const void* lightPlacement = nullptr;
    // How many light instance groups are asking their members on this
    // thread; a group stops at its node's nesting limit.
    int32_t lightNesting = 0;
    // The pass's break flag (set on Ctrl+C or a request to end), null when
    // no pass gave one: work inside one sample whose length the scene sets
    // (a cache record's gather rays) looks at it and gives up.
    const std::atomic<bool>* stop = nullptr;
    // The camera ray that began the current path: its origin and the angle
    // one pixel spans about it (0 when the path has no camera ray, or the
    // camera gives no ray differentials). A surface with detail at every
    // scale (a fractal) is resolved no finer than a pixel at the point's
    // distance from the eye, on the camera ray and on the rays it spawns.
    Vec3f pathEye{0.0f, 0.0f, 0.0f};
    float pixelSpread = 0.0f;
    // The camera sample whose shadow density (SHDN) the trace fills, null
    // when it keeps none, and what fills it: the trace that shades the
    // sample's visible surface (past any surface hidden from the camera)
    // calls it at its hit and clears the sample.
    SampleChannels* shadowDensitySample = nullptr;
    void (*fillShadowDensity)(RayContext& hit, SampleChannels& sample) = nullptr;
    bool stopped() const { return stop && stop->load(std::memory_order_relaxed); }

    // Whether the depth limit refuses one more nested trace. Past a few
    // dozen levels the thread's stack is asked too, so that no limit a
    // setting gives can overflow it.
    bool refusesDeeperTrace() const { return depth >= maxDepth || (depth >= kStackCheckDepth && stackShort()); }
    static constexpr int16_t kStackCheckDepth = 32;

    // A state not bound to a scene at creation.
    void init(int32_t thread, int32_t streamBase);
    void reset();
    void setImageSample(const float s[4]);

private:
    static bool stackShort();
};

void seedGenerator(RanmarGenerator& g, int32_t n);
void seedGeneratorOffset(TraceState& s, int32_t index, int32_t base);

// Per-thread scratch: one 48-byte record per recursion level and thread, plus one byte.
// Each thread's block starts on a 64-byte boundary so the float records are aligned.
class ThreadRecordBuffers {
public:
    ThreadRecordBuffers() = default;
    ~ThreadRecordBuffers();
    ThreadRecordBuffers(const ThreadRecordBuffers&) = delete;
    ThreadRecordBuffers& operator=(const ThreadRecordBuffers&) = delete;

    bool allocate(int32_t threads, int32_t recordsPerThread);
    void release();
    unsigned char* forThread(int32_t thread) const { return block_ + size_t(thread) * stride_; }
    size_t stride() const { return stride_; }

private:
    unsigned char* block_ = nullptr;
    size_t stride_ = 0;
    int32_t threads_ = 0;
};

// Names: l_ light; adaptive an adaptively sampled rectangle (_cone: limited to a cone), linadaptive a line.
//
// Lights with an extent, sampled with many shadow rays per hit: the shape
// light (any emitting shape), the adaptive rectangle light with its
// cone-limited variant, and the adaptive line light.
//
// All of them scale their work with the ray's weight: secondary rays take
// coarser grids and a looser threshold than camera rays. The rectangle light
// keeps one cache block per render thread so that neighbouring refinement
// cells share their border samples within one `illuminate` call; a stamp
// tells the current call's samples from older ones. Everything else is
// read-only while rendering.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/pool.h"
#include "core/samplechannels.h"
#include "core/threadcache.h"
#include "geometry/shapes/shape.h"
#include "lights/lights_base.h"
#include "shading/surfaces/surfaces_emit.h"

class Shape;
class PGTextStream;

using AreaLightPool = MultiAllocator<char>;

// ---------------------------------------------------------------- shape lights

// One emitting shape, sampled by area.
class LightShapeBase : public LightPosOri {
public:
    // The shape's sampling bounds give the position and the bounding radius;
    // flags become castShadows + physicalFalloff. False when the shape has
    // no finite bounds.
    bool bindShape(Shape* s, const Vec3f& colour, const AdaptiveSampleSettings& sampling);
    bool positionAt(Vec3f& out, float time) override;
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void power(LightPowerRecord& rec) override;
    void release(void* group) override;

    void evaluate(p_ver& v) override;
    float pathElement1(p_ver& v) override;
    float endDensity(p_ver& v) override;
    float beginSubpath(p_ver& v) override;
    // A vertex at the shape's point for the numbers in the context's u and v.
    float beginSubpathAlt(p_ver& v) override;
    float directionDensity(p_ver& v) override;
    float sampleNext(p_ver& v) override;

    AdaptiveSampleSettings sampling{100, 100, 0.0f};
    float boundRadiusSq = 0.0f;
    Shape* shape = nullptr;

protected:
    // The shape rule with one member shape, its colour source and pdf scale.
    bool behindSurface(const RayContext& rc) const;
    void sampleShape(RayContext& rc, WeightSampler& lobe, Shape* s, Texture* tex, float pdfScale, float u1,
                     float u2, Vec3f& out);
    // The shape rule's loop: stratified pairs of numbers, as many as the
    // sampling settings and the ray's weight ask for; the mean of what
    // sample(u1, u2) answers.
    Vec3f meanOfSamples(RayContext& rc, const std::function<Vec3f(float u1, float u2)>& sample);
};
using LightShape = LightShapeBase;

// Several emitting shapes, each with its own emitted texture, picked in
// proportion to their emitted power. The member table is the group's own
// (freed by `release`); its shapes and textures live in the group's pool.
struct LightShapeMember {
    float probability;  // -1 until computed
    float cumulative;   // running sum; the last one 1.000001
    Shape* shape;
    Texture* texture;   // null: the group's colour
};

class LightShapeGroup : public LightShapeBase {
public:
    // A member table of n entries (shapes and textures null, probabilities
    // -1), from the pool when one is given (else the group's own, freed by
    // `freeMembers`); false when memory ran out.
    bool allocMembers(int32_t n, AreaLightPool* pool = nullptr);
    void initMemberWeights(int32_t n);
    // Closes the group over its first n members: bounds = the union of the
    // members' sampling bounds, numbersNeeded = the largest member need;
    // every probability still -1 becomes the member's mean emission (its
    // texture at the shape's reference point times its area); the weights
    // are normalised (members of weight 0 or less dropped), the colour
    // becomes white and the two switches set their flags. False when no
    // member has bounds.
    bool finish(int32_t n, const AdaptiveSampleSettings& s, bool twoSided, bool lobeWeighted);
    void freeMembers();
    // The member the number u picks (first cumulative not below u); -1 without members.
    int32_t pick(float u) const;
    // The density (per unit area) with which the group rule samples the
    // point p (normal n) on shape s, member i: the shape's density times the
    // member's probability; 0 when member i is not s.
    float memberDensity(int32_t i, Shape* s, const Vec3f& p, const Vec3f& n) const;

    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void release(void* group) override;

    void evaluate(p_ver& v) override;
    float pathElement1(p_ver& v) override;
    float endDensity(p_ver& v) override;
    float beginSubpath(p_ver& v) override;
    // The context's v picks the member (as in the group rule), rescaled
    // into the member's interval it is the shape's first number, u its second.
    float beginSubpathAlt(p_ver& v) override;

private:
    float startOnMember(p_ver& v, int32_t i, const PathVertex& pv, float pdf);
    // The group rule's number u that picked member m, rescaled into the
    // member's interval: the shape's own number, in [0, 1).
    static float withinMember(const LightShapeMember& m, float u);

public:
    int32_t numbersNeeded = 2;
    LightShapeMember* members = nullptr;
    int32_t memberCount = 0;
    bool membersOnHeap = false;

private:
    // The member a path vertex came from (its shape's index), or -1.
    int32_t memberOf(const p_ver& v) const;
};

// The emitter record of one emitting mesh shape, kept in its object's
// extras: a reflection ray that also sampled the lights and hits the shape
// is weighted against the light that could have picked the same point.
class LightShapeEmitter final : public EmitterRecord {
public:
    LightShapeEmitter(LightShapeGroup* l, Shape* s, int32_t i) : light(l), shape(s), member(i) {}
    // Every light of the light sum is sampled at each hit: 1.
    float selectionWeight() const override { return 1.0f; }
    // The light's density for the hit point; 0 when the light does not weight
    // its own samples against the lobes (the ray then counts in full), when
    // the hit lies inside an instance (its copies are lit, if at all, by the
    // instance's own light group), or when the shape no longer emits.
    float densityAt(const RayContext& rc) override;

    LightShapeGroup* light;
    Shape* shape;
    int32_t member;  // index into the light's member table; -1: none
};

// The emitter record of the one shape of a surfaced shape light ("lightAdd
// shapeSurfaced" over a single shape): the light samples the shape by its
// area, so a ray that also sampled the lights and hits the shape is weighed
// against that density.
class SingleShapeEmitter final : public EmitterRecord {
public:
    explicit SingleShapeEmitter(LightShapeBase* l) : light(l) {}
    float selectionWeight() const override { return 1.0f; }
    float densityAt(const RayContext& rc) override;

    LightShapeBase* light;
};

// Gives the visible objects of a surfaced shape light their emitter records
// (each shape's object in the group: the one whose shape it is), so that the
// rays meeting them and the light's own samples count each path once.
// False when a record cannot be made.
bool attachSurfacedRecords(ObjectHolder& group, Light* light, const std::vector<Shape*>& shapes);

// Shared by the sampled emitters: direction density and sampling about the
// vertex normal by the light's flags.
float emitterDirectionDensity(uint32_t lightFlags, const p_ver& v);
float emitterSampleNext(uint32_t lightFlags, p_ver& v);

// ---------------------------------------------------------------- rectangle

// What the rectangle initialiser takes: sampleRecursionMin, ...Max, the
// error tolerance and the render settings' level limit.
struct AdaptiveRectSampling {
    int32_t minLevel = 0;
    int32_t maxLevel = 4;
    float errorTolerance = 0.01f;
    int32_t levelLimit = 16;
};

class l_adaptive : public LightPosOri {
public:
    // The per-thread sample cache: one block per render thread, `stride`
    // bytes apart, handed out by the scene's shared thread cache. A thread's
    // part starts with its stamp counter, then gridSize^2 cells
    // {r, g, b, stamp}. Other cache clients share the same bytes, which is
    // why the stamp counter is the whole part's and a wrap clears it all.
    struct l_adaptive_cache {
        uint8_t* block = nullptr;
        size_t stride = 0;
        int32_t threads = 0;
        int32_t gridSize = 1;

        // Operation 2: the bytes one thread needs.
        size_t bytesPerThread() const;
        // Operation 0: stamp counter 1, every cell's stamp 0.
        void resetThreadSlot(int32_t index);
        // The registry's block for `threadCount` threads.
        void bind(uint8_t* base, size_t threadStride, int32_t threadCount);
        void unbind();
        // Thread `index`'s part, or null without one.
        uint8_t* slot(int32_t index) const;
    };

    // The rectangle initialiser: centre, frame rows (first axis, second axis,
    // normal; normalised here), size, colour, levels. Levels above 10 are
    // clamped to 10 with one "**! " line on the log (a 2^level squared cache
    // per thread would not fit).
    void initRect(PGTextStream* log, const Vec3f& centre, const Mat3f& frame, float w, float h, const Vec3f& colour,
                  const AdaptiveRectSampling& s, bool twoSided);
    // Corners c0, c1, c2 (c3 only enters the centre): width along c1 - c0,
    // height along c2 - c0.
    void initQuad(PGTextStream* log, const Vec3f& c0, const Vec3f& c1, const Vec3f& c2, const Vec3f& c3,
                  const Vec3f& colour, const AdaptiveRectSampling& s, bool twoSided);

    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void illuminateEach(RayContext& rc, WeightSampler& lobe, LightSampleCallback& cb) override;
    void power(LightPowerRecord& rec) override;
    void release(void* group) override;

    void evaluate(p_ver& v) override;
    float endDensity(p_ver& v) override;
    float beginSubpath(p_ver& v) override;
    float directionDensity(p_ver& v) override;
    float sampleNext(p_ver& v) override;

    float width = 0.0f;
    float height = 0.0f;
    l_adaptive_cache cache;
    int32_t gridSize = 1;
    float errorTolerance = 0.0f;
    int32_t minLevel = 0;
    int32_t maxLevel = 0;
    int32_t borderStep = 1;
    int32_t gridWidth = 1;
    float jitter = 1.0f;

    static constexpr int32_t kMaxLevel = 10;

protected:
    struct Frame;
    // With a trace state carrying a light instance placement, the frame in world space.
    void frameAt(float time, Frame& f, const TraceState* placed = nullptr);
    // One sample at (s, t) in [0, 1]^2; the direction to the point in dir.
    void sampleAt(RayContext& rc, WeightSampler& lobe, const Frame& f, float s, float t, Vec3f& out, Vec3f* dir);
    float powerFactor() const;
};

// A rectangle light's per-thread sample cache as a client of the scene's
// shared thread cache: it sizes the light's part of the shared block and
// hands the light the block the registry publishes.
class LightSampleCacheEntry final : public sst_cache_entry {
public:
    explicit LightSampleCacheEntry(l_adaptive* light) : light(light) {}
    // Leaves the light without a cache.
    ~LightSampleCacheEntry() override;

    // The light's grid cells and stamp counter.
    size_t bytesPerThread() override;
    // After a new block: the light's cache follows it, and the thread's part
    // is cleared (it may hold another client's bytes).
    void prepareThreadSlot(int32_t index) override;
    void resetThreadSlot(int32_t index) override;
    // Hands the light the block, stride and thread count the registry last
    // published (none after SharedThreadCache::release, which tells no
    // client: whoever releases the block calls this on every entry).
    void sync();

    l_adaptive* light;
};

class l_adaptive_cone : public l_adaptive {
public:
    void initQuadCone(PGTextStream* log, const Vec3f& c0, const Vec3f& c1, const Vec3f& c2, const Vec3f& c3,
                      const Vec3f& colour, const AdaptiveRectSampling& s, bool twoSided, float cutoff);
    void power(LightPowerRecord& rec) override;
    float directionDensity(p_ver& v) override;
    float sampleNext(p_ver& v) override;
    float cosCutoff = 0.0f;
    // The axis of the spot cone (unit): the frame's normal unless the
    // command names one.
    Vec3f coneAxis{0, 0, 1};
};

// ---------------------------------------------------------------- line

class l_linadaptive : public LightPos {
public:
    // Centre, half axis (the full length is twice its length), colour,
    // levels and tolerance.
    void initLine(const Vec3f& centre, const Vec3f& halfAxis, const Vec3f& colour, const AdaptiveRectSampling& s);
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void illuminateEach(RayContext& rc, WeightSampler& lobe, LightSampleCallback& cb) override;
    void power(LightPowerRecord& rec) override;

    void evaluate(p_ver& v) override;
    float endDensity(p_ver& v) override;
    float beginSubpath(p_ver& v) override;
    float directionDensity(p_ver& v) override;
    float sampleNext(p_ver& v) override;

    Vec3f axis{0, 0, 1};
    float length = 0.0f;
    int32_t minLevel = 0;
    int32_t maxLevel = 0;
    float errorTolerance = 0.0f;

private:
    struct Seg;
    // With a trace state carrying a light instance placement, in world space.
    void axisAt(float time, Vec3f& centre, Vec3f& a, const TraceState* placed = nullptr);
    void sampleAt(RayContext& rc, WeightSampler& lobe, const Seg& s, float x, float step, Vec3f& out, Vec3f* dir);
    Vec3f refine(RayContext& rc, WeightSampler& lobe, const Seg& s, float left, float right, const Vec3f& lv,
                 const Vec3f& rv, int32_t depth);
};

// Creation of static lights from the pool (or the C heap: freeHeapLight).
l_adaptive* newRectangleLight(AreaLightPool* pool);
l_adaptive_cone* newRectangleConeLight(AreaLightPool* pool);
l_linadaptive* newLineLight(AreaLightPool* pool);
LightShapeBase* newShapeLight(AreaLightPool* pool);
LightShapeGroup* newShapeGroupLight(AreaLightPool* pool);

// Lets the mesh sources make a LightShapeGroup of each emitting tag's shapes.
void installEmitterLights();

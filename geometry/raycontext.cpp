/*
 * Prepares ray records for tracing, takes hits in and out of them, carries ray differentials
 * across surfaces and sets up the per-thread state the records point to. A ray's origin must be in
 * place before initSecondary or setEpsilon, which measure it, and setShadowDistance follows them
 * because it reads tMin. While a trace runs, t and hitShape hold the nearest hit so far; saveHit
 * and restoreHit set it aside, and finishHit turns it into surface data.
 */
#include "geometry/raycontext.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/ranmarfirst.h"
#include "core/threads.h"
#include "geometry/shapes/shape.h"

// Needs a taken hit, since hitShape is used without a test. The point comes first because a
// shape's fillHit may read it, as the displaced shapes do for smooth normals.
void RayContext::finishHit()
{
    point = origin + t * direction;
    hitShape->fillHit(*this);
}

// Float spacing grows with magnitude, so the margin does too: (100, -2000, 3) gives 2000 x 2^-14,
// about 0.122.
float rayEpsilon(const Vec3f& p)
{
    float m = std::fabs(p.x);
    if (std::fabs(p.y) > m) m = std::fabs(p.y);
    if (std::fabs(p.z) > m) m = std::fabs(p.z);
    return m * 6.103515625e-05f;
}

void RayContext::initBare(TraceState* state)
{
    t = RAY_FAR;
    hitObject = nullptr;
    hitShape = nullptr;
    attachedPlacement = nullptr;
    hitByte = 0;
    leaf = nullptr;
    traceState = state;
    tMin = 0.0f;
    nearDistance = -RAY_FAR;
    carriedValue = 0.0f;
    weight = 1.0f;
    flags = RC_INITIAL_FLAGS;
    startSide = 0;
    sideWeight = 0.0f;
}

void RayContext::initSecondary(RayContext& child, const RayContext& parent)
{
    child.flags = (parent.flags & ~uint32_t(RC_DIFFERENTIALS)) | RC_SECONDARY;
    child.weight = parent.weight;
    child.traceState = parent.traceState;
    child.leaf = parent.leaf;
    child.tMin = rayEpsilon(child.origin);
    child.flags &= ~uint32_t(RC_CONTINUATION);
    // Taken while tMin is still positive; after the sign change below, the near range with its
    // side test would vanish.
    child.nearDistance = 8.0f * child.tMin;
    child.startSide = (child.flags & RC_BACKSIDE) ? -2 : 2;
    // Rays from flat faces also take hits slightly behind their origin; the
    // side test alone keeps them off their own face.
    if ((child.flags & (RC_FLAT_NORMAL | RC_START_OFFSET)) == RC_FLAT_NORMAL) child.tMin = -child.tMin;
}

float RayContext::setEpsilon(int8_t side, uint32_t mode)
{
    float eps = rayEpsilon(origin);
    flags &= ~uint32_t(RC_CONTINUATION);
    tMin = (mode & RC_START_OFFSET) ? eps : 0.0f;
    startSide = side;
    nearDistance = 8.0f * eps;
    return 8.0f * eps;
}

float RayContext::setShadowDistance(float d)
{
    float margin = d * 6.103515625e-05f;
    // The larger margin is subtracted: for d = 1000 the margin is about 0.061, so a tMin of 0.1
    // ends the ray at 999.9, while the answer stays 0.061.
    t = d - (tMin > margin ? tMin : margin);
    return margin;
}

void RayContext::cutOff()
{
    if (weight > 0.0f && (traceState->depth == traceState->cutDepth || weight < traceState->minWeight)) {
        weight = 0.0f;
        flags &= ~uint32_t(RC_DIFFERENTIALS);
        flags |= RC_CUTOFF;
    }
}

void RayContext::negateFrame()
{
    geometricNormal = -geometricNormal;
    shadingNormal = -shadingNormal;
    workingNormal = -workingNormal;
    sideWeight = 1.0f - sideWeight;
}

void RayContext::flipHitSide()
{
    negateFrame();
    flags ^= RC_BACKSIDE;
}

void copyHitTail(uint32_t* dst, const uint32_t* src)
{
    // Runs past the 17 scratch words into the members behind them, so both pointers must lie in a
    // full hit record or saved hit.
    if (dst != src) std::memmove(dst, src, kHitTailBytes);
}

// A null shape means no hit, and the scratch is then left alone. How much of the tail is kept is
// up to the shape's copyHitState.
void RayContext::saveHit(SavedHit& saved) const
{
    saved.t = t;
    saved.shape = hitShape;
    if (hitShape) hitShape->copyHitState(saved.scratch, shapeScratch);
}

void RayContext::restoreHit(const SavedHit& saved)
{
    t = saved.t;
    hitShape = saved.shape;
    if (hitShape) hitShape->copyHitState(shapeScratch, saved.scratch);
}

// ---- differentials ----

void RayDifferentials::initCamera(const Vec3f& dx, const Vec3f& dy, const Vec3f& d, float len)
{
    float l2 = len * len, l3 = l2 * len;
    dPdx = dPdy = Vec3f{0, 0, 0};
    // Derivative of d / len for an unnormalised d: d = (0, 0, 2), len = 2 and dx = (1, 0, 0) give
    // (4, 0, 0) / 8 = (0.5, 0, 0).
    dDdx = (l2 * dx - dot(d, dx) * d) * (1.0f / l3);
    dDdy = (l2 * dy - dot(d, dy) * d) * (1.0f / l3);
}

void RayDifferentials::transfer(float t, const Vec3f& n, const Vec3f& dir)
{
    // Must not be 0. Each offset is slid along dir into the plane of n, so its dot product with n
    // ends at 0.
    float dn = dot(dir, n);
    dPdx = dPdx + t * dDdx;
    dPdx = dPdx - (dot(dPdx, n) / dn) * dir;
    dPdy = dPdy + t * dDdy;
    dPdy = dPdy - (dot(dPdy, n) / dn) * dir;
}

void RayDifferentials::reflect(const Vec3f& n, const Vec3f& d, const Vec3f& dndx, const Vec3f& dndy)
{
    float dn = dot(d, n);
    dDdx = dDdx - 2.0f * (dn * dndx + (dot(dDdx, n) + dot(d, dndx)) * n);
    dDdy = dDdy - 2.0f * (dn * dndy + (dot(dDdy, n) + dot(d, dndy)) * n);
}

void RayDifferentials::refract(const Vec3f& n, const Vec3f& d, const Vec3f& dndx, const Vec3f& dndy, float mu,
                               float k, float eta)
{
    float f = eta + eta * eta * dot(d, n) / k;
    // Reads the incoming dDdx, so it has to be computed before the next line overwrites that.
    float dmux = -(dot(d, dndx) + dot(n, dDdx) + dot(dndx, dDdx)) * f;
    dDdx = eta * dDdx - (mu * dndx + dmux * n);
    float dmuy = -(dot(d, dndy) + dot(n, dDdy) + dot(dndy, dDdy)) * f;
    dDdy = eta * dDdy - (mu * dndy + dmuy * n);
}

void RayDifferentials::copyFrom(const RayDifferentials& src)
{
    dDdx = src.dDdx;
    dPdx = src.dPdx;
    dDdy = src.dDdy;
    dPdy = src.dPdy;
}

// ---- trace state ----

void seedGenerator(RanmarGenerator& g, int32_t n)
{
    // The first value of a generator seeded with n picks the seed of the stream.
    const float u = ranmarFirstValue(uint32_t(n));
    g.seed(uint32_t(int32_t(u * 953118080.0f)));
}

void seedGeneratorOffset(TraceState& s, int32_t index, int32_t base)
{
    s.threadIndex = index;
    seedGenerator(s.generator, index + base);
}

void TraceState::init(int32_t thread, int32_t streamBase)
{
    generator.seed(180315475);
    seedGeneratorOffset(*this, thread, streamBase);
    for (float& f : imageSample) f = 0.0f;
    wavelength = -1.0f;
    extraFactor = 1.0f;
    depth = instanceDepth = gatherDepth = 0;
    octree = nullptr;
    scene = nullptr;
    sceneWord = 0;
    volumeShader = nullptr;
    lights = nullptr;
    lightPlacement = nullptr;
    lightNesting = 0;
    stop = nullptr;
    sceneWord2 = nullptr;
    backgroundObject = ShapeObject{nullptr, 0.0f, nullptr, nullptr, nullptr};
    environmentObject = ShapeObject{nullptr, 0.0f, nullptr, nullptr, nullptr};
    sceneEpsilon = 0.0f;
    sceneWord3 = 0;
    defaultColour[0] = defaultColour[1] = defaultColour[2] = 0.0f;
    defaultWeight = 1.0f;
    minWeight = 0.005f;
    maxDepth = 10;
    // Beyond what the 16-bit depth can reach, so with this value cutOff acts on the weight alone.
    cutDepth = 134217727;
    settingsFactor = 1.0f;
    settingA = settingB = 0.0f;
    causticScale = 0.0f;
    passThrough = 0;
    passThroughLimit = kPassThroughLimit;
    photonDeposits = nullptr;
    pathEye = Vec3f{0.0f, 0.0f, 0.0f};
    pixelSpread = 0.0f;
}

// Room for one more level of shading below the trace that asks.
bool TraceState::stackShort() { return stackNearlyFull(size_t(1) << 20); }

// Clears what one path leaves behind; the generator runs on, and the scene, lights and settings
// from earlier set-up stay.
void TraceState::reset()
{
    for (float& f : imageSample) f = 0.0f;
    extraFactor = 1.0f;
    wavelength = -1.0f;
    depth = instanceDepth = gatherDepth = 0;
    lightPlacement = nullptr;
    lightNesting = 0;
    passThrough = 0;
    passThroughLimit = kPassThroughLimit;
}

void TraceState::setImageSample(const float s[4])
{
    for (int i = 0; i < 4; ++i) imageSample[i] = s[i];
}

// ---- per-thread record buffers ----

ThreadRecordBuffers::~ThreadRecordBuffers() { release(); }

void ThreadRecordBuffers::release()
{
    std::free(block_);
    block_ = nullptr;
    stride_ = 0;
    threads_ = 0;
}

bool ThreadRecordBuffers::allocate(int32_t threads, int32_t recordsPerThread)
{
    release();
    if (threads <= 0 || recordsPerThread < 0) return false;
    // records x 48 + 1 bytes, rounded up so every thread's block stays aligned
    // for its float records (and threads do not share a cache line).
    size_t raw = size_t(recordsPerThread) * 48 + 1;
    // Ten records need 481 bytes and get a stride of 512; zero records still get 64.
    size_t stride = (raw + 63) & ~size_t(63);
    size_t total = stride * size_t(threads);
    // The total is a multiple of 64, as aligned_alloc requires. Members are set after success, so
    // a failure leaves the object empty.
    void* p = std::aligned_alloc(64, total);
    if (!p) return false;
    std::memset(p, 0, total);
    block_ = static_cast<unsigned char*>(p);
    stride_ = stride;
    threads_ = threads;
    return true;
}

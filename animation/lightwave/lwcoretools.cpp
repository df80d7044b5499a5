/*
 * Answers a LightWave host's requests to cast and shade rays and to sample engine lights. A
 * surface pushes a frame around a host evaluation, and a request finds its engine hit through a
 * remembered frame or the top of its thread's stack. castRay fills the frame's own context, which
 * shadeRay then reads, so a cast must come before its shade. Light requests work on a copy of the
 * hit instead. A job must be attached first, and pushes and pops must pair up.
 */
#include "animation/lightwave/lwcoretools.h"

#include <cfloat>
#include <cmath>
#include <new>

#include "animation/lightwave/lwplugindata.h"
#include "engine/enginemodules.h"
#include "raytrace/lights.h"
#include "raytrace/shadow.h"
#include "raytrace/surface.h"
#include "raytrace/scene/objectholder.h"
#include "shading/surfaces/diffusecreator.h"
#include "shading/surfaces/surface.h"

namespace {

Vec3f vec(const double* v) { return v ? Vec3f{float(v[0]), float(v[1]), float(v[2])} : Vec3f{0, 0, 0}; }

// A null target is skipped, so callers may pass optional host vectors without testing them.
void put(double* out, const Vec3f& v)
{
    if (!out) return;
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Hands every light sample to the render job with its request.
class l_c_lwcallback final : public LightSampleCallback {
public:
    l_c_lwcallback(LwRenderJob& j, const void* r) : job(j), request(r) {}
    void sample(const Vec3f& colour, const Vec3f& direction) override { job.lightSample(request, colour, direction); }
    LwRenderJob& job;
    const void* request;
};

constexpr float kOffsetCast = 8.0f;
constexpr float kOffsetIllumination = 20.0f;

}  // namespace

// With start 3 and base 0.5, depth 3 gives 1, depth 5 gives 0.25 through the squared case and
// depth 6 gives 0.125.
float lwRouletteProbability(int32_t depth, int32_t start, float base)
{
    // Below the start (and without roulette) every ray goes on: the power
    // would be negative there, 0 or infinity for a base of 0.
    if (start == 0 || depth <= start) return 1.0f;
    const int32_t e = depth - start;
    if (e == 2) return base * base;
    return std::pow(base, float(e));
}

// The step grows with the largest coordinate because float spacing does too. For p = (100, -2048,
// 3) and k = 8 it is 2048 / 16384 * 8 = 1 times d; at the origin it is 0.
Vec3f lwOffsetOrigin(const Vec3f& p, const Vec3f& d, float k)
{
    const float m = std::fmax(std::fabs(p.x), std::fmax(std::fabs(p.y), std::fabs(p.z)));
    return p + d * (m * (1.0f / 16384.0f) * k);
}

// ------------------------------------------------------------ RayThreadStore

bool RayThreadStore::attach(LwRenderJob* job)
{
    job_ = job;
    defaultState_ = TraceState{};
    if (job) job->initTraceState(defaultState_);
    // The default hit points at defaultState_ and the default frame at the default hit, so the
    // state has to be set up first.
    defaultHit_ = RayContextD{};
    defaultHit_.rc.initBare(&defaultState_);
    defaultHit_.rc.weight = 1.0f;
    defaultHit_.rc.flags = RC_INITIAL_FLAGS;
    defaultFrame_ = LwFrame{};
    defaultFrame_.hit = &defaultHit_.rc;
    return stacks_.resize(1, 1);
}

bool RayThreadStore::resizeStacks(int32_t a, int32_t b)
{
    // The thread count and the capacity come from the job, so this fails until attach has been
    // given one.
    if (!job_) return false;
    return stacks_.resize(job_->threadCount(), job_->stackCapacity(a, b));
}

bool RayThreadStore::pushContext(int32_t slot, LwFrame& frame, RayContext& hit, uint32_t options)
{
    // The stack receives the frame's address, so the caller must keep both frame and hit alive
    // until popContext. The own context starts bare but shares the hit's trace state, and with it
    // the depth counter.
    frame.hit = &hit;
    frame.own = RayContextD{};
    frame.own.rc.initBare(hit.traceState);
    frame.flags = RC_INITIAL_FLAGS;
    frame.options = options;
    frame.slot = slot;
    return stacks_.push(slot, &frame);
}

void RayThreadStore::popContext(int32_t slot) { stacks_.pop(slot); }

LwFrame* RayThreadStore::currentFrame(LwFrame* remembered, const void* request, void* a, void* b) const
{
    // A remembered frame wins, which spares the job the thread lookup.
    if (remembered) return remembered;
    if (!job_) return nullptr;
    return stacks_.top(job_->threadSlot(request, a, b));
}

// ------------------------------------------------------------ LwCoreTools

LwCoreTools::LwCoreTools() = default;

LwCoreTools::~LwCoreTools() { endShaderBuild(); }

uint8_t LwCoreTools::jobFlag(int32_t a, int32_t b, int32_t c)
{
    const uint8_t* record = job_ ? job_->flagRecord(a, b, c) : nullptr;
    return record ? record[0] : 0;
}

DiffuseCreator* LwCoreTools::beginShaderBuild(const LwCoreOptions& options)
{
    // Ends any earlier build, so a creator returned before is no longer valid after this call.
    endShaderBuild();
    options_ = options;
    pool_.reset(new (std::nothrow) MultiAllocator<char>(16, 10, 16));
    if (!pool_) return nullptr;
    creator_.reset(new (std::nothrow) DiffuseCreator(*pool_, SF_DEFAULT));
    return creator_.get();
}

void LwCoreTools::endShaderBuild()
{
    // The creator was built on a reference to the pool, so it has to go first.
    creator_.reset();
    pool_.reset();
}

SurfaceExtHolder* LwCoreTools::newPluginDataStore() { return new (std::nothrow) SurfaceExtHolder(); }

bool LwCoreTools::mayReceiveLight(const RayContext& rc) const
{
    // A context with weight is refused by its own flag 2 or the job's bit 1. A weightless one is
    // tested against the job's bit 0 alone.
    const uint32_t jf = job_ ? job_->lightFlags() : 0u;
    if (rc.weight > 0.0f) return !(rc.flags & 2u) && !(jf & 2u);
    return !(jf & 1u);
}

Light* LwCoreTools::lightAt(uint64_t code) const
{
    const LightList* list = job_ ? job_->lights() : nullptr;
    // Only the low 24 bits index the list, so 0x05000003 means light 3. A negative count is taken
    // as 0, since as an unsigned value it would let every index through.
    const uint64_t n = code & 0xFFFFFFu;
    if (!list || !list->lights || n >= uint64_t(list->count < 0 ? 0 : list->count)) return nullptr;
    return list->lights[n];
}

void LwCoreTools::background(RayContext& rc, Vec3f& colour) const
{
    colour = Vec3f{0, 0, 0};
    TraceState* s = rc.traceState;
    if (!s || !s->backgroundObject.surface) return;
    // The context is rewritten as a hit on the background object at the far distance; a caller
    // that still needs its real hit must pass a copy.
    rc.hitObject = &s->backgroundObject;
    rc.hitShape = nullptr;
    rc.t = RAY_FAR;
    s->backgroundObject.surface->shade(rc, colour, nullptr);
}

int32_t LwCoreTools::castRay(LwCastRequest& request, void* a, void* b)
{
    LwRayRecord* ray = request.ray.p;
    if (!ray) return 0;
    LwFrame* frame = currentFrame(request.frame.p, &request, a, b);
    if (!frame || !frame->hit) return 0;
    RayContext& hit = *frame->hit;
    RayContext& rc = frame->own.rc;
    // The own context is rebuilt for each cast, so nothing from an earlier ray carries over except
    // through the shared trace state.
    rc.initBare(hit.traceState);
    rc.weight = hit.weight;
    rc.flags = hit.flags & 0xFFDF55BFu;
    rc.origin = vec(ray->origin);
    rc.direction = vec(ray->direction);
    const uint32_t type = ray->rayType & 0xFFu;
    TraceState* s = rc.traceState;
    // Type 6 rays are never traced, and neither are rays at the depth limit; they go straight to
    // the background test below.
    if (s && type != 6 && !(rc.flags & 0x1000u) && s->depth < s->maxDepth) {
        if (frame->options & 1u) rc.origin = lwOffsetOrigin(rc.origin, rc.direction, kOffsetCast);
        const bool bit = (frame->flags & 4u) != 0;
        // The side is 2 when exactly both or neither of "type is 2" and "frame flag 4" hold, else
        // -2. A type 1 ray with the flag clear gets 2, a type 2 ray with it clear gets -2.
        const int8_t side = (type == 2) == bit ? int8_t(2) : int8_t(-2);
        rc.setEpsilon(side, options_.surfaceFlags);
        const float t = rc.traceDistance(FLT_MAX);
        if (rc.hitShape && t < FLT_MAX) {
            ray->distance = t;
            request.frame.slot = 0;
            // Remembering the frame lets currentFrame skip the stack when this request comes
            // again.
            request.frame.p = frame;
        }
    }
    // A miss writes no distance, so the caller must preset exactly -1 to receive the background. A
    // miss still returns 1.
    if (ray->distance == -1.0) {
        Vec3f bg;
        background(rc, bg);
        put(ray->background, bg);
        put(ray->colour, bg);
    }
    return 1;
}

int32_t LwCoreTools::shadeRay(LwCastRequest& request, void* a, void* b)
{
    LwRayRecord* ray = request.ray.p;
    // A negative distance means the cast hit nothing, so there is no surface to shade.
    if (!ray || ray->distance < 0.0 || !job_) return 0;
    LwFrame* frame = stacks_.top(job_->threadSlot(&request, a, b));
    if (!frame) return 0;
    RayContext& rc = frame->own.rc;
    TraceState* s = rc.traceState;
    if (!s) return 0;
    const uint32_t type = ray->rayType & 0xFFu;
    if (ray->rayType & 0x40000000u) {
        if (type != 1 && type != 2) rc.flags |= RC_CUTOFF;
        rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
        rc.weight = 0.0f;
    } else if (s->depth == s->cutDepth) {
        rc.flags |= RC_CUTOFF;
        rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
        rc.weight = 0.0f;
    }
    const float p = lwRouletteProbability(s->depth, options_.rouletteStart, options_.rouletteBase);
    Vec3f colour{0, 0, 0};
    // The random number is drawn only when p is below 1. A ray that ends here is black but still
    // counts as answered.
    if (p < 1.0f && s->generator.next() >= p) {
        put(ray->colour, colour);
    } else {
        // Rays cast while the surface shades see the raised depth, which is what castRay's limit
        // and the roulette go by. It must be lowered again on the way out.
        ++s->depth;
        Surface* sf = rc.hitObject ? rc.hitObject->surface : nullptr;
        if (sf) sf->shade(rc, colour, nullptr);
        if (s->volumeShader) s->volumeShader->filterColor(rc, colour);
        // Survivors make up for the ended rays: at p = 0.25 one in four goes on, with four times
        // the colour, so the average stays the same.
        if (p != 1.0f) colour = colour / p;
        put(ray->colour, colour);
        --s->depth;
    }
    if (((ray->rayType & 0x10000000u) || type == 6) && ray->background[0] < 0.0) {
        // background() overwrites the hit fields, so it gets a copy and the frame keeps its hit.
        RayContext bgc = rc;
        Vec3f bg;
        background(bgc, bg);
        put(ray->background, bg);
    }
    return 1;
}

int32_t LwCoreTools::illuminateByLight(LwLightRequest& request, void* a, void* b)
{
    Light* light = lightAt(request.code);
    LwFrame* frame = currentFrame(request.frame.p, &request, a, b);
    if (!light || !frame || !frame->hit || !job_ || !request.position.p) return 0;
    if (!mayReceiveLight(*frame->hit)) return 0;
    // The point, normal and flags change below; the copy keeps the surface's own hit as it was.
    RayContextD copy{};
    copy.rc = *frame->hit;
    RayContext& rc = copy.rc;
    rc.point = vec(request.position.p);
    // A positioned light answers the way from it, one at infinity the way to
    // it; a light with neither leaves (1, 0, 0).
    Vec3f d{0, 0, 0};
    const bool atInfinity = light->directionFrom(rc.point, d, 0.5f);
    const Vec3f toward = lengthSquared(d) > 0.0f ? (atInfinity ? d : -d) : Vec3f{1, 0, 0};
    if (frame->options & 1u) rc.point = lwOffsetOrigin(rc.point, toward, kOffsetIllumination);
    if (request.direction.p) put(request.direction.p, rc.point);
    l_c_lwcallback cb(*job_, &request);
    if (request.normal.p) {
        const Vec3f n = vec(request.normal.p);
        // A host normal facing away from the working normal puts the point on the other side, so
        // the side flag is flipped.
        if (dot(n, rc.workingNormal) < 0.0f) rc.flags ^= RC_BACKSIDE;
        rc.geometricNormal = n;
        l_w_lwnormal lobe;
        light->illuminateEach(rc, lobe, cb);
    } else {
        WeightSamplerNeutral lobe;
        light->illuminateEach(rc, lobe, cb);
    }
    return 1;
}

// Codes below 0x21000000 name a light, two exact codes ask for the job's illumination or photon
// map, and others return 0. The direction vector is input for the photon map but output for a
// light.
int32_t LwCoreTools::lightQuery(LwLightRequest& request, void* a, void* b)
{
    double* out = request.colour.p;
    LwFrame* frame = currentFrame(request.frame.p, &request, a, b);
    if (!out || !frame || !frame->hit || !job_ || !request.position.p) return 0;
    const uint64_t code = request.code;
    RayContextD copy{};
    copy.rc = *frame->hit;
    RayContext& rc = copy.rc;
    Vec3f colour{0, 0, 0};
    if (code == 0x21000000u) {
        rc.flags &= 0xFFDFD5BFu;
        rc.point = vec(request.position.p);
        if (frame->options & 1u) rc.point = lwOffsetOrigin(rc.point, rc.workingNormal, kOffsetCast);
        if (!job_->illumination(&request, rc, colour)) return 0;
    } else if (code == 0x22000000u) {
        if (!mayReceiveLight(*frame->hit)) {
            // A refused context still gets black written, so the host does not read an old colour.
            put(out, colour);
            return 0;
        }
        job_->photonIrradiance(vec(request.position.p), vec(request.direction.p), colour);
    } else if (code < 0x21000000u) {
        Light* light = lightAt(code);
        if (!light) return 0;
        if (!mayReceiveLight(*frame->hit)) {
            put(out, colour);
            return 0;
        }
        rc.point = vec(request.position.p);
        Vec3f d{0, 0, 0};
        light->directionFrom(rc.point, d, 0.5f);
        put(request.direction.p, d);
        if (request.normal.p) {
            rc.geometricNormal = vec(request.normal.p);
            l_w_lwnormal lobe;
            light->illuminate(rc, lobe, colour);
        } else {
            if (frame->options & 1u) rc.point = lwOffsetOrigin(rc.point, -d, kOffsetCast);
            WeightSamplerNeutral lobe;
            light->illuminate(rc, lobe, colour);
        }
    } else {
        return 0;
    }
    put(out, colour);
    // The colour is written even when black, but 1 is returned only if its mean is above 0.
    return mean3(colour) > 0.0f ? 1 : 0;
}

namespace {

// Returns null when memory runs out, so whoever calls the maker has to test the result.
LwCoreTools* makeLightWaveTools() { return new (std::nothrow) LwCoreTools(); }

}  // namespace

void registerLightWaveTools() { setLightWaveToolsMaker(makeLightWaveTools); }

#include "raytrace/scene/instances.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "core/threads.h"
#include "geometry/shapes/displace.h"
#include "geometry/shapes/intersect.h"
#include "geometry/shapes/shapepool.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"

// ---- placements ----

Mat3f Placement::matrix() const
{
    Mat3f m;
    for (int i = 0; i < 3; ++i) m.setRow(i, rotation[i] * scale[i]);
    return m;
}

Vec3f Placement::toWorld(const Vec3f& p) const
{
    return position + (p.x * scale.x) * rotation[0] + (p.y * scale.y) * rotation[1] + (p.z * scale.z) * rotation[2];
}

Vec3f Placement::directionToNode(const Vec3f& d) const
{
    return Vec3f{dot(rotation[0], d) / scale.x, dot(rotation[1], d) / scale.y, dot(rotation[2], d) / scale.z};
}

Vec3f Placement::toNode(const Vec3f& w) const { return directionToNode(w - position); }

Placement Placement::composeAfter(const Placement& inner) const
{
    // world = (p Mi + pi) Mo + po: the matrix Mi Mo, kept as scale times rows
    // with the scales multiplied, as the block stores it.
    Mat3f mi = inner.matrix(), mo = matrix();
    Mat3f m;
    m.multiplyInto(mi, mo);
    Placement out;
    out.position = toWorld(inner.position);
    for (int i = 0; i < 3; ++i) {
        out.scale[i] = inner.scale[i] * scale[i];
        out.rotation[i] = m.row(i) / out.scale[i];
    }
    return out;
}

float Placement::areaMagnification() const
{
    // For each unit axis, its two perpendicular unit tangents scaled
    // component-wise: the product of their lengths.
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y), sz = std::fabs(scale.z);
    return (sy * sz + sx * sz + sx * sy) / 3.0f;
}

Vec3f Placement::transformDirection(const Vec3f& d) const
{
    const Vec3f w = (d.x / scale.x) * rotation[0] + (d.y / scale.y) * rotation[1] + (d.z / scale.z) * rotation[2];
    return normalize(w);
}

float Placement::areaScale(const Vec3f& d) const
{
    Mat3f frame;
    TangentFrame::fromNormal(frame, normalize(d));
    const Vec3f a = frame.row(0), b = frame.row(1);
    return length(Vec3f{a.x * scale.x, a.y * scale.y, a.z * scale.z}) *
           length(Vec3f{b.x * scale.x, b.y * scale.y, b.z * scale.z});
}

Vec3f Placement::toBoxDirection(const Vec3f& d) const
{
    const Vec3f b{dot(rotation[0], d) * scale.x, dot(rotation[1], d) * scale.y, dot(rotation[2], d) * scale.z};
    const float l = length(b);
    return l > 0.0f ? b / l : Vec3f{0, 0, 0};
}

float Placement::lightDirectionAreaFactor(const Vec3f& d) const
{
    const Vec3f b = toBoxDirection(d);
    if (b == Vec3f{0, 0, 0}) return 1.0f;
    const float a = areaScale(b);
    return a > 0.0f && std::isfinite(a) ? 1.0f / a : 0.0f;
}

float LightFrame::transform(const Placement& p)
{
    const float grow = p.areaScale(axes[0]);
    origin = p.toWorld(origin);
    for (Vec3f& a : axes) a = p.transformDirection(a);
    return 1.0f / grow;
}

// ---- instance surface ----

ShNodeSurface* ShNodeSurface::get()
{
    static ShNodeSurface surface;
    return &surface;
}

int32_t nodeCapabilityFlags(NodeOctree* node)
{
    if (!node) return 0;
    if (node->cachedFlags != -1) return node->cachedFlags;
    uint32_t f = 0;
    for (ObjectHolder* group : node->groups)
        group->forEachObject([&](ShapeObject* o) {
            if (o->shape && o->surface) f |= o->surface->capabilityFlags();
        });
    node->cachedFlags = int32_t(f & 0x7fffffffu);
    return node->cachedFlags;
}

// ---- creation ----

std::atomic<ObjectHolder::ClipWrapper> ObjectHolder::clipWrapper{nullptr};
std::atomic<ObjectHolder::LightInstanceMaker> ObjectHolder::lightInstanceMaker{nullptr};

static bool finiteVector(const Vec3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

sh_node* ObjectHolder::addInstance(NodeOctree* node, const Vec3f& position, const Mat3f& matrixIn,
                                   Texture* clipTexture, uint32_t flagsIn, const void* lightOptions)
{
    if (!node || !finiteVector(position)) return nullptr;
    // Light-instance groups belong to the light subsystem; without its
    // maker an instance asking for one is refused rather than made without it.
    const bool withLight = (flagsIn & 0x1) && lightOptions;
    const LightInstanceMaker makeLight = lightInstanceMaker.load(std::memory_order_acquire);
    if (withLight && !makeLight) return nullptr;
    const ClipWrapper wrap = clipWrapper.load(std::memory_order_acquire);
    if (clipTexture && !wrap) return nullptr;
    Mat3f m = matrixIn;
    m.orthonormalize();
    Placement pl;
    Vec3f len = m.rowLengths();
    for (int i = 0; i < 3; ++i) {
        Vec3f r = m.row(i);
        // A zero or non-finite scale would put NaN into the bounds.
        if (!finiteVector(r) || !(len[i] > 0.0f) || !std::isfinite(len[i])) return nullptr;
        pl.scale[i] = len[i];
        pl.rotation[i] = r / len[i];
    }
    pl.position = position;

    auto* inst = static_cast<ShNodeInstance*>(shapeStore.allocate(sizeof(ShNodeInstance), 8));
    void* mem = inst ? shapeStore.allocate(sizeof(sh_node), 8) : nullptr;
    if (!mem) return nullptr;
    std::memset(static_cast<void*>(inst), 0, sizeof *inst);
    std::memset(mem, 0, sizeof(sh_node));
    auto* s = new (mem) sh_node();
    s->instance = inst;
    Shape* top = s;
    if (clipTexture) {
        top = wrap(pool, s, clipTexture);
        if (!top) return nullptr;
    }
    inst->placement = pl;
    inst->node = node;
    inst->shape = s;
    inst->lightSlot = nullptr;
    Light* light = withLight ? makeLight(pool, inst, flagsIn, lightOptions) : nullptr;
    if (withLight && !light) return nullptr;
    ++node->instanceCount;
    // The node's objects decide what the instance object can do.
    if (!addObject(top, ShNodeSurface::get(), nullptr, nodeCapabilityFlags(node))) {
        // A failed object keeps no shape, so its release never runs.
        --node->instanceCount;
        return nullptr;
    }
    if (light && !(inst->lightSlot = addLight(light))) return nullptr;
    return s;
}

bool ObjectHolder::registerShapeMaps(Shape* shape)
{
    for (int guard = 0; shape && guard < 64; ++guard) {
        if (auto* d = dynamic_cast<ShpDisplace*>(shape)) {
            if (!d->map) return true;
            ObjectRef r;
            r.assignCounted(d->map);
            return addShapeInitable(r, uint32_t(DISPLACE_INIT_PYRAMID)) != nullptr;
        }
        auto* f = dynamic_cast<sh_filter*>(shape);
        shape = f ? f->first : nullptr;
    }
    return true;
}

// ---- sh_node ----

Shape* sh_node::asInstance() { return this; }
void sh_node::instanceRelease()
{
    if (instance && instance->node && instance->node->instanceCount) --instance->node->instanceCount;
}
int32_t sh_node::typeId() { return TYPE_NODE; }
int64_t sh_node::byteSize() { return sizeof(sh_node); }
float sh_node::groupFactor() { return instance->node->groupFactor; }

void sh_node::copyHitState(uint32_t* dst, const uint32_t* src)
{
    // The block, the inner-shape pointer and the inner shape's own state.
    copyHitTail(dst, src);
}

namespace {

// Whether a walk into one more nested instance is refused: past the node's
// nesting limit; once the pass was broken off (Ctrl+C: a group that places
// copies of itself many levels down makes a ray's walk some 2^levels steps
// long, and a walk whose pass was stopped goes no deeper, so it ends within
// the instance level it is in); or when the thread's stack runs short (each
// level keeps a ray record on it).
bool refusesDeeperInstance(const TraceState& ts, int32_t nestingLimit)
{
    return ts.instanceDepth >= nestingLimit || ts.stopped() ||
           (ts.instanceDepth >= TraceState::kStackCheckDepth && stackNearlyFull(size_t(1) << 20));
}

// Switches the thread's current octree and instance depth for one call and
// puts both back however the call ends.
struct NodeScope {
    TraceState* ts;
    Octree* saved;
    NodeScope(TraceState* t, Octree* node) : ts(t), saved(t->octree)
    {
        ts->octree = node;
        ++ts->instanceDepth;
    }
    ~NodeScope()
    {
        --ts->instanceDepth;
        ts->octree = saved;
    }
    NodeScope(const NodeScope&) = delete;
    NodeScope& operator=(const NodeScope&) = delete;
};

}  // namespace

// Whether the ray can meet the instance's world box between its tMin and its
// nearest hit so far; true while the box is not known. A NaN anywhere keeps
// the instance (every comparison that would pass it over is false).
static bool mayMeetBox(const ShNodeInstance* in, const RayContext& rc)
{
    if (!in->boxKnown.load(std::memory_order_acquire)) return true;
    float nearT = rc.tMin, farT = rc.t;
    for (int a = 0; a < 3; ++a) {
        const float lo = in->worldBox[a].load(std::memory_order_relaxed);
        const float hi = in->worldBox[3 + a].load(std::memory_order_relaxed);
        const float o = rc.origin[a], d = rc.direction[a];
        if (d == 0.0f) {
            if (o < lo || o > hi) return false;
            continue;
        }
        float t0 = (lo - o) / d, t1 = (hi - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > nearT) nearT = t0;
        if (t1 < farT) farT = t1;
        if (nearT > farT) return false;
    }
    return true;
}

void sh_node::intersect(RayContext& rc)
{
    ShNodeInstance* in = instance;
    NodeOctree* node = in->node;
    TraceState* ts = rc.traceState;
    if (refusesDeeperInstance(*ts, node->nestingLimit)) return;
    if (ts->instanceDepth == 0 && !mayMeetBox(in, rc)) return;
    const Placement& pl = in->placement;

    RayContext d;
    d.initBare(ts);
    d.origin = pl.toNode(rc.origin);
    Vec3f dir = pl.directionToNode(rc.direction);
    const float L = length(dir);
    if (!(L > 0.0f) || !std::isfinite(L)) return;
    d.direction = dir / L;
    // The inner walk has no differential block behind it.
    d.flags = rc.flags & ~uint32_t(RC_DIFFERENTIALS);
    d.startSide = rc.startSide;
    const float k = (rc.flags & RC_CONTINUATION) ? L : 1.0f;
    d.tMin = nudgeFloat(k * rc.tMin, 2, 1);
    if (rc.startSide != 0) d.nearDistance = rc.nearDistance < RAY_FAR ? rc.nearDistance * k : RAY_FAR;
    else d.nearDistance = -RAY_FAR;
    d.t = rc.t < RAY_FAR ? rc.t * L : RAY_FAR;
    d.hitShape = nullptr;
    {
        NodeScope scope(ts, node);
        Octree::walk(node, d);
    }
    Shape* h = d.hitShape;
    if (!h) return;
    const float tWorld = d.t / L;
    // Rounding may carry a hit at the very end of the mapped range past the
    // caller's own distance; such a hit is no nearer than what it has.
    if (!(tWorld < rc.t)) return;
    const float w = in->lightSlot ? in->lightSlot->power : 0.0f;
    const float pick = owner ? owner->pickWeight : 0.0f;
    InstanceBlock block;
    if (h->asInstance()) {
        if (!d.attachedPlacement) return;
        InstanceBlock innerBlock;
        std::memcpy(&innerBlock, d.shapeScratch, sizeof innerBlock);
        block.placement = pl.composeAfter(innerBlock.placement);
        block.pickWeight = innerBlock.pickWeight * pick;
        block.lightPower = innerBlock.lightPower * w;
        rc.attachedPlacement = d.attachedPlacement;
        std::memcpy(rc.innerScratch, d.innerScratch, sizeof rc.innerScratch);
    } else {
        block.placement = pl;
        block.pickWeight = pick;
        block.lightPower = w;
        rc.attachedPlacement = h;
        std::memcpy(rc.innerScratch, d.shapeScratch, sizeof rc.innerScratch);
    }
    std::memcpy(rc.shapeScratch, &block, sizeof block);
    rc.auxVector = d.auxVector;
    rc.hitByte = d.hitByte;
    rc.hitShape = this;
    rc.t = tWorld;
}

namespace {

// n in node space to world space for a mapping world = p M + position:
// normals go through the inverse, column-wise.
Vec3f normalToWorld(const Mat3f& inv, const Vec3f& n)
{
    Vec3f v = n;
    inv.mulVector(v);
    float l = length(v);
    return l > 0.0f ? v / l : n;
}

Vec3f rowTimes(const Mat3f& m, const Vec3f& v)
{
    Vec3f out;
    m.rowTimes(v, out);
    return out;
}

}  // namespace

void sh_node::fillHit(RayContext& rc)
{
    auto* inner = static_cast<Shape*>(rc.attachedPlacement);
    if (!inner) return;
    InstanceBlock block;
    std::memcpy(&block, rc.shapeScratch, sizeof block);
    const Mat3f m = block.placement.matrix();
    Mat3f inv;
    const float det = m.inverse(inv);
    if (!(det != 0.0f) || !std::isfinite(det)) return;

    // The ray, the hit point and the differentials go into node space as
    // one affine map, so t keeps its meaning for the inner shape.
    const Vec3f origin = rc.origin, direction = rc.direction, point = rc.point;
    Shape* self = rc.hitShape;
    rc.origin = rowTimes(inv, origin - block.placement.position);
    rc.direction = rowTimes(inv, direction);
    rc.point = rowTimes(inv, point - block.placement.position);
    RayDifferentials* diff = (rc.flags & RC_DIFFERENTIALS) ? rc.differentials() : nullptr;
    if (diff) {
        diff->dPdx = rowTimes(inv, diff->dPdx);
        diff->dPdy = rowTimes(inv, diff->dPdy);
        diff->dDdx = rowTimes(inv, diff->dDdx);
        diff->dDdy = rowTimes(inv, diff->dDdy);
    }
    // The inner shape reads its own scratch words; the block waits.
    uint32_t blockWords[17];
    std::memcpy(blockWords, rc.shapeScratch, sizeof blockWords);
    std::memcpy(rc.shapeScratch, rc.innerScratch, sizeof blockWords);
    rc.hitShape = inner;
    inner->fillHit(rc);
    rc.hitShape = self;
    std::memcpy(rc.innerScratch, rc.shapeScratch, sizeof blockWords);
    std::memcpy(rc.shapeScratch, blockWords, sizeof blockWords);

    if (diff) {
        diff->dPdx = rowTimes(m, diff->dPdx);
        diff->dPdy = rowTimes(m, diff->dPdy);
        diff->dDdx = rowTimes(m, diff->dDdx);
        diff->dDdy = rowTimes(m, diff->dDdy);
        Vec3f nx = diff->dNdx, ny = diff->dNdy;
        inv.mulVector(nx);
        inv.mulVector(ny);
        diff->dNdx = nx;
        diff->dNdy = ny;
    }
    rc.origin = origin;
    rc.direction = direction;
    rc.point = point;
    rc.geometricNormal = normalToWorld(inv, rc.geometricNormal);
    rc.shadingNormal = normalToWorld(inv, rc.shadingNormal);
}

void sh_node::traceShadow(RayContext& rc, Vec3f& colour)
{
    ShNodeInstance* in = instance;
    NodeOctree* node = in->node;
    TraceState* ts = rc.traceState;
    if (refusesDeeperInstance(*ts, node->nestingLimit)) return;
    if (ts->instanceDepth == 0 && !mayMeetBox(in, rc)) return;
    const Placement& pl = in->placement;
    RayContext d;
    d.initBare(ts);
    d.origin = pl.toNode(rc.origin);
    d.direction = pl.directionToNode(rc.direction);
    d.flags = rc.flags & ~uint32_t(RC_DIFFERENTIALS);
    d.startSide = rc.startSide;
    d.tMin = rc.tMin;
    d.nearDistance = rc.startSide != 0 ? rc.nearDistance : -RAY_FAR;
    d.t = rc.t;
    NodeScope scope(ts, node);
    Octree::traceShadow(node, d, colour);
}

bool sh_node::nodeBounds(int32_t* depth, Box3f& out, bool& unbounded) const
{
    return instance->node->boundsAt(depth, out, unbounded);
}

int32_t sh_node::addBoundPoints(BoundRequest& req)
{
    NodeOctree* node = instance->node;
    int32_t& depth = *req.instanceDepth;
    if (depth >= node->nestingLimit) return 2;
    const bool top = depth == 0;
    Box3f nb;
    bool unbounded;
    ++depth;
    bool any = nodeBounds(req.instanceDepth, nb, unbounded);
    --depth;
    if (unbounded) return BOUNDS_UNBOUNDED;
    if (!any) return BOUNDS_EMPTY;
    Box3f out{{RAY_FAR, RAY_FAR, RAY_FAR}, {-RAY_FAR, -RAY_FAR, -RAY_FAR}};
    for (int i = 0; i < 8; ++i) out.extend(instance->placement.toWorld(nb.corner(i)));
    *req.box = out;
    // Seen from the top the instance shows the most of itself (a deeper
    // walk has fewer nesting levels left): that box holds every deeper one.
    if (top) {
        const bool finite = std::isfinite(out.lo[0] + out.lo[1] + out.lo[2] + out.hi[0] + out.hi[1] + out.hi[2]);
        instance->boxKnown.store(false, std::memory_order_relaxed);
        for (int a = 0; finite && a < 3; ++a) {
            const float lo = out.lo[a], hi = out.hi[a];
            const float pad = 1e-4f * (hi - lo) + 1e-5f * std::max(std::fabs(lo), std::fabs(hi)) + 1e-6f;
            instance->worldBox[a].store(lo - pad, std::memory_order_relaxed);
            instance->worldBox[3 + a].store(hi + pad, std::memory_order_relaxed);
        }
        if (finite) instance->boxKnown.store(true, std::memory_order_release);
    }
    return 1;
}

bool sh_node::overlapsBox(int32_t* depth, const Box4f& box)
{
    NodeOctree* node = instance->node;
    int32_t zero = 0;
    int32_t* dp = depth ? depth : &zero;
    if (*dp >= node->nestingLimit) return false;
    if (!boundsOverlap(dp, box)) return false;
    Box3f nb;
    bool unbounded;
    ++*dp;
    bool any = nodeBounds(dp, nb, unbounded);
    --*dp;
    if (unbounded) return true;
    if (!any) return false;
    Vec3f corners[8];
    for (int i = 0; i < 8; ++i) corners[i] = instance->placement.toWorld(nb.corner(i));
    Box3f q{{box.lo[0], box.lo[1], box.lo[2]}, {box.hi[0], box.hi[1], box.hi[2]}};
    return hexahedronOverlapsBox(corners, q);
}

void sh_node::boundExtents(float out[3])
{
    Shape::boundExtents(out);
    for (int i = 0; i < 3; ++i) out[i] *= 5.0f;
}

float sh_node::area()
{
    int32_t depth = 0;
    return totalArea(&depth);
}

float sh_node::totalArea(int32_t* depth)
{
    NodeOctree* node = instance->node;
    int32_t zero = 0;
    int32_t* dp = depth ? depth : &zero;
    if (*dp >= node->nestingLimit) return 0.0f;
    ++*dp;
    double sum = 0.0;
    for (ObjectHolder* group : node->groups)
        group->forEachObject([&](ShapeObject* o) {
            if (o->shape) sum += o->shape->totalArea(dp);
        });
    --*dp;
    // An area element grows with the mean magnification of the placement.
    return float(sum) * instance->placement.areaMagnification();
}

// ---- sh_filter: everything goes to the first shape ----

void sh_filter::intersect(RayContext& rc) { first->intersect(rc); }
void sh_filter::fillHit(RayContext& rc) { first->fillHit(rc); }
int32_t sh_filter::hitTriangleCorners(RayContext& rc, float out[9]) { return first->hitTriangleCorners(rc, out); }
void sh_filter::surfaceGradients(RayContext& rc, Vec3f out[2]) { first->surfaceGradients(rc, out); }
int32_t sh_filter::sampleDimensions() { return first->sampleDimensions(); }
float sh_filter::unitFactor() { return first->unitFactor(); }
float sh_filter::samplePointAt(PathVertex& v, float a, float b) { return first->samplePointAt(v, a, b); }
float sh_filter::samplePoint(PathVertex& v) { return first->samplePoint(v); }
float sh_filter::sampleCoordinates(PathVertex& v, float out[2]) { return first->sampleCoordinates(v, out); }
float sh_filter::inverseArea(PathVertex* v) { return first->inverseArea(v); }
Shape* sh_filter::asInstance() { return first->asInstance(); }
ObjectHolder* sh_filter::instancedGroup() { return first->instancedGroup(); }
uint32_t sh_filter::hashValue() { return first->hashValue(); }
void sh_filter::instanceRelease() { first->instanceRelease(); }
uint32_t sh_filter::kindFlags() { return first->kindFlags(); }
ShapeIntersectFn sh_filter::bind(ShapeObject* o, uintptr_t a, uintptr_t b)
{
    ShapeIntersectFn f = Shape::bind(o, a, b);
    first->bind(o, a, b);
    return f;
}
Vec3f* sh_filter::centre(Vec3f* out) { return first->centre(out); }
int64_t sh_filter::tessellate(TessPatch* p, int32_t dims[2], float size) { return first->tessellate(p, dims, size); }
void sh_filter::gridCoordinates(const Vec3f& p, const ShapeGrid& g, GridPosition& out)
{
    first->gridCoordinates(p, g, out);
}
uint64_t sh_filter::gridOrder(void* pool) { return first->gridOrder(pool); }
float sh_filter::area() { return first->area(); }
float sh_filter::totalArea(int32_t* depth) { return first->totalArea(depth); }
int32_t sh_filter::addBoundPoints(BoundRequest& req) { return first->addBoundPoints(req); }
bool sh_filter::overlapsBox(int32_t* depth, const Box4f& box) { return first->overlapsBox(depth, box); }
void sh_filter::boundExtents(float out[3]) { first->boundExtents(out); }
float sh_filter::groupFactor() { return first->groupFactor(); }
bool sh_filter::isMoving() { return first->isMoving(); }
void* sh_filter::shapeData() { return first->shapeData(); }
void sh_filter::copyHitState(uint32_t* dst, const uint32_t* src) { first->copyHitState(dst, src); }
void sh_filter::centroid(Vec3f* out) { first->centroid(out); }

// ---- CSG ----

namespace {

struct CsgSide {
    SavedHit hit;
    float distance;
    Vec3f normal;
    uint64_t attribute;
    float cosine;
};

}  // namespace

ShapeIntersectFn ShCsgOr::bind(ShapeObject* o, uintptr_t a, uintptr_t b)
{
    ShapeIntersectFn f = sh_filter::bind(o, a, b);
    second->bind(o, a, b);
    return f;
}

void ShCsgOr::copyHitState(uint32_t* dst, const uint32_t* src)
{
    // The operand side (hitByte) and whatever the operand keeps.
    copyHitTail(dst, src);
}

int64_t ShCsgOr::byteSize() { return sizeof(ShCsgOr); }

void ShCsgOr::intersect(RayContext& rc)
{
    SavedHit saved;
    rc.saveHit(saved);
    const float tMin0 = rc.tMin;
    // The fills below only classify the operand hits; the final hit is
    // filled again by the caller, so the ray's differentials stay as they are.
    const uint32_t flags0 = rc.flags;
    rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
    ShapeObject* background = rc.traceState ? &rc.traceState->backgroundObject : nullptr;
    ShapeObject* object0 = rc.hitObject;
    Shape* operand[2] = {first, second};
    CsgSide side[2];
    bool has[2] = {false, false};

    auto advance = [&](int k) {
        has[k] = false;
        rc.t = saved.t;
        if (!(saved.t > rc.tMin)) return;
        const float tMinK = rc.tMin;
        // The second operand's surfaces face the other way in a difference:
        // the side test near the ray's start (which keeps a ray off the
        // surface it leaves) must see them turned as well.
        const int8_t side0 = rc.startSide;
        if (k == 1 && isSub()) rc.startSide = int8_t(-side0);
        for (int rounds = 0; rounds < 1 << 16; ++rounds) {
            const float before = rc.t;
            rc.hitShape = nullptr;
            operand[k]->intersect(rc);
            if (!rc.hitShape || rc.t == before) break;
            rc.point = rc.origin + rc.t * rc.direction;
            rc.hitObject = nullptr;
            Shape* hs = rc.hitShape;
            hs->fillHit(rc);
            rc.hitShape = hs;
            if (rc.hitObject && rc.hitObject != background) {
                rc.saveHit(side[k].hit);
                side[k].distance = rc.t;
                side[k].normal = rc.geometricNormal;
                side[k].attribute = rc.hitAttribute;
                side[k].cosine = dot(rc.direction, rc.geometricNormal);
                has[k] = true;
                break;
            }
            // A hit the operand's fill cut away: look beyond it.
            rc.tMin = rc.t;
            rc.t = saved.t;
        }
        rc.tMin = tMinK;
        rc.startSide = side0;
    };

    // The nearer of the two next operand hits is a surface of the result
    // when the ray is on the right side of the other operand there (inside
    // it when its next hit leaves it); otherwise that side moves on.
    int result = -1;
    advance(0);
    if (has[0]) advance(1);
    for (int rounds = 0; has[0] && rounds < 1 << 20; ++rounds) {
        if (!has[1]) {
            // Nothing of the second operand lies further on: a difference
            // keeps the first's hit, an intersection has none.
            if (isSub()) result = 0;
            break;
        }
        const float cosine[2] = {side[0].cosine, side[1].cosine};
        const int n = side[1].distance < side[0].distance ? 1 : 0;
        if (accepts(n, cosine)) {
            result = n;
            break;
        }
        rc.tMin = side[n].distance;
        advance(n);
        if (!(rc.tMin < saved.t)) break;
    }
    rc.tMin = tMin0;
    rc.flags = flags0;
    if (result < 0) {
        rc.restoreHit(saved);
        rc.hitObject = object0;
        return;
    }
    rc.restoreHit(side[result].hit);
    rc.geometricNormal = side[result].normal;
    rc.hitAttribute = side[result].attribute;
    rc.hitByte = uint8_t((rc.hitByte << 1) | result);
    rc.hitShape = this;
}

void ShCsgOr::fillHit(RayContext& rc)
{
    const uint8_t stacked = rc.hitByte;
    const int s = stacked & 1;
    rc.hitByte = uint8_t(stacked >> 1);
    Shape* self = rc.hitShape;
    (s ? second : first)->fillHit(rc);
    rc.hitShape = self;
    rc.hitByte = stacked;
    if (s && isSub()) {
        // The hole's inside faces the other way.
        rc.geometricNormal = -rc.geometricNormal;
        rc.shadingNormal = -rc.shadingNormal;
    }
    if (rc.hitObject == nullptr) rc.hitObject = owner;
}

bool sh_and::accepts(int nearer, const float cosine[2]) const
{
    // Inside the other operand: its next hit leaves it.
    return cosine[1 - nearer] > 0.0f;
}

bool sh_sub::accepts(int nearer, const float cosine[2]) const
{
    // A surface of the first counts outside the second; a surface of the
    // second counts inside the first.
    return nearer == 0 ? !(cosine[1] > 0.0f) : cosine[0] > 0.0f;
}

int32_t sh_and::typeId() { return TYPE_AND; }
int32_t sh_sub::typeId() { return TYPE_SUB; }
int64_t sh_and::byteSize() { return sizeof(sh_and); }
int64_t sh_sub::byteSize() { return sizeof(sh_sub); }

int32_t sh_and::addBoundPoints(BoundRequest& req)
{
    Box3f a, b;
    BoundRequest ra{&a, req.instanceDepth, req.timeStart, req.timeEnd};
    BoundRequest rb{&b, req.instanceDepth, req.timeStart, req.timeEnd};
    int32_t na = first->addBoundPoints(ra);
    int32_t nb = second->addBoundPoints(rb);
    if (na == BOUNDS_UNBOUNDED || nb == BOUNDS_UNBOUNDED) return BOUNDS_UNBOUNDED;
    if (na == BOUNDS_EMPTY || nb == BOUNDS_EMPTY) return BOUNDS_EMPTY;
    if (na == 2 || nb == 2) return 2;
    a.intersect(b);
    *req.box = a;
    return 1;
}

int32_t sh_sub::addBoundPoints(BoundRequest& req) { return first->addBoundPoints(req); }

namespace {

// The operand touches the box stretched far along -x and also the box
// stretched far along +x: it reaches across the box on that line. A bounded
// operand is stretched just past its own bounds, which reaches as far and
// keeps the box tests' arithmetic within float range.
bool straddles(Shape* s, int32_t* depth, const Box4f& box)
{
    float lo = -9.2233715e17f, hi = 9.2233715e17f;
    Box3f b;
    BoundRequest r{&b, depth, box.lo[3], box.hi[3]};
    if (s->addBoundPoints(r) == 1 && boxFinite(b)) {
        lo = std::fmin(box.lo[0], b.lo.x - 1.0f);
        hi = std::fmax(box.hi[0], b.hi.x + 1.0f);
    }
    Box4f a = box, c = box;
    a.lo[0] = lo;
    c.hi[0] = hi;
    return s->overlapsBox(depth, a) && s->overlapsBox(depth, c);
}

}  // namespace

bool sh_and::overlapsBox(int32_t* depth, const Box4f& box)
{
    bool a = first->overlapsBox(depth, box), b = second->overlapsBox(depth, box);
    if (a && b) return true;
    if (b && straddles(first, depth, box)) return true;
    return a && straddles(second, depth, box);
}

bool sh_sub::overlapsBox(int32_t* depth, const Box4f& box)
{
    bool a = first->overlapsBox(depth, box);
    bool b = second->overlapsBox(depth, box);
    if (a && b) return true;
    if (b && straddles(first, depth, box)) return true;
    return a && !straddles(second, depth, box);
}

// ---- presampled wrappers ----

void ShpPresampledBase::intersect(RayContext& rc)
{
    Shape* before = rc.hitShape;
    first->intersect(rc);
    if (rc.hitShape != before) rc.hitShape = this;
}

float ShpPresampledBase::samplePointAt(PathVertex& v, float u, float w)
{
    if (cellCount <= 0) return first->samplePointAt(v, u, w);
    // The first cell whose cumulative probability is not below u.
    int32_t lo = 0, hi = cellCount - 1;
    while (lo < hi) {
        int32_t mid = lo + (hi - lo) / 2;
        if (cells[mid].cumulative < u) lo = mid + 1;
        else hi = mid;
    }
    const PresampledCell& c = cells[lo];
    const float prev = lo > 0 ? cells[lo - 1].cumulative : 0.0f;
    const float p = c.cumulative - prev;
    float a = p > 0.0f ? (u - prev) / p : 0.0f;
    a = a < 0.0f ? 0.0f : a > 1.0f ? 1.0f : a;
    const float su = a * c.sizeU + c.offsetU, sv = w * c.sizeV + c.offsetV;
    const float cellArea = c.sizeU * c.sizeV;
    const float inner = first->samplePointAt(v, su, sv);
    return cellArea > 0.0f ? inner * p / cellArea : 0.0f;
}

float ShpPresampledBase::samplePoint(PathVertex& v)
{
    float a = v.nextUniform ? v.nextUniform(v.generator) : 0.5f;
    float b = v.nextUniform ? v.nextUniform(v.generator) : 0.5f;
    return samplePointAt(v, a, b);
}

float ShpPresampledBase::sampleCoordinates(PathVertex& v, float out[2])
{
    const float inner = first->sampleCoordinates(v, out);
    float p, area;
    if (!cellOf(out[0], out[1], p, area) || !(area > 0.0f)) return 0.0f;
    return inner * p / area;
}

float ShpPresampledBase::inverseArea(PathVertex* v)
{
    if (!v) return 0.0f;
    float scratch[2] = {0.0f, 0.0f};
    return sampleCoordinates(*v, scratch);
}

bool ShpPresampled<0>::cellOf(float u, float v, float& probability, float& area) const
{
    if (!tree || treeCount <= 0) return false;
    int32_t n = 0;
    for (int32_t steps = 0; steps <= treeCount; ++steps) {
        const PresampledTreeNode& t = tree[n];
        if (t.axis < 0) {
            if (t.right < 0 || t.right >= cellCount) return false;
            const PresampledCell& c = cells[t.right];
            probability = t.value;
            area = c.sizeU * c.sizeV;
            return true;
        }
        const float x = t.axis == 0 ? u : v;
        int32_t next = (t.value > x && t.left >= 0) ? t.left : t.right;
        if (next < 0 || next >= treeCount) return false;
        n = next;
    }
    return false;
}

float ShpPresampled<0>::densityAt(float u, float v) const
{
    float probability = 0.0f, area = 0.0f;
    if (!cellOf(u, v, probability, area)) return 0.0f;
    // The leaf's cell again, for its corner and size.
    int32_t n = 0;
    for (int32_t steps = 0; steps <= treeCount && tree[n].axis >= 0; ++steps) {
        const PresampledTreeNode& t = tree[n];
        const float x = t.axis == 0 ? u : v;
        n = (t.value > x && t.left >= 0) ? t.left : t.right;
    }
    const PresampledCell& c = cells[tree[n].right];
    // The cell's part of the triangle u + v <= 1 (exactly, however far the
    // cell reaches past the diagonal), in units of the triangle's area: over
    // the cell's u range the height below the diagonal is 1 - v0 - u, held
    // to [0, dv]; it is dv up to a and 0 from b on.
    const double u0 = c.offsetU, u1 = c.offsetU + c.sizeU, dv = c.sizeV;
    const double a = 1.0 - c.offsetV - dv, b = 1.0 - c.offsetV;
    const double full = std::max(0.0, std::min(u1, a) - u0) * dv;
    const double lo = std::max(u0, a), hi = std::min(u1, b);
    const double slope = hi > lo ? ((b - lo) + (b - hi)) * 0.5 * (hi - lo) : 0.0;
    const double share = 2.0 * (full + slope);
    return share > 0.0 ? float(probability / share) : 0.0f;
}

bool ShpPresampled<1>::cellOf(float u, float v, float& probability, float& area) const
{
    if (!table) return false;
    const int32_t i = table->cellAt(u, v);
    if (i < 0 || i >= cellCount) return false;
    probability = cells[i].cumulative - (i > 0 ? cells[i - 1].cumulative : 0.0f);
    area = table->cellArea(i);
    return true;
}

int32_t ShpPresampled<0>::typeId() { return TYPE_PRESAMPLED; }
int32_t ShpPresampled<1>::typeId() { return TYPE_PRESAMPLED_CELLS; }
int64_t ShpPresampled<0>::byteSize() { return sizeof(ShpPresampled<0>); }
int64_t ShpPresampled<1>::byteSize() { return sizeof(ShpPresampled<1>); }

// ---- factories ----

sh_and* newAnd(ShapePool& pool, Shape* a, Shape* b)
{
    if (!a || !b) return nullptr;
    sh_and* s = newShapeInPool<sh_and>(pool);
    if (s) s->first = a, s->second = b;
    return s;
}

sh_sub* newSub(ShapePool& pool, Shape* a, Shape* b)
{
    if (!a || !b) return nullptr;
    sh_sub* s = newShapeInPool<sh_sub>(pool);
    if (s) s->first = a, s->second = b;
    return s;
}

ShpPresampled<0>* newPresampledTree(ShapePool& pool, Shape* inner, const PresampledCell* cells, int32_t cellCount,
                                    const PresampledTreeNode* tree, int32_t treeCount)
{
    if (!inner) return nullptr;
    auto* s = newShapeInPool<ShpPresampled<0>>(pool);
    if (!s) return nullptr;
    s->first = inner;
    s->cells = cells;
    s->cellCount = cells ? cellCount : 0;
    s->tree = tree;
    s->treeCount = tree ? treeCount : 0;
    return s;
}

ShpPresampled<1>* newPresampledCells(ShapePool& pool, Shape* inner, const PresampledCell* cells, int32_t cellCount,
                                     const PresampledCellTable* table)
{
    if (!inner) return nullptr;
    auto* s = newShapeInPool<ShpPresampled<1>>(pool);
    if (!s) return nullptr;
    s->first = inner;
    s->cells = cells;
    s->cellCount = cells ? cellCount : 0;
    s->table = table;
    return s;
}

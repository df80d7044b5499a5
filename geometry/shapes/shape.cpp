/*
 * Supplies the default behaviour of a render primitive, leaving only intersect for a derived class
 * to write. Several defaults are built from other virtual operations: the normal comes from
 * repeated intersect calls, area and centroid from tessellate, the box tests and extents from
 * addBoundPoints. A class that overrides those few therefore gets the rest in working form. The
 * remaining defaults are neutral answers such as zero, null or false. The first-hit pass joins the
 * pieces: bounds choose the pixels, intersect finds a nearer hit, and finishHit completes it
 * before the pixel's cell is written.
 */
#include "geometry/shapes/shape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "geometry/shapes/intersect.h"
#include "geometry/shapes/kernelrecord.h"

void shapeIntersectTrampoline(Shape* s, RayContext& rc) { s->intersect(rc); }

// Needs rc.t, rc.tMin and the geometric normal already set, so a fillHit calls it after storing
// its normal.
void finishHitDifferentials(Shape*, RayContext& rc)
{
    if (!(rc.flags & RC_DIFFERENTIALS)) return;
    RayDifferentials* d = rc.differentials();
    d->transfer(rc.t - rc.tMin, rc.geometricNormal, rc.direction);
    // The normal is taken as constant around the hit, so its derivatives are zero.
    d->dNdx = d->dNdy = Vec3f{0, 0, 0};
}

void sortExtentsDescending(float e[3]) { sortDescending3(e); }

// Numerical normal: probes the shape's own intersect with slightly turned
// directions and takes the normal of the spread of probe hits.
void Shape::fillHit(RayContext& rc)
{
    Vec3f p = rc.origin + rc.t * rc.direction;
    RayContext probe;
    probe.initBare(rc.traceState);
    probe.origin = rc.origin;
    Vec3f r[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    for (int k = 0; k < 3; ++k) {
        for (int delta = -1; delta <= 1; delta += 2) {
            probe.direction = rc.direction;
            probe.direction[k] += float(delta) * 0.00001f;
            // A taken hit shortens t, so each of the six probes needs the full range again.
            probe.t = RAY_FAR;
            probe.hitShape = nullptr;
            intersect(probe);
            // The signs make r[k] the difference between the two probe hits: with the +1 probe
            // landing 0.3 beyond p and the -1 probe 0.2 before it, r[k] is 0.5 long. A probe that
            // misses adds nothing, leaving a one-sided difference.
            if (probe.t < RAY_FAR) r[k] = r[k] + float(delta) * ((probe.origin + probe.t * probe.direction) - p);
        }
    }
    Vec3f n = -(cross(r[0], r[1]) + cross(r[0], r[2]) + cross(r[1], r[2]));
    float l2 = dot(n, n);
    // Too few probe hits, or hits in one line, span no plane. The test also catches NaN, and the
    // return leaves hitObject and both normals as they were.
    if (!(l2 > 0.0f)) return;
    n = n * (1.0f / std::sqrt(l2));
    rc.hitObject = owner;
    rc.geometricNormal = n;
    rc.shadingNormal = n;
    finishHitDifferentials(this, rc);
}

int32_t Shape::hitTriangleCorners(RayContext&, float out[9])
{
    for (int i = 0; i < 9; ++i) out[i] = 0.0f;
    return 0;
}

void Shape::surfaceGradients(RayContext& rc, Vec3f out[2])
{
    float c[9];
    // The corners come from the shape recorded in the hit, not from this one, so rc.hitShape must
    // not be null.
    rc.hitShape->hitTriangleCorners(rc, c);
    Vec3f p0{c[0], c[1], c[2]}, p1{c[3], c[4], c[5]}, p2{c[6], c[7], c[8]};
    PrismFace f{{p0, p1, p2}, {0, 0, 0}, 0.0f};
    facePlane(f);
    TriangleBarycentric tb;
    triangleBarycentric(p0, p1, p2, f.n, tb);
    out[0] = tb.g0;
    out[1] = tb.g1;
}

int32_t Shape::sampleDimensions() { return 0; }
float Shape::unitFactor() { return 1.0f; }
// Drops the two given numbers, so a class that overrides only samplePoint serves both calls.
float Shape::samplePointAt(PathVertex& v, float, float) { return samplePoint(v); }
float Shape::samplePoint(PathVertex&) { return 0.0f; }
float Shape::sampleCoordinates(PathVertex&, float[2]) { return 0.0f; }
float Shape::inverseArea(PathVertex*) { return 0.0f; }
Shape* Shape::asInstance() { return nullptr; }
ObjectHolder* Shape::instancedGroup() { return nullptr; }
// Taken from the address, so a relocated copy hashes differently.
uint32_t Shape::hashValue() { return uint32_t(uintptr_t(this)); }

ShapeIntersectFn Shape::intersectFunction(ShapeObject*, uintptr_t, uintptr_t) { return shapeIntersectTrampoline; }

void Shape::writeKernelRecord(ShapeRecordWriter& w) { w.error = 2; }
void Shape::instanceRelease() {}
int32_t Shape::typeId() { return 0; }
// 9 is SHAPE_KIND_BOUND | SHAPE_KIND_ANY (8 + 1); an unbound shape keeps only the 1.
uint32_t Shape::kindFlags() { return owner ? 9u : 1u; }

ShapeIntersectFn Shape::bind(ShapeObject* o, uintptr_t a, uintptr_t b)
{
    // The owner is stored first, so an intersectFunction override can already read it.
    owner = o;
    ShapeIntersectFn f = intersectFunction(o, a, b);
    intersectFn = f;
    return f;
}

void Shape::reservedHook(int32_t) {}

Vec3f* Shape::centre(Vec3f* out)
{
    *out = Vec3f{0, 0, 0};
    return out;
}

// Zero patches also make the default area 0 and the default centroid the origin.
int64_t Shape::tessellate(TessPatch*, int32_t[2], float) { return 0; }
void Shape::gridCoordinates(const Vec3f&, const ShapeGrid&, GridPosition&) {}
uint64_t Shape::gridOrder(void*) { return 1; }

// The pixels under the shape's projected bounds (the whole window for an
// unbounded shape or one reaching behind the camera), each met with the
// pixel's primary ray.
void Shape::fillFirstHits(FirstHitContext& fc)
{
    if (!fc.camera || !fc.rc || fc.x1 <= fc.x0 || fc.y1 <= fc.y0) return;
    // The whole window is the starting point and stays in force when addBoundPoints answers
    // unbounded or empty.
    int32_t rect[4] = {fc.x0, fc.x1, fc.y0, fc.y1};
    Box3f local;
    int32_t depth = 0;
    BoundRequest req{&local, &depth, 0.0f, 1.0f};
    const int32_t n = addBoundPoints(req);
    if (n >= 1) {
        Box3f* boxes = &local;
        std::vector<Box3f> many;
        if (n > 1) {
            try {
                many.resize(size_t(n));
            } catch (...) {
                return;
            }
            boxes = many.data();
            // The first request may have changed the depth, so the second starts again from zero.
            // A differing count on the second call abandons the shape.
            depth = 0;
            BoundRequest all{boxes, &depth, 0.0f, 1.0f};
            if (addBoundPoints(all) != n) return;
        }
        float lo[2] = {134217727.0f, 134217727.0f}, hi[2] = {0.0f, 0.0f};
        bool front = false, behind = false;
        for (int32_t b = 0; b < n; ++b)
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3f p{corner & 1 ? boxes[b].hi.x : boxes[b].lo.x, corner & 2 ? boxes[b].hi.y : boxes[b].lo.y,
                              corner & 4 ? boxes[b].hi.z : boxes[b].lo.z};
                float x, y, d;
                if (!fc.camera->project(p, x, y, d)) {
                    behind = true;
                    continue;
                }
                front = true;
                x -= fc.offset[0], y -= fc.offset[1];
                lo[0] = std::min(lo[0], x), lo[1] = std::min(lo[1], y);
                hi[0] = std::max(hi[0], x), hi[1] = std::max(hi[1], y);
            }
        if (!front) return;
        // A box reaching behind the eye projects without bounds.
        if (!behind) {
            // Limits the value before the cast, since converting a float outside the int32_t range
            // is undefined. The + 1 below makes the end exclusive: corners from 10.2 to 12.7 give
            // 10 to 13, so pixels 10, 11 and 12.
            auto clampTo = [](float v) { return v < -1e9f ? -1000000000 : v > 1e9f ? 1000000000 : int32_t(v); };
            rect[0] = std::max(fc.x0, clampTo(lo[0]));
            rect[1] = std::min(fc.x1, clampTo(hi[0]) + 1);
            rect[2] = std::max(fc.y0, clampTo(lo[1]));
            rect[3] = std::min(fc.y1, clampTo(hi[1]) + 1);
        }
    } else if (n != BOUNDS_EMPTY && n != BOUNDS_UNBOUNDED) {
        return;
    }
    if (rect[1] <= rect[0] || rect[3] <= rect[2]) return;
    RayContext& rc = *fc.rc;
    for (int32_t y = rect[2]; y < rect[3]; ++y)
        for (int32_t x = rect[0]; x < rect[1]; ++x) {
            if (!fc.camera->primaryRay(float(x) + fc.offset[0], float(y) + fc.offset[1], rc)) continue;
            RayHitPart& cell = fc.cell(x, y);
            // As a traced primary ray: no side test, so back faces show too.
            rc.tMin = 0.0f;
            // These settings follow primaryRay because it sets up the context itself.
            rc.nearDistance = -RAY_FAR;
            rc.startSide = 0;
            rc.flags &= ~uint32_t(RC_CONTINUATION);
            for (;;) {
                rc.hitShape = nullptr;
                rc.hitObject = nullptr;
                // Starting from the cell's distance lets shapes be drawn in any order, as only a
                // nearer hit is accepted.
                rc.t = cell.t;
                intersect(rc);
                if (!rc.hitShape || !(rc.t < cell.t)) break;
                rc.finishHit();
                if (rc.hitObject) {
                    // Copies just the RayHitPart base of the context, including t, which becomes
                    // the limit for later shapes.
                    cell = static_cast<const RayHitPart&>(rc);
                    break;
                }
                // A hit without an object (a hole) lets the ray go on beyond it.
                rc.tMin = rc.t;
            }
        }
}

// Sum of the patch areas (and mean of the patch positions) of the coarsest tessellation.
static void coarsePatches(Shape* s, float* areaOut, Vec3f* centroidOut)
{
    int32_t dims[2] = {0, 0};
    // A null buffer asks only for the count. The huge patch size drives it to the minimum: a tube
    // of radius 1 and height 2 answers one patch of area 2 pi x 1 x 2, about 12.57, which needs no
    // heap memory.
    int64_t n = s->tessellate(nullptr, dims, RAY_FAR);
    float a = 0.0f;
    Vec3f c{0, 0, 0};
    if (n > 0) {
        TessPatch one;
        TessPatch* p = n == 1 ? &one : static_cast<TessPatch*>(std::malloc(size_t(n) * sizeof(TessPatch)));
        // If the allocation fails, area and centroid stay zero.
        if (p) {
            s->tessellate(p, dims, RAY_FAR);
            for (int64_t i = 0; i < n; ++i) {
                a += p[i].area;
                c = c + p[i].position;
            }
            // A plain mean: patches count equally whatever their area.
            c = c * (1.0f / float(n));
            if (p != &one) std::free(p);
        }
    }
    if (areaOut) *areaOut = a;
    if (centroidOut) *centroidOut = c;
}

float Shape::area()
{
    float a;
    coarsePatches(this, &a, nullptr);
    return a;
}

float Shape::totalArea(int32_t*) { return area(); }
int32_t Shape::addBoundPoints(BoundRequest&) { return BOUNDS_UNBOUNDED; }

bool Shape::boundsOverlap(int32_t* depth, const Box4f& box)
{
    Box3f b;
    BoundRequest req{&b, depth, 0.0f, 1.0f};
    int32_t n = addBoundPoints(req);
    if (n == BOUNDS_UNBOUNDED) return true;
    if (n == BOUNDS_EMPTY) return false;
    for (int i = 0; i < 3; ++i) {
        float smin = b.lo[i], smax = b.hi[i], gmin = box.lo[i], gmax = box.hi[i];
        // The third test covers a shape interval that encloses the box's: for 0..10 against 3..5
        // neither shape end lies inside, but 3 lies in 0..10. Touching ends count as overlap.
        bool ok = (smin >= gmin && smin <= gmax) || (smax >= gmin && smax <= gmax) || (gmin >= smin && gmin <= smax);
        if (!ok) return false;
    }
    return true;
}

bool Shape::overlapsBox(int32_t* depth, const Box4f& box) { return boundsOverlap(depth, box); }

void Shape::boundExtents(float out[3])
{
    // An unbounded or empty answer writes no box: its extents are zero.
    Box3f b{{0, 0, 0}, {0, 0, 0}};
    int32_t depth = 0;
    BoundRequest req{&b, &depth, 0.0f, 1.0f};
    addBoundPoints(req);
    for (int i = 0; i < 3; ++i) out[i] = b.hi[i] - b.lo[i];
    sortExtentsDescending(out);
}

float Shape::groupFactor() { return 1.0f; }
bool Shape::isMoving() { return false; }
void Shape::drawWireframe(PreviewLineDrawer&) {}
void* Shape::shapeData() { return nullptr; }
bool Shape::isStandalone() { return true; }
void Shape::copyHitState(uint32_t*, const uint32_t*) {}
int64_t Shape::byteSize() { return 0; }

int64_t Shape::copyTo(void* dst)
{
    int64_t n = byteSize();
    // Copies the whole record, owner and cached function included, so dst needs byteSize() bytes.
    // A class that keeps the base byteSize of 0 is not copied at all.
    if (n != 0) std::memcpy(dst, static_cast<const void*>(this), size_t(n));
    return n;
}

void Shape::collect(ShapeCollector& c)
{
    if (owner && owner->shape) {
        // Clearing the owner's shape makes a second visit do nothing, which keeps a shape from
        // being collected twice. When append fails the pointer stays, so the owner still has its
        // shape.
        if (c.append(&c, this)) owner->shape = nullptr;
    }
}

void Shape::centroid(Vec3f* out) { coarsePatches(this, nullptr, out); }
float Shape::fieldValue(const Vec3f&, float) { return 0.0f; }

/*
 * Answers ray, bounds and octree queries for triangles whose corners are read from a point map at
 * a given time. The ray tests fetch the corners at the ray's time, set up a static triangle on the
 * stack and run its test. A hit recorded for that temporary is redirected to the lasting shape
 * before the function returns. The plain kinds carry the face normal from intersect to fillHit in
 * the ray context, while the uv and interpolated kinds rebuild the triangle in fillHit.
 */
#include "geometry/shapes/motiontriangles.h"

#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/shapepool.h"
#include "geometry/shapes/shells.h"
#include "geometry/shapes/triangles.h"

float sh_mbtriangle::timeOf(const RayContext& rc) { return rc.traceState ? rc.traceState->time : 0.5f; }

void sh_mbtriangle::cornersAt(float t, Vec3f out[3]) const
{
    for (int k = 0; k < 3; ++k) {
        float p[3];
        map->getPoint(t, index[k], p);
        out[k] = Vec3f{p[0], p[1], p[2]};
    }
}

// Runs the static test of T at the ray's time; answers whether the
// temporary took the hit (hitShape then points at this shape).
template <class T>
static bool intersectAtTime(sh_mbtriangle* s, RayContext& rc, T& tmp)
{
    Vec3f c[3];
    s->cornersAt(sh_mbtriangle::timeOf(rc), c);
    tmp.setPoints(c[0], c[1], c[2]);
    tmp.intersect(rc);
    // On a miss hitShape still holds what it held before and must stay. On a hit it has to be
    // redirected, since tmp dies when the caller returns.
    if (rc.hitShape != &tmp) return false;
    rc.hitShape = s;
    return true;
}

template <class T>
static void intersectUvAtTime(sh_mbtriangle* s, RayContext& rc, uint64_t id)
{
    Vec3f c[3];
    s->cornersAt(sh_mbtriangle::timeOf(rc), c);
    T tmp;
    tmp.setup(c[0], c[1], c[2], id);
    tmp.intersect(rc);
    if (rc.hitShape == &tmp) rc.hitShape = s;
}

void sh_mbtriangle::intersect(RayContext& rc)
{
    sh_triangle tmp;
    // Stored only on a hit, so a miss does not replace the normal kept for an earlier one.
    if (intersectAtTime(this, rc, tmp)) rc.auxVector = tmp.N;
}

void sh_mbtriangle_ss::intersect(RayContext& rc)
{
    sh_triangle_ss tmp;
    if (intersectAtTime(this, rc, tmp)) rc.auxVector = tmp.N;
}

void sh_uvmbtriangle::intersect(RayContext& rc) { intersectUvAtTime<sh_uvtriangle>(this, rc, shapeId); }
void sh_uvmbtriangle_ss::intersect(RayContext& rc) { intersectUvAtTime<sh_uvtriangle_ss>(this, rc, shapeId); }

// Keeps no normal, because the inherited fillHit rebuilds the triangle from its corners.
void sh_intmbtriangle_ss::intersect(RayContext& rc)
{
    sh_triangle_ss tmp;
    intersectAtTime(this, rc, tmp);
}

void sh_mbtriangle::fillHit(RayContext& rc)
{
    rc.hitObject = owner;
    rc.geometricNormal = rc.auxVector;
    rc.shadingNormal = rc.auxVector;
    finishHitDifferentials(this, rc);
}

void sh_uvmbtriangle::fillHit(RayContext& rc)
{
    Vec3f c[3];
    cornersAt(timeOf(rc), c);
    sh_uvtriangle tmp;
    tmp.setup(c[0], c[1], c[2], shapeId);
    tmp.fillHit(rc);
    // Set after tmp.fillHit, so this shape's owner stands whatever the temporary wrote there.
    rc.hitObject = owner;
}

// The vertex normals are read at the ray's time as well, then blended as a
// static interpolated triangle blends them.
void sh_intmbtriangle::fillHit(RayContext& rc)
{
    const float t = timeOf(rc);
    Vec3f c[3];
    cornersAt(t, c);
    sh_inttriangle tmp;
    tmp.setup(c[0], c[1], c[2], shapeId);
    // Without a normal map, tmp keeps the vertex normals that setup left in it.
    if (normalMap) {
        Vec3f* vn[3] = {&tmp.vn0, &tmp.vn1, &tmp.vn2};
        for (int k = 0; k < 3; ++k) {
            float p[3];
            normalMap->getPoint(t, normalIndex[k], p);
            *vn[k] = Vec3f{p[0], p[1], p[2]};
        }
        // Has to follow the loop, once all three normals have been replaced.
        tmp.normalizeNormals();
    }
    tmp.fillHit(rc);
    rc.hitObject = owner;
}

int32_t sh_mbtriangle::hitTriangleCorners(RayContext& rc, float out[9])
{
    Vec3f c[3];
    cornersAt(timeOf(rc), c);
    // Corner k fills out[3k] to out[3k + 2], so the z of corner 2 lands in out[8].
    for (int k = 0; k < 3; ++k) {
        out[3 * k] = c[k].x;
        out[3 * k + 1] = c[k].y;
        out[3 * k + 2] = c[k].z;
    }
    return 1;
}

int32_t sh_mbtriangle::addBoundPoints(BoundRequest& req)
{
    Box3f& b = *req.box;
    float p[3];
    // One real point starts the box, and the loop then widens it by the path of each corner over
    // the requested interval.
    map->getPoint(req.timeStart, index[0], p);
    b.setPoint(Vec3f{p[0], p[1], p[2]});
    for (int k = 0; k < 3; ++k) map->timeBounds(index[k], req.timeStart, req.timeEnd, b);
    return 1;
}

bool sh_mbtriangle::overlapsBox(int32_t* depth, const Box4f& box)
{
    // The cheap bounds test comes first, so the prism is built only for boxes the bounds reach.
    if (!boundsOverlap(depth, box)) return false;
    // The fourth coordinate of the box is time: a cell from 0.25 to 0.75 is tested with the middle
    // triangle at 0.5.
    const float t0 = box.lo[3], t1 = box.hi[3];
    Box3f boxes[3];
    for (int k = 0; k < 3; ++k) {
        float p[3];
        map->getPoint(t0, index[k], p);
        boxes[k].setPoint(Vec3f{p[0], p[1], p[2]});
        map->timeBounds(index[k], t0, t1, boxes[k]);
    }
    Vec3f mid[3];
    cornersAt((t0 + t1) / 2.0f, mid);
    PrismFace f{{mid[0], mid[1], mid[2]}, {0, 0, 0}, 0.0f};
    facePlane(f);
    PrismFace faces[8];
    // A triangle that collapses at the middle time has no prism: keep it
    // wherever its bounds reach rather than lose it.
    if (!buildMotionPrism(boxes, mid, f.n, faces)) return true;
    // Time is already accounted for by the corner boxes, so the prism is tested against the
    // spatial part alone.
    const Box3f b{{box.lo[0], box.lo[1], box.lo[2]}, {box.hi[0], box.hi[1], box.hi[2]}};
    return shellOverlapsBox(faces, 8, b);
}

bool sh_mbtriangle::isMoving()
{
    // One moving corner is enough.
    for (uint64_t i : index)
        if (map->isElementMoving(i)) return true;
    return false;
}

bool sh_mbtriangle::isStandalone() { return false; }
void sh_mbtriangle::copyHitState(uint32_t* dst, const uint32_t* src) { copyHitTail(dst, src); }

int32_t sh_mbtriangle::typeId() { return TYPE_MBTRIANGLE; }
int32_t sh_mbtriangle_ss::typeId() { return TYPE_MBTRIANGLE_SS; }
int32_t sh_uvmbtriangle::typeId() { return TYPE_UVMBTRIANGLE; }
int32_t sh_uvmbtriangle_ss::typeId() { return TYPE_UVMBTRIANGLE_SS; }
int32_t sh_intmbtriangle::typeId() { return TYPE_INTMBTRIANGLE; }
int32_t sh_intmbtriangle_ss::typeId() { return TYPE_INTMBTRIANGLE_SS; }
// Each class returns its own sizeof; an inherited answer would be too small for sh_uvmbtriangle,
// which adds shapeId.
int64_t sh_mbtriangle::byteSize() { return int64_t(sizeof(sh_mbtriangle)); }
int64_t sh_mbtriangle_ss::byteSize() { return int64_t(sizeof(sh_mbtriangle_ss)); }
int64_t sh_uvmbtriangle::byteSize() { return int64_t(sizeof(sh_uvmbtriangle)); }
int64_t sh_uvmbtriangle_ss::byteSize() { return int64_t(sizeof(sh_uvmbtriangle_ss)); }
int64_t sh_intmbtriangle::byteSize() { return int64_t(sizeof(sh_intmbtriangle)); }
int64_t sh_intmbtriangle_ss::byteSize() { return int64_t(sizeof(sh_intmbtriangle_ss)); }

// The map and indices must be set before any query, as cornersAt uses map without a null check.
sh_mbtriangle* newMbTriangle(ShapePool& pool) { return newShapeInPool<sh_mbtriangle>(pool); }
sh_mbtriangle_ss* newMbTriangleSs(ShapePool& pool) { return newShapeInPool<sh_mbtriangle_ss>(pool); }
sh_uvmbtriangle* newUvMbTriangle(ShapePool& pool) { return newShapeInPool<sh_uvmbtriangle>(pool); }
sh_uvmbtriangle_ss* newUvMbTriangleSs(ShapePool& pool) { return newShapeInPool<sh_uvmbtriangle_ss>(pool); }
sh_intmbtriangle* newIntMbTriangle(ShapePool& pool) { return newShapeInPool<sh_intmbtriangle>(pool); }
sh_intmbtriangle_ss* newIntMbTriangleSs(ShapePool& pool) { return newShapeInPool<sh_intmbtriangle_ss>(pool); }

// Geometric helpers the shapes share: plane and face crossings, inside tests,
// barycentric set-ups, box-overlap tests and plane systems.
//
// All are pure functions. A missing crossing is RAY_FAR; an open lower bound is
// -RAY_FAR. Which side of every test is strict is part of its contract:
// pointInConvexPolygon counts an edge value of 0 as inside, the ContainsCrossing
// tests count it as outside.
#pragma once

#include <cstdint>

#include "core/vecmath.h"
#include "geometry/raycontext.h"

struct Ray3 {
    Vec3f o, d;
};

// A triangle face of a shell: corners, unit normal, plane offset; an offset of
// RAY_FAR means the face takes no part.
struct PrismFace {
    Vec3f c[3];
    Vec3f n;
    float offset;
};

struct QuadFace {
    Vec3f c[4];
    Vec3f n;
    float offset;
    void computePlane();
    void projectFourthCorner();
};

struct Plane3 {
    Vec3f n;
    float offset;
};

struct PlaneCrossing {
    Vec3f n;
    float offset;
    float s;  // n . d; 0 means no crossing
    float t;
};

struct TriangleBarycentric {
    Vec3f g0, g1;
};

Vec3f crossOfDifferences(const Vec3f& a, const Vec3f& b, const Vec3f& c);
bool planeFromPoints(const Vec3f& a, const Vec3f& b, const Vec3f& c, Plane3& plane);
void facePlane(PrismFace& f);
bool faceIsUsable(const PrismFace& f);

void planeCrossingTwoSided(PlaneCrossing& pc, const Ray3& r);
void planeCrossingFrontOnly(PlaneCrossing& pc, const Ray3& r);
void planeCrossingNear(PlaneCrossing& pc, const RayContext& rc);

// (P + Q - 2 o) . ((P - Q) x d): the antisymmetric edge value. Two triangles
// sharing an edge (listed in opposite order) get exactly opposite values.
inline float edgeValue(const Vec3f& p, const Vec3f& q, const Vec3f& o, const Vec3f& d)
{
    Vec3f m2o{-2.0f * o.x, -2.0f * o.y, -2.0f * o.z};
    Vec3f s = (p + q) + m2o;
    return dot(s, cross(p - q, d));
}

bool pointInConvexPolygon(const Ray3& r, float s, const Vec3f* corners, int count);
bool quadContainsCrossing(const Vec3f corners[4], float& s, const Ray3& r);
bool triangleContainsCrossingTwoSided(const Vec3f corners[3], float& s, const Ray3& r);
bool triangleContainsCrossingFrontOnly(const Vec3f corners[3], float& s, const Ray3& r);

float quadFaceCrossing(const QuadFace& f, const Ray3& r, float tStart);
float prismFaceCrossing(const PrismFace& f, const Ray3& r, float tStart);

void triangleBarycentric(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2, const Vec3f& n,
                         TriangleBarycentric& out);
void triangleBarycentricFromPoints(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2, TriangleBarycentric& out);

// Box-overlap tests of the octree build: true when the face may meet the box.
bool triangleOverlapsBox(const PrismFace& f, const Box3f& box);
bool quadOverlapsBox(const QuadFace& f, const Box3f& box);

// triangleOverlapsBox for many triangles against a few boxes, as the octree
// build asks it: the parts of the test that depend on the box only (its grown
// copy and twelve edges) or on the triangle only (its edges' directions and
// the edge values' factors) are worked out once each, and the test combines
// them with the same arithmetic, so every answer is the unprepared test's.
struct OverlapBox {
    Box3f grown;
    Vec3f start[12];
    Vec3f minus2Start[12];  // -2 x start, as the edge value takes it
    float length[12];
    uint8_t axis[12];
    uint8_t longerThanFar[12];  // RAY_FAR < length: the test's "no crossing" counts as one
    void prepare(const Box3f& box);
    // From the box already grown as the test grows it (Box3f::inflateUlps(2),
    // which treats each axis alone: the grown halves of a cell serve all its
    // children).
    void prepareGrown(const Box3f& grownBox);
};

struct OverlapTriangle {
    PrismFace f;
    Vec3f dir[3];     // unit edge directions (edge k from corner k)
    float length[3];  // edge lengths; an edge of length 0 (or NaN) is skipped
    // The face's part of the box-edge crossings, made when first needed.
    mutable bool faceMade = false;
    mutable Vec3f sum[3];           // corner k + corner k+1
    mutable Vec3f edgeCross[3][3];  // (corner k - corner k+1) x (unit axis a)
    mutable float axisDot[3];       // n . (unit axis a)
    void prepare(const PrismFace& face);
    void prepareFace() const;
};

bool triangleOverlapsBox(const OverlapTriangle& t, const OverlapBox& box);
// A hexahedron (corner k the image of box corner k, Box3f::corner numbering)
// against a box: its centroid inside the box, a ray from the box centre along
// +x crossing one of its faces, or a face overlapping the box.
bool hexahedronOverlapsBox(const Vec3f corners[8], const Box3f& box);
bool segmentMeetsCircle(float cx, float cy, float rho, float px, float py, float qx, float qy,
                        bool startInsideCounts);

// The box of a sphere: c - r to c + r on each axis.
void sphereBounds(const Vec3f& c, float r, Box3f& out);
// True when the surface of the sphere (c, r) may meet the box (closed): the
// centre lies in the box, or a box face cuts the sphere in a circle that
// meets that face. A box wholly inside the ball that does not hold the
// centre gives false.
bool sphereSurfaceOverlapsBox(const Vec3f& c, float r, const Box3f& box);

// The point on three planes. Answers false (and leaves out alone) when the
// system is singular or the result is not finite, so no NaN reaches bounds.
bool threePlaneIntersection(const Plane3& a, const Plane3& b, const Plane3& c, Vec3f& out);

// True when every coordinate of the box is finite.
bool boxFinite(const Box3f& b);

// Coordinates of q (a point relative to an apex) by its angle about the apex:
// u = (count - 1) x angle(q, axis) / angleRange + 0.5 (0.5 at the apex),
// v = across . q + 0.5. The axis is a unit vector.
void apexAngleCoordinates(const Vec3f& q, const Vec3f& axis, const Vec3f& across, float angleRange, float count,
                          float& u, float& v);

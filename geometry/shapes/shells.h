// Shells: the closed triangle hulls around moving and displaced shapes, and
// the tests the octree build and the rays run against them.
//
// A shell is a list of PrismFace records; a face whose offset is RAY_FAR
// (two equal corners) takes no part.
#pragma once

#include <cstdint>

#include "geometry/shapes/intersect.h"

// Eight faces from a lower triangle L0..L2 and an upper one U0..U2: the two
// caps (faces 0 and 1), then two faces per side.
void buildPrismFaces(const Vec3f points[6], PrismFace out[8]);
// Twelve faces: the upper and lower quads, then two per side.
void buildQuadShellFaces(const Vec3f lower[4], const Vec3f upper[4], PrismFace out[12]);
// The prism that holds a triangle moving within three corner boxes: caps
// along -n and +n and three sides, each pushed out to the farthest box
// corner. False (out untouched) when the planes do not meet in points (a
// degenerate triangle): callers then treat the motion as unbounded.
bool buildMotionPrism(const Box3f boxes[3], const Vec3f tri[3], const Vec3f& n, PrismFace out[8]);

// The nearest crossing of a used face strictly beyond tStart, or RAY_FAR. A
// face parallel to the ray is never crossed.
float nearestFaceCrossing(const PrismFace* faces, int count, const Ray3& r, float tStart);
// True when a used face overlaps the box, or the box lies inside the closed
// shell (an odd number of crossings from its centre along +x).
bool shellOverlapsBox(const PrismFace* faces, int count, const Box3f& box);
// Widens range (start RAY_FAR, -RAY_FAR) by the crossings of the two cap
// faces (faces 0 and 1) beyond tMin.
void capCrossingRange(const PrismFace faces[2], float tMin, const Ray3& r, float range[2]);

// A planar quad, two-sided: plane of corners 0, 1, 2, its crossing, inside
// when every edge value times n . d is negative. Answers the distance or RAY_FAR.
float planarQuadCrossing(const Vec3f corners[4], const Ray3& r);

// The map from (u, v) to the barycentric weights of a uv triangle: regular
// (kind 2), collinear uvs (kind 1, along the longest edge) or coincident
// (kind 0).
struct UvBarycentric {
    float a[2], b[2];
    float offset;
    uint8_t kind;
    uint8_t edge;
    float ref[2];  // uv of the edge start (kind 1) or of uv1 (kind 0)
};
void uvBarycentricSetup(const float uv[3][2], UvBarycentric& out);
void uvBarycentricCoordinates(const UvBarycentric& rec, const float uv[2], float out[2]);
Vec3f barycentricPoint(const UvBarycentric& rec, const float s[2], const Vec3f& p0, const Vec3f& p1, const Vec3f& p2);

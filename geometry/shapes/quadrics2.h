// Names: sh_ shape.
//
// Quadric shapes in a frame: the ellipsoid, the cone (and tube) and the
// paraboloid, and the test shape that is never hit.
//
// Each keeps a frame (three rows) that takes world offsets to local
// coordinates, and the frame's exact inverse that takes local points back.
// The rows need not be unit or perpendicular (elliptic cones and tubes, a
// scaled orientation): bounds, patches and normals go through the inverse and
// the transposed frame, so they stay exact for any invertible frame.
//
// Cones and paraboloids are open at both ends: a tangent ray misses, and a hit
// exactly at height 0 or h is not taken. A degenerate set-up (a zero radius,
// height or axis, a singular frame, a non-finite value) is never hit, has no
// bounds and no area.
#pragma once

#include "geometry/shapes/shape.h"

// Centre and three axis vectors whose lengths are the radii; the frame rows
// are the axes divided by their squared lengths (the unit-sphere map).
class sh_ellipsoid : public Shape {
public:
    Mat3f frame;
    Vec3f c;
    Vec3f radii;
    Mat3f inv;  // unit-sphere space back to world offsets
    uint8_t proper;

    void set(const Vec3f& centre, const Vec3f& axis0, const Vec3f& axis1, const Vec3f& axis2);
    bool isProper() const { return proper != 0; }
    // Unit-sphere coordinates of a world point.
    Vec3f toUnit(const Vec3f& p) const;
    Vec3f normalAt(const Vec3f& p) const;

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    int32_t typeId() override;
    Vec3f* centre(Vec3f* out) override;
    int32_t addBoundPoints(BoundRequest& req) override;
    bool overlapsBox(int32_t* depth, const Box4f& box) override;
    int64_t byteSize() override;
};

// The shared record of the cone and the paraboloid: origin (centre of the
// base), frame (row 2 the axis), its inverse, the radii at heights 0 and h.
class ShFramedQuadric : public Shape {
public:
    Mat3f frame;
    Mat3f inv;
    Vec3f O;
    float r0, r1, h;
    uint8_t proper;

    Vec3f toLocal(const Vec3f& p) const;
    Vec3f toWorld(const Vec3f& local) const;
    bool isProper() const { return proper != 0; }

    // Radius of the surface at local height z, and the local gradient
    // direction (x / rho, y / rho, dz) at a local point.
    virtual float radiusAt(float z) const = 0;
    virtual float slopeAt(float z) const = 0;  // d(radius)/dz
    // The two roots of the ray in local terms (height rule applied); false when none.
    virtual bool roots(const Vec3f& lo, const Vec3f& ld, float t[2]) const = 0;
    // Half-widths of the local squares at heights 0 and h that hold the surface.
    virtual void boundRadii(float& a, float& b) const;
    Vec3f normalAt(const Vec3f& p) const;

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    Vec3f* centre(Vec3f* out) override;
    int64_t tessellate(TessPatch* patches, int32_t dims[2], float size) override;
    void gridCoordinates(const Vec3f& p, const ShapeGrid& grid, GridPosition& out) override;
    int32_t addBoundPoints(BoundRequest& req) override;

protected:
    void setFramed(const Vec3f& origin, const Mat3f& f, float ra, float rb, float height);
};

// A cone between radius r0 at height 0 and r1 at height h; a tube when r0 = r1.
class sh_cone : public ShFramedQuadric {
public:
    float k;

    void set(const Vec3f& origin, const Mat3f& f, float ra, float rb, float height);

    float radiusAt(float z) const override;
    float slopeAt(float z) const override;
    bool roots(const Vec3f& lo, const Vec3f& ld, float t[2]) const override;
    int32_t typeId() override;
    int64_t byteSize() override;
};

// x^2 + y^2 = c + k z^2 for 0 < z < h: radius r0 at z = 0, r1 at z = h.
class sh_paraboloid : public ShFramedQuadric {
public:
    float cc, k;

    void set(const Vec3f& origin, const Mat3f& f, float ra, float rb, float height);

    float radiusAt(float z) const override;
    float slopeAt(float z) const override;
    bool roots(const Vec3f& lo, const Vec3f& ld, float t[2]) const override;
    void boundRadii(float& a, float& b) const override;
    int32_t typeId() override;
    int64_t byteSize() override;
};

// Never hit and unbounded: it only exercises the base operations.
class ShTest : public Shape {
public:
    void intersect(RayContext& rc) override;
    int32_t typeId() override;
    int64_t byteSize() override;
};

// The cone root solver: local ray (origin lo, direction ld), radii r0 at 0
// and r1 at height h. Roots outside (0, h) become RAY_FAR; false when both
// are gone or the discriminant is not positive (a grazing ray).
bool coneRayRoots(float r0, float r1, float h, const Vec3f& lo, const Vec3f& ld, float t[2]);

// True when the ellipsoid {centre + inv u : |u| <= 1} may meet the box: the
// box holds the centre, or one of its faces meets the ellipsoid.
bool ellipsoidOverlapsBox(const Mat3f& frame, const Vec3f& centre, const Box3f& box);

// 2-D polygon against a disc (centre c, radius rho).
bool polygonOverlapsDisc(const float (*v)[2], int n, float cx, float cy, float rho);

sh_ellipsoid* newEllipsoid(ShapePool& pool);
sh_cone* newCone(ShapePool& pool);
sh_paraboloid* newParaboloid(ShapePool& pool);
ShTest* newTestShape(ShapePool& pool);

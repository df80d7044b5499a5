// Implicit shapes: surfaces that are the zero set of a scalar field
// (`Shape::fieldValue`, negative inside, positive outside). A user expression
// as an implicit surface (interval root search) or as a distance field
// (marching), the quaternion Julia set and the Mandelbulb fractal (both
// marching inside a bounding sphere). Normals come from finite differences of
// the field.
//
// The expression shapes evaluate through an `ExpressionFactory`: one fresh
// context per evaluation, so render threads share only the factory, which
// they read. The shape does not count its factory (pool shapes have no
// destructor); whoever adds the shape to a group keeps the factory alive
// with the group (`ObjectHolder::addInitable`).
#pragma once

#include <cstdint>

#include "core/expressioncontext.h"
#include "geometry/shapes/shape.h"

struct ShapePool;

class sh_isosurface : public Shape {
public:
    int32_t typeId() override;
};

class sh_distance_field : public sh_isosurface {
public:
    // March from s0 to s1 along o + s D (D in the field's space); a hit
    // writes t and hitShape.
    bool march(RayContext& rc, const Vec3f& o, const Vec3f& d, float s0, float s1, float time);

    int32_t maxSteps;
    float error;  // the surface tolerance
};

// The time of the ray's thread (the middle of the frame without one).
float rayTime(const RayContext& rc);

// A bounding sphere, the mixin of the fractals.
struct sphere_bbox {
    Vec3f sphereCentre;
    float sphereRadius;
};

// The field of a user expression over the inputs x, y, z and time.
template <class Base>
class sh_userexp : public Base {
public:
    void setup(const ExpressionFactory* expressions);
    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    int64_t byteSize() override { return int64_t(sizeof(*this)); }
    float fieldValue(const Vec3f& p, float time) override;

    const ExpressionFactory* factory;
};

class sh_qjulia : public sh_distance_field, public sphere_bbox {
public:
    // Frame rows (the axes scaled), their fourth components, the constant c
    // (its first component the real part, as a point's), at most
    // `iterations` steps and the escape radius. A point p is the quaternion
    // p.x row0 + p.y row1 + p.z row2 (components: real, i, j, k).
    void setup(const Vec3f& position, const Mat3f& frame, const Vec3f& axisW, int32_t iterations, float escape,
               const float c[4]);
    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    int32_t typeId() override;
    int32_t addBoundPoints(BoundRequest& req) override;
    bool overlapsBox(int32_t* depth, const Box4f& box) override;
    int64_t byteSize() override { return int64_t(sizeof(*this)); }
    float fieldValue(const Vec3f& p, float time) override;

    float c[4];
    float rows[3][4];
    Mat3f axes;
    int32_t iterations;
    float escape2;
};

class sh_mandelbrot : public sh_distance_field, public sphere_bbox {
public:
    void setup(const Vec3f& position, const Mat3f& frame, int32_t iterations, float escapeRadius, float exponent,
               int32_t maxRaySteps, float error, float maxStep, float minStep, float stepPower);
    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    int32_t typeId() override;
    Vec3f* centre(Vec3f* out) override;
    int32_t addBoundPoints(BoundRequest& req) override;
    bool overlapsBox(int32_t* depth, const Box4f& box) override;
    int64_t byteSize() override { return int64_t(sizeof(*this)); }
    // The escape potential at a point of the local frame.
    float fieldValue(const Vec3f& p, float time) override;

    Mat3f frame;
    int32_t iterations;
    float exponent;
    float escape2;
    float maxStep, minStep, stepPower;
};

using sh_userexp_iso = sh_userexp<sh_isosurface>;
using sh_userexp_df = sh_userexp<sh_distance_field>;

// Zeroed shapes in the pool, set up; null when the pool is full.
sh_userexp_iso* newIsoSurface(ShapePool& pool, const ExpressionFactory* expressions);
sh_userexp_df* newDistanceField(ShapePool& pool, const ExpressionFactory* expressions);
sh_qjulia* newQJulia(ShapePool& pool);
sh_mandelbrot* newMandelbrot(ShapePool& pool);

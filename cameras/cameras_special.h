// The analytic projections besides the picture family, and the camera filter:
// - `c_parallel`: orthographic; every ray has the viewing direction and starts
//   on a rectangle `size` world units high around the eye;
// - `c_envmap`: latitude-longitude; rays from the eye over the whole sphere,
//   image x the longitude (one turn over the width), image y the polar angle;
// - `c_lightmap`: angular map; the whole sphere in the disc inscribed in the
//   image, the angle from the view axis growing linearly with the distance
//   from the centre (the rim looks backwards);
// - `CamTextureFilter`: any camera, each traced primary sample multiplied by
//   a texture at the ray's hit.
//
// Conventions:
// - axes rows as the view gives them. `c_parallel` normalises them; the
//   sphere cameras use them as given. For `c_lightmap` row 0 is the centre of
//   the disc, row 1 the image's downward axis, row 2 its leftward axis.
// - A negative width (height) mirrors the image horizontally (vertically).
// - `projectPoint` is the inverse of `generateRay`: the image position of a
//   point on a camera ray is the position the ray was made for.
#pragma once

#include <cstdint>

#include "cameras/camera.h"

class Texture;

class c_parallel : public camera {
public:
    // size: the image rectangle's height in world units.
    c_parallel(const Vec3f& eye, const Mat3f& axes, int32_t width, int32_t height, float size, float aspect);

    float generateRay(const CameraSample& sample, RayContext& rc) override;
    // Points behind the eye are projected too (negative distance).
    void projectPoint(const Vec3f& point, ProjectionResult& out) override;
    const Vec3f* eyePosition() override;

    int32_t width;   // |width|
    int32_t height;  // |height|
    Mat3f axes;      // normalised rows
    Mat3f inverseAxes;
    Vec3f eye;       // centre of the image rectangle
    float size;
    float aspect;
    float scaleX;  // world width of the image, negative when mirrored
    float scaleY;  // world height of the image, negative when mirrored
    float area;    // size x size x aspect
};

class c_envmap : public camera {
public:
    c_envmap(int32_t width, int32_t height, const Vec3f& eye, const Mat3f& axes);

    // The density is sin(polar angle): no ray at the exact poles.
    float generateRay(const CameraSample& sample, RayContext& rc) override;
    void projectPoint(const Vec3f& point, ProjectionResult& out) override;
    const Vec3f* eyePosition() override;

    int32_t width, height;  // signed
    Vec3f eye;
    Mat3f axes;
};

class c_lightmap : public c_envmap {
public:
    c_lightmap(int32_t width, int32_t height, const Vec3f& eye, const Mat3f& axes);

    // No ray outside the disc widened by 5 %.
    float generateRay(const CameraSample& sample, RayContext& rc) override;
    // A point at the eye has weight 0.
    void projectPoint(const Vec3f& point, ProjectionResult& out) override;
};

class CamTextureFilter : public camera {
public:
    // inner: built in the same pool, not owned; texture: the filter's.
    CamTextureFilter(camera* inner, Texture* texture);

    void release() override;
    bool prepare() override;
    float generateRay(const CameraSample& sample, RayContext& rc) override;
    void projectPoint(const Vec3f& point, ProjectionResult& out) override;
    void projectPair(const Vec3f& point, const Vec3f& vector, float out[2]) override;
    const lens_filter* lens() override;
    const Vec3f* eyePosition() override;
    float surfaceSample(const float position[2], float out[6]) override;
    // The inner camera's filtering, then the colour times the texture.
    void filterSample(SampleChannels& sample, RayContext& rc) override;

    camera* inner;
    Texture* texture;
};

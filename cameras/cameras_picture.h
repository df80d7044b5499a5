// The picture (perspective) cameras: the pinhole `c_picture`, the thin-lens
// `c_picture_dof` and the side-by-side stereo `c_stereo`.
//
// Conventions:
// - axes rows are the image x axis, the image y axis and the viewing axis in
//   world space, used as given (not normalised).
// - focal is the image plane's distance from the eye in pixels; aspect (the
//   pixel aspect) scales horizontal offsets.
// - A negative width (height) mirrors the image horizontally (vertically);
//   the image then spans |width| x |height| pixels.
// - The density a ray is returned with is the density of its direction per
//   solid angle when image positions are drawn uniformly over the N pixels.
#pragma once

#include <cstdint>

#include "cameras/camera.h"

class lens_filter;

class c_picture : public camera {
public:
    c_picture(const Vec3f& eye, const Mat3f& axes, float focal, int32_t width, int32_t height, float aspect);

    // Path-end operations.
    void evaluate(p_ver& v) override;
    float endDensity(p_ver& v) override;
    float beginSubpath(p_ver& v) override;
    float directionDensity(p_ver& v) override;
    float sampleNext(p_ver& v) override;
    int32_t kind() override;

    float generateRay(const CameraSample& sample, RayContext& rc) override;
    void projectPoint(const Vec3f& point, ProjectionResult& out) override;
    void projectPair(const Vec3f& point, const Vec3f& vector, float out[2]) override;
    const Vec3f* eyePosition() override;

    int32_t width;
    int32_t height;
    Vec3f eye;
    Mat3f axes;
    float pixelCount;  // N = |width x height|
    float focal;
    float aspect;
    int32_t halfWidth;  // |width / 2|
    int32_t halfHeight;
    int32_t signX;  // -1 when width / 2 is negative
    int32_t signY;

protected:
    // Camera-space offset of image position (x, y) on the image plane.
    Vec3f pinholeOffset(float x, float y) const;
    // Camera space to world space (rows of axes).
    Vec3f toWorld(const Vec3f& c) const;
};

class c_picture_dof : public c_picture {
public:
    c_picture_dof(const Vec3f& eye, const Mat3f& axes, float focal, int32_t width, int32_t height, float aspect,
                  float aperture, float focus, const lens_filter* lens);

    float generateRay(const CameraSample& sample, RayContext& rc) override;
    const lens_filter* lens() override;

    float aperture;    // lens radius in world units
    float focus;       // distance of the plane in focus along the viewing axis
    float planeScale;  // focus / focal: world units per pixel in that plane
    const lens_filter* lensFilter;  // not owned
};

class c_stereo : public c_picture_dof {
public:
    c_stereo(const Vec3f& eye, const Mat3f& axes, float focal, int32_t width, int32_t height, float aspect,
             float focus, float aperture, const lens_filter* lens, float separation, int32_t count,
             float baseOffset);

    // The image splits into count views side by side, each seen from its own
    // eye; projections treat the whole image as one view.
    float generateRay(const CameraSample& sample, RayContext& rc) override;

    float separation;   // between neighbouring eyes along the image x axis
    float firstOffset;  // of the first eye from the eye point
    int32_t count;
};

// Cameras whose rays have no closed-form inverse: `projectPoint` finds the
// image position of a world point numerically, through a pyramid of the
// camera's own rays (`ReverseProjector`).
//
// Conventions:
// - `prepare` builds the pyramid (one thread, before rendering); without it
//   `projectPoint` leaves its output untouched. `release` frees it.
// - Level 0 holds the ray of image position (j - 1, i - 1) at entry (j, i):
//   one ring of rays beyond the image on every side.
// - `c_CastMaps` reads each pixel's ray from bitmaps: directions from a
//   normal map (colour-encoded, (c - 0.5) x 2, unless its pixels are unit
//   vectors already), origins from a position map plus the eye, a weight
//   from a weight map; the bitmaps are not counted (the settings hold them).
#pragma once

#include <cstdint>
#include <vector>

#include "cameras/camera.h"

class Bitmap;

class ReverseProjector {
public:
    struct Entry {
        Vec3f origin;
        Vec3f direction;  // zero: no ray
    };
    struct Level {
        int32_t columns = 0, rows = 0;
        std::vector<Entry> entries;
        const Entry& at(int32_t c, int32_t r) const { return entries[size_t(r) * size_t(columns) + size_t(c)]; }
    };

    // The pyramid of `cam`'s rays over a |width| x |height| image; false
    // without the memory.
    bool build(camera& cam, int32_t width, int32_t height);
    // Success: weight 1, the image position, the ray's direction as vector
    // and the distance from its origin. Failure: weight 0, distance -1.
    void project(const Vec3f& point, ProjectionResult& out) const;

    std::vector<Level> levels;
    int32_t lastColumn = 0, lastRow = 0;

private:
    // Strict: the point must lie inside a triangle of the cell's corners.
    bool cellTest(int32_t col, int32_t row, const Vec3f& point, bool lenient, ProjectionResult& out) const;
};

// (sum of the sides - 2 x the longest) / the longest; 0 for a degenerate one.
float triangleShape(const Vec3f& a, const Vec3f& b, const Vec3f& c);

class c_Reversible : public camera {
public:
    c_Reversible(int32_t width, int32_t height) : width(width), height(height) {}

    void release() override;
    bool prepare() override;
    void projectPoint(const Vec3f& point, ProjectionResult& out) override;

    int32_t width, height;
    ReverseProjector* projector = nullptr;  // owned from prepare to release
};

class c_CastMaps : public c_Reversible {
public:
    // A zero size takes the first map's (normal, else position, else weight).
    c_CastMaps(const Vec3f& eye, const Mat3f& axes, int32_t width, int32_t height, Bitmap* normals,
               Bitmap* positions, Bitmap* weights);

    float generateRay(const CameraSample& sample, RayContext& rc) override;
    // Writes origin (out[0..2]) and direction (out[3..5]) of image position
    // (x, y); answers the weight, 0 for no ray.
    float surfaceSample(const float position[2], float out[6]) override;
    const Vec3f* eyePosition() override;

    Mat3f axes;  // row 2: the direction without a normal map
    Vec3f eye;
    Bitmap* normals;
    Bitmap* positions;
    Bitmap* weights;
    bool rawNormals = false;
};

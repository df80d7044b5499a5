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

class Mesh;

// One UV triangle of the mesh camera, ready to map (s, t) onto the surface.
struct MeshCameraTriangle {
    Vec3f e1, e2;          // p1 - p0 and p2 - p0 made orthogonal to e1 in UV
    float s[3], t[3];      // the corners' UV
    Vec3f p[3];            // the corners
    Vec3f normal;          // unit (p0 - p1) x (p0 - p2)
    float a1[2], a2[2];    // dual UV axes of e1 and e2
    float unused = 0.0f;

    // Fills the edges, normal and UV axes; false for a degenerate triangle.
    bool prepare();
    Vec3f pointAt(float u, float v) const;
    // Strictly inside in UV (the three edge functions share a non-zero sign).
    bool uvContains(float u, float v) const;
};

// Texture baking: the image is the UV layout of a mesh; each pixel's ray
// starts just outside the surface point of that UV position and looks back
// at it. The grid holds, per cell of cellSize x cellSize pixels, the
// triangles whose UV footprint (grown by `dilation` cells) covers it.
class c_mesh : public c_Reversible {
public:
    c_mesh(const Vec3f& eye, const Mat3f& axes, int32_t width, int32_t height);

    // Takes the triangles of the mesh at time 0.5 with the named UV map;
    // false when the map is missing or not two-dimensional, or without memory.
    bool build(Mesh& mesh, const char* uvMapName);
    // Adds one triangle (dropped when degenerate) and files it in the grid.
    void addTriangle(const MeshCameraTriangle& triangle);

    float generateRay(const CameraSample& sample, RayContext& rc) override;
    void release() override;

    Mat3f axes;
    Vec3f eye;
    std::vector<std::vector<int32_t>> cells;
    std::vector<MeshCameraTriangle> triangles;
    int32_t columns, rows;
    int32_t cellSize = 4, dilation = 2;
};

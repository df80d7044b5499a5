// Pixel (reconstruction) filters: the weight with which a sample at some
// offset from a pixel centre contributes to that pixel.
//
// Conventions:
// - Offsets are in pixels; d is the distance sqrt(dx² + dy²). A filter's
//   weight is 0 wherever its formula does not apply. Weights are not
//   renormalised over the footprint: each formula carries its own constant
//   and the frame buffers divide by the accumulated weight.
// - `support` r is the half-size of the weight table, which covers offsets
//   -r ... r in x and y (size 2r + 1); splats reach support / 2 pixels from
//   the sample's pixel. The table is built once, at construction.
// - A descriptor is a code (1 box, also any code not listed; 2 cone;
//   3 Lanczos; 4 Mitchell; 5 B-spline; 6 Catmull-Rom; 7 smooth cubic;
//   8 quadric) and a size: the box's half-width, the radius of the cone,
//   cubic and quadric, the Lanczos lobe count.
// - A size that is not positive (or too small to give a finite weight)
//   makes a point filter: weight 1 for the pixel the sample lies in, so a
//   degenerate setting never produces infinite or not-a-number pixels. Sizes
//   above kPixelFilterMaxSize are held at it, which bounds the table.
// - Filters are read-only after construction; render threads share them.
#pragma once

#include <cstdint>

struct PixelFilterDescriptor {
    int32_t code;
    float parameter;
};

enum PixelFilterCode : int32_t {
    pixelFilterBox = 1,
    pixelFilterCone = 2,
    pixelFilterLanczos = 3,
    pixelFilterMitchell = 4,
    pixelFilterSpline = 5,
    pixelFilterCatmull = 6,
    pixelFilterCubic = 7,
    pixelFilterQuadric = 8
};

// Largest size (half-width or radius) a sized filter takes.
constexpr float kPixelFilterMaxSize = 64.0f;

// The setting keyword of a code ("box" ... "quadric"); "box" for any code not listed.
const char* pixelFilterKeyword(int32_t code);

class PixelFilter {
public:
    PixelFilter() = default;
    PixelFilter(const PixelFilter&) = delete;
    PixelFilter& operator=(const PixelFilter&) = delete;

    // --- virtual operations, in slot order
    virtual ~PixelFilter();
    virtual float weight(float dx, float dy) const = 0;
    virtual int32_t support() const = 0;
    // True when every sample can go into its own pixel.
    virtual bool isSinglePixel() const;

    // Table entry at the whole-pixel offset (dx, dy) from the centre; 0
    // outside the table.
    float tableWeight(int32_t dx, int32_t dy) const;

    // The filter of a descriptor, its table built; null without memory.
    static PixelFilter* create(const PixelFilterDescriptor& descriptor);

    float* table = nullptr;  // size x size, row by row; entry (r + i, r + j) = weight(j, i)
    int32_t size = 0;        // 2r + 1
    int32_t radius = 0;      // r

protected:
    // Every constructor ends with this (virtual calls reach the final class).
    void buildTable();
};

// Support of the sized filters: 1 - trunc(-2a), at least 1.
int32_t sizedFilterSupport(float a);

class pf_box final : public PixelFilter {
public:
    explicit pf_box(float halfWidth);
    float weight(float dx, float dy) const override;
    int32_t support() const override;
    bool isSinglePixel() const override;

    float half;     // H (0 for the point filter)
    float inverse;  // 1 / (4 H²)
};

class pf_cone final : public PixelFilter {
public:
    explicit pf_cone(float radius);
    float weight(float dx, float dy) const override;
    int32_t support() const override;

    float a;
    float volume;  // π a³ / 3
};

class pf_lanczos final : public PixelFilter {
public:
    // Lobes clamped to 1 ... 10.
    explicit pf_lanczos(int32_t lobes);
    float weight(float dx, float dy) const override;
    int32_t support() const override;

    float normaliser;
    int32_t lobes;
};

class pf_mitchell final : public PixelFilter {
public:
    pf_mitchell();
    float weight(float dx, float dy) const override;
    int32_t support() const override;
};

class pf_spline final : public PixelFilter {
public:
    pf_spline();
    float weight(float dx, float dy) const override;
    int32_t support() const override;
};

class pf_catmull final : public PixelFilter {
public:
    pf_catmull();
    float weight(float dx, float dy) const override;
    int32_t support() const override;
};

class pf_cubic final : public PixelFilter {
public:
    explicit pf_cubic(float radius);
    float weight(float dx, float dy) const override;
    int32_t support() const override;

    float a, a2, a3;
    float normaliser;  // 2π (2 / (5a³) + 0.5 - 3 / (4a²))
};

class pf_quadric final : public PixelFilter {
public:
    explicit pf_quadric(float radius);
    float weight(float dx, float dy) const override;
    int32_t support() const override;

    float a, a2;
    float unused = 0.0f;
    float normaliser;  // 2a / 3
};

// Post-process filters: shader nodes that change a finished frame. The scene
// runs its post-processor node after sampling; "view postProcess" runs one
// once on a view's frame; "shaderNode ..., postProcess" names one.
//
// Conventions:
// - `processBitmap` (the node's slot 16) is the one entry: it takes a float
//   RGB image, a float RGBA image or the frame buffers and picks the form
//   the filter works on by its requirement word (`requirementFlags`, slot
//   17), copying into a temporary when the given image is of another form.
// - Requirement bits: reqDepth and reqNormal ask the sampler for those
//   auxiliary buffers; reqRGB, reqRGBA and reqBuffers say which form the
//   filter works on.
// - The auxiliary argument is the view's `RenderBuffers` (may be null).
// - Filters are fixed after construction; bitmaps they hold are counted.
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "core/strings.h"
#include "core/vecmath.h"
#include "geometry/mesh/meshshading.h"
#include "image/imageio.h"

class Bitmap;
class EasyThreadsGroup;
class PGTextStream;
class BitmapFloatGray;
class BitmapFloatRGB;
class BitmapFloatRGBA;
class bmp_multibuffers;
struct RenderBuffers;

class MPostProcessor : public MShaderNode {
public:
    enum : uint32_t {
        reqDepth = 0x1,
        reqNormal = 0x2,
        reqRGBA = 0x10000,
        reqRGB = 0x20000,
        reqBuffers = 0x40000,
    };

    // Applies the filter; answers 1, or -1 when a file it writes failed (the
    // statement that ran it fails; a chain still runs its other filters).
    int32_t processBitmap(Bitmap* bitmap, void* auxiliary) override;
    uint32_t requirementFlags() override { return requirements(); }

    virtual uint32_t requirements() const = 0;
    virtual void applyRGB(BitmapFloatRGB& image);
    virtual void applyRGBA(BitmapFloatRGBA& image);
    virtual void applyBuffers(bmp_multibuffers& buffers, RenderBuffers* auxiliary);

protected:
    bool failed = false;  // set by a filter whose file was not written
};

// The frame's depth: its Zbuffer channel, else the auxiliary depth buffer
// when it holds pixels, else null.
BitmapFloatGray* frameDepth(bmp_multibuffers& buffers, RenderBuffers* auxiliary);

// A 5 x 5 convolution (row by row; zero where not given).
class p_filter : public MPostProcessor {
public:
    p_filter();
    uint32_t requirements() const override { return reqRGB | reqBuffers; }
    void applyRGB(BitmapFloatRGB& image) override;
    // The main colour channel, then the first scalar channel.
    void applyBuffers(bmp_multibuffers& buffers, RenderBuffers* auxiliary) override;
    float kernel[25];
};

class p_add : public MPostProcessor {
public:
    explicit p_add(const Vec3f& c) : colour(c) {}
    uint32_t requirements() const override { return reqRGB; }
    void applyRGB(BitmapFloatRGB& image) override;
    Vec3f colour;
};

class p_mult : public MPostProcessor {
public:
    explicit p_mult(const Vec3f& c) : colour(c) {}
    uint32_t requirements() const override { return reqRGB; }
    void applyRGB(BitmapFloatRGB& image) override;
    Vec3f colour;
};

// Every channel c to c^exponent.
class p_gamma : public MPostProcessor {
public:
    explicit p_gamma(float e) : exponent(e) {}
    uint32_t requirements() const override { return reqRGB; }
    void applyRGB(BitmapFloatRGB& image) override;
    float exponent;
};

// c to (1 - a) c + a (R + G + B) / 3.
class p_desaturate : public MPostProcessor {
public:
    explicit p_desaturate(float a) : amount(a) {}
    uint32_t requirements() const override { return reqRGB; }
    void applyRGB(BitmapFloatRGB& image) override;
    float amount;
};

// Every channel divided by b m + (1 - b), m the image's mean; a divisor of
// 0 (or not finite) leaves the image as it is.
class p_autoexposure : public MPostProcessor {
public:
    explicit p_autoexposure(float b) : blend(b) {}
    uint32_t requirements() const override { return reqRGB; }
    void applyRGB(BitmapFloatRGB& image) override;
    float blend;
};

// Stretches the range between the low and the high share of the pixels'
// brightness histogram to 0 ... 1; an empty range leaves the image as it is.
class p_histogramfix : public MPostProcessor {
public:
    p_histogramfix(float l, float h, int32_t bins = 1000) : low(l), high(h), binCount(bins) {}
    uint32_t requirements() const override { return reqRGB; }
    void applyRGB(BitmapFloatRGB& image) override;
    float low, high;
    int32_t binCount;
};

// A separable Gaussian: weights exp(-(i q / s)^2) for |i| <= (ceil(s) - 1) / 2;
// result = kept x image + (1 - kept) x blurred. A size of 0 or less (or not
// finite) leaves the image as it is.
class p_gblur : public MPostProcessor {
public:
    p_gblur(float s, float k, float q) : size(s), kept(k), cutOff(q) {}
    uint32_t requirements() const override { return reqRGB; }
    void applyRGB(BitmapFloatRGB& image) override;
    float size, kept, cutOff;
};

// Pastes the bitmap at (x, y) with alpha blending.
class p_bitmapoverlay : public MPostProcessor {
public:
    p_bitmapoverlay(Bitmap* bitmap, int32_t x, int32_t y);
    uint32_t requirements() const override { return reqRGB; }
    void applyRGB(BitmapFloatRGB& image) override;
    ObjectRef bitmap;
    int32_t x, y;
};

// Saves the image (unchanged) to a file; a failed save says so on the log and
// fails the filter.
class p_saveimage : public MPostProcessor {
public:
    p_saveimage(const char* file, const ImageFormat& format, PGTextStream* log);
    uint32_t requirements() const override { return reqRGB; }
    void applyRGB(BitmapFloatRGB& image) override;
    OwnedString fileName;
    ImageFormat format;
    PGTextStream* log;  // not owned: the instance's, which outlives its nodes
};

// Saves the depth (saveZ) or normal buffer as Radiance HDR: the auxiliary
// buffer when there is one, else the frame's channel; nothing without either.
class p_savebuffer : public MPostProcessor {
public:
    p_savebuffer(const char* file, bool normals, PGTextStream* log);
    uint32_t requirements() const override { return reqBuffers | (normals ? reqNormal : reqDepth); }
    void applyBuffers(bmp_multibuffers& buffers, RenderBuffers* auxiliary) override;
    OwnedString fileName;
    bool normals;
    PGTextStream* log;
};

// Converts a direction map between its signed (-1 ... 1) and compressed
// (0 ... 1) forms; checking first, a map already in the wanted form (or in
// neither) stays as it is.
class p_compressDirectionMap : public MPostProcessor {
public:
    p_compressDirectionMap(bool c, bool check) : compress(c), checkFirst(check) {}
    uint32_t requirements() const override { return reqRGB; }
    void applyRGB(BitmapFloatRGB& image) override;
    bool compress, checkFirst;
};

// Chromatic aberration: each pixel gathers the image scaled about the centre
// by 1 / (1 + k) for samples spread over the spectrum, k growing with the
// distance from the centre (k = t P strength, P = r^(2 exponent)), each
// weighted by its spectral colour. Rows are shared among the workers (on
// the caller alone without a group); the filter itself is not changed.
class p_channelshift : public MPostProcessor {
public:
    // strength < 0 runs the spectrum the other way; at least 3 samples.
    p_channelshift(EasyThreadsGroup* workers, int32_t jobs, float centreX, float centreY, float strength,
                   float pixelAspect, float aberrationGamma, int32_t samples);
    uint32_t requirements() const override { return reqRGB; }
    void applyRGB(BitmapFloatRGB& image) override;

    EasyThreadsGroup* workers;  // not owned: the instance's
    int32_t jobs;
    float centreX, centreY;
    float strength;  // |strength|
    float pixelAspect;
    int32_t samples;
    bool reversed;
    float exponent;  // aberration gamma / 2
};

// A single-image stereogram: the pattern repeats across each row at the
// separation the depth asks for (the full pattern width at the farthest
// depth, 16 % less at the nearest), starting from a strip of the pattern at
// `position`. Needs a depth (frameDepth), taken along the view axis where
// the render buffers keep the rays' cosines; a pattern wider than the image is
// clipped to it, one without rows draws nothing.
class p_stereogram : public MPostProcessor {
public:
    p_stereogram(Bitmap* pattern, int32_t position, int32_t seed);
    uint32_t requirements() const override { return reqBuffers | reqDepth; }
    void applyBuffers(bmp_multibuffers& buffers, RenderBuffers* auxiliary) override;
    ObjectRef pattern;
    int32_t position;
    int32_t seed;  // kept for the record; the pattern is not randomised
};

// Glow: each lit pixel keeps `strength` of its colour and spreads the rest
// through the glow image over a square of half-size `size`.
class p_glow : public MPostProcessor {
public:
    p_glow(Bitmap* image, float strength, float size);
    uint32_t requirements() const override { return reqBuffers; }
    void applyBuffers(bmp_multibuffers& buffers, RenderBuffers* auxiliary) override;
    ObjectRef image;
    float strength, size;
};

// Depth of field from the depth: each lit pixel spreads its colour through
// the iris image over a half-size (depth - distance) x factor, at most
// (maxSize - 2) / 2; in front of the focus the iris is mirrored. Without a
// depth it does nothing.
class p_dof : public MPostProcessor {
public:
    p_dof(Bitmap* iris, float distance, float factor, int32_t maxSize);
    uint32_t requirements() const override { return reqBuffers | reqDepth; }
    void applyBuffers(bmp_multibuffers& buffers, RenderBuffers* auxiliary) override;
    ObjectRef iris;
    float distance, factor;
    int32_t maxSize;
};

// Alpha trim: `steps` times, every alpha becomes the least alpha of its 3 x 3
// neighbourhood (edges repeated), so transparent borders grow by a pixel a step.
class p_trimAlpha : public MPostProcessor {
public:
    explicit p_trimAlpha(int32_t s) : steps(s) {}
    uint32_t requirements() const override { return reqBuffers; }
    void applyBuffers(bmp_multibuffers& buffers, RenderBuffers* auxiliary) override;
    int32_t steps;
};

// Depth-guided erosion: up to `strength` steps, every depth becomes the least
// of its 3 x 3 neighbourhood and a pixel whose depth that lowers takes the
// colour of the neighbour it came from (the nearer surface grows over the
// farther one); a step that changes nothing ends it. Needs a depth; the
// frame's depth is left as it was.
class p_erode : public MPostProcessor {
public:
    explicit p_erode(int32_t s) : strength(s) {}
    uint32_t requirements() const override { return reqBuffers | reqDepth; }
    void applyBuffers(bmp_multibuffers& buffers, RenderBuffers* auxiliary) override;
    int32_t strength;
};

// Alpha erosion guided by colour: `steps` times, a pixel whose colour's mean
// is at most `level` takes the least alpha of its 3 x 3 neighbourhood; the
// brighter pixels keep theirs (dark fringes around cut-outs go transparent).
// Maps every pixel with a tone-mapper node's tone mapper (built afresh for
// each frame); the node is counted.
class p_tonemap : public MPostProcessor {
public:
    explicit p_tonemap(MShaderNode* toneMapper);
    uint32_t requirements() const override { return reqRGB; }
    void applyRGB(BitmapFloatRGB& image) override;
    ObjectRef toneMapper;
};

// A p_tonemap over the node run once on the frame (the tone-mapper nodes'
// processBitmap, installed by Scene::install).
int32_t toneMapPostProcess(MShaderNode* toneMapper, Bitmap* bitmap, void* auxiliary);

class p_erodeAlpha : public MPostProcessor {
public:
    p_erodeAlpha(float l, int32_t s) : level(l), steps(s) {}
    uint32_t requirements() const override { return reqBuffers; }
    void applyBuffers(bmp_multibuffers& buffers, RenderBuffers* auxiliary) override;
    float level;
    int32_t steps;
};

// Bitmaps: the base of every two-dimensional pixel array of the engine.
//
// Textures read from files, render buffers and their channels, depth and mask
// buffers, bump gradients, shadow and displacement maps all derive from
// `Bitmap` and are reached only through its virtual operations, so code
// written against `Bitmap` works on every pixel type.
//
// Conventions:
// - Pixel arrays are row-major without gaps: pixel (x, y) is element
//   x + y * width, row 0 first.
// - Colour values travel as `rgb`, `rgba` and gray floats with the nominal
//   range 0..1. Float storage keeps any value; byte storage clamps to 0..1,
//   multiplies by 255 and truncates (not-a-number stores as 0).
// - Texture lookups map (u, v) to the continuous pixel position
//   (width * u - 0.5, height * v - 0.5) and wrap around both edges, so pixel
//   centres lie at u = (x + 0.5) / width.
// - Each colour accessor has a base form derived from a narrower one (RGBA
//   from RGB with alpha 1, gray from the mean of r, g, b, every setter from
//   `setPixelRGB`); the storage classes (image/bitmap_templates.h) override the
//   forms their storage serves directly.
// - Pixel accessors of the storage classes check their coordinates: a read
//   outside the bitmap answers black (alpha 1), a write outside is ignored.
//   Scripts and file readers reach them with coordinates of their own.
// - Counted as an `autoobject`; no operation takes a lock. Any number of
//   threads may read a bitmap whose mip levels and bump companion are built;
//   writers (size, pixels, invalidate, analyze, builds) run alone.
// - Nothing here throws; failed allocations leave a bitmap empty (0 x 0).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/autoobject.h"
#include "core/raytraceinitable.h"

class PGTextStream;
class cext_stream;
class RasterImageView;
class BitmapVec2d;
class BitmapCharRGBA;
class BitmapFloatRGB;
class BitmapFloatRGBA;
class BitmapFloatGray;
class bmp_multibuffers;
struct SharedHolderSlot;
struct ImageFormat;

struct rgb {
    float r, g, b;
};

struct rgba {
    float r, g, b, a;
};

// A texture lookup with its footprint: (u, v), then the derivative of (u, v)
// along the image x direction, then along the image y direction.
struct TexCoordDeriv {
    float u, v;
    float dudx, dvdx;
    float dudy, dvdy;
};

// How filtered sampling picks its mip level and taps.
struct MipSampleParams {
    float levelShift;  // added to the chosen level
    int32_t maxAniso;  // most taps along the footprint's major axis
};

// Pixel-type codes answered by `Bitmap::pixelType`.
enum BitmapPixelType : int32_t {
    pixelTypeNone = 0,       // no pixels of its own (base, frame buffers)
    pixelTypeFloatGray = 1,
    pixelTypeFloatRGB = 2,
    pixelTypeFloatRGBInRGBA = 3,  // r, g, b in a four-float cell (export only)
    pixelTypeFloatRGBA = 4,
    pixelTypeCharGray = 5,
    pixelTypeCharRGBA = 6,
    pixelTypeVec2 = 7,
    pixelTypeBitplane = 8
};

// Capability bits (`Bitmap::channelCapabilities`, creation requests).
enum : uint32_t {
    capAlpha = 1u,       // an alpha channel
    capFloatRequest = 2u,  // accepted by the creation rule as a float request
    capFloatRange = 4u,  // values outside 0..1 or between the 1/255 steps
    capColour = 8u       // three independent channels
};

// Flag bits of `Bitmap::flags`.
enum : uint32_t {
    bitmapChanged = 1u,      // pixels or size changed since the last analyze
    bitmapHasAlpha = 2u,     // analyze: some alpha is not 1
    bitmapAllGray = 4u,      // analyze: every pixel has r = g = b
    bitmapExternal = 8u,     // the pixel array belongs to the caller
    bitmapReadIncomplete = 0x10u  // the file it was read from ended early or
                                  // was damaged: the part not read is black
};

// Render-initialisation request bits handled by `Bitmap::raytraceInit`.
enum : int32_t {
    bitmapInitMipLevels = 0x100,
    bitmapInitBump = 0x200,
    bitmapInitBumpMipLevels = 0x400
};

// Conversion request: each mode 1 automatic, 2 off, 3 on, any other value
// keeps the source's bit; then the number of successive halvings.
struct BitmapConvertRequest {
    int32_t floatMode;
    int32_t colourMode;
    int32_t alphaMode;
    int32_t halvings;
};

// Anything that maps one colour in place (slots getPixelMapped*).
class BitmapColourMap {
public:
    virtual void mapColour(rgba& c) const = 0;

protected:
    ~BitmapColourMap() = default;
};

struct BitmapAnalysis {
    uint32_t flags;
    float average;
};

struct NormalMapDetection {
    bool unit;
    bool centred;
};

class Bitmap : public autoobject, public RaytraceInitable {
public:
    Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // --- the virtual operations, in slot order
    ~Bitmap() override;
    // Builds mip levels (0x100), the bump companion (0x200) and its levels
    // (0x400) as asked; 1 on success, 0 when a requested build fails.
    virtual int32_t raytraceInit(int32_t flags);
    virtual void raytraceExit(int32_t flags);
    // The same two as the scene's init sets call them.
    int raytraceInit(uint32_t flags) override { return raytraceInit(int32_t(flags)); }
    void raytraceExit(uint32_t flags) override { raytraceExit(int32_t(flags)); }
    virtual void setSize(int32_t width, int32_t height);
    // Uses the caller's array (w * h pixels of the class's type) without
    // taking ownership; only storage classes accept.
    virtual bool attachExternal(void* pixels, int32_t width, int32_t height);
    virtual void clear();
    virtual int32_t width();
    virtual int32_t height();
    virtual void getSize(int32_t& width, int32_t& height);
    virtual int32_t pixelType();
    virtual void* pixelData();
    virtual rgba sampleRGBAFiltered(const TexCoordDeriv& c, const MipSampleParams& m);
    virtual rgb sampleRGBFiltered(const TexCoordDeriv& c, const MipSampleParams& m);
    virtual rgba sampleRGBA(float u, float v);
    virtual rgb sampleRGB(float u, float v);
    virtual rgba getPixelRGBA(int32_t x, int32_t y);
    virtual rgb getPixelRGB(int32_t x, int32_t y);
    virtual float sampleGrayFiltered(const TexCoordDeriv& c, const MipSampleParams& m);
    virtual float sampleGray(float u, float v);
    virtual float getPixelGray(int32_t x, int32_t y);
    virtual void getPixelMappedD(int32_t x, int32_t y, const BitmapColourMap& map, double out[4]);
    virtual rgba getPixelMapped(int32_t x, int32_t y, const BitmapColourMap& map);
    virtual void getPixelRGBAD(int32_t x, int32_t y, double out[4]);
    virtual rgba getPixelRGBACopy(int32_t x, int32_t y);
    virtual void setPixelRGBA(int32_t x, int32_t y, const rgba& c);
    virtual void setPixelRGB(int32_t x, int32_t y, const rgb& c);
    virtual void setPixelGray(int32_t x, int32_t y, float v);
    virtual void setPixelRGBAD(int32_t x, int32_t y, const double c[4]);
    virtual void setPixelRGBACopy(int32_t x, int32_t y, rgba c);
    virtual void setPixelRGBD(int32_t x, int32_t y, const double c[3]);
    virtual void setPixelRGBCopy(int32_t x, int32_t y, rgb c);
    virtual void invalidate();
    virtual BitmapVec2d* bumpCompanion();
    virtual Bitmap* asDisplaceMap();
    virtual Bitmap* asShadowMap();
    virtual int32_t buildMipLevels();
    virtual int32_t buildBump();
    virtual bool hasPixels();
    virtual BitmapCharRGBA* asCharRGBA();
    virtual BitmapFloatRGB* asFloatRGB();
    virtual BitmapFloatRGBA* asFloatRGBA();
    virtual BitmapFloatGray* asFloatGray();
    virtual bmp_multibuffers* asMultiBuffers();
    virtual bool hasOutOfRangeValues();
    virtual bool isColoured();
    virtual bool hasAlphaCached();
    virtual bool hasAlpha();
    // 800000000 + x * 10000 + y of the first pixel whose gray is not finite; 0 when none.
    virtual int32_t findNonFinitePixel();
    virtual int32_t flipVertical();
    // Writes every pixel in the layout of a pixel-type code (1 to 6); the
    // buffer holds width * height cells of that layout.
    virtual void exportPixels(void* buffer, int32_t code);
    virtual void printInfo(PGTextStream& out, const SharedHolderSlot* entry, int32_t flags);

    // --- shared operations, all through the virtual accessors
    void fill(const rgba& c);
    void fillGray(float v);
    bool ensureSize(int32_t width, int32_t height);
    void copyFrom(Bitmap& source);
    static Bitmap* createForCapabilities(uint32_t bits);
    Bitmap* clone();
    Bitmap* convert(const BitmapConvertRequest& request);
    static Bitmap* convertReplace(Bitmap* bitmap, const BitmapConvertRequest& request);
    Bitmap* convertOrClone(const BitmapConvertRequest& request);
    rgb sumRGB();
    rgb averageRGB();
    rgb sumSquaresRGB();
    rgb meanSquaresRGB();
    rgb channelMax(bool skipHuge);
    rgb channelMin();
    BitmapAnalysis analyze();
    uint32_t requiredCapabilities();
    int32_t mipLevelCount();
    NormalMapDetection detectNormalMap();
    // Capability bits of a pixel-type code.
    static uint32_t capabilitiesOf(int32_t pixelType);
    uint32_t channelCapabilities() { return capabilitiesOf(pixelType()); }
    // This bitmap becomes the half-size box-filtered copy of `source`.
    void downsampleFrom(Bitmap& source);
    void downsampleInPlace();

    // --- drawing, compositing, resampling, serialisation (image/bitmap_draw.h)
    void drawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const rgba& c);
    void drawCircle(int32_t cx, int32_t cy, int32_t r, const rgba& c);
    // drawCircle's outline for a radius far past the bitmap, clipped to it.
    void drawLargeCircle(int64_t cx, int64_t cy, int64_t r, const rgba& c);
    void floodFill(int32_t x, int32_t y, const rgba& fill, float tolerance);
    void drawText(const char* text, Bitmap& atlas, const int16_t* glyphs);
    void fillChecker(int32_t width, int32_t height, int32_t cell, const rgba& first, const rgba& second);
    void paste(Bitmap& source, int32_t x, int32_t y, bool blend);
    void copyRect(Bitmap& source, int32_t dx, int32_t dy, int32_t sx, int32_t sy, int32_t w, int32_t h,
                  bool blend);
    void compositeOver(Bitmap* background);
    void addRGB(Bitmap& other);
    void multiplyAdd(Bitmap& a, Bitmap& b, Bitmap& weight);
    void copyFromImage(const RasterImageView* image);
    void resizeKeep(int32_t width, int32_t height);
    void scaleOffset(const rgba& mul, const rgba& add);
    void alphaFromGray(Bitmap& other);
    void grayAll();
    void clampRGBMax(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float v);
    void clampRGBMin(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float v);
    void resampleFiltered(Bitmap& source, const MipSampleParams& m, float width, float height, float scale);
    bool serialisePixels(cext_stream* stream, int32_t flags);

    // --- whole-image filters (image/bitmap_filters.h)
    void bleed(float threshold, int32_t iterations, Bitmap* alpha);
    void normalsFromPositions(Bitmap& positions);

    // Replaces the contents by an image file read through the loader chain
    // (image/bitmapholder.h); empty when nothing could read it.
    void loadFile(const char* path, float parameter);

    // Writes the bitmap to a file by the record's format code (image/imageio.cpp).
    bool save(const char* path, const ImageFormat& format);
    // Writes the bitmap as script text (image/bitmap_script.cpp).
    static bool writeScript(Bitmap& bitmap, cext_stream* out, const char* name);

    int32_t bmWidth = 0;
    int32_t bmHeight = 0;
    uint32_t flags = bitmapChanged;
    float average = 0.0f;
    void* pixels = nullptr;
    // The bytes of `pixels` counted as held (memlimit::noteHeld) while they are.
    uint64_t heldPixelBytes = 0;
};

// Byte of a float channel: clamped to 0..1, times 255, truncated; not-a-number gives 0.
uint8_t floatToByte(float v);

// Gray of three channels: their mean. A gray colour (three equal channels) is
// its own value: the sum divided by three can come out one rounding step
// below it, and the truncating byte conversion then loses a level.
inline float grayOfChannels(float r, float g, float b)
{
    return r == g && g == b ? r : (r + g + b) / 3.0f;
}

// Member definitions of the bitmap storage templates. Include only from a
// .cpp that instantiates them (image/bitmap_templates.cpp does for the
// engine's pixel types).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "core/cextfs.h"
#include "core/memorylimit.h"
#include "image/bitmap_templates.h"

namespace bitmap_detail {

// ---- reading a stored pixel into an interpolation type
inline void load(const FloatGray& p, FloatGray& out) { out = p; }
inline void load(const CharGray& p, FloatGray& out) { out.v = p.v / 255.0f; }
// Three-channel pixels reach the gray type through grayOfChannels before blending, so a gray
// bilinear lookup mixes gray values and not colours.
inline void load(const rgb& p, FloatGray& out) { out.v = grayOfChannels(p.r, p.g, p.b); }
inline void load(const rgb& p, rgb& out) { out = p; }
// Alpha plays no part in the gray value: a fully transparent white pixel reads as bright as an
// opaque one.
inline void load(const rgba& p, FloatGray& out) { out.v = grayOfChannels(p.r, p.g, p.b); }
inline void load(const rgba& p, rgb& out) { out = rgb{p.r, p.g, p.b}; }
inline void load(const rgba& p, rgba& out) { out = p; }
inline void load(const CharRGBA& p, FloatGray& out)
{
    // The bytes are added as integers and divided once by 765 = 3 * 255, so (255, 255, 255) gives
    // exactly 1 and the sum carries no rounding error.
    out.v = (static_cast<int>(p.r) + static_cast<int>(p.g) + static_cast<int>(p.b)) / 765.0f;
}
inline void load(const CharRGBA& p, rgb& out) { out = rgb{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f}; }
inline void load(const CharRGBA& p, rgba& out)
{
    out = rgba{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}
inline void load(const Vec2RG& p, Vec2RG& out) { out = p; }

// ---- interpolation types to interface values
inline float toGray(const FloatGray& g) { return g.v; }
// The length is taken after blending, so opposite vectors cancel: (1, 0) and (-1, 0) in equal
// parts give 0, not 1.
inline float toGray(const Vec2RG& p) { return std::sqrt(p.x * p.x + p.y * p.y); }
inline rgb toRGB(const FloatGray& g) { return rgb{g.v, g.v, g.v}; }
inline rgb toRGB(const rgb& c) { return c; }
inline rgb toRGB(const Vec2RG& p) { return rgb{p.x, p.y, 0.0f}; }
inline rgba toRGBA(const FloatGray& g) { return rgba{g.v, g.v, g.v, 1.0f}; }
// Types without an alpha channel report themselves as opaque.
inline rgba toRGBA(const rgb& c) { return rgba{c.r, c.g, c.b, 1.0f}; }
inline rgba toRGBA(const rgba& c) { return c; }
inline rgba toRGBA(const Vec2RG& p) { return rgba{p.x, p.y, 0.0f, 1.0f}; }

// ---- weighted sums
inline void zero(FloatGray& t) { t.v = 0.0f; }
inline void zero(rgb& t) { t = rgb{0.0f, 0.0f, 0.0f}; }
// Alpha starts at 0 like the colours, not at 1, because it is accumulated with the same weights;
// four opaque pixels whose weights sum to 1 give alpha 1 again.
inline void zero(rgba& t) { t = rgba{0.0f, 0.0f, 0.0f, 0.0f}; }
inline void zero(Vec2RG& t) { t = Vec2RG{0.0f, 0.0f}; }
inline void madd(FloatGray& acc, float w, const FloatGray& t) { acc.v += w * t.v; }
inline void madd(rgb& acc, float w, const rgb& t)
{
    acc.r += w * t.r;
    acc.g += w * t.g;
    acc.b += w * t.b;
}
inline void madd(rgba& acc, float w, const rgba& t)
{
    acc.r += w * t.r;
    acc.g += w * t.g;
    acc.b += w * t.b;
    acc.a += w * t.a;
}
inline void madd(Vec2RG& acc, float w, const Vec2RG& t)
{
    acc.x += w * t.x;
    acc.y += w * t.y;
}
inline void scale(FloatGray& t, float s) { t.v *= s; }
inline void scale(rgb& t, float s) { t.r *= s; t.g *= s; t.b *= s; }
inline void scale(rgba& t, float s) { t.r *= s; t.g *= s; t.b *= s; t.a *= s; }
inline void scale(Vec2RG& t, float s) { t.x *= s; t.y *= s; }

// ---- storing interface values
inline void storeRGBA(FloatGray& p, const rgba& c) { p.v = grayOfChannels(c.r, c.g, c.b); }
inline void storeRGB(FloatGray& p, const rgb& c) { p.v = grayOfChannels(c.r, c.g, c.b); }
inline void storeGray(FloatGray& p, float v) { p.v = v; }
// The channels are averaged as floats and converted to a byte once, so no rounding of single
// channels enters the result.
inline void storeRGBA(CharGray& p, const rgba& c) { p.v = floatToByte(grayOfChannels(c.r, c.g, c.b)); }
inline void storeRGB(CharGray& p, const rgb& c) { p.v = floatToByte(grayOfChannels(c.r, c.g, c.b)); }
inline void storeGray(CharGray& p, float v) { p.v = floatToByte(v); }
inline void storeRGBA(rgb& p, const rgba& c) { p = rgb{c.r, c.g, c.b}; }
inline void storeRGB(rgb& p, const rgb& c) { p = c; }
inline void storeGray(rgb& p, float v) { p = rgb{v, v, v}; }
inline void storeRGBA(rgba& p, const rgba& c) { p = c; }
// Storing without alpha makes the pixel opaque; the alpha it held before is lost.
inline void storeRGB(rgba& p, const rgb& c) { p = rgba{c.r, c.g, c.b, 1.0f}; }
inline void storeGray(rgba& p, float v) { p = rgba{v, v, v, 1.0f}; }
inline void storeRGBA(CharRGBA& p, const rgba& c)
{
    p = CharRGBA{floatToByte(c.r), floatToByte(c.g), floatToByte(c.b), floatToByte(c.a)};
}
inline void storeRGB(CharRGBA& p, const rgb& c)
{
    p = CharRGBA{floatToByte(c.r), floatToByte(c.g), floatToByte(c.b), 255};
}
inline void storeGray(CharRGBA& p, float v)
{
    uint8_t b = floatToByte(v);
    p = CharRGBA{b, b, b, 255};
}
// Blue and alpha have no place in a two-component pixel and are dropped.
inline void storeRGBA(Vec2RG& p, const rgba& c) { p = Vec2RG{c.r, c.g}; }
inline void storeRGB(Vec2RG& p, const rgb& c) { p = Vec2RG{c.r, c.g}; }
// The value goes into both components, while reading gray returns the vector's length: a stored 1
// reads back as about 1.414.
inline void storeGray(Vec2RG& p, float v) { p = Vec2RG{v, v}; }

// Declared without a body on purpose of the specialisations below: a new pixel type needs its own
// line here, or instantiating pixelType() for it does not build.
template <class P> constexpr int32_t pixelTypeOf();
template <> constexpr int32_t pixelTypeOf<FloatGray>() { return pixelTypeFloatGray; }
template <> constexpr int32_t pixelTypeOf<CharGray>() { return pixelTypeCharGray; }
template <> constexpr int32_t pixelTypeOf<rgb>() { return pixelTypeFloatRGB; }
template <> constexpr int32_t pixelTypeOf<rgba>() { return pixelTypeFloatRGBA; }
template <> constexpr int32_t pixelTypeOf<CharRGBA>() { return pixelTypeCharRGBA; }
template <> constexpr int32_t pixelTypeOf<Vec2RG>() { return pixelTypeVec2; }

// One wrapped axis of a bilinear lookup: the pixel index below the position
// in 0..size-1, the next one (wrapping) and the fraction between them.
// Positions that are not finite or lie far outside the tile still give
// indices inside the image.
struct WrappedAxis {
    int32_t i0, i1;
    float f;
};

// Example: pos -0.25 with size 4 has floor -1 and fraction 0.75; the index -1 wraps to 3 and its
// neighbour is 0, so the lookup blends across the tile's edge.
inline WrappedAxis wrapAxis(float pos, int32_t size)
{
    WrappedAxis a{0, 0, 0.0f};
    if (size <= 0) return a;
    float fl = std::floor(pos);
    // Catches not-a-number and infinite positions before the fraction is formed; the result is
    // then pixel 0 with fraction 0, so no such value reaches the weights.
    if (!std::isfinite(fl)) return a;
    a.f = pos - fl;
    int64_t i;
    // Converting a float beyond the range of int64_t is undefined, so large positions are reduced
    // with fmod while still floating point. Below the limit the cheaper integer remainder is
    // exact.
    if (std::fabs(fl) < 1.0e9f) {
        i = static_cast<int64_t>(fl) % size;
    } else {
        double m = std::fmod(static_cast<double>(fl), static_cast<double>(size));
        i = static_cast<int64_t>(m);
    }
    // Both the % operator and fmod keep the sign of the dividend, so a negative position leaves a
    // remainder in -(size - 1)..0 that has to be moved up.
    if (i < 0) i += size;
    a.i0 = static_cast<int32_t>(i);
    // With size 1 both indices become 0, and the blend is between the pixel and itself.
    a.i1 = a.i0 + 1 == size ? 0 : a.i0 + 1;
    return a;
}

// T, the blending type, is named by the caller and P is deduced from the array. Pixels are
// converted by load before they are weighted, so byte images blend in float precision. An empty
// image yields T's zero, which for rgba includes alpha 0.
template <class T, class P>
T bilinear(const P* px, int32_t w, int32_t h, float u, float v)
{
    T result;
    zero(result);
    if (!px || w <= 0 || h <= 0) return result;
    // Pixel centres lie at half positions: with w = 4, u = 0.125 gives position 0, exactly the
    // first pixel, while u = 0 gives -0.5, half the last column and half the first.
    WrappedAxis ax = wrapAxis(static_cast<float>(w) * u - 0.5f, w);
    WrappedAxis ay = wrapAxis(static_cast<float>(h) * v - 0.5f, h);
    // Widened before multiplying, since the product of two int32_t values could overflow on large
    // images.
    const size_t row0 = static_cast<size_t>(ay.i0) * static_cast<size_t>(w);
    const size_t row1 = static_cast<size_t>(ay.i1) * static_cast<size_t>(w);
    T p00, p10, p11, p01;
    load(px[row0 + ax.i0], p00);
    load(px[row0 + ax.i1], p10);
    load(px[row1 + ax.i1], p11);
    load(px[row1 + ax.i0], p01);
    const float fx = ax.f, fy = ay.f;
    // The four weights sum to 1. For fx = 0.25 and fy = 0.5 they are 0.375, 0.125, 0.125 and
    // 0.375, in the order of these lines.
    madd(result, (1.0f - fx) * (1.0f - fy), p00);
    madd(result, fx * (1.0f - fy), p10);
    madd(result, fx * fy, p11);
    madd(result, (1.0f - fx) * fy, p01);
    return result;
}

// Every element of the array set to one value; a value of zero bytes is
// written as a block.
template <class P>
void fillArray(P* px, size_t count, const P& value)
{
    if (!px || count == 0) return;
    static const P zeroValue{};
    // The comparison is of bytes, not of values: a component of -0.0 equals 0 but has its sign bit
    // set, so it takes the loop and keeps its sign.
    if (std::memcmp(&value, &zeroValue, sizeof(P)) == 0) {
        std::memset(static_cast<void*>(px), 0, count * sizeof(P));
        return;
    }
    for (size_t i = 0; i < count; ++i) px[i] = value;
}

}  // namespace bitmap_detail

// ------------------------------------------------------------ BitmapCoreTemplate

template <class P>
BitmapCoreTemplate<P>::~BitmapCoreTemplate()
{
    releaseArray();
}

// Can be repeated without harm, because the first call leaves a null pointer and a held count of
// 0. The external flag has to be tested before it is cleared, or the caller's array would be
// freed. It does not touch levels or companion; callers invalidate first.
template <class P>
void BitmapCoreTemplate<P>::releaseArray()
{
    if (pixels && !(flags & bitmapExternal)) std::free(pixels);
    if (heldPixelBytes) memlimit::noteHeld(-int64_t(heldPixelBytes));
    heldPixelBytes = 0;
    pixels = nullptr;
    flags &= ~bitmapExternal;
    bmWidth = bmHeight = 0;
}

// The old pixels are gone even if the size stays the same. Each early return below leaves an empty
// 0 x 0 bitmap and reports nothing, so callers find out through hasPixels().
template <class P>
void BitmapCoreTemplate<P>::setSize(int32_t w, int32_t h)
{
    // A virtual call: in the mip-mapped classes it also drops the levels and empties the
    // companion, which were derived from the pixels about to be freed.
    this->invalidate();
    releaseArray();
    if (w <= 0 || h <= 0) return;
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    // The first test catches a wrapped pixel count where size_t is narrow, the second a byte count
    // that would wrap when multiplied by sizeof(P).
    if (count / static_cast<size_t>(w) != static_cast<size_t>(h) ||
        count > std::numeric_limits<size_t>::max() / sizeof(P))
        return;
    // Every pixel is written below: more than the machine has would not
    // fail here but take it down.
    if (!memlimit::fitsPixels(uint64_t(w), uint64_t(h), sizeof(P), "a bitmap")) return;
    // Every pixel black, as setPixelRGBA of (0, 0, 0, 1) stores it. Where
    // black is all zero bytes the array comes zeroed: fresh pages are then
    // touched first by whoever writes them (a render's workers), not here.
    P black;
    // Black is all zero bytes for the gray, RGB and two-component types. The two types with alpha
    // store 1.0 or its byte there and so need the explicit fill.
    bitmap_detail::storeRGBA(black, rgba{0.0f, 0.0f, 0.0f, 1.0f});
    static const P zeroValue{};
    const bool zeroBlack = std::memcmp(&black, &zeroValue, sizeof(P)) == 0;
    void* array = zeroBlack ? allocateZeroedPixelArray(count * sizeof(P)) : allocatePixelArray(count * sizeof(P));
    if (!array) return;
    pixels = array;
    // What the script's bitmaps hold counts against later requests.
    heldPixelBytes = uint64_t(count) * sizeof(P);
    // Noted before the fill, so that a break during it can hand the same amount back through
    // releaseArray.
    memlimit::noteHeld(int64_t(heldPixelBytes));
    bmWidth = w;
    bmHeight = h;
    if (zeroBlack) return;
    // A large picture's black is written in parts, and Ctrl+C during a
    // statement's long step (a picture's decode, whose bitmap this is)
    // stops it there: the bitmap is then not made (writing a 10000 x 10000
    // float picture's 1.6 GB takes seconds on a loaded machine).
    constexpr size_t kPart = size_t(1) << 22;
    // A part is 4194304 pixels, so a 10000 x 10000 picture takes 24 parts, the last one shorter.
    // The break is asked for only above 16777216 pixels; 4096 x 4096 is just not above that and is
    // filled without asking.
    for (size_t done = 0; done < count; done += kPart) {
        if (count > 4 * kPart && cextStepBroken()) {
            releaseArray();
            return;
        }
        bitmap_detail::fillArray(typedPixels() + done, std::min(kPart, count - done), black);
    }
}

// The array stays the caller's: it must outlive its use here and is not counted as held memory. A
// null array or an empty size still returns true and leaves the bitmap empty.
template <class P>
bool BitmapCoreTemplate<P>::attachExternal(void* array, int32_t w, int32_t h)
{
    // Has to come before the flag is set: with bitmapExternal already on, releaseArray would take
    // the bitmap's own old array for a foreign one and leak it.
    this->clear();
    if (!array || w <= 0 || h <= 0) return true;
    bmWidth = w;
    bmHeight = h;
    flags |= bitmapExternal;
    pixels = array;
    return true;
}

template <class P>
void BitmapCoreTemplate<P>::clear()
{
    this->invalidate();
    releaseArray();
}

template <class P>
void BitmapCoreTemplate<P>::getSize(int32_t& w, int32_t& h)
{
    w = bmWidth;
    h = bmHeight;
}

// Writing through this pointer does not set the changed flag or drop derived levels; that takes a
// separate invalidate().
template <class P>
void* BitmapCoreTemplate<P>::pixelData()
{
    return pixels;
}

template <class P>
bool BitmapCoreTemplate<P>::hasPixels()
{
    return pixels != nullptr;
}

// ---------------------------------------------------- BitmapInterpolatedTemplate

template <class P, class G, class C, class A>
int32_t BitmapInterpolatedTemplate<P, G, C, A>::pixelType()
{
    return bitmap_detail::pixelTypeOf<P>();
}

// The three typed lookups differ only in the type that blends. For two-component pixels that is
// the vector itself, and the conversion to gray or colour follows in the sample methods.
template <class P, class G, class C, class A>
G BitmapInterpolatedTemplate<P, G, C, A>::bilinearGray(float u, float v) const
{
    return bitmap_detail::bilinear<G>(this->typedPixels(), this->bmWidth, this->bmHeight, u, v);
}

template <class P, class G, class C, class A>
C BitmapInterpolatedTemplate<P, G, C, A>::bilinearRGB(float u, float v) const
{
    return bitmap_detail::bilinear<C>(this->typedPixels(), this->bmWidth, this->bmHeight, u, v);
}

template <class P, class G, class C, class A>
A BitmapInterpolatedTemplate<P, G, C, A>::bilinearRGBA(float u, float v) const
{
    return bitmap_detail::bilinear<A>(this->typedPixels(), this->bmWidth, this->bmHeight, u, v);
}

template <class P, class G, class C, class A>
rgba BitmapInterpolatedTemplate<P, G, C, A>::sampleRGBA(float u, float v)
{
    return bitmap_detail::toRGBA(bilinearRGBA(u, v));
}

template <class P, class G, class C, class A>
rgb BitmapInterpolatedTemplate<P, G, C, A>::sampleRGB(float u, float v)
{
    return bitmap_detail::toRGB(bilinearRGB(u, v));
}

template <class P, class G, class C, class A>
float BitmapInterpolatedTemplate<P, G, C, A>::sampleGray(float u, float v)
{
    return bitmap_detail::toGray(bilinearGray(u, v));
}

template <class P, class G, class C, class A>
rgba BitmapInterpolatedTemplate<P, G, C, A>::getPixelRGBA(int32_t x, int32_t y)
{
    const P* p = this->pixelAt(x, y);
    if (!p) return rgba{0.0f, 0.0f, 0.0f, 1.0f};
    // Reading goes through the same load and conversion as sampling, so a pixel read directly and
    // one sampled at its centre follow the same channel rules.
    A t;
    bitmap_detail::load(*p, t);
    return bitmap_detail::toRGBA(t);
}

template <class P, class G, class C, class A>
rgb BitmapInterpolatedTemplate<P, G, C, A>::getPixelRGB(int32_t x, int32_t y)
{
    const P* p = this->pixelAt(x, y);
    if (!p) return rgb{0.0f, 0.0f, 0.0f};
    C t;
    bitmap_detail::load(*p, t);
    return bitmap_detail::toRGB(t);
}

template <class P, class G, class C, class A>
float BitmapInterpolatedTemplate<P, G, C, A>::getPixelGray(int32_t x, int32_t y)
{
    const P* p = this->pixelAt(x, y);
    if (!p) return 0.0f;
    G t;
    bitmap_detail::load(*p, t);
    return bitmap_detail::toGray(t);
}

template <class P, class G, class C, class A>
void BitmapInterpolatedTemplate<P, G, C, A>::setPixelRGBA(int32_t x, int32_t y, const rgba& c)
{
    // A write leaves levels and companion as they are; they show the old picture until
    // invalidate() is called, which callers do once after a batch of writes.
    if (P* p = this->pixelAt(x, y)) bitmap_detail::storeRGBA(*p, c);
}

template <class P, class G, class C, class A>
void BitmapInterpolatedTemplate<P, G, C, A>::fillStoredRGBA(const rgba& c)
{
    P value;
    bitmap_detail::storeRGBA(value, c);
    // An empty bitmap has a null array, which fillArray accepts. The value is converted once and
    // then copied, instead of once per pixel.
    bitmap_detail::fillArray(this->typedPixels(), static_cast<size_t>(this->bmWidth) * static_cast<size_t>(this->bmHeight), value);
}

template <class P, class G, class C, class A>
void BitmapInterpolatedTemplate<P, G, C, A>::fillStoredGray(float v)
{
    P value;
    bitmap_detail::storeGray(value, v);
    bitmap_detail::fillArray(this->typedPixels(), static_cast<size_t>(this->bmWidth) * static_cast<size_t>(this->bmHeight), value);
}

template <class P, class G, class C, class A>
void BitmapInterpolatedTemplate<P, G, C, A>::setPixelRGB(int32_t x, int32_t y, const rgb& c)
{
    if (P* p = this->pixelAt(x, y)) bitmap_detail::storeRGB(*p, c);
}

template <class P, class G, class C, class A>
void BitmapInterpolatedTemplate<P, G, C, A>::setPixelGray(int32_t x, int32_t y, float v)
{
    if (P* p = this->pixelAt(x, y)) bitmap_detail::storeGray(*p, v);
}

// ------------------------------------------- BitmapWithMipMapAndBumpTemplateExt

template <class Base>
BitmapWithMipMapAndBumpTemplateExt<Base>::~BitmapWithMipMapAndBumpTemplateExt()
{
    this->flags |= bitmapChanged;
    dropLevels();
    // Emptied before the reference is released, so that another holder of the companion is left
    // with an empty bitmap, not with slopes of a picture that is gone.
    if (Bitmap* companion = static_cast<Bitmap*>(static_cast<autoobject*>(bump.targetObject())))
        companion->clear();
    bump.release();
}

template <class Base>
void BitmapWithMipMapAndBumpTemplateExt<Base>::dropLevels()
{
    if (!levels) return;
    // Starts at 1 because entry 0 is this bitmap itself. Entries may be null after an interrupted
    // build, which delete accepts. No thread may be sampling meanwhile, since the samplers read
    // this array without a lock.
    for (int32_t i = 1; i < levelCount; ++i) delete levels[i];
    delete[] levels;
    levels = nullptr;
    levelCount = 0;
}

// The bitmap's own pixels stay; only what was computed from them goes. The next buildMipLevels or
// buildBump then starts afresh instead of returning early.
template <class Base>
void BitmapWithMipMapAndBumpTemplateExt<Base>::invalidate()
{
    this->flags |= bitmapChanged;
    dropLevels();
    if (autoobject* companion = bump.targetObject()) static_cast<Bitmap*>(companion)->clear();
}

template <class Base>
void BitmapWithMipMapAndBumpTemplateExt<Base>::clear()
{
    invalidate();
    this->releaseArray();
}

// Creates the companion on first use but does not fill it: until buildBump has run it may have no
// pixels. Null means there was no memory.
template <class Base>
BitmapVec2d* BitmapWithMipMapAndBumpTemplateExt<Base>::bumpCompanion()
{
    if (bump.empty()) {
        BitmapVec2d* companion = BitmapVec2d::create();
        if (!companion) return nullptr;
        bump.assignCounted(companion);
    }
    return static_cast<BitmapVec2d*>(static_cast<Bitmap*>(bump.targetObject()));
}

template <class Base>
int32_t BitmapWithMipMapAndBumpTemplateExt<Base>::buildMipLevels()
{
    // An existing chain counts as up to date, so changed pixels need invalidate() before this call
    // has an effect.
    if (levels) return 1;
    const int32_t count = this->mipLevelCount();
    Bitmap** array = new (std::nothrow) Bitmap*[count];
    if (!array) return 0;
    array[0] = this;
    // Cleared up front so that dropLevels can run at any point of the loop below.
    for (int32_t i = 1; i < count; ++i) array[i] = nullptr;
    // The chain is visible from here on while its entries are still null. The samplers test just
    // this pointer, so building must be finished before other threads sample.
    levels = array;
    levelCount = count;
    for (int32_t i = 1; i < count; ++i) {
        // Levels are of the plain Base type, so they carry neither a chain nor a companion of
        // their own.
        Base* level = new (std::nothrow) Base();
        if (!level) {
            dropLevels();
            return 0;
        }
        level->downsampleFrom(*levels[i - 1]);
        // Entered before the check, so that a level without pixels is freed by dropLevels together
        // with the others.
        levels[i] = level;
        if (!level->hasPixels()) {
            dropLevels();
            return 0;
        }
    }
    return 1;
}

// Turns the picture into slopes: the companion first receives a copy of the pixels, then each is
// replaced by its height differences to the left and upper neighbours. Returns 1 when the
// companion is ready, 0 on lack of memory.
template <class Base>
int32_t BitmapWithMipMapAndBumpTemplateExt<Base>::buildBump()
{
    BitmapVec2d* companion = bumpCompanion();
    if (!companion) return 0;
    // A companion with a size counts as finished; invalidate() on this bitmap empties it and so
    // forces a new build.
    if (companion->bmWidth != 0 && companion->bmHeight != 0) return 1;
    companion->copyFrom(*this);
    if (!companion->hasPixels()) return 0;
    const int32_t w = companion->bmWidth, h = companion->bmHeight;
    Vec2RG* px = companion->typedPixels();
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    // Height of each pixel: the gray of its RGBA reading (x, y, 0, 1).
    float* s = new (std::nothrow) float[n];
    if (!s) {
        // Without this the companion would keep the copied colours, and the size test above would
        // take them for finished slopes on the next call.
        companion->clear();
        return 0;
    }
    // The heights need an array of their own because the loop below overwrites the pixels while
    // later ones still need their neighbours' heights. Example: a pixel (0.6, 0.3) has height 0.3.
    for (size_t i = 0; i < n; ++i) s[i] = (px[i].x + px[i].y + 0.0f) / 3.0f;
    for (int32_t j = 0; j < h; ++j) {
        // The first row and column take their neighbour from the opposite edge, matching the
        // tiling of the lookups. In an image one pixel wide the neighbour is the pixel itself and
        // the slope is 0.
        const int32_t jp = j == 0 ? h - 1 : j - 1;
        for (int32_t i = 0; i < w; ++i) {
            const int32_t ip = i == 0 ? w - 1 : i - 1;
            const size_t k = static_cast<size_t>(j) * w + i;
            // Example: height 0.5 with 0.2 to the left gives x = 0.3, so a rise towards larger x
            // is positive.
            px[k].x = s[k] - s[static_cast<size_t>(j) * w + ip];
            px[k].y = s[k] - s[static_cast<size_t>(jp) * w + i];
        }
    }
    delete[] s;
    // Called on the companion, this marks it changed and drops its own derived data; the slopes
    // just written stay.
    companion->invalidate();
    return 1;
}

namespace bitmap_detail {

inline void divide(FloatGray& t, float s) { t.v /= s; }
inline void divide(rgb& t, float s) { t.r /= s; t.g /= s; t.b /= s; }
inline void divide(rgba& t, float s) { t.r /= s; t.g /= s; t.b /= s; t.a /= s; }
inline void divide(Vec2RG& t, float s) { t.x /= s; t.y /= s; }

// The anisotropic filter over the mip chain: taps along the footprint's major
// axis, each blended between two levels. `lookup` is the level's typed
// bilinear lookup.
template <class T, class Level>
T filtered(Bitmap* const* levels, int32_t levelCount, int32_t width, int32_t height,
           const TexCoordDeriv& c, const MipSampleParams& m, T (Level::*lookup)(float, float) const)
{
    const MipLevelChoice ch = chooseMipLevel(c, m, width, height);
    auto at = [&](int32_t lv, float u, float v) {
        return (static_cast<const Level*>(levels[lv])->*lookup)(u, v);
    };
    // Also takes the huge level given for footprints that are not finite. The last level is read
    // at the fixed position (0, 0), whatever the coordinates. Past this line level + 1 is still
    // inside the chain.
    if (ch.level >= levelCount - 1) return at(levelCount - 1, 0.0f, 0.0f);
    const int32_t n = anisoTapCount(ch, m);
    // The loop runs t + 1 times, which is n taps: n = 3 places them at e = -0.5, 0 and 0.5, from
    // one end of the major axis to the other. A single tap sits in the centre, avoiding 0 / 0.
    const int32_t t = n < 2 ? 0 : n - 1;
    T sum;
    zero(sum);
    float wsum = 0.0f;
    for (int32_t i = 0; i <= t; ++i) {
        const float e = t == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(t) - 0.5f;
        const float u = c.u + e * ch.axisU, v = c.v + e * ch.axisV;
        // Taps near the centre count more: three taps weigh 0.8, 1.3 and 0.8. No weight is below
        // 0.8, so the sum 2.9, or that of other counts, can be divided by without a test.
        const float w = 1.3f - std::fabs(e);
        T value = at(ch.level, u, v);
        scale(value, 1.0f - ch.fraction);
        // A fraction of 0.25 mixes 0.75 of this level with 0.25 of the next smaller one; with
        // fraction 0 the second lookup is skipped.
        if (ch.fraction > 0.0f) madd(value, ch.fraction, at(ch.level + 1, u, v));
        madd(sum, w, value);
        wsum += w;
    }
    divide(sum, wsum);
    return sum;
}

}  // namespace bitmap_detail

template <class Base>
rgba BitmapWithMipMapAndBumpTemplateExt<Base>::sampleRGBAFiltered(const TexCoordDeriv& c,
                                                                   const MipSampleParams& m)
{
    // Sampling never builds: render threads share the bitmap.
    if (!levels) return this->sampleRGBA(c.u, c.v);
    return bitmap_detail::toRGBA(bitmap_detail::filtered(levels, levelCount, this->bmWidth, this->bmHeight,
                                                         c, m, &Base::bilinearRGBA));
}

template <class Base>
rgb BitmapWithMipMapAndBumpTemplateExt<Base>::sampleRGBFiltered(const TexCoordDeriv& c,
                                                                 const MipSampleParams& m)
{
    // Until buildMipLevels has run, the derivatives are ignored and this is a plain bilinear
    // lookup.
    if (!levels) return this->sampleRGB(c.u, c.v);
    return bitmap_detail::toRGB(bitmap_detail::filtered(levels, levelCount, this->bmWidth, this->bmHeight,
                                                        c, m, &Base::bilinearRGB));
}

template <class Base>
float BitmapWithMipMapAndBumpTemplateExt<Base>::sampleGrayFiltered(const TexCoordDeriv& c,
                                                                    const MipSampleParams& m)
{
    if (!levels) return this->sampleGray(c.u, c.v);
    // For two-component bitmaps the vectors are filtered first and the length is taken of the
    // result.
    return bitmap_detail::toGray(bitmap_detail::filtered(levels, levelCount, this->bmWidth, this->bmHeight,
                                                         c, m, &Base::bilinearGray));
}

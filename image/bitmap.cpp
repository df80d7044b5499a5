/*
 * Supplies the base-class behaviour that pixel storage classes build on: fallback pixel access,
 * whole-image scans, fills, copies, conversion and halving. Most operations go through width(),
 * height() and the pixel getters and setters, so they work on whatever storage a derived class
 * has. Fallbacks chain from RGBA to RGB, where the base reads black and discards writes. Scan
 * results are cached in flags and average; bitmapChanged marks them stale until analyze() runs
 * again. Conversions pick a class from capability bits, copy or downsample into it, then check
 * hasPixels() to learn whether storage was obtained.
 */
#include "image/bitmap.h"

#include <cmath>
#include <new>

#include "core/textstream.h"
#include "image/bitmap_templates.h"

namespace {

constexpr float kFloatMax = 3.4028235e38f;

inline float grayOf(const rgb& c) { return grayOfChannels(c.r, c.g, c.b); }
inline float grayOf(const rgba& c) { return grayOfChannels(c.r, c.g, c.b); }

// A channel that cannot be stored in a byte without loss.
inline bool outOfByteRange(float v)
{
    if (!(v >= 0.0f && v <= 1.0f)) return true;  // not-a-number included
    float scaled = v * 255.0f;
    // Whole multiples survive: 1.0 scales to 255 and passes, while 0.5 scales to 127.5 and counts
    // as lossy.
    return scaled != std::floor(scaled);
}

}  // namespace

uint8_t floatToByte(float v)
{
    if (!(v > 0.0f)) return 0;  // negative and not-a-number
    if (v >= 1.0f) return 255;
    // Truncates rather than rounds, so 0.5 becomes 127.5 and is stored as 127. The two tests above
    // keep the product inside the byte range, which the cast depends on.
    return static_cast<uint8_t>(v * 255.0f);
}

Bitmap::Bitmap() = default;

Bitmap::~Bitmap()
{
    // Only the base's own part: the derived destructors have already run.
    flags |= bitmapChanged;
    bmWidth = bmHeight = 0;
}

// Returns 1 on success and 0 at the first step that fails. The base buildMipLevels() succeeds
// without doing anything, but the base buildBump() returns 0, so asking for bump data fails on a
// class that does not override it.
int32_t Bitmap::raytraceInit(int32_t initFlags)
{
    if ((initFlags & bitmapInitMipLevels) && !buildMipLevels()) return 0;
    if (!(initFlags & bitmapInitBump)) return 1;
    if (!buildBump()) return 0;
    // Looked at only when bitmapInitBump is set too. The companion is fetched after buildBump()
    // has succeeded, and its absence counts as failure.
    if (initFlags & bitmapInitBumpMipLevels) {
        Bitmap* companion = bumpCompanion();
        if (!companion || !companion->buildMipLevels()) return 0;
    }
    return 1;
}

void Bitmap::raytraceExit(int32_t) {}

// Records the dimensions but allocates nothing; storage is left to derived classes. clear() has to
// come first, because it zeroes the dimensions that are then assigned.
void Bitmap::setSize(int32_t w, int32_t h)
{
    clear();
    bmWidth = w;
    bmHeight = h;
}

bool Bitmap::attachExternal(void*, int32_t, int32_t) { return false; }

void Bitmap::clear()
{
    invalidate();
    bmWidth = bmHeight = 0;
}

int32_t Bitmap::width() { return bmWidth; }
int32_t Bitmap::height() { return bmHeight; }

void Bitmap::getSize(int32_t& w, int32_t& h)
{
    w = width();
    h = height();
}

int32_t Bitmap::pixelType() { return pixelTypeNone; }
void* Bitmap::pixelData() { return nullptr; }

// The base has no filtering: the derivatives and mip parameters are dropped and the plain sample
// at (u, v) is returned. The RGB and gray variants do the same.
rgba Bitmap::sampleRGBAFiltered(const TexCoordDeriv& c, const MipSampleParams&)
{
    return sampleRGBA(c.u, c.v);
}

rgb Bitmap::sampleRGBFiltered(const TexCoordDeriv& c, const MipSampleParams&)
{
    return sampleRGB(c.u, c.v);
}

// Lets a class that supplies only RGB sampling answer RGBA requests, as fully opaque. There is no
// fallback the other way: the base sampleRGB() gives black and does not consult this method.
rgba Bitmap::sampleRGBA(float u, float v)
{
    rgb c = sampleRGB(u, v);
    return rgba{c.r, c.g, c.b, 1.0f};
}

rgb Bitmap::sampleRGB(float, float) { return rgb{0.0f, 0.0f, 0.0f}; }

rgba Bitmap::getPixelRGBA(int32_t x, int32_t y)
{
    rgb c = getPixelRGB(x, y);
    return rgba{c.r, c.g, c.b, 1.0f};
}

rgb Bitmap::getPixelRGB(int32_t, int32_t) { return rgb{0.0f, 0.0f, 0.0f}; }

float Bitmap::sampleGrayFiltered(const TexCoordDeriv& c, const MipSampleParams&)
{
    return sampleGray(c.u, c.v);
}

float Bitmap::sampleGray(float u, float v) { return grayOf(sampleRGB(u, v)); }
float Bitmap::getPixelGray(int32_t x, int32_t y) { return grayOf(getPixelRGB(x, y)); }

// The colour map is applied to a local copy in float, and the result is widened to double
// afterwards. The stored pixel is unchanged, and out must have room for four values.
void Bitmap::getPixelMappedD(int32_t x, int32_t y, const BitmapColourMap& map, double out[4])
{
    rgba c = getPixelRGBA(x, y);
    map.mapColour(c);
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

rgba Bitmap::getPixelMapped(int32_t x, int32_t y, const BitmapColourMap& map)
{
    rgba c = getPixelRGBA(x, y);
    map.mapColour(c);
    return c;
}

void Bitmap::getPixelRGBAD(int32_t x, int32_t y, double out[4])
{
    rgba c = getPixelRGBA(x, y);
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

rgba Bitmap::getPixelRGBACopy(int32_t x, int32_t y) { return getPixelRGBA(x, y); }

// Alpha is lost here, so a class that stores alpha must override this setter.
void Bitmap::setPixelRGBA(int32_t x, int32_t y, const rgba& c)
{
    setPixelRGB(x, y, rgb{c.r, c.g, c.b});
}

// Writes to the base are silently discarded. The gray, double and by-value setters all end up here
// unless a derived class overrides a step on the way.
void Bitmap::setPixelRGB(int32_t, int32_t, const rgb&) {}

void Bitmap::setPixelGray(int32_t x, int32_t y, float v) { setPixelRGB(x, y, rgb{v, v, v}); }

void Bitmap::setPixelRGBAD(int32_t x, int32_t y, const double c[4])
{
    setPixelRGBA(x, y,
                 rgba{static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                      static_cast<float>(c[3])});
}

void Bitmap::setPixelRGBACopy(int32_t x, int32_t y, rgba c) { setPixelRGBA(x, y, c); }

void Bitmap::setPixelRGBD(int32_t x, int32_t y, const double c[3])
{
    setPixelRGB(x, y,
                rgb{static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])});
}

void Bitmap::setPixelRGBCopy(int32_t x, int32_t y, rgb c) { setPixelRGB(x, y, c); }

// Makes the next analyze() rescan the pixels. The base setters do not call this, so code that
// changes pixels one at a time has to call it before relying on analyze() or hasAlphaCached().
void Bitmap::invalidate() { flags |= bitmapChanged; }

// The base answers null to each of these queries, so callers must test the result before use, as
// printInfo() and raytraceInit() do.
BitmapVec2d* Bitmap::bumpCompanion() { return nullptr; }
Bitmap* Bitmap::asDisplaceMap() { return nullptr; }
Bitmap* Bitmap::asShadowMap() { return nullptr; }
int32_t Bitmap::buildMipLevels() { return 1; }
int32_t Bitmap::buildBump() { return 0; }
// clone(), convert() and downsampleFrom() read false as a failed allocation. A storage class must
// override this or its copies are thrown away.
bool Bitmap::hasPixels() { return false; }
BitmapCharRGBA* Bitmap::asCharRGBA() { return nullptr; }
BitmapFloatRGB* Bitmap::asFloatRGB() { return nullptr; }
BitmapFloatRGBA* Bitmap::asFloatRGBA() { return nullptr; }
BitmapFloatGray* Bitmap::asFloatGray() { return nullptr; }
bmp_multibuffers* Bitmap::asMultiBuffers() { return nullptr; }

// True if some channel, alpha included, would lose information in a byte. Bitmaps without a float
// capability are answered without a scan; otherwise the scan stops at the first hit.
bool Bitmap::hasOutOfRangeValues()
{
    if (!(channelCapabilities() & (capFloatRequest | capFloatRange))) return false;
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            rgba c = getPixelRGBA(x, y);
            if (outOfByteRange(c.r) || outOfByteRange(c.g) || outOfByteRange(c.b) ||
                outOfByteRange(c.a))
                return true;
        }
    return false;
}

bool Bitmap::isColoured()
{
    if (!(channelCapabilities() & capColour)) return false;
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            rgb c = getPixelRGB(x, y);
            // Exact comparison: the smallest difference between channels makes the pixel coloured,
            // and so does a not-a-number channel, since it differs from everything.
            if (c.r != c.g || c.r != c.b) return true;
        }
    return false;
}

// Answers from the analysis cache, so repeated calls are cheap, but pixel changes that were not
// followed by invalidate() go unnoticed. hasAlpha() reads the pixels afresh each time.
bool Bitmap::hasAlphaCached()
{
    if (!(channelCapabilities() & capAlpha)) return false;
    return (analyze().flags & bitmapHasAlpha) != 0;
}

bool Bitmap::hasAlpha()
{
    if (!(channelCapabilities() & capAlpha)) return false;
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (getPixelRGBA(x, y).a != 1.0f) return true;  // not-a-number included
    return false;
}

// Returns 0 when every gray value is finite, otherwise a code for the first bad pixel in row
// order: x = 12, y = 34 gives 800120034. The column and row can be read back from the code as long
// as y stays below 10000.
int32_t Bitmap::findNonFinitePixel()
{
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            float g = grayOf(getPixelRGB(x, y));
            // The negated comparison catches not-a-number as well as minus infinity; the second
            // test catches plus infinity. Only the gray value is examined, not each channel.
            if (!(g > -kFloatMax) || g > kFloatMax)
                return static_cast<int32_t>(800000000 + static_cast<int64_t>(x) * 10000 + y);
        }
    return 0;
}

// Swaps rows from the outside in and returns the number of row pairs swapped. With an odd height
// the middle row stays put: a height of 5 swaps rows 0 and 4, then 1 and 3, and returns 2.
int32_t Bitmap::flipVertical()
{
    const int32_t w = width(), h = height();
    for (int32_t i = 0; i < h / 2; ++i)
        for (int32_t x = 0; x < w; ++x) {
            rgba top = getPixelRGBA(x, i);
            rgba bottom = getPixelRGBA(x, h - 1 - i);
            setPixelRGBA(x, i, bottom);
            setPixelRGBA(x, h - 1 - i, top);
        }
    return h / 2;
}

// Writes tightly packed rows; the caller must provide room for width times height elements of the
// layout chosen by code. Codes 1 to 4 write floats and need a buffer aligned for them, while 5 and
// 6 write bytes. An unknown code returns at the first pixel with nothing written.
void Bitmap::exportPixels(void* buffer, int32_t code)
{
    if (!buffer) return;
    const int32_t w = width(), h = height();
    float* f = static_cast<float*>(buffer);
    uint8_t* b = static_cast<uint8_t*>(buffer);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Computed in size_t because the product of two int32_t values could overflow on a
            // large image.
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            rgba c = getPixelRGBA(x, y);
            switch (code) {
            case 1: f[i] = grayOf(c); break;
            case 2: f[3 * i] = c.r; f[3 * i + 1] = c.g; f[3 * i + 2] = c.b; break;
            // Four floats per pixel, with the fourth left as the caller had it.
            case 3: f[4 * i] = c.r; f[4 * i + 1] = c.g; f[4 * i + 2] = c.b; break;
            case 4: f[4 * i] = c.r; f[4 * i + 1] = c.g; f[4 * i + 2] = c.b; f[4 * i + 3] = c.a; break;
            case 5: b[i] = floatToByte(grayOf(c)); break;
            case 6:
                b[4 * i] = floatToByte(c.r);
                b[4 * i + 1] = floatToByte(c.g);
                b[4 * i + 2] = floatToByte(c.b);
                b[4 * i + 3] = floatToByte(c.a);
                break;
            default: return;
            }
        }
}

void Bitmap::printInfo(PGTextStream& out, const SharedHolderSlot* entry, int32_t infoFlags)
{
    if (entry) {
        const char* label = !entry->description.isEmpty() ? entry->description.c_str()
                            : !entry->name.isEmpty()      ? entry->name.c_str()
                                                          : "<unnamed>";
        out.print("     ").print(label).print(" uc:").printUInt64(static_cast<uint64_t>(entry->useCount)).endl(lineEndFinish);
    }
    out.print("      x:").printInt32(width()).print(" y:").printInt32(height()).print(" ");
    if (asDisplaceMap())
        out.print("d ");
    else if (asShadowMap())
        out.print("s ");
    out.print("pf:").printInt32(pixelType());
    // Bit 0 asks for statistics, which read the whole image several times, so the short form is
    // much cheaper.
    if (infoFlags & 1) {
        rgb mean = averageRGB();
        rgb squares = meanSquaresRGB();
        float m = (mean.r + mean.g + mean.b) / 3.0f;
        float sq = (squares.r + squares.g + squares.b) / 3.0f;
        out.print(" sPF:").printUInt32(channelCapabilities());
        out.print(" rPF:").printUInt32(requiredCapabilities());
        out.print(" nan:").printInt32(findNonFinitePixel());
        out.print(" avg:").printFloat(m);
        // Standard deviation as the root of the mean square minus the squared mean, over all three
        // channels together. Two gray pixels of 0 and 1 give m = 0.5 and sq = 0.5, so the result
        // is sqrt(0.25) = 0.5.
        out.print(" sDev:").printFloat(std::sqrt(sq - m * m));
        out.print(" cFlags:").printUInt32(analyze().flags);
    }
    out.endl(lineEndFinish);
}

// ------------------------------------------------------------ shared operations

namespace {

// The storage classes write every pixel in one pass: their pixel setters
// are final, so the pass stores what the per-pixel setters would.
template <class T>
bool fillStorageRGBA(Bitmap& b, const rgba& c)
{
    // The cast doubles as the type test: null means this bitmap does not use storage T, and the
    // caller goes on to the next candidate.
    T* t = dynamic_cast<T*>(&b);
    if (!t) return false;
    t->fillStoredRGBA(c);
    return true;
}

template <class T>
bool fillStorageGray(Bitmap& b, float v)
{
    T* t = dynamic_cast<T*>(&b);
    if (!t) return false;
    t->fillStoredGray(v);
    return true;
}

template <class... T>
bool fillAnyStorageRGBA(Bitmap& b, const rgba& c)
{
    // The fold over || stops at the first type that matches, so at most one storage pass runs.
    // False means none matched and the caller has to write pixel by pixel.
    return (fillStorageRGBA<T>(b, c) || ...);
}

template <class... T>
bool fillAnyStorageGray(Bitmap& b, float v)
{
    return (fillStorageGray<T>(b, v) || ...);
}

}  // namespace

// Shared by fill() and fillGray() so both try the same types. A storage class missing from the
// list is still filled correctly, but through the slower per-pixel loop.
#define ZORV_STORAGE_TEMPLATES                                                                              \
    BitmapInterpolatedTemplate<FloatGray, FloatGray, FloatGray, FloatGray>,                                 \
        BitmapInterpolatedTemplate<rgb, FloatGray, rgb, rgb>,                                               \
        BitmapInterpolatedTemplate<rgba, FloatGray, rgb, rgba>,                                             \
        BitmapInterpolatedTemplate<CharRGBA, FloatGray, rgb, rgba>,                                         \
        BitmapInterpolatedTemplate<CharGray, FloatGray, FloatGray, FloatGray>,                              \
        BitmapInterpolatedTemplate<Vec2RG, Vec2RG, Vec2RG, Vec2RG>

// Invalidates up front, which covers both the storage pass and the per-pixel fallback.
void Bitmap::fill(const rgba& c)
{
    invalidate();
    if (fillAnyStorageRGBA<ZORV_STORAGE_TEMPLATES>(*this, c)) return;
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) setPixelRGBA(x, y, c);
}

void Bitmap::fillGray(float v)
{
    invalidate();
    if (fillAnyStorageGray<ZORV_STORAGE_TEMPLATES>(*this, v)) return;
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) setPixelGray(x, y, v);
}

#undef ZORV_STORAGE_TEMPLATES

// Returns true if the bitmap was resized, in which case its old contents are gone. False means the
// size already matched and the pixels were kept.
bool Bitmap::ensureSize(int32_t w, int32_t h)
{
    if (width() == w && height() == h) return false;
    setSize(w, h);
    return true;
}

// The source must be a different bitmap, since this one is resized before the first pixel is read.
// Pixels pass through float RGBA, so the two storage types may differ; what the destination cannot
// hold is lost in its setter.
void Bitmap::copyFrom(Bitmap& source)
{
    const int32_t w = source.width(), h = source.height();
    setSize(w, h);
    // A failed allocation leaves this bitmap smaller than the source.
    const int32_t cw = width() < w ? width() : w, ch = height() < h ? height() : h;
    for (int32_t y = 0; y < ch; ++y)
        for (int32_t x = 0; x < cw; ++x) setPixelRGBA(x, y, source.getPixelRGBA(x, y));
}

// Chooses the storage class from capability bits; the caller owns the result, which is null if
// allocation fails. Without a float bit, colour or alpha leads to BitmapCharRGBA. With one, alpha
// takes precedence over colour, because BitmapFloatRGBA holds both.
Bitmap* Bitmap::createForCapabilities(uint32_t bits)
{
    const bool floatRange = (bits & (capFloatRequest | capFloatRange)) != 0;
    if (bits & (capAlpha | capColour)) {
        if (!floatRange) return new (std::nothrow) BitmapCharRGBA();
        if (bits & capAlpha) return new (std::nothrow) BitmapFloatRGBA();
        return new (std::nothrow) BitmapFloatRGB();
    }
    if (floatRange) return new (std::nothrow) BitmapFloatGray();
    return new (std::nothrow) BitmapCharGray();
}

// The copy's class follows from the capabilities, so it can differ from the class of this object.
// The caller owns the copy; null means it could not be created or holds no pixels.
Bitmap* Bitmap::clone()
{
    Bitmap* copy = createForCapabilities(channelCapabilities());
    if (!copy) return nullptr;
    copy->copyFrom(*this);
    if (!copy->hasPixels()) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// For each mode, 1 drops the capability if the pixels do not use it, 2 drops it regardless, 3 adds
// it, and other values leave it alone. The result may be this very object, so a caller must
// compare pointers before deleting either one. Null reports failure, and this bitmap is left
// intact.
Bitmap* Bitmap::convert(const BitmapConvertRequest& request)
{
    const uint32_t s = channelCapabilities();
    uint32_t c = s;
    switch (request.floatMode) {
    case 1: if (!hasOutOfRangeValues()) c &= ~capFloatRange; break;
    case 2: c &= ~capFloatRange; break;
    case 3: c |= capFloatRange; break;
    default: break;
    }
    switch (request.colourMode) {
    case 1: if (!isColoured()) c &= ~capColour; break;
    case 2: c &= ~capColour; break;
    case 3: c |= capColour; break;
    default: break;
    }
    switch (request.alphaMode) {
    case 1: if (!hasAlpha()) c &= ~capAlpha; break;
    case 2: c &= ~capAlpha; break;
    case 3: c |= capAlpha; break;
    default: break;
    }
    if (request.halvings < 0) return nullptr;
    if (c == s && request.halvings == 0) return this;
    if (request.halvings == 0) {
        Bitmap* result = createForCapabilities(c);
        if (!result) return nullptr;
        result->copyFrom(*this);
        if (!result->hasPixels()) {
            delete result;
            return nullptr;
        }
        return result;
    }
    // Each round halves the previous result: 8x8 with two halvings goes through 4x4 to 2x2. The
    // first round already uses the target class, so the conversion needs no separate copy.
    Bitmap* previous = this;
    for (int32_t i = 0; i < request.halvings; ++i) {
        Bitmap* next = createForCapabilities(c);
        if (next) next->downsampleFrom(*previous);
        // Frees the intermediate image whether or not the next one was created, so the failure
        // path below has only next left to release. The original is never deleted here.
        if (previous != this) delete previous;
        if (!next || !next->hasPixels()) {
            delete next;
            return nullptr;
        }
        previous = next;
    }
    return previous;
}

// Consumes the input unless it is still referenced or is itself the result. Callers must go on
// with the returned pointer, even when it is null.
Bitmap* Bitmap::convertReplace(Bitmap* bitmap, const BitmapConvertRequest& request)
{
    if (!bitmap) return nullptr;
    Bitmap* result = bitmap->convert(request);
    // Has to happen before the delete below, as it reads the input's flags. The conversion copies
    // pixels only, so the mark for an incomplete read would otherwise be lost.
    if (result && result != bitmap) result->flags |= bitmap->flags & bitmapReadIncomplete;
    // The input is replaced; a failed conversion gives it up as well, so the
    // caller is never left holding an unreferenced bitmap.
    if (result != bitmap && bitmap->refCount == 0) delete bitmap;
    return result;
}

// Unlike convert(), does not hand back this object: the caller gets a separate bitmap to own, or
// null.
Bitmap* Bitmap::convertOrClone(const BitmapConvertRequest& request)
{
    Bitmap* result = convert(request);
    if (result == this) return clone();
    return result;
}

rgb Bitmap::sumRGB()
{
    rgb s{0.0f, 0.0f, 0.0f};
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            rgb c = getPixelRGB(x, y);
            s.r += c.r;
            s.g += c.g;
            s.b += c.b;
        }
    return s;
}

rgb Bitmap::averageRGB()
{
    rgb s = sumRGB();
    // Each factor is converted before multiplying, so a large image cannot overflow an integer.
    // The bitmap must have at least one pixel for the division to be meaningful.
    float n = static_cast<float>(width()) * static_cast<float>(height());
    return rgb{s.r / n, s.g / n, s.b / n};
}

rgb Bitmap::sumSquaresRGB()
{
    rgb s{0.0f, 0.0f, 0.0f};
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            rgb c = getPixelRGB(x, y);
            s.r += c.r * c.r;
            s.g += c.g * c.g;
            s.b += c.b * c.b;
        }
    return s;
}

rgb Bitmap::meanSquaresRGB()
{
    rgb s = sumSquaresRGB();
    float n = static_cast<float>(width()) * static_cast<float>(height());
    return rgb{s.r / n, s.g / n, s.b / n};
}

// The maximum is taken per channel, so the three values may come from different pixels. An empty
// bitmap returns the starting value of -kFloatMax in each channel.
rgb Bitmap::channelMax(bool skipHuge)
{
    rgb m{-kFloatMax, -kFloatMax, -kFloatMax};
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            rgb c = getPixelRGB(x, y);
            if (skipHuge) {
                float largest = c.r > c.g ? c.r : c.g;
                largest = largest > c.b ? largest : c.b;
                // One bad channel rejects the whole pixel: with red infinite, its green and blue
                // are ignored too. Without skipHuge, infinity can become the maximum, while
                // not-a-number loses every comparison and has no effect.
                if (std::isnan(c.r) || std::isnan(c.g) || std::isnan(c.b) || !(largest < kFloatMax))
                    continue;
            }
            if (c.r > m.r) m.r = c.r;
            if (c.g > m.g) m.g = c.g;
            if (c.b > m.b) m.b = c.b;
        }
    return m;
}

// Mirrors channelMax() without the skip option; an empty bitmap returns kFloatMax in each channel.
rgb Bitmap::channelMin()
{
    rgb m{kFloatMax, kFloatMax, kFloatMax};
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            rgb c = getPixelRGB(x, y);
            if (c.r < m.r) m.r = c.r;
            if (c.g < m.g) m.g = c.g;
            if (c.b < m.b) m.b = c.b;
        }
    return m;
}

// Scans only while bitmapChanged is set, then clears it so later calls return the stored result. A
// 2x1 image with one black and one white opaque pixel yields an average of 0.5 with bitmapAllGray
// set and bitmapHasAlpha clear.
BitmapAnalysis Bitmap::analyze()
{
    if (flags & bitmapChanged) {
        // Gray is assumed until a pixel disproves it, whereas alpha has to be found.
        uint32_t found = bitmapAllGray;
        double sum = 0.0;
        const int32_t w = width(), h = height();
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                rgba c = getPixelRGBA(x, y);
                if (c.a != 1.0f) found |= bitmapHasAlpha;
                if (c.r != c.g || c.r != c.b) found &= ~bitmapAllGray;
                sum += (c.r + c.g + c.b) / 3.0f;
            }
        average = static_cast<float>(sum / w / h);
        // Replaces just the three analysis bits, so unrelated flags survive a rescan.
        flags = (flags & ~(bitmapChanged | bitmapHasAlpha | bitmapAllGray)) | found;
    }
    return BitmapAnalysis{flags, average};
}

// Reports what the pixels actually use, where channelCapabilities() reports what the storage can
// hold. Each test scans the image anew, so avoid calling this in a loop.
uint32_t Bitmap::requiredCapabilities()
{
    uint32_t bits = 0;
    if (hasAlpha()) bits |= capAlpha;
    if (hasOutOfRangeValues()) bits |= capFloatRange;
    if (isColoured()) bits |= capColour;
    return bits;
}

// Counts the full-size image as level one. For 8x2 the sizes run 4x1, 2x0, 1x0, giving 4; the
// shorter side may reach 0 because the loop ends when neither side exceeds 1.
int32_t Bitmap::mipLevelCount()
{
    int32_t w = width(), h = height(), count = 1;
    while (w > 1 || h > 1) {
        w /= 2;
        h /= 2;
        ++count;
    }
    return count;
}

// Tests two encodings at once: vectors stored directly, and vectors stored around a midpoint of
// 0.5. Both start as true and can only be ruled out, so an entirely black or empty image reports
// both.
NormalMapDetection Bitmap::detectNormalMap()
{
    NormalMapDetection d{true, true};
    const int32_t w = width(), h = height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            rgb c = getPixelRGB(x, y);
            float s = c.r * c.r + c.g * c.g + c.b * c.b;
            if (s == 0.0f) continue;
            // White has s = 3, which is 2 away from 1 and rules out unit. Its squared distance
            // from the midpoint is 0.75, only 0.25 from 0.5, so centred stays true.
            if (d.unit && std::fabs(s - 1.0f) > 1.01f) d.unit = false;
            if (d.centred) {
                float dr = c.r - 0.5f, dg = c.g - 0.5f, db = c.b - 0.5f;
                float s2 = dr * dr + dg * dg + db * db;
                if (s2 != 0.0f && std::fabs(s2 - 0.5f) > 0.51f) d.centred = false;
            }
            if (!d.unit && !d.centred) return d;
        }
    return d;
}

// A type outside the table has no capabilities, which also keeps the index within bounds. A new
// pixel type needs its entry at the matching position.
uint32_t Bitmap::capabilitiesOf(int32_t type)
{
    static const uint32_t table[] = {13, 4, 12, 12, 13, 0, 9, 12, 13};
    if (type < 0 || type >= static_cast<int32_t>(sizeof table / sizeof table[0])) return 0;
    return table[type];
}

// Averages 2x2 blocks into an image of half the size, at least 1 on each side. An odd last row or
// column is left out: 5x3 becomes 2x1 and reads columns 0 to 3 of rows 0 and 1. The source must be
// another bitmap, because this one is resized first.
void Bitmap::downsampleFrom(Bitmap& source)
{
    const int32_t w = source.width(), h = source.height();
    setSize(w / 2 > 1 ? w / 2 : 1, h / 2 > 1 ? h / 2 : 1);
    if (!hasPixels()) return;
    auto mean2 = [](const rgba& a, const rgba& b) {
        return rgba{(a.r + b.r) / 2.0f, (a.g + b.g) / 2.0f, (a.b + b.b) / 2.0f, (a.a + b.a) / 2.0f};
    };
    // A side of length 1 has no second sample at index 2 * j + 1, so these cases average along the
    // other side only, or copy the single pixel.
    if (w == 1 && h == 1) {
        setPixelRGBA(0, 0, source.getPixelRGBA(0, 0));
    } else if (w == 1) {
        for (int32_t j = 0; j < height(); ++j)
            setPixelRGBA(0, j, mean2(source.getPixelRGBA(0, 2 * j), source.getPixelRGBA(0, 2 * j + 1)));
    } else if (h == 1) {
        for (int32_t k = 0; k < width(); ++k)
            setPixelRGBA(k, 0, mean2(source.getPixelRGBA(2 * k, 0), source.getPixelRGBA(2 * k + 1, 0)));
    } else {
        for (int32_t j = 0; j < height(); ++j)
            for (int32_t k = 0; k < width(); ++k) {
                rgba a = source.getPixelRGBA(2 * k, 2 * j);
                rgba b = source.getPixelRGBA(2 * k + 1, 2 * j);
                rgba c = source.getPixelRGBA(2 * k + 1, 2 * j + 1);
                rgba d = source.getPixelRGBA(2 * k, 2 * j + 1);
                setPixelRGBA(k, j,
                             rgba{(a.r + b.r + c.r + d.r) / 4.0f, (a.g + b.g + c.g + d.g) / 4.0f,
                                  (a.b + b.b + c.b + d.b) / 4.0f, (a.a + b.a + c.a + d.a) / 4.0f});
            }
    }
}

void Bitmap::downsampleInPlace()
{
    // The copy is needed because downsampleFrom() resizes its target before reading. Float RGBA
    // keeps all four channels without rounding to bytes, and if the copy gets no pixels this
    // bitmap is left as it was.
    BitmapFloatRGBA copy;
    copy.copyFrom(*this);
    if (!copy.hasPixels()) return;
    downsampleFrom(copy);
}

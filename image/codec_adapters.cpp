// The bitmap side of the codec adapters: pixels move between bitmaps and the
// plain arrays of image/codecs.h.
#include "image/codec_adapters.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "core/cextfs.h"
#include "core/threads.h"
#include "image/bitmap.h"
#include "image/bitmap_templates.h"
#include "image/bitmapreadnote.h"
#include "image/codecs.h"

namespace imageadapter {

namespace {

// Float RGBA pixels of a whole bitmap. The array is not cleared first:
// the export writes every cell.
class FloatPixels {
public:
    FloatPixels() = default;
    FloatPixels(const FloatPixels&) = delete;
    FloatPixels& operator=(const FloatPixels&) = delete;
    ~FloatPixels() { std::free(cells); }
    bool allocate(size_t count)
    {
        std::free(cells);
        cells = count <= SIZE_MAX / sizeof(float) ? static_cast<float*>(allocatePixelArray(count * sizeof(float)))
                                                  : nullptr;
        return cells != nullptr;
    }
    float* data() const { return cells; }

private:
    float* cells = nullptr;
};

// Every pixel of a bitmap as float RGBA, or false when it has none.
bool exportFloat(Bitmap& bitmap, FloatPixels& out)
{
    const int32_t w = bitmap.width(), h = bitmap.height();
    if (w <= 0 || h <= 0 || !bitmap.hasPixels())
        return false;
    if (!out.allocate(size_t(w) * size_t(h) * 4))
        return false;
    bitmap.exportPixels(out.data(), 4);
    return true;
}

}  // namespace

namespace {

// The rows a reader decodes, converted to float RGBA one row at a time
// straight into the bitmap (a palette looked up pixel by pixel): the
// picture is never held in the file's format beside the bitmap.
class BitmapRowSink final : public corona::RowSink {
public:
    explicit BitmapRowSink(Bitmap& b) : bitmap(b) {}
    bool begin(int32_t width, int32_t height, int32_t format, const uint8_t* palette, int32_t paletteSize,
               int32_t paletteFormat) override
    {
        if (!corona::acceptedSize(width, height))
            return false;
        m_format = format;
        m_paletteSize = 0;
        m_paletteFormat = paletteFormat;
        if (format == corona::PF_I8) {
            const int32_t bpp = corona::bytesPerPixel(paletteFormat);
            if (!palette || paletteSize <= 0 || paletteSize > 256 || bpp <= 0)
                return false;
            std::memcpy(m_palette, palette, size_t(paletteSize) * size_t(bpp));
            m_paletteSize = paletteSize;
        } else if (!corona::pixelFormatDescriptor(format)) {
            return false;
        }
        // The bitmap's own refusal when it does not fit the memory limit.
        bitmap.setSize(width, height);
        if (!bitmap.hasPixels())
            return false;
        direct = bitmap.pixelType() == pixelTypeFloatRGBA ? static_cast<float*>(bitmap.pixelData()) : nullptr;
        try {
            if (!direct) row.resize(size_t(width) * 4);
        } catch (...) {
            return false;
        }
        return true;
    }
    void pixels(int32_t y, int32_t x0, int32_t step, int32_t count, const uint8_t* data) override
    {
        const size_t w = size_t(bitmap.width());
        if (direct) {
            imagecodec::pixelsToFloat(data, count, m_format, m_palette, m_paletteSize, m_paletteFormat,
                                      direct + (size_t(y) * w + size_t(x0)) * 4, size_t(step) * 4);
            return;
        }
        float* out = row.data();
        imagecodec::pixelsToFloat(data, count, m_format, m_palette, m_paletteSize, m_paletteFormat, out, 4);
        for (int32_t i = 0; i < count; ++i, out += 4)
            bitmap.setPixelRGBA(x0 + i * step, y, rgba{out[0], out[1], out[2], out[3]});
    }

private:
    Bitmap& bitmap;
    float* direct = nullptr;
    std::vector<float> row;
    int32_t m_format = 0, m_paletteSize = 0, m_paletteFormat = 0;
    uint8_t m_palette[256 * 4] = {};
};

}  // namespace

Bitmap* loadWithCorona(const char* path)
{
    imagecodec::takeIncompleteRead();   // a note of an earlier read is not this one's
    // The picture's rows go straight into the float RGBA bitmap as they are
    // decoded: no copy of the whole picture beside it. A picture whose
    // bitmap does not fit is refused before it is decoded, with the memory
    // refusal (a reader that decodes a whole picture first, BMP or PCX, is
    // refused when the bitmap and its pixels do not fit together).
    Bitmap* bitmap = Bitmap::createForCapabilities(13);
    if (!bitmap)
        return nullptr;
    BitmapRowSink sink(*bitmap);
    corona::checkNextDecode(uint32_t(4 * sizeof(float)), "a bitmap");  // float RGBA
    const bool ok = corona::openImageRows(path, sink, corona::FF_AUTODETECT);
    corona::checkNextDecode(0, nullptr);
    if (!ok || !bitmap->hasPixels()) {
        delete bitmap;
        return nullptr;
    }
    bitmap->invalidate();
    if (imagecodec::takeIncompleteRead()) bitmap->flags |= bitmapReadIncomplete;
    return bitmap;
}

int32_t saveWithCorona(const char* path, Bitmap& bitmap, uint32_t flags, int32_t code, int32_t threads)
{
    if (code != 2 && code != 5)
        return 0;
    const int32_t w = bitmap.width(), h = bitmap.height();
    if (w <= 0 || h <= 0 || !bitmap.hasPixels())
        return 0;
    // Float pixels are read from the bitmap's own memory, rows on several
    // threads at once: the values are the ones getPixelRGBA answers (alpha 1
    // where the bitmap has none).
    const int32_t type = bitmap.pixelType();
    const float* base = static_cast<const float*>(bitmap.pixelData());
    int32_t cell = 0;
    if (base && type == pixelTypeFloatRGB) cell = 3;
    else if (base && type == pixelTypeFloatRGBA) cell = 4;
    else if (base && type == pixelTypeFloatGray) cell = 1;
    if (cell) {
        auto direct = [&](int32_t y, float* out) {
            const float* p = base + size_t(y) * size_t(w) * size_t(cell);
            for (int32_t x = 0; x < w; ++x, out += 4, p += cell) {
                if (cell == 1) out[0] = out[1] = out[2] = p[0], out[3] = 1.0f;
                else out[0] = p[0], out[1] = p[1], out[2] = p[2], out[3] = cell == 4 ? p[3] : 1.0f;
            }
        };
        return imagecodec::saveWithCoronaRows(path, w, h, direct, flags, code, threads) ? 1 : 0;
    }
    // Any other bitmap row by row, each pixel as exportPixels gives it (code
    // 4), on the calling thread: the picture is never held in floats.
    auto row = [&](int32_t y, float* out) {
        for (int32_t x = 0; x < w; ++x, out += 4) {
            const rgba c = bitmap.getPixelRGBA(x, y);
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
        }
    };
    return imagecodec::saveWithCoronaRows(path, w, h, row, flags, code) ? 1 : 0;
}

int32_t saveJpeg(const char* path, Bitmap& bitmap, uint32_t flags, int32_t quality)
{
    FloatPixels px;
    if (!exportFloat(bitmap, px))
        return 0;
    return imagecodec::saveJpeg(path, bitmap.width(), bitmap.height(), px.data(), flags, quality) ? 1 : 0;
}

Bitmap* loadTiff(const char* path)
{
    Bitmap* bitmap = Bitmap::createForCapabilities(9);
    if (!bitmap)
        return nullptr;
    // Byte pixels are decoded straight into a byte RGBA bitmap (a trip
    // through floats could lose a step); a bitmap of another kind takes
    // them through a copy.
    std::vector<uint8_t> other;
    bool direct = false;
    const bool ok = imagecodec::loadTiffInto(path, [&](int32_t w, int32_t h) -> uint8_t* {
        bitmap->setSize(w, h);
        if (!bitmap->hasPixels())
            return nullptr;
        if (bitmap->pixelType() == pixelTypeCharRGBA && bitmap->pixelData()) {
            direct = true;
            return static_cast<uint8_t*>(bitmap->pixelData());
        }
        try {
            other.resize(size_t(w) * size_t(h) * 4);
        } catch (...) {
            return nullptr;
        }
        return other.data();
    });
    if (!ok) {
        delete bitmap;
        return nullptr;
    }
    if (!direct) {
        const uint8_t* p = other.data();
        for (int32_t y = 0; y < bitmap->height(); ++y)
            for (int32_t x = 0; x < bitmap->width(); ++x, p += 4)
                bitmap->setPixelRGBA(x, y, rgba{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
    }
    bitmap->invalidate();
    return bitmap;
}

int32_t saveTiff(const char* path, Bitmap& bitmap, uint32_t flags)
{
    FloatPixels px;
    if (!exportFloat(bitmap, px))
        return 0;
    return imagecodec::saveTiff(path, bitmap.width(), bitmap.height(), px.data(), flags) ? 1 : 0;
}

namespace {

// The first write to a fresh page costs a fault; the file's reader writes
// the pixels on one thread. A large array's pages are faulted in first by
// several threads at once (each page's first byte written as the zero it
// holds), in parts of 8 MiB that the threads take in turn. That alone takes
// seconds for a picture of a gigabyte on a loaded machine: the calling
// thread asks the statement's step break before each part it takes and the
// others stop at their next part once it answered yes; false then.
bool touchInParallel(float* pixels, size_t bytes)
{
    constexpr size_t kPage = 4096, kPart = size_t(8) << 20, kWorth = size_t(32) << 20;
    const int threads = std::min(processorCount(), 8);
    if (bytes < kWorth || threads < 2)
        return true;
    volatile char* base = reinterpret_cast<volatile char*>(pixels);
    const size_t parts = (bytes + kPart - 1) / kPart;
    std::atomic<size_t> next{0};
    std::atomic<bool> broken{false};
    auto touch = [&](bool asks) {
        for (;;) {
            if (asks ? cextStepBroken() : broken.load(std::memory_order_relaxed)) {
                broken.store(true, std::memory_order_relaxed);
                return;
            }
            const size_t part = next.fetch_add(1, std::memory_order_relaxed);
            if (part >= parts)
                return;
            const size_t to = std::min(bytes, (part + 1) * kPart);
            for (size_t at = part * kPart; at < to; at += kPage) base[at] = 0;
        }
    };
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t) {
        try {
            workers.emplace_back(touch, false);
        } catch (const std::system_error&) {
            break;   // the calling thread takes the parts left
        }
    }
    touch(true);
    for (std::thread& t : workers) t.join();
    return !broken.load();
}

// A float RGB (bits 12) or RGBA (bits 13) bitmap that a file's pixels are
// read into: the file's reader writes the bitmap's own memory.
class BitmapExrTarget final : public imagecodec::ExrTarget {
public:
    ~BitmapExrTarget() override { delete bitmap; }
    float* prepare(int32_t width, int32_t height, bool hasAlpha, int32_t& floatsPerPixel) override
    {
        delete bitmap;
        bitmap = Bitmap::createForCapabilities(hasAlpha ? 13 : 12);
        if (!bitmap)
            return nullptr;
        bitmap->setSize(width, height);
        const int32_t type = bitmap->pixelType();
        floatsPerPixel = type == pixelTypeFloatRGB ? 3 : type == pixelTypeFloatRGBA ? 4 : 0;
        if (!bitmap->hasPixels() || !floatsPerPixel || !bitmap->pixelData())
            return nullptr;
        float* pixels = static_cast<float*>(bitmap->pixelData());
        if (!touchInParallel(pixels, size_t(width) * size_t(height) * size_t(floatsPerPixel) * sizeof(float)))
            return nullptr;
        return pixels;
    }
    Bitmap* take()
    {
        Bitmap* b = bitmap;
        bitmap = nullptr;
        return b;
    }

private:
    Bitmap* bitmap = nullptr;
};

}  // namespace

Bitmap* loadExr(const char* path)
{
    BitmapExrTarget target;
    if (!imagecodec::loadExr(path, target))
        return nullptr;
    Bitmap* bitmap = target.take();
    if (bitmap)
        bitmap->invalidate();
    return bitmap;
}

int32_t saveExr(const char* path, Bitmap& bitmap, const int32_t* place)
{
    const int32_t w = bitmap.width(), h = bitmap.height();
    if (w <= 0 || h <= 0 || !bitmap.hasPixels())
        return 0;
    const int32_t type = bitmap.pixelType();
    const char* base = static_cast<const char*>(bitmap.pixelData());
    // Float pixels are written from the bitmap's own memory; any other
    // type through a float RGBA copy.
    FloatPixels copy;
    int32_t floats;
    const char* names[4] = {"R", "G", "B", "A"};
    int32_t count;
    if (base && type == pixelTypeFloatGray) {
        floats = 1, count = 1, names[0] = "Y";
    } else if (base && type == pixelTypeFloatRGB) {
        floats = 3, count = 3;
    } else if (base && type == pixelTypeFloatRGBInRGBA) {
        floats = 4, count = 3;
    } else if (base && type == pixelTypeFloatRGBA) {
        floats = 4, count = 4;
    } else {
        if (!exportFloat(bitmap, copy))
            return 0;
        base = reinterpret_cast<const char*>(copy.data());
        floats = 4, count = 4;
    }
    imagecodec::ExrChannel channels[4];
    for (int32_t c = 0; c < count; ++c)
        channels[c] = {names[c], base + c * sizeof(float), floats * sizeof(float), size_t(w) * floats * sizeof(float)};
    return imagecodec::saveExrChannels(path, w, h, channels, count, place) ? 1 : 0;
}

}  // namespace imageadapter

// ---------------------------------------------------------------------------
// The entries of the imageio module's codec table: the format record
// unpacked into the adapters' arguments.
#include "image/imageio.h"
#include "image/bitmap_templates.h"
#include "image/multibuffers.h"

namespace {
int32_t tableSaveCorona(const char* path, Bitmap& bitmap, const ImageFormat& format)
{
    return imageadapter::saveWithCorona(path, bitmap, format.flags, format.code, format.threads);
}
int32_t tableSaveJpeg(const char* path, Bitmap& bitmap, const ImageFormat& format)
{
    return imageadapter::saveJpeg(path, bitmap, format.flags, format.quality);
}
int32_t tableSaveTiff(const char* path, Bitmap& bitmap, const ImageFormat& format)
{
    return imageadapter::saveTiff(path, bitmap, format.flags);
}
int32_t tableSaveExr(const char* path, Bitmap& bitmap, const ImageFormat& format)
{
    return imageadapter::saveExr(path, bitmap, format.place[2] > 0 ? format.place : nullptr);
}

// A frame buffer as one file: each colour channel as R, G, B behind its buffer
// word ("txtr.R" ...; none for the main colour), then alpha as "A" and depth
// as "Z". A channel without float pixels fails the save.
int32_t tableSaveExrMultibuffer(const char* path, bmp_multibuffers& buffers, const ImageFormat& format)
{
    const int32_t w = buffers.width(), h = buffers.height();
    imagecodec::ExrLayer layers[sampleColourSlots + sampleScalarSlots];
    int32_t count = 0;
    for (int32_t i = 0; i < buffers.layout.colourCount; ++i) {
        Bitmap* b = buffers.colourChannels[i];
        if (!b || b->pixelType() != pixelTypeFloatRGB || b->width() != w || b->height() != h || !b->pixelData())
            return 0;
        const int32_t slot = buffers.layout.colourSlot[i];
        const char* word = slot == 0 ? "" : bmp_multibuffers::bufferWord(bmp_multibuffers::idOfChannel(slot, channelColour));
        layers[count++] = {word, nullptr, static_cast<const float*>(b->pixelData())};
    }
    for (int32_t i = 0; i < buffers.layout.scalarCount; ++i) {
        Bitmap* b = buffers.scalarChannels[i];
        if (!b || b->pixelType() != pixelTypeFloatGray || b->width() != w || b->height() != h || !b->pixelData())
            return 0;
        const char* name = buffers.layout.scalarSlot[i] == 0 ? "A" : "Z";
        layers[count++] = {nullptr, name, static_cast<const float*>(b->pixelData())};
    }
    return imagecodec::saveExrLayers(path, w, h, layers, count, format.place[2] > 0 ? format.place : nullptr) ? 1 : 0;
}
}  // namespace

void registerLibraryCodecs(ImageCodecTable& table)
{
    table.loadWithCorona = imageadapter::loadWithCorona;
    if (sizeof(void*) == 8) table.loadExr = imageadapter::loadExr;
    table.loadTiff = imageadapter::loadTiff;
    table.saveWithCorona = tableSaveCorona;
    table.saveJpeg = tableSaveJpeg;
    table.saveTiff = tableSaveTiff;
    if (sizeof(void*) == 8) table.saveExr = tableSaveExr;
    if (sizeof(void*) == 8) table.saveExrMultibuffer = tableSaveExrMultibuffer;
}

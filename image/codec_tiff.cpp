// TIFF through libtiff on engine streams (client procedures), reading any
// image libtiff's RGBA interface knows and writing 8- or 16-bit RGB(A), LZW.
//
// libtiff's messages go to handlers of the open that swallow them, so nothing
// is printed; errors show as failing calls.
#include <tiffio.h>

#include <cstdlib>
#include <functional>
#include <cstring>
#include <new>
#include <vector>

#include "core/cextfs.h"
#include "image/codecs.h"

namespace imagecodec {

struct TiffHandle {
    TIFF* tiff;
    cext_stream* stream;
};

namespace {

cext_stream* streamOf(thandle_t h)
{
    return static_cast<cext_stream*>(static_cast<void*>(h));
}

tmsize_t tiffRead(thandle_t h, void* buffer, tmsize_t size)
{
    // The library reads strip by strip or tile by tile: a break stops the
    // decode as a read error does.
    if (cextStepBroken())
        return tmsize_t(-1);
    return size > 0 ? tmsize_t(cextRead(buffer, 1, size_t(size), streamOf(h))) : 0;
}

tmsize_t tiffWrite(thandle_t h, void* buffer, tmsize_t size)
{
    return size > 0 ? tmsize_t(cextWrite(buffer, 1, size_t(size), streamOf(h))) : 0;
}

toff_t tiffSeek(thandle_t h, toff_t offset, int whence)
{
    if (offset > toff_t(INT64_MAX) || cextSeek(streamOf(h), int64_t(offset), whence) != 0)
        return toff_t(-1);
    return toff_t(cextTell(streamOf(h)));
}

// The handle owns the stream: a written file is finished or abandoned there.
int tiffClose(thandle_t)
{
    return 0;
}

toff_t tiffSize(thandle_t h)
{
    const int64_t n = cextLength(streamOf(h));
    return n < 0 ? 0 : toff_t(n);
}

int tiffMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void tiffUnmap(thandle_t, void*, toff_t) {}

int tiffQuiet(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;   // handled: libtiff prints nothing
}

// The same bound as the other readers: an absurd size is damage.
constexpr uint64_t kMaxTiffPixels = uint64_t(1) << 28;

inline float clamp01(float v)
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

}  // namespace

TiffHandle* openTiff(const char* path, const char* mode)
{
    if (!path || !mode || (std::strcmp(mode, "r") != 0 && std::strcmp(mode, "w") != 0))
        return nullptr;
    const cextFileOpMetaDataDescription meta(0, "ImageIO");
    cext_stream* stream = cextOpen(path, mode[0] == 'r' ? "r" : "s", meta);
    if (!stream)
        return nullptr;
    TiffHandle* handle = new (std::nothrow) TiffHandle{nullptr, stream};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!handle || !options) {
        delete handle;
        if (options)
            TIFFOpenOptionsFree(options);
        cextClose(stream);
        return nullptr;
    }
    TIFFOpenOptionsSetErrorHandlerExtR(options, tiffQuiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, tiffQuiet, nullptr);
    handle->tiff = TIFFClientOpenExt(path, mode, static_cast<thandle_t>(static_cast<void*>(stream)), tiffRead,
                                     tiffWrite, tiffSeek, tiffClose, tiffSize, tiffMap, tiffUnmap, options);
    TIFFOpenOptionsFree(options);
    if (!handle->tiff) {
        delete handle;
        cextClose(stream);
        return nullptr;
    }
    return handle;
}

void closeTiff(TiffHandle* handle)
{
    if (!handle)
        return;
    TIFFClose(handle->tiff);
    cextClose(handle->stream);
    delete handle;
}

bool finishTiff(TiffHandle* handle)
{
    TIFFClose(handle->tiff);
    const bool ok = cextFinish(handle->stream);
    delete handle;
    return ok;
}

bool loadTiffInto(const char* path, const std::function<uint8_t*(int32_t width, int32_t height)>& target)
{
    TiffHandle* handle = openTiff(path, "r");
    if (!handle)
        return false;
    TIFF* tif = handle->tiff;
    uint32_t w = 0, h = 0;
    uint16_t extraCount = 0;
    uint16_t* extraTypes = nullptr;
    bool ok = TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) == 1 && TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h) == 1 &&
              w > 0 && h > 0 && uint64_t(w) * uint64_t(h) <= kMaxTiffPixels;
    // A file without the photometric interpretation it must carry: libtiff
    // then takes every sample after the first for an extra one, and the
    // picture for grey from its red channel. Three or more samples are
    // colour: read as RGB, the samples after the third as extras (libtiff
    // takes a fourth one for alpha).
    uint16_t photometric = 0, samples = 1;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    if (ok && TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) != 1 && samples >= 3) {
        std::vector<uint16_t> extras(size_t(samples - 3) + 1, uint16_t(EXTRASAMPLE_UNSPECIFIED));
        ok = TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB)) == 1 &&
             TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, uint16_t(samples - 3), extras.data()) == 1;
    }
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes);
    char message[1024] = "";
    TIFFRGBAImage image;
    const bool begun = ok && TIFFRGBAImageOK(tif, message) == 1 && TIFFRGBAImageBegin(&image, tif, 1, message) == 1;
    // The library's packed pixels (R in the lowest byte) are the caller's
    // RGBA bytes on a little-endian machine: they are decoded in place.
    uint8_t* out = begun ? target(int32_t(w), int32_t(h)) : nullptr;
    ok = out != nullptr;
    if (ok) {
        // Stop on error: a damaged strip or tile fails the read instead of
        // giving a partly decoded image.
        image.req_orientation = ORIENTATION_TOPLEFT;
        ok = TIFFRGBAImageGet(&image, reinterpret_cast<uint32_t*>(out), w, h) == 1;
    }
    if (begun)
        TIFFRGBAImageEnd(&image);
    if (ok) {
        const bool keepAlpha = extraCount == 1;
        uint32_t* p = reinterpret_cast<uint32_t*>(out);
        for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) {
            const uint32_t v = p[i];
            const uint8_t rgba[4] = {uint8_t(TIFFGetR(v)), uint8_t(TIFFGetG(v)), uint8_t(TIFFGetB(v)),
                                     keepAlpha ? uint8_t(TIFFGetA(v)) : uint8_t(255)};
            std::memcpy(&p[i], rgba, 4);
        }
    }
    closeTiff(handle);
    return ok;
}

bool loadTiff(const char* path, int32_t& width, int32_t& height, std::vector<uint8_t>& rgba)
{
    return loadTiffInto(path, [&](int32_t w, int32_t h) -> uint8_t* {
        // Fails rather than throws when the pixels cannot be had.
        try {
            rgba.resize(size_t(w) * size_t(h) * 4);
        } catch (...) {
            return nullptr;
        }
        width = w;
        height = h;
        return rgba.data();
    });
}

bool saveTiff(const char* path, int32_t width, int32_t height, const float* rgba, uint32_t flags)
{
    if (!rgba || width <= 0 || height <= 0)
        return false;
    TiffHandle* handle = openTiff(path, "w");
    if (!handle)
        return false;
    TIFF* tif = handle->tiff;
    const uint16_t samples = (flags & 1u) ? 4 : 3;
    const bool wide = (flags & 4u) != 0;
    bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width)) == 1 &&
              TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height)) == 1 &&
              TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples) == 1 &&
              TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(wide ? 16 : 8)) == 1 &&
              TIFFSetField(tif, TIFFTAG_ORIENTATION, uint16_t(ORIENTATION_TOPLEFT)) == 1 &&
              TIFFSetField(tif, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG)) == 1 &&
              TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB)) == 1 &&
              TIFFSetField(tif, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_LZW)) == 1;
    if (ok && samples == 4) {
        const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
        ok = TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra) == 1;
    }
    if (ok)
        // Strips of about 8 KB (the library's choice for a request of 0): a
        // reader holds one strip at a time, not the whole picture.
        ok = TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0)) == 1;
    const size_t rowValues = size_t(width) * samples;
    void* row = ok ? std::malloc(rowValues * (wide ? 2 : 1)) : nullptr;
    ok = ok && row;
    for (int32_t y = 0; ok && y < height; ++y) {
        const float* p = rgba + size_t(y) * size_t(width) * 4;
        for (int32_t x = 0; x < width; ++x) {
            for (uint16_t c = 0; c < samples; ++c) {
                const float v = clamp01(p[x * 4 + c]);
                if (wide)
                    static_cast<uint16_t*>(row)[size_t(x) * samples + c] = uint16_t(v * 65535.0f);
                else
                    static_cast<uint8_t*>(row)[size_t(x) * samples + c] = uint8_t(v * 255.0f);
            }
        }
        ok = TIFFWriteScanline(tif, row, uint32_t(y), 0) == 1;
    }
    std::free(row);
    // Closing flushes the last strip and the directory; a failed flush is a
    // failed save.
    if (ok && TIFFFlush(tif) == 1)
        return finishTiff(handle);
    closeTiff(handle);
    return false;
}

}  // namespace imagecodec

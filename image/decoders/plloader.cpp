/*
 * Turns an image file into an engine bitmap in two stages: the decoder framework fills a PLAnyBmp,
 * then its pixels are rewritten as float colours in a new Bitmap. Conversion must follow a
 * successful decode, because a fresh PLAnyBmp is already a 16 x 16 "I8" image. The caller owns the
 * Bitmap it gets.
 */
#include "image/decoders/plloader.h"

#include "core/cextfs.h"
#include "image/bitmap.h"
#include "image/decoders/plcextfs.h"

int32_t plDecodeFile(const char* path, PLAnyBmp& bmp)
{
    if (!path) return PLErrEndOfFile;
    cext_stream* stream = cextOpen(path, "rb");
    if (!stream) return PLErrEndOfFile;
    try {
        // Declared before the decoder, so unwinding destroys the decoder first and its source
        // pointer never dangles.
        PLCextFsDataSource source(stream);
        source.open(path, cextLength(stream));
        PLAnyPicDecoder decoder;
        decoder.open(&source);
        decoder.makeBmp(bmp, PLChannelFormat::get(PLFmtDontCare));
        decoder.close();
        return 0;
    } catch (const PLTextException& e) {
        return e.code();
    } catch (...) {
        return -1;
    }
}

Bitmap* plConvertBitmap(PLAnyBmp& bmp)
{
    const PLChannelFormat& format = bmp.pixelFormat();
    const int32_t bits = format.bitsPerPixel();
    // Shifting a 64-bit value by 64 is undefined, hence the separate case. For "L8" this gives
    // 255, equal to the luminance mask, so the result is gray.
    const uint64_t all = bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
    uint32_t caps = format.mask(PLChanL) == all ? 0u : static_cast<uint32_t>(capColour);
    if (bits > 32) caps |= capFloatRequest;
    if (format.hasAlpha()) caps |= capAlpha;
    if (bits == 8 && !bmp.palette()) return nullptr;

    Bitmap* out = Bitmap::createForCapabilities(caps);
    if (!out) return nullptr;
    out->setSize(bmp.width(), bmp.height());
    if (!out->hasPixels()) {
        delete out;
        return nullptr;
    }
    const float k = 1.0f / 255.0f;
    const uint8_t* palette = bmp.palette();
    for (int32_t y = 0; y < bmp.height(); ++y) {
        const uint8_t* row = bmp.lineArray()[y];
        for (int32_t x = 0; x < bmp.width(); ++x) {
            const uint8_t* p;
            uint8_t a;
            switch (bits) {
            case 8:
                p = palette + 4 * row[x];
                a = p[3];
                break;
            case 16: {
                const uint32_t v = static_cast<uint32_t>(row[2 * x]) | static_cast<uint32_t>(row[2 * x + 1]) << 8;
                // Each 5-6-5 field moves to the top of a byte: 0xF800 gives red 0xF8, so 248/255,
                // with green and blue zero.
                const rgba c{static_cast<float>((v >> 8) & 0xF8) * k, static_cast<float>((v >> 3) & 0xFC) * k,
                             static_cast<float>((v << 3) & 0xF8) * k, 1.0f};
                out->setPixelRGBA(x, y, c);
                continue;
            }
            case 24:
                p = row + 3 * x;
                a = 255;
                break;
            case 32:
                p = row + 4 * x;
                a = format.hasAlpha() ? p[3] : 255;
                break;
            default: continue;  // other depths keep their cleared pixels
            }
            out->setPixelRGBA(x, y, rgba{p[2] * k, p[1] * k, p[0] * k, a * k});
        }
    }
    return out;
}

Bitmap* loadWithPaintLib(const char* path)
{
    // Also covers making the PLAnyBmp and converting it, which lie outside the handlers of
    // plDecodeFile.
    try {
        PLAnyBmp bmp;
        return plDecodeFile(path, bmp) == 0 ? plConvertBitmap(bmp) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

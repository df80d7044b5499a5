// PNG reading and writing through libpng on the set's files.
//
// libpng reports errors by a long jump back to the setjmp of the function
// that made the read or write structure; those functions keep only plain
// data on their frame (no objects with destructors) so that the jump is safe,
// and free what they allocated after it.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "image/bitmapreadnote.h"
#include "image/codecs.h"

namespace corona {

namespace {

void pngError(png_structp png, png_const_charp message)
{
    // The library's words are what the load failure says (a file cut short
    // reads "Read error").
    char why[160];
    std::snprintf(why, sizeof why, "PNG: %s", message ? message : "damaged file");
    imagecodec::noteReadFailure(why);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp)
{
    // Warnings (unknown chunks, bad gamma) are not failures and are not printed.
}

void pngRead(png_structp png, png_bytep data, png_size_t size)
{
    File* file = static_cast<File*>(png_get_io_ptr(png));
    if (size > size_t(INT32_MAX) || file->read(data, int32_t(size)) != int32_t(size))
        png_error(png, "Read error");
}

void pngWrite(png_structp png, png_bytep data, png_size_t size)
{
    File* file = static_cast<File*>(png_get_io_ptr(png));
    if (size > size_t(INT32_MAX) || file->write(data, int32_t(size)) != int32_t(size))
        png_error(png, "Write error");
}

void pngFlush(png_structp) {}

// The part of the read that runs under the long jump; plain data only.
struct PngReadState {
    uint8_t* pixels = nullptr;
    png_bytep* rows = nullptr;
    uint8_t* palette = nullptr;
};

Image* readPngBody(png_structp png, png_infop info, PngReadState& st)
{
    png_read_info(png, info);
    png_set_expand(png);
    png_read_update_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info);
    const int channels = png_get_channels(png, info);
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX)
        return nullptr;

    int32_t format;
    if (depth == 16 && channels == 4)
        format = PF_R16G16B16A16;
    else if (depth == 16 && channels == 3)
        format = PF_R16G16B16;
    else if (depth == 8 && channels == 4)
        format = PF_R8G8B8A8;
    else if (depth == 8 && channels == 3)
        format = PF_R8G8B8;
    else if (depth == 8 && channels == 2)
        format = PF_R8G8B8A8;   // gray + alpha, gray replicated
    else if (depth == 8 && channels == 1)
        format = PF_I8;
    else
        return nullptr;   // 16-bit gray (with or without alpha) is not taken

    const size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != size_t(width) * size_t(channels) * size_t(depth / 8))
        return nullptr;
    // Decoded rows at the file's layout; gray + alpha is widened afterwards.
    st.pixels = allocPixels(int32_t(width), int32_t(height), channels * depth / 8);
    st.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!st.pixels || !st.rows)
        return nullptr;
    for (png_uint_32 y = 0; y < height; ++y)
        st.rows[y] = st.pixels + size_t(y) * rowBytes;
    png_read_image(png, st.rows);
    png_read_end(png, nullptr);

    if (channels == 2) {
        uint8_t* wide = allocPixels(int32_t(width), int32_t(height), 4);
        if (!wide)
            return nullptr;
        const size_t n = size_t(width) * size_t(height);
        for (size_t i = 0; i < n; ++i) {
            const uint8_t g = st.pixels[i * 2], a = st.pixels[i * 2 + 1];
            wide[i * 4] = wide[i * 4 + 1] = wide[i * 4 + 2] = g;
            wide[i * 4 + 3] = a;
        }
        std::free(st.pixels);
        st.pixels = wide;
    }

    int32_t paletteSize = 0;
    if (format == PF_I8) {
        // The gray ramp, unless the file carries a full 256-entry palette.
        st.palette = static_cast<uint8_t*>(std::malloc(256 * 4));
        if (!st.palette)
            return nullptr;
        for (int i = 0; i < 256; ++i) {
            st.palette[i * 4] = st.palette[i * 4 + 1] = st.palette[i * 4 + 2] = uint8_t(i);
            st.palette[i * 4 + 3] = 255;
        }
        png_colorp filePalette = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &filePalette, &count) && count == 256) {
            for (int i = 0; i < 256; ++i) {
                st.palette[i * 4] = filePalette[i].red;
                st.palette[i * 4 + 1] = filePalette[i].green;
                st.palette[i * 4 + 2] = filePalette[i].blue;
            }
        }
        paletteSize = 256;
    }
    SimpleImage* image = new (std::nothrow) SimpleImage(int32_t(width), int32_t(height), format, st.pixels,
                                                        st.palette, paletteSize, PF_R8G8B8A8);
    if (image) {
        st.pixels = nullptr;
        st.palette = nullptr;
    }
    return image;
}

}  // namespace

Image* readPNG(File* file)
{
    png_byte signature[8];
    if (file->read(signature, 8) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    PngReadState st;
    Image* volatile image = nullptr;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, file, pngRead);
        png_set_sig_bytes(png, 8);
        image = readPngBody(png, info, st);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(st.rows);
    if (!image) {
        std::free(st.pixels);
        std::free(st.palette);
    }
    return image;
}

// The part of the write that runs under the long jump; plain data only.
namespace {
void writePngBody(png_structp png, png_infop info, Image* image, png_bytep* rows)
{
    const int32_t w = image->getWidth(), h = image->getHeight();
    const int32_t format = image->getFormat();
    int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    int depth = 8;
    switch (format) {
    case PF_R8G8B8A8: break;
    case PF_R8G8B8: colourType = PNG_COLOR_TYPE_RGB; break;
    case PF_I8: colourType = PNG_COLOR_TYPE_PALETTE; break;
    case PF_R16G16B16A16: depth = 16; break;
    case PF_R16G16B16: colourType = PNG_COLOR_TYPE_RGB; depth = 16; break;
    default: png_error(png, "format");
    }
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), depth, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (format == PF_I8) {
        png_color palette[256];
        std::memset(palette, 0, sizeof palette);
        const int32_t palFormat = image->getPaletteFormat();
        const int32_t pbpp = palFormat == PF_R8G8B8A8 ? 4 : palFormat == PF_R8G8B8 ? 3 : 0;
        const uint8_t* src = static_cast<const uint8_t*>(image->getPalette());
        int32_t count = image->getPaletteSize();
        if (!src || pbpp == 0 || count <= 0)
            png_error(png, "palette");
        if (count > 256)
            count = 256;
        for (int32_t i = 0; i < count; ++i) {
            palette[i].red = src[i * pbpp];
            palette[i].green = src[i * pbpp + 1];
            palette[i].blue = src[i * pbpp + 2];
        }
        png_set_PLTE(png, info, palette, count);
    }
    png_write_info(png, info);
    const size_t rowBytes = size_t(w) * size_t(bytesPerPixel(format));
    uint8_t* base = static_cast<uint8_t*>(image->getPixels());
    for (int32_t y = 0; y < h; ++y)
        rows[y] = base + size_t(y) * rowBytes;
    png_write_image(png, rows);
    png_write_end(png, info);
}
}  // namespace

bool savePNG(File* file, Image* image)
{
    if (!file || !image)
        return false;
    const int32_t f = image->getFormat();
    Image* source = image;
    if (f != PF_R8G8B8A8 && f != PF_R8G8B8 && f != PF_I8 && f != PF_R16G16B16A16 && f != PF_R16G16B16) {
        source = cloneImage(image, PF_R8G8B8A8);
        if (!source)
            return false;
    }
    png_bytep* rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * size_t(source->getHeight())));
    png_structp png = rows ? png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning) : nullptr;
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false;
    if (info) {
        if (setjmp(png_jmpbuf(png)) == 0) {
            png_set_write_fn(png, file, pngWrite, pngFlush);
            writePngBody(png, info, source, rows);
            ok = true;
        }
    }
    if (png)
        png_destroy_write_struct(&png, info ? &info : nullptr);
    std::free(rows);
    if (source != image)
        source->destroy();
    return ok;
}

}  // namespace corona

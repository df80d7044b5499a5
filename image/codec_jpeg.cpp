// JPEG through libjpeg: the set's reader (a source manager over its file)
// and the writer (a destination manager over an engine stream).
//
// libjpeg's error exit long-jumps back to the function that installed it;
// those functions keep only plain data live across the jump.
#include <cstdio>   // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/cextfs.h"
#include "image/bitmapreadnote.h"
#include "image/codecs.h"

namespace {

struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void jpegErrorExit(j_common_ptr cinfo)
{
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

void jpegSilent(j_common_ptr) {}
// Silent, but a warning about the data (level -1: corrupt or missing data)
// is counted, as the library's own handler counts it.
void jpegSilentLevel(j_common_ptr cinfo, int level)
{
    if (level < 0) ++cinfo->err->num_warnings;
}

void installErrors(JpegError& err)
{
    jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.output_message = jpegSilent;
    err.mgr.emit_message = jpegSilentLevel;
}

// ---------------------------------------------------------------------------
// Reading: blocks of 4096 bytes; at the end of the file an end-of-image code,
// so a truncated file ends as a short image rather than a hang.
constexpr int32_t kReadBlock = 4096;

struct JpegSource {
    jpeg_source_mgr pub;
    corona::File* file;
    bool ended;   // the file ended before the image did
    JOCTET buffer[kReadBlock];
};

void sourceInit(j_decompress_ptr) {}

boolean sourceFill(j_decompress_ptr cinfo)
{
    JpegSource* src = reinterpret_cast<JpegSource*>(cinfo->src);
    int32_t n = src->file->read(src->buffer, kReadBlock);
    if (n <= 0) {
        src->ended = true;
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        n = 2;
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = size_t(n);
    return TRUE;
}

void sourceSkip(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    JpegSource* src = reinterpret_cast<JpegSource*>(cinfo->src);
    while (count > long(src->pub.bytes_in_buffer)) {
        count -= long(src->pub.bytes_in_buffer);
        sourceFill(cinfo);
    }
    src->pub.next_input_byte += count;
    src->pub.bytes_in_buffer -= size_t(count);
}

void sourceTerm(j_decompress_ptr) {}

struct JpegReadState {
    uint8_t* row = nullptr;   // a decoded row
    uint8_t* rgb = nullptr;   // a gray row widened to RGB
};

bool readJpegBody(jpeg_decompress_struct& cinfo, corona::RowSink& sink, JpegReadState& st)
{
    using namespace corona;
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    const int comps = cinfo.output_components;
    if (comps != 1 && comps != 3)
        return false;
    if (cinfo.output_width == 0 || cinfo.output_width > INT32_MAX || cinfo.output_height > INT32_MAX)
        return false;
    const int32_t w = int32_t(cinfo.output_width), h = int32_t(cinfo.output_height);
    if (!acceptedSize(w, h) || !sink.begin(w, h, PF_R8G8B8, nullptr, 0, PF_DONTCARE))
        return false;
    // Rows go to the sink as they are decoded, as RGB.
    st.row = static_cast<uint8_t*>(std::malloc(size_t(w) * size_t(comps)));
    st.rgb = static_cast<uint8_t*>(std::calloc(size_t(w), 3));
    if (!st.row || !st.rgb)
        return false;
    int32_t y = 0;
    for (; y < h; ++y) {
        // Ctrl+C or a request to end stops a long decode at a row.
        if (cextStepBroken())
            return false;
        JSAMPROW rows[1] = {st.row};
        if (jpeg_read_scanlines(&cinfo, rows, 1) != 1)
            break;   // no more data: the rest is black
        if (comps == 3) {
            sink.pixels(y, 0, 1, w, st.row);
        } else {
            for (int32_t x = 0; x < w; ++x)
                st.rgb[x * 3] = st.rgb[x * 3 + 1] = st.rgb[x * 3 + 2] = st.row[x];
            sink.pixels(y, 0, 1, w, st.rgb);
        }
    }
    if (y < h) {
        std::memset(st.rgb, 0, size_t(w) * 3);
        for (; y < h; ++y) sink.pixels(y, 0, 1, w, st.rgb);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

}  // namespace

namespace corona {

bool readJPEGRows(File* file, RowSink& sink)
{
    // A JPEG starts with SOI; anything else is not ours (saves libjpeg's work).
    uint8_t soi[2];
    if (file->read(soi, 2) != 2 || soi[0] != 0xFF || soi[1] != 0xD8 || !file->seek(0, File::BEGIN))
        return false;
    JpegSource* src = static_cast<JpegSource*>(std::calloc(1, sizeof(JpegSource)));
    if (!src)
        return false;
    src->file = file;
    src->pub.init_source = sourceInit;
    src->pub.fill_input_buffer = sourceFill;
    src->pub.skip_input_data = sourceSkip;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = sourceTerm;

    jpeg_decompress_struct cinfo;
    JpegError err;
    installErrors(err);
    cinfo.err = &err.mgr;
    JpegReadState st;
    volatile bool ok = false;
    if (setjmp(err.jump) == 0) {
        jpeg_create_decompress(&cinfo);
        cinfo.src = &src->pub;
        ok = readJpegBody(cinfo, sink, st);
        if (ok && (src->ended || err.mgr.num_warnings > 0)) imagecodec::noteIncompleteRead();
    }
    jpeg_destroy_decompress(&cinfo);
    std::free(src);
    std::free(st.row);
    std::free(st.rgb);
    return ok;
}

}  // namespace corona

// ---------------------------------------------------------------------------
// Writing.
namespace {

constexpr size_t kWriteBlock = 8192;

struct JpegDest {
    jpeg_destination_mgr pub;
    cext_stream* stream;
    JOCTET* buffer;
};

void destInit(j_compress_ptr cinfo)
{
    JpegDest* dest = reinterpret_cast<JpegDest*>(cinfo->dest);
    dest->buffer = static_cast<JOCTET*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, kWriteBlock));
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kWriteBlock;
}

boolean destEmpty(j_compress_ptr cinfo)
{
    JpegDest* dest = reinterpret_cast<JpegDest*>(cinfo->dest);
    if (cextWrite(dest->buffer, 1, kWriteBlock, dest->stream) != kWriteBlock)
        ERREXIT(cinfo, JERR_FILE_WRITE);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kWriteBlock;
    return TRUE;
}

void destTerm(j_compress_ptr cinfo)
{
    JpegDest* dest = reinterpret_cast<JpegDest*>(cinfo->dest);
    const size_t used = kWriteBlock - dest->pub.free_in_buffer;
    if (used > 0 && cextWrite(dest->buffer, 1, used, dest->stream) != used)
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

inline uint8_t toByte(float v)
{
    return uint8_t((v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f) * 255.0f);
}

void writeJpegBody(jpeg_compress_struct& cinfo, int32_t width, int32_t height, const float* rgba,
                   bool colour, int32_t quality, uint8_t* row)
{
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = colour ? 3 : 1;
    cinfo.in_color_space = colour ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    cinfo.dct_method = JDCT_FLOAT;
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    for (int32_t y = 0; y < height; ++y) {
        const float* p = rgba + size_t(y) * size_t(width) * 4;
        if (colour) {
            for (int32_t x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    row[x * 3 + c] = toByte(p[x * 4 + c]);
        } else {
            for (int32_t x = 0; x < width; ++x)
                row[x] = toByte(p[x * 4]);
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
}

bool hasColour(const float* rgba, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const float* p = rgba + i * 4;
        if (toByte(p[0]) != toByte(p[1]) || toByte(p[0]) != toByte(p[2]))
            return true;
    }
    return false;
}

}  // namespace

namespace imagecodec {

bool saveJpeg(const char* path, int32_t width, int32_t height, const float* rgba, uint32_t flags,
              int32_t quality)
{
    if (!path || !rgba || width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION)
        return false;
    // Gray rows for a gray image, RGB rows otherwise: the colour flag only
    // forces RGB, it never makes a coloured image lose its colour.
    const bool colour = (flags & 8u) != 0 || hasColour(rgba, size_t(width) * size_t(height));
    cext_stream* stream = cextOpen(path, "sb");
    if (!stream)
        return false;
    uint8_t* row = static_cast<uint8_t*>(std::malloc(size_t(width) * 3));
    JpegDest dest;
    std::memset(&dest, 0, sizeof dest);
    dest.stream = stream;
    dest.pub.init_destination = destInit;
    dest.pub.empty_output_buffer = destEmpty;
    dest.pub.term_destination = destTerm;

    jpeg_compress_struct cinfo;
    JpegError err;
    installErrors(err);
    cinfo.err = &err.mgr;
    volatile bool ok = false;
    if (row && setjmp(err.jump) == 0) {
        jpeg_create_compress(&cinfo);
        cinfo.dest = &dest.pub;
        writeJpegBody(cinfo, width, height, rgba, colour, quality < 0 ? 0 : quality > 100 ? 100 : quality, row);
        ok = true;
    }
    if (row)
        jpeg_destroy_compress(&cinfo);
    std::free(row);
    if (!ok) {
        cextClose(stream);
        return false;
    }
    return cextFinish(stream);
}

}  // namespace imagecodec

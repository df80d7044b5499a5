// PNG reading and writing through libpng on the set's files.
//
// libpng reports errors by a long jump back to the setjmp of the function
// that made the read or write structure; those functions keep only plain
// data on their frame (no objects with destructors) so that the jump is safe,
// and free what they allocated after it.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csetjmp>
#include <memory>
#include <mutex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "core/cextfs.h"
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
    uint8_t* row = nullptr;    // one decoded row at the file's layout
    uint8_t* wide = nullptr;   // gray + alpha widened to RGBA
    uint8_t palette[256 * 4];
};

bool readPngBody(png_structp png, png_infop info, RowSink& sink, PngReadState& st)
{
    png_read_info(png, info);
    png_set_expand(png);
    // Interlaced files are not put together by the library (that needs the
    // whole picture in a buffer): each pass's rows come as they are, and
    // their pixels go straight to their places in the sink.
    png_read_update_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info);
    const int channels = png_get_channels(png, info);
    const bool interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX)
        return false;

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
        return false;   // 16-bit gray (with or without alpha) is not taken

    const size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != size_t(width) * size_t(channels) * size_t(depth / 8))
        return false;
    if (format == PF_I8) {
        // The gray ramp, unless the file carries a full 256-entry palette.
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
    }
    if (!acceptedSize(int32_t(width), int32_t(height)) ||
        !sink.begin(int32_t(width), int32_t(height), format, format == PF_I8 ? st.palette : nullptr,
                    format == PF_I8 ? 256 : 0, PF_R8G8B8A8))
        return false;
    st.row = static_cast<uint8_t*>(std::malloc(rowBytes));
    st.wide = channels == 2 ? static_cast<uint8_t*>(std::malloc(size_t(width) * 4)) : nullptr;
    if (!st.row || (channels == 2 && !st.wide))
        return false;
    // One pass over the whole rows, or the seven passes of an interlaced
    // file, each a smaller picture of every so many pixels.
    const int passes = interlaced ? 7 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const png_uint_32 rows = interlaced ? PNG_PASS_ROWS(height, pass) : height;
        const png_uint_32 cols = interlaced ? PNG_PASS_COLS(width, pass) : width;
        if (rows == 0 || cols == 0)
            continue;   // the library skips an empty pass too
        const int32_t x0 = interlaced ? int32_t(PNG_PASS_START_COL(pass)) : 0;
        const int32_t step = interlaced ? 1 << PNG_PASS_COL_SHIFT(pass) : 1;
        for (png_uint_32 r = 0; r < rows; ++r) {
            // Ctrl+C or a request to end stops a long decode at a row.
            if (cextStepBroken())
                return false;
            png_read_row(png, st.row, nullptr);
            const png_uint_32 y = interlaced ? PNG_ROW_FROM_PASS_ROW(r, pass) : r;
            const uint8_t* data = st.row;
            if (channels == 2) {
                for (png_uint_32 i = 0; i < cols; ++i) {
                    const uint8_t g = st.row[i * 2], a = st.row[i * 2 + 1];
                    st.wide[i * 4] = st.wide[i * 4 + 1] = st.wide[i * 4 + 2] = g;
                    st.wide[i * 4 + 3] = a;
                }
                data = st.wide;
            }
            sink.pixels(int32_t(y), x0, step, int32_t(cols), data);
        }
    }
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool readPNGRows(File* file, RowSink& sink)
{
    png_byte signature[8];
    if (file->read(signature, 8) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngReadState* st = static_cast<PngReadState*>(std::calloc(1, sizeof(PngReadState)));
    volatile bool ok = false;
    if (st && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, file, pngRead);
        png_set_sig_bytes(png, 8);
        ok = readPngBody(png, info, sink, *st);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (st) {
        std::free(st->row);
        std::free(st->wide);
        std::free(st);
    }
    return ok;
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

// ---------------------------------------------------------------- compression on several threads
//
// The rows are cut into bands. libpng filters each band on a thread of its
// own (it is told the band's previous row first, so that every row is
// filtered against its real neighbour above, as in one pass over the whole
// picture) into stored blocks; zlib then compresses each band's filtered
// rows on its own thread, each band primed with the 32 KB before it and all
// but the last ending on a byte boundary, so that the bands joined are one
// zlib stream. libpng writes the signature, the header, the data chunks and
// the end chunk. The file decodes to the same pixels as one written in one
// pass, and is about as large.
namespace {

// Bytes in memory, grown as libpng writes them (plain data: it lives
// through libpng's long jumps).
struct MemorySink {
    uint8_t* bytes = nullptr;
    size_t size = 0, room = 0;
    bool failed = false;
    ~MemorySink() { std::free(bytes); }
};

void memoryWrite(png_structp png, png_bytep data, png_size_t size)
{
    MemorySink* sink = static_cast<MemorySink*>(png_get_io_ptr(png));
    if (sink->room - sink->size < size) {
        const size_t room = std::max(sink->room * 2, sink->size + size);
        uint8_t* grown = static_cast<uint8_t*>(std::realloc(sink->bytes, room));
        if (!grown) {
            sink->failed = true;
            png_error(png, "Write error");
        }
        sink->bytes = grown, sink->room = room;
    }
    std::memcpy(sink->bytes + sink->size, data, size);
    sink->size += size;
}

struct PngShape {
    int32_t width = 0, height = 0, depth = 8, colourType = PNG_COLOR_TYPE_RGB;
    size_t rowBytes = 0;   // without the filter byte
};

// Writes `count` rows (from `first`) as a PNG of that height into the sink,
// uncompressed; plain data only under the long jump.
bool filterRowsBody(png_structp png, png_infop info, const PngShape& s, const uint8_t* first, int32_t count,
                    MemorySink& sink)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_write_fn(png, &sink, memoryWrite, pngFlush);
    png_set_compression_level(png, 0);
    png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(count), s.depth, s.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < count; ++y)
        png_write_row(png, first + size_t(y) * s.rowBytes);
    png_write_end(png, info);
    return true;
}

// What one worker keeps from band to band: the memory sink, the primer row
// and the two zlib streams (reset for each band instead of made anew, so
// that the workers do not make and give back their big blocks band by band).
struct BandScratch {
    MemorySink sink;
    std::unique_ptr<uint8_t[]> primerRow;
    z_stream inflater, deflater;
    bool inflating = false, deflating = false;
    BandScratch()
    {
        std::memset(&inflater, 0, sizeof inflater);
        std::memset(&deflater, 0, sizeof deflater);
    }
    ~BandScratch()
    {
        if (inflating)
            inflateEnd(&inflater);
        if (deflating)
            deflateEnd(&deflater);
    }
    BandScratch(const BandScratch&) = delete;
    BandScratch& operator=(const BandScratch&) = delete;
};

// The filtered rows [y0, y1) (each a filter byte and rowBytes) into `out`,
// filtered by libpng against row y0 - 1 as the row above.
bool filterBand(const PngShape& s, const uint8_t* pixels, int32_t y0, int32_t y1, uint8_t* out, BandScratch& scratch)
{
    const int32_t primer = y0 > 0 ? 1 : 0;
    const int32_t count = y1 - y0 + primer;
    const size_t line = s.rowBytes + 1;
    MemorySink& sink = scratch.sink;
    sink.size = 0;
    sink.failed = false;
    // Stored blocks and chunk headers add well under 1 %.
    const size_t room = line * size_t(count) + line * size_t(count) / 64 + 4096;
    if (sink.room < room) {
        std::free(sink.bytes);
        sink.room = 0;
        sink.bytes = static_cast<uint8_t*>(std::malloc(room));
        if (!sink.bytes)
            return false;
        sink.room = room;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info && filterRowsBody(png, info, s, pixels + size_t(y0 - primer) * s.rowBytes, count, sink) &&
              !sink.failed;
    if (png)
        png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!ok)
        return false;
    // The data chunks' bytes are one zlib stream of stored blocks: inflated
    // chunk by chunk, the primer row into a row of its own, the band's rows
    // straight into place.
    if (primer && !scratch.primerRow) {
        scratch.primerRow.reset(new (std::nothrow) uint8_t[line]);
        if (!scratch.primerRow)
            return false;
    }
    uint8_t* const primerRow = scratch.primerRow.get();
    z_stream& z = scratch.inflater;
    if (!scratch.inflating) {
        if (inflateInit(&z) != Z_OK)
            return false;
        scratch.inflating = true;
    } else if (inflateReset(&z) != Z_OK) {
        return false;
    }
    const size_t want = line * size_t(y1 - y0);
    bool inPrimer = primer != 0;
    z.next_out = inPrimer ? primerRow : out;
    z.avail_out = uInt(inPrimer ? line : want);
    int r = Z_OK;
    uint8_t spare[16];
    const uint8_t* b = sink.bytes;
    for (size_t at = 8; ok && r != Z_STREAM_END && at + 12 <= sink.size;) {
        const size_t length = (size_t(b[at]) << 24) | (size_t(b[at + 1]) << 16) | (size_t(b[at + 2]) << 8) | b[at + 3];
        if (length > sink.size - at - 12) {
            ok = false;
            break;
        }
        if (std::memcmp(b + at + 4, "IDAT", 4) == 0) {
            z.next_in = const_cast<uint8_t*>(b + at + 8);
            z.avail_in = uInt(length);
            while (z.avail_in > 0 && r == Z_OK) {
                if (z.avail_out == 0) {
                    // After the primer row the band's rows; after those only
                    // the stream's end may come (a byte more is damage).
                    z.next_out = inPrimer ? out : spare;
                    z.avail_out = uInt(inPrimer ? want : sizeof spare);
                    inPrimer = false;
                }
                r = inflate(&z, Z_NO_FLUSH);
                if (r != Z_OK && r != Z_STREAM_END)
                    ok = false;
            }
        }
        at += 12 + length;
    }
    return ok && r == Z_STREAM_END && !inPrimer && z.total_out == want + (primer ? line : 0);
}

// One band's compressed bytes (with room before and after for the zlib
// header and trailer).
struct Compressed {
    std::unique_ptr<uint8_t[]> bytes;
    size_t begin = 0, end = 0;
};

// Raw deflate of `size` bytes at `data`, primed with up to 32 KB before it;
// the last band finishes the stream, the others end on a byte boundary.
bool deflateBand(const uint8_t* data, size_t size, size_t before, bool last, Compressed& out, BandScratch& scratch)
{
    // A reset stream compresses as a new one.
    z_stream& z = scratch.deflater;
    if (!scratch.deflating) {
        if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK)
            return false;
        scratch.deflating = true;
    } else if (deflateReset(&z) != Z_OK) {
        return false;
    }
    bool ok = true;
    const size_t dictionary = std::min<size_t>(before, 32768);
    if (dictionary > 0)
        ok = deflateSetDictionary(&z, data - dictionary, uInt(dictionary)) == Z_OK;
    const size_t room = deflateBound(&z, uLong(size)) + 16;
    out.bytes.reset(ok ? new (std::nothrow) uint8_t[room + 6] : nullptr);
    ok = ok && out.bytes;
    if (ok) {
        out.begin = out.end = 2;
        z.next_in = const_cast<uint8_t*>(data);
        z.avail_in = uInt(size);
        z.next_out = out.bytes.get() + 2;
        z.avail_out = uInt(room);
        const int r = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = (last ? r == Z_STREAM_END : r == Z_OK) && z.avail_in == 0 && z.avail_out > 0;
        out.end = 2 + z.total_out;
    }
    return ok;
}

// The header, the bands' bytes as data chunks and the end chunk, by libpng
// onto the file; plain data only under the long jump.
void writeCompressedBody(png_structp png, png_infop info, const PngShape& s, const Compressed* parts, int32_t count)
{
    png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), s.depth, s.colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    constexpr size_t kChunk = size_t(1) << 20;
    static const png_byte idat[5] = {'I', 'D', 'A', 'T', 0};
    static const png_byte iend[5] = {'I', 'E', 'N', 'D', 0};
    for (int32_t k = 0; k < count; ++k) {
        const uint8_t* p = parts[k].bytes.get();
        for (size_t at = parts[k].begin; at < parts[k].end; at += kChunk)
            png_write_chunk(png, idat, p + at, std::min(kChunk, parts[k].end - at));
    }
    png_write_chunk(png, iend, nullptr, 0);
}

// False when the picture could not be compressed this way (the caller then
// writes it in one pass); `written` tells whether bytes reached the file.
bool savePngBands(File* file, Image* image, int32_t threads, bool& written)
{
    written = false;
    PngShape s;
    s.width = image->getWidth(), s.height = image->getHeight();
    switch (image->getFormat()) {
    case PF_R8G8B8A8: s.colourType = PNG_COLOR_TYPE_RGB_ALPHA; break;
    case PF_R8G8B8: break;
    case PF_R16G16B16A16: s.colourType = PNG_COLOR_TYPE_RGB_ALPHA, s.depth = 16; break;
    case PF_R16G16B16: s.depth = 16; break;
    default: return false;
    }
    s.rowBytes = size_t(s.width) * size_t(bytesPerPixel(image->getFormat()));
    const uint8_t* pixels = static_cast<const uint8_t*>(image->getPixels());
    // Bands of about 256 KB (at least 64 KB, at most 256 bands): their count
    // comes from the picture's size alone, never from the thread count, so
    // that a picture's file is the same bytes however many threads wrote it.
    const size_t line = s.rowBytes + 1;
    const int32_t minRows = int32_t(std::max<size_t>(1, (size_t(1) << 16) / line));
    const size_t total = line * size_t(s.height);
    const int32_t wanted = int32_t(std::min<size_t>(256, std::max<size_t>(2, total >> 18)));
    const int32_t bands = std::min<int32_t>(wanted, s.height / minRows);
    if (threads < 1)
        threads = 1;
    if (!pixels || bands < 2)
        return false;
    std::unique_ptr<uint8_t[]> filtered(new (std::nothrow) uint8_t[line * size_t(s.height)]);
    std::vector<Compressed> parts;
    std::vector<uLong> sums;
    try {
        parts.resize(size_t(bands));
        sums.resize(size_t(bands));
    } catch (...) {
        return false;
    }
    if (!filtered)
        return false;
    auto bandRows = [&](int32_t k, int32_t& y0, int32_t& y1) {
        y0 = int32_t(int64_t(s.height) * k / bands);
        y1 = int32_t(int64_t(s.height) * (k + 1) / bands);
    };
    // One round of workers: tasks 0 .. bands - 1 filter band k, tasks bands
    // .. 2 bands - 1 compress band k, which needs band k filtered and band
    // k - 1 too (its last 32 KB prime the compressor). Tasks are taken in
    // that order, so every filtering a compression waits for is under way
    // on another worker.
    std::vector<char> filteredBand;
    try {
        filteredBand.assign(size_t(bands), 0);
    } catch (...) {
        return false;
    }
    std::mutex lock;
    std::condition_variable bandDone;
    bool failed = false;   // under the lock
    std::atomic<int32_t> next{0};
    const int32_t workers = std::min(threads, bands);
    imagecodec::forEachBand(workers, 1, workers, [&](int64_t, int64_t) {
        BandScratch scratch;
        for (int32_t task; (task = next.fetch_add(1, std::memory_order_relaxed)) < 2 * bands;) {
            const int32_t k = task < bands ? task : task - bands;
            int32_t y0, y1;
            bandRows(k, y0, y1);
            const size_t at = line * size_t(y0), size = line * size_t(y1 - y0);
            bool ok;
            if (task < bands) {
                ok = filterBand(s, pixels, y0, y1, filtered.get() + at, scratch);
                if (ok)
                    sums[size_t(k)] = adler32(1L, filtered.get() + at, uInt(size));
            } else {
                {
                    std::unique_lock<std::mutex> hold(lock);
                    bandDone.wait(hold, [&] {
                        return failed || (filteredBand[size_t(k)] && (k == 0 || filteredBand[size_t(k - 1)]));
                    });
                    if (failed)
                        return;
                }
                ok = deflateBand(filtered.get() + at, size, at, k == bands - 1, parts[size_t(k)], scratch);
            }
            {
                std::lock_guard<std::mutex> hold(lock);
                if (!ok)
                    failed = true;
                else if (task < bands)
                    filteredBand[size_t(k)] = 1;
                else
                    continue;
            }
            bandDone.notify_all();
            if (!ok)
                return;
        }
    });
    if (failed)
        return false;
    filtered.reset();
    // One zlib stream: its header (deflate, 32 KB window, default level)
    // before the first band, the Adler-32 of all filtered rows after the last.
    uLong sum = sums[0];
    for (int32_t k = 1; k < bands; ++k) {
        int32_t y0, y1;
        bandRows(k, y0, y1);
        sum = adler32_combine(sum, sums[size_t(k)], z_off_t(line * size_t(y1 - y0)));
    }
    Compressed& first = parts.front();
    first.bytes[0] = 0x78, first.bytes[1] = 0x9C, first.begin = 0;
    Compressed& last = parts.back();
    for (int shift = 24; shift >= 0; shift -= 8)
        last.bytes[last.end++] = uint8_t((sum >> shift) & 0xFF);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false;
    if (info) {
        if (setjmp(png_jmpbuf(png)) == 0) {
            png_set_write_fn(png, file, pngWrite, pngFlush);
            writeCompressedBody(png, info, s, parts.data(), bands);
            ok = true;
        }
    }
    if (png)
        png_destroy_write_struct(&png, info ? &info : nullptr);
    written = true;
    return ok;
}

}  // namespace

bool savePNG(File* file, Image* image, int32_t threads)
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
    // Large pictures go in bands on any number of threads, one included (the
    // file's bytes depend on the pixels alone); small ones in one pass.
    {
        bool written = false;
        const bool ok = savePngBands(file, source, threads, written);
        if (ok || written) {
            if (source != image)
                source->destroy();
            return ok;
        }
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

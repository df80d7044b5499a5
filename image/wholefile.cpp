/*
 * Decides from a file's bytes whether a picture was saved to its end. isWhole reads the first and
 * last 18 bytes by position, picks the format from the opening bytes, and settles BMP, PNG, JPEG
 * and TGA from those bytes and the file size. TIFF, HDR and OpenEXR go to a function that walks
 * the file's structure and returns a reason, where an empty string means nothing is wrong. That
 * string becomes `why`, and the verdict is simply whether it is empty. The caller's descriptor is
 * neither moved nor closed, so each reader keeps its own position.
 */
#include "image/wholefile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <vector>

#include <tiffio.h>

#ifndef ZORV_NO_OPENEXR
#include <OpenEXR/openexr.h>
#endif

namespace imagefile {

namespace {

// Stands alone as a reason or starts a longer one, as in "it is cut short: strip 3 of 8 is
// missing".
const char* const kCut = "it is cut short";

// Each byte is widened to unsigned before its shift, since a top byte of 128 or more would
// otherwise shift into the sign of an int. Bytes 36 00 0C 00 (hex) give 0x000C0036 = 786486.
uint32_t le32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Positioned reads of the whole of [offset, offset + size): false on a short
// read or an error.
bool readAt(int fd, void* buffer, size_t size, uint64_t offset)
{
    auto* out = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        // pread may deliver fewer bytes than asked, so the loop moves buffer, count and offset on
        // together until nothing is left.
        const ssize_t n = pread(fd, out, size, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        // A count of 0 means the file ended inside the range, for example because it shrank after
        // its size was taken. It fails like an error, but leaves errno unset.
        if (n <= 0) return false;
        out += n;
        size -= size_t(n);
        offset += uint64_t(n);
    }
    return true;
}

// A forward reader over the descriptor, through a buffer.
struct Forward {
    // The buffer mirrors the file bytes from bufferAt to bufferAt + held, and pos may lie outside
    // that span after a skip. The code relies on pos <= size: both get and skip subtract pos from
    // size in unsigned arithmetic.
    int fd;
    uint64_t size, pos = 0;
    std::vector<unsigned char> buffer = std::vector<unsigned char>(1 << 16);
    uint64_t bufferAt = 0;
    size_t held = 0;

    Forward(int f, uint64_t s, uint64_t start) : fd(f), size(s), pos(start) {}
    // The next byte, -1 at the end of the file (or on a read error).
    int get()
    {
        if (pos >= size) return -1;
        // Nothing is held at first, so the first call fills the buffer. After a skip past the
        // buffered span the refill starts at pos itself, so skipped bytes beyond the buffer are
        // not read.
        if (pos < bufferAt || pos >= bufferAt + held) {
            const uint64_t want = size - pos < buffer.size() ? size - pos : buffer.size();
            if (!readAt(fd, buffer.data(), size_t(want), pos)) return -1;
            bufferAt = pos;
            held = size_t(want);
        }
        return buffer[size_t(pos++ - bufferAt)];
    }
    bool skip(uint64_t n)
    {
        // Compared with what remains instead of adding to pos, so a huge n cannot wrap around. On
        // failure pos is unchanged, which hdrProblem uses to work out where the data ends.
        if (n > size - pos) return false;
        pos += n;
        return true;
    }
};

// ---------------------------------------------------------------- TIFF

struct TiffSource {
    // pread does not move the descriptor, so the position libtiff expects to seek and read from is
    // kept here.
    int fd;
    uint64_t size, pos;
};

tsize_t tiffRead(thandle_t h, tdata_t buffer, tsize_t n)
{
    auto* s = static_cast<TiffSource*>(h);
    // At or past the end this reports 0 bytes, and a read that crosses the end is shortened below.
    // Only a failing read gives -1.
    if (n <= 0 || s->pos >= s->size) return 0;
    const uint64_t want = uint64_t(n) < s->size - s->pos ? uint64_t(n) : s->size - s->pos;
    if (!readAt(s->fd, buffer, size_t(want), s->pos)) return -1;
    s->pos += want;
    return tsize_t(want);
}
tsize_t tiffWrite(thandle_t, tdata_t, tsize_t) { return -1; }
toff_t tiffSeek(thandle_t h, toff_t offset, int whence)
{
    auto* s = static_cast<TiffSource*>(h);
    const uint64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s->pos : s->size;
    // toff_t is unsigned, so a negative offset arrives as a huge number and the wrapping addition
    // still lands in the right place. A position past the end is accepted here; tiffRead then
    // returns 0.
    s->pos = base + offset;
    return s->pos;
}
// The descriptor belongs to the caller of isWhole, so closing the TIFF leaves it open.
int tiffClose(thandle_t) { return 0; }
toff_t tiffSize(thandle_t h) { return static_cast<TiffSource*>(h)->size; }
// Returning 0 says the file cannot be mapped, which makes libtiff fetch its data through tiffRead.
int tiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void tiffUnmap(thandle_t, tdata_t, toff_t) {}
// A nonzero result tells libtiff the message is dealt with, so its global handler does not print
// it.
int tiffQuiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

std::string tiffProblem(int fd, uint64_t size)
{
    // The source lives on the stack, so the TIFF handle that points to it must be closed before
    // this function returns.
    TiffSource source{fd, size, 0};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return "no memory to read it";
    TIFFOpenOptionsSetErrorHandlerExtR(options, tiffQuiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, tiffQuiet, nullptr);
    // The header and the first directory (no strip is read).
    TIFF* tif = TIFFClientOpenExt("frame", "r", &source, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize,
                                  tiffMap, tiffUnmap, options);
    // libtiff has taken over the settings during the open, so the options can go whether or not it
    // succeeded.
    TIFFOpenOptionsFree(options);
    if (!tif) return std::string(kCut) + ": its directory is missing or damaged";
    std::string why;
    const bool tiled = TIFFIsTiled(tif) != 0;
    const uint32_t count = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    if (count == 0) why = std::string(kCut) + ": its directory lists no " + (tiled ? "tiles" : "strips");
    for (uint32_t i = 0; i < count && why.empty(); ++i) {
        int error = 0;
        const uint64_t at = TIFFGetStrileOffsetWithErr(tif, i, &error);
        // The length is looked up only after a good offset, so a first failure stays in `error`
        // and is not lost to a second call.
        const uint64_t length = error ? 0 : TIFFGetStrileByteCountWithErr(tif, i, &error);
        // The offset is tested first so that size - at cannot wrap. In a file of 1000 bytes, a
        // strip at 900 with length 150 fails because 150 > 100. A length of 0 means the strip was
        // listed but has no data.
        if (error || length == 0 || at > size || length > size - at)
            why = std::string(kCut) + ": " + (tiled ? "tile " : "strip ") + std::to_string(i + 1) + " of " +
                  std::to_string(count) + " is missing";
    }
    TIFFClose(tif);
    return why;
}

// ---------------------------------------------------------------- Radiance HDR

// The header's lines up to the size line ("-Y height +X width"), then every
// scanline: flat (four bytes a pixel) or run-length rows, as a reader takes
// them.
std::string hdrProblem(int fd, uint64_t size)
{
    // Starts at byte 0 again, so the "#?" line isWhole recognised is read here as an ordinary
    // header line.
    Forward in(fd, size, 0);
    auto line = [&](std::string& out) {
        out.clear();
        for (int c = in.get(); c >= 0; c = in.get()) {
            if (c == '\n') return true;
            // Characters past 4096 are dropped while reading goes on to the newline, so a file
            // without line breaks cannot fill memory.
            if (out.size() < 4096) out.push_back(char(c));
        }
        // Text at the end of the file without a newline does not count as a line, so a size line
        // cut in the middle is not mistaken for a smaller size.
        return false;
    };
    std::string text;
    // The -1 stays in place when the file ends before a size line, and the test after the loop
    // relies on it.
    int64_t width = -1, height = -1;
    bool blank = false;
    while (line(text)) {
        if (text.empty()) {
            blank = true;
            continue;
        }
        if (!blank) continue;
        // The size line comes after the blank line that ends the header.
        char y[3] = {}, x[3] = {};
        long long h = 0, w = 0;
        // %2s fits the three-byte arrays with their terminator. Holding both sizes to INT32_MAX
        // also keeps height * width * 4 within 64 bits in the flat case below.
        if (std::sscanf(text.c_str(), "%2s %lld %2s %lld", y, &h, x, &w) != 4 || std::strcmp(y, "-Y") != 0 ||
            std::strcmp(x, "+X") != 0 || h < 1 || w < 1 || h > INT32_MAX || w > INT32_MAX)
            return "its size line is not one zorv writes";
        width = w;
        height = h;
        break;
    }
    if (height < 0) return std::string(kCut) + ": its header is incomplete";
    const uint64_t w = uint64_t(width);
    for (int64_t row = 0; row < height; ++row) {
        // Once the end is reached get keeps returning -1, so testing the fourth byte covers all
        // four. The declarations run in order, which keeps the bytes in file order.
        const int s0 = in.get(), s1 = in.get(), s2 = in.get(), s3 = in.get();
        if (s3 < 0) return std::string(kCut) + ": scanline " + std::to_string(row + 1) + " of " + std::to_string(height) + " is missing";
        // A row that does not start as a run-length row of this width is
        // flat data (as zorv writes it), and so is everything after it.
        if (w < 8 || w > 32767 || s0 != 2 || s1 != 2 || s2 >= 128 || uint64_t(s2 << 8 | s3) != w) {
            // Flat data from here on: four bytes for each pixel left.
            const uint64_t left = (uint64_t(height - row) * w) * 4 - 4;
            if (!in.skip(left)) {
                // The first row the file does not hold whole (this row's
                // first pixel is read already).
                const uint64_t pixels = (in.size - in.pos) / 4 + 1;
                return std::string(kCut) + ": scanline " + std::to_string(uint64_t(row) + pixels / w + 1) + " of " +
                       std::to_string(height) + " is incomplete";
            }
            // The skip covered all remaining rows, so there is nothing left for the row loop to
            // check.
            break;
        }
        // The four components of a run-length row are stored one after another, each decoding to
        // exactly w bytes.
        for (int component = 0; component < 4; ++component) {
            uint64_t x = 0;
            while (x < w) {
                const int count = in.get();
                // Takes the count and the byte after it, which is the repeated value of a run or
                // the first byte of a literal stretch.
                if (count < 0 || in.get() < 0)
                    return std::string(kCut) + ": scanline " + std::to_string(row + 1) + " of " + std::to_string(height) + " is incomplete";
                // Above 128 the count is a run: 131 repeats one byte 3 times. Up to 128 it is a
                // literal stretch: 3 means three bytes, of which one is already read and two are
                // skipped below.
                const uint64_t n = count > 128 ? uint64_t(count - 128) : uint64_t(count);
                // A count of 0 would never advance x, and a stretch may not cross the end of its
                // component. Neither is a matter of length, so the reason does not say the file is
                // cut short. It also guarantees n - 1 below cannot wrap.
                if (n == 0 || n > w - x) return "scanline " + std::to_string(row + 1) + " is damaged";
                if (count <= 128 && !in.skip(n - 1))
                    return std::string(kCut) + ": scanline " + std::to_string(row + 1) + " of " + std::to_string(height) + " is incomplete";
                x += n;
            }
        }
    }
    return "";
}

// ---------------------------------------------------------------- OpenEXR

#ifndef ZORV_NO_OPENEXR
struct ExrSource {
    int fd;
    uint64_t size;
};

// OpenEXR passes the offset with each read, so no position is kept. Reads crossing the end return
// the shorter count, and a failed read returns -1.
int64_t exrRead(exr_const_context_t, void* user, void* buffer, uint64_t n, uint64_t offset, exr_stream_error_func_ptr_t)
{
    auto* s = static_cast<ExrSource*>(user);
    if (offset >= s->size) return 0;
    const uint64_t want = n < s->size - offset ? n : s->size - offset;
    return readAt(s->fd, buffer, size_t(want), offset) ? int64_t(want) : -1;
}
int64_t exrSize(exr_const_context_t, void* user) { return int64_t(static_cast<ExrSource*>(user)->size); }
// Messages are dropped because exrProblem words its own reasons from the result codes.
void exrQuiet(exr_const_context_t, exr_result_t, const char*) {}

// Every part's offset table, and each chunk it lists read at its place:
// its leader there and its data inside the file.
std::string exrProblem(int fd, uint64_t size)
{
    ExrSource source{fd, size};
    exr_context_initializer_t init = EXR_DEFAULT_CONTEXT_INITIALIZER;
    init.user_data = &source;
    init.read_fn = exrRead;
    init.size_fn = exrSize;
    init.error_handler_fn = exrQuiet;
    exr_context_t ctx = nullptr;
    if (exr_start_read(&ctx, "frame", &init) != EXR_ERR_SUCCESS) {
        exr_finish(&ctx);
        return std::string(kCut) + ": its header is incomplete or damaged";
    }
    std::string why;
    int parts = 0;
    if (exr_get_count(ctx, &parts) != EXR_ERR_SUCCESS || parts < 1) why = "it holds no image part";
    // Both ranges are tested by subtraction so that damaged offsets near the top of 64 bits cannot
    // wrap and seem to fit. The sample count table belongs to deep data; a size of 0 means there
    // is none to check.
    auto inside = [&](const exr_chunk_info_t& c) {
        const bool data = c.data_offset <= size && c.packed_size <= size - c.data_offset;
        const bool counts = c.sample_count_table_size == 0 ||
                            (c.sample_count_data_offset <= size && c.sample_count_table_size <= size - c.sample_count_data_offset);
        return data && counts;
    };
    for (int part = 0; part < parts && why.empty(); ++part) {
        exr_storage_t storage;
        int32_t chunks = 0;
        if (exr_get_storage(ctx, part, &storage) != EXR_ERR_SUCCESS ||
            exr_get_chunk_count(ctx, part, &chunks) != EXR_ERR_SUCCESS || chunks < 1) {
            why = "its part " + std::to_string(part) + " is damaged";
            break;
        }
        // Each chunk takes at least its offset table entry and a leader.
        if (uint64_t(chunks) > size / 16) {
            why = std::string(kCut) + ": its offset table is incomplete";
            break;
        }
        const std::string ofChunks = " of " + std::to_string(chunks) + " is missing";
        // Counts chunks across all levels of the part, so the number in a message runs from 1 to
        // the part's chunk count.
        int32_t done = 0;
        exr_chunk_info_t c;
        if (storage == EXR_STORAGE_SCANLINE || storage == EXR_STORAGE_DEEP_SCANLINE) {
            exr_attr_box2i_t box;
            int32_t lines = 0;
            if (exr_get_data_window(ctx, part, &box) != EXR_ERR_SUCCESS ||
                exr_get_scanlines_per_chunk(ctx, part, &lines) != EXR_ERR_SUCCESS || lines < 1) {
                why = "its part " + std::to_string(part) + " is damaged";
                break;
            }
            for (int64_t y = box.min.y; y <= box.max.y && why.empty(); y += lines, ++done)
                if (exr_read_scanline_chunk_info(ctx, part, int(y), &c) != EXR_ERR_SUCCESS || !inside(c))
                    why = std::string(kCut) + ": chunk " + std::to_string(done + 1) + ofChunks;
        } else {
            uint32_t tileW = 0, tileH = 0;
            exr_tile_level_mode_t mode;
            exr_tile_round_mode_t round;
            int32_t levelsX = 0, levelsY = 0;
            if (exr_get_tile_descriptor(ctx, part, &tileW, &tileH, &mode, &round) != EXR_ERR_SUCCESS ||
                exr_get_tile_levels(ctx, part, &levelsX, &levelsY) != EXR_ERR_SUCCESS || levelsX < 1 || levelsY < 1) {
                why = "its part " + std::to_string(part) + " is damaged";
                break;
            }
            for (int32_t ly = 0; ly < levelsY && why.empty(); ++ly)
                for (int32_t lx = 0; lx < levelsX && why.empty(); ++lx) {
                    // Mipmaps shrink both directions together, so only the levels with lx equal to
                    // ly exist. Ripmaps have every combination.
                    if (mode == EXR_TILE_MIPMAP_LEVELS && lx != ly) continue;
                    int32_t levelW = 0, levelH = 0, tw = 0, th = 0;
                    if (exr_get_level_sizes(ctx, part, lx, ly, &levelW, &levelH) != EXR_ERR_SUCCESS ||
                        exr_get_tile_sizes(ctx, part, lx, ly, &tw, &th) != EXR_ERR_SUCCESS || tw < 1 || th < 1) {
                        // The break leaves the inner loop only; the non-empty reason then stops
                        // the outer loops.
                        why = "its part " + std::to_string(part) + " is damaged";
                        break;
                    }
                    // Rounds up so that a partly filled last tile counts: a level 100 wide with
                    // tiles of 64 gives (100 + 63) / 64 = 2. The sum is made in 64 bits because
                    // levelW + tw may exceed an int.
                    const int64_t across = (int64_t(levelW) + tw - 1) / tw, down = (int64_t(levelH) + th - 1) / th;
                    // Tile sizes and chunk count are separate facts about the part. If the levels
                    // need more tiles than there are chunks, the first one beyond the count is
                    // reported as missing without being looked up.
                    for (int64_t ty = 0; ty < down && why.empty(); ++ty)
                        for (int64_t tx = 0; tx < across && why.empty(); ++tx, ++done)
                            if (done >= chunks ||
                                exr_read_tile_chunk_info(ctx, part, int(tx), int(ty), lx, ly, &c) != EXR_ERR_SUCCESS ||
                                !inside(c))
                                why = std::string(kCut) + ": chunk " + std::to_string(done + 1) + ofChunks;
                }
        }
    }
    // The breaks above leave only the loops, so each result after a successful start passes here
    // and frees the context while its source still exists.
    exr_finish(&ctx);
    return why;
}
#endif

}  // namespace

// Failures store a reason in `why`, and a whole file leaves it empty, replacing what the caller
// had there.
bool isWhole(int fd, std::string& why)
{
    struct stat st;
    if (fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    // Pipes and devices have no meaningful st_size, and the checks below all depend on it.
    if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return false;
    }
    const uint64_t size = uint64_t(st.st_size);
    if (size == 0) {
        why = "it is empty (0 bytes)";
        return false;
    }
    unsigned char head[18] = {}, tail[18] = {};
    // For a file under 18 bytes, n holds how much of head is real and the tail is not read at all.
    // The PNG and JPEG end tests then fail, so such a stub is reported as cut short.
    const size_t n = size < sizeof head ? size_t(size) : sizeof head;
    const size_t t = size >= sizeof tail ? sizeof tail : 0;
    if (!readAt(fd, head, n, 0) || (t && !readAt(fd, tail, t, size - t))) {
        // Reaching the end of the file sets no errno, so EIO gives the message some text when
        // errno is 0.
        why = std::string("it cannot be read: ") + std::strerror(errno ? errno : EIO);
        return false;
    }
    // The length is passed explicitly because some of the signatures contain a zero byte, where a
    // string comparison would stop. Testing n keeps the zero filling of a short head from
    // matching.
    auto starts = [&](const char* magic, size_t len) { return n >= len && std::memcmp(head, magic, len) == 0; };
    auto ends = [&](const char* magic, size_t len) { return t >= len && std::memcmp(tail + t - len, magic, len) == 0; };
    // A BMP gives its file size in bytes 2 to 5, so fewer than 6 bytes cannot even state it. Extra
    // data after that size is accepted, while the PNG and JPEG endings must be the very last
    // bytes. TGA has no signature, so it is tried after the others and recognised by plausible
    // header fields.
    if (starts("BM", 2)) why = n < 6 || le32(head + 2) > size ? kCut : "";
    else if (starts("\x89PNG\r\n\x1a\n", 8)) why = ends("IEND\xae\x42\x60\x82", 8) ? "" : kCut;
    else if (starts("\xff\xd8\xff", 3)) why = ends("\xff\xd9", 2) ? "" : kCut;
    else if (starts("II*\0", 4) || starts("MM\0*", 4) || starts("II+\0", 4) || starts("MM\0+", 4)) why = tiffProblem(fd, size);
    else if (starts("\x76\x2f\x31\x01", 4)) {
#ifndef ZORV_NO_OPENEXR
        why = exrProblem(fd, size);
#else
        why = "not a picture file zorv writes (this build has no EXR)";
#endif
    } else if (starts("#?", 2)) why = hdrProblem(fd, size);
    else if (n == 18 && head[1] == 0 && (head[2] == 2 || head[2] == 3) && (head[16] % 8) == 0 && head[16]) {
        // An uncompressed TGA: its header gives the size of its pixels.
        const uint64_t w = uint64_t(head[12] | head[13] << 8), h = uint64_t(head[14] | head[15] << 8);
        // The pixels follow the 18-byte header and an identification field of head[0] bytes. A 640
        // x 480 picture at 24 bits without that field needs 18 + 640 * 480 * 3 = 921618 bytes.
        // More is accepted, since a footer may follow.
        why = w && h && size >= 18 + uint64_t(head[0]) + w * h * (head[16] / 8) ? "" : kCut;
    } else {
        why = "not a picture file zorv writes";
    }
    return why.empty();
}

}  // namespace imagefile

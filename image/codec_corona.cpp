// The corona-derived image set: in-memory images, the file class on engine
// streams, pixel-format conversions and the format dispatch.
#include "image/codecs.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>
#include <strings.h>

#include "core/cextfs.h"
#include "core/memorylimit.h"
#include "core/stream.h"
#include "core/threads.h"

namespace corona {

namespace {

// One table for every direct format: channel positions, bits, alpha.
struct FormatEntry {
    int32_t format;
    int32_t bytesPerPixel;
    // Positions count channels, not bytes, so a 16-bit format doubles them to reach its bytes.
    // Alpha position is -1 where hasAlpha is false and must not be used as an index then.
    PixelFormatDescriptor descriptor;
};

const FormatEntry kFormats[] = {
    {PF_R8G8B8A8, 4, {0, 1, 2, 3, 8, true}},
    {PF_R8G8B8, 3, {0, 1, 2, -1, 8, false}},
    {PF_B8G8R8A8, 4, {2, 1, 0, 3, 8, true}},
    {PF_B8G8R8, 3, {2, 1, 0, -1, 8, false}},
    {PF_R16G16B16A16, 8, {0, 1, 2, 3, 16, true}},
    {PF_R16G16B16, 6, {0, 1, 2, -1, 16, false}},
    {PF_B16G16R16A16, 8, {2, 1, 0, 3, 16, true}},
    {PF_B16G16R16, 6, {2, 1, 0, -1, 16, false}},
};

// The largest image the set accepts: a header asking for more is damage.
constexpr uint64_t kMaxPixels = uint64_t(1) << 28;

// A channel as 16 bits (8-bit values widened by ×256, as the conversions do).
inline uint32_t channel16(const uint8_t* p, const PixelFormatDescriptor& d, int32_t pos)
{
    // 16-bit samples lie high byte first in memory, whatever the byte order of the machine: bytes
    // 12 34 read as 0x1234.
    if (d.bitsPerChannel == 16)
        return (uint32_t(p[pos * 2]) << 8) | p[pos * 2 + 1];
    // Taking the high byte later gives the 8-bit value back exactly: 0xC0 becomes 0xC000 and then
    // 0xC0 again.
    return uint32_t(p[pos]) << 8;
}

}  // namespace

// Returns null for PF_I8 as well as for unknown formats, because an index has no channel
// positions. Code that needs channels must expand the palette first. The pointer refers to the
// static table and is not to be freed.
const PixelFormatDescriptor* pixelFormatDescriptor(int32_t format)
{
    for (const FormatEntry& e : kFormats)
        if (e.format == format)
            return &e.descriptor;
    return nullptr;
}

// Returns 0 for a format the set does not know, and callers use that as their validity test. PF_I8
// counts as 1 byte here although it has no descriptor.
int32_t bytesPerPixel(int32_t format)
{
    if (format == PF_I8)
        return 1;
    for (const FormatEntry& e : kFormats)
        if (e.format == format)
            return e.bytesPerPixel;
    return 0;
}

namespace {
// Bytes a pixel of what a load makes of the next decoded picture on this
// thread (0: no check), with the name of what it makes.
thread_local uint32_t tDecodeTargetBytes = 0;
// Both values are per thread, so a check set on one thread has no effect on a picture allocated on
// another.
thread_local const char* tDecodeTargetKind = nullptr;
}  // namespace

// Arms a check that the next accepted allocPixels call on this thread uses up, whichever function
// makes that call. Passing 0 disarms it.
void checkNextDecode(uint32_t targetBytesPerPixel, const char* kind)
{
    tDecodeTargetBytes = targetBytesPerPixel;
    // Only the pointer is kept, so the string must stay alive until that allocation; a literal
    // does.
    tDecodeTargetKind = kind;
}

bool acceptedSize(int32_t width, int32_t height)
{
    // The sides are tested for sign before the casts, and the product is formed in 64 bits, where
    // two positive 32-bit sides cannot overflow. 16384 x 16384 is exactly 2^28 and passes; one
    // more column is refused.
    return width > 0 && height > 0 && uint64_t(width) * uint64_t(height) <= kMaxPixels;
}

// Returns a zeroed block that the caller releases with std::free, or null for a refused size, a
// bpp of 0 or less, or no memory. Passing bytesPerPixel of an unknown format therefore fails here
// without a separate test.
uint8_t* allocPixels(int32_t width, int32_t height, int32_t bpp)
{
    if (!acceptedSize(width, height) || bpp <= 0)
        return nullptr;
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    const uint64_t bytes = pixels * uint64_t(bpp);
    // This matters where size_t has 32 bits: 2^28 pixels of 8 bytes are 2^31 bytes, one more than
    // SIZE_MAX / 2, and are refused instead of being cut by the cast below.
    if (bytes > uint64_t(SIZE_MAX / 2))
        return nullptr;
    if (tDecodeTargetBytes) {
        // The first picture of a load: refused before it is decoded when it
        // and what the load makes of it do not fit together.
        const uint64_t target = tDecodeTargetBytes;
        // Cleared before the test, so the check applies once, and later allocations of the same
        // load, such as a palette expansion, are not measured against it again.
        tDecodeTargetBytes = 0;
        // Both buffers are counted as one pixel size: a 4-byte picture turned into a 16-byte
        // target is tested as 20 bytes a pixel.
        if (!memlimit::fitsPixels(uint64_t(width), uint64_t(height), target + uint64_t(bpp),
                                  tDecodeTargetKind ? tDecodeTargetKind : "a picture"))
            return nullptr;
    }
    return static_cast<uint8_t*>(std::calloc(size_t(bytes), 1));
}

// ---------------------------------------------------------------------------
SimpleImage::SimpleImage(int32_t width, int32_t height, int32_t format, uint8_t* pixels,
                         uint8_t* palette, int32_t paletteSize, int32_t paletteFormat)
    : m_width(width), m_height(height), m_format(format), m_pixels(pixels), m_palette(palette),
      m_paletteSize(palette ? paletteSize : 0), m_paletteFormat(palette ? paletteFormat : PF_DONTCARE)
{
}

// The image owns both buffers from construction on, so they must come from malloc or calloc. Code
// that fails to construct the image still has to free them itself.
SimpleImage::~SimpleImage()
{
    std::free(m_pixels);
    std::free(m_palette);
}

// ---------------------------------------------------------------------------
CFile::~CFile()
{
    cextClose(m_stream);
}

// The element size is 1, so the result is a number of bytes and may be less than asked for. Sizes
// of 0 or less are answered before the cast to size_t, which would turn a negative one into a huge
// count.
int32_t CFile::read(void* buffer, int32_t size)
{
    if (size <= 0)
        return 0;
    return int32_t(cextRead(buffer, 1, size_t(size), m_stream));
}

int32_t CFile::write(const void* buffer, int32_t size)
{
    if (size <= 0)
        return 0;
    return int32_t(cextWrite(buffer, 1, size_t(size), m_stream));
}

bool CFile::seek(int32_t position, SeekMode mode)
{
    // The mode is passed on as its number, so the SeekMode values must stay equal to the origin
    // codes that cextSeek takes.
    return cextSeek(m_stream, position, int32_t(mode)) == 0;
}

int32_t CFile::tell()
{
    return int32_t(cextTell(m_stream));
}

// Ends the stream and reports whether that succeeded, which the destructor cannot do. No read,
// write, seek or tell may follow.
bool CFile::finish()
{
    cext_stream* s = m_stream;
    // The member is cleared first so that the destructor does not close the same stream a second
    // time.
    m_stream = nullptr;
    return cextFinish(s);
}

File* openFile(const char* path, bool writeable)
{
    if (!path)
        return nullptr;
    const cextFileOpMetaDataDescription meta(0, "ImageIO");
    cext_stream* s = cextOpen(path, writeable ? "sb" : "rb", meta);
    if (!s)
        return nullptr;
    CFile* f = new (std::nothrow) CFile(s);
    // The CFile would have closed the stream; without one it has to be closed here.
    if (!f)
        cextClose(s);
    return f;
}

// ---------------------------------------------------------------------------
Image* createImage(int32_t width, int32_t height, int32_t format, const void* pixels)
{
    const int32_t bpp = bytesPerPixel(format);
    // PF_I8 is turned away because there is no palette argument, and an indexed image without one
    // could not be expanded.
    if (bpp == 0 || format == PF_I8)
        return nullptr;
    uint8_t* data = allocPixels(width, height, bpp);
    if (!data)
        return nullptr;
    if (pixels)
        std::memcpy(data, pixels, size_t(width) * size_t(height) * size_t(bpp));
    SimpleImage* image = new (std::nothrow) SimpleImage(width, height, format, data);
    if (!image)
        std::free(data);
    return image;
}

// Consumes its argument: the result is either the same image, when it is not indexed, or a new one
// with the old destroyed. On failure the old one is destroyed too, so the caller must go on with
// the returned pointer alone.
Image* expandPalette(Image* image)
{
    if (!image)
        return nullptr;
    if (image->getFormat() != PF_I8)
        return image;
    const int32_t palFormat = image->getPaletteFormat();
    const int32_t bpp = bytesPerPixel(palFormat);
    const uint8_t* palette = static_cast<const uint8_t*>(image->getPalette());
    const int32_t count = image->getPaletteSize();
    const int32_t w = image->getWidth(), h = image->getHeight();
    // One test covers a missing palette, an unknown palette format, a palette that is itself
    // indexed and a failed allocation; all end in the same cleanup below.
    uint8_t* out = (bpp > 0 && palFormat != PF_I8 && palette) ? allocPixels(w, h, bpp) : nullptr;
    if (!out) {
        image->destroy();
        return nullptr;
    }
    const uint8_t* in = static_cast<const uint8_t*>(image->getPixels());
    const size_t n = size_t(w) * size_t(h);
    for (size_t i = 0; i < n; ++i) {
        // An index past the palette's end reads as zeros (the buffer is zeroed).
        if (in[i] < count)
            std::memcpy(out + i * size_t(bpp), palette + size_t(in[i]) * size_t(bpp), size_t(bpp));
    }
    // Only now, since `in` and `palette` point into the image's own buffers.
    image->destroy();
    SimpleImage* result = new (std::nothrow) SimpleImage(w, h, palFormat, out);
    if (!result)
        std::free(out);
    return result;
}

// Consumes its argument as expandPalette does: continue with the result, and after a null result
// the input is gone. PF_DONTCARE or the image's own format returns it untouched, so an indexed
// image then stays indexed.
Image* convertImage(Image* image, int32_t format)
{
    if (!image)
        return nullptr;
    if (format == PF_DONTCARE || format == image->getFormat())
        return image;
    image = expandPalette(image);
    if (!image)
        return nullptr;
    // The palette's own format may already be the one wanted, which saves a second pass.
    if (format == image->getFormat())
        return image;
    const PixelFormatDescriptor* src = pixelFormatDescriptor(image->getFormat());
    const PixelFormatDescriptor* dst = pixelFormatDescriptor(format);
    const int32_t w = image->getWidth(), h = image->getHeight();
    // PF_I8 as a target has no descriptor, so turning a direct image into an indexed one fails
    // here.
    uint8_t* out = (src && dst) ? allocPixels(w, h, bytesPerPixel(format)) : nullptr;
    if (!out) {
        image->destroy();
        return nullptr;
    }
    const int32_t sb = bytesPerPixel(image->getFormat()), db = bytesPerPixel(format);
    const uint8_t* in = static_cast<const uint8_t*>(image->getPixels());
    const size_t n = size_t(w) * size_t(h);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = in + i * size_t(sb);
        uint8_t* q = out + i * size_t(db);
        // Every pixel passes through 16-bit R, G, B, A. A PF_B8G8R8 pixel 10 20 30 (hex) becomes
        // 3000, 2000, 1000 and FF00, and is written to PF_R16G16B16A16 as 30 00 20 00 10 00 FF 00.
        uint32_t v[4] = {channel16(p, *src, src->rPos), channel16(p, *src, src->gPos),
                         channel16(p, *src, src->bPos), 0};
        // A source without alpha becomes opaque, with the value that a full channel of its own
        // depth has: 0xFF00 is what channel16 makes of 0xFF.
        v[3] = src->hasAlpha ? channel16(p, *src, src->aPos) : (src->bitsPerChannel == 16 ? 0xFFFFu : 0xFF00u);
        const int32_t pos[4] = {dst->rPos, dst->gPos, dst->bPos, dst->aPos};
        // Without alpha the loop must stop at 3, because pos[3] is then -1 and would write in
        // front of the pixel.
        const int channels = dst->hasAlpha ? 4 : 3;
        for (int c = 0; c < channels; ++c) {
            if (dst->bitsPerChannel == 16) {
                q[pos[c] * 2] = uint8_t(v[c] >> 8);
                q[pos[c] * 2 + 1] = uint8_t(v[c]);
            } else {
                // Going from 16 to 8 bits drops the low byte without rounding: 0x12FF becomes
                // 0x12.
                q[pos[c]] = uint8_t(v[c] >> 8);
            }
        }
    }
    image->destroy();
    SimpleImage* result = new (std::nothrow) SimpleImage(w, h, format, out);
    if (!result)
        std::free(out);
    return result;
}

// Leaves the source as it is and returns an independent copy that the caller destroys. The copy is
// made in the source's format, palette included, and then handed to convertImage, which also
// destroys it if the conversion fails.
Image* cloneImage(Image* image, int32_t format)
{
    if (!image)
        return nullptr;
    const int32_t w = image->getWidth(), h = image->getHeight();
    const int32_t bpp = bytesPerPixel(image->getFormat());
    uint8_t* pixels = allocPixels(w, h, bpp);
    if (!pixels)
        return nullptr;
    std::memcpy(pixels, image->getPixels(), size_t(w) * size_t(h) * size_t(bpp));
    uint8_t* palette = nullptr;
    const int32_t palSize = image->getPaletteSize();
    if (image->getPalette() && palSize > 0) {
        const size_t bytes = size_t(palSize) * size_t(bytesPerPixel(image->getPaletteFormat()));
        // malloc(0) may return null, which the next test would take for a lack of memory, hence at
        // least 1 byte.
        palette = static_cast<uint8_t*>(std::malloc(bytes ? bytes : 1));
        if (!palette) {
            std::free(pixels);
            return nullptr;
        }
        std::memcpy(palette, image->getPalette(), bytes);
    }
    SimpleImage* copy = new (std::nothrow) SimpleImage(w, h, image->getFormat(), pixels, palette, palSize,
                                                       image->getPaletteFormat());
    if (!copy) {
        std::free(pixels);
        std::free(palette);
        return nullptr;
    }
    return convertImage(copy, format);
}

// ---------------------------------------------------------------------------
namespace {

// A sink that makes the set's in-memory image of the rows.
class ImageAssembler final : public RowSink {
public:
    ImageAssembler() = default;
    ImageAssembler(const ImageAssembler&) = delete;
    ImageAssembler& operator=(const ImageAssembler&) = delete;
    ~ImageAssembler() override { drop(); }
    bool begin(int32_t width, int32_t height, int32_t format, const uint8_t* palette, int32_t paletteSize,
               int32_t paletteFormat) override
    {
        // A sink can be begun more than once: a reader may fail after begin, and
        // readWithFirstTaker then passes the same sink to the next one. The earlier buffers are
        // released here.
        drop();
        bpp = bytesPerPixel(format);
        // An indexed picture is refused unless its palette can be copied. The sizes are checked
        // before anything is allocated.
        if (bpp == 0 || (format == PF_I8 && (!palette || paletteSize <= 0 || bytesPerPixel(paletteFormat) == 0)))
            return false;
        m_pixels = allocPixels(width, height, bpp);
        if (!m_pixels)
            return false;
        if (format == PF_I8) {
            const size_t bytes = size_t(paletteSize) * size_t(bytesPerPixel(paletteFormat));
            m_palette = static_cast<uint8_t*>(std::malloc(bytes));
            if (!m_palette) {
                drop();
                return false;
            }
            // The palette is copied because the image made by take() owns its palette and frees
            // it.
            std::memcpy(m_palette, palette, bytes);
        }
        m_width = width, m_height = height, m_format = format;
        m_paletteSize = format == PF_I8 ? paletteSize : 0;
        m_paletteFormat = format == PF_I8 ? paletteFormat : PF_DONTCARE;
        return true;
    }
    // Places `count` packed pixels at columns x0, x0 + step, x0 + 2 * step and so on. With x0 4
    // and step 8 they go to columns 4, 12 and 20, as interlaced passes need. begin must have
    // succeeded, and the row and columns must lie inside the size given to it.
    void pixels(int32_t y, int32_t x0, int32_t step, int32_t count, const uint8_t* data) override
    {
        uint8_t* row = m_pixels + size_t(y) * size_t(m_width) * size_t(bpp);
        if (step == 1) {
            std::memcpy(row + size_t(x0) * size_t(bpp), data, size_t(count) * size_t(bpp));
            return;
        }
        for (int32_t i = 0; i < count; ++i)
            std::memcpy(row + (size_t(x0) + size_t(i) * size_t(step)) * size_t(bpp), data + size_t(i) * size_t(bpp),
                        size_t(bpp));
    }
    // Hands the buffers over to a new image. Null if no picture was begun, or if the image object
    // could not be made; the buffers then stay here for the destructor to free.
    Image* take()
    {
        if (!m_pixels)
            return nullptr;
        SimpleImage* image = new (std::nothrow)
            SimpleImage(m_width, m_height, m_format, m_pixels, m_palette, m_paletteSize, m_paletteFormat);
        // Ownership has moved to the image, so the pointers are cleared or the destructor would
        // free buffers still in use.
        if (image)
            m_pixels = nullptr, m_palette = nullptr;
        return image;
    }

private:
    void drop()
    {
        std::free(m_pixels);
        std::free(m_palette);
        m_pixels = m_palette = nullptr;
    }
    uint8_t* m_pixels = nullptr;
    uint8_t* m_palette = nullptr;
    int32_t m_width = 0, m_height = 0, m_format = PF_DONTCARE, bpp = 0;
    int32_t m_paletteSize = 0, m_paletteFormat = PF_DONTCARE;
};

// When the reader fails, whatever rows it had already given are freed with the local assembler.
Image* assemble(bool (*read)(File*, RowSink&), File* file)
{
    ImageAssembler image;
    return read(file, image) ? image.take() : nullptr;
}

// A whole image's rows into a sink.
bool deliver(Image* image, RowSink& sink)
{
    const int32_t w = image->getWidth(), h = image->getHeight(), format = image->getFormat();
    if (!sink.begin(w, h, format, static_cast<const uint8_t*>(image->getPalette()), image->getPaletteSize(),
                    image->getPaletteFormat()))
        return false;
    const size_t rowBytes = size_t(w) * size_t(bytesPerPixel(format));
    const uint8_t* p = static_cast<const uint8_t*>(image->getPixels());
    for (int32_t y = 0; y < h; ++y) sink.pixels(y, 0, 1, w, p + size_t(y) * rowBytes);
    return true;
}

}  // namespace

Image* readPNG(File* file) { return assemble(readPNGRows, file); }
Image* readJPEG(File* file) { return assemble(readJPEGRows, file); }
Image* readTGA(File* file) { return assemble(readTGARows, file); }
Image* readGIF(File* file) { return assemble(readGIFRows, file); }
Image* readPCX(File* file) { return assemble(readPCXRows, file); }

namespace {

// The readers in the order they are tried. BMP is read whole (its
// run-length deltas skip pixels); the others give their rows as they decode
// them.
const struct {
    int32_t format;
    // Each entry sets exactly one of the two functions. readWithFirstTaker tests `rows` and calls
    // `whole` when it is null, so an entry with neither would call a null pointer.
    bool (*rows)(File*, RowSink&);
    Image* (*whole)(File*);
} kReaders[] = {
    {FF_PNG, readPNGRows, nullptr}, {FF_JPEG, readJPEGRows, nullptr}, {FF_PCX, readPCXRows, nullptr},
    {FF_BMP, nullptr, readBMP},     {FF_TGA, readTGARows, nullptr},   {FF_GIF, readGIFRows, nullptr},
};

// The first reader that takes the file: its rows into `sink`, or (a reader
// of whole images) the image into `whole` when asked for, else into the sink.
bool readWithFirstTaker(File* file, int32_t fileFormat, RowSink& sink, Image** whole)
{
    if (!file)
        return false;
    for (const auto& r : kReaders) {
        // With a named format only its own entry is tried, and a format that is not in the table
        // ends in false.
        if (fileFormat != FF_AUTODETECT && fileFormat != r.format)
            continue;
        // The reader before may have moved the position, and each one expects the file from its
        // start.
        if (!file->seek(0, File::BEGIN))
            return false;
        if (r.rows) {
            if (r.rows(file, sink))
                return true;
            // A decode broken off is not tried by the next reader.
            if (cextStepStopped())
                return false;
        } else if (Image* image = r.whole(file)) {
            // With `whole` set, the finished image goes straight to the caller, which saves
            // copying its rows through the sink.
            if (whole) {
                *whole = image;
                return true;
            }
            const bool ok = deliver(image, sink);
            image->destroy();
            return ok;
        }
    }
    return false;
}

}  // namespace

bool readImageRows(File* file, RowSink& sink, int32_t fileFormat)
{
    // Null for `whole` means that a BMP, too, reaches the sink row by row, through deliver().
    return readWithFirstTaker(file, fileFormat, sink, nullptr);
}

bool openImageRows(const char* path, RowSink& sink, int32_t fileFormat)
{
    File* file = openFile(path, false);
    if (!file)
        return false;
    const bool ok = readImageRows(file, sink, fileFormat);
    file->destroy();
    return ok;
}

Image* readImage(File* file, int32_t fileFormat)
{
    ImageAssembler rows;
    Image* whole = nullptr;
    if (!readWithFirstTaker(file, fileFormat, rows, &whole))
        return nullptr;
    // A reader of whole images left the assembler empty; a reader of rows left `whole` null. So
    // just one of the two holds the picture.
    return whole ? whole : rows.take();
}

Image* openImage(const char* path, int32_t fileFormat)
{
    File* file = openFile(path, false);
    if (!file)
        return nullptr;
    Image* image = readImage(file, fileFormat);
    file->destroy();
    return image;
}

namespace {
bool endsWithNoCase(const char* text, const char* suffix)
{
    const size_t n = std::strlen(text), m = std::strlen(suffix);
    // The length test comes first, because text + n - m would point before the text if the suffix
    // were longer.
    return n >= m && strcasecmp(text + n - m, suffix) == 0;
}
}  // namespace

// Writes PNG or TGA, with FF_AUTODETECT choosing by the ending of the path. The image stays the
// caller's, and `threads` is used for PNG only.
bool saveImage(const char* path, int32_t fileFormat, Image* image, int32_t threads)
{
    if (!path || !image)
        return false;
    if (fileFormat == FF_AUTODETECT) {
        if (endsWithNoCase(path, ".png"))
            fileFormat = FF_PNG;
        else if (endsWithNoCase(path, ".tga"))
            fileFormat = FF_TGA;
        else
            return false;
    }
    // Tested before openFile, so an unsupported format does not open the target path for writing.
    if (fileFormat != FF_PNG && fileFormat != FF_TGA)
        return false;
    File* file = openFile(path, true);
    if (!file)
        return false;
    // finish() runs only after the encoder succeeded, and its result counts: true means that the
    // stream was also finished without failure.
    const bool ok = (fileFormat == FF_PNG ? savePNG(file, image, threads) : saveTGA(file, image)) && file->finish();
    file->destroy();
    return ok;
}

}  // namespace corona

// ---------------------------------------------------------------------------
namespace imagecodec {

bool coronaToFloat(corona::Image* image, FloatImage& out)
{
    using namespace corona;
    if (!image)
        return false;
    Image* direct = image;
    if (image->getFormat() == PF_I8) {
        // expandPalette destroys what it is given, so it gets a private copy and the caller's
        // image survives. A failed clone is passed on as null, which expandPalette returns as
        // null.
        direct = cloneImage(image, PF_DONTCARE);
        direct = expandPalette(direct);
        if (!direct)
            return false;
    }
    const PixelFormatDescriptor* d = pixelFormatDescriptor(direct->getFormat());
    const int32_t w = direct->getWidth(), h = direct->getHeight();
    bool ok = d && w > 0 && h > 0;
    // Four floats a pixel must fit the address space (a 32-bit build).
    if (ok && uint64_t(w) * uint64_t(h) > uint64_t(SIZE_MAX) / (4 * sizeof(float))) ok = false;
    const size_t n = ok ? size_t(w) * size_t(h) : 0;
    if (ok) {
        // The float copy is four times the largest byte image the readers
        // accept: without the memory (or, in a 32-bit build, past the
        // vector's reach) the load fails instead of throwing.
        try {
            out.rgba.assign(n * 4, 0.0f);
        } catch (...) {
            ok = false;
        }
    }
    if (ok) {
        out.width = w;
        out.height = h;
        out.hasAlpha = d->hasAlpha;
        const int32_t bpp = bytesPerPixel(direct->getFormat());
        const uint8_t* in = static_cast<const uint8_t*>(direct->getPixels());
        // Divided, not multiplied by the reciprocal: 0xc0 / 255 to the last bit.
        const float divisor = d->bitsPerChannel == 16 ? 65535.0f : 255.0f;
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* p = in + i * size_t(bpp);
            const int32_t pos[4] = {d->rPos, d->gPos, d->bPos, d->aPos};
            for (int c = 0; c < 4; ++c) {
                float v = 1.0f;
                // Alpha is read only where the format has it; otherwise its position is -1 and the
                // value stays 1.0, opaque.
                if (c < 3 || d->hasAlpha) {
                    const uint32_t raw = d->bitsPerChannel == 16
                                             ? (uint32_t(p[pos[c] * 2]) << 8) | p[pos[c] * 2 + 1]
                                             : p[pos[c]];
                    v = float(raw) / divisor;
                }
                out.rgba[i * 4 + c] = v;
            }
        }
    }
    // Only the expanded copy belongs to this function.
    if (direct != image)
        direct->destroy();
    return ok;
}

// Converts `count` neighbouring pixels into four floats each, R, G, B, A, whatever the channel
// order of the source. `outStep` is the distance in floats from one output pixel to the next, so 4
// packs them tightly. False means that nothing was written.
bool pixelsToFloat(const uint8_t* pixels, int32_t count, int32_t format, const uint8_t* palette,
                   int32_t paletteSize, int32_t paletteFormat, float* out, size_t outStep)
{
    using namespace corona;
    const bool indexed = format == PF_I8;
    const int32_t direct = indexed ? paletteFormat : format;
    const PixelFormatDescriptor* d = pixelFormatDescriptor(direct);
    if (!d || (indexed && !palette))
        return false;
    const int32_t bpp = bytesPerPixel(direct);
    const int32_t entries = indexed ? paletteSize : 0;
    // As coronaToFloat: divided, not multiplied by the reciprocal; an index
    // past the palette's end reads as zero bytes.
    const float divisor = d->bitsPerChannel == 16 ? 65535.0f : 255.0f;
    const int32_t pos[4] = {d->rPos, d->gPos, d->bPos, d->aPos};
    // Eight bytes cover the largest pixel in the table, four channels of 16 bits. A missing
    // palette entry thus gives 0, 0, 0 with alpha 0 if the palette format has alpha, and alpha 1
    // if not.
    static const uint8_t zeros[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (int32_t x = 0; x < count; ++x, out += outStep) {
        const uint8_t* p = indexed ? (pixels[x] < entries ? palette + size_t(pixels[x]) * size_t(bpp) : zeros)
                                   : pixels + size_t(x) * size_t(bpp);
        for (int c = 0; c < 4; ++c) {
            float v = 1.0f;
            if (c < 3 || d->hasAlpha) {
                const uint32_t raw =
                    d->bitsPerChannel == 16 ? (uint32_t(p[pos[c] * 2]) << 8) | p[pos[c] * 2 + 1] : p[pos[c]];
                v = float(raw) / divisor;
            }
            out[c] = v;
        }
    }
    return true;
}

// Converts one row without expanding the whole image. `out` must hold four floats for each column.
bool coronaRowToFloat(corona::Image* image, int32_t y, float* out)
{
    using namespace corona;
    if (!image || y < 0 || y >= image->getHeight())
        return false;
    const int32_t w = image->getWidth();
    const int32_t format = image->getFormat();
    // An unknown format gives 0 here, and pixelsToFloat then refuses it before it reads any pixel.
    const size_t bpp = size_t(format == PF_I8 ? 1 : bytesPerPixel(format));
    const uint8_t* row = static_cast<const uint8_t*>(image->getPixels()) + size_t(y) * size_t(w) * bpp;
    return pixelsToFloat(row, w, format, static_cast<const uint8_t*>(image->getPalette()), image->getPaletteSize(),
                         image->getPaletteFormat(), out, 4);
}

bool loadWithCorona(const char* path, FloatImage& out)
{
    corona::Image* image = corona::openImage(path, corona::FF_AUTODETECT);
    if (!image)
        return false;
    const bool ok = coronaToFloat(image, out);
    image->destroy();
    return ok;
}

namespace {
inline float clamp01(float v)
{
    // NaN goes to 0 along with negatives.
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}
}  // namespace

bool saveWithCorona(const char* path, int32_t width, int32_t height, const float* rgba, uint32_t flags,
                    int32_t code)
{
    if (!rgba)
        return false;
    // A negative width counts as 0, so that the cast cannot produce a huge row. createImage
    // refuses such a size before any row is asked for.
    const size_t rowFloats = size_t(width > 0 ? width : 0) * 4;
    return saveWithCoronaRows(
        path, width, height,
        [&](int32_t y, float* out) { std::memcpy(out, rgba + size_t(y) * rowFloats, rowFloats * sizeof(float)); },
        flags, code);
}

// Splits 0 to count into bands and returns when all have been run. The calling thread works too,
// beside up to threads - 1 helpers. `band` may run on several threads at once and in any order, so
// its calls must not depend on one another.
void forEachBand(int64_t count, int64_t grain, int32_t threads, const std::function<void(int64_t, int64_t)>& band)
{
    if (count <= 0) return;
    if (grain < 1) grain = 1;
    const int64_t most = (count + grain - 1) / grain;
    const int32_t n = int32_t(std::max<int64_t>(1, std::min<int64_t>(threads, most)));
    if (n == 1) {
        band(0, count);
        return;
    }
    // A few bands a thread, so that a slow thread does not hold up the rest.
    const int64_t bands = std::min<int64_t>(most, int64_t(n) * 4);
    // Rounded up so that the bands cover everything. Count 1000, grain 16 and 4 threads give at
    // most 63 bands, of which 16 are used, 63 long; the last one covers 945 to 1000.
    const int64_t size = (count + bands - 1) / bands;
    std::atomic<int64_t> next{0};
    auto run = [&] {
        // fetch_add gives every band number to exactly one thread, so a faster thread simply takes
        // more of them.
        for (int64_t b; (b = next.fetch_add(1, std::memory_order_relaxed)) < bands;) {
            const int64_t first = b * size;
            // Rounding the size up can leave bands with nothing to do: count 10 in 8 bands makes
            // the size 2, so bands 5 to 7 would start at 10 or later.
            if (first < count) band(first, std::min(count, first + size));
        }
    };
    std::vector<std::unique_ptr<WorkerThread>> helpers;
    for (int32_t t = 1; t < n; ++t) {
        std::unique_ptr<WorkerThread> w(new (std::nothrow) WorkerThread(run));
        // Fewer helpers only means less speed: bands are not tied to a thread, and those running
        // take all of them.
        if (!w || !w->started()) break;
        helpers.push_back(std::move(w));
    }
    run();
    // The helpers use `next`, `band` and the other locals by reference, so they must be done
    // before this function returns.
    for (auto& w : helpers) w->join();
}

// Asks `row` for each line as four floats a pixel, packs it into an 8-bit or 16-bit image and
// saves that. With more than one thread, `row` is called concurrently and not in order of y. It
// must fill the line, because the buffer is reused and still holds an earlier row.
bool saveWithCoronaRows(const char* path, int32_t width, int32_t height,
                        const std::function<void(int32_t y, float* rgba)>& row, uint32_t flags, int32_t code,
                        int32_t threads)
{
    using namespace corona;
    int32_t fileFormat;
    if (code == 2)
        fileFormat = FF_PNG;
    else if (code == 5)
        fileFormat = FF_TGA;
    else
        return false;
    if (!row)
        return false;
    // Bit 0 of the flags keeps alpha, bit 1 selects 16 bits a channel: flags 3 gives
    // PF_R16G16B16A16, flags 0 gives PF_R8G8B8.
    const bool alpha = flags & 1u;
    const bool wide = flags & 2u;
    const int32_t format = wide ? (alpha ? PF_R16G16B16A16 : PF_R16G16B16) : (alpha ? PF_R8G8B8A8 : PF_R8G8B8);
    Image* image = createImage(width, height, format);
    if (!image)
        return false;
    // One row of floats at a time a thread: the whole picture in floats is
    // never held.
    const int channels = alpha ? 4 : 3;
    // Must match the packed layout of createImage, without padding between rows. Bands then write
    // separate byte ranges of the image and need no lock.
    const size_t rowBytes = size_t(width) * size_t(channels) * (wide ? 2 : 1);
    uint8_t* const bytes = static_cast<uint8_t*>(image->getPixels());
    std::atomic<bool> failed{false};
    if (threads < 1) threads = 1;
    forEachBand(height, 16, threads, [&](int64_t y0, int64_t y1) {
        std::vector<float> line;
        try {
            line.resize(size_t(width) * 4);
        } catch (...) {
            // The band may be running on a helper thread, so the failure is carried by a flag
            // instead of an exception. Other bands still finish, and the image is dropped
            // afterwards.
            failed = true;
            return;
        }
        for (int64_t y = y0; y < y1; ++y) {
            row(int32_t(y), line.data());
            const float* p = line.data();
            uint8_t* q = bytes + size_t(y) * rowBytes;
            // The input advances by four floats even when alpha is not stored, while `q` moves
            // only by the bytes written.
            for (int32_t x = 0; x < width; ++x, p += 4) {
                for (int c = 0; c < channels; ++c) {
                    const float v = clamp01(p[c]);
                    if (wide) {
                        // The fraction is cut, not rounded: 0.5 gives 32767, written high byte
                        // first as 7F FF, and in 8 bits 127. The clamp before it keeps the product
                        // in range for the cast, NaN included.
                        const uint32_t s = uint32_t(v * 65535.0f);
                        *q++ = uint8_t(s >> 8);
                        *q++ = uint8_t(s);
                    } else {
                        *q++ = uint8_t(v * 255.0f);
                    }
                }
            }
        }
    });
    if (failed) {
        image->destroy();
        return false;
    }
    const bool ok = saveImage(path, fileFormat, image, threads);
    image->destroy();
    return ok;
}

}  // namespace imagecodec

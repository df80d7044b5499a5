// Image-file codecs through the standard libraries (libpng, libjpeg, giflib,
// libtiff, OpenEXR) and the small readers of the corona-derived set (PCX,
// BMP, TGA), all reading and writing through the engine's streams.
//
// Conventions
// - This layer knows nothing of bitmaps: readers give plain pixel arrays
//   (a `corona::Image`, 8-bit RGBA, or float RGBA) or rows to a
//   `corona::RowSink` as they decode them, writers take float RGBA
//   pixels (four floats per pixel, rows top-down, no gaps).  The imageio
//   module moves pixels between these arrays and bitmaps.
// - Every failure is a result: a null image, false or 0.  No exception and
//   no libpng/libjpeg long jump leaves a function of this header, and
//   nothing is printed (library warnings are silenced).
// - Files are opened by name through the virtual file system (`cextOpen`),
//   so every path of the engine's file tree works.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class cext_stream;

namespace corona {

// Pixel formats (numeric codes are part of the interface).
enum PixelFormat : int32_t {
    PF_DONTCARE = 512,
    PF_R8G8B8A8 = 513,  // RGBA8
    PF_R8G8B8 = 514,    // RGB8
    PF_I8 = 515,        // Indexed8
    PF_B8G8R8A8 = 516,  // BGRA8
    PF_B8G8R8 = 517,    // BGR8
    PF_R16G16B16A16 = 518,  // RGBA16, channels big-endian
    PF_R16G16B16 = 519,     // RGB16
    PF_B16G16R16A16 = 520,  // BGRA16
    PF_B16G16R16 = 521,     // BGR16
};

enum FileFormat : int32_t {
    FF_AUTODETECT = 256,
    FF_PNG = 257,
    FF_JPEG = 258,
    FF_PCX = 259,
    FF_BMP = 260,
    FF_TGA = 261,
    FF_GIF = 262,
};

// Where the channels of a direct format sit (positions in channels).
struct PixelFormatDescriptor {
    int32_t rPos, gPos, bPos, aPos;
    int32_t bitsPerChannel;
    bool hasAlpha;
};

// Null for PF_DONTCARE, PF_I8 and unknown codes.
const PixelFormatDescriptor* pixelFormatDescriptor(int32_t format);
// Bytes per pixel of a format (1 for PF_I8), 0 for unknown codes.
int32_t bytesPerPixel(int32_t format);

class DLLInterface {
public:
    virtual void destroy() = 0;

protected:
    virtual ~DLLInterface() = default;
};

class Image : public DLLInterface {
public:
    virtual int32_t getWidth() = 0;
    virtual int32_t getHeight() = 0;
    virtual int32_t getFormat() = 0;
    virtual void* getPixels() = 0;
    virtual void* getPalette() = 0;
    virtual int32_t getPaletteSize() = 0;
    virtual int32_t getPaletteFormat() = 0;
};

// An image in memory: rows top-down, pixels left to right, no padding.
// Owns its pixels and palette (both malloc'ed).
class SimpleImage : public Image {
public:
    SimpleImage(int32_t width, int32_t height, int32_t format, uint8_t* pixels,
                uint8_t* palette = nullptr, int32_t paletteSize = 0,
                int32_t paletteFormat = PF_DONTCARE);
    ~SimpleImage() override;
    void destroy() override { delete this; }
    int32_t getWidth() override { return m_width; }
    int32_t getHeight() override { return m_height; }
    int32_t getFormat() override { return m_format; }
    void* getPixels() override { return m_pixels; }
    void* getPalette() override { return m_palette; }
    int32_t getPaletteSize() override { return m_paletteSize; }
    int32_t getPaletteFormat() override { return m_paletteFormat; }

private:
    int32_t m_width, m_height, m_format;
    uint8_t* m_pixels;
    uint8_t* m_palette;
    int32_t m_paletteSize, m_paletteFormat;
};

class File : public DLLInterface {
public:
    enum SeekMode { BEGIN = 0, CURRENT = 1, END = 2 };
    virtual int32_t read(void* buffer, int32_t size) = 0;
    virtual int32_t write(const void* buffer, int32_t size) = 0;
    virtual bool seek(int32_t position, SeekMode mode) = 0;
    virtual int32_t tell() = 0;
    // Ends a written file; false when a byte was lost (destroying it unfinished abandons it).
    virtual bool finish() = 0;
};

// A file on an engine stream; destroying it closes the stream.
class CFile : public File {
public:
    explicit CFile(cext_stream* stream) : m_stream(stream) {}
    ~CFile() override;
    void destroy() override { delete this; }
    int32_t read(void* buffer, int32_t size) override;
    int32_t write(const void* buffer, int32_t size) override;
    bool seek(int32_t position, SeekMode mode) override;
    int32_t tell() override;
    bool finish() override;

private:
    cext_stream* m_stream;
};

// Buffered byte reader over a file, so run-length decoding does not call the
// stream per byte.
struct ByteReader {
    File* file;
    uint8_t buffer[4096];
    int32_t pos = 0, end = 0;
    explicit ByteReader(File* f) : file(f) {}
    bool next(uint8_t& b)
    {
        if (pos == end) {
            end = file->read(buffer, sizeof buffer);
            pos = 0;
            if (end <= 0) {
                end = 0;
                return false;
            }
        }
        b = buffer[pos++];
        return true;
    }
};

// Opens `path` ("rb", or "sb": it replaces the file only when finished;
// metadata "ImageIO"); null on failure.
File* openFile(const char* path, bool writeable);

Image* openImage(const char* path, int32_t fileFormat = FF_AUTODETECT);
Image* readImage(File* file, int32_t fileFormat = FF_AUTODETECT);
// A zero-filled (or copied) image; refused for PF_DONTCARE, PF_I8 and sizes
// whose byte count does not fit.
Image* createImage(int32_t width, int32_t height, int32_t format, const void* pixels = nullptr);
// Converts and destroys the input (also on failure); PF_DONTCARE or the
// image's own format gives the image back unchanged.
Image* convertImage(Image* image, int32_t format);
Image* cloneImage(Image* image, int32_t format = PF_DONTCARE);
Image* expandPalette(Image* image);
// PNG compression runs on up to `threads` threads (the file is the same
// picture for any count).
bool saveImage(const char* path, int32_t fileFormat, Image* image, int32_t threads = 1);

// Where a reader puts the pixels it decodes, so that a load needs no
// buffer of the whole picture beside what it makes of it.
class RowSink {
public:
    virtual ~RowSink() = default;
    // Told before any pixel: the picture's size and the format of the
    // pixels to come; PF_I8 pixels index `palette` (paletteSize entries of
    // paletteFormat; the sink copies what it keeps). A reader that fails
    // may have begun, and the next reader tried then begins anew. False
    // stops the read (the sink refused the picture).
    virtual bool begin(int32_t width, int32_t height, int32_t format, const uint8_t* palette,
                       int32_t paletteSize, int32_t paletteFormat) = 0;
    // `count` pixels of row y in the format begun, the i-th at column
    // x0 + i * step. Rows come in any order (interlaced files give parts of
    // rows); by a successful read's end every pixel came once.
    virtual void pixels(int32_t y, int32_t x0, int32_t step, int32_t count, const uint8_t* data) = 0;
};

// The pixel count the set takes (a header asking for more is damage).
bool acceptedSize(int32_t width, int32_t height);

// The readers of PNG, JPEG, TGA, GIF and PCX into a sink; each reads from the
// file's current position and answers false for a file not of its format,
// damaged, or refused by the sink.
bool readPNGRows(File* file, RowSink& sink);
bool readJPEGRows(File* file, RowSink& sink);
bool readTGARows(File* file, RowSink& sink);
bool readGIFRows(File* file, RowSink& sink);
bool readPCXRows(File* file, RowSink& sink);
// Any file of the set into a sink (the formats read whole are given to it
// row by row).
bool readImageRows(File* file, RowSink& sink, int32_t fileFormat = FF_AUTODETECT);
bool openImageRows(const char* path, RowSink& sink, int32_t fileFormat = FF_AUTODETECT);

// The readers and writers of the set; each reads from the file's current
// position and gives null (false) for a file not of its format or damaged.
Image* readPNG(File* file);
Image* readJPEG(File* file);
Image* readPCX(File* file);
Image* readBMP(File* file);
Image* readTGA(File* file);
Image* readGIF(File* file);
bool savePNG(File* file, Image* image, int32_t threads = 1);
bool saveTGA(File* file, Image* image);

// Allocation of an image's bytes: null when width × height × bpp overflows or
// exceeds what the codecs accept (an absurd header is damage, not a request).
// After checkNextDecode, the next allocation on the thread (the first picture
// a reader decodes) is also refused, with the engine's memory refusal naming
// `kind`, its pixels and the bytes, when it does not fit beside what the load
// makes of it (`targetBytesPerPixel` a pixel).
void checkNextDecode(uint32_t targetBytesPerPixel, const char* kind);
uint8_t* allocPixels(int32_t width, int32_t height, int32_t bytesPerPixel);

}  // namespace corona

// ---------------------------------------------------------------------------
// Library adapters on plain pixel arrays.
namespace imagecodec {

// Float RGBA pixels, rows top-down.
struct FloatImage {
    int32_t width = 0;
    int32_t height = 0;
    bool hasAlpha = false;     // the file had an alpha channel
    std::vector<float> rgba;   // width × height × 4
};

// Every pixel of a corona image (palette images expanded) as float RGBA:
// 8-bit channels ÷ 255, 16-bit ÷ 65535, alpha 1 where the format has none.
bool coronaToFloat(corona::Image* image, FloatImage& out);
// Row y of a corona image as float RGBA (a palette looked up pixel by
// pixel): the values coronaToFloat gives, four floats a pixel.
bool coronaRowToFloat(corona::Image* image, int32_t y, float* out);
// The same values for `count` pixels of `format` (PF_I8: indices into
// `palette`, paletteSize entries of paletteFormat) into four floats each,
// pixel i's at out + i * outStep floats. False for a format without values.
bool pixelsToFloat(const uint8_t* pixels, int32_t count, int32_t format, const uint8_t* palette,
                   int32_t paletteSize, int32_t paletteFormat, float* out, size_t outStep);
// Reads any file the corona-derived set knows.
bool loadWithCorona(const char* path, FloatImage& out);
// Writes PNG (code 2) or TGA (code 5) from float RGBA; flags bit 0 alpha,
// bit 1 16 bits per channel (PNG only).  Any other code fails.
bool saveWithCorona(const char* path, int32_t width, int32_t height, const float* rgba,
                    uint32_t flags, int32_t code);
// The same with the pixels asked for row by row: `row` writes the float RGBA
// of row y (width cells of four floats) into its buffer; each row is asked
// once. With one thread rows are asked in order on the calling thread; with
// more, bands of rows are asked on up to `threads` threads at once (the
// PNG's compression uses as many).
bool saveWithCoronaRows(const char* path, int32_t width, int32_t height,
                        const std::function<void(int32_t y, float* rgba)>& row, uint32_t flags, int32_t code,
                        int32_t threads = 1);

// Runs band(first, end) over [0, count) cut into bands of at least `grain`
// items, on up to `threads` threads (the calling one included); returns when
// every band is done. Threads that cannot start leave their bands to the
// others.
void forEachBand(int64_t count, int64_t grain, int32_t threads, const std::function<void(int64_t, int64_t)>& band);

// JPEG writer: flags bit 3 (colour) writes RGB; without it an image whose
// pixels are all gray is written as one gray component, any other as RGB.
bool saveJpeg(const char* path, int32_t width, int32_t height, const float* rgba,
              uint32_t flags, int32_t quality);

// TIFF through libtiff on an engine stream ("r" or "w"); null on failure.
struct TiffHandle;
TiffHandle* openTiff(const char* path, const char* mode);
// Closes the file; one written is abandoned (an old file of its name stays).
void closeTiff(TiffHandle* tiff);
// Closes a written file and puts it in place: false when a byte was lost.
bool finishTiff(TiffHandle* tiff);
// 8-bit RGBA, rows top-down; alpha 255 unless the file has exactly one
// extra sample.  Damaged files fail.
bool loadTiff(const char* path, int32_t& width, int32_t& height, std::vector<uint8_t>& rgba);
// The same pixels decoded straight into the caller's memory: `target` is
// told the picture's size once and answers where its 4 * width * height
// bytes go (rows top-down, RGBA), or null to stop. No other copy of the
// whole picture is made.
bool loadTiffInto(const char* path, const std::function<uint8_t*(int32_t width, int32_t height)>& target);
// flags bit 0: four samples (RGBA); bit 2: 16-bit samples.  LZW, contiguous.
bool saveTiff(const char* path, int32_t width, int32_t height, const float* rgba, uint32_t flags);

// OpenEXR.  The library's one-time set-up, safe from any thread.
int initExrTables();
// True when the first four bytes of the file are the OpenEXR magic number.
bool isExrFile(const char* path);
// Any scanline or tiled file; the data window's minimum lands at (0, 0).
// Files without R, G and B channels go through the library's RGBA interface
// (luminance and chroma images).  hasAlpha tells whether channel "A" exists.
bool loadExr(const char* path, FloatImage& out);
// Where a load puts the pixels: once the file's size and channels are
// known, `prepare` answers the address of pixel (0, 0)'s first float and
// sets floatsPerPixel (3: R, G, B; 4: R, G, B, A), rows width × that floats
// apart; or null, which fails the load.
class ExrTarget {
public:
    virtual ~ExrTarget() = default;
    virtual float* prepare(int32_t width, int32_t height, bool hasAlpha, int32_t& floatsPerPixel) = 0;
};
// The same reading straight into the target's pixels: no whole-picture copy
// is made (channels the file lacks are 0, alpha 1).
bool loadExr(const char* path, ExrTarget& target);

// One float channel of a file to write: pixel (x, y) is the f32 at
// base + x × xStride + y × yStride.
struct ExrChannel {
    const char* name;
    const char* base;
    size_t xStride;
    size_t yStride;
};
// Writes 32-bit float channels, ZIP compression, increasing y. With `place`
// (x, y, whole width, whole height) the pixels are the data window at (x, y)
// of a display window of the whole size; without it both are the image.
bool saveExrChannels(const char* path, int32_t width, int32_t height, const ExrChannel* channels,
                     int32_t count, const int32_t* place = nullptr);

// The layers of a multi-channel frame buffer as the EXR writer sees them: a
// colour layer of three-float pixels (word null or "" for the main colour,
// giving R, G, B; else word + ".R" …), or a scalar layer of one-float pixels
// written under `scalarName` ("A" for alpha, "Z" for depth).
struct ExrLayer {
    const char* word;        // colour layers
    const char* scalarName;  // scalar layers; null for a colour layer
    const float* pixels;     // width × height × (3 or 1) floats
};
bool saveExrLayers(const char* path, int32_t width, int32_t height, const ExrLayer* layers,
                   int32_t count, const int32_t* place = nullptr);

}  // namespace imagecodec

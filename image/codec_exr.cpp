// OpenEXR through the library's general input file, its RGBA interface and
// its output file, all over adapters on engine streams.
//
// OpenEXR reports errors by exceptions; every entry of this file catches all
// of them and answers a failure result.  The stream adapters throw the
// library's own I/O exceptions on short reads and writes, so a truncated file
// or a full disk fails the load or save instead of passing garbage on.
//
// OpenEXR 3 carries its half-float, B44 and DWA tables itself; the one-time
// set-up left to the engine is the library's static initialisation, which
// must run once before threads use the library.
#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfFrameBuffer.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfIO.h>
#include <OpenEXR/ImfInputFile.h>
#include <OpenEXR/ImfOutputFile.h>
#include <OpenEXR/ImfRgbaFile.h>
#include <OpenEXR/ImfThreading.h>
#include <OpenEXR/Iex.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "core/cextfs.h"
#include "image/bitmapreadnote.h"
#include "image/codecs.h"

namespace imagecodec {

namespace {

constexpr uint64_t kMaxPixels = uint64_t(1) << 28;

}  // namespace

class CextIStream : public Imf::IStream {
public:
    CextIStream(const char* name, cext_stream* stream) : Imf::IStream(name), m_stream(stream) {}
    bool isMemoryMapped() const override { return false; }
    bool read(char c[], int n) override
    {
        if (n < 0 || cextRead(c, 1, size_t(n), m_stream) != size_t(n))
            throw IEX_NAMESPACE::InputExc("Early end of file.");
        return true;
    }
    uint64_t tellg() override
    {
        const int64_t p = cextTell(m_stream);
        if (p < 0)
            throw IEX_NAMESPACE::InputExc("Cannot tell the position.");
        return uint64_t(p);
    }
    void seekg(uint64_t pos) override
    {
        if (pos > uint64_t(INT64_MAX) || cextSeek(m_stream, int64_t(pos), 0) != 0)
            throw IEX_NAMESPACE::InputExc("Cannot seek.");
    }
    void clear() override {}

private:
    cext_stream* m_stream;
};

class CextOStream : public Imf::OStream {
public:
    CextOStream(const char* name, cext_stream* stream) : Imf::OStream(name), m_stream(stream) {}
    void write(const char c[], int n) override
    {
        if (n < 0 || cextWrite(c, 1, size_t(n), m_stream) != size_t(n)) {
            m_failed = true;
            throw IEX_NAMESPACE::IoExc("Write failed.");
        }
    }
    uint64_t tellp() override
    {
        const int64_t p = cextTell(m_stream);
        if (p < 0) {
            m_failed = true;
            throw IEX_NAMESPACE::IoExc("Cannot tell the position.");
        }
        return uint64_t(p);
    }
    void seekp(uint64_t pos) override
    {
        if (pos > uint64_t(INT64_MAX) || cextSeek(m_stream, int64_t(pos), 0) != 0) {
            m_failed = true;
            throw IEX_NAMESPACE::IoExc("Cannot seek.");
        }
    }
    // The output file writes its offset table from its destructor, which
    // swallows exceptions; this flag still tells the save.
    bool failed() const { return m_failed; }

private:
    cext_stream* m_stream;
    bool m_failed = false;
};

int initExrTables()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        try {
            Imf::staticInitialize();
            ready = true;
        } catch (...) {
            ready = false;
        }
    });
    return ready ? 1 : 0;
}

bool isExrFile(const char* path)
{
    cext_stream* s = path ? cextOpen(path, "rb") : nullptr;
    if (!s)
        return false;
    uint8_t magic[4] = {};
    const bool ok = cextRead(magic, 1, 4, s) == 4 && magic[0] == 0x76 && magic[1] == 0x2F && magic[2] == 0x31 &&
                    magic[3] == 0x01;
    cextClose(s);
    return ok;
}

namespace {

// The file's headers, walked before the library reads them: the library
// sizes what it allocates by the header's own fields (an attribute's byte
// count, the data window, the tile size, the chunk count) before it looks
// at how long the file is, so an 843-byte file could make it clear 2 GB
// for one string. Every field is bounded here by the bytes the file holds:
// an attribute's value must lie inside the file, and so must the table of
// chunk offsets that the data window (or the chunk count) implies. The
// library is then called on a file whose header cannot ask for more than
// the file's size (or the reader's picture limit).
class ExrHeaderWalk {
public:
    explicit ExrHeaderWalk(cext_stream* s) : stream(s) {}

    // True when the headers are bounded; `why` says what is not otherwise.
    bool check(std::string& why)
    {
        const int64_t length = cextLength(stream);
        if (length < 8 || cextSeek(stream, 0, 0) != 0) return fail(why, "the file is too short for its header");
        size = uint64_t(length);
        uint8_t start[8];
        if (!get(start, 8)) return fail(why, "the file is too short for its header");
        const uint32_t version = le32(start + 4);
        const bool tiledSingle = (version & 0x200) != 0;
        const size_t nameLimit = (version & 0x400) ? 255 : 31;
        const bool multiPart = (version & 0x1000) != 0;
        uint64_t chunks = 0;
        for (int part = 0;; ++part) {
            Part info;
            if (!walkHeader(info, nameLimit, why)) return false;
            if (info.empty) {
                if (multiPart && part > 0) break;   // the list's closing byte
                return fail(why, "a header without attributes");
            }
            uint64_t count = 0;
            if (!chunkCount(info, tiledSingle && !multiPart, count, why)) return false;
            chunks += count;
            if (!multiPart) break;
        }
        // The offset tables follow the headers: one 8-byte offset a chunk.
        if (chunks > (size - position) / 8)
            return fail(why, "the file is too short for its " + std::to_string(chunks) + " chunks (" +
                                 std::to_string(size) + " bytes)");
        if (cextSeek(stream, 0, 0) != 0) return fail(why, "the file cannot be read again");
        return true;
    }

private:
    struct Part {
        bool empty = true;
        bool hasWindow = false;
        int64_t width = 0, height = 0;
        int compression = 0;
        bool hasTiles = false;
        uint32_t tileX = 0, tileY = 0;
        bool hasChunkCount = false;
        int64_t chunkCount = 0;
        std::string type;
    };

    static uint32_t le32(const uint8_t* b)
    {
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    static bool fail(std::string& why, const std::string& text)
    {
        why = text;
        return false;
    }
    bool get(void* out, size_t n)
    {
        if (n > size - position || cextRead(out, 1, n, stream) != n) return false;
        position += n;
        return true;
    }
    // A NUL-ended name of at most `limit` characters ("" ends a header).
    bool name(std::string& out, size_t limit)
    {
        out.clear();
        for (;;) {
            char c;
            if (!get(&c, 1)) return false;
            if (!c) return true;
            if (out.size() >= limit) return false;
            out += c;
        }
    }

    bool walkHeader(Part& info, size_t nameLimit, std::string& why)
    {
        for (;;) {
            std::string attribute, type;
            if (!name(attribute, nameLimit))
                return fail(why, "a header attribute's name is cut short or longer than " + std::to_string(nameLimit) +
                                     " characters");
            if (attribute.empty()) return true;
            info.empty = false;
            uint8_t count[4];
            if (!name(type, nameLimit) || !get(count, 4))
                return fail(why, "the header attribute '" + attribute + "' is cut short");
            const int32_t bytes = int32_t(le32(count));
            if (bytes < 0)
                return fail(why, "the header attribute '" + attribute + "' declares a negative size (" +
                                     std::to_string(bytes) + " bytes)");
            if (uint64_t(bytes) > size - position)
                return fail(why, "the header attribute '" + attribute + "' declares " + std::to_string(bytes) +
                                     " bytes, more than the " + std::to_string(size - position) +
                                     " left in the file");
            // The fields that size the library's allocations are read; the
            // others skipped (their bytes are in the file: checked above).
            uint8_t value[16];
            if (attribute == "dataWindow" && type == "box2i" && bytes == 16) {
                if (!get(value, 16)) return fail(why, "the data window is cut short");
                const int64_t x0 = int32_t(le32(value)), y0 = int32_t(le32(value + 4));
                const int64_t x1 = int32_t(le32(value + 8)), y1 = int32_t(le32(value + 12));
                info.hasWindow = true;
                info.width = x1 - x0 + 1;
                info.height = y1 - y0 + 1;
                if (info.width <= 0 || info.height <= 0 ||
                    uint64_t(info.width) * uint64_t(info.height) > kMaxPixels)
                    return fail(why, "its data window of " + std::to_string(info.width) + " x " +
                                         std::to_string(info.height) + " pixels is empty or larger than " +
                                         std::to_string(kMaxPixels) + " pixels");
            } else if (attribute == "compression" && type == "compression" && bytes == 1) {
                if (!get(value, 1)) return fail(why, "the compression is cut short");
                info.compression = value[0];
            } else if (attribute == "tiles" && type == "tiledesc" && bytes == 9) {
                if (!get(value, 9)) return fail(why, "the tile description is cut short");
                info.hasTiles = true;
                info.tileX = le32(value);
                info.tileY = le32(value + 4);
                if (info.tileX == 0 || info.tileY == 0 || uint64_t(info.tileX) * info.tileY > kMaxPixels)
                    return fail(why, "its tiles of " + std::to_string(info.tileX) + " x " +
                                         std::to_string(info.tileY) + " pixels are empty or larger than " +
                                         std::to_string(kMaxPixels) + " pixels");
            } else if (attribute == "chunkCount" && type == "int" && bytes == 4) {
                if (!get(value, 4)) return fail(why, "the chunk count is cut short");
                info.hasChunkCount = true;
                info.chunkCount = int32_t(le32(value));
                if (info.chunkCount < 0) return fail(why, "a negative chunk count");
            } else if (attribute == "type" && type == "string" && bytes <= 16) {
                char text[16];
                if (!get(text, size_t(bytes))) return fail(why, "the part type is cut short");
                info.type.assign(text, size_t(bytes));
            } else {
                if (cextSeek(stream, int64_t(position) + bytes, 0) != 0)
                    return fail(why, "the header attribute '" + attribute + "' is cut short");
                position += uint64_t(bytes);
            }
        }
    }

    // The chunks (and so the offsets) the part's header implies, at least.
    static bool chunkCount(const Part& info, bool tiledSingle, uint64_t& count, std::string& why)
    {
        if (info.hasChunkCount) {
            count = uint64_t(info.chunkCount);
            return true;
        }
        if (!info.hasWindow) return fail(why, "a header without a data window");
        const bool tiled = tiledSingle || info.type == "tiledimage" || info.type == "deeptile";
        if (tiled) {
            if (!info.hasTiles) return fail(why, "a tiled file without a tile description");
            // The first level's tiles: every other level adds to them.
            count = ((uint64_t(info.width) + info.tileX - 1) / info.tileX) *
                    ((uint64_t(info.height) + info.tileY - 1) / info.tileY);
            return true;
        }
        // Scan lines per chunk of each compression (unknown ones: the most).
        static const int linesPerChunk[] = {1, 1, 1, 16, 32, 16, 32, 32, 32, 256};
        const int lines = info.compression >= 0 && info.compression < 10 ? linesPerChunk[info.compression] : 256;
        count = (uint64_t(info.height) + uint64_t(lines) - 1) / uint64_t(lines);
        return true;
    }

    cext_stream* stream;
    uint64_t size = 0;
    uint64_t position = 0;
};

// Fails the load, with the reason, when the headers are not bounded by the
// file (see ExrHeaderWalk).
bool exrHeadersBounded(cext_stream* s)
{
    std::string why;
    if (ExrHeaderWalk(s).check(why)) return true;
    imagecodec::noteReadFailure(("EXR: " + why).c_str());
    return false;
}

bool sizeOf(const Imath::Box2i& dw, int32_t& w, int32_t& h)
{
    const int64_t ww = int64_t(dw.max.x) - dw.min.x + 1, hh = int64_t(dw.max.y) - dw.min.y + 1;
    if (ww <= 0 || hh <= 0 || uint64_t(ww) * uint64_t(hh) > kMaxPixels)
        return false;
    w = int32_t(ww);
    h = int32_t(hh);
    return true;
}

// Luminance/chroma and other files without R, G and B: the RGBA interface.
// The data window's rows in bands of about a million pixels, a multiple of
// 64 rows (of every scanline block and of the usual tile height), so that
// Ctrl+C or a request to end stops a long decode between bands (the
// library's threads still share each band); false when it did.
template <class InputFile>
bool readRowBands(InputFile& file, const Imath::Box2i& dw)
{
    const int64_t width = int64_t(dw.max.x) - dw.min.x + 1;
    const int64_t kBand = std::max<int64_t>(1, (int64_t(1) << 20) / std::max<int64_t>(1, width) / 64) * 64;
    for (int64_t y = dw.min.y; y <= dw.max.y; y += kBand) {
        if (cextStepBroken())
            return false;
        file.readPixels(int(y), int(std::min<int64_t>(y + kBand - 1, dw.max.y)));
    }
    return true;
}

bool loadExrRgba(const char* path, ExrTarget& target)
{
    cext_stream* s = cextOpen(path, "rb");
    if (!s)
        return false;
    cextStreamHolder hold(s);
    if (!exrHeadersBounded(s))
        return false;
    CextIStream in(path, s);
    Imf::RgbaInputFile file(in, Imf::globalThreadCount());
    const Imath::Box2i dw = file.dataWindow();
    int32_t w, h;
    if (!sizeOf(dw, w, h))
        return false;
    std::vector<Imf::Rgba> pixels(size_t(w) * size_t(h));
    // The frame buffer's base is the address of pixel (0, 0), outside the
    // array when the data window does not start there: computed unsigned.
    const uint64_t shift = (uint64_t(int64_t(dw.min.x)) + uint64_t(int64_t(dw.min.y)) * uint64_t(w)) * sizeof(Imf::Rgba);
    Imf::Rgba* origin = reinterpret_cast<Imf::Rgba*>(uintptr_t(pixels.data()) - uintptr_t(shift));
    file.setFrameBuffer(origin, 1, size_t(w));
    if (!readRowBands(file, dw))
        return false;
    int32_t cell = 0;
    float* out = target.prepare(w, h, (file.channels() & Imf::WRITE_A) != 0, cell);
    if (!out || (cell != 3 && cell != 4))
        return false;
    for (size_t i = 0; i < pixels.size(); ++i, out += cell) {
        out[0] = float(pixels[i].r);
        out[1] = float(pixels[i].g);
        out[2] = float(pixels[i].b);
        if (cell == 4) out[3] = float(pixels[i].a);
    }
    return true;
}

bool loadExrBody(const char* path, cext_stream* s, ExrTarget& target)
{
    CextIStream in(path, s);
    Imf::InputFile file(in, Imf::globalThreadCount());
    const Imf::Header& header = file.header();
    const Imath::Box2i dw = header.dataWindow();
    int32_t w, h;
    if (!sizeOf(dw, w, h))
        return false;
    const Imf::ChannelList& ch = header.channels();
    const bool hasR = ch.findChannel("R") != nullptr;
    const bool hasG = ch.findChannel("G") != nullptr;
    const bool hasB = ch.findChannel("B") != nullptr;
    if (!hasR || (!hasG && !hasB))
        return loadExrRgba(path, target);

    int32_t cell = 0;
    float* pixels = target.prepare(w, h, ch.findChannel("A") != nullptr, cell);
    if (!pixels || (cell != 3 && cell != 4))
        return false;
    const size_t xs = size_t(cell) * sizeof(float), ys = xs * size_t(w);
    char* base = reinterpret_cast<char*>(pixels);
    Imf::FrameBuffer fb;
    const char* names[4] = {"R", "G", "B", "A"};
    for (int c = 0; c < cell; ++c)
        fb.insert(names[c], Imf::Slice::Make(Imf::FLOAT, base + c * sizeof(float), dw, xs, ys, 1, 1,
                                             c == 3 ? 1.0 : 0.0));
    file.setFrameBuffer(fb);
    return readRowBands(file, dw);
}

// The float RGBA array of a FloatImage as a target.
class FloatImageTarget final : public ExrTarget {
public:
    explicit FloatImageTarget(FloatImage& image) : image(image) {}
    float* prepare(int32_t width, int32_t height, bool hasAlpha, int32_t& floatsPerPixel) override
    {
        image.width = width;
        image.height = height;
        image.hasAlpha = hasAlpha;
        image.rgba.assign(size_t(width) * size_t(height) * 4, 0.0f);
        floatsPerPixel = 4;
        return image.rgba.data();
    }

private:
    FloatImage& image;
};

}  // namespace

bool loadExr(const char* path, ExrTarget& target)
{
    if (!isExrFile(path) || !initExrTables())
        return false;
    cext_stream* s = cextOpen(path, "rb");
    if (!s)
        return false;
    cextStreamHolder hold(s);
    if (!exrHeadersBounded(s))
        return false;
    try {
        return loadExrBody(path, s, target);
    } catch (const std::exception& e) {
        imagecodec::noteReadFailure((std::string("EXR: ") + e.what()).c_str());
        return false;
    } catch (...) {
        imagecodec::noteReadFailure("EXR: damaged file");
        return false;
    }
}

bool loadExr(const char* path, FloatImage& out)
{
    FloatImage result;
    FloatImageTarget target(result);
    if (!loadExr(path, target))
        return false;
    out = std::move(result);
    return true;
}

bool saveExrChannels(const char* path, int32_t width, int32_t height, const ExrChannel* channels,
                     int32_t count, const int32_t* place)
{
    if (!path || width <= 0 || height <= 0 || count <= 0 || !channels || !initExrTables())
        return false;
    cext_stream* s = cextOpen(path, "sb");
    if (!s)
        return false;
    cextStreamHolder hold(s);
    try {
        Imf::Header header(width, height, 1.0f, Imath::V2f(0, 0), 1.0f, Imf::INCREASING_Y, Imf::ZIP_COMPRESSION);
        // The slices are addressed from the data window's origin.
        int64_t x0 = 0, y0 = 0;
        if (place) {
            x0 = place[0], y0 = place[1];
            if (x0 < 0 || y0 < 0 || x0 + width > place[2] || y0 + height > place[3]) return false;
            header.displayWindow() = Imath::Box2i(Imath::V2i(0, 0), Imath::V2i(place[2] - 1, place[3] - 1));
            header.dataWindow() = Imath::Box2i(Imath::V2i(int(x0), int(y0)),
                                               Imath::V2i(int(x0) + width - 1, int(y0) + height - 1));
        }
        Imf::FrameBuffer fb;
        for (int32_t i = 0; i < count; ++i) {
            header.channels().insert(channels[i].name, Imf::Channel(Imf::FLOAT));
            const intptr_t shift = intptr_t(x0 * int64_t(channels[i].xStride) + y0 * int64_t(channels[i].yStride));
            char* base = reinterpret_cast<char*>(reinterpret_cast<intptr_t>(channels[i].base) - shift);
            fb.insert(channels[i].name, Imf::Slice(Imf::FLOAT, base, channels[i].xStride, channels[i].yStride));
        }
        CextOStream os(path, s);
        {
            Imf::OutputFile file(os, header, Imf::globalThreadCount());
            file.setFrameBuffer(fb);
            file.writePixels(height);
        }
        return !os.failed() && hold.finish();
    } catch (...) {
        return false;
    }
}

bool saveExrLayers(const char* path, int32_t width, int32_t height, const ExrLayer* layers, int32_t count,
                   const int32_t* place)
{
    if (!layers || count <= 0 || width <= 0 || height <= 0)
        return false;
    try {
        std::vector<std::string> names;
        std::vector<ExrChannel> channels;
        names.reserve(size_t(count) * 3);
        for (int32_t i = 0; i < count; ++i) {
            const ExrLayer& l = layers[i];
            if (!l.pixels)
                return false;
            if (l.scalarName) {
                names.emplace_back(l.scalarName);
                channels.push_back({nullptr, reinterpret_cast<const char*>(l.pixels), sizeof(float),
                                    sizeof(float) * size_t(width)});
                continue;
            }
            const std::string prefix = (l.word && *l.word) ? std::string(l.word) + "." : std::string();
            for (int c = 0; c < 3; ++c) {
                names.push_back(prefix + "RGB"[c]);
                channels.push_back({nullptr, reinterpret_cast<const char*>(l.pixels + c), 3 * sizeof(float),
                                    3 * sizeof(float) * size_t(width)});
            }
        }
        for (size_t i = 0; i < channels.size(); ++i)
            channels[i].name = names[i].c_str();
        return saveExrChannels(path, width, height, channels.data(), int32_t(channels.size()), place);
    } catch (...) {
        return false;
    }
}

}  // namespace imagecodec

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
bool loadExrRgba(const char* path, ExrTarget& target)
{
    cext_stream* s = cextOpen(path, "rb");
    if (!s)
        return false;
    cextStreamHolder hold(s);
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
    file.readPixels(dw.min.y, dw.max.y);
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
    file.readPixels(dw.min.y, dw.max.y);
    return true;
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

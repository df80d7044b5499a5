// zorv-farm-join: joins the tiles of a still into one picture, the last job
// of a tiled farm render.
//
//   zorv-farm-join [--narrow ROOT] [--bar STRIP Y0] OUTPUT WIDTH HEIGHT TILE X0 Y0 X1 Y1 [TILE X0 Y0 X1 Y1 ...]
//
// --bar STRIP Y0: STRIP holds the rows [Y0, HEIGHT) of the whole width with
// the picture's information bar drawn (the tiles have none); they are
// copied over the joined tiles.
// --narrow ROOT: OUTPUT obeys the launcher's rule for the current folder
// below ROOT (no dot name, no program or other file replaced that is not a
// picture); zorv-farm passes it unless an --allow-write folder holds OUTPUT.
// Each TILE holds the pixels of the region [X0, X1) x [Y0, Y1) of the whole
// picture: either a picture of the region's size, or (EXR) a data window at
// the region's place, or a picture of the whole size of which only the
// region is taken. Samples are copied, never converted, so the joined
// picture holds exactly the tiles' samples. PNG (8 or 16 bits a sample;
// palette and under-8-bit tiles are written as the samples they stand for)
// and OpenEXR (any channels and sample types). Exit 0 on success,
// 1 with a message naming the file and the reason otherwise.
#include <png.h>

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <ImfOutputFile.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Tile {
    std::string path;
    long x0, y0, x1, y1;
};

[[noreturn]] void fail(const std::string& message)
{
    throw std::runtime_error(message);
}

bool endsWith(const std::string& s, const char* tail)
{
    const size_t n = strlen(tail);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
    return true;
}

// ------------------------------------------------------------------ PNG

struct PngImage {
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0;
    size_t pixelBytes = 0;
    std::vector<png_byte> rows;  // height rows of width * pixelBytes
};

void pngError(png_structp png, png_const_charp message)
{
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

PngImage readPng(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) fail("cannot open tile '" + path + "': " + strerror(errno));
    std::string error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngImage img;
    std::vector<png_bytep> pointers;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(f);
        fail("cannot read tile '" + path + "': " + (error.empty() ? "not a PNG file" : error));
    }
    png_init_io(png, f);
    png_read_info(png, info);
    // Palette and under-8-bit pictures become the samples they stand for
    // (values kept); interlaced ones are read whole.
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) < 8 ||
        png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_expand(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    img.width = png_get_image_width(png, info);
    img.height = png_get_image_height(png, info);
    img.depth = png_get_bit_depth(png, info);
    img.colorType = png_get_color_type(png, info);
    const int channels = png_get_channels(png, info);
    if (uint64_t(img.width) * img.height > (uint64_t(1) << 30)) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(f);
        fail("tile '" + path + "' is too large");
    }
    img.pixelBytes = size_t(channels) * size_t(img.depth / 8);
    img.rows.resize(size_t(img.width) * img.height * img.pixelBytes);
    pointers.resize(img.height);
    for (png_uint_32 y = 0; y < img.height; ++y) pointers[y] = &img.rows[size_t(y) * img.width * img.pixelBytes];
    png_read_image(png, pointers.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    return img;
}

void writePng(const std::string& path, const PngImage& img)
{
    const std::string tmp = path + ".join-tmp";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (!f) fail("cannot write '" + tmp + "': " + strerror(errno));
    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> pointers(img.height);
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        remove(tmp.c_str());
        fail("cannot write '" + path + "': " + error);
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, img.width, img.height, img.depth, img.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (png_uint_32 y = 0; y < img.height; ++y)
        pointers[y] = const_cast<png_bytep>(&img.rows[size_t(y) * img.width * img.pixelBytes]);
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (fflush(f) != 0 || fsync(fileno(f)) != 0 || fclose(f) != 0) {
        remove(tmp.c_str());
        fail("cannot write '" + path + "': " + strerror(errno));
    }
    if (rename(tmp.c_str(), path.c_str()) != 0) {
        remove(tmp.c_str());
        fail("cannot write '" + path + "': " + strerror(errno));
    }
}

void joinPng(const std::string& out, long width, long height, const std::vector<Tile>& tiles)
{
    PngImage whole;
    for (size_t n = 0; n < tiles.size(); ++n) {
        const Tile& t = tiles[n];
        const PngImage img = readPng(t.path);
        if (n == 0) {
            whole.width = png_uint_32(width);
            whole.height = png_uint_32(height);
            whole.depth = img.depth;
            whole.colorType = img.colorType;
            whole.pixelBytes = img.pixelBytes;
            whole.rows.assign(size_t(width) * size_t(height) * img.pixelBytes, 0);
        } else if (img.depth != whole.depth || img.colorType != whole.colorType) {
            fail("tile '" + t.path + "' has another pixel format than the first tile");
        }
        // A tile of the region's size, or one of the whole picture's.
        long sx = 0, sy = 0;
        if (long(img.width) == width && long(img.height) == height) {
            sx = t.x0;
            sy = t.y0;
        } else if (long(img.width) != t.x1 - t.x0 || long(img.height) != t.y1 - t.y0) {
            fail("tile '" + t.path + "' is " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                 ", neither its region's size nor the picture's");
        }
        const size_t rowBytes = size_t(t.x1 - t.x0) * img.pixelBytes;
        for (long y = t.y0; y < t.y1; ++y) {
            const png_byte* src = &img.rows[(size_t(y - t.y0 + sy) * img.width + size_t(sx)) * img.pixelBytes];
            memcpy(&whole.rows[(size_t(y) * size_t(width) + size_t(t.x0)) * img.pixelBytes], src, rowBytes);
        }
    }
    writePng(out, whole);
}

// ------------------------------------------------------------------ OpenEXR

size_t sampleBytes(Imf::PixelType type)
{
    return type == Imf::HALF ? 2 : 4;
}

void joinExr(const std::string& out, long width, long height, const std::vector<Tile>& tiles)
{
    std::vector<std::string> names;
    std::vector<Imf::PixelType> types;
    std::vector<std::vector<char>> planes;
    Imf::Header header;
    for (size_t n = 0; n < tiles.size(); ++n) {
        const Tile& t = tiles[n];
        Imf::InputFile in(t.path.c_str());
        const Imath::Box2i dw = in.header().dataWindow();
        if (n == 0) {
            header = in.header();
            for (Imf::ChannelList::ConstIterator c = header.channels().begin(); c != header.channels().end(); ++c) {
                if (c.channel().xSampling != 1 || c.channel().ySampling != 1)
                    fail("tile '" + t.path + "' has subsampled channels, which joining does not take");
                names.push_back(c.name());
                types.push_back(c.channel().type);
                planes.emplace_back(size_t(width) * size_t(height) * sampleBytes(c.channel().type), 0);
            }
        }
        // Where the tile's data window lies in the whole picture.
        long ox = 0, oy = 0;
        const long tw = long(dw.max.x) - dw.min.x + 1, th = long(dw.max.y) - dw.min.y + 1;
        if (dw.min.x == t.x0 && dw.min.y == t.y0 && tw == t.x1 - t.x0 && th == t.y1 - t.y0) {
            ox = 0;
            oy = 0;
        } else if (dw.min.x == 0 && dw.min.y == 0 && tw == width && th == height) {
            ox = t.x0;
            oy = t.y0;
        } else if (dw.min.x == 0 && dw.min.y == 0 && tw == t.x1 - t.x0 && th == t.y1 - t.y0) {
            ox = 0;
            oy = 0;
        } else {
            fail("tile '" + t.path + "' has a data window that is neither its region nor the whole picture");
        }
        Imf::FrameBuffer fb;
        std::vector<std::vector<char>> local(names.size());
        for (size_t c = 0; c < names.size(); ++c) {
            const Imf::Channel* ch = in.header().channels().findChannel(names[c].c_str());
            if (!ch || ch->type != types[c]) fail("tile '" + t.path + "' lacks channel " + names[c] + " of the first tile");
            const size_t bytes = sampleBytes(types[c]);
            local[c].assign(size_t(tw) * size_t(th) * bytes, 0);
            char* base = local[c].data() - (long(dw.min.x) + long(dw.min.y) * tw) * long(bytes);
            fb.insert(names[c].c_str(), Imf::Slice(types[c], base, bytes, bytes * size_t(tw)));
        }
        in.setFrameBuffer(fb);
        in.readPixels(dw.min.y, dw.max.y);
        for (size_t c = 0; c < names.size(); ++c) {
            const size_t bytes = sampleBytes(types[c]);
            const size_t rowBytes = size_t(t.x1 - t.x0) * bytes;
            for (long y = t.y0; y < t.y1; ++y) {
                const char* src = &local[c][(size_t(y - t.y0 + oy) * size_t(tw) + size_t(ox)) * bytes];
                memcpy(&planes[c][(size_t(y) * size_t(width) + size_t(t.x0)) * bytes], src, rowBytes);
            }
        }
    }
    const Imath::Box2i whole(Imath::V2i(0, 0), Imath::V2i(int(width) - 1, int(height) - 1));
    header.dataWindow() = whole;
    header.displayWindow() = whole;
    const std::string tmp = out + ".join-tmp";
    {
        Imf::OutputFile file(tmp.c_str(), header);
        Imf::FrameBuffer fb;
        for (size_t c = 0; c < names.size(); ++c) {
            const size_t bytes = sampleBytes(types[c]);
            fb.insert(names[c].c_str(), Imf::Slice(types[c], planes[c].data(), bytes, bytes * size_t(width)));
        }
        file.setFrameBuffer(fb);
        file.writePixels(int(height));
    }
    if (rename(tmp.c_str(), out.c_str()) != 0) {
        remove(tmp.c_str());
        fail("cannot write '" + out + "': " + strerror(errno));
    }
}

// The rule the launcher keeps for what a scene writes under the current
// folder (and the user's --output folder), kept for the joined still when
// the farm passes --narrow ROOT: no name with a part that begins with '.'
// below ROOT, no existing program replaced, no existing file that is not a
// picture. The reason of a refusal, or an empty string.
std::string narrowWriteProblem(const std::string& out, const std::string& root)
{
    std::string path = out;
    const size_t slash = out.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : out.substr(0, slash));
    if (char* real = realpath(folder.c_str(), nullptr)) {
        path = std::string(real) + (std::string(real) == "/" ? "" : "/") + out.substr(slash + 1);
        free(real);
    }
    if (char* real = realpath(path.c_str(), nullptr)) {
        path = real;
        free(real);
    }
    if (path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/' ||
                                                    root == "/")) {
        const std::string below = path.substr(std::min(path.size(), root == "/" ? size_t(1) : root.size() + 1));
        for (size_t at = 0; at < below.size();) {
            if (below[at] == '.') return "a scene writes no name that begins with '.' here";
            const size_t next = below.find('/', at);
            if (next == std::string::npos) break;
            at = next + 1;
        }
    }
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::string();
    if (info.st_mode & 0111) return "it exists and is a program (executable)";
    // A picture by its name (what the joiner writes) or by its first bytes.
    if (endsWith(path, ".png") || endsWith(path, ".exr")) return std::string();
    unsigned char head[8] = {};
    FILE* f = fopen(path.c_str(), "rb");
    const size_t n = f ? fread(head, 1, sizeof head, f) : 0;
    if (f) fclose(f);
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const unsigned char exr[4] = {0x76, 0x2f, 0x31, 0x01};
    if ((n >= 8 && memcmp(head, png, 8) == 0) || (n >= 4 && memcmp(head, exr, 4) == 0)) return std::string();
    return "it exists and is not a picture, GI, log or mesh file a scene makes";
}

bool parseLong(const char* text, long& value)
{
    char* end = nullptr;
    errno = 0;
    value = strtol(text, &end, 10);
    return errno == 0 && end != text && *end == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string narrow;
    if (argc > 2 && strcmp(argv[1], "--narrow") == 0) {
        narrow = argv[2];
        argc -= 2;
        argv += 2;
    }
    std::string strip;
    const char* stripTop = nullptr;
    if (argc > 3 && strcmp(argv[1], "--bar") == 0) {
        strip = argv[2];
        stripTop = argv[3];
        argc -= 3;
        argv += 3;
    }
    if (argc < 8 || (argc - 4) % 5 != 0) {
        fputs("usage: zorv-farm-join [--narrow ROOT] [--bar STRIP Y0] OUTPUT WIDTH HEIGHT TILE X0 Y0 X1 Y1 "
              "[TILE X0 Y0 X1 Y1 ...]\n",
              stderr);
        return 2;
    }
    try {
        const std::string out = argv[1];
        if (!narrow.empty()) {
            const std::string problem = narrowWriteProblem(out, narrow);
            if (!problem.empty()) fail("writing '" + out + "' is refused: " + problem + " (see --allow-write)");
        }
        long width = 0, height = 0;
        if (!parseLong(argv[2], width) || !parseLong(argv[3], height) || width < 1 || height < 1 ||
            width * height > (long(1) << 30))
            fail(std::string("bad picture size ") + argv[2] + "x" + argv[3]);
        std::vector<Tile> tiles;
        uint64_t covered = 0;
        for (int i = 4; i < argc; i += 5) {
            Tile t;
            t.path = argv[i];
            if (!parseLong(argv[i + 1], t.x0) || !parseLong(argv[i + 2], t.y0) || !parseLong(argv[i + 3], t.x1) ||
                !parseLong(argv[i + 4], t.y1) || t.x0 < 0 || t.y0 < 0 || t.x1 > width || t.y1 > height ||
                t.x0 >= t.x1 || t.y0 >= t.y1)
                fail("bad region of tile '" + t.path + "'");
            covered += uint64_t(t.x1 - t.x0) * uint64_t(t.y1 - t.y0);
            tiles.push_back(t);
        }
        if (covered != uint64_t(width) * uint64_t(height)) fail("the tiles do not cover the picture once");
        if (stripTop) {
            // Last, over the tiles: the rows that hold the information bar.
            Tile t;
            t.path = strip;
            t.x0 = 0, t.x1 = width, t.y1 = height;
            if (!parseLong(stripTop, t.y0) || t.y0 < 0 || t.y0 >= height) fail("bad first row of '" + strip + "'");
            tiles.push_back(t);
        }
        if (endsWith(out, ".png"))
            joinPng(out, width, height, tiles);
        else if (endsWith(out, ".exr"))
            joinExr(out, width, height, tiles);
        else
            fail("joining writes PNG or EXR pictures, not '" + out + "'");
        printf("*** Wrote %s\n", out.c_str());
        return 0;
    } catch (const std::exception& e) {
        printf("!!! Join failed: %s\n", e.what());
        return 1;
    }
}

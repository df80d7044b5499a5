// GIF reading through giflib (user read function over the set's file).
//
// The first image becomes an indexed picture of the logical screen's size,
// given row by row as it is decoded: its raster is placed at its own
// position on the screen and clipped to it; the screen around a smaller
// first image shows the transparent index when the image has one, else the
// screen's background index.
#include <gif_lib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/cextfs.h"
#include "image/codecs.h"

namespace corona {

namespace {

int gifRead(GifFileType* gif, GifByteType* buffer, int size)
{
    File* file = static_cast<File*>(gif->UserData);
    return size > 0 ? file->read(buffer, size) : 0;
}

}  // namespace

namespace {

// The rest of the file after the first image, read to its end so that a
// damaged or cut file fails as before; later images' data is skipped
// undecoded.
bool skipToEnd(GifFileType* gif)
{
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) != GIF_OK)
            return false;
        if (type == TERMINATE_RECORD_TYPE)
            return true;
        GifByteType* block = nullptr;
        if (type == IMAGE_DESC_RECORD_TYPE) {
            int codeSize = 0;
            if (DGifGetImageDesc(gif) != GIF_OK || DGifGetCode(gif, &codeSize, &block) != GIF_OK)
                return false;
            while (block)
                if (DGifGetCodeNext(gif, &block) != GIF_OK)
                    return false;
        } else if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK)
                return false;
            while (block)
                if (DGifGetExtensionNext(gif, &block) != GIF_OK)
                    return false;
        } else {
            return false;
        }
    }
}

// The first image into the sink, row by row as it is decoded (an interlaced
// image's rows in their passes' order, each to its own place).
bool readFirstImage(GifFileType* gif, RowSink& sink)
{
    int transparent = -1;
    bool controlSeen = false;   // the first graphic control block decides
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) != GIF_OK || type == TERMINATE_RECORD_TYPE)
            return false;   // no image
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK)
                return false;
            if (code == GRAPHICS_EXT_FUNC_CODE && block && !controlSeen) {
                controlSeen = true;
                GraphicsControlBlock gcb;
                if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK)
                    transparent = gcb.TransparentColor;   // NO_TRANSPARENT_COLOR (-1) or 0..255
            }
            while (block)
                if (DGifGetExtensionNext(gif, &block) != GIF_OK)
                    return false;
            continue;
        }
        if (type == IMAGE_DESC_RECORD_TYPE)
            break;
        return false;
    }
    if (DGifGetImageDesc(gif) != GIF_OK)
        return false;
    const ColorMapObject* map = gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount != (1 << map->BitsPerPixel) || map->ColorCount > 256)
        return false;
    const int32_t sw = gif->SWidth, sh = gif->SHeight;
    const GifImageDesc d = gif->Image;
    if (d.Width <= 0 || d.Height <= 0 || d.Width > INT32_MAX / d.Height)
        return false;
    uint8_t palette[256 * 4];
    std::memset(palette, 0, sizeof palette);
    for (int i = 0; i < map->ColorCount; ++i) {
        palette[i * 4] = map->Colors[i].Red;
        palette[i * 4 + 1] = map->Colors[i].Green;
        palette[i * 4 + 2] = map->Colors[i].Blue;
    }
    for (int i = 0; i < 256; ++i)
        palette[i * 4 + 3] = i == transparent ? 0 : 255;
    if (!acceptedSize(sw, sh) || !sink.begin(sw, sh, PF_I8, palette, 256, PF_R8G8B8A8))
        return false;
    // The screen around the image shows the transparent index when the
    // image has one, else the screen's background index.
    const uint8_t fill = uint8_t(transparent >= 0 ? transparent : gif->SBackGroundColor);
    uint8_t* line = static_cast<uint8_t*>(std::malloc(size_t(d.Width)));
    uint8_t* screenRow = static_cast<uint8_t*>(std::malloc(size_t(sw)));
    bool ok = line && screenRow;
    if (ok) {
        std::memset(screenRow, fill, size_t(sw));
        // Screen rows the image does not reach.
        for (int32_t y = 0; y < sh; ++y)
            if (int64_t(y) < int64_t(d.Top) || int64_t(y) >= int64_t(d.Top) + d.Height)
                sink.pixels(y, 0, 1, sw, screenRow);
        // The image's columns on the screen, clipped to it.
        const int64_t left = std::max<int64_t>(0, d.Left), right = std::min<int64_t>(sw, int64_t(d.Left) + d.Width);
        static const int32_t kFirst[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        const int passes = d.Interlace ? 4 : 1;
        for (int pass = 0; ok && pass < passes; ++pass) {
            for (int32_t y = d.Interlace ? kFirst[pass] : 0; ok && y < d.Height; y += d.Interlace ? kStep[pass] : 1) {
                // Ctrl+C or a request to end stops a long decode at a row.
                ok = !cextStepBroken() && DGifGetLine(gif, line, d.Width) == GIF_OK;
                const int64_t sy = int64_t(d.Top) + y;
                if (!ok || sy < 0 || sy >= sh)
                    continue;
                for (int64_t sx = left; sx < right; ++sx) screenRow[sx] = line[sx - d.Left];
                sink.pixels(int32_t(sy), 0, 1, sw, screenRow);
            }
        }
    }
    std::free(line);
    std::free(screenRow);
    return ok;
}

}  // namespace

bool readGIFRows(File* file, RowSink& sink)
{
    char signature[6];
    if (file->read(signature, 6) != 6 || std::memcmp(signature, "GIF", 3) != 0 || !file->seek(0, File::BEGIN))
        return false;
    int error = 0;
    GifFileType* gif = DGifOpen(file, gifRead, &error);
    if (!gif)
        return false;
    const bool ok = readFirstImage(gif, sink) && skipToEnd(gif);
    DGifCloseFile(gif, &error);
    return ok;
}

}  // namespace corona

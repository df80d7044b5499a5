// GIF reading through giflib (user read function over the set's file).
//
// The first image becomes an indexed image of the logical screen's size: its
// raster is placed at its own position on the screen and clipped to it; the
// screen around a smaller first image shows the transparent index when the
// image has one, else the screen's background index.
#include <gif_lib.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "image/codecs.h"

namespace corona {

namespace {

int gifRead(GifFileType* gif, GifByteType* buffer, int size)
{
    File* file = static_cast<File*>(gif->UserData);
    return size > 0 ? file->read(buffer, size) : 0;
}

}  // namespace

Image* readGIF(File* file)
{
    char signature[6];
    if (file->read(signature, 6) != 6 || std::memcmp(signature, "GIF", 3) != 0 || !file->seek(0, File::BEGIN))
        return nullptr;
    int error = 0;
    GifFileType* gif = DGifOpen(file, gifRead, &error);
    if (!gif)
        return nullptr;
    Image* result = nullptr;
    uint8_t* pixels = nullptr;
    uint8_t* palette = nullptr;
    do {
        // DGifSlurp reads every image; a damaged file fails here.  giflib
        // puts interlaced rows back in order itself.
        if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1)
            break;
        const ColorMapObject* map = gif->SColorMap;
        if (!map || !map->Colors || map->ColorCount != (1 << map->BitsPerPixel) || map->ColorCount > 256)
            break;
        const int32_t sw = gif->SWidth, sh = gif->SHeight;
        const SavedImage& first = gif->SavedImages[0];
        const GifImageDesc& d = first.ImageDesc;
        if (!first.RasterBits || d.Width <= 0 || d.Height <= 0)
            break;
        pixels = allocPixels(sw, sh, 1);
        palette = static_cast<uint8_t*>(std::calloc(256, 4));
        if (!pixels || !palette)
            break;

        int transparent = -1;
        GraphicsControlBlock gcb;
        if (DGifSavedExtensionToGCB(gif, 0, &gcb) == GIF_OK)
            transparent = gcb.TransparentColor;   // NO_TRANSPARENT_COLOR (-1) or 0..255
        const uint8_t fill = uint8_t(transparent >= 0 ? transparent : gif->SBackGroundColor);
        std::memset(pixels, fill, size_t(sw) * size_t(sh));
        for (int32_t y = 0; y < d.Height; ++y) {
            const int64_t sy = int64_t(d.Top) + y;
            if (sy < 0 || sy >= sh)
                continue;
            for (int32_t x = 0; x < d.Width; ++x) {
                const int64_t sx = int64_t(d.Left) + x;
                if (sx >= 0 && sx < sw)
                    pixels[size_t(sy) * size_t(sw) + size_t(sx)] =
                        first.RasterBits[size_t(y) * size_t(d.Width) + size_t(x)];
            }
        }
        for (int i = 0; i < map->ColorCount; ++i) {
            palette[i * 4] = map->Colors[i].Red;
            palette[i * 4 + 1] = map->Colors[i].Green;
            palette[i * 4 + 2] = map->Colors[i].Blue;
        }
        for (int i = 0; i < 256; ++i)
            palette[i * 4 + 3] = i == transparent ? 0 : 255;
        result = new (std::nothrow) SimpleImage(sw, sh, PF_I8, pixels, palette, 256, PF_R8G8B8A8);
    } while (false);
    if (!result) {
        std::free(pixels);
        std::free(palette);
    }
    DGifCloseFile(gif, &error);
    return result;
}

}  // namespace corona

// The one place where the library codecs join the imageio module. Each codec
// adapter sets its entries here; a null entry reads as "not in this build".
#include "image/codec_adapters.h"
#include "image/imageio.h"
#include "image/decoders/plloader.h"

void registerImageCodecs(ImageCodecTable& table)
{
    // PNG, JPEG, GIF, PCX, BMP and TGA (corona-derived set), TIFF and OpenEXR;
    // the last-resort decoders (IFF-85, SGI, PSD, PPM/PGM, PCX, PICT).
    registerLibraryCodecs(table);
    table.loadWithPaintLib = loadWithPaintLib;
}

#include "image/imageio.h"
#include "image/wholefile.h"

#include <cstring>
#include <new>

#include "core/cextfs.h"
#include "core/strings.h"
#include "image/bitmap_templates.h"
#include "image/imagecodecs.h"

namespace {

// The module in the table may be an object of another library (a CPU-tuned
// core uses the engine library's): the sanitizer's dynamic type check would
// name this library's type record of the module, and with it link the
// module's codecs into every user of these functions.
#define ZORV_OTHER_IMAGE_MODULE __attribute__((no_sanitize("vptr")))

ZORV_OTHER_IMAGE_MODULE imageio* theModule()
{
    return static_cast<imageio*>(imageioModule());
}

}  // namespace

// ------------------------------------------------------------ save and load

// Both through a given module (null: none): Bitmap::save and loadImage use
// the one in this library's table, the module's own operations use itself
// (a CPU-tuned core's calls arrive there, and this library's table may then
// be empty).
static bool saveThrough(imageio* io, Bitmap& bitmap, const char* path, const ImageFormat& format)
{
    if (!path) return false;
    switch (format.code) {
    case imageFormatBmp: return writeBmp(bitmap, path, (format.flags & imageFlagAlpha) != 0) == 1;
    case imageFormatHdr: return writeRadianceHdr(bitmap, path) == 1;
    default: break;
    }
    return io && io->save(path, &bitmap, format) > 0;
}

static Bitmap* loadThrough(imageio* io, const char* path)
{
    if (!path || !*path) return nullptr;
    // Readers open only regular files: a FIFO would block the open for ever.
    const std::string problem = cextLocalFileProblem(path);
    if (problem == "it is not a regular file" || problem == "it is a folder") return nullptr;
    Bitmap* result = nullptr;
    if (BitmapCharRGBA* bmp = new (std::nothrow) BitmapCharRGBA()) {
        readBmp(*bmp, path);
        if (bmp->hasPixels())
            result = bmp;
        else
            delete bmp;
    }
    if (!result) {
        if (BitmapFloatRGB* hdr = new (std::nothrow) BitmapFloatRGB()) {
            readRadianceHdr(*hdr, path);
            if (hdr->hasPixels())
                result = hdr;
            else
                delete hdr;
        }
    }
    if (!result && io) {
        result = io->load(path, 0);
        if (result && !result->hasPixels()) {
            delete result;
            result = nullptr;
        }
    }
    // A host's integration module (slot 9) is the last resort; its image-load
    // operation joins here together with the engine instance that defines it.
    return result;
}

ZORV_OTHER_IMAGE_MODULE bool Bitmap::save(const char* path, const ImageFormat& format)
{
    return saveThrough(theModule(), *this, path, format);
}

ZORV_OTHER_IMAGE_MODULE Bitmap* loadImage(const char* path, const BitmapConvertRequest* request)
{
    Bitmap* result = loadThrough(theModule(), path);
    if (!result) return nullptr;
    if (!request) return result;
    return Bitmap::convertReplace(result, *request);
}

bool imageio::saveBitmap(const char* path, Bitmap* bitmap, const ImageFormat& format)
{
    return bitmap && saveThrough(this, *bitmap, path, format);
}

Bitmap* imageio::loadBitmap(const char* path) { return loadThrough(this, path); }

bool imageio::isWholeFile(int fd, std::string& why) { return imagefile::isWhole(fd, why); }

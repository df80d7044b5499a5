#include "image/imageio.h"

#include <cstring>
#include <new>
#include <strings.h>

#include "core/cextfs.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "image/bitmap_templates.h"
#include "image/imagecodecs.h"

namespace {

// One source for the code words and the keyword list.
const char* const kFormatNames[] = {"bmp", "hdr", "png", "jpg", "tif", "tga", "exr"};
const char* const kFormatKeywords[imageFormatKeywordCount] = {"bmp", "png", "tga", "hdr",
                                                              "exr", nullptr, "jpg", "tif"};
const int32_t kKeywordCodes[imageFormatKeywordCount] = {
    imageFormatBmp, imageFormatPng, imageFormatTga,         imageFormatHdr,
    imageFormatExr, imageFormatUnsupported, imageFormatJpg, imageFormatTif};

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

const char* imageFormatName(int32_t code)
{
    if (code < 0 || code >= static_cast<int32_t>(sizeof kFormatNames / sizeof kFormatNames[0])) return "";
    return kFormatNames[code];
}

int32_t imageFormatKeywordIndex(const char* word)
{
    if (!word) return -1;
    for (int32_t i = 0; i < imageFormatKeywordCount; ++i)
        if (kFormatKeywords[i] && strcasecmp(kFormatKeywords[i], word) == 0) return i;
    return -1;
}

void ImageFormat::setCode(int32_t newCode)
{
    code = newCode;
    if (code == imageFormatHdr) flags |= imageFlagHighRange;
}

void ImageFormat::setFromKeyword(int32_t index)
{
    setCode(index >= 0 && index < imageFormatKeywordCount ? kKeywordCodes[index] : imageFormatUnsupported);
}

bool ImageFormat::validate(PGTextStream* log)
{
    const int32_t old = code;
    code = supportedImageFormat(code);
    if (code == old) return false;
    if (log)
        log->print(msgWarning)
            .print("Image format '")
            .print(imageFormatName(old))
            .print("' is not supported. Using '")
            .print(imageFormatName(code))
            .print("' instead.")
            .endl(lineEndFinish);
    return true;
}

bool ImageFormat::setFromKeywordText(const char* word, PGTextStream* log)
{
    const int32_t index = imageFormatKeywordIndex(word);
    if (index < 0) return false;
    setFromKeyword(index);
    validate(log);
    return true;
}

bool ImageFormat::setFromFileName(const char* fileName, PGTextStream* log)
{
    *this = ImageFormat();
    if (!fileName) return false;
    const size_t dot = extensionPos(fileName);
    if (fileName[dot] != '.') return false;
    return setFromKeywordText(fileName + dot + 1, log);
}

ZORV_OTHER_IMAGE_MODULE int32_t supportedImageFormat(int32_t code)
{
    if (imageio* io = theModule()) return io->supportedFormat(code);
    return code == imageFormatBmp || code == imageFormatHdr ? code : imageFormatBmp;
}

// ------------------------------------------------------------ save and load

ZORV_OTHER_IMAGE_MODULE bool Bitmap::save(const char* path, const ImageFormat& format)
{
    if (!path) return false;
    switch (format.code) {
    case imageFormatBmp: return writeBmp(*this, path, (format.flags & imageFlagAlpha) != 0) == 1;
    case imageFormatHdr: return writeRadianceHdr(*this, path) == 1;
    default: break;
    }
    imageio* io = theModule();
    return io && io->save(path, this, format) > 0;
}

ZORV_OTHER_IMAGE_MODULE Bitmap* loadImage(const char* path, const BitmapConvertRequest* request)
{
    if (!path || !*path) return nullptr;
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
    if (!result)
        if (imageio* io = theModule()) {
            result = io->load(path, 0);
            if (result && !result->hasPixels()) {
                delete result;
                result = nullptr;
            }
        }
    // A host's integration module (slot 9) is the last resort; its image-load
    // operation joins here together with the engine instance that defines it.
    if (!result) return nullptr;
    if (!request) return result;
    return Bitmap::convertReplace(result, *request);
}

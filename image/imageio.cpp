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

module* createImageioModule() { return new (std::nothrow) imageio(); }

// Programs that link this file get the module without further ado.
const bool gRegistered = (registerImageioModule(), true);

const unsigned char kExrMagic[4] = {0x76, 0x2f, 0x31, 0x01};

bool startsWithExrMagic(const char* path)
{
    cext_stream* s = cextOpen(path, "rb");
    if (!s) return false;
    unsigned char head[4];
    const bool match = cextRead(head, 1, 4, s) == 4 && std::memcmp(head, kExrMagic, 4) == 0;
    cextClose(s);
    return match;
}

imageio* theModule()
{
    return static_cast<imageio*>(imageioModule());
}

}  // namespace

void registerImageioModule() { setModuleCreator(moduleSlotImageio, createImageioModule); }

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

int32_t supportedImageFormat(int32_t code)
{
    if (imageio* io = theModule()) return io->supportedFormat(code);
    return code == imageFormatBmp || code == imageFormatHdr ? code : imageFormatBmp;
}

// ------------------------------------------------------------------ module

imageio::imageio() : codecTable() {}
imageio::~imageio() = default;

int32_t imageio::attach(ModuleSet* table)
{
    module::attach(table);
    codecTable = ImageCodecTable();
    registerImageCodecs(codecTable);
    return 1;
}

void imageio::release() { delete this; }

const char* imageio::name() { return "imageio"; }

const char* imageio::info(char* buffer)
{
    const char* text = sizeof(void*) == 8 ? "libPNG libJPEG libUnGIF libTIFF OpenEXR CoronaImageIO PaintLib "
                                          : "libPNG libJPEG libUnGIF libTIFF CoronaImageIO PaintLib ";
    if (!buffer) return text;
    std::strncpy(buffer, text, moduleInfoBufferSize - 1);
    buffer[moduleInfoBufferSize - 1] = 0;
    return buffer;
}

Bitmap* imageio::load(const char* path, int32_t)
{
    if (!path) return nullptr;
    Bitmap* b = nullptr;
    if (codecTable.loadWithCorona && (b = codecTable.loadWithCorona(path))) return b;
    if (sizeof(void*) == 8 && codecTable.loadExr && startsWithExrMagic(path) && (b = codecTable.loadExr(path)))
        return b;
    if (codecTable.loadTiff && (b = codecTable.loadTiff(path))) return b;
    if (codecTable.loadWithPaintLib && (b = codecTable.loadWithPaintLib(path))) return b;
    return nullptr;
}

int32_t imageio::saveBuffers(const char* path, bmp_multibuffers* buffers, const ImageFormat& format)
{
    if (format.code != imageFormatExr || sizeof(void*) != 8 || !codecTable.saveExrMultibuffer || !buffers)
        return -1;
    return codecTable.saveExrMultibuffer(path, *buffers, format);
}

int32_t imageio::save(const char* path, Bitmap* bitmap, const ImageFormat& format)
{
    int32_t (*writer)(const char*, Bitmap&, const ImageFormat&) = nullptr;
    switch (format.code) {
    case imageFormatPng:
    case imageFormatTga: writer = codecTable.saveWithCorona; break;
    case imageFormatJpg: writer = codecTable.saveJpeg; break;
    case imageFormatTif: writer = codecTable.saveTiff; break;
    case imageFormatExr: writer = sizeof(void*) == 8 ? codecTable.saveExr : nullptr; break;
    default: break;
    }
    if (!writer) return -1;
    if (!bitmap || !path) return 0;
    return writer(path, *bitmap, format);
}

int32_t imageio::supportedFormat(int32_t code)
{
    bool missing = false;
    switch (code) {
    case imageFormatPng:
    case imageFormatTga: missing = !codecTable.saveWithCorona; break;
    case imageFormatJpg: missing = !codecTable.saveJpeg; break;
    case imageFormatTif: missing = !codecTable.saveTiff; break;
    case imageFormatExr: missing = sizeof(void*) != 8 || !codecTable.saveExr; break;
    default: break;
    }
    return missing ? imageFormatBmp : code;
}

// ------------------------------------------------------------ save and load

bool Bitmap::save(const char* path, const ImageFormat& format)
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

Bitmap* loadImage(const char* path, const BitmapConvertRequest* request)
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

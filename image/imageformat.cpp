// The image format words and the save request. A file of its own: they
// reach the codecs only through the module in the table (what a format can be
// written as), so a library that uses another library's image-file module (a
// CPU-tuned core) links them without any codec.
#include "image/imageio.h"

#include <strings.h>

#include <string>

#include "core/strings.h"
#include "core/textstream.h"

namespace {

// One source for the code words and the keyword list.
const char* const kFormatNames[] = {"bmp", "hdr", "png", "jpg", "tif", "tga", "exr"};
const char* const kFormatKeywords[imageFormatKeywordCount] = {"bmp", "png", "tga", "hdr",
                                                              "exr", nullptr, "jpg", "tif"};
const int32_t kKeywordCodes[imageFormatKeywordCount] = {
    imageFormatBmp, imageFormatPng, imageFormatTga,         imageFormatHdr,
    imageFormatExr, imageFormatUnsupported, imageFormatJpg, imageFormatTif};

// The module may be an object of another library (see image/imageio.cpp).
__attribute__((no_sanitize("vptr"))) imageio* theModule()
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

namespace {
// The keyword an extension names: the long spellings of two extensions name
// the same formats.
const char* extensionKeyword(const char* extension)
{
    if (strcasecmp(extension, "jpeg") == 0) return "jpg";
    if (strcasecmp(extension, "tiff") == 0) return "tif";
    return extension;
}
}  // namespace

bool ImageFormat::setFromFileName(const char* fileName, PGTextStream* log)
{
    *this = ImageFormat();
    if (!fileName) return false;
    const size_t dot = extensionPos(fileName);
    if (fileName[dot] != '.') return false;
    return setFromKeywordText(extensionKeyword(fileName + dot + 1), log);
}

int32_t imageFormatOfFileName(const char* fileName)
{
    if (!fileName) return imageNameNoExtension;
    const size_t dot = extensionPos(fileName);
    if (fileName[dot] != '.' || !fileName[dot + 1]) return imageNameNoExtension;
    // The format asked for, before any replacement by one the build writes.
    const int32_t index = imageFormatKeywordIndex(extensionKeyword(fileName + dot + 1));
    if (index < 0) return imageNameUnknownExtension;
    ImageFormat f;
    f.setFromKeyword(index);
    return f.code;
}

std::string writableImageExtensions()
{
    std::string out;
    int32_t n = 0;
    for (int32_t code = imageFormatBmp; code < imageFormatUnsupported; ++code) {
        if (supportedImageFormat(code) != code) continue;
        if (n++) out += ", ";
        out += ".";
        out += imageFormatName(code);
    }
    return out;
}

std::string outputNameProblem(const char* fileName)
{
    const int32_t code = imageFormatOfFileName(fileName);
    const std::string writes = "; the extension picks the format: " + writableImageExtensions();
    if (code == imageNameNoExtension) return "the name has no extension" + writes;
    const char* name = fileName ? fileName : "";
    const std::string extension = name + extensionPos(name);
    if (code == imageNameUnknownExtension) return "no image writer for '" + extension + "' files" + writes;
    if (supportedImageFormat(code) != code) return "this build cannot write '" + extension + "' files" + writes;
    return std::string();
}

__attribute__((no_sanitize("vptr"))) bool imageFileIsWhole(int fd, std::string& why)
{
    if (imageio* io = theModule()) return io->isWholeFile(fd, why);
    why = "no image module to read it with";
    return false;
}

__attribute__((no_sanitize("vptr"))) int32_t supportedImageFormat(int32_t code)
{
    if (imageio* io = theModule()) return io->supportedFormat(code);
    return code == imageFormatBmp || code == imageFormatHdr ? code : imageFormatBmp;
}

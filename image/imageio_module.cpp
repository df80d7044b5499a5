// The image-file module (slot 3): its codec table and the codecs behind it.
// A file of its own: the format words, Bitmap::save and loadImage reach the
// codecs only through the module in the table, so a library that uses the
// image files of another library's module links no codec.
#include "image/imageio.h"

#include <cstring>
#include <new>

#include "core/cextfs.h"
#include "image/bitmap_templates.h"
#include "image/imagecodecs.h"

namespace {

module* createImageioModule() { return new (std::nothrow) imageio(); }

const unsigned char kExrMagic[4] = {0x76, 0x2f, 0x31, 0x01};

// Goes by the file's content, not its name. A file that cannot be opened or holds fewer than four
// bytes is no match.
bool startsWithExrMagic(const char* path)
{
    cext_stream* s = cextOpen(path, "rb");
    if (!s) return false;
    unsigned char head[4];
    const bool match = cextRead(head, 1, 4, s) == 4 && std::memcmp(head, kExrMagic, 4) == 0;
    cextClose(s);
    return match;
}

}  // namespace

void registerImageioModule() { setModuleCreator(moduleSlotImageio, createImageioModule); }

// ------------------------------------------------------------------ module

imageio::imageio() : codecTable() {}
imageio::~imageio() = default;

int32_t imageio::attach(ModuleSet* table)
{
    module::attach(table);
    // Starting from a fresh table keeps entries of an earlier attach from surviving into this one.
    codecTable = ImageCodecTable();
    registerImageCodecs(codecTable);
    return 1;
}

void imageio::release() { delete this; }

const char* imageio::name() { return "imageio"; }

const char* imageio::info(char* buffer)
{
    // The pointer size picks the text: OpenEXR is listed in 64-bit builds only, matching the
    // checks in load and save.
    const char* text = sizeof(void*) == 8 ? "libPNG libJPEG libUnGIF libTIFF OpenEXR CoronaImageIO PaintLib "
                                          : "libPNG libJPEG libUnGIF libTIFF CoronaImageIO PaintLib ";
    if (!buffer) return text;
    // strncpy pads with zeros up to its count, so the buffer must hold moduleInfoBufferSize bytes
    // even though the text is shorter.
    std::strncpy(buffer, text, moduleInfoBufferSize - 1);
    buffer[moduleInfoBufferSize - 1] = 0;
    return buffer;
}

// Tries the codecs in a fixed order (Corona, OpenEXR, TIFF, PaintLib) and returns the first bitmap
// made. A null table entry is skipped, and null comes back when no codec succeeds.
Bitmap* imageio::load(const char* path, int32_t)
{
    if (!path) return nullptr;
    Bitmap* b = nullptr;
    if (codecTable.loadWithCorona && (b = codecTable.loadWithCorona(path))) return b;
    // A decode broken off (Ctrl+C) is not tried by the next codec.
    if (cextStepStopped()) return nullptr;
    // The signature test comes before the decoder, so files of other formats never reach the
    // OpenEXR codec.
    if (sizeof(void*) == 8 && codecTable.loadExr && startsWithExrMagic(path) && (b = codecTable.loadExr(path)))
        return b;
    if (cextStepStopped()) return nullptr;
    if (codecTable.loadTiff && (b = codecTable.loadTiff(path))) return b;
    if (cextStepStopped()) return nullptr;
    if (codecTable.loadWithPaintLib && (b = codecTable.loadWithPaintLib(path))) return b;
    return nullptr;
}

int32_t imageio::saveBuffers(const char* path, bmp_multibuffers* buffers, const ImageFormat& format)
{
    // -1 means "not handled here", unlike 0 for a failed write: bmp_multibuffers::save goes on to
    // one file per channel only on a negative answer.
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
    // The missing writer is reported before the arguments are checked, so a null bitmap in a
    // format without a writer gives -1, not 0.
    if (!writer) return -1;
    if (!bitmap || !path) return 0;
    return writer(path, *bitmap, format);
}

// Returns the code itself when its writer is present, else BMP. Codes without a case here, BMP
// among them, pass through unchanged.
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

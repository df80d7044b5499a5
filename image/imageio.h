// Image files in and out: the image format codes and keywords, the save
// request `ImageFormat`, the `imageio` module (slot 3 of the module table)
// that dispatches to the library codecs, and the loader order.
//
// Conventions:
// - Readers answer a new bitmap or null; writers answer 1 or 0, and the
//   module's save answers -1 for a code it cannot write. None of them
//   prints: callers report, and `ImageFormat::validate` is where a caller
//   learns beforehand that a format cannot be written.
// - Readers go by content, never by file name.
// - The library codecs (PNG, JPEG, GIF, PCX, TGA, TIFF, OpenEXR and the
//   last-resort decoders) plug into one table, `ImageCodecTable`, filled by
//   `registerImageCodecs` (image/imageio_codecs.cpp) when the module is
//   attached. A code whose writer is not in the table is reported as
//   unsupported, so a save request falls back to BMP with a warning.
#pragma once

#include <cstdint>
#include <string>

#include "core/module.h"
#include "image/bitmap.h"

class PGTextStream;
class bmp_multibuffers;

// Image format codes.
enum ImageFormatCode : int32_t {
    imageFormatBmp = 0,
    imageFormatHdr = 1,
    imageFormatPng = 2,
    imageFormatJpg = 3,
    imageFormatTif = 4,
    imageFormatTga = 5,
    imageFormatExr = 6,
    imageFormatUnsupported = 7
};

// Flag bits of `ImageFormat::flags`.
enum : uint32_t {
    imageFlagAlpha = 1u,       // alpha channel wanted
    imageFlag16Bit = 2u,       // 16 bits per channel (PNG)
    imageFlagHighRange = 4u,   // high-range output (with code 1; 16-bit TIFF samples)
    imageFlagColourJpeg = 8u   // the JPEG writer declares RGB input
};

// The file-type word of a code ("bmp", "hdr", ...); "" for 7 and any other code.
const char* imageFormatName(int32_t code);

// Number of entries of the output-format keyword list "bmp", "png", "tga",
// "hdr", "exr", (none), "jpg", "tif".
constexpr int32_t imageFormatKeywordCount = 8;
// 0-based index of `word` in that list (matched without regard to case), -1
// when it is not there. Entry 5 has no word and never matches.
int32_t imageFormatKeywordIndex(const char* word);

// A save request.
struct ImageFormat {
    uint32_t flags = imageFlagColourJpeg;
    int32_t code = imageFormatBmp;
    int32_t quality = 95;
    // x, y, whole width, whole height: the pixels are that part of a larger
    // picture (an EXR keeps the place in its data window); width 0: the whole.
    int32_t place[4] = {0, 0, 0, 0};
    // Threads a writer may use for its own work (pixel conversion,
    // compression); 1 keeps the whole save on the calling thread.
    int32_t threads = 1;

    // Stores the code; code 1 also sets the high-range flag.
    void setCode(int32_t newCode);
    // Index into the output-format keyword list: 0 bmp, 1 png, 2 tga, 3 hdr,
    // 4 exr, 6 jpg, 7 tif; 5 and every other index give code 7.
    void setFromKeyword(int32_t index);
    // Replaces the code by `supportedImageFormat`; when it changed and a
    // stream is given, writes the warning line. Answers whether it changed.
    bool validate(PGTextStream* log);
    // The output-format setting: the keyword's format, validated; false (and
    // nothing changed) for a word that is not in the list.
    bool setFromKeywordText(const char* word, PGTextStream* log);
    // The format of a file name: starts over as flags 8, BMP, quality 95; an
    // extension (text after the last '.' behind the last '/' or '\') that
    // names a format ("jpeg" and "tiff" too) sets it, validated. Answers
    // whether one was found.
    bool setFromFileName(const char* fileName, PGTextStream* log);
};

// The format code an output file name's extension asks for ("jpeg" and "tiff"
// spell "jpg" and "tif"), whether or not this build writes it; or one of:
enum : int32_t {
    imageNameNoExtension = -1,       // no extension after the last '/'
    imageNameUnknownExtension = -2   // an extension that names no format
};
int32_t imageFormatOfFileName(const char* fileName);
// The extensions of the formats this build writes: ".bmp, .hdr, .png, ...".
std::string writableImageExtensions();
// Why an output file name cannot be written as the format its extension
// asks for (no extension, an extension without a writer, a format this
// build lacks), with the extensions it can write; empty when it can.
std::string outputNameProblem(const char* fileName);

// Whether the open file `fd` is a whole picture (the imageio module's
// isWholeFile); without the module false, saying so.
bool imageFileIsWhole(int fd, std::string& why);

// Without the imageio module codes 0 and 1 stay and every other becomes 0;
// with it, the module's `supportedFormat`.
int32_t supportedImageFormat(int32_t code);

// The library codecs. A null entry is a codec that this build lacks.
struct ImageCodecTable {
    Bitmap* (*loadWithCorona)(const char* path);
    Bitmap* (*loadExr)(const char* path);
    Bitmap* (*loadTiff)(const char* path);
    Bitmap* (*loadWithPaintLib)(const char* path);
    int32_t (*saveWithCorona)(const char* path, Bitmap& bitmap, const ImageFormat& format);  // png, tga
    int32_t (*saveJpeg)(const char* path, Bitmap& bitmap, const ImageFormat& format);
    int32_t (*saveTiff)(const char* path, Bitmap& bitmap, const ImageFormat& format);
    int32_t (*saveExr)(const char* path, Bitmap& bitmap, const ImageFormat& format);
    int32_t (*saveExrMultibuffer)(const char* path, bmp_multibuffers& buffers, const ImageFormat& format);
};
// Fills the table with the codecs this build has (image/imageio_codecs.cpp).
void registerImageCodecs(ImageCodecTable& table);

class imageio : public module {
public:
    imageio();

    int32_t attach(ModuleSet* table) override;
    void release() override;
    const char* name() override;
    const char* info(char* buffer) override;
    // Tries corona, OpenEXR (only files that start with its magic number),
    // TIFF and the last-resort decoders; the first bitmap wins. `flag` has no effect.
    virtual Bitmap* load(const char* path, int32_t flag);
    // Code 6: the multi-channel OpenEXR writer; any other code -1.
    virtual int32_t saveBuffers(const char* path, bmp_multibuffers* buffers, const ImageFormat& format);
    // Codes 2 and 5 corona, 3 JPEG, 4 TIFF, 6 OpenEXR; any other code, or a
    // codec this build lacks, -1.
    virtual int32_t save(const char* path, Bitmap* bitmap, const ImageFormat& format);
    // The code itself when it can be written, 0 (BMP) for a library format
    // whose writer this build lacks.
    virtual int32_t supportedFormat(int32_t code);
    // `Bitmap::save` and `loadImage` (without a conversion request) of the
    // module's own library: its own BMP and Radiance codecs first, then the
    // library codecs. A CPU-tuned core's save and load come here, so the core
    // holds no codec of its own.
    virtual bool saveBitmap(const char* path, Bitmap* bitmap, const ImageFormat& format);
    virtual Bitmap* loadBitmap(const char* path);
    // Whether the open file `fd` is a whole picture of a format zorv writes
    // (image/wholefile.h: each format's own account of its length, through
    // the codec libraries); false with the reason. Last of the virtual
    // operations: a core's callers reach it in the engine library's module.
    virtual bool isWholeFile(int fd, std::string& why);

    const ImageCodecTable& codecs() const { return codecTable; }

protected:
    ~imageio() override;

private:
    ImageCodecTable codecTable;
};

// Registers the module's creator for slot 3, so that the table builders make
// it. Also done at start-up by any program that links the module's own file
// (imageio_module.cpp; the format words, Bitmap::save and loadImage do not
// link it); calling it again is harmless.
void registerImageioModule();

// The image-file loader order: the own BMP reader, the own Radiance HDR
// reader, then the imageio module's load. The first bitmap with pixels wins
// and is converted by `request` (null: kept as read, see
// `Bitmap::convertReplace`). Null when nothing could read the file.
Bitmap* loadImage(const char* path, const BitmapConvertRequest* request);

// The last-resort decoder framework: named pixel formats, an in-memory bitmap
// that the decoders fill, the data source they read through, the exception
// every failure throws, and the generic decoder that recognises a file by its
// first bytes and hands it to one of the built-in format decoders.
//
// Conventions:
// - This framework is the one place in the system that throws: every failure
//   is a `PLTextException` with an error code (PLError*) and a message. The
//   caller (image/decoders/plloader.cpp) catches everything and answers a
//   null bitmap; nothing inside the framework catches.
// - The one sequence the engine drives: open a data source, `open` it with a
//   `PLAnyPicDecoder` (recognition and header), `makeBmp` with the don't-care
//   format, `close`.
// - 32-bit pixels lie in memory as the bytes B, G, R, A (or X, set to 255).
// - Row buffers are never written past their end: every run-length run is
//   checked against the room left in its row, and a bitmap is only made once
//   the file could plausibly hold its pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Error codes of `PLTextException`.
enum PLErrorCode : int32_t {
    PLErrWrongSignature = 1,  // not the expected file signature
    PLErrFormatUnknown = 2,   // malformed or unsupported content
    PLErrUnsupported = 6,     // unsupported variant or mismatch
    PLErrInternal = 7,        // internal limit of a decoding routine
    PLErrUnknownFileType = 8,
    PLErrEndOfFile = 11,
    PLErrWrongFileType = 12   // recognised, but no decoder built in
};

class PLObject {
public:
    virtual ~PLObject();
};

// The fourteen channel letters, in mask order.
enum PLChannel : int32_t {
    PLChanR, PLChanG, PLChanB, PLChanA, PLChanI, PLChanL, PLChanCbr,
    PLChanCb, PLChanCr, PLChanC, PLChanM, PLChanY, PLChanK, PLChanX,
    PLChannelCount
};

// The named pixel formats, in registry order (the don't-care format first).
enum PLFormatId : int32_t {
    PLFmtDontCare, PLFmtA1R5G5B5, PLFmtA8B8G8R8, PLFmtA8R8G8B8, PLFmtB16G16R16,
    PLFmtB5G5R5A1, PLFmtB5G5R5X1, PLFmtB5G6R5, PLFmtB8G8R8, PLFmtB8G8R8A8,
    PLFmtB8G8R8X8, PLFmtI8, PLFmtL16, PLFmtL1, PLFmtL8, PLFmtL8Cb8Cr8,
    PLFmtL8Cbr8, PLFmtR16G16B16, PLFmtR5G6B5, PLFmtR8G8B8, PLFmtX1R5G5B5,
    PLFmtX8B8G8R8, PLFmtX8R8G8B8, PLFormatCount
};

// A named pixel layout. The name is read as letter groups each followed by
// its bit count; the first-named channel occupies the highest bits. Two
// formats are equal when they are the same registry object.
class PLChannelFormat : public PLObject {
public:
    // The registry's format (built once, lives until the program ends).
    static const PLChannelFormat& get(PLFormatId id);
    // The registry's format of that name, null when there is none.
    static const PLChannelFormat* byName(const char* name);

    const char* name() const { return m_name.c_str(); }
    int32_t bitsPerPixel() const { return m_bits; }
    uint64_t mask(PLChannel channel) const { return m_masks[channel]; }
    bool hasAlpha() const { return m_masks[PLChanA] != 0; }
    // 2^bits for formats of at most 8 bits per pixel, else 0.
    int32_t paletteEntries() const { return m_bits > 0 && m_bits <= 8 ? 1 << m_bits : 0; }

    // Parses a name; false when a letter group is not a channel name or a
    // count is missing. Exposed for the registry and its tests.
    bool parse(const char* name);

private:
    std::string m_name;
    int32_t m_bits = 0;
    uint64_t m_masks[PLChannelCount] = {};
};

class PLBmpInfo : public PLObject {
public:
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    int32_t xResolution() const { return m_xRes; }
    int32_t yResolution() const { return m_yRes; }
    const PLChannelFormat& pixelFormat() const { return *m_format; }

    void setInfo(int32_t width, int32_t height, const PLChannelFormat& format, int32_t xRes = 0, int32_t yRes = 0);
    void setResolution(int32_t xRes, int32_t yRes);
    void copyInfo(const PLBmpInfo& other) { setInfo(other.m_width, other.m_height, *other.m_format, other.m_xRes, other.m_yRes); }

protected:
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_xRes = 0;
    int32_t m_yRes = 0;
    const PLChannelFormat* m_format = &PLChannelFormat::get(PLFmtDontCare);
};

// A bitmap: info, palette (4-byte entries B, G, R, A, for formats of at most
// 8 bits per pixel) and row pointers.
class PLBmpBase : public PLBmpInfo {
public:
    uint8_t** lineArray() { return m_lines.data(); }
    uint8_t* palette() { return m_palette.empty() ? nullptr : m_palette.data(); }
    int32_t paletteEntries() const { return static_cast<int32_t>(m_palette.size() / 4); }
    void setPaletteEntry(int32_t index, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // Bytes of one row: width * bits / 8, rounded up for formats below 8 bits.
    size_t rowBytes() const { return m_rowBytes; }

protected:
    std::vector<uint8_t*> m_lines;
    std::vector<uint8_t> m_palette;
    size_t m_rowBytes = 0;
};

class PLBmp : public PLBmpBase {
public:
    // Makes the pixel block (zeroed) and the palette (a gray ramp for formats
    // of at most 8 bits). Throws (7) for sizes beyond `PLMaxPixels`.
    virtual void create(const PLBmpInfo& info) = 0;
};

// The largest bitmap the framework makes, in pixels (16384 x 16384).
constexpr uint64_t PLMaxPixels = uint64_t(1) << 28;

// The concrete bitmap: one pixel block without padding. A new one is 16 x 16 "I8".
class PLAnyBmp : public PLBmp {
public:
    PLAnyBmp();
    void create(const PLBmpInfo& info) override;

private:
    std::vector<uint8_t> m_pixels;
};

// Where a decoder's bytes come from. `read` and `peek` answer a pointer to n
// bytes that stays valid until the next call on the source. Reading or
// seeking past the end throws (11, "End of file reached while decoding.\n").
class PLDataSource : public PLObject {
public:
    PLDataSource();
    ~PLDataSource() override;

    virtual void open(const char* name, int64_t fileSize);
    virtual void close();
    virtual const uint8_t* peek(size_t n) = 0;
    // The base does the bookkeeping (and the end-of-file check) and answers null.
    virtual const uint8_t* read(size_t n);
    // Everything from the current position to the end.
    virtual const uint8_t* readEverything();
    // The base checks the position and sets the bytes read.
    virtual void seek(int64_t position);

    const char* name() const { return m_name.c_str(); }
    int64_t fileSize() const { return m_fileSize; }
    int64_t position() const { return m_bytesRead; }
    int64_t remaining() const { return m_fileSize - m_bytesRead; }

    [[noreturn]] static void throwEndOfFile();

private:
    std::string m_name;
    int64_t m_fileSize = 0;
    int64_t m_bytesRead = 0;
};

class PLTextException : public PLObject {
public:
    PLTextException(int32_t code, std::string message);
    int32_t code() const { return m_code; }
    const char* message() const { return m_message.c_str(); }

private:
    int32_t m_code;
    std::string m_message;
};

// Throws (code, "Decoder error: " + message + "\n").
[[noreturn]] void plRaise(int32_t code, const std::string& message);
// Throws (code, message) with the message as it is.
[[noreturn]] void plRaiseBare(int32_t code, const std::string& message);

// A format decoder: `open` reads and checks the header and sets the image
// info; `getImage` decodes into a bitmap created with that info.
class PLPicDecoder : public PLBmpInfo {
public:
    ~PLPicDecoder() override;

    // With the don't-care format or the decoder's own: creates the bitmap
    // from the image info and decodes into it; any other format throws (6).
    virtual void makeBmp(PLBmp& bmp, const PLChannelFormat& wanted);
    // Closes the data source it holds.
    virtual void close();
    virtual void open(PLDataSource* source);
    virtual void getImage(PLBmp& bmp) = 0;

protected:
    // Big-endian unless the name says otherwise; all throw at the end of the file.
    uint8_t readU8();
    uint16_t readU16();
    uint32_t readU32();
    uint16_t readU16LE();
    void skip(int64_t n);
    // Throws (11) unless at least n bytes are left to read: called before a
    // bitmap is made, so a damaged size field cannot ask for more memory than
    // the file could fill.
    void requireBytes(uint64_t n);

    PLDataSource* m_source = nullptr;
};

// The file types the recognition tells apart.
enum PLFileType : int32_t {
    PLTypeUnknown, PLTypeBmp, PLTypeTga, PLTypeGif, PLTypeTiff, PLTypePict, PLTypeJpeg,
    PLTypePng, PLTypeEpsTiff, PLTypePcx, PLTypePgm, PLTypePpm, PLTypePsd, PLTypeSgi, PLTypeIff85
};

// The type of a file from its first bytes (at most 1024 of them).
PLFileType plRecognise(const uint8_t* data, size_t size);

class PLAnyPicDecoder : public PLPicDecoder {
public:
    PLAnyPicDecoder();
    ~PLAnyPicDecoder() override;

    // Recognises the file, chooses the decoder, runs its open and takes its info.
    void open(PLDataSource* source) override;
    void makeBmp(PLBmp& bmp, const PLChannelFormat& wanted) override;
    void close() override;
    void getImage(PLBmp& bmp) override;

    PLFileType fileType() const { return m_type; }

private:
    std::unique_ptr<PLPicDecoder> m_decoders[7];
    PLFileType m_type = PLTypeUnknown;
    PLPicDecoder* m_current = nullptr;
};

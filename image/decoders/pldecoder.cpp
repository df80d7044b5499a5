// The exception, the data-source base, the decoder base and the generic
// decoder with its file-type recognition.
#include <cstring>
#include <utility>

#include "image/decoders/pldecoders.h"

PLTextException::PLTextException(int32_t code, std::string message) : m_code(code), m_message(std::move(message)) {}

// Adds the common prefix and a newline; plRaiseBare passes its message on unchanged. Both throw,
// so callers may rely on control not coming back.
void plRaise(int32_t code, const std::string& message)
{
    throw PLTextException(code, "Decoder error: " + message + "\n");
}

void plRaiseBare(int32_t code, const std::string& message) { throw PLTextException(code, message); }

// ---------------------------------------------------------------------------

PLDataSource::PLDataSource() = default;
PLDataSource::~PLDataSource() = default;

void PLDataSource::throwEndOfFile() { plRaiseBare(PLErrEndOfFile, "End of file reached while decoding.\n"); }

void PLDataSource::open(const char* name, int64_t fileSize)
{
    m_name = name ? name : "";
    // A negative size counts as an empty file, so the first read of a byte reports the end of the
    // file.
    m_fileSize = fileSize < 0 ? 0 : fileSize;
    m_bytesRead = 0;
}

void PLDataSource::close()
{
    m_name.clear();
    m_fileSize = 0;
}

// Does the bookkeeping alone and returns null; a derived source calls it first and then supplies
// the bytes. A request that is too long moves the position to the end before throwing.
const uint8_t* PLDataSource::read(size_t n)
{
    // Tested before counting, so that a huge n cannot wrap the count.
    if (static_cast<uint64_t>(n) > static_cast<uint64_t>(remaining())) {
        m_bytesRead = m_fileSize;
        throwEndOfFile();
    }
    m_bytesRead += static_cast<int64_t>(n);
    return nullptr;
}

// Goes through the virtual read, so the derived class delivers the bytes. Nothing remains
// afterwards, so callers that need the length take it beforehand.
const uint8_t* PLDataSource::readEverything() { return read(static_cast<size_t>(remaining())); }

void PLDataSource::seek(int64_t position)
{
    // The position just past the last byte is allowed, so skipping exactly to the end works.
    if (position < 0 || position > m_fileSize) throwEndOfFile();
    m_bytesRead = position;
}

// ---------------------------------------------------------------------------

PLPicDecoder::~PLPicDecoder() = default;

// Derived open methods call this before using readU8, skip or requireBytes, which all work on
// m_source.
void PLPicDecoder::open(PLDataSource* source) { m_source = source; }

// Closes the source as well as letting go of it. A second call finds a null pointer and does
// nothing.
void PLPicDecoder::close()
{
    if (m_source) m_source->close();
    m_source = nullptr;
}

void PLPicDecoder::makeBmp(PLBmp& bmp, const PLChannelFormat& wanted)
{
    // Comparing addresses is enough because PLChannelFormat::get hands out one object per format.
    // PLFmtDontCare accepts whatever the file holds; anything else must match it, as no conversion
    // is done.
    if (&wanted != &PLChannelFormat::get(PLFmtDontCare) && &wanted != &pixelFormat())
        plRaise(PLErrUnsupported, "Image bit depth doesn't match request.");
    // create sizes the pixels from this decoder's own info and must come first, since getImage
    // writes straight into the lines.
    bmp.create(*this);
    getImage(bmp);
}

uint8_t PLPicDecoder::readU8() { return *m_source->read(1); }

uint16_t PLPicDecoder::readU16()
{
    const uint8_t* p = m_source->read(2);
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

uint32_t PLPicDecoder::readU32()
{
    const uint8_t* p = m_source->read(4);
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

uint16_t PLPicDecoder::readU16LE()
{
    const uint8_t* p = m_source->read(2);
    return static_cast<uint16_t>(p[1] << 8 | p[0]);
}

void PLPicDecoder::skip(int64_t n)
{
    // Tested before the addition, so the sum cannot overflow or land outside the file.
    if (n < 0 || n > m_source->remaining()) PLDataSource::throwEndOfFile();
    m_source->seek(m_source->position() + n);
}

// Lets open refuse a file too short for its claimed size before memory is set aside for the
// picture. The position does not change.
void PLPicDecoder::requireBytes(uint64_t n)
{
    if (n > static_cast<uint64_t>(m_source->remaining())) PLDataSource::throwEndOfFile();
}

// ---------------------------------------------------------------------------

PLFileType plRecognise(const uint8_t* d, size_t n)
{
    // Guards the fixed indices below, so that a short file fails a test instead of being read past
    // its end. The tests run in order and the first match wins.
    auto has = [&](size_t count) { return n >= count; };
    auto starts = [&](const char* text) {
        const size_t len = std::strlen(text);
        return has(len) && std::memcmp(d, text, len) == 0;
    };
    auto word = [&](size_t at) {
        return static_cast<uint32_t>(d[at]) << 24 | static_cast<uint32_t>(d[at + 1]) << 16 |
               static_cast<uint32_t>(d[at + 2]) << 8 | d[at + 3];
    };
    auto oneOf = [](uint8_t v, std::initializer_list<int> values) {
        for (int x : values)
            if (v == x) return true;
        return false;
    };

    if (starts("BA") || starts("BM") || starts("IC") || starts("CI") || starts("CP")) return PLTypeBmp;
    // This format has no signature at its start, so several header bytes must hold plausible
    // values together. Byte 16 is the last one looked at, hence 17 bytes.
    if (has(17) && d[1] < 2 && oneOf(d[2], {0, 1, 2, 3, 9, 10, 11}) && oneOf(d[7], {0, 15, 16, 24, 32}) &&
        oneOf(d[16], {8, 15, 16, 24, 32}))
        return PLTypeTga;
    if (starts("GIF8")) return PLTypeGif;
    if (has(4) && ((d[0] == 'I' && d[1] == 'I' && d[2] == 0x2A && d[3] == 0) ||
                   (d[0] == 'M' && d[1] == 'M' && d[2] == 0 && d[3] == 0x2A)))
        return PLTypeTiff;
    // The marker sits 522 bytes into the file, which is why PLAnyPicDecoder::open peeks at far
    // more than the first few bytes.
    if (n > 540) {
        const uint8_t* v = d + 522;
        if ((v[0] == 0x00 && v[1] == 0x11 && v[2] == 0x02 && v[3] == 0xFF) ||
            (v[0] == 0x00 && v[1] == 0x11 && v[2] == 0x01) ||
            (v[0] == 0x11 && v[1] == 0x01 && v[2] == 0x01 && v[3] == 0x00))
            return PLTypePict;
    }
    if (has(3) && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return PLTypeJpeg;
    if (has(4) && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G') return PLTypePng;
    // The signature is accepted in either byte order. The words at 20 and 24 must both be nonzero,
    // and the second of them ends at byte 27, hence 28 bytes.
    if (has(28) && (word(0) == 0xC6D3D0C5u || word(0) == 0xC5D0D3C6u) && word(20) != 0 && word(24) != 0)
        return PLTypeEpsTiff;
    if (has(3) && d[0] == 10 && d[2] == 1) return PLTypePcx;
    if (starts("P2") || starts("P5")) return PLTypePgm;
    if (starts("P3") || starts("P6")) return PLTypePpm;
    if (starts("8BPS")) return PLTypePsd;
    // The same value as the 474 that PLSGIDecoder::open expects, 0x01DA with the high byte first.
    if (has(2) && d[0] == 0x01 && d[1] == 0xDA) return PLTypeSgi;
    if (starts("FORM")) return PLTypeIff85;
    return PLTypeUnknown;
}

// ---------------------------------------------------------------------------

namespace {
// Slots in m_decoders; the constructor and the switch in open must use the same ones.
enum { kPict, kPcx, kPgm, kPpm, kPsd, kSgi, kIff };
}

PLAnyPicDecoder::PLAnyPicDecoder()
{
    m_decoders[kPict].reset(new PLPictDecoder());
    m_decoders[kPcx].reset(new PLPCXDecoder());
    m_decoders[kPgm].reset(new PLPGMDecoder());
    m_decoders[kPpm].reset(new PLPPMDecoder());
    m_decoders[kPsd].reset(new PLPSDDecoder());
    m_decoders[kSgi].reset(new PLSGIDecoder());
    m_decoders[kIff].reset(new PLIFF85Decoder());
}

PLAnyPicDecoder::~PLAnyPicDecoder() = default;

void PLAnyPicDecoder::open(PLDataSource* source)
{
    m_source = source;
    // Cleared before recognition, so that if this throws, makeBmp and getImage report an unknown
    // type instead of using the decoder of an earlier file.
    m_current = nullptr;
    const int64_t size = source->fileSize();
    const size_t n = static_cast<size_t>(size < 1024 ? size : 1024);
    // peek leaves the position alone, so the chosen decoder starts at byte 0 and reads the
    // signature itself.
    m_type = plRecognise(source->peek(n), n);
    int index = -1;
    switch (m_type) {
    case PLTypePict: index = kPict; break;
    case PLTypePcx: index = kPcx; break;
    case PLTypePgm: index = kPgm; break;
    case PLTypePpm: index = kPpm; break;
    case PLTypePsd: index = kPsd; break;
    case PLTypeSgi: index = kSgi; break;
    case PLTypeIff85: index = kIff; break;
    case PLTypeUnknown: plRaise(PLErrUnknownFileType, "Unknown file type.");
    // Reached by types that plRecognise knows but no decoder here handles, such as PNG or JPEG.
    // Since plRaise throws, index is a real slot once the switch is left.
    default: plRaise(PLErrWrongFileType, "Library not compiled for this file type.");
    }
    m_current = m_decoders[index].get();
    m_current->open(source);
    // Copies size, format and resolution, so callers can ask this object about the picture before
    // making a bitmap.
    copyInfo(*m_current);
}

void PLAnyPicDecoder::makeBmp(PLBmp& bmp, const PLChannelFormat& wanted)
{
    if (!m_current) plRaise(PLErrUnknownFileType, "Unknown file type.");
    // The inner decoder compares the wanted format with its own and sizes the bitmap from its own
    // info.
    m_current->makeBmp(bmp, wanted);
}

void PLAnyPicDecoder::getImage(PLBmp& bmp)
{
    if (!m_current) plRaise(PLErrUnknownFileType, "Unknown file type.");
    m_current->getImage(bmp);
}

void PLAnyPicDecoder::close()
{
    // The inner close also closes the source, so here it is enough to drop the pointers. The
    // decoder itself stays in m_decoders for the next open.
    if (m_current) m_current->close();
    m_current = nullptr;
    m_source = nullptr;
}

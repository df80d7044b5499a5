// PPM and PGM: "P3"/"P6" colour and "P2"/"P5" gray netpbm files.
//
// Maxima above 255 mean two-byte binary samples (most significant byte
// first); they are scaled to bytes rather than read as if each byte were a
// sample, which would garble the picture and read twice the data.
#include <string>

#include "image/decoders/plbytes.h"
#include "image/decoders/pldecoders.h"

namespace {

bool isSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Header number: blanks and "#" comments before it; the character that ends
// it is consumed.
uint32_t headerNumber(PLDataSource& source, const char* decoder)
{
    // The header is read one byte at a time, so the source stops exactly one character after the
    // number and the next call, or the first binary sample, continues from there.
    uint8_t c = *source.read(1);
    for (;;) {
        if (c == '#') {
            while (c != '\n' && c != '\r') c = *source.read(1);
        } else if (!isSpace(c)) {
            break;
        }
        c = *source.read(1);
    }
    if (c < '0' || c > '9') plRaise(PLErrFormatUnknown, std::string(decoder) + ": Number expected in header.");
    // The range test runs after each digit, so v is at most 0x7FFFFFFF before the next
    // multiplication and cannot wrap 64 bits. The result also fits an int32_t, which readHeader
    // relies on when it casts width and height.
    uint64_t v = 0;
    while (c >= '0' && c <= '9') {
        v = v * 10 + static_cast<uint64_t>(c - '0');
        if (v > 0x7FFFFFFF) plRaise(PLErrFormatUnknown, std::string(decoder) + ": Header number out of range.");
        // A number may end with the file. Without this test the next read would throw instead of
        // returning the number.
        if (source.remaining() == 0) break;
        // After the last digit this takes the one separator. In "255\n" the newline is consumed
        // here, so binary data starts at the following byte and a sample that looks like a blank
        // is not skipped.
        c = *source.read(1);
    }
    return static_cast<uint32_t>(v);
}

// Works like headerNumber, but on the text already in memory, where running past the end throws
// from the cursor.
uint32_t asciiSample(PLByteCursor& in)
{
    uint8_t c = in.u8();
    while (isSpace(c) || c == '#') {
        if (c == '#')
            while (c != '\n' && c != '\r') c = in.u8();
        c = in.u8();
    }
    if (c < '0' || c > '9') plRaise(PLErrFormatUnknown, "PNM decoder: Sample value expected.");
    uint32_t v = 0;
    while (c >= '0' && c <= '9') {
        // Once v reaches 1000000 further digits are consumed but no longer added, so v stays below
        // 10000000 however long the number is. The exact value no longer matters, since getImage
        // clamps samples at 65535.
        if (v < 1000000) v = v * 10 + static_cast<uint32_t>(c - '0');
        if (in.atEnd()) break;
        c = in.u8();
    }
    return v;
}

}  // namespace

// Called by both open methods once the magic is read and m_ascii is set, because the size check
// below depends on it. Leaves the source at the first sample and m_channels and m_maximum ready
// for getImage.
void PLPNMDecoder::readHeader(int32_t channels, const PLChannelFormat& format)
{
    const char* decoder = channels == 3 ? "PPM decoder" : "PGM decoder";
    m_channels = channels;
    const uint32_t width = headerNumber(*m_source, decoder);
    const uint32_t height = headerNumber(*m_source, decoder);
    uint32_t maximum = headerNumber(*m_source, decoder);
    if (maximum > 65535) plRaise(PLErrFormatUnknown, std::string(decoder) + ": Maximum value out of range.");
    // A maximum of 0 is taken as 255, which also keeps the scaling in getImage from dividing by
    // zero.
    if (maximum < 1) maximum = 255;
    m_maximum = maximum;
    setInfo(static_cast<int32_t>(width), static_cast<int32_t>(height), format);
    const uint64_t samples = uint64_t(width) * height * static_cast<uint64_t>(channels);
    // ASCII samples need a digit and a separator each (the last no separator).
    if (m_ascii)
        requireBytes(samples == 0 ? 0 : samples * 2 - 1);
    else
        requireBytes(samples * (maximum > 255 ? 2 : 1));
}

void PLPGMDecoder::open(PLDataSource* source)
{
    PLPicDecoder::open(source);
    const uint8_t* magic = source->read(2);
    if (magic[0] != 'P' || (magic[1] != '2' && magic[1] != '5'))
        plRaise(PLErrFormatUnknown, "PGM decoder: Is not the correct identifier P5 or P2.");
    // Must be set before readHeader: its reads may reuse the memory that magic points to, and it
    // chooses the size check by m_ascii.
    m_ascii = magic[1] == '2';
    readHeader(1, PLChannelFormat::get(PLFmtL8));
}

void PLPPMDecoder::open(PLDataSource* source)
{
    PLPicDecoder::open(source);
    const uint8_t* magic = source->read(2);
    if (magic[0] != 'P' || (magic[1] != '3' && magic[1] != '6'))
        plRaise(PLErrFormatUnknown, "PPM decoder: Is not the correct identifier P3 or P6.");
    m_ascii = magic[1] == '3';
    readHeader(3, PLChannelFormat::get(PLFmtX8R8G8B8));
}

void PLPNMDecoder::getImage(PLBmp& bmp)
{
    const int32_t w = width(), h = height();
    const uint32_t maximum = m_maximum;
    const bool wide = !m_ascii && maximum > 255;
    const size_t rowSamples = static_cast<size_t>(w) * static_cast<size_t>(m_channels);
    // Maxima up to 255 divide with truncation: with maximum 15, a sample of 7 gives 7 * 255 / 15 =
    // 119. Larger maxima round to nearest: with maximum 1023, 512 gives 131071 / 1023 = 128.
    // Samples above the maximum come out as 255.
    auto scale = [maximum](uint32_t v) -> uint8_t {
        const uint32_t s = maximum <= 255 ? v * 255u / maximum : (v * 255u + maximum / 2) / maximum;
        return static_cast<uint8_t>(s > 255 ? 255 : s);
    };
    uint32_t table[256];  // byte samples through one lookup
    for (uint32_t v = 0; v < 256; ++v) table[v] = scale(v);

    std::vector<uint8_t> samples(rowSamples);
    // ASCII samples are parsed from everything that is left, read at once.
    const size_t asciiBytes = m_ascii ? static_cast<size_t>(m_source->remaining()) : 0;
    // The byte count above is taken first, because readEverything consumes the rest of the source
    // and leaves nothing remaining.
    PLByteCursor text(m_ascii ? m_source->readEverything() : nullptr, asciiBytes);
    for (int32_t y = 0; y < h; ++y) {
        if (m_ascii) {
            for (size_t i = 0; i < rowSamples; ++i) {
                const uint32_t v = asciiSample(text);
                // Values past the table are scaled directly. The maximum is at most 65535, so a
                // sample clamped there still comes out as 255.
                samples[i] = v <= 255 ? static_cast<uint8_t>(table[v]) : scale(v > 65535 ? 65535 : v);
            }
        } else if (wide) {
            const uint8_t* p = m_source->read(rowSamples * 2);
            for (size_t i = 0; i < rowSamples; ++i) samples[i] = scale(static_cast<uint32_t>(p[2 * i]) << 8 | p[2 * i + 1]);
        } else {
            const uint8_t* p = m_source->read(rowSamples);
            for (size_t i = 0; i < rowSamples; ++i) samples[i] = static_cast<uint8_t>(table[p[i]]);
        }
        uint8_t* row = bmp.lineArray()[y];
        if (m_channels == 1) {
            for (int32_t x = 0; x < w; ++x) row[x] = samples[static_cast<size_t>(x)];
        } else {
            for (int32_t x = 0; x < w; ++x) {
                // The file stores R, G, B; the bitmap's four-byte pixels hold B, G, R and an
                // opaque filler byte.
                const uint8_t* s = &samples[static_cast<size_t>(x) * 3];
                uint8_t* d = row + static_cast<size_t>(x) * 4;
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
                d[3] = 255;
            }
        }
    }
}

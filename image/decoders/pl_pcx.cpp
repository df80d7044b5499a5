// PCX: the 128-byte little-endian header, then run-length data of all rows,
// plane after plane within each row; 8-bit single-plane files keep a
// 256-colour palette after the data.
#include <cstring>

#include "image/decoders/plbytes.h"
#include "image/decoders/pldecoders.h"

// Reads PCX pictures into 32-bit pixels whatever their depth. open() validates the header and
// keeps the depth, plane count, row stride and 16-colour palette; getImage() expands the
// run-length stream into one block, chooses a palette, and then picks each pixel out of that
// block. The block is laid out by m_planes and m_bytesPerLine, so the width check in open() is
// what keeps the pixel lookups inside their rows.
void PLPCXDecoder::open(PLDataSource* source)
{
    PLPicDecoder::open(source);
    const uint8_t* h = source->read(128);
    if (h[0] != 10) plRaise(PLErrWrongSignature, "Error decoding pcx: Not a PCX file.");
    if (h[2] != 1) plRaise(PLErrWrongSignature, "File has unknown encoding scheme.");
    auto le16 = [h](int at) { return static_cast<int32_t>(h[at] | h[at + 1] << 8); };
    m_bitsPerPixel = h[3];
    m_planes = h[65];
    m_bytesPerLine = le16(66);
    std::memcpy(m_headerPalette, h + 16, sizeof m_headerPalette);
    // One-bit pictures may have up to four planes, giving indices 0 to 15; deeper ones have one or
    // three.
    if (m_bitsPerPixel == 1) {
        if (m_planes > 4) plRaise(PLErrFormatUnknown, "Can't handle image with more than 4 planes.");
    } else if (m_bitsPerPixel != 2 && m_bitsPerPixel != 4 && m_bitsPerPixel != 8) {
        plRaise(PLErrFormatUnknown, "Can't handle bits per pixel image with planes.");
    } else if (m_planes != 1 && m_planes != 3) {
        plRaise(PLErrFormatUnknown, "Can't handle bits per pixel image with planes.");
    }
    if (m_planes < 1) plRaise(PLErrFormatUnknown, "Can't handle bits per pixel image with planes.");
    // The header stores inclusive corners: left 0 and right 319 make 320 pixels. Reversed corners
    // give zero or less and are refused below.
    const int32_t w = le16(8) - le16(4) + 1;
    const int32_t hgt = le16(10) - le16(6) + 1;
    if (w <= 0 || hgt <= 0) plRaise(PLErrFormatUnknown, "Image has no pixels.");
    // Rows narrower than their pixels would make the unpacking read past them.
    if (static_cast<int64_t>(m_bytesPerLine) * 8 < static_cast<int64_t>(w) * m_bitsPerPixel)
        plRaise(PLErrFormatUnknown, "Bytes per line too small for the image width.");
    setInfo(w, hgt, PLChannelFormat::get(PLFmtX8R8G8B8), le16(12), le16(14));
    // Two bytes of a run give at most 63 bytes of data: a file far shorter
    // than that could never hold its image.
    const uint64_t total = uint64_t(m_planes) * uint64_t(m_bytesPerLine) * uint64_t(hgt);
    // Rounds up: 64000 bytes of pixels ask for at least 1016 bytes of file.
    requireBytes((total + 62) / 63);
}

void PLPCXDecoder::getImage(PLBmp& bmp)
{
    const int32_t w = width(), h = height();
    const size_t lineBytes = static_cast<size_t>(m_planes) * static_cast<size_t>(m_bytesPerLine);
    const size_t total = lineBytes * static_cast<size_t>(h);
    // These checks narrow what open() accepts: three planes go on only at 8 bits, because the loop
    // below copies them as whole colour bytes.
    if (m_planes > 4 && m_bitsPerPixel == 1) plRaise(PLErrInternal, "Can't handle more than 4 planes.");
    if (m_planes > 1 && m_planes != 3 && m_bitsPerPixel > 1) plRaise(PLErrInternal, "Can't handle more than 1 bit per pixel.");
    if (m_planes == 3 && m_bitsPerPixel != 8) plRaise(PLErrInternal, "Can't handle more than 1 bit per pixel.");

    // The whole run-length stream first; the end of the file ends the data.
    const size_t fileLeft = static_cast<size_t>(m_source->remaining());
    PLByteCursor in(m_source->readEverything(), fileLeft);
    // Zero-filled, so that pixels missing from a truncated stream read as value 0.
    std::vector<uint8_t> data(total, 0);
    size_t pos = 0;
    while (pos < total && !in.atEnd()) {
        const uint8_t c = in.u8();
        // The top two bits mark a run and the low six hold its count: 0xC5 0x20 writes five bytes
        // of 0x20. A literal of 192 or more therefore has to be stored as a run of one, and a
        // count of 0 writes nothing. Runs may cross row and plane ends; only the end of the image
        // bounds them.
        if (c >= 192) {
            if (in.atEnd()) break;
            const size_t count = c & 63;
            const uint8_t v = in.u8();
            if (count > total - pos) plRaise(PLErrInternal, "repeat count spans end of image.");
            std::memset(data.data() + pos, v, count);
            pos += count;
        } else {
            data[pos++] = c;
        }
    }

    uint8_t palette[256][3] = {};
    // The header colours serve 2- and 4-bit pixels and multi-plane one-bit pixels; the two cases
    // below replace them.
    for (int i = 0; i < 16; ++i) std::memcpy(palette[i], m_headerPalette + 3 * i, 3);
    if (m_bitsPerPixel == 8 && m_planes == 1) {
        // Steps over the single byte between the pixel data and the palette. The cursor has to
        // stand right at the end of the runs here, since the palette is taken from that point.
        in.take(1);
        for (int i = 0; i < 256; ++i) std::memcpy(palette[i], in.take(3), 3);
    } else if (m_bitsPerPixel == 1 && m_planes == 1) {
        // Plain one-bit pictures ignore the header palette: 0 is black, 1 is white.
        std::memset(palette[0], 0, 3);
        std::memset(palette[1], 255, 3);
    }

    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* line = data.data() + lineBytes * static_cast<size_t>(y);
        uint8_t* out = bmp.lineArray()[y];
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* d = out + static_cast<size_t>(x) * 4;
            const uint8_t* rgb;
            uint8_t direct[3];
            if (m_planes == 3) {
                // Each row holds all red bytes, then all green, then all blue, each group
                // m_bytesPerLine long including padding.
                for (int c = 0; c < 3; ++c) direct[c] = line[static_cast<size_t>(c) * m_bytesPerLine + static_cast<size_t>(x)];
                rgb = direct;
            } else if (m_bitsPerPixel == 1) {
                int index = 0;
                for (int p = 0; p < m_planes; ++p) {
                    const uint8_t byte = line[static_cast<size_t>(p) * m_bytesPerLine + static_cast<size_t>(x / 8)];
                    // Plane p gives bit p of the index, with the leftmost pixel in the top bit.
                    index |= ((byte >> (7 - x % 8)) & 1) << p;
                }
                rgb = palette[index];
            } else {
                const int bits = m_bitsPerPixel;
                const int perByte = 8 / bits;
                const uint8_t byte = line[static_cast<size_t>(x / perByte)];
                // Pixels fill a byte from the top: at 4 bits, x = 2 uses byte 1 with shift 4, and
                // x = 3 the same byte with shift 0.
                const int shift = 8 - bits * (x % perByte + 1);
                rgb = palette[(byte >> shift) & ((1 << bits) - 1)];
            }
            d[0] = rgb[2];
            d[1] = rgb[1];
            d[2] = rgb[0];
            d[3] = 255;
        }
    }
}

// IFF-85 pictures: a FORM of type ILBM (bit planes) or PBM (chunky bytes)
// holding BMHD, CMAP, CAMG and BODY chunks.
//
// Byte-run rows are bounded by the row buffer. A mask plane (masking 1)
// follows the colour planes of each ILBM row; it is read past so that the
// rows stay in step.
#include <cstring>

#include "image/decoders/plbytes.h"
#include "image/decoders/pldecoders.h"

namespace {

// Decodes IFF pictures in two steps: open() walks the chunks up to BODY, checks every size against
// the others and fixes the output format, and getImage() then turns the body into pixels. The
// members filled by open() (plane count, masking, compression, colour map, body position and
// length) are all that getImage() works from, so open() must have succeeded first. Each line is
// gathered into one integer per pixel, which is then stored as a palette index, looked up, split
// into channels or run through hold-and-modify.
bool tagIs(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Rows of bit planes: the width rounded up to whole 16-bit words.
size_t planeRowBytes(int32_t width)
{
    // Width 17 becomes 18, then 3 bytes, then 4; width 16 stays at 2 bytes.
    const size_t even = (static_cast<size_t>(width) + 1) & ~size_t(1);
    const size_t bytes = (even + 7) / 8;
    return (bytes + 1) & ~size_t(1);
}

}  // namespace

void PLIFF85Decoder::open(PLDataSource* source)
{
    PLPicDecoder::open(source);
    if (source->fileSize() < 12 || !tagIs(source->read(4), "FORM"))
        plRaise(PLErrWrongSignature, "File is not a single-form IFF.");
    // The form length does not count the tag and the length field themselves, hence the 8. The sum
    // is 64-bit so that a huge length cannot wrap.
    const int64_t formEnd = 8 + static_cast<int64_t>(readU32());
    const uint8_t* type = source->read(4);
    if (tagIs(type, "ILBM"))
        m_ilbm = true;
    else if (tagIs(type, "PBM "))
        m_ilbm = false;
    else
        plRaise(PLErrFormatUnknown, "Unknown form type.");

    bool haveHeader = false, haveCmap = false, haveBody = false;
    uint32_t camg = 0;
    int32_t w = 0, h = 0;
    m_cmap.clear();
    m_bodyStart = m_bodyLength = 0;
    // Needs room for a whole chunk header both in the form and in the file. The walk ends at BODY,
    // so a BMHD, CMAP or CAMG placed after it is not seen, and of repeated chunks before it the
    // last one counts.
    while (source->position() + 8 <= formEnd && source->remaining() >= 8) {
        const uint8_t* idp = source->read(4);
        uint8_t id[4];
        // Copied because the length is read from the source before the tag is compared.
        std::memcpy(id, idp, 4);
        const uint32_t length = readU32();
        if (tagIs(id, "BODY")) {
            haveBody = true;
            m_bodyStart = source->position();
            m_bodyLength = length;
            break;
        }
        if (tagIs(id, "BMHD")) {
            if (length != 20) plRaise(PLErrFormatUnknown, "Unexpected header size.");
            const uint8_t* b = source->read(20);
            w = b[0] << 8 | b[1];
            h = b[2] << 8 | b[3];
            m_planes = b[8];
            m_masking = b[9];
            m_compression = b[10];
            m_transparent = static_cast<uint32_t>(b[12] << 8 | b[13]);
            if (m_masking > 3) plRaise(PLErrFormatUnknown, "Unknown masking technique.");
            if (m_compression > 1) plRaise(PLErrFormatUnknown, "Unknown compression method.");
            haveHeader = true;
        } else if (tagIs(id, "CMAP")) {
            // Only whole RGB triples are kept. With length 11, 9 bytes are read and 2 + 1 skipped,
            // which includes the pad byte of an odd chunk and leaves the position at the next
            // header.
            const uint8_t* c = source->read(length / 3 * 3);
            m_cmap.assign(c, c + length / 3 * 3);
            skip(length % 3 + (length & 1));
            haveCmap = true;
        } else if (tagIs(id, "CAMG")) {
            if (length != 4) plRaise(PLErrFormatUnknown, "Unexpected CAMG size.");
            camg = readU32();
        } else {
            skip(static_cast<int64_t>(length) + (length & 1));
        }
    }
    // Taken from the flags after the walk, so a file without CAMG counts as not hold-and-modify.
    m_ham = (camg & 0x800) != 0;

    if (!haveHeader) plRaise(PLErrFormatUnknown, "Header not found.");
    if (!haveCmap && m_planes <= 8) plRaise(PLErrFormatUnknown, "Palette not found.");
    if (!haveBody) plRaise(PLErrFormatUnknown, "Body not found.");
    // Hold-and-modify spends two planes on the control code, so 3 to 8 planes leave a payload of 1
    // to 6 bits; getImage() shifts by amounts derived from this. The 32-plane limit matches the
    // 32-bit pixel values it collects.
    if (m_planes < 1 || m_planes > 32 || (!m_ilbm && m_planes != 8) || (m_ham && (m_planes < 3 || m_planes > 8)))
        plRaise(PLErrFormatUnknown, "Unsupported number of planes.");
    const size_t rowBytes = m_ilbm ? planeRowBytes(w) : (static_cast<size_t>(w) + 1) & ~size_t(1);
    const uint64_t rowsPerLine = m_ilbm ? static_cast<uint64_t>(m_planes) + (m_masking == 1 ? 1 : 0) : 1;
    const uint64_t rawBody = rowBytes * rowsPerLine * static_cast<uint64_t>(h);
    if (m_compression == 0 && static_cast<uint64_t>(m_bodyLength) != rawBody) plRaise(PLErrFormatUnknown, "Unexpected body size.");
    if (m_bodyStart + m_bodyLength > formEnd) plRaise(PLErrFormatUnknown, "Body extends beyond form.");
    // With hold-and-modify only the payload indexes the map: 6 planes allow 16 entries, 8 allow
    // 64. The cap at 24 planes keeps the shift small.
    const size_t maxEntries = m_ham ? (m_planes == 4 ? 4 : size_t(1) << (m_planes - 2))
                                    : (m_planes >= 24 ? size_t(1) << 24 : size_t(1) << m_planes);
    if (m_cmap.size() / 3 > maxEntries) plRaise(PLErrFormatUnknown, "Too many CMAP entries.");

    // A transparent colour needs alpha, so masking 2 selects a 32-bit format even for pictures
    // that could stay indexed.
    PLFormatId format = PLFmtI8;
    if (m_masking == 2)
        format = PLFmtA8R8G8B8;
    else if (m_planes > 8 || m_ham)
        format = PLFmtX8R8G8B8;
    setInfo(w, h, PLChannelFormat::get(format));
    // The body must be in the file, and long enough for its rows: a byte-run
    // pair gives at most 128 bytes.
    requireBytes(static_cast<uint64_t>(m_bodyLength));
    // A 200-byte row needs two pairs, so at least 4 bytes. Checking here rejects a short body
    // before getImage() is asked for rows.
    const uint64_t minimum = m_compression ? rowsPerLine * static_cast<uint64_t>(h) * 2 * ((rowBytes + 127) / 128) : rawBody;
    if (static_cast<uint64_t>(m_bodyLength) < minimum) PLDataSource::throwEndOfFile();
}

void PLIFF85Decoder::getImage(PLBmp& bmp)
{
    const int32_t w = width(), h = height();
    m_source->seek(m_bodyStart);
    // One cursor runs through the whole body, so every row, mask included, has to be consumed in
    // file order.
    PLByteCursor body(m_source->read(static_cast<size_t>(m_bodyLength)), static_cast<size_t>(m_bodyLength));
    const size_t rowBytes = m_ilbm ? planeRowBytes(w) : (static_cast<size_t>(w) + 1) & ~size_t(1);
    const int32_t planeRows = m_ilbm ? m_planes + (m_masking == 1 ? 1 : 0) : 1;
    const size_t entries = m_cmap.size() / 3;
    // Compares addresses, not contents: it relies on get() returning the same object for a given
    // format.
    const bool indexed = &pixelFormat() == &PLChannelFormat::get(PLFmtI8);
    if (indexed)
        for (size_t i = 0; i < entries && i < 256; ++i)
            bmp.setPaletteEntry(static_cast<int32_t>(i), m_cmap[3 * i], m_cmap[3 * i + 1], m_cmap[3 * i + 2], 255);
    // An index beyond the colour map gives black instead of reading past m_cmap.
    auto colour = [&](uint32_t index, uint8_t rgb[3]) {
        if (index < entries)
            std::memcpy(rgb, &m_cmap[3 * static_cast<size_t>(index)], 3);
        else
            rgb[0] = rgb[1] = rgb[2] = 0;
    };

    std::vector<uint8_t> plane(rowBytes);
    std::vector<uint32_t> values(static_cast<size_t>(w));
    const int dataBits = m_planes - 2;  // hold-and-modify payload
    for (int32_t y = 0; y < h; ++y) {
        std::fill(values.begin(), values.end(), 0);
        // When p equals m_planes the row is the mask: it is unpacked like the others, but neither
        // branch below uses it.
        for (int32_t p = 0; p < planeRows; ++p) {
            if (m_compression)
                plUnpackBits(body, plane.data(), rowBytes, 1);
            else
                std::memcpy(plane.data(), body.take(rowBytes), rowBytes);
            if (!m_ilbm) {
                for (int32_t x = 0; x < w; ++x) values[static_cast<size_t>(x)] = plane[static_cast<size_t>(x)];
            } else if (p < m_planes) {
                for (int32_t x = 0; x < w; ++x)
                    values[static_cast<size_t>(x)] |= static_cast<uint32_t>((plane[static_cast<size_t>(x) >> 3] >> (7 - (x & 7))) & 1) << p;
            }
        }
        uint8_t* out = bmp.lineArray()[y];
        if (indexed) {
            for (int32_t x = 0; x < w; ++x) out[x] = static_cast<uint8_t>(values[static_cast<size_t>(x)]);
            continue;
        }
        uint8_t rgb[3] = {0, 0, 0};
        // Every line starts again from colour 0, so modify codes never carry over from the line
        // above.
        if (m_ham) colour(0, rgb);
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t v = values[static_cast<size_t>(x)];
            if (m_ham) {
                // With 6 planes, value 0x2A splits into code 2 and payload 10. The shift is 4, so
                // a previous red of 0x37 becomes 0xA7.
                const uint32_t data = v & ((1u << dataBits) - 1);
                // The payload replaces the channel's top bits; the bits below
                // keep the previous pixel's.
                const int shift = 8 - dataBits;
                auto modify = [&](uint8_t old) { return static_cast<uint8_t>((old & ((1u << shift) - 1)) | data << shift); };
                // The value has only m_planes bits, so the code is 0 to 3 and default stands for
                // 3, green.
                switch (v >> dataBits) {
                case 0: colour(data, rgb); break;
                case 1: rgb[2] = modify(rgb[2]); break;
                case 2: rgb[0] = modify(rgb[0]); break;
                default: rgb[1] = modify(rgb[1]); break;
                }
            } else if (m_planes > 8) {
                // The first eight planes are red, the next eight green, then blue; planes from 24
                // up do not reach the output.
                rgb[0] = static_cast<uint8_t>(v);
                rgb[1] = static_cast<uint8_t>(v >> 8);
                rgb[2] = static_cast<uint8_t>(v >> 16);
            } else {
                colour(v, rgb);
            }
            uint8_t* d = out + static_cast<size_t>(x) * 4;
            d[0] = rgb[2];
            d[1] = rgb[1];
            d[2] = rgb[0];
            // The comparison uses the raw pixel value, not the colour, so another index with the
            // same RGB stays opaque.
            d[3] = m_masking == 2 && v == m_transparent ? 0 : 255;
        }
    }
}

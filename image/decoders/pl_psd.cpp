// Photoshop files: the merged image after the header, colour-mode data, image
// resources and the layer section. Channel planes 0, 1, 2, 3 become R, G, B, A.
//
// Two-byte channels are scaled to bytes; every PackBits row is bounded by its
// row buffer and by its entry of the row-length table.
#include <cstring>

#include "image/decoders/plbytes.h"
#include "image/decoders/pldecoders.h"

// Walks the sections in file order and stops right after the compression word, which is where
// getImage picks up the row data. The reads depend on each other's position, so none can be moved
// or dropped.
void PLPSDDecoder::open(PLDataSource* source)
{
    PLPicDecoder::open(source);
    const uint8_t* sig = source->read(4);
    if (std::memcmp(sig, "8BPS", 4) != 0) plRaise(PLErrFormatUnknown, "PSD decoder: This isn't a photoshop file.");
    const uint16_t version = readU16();
    skip(6);
    m_channels = readU16();
    const uint32_t height = readU32();
    const uint32_t width = readU32();
    m_depth = readU16();
    m_mode = readU16();
    // Large-document files have wider length fields throughout.
    if (version != 1) plRaise(PLErrUnsupported, "This PSD version is not supported.");
    // Depth 16 is refused for indexed images (mode 2), since their samples are palette indices and
    // scaling them to bytes would change which entry they name.
    if (m_depth != 8 && (m_depth != 16 || m_mode == 2)) plRaise(PLErrUnsupported, "This PSD bit depth is not supported.");
    if (m_channels < 1 || m_channels > 56) plRaise(PLErrFormatUnknown, "PSD decoder: Bad number of channels.");
    // Larger values would turn negative in the casts to int32_t for setInfo.
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) plRaise(PLErrFormatUnknown, "PSD decoder: Bad image size.");

    PLFormatId format = PLFmtDontCare;
    switch (m_mode) {
    case 1: format = PLFmtL8; break;
    case 2: format = PLFmtI8; break;
    case 3:
        if (m_channels < 3) plRaise(PLErrFormatUnknown, "PSD decoder: Too few channels for RGB.");
        // A fourth channel becomes alpha. Further channels are accepted here but left unread by
        // getImage, as usedChannels stops at four.
        format = m_channels < 4 ? PLFmtX8R8G8B8 : PLFmtA8R8G8B8;
        break;
    default: plRaise(PLErrUnsupported, "This PSD color mode is not supported.");
    }

    // Colour-mode data: the palette of indexed images.
    const uint32_t modeDataLength = readU32();
    m_palette.clear();
    // With no mode data the palette stays empty, and getImage then leaves the bitmap's own palette
    // as it is.
    if (m_mode == 2 && modeDataLength != 0) {
        if (modeDataLength < 768) plRaise(PLErrFormatUnknown, "PSD decoder: Palette too short.");
        const uint8_t* p = source->read(768);
        // Copied, because the bytes behind p may be replaced by the next read from the source.
        m_palette.assign(p, p + 768);
        skip(static_cast<int64_t>(modeDataLength) - 768);
    } else {
        skip(modeDataLength);
    }

    // Image resources; the resolution one sets the resolution.
    int32_t xRes = 0, yRes = 0;
    const uint32_t resourcesLength = readU32();
    // Ensures that resourcesEnd lies within the file before the loop trusts it as a bound.
    requireBytes(resourcesLength);
    const int64_t resourcesEnd = source->position() + resourcesLength;
    // Twelve bytes is the smallest block: signature 4, id 2, empty name with its pad 2, size 4. A
    // shorter remainder is passed over after the loop.
    while (source->position() + 12 <= resourcesEnd) {
        if (std::memcmp(source->read(4), "8BIM", 4) != 0)
            plRaise(PLErrFormatUnknown, "PSD decoder: Wrong signature in resource data block.");
        const uint16_t id = readU16();
        const uint8_t nameLength = readU8();
        // The length byte and the name together take an even number of bytes. Length 4 skips 5,
        // making 6 in all; length 0 skips 1, making 2.
        skip(nameLength | 1);  // the name and the pad to an even length
        const uint32_t size = readU32();
        const int64_t padded = static_cast<int64_t>(size) + (size & 1);
        // Keeps the position at or before resourcesEnd after each block, so the skip after the
        // loop cannot be given a negative count.
        if (source->position() + padded > resourcesEnd) plRaise(PLErrFormatUnknown, "PSD decoder: Resource extends beyond its section.");
        // Both resolutions are 16.16 fixed point, so the shift keeps the whole part: 0x00480000
        // gives 72. Twelve bytes are read or skipped before the final skip, and the size test
        // keeps padded - 12 from going negative.
        if (id == 0x03ED && size >= 16) {
            const uint32_t h = readU32();
            skip(4);
            const uint32_t v = readU32();
            skip(padded - 12);
            xRes = static_cast<int32_t>(h >> 16);
            yRes = static_cast<int32_t>(v >> 16);
        } else {
            skip(padded);
        }
    }
    skip(resourcesEnd - source->position());

    // The layer and mask section is read past; the merged image follows.
    skip(readU32());
    // Placed after the resource loop, since the resolution is known only then.
    setInfo(static_cast<int32_t>(width), static_cast<int32_t>(height), PLChannelFormat::get(format), xRes, yRes);

    m_compression = readU16();
    if (m_compression == 2 || m_compression == 3) plRaise(PLErrFormatUnknown, "PSD decoder: Compression type not supported.");
    if (m_compression > 1) plRaise(PLErrFormatUnknown, "PSD decoder: Compression unknown.");
    // The data must be able to fill the planes that are used: raw bytes, or
    // at least two bytes of PackBits per 128 bytes of row.
    const uint64_t rowBytes = uint64_t(width) * (m_depth == 16 ? 2 : 1);
    const uint64_t planeRows = uint64_t(height) * static_cast<uint64_t>(usedChannels());
    // A PackBits row of 300 bytes needs at least (300 + 127) / 128 = 3 runs of two bytes. The
    // length table has a two-byte entry for each row of every channel in the file, hence
    // m_channels there and just the used planes in planeRows.
    if (m_compression == 0)
        requireBytes(planeRows * rowBytes);
    else
        requireBytes(uint64_t(height) * m_channels * 2 + planeRows * 2 * ((rowBytes + 127) / 128));
}

// Shared by open's size check and getImage's plane loop, so that both count the same planes.
int32_t PLPSDDecoder::usedChannels() const { return m_mode == 3 ? (m_channels < 4 ? 3 : 4) : 1; }

void PLPSDDecoder::getImage(PLBmp& bmp)
{
    const int32_t w = width(), h = height();
    const size_t bps = m_depth == 16 ? 2 : 1;
    const size_t rowBytes = static_cast<size_t>(w) * bps;
    const int32_t compression = m_compression;
    const int32_t used = usedChannels();
    const size_t rows = static_cast<size_t>(h) * static_cast<size_t>(m_channels);
    // Taken before readEverything, which leaves nothing remaining.
    const size_t left = static_cast<size_t>(m_source->remaining());
    PLByteCursor in(m_source->readEverything(), left);
    // The table covers the rows of unused channels too. Taking it whole leaves the cursor at the
    // first packed row.
    const uint8_t* lengths = compression == 1 ? in.take(rows * 2) : nullptr;

    // The palette is stored as 256 reds, then 256 greens, then 256 blues, so entry 5 comes from
    // bytes 5, 261 and 517.
    if (m_mode == 2 && !m_palette.empty())
        for (int i = 0; i < 256; ++i) bmp.setPaletteEntry(i, m_palette[static_cast<size_t>(i)], m_palette[256 + static_cast<size_t>(i)], m_palette[512 + static_cast<size_t>(i)], 255);
    // Three planes fill bytes 0 to 2 of a pixel, so the fourth is made opaque here.
    if (m_mode == 3 && used == 3)
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) bmp.lineArray()[y][static_cast<size_t>(x) * 4 + 3] = 255;

    static const int kOffset[4] = {2, 1, 0, 3};
    std::vector<uint8_t> row(rowBytes);
    for (int32_t c = 0; c < used; ++c)
        for (int32_t y = 0; y < h; ++y) {
            if (compression == 0) {
                std::memcpy(row.data(), in.take(rowBytes), rowBytes);
            } else {
                // Entries run channel by channel: with h = 100, row 5 of channel 1 is entry 105,
                // at bytes 210 and 211.
                const size_t t = static_cast<size_t>(c) * static_cast<size_t>(h) + static_cast<size_t>(y);
                const size_t length = static_cast<size_t>(lengths[2 * t] << 8 | lengths[2 * t + 1]);
                // Taking the whole table length moves to the next row even if unpacking finishes
                // early, and the separate cursor stops a bad row from reading into its neighbour.
                PLByteCursor packed(in.take(length), length);
                // The unit is one byte even for 16-bit channels; the two halves of a sample are
                // joined only after the row is unpacked.
                plUnpackBits(packed, row.data(), rowBytes, 1);
            }
            uint8_t* out = bmp.lineArray()[y];
            for (int32_t x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(x) * bps;
                const uint8_t v = bps == 2 ? plScale16(static_cast<uint32_t>(row[i]) << 8 | row[i + 1]) : row[i];
                if (m_mode == 3)
                    out[static_cast<size_t>(x) * 4 + static_cast<size_t>(kOffset[c])] = v;
                else
                    out[x] = v;
            }
        }
}

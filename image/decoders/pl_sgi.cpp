// SGI images: a 512-byte header, then channel planes of bottom-up rows,
// either verbatim or run-length with tables of row starts and lengths.
//
// Every row-table entry is checked against the file, and every run against
// the room left in its row. Two-byte samples are scaled to bytes.
#include <cstring>

#include "image/decoders/plbytes.h"
#include "image/decoders/pldecoders.h"

// Reads the fixed header, settles the pixel format and checks what size it can before a bitmap is
// made. getImage returns to the start of the file by itself, so it does not depend on where this
// stops.
void PLSGIDecoder::open(PLDataSource* source)
{
    PLPicDecoder::open(source);
    if (readU16() != 474) plRaiseBare(PLErrWrongSignature, "SGI decoder invoked for non-SGI file.");
    m_storage = readU8();
    m_bytesPerSample = readU8();
    const uint16_t dimension = readU16();
    const uint16_t xsize = readU16();
    const uint16_t ysize = readU16();
    const uint16_t zsize = readU16();
    skip(4 + 4 + 4 + 80);  // minimum, maximum, unused, name
    const uint32_t colourMap = readU32();
    // The fields so far take 108 bytes, so this ends the 512-byte header.
    skip(404);

    if (dimension == 1) plRaiseBare(PLErrUnsupported, "One-dimensional SGI RGB files are not supported.");
    if (dimension != 2 && dimension != 3) plRaise(PLErrFormatUnknown, "Unknown SGI RGB dimension.");
    if (m_bytesPerSample != 1 && m_bytesPerSample != 2)
        plRaise(PLErrFormatUnknown, "SGI RGB files with this sample size are not supported.");
    // A two-dimensional file has one channel whatever zsize says.
    m_channels = dimension == 2 ? 1 : zsize;
    PLFormatId format = PLFmtDontCare;
    switch (m_channels) {
    // A nonzero colour-map field marks the samples as palette indices. getImage sets no palette,
    // so the bitmap keeps its own.
    case 1: format = colourMap == 0 ? PLFmtL8 : PLFmtI8; break;
    case 2: plRaiseBare(PLErrUnsupported, "Two-channel SGI RGB files are not supported.");
    case 3: format = PLFmtX8R8G8B8; break;
    case 4: format = PLFmtA8R8G8B8; break;
    default: plRaiseBare(PLErrUnsupported, "SGI RGB files with this number of channels are not supported.");
    }
    setInfo(xsize, ysize, PLChannelFormat::get(format));
    const uint64_t rows = uint64_t(ysize) * static_cast<uint64_t>(m_channels);
    // Verbatim data has a known size. Run-length rows can only be measured through their tables,
    // at four bytes of start and four of length per row, and are checked one by one in getImage.
    // An unknown storage value also passes here and is refused there.
    if (m_storage == 0)
        requireBytes(rows * xsize * static_cast<uint64_t>(m_bytesPerSample));
    else
        requireBytes(rows * 8);  // the two row tables
}

void PLSGIDecoder::getImage(PLBmp& bmp)
{
    if (m_storage != 0 && m_storage != 1) plRaiseBare(PLErrUnsupported, "Unknown SGI RGB file compression format.");
    const int32_t w = width(), h = height();
    const size_t bps = static_cast<size_t>(m_bytesPerSample);
    const size_t rowBytes = static_cast<size_t>(w) * bps;
    const bool gray = m_channels == 1;
    // Channel c of a pixel lands at byte offset 2 - c (B, G, R, A order); A is 3.
    static const int kOffset[4] = {2, 1, 0, 3};

    // Row starts count from the beginning of the file, so the whole file is loaded and the table
    // values index it directly.
    m_source->seek(0);
    const size_t fileSize = static_cast<size_t>(m_source->fileSize());
    PLByteCursor file(m_source->readEverything(), fileSize);

    std::vector<uint8_t> row(rowBytes);
    auto store = [&](int32_t channel, int32_t fileRow) {
        uint8_t* out = bmp.lineArray()[h - 1 - fileRow];
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(x) * bps;
            const uint8_t v = bps == 2 ? plScale16(static_cast<uint32_t>(row[i]) << 8 | row[i + 1]) : row[i];
            if (gray)
                out[x] = v;
            else
                out[static_cast<size_t>(x) * 4 + static_cast<size_t>(kOffset[channel])] = v;
        }
    };

    // Without an alpha plane nothing else writes byte 3 of a pixel, so it is made opaque here.
    if (!gray && m_channels == 3)
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) bmp.lineArray()[y][static_cast<size_t>(x) * 4 + 3] = 255;

    if (m_storage == 0) {
        file.pos = 512;
        // The planes follow one another, so the rows come in exactly the order the cursor takes
        // them.
        for (int32_t c = 0; c < m_channels; ++c)
            for (int32_t y = 0; y < h; ++y) {
                std::memcpy(row.data(), file.take(rowBytes), rowBytes);
                store(c, y);
            }
        return;
    }

    const size_t tableLen = static_cast<size_t>(h) * static_cast<size_t>(m_channels);
    file.pos = 512;
    const uint8_t* starts = file.take(tableLen * 4);
    const uint8_t* lengths = file.take(tableLen * 4);
    auto be32 = [](const uint8_t* p) {
        return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
    };
    for (int32_t c = 0; c < m_channels; ++c)
        for (int32_t y = 0; y < h; ++y) {
            // The tables run through all rows of one channel before the next: with h = 100, row 3
            // of channel 2 is entry 203, at byte 812 of either table.
            const size_t t = static_cast<size_t>(y) + static_cast<size_t>(c) * static_cast<size_t>(h);
            const uint64_t start = be32(starts + 4 * t);
            const uint64_t length = be32(lengths + 4 * t);
            // Comparing length with fileSize - start avoids a sum, and the first test makes sure
            // that the subtraction cannot wrap.
            if (start > fileSize || length > fileSize - start)
                plRaise(PLErrFormatUnknown, "SGI row table points outside the file.");
            // A cursor per row lets rows lie in any order, or share data, and confines reading to
            // the length the table gives.
            PLByteCursor in(file.data + start, static_cast<size_t>(length));
            // The buffer is reused, so a row whose runs stop early ends in zeros instead of
            // samples from the row before.
            std::fill(row.begin(), row.end(), 0);
            size_t x = 0;  // samples done
            auto sample = [&]() -> const uint8_t* { return in.take(bps); };
            for (;;) {
                const uint8_t* cp = sample();
                // Control values are as wide as the samples. In two-byte files just the low byte
                // matters: bit 7 picks the kind of run and the low seven bits hold the count.
                const uint32_t control = bps == 2 ? static_cast<uint32_t>(cp[0]) << 8 | cp[1] : cp[0];
                const size_t count = control & 0x7F;
                // A zero count ends the row. If it is missing, the next take runs out of the row's
                // bytes and throws.
                if (count == 0) break;
                // x never exceeds w, so the subtraction cannot wrap, and the test comes before
                // anything is written to row.
                if (count > static_cast<size_t>(w) - x) plRaise(PLErrFormatUnknown, "Run-length data overflows its row.");
                // Control 0x83 copies the next three samples as they are; 0x05 repeats the next
                // sample five times.
                if (control & 0x80) {
                    std::memcpy(row.data() + x * bps, in.take(count * bps), count * bps);
                } else {
                    const uint8_t* v = sample();
                    for (size_t i = 0; i < count; ++i) std::memcpy(row.data() + (x + i) * bps, v, bps);
                }
                x += count;
            }
            store(c, y);
        }
}

// Macintosh PICT, versions 1 and 2: a 512-byte header, the picture frame, the
// version opcode, then opcodes up to the first bitmap or pixel map, whose
// pixels are decoded. Drawing opcodes are skipped by their data lengths.
//
// Every PackBits row is bounded by the row buffer, and the row width is
// checked against the pixels it must hold before any row is read.
#include <cstdio>
#include <cstring>
#include <string>

#include "image/decoders/plbytes.h"
#include "image/decoders/pldecoders.h"

namespace {

// Finds the first bitmap in a PICT opcode stream and decodes its rows. open() checks the version
// and runs readOpcodes(), which steps over each opcode by the exact size of its data until a
// bitmap opcode fills m_map and m_colours. It then returns with the source standing at the first
// row, and getImage() reads on from there without seeking, so nothing may move the source between
// the two calls. layoutOf() is worked out afresh in both steps from the same map and width, so the
// size checks and the decoding agree on the row format.
std::string hexText(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", v);
    return text;
}

// Rectangle edges may be negative: 0xFFFE becomes -2.
int32_t signed16(uint16_t v) { return static_cast<int16_t>(v); }

// Bytes of one unpacked row and whether rows are PackBits-compressed.
struct RowLayout {
    size_t rowSize;  // bytes after unpacking
    size_t unit;     // PackBits unit (2 for 16-bit pixels)
    bool packed;
    bool planar;     // 32-bit rows of component planes
};

// Derives the row format from the map and raises when a row could not hold its pixels; getImage()
// indexes the row buffer without further checks, relying on this.
RowLayout layoutOf(const PLPictDecoder::PixMapInfo& pm, int32_t width)
{
    // Rows shorter than 8 bytes are stored unpacked, whatever the pack type says.
    RowLayout l{static_cast<size_t>(pm.rowBytes), 1, pm.rowBytes >= 8, false};
    const uint64_t w = static_cast<uint64_t>(width);
    if (pm.pixelSize == 32) {
        if (l.packed && (pm.packType == 0 || pm.packType == 4)) {
            if (pm.cmpCount != 3 && pm.cmpCount != 4) plRaise(PLErrFormatUnknown, "Unsupported number of components.");
            // Planar rows hold one byte per pixel and component, so the size comes from the width,
            // not from rowBytes: 100 pixels with 3 components unpack to 300 bytes.
            l.rowSize = static_cast<size_t>(w) * static_cast<size_t>(pm.cmpCount);
            l.planar = true;
        } else if (!l.packed || pm.packType == 1) {
            // Pack type 1 means unpacked, with four bytes per pixel.
            l.packed = false;
            if (w * 4 > static_cast<uint64_t>(pm.rowBytes)) plRaise(PLErrFormatUnknown, "Row bytes too small for the picture width.");
        } else {
            plRaise(PLErrFormatUnknown, "Unsupported pixel packing.");
        }
    } else {
        if (pm.pixelSize == 16) {
            l.unit = 2;
            if (pm.packType == 1 || pm.packType == 2) l.packed = false;
        }
        // Rounds up to whole bytes: 10 one-bit pixels need 2.
        if ((w * static_cast<uint64_t>(pm.pixelSize) + 7) / 8 > static_cast<uint64_t>(pm.rowBytes))
            plRaise(PLErrFormatUnknown, "Row bytes too small for the picture width.");
    }
    return l;
}

}  // namespace

void PLPictDecoder::open(PLDataSource* source)
{
    PLPicDecoder::open(source);
    // This header is passed over without being looked at.
    skip(512);
    skip(2 + 8);  // picture size and frame
    // Skipping zeros also swallows the high byte of the two-byte version opcode in version 2
    // files, so both versions arrive at 0x11 here.
    uint8_t c = readU8();
    while (c == 0) c = readU8();
    if (c != 0x11) plRaise(PLErrWrongSignature, "Error decoding pict: Version number missing.");
    c = readU8();
    if (c == 1)
        m_version = 1;
    else if (c == 2 && readU8() == 0xFF)
        m_version = 2;
    else
        plRaise(PLErrWrongSignature, "Illegal version number.");
    // Entries that a colour table does not set stay black.
    m_colours.assign(256 * 3, 0);
    m_map = PixMapInfo();
    readOpcodes();
}

void PLPictDecoder::skipRegion()
{
    // The size counts its own two bytes, so a size of 10 leaves 8 to skip, and less than 2 would
    // move backwards.
    const uint16_t size = readU16();
    if (size < 2) plRaise(PLErrFormatUnknown, "Bad region size.");
    skip(size - 2);
}

// Reads either kind of map header and leaves the source just behind it. Callers must say whether a
// base address comes first, as the data itself does not tell.
void PLPictDecoder::readPixMap(PixMapInfo& pm, bool withBaseAddress)
{
    if (withBaseAddress) skip(4);
    const uint16_t rowBytes = readU16();
    // The top bit tells a pixel map from a bit map and is not part of the size: 0x8064 is a pixel
    // map with 100 bytes per row.
    pm.isPixMap = (rowBytes & 0x8000) != 0;
    pm.rowBytes = rowBytes & 0x3FFF;
    pm.top = signed16(readU16());
    pm.left = signed16(readU16());
    pm.bottom = signed16(readU16());
    pm.right = signed16(readU16());
    if (pm.isPixMap) {
        skip(2);  // version
        pm.packType = readU16();
        skip(4 + 4 + 4 + 2);  // pack size, resolutions, pixel type
        pm.pixelSize = readU16();
        pm.cmpCount = readU16();
        pm.cmpSize = readU16();
        skip(4 + 4 + 4);  // plane bytes, table handle, reserved
    } else {
        // A bit map header ends after the bounds, so the remaining fields get the values of
        // one-bit pixels and later code need not tell the two apart.
        pm.packType = 0;
        pm.pixelSize = 1;
        pm.cmpCount = 1;
        pm.cmpSize = 1;
    }
    // Only these depths get through, which the bit arithmetic in getImage() depends on.
    switch (pm.pixelSize) {
    case 1: case 2: case 4: case 8: case 16: case 32: break;
    default: plRaiseBare(PLErrFormatUnknown, "Illegal bpp value in unpackbits: " + std::to_string(pm.pixelSize) + "\n");
    }
}

// Reads a table into rgb, or merely passes over it when rgb is null; both ways consume the same
// bytes.
void PLPictDecoder::readColourTable(std::vector<uint8_t>* rgb)
{
    skip(4);  // seed
    const uint16_t flags = readU16();
    // The file stores the count less one. The sum is 32-bit, so 0xFFFF gives 65536 entries instead
    // of 0.
    const uint32_t entries = static_cast<uint32_t>(readU16()) + 1;
    requireBytes(uint64_t(entries) * 8);
    for (uint32_t i = 0; i < entries; ++i) {
        const uint16_t value = readU16();
        const uint16_t r = readU16(), g = readU16(), b = readU16();
        // With the top flag bit set, entries are numbered by position and their stored value is
        // ignored.
        const uint32_t index = (flags & 0x8000) ? i : value;
        if (!rgb) continue;
        if (index >= entries || index >= 256) plRaise(PLErrFormatUnknown, "pixel value greater than colour table size.");
        // 16-bit components: the high byte is the 8-bit value.
        (*rgb)[3 * index] = static_cast<uint8_t>(r >> 8);
        (*rgb)[3 * index + 1] = static_cast<uint8_t>(g >> 8);
        (*rgb)[3 * index + 2] = static_cast<uint8_t>(b >> 8);
    }
}

// Steps over the rows of a pattern. It must follow the same row rules as getImage(), or the next
// opcode would be read from the middle of the data.
void PLPictDecoder::skipPixelData(const PixMapInfo& pm)
{
    const int64_t rows = static_cast<int64_t>(pm.bottom) - pm.top;
    if (rows <= 0) return;
    if (pm.rowBytes < 8) {
        skip(rows * pm.rowBytes);
        return;
    }
    // Each packed row starts with its own byte count, two bytes wide when rowBytes is above 250
    // and one byte otherwise.
    for (int64_t y = 0; y < rows; ++y) skip(pm.rowBytes > 250 ? readU16() : readU8());
}

void PLPictDecoder::readPixPattern()
{
    const uint16_t type = readU16();
    skip(8);  // the one-bit pattern
    if (type == 1) {
        // A local map and a null table keep the pattern from overwriting m_map and m_colours,
        // which belong to the picture.
        PixMapInfo pm;
        readPixMap(pm, false);
        readColourTable(nullptr);
        skipPixelData(pm);
    } else if (type == 2) {
        skip(6);  // the RGB colour
    } else {
        plRaise(PLErrFormatUnknown, "Unknown pattern type in pixPat.");
    }
}

// Returns only when a bitmap has been found; every other way out is an exception. An opcode given
// a wrong length would put all later ones out of step.
void PLPictDecoder::readOpcodes()
{
    for (;;) {
        // Version 2 opcodes start on even offsets, so odd-sized data is followed by a pad byte.
        if (m_version == 2 && (m_source->position() & 1)) skip(1);
        const uint32_t op = m_version == 2 ? readU16() : readU8();
        // The end-of-picture opcode came before any bitmap.
        if (op == 0xFF || op == 0xFFFF) plRaiseBare(PLErrUnsupported, "PICT contained only vector data!\n");

        if (op == 0x90 || op == 0x91 || op == 0x98 || op == 0x99 || op == 0x9A) {
            readPixMap(m_map, op == 0x9A);
            // Opcode 0x9A carries direct colours, so no table follows its map.
            if (m_map.isPixMap && op != 0x9A) readColourTable(&m_colours);
            skip(8 + 8 + 2);  // source and destination rectangles, mode
            // These two opcodes carry a mask region before the pixels; it is skipped, not applied.
            if (op == 0x91 || op == 0x99) skipRegion();
            const int32_t w = m_map.right - m_map.left;
            const int32_t h = m_map.bottom - m_map.top;
            if (w <= 0 || h <= 0) plRaise(PLErrFormatUnknown, "Image has no pixels.");
            PLFormatId format = PLFmtI8;
            // Depths above 8 are 16 or 32 here. Four components at 32 bits select the format with
            // alpha.
            if (m_map.pixelSize >= 9) format = m_map.pixelSize == 32 && m_map.cmpCount == 4 ? PLFmtA8R8G8B8 : PLFmtX8R8G8B8;
            if (!m_map.isPixMap) {
                // One-bit bit maps: set bits are black.
                std::memset(m_colours.data(), 0, m_colours.size());
                // Entry 0 becomes white and the rest stay black.
                std::memset(m_colours.data(), 255, 3);
            }
            // Called before setInfo() so that an impossible row size raises first.
            const RowLayout l = layoutOf(m_map, w);
            setInfo(w, h, PLChannelFormat::get(format));
            // The smallest data that could fill the rows.
            const uint64_t perRow = l.packed ? (m_map.rowBytes > 250 ? 2 : 1) + 2 * ((l.rowSize / l.unit + 127) / 128)
                                             : static_cast<uint64_t>(m_map.rowBytes);
            requireBytes(perRow * static_cast<uint64_t>(h));
            return;
        }

        // Stays 0 for opcodes without data and for those whose helper has already consumed it.
        int64_t length = 0;
        if (op <= 0xFF) {
            switch (op) {
            case 0x00: case 0x17: case 0x18: case 0x19: case 0x1C: case 0x1E: break;
            case 0x01: skipRegion(); break;
            case 0x04: length = 1; break;
            case 0x11: length = 1; break;
            case 0x03: case 0x05: case 0x08: case 0x0D: case 0x15: case 0x16: case 0x23: case 0xA0: length = 2; break;
            case 0x06: case 0x07: case 0x0B: case 0x0C: case 0x0E: case 0x0F: case 0x21: length = 4; break;
            case 0x1A: case 0x1B: case 0x1D: case 0x1F: case 0x22: length = 6; break;
            case 0x02: case 0x09: case 0x0A: case 0x10: case 0x20: length = 8; break;
            case 0x12: case 0x13: case 0x14: readPixPattern(); break;
            // In the text opcodes a position comes first, 4, 1 or 2 bytes long, and then a count
            // byte for the characters.
            case 0x28: skip(4); length = readU8(); break;
            case 0x29: case 0x2A: skip(1); length = readU8(); break;
            case 0x2B: skip(2); length = readU8(); break;
            case 0xA1: skip(2); length = readU16(); break;
            case 0x9B: plRaiseBare(PLErrFormatUnknown, "Can't handle Opcode " + hexText(op) + ".\n");
            default:
                if ((op >= 0x24 && op <= 0x27) || (op >= 0x2C && op <= 0x2F) || (op >= 0x92 && op <= 0x97) ||
                    (op >= 0x9C && op <= 0x9F) || (op >= 0xA2 && op <= 0xAF))
                    length = readU16();
                else if (op >= 0x30 && op <= 0x6F)
                    length = ((op >> 3) & 1) ? (op >= 0x60 ? 4 : 0) : (op >= 0x60 ? 12 : 8);
                else if (op >= 0x70 && op <= 0x77)
                    length = static_cast<int64_t>(readU16()) - 2;
                else if (op >= 0x80 && op <= 0x87)
                    length = static_cast<int64_t>(readU16()) - 2;
                else if (op >= 0xD0 && op <= 0xFE)
                    length = readU32();
                // 0x78-0x7F, 0x88-0x8F and 0xB0-0xCF have no data.
                break;
            }
        } else if (op <= 0x7FFF) {
            // The high byte counts words of data: 0x0C00 gives 12 * 2 = 24 bytes.
            length = static_cast<int64_t>(op >> 8) * 2;  // the version 2 header (0x0C00) among them
        } else if (op >= 0x8100) {
            length = readU32();
            if (op == 0x8200) {
                requireBytes(static_cast<uint64_t>(length));
                const uint8_t* data = m_source->peek(static_cast<size_t>(length));
                // The search for the JPEG start bytes only decides which message is raised;
                // neither case is decoded.
                for (int64_t i = 0; i + 2 < length; ++i)
                    if (data[i] == 0xFF && data[i + 1] == 0xD8 && data[i + 2] == 0xFF)
                        plRaise(PLErrUnsupported, "Library not compiled for PICT/JPEG.");
                plRaiseBare(PLErrUnsupported, "PICT file contains unrecognized quicktime data.\n");
            }
        }
        if (length < 0) plRaise(PLErrFormatUnknown, "Bad opcode data length.");
        skip(length);
    }
}

void PLPictDecoder::getImage(PLBmp& bmp)
{
    const int32_t w = width(), h = height();
    const RowLayout l = layoutOf(m_map, w);
    const bool indexed = m_map.pixelSize <= 8;
    if (indexed)
        for (int i = 0; i < 256; ++i)
            bmp.setPaletteEntry(i, m_colours[3 * static_cast<size_t>(i)], m_colours[3 * static_cast<size_t>(i) + 1],
                                m_colours[3 * static_cast<size_t>(i) + 2], 255);
    // Unpacked rows are read with their padding, so the buffer takes the full rowBytes.
    std::vector<uint8_t> row(l.packed ? l.rowSize : static_cast<size_t>(m_map.rowBytes));
    const size_t plane = static_cast<size_t>(w);
    for (int32_t y = 0; y < h; ++y) {
        if (l.packed) {
            const size_t count = m_map.rowBytes > 250 ? readU16() : readU8();
            // The cursor covers just this row's bytes, so bad packed data cannot run into the next
            // row, and the source moves on by the stated count.
            PLByteCursor in(m_source->read(count), count);
            plUnpackBits(in, row.data(), l.rowSize, l.unit);
        } else {
            std::memcpy(row.data(), m_source->read(row.size()), row.size());
        }
        uint8_t* out = bmp.lineArray()[y];
        for (int32_t x = 0; x < w; ++x) {
            const size_t xs = static_cast<size_t>(x);
            if (indexed) {
                const int bits = m_map.pixelSize;
                const size_t bit = xs * static_cast<size_t>(bits);
                // The leftmost pixel is in the top bits: at 2 bits, x = 5 starts at bit 10, which
                // is byte 1 with a shift of 4.
                out[x] = static_cast<uint8_t>((row[bit / 8] >> (8 - bits - static_cast<int>(bit % 8))) & ((1 << bits) - 1));
                continue;
            }
            uint8_t* d = out + xs * 4;
            if (m_map.pixelSize == 16) {
                const uint32_t v = static_cast<uint32_t>(row[2 * xs]) << 8 | row[2 * xs + 1];
                // Repeats the top bits in the low ones, so that 31 becomes 255 rather than 248,
                // and 16 becomes 132.
                auto five = [](uint32_t c) { return static_cast<uint8_t>(c << 3 | c >> 2); };
                d[0] = five(v & 31);
                d[1] = five((v >> 5) & 31);
                d[2] = five((v >> 10) & 31);
                d[3] = 255;
            } else if (l.planar) {
                // With four components the alpha plane comes first and the colour planes start one
                // plane later.
                const size_t first = m_map.cmpCount == 4 ? plane : 0;
                d[2] = row[first + xs];
                d[1] = row[first + plane + xs];
                d[0] = row[first + 2 * plane + xs];
                d[3] = m_map.cmpCount == 4 ? row[xs] : 255;
            } else {
                // Byte 0 of each unpacked pixel is passed over; red, green and blue follow it.
                d[2] = row[4 * xs + 1];
                d[1] = row[4 * xs + 2];
                d[0] = row[4 * xs + 3];
                d[3] = 255;
            }
        }
    }
}

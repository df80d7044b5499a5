/*
 * Lays out shape fields as bytes for an image, padding each to its configured alignment. Writers
 * align first, store only when there is a buffer, and advance the offset either way. That keeps
 * the offsets of the measuring pass equal to those of the writing pass, so both must use the same
 * settings.
 */
#include "geometry/shapes/kernelrecord.h"

#include <cstring>

void ShapeRecordWriter::align(int32_t a)
{
    if (a <= 1) return;
    size_t m = size_t(a);
    // Rounds up to a multiple of m: offset 6 with m = 4 gives 9 / 4 * 4 = 8, while 8 stays 8.
    size_t next = (offset + m - 1) / m * m;
    if (buffer)
        for (size_t i = offset; i < next; ++i) buffer[i] = 0;
    offset = next;
}

void ShapeRecordWriter::writeU16(uint16_t v)
{
    align(u16Align);
    if (buffer) {
        buffer[offset] = bigEndian ? uint8_t(v >> 8) : uint8_t(v);
        buffer[offset + 1] = bigEndian ? uint8_t(v) : uint8_t(v >> 8);
    }
    offset += 2;
}

void ShapeRecordWriter::writeFloat(float f)
{
    align(floatAlign);
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    uint16_t hi = uint16_t(bits >> 16), lo = uint16_t(bits);
    // Two 16-bit halves, the more significant first when big-endian.
    if (bigEndian) {
        writeU16(hi);
        writeU16(lo);
    } else {
        writeU16(lo);
        writeU16(hi);
    }
}

void ShapeRecordWriter::writeVector(const Vec3f& v)
{
    align(vectorAlign);
    // A width of 4 writes x, y, z, z.
    for (int i = 0; i < vectorWidth; ++i) writeFloat(v[i < 3 ? i : 2]);
}

void ShapeRecordWriter::writePointer(const void* p)
{
    align(pointerAlign);
    if (buffer) {
        uint64_t v = uint64_t(uintptr_t(p));
        std::memcpy(buffer + offset, &v, 8);
    }
    offset += 8;
}

void ShapeRecordWriter::writeObject(const void* object)
{
    if (!objectIndexOf) return writePointer(object);
    align(pointerAlign);
    const uint64_t index = objectIndexOf(objectTable, object);
    if (buffer)
        for (int i = 0; i < 8; ++i) buffer[offset + size_t(i)] = uint8_t(index >> (bigEndian ? 8 * (7 - i) : 8 * i));
    offset += 8;
}

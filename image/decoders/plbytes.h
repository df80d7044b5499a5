// Bounded reading of bytes already in memory, shared by the format decoders.
#pragma once

#include <cstddef>
#include <cstdint>

// A view of bytes; reading past its end throws (11, end of file).
struct PLByteCursor {
    const uint8_t* data;
    size_t size;
    size_t pos;

    PLByteCursor(const uint8_t* d, size_t n) : data(d), size(n), pos(0) {}
    size_t left() const { return size - pos; }
    bool atEnd() const { return pos >= size; }
    const uint8_t* take(size_t n);
    uint8_t u8();
    uint16_t u16();  // big-endian
    uint32_t u32();  // big-endian
};

// PackBits (also the IFF byte-run scheme) in units of `unit` bytes (1, or 2
// for runs of 16-bit pixels): a control byte n of 0..127 copies n + 1 units,
// 129..255 repeat the next unit 257 - n times, 128 does nothing. Decodes
// until `out` holds `outSize` bytes; a run that would pass that end throws
// (2, "Run-length data overflows its row.").
void plUnpackBits(PLByteCursor& in, uint8_t* out, size_t outSize, size_t unit);

// A 16-bit sample to a byte, rounded.
inline uint8_t plScale16(uint32_t v) { return static_cast<uint8_t>((v * 255u + 32767u) / 65535u); }

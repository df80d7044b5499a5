/*
 * Computes MD5 digests from a message handed over in pieces of any length. Incoming bytes collect
 * in a 64-byte buffer, and each full block is mixed into the four state words; the bit count tells
 * both how full the buffer is and what length goes into the padding. The order is init, any number
 * of updates, then final, which pads through update itself and so changes count and state.
 */
#include "core/md5.h"

#include <cstring>

namespace {

inline uint32_t rotl(uint32_t x, unsigned n)
{
    // Needs n from 1 to 31, because a 32-bit shift by 32 is undefined; the shift table stays
    // within 4 to 23.
    return (x << n) | (x >> (32 - n));
}

inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

// Per-round shift amounts and the sine-derived constants of RFC 1321.
const unsigned kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                             5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                             4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                             6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

void transform(uint32_t state[4], const uint8_t block[64])
{
    // Words are put together byte by byte, low byte first, so neither the host's byte order nor
    // the block's alignment matters: 01 02 03 04 becomes 0x04030201.
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
               uint32_t(block[4 * i + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = F(b, c, d);
            g = i;
        }
        else if (i < 32) {
            f = G(b, c, d);
            // Each group of 16 steps reads every word once in its own order; this one starts 1, 6,
            // 11, 0.
            g = (5 * i + 1) % 16;
        }
        else if (i < 48) {
            f = H(b, c, d);
            g = (3 * i + 5) % 16;
        }
        else {
            f = I(b, c, d);
            g = (7 * i) % 16;
        }
        uint32_t t = d;
        d = c;
        c = b;
        b = b + rotl(a + f + kSine[i] + x[g], kShift[i]);
        a = t;
    }
    // Adding the block's result to the previous state chains the blocks; the sums wrap modulo
    // 2^32.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

void Md5::init()
{
    count[0] = count[1] = 0;
    state[0] = 0x67452301;
    state[1] = 0xefcdab89;
    state[2] = 0x98badcfe;
    state[3] = 0x10325476;
    std::memset(buffer, 0, sizeof buffer);
}

void Md5::update(const void* data, size_t length)
{
    const uint8_t* in = static_cast<const uint8_t*>(data);
    if (!in || length == 0)
        return;
    // Bytes waiting in the buffer, 0 to 63. The low word is enough, as only bits 3 to 8 matter.
    size_t index = (count[0] >> 3) & 63;
    // The bit count is a 64-bit number kept in two words.
    uint64_t bits = (uint64_t(count[1]) << 32 | count[0]) + (uint64_t(length) << 3);
    count[0] = static_cast<uint32_t>(bits);
    count[1] = static_cast<uint32_t>(bits >> 32);
    size_t part = 64 - index;
    size_t i = 0;
    // With 10 bytes waiting and 130 new ones, 54 complete the buffer, the next 64 are hashed
    // straight from the input, and the last 12 are kept for later.
    if (length >= part) {
        std::memcpy(buffer + index, in, part);
        transform(state, buffer);
        for (i = part; i + 63 < length; i += 64)
            transform(state, in + i);
        index = 0;
    }
    std::memcpy(buffer + index, in + i, length - i);
}

void Md5::final(uint8_t digest[16])
{
    // The length is saved before padding, because the updates below add to count.
    uint8_t bits[8];
    for (int i = 0; i < 4; ++i) {
        bits[i] = static_cast<uint8_t>(count[0] >> (8 * i));
        bits[4 + i] = static_cast<uint8_t>(count[1] >> (8 * i));
    }
    static const uint8_t kPad[64] = {0x80};
    size_t index = (count[0] >> 3) & 63;
    // Pads to 56 bytes modulo 64, leaving room for the 8 length bytes. An index of 3 takes 53
    // bytes; an index of 60 takes 60 and spills into a second block. At least one byte is always
    // added, so the 0x80 marker is never dropped.
    size_t padLen = index < 56 ? 56 - index : 120 - index;
    update(kPad, padLen);
    update(bits, 8);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            digest[4 * i + k] = static_cast<uint8_t>(state[i] >> (8 * k));
    std::memset(buffer, 0, sizeof buffer);
}

void Md5::toHex(const uint8_t digest[16], char out[33])
{
    static const char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 15];
    }
    out[32] = 0;
}

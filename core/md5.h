// MD5 message digest (RFC 1321).
#pragma once

#include <cstddef>
#include <cstdint>

class Md5 {
public:
    Md5() { init(); }
    void init();
    void update(const void* data, size_t length);
    // Writes the 16-byte digest; the context must be initialised again for
    // another message.
    void final(uint8_t digest[16]);

    // 32 lower-case hexadecimal characters and a NUL.
    static void toHex(const uint8_t digest[16], char out[33]);

    uint32_t count[2];   // message length in bits, low word first
    uint32_t state[4];
    uint8_t buffer[64];
};

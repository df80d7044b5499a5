/*
 * Reads bytes and big-endian numbers from memory and unpacks byte runs. All reads go through take,
 * which checks the length before it moves the cursor, so a failed read leaves the position alone.
 */
#include "image/decoders/plbytes.h"

#include <cstring>

#include "image/decoders/plframework.h"

const uint8_t* PLByteCursor::take(size_t n)
{
    if (n > left()) PLDataSource::throwEndOfFile();
    const uint8_t* p = data + pos;
    pos += n;
    return p;
}

uint8_t PLByteCursor::u8() { return *take(1); }

uint16_t PLByteCursor::u16()
{
    const uint8_t* p = take(2);
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

uint32_t PLByteCursor::u32()
{
    const uint8_t* p = take(4);
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

void plUnpackBits(PLByteCursor& in, uint8_t* out, size_t outSize, size_t unit)
{
    size_t done = 0;
    while (done < outSize) {
        const uint8_t control = in.u8();
        if (control == 128) continue;
        // Control 2 copies three units; control 254 repeats the next unit 257 - 254 = 3 times.
        const size_t units = control < 128 ? size_t(control) + 1 : 257 - size_t(control);
        const size_t bytes = units * unit;
        // done never passes outSize, so the subtraction cannot wrap, and the test precedes the
        // write.
        if (bytes > outSize - done) plRaise(PLErrFormatUnknown, "Run-length data overflows its row.");
        if (control < 128) {
            std::memcpy(out + done, in.take(bytes), bytes);
        } else {
            const uint8_t* value = in.take(unit);
            for (size_t i = 0; i < units; ++i) std::memcpy(out + done + i * unit, value, unit);
        }
        done += bytes;
    }
}

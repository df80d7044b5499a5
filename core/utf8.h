// UTF-8 and UTF-16 conversion shared by the console, the file-name handling
// and the client's command buffers.
//
// Conventions:
// - UTF-8 here is the 31-bit form of 1 to 6 bytes; `utf8Sequence` accepts
//   only the shortest form of a value.
// - UTF-16 to UTF-8 joins a valid surrogate pair into one four-byte sequence;
//   a lone surrogate half is encoded on its own (three bytes).
// - The holders belong to the caller: they start empty ({nullptr, 0}), the
//   functions grow them with new[] when their capacity is too small, and the
//   caller frees the array with delete[].
#pragma once

#include <cstddef>
#include <cstdint>

struct Utf8Holder {
    char* data;
    size_t capacity;  // bytes
};

struct Utf16Holder {
    uint16_t* data;
    size_t capacity;  // 16-bit units
};

// Writes the UTF-8 form of a 31-bit value (no terminator) to `out` (room for
// 6 bytes) and answers its length.
int utf8Encode(uint32_t value, unsigned char* out);
// Length of the sequence at `bytes`: 1 to 6 by the lead byte, -1 for a byte
// that cannot lead, 0 when a following byte is not a continuation (a NUL
// included). `value` receives the decoded bits when the length is positive.
int utf8Decode(const unsigned char* bytes, uint32_t& value);
// `utf8Decode` accepted only in shortest form; -1 otherwise.
int utf8Sequence(const unsigned char* bytes, uint32_t& value);
// False only when memory runs out. A null text gives the empty text.
bool utf16ToUtf8(Utf8Holder& holder, const uint16_t* text);
// Fails on invalid UTF-8, and on a value above U+FFFF when `replacement` is 0
// (otherwise that value becomes the replacement unit).
bool utf8ToUtf16(Utf16Holder& holder, const char* text, uint16_t replacement);

/*
 * Converts between code points, 1 to 6 byte UTF-8 and UTF-16. Both text converters walk the input
 * twice: the first pass measures it, and the second writes once the holder is large enough. A
 * failed call therefore leaves the holder's old text and capacity untouched.
 */
#include "core/utf8.h"

#include <cstring>
#include <new>

int utf8Encode(uint32_t v, unsigned char* out) {
    // Dropping bit 31 keeps the value within the 31 bits that six bytes can carry.
    v &= 0x7FFFFFFF;
    int n;
    unsigned char lead;
    if (v < 0x80) {
        out[0] = static_cast<unsigned char>(v);
        return 1;
    } else if (v < 0x800) {
        n = 2, lead = 0xC0;
    } else if (v <= 0xFFFF) {
        n = 3, lead = 0xE0;
    } else if (v <= 0x1FFFFF) {
        n = 4, lead = 0xF0;
    } else if (v <= 0x3FFFFFF) {
        n = 5, lead = 0xF8;
    } else {
        n = 6, lead = 0xFC;
    }
    // Fills from the last byte backwards, so the bits left in v at the end belong to the lead
    // byte: 0x20AC gives AC, then 82, then E2.
    for (int i = n - 1; i > 0; --i) {
        out[i] = static_cast<unsigned char>(0x80 | (v & 0x3F));
        v >>= 6;
    }
    out[0] = static_cast<unsigned char>(lead | v);
    return n;
}

int utf8Decode(const unsigned char* b, uint32_t& value) {
    const unsigned char lead = b[0];
    int n;
    uint32_t v;
    if (lead < 0x80) {
        value = lead;
        return 1;
    } else if (lead >= 0xC0 && lead <= 0xDF) {
        n = 2, v = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3, v = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        n = 4, v = lead & 0x07;
    } else if (lead >= 0xF8 && lead <= 0xFB) {
        n = 5, v = lead & 0x03;
    } else if (lead >= 0xFC && lead <= 0xFD) {
        n = 6, v = lead & 0x01;
    } else {
        return -1;
    }
    for (int i = 1; i < n; ++i) {
        // Testing each byte before moving on keeps the read from passing the text's terminator.
        if ((b[i] & 0xC0) != 0x80) return 0;  // stops at a NUL too
        v = (v << 6) | (b[i] & 0x3F);
    }
    value = v;
    return n;
}

int utf8Sequence(const unsigned char* b, uint32_t& value) {
    uint32_t v = 0;
    const int n = utf8Decode(b, v);
    if (n <= 0) return -1;
    // Recomputes the length the encoder would choose. C0 80 decodes to 0 over two bytes, but 0
    // needs one, so it is refused.
    const int need = v < 0x80 ? 1 : v < 0x800 ? 2 : v <= 0xFFFF ? 3 : v <= 0x1FFFFF ? 4 : v <= 0x3FFFFFF ? 5 : 6;
    if (need != n) return -1;
    value = v;
    return n;
}

namespace {

// The next code point of a UTF-16 text, a valid surrogate pair joined.
uint32_t nextUnit(const uint16_t* text, size_t& i) {
    uint32_t c = text[i++];
    // Here i already points past c; at the end of the text it meets the terminator, which fails
    // the range test. D83D DE00 joins to 0x1F600.
    if (c >= 0xD800 && c < 0xDC00 && text[i] >= 0xDC00 && text[i] < 0xE000)
        c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(text[i++]) - 0xDC00);
    return c;
}

}  // namespace

bool utf16ToUtf8(Utf8Holder& holder, const uint16_t* text) {
    static const uint16_t empty[1] = {0};
    if (!text) text = empty;
    size_t total = 0;
    unsigned char bytes[6];
    for (size_t i = 0; text[i];) total += size_t(utf8Encode(nextUnit(text, i), bytes));
    if (holder.capacity < total + 1) {
        char* grown = new (std::nothrow) char[total + 1];
        if (!grown) return false;
        delete[] holder.data;
        holder.data = grown;
        holder.capacity = total + 1;
    }
    size_t at = 0;
    for (size_t i = 0; text[i];) {
        const int k = utf8Encode(nextUnit(text, i), bytes);
        std::memcpy(holder.data + at, bytes, size_t(k));
        at += size_t(k);
    }
    holder.data[at] = 0;
    return true;
}

bool utf8ToUtf16(Utf16Holder& holder, const char* text, uint16_t replacement) {
    if (!text) text = "";
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text);
    size_t length = 0;
    while (b[length]) {
        uint32_t v;
        const int n = utf8Sequence(b + length, v);
        if (n < 0) return false;
        if (v > 0xFFFF && replacement == 0) return false;
        // Counts bytes, an upper bound for the units, since each sequence becomes exactly one
        // unit.
        length += size_t(n);
    }
    if (holder.capacity < length + 1) {
        uint16_t* grown = new (std::nothrow) uint16_t[length + 1];
        if (!grown) return false;
        delete[] holder.data;
        holder.data = grown;
        holder.capacity = length + 1;
    }
    size_t at = 0;
    for (size_t i = 0; b[i];) {
        uint32_t v = 0;
        // Cannot fail here, because the first pass has accepted every sequence; a -1 would wreck
        // the index.
        i += size_t(utf8Sequence(b + i, v));
        holder.data[at++] = v > 0xFFFF ? replacement : uint16_t(v);
    }
    holder.data[at] = 0;
    return true;
}

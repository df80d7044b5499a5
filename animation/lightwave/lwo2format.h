// The primitive fields of LightWave object files, read through a cursor that
// never leaves its chunk: big-endian integers and floats, the variable-length
// index (VX) and the padded name (S0).
//
// A read that does not fit clears `ok`, moves the cursor to the end and
// answers 0; callers test `ok` after a group of reads. A name without its
// terminator runs to the chunk's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/strings.h"
#include "core/vecmath.h"

constexpr uint32_t lwoId(const char (&s)[5])
{
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}

struct LwoCursor {
    const uint8_t* p;
    const uint8_t* end;
    bool ok = true;

    LwoCursor(const uint8_t* begin, const uint8_t* stop) : p(begin), end(stop) {}

    size_t left() const { return size_t(end - p); }
    bool atEnd() const { return p >= end; }
    bool take(size_t n)
    {
        if (left() < n) {
            ok = false;
            p = end;
            return false;
        }
        return true;
    }
    uint8_t u1()
    {
        if (!take(1)) return 0;
        return *p++;
    }
    uint16_t u2()
    {
        if (!take(2)) return 0;
        uint16_t v = uint16_t(p[0] << 8 | p[1]);
        p += 2;
        return v;
    }
    int16_t i2() { return int16_t(u2()); }
    uint32_t u4()
    {
        if (!take(4)) return 0;
        uint32_t v = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        p += 4;
        return v;
    }
    float f4()
    {
        uint32_t bits = u4();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    Vec3f vec12()
    {
        Vec3f v;
        v.x = f4();
        v.y = f4();
        v.z = f4();
        return v;
    }
    // FF b1 b2 b3 is the 24-bit index b1 b2 b3; else two bytes as a U2.
    uint32_t vx()
    {
        if (!atEnd() && *p == 0xFF) {
            if (!take(4)) return 0;
            uint32_t v = uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
            p += 4;
            return v;
        }
        return u2();
    }
    // The name ends after the first zero byte at an odd offset from its start.
    void s0(OwnedString& out)
    {
        const uint8_t* s = p;
        size_t k = 1;
        while (k < left() && s[k] != 0) k += 2;
        const uint8_t* fieldEnd = k < left() ? s + k + 1 : end;
        const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(s, 0, size_t(fieldEnd - s)));
        out.assignRange(reinterpret_cast<const char*>(s), reinterpret_cast<const char*>(nul ? nul : fieldEnd));
        p = fieldEnd;
    }
};

#include "core/floatbits.h"
#include "core/halffloat.h"

#include <cstring>

uint16_t floatToHalf(float value)
{
    const uint32_t u = floatBits(value);
    const uint16_t sign = uint16_t((u >> 16) & 0x8000);
    const uint32_t exponent = (u >> 23) & 0xFF;
    const uint32_t mantissa = u & 0x7FFFFF;

    if (exponent == 0xFF) {
        if (mantissa == 0)
            return uint16_t(sign | 0x7C00);
        // Keep a NaN a NaN even when its payload lives only in the low bits.
        uint32_t m = mantissa >> 13;
        if (m == 0)
            m = 1;
        return uint16_t(sign | 0x7C00 | m);
    }
    // Overflow is decided on the unrounded value: 65505 is infinity, not 65504.
    const uint32_t magnitude = u & 0x7FFFFFFF;
    if (magnitude > 0x477FE000u)  // 65504.0f
        return uint16_t(sign | 0x7C00);
    if (exponent <= 101)  // below 2^-25: rounds to zero
        return sign;

    if (exponent < 113) {
        // Subnormal half: value = m * 2^-24 with the implicit bit made explicit.
        const uint32_t full = mantissa | 0x800000;
        const uint32_t shift = 126 - exponent;  // 14..24
        uint32_t m = full >> shift;
        const uint32_t rest = full & ((1u << shift) - 1);
        const uint32_t halfway = 1u << (shift - 1);
        if (rest > halfway || (rest == halfway && (m & 1)))
            ++m;  // may carry into the smallest normal, which is the right answer
        return uint16_t(sign | m);
    }

    uint32_t h = ((exponent - 112) << 10) | (mantissa >> 13);
    const uint32_t rest = mantissa & 0x1FFF;
    if (rest > 0x1000 || (rest == 0x1000 && (h & 1)))
        ++h;  // a carry into the exponent is correct rounding
    return uint16_t(sign | h);
}

float halfToFloat(uint16_t half)
{
    const uint32_t sign = uint32_t(half & 0x8000) << 16;
    const uint32_t exponent = (half >> 10) & 0x1F;
    uint32_t mantissa = half & 0x3FF;

    if (exponent == 0x1F)
        return bitsFloat(sign | 0x7F800000 | (mantissa << 13));
    if (exponent != 0)
        return bitsFloat(sign | ((exponent + 112) << 23) | (mantissa << 13));
    if (mantissa == 0)
        return bitsFloat(sign);
    // Subnormal: normalise into a float.
    uint32_t e = 113;
    while (!(mantissa & 0x400)) {
        mantissa <<= 1;
        --e;
    }
    return bitsFloat(sign | (e << 23) | ((mantissa & 0x3FF) << 13));
}

void buildHalfTable(uint16_t table[512])
{
    for (int i = 0; i < 256; ++i) {
        uint16_t e = 0;
        if (i >= 113 && i <= 141)
            e = uint16_t((i - 112) << 10);
        table[i] = e;
        table[i + 256] = e ? uint16_t(e | 0x8000) : 0;
    }
}

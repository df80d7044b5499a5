// IEEE 754 binary16 ("half") conversions, used by stream serialisation and the OpenEXR adapter.
#pragma once

#include <cstdint>

// Round to nearest, ties to even. Finite magnitudes above 65504 become infinity before any
// rounding; magnitudes below 2^-25 become a signed zero; NaNs stay NaNs.
uint16_t floatToHalf(float value);
// The exact value of a half (subnormals included).
float halfToFloat(uint16_t half);
// Exponent table of 512 entries: index = sign * 256 + float exponent field; entries for fields
// 113..141 hold the half exponent bits (field - 112) << 10, plus the sign bit in the upper half.
void buildHalfTable(uint16_t table[512]);

#include "core/ranmar.h"

void RanmarGenerator::init(int32_t i0, int32_t j0, int32_t k0, int32_t l0)
{
    // 64-bit intermediates: identical results for the classic seed ranges, and no
    // overflow when a caller passes larger values.
    int64_t a = i0, b = j0, k = k0, l = l0;
    for (float& entry : u) {
        float s = 0.0f, t = 0.5f;
        for (int n = 0; n < 24; ++n) {
            int64_t m = (((a * b) % 179) * k) % 179;
            a = b;
            b = k;
            k = m;
            l = (53 * l + 1) % 169;
            if ((l * m) % 64 >= 32) s += t;
            t *= 0.5f;
        }
        entry = s;
    }
    i = 97;
    j = 33;
    c = 362436.0f / 16777216.0f;
    cd = 7654321.0f / 16777216.0f;
    cm = 16777213.0f / 16777216.0f;
}

void RanmarGenerator::seed(uint32_t v)
{
    v %= 953118088u;  // 31684 * 30082
    int32_t ij = static_cast<int32_t>(v / 30082u);
    int32_t kl = static_cast<int32_t>(v % 30082u);
    init((ij / 177) % 177 + 2, ij % 177 + 2, kl / 169 + 1, kl % 169);
}

float RanmarGenerator::next()
{
    float uni = u[i - 1] - u[j - 1];
    if (uni < 0.0f) uni += 1.0f;
    u[i - 1] = uni;
    if (--i == 0) i = 97;
    if (--j == 0) j = 97;
    c -= cd;
    if (c < 0.0f) c += cm;
    uni -= c;
    if (uni < 0.0f) uni += 1.0f;
    return uni;
}

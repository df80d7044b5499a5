#include "core/rsrcformat.h"

#include <cstring>

#include "core/ranmar.h"

// Build settings (tools/CMakeLists.txt). No fallback values here: a second copy of them could
// drift from the archive tool's.
#if !defined(ZORV_ARCHIVE_CHECKSUM_START) || !defined(ZORV_ARCHIVE_CHECKSUM_GUARD) || \
    !defined(ZORV_SCRAMBLE_SEED) || !defined(ZORV_SCRAMBLE_C_START) ||                  \
    !defined(ZORV_SCRAMBLE_C_STEP) || !defined(ZORV_SCRAMBLE_C_MODULUS) ||              \
    !defined(ZORV_SCRAMBLE_WORD_MUL)
#error "the resource archive settings ZORV_ARCHIVE_* / ZORV_SCRAMBLE_* must be defined by the build"
#endif

namespace {

constexpr int32_t kUnit = 1 << 24;  // 1.0 in the keystream's fixed point

constexpr uint32_t kScrambleSeed = ZORV_SCRAMBLE_SEED;
constexpr int32_t kCStart = ZORV_SCRAMBLE_C_START;
constexpr int32_t kCStep = ZORV_SCRAMBLE_C_STEP;
constexpr int32_t kCModulus = ZORV_SCRAMBLE_C_MODULUS;
constexpr uint32_t kWordMul = ZORV_SCRAMBLE_WORD_MUL;
static_assert(kCModulus > 0 && kCModulus <= kUnit, "the carry modulus is a value in (0, 1]");
static_assert(kCStep > 0 && kCStep < kCModulus, "the carry step lies below the modulus");
static_assert(kCStart >= 0 && kCStart < kCModulus, "the carry starts below the modulus");
static_assert((kWordMul & 1u) != 0, "an odd word multiplier keeps distinct values distinct");

// The checksum mixes h = h * 257 + byte. The multiplier is odd, so every single-byte change
// alters the result, and it is just above 256, so a few padding bytes read as base-257 digits
// can reach any guard value (archiveChecksumPadding).
constexpr uint32_t kChecksumMul = 257u;

}  // namespace

uint64_t archiveHeaderLength(size_t nameLength, uint32_t flags)
{
    uint64_t n = 18u + 2u * (uint64_t(nameLength) / 2u);
    if (flags & kArchiveFlagScrambled) n += 4u;
    return n;
}

uint32_t archiveChecksumStart() { return uint32_t(ZORV_ARCHIVE_CHECKSUM_START); }
uint32_t archiveChecksumGuard() { return uint32_t(ZORV_ARCHIVE_CHECKSUM_GUARD); }

uint32_t archiveChecksum(uint32_t state, const void* data, size_t n)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t k = 0; k < n; ++k) state = state * kChecksumMul + p[k];
    return state;
}

size_t archiveChecksumPadding(uint32_t state, uint8_t out[kArchiveTailBytes])
{
    // Appending d[0..n-1] gives state * M^n + sum d[k] * M^(n-1-k) (mod 2^32). So we need a
    // number X = R + t * 2^32 below M^n whose base-M digits all fit in a byte.
    for (size_t n = 4; n <= 7; ++n) {
        uint64_t mn = 1;
        for (size_t k = 0; k < n; ++k) mn *= kChecksumMul;
        const uint32_t r = archiveChecksumGuard() - state * uint32_t(mn);
        for (uint64_t x = r; x < mn; x += uint64_t(1) << 32) {
            uint64_t rest = x;
            bool fits = true;
            for (size_t k = n; k-- > 0;) {
                const uint64_t digit = rest % kChecksumMul;
                if (digit > 255) {
                    fits = false;
                    break;
                }
                out[k] = uint8_t(digit);
                rest /= kChecksumMul;
            }
            if (fits) return n;
        }
    }
    return 0;
}

ScrambleKeystream::ScrambleKeystream() { reset(0); }

void ScrambleKeystream::reset(uint64_t position)
{
    // The lagged values are RANMAR's own initialisation; every one is a multiple of 2^-24 below
    // 1, so scaling the float by 2^24 is exact.
    const RanmarGenerator g(kScrambleSeed);
    m_u[0] = 0;
    for (int k = 0; k < 97; ++k) m_u[k + 1] = int32_t(g.u[k] * float(kUnit));
    m_i = 97;
    m_j = 33;
    m_c = kCStart;
    m_cd = kCStep;
    m_cm = kCModulus;
    m_word = 0;
    m_left = 0;
    m_position = 0;
    discard(position);
}

uint32_t ScrambleKeystream::nextWord()
{
    int32_t u = m_u[m_i] - m_u[m_j];
    if (u < 0) u += kUnit;
    m_u[m_i] = u;
    if (--m_i == 0) m_i = 97;
    if (--m_j == 0) m_j = 97;
    m_c -= m_cd;
    if (m_c < 0) m_c += m_cm;
    u -= m_c;
    if (u < 0) u += kUnit;
    return uint32_t(u) * kWordMul;
}

uint8_t ScrambleKeystream::next()
{
    if (m_left > 0) {
        m_word >>= 8;
        --m_left;
    } else {
        m_word = nextWord();
        m_left = 3;
    }
    ++m_position;
    return uint8_t(m_word);
}

void ScrambleKeystream::discard(uint64_t count)
{
    // Bytes left in the current word, then whole words without looking at their bytes.
    while (count > 0 && m_left > 0) {
        next();
        --count;
    }
    if (count >= 4) {
        const uint64_t words = (count - 1) / 4;  // keep the last word current
        for (uint64_t w = 0; w < words; ++w) nextWord();
        m_position += words * 4;
        count -= words * 4;
    }
    while (count > 0) {
        next();
        --count;
    }
}

void ScrambleKeystream::apply(uint8_t* data, size_t n)
{
    for (size_t k = 0; k < n; ++k) data[k] ^= next();
}

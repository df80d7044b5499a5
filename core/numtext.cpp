// Number text rules: digits, padding, rounding and exponents, the number
// parsers and the cursor scanners.
#include "core/numtext.h"

#include "core/strings.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Output helpers: a writer first keeps one byte back for the NUL, writes
// while characters remain, then stores the NUL and gives the byte back.
inline bool reserveNul(uint64_t& counter)
{
    if (counter == 0) return false;
    --counter;
    return true;
}

inline char* finish(char* p, uint64_t& counter)
{
    *p = 0;
    ++counter;
    return p;
}

inline void put(char*& p, uint64_t& counter, char c)
{
    if (counter == 0) return;
    *p++ = c;
    --counter;
}

char digitChar(unsigned d)
{
    if (d < 10) return static_cast<char>('0' + d);
    if (d < 36) return static_cast<char>('A' + d - 10);
    return static_cast<char>('a' + d - 36);
}

// Scales by a power of ten; very large exponents go in two steps so the
// factor itself neither overflows nor underflows.
double timesPow10(double x, int e)
{
    if (e > 300 || e < -300) {
        int half = e / 2;
        return x * std::pow(10.0, half) * std::pow(10.0, e - half);
    }
    return x * std::pow(10.0, e);
}

// Fraction digits that d needs when cut after f digits.
int neededFractionDigits(double d, int f)
{
    for (int i = f; i >= 1; --i)
        if (decimalDigitAt(d, 1 - i) != 0) return i;
    return 0;
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// ---------------------------------------------------------------------------
// Digit rules

// Positions further out than this have no digit in any double: the power of
// ten underflows or overflows there, and the rule below gives 0.
const int kDigitReach = 400;

int decimalDigitAt(double x, int p)
{
    if (p > kDigitReach || p < -kDigitReach) return 0;
    double a = std::floor(std::pow(10.0, 1 - p) * x);
    double d = a - std::floor(a / 10.0) * 10.0 + 0.5;
    // Out-of-range and NaN results (infinite x, products that overflow) are
    // clamped here, before any conversion to an integer.
    if (!(d >= 0.0)) return 0;
    if (d >= 10.0) return 9;
    return static_cast<int>(d);
}

int integerDigitCount(double x)
{
    if (x == 0.0) return 1;
    double e = std::log(x) / std::log(10.0);
    // No finite double has more than 309 integer digits; infinities and NaN
    // count as a single digit.
    if (!(e > -400.0 && e < 400.0)) return 1;
    int te = static_cast<int>(e);
    int c = te + 1;
    if (decimalDigitAt(x, te + 2) != 0) ++c;
    return c < 1 ? 1 : c;
}

char* padAndSign(char* buf, uint64_t& counter, uint64_t width, char pad, bool negative)
{
    char* p = buf;
    if (pad != 0 && width < counter) {
        uint64_t n = counter - width;
        if (negative) --n;
        while (n-- > 0) put(p, counter, pad);
    }
    if (negative) put(p, counter, '-');
    return p;
}

// ---------------------------------------------------------------------------
// Number to text

char* formatUnsigned(uint64_t v, char* buf, uint64_t& counter, char pad, unsigned radix,
                     bool negative)
{
    if (!reserveNul(counter)) return buf;
    if (radix < 2) return finish(buf, counter);
    // k digits; top = radix^(k-1), the weight of the leading digit.
    uint64_t top = 1;
    unsigned k = 1;
    while (v / radix >= top) {
        top *= radix;
        ++k;
    }
    char* p = padAndSign(buf, counter, k, pad, negative);
    for (; top > 0 && counter > 0; top /= radix) put(p, counter, digitChar(static_cast<unsigned>((v / top) % radix)));
    return finish(p, counter);
}

char* formatSigned(int32_t v, char* buf, uint64_t& counter, char pad, unsigned radix)
{
    if (v >= 0) return formatUnsigned(static_cast<uint64_t>(v), buf, counter, pad, radix, false);
    if (counter < 2) {
        if (counter == 0) return buf;
        *buf = 0;
        return buf;
    }
    uint64_t magnitude = static_cast<uint64_t>(-static_cast<int64_t>(v));
    return formatUnsigned(magnitude, buf, counter, pad, radix, true);
}

char* fixedToText(double x, char* buf, uint64_t& counter, int fractionDigits, char pad)
{
    if (!reserveNul(counter)) return buf;
    int f = fractionDigits < 0 ? 0 : fractionDigits;
    bool negative = x < 0.0;
    double d = std::fabs(x);
    int n = integerDigitCount(d);
    uint64_t width = static_cast<uint64_t>(f) + static_cast<uint64_t>(n) + (f > 0 ? 1 : 0);
    char* p = padAndSign(buf, counter, width, pad, negative);
    for (int pos = n; pos >= 1 && counter > 0; --pos) put(p, counter, static_cast<char>('0' + decimalDigitAt(d, pos)));
    if (f > 0 && counter > 0) {
        put(p, counter, '.');
        for (int pos = 0; pos > -f && counter > 0; --pos) put(p, counter, static_cast<char>('0' + decimalDigitAt(d, pos)));
    }
    return finish(p, counter);
}

char* fixedToTextSafe(double x, char* buf, uint64_t& counter, int fractionDigits, char pad)
{
    if (counter < 2) {
        if (counter == 1) *buf = 0;
        return buf;
    }
    return fixedToText(x, buf, counter, fractionDigits, pad);
}

char* roundedToText(double x, char* buf, uint64_t& counter, int fractionDigits, char pad)
{
    int f = fractionDigits < 0 ? 0 : fractionDigits;
    if (f > kDigitReach) f = kDigitReach;  // all further digits are 0
    double d = std::fabs(x);
    double half = 5.0 * std::pow(10.0, -(f + 1));
    int t = neededFractionDigits(d, f);
    int r = neededFractionDigits(d + half, f);
    double value = d;
    int digits = t;
    if (r < t) {
        value = d + half;
        digits = r;
    }
    if (x < 0.0) value = -value;
    if (counter < 2) {
        if (counter == 1) *buf = 0;
        return buf;
    }
    return fixedToText(value, buf, counter, digits, pad);
}

char* expToText(double x, char* buf, uint64_t& counter, int fractionDigits, int maxPlainExponent)
{
    double a = std::fabs(x);
    // Zero, infinities and NaN have no decimal exponent: written plainly.
    if (a == 0.0 || !std::isfinite(a)) return roundedToText(x, buf, counter, fractionDigits, 0);
    int p = static_cast<int>(std::floor(std::log(a) / std::log(10.0)));
    int ap = p < 0 ? -p : p;
    if (ap <= maxPlainExponent) return roundedToText(x, buf, counter, fractionDigits, 0);
    double mantissa = (p > 300 || p < -300) ? timesPow10(x, -p) : x / std::pow(10.0, p);
    char* end = roundedToText(mantissa, buf, counter, fractionDigits, 0);
    if (counter >= 2) {
        *end++ = 'e';
        --counter;
        end = formatSigned(p, end, counter, 0, 10);
    }
    return end;
}

char* appendDecimal(char* s, int32_t v)
{
    uint64_t counter = 30;
    return formatSigned(v, s + std::strlen(s), counter, 0, 10);
}

char* appendPadded(char* s, uint64_t v, int width)
{
    char* end = s + std::strlen(s);
    if (width <= 0) return end;
    uint64_t counter = static_cast<uint64_t>(width) + 1;
    return formatUnsigned(v, end, counter, '0', 10, false);
}

char* appendFloatText(char* s, float v)
{
    uint64_t counter = 12;
    return fixedToText(static_cast<double>(v), s + std::strlen(s), counter, 5, 0);
}

char* appendDouble(char* s, double v, uint64_t counter, int fractionDigits)
{
    return fixedToText(v, s + std::strlen(s), counter, fractionDigits, 0);
}

// ---------------------------------------------------------------------------
// Text to number

uint64_t parseUnsigned(const char** cursor, unsigned radix)
{
    if (!cursor || !*cursor) return 0;
    const char* s = *cursor;
    if (static_cast<unsigned>(digitValue(*s)) >= radix) return 0;
    uint64_t v = 0;
    for (unsigned d; (d = static_cast<unsigned>(digitValue(*s))) < radix; ++s) v = v * radix + d;
    *cursor = s;
    return v;
}

int64_t parseSigned(const char** cursor, unsigned radix)
{
    if (!cursor || !*cursor) return 0;
    const char* s = *cursor;
    bool negative = *s == '-';
    if (negative) ++s;
    const char* start = s;
    uint64_t v = parseUnsigned(&s, radix);
    if (s == start) return 0;  // no digits: the "-" stays unread too
    *cursor = s;
    return static_cast<int64_t>(negative ? 0 - v : v);
}

int32_t parseIntAt(const char** cursor) { return parseIntRadix(cursor, 10); }

int32_t parseIntRadix(const char** cursor, unsigned radix)
{
    // Keeps the low 32 bits, as the 64-bit reader wraps.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(parseSigned(cursor, radix))));
}

double parseDouble(const char** cursor)
{
    if (!cursor || !*cursor) return 0.0;
    const char* begin = *cursor;
    const char* s = begin;
    bool digits = false;
    for (; isDigit(*s); ++s) digits = true;
    if (*s == '.' && (digits || isDigit(s[1]))) {
        ++s;
        for (; isDigit(*s); ++s) digits = true;
    }
    if (!digits) return 0.0;
    const char* mantissaEnd = s;
    const char* exponentDigits = nullptr;
    if (*s == 'e' || *s == 'E') {
        ++s;
        if (*s == '+') ++s;
        const char* e = s;
        if (*e == '-') ++e;
        if (isDigit(*e)) {
            exponentDigits = e;
            while (isDigit(*e)) ++e;
            s = e;
        }
    }
    *cursor = s;
    // The text is converted as one decimal number, correctly rounded, so
    // that "0.33333" reads as the double nearest to it and writes back the
    // same; adding digit / 10^k one by one drifts by an ulp, which the cut
    // digit rule then turns into a wrong last digit.
    double value = 0.0;
    const char* last = exponentDigits ? s : mantissaEnd;
    std::from_chars_result r = std::from_chars(begin, last, value);
    if (r.ec == std::errc() && r.ptr == last) return value;
    // Out of range: the mantissa alone is in range, scale it by the exponent
    // (clamped) to reach infinity or zero.
    double mantissa = 0.0;
    if (std::from_chars(begin, mantissaEnd, mantissa).ec != std::errc()) {
        // Even the mantissa is out of range: it overflows when a non-zero
        // digit stands before the point, else it underflows.
        const char* d = begin;
        while (*d == '0') ++d;
        mantissa = isDigit(*d) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (mantissa == 0.0 || !exponentDigits) return mantissa;
    const char* e = exponentDigits;
    int64_t exponent = 0;
    for (; isDigit(*e) && exponent < 100000; ++e) exponent = exponent * 10 + (*e - '0');
    if (exponentDigits[-1] == '-') exponent = -exponent;
    return timesPow10(mantissa, static_cast<int>(exponent));
}

double parseDoubleSigned(const char** cursor)
{
    if (!cursor || !*cursor) return 0.0;
    const char* s = *cursor;
    bool negative = *s == '-';
    if (negative) ++s;
    const char* start = s;
    double v = parseDouble(&s);
    if (s == start) return 0.0;
    *cursor = s;
    return negative ? -v : v;
}

// ---------------------------------------------------------------------------
// Cursor scanners

const char* skipBlanks(const char** cursor)
{
    if (!cursor || !*cursor) return nullptr;
    const char* s = *cursor;
    while (isBlankChar(*s)) ++s;
    *cursor = s;
    return s;
}

bool skipIdentifier(const char** cursor)
{
    if (!cursor || !*cursor) return false;
    const char* s = *cursor;
    if (!isLetter(*s) && *s != '_') return false;
    while (isLetter(*s) || isDigit(*s) || *s == '_') ++s;
    *cursor = s;
    return true;
}

bool readIdentifier(const char** cursor, char* buf, size_t size)
{
    if (size > 0) buf[0] = 0;
    if (!cursor || !*cursor) return false;
    const char* s = *cursor;
    if (!skipIdentifier(&s)) return false;
    size_t n = static_cast<size_t>(s - *cursor);
    if (n >= size) return false;
    std::memcpy(buf, *cursor, n);
    buf[n] = 0;
    *cursor = s;
    return true;
}

bool copyTokenText(char* buf, size_t size, const char* text, size_t n)
{
    if (size > 0) buf[0] = 0;
    if (n == 0 || n >= size) return false;
    if (!text) text = "";
    size_t i = 0;
    for (; i < n && text[i]; ++i) buf[i] = text[i];
    buf[i] = 0;
    return true;
}

bool skipOneOf(const char** cursor, const char* set)
{
    if (!cursor || !*cursor || !set) return false;
    char c = **cursor;
    if (c == 0 || !std::strchr(set, c)) return false;
    ++*cursor;
    return true;
}

int findInList(const char* const* list, const char* text, size_t n)
{
    if (!list) return 0;
    for (int i = 0; list[i]; ++i) {
        int cmp = n > 0 ? compareStringsN(list[i], text, n) : compareStrings(list[i], text);
        if (cmp == 0) return i + 1;
    }
    return 0;
}

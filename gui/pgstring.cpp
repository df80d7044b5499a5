/*
 * Implements the owned text of the toolkit string. Assigning and appending build a new heap block
 * and then drop the old one, while readers go through `c_str`, so null and "" compare equal.
 * Numbers are formatted on the stack and passed to `appendText`. When memory runs out, an
 * assignment leaves the string empty and an append leaves it unchanged.
 */
#include "gui/pgstring.h"

#include <cstring>
#include <new>

#include "core/numtext.h"

namespace {

bool isSpace(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

char* copyText(const char* s, size_t n) {
    char* t = new (std::nothrow) char[n + 1];
    if (!t) return nullptr;
    std::memcpy(t, s, n);
    t[n] = 0;
    return t;
}

}  // namespace

pgString::pgString(const char* t) { assignText(t); }
pgString::pgString(const pgString& o) { assignText(o.text); }
pgString& pgString::operator=(const pgString& o) {
    if (this != &o) assignText(o.text);
    return *this;
}
pgString::~pgString() { delete[] text; }

bool pgString::isBlank() const {
    for (const char* p = c_str(); *p; ++p)
        if (!isSpace(*p)) return false;
    return true;
}

void pgString::copyTo(char* buffer, size_t size) const {
    if (size == 0) return;
    // `strncpy` fills the unused rest with NULs, so `buffer` must really have `size` bytes. With
    // size 4, "abcdef" becomes "abc".
    std::strncpy(buffer, c_str(), size - 1);
    buffer[size - 1] = 0;
}

char* pgString::reserve(size_t n) {
    delete[] text;
    text = new (std::nothrow) char[n + 1];
    // Zeroing everything keeps the text terminated however few characters the caller writes.
    if (text) std::memset(text, 0, n + 1);
    return text;
}

size_t pgString::length() const { return text ? std::strlen(text) : 0; }

void pgString::trim() {
    if (!text) return;
    const char* b = text;
    while (isSpace(*b)) ++b;
    size_t n = std::strlen(b);
    while (n > 0 && isSpace(b[n - 1])) --n;
    // The ranges may overlap, hence `memmove`. For " ab " `b` points at the 'a' and n is 2, so
    // "ab" moves to the front; an all-blank text gives n = 0.
    std::memmove(text, b, n);
    text[n] = 0;
}

void pgString::clear() {
    delete[] text;
    text = nullptr;
}

bool pgString::equals(const pgString& o) const { return std::strcmp(c_str(), o.c_str()) == 0; }
bool pgString::equalsText(const char* t) const { return std::strcmp(c_str(), t ? t : "") == 0; }
bool pgString::differsText(const char* t) const { return !equalsText(t); }

void pgString::appendText(const char* t) {
    if (!t || !*t) return;
    const size_t a = length(), b = std::strlen(t);
    char* joined = new (std::nothrow) char[a + b + 1];
    if (!joined) return;
    std::memcpy(joined, c_str(), a);
    // Copies b + 1 bytes to take the NUL along. The old text is freed only afterwards, so `t` may
    // point into it.
    std::memcpy(joined + a, t, b + 1);
    delete[] text;
    text = joined;
}

void pgString::appendHex(uint64_t v) {
    char buf[32];
    uint64_t counter = sizeof buf;
    formatUnsigned(v, buf, counter, 0, 16, false);
    appendText(buf);
}

void pgString::appendUnsigned(uint64_t v) {
    char buf[32];
    uint64_t counter = sizeof buf;
    formatUnsigned(v, buf, counter, 0, 10, false);
    appendText(buf);
}

void pgString::appendDouble(double v) {
    char buf[512];  // the widest double in fixed form fits
    uint64_t counter = sizeof buf;
    roundedToText(v, buf, counter, 5, 0);
    appendText(buf);
}

void pgString::appendFloat(float v) { appendDouble(v); }

void pgString::appendInt(int32_t v) {
    char buf[32];
    uint64_t counter = sizeof buf;
    formatSigned(v, buf, counter, 0, 10);
    appendText(buf);
}

pgString& pgString::plusHex(pgString& r, uint64_t v) const {
    // When `r` is this string, `assign` does nothing and the append extends it in place.
    r.assign(*this);
    r.appendHex(v);
    return r;
}
pgString& pgString::plusUnsigned(pgString& r, uint64_t v) const {
    r.assign(*this);
    r.appendUnsigned(v);
    return r;
}
pgString& pgString::plusFloat(pgString& r, double v) const {
    r.assign(*this);
    // The value is narrowed first: 16777217 becomes 16777216 before it is written.
    r.appendFloat(float(v));
    return r;
}
pgString& pgString::plusDouble(pgString& r, double v) const {
    r.assign(*this);
    r.appendDouble(v);
    return r;
}
pgString& pgString::plusInt(pgString& r, int32_t v) const {
    r.assign(*this);
    r.appendInt(v);
    return r;
}
pgString& pgString::plusText(pgString& r, const char* t) const {
    r.assign(*this);
    r.appendText(t);
    return r;
}

void pgString::assignText(const char* t) {
    // Copied before the old text is freed, so `t` may be part of this string.
    char* copy = t ? copyText(t, std::strlen(t)) : nullptr;
    delete[] text;
    text = copy;
}

void pgString::assign(const pgString& o) {
    if (this != &o) assignText(o.text);
}

// OwnedString, InlineString, the C-string and memory primitives and hashes.
#include "core/strings.h"

#include "core/numtext.h"
#include "core/textwork.h"

#include <cstdlib>
#include <cstring>

namespace {

// Running total of the characters requested through allocText, without the NULs. It is kept per
// thread, so it needs no lock. InlineString adds to it only for text too long to store inside the
// object.
thread_local uint64_t textCharsAllocated = 0;

// The n characters are left unset and only the NUL is written, so the caller has to fill them.
// Returns null when malloc fails, though the total has already grown by n.
char* allocText(size_t n)  // n characters plus the NUL
{
    textCharsAllocated += n;
    char* p = static_cast<char*>(std::malloc(n + 1));
    if (p) p[n] = 0;
    return p;
}

// Copies exactly n bytes and adds the NUL, so the source range needs no terminator of its own.
char* copyOf(const char* s, size_t n)
{
    char* p = allocText(n);
    if (p && n) std::memcpy(p, s, n);
    return p;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

uint64_t textCharsAllocatedOnThisThread() { return textCharsAllocated; }

// ---------------------------------------------------------------------------
// C-string and memory primitives

bool isBlankChar(char c) { return c == 9 || c == 10 || c == 12 || c == 13 || c == 32; }

size_t stringLength(const char* s) { return s ? std::strlen(s) : 0; }

size_t stringLengthOrZero(const char* s) { return s ? std::strlen(s) : 0; }

// A null source counts as empty, so dst still receives a NUL. The caller must provide room for the
// whole text and its NUL.
char* copyString(char* dst, const char* src)
{
    if (!src) src = "";
    char* d = dst;
    while ((*d++ = *src++) != 0) {}
    return dst;
}

// Stops after the NUL or after n characters, whichever comes first. With "abc" and n = 2 it writes
// 'a' and 'b' and no NUL; a shorter source does not cause the rest of dst to be zeroed.
char* copyStringN(char* dst, const char* src, size_t n)
{
    if (!src) src = "";
    for (size_t i = 0; i < n; ++i) {
        dst[i] = src[i];
        if (src[i] == 0) break;
    }
    return dst;
}

// dst must already be terminated and have room for both texts.
char* concatString(char* dst, const char* src)
{
    copyString(dst + std::strlen(dst), src);
    return dst;
}

// Null equals the empty string. Bytes compare as signed, so a byte of 0x80 is -128 and sorts
// before 'a' and even before the end of a shorter text. Ordered data searched with this function
// must be sorted in the same way.
int compareStrings(const char* a, const char* b)
{
    if (!a) a = "";
    if (!b) b = "";
    for (;; ++a, ++b) {
        signed char ca = static_cast<signed char>(*a), cb = static_cast<signed char>(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

// Same order as compareStrings, limited to n characters; with n = 0 any two texts are equal.
int compareStringsN(const char* a, const char* b, size_t n)
{
    if (!a) a = "";
    if (!b) b = "";
    for (size_t i = 0; i < n; ++i) {
        signed char ca = static_cast<signed char>(a[i]), cb = static_cast<signed char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
    return 0;
}

// An empty or null needle matches at the start, so the result is then the haystack itself. A null
// haystack is searched as an empty string.
const char* findString(const char* haystack, const char* needle)
{
    if (!haystack) haystack = "";
    if (!needle || !*needle) return haystack;
    return std::strstr(haystack, needle);
}

// Null stays null instead of becoming an empty string, which lets OwnedString copies keep that
// difference.
char* duplicateString(const char* s)
{
    if (!s) return nullptr;
    return copyOf(s, std::strlen(s));
}

// Copies strictly from low to high addresses. If dst is src + 1, the first byte is therefore
// repeated through the range, unlike with memmove.
void copyMemory(void* dst, const void* src, size_t length)
{
    unsigned char* d = static_cast<unsigned char*>(dst);
    const unsigned char* s = static_cast<const unsigned char*>(src);
    // One test covers both addresses and the length: a low bit set in any of them selects the byte
    // loop. When both addresses are multiples of 8, so is their distance, and overlapping ranges
    // give the same result in either loop.
    if (((reinterpret_cast<uintptr_t>(d) | reinterpret_cast<uintptr_t>(s) | length) & 7) == 0) {
        // Word by word keeps the forward order even when the ranges overlap.
        for (size_t i = 0; i < length; i += 8) {
            uint64_t w;
            std::memcpy(&w, s + i, 8);
            std::memcpy(d + i, &w, 8);
        }
        return;
    }
    for (size_t i = 0; i < length; ++i) d[i] = s[i];
}

void fillMemory(void* dst, unsigned char byte, size_t length)
{
    unsigned char* d = static_cast<unsigned char*>(dst);
    if (((reinterpret_cast<uintptr_t>(d) | length) & 7) == 0) {
        // The multiplication repeats the byte in all eight places: 0xAB becomes
        // 0xABABABABABABABAB.
        uint64_t w = byte * 0x0101010101010101ull;
        for (size_t i = 0; i < length; i += 8) std::memcpy(d + i, &w, 8);
        return;
    }
    for (size_t i = 0; i < length; ++i) d[i] = byte;
}

// Copies whole 8-byte words only and leaves a remainder untouched: a length of 20 copies 16 bytes.
// The memcpy through w allows unaligned addresses.
void copyWords(void* dst, const void* src, size_t length)
{
    unsigned char* d = static_cast<unsigned char*>(dst);
    const unsigned char* s = static_cast<const unsigned char*>(src);
    for (size_t i = 0; i + 8 <= length; i += 8) {
        uint64_t w;
        std::memcpy(&w, s + i, 8);
        std::memcpy(d + i, &w, 8);
    }
}

// The length is in bytes, not words, and a tail shorter than 8 bytes keeps its old content.
void fillWords(void* dst, uint64_t word, size_t length)
{
    unsigned char* d = static_cast<unsigned char*>(dst);
    for (size_t i = 0; i + 8 <= length; i += 8) std::memcpy(d + i, &word, 8);
}

// ---------------------------------------------------------------------------
// Hashes: the byte is taken as signed, so texts with bytes of 128 and above
// hash as the stored tables expect.

uint64_t hashString(const char* s)
{
    uint64_t h = 0;
    if (!s) return h;
    for (; *s; ++s) {
        uint64_t k = static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(*s)) + 7);
        h ^= k;
        h *= k;
    }
    return h;
}

// Null and empty text both return the starting value. The multiplication and addition wrap at 32
// bits, which is part of the result.
uint32_t hashString32(const char* s)
{
    uint32_t h = 0xADEFEDBCu;
    if (!s) return h;
    for (; *s; ++s) {
        uint32_t k = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*s)) + 1);
        h = h * k + 1435u;
    }
    return h;
}

// Returns the index of the last dot in the final path component, or the text length if there is
// none. "x.tar.gz" gives 5; "a.b/c" gives 5, its length, because the separator discards the
// earlier dot.
size_t extensionPos(const char* path)
{
    if (!path) return 0;
    size_t n = std::strlen(path), dot = n;
    for (size_t i = 0; i < n; ++i) {
        if (isSeparator(path[i])) dot = n;
        else if (path[i] == '.') dot = i;
    }
    return dot;
}

// Returns the index just after the last separator: "dir/a" gives 4. A path ending in a separator
// gives its length, meaning an empty name.
size_t fileNamePos(const char* path)
{
    if (!path) return 0;
    size_t pos = 0;
    for (size_t i = 0; path[i]; ++i)
        if (isSeparator(path[i])) pos = i + 1;
    return pos;
}

// ---------------------------------------------------------------------------
// OwnedString

OwnedString::OwnedString(const char* s) { text = duplicateString(s); }

OwnedString::OwnedString(const OwnedString& o) { text = duplicateString(o.text); }

// Takes over the array and leaves the source null, so just one of the two destructors frees it.
OwnedString::OwnedString(OwnedString&& o) noexcept : text(o.text) { o.text = nullptr; }

OwnedString& OwnedString::operator=(const OwnedString& o)
{
    if (this != &o) assign(o.text);
    return *this;
}

OwnedString& OwnedString::operator=(OwnedString&& o) noexcept
{
    if (this != &o) {
        std::free(text);
        text = o.text;
        o.text = nullptr;
    }
    return *this;
}

OwnedString::~OwnedString() { clear(); }

size_t OwnedString::length() const { return text ? std::strlen(text) : 0; }

// The new array is always made before the old one is freed, so a source that
// points into this string's own text stays valid while it is copied.
void OwnedString::take(char* fresh)
{
    std::free(text);
    text = fresh;
}

// A null source, or a failed allocation, leaves this string null.
void OwnedString::assign(const char* s) { take(duplicateString(s)); }

// The range excludes end. A null or reversed range gives an empty string, not a null one as
// assign(nullptr) does.
void OwnedString::assignRange(const char* begin, const char* end)
{
    if (!begin || !end || end < begin) {
        take(allocText(0));
        return;
    }
    take(copyOf(begin, static_cast<size_t>(end - begin)));
}

// Keeps each escape character and skips the one after it: with '\\' as the escape, the four
// characters a\nb become a\b. The result cannot be longer than n, so one allocation of n is
// enough.
void OwnedString::assignUnescaped(const char* s, size_t n, char escape)
{
    if (!s) s = "";
    char* p = allocText(n);
    if (!p) {
        take(nullptr);
        return;
    }
    size_t o = 0;
    for (size_t i = 0; i < n && s[i]; ++i) {
        p[o++] = s[i];
        if (s[i] == escape) {
            ++i;  // the escaped character is dropped
            if (i >= n || !s[i]) break;
        }
    }
    p[o] = 0;
    take(p);
}

// Writes into the present array without growing it. The array must have room for the copied
// characters and the NUL, for example after resize(n).
void OwnedString::copyInto(const char* s, size_t n)
{
    if (!text) return;
    if (!s) s = "";
    size_t i = 0;
    for (; i < n && s[i]; ++i) text[i] = s[i];
    text[i] = 0;
}

// The old text is discarded, not carried over. The new characters are unset until the caller
// writes them; only the NUL at index n is in place.
void OwnedString::resize(size_t n) { take(allocText(n)); }

void OwnedString::repeat(const char* s, size_t n)
{
    size_t len = stringLength(s);
    // A total beyond size_t (the NUL included) cannot be allocated: fail like malloc.
    if (len != 0 && n > (SIZE_MAX - 1) / len) {
        take(nullptr);
        return;
    }
    char* p = allocText(len * n);
    if (p)
        for (size_t i = 0; i < n; ++i) std::memcpy(p + i * len, s, len);
    take(p);
}

void OwnedString::clear() { take(nullptr); }

// Gives up the array without freeing it, so whoever holds the pointer becomes responsible for it.
void OwnedString::forget() { text = nullptr; }

// The joined text is built in a new array before the old one goes, so s may point into this
// string. If allocation fails, the old text remains.
void OwnedString::append(const char* s)
{
    if (!s) return;
    size_t a = length(), b = std::strlen(s);
    char* p = allocText(a + b);
    if (!p) return;
    if (a) std::memcpy(p, text, a);
    std::memcpy(p + a, s, b);
    take(p);
}

void OwnedString::prepend(const char* s)
{
    if (!s) return;
    size_t a = std::strlen(s), b = length();
    char* p = allocText(a + b);
    if (!p) return;
    std::memcpy(p, s, a);
    if (b) std::memcpy(p + a, text, b);
    take(p);
}

void OwnedString::appendInt(int32_t v)
{
    char buf[32];
    // The largest 64-bit unsigned value has 20 decimal digits; 21 adds the NUL and stays within
    // buf.
    uint64_t counter = 21;
    formatSigned(v, buf, counter, 0, 10);
    append(buf);
}

void OwnedString::appendUnsigned(uint64_t v)
{
    char buf[32];
    uint64_t counter = 21;
    formatUnsigned(v, buf, counter, 0, 10, false);
    append(buf);
}

void OwnedString::appendHex(uint64_t v)
{
    char buf[32];
    uint64_t counter = 21;
    formatUnsigned(v, buf, counter, 0, 16, false);
    append(buf);
}

void OwnedString::appendFloat(float v) { appendDouble(static_cast<double>(v)); }

void OwnedString::appendDouble(double v)
{
    char buf[32];
    uint64_t counter = 31;
    roundedToText(v, buf, counter, 5, 0);
    append(buf);
}

// Only lengthens; text already at the width or beyond is left alone. "42" padded to 5 with '0' at
// the front becomes "00042".
void OwnedString::padTo(size_t width, char c, bool atFront)
{
    size_t len = length();
    if (len >= width) return;
    char* p = allocText(width);
    if (!p) return;
    size_t pad = width - len;
    if (atFront) {
        std::memset(p, c, pad);
        if (len) std::memcpy(p + pad, text, len);
    } else {
        if (len) std::memcpy(p, text, len);
        std::memset(p + len, c, pad);
    }
    take(p);
}

// Works on a copy, so this string is unchanged. The other plus functions follow the same pattern
// with the matching append.
OwnedString OwnedString::plus(const char* s) const
{
    OwnedString r(*this);
    r.append(s);
    return r;
}

OwnedString OwnedString::plusInt(int32_t v) const
{
    OwnedString r(*this);
    r.appendInt(v);
    return r;
}

OwnedString OwnedString::plusUnsigned(uint64_t v) const
{
    OwnedString r(*this);
    r.appendUnsigned(v);
    return r;
}

OwnedString OwnedString::plusHex(uint64_t v) const
{
    OwnedString r(*this);
    r.appendHex(v);
    return r;
}

OwnedString OwnedString::plusFloat(float v) const
{
    OwnedString r(*this);
    r.appendFloat(v);
    return r;
}

OwnedString OwnedString::plusDouble(double v) const
{
    OwnedString r(*this);
    r.appendDouble(v);
    return r;
}

// A positive width sets the array size and turns padding on; otherwise there is room for 20
// characters and the pad is 0. The counter starts at size + 1, the true size of the array with its
// NUL. A failed allocation leaves the string null.
void OwnedString::setInt(int32_t v, int width, unsigned radix, char pad)
{
    uint64_t size = width > 0 ? static_cast<uint64_t>(width) : 20;
    char* p = allocText(size);
    if (!p) return clear();
    uint64_t counter = size + 1;
    formatSigned(v, p, counter, width > 0 ? pad : 0, radix);
    take(p);
}

void OwnedString::setUnsigned(uint64_t v, int width, unsigned radix, char pad)
{
    uint64_t size = width > 0 ? static_cast<uint64_t>(width) : 20;
    char* p = allocText(size);
    if (!p) return clear();
    uint64_t counter = size + 1;
    formatUnsigned(v, p, counter, width > 0 ? pad : 0, radix, false);
    take(p);
}

void OwnedString::setDouble(double v, int width, int fractionDigits, char pad)
{
    uint64_t size = width > 0 ? static_cast<uint64_t>(width) : 30;
    char* p = allocText(size);
    if (!p) return clear();
    uint64_t counter = size + 1;
    roundedToText(v, p, counter, fractionDigits, width > 0 ? pad : 0);
    take(p);
}

// Asking for more characters than there are changes nothing instead of emptying the text. The + 1
// moves the NUL as well: removing 2 from "hello" shifts 4 bytes and leaves "llo".
void OwnedString::eraseFront(size_t n)
{
    size_t len = length();
    if (len < n || n == 0) return;
    std::memmove(text, text + n, len - n + 1);
}

void OwnedString::trimLeft()
{
    if (!text) return;
    size_t i = 0;
    while (isBlankChar(text[i])) ++i;
    // The ranges overlap, so this has to be memmove.
    if (i) std::memmove(text, text + i, std::strlen(text + i) + 1);
}

void OwnedString::trimRight()
{
    if (!text) return;
    size_t n = std::strlen(text);
    while (n > 0 && isBlankChar(text[n - 1])) text[--n] = 0;
}

// Changes only the letters a to z, whatever the locale; bytes of 128 and above stay as they are.
void OwnedString::toUpper()
{
    if (!text) return;
    for (char* p = text; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
}

void OwnedString::toLower()
{
    if (!text) return;
    for (char* p = text; *p; ++p)
        if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
}

// Searching for 0 is refused because the terminator is not part of the text. A replacement of 0
// cuts the text at the first match.
void OwnedString::replaceChar(char a, char b)
{
    if (!text || a == 0) return;
    for (char* p = text; *p; ++p)
        if (*p == a) *p = b;
}

void OwnedString::replaceBlanks(char c)
{
    if (!text) return;
    for (char* p = text; *p; ++p)
        if (isBlankChar(*p)) *p = c;
}

// Works per byte, so a UTF-8 character of two bytes turns into two copies of c.
void OwnedString::replaceNonAscii(char c)
{
    if (!text) return;
    for (char* p = text; *p; ++p)
        if (static_cast<unsigned char>(*p) >= 128) *p = c;
}

// Counts the matches first, then allocates once at the exact size. Replacing "." by "::" in
// "a.b.c" needs 5 - 2 + 4 = 7 characters. Matches do not overlap, and replaced text is not
// searched again. No match or a failed allocation leaves the string as it was.
void OwnedString::replaceAll(const char* search, const char* replacement)
{
    // An empty search text would match everywhere without advancing.
    if (!text || !search || !*search) return;
    if (!replacement) replacement = "";
    size_t ls = std::strlen(search), lt = std::strlen(replacement), len = std::strlen(text);
    size_t count = 0;
    for (const char* p = std::strstr(text, search); p; p = std::strstr(p + ls, search)) ++count;
    if (count == 0) return;
    char* out = allocText(len - ls * count + lt * count);
    if (!out) return;
    char* o = out;
    const char* from = text;
    for (const char* p = std::strstr(from, search); p; p = std::strstr(from, search)) {
        std::memcpy(o, from, static_cast<size_t>(p - from));
        o += p - from;
        std::memcpy(o, replacement, lt);
        o += lt;
        // Both passes step over the whole match, so they find the same number of matches and the
        // output fits.
        from = p + ls;
    }
    std::strcpy(o, from);
    take(out);
}

// An empty string stays empty, since adding a separator would turn it into a root path. Either
// kind of slash already at the end is accepted, even if it differs from sep.
void OwnedString::ensureTrailingSeparator(char sep)
{
    size_t len = length();
    if (len == 0 || isSeparator(text[len - 1])) return;
    char s[2] = {sep, 0};
    append(s);
}

// Removes one separator only: "a//" becomes "a/".
void OwnedString::dropTrailingSeparator()
{
    size_t len = length();
    if (len > 0 && isSeparator(text[len - 1])) text[len - 1] = 0;
}

void OwnedString::setSeparators(char sep)
{
    if (!text) return;
    for (char* p = text; *p; ++p)
        if (isSeparator(*p)) *p = sep;
}

// Removes each ".." together with the component before it, in place: "a/b/../c" becomes "a/c".
// Each pass handles the first ".." and then starts over, because the cut changes which component
// comes before the next one. The text gets shorter on every pass, so the loop ends.
void OwnedString::collapseParentDirs()
{
    if (!text) return;
    for (;;) {
        // The first component that is exactly "..".
        size_t start = 0, prevStart = 0;
        bool found = false, first = true;
        size_t i = 0;
        for (;;) {
            size_t end = start;
            while (text[end] && !isSeparator(text[end])) ++end;
            if (end - start == 2 && text[start] == '.' && text[start + 1] == '.') {
                found = true;
                i = end;
                break;
            }
            if (!text[end]) break;
            prevStart = start;
            start = end + 1;
            first = false;
        }
        if (!found) return;
        // A leading ".." has no component before it, so it is removed alone: "../x" becomes "x".
        size_t cutFrom = first ? start : prevStart;
        size_t cutTo = text[i] ? i + 1 : i;  // with its separator
        std::memmove(text + cutFrom, text + cutTo, std::strlen(text + cutTo) + 1);
    }
}

bool OwnedString::equals(const char* s) const { return compareStrings(text, s) == 0; }

int OwnedString::compare(const char* s) const { return compareStrings(text, s); }

bool OwnedString::isBlank() const
{
    if (!text) return true;
    for (const char* p = text; *p; ++p)
        if (!isBlankChar(*p)) return false;
    return true;
}

// Hands out the lines without copying them, by placing a NUL at each break for the length of the
// call. The listener must therefore not change or free this string, and must copy a line it wants
// to keep. With separator 0, CR, LF and their pairs are the breaks; otherwise only the separator
// is.
void OwnedString::forEachLine(char separator, t_string_split_listner& listener)
{
    if (!text) {
        listener.processLine("");
        return;
    }
    char* p = text;
    char* lineStart = p;
    while (*p) {
        char c = *p;
        size_t breakLength = 0;
        if (separator != 0) {
            if (c == separator) breakLength = 1;
        } else if (c == '\r' || c == '\n') {
            breakLength = 1;
            char next = p[1];
            // Two different characters form one break, while two equal ones are two breaks with an
            // empty line between them.
            if ((next == '\r' || next == '\n') && next != c) breakLength = 2;
        }
        if (breakLength == 0) {
            ++p;
            continue;
        }
        *p = 0;
        listener.processLine(lineStart);
        *p = c;
        p += breakLength;
        lineStart = p;
    }
    // The rest is delivered even when empty, so "a\n" gives "a" and then "".
    listener.processLine(lineStart);
}

// ---------------------------------------------------------------------------
// InlineString

void InlineString::clearRaw()
{
    std::memset(bytes, 0, sizeof bytes);
    bytes[15] = 1;
}

// Copied out with memcpy because the byte array need not be aligned for a pointer. Meaningful only
// while the last byte is nonzero.
char* InlineString::heapPtr() const
{
    char* p;
    std::memcpy(&p, bytes, sizeof p);
    return p;
}

InlineString::InlineString(const char* s)
{
    // assign() frees the previous content, so the bytes must hold a valid empty state before it
    // runs.
    clearRaw();
    assign(s);
}

InlineString::InlineString(const InlineString& o)
{
    clearRaw();
    assign(o.c_str());
}

InlineString& InlineString::operator=(const InlineString& o)
{
    if (this != &o) assign(o.c_str());
    return *this;
}

InlineString::~InlineString() { clear(); }

// Up to 14 characters fit inside with their NUL in bytes 0 to 14, leaving byte 15 for the layout
// mark; 15 or more go to the heap. If that allocation fails, the string ends up empty.
void InlineString::assign(const char* s)
{
    size_t n = stringLength(s);
    // Copy before freeing: s may be this string's own heap text.
    if (n > 14) {
        char* p = copyOf(s, n);
        clear();
        if (!p) return;
        std::memcpy(bytes, &p, sizeof p);
        return;
    }
    // The short text goes through a temporary because clear() wipes the bytes, and s may point
    // into them.
    char tmp[15];
    if (n) std::memcpy(tmp, s, n);
    tmp[n] = 0;
    clear();
    if (n == 0) return;
    std::memcpy(bytes, tmp, n + 1);
    bytes[15] = 0;
}

// For inline text the pointer leads into the object itself, so it is valid only until the string
// is changed or destroyed. The result is not null.
const char* InlineString::c_str() const
{
    if (bytes[15] == 0) return bytes;
    char* p = heapPtr();
    return p ? p : "";
}

void InlineString::clear()
{
    if (bytes[15] != 0) std::free(heapPtr());
    clearRaw();
}

bool InlineString::isEmpty() const { return *c_str() == 0; }

int InlineString::compare(const InlineString& o) const { return compareStrings(c_str(), o.c_str()); }

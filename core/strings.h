// The engine's own string types and C-string primitives.
//
// Conventions that every function here keeps:
// - Strings are NUL-terminated byte strings; characters compare as signed bytes
//   and no locale is consulted.
// - A null text is the empty text, for arguments and for a string's own array.
// - Blank means tab, line feed, form feed, carriage return or space (9, 10, 12,
//   13, 32); vertical tab is not blank.
// - String arrays come from malloc and go back with free, so a text made by
//   duplicateString can be handed to any owner here.
// - Nothing throws; allocation failures are not reported.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// C-string and memory primitives (standard contracts unless noted; null = "").

bool isBlankChar(char c);

size_t stringLength(const char* s);
size_t stringLengthOrZero(const char* s);  // 0 for null
char* copyString(char* dst, const char* src);
// Copies until n characters are copied or the NUL has been copied; unlike
// strncpy it never pads with zeros and does not terminate a cut copy.
char* copyStringN(char* dst, const char* src, size_t n);
char* concatString(char* dst, const char* src);
int compareStrings(const char* a, const char* b);  // -1, 0 or 1 (signed bytes)
int compareStringsN(const char* a, const char* b, size_t n);
// The first occurrence of needle in haystack, or null. An empty needle is
// found at position 0.
const char* findString(const char* haystack, const char* needle);
char* duplicateString(const char* s);  // malloc'd copy; null for null

// Forward copy: 8 bytes at a time when both addresses and the length are
// multiples of 8, else byte by byte. Overlap with dst after src replicates.
void copyMemory(void* dst, const void* src, size_t length);
void fillMemory(void* dst, unsigned char byte, size_t length);
// Whole 64-bit words only: length / 8 of them; nothing below 8 bytes.
void copyWords(void* dst, const void* src, size_t length);
void fillWords(void* dst, uint64_t word, size_t length);

// ---------------------------------------------------------------------------
// Hashes over signed bytes; a null text hashes like the empty text.

uint64_t hashString(const char* s);    // h = 0; h ^= c+7; h *= c+7
uint32_t hashString32(const char* s);  // h = 0xADEFEDBC; h = h*(c+1) + 1435

// Position of the last "." after the last "/" or "\", else the length.
size_t extensionPos(const char* path);
// Position just after the last "/" or "\"; 0 when there is none.
size_t fileNamePos(const char* path);

// ---------------------------------------------------------------------------

// Receiver of OwnedString::forEachLine pieces. The text is terminated in
// place for the call only; the receiver must not keep or change the string.
class t_string_split_listner {
public:
    virtual ~t_string_split_listner() = default;
    virtual void processLine(const char* line) = 0;
};

// The plain heap string used everywhere: one owned pointer to a
// NUL-terminated array, null meaning the empty text.
class OwnedString {
public:
    char* text = nullptr;

    OwnedString() = default;
    explicit OwnedString(const char* s);
    OwnedString(const OwnedString& o);
    OwnedString(OwnedString&& o) noexcept;
    OwnedString& operator=(const OwnedString& o);
    OwnedString& operator=(OwnedString&& o) noexcept;
    ~OwnedString();

    const char* c_str() const { return text ? text : ""; }  // never null
    size_t length() const;
    bool isEmpty() const { return !text || !*text; }

    // Assignment
    void assign(const char* s);                      // null gives null
    void assignRange(const char* begin, const char* end);
    // Copies n source characters; after each escape character the next
    // source character is skipped, so a doubled escape becomes one.
    void assignUnescaped(const char* s, size_t n, char escape);
    // Copies at most n characters into the existing array (which the caller
    // made large enough, e.g. with resize) and terminates it.
    void copyInto(const char* s, size_t n);
    // A fresh array of n characters (not initialised) with a NUL at n.
    void resize(size_t n);
    void repeat(const char* s, size_t n);
    void clear();
    void forget();  // drops a borrowed pointer without freeing it

    // Growing
    void append(const char* s);  // null changes nothing
    void prepend(const char* s);
    void appendInt(int32_t v);
    void appendUnsigned(uint64_t v);
    void appendHex(uint64_t v);  // upper-case digits, no prefix
    void appendFloat(float v);   // rounded form, 5 fraction digits
    void appendDouble(double v); // rounded form, 5 fraction digits
    void padTo(size_t width, char c, bool atFront);

    // A new string: this one plus something
    OwnedString plus(const char* s) const;
    OwnedString plusInt(int32_t v) const;
    OwnedString plusUnsigned(uint64_t v) const;
    OwnedString plusHex(uint64_t v) const;
    OwnedString plusFloat(float v) const;
    OwnedString plusDouble(double v) const;

    // Setting from a number. A width of 0 or less: no padding, at most 20
    // characters (integers) or 30 (doubles); a width w: exactly w characters,
    // padded to w with the padding character (cut when the number is longer).
    void setInt(int32_t v, int width, unsigned radix, char pad);
    void setUnsigned(uint64_t v, int width, unsigned radix, char pad);
    void setDouble(double v, int width, int fractionDigits, char pad);

    // Editing in place
    void eraseFront(size_t n);  // nothing when the text is shorter than n
    void trimLeft();
    void trimRight();
    void toUpper();  // ASCII letters only
    void toLower();
    void replaceChar(char a, char b);
    void replaceBlanks(char c);
    void replaceNonAscii(char c);  // bytes of 128 and above
    // Every non-overlapping occurrence, left to right. An empty or null
    // search text leaves the string unchanged.
    void replaceAll(const char* search, const char* replacement);

    // Paths ("/" and "\" both separate)
    void ensureTrailingSeparator(char sep);
    void dropTrailingSeparator();
    void setSeparators(char sep);
    void collapseParentDirs();

    // Tests
    bool equals(const char* s) const;  // null and "" are equal
    int compare(const char* s) const;  // -1, 0, 1 in signed byte order
    bool isBlank() const;

    // Hands each line (separator 0: CR, LF, CR LF, LF CR) or each piece
    // between separators to the listener; the rest after the last break is
    // handed over too, also when empty.
    void forEachLine(char separator, t_string_split_listner& listener);

private:
    void take(char* fresh);  // frees the old array, keeps fresh
};

// A 16-byte small string: up to 14 characters inline, longer texts on the
// heap. Byte 15 is the heap flag (1 = heap or empty, 0 = inline).
class InlineString {
public:
    InlineString() { clearRaw(); }
    explicit InlineString(const char* s);
    InlineString(const InlineString& o);
    InlineString& operator=(const InlineString& o);
    ~InlineString();

    void assign(const char* s);  // null (or "") leaves it cleared
    const char* c_str() const;   // "" when cleared
    void clear();
    bool isEmpty() const;
    int compare(const InlineString& o) const;  // -1, 0, 1 in signed byte order
    bool isInline() const { return bytes[15] == 0; }

private:
    void clearRaw();
    char* heapPtr() const;  // the pointer kept in the first bytes
    alignas(8) char bytes[16];
};

static_assert(sizeof(InlineString) == 16, "InlineString is 16 bytes");

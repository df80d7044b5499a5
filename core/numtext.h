// Number text: the engine's fixed rules for writing numbers as text and
// reading them back, and the cursor scanners that parsers share.
//
// Writing. Every writer takes a buffer and a remaining-length counter: the
// bytes still free, terminator included. A writer never writes past it, always
// leaves a NUL when the counter is at least 1 (and writes nothing at all when
// it is 0), decrements the counter by the characters it wrote (the NUL stays
// counted as free, so writers chain) and returns the position of the NUL.
// Output that does not fit is cut, never reallocated.
//
// Padding. With a padding character, a number is padded at the front up to
// the whole room it was given (counter minus the NUL), the padding going
// before a minus sign: -42 with counter 7 and '0' is "000-42". Padding
// character 0 means no padding.
//
// Decimal digits of doubles are cut, never rounded, except that the rounded
// form rounds when rounding shortens the text: with 5 fraction digits 2.5 is
// "2.5", 0.99999999 is "1" and 0.123456 is "0.12345". Infinities and NaN have
// no digits: they are written as "0" (with "-" for negative infinity).
//
// Reading. Cursor functions take a pointer to a text pointer and advance it
// past what they read. A parse that finds no digits returns 0 and does not
// move the cursor. A null cursor or text reads as the empty text.
#pragma once

#include <cstddef>
#include <cstdint>

// Digit of x (non-negative) at position p: 1 units, 2 tens, 0 the first
// fraction digit, -1 the second. Always 0..9.
int decimalDigitAt(double x, int p);
// Number of integer digits of x (non-negative), at least 1.
int integerDigitCount(double x);
// Writes the padding (counter minus width characters, one fewer when
// negative) and then the minus sign when negative and room is left.
char* padAndSign(char* buf, uint64_t& counter, uint64_t width, char pad, bool negative);

// Digits 0-9, A-Z for 10-35, a onward for 36 and above. A radix below 2
// writes only the NUL.
char* formatUnsigned(uint64_t v, char* buf, uint64_t& counter, char pad, unsigned radix,
                     bool negative);
char* formatSigned(int32_t v, char* buf, uint64_t& counter, char pad, unsigned radix);
// Exactly fractionDigits cut fraction digits.
char* fixedToText(double x, char* buf, uint64_t& counter, int fractionDigits, char pad);
// The same, but only the NUL when fewer than 2 bytes are free.
char* fixedToTextSafe(double x, char* buf, uint64_t& counter, int fractionDigits, char pad);
// The engine's usual decimal form: at most fractionDigits, no trailing zeros.
char* roundedToText(double x, char* buf, uint64_t& counter, int fractionDigits, char pad);
// The rounded form when the decimal exponent's magnitude is at most
// maxPlainExponent (and for 0), else mantissa, "e" and exponent: 1.5e-6.
char* expToText(double x, char* buf, uint64_t& counter, int fractionDigits,
                int maxPlainExponent);

// Appenders that write at the end of a C string the caller sized.
char* appendDecimal(char* s, int32_t v);                // counter 30
char* appendPadded(char* s, uint64_t v, int width);      // exactly width digits
char* appendFloatText(char* s, float v);                 // counter 12, 5 fixed digits
char* appendDouble(char* s, double v, uint64_t counter, int fractionDigits);  // fixed form

// ---------------------------------------------------------------------------
// Text to number

// Digits 0-9, a-z / A-Z for 10-35 (radix up to 36); wraps at 64 bits.
uint64_t parseUnsigned(const char** cursor, unsigned radix);
int64_t parseSigned(const char** cursor, unsigned radix);  // optional "-"
int32_t parseIntAt(const char** cursor);                     // radix 10
int32_t parseIntRadix(const char** cursor, unsigned radix);
// Digits, optional "." and digits, optional e/E, "+" and signed exponent.
// No leading blanks and no "+" before the number.
double parseDouble(const char** cursor);
double parseDoubleSigned(const char** cursor);  // optional "-"

// ---------------------------------------------------------------------------
// Cursor scanners

const char* skipBlanks(const char** cursor);  // returns the new position
// A letter or "_" starts an identifier; letters, digits and "_" continue it.
bool skipIdentifier(const char** cursor);
// The identifier under the cursor into buf (size bytes with the NUL); false,
// an empty buffer and an unmoved cursor when there is none or it does not fit.
bool readIdentifier(const char** cursor, char* buf, size_t size);
// The first n characters of text (fewer when it ends sooner) into buf of
// size bytes, terminated; false (and an empty buffer) when n is 0 or not
// below size.
bool copyTokenText(char* buf, size_t size, const char* text, size_t n);
// Steps over the character under the cursor when it is one of set.
bool skipOneOf(const char** cursor, const char* set);
// 1-based position of text in a null-terminated list; with n > 0 only the
// first n characters are compared. 0 when absent.
int findInList(const char* const* list, const char* text, size_t n = 0);

// Mutable-text forms of the cursor functions.
inline uint64_t parseUnsigned(char** c, unsigned r) { return parseUnsigned(const_cast<const char**>(c), r); }
inline int64_t parseSigned(char** c, unsigned r) { return parseSigned(const_cast<const char**>(c), r); }
inline int32_t parseIntAt(char** c) { return parseIntAt(const_cast<const char**>(c)); }
inline int32_t parseIntRadix(char** c, unsigned r) { return parseIntRadix(const_cast<const char**>(c), r); }
inline double parseDouble(char** c) { return parseDouble(const_cast<const char**>(c)); }
inline double parseDoubleSigned(char** c) { return parseDoubleSigned(const_cast<const char**>(c)); }
inline char* skipBlanks(char** c) { return const_cast<char*>(skipBlanks(const_cast<const char**>(c))); }
inline bool skipIdentifier(char** c) { return skipIdentifier(const_cast<const char**>(c)); }
inline bool readIdentifier(char** c, char* b, size_t s) { return readIdentifier(const_cast<const char**>(c), b, s); }
inline bool skipOneOf(char** c, const char* set) { return skipOneOf(const_cast<const char**>(c), set); }

// The toolkit string: one owned NUL-terminated text, null meaning empty, and
// its counted form `PGString` (made by `MultBase::newString`).
//
// Whitespace here is tab, line feed, form feed, carriage return and space.
// Numbers are written as the core number formatting writes them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/autoobject.h"

class pgString {
public:
    pgString() = default;
    explicit pgString(const char* text);
    pgString(const pgString& other);
    pgString& operator=(const pgString& other);
    virtual ~pgString();

    virtual bool isBlank() const;
    // Nothing for size 0; else at most size - 1 characters and a NUL.
    virtual void copyTo(char* buffer, size_t size) const;
    // Replaces the text by a writable buffer of `length` characters (NUL at
    // its end); null when memory ran out.
    virtual char* reserve(size_t length);
    virtual size_t length() const;
    virtual void trim();
    virtual void clear();
    virtual bool equals(const pgString& other) const;
    virtual bool equalsText(const char* text) const;
    virtual bool differsText(const char* text) const;
    virtual void appendHex(uint64_t value);
    virtual void appendUnsigned(uint64_t value);
    virtual void appendDouble(double value);
    virtual void appendFloat(float value);
    virtual void appendInt(int32_t value);
    virtual void appendText(const char* text);
    // A copy of this string built in `result`, with the matching append.
    virtual pgString& plusHex(pgString& result, uint64_t value) const;
    virtual pgString& plusUnsigned(pgString& result, uint64_t value) const;
    virtual pgString& plusFloat(pgString& result, double value) const;
    virtual pgString& plusDouble(pgString& result, double value) const;
    virtual pgString& plusInt(pgString& result, int32_t value) const;
    virtual pgString& plusText(pgString& result, const char* text) const;
    virtual void assignText(const char* text);
    virtual void assign(const pgString& other);

    const char* c_str() const { return text ? text : ""; }

private:
    char* text = nullptr;  // owned
};

class PGString : public PGObject, public pgString {};

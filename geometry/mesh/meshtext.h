// A cursor over the text of a mesh file: blank-separated tokens read as
// numbers, with the line structure kept (a token read never crosses a line
// end unless the reader asks for the next token anywhere).
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

class MeshText {
public:
    MeshText(const char* text, size_t size) : text(text), size(size) {}

    bool atEnd() const { return pos >= size; }
    size_t remaining() const { return pos < size ? size - pos : 0; }
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
    static bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

    void skipBlanks()
    {
        while (pos < size && isBlank(text[pos])) ++pos;
    }
    void skipSpace()
    {
        while (pos < size && (isBlank(text[pos]) || isLineEnd(text[pos]) || text[pos] == 0)) ++pos;
    }
    // Past the next line end (CR, LF, CR LF).
    void skipLine()
    {
        while (pos < size && !isLineEnd(text[pos])) ++pos;
        if (pos < size && text[pos] == '\r') ++pos;
        if (pos < size && text[pos] == '\n') ++pos;
    }
    // A token before the end of the current line.
    bool lineHasToken()
    {
        skipBlanks();
        return pos < size && !isLineEnd(text[pos]);
    }
    // The token at the cursor on this line (possibly empty), cursor after it.
    size_t lineToken(const char*& start)
    {
        skipBlanks();
        start = text + pos;
        const size_t from = pos;
        while (pos < size && !isBlank(text[pos]) && !isLineEnd(text[pos])) ++pos;
        return pos - from;
    }
    // The rest of the line without surrounding blanks; cursor at the line end.
    size_t restOfLine(const char*& start)
    {
        skipBlanks();
        start = text + pos;
        size_t from = pos;
        while (pos < size && !isLineEnd(text[pos])) ++pos;
        size_t end = pos;
        while (end > from && isBlank(text[end - 1])) --end;
        return end - from;
    }

    // Numbers anywhere ahead (line ends skipped).
    bool readFloat(float& v)
    {
        skipSpace();
        double d = 0;
        if (!number(d))
            return false;
        v = float(d);
        return true;
    }
    bool readInteger(long long& v)
    {
        skipSpace();
        return integer(v);
    }
    bool readCount(uint64_t& v)
    {
        long long n = 0;
        if (!readInteger(n) || n < 0)
            return false;
        v = uint64_t(n);
        return true;
    }
    // Numbers on the current line only.
    bool lineFloat(float& v)
    {
        if (!lineHasToken())
            return false;
        double d = 0;
        if (!number(d))
            return false;
        v = float(d);
        return true;
    }

    // Parses a whole token as a number; the cursor moves past the token only
    // when it is one.
    bool number(double& v)
    {
        char buffer[80];
        const size_t n = token(buffer, sizeof buffer);
        if (n == 0)
            return false;
        char* end = nullptr;
        v = std::strtod(buffer, &end);
        if (end != buffer + n)
            return false;
        pos += n;
        return true;
    }
    bool integer(long long& v)
    {
        char buffer[32];
        const size_t n = token(buffer, sizeof buffer);
        if (n == 0)
            return false;
        char* end = nullptr;
        errno = 0;
        v = std::strtoll(buffer, &end, 10);
        if (end != buffer + n || errno != 0)
            return false;
        pos += n;
        return true;
    }

    const char* text;
    size_t size;
    size_t pos = 0;

private:
    // The token at the cursor copied into buffer (0 when empty or too long).
    size_t token(char* buffer, size_t capacity) const
    {
        size_t n = 0;
        while (pos + n < size && !isBlank(text[pos + n]) && !isLineEnd(text[pos + n]) && text[pos + n] != 0) {
            if (n + 1 >= capacity)
                return 0;
            buffer[n] = text[pos + n];
            ++n;
        }
        buffer[n] = 0;
        return n;
    }
};

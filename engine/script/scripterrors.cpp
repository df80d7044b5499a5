#include "engine/script/scripterrors.h"

#include <cstdint>
#include <cstring>

#include "core/textstream.h"
#include "engine/script/textscanner.h"

namespace {

const char* const kMessages[parseErrorCodeCount] = {
    "",
    "",
    "Unknown operator",
    "Unexpected end of expression",
    "Unknown symbol",
    "Unexpected end of file",
    "Unknown command",
    "Type mismatch",
    "No memory",
    "Symbol declared twice",
    "I/O error",
    "Nested error",
    "Network error",
    "<silent error>",
    "String too long",
    "Unexpected character",
    "Interrupted by user",
    "Bad argument",
    "Wrong attribute order",
};

}  // namespace

const char* parseErrorMessage(int32_t code)
{
    if (code < 0 || code >= parseErrorCodeCount) return "";
    return kMessages[code];
}

bool ParseErrorRecord::set(int32_t errorCode, const char* text, const char* position)
{
    if (code != parseOk) return false;
    code = errorCode;
    message.assign(text);
    if (position) errorPos = position;
    return true;
}

void ParseErrorRecord::setNested()
{
    code = parseNestedError;
    message.clear();
}

void ParseErrorRecord::clear()
{
    code = parseOk;
    tokenStart = nullptr;
    errorPos = nullptr;
    message.clear();
}

const char* ParseErrorRecord::reportText() const
{
    return code == parseCustom ? message.c_str() : parseErrorMessage(code);
}

void ReaderTextState::start(const char* text)
{
    cursor = text;
    cursorRef = &cursor;
    error.clear();
}

bool reportTextError(PGTextStream& out, const ParseErrorRecord& err, const char* text,
                     const char* sourceName, int32_t lineOffset)
{
    if (err.code == parseOk || err.code == parseSilentError) return false;
    out.endLine(lineEndNewLine);
    out.print("!!! Error");

    const char* errorPos = err.errorPos;
    const char* tokenStart = err.tokenStart;
    const char* textEnd = text ? text + std::strlen(text) : nullptr;
    // Positions are compared as addresses: a position of another buffer is
    // treated as outside this text.
    uintptr_t lo = reinterpret_cast<uintptr_t>(text);
    uintptr_t hi = reinterpret_cast<uintptr_t>(textEnd);
    uintptr_t ep = reinterpret_cast<uintptr_t>(errorPos);
    uintptr_t tp = reinterpret_cast<uintptr_t>(tokenStart);
    bool located = text && errorPos && ep >= lo && ep <= hi;
    if (located) {
        if (!tokenStart || tp < lo || tp >= hi) tokenStart = errorPos;
        const char* lineStart = text;
        const char* lineEnd = text;
        int32_t breaks = TextScanner::lineOf(text, errorPos, &lineStart, &lineEnd);
        if (sourceName) out.print(" in '").print(sourceName).print("'");
        out.print(" line ").printInt32(static_cast<int32_t>(
            static_cast<uint32_t>(lineOffset) + static_cast<uint32_t>(breaks) + 1u));
        out.endLine(lineEndFinish);

        // Both lines are built whole: a script may be one very long line.
        size_t n = static_cast<size_t>(lineEnd - lineStart);
        OwnedString line;
        line.resize(4 + n);
        std::memcpy(line.text, "!!! ", 4);
        for (size_t i = 0; i < n; ++i) line.text[4 + i] = isBlankChar(lineStart[i]) ? ' ' : lineStart[i];
        out.print(line.c_str());
        out.endLine(lineEndFinish);

        size_t m = errorPos >= lineStart ? static_cast<size_t>(errorPos - lineStart) + 1 : 0;
        OwnedString marker;
        marker.resize(4 + m);
        std::memcpy(marker.text, "!!! ", 4);
        for (size_t i = 0; i < m; ++i) {
            const char* p = lineStart + i;
            marker.text[4 + i] = p < tokenStart ? ' ' : p == tokenStart ? '^' : '_';
        }
        out.print(marker.c_str());
    }
    out.endLine(lineEndFinish);
    out.print("!!! ").print(err.reportText());
    out.endLine(lineEndFinish);
    return true;
}

bool reportBinaryError(PGTextStream& out, const ParseErrorRecord& err)
{
    if (err.code == parseOk || err.code == parseSilentError) return false;
    out.endLine(lineEndNewLine);
    out.print("!!! Error in binary script");
    out.endLine(lineEndFinish);
    if (err.errorPos) {
        out.print("!!! Adress = ").printHex(reinterpret_cast<uintptr_t>(err.errorPos));
        out.endLine(lineEndFinish);
    }
    out.print("!!! ").print(err.reportText());
    out.endLine(lineEndFinish);
    return true;
}

#include "engine/script/scripterrors.h"

#include <atomic>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/sockets.h"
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
    followsReport = false;
    if (position) errorPos = position;
    return true;
}

void ParseErrorRecord::setNested()
{
    code = parseNestedError;
    message.clear();
    followsReport = true;
}

void ParseErrorRecord::clear()
{
    code = parseOk;
    tokenStart = nullptr;
    errorPos = nullptr;
    message.clear();
    followsReport = false;
}

const char* ParseErrorRecord::reportText() const
{
    return code == parseCustom ? message.c_str() : parseErrorMessage(code);
}

const char* endingSignalName(int signal)
{
    return signal == SIGTERM ? "SIGTERM" : signal == SIGHUP ? "SIGHUP" : signal == SIGQUIT ? "SIGQUIT" : nullptr;
}

namespace {
std::atomic<uint64_t> gBreakLines{0};
}

void noteBreakLineShown() { gBreakLines.fetch_add(1); }
uint64_t breakLinesShown() { return gBreakLines.load(); }

void printBreakLine(PGTextStream& log, int signal)
{
    noteBreakLineShown();
    const char* name = endingSignalName(signal);
    if (!name) {
        log.print("!!! Script parsing interrupted by user.").endl(1);
        return;
    }
    log.print("!!! Script parsing ended by ").print(name).print(" (signal ").printInt32(signal).print(").").endl(1);
}

namespace {
// The report's text: a break by a signal other than Ctrl+C names it.
std::string reportedText(PGTextStream& out, const ParseErrorRecord& err)
{
    const int signal = err.code == parseInterrupted ? out.lastSignal() : 0;
    if (const char* name = endingSignalName(signal)) {
        noteBreakLineShown();
        return std::string("Ended by ") + name + " (signal " + std::to_string(signal) + ")";
    }
    return err.reportText();
}
}  // namespace

void ReaderTextState::start(const char* text)
{
    cursor = text;
    cursorRef = &cursor;
    error.clear();
}

namespace {

// The chain of one failure's reports on this thread (see ScriptLevelGuard).
struct LevelChain {
    int32_t running = 0;      // nested levels whose statements run
    int32_t shown = 0;        // level lines shown since the innermost report
    int64_t held = 0;         // level lines held back since then
    // The newest held lines, a ring: one more than are shown, so that a
    // single left-out level is shown instead of a line that counts it.
    // Plain buffers, not strings: a thread-local object with a destructor
    // would keep the engine library mapped until the thread ends, so a host
    // could no longer unload it.
    static constexpr int32_t ringSize = ScriptLevelGuard::lastLevels + 1;
    static constexpr size_t lineBytes = 1024;
    char last[ringSize][lineBytes];
    int32_t lastCount = 0;
    int32_t lastNext = 0;
};

thread_local LevelChain gChain;

void printLine(PGTextStream& out, const std::string& line)
{
    // The script's own text may name a network file with its password.
    out.print(redactPasswords(line).c_str());
    out.endLine(lineEndFinish);
}

// Shows what was held back: the count of levels left out, then the last ones.
void flushHeld(PGTextStream& out)
{
    LevelChain& c = gChain;
    if (c.held > 0) {
        int32_t shown = c.lastCount;
        if (c.held > LevelChain::ringSize) {
            shown = ScriptLevelGuard::lastLevels;
            out.print("!!! ").print(out.isUtf8() ? "\xE2\x80\xA6 " : "... ");
            out.printUInt64(static_cast<uint64_t>(c.held - shown)).print(" more levels");
            out.endLine(lineEndFinish);
        }
        for (int32_t i = 0; i < shown; ++i) {
            const int32_t slot = (c.lastNext - shown + i + LevelChain::ringSize) % LevelChain::ringSize;
            out.print(c.last[slot]);
            out.endLine(lineEndFinish);
        }
    }
    c.held = 0;
    c.lastCount = 0;
    c.lastNext = 0;
}

void reportLevel(PGTextStream& out, const std::string& line)
{
    LevelChain& c = gChain;
    if (c.running == 0) {
        // Nothing runs around this parse: the chain ends with its line.
        flushHeld(out);
        printLine(out, line);
        c.shown = 0;
        return;
    }
    if (c.held == 0 && c.shown < ScriptLevelGuard::shownLevels) {
        printLine(out, line);
        ++c.shown;
        return;
    }
    ++c.held;
    // A longer line is cut at a character boundary.
    size_t n = std::min(line.size(), LevelChain::lineBytes - 1);
    while (n > 0 && n < line.size() && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) --n;
    std::memcpy(c.last[c.lastNext], line.data(), n);
    c.last[c.lastNext][n] = 0;
    c.lastNext = (c.lastNext + 1) % LevelChain::ringSize;
    if (c.lastCount < LevelChain::ringSize) ++c.lastCount;
}

// A new innermost report: what an unfinished chain held back comes first.
void startChain(PGTextStream& out)
{
    flushHeld(out);
    gChain.shown = 0;
}

struct ErrorLocation {
    bool located = false;
    const char* lineStart = nullptr;
    const char* lineEnd = nullptr;
    const char* tokenStart = nullptr;
    const char* errorPos = nullptr;
    uint32_t lineNumber = 0;
};

ErrorLocation locate(const char* errorPos, const char* tokenStart, const char* text, int32_t lineOffset)
{
    ErrorLocation at;
    const char* textEnd = text ? text + std::strlen(text) : nullptr;
    // Positions are compared as addresses: a position of another buffer is
    // treated as outside this text.
    uintptr_t lo = reinterpret_cast<uintptr_t>(text);
    uintptr_t hi = reinterpret_cast<uintptr_t>(textEnd);
    uintptr_t ep = reinterpret_cast<uintptr_t>(errorPos);
    uintptr_t tp = reinterpret_cast<uintptr_t>(tokenStart);
    if (!text || !errorPos || ep < lo || ep > hi) return at;
    if (!tokenStart || tp < lo || tp >= hi) tokenStart = errorPos;
    at.located = true;
    at.lineStart = text;
    at.lineEnd = text;
    int32_t breaks = TextScanner::lineOf(text, errorPos, &at.lineStart, &at.lineEnd);
    at.tokenStart = tokenStart;
    at.errorPos = errorPos;
    at.lineNumber = static_cast<uint32_t>(lineOffset) + static_cast<uint32_t>(breaks) + 1u;
    return at;
}

// The one line of an enclosing level: message, place and the start of the
// statement there (cut: a statement may hold a whole script on one line).
std::string levelLine(const ParseErrorRecord& err, const char* text, const char* sourceName,
                      int32_t lineOffset)
{
    constexpr size_t excerptLength = 60;
    std::string line = "!!! ";
    line += err.reportText();
    // The place is where the failed statement starts (its token start), which
    // may be lines above the spot inside it where the nested parse ran.
    ErrorLocation at = locate(err.errorPos, err.tokenStart, text, lineOffset);
    if (at.located && at.tokenStart != at.errorPos) {
        ErrorLocation start = locate(at.tokenStart, at.tokenStart, text, lineOffset);
        if (start.located) at = start;
    }
    if (!at.located) return line;
    if (sourceName) line.append(" in '").append(sourceName).append("'");
    line += " line " + std::to_string(at.lineNumber);
    const char* from = at.tokenStart >= at.lineStart && at.tokenStart < at.lineEnd ? at.tokenStart : at.lineStart;
    while (from < at.lineEnd && isBlankChar(*from)) ++from;
    std::string excerpt;
    const char* p = from;
    for (; p < at.lineEnd && excerpt.size() < excerptLength; ++p) excerpt += isBlankChar(*p) ? ' ' : *p;
    while (!excerpt.empty() && excerpt.back() == ' ') excerpt.pop_back();
    while (p < at.lineEnd && isBlankChar(*p)) ++p;
    if (p < at.lineEnd) excerpt += "...";
    if (!excerpt.empty()) line += ": " + redactPasswords(excerpt);
    return line;
}

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

// The name an "Unknown symbol" error stands at: the one at the error
// position (where an expression found a name it does not know); else the
// one the failed argument starts with (a reader that takes a statement's
// arguments at once leaves its cursor at the statement's end); else the one
// just before the error position. Empty when there is none on the line.
std::string nameAtError(const ErrorLocation& at)
{
    if (!at.located || at.errorPos < at.lineStart || at.errorPos > at.lineEnd) return std::string();
    const auto around = [&](const char* p) {
        const char* begin = p;
        const char* end = p;
        while (begin > at.lineStart && isNameChar(begin[-1])) --begin;
        while (end < at.lineEnd && isNameChar(*end)) ++end;
        return std::string(begin, end);
    };
    if (at.errorPos < at.lineEnd && isNameChar(*at.errorPos)) return around(at.errorPos);
    if (at.tokenStart >= at.lineStart && at.tokenStart < at.errorPos && isNameChar(*at.tokenStart))
        return around(at.tokenStart);
    const char* end = at.errorPos;
    while (end > at.lineStart && isBlankChar(end[-1])) --end;
    return end > at.lineStart && isNameChar(end[-1]) ? around(end - 1) : std::string();
}

}  // namespace

ScriptLevelGuard::ScriptLevelGuard() { ++gChain.running; }

ScriptLevelGuard::~ScriptLevelGuard() { --gChain.running; }

bool reportTextError(PGTextStream& out, const ParseErrorRecord& err, const char* text,
                     const char* sourceName, int32_t lineOffset)
{
    if (err.code == parseOk || err.code == parseSilentError) return false;
    if (err.isLevelOfNestedReport()) {
        reportLevel(out, levelLine(err, text, sourceName, lineOffset));
        return true;
    }
    startChain(out);
    out.endLine(lineEndNewLine);
    out.print("!!! Error");

    ErrorLocation at = locate(err.errorPos, err.tokenStart, text, lineOffset);
    if (at.located) {
        constexpr size_t echoedLineLength = 200;  // longer lines are cut around the error
        constexpr size_t echoContext = 60;        // characters kept before the token
        const char* lineStart = at.lineStart;
        const char* lineEnd = at.lineEnd;
        if (sourceName) out.print(" in '").print(sourceName).print("'");
        out.print(" line ").printInt32(static_cast<int32_t>(at.lineNumber));
        out.endLine(lineEndFinish);

        // A line too long to read (a whole script may be one line) is shown
        // as a window around the error, its cut ends marked with "...".
        const char* from = lineStart;
        const char* to = lineEnd;
        if (to - from > static_cast<ptrdiff_t>(echoedLineLength)) {
            const char* anchor = at.tokenStart < at.errorPos ? at.tokenStart : at.errorPos;
            if (at.errorPos - anchor >= static_cast<ptrdiff_t>(echoedLineLength - echoContext))
                anchor = at.errorPos - (echoedLineLength - echoContext - 1);
            from = anchor - lineStart > static_cast<ptrdiff_t>(echoContext) ? anchor - echoContext : lineStart;
            to = lineEnd - from > static_cast<ptrdiff_t>(echoedLineLength) ? from + echoedLineLength : lineEnd;
        }
        const char* before = from > lineStart ? "..." : "";
        const char* after = to < lineEnd ? "..." : "";

        std::string shown = before;
        for (const char* p = from; p < to; ++p) shown += isBlankChar(*p) ? ' ' : *p;
        shown += after;
        // A network name's password is never echoed.
        out.print("!!! ").print(redactPasswords(shown, true).c_str());
        out.endLine(lineEndFinish);

        std::string marker(std::strlen(before), ' ');
        for (const char* p = from; p <= at.errorPos; ++p) marker += p < at.tokenStart ? ' ' : p == at.tokenStart ? '^' : '_';
        out.print("!!! ").print(marker.c_str());
    }
    out.endLine(lineEndFinish);
    out.print("!!! ").print(reportedText(out, err).c_str());
    if (err.code == parseUnknownSymbol) {
        const std::string name = nameAtError(at);
        if (!name.empty()) out.print(" '").print(name.c_str()).print("'");
    }
    if ((err.code == parseUnexpectedCharacter || err.code == parseUnexpectedEndOfFile ||
         err.code == parseTypeMismatch || err.code == parseUnknownSymbol) &&
        !err.message.isEmpty()) {
        // A reader's detail after the code's own text.
        out.print(": ").print(err.message.c_str());
    }
    out.endLine(lineEndFinish);
    return true;
}

bool reportBinaryError(PGTextStream& out, const ParseErrorRecord& err)
{
    if (err.code == parseOk || err.code == parseSilentError) return false;
    if (err.isLevelOfNestedReport()) {
        reportLevel(out, "!!! " + reportedText(out, err) + " in binary script");
        return true;
    }
    startChain(out);
    out.endLine(lineEndNewLine);
    out.print("!!! Error in binary script");
    out.endLine(lineEndFinish);
    if (err.errorPos) {
        out.print("!!! Address = ").printHex(reinterpret_cast<uintptr_t>(err.errorPos));
        out.endLine(lineEndFinish);
    }
    out.print("!!! ").print(reportedText(out, err).c_str());
    out.endLine(lineEndFinish);
    return true;
}

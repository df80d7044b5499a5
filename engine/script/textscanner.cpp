/*
 * Reads script text through a cursor that callers pass by reference, up to a terminating zero
 * byte. The skip functions step over blanks, comments, strings and bracketed blocks; the read
 * functions build on them, mark where the token starts, parse a value and mostly pass one comma
 * after it. Vectors, axes and coordinate systems first find their closing bracket, then read the
 * numbers inside. Errors go into a record that may be null, which makes the same functions usable
 * as silent probes. Two scans over whole texts look for an unfinished last statement and for
 * blocks nested too deeply.
 */
#include "engine/script/textscanner.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/containers.h"
#include "core/numtext.h"
#include "core/vecmath.h"
#include "engine/script/framemath.h"
#include "core/strings.h"

namespace {

bool isLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool isIdentStart(char ch) { return isLetter(ch) || ch == '_'; }
bool isIdentChar(char ch) { return isIdentStart(ch) || isDigit(ch); }
bool isLineEnd(char ch) { return ch == '\n' || ch == '\r'; }

const double kDegToRad = kPiD / 180.0;

// The mark stops moving once an error is set, so it keeps pointing at the token that was being
// read at that moment.
void markToken(TextScanner::Err* err, const char* c)
{
    if (err && err->ok()) err->tokenStart = c;
}

// Skips an identifier; false (cursor unmoved) when none starts here.
bool skipIdent(const char*& c)
{
    if (!isIdentStart(*c)) return false;
    while (isIdentChar(*c)) ++c;
    return true;
}

}  // namespace

namespace TextScanner {

void setError(Err* err, int32_t code, const char* message, const char* position)
{
    if (err) err->set(code, message, position);
}

bool ok(const Err* err) { return !err || err->ok(); }

static void skipMark(const char*& c)
{
    // The tests stop at the first mismatch, so a text shorter than three bytes is not read past
    // its end.
    if (static_cast<unsigned char>(c[0]) == 0xEF && static_cast<unsigned char>(c[1]) == 0xBB &&
        static_cast<unsigned char>(c[2]) == 0xBF)
        c += 3;
}

// Passes any run of blanks and comments, but stops after one comment when an error is already
// recorded. An unclosed block comment leaves the cursor at the end of the text, so loops that test
// the cursor still finish.
void skipBlanks(Err* err, const char*& c)
{
    if (!c) return;
    skipMark(c);
    for (;;) {
        while (isBlankChar(*c)) ++c;
        if (c[0] == '/' && c[1] == '/') {
            c += 2;
            while (*c && !isLineEnd(*c)) ++c;
            if (*c) ++c;
        } else if (c[0] == '/' && c[1] == '*') {
            const char* start = c;
            const char* close = std::strstr(c + 2, "*/");
            if (!close) {
                markToken(err, start);   // the caret goes under the comment's start
                setError(err, parseUnexpectedEndOfFile, nullptr, start);
                c += std::strlen(c);
                return;
            }
            c = close + 2;
        } else {
            return;
        }
        if (!ok(err)) return;
    }
}

void skipBom(Err*, const char*& c)
{
    if (!c) return;
    skipMark(c);
    while (isBlankChar(*c)) ++c;
}

// Takes at most one separator: of ",," the second comma stays. Blanks and comments before it are
// passed even when the result is false. The test of *c is needed because strchr also finds the
// terminating zero.
bool skipSeparator(Err* err, const char*& c, const char* set)
{
    skipBlanks(err, c);
    if (*c && set && std::strchr(set, *c)) {
        ++c;
        return true;
    }
    return false;
}

// Stops on the character it finds, not after it. Quotes and comments get no special treatment, so
// a match inside them counts.
bool scanTo(Err* err, const char*& c, const char* set, bool stopAtLineEnds, bool errorAtEnd)
{
    while (*c) {
        if (std::strchr(set ? set : "", *c) || (stopAtLineEnds && isLineEnd(*c))) return true;
        ++c;
    }
    if (errorAtEnd) setError(err, parseUnexpectedEndOfFile, nullptr, c);
    return false;
}

bool findText(Err* err, const char*& c, const char* text)
{
    const char* hit = std::strstr(c, text ? text : "");
    if (!hit) {
        c += std::strlen(c);
        setError(err, parseUnexpectedEndOfFile, nullptr, c);
        return false;
    }
    c = hit;
    return true;
}

// On success the cursor rests on the closing quote, and the caller steps past it. A doubled quote
// belongs to the content: for "a""b" the cursor ends on the last quote and doubled is 1. On a
// broken string the cursor stops at the line end or the end of the text.
bool skipQuoted(Err* err, const char*& c, int32_t* doubled)
{
    if (doubled) *doubled = 0;
    char q = *c;
    if (q != '"' && q != '\'') {
        setError(err, parseUnexpectedCharacter, nullptr, c);
        return false;
    }
    const char* p = c + 1;
    for (;;) {
        // An unclosed string is reported at its opening quote, whose line
        // the report names.
        if (!*p) {
            setError(err, parseUnexpectedEndOfFile, "unclosed string starting here (no closing quote)", c);
            c = p;
            return false;
        }
        if (isLineEnd(*p)) {
            setError(err, parseUnexpectedCharacter,
                     "unclosed string starting here (no closing quote before the end of its line)", c);
            c = p;
            return false;
        }
        if (*p == q) {
            if (p[1] != q) break;
            if (doubled) ++*doubled;
            p += 2;
            continue;
        }
        ++p;
    }
    c = p;
    return true;
}

// Returns the position of the bracket that closes the one at the start, or null after setting an
// error. pair holds the opening and the closing character, such as "()". Comments are read as
// ordinary text here, so brackets and quotes in them count.
const char* skipBlock(Err* err, const char* at, const char* pair)
{
    if (!at || *at != pair[0]) {
        setError(err, parseUnexpectedCharacter, nullptr, at);
        return nullptr;
    }
    // A counter, not recursion: nesting depth costs nothing.
    size_t depth = 0;
    const char* p = at;
    while (*p) {
        char ch = *p;
        if (ch == '"' || ch == '\'') {
            // A broken string inside the block ends the scan with its error.
            if (!skipQuoted(err, p)) return nullptr;
        } else if (ch == pair[0]) {
            ++depth;
        } else if (ch == pair[1]) {
            // depth is at least 1 here, because the first character opened the block and the scan
            // returns as soon as the count reaches 0.
            if (--depth == 0) return p;
        }
        ++p;
    }
    // The text ends too early: reported at the innermost opening left
    // unclosed (the last one that took the count to where it ends), where
    // the closing is missing, not at the text's end. The strings were read
    // once already: a second pass finds no error in them.
    const size_t unclosedDepth = depth;
    const char* unclosed = at;
    depth = 0;
    for (p = at; *p; ++p) {
        if (*p == '"' || *p == '\'') {
            skipQuoted(nullptr, p);
        } else if (*p == pair[0]) {
            // For "{ { } {" the first pass ends at depth 2. This pass reaches 2 at the second
            // brace and again at the last one, which overwrites it and is the one reported.
            if (++depth == unclosedDepth) unclosed = p;
        } else if (*p == pair[1]) {
            --depth;
        }
    }
    const std::string message = std::string("'") + pair[0] + "' never closed";
    setError(err, parseUnexpectedEndOfFile, message.c_str(), unclosed);
    return nullptr;
}

// Stops on the ";" that ends the statement, or on a closing bracket that belongs to an enclosing
// construct, without passing it. In "f(a;b); x" the first ";" lies inside parentheses, so the
// second one ends the statement. Reaching the end of the text is an error even with all brackets
// closed.
bool skipStatement(Err* err, const char*& c)
{
    size_t parens = 0, braces = 0;
    while (*c) {
        char ch = *c;
        if (ch == '"' || ch == '\'') {
            if (!skipQuoted(err, c)) return false;
        } else if (ch == '(') {
            ++parens;
        } else if (ch == '{') {
            ++braces;
        } else if (ch == ')') {
            if (parens == 0 && braces == 0) return true;
            if (parens) --parens;
        } else if (ch == '}') {
            if (parens == 0 && braces == 0) return true;
            if (braces) --braces;
        } else if (ch == ';' && parens == 0 && braces == 0) {
            return true;
        }
        ++c;
    }
    setError(err, parseUnexpectedEndOfFile, nullptr, c);
    return false;
}

// Steps over blanks and comments; false at a "/*" that is never closed.
static bool skipGaps(const char*& p)
{
    for (;;) {
        while (isBlankChar(*p)) ++p;
        if (p[0] != '/' || (p[1] != '/' && p[1] != '*')) return true;
        if (p[1] == '/') {
            while (*p && !isLineEnd(*p)) ++p;
            continue;
        }
        const char* close = std::strstr(p + 2, "*/");
        if (!close) return false;
        p = close + 2;
    }
}

// Finds a last statement that lacks its ";". For "a = 1; b + c" start is at b, lastToken at c and
// end just after c. Broken strings, unclosed comments and unbalanced brackets give the empty
// result, and nothing is reported.
OpenTail openTail(const char* text)
{
    OpenTail none;
    if (!text) return none;
    const char* p = text;
    skipMark(p);
    const char* afterEnd = p;      // after the last ";" outside brackets
    const char* lastToken = nullptr;
    const char* lastEnd = nullptr;
    int32_t depth = 0;
    for (;;) {
        if (!skipGaps(p)) return none;
        if (!*p) break;
        const char c = *p;
        lastToken = p;
        if (c == '"' || c == '\'') {
            if (!skipQuoted(nullptr, p)) return none;
            lastEnd = ++p;
            continue;
        }
        if (isIdentChar(c) || c == '.') {
            while (isIdentChar(*p) || *p == '.') ++p;
            lastEnd = p;
            continue;
        }
        // All three bracket kinds share one counter, so this checks nesting depth but not that the
        // kinds match.
        if (c == '(' || c == '{' || c == '[') ++depth;
        else if ((c == ')' || c == '}' || c == ']') && --depth < 0) return none;
        ++p;
        lastEnd = p;
        if (c == ';' && depth == 0) afterEnd = p;
    }
    // A text ending in ";" has lastEnd equal to afterEnd, so nothing is open. A closing brace also
    // ends a statement without ";". Comments after the last token do not move lastEnd.
    if (depth != 0 || !lastEnd || lastEnd <= afterEnd || lastEnd[-1] == '}') return none;
    OpenTail tail;
    tail.start = afterEnd;
    skipBlanks(nullptr, tail.start);
    tail.lastToken = lastToken;
    tail.end = lastEnd;
    return tail;
}

// Returns the head word or brace that takes the nesting past limit, or null when the text stays
// within it. With limit 2, "if (a) while (b) { {" counts if as 1 and while as 2; the first brace
// belongs to while and adds nothing, and the second makes 3 and is returned. The scan keeps its
// own stack, so deep text costs heap memory, not machine stack.
const char* blocksNestedPast(const char* text, int32_t limit)
{
    if (!text) return nullptr;
    // The sections open at the cursor: each "{" block and each statement
    // head (its block runs as a section, braced or not). `pending` counts the
    // heads of the statement being read, whose sections end at its ";".
    struct Frame {
        // The state to restore at the matching closing brace.
        int32_t level, pending, parens;
    };
    std::vector<Frame> frames;
    int32_t level = 0, pending = 0, parens = 0;
    int32_t headParens = -1;   // parentheses depth outside a head's condition, while in it
    bool headWaits = false;    // a head read, its "(" not yet
    bool afterHead = false;    // a head's condition (or "else") just ended
    bool afterElse = false;    // the word before was "else"
    const auto isWordChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    const char* p = text;
    for (;;) {
        if (!skipGaps(p)) return nullptr;
        if (!*p) break;
        const char c = *p;
        if (c == '"' || c == '\'') {
            // A string broken at its line's end is the parser's to report;
            // the scan goes on after it.
            if (!skipQuoted(nullptr, p)) {
                if (!*p) return nullptr;
                continue;
            }
            ++p;
            headWaits = afterHead = afterElse = false;
            continue;
        }
        if (isWordChar(c)) {
            const char* word = p;
            while (isWordChar(*p)) ++p;
            const size_t n = size_t(p - word);
            const bool isElse = n == 4 && std::strncmp(word, "else", 4) == 0;
            const bool isHead = isElse || (n == 2 && std::strncmp(word, "if", 2) == 0) ||
                                (n == 5 && std::strncmp(word, "while", 5) == 0) ||
                                (n == 3 && std::strncmp(word, "for", 3) == 0);
            // "else if" runs its block as one section, as "else" would.
            const bool elseIf = afterElse && n == 2 && std::strncmp(word, "if", 2) == 0;
            headWaits = afterHead = afterElse = false;
            // Words inside a head's condition open no section, so heads are looked for outside it.
            if (isHead && headParens < 0) {
                if (!elseIf) {
                    ++pending;
                    if (++level > limit) return word;
                }
                if (isElse) afterHead = afterElse = true;
                else headWaits = true;
            }
            continue;
        }
        switch (c) {
        case '(':
            if (headWaits) headParens = parens;
            ++parens;
            headWaits = afterHead = afterElse = false;
            break;
        case ')':
            if (parens > 0) --parens;
            // In "if (f(x))" headParens is 0: the first ")" brings parens to 1, still inside the
            // condition, and the second brings it to 0 and ends it.
            afterHead = headParens >= 0 && parens == headParens;
            if (afterHead) headParens = -1;
            headWaits = afterElse = false;
            break;
        case ';':
            // The semicolons in a "for" header lie inside parentheses and must not end the
            // statement.
            if (parens == 0) {
                level -= pending;
                pending = 0;
            }
            headWaits = afterHead = afterElse = false;
            break;
        case '{':
            if (afterHead) {
                // The head's own block: its section is already counted, and
                // it ends where the block does.
                frames.push_back(Frame{level - pending, 0, parens});
            } else {
                // A block without a head of its own keeps the surrounding pending heads, which
                // come back when it closes.
                frames.push_back(Frame{level, pending, parens});
                if (++level > limit) return p;
            }
            pending = 0;
            headWaits = afterHead = afterElse = false;
            break;
        case '}':
            // A stray closing brace has no frame to restore and is ignored.
            if (!frames.empty()) {
                level = frames.back().level;
                pending = frames.back().pending;
                parens = frames.back().parens;
                frames.pop_back();
            }
            headWaits = afterHead = afterElse = false;
            break;
        default: headWaits = afterHead = afterElse = false; break;
        }
        ++p;
    }
    return nullptr;
}

int32_t lineOf(const char* text, const char* position, const char** lineStart, const char** lineEnd)
{
    const char* p = position;
    // A position in the blanks that end a line (or at the end of the text)
    // belongs to the line before them. A position on a character of its own
    // is on its own line: an error at the first word of a line is reported
    // on that line, not on the one before.
    if (!*p || isBlankChar(*p))
        while (p > text && isBlankChar(p[-1])) --p;
    int32_t breaks = 0;
    const char* start = text;
    for (const char* q = text; q < p; ++q) {
        if (*q == '\n' || (*q == '\r' && q[1] != '\n' && q[1] != '\r')) {
            ++breaks;
            start = q + 1;
        }
    }
    if (lineStart) *lineStart = start;
    if (lineEnd) {
        const char* e = p;
        while (*e && !isLineEnd(*e)) ++e;
        *lineEnd = e;
    }
    return breaks;
}

// start and end point into the source text itself; nothing is copied. A separator is passed even
// when no identifier was found, so an empty field in a list does not block the next one.
bool readField(Err* err, const char*& c, const char* separators, const char** start, const char** end)
{
    skipBlanks(err, c);
    markToken(err, c);
    const char* s = c;
    bool found = skipIdent(c);
    if (start) *start = s;
    if (end) *end = c;
    skipSeparator(err, c, separators);
    return found;
}

bool copyField(Err* err, const char* start, size_t length, char* buffer, size_t size)
{
    if (length == 0) {
        setError(err, parseUnexpectedCharacter, nullptr, start);
        if (size) buffer[0] = 0;
        return false;
    }
    // The terminator needs a byte too: a buffer of 4 holds 3 characters. A longer field gives
    // false and an empty buffer without setting an error, unlike an empty field.
    if (length >= size) {
        if (size) buffer[0] = 0;
        return false;
    }
    std::memcpy(buffer, start, length);
    buffer[length] = 0;
    return true;
}

bool readWord(Err* err, const char*& c, char* buffer, size_t size)
{
    const char* s = nullptr;
    const char* e = nullptr;
    bool found = readField(err, c, ",", &s, &e);
    if (!found) {
        if (size) buffer[0] = 0;
        return false;
    }
    return copyField(err, s, static_cast<size_t>(e - s), buffer, size);
}

// Returns the position in the null-terminated list counted from 1, or 0 for no match. The cursor
// stays after the word even when it is not in the list, where findKeyword goes back.
int32_t readKeyword(Err* err, const char*& c, const char* const* list)
{
    skipBlanks(err, c);
    markToken(err, c);
    const char* s = c;
    if (!skipIdent(c) || !ok(err) || !list) return 0;
    size_t n = static_cast<size_t>(c - s);
    for (int32_t i = 0; list[i]; ++i)
        if (std::strlen(list[i]) == n && std::memcmp(list[i], s, n) == 0) return i + 1;
    return 0;
}

// Ids count from 1, so id 3 is names[2]. Gaps in the list, null or empty names, are refused as
// well.
static bool hasNameAt(const KeywordNames& list, int64_t id)
{
    return list.names && id >= 1 && id <= list.count && list.names[id - 1] && list.names[id - 1][0];
}

// On failure the cursor returns to the start of the word, so the caller can try to read something
// else there. Words of 128 characters or more do not match.
int64_t findKeyword(Err* err, const char*& c, const KeywordNames& list, bool foldCase)
{
    skipBlanks(err, c);
    markToken(err, c);
    const char* s = c;
    char word[128];
    if (!skipIdent(c) || static_cast<size_t>(c - s) >= sizeof word || !list.index) {
        c = s;
        return 0;
    }
    size_t n = static_cast<size_t>(c - s);
    std::memcpy(word, s, n);
    word[n] = 0;
    // Just the copy is lowered, and just the letters A to Z, so the index must hold lower-case
    // names for this to match.
    if (foldCase)
        for (size_t i = 0; i < n; ++i)
            if (word[i] >= 'A' && word[i] <= 'Z') word[i] = static_cast<char>(word[i] + 32);
    int64_t id = list.index->idOf(word, 0);
    if (id == 0) c = s;
    return id;
}

// Accepts a bracketed number such as "[3]" or a name; both give 0 unless the list has a name at
// that id. The bracketed form passes a following comma, the name form does not. A missing "]"
// gives 0 without setting an error.
int64_t readIndexOrName(Err* err, const char*& c, const KeywordNames& list, bool foldCase)
{
    skipBlanks(err, c);
    if (*c == '[') {
        markToken(err, c);
        ++c;
        skipBlanks(err, c);
        int64_t n = parseSigned(&c, 10);
        skipBlanks(err, c);
        if (*c != ']') return 0;
        ++c;
        skipSeparator(err, c, ",");
        return hasNameAt(list, n) ? n : 0;
    }
    int64_t id = findKeyword(err, c, list, foldCase);
    return hasNameAt(list, id) ? id : 0;
}

int32_t readInt(Err* err, const char*& c)
{
    skipBlanks(err, c);
    markToken(err, c);
    int32_t v = parseIntAt(&c);
    skipSeparator(err, c, ",");
    return v;
}

uint32_t readUnsigned(Err* err, const char*& c)
{
    skipBlanks(err, c);
    markToken(err, c);
    // The value is read signed and cut to its low 32 bits, so -1 comes out as 4294967295.
    uint32_t v = static_cast<uint32_t>(static_cast<uint64_t>(parseSigned(&c, 10)));
    skipSeparator(err, c, ",");
    return v;
}

uint32_t readHex(Err* err, const char*& c)
{
    skipBlanks(err, c);
    markToken(err, c);
    uint32_t v = static_cast<uint32_t>(parseUnsigned(&c, 16));
    skipSeparator(err, c, ",");
    return v;
}

double readNumber(Err* err, const char*& c)
{
    skipBlanks(err, c);
    markToken(err, c);
    double v = parseDoubleSigned(&c);
    skipSeparator(err, c, ",");
    return v;
}

// Reads numbers up to end, with commas between them optional, and returns how many there were. It
// returns 0 both for an empty range and on an error, so callers must check the record to tell them
// apart.
int32_t readNumbers(Err* err, const char*& c, const char* end, double* array, int32_t count)
{
    int32_t n = 0;
    for (;;) {
        skipBlanks(err, c);
        if (!*c || c >= end) return n;
        markToken(err, c);
        const char* before = c;
        double v = parseDoubleSigned(&c);
        // An unmoved cursor means no number was there. The capacity is tested after parsing, so a
        // fifth number for an array of 4 is an error and is not stored.
        if (c == before || n >= count || !ok(err)) {
            setError(err, parseBadArgument, nullptr, before);
            return 0;
        }
        array[n++] = v;
        skipSeparator(err, c, ",");
    }
}

bool readVector(Err* err, const char*& c, float xyz[3])
{
    for (int i = 0; i < 3; ++i) xyz[i] = static_cast<float>(readNumber(err, c));
    return ok(err);
}

bool readVectorLiteral(Err* err, const char*& c, Zorv::Vector& out)
{
    // Components that are not given stay 0.
    std::memset(&out, 0, sizeof out);
    skipBlanks(err, c);
    markToken(err, c);
    if (*c != '(') {
        setError(err, parseUnexpectedCharacter, nullptr, c);
        return false;
    }
    const char* close = skipBlock(err, c, "()");
    if (!close) return false;
    const char* p = c + 1;
    int32_t n = readNumbers(err, p, close, out.v, 4);
    if (!ok(err)) return false;
    c = close + 1;
    skipSeparator(err, c, ",");
    out.count = n;
    // "()" is passed without an error but still gives false.
    return n > 0;
}

// Accepts "<a, b, c>" with angles in degrees and an optional "* scale", "<>" for identity, or
// "axes(...)" holding three row vectors. out is set to identity first and changed when a whole
// form has been read, so it stays identity on failure.
bool readAxes(Err* err, const char*& c, Zorv::Axes& out)
{
    Zorv::setIdentity(out);
    skipBlanks(err, c);
    markToken(err, c);
    const char* start = c;
    if (*c == '<') {
        const char* close = skipBlock(err, c, "<>");
        if (!close) return false;
        double v[3] = {0, 0, 0};
        // A record of its own lets a bad number inside the brackets be reported at the opening
        // "<". It also separates a failed read from an empty "<>", as both return 0 numbers.
        ParseErrorRecord local;
        const char* p = c + 1;
        int32_t n = readNumbers(&local, p, close, v, 3);
        if (!local.ok() || (n != 3 && n != 0)) {
            setError(err, parseUnknownOperator, nullptr, start);
            return false;
        }
        c = close + 1;
        if (n == 0) {
            skipSeparator(err, c, ",");
            return true;
        }
        // "<0, 0, 90> * 2" gives angles of 0, 0 and about 1.5708, and a scale of 2 on each axis.
        double angles[3] = {v[0] * kDegToRad, v[1] * kDegToRad, v[2] * kDegToRad};
        double scale[3] = {1, 1, 1};
        skipBlanks(err, c);
        if (*c == '*') {
            ++c;
            skipBlanks(err, c);
            if (*c == '(') {
                Zorv::Vector s;
                const char* at = c;
                if (!readVectorLiteral(err, c, s) || s.count != 3) {
                    setError(err, parseBadArgument, nullptr, at);
                    return false;
                }
                for (int i = 0; i < 3; ++i) scale[i] = s.v[i];
            } else {
                const char* before = c;
                double s = parseDoubleSigned(&c);
                if (c == before) {
                    setError(err, parseBadArgument, nullptr, before);
                    return false;
                }
                scale[0] = scale[1] = scale[2] = s;
            }
        }
        Zorv::setAngleForm(out, angles, scale);
        skipSeparator(err, c, ",");
        return ok(err);
    }
    // The word is tested with a second cursor, so c stays in place if it is something else. The
    // length check keeps longer names that begin with "axes" from matching.
    const char* p = c;
    if (skipIdent(p) && p - c == 4 && std::memcmp(c, "axes", 4) == 0) {
        c = p;
        skipBlanks(err, c);
        if (*c != '(') {
            setError(err, parseUnexpectedCharacter, nullptr, c);
            return false;
        }
        const char* close = skipBlock(err, c, "()");
        if (!close) return false;
        ++c;
        Mat3d m;
        for (int i = 0; i < 3; ++i) {
            Zorv::Vector row;
            const char* at = c;
            if (!readVectorLiteral(err, c, row) || row.count != 3) {
                setError(err, parseBadArgument, nullptr, at);
                return false;
            }
            for (int j = 0; j < 3; ++j) m.m[i][j] = row.v[j];
        }
        skipBlanks(err, c);
        // Nothing but blanks and comments may stand between the third row and the parenthesis
        // found earlier; a fourth row ends here as an error.
        if (c != close) {
            setError(err, parseUnexpectedCharacter, nullptr, c);
            return false;
        }
        c = close + 1;
        Zorv::setMatrixForm(out, m);
        skipSeparator(err, c, ",");
        return ok(err);
    }
    setError(err, parseUnknownOperator, nullptr, start);
    return false;
}

bool readCoordSys(Err* err, const char*& c, Zorv::CoordSys& out)
{
    Zorv::reset(out);
    bool haveOrigin = false, haveAt = false, haveAxes = false;
    // The three parts may come in any order, as in "(1, 2, 3) @ <0, 0, 90>" or its reverse. Three
    // rounds with each part allowed once mean that all three are present when the loop ends.
    for (int item = 0; item < 3; ++item) {
        skipBlanks(err, c);
        if (*c == '(') {
            if (haveOrigin) {
                setError(err, parseUnexpectedCharacter, nullptr, c);
                return false;
            }
            Zorv::Vector v;
            const char* at = c;
            if (!readVectorLiteral(err, c, v)) return false;
            if (v.count != 3) {
                setError(err, parseTypeMismatch, nullptr, at);
                return false;
            }
            for (int i = 0; i < 3; ++i) out.origin[i] = v.v[i];
            haveOrigin = true;
        } else if (*c == '@') {
            if (haveAt) {
                setError(err, parseUnexpectedCharacter, nullptr, c);
                return false;
            }
            ++c;
            haveAt = true;
        } else {
            if (haveAxes) {
                setError(err, parseUnexpectedCharacter, nullptr, c);
                return false;
            }
            if (!readAxes(err, c, out.axes)) return false;
            haveAxes = true;
        }
    }
    return ok(err);
}

// Returns the quote character used, or 0 on failure. start and end enclose the raw content, in
// which doubled quotes are still doubled; doubled tells how many characters shorter the final text
// is. Without an opening quote the cursor stays where it is.
char readQuoted(Err* err, const char*& c, const char** start, const char** end, int32_t* doubled)
{
    skipBlanks(err, c);
    markToken(err, c);
    char q = *c;
    const char* p = c;
    if (!skipQuoted(err, p, doubled)) {
        if (q == '"' || q == '\'') c = p;
        return 0;
    }
    if (start) *start = c + 1;
    if (end) *end = p;
    c = p + 1;
    skipSeparator(err, c, ",");
    return q;
}

// The content up to the closing quote, a doubled quote standing for one.
static bool copyQuotedText(Err* err, const char*& c, OwnedString& out)
{
    // The caller has checked that a quote stands at c. Unlike skipQuoted, this accepts line ends
    // inside the text.
    char q = *c;
    const char* s = c + 1;
    const char* p = s;
    for (;;) {
        if (!*p) {
            c = p;
            setError(err, parseUnexpectedEndOfFile, nullptr, p);
            return false;
        }
        if (*p == q) {
            if (p[1] != q) break;
            p += 2;
            continue;
        }
        ++p;
    }
    out.assignUnescaped(s, static_cast<size_t>(p - s), q);
    c = p + 1;
    return true;
}

// A quoted text, or the text up to the line end (and, for a token, up to the
// next blank); the character that ended it is passed. The end of the text
// before that is an error.
static bool readUnquoted(Err* err, const char*& c, OwnedString& out, bool stopAtBlank)
{
    out.clear();
    skipBlanks(err, c);
    markToken(err, c);
    // A single quote does not start a quoted text here; it is taken as an ordinary character.
    if (*c == '"') return copyQuotedText(err, c, out);
    const char* s = c;
    while (*c && !isLineEnd(*c) && !(stopAtBlank && *c == ' ')) ++c;
    // out is filled before the end check, so a last line without a line end returns false but
    // still leaves its text in out.
    out.assignRange(s, c);
    if (!*c) {
        setError(err, parseUnexpectedEndOfFile, nullptr, c);
        return false;
    }
    // One character is passed, so of "\r\n" the "\n" remains for the next read to skip as a blank.
    ++c;
    return true;
}

bool readString(Err* err, const char*& c, OwnedString& out) { return readUnquoted(err, c, out, false); }

// From a line holding "my file" this takes "my", where readString takes both words.
bool readToken(Err* err, const char*& c, OwnedString& out) { return readUnquoted(err, c, out, true); }

}  // namespace TextScanner

// The buffer must have at least 128 bytes. Null text gives an empty name and longer text is cut to
// 127 characters; bytes between the terminator and the last one keep their old contents.
void setFixedName(char* buffer128, const char* text)
{
    size_t n = text ? std::strlen(text) : 0;
    if (n > 127) n = 127;
    if (n) std::memcpy(buffer128, text, n);
    buffer128[n] = 0;
    buffer128[127] = 0;
}

// The small scanning routines that every text format of the engine is read
// with: script readers, the expression evaluator and the importers.
//
// Each routine works on a NUL-terminated text through a cursor passed by
// reference and an optional error record (null: nothing is recorded and no
// token start is remembered). Errors go through setError, so the first one
// stands; later routines still move the cursor but record nothing. Token
// routines skip blanks and comments first and store the token start while no
// error is recorded; those marked "," end by skipping one "," separator.
// No routine reads past the terminating NUL, and none recurses, so any
// nesting depth of brackets costs no stack.
#pragma once

#include <cstdint>

#include "abi/zorvvalues.h"
#include "engine/script/scripterrors.h"

class NameIndex;
class OwnedString;

// A keyword list as the scanner sees it: the names (position i + 1 is id i + 1,
// empty names are unused positions) and the name index that finds them.
struct KeywordNames {
    const char* const* names;
    int32_t count;
    const NameIndex* index;
};

namespace TextScanner {

typedef ParseErrorRecord Err;

// ---- core routines
void setError(Err* err, int32_t code, const char* message, const char* position);
bool ok(const Err* err);
// A byte-order mark, then blanks, "//" comments (with their line end) and
// "/*" comments; an unclosed "/*" records error 5 at its start and leaves the
// cursor at the end of the text.
void skipBlanks(Err* err, const char*& c);
void skipBom(Err* err, const char*& c);  // mark, then blanks (no comments)
// skipBlanks, then one character of the set when the cursor is at one.
bool skipSeparator(Err* err, const char*& c, const char* set);
// To the first character of the set (or a line end when asked); at the end of
// the text error 5 when asked.
bool scanTo(Err* err, const char*& c, const char* set, bool stopAtLineEnds, bool errorAtEnd);
bool findText(Err* err, const char*& c, const char* text);
// At a quote: to the closing quote (a doubled quote does not close; the
// count of them is stored in *doubled). Error 5 at the end, 15 at a line
// break or when not at a quote.
bool skipQuoted(Err* err, const char*& c, int32_t* doubled = nullptr);
// `at` must be at the opening character of the pair ("()", "{}", "<>"); the
// matching closing character (same pair nested, quotes skipped), else null
// with error 15 (no opening) or 5 (end of text).
const char* skipBlock(Err* err, const char* at, const char* pair);
// To the next ";", "}" or ")" outside quotes, "()" and "{}"; error 5 at the end.
bool skipStatement(Err* err, const char*& c);
// One pass over a script: where the blocks it would run first nest deeper
// than `limit` sections (a "{" block, or a statement under "if", "while",
// "for" or "else" without braces), else null. Strings and comments are
// skipped; a text the language would refuse otherwise gives null.
const char* blocksNestedPast(const char* text, int32_t limit);
// The statements at the end of a script that lack the ";" ending the last
// one: null when the text ends with a ";" (or a "}", which may end a block
// statement), is blank after its last ";", or is one the language refuses
// otherwise (an open string, comment or bracket: the parser reports those).
// Else the start of the first statement after the last ";" outside
// brackets, with the bounds of the text's last token.
struct OpenTail {
    const char* start = nullptr;      // null: none
    const char* lastToken = nullptr;
    const char* end = nullptr;        // just after the last token
};
OpenTail openTail(const char* text);
// Line breaks before `position`; a position on a blank or at the end of the
// text first steps back over the blanks before it. A CR LF pair counts once.
// Optionally the bounds of that line.
int32_t lineOf(const char* text, const char* position, const char** lineStart = nullptr,
               const char** lineEnd = nullptr);

// ---- token routines
bool readField(Err* err, const char*& c, const char* separators, const char** start, const char** end);
bool readWord(Err* err, const char*& c, char* buffer, size_t size);  // ","
bool copyField(Err* err, const char* start, size_t length, char* buffer, size_t size);
int32_t readKeyword(Err* err, const char*& c, const char* const* list);
int64_t findKeyword(Err* err, const char*& c, const KeywordNames& list, bool foldCase);
int64_t readIndexOrName(Err* err, const char*& c, const KeywordNames& list, bool foldCase);
int32_t readInt(Err* err, const char*& c);          // ","
uint32_t readUnsigned(Err* err, const char*& c);    // ","
uint32_t readHex(Err* err, const char*& c);         // ","
double readNumber(Err* err, const char*& c);        // ","
// Numbers up to `end`: how many were read; more than `count`, or a token that
// is no number, records error 17 at it and answers 0.
int32_t readNumbers(Err* err, const char*& c, const char* end, double* array, int32_t count);
bool readVector(Err* err, const char*& c, float xyz[3]);
// "(" one to four numbers ")"
bool readVectorLiteral(Err* err, const char*& c, Zorv::Vector& out);
// "<" h, p, b ">" [ "*" ( "(" sx, sy, sz ")" | s ) ], "<>", or
// "axes" "(" three 3-vectors ")"
bool readAxes(Err* err, const char*& c, Zorv::Axes& out);
// A 3-vector, "@" and an axes literal, in any order.
bool readCoordSys(Err* err, const char*& c, Zorv::CoordSys& out);
// The quote character (0 when there was no quote: error 15); the content
// bounds and the count of doubled quotes; then the separator.
char readQuoted(Err* err, const char*& c, const char** start, const char** end, int32_t* doubled);
bool readString(Err* err, const char*& c, OwnedString& out);
bool readToken(Err* err, const char*& c, OwnedString& out);

}  // namespace TextScanner

// Copies at most 127 characters and always terminates the 128-byte buffer.
void setFixedName(char* buffer128, const char* text);

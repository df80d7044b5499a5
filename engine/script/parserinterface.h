// The argument reader of a script input.
//
// Command handlers never look at script text or binary cells: they read every
// argument through the current reader's ParserInterface, whatever the input's
// encoding. The text readers (quick text and expression text) and the binary
// command reader implement it; so does the prototyper that describes commands.
//
// Conventions:
// - Every reader holds a cursor, the pointer through which scanning moves it
//   (normally at the reader's own cursor) and one error record. Errors are
//   recorded, never thrown; the first error of a parse wins and later
//   setError calls change nothing.
// - After an error, token readers still move the cursor but no longer store
//   the token start, so a report's caret stays on the token that failed.
// - Typed readers (readDouble .. readAxes) take the value source, ask it for
//   the typed value and release it again; they answer the getter's answer.
#pragma once

#include <cstdint>

#include "core/containers.h"
#include "core/strings.h"
#include "abi/zorvvalues.h"
#include "engine/script/scripterrors.h"

class PGTextStream;
class ParsePrototyper;
class ScriptSymbol;
class SymbolHolder;
class SymbolScopeStack;
class cext_stream;
class datatype;
struct KeywordNames;

// One statement gathered from a stream, with the number of line breaks it
// spans up to its last non-blank character.
struct StatementBuffer {
    ByteBuffer bytes;
    int32_t lineCount = 0;
    // A NUL byte in the script's text ends the statement there: its offset
    // in `bytes` (-1: none). The statement is then refused, not run: its
    // text would end at the NUL, and what follows it would be lost unseen.
    int64_t nulAt = -1;
};

// Block kinds of readBlock and peekListMarker.
enum ScriptBlockKind : int32_t {
    blockStatements = 0,  // "{" statements "}", or a single statement
    blockArguments = 1,   // "(" ... ")"
    blockList = 2         // "{" items "}"
};

// Answers of peekListMarker.
enum : int32_t { listMarkerOpen = -2, listMarkerClose = -3 };

class ParserInterface {
public:
    static constexpr size_t nameBufferSize = 128;

    ParserInterface() = default;
    ParserInterface(const ParserInterface&) = delete;
    ParserInterface& operator=(const ParserInterface&) = delete;

    // 0
    virtual ~ParserInterface();
    // 1: writes the input from `from` up to `to`; false when it cannot be shown.
    virtual bool printSource(PGTextStream& out, const char* from, const char* to);
    // 2: steps over a leading length cell (binary input only).
    virtual void skipCell();
    // 3: the number of bytes of the data as a parse hands it on.
    virtual int64_t dataLength(const void* data) = 0;
    // 4
    virtual void setSymbolTable(SymbolScopeStack* scopes, SymbolHolder* globals);
    // 5: gathers the next statement of a stream; >0 read, 0 none, -1 unsupported.
    virtual int32_t nextStatement(cext_stream* stream, StatementBuffer& buffer);
    // 6: prints the recorded error; true when a report was printed.
    virtual bool reportError(PGTextStream& out, const char* text, const char* sourceName,
                             int32_t lineOffset);
    // 7: a name into a buffer of nameBufferSize bytes.
    virtual bool readName(char* name) = 0;
    // 8
    virtual ScriptSymbol* readSymbol();
    // 9: the 1-based keyword id in the list, 0 when none.
    virtual int32_t readKeyword(const KeywordNames* list) = 0;
    // 10: the start of the block content, or null.
    virtual const char* readBlock(int32_t kind);
    // 11: listMarkerOpen, listMarkerClose or 0.
    virtual int32_t peekListMarker(int32_t kind);
    // 12
    virtual bool atStatementEnd(bool consume);
    // 13
    virtual void skipRestOfLine();
    // 14: non-null only while a command is being described.
    virtual ParsePrototyper* isDescribeMode();
    // 15: the value of an expression statement, or null.
    virtual datatype* evaluateStatement();
    // 16: the value to read the next argument from.
    virtual datatype* valueSource() = 0;
    // 17: gives back what valueSource handed out.
    virtual void releaseValue();
    // 18-22: typed readers.
    virtual bool readDouble(double& out);
    virtual bool readString(OwnedString& out);
    virtual bool readCoordSys(Zorv::CoordSys& out);
    // The expected count is passed on unchecked; callers check lengths.
    virtual bool readVector(Zorv::Vector& out, int32_t expectedCount);
    virtual bool readAxes(Zorv::Axes& out);
    // 23: first error wins; a null position means the cursor.
    virtual void setError(const char* message, int32_t code, const char* position);

    // The reader state shared with the scanning routines.
    const char*& cursor() { return *state.cursorRef; }
    void setCursor(const char* at) { *state.cursorRef = at; }
    ParseErrorRecord& error() { return state.error; }
    const ParseErrorRecord& error() const { return state.error; }
    bool isOk() const { return state.error.ok(); }
    void clearError() { state.error.clear(); }
    // The state before a parse: cursor and token start at `text`, no error.
    void startAt(const char* text);

    ReaderTextState state;
};

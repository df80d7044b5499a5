// Script errors: the fixed message table, the error record that every script
// reader keeps, and the two report forms printed when a parse ends.
//
// A reader keeps exactly one error: the first one recorded in a parse wins and
// every later attempt is ignored (the one exception is the nested-error mark
// set after a nested parse printed its own report). Errors are never thrown.
#pragma once

#include <cstdint>

#include "core/strings.h"

class PGTextStream;

enum ParseErrorCode : int32_t {
    parseOk = 0,
    parseCustom = 1,  // the message recorded with the error
    parseUnknownOperator = 2,
    parseUnexpectedEndOfExpression = 3,
    parseUnknownSymbol = 4,
    parseUnexpectedEndOfFile = 5,
    parseUnknownCommand = 6,
    parseTypeMismatch = 7,
    parseNoMemory = 8,
    parseSymbolDeclaredTwice = 9,
    parseIoError = 10,
    parseNestedError = 11,
    parseNetworkError = 12,
    parseSilentError = 13,  // stops the parse, never printed
    parseStringTooLong = 14,
    parseUnexpectedCharacter = 15,
    parseInterrupted = 16,
    parseBadArgument = 17,
    parseWrongAttributeOrder = 18,
    parseErrorCodeCount = 19
};

// The table's message for a code; "" for codes 0 and 1 and codes outside it.
const char* parseErrorMessage(int32_t code);
// The name of a signal that ends a run and is not the user's Ctrl+C
// ("SIGTERM", "SIGHUP", "SIGQUIT"), null for any other (SIGINT, none).
const char* endingSignalName(int signal);
// The one line that names the signal that broke a run off: "!!! Script
// parsing interrupted by user." for Ctrl+C (and no signal), "!!! Script
// parsing ended by SIGTERM (signal 15)." for the others. Every such line
// (and every error report that names the signal) is counted, so that a run
// the signal ended after its last break check still gets its line.
void printBreakLine(PGTextStream& log, int signal);
uint64_t breakLinesShown();
void noteBreakLineShown();

// The error part of a reader's state.
struct ParseErrorRecord {
    int32_t code = parseOk;
    const char* tokenStart = nullptr;  // where the token being read began
    const char* errorPos = nullptr;    // where the error was found
    OwnedString message;               // the text of code 1; for an unexpected character a detail after its text
    // The error only passes on a failure whose own report a nested parse
    // has already printed (always so for code 11): it is reported as one
    // line of that report's chain.
    bool followsReport = false;

    bool ok() const { return code == parseOk; }
    // First error wins: stores code, message and (when not null) the position
    // only while no error is recorded. Answers whether it stored anything.
    bool set(int32_t errorCode, const char* text, const char* position);
    // Code 11 with an empty message whatever was recorded; positions stay.
    void setNested();
    // Whether the report is one line under a nested report (see followsReport).
    bool isLevelOfNestedReport() const { return code == parseNestedError || followsReport; }
    void clear();
    // The text a report prints for this error.
    const char* reportText() const;
};

// The state every script reader has: the cursor, the pointer through which
// scanning routines move it (normally at `cursor`), and the error record.
struct ReaderTextState {
    const char* cursor = nullptr;
    const char** cursorRef = &cursor;
    ParseErrorRecord error;

    ReaderTextState() = default;
    ReaderTextState(const ReaderTextState&) = delete;
    ReaderTextState& operator=(const ReaderTextState&) = delete;

    const char*& pos() { return *cursorRef; }
    // Cursor at `text`, error cleared: the state before a parse.
    void start(const char* text);
};

// Keeps the reports of one failure through nested parses short. The
// innermost parse prints the full report; each enclosing level that fails
// only because of it prints one line ("!!! Nested error in 'name' line 3:
// statement"). Past the first levels the lines are held back and counted,
// and the report that closes the chain (made while no nested level runs)
// prints "!!! ... N more levels" and the last few held lines before its own,
// so a failure 50,000 blocks deep still reports in a few dozen lines.
//
// A guard marks the statements of one nested parse or block as running on
// the calling thread; a parse's own report comes after its guard has ended.
class ScriptLevelGuard {
public:
    ScriptLevelGuard();
    ~ScriptLevelGuard();
    ScriptLevelGuard(const ScriptLevelGuard&) = delete;
    ScriptLevelGuard& operator=(const ScriptLevelGuard&) = delete;

    // Levels shown one by one after the innermost report, and held-back
    // levels shown before the outermost one.
    static constexpr int32_t shownLevels = 12;
    static constexpr int32_t lastLevels = 6;
};

// The four-line text report (or the unlocated two-line one) for an error in
// `text`; an error that is a level of a nested report (isLevelOfNestedReport)
// gets its one line instead. Codes 0 and 13 print nothing and answer false.
bool reportTextError(PGTextStream& out, const ParseErrorRecord& err, const char* text,
                     const char* sourceName, int32_t lineOffset);
// The report of the binary command reader: the error position is the address
// of the cell and is printed in hexadecimal.
bool reportBinaryError(PGTextStream& out, const ParseErrorRecord& err);

// The text readers' shared lexical layer and the quick-text reader.
//
// ParserQuickText reads the script text forms with the TextScanner routines:
// names, keywords, statement ends, blocks, and the literal values (numbers,
// vectors, axes, coordinate systems, strings). ParserDtQuickTextExt is the
// reader of quick text, where every value is a literal or a symbol's name.
//
// Syntax summary (quick text):
//   statement  := command-name arguments ";"      (also the last one)
//   number     := ["-"] digits ["." digits] [("e"|"E") ["+"|"-"] digits]
//   vector     := "(" 1..4 numbers ")"             (blanks or "," between)
//   axes       := "<" h p b ">" ["*" ("(" sx sy sz ")" | s)] | "<>" | "axes" "(" 3 vectors ")"
//   coordSys   := vector, "@" and axes, in any order
//   string     := '"' ... '"' | "'" ... "'"        (a doubled quote is one quote)
// Angles are written in degrees and kept in radians.
#pragma once

#include "engine/script/datatype.h"
#include "engine/script/parserinterface.h"

class ParserQuickText;

// The reader seen as a value: each getter reads the next literal of its kind
// from the text. The type code is that of the literal at the cursor.
class QuickTextValueView : public datatype {
public:
    explicit QuickTextValueView(ParserQuickText* reader) : reader(reader) {}

    bool toString(OwnedString& out) override;
    bool getCoordSys(Zorv::CoordSys& out) override;
    bool getAxes(Zorv::Axes& out) override;
    bool getVector(Zorv::Vector& out) override;
    bool getDouble(double& out) override;
    datatype* clone() override;
    int32_t typeCode() override;
    int32_t valueTypeCode() override { return typeCode(); }

private:
    ParserQuickText* reader;
};

class ParserQuickText : public ParserInterface {
public:
    ParserQuickText();
    ~ParserQuickText() override;

    bool printSource(PGTextStream& out, const char* from, const char* to) override;
    int64_t dataLength(const void* data) override;
    int32_t nextStatement(cext_stream* stream, StatementBuffer& buffer) override;
    bool reportError(PGTextStream& out, const char* text, const char* sourceName,
                     int32_t lineOffset) override;
    bool readName(char* name) override;
    int32_t readKeyword(const KeywordNames* list) override;
    const char* readBlock(int32_t kind) override;
    int32_t peekListMarker(int32_t kind) override;
    bool atStatementEnd(bool consume) override;
    void skipRestOfLine() override;
    datatype* valueSource() override;

    // The literal readers behind the reader's own value view. Each fails with
    // its failure value in `out` (0, count 0, rows -1, empty text).
    // A number succeeds only when digits were read.
    bool literalDouble(double& out);
    bool literalVector(Zorv::Vector& out);
    bool literalAxes(Zorv::Axes& out);
    bool literalCoordSys(Zorv::CoordSys& out);
    bool literalString(OwnedString& out);

protected:
    ParseErrorRecord* err() { return &state.error; }
    const char*& pos() { return *state.cursorRef; }

    QuickTextValueView view;  // the reader's own value view
};

class ParserDtQuickText : public ParserQuickText {};

class ParserDtQuickTextExt : public ParserDtQuickText {
public:
    void setSymbolTable(SymbolScopeStack* scopes, SymbolHolder* globals) override;
    ScriptSymbol* readSymbol() override;
    // A symbol's value when the next token names one, else a literal.
    datatype* valueSource() override;

private:
    int64_t reserved = 0;
    SymbolScopeStack* scopes = nullptr;
};

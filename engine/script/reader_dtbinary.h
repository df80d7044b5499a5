// The parser's reader of parse mode 2: the ParserInterface over a binary
// command stream, on top of BinaryCellReader (engine/script/reader_binary.h).
//
// Command handlers read a binary stream exactly as they read text; each
// request takes the next cell or cells. The stream comes from another binary
// and is not trusted: every read stays inside the length written in cell 0,
// a read of the wrong kind or past a boundary records an error at the failing
// cell (reported as "!!! Error in binary script" with the cell's address),
// and a symbol identifier is only ever compared with the live symbols of the
// instance's global table, never used as a pointer.
//
// The reader's cursor is the parser-visible position: operations take the
// cell reader to the cursor, read, and put the cursor after what they read,
// so the parser may save and restore it as it does for text.
#pragma once

#include "engine/script/datatype.h"
#include "engine/script/parserinterface.h"
#include "engine/script/reader_binary.h"

class ParserBinary;

// The reader seen as a value: each getter reads the next argument of its kind.
class BinaryValueView : public datatype {
public:
    explicit BinaryValueView(ParserBinary* reader) : reader(reader) {}

    bool toString(OwnedString& out) override;
    bool getCoordSys(Zorv::CoordSys& out) override;
    bool getAxes(Zorv::Axes& out) override;
    bool getVector(Zorv::Vector& out) override;
    bool getDouble(double& out) override;

private:
    ParserBinary* reader;
};

class ParserBinary : public ParserInterface {
public:
    ParserBinary();
    ~ParserBinary() override;

    // Starts the stream at the cursor and steps over its length cell.
    void skipCell() override;
    // The length cell of the data (0 for null data or a negative length).
    int64_t dataLength(const void* data) override;
    bool reportError(PGTextStream& out, const char* text, const char* sourceName,
                     int32_t lineOffset) override;
    bool readName(char* name) override;
    // The next cell; 0 unless it is a valid 1-based id of the list.
    int32_t readKeyword(const KeywordNames* list) override;
    const char* readBlock(int32_t kind) override;
    int32_t peekListMarker(int32_t kind) override;
    bool atStatementEnd(bool consume) override;
    datatype* valueSource() override;

    // The typed reads behind the value view.
    bool cellDouble(double& out);
    bool cellVector(Zorv::Vector& out);
    bool cellAxes(Zorv::Axes& out);
    bool cellCoordSys(Zorv::CoordSys& out);
    bool cellText(OwnedString& out);

protected:
    // Where identifier cells are looked up; none in the plain reader.
    virtual BinarySymbolResolver* resolver();
    // Takes the cell reader to the cursor; false (error recorded) when the
    // cursor is not inside the stream being read.
    bool enter();
    // Puts the cursor after what was read and records a read failure.
    bool leave(bool ok);

    BinaryCellReader cells;
    BinaryValueView view;
};

class ParserDtBinary : public ParserBinary, private BinarySymbolResolver {
public:
    // Keeps the global table only; names and identifiers resolve there.
    void setSymbolTable(SymbolScopeStack* scopes, SymbolHolder* globals) override;
    ScriptSymbol* readSymbol() override;

protected:
    BinarySymbolResolver* resolver() override;

private:
    void* symbolById(uintptr_t id) override;
    void symbolName(void* symbol, char* name) override;
    void* symbolByName(const char* name) override;

    SymbolHolder* globals = nullptr;
};

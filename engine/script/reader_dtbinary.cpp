/*
 * Lets the parser drive the binary cell reader through the interface it uses for text. The
 * parser's cursor is the real position, so each operation is bracketed: enter converts the cursor
 * to a cell offset, the cell reader does the work, and leave writes the new offset back and passes
 * on a failure. skipCell has to run first because it binds the cell reader to the stream.
 * ParserDtBinary adds symbol lookup by acting as the resolver over the global table.
 */
#include "engine/script/reader_dtbinary.h"

#include <cstring>

#include "engine/script/symboltable.h"
#include "engine/script/textscanner.h"

// ---------------------------------------------------------------------------
// Value view

bool BinaryValueView::toString(OwnedString& out) { return reader->cellText(out); }
bool BinaryValueView::getCoordSys(Zorv::CoordSys& out) { return reader->cellCoordSys(out); }
bool BinaryValueView::getAxes(Zorv::Axes& out) { return reader->cellAxes(out); }
bool BinaryValueView::getVector(Zorv::Vector& out) { return reader->cellVector(out); }
bool BinaryValueView::getDouble(double& out) { return reader->cellDouble(out); }

// ---------------------------------------------------------------------------
// ParserBinary

ParserBinary::ParserBinary() : view(this) {}

ParserBinary::~ParserBinary() = default;

BinarySymbolResolver* ParserBinary::resolver() { return nullptr; }

bool ParserBinary::enter()
{
    const uint8_t* base = cells.data();
    const uintptr_t at = reinterpret_cast<uintptr_t>(cursor());
    // Compared as integers because the cursor may point into another buffer, where pointer
    // comparison has no defined result. A cursor exactly at the end is accepted; the next read
    // then fails.
    const uintptr_t first = reinterpret_cast<uintptr_t>(base);
    if (cells.failed()) return false;
    if (!base || at < first || at - first > cells.length()) {
        setError("Position outside the binary stream", parseCustom, cursor());
        return false;
    }
    return cells.seek(size_t(at - first));
}

bool ParserBinary::leave(bool ok)
{
    const uint8_t* base = cells.data();
    if (!base) return false;
    setCursor(reinterpret_cast<const char*>(base + cells.offset()));
    // The error is placed at the recorded offset, not at the cursor, which may already have moved
    // past the bad cell.
    if (cells.failed()) {
        setError(cells.errorMessage(), parseCustom, reinterpret_cast<const char*>(base + cells.errorOffset()));
        return false;
    }
    return ok;
}

void ParserBinary::skipCell()
{
    // A parse starts here: the cursor is the start of the stream.
    const char* start = cursor();
    if (!cells.begin(start)) {
        setError(cells.errorMessage(), parseCustom, start);
        return;
    }
    leave(cells.skipCell());
}

int64_t ParserBinary::dataLength(const void* data)
{
    const intptr_t n = BinaryCellReader::dataLength(data);
    return n > 0 ? int64_t(n) : 0;
}

bool ParserBinary::reportError(PGTextStream& out, const char*, const char*, int32_t)
{
    return reportBinaryError(out, error());
}

bool ParserBinary::readName(char* name)
{
    name[0] = 0;
    if (!enter()) return false;
    return leave(cells.readName(name, resolver()));
}

// An id out of range gives 0 without setting an error, and the cursor is already past the cell.
// For a list of 40 names, 1 to 40 pass and 41 gives 0; with a null list only the lower bound
// applies.
int32_t ParserBinary::readKeyword(const KeywordNames* list)
{
    int32_t id = 0;
    if (!enter() || !leave(cells.readKeyword(&id))) return 0;
    // A forged number must not reach a handler as an index into its table.
    if (id < 1 || (list && id > list->count)) return 0;
    return id;
}

// The result points at the first element, while the cursor already stands after the whole list.
// The kind is ignored, since binary lists have a single form.
const char* ParserBinary::readBlock(int32_t)
{
    size_t content = 0;
    if (!enter() || !leave(cells.readBlock(&content))) return nullptr;
    return reinterpret_cast<const char*>(cells.data() + content);
}

int32_t ParserBinary::peekListMarker(int32_t)
{
    // Answering "close" on failure ends a caller's loop over list elements. No leave is needed
    // after the peek, as the position is unchanged.
    if (!enter()) return listMarkerClose;
    return cells.peekListMarker();
}

bool ParserBinary::atStatementEnd(bool consume)
{
    if (!enter()) return true;
    bool end = cells.atStatementEnd(consume);
    // Needed because consume may have stepped over the statement end; without it the cursor would
    // still stand on that cell.
    leave(true);
    return end;
}

// Nothing is read until a getter is called on the view, and each getter call consumes the next
// argument. The view belongs to the parser.
datatype* ParserBinary::valueSource() { return &view; }

bool ParserBinary::cellDouble(double& out)
{
    out = 0;
    return enter() && leave(cells.readDouble(&out));
}

bool ParserBinary::cellVector(Zorv::Vector& out)
{
    std::memset(&out, 0, sizeof out);
    return enter() && leave(cells.readVector(&out));
}

bool ParserBinary::cellAxes(Zorv::Axes& out)
{
    std::memset(&out, 0, sizeof out);
    if (enter() && leave(cells.readAxes(&out))) return true;
    // Marks the axes as unreadable, the same sign the text reader's literalAxes leaves.
    out.rows = -1;
    return false;
}

bool ParserBinary::cellCoordSys(Zorv::CoordSys& out)
{
    std::memset(&out, 0, sizeof out);
    return enter() && leave(cells.readCoordSys(&out));
}

bool ParserBinary::cellText(OwnedString& out)
{
    out.clear();
    const char* text = "";
    size_t length = 0;
    if (!enter() || !leave(cells.readText(&text, &length))) return false;
    out.assignRange(text, text + length);
    return true;
}

// ---------------------------------------------------------------------------
// ParserDtBinary

void ParserDtBinary::setSymbolTable(SymbolScopeStack*, SymbolHolder* table) { globals = table; }

// The base class asks for its resolver through this override, so readName reaches the global table
// too.
BinarySymbolResolver* ParserDtBinary::resolver() { return this; }

ScriptSymbol* ParserDtBinary::readSymbol()
{
    void* symbol = nullptr;
    // Null means either a failed read or a name not in the table; only the failure leaves an
    // error.
    if (!enter() || !leave(cells.readSymbol(&symbol, this))) return nullptr;
    return static_cast<ScriptSymbol*>(symbol);
}

void* ParserDtBinary::symbolById(uintptr_t id)
{
    // Compared as numbers only: a stale or forged identifier matches nothing.
    if (!globals) return nullptr;
    // The identifier is the symbol's address taken as a number, so finding it means walking the
    // entries, at a cost that grows with the table.
    for (SymbolBase* sym : globals->entries()) {
        ScriptSymbol* s = static_cast<ScriptSymbol*>(sym);
        if (reinterpret_cast<uintptr_t>(s) == id) return s;
    }
    return nullptr;
}

void ParserDtBinary::symbolName(void* symbol, char* name)
{
    setFixedName(name, static_cast<ScriptSymbol*>(symbol)->name);
}

void* ParserDtBinary::symbolByName(const char* name)
{
    return globals ? globals->find(name) : nullptr;
}

/*
 * Supplies the fallback behaviour of an argument reader: optional operations a derived reader
 * leaves alone do nothing or answer false, null, 0 or -1. The typed readers share one path through
 * the virtual valueSource and releaseValue, so a derived reader gains them by supplying a source.
 * Cursor and error live in the shared state, which startAt resets for a parse.
 */
#include "engine/script/parserinterface.h"

#include "engine/script/datatype.h"

ParserInterface::~ParserInterface() = default;

bool ParserInterface::printSource(PGTextStream&, const char*, const char*) { return false; }

void ParserInterface::skipCell() {}

void ParserInterface::setSymbolTable(SymbolScopeStack*, SymbolHolder*) {}

int32_t ParserInterface::nextStatement(cext_stream*, StatementBuffer&) { return -1; }

bool ParserInterface::reportError(PGTextStream&, const char*, const char*, int32_t) { return false; }

ScriptSymbol* ParserInterface::readSymbol() { return nullptr; }

const char* ParserInterface::readBlock(int32_t) { return nullptr; }

int32_t ParserInterface::peekListMarker(int32_t) { return 0; }

bool ParserInterface::atStatementEnd(bool) { return false; }

void ParserInterface::skipRestOfLine() {}

ParsePrototyper* ParserInterface::isDescribeMode() { return nullptr; }

datatype* ParserInterface::evaluateStatement() { return nullptr; }

void ParserInterface::releaseValue() {}

// The typed readers: take the value source, read the value, give it back.

bool ParserInterface::readDouble(double& out)
{
    datatype* value = valueSource();
    bool ok = value ? value->getDouble(out) : (out = 0, false);
    // Runs even when no source came back, so an override must cope with having nothing to release.
    releaseValue();
    return ok;
}

bool ParserInterface::readString(OwnedString& out)
{
    datatype* value = valueSource();
    bool ok = value ? value->toString(out) : (out.clear(), false);
    releaseValue();
    return ok;
}

bool ParserInterface::readCoordSys(Zorv::CoordSys& out)
{
    datatype* value = valueSource();
    // Without a source the axes get -1 rows, while readVector marks the same case with a count of
    // 0.
    bool ok = value ? value->getCoordSys(out) : (out.axes.rows = -1, false);
    releaseValue();
    return ok;
}

// The expected count is ignored here: two elements where three are expected still succeed if
// getVector does.
bool ParserInterface::readVector(Zorv::Vector& out, int32_t)
{
    datatype* value = valueSource();
    bool ok = value ? value->getVector(out) : (out.count = 0, false);
    releaseValue();
    return ok;
}

bool ParserInterface::readAxes(Zorv::Axes& out)
{
    datatype* value = valueSource();
    bool ok = value ? value->getAxes(out) : (out.rows = -1, false);
    releaseValue();
    return ok;
}

void ParserInterface::setError(const char* message, int32_t code, const char* position)
{
    // The cursor stands in for a missing position; the record keeps the first error.
    state.error.set(code, message, position ? position : cursor());
}

void ParserInterface::startAt(const char* text)
{
    // Cursor access goes through this pointer, so it must aim at the reader's own cursor again.
    state.cursorRef = &state.cursor;
    state.start(text);
    state.error.tokenStart = text;
}

#include "engine/script/reader_exprtext.h"

#include "core/autoobject.h"
#include "engine/script/scopestack.h"
#include "engine/script/symboltable.h"

bool ScopeStackLookup::findSymbol(const char* name, datatype*& valueView, autoobject*& core)
{
    valueView = nullptr;
    core = nullptr;
    if (!scopes || !name) return false;
    ScriptSymbol* symbol = scopes->find(name);
    if (!symbol || !symbol->core()) return false;
    // Value cores are values themselves; any other core has no value to read.
    datatype* view = dynamic_cast<datatype*>(symbol->core());
    if (!view) return false;
    valueView = view;
    core = symbol->core();
    return true;
}

ParserDtExprText::ParserDtExprText(ZorvScriptParser* context) : eval(&state, &lookup, context) {}

ParserDtExprText::~ParserDtExprText() = default;

void ParserDtExprText::setSymbolTable(SymbolScopeStack* stack, SymbolHolder*)
{
    scopes = stack;
    lookup.scopes = stack;
}

bool ParserDtExprText::reportError(PGTextStream& out, const char* text, const char* sourceName,
                                   int32_t lineOffset)
{
    if (!runningFunction()) return ParserQuickText::reportError(out, text, sourceName, lineOffset);
    OwnedString name(runningFunction());
    name.append("/");
    name.append(sourceName);
    return ParserQuickText::reportError(out, text, name.c_str(), lineOffset);
}

ScriptSymbol* ParserDtExprText::readSymbol()
{
    char name[nameBufferSize];
    if (!readName(name) || !scopes) return nullptr;
    return scopes->find(name);
}

datatype* ParserDtExprText::evaluateStatement()
{
    return &eval.evaluateAt(pos(), false);
}

datatype* ParserDtExprText::valueSource()
{
    return &eval.evaluateAt(pos(), true);
}

void ParserDtExprText::releaseValue()
{
    // Every evaluation starts on an empty stack, so the level before the value is 0.
    eval.pop(eval.depth());
}

/*
 * Reads script text in which values are expressions, leaving words, blocks and statements to the
 * quick-text reader it extends. Statements and values are both evaluated at the reader's own
 * position, and a result stays on the evaluator's stack until releaseValue clears it. One scope
 * stack serves symbol reads and the evaluator's lookup.
 */
#include "engine/script/reader_exprtext.h"

#include "core/autoobject.h"
#include "engine/script/scopestack.h"
#include "engine/script/symboltable.h"

ParserDtExprText::ParserDtExprText(ZorvScriptParser* context) : eval(&state, &lookup, context) {}

ParserDtExprText::~ParserDtExprText() = default;

void ParserDtExprText::setSymbolTable(SymbolScopeStack* stack, SymbolHolder*)
{
    scopes = stack;
    lookup.setStack(stack);
}

bool ParserDtExprText::reportError(PGTextStream& out, const char* text, const char* sourceName,
                                   int32_t lineOffset)
{
    if (!runningFunction()) return ParserQuickText::reportError(out, text, sourceName, lineOffset);
    // Function "f" running in source "main" is reported as "f/main".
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

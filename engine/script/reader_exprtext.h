// The expression-text reader: every value is an expression that the reader's
// evaluator computes at the cursor, and a statement that is not a command is
// evaluated as an expression (assignments, declarations, calls).
#pragma once

#include "engine/script/exprevaluator.h"
#include "engine/script/reader_quicktext.h"
#include "engine/script/scopelookup.h"

class ZorvScriptParser;

class ParserDtExprText : public ParserQuickText {
public:
    explicit ParserDtExprText(ZorvScriptParser* context);
    ~ParserDtExprText() override;

    void setSymbolTable(SymbolScopeStack* scopes, SymbolHolder* globals) override;
    bool reportError(PGTextStream& out, const char* text, const char* sourceName,
                     int32_t lineOffset) override;
    ScriptSymbol* readSymbol() override;
    datatype* evaluateStatement() override;
    datatype* valueSource() override;
    void releaseValue() override;

    ExpressionEvaluator& evaluator() { return eval; }
    // The script function whose body is being run, or null; a report then
    // names the function before the source.
    void setRunningFunction(const char* name) { functionName.assign(name); }
    const char* runningFunction() const { return functionName.isEmpty() ? nullptr : functionName.c_str(); }

private:
    ScopeStackLookup lookup;
    ExpressionEvaluator eval;
    SymbolScopeStack* scopes = nullptr;
    OwnedString functionName;
};

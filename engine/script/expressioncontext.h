// An expression text evaluated over a symbol scope with four inputs: x, y, z
// and time. Each context owns its evaluator and its input values, so several
// threads may evaluate the same text at once, each with its own context.
#pragma once

#include <string>

#include "core/expressioncontext.h"
#include "engine/script/exprevaluator.h"
#include "engine/script/scripterrors.h"

class ScriptExpressionContext final : public ExpressionContext, private ScriptSymbolLookup {
public:
    // The text is copied; scope (may be null) answers every other name and
    // must outlive the context.
    ScriptExpressionContext(const char* text, ScriptSymbolLookup* scope);
    ~ScriptExpressionContext() override;
    ScriptExpressionContext(const ScriptExpressionContext&) = delete;
    ScriptExpressionContext& operator=(const ScriptExpressionContext&) = delete;

    // Inputs z and time (0 unless set); evaluate sets x and y.
    void setInputs(double z, double time);
    // The value of the whole text with inputs x and y; false when it fails
    // to evaluate, is not a number, or leaves text behind.
    bool evaluate(double x, double y, double& out) override;
    // The reader's report of the last failure ("" when there was none).
    const char* errorText() const { return error.c_str(); }

private:
    class Input;

    bool findSymbol(const char* name, datatype*& valueView, autoobject*& core) override;

    std::string text;
    ScriptSymbolLookup* scope;
    Input* inputs[4];
    ReaderTextState state;
    ExpressionEvaluator evaluator;
    std::string error;
};

// An expression text evaluated over a symbol scope with four inputs: x, y, z
// and time. Each context owns its evaluator and its input values, so several
// threads may evaluate the same text at once, each with its own context.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/expressioncontext.h"
#include "engine/script/exprevaluator.h"
#include "engine/script/scripterrors.h"

class ScriptExpressionContext final : public ExpressionContext, private ScriptSymbolLookup {
public:
    // The text is copied; scope (may be null) answers every other name and
    // must outlive the context.
    ScriptExpressionContext(const char* text, ScriptSymbolLookup* scope);
    // Over named numbers of its own instead of a scope: every name of the
    // list reads its value, any other name is unknown.
    using Constants = std::vector<std::pair<std::string, double>>;
    ScriptExpressionContext(const char* text, const Constants& constants);
    ~ScriptExpressionContext() override;
    ScriptExpressionContext(const ScriptExpressionContext&) = delete;
    ScriptExpressionContext& operator=(const ScriptExpressionContext&) = delete;

    // Inputs z and time (0 unless set); evaluate sets x and y.
    void setInputs(double z, double time);
    // The value of the whole text with inputs x and y; false when it fails
    // to evaluate, is not a number, or leaves text behind.
    bool evaluate(double x, double y, double& out) override;
    bool evaluate(double x, double y, double z, double time, double& out) override;
    // The reader's report of the last failure ("" when there was none).
    const char* errorText() const { return error.c_str(); }

private:
    class Input;

    bool findSymbol(const char* name, datatype*& valueView, autoobject*& core) override;

    std::string text;
    ScriptSymbolLookup* scope;
    Input* inputs[4];
    std::vector<std::pair<std::string, Input*>> named;
    ReaderTextState state;
    ExpressionEvaluator evaluator;
    std::string error;
};

// Contexts of one expression for shapes that evaluate it while rendering.
// The text is copied, and the numbers its names read are taken from the
// scope when the factory is made: the factory depends on nothing of the
// script afterwards, so symbols deleted or changed later cannot reach a
// render (a name that was not a number then fails to evaluate).
class ScriptExpressionFactory final : public ExpressionFactory {
public:
    ScriptExpressionFactory(const char* text, ScriptSymbolLookup* scope);
    ExpressionContext* newContext() const override;
    const std::string& expressionText() const { return text; }

private:
    std::string text;
    ScriptExpressionContext::Constants constants;
};

#include "engine/script/expressioncontext.h"

#include <cctype>
#include <cstring>

#include "core/autoobject.h"
#include "engine/script/datatype.h"

// One input: a number symbol whose value the context sets before each
// evaluation. The counted core is also the value view, as for variables.
class ScriptExpressionContext::Input final : public autoobject, public datatype {
public:
    autoobject* ownerSymbol() override { return this; }
    bool pushValue(ExpressionEvaluator& ev) override { return ev.pushSymbol(this, this); }
    bool operate(ExpressionEvaluator& ev, int32_t opcode) override
    {
        if (opcode != opAssign) return held.operate(ev, opcode);
        if (!held.assignFrom(ev.peekValue(0))) return false;
        ev.pop(1);
        return ev.pushSymbol(this, this);
    }
    bool toString(OwnedString& out) override { return held.toString(out); }
    bool getVector(Zorv::Vector& out) override { return held.getVector(out); }
    bool getDouble(double& out) override { return held.getDouble(out); }
    int32_t typeCode() override { return held.typeCode(); }
    int32_t valueTypeCode() override { return dtSymbol; }
    int32_t heldTypeCode() override { return held.valueTypeCode(); }

    dt_double held;
};

namespace {

const char* const kInputNames[4] = {"x", "y", "z", "time"};

bool sameName(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

}  // namespace

ScriptExpressionContext::ScriptExpressionContext(const char* t, ScriptSymbolLookup* s)
    : text(t ? t : ""), scope(s), inputs{}, evaluator(&state, this)
{
    for (Input*& in : inputs) {
        in = new Input;
        in->retain();
    }
}

ScriptExpressionContext::~ScriptExpressionContext()
{
    for (Input* in : inputs) in->release();
}

void ScriptExpressionContext::setInputs(double z, double time)
{
    inputs[2]->held.value = z;
    inputs[3]->held.value = time;
}

bool ScriptExpressionContext::findSymbol(const char* name, datatype*& valueView, autoobject*& core)
{
    for (int i = 0; i < 4; ++i)
        if (sameName(name, kInputNames[i])) {
            valueView = inputs[i];
            core = inputs[i];
            return true;
        }
    return scope && scope->findSymbol(name, valueView, core);
}

bool ScriptExpressionContext::evaluate(double x, double y, double& out)
{
    inputs[0]->held.value = x;
    inputs[1]->held.value = y;
    state.start(text.c_str());
    datatype& v = evaluator.evaluateNext(false);
    if (!state.error.ok()) {
        const char* r = state.error.reportText();
        error = r ? r : "Expression failed";
        return false;
    }
    // The whole text is one expression.
    const char* rest = state.cursor;
    while (rest && *rest && std::isspace(static_cast<unsigned char>(*rest))) ++rest;
    if (rest && *rest) {
        error = "Unexpected text after the expression";
        return false;
    }
    if (!v.getDouble(out)) {
        error = "Number required";
        return false;
    }
    error.clear();
    return true;
}

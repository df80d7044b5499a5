/*
 * Evaluates an expression text as a function of x, y, z and time. On each call a context writes
 * the inputs into its Input objects, restarts the reader state and has the evaluator work through
 * the text again, answering the evaluator's name lookups itself. The result is copied out as a
 * double, or the reason for failure is kept in error. The factory scans a text once, takes the
 * numbers its names stand for from a scope, and gives each new context that fixed list.
 */
#include "engine/script/expressioncontext.h"

#include <cctype>
#include <cstring>
#include <new>

#include "core/autoobject.h"
#include "engine/script/datatype.h"

// One input: a number symbol whose value the context sets before each
// evaluation. The counted core is also the value view, as for variables.
class ScriptExpressionContext::Input final : public autoobject, public datatype {
public:
    autoobject* ownerSymbol() override { return this; }
    bool pushValue(ExpressionEvaluator& ev) override { return ev.pushSymbol(this, this); }
    // Operators are passed to the number held, so an input calculates like a plain number.
    // Assignment is the exception: it stores into held, removes the right operand and pushes the
    // input itself as the result.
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

// Case is ignored, so TIME finds time. The loop ends with the shorter name, and the last test then
// rejects a name that is only a prefix of the other.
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
    // The context keeps one reference to each input for its whole life, and the destructor gives
    // it back.
    for (Input*& in : inputs) {
        in = new Input;
        in->retain();
    }
}

ScriptExpressionContext::ScriptExpressionContext(const char* t, const Constants& constants)
    : ScriptExpressionContext(t, static_cast<ScriptSymbolLookup*>(nullptr))
{
    for (const auto& c : constants) {
        Input* in = new Input;
        in->retain();
        in->held.value = c.second;
        named.emplace_back(c.first, in);
    }
}

ScriptExpressionContext::~ScriptExpressionContext()
{
    for (Input* in : inputs) in->release();
    for (auto& n : named) n.second->release();
}

void ScriptExpressionContext::setInputs(double z, double time)
{
    inputs[2]->held.value = z;
    inputs[3]->held.value = time;
}

// The order is fixed: the four inputs, then the named numbers in list order, then the scope. A
// constant or script symbol called x is therefore never reached, and of two equal names the first
// wins.
bool ScriptExpressionContext::findSymbol(const char* name, datatype*& valueView, autoobject*& core)
{
    for (int i = 0; i < 4; ++i)
        if (sameName(name, kInputNames[i])) {
            valueView = inputs[i];
            core = inputs[i];
            return true;
        }
    for (auto& n : named)
        if (sameName(name, n.first.c_str())) {
            valueView = n.second;
            core = n.second;
            return true;
        }
    return scope && scope->findSymbol(name, valueView, core);
}

bool ScriptExpressionContext::evaluate(double x, double y, double z, double time, double& out)
{
    setInputs(z, time);
    return evaluate(x, y, out);
}

bool ScriptExpressionContext::evaluate(double x, double y, double& out)
{
    // z and time keep what setInputs stored last, so they can be set once for many calls of this
    // form.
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
    // The evaluator stops at a top-level comma. For "x, y" the cursor is left on the comma, and
    // the call fails here instead of quietly returning x.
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

ScriptExpressionFactory::ScriptExpressionFactory(const char* t, ScriptSymbolLookup* scope) : text(t ? t : "")
{
    if (!scope) return;
    // Every name of the text (outside string literals) that the scope
    // answers with a number; the inputs stay the context's own.
    const char* p = text.c_str();
    while (*p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\'') {
            const char quote = *p++;
            while (*p && *p != quote) ++p;
            if (*p) ++p;
            continue;
        }
        // Letters are consumed with the digits, so the e5 of 2e5 is not taken for a name. A dot
        // starts this branch too, so the x of a.x is passed over as well.
        if (std::isdigit(c) || c == '.') {
            // A number, with its exponent.
            while (std::isalnum(static_cast<unsigned char>(*p)) || *p == '.' || *p == '_') ++p;
            continue;
        }
        if (!std::isalpha(c) && c != '_') {
            ++p;
            continue;
        }
        const char* start = p;
        while (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_') ++p;
        const std::string name(start, p);
        bool known = false;
        for (const char* input : kInputNames) known = known || sameName(name.c_str(), input);
        for (const auto& k : constants) known = known || sameName(name.c_str(), k.first.c_str());
        datatype* view = nullptr;
        autoobject* core = nullptr;
        double value = 0;
        if (!known && scope->findSymbol(name.c_str(), view, core) && view && view->getDouble(value))
            constants.emplace_back(name, value);
    }
}

ExpressionContext* ScriptExpressionFactory::newContext() const
{
    return new (std::nothrow) ScriptExpressionContext(text.c_str(), constants);
}

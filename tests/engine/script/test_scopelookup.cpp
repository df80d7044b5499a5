/*
 * Evaluates short expressions against a stack of symbol tables and checks which table answers a
 * name. The stack holds a global and a group table, a block scope is pushed on top for part of the
 * test, and one ReaderTextState is restarted for each expression. Values changed by one expression
 * stay in the tables, so later expectations depend on the earlier ones.
 */
#include <gtest/gtest.h>

#include "engine/script/scopelookup.h"
#include "engine/script/scopestack.h"
#include "engine/script/scripterrors.h"
#include "engine/script/symboltable.h"
#include "script_test_util.h"

namespace {

// Returns what the table's add hands back rather than the local pointer.
ScriptSymbol* makeSymbol(SymbolHolder& table, const char* name, datatype* value)
{
    ScriptSymbol* s = new ScriptSymbol;
    s->setCore(new TestVariable(value));
    return static_cast<ScriptSymbol*>(table.add(name, s));
}

// Turns a result or an error into one comparable string; the leading "!" marks an error text.
std::string evaluate(ExpressionEvaluator& ev, ReaderTextState& state, const char* text)
{
    state.start(text);
    datatype& v = ev.evaluateNext(false);
    if (!state.error.ok()) return std::string("!") + state.error.reportText();
    OwnedString s;
    v.toString(s);
    return s.c_str();
}

TEST(ScopeLookup, NamesResolveThroughTheScopeStack)
{
    SymbolHolder global(SymbolBaseHolder::kindGlobal);
    SymbolHolder group(SymbolBaseHolder::kindGroup);
    makeSymbol(global, "x", new dt_double(2));
    makeSymbol(global, "g", new dt_double(10));
    makeSymbol(group, "g", new dt_double(20));
    SymbolScopeStack scopes;
    scopes.setBase(2, &global);
    scopes.setBase(1, &group);

    ReaderTextState state;
    ScopeStackLookup lookup(&scopes);
    ExpressionEvaluator ev(&state, &lookup);
    EXPECT_EQ(evaluate(ev, state, "x * 3"), "6");
    EXPECT_EQ(evaluate(ev, state, "g"), "20");  // the group shadows the global
    {
        ScopeGuard block(&scopes);
        makeSymbol(*block.table(), "x", new dt_double(100));
        EXPECT_EQ(evaluate(ev, state, "x + 1"), "101");
        // The assignment reaches only the block's x, which is why the outer x still reads 2
        // afterwards.
        EXPECT_EQ(evaluate(ev, state, "x = 5"), "5");
    }
    // After the block the outer x is visible again, unchanged.
    EXPECT_EQ(evaluate(ev, state, "x"), "2");
    // Postfix increment yields the old value, 2, and the next read sees 3.
    EXPECT_EQ(evaluate(ev, state, "x++"), "2");
    EXPECT_EQ(evaluate(ev, state, "x"), "3");
    EXPECT_EQ(evaluate(ev, state, "y"), "!Unknown symbol");

    // A symbol whose core is no value is not a value name.
    ScriptSymbol* plain = new ScriptSymbol;
    plain->setCore(new autoobject);
    global.add("obj", plain);
    EXPECT_EQ(evaluate(ev, state, "obj"), "!Unknown symbol");

    // A lookup built without a stack must report the name as unknown instead of failing on the
    // absent stack.
    ScopeStackLookup empty;
    ExpressionEvaluator noScopes(&state, &empty);
    EXPECT_EQ(evaluate(noScopes, state, "x"), "!Unknown symbol");
}

}  // namespace

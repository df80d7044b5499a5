// Script functions, classes, methods and class objects.
//
// A `ScriptFunction` is the counted definition that function symbols share:
// the name, the scene it was declared in, the body text (parsed anew by a
// fresh parser at every call) and the typed parameters. A call binds the
// arguments from the caller's value stack to parameter symbols by kind,
// runs the body and leaves what "return" gave on the caller's stack.
//
// Calls nest through the machine stack (each builds a parser and an
// evaluator), so nesting is bounded per thread: past maxCallDepth the call
// fails with a message instead of overflowing the stack.
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "core/strings.h"
#include "engine/script/argreaders.h"
#include "engine/script/scriptsymbol.h"

class ExpressionEvaluator;
class KeywordRegistry;
class ScriptCommandDispatcher;
class ScriptParserHost;
class SymbolHolder;
class ZorvScriptParser;
class sl_class_object;

// Parameter kinds (ids of the "datatype" keyword list; "var" folds to 3).
enum ScriptParameterKind : int32_t {
    paramVariable = 1,
    paramNumber = 3,
    paramVector = 4,
    paramAxes = 5,
    paramString = 6,
    paramReference = 7
};

enum ScriptFunctionKind : int32_t { fnFunction = 0, fnClass = 1, fnClassObject = 2, fnMethod = 3 };

class ScriptFunction : public autoobject {
public:
    static constexpr int32_t maxCallDepth = 200;

    ScriptFunction() = default;
    ~ScriptFunction() override;
    ScriptFunction(const ScriptFunction&) = delete;
    ScriptFunction& operator=(const ScriptFunction&) = delete;

    // Runs the definition of a function core (see invoke).
    static bool call(ScriptSymbolCore* function, ExpressionEvaluator* ev, int64_t argCount, int32_t stackOffset,
                     SymbolHolder* scope, sl_class_object* object);
    // Binds one argument: a new core of the record's kind holding the
    // argument's value, or for a reference the argument's own symbol core.
    static bool bindParameter(const ScriptParameter& record, ScriptSymbol& symbol, datatype& argument);
    // With a caller evaluator the arguments lie below the `stackOffset` top
    // entries and are popped with them and the callee; the result is false
    // when nothing ran or the body recorded an error.
    bool invoke(ExpressionEvaluator* ev, int64_t argCount, int32_t stackOffset, SymbolHolder* scope,
                sl_class_object* object);

    void setScene(ScriptParserHost* host, ScriptCommandDispatcher* commands);
    bool hasScene() const { return sceneSet; }
    // Takes a malloc'd, NUL-terminated body.
    void setBody(char* text);
    const char* bodyText() const { return body; }
    bool setParameters(const ScriptParameter* records, uint64_t count);
    uint64_t parameterCount() const { return paramCount; }
    const ScriptParameter* parameters() const { return params; }

    OwnedString name;

private:
    ScriptParserHost* host = nullptr;
    ScriptCommandDispatcher* commands = nullptr;
    bool sceneSet = false;
    char* body = nullptr;
    ScriptParameter* params = nullptr;
    uint64_t paramCount = 0;
};

// Common base of the function symbols.
class symbol_oo_core : public ScriptSymbolCore {
public:
    symbol_oo_core();
    ~symbol_oo_core() override;

    ScriptSymbolCore* asFunction() override { return this; }
    ScriptFunction* functionRecord() override { return definition; }
    // Reads "(type name, ...)" with the reader just after "("; the scene is
    // set first.
    bool readParameterList(ZorvScriptParser& context);
    void setScene(ZorvScriptParser& context);
    bool assignFrom(datatype& source) override;
    bool operate(ExpressionEvaluator& ev, int32_t opcode) override;

protected:
    template <class T>
    datatype* shareInto();
    ScriptFunction* definition = nullptr;   // counted
};

class sl_function : public symbol_oo_core {
public:
    ScriptSymbolCore* newSymbol() override;
    int32_t functionKind() override { return fnFunction; }
    datatype* clone() override;
    const char* typeName() override { return "function"; }
};

class sl_class : public symbol_oo_core {
public:
    ScriptSymbolCore* newSymbol() override;
    int32_t functionKind() override { return fnClass; }
    datatype* clone() override;
    const char* typeName() override { return "class"; }
    // A call with arguments constructs: the body runs with the arguments
    // bound to its parameters, and what it declares becomes the members of
    // a new class object, which is the call's value. A body that returns a
    // value gives that value instead, as a function does.
    bool operate(ExpressionEvaluator& ev, int32_t opcode) override;
};

class sl_class_method : public symbol_oo_core {
public:
    ScriptSymbolCore* newSymbol() override;
    int32_t functionKind() override { return fnMethod; }
    bool operate(ExpressionEvaluator& ev, int32_t opcode) override;
    datatype* clone() override;
    const char* typeName() override { return "method"; }
};

class sl_class_object : public ScriptSymbolCore {
public:
    explicit sl_class_object(const KeywordRegistry* keywords);
    ~sl_class_object() override;

    ScriptSymbolCore* asFunction() override { return this; }
    ScriptSymbolCore* newSymbol() override;
    int32_t functionKind() override { return fnClassObject; }
    bool assignFrom(datatype& source) override;
    int32_t findMember(ExpressionEvaluator& ev, const char* name) override;
    bool operate(ExpressionEvaluator& ev, int32_t opcode) override;
    bool toString(OwnedString& out) override;
    datatype* clone() override;
    const char* typeName() override { return "classObject"; }

    SymbolHolder* memberTable() { return members; }
    ScriptSymbolCore* classCore() const { return cls; }
    // Takes the class and runs its body into the (emptied) member table;
    // with an evaluator the call's arguments on it are bound to the class's
    // parameters (see ScriptFunction::invoke). False when the body failed.
    bool construct(ScriptSymbolCore* classCore, ExpressionEvaluator* ev, int64_t argCount, int32_t stackOffset);

private:
    bool copyMembersFrom(sl_class_object& source);
    void findToString();
    ScriptSymbolCore* memberAt(int64_t number);

    ScriptSymbolCore* cls = nullptr;   // counted
    const KeywordRegistry* keywords;
    SymbolHolder* members;
    ScriptSymbolCore* toStringMethod = nullptr;
};

// What the commands "function" (kind 0), "class" (1) and "method" (3) do: a
// CommandResult.
int32_t runFunctionCommand(ZorvScriptParser& parser, int32_t kind);
// "classObject" name [= value].
int32_t runClassObjectCommand(ZorvScriptParser& parser);
// "return" value: leaves the value on the caller's stack; ends the body.
int32_t runReturnCommand(ZorvScriptParser& parser);

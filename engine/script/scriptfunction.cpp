/*
 * Runs script-defined functions, classes and methods and holds the objects that classes build. The
 * declaring commands at the end store parameters and body text in a counted definition, which
 * copies of a function symbol share. Calling a symbol reaches invoke, which moves the arguments
 * from the caller's value stack into parameter symbols and has a fresh parser read the body. A
 * return statement in that body finds the caller's stack through the parser's callerEvaluator and
 * pushes its value there. A class call differs in the scope it supplies: the object's member table
 * takes the place of temporary locals, so what the body declares outlives the call.
 */
#include "engine/script/scriptfunction.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/script/exprevaluator.h"
#include "engine/script/keywordlists.h"
#include "engine/script/reader_exprtext.h"
#include "engine/script/scopestack.h"
#include "engine/script/scriptparser.h"
#include "engine/script/stackguard.h"
#include "engine/script/symboltable.h"

namespace {

// Calls running on this thread: every call nests a parser and an evaluator
// on the machine stack.
thread_local int32_t callNesting = 0;

}  // namespace

// ---------------------------------------------------------------------------
// The definition

ScriptFunction::~ScriptFunction()
{
    std::free(body);
    std::free(params);
}

// Invoke refuses to run until this has been called. It tests the separate flag rather than the
// host, so a null host still counts as a scene.
void ScriptFunction::setScene(ScriptParserHost* h, ScriptCommandDispatcher* c)
{
    host = h;
    commands = c;
    sceneSet = true;
}

// Takes ownership of the text and frees the old one. Invoke parses this very buffer and reads it
// again for error reports, so it must stay in place while a call of this definition runs.
void ScriptFunction::setBody(char* text)
{
    std::free(body);
    body = text;
}

// Copies the records, so the caller keeps its array; that array must not be this definition's own,
// which is freed before the copy. The count stays 0 until the copy exists, so a failed allocation
// leaves a definition without parameters instead of a count over a null pointer.
bool ScriptFunction::setParameters(const ScriptParameter* records, uint64_t count)
{
    std::free(params);
    params = nullptr;
    paramCount = 0;
    if (!count) return true;
    params = static_cast<ScriptParameter*>(std::calloc(static_cast<size_t>(count), sizeof(ScriptParameter)));
    if (!params) return false;
    std::memcpy(params, records, static_cast<size_t>(count) * sizeof(ScriptParameter));
    paramCount = count;
    return true;
}

bool ScriptFunction::call(ScriptSymbolCore* function, ExpressionEvaluator* ev, int64_t argCount,
                          int32_t stackOffset, SymbolHolder* scope, sl_class_object* object)
{
    ScriptFunction* record = function ? function->functionRecord() : nullptr;
    if (!record) return false;
    // The running call keeps its definition even when the body redefines it.
    record->retain();
    bool ok = record->invoke(ev, argCount, stackOffset, scope, object);
    record->release();
    return ok;
}

// Fills the symbol only on success. On failure it is left without a core and the caller deletes
// it. Kinds without a case here, such as paramVariable, are refused.
bool ScriptFunction::bindParameter(const ScriptParameter& record, ScriptSymbol& symbol, datatype& argument)
{
    ScriptSymbolCore* core = nullptr;
    switch (record.type) {
    case paramNumber: core = new (std::nothrow) sl_double(); break;
    case paramVector: core = new (std::nothrow) sl_vector(); break;
    case paramAxes: core = new (std::nothrow) sl_axis(); break;
    case paramString: core = new (std::nothrow) sl_string(); break;
    case paramReference: {
        // A reference creates no core: the parameter uses the argument's own symbol core, so what
        // the body does to it happens to the caller's symbol. An argument with no owning symbol
        // cannot be bound this way.
        core = dynamic_cast<ScriptSymbolCore*>(argument.ownerSymbol());
        if (!core) return false;
        symbol.setCore(core);
        symbol.setName(record.name);
        return true;
    }
    default: return false;
    }
    if (!core) return false;
    // A value that does not convert leaves what the failed getter left.
    core->assignFrom(argument);
    symbol.setCore(core);
    symbol.setName(record.name);
    return true;
}

// Checks the call, builds a parser, binds the arguments, stacks the scopes, runs the body and
// takes everything down again. The early returns leave the caller's stack untouched; once a parser
// exists, arguments and callee are popped even if binding failed. Without an evaluator the
// argument count is not checked and no parameter is bound.
bool ScriptFunction::invoke(ExpressionEvaluator* ev, int64_t n, int32_t k, SymbolHolder* scope,
                            sl_class_object* object)
{
    if (!sceneSet) return false;
    // The counter rises only while a body is parsed, so with 200 bodies running on this thread the
    // next call is refused. The stack test can refuse earlier.
    if (callNesting >= maxCallDepth || scriptStackLow()) {
        // Deeper calls would only exhaust the machine stack.
        if (ev) ev->setError("Function calls nested too deeply");
        return false;
    }
    ZorvScriptParser* caller = ev ? ev->scriptContext() : nullptr;
    // The sign is tested first because a negative count would turn into a huge unsigned one in the
    // comparison.
    if (ev && (n < 0 || static_cast<uint64_t>(n) != paramCount)) {
        ev->setError("Wrong number of arguments");
        return false;
    }
    ZorvScriptParser* parser = new (std::nothrow) ZorvScriptParser(host);
    if (!parser) {
        if (ev) ev->setError("No memory");
        return false;
    }
    parser->retain();
    parser->setDispatcher(commands);
    if (caller) {
        parser->adoptContext(*caller);
        // The body follows the caller's execute state; with no caller the new parser keeps its own
        // initial flag.
        parser->executeFlag = caller->executeFlag;
    }
    // This is where runReturnCommand pushes its value. If it is null, a return in the body is an
    // error.
    parser->callerEvaluator = ev;
    parser->callDepth = callNesting + 1;
    SymbolScopeStack* scopes = parser->scopeStack();
    // The object's members go in first, so they lie beneath the parameters and the locals, which
    // are pushed later.
    if (object && scopes) {
        parser->currentObject = object;
        scopes->push(object->memberTable());
    }

    // This local table hides the field of the same name, hence this->params for the parameter
    // records below.
    SymbolHolder params(SymbolBaseHolder::kindParameters);
    bool bound = true;
    if (ev) {
        for (uint64_t i = 0; i < paramCount; ++i) {
            ScriptSymbol* symbol = new (std::nothrow) ScriptSymbol();
            // Arguments were pushed left to right, so the first lies deepest. With n = 2 and k = 1
            // (the count on top), argument 0 is at depth 2 and argument 1 at depth 1; the callee
            // is at depth 3.
            size_t depth = static_cast<size_t>(n - static_cast<int64_t>(i) + k - 1);
            if (!symbol || !bindParameter(this->params[i], *symbol, ev->peekValue(depth))) {
                delete symbol;
                OwnedString text("Argument ");
                text.appendInt(static_cast<int32_t>(i));
                text.append(" is inappropriate");
                ev->setError(text.c_str());
                bound = false;
                break;
            }
            params.add(symbol->name, symbol);
        }
        // Removes the arguments, the k entries above them and the callee: 2 + 1 + 1 = 4 in the
        // example. This must follow the binding, which reads those entries, and precede the body,
        // so that a returned value takes the callee's place.
        ev->pop(static_cast<size_t>(n + k + 1));
    }
    if (scopes) scopes->push(&params);

    bool ran = false;
    if (bound && scopes) {
        // A scope passed in belongs to the caller and keeps the body's declarations. Otherwise a
        // temporary table takes them and is deleted after the run.
        SymbolHolder* locals = scope ? scope : new (std::nothrow) SymbolHolder(SymbolBaseHolder::kindOther);
        if (locals) {
            scopes->push(locals);
            if (auto* expr = dynamic_cast<ParserDtExprText*>(parser->reader(parseModeExprText)))
                expr->setRunningFunction(name.c_str());
            ++callNesting;
            // The result is nonzero for a reported error and also for a break; the code below
            // tells the two apart.
            if (parser->parseFunctionBody(body ? body : "", name.c_str()) != 0 && ev)
                ev->noteNestedReport();
            --callNesting;
            // A break taken inside the body ends the caller's statements and
            // loops too: the body's parser consumed the console's request.
            const bool broken = parser->lastParseBroken();
            if (broken && caller) caller->noteNestedBreak();
            if (broken && ev) ev->breakOff();
            ran = parser->isOk() && !broken;
            // Locals leave the scope stack before they are deleted, so the stack never holds a
            // freed table.
            scopes->pop();
            if (!scope) delete locals;
        }
    }
    // The parameter table lives in this stack frame, so the parser's scopes must let go of it
    // before it is emptied and goes out of scope.
    if (scopes) scopes->clear();
    params.clear();
    parser->release();
    return bound && ran;
}

// ---------------------------------------------------------------------------
// Function symbols

symbol_oo_core::symbol_oo_core() : definition(new (std::nothrow) ScriptFunction())
{
    // Each function symbol holds one count on its definition, given back in the destructor. The
    // pointer is null when the allocation failed, which is why its users test it.
    if (definition) definition->retain();
}

symbol_oo_core::~symbol_oo_core()
{
    if (definition) definition->release();
}

void symbol_oo_core::setScene(ZorvScriptParser& context)
{
    if (definition) definition->setScene(context.host(), context.commandDispatcher());
}

// Walks the list twice from the same cursor: once into a scratch record to count, then into an
// array of exactly that size. The definition's old parameters are replaced only if both passes
// leave the reader without an error.
bool symbol_oo_core::readParameterList(ZorvScriptParser& context)
{
    setScene(context);
    ParserInterface* r = context.currentReader();
    if (!r || !definition) return false;
    const char* start = r->cursor();
    // Pass one counts, pass two stores: no list grows while it is read.
    uint64_t count = 0;
    ScriptParameter scratch;
    for (;;) {
        int32_t marker = r->peekListMarker(blockArguments);
        // An opening marker where a parameter should start is refused; a closing marker ends the
        // list.
        if (marker == listMarkerOpen) return false;
        if (marker == listMarkerClose || !r->isOk()) break;
        if (!context.readParameter(scratch)) return false;
        ++count;
    }
    if (!r->isOk()) return false;
    ScriptParameter* records =
        count ? static_cast<ScriptParameter*>(std::calloc(static_cast<size_t>(count), sizeof(ScriptParameter))) : nullptr;
    if (count && !records) {
        context.reportErrorCode(parseNoMemory);
        return false;
    }
    r->setCursor(start);
    for (uint64_t i = 0; i < count; ++i) context.readParameter(records[i]);
    bool ok = r->isOk() && definition->setParameters(records, count);
    // setParameters made its own copy, so the array is freed on success and failure alike.
    std::free(records);
    return ok;
}

// Shares the source's definition instead of copying it, and only between symbols of the same kind,
// so a method cannot be assigned to a function.
bool symbol_oo_core::assignFrom(datatype& source)
{
    ScriptSymbolCore* src = dynamic_cast<ScriptSymbolCore*>(source.ownerSymbol());
    ScriptSymbolCore* fn = src ? src->asFunction() : nullptr;
    if (!fn || fn->functionKind() != functionKind() || !fn->functionRecord()) return false;
    ScriptFunction* shared = fn->functionRecord();
    // Retained before the old one is released: on self-assignment, or when both already share one
    // record, releasing first could destroy it.
    shared->retain();
    if (definition) definition->release();
    definition = shared;
    return true;
}

bool symbol_oo_core::operate(ExpressionEvaluator& ev, int32_t opcode)
{
    // The argument count is the single entry above the arguments, hence offset 1.
    if (opcode == opCall) return ScriptFunction::call(this, &ev, ev.peekInt(0), 1, nullptr, nullptr);
    return ScriptSymbolCore::operate(ev, opcode);
}

template <class T>
datatype* symbol_oo_core::shareInto()
{
    // The new symbol's constructor has already made a definition of its own, which is released
    // here in favour of the shared one.
    T* c = new (std::nothrow) T();
    if (c && definition) {
        definition->retain();
        if (c->definition) c->definition->release();
        c->definition = definition;
    }
    return c;
}

ScriptSymbolCore* sl_function::newSymbol() { return new (std::nothrow) sl_function(); }
datatype* sl_function::clone() { return shareInto<sl_function>(); }
ScriptSymbolCore* sl_class::newSymbol() { return new (std::nothrow) sl_class(); }
datatype* sl_class::clone() { return shareInto<sl_class>(); }
ScriptSymbolCore* sl_class_method::newSymbol() { return new (std::nothrow) sl_class_method(); }
datatype* sl_class_method::clone() { return shareInto<sl_class_method>(); }

bool sl_class::operate(ExpressionEvaluator& ev, int32_t opcode)
{
    if (opcode != opCall) return symbol_oo_core::operate(ev, opcode);
    ZorvScriptParser* context = ev.scriptContext();
    const int64_t n = ev.peekInt(0);
    // Lets the code below detect a returned value. With 2 arguments the call occupies 4 entries,
    // so a depth of 5 falls to 1, and 1 + 2 + 2 = 5 means nothing was returned and the object is
    // pushed. After a return the depth is 2, the sum is 6, and the returned value stands.
    const size_t before = ev.depth();
    sl_class_object* object = new (std::nothrow) sl_class_object(context ? context->keywordRegistry() : nullptr);
    if (!object || !object->memberTable()) {
        delete object;
        ev.setError("No memory");
        return false;
    }
    // Held for the whole construction, since the body may run arbitrary script; the release at the
    // end drops only this hold.
    object->retain();
    bool ok = object->construct(this, &ev, n, 1);
    // The call took the class, its arguments and the count off the stack; a
    // "return" in the body left one value in their place.
    if (ok && n >= 0 && ev.depth() + static_cast<size_t>(n) + 2 == before) ok = ev.pushSymbol(object, object);
    object->release();
    return ok;
}

bool sl_class_method::operate(ExpressionEvaluator& ev, int32_t opcode)
{
    if (opcode != opCall) return ScriptSymbolCore::operate(ev, opcode);
    ZorvScriptParser* context = ev.scriptContext();
    // A method called by its bare name works on the object of the running call, which invoke
    // records in the parser. With no such object the call fails.
    sl_class_object* object = context ? context->currentObject : nullptr;
    if (!object) return false;
    return ScriptFunction::call(this, &ev, ev.peekInt(0), 1, nullptr, object);
}

// ---------------------------------------------------------------------------
// Class objects

sl_class_object::sl_class_object(const KeywordRegistry* k)
    : keywords(k), members(new (std::nothrow) SymbolHolder(SymbolBaseHolder::kindClassMembers))
{
}

sl_class_object::~sl_class_object()
{
    delete members;
    if (cls) cls->release();
}

ScriptSymbolCore* sl_class_object::newSymbol() { return new (std::nothrow) sl_class_object(keywords); }

// Caches a plain pointer into the member table, without a count. It must be cleared before the
// table is emptied and looked up again after it is refilled. A toString that takes parameters does
// not qualify, because it is called with none.
void sl_class_object::findToString()
{
    toStringMethod = nullptr;
    ScriptSymbolCore* m = members ? symbolCore(members->find("toString")) : nullptr;
    if (m && m->functionKind() == fnMethod && m->functionRecord() && m->functionRecord()->parameterCount() == 0)
        toStringMethod = m;
}

// Gives each member a new core of its own kind and assigns the old value to it, so functions share
// definitions while nested class objects are copied in turn. Any failure empties the table rather
// than leaving half a copy. The source must not be this object, whose members are cleared first;
// assignFrom sees to that.
bool sl_class_object::copyMembersFrom(sl_class_object& source)
{
    members->clear();
    if (!source.members) return true;
    for (const SymbolBase* member : source.members->entries()) {
        const ScriptSymbol* from = static_cast<const ScriptSymbol*>(member);
        ScriptSymbolCore* core = symbolCore(from);
        ScriptSymbolCore* copy = core ? core->newSymbol() : nullptr;
        ScriptSymbol* symbol = copy ? new (std::nothrow) ScriptSymbol() : nullptr;
        if (!symbol) {
            // No symbol owns the core yet, so it is deleted directly. Once setCore has run,
            // deleting the symbol is enough.
            delete copy;
            members->clear();
            return false;
        }
        symbol->setCore(copy);
        symbol->setName(from->name);
        if (!copy->assignFrom(*core)) {
            delete symbol;
            members->clear();
            return false;
        }
        // A failed add has already released the symbol.
        if (!members->add(from->name, symbol)) {
            members->clear();
            return false;
        }
    }
    return true;
}

// A class as source builds the object anew by running the class body, with no evaluator and so
// with no parameters bound. Another class object is copied member by member, without running any
// body.
bool sl_class_object::assignFrom(datatype& source)
{
    if (!members) return false;
    ScriptSymbolCore* src = dynamic_cast<ScriptSymbolCore*>(source.ownerSymbol());
    ScriptSymbolCore* fn = src ? src->asFunction() : nullptr;
    if (!fn || fn == this) return fn == this;
    if (fn->functionKind() == fnClass) {
        // The object is made whether or not the body ran through; the body's
        // own error report says what went wrong.
        construct(fn, nullptr, 0, 0);
        return true;
    }
    if (fn->functionKind() == fnClassObject) {
        sl_class_object& other = static_cast<sl_class_object&>(*fn);
        toStringMethod = nullptr;
        if (!copyMembersFrom(other)) return false;
        members->rehash(1);
        // Retain comes before release because both objects may hold the same class.
        if (other.cls) other.cls->retain();
        if (cls) cls->release();
        cls = other.cls;
        findToString();
        return true;
    }
    return false;
}

// Replaces both the class and the members. What the body declared before a failure stays in the
// table; only the result tells that it did not run through.
bool sl_class_object::construct(ScriptSymbolCore* fn, ExpressionEvaluator* ev, int64_t argCount, int32_t stackOffset)
{
    if (!members || !fn) return false;
    fn->retain();
    if (cls) cls->release();
    cls = fn;
    toStringMethod = nullptr;
    members->clear();
    // Passing the member table as the scope is what turns the body's declarations into members.
    bool ran = ScriptFunction::call(fn, ev, argCount, stackOffset, members, nullptr);
    // One sorted bucket keeps member numbers stable.
    members->rehash(1);
    findToString();
    return ran;
}

// Returns the member's index plus one, leaving 0 for "no member". The name is first cut to the
// length a symbol name can have.
int32_t sl_class_object::findMember(ExpressionEvaluator&, const char* name)
{
    if (!members || !name) return 0;
    char cut[SymbolBase::nameSize];
    std::strncpy(cut, name, sizeof cut - 1);
    // strncpy writes no terminator when the name fills the buffer.
    cut[sizeof cut - 1] = 0;
    return static_cast<int32_t>(members->indexOf(cut) + 1);
}

// The inverse of findMember. It does not rely on entries() being in number order, but looks for
// the entry whose own index gives the number.
ScriptSymbolCore* sl_class_object::memberAt(int64_t number)
{
    if (!members || number <= 0) return nullptr;
    for (const SymbolBase* member : members->entries()) {
        const ScriptSymbol* s = static_cast<const ScriptSymbol*>(member);
        if (members->indexOf(s->name) + 1 == number) return symbolCore(s);
    }
    return nullptr;
}

// From the top, the stack holds the argument count, the member number, the arguments and the
// object. Two entries lie above the arguments, hence offset 2 in the calls.
bool sl_class_object::operate(ExpressionEvaluator& ev, int32_t opcode)
{
    if (opcode != opMember) return ScriptSymbolCore::operate(ev, opcode);
    int64_t count = ev.peekInt(0);
    ScriptSymbolCore* member = memberAt(ev.peekInt(1));
    if (!member || count < 0) return false;
    switch (member->functionKind()) {
    case fnFunction: return ScriptFunction::call(member, &ev, count, 2, nullptr, nullptr);
    case fnMethod: return ScriptFunction::call(member, &ev, count, 2, nullptr, this);
    default:
        // Keep the member alive across the pop of the object that holds it.
        member->retain();
        // Removes count, number, object and any arguments: 3 entries for a plain member access, 4
        // if one argument was given.
        ev.pop(static_cast<size_t>(count + 3));
        bool ok = member->pushValue(ev);
        member->release();
        return ok;
    }
}

// Runs the script's own toString method and converts the value it returned. Gives false, with the
// text cleared, when there is no such method.
bool sl_class_object::toString(OwnedString& out)
{
    out.clear();
    if (!toStringMethod) return false;
    // A private value stack receives the method's return value. It has no script context, so the
    // body's parser adopts nothing from a caller.
    ExpressionEvaluator stack(nullptr, nullptr, nullptr);
    ScriptSymbolCore* method = toStringMethod;
    // The method's body can change the members, so the core is held until the call is over.
    method->retain();
    bool ok = ScriptFunction::call(method, &stack, 0, 0, nullptr, this) && stack.depth() > 0 &&
              stack.peekValue(0).toString(out);
    method->release();
    stack.pop(stack.depth());
    return ok;
}

datatype* sl_class_object::clone()
{
    // A clone owns a copy of the members, so each table is freed once.
    sl_class_object* c = new (std::nothrow) sl_class_object(keywords);
    // A copy that fails part way is dropped, and the caller gets null.
    if (c && !c->assignFrom(*this)) {
        delete c;
        return nullptr;
    }
    return c;
}

// ---------------------------------------------------------------------------
// The declaring commands

int32_t runFunctionCommand(ZorvScriptParser& p, int32_t kind)
{
    char name[SymbolBase::nameSize];
    p.readSymbolName(name);
    ParserInterface* r = p.currentReader();
    if (!r) return commandDone;
    const char* args = nullptr;
    if (r->peekListMarker(blockArguments) == listMarkerOpen) args = p.readArgumentsBlock();
    // The cursor now stands behind the parameter list, if there was one, where the body begins. It
    // is restored after the list has been read.
    const char* after = r->cursor();
    // In a passage that is not executed the body is still read past, so parsing resumes behind it,
    // but nothing is declared.
    if (!p.isExecuting()) {
        p.readCodeBlock();
        return commandConsumedBlock;
    }
    // Only a class may leave out its parameter list.
    if (!args && kind != fnClass) {
        p.reportError(kind == fnMethod ? "Missing method argument list" : "Missing function argument list");
        return commandDone;
    }
    ScriptSymbol* symbol = kind == fnClass    ? p.declareClassSymbol(name)
                           : kind == fnMethod ? p.declareClassMethodSymbol(name)
                                              : p.declareFunctionSymbol(name);
    auto* core = dynamic_cast<symbol_oo_core*>(symbolCore(symbol));
    // Without a usable symbol the body is skipped, so its statements are not run as part of the
    // surrounding script.
    if (!core || !core->functionRecord()) {
        p.readCodeBlock();
        return commandConsumedBlock;
    }
    if (args) {
        // The list was only skipped before, because its records need the declared symbol's
        // definition. The reader goes back to it now and then returns to the body.
        r->setCursor(args);
        core->readParameterList(p);
        r->setCursor(after);
    } else {
        // readParameterList sets the scene itself; a class without a list needs it set here, or
        // invoke would refuse to run it.
        core->setScene(p);
    }
    core->functionRecord()->name.assign(name);
    char* body = p.readCodeText();
    if (body) core->functionRecord()->setBody(body);
    // This result lets runStatement accept the declaration without a ';' after its block.
    return commandConsumedBlock;
}

int32_t runClassObjectCommand(ZorvScriptParser& p)
{
    char name[SymbolBase::nameSize];
    p.readSymbolName(name);
    // When not executing, the symbol stays null and no object is declared, but the rest of the
    // statement is still read.
    ScriptSymbol* symbol = p.isExecuting() ? p.declareClassObjectSymbol(name) : nullptr;
    p.readClassObjectIntoSymbol(symbol);
    if (p.isExecuting() && !symbolCore(symbol)) p.reportError("Type mismatch");
    return commandDone;
}

// The value is read even when not executing, so the cursor moves past it. commandEndScript makes
// runStatement return -2, which stops the statement loop.
int32_t runReturnCommand(ZorvScriptParser& p)
{
    ParserInterface* r = p.currentReader();
    if (!r) return commandEndScript;
    datatype* value = r->valueSource();
    if (p.isExecuting()) {
        ExpressionEvaluator* ev = p.callerEvaluator;
        if (!ev) {
            p.reportError("'Return' outside function or method");
        } else {
            // A value symbol returns its value, not the (local) symbol.
            auto* core = value ? dynamic_cast<ScriptSymbolCore*>(value->ownerSymbol()) : nullptr;
            // Pushing a local's symbol would tie the result to a table that invoke deletes after
            // the body, so its value is preferred. Symbols without a value of their own are pushed
            // as they are.
            datatype* result = core && core->value() ? core->value() : value;
            if (!result || !result->pushValue(*ev)) p.reportErrorCode(parseTypeMismatch);
        }
    }
    // Released only after the push, which still reads the value.
    r->releaseValue();
    return commandEndScript;
}

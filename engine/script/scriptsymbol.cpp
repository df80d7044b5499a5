/*
 * Gives each kind of script variable a core that expressions can use as a value and that commands
 * or the host can ask for a typed object. The base refuses every request, and each family of cores
 * overrides what it can answer: embedded values, counted references, or plain pointers into a
 * scene group. Expressions reach a core through pushValue and operate, where assignment is handled
 * by the base and leaves the symbol itself on the stack. Host lookups go from a name to a table
 * entry, then to its core, and finally to the getter for the requested kind.
 */
#include "engine/script/scriptsymbol.h"

#include <atomic>
#include <cstring>
#include <new>

#include "abi/libraryhost.h"
#include "engine/script/exprevaluator.h"
#include "engine/script/framemath.h"
#include "engine/script/symboltable.h"

// ---------------------------------------------------------------------------
// The base: holds nothing, every getter fails.

ScriptSymbolCore::~ScriptSymbolCore() = default;

// These defaults let a caller ask any core for any kind of object and test only the result,
// without checking the core's class first.
datatype* ScriptSymbolCore::value() { return nullptr; }
ScriptSymbolCore* ScriptSymbolCore::asFunction() { return nullptr; }
bool ScriptSymbolCore::setObject(void*) { return false; }
bool ScriptSymbolCore::setOwnerGroup(ObjectHolder*) { return false; }
bool ScriptSymbolCore::setShared(const ObjectRef&) { return false; }
bool ScriptSymbolCore::getSurface(void*&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getMapping(void*&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getTexture(void*&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getBlend(void*&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getShapeSelection(void*&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getLight(void*&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getShape(void*&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getSharedObject(ObjectRef&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getFiberPack(ObjectRef&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getVertexMap(ObjectRef&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getShadowMap(ObjectRef&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getDisplaceMap(ObjectRef&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getBitmap(ObjectRef&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getGroup(ObjectRef&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getMesh(ObjectRef&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getMaterial(ObjectRef&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getMetaTexture(ObjectRef&, ObjectHolder*) { return false; }
bool ScriptSymbolCore::getNodeObject(ObjectRef&, ObjectHolder*) { return false; }
ObjectHolder* ScriptSymbolCore::ownerGroup() { return nullptr; }
ObjectRef* ScriptSymbolCore::mappingData() { return nullptr; }
// -1 keeps ordinary symbols apart from plain functions, whose kind is 0.
int32_t ScriptSymbolCore::functionKind() { return -1; }
ScriptFunction* ScriptSymbolCore::functionRecord() { return nullptr; }

bool ScriptSymbolCore::pushValue(ExpressionEvaluator& ev) { return ev.pushSymbol(this, this); }

// The source stays on the stack until assignFrom succeeds, so a refused assignment returns false
// with nothing popped here. On success one entry is popped and the symbol pushed, which lets an
// outer assignment take it as its own source.
bool ScriptSymbolCore::operate(ExpressionEvaluator& ev, int32_t opcode)
{
    if (opcode != opAssign) return false;
    if (!assignFrom(ev.peekValue(0))) return false;
    ev.pop(1);
    return ev.pushSymbol(this, this);
}

ScriptSymbolCore* symbolCore(const ScriptSymbol* symbol)
{
    // dynamic_cast turns a null core into null as well, so a missing symbol, an empty entry and a
    // core of a foreign class all give the same answer.
    return symbol ? dynamic_cast<ScriptSymbolCore*>(symbol->core()) : nullptr;
}

namespace {

// Allocation failure yields null instead of an exception, so whoever calls newSymbol or clone must
// check the result.
template <class T>
T* fresh()
{
    return new (std::nothrow) T();
}

// A new symbol of the same class holding a copy of the value.
template <class T>
T* cloneHeld(const T& from)
{
    // Works only for value classes whose whole state is their value member. Strings and arrays
    // need clones of their own.
    T* c = fresh<T>();
    if (c) c->held.value = from.held.value;
    return c;
}

}  // namespace

// ---------------------------------------------------------------------------
// Value symbols

template <class V>
bool symbol_core_dt<V>::operate(ExpressionEvaluator& ev, int32_t opcode)
{
    // Assignment belongs to the symbol, so its result is the symbol itself.
    if (opcode == opAssign) return ScriptSymbolCore::operate(ev, opcode);
    // Every other opcode is worked out by the embedded value, so an operator applied to a symbol
    // acts as it would on the bare value.
    return held.operate(ev, opcode);
}

// The template's operate is defined in this source file only, so each value class used with it
// must be instantiated here or other users of the header fail to link.
template class symbol_core_dt<dt_double>;
template class symbol_core_dt<DtVector>;
template class symbol_core_dt<DtAxes>;
template class symbol_core_dt<DtCoordSys>;
template class symbol_core_dt<dt_string>;
template class symbol_core_dt<DtArray>;

ScriptSymbolCore* sl_double::newSymbol() { return fresh<sl_double>(); }
bool sl_double::assignFrom(datatype& source)
{
    double v;
    bool ok = source.getDouble(v);
    held.value = v;
    return ok;
}
datatype* sl_double::clone() { return cloneHeld(*this); }

ScriptSymbolCore* sl_vector::newSymbol() { return fresh<sl_vector>(); }
// Assigning a symbol to itself succeeds at once. The comparison converts this to its datatype
// base, so it matches the address an expression passes for the same symbol.
bool sl_vector::assignFrom(datatype& source) { return &source == this || held.assignFrom(source); }
datatype* sl_vector::clone() { return cloneHeld(*this); }

ScriptSymbolCore* sl_axis::newSymbol() { return fresh<sl_axis>(); }
bool sl_axis::assignFrom(datatype& source) { return &source == this || held.assignFrom(source); }
datatype* sl_axis::clone() { return cloneHeld(*this); }

ScriptSymbolCore* sl_coordsys::newSymbol() { return fresh<sl_coordsys>(); }
bool sl_coordsys::assignFrom(datatype& source) { return &source == this || held.assignFrom(source); }
datatype* sl_coordsys::clone() { return cloneHeld(*this); }

sl_string::sl_string() = default;
ScriptSymbolCore* sl_string::newSymbol() { return fresh<sl_string>(); }

bool sl_string::assignFrom(datatype& source)
{
    if (&source == this) return true;
    // The text is fetched into a temporary first, so a source that cannot be turned into a string
    // leaves the old text in place.
    OwnedString text;
    if (!source.toString(text)) return false;
    own = std::move(text);
    // The value reads the symbol's storage without owning it.
    held.~dt_string();
    // The old value must be destroyed before another is built in the same memory. The false
    // argument leaves own as the sole owner of the text, which prevents a double free.
    new (&held) dt_string(&own, false);
    return true;
}

bool sl_string::toString(OwnedString& out)
{
    out.assign(own.c_str());
    return true;
}

datatype* sl_string::clone()
{
    // cloneHeld would not do here: the copied value would point into the source symbol's string
    // and dangle once that symbol died. The clone copies the text and aims its value at its own
    // string; for empty text it keeps the value it was constructed with.
    sl_string* c = fresh<sl_string>();
    if (!c) return nullptr;
    if (!own.isEmpty()) {
        c->own.assign(own.c_str());
        c->held.~dt_string();
        new (&c->held) dt_string(&c->own, false);
    }
    return c;
}

ScriptSymbolCore* sl_array::newSymbol() { return fresh<sl_array>(); }
datatype* sl_array::clone()
{
    sl_array* c = fresh<sl_array>();
    // A failed element copy discards the new symbol, so the caller gets a complete array or null,
    // never a partial one.
    if (c && !c->held.assignArray(held)) {
        delete c;
        return nullptr;
    }
    return c;
}

// ---------------------------------------------------------------------------
// Shared-object symbols

bool symbol_share_linked::setShared(const ObjectRef& given)
{
    // A holder-slot reference gives its one use back before the new one.
    if (!ref.isDirect() && !ref.empty()) ref.adjustSlot(-1);
    ref.ptr = given.ptr;
    ref.flags = given.flags;
    if (!ref.isDirect())
        ref.adjustSlot(1);
    else
        ref.adjustRef(1);
    return true;
}

// A held reference handed out takes a count of its own; none held, nothing.
static bool handOutRef(const ObjectRef& ref, ObjectRef& out)
{
    if (ref.empty()) return false;
    out.assign(ref);
    return true;
}

bool symbol_share_linked::handOut(ObjectRef& out) { return handOutRef(ref, out); }

// Symbols that hold one counted reference: a clone takes another count on it.
#define ZORV_REF_CLONE(cls)                                                                        \
    ScriptSymbolCore* cls::newSymbol() { return fresh<cls>(); }                                    \
    datatype* cls::clone()                                                                         \
    {                                                                                              \
        cls* c = fresh<cls>();                                                                     \
        if (c) c->ref.assign(ref);                                                                 \
        return c;                                                                                  \
    }

// The displacement and shadow map classes derive from sl_bitmap and still need their own clone and
// newSymbol; inherited ones would produce a plain bitmap symbol that fails getDisplaceMap or
// getShadowMap.
ZORV_REF_CLONE(sl_bitmap)
ZORV_REF_CLONE(sl_displacemap)
ZORV_REF_CLONE(sl_shadowmap)
ZORV_REF_CLONE(sl_vertexmap)
ZORV_REF_CLONE(sl_fiberpack)
ZORV_REF_CLONE(sl_sharedObject)

// The one member of a bitmap is "size" (number 1).
int32_t sl_bitmap::findMember(ExpressionEvaluator&, const char* name)
{
    // The number returned here is the one operate compares with the member number on the stack; 0
    // means no such member, also for a null name.
    return name && std::strcmp(name, "size") == 0 ? 1 : 0;
}

namespace {
// Atomic, so the query can be installed while another thread is evaluating a script.
std::atomic<BitmapSizeQuery> gBitmapSize{nullptr};
}

void setBitmapSizeQuery(BitmapSizeQuery query) { gBitmapSize.store(query); }

bool sl_bitmap::operate(ExpressionEvaluator& ev, int32_t opcode)
{
    // Member 1, "size": (width, height) of the held bitmap.
    int32_t width = 0, height = 0;
    // Loaded once, so the pointer tested for null is the same one that is called.
    const BitmapSizeQuery size = gBitmapSize.load();
    // The tests run left to right, so the query is called only for member 1 and only when
    // installed. When one fails, nothing has been popped, and the base then refuses any opcode but
    // assignment.
    if (opcode != opMember || ev.peekInt(1) != 1 || !size || !size(ref.targetObject(), width, height))
        return ScriptSymbolCore::operate(ev, opcode);
    // The argument count lies on top and must be read before the pop removes it. Three fixed
    // entries go along with the arguments: no arguments pops 3 entries, two arguments pop 5.
    const int64_t args = ev.peekInt(0);
    ev.pop(static_cast<size_t>(args) + 3);
    return ev.pushVector(Zorv::makeVector(2, width, height));
}

// ---------------------------------------------------------------------------
// Scene-object symbols

bool SymbolCoreHolderLinked::setObject(void* p)
{
    // Storing null empties the symbol, after which handOut answers false.
    held = p;
    return true;
}

bool SymbolCoreHolderLinked::setOwnerGroup(ObjectHolder* g)
{
    group = g;
    return true;
}

bool SymbolCoreHolderLinked::handOut(void*& out)
{
    if (!held) return false;
    out = held;
    return true;
}

// The parameter serves only to deduce the class to create; the state comes from this. The copy is
// shallow, so both symbols refer to the same scene object and group.
template <class T>
datatype* SymbolCoreHolderLinked::copyOf(const T&)
{
    T* c = fresh<T>();
    if (c) {
        c->group = group;
        c->held = held;
    }
    return c;
}

#define ZORV_SCENE_CLONE(cls)                                                                      \
    ScriptSymbolCore* cls::newSymbol() { return fresh<cls>(); }                                    \
    datatype* cls::clone() { return copyOf(*this); }

// sl_portalGeom and sl_light share type code 25, so only their getters tell them apart.
ZORV_SCENE_CLONE(sl_surface)
ZORV_SCENE_CLONE(sl_texture)
ZORV_SCENE_CLONE(sl_blend)
ZORV_SCENE_CLONE(sl_portalGeom)
ZORV_SCENE_CLONE(sl_light)
ZORV_SCENE_CLONE(sl_shape)
#undef ZORV_SCENE_CLONE

ScriptSymbolCore* sl_mapping::newSymbol() { return fresh<sl_mapping>(); }
datatype* sl_mapping::clone()
{
    sl_mapping* c = static_cast<sl_mapping*>(copyOf(*this));
    // Unlike the plain object and group pointers, the mapping data is a counted reference, so the
    // clone goes through assign.
    if (c) c->data.assign(data);
    return c;
}

// ---------------------------------------------------------------------------
// Counted-object symbols

bool symbol_counted::handOut(ObjectRef& out) { return handOutRef(ref, out); }

ZORV_REF_CLONE(sl_shaderNode)
ZORV_REF_CLONE(sl_mesh)
ZORV_REF_CLONE(sl_animob)
#undef ZORV_REF_CLONE

ScriptSymbolCore* sl_group::newSymbol() { return fresh<sl_group>(); }
// Written out because the shared clone macro copies only the reference and would reset
// clearOnRelease to 0.
datatype* sl_group::clone()
{
    sl_group* c = fresh<sl_group>();
    if (c) {
        c->ref.assign(ref);
        c->clearOnRelease = clearOnRelease;
    }
    return c;
}

ScriptSymbolCore* sl_null::newSymbol() { return fresh<sl_null>(); }
datatype* sl_null::clone() { return fresh<sl_null>(); }

sl_null* sl_null::shared()
{
    // A static object holding one count of its own, so users never free it;
    // the engine library can be unloaded, and it then goes with it.
    static sl_null instance;
    // A static initialiser runs once, so the extra count is taken a single time however often
    // shared() is called.
    static const bool held = (instance.retain(), true);
    (void)held;
    return &instance;
}

// ---------------------------------------------------------------------------
// Lookup by name for the host

namespace {

ScriptSymbol* findIn(SymbolHolder* table, const char* name)
{
    if (!table || !name) return nullptr;
    char cut[SymbolBase::nameSize];
    // strncpy writes no terminator when the name fills the buffer, hence the next line. Longer
    // names are cut to nameSize - 1 characters, so two names that differ only after that point
    // find the same entry.
    std::strncpy(cut, name, sizeof cut - 1);
    cut[sizeof cut - 1] = 0;
    return table->find(cut);
}

// A counted getter's object, handed back borrowed: the symbol keeps it alive.
void* borrowed(ObjectRef& ref, bool ok)
{
    if (!ok) return nullptr;
    void* object = ref.targetObject();
    // The pointer is read before the getter's count is given back. From then on it is valid only
    // while the symbol, or another holder, keeps its reference.
    ref.release();
    return object;
}

}  // namespace

ScriptSymbol* findSymbolByName(const ObjectLookupScope& scope, const char* name, int32_t kind)
{
    switch (kind) {
    case ObjectKindSurface:
    case ObjectKindBlend:
    case ObjectKindTexture: {
        ScriptSymbol* symbol = findIn(scope.namedGroupTable, name);
        ScriptSymbolCore* core = symbolCore(symbol);
        // With a named group set, a core without an owner is refused too, since null differs from
        // that group. Without one, ownership is not checked.
        if (scope.namedGroup && core && core->ownerGroup() != scope.namedGroup) return nullptr;
        return symbol;
    }
    case ObjectKindValueAndSymbol: {
        // Globals win: the current group's table is searched only when they lack the name.
        ScriptSymbol* symbol = findIn(scope.globals, name);
        if (symbol) return symbol;
        // A scene object of another group is not the current group's.
        symbol = findIn(scope.currentGroupTable, name);
        ScriptSymbolCore* core = symbolCore(symbol);
        ObjectHolder* owner = core ? core->ownerGroup() : nullptr;
        // Refused only if both groups are known and differ. A symbol owned by group A is hidden
        // while B is current, but a number, which has no owner, is still found.
        return owner && scope.currentGroup && owner != scope.currentGroup ? nullptr : symbol;
    }
    default: return findIn(scope.globals, name);
    }
}

void* getObjectByName(const ObjectLookupScope& scope, const char* name, int32_t kind, ScriptSymbol** symbolOut)
{
    if (symbolOut) *symbolOut = nullptr;
    ScriptSymbol* symbol = findSymbolByName(scope, name, kind);
    ScriptSymbolCore* core = symbolCore(symbol);
    if (!core) return nullptr;
    // Set before the getter runs, so asking for a mesh under a name that holds a number returns
    // null yet still reports the symbol.
    if (symbolOut) *symbolOut = symbol;
    void* object = nullptr;
    ObjectRef ref;
    ObjectHolder* group = scope.currentGroup;
    switch (kind) {
    case ObjectKindSurface: return core->getSurface(object, group) ? object : nullptr;
    case ObjectKindBlend: return core->getBlend(object, group) ? object : nullptr;
    case ObjectKindTexture: return core->getTexture(object, group) ? object : nullptr;
    case ObjectKindShaderNode: return borrowed(ref, core->getNodeObject(ref, group));
    case ObjectKindVertexMap: return borrowed(ref, core->getVertexMap(ref, group));
    case ObjectKindBitmap: return borrowed(ref, core->getBitmap(ref, group));
    case ObjectKindMesh: return borrowed(ref, core->getMesh(ref, group));
    case ObjectKindGroup: return borrowed(ref, core->getGroup(ref, group));
    case ObjectKindValue:
    // Points at the value embedded in the symbol, so it lives no longer than the symbol does. It
    // was a datatype pointer before becoming void and must be cast back to exactly that type.
    // Symbols without a value give null.
    case ObjectKindValueAndSymbol: return core->value();
    default:
        // An unknown kind reports no symbol either, although the name was found.
        if (symbolOut) *symbolOut = nullptr;
        return nullptr;
    }
}

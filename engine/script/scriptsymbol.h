// Script symbols: the counted cores behind the names a script declares.
//
// A `ScriptSymbol` (symboltable.h) is a named entry of a symbol table that
// holds one counted core. The core is both the counted holder (`autoobject`)
// and a script value (`datatype`), so an expression that names a symbol works
// on the symbol itself, and commands and the host ask the core for typed
// objects through the getters below.
//
// Conventions:
// - Value symbols embed their value; an assignment (opcode 69) into one
//   assigns from the top of the stack, pops it and pushes the symbol itself.
// - Shared-object symbols hold one `ObjectRef` and hand out counted copies.
// - Scene-object symbols keep their owner group and object as plain pointers:
//   the group owns the object, the symbol neither counts nor frees it.
// - Node, mesh, animation-object and group symbols hold one counted reference.
// - Every getter answers false (and leaves the out record as it was) when the
//   symbol holds nothing of that kind.
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "engine/script/datatype.h"

class ObjectHolder;      // a scene object group (scene holder)
class ScriptSymbol;
class SymbolHolder;
class ExpressionEvaluator;

class ScriptSymbolCore : public autoobject, public datatype {
public:
    ScriptSymbolCore() = default;
    ScriptSymbolCore(const ScriptSymbolCore& other) : autoobject(), datatype(other) {}
    ~ScriptSymbolCore() override;

    // ---- object view
    // The embedded value of a value symbol; null for the others.
    virtual datatype* value();
    // The core itself for function symbols.
    virtual ScriptSymbolCore* asFunction();
    // A new core of the same class in its initial state (count 0).
    virtual ScriptSymbolCore* newSymbol() = 0;
    virtual bool setObject(void* object);
    virtual bool setOwnerGroup(ObjectHolder* group);
    virtual bool setShared(const ObjectRef& ref);
    // Scene-object getters store the object pointer.
    virtual bool getSurface(void*& out, ObjectHolder* group);
    virtual bool getMapping(void*& out, ObjectHolder* group);
    virtual bool getTexture(void*& out, ObjectHolder* group);
    virtual bool getBlend(void*& out, ObjectHolder* group);
    virtual bool getShapeSelection(void*& out, ObjectHolder* group);
    virtual bool getLight(void*& out, ObjectHolder* group);
    virtual bool getShape(void*& out, ObjectHolder* group);
    // Counted getters store a counted reference (dropping what `out` held).
    virtual bool getSharedObject(ObjectRef& out, ObjectHolder* group);
    virtual bool getFiberPack(ObjectRef& out, ObjectHolder* group);
    virtual bool getVertexMap(ObjectRef& out, ObjectHolder* group);
    virtual bool getShadowMap(ObjectRef& out, ObjectHolder* group);
    virtual bool getDisplaceMap(ObjectRef& out, ObjectHolder* group);
    virtual bool getBitmap(ObjectRef& out, ObjectHolder* group);
    virtual bool getGroup(ObjectRef& out, ObjectHolder* group);
    virtual bool getMesh(ObjectRef& out, ObjectHolder* group);
    virtual bool getMaterial(ObjectRef& out, ObjectHolder* group);
    virtual bool getMetaTexture(ObjectRef& out, ObjectHolder* group);
    virtual bool getNodeObject(ObjectRef& out, ObjectHolder* group);
    virtual ObjectHolder* ownerGroup();
    virtual ObjectRef* mappingData();
    // Function symbols only: 0 function, 1 class, 2 class object, 3 method;
    // -1 for every other class.
    virtual int32_t functionKind();
    virtual class ScriptFunction* functionRecord();

    // ---- value view
    autoobject* ownerSymbol() override { return this; }
    bool pushValue(ExpressionEvaluator& ev) override;
    bool operate(ExpressionEvaluator& ev, int32_t opcode) override;
    int32_t valueTypeCode() override { return dtSymbol; }
    int32_t heldTypeCode() override { return dtSymbol; }
    void releaseStorage() override {}
};

// The core of a symbol entry, or null when it holds none (or no script core).
ScriptSymbolCore* symbolCore(const ScriptSymbol* symbol);

// ---------------------------------------------------------------------------
// Value symbols

// A value symbol over one embedded value class V.
template <class V>
class symbol_core_dt : public ScriptSymbolCore {
public:
    datatype* value() override { return &held; }
    bool operate(ExpressionEvaluator& ev, int32_t opcode) override;
    int32_t findMember(ExpressionEvaluator& ev, const char* name) override { return held.findMember(ev, name); }
    bool clear() override { return held.clear(); }
    bool toString(OwnedString& out) override { return held.toString(out); }
    int32_t typeCode() override { return held.typeCode(); }
    int32_t heldTypeCode() override { return held.valueTypeCode(); }

    V held;
};

class sl_double : public symbol_core_dt<dt_double> {
public:
    ScriptSymbolCore* newSymbol() override;
    bool assignFrom(datatype& source) override;
    bool getDouble(double& out) override { return held.getDouble(out); }
    bool getVector(Zorv::Vector& out) override { return held.getVector(out); }
    datatype* clone() override;
};

class sl_vector : public symbol_core_dt<DtVector> {
public:
    ScriptSymbolCore* newSymbol() override;
    bool assignFrom(datatype& source) override;
    bool getVector(Zorv::Vector& out) override { return held.getVector(out); }
    datatype* clone() override;
};

class sl_axis : public symbol_core_dt<DtAxes> {
public:
    ScriptSymbolCore* newSymbol() override;
    bool assignFrom(datatype& source) override;
    bool getAxes(Zorv::Axes& out) override { return held.getAxes(out); }
    datatype* clone() override;
};

class sl_coordsys : public symbol_core_dt<DtCoordSys> {
public:
    ScriptSymbolCore* newSymbol() override;
    bool assignFrom(datatype& source) override;
    bool getCoordSys(Zorv::CoordSys& out) override { return held.getCoordSys(out); }
    datatype* clone() override;
};

// The text lives in the symbol's own string; the embedded value points at it
// without owning it.
class sl_string : public symbol_core_dt<dt_string> {
public:
    sl_string();
    ScriptSymbolCore* newSymbol() override;
    bool assignFrom(datatype& source) override;
    bool toString(OwnedString& out) override;
    datatype* clone() override;
    const char* text() const { return own.c_str(); }

private:
    OwnedString own;
};

class sl_array : public symbol_core_dt<DtArray> {
public:
    ScriptSymbolCore* newSymbol() override;
    datatype* clone() override;
};

// ---------------------------------------------------------------------------
// Shared-object symbols

class symbol_share_linked : public ScriptSymbolCore {
public:
    bool setShared(const ObjectRef& ref) override;
    // Points at `object` with a counted direct reference.
    void setCounted(autoobject* object) { ref.assignCounted(object); }
    const ObjectRef& shared() const { return ref; }

protected:
    bool handOut(ObjectRef& out);
    ObjectRef ref;
};

// The size of a bitmap as the "size" member of a bitmap symbol reads it. The
// engine, which knows the bitmap classes, installs it; false for an object
// that is no bitmap (and for none). Until one is installed the member fails.
typedef bool (*BitmapSizeQuery)(autoobject* object, int32_t& width, int32_t& height);
void setBitmapSizeQuery(BitmapSizeQuery query);

class sl_bitmap : public symbol_share_linked {
public:
    ScriptSymbolCore* newSymbol() override;
    bool getBitmap(ObjectRef& out, ObjectHolder*) override { return handOut(out); }
    int32_t findMember(ExpressionEvaluator& ev, const char* name) override;
    bool operate(ExpressionEvaluator& ev, int32_t opcode) override;
    datatype* clone() override;
    int32_t typeCode() override { return 14; }
};

class sl_displacemap : public sl_bitmap {
public:
    ScriptSymbolCore* newSymbol() override;
    bool getDisplaceMap(ObjectRef& out, ObjectHolder*) override { return handOut(out); }
    datatype* clone() override;
    int32_t typeCode() override { return 15; }
};

class sl_shadowmap : public sl_bitmap {
public:
    ScriptSymbolCore* newSymbol() override;
    bool getShadowMap(ObjectRef& out, ObjectHolder*) override { return handOut(out); }
    datatype* clone() override;
    int32_t typeCode() override { return 16; }
};

class sl_vertexmap : public symbol_share_linked {
public:
    ScriptSymbolCore* newSymbol() override;
    bool getVertexMap(ObjectRef& out, ObjectHolder*) override { return handOut(out); }
    datatype* clone() override;
    int32_t typeCode() override { return 17; }
};

class sl_fiberpack : public symbol_share_linked {
public:
    ScriptSymbolCore* newSymbol() override;
    bool getFiberPack(ObjectRef& out, ObjectHolder*) override { return handOut(out); }
    datatype* clone() override;
    int32_t typeCode() override { return 18; }
};

class sl_sharedObject : public symbol_share_linked {
public:
    ScriptSymbolCore* newSymbol() override;
    bool getSharedObject(ObjectRef& out, ObjectHolder*) override { return handOut(out); }
    datatype* clone() override;
    int32_t typeCode() override { return 19; }
};

// ---------------------------------------------------------------------------
// Scene-object symbols

class SymbolCoreHolderLinked : public ScriptSymbolCore {
public:
    bool setObject(void* p) override;
    bool setOwnerGroup(ObjectHolder* g) override;
    ObjectHolder* ownerGroup() override { return group; }
    void* object() const { return held; }

protected:
    bool handOut(void*& out);
    template <class T>
    datatype* copyOf(const T& self);

    ObjectHolder* group = nullptr;
    void* held = nullptr;
};

#define ZORV_SCENE_SYMBOL(cls, getter, code)                                                   \
    class cls : public SymbolCoreHolderLinked {                                                \
    public:                                                                                    \
        ScriptSymbolCore* newSymbol() override;                                                \
        bool getter(void*& out, ObjectHolder*) override { return handOut(out); }               \
        datatype* clone() override;                                                            \
        int32_t typeCode() override { return code; }                                           \
    };

ZORV_SCENE_SYMBOL(sl_surface, getSurface, 24)
ZORV_SCENE_SYMBOL(sl_texture, getTexture, 22)
ZORV_SCENE_SYMBOL(sl_blend, getBlend, 21)
// Made by "shapeSelection"; reports the type name of a light.
ZORV_SCENE_SYMBOL(sl_portalGeom, getShapeSelection, 25)
ZORV_SCENE_SYMBOL(sl_light, getLight, 25)
ZORV_SCENE_SYMBOL(sl_shape, getShape, 20)
#undef ZORV_SCENE_SYMBOL

class sl_mapping : public SymbolCoreHolderLinked {
public:
    ScriptSymbolCore* newSymbol() override;
    bool getMapping(void*& out, ObjectHolder*) override { return handOut(out); }
    ObjectRef* mappingData() override { return &data; }
    datatype* clone() override;
    int32_t typeCode() override { return 23; }

private:
    ObjectRef data;
};

// ---------------------------------------------------------------------------
// Counted-object symbols

class symbol_counted : public ScriptSymbolCore {
public:
    void setCounted(autoobject* object) { ref.assignCounted(object); }
    autoobject* object() const { return ref.targetObject(); }

protected:
    bool handOut(ObjectRef& out);
    ObjectRef ref;
};

class sl_shaderNode : public symbol_counted {
public:
    ScriptSymbolCore* newSymbol() override;
    // The node is handed out as it is; asked for a material, a node symbol
    // answers false. A meta texture is the node too: the commands that take
    // one check its class (this layer cannot).
    bool getNodeObject(ObjectRef& out, ObjectHolder*) override { return handOut(out); }
    bool getMetaTexture(ObjectRef& out, ObjectHolder*) override { return handOut(out); }
    datatype* clone() override;
    int32_t typeCode() override { return 28; }
};

class sl_mesh : public symbol_counted {
public:
    ScriptSymbolCore* newSymbol() override;
    bool getMesh(ObjectRef& out, ObjectHolder*) override { return handOut(out); }
    datatype* clone() override;
    int32_t typeCode() override { return 13; }
};

class sl_animob : public symbol_counted {
public:
    ScriptSymbolCore* newSymbol() override;
    datatype* clone() override;
    int32_t typeCode() override { return 27; }
};

class sl_group : public symbol_counted {
public:
    ScriptSymbolCore* newSymbol() override;
    bool getGroup(ObjectRef& out, ObjectHolder*) override { return handOut(out); }
    datatype* clone() override;
    int32_t typeCode() override { return 29; }

    uint8_t clearOnRelease = 0;
};

// Holds nothing; one shared instance answers for "no symbol".
class sl_null : public ScriptSymbolCore {
public:
    ScriptSymbolCore* newSymbol() override;
    datatype* clone() override;
    // The shared, never released instance.
    static sl_null* shared();
};

// ---------------------------------------------------------------------------
// What a host gets by name

// Where the lookup by name searches. The engine fills what it has: the
// instance's global table, the table of the parser's current object group
// and, for the group-bound kinds (surface, blend, texture), the table of the
// group the caller named. A parser keeps the symbols of every group in one
// table, each symbol knowing its owner group: with `namedGroup` set, a
// group-bound symbol counts only when that group owns it.
struct ObjectLookupScope {
    SymbolHolder* globals = nullptr;
    SymbolHolder* currentGroupTable = nullptr;
    SymbolHolder* namedGroupTable = nullptr;
    ObjectHolder* namedGroup = nullptr;
    // The group the typed getters read in (the parser's current group).
    ObjectHolder* currentGroup = nullptr;
};

// The symbol that a lookup of kind `kind` finds for `name`, or null.
ScriptSymbol* findSymbolByName(const ObjectLookupScope& scope, const char* name, int32_t kind);
// The object of kind `kind` (ObjectKind 0 to 9) held by the symbol `name`, or
// null when there is none; `symbolOut` (may be null) receives the symbol.
// Counted objects are handed back borrowed: the symbol keeps them alive.
void* getObjectByName(const ObjectLookupScope& scope, const char* name, int32_t kind, ScriptSymbol** symbolOut);

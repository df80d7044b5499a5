// Object group: the renderable objects (shape + surface) of one named group of
// the render scene, its lights, shape selections and links, and the byte pool
// its shapes live in.
//
// Objects, shapes, side records and light records live in the group's pools
// and are released only with the whole pool; they refer to one another
// without counting.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/autoobject.h"
#include "core/containers.h"
#include "core/pool.h"
#include "core/strings.h"
#include "geometry/shapes/shape.h"
#include "geometry/shapeobject.h"
#include "raytrace/scene/initableset.h"
#include "raytrace/scene/lightrecords.h"

class Octree;
class Light;
class SceneHolder;
class PGTextStream;
class ObjectHolder;
class HolderScene;
class GroupOctree;
class NodeOctree;
class sh_node;
struct ShNodeInstance;
class Texture;
class cext_stream;

// Per-object extras: a cache record for surfaces and a caller's pointer.
struct ShapeObjectCache {
    int32_t width, height;
    uintptr_t descriptor;
    void* cells;
    void* surfaceData;
    float value;
};

struct ShapeObjectExtras {
    ShapeObjectCache* cache;
    void* user;
    // The light attachment that photon-guided sampling fills: the weight
    // with which the emitter table picks the object (0: not in it) and the
    // shape its points are sampled from (a presampled wrapper or the shape).
    float emitterWeight;
    Shape* sampleShape;
    // The emitter record of a luminous object: what the light made from its
    // emitter list knows of it (the light library's record, opaque here), or
    // null.
    void* emitter;
};

// Surface capability bits that ask for per-object extras.
enum : uint32_t {
    OBJ_NEEDS_EXTRAS = 0x4020b0,
    OBJ_NEEDS_CACHE = 0x4000b0,
    OBJ_NEEDS_GRID = 0xb0,
    OBJ_CLEARED_BITS = 0x400030,
    // An emitter: extras without a cache record.
    OBJ_EMITTER = 0x2000,
};

// Group flag bits.
enum : uint32_t { GROUP_CHANGED = 1, GROUP_CACHE_BITS = 6 };

// Group init request bits.
enum : uint32_t { GROUP_INIT_SHAPES = 0x100, GROUP_INIT_OTHERS = 0x200 };

// The name of a group and the scene holder that owns it; the group and
// whoever else names it hold it counted.
class ObjectHolderPointer : public autoobject {
public:
    ObjectHolderPointer(const char* name, SceneHolder* holder);
    ~ObjectHolderPointer() override;
    // Asks the scene holder to clear the group of this name, then forgets the group.
    void clearGroup();

    OwnedString name;
    SceneHolder* holder;
    ObjectHolder* group = nullptr;
};

// The producer of the shapes of one group (an object source). The group
// holds it counted; its back pointer to the group is never counted.
class ObjectHolderSource : public autoobject {
public:
    virtual void update(uint32_t flags);
    ObjectHolder* group = nullptr;
};

class ObjectHolderTypes {
public:
    using LightHolder = MultiAllocator<LightInfo>;
};

class ObjectHolderBase : public ObjectHolderTypes {
public:
    virtual int32_t kind() { return 0; }
    virtual void flush() {}
    virtual ~ObjectHolderBase() = default;
};

// Per-object value grids kept in an object's cache record.
class ShapeGridMap {
public:
    static bool hasGrid(const ShapeObject* o);
    static bool lookupNearest(const ShapeObject* o, const Vec3f& p, float out[3]);
    static bool lookupBilinear(const ShapeObject* o, const Vec3f& p, float out[3]);
};

// A group's own script symbols. The script layer makes the table and gives
// it to the group, which owns it from then on (deleted with the group's
// content) and asks it only for names and for its listing.
class GroupSymbolTable {
public:
    virtual ~GroupSymbolTable() = default;
    // The symbol of that name, or null.
    virtual void* find(const char* name) = 0;
    // The low-level scene object that the symbol of that name holds for the
    // group, when it is of that kind; null otherwise.
    enum LowLevelKind : int32_t { LowSurface = 1, LowTexture = 2, LowBlend = 3, LowMapping = 4 };
    virtual void* findLowLevel(const char* name, LowLevelKind kind)
    {
        (void)name;
        (void)kind;
        return nullptr;
    }
    // Writes the table's entries, each line starting with indent spaces.
    virtual void list(PGTextStream& out, int32_t indent) = 0;
};

class ObjectHolder : public ObjectHolderBase {
public:
    // A group that no scene holder names (the octree and shape tests use it).
    ObjectHolder();
    // A group of a scene holder: takes one use of the pointer and sets its group.
    explicit ObjectHolder(ObjectHolderPointer* pointer);
    ~ObjectHolder() override;
    ObjectHolder(const ObjectHolder&) = delete;
    ObjectHolder& operator=(const ObjectHolder&) = delete;

    int32_t kind() override { return 1; }
    void flush() override;

    // Adds one object and binds its shape to it. flags -1 asks the surface for
    // its capability bits. Null on failure; an object whose set-up failed
    // after it was allocated keeps a null shape, so walks and the octree skip it.
    ShapeObject* addObject(Shape* shape, Surface* surface, void* data, int32_t flags = -1);
    bool attachExtras(ShapeObject* object, uint32_t flags, void* user);
    LightInfo* addLight(Light* light);
    SkyportalGeometry* newShapeSelection();
    CrossLink* addCrossLink(LightInfo* item, SkyportalGeometry* selection, const char* id, int32_t kind);
    CrossLink* addLinkId(LightInfo* item, const char* id) { return addCrossLink(item, nullptr, id, LINK_LIGHT); }
    CrossLink* addPortalLink(SkyportalGeometry* s, const char* id, int32_t kind)
    {
        return addCrossLink(nullptr, s, id, kind);
    }
    ObjectRef* addInitable(const ObjectRef& ref, uint32_t flags) { return initables.add(ref, flags); }
    ObjectRef* addShapeInitable(const ObjectRef& ref, uint32_t flags) { return shapeInitables.add(ref, flags); }

    // Places an instance of a node group: node space goes to this group's
    // space through the matrix (made orthogonal; its row lengths are the
    // scale) and the position. With a clip texture the object's shape is a
    // clip map around the instance. Null when a record cannot be made, the
    // node is null, the matrix has a zero or non-finite row (no NaN may
    // reach the bounds), a clip texture is given and no clip wrapper is
    // installed, or flags 0x1 asks for a light group (light options given:
    // an AdaptiveSampleSettings record) and no light-group maker is
    // installed. With such a group the instance's light joins this group's
    // lights (flag 0x2: the importance-sampled kind) and becomes its lightSlot.
    sh_node* addInstance(NodeOctree* node, const Vec3f& position, const Mat3f& matrix, Texture* clipTexture,
                         uint32_t flags, const void* lightOptions);
    // Registers what a shape reads while rendering with the shape init set:
    // a displaced shape's map with the pyramid request (0x800), also
    // through wrappers around it. False when an entry could not be stored.
    bool registerShapeMaps(Shape* shape);
    // Wraps a shape in a clip map over a texture (the shading library
    // installs it, installShadingHooks; without it clipped instances are refused).
    using ClipWrapper = Shape* (*)(ShapePool& pool, Shape* inner, Texture* texture);
    static std::atomic<ClipWrapper> clipWrapper;
    // Makes the light that stands for an instance's node lights (the light
    // library installs it); null when memory ran out.
    using LightInstanceMaker = Light* (*)(ShapePool& pool, ShNodeInstance* instance, uint32_t flags,
                                          const void* lightOptions);
    static std::atomic<LightInstanceMaker> lightInstanceMaker;

    // Empties the group, then makes the source its content (one counted
    // reference, replacing any other) and points the source at this group.
    void setObjectSource(ObjectHolderSource* source);
    // As setObjectSource, but the group keeps its pools, initables and
    // symbols: the source builds with surfaces and blends that live there.
    // What the group held before stays allocated until the group is cleared.
    void setObjectSourceKeepingPools(ObjectHolderSource* source);
    // Asks the source, when there is one, to update what it built.
    void updateSource(uint32_t flags);
    ObjectHolderSource* objectSource() const { return static_cast<ObjectHolderSource*>(source.targetObject()); }

    // Empties the group: lights dropped from the scene's tables, objects, initables.
    void clear();
    // The group's symbol table: set (replacing and deleting the old one),
    // looked up (null without a table) and dropped.
    void setSymbolTable(GroupSymbolTable* table);
    GroupSymbolTable* symbolTable() const { return symbols; }
    void* findSymbol(const char* name) const { return symbols && name ? symbols->find(name) : nullptr; }
    void dropSymbolTable() { setSymbolTable(nullptr); }
    // keepStore leaves the shape store allocated (objects that outlive the
    // content live there).
    void clearObjects(bool relocate, bool keepStore = false);
    void dropObjectCaches();
    // The group's objects use what lives in `lender`'s shape store (a
    // script's surface declared in another group): freeing that store leaves
    // them dangling. Held until this group's own store is freed.
    void borrowStoreOf(ObjectHolder* lender);
    // True when a store the objects borrowed from was freed since, or its
    // group went: the objects must not be traced, and are built again.
    bool borrowedStoreGone() const;
    // How many times the shape store was freed.
    uint32_t storeClears = 0;

    void invalidate(bool force);
    void update(bool keepBounds);
    // 1, or 0 when an initable or a light failed.
    int raytraceInit(uint32_t flags);

    size_t objectCount() const { return objects.count(); }
    size_t lightCount() const { return lights.count(); }
    size_t selectionCount() const { return selections.count(); }
    size_t linkCount() const { return links.count(); }
    const char* name() const { return pointer && pointer->name.c_str() ? pointer->name.c_str() : ""; }
    HolderScene* scene() const;
    SceneHolder* sceneHolder() const { return pointer ? pointer->holder : nullptr; }

    // Visits the objects in creation order.
    template <class F>
    void forEachObject(F&& f) const
    {
        MultiAllocatorIterator it;
        if (!objects.first(it)) return;
        for (void* p = it.current(); p; p = it.advance()) f(static_cast<ShapeObject*>(p));
    }
    template <class F>
    void forEachLight(F&& f) const
    {
        MultiAllocatorIterator it;
        if (!lights.first(it)) return;
        for (void* p = it.current(); p; p = it.advance()) f(static_cast<LightInfo*>(p));
    }
    template <class F>
    void forEachSelection(F&& f) const
    {
        MultiAllocatorIterator it;
        if (!selections.first(it)) return;
        for (void* p = it.current(); p; p = it.advance()) f(static_cast<SkyportalGeometry*>(p));
    }
    template <class F>
    void forEachLink(F&& f) const
    {
        MultiAllocatorIterator it;
        if (!links.first(it)) return;
        for (void* p = it.current(); p; p = it.advance()) f(static_cast<CrossLink*>(p));
    }

    // The pool the shape factories allocate from.
    ShapePool& shapePool() { return pool; }
    // The pool of the photon presampling's shape wrappers and their tables,
    // emptied whole when the presampling is dropped: in the shapes' own pool
    // every retrace of the photon maps would leave another set behind.
    ShapePool& presamplePool() { return presamplePoolRecord; }

    Octree* octree = nullptr;
    Octree* ownOctree = nullptr;
    // The tree the group is a member of, when a scene holder placed it in one.
    GroupOctree* groupTree = nullptr;
    uint32_t flags = GROUP_CHANGED;
    MultiAllocator<ShapeObject> objects;
    ObjectHolderPointer* pointer = nullptr;
    MultiAllocator<char> shapeStore;
    MultiAllocator<char> presampleStore;
    InitableSet shapeInitables;
    InitableSet initables;
    MultiAllocator<char> initablePool;
    LightHolder lights;
    GroupSymbolTable* symbols = nullptr;  // owned
    MultiAllocator<char> objectCache;
    MultiAllocator<SkyportalGeometry> selections;
    MultiAllocator<CrossLink> links;
    ObjectRef source;

private:
    ObjectRef lender;  // the lending group's ObjectHolderPointer
    uint32_t lenderClears = 0;

    void adoptSource(ObjectHolderSource* source);
    void destroyRecords();
    void dropLightTables();
    static void* allocFromStore(ShapePool* self, size_t bytes, size_t align);
    static void* allocFromPresampleStore(ShapePool* self, size_t bytes, size_t align);
    struct StorePool : ShapePool {
        ObjectHolder* holder;
    } pool, presamplePoolRecord;
};

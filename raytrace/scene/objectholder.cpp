/*
 * Builds and tears down one object group, whose records sit in the group's own pools and refer to
 * one another by plain pointers. Adding an object binds its shape and, where the flags ask for it,
 * hangs extras and a cache record on it; the grid lookups at the end read those cache records. The
 * scene and its holder are reached through the group's pointer, so a group without one skips their
 * notices. Changes are marked by invalidate() and settled by update(). Teardown lets shapes and
 * lights go before the pools with their records are emptied.
 */
#include "raytrace/scene/objectholder.h"

#include <cmath>
#include <cstring>
#include <new>

#include "raytrace/lights.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/holderscene.h"
#include "raytrace/scene/sceneholder.h"
#include "raytrace/surface.h"

// ---- group pointer ----

ObjectHolderPointer::ObjectHolderPointer(const char* n, SceneHolder* h) : holder(h) { name.assign(n ? n : ""); }
ObjectHolderPointer::~ObjectHolderPointer() = default;

void ObjectHolderPointer::clearGroup()
{
    if (!group) return;
    // Removing the group gives back the group's use of this pointer; hold
    // one of our own until we are done.
    retain();
    if (holder) holder->clearGroup(name.c_str() ? name.c_str() : "");
    group = nullptr;
    release();
}

// ---- construction ----

void* ObjectHolder::allocFromStore(ShapePool* self, size_t bytes, size_t align)
{
    // The callback receives only the base ShapePool, so the downcast is what leads back to the
    // group. It holds because the constructor installs this function in a StorePool record. A
    // request aligned to 4 is served at 8, one aligned to 16 stays at 16.
    ObjectHolder* h = static_cast<StorePool*>(self)->holder;
    return h->shapeStore.allocate(bytes, unsigned(align < 8 ? 8 : align));
}

void* ObjectHolder::allocFromPresampleStore(ShapePool* self, size_t bytes, size_t align)
{
    ObjectHolder* h = static_cast<StorePool*>(self)->holder;
    return h->presampleStore.allocate(bytes, unsigned(align < 8 ? 8 : align));
}

ObjectHolder::ObjectHolder() : ObjectHolder(nullptr) {}

ObjectHolder::ObjectHolder(ObjectHolderPointer* p)
    : objects((size_t(1) << 20) / sizeof(ShapeObject), 1),
      shapeStore(65536, 32, 8),
      presampleStore(65536, 32, 8),
      initablePool(65536, 32, 8),
      lights(8192 / sizeof(LightInfo), 1),
      objectCache(65536, 32, 8),
      selections(8192 / sizeof(SkyportalGeometry), 1),
      links(8192 / sizeof(CrossLink), 1)
{
    pool.allocate = allocFromStore;
    pool.alignment = 8;
    pool.holder = this;
    presamplePoolRecord.allocate = allocFromPresampleStore;
    presamplePoolRecord.alignment = 8;
    presamplePoolRecord.holder = this;
    pointer = p;
    // The group keeps this use of the pointer until its destructor gives it back; the link from
    // the pointer to the group is not counted.
    if (p) {
        p->retain();
        p->group = this;
    }
}

void ObjectHolderSource::update(uint32_t) {}

void ObjectHolder::setObjectSource(ObjectHolderSource* s)
{
    clear();
    adoptSource(s);
}

void ObjectHolder::setObjectSourceKeepingPools(ObjectHolderSource* s)
{
    clearObjects(false, true);
    adoptSource(s);
}

void ObjectHolder::adoptSource(ObjectHolderSource* s)
{
    // The old source is detached before assignCounted, which may drop its last reference. A source
    // that already points at another group keeps that link, and setting the same source again
    // skips the detaching.
    if (ObjectHolderSource* old = objectSource())
        if (old != s && old->group == this) old->group = nullptr;
    source.assignCounted(s);
    if (s) s->group = this;
}

void ObjectHolder::updateSource(uint32_t f)
{
    if (ObjectHolderSource* s = objectSource()) s->update(f);
}

ObjectHolder::~ObjectHolder()
{
    // The source may outlive the group when others hold it.
    if (ObjectHolderSource* s = objectSource())
        if (s->group == this) s->group = nullptr;
    // clear() finds the scene and its holder through the pointer, so it has to run while the
    // pointer is still set. The back link is cut before the release, which may destroy the pointer
    // object.
    if (pointer) {
        clear();
        pointer->group = nullptr;
        ObjectHolderPointer* p = pointer;
        pointer = nullptr;
        p->release();
    }
    dropSymbolTable();
    destroyRecords();
}

// The records with destructors of their own go before their pools are freed.
void ObjectHolder::destroyRecords()
{
    forEachLight([](LightInfo* l) { l->freePortals(); });
    forEachSelection([](SkyportalGeometry* s) { s->~SkyportalGeometry(); });
    forEachLink([](CrossLink* l) { l->~CrossLink(); });
    lights.clear();
    selections.clear();
    links.clear();
}

HolderScene* ObjectHolder::scene() const
{
    SceneHolder* h = sceneHolder();
    return h ? h->scene : nullptr;
}

// ---- content ----

ShapeObject* ObjectHolder::addObject(Shape* shape, Surface* surface, void* data, int32_t flagsIn)
{
    ShapeObject* o = objects.alloc(1);
    if (!o) return nullptr;
    o->shape = shape;
    o->pickWeight = 0.0f;
    o->surface = surface;
    o->data = data;
    o->extras = nullptr;
    if (shape) shape->bind(o, 0, 0);
    // Without a surface, -1 gives 0. Masking OBJ_CLEARED_BITS leaves 0x2080 of OBJ_NEEDS_EXTRAS:
    // 0x80 brings extras, a cache record and a grid descriptor, 0x2000 brings extras alone. Flags
    // of 0x30 end as 0, so nothing is attached.
    uint32_t f = flagsIn == -1 ? (surface ? surface->capabilityFlags() : 0u) : uint32_t(flagsIn);
    f &= ~uint32_t(OBJ_CLEARED_BITS);
    bool ok = attachExtras(o, f, nullptr);
    // The surface's set-up comes after attachExtras, so the records it asked for are already on
    // the object.
    if (ok && (f & OBJ_NEEDS_EXTRAS) && surface) {
        SurfaceStreamRecord r{0, this, nullptr, o};
        if (surface->streamData(r) < 0) ok = false;
    }
    if (!ok) {
        // The record stays in the pool; without a shape nothing traces or lists it.
        o->shape = nullptr;
        return nullptr;
    }
    return o;
}

// Allocates only the records the object does not have yet, zeroed and from the shape store. A
// false return can leave some of them attached; their memory goes with the store. A null user
// keeps the pointer set earlier.
bool ObjectHolder::attachExtras(ShapeObject* o, uint32_t f, void* user)
{
    if (!(f & OBJ_NEEDS_EXTRAS)) return true;
    if (!o->extras) {
        auto* e = static_cast<ShapeObjectExtras*>(shapeStore.allocate(sizeof(ShapeObjectExtras), 8));
        if (!e) return false;
        std::memset(e, 0, sizeof *e);
        o->extras = e;
    }
    if ((f & OBJ_NEEDS_CACHE) && !o->extras->cache) {
        auto* c = static_cast<ShapeObjectCache*>(shapeStore.allocate(sizeof(ShapeObjectCache), 8));
        if (!c) return false;
        std::memset(c, 0, sizeof *c);
        o->extras->cache = c;
        // The shape supplies the descriptor and may use the store for it. A result of 0 counts as
        // failure, which is also what an object without a shape gets.
        if (f & OBJ_NEEDS_GRID) {
            uint64_t d = o->shape ? o->shape->gridOrder(&shapeStore) : 0;
            if (!d) return false;
            c->descriptor = uintptr_t(d);
        }
    }
    if (user) o->extras->user = user;
    return true;
}

void ObjectHolder::dropLightTables()
{
    // Tables made from the light list go stale when the list changes, both at the scene holder and
    // in the group's own tree. The cast below is unchecked, so whatever is put in ownOctree has to
    // be a NodeOctree.
    if (SceneHolder* h = sceneHolder()) h->lightsChanged();
    if (ownOctree) static_cast<NodeOctree*>(ownOctree)->dropLightTable();
}

LightInfo* ObjectHolder::addLight(Light* light)
{
    if (!light) return nullptr;
    LightInfo* li = lights.alloc(1);
    if (!li) return nullptr;
    *li = LightInfo{light, nullptr, 0.0f};
    dropLightTables();
    return li;
}

SkyportalGeometry* ObjectHolder::newShapeSelection()
{
    SkyportalGeometry* s = selections.alloc(1);
    // Constructed in place in pool memory, so the matching destructor is called by hand, in
    // clearObjects() and destroyRecords(), before the pool is cleared.
    return s ? new (s) SkyportalGeometry() : nullptr;
}

CrossLink* ObjectHolder::addCrossLink(LightInfo* item, SkyportalGeometry* selection, const char* id, int32_t kind)
{
    CrossLink* l = links.alloc(1);
    if (!l) return nullptr;
    new (l) CrossLink();
    l->item = item;
    l->selection = selection;
    l->id.assign(id);
    l->kind = kind;
    return l;
}

// ---- teardown ----

void ObjectHolder::clear()
{
    if (lights.count()) dropLightTables();
    clearObjects(false);
    initables.clear();
    initablePool.clear();
    dropSymbolTable();
}

void ObjectHolder::setSymbolTable(GroupSymbolTable* table)
{
    // Without this return, setting the table already held would delete it and then keep the
    // dangling pointer.
    if (table == symbols) return;
    delete symbols;
    symbols = table;
}

void ObjectHolder::clearObjects(bool relocate, bool keepStore)
{
    if (objects.count()) {
        // Shapes are released while the object records and the shape store still exist. Objects
        // whose set-up failed have a null shape and are passed over.
        forEachObject([](ShapeObject* o) {
            if (o->shape) o->shape->instanceRelease();
            o->shape = nullptr;
        });
        if (octree) {
            // Relocatable trees drop the shapes where they are at the next
            // update; others are taken down now and built again.
            if (relocate && (octree->flags & OCT_RELOCATABLE)) octree->invalidate(nullptr);
            else octree->exit(nullptr);
        }
        objects.clear();
    }
    HolderScene* sc = scene();
    forEachLight([&](LightInfo* l) {
        if (!l->light) return;
        // The scene hears of the light first, because the release on the next line may end the
        // light's life.
        if (sc) sc->lightLeaving(l->light);
        l->light->release(this);
    });
    if (lights.count()) dropLightTables();
    forEachLight([](LightInfo* l) { l->freePortals(); });
    lights.clear();
    if (!keepStore) {
        shapeStore.clear();
        // The wrappers were reached through the shapes' extras, gone now.
        presampleStore.clear();
        // The new count is how borrowing groups learn that what they point at is gone. This
        // group's own loan ends here too, as its objects are gone; with keepStore neither step is
        // taken.
        ++storeClears;
        lender.release();
    }
    shapeInitables.clear();
    dropObjectCaches();
    forEachSelection([](SkyportalGeometry* s) { s->~SkyportalGeometry(); });
    selections.clear();
    forEachLink([](CrossLink* l) { l->~CrossLink(); });
    links.clear();
    update(false);
}

void ObjectHolder::borrowStoreOf(ObjectHolder* g)
{
    // The loan is held through the lender's pointer object, which can outlive the lender, so a
    // group without a pointer cannot lend. A later call replaces the earlier loan.
    if (!g || g == this || !g->pointer) return;
    lender.assignCounted(g->pointer);
    lenderClears = g->storeClears;
}

bool ObjectHolder::borrowedStoreGone() const
{
    // If the lender's count was 3 when the loan was made, its next store clear makes it 4 and this
    // returns true. Without a loan the answer is false.
    const auto* p = static_cast<ObjectHolderPointer*>(lender.targetObject());
    return p && (!p->group || p->group->storeClears != lenderClears);
}

void ObjectHolder::dropObjectCaches()
{
    // Nulling cells in the objects' records below makes the grid lookups report no grid, while
    // width, height and descriptor stay as they were. When clearObjects() calls this, the objects
    // are already gone and the walk finds none.
    flags &= ~uint32_t(GROUP_CACHE_BITS);
    if (HolderScene* sc = scene()) sc->dropObjectCaches();
    objectCache.clear();
    forEachObject([](ShapeObject* o) {
        if (o->extras && o->extras->cache) {
            o->extras->cache->cells = nullptr;
            o->extras->cache->surfaceData = nullptr;
        }
    });
}

void ObjectHolder::flush()
{
    forEachSelection([](SkyportalGeometry* s) { s->dropPicker(); });
}

// ---- change tracking ----

void ObjectHolder::invalidate(bool force)
{
    // While the mark is set, further calls do nothing unless forced. The flag starts out set, so a
    // new group gets past this line only with force or after an update().
    if ((flags & GROUP_CHANGED) && !force) return;
    if (octree) {
        HolderScene* sc = scene();
        octree->invalidate(sc && (sc->debugFlags() & HOLDER_DEBUG_OCTREE) ? sc->log() : nullptr);
        if (SceneHolder* h = sceneHolder())
            if (sc && sc->currentOctree() == octree) h->emptyEngineTrees();
    }
    flags |= GROUP_CHANGED;
}

void ObjectHolder::update(bool keepBounds)
{
    if (!(flags & GROUP_CHANGED)) return;
    if (GroupOctree* g = groupTree) {
        g->cachedFlags = -1;
        g->cachedArea = -1.0f;
        g->boundsByDepth.clear();
    }
    if (!keepBounds && octree && (octree->flags & OCT_RELOCATABLE)) {
        // An inverted box, with lo above hi on all four axes, contains no point, so joining it
        // with a real box gives just that box. The tree is updated from this group alone.
        Box4f empty;
        for (int a = 0; a < 4; ++a) {
            empty.lo[a] = 3.4028235e38f;
            empty.hi[a] = -3.4028235e38f;
        }
        ObjectHolder* self = this;
        ObjectHolderList list{&self, 1};
        octree->update(empty, &list, 0xFFFFFFFFu, 0, false);
    }
    flags &= ~uint32_t(GROUP_CHANGED);
}

int ObjectHolder::raytraceInit(uint32_t f)
{
    // A failure does not stop the run: the remaining entries are still prepared and the result is
    // 0. Bits 0x300 run the shape initables, the other initables and then the lights; with neither
    // bit the result is 1.
    int ok = 1;
    if (f & GROUP_INIT_SHAPES) {
        if (!shapeInitables.initAll(int32_t(f))) ok = 0;
    }
    if (!(f & GROUP_INIT_OTHERS)) return ok;
    if (!initables.initAll(int32_t(f))) ok = 0;
    forEachLight([&](LightInfo* l) {
        if (!l->light) return;
        LightInitRecord r{l, this, f};
        if (!l->light->prepare(&r)) ok = 0;
    });
    return ok;
}

// ---- per-object value grids ----

namespace {

const ShapeObjectCache* cacheOf(const ShapeObject* o)
{
    // A cache record counts as a grid only once its cells are set.
    return o && o->extras && o->extras->cache && o->extras->cache->cells ? o->extras->cache : nullptr;
}

bool gridPosition(const ShapeObject* o, const ShapeObjectCache* c, const Vec3f& p, GridPosition& g)
{
    // Zeroed first, so a field the shape does not fill in reads as 0 or false.
    std::memset(&g, 0, sizeof g);
    if (!o->shape || c->width <= 0 || c->height <= 0) return false;
    ShapeGrid grid{c->width, c->height, uint64_t(c->descriptor)};
    o->shape->gridCoordinates(p, grid, g);
    return true;
}

const float* cell(const ShapeObjectCache* c, int32_t x, int32_t y)
{
    // Cells lie row by row, three floats each: in a grid 4 wide, cell (1, 2) starts at float (2 *
    // 4 + 1) * 3 = 27. Both indices must already be in range.
    return static_cast<const float*>(c->cells) + (size_t(y) * size_t(c->width) + size_t(x)) * 3;
}

int32_t clampIndex(float v, int32_t size)
{
    // Truncation toward zero, clamped; a value that is not a number reads cell 0.
    if (!(v > 0.0f)) return 0;
    // The test comes before the conversion, so a huge value cannot overflow int32_t. With size 4,
    // 2.7 gives 2, while 3.2 and 9 both give 3.
    if (v >= float(size - 1)) return size - 1;
    return int32_t(v);
}

int32_t fitIndex(int32_t i, int32_t size, bool wrap)
{
    // Wrapping goes to the opposite edge cell, not by modulo: with size 4, -1 gives 3, and 4 and 6
    // both give 0.
    if (i < 0) return wrap ? size - 1 : 0;
    if (i >= size) return wrap ? 0 : size - 1;
    return i;
}

}  // namespace

bool ShapeGridMap::hasGrid(const ShapeObject* o) { return cacheOf(o) != nullptr; }

bool ShapeGridMap::lookupNearest(const ShapeObject* o, const Vec3f& p, float out[3])
{
    // Cleared before the checks, so a false return leaves zeros in the output.
    out[0] = out[1] = out[2] = 0.0f;
    const ShapeObjectCache* c = cacheOf(o);
    GridPosition g;
    if (!c || !gridPosition(o, c, p, g)) return false;
    const float* v = cell(c, clampIndex(g.u, c->width), clampIndex(g.v, c->height));
    out[0] = v[0], out[1] = v[1], out[2] = v[2];
    return true;
}

bool ShapeGridMap::lookupBilinear(const ShapeObject* o, const Vec3f& p, float out[3])
{
    out[0] = out[1] = out[2] = 0.0f;
    const ShapeObjectCache* c = cacheOf(o);
    GridPosition g;
    if (!c || !gridPosition(o, c, p, g)) return false;
    // The half-cell shift makes truncation yield the upper cell of the pair to blend. For g.u =
    // 0.25 in a grid 4 wide, u is 0.75, x1 is 0, x0 is -1 and fu is 0.75. With wrapping, cell 3
    // weighs 0.25 and cell 0 weighs 0.75; without it, both indices become cell 0.
    float u = g.u + 0.5f, v = g.v + 0.5f;
    // Far outside the grid (or not a number) the position is pinned first,
    // so the integer conversion below stays defined.
    const float lim = 1.0e9f;
    if (!(u > -lim)) u = -lim;
    if (!(u < lim)) u = lim;
    if (!(v > -lim)) v = -lim;
    if (!(v < lim)) v = lim;
    int32_t x1 = int32_t(u), y1 = int32_t(v);
    float fu = u - float(x1), fv = v - float(y1);
    int32_t x0 = x1 - 1, y0 = y1 - 1;
    x0 = fitIndex(x0, c->width, g.wrapU);
    x1 = fitIndex(x1, c->width, g.wrapU);
    y0 = fitIndex(y0, c->height, g.wrapV);
    y1 = fitIndex(y1, c->height, g.wrapV);
    const float *a = cell(c, x0, y0), *b = cell(c, x1, y0), *d = cell(c, x0, y1), *e = cell(c, x1, y1);
    for (int k = 0; k < 3; ++k)
        out[k] = (1 - fv) * (1 - fu) * a[k] + fu * (1 - fv) * b[k] + fv * (1 - fu) * d[k] + fu * fv * e[k];
    return true;
}

// Object groups and the scene holder: init sets, objects and their extras,
// value grids, light portals, groups by name, listings and the cross linker.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/raytraceinitable.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/lights.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"
#include "raytrace/surface.h"
#include "tests/capturestream.h"
#include "tests/fakeholderscene.h"

namespace {

using testutil::CaptureStream;
using testutil::FakeHolderScene;

// ---- init sets ----

struct Probe : autoobject, RaytraceInitable {
    // The set takes 1 as success and 0 as failure, so a test sets answer to 0 to make this object
    // fail. The field flags holds the word of the last call, whether init or exit.
    int raytraceInit(uint32_t f) override
    {
        ++inits;
        flags = f;
        // Several probes may share one vector, which then records the sequence of calls across
        // objects. The entry is made before answering, so a failing probe is in the list too.
        if (order) order->push_back(this);
        return answer;
    }
    void raytraceExit(uint32_t f) override
    {
        ++exits;
        flags = f;
    }
    int inits = 0, exits = 0, answer = 1;
    uint32_t flags = 0;
    std::vector<Probe*>* order = nullptr;
};

// The returned reference counts as one use of the object, so a test that keeps it can still read
// the probe after a set has let go of it.
ObjectRef refTo(autoobject* o)
{
    ObjectRef r;
    r.assignCounted(o);
    return r;
}

TEST(InitableSet, OneEntryPerObjectWithTheBitsOfEveryAdd)
{
    Probe* p = new Probe;
    ObjectRef mine = refTo(p);
    {
        InitableSet set;
        ASSERT_NE(set.add(mine, 0x100), nullptr);
        // The second add of the same object merges into its entry: no new place and no further use
        // of the object, just more bits.
        ASSERT_NE(set.add(mine, 0x200), nullptr);
        EXPECT_EQ(set.count(), 1u);
        EXPECT_EQ(p->useCount(), 2);  // ours and the set's
        EXPECT_EQ(set.initAll(0x100), 1);
        EXPECT_EQ(p->inits, 1);
        // The object is handed all the bits gathered for it, 0x100 | 0x200 = 0x300, although the
        // pass asked for 0x100 alone.
        EXPECT_EQ(p->flags, 0x300u);
        // INIT_EXIT turns the pass into the closing one: raytraceExit runs in place of
        // raytraceInit, so exits goes up and inits stays at 1.
        EXPECT_EQ(set.initAll(INIT_EXIT), 1);
        EXPECT_EQ(p->inits, 1);
        EXPECT_EQ(p->exits, 1);
        // A reference to nothing adds nothing.
        EXPECT_EQ(set.add(ObjectRef(), 0x100), nullptr);
        EXPECT_EQ(set.count(), 1u);
    }
    // The set gave its use back when it went out of scope; the one left is held by mine.
    EXPECT_EQ(p->useCount(), 1);
}

TEST(InitableSet, AFailureEndsThePassAndIsReported)
{
    std::vector<Probe*> order;
    std::vector<ObjectRef> refs;
    InitableSet set;
    for (int i = 0; i < 4; ++i) {
        Probe* p = new Probe;
        p->order = &order;
        refs.push_back(refTo(p));
        set.add(refs.back(), 0x100);
    }
    // The run order is the set's; the second object in it fails.
    std::vector<Probe*> runOrder;
    set.forEach([&](const ObjectRef& r) { runOrder.push_back(static_cast<Probe*>(r.targetObject())); });
    ASSERT_EQ(runOrder.size(), 4u);
    runOrder[1]->answer = 0;
    EXPECT_EQ(set.initAll(0x100), 0);
    // The failing second object is part of the expected list, as it recorded its call before it
    // answered 0. The two behind it were not reached.
    EXPECT_EQ(order, std::vector<Probe*>(runOrder.begin(), runOrder.begin() + 2));
    EXPECT_EQ(runOrder[2]->inits, 0);
    EXPECT_EQ(runOrder[3]->inits, 0);
    // A request word that asks for nothing runs nothing and is no failure.
    order.clear();
    EXPECT_EQ(set.initAll(0), 1);
    EXPECT_TRUE(order.empty());
}

TEST(InitableSet, RunsInRegistrationOrderWhereverTheObjectsLive)
{
    // Registered against their address order (descending) and in a scrambled
    // order, past the table's first growths: the run order is the order of
    // first registration, so it cannot change with the heap's layout.
    std::vector<Probe*> byAddress;
    // These references keep the probes alive when the first round's set is destroyed, so the raw
    // pointers in the sorted lists are still good in the second round.
    std::vector<ObjectRef> refs;
    for (int i = 0; i < 300; ++i) {
        byAddress.push_back(new Probe);
        refs.push_back(refTo(byAddress.back()));
    }
    // The probes come from separate allocations; std::less gives a total order over such pointers,
    // which the plain < operator does not promise.
    std::sort(byAddress.begin(), byAddress.end(), std::less<Probe*>());
    std::vector<Probe*> descending(byAddress.rbegin(), byAddress.rend());
    std::vector<Probe*> scrambled;
    // 113 and 300 share no factor, so the steps 0, 113, 226, 39 and so on reach each index exactly
    // once and the result is a true permutation.
    for (size_t i = 0; i < byAddress.size(); ++i) scrambled.push_back(byAddress[(i * 113) % byAddress.size()]);
    for (const std::vector<Probe*>* registration : {&descending, &scrambled}) {
        std::vector<Probe*> order;
        InitableSet set;
        for (Probe* p : *registration) {
            // The vector lives for one round, so each probe has to be pointed at the new one
            // before initAll runs.
            p->order = &order;
            ObjectRef r;
            r.assignCounted(p);
            ASSERT_NE(set.add(r, 0x100), nullptr);
        }
        // Registering again adds bits, not places.
        for (size_t i = 0; i < registration->size(); i += 7) {
            ObjectRef r;
            r.assignCounted((*registration)[i]);
            set.add(r, 0x800);
        }
        EXPECT_EQ(set.count(), registration->size());
        EXPECT_EQ(set.initAll(0x100), 1);
        EXPECT_EQ(order, *registration);
        // Place 7 was among the repeated adds (0, 7, 14 and so on), so it has 0x100 | 0x800 =
        // 0x900; place 8 was not and keeps 0x100.
        EXPECT_EQ((*registration)[7]->flags, 0x900u);
        EXPECT_EQ((*registration)[8]->flags, 0x100u);
        ObjectRef r;
        r.assignCounted((*registration)[8]);
        // The key comes from a reference made just now, not from the one used to register: an
        // entry is found by the object it refers to.
        const ObjectRef* e = set.find(r.ptr);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->targetObject(), (*registration)[8]);
    }
}

// ---- objects ----

class ProbeSurface : public Surface {
public:
    uint32_t capabilityFlags() override { return caps; }
    int32_t streamData(SurfaceStreamRecord& r) override
    {
        // The record is copied, so a test can examine it after addObject has returned.
        calls.push_back(r);
        return answer;
    }
    uint32_t caps = 0;
    int32_t answer = 1;
    std::vector<SurfaceStreamRecord> calls;
};

// Takes the triangle from the group's shape pool and sets its points, no more. It belongs to no
// object until a test passes it to addObject.
sh_triangle* tri(ObjectHolder& g, const Vec3f& a, const Vec3f& b, const Vec3f& c)
{
    sh_triangle* t = newTriangle(false, g.shapePool());
    t->setPoints(a, b, c);
    return t;
}

TEST(ObjectHolder, AddObjectAsksForWhatTheFlagsSay)
{
    struct Case {
        int32_t flags;
        uint32_t surfaceCaps;
        bool extras, cache, registered;
    };
    // A flag word of -1 means the surface's capabilityFlags decide; another value replaces them.
    // So a surface reporting 0x80 gives extras with -1 but none with 0x10, and 0x80 passed in
    // gives them although the surface reports 0.
    const Case cases[] = {
        {-1, 0x80, true, true, true},       // the surface's own flags
        {-1, 0x800, false, false, false},   // a mirror keeps nothing per object
        {0x10, 0x80, false, false, false},  // cleared bits ask for nothing
        {0x400000, 0, false, false, false},
        {0x2000, 0, true, false, true},     // extras without a cache record
        {0x80, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ObjectHolder g;
        ProbeSurface s;
        s.caps = c.surfaceCaps;
        ShapeObject* o = g.addObject(tri(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), &s, nullptr, c.flags);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->shape->owner, o);
        EXPECT_EQ(o->extras != nullptr, c.extras);
        // The left side guards against null extras and makes the expression a bool that compares
        // with the expected value.
        EXPECT_EQ(o->extras && o->extras->cache, c.cache);
        if (c.cache) {
            EXPECT_NE(o->extras->cache->descriptor, 0u);  // the grid order
        }
        // In these cases an object with extras is announced to its surface by one streamData call,
        // with mode 0 and no stream; one without extras makes no call.
        ASSERT_EQ(s.calls.size(), c.registered ? 1u : 0u);
        if (c.registered) {
            EXPECT_EQ(s.calls[0].mode, 0);
            EXPECT_EQ(s.calls[0].group, &g);
            EXPECT_EQ(s.calls[0].object, o);
            EXPECT_EQ(s.calls[0].stream, nullptr);
        }
    }
}

TEST(ObjectHolder, AFailedObjectStaysWithoutAShapeAndIsNotTraced)
{
    ObjectHolder g;
    ProbeSurface s;
    // The bit 0x80 makes addObject call streamData at all. Without that call the surface's answer
    // of -1 could not fail the object.
    s.caps = 0x80;
    s.answer = -1;
    EXPECT_EQ(g.addObject(tri(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), &s, nullptr), nullptr);
    // The entry was made before the surface refused and is kept, so walking the objects must allow
    // for a null shape.
    ASSERT_EQ(g.objectCount(), 1u);
    g.forEachObject([](ShapeObject* o) { EXPECT_EQ(o->shape, nullptr); });
    OctreeSettings st;
    octreeSettingsDefaults(st);
    st.flags = 0;
    Octree o(&st);
    ObjectHolder* gs[1] = {&g};
    // The build succeeds in spite of the entry without a shape and counts nothing for it: it has
    // to skip such objects rather than read them.
    ASSERT_EQ(o.init(nullptr, 1, ObjectHolderList{gs, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    EXPECT_EQ(o.counts[0], 0);
}

// A shape that puts every point at a chosen grid position.
class GridShape : public sh_triangle {
public:
    // The point is ignored, so the lookups below can pass the origin each time and steer the
    // result through pos alone.
    void gridCoordinates(const Vec3f&, const ShapeGrid&, GridPosition& out) override { out = pos; }
    GridPosition pos{};
};

TEST(ShapeGridMap, LookupsClampOrWrapAtTheEdges)
{
    ObjectHolder g;
    GridShape shape;
    shape.setPoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // The flag 0x80 brings extras with a cache record, but the record has no cells yet, which is
    // why hasGrid still says no.
    ShapeObject* o = g.addObject(&shape, nullptr, nullptr, 0x80);
    ASSERT_NE(o, nullptr);
    // Filled with 9 so that the 0 found afterwards shows that a failed lookup writes its output
    // instead of leaving it alone.
    float out[3] = {9, 9, 9};
    EXPECT_FALSE(ShapeGridMap::hasGrid(o));
    EXPECT_FALSE(ShapeGridMap::lookupBilinear(o, {0, 0, 0}, out));
    EXPECT_EQ(out[0], 0.0f);
    // A 3 x 2 grid, cell (x, y) = x + 10 y.
    float cells[2][3][3];
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            for (int k = 0; k < 3; ++k) cells[y][x][k] = float(x + 10 * y);
    o->extras->cache->width = 3;
    o->extras->cache->height = 2;
    o->extras->cache->cells = cells;
    ASSERT_TRUE(ShapeGridMap::hasGrid(o));
    struct Case {
        float u, v;
        uint8_t wrapU, wrapV;
        float bilinear;
    };
    // Cell centres lie at half steps, so the lookup works from u - 0.5 and v - 0.5. For v = 0 that
    // is row -0.5, half of row -1 and half of row 0: wrapped, 0.5 * 10 + 0.5 * 0 = 5. For u = 2.7
    // it is column 2.2: clamped, 0.8 * 2 + 0.2 * 2 = 2; wrapped, 0.8 * 2 + 0.2 * 0 = 1.6.
    const Case cases[] = {
        {0.5f, 0.0f, 0, 0, 0.0f},   // row -1 clamps to row 0
        {0.5f, 0.0f, 0, 1, 5.0f},   // row -1 wraps to row 1
        {2.7f, 0.5f, 0, 0, 2.0f},   // column 3 clamps to column 2
        {2.7f, 0.5f, 1, 0, 1.6f},   // column 3 wraps to column 0
        {1.0f, 0.5f, 0, 0, 0.5f},   // inside: halfway between columns 0 and 1 of row 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << " " << c.v << " " << int(c.wrapU) << int(c.wrapV));
        shape.pos = GridPosition{c.u, c.v, 0, 0, 0, 0, c.wrapU, c.wrapV};
        ASSERT_TRUE(ShapeGridMap::lookupBilinear(o, {0, 0, 0}, out));
        EXPECT_NEAR(out[0], c.bilinear, 1e-5f);
    }
    struct Near {
        float u, v, value;
    };
    // The nearest lookup drops the fraction and then clamps: (2.9, 1.9) is cell (2, 1) = 12, (100,
    // 100) ends in the same last cell, (-3, 0) in cell (0, 0), and (1.2, 0.7) is cell (1, 0) = 1.
    for (const Near& n : {Near{2.9f, 1.9f, 12}, Near{-3, 0, 0}, Near{100, 100, 12}, Near{1.2f, 0.7f, 1}}) {
        shape.pos = GridPosition{n.u, n.v, 0, 0, 0, 0, 0, 0};
        ASSERT_TRUE(ShapeGridMap::lookupNearest(o, {0, 0, 0}, out));
        EXPECT_EQ(out[0], n.value);
    }
    // The cells are an array on this function's stack, so the record lets go of them before the
    // group is destroyed.
    o->extras->cache->cells = nullptr;
}

// ---- portals ----

TEST(Portals, DistributionsSumTheWeightsOfUsablePortals)
{
    ObjectHolder g;
    // Makes a selection of n triangles of equal area, size * size / 2. Each is added as an object
    // too, because the picker refers to objects and leaves its weight in them.
    auto selection = [&](int n, float size) {
        SkyportalGeometry* s = g.newShapeSelection();
        for (int i = 0; i < n; ++i) {
            sh_triangle* t = tri(g, {float(i), 0, 0}, {float(i) + size, 0, 0}, {float(i), size, 0});
            g.addObject(t, nullptr, nullptr, 0);
            s->addSlot()->shape = t;
        }
        return s;
    };
    SkyportalGeometry* a = selection(1, 1.0f);
    SkyportalGeometry* empty = selection(0, 1.0f);
    SkyportalGeometry* c = selection(2, 2.0f);
    LightInfo li{nullptr, nullptr, 0.0f};
    // The second pair has no shapes and the third no weight, so both are passed over. The sums run
    // over the rest and are not scaled to 1: 1.5, then 1.5 + 2.5 = 4.
    const PortalPair pairs[] = {{a, 1.5f}, {empty, 2.0f}, {c, 0.0f}, {c, 2.5f}};
    buildPortalDistribution(li, pairs, 4);
    ASSERT_NE(li.portals, nullptr);
    ASSERT_EQ(li.portals->count, 2u);
    EXPECT_EQ(li.portals->elements[0].selection, a);
    EXPECT_FLOAT_EQ(li.portals->elements[0].cumulative, 1.5f);
    EXPECT_EQ(li.portals->elements[1].selection, c);
    EXPECT_FLOAT_EQ(li.portals->elements[1].cumulative, 4.0f);
    // The selection's picker was built: equal areas share evenly.
    ASSERT_NE(c->picker, nullptr);
    // Unlike the portal sums, the picker's run up to 1: both triangles have area 2, so the steps
    // are 2 / 4 and 4 / 4.
    EXPECT_FLOAT_EQ(c->picker->elements[0].cumulative, 0.5f);
    EXPECT_FLOAT_EQ(c->picker->elements[1].cumulative, 1.0f);
    li.freePortals();
    // Only zero weights: no distribution at all.
    const PortalPair none[] = {{a, 0.0f}};
    buildPortalDistribution(li, none, 1);
    EXPECT_EQ(li.portals, nullptr);
    // Shapes without area: weights over 1, all zero.
    SkyportalGeometry* flat = selection(2, 0.0f);
    ShapePicker* p = flat->ensurePicker();
    ASSERT_NE(p, nullptr);
    // The total area is 0, and dividing by it would give NaN; the shares are expected to be plain
    // zeros.
    EXPECT_EQ(p->elements[1].cumulative, 0.0f);
    EXPECT_EQ(p->elements[0].object->pickWeight, 0.0f);
    // Adding an entry drops the cached picker.
    flat->addSlot()->shape = nullptr;
    EXPECT_EQ(flat->picker, nullptr);
    // The selection c still holds the picker that the distribution build made, so the pickers are
    // dropped by hand before the group goes.
    g.forEachSelection([](SkyportalGeometry* s) { s->dropPicker(); });
}

// ---- lights ----

class TestLight final : public Light {
public:
    void illuminate(RayContext&, WeightSampler&, Vec3f&) override {}
    bool cosines(const RayContext&, float&, float&, Vec3f&) override { return false; }
    bool prepare(void* context) override
    {
        // The caller passes a LightInitRecord behind the untyped pointer. It is copied, so the
        // checks do not depend on how long the caller keeps it.
        inits.push_back(*static_cast<LightInitRecord*>(context));
        return initAnswer;
    }
    void power(LightPowerRecord& rec) override { rec.power = watts; }
    void release(void* g) override { detachedFrom.push_back(static_cast<ObjectHolder*>(g)); }
    float beginSubpath(p_ver&) override { return 0.5f; }
    float watts = 2.5f;
    bool initAnswer = true;
    std::vector<LightInitRecord> inits;
    std::vector<ObjectHolder*> detachedFrom;
};

TEST(ObjectHolder, GroupInitRunsInitablesAndLightsAndReportsFailure)
{
    TestLight light;
    FakeHolderScene scene;
    SceneHolder holder(&scene);
    ObjectHolder* g = holder.createGroup("L", nullptr, false);
    Probe* shapeUser = new Probe;
    Probe* other = new Probe;
    // The group keeps users of shapes apart from other initables, and each set runs under its own
    // phase bit. The two probes tell which set a pass has run.
    g->addShapeInitable(refTo(shapeUser), 0x1000);
    g->addInitable(refTo(other), 0x2000);
    LightInfo* li = g->addLight(&light);
    ASSERT_NE(li, nullptr);

    EXPECT_EQ(g->raytraceInit(GROUP_INIT_SHAPES), 1);
    EXPECT_EQ(shapeUser->inits, 1);
    EXPECT_EQ(other->inits, 0);
    EXPECT_TRUE(light.inits.empty());

    // Lights are prepared in this pass and not in the one for shapes; each gets its own LightInfo
    // and the group that holds it.
    EXPECT_EQ(g->raytraceInit(GROUP_INIT_OTHERS), 1);
    EXPECT_EQ(other->inits, 1);
    ASSERT_EQ(light.inits.size(), 1u);
    EXPECT_EQ(light.inits[0].info, li);
    EXPECT_EQ(light.inits[0].group, g);

    // Either pass failing fails the group.
    shapeUser->answer = 0;
    EXPECT_EQ(g->raytraceInit(GROUP_INIT_SHAPES | GROUP_INIT_OTHERS), 0);
    // Answering 1 again leaves the light as the one possible cause of the next failure.
    shapeUser->answer = 1;
    light.initAnswer = false;
    EXPECT_EQ(g->raytraceInit(GROUP_INIT_SHAPES | GROUP_INIT_OTHERS), 0);

    li->power = 4.0f;
    p_ver v{};
    // The record scales what the light returns by its own power: 4 * 0.5 = 2.
    EXPECT_FLOAT_EQ(li->beginSubpath(v), 2.0f);

    // Clearing detaches the light and tells the scene first.
    g->clear();
    EXPECT_EQ(g->lightCount(), 0u);
    // Comparing whole vectors also shows that the light and the scene are told exactly once.
    EXPECT_EQ(light.detachedFrom, std::vector<ObjectHolder*>{g});
    EXPECT_EQ(scene.leaving, std::vector<Light*>{&light});
}

// ---- scene holder ----

TEST(SceneHolder, GroupsByName)
{
    FakeHolderScene scene;
    SceneHolder h(&scene);
    ObjectHolder* def = h.firstGroup();
    ASSERT_NE(def, nullptr);
    EXPECT_STREQ(def->name(), "");
    EXPECT_EQ(h.findGroup(nullptr), def);
    // The first lookup by a name makes the (empty) name table; later groups join it.
    EXPECT_EQ(h.findGroup("b"), nullptr);
    EXPECT_TRUE(h.hasNameTable());
    ObjectHolder* b = h.createGroup("b", nullptr, false);
    ObjectHolder* a = h.getOrCreateGroup("a", nullptr, false);
    EXPECT_EQ(h.getOrCreateGroup("a", nullptr, false), a);
    EXPECT_EQ(h.findGroup("b"), b);
    EXPECT_EQ(h.findGroup(""), def);
    // A group created with false as the last argument has no tree of its own and shares the
    // holder's group tree.
    EXPECT_EQ(b->octree, h.groupOctree);
    EXPECT_EQ(h.groupCount(), 3u);

    h.createGroup("g0", nullptr, false);
    h.createGroup("g1", nullptr, false);
    // The counter starts at 0 and steps past names in use: g0 and g1 exist, so g2 is given and the
    // counter stands at 3. The next call goes on from there and gives g3, although no group g2 was
    // made.
    EXPECT_EQ(h.uniqueGroupName("g"), "g2");
    EXPECT_EQ(h.nameCounter, 3u);
    EXPECT_EQ(h.uniqueGroupName("g"), "g3");

    // Empty groups go with mode 1; the default group always stays.
    ObjectHolder* full = h.createGroup("full", nullptr, false);
    full->addObject(tri(*full, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), nullptr, nullptr, 0);
    h.removeGroups(1);
    // Of six groups the four empty ones (b, a, g0, g1) are gone; the default group and the one
    // with an object are left.
    EXPECT_EQ(h.groupCount(), 2u);
    EXPECT_EQ(h.findGroup("full"), full);
    EXPECT_EQ(h.findGroup("a"), nullptr);
    EXPECT_EQ(h.countTotals().objects, 1u);

    // A pointer that names a group clears it through its holder, even when
    // the group held the pointer's last use.
    ObjectHolderPointer* p = full->pointer;
    p->clearGroup();
    // The group is gone after that call, so full must not be read any more; the test asks by name
    // instead.
    EXPECT_EQ(h.findGroup("full"), nullptr);

    h.reset();
    EXPECT_EQ(h.groupCount(), 1u);
    EXPECT_EQ(h.nameCounter, 0u);
    EXPECT_EQ(h.findGroup("full"), nullptr);
}

TEST(SceneHolder, AnInstancedNodeCannotBeRemoved)
{
    FakeHolderScene scene;
    SceneHolder h(&scene);
    ObjectHolder* n = h.createGroup("n", nullptr, true);
    // The cast is valid because the group was created with true, which gives it a NodeOctree of
    // its own.
    auto* node = static_cast<NodeOctree*>(n->ownOctree);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(n->octree, node);
    EXPECT_EQ(node->name, "n");
    EXPECT_EQ(h.nodeCount(), 1u);
    EXPECT_EQ(h.collectOctrees(nullptr), 2u);
    // Set by hand in place of a real instance. While the count is above 0 something still refers
    // to the node's tree, so removal has to be refused and must leave the group and its name in
    // place.
    node->instanceCount = 1;
    EXPECT_FALSE(h.removeGroup(h.nodeOf(n)));
    EXPECT_EQ(h.findGroup("n"), n);
    EXPECT_EQ(h.nodeCount(), 1u);
    EXPECT_FALSE(h.removeGroup(nullptr));
    node->instanceCount = 0;
    EXPECT_TRUE(h.clearGroup("n"));
    EXPECT_EQ(h.findGroup("n"), nullptr);
    EXPECT_EQ(h.nodeCount(), 0u);
}

TEST(SceneHolder, NodeAreaIsCachedUntilAMemberUpdates)
{
    FakeHolderScene scene;
    SceneHolder h(&scene);
    ObjectHolder* n = h.createGroup("n", nullptr, true);
    auto* node = static_cast<NodeOctree*>(n->ownOctree);
    EXPECT_EQ(node->nestingLimit, 8);
    n->addObject(tri(*n, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), nullptr, nullptr, 0);
    int32_t depth = 0;
    EXPECT_FLOAT_EQ(node->area(&depth), 0.5f);
    n->addObject(tri(*n, {0, 0, 0}, {2, 0, 0}, {0, 1, 0}), nullptr, nullptr, 0);
    // The second triangle has area 1, but adding it does not touch the node's cached area by
    // itself.
    EXPECT_FLOAT_EQ(node->area(&depth), 0.5f);  // still the cached value
    // Invalidating marks the group as changed, and the update clears that mark and lets the node
    // measure again: 0.5 + 1 = 1.5.
    n->invalidate(true);
    n->update(true);
    EXPECT_FALSE(n->flags & GROUP_CHANGED);
    EXPECT_FLOAT_EQ(node->area(&depth), 1.5f);
    // A depth that has reached the nesting limit of 8 yields no area; this is what ends the sum
    // for a node that contains itself.
    depth = 8;
    EXPECT_EQ(node->area(&depth), 0.0f);
}

TEST(SceneHolder, HousekeepingLinesOnlyWhenAsked)
{
    FakeHolderScene scene;
    CaptureStream out;
    scene.out = &out;
    SceneHolder h(&scene);
    // The stream is already connected, so the silence comes from the debug word and not from a
    // lack of output.
    h.reset();
    EXPECT_EQ(out.text(), "");
    scene.debug = HOLDER_DEBUG_HOUSEKEEPING;
    h.reset();
    EXPECT_EQ(out.text(),
              "DBG Flush holder list\n"
              "DBG Flush node list\n"
              "DBG Clear engTrees\n"
              "DBG ObjHolderList delete\n"
              "DBG ShpNodesList delete\n");
}

TEST(SceneHolder, LinkListing)
{
    FakeHolderScene scene;
    SceneHolder h(&scene);
    ObjectHolder* g = h.createGroup("L", nullptr, false);
    SkyportalGeometry* s = g->newShapeSelection();
    g->addPortalLink(s, "a", LINK_GLOBAL_PORTAL);
    g->addPortalLink(s, "b", LINK_CAUSTICS_PORTAL);
    g->addLinkId(nullptr, "a");
    g->addPortalLink(s, "a", LINK_GLOBAL_PORTAL);
    // A link without an id and of kind 7, for which the listing has no name, must still be listed
    // and counted.
    g->addCrossLink(nullptr, s, nullptr, 7);
    CaptureStream out;
    h.dumpGroup(g, 0x10, out);
    // Five links make three lines, one for each id. A kind that an id holds more than once gets
    // its count in brackets, as the two global portals of a do.
    EXPECT_EQ(out.text(),
              "      Group 'L'\n"
              "       Links (5)\n"
              "         id=<no id> unknown\n"
              "         id=a lightInfo globalPortal(2)\n"
              "         id=b causticsPortal\n");
}

namespace {

// A symbol table that knows one name and counts its deletions.
class OneSymbol final : public GroupSymbolTable {
public:
    explicit OneSymbol(int* deleted) : deleted(deleted) {}
    ~OneSymbol() override { ++*deleted; }
    // Answers its own address, so a test can tell which table replied. The name must not be null,
    // since a std::string cannot be built from a null pointer.
    void* find(const char* name) override { return std::string(name) == "k" ? this : nullptr; }
    void list(PGTextStream& out, int32_t indent) override
    {
        out.print(std::string(size_t(indent), ' ').c_str()).print("k = 1").endl(1);
    }
    int* deleted;
};

}  // namespace

// The group owns its symbol table: found through it, listed under flag 0x8,
// deleted when replaced, when the group is cleared and by the holder's drop.
TEST(ObjectHolder, SymbolTable)
{
    FakeHolderScene scene;
    SceneHolder h(&scene);
    ObjectHolder* g = h.createGroup("S", nullptr, false);
    int deleted = 0;
    EXPECT_EQ(g->findSymbol("k"), nullptr);
    auto* t = new OneSymbol(&deleted);
    g->setSymbolTable(t);
    EXPECT_EQ(g->findSymbol("k"), t);
    EXPECT_EQ(g->findSymbol("other"), nullptr);
    // The group has to stop a null name itself, before the table's find is called with it.
    EXPECT_EQ(g->findSymbol(nullptr), nullptr);
    CaptureStream out;
    h.dumpGroup(g, 0x8, out);
    EXPECT_EQ(out.text(), "      Group 'S'\n       Symbols\n        k = 1\n");
    CaptureStream none;
    h.dumpGroup(g, 0x7, none);
    EXPECT_EQ(none.text(), "      Group 'S'\n");

    // A setter that deleted the old table without comparing first would be left holding a deleted
    // one here.
    g->setSymbolTable(t);  // the same table again is kept
    EXPECT_EQ(deleted, 0);
    g->setSymbolTable(new OneSymbol(&deleted));
    EXPECT_EQ(deleted, 1);
    g->clear();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(g->symbolTable(), nullptr);
    g->setSymbolTable(new OneSymbol(&deleted));
    ObjectHolder* g2 = h.createGroup("T", nullptr, false);
    g2->setSymbolTable(new OneSymbol(&deleted));
    h.dropSymbolTables();
    // The two tables just set, one in each group, are dropped together: 2 + 2 = 4.
    EXPECT_EQ(deleted, 4);
    g->setSymbolTable(new OneSymbol(&deleted));
    // This takes away the last table alive. Each table writes to deleted from its destructor, and
    // that variable goes out of scope before the holder does, so no table may be left by then.
    EXPECT_TRUE(h.removeGroup(h.nodeOf(g)));
    EXPECT_EQ(deleted, 5);
}

TEST(SceneHolder, DumpText)
{
    TestLight light;  // lights outlive the groups that hold them
    FakeHolderScene scene;
    SceneHolder h(&scene);
    CaptureStream quiet;
    h.dump(0xff, quiet);
    EXPECT_EQ(quiet.text(), "");  // only the default group, empty, no bounds

    ObjectHolder* g = h.createGroup("s", nullptr, false);
    g->addObject(tri(*g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), nullptr, nullptr, 0);
    g->addObject(tri(*g, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}), nullptr, nullptr, 0);
    // The listing's mpower=2.5 is the value of watts that the light reports through power.
    g->addLight(&light);
    SkyportalGeometry* sel = g->newShapeSelection();
    // A slot without a shape still counts as an entry, and building a picker over it has to cope
    // with the null.
    sel->addSlot()->shape = nullptr;
    sel->ensurePicker();
    h.createGroup("n", nullptr, true);
    scene.hasBox = true;
    scene.box = Box3f{{-1, 0, 0.5f}, {2, 3, 4}};
    CaptureStream out;
    h.dump(0x7, out);
    EXPECT_EQ(out.text(),
              "     Object groups (3)\n"
              "      Default group ''\n"
              "      Group 's'\n"
              "       Objects (2)\n"
              "       Lights (1)\n"
              "        Light mpower=2.5\n"
              "       Selections (1)\n"
              "        Selection (1) +\n"
              "      Group 'n' instanced=0\n"
              "     Statistics\n"
              "      Groups     : 3\n"
              "      Nodes      : 1\n"
              "      Objects    : 2\n"
              "      Lights     : 1\n"
              "      Selections : 1\n"
              "     BoundBox : \n"
              "      ((-1,0,0.5),(2,3,4))\n");
    g->forEachSelection([](SkyportalGeometry* s) { s->dropPicker(); });
}

TEST(SceneHolder, EveryLightOfAnIdGetsItsPortals)
{
    TestLight l1, l2, l3, l4;
    FakeHolderScene scene;
    SceneHolder h(&scene);
    ObjectHolder* a = h.createGroup("a", nullptr, false);
    ObjectHolder* b = h.createGroup("b", nullptr, false);
    ObjectHolder* p = h.createGroup("p", nullptr, false);
    LightInfo* i1 = a->addLight(&l1);
    LightInfo* i2 = b->addLight(&l2);
    LightInfo* i3 = b->addLight(&l3);
    a->addLinkId(i1, "sky");
    b->addLinkId(i2, "sky");
    b->addLinkId(i3, "other");
    // The selection lives in a third group, apart from the lights, so ids have to be matched
    // across the whole scene and not within one group.
    SkyportalGeometry* s = p->newShapeSelection();
    sh_triangle* t = tri(*p, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    p->addObject(t, nullptr, nullptr, 0);
    s->addSlot()->shape = t;
    p->addPortalLink(s, "sky", LINK_GLOBAL_PORTAL)->weight = 2.0f;
    p->addPortalLink(s, "other", LINK_CAUSTICS_PORTAL)->weight = 1.0f;

    EXPECT_FALSE(h.prepareEmitters(0));  // no emitting surfaces
    for (LightInfo* li : {i1, i2}) {
        ASSERT_NE(li->portals, nullptr);
        ASSERT_EQ(li->portals->count, 1u);
        EXPECT_EQ(li->portals->elements[0].selection, s);
        EXPECT_FLOAT_EQ(li->portals->elements[0].cumulative, 2.0f);
    }
    EXPECT_EQ(i3->portals, nullptr);  // its portal is a caustics portal
    // The argument chooses the portal kind, 0 for global and 1 for caustics, and a call replaces
    // the distributions of the one before. The lights under sky have no caustics portal, so they
    // end up with none.
    h.prepareEmitters(1);
    ASSERT_NE(i3->portals, nullptr);
    EXPECT_EQ(i1->portals, nullptr);

    // Light picking: the power table takes the emitting lights; their records
    // then hold their pick probabilities, the others their own power.
    l2.watts = 0.0f;
    // The lights l1 and l3 give 2.5 each, a total of 5 and a probability of 0.5 each. The light l2
    // gives 0 and stays out of the table, but it is still in allLights, which has 3 entries.
    EXPECT_EQ(h.prepareLightPicking(), 1);
    ASSERT_NE(h.lightTable, nullptr);
    EXPECT_EQ(h.lightTable->count(), 2);
    EXPECT_DOUBLE_EQ(h.lightTable->totalPower(), 5.0);
    EXPECT_FLOAT_EQ(i1->power, 0.5f);
    EXPECT_FLOAT_EQ(i3->power, 0.5f);
    EXPECT_FLOAT_EQ(i2->power, 0.0f);
    EXPECT_EQ(h.allLights.size(), 3u);
    // A new light drops the tables.
    a->addLight(&l4);
    // Another light changes the total, so the stored probabilities would no longer add up; the
    // table has to be prepared again before it is used.
    EXPECT_EQ(h.lightTable, nullptr);
    EXPECT_TRUE(h.allLights.empty());
    h.dropPortalDistributions();
    EXPECT_EQ(i3->portals, nullptr);
    p->forEachSelection([](SkyportalGeometry* sel) { sel->dropPicker(); });
}

TEST(EmitterShapeList, RoomMembersAndFinish)
{
    ObjectHolder g;
    // Room for two members is fixed here: the third add below is refused and the list does not
    // grow.
    EmitterShapeList lg(2);
    ASSERT_TRUE(lg.valid());
    EXPECT_TRUE(lg.addMember(tri(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), nullptr));
    EXPECT_TRUE(lg.addMember(tri(g, {0, 0, 2}, {-1, 0, 2}, {0, 3, 2}), nullptr));
    EXPECT_FALSE(lg.addMember(tri(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), nullptr));
    // A member that was added without a weight carries -1, which cannot be mistaken for a real
    // weight of 0.
    EXPECT_EQ(lg.member(1).weight, -1.0f);
    lg.finish(true, true);
    EXPECT_EQ(lg.memberCount(), 2u);
    EXPECT_EQ(lg.flags(), 3u);
    // The bounds enclose both triangles: the low x of -1, the high y of 3 and the high z of 2 all
    // come from the second one.
    EXPECT_EQ(lg.bounds().lo.x, -1.0f);
    EXPECT_EQ(lg.bounds().hi.y, 3.0f);
    EXPECT_EQ(lg.bounds().hi.z, 2.0f);
}

}  // namespace

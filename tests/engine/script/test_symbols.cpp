// Symbol cores: value symbols, typed getters, the lookup by name for the host.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "abi/libraryhost.h"
#include "engine/script/exprevaluator.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"

namespace {

// Gives back the pointer that the table's add returns, so callers can compare it with later
// lookups.
ScriptSymbol* add(SymbolHolder& t, const char* name, ScriptSymbolCore* core)
{
    auto* s = new ScriptSymbol();
    s->setCore(core);
    return static_cast<ScriptSymbol*>(t.add(name, s));
}

}  // namespace

// Assignment converts where the held kind can take the value: the number 5 becomes a vector with
// one component and the string "5", while an axis refuses it and returns false.
TEST(ScriptSymbols, ValueSymbolsAssignByKind)
{
    dt_double five(5);
    sl_vector v;
    EXPECT_TRUE(v.assignFrom(five));
    Zorv::Vector got{};
    ASSERT_TRUE(v.getVector(got));
    EXPECT_EQ(got.count, 1);
    EXPECT_EQ(got.v[0], 5);

    sl_axis a;
    EXPECT_FALSE(a.assignFrom(five));

    sl_string s;
    EXPECT_TRUE(s.assignFrom(five));
    OwnedString text;
    ASSERT_TRUE(s.toString(text));
    EXPECT_STREQ(text.c_str(), "5");
    // The clone belongs to the caller, which is why it is deleted by hand below.
    datatype* copy = s.clone();
    ASSERT_NE(copy, nullptr);
    OwnedString copied;
    copy->toString(copied);
    EXPECT_STREQ(copied.c_str(), "5");
    delete copy;

    // A value symbol has two type codes: one says that it is a symbol, the other names the kind of
    // value inside it.
    EXPECT_EQ(v.valueTypeCode(), dtSymbol);
    EXPECT_EQ(v.heldTypeCode(), dtVector);
    EXPECT_STREQ(sl_portalGeom().typeName(), "light");
    EXPECT_STREQ(sl_null().typeName(), "{unknown}");
}

// A getter returns false for a kind the symbol does not hold, so callers can probe a symbol
// without knowing its class first.
TEST(ScriptSymbols, TypedGettersAnswerOnlyTheirKind)
{
    sl_surface surface;
    int object = 0;
    surface.setObject(&object);
    void* out = nullptr;
    EXPECT_TRUE(surface.getSurface(out, nullptr));
    EXPECT_EQ(out, &object);
    EXPECT_FALSE(surface.getBlend(out, nullptr));
    ObjectRef ref;
    EXPECT_FALSE(surface.getBitmap(ref, nullptr));
    EXPECT_FALSE(sl_null::shared()->getSurface(out, nullptr));

    sl_shadowmap map;
    auto* target = new autoobject();
    map.setCounted(target);
    EXPECT_TRUE(map.getShadowMap(ref, nullptr));
    // A shadow map also answers as a bitmap, but not as a displace map. The same ref is filled a
    // second time here, so its earlier reference has to be dropped, or the count below would be 3
    // instead of 2.
    EXPECT_TRUE(map.getBitmap(ref, nullptr));
    EXPECT_FALSE(map.getDisplaceMap(ref, nullptr));
    EXPECT_EQ(target->useCount(), 2);   // the symbol and the handed-out copy
    ref.release();
    EXPECT_EQ(target->useCount(), 1);
}

// The kind passed in decides both which tables count and what comes back. Surfaces depend on the
// named group, while the values and counted objects below are found in the globals.
TEST(ScriptSymbols, ObjectByNameForTheHost)
{
    SymbolHolder globals(SymbolBaseHolder::kindGlobal), groupA(SymbolBaseHolder::kindGroup),
        groupB(SymbolBaseHolder::kindGroup);
    int surfaceObject = 0;
    auto* surface = new sl_surface();
    surface->setObject(&surfaceObject);
    add(groupA, "s", surface);
    auto* number = new sl_double();
    number->held.value = 3;
    ScriptSymbol* n = add(globals, "n", number);
    auto* bitmap = new sl_bitmap();
    auto* pixels = new autoobject();
    bitmap->setCounted(pixels);
    add(globals, "b", bitmap);
    add(groupA, "g", new sl_double());

    ObjectLookupScope scope;
    scope.globals = &globals;
    scope.currentGroupTable = &groupA;
    scope.namedGroupTable = &groupA;
    ScriptSymbol* found = nullptr;
    EXPECT_EQ(getObjectByName(scope, "s", ObjectKindSurface, &found), &surfaceObject);
    EXPECT_NE(found, nullptr);
    scope.namedGroupTable = &groupB;   // the surface lives in another group
    EXPECT_EQ(getObjectByName(scope, "s", ObjectKindSurface, &found), nullptr);
    EXPECT_EQ(found, nullptr);
    // One table for every group: a surface counts only in the group that owns it.
    int ownerA = 0, ownerB = 0;
    // The two ints only lend distinct addresses to stand for groups. The lookup may compare these
    // owner pointers but must not follow them.
    surface->setOwnerGroup(reinterpret_cast<ObjectHolder*>(&ownerA));
    scope.namedGroupTable = &groupA;
    scope.namedGroup = reinterpret_cast<ObjectHolder*>(&ownerB);
    EXPECT_EQ(getObjectByName(scope, "s", ObjectKindSurface, &found), nullptr);
    scope.namedGroup = reinterpret_cast<ObjectHolder*>(&ownerA);
    EXPECT_EQ(getObjectByName(scope, "s", ObjectKindSurface, &found), &surfaceObject);
    scope.namedGroup = nullptr;
    EXPECT_EQ(getObjectByName(scope, "n", ObjectKindValue, &found), number->value());
    EXPECT_EQ(found, n);
    // The symbol g sits in the group table, not in the globals. A plain value lookup gives null
    // for it, while the value-and-symbol kind finds it.
    EXPECT_EQ(getObjectByName(scope, "g", ObjectKindValue, nullptr), nullptr);
    EXPECT_NE(getObjectByName(scope, "g", ObjectKindValueAndSymbol, nullptr), nullptr);
    // Counted objects come back borrowed.
    EXPECT_EQ(getObjectByName(scope, "b", ObjectKindBitmap, nullptr), pixels);
    // The count stays at 1, the symbol's own reference, so a caller must not release the pointer
    // it received.
    EXPECT_EQ(pixels->useCount(), 1);
    auto* node = new sl_shaderNode();
    auto* nodeObject = new autoobject();
    node->setCounted(nodeObject);
    add(globals, "node", node);
    EXPECT_EQ(getObjectByName(scope, "node", ObjectKindShaderNode, nullptr), nodeObject);
    EXPECT_EQ(nodeObject->useCount(), 1);
    // Kinds whose classes the symbol does not hold fail cleanly.
    const int32_t kinds[] = {ObjectKindBlend, ObjectKindShaderNode, ObjectKindVertexMap, ObjectKindTexture,
                             ObjectKindMesh, ObjectKindGroup, 42, -1};
    for (int32_t kind : kinds) EXPECT_EQ(getObjectByName(scope, "b", kind, nullptr), nullptr) << kind;
    EXPECT_EQ(getObjectByName(scope, nullptr, ObjectKindValue, nullptr), nullptr);
    EXPECT_EQ(getObjectByName(ObjectLookupScope{}, "n", ObjectKindValue, nullptr), nullptr);
}

namespace {

// A core that tells how many of its kind are alive.
struct CountedCore : autoobject {
    // The counter is reached through a pointer and written again in the destructor, so it must
    // outlive every core that uses it.
    explicit CountedCore(int* live) : live(live) { ++*live; }
    ~CountedCore() override { --*live; }
    int* live;
};

}  // namespace

TEST(ScriptSymbols, TablesMatchAModelUnderRandomEdits)
{
    // Adds, replacements, removals, rehashes and copies in random order: the
    // table always holds what a plain map holds, and every core it let go of
    // is freed exactly once.
    std::mt19937 rng(77);
    // Declared outside the inner block, so that the table's destructor has run by the time the
    // final check reads it.
    int live = 0;
    {
        SymbolHolder t(SymbolBaseHolder::kindOther);
        std::map<std::string, ScriptSymbol*> model;
        for (int step = 0; step < 4000; ++step) {
            // With only 40 names for 4000 steps, adds often hit a name already present and so
            // exercise replacement.
            const std::string name = "n" + std::to_string(rng() % 40);
            // Of eight draws, three add, two remove, one rehashes, one copies and one mostly does
            // nothing. Clearing needs a further 1 in 50, about ten times in the whole run, so the
            // table has time to fill up in between.
            switch (rng() % 8) {
            case 0:
            case 1:
            case 2: {
                auto* s = new ScriptSymbol();
                s->setCore(new CountedCore(&live));
                model[name] = static_cast<ScriptSymbol*>(t.add(name.c_str(), s));
                break;
            }
            case 3:
            case 4:
                // The name may be absent; then nothing is removed, and erasing it from the model
                // has no effect either.
                if (ScriptSymbol* s = t.find(name.c_str())) t.remove(s);
                model.erase(name);
                break;
            // Sizes from 1 to 64 fall both below and above the number of entries, which is at most
            // 40.
            case 5: t.rehash(1 + rng() % 64); break;
            case 6: {
                // The copy dies at the end of this case, so whatever it holds must be released
                // before the live count is checked below.
                SymbolHolder copy(SymbolBaseHolder::kindOther);
                copy.copyFrom(t);
                ASSERT_EQ(copy.count(), t.count());
                for (const auto& m : model) ASSERT_NE(copy.find(m.first.c_str()), nullptr) << m.first;
                break;
            }
            default:
                if (rng() % 50 == 0) {
                    t.clear();
                    model.clear();
                }
                break;
            }
            ASSERT_EQ(t.count(), model.size());
            // Live cores must equal the entries after each step: a larger number means a replaced
            // or removed core was kept, a smaller one that a core still in use was freed.
            ASSERT_EQ(size_t(live), model.size());
            for (const auto& m : model) ASSERT_EQ(t.find(m.first.c_str()), m.second) << m.first;
        }
    }
    EXPECT_EQ(live, 0);
}

/*
 * Drives an animation scene through frame updates and checks what ends up in the render scene's
 * groups, in the objects' flags and in the log. The fixture starts one instance, takes its
 * animation scene and builds a one-quad mesh that the mesh tests share. A test creates objects,
 * gives them actors, parents or motion keys and calls update(), which brings the groups into line
 * with them. Results are read back by group name, shape count or log line, so the debug flag that
 * logs rebuilds has to be set before the update whose lines are counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "animation/lightwave/animscenelw.h"
#include "animation/transformers.h"
#include "raytrace/scene/objectholder.h"
#include "render/gipasses.h"
#include "render/meshoptions.h"
#include "shading/objects/objectsource.h"
#include "raytrace/scene/sceneholder.h"
#include "tests/capturestream.h"
#include "tests/meshbuild.h"
#include "tests/render/renderscenetest.h"

namespace {

class AnimSceneTest : public RenderSceneTest<> {
protected:
    // install comes before the instance is started, so that the instance's animation scene can be
    // the type the cast expects. A fatal failure in here keeps the test body from running, so
    // tests use anim without a check.
    void SetUp() override
    {
        AnimSceneLW::install();
        ASSERT_NO_FATAL_FAILURE(startInstance(1));
        anim = dynamic_cast<AnimScene*>(zi->animScene());
        ASSERT_NE(anim, nullptr);
        setPoints(*quad, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        testutil::addPolygon(*quad, {0, 1, 2, 3});
        quad->flushDynamicPolygons();
    }

    static void setPoints(MeshExt& m, const std::vector<Vec3f>& p) { testutil::setPoints(m, p); }

    // Every object made here uses the same quad, so touching the mesh affects all of them. Gives
    // null when the scene creates no object.
    AnimObjectWithActor* meshObject(const char* name)
    {
        AnimObjectWithActor* o = anim->createObject(name);
        if (o) o->setActor(new AnimActorMesh(quad.m, 0));
        return o;
    }
    // False means that the update failed, for instance because an instance names a group that does
    // not exist.
    bool update() { return anim->updateFrame(scene, 1) != 0; }
    // Counts whole lines equal to the text, not parts of lines. The log keeps growing during a
    // test, so the counts are running totals unless it is cleared.
    size_t countLines(const std::string& text) const
    {
        return size_t(std::count(log->lines.begin(), log->lines.end(), text));
    }
    // Tells only whether the group exists; it may still be empty, which is why several tests look
    // at the shape count as well.
    bool hasGroup(const char* name) { return scene->holder()->findGroup(name) != nullptr; }

    AnimScene* anim = nullptr;
    testutil::TestMesh quad;
};

TEST_F(AnimSceneTest, FrameTimeFollowsTheRateAndTheSubframeOffset)
{
    EXPECT_EQ(anim->framesPerSecond, 50.0f);
    // Time is the frame over the rate plus the subframe offset: 25 / 50 = 0.5, then 0.51. The
    // offset changes the time at once but leaves the frame number alone.
    anim->setFrame(25, 0.0f);
    EXPECT_FLOAT_EQ(anim->time, 0.5f);
    anim->setSubframeOffset(0.01f);
    EXPECT_FLOAT_EQ(anim->time, 0.51f);
    EXPECT_EQ(anim->frame, 25);
    // The rate comes back with a reset.
    anim->framesPerSecond = 4.0f;
    anim->reset();
    EXPECT_EQ(anim->framesPerSecond, 50.0f);
}

TEST_F(AnimSceneTest, EqualSettingsSetNoChangeBitTheSecondTime)
{
    anim->applySettings(*zi->settings());
    // The first apply may set bits, since it can differ from what the scene held. Clearing them
    // makes the second, equal apply the one under test.
    anim->clearChangeFlags();
    anim->applySettings(*zi->settings());
    EXPECT_EQ(anim->changeFlags, 0u);
    zi->settings()->lights.lemQuality.maxSamples += 1;
    // Flipping a bit changes the word whatever it held before. The light quality above and this
    // mesh word are two separate settings, each with its own change query below.
    zi->settings()->meshTransform[OsMeshConfig::kBitFlagsWord + 1] ^= 0x20;
    anim->applySettings(*zi->settings());
    EXPECT_TRUE(anim->lightsSettingsChanged());
    EXPECT_TRUE(anim->settingsChanged());
    // An update clears them.
    EXPECT_TRUE(update());
    EXPECT_EQ(anim->changeFlags, 0u);
}

// The animated meshes' materials compile with the render settings' shading
// part (mesh options and final-gather rays) and the render scene's GI
// models, as the commands' meshes do; not with a default build.
TEST_F(AnimSceneTest, MeshMaterialsCompileWithTheRenderSettings)
{
    RenderSettings& rs = *zi->settings();
    // The record is a copy; nothing reaches the settings until storeMeshOptions writes it back.
    // Most values differ from one another, so a field that lands in the wrong place shows.
    MeshOptionsRecord mo = meshOptionsOf(rs);
    mo.diffuseModel = 10000;
    mo.overrideSurfaceFlags = 0x4;
    mo.overrideColour[0] = 0.25f, mo.overrideColour[1] = 0.5f, mo.overrideColour[2] = 0.75f;
    mo.occlusionDistance = 7.5f;
    mo.surfaceFlags = 0x100000;
    storeMeshOptions(rs, mo);
    rs.finalGather.rays = SampleCountSettings{7, 9, 0.5f};
    anim->applySettings(rs);
    const OsMeshConfig* c = anim->meshConfig();
    ASSERT_NE(c, nullptr);
    const ShaderBuildSettings& s = c->shading;
    EXPECT_EQ(s.diffuse.model, 10000);
    EXPECT_EQ(s.renderFlags, 0x4u);
    EXPECT_EQ(s.overrideColour.x, 0.25f);
    EXPECT_EQ(s.overrideColour.y, 0.5f);
    EXPECT_EQ(s.overrideColour.z, 0.75f);
    EXPECT_EQ(s.diffuse.occlusionDistance, 7.5f);
    EXPECT_EQ(s.renderSettingsFlags, 0x100000u);
    EXPECT_EQ(s.raySampling.minimum, 7);
    EXPECT_EQ(s.raySampling.maximum, 9);
    EXPECT_EQ(s.raySampling.threshold, 0.5f);
    // Checked first because two null pointers would also pass the comparison below.
    EXPECT_NE(s.diffuse.giModels, nullptr);
    EXPECT_EQ(s.diffuse.giModels, giModelsOf(*scene));
}

TEST_F(AnimSceneTest, ParentCyclesAreCutAndChainsIntoThemEnd)
{
    AnimObject* a = anim->createObject("a");
    AnimObject* b = anim->createObject("b");
    AnimObject* x = anim->createObject("x");
    // A parent may be set while no cycle exists. The call that would close one returns false and
    // clears the caller's own parent, leaving the link from a to b as it was.
    EXPECT_TRUE(a->setParentName("b"));
    // b closes the cycle and loses its parent, name and link.
    EXPECT_FALSE(b->setParentName("a"));
    EXPECT_TRUE(b->parentName.isEmpty());
    EXPECT_EQ(b->parent, nullptr);
    EXPECT_EQ(a->parent, b);

    // A cycle that x only runs into (made behind the checks' back by names).
    b->parentName.assign("a");
    EXPECT_FALSE(x->setParentName("a"));
    EXPECT_FALSE(x->parentName.isEmpty());
    EXPECT_TRUE(b->parentName.isEmpty() || a->parentName.isEmpty());
    // The walk and the listing end.
    EXPECT_TRUE(update());
    anim->printTree(*log);
    EXPECT_EQ(log->lines.back(), "    Total objects: 3");
}

TEST_F(AnimSceneTest, CopiesOfThemselvesOrOfEachOtherBuildNothingForTheRepeat)
{
    AnimObjectWithActor* a = anim->createObject("a");
    // The object is its own source. The update must still succeed, and the actor stays as it was
    // set.
    a->setActor(new AnimActorCopy("a"));
    EXPECT_TRUE(update());
    EXPECT_EQ(a->describeActor(), "Copy of 'a'");

    AnimObjectWithActor* c = anim->createObject("c");
    AnimObjectWithActor* d = anim->createObject("d");
    // c copies d while d copies c's subtree, so the repeat is only met after passing through both
    // kinds of copy.
    c->setActor(new AnimActorCopy("d"));
    d->setActor(new AnimActorCopyTree("c"));
    EXPECT_TRUE(update());
    // A copy of a mesh object builds the mesh into the copy's own group.
    meshObject("m");
    AnimObjectWithActor* e = anim->createObject("e");
    e->setActor(new AnimActorCopy("m"));
    // The circular copies from above are still in the scene, so this also shows that they do not
    // hinder a proper copy. The source keeps its own group beside the copy's.
    ASSERT_TRUE(update());
    EXPECT_TRUE(hasGroup("m"));
    EXPECT_TRUE(hasGroup("e"));
    EXPECT_TRUE(e->isGeometryBuilt());
}

// A subtree copy builds the source's children again under its own group
// names; the originals keep their groups and shapes, frame after frame, and
// a change to a child reaches both.
TEST_F(AnimSceneTest, ASubtreeCopyLeavesTheOriginalsInPlace)
{
    anim->createObject("p");
    AnimObjectWithActor* m = meshObject("m");
    ASSERT_TRUE(m->setParentName("p"));
    AnimObjectWithActor* t = anim->createObject("t");
    // p has no shapes of its own; what the copy builds is its child m, in a group named t/m after
    // the copying object and the child.
    t->setActor(new AnimActorCopyTree("p"));
    // A missing group counts as 0 shapes, so the checks below need not tell a removed group from
    // an emptied one.
    auto shapes = [&](const char* name) {
        ObjectHolder* g = scene->holder()->findGroup(name);
        return g ? g->objectCount() : 0u;
    };
    // One frame would not do: a copy that took the child's shapes or its built state away from the
    // original could show only on a later update.
    for (int frame = 0; frame <= 2; ++frame) {
        anim->setFrame(frame, 0.0f);
        ASSERT_TRUE(update()) << frame;
        EXPECT_GT(shapes("m"), 0u) << frame;
        EXPECT_GT(shapes("t/m"), 0u) << frame;
        EXPECT_TRUE(m->isGeometryBuilt()) << frame;
    }
    // Logging starts after the three frames, so their builds are not in the count. One change to m
    // gives two lines, one for its own group and one for the copy's; the update after that adds
    // none, as both are then up to date.
    zi->setDebugFlags(0x2000);
    m->setGeometryDirty(true);
    ASSERT_TRUE(update());
    EXPECT_EQ(countLines("DBG AnimOb 'm' needs geometry update"), 2u);
    EXPECT_GT(shapes("m"), 0u);
    EXPECT_GT(shapes("t/m"), 0u);
    ASSERT_TRUE(update());
    EXPECT_EQ(countLines("DBG AnimOb 'm' needs geometry update"), 2u);

    // The copy's groups go with the copy; the original stays.
    t->setEnabled(false);
    ASSERT_TRUE(update());
    EXPECT_GT(shapes("m"), 0u);
    EXPECT_EQ(shapes("t/m"), 0u);
    t->setEnabled(true);
    ASSERT_TRUE(update());
    EXPECT_GT(shapes("m"), 0u);
    EXPECT_GT(shapes("t/m"), 0u);
}

// A child that leaves the copied subtree, moved out or removed, leaves the
// copy too, as a renamed copy leaves its old names: nothing stays behind in
// groups that no walk builds any more.
TEST_F(AnimSceneTest, AChildLeavingACopiedSubtreeLeavesTheCopy)
{
    auto shapes = [&](const char* name) {
        ObjectHolder* g = scene->holder()->findGroup(name);
        return g ? g->objectCount() : 0u;
    };
    anim->createObject("p");
    AnimObjectWithActor* m = meshObject("m");
    AnimObjectWithActor* k = meshObject("k");
    ASSERT_TRUE(m->setParentName("p"));
    ASSERT_TRUE(k->setParentName("p"));
    AnimObjectWithActor* t = anim->createObject("t");
    t->setActor(new AnimActorCopyTree("p"));
    ASSERT_TRUE(update());
    // The groups are shown to be filled first, so that a later 0 means they were cleared and not
    // that they were never built.
    ASSERT_GT(shapes("t/m"), 0u);
    // Group names come from the copy's name, so a rename makes new groups, and the old t/ ones
    // have to be emptied by the next update.
    t->setName("u");
    ASSERT_TRUE(update());
    EXPECT_EQ(shapes("t/m"), 0u);
    EXPECT_EQ(shapes("t/k"), 0u);
    ASSERT_GT(shapes("u/m"), 0u);
    ASSERT_GT(shapes("u/k"), 0u);
    // The two ways out differ: with a null parent name m stays in the scene as a top-level object
    // and keeps its own group, while k is taken out of the scene.
    m->setParentName(nullptr);
    k->detach(nullptr);
    ASSERT_TRUE(update());
    EXPECT_GT(shapes("m"), 0u);
    EXPECT_EQ(shapes("u/m"), 0u);
    EXPECT_EQ(shapes("u/k"), 0u);
}

TEST_F(AnimSceneTest, AnObjectHeldAcrossAResetDetachesSafely)
{
    AnimObjectWithActor* o = meshObject("box");
    // The extra reference keeps the object alive through the reset, which lets go of the scene's
    // objects.
    o->retain();  // as a script symbol holds it
    ASSERT_TRUE(update());
    EXPECT_TRUE(hasGroup("box"));
    anim->reset();
    EXPECT_FALSE(hasGroup("box"));
    EXPECT_EQ(anim->findObject("box"), nullptr);
    EXPECT_FALSE(o->inScene());
    // The object no longer belongs to a scene, so detaching and renaming have to work without one,
    // and neither may put it back. After the release below, o must not be used.
    o->detach(nullptr);
    o->setName("other");
    EXPECT_EQ(anim->objectCount(), 0u);
    o->release();
}

TEST_F(AnimSceneTest, AMeshActorRebuildsOnlyAfterItsMeshChanges)
{
    zi->setDebugFlags(0x2000);
    AnimObjectWithActor* o = meshObject("box");
    const std::string rebuilt = "DBG AnimOb 'box' needs geometry update";
    // The first update builds the mesh and the second finds nothing changed, so two updates log
    // one line.
    ASSERT_TRUE(update());
    ASSERT_TRUE(update());
    EXPECT_EQ(countLines(rebuilt), 1u);
    ASSERT_TRUE(hasGroup("box"));
    EXPECT_GT(scene->holder()->findGroup("box")->objectCount(), 0u);
    // Marks the mesh itself as changed, not the object; the actor has to notice this on its own,
    // and again just once for two updates.
    quad->modDate.touch();
    ASSERT_TRUE(update());
    ASSERT_TRUE(update());
    EXPECT_EQ(countLines(rebuilt), 2u);

    // Disabled: cleared and not rebuilt; enabled again: rebuilt.
    o->setEnabled(false);
    ASSERT_TRUE(update());
    EXPECT_FALSE(hasGroup("box"));
    o->setEnabled(true);
    ASSERT_TRUE(update());
    EXPECT_TRUE(hasGroup("box"));
    EXPECT_EQ(countLines(rebuilt), 3u);

    // A surface-only change refreshes without a rebuild and clears only its bit.
    o->setSurfaceDirty(true);
    // The geometry bit is cleared explicitly so that only the surface bit is left; with both set,
    // the rebuild count could rise and hide what is tested.
    o->setGeometryDirty(false);
    ASSERT_TRUE(update());
    EXPECT_EQ(countLines("DBG AnimOb 'box' needs surface update"), 1u);
    EXPECT_EQ(countLines(rebuilt), 3u);
    EXPECT_FALSE(o->isSurfaceDirty());
}

TEST_F(AnimSceneTest, MovingObjectsRebuildAtTheirNewPlace)
{
    AnimObjectWithActor* o = meshObject("box");
    EnvelopeKey key{};
    key.shape = EnvelopeKey::shapeLinear;
    const float p0[3] = {-1, 0, 0}, p1[3] = {1, 0, 0};
    // The first key sits at time 0, as the key starts zeroed; the same key is then moved to time 1
    // for the second position.
    o->motion->insertPositionKeysLike(key, p0);
    key.time = 1.0f;
    o->motion->insertPositionKeysLike(key, p1);
    // The rate is set before the frame, since the time is worked out from both: frame 2 at 4
    // frames per second is 0.5, halfway between x = -1 and x = 1, hence 0.
    anim->framesPerSecond = 4.0f;
    anim->setFrame(2, 0.0f);
    ASSERT_TRUE(update());
    EXPECT_EQ(o->worldPosition, (Vec3f{0, 0, 0}));
    // A child follows its parent's frame.
    AnimObjectWithActor* child = anim->createObject("child");
    child->setParentName("box");
    key.time = 0.0f;
    const float up[3] = {0, 2, 0};
    // A single key holds for all times. At frame 4 the time is 1 and the parent stands at x = 1,
    // so the child's offset of 2 in y gives (1, 2, 0).
    child->motion->insertPositionKeysLike(key, up);
    anim->setFrame(4, 0.0f);
    ASSERT_TRUE(update());
    EXPECT_EQ(child->worldPosition, (Vec3f{1, 2, 0}));
}

TEST_F(AnimSceneTest, MeshInstancesPlaceTheirSourceGroup)
{
    AnimObjectWithActor* inst = anim->createObject("inst");
    // The mesh goes into a separate group named after the object, with an octree of its own, and
    // the object's group holds just one instance of it, however many shapes the mesh has.
    inst->setActor(new AnimActorMeshInstance(quad.m, 0x8000, true, nullptr));
    EXPECT_EQ(inst->describeActor(), "MeshInstance (instanced)");
    ASSERT_TRUE(update()) << log->text();
    ObjectHolder* source = scene->holder()->findGroup("inst (instance)");
    ASSERT_NE(source, nullptr);
    EXPECT_NE(source->ownOctree, nullptr);
    EXPECT_GT(source->objectCount(), 0u);
    ASSERT_TRUE(hasGroup("inst"));
    EXPECT_EQ(scene->holder()->findGroup("inst")->objectCount(), 1u);  // the one instance

    // Copied: the mesh itself goes into the object's group.
    AnimObjectWithActor* copied = anim->createObject("copied");
    copied->setActor(new AnimActorMeshInstance(quad.m, 0, false, nullptr));
    EXPECT_EQ(copied->describeActor(), "MeshInstance (copied)");
    ASSERT_TRUE(update());
    EXPECT_FALSE(hasGroup("copied (instance)"));
    EXPECT_GT(scene->holder()->findGroup("copied")->objectCount(), 0u);

    // Without a mesh an existing group with its own octree is instanced; a
    // missing one fails the update with the object named.
    AnimObjectWithActor* byName = anim->createObject("byName");
    // Uses the group left by the first object. The description says instanced although the flag
    // passed is false, because there is no mesh to copy.
    byName->setActor(new AnimActorMeshInstance(nullptr, 0, false, "inst (instance)"));
    EXPECT_EQ(byName->describeActor(), "Instance (instanced)");
    ASSERT_TRUE(update()) << log->text();
    EXPECT_EQ(scene->holder()->findGroup("byName")->objectCount(), 1u);
    AnimObjectWithActor* missing = anim->createObject("missing");
    missing->setActor(new AnimActorMeshInstance(nullptr, 0, false, "no such group"));
    // One object that cannot be built makes the whole update fail, so this case stands last; any
    // later update would fail too.
    EXPECT_FALSE(update());
    EXPECT_EQ(log->lines.back(), "!!! Unable to import 'missing' (Instance (instanced))");
}

TEST_F(AnimSceneTest, CopiedAxesFollowTheNamedObjectOncePlaced)
{
    AnimObjectWithActor* src = anim->createObject("src");
    EnvelopeKey key{};
    // Three rotations, then three scales.
    const float turn[6] = {0.5f, 0.25f, 0, 2, 2, 2};
    src->motion->insertRotationScaleKeysLike(key, turn);
    it_copyaxes world(anim, "src", false), local(anim, "src", true), missing(anim, "none", false);
    uint32_t counter = 0;
    // The source exists but no update has placed it yet, so there are no axes to copy and the
    // identity is used.
    world.seed(&counter);
    EXPECT_TRUE(world.axes.isIdentity());  // not placed yet
    ASSERT_TRUE(update());
    world.seed(&counter);
    local.seed(&counter);
    // A name that matches no object also leaves the identity, even after an update.
    missing.seed(&counter);
    EXPECT_TRUE(missing.axes.isIdentity());
    Mat3f product;
    // With the flag set the axes are the inverse of the world ones, so the product must be the
    // identity, up to rounding. The world axes are a plain copy and are compared exactly.
    product.multiplyInto(world.axes, local.axes);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(world.axes.row(r), src->worldFrame.row(r));
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(product.m[r][c], r == c ? 1.0f : 0.0f, 1e-5f);
    }
}

TEST_F(AnimSceneTest, PrintsInformationKeysAndTrees)
{
    AnimObjectWithActor* o = meshObject("box");
    o->setEnabled(false);
    o->printInfo(*log);
    // The sign before the name shows the state: minus for a disabled object, plus for an enabled
    // one.
    EXPECT_EQ(log->lines.back(), "    - 'box' Mesh");

    EnvelopeKey key{};
    const float zero[3] = {0, 0, 0};
    const float rs[6] = {0, 0, 0, 1, 1, 1};
    o->motion->insertPositionKeysLike(key, zero);
    o->motion->insertRotationScaleKeysLike(key, rs);
    key.time = 1.0f;
    // Adds a key to channel 0 alone, so the row for time 1 has a number under X and blanks
    // elsewhere; an absent key is not printed as 0.
    o->motion->insertKeyLike(key, 0, 2.0f);
    log->lines.clear();
    o->printKeys(*log);
    ASSERT_EQ(log->lines.size(), 5u);
    EXPECT_EQ(log->lines[0], "        time|     X|     Y|     Z|     H|     P|     B|scaleX|scaleY|scaleZ");
    EXPECT_EQ(log->lines[2], "      0.0000|0.0000|0.0000|0.0000|0.0000|0.0000|0.0000|1.0000|1.0000|1.0000");
    EXPECT_EQ(log->lines[3], "      1.0000|2.0000|      |      |      |      |      |      |      |      ");
    EXPECT_EQ(log->lines[4], "     Total key steps:2");

    log->lines.clear();
    // Covers both kinds of child: c has a parent and is indented below it, while lost names an
    // object that does not exist and is listed under that name in brackets. The total counts the
    // three real objects, including the disabled one, and not the bracketed name.
    AnimObjectWithActor* c = anim->createObject("c");
    c->setParentName("box");
    AnimObjectWithActor* lost = anim->createObject("lost");
    lost->setParentName("nobody");
    anim->printTree(*log);
    ASSERT_EQ(log->lines.size(), 5u);
    EXPECT_EQ(log->lines[0], "     - 'box' Mesh");
    EXPECT_EQ(log->lines[1], "      + 'c'");
    EXPECT_EQ(log->lines[2], "    . (nobody)");
    EXPECT_EQ(log->lines[3], "     + 'lost'");
    EXPECT_EQ(log->lines[4], "    Total objects: 3");
}

}  // namespace

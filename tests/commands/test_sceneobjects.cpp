// The scene-object commands (shapes, objects, groups, instances, shape
// selections, portals, surfaces, surface flags, mesh options, the octree
// command) run as scripts through an engine instance's parser whose current
// object group is the default group of a scene holder built here; the
// tests inspect the holder and the objects the commands left in it.
#include <gtest/gtest.h>

#include "gi/surfacesss.h"

#include <cmath>
#include <memory>
#include <string>

#include "commands/cmd_groups.h"
#include "commands/cmd_meshoptions.h"
#include "commands/cmd_shapes.h"
#include "commands/commandtable.h"
#include "engine/rendersettings.h"
#include "engine/script/framemath.h"
#include "engine/script/scriptparser.h"
#include "gi/surfacesss.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "geometry/shapes/displace.h"
#include "geometry/shapes/planar.h"
#include "geometry/shapes/polygon.h"
#include "geometry/shapes/quadrics.h"
#include "geometry/shapes/quadrics2.h"
#include "geometry/shapes/triangles.h"
#include "lights/lights_create.h"
#include "lights/lights_instances.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/bareholderscene.h"
#include "raytrace/scene/instances.h"
#include "raytrace/scene/sceneholder.h"
#include "shading/environment/blends.h"
#include "shading/surfaces/diffusecreator.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/surfaces/surfaces_energy.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/surfaces/surfaces_glass.h"
#include "shading/surfaces/surfaces_layered.h"
#include "shading/textures/texture.h"
#include "tests/commands/groupscript.h"
#include "tests/engine/script/script_test_support.h"
#include "tests/meshbuild.h"

namespace {

// Fixture for the tests below. A test declares textures, blends or meshes directly as symbols
// where that is shorter than a script, passes script text to run(), and then looks at the symbols,
// the groups of the holder and the captured log lines. run() gives 0 when the script went through
// and 1 when a statement stopped it. The log grows across runs, so a test clears log.lines before
// it looks for a new report. Tests that shoot rays must call buildTrees() first, because trace()
// goes through the holder's group octree.
class SceneObjects : public GroupScriptTest {
protected:
    bool logHas(const std::string& text) const { return logText().find(text) != std::string::npos; }

    // Asked anew on each call, since group commands in a script change the parser's current group;
    // comparing it with defaultGroup() shows where a script ended up.
    ObjectHolder* current() const { return parser->currentObjectHolder(); }
    ObjectHolder* defaultGroup() const { return holder->firstGroup(); }

    // Gives null both for an unknown name and for a symbol that holds something other than a shape
    // selection. The cast from void* relies on getShapeSelection having written a
    // SkyportalGeometry pointer into out.
    SkyportalGeometry* selection(const char* name)
    {
        void* out = nullptr;
        ScriptSymbolCore* c = symbol(name);
        return c && c->getShapeSelection(out, nullptr) ? static_cast<SkyportalGeometry*>(out) : nullptr;
    }

    // A constant-colour texture symbol of the current group, as the texture
    // command declares one.
    Texture* addTexture(const char* name, Rgba colour = Rgba{0.5f, 0.5f, 0.5f, 1})
    {
        // Pool and owner are both taken from the group that is current now, so a test has to
        // select its group before it adds the texture. An owner other than the current group leads
        // to the "Cross group reference" refusal checked further down.
        ObjectHolder* g = current();
        t_color* t = groupPoolNew<t_color>(*g, colour);
        auto* core = new sl_texture();
        core->setObject(t);
        core->setOwnerGroup(g);
        auto* s = new ScriptSymbol();
        s->setCore(core);
        s->setName(name);
        parser->groupSymbolTable()->add(name, s);
        return t;
    }

    // A mesh symbol, as the mesh command declares one.
    void addMesh(const char* name, testutil::TestMesh& mesh)
    {
        // Runs before the mesh gets its symbol, so a test must have added its points and polygons
        // by then; polygons added afterwards would not pass through this flush.
        mesh->flushDynamicPolygons();
        auto* core = new sl_mesh();
        core->setCounted(mesh.m);
        auto* entry = new ScriptSymbol();
        entry->setCore(core);
        entry->setName(name);
        parser->groupSymbolTable()->add(name, entry);
    }

    // A total-blend symbol, as the blend command declares one.
    void addBlend(const char* name)
    {
        // Same rule as for textures: the blend belongs to whichever group is current at the call.
        // That is why tests that switch groups call addBlend again after the switch, often with
        // the same name.
        ObjectHolder* g = current();
        b_total* b = groupPoolNew<b_total>(*g);
        auto* core = new sl_blend();
        // The cast hands the core the Blend base pointer, the type that the shading side uses,
        // instead of a pointer to the concrete b_total.
        core->setObject(static_cast<Blend*>(b));
        core->setOwnerGroup(g);
        auto* s = new ScriptSymbol();
        s->setCore(core);
        s->setName(name);
        parser->groupSymbolTable()->add(name, s);
    }

    // Lists a group's objects in the order forEachObject visits them. The tests index the result
    // by the order of the script's statements, so they depend on that order being the order of
    // insertion. The pointers are borrowed and go stale once the group is cleared or attached
    // again.
    std::vector<ShapeObject*> objects(ObjectHolder* g) const
    {
        std::vector<ShapeObject*> out;
        g->forEachObject([&](ShapeObject* o) { out.push_back(o); });
        return out;
    }

    RenderSettings& settings() { return *zi->settings(); }

    // Builds the scene's octrees (the group octree, then the nodes').
    bool buildTrees()
    {
        // The call with a null array returns the number of trees, which sizes the vector; the
        // second call fills it. A holder without trees or a second count that differs from the
        // first makes the helper return false.
        std::vector<Octree*> trees(holder->collectOctrees(nullptr));
        return !trees.empty() && holder->collectOctrees(trees.data()) == trees.size();
    }

    // The initial values stand for a miss: t stays RAY_FAR and both pointers stay null, so a test
    // can check shape alone to tell a hit from a miss.
    struct Hit {
        float t = RAY_FAR;
        Shape* shape = nullptr;
        ShapeObject* object = nullptr;
        Vec3f normal{0, 0, 0};
    };
    // The nearest hit of a ray through the scene's group octree, completed.
    Hit trace(const Vec3f& o, const Vec3f& d)
    {
        TraceState ts;
        ts.init(0, 0);
        // A fixed time makes each trace repeatable, also for instances placed with a timeShift.
        ts.time = 0.5f;
        ts.octree = holder->groupOctree;
        RayContextD r;
        r.rc.initBare(&ts);
        r.rc.origin = o;
        r.rc.direction = d;
        Octree::trace(holder->groupOctree, r.rc, RAY_FAR);
        Hit h;
        // On a miss the initial Hit goes back at once, because there is no shape to call fillHit
        // on.
        if (!r.rc.hitShape) return h;
        h.t = r.rc.t;
        // The shape is noted before fillHit runs and the object after it, and the two can belong
        // to different levels. For an instance, shape is the placed node shape in the scene's
        // group while object is the node's own object.
        h.shape = r.rc.hitShape;
        // The hit point is set before fillHit because completing a hit works from the context. The
        // direction is used as given, so t counts in lengths of d; the callers pass unit
        // directions and can read t as a distance.
        r.rc.point = o + r.rc.t * d;
        r.rc.hitShape->fillHit(r.rc);
        h.object = r.rc.hitObject;
        h.normal = r.rc.geometricNormal;
        return h;
    }

};

// The error report names the script, the line and the message.
void expectReport(const std::string& logText, const char* message)
{
    // The search is for a substring, so a message may be just the beginning of the real one, and
    // an empty message accepts any "!!! " report. The whole log is searched, so a caller that
    // leaves older lines in it could match a report from an earlier run.
    EXPECT_NE(logText.find(std::string("!!! ") + message), std::string::npos) << logText;
    EXPECT_NE(logText.find("'test'"), std::string::npos) << logText;
}

// ---------------------------------------------------------------- surfaces

TEST_F(SceneObjects, SurfaceKindsBuildTheirClassesWithTheirValues)
{
    addTexture("tx");
    // One script declares all kinds, and the order of its statements matters: bump, hybridRgb,
    // hybrid and sss refer to d, m and k, which must exist by then.
    ASSERT_EQ(run("surface r, reflect, 0.3; surface k, black; surface m, metalic; surface d, default;"
                  "surface t, transparent, (0.1, 0.2, 0.3); surface g, glassTransparent2, 1.5, (0.4, 0.5, 0.6);"
                  "surface g2, glass2, 1.33; surface sh, shaded, tx; surface st, sTransparent, tx;"
                  "surface fm, filterMetalic, tx; surface n, nrgTest, 2; surface e, energetic, tx, tx, 7;"
                  "surface b, bump, d, tx, 0.25; surface h3, hybridRgb, d, m, k, tx;"
                  "surface h, hybrid, {d, m}, {0.25, 0.75};"
                  "surface ss, sss, (1, 1, 1), (10, 2, 0.5), 1.3, tx, d;"
                  "surface st1, sst, (1, 2, 4), (1, 1, 1), 1.5, 4, 0, 0.1, tx;"),
              0)
        << logText();
    // The dynamic_cast proves the class, and the ASSERT after it ends the test on a null pointer
    // before a field is read. The other kinds below follow the same pattern.
    auto* r = dynamic_cast<s_reflect*>(surface("r"));
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->width, 0.3f);
    EXPECT_NE(dynamic_cast<s_black*>(surface("k")), nullptr);
    auto* m = dynamic_cast<SurfaceMirror*>(surface("m"));
    ASSERT_NE(m, nullptr);
    // 0xC000 is also the surfaceFlags word that fresh mesh options hold, as
    // MeshesOptionsStoreTheirFields checks.
    EXPECT_EQ(m->flags, 0xC000u);
    auto* d = dynamic_cast<s_default*>(surface("d"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->flags, 0xC000u);
    auto* t = dynamic_cast<s_transparent*>(surface("t"));
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->length.z, 0.3f);
    auto* g = dynamic_cast<s_glasstransparent2*>(surface("g"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->flags, 0xC000u);
    // The script's single index, 1.5, is stored as a reciprocal pair: 1 / 1.5, about 0.667, for
    // entering and 1.5 for leaving.
    EXPECT_FLOAT_EQ(g->enterRatio, 1.0f / 1.5f);
    EXPECT_FLOAT_EQ(g->leaveRatio, 1.5f);
    EXPECT_FLOAT_EQ(g->length.x, 0.4f);
    auto* g2 = dynamic_cast<s_glass2*>(surface("g2"));
    ASSERT_NE(g2, nullptr);
    EXPECT_FLOAT_EQ(g2->index, 1.33f);
    // The index was written as a number, so the texture that could supply it stays null.
    EXPECT_EQ(g2->indexTex, nullptr);
    EXPECT_NE(dynamic_cast<SurfaceDiffuseShaded*>(surface("sh")), nullptr);
    EXPECT_NE(dynamic_cast<s_stransparent*>(surface("st")), nullptr);
    EXPECT_NE(dynamic_cast<s_smetalic*>(surface("fm")), nullptr);
    auto* n = dynamic_cast<SurfaceNrgTest*>(surface("n"));
    ASSERT_NE(n, nullptr);
    EXPECT_FLOAT_EQ(n->cellSize, 2.0f);
    EXPECT_EQ(n->patternCode, 0);
    auto* e = dynamic_cast<s_energetic_p*>(surface("e"));
    ASSERT_NE(e, nullptr);
    // The one number in the script, 7, is read back both as the intensity and as the radiosity
    // spacing.
    EXPECT_FLOAT_EQ(e->storedIntensity(), 7.0f);
    EXPECT_FLOAT_EQ(e->radiositySpacing(), 7.0f);
    EXPECT_EQ(e->capabilityFlags(), 0x80u);
    EXPECT_NE(e->emitted, nullptr);
    // Both arguments were tx, and equal pointers show that the surface refers to the texture
    // itself and makes no copy for either use.
    EXPECT_EQ(e->emitted, e->reflected);
    auto* b = dynamic_cast<SurfaceBumpMap*>(surface("b"));
    ASSERT_NE(b, nullptr);
    // The wrapped surface is the very object behind the symbol d, not a duplicate, so a flag
    // changed on d is seen through the bump surface too.
    EXPECT_EQ(b->inner, surface("d"));
    EXPECT_FLOAT_EQ(b->strength, 0.25f);
    auto* h3 = dynamic_cast<s_hybrid_rgb*>(surface("h3"));
    ASSERT_NE(h3, nullptr);
    // The entries keep the script's order d, m, k, so k stands at index 2.
    EXPECT_EQ(h3->entries[2], surface("k"));
    auto* h = dynamic_cast<SurfaceHybrid*>(surface("h"));
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->count, 2);
    // Only the sum of the weights is checked, 0.25 + 0.75 = 1, which leaves open in what order the
    // entries are kept and what weight is stored with each.
    float sum = 0;
    for (int i = 0; i < 2; ++i) sum += h->entries[i].weight;
    EXPECT_FLOAT_EQ(sum, 1.0f);
    auto* ss = dynamic_cast<SurfaceSubSurfaceScatteringCached*>(surface("ss"));
    ASSERT_NE(ss, nullptr);
    EXPECT_EQ(ss->inner, surface("d"));
    EXPECT_EQ(ss->subsurface(), ss);
    // The third component of (10, 2, 0.5) decides the length. With the first vector's 1, the
    // components 10 and 2 would give 1 / 1.1 and 1 / 1.5, both longer than the 1 / 3 expected
    // here.
    EXPECT_FLOAT_EQ(ss->scatteringLength(), 1.0f / 3.0f);  // 1 / (1 + 1/0.5)
    auto* st1 = dynamic_cast<SurfaceScatteringSingleTerm*>(surface("st1"));
    ASSERT_NE(st1, nullptr);
    EXPECT_EQ(st1->gatherer, nullptr);
    EXPECT_EQ(st1->capabilityFlags(), 0x400u);
    EXPECT_FLOAT_EQ(st1->invIndex, 1.0f / 1.5f);
    // The third components of the two vectors are 4 and 1. Their reciprocals are 0.25 and 1, and
    // 0.25 / (0.25 + 1) = 0.2.
    EXPECT_FLOAT_EQ(st1->medium.alpha[2], 0.25f / 1.25f);
    // Every surface belongs to the group it was made in.
    EXPECT_EQ(symbol("r")->ownerGroup(), defaultGroup());
    // A second surface of the same name replaces the symbol.
    ASSERT_EQ(run("surface r, default;"), 0) << logText();
    EXPECT_NE(dynamic_cast<s_default*>(surface("r")), nullptr);
}

// Each case must end with status 1, its own message and no surface behind s, so a statement that
// fails halfway through its arguments does not leave a partly built surface under the name.
TEST_F(SceneObjects, SurfaceErrorsStopTheScriptAndLeaveTheSymbolEmpty)
{
    addTexture("tx");
    // The cases cover unknown keywords, lists of unequal length, symbols of the wrong kind, and
    // numbers out of range. A zero index, a zero component and a negative component all end in
    // "Bad argument".
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"surface s, nosuch;", "Unknown enum string"},
        {"surface s, hybrid, {r}, {0.5, 0.5};", "Surface list length does not match weights list length"},
        {"surface s, hybrid, {r, tx}, {0.5, 0.5};", "Type mismatch"},
        {"surface s, shaded, r;", "Texture required"},
        {"surface s, bump, tx, tx, 1;", "Surface required"},
        {"surface s, glass2, 0;", "Bad argument"},
        {"surface s, pmLight, r, 10, 20;", "Texture required"},
        {"surface s, sst, (1,0,1), (1,1,1), 1.3, 4, 5, 0.1, tx;", "Bad argument"},
        {"surface s, sss, (1,1,1), (1,-2,1), 1.3, tx, r;", "Bad argument"},
        {"surface s, gisst, (1,1,1), (1,1,1), 0, 4, 5, 0.1, tx;", "Bad argument"},
        {"surface s, envMap, r;", "Type mismatch"},
        {"surface s, fromShader, r;", "ShaderNode required"},
    };
    for (const auto& c : cases) {
        // Without the clearing, a report left by the case before could satisfy expectReport for
        // this one.
        log.lines.clear();
        // The surface r is declared in a run of its own that must succeed, so the status 1 that
        // follows can come only from the case under test.
        ASSERT_EQ(run("surface r, reflect, 0.5;"), 0) << logText();
        EXPECT_EQ(run(c.script), 1) << c.script;
        expectReport(logText(), c.message);
        EXPECT_EQ(surface("s"), nullptr) << c.script;
    }
}

// The number after the texture chooses the diffuse class. With the option set to 1, a has no
// number and becomes the caustics class; b gives 0 and becomes the plain shaded class in spite of
// the option; c gives -5 and ends up with the same class as a.
TEST_F(SceneObjects, DiffuseKindFollowsTheMeshOptionsModelUnlessGivenOne)
{
    addTexture("tx");
    ASSERT_EQ(run("meshesOptions diffuseModel, 1; surface a, diffuse, tx; surface b, diffuse, tx, 0;"
                  "surface c, diffuse, tx, -5;"),
              0)
        << logText();
    EXPECT_NE(dynamic_cast<SurfaceDiffuseShadedCaustics*>(surface("a")), nullptr);
    EXPECT_NE(dynamic_cast<SurfaceDiffuseShaded*>(surface("b")), nullptr);
    EXPECT_NE(dynamic_cast<SurfaceDiffuseShadedCaustics*>(surface("c")), nullptr);
}

TEST_F(SceneObjects, SurfaceOpSetsAndClearsFlagBits)
{
    ASSERT_EQ(run("surface d, default; surfaceOp d, twoSided, 0x4000;"), 0) << logText();
    auto* d = dynamic_cast<s_default*>(surface("d"));
    ASSERT_NE(d, nullptr);
    // twoSided removes the given bits from the word: 0xC000 without 0x4000 is 0x8000.
    EXPECT_EQ(d->flags, 0x8000u);
    ASSERT_EQ(run("surfaceOp d, fromMeshTag, 0x4000;"), 0) << logText();
    // fromMeshTag puts the given bits back: 0x8000 | 0x4000 = 0xC000. The same pointer d can be
    // read again because the command changes the surface in place.
    EXPECT_EQ(d->flags, 0xC000u);
    // wire is accepted without a number and leaves this flag word as it was.
    ASSERT_EQ(run("surfaceOp d, wire;"), 0) << logText();
    EXPECT_EQ(d->flags, 0xC000u);
    EXPECT_EQ(run("surfaceOp d, setFlag, 1;"), 1);
    expectReport(logText(), "Unknown enum string");
    // The next statement fails with a different message, so the log starts empty for it.
    log.lines.clear();
    addTexture("tx");
    EXPECT_EQ(run("surfaceOp tx, fromMeshTag, 1;"), 1);
    expectReport(logText(), "Surface required");
}

// ---------------------------------------------------------------- mesh options

TEST_F(SceneObjects, MeshesOptionsStoreTheirFields)
{
    // The defaults of a fresh instance.
    {
        // This is a copy of the record, so the commands further down do not alter it; the current
        // values have to be fetched again after each run.
        const MeshOptionsRecord d = meshOptionsOf(settings());
        EXPECT_EQ(d.surfaceFlags, 0xC000u);
        EXPECT_EQ(d.illuminateModel, 1);
        EXPECT_EQ(d.diffuseModel, 0);
        EXPECT_FLOAT_EQ(d.occlusionDistance, 1.0f);
        EXPECT_FLOAT_EQ(d.occlusionColour[1], 0.3f);
        EXPECT_FLOAT_EQ(d.overrideColour[2], 200.0f / 255.0f);
        EXPECT_FLOAT_EQ(d.wireValue1, 1.0f);
    }
    ASSERT_EQ(run("meshesOptions surfaceFlags, 7;"), 0) << logText();
    // The script's small flags are converted to another word before they are stored. From the
    // table below, 1 takes 0x4000 out of 0xC000, 3 takes out 0x8000 as well, and 4 adds 0x100000.
    // So 7, which is 1 + 2 + 4, leaves just 0x100000.
    EXPECT_EQ(meshOptionsOf(settings()).surfaceFlags, 0x100000u);
    const struct {
        int32_t flags;
        uint32_t word;
    } conversions[] = {{0, 0xC000}, {1, 0x8000}, {3, 0}, {4, 0x10C000}};
    for (const auto& c : conversions)
        EXPECT_EQ(globalSurfaceFlagWord(c.flags), c.word) << c.flags;

    // With one number the whole word is replaced, so nothing of 0xF0 survives and the result is 5.
    ASSERT_EQ(run("meshesOptions bitFlags, 0xF0; meshesOptions bitFlags, 5;"), 0) << logText();
    EXPECT_EQ(meshOptionsOf(settings()).bitFlags, 5u);
    // A second number acts as a mask of the bits to change. Of the value 5 only bit 4 is taken,
    // the 1 is ignored, and the bits outside the mask keep their state: 0xF0 becomes 0xF4.
    ASSERT_EQ(run("meshesOptions bitFlags, 0xF0; meshesOptions bitFlags, 5, 4;"), 0) << logText();
    EXPECT_EQ(meshOptionsOf(settings()).bitFlags, 0xF4u);
    ASSERT_EQ(run("meshesOptions ambientOcclusion, (0.1, 0.2, 0.3), 4; meshesOptions overrideWire, (1, 0, 0), 2, 3;"
                  "meshesOptions preprocessDuplicatePointTolerance, 0.01; meshesOptions illuminateModel, 9;"),
              0)
        << logText();
    // Fetched once after the script, so all the checks below look at the same state.
    const MeshOptionsRecord r = meshOptionsOf(settings());
    EXPECT_FLOAT_EQ(r.occlusionColour[2], 0.3f);
    EXPECT_FLOAT_EQ(r.occlusionDistance, 4.0f);
    EXPECT_FLOAT_EQ(r.wireColour[0], 1.0f);
    EXPECT_FLOAT_EQ(r.wireValue2, 3.0f);
    EXPECT_FLOAT_EQ(r.duplicatePointTolerance, 0.01f);
    EXPECT_EQ(r.illuminateModel, 9);

    // The missing numbers stop the command (the reader reports the end).
    EXPECT_EQ(run("meshesOptions overrideWire, (1, 1, 1);"), 1);
    EXPECT_TRUE(logHas("!!! ")) << logText();
    // The earlier overrideWire stored (1, 0, 0). The failed statement had already been given the
    // colour (1, 1, 1), so a green part still at 0 shows that nothing is stored until every
    // argument has been read.
    EXPECT_FLOAT_EQ(meshOptionsOf(settings()).wireColour[1], 0.0f);
}

// ---------------------------------------------------------------- shapes and objects

TEST_F(SceneObjects, ObjectAddAndShapeAddPutObjectsIntoTheCurrentGroup)
{
    addBlend("bl");
    // Ten objects come out of this script, in statement order. The shape statement alone adds
    // none: tri becomes an object through the shapeAdd that follows it. The checks below address
    // the objects by their position, so a statement inserted here shifts the indices.
    ASSERT_EQ(run("surface s, default;"
                  "objectAdd sphere, (1, 2, 3), 0.5, s, bl;"
                  "shape tri, triangle, (0,0,0), (1,0,0), (0,1,0); shapeAdd tri, s, bl;"
                  "objectAdd wall, (0, -1, 0), (0, 2, 0), s, bl;"
                  "objectAdd rectangle, (0,0,0), (1,0,0), (0,1,0), s, bl;"
                  "objectAdd polygon, {(0,0,0), (1,0,0), (1,1,0), (0,1,0)}, s, bl;"
                  "objectAdd cone, (0,0,0)@<0,0,0>, 1, 0.5, 2, s, bl;"
                  "objectAdd ellipsoid, (0,0,0)@<0,0,0>, s, bl;"
                  "objectAdd elipTube, (0,0,0)@<0,0,0>, 1, 2, 9, 3, s, bl;"
                  "objectAdd rectangle, (0,0,0), (1,0,0), (0,1,0), 3, s, bl;"
                  "objectAdd uvTriangle, (0,0,0), (1,0,0), (0,1,0), s, bl;"),
              0)
        << logText();
    std::vector<ShapeObject*> os = objects(defaultGroup());
    ASSERT_EQ(os.size(), 10u);
    auto* sphere = dynamic_cast<sh_sphere*>(os[0]->shape);
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->c.y, 2.0f);
    EXPECT_FLOAT_EQ(sphere->radius, 0.5f);
    EXPECT_EQ(os[0]->surface, surface("s"));
    // The shape points back to the object that holds it, so code that has found a shape can get to
    // its surface.
    EXPECT_EQ(os[0]->shape->owner, os[0]);
    // shapeAdd uses the shape behind the symbol itself, while objectAdd builds a shape that has no
    // name.
    EXPECT_EQ(os[1]->shape, shape("tri"));
    // The script gives the point (0, -1, 0) and the direction (0, 2, 0). The direction is brought
    // to length 1 first, so d is (0, 1, 0) . (0, -1, 0) = -1; with the raw direction it would be
    // -2.
    auto* wall = dynamic_cast<sh_flatsurface*>(os[2]->shape);
    ASSERT_NE(wall, nullptr);
    EXPECT_FLOAT_EQ(wall->N.y, 1.0f);   // unit normal
    EXPECT_FLOAT_EQ(wall->d, -1.0f);    // normal . point
    EXPECT_NE(dynamic_cast<sh_rectangle*>(os[3]->shape), nullptr);
    EXPECT_NE(dynamic_cast<ShPolygon*>(os[4]->shape), nullptr);
    auto* cone = dynamic_cast<sh_cone*>(os[5]->shape);
    ASSERT_NE(cone, nullptr);
    // The script's radii are 1 and 0.5 and its height is 2, so r1 is the second radius.
    EXPECT_FLOAT_EQ(cone->r1, 0.5f);
    EXPECT_FLOAT_EQ(cone->h, 2.0f);
    EXPECT_NE(dynamic_cast<sh_ellipsoid*>(os[6]->shape), nullptr);
    // elipTube: both radii rx, the second axis stretched by rx / ry; rz unused.
    auto* tube = dynamic_cast<sh_cone*>(os[7]->shape);
    ASSERT_NE(tube, nullptr);
    EXPECT_FLOAT_EQ(tube->r0, 1.0f);
    EXPECT_FLOAT_EQ(tube->r1, 1.0f);
    EXPECT_FLOAT_EQ(tube->h, 3.0f);
    // The radii 1 and 2 give 1 / 2 = 0.5 for the second axis. The 9 in the script is the unused
    // third radius, and the 3 after it is the height checked above.
    EXPECT_FLOAT_EQ(tube->frame.row(1).y, 0.5f);
    // The optional UV index is taken only when a number follows the corners.
    auto* plainRect = dynamic_cast<sh_rectangle*>(os[3]->shape);
    auto* rect = dynamic_cast<sh_rectangle*>(os[8]->shape);
    ASSERT_TRUE(plainRect && rect);
    // What follows the corners here is the surface s and not a number, so the index stays 0 and s
    // is still read as the surface.
    EXPECT_EQ(plainRect->shapeId, 0u);
    EXPECT_EQ(rect->shapeId, 3u);
    auto* uv = dynamic_cast<sh_uvtriangle*>(os[9]->shape);
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv->shapeId, 0u);
}

// or2 is a known keyword that yields no shape. That counts as success with status 0, so objectAdd
// logs a "**! " warning where an error would be a "!!! " line, and the symbol o ends up without a
// shape.
TEST_F(SceneObjects, Or2BuildsNothingAndObjectAddWarns)
{
    addBlend("bl");
    ASSERT_EQ(run("surface s, default; objectAdd or2, s, bl; shape o, or2;"), 0) << logText();
    EXPECT_EQ(defaultGroup()->objectCount(), 0u);
    EXPECT_TRUE(logHas("**! objectAdd")) << logText();
    EXPECT_EQ(shape("o"), nullptr);
}

// Every case stops while its arguments are being read, and the final object count shows that no
// object was added before the error was noticed, even where a shape had been read correctly first.
TEST_F(SceneObjects, ShapeErrorsAreReportedWithTheScriptPosition)
{
    addBlend("bl");
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"objectAdd sphere, (1, 2), 1, s, bl;", "Vector of length 3 required"},
        {"objectAdd sphere, (1, 2, 3), s, s, bl;", "Number required"},
        {"objectAdd blob, s, bl;", "Unknown enum string"},
        {"shapeAdd s, s, bl;", "Shape required"},
        {"objectAdd qJulia, (0, 0, 0)@<0, 0, 0>, (0, 0, 0), 32, 100, (-1, 0.2, 0), s, bl;",
         "Vector of length 4 required"},
        {"objectAdd and2, t, s, s, bl;", "Shape required"},
        {"objectAdd clipMap, t, t, s, bl;", "Texture required"},
        {"objectAdd testShape, s, t;", "Blend required"},
    };
    for (const auto& c : cases) {
        log.lines.clear();
        // s and t are declared in a separate run, so they do not shift the line numbers of the
        // statement under test.
        ASSERT_EQ(run("surface s, default; shape t, testShape;"), 0) << logText();
        EXPECT_EQ(run(std::string("\n\n") + c.script), 1) << c.script;
        expectReport(logText(), c.message);
        EXPECT_NE(logText().find("line 3"), std::string::npos) << logText();
    }
    EXPECT_EQ(defaultGroup()->objectCount(), 0u);

    // Without a group (no render scene) a shape cannot be built, and says so;
    // or2 still builds nothing quietly.
    parser->setCurrentObjectHolder(nullptr);
    // The scripts stop for different reasons, and and2 refers to a u that was not built, so only
    // the error marker is checked in this loop; the exact message is checked for testShape below.
    for (const char* script : {"shape u, testShape;", "shape u, sphere, (0,0,0), 1;", "shape u, and2, u, u;"}) {
        log.lines.clear();
        EXPECT_EQ(run(script), 1) << script;
        EXPECT_TRUE(logHas("!!! ")) << script << logText();
    }
    log.lines.clear();
    EXPECT_EQ(run("shape u, testShape;"), 1);
    expectReport(logText(), "No object group");
    EXPECT_EQ(run("shape o, or2;"), 0) << logText();
}

// A handler that runs the quad-corner reader on its arguments.
Vec3f gCorners[8];
// The handler is installed as a plain function and cannot capture anything, so it passes its
// result to the test through the global array. Elements 0 to 3 are the base corners and 4 to 7 the
// top corners.
int32_t quadProbe(ZorvScriptParser& p, int32_t)
{
    readDisplacedQuad(p, gCorners);
    return commandDone;
}

// Top corners that the script leaves out are derived from those it gives. With the single top
// corner (0, 0, 2) over (0, 0, 0), all four are lifted by 2. When (1, 0, 3) follows over (1, 0,
// 0), corner 2 takes the lift of corner 1, giving (1, 1, 3), and corner 3 that of corner 0, giving
// (0, 1, 2). Without arguments a square from -1 to 1 with its top at z = 1 is used.
TEST_F(SceneObjects, DisplacedQuadCornersFollowTheGivenCorners)
{
    // Slot 5 is the echo command, as the scripts below show. The command set is shared by the
    // whole process, so the old handler is kept and put back at the end.
    CommandHandler saved = defaultCommandSet().handler(5);
    ASSERT_TRUE(defaultCommandSet().setHandler(5, quadProbe));
    const struct {
        const char* script;
        Vec3f t[4];
    } cases[] = {
        {"echo;", {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},
        {"echo (0,0,0), (1,0,0), (1,1,0), (0,1,0), (0,0,2);", {{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}}},
        {"echo (0,0,0), (1,0,0), (1,1,0), (0,1,0), (0,0,2), (1,0,3);", {{0, 0, 2}, {1, 0, 3}, {1, 1, 3}, {0, 1, 2}}},
        {"echo (0,0,0), (1,0,0), (1,1,0), (0,1,0), (0,0,2), (1,0,3), (5,5,5), (6,6,6);",
         {{0, 0, 2}, {1, 0, 3}, {5, 5, 5}, {6, 6, 6}}},
    };
    // The loop uses EXPECT and not ASSERT, because a failed ASSERT would leave the function before
    // the echo handler is restored.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.script), 0) << c.script << logText();
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(gCorners[4 + i].x, c.t[i].x) << c.script << " corner " << i;
            EXPECT_FLOAT_EQ(gCorners[4 + i].y, c.t[i].y) << c.script << " corner " << i;
            EXPECT_FLOAT_EQ(gCorners[4 + i].z, c.t[i].z) << c.script << " corner " << i;
        }
    }
    defaultCommandSet().setHandler(5, saved);
}

// ---------------------------------------------------------------- groups

TEST_F(SceneObjects, GroupSelectCreatesAndReturnsToTheDefaultGroup)
{
    // Selecting a name that does not exist yet creates the group and makes it current, so the
    // blend added next belongs to "a".
    ASSERT_EQ(run("group select, \"a\";"), 0) << logText();
    addBlend("bl");
    ASSERT_EQ(run("surface s, default; objectAdd sphere, (0,0,0), 1, s, bl;"), 0) << logText();
    ObjectHolder* a = holder->findGroup("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(current(), a);
    EXPECT_EQ(a->objectCount(), 1u);
    EXPECT_EQ(a->ownOctree, nullptr);   // a root group
    ASSERT_EQ(run("group select;"), 0) << logText();
    EXPECT_EQ(current(), defaultGroup());
    // A surface of group "a" is refused in the default group.
    EXPECT_EQ(run("objectAdd sphere, (0,0,0), 1, s, bl;"), 1);
    // The name s is still found from the default group; what stops the statement is the owner
    // recorded with the symbol. Hence this message and not "Unknown symbol".
    expectReport(logText(), "Cross group reference");
    EXPECT_EQ(defaultGroup()->objectCount(), 0u);

    log.lines.clear();
    ASSERT_EQ(run("group selectInstance, \"i\"; group add; group addInstance, \"i\";"), 0) << logText();
    ObjectHolder* i = holder->findGroup("i");
    ASSERT_NE(i, nullptr);
    // A group made by selectInstance has an octree of its own, which is what lets instanceAdd
    // place it; the root group "a" above has none.
    EXPECT_NE(i->ownOctree, nullptr);
    EXPECT_EQ(current()->ownOctree, i->ownOctree);   // placed under the node of "i"
    // The five are the default group, "a", "i", the group made by "group add", and the one that
    // addInstance put under the node of "i".
    EXPECT_EQ(holder->groupCount(), 5u);
}

// Clearing keeps the group itself but empties it of objects and symbols; removing deletes the
// group and makes the default group current again. Either way the names declared in it are gone.
TEST_F(SceneObjects, GroupClearAndRemoveDropTheGroupsSymbols)
{
    ASSERT_EQ(run("group select, \"a\";"), 0) << logText();
    addBlend("bl");
    ASSERT_EQ(run("surface s, default; objectAdd sphere, (0,0,0), 1, s, bl; group clear;"), 0) << logText();
    ObjectHolder* a = holder->findGroup("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->objectCount(), 0u);
    EXPECT_EQ(symbol("s"), nullptr);
    EXPECT_EQ(run("objectAdd sphere, (0,0,0), 1, s, bl;"), 1);
    expectReport(logText(), "Unknown symbol");

    log.lines.clear();
    // Declaring s again works after the clear, so the group was still usable up to its removal.
    ASSERT_EQ(run("surface s, default; group remove;"), 0) << logText();
    EXPECT_EQ(holder->findGroup("a"), nullptr);
    EXPECT_EQ(current(), defaultGroup());
    EXPECT_EQ(symbol("s"), nullptr);

    // Removing by name affects a group that is not current: "c" was selected last and stays.
    ASSERT_EQ(run("group select, \"b\"; group select, \"c\"; group remove, \"b\";"), 0) << logText();
    EXPECT_EQ(holder->findGroup("b"), nullptr);
    EXPECT_NE(holder->findGroup("c"), nullptr);
    addBlend("bl");
    // The script leaves "c" before removeUnused, so "c" is kept for its sphere and not for being
    // the current group.
    ASSERT_EQ(run("surface s, default; objectAdd sphere, (0,0,0), 1, s, bl; group select; group removeUnused, 1;"),
              0)
        << logText();
    EXPECT_NE(holder->findGroup("c"), nullptr);   // it has geometry
    ASSERT_EQ(run("group removeAll;"), 0) << logText();
    // removeAll spares the default group, so one group is left and there is still a current group
    // to build into.
    EXPECT_EQ(holder->groupCount(), 1u);
    EXPECT_EQ(current(), defaultGroup());
}

TEST_F(SceneObjects, ObjectSetsAttachOnlyToNamedGroupsAndBlockHandAddedShapes)
{
    // The arguments are read before the group is checked: while s is unknown, that is what gets
    // reported, and the refusal of the default group appears only once s and bl exist.
    EXPECT_EQ(run("group attachSet, function, \"x\", (0,0,0)@<0,0,0>, 1, 1, 4, 4, s, bl;"), 1);
    expectReport(logText(), "Unknown symbol");
    log.lines.clear();
    addBlend("bl");
    ASSERT_EQ(run("surface s, default;"), 0);
    EXPECT_EQ(run("group attachSet, function, \"x\", (0,0,0)@<0,0,0>, 1, 1, 4, 4, s, bl;"), 1);
    expectReport(logText(), "Cannot attach object set to default holder");

    // A group whose content comes from an object source takes no hand-added shapes.
    log.lines.clear();
    ASSERT_EQ(run("group select, \"set\";"), 0) << logText();
    addBlend("bl");
    ASSERT_EQ(run("surface s, default; shape t, testShape;"), 0) << logText();
    ObjectHolderSource* source = new ObjectHolderSource();
    // The source is set directly and builds nothing, so the refusals below depend solely on the
    // group having a source, and an object count of 0 shows that neither command added anything.
    current()->setObjectSource(source);
    EXPECT_EQ(run("shapeAdd t, s, bl;"), 1);
    expectReport(logText(), "Group is attached to object set");
    log.lines.clear();
    EXPECT_EQ(run("objectAdd sphere, (0,0,0), 1, s, bl;"), 1);
    expectReport(logText(), "Group is attached to object set");
    EXPECT_EQ(current()->objectCount(), 0u);
}

// The plot's surface and blend are symbols of the group it is attached to:
// the group's content goes, its pools and symbols stay, so the plot shades
// with a live surface (ASan checks it) and the symbols can be used again.
TEST_F(SceneObjects, AttachSetFunctionPlotsTheExpressionWithTheGroupsOwnSurface)
{
    ASSERT_EQ(run("group select, \"plot\";"), 0) << logText();
    addBlend("bl");
    ASSERT_EQ(run("var k = 0.5; surface s, default; objectAdd sphere, (0,0,0), 1, s, bl;"), 0) << logText();
    const char* attach = "group attachSet, function, \"k*x*y + 1\", (0,0,0)@<0,0,0>, 2, 2, 4, 4, s, bl;";
    ASSERT_EQ(run(attach), 0) << logText();
    ObjectHolder* g = current();
    // 4 x 4 cells of two triangles, four walls of four cells, two base triangles.
    EXPECT_EQ(g->objectCount(), 66u);
    ASSERT_NE(surface("s"), nullptr);
    // One surface pointer for all the triangles, the walls and base included, and the same one the
    // symbol still gives.
    for (ShapeObject* o : objects(g)) EXPECT_EQ(o->surface, surface("s"));
    ASSERT_TRUE(buildTrees());
    // The grid point u = v = 0.5 lies at (1, 1) after the x and y scales of 2.
    const Hit h = trace(Vec3f{1, 1, 10}, Vec3f{0, 0, -1});
    ASSERT_NE(h.object, nullptr);
    // With k = 0.5 the height at this point is 0.5 * 0.5 * 0.5 + 1 = 1.125, so the ray coming down
    // from z = 10 travels 8.875.
    EXPECT_NEAR(h.t, 10.0f - (0.5f * 0.25f + 1.0f), 1e-4f);
    EXPECT_EQ(h.object->surface, surface("s"));

    // Attaching again replaces the plot; the same symbols serve.
    ASSERT_EQ(run(attach), 0) << logText();
    // Still 66 and not 132, so the first plot was dropped before the second was built.
    EXPECT_EQ(g->objectCount(), 66u);

    // Refusals leave nothing half-built behind.
    const struct {
        const char* args;
        const char* message;
        // The order of the cases matters. Zero cells and a grid of 100000 by 100000 are turned
        // down while the old plot is still in place. The expression that does not parse is noticed
        // after the old content has gone, so the count is 0 from there on.
        size_t objectsAfter;   // refused before the build: the plot stays
    } bad[] = {
        {"\"x\", (0,0,0)@<0,0,0>, 1, 1, 0, 4, s, bl", "Bad argument", 66},
        {"\"x\", (0,0,0)@<0,0,0>, 1, 1, 100000, 100000, s, bl", "No memory", 66},
        {"\"x +\", (0,0,0)@<0,0,0>, 1, 1, 4, 4, s, bl", "", 0},
        {"\"nosuchname\", (0,0,0)@<0,0,0>, 1, 1, 4, 4, s, bl", "", 0},
    };
    for (const auto& c : bad) {
        log.lines.clear();
        EXPECT_EQ(run(std::string("group attachSet, function, ") + c.args + ";"), 1) << c.args;
        // The last two messages are empty, which accepts any error report, since only the fact of
        // the refusal matters for a bad expression.
        expectReport(logText(), c.message);
        EXPECT_EQ(current()->objectCount(), c.objectsAfter) << c.args << "\n" << logText();
    }
}

TEST_F(SceneObjects, AttachSetMeshBuildsTheGroupFromTheMesh)
{
    testutil::TestMesh mesh;
    // A unit square at z = 0 cut into two triangles, so the group should receive one object per
    // polygon.
    testutil::setPoints(*mesh, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    testutil::addPolygon(*mesh, {0, 1, 2});
    testutil::addPolygon(*mesh, {0, 2, 3});
    addMesh("me", mesh);

    EXPECT_EQ(run("group attachSet, mesh, me;"), 1);
    expectReport(logText(), "Cannot attach object set to default holder");
    // The mesh was declared while the default group was current and is still found from "m"; the
    // current group decides where the objects go, not where the mesh can be used.
    ASSERT_EQ(run("group select, \"m\"; group attachSet, mesh, me, (1,2,3)@<0,0,0>, 0;"), 0) << logText();
    ObjectHolder* g = current();
    EXPECT_NE(g->objectSource(), nullptr);
    ASSERT_EQ(g->objectCount(), 2u);
    for (ShapeObject* o : objects(g)) {
        auto* t = dynamic_cast<sh_triangle*>(o->shape);
        ASSERT_NE(t, nullptr);
        // All mesh points have z = 0 and the frame's origin is (1, 2, 3), so each corner must lie
        // at z = 3. This proves that the frame is applied to the corners themselves.
        for (const Vec3f& c : {t->c0, t->c1, t->c2}) EXPECT_FLOAT_EQ(c.z, 3.0f);
    }
    // Attaching again replaces the content.
    ASSERT_EQ(run("group attachSet, mesh, me;"), 0) << logText();
    EXPECT_EQ(g->objectCount(), 2u);
}

// Nothing a script put in a group goes silently: the attach that replaces
// lights and objects names them in one warning line, and each refusal says
// what to do instead.
TEST_F(SceneObjects, AttachingOverLightsAndObjectsSaysWhatWentAndWhatToDo)
{
    testutil::TestMesh mesh;
    testutil::setPoints(*mesh, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    testutil::addPolygon(*mesh, {0, 1, 2});
    addMesh("me", mesh);
    const std::string selectFirst = "select a group of its own first: group select, \"name\"";
    const std::string elsewhere = "add lights and objects in another group: group select, \"name\"";
    // Counts how often a text occurs. Going on from at + 1 would count overlapping matches too,
    // but the "**! " marker it is used for cannot overlap itself.
    auto count = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };

    EXPECT_EQ(run("group attachSet, mesh, me;"), 1);
    expectReport(logText(), ("Cannot attach object set to default holder: " + selectFirst).c_str());

    // Two lights and an object before the attach: one line names them.
    log.lines.clear();
    ASSERT_EQ(run("group select, \"cube\";"), 0) << logText();
    addBlend("bl");
    ASSERT_EQ(run("surface s, default;"
                  "lightAdd point, (-3, 5, -4), (0.9, 0.9, 0.9); lightAdd ambient, (0.3, 0.3, 0.3);"
                  "objectAdd sphere, (0, 0, 0), 1, s, bl;"
                  "group attachSet, mesh, me;"),
              0)
        << logText();
    // Three things were dropped, yet there must be a single warning line, which gives the numbers
    // by kind.
    EXPECT_EQ(count(logText(), "**! "), 1u) << logText();
    EXPECT_NE(logText().find("**! group attachSet: the object set replaces what group 'cube' held: 2 lights and "
                             "1 object dropped; add them in another group after the attach (group select, \"name\")"),
              std::string::npos)
        << logText();
    EXPECT_EQ(current()->lightCount(), 0u);

    // Attaching again replaces only what the object set made: no warning.
    log.lines.clear();
    // What the group holds now came from the object set, not from a script, so replacing it needs
    // no warning.
    ASSERT_EQ(run("group attachSet, mesh, me;"), 0) << logText();
    EXPECT_EQ(count(logText(), "**! "), 0u) << logText();

    // The attach dropped the group's symbols with its content.
    addBlend("bl2");
    // New names are declared here because s and bl went with the attach. The function plot above
    // behaves differently: it keeps the symbols it shades with.
    ASSERT_EQ(run("surface s2, default;"), 0) << logText();
    for (const char* statement : {"lightAdd point, (0, 0, 0), (1, 1, 1);", "objectAdd sphere, (0, 0, 0), 1, s2, bl2;"}) {
        log.lines.clear();
        EXPECT_EQ(run(statement), 1) << statement;
        expectReport(logText(), ("Group is attached to object set: " + elsewhere).c_str());
    }
    // The refused lightAdd must not leave a light behind, just as the refused objectAdd must not
    // leave an object.
    EXPECT_EQ(current()->lightCount(), 0u);
}

// Attributes have a fixed order and may not repeat: clipMap after timeShift is refused, and so is
// a second clipMap. The other cases name a missing group, a root group that has no node to place,
// a frame with a zero axis, and a symbol that is no group link.
TEST_F(SceneObjects, InstanceAttributesMustComeInOrder)
{
    addTexture("tx");
    // "node" can be placed because selectInstance made it, "root" cannot, and the last statement
    // returns to the default group, into which the instances would go.
    ASSERT_EQ(run("group selectInstance, \"node\"; group select, \"root\"; group select;"), 0) << logText();
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"instanceAdd \"node\", (0,0,0)@<0,0,0>, timeShift, (0, 1), clipMap, tx;", "Wrong attribute order"},
        {"instanceAdd \"node\", (0,0,0)@<0,0,0>, clipMap, tx, clipMap, tx;", "Wrong attribute order"},
        {"instanceAdd \"node\", (0,0,0)@<0,0,0>, blur;", "Unknown enum string"},
        {"instanceAdd \"missing\", (0,0,0)@<0,0,0>;", "Object group 'missing' not found"},
        {"instanceAdd \"root\", (0,0,0)@<0,0,0>;", "Object group is not a node"},
        {"instanceAdd \"node\", (0,0,0)@axes((1,0,0),(0,0,0),(0,0,1));", "Bad argument"},
        {"instanceLinkAdd tx, (0,0,0)@<0,0,0>;", "Type mismatch"},
    };
    for (const auto& c : cases) {
        log.lines.clear();
        EXPECT_EQ(run(c.script), 1) << c.script;
        expectReport(logText(), c.message);
    }
    // After every refusal nothing was placed.
    EXPECT_EQ(defaultGroup()->objectCount(), 0u);
    // The node counts its placements, so a refused statement must leave this count at 0 as well as
    // the object list. The cast holds because selectInstance gave the group a NodeOctree.
    EXPECT_EQ(static_cast<NodeOctree*>(holder->findGroup("node")->ownOctree)->instanceCount, 0u);
}

// A node may hold an instance of itself, directly or through another node
// it places (rays walk such copies down to the nesting limit): each of these
// placements is made.
TEST_F(SceneObjects, ANodeMayHoldAnInstanceOfItself)
{
    ASSERT_EQ(run("group selectInstance, \"a\"; group selectInstance, \"b\"; group select;"), 0) << logText();
    const struct {
        const char* script;
        const char* holder;  // the group the instance goes into
        size_t count;        // its objects afterwards
    } cases[] = {
        {"group selectInstance, \"a\"; instanceAdd \"a\", (0,0,0)@<0,0,0>;", "a", 1},
        {"group selectInstance, \"a\"; groupLink ga, instance, \"a\"; instanceLinkAdd ga, (0,0,0)@<0,0,0>;", "a", 2},
        {"group selectInstance, \"b\"; instanceAdd \"a\", (0,0,0)@<0,0,0>;"
         "group selectInstance, \"a\"; instanceAdd \"b\", (0,0,0)@<0,0,0>;",
         "a", 3},
    };
    // The cases build on each other: the count for "a" rises from 1 to 2 to 3 as its own instance,
    // its linked instance and the instance of "b" are added. No octree is built and no ray is shot
    // here.
    for (const auto& c : cases) {
        log.lines.clear();
        EXPECT_EQ(run(c.script), 0) << c.script << "\n" << logText();
        EXPECT_EQ(holder->findGroup(c.holder)->objectCount(), c.count) << c.script;
    }
    // "b" received only the instance of "a", placed in the third case, which closes the loop
    // between the two nodes.
    EXPECT_EQ(holder->findGroup("b")->objectCount(), 1u);
}

// The "light" attribute gives the instance a light group over the node's
// lights with the sampling it reads (sample counts below 1 count as 1), and
// that group, not the node's own light, shines in world space.
TEST_F(SceneObjects, LightInstancesCarryTheNodesLights)
{
    ASSERT_EQ(run("group selectInstance, \"node\"; group select;"), 0) << logText();
    ObjectHolder* nodeGroup = holder->findGroup("node");
    // The lamp comes from the node group's own store and is added to that group, so the instances
    // have a light to carry. No script command is involved in creating it.
    l_fadepoint* lamp = newFadePointLight(&nodeGroup->shapeStore, nullptr);
    ASSERT_NE(lamp, nullptr);
    lamp->initPoint(Vec3f{0, 0, 1}, Vec3f{1, 1, 1});
    ASSERT_NE(nodeGroup->addLight(lamp), nullptr);
    // Three placements of one node: by name with full sampling values, through a link with counts
    // of 0, and by name without the light attribute.
    ASSERT_EQ(run("instanceAdd \"node\", (1,2,3)@<0,0,0>, light, 10, 20, 0.5;"
                  "groupLink gl, instance, \"node\"; instanceLinkAdd gl, (0,0,0)@<0,0,0>, light, 0, 0;"
                  "instanceAdd \"node\", (0,0,0)@<0,0,0>;"),
              0)
        << logText();
    std::vector<LightInstanceGroup*> made;
    // The dynamic_cast stores null for any other kind of light; the size is asserted first and the
    // pointers next, so the indexing below is valid.
    defaultGroup()->forEachLight([&](GroupLight* l) { made.push_back(dynamic_cast<LightInstanceGroup*>(l->light)); });
    ASSERT_EQ(made.size(), 2u) << "the instance without the attribute carries no light";
    ASSERT_TRUE(made[0] && made[1]);
    EXPECT_EQ(made[0]->sampling.minimum, 10);
    EXPECT_EQ(made[0]->sampling.maximum, 20);
    EXPECT_FLOAT_EQ(made[0]->sampling.threshold, 0.5f);
    // The group sits at the origin of the instance's frame, (1, 2, 3), so z is 3. The lamp's own
    // position, z = 1 inside the node, is not added in.
    EXPECT_FLOAT_EQ(made[0]->position.z, 3.0f);
    EXPECT_EQ(made[1]->sampling.minimum, 1);
    EXPECT_EQ(made[1]->sampling.maximum, 1);
    ASSERT_EQ(holder->prepareLightPicking(), 1);
    ASSERT_EQ(holder->allLights.size(), 2u);
    // If the lamp itself were in this list, it would light the scene from its position inside the
    // node in addition to its two placed copies.
    for (GroupLight* l : holder->allLights) EXPECT_NE(l->light, static_cast<Light*>(lamp));
}

// A unit square (z = 0, normal +z) in the instance group "node", placed by
// both instance commands: rays through the scene's octree meet the copies.
TEST_F(SceneObjects, InstancesPlaceTheNodeWhereTheirFrameSays)
{
    ASSERT_EQ(run("group selectInstance, \"node\";"), 0) << logText();
    addBlend("nb");
    // The square and its surface are built while "node" is current; after "group select" both
    // instances go into the default group, one by name and one through the link gl.
    ASSERT_EQ(run("surface ns, default; objectAdd rectangle, (0,0,0), (1,0,0), (0,1,0), ns, nb; group select;"
                  "instanceAdd \"node\", (5,0,0)@axes((2,0,0),(0,2,0),(0,0,2));"
                  "groupLink gl, instance, \"node\"; instanceLinkAdd gl, (0,0,10)@<90,0,0>, timeShift, (0, 1);"),
              0)
        << logText();
    std::vector<ShapeObject*> os = objects(defaultGroup());
    ASSERT_EQ(os.size(), 2u);
    auto* scaled = dynamic_cast<sh_node*>(os[0]->shape);
    ASSERT_NE(scaled, nullptr);
    auto* node = static_cast<NodeOctree*>(holder->findGroup("node")->ownOctree);
    EXPECT_EQ(scaled->instance->node, node);
    // Placements by name and through a link are counted alike.
    EXPECT_EQ(node->instanceCount, 2u);
    ASSERT_TRUE(buildTrees());

    // Scale 2 at (5,0,0): the square covers x in [5,7], y in [0,2].
    const struct {
        float x, y;
        bool hit;
    } probes[] = {{6, 1, true}, {6.9f, 1.9f, true}, {5.1f, 0.1f, true}, {4.9f, 1, false}, {7.1f, 1, false},
                  {6, 2.1f, false}};
    // Rays fall from z = 5. Points just inside and just outside each edge tell a copy of size 2
    // from one that was moved but not scaled, which would end at x = 6.
    for (const auto& pr : probes) {
        Hit h = trace(Vec3f{pr.x, pr.y, 5}, Vec3f{0, 0, -1});
        EXPECT_EQ(h.shape != nullptr, pr.hit) << pr.x << "," << pr.y;
        if (!h.shape) continue;
        EXPECT_EQ(h.shape, scaled);
        // The distance is in world units: 5 from the start to the plane z = 0, although the copy
        // is scaled by 2.
        EXPECT_NEAR(h.t, 5.0f, 1e-5f);
        // The completed hit names the node's own object.
        EXPECT_EQ(h.object, objects(holder->findGroup("node"))[0]);
    }

    // The linked copy turned by the frame exactly as the script's coordinate
    // systems turn (the shapes' "ori" frames read the same way).
    const double unit[3] = {1, 1, 1};
    // The script's <90,0,0> is in degrees and this function takes radians, hence M_PI / 2; the
    // unit scale leaves lengths alone.
    const Mat3d m = matrixFromHpbScale(M_PI / 2, 0, 0, unit);
    // Multiplies the point as a row vector with the matrix and then adds the frame's origin (0, 0,
    // 10), the same placing that the instance should carry out.
    auto toWorld = [&](const Vec3f& p) {
        Vec3f out{0, 0, 10};
        for (int j = 0; j < 3; ++j)
            out[j] += float(p.x * m.m[0][j] + p.y * m.m[1][j] + p.z * m.m[2][j]);
        return out;
    };
    // Taking the difference of two mapped points cancels the origin and leaves the turned z axis,
    // still of length 1.
    const Vec3f normal = toWorld(Vec3f{0, 0, 1}) - toWorld(Vec3f{0, 0, 0});
    for (const Vec3f& inner : {Vec3f{0.5f, 0.5f, 0}, Vec3f{0.1f, 0.9f, 0}, Vec3f{1.5f, 0.5f, 0}}) {
        const Vec3f target = toWorld(inner);
        // The ray starts 3 units off the plane and runs against the normal, so an inner point is
        // met at t = 3. The third point has x = 1.5, beyond the square's edge, and must miss this
        // copy.
        Hit h = trace(target + normal * 3.0f, -normal);
        const bool inside = inner.x <= 1.0f;
        EXPECT_EQ(h.shape == os[1]->shape, inside) << inner.x << "," << inner.y;
        if (inside) {
            EXPECT_NEAR(h.t, 3.0f, 1e-5f);
        }
    }
}

TEST_F(SceneObjects, AnInstanceClipMapHidesTheCopyAboveHalf)
{
    // The two greys show on which side the limit falls: 0.6 hides the copy and exactly 0.5 still
    // shows it.
    for (float grey : {0.6f, 0.5f}) {
        // Each round gets a fresh holder, so the parser has to be pointed at the new default group
        // before a script runs.
        holder.reset(new SceneHolder(&scene));
        parser->setCurrentObjectHolder(holder->firstGroup());
        ASSERT_EQ(run("group selectInstance, \"node\";"), 0) << logText();
        addBlend("nb");
        ASSERT_EQ(run("surface ns, default; objectAdd rectangle, (0,0,0), (1,0,0), (0,1,0), ns, nb; group select;"),
                  0)
            << logText();
        addTexture("clip", Rgba{grey, grey, grey, 1});
        ASSERT_EQ(run("instanceAdd \"node\", (0,0,0)@<0,0,0>, clipMap, clip;"), 0) << logText();
        ASSERT_EQ(defaultGroup()->objectCount(), 1u);
        // With a clip map the object added is a clip shape and not a bare node shape.
        EXPECT_EQ(objects(defaultGroup())[0]->shape->typeId(), int32_t(TYPE_CLIPMAP));
        ASSERT_TRUE(buildTrees());
        Hit h = trace(Vec3f{0.5f, 0.5f, 5}, Vec3f{0, 0, -1});
        EXPECT_EQ(h.shape != nullptr, grey <= 0.5f) << grey;
        if (h.shape) {
            EXPECT_FLOAT_EQ(h.t, 5.0f);
        }
        // The next round destroys this holder, so the parser must let go of its group first or it
        // would keep a dangling pointer.
        parser->setCurrentObjectHolder(nullptr);
    }
}

// Unit spheres at (0,0,0) and (1,0,0), their intersection at the origin and
// their difference ten units up.
TEST_F(SceneObjects, CsgShapesFollowTheSphereIntervals)
{
    addBlend("bl");
    ASSERT_EQ(run("surface s, default;"
                  "shape a, sphere, (0,0,0), 1; shape b, sphere, (1,0,0), 1; objectAdd and2, a, b, s, bl;"
                  "shape c, sphere, (0,10,0), 1; shape d, sphere, (1,10,0), 1; shape cut, sub2, c, d;"
                  "shapeAdd cut, s, bl;"),
              0)
        << logText();
    std::vector<ShapeObject*> os = objects(defaultGroup());
    ASSERT_EQ(os.size(), 2u);
    ASSERT_EQ(os[0]->shape->typeId(), int32_t(TYPE_AND));
    ASSERT_EQ(os[1]->shape, shape("cut"));
    ASSERT_EQ(os[1]->shape->typeId(), int32_t(TYPE_SUB));
    ASSERT_TRUE(buildTrees());

    Hit both = trace(Vec3f{-5, 0, 0}, Vec3f{1, 0, 0});
    EXPECT_EQ(both.shape, os[0]->shape);
    // Along the x axis the spheres cover [-1, 1] and [0, 2], so they share [0, 1]. A ray from x =
    // -5 enters that at x = 0, after 5 units.
    EXPECT_NEAR(both.t, 5.0f, 1e-5f);
    // The intersection ends where the first sphere does.
    Hit back = trace(Vec3f{5, 0, 0}, Vec3f{-1, 0, 0});
    // From the other side the shared part [0, 1] is entered at x = 1, so t = 5 - 1 = 4.
    EXPECT_NEAR(back.t, 4.0f, 1e-5f);

    // The difference is entered through the second sphere's surface, whose
    // normal turns round.
    Hit cut = trace(Vec3f{5, 10, 0}, Vec3f{-1, 0, 0});
    EXPECT_EQ(cut.shape, os[1]->shape);
    // The first sphere covers [-1, 1] and the second takes away [0, 2], which leaves [-1, 0]. From
    // x = 5 the ray first meets material at x = 0, so t = 5. There the second sphere's outward
    // normal is -x, and the cut surface shows +x, towards the ray.
    EXPECT_NEAR(cut.t, 5.0f, 1e-5f);
    EXPECT_NEAR(cut.normal.x, 1.0f, 1e-5f);
    EXPECT_NEAR(cut.normal.y, 0.0f, 1e-5f);
    // A ray that misses the second sphere meets the first alone.
    Hit side = trace(Vec3f{-0.5f, 10, -5}, Vec3f{0, 0, 1});
    // At x = -0.5 the first sphere reaches to z = -sqrt(1 - 0.25), about -0.866, so the ray from z
    // = -5 travels about 4.134. The second centre is 1.5 away, beyond its radius of 1.
    EXPECT_NEAR(side.t, 5.0f - std::sqrt(0.75f), 1e-4f);
    // Inside the subtracted sphere only: nothing.
    EXPECT_EQ(trace(Vec3f{1.5f, 10, -5}, Vec3f{0, 0, 1}).shape, nullptr);
}

TEST_F(SceneObjects, ClipMapShapeCutsAboveHalf)
{
    addBlend("bl");
    addTexture("light", Rgba{0.6f, 0.6f, 0.6f, 1});
    addTexture("dark", Rgba{0.5f, 0.5f, 0.5f, 1});
    // The two squares lie five units apart and differ only in their texture, so each ray tests one
    // clip map by itself.
    ASSERT_EQ(run("surface s, default;"
                  "shape r1, rectangle, (0,0,0), (1,0,0), (0,1,0); objectAdd clipMap, r1, light, s, bl;"
                  "shape r2, rectangle, (5,0,0), (1,0,0), (0,1,0); objectAdd clipMap, r2, dark, s, bl;"),
              0)
        << logText();
    ASSERT_TRUE(buildTrees());
    EXPECT_EQ(trace(Vec3f{0.5f, 0.5f, 5}, Vec3f{0, 0, -1}).shape, nullptr);
    Hit kept = trace(Vec3f{5.5f, 0.5f, 5}, Vec3f{0, 0, -1});
    ASSERT_NE(kept.shape, nullptr);
    // The hit names the clip shape that was added to the group, not the rectangle r2 inside it.
    EXPECT_EQ(kept.shape->typeId(), int32_t(TYPE_CLIPMAP));
    EXPECT_FLOAT_EQ(kept.t, 5.0f);
}

// Displaced shapes over a map of zeros lie on their lower shell; the group
// keeps the map, so replacing the map's symbol leaves the shapes valid.
TEST_F(SceneObjects, DisplacedShapesKeepTheirMapInTheGroup)
{
    addBlend("bl");
    ASSERT_EQ(run("surface s, default; displaceMap m, (4, 4);"
                  "shape q, dQuad, 3, m; shapeAdd q, s, bl;"
                  "shape t, dTriangleSs, (10,0,0), (11,0,0), (10,1,0), (10,0,1), (11,0,1), (10,1,1), m,"
                  " (0,0), (1,0), (0,1);"
                  "shapeAdd t, s, bl;"
                  "shape u, dIntTriangle, (20,0,0), (21,0,0), (20,1,0), (20,0,1), (21,0,1), (20,1,1), m,"
                  " (0,0), (1,0), (0,1);"
                  "shapeAdd u, s, bl;"),
              0)
        << logText();
    auto* quad = dynamic_cast<ShpDisplaceQuad*>(shape("q"));
    auto* single = dynamic_cast<ShpDisplaceTriangle*>(shape("t"));
    auto* smooth = dynamic_cast<ShpDisplaceTriangle*>(shape("u"));
    ASSERT_TRUE(quad && single && smooth);
    // The quad's mode 3 turns on both smoothing and double-sidedness. For the triangles the
    // keyword decides instead: dTriangleSs has both off and dIntTriangle has both on.
    EXPECT_EQ(quad->smoothing, 1);
    EXPECT_EQ(quad->doubleSided, 1);
    EXPECT_EQ(single->smoothing, 0);
    EXPECT_EQ(single->doubleSided, 0);
    EXPECT_EQ(smooth->smoothing, 1);
    EXPECT_EQ(smooth->doubleSided, 1);
    DisplaceMap* map = quad->map;
    ASSERT_NE(map, nullptr);
    // The shapes share one map object, so the group has a single map to keep.
    EXPECT_EQ(single->map, map);
    // One registration for the three shapes, with the pyramid request.
    ASSERT_EQ(defaultGroup()->shapeInitables.count(), 1u);
    defaultGroup()->shapeInitables.forEach([&](const ObjectRef& r) {
        // The cast makes both sides of the comparison pointers to the same autoobject base;
        // addresses of different base parts of one object need not be equal.
        EXPECT_EQ(InitableSet::targetOf(r), static_cast<autoobject*>(map));
    });

    // A new map under the same name: the shapes still read the old one.
    ASSERT_EQ(run("displaceMap m, (2, 2);"), 0) << logText();
    // The symbol m now holds another map, so the old one must still have a holder besides it. The
    // quad keeps a plain pointer to it that is read again during the trace.
    ASSERT_GE(map->useCount(), 1);
    ASSERT_TRUE(buildTrees());
    Hit h = trace(Vec3f{0.2f, -0.3f, 5}, Vec3f{0, 0, -1});
    EXPECT_EQ(h.shape, quad);
    // The quad was given no corners and uses the default square. With zero displacement it is met
    // at its base z = 0 after 5 units; at its top, z = 1, the distance would be 4.
    EXPECT_NEAR(h.t, 5.0f, 1e-5f);
    Hit front = trace(Vec3f{10.2f, 0.2f, 5}, Vec3f{0, 0, -1});
    Hit behind = trace(Vec3f{10.2f, 0.2f, -5}, Vec3f{0, 0, 1});
    // The single-sided triangle answers on one side only.
    EXPECT_NE((front.shape == single), (behind.shape == single));
    // This triangle is double-sided, so a ray from below has to find it as well, again at distance
    // 5.
    EXPECT_NEAR(trace(Vec3f{20.2f, 0.2f, -5}, Vec3f{0, 0, 1}).t, 5.0f, 1e-5f);
}

TEST_F(SceneObjects, DisplacedShapesRefuseMapsWithoutTwoSamplesPerAxis)
{
    // The map lacks samples in three ways: no size at all, one sample along the first axis, and
    // one along the second. Enough samples on the other axis do not help.
    const char* const scripts[] = {
        "displaceMap m; shape q, dQuad, 0, m;",
        "displaceMap m, (1, 8); shape q, dQuad, 1, m, (0,0,0), (1,0,0), (1,1,0), (0,1,0), (0,0,1);",
        "displaceMap m, (8, 1); shape t, dTriangle, (0,0,0), (1,0,0), (0,1,0), (0,0,1), (1,0,1), (0,1,1), m,"
        " (0,0), (1,0), (0,1);",
    };
    for (const char* script : scripts) {
        log.lines.clear();
        EXPECT_EQ(run(script), 1) << script;
        expectReport(logText(), "Displace map needs at least 2 samples along each axis");
    }
    // A refused shape must not have registered its map with the group.
    EXPECT_EQ(defaultGroup()->shapeInitables.count(), 0u);
    log.lines.clear();
    EXPECT_EQ(run("surface s, default; shape q, dQuad, 0, s;"), 1);
    expectReport(logText(), "Displace map required");
    log.lines.clear();
    // The map is large enough here, so the statement gets as far as the map coordinates, where (1,
    // 0, 0) has one component too many.
    EXPECT_EQ(run("displaceMap m, (2, 2); shape t, dTriangle, (0,0,0), (1,0,0), (0,1,0), (0,0,1), (1,0,1), (0,1,1),"
                  " m, (0,0), (1,0,0), (0,1);"),
              1);
    expectReport(logText(), "Vector of length 2 required");
}

TEST_F(SceneObjects, GroupLinksFindOrCreateTheirGroups)
{
    ASSERT_EQ(run("groupLink a; groupLink b, group, \"named\"; groupLink c, attachInstance, \"inst\";"
                  "groupLink d, instance, \"child\", \"inst\";"),
              0)
        << logText();
    // The five are the default group, the unnamed one behind a, "named", "inst" and "child". The
    // link d finds the "inst" that c created and does not make a second one.
    EXPECT_EQ(holder->groupCount(), 5u);
    ObjectHolder* named = holder->findGroup("named");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->ownOctree, nullptr);
    ObjectHolder* inst = holder->findGroup("inst");
    ASSERT_NE(inst, nullptr);
    ASSERT_NE(inst->ownOctree, nullptr);
    ObjectHolder* child = holder->findGroup("child");
    ASSERT_NE(child, nullptr);
    // The child has no tree of its own: its octree is that of the instance group named as its
    // parent.
    EXPECT_EQ(child->ownOctree, inst->ownOctree);
    ScriptSymbolCore* c = symbolCore(parser->findByPath("c"));
    ASSERT_NE(c, nullptr);
    ObjectRef ref;
    ASSERT_TRUE(c->getGroup(ref, nullptr));
    // The reference leads to a pointer object that holds the group, not to the group directly,
    // hence the extra step through ->group.
    EXPECT_EQ(static_cast<ObjectHolderPointer*>(ref.targetObject())->group, inst);
    EXPECT_EQ(static_cast<sl_group*>(c)->clearOnRelease, 1);
}

// ---------------------------------------------------------------- selections and portals

TEST_F(SceneObjects, ShapeSelectionsAndPortalIdsAreRecorded)
{
    ASSERT_EQ(run("shape t, testShape; shapeSelection sel; shapeSelectionOp sel, add, t;"
                  "portalAdd shapeSelectionId, sel, \"door\", caustics, 0.5;"),
              0)
        << logText();
    SkyportalGeometry* sel = selection("sel");
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(sel->entryCount(), 1u);
    std::vector<CrossLink*> links;
    defaultGroup()->forEachLink([&](CrossLink* l) { links.push_back(l); });
    ASSERT_EQ(links.size(), 1u);
    // The portal was declared through a selection, so the link carries the selection and its
    // single-item field stays null.
    EXPECT_EQ(links[0]->item, nullptr);
    EXPECT_EQ(links[0]->selection, sel);
    EXPECT_STREQ(links[0]->id.c_str(), "door");
    EXPECT_EQ(links[0]->kind, LINK_CAUSTICS_PORTAL);
    EXPECT_FLOAT_EQ(links[0]->weight, 0.5f);

    EXPECT_EQ(run("shapeSelectionOp t, add, t;"), 1);
    expectReport(logText(), "Shape selection required");
}

// ---------------------------------------------------------------- octree

TEST_F(SceneObjects, OctLimitsClampTheRecursionAndStatsNameTheTree)
{
    // The recursion limit is brought into the range 0 to 255: 300 becomes 255 here and -5 becomes
    // 0 below. The second number is stored as given.
    ASSERT_EQ(run("oct limits, 300, 1;"), 0) << logText();
    EXPECT_EQ(scene.settings.recurse_max, 255);
    EXPECT_FLOAT_EQ(scene.settings.min_leaf_weight, 1.0f);
    ASSERT_EQ(run("oct limits, -5, 2; oct flags, 3; oct build, 0.25, (1,2,3), (4,5,6);"), 0) << logText();
    EXPECT_EQ(scene.settings.recurse_max, 0);
    EXPECT_EQ(scene.settings.flags, 3);
    EXPECT_FLOAT_EQ(scene.settings.separation_threshold, 0.25f);
    // The value 6 is the last component of the second vector, (4, 5, 6), so this is the vector
    // that ends up in the split ratios.
    EXPECT_FLOAT_EQ(scene.settings.forceSplitRatios[2], 6.0f);
    ASSERT_EQ(run("oct stats;"), 0) << logText();
    EXPECT_TRUE(logHas("<global>")) << logText();
    EXPECT_EQ(run("oct build, 0.25, (1,2), (4,5,6);"), 1);
    expectReport(logText(), "Vector of length 3 required");
}

// Truncated and mistyped statements stop with a report and change nothing.
TEST_F(SceneObjects, TruncatedStatementsFailCleanly)
{
    const char* const scripts[] = {
        "group;", "group attachSet;", "group attachSet, mesh;", "group selectInstance;", "groupLink;",
        "groupLink g, instance, 5;", "instanceAdd;", "instanceLinkAdd;", "instanceLinkAdd 3, (0,0,0)@<0,0,0>;",
        "shapeSelection;", "shapeSelectionOp;", "portalAdd;", "portalAdd shapeSelectionId;", "oct;",
        "oct invalidate;", "oct limits;", "surface;", "surface s;", "surface s, hybrid;", "surface s, cell, 1;",
        "surfaceOp;", "objectAdd;", "objectAdd sphere;", "objectAdd polygon, {(0,0,0), (1,0,0)};", "shape;",
        "shape t, qJulia, (0,0,0)@<0,0,0>, (0,0,0), 8, 4, (1,2,3);", "shapeAdd;", "meshesOptions;",
        "meshesOptions ambientOcclusion, 1;",
    };
    for (const char* script : scripts) {
        log.lines.clear();
        EXPECT_EQ(run(script), 1) << script << "\n" << logText();
        EXPECT_TRUE(logHas("!!! ")) << script;
    }
    EXPECT_EQ(holder->groupCount(), 1u);
    EXPECT_EQ(defaultGroup()->objectCount(), 0u);
    EXPECT_EQ(current(), defaultGroup());
}

// ---------------------------------------------------------------- describe mode

TEST_F(SceneObjects, HelpListsTheKeywordPaths)
{
    ASSERT_EQ(run("help surfaceOp; help group; help meshesOptions;"), 0) << logText();
    const std::string text = logText();
    // The words come from different depths of the commands, from keywords such as attachSet to the
    // names of option values, so the help text must go into the nested choices and not stop at the
    // first level.
    for (const char* word : {"fromMeshTag", "twoSided", "background", "removeUnused", "ModeEmptyGroups",
                             "attachSet", "surfaceFlags", "AlignFindDuplicatePoints", "Quasi random path tracing"})
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    // Describing changed nothing.
    EXPECT_EQ(meshOptionsOf(settings()).surfaceFlags, 0xC000u);
    // The description passes through the group keywords as well, so the count proves that listing
    // them did not create a group.
    EXPECT_EQ(holder->groupCount(), 1u);
}

}  // namespace

// The mistakes a newcomer makes first get a message that says what to fix,
// with the marker under the place to fix it.
TEST_F(SceneObjects, CommonMistakesSayWhatToFix)
{
    // The three prelude lines declare a texture, a surface and a blend, so each case fails on its
    // own mistake and not on a missing name.
    const std::string prelude = "texture t, color, (0.8,0.8,0.8,1);\nsurface s, shaded, t;\nblend b, default;\n";
    const struct {
        const char* script;       // after the prelude
        const char* message;      // the "!!! " line
        const char* marked;       // the source line the marker is under
        // Counted from 0. In "objectAdd sphere, (0,0,0), 1, s;" the semicolon is character 31, the
        // place where the blend should stand. For the forgotten ';' the marker is at 33, the final
        // b of the unfinished statement, and not on the next line where the parser notices it.
        size_t column;            // the marker's column in it
    } cases[] = {
        // The blend left out: the statement ends where it should be.
        {"objectAdd sphere, (0,0,0), 1, s;", "Blend required before the end of the statement", "objectAdd sphere, (0,0,0), 1, s;", 31},
        {"shape ball, sphere, (0,0,0), 1;\nshapeAdd ball, s;", "Blend required before the end of the statement", "shapeAdd ball, s;", 16},
        // A keyword that is none: named, with the words that are.
        {"surface s2, plastic, t;", "Unknown enum string 'plastic' (expected one of: ambientOcclusion, black,", "surface s2, plastic, t;", 12},
        {"blend b2, sometimes;", "Unknown enum string 'sometimes' (expected one of:", "blend b2, sometimes;", 10},
        // A statement without its ';': reported where the ';' belongs.
        {"objectAdd sphere, (0,0,0), 1, s, b\nlightAdd point, (-3,5,-4), (1,1,1);", "Unexpected character: missing ';' at the end of the statement", "objectAdd sphere, (0,0,0), 1, s, b", 33},
        {"instanceAdd \"nosuch\", (0,0,0)@<0,0,0>;", "Object group 'nosuch' not found", nullptr, 0},
    };
    for (const auto& c : cases) {
        log.lines.clear();
        const std::string script = prelude + c.script;
        EXPECT_EQ(run(script), 1) << script;
        const std::vector<std::string>& lines = log.lines;
        std::string text = logText();
        EXPECT_NE(text.find(std::string("!!! ") + c.message), std::string::npos) << c.script << "\n" << text;
        // The case without a marked line checks the message alone.
        if (!c.marked) continue;
        // "!!! <line>" then "!!! " + blanks + "^".
        bool found = false;
        // The bound i + 1 < size guarantees a following line to look for the marker in, and it
        // also copes with an empty log, where size() - 1 would wrap around.
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i] != std::string("!!! ") + c.marked) continue;
            found = true;
            // The marker line begins with the four characters "!!! ", so column 31 of the source
            // is expected at position 35. If there is no '^', find returns npos and the check
            // fails.
            EXPECT_EQ(lines[i + 1].find('^'), 4 + c.column) << c.script << "\n" << text;
        }
        EXPECT_TRUE(found) << c.script << "\n" << text;
    }
}

// "threads" empties the scene: when names were declared before it, it says
// which went and where to put it.
TEST_F(SceneObjects, ThreadsAfterDeclarationsWarns)
{
    // Nothing has been declared yet, so the command must stay quiet; this makes the warning below
    // depend on the declarations.
    ASSERT_EQ(run("threads 1;"), 0) << logText();
    EXPECT_EQ(logText().find("**! "), std::string::npos) << logText();
    log.lines.clear();
    ASSERT_EQ(run("texture t, color, (0.8,0.8,0.8,1);\nsurface s, shaded, t;\nthreads 1;"), 0) << logText();
    // The count covers t and s, declared just before threads in the same script.
    EXPECT_NE(logText().find("**! threads cleared the scene and its 2 declared names ("), std::string::npos)
        << logText();
    EXPECT_NE(logText().find("put 'threads' before the scene's declarations"), std::string::npos) << logText();
    EXPECT_NE(logText().find("'t'"), std::string::npos) << logText();
}

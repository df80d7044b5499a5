// The "surface" kinds 32 to 127 run as scripts through an engine instance's
// parser whose current object group is the default group of a scene holder:
// each kind builds its class with the fields and flag word its arguments ask
// for, the emitting and debug surfaces shade what they promise at a hit, a
// traced sphere and rectangle show normal and UV colours, and bad arguments
// give the system's report.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>

#include "commands/cmd_groups.h"
#include "commands/commandtable.h"
#include "engine/rendersettings.h"
#include "engine/script/prototyper.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "gi/finalgather.h"
#include "gi/gisurfaces.h"
#include "gi/photonmap.h"
#include "gi/surfacepm.h"
#include "raytrace/scene/bareholderscene.h"
#include "raytrace/scene/sceneholder.h"
#include "render/gipasses.h"
#include "render/photonscene.h"
#include "render/scene.h"
#include "shading/environment/blends.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_debug.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/surfaces/surfaces_energy.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/surfaces/surfaces_glass.h"
#include "shading/surfaces/surfaces_layered.h"
#include "shading/textures/texture.h"
#include "tests/commands/groupscript.h"
#include "tests/engine/script/script_test_support.h"

namespace {

// Builds surfaces from script text and checks them in three ways: by class and fields, by shading
// one hand-made hit, and by tracing rays into the group's octree. Textures and blends that the
// scripts refer to are first put straight into the group's symbol table by the helpers, so they
// must be added before run() is called. The as() lookup then turns a symbol name into a typed
// surface, or null if the name or class does not fit. Kinds that take their sample counts or
// photon maps from the engine are checked against the instance's settings and its Scene, and those
// settings have to be changed before the script runs.
class SurfaceKinds : public GroupScriptTest {
protected:
    // The helpers allocate from this group's pool and register names in its table, and the tests
    // watch its counters to see what a statement added.
    ObjectHolder* group() const { return holder->firstGroup(); }

    // A missing surface is reported here without ending the test, and the cast of null then gives
    // null, so callers test the result before using it. Derived classes pass the cast; tests that
    // need the exact class add a typeid check.
    template <class T>
    T* as(const char* name)
    {
        Surface* s = surface(name);
        EXPECT_NE(s, nullptr) << name;
        return dynamic_cast<T*>(s);
    }

    // A constant-colour texture symbol of the current group.
    Texture* addTexture(const char* name, Rgba colour = Rgba{0.25f, 0.5f, 2.0f, 1})
    {
        // The texture is allocated from the group's pool, so nothing here frees it.
        t_color* t = groupPoolNew<t_color>(*group(), colour);
        auto* core = new sl_texture();
        core->setObject(t);
        core->setOwnerGroup(group());
        auto* s = new ScriptSymbol();
        s->setCore(core);
        s->setName(name);
        // This is the step that makes the name visible to scripts. The core already holds its
        // object and owner group by then, so a statement never meets a half-filled symbol.
        parser->groupSymbolTable()->add(name, s);
        return t;
    }
    // Does for a blend what addTexture does for a texture. The objectAdd statements in the tracing
    // test name a blend as their last argument.
    void addBlend(const char* name)
    {
        b_total* b = groupPoolNew<b_total>(*group());
        auto* core = new sl_blend();
        core->setObject(static_cast<Blend*>(b));
        core->setOwnerGroup(group());
        auto* s = new ScriptSymbol();
        s->setCore(core);
        s->setName(name);
        parser->groupSymbolTable()->add(name, s);
    }

};

// A hit at point p on a surface with normal n, seen along d.
struct Hit {
    TraceState ts;
    RayContextD r;
    Hit(const Vec3f& d, const Vec3f& n = {0, 0, 1}, const Vec3f& p = {0, 0, 0})
    {
        // The trace state is set up before the context, which is then bound to its address; both
        // live in the same Hit.
        ts.init(0, 0);
        r.rc.initBare(&ts);
        // Callers may pass a direction of any length except zero.
        r.rc.direction = normalize(d);
        r.rc.t = 2.0f;
        r.rc.point = p;
        // The three normals are equal, and n is not turned towards the viewer. A ray along +z with
        // the default normal therefore stands for a hit from behind.
        r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = n;
        r.rc.hitObject = nullptr;
    }
    Vec3f shade(Surface* s)
    {
        // Starts from a colour that no shading check expects, so a null surface or one that writes
        // nothing fails the comparison instead of passing as black.
        Vec3f c{-1, -1, -1};
        if (s) s->shadeColor(r.rc, c, nullptr);
        return c;
    }
};

// The threshold is compared as it is stored, which is the square of the deviation a script gives.
// Equal minimum and maximum stand for a fixed number of samples.
void expectSampling(const AdaptiveSampleSettings& s, int32_t minimum, int32_t maximum, float threshold)
{
    EXPECT_EQ(s.minimum, minimum);
    EXPECT_EQ(s.maximum, maximum);
    EXPECT_FLOAT_EQ(s.threshold, threshold);
}

// The default tolerance suits values worked out directly; the traced hits pass a wider one.
void expectVec(const Vec3f& a, const Vec3f& b, float tol = 1e-6f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST_F(SurfaceKinds, MapReflectionAndEmittingKindsBuildTheirClasses)
{
    Texture* tx = addTexture("tx");
    // Taken before the script so that the growth caused by the bitmap can be seen afterwards.
    const size_t initables = group()->initables.count();
    ASSERT_EQ(run("bitmap bm, floatRgb, (4, 4); surface d, default;"
                  "surface sm, shadeMap, tx, bm; surface rm, reflectMap, tx, bm; surface em, envMap, <>, bm;"
                  "surface b2, blur2, d, 20, 1; surface f, filter, d, tx; surface f2, filter, d, tx, 1, 1;"
                  "surface ds, dSide, d; surface c, color, tx; surface dg, dispGlass2, 1.5, 0.1, 8.7;"
                  "surface dr, dReflect, 10; surface cc, cosColor, tx; surface cs, cShaded, tx;"
                  "surface ns, nrgShaded, tx, 0.5; surface l, light, tx; surface l2, light, tx, 1;"),
              0)
        << logText();
    Surface* d = surface("d");
    auto* sm = as<s_shademap>("sm");
    ASSERT_NE(sm, nullptr);
    // as() would accept a derived class too; typeid makes sure the shade map is exactly this one.
    EXPECT_EQ(typeid(*sm), typeid(s_shademap));
    EXPECT_NE(sm->ramp, nullptr);
    EXPECT_EQ(sm->colour, tx);
    auto* rm = as<s_reflectmap>("rm");
    ASSERT_NE(rm, nullptr);
    // Both statements name bm, so both surfaces must point to the same image object.
    EXPECT_EQ(rm->ramp, sm->ramp);
    // The bitmap is initialised before rendering with the group's objects.
    EXPECT_GT(group()->initables.count(), initables);
    auto* em = as<s_envmap>("em");
    ASSERT_NE(em, nullptr);
    EXPECT_EQ(em->image, sm->ramp);
    EXPECT_EQ(em->mapping.k, -0.15915494f);
    // The empty axes literal <> stands for the identity frame at the origin.
    expectVec(em->mapping.A0, Vec3f{1, 0, 0});
    expectVec(em->mapping.A1, Vec3f{0, 1, 0});
    expectVec(em->mapping.A2, Vec3f{0, 0, 1});
    EXPECT_EQ(em->mapping.O, (Vec3f{0, 0, 0}));

    auto* b2 = as<s_blur2>("b2");
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->inner, d);
    EXPECT_FLOAT_EQ(b2->width, coneWidthFromGlossiness(20.0f));
    EXPECT_EQ(b2->reserved, 1);
    // The statement names no sample counts, so this is the default: a fixed 100 samples with
    // threshold 0.
    expectSampling(b2->sampling, 100, 100, 0.0f);
    auto* f = as<s_filter>("f");
    auto* f2 = as<s_filter>("f2");
    ASSERT_TRUE(f && f2);
    EXPECT_EQ(f->inner, d);
    EXPECT_EQ(f->colour, tx);
    // The two switches are optional at the end of the statement and are 0 when left out, while f2
    // turns both on.
    EXPECT_EQ(f->coverageSwitch, 0);
    EXPECT_EQ(f->cutoffSwitch, 0);
    EXPECT_EQ(f2->coverageSwitch, 1);
    EXPECT_EQ(f2->cutoffSwitch, 1);
    auto* ds = as<s_dside>("ds");
    ASSERT_NE(ds, nullptr);
    // With a single surface given, it serves both sides.
    EXPECT_EQ(ds->front(), d);
    EXPECT_EQ(ds->back(), d);
    auto* c = as<SurfaceColored>("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->colour, tx);
    auto* dg = as<SurfaceGlassDispersive>("dg");
    ASSERT_NE(dg, nullptr);
    EXPECT_FLOAT_EQ(dg->baseIndex, 1.5f);
    EXPECT_FLOAT_EQ(dg->indexSpread, 0.1f);
    EXPECT_EQ(dg->wavelengthSamples, 8.0f);   // the count is truncated
    auto* dr = as<s_dreflect>("dr");
    ASSERT_NE(dr, nullptr);
    EXPECT_EQ(typeid(*dr), typeid(s_dreflect));
    EXPECT_EQ(dr->flags, 0xC000u);
    EXPECT_EQ(dr->glossiness, nullptr);
    // The glossiness 10 is stored as a cone width, and the texture pointer checked above stays
    // null because the argument was a number.
    EXPECT_FLOAT_EQ(dr->width, coneWidthFromGlossiness(10.0f));
    EXPECT_NE(as<s_coscolor>("cc"), nullptr);
    auto* cs = as<SurfaceDiffuseShadedCaustics>("cs");
    ASSERT_NE(cs, nullptr);
    EXPECT_EQ(cs->flags, 0xC002u);
    auto* ns = as<SurfaceNrgShaded>("ns");
    ASSERT_NE(ns, nullptr);
    EXPECT_FLOAT_EQ(ns->storedIntensity(), 0.5f);
    EXPECT_EQ(ns->colour, tx);
    auto* l = as<SurfaceLightEmission>("l");
    auto* l2 = as<SurfaceLightEmission>("l2");
    ASSERT_TRUE(l && l2);
    // The texture symbol is used as the emission itself, so the pointer and not just the colour
    // has to match.
    EXPECT_EQ(l->emission, tx);
    EXPECT_EQ(l->flags, 0xC000u | SurfaceLightEmission::OnCausticPaths);
    // The trailing 1 in l2's statement adds the two-sided bit and nothing else.
    EXPECT_EQ(l2->flags, 0xC000u | SurfaceLightEmission::OnCausticPaths | SurfaceLightEmission::TwoSided);
    // The capability word is not the flag word: the surface reports 0x2000 here although its flags
    // hold 0xC000 and more.
    EXPECT_EQ(l->capabilityFlags(), 0x2000u);
    EXPECT_EQ(symbol("l")->ownerGroup(), group());
}

TEST_F(SurfaceKinds, StatisticalReflectionsDifferOnlyInTheirFlagBits)
{
    ASSERT_EQ(run("surface sr, statReflect, 10; surface qr, qStatReflect, 10, 4, 16, 0.5;"
                  "surface qd, qStatDReflect, 10, 7;"),
              0)
        << logText();
    // The three keywords build one and the same class, so the flag word is what tells them apart.
    auto* sr = as<s_astatreflect>("sr");
    auto* qr = as<s_astatreflect>("qr");
    auto* qd = as<s_astatreflect>("qd");
    ASSERT_TRUE(sr && qr && qd);
    // All three words contain 0x8000. On top of that statReflect has 0x10000 and qStatDReflect has
    // 0x4000, while qStatReflect has nothing more.
    EXPECT_EQ(sr->flags, 0x18000u);
    EXPECT_EQ(qr->flags, 0x8000u);
    EXPECT_EQ(qd->flags, 0xC000u);
    EXPECT_FLOAT_EQ(sr->width, coneWidthFromGlossiness(10.0f));
    expectSampling(sr->sampling, 100, 100, 0.0f);
    // The deviation is kept as its square; a lone minimum is also the maximum.
    expectSampling(qr->sampling, 4, 16, 0.25f);
    // The single count 7 after the glossiness fills both limits, and the threshold is 0 when no
    // deviation is given.
    expectSampling(qd->sampling, 7, 7, 0.0f);
}

TEST_F(SurfaceKinds, PhotonMapDebugAndHybridKindsBuildTheirClasses)
{
    Texture* tx = addTexture("tx");
    ASSERT_EQ(run("surface d, default; surface m, metalic;"
                  "surface pu, pmUnfiltered, tx; surface pu2, pmUnfiltered, tx, 0.25; surface pd, pmDirect, tx;"
                  "surface fr, fresnel, d, 0.1, 0.5, 2; surface d2, dist2; surface d3, dist3, 0.5, 0.25;"
                  "surface di, dist;"
                  "surface ce, cell, (1,0,0), 0.8, (0,1,0), 0.3, (0,0,1), (0.1,0.1,0.1), 0.05, (0,0,0), 0.2, 0.9;"
                  "surface fh, fHybrid, 1.5, {m, d}, {1, 0.5}; surface z, zeroTransparent2; surface nc, noCC, m;"
                  "surface gt, glassTransparentText2, 1.5, 2, tx, 0.1;"
                  "surface id, ids, d, (1,0,0), (0,1,0), 1, 16, 2, 0.5;"
                  "surface id2, ids, d, (1,0,0), (0,1,0), 0, 7, 1, 0.5;"
                  "surface mh, mltHybrid, 2, d, 0.25, 1, m, 0.75, 0.5; surface bt, btHybrid, tx, m, d;"
                  "surface n, normal; surface w, wireNormal; surface uv, uvColors;"),
              0)
        << logText();
    Surface* d = surface("d");
    Surface* m = surface("m");
    auto* pu = as<SurfacePmDirectUnfiltered>("pu");
    auto* pu2 = as<SurfacePmDirectUnfiltered>("pu2");
    ASSERT_TRUE(pu && pu2);
    EXPECT_EQ(pu->flags, 0xC001u);
    EXPECT_EQ(pu->colour, tx);
    // The stored factor is not the argument itself: 0.25 is kept as 0.5, and leaving the number
    // out gives 2.
    EXPECT_EQ(pu->filterFactor, 2.0f);
    EXPECT_EQ(pu2->filterFactor, 0.5f);
    auto* pd = as<SurfacePmDirect>("pd");
    ASSERT_NE(pd, nullptr);
    // Rules out the unfiltered variant, which carries the same flag word.
    EXPECT_EQ(typeid(*pd), typeid(SurfacePmDirect));
    EXPECT_EQ(pd->flags, 0xC001u);

    auto* fr = as<SurfaceFresnel>("fr");
    ASSERT_NE(fr, nullptr);
    EXPECT_EQ(fr->inner, d);
    EXPECT_FLOAT_EQ(fr->base, 0.1f);
    EXPECT_FLOAT_EQ(fr->scale, 0.5f);
    EXPECT_FLOAT_EQ(fr->exponent, 2.0f);
    EXPECT_NE(as<s_dist2>("d2"), nullptr);
    auto* d3 = as<s_dist3>("d3");
    // "dist" builds the same class as "dist3" with scale 1 and offset 0, the values that leave a
    // number unchanged.
    auto* di = as<s_dist3>("di");
    ASSERT_TRUE(d3 && di);
    EXPECT_FLOAT_EQ(d3->scale, 0.5f);
    EXPECT_FLOAT_EQ(d3->offset, 0.25f);
    EXPECT_EQ(di->scale, 1.0f);
    EXPECT_EQ(di->offset, 0.0f);

    auto* ce = as<SurfaceToonShader>("ce");
    // The statement mixes colours and thresholds: band 1 and its threshold, band 2 and its
    // threshold, band 3, the unlit colour, the lit threshold, the outline colour and threshold,
    // and last the highlight value. Distinct numbers are used for the thresholds so that a mix-up
    // shows.
    ASSERT_NE(ce, nullptr);
    EXPECT_EQ(ce->band1, (Vec3f{1, 0, 0}));
    EXPECT_EQ(ce->band2, (Vec3f{0, 1, 0}));
    EXPECT_EQ(ce->band3, (Vec3f{0, 0, 1}));
    expectVec(ce->unlit, Vec3f{0.1f, 0.1f, 0.1f});
    EXPECT_EQ(ce->outline, (Vec3f{0, 0, 0}));
    EXPECT_FLOAT_EQ(ce->bandThreshold1, 0.8f);
    EXPECT_FLOAT_EQ(ce->bandThreshold2, 0.3f);
    EXPECT_FLOAT_EQ(ce->litThreshold, 0.05f);
    EXPECT_FLOAT_EQ(ce->outlineThreshold, 0.2f);
    EXPECT_FLOAT_EQ(ce->highlightThreshold, 0.1f);   // 1 - hight

    auto* fh = as<s_fresnel_hybrid>("fh");
    ASSERT_NE(fh, nullptr);
    EXPECT_FLOAT_EQ(fh->ior, 1.5f);
    // The two lists are paired by position, so m gets scale 1 and d gets 0.5. Lists of different
    // length are refused, as the last test shows.
    ASSERT_EQ(fh->count, 2);
    EXPECT_EQ(fh->entries[0].surface, m);
    EXPECT_EQ(fh->entries[0].scale, 1.0f);
    EXPECT_EQ(fh->entries[1].surface, d);
    EXPECT_EQ(fh->entries[1].scale, 0.5f);
    EXPECT_EQ(fh->entries[1].offset, 0.0f);
    EXPECT_NE(as<SurfaceZeroTransparent>("z"), nullptr);
    auto* nc = as<SurfaceCausticsCauseDisable>("nc");
    ASSERT_NE(nc, nullptr);
    EXPECT_EQ(nc->inner, m);
    auto* gt = as<s_glasstransparenttext2>("gt");
    ASSERT_NE(gt, nullptr);
    EXPECT_EQ(gt->flags, 0xC000u);
    // The index is kept as two ratios, one for each way through the surface: 1 / 1.5, about 0.667,
    // on entering and 1.5 on leaving.
    EXPECT_FLOAT_EQ(gt->enterRatio, 1.0f / 1.5f);
    EXPECT_FLOAT_EQ(gt->leaveRatio, 1.5f);
    // The arguments are the index 1.5, the reference length 2, the absorption texture and the step
    // length 0.1, so the lengths sit on either side of the texture.
    EXPECT_FLOAT_EQ(gt->stepLength, 0.1f);
    EXPECT_FLOAT_EQ(gt->referenceLength, 2.0f);
    EXPECT_EQ(gt->absorptionTex, tx);

    auto* id = as<SurfaceExtraBuffersData>("id");
    auto* id2 = as<SurfaceExtraBuffersData>("id2");
    ASSERT_TRUE(id && id2);
    EXPECT_EQ(id->inner, d);
    EXPECT_EQ(id->flags, 0xC000u);
    EXPECT_EQ(id->colour1, (Vec3f{1, 0, 0}));
    EXPECT_EQ(id->colour2, (Vec3f{0, 1, 0}));
    // After the two colours come the options, the buffer index, the coverage mode and the
    // coverage: 1, 16, 2, 0.5 for id and 0, 7, 1, 0.5 for id2.
    EXPECT_EQ(id->options, 1u);
    EXPECT_EQ(id->coverageMode, 2);
    EXPECT_FLOAT_EQ(id->constantCoverage, 0.5f);
    // Only 16 channels exist: index 16 is clamped like every larger one.
    EXPECT_EQ(id->bufferIdx, 15);
    // An index within range is kept as given.
    EXPECT_EQ(id2->bufferIdx, 7);
    EXPECT_EQ(id2->coverageMode, 1);

    auto* mh = as<s_mlthybrid>("mh");
    ASSERT_NE(mh, nullptr);
    ASSERT_EQ(mh->count, 2);
    EXPECT_EQ(mh->entries[0].surface, d);
    // The statement gives the count and then a surface, weight and factor for each entry.
    EXPECT_FLOAT_EQ(mh->entries[0].weight, 0.25f);   // cumulative
    EXPECT_EQ(mh->entries[0].factor, 1.0f);
    EXPECT_EQ(mh->entries[1].surface, m);
    // The running sum is 0.25 + 0.75 = 1. The check asks for at least 1, so the stored value may
    // also be larger; it must not fall short, or part of the range up to 1 would belong to no
    // entry.
    EXPECT_GE(mh->entries[1].weight, 1.0f);
    EXPECT_EQ(mh->entries[1].factor, 0.5f);
    auto* bt = as<s_red_diff_lumi_lw_hybrid>("bt");
    ASSERT_NE(bt, nullptr);
    // layerCount counts the layers beneath the coat, and the coat sits in the entry after them.
    // The script's order m, d is therefore stored as d, m.
    EXPECT_EQ(bt->layerCount, 1);
    EXPECT_EQ(bt->coatAmount, tx);
    EXPECT_EQ(bt->entries[0].surface, d);   // surface B: the layer
    EXPECT_EQ(bt->entries[1].surface, m);   // surface A: the coat

    EXPECT_NE(as<SurfaceNormalColored>("n"), nullptr);
    EXPECT_NE(as<SurfaceUvColors>("uv"), nullptr);
    auto* w = as<SurfaceWireFrame>("w");
    ASSERT_NE(w, nullptr);
    auto* wire = dynamic_cast<TextureWireFunction*>(w->wire);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->texture.line.a, 1.0f);
    EXPECT_EQ(wire->texture.line.rgb(), (Vec3f{0, 0, 0}));
    // Lines are opaque black and the fill has alpha 0, which lets the normal colour show between
    // the lines; the shading test below sees both.
    EXPECT_EQ(wire->texture.fill.a, 0.0f);
    EXPECT_EQ(wire->texture.width, 1.0f);
    EXPECT_EQ(wire->texture.fade, 1.0f);
}

TEST_F(SurfaceKinds, OcclusionMapPicksItsClassByDistanceAndSamplesFromTheFinalGatherRays)
{
    // Set before the script runs, because the surfaces pick up these values while their statements
    // are executed. The 0.04 is already a squared deviation and is passed on as it is.
    zi->settings()->finalGather.rays = SampleCountSettings{7, 9, 0.04f};
    ASSERT_EQ(run("surface o, occlusionMap, 0; surface o2, occlusionMap, -1, 3;"
                  "surface n, occlusionMap, 10, 8, 32, 0.5;"),
              0)
        << logText();
    auto* o = as<SurfaceOcclusionMap>("o");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(typeid(*o), typeid(SurfaceOcclusionMap));
    EXPECT_EQ(o->flags, 0xC000u);
    // A distance of 0 means no limit and is stored as the largest float. The -1 of o2 leads to the
    // same class.
    EXPECT_EQ(o->maxDistance, 3.4028235e38f);
    expectSampling(o->sampling, 7, 9, 0.04f);
    auto* o2 = as<SurfaceOcclusionMap>("o2");
    ASSERT_NE(o2, nullptr);
    EXPECT_EQ(typeid(*o2), typeid(SurfaceOcclusionMap));
    // A lone count of 3 replaces both limits from the settings, but the threshold still comes from
    // them.
    expectSampling(o2->sampling, 3, 3, 0.04f);
    auto* n = as<SurfaceOcclusionMapNormalized>("n");
    // A distance above 0 selects the normalised class and is kept as given.
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->maxDistance, 10.0f);
    EXPECT_EQ(n->colour, (Vec3f{1, 1, 1}));
    // With all three values in the statement nothing is left from the settings; the deviation 0.5
    // becomes 0.25.
    expectSampling(n->sampling, 8, 32, 0.25f);
}

// The final-gathering and photon-map kinds: their gatherers and
// approximators come first in the pool, share the render scene's irradiance
// cache and photon maps, and carry the flag words of their rows.
TEST_F(SurfaceKinds, GiKindsBuildTheirGatherersOnTheScenesCacheAndMaps)
{
    Scene* sc = dynamic_cast<Scene*>(zi->scene());
    ASSERT_NE(sc, nullptr);
    const GiModelParts* parts = giPartsOf(*sc);
    ASSERT_NE(parts, nullptr);
    // Copied now because parts points to live data that the script is expected to change; the last
    // lines of the test compare the two.
    const uint32_t collectedBefore = parts->collected;
    Texture* tx = addTexture("tx");
    // These counts are the fallback that the tables below expect wherever a statement gives no
    // counts of its own, as for sd, qd and pl.
    zi->settings()->finalGather.rays = SampleCountSettings{7, 9, 0.04f};
    ASSERT_EQ(run("surface sd, statd, tx; surface st, stat, tx, 3; surface qs, qStat, tx, 4, 8, 0.5;"
                  "surface qd, qStatD, tx; surface gs, gStat, tx, 16;"
                  "surface pc, pmcShaded, tx; surface ps, pmShaded, tx; surface pm, pmmcShaded, tx;"
                  "surface pcm, pmcmcShaded, tx; surface pb, pmbShaded, tx; surface pbc, pmbcShaded, tx;"
                  "surface pp, pmPrecached, tx; surface pk, pmBaked, tx;"
                  "surface ao, ambientOcclusion, tx, (0.5, 0.25, 1), 3, 12;"
                  "surface pd, pmDirect, tx; surface pu, pmUnfiltered, tx;"
                  "surface pl, pmLight, tx; surface pl2, pmLight, tx, 5, 10, 0.5;"
                  "surface g1, diffuse, tx, 41100; surface g2, diffuse, tx, 40100;"),
              0)
        << logText();

    // The statistical family: texture bit, then the row's two bits.
    const struct {
        // A row whose statement stops after the texture expects the settings' 7, 9, 0.04. The lone
        // 3 of st replaces both counts and keeps 0.04, and qs brings its own 4, 8 and 0.5 squared.
        const char* name;
        uint32_t flags;
        AdaptiveSampleSettings sampling;
    } stats[] = {
        {"sd", 0x1C000u, {7, 9, 0.04f}},
        {"st", 0x18000u, {3, 3, 0.04f}},
        {"qs", 0x08000u, {4, 8, 0.25f}},
        {"qd", 0x0C000u, {7, 9, 0.04f}},
    };
    for (const auto& c : stats) {
        auto* s = as<s_fgpath>(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        // The words are sums of bits: 0x8000 is in all four, stat and statd add 0x10000, and the
        // two kinds ending in D add 0x4000. For sd that makes 0x1C000.
        EXPECT_EQ(s->flags, c.flags) << c.name;
        EXPECT_EQ(s->colour, tx);
        auto* q = dynamic_cast<FgQstat*>(s->gatherer);
        ASSERT_NE(q, nullptr) << c.name;
        expectSampling(q->sampling, c.sampling.minimum, c.sampling.maximum, c.sampling.threshold);
    }
    auto* gs = as<s_fgpath>("gs");
    ASSERT_NE(gs, nullptr);
    EXPECT_EQ(gs->flags, 0x8000u);
    // gStat builds the same surface class as the rows above; the difference lies in the gatherer,
    // which works on the scene's cache tree and mesh and not on its own.
    auto* gg = dynamic_cast<FgIrradianceGradients*>(gs->gatherer);
    ASSERT_NE(gg, nullptr);
    EXPECT_EQ(gg->tree, giTreeOf(*sc));
    EXPECT_EQ(gg->mesh, parts->gather.mesh);
    expectSampling(gg->sampling, 16, 16, 0.04f);

    // The photon-map family: gatherer, approximator and the caustics bit.
    const struct {
        const char* name;
        // Which gatherer, which approximator and whether the caustics bit is set. The six rows are
        // told apart by these three values, so a swapped table entry in the commands would show
        // here.
        bool gradients, baked, caustics;
    } pms[] = {
        {"pc", true, false, true},  {"ps", true, false, false}, {"pm", false, false, false},
        {"pcm", false, false, true}, {"pb", true, true, false},  {"pbc", true, true, true},
    };
    for (const auto& c : pms) {
        auto* s = as<SurfacePmFg>(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->maps, parts->maps) << c.name;
        EXPECT_EQ(s->tree, giTreeOf(*sc)) << c.name;
        EXPECT_EQ(s->colour, tx);
        EXPECT_EQ(dynamic_cast<FgIrradianceGradients*>(s->gatherer) != nullptr, c.gradients) << c.name;
        // Together with the line above this makes sure the gatherer is one of the two classes and
        // the right one; a third class would fail for either value.
        EXPECT_EQ(dynamic_cast<FgQstat*>(s->gatherer) != nullptr, !c.gradients) << c.name;
        ASSERT_NE(s->aproxer, nullptr);
        // typeid is used on both lines so that a class derived from either approximator would not
        // pass.
        EXPECT_EQ(typeid(*s->aproxer) == typeid(GiAproxerBaked), c.baked) << c.name;
        EXPECT_EQ(typeid(*s->aproxer) == typeid(GiAproxerPrecomputed), !c.baked) << c.name;
        EXPECT_EQ((s->flags & SF_CAUSTICS) != 0, c.caustics) << c.name;
    }
    auto* pp = as<SurfacePmAprox>("pp");
    auto* pk = as<SurfacePmAprox>("pk");
    ASSERT_TRUE(pp && pk);
    // pmPrecached and pmBaked share this surface class and differ in the approximator checked
    // next.
    EXPECT_EQ(typeid(*pp), typeid(SurfacePmAprox));
    EXPECT_EQ(typeid(*pp->aproxer), typeid(GiAproxerPrecomputed));
    EXPECT_EQ(typeid(*pk->aproxer), typeid(GiAproxerBaked));
    EXPECT_EQ(pp->maps, parts->maps);

    // Ambient occlusion: a normalised occlusion surface as the gatherer.
    auto* ao = as<SurfaceFinalGathered>("ao");
    ASSERT_NE(ao, nullptr);
    EXPECT_EQ(typeid(*ao), typeid(SurfaceFinalGathered));
    EXPECT_EQ(ao->flags, 0xC000u);
    auto* og = dynamic_cast<OcclusionGatherer*>(ao->gatherer);
    ASSERT_NE(og, nullptr);
    // The occlusion surface is wrapped in a gatherer, and it is the inner surface that carries the
    // statement's colour, distance 3 and 12 samples. Like other lone counts, the 12 fills both
    // limits and leaves the threshold to the settings.
    auto* occ = dynamic_cast<SurfaceOcclusionMapNormalized*>(og->surface);
    ASSERT_NE(occ, nullptr);
    EXPECT_EQ(occ->colour, (Vec3f{0.5f, 0.25f, 1}));
    EXPECT_EQ(occ->maxDistance, 3.0f);
    expectSampling(occ->sampling, 12, 12, 0.04f);

    // The direct photon-map surfaces read the scene's maps.
    EXPECT_EQ(as<SurfacePmDirect>("pd")->maps, parts->maps);
    EXPECT_EQ(as<SurfacePmDirectUnfiltered>("pu")->maps, parts->maps);

    // The photon light surface: its flag word, the texture, and a forward
    // gatherer over the scene's emitter table with the kind's sampling; the
    // gradient gather it adds at shading time uses the scene's cache.
    const struct {
        const char* name;
        AdaptiveSampleSettings sampling;
    } lights[] = {{"pl", {7, 9, 0.04f}}, {"pl2", {5, 10, 0.25f}}};
    for (const auto& c : lights) {
        auto* s = as<SurfacePmLight>(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->flags, 0x40C014u) << c.name;
        // Here the capability word equals the flag word, unlike the plain light surface, which
        // reports something else.
        EXPECT_EQ(s->capabilityFlags(), 0x40C014u) << c.name;
        EXPECT_EQ(s->colour, tx);
        EXPECT_EQ(s->maps, parts->maps);
        // The surface must hold the address of the scene's table and not a copy of its contents.
        EXPECT_EQ(s->forward.table, parts->gather.emitters);
        expectSampling(s->forward.sampling, c.sampling.minimum, c.sampling.maximum, c.sampling.threshold);
        EXPECT_EQ(s->tree, giTreeOf(*sc));
        EXPECT_EQ(s->mesh, parts->gather.mesh);
    }

    // Diffuse GI models: 41100 gathers through the irradiance cache, 40100
    // per hit on the cell grids (the rays' minimum is below their maximum);
    // an unknown number is black.
    auto* g1 = as<s_fgpath>("g1");
    auto* g2 = as<s_fgpath>("g2");
    ASSERT_TRUE(g1 && g2);
    EXPECT_EQ(dynamic_cast<FgIrradianceGradients*>(g1->gatherer)->tree, giTreeOf(*sc));
    auto* grid = dynamic_cast<FgGridSampler*>(g2->gatherer);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->mesh, parts->gather.mesh);
    expectSampling(grid->sampling, 7, 9, 0.04f);
    // A model number that names no model is refused, not rendered black.
    EXPECT_NE(run("surface g3, diffuse, tx, 77;"), 0);
    EXPECT_NE(logText().find("Unknown diffuse model 77"), std::string::npos);
    // The render learns that the cache is read.
    EXPECT_EQ(collectedBefore & 0x100u, 0u);
    EXPECT_NE(parts->collected & 0x100u, 0u);
}

// "fg raysPresampled" mixes the forward gatherer into the GI models built
// after it: it aims at the scene's emitter table, which the render fills
// only later, so the gatherers hold the table itself, and the mixed
// hemisphere gatherers weigh their rays against it.
TEST_F(SurfaceKinds, PresampledRaysMixTheForwardGathererIntoTheGiModels)
{
    Scene* sc = dynamic_cast<Scene*>(zi->scene());
    ASSERT_NE(sc, nullptr);
    const PhotonMaps* maps = giPhotonMapsOf(*sc);
    ASSERT_NE(maps, nullptr);
    const FgEmitterTable* table = &maps->emitterTable;
    addTexture("tx");
    // The ordinary ray counts are still needed: they decide between the cache and the grid for
    // model 40100, as the GI test above explains.
    zi->settings()->finalGather.rays = SampleCountSettings{7, 9, 0.04f};
    // This setting is what switches the mixing on. It has to be in place before the surfaces are
    // built, and its values differ from the ordinary rays so that the two can be told apart in the
    // gatherers.
    zi->settings()->finalGather.raysPresampled = SampleCountSettings{16, 64, 0.01f};
    ASSERT_EQ(run("surface a, diffuse, tx, 20000; surface b, diffuse, tx, 21000; surface c, diffuse, tx, 40100;"
                  "surface d, pmShaded, tx; surface l, pmLight, tx;"),
              0)
        << logText();
    auto* a = as<SurfacePmFg>("a");
    auto* b = as<SurfacePmFg>("b");
    auto* c = as<s_fgpath>("c");
    ASSERT_TRUE(a && b && c);
    // a and b are photon-map surfaces and c is a plain gathering one, so their gatherers are
    // collected as base pointers to be checked alike.
    const struct {
        const char* name;
        FinalGatherer* gatherer;
    } mixed[] = {{"a", a->gatherer}, {"b", b->gatherer}, {"c", c->gatherer}};
    for (const auto& m : mixed) {
        auto* mix = dynamic_cast<FgForwardMix*>(m.gatherer);
        ASSERT_NE(mix, nullptr) << m.name;
        // The mix samples with the presampled counts 16, 64, 0.01, not with the ordinary 7, 9,
        // 0.04.
        expectSampling(mix->sampling, 16, 64, 0.01f);
        EXPECT_EQ(mix->table, table) << m.name;
        // The same bit is part of the flag word 0x40C014 that pmLight carries.
        EXPECT_EQ(mix->capabilityFlags() & 0x400000u, 0x400000u) << m.name;
        // The wrapped gatherer may be one of three classes. Two of them hold the table themselves
        // and must point to the scene's; for the grid sampler the class alone is checked.
        if (auto* q = dynamic_cast<FgQstat*>(mix->inner)) EXPECT_EQ(q->emitters, table) << m.name;
        else if (auto* r = dynamic_cast<FgIrradianceGradients*>(mix->inner)) EXPECT_EQ(r->emitters, table) << m.name;
        else EXPECT_NE(dynamic_cast<FgGridSampler*>(mix->inner), nullptr) << m.name;
    }
    // The kinds with a gatherer of their own see the table as well.
    auto* d = as<SurfacePmFg>("d");
    ASSERT_NE(d, nullptr);
    // The gatherer of pmShaded is not wrapped in a mix, yet it has to know the table.
    EXPECT_EQ(dynamic_cast<FgIrradianceGradients*>(d->gatherer)->emitters, table);
    EXPECT_EQ(as<SurfacePmLight>("l")->forward.table, table);
}

TEST_F(SurfaceKinds, EmittingAndDebugSurfacesShadeWhatTheyShow)
{
    addTexture("tx", Rgba{0.25f, 0.5f, 2.0f, 1});
    ASSERT_EQ(run("surface l, light, tx; surface l2, light, tx, 1; surface n, normal; surface uv, uvColors;"
                  "surface w, wireNormal; shape tri, triangle, (0,0,0), (1,0,0), (0,1,0);"),
              0)
        << logText();
    // The blue value of 2 shows that emission above 1 is passed on without being clamped.
    const Vec3f emitted{0.25f, 0.5f, 2.0f};
    // The normal is +z in both cases, so a ray along -z meets the front and a ray along +z the
    // back.
    Hit front({0, 0, -1}), back({0, 0, 1});
    EXPECT_EQ(front.shade(surface("l")), emitted);
    EXPECT_EQ(back.shade(surface("l")), (Vec3f{0, 0, 0}));
    EXPECT_EQ(back.shade(surface("l2")), emitted);
    // Emitters built by the command stay visible on caustic paths.
    front.r.rc.flags |= RC_CAUSTIC_PATH;
    // The light surface has the bit for caustic paths set, so marking the path as one must not
    // turn its colour black.
    EXPECT_EQ(front.shade(surface("l")), emitted);

    Hit tilted({0, 0, -1}, Vec3f{0.6f, 0, 0.8f});
    // Each component of the normal becomes n / 2 + 0.5: (0.6, 0, 0.8) gives (0.8, 0.5, 0.9).
    expectVec(tilted.shade(surface("n")), Vec3f{0.8f, 0.5f, 0.9f});
    Hit h({0, 0, -1});
    h.r.rc.u = 0.25f;
    h.r.rc.v = 0.5f;
    // The colour is (u, v, 1 - u - v), so blue is 1 - 0.25 - 0.5 = 0.25.
    EXPECT_EQ(h.shade(surface("uv")), (Vec3f{0.25f, 0.5f, 0.25f}));

    // The wireframe draws black on the triangle's edges and the normal
    // colour inside it.
    Hit edge({0, 0, -1}, Vec3f{0, 0, 1}, Vec3f{0.5f, 0.001f, 0});
    // The wireframe needs the triangle to measure how far the hit is from its edges, so this test
    // sets the shape that Hit leaves out.
    edge.r.rc.hitShape = shape("tri");
    ASSERT_NE(edge.r.rc.hitShape, nullptr);
    edge.r.rc.flags |= RC_DIFFERENTIALS;
    // Cleared before the two position differentials are filled in. A pixel covers 0.01 units here,
    // so the point 0.001 above the lower edge is a tenth of a pixel away and falls within the line
    // of width 1.
    edge.r.d = RayDifferentials{};
    edge.r.d.dPdx = Vec3f{0.01f, 0, 0};
    edge.r.d.dPdy = Vec3f{0, 0.01f, 0};
    expectVec(edge.shade(surface("w")), Vec3f{0, 0, 0});
    // At (0.3, 0.3) the nearest edge is the slanted one, 0.4 / sqrt(2) or about 0.28 away. That is
    // some 28 pixels, so the line has no part in the colour.
    edge.r.rc.point = Vec3f{0.3f, 0.3f, 0};
    expectVec(edge.shade(surface("w")), Vec3f{0.5f, 0.5f, 1.0f});
}

TEST_F(SurfaceKinds, TracedSphereAndRectangleShowNormalAndUvColours)
{
    addBlend("bl");
    ASSERT_EQ(run("surface n, normal; surface uv, uvColors;"
                  "objectAdd sphere, (0,0,0), 1, n, bl;"
                  "objectAdd rectangle, (3,-1,0), (2,0,0), (0,2,0), uv, bl;"),
              0)
        << logText();
    // The first call asks for the number of trees and the second fills the array. The count has to
    // be 1 in advance, as the array has room for one pointer.
    ASSERT_EQ(holder->collectOctrees(nullptr), 1u);
    Octree* trees[1] = {nullptr};
    ASSERT_EQ(holder->collectOctrees(trees), 1u);
    // The colour of a ray that hits nothing. Black is not among the expected colours, so a miss
    // cannot pass for a hit.
    t_color black(Rgba{0, 0, 0, 1});
    SurfaceColored background(&black);
    // Each ray gets a new trace state and context, so nothing is carried over from the ray before.
    // The references to the octree and the background surface are valid because both outlive the
    // calls.
    auto trace = [&](const Vec3f& origin) {
        TraceState ts;
        ts.init(0, 0);
        ts.octree = holder->groupOctree;
        ts.backgroundObject.surface = &background;
        RayContextD r;
        r.rc.initBare(&ts);
        r.rc.origin = origin;
        // Rays start at z = 5 and run straight down. Those aimed at the rectangle have x between 3
        // and 5 and so pass clear of the unit sphere at the origin.
        r.rc.direction = Vec3f{0, 0, -1};
        Vec3f c{-1, -1, -1};
        r.rc.traceColor(c);
        return c;
    };
    // The sphere seen head-on: its normal (0, 0, 1) as a colour.
    expectVec(trace(Vec3f{0, 0, 5}), Vec3f{0.5f, 0.5f, 1.0f}, 1e-5f);
    // The rectangle's corners show their UVs: (u, v, 1 - u - v).
    const float e = 0.01f;
    // The rays land 0.01 inside each corner of a 2 x 2 rectangle, which shifts u and v by 0.005
    // each. Blue is then 0.99 and not 1, and the tolerance of 0.02 covers the gap.
    expectVec(trace(Vec3f{3 + e, -1 + e, 5}), Vec3f{0, 0, 1}, 0.02f);
    expectVec(trace(Vec3f{5 - e, -1 + e, 5}), Vec3f{1, 0, 0}, 0.02f);
    expectVec(trace(Vec3f{3 + e, 1 - e, 5}), Vec3f{0, 1, 0}, 0.02f);
    // At the far corner 1 - u - v is about -0.99: the debug colour may be negative and is not
    // clamped.
    expectVec(trace(Vec3f{5 - e, 1 - e, 5}), Vec3f{1, 1, -1}, 0.02f);
}

TEST_F(SurfaceKinds, BadArgumentsAndKindsNotBuiltFailWithTheSystemsReport)
{
    addTexture("tx");
    // The rows use tx as a texture and r as a surface, either correctly or where another kind is
    // asked for. Others give counts that are negative or far too large, such as -5 and 1e9, or
    // lists that do not match in length or type.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"surface s, shadeMap, tx, tx;", "Bitmap required"},
        {"surface s, envMap, <>, r;", "Bitmap required"},
        {"surface s, light, r;", "Texture required"},
        {"surface s, fresnel, tx, 1, 1, 1;", "Surface required"},
        {"surface s, mltHybrid, 2, r, 0.5, 0.5, tx, 0.5, 0.5;", "Surface required"},
        {"surface s, mltHybrid, -1;", "Bad argument"},
        {"surface s, mltHybrid, 1e9, r, 1, 1;", "Bad argument"},
        {"surface s, occlusionMap, 0, -5;", "Bad argument"},
        {"surface s, statReflect, 10, 1, 1e9;", "Bad argument"},
        {"surface s, dispGlass2, 1.5, 0.1, -3;", "Bad argument"},
        {"surface s, glassTransparentText2, 0, 1, tx, 1;", "Bad argument"},
        {"surface s, fHybrid, 0, {r}, {1};", "Bad argument"},
        {"surface s, fHybrid, 1.5, {r}, {0.5, 0.5};", "Surface list length does not match weights list length"},
        {"surface s, fHybrid, 1.5, {r, tx}, {0.5, 0.5};", "Type mismatch"},
        {"surface s, pmLight, r;", "Texture required"},
        {"surface s, pmLight, tx, 4, 1e9;", "Bad argument"},
        {"surface s, sss, (1,1,1), (0,1,1), 1.3, tx, r;", "Bad argument"},
        {"surface s, sst, (1,1,1), (1,1,1), -1.3, 4, 8, 0.1, tx;", "Bad argument"},
        {"surface s, sss, (1,1,1), (1,1,1), 1.3, r, r;", "Texture required"},
        {"surface s, statd, r, 10, 20;", "Texture required"},
        {"surface s, pmbcShaded, tx, -1;", "Bad argument"},
        {"surface s, gStat, tx, 4, 1e9;", "Bad argument"},
        {"surface s, ambientOcclusion, r, (1,1,1), 5;", "Texture required"},
    };
    for (const auto& c : cases) {
        log.lines.clear();
        // Runs again for each row, so r is a valid surface whatever the row before it did.
        ASSERT_EQ(run("surface r, default;"), 0) << logText();
        EXPECT_EQ(run(std::string("\n\n") + c.script), 1) << c.script;
        // The mark is searched for together with the message, so the text has to appear as an
        // error and directly after the mark.
        EXPECT_NE(logText().find(std::string("!!! ") + c.message), std::string::npos) << c.script << "\n"
                                                                                      << logText();
        EXPECT_NE(logText().find("line 3"), std::string::npos) << logText();
        // A statement that fails must not leave a usable surface under its name.
        EXPECT_EQ(surface("s"), nullptr) << c.script;
    }
}

TEST_F(SurfaceKinds, DescribingListsTheArgumentsAndBuildsNothing)
{
    // Describing goes through the commands without running a script, so the store must have the
    // same number of shapes afterwards.
    const size_t before = group()->shapeStore.count();
    LineRecorder out;
    // The recorder is a local variable, so it takes a reference of its own before it is passed on,
    // as the fixture's log does in the sky tests.
    out.retain();
    ASSERT_TRUE(generatePrototypes(*parser, out, 0, 0, 23));
    std::string text;
    // The lines are joined with a newline between them, so a name cannot be found by accident
    // across the end of one line and the start of the next.
    for (const auto& l : out.lines) text += l + "\n";
    // Argument names from several different kinds, spelled as the commands spell them, "hight"
    // included. They would be missing if the description stopped before reaching those kinds.
    for (const char* name : {"doubleSided", "accurateReflection", "minSamples", "stdDeviation", "maxDistance",
                             "alpha_value", "hight", "ori"})
        EXPECT_NE(text.find(name), std::string::npos) << name << "\n" << text;
    EXPECT_EQ(group()->shapeStore.count(), before);
    EXPECT_EQ(symbol("s"), nullptr);
}

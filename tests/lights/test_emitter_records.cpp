// Emitting mesh shapes carry the emitter record of their light: a ray that
// sampled the lights and then hits the emitter is weighted against the
// light's own density, so glossy reflections of mesh emitters count once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "lights/lights_area.h"
#include "geometry/shapes/triangles.h"
#include "geometry/shapes/shapetypes.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"
#include "shading/objects/objectsource.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/textures/texture.h"
#include "tests/fakeholderscene.h"
#include "tests/meshbuild.h"

namespace {

// Two emitting squares at height 1 facing down, sharing one emitter id (one
// light): square A (x in [-1, 0]) emits `a`, square B (x in [0, 1]) emits
// `b`; each is two triangles. A third, non-emitting tag makes a triangle
// beside them.
struct EmitterScene {
    testutil::FakeHolderScene fake;
    std::unique_ptr<SceneHolder> holder;
    ObjectHolder* group = nullptr;
    testutil::TestMesh m;
    ObjectRef src;
    OsMesh* mesh = new OsMesh();
    t_color dimTex, brightTex, greyTex{Rgba{0.5f, 0.5f, 0.5f, 1}};
    SurfaceLightEmission dim{SF_DEFAULT, &dimTex}, bright{SF_DEFAULT, &brightTex};
    SurfaceDiffuseShaded grey{&greyTex};

    EmitterScene(float a, float b) : dimTex(Rgba{a, a, a, 1}), brightTex(Rgba{b, b, b, 1})
    {
        installEmitterLights();
        fake.threads = 1;
        holder.reset(new SceneHolder(&fake));
        group = holder->createGroup("lamps", nullptr, false);
        src.assignCounted(mesh);
        testutil::setPoints(*m, {{-1, -1, 1},
                                 {0, -1, 1},
                                 {0, 1, 1},
                                 {-1, 1, 1},
                                 {1, -1, 1},
                                 {1, 1, 1},
                                 {3, 0, 1},
                                 {4, 0, 1},
                                 {4, 1, 1}});
        testutil::addPolygon(*m, {3, 2, 1, 0}, 0);
        testutil::addPolygon(*m, {2, 5, 4, 1}, 1);
        testutil::addPolygon(*m, {6, 7, 8}, 2);
        m->flushDynamicPolygons();
        Mesh::TagsHolder* t = m->tags();
        Surface* surfaces[3] = {&dim, &bright, &grey};
        for (int i = 0; i < 3; ++i) {
            t->at(i)->smoothingCos = 1.0f;
            t->at(i)->surface = surfaces[i];
        }
        for (int i = 0; i < 2; ++i) t->at(i)->ownEmitter = EmitterInfo{1.0f, 7};
    }
    LightShapeGroup* light()
    {
        LightShapeGroup* out = nullptr;
        group->forEachLight([&](LightInfo* li) { out = dynamic_cast<LightShapeGroup*>(li->light); });
        return out;
    }
    std::vector<ShapeObject*> objects()
    {
        std::vector<ShapeObject*> out;
        group->forEachObject([&](ShapeObject* o) { out.push_back(o); });
        return out;
    }
};

// What an instance's hit shows as its hit shape.
struct FakeInstance final : Shape {
    void intersect(RayContext&) override {}
    Shape* asInstance() override { return this; }
};

// The hit of a ray from `from` on the shape's point p (normal n).
void hitOn(RayContext& rc, ShapeObject* o, const Vec3f& p, const Vec3f& n, const Vec3f& from)
{
    rc.hitObject = o;
    rc.hitShape = o->shape;
    rc.point = p;
    rc.geometricNormal = rc.shadingNormal = rc.workingNormal = n;
    rc.origin = from;
    rc.direction = normalize(p - from);
    rc.t = length(p - from);
}

TEST(EmitterRecords, EachEmittingShapeAnswersItsLightsDensity)
{
    EmitterScene s(1.0f, 3.0f);
    ASSERT_TRUE(s.mesh->attach(*s.group, *s.m, MeshPlacement()));
    ASSERT_NE(emitterRecordLookup, nullptr);
    LightShapeGroup* l = s.light();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->memberCount, 4);
    EXPECT_TRUE(l->flags & LF_LOBE_WEIGHTED);
    const std::vector<ShapeObject*> objs = s.objects();
    ASSERT_EQ(objs.size(), 5u);
    // The grey triangle is no emitter.
    EXPECT_EQ(emitterRecordLookup(objs[4]), nullptr);

    TraceState ts;
    ts.init(0, 0);
    RayContextD r;
    r.rc.initBare(&ts);
    int seen[4] = {0, 0, 0, 0};
    // Points the light itself samples: the record of the object hit there
    // answers the light's density for that point.
    for (int k = 0; k < 32; ++k) {
        p_ver v{};
        v.ray.initBare(&ts);
        v.ray.u = (k % 4 + 0.5f) / 4.0f;
        v.ray.v = (k / 4 + 0.5f) / 8.0f;
        const float pdf = l->beginSubpathAlt(v);
        ASSERT_GT(pdf, 0.0f);
        ShapeObject* o = v.ray.hitShape->owner;
        ASSERT_NE(o, nullptr);
        EmitterRecord* rec = emitterRecordLookup(o);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->selectionWeight(), 1.0f);
        hitOn(r.rc, o, v.ray.origin, v.ray.geometricNormal, Vec3f{0.3f, 0.2f, 0});
        EXPECT_FLOAT_EQ(rec->densityAt(r.rc), pdf);
        EXPECT_FLOAT_EQ(rec->densityAt(r.rc), l->endDensity(v));
        ++seen[v.ray.hitAttribute - 1];
        // Members of B emit three times as much: picked three times as
        // often, over the same area (a triangle of area 1).
        const bool inB = v.ray.origin.x > 0.0f;
        EXPECT_NEAR(pdf, inB ? 0.375f : 0.125f, 1e-6f);
    }
    for (int i = 0; i < 4; ++i) EXPECT_GT(seen[i], 0) << "member " << i;

    // Through an instance the light is not the one that lights the copy.
    hitOn(r.rc, objs[0], Vec3f{-0.5f, 0, 1}, Vec3f{0, 0, -1}, Vec3f{0, 0, 0});
    EmitterRecord* rec = emitterRecordLookup(objs[0]);
    EXPECT_GT(rec->densityAt(r.rc), 0.0f);
    FakeInstance copy;
    r.rc.hitShape = &copy;
    EXPECT_EQ(rec->densityAt(r.rc), 0.0f);
}

// A material update that turns one square dark drops its members from the
// light: their records answer no density, the others follow the new table.
// Emits 6x, rising from 0 to 6 across square B, and says it varies over points.
class HalfLit final : public Texture {
public:
    void evaluate(Rgba& out, const Vec3f& p) override
    {
        const float v = 6.0f * std::max(p.x, 0.0f);
        out = Rgba{v, v, v, 1};
    }
    void evaluateAtHit(Rgba& out, RayContext& rc) override { evaluate(out, rc.point); }
    uint32_t textureFlags() override { return TF_POINT_MAPPING; }
};

TEST(EmitterRecords, MembersWeighAreaTimesMeanAndVaryingOnesArePresampled)
{
    // Square A emits a constant 1, square B a ramp of mean 3 over its area:
    // B weighs three times A (within the presampling grid's estimate), its
    // members sample through their presampled shapes and keep their emitter
    // records.
    EmitterScene s(1.0f, 1.0f);
    HalfLit half;
    s.bright.emission = &half;
    ASSERT_TRUE(s.mesh->attach(*s.group, *s.m, MeshPlacement()));
    LightShapeGroup* l = s.light();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->memberCount, 4);
    double a = 0, b = 0;
    for (int32_t i = 0; i < l->memberCount; ++i) {
        const LightShapeMember& m = l->members[i];
        const bool varying = m.texture == &half;
        EXPECT_EQ(m.shape->typeId() == int32_t(TYPE_PRESAMPLED), varying) << i;
        (varying ? b : a) += m.probability;
    }
    EXPECT_NEAR(b / a, 3.0, 0.2);
    const std::vector<ShapeObject*> objs = s.objects();
    for (int i = 0; i < 4; ++i) {
        auto* rec = dynamic_cast<LightShapeEmitter*>(emitterRecordLookup(objs[size_t(i)]));
        ASSERT_NE(rec, nullptr) << i;
        EXPECT_GE(rec->member, 0) << i;
    }
}

TEST(EmitterRecords, FollowAMaterialUpdate)
{
    EmitterScene s(1.0f, 3.0f);
    ASSERT_TRUE(s.mesh->attach(*s.group, *s.m, MeshPlacement()));
    LightShapeGroup* l = s.light();
    ASSERT_NE(l, nullptr);
    s.dimTex.colour = Rgba{0, 0, 0, 1};
    s.mesh->update(0);
    ASSERT_EQ(s.light(), l);
    ASSERT_EQ(l->memberCount, 2);
    const std::vector<ShapeObject*> objs = s.objects();
    TraceState ts;
    ts.init(0, 0);
    RayContextD r;
    r.rc.initBare(&ts);
    for (int i = 0; i < 4; ++i) {
        EmitterRecord* rec = emitterRecordLookup(objs[size_t(i)]);
        ASSERT_NE(rec, nullptr);
        const Vec3f p{i < 2 ? -0.5f : 0.5f, 0, 1};
        hitOn(r.rc, objs[size_t(i)], p, Vec3f{0, 0, -1}, Vec3f{0, 0, 0});
        EXPECT_FLOAT_EQ(rec->densityAt(r.rc), i < 2 ? 0.0f : 0.5f) << "object " << i;
    }
}

// A glossy floor under the two squares, seen at one point: the reflection
// with the emitters' light sampled and weighted (MIS) gives the same mean as
// the exact integral of the lobe over the emitters; without the records the
// reflection rays would add the emitters a second time.
struct GlossyFloor {
    EmitterScene lamps{1.0f, 3.0f};
    std::unique_ptr<ObjectHolder> floor{new ObjectHolder};
    OctreeSettings settings;
    std::unique_ptr<Octree> octree;
    Light* lightPtr = nullptr;
    LightList lights{0, nullptr};
    static constexpr float kGloss = 0.6f;
    s_astatreflect withLights{SF_DEFAULT, nullptr, kGloss, AdaptiveSampleSettings{8, 8, 0.0f}};

    // The floor shades with `surface`, the glossy one when none is given.
    void build(Surface* surface = nullptr)
    {
        if (!surface) surface = &withLights;
        ASSERT_TRUE(lamps.mesh->attach(*lamps.group, *lamps.m, MeshPlacement()));
        for (int k = 0; k < 2; ++k) {
            sh_triangle* t = newTriangle(false, floor->shapePool());
            ASSERT_NE(t, nullptr);
            if (k == 0) t->setPoints(Vec3f{-20, -20, 0}, Vec3f{20, -20, 0}, Vec3f{20, 20, 0});
            else t->setPoints(Vec3f{-20, -20, 0}, Vec3f{20, 20, 0}, Vec3f{-20, 20, 0});
            ASSERT_NE(floor->addObject(t, surface, nullptr, 0), nullptr);
        }
        lamps.group->update(false);
        octreeSettingsDefaults(settings);
        octree.reset(new Octree(&settings));
        ObjectHolder* g[2] = {lamps.group, floor.get()};
        ASSERT_EQ(octree->init(nullptr, 1, ObjectHolderList{g, 2}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
        lightPtr = lamps.light();
        ASSERT_NE(lightPtr, nullptr);
        lights = LightList{1, &lightPtr};
    }

    // The mean colour seen at the floor's origin from eye over n traces;
    // `flags` are added to every eye ray's context.
    double mean(const Vec3f& eye, int n, uint32_t flags = 0)
    {
        TraceState ts;
        ts.init(0, 0);
        ts.time = 0.5f;
        ts.octree = octree.get();
        ts.lights = &lights;
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            RayContextD r;
            r.rc.initBare(&ts);
            r.rc.origin = eye;
            r.rc.direction = normalize(Vec3f{0, 0, 0} - eye);
            r.rc.flags |= flags;
            Vec3f c{0, 0, 0};
            r.rc.traceColor(c);
            sum += c.y;
        }
        return sum / n;
    }
};

// The lobe times the emission integrated over the two squares by a fine
// midpoint rule: what the floor's origin must show.
double exactGlossy(const Vec3f& eye, float width)
{
    RayContextD r;
    r.rc.direction = normalize(Vec3f{0, 0, 0} - eye);
    r.rc.workingNormal = Vec3f{0, 0, 1};
    BLDFSpecularCosine lobe(r.rc, width);
    const int n = 400;
    const double h = 2.0 / n;
    double sum = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const Vec3f p{float(-1 + (i + 0.5) * h), float(-1 + (j + 0.5) * h), 1.0f};
            const double d2 = dot(p, p);
            const Vec3f L = p / std::sqrt(float(d2));
            const double emit = p.x > 0 ? 3.0 : 1.0;
            // Solid angle of the cell seen from the origin: cos at the emitter / d^2.
            sum += lobe.density(r.rc, L) * emit * L.z / d2 * h * h;
        }
    return sum;
}

TEST(EmitterRecords, GlossyReflectionOfAMeshEmitterCountsOnce)
{
    GlossyFloor f;
    f.build();
    if (HasFatalFailure()) return;
    const Vec3f eye{-0.8f, 0.3f, 0.9f};
    const double want = exactGlossy(eye, f.withLights.width);
    ASSERT_GT(want, 0.05);
    const double mis = f.mean(eye, 1500);
    EXPECT_NEAR(mis, want, 0.02 * want);

    // Brute force: no light sampling, the reflection rays alone.
    f.withLights.flags &= ~uint32_t(SF_DIRECT_LIGHTS);
    const double brute = f.mean(eye, 3000);
    EXPECT_NEAR(brute, want, 0.02 * want);
    f.withLights.flags |= SF_DIRECT_LIGHTS;

    // Without the records the reflection rays add the emitters in full on
    // top of the light's weighted share.
    const EmitterLookup saved = emitterRecordLookup;
    emitterRecordLookup = nullptr;
    const double twice = f.mean(eye, 1500);
    emitterRecordLookup = saved;
    EXPECT_GT(twice, 1.15 * want);
}

}  // namespace

// A diffuse floor reached by a ray that sampled the lights where it started
// (a glossy reflection's ray) sums its lights in full: it samples no lobe
// that would take the rest of their share. A final-gather ray that meets a
// mesh emitter sees black: the gathering point's light sum counts it.
TEST(EmitterRecords, DiffuseSumsAndGatherRaysCountTheEmitterOnce)
{
    GlossyFloor f;
    t_color white{Rgba{1, 1, 1, 1}};
    SurfaceDiffuseShaded diffuse{&white};
    f.build(&diffuse);
    if (HasFatalFailure()) return;
    const Vec3f eye{-0.8f, 0.3f, 0.9f};
    const double plain = f.mean(eye, 400);
    ASSERT_GT(plain, 0.05);
    EXPECT_NEAR(f.mean(eye, 400, RC_LIGHT_SAMPLED), plain, 0.03 * plain);

    const std::vector<ShapeObject*> objs = f.lamps.objects();
    TraceState ts;
    ts.init(0, 0);
    RayContextD r;
    r.rc.initBare(&ts);
    hitOn(r.rc, objs[0], Vec3f{-0.5f, 0, 1}, Vec3f{0, 0, -1}, Vec3f{0, 0, 0});
    Vec3f c;
    f.lamps.dim.shadeColor(r.rc, c, nullptr);
    EXPECT_EQ(c.y, 1.0f);
    r.rc.flags |= RC_GATHER;
    f.lamps.dim.shadeColor(r.rc, c, nullptr);
    EXPECT_EQ(c.y, 0.0f);
    // Without a record (an emitter that is no light) gather rays see it.
    const EmitterLookup saved = emitterRecordLookup;
    emitterRecordLookup = nullptr;
    f.lamps.dim.shadeColor(r.rc, c, nullptr);
    emitterRecordLookup = saved;
    EXPECT_EQ(c.y, 1.0f);
}

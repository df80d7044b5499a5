// LightWave lights into engine lights: the light type and falloff pick the
// light and its filter; colours follow intensity, range and size; shadows
// and photon factors follow the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "animation/envelope.h"
#include "animation/lightwave/animscenelw.h"
#include "animation/lightwave/lwitems.h"
#include "animation/lightwave/oslwo2.h"
#include "geometry/mesh/mesh.h"
#include "core/module.h"
#include "image/bitmapholder.h"
#include "image/imageio.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/raycontext.h"
#include "tests/lights/lightscene.h"
#include "tests/meshbuild.h"
#include "animation/lightwave/lwo2format.h"
#include "animation/lightwave/lwo2records.h"
#include "animation/lightwave/lwsurface.h"
#include "lights/lights_area.h"
#include "image/bitmap_templates.h"
#include "lights/lights_filters.h"
#include "lights/lights_lw.h"
#include "shading/colour/tonemappers.h"
#include "shading/nodes/shadernodes.h"
#include "lights/lights_simple.h"
#include "raytrace/lights.h"
#include "geometry/shapes/planar.h"
#include "raytrace/scene/objectholder.h"
#include "shading/environment/blends.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/textures/texture.h"

namespace {

constexpr float kFourPiF = 12.566370614f;

class LwLights : public ::testing::Test {
protected:
    Light* convert(LwLightParams p)
    {
        return AnimLwLight::convertLight(p, pool, Vec3f{1, 2, 3}, Mat3f::identity(), scene.get());
    }
    static LwLightParams params(int32_t type, int32_t falloff, double range = 1, double cone = 0)
    {
        LwLightParams p;
        p.type = type;
        p.falloff = falloff;
        p.range = range;
        p.coneAngle = cone;
        p.shadowType = 1;
        return p;
    }

    std::unique_ptr<AnimSceneLW> scene{new AnimSceneLW(nullptr)};
    MultiAllocator<char> pool{1 << 16, 0};
};

TEST_F(LwLights, TypesFalloffsAndColours)
{
    // Inverse-square falloff over range 2: colour x range^2 x 4 pi.
    auto* fade = dynamic_cast<l_fadepoint*>(convert(params(1, 3, 2)));
    ASSERT_NE(fade, nullptr);
    EXPECT_NEAR(fade->color.x, 4 * kFourPiF, 1e-4);
    EXPECT_EQ(fade->position, (Vec3f{1, 2, 3}));

    Light* plain = convert(params(1, 0));
    EXPECT_NE(dynamic_cast<l_point*>(plain), nullptr);
    EXPECT_EQ(dynamic_cast<l_fadepoint*>(plain), nullptr);
    EXPECT_FLOAT_EQ(plain->color.y, 1.0f);

    // A distant light shines along its third axis.
    auto* sun = dynamic_cast<l_parallel*>(convert(params(0, 0)));
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->position, (Vec3f{0, 0, -1}));

    // Linear and inverse-distance falloffs wrap the light.
    EXPECT_NE(dynamic_cast<l_fadelinear*>(convert(params(1, 1, 5))), nullptr);
    EXPECT_NE(dynamic_cast<l_fadereverse*>(convert(params(1, 2, 5))), nullptr);

    // A sphere of size 1 (radius 0.5): colour x 2 / (4 pi r^2).
    auto* ball = dynamic_cast<l_sphere*>(convert(params(101, 0, 1, 0.5)));
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->radius, 0.5f);
    EXPECT_NEAR(ball->color.z, 2.0f / (kFourPiF * 0.25f), 1e-5);
}

TEST_F(LwLights, AreaEmitters)
{
    // A rectangle of the item's first two axes: 2 x 0.5, colour per area.
    Mat3f frame = Mat3f::identity();
    frame.setRow(0, Vec3f{2, 0, 0});
    frame.setRow(1, Vec3f{0, 0.5f, 0});
    LwLightParams p = params(4, 0);
    auto* rect = dynamic_cast<l_adaptive*>(AnimLwLight::convertLight(p, pool, Vec3f{}, frame, scene.get()));
    ASSERT_NE(rect, nullptr);
    EXPECT_FLOAT_EQ(rect->width, 2.0f);
    EXPECT_FLOAT_EQ(rect->height, 0.5f);
    // A line along half the third axis.
    frame.setRow(2, Vec3f{0, 0, 4});
    p = params(3, 0);
    auto* line = dynamic_cast<l_linadaptive*>(AnimLwLight::convertLight(p, pool, Vec3f{}, frame, scene.get()));
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->length, 4.0f);
    // A soft spot becomes a square emitter only when the scene asks.
    p = params(2, 1, 1, 0.5);
    p.edgeAngle = 0.2;
    auto* spot = dynamic_cast<l_fadelinear*>(convert(p));
    ASSERT_NE(spot, nullptr);
    EXPECT_NE(dynamic_cast<l_spotf*>(spot->inner), nullptr);
    scene->lwFlags |= AnimSceneLW::lwConeToArea;
    auto* square = dynamic_cast<l_fadelinear*>(convert(p));
    ASSERT_NE(square, nullptr);
    auto* cone = dynamic_cast<l_adaptive_cone*>(square->inner);
    ASSERT_NE(cone, nullptr);
    // It emits its colour per area inside the cone (edge half inside), black
    // outside: a square of side 2 tan 0.2.
    const float side = 2 * std::tan(0.2f);
    ASSERT_TRUE(cone->flags & LF_COLOR_TEXTURED);
    auto* spotTexture = dynamic_cast<TextureNormalSpotCone*>(cone->colorTexture);
    ASSERT_NE(spotTexture, nullptr);
    EXPECT_NEAR(spotTexture->cos1, std::cos(0.5f - 0.1f), 1e-6);
    EXPECT_NEAR(spotTexture->cos2, std::cos(0.5f), 1e-6);
    Vec3f emitted;
    ASSERT_TRUE(spotTexture->A->constantColor(emitted));
    EXPECT_NEAR(emitted.x, 1 / (side * side), 1e-3);
    EXPECT_NEAR(cone->color.x, emitted.x, 1e-5);
    p.falloff = 0;  // without falloff it stays a spot
    EXPECT_NE(dynamic_cast<l_spotf*>(convert(p)), nullptr);
}

// The square of a soft spot lights what lies inside its cone in front of
// it: on the axis far away as the point light of the same colour, range and
// inverse-square falloff does (colour x range^2 / distance^2), nothing
// outside the cone or behind.
TEST_F(LwLights, ASoftSpotSquareLightsInsideItsCone)
{
    scene->lwFlags |= AnimSceneLW::lwConeToArea;
    LwLightParams p = params(2, 3, 1, 0.5);
    p.edgeAngle = 0.2;
    auto* light = dynamic_cast<l_adaptive_cone*>(
        AnimLwLight::convertLight(p, pool, Vec3f{0, 0, 0}, Mat3f::identity(), scene.get()));
    ASSERT_NE(light, nullptr);
    EXPECT_NEAR(light->coneAxis.z, 1.0f, 1e-6f);
    lighttest::CosineLobe lobe;
    // The mean light at a point whose normal faces the square's centre.
    auto lightAt = [&](const Vec3f& at) {
        TraceState ts;
        ts.init(0, 0);
        ts.time = 0.5f;
        RayContextD r;
        lighttest::hitAt(r, ts, at, normalize(-at));
        double sum = 0;
        for (int i = 0; i < 200; ++i) {
            Vec3f c;
            light->illuminate(r.rc, lobe, c);
            sum += c.x;
        }
        return sum / 200;
    };
    EXPECT_NEAR(lightAt(Vec3f{0, 0, 10}), 1.0 / 100, 0.02 / 100);
    EXPECT_GT(lightAt(Vec3f{std::sin(0.3f), 0, std::cos(0.3f)} * 10.0f), 0.0);
    EXPECT_EQ(lightAt(Vec3f{std::sin(0.7f), 0, std::cos(0.7f)} * 10.0f), 0.0);  // outside the cone
    EXPECT_EQ(lightAt(Vec3f{0, 0, -10}), 0.0);                                   // behind
}

// A shown soft spot and its emitter share one emission: the colour x pi per
// area inside the cone.
TEST_F(LwLights, AShownSoftSpotEmitsThroughItsSquaresTexture)
{
    scene->lwFlags = AnimSceneLW::lwConeToArea | AnimSceneLW::lwShowAreaLights;
    std::unique_ptr<ObjectHolder> group{new ObjectHolder};
    LwLightParams p = params(2, 3, 1, 0.5);
    p.edgeAngle = 0.2;
    Light* light = AnimLwLight::convertLight(p, group->shapeStore, Vec3f{0, 0, 5}, Mat3f::identity(), scene.get(),
                                             group.get());
    auto* cone = dynamic_cast<l_adaptive_cone*>(light);
    ASSERT_NE(cone, nullptr);
    ASSERT_EQ(group->objectCount(), 1u);
    Texture* shown = nullptr;
    group->forEachObject([&](ShapeObject* o) {
        if (auto* e = dynamic_cast<SurfaceLightEmission*>(o->surface)) shown = e->emission;
    });
    ASSERT_NE(dynamic_cast<TextureNormalSpotCone*>(shown), nullptr);
    EXPECT_EQ(cone->colorTexture, shown);
    const float side = 2 * std::tan(0.2f);
    Vec3f emitted;
    ASSERT_TRUE(static_cast<TextureNormalSpotCone*>(shown)->A->constantColor(emitted));
    EXPECT_NEAR(emitted.y, 3.14159265f / (side * side), 1e-3);
}

TEST_F(LwLights, VisibleAreaLightsShowTheirShape)
{
    // A 2 x 0.5 rectangle of inverse-square falloff: shown (0x4), shown as
    // its own emitter (0x200), shown but unseen by rays (0x2000).
    Mat3f frame = Mat3f::identity();
    frame.setRow(0, Vec3f{2, 0, 0});
    frame.setRow(1, Vec3f{0, 0.5f, 0});
    struct Case {
        uint32_t flags;
        bool shown, shapeLight, unseen;
    } cases[] = {
        {0, false, false, false},
        {AnimSceneLW::lwShowAreaLights, true, false, false},
        {AnimSceneLW::lwShowAreaLights | AnimSceneLW::lwShapeLights, true, true, false},
        {AnimSceneLW::lwShapeLights, false, false, false},  // no shape without showing it
        {AnimSceneLW::lwShowAreaLights | AnimSceneLW::lwAreaUnseenByRays, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        scene->lwFlags = c.flags;
        std::unique_ptr<ObjectHolder> group{new ObjectHolder};
        LwLightParams p = params(4, 3);
        Light* light = AnimLwLight::convertLight(p, group->shapeStore, Vec3f{0, 0, 5}, frame, scene.get(), group.get());
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(group->objectCount(), c.shown ? 1u : 0u);
        EXPECT_EQ((light->flags & LF_LOBE_WEIGHTED) != 0, c.shown);
        Light* inner = light;
        if (c.unseen) {
            auto* u = dynamic_cast<LightUnseenByRays*>(light);
            ASSERT_NE(u, nullptr);
            inner = u->inner;
        }
        if (c.shapeLight) {
            auto* l = dynamic_cast<LightShapeBase*>(inner);
            ASSERT_NE(l, nullptr);
            // colour x pi over the area of 1.
            EXPECT_NEAR(l->color.x, 3.14159265f, 1e-5);
        } else {
            EXPECT_NE(dynamic_cast<l_adaptive*>(inner), nullptr);
        }
        group->forEachObject([&](ShapeObject* o) {
            // The shown surface emits colour x pi / area, blocks shadows unless
            // unseen by rays, and its shape faces the third axis.
            auto* r = dynamic_cast<sh_rectangle*>(o->shape);
            ASSERT_NE(r, nullptr);
            EXPECT_NEAR(r->N.z, 1.0f, 1e-6);
            EXPECT_NEAR(r->O.z, 5.0f, 1e-6);
            Surface* s = o->surface;
            if (c.unseen) {
                auto* v = dynamic_cast<SurfaceVisibilityFlags*>(s);
                ASSERT_NE(v, nullptr);
                EXPECT_EQ(v->flags, 0x40600u);
                s = v->inner;
                EXPECT_EQ(dynamic_cast<b_total*>(static_cast<Blend*>(o->data)), nullptr);
            } else {
                EXPECT_NE(dynamic_cast<b_total*>(static_cast<Blend*>(o->data)), nullptr);
            }
            auto* e = dynamic_cast<SurfaceLightEmission*>(s);
            ASSERT_NE(e, nullptr);
            Vec3f ec;
            ASSERT_TRUE(e->emission->constantColor(ec));
            EXPECT_NEAR(ec.y, 3.14159265f, 1e-5);
        });
    }
}

TEST_F(LwLights, NoLightForNothingToEmit)
{
    // Emitters of no area would emit an infinite radiance.
    EXPECT_EQ(convert(params(101, 0, 1, 0)), nullptr);
    Mat3f flat = Mat3f::identity();
    flat.setRow(1, Vec3f{0, 0, 0});
    flat.setRow(2, Vec3f{0, 0, 0});
    for (int32_t type : {3, 4}) {
        LwLightParams p = params(type, 0);
        EXPECT_EQ(AnimLwLight::convertLight(p, pool, Vec3f{}, flat, scene.get()), nullptr) << type;
    }
    scene->lwFlags |= AnimSceneLW::lwConeToArea;
    LwLightParams spot = params(2, 1, 0, 0.5);  // range 0: a square of no side
    spot.edgeAngle = 0.2;
    EXPECT_EQ(convert(spot), nullptr);
    LwLightParams black = params(1, 0);
    black.colour = Vec3f{0, 0, 0};
    EXPECT_EQ(convert(black), nullptr);
    EXPECT_EQ(convert(params(77, 0)), nullptr);  // a type only a host builds
}

// A spot with a loaded projection image projects it (its falloff filter
// around it); a plug-in light is made without a host and stays dark.
TEST_F(LwLights, ProjectorsAndPluginLights)
{
    BitmapFloatRGB picture;
    picture.setSize(2, 2);
    LwLightParams p = params(2, 0, 1, 0.4);
    p.projection = &picture;
    auto* projector = dynamic_cast<l_projector_lw*>(convert(p));
    ASSERT_NE(projector, nullptr);
    EXPECT_EQ(projector->image, &picture);
    EXPECT_NEAR(projector->projectionScale, 0.5f / std::tan(0.4f), 1e-6f);
    EXPECT_EQ(projector->position, (Vec3f{1, 2, 3}));
    p.falloff = 3;
    auto* faded = dynamic_cast<l_fadedist*>(convert(p));
    ASSERT_NE(faded, nullptr);
    EXPECT_NE(dynamic_cast<l_projector_lw*>(faded->inner), nullptr);

    auto* plugin = dynamic_cast<l_lw*>(convert(params(kLwPluginLightType, 0)));
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->host, nullptr);
    EXPECT_EQ(plugin->instance, nullptr);
    EXPECT_EQ(plugin->photonShare(), 1.0f);
    TraceState ts;
    ts.init(0, 0);
    RayContextD hit;
    hit.rc.initBare(&ts);
    WeightSamplerNeutral lobe;
    Vec3f c{-1, -1, -1};
    plugin->illuminate(hit.rc, lobe, c);
    EXPECT_EQ(c, (Vec3f{0, 0, 0}));
    for (int32_t falloff : {1, 2, 3}) {
        auto* f = dynamic_cast<LightFilter*>(convert(params(kLwPluginLightType, falloff, 2)));
        ASSERT_NE(f, nullptr) << falloff;
        EXPECT_NE(dynamic_cast<l_lw*>(f->inner), nullptr) << falloff;
    }
}

// The projection image comes from the item's clip once it holds pixels.
TEST_F(LwLights, ProjectionImageFromTheClip)
{
    auto* light = new AnimLwLight(scene.get());
    light->retain();
    light->setLightType(2);
    lwo2_clip clip;
    light->setLightProjImage(&clip);
    LwLightParams p;
    light->evaluateParams(p);
    EXPECT_EQ(p.projection, nullptr);  // not loaded
    auto* picture = new BitmapFloatRGB();
    clip.image.assignCounted(picture);
    light->evaluateParams(p);
    EXPECT_EQ(p.projection, nullptr);  // no pixels yet
    picture->setSize(2, 2);
    light->evaluateParams(p);
    EXPECT_EQ(p.projection, picture);
    releaseCounted(light);
}

TEST_F(LwLights, ShadowsOnlyWhenTheSceneTracesThem)
{
    for (int32_t effects : {0, 1, 2, 3}) {
        scene->rayTraceEffects = effects;
        LwLightParams p = params(1, 0);
        ASSERT_NE(AnimLwLight::convertLight(p, pool, Vec3f{}, Mat3f::identity(), scene.get()), nullptr);
        EXPECT_EQ(p.shadowType, effects & 1) << effects;
    }
}

TEST_F(LwLights, PhotonFactorsWrapTheLight)
{
    Light* base = convert(params(1, 0));
    EXPECT_EQ(AnimLwLight::wrapPhotons(base, pool, 1, 1, false), base);
    auto* m = dynamic_cast<LightPhotonMultiplier*>(AnimLwLight::wrapPhotons(base, pool, 2, 1, false));
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->numberMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(m->powerMultiplier, 1.0f);
}

TEST_F(LwLights, ParamsFromTheEnvelopes)
{
    auto* light = new AnimLwLight(scene.get());
    light->retain();
    auto constant = [](double v) {
        auto* e = new Envelope();
        if (EnvelopeKey* k = e->appendKey()) k->set(float(v), 0.0f, EnvelopeKey::shapeTcb);
        return e;
    };
    light->setLightType(101);
    light->setLightSize(constant(1.0));
    light->setLightIntensity(constant(0.5));
    LwLightParams p;
    light->evaluateParams(p);
    EXPECT_DOUBLE_EQ(p.coneAngle, 0.5);  // the radius: half the size
    EXPECT_FLOAT_EQ(p.colour.x, 0.5f);
    EXPECT_DOUBLE_EQ(p.range, 1.0);
    releaseCounted(light);
}

TEST_F(LwLights, TheLightToneMapperSeesTheColourPerUnitIntensity)
{
    ToneMapperSettings settings;
    settings.a = 2.5f;
    settings.b = 0.6f;
    settings.kind = 2;  // gamma and exposure
    ObjectRef node;
    node.assignCounted(new MToneMapperSingle(settings));
    MultiAllocator<char> own(4096, 0);
    ToneMapper* oracle = buildToneMapper(settings, own);
    ASSERT_NE(oracle, nullptr);
    ASSERT_FALSE(oracle->isLinear());
    float unit[3] = {0.5f, 0.25f, 0.125f};
    oracle->mapRgb(unit);

    float rgb[3] = {1.0f, 0.5f, 0.25f};
    scene->toneMapLightColour(rgb, 2.0);  // no mapper yet: unchanged
    EXPECT_FLOAT_EQ(rgb[0], 1.0f);
    scene->lightTone.assign(node);
    scene->toneMapLightColour(rgb, 2.0);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(rgb[i], unit[i] * 2.0f) << i;
    float dark[3] = {1, 1, 1};
    scene->toneMapLightColour(dark, 0.0);  // no intensity to divide by
    EXPECT_FLOAT_EQ(dark[1], 1.0f);
}

TEST(PointerIndex, FindsThePositionsOfAddedPointers)
{
    // 1000 pointers 8 bytes apart (some buckets get several, each sorted),
    // one added twice (the first position wins), and pointers never added.
    static uint64_t slots[1000];
    PointerIndex index;
    EXPECT_EQ(index.find(&slots[0]), -1);  // nothing built yet
    for (int i = 999; i >= 0; --i) index.add(&slots[i], uint64_t(i) * 3);
    index.add(&slots[5], 77);
    EXPECT_EQ(index.find(&slots[5]), -1);  // not rebuilt since
    index.rebuild();
    EXPECT_EQ(index.total(), 1001u);
    EXPECT_EQ(index.bucketCount(), 250u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(index.find(&slots[i]), int64_t(i) * 3) << i;
    uint64_t other = 0;
    EXPECT_EQ(index.find(&other), -1);
    EXPECT_EQ(index.find(nullptr), -1);
    index.clearBuckets();
    EXPECT_EQ(index.total(), 0u);
    EXPECT_EQ(index.find(&slots[1]), -1);
    // Fewer than four pairs share one bucket.
    PointerIndex small;
    small.add(&slots[1], 1);
    small.add(&slots[0], 0);
    small.rebuild();
    EXPECT_EQ(small.bucketCount(), 1u);
    EXPECT_EQ(small.find(&slots[0]), 0);
    EXPECT_EQ(small.find(&slots[1]), 1);
}

TEST(OsLwo2Source, HoldsItsLightWaveData)
{
    ObjectRef r;
    OsLwo2* lw = new OsLwo2();
    r.assignCounted(lw);
    MeshExt* a = new MeshExt();
    ObjectRef ra;
    ra.assignCounted(a);
    lw->setLightWaveData(a);
    lw->setLightWaveData(a);
    EXPECT_EQ(a->useCount(), 2);
    lw->setLightWaveData(nullptr);
    EXPECT_EQ(a->useCount(), 1);
}

TEST(OsLwo2Source, LuminousSurfacesAreTagsThatEmit)
{
    ObjectRef r;
    OsLwo2* lw = new OsLwo2();
    r.assignCounted(lw);
    EXPECT_FALSE(lw->hasLuminousSurfaces());  // nothing loaded
    testutil::TestMesh mesh;
    testutil::setPoints(*mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    testutil::addPolygon(*mesh, {0, 1, 2}, 3);
    mesh->flushDynamicPolygons();
    lw->setLoadedMesh(mesh.m);
    EXPECT_FALSE(lw->hasLuminousSurfaces());  // tags 0 to 2 missing, tag 3 dark
    mesh->tags()->at(3)->ownEmitter = EmitterInfo{0.5f, 0};
    EXPECT_TRUE(lw->hasLuminousSurfaces());
}

// A transparent one-sided surface is made two-sided unless the scene's
// "airPolys" option says the object has air polygons; the option follows
// every build, as do the other LightWave options the surface node reads.
TEST(OsLwo2Source, AirPolygonsKeepTransparentSurfacesOneSided)
{
    auto* info = new Lwo2SurfaceInfo();
    ObjectRef holdInfo;
    holdInfo.assignCounted(info);
    info->surfacePool.emplace_back();
    lwo2_surface& glass = info->surfacePool.back();
    glass.reset();
    glass.transparency.value = 0.5f;
    info->surfaces.push_back(&glass);
    testutil::TestMesh mesh;
    testutil::setPoints(*mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    testutil::addPolygon(*mesh, {0, 1, 2}, 0);
    mesh->flushDynamicPolygons();
    ObjectRef r;
    OsLwo2* lw = new OsLwo2();
    r.assignCounted(lw);
    lw->setLightWaveData(info);

    oslwo_config options;
    ASSERT_TRUE(lw->bindSurfaces(*mesh.m, &options));
    Mesh::TagInfo* tag = mesh->tags()->at(0);
    EXPECT_EQ(tag->tagFlags & 0x20, 0x20u);
    auto* node = dynamic_cast<MLWSurface*>(tag->material);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->options.needAirPolys, 0);
    EXPECT_EQ(node->options.backsidePureTransmission, 1);

    options.needAirPolysFlag = 1;
    options.backsidePureTransmission = 0;
    options.blurDoubleSide = 1;
    options.blurredAccuracyThreshold = 0.25f;
    ASSERT_TRUE(lw->bindSurfaces(*mesh.m, &options));
    EXPECT_EQ(tag->material, node);  // the node stays, with this build's options
    EXPECT_EQ(tag->tagFlags & 0x20, 0u);
    EXPECT_EQ(node->options.needAirPolys, 1);
    EXPECT_EQ(node->options.backsidePureTransmission, 0);
    EXPECT_EQ(node->options.blurDoubleSide, 1);
    EXPECT_EQ(node->options.blurThreshold, 0.25f);
    EXPECT_EQ(node->options.source, lw);

    // A surface two-sided of its own stays so with air polygons.
    glass.sidedness = 3;
    ASSERT_TRUE(lw->bindSurfaces(*mesh.m, &options));
    EXPECT_EQ(tag->tagFlags & 0x20, 0x20u);
    glass.sidedness = 1;
    ASSERT_TRUE(lw->bindSurfaces(*mesh.m, nullptr));  // no scene: the defaults
    EXPECT_EQ(tag->tagFlags & 0x20, 0x20u);
    EXPECT_EQ(node->options.needAirPolys, 0);
}

// The loaded points through the object's transform: forward, reverse, or
// as loaded for any other byte; every build starts from the loaded points.
TEST(OsLwo2Source, AppliesTheTransformAfreshAtEveryBuild)
{
    testutil::TestMesh mesh;
    testutil::setPoints(*mesh, {{1, 0, 0}, {0, 1, 0}});
    ObjectRef r;
    OsLwo2* lw = new OsLwo2();
    r.assignCounted(lw);
    EXPECT_EQ(lw->applyTransform(), nullptr);  // nothing loaded yet
    lw->setLoadedMesh(mesh.m);
    Mat3f frame = Mat3f::identity();
    frame.setRow(0, Vec3f{2, 0, 0});
    ObjectTransform::fromMatrix(lw->transform, Vec3f{1, 2, 3}, frame);
    EXPECT_EQ(lw->transform.scale, (Vec3f{2, 1, 1}));
    EXPECT_TRUE(lw->transform.rotation.isIdentity());
    const struct {
        uint8_t byte;
        Vec3f first;
    } cases[] = {
        {8, {1, 0, 0}},           // not a transform: as loaded
        {1, {3, 2, 3}},           // (1, 0, 0) x M + (1, 2, 3)
        {1, {3, 2, 3}},           // again: not (5, 4, 6)
        {2, {0, -2, -3}},         // ((1, 0, 0) - (1, 2, 3)) x M^-1
        {0, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        lw->transformByte = c.byte;
        MeshExt* m = lw->applyTransform();
        ASSERT_EQ(m, mesh.m);
        float p[3];
        m->pointsMap()->getFloats(0.5f, 0, p);
        EXPECT_EQ((Vec3f{p[0], p[1], p[2]}), c.first) << int(c.byte);
    }
}

// ---------------------------------------------------------------- clips

class LwClips : public ::testing::Test {
protected:
    lwo2_clip& add(const char (&kind)[5], const char* name, int32_t index, int32_t sequence = 0, int32_t ref = 0)
    {
        auto clip = std::make_unique<lwo2_clip>();
        clip->clipKind = lwoId(kind);
        clip->name.assign(name);
        clip->clipNumber = index;
        clip->sequence = sequence;
        clip->referencedClip = ref;
        scene->clips.push_back(std::move(clip));
        return *scene->clips.back();
    }
    std::unique_ptr<AnimSceneLW> scene{new AnimSceneLW(nullptr)};
};

TEST_F(LwClips, DisplayNames)
{
    const struct {
        const char* kind;
        const char* file;
        int32_t sequence, ref;
        const char* shown;
    } cases[] = {
        {"STIL", "images/a.png", 0, 0, "a.png"},
        {"LREF", "x.png", 0, 0, "x.png"},
        {"LREF", "C:\\maps\\x.png", 0, 0, "x.png"},  // a different file of the same name
        {"LREF", "x.png", 0, 0, "x.png(1)"},
        {"ISEQ", "seq/f", 0, 0, "f (sequence)"},
        {"ISEQ", "seq/f", 1, 0, "f (sequence)+"},
        {"ISEQ", "seq/f", 3, 0, "f (sequence)+3"},
        {"XREF", "", 0, 1, "a.png(1)"},
        {"XREF", "", 0, 1, "a.png(2)"},
    };
    int32_t index = 1;
    for (const auto& c : cases) {
        char kind[5];
        std::memcpy(kind, c.kind, 5);
        add(kind, c.file, index++, c.sequence, c.ref);
    }
    scene->nameClips();
    for (size_t i = 0; i < scene->clips.size(); ++i)
        EXPECT_STREQ(scene->clips[i]->displayName.c_str(), cases[i].shown) << i;
}

TEST_F(LwClips, TheIndexTableSpansTheLargestIndex)
{
    add("STIL", "a.png", 0);
    add("STIL", "b.png", 5);
    scene->indexClips();
    EXPECT_EQ(scene->clipTableSize(), 6u);
    EXPECT_NE(scene->clipAt(0), nullptr);
    EXPECT_EQ(scene->clipAt(3), nullptr);
    EXPECT_STREQ(scene->clipAt(5)->name.c_str(), "b.png");
    EXPECT_EQ(scene->clipAt(6), nullptr);
    EXPECT_EQ(scene->clipAt(-1), nullptr);
    EXPECT_EQ(scene->clipImage(5).targetObject(), nullptr);
    // An index near the top of the file's range costs one entry.
    add("STIL", "c.png", 0x7FFFFFF0);
    scene->indexClips();
    EXPECT_EQ(scene->clipTableSize(), 0x7FFFFFF1u);
    EXPECT_NE(scene->clipAt(0x7FFFFFF0), nullptr);
}

TEST_F(LwClips, StillClipsLoadThroughTheSharedBitmapsAndReferencesFollow)
{
    // PNG files read through the imageio module.
    ModuleSet* modules = engineModuleSet();
    std::memset(modules, 0, sizeof *modules);
    registerImageioModule();
    ASSERT_TRUE(modules->init(nullptr));
    struct Release {
        ~Release() { engineModuleSet()->release(); }
    } release;
    const std::string file = "/usr/share/assimp/models/LWO/LWO2/boxuv.png";
    BitmapHolder store;
    add("STIL", file.c_str(), 0);
    add("ANIM", "movie.avi", 1);  // not a still: loads no image here
    add("XREF", "", 2, 0, 0);
    add("XREF", "", 3, 0, 1);
    add("XREF", "", 4, 0, 9);
    EXPECT_EQ(loadClipListImages(scene->clips, &store, 0.0f, nullptr), nullptr);
    auto* image = static_cast<Bitmap*>(scene->clips[0]->image.targetObject());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 512);
    EXPECT_EQ(scene->clips[2]->image.targetObject(), image);
    // References to a clip without image, or to no clip, stay without one.
    EXPECT_TRUE(scene->clips[3]->image.empty());
    EXPECT_TRUE(scene->clips[4]->image.empty());
    // Another list naming the file shares the store's bitmap.
    std::vector<std::unique_ptr<lwo2_clip>> other;
    other.push_back(std::make_unique<lwo2_clip>());
    other[0]->clipKind = lwoId("STIL");
    other[0]->name.assign(file.c_str());
    EXPECT_EQ(loadClipListImages(other, &store, 0.0f, nullptr), nullptr);
    EXPECT_EQ(other[0]->image.targetObject(), image);
    // The first still clip that cannot load stops the walk and is named.
    other.push_back(std::make_unique<lwo2_clip>());
    other.push_back(std::make_unique<lwo2_clip>());
    other[1]->clipKind = other[2]->clipKind = lwoId("STIL");
    other[1]->name.assign("/nonexistent/missing.png");
    other[2]->name.assign(file.c_str());
    EXPECT_STREQ(loadClipListImages(other, &store, 0.0f, nullptr), "/nonexistent/missing.png");
    EXPECT_TRUE(other[2]->image.empty());
    // By name: the file or the display name; the scene without an instance has no store.
    scene->nameClips();
    EXPECT_EQ(scene->findClip("boxuv.png"), scene->clips[0].get());
    EXPECT_EQ(scene->findClip(file.c_str()), scene->clips[0].get());
    EXPECT_EQ(scene->findClip("nothing.png"), nullptr);
    EXPECT_EQ(scene->clipImageByName("boxuv.png", 0).targetObject(), image);
    EXPECT_TRUE(scene->clipImageByName("nothing.png", 0).empty());
}

}  // namespace

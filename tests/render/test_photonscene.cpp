// Photon tracing over the render scene: a render's photon step traces the
// lights of the scene's groups, and a light whose portal the scene links to
// it (in its own group, or across groups by id) sends its photons through
// the portal alone, with the power that crosses it; a kept map renders
// alike on any number of threads.
#include <gtest/gtest.h>
#include "core/vecmath.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/zinstance.h"
#include "geometry/shapes/planar.h"
#include "image/bitmap_templates.h"
#include "gi/photonmap.h"
#include "lights/lights_create.h"
#include "lights/lights_simple.h"
#include "raytrace/scene/sceneholder.h"
#include "render/gipasses.h"
#include "render/photonscene.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/surfaces/diffusecreator.h"
#include "shading/textures/texture.h"
#include "tests/capturestream.h"
#include "tests/render/renderscenetest.h"

namespace {

constexpr float kPower = 2.0f;
// Solid angle of the 4 x 4 floor seen from one unit above its centre, and of
// the portal [0, 0.5]^2 at z = 0.5 seen from (0, 0, 1) (a quarter of the
// square [-0.5, 0.5]^2 half a unit below the light).
constexpr double kFloorSolidAngle = 3.7092;
constexpr double kPortalSolidAngle = kPiD / 6.0;

struct Totals : PhotonProcessor {
    uint64_t all = 0, outside = 0;
    double power = 0;
    void process(PhotonRecord& p) override
    {
        ++all;
        const float eps = 1e-3f;
        outside += p.position.x < -eps || p.position.x > 1 + eps || p.position.y < -eps || p.position.y > 1 + eps;
        const Vec3f c = p.power;
        power += (double(c.x) + c.y + c.z) / 3.0;
    }
};

// A 4 x 4 photon-map floor (model 10000) one unit below a fading point light.
class RenderPhotons : public RenderSceneTest<> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startInstance());
        // The photon surface is built with the scene's own GI parts.
        DiffuseCreator dc(pool, SF_DEFAULT);
        DiffuseSettings ds;
        ds.model = 10000;
        ds.giModels = giModelsOf(*scene);
        std::string error;
        floorSurface = dc.createDiffuse(&grey, ds, &error);
        ASSERT_NE(floorSurface, nullptr) << error;
        ObjectHolder* g = scene->defaultObjectGroup();
        sh_rectangle* r = newRectangle(g->shapePool());
        ASSERT_NE(r, nullptr);
        r->set(Vec3f{-2, -2, 0}, Vec3f{0, 4, 0}, Vec3f{4, 0, 0}, 1);  // normal up
        ASSERT_NE(g->addObject(r, floorSurface, nullptr), nullptr);
    }
    void TearDown() override
    {
        if (scene) giForgetScene(*scene);
        RenderSceneTest::TearDown();
    }

    // The light, added to the group as the portal commands add it.
    LightInfo* addLight(ObjectHolder* g)
    {
        l_fadepoint* l = newFadePointLight(&g->shapeStore, nullptr);
        EXPECT_NE(l, nullptr);
        if (!l) return nullptr;
        l->initPoint(Vec3f{0, 0, 1}, Vec3f{kPower, kPower, kPower});
        return g->addLight(l);
    }
    // A selection holding the square [0, 0.5]^2 at z = 0.5, a shape declared
    // but never added as an object: the portal is no obstacle itself.
    SkyportalGeometry* portal(ObjectHolder* g)
    {
        SkyportalGeometry* sel = g->newShapeSelection();
        EXPECT_NE(sel, nullptr);
        sh_rectangle* r = newRectangle(g->shapePool());
        EXPECT_NE(r, nullptr);
        if (!sel || !r) return nullptr;
        r->set(Vec3f{0, 0, 0.5f}, Vec3f{0.5f, 0, 0}, Vec3f{0, 0.5f, 0}, 2);
        sel->addSlot()->shape = r;
        return sel;
    }
    Totals trace()
    {
        EXPECT_EQ(scene->renderInit(scene->defaultView(), 0x31F), 1) << log->text();
        Totals t;
        PhotonMaps* maps = giPhotonMapsOf(*scene);
        EXPECT_NE(maps, nullptr);
        if (maps) maps->global.forEachPhoton(t);
        return t;
    }

    MultiAllocator<char> pool{1 << 14, 1 << 10};
    t_color grey{Rgba{0.5f, 0.5f, 0.5f, 1}};
    Surface* floorSurface = nullptr;
};

}  // namespace

// Without portals the light's photons reach the whole floor with the power
// of its solid angle.
TEST_F(RenderPhotons, ARenderTracesTheGroupsLights)
{
    ASSERT_NE(addLight(scene->defaultObjectGroup()), nullptr);
    const Totals t = trace();
    EXPECT_GT(t.all, 10000u);
    EXPECT_GT(t.outside, 0u);
    EXPECT_NEAR(t.power / (kPower * kFloorSolidAngle / (4 * kPiD)), 1.0, 0.02);
}

// The portal linked to the light in its own group ("sShapeSelectionLight")
// or across groups by id ("lightId" and "shapeSelectionId"): every photon
// passes the portal and lands in its shadow [0, 1]^2, with the power that
// crosses the portal. A caustics portal does not take part in the global
// maps: the light then shines on the whole floor.
TEST_F(RenderPhotons, APortalLetsThroughOnlyWhatCrossesIt)
{
    enum Form { SameGroup, ById, CausticsKind };
    for (Form form : {SameGroup, ById, CausticsKind}) {
        SCOPED_TRACE(form);
        TearDown();
        SetUp();
        SceneHolder* h = scene->holder();
        ObjectHolder* g = scene->defaultObjectGroup();
        if (form == ById) {
            ObjectHolder* lights = h->createGroup("lights", nullptr, false);
            ObjectHolder* windows = h->createGroup("windows", nullptr, false);
            LightInfo* item = addLight(lights);
            ASSERT_NE(item, nullptr);
            ASSERT_NE(lights->addLinkId(item, "window"), nullptr);
            CrossLink* l = windows->addPortalLink(portal(windows), "window", LINK_GLOBAL_PORTAL);
            ASSERT_NE(l, nullptr);
            l->weight = 1.0f;
        } else {
            LightInfo* item = addLight(g);
            ASSERT_NE(item, nullptr);
            CrossLink* l = g->addCrossLink(item, portal(g), nullptr,
                                           form == CausticsKind ? LINK_CAUSTICS_PORTAL : LINK_GLOBAL_PORTAL);
            ASSERT_NE(l, nullptr);
            l->weight = 1.0f;
        }
        h->lightsChanged();
        const Totals t = trace();
        EXPECT_GT(t.all, 10000u);
        if (form == CausticsKind) {
            EXPECT_GT(t.outside, 0u);
            EXPECT_NEAR(t.power / (kPower * kFloorSolidAngle / (4 * kPiD)), 1.0, 0.02);
        } else {
            EXPECT_EQ(t.outside, 0u);
            EXPECT_NEAR(t.power / (kPower * kPortalSolidAngle / (4 * kPiD)), 1.0, 0.02);
        }
        // The portal lists live only while photons are traced.
        for (LightInfo* li : h->allLights) EXPECT_EQ(li->portals, nullptr);
    }
}

// A kept map searched with a fixed radius (no start-radius jitter) renders
// bit for bit alike on 1 and 8 threads: the lookups share nothing a worker
// could change. The wall at z = 5 faces the default pinhole at the origin.
TEST_F(RenderPhotons, AKeptMapRendersAlikeOnOneAndEightThreads)
{
    ObjectHolder* g = scene->defaultObjectGroup();
    sh_rectangle* wall = newRectangle(g->shapePool());
    ASSERT_NE(wall, nullptr);
    wall->set(Vec3f{-3, -2, 5}, Vec3f{6, 0, 0}, Vec3f{0, 4, 0}, 3);  // normal -z
    ASSERT_NE(g->addObject(wall, floorSurface, nullptr), nullptr);
    LightInfo* light = addLight(g);
    ASSERT_NE(light, nullptr);
    static_cast<l_fadepoint*>(light->light)->initPoint(Vec3f{0.5f, 0.25f, 4}, Vec3f{kPower, kPower, kPower});
    RenderView* view = scene->defaultView();
    view->setSize(160, 100);
    view->cameraSettings.focal = 100.0f;

    auto render = [&](int32_t threads) {
        zi->setThreads(threads);
        EXPECT_EQ(view->render(nullptr), 1) << log->text();
        std::vector<rgb> out;
        if (BitmapFloatRGB* b = view->displayBuffer())
            for (int32_t y = 0; y < b->height(); ++y)
                for (int32_t x = 0; x < b->width(); ++x) out.push_back(b->getPixelRGB(x, y));
        return out;
    };
    render(1);
    PhotonMaps* maps = giPhotonMapsOf(*scene);
    ASSERT_NE(maps, nullptr);
    ASSERT_GT(maps->global.photonCount, 10000u);
    // The map stays; its filter becomes a fixed radius.
    PhotonFilterSettings& f = maps->analysis.global;
    f.minFilterSize = 0.15f;
    f.maxFilterSize = 0;
    f.growth = 0;
    f.jitter = 0;
    const uint64_t photons = maps->global.photonCount;
    const std::vector<rgb> one = render(1);
    const std::vector<rgb> eight = render(8);
    EXPECT_EQ(maps->global.photonCount, photons) << "the map was traced again";
    ASSERT_EQ(one.size(), size_t(160 * 100));
    ASSERT_EQ(eight.size(), one.size());
    size_t lit = 0, differ = 0;
    for (size_t i = 0; i < one.size(); ++i) {
        lit += one[i].r > 0.0f;
        differ += std::memcmp(&one[i], &eight[i], sizeof(rgb)) != 0;
    }
    EXPECT_GT(lit, one.size() / 2);
    EXPECT_EQ(differ, 0u);
}

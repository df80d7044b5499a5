// A traced scene of the photon tracing tests: a 4 x 4 square one unit below
// a fading point light, and the maps and settings of one build.
#pragma once

#include <gtest/gtest.h>
#include "core/vecmath.h"

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/shapes/planar.h"
#include "gi/photontracer.h"
#include "gi/surfacepm.h"
#include "lights/lights_create.h"
#include "lights/lights_simple.h"
#include "raytrace/scene/lightrecords.h"
#include "raytrace/scene/objectholder.h"
#include "tests/gi/photonfixture.h"
#include "tests/shading/shadingscene.h"

namespace tracetest {

// Solid angle of a 4 x 4 square seen from one unit above its centre.
constexpr double kSquareSolidAngle = 3.7092;

struct HeapFree {
    void operator()(Light* l) const { freeHeapLight(l); }
};

// A traced scene of one light L (its own kind), with its power table and
// list; the derived scene makes its objects, then calls addLight().
template <class L>
class OneLightScene : public PhotonScene {
public:
    explicit OneLightScene(L* l) : light(l) {}
    const PhotonShapePicker* shapePicker() override { return withPicker ? &picker : nullptr; }
    void bindState(TraceState& state, int worker) override { scene.bind(state, worker); }
    const LightPowerTable& lightTable() override { return table; }
    const LightList* lights() override { return &list; }

    shadingtest::TestScene scene;
    std::unique_ptr<L, HeapFree> light;
    LightInfo info;
    LightHolder holder;
    LightPowerTable table;
    Light* ptrs[1];
    LightList list{0, nullptr};
    PhotonShapePicker picker;
    bool withPicker = false;

protected:
    void addLight()
    {
        info.light = light.get();
        holder.entries = &info;
        holder.count = 1;
        LightHolder* groups[1] = {&holder};
        SceneLightIterator it(groups, 1);
        EXPECT_TRUE(table.build(nullptr, it));
        ptrs[0] = light.get();
        list = LightList{1, ptrs};
    }
    // The shape-sampled emission aimed at the given objects.
    void aimAt(const std::vector<ShapeObject*>& objects)
    {
        EXPECT_TRUE(picker.build(objects.data(), objects.size()));
        withPicker = true;
    }
};

// A 4 x 4 square in z = 0, facing a fading point light at (0, 0, 1).
class SquareScene : public OneLightScene<l_fadepoint> {
public:
    SquareScene(Surface* surface, float power, int threads = 1)
        : OneLightScene<l_fadepoint>(newFadePointLight(nullptr, nullptr))
    {
        light->initPoint(Vec3f{0, 0, 1}, Vec3f{power, power, power});
        scene.squareZ(0.0f, 2.0f, surface, true);
        scene.build(threads);
        addLight();
    }
    // Turns on the shape-sampled emission over every object of the scene.
    void usePicker()
    {
        std::vector<ShapeObject*> objects;
        scene.group->forEachObject([&](ShapeObject* o) { objects.push_back(o); });
        aimAt(objects);
    }
    bool photonShadowTest() override { return shadowTest; }

    bool shadowTest = false;
};

struct Traced {
    PhotonMapRecord settings;
    PhotonMaps maps;
    phtest::Context context;
    t_color texture{Rgba{0.5f, 0.5f, 0.5f, 1}};
    SurfacePmDirect surface{&maps, &texture};

    explicit Traced(double count, float refine = 0, int threads = 1, EasyThreadsGroup* group = nullptr)
        : context(threads, group)
    {
        settings.globalBuild.photons = count;
        settings.globalBuild.extraSamples = refine;
        maps.settings = &settings;
    }
    int trace(SquareScene& s) { return maps.tracePhotons(s, &context, kBuildGlobal, "global"); }
    double totalPower()
    {
        PhotonProcessorStats st;
        maps.global.forEachPhoton(st);
        return (double(st.sum[0]) + st.sum[1] + st.sum[2]) / 3.0;
    }
};

const float kPower = 2.0f;
const double kExpected = kPower * kSquareSolidAngle / (4.0 * kPiD);

// The square [0, 0.5]^2 at z = 0.5, halfway between the light at (0, 0, 1)
// and the floor: its shadow on the floor is [0, 1]^2. The portal group is
// not traced, as portal selections usually are not.
struct Portal {
    ObjectHolder group;
    SkyportalGeometry selection;
    GroupLight light{nullptr, nullptr, 0.0f};

    Portal(SquareScene& s, bool facingLight, float weight = 1.0f)
    {
        sh_rectangle* r = newRectangle(group.shapePool());
        EXPECT_NE(r, nullptr);
        const Vec3f e1{0.5f, 0, 0}, e2{0, 0.5f, 0};
        if (facingLight) r->set(Vec3f{0, 0, 0.5f}, e1, e2, 1);
        else r->set(Vec3f{0, 0, 0.5f}, e2, e1, 1);
        EXPECT_NE(group.addObject(r, nullptr, nullptr, 0), nullptr);
        selection.addSlot()->shape = r;
        light.light = s.light.get();
        PortalPair pair{&selection, weight};
        buildPortalDistribution(light, &pair, 1);
        EXPECT_NE(light.portals, nullptr);
        s.info.portals = light.portals;
    }
    ~Portal() { light.freePortals(); }
};


}  // namespace tracetest

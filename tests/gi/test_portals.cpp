// The portal strategy of photon tracing: a light with a sky portal sends its
// photons through the portal only, with the power that crosses it.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/shapes/planar.h"
#include "raytrace/scene/lightrecords.h"
#include "raytrace/scene/objectholder.h"
#include "tests/gi/tracingscene.h"

using tracetest::kPi;
using tracetest::kPower;
using tracetest::SquareScene;
using tracetest::Traced;

namespace {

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
        s.info.skyPortals = light.portals;
    }
    ~Portal() { light.freePortals(); }
};

struct Outside : PhotonProcessor {
    uint64_t n = 0, all = 0;
    void process(PhotonRecord& p) override
    {
        ++all;
        const float eps = 1e-3f;
        n += p.position.x < -eps || p.position.x > 1 + eps || p.position.y < -eps || p.position.y > 1 + eps;
    }
};

}  // namespace

// Through the portal the floor receives exactly the power the portal lets
// through, phi x omega / (4 pi) with omega = pi / 6 for the quarter square
// seen from above its corner, and none outside the portal's shadow; the
// portal's orientation does not matter.
TEST(PhotonPortals, PhotonsReachOnlyThePortalsArea)
{
    const double expected = kPower * (kPi / 6.0) / (4.0 * kPi);
    for (bool facing : {true, false}) {
        Traced t(2e5);
        SquareScene s(&t.surface, kPower);
        Portal portal(s, facing);
        ASSERT_EQ(t.trace(s), 1);
        Outside out;
        t.maps.global.forEachPhoton(out);
        EXPECT_GT(out.all, 100000u) << "every photon through the portal lands on the floor";
        EXPECT_EQ(out.n, 0u);
        EXPECT_NEAR(t.totalPower() / expected, 1.0, 0.02) << "facing " << facing;
    }
}

// A portal list of total weight 0.5 sends half the photons through the
// portal and half by the light's own strategies: each half carries its
// strategy's power at half strength.
TEST(PhotonPortals, APartialWeightSplitsThePhotons)
{
    Traced t(2e5);
    SquareScene s(&t.surface, kPower);
    Portal portal(s, true, 0.5f);
    ASSERT_EQ(t.trace(s), 1);
    Outside out;
    t.maps.global.forEachPhoton(out);
    EXPECT_GT(out.n, 0u) << "the light's own photons also land outside the portal's shadow";
    const double throughPortal = kPower * (kPi / 6.0) / (4.0 * kPi);
    EXPECT_NEAR(t.totalPower() / (0.5 * throughPortal + 0.5 * tracetest::kExpected), 1.0, 0.02);
}

// The portal strategy of photon tracing: a light with a sky portal sends its
// photons through the portal only, with the power that crosses it.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/gi/tracingscene.h"

using tracetest::kPower;
using tracetest::Portal;
using tracetest::SquareScene;
using tracetest::Traced;

namespace {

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
    const double expected = kPower * (kPiD / 6.0) / (4.0 * kPiD);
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
    const double throughPortal = kPower * (kPiD / 6.0) / (4.0 * kPiD);
    EXPECT_NEAR(t.totalPower() / (0.5 * throughPortal + 0.5 * tracetest::kExpected), 1.0, 0.02);
}

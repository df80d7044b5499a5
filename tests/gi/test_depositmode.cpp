// Deposit mode of the photon-map surfaces: the gathered indirect light and
// the direct light go into the "Global indirect" and "Global" maps.
#include <gtest/gtest.h>

#include <vector>

#include "gi/gisurfaces.h"
#include "gi/photonmap.h"
#include "gi/surfacepm.h"
#include "raytrace/photondeposits.h"
#include "tests/shading/shadingscene.h"

namespace {

class Recorder final : public PhotonDepositTarget {
public:
    void depositHit(RayContext&, const Vec3f&, const Vec3f&, uint32_t) override {}
    void depositInto(bool indirect, RayContext&, const Vec3f& colour) override
    {
        (indirect ? indirects : globals).push_back(colour);
    }
    std::vector<Vec3f> indirects, globals;
};

// Emits 1 and counts the rays that reach it.
class CountingLamp final : public Surface {
public:
    void shadeColor(RayContext&, Vec3f& c, void*) override
    {
        ++hits;
        c = Vec3f{1, 1, 1};
    }
    int hits = 0;
};

struct DepositScene {
    shadingtest::TestScene scene;
    TraceState ts;
    PhotonMaps maps;
    t_color colour;
    SurfacePmDirect floor{&maps, &colour};
    CountingLamp lamp;
    shadingtest::PointLight light{{0, 0, 0.5f}, {2, 2, 2}};
    Recorder recorder;

    explicit DepositScene(float grey) : colour(Rgba{grey, grey, grey, 1})
    {
        floor.flags |= 0x8;  // takes part in the indirect map
        scene.squareZ(0.0f, 50.0f, &floor, true);
        scene.squareZ(1.0f, 50.0f, &lamp, false);
        scene.addLight(&light);
        scene.build(1);
        scene.bind(ts, 0);
        ts.photonDeposits = &recorder;
    }
    Vec3f shade()
    {
        RayContextD r;
        shadingtest::primary(r, ts, {0.1f, 0.2f, 0.5f}, {0, 0, -1});
        r.rc.flags |= 0x80;
        Vec3f c;
        r.rc.traceColor(c);
        return c;
    }
};

}  // namespace

TEST(DepositMode, BlackColourTracesNothingButStillDepositsDirectLight)
{
    DepositScene s(0.0f);
    const Vec3f c = s.shade();
    EXPECT_EQ(s.lamp.hits, 0);
    ASSERT_EQ(s.recorder.indirects.size(), 1u);
    EXPECT_EQ(s.recorder.indirects[0], (Vec3f{0, 0, 0}));
    ASSERT_EQ(s.recorder.globals.size(), 1u);
    EXPECT_GT(s.recorder.globals[0].x, 0.0f);
    EXPECT_EQ(c, (Vec3f{0, 0, 0}));
}

TEST(DepositMode, DimColourTakesOneRayHalfTheTime)
{
    DepositScene s(0.3f);
    const int trials = 2000;
    double indirect = 0.0;
    for (int i = 0; i < trials; ++i) {
        s.recorder.indirects.clear();
        s.shade();
        ASSERT_EQ(s.recorder.indirects.size(), 1u);
        const float v = s.recorder.indirects[0].x;
        // Either nothing or one lamp ray divided by 0.5.
        EXPECT_TRUE(v == 0.0f || v == 2.0f) << v;
        indirect += v;
    }
    EXPECT_NEAR(double(s.lamp.hits) / trials, 0.5, 0.04);
    EXPECT_NEAR(indirect / trials, 1.0, 0.08);
}

// A photon reaching the front of a photon-map surface is stored with a mask
// that holds the surface's needs: the global map takes it (mask bits 0x15),
// as the surfaces' own estimate reads that map. A surface made as the
// surface command makes it (group bits alone in its flag word) stored none,
// and pmPrecached, pmBaked, pmShaded, pmbShaded and pmmcShaded rendered black
// or without indirect light.
TEST(DepositMode, PhotonMapSurfacesKeepTheirPhotons)
{
    class Masks final : public PhotonDepositTarget {
    public:
        void depositHit(RayContext&, const Vec3f&, const Vec3f&, uint32_t mask) override { masks.push_back(mask); }
        void depositInto(bool, RayContext&, const Vec3f&) override {}
        std::vector<uint32_t> masks;
    };
    PhotonMaps maps;
    t_color colour(Rgba{0.75f, 0.75f, 0.75f, 1});
    GiAproxerPrecomputed precomputed(&maps);
    GiAproxerBaked baked(&maps);
    FgQstat gatherer(FgSampling{});
    SurfacePmAprox pmPrecached(&maps, &colour, &precomputed);
    SurfacePmAprox pmBaked(&maps, &colour, &baked);
    SurfacePmFg pmmcShaded(&maps, &colour, &precomputed, &gatherer, nullptr, 0);
    SurfacePmFg pmbShaded(&maps, &colour, &baked, &gatherer, nullptr, 0);
    struct Row {
        const char* name;
        Surface* surface;
    };
    for (const Row& row : {Row{"pmPrecached", &pmPrecached}, Row{"pmBaked", &pmBaked},
                           Row{"pmmcShaded", &pmmcShaded}, Row{"pmbShaded", &pmbShaded}}) {
        SCOPED_TRACE(row.name);
        Masks target;
        TraceState ts;
        ts.photonDeposits = &target;
        RayContextD r;
        r.rc.initBare(&ts);
        r.rc.flags |= 0x80;  // the global photon pass
        r.rc.direction = Vec3f{0, 0, -1};
        r.rc.geometricNormal = r.rc.workingNormal = r.rc.shadingNormal = Vec3f{0, 0, 1};
        row.surface->photonDeposit(r.rc, Vec3f{1, 1, 1});
        ASSERT_EQ(target.masks.size(), 1u);
        EXPECT_NE(target.masks[0] & 0x15u, 0u) << std::hex << target.masks[0];
        // From behind, nothing is stored.
        r.rc.direction = Vec3f{0, 0, 1};
        row.surface->photonDeposit(r.rc, Vec3f{1, 1, 1});
        EXPECT_EQ(target.masks.size(), 1u);
    }
}

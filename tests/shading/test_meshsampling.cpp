// Meshes turned into points: the random sampler repeats itself, its weights
// add up to the area and sheets facing apart keep their samples; the
// tessellation sampler covers every triangle; the grid sampler keeps one
// front hit per ray over a closed cube, the same on any number of threads.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/threads.h"
#include "geometry/mesh/meshsampling.h"
#include "geometry/mesh/vertexmap.h"
#include "shading/objects/meshgridsampler.h"
#include "tests/capturestream.h"
#include "tests/meshbuild.h"

namespace {

using testutil::TestMesh;

std::vector<float> values(VmapNDim* map)
{
    std::vector<float> out;
    if (!map) return out;
    out.assign(map->rowData(0), map->rowData(0) + map->elementCount() * uint64_t(map->dimension()));
    return out;
}

// The cube [-1, 1]^3 with outward faces.
void cube(MeshExt& m)
{
    testutil::setPoints(m, {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}});
    for (const auto& f : std::vector<std::vector<uint64_t>>{{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                                            {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}})
        testutil::addPolygon(m, f, 2);
    m.flushDynamicPolygons();
}

TEST(RandomSampler, RepeatsWeighsTheAreaAndKeepsItsDistance)
{
    TestMesh m;
    cube(*m);
    std::unique_ptr<VmapNDim> a(samplePoints(*m, 0.2f, 2, 0, 0.5f, nullptr));
    std::unique_ptr<VmapNDim> b(samplePoints(*m, 0.2f, 2, 0, 0.5f, nullptr));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(values(a.get()), values(b.get()));
    ASSERT_EQ(a->dimension(), 8);
    const uint64_t n = a->elementCount();
    ASSERT_GT(n, 100u);
    double weights = 0;
    for (uint64_t i = 0; i < n; ++i) {
        const float* r = a->rowData(i);
        weights += r[3];
        // On the surface, with the face's outward normal and its tag.
        const float big = std::max(std::fabs(r[0]), std::max(std::fabs(r[1]), std::fabs(r[2])));
        EXPECT_NEAR(big, 1.0f, 1e-5f);
        EXPECT_NEAR(r[0] * r[4] + r[1] * r[5] + r[2] * r[6], 1.0f, 1e-5f);
        EXPECT_EQ(r[7], 2.0f);
        for (uint64_t j = 0; j < i; ++j) {
            const float* q = a->rowData(j);
            const float d2 = (r[0] - q[0]) * (r[0] - q[0]) + (r[1] - q[1]) * (r[1] - q[1]) + (r[2] - q[2]) * (r[2] - q[2]);
            const float k = r[4] * q[4] + r[5] * q[5] + r[6] * q[6];
            ASSERT_FALSE(k > 0.0f && d2 < 0.04f * k * k) << i << " " << j;
        }
    }
    EXPECT_NEAR(weights, 24.0, 1e-3);
    // Fewer values per record on request; a density that is not positive gives nothing.
    std::unique_ptr<VmapNDim> three(samplePoints(*m, 0.2f, 2, 3, 0.5f, nullptr));
    ASSERT_TRUE(three);
    EXPECT_EQ(three->dimension(), 3);
    EXPECT_EQ(three->elementCount(), n);
    EXPECT_EQ(samplePoints(*m, 0.0f, 1, 0, 0.5f, nullptr), nullptr);
    EXPECT_EQ(samplePoints(*m, -1.0f, 1, 0, 0.5f, nullptr), nullptr);
}

TEST(RandomSampler, SheetsFacingApartKeepTheirSamples)
{
    // Two unit squares 0.01 apart, facing away from each other, density 0.1.
    TestMesh m;
    testutil::setPoints(*m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0.01f}, {1, 0, 0.01f}, {1, 1, 0.01f}, {0, 1, 0.01f}});
    testutil::addPolygon(*m, {0, 3, 2, 1});
    testutil::addPolygon(*m, {4, 5, 6, 7});
    m->flushDynamicPolygons();
    std::unique_ptr<VmapNDim> s(samplePoints(*m, 0.1f, 4, 0, 0.5f, nullptr));
    ASSERT_TRUE(s);
    int down = 0, up = 0;
    for (uint64_t i = 0; i < s->elementCount(); ++i) (s->rowData(i)[6] > 0 ? up : down)++;
    EXPECT_GT(down, 40);
    EXPECT_GT(up, 40);
    EXPECT_LT(std::abs(up - down), (up + down) / 4);
}

TEST(TessellationSampler, CoversEveryFace)
{
    TestMesh m;
    cube(*m);
    std::unique_ptr<VmapNDim> t(tessellatePoints(*m, 0.25f, 0, 0.5f, nullptr));
    ASSERT_TRUE(t);
    ASSERT_GT(t->elementCount(), 12u);
    int faces[6] = {};
    for (uint64_t i = 0; i < t->elementCount(); ++i) {
        const float* r = t->rowData(i);
        for (int k = 0; k < 3; ++k)
            if (std::fabs(r[4 + k]) > 0.99f) ++faces[2 * k + (r[4 + k] > 0)];
    }
    for (int f : faces) EXPECT_GT(f, 0);
}

TEST(GridSampler, FrontHitsOnlyAndTheSameOnAnyThreadCount)
{
    TestMesh m;
    cube(*m);
    Mat3f identity{};
    for (int i = 0; i < 3; ++i) identity.m[i][i] = 1.0f;
    testutil::CaptureStream log;
    std::unique_ptr<VmapNDim> one(gridSamplePoints(*m, nullptr, 1, identity, 0.1f, 0, &log));
    ASSERT_TRUE(one);
    // 20 x 20 cells, one hit each on the face at z = -1, facing the rays.
    ASSERT_EQ(one->dimension(), 7);
    ASSERT_EQ(one->elementCount(), 400u);
    for (uint64_t i = 0; i < 400; ++i) {
        const float* r = one->rowData(i);
        EXPECT_NEAR(r[2], -1.0f, 1e-5f);
        EXPECT_NEAR(r[3], 1.0f, 1e-5f);
        EXPECT_NEAR(r[6], -1.0f, 1e-5f);
    }
    for (int threads : {2, 8}) {
        std::unique_ptr<EasyThreadsGroup> group(newThreadGroup());
        std::unique_ptr<VmapNDim> many(gridSamplePoints(*m, group.get(), threads, identity, 0.1f, 0, &log));
        ASSERT_TRUE(many);
        EXPECT_EQ(values(many.get()), values(one.get())) << threads;
    }
    EXPECT_EQ(gridSamplePoints(*m, nullptr, 1, identity, 0.0f, 0, &log), nullptr);
}

}  // namespace

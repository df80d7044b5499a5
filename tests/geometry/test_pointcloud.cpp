// The point-cloud connector: the small clouds worked by hand, points that
// polygons already use, and a large jittered grid whose surface must be a
// manifold of one orientation, grown without deep recursion.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

#include "geometry/mesh/pointcloud.h"
#include "tests/meshbuild.h"

namespace {

using testutil::TestMesh;

Vec3f normalOf(MeshExt& m, uint64_t i, const std::vector<Vec3f>& pts)
{
    const PolygonRecord& p = m.polygons[i];
    const Vec3f a = pts[p.indices[0]], b = pts[p.indices[1]], c = pts[p.indices[2]];
    return cross(b - a, c - a);
}

TEST(PointCloud, SmallClouds)
{
    {
        TestMesh m;
        testutil::setPoints(*m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        EXPECT_EQ(PointCloudConnector(*m).run(), 1u);
        EXPECT_EQ(m->polygonCount, 1u);
    }
    {
        // The unit square: two triangles over one diagonal, turned alike.
        const std::vector<Vec3f> pts{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        TestMesh m;
        testutil::setPoints(*m, pts);
        EXPECT_EQ(PointCloudConnector(*m).run(), 2u);
        ASSERT_EQ(m->polygonCount, 2u);
        EXPECT_GT(dot(normalOf(*m, 0, pts), normalOf(*m, 1, pts)), 0.0f);
        int shared = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) shared += m->polygons[0].indices[i] == m->polygons[1].indices[j];
        EXPECT_EQ(shared, 2);
    }
    {
        // On one line: the degenerate start triangle and nothing across it.
        TestMesh m;
        testutil::setPoints(*m, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
        EXPECT_EQ(PointCloudConnector(*m).run(), 1u);
    }
    {
        // Two points: nothing.
        TestMesh m;
        testutil::setPoints(*m, {{0, 0, 0}, {1, 0, 0}});
        EXPECT_EQ(PointCloudConnector(*m).run(), 0u);
        EXPECT_EQ(m->polygonCount, 0u);
    }
}

TEST(PointCloud, PointsOfPolygonsStayOut)
{
    TestMesh m;
    testutil::setPoints(*m, {{5, 5, 5}, {6, 5, 5}, {5, 6, 5}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    testutil::addPolygon(*m, {0, 1, 2});
    m->flushDynamicPolygons();
    EXPECT_EQ(PointCloudConnector(*m).run(), 2u);
    ASSERT_EQ(m->polygonCount, 3u);
    for (uint64_t i = 1; i < 3; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_GE(m->polygons[i].indices[k], 3u);
}

// 10^5 jittered grid points in a plane: a few hundred thousand triangles,
// every edge in at most two of them, all facing one way.
TEST(PointCloud, LargeGridIsAManifoldOfOneOrientation)
{
    const int side = 317;  // 100489 points
    std::mt19937 random(3);
    std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
    std::vector<Vec3f> pts;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) pts.push_back(Vec3f{float(x) + jitter(random), float(y) + jitter(random), 0});
    TestMesh m;
    testutil::setPoints(*m, pts);
    const uint64_t made = PointCloudConnector(*m).run();
    EXPECT_GT(made, uint64_t(side - 1) * uint64_t(side - 1));
    ASSERT_EQ(m->polygonCount, made);
    std::map<std::pair<uint64_t, uint64_t>, int> uses;
    int up = 0;
    for (uint64_t i = 0; i < m->polygonCount; ++i) {
        const PolygonRecord& p = m->polygons[i];
        for (int k = 0; k < 3; ++k) {
            uint64_t a = p.indices[k], b = p.indices[(k + 1) % 3];
            ++uses[std::make_pair(std::min(a, b), std::max(a, b))];
        }
        up += normalOf(*m, i, pts).z > 0.0f;
    }
    for (const auto& e : uses) ASSERT_LE(e.second, 2);
    EXPECT_TRUE(up == 0 || up == int(made));
}

}  // namespace

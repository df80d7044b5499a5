// The irradiance cache under several workers: records inserted while others
// read, a cache filled once and then only read answering the same on one
// and on eight threads, and the single-threaded flag on several threads.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "tests/gi/gibox.h"

using gitest::GiBox;
using gitest::Hybrid;

namespace {

struct SharedBox {
    GiBox box;
    t_color albedo{Rgba{0.5f, 0.5f, 0.5f, 1}};
    Hybrid* wall = nullptr;
    std::unique_ptr<Hybrid> owned;

    // flags: the cache's gradientsFlags at its initialisation (-1: the default).
    explicit SharedBox(int threads, int32_t flags = -1)
    {
        if (flags >= 0) box.irr.gradientsFlags = flags;
        GiModelParts parts = box.parts(64, 64);
        box.mesh.exit();
        box.mesh.build(64, 1, threads);
        DiffuseSettings ds;
        ds.model = 41100;
        std::string error;
        Surface* diffuse = createGiDiffuse(box.pool, &albedo, ds, SF_DEFAULT, parts, &error);
        owned.reset(new Hybrid(Vec3f{1, 1, 1}, diffuse));
        box.build(owned.get(), 1.0f, threads);
    }
    // Directions of the primary rays, the same for every run.
    static Vec3f direction(int i)
    {
        const float z = 2.0f * float((i * 37) % 101) / 100.0f - 1.0f, phi = 0.7f * float(i);
        const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return Vec3f{s * std::cos(phi), s * std::sin(phi), z};
    }
    std::vector<Vec3f> render(int threads, int rays)
    {
        std::vector<Vec3f> out(static_cast<size_t>(rays));
        std::vector<std::thread> workers;
        for (int w = 0; w < threads; ++w)
            workers.emplace_back([&, w] {
                TraceState ts;
                box.scene.bind(ts, w);
                ts.maxDepth = 30;
                ts.minWeight = 0.02f;
                for (int i = w; i < rays; i += threads) {
                    RayContextD r;
                    shadingtest::primary(r, ts, {0.1f, -0.2f, 0.05f}, direction(i));
                    r.rc.traceColor(out[size_t(i)]);
                }
            });
        for (auto& t : workers) t.join();
        return out;
    }
};

}  // namespace

TEST(FinalGatherThreads, InsertingWhileReading)
{
    SharedBox s(8);
    const std::vector<Vec3f> image = s.render(8, 400);
    EXPECT_GT(s.box.tree.recordCount(), 50u);
    double mean = 0.0;
    for (const Vec3f& c : image) mean += c.x;
    EXPECT_NEAR(mean / double(image.size()), 2.0, 0.05);
}

TEST(FinalGatherThreads, FilledCacheReadsTheSameOnOneAndEightThreads)
{
    SharedBox s(8);
    s.render(4, 300);
    const size_t records = s.box.tree.recordCount();
    ASSERT_GT(records, 0u);
    // Only read from now on: gradients, records computed in refinement passes alone.
    s.box.irr.gradientsFlags = 5;
    const std::vector<Vec3f> one = s.render(1, 300);
    const std::vector<Vec3f> eight = s.render(8, 300);
    EXPECT_EQ(s.box.tree.recordCount(), records);
    for (size_t i = 0; i < one.size(); ++i) ASSERT_EQ(one[i], eight[i]) << i;
}

TEST(FinalGatherThreads, OfflineBlurReadsTheSecondTreeWhileOthersInsertIntoIt)
{
    // Every new record is looked up in the second tree and copied into it:
    // workers read it while others insert (clean only under its lock).
    SharedBox s(8);
    s.box.irr.irradianceBlurOffline = 2.0f;
    s.box.tree.ensureSecondTree();
    const std::vector<Vec3f> image = s.render(8, 300);
    ASSERT_NE(s.box.tree.second(), nullptr);
    EXPECT_GT(s.box.tree.recordCount(), 20u);
    EXPECT_EQ(s.box.tree.second()->recordCount(), s.box.tree.recordCount());
    for (const Vec3f& c : image) ASSERT_TRUE(std::isfinite(c.x) && c.x >= 0.0f) << c.x;
}

TEST(FinalGatherThreads, TheSingleThreadedFlagDropsTheLockOnlyOnOneThread)
{
    // Value 8 asks for a tree without the reader lock: on eight workers that
    // insert while others read, the tree keeps its lock (the
    // ThreadSanitizer tree saw the unlocked readers race with the writers).
    SharedBox many(8, 7 | kIllumSingleThreaded);
    EXPECT_FALSE(many.box.tree.singleThreaded());
    const std::vector<Vec3f> image = many.render(8, 400);
    EXPECT_GT(many.box.tree.recordCount(), 50u);
    double mean = 0.0;
    for (const Vec3f& c : image) mean += c.x;
    EXPECT_NEAR(mean / double(image.size()), 2.0, 0.05);

    // On one thread the flag holds, and the picture is the locked one.
    SharedBox lockFree(1, 7 | kIllumSingleThreaded), locked(1, 7);
    EXPECT_TRUE(lockFree.box.tree.singleThreaded());
    EXPECT_FALSE(locked.box.tree.singleThreaded());
    const std::vector<Vec3f> a = lockFree.render(1, 150), b = locked.render(1, 150);
    EXPECT_EQ(lockFree.box.tree.recordCount(), locked.box.tree.recordCount());
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << i;
}

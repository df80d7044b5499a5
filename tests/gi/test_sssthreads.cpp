// Lookups of the subsurface cache from eight threads at once answer what
// one thread answers (run under ThreadSanitizer with the thread tests).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "gi/sss.h"

// One octree of 1,600 samples is built, reduced and given its irradiance on the main thread; 200
// points are then looked up serially and again by eight threads sharing the cache, dipole and
// points. Each thread fills its own result vector, compared after the joins.
TEST(SssThreads, ConcurrentLookupsMatchTheSerialOnes)
{
    std::vector<SssSample> samples;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j) {
            SssSample s;
            s.position = Vec3f{i * 0.1f, j * 0.1f, 0.01f * float((i * j) % 7)};
            s.normal = Vec3f{0, 0, 1};
            s.area = 0.01f;
            s.spacing = 0.1f;
            s.irradiance = Vec3f{0.01f, 0.02f * float(i % 3), 0.005f};
            samples.push_back(s);
        }
    SssCache cache;
    cache.build(samples, 8, 20);
    cache.reduce();
    cache.computeIrradiance(nullptr);
    const float sp[3] = {1, 2, 3}, sa[3] = {0.1f, 0.5f, 1};
    SssDipole d;
    d.setup(sp, sa, 1.3f, 0.1f, 1, 1);
    std::vector<Vec3f> points;
    for (int k = 0; k < 200; ++k) points.push_back(Vec3f{0.02f * k, 4.0f - 0.019f * k, 0.003f * (k % 11)});
    std::vector<float> serial(points.size() * 3);
    for (size_t k = 0; k < points.size(); ++k) cache.lookup(points[k], d, &serial[k * 3]);
    // Sized in full before any thread starts, so no worker's write reallocates.
    std::vector<std::vector<float>> got(8, std::vector<float>(points.size() * 3));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            // Each thread starts elsewhere in the list.
            for (size_t k = 0; k < points.size(); ++k) {
                // Thread 7 starts at point 175 and wraps to 0 after 25 lookups.
                const size_t i = (k + size_t(t) * 25) % points.size();
                // Stored by point, not by step, so each vector lines up with the serial one.
                cache.lookup(points[i], d, &got[size_t(t)][i * 3]);
            }
        });
    for (std::thread& th : threads) th.join();
    // Exact float equality, without tolerance.
    for (int t = 0; t < 8; ++t) EXPECT_EQ(got[size_t(t)], serial) << t;
}

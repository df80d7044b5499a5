// Render threads sharing one rectangle light (each with its own part of the
// cache block) and one shadow cache (lock-free cells): the results match a
// single thread's.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "lights/lights_area.h"
#include "lights/lights_create.h"
#include "lights/lights_filters.h"
#include "shading/surfaces/surface.h"
#include "tests/lights/lightscene.h"

namespace {

struct HeapFree {
    void operator()(Light* l) const { freeHeapLight(l); }
};

// Dark below the plane z = 0.5 from the light's side, lit above.
class HalfDark : public LightPos {
public:
    void illuminate(RayContext& rc, WeightSampler&, Vec3f& colour) override
    {
        const float v = rc.point.z > 0.5f ? 1.0f : 0.0f;
        colour = Vec3f{v, v, v};
    }
};

}  // namespace

TEST(AreaLightThreads, RectangleAndShadowCacheUnderEightThreads)
{
    const int threads = 8;
    std::unique_ptr<l_adaptive, HeapFree> rect(newRectangleLight(nullptr));
    const Vec3f c0{-1, -1, 1}, c1{1, -1, 1}, c2{-1, 1, 1}, c3{1, 1, 1};
    rect->initQuad(nullptr, c0, c1, c2, c3, Vec3f{1, 1, 1}, AdaptiveRectSampling{0, 3, 0.01f, 16}, false);
    const size_t stride = rect->cache.bytesPerThread();
    std::vector<uint8_t> block(stride * threads);
    rect->cache.bind(block.data(), stride, threads);

    HalfDark inner;
    inner.position = Vec3f{0, 0, 5};
    std::unique_ptr<LightShadowCache, HeapFree> cache(newShadowCache(nullptr, &inner, 16, 0.01f));
    cache->prepare(nullptr);

    std::vector<double> rectMean(threads), cacheSum(threads);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            TraceState ts;
            ts.init(t, 0);
            ts.time = 0.5f;
            l_w_diffuse lobe;
            double s = 0, k = 0;
            for (int i = 0; i < 300; ++i) {
                RayContextD r;
                lighttest::hitAt(r, ts, Vec3f{0, 0, 0}, Vec3f{0, 0, 1});
                Vec3f c;
                rect->illuminate(r.rc, lobe, c);
                s += c.x;
                RayContextD h;
                lighttest::hitAt(h, ts, Vec3f{float(i % 7) - 3.0f, float(i % 5) - 2.0f, float(i % 3) * 0.5f},
                                 Vec3f{0, 0, 1});
                cache->illuminate(h.rc, lobe, c);
                k += c.x;
            }
            rectMean[t] = s / 300;
            cacheSum[t] = k;
        });
    for (std::thread& th : pool) th.join();
    for (int t = 0; t < threads; ++t) {
        EXPECT_NEAR(rectMean[t], 0.554126, 0.01) << t;
        // The lit points (z = 1) are never skipped: 100 of 300 per thread.
        EXPECT_EQ(cacheSum[t], 100.0) << t;
    }
}

// The rectangle lights' sample caches in the scene's shared thread cache:
// sizes, the published block, clearing another client's leftovers, and the
// light left without a cache once the block is gone.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "lights/lights_area.h"
#include "lights/lights_create.h"

namespace {

struct HeapLight {
    l_adaptive* light = newRectangleLight(nullptr);
    explicit HeapLight(int32_t maxLevel)
    {
        const Vec3f c0{-1, -1, 1}, c1{1, -1, 1}, c2{-1, 1, 1}, c3{1, 1, 1};
        light->initQuad(nullptr, c0, c1, c2, c3, Vec3f{1, 1, 1}, AdaptiveRectSampling{0, maxLevel, 0.01f, 16}, false);
    }
    ~HeapLight() { freeHeapLight(light); }
};

int32_t stampCounter(const uint8_t* slot)
{
    int32_t v;
    std::memcpy(&v, slot, sizeof v);
    return v;
}

TEST(LightSampleCache, LightsShareTheBlock)
{
    HeapLight small(1), large(4);
    SharedThreadCache registry;
    {
        LightSampleCacheEntry a(small.light), b(large.light);
        ASSERT_TRUE(registry.add(&a));
        ASSERT_TRUE(registry.add(&b));
        EXPECT_LT(a.bytesPerThread(), b.bytesPerThread());
        ASSERT_TRUE(registry.allocate(4));
        for (l_adaptive* l : {small.light, large.light}) {
            EXPECT_EQ(l->cache.block, registry.block());
            EXPECT_EQ(l->cache.stride, b.bytesPerThread());
            EXPECT_EQ(l->cache.threads, 4);
            for (int32_t i = 0; i < 4; ++i) {
                ASSERT_NE(l->cache.slot(i), nullptr);
                EXPECT_EQ(stampCounter(l->cache.slot(i)), 1);
            }
            EXPECT_EQ(l->cache.slot(4), nullptr);
        }
        // Another client's bytes left in a thread's part are cleared when
        // the next block is handed out.
        std::memset(registry.block(), 0x5A, registry.blockSize());
        ASSERT_TRUE(registry.allocate(2));
        EXPECT_EQ(stampCounter(small.light->cache.slot(1)), 1);
        EXPECT_EQ(small.light->cache.threads, 2);

        registry.release();
        a.sync();
        b.sync();
        EXPECT_EQ(small.light->cache.slot(0), nullptr);
        EXPECT_EQ(large.light->cache.block, nullptr);
        ASSERT_TRUE(registry.allocate(1));
        a.unlink();
        b.unlink();
    }
    // Entries gone: the lights keep no pointer into the block.
    EXPECT_EQ(large.light->cache.block, nullptr);
    EXPECT_EQ(small.light->cache.slot(0), nullptr);
}

}  // namespace

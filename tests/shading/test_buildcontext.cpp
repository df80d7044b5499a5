// The build context of tags without shader nodes: fallbacks copied into the
// pool, and the compile cache counted while a context uses it.
#include <gtest/gtest.h>

#include "shading/nodes/shaderbuild.h"
#include "shading/surfaces/surfaces_basic.h"

namespace {

TEST(ShaderBuildContext, FallbacksLiveInThePoolAndTheCacheIsCounted)
{
    MultiAllocator<char> pool(65536, 32, 8);
    auto* cache = new MShaderCompileCache;
    cache->retain();
    {
        ShaderBuildContext bc(0, &pool, ShaderBuildSettings{}, cache);
        EXPECT_EQ(cache->useCount(), 2);
        Surface* d = bc.defaultSurface();
        auto* sd = dynamic_cast<s_default*>(d);
        ASSERT_NE(sd, nullptr);
        EXPECT_EQ(sd->flags, 0xc000u);
        EXPECT_GT(pool.usedBytes(), 0u);
        EXPECT_NE(bc.defaultSurface(), d);  // each tag gets its own
        Surface* b = bc.sharedBlackSurface();
        EXPECT_TRUE(b->isBlack());
        EXPECT_EQ(bc.sharedBlackSurface(), b);  // shared within the context
        EXPECT_EQ(bc.flags, 0u);

        int node = 0;
        EXPECT_EQ(cache->find(&node, 5, 0), nullptr);
        cache->insert(&node, 5, 0, d);
        cache->insert(&node, 5, 0, b);  // a recompiled node is found by its newest entry
        EXPECT_EQ(cache->find(&node, 5, 0), b);
        EXPECT_EQ(cache->find(&node, 4, 0), nullptr);
    }
    EXPECT_EQ(cache->useCount(), 1);
    cache->release();
}

TEST(ShaderBuildContext, NoPoolMeansNoSurfaceAndTheFallbackFlag)
{
    ShaderBuildContext bc(0, nullptr, ShaderBuildSettings{});
    EXPECT_EQ(bc.defaultSurface(), nullptr);
    EXPECT_NE(bc.flags & SBC_FALLBACK, 0u);
}

}  // namespace

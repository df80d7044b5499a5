// The build context of tags without shader nodes: fallbacks copied into the
// pool, and the compile cache counted while a context uses it.
#include <gtest/gtest.h>

#include "shading/nodes/buildcontext.h"
#include "shading/surfaces/surfaces_basic.h"

namespace {

TEST(ShaderBuildContext, FallbacksLiveInThePoolAndTheCacheIsCounted)
{
    MultiAllocator<char> pool(65536, 32, 8);
    auto* cache = new MShaderCompileCache;
    cache->retain();
    {
        ShaderBuildContext bc(pool, cache);
        EXPECT_EQ(cache->useCount(), 2);
        Surface* d = bc.defaultSurface();
        auto* sd = dynamic_cast<s_default*>(d);
        ASSERT_NE(sd, nullptr);
        EXPECT_EQ(sd->flags, 0xc000u);
        EXPECT_GT(pool.usedBytes(), 0u);
        EXPECT_NE(bc.defaultSurface(), d);  // each tag gets its own
        Surface* b = bc.blackSurface();
        EXPECT_TRUE(b->isBlack());
        EXPECT_EQ(bc.blackSurface(), b);  // shared within the context
        EXPECT_EQ(bc.flags, 0u);

        int node = 0;
        EXPECT_EQ(cache->find(&node, 5), nullptr);
        ASSERT_TRUE(cache->insert(&node, 5, d));
        ASSERT_TRUE(cache->insert(&node, 5, b));  // a recompiled node replaces its entry
        EXPECT_EQ(cache->find(&node, 5), b);
        EXPECT_EQ(cache->find(&node, 4), nullptr);
        EXPECT_EQ(cache->count(), 1u);
    }
    EXPECT_EQ(cache->useCount(), 1);
    cache->release();
}

}  // namespace

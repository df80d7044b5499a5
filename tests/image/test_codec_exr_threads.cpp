// OpenEXR's one-time set-up, asked for by many threads at once: every caller
// sees it done, and it runs once (ThreadSanitizer checks the hand-over).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "image/codecs.h"

TEST(ExrInit, OnceFromManyThreads)
{
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] { ready += imagecodec::initExrTables(); });
    for (auto& t : threads)
        t.join();
#ifdef ZORV_NO_OPENEXR
    // A build without OpenEXR (the 32-bit deliverables) answers "not ready" to every caller.
    EXPECT_EQ(ready.load(), 0);
#else
    EXPECT_EQ(ready.load(), 8);
#endif
}

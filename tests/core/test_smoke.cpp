/*
 * Proves that the test framework compiles, links and runs by itself.
 */
#include <gtest/gtest.h>

TEST(Smoke, Builds) { EXPECT_EQ(1 + 1, 2); }

// One expression field shared by eight render threads: each makes its own
// context from the shared factory and evaluates it at its points, and every
// thread gets what one thread gets (run under ThreadSanitizer with the thread
// tests).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/script/expressioncontext.h"
#include "script_test_util.h"

TEST(ExpressionThreads, EightThreadsShareOneField)
{
    TestSymbols scope;
    scope.add("k", new dt_double(2.5));
    // Built-in functions, a scope constant and all four inputs.
    ScriptExpressionFactory field("sin(x)*k + sqrt(y*y + 1) - z*time + abs(x - y)", &scope);
    const int kPoints = 300;
    auto point = [](int i, double& x, double& y, double& z, double& t) {
        x = 0.01 * i - 1.5;
        y = 0.7 - 0.003 * i;
        z = 0.1 * (i % 7);
        t = 0.25 * (i % 3);
    };
    std::vector<double> serial(kPoints);
    {
        std::unique_ptr<ExpressionContext> c(field.newContext());
        ASSERT_TRUE(c);
        for (int i = 0; i < kPoints; ++i) {
            double x, y, z, t;
            point(i, x, y, z, t);
            ASSERT_TRUE(c->evaluate(x, y, z, t, serial[size_t(i)])) << i;
        }
    }
    std::vector<std::vector<double>> got(8, std::vector<double>(kPoints, -1));
    std::vector<int> failures(8, 0);
    std::vector<std::thread> threads;
    for (int w = 0; w < 8; ++w)
        threads.emplace_back([&, w] {
            std::unique_ptr<ExpressionContext> c(field.newContext());
            if (!c) {
                failures[size_t(w)] = kPoints;
                return;
            }
            // Each thread starts elsewhere in the field.
            for (int k = 0; k < kPoints; ++k) {
                const int i = (k + 37 * w) % kPoints;
                double x, y, z, t;
                point(i, x, y, z, t);
                if (!c->evaluate(x, y, z, t, got[size_t(w)][size_t(i)])) ++failures[size_t(w)];
            }
        });
    for (std::thread& t : threads) t.join();
    for (int w = 0; w < 8; ++w) {
        EXPECT_EQ(failures[size_t(w)], 0) << w;
        EXPECT_EQ(got[size_t(w)], serial) << w;
    }
    EXPECT_DOUBLE_EQ(serial[0], std::sin(-1.5) * 2.5 + std::sqrt(0.49 + 1) - 0 + 2.2);
}

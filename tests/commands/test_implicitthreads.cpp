// One expression shape traced by eight threads at once, each evaluation on
// a context of its own: the same answers as one thread (the thread label
// runs it under ThreadSanitizer).
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "engine/script/expressioncontext.h"
#include "geometry/shapes/implicit.h"
#include "tests/geometry/shapefixture.h"

namespace {

TEST(ExpressionShapeThreads, EightThreadsAgreeWithOne)
{
    ScriptExpressionFactory factory("sqrt(x*x + y*y + z*z) - 1 + 0*time", nullptr);
    factory.retain();
    testutil::ShapeFixture f;
    Shape* shapes[2] = {f.keep(newDistanceField(f.group.shapePool(), &factory)),
                        f.keep(newIsoSurface(f.group.shapePool(), &factory))};
    auto traceAll = [&](TraceState& ts, std::vector<float>& out) {
        for (int i = 0; i < 40; ++i) {
            RayContext rc;
            rc.initBare(&ts);
            rc.origin = Vec3f{float(i) * 0.05f - 1.0f, 0.1f, -4.0f};
            rc.direction = Vec3f{0, 0, 1};
            Shape* s = shapes[i % 2];
            s->intersectFn(s, rc);
            out.push_back(rc.hitShape == s ? rc.t : -1.0f);
        }
    };
    std::vector<float> one;
    traceAll(f.ts, one);
    std::vector<std::vector<float>> results(8);
    std::vector<std::thread> threads;
    for (int k = 0; k < 8; ++k)
        threads.emplace_back([&, k] {
            TraceState ts;
            ts.init(k + 1, 0);
            ts.time = 0.5f;
            traceAll(ts, results[size_t(k)]);
        });
    for (std::thread& t : threads) t.join();
    for (const auto& r : results) EXPECT_EQ(r, one);
    EXPECT_GT(std::count_if(one.begin(), one.end(), [](float t) { return t > 0; }), 20);
}

}  // namespace

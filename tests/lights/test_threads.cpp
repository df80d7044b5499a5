// Many threads render the same lit scene at once, each with its own trace
// state: the lights are read-only, and every thread's image matches a
// single-threaded one.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "tests/lights/lightscene.h"

using namespace lighttest;

TEST(LightThreads, ConcurrentRenderMatchesSerial)
{
    Matte m(0.5f);
    TestScene s;
    addPlane(s, Vec3f{0, 0, 1}, Vec3f{0, 0, -10}, &m.surface);
    addSphere(s, Vec3f{0.5f, 0, -8}, 0.7f, &m.surface);
    addDisc(s, Vec3f{-1, 0, -9.5f}, Vec3f{0, 0, 1}, 0.3f, &m.surface);
    s.build(4);
    l_fadepoint* a = newFadePointLight(nullptr, nullptr);
    a->initPoint(Vec3f{-1, 0, -9}, Vec3f{12, 12, 12});
    l_spotf* b = newSpotLight(nullptr, nullptr);
    b->initSpot(Vec3f{1, 1, -6}, Vec3f{0, -0.2f, -1}, Vec3f{1, 1, 1}, 0.4f, 0.6f);
    l_parallel* c = newParallelLight(nullptr, nullptr);
    c->initParallel(Vec3f{0.3f, 0.3f, 1}, Vec3f{0.2f, 0.2f, 0.2f});
    s.addLight(a);
    s.addLight(b);
    s.addLight(c);

    auto render = [&](int thread, std::vector<Vec3f>& out) {
        TraceState ts;
        s.bind(ts, thread);
        for (int i = -16; i <= 16; ++i)
            for (int j = -16; j <= 16; ++j)
                out.push_back(trace(ts, Vec3f{0, 0, 0}, Vec3f{0.2f * float(i), 0.2f * float(j), -10}).colour);
    };
    std::vector<Vec3f> serial;
    render(0, serial);
    const int n = 4;
    std::vector<std::vector<Vec3f>> images(n);
    std::vector<std::thread> threads;
    for (int t = 0; t < n; ++t) threads.emplace_back(render, t, std::ref(images[t]));
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < n; ++t) {
        ASSERT_EQ(images[t].size(), serial.size());
        EXPECT_EQ(std::memcmp(images[t].data(), serial.data(), serial.size() * sizeof(Vec3f)), 0) << t;
    }
    freeHeapLight(a);
    freeHeapLight(b);
    freeHeapLight(c);
}

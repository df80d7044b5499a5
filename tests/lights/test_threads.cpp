// Many threads render the same lit scene at once, each with its own trace
// state: the lights are read-only, and every thread's image matches a
// single-threaded one.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "lights/lights_instances.h"
#include "raytrace/scene/instances.h"
#include "raytrace/scene/sceneholder.h"
#include "tests/lights/lightscene.h"

using namespace lighttest;

// Renders a lit scene from several threads and requires each image to equal the serial one byte
// for byte. A render binds its own TraceState to the scene under a thread number, traces a grid of
// rays from the origin and appends the colours to its own vector. Geometry, build and lights must
// be in place before the threads start, and the images are read after all of them have joined. The
// second test puts the lights in an instanced lamp and also compares the result with the same
// lights placed directly in world space.
TEST(LightThreads, ConcurrentRenderMatchesSerial)
{
    // Declared before the scene, so the surface that the shapes point to outlives them.
    Matte m(0.5f);
    TestScene s;
    addPlane(s, Vec3f{0, 0, 1}, Vec3f{0, 0, -10}, &m.surface);
    addSphere(s, Vec3f{0.5f, 0, -8}, 0.7f, &m.surface);
    addDisc(s, Vec3f{-1, 0, -9.5f}, Vec3f{0, 0, 1}, 0.3f, &m.surface);
    // The argument matches the number of threads that bind to the scene later: 4 here, 8 and 1 in
    // the test below.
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

    // Traces 33 x 33 rays through a grid at z = -10 that reaches 3.2 to each side.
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
    // Sized before any thread starts: growing this vector later would move the elements the
    // threads hold references to.
    std::vector<std::vector<Vec3f>> images(n);
    std::vector<std::thread> threads;
    for (int t = 0; t < n; ++t) threads.emplace_back(render, t, std::ref(images[t]));
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < n; ++t) {
        ASSERT_EQ(images[t].size(), serial.size());
        // Comparing bytes is stricter than comparing floats: even 0 and -0 would count as
        // different.
        EXPECT_EQ(std::memcmp(images[t].data(), serial.data(), serial.size() * sizeof(Vec3f)), 0) << t;
    }
    // These lights were made without a store, so the test frees them itself, after the last thread
    // has joined.
    freeHeapLight(a);
    freeHeapLight(b);
    freeHeapLight(c);
}

// The same lights in an instanced lamp, shifted by the instance: every
// thread pushes the placement on its own trace state, and each image
// matches the serial one and the image of the lights placed in world space.
TEST(LightThreads, InstancedLampRendersAsItsLightsInWorldSpace)
{
    Matte m(0.5f);
    TestScene s;
    addPlane(s, Vec3f{0, 0, 1}, Vec3f{0, 0, -10}, &m.surface);
    addSphere(s, Vec3f{0.5f, 0, -8}, 0.7f, &m.surface);
    s.build(8);
    const Vec3f shift{2, -1, -3};
    SceneHolder holder(nullptr);
    ObjectHolder* lamp = holder.createGroup("lamp", nullptr, true);
    // Without a scene the node's nesting limit is 0, which would place nothing.
    static_cast<NodeOctree*>(lamp->ownOctree)->nestingLimit = 1;
    installLightInstanceGroups();
    l_fadepoint* a = newFadePointLight(&lamp->shapeStore, nullptr);
    // Positions are given relative to the lamp: (-1, 0, -9) minus the shift is (-3, 1, -6), and
    // the instance adds the shift back. The spot's direction stays as it is, because the instance
    // does not rotate.
    a->initPoint(Vec3f{-1, 0, -9} - shift, Vec3f{12, 12, 12});
    l_spotf* b = newSpotLight(&lamp->shapeStore, nullptr);
    b->initSpot(Vec3f{1, 1, -6} - shift, Vec3f{0, -0.2f, -1}, Vec3f{1, 1, 1}, 0.4f, 0.6f);
    ASSERT_TRUE(lamp->addLight(a) && lamp->addLight(b));
    AdaptiveSampleSettings opts{100, 100, 0.0f};
    sh_node* inst = holder.firstGroup()->addInstance(static_cast<NodeOctree*>(lamp->ownOctree), shift,
                                                     Mat3f::identity(), nullptr, 1, &opts);
    ASSERT_TRUE(inst && inst->instance->lightSlot);
    // The lamp's two lights count as one light for picking, and the scene below gets that single
    // light in their place.
    ASSERT_EQ(holder.prepareLightPicking(), 1);
    s.addLight(inst->instance->lightSlot->light);

    // Takes the scene as a parameter so that the instanced and the world-space scene are traced
    // with the same 25 x 25 rays.
    auto render = [&](TestScene& scene, int thread, std::vector<Vec3f>& out) {
        TraceState ts;
        scene.bind(ts, thread);
        for (int i = -12; i <= 12; ++i)
            for (int j = -12; j <= 12; ++j)
                out.push_back(trace(ts, Vec3f{0, 0, 0}, Vec3f{0.25f * float(i), 0.25f * float(j), -10}).colour);
    };
    std::vector<Vec3f> serial;
    render(s, 0, serial);
    const int n = 8;
    std::vector<std::vector<Vec3f>> images(n);
    std::vector<std::thread> threads;
    for (int t = 0; t < n; ++t) threads.emplace_back(render, std::ref(s), t, std::ref(images[t]));
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < n; ++t) {
        ASSERT_EQ(images[t].size(), serial.size());
        EXPECT_EQ(std::memcmp(images[t].data(), serial.data(), serial.size() * sizeof(Vec3f)), 0) << t;
    }

    // The world-space lights over the same geometry.
    TestScene w;
    addPlane(w, Vec3f{0, 0, 1}, Vec3f{0, 0, -10}, &m.surface);
    addSphere(w, Vec3f{0.5f, 0, -8}, 0.7f, &m.surface);
    w.build(1);
    // Made in the lamp's store but never added to the lamp, so these lights do not show up in its
    // instance.
    l_fadepoint* wa = newFadePointLight(&lamp->shapeStore, nullptr);
    wa->initPoint(Vec3f{-1, 0, -9}, Vec3f{12, 12, 12});
    l_spotf* wb = newSpotLight(&lamp->shapeStore, nullptr);
    wb->initSpot(Vec3f{1, 1, -6}, Vec3f{0, -0.2f, -1}, Vec3f{1, 1, 1}, 0.4f, 0.6f);
    w.addLight(wa);
    w.addLight(wb);
    std::vector<Vec3f> world;
    render(w, 0, world);
    ASSERT_EQ(world.size(), serial.size());
    int lit = 0;
    for (size_t i = 0; i < world.size(); ++i) {
        lit += world[i].x > 0.0f;
        // Moving the lights by the shift and back can round differently, so this comparison needs
        // a tolerance, unlike the one between threads. It is absolute near black and relative for
        // bright values.
        EXPECT_NEAR(serial[i].x, world[i].x, 1e-4f * (1.0f + world[i].x)) << i;
        EXPECT_NEAR(serial[i].z, world[i].z, 1e-4f * (1.0f + world[i].z)) << i;
    }
    // Two black images would agree as well; more than 100 of the 625 rays must therefore find
    // light.
    EXPECT_GT(lit, 100);
}

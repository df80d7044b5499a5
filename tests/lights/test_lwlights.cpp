// The LightWave projector and plug-in lights: the projected image on a traced
// plane, the path operations against each other, and the plug-in light over
// a scripted host (falloff undone and put back by the filters, sample
// counts, photons, a host without instance, threads with their own buffers).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "image/bitmap_templates.h"
#include "lights/lights_filters.h"
#include "lights/lights_lw.h"
#include "shading/surfaces/surface.h"
#include "tests/lights/lightscene.h"

using namespace lighttest;

namespace {

struct HeapFree {
    void operator()(Light* l) const
    {
        l->release(nullptr);
        freeHeapLight(l);
    }
};
template <class T>
using Owned = std::unique_ptr<T, HeapFree>;

WeightSamplerNeutral neutral;

struct Hit {
    TraceState ts;
    RayContextD r;
    explicit Hit(const Vec3f& p, float weight = 1.0f, int32_t thread = 0)
    {
        ts.init(thread, 0);
        ts.time = 0.5f;
        lighttest::hitAt(r, ts, p, Vec3f{0, 0, 1});
        r.rc.flags = 0;
        r.rc.weight = weight;
    }
    Vec3f run(Light& l)
    {
        Vec3f c{-1, -1, -1};
        l.illuminate(r.rc, neutral, c);
        return c;
    }
};

// ---------------------------------------------------------------- projector

// A 4 x 4 checker of two distinct greys, exact at the pixel centres.
constexpr float kLight = 1.0f, kDark = 0.25f;
float checker(int x, int y) { return (x + y) % 2 ? kDark : kLight; }

struct Checker {
    BitmapFloatRGB image;
    Checker()
    {
        image.setSize(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) image.setPixelRGB(x, y, rgb{checker(x, y), checker(x, y), checker(x, y)});
    }
};

// Right, up, forward: looking down -z, right-handed.
Mat3f projectorAxes()
{
    Mat3f m = Mat3f::identity();
    m.setRow(0, Vec3f{1, 0, 0});
    m.setRow(1, Vec3f{0, -1, 0});
    m.setRow(2, Vec3f{0, 0, -1});
    return m;
}

// tan(cone) = 0.5: the projection scale is 1, so at depth 10 the image spans
// x and y in (-5, 5).
const float kCone = std::atan(0.5f);

Owned<l_projector_lw> projector(Bitmap* image, const Vec3f& colour = Vec3f{2, 2, 2})
{
    Owned<l_projector_lw> l(newProjectorLight(nullptr, nullptr));
    l->initProjector(Vec3f{0, 0, 0}, projectorAxes(), image, kCone, colour);
    return l;
}

}  // namespace

// The plane 10 units in front of the projector shows the checker: at the
// centre of image pixel (i, j) the colour is albedo x cos x texel x colour.
TEST(LwProjector, ChecksOnPlaneAtPredictedPixels)
{
    Checker c;
    Matte m(0.5f);
    TestScene s;
    addPlane(s, Vec3f{0, 0, 1}, Vec3f{0, 0, -10}, &m.surface);
    s.build();
    auto light = projector(&c.image);
    EXPECT_FLOAT_EQ(light->projectionScale, 1.0f);
    s.addLight(light.get());
    TraceState ts;
    s.bind(ts);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            // s = x / 10 + 0.5 and t = y / 10 + 0.5 (the up axis is -y).
            const float x = (float(i) + 0.5f) / 4.0f * 10.0f - 5.0f;
            const float y = (float(j) + 0.5f) / 4.0f * 10.0f - 5.0f;
            const Pixel px = trace(ts, Vec3f{0, 0, 0}, Vec3f{x, y, -10});
            const float d = length(px.point);
            const float want = 0.5f * (10.0f / d) * checker(i, j) * 2.0f;
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(px.colour[k], want, 1e-4f) << i << "," << j;
        }
    // Outside the cone: dark.
    const Pixel out = trace(ts, Vec3f{0, 0, 0}, Vec3f{6, 0, -10});
    EXPECT_EQ(out.colour[0], 0.0f);
}

// The image border (s or t exactly 0 or 1) and anything behind the projector
// stay dark; just inside is lit.
TEST(LwProjector, BorderAndBehindStayDark)
{
    Checker c;
    auto light = projector(&c.image);
    const Mat3f axes = projectorAxes();
    // L points from the lit point to the light; with |L . forward| = 1 the
    // image coordinates are s = 0.5 - L.x and t = 0.5 - L.y.
    struct Case {
        Vec3f L;
        bool lit;
    } cases[] = {
        {{0.5f, 0, 1}, false},     // s = 0
        {{-0.5f, 0, 1}, false},    // s = 1
        {{0, 0.5f, 1}, false},     // t = 0
        {{0, -0.5f, 1}, false},    // t = 1
        {{0.49f, 0.49f, 1}, true}, // just inside
        {{0, 0, -1}, false},       // behind
        {{1, 0, 0}, false},        // sideways
    };
    for (const Case& k : cases) {
        const Vec3f v = light->projectorValue(k.L, axes);
        if (k.lit) EXPECT_GT(v.x, 0.0f) << k.L.x << "," << k.L.y;
        else EXPECT_EQ(v.x + v.y + v.z, 0.0f) << k.L.x << "," << k.L.y << "," << k.L.z;
    }
    // Without an image nothing is projected.
    auto blind = projector(nullptr);
    EXPECT_EQ(blind->projectorValue(Vec3f{0, 0, 1}, axes).x, 0.0f);
}

// Operation 12 draws a direction through the image and answers the density
// operation 8 gives that direction; operation 0 is pi x the image value
// seen along it; operation 3 starts at the light.
TEST(LwProjector, PathOperationsAgree)
{
    Checker c;
    auto light = projector(&c.image, Vec3f{1, 1, 1});
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    for (int i = 0; i < 200; ++i) {
        p_ver v{};
        v.ray.traceState = &ts;
        const float drawn = light->sampleNext(v);
        ASSERT_GT(drawn, 0.0f);
        EXPECT_NEAR(length(v.ray.direction), 1.0f, 1e-5f);
        EXPECT_NEAR(light->directionDensity(v), drawn, 1e-4f * drawn);
        // The direction lies inside the image square.
        const Vec3f L = -v.ray.direction;
        const Vec3f value = light->projectorValue(L, projectorAxes());
        light->evaluate(v);
        EXPECT_NEAR(v.colour.x, kPi * value.x, 1e-5f);
        EXPECT_GT(value.x, 0.0f);
    }
    p_ver back{};
    back.ray.traceState = &ts;
    back.ray.direction = Vec3f{0, 0, 1};
    EXPECT_EQ(light->directionDensity(back), 0.0f);
    p_ver start{};
    start.ray.traceState = &ts;
    light->position = Vec3f{1, 2, 3};
    EXPECT_EQ(light->beginSubpath(start), 1.0f);
    EXPECT_EQ(start.ray.origin.y, 2.0f);
    EXPECT_EQ(start.element, light.get());
    LightPowerRecord rec{nullptr, nullptr, 0.0f};
    light->power(rec);
    EXPECT_NEAR(rec.power, -(0.5f - 0.5f * std::cos(kCone / 2)), 1e-6f);
}

// ---------------------------------------------------------------- plug-in light

namespace {

// A scripted host: one instance; each evaluation answers samples of the
// light seen from the hit (direction from the light, the true distance) with
// a scripted colour and intensity, and counts what it was asked.
class FakeHost : public LightWavePluginHost {
public:
    void* createInstance(const void* data, double) override
    {
        ++created;
        pluginData = data;
        return refuse ? nullptr : &instanceToken;
    }
    uint32_t initialise(void* inst, const double* p, void* a, double share) override
    {
        EXPECT_EQ(inst, &instanceToken);
        std::copy(p, p + 5, params);
        seen = *static_cast<const LwLightAccess*>(a);
        initShare = share;
        return caps;
    }
    int32_t evaluate(void* inst, void* a, int32_t mode, int32_t n, double* out) override
    {
        EXPECT_EQ(inst, &instanceToken);
        calls.fetch_add(1);
        lastMode.store(mode);
        if (n >= 0 && n < 64) asked[n].fetch_add(1);
        const auto& acc = *static_cast<const LwLightAccess*>(a);
        double dir[3], d2 = 0;
        for (int k = 0; k < 3; ++k) {
            dir[k] = acc.hitPoint[k] - acc.position[k];
            d2 += dir[k] * dir[k];
        }
        const double d = std::sqrt(d2);
        const int32_t m = std::min(n, int32_t(intensities.size()));
        for (int32_t i = 0; i < m; ++i) {
            double* s = out + size_t(i) * kLwLightSampleDoubles;
            s[0] = colour[0], s[1] = colour[1], s[2] = colour[2];
            s[3] = intensities[size_t(i)];
            for (int k = 0; k < 3; ++k) s[4 + k] = d > 0 ? dir[k] / d : 0.0;
            s[7] = distances.empty() ? d : distances[size_t(i)];
            s[8] = s[9] = s[10] = 0;
        }
        return m + overAnswer;
    }
    int32_t emitPhotons(void*, int32_t count, double* out) override
    {
        const int32_t n = std::min(count, 3);
        for (int32_t i = 0; i < n; ++i) {
            double* r = out + size_t(i) * kLwPhotonDoubles;
            const double rec[kLwPhotonDoubles] = {1, 2, 3, 0.5, 0, 0, -1, double(i), 0, 0};
            std::copy(rec, rec + kLwPhotonDoubles, r);
        }
        return n + overAnswer;
    }
    void destroy(void* inst) override
    {
        EXPECT_EQ(inst, &instanceToken);
        ++destroyed;
    }

    int instanceToken = 0;
    bool refuse = false;
    uint32_t caps = 0;
    int32_t overAnswer = 0;
    std::vector<double> intensities{1.0};
    std::vector<double> distances;
    double colour[3] = {1, 1, 1};
    int created = 0, destroyed = 0;
    const void* pluginData = nullptr;
    double params[5] = {};
    double initShare = -1;
    LwLightAccess seen{};
    std::atomic<int> calls{0};
    std::atomic<int> lastMode{0};
    std::atomic<int> asked[64] = {};
};

const double kParams[3] = {7, 0.25, 0.75};

Owned<l_lw> pluginLight(FakeHost* host, const Vec3f& pos, uint8_t falloff, float range, int32_t samples = 1,
                        int32_t threads = 1, const Vec3f& colour = Vec3f{1, 1, 1}, float share = 0.5f)
{
    Owned<l_lw> l(newPluginLight(nullptr, nullptr));
    static const int data = 0;
    l->initPlugin(host, pos, Mat3f::identity(), colour, share, 0.5, &data, falloff, kParams, range, samples, threads,
                  0x20000001u);
    return l;
}

}  // namespace

// Undoing the plug-in's falloff divides out what the falloff filters apply;
// the divisions by zero skip the sample.
TEST(LwPluginLight, FalloffUndoTable)
{
    struct Case {
        uint8_t type;
        double range, d;
        bool ok;
        double factor;
    } cases[] = {
        {0, 10, 0, true, 1},      {0, 10, 50, true, 1},     {1, 10, 5, true, 2},       {1, 10, 0, true, 1},
        {1, 10, 7.5, true, 4},    {1, 10, 10, false, 0},    {1, 10, 12, false, 0},     {2, 10, 5, true, 0.5},
        {2, 10, 20, true, 2},     {2, 10, 0, false, 0},     {3, 10, 5, true, 0.25},    {3, 10, 20, true, 4},
        {3, 10, 0, false, 0},     {1, 0, 1, false, 0},      {2, 10, -1, false, 0},
    };
    for (const Case& k : cases) {
        double intensity = 3.0;
        const bool ok = l_lw::undoFalloff(k.type, k.range, k.d, intensity);
        EXPECT_EQ(ok, k.ok) << int(k.type) << " " << k.range << " " << k.d;
        if (ok && k.ok) {
            EXPECT_DOUBLE_EQ(intensity, 3.0 * k.factor) << int(k.type) << " " << k.d;
        }
    }
}

// The plug-in answers its light with its falloff in it; the bare light
// undoes it (type 1 at half the range: twice the intensity) and the falloff
// filter of the same type puts it back.
TEST(LwPluginLight, FilterReappliesUndoneFalloff)
{
    const float range = 10.0f, d = 5.0f;
    struct Case {
        uint8_t type;
        double falloff;  // the plug-in's factor at d
    } cases[] = {{1, 1.0 - d / range}, {2, range / d}, {3, (range / d) * (range / d)}};
    for (const Case& k : cases) {
        FakeHost host;
        host.intensities = {0.4 * k.falloff};
        // Inverse-square falloff keeps range^2 in the colour (the filter
        // divides by d^2 only).
        const float c = k.type == 3 ? range * range : 1.0f;
        auto light = pluginLight(&host, Vec3f{0, 0, d}, k.type, range, 1, 1, Vec3f{c, c, c});
        Hit bare(Vec3f{0, 0, 0});
        EXPECT_NEAR(bare.run(*light).x, 0.4f * c, 1e-5f) << int(k.type);
        Light* filter = nullptr;
        if (k.type == 1) filter = newFadeLinearFilter(nullptr, light.get(), 1.0f, range);
        if (k.type == 2) filter = newFadeReverseFilter(nullptr, light.get(), 1.0f, range);
        if (k.type == 3) filter = newFadeDistFilter(nullptr, light.get(), 1.0f);
        ASSERT_NE(filter, nullptr);
        Hit wrapped(Vec3f{0, 0, 0});
        EXPECT_NEAR(wrapped.run(*filter).x, 0.4f * float(k.falloff), 1e-5f) << int(k.type);
        freeHeapLight(filter);
    }
}

// Samples the undo cannot divide out give no light and no NaN: only the
// good sample counts.
TEST(LwPluginLight, UndividableSamplesAreSkipped)
{
    FakeHost host;
    host.intensities = {1.0, 1.0, 0.5};
    host.distances = {10.0, 12.0, 5.0};
    auto linear = pluginLight(&host, Vec3f{0, 0, 5}, 1, 10.0f, 3);
    Hit h(Vec3f{0, 0, 0});
    const Vec3f c = h.run(*linear);
    EXPECT_NEAR(c.x, 1.0f, 1e-5f);
    FakeHost atLight;
    atLight.intensities = {1.0};
    auto reverse = pluginLight(&atLight, Vec3f{0, 0, 0}, 2, 10.0f);
    Hit on(Vec3f{0, 0, 0});
    EXPECT_EQ(on.run(*reverse).x, 0.0f);
    EXPECT_EQ(atLight.calls.load(), 1);
    // Without falloff: an infinite or NaN intensity and a negative or NaN
    // distance give nothing either.
    FakeHost damaged;
    damaged.intensities = {INFINITY, 1.0, 0.5, NAN, 1.0};
    damaged.distances = {5.0, -1.0, 5.0, 5.0, NAN};
    auto plain = pluginLight(&damaged, Vec3f{0, 0, 5}, 0, 1.0f, 5);
    const Vec3f d = h.run(*plain);
    EXPECT_NEAR(d.x, 0.5f, 1e-6f);
}

// sampleCount x min(weight, 1) + u, at least 1, at most the thread's part:
// weight 0.3 with 10 samples asks 3 or 4; at 0.35 both happen and the mean
// is 3.5; weight 0 asks 1 in mode 3; a weight above 1 asks the full count.
TEST(LwPluginLight, SampleCountFollowsRayWeight)
{
    FakeHost host;
    auto light = pluginLight(&host, Vec3f{0, 0, 5}, 0, 1.0f, 10);
    Hit h(Vec3f{0, 0, 0}, 0.3f);
    for (int i = 0; i < 400; ++i) h.run(*light);
    EXPECT_EQ(host.asked[3].load() + host.asked[4].load(), 400);
    EXPECT_EQ(host.lastMode.load(), 2);

    FakeHost rounding;
    auto half = pluginLight(&rounding, Vec3f{0, 0, 5}, 0, 1.0f, 10);
    Hit h35(Vec3f{0, 0, 0}, 0.35f);
    constexpr int kCalls = 4000;
    for (int i = 0; i < kCalls; ++i) h35.run(*half);
    const int threes = rounding.asked[3].load(), fours = rounding.asked[4].load();
    EXPECT_EQ(threes + fours, kCalls);
    EXPECT_NEAR(double(3 * threes + 4 * fours) / kCalls, 3.5, 0.05);

    struct Case {
        float weight;
        int32_t samples;
        int32_t lo, hi;
    } cases[] = {{0.0f, 10, 1, 1}, {2.0f, 10, 10, 10}, {1.0f, 0, 1, 1}, {0.01f, 10, 1, 1}};
    for (const Case& k : cases) {
        auto l = pluginLight(&host, Vec3f{0, 0, 5}, 0, 1.0f, k.samples);
        for (float u : {0.0f, 0.5f, 0.999f}) {
            const int32_t n = l->samplesFor(k.weight, u);
            EXPECT_GE(n, k.lo) << k.weight << " " << k.samples;
            EXPECT_LE(n, k.hi) << k.weight << " " << k.samples;
        }
    }
    Hit zero(Vec3f{0, 0, 0}, 0.0f);
    zero.run(*light);
    EXPECT_EQ(host.lastMode.load(), 3);
}

// A host answering more samples or photons than asked is held to the
// count; a thread index beyond the render's threads gets a buffer of its own.
TEST(LwPluginLight, HostAnswersAndThreadIndexAreBounded)
{
    FakeHost host;
    host.overAnswer = 1000;
    host.intensities = {0.5};
    auto light = pluginLight(&host, Vec3f{0, 0, 5}, 0, 1.0f, 1, 2);
    Hit far(Vec3f{0, 0, 0}, 1.0f, 9);
    EXPECT_NEAR(far.run(*light).x, 0.5f, 1e-6f);
    std::vector<LightPhoton> photons(2);
    EXPECT_EQ(light->emitPhotons(2, photons.data()), 2);
}

// Initialisation: the evaluation parameters, the light's placement and the
// answer's capability bits (no photons, own falloff).
TEST(LwPluginLight, InitialiseRecordsAndCapabilities)
{
    FakeHost host;
    host.caps = 0x11;
    Owned<l_lw> l(newPluginLight(nullptr, nullptr));
    Mat3f rot = Mat3f::identity();
    rot.setRow(0, Vec3f{2, 0, 0});
    static const int data = 0;
    l->initPlugin(&host, Vec3f{1, 2, 3}, rot, Vec3f{1, 1, 1}, 0.5f, 0.5, &data, 2, kParams, 4.0f, 8, 1, 5);
    EXPECT_EQ(host.pluginData, &data);
    const double want[5] = {7, 0.25, 0, 0.75, 1};
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(host.params[i], want[i]) << i;
    EXPECT_EQ(host.seen.item, 5u);
    EXPECT_DOUBLE_EQ(host.seen.position[2], 3.0);
    EXPECT_DOUBLE_EQ(host.seen.rotation[0], 2.0);
    EXPECT_DOUBLE_EQ(host.seen.inverseTranspose[0], 0.5);
    EXPECT_DOUBLE_EQ(host.seen.inverseTranspose[4], 1.0);
    EXPECT_DOUBLE_EQ(host.initShare, 0.5);
    EXPECT_EQ(l->photonShare(), 0.0f);
    EXPECT_EQ(l->falloffType, 0);
    EXPECT_EQ(l->samplesPerThread, 8);
    LightPowerRecord rec{nullptr, nullptr, 1.0f};
    l->power(rec);
    EXPECT_EQ(rec.power, 0.0f);
    EXPECT_EQ(l->kind(), 0);
    std::vector<LightPhoton> photons(3);
    EXPECT_EQ(l->emitPhotons(3, photons.data()), 0);
}

// Photons: power x share x scale x colour, the host's position and direction.
TEST(LwPluginLight, PhotonsCarryShareScaleAndColour)
{
    FakeHost host;
    auto light = pluginLight(&host, Vec3f{0, 0, 5}, 0, 1.0f, 1, 1, Vec3f{2, 4, 8}, 0.5f);
    EXPECT_EQ(light->photonShare(), 0.5f);
    std::vector<LightPhoton> photons(5);
    ASSERT_EQ(light->emitPhotons(5, photons.data()), 3);
    for (int i = 0; i < 3; ++i) {
        const LightPhoton& p = photons[size_t(i)];
        // power (1, 2, 3) x (0.5 x 0.5) x (2, 4, 8)
        EXPECT_FLOAT_EQ(p.power.x, 0.5f);
        EXPECT_FLOAT_EQ(p.power.y, 2.0f);
        EXPECT_FLOAT_EQ(p.power.z, 6.0f);
        EXPECT_EQ(p.position.x, float(i));
        EXPECT_EQ(p.direction.z, -1.0f);
    }
    EXPECT_EQ(light->emitPhotons(0, photons.data()), 0);
}

// Without a host or an instance the light is still a light: dark, no host
// calls, nothing to destroy.
TEST(LwPluginLight, NoInstanceMakesNoCalls)
{
    auto hostless = pluginLight(nullptr, Vec3f{0, 0, 5}, 1, 10.0f, 4);
    Hit h(Vec3f{0, 0, 0});
    EXPECT_EQ(h.run(*hostless).x, 0.0f);
    std::vector<LightPhoton> photons(2);
    EXPECT_EQ(hostless->emitPhotons(2, photons.data()), 0);

    FakeHost host;
    host.refuse = true;
    {
        auto refused = pluginLight(&host, Vec3f{0, 0, 5}, 1, 10.0f, 4);
        EXPECT_EQ(host.created, 1);
        EXPECT_EQ(h.run(*refused).x, 0.0f);
        EXPECT_EQ(refused->emitPhotons(2, photons.data()), 0);
        EXPECT_EQ(refused->sampleBuffer, nullptr);
    }
    EXPECT_EQ(host.calls.load(), 0);
    EXPECT_EQ(host.destroyed, 0);

    FakeHost owner;
    {
        auto l = pluginLight(&owner, Vec3f{0, 0, 5}, 0, 1.0f, 4);
        l->release(nullptr);
        EXPECT_EQ(l->instance, nullptr);
        EXPECT_EQ(h.run(*l).x, 0.0f);
    }
    EXPECT_EQ(owner.destroyed, 1);
}

// Eight render threads light their own points at once, each through its own
// part of the sample buffer; every answer is its own point's.
TEST(LwPluginLight, ThreadsUseTheirOwnBufferParts)
{
    FakeHost host;
    host.intensities = {1.0, 1.0, 1.0, 1.0};
    constexpr int kThreads = 8;
    auto light = pluginLight(&host, Vec3f{0, 0, 0}, 1, 100.0f, 4, kThreads);
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            // At distance d the undo gives 1 / (1 - d / 100) per sample.
            const float d = 10.0f + 5.0f * float(t);
            Hit h(Vec3f{0, 0, -d}, 1.0f, t);
            const float want = 4.0f / (1.0f - d / 100.0f);
            for (int i = 0; i < 300; ++i)
                if (std::fabs(h.run(*light).x - want) > 1e-4f * want) wrong.fetch_add(1);
        });
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(host.calls.load(), kThreads * 300);
}

// The services a running LightWave host calls, driven by a fake host: its
// render job answers thread slots, flag records, light samples and the
// illumination service; frames are pushed as the engine's surfaces push them.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "animation/lightwave/lwcoretools.h"
#include "engine/enginemodules.h"
#include "geometry/shapeobject.h"
#include "raytrace/lights.h"
#include "shading/surfaces/surface.h"

namespace {

// Counts its calls in shades, so the roulette test can tell that rays it killed never reached the
// surface.
class ConstantSurface final : public Surface {
public:
    explicit ConstantSurface(const Vec3f& c) : colour(c) {}
    void shade(RayContext&, Vec3f& c, void*) override
    {
        ++shades;
        c = colour;
    }
    Vec3f colour;
    int shades = 0;
};

// A light at a point giving its colour times the lobe weight towards it.
class PointLight final : public Light {
public:
    PointLight(const Vec3f& p, const Vec3f& c) : position(p), colour(c) {}
    // The direction runs from the light to the point, the reverse of the one illuminate gives the
    // lobe. A light at (0, 0, 10) seen from the origin gives (0, 0, -1).
    bool directionFrom(const Vec3f& p, Vec3f& out, float) override
    {
        out = normalize(p - position);
        return false;
    }
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& out) override
    {
        Vec3f w;
        lobe.weight(rc, normalize(position - rc.point), w);
        out = Vec3f{colour.x * w.x, colour.y * w.y, colour.z * w.z};
    }
    // Hands on exactly one sample per call, the same colour illuminate computes, which is why the
    // forwarding test can expect a count of 1.
    void illuminateEach(RayContext& rc, WeightSampler& lobe, LightSampleCallback& cb) override
    {
        Vec3f c;
        illuminate(rc, lobe, c);
        cb.sample(c, normalize(position - rc.point));
    }
    Vec3f position, colour;
};

class FakeJob final : public LwRenderJob {
public:
    int32_t threads = 1;
    uint32_t flags = 0;
    uint8_t record[4] = {0x5A, 0, 0, 0};
    std::vector<Light*> lightPtrs;
    LightList list{0, nullptr};
    std::atomic<int> samples{0};
    Vec3f lastSample{0, 0, 0};

    // The caller's first value is its slot.
    int32_t threadSlot(const void*, void* a, void*) override { return int32_t(reinterpret_cast<intptr_t>(a)); }
    const uint8_t* flagRecord(int32_t, int32_t, int32_t) override { return record; }
    uint32_t lightFlags() override { return flags; }
    void lightSample(const void*, const Vec3f& colour, const Vec3f&) override
    {
        ++samples;
        lastSample = colour;
    }
    // The illumination service answers the hit's weight in every component.
    bool illumination(const void*, RayContext& rc, Vec3f& colour) override
    {
        colour = Vec3f{rc.weight, rc.weight, rc.weight};
        return true;
    }
    bool photonIrradiance(const Vec3f&, const Vec3f&, Vec3f& colour) override
    {
        colour = Vec3f{0.5f, 0.5f, 0.5f};
        return true;
    }
    int32_t threadCount() override { return threads; }
    int32_t stackCapacity(int32_t a, int32_t b) override { return a + b; }
    // Rebuilt at each call, so lights added to lightPtrs after the job was attached are still
    // seen. The list points into the vector's own storage and holds only until the vector next
    // changes.
    const LightList* lights() override
    {
        list = LightList{int32_t(lightPtrs.size()), lightPtrs.data()};
        return &list;
    }
    void initTraceState(TraceState& ts) override
    {
        ts.init(0, 0);
        ts.maxDepth = 8;
        ts.cutDepth = 100;
    }
};

// One thread slot with a stack capacity of 2 + 2. The job is declared before the tools so that it
// is destroyed after them.
struct Host {
    FakeJob job;
    LwCoreTools tools;
    TraceState ts{};
    ConstantSurface backdrop{{0.1f, 0.2f, 0.3f}};
    RayContextD hit{};
    LwFrame frame;
    Host()
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(tools.attach(&job));
        EXPECT_TRUE(tools.resizeStacks(2, 2));
        ts.init(0, 0);
        ts.maxDepth = 8;
        ts.cutDepth = 100;
        // A ray that hits nothing takes its colour from this surface, which is where the 0.2 and
        // 0.3 of the cast test come from.
        ts.backgroundObject.surface = &backdrop;
        hit.rc.initBare(&ts);
        hit.rc.point = {0, 0, 0};
        hit.rc.geometricNormal = hit.rc.shadingNormal = hit.rc.workingNormal = {0, 0, 1};
    }
    // Reuses the single frame member, so a test must pop before it pushes again. A failed ASSERT
    // here leaves only this helper, not the calling test.
    void push(uint32_t options) { ASSERT_TRUE(tools.pushContext(0, frame, hit.rc, options)); }
};

// A record as it stands before a cast: all zero except the ray itself, with distance -1 for
// nothing hit. Tests that shade without casting set a positive distance themselves.
LwRayRecord rayFrom(const Vec3f& o, const Vec3f& d, uint32_t type)
{
    LwRayRecord r;
    std::memset(&r, 0, sizeof r);
    r.origin[0] = o.x, r.origin[1] = o.y, r.origin[2] = o.z;
    r.direction[0] = d.x, r.direction[1] = d.y, r.direction[2] = d.z;
    r.background[0] = -1;
    r.rayType = type;
    r.distance = -1;
    return r;
}

TEST(LwCoreTools, CastOffsetsTheOriginAndAMissGivesTheBackground)
{
    Host h;
    h.push(1);
    LwRayRecord ray = rayFrom({1000, 0, 0}, {0, 1, 0}, 1);
    LwCastRequest req{};
    req.ray.p = &ray;
    ASSERT_EQ(h.tools.castRay(req, nullptr, nullptr), 1);
    const RayContext& own = h.frame.own.rc;
    // The offset runs along the ray and grows with the size of the origin's coordinates. The
    // direction is +y, so only y moves and x stays at 1000.
    EXPECT_NEAR(own.origin.y, 1000.0f * 8.0f / 16384.0f, 1e-4f);  // about 0.488
    EXPECT_FLOAT_EQ(own.origin.x, 1000.0f);
    EXPECT_EQ(ray.distance, -1.0);  // no scene: nothing hit
    EXPECT_EQ(req.frame.p, nullptr);
    EXPECT_FLOAT_EQ(float(ray.background[2]), 0.3f);
    EXPECT_FLOAT_EQ(float(ray.colour[1]), 0.2f);
    // Without option bit 0 the origin stays.
    h.tools.popContext(0);
    h.push(0);
    // The first cast wrote its results into the record, so it is built afresh; the request still
    // points at the same variable.
    ray = rayFrom({1000, 0, 0}, {0, 1, 0}, 1);
    ASSERT_EQ(h.tools.castRay(req, nullptr, nullptr), 1);
    EXPECT_EQ(h.frame.own.rc.origin.y, 0.0f);
}

TEST(LwCoreTools, EmptyOrOverfullStacksGiveNoFrame)
{
    Host h;
    LwRayRecord ray = rayFrom({0, 0, 0}, {0, 0, 1}, 1);
    // A marker value: finding 7 again at the end shows that the failed calls wrote nothing.
    ray.colour[0] = 7;
    LwCastRequest req{};
    req.ray.p = &ray;
    EXPECT_EQ(h.tools.castRay(req, nullptr, nullptr), 0);
    ray.distance = 1;
    EXPECT_EQ(h.tools.shadeRay(req, nullptr, nullptr), 0);
    double out[3] = {7, 7, 7}, pos[3] = {0, 0, 0};
    LwLightRequest lr{};
    // This code is answered by the job's illumination service, so the query can succeed although
    // the job has no lights.
    lr.code = 0x21000000u;
    lr.position.p = pos;
    lr.colour.p = out;
    EXPECT_EQ(h.tools.lightQuery(lr, nullptr, nullptr), 0);
    // Capacity 2 + 2 = 4 holds five frames; the sixth gives none.
    LwFrame frames[6];
    // Even the sixth push answers true. The overflow is counted and shows only when a query finds
    // no frame, so each push still needs its pop.
    for (LwFrame& f : frames) ASSERT_TRUE(h.tools.pushContext(0, f, h.hit.rc, 0));
    EXPECT_EQ(h.tools.lightQuery(lr, nullptr, nullptr), 0);
    EXPECT_EQ(h.tools.castRay(req, nullptr, nullptr), 0);
    EXPECT_EQ(out[0], 7.0);
    EXPECT_EQ(ray.colour[0], 7.0);
    // An unknown slot has no stack either.
    h.tools.popContext(0);
    // The pop has brought slot 0 back to five frames, where the next query succeeds, so the 0 here
    // is due to the slot alone.
    EXPECT_EQ(h.tools.lightQuery(lr, reinterpret_cast<void*>(intptr_t(5)), nullptr), 0);
    EXPECT_EQ(h.tools.lightQuery(lr, nullptr, nullptr), 1);
}

TEST(LwCoreTools, RouletteSurvivorsComeBackDoubled)
{
    EXPECT_EQ(lwRouletteProbability(1, 2, 0.0f), 1.0f);  // below the start
    EXPECT_EQ(lwRouletteProbability(2, 2, 0.0f), 1.0f);
    EXPECT_EQ(lwRouletteProbability(5, 0, 0.5f), 1.0f);  // no roulette
    // The base is raised to the number of levels past the start: 0.5^(4 - 2) = 0.25, and one level
    // deeper 0.125.
    EXPECT_EQ(lwRouletteProbability(4, 2, 0.5f), 0.25f);
    EXPECT_EQ(lwRouletteProbability(5, 2, 0.5f), 0.125f);

    Host h;
    LwCoreOptions o;
    o.rouletteStart = 2;
    o.rouletteBase = 0.5f;
    ASSERT_NE(h.tools.beginShaderBuild(o), nullptr);
    ASSERT_NE(h.tools.diffuseCreator(), nullptr);
    h.push(0);
    ConstantSurface grey({0.25f, 0.25f, 0.25f});
    ShapeObject obj{nullptr, 1.0f, &grey, nullptr, nullptr};
    seedGenerator(h.ts.generator, 1234);
    // One level past the start of 2, so a ray survives with probability 0.5. A survivor's 0.25 is
    // divided by that and becomes 0.5, which keeps the mean at 0.25.
    h.ts.depth = 3;
    const int n = 100000;
    int survived = 0;
    for (int i = 0; i < n; ++i) {
        h.frame.own.rc.initBare(&h.ts);
        // No cast comes before the shading, so the hit is written straight into the frame's own
        // context, anew each round.
        h.frame.own.rc.hitObject = &obj;
        LwRayRecord ray = rayFrom({0, 0, 0}, {0, 0, 1}, 1);
        ray.distance = 2;
        LwCastRequest req{};
        req.ray.p = &ray;
        // A ray ended by the roulette still answers 1; it differs from a survivor only by its
        // black colour.
        ASSERT_EQ(h.tools.shadeRay(req, nullptr, nullptr), 1);
        if (ray.colour[0] != 0.0) {
            ++survived;
            ASSERT_FLOAT_EQ(float(ray.colour[0]), 0.5f);
        }
        // Shading must leave the depth as it found it, or the survival probability would drift
        // from round to round.
        ASSERT_EQ(h.ts.depth, 3);
    }
    // The standard deviation of this share is about 0.0016, so 0.01 leaves a margin of six; the
    // fixed seed makes the run repeatable.
    EXPECT_NEAR(double(survived) / n, 0.5, 0.01);
    EXPECT_EQ(grey.shades, survived);
}

TEST(LwCoreTools, LightQueriesAndPermission)
{
    Host h;
    PointLight light({0, 0, 10}, {1, 1, 1});
    h.job.lightPtrs.push_back(&light);
    h.push(0);
    double pos[3] = {0, 0, 0}, dir[3] = {0, 0, 0}, normal[3] = {0, 0, 1}, out[3] = {7, 7, 7};
    LwLightRequest r{};
    r.position.p = pos;
    r.direction.p = dir;
    r.colour.p = out;
    // An unknown code: nothing given, the output untouched.
    r.code = 0x23000000u;
    EXPECT_EQ(h.tools.lightQuery(r, nullptr, nullptr), 0);
    EXPECT_EQ(out[0], 7.0);
    // Light 0, unrefused: its colour and the direction from it.
    r.code = 0;
    r.normal.p = normal;
    EXPECT_EQ(h.tools.lightQuery(r, nullptr, nullptr), 1);
    EXPECT_EQ(out[1], 1.0);
    EXPECT_NEAR(dir[2], -1.0, 1e-6);
    // Below the normal's plane the lobe gives nothing.
    normal[2] = -1;
    // The light lies at +z and the normal now points to -z. The answer is 0 as for a missing
    // light, but here black is written to the output.
    EXPECT_EQ(h.tools.lightQuery(r, nullptr, nullptr), 0);
    EXPECT_EQ(out[0], 0.0);
    // A missing light: output untouched.
    out[0] = 7;
    r.code = 3;
    EXPECT_EQ(h.tools.lightQuery(r, nullptr, nullptr), 0);
    EXPECT_EQ(out[0], 7.0);
    // A refusing context or job: black and 0.
    struct Refusal {
        uint32_t contextFlags, jobFlags;
        float weight;
    } refusals[] = {{2, 0, 1}, {0, 2, 1}, {0, 1, 0}};
    // In turn: bit 2 in the context, bit 2 in the job, and job bit 1 together with a weight of
    // zero.
    for (const Refusal& f : refusals) {
        // No push follows, so the test relies on the frame pushed earlier seeing these changes to
        // the hit.
        h.hit.rc.flags = RC_INITIAL_FLAGS | f.contextFlags;
        h.hit.rc.weight = f.weight;
        h.job.flags = f.jobFlags;
        // Refilled each time, so that black written by the refusal can be told from an output left
        // alone.
        out[0] = out[1] = out[2] = 7;
        r.code = 0;
        EXPECT_EQ(h.tools.lightQuery(r, nullptr, nullptr), 0);
        EXPECT_EQ(out[0], 0.0);
        r.code = 0x22000000u;
        EXPECT_EQ(h.tools.lightQuery(r, nullptr, nullptr), 0);
        EXPECT_EQ(out[2], 0.0);
        EXPECT_EQ(h.tools.illuminateByLight(r, nullptr, nullptr), 0);
    }
    // Weightless but permitted by the job: the photon irradiance.
    h.job.flags = 0;
    r.code = 0x22000000u;
    // The hit still has the weight 0 of the last refusal. With the job's flags cleared that no
    // longer refuses, and the job's 0.5 comes through.
    EXPECT_EQ(h.tools.lightQuery(r, nullptr, nullptr), 1);
    EXPECT_EQ(out[0], 0.5);
    EXPECT_EQ(h.tools.jobFlag(1, 2, 3), 0x5A);
}

TEST(LwCoreTools, IlluminationForwardsSamplesAndOffsetsTowardTheLight)
{
    Host h;
    PointLight light({0, 0, 10}, {0.5f, 0.5f, 0.5f});
    h.job.lightPtrs.push_back(&light);
    h.push(1);
    double pos[3] = {100, 0, 0}, back[3] = {0, 0, 0}, out[3];
    LwLightRequest r{};
    r.position.p = pos;
    // Here the direction field brings back the moved position, not a direction as in lightQuery.
    r.direction.p = back;
    r.colour.p = out;
    EXPECT_EQ(h.tools.illuminateByLight(r, nullptr, nullptr), 1);
    EXPECT_EQ(h.job.samples.load(), 1);
    EXPECT_FLOAT_EQ(h.job.lastSample.x, 0.5f);
    // Moved toward the light by 100 * 2^-14 * 20.
    const Vec3f towards = normalize(Vec3f{-100, 0, 10});
    // The step is 100 * 20 / 16384, about 0.122, nearly all along -x, so x ends near 99.878 and z
    // near 0.012.
    EXPECT_NEAR(back[0], 100.0 + towards.x * 100.0 * 20.0 / 16384.0, 1e-4);
    EXPECT_NEAR(back[2], towards.z * 100.0 * 20.0 / 16384.0, 1e-4);
    r.code = 1;  // no such light
    EXPECT_EQ(h.tools.illuminateByLight(r, nullptr, nullptr), 0);
}

TEST(LwCoreTools, EightThreadsFindTheirOwnFrames)
{
    FakeJob job;
    // Set before the tools are attached and the stacks sized, so that slots 0 to 7 are there for
    // the threads.
    job.threads = 8;
    LwCoreTools tools;
    ASSERT_TRUE(tools.attach(&job));
    ASSERT_TRUE(tools.resizeStacks(3, 1));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (intptr_t slot = 0; slot < 8; ++slot)
        threads.emplace_back([&, slot] {
            // Trace state, hits and frames belong to each thread; only the tools, the job and the
            // error counter are shared.
            TraceState ts{};
            RayContextD hit{};
            hit.rc.initBare(&ts);
            void* a = reinterpret_cast<void*>(slot);
            for (int round = 0; round < 500; ++round) {
                LwFrame outer, inner;
                hit.rc.weight = float(slot + 1);
                tools.pushContext(int32_t(slot), outer, hit.rc, 0);
                // A copy, so that the outer frame's hit keeps its own weight while the inner one
                // is on the stack.
                RayContextD innerHit = hit;
                innerHit.rc.weight = float(100 + slot);
                tools.pushContext(int32_t(slot), inner, innerHit.rc, 0);
                double pos[3] = {0, 0, 0}, out[3] = {0, 0, 0};
                LwLightRequest r{};
                r.code = 0x21000000u;
                r.position.p = pos;
                r.colour.p = out;
                tools.lightQuery(r, a, nullptr);
                // The service returns the weight of the top frame's hit. Slot 3 expects 103 here
                // and 4 after the pop; no two slots or levels share a value, so a mixed-up frame
                // shows.
                if (out[0] != 100.0 + slot) ++wrong;
                tools.popContext(int32_t(slot));
                tools.lightQuery(r, a, nullptr);
                if (out[0] != 1.0 + slot) ++wrong;
                tools.popContext(int32_t(slot));
            }
        });
    // The threads use locals of this test by reference, so all must finish before the count is
    // read and the tools go away.
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace

namespace {

TEST(LwCoreTools, CoreModuleMakesThemOnceRegistered)
{
    EngineCoreModule core;
    // The maker is shared by the whole process, so it is cleared first to test the unregistered
    // case and again at the end for later tests.
    setLightWaveToolsMaker(nullptr);
    EXPECT_EQ(core.newLightWaveTools(), nullptr);
    registerLightWaveTools();
    // The caller owns the tools the module makes.
    std::unique_ptr<LwCoreTools> tools(core.newLightWaveTools());
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->raySamples(), 100);
    EXPECT_EQ(tools->environmentFlags(), 0);
    setLightWaveToolsMaker(nullptr);
}

}  // namespace

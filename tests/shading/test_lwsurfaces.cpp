// The LightWave-style surfaces over a fake host: a material graph answering
// 13 values split into the channels, its options, sample counts and turned
// normals, the flag word; the shader plug-in surface with its frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "geometry/mesh/vertexmap.h"
#include "shading/surfaces/lwsurfaces.h"

namespace {

// Answers a fixed layered result and records what it was asked.
class FakeMaterialHost final : public LwHostEvaluator {
public:
    double answer[13] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.05, 0.06, 0.07, 0.01, 0.02, 0.03, 0.25};
    bool fail = false;
    int32_t lastOptions = -1, lastSamples = -1;
    bool lastBackSide = false;
    int calls = 0;
    bool evaluateNodes(void*, LwNodeRecord&, int32_t, int32_t, const double*, int32_t, int32_t, double o[4]) override
    {
        std::memset(o, 0, 4 * sizeof(double));
        return false;
    }
    bool evaluateLayer(void*, LwTextureRecord&, double o[4]) override
    {
        std::memset(o, 0, 4 * sizeof(double));
        return false;
    }
    bool evaluateMaterial(void*, LwNodeRecord& r, int32_t options, int32_t samples, double out[13]) override
    {
        ++calls;
        lastOptions = options;
        lastSamples = samples;
        lastBackSide = (r.flags & LWF_BACK_SIDE) != 0;
        std::memcpy(out, answer, sizeof answer);
        return !fail;
    }
};

struct Hit {
    TraceState ts{};
    RayContextD r{};
    explicit Hit(float weight = 1.0f)
    {
        ts.init(0, 0);
        r.rc.initBare(&ts);
        r.rc.point = {0, 0, 2};
        r.rc.t = 3.0f;
        r.rc.direction = {0, 0, -1};
        r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = {0, 0, 1};
        r.rc.weight = weight;
    }
};

// Every colour slot and both scalars active.
SampleChannels fullRecord()
{
    SampleChannels s;
    std::memset(&s, 0, sizeof s);
    s.layout = ChannelLayout::empty();
    s.layout.colourCount = sampleColourSlots;
    s.layout.scalarCount = sampleScalarSlots;
    for (int i = 0; i < sampleColourSlots; ++i) s.layout.colourSlot[i] = uint8_t(i);
    for (int i = 0; i < sampleScalarSlots; ++i) s.layout.scalarSlot[i] = uint8_t(i);
    s.fill(-1.0f);
    return s;
}

Vec3f slotOf(const SampleChannels& s, int32_t k) { return Vec3f{s.slot(k)[0], s.slot(k)[1], s.slot(k)[2]}; }

void expectNear(const Vec3f& got, const Vec3f& want, const char* what)
{
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-6f) << what << " " << k;
}

struct Graph {
    FakeMaterialHost host;
    LwFrameStacks stacks;
    LwTextureBuilder builder;
    t_lw_node_nodal nodes;
    explicit Graph(int32_t samples = 1) : nodes(nullptr, LwTextureBuilder{}, 0, samples)
    {
        EXPECT_TRUE(stacks.resize(1, 4));
        builder.host = &host;
        builder.stacks = &stacks;
        nodes.builder = builder;
    }
};

}  // namespace

// Coverage 1 - t; direct = diffuse (1 - t), other = specular (1 - t),
// reflection and refraction as they are, channel 0 the sum; shadeColor the
// same sum; a failing host leaves black and opaque.
TEST(SurfaceLw, ChannelsAndCoverageFromTheLayeredAnswer)
{
    Graph g;
    SurfaceLw surface(&g.nodes, 0, 0);
    Hit h;
    SampleChannels s = fullRecord();
    surface.fillSample(h.r.rc, s, nullptr);
    const Vec3f d{0.1f, 0.2f, 0.3f}, sp{0.4f, 0.5f, 0.6f}, refl{0.05f, 0.06f, 0.07f}, refr{0.01f, 0.02f, 0.03f};
    EXPECT_FLOAT_EQ(s.scalar[0], 0.75f);
    expectNear(slotOf(s, slotDirect), d * 0.75f, "direct");
    expectNear(slotOf(s, slotOther), sp * 0.75f, "other");
    expectNear(slotOf(s, slotReflection), refl, "reflection");
    expectNear(slotOf(s, slotRefraction), refr, "refraction");
    const Vec3f sum = (d + sp) * 0.75f + refl + refr;
    expectNear(slotOf(s, slotRGB), sum, "rgb");
    expectNear(slotOf(s, slotIndirect), Vec3f{0, 0, 0}, "cleared");
    // The hit's geometry: its shading normal.
    expectNear(slotOf(s, slotNormal), normalToColour(Vec3f{0, 0, 1}), "normal");

    Vec3f c{-1, -1, -1};
    surface.shadeColor(h.r.rc, c, nullptr);
    expectNear(c, sum, "shadeColor");

    g.host.fail = true;
    s = fullRecord();
    surface.fillSample(h.r.rc, s, nullptr);
    EXPECT_FLOAT_EQ(s.scalar[0], 1.0f);
    expectNear(slotOf(s, slotRGB), Vec3f{0, 0, 0}, "failed");
    surface.shadeColor(h.r.rc, c, nullptr);
    expectNear(c, Vec3f{0, 0, 0}, "failed colour");
    // Without a host the graph answers nothing either.
    t_lw_node_nodal hostless(nullptr, LwTextureBuilder{}, 0, 1);
    SurfaceLw dark(&hostless, 0, 0);
    dark.shadeColor(h.r.rc, c, nullptr);
    expectNear(c, Vec3f{0, 0, 0}, "hostless");
}

// The flag word starts at 0xc000 | capabilities and keeps carrying them;
// the caustics flag adds capability 0x2.
TEST(SurfaceLw, FlagsCarryCapabilities)
{
    Graph g;
    SurfaceLw surface(&g.nodes, 0, CAP_REFLECTS | CAP_TRANSPARENT);
    EXPECT_EQ(surface.flags, 0xc000u | CAP_REFLECTS | CAP_TRANSPARENT);
    EXPECT_EQ(surface.capabilityFlags(), uint32_t(CAP_REFLECTS | CAP_TRANSPARENT));
    surface.setFlags(SF_CAUSTICS, 1);
    EXPECT_EQ(surface.capabilityFlags(), uint32_t(CAP_CAUSTICS | CAP_REFLECTS | CAP_TRANSPARENT));
    EXPECT_EQ(surface.flags, 0xc000u | SF_CAUSTICS | CAP_CAUSTICS | CAP_REFLECTS | CAP_TRANSPARENT);
    surface.setFlags(SF_CAUSTICS, 0);
    EXPECT_EQ(surface.capabilityFlags(), uint32_t(CAP_REFLECTS | CAP_TRANSPARENT));
    surface.setFlags(SF_TEXTURES, 0);
    EXPECT_EQ(surface.flags, SF_DIRECT_LIGHTS | CAP_REFLECTS | CAP_TRANSPARENT);
}

// The surface's options reach the graph, except for photon-pass colours;
// the sample count is int(samples x min(1, weight) + u), at least 1.
TEST(SurfaceLw, OptionsAndSampleCounts)
{
    Graph g(10);
    SurfaceLw surface(&g.nodes, 3, 0);
    Hit h;
    SampleChannels s = fullRecord();
    Vec3f c;
    surface.fillSample(h.r.rc, s, nullptr);
    EXPECT_EQ(g.host.lastOptions, 3);
    surface.shadeColor(h.r.rc, c, nullptr);
    EXPECT_EQ(g.host.lastOptions, 3);
    h.r.rc.flags |= RC_GLOBAL_PASS;
    surface.shadeColor(h.r.rc, c, nullptr);
    EXPECT_EQ(g.host.lastOptions, 0);

    struct Case {
        float weight;
        int32_t lo, hi;
    } cases[] = {{1.0f, 10, 10}, {4.0f, 10, 10}, {0.0f, 1, 1}, {0.5f, 5, 5}, {0.35f, 3, 4}};
    for (const Case& k : cases) {
        Hit w(k.weight);
        double total = 0;
        constexpr int kRuns = 2000;
        for (int i = 0; i < kRuns; ++i) {
            surface.shadeColor(w.r.rc, c, nullptr);
            EXPECT_GE(g.host.lastSamples, k.lo) << k.weight;
            EXPECT_LE(g.host.lastSamples, k.hi) << k.weight;
            total += g.host.lastSamples;
        }
        if (k.weight == 0.35f) {
            EXPECT_NEAR(total / kRuns, 3.5, 0.06);
        }
    }
}

// Option 0x4 turns the normals of a front-side hit over: the graph sees a
// back-side hit. A back-side hit is not turned again (it stays one), other
// options leave the side, and the caller's context is never changed.
TEST(SurfaceLw, TurnedNormalsForFrontHitsWithOption4)
{
    Graph g;
    struct Case {
        int32_t options;
        bool backside;
        bool graphSeesBack;
    } cases[] = {{4, false, true}, {4, true, true}, {0, true, true}, {0, false, false}, {3, false, false}};
    for (const Case& k : cases) {
        SurfaceLw surface(&g.nodes, k.options, 0);
        Hit h;
        if (k.backside) {
            // Hit from below: the frame turned towards the ray.
            h.r.rc.direction = Vec3f{0, 0, 1};
            h.r.rc.flipHitSide();
        }
        const uint32_t flags = h.r.rc.flags;
        SampleChannels s = fullRecord();
        surface.fillSample(h.r.rc, s, nullptr);
        EXPECT_EQ(g.host.lastBackSide, k.graphSeesBack) << k.options << " " << k.backside;
        EXPECT_EQ(h.r.rc.workingNormal.z, k.backside ? -1.0f : 1.0f);
        EXPECT_EQ(h.r.rc.flags, flags);
    }
    EXPECT_EQ(g.stacks.top(0), nullptr);
}

namespace {

// A shader that replaces the colour and remembers its frame.
struct ReplacingShader {
    const LwFrameStacks* stacks = nullptr;
    bool fail = false;
    bool framePushed = false;
    int32_t samples = -1;
    static bool run(void* self, LwShaderRecord& r)
    {
        ReplacingShader& s = *static_cast<ReplacingShader*>(self);
        if (s.fail) return false;
        s.framePushed = s.stacks && s.stacks->top(0) == r.frame.p;
        s.samples = r.frame.p ? r.frame.p->samples : -1;
        r.replacement = 1;
        r.replacementColour[0] = 0.3;
        r.replacementColour[1] = 0.6;
        r.replacementColour[2] = 0.9;
        return true;
    }
};

}  // namespace

// The shader plug-in surface: the hit's frame is on the thread's stack while
// the shaders run, with the sample count of the ray weight; the shading
// core's result fills the record, shadeColor takes its colour channel.
TEST(SurfaceLwShaderMeister, ShadesThroughTheCoreOnAPushedFrame)
{
    LwShaderRecord templ;
    std::memset(&templ, 0, sizeof templ);
    ObjectRef none;
    VertexLwSpecialMap map(none);
    ReplacingShader shader;
    LwFrameStacks stacks;
    ASSERT_TRUE(stacks.resize(1, 4));
    shader.stacks = &stacks;
    LwShaderAccess access(&map, &templ, &ReplacingShader::run, &shader);
    SurfaceLwShaderMeister surface(&access, &stacks, 6);
    Hit h(0.5f);
    SampleChannels s = fullRecord();
    surface.fillSample(h.r.rc, s, nullptr);
    EXPECT_TRUE(shader.framePushed);
    EXPECT_EQ(shader.samples, 3);
    EXPECT_EQ(stacks.top(0), nullptr);
    expectNear(slotOf(s, slotRGB), Vec3f{0.3f, 0.6f, 0.9f}, "rgb");
    Vec3f c{-1, -1, -1};
    surface.shadeColor(h.r.rc, c, nullptr);
    expectNear(c, Vec3f{0.3f, 0.6f, 0.9f}, "colour");

    shader.fail = true;
    s = fullRecord();
    surface.fillSample(h.r.rc, s, nullptr);
    EXPECT_FLOAT_EQ(s.scalar[0], 1.0f);
    expectNear(slotOf(s, slotRGB), Vec3f{0, 0, 0}, "failed");
    SurfaceLwShaderMeister none2(nullptr, nullptr, 1);
    none2.shadeColor(h.r.rc, c, nullptr);
    expectNear(c, Vec3f{0, 0, 0}, "no access");
}

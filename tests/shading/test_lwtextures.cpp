// Textures and blends a LightWave host evaluates, over a fake host that
// writes known outputs and records what the engine gave it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "geometry/mesh/vertexmap.h"
#include "shading/textures/lwtextures.h"

namespace {

class FakeEvaluator final : public LwHostEvaluator {
public:
    double out[4] = {0.2, 0.4, 0.6, 0.25};
    bool fail = false;
    // -1 marks a value that no call has set yet, so a test can tell that the host was not asked.
    int32_t lastSamples = -1, lastFlags = -1, lastOutput = -1, lastValue = -1;
    double lastInput[4] = {0, 0, 0, 0};
    double lastPointZ = 0;
    const LwFrameStacks* stacks = nullptr;
    bool framePushed = false;
    bool evaluateNodes(void*, LwNodeRecord& r, int32_t flags, int32_t samples, const double* input, int32_t output,
                       int32_t value, double o[4]) override
    {
        lastSamples = samples;
        lastFlags = flags;
        lastOutput = output;
        lastValue = value;
        lastPointZ = r.worldPoint[2];
        if (input) std::memcpy(lastInput, input, sizeof lastInput);
        framePushed = stacks && stacks->top(0) == r.frame.p;
        // The output is written even when the call then reports failure, so a caller that ignored
        // the result would show 0.2 instead of the black the tests expect.
        std::memcpy(o, out, sizeof out);
        return !fail;
    }
    bool evaluateLayer(void*, LwTextureRecord& r, double o[4]) override
    {
        lastPointZ = r.worldPoint[2];
        std::memcpy(o, out, sizeof out);
        return !fail;
    }
};

struct Hit {
    TraceState ts{};
    RayContextD r{};
    Hit()
    {
        r.rc.initBare(&ts);
        r.rc.point = {0, 0, 2};
        r.rc.direction = {0, 0, -1};
        r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = {0, 0, 1};
    }
};

TEST(LwTextures, NodeGraphsAndLayersConvertTheHostOutput)
{
    FakeEvaluator host;
    LwFrameStacks stacks;
    ASSERT_TRUE(stacks.resize(1, 4));
    host.stacks = &stacks;
    LwTextureBuilder b;
    b.host = &host;
    b.stacks = &stacks;
    Hit h;
    h.ts.depth = 2;
    h.r.rc.weight = 0.5f;
    Rgba c;
    t_lw_node_nodal colour(nullptr, b, 2, 8);
    colour.evaluateAtHit(c, h.r.rc);
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);
    EXPECT_EQ(c.a, 1.0f);          // always opaque
    EXPECT_EQ(host.lastSamples, 6);  // 8 x 0.5 + depth 2
    EXPECT_EQ(host.lastFlags, 2);
    EXPECT_EQ(host.lastPointZ, 2.0);
    EXPECT_TRUE(host.framePushed);
    EXPECT_EQ(stacks.top(0), nullptr);  // popped again
    t_lw_node_nodal grey(nullptr, b, 1, 0);
    grey.evaluateAtHit(c, h.r.rc);
    // Option 1 gives grey: green takes the first output, 0.2, where a colour result would hold
    // 0.4.
    EXPECT_FLOAT_EQ(c.g, 0.2f);
    EXPECT_EQ(host.lastSamples, 2);  // at least 1, plus the depth

    t_lw_node_texture tex(nullptr, 0.0, 0, b, {1, 0.5f, 0}, 0);
    tex.evaluateAtHit(c, h.r.rc);
    EXPECT_FLOAT_EQ(c.a, 0.75f);  // 1 - opacity
    EXPECT_EQ(host.lastInput[1], 0.5);
    // A weighted brightness of the colour passed in: 0.3011 x 1 + 0.592 x 0.5 = 0.5971. Blue is 0,
    // so its weight plays no part in this check.
    EXPECT_NEAR(host.lastInput[3], 0.3011 + 0.296, 1e-9);

    t_lw_texture_layer_proc layer(&host, nullptr, LwTextureBuilder{}, 1);
    layer.evaluateAtHit(c, h.r.rc);
    // The layer spreads output 0 over the colour and takes alpha from output 1, so blue is 0.2 and
    // alpha 0.4, not 0.6 and 0.25.
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 0.4f);

    host.fail = true;
    colour.evaluateAtHit(c, h.r.rc);
    EXPECT_EQ(c.r, 0.0f);
    layer.evaluateAtHit(c, h.r.rc);
    EXPECT_EQ(c.r, 0.0f);
}

// A texture with a fixed gradient.
class Slope final : public Texture {
public:
    explicit Slope(const Vec3f& g) : g_(g) {}
    float evaluateGradient(float out[4], RayContext&) override
    {
        out[0] = g_.x, out[1] = g_.y, out[2] = g_.z, out[3] = 0;
        return 1.0f;
    }
    Vec3f g_;
};

TEST(LwTextures, BumpNormalSumsItsInputsBySide)
{
    Slope a({1, 0, 0}), b({0, 1, 0}), front({0, 0.5f, 0});
    t_lw_bump_normal bump(&front, &a, &b, 2.0f);
    Hit h;
    float g[4];
    bump.evaluateGradient(g, h.r.rc);
    // The factor 2 scales just the second input: x is 2 x 1. In y the last input's 1 is unscaled,
    // and the first input's 0.5 is added from the front, 1.5, or taken off from behind, 0.5.
    EXPECT_FLOAT_EQ(g[0], 2.0f);
    EXPECT_FLOAT_EQ(g[1], 1.5f);  // seen from the front: plus the third
    h.r.rc.direction = {0, 0, 1};
    bump.evaluateGradient(g, h.r.rc);
    EXPECT_FLOAT_EQ(g[1], 0.5f);
    Rgba n;
    bump.evaluateAtHit(n, h.r.rc);
    EXPECT_NEAR(n.r * n.r + n.g * n.g + n.b * n.b, 1.0f, 1e-6f);
    // The normal is built from the gradient and a z of 1, then normalised. Dividing red by blue
    // cancels the length and gives back the gradient's x, 2.
    EXPECT_NEAR(n.r / n.b, 2.0f, 1e-5f);
    t_lw_bump_normal none(nullptr, nullptr, nullptr, 1.0f);
    none.evaluateAtHit(n, h.r.rc);
    EXPECT_EQ(n.b, 1.0f);
}

TEST(LwBlends, MaterialTransmittanceAndShaderTransparency)
{
    FakeEvaluator host;
    host.out[0] = 0.5, host.out[1] = 0.25, host.out[2] = 0;
    LwTextureBuilder b;
    b.host = &host;
    t_lw_node_nodal nodes(nullptr, b, 0, 1);
    b_lw_material material(&nodes, 4);
    Hit h;
    Vec3f w{1, 1, 1};
    // The query works on w itself: each factor call changes it, so w is set anew before a check
    // that needs a known start.
    BlendQuery q{h.r.rc, w};
    EXPECT_TRUE(material.factor(q, 0));
    EXPECT_EQ(host.lastOutput, 13);
    EXPECT_EQ(host.lastValue, 4);
    EXPECT_FLOAT_EQ(w.x, 0.5f);
    EXPECT_EQ(w.z, 0.0f);
    // From behind the material passes everything.
    h.r.rc.direction = {0, 0, 1};
    w = Vec3f{1, 1, 1};
    // Reset so that a call to the host would show: seen from behind, the material must answer
    // without asking it.
    host.lastOutput = -1;
    EXPECT_TRUE(material.factor(q, 0));
    EXPECT_EQ(w.y, 1.0f);
    EXPECT_EQ(host.lastOutput, -1);

    struct Shader {
        double t;
        static bool run(void* self, LwShaderRecord& r)
        {
            r.transparency = static_cast<Shader*>(self)->t;
            return true;
        }
    } shader{0.3};
    LwShaderRecord templ;
    std::memset(&templ, 0, sizeof templ);
    ObjectRef none;
    VertexLwSpecialMap map(none);
    LwShaderAccess access(&map, &templ, &Shader::run, &shader);
    b_lw_shadermeister meister(&access);
    w = Vec3f{0.5f, 0.5f, 0.5f};
    // The ray still comes from behind here, yet the shader's transparency applies; unlike the
    // material, this blend does not pass everything on that side.
    EXPECT_TRUE(meister.factor(q, 0));
    EXPECT_FLOAT_EQ(w.x, 0.3f);  // replaced, not multiplied
    shader.t = 0;
    // The return value tells whether light still gets through: false at transparency 0, with the
    // weight set to black.
    EXPECT_FALSE(meister.factor(q, 0));
    EXPECT_EQ(w.y, 0.0f);
}

}  // namespace

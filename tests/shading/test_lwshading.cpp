// The engine's side of a LightWave host's shading: records filled from real
// hits (traced in a small scene), a fake shader plug-in that writes known
// values, the engine shading of its record, and the placement helpers.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "geometry/boxlocal.h"
#include "geometry/mesh/vertexmap.h"
#include "shading/surfaces/lwshading.h"
#include "shadingscene.h"
#include "probesurface.h"

namespace {

using namespace shadingtest;

class FakeHostObject final : public LwHostObject {
public:
    BoxPlacement p{{0, 0, 0}, {1, 1, 1}, Mat3f::identity()};
    int nodeInits = 0, textureInits = 0;
    const BoxPlacement& placement() override { return p; }
    void initNodeRecord(LwNodeRecord& r) override
    {
        ++nodeInits;
        // The tests pass in uninitialised records, so this clearing gives every field a known
        // start; a field the engine does not fill then reads 0.
        std::memset(&r, 0, sizeof r);
    }
    void initTextureRecord(LwTextureRecord& r) override
    {
        ++textureInits;
        std::memset(&r, 0, sizeof r);
    }
};

// Runs a callback with the hit context of the first surface a ray meets.
class HitProbe final : public ProbeSurface {
public:
    HitProbe() : ProbeSurface({0, 0, 0}) {}
    std::function<void(RayContext&)> onHit;

protected:
    void record(RayContext& rc) override
    {
        if (onHit) onHit(rc);
    }
};

// A floor z = 0 facing +z, one white light straight above at (0, 0, 10).
struct Floor {
    TestScene scene;
    HitProbe probe;
    PointLight light{{0, 0, 10}, {1, 1, 1}};
    TraceState ts;
    Floor()
    {
        // Square and light go in before build, and the trace state is bound last, to the finished
        // scene. A test that changes the scene afterwards binds again, as the mirror test does for
        // its background.
        scene.squareZ(0, 5, &probe, true);
        scene.addLight(&light);
        scene.build();
        scene.bind(ts);
    }
    // Traces one primary ray to its end. The colour is thrown away: results reach the test through
    // the probe's callback, which has already run when this returns if the ray met the floor.
    void shoot(const Vec3f& o, const Vec3f& d)
    {
        RayContextD r;
        primary(r, ts, o, d);
        Vec3f c;
        r.rc.traceColor(c);
    }
};

TEST(LwRecords, BackSideHitFlagsAndNegatesBothNormals)
{
    Floor f;
    FakeHostObject host;
    ObjectRef none;
    VertexLwSpecialMap map(none);
    map.hostObject = &host;
    map.hostValue = 77;
    LwNodeRecord node;
    LwShaderRecord shader;
    for (bool back : {false, true}) {
        f.probe.onHit = [&](RayContext& rc) {
            LwFrame frame;
            frame.hit = &rc;
            prepareLwTextureHit(&map, &frame, nullptr, node);
            // The fake host has an init call for node and texture records, which is how the node
            // record gets cleared; the shader record has to be cleared here.
            std::memset(&shader, 0, sizeof shader);
            prepareLwShaderHit(&map, &frame, nullptr, shader);
        };
        // From below the floor the ray meets its back.
        f.shoot({0.5f, 0.25f, back ? -3.0f : 3.0f}, {0, 0, back ? 1.0f : -1.0f});
        SCOPED_TRACE(back ? "back" : "front");
        const uint32_t expect = back ? (LWF_BACK_SIDE | LWF_BACK_FLIPPED) : 0u;
        // The mask 0x24 leaves just bits 0x04 and 0x20, so other flags the fill may set do not
        // disturb the comparison.
        EXPECT_EQ(node.flags & 0x24u, expect);
        EXPECT_EQ(shader.flags & 0x24u, expect);
        const double nz = back ? -1.0 : 1.0;
        EXPECT_NEAR(node.geometricNormal[2], nz, 1e-6);
        EXPECT_NEAR(node.workingNormal[2], nz, 1e-6);
        EXPECT_NEAR(shader.geometricNormal[2], nz, 1e-6);
        EXPECT_NEAR(shader.workingNormal[2], nz, 1e-6);
        EXPECT_NEAR(shader.workingNormalCopy[2], nz, 1e-6);
        // The hit itself, in both frames.
        EXPECT_NEAR(node.worldPoint[0], 0.5, 1e-6);
        EXPECT_NEAR(node.worldPoint[1], 0.25, 1e-6);
        EXPECT_NEAR(node.distance, 3.0, 1e-5);
        // The ray meets the floor head-on, and because the normal turns with the side, the cosine
        // is +1 from below too.
        EXPECT_NEAR(node.cosine, 1.0, 1e-6);
        EXPECT_EQ(node.hostValue, 77u);
    }
    EXPECT_EQ(host.nodeInits, 2);
}

TEST(LwRecords, ObjectPlacementAndAxes)
{
    Floor f;
    FakeHostObject host;
    host.p.origin = {1, 0, 0};
    host.p.scale = {2, 2, 2};
    ObjectRef none;
    VertexLwSpecialMap map(none);
    map.hostObject = &host;
    LwTextureRecord t;
    f.probe.onHit = [&](RayContext& rc) {
        LwFrame frame;
        frame.hit = &rc;
        prepareLwTextureHitAxes(&map, &frame, t, rc);
    };
    f.shoot({3, 1, 4}, {0, 0, -1});
    EXPECT_EQ(host.textureInits, 1);
    EXPECT_NEAR(t.objectPoint[0], 1.0, 1e-6);  // (3 - 1) / 2
    EXPECT_NEAR(t.objectPoint[1], 0.5, 1e-6);
    EXPECT_EQ(t.worldAxis, 2);
    EXPECT_EQ(t.objectAxis, 2);
    // Object to world scales the rows; world to object inverts that.
    EXPECT_DOUBLE_EQ(t.objectToWorld[0], 2.0);
    EXPECT_DOUBLE_EQ(t.worldToObject[4], 0.5);
}

TEST(LwPlacement, BoxLocalConversions)
{
    BoxPlacement b{{1, 0, 0}, {2, 2, 2}, Mat3f::identity()};
    // (3 - 1) / 2 = 1: the origin is taken off before the scale divides. The other order would
    // give 3 / 2 - 1 = 0.5.
    Vec3f p = toBoxLocalPoint(b, {3, 0, 0});
    EXPECT_EQ(p, (Vec3f{1, 0, 0}));
    // A flat box: the zero component measures nothing, and nothing turns
    // into an infinity or NaN.
    b.scale = {2, 0, 2};
    // x and z measure as before, (3 - 1) / 2 = 1 and 1 / 2 = 0.5, while the 5 along the flat y
    // becomes 0 instead of 5 / 0.
    p = toBoxLocalPoint(b, {3, 5, 1});
    EXPECT_EQ(p, (Vec3f{1, 0, 0.5f}));
    // Rotation applies before the scale; directions come back normalised.
    BoxPlacement r{{0, 0, 0}, {1, 3, 1}, Mat3f::identity()};
    r.rotation.setRow(0, {0, 1, 0});
    r.rotation.setRow(1, {1, 0, 0});
    r.rotation.setRow(2, {0, 0, 1});
    // The matrix swaps x and y, so (1, 0, 0) becomes (0, 1, 0), and dividing by the scale 3 leaves
    // y = 1/3. The expected 1 shows that normalising comes last.
    const Vec3f d = toBoxLocalDirection(r, {1, 0, 0});
    EXPECT_NEAR(d.y, 1.0f, 1e-6f);
    EXPECT_NEAR(length(d), 1.0f, 1e-6f);
    // The largest component by size wins, whatever its sign. A tie goes to the lower axis, as in
    // (1, -1, 0), and the zero vector gives axis 0, which is still a valid index.
    struct {
        Vec3f v;
        int32_t axis;
    } axes[] = {{{0.1f, -0.9f, 0.2f}, 1}, {{-3, 1, 2}, 0}, {{0, 0, -1}, 2}, {{1, -1, 0}, 0}, {{0, 0, 0}, 0}};
    for (const auto& a : axes) EXPECT_EQ(dominantAxis(a.v), a.axis) << a.v.x << " " << a.v.y << " " << a.v.z;
}

TEST(LwShading, LayeredConversionsAndFilters)
{
    // diffuse, specular, reflection, refraction, transparency
    float v[13] = {0.5f, 0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 1.0f};
    Vec3f c;
    // Transparency 1 multiplies diffuse and specular by 1 - 1 = 0, which leaves 0.1 + 0.4 = 0.5 in
    // red and 0.3 + 0.6 = 0.9 in blue.
    layeredToColor(v, c);
    EXPECT_NEAR(c.x, 0.5f, 1e-6f);  // reflection + refraction only
    EXPECT_NEAR(c.z, 0.9f, 1e-6f);
    v[12] = 0.5f;
    layeredToColor(v, c);
    EXPECT_NEAR(c.x, 0.75f * 0.5f + 0.5f, 1e-6f);
    // The green refraction of 0.5 comes back halved at transparency 0.5, although layeredToColor
    // adds it in full.
    layeredRefraction(v, c);
    EXPECT_NEAR(c.y, 0.25f, 1e-6f);
    SampleChannels s{};
    s.layout = ChannelLayout::empty();
    layeredToSamples(v, s);
    // Coverage is 1 - 0.5. Diffuse and specular are stored already weighted by it, 0.5 x 0.5 and
    // 0.25 x 0.5, and the colour slot adds the unweighted reflection and refraction: 0.875 in red,
    // the same as layeredToColor.
    EXPECT_FLOAT_EQ(s.scalar[0], 0.5f);
    EXPECT_FLOAT_EQ(s.slot(slotDirect)[0], 0.25f);
    EXPECT_FLOAT_EQ(s.slot(slotOther)[0], 0.125f);
    EXPECT_FLOAT_EQ(s.slot(slotRGB)[0], 0.25f + 0.125f + 0.1f + 0.4f);

    Vec3f f{1, 0.5f, 0.2f};
    blendColorFilter(f, 0.0f, {0, 0, 0});
    EXPECT_EQ(f, (Vec3f{1, 0.5f, 0.2f}));
    // Each component is multiplied by a value between 1 and the filter colour, here halfway: 1 x
    // 0.5, 0.5 x 1 and 0.2 x 0.75 = 0.15. Amount 0 makes that factor 1, so the first call changes
    // nothing.
    blendColorFilter(f, 0.5f, {0, 1, 0.5f});
    EXPECT_NEAR(f.x, 0.5f, 1e-6f);
    EXPECT_NEAR(f.y, 0.5f, 1e-6f);
    EXPECT_NEAR(f.z, 0.15f, 1e-6f);

    // Both values fit 2^(10x + 2): 2^7 = 128 and 2^2 = 4, so an argument of 0 still gives an
    // exponent of 4.
    EXPECT_FLOAT_EQ(lwSpecularExponent(0.5), 128.0f);
    EXPECT_FLOAT_EQ(lwSpecularExponent(0.0), 4.0f);
}

// A fake shader plug-in: writes the values it was given into the record.
struct FakeShader {
    double colour[3];
    double diffuse = 0, replacement = 0;
    double replacementColour[3] = {0, 0, 0};
    bool fail = false;
    int runs = 0;
    // Matches the plain function pointer LwShaderAccess takes. The object travels as the untyped
    // self pointer, so a FakeShader has to be passed along with this function. On failure it
    // returns before touching the record.
    static bool run(void* self, LwShaderRecord& r)
    {
        FakeShader& s = *static_cast<FakeShader*>(self);
        ++s.runs;
        if (s.fail) return false;
        std::memcpy(r.colour, s.colour, sizeof r.colour);
        r.diffuse = s.diffuse;
        r.replacement = s.replacement;
        std::memcpy(r.replacementColour, s.replacementColour, sizeof r.replacementColour);
        return true;
    }
};

TEST(LwShading, FakeShaderDiffuseUnderOneLight)
{
    Floor f;
    LwShaderRecord templ;
    std::memset(&templ, 0, sizeof templ);
    FakeShader shader{{0.8, 0.4, 0.2}};
    shader.diffuse = 1;
    ObjectRef none;
    VertexLwSpecialMap map(none);
    LwShaderAccess access(&map, &templ, &FakeShader::run, &shader);
    // One record serves every shade call of this test, so values from an earlier call must be
    // overwritten: the direct slot still holds about 0.96 when the replacement check expects 0.
    SampleChannels s{};
    s.layout = ChannelLayout::empty();
    // The light at (0, 0, 10), hits at (x, 0, 0): N.L = 10 / sqrt(x^2 + 100).
    for (float x : {0.0f, 3.0f}) {
        bool ok = false;
        f.probe.onHit = [&](RayContext& rc) {
            LwFrame frame;
            frame.hit = &rc;
            ok = access.shade(frame, nullptr, s);
        };
        f.shoot({x, 0, 1}, {0, 0, -1});
        ASSERT_TRUE(ok);
        const float nl = 10.0f / std::sqrt(x * x + 100.0f);
        SCOPED_TRACE(x);
        EXPECT_NEAR(s.slot(slotRGB)[0], 0.8f * nl, 1e-4f);
        EXPECT_NEAR(s.slot(slotRGB)[1], 0.4f * nl, 1e-4f);
        EXPECT_NEAR(s.slot(slotRGB)[2], 0.2f * nl, 1e-4f);
        // The direct slot keeps the lit diffuse before the surface colour multiplies it: at x = 3,
        // 10 / sqrt(109) = 0.958 here against 0.8 x 0.958 = 0.766 in the colour slot.
        EXPECT_NEAR(s.slot(slotDirect)[0], nl, 1e-4f);
        EXPECT_FLOAT_EQ(s.scalar[0], 1.0f);
    }
    // Replacement 1: only the replacement colour, in triples 8 and 0.
    shader.replacement = 1;
    shader.replacementColour[0] = 0.3;
    shader.replacementColour[1] = 0.6;
    shader.replacementColour[2] = 0.9;
    f.probe.onHit = [&](RayContext& rc) {
        LwFrame frame;
        frame.hit = &rc;
        // ASSERT_TRUE inside a lambda returns from the lambda alone; the slot checks after the
        // shot still run.
        ASSERT_TRUE(access.shade(frame, nullptr, s));
    };
    f.shoot({0, 0, 1}, {0, 0, -1});
    for (int k = 0; k < sampleColourSlots; ++k) {
        const bool kept = k == slotRGB || k == slotOther;
        EXPECT_NEAR(s.slot(k)[0], kept ? 0.3f : 0.0f, 1e-6f) << "slot " << k;
        EXPECT_NEAR(s.slot(k)[2], kept ? 0.9f : 0.0f, 1e-6f) << "slot " << k;
    }
    // A failing shader shades nothing.
    shader.fail = true;
    // Starts true, the opposite of the first check, so that false can come from shade alone and
    // not from a ray that ran no callback.
    bool ok = true;
    f.probe.onHit = [&](RayContext& rc) {
        LwFrame frame;
        frame.hit = &rc;
        ok = access.shade(frame, nullptr, s);
    };
    f.shoot({0, 0, 1}, {0, 0, -1});
    EXPECT_FALSE(ok);
}

// A constant sky behind the floor.
class SkySurface final : public Surface {
public:
    void shadeColor(RayContext&, Vec3f& c, void*) override { c = Vec3f{0.2f, 0.4f, 0.6f}; }
};

TEST(LwShading, MirrorAndTransparencySeeTheSky)
{
    // Whatever the lobe (plain or blurred mirror, clear or blurred glass of
    // index 1), every ray leaving the floor ends in the constant sky.
    struct Case {
        double mirror, reflectionBlur, transparency, refractionBlur;
        int32_t slot;
    } cases[] = {{1, 0, 0, 0, slotReflection}, {1, 0.3, 0, 0, slotReflection},
                 {0, 0, 1, 0, slotRefraction}, {0, 0, 1, 0.3, slotRefraction}};
    for (const Case& c : cases) {
        Floor f;
        SkySurface sky;
        f.scene.background = &sky;
        // The Floor constructor bound the trace state before the background was set, so it is
        // bound again here.
        f.scene.bind(f.ts);
        LwShaderRecord r;
        std::memset(&r, 0, sizeof r);
        r.colour[0] = r.colour[1] = r.colour[2] = 1;
        r.mirror = c.mirror;
        r.reflectionBlur = c.reflectionBlur;
        r.transparency = c.transparency;
        r.refractionBlur = c.refractionBlur;
        r.refractionIndex = 1;
        SampleChannels s{};
        s.layout = ChannelLayout::empty();
        float result = -1;
        bool first = true;
        f.probe.onHit = [&](RayContext& rc) {
            if (!first) return;  // the floor's own rays shade nothing more
            // Cleared before shading, because shading traces further rays; a nested call would
            // overwrite the result and the samples while the outer one is still at work.
            first = false;
            result = shadeLwShaderRecord(LwShadeSettings{}, rc, r, 0, s);
        };
        f.shoot({0, 0, 1}, normalize(Vec3f{0.3f, 0, -1}));
        SCOPED_TRACE(c.slot);
        SCOPED_TRACE(c.reflectionBlur + c.refractionBlur);
        EXPECT_NEAR(s.slot(c.slot)[0], 0.2f, 1e-4f);
        EXPECT_NEAR(s.slot(c.slot)[2], 0.6f, 1e-4f);
        EXPECT_NEAR(s.slot(slotRGB)[1], 0.4f, 1e-4f);
        EXPECT_FLOAT_EQ(result, 1.0f);  // the transparency, or 1 without
        // Full transparency leaves a coverage of 1 - 1 = 0, although the colour slot holds the
        // sky; a mirror is opaque and counts as 1.
        EXPECT_FLOAT_EQ(s.scalar[0], c.transparency > 0 ? 0.0f : 1.0f);
    }
}

TEST(LwShading, ChannelTexturesOverrideTheTemplate)
{
    Floor f;
    LwShaderRecord templ;
    std::memset(&templ, 0, sizeof templ);
    templ.diffuse = 0.25;
    templ.specular = 0.5;
    t_color red{Rgba{1, 0, 0, 1}}, half{Rgba{0.5f, 0.1f, 0.1f, 1}};
    Texture* tex[kLwChannelTextures] = {};
    tex[0] = &red;   // colour
    tex[2] = &half;  // diffuse
    tex[16] = &red;  // reflection colour
    // Starts uninitialised, so the fill has to write the channels without a texture too, from the
    // template.
    LwShaderRecord r;
    uint32_t flags = 0;
    f.probe.onHit = [&](RayContext& rc) { flags = fillLwChannels(templ, tex, rc, r); };
    f.shoot({0, 0, 1}, {0, 0, -1});
    // Three textures are set but one bit is expected: the colour and diffuse channels raise no
    // flag of their own.
    EXPECT_EQ(flags, uint32_t(LWC_REFLECTION_COLOUR));
    EXPECT_EQ(r.colour[0], 1.0);
    EXPECT_DOUBLE_EQ(r.diffuse, 0.5);
    EXPECT_DOUBLE_EQ(r.specular, 0.5);  // no texture: the template's
    EXPECT_EQ(r.reflectionColour[0], 1.0);
    EXPECT_EQ(r.diffuseColour[0], 0.0);
}

TEST(LwFrames, StacksHoldTheirCapacity)
{
    LwFrameStacks s;
    EXPECT_EQ(s.top(0), nullptr);  // no stacks at all
    ASSERT_TRUE(s.resize(2, 2));
    LwFrame a, b, c, d;
    EXPECT_EQ(s.top(0), nullptr);  // empty
    ASSERT_TRUE(s.push(0, &a));
    ASSERT_TRUE(s.push(0, &b));
    EXPECT_EQ(s.top(0), &b);
    EXPECT_EQ(s.top(1), nullptr);
    ASSERT_TRUE(s.push(0, &c));  // indexes 0 to the capacity hold frames
    EXPECT_EQ(s.top(0), &c);
    ASSERT_TRUE(s.push(0, &d));  // past the capacity: no frame
    EXPECT_EQ(s.top(0), nullptr);
    // The push past the capacity was counted although it stored no frame, so one pop cancels it
    // and uncovers c again. Callers can therefore pair each successful push with one pop.
    s.pop(0);
    EXPECT_EQ(s.top(0), &c);
    for (int k = 0; k < 5; ++k) s.pop(0);  // popping an empty stack keeps it empty
    EXPECT_EQ(s.top(0), nullptr);
    EXPECT_FALSE(s.push(2, &a));
    EXPECT_FALSE(s.resize(0, 4));
    EXPECT_EQ(s.top(0), nullptr);
}

TEST(LwFrames, EightThreadsFindTheirOwnFrames)
{
    LwFrameStacks s;
    ASSERT_TRUE(s.resize(8, 4));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int32_t slot = 0; slot < 8; ++slot)
        threads.emplace_back([&, slot] {
            // The frames live on each thread's own stack and LwFrameStacks hands back pointers to
            // them, so they must be popped before the thread ends; each round pops as many as it
            // pushes.
            LwFrame frames[3];
            for (int round = 0; round < 2000; ++round) {
                for (int k = 0; k < 3; ++k) {
                    frames[k].slot = slot;
                    s.push(slot, &frames[k]);
                    LwFrame* top = s.top(slot);
                    if (top != &frames[k] || top->slot != slot) ++wrong;
                }
                for (int k = 2; k >= 0; --k) {
                    if (s.top(slot) != &frames[k]) ++wrong;
                    s.pop(slot);
                }
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(LwSpecialMap, EntriesCarryThreeWordsThroughACopy)
{
    ObjectRef none;
    VertexLwSpecialMap src(none);
    src.hostValue = 9;
    ASSERT_TRUE(src.resize(3, 2));
    src.setRecord(0, 4, 100, 200);
    src.setRecord(1, 5, 101, 201);
    // newEmpty gives a map of the same type that keeps the host value but has no entries. The
    // caller owns it, hence the delete at the end.
    VertexMap* copy = src.newEmpty();
    ASSERT_NE(copy, nullptr);
    auto* special = dynamic_cast<VertexLwSpecialMap*>(copy);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->hostValue, 9u);
    EXPECT_EQ(special->count, 0u);
    ASSERT_TRUE(special->resize(3, 6));  // three corners of two triangles
    // Entry 1 of the source, (5, 101, 201), lands in entry 4; the two indexes need not match.
    // Entry 3 is not written after the resize and reads 0.
    special->copyElement(4, src, 1);
    EXPECT_EQ(special->word(4, 0), 5u);
    EXPECT_EQ(special->word(4, 1), 101u);
    EXPECT_EQ(special->word(4, 2), 201u);
    EXPECT_EQ(special->word(3, 2), 0u);
    EXPECT_EQ(special->word(6, 0), 0u);  // past the end
    delete copy;
}

}  // namespace

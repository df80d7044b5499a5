// The sky, background and environment commands through an engine instance:
// "shOb" makes the sky models a script names, "background" and
// "environment" install nodes in the instance's render scene, and the tests
// compare what landed there with models made directly from the same values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "commands/commandtable.h"
#include "core/autoobject.h"
#include "core/rsrcarchive.h"
#include "engine/script/framemath.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "geometry/raycontext.h"
#include "image/bitmap.h"
#include "lights/skies_backgrounds.h"
#include "lights/skies_hosek.h"
#include "lights/skies_preetham.h"
#include "render/scene.h"
#include "shading/colour/spectral.h"
#include "shading/environment/backgrounds.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/nodes/shadernodes.h"
#include "tests/engine/script/script_test_support.h"
#include "tests/lights/skyarchive_suite.h"

namespace {

// Runs script text through a parser bound to a fresh engine instance, then reads the result back
// by two routes: symbols looked up by name, and the nodes the scripts put in the instance's Scene.
// The sky tests rebuild the expected model in C++ from the same numbers and compare radiance and
// sun fields, so a swapped, dropped or wrongly signed script argument shows as a difference. The
// background and environment tests check node fields, then compile some nodes with a local pool
// and context to see what they shade. Failing statements are judged by the return value and the
// recorded log, which has to be cleared before each check.
constexpr float kIdentity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Lookup directions all round the sky, the ground and the sun's side.
const float kDirections[][3] = {{0, -1, 0},      {0.6f, -0.8f, 0},  {0, -0.2f, 0.98f}, {-0.7f, -0.1f, 0.7f},
                                {0.3f, 0.9f, 0.3f}, {-0.3f, -0.5f, -0.81f}};

// Fixture that owns one instance, one parser and the log both report to. GoogleTest makes a new
// fixture object for each test, so symbols, background and environment never carry over from one
// test to the next, though they do persist between run() calls inside a test.
class SkyScripts : public testutil::SkyArchiveSuite {
protected:

    void SetUp() override
    {
        // The log is a member, not a heap object, so it takes a reference of its own before its
        // address is handed to the instance.
        log.retain();
        zi = new zinstance(nullptr, nullptr, &log, nullptr, nullptr, nullptr);
        zi->reset(1);
        // The parser is made from the instance, so the instance must exist and be reset first; the
        // command set is then installed into that parser, without which the sky statements would
        // be unknown.
        parser = newInstanceParser(zi);
        // A fatal failure here makes GoogleTest skip the test body but still call TearDown, which
        // then deletes a null parser without harm.
        ASSERT_NE(parser, nullptr);
        installCommandSet(*parser);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the parser was built on the instance and has to go before it.
        delete parser;
        delete zi;
    }

    // 0 when the script ran without error.
    int32_t run(const std::string& text) { return parser->parse(text.c_str(), "test", parseModeExprText); }
    std::string logText() const { return log.all(); }

    // Runs a statement that must fail and checks its report. The return value has to be exactly 1,
    // and the log must hold both the message and the word "line", which shows that the report
    // gives a position.
    void expectFailure(const std::string& script, const char* message)
    {
        // Without this an earlier statement's report could satisfy the searches below.
        log.lines.clear();
        EXPECT_EQ(run(script), 1) << script;
        const std::string text = logText();
        EXPECT_NE(text.find(message), std::string::npos) << script << "\n" << text;
        EXPECT_NE(text.find("line"), std::string::npos) << text;
    }

    Scene* scene() const { return dynamic_cast<Scene*>(zi->scene()); }

    // The sky model a shared-object symbol holds, or null.
    Bitmap* bitmap(const char* name)
    {
        ScriptSymbolCore* core = symbolCore(parser->findByPath(name));
        // A new reference is stored before the lookup, so the raw pointer returned stays valid
        // after this call. A failed lookup leaves an empty entry behind, which does no more than
        // take up room.
        held.emplace_back();
        return core && core->getBitmap(held.back(), nullptr) ? static_cast<Bitmap*>(held.back().targetObject())
                                                               : nullptr;
    }
    // Keeps the bitmaps returned by bitmap() referenced until the fixture itself is destroyed.
    // Growth of the vector moves the references, not the bitmaps, so pointers handed out earlier
    // stay good.
    std::vector<ObjectRef> held;
    // Gives null for an unknown name, for a symbol without a shared object and for a shared object
    // that is no sky, such as a water grid. The local reference ends with the call, so the pointer
    // relies on the symbol or the scene to keep the model alive.
    PhySky* sky(const char* name)
    {
        ScriptSymbolCore* core = symbolCore(parser->findByPath(name));
        ObjectRef ref;
        if (!core || !core->getSharedObject(ref, nullptr)) return nullptr;
        return dynamic_cast<PhySky*>(ref.targetObject());
    }
    // The shader node a node symbol holds, or null.
    MShaderNode* node(const char* name)
    {
        ScriptSymbolCore* core = symbolCore(parser->findByPath(name));
        ObjectRef ref;
        // Same lifetime rule as sky(): the reference is dropped on return, so the node must still
        // be held by its symbol or by the scene.
        if (!core || !core->getNodeObject(ref, nullptr)) return nullptr;
        return dynamic_cast<MShaderNode*>(ref.targetObject());
    }

    LineRecorder log;
    zinstance* zi = nullptr;
    ZorvScriptParser* parser = nullptr;
};

// A pool and build context to compile background nodes in.
struct Build {
    // Members are initialised in the order they are declared, and ctx takes the address of pool
    // and is given settings, so both have to stay above it.
    MultiAllocator<char> pool{65536, 256};
    ShaderBuildSettings settings;
    ShaderBuildContext ctx{0, &pool, settings};
};

// Compares two skies by what they answer and by their stored sun and scale fields. The lookups
// catch differences in the sky part that the public fields would not show.
void expectSameSky(const PhySky& got, const PhySky& want)
{
    for (const auto& d : kDirections) {
        float a[3], b[3];
        got.skyRadiance(d, a);
        want.skyRadiance(d, b);
        // The tolerance is relative for large values and absolute for small ones: a radiance of 50
        // may differ by 5e-5, one of 0.2 by 1e-6. A purely relative limit would shrink to nothing
        // for black.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(a[c], b[c], 1e-6f * std::fmax(1.0f, std::fabs(b[c]))) << c;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got.sunDirection[i], want.sunDirection[i], 1e-6f);
        EXPECT_NEAR(got.sunRadiance[i], want.sunRadiance[i], 1e-6f * std::fmax(1.0f, std::fabs(want.sunRadiance[i])));
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(got.orientation[i][j], want.orientation[i][j], 1e-6f);
    }
    EXPECT_FLOAT_EQ(got.sunSolidAngle, want.sunSolidAngle);
    EXPECT_FLOAT_EQ(got.intensity, want.intensity);
    EXPECT_FLOAT_EQ(got.exposure, want.exposure);
}

// The orientation an axes literal <h, p, b> (degrees) stands for.
void orientationOf(double h, double p, double b, float out[3][3])
{
    // Degrees become radians, so a heading of 40 is passed as about 0.698. The unit scale keeps
    // the matrix a pure rotation, and the work is done in double and narrowed to float at the end.
    const double k = 3.14159265358979323846 / 180.0, s[3] = {1, 1, 1};
    const Mat3d m = matrixFromHpbScale(h * k, p * k, b * k, s);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = float(m.m[i][j]);
}

// ---------------------------------------------------------------- physical sky as the background

TEST_F(SkyScripts, PhysicalSkyBackgroundAnswersTheModelsRadiance)
{
    // The sky's arguments are the sunlight direction, turbidity 3, exposure 1.5 and the
    // orientation; the 0.75 after the model in the second statement is the background's alpha.
    ASSERT_EQ(run("shOb s, physky, (0.3, 1, -0.5), 3, 1.5, <40, 10, 0>;"
                  "background phySky, s, 0.75;"),
              0)
        << logText();
    PhySky* model = sky("s");
    ASSERT_NE(model, nullptr);
    // The type name is not the script keyword: "physky" makes a model that calls itself "physky1",
    // while "physky2" further down makes one called "physky".
    EXPECT_STREQ(model->typeName(), "physky1");
    ASSERT_NE(dynamic_cast<PhySkyPreetham*>(model), nullptr);

    // The model gets the direction towards the sun.
    const float towardsSun[3] = {-0.3f, -1, 0.5f};
    float orientation[3][3];
    orientationOf(40, 10, 0, orientation);
    // The statement stops after the orientation, so the reference is given intensity 1 and the
    // plain sun solid angle, the values that multipliers of 1 lead to.
    PhySkyPreetham reference(towardsSun, 3, 1.5f, orientation, 1, kSunSolidAngle);
    expectSameSky(*model, reference);

    ASSERT_NE(scene(), nullptr);
    auto* bg = dynamic_cast<MBackgroundPhySky*>(scene()->background());
    ASSERT_NE(bg, nullptr);
    // Pointer equality shows that the node refers to the script's own model and not to a copy,
    // which is why a later change through the symbol reaches the background.
    EXPECT_EQ(bg->sky, model);
    EXPECT_FLOAT_EQ(bg->alpha, 0.75f);
    EXPECT_FALSE(bg->withEnvironment);
    EXPECT_EQ(scene()->backgroundLight(), nullptr);

    // The node's emitting texture and its background surface read the model.
    Build b;
    Texture* t = bg->emittingTexture(b.ctx);
    ASSERT_NE(t, nullptr);
    // The texture is asked along the same directions as the reference model. The colour must
    // follow the direction while alpha stays at the node's 0.75.
    for (const auto& d : kDirections) {
        Rgba got;
        t->evaluate(got, Vec3f{d[0], d[1], d[2]});
        float want[3];
        reference.skyRadiance(d, want);
        EXPECT_NEAR(got.r, want[0], 1e-6f * std::fmax(1.0f, want[0]));
        EXPECT_NEAR(got.g, want[1], 1e-6f * std::fmax(1.0f, want[1]));
        EXPECT_NEAR(got.b, want[2], 1e-6f * std::fmax(1.0f, want[2]));
        EXPECT_FLOAT_EQ(got.a, 0.75f);
    }
    Surface* surface = bg->buildBackground(b.ctx);
    // A dynamic_cast also accepts derived classes, so a second check is needed to rule out the
    // environment variant.
    EXPECT_NE(dynamic_cast<BackgroundPhysky*>(surface), nullptr);
    EXPECT_EQ(dynamic_cast<BackgroundPhyskyWithEnvironment*>(surface), nullptr);

    // The environment form with its flags; a new background releases the old node.
    ASSERT_EQ(run("background phySkyEnv, s, 1, 8;"), 0) << logText();
    auto* env = dynamic_cast<MBackgroundPhySky*>(scene()->background());
    ASSERT_NE(env, nullptr);
    EXPECT_NE(env, bg);
    EXPECT_TRUE(env->withEnvironment);
    // In the environment form the number after the model is still alpha, here 1, and the flags
    // come next, here 8.
    EXPECT_EQ(env->environmentFlags, 8);
    EXPECT_NE(dynamic_cast<BackgroundPhyskyWithEnvironment*>(env->buildBackground(b.ctx)), nullptr);
}

TEST_F(SkyScripts, SkyModelsReceiveTheStatementsValues)
{
    // Defaults: sunlight along (0, 1, -1), turbidity 2, exposure 1, identity, multipliers 1.
    ASSERT_EQ(run("shOb d, physky; shOb sun, physky, (0, 1, -1), 3, 1, <0, 0, 0>, 2, 4;"), 0) << logText();
    // The default light direction (0, 1, -1) with its sign turned, since the models are built with
    // the direction towards the sun.
    const float defaultSun[3] = {0, -1, 1};
    expectSameSky(*sky("d"), PhySkyPreetham(defaultSun, 2, 1, kIdentity, 1, kSunSolidAngle));
    // Solid angle 4 x 6.744301e-5 sr, intensity 2 / 4.
    PhySky* sun = sky("sun");
    ASSERT_NE(sun, nullptr);
    // The script's 2 and 4 are the intensity and solid angle multipliers. The intensity is divided
    // by the angle multiplier, so a larger disc gets dimmer and the product stays put: 0.5 x 4
    // gives back the 2 that was asked for.
    EXPECT_FLOAT_EQ(sun->sunSolidAngle, 4 * 6.744301e-5f);
    EXPECT_FLOAT_EQ(sun->intensity, 0.5f);
    expectSameSky(*sun, PhySkyPreetham(defaultSun, 3, 1, kIdentity, 0.5f, 4 * kSunSolidAngle));

    // Hosek-Wilkie with every argument, the dawn/dusk angles (radians) passed as given.
    ASSERT_EQ(run("shOb h, physky2, (0.2, 0.9, -0.4), 4, 0.5, <30, 0, 0>, (0.1, 0.2, 0.3), 3, 2, 0.2, -0.1;"
                  "shOb h0, physky2;"),
              0)
        << logText();
    PhySky* h = sky("h");
    ASSERT_NE(dynamic_cast<PhySkyHosek*>(h), nullptr);
    EXPECT_STREQ(h->typeName(), "physky");
    // The sun is (0.2, 0.9, -0.4) negated; grey is the albedo expected when the statement gives
    // none, as for h0.
    const float hSun[3] = {-0.2f, -0.9f, 0.4f}, albedo[3] = {0.1f, 0.2f, 0.3f}, grey[3] = {0.8f, 0.8f, 0.8f};
    float orientation[3][3];
    orientationOf(30, 0, 0, orientation);
    // The multipliers 3 and 2 arrive as intensity 3 / 2 = 1.5 and twice the solid angle.
    expectSameSky(*h, PhySkyHosek(hSun, 4, 0.5f, orientation, albedo, 1.5f, 2 * kSunSolidAngle, 0.2f, -0.1f));
    expectSameSky(*sky("h0"), PhySkyHosek(defaultSun, 2, 1, kIdentity, grey, 1, kSunSolidAngle, 0, 0));

    // The sun alone: its colour, the orientation read and not used.
    ASSERT_EQ(run("shOb z, physky0, (0, 1, 0), (0.5, 1, 2), <90, 0, 0>, 3, 2;"), 0) << logText();
    PhySky* z = sky("z");
    ASSERT_NE(z, nullptr);
    const float down[3] = {0, -1, 0}, colour[3] = {0.5f, 1, 2};
    // PhySkyZero is built here without any orientation, so the orientation check in expectSameSky
    // proves that <90, 0, 0> had no effect on the model. The intensity is again 3 / 2 = 1.5.
    expectSameSky(*z, PhySkyZero(down, colour, 1.5f, 2 * kSunSolidAngle));
}

TEST_F(SkyScripts, FlagsReachTheModelAndTheSunShowsInTheBackground)
{
    // The flags are set after the background has taken the model, so the order of the statements
    // matters to what is tested.
    ASSERT_EQ(run("shOb s, physky0, (0, 1, 0), (1, 1, 1); background phySky, s; shObOp s, flags, 1;"), 0)
        << logText();
    PhySky* model = sky("s");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->flagWord, 1);

    auto* bg = dynamic_cast<MBackgroundPhySky*>(scene()->background());
    ASSERT_NE(bg, nullptr);
    Build b;
    auto* surface = dynamic_cast<BackgroundPhysky*>(bg->buildBackground(b.ctx));
    ASSERT_NE(surface, nullptr);
    // Looking up at the sun (which shines down) shows the disc; elsewhere black.
    RayContext rc{};
    // The light travels along (0, 1, 0), so the sun is seen by looking along (0, -1, 0).
    rc.direction = Vec3f{0, -1, 0};
    Vec3f c{0, 0, 0};
    surface->shade(rc, c, nullptr);
    // With a white sun and intensity 1 the disc has radiance pi / 6.744301e-5, about 46581. The
    // check allows one part in 100000, roughly 0.47, as an absolute limit of 1e-6 is finer than
    // float can resolve at this size.
    const float disc = float(M_PI) / kSunSolidAngle;
    EXPECT_NEAR(c.x, disc, disc * 1e-5f);
    rc.direction = Vec3f{1, 0, 0};
    // Cleared so that the disc's value from the first call cannot linger if the second one writes
    // nothing.
    c = Vec3f{0, 0, 0};
    surface->shade(rc, c, nullptr);
    EXPECT_EQ(c.x, 0.0f);
}

// ---------------------------------------------------------------- other backgrounds

TEST_F(SkyScripts, GradientColourAndDirectionBackgrounds)
{
    // One statement and the fields expected in the node. Colours written with three numbers get
    // alpha 1 and a fourth number is kept, as the 0.7 shows; the built-in default colours have
    // alpha 0. The up vector is normalised, so (0, 0, 2) is stored as (0, 0, 1).
    struct Case {
        const char* script;
        Vec3f up;
        Rgba upperHorizon, lowerHorizon, zenith, nadir;
        float skyGamma, groundGamma;
    } cases[] = {
        // The default gradient.
        {"background sky;", {0, -1, 0}, {0.4f, 0.8f, 0.9f, 0}, {0.4f, 0.8f, 0.9f, 0}, {0, 0, 0, 0}, {1, 1, 1, 0}, 1, 1},
        // The lower horizon follows the horizon colour.
        {"background sky, (0, 1, 0), (0.1, 0.2, 0.3), (0.4, 0.5, 0.6, 0.7), (0.8, 0.9, 1);",
         {0, 1, 0},
         {0.1f, 0.2f, 0.3f, 1},
         {0.1f, 0.2f, 0.3f, 1},
         {0.4f, 0.5f, 0.6f, 0.7f},
         {0.8f, 0.9f, 1, 1},
         1,
         1},
        {"background sky, (0, 0, 2), (0.1, 0.2, 0.3), (0.4, 0.5, 0.6), (0.7, 0.8, 0.9), (1, 0, 0), 2, 0.5;",
         {0, 0, 1},
         {0.1f, 0.2f, 0.3f, 1},
         {1, 0, 0, 1},
         {0.4f, 0.5f, 0.6f, 1},
         {0.7f, 0.8f, 0.9f, 1},
         2,
         0.5f},
        {"background color, (0.2, 0.3, 0.4);", {0, 1, 0}, {0.2f, 0.3f, 0.4f, 1}, {0.2f, 0.3f, 0.4f, 1},
         {0.2f, 0.3f, 0.4f, 1}, {0.2f, 0.3f, 0.4f, 1}, 1, 1},
    };
    auto expectRgba = [](const Rgba& got, const Rgba& want, const char* what) {
        EXPECT_FLOAT_EQ(got.r, want.r) << what;
        EXPECT_FLOAT_EQ(got.g, want.g) << what;
        EXPECT_FLOAT_EQ(got.b, want.b) << what;
        EXPECT_FLOAT_EQ(got.a, want.a) << what;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_EQ(run(c.script), 0) << logText();
        // "background color" is expected to give the same class as "background sky": a gradient
        // whose four colours are equal and whose exponents are 1 is a constant colour.
        auto* n = dynamic_cast<MBackgroundSky*>(scene()->background());
        ASSERT_NE(n, nullptr);
        EXPECT_FLOAT_EQ(n->up.x, c.up.x);
        EXPECT_FLOAT_EQ(n->up.y, c.up.y);
        EXPECT_FLOAT_EQ(n->up.z, c.up.z);
        expectRgba(n->upperHorizon, c.upperHorizon, "upper horizon");
        expectRgba(n->lowerHorizon, c.lowerHorizon, "lower horizon");
        expectRgba(n->zenith, c.zenith, "zenith");
        expectRgba(n->nadir, c.nadir, "nadir");
        // The two numbers that close a full sky statement, 2 and 0.5 in the third case; both are 1
        // when left out.
        EXPECT_FLOAT_EQ(n->skyExponent, c.skyGamma);
        EXPECT_FLOAT_EQ(n->groundExponent, c.groundGamma);
    }

    // Each direction as a colour.
    ASSERT_EQ(run("background directionsMap;"), 0) << logText();
    auto* directions = dynamic_cast<MBackgroundDirections*>(scene()->background());
    ASSERT_NE(directions, nullptr);
    Build b;
    Texture* t = directions->emittingTexture(b.ctx);
    ASSERT_NE(t, nullptr);
    Rgba got;
    // Each component c of the direction becomes c / 2 + 0.5: 0.6 gives 0.8, -0.8 gives 0.1 and 0
    // gives 0.5.
    t->evaluate(got, Vec3f{0.6f, -0.8f, 0});
    EXPECT_NEAR(got.r, 0.8f, 1e-6f);
    EXPECT_NEAR(got.g, 0.1f, 1e-6f);
    EXPECT_NEAR(got.b, 0.5f, 1e-6f);

    // The shader form installs the given node itself; shaderNode builds the same forms.
    ASSERT_EQ(run("shaderNode n, dummy; background shader, n;"
                  "shOb s, physky0; shaderNode bg, background, phySky, s, 0.5;"
                  "shaderNode sk, background, sky, (0, 1, 0);"),
              0)
        << logText();
    // The two shaderNode statements for bg and sk ran after the background was set, so this also
    // shows that building a node that way installs nothing.
    EXPECT_EQ(scene()->background(), node("n"));
    auto* bg = dynamic_cast<MBackgroundPhySky*>(node("bg"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->sky, sky("s"));
    EXPECT_FLOAT_EQ(bg->alpha, 0.5f);
    EXPECT_NE(dynamic_cast<MBackgroundSky*>(node("sk")), nullptr);
}

// The bitmap-mapped backgrounds: a standard texture over the bitmap whose
// frame is the axes negated, spherical (kind 5) or fish-eye (kind 11).
TEST_F(SkyScripts, BitmapMappedBackgroundsWrapTheImageAboutTheNegatedAxes)
{
    const struct {
        const char* script;
        int32_t kind;
        double heading, pitch;
    } cases[] = {
        {"background sphereMap, bm, <30, 20, 0>;", 5, 30, 20},
        {"background fishEyeMap, bm, <0, -45, 0>;", 11, 0, -45},
    };
    // Declared once; the symbol lives on in the parser, so both statements in the loop can use it.
    ASSERT_EQ(run("bitmap bm, floatRgb, (4, 2);"), 0) << logText();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_EQ(run(c.script), 0) << logText();
        auto* t = dynamic_cast<MStandardTexture*>(scene()->background());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->mapping.kind, c.kind);
        EXPECT_TRUE(t->hasImage);
        auto* bm = static_cast<Bitmap*>(t->image.targetObject());
        ASSERT_NE(bm, nullptr);
        // The width of 4 identifies the image as bm.
        EXPECT_EQ(bm->width(), 4);
        float want[3][3];
        // Both literals have a bank of 0, hence the fixed third angle. The loop below expects the
        // sign of all nine matrix entries turned.
        orientationOf(c.heading, c.pitch, 0, want);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(t->mapping.frame[i][j], -want[i][j], 1e-6f) << i << j;
    }
}

// ---------------------------------------------------------------- environment

TEST_F(SkyScripts, EnvironmentForms)
{
    // Here the number after the model is the flag word, not an alpha as in the background form,
    // and it may not be left out: the failure table below has the statement without it.
    ASSERT_EQ(run("shOb s, physky; environment phySky, s, 2;"), 0) << logText();
    auto* env = dynamic_cast<MBackgroundPhySky*>(scene()->environment());
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->sky, sky("s"));
    EXPECT_EQ(env->environmentFlags, 2);
    Build b;
    auto* ev = dynamic_cast<ev_physky*>(env->buildEnvironment(b.ctx));
    ASSERT_NE(ev, nullptr);
    // The flags and the model must survive the step from node to compiled environment.
    EXPECT_EQ(ev->flags, 2);
    EXPECT_EQ(ev->sky, sky("s"));

    ASSERT_EQ(run("shaderNode n, dummy; environment shader, n;"), 0) << logText();
    EXPECT_EQ(scene()->environment(), node("n"));

    // A colour fade builds nothing: the identity node, and a warning.
    log.lines.clear();
    // The statement is expected to succeed and still log a warning. The log was cleared just
    // before, so the mark searched for below can come from this statement alone.
    ASSERT_EQ(run("environment colorFade, (1, 1, 1);"), 0) << logText();
    MShaderNode* identity = scene()->environment();
    ASSERT_NE(identity, nullptr);
    // typeid asks for MDummy itself, where a dynamic_cast would also let a derived class through.
    EXPECT_EQ(typeid(*identity), typeid(MDummy));
    EXPECT_NE(logText().find("**! "), std::string::npos) << logText();
}

// ---------------------------------------------------------------- failures

TEST_F(SkyScripts, BadStatementsFailWithTheSystemsMessages)
{
    // One symbol of each kind, so the rows below can pass an object that exists but has the wrong
    // type: n is a node, s a sky and bm a bitmap.
    ASSERT_EQ(run("shaderNode n, dummy; shOb s, physky0; bitmap bm, floatRgb, (4, 4);"), 0) << logText();
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        // A sun of no size would need an infinite radiance.
        {"shOb x, physky, (0, 1, -1), 2, 1, <0, 0, 0>, 1, 0;", "Sun solid angle multiplier must be above 0"},
        {"shOb x, physky0, (0, 1, -1), (1, 1, 1), <0, 0, 0>, 1, -2;", "Sun solid angle multiplier must be above 0"},
        // The dawn/dusk angles come together.
        {"shOb x, physky2, (0, 1, -1), 2, 1, <0, 0, 0>, (0.8, 0.8, 0.8), 1, 1, 0.1;",
         "Number required before the end of the statement"},
        {"shOb x, physky, (0, 1);", "Vector of length 3 required"},
        {"shOb x, cloud;", "Unknown enum string"},
        {"shOb w, water, (0.5, 128);", "Bad argument"},
        {"shOb w, water, (16385, 4);", "Bad argument"},
        {"shOb w, water, (4, -1);", "Bad argument"},
        {"shOb i, ies, \"lamp.ies\";", "Cannot read IES file lamp.ies"},
        {"shObOp n, flags, 1;", "Shared object required"},
        {"shObOp s, waterSetBounds;", "Type mismatch"},
        {"shObOp s, waterDisturb, bm, 2;", "Type mismatch"},
        {"background phySky, n;", "Shared object required"},
        {"background shader, s;", "ShaderNode required"},
        {"background sphereMap, n, <0, 0, 0>;", "Bitmap required"},
        {"background fishEyeMap, n, <0, 0, 0>;", "Bitmap required"},
        {"background color, (1, 2);", "required"},
        {"environment shader, s;", "ShaderNode required"},
        {"environment phySky, n, 0;", "Shared object required"},
        {"environment phySky, s;", "Number required before the end of the statement"},
        {"environment fog;", "Unknown enum string"},
    };
    // The rows share one parser. Several declare x or w again after an earlier row failed on that
    // name, and each must still reach its own message.
    for (const auto& c : cases) expectFailure(c.script, c.message);
    ASSERT_EQ(run("shOb w, water, (4, 4);"), 0) << logText();
    // A water grid is a shared object, so the report is about its type, unlike the row with the
    // node n, which fails because n is no shared object at all.
    expectFailure("shObOp w, flags, 1;", "Type mismatch");
    expectFailure("shObOp w, waterIterate, n;", "Bitmap required");

    // A failed shOb leaves its symbol declared without an object.
    expectFailure("shOb x, physky, (0, 1, -1), 2, 1, <0, 0, 0>, 1, 0;", "above 0");
    // The name resolves although sky() finds nothing behind it, and using it as a model gives the
    // same report as a symbol of the wrong kind.
    EXPECT_NE(parser->findByPath("x"), nullptr);
    EXPECT_EQ(sky("x"), nullptr);
    expectFailure("background phySky, x;", "Shared object required");
    // Nothing installed by the failures.
    EXPECT_EQ(scene()->background(), nullptr);
    // The instance was new at the start of the test, so null in both places means that no failed
    // statement left a node behind.
    EXPECT_EQ(scene()->environment(), nullptr);
}

// The water simulation from scripts: a disturbance at a corner, two unit
// steps, the ripple in the bitmap (which takes the grid's size), with the
// wrap-around at the edges.
TEST_F(SkyScripts, WaterRipplesIntoTheBitmap)
{
    // The width 8.9 is cut to 8. The disturbance bitmap holds a single 1 at (0, 0), and h starts
    // as 2 x 2 so that its change of size can be seen.
    ASSERT_EQ(run("shOb w, water, (8.9, 8); bitmap d, floatGray, (8, 8); bitmapData d, (0, 0), {1};"
                  "bitmap h, floatGray, (2, 2); shObOp w, waterDisturb, d;"
                  "shObOp w, waterIterate, h; shObOp w, waterIterate, h, 1, 0;"),
              0)
        << logText();
    Bitmap* h = bitmap("h");
    ASSERT_NE(h, nullptr);
    // Fatal, because the reads below go up to (7, 7) and would leave a bitmap that had kept its
    // first size.
    ASSERT_EQ(h->width(), 8);
    ASSERT_EQ(h->height(), 8);
    EXPECT_FLOAT_EQ(h->getPixelGray(1, 0), 0.4f);
    EXPECT_FLOAT_EQ(h->getPixelGray(1, 1), 0.1f);
    // (7, 7) touches (0, 0) diagonally across both wrapped edges, so it must hold the same 0.1 as
    // (1, 1).
    EXPECT_FLOAT_EQ(h->getPixelGray(7, 7), 0.1f);
    EXPECT_FLOAT_EQ(h->getPixelGray(0, 0), 0.0f);
}

}  // namespace

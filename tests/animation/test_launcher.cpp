// The animation commands in scripts run by the console launcher: errors,
// listings, object names, and frames of a moving quad rendered to PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/vecmath.h"
#include "tests/render/launcherscript.h"
#include "tests/testutil.h"
#include "tests/toolcheck.h"

namespace {

using AnimLauncher = LauncherScriptTest;

std::vector<std::string> linesOf(const std::string& out)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        lines.push_back(out.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

size_t countPrefix(const std::string& out, const std::string& prefix)
{
    size_t n = 0;
    for (const std::string& l : linesOf(out)) n += l.rfind(prefix, 0) == 0;
    return n;
}

bool hasLine(const std::string& out, const std::string& line)
{
    const std::vector<std::string> lines = linesOf(out);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A 1 x 1 quad in the z = 0 plane around the origin, no material.
const char* const kQuad =
    "vertexMap qP, 3, fixedSize, 4;\n"
    "vertex3d qP, 0, (-0.5, -0.5, 0); vertex3d qP, 1, (0.5, -0.5, 0);\n"
    "vertex3d qP, 2, (0.5, 0.5, 0); vertex3d qP, 3, (-0.5, 0.5, 0);\n"
    "mesh q; meshOp q, points, qP; meshAddPoly q, 0, {3, 2, 1, 0};\n";

TEST_F(AnimLauncher, AFrameWithoutARateIsAnError)
{
    const LaunchResult r = script("anim setFps, 0;\nanim setupFrame;\necho \"never\";\n");
    EXPECT_NE(r.status, 0) << r.out;
    const std::vector<std::string> lines = linesOf(r.out);
    auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("!!! Error", 0) == 0; });
    ASSERT_LE(at + 4, lines.end()) << r.out;
    EXPECT_EQ(*at, "!!! Error in '" + dir + "/scene.zs' line 2") << r.out;
    EXPECT_EQ(at[1], "!!! anim setupFrame;") << r.out;
    EXPECT_EQ(at[2].find_first_not_of(" _^", 4), std::string::npos) << r.out;
    EXPECT_EQ(at[3], "!!! Animscene FPS==0") << r.out;
    EXPECT_EQ(r.out.find("never"), std::string::npos) << r.out;
    // A rate that is no number stops frames as 0 does.
    EXPECT_NE(script("anim setFps, -4;\nanim setupFrame;\n").status, 0);
}

TEST_F(AnimLauncher, ListsKeysInfoAndObjectNames)
{
    const LaunchResult r = script(std::string(kQuad) +
                                  "animObLink a;\n"
                                  "animOb \"a\", setStatic, (0, 0, 0)@<>;\n"
                                  "animOb \"a\", addChannelKey, 1, 0, 5;\n"
                                  "animOb \"a\", addChannelKey, 2, 9, 5;\n"
                                  "animOb \"a\", showKeys;\n"
                                  "animOb \"box\", typeMesh, q;\n"
                                  "animOb \"box\", setActive, 0;\n"
                                  "animOb \"box\", showInfo;\n"
                                  "animObLink x;\nanimObLink y, \"x\";\n"
                                  "animOb \"nobody\", showKeys;\n"
                                  "showInfo anim;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::string> lines = linesOf(r.out);
    auto head = std::find(lines.begin(), lines.end(), "--- Animation keys of 'a'");
    ASSERT_LE(head + 6, lines.end()) << r.out;
    EXPECT_EQ(head[1], "        time|     X|     Y|     Z|     H|     P|     B|scaleX|scaleY|scaleZ");
    EXPECT_EQ(head[2], "       -----+------+------+------+------+------+------+------+------+------");
    EXPECT_EQ(head[3], "      0.0000|0.0000|0.0000|0.0000|0.0000|0.0000|0.0000|1.0000|1.0000|1.0000");
    // Channel 9 does not exist: its key went nowhere, silently.
    EXPECT_EQ(head[4], "      1.0000|5.0000|      |      |      |      |      |      |      |      ");
    EXPECT_EQ(head[5], "     Total key steps:2");
    EXPECT_TRUE(hasLine(r.out, "    - 'box' Mesh")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "**! Object 'nobody' does not use envelope keys.")) << r.out;
    // "y" links the object "x" instead of making one.
    auto anim = std::find(lines.begin(), lines.end(), "--- Anim");
    ASSERT_NE(anim, lines.end()) << r.out;
    const std::vector<std::string> tree(anim + 1, lines.end());
    const std::vector<std::string> expected = {"     + 'a'", "     - 'box' Mesh", "     + 'x'",
                                               "    Total objects: 3"};
    EXPECT_EQ(std::vector<std::string>(tree.begin(), tree.begin() + std::min(tree.size(), expected.size())),
              expected)
        << r.out;
}

TEST_F(AnimLauncher, TakenNamesGetTheFirstFreeNumber)
{
    const LaunchResult r = script("animObLink n;\n"
                                  "function f() { animObLink n; }\n"
                                  "f(); f();\n"
                                  "showInfo anim;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(hasLine(r.out, "     + 'n_0'")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "     + 'n_1'")) << r.out;
}

// Objects that copy themselves or each other, parent cycles, and an object a
// symbol still holds after a reset: the frames update and the script ends.
TEST_F(AnimLauncher, CopiesCyclesAndHeldObjectsEnd)
{
    const LaunchResult r = script(std::string(kQuad) +
                                  "animOb \"m\", typeMesh, q;\n"
                                  "animOb \"a\", typeCopy, \"a\";\n"
                                  "animOb \"b\", typeCopy, \"c\";\nanimOb \"c\", typeCopyTree, \"b\";\n"
                                  "animOb \"e\", typeCopy, \"m\";\n"
                                  "animOb \"a\", setParent, \"b\";\nanimOb \"b\", setParent, \"a\";\n"
                                  "anim setupFrame, 3;\n"
                                  "animObLink held, \"e\";\n"
                                  "anim reset;\n"
                                  "animOb \"e\", remove;\n"
                                  "animOb \"e\", typeNull;\n"
                                  "anim setupFrame;\n"
                                  "animOb \"e\", addInstanceTransformer, normalRotate;\n"
                                  "animOb \"nobody\", addInstanceTransformer, randScale, 1, 1;\n"
                                  "animOb \"nobody\", addInstanceTransformer, randScale, 1, 2;\n"
                                  "platform mem, flush;\n"
                                  "showInfo anim;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(countPrefix(r.out, "*** Scene updated"), 2u) << r.out;
    EXPECT_TRUE(hasLine(r.out, "     + 'e'")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "**! AnimOb does not have instance transformation list")) << r.out;
    // Scales of 1 and 1 make no transformer, so nothing is said of the missing object.
    EXPECT_EQ(countPrefix(r.out, "**! AnimOb 'nobody' not found"), 1u) << r.out;
}

TEST_F(AnimLauncher, MeshesComeFromAnimatedObjects)
{
    const LaunchResult r = script(std::string(kQuad) +
                                  "animOb \"m\", typeMesh, q;\n"
                                  "mesh q2, fromAnimOb, \"m\";\n"
                                  "meshOp q2, export, \"q2.geo\", videoScape;\n"
                                  "animObLink e;\nmesh q3, fromAnimOb, \"e\";\n"
                                  "mesh q4, fromAnimOb, \"nobody\";\n");
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_TRUE(hasLine(r.out, "!!! AnimOb not found")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "!!! Error in '" + dir + "/scene.zs' line 10")) << r.out;  // not the empty object
    std::ifstream in(dir + "/q2.geo");
    std::string magic, points;
    std::getline(in, magic);
    std::getline(in, points);
    EXPECT_EQ(magic, "3DG1");
    EXPECT_EQ(points, "4");  // the object's own mesh
}

TEST_F(AnimLauncher, DirectionsOfNoLengthAreBadArguments)
{
    for (const char* form : {"randRotate, 0, 90, (0, 0, 0)", "normalFixedRotate, (0, 0, 0)"}) {
        const LaunchResult r = script(std::string("animObLink a;\nanimOb \"a\", addInstanceTransformer, ") + form +
                                      ";\n");
        EXPECT_NE(r.status, 0) << form << r.out;
        EXPECT_TRUE(hasLine(r.out, "!!! Bad argument")) << form << r.out;
    }
}

// Frames of a quad moving from x = -1 at 0 s to x = 1 at 1 s, four frames a
// second: 80 x 80 pixels of 204 (ambient 0.8) that move 40 pixels a frame.
class AnimFrames : public LauncherScriptTest {
protected:
    std::string sceneScript(const std::string& sampler)
    {
        std::string s = std::string("sett renderInfo, '';\n") + sampler + kQuad +
                        "lightAdd ambient, (0.8, 0.8, 0.8);\n"
                        "animOb \"quad\", typeMesh, q;\n"
                        "animOb \"quad\", addPositionKey, 0, (-1, 0, 0);\n"
                        "animOb \"quad\", addPositionKey, 1, (1, 0, 0);\n"
                        "shaderNode bg, background, color, (0.2, 0.4, 0.6);\n"
                        "animOb \"sky\", typeBackground, bg;\n"
                        "anim setFps, 4;\n"
                        "camera perspective, (320, -240), 400, (0, 0, -5)@<>;\n";
        return s;
    }
    struct Block {
        int32_t x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, other = 0;
    };
    // The pixels of value 204 and their box; every other pixel must be the background.
    Block block(Bitmap& b)
    {
        Block r;
        for (int32_t y = 0; y < b.height(); ++y)
            for (int32_t x = 0; x < b.width(); ++x) {
                const rgb p = b.getPixelRGB(x, y);
                if (std::fabs(p.r - 0.8f) < 0.6f / 255 && std::fabs(p.g - 0.8f) < 0.6f / 255) {
                    r.x0 = std::min(r.x0, x), r.x1 = std::max(r.x1, x);
                    r.y0 = std::min(r.y0, y), r.y1 = std::max(r.y1, y);
                } else if (std::fabs(p.r - 0.2f) > 1.0f / 255 || std::fabs(p.g - 0.4f) > 1.0f / 255 ||
                           std::fabs(p.b - 0.6f) > 1.0f / 255) {
                    ++r.other;
                }
            }
        return r;
    }
};

TEST_F(AnimFrames, TheQuadMovesFortyPixelsAFrame)
{
    // The output name takes the frame number from frame 1 on.
    std::string s = sceneScript("") + "sett outputTo, \"f.png\";\n";
    for (int f : {0, 1, 2, 3, 4, 6}) s += "anim renderFrame, " + std::to_string(f) + ";\n";
    const LaunchResult r = script(s);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(hasLine(r.out, "*** Scene updated (t=0.500)")) << r.out;
    std::vector<Block> blocks;
    for (int f : {0, 1, 2, 3, 4, 6}) {
        char name[32];
        std::snprintf(name, sizeof name, f ? "f%05d.png" : "f.png", f);
        std::unique_ptr<Bitmap> b = image(name);
        ASSERT_TRUE(b) << f;
        ASSERT_EQ(b->width(), 320);
        ASSERT_EQ(b->height(), 240);
        blocks.push_back(block(*b));
        const Block& k = blocks.back();
        EXPECT_EQ(k.x1 - k.x0 + 1, 80) << "frame " << f;
        EXPECT_EQ(k.y1 - k.y0 + 1, 80) << "frame " << f;
        EXPECT_EQ(k.y0, 80) << "frame " << f;
        EXPECT_EQ(k.other, 0) << "frame " << f;
    }
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(std::abs(blocks[i].x0 - blocks[i - 1].x0), 40) << i;
    EXPECT_EQ(blocks[2].x0, 120);  // centred at t = 0.5 s
    // After the last key the quad holds still.
    EXPECT_EQ(blocks[5].x0, blocks[4].x0);
}

// A script moves the camera between frames by a camera statement before
// each "anim renderFrame" (it has no keys of its own): "camera shift" by
// half a unit a frame moves the still quad 40 pixels (focal 400 / depth 5
// = 80 pixels a unit) the other way.
TEST_F(AnimFrames, TheCameraMovesByItsStatementBetweenFrames)
{
    std::string s = std::string("sett renderInfo, '';\n") + kQuad +
                    "lightAdd ambient, (0.8, 0.8, 0.8);\n"
                    "animOb \"quad\", typeMesh, q;\n"
                    "shaderNode bg, background, color, (0.2, 0.4, 0.6);\n"
                    "animOb \"sky\", typeBackground, bg;\n"
                    "anim setFps, 4;\n"
                    "camera perspective, (320, -240), 400, (0, 0, -5)@<>;\n"
                    "sett outputTo, \"c.png\";\n"
                    "for (var f = 0; f < 3; f++) {\n"
                    "  camera shift, (0.5 * f - 0.5, 0, -5);\n"
                    "  anim renderFrame, f;\n"
                    "}\n";
    const LaunchResult r = script(s);
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<int32_t> left;
    for (const char* name : {"c.png", "c00001.png", "c00002.png"}) {
        std::unique_ptr<Bitmap> b = image(name);
        ASSERT_TRUE(b) << name;
        const Block k = block(*b);
        EXPECT_EQ(k.x1 - k.x0 + 1, 80) << name;
        EXPECT_EQ(k.other, 0) << name;
        left.push_back(k.x0);
    }
    EXPECT_EQ(left[0], 160);
    EXPECT_EQ(left[1], 120);
    EXPECT_EQ(left[2], 80);
}

// The quad alone under a uniform static background of radiance 0.5, seen
// face on: with flag 1 the background lights the scene, so the quad's middle
// reads 0.5 x its albedo (an unlit white mesh: 1, as under an ambient light
// of 0.5); without the flag the background casts no light and the quad is
// black against it.
TEST_F(AnimLauncher, AStaticBackgroundLightsTheSceneWhenAsked)
{
    const auto quadMiddle = [&](const std::string& lines, const char* file, double& around) {
        const LaunchResult r = script(std::string("sett renderInfo, '';\n") + kQuad +
                                      "animOb \"quad\", typeMesh, q;\n"
                                      "shaderNode bg, background, color, (0.5, 0.5, 0.5);\n" +
                                      lines + "camera perspective, (320, -240), 400, (0, 0, -5)@<>;\n" +
                                      "sett outputTo, \"" + file + "\";\nanim renderFrame, 0;\n");
        EXPECT_EQ(r.status, 0) << r.out;
        std::unique_ptr<Bitmap> b = image(file);
        if (!b || b->width() != 320 || b->height() != 240) {
            ADD_FAILURE() << file;
            return -1.0;
        }
        // The quad covers x 120 to 199, y 80 to 159; its middle, and a band
        // of background above it.
        double sum = 0, sky = 0;
        for (int32_t y = 90; y < 150; ++y)
            for (int32_t x = 130; x < 190; ++x) {
                const rgb p = b->getPixelRGB(x, y);
                sum += (p.r + p.g + p.b) / 3.0;
            }
        for (int32_t x = 130; x < 190; ++x) sky += b->getPixelRGB(x, 40).g;
        around = sky / 60;
        return sum / (60 * 60);
    };
    double sky = 0;
    const double lit = quadMiddle("animOb \"sky\", typeBackground, bg, 1;\n", "lit.png", sky);
    EXPECT_NEAR(sky, 0.5, 1.0 / 255);
    EXPECT_NEAR(lit, 0.5, 0.015);
    const double ambient =
        quadMiddle("animOb \"sky\", typeBackground, bg;\nlightAdd ambient, (0.5, 0.5, 0.5);\n", "ambient.png", sky);
    EXPECT_NEAR(lit, ambient, 0.015);
    const double unlit = quadMiddle("animOb \"sky\", typeBackground, bg;\n", "unlit.png", sky);
    EXPECT_NEAR(sky, 0.5, 1.0 / 255);
    EXPECT_LT(unlit, 2.0 / 255);
}

// Two lit static backgrounds take turns in the scene's one background slot:
// the one made active again shows its colour, whichever object the walk
// clears after it.
TEST_F(AnimLauncher, AStaticBackgroundMadeActiveAgainStaysTheBackground)
{
    const LaunchResult r = script(std::string("sett renderInfo, '';\n") + kQuad +
                                  "animOb \"quad\", typeMesh, q;\n"
                                  "shaderNode bgA, background, color, (0.5, 0.5, 0.5);\n"
                                  "shaderNode bgB, background, color, (0.25, 0.25, 0.25);\n"
                                  "animOb \"skyA\", typeBackground, bgA, 1;\n"
                                  "camera perspective, (320, -240), 400, (0, 0, -5)@<>;\n"
                                  "sett outputTo, \"a.png\";\nanim renderFrame, 0;\n"
                                  "animOb \"skyB\", typeBackground, bgB, 1;\n"
                                  "sett outputTo, \"b.png\";\nanim renderFrame, 0;\n"
                                  "animOb \"skyA\", setActive, 1;\n"
                                  "sett outputTo, \"a2.png\";\nanim renderFrame, 0;\n"
                                  "sett outputTo, \"a3.png\";\nanim renderFrame, 0;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const struct {
        const char* file;
        double sky;
    } frames[] = {{"a.png", 0.5}, {"b.png", 0.25}, {"a2.png", 0.5}, {"a3.png", 0.5}};
    for (const auto& f : frames) {
        std::unique_ptr<Bitmap> b = image(f.file);
        ASSERT_TRUE(b && b->width() == 320) << f.file;
        double sky = 0, quad = 0;
        for (int32_t x = 130; x < 190; ++x) {
            sky += b->getPixelRGB(x, 40).g / 60.0;
            quad += b->getPixelRGB(x, 120).g / 60.0;
        }
        EXPECT_NEAR(sky, f.sky, 1.0 / 255) << f.file;
        // The quad is lit by the background it is seen against.
        EXPECT_NEAR(quad, f.sky, 0.015 + f.sky * 0.03) << f.file;
    }
}

TEST_F(AnimFrames, SubframesUpdateTheAnimatedScene)
{
    const std::string frame = "sett outputTo, \"s.png\";\nanim renderFrame, 2;\n";
    const LaunchResult plain = script(sceneScript("") + frame);
    ASSERT_EQ(plain.status, 0) << plain.out;
    const LaunchResult sub = script(sceneScript("sett imageSampler, totalMbRandom, 2, 3;\n") + frame);
    ASSERT_EQ(sub.status, 0) << sub.out;
    for (int i = 2; i <= 6; ++i) EXPECT_TRUE(hasLine(sub.out, "*** Subframe " + std::to_string(i) + "/6")) << sub.out;
    EXPECT_EQ(countPrefix(sub.out, "*** Scene updated") - countPrefix(plain.out, "*** Scene updated"), 5u)
        << sub.out;
}

// A scripted animation under the motion-blur sampler: its shutter is open
// for the whole frame, and the sub-frames' sample times (index / (E - 1) of
// the frame, E = 8 x 2 of them) spread over it. The quad of frame 1 moves
// from columns 40 ... 79 at its start to 60 ... 99 at its end (20 pixels
// a frame), so a column's mean is the background mixed with the quad by the
// share of the sample times, over the pixel's width, that the quad covers
// it: the analytic coverage of the moving edges, with many values between
// background and quad.
TEST_F(AnimFrames, SubframesSampleTheShutterAcrossTheFrame)
{
    const LaunchResult r = script(std::string("sett renderInfo, '';\nsett imageSampler, totalMbRandom, 8, 2;\n") +
                                  kQuad +
                                  "lightAdd ambient, (0.8, 0.8, 0.8);\n"
                                  "animOb \"quad\", typeMesh, q;\n"
                                  "animOb \"quad\", addPositionKey, 0, (-1, 0, 0);\n"
                                  "animOb \"quad\", addPositionKey, 1, (1, 0, 0);\n"
                                  "shaderNode bg, background, color, (0.2, 0.4, 0.6);\n"
                                  "animOb \"sky\", typeBackground, bg;\n"
                                  "anim setFps, 4;\n"
                                  "camera perspective, (160, -120), 200, (0, 0, -5)@<>;\n"
                                  "sett outputTo, \"m.png\";\nanim renderFrame, 1;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> b = image("m00001.png");
    ASSERT_TRUE(b);
    ASSERT_EQ(b->width(), 160);
    const int E = 16;
    // The share of the sample times at which the quad covers the point x.
    auto covered = [E](double x) {
        int n = 0;
        for (int i = 0; i < E; ++i) {
            const double shift = 20.0 * i / (E - 1);
            n += x >= 40.0 + shift && x < 80.0 + shift;
        }
        return double(n) / E;
    };
    int between = 0;
    double worst = 0.0;
    for (int32_t x = 30; x < 110; ++x) {
        double want = 0.0;
        for (int k = 0; k < 100; ++k) want += covered(x + (k + 0.5) / 100.0) / 100.0;
        double got = 0.0;
        for (int32_t y = 45; y < 75; ++y) got += (b->getPixelRGB(x, y).r - 0.2) / 0.6 / 30.0;
        worst = std::max(worst, std::fabs(got - want));
        EXPECT_NEAR(got, want, 0.1) << "column " << x;
        between += got > 0.1 && got < 0.9;
    }
    // Both edges blur over 20 columns.
    EXPECT_GE(between, 30);
    std::printf("blurred columns against the analytic coverage: largest difference %.3f, %d columns between\n",
                worst, between);
}

// A point light given three positions moves through them over the shutter
// of the motion-blur sampler: the first at its opening, the middle one at
// its centre, the last at its close. A ball's shadow on the floor is then
// smeared along the sweep, centred where the light at the middle position
// alone puts it, not where the first position does. The darkness a ball
// casts is measured against the same light without the ball, column by
// column over the floor rows round the ball's foot (the ball's own red
// pixels left out).
TEST_F(AnimLauncher, ALightsMotionKeysSweepItsShadowOverTheShutter)
{
    const std::string base =
        "texture white, color, (0.8, 0.8, 0.8);\ntexture red, color, (0.8, 0.15, 0.1);\nblend solid, default;\n"
        "sett renderInfo, '';\nsurface floorS, diffuse, white;\nsurface redS, diffuse, red;\n"
        "objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;\n"
        "camera perspective, (64, -48), 48, (0, 5, -5)@<0, 40, 0>;\n"
        "anim setFps, 1;\nsett imageSampler, totalMbRandom, 12, 3;\n";
    struct Shadow {
        double centre = 0, peak = 0;
        int32_t first = -1, last = -1;
    };
    // The darkness profile of the ball's shadow under one light.
    const auto shadowOf = [&](const std::string& light) {
        Shadow r;
        std::unique_ptr<Bitmap> pictures[2];
        for (int withBall = 0; withBall < 2; ++withBall) {
            const std::string name = withBall ? "ball.png" : "floor.png";
            const LaunchResult run =
                script(base + (withBall ? "objectAdd sphere, (0, 0.5, 0), 0.5, redS, solid;\n" : "") +
                       "lightAdd point, " + light + ", (1, 1, 1);\nsett outputTo, \"" + name +
                       "\";\nanim renderFrame, 0;\n");
            EXPECT_EQ(run.status, 0) << run.out;
            pictures[withBall] = image(name);
            if (!pictures[withBall]) return r;
        }
        std::vector<double> columns(64, 0.0);
        double sum = 0, moment = 0;
        for (int32_t x = 0; x < 64; ++x) {
            for (int32_t y = 20; y < 32; ++y) {
                const rgb b = pictures[1]->getPixelRGB(x, y), f = pictures[0]->getPixelRGB(x, y);
                if (b.r > b.g + 0.15f) continue;  // the ball
                columns[size_t(x)] += std::max(0.0f, f.g - b.g);
            }
            sum += columns[size_t(x)];
            moment += x * columns[size_t(x)];
            r.peak = std::max(r.peak, columns[size_t(x)]);
        }
        r.centre = sum > 0 ? moment / sum : -1;
        for (int32_t x = 0; x < 64; ++x)
            if (columns[size_t(x)] > 0.05 * r.peak) {
                if (r.first < 0) r.first = x;
                r.last = x;
            }
        return r;
    };
    const Shadow moving = shadowOf("{(-3, 3, 0), (0, 3, 0), (3, 3, 0)}");
    const Shadow middle = shadowOf("(0, 3, 0)");
    std::printf("shadow centre, columns and peak: moving %.2f %d..%d %.2f; middle key %.2f %d..%d %.2f\n",
                moving.centre, moving.first, moving.last, moving.peak, middle.centre, middle.first, middle.last,
                middle.peak);
    ASSERT_GT(middle.peak, 1.0);
    // (The light at the first key alone puts the centre 4.6 columns to the
    // right, at 36.)
    EXPECT_NEAR(moving.centre, middle.centre, 1.0);
    // Smeared both ways beyond the still shadow, and fainter at its core.
    EXPECT_LE(moving.first, middle.first - 3);
    EXPECT_GE(moving.last, middle.last + 3);
    EXPECT_LT(moving.peak, 0.95 * middle.peak);
}

}  // namespace

// A LightWave scene given before a script: the script sees the scene's
// objects; a file that is no scene says so, the script still runs, and the
// launcher fails.
TEST_F(AnimLauncher, LightWaveSceneBeforeAScript)
{
    const std::string show = dir + "/show.zs";
    std::ofstream(show) << "showInfo anim;\nanimOb \"lw:10000000\", showKeys;\n";
    const std::string scenes = "/usr/share/assimp/models/LWS/";
    const LaunchResult r = launchFiles({scenes + "move_x.lws", show});
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::string> lines = linesOf(r.out);
    auto anim = std::find(lines.begin(), lines.end(), "--- Anim");
    ASSERT_LE(anim + 8, lines.end()) << r.out;
    const std::vector<std::string> tree(anim + 1, anim + 8);
    const std::vector<std::string> expected = {
        "     + 'lw:ambient'",
        "     + 'lw:backdrop'",
        "     + 'lw:environment'",
        "     + 'lw:10000000' object 'simple_cube' file 'simple_cube.lwo'",
        "     + 'lw:20000000' light 'Light'",
        "     + 'lw:30000000' camera 'Camera'",
        "    Total objects: 6",
    };
    EXPECT_EQ(tree, expected) << r.out;
    auto keys = std::find(lines.begin(), lines.end(), "--- Animation keys of 'lw:10000000'");
    ASSERT_LE(keys + 7, lines.end()) << r.out;
    EXPECT_EQ(keys[3].substr(0, 12), "      0.0000");
    EXPECT_EQ(keys[4].substr(0, 12), "      0.6667");
    EXPECT_EQ(keys[5].substr(0, 12), "      1.3333");
    EXPECT_EQ(keys[6], "     Total key steps:3");

    const LaunchResult bad = launchFiles({scenes + "move_x_oldformat_56.lws", show});
    EXPECT_NE(bad.status, 0) << bad.out;
    EXPECT_TRUE(hasLine(bad.out, "!!! File is not LWSC file. Cannot load.")) << bad.out;
    EXPECT_TRUE(hasLine(bad.out, "--- Anim")) << bad.out;
}

namespace {

// LightWave scenes of Debian's assimp-testmodels rendered through the "lw"
// command, each in a scratch copy with its object file.
class LwLauncher : public LauncherScriptTest {
public:
    struct Box {
        int32_t x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
        bool operator==(const Box& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
    };

protected:
    // Debian's UV-mapped box and its image, into the scratch folder.
    bool copyBoxUv()
    {
        const std::string models = "/usr/share/assimp/models/LWO/LWO2/";
        return std::system(("cp '" + models + "boxuv.lwo' '" + models + "boxuv.png' '" + dir + "/'").c_str()) == 0;
    }
    void copyScene(const std::string& scene, bool withObject = true)
    {
        const std::string from = "/usr/share/assimp/models/LWS/";
        std::string cmd = "cp '" + from + scene + "' '" + dir + "/'";
        if (withObject) cmd += " && cp '" + from + "simple_cube.lwo' '" + dir + "/'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    static Box nonBlack(Bitmap& b)
    {
        Box r;
        for (int32_t y = 0; y < b.height(); ++y)
            for (int32_t x = 0; x < b.width(); ++x) {
                const rgb p = b.getPixelRGB(x, y);
                if (p.r + p.g + p.b <= 0) continue;
                r.x0 = std::min(r.x0, x), r.x1 = std::max(r.x1, x);
                r.y0 = std::min(r.y0, y), r.y1 = std::max(r.y1, y);
            }
        return r;
    }
    // The pixels whose centres the cube's eight points, scaled and moved,
    // cover through the files' camera: at (-0.1, 0.95, -6.384) looking
    // along +z, focal 3.2 x 480 x 0.5 pixels, y up, clipped to 640 x 480.
    static Box projected(const Vec3f& position, const Vec3f& scale)
    {
        static const float xs[2] = {-1.45f, 1.25f}, ys[2] = {0.0f, 1.9f}, zs[2] = {-1.2f, 0.9f};
        double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
        for (float x : xs)
            for (float y : ys)
                for (float z : zs) {
                    const double qx = x * scale.x + position.x + 0.1, qy = y * scale.y + position.y - 0.95,
                                 qz = z * scale.z + position.z + 6.384;
                    const double px = 320 + 768 * qx / qz, py = 240 - 768 * qy / qz;
                    lo[0] = std::min(lo[0], px), hi[0] = std::max(hi[0], px);
                    lo[1] = std::min(lo[1], py), hi[1] = std::max(hi[1], py);
                }
        Box b;
        b.x0 = std::max(0, int32_t(std::ceil(lo[0] - 0.5))), b.x1 = std::min(639, int32_t(std::floor(hi[0] - 0.5)));
        b.y0 = std::max(0, int32_t(std::ceil(lo[1] - 0.5))), b.y1 = std::min(479, int32_t(std::floor(hi[1] - 0.5)));
        return b;
    }
    // Renders the frames of the scene and answers their boxes.
    std::vector<Box> render(const std::string& scene, std::initializer_list<int> frames, const std::string& extra = "")
    {
        std::string s = "sett renderInfo, '';\nlw sceneLoad, \"" + scene + "\";\n" + extra + "sett outputTo, \"f.png\";\n";
        for (int f : frames) s += "anim renderFrame, " + std::to_string(f) + ";\n";
        const LaunchResult r = script(s);
        EXPECT_EQ(r.status, 0) << r.out;
        std::vector<Box> boxes;
        for (int f : frames) {
            char name[32];
            std::snprintf(name, sizeof name, f ? "f%05d.png" : "f.png", f);
            std::unique_ptr<Bitmap> b = image(name);
            EXPECT_TRUE(b) << name;
            if (!b) return boxes;
            EXPECT_EQ(b->width(), 640);
            EXPECT_EQ(b->height(), 480);
            boxes.push_back(nonBlack(*b));
        }
        return boxes;
    }
};

void expectNear(const LwLauncher::Box& got, int32_t x0, int32_t x1, int32_t y0, int32_t y1, const char* what)
{
    EXPECT_NEAR(got.x0, x0, 1) << what;
    EXPECT_NEAR(got.x1, x1, 1) << what;
    EXPECT_NEAR(got.y0, y0, 1) << what;
    EXPECT_NEAR(got.y1, y1, 1) << what;
}

const Vec3f kMoveXScale{0.97975808f, 0.88587332f, 0.95491594f};

TEST_F(LwLauncher, TheCubeFollowsItsMotionThroughTheSceneCamera)
{
    copyScene("move_x.lws");
    const std::vector<Box> b = render("move_x.lws", {0, 10, 20, 30});
    ASSERT_EQ(b.size(), 4u);
    // Frames 0 and 20 fall on keys: the projection of the keyed values.
    const Box first = projected({0, -0.04f, 0}, kMoveXScale);
    expectNear(b[0], first.x0, first.x1, first.y0, first.y1, "frame 0");
    expectNear(b[0], 126, 513, 138, 384, "frame 0");
    const Box keyed = projected({2.0691125f, -0.04f, 0}, kMoveXScale);
    expectNear(b[2], keyed.x0, keyed.x1, keyed.y0, keyed.y1, "frame 20");
    // Between keys the spline carries it on; it slows past the key.
    EXPECT_GT(b[1].x0, b[0].x0);
    EXPECT_LT(b[1].x0, b[2].x0);
    expectNear(b[3], 164, 550, 138, 384, "frame 30");
}

TEST_F(LwLauncher, SteppedAndBezierKeys)
{
    copyScene("move_xz_stepped.lws");
    const std::vector<Box> stepped = render("move_xz_stepped.lws", {0, 10, 20});
    ASSERT_EQ(stepped.size(), 3u);
    EXPECT_TRUE(stepped[1] == stepped[0]);
    const Box shifted = projected({1.9249185f, 0, 0}, {1, 1, 1});
    expectNear(stepped[2], shifted.x0, shifted.x1, shifted.y0, shifted.y1, "stepped frame 20");

    copyScene("move_xz_bezier.lws");
    const std::vector<Box> bezier = render("move_xz_bezier.lws", {10});
    ASSERT_EQ(bezier.size(), 1u);
    const Box at = projected({1.2079f, 0, -0.7954f}, {1, 1, 1});
    expectNear(bezier[0], at.x0, at.x1, at.y0, at.y1, "bezier frame 10");
}

TEST_F(LwLauncher, ANullOfTheObjectsNameCarriesAnInstance)
{
    copyScene("move_x.lws");
    // A null named after the object, at the origin: the object as loaded.
    std::ofstream(dir + "/move_x.lws", std::ios::app) << "\nAddNullObject 10000001 simple_cube\n";
    const std::vector<Box> b = render("move_x.lws", {20});
    ASSERT_EQ(b.size(), 1u);
    const Box moved = projected({2.0691125f, -0.04f, 0}, kMoveXScale), still = projected({0, 0, 0}, {1, 1, 1});
    expectNear(b[0], std::min(moved.x0, still.x0), std::max(moved.x1, still.x1), std::min(moved.y0, still.y0),
               std::max(moved.y1, still.y1), "object and instance");
}

TEST_F(LwLauncher, TheCubeTakesItsSurfaceColourUnderTheSceneLights)
{
    // Colour 200/255 lit by the parallel light (0.579 on every visible face
    // through the camera) plus ambient 0.05: 0.7843 x 0.629 = 125/255.
    copyScene("move_x.lws");
    ASSERT_EQ(render("move_x.lws", {0}).size(), 1u);
    std::unique_ptr<Bitmap> b = image("f.png");
    ASSERT_TRUE(b);
    int32_t lit = 0;
    for (int32_t y = 0; y < b->height(); ++y)
        for (int32_t x = 0; x < b->width(); ++x) {
            const rgb p = b->getPixelRGB(x, y);
            if (p.r + p.g + p.b <= 0) continue;
            ++lit;
            for (float c : {p.r, p.g, p.b}) ASSERT_NEAR(c * 255.0f, 125.0f, 2.0f) << x << "," << y;
        }
    EXPECT_GT(lit, 10000);
}

// The cube lit by a photometric light alone (no ambient): the scene's
// distant light becomes one of a small IES file beside the scene. With the
// file the cube shows; with a file that is missing nothing lights it and the
// log says why.
TEST_F(LwLauncher, APhotometricLightAloneLightsTheCube)
{
    copyScene("move_x.lws");
    std::ofstream(dir + "/lamp.ies") << "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 2 1 1 2 0 0 0\n1 1 100\n0 180\n0\n"
                                        "1000 1000\n";
    std::ifstream in("/usr/share/assimp/models/LWS/move_x.lws");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto edited = [&](const std::string& file) {
        std::string t = text;
        auto replace = [&t](const std::string& from, const std::string& to) {
            const size_t at = t.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            t.replace(at, from.size(), to);
        };
        replace("AmbientIntensity 0.05", "AmbientIntensity 0");
        replace("Plugin LightHandler 1 DistantLight\nEndPlugin",
                "Plugin LightHandler 1 PhotometricLight\n{ PhotometricLight\n  File \"" + file +
                    "\"\n}\nEndPlugin");
        std::ofstream(dir + "/photo.lws") << t;
    };
    edited("lamp.ies");
    const std::vector<Box> lit = render("photo.lws", {0});
    ASSERT_EQ(lit.size(), 1u);
    expectNear(lit[0], 126, 513, 138, 384, "lit by the photometric light");

    edited("missing.ies");
    const LaunchResult dark =
        script("sett renderInfo, '';\nlw sceneLoad, \"photo.lws\";\nsett outputTo, \"g.png\";\nanim renderFrame, 0;\n");
    EXPECT_EQ(dark.status, 0) << dark.out;
    EXPECT_TRUE(hasLine(dark.out, "!!! Cannot read IES file missing.ies")) << dark.out;
    std::unique_ptr<Bitmap> b = image("g.png");
    ASSERT_TRUE(b);
    EXPECT_EQ(nonBlack(*b).x1, -1);
}

// The UV-mapped cube of the public models, under ambient light 1 only, seen
// from the camera on the -Z axis.
const char* const kBoxUvScene =
    "LWSC\n"
    "5\n"
    "\n"
    "FirstFrame 1\n"
    "LastFrame 1\n"
    "FramesPerSecond 30\n"
    "\n"
    "LoadObjectLayer 1 10000000 boxuv.lwo\n"
    "ShowObject 7 -1 1 1 1\n"
    "ObjectMotion\n"
    "NumChannels 9\n"
    "Channel 0\n"
    "{ Envelope\n"
    "  1\n"
    "  Key 0 0 0 0 0 0 0 0 0\n"
    "  Behaviors 1 1\n"
    "}\n"
    "Channel 1\n"
    "{ Envelope\n"
    "  1\n"
    "  Key 0 0 0 0 0 0 0 0 0\n"
    "  Behaviors 1 1\n"
    "}\n"
    "Channel 2\n"
    "{ Envelope\n"
    "  1\n"
    "  Key 0 0 0 0 0 0 0 0 0\n"
    "  Behaviors 1 1\n"
    "}\n"
    "\n"
    "AmbientColor 1 1 1\n"
    "AmbientIntensity 1\n"
    "\n"
    "AddCamera 30000000\n"
    "CameraName Camera\n"
    "ShowCamera 1 -1 0.125490 0.878431 0.125490\n"
    "CameraMotion\n"
    "NumChannels 6\n"
    "Channel 0\n"
    "{ Envelope\n"
    "  1\n"
    "  Key 0 0 0 0 0 0 0 0 0\n"
    "  Behaviors 1 1\n"
    "}\n"
    "Channel 1\n"
    "{ Envelope\n"
    "  1\n"
    "  Key 0 0 0 0 0 0 0 0 0\n"
    "  Behaviors 1 1\n"
    "}\n"
    "Channel 2\n"
    "{ Envelope\n"
    "  1\n"
    "  Key -4 0 0 0 0 0 0 0 0\n"
    "  Behaviors 1 1\n"
    "}\n";

// The mean of the three channels over a w x h block at (x0, y0), read at
// nearest pixels of the block scaled to n x n; flip reads it upside down.
std::vector<float> block(Bitmap& b, int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t n, bool flip = false)
{
    std::vector<float> out;
    for (int32_t j = 0; j < n; ++j)
        for (int32_t i = 0; i < n; ++i) {
            const int32_t y = y0 + (flip ? n - 1 - j : j) * h / n;
            const rgb p = b.getPixelRGB(x0 + i * w / n, y);
            out.push_back((p.r + p.g + p.b) / 3.0f);
        }
    return out;
}

double mean(const std::vector<float>& v)
{
    double sum = 0;
    for (float x : v) sum += x;
    return v.empty() ? 0.0 : sum / double(v.size());
}

double distance(const std::vector<float>& a, const std::vector<float>& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return sum;
}

TEST_F(LwLauncher, AUvImageLayerShowsItsTileUpright)
{
    ASSERT_TRUE(copyBoxUv());
    std::ofstream(dir + "/boxuv.lws") << kBoxUvScene;
    const LaunchResult ok =
        script("sett renderInfo, '';\nlw sceneLoad, \"boxuv.lws\";\nsett outputTo, \"f.png\";\nanim renderFrame, 0;\n");
    ASSERT_EQ(ok.status, 0) << ok.out;
    std::unique_ptr<Bitmap> shot = image("f.png"), file = image("boxuv.png");
    ASSERT_TRUE(shot && file);
    const Box face = nonBlack(*shot);
    ASSERT_GT(face.x1 - face.x0, 100);
    // The -Z tile: the first of the lower two rows of 170-pixel tiles.
    const int32_t n = 64, tile = file->width() / 3;
    const std::vector<float> seen = block(*shot, face.x0, face.y0, face.x1 - face.x0 + 1, face.y1 - face.y0 + 1, n);
    const std::vector<float> want = block(*file, 0, file->height() - 2 * tile, tile, tile, n);
    const std::vector<float> mirrored = block(*file, 0, file->height() - 2 * tile, tile, tile, n, true);
    EXPECT_NEAR(mean(seen), mean(want), 0.01);
    EXPECT_LT(distance(seen, want), distance(seen, mirrored));

    // Without its image the object does not load, and says which file it missed.
    ASSERT_EQ(std::remove((dir + "/boxuv.png").c_str()), 0);
    const LaunchResult r = script("sett renderInfo, '';\nlw sceneLoad, \"boxuv.lws\";\nanim renderFrame, 0;\n");
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(hasLine(r.out, "!!! Cannot load 'boxuv.png' needed by 'boxuv.lwo'")) << r.out;
    EXPECT_TRUE(hasLine(r.out, "!!! Scene setup failed")) << r.out;
}

// Texture baking through the scene camera in mesh mode. Under ambient light
// alone every face shows its image, so the box baked through its own UV map
// must give that image back wherever the map covers it: the texel at
// (u, v) lands on the pixel where the renderer's own image lookup reads
// (u, v), not on the row mirrored about the middle. The script's mesh camera
// follows the same rule (the script camera's bake in render/test_specialcameras).
TEST_F(LwLauncher, AMeshCameraBakeGivesTheUvImageBackUpright)
{
    ASSERT_TRUE(copyBoxUv());
    std::ofstream(dir + "/boxuv.lws") << kBoxUvScene;
    const LaunchResult r = script("sett renderInfo, '';\nlw sceneLoad, \"boxuv.lws\";\nlw camMode, mesh;\n"
                                  "lw camMeshAndUv, \"lw:10000000\", \"Texture\";\n"
                                  "sett outputTo, \"bake.png\";\nanim renderFrame, 0;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> bake = image("bake.png"), file = image("boxuv.png");
    ASSERT_TRUE(bake && file) << r.out;
    const int32_t w = bake->width(), h = bake->height();
    ASSERT_GT(w, 64);
    ASSERT_GT(h, 64);
    // Every pixel against the image at its own (u, v) and at the mirrored
    // v; where the map puts no face both are black.
    double upright = 0, mirrored = 0, lit = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const rgb p = bake->getPixelRGB(x, y);
            const float u = (x + 0.5f) / float(w), v = (y + 0.5f) / float(h);
            const rgb a = file->sampleRGB(u, v), b = file->sampleRGB(u, 1.0f - v);
            upright += std::fabs(p.r - a.r) + std::fabs(p.g - a.g) + std::fabs(p.b - a.b);
            mirrored += std::fabs(p.r - b.r) + std::fabs(p.g - b.g) + std::fabs(p.b - b.b);
            lit += p.r + p.g + p.b;
        }
    const double n = 3.0 * w * h;
    EXPECT_GT(lit / n, 0.02);
    EXPECT_LT(upright / n, 0.02) << "mirrored: " << mirrored / n;
    EXPECT_GT(mirrored, 4 * upright);
    // Row probes over the left third: the image's top third is empty, so the
    // bake's top rows are black, and the rows below carry the frames and
    // letters of the -Z and -X tiles where the image has them.
    for (float v : {0.05f, 0.3f, 0.55f, 0.8f, 0.95f}) {
        const int32_t y = int32_t(v * h);
        float want = 0, got = 0;
        for (int32_t x = 0; x < w / 3; ++x) {
            const rgb p = bake->getPixelRGB(x, y), a = file->sampleRGB((x + 0.5f) / float(w), (y + 0.5f) / float(h));
            got += p.r, want += a.r;
        }
        EXPECT_NEAR(got, want, 0.02f * float(w)) << "row " << y;
    }
}

TEST_F(LwLauncher, AnObjectsDissolveFadesItIntoTheBackground)
{
    ASSERT_TRUE(copyBoxUv());
    // Lit by ambient light alone over a black backdrop: dissolve d leaves
    // 1 - d of every pixel, the object gone at 1.
    double full = 0;
    for (const char* amount : {"0", "0.5", "1"}) {
        SCOPED_TRACE(amount);
        std::string scene = kBoxUvScene;
        scene.insert(scene.find("\nAmbientColor"), std::string("\nObjectDissolve ") + amount + "\n");
        std::ofstream(dir + "/dissolved.lws") << scene;
        const LaunchResult r = script("sett renderInfo, '';\nlw sceneLoad, \"dissolved.lws\";\n"
                                      "sett outputTo, \"d.png\";\nanim renderFrame, 0;\n");
        ASSERT_EQ(r.status, 0) << r.out;
        std::unique_ptr<Bitmap> shot = image("d.png");
        ASSERT_TRUE(shot);
        const double m = mean(block(*shot, 0, 0, shot->width(), shot->height(), 256));
        if (full == 0) full = m;
        EXPECT_NEAR(m, full * (1.0 - std::atof(amount)), 0.02 * full);
    }
    EXPECT_GT(full, 0.003);
}

// A w x h 24-bit BMP whose pixel (x, y) (y from the top) is grey g(x, y).
template <class Grey>
void writeBmp(const std::string& path, int32_t w, int32_t h, Grey g)
{
    const int32_t row = (w * 3 + 3) / 4 * 4, size = 54 + row * h;
    std::string b(size_t(size), '\0');
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + size_t(i)] = char((v >> (8 * i)) & 0xff);
    };
    b[0] = 'B', b[1] = 'M';
    put(2, uint32_t(size), 4), put(10, 54, 4), put(14, 40, 4), put(18, uint32_t(w), 4), put(22, uint32_t(h), 4);
    put(26, 1, 2), put(28, 24, 2), put(34, uint32_t(row * h), 4);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) b[size_t(54 + (h - 1 - y) * row + x * 3 + c)] = char(g(x, y));
    std::ofstream(path, std::ios::binary) << b;
}

// The item's own clip map (a planar image along Z over the cube, white on
// one half) cuts that half of the cube away: the other half shows as before.
TEST_F(LwLauncher, AnItemsClipMapCutsAwayWhereItIsBright)
{
    ASSERT_TRUE(copyBoxUv());
    writeBmp(dir + "/half.bmp", 16, 2, [](int32_t x, int32_t) { return x < 8 ? 255 : 0; });
    std::string clipped = kBoxUvScene;
    clipped.insert(clipped.find("\nAmbientColor"),
                   "\nClipMaps\n{ TextureBlock\n  { Texture\n    Projection 0\n    Axis 2\n    Size 1 1 1 0\n"
                   "    Center 0 0 0 0\n    WrapOptions 1 1\n    Image { Clip { Still \"half.bmp\" } }\n  }\n}\n");
    std::ofstream(dir + "/whole.lws") << kBoxUvScene;
    std::ofstream(dir + "/clipped.lws") << clipped;
    const LaunchResult r = script("sett renderInfo, '';\nlw sceneLoad, \"whole.lws\";\nsett outputTo, \"w.png\";\n"
                                  "anim renderFrame, 0;\nlw sceneLoad, \"clipped.lws\";\nsett outputTo, \"c.png\";\n"
                                  "anim renderFrame, 0;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> whole = image("w.png"), cut = image("c.png");
    ASSERT_TRUE(whole && cut);
    // The camera looks along +Z: -X, where u = x + 0.5 reads the white
    // columns, is the left of the face (its frame lines and letters show).
    const Box face = nonBlack(*whole);
    ASSERT_GT(face.x1 - face.x0, 100);
    const int32_t mid = (face.x0 + face.x1) / 2, margin = (face.x1 - face.x0) / 16;
    int64_t left = 0, leftKept = 0, right = 0, rightChanged = 0;
    for (int32_t y = face.y0; y <= face.y1; ++y)
        for (int32_t x = face.x0; x <= face.x1; ++x) {
            const rgb a = whole->getPixelRGB(x, y), b = cut->getPixelRGB(x, y);
            const float was = a.r + a.g + a.b, now = b.r + b.g + b.b;
            if (x < mid - margin && was > 0) ++left, leftKept += now > 0;
            if (x > mid + margin && was > 0) ++right, rightChanged += std::fabs(was - now) > 3.0f / 255.0f;
        }
    ASSERT_GT(left, 500);
    ASSERT_GT(right, 500);
    EXPECT_EQ(leftKept, 0);
    EXPECT_EQ(rightChanged, 0);
}

// A script surface of an object surface's name replaces the conversion: one
// declared before the scene is loaded holds for every frame and survives
// loading the scene again; a script texture of that name is no surface and
// changes nothing.
TEST_F(LwLauncher, AScriptSurfaceOfTheSurfacesNameHoldsAcrossLoadsAndFrames)
{
    ASSERT_TRUE(copyBoxUv());
    std::ofstream(dir + "/own.lws") << kBoxUvScene;
    const LaunchResult r = script("sett renderInfo, '';\ntexture red, color, (1, 0, 0);\n"
                                  "surface boxSurface, color, red;\nlw sceneLoad, \"own.lws\";\n"
                                  "sett outputTo, 'a.png';\nanim renderFrame, 0;\nanim renderFrame, 1;\n"
                                  "lw sceneLoad, \"own.lws\";\nsett outputTo, 'b.png';\nanim renderFrame, 0;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    auto redShare = [&](const std::string& name) {
        std::unique_ptr<Bitmap> b = image(name);
        EXPECT_TRUE(b) << name;
        if (!b) return -1.0;
        int64_t red = 0, lit = 0;
        for (int32_t y = 0; y < b->height(); ++y)
            for (int32_t x = 0; x < b->width(); ++x) {
                const rgb p = b->getPixelRGB(x, y);
                if (p.r + p.g + p.b <= 0) continue;
                ++lit;
                red += p.r > 0.99f && p.g < 0.01f && p.b < 0.01f;
            }
        EXPECT_GT(lit, 1000) << name;
        return double(red) / double(lit);
    };
    // Only the outline's partly covered pixels are anything else.
    for (const char* name : {"a.png", "a00001.png", "b.png"}) EXPECT_GT(redShare(name), 0.95) << name;
    const LaunchResult other = script("sett renderInfo, '';\ntexture boxSurface, color, (1, 0, 0);\n"
                                      "lw sceneLoad, \"own.lws\";\nsett outputTo, 'c.png';\nanim renderFrame, 0;\n");
    ASSERT_EQ(other.status, 0) << other.out;
    EXPECT_LT(redShare("c.png"), 0.05);
}

// An object whose image is missing fails every build, also after a clip
// lookup read it first (it had to, to find another object's clip).
TEST_F(LwLauncher, AnObjectMissingItsImageFailsAfterAClipLookupReadIt)
{
    ASSERT_TRUE(copyBoxUv());
    // The same object naming an image that is not there (a name of the
    // same length, so that no chunk length changes).
    std::ifstream in(dir + "/boxuv.lwo", std::ios::binary);
    std::string lwo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = lwo.find("boxuv.png");
    ASSERT_NE(at, std::string::npos);
    lwo.replace(at, 9, "boxzz.png");
    std::ofstream(dir + "/missing.lwo", std::ios::binary) << lwo;
    const std::string scene = kBoxUvScene;
    const size_t from = scene.find("LoadObjectLayer"), to = scene.find("\nAmbientColor");
    std::string item = scene.substr(from, to - from), second = item;
    item.replace(item.find("boxuv.lwo"), 9, "missing.lwo");
    second.replace(second.find("10000000"), 8, "10000001");
    std::ofstream(dir + "/two.lws") << scene.substr(0, from) << item << "\n" << second << scene.substr(to);
    const LaunchResult r = script("sett renderInfo, '';\nlw sceneLoad, \"two.lws\";\n"
                                  "bitmap b, charRgba, (1, 1);\nlw bitmapLoad, b, \"boxuv.png\";\n"
                                  "sett outputTo, 'f.png';\nanim renderFrame, 0;\necho \"rendered\";\n");
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_EQ(countPrefix(r.out, "!!! Cannot load 'boxzz.png' needed by 'missing.lwo'"), 2u) << r.out;
    EXPECT_TRUE(hasLine(r.out, "!!! Scene setup failed")) << r.out;
    EXPECT_FALSE(hasLine(r.out, "rendered")) << r.out;
}

// Clearing the default group frees the script surface the object was built
// with: the next frame builds the object with its own surface again, and a
// render before that leaves it out; neither reaches the freed surface.
TEST_F(LwLauncher, ClearingTheGroupOfAScriptSurfaceBuildsTheObjectAgain)
{
    ASSERT_TRUE(copyBoxUv());
    std::ofstream(dir + "/own.lws") << kBoxUvScene;
    const LaunchResult plain =
        script("sett renderInfo, '';\nlw sceneLoad, \"own.lws\";\nsett outputTo, 'n.png';\nanim renderFrame, 0;\n");
    ASSERT_EQ(plain.status, 0) << plain.out;
    const LaunchResult r = script("sett renderInfo, '';\ntexture red, color, (1, 0, 0);\n"
                                  "surface boxSurface, color, red;\nlw sceneLoad, \"own.lws\";\n"
                                  "sett outputTo, 'a.png';\nanim renderFrame, 0;\ngroup clear;\n"
                                  "sett outputTo, 'r.png';\nrender;\n"
                                  "sett outputTo, 'c.png';\nanim renderFrame, 0;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> a = image("a.png"), n = image("n.png"), c = image("c.png");
    ASSERT_TRUE(a && n && c);
    ASSERT_EQ(c->width(), n->width());
    ASSERT_EQ(c->height(), n->height());
    int64_t red = 0, differ = 0;
    for (int32_t y = 0; y < n->height(); ++y)
        for (int32_t x = 0; x < n->width(); ++x) {
            const rgb p = a->getPixelRGB(x, y), q = n->getPixelRGB(x, y), k = c->getPixelRGB(x, y);
            red += p.r > 0.99f && p.g < 0.01f;
            differ += q.r != k.r || q.g != k.g || q.b != k.b;
        }
    EXPECT_GT(red, 1000);
    EXPECT_EQ(differ, 0);
}

TEST_F(LwLauncher, BitmapLoadCopiesASceneClipsImage)
{
    ASSERT_TRUE(toolcheck::have({"compare"}));
    ASSERT_TRUE(copyBoxUv());
    // The scene's own clip: the image a spot light projects.
    std::ofstream(dir + "/proj.lws") << kBoxUvScene
                                     << "\nAddLight 20000000\nLightName Projector\nLightType 2\n"
                                        "LightProjImage { Clip { Still \"boxuv.png\" } }\n";
    const LaunchResult ok = script("sett renderInfo, '';\nlw sceneLoad, \"proj.lws\";\n"
                                   "bitmap b, charRgba, (1, 1);\nlw bitmapLoad, b, \"boxuv.png\";\n"
                                   "bitmapOp b, save, 'copy.png';\n");
    ASSERT_EQ(ok.status, 0) << ok.out;
    const testutil::RunResult same =
        testutil::runShell("compare -metric AE '" + dir + "/copy.png' '" + dir + "/boxuv.png' null: 2>&1");
    EXPECT_EQ(same.out, "0");
    // A name that no clip has is an I/O error of the statement.
    const LaunchResult bad = script("sett renderInfo, '';\nlw sceneLoad, \"proj.lws\";\n"
                                    "bitmap b, charRgba, (1, 1);\nlw bitmapLoad, b, \"none.png\";\n");
    EXPECT_NE(bad.status, 0) << bad.out;
    EXPECT_TRUE(hasLine(bad.out, "!!! I/O error")) << bad.out;

    // The object's own clip (the scene names no clip): found before the
    // first frame and after it.
    std::ofstream(dir + "/own.lws") << kBoxUvScene;
    for (const char* render : {"", "sett outputTo, 'f.png';\nanim renderFrame, 0;\n"}) {
        SCOPED_TRACE(render);
        std::remove((dir + "/copy.png").c_str());
        const LaunchResult own = script(std::string("sett renderInfo, '';\nlw sceneLoad, \"own.lws\";\n") + render +
                                        "bitmap b, charRgba, (1, 1);\nlw bitmapLoad, b, \"boxuv.png\";\n"
                                        "bitmapOp b, save, 'copy.png';\n");
        ASSERT_EQ(own.status, 0) << own.out;
        const testutil::RunResult copied =
            testutil::runShell("compare -metric AE '" + dir + "/copy.png' '" + dir + "/boxuv.png' null: 2>&1");
        EXPECT_EQ(copied.out, "0");
    }
}

// Image layers on the public earth model seen from the -Z axis under ambient
// light, the visible part against the map, neither mirrored nor upside
// down: the planar layer along Z shows the map over the sphere's outline;
// the same layer as a front projection (the camera's frame, 640 x 400)
// shows the map over the whole frame. The object names its image by a
// path of another machine ("Q:ASSIMP/.../earthSpherical.jpg"), and neither
// the scene nor the object is named with a folder: the clip is the file of
// that name beside them.
TEST_F(LwLauncher, ImageLayersShowTheMapStraight)
{
    const std::string models = "/usr/share/assimp/models/LWO/LWO2/MappingModes/";
    std::ifstream in(models + "earth_planar_z.lwo", std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(std::system(("cp '" + models + "earthSpherical.jpg' '" + dir + "/'").c_str()), 0);
    std::string scene = kBoxUvScene;
    scene.replace(scene.find("boxuv.lwo"), 9, "earth.lwo");
    scene.replace(scene.find("Key -4 0 0"), 10, "Key -12 0 0");
    scene += "FrameSize 640 400\n";
    std::ofstream(dir + "/earth.lws") << scene;
    for (const char projection : {'\0', '\4'}) {
        SCOPED_TRACE(int(projection));
        std::string bytes = original;
        const size_t proj = bytes.find("PROJ");
        ASSERT_NE(proj, std::string::npos);
        bytes[proj + 7] = projection;
        std::ofstream(dir + "/earth.lwo", std::ios::binary | std::ios::trunc) << bytes;
        const LaunchResult ok = script(
            "sett renderInfo, '';\nlw sceneLoad, \"earth.lws\";\nsett outputTo, \"f.png\";\nanim renderFrame, 0;\n");
        ASSERT_EQ(ok.status, 0) << ok.out;
        std::unique_ptr<Bitmap> shot = image("f.png"), map = image("earthSpherical.jpg");
        ASSERT_TRUE(shot && map);
        ASSERT_EQ(shot->width(), 640);
        const Box disc = nonBlack(*shot);
        ASSERT_GT(disc.x1 - disc.x0, 100);
        // The middle half of the disc against the map part that should show there.
        const int32_t n = 16, w = (disc.x1 - disc.x0 + 1) / 2, h = (disc.y1 - disc.y0 + 1) / 2;
        const int32_t x0 = disc.x0 + w / 2, y0 = disc.y0 + h / 2;
        const double sx = double(map->width()) / (projection ? shot->width() : 2 * w);
        const double sy = double(map->height()) / (projection ? shot->height() : 2 * h);
        const int32_t mx = projection ? int32_t(x0 * sx) : map->width() / 4;
        const int32_t my = projection ? int32_t(y0 * sy) : map->height() / 4;
        const int32_t mw = int32_t(w * sx), mh = int32_t(h * sy);
        const std::vector<float> seen = block(*shot, x0, y0, w, h, n);
        const std::vector<float> want = block(*map, mx, my, mw, mh, n);
        const std::vector<float> upsideDown = block(*map, mx, my, mw, mh, n, true);
        std::vector<float> mirrored = want;
        for (int32_t row = 0; row < n; ++row)
            std::reverse(mirrored.begin() + row * n, mirrored.begin() + (row + 1) * n);
        EXPECT_NEAR(mean(seen), mean(want), 0.03);
        EXPECT_LT(distance(seen, want), distance(seen, upsideDown));
        EXPECT_LT(distance(seen, want), distance(seen, mirrored));
        EXPECT_LT(distance(seen, want), 0.02 * n * n);
    }
}

TEST_F(LwLauncher, AnIgnoredItemLeavesABlackFrame)
{
    copyScene("move_x.lws");
    const std::vector<Box> b = render("move_x.lws", {0}, "lw ignoreItemId, 0x10000000;\n");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].x1, -1) << "something was drawn";
}

TEST_F(LwLauncher, LoadAndBuildFailuresSayWhy)
{
    const struct {
        const char* scene;
        const char* statements;
        std::vector<std::string> lines;
    } cases[] = {
        {"move_x.lws", "lw sceneLoad, \"move_x.lws\";\nanim renderFrame, 0;\n",
         {"!!! Unable to import 'lw:10000000' (object 'simple_cube' file 'simple_cube.lwo')",
          "!!! Scene setup failed"}},
        {"move_x_oldformat_56.lws", "lw sceneLoad, \"move_x_oldformat_56.lws\", 0;\n",
         {"!!! This is an old version of LWSC file. Cannot load.", "!!! I/O error"}},
        {"move_x_oldformat_56.lws", "lw sceneLoad, \"move_x_oldformat_56.lws\";\n",
         {"!!! File is not LWSC file. Cannot load.", "!!! Scene load error", "!!! I/O error"}},
        {nullptr, "lw sceneLoad, \"none.lws\";\n", {"!!! Cannot load 'none.lws': No such file or directory"}},
    };
    for (const auto& c : cases) {
        if (c.scene) copyScene(c.scene, false);
        const LaunchResult r = script(c.statements);
        EXPECT_NE(r.status, 0) << r.out;
        for (const std::string& line : c.lines) EXPECT_TRUE(hasLine(r.out, line)) << line << "\n" << r.out;
    }
}


// Small scenes kept beside the LightWave tests, copied to the scratch folder.
void copyFixtures(const std::string& folder, const std::string& to)
{
    const std::string from = "lightwave/data/" + folder + "/.";
    ASSERT_EQ(std::system(("cp -r '" + from + "' '" + to + "/' && chmod -R u+w '" + to + "'").c_str()), 0);
}

// What a line light of colour 1 and length 1 centred at (0, 0, -2) along
// `axis` gives the matte quad of colour 0.5 in the z = 0 plane at the point
// (x, y, 0), in 8-bit units: the mean over the line of cos(incidence) x
// sin(angle to the axis), divided by d^2 with inverse-square falloff.
double lineLight(double x, double y, const Vec3f& axis, bool inverseSquare)
{
    const int n = 20000;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double a = (i + 0.5) / n - 0.5;
        const double sx = axis.x * a - x, sy = axis.y * a - y, sz = -2 + axis.z * a;
        const double d2 = sx * sx + sy * sy + sz * sz, d = std::sqrt(d2);
        const double along = (sx * axis.x + sy * axis.y + sz * axis.z) / d;
        const double c = -sz / d;
        sum += c * std::sqrt(std::max(0.0, 1 - along * along)) / (inverseSquare ? d2 : 1.0);
    }
    return 255.0 * 0.5 * sum / n;
}

// The same quad (colour 0.5) without the light, under a solid backdrop of
// 0.6 and no ambient light: the backdrop lights it as a uniform sky of that
// radiance, so its middle reads 0.6 x 0.5 (76.5 of 255), and the backdrop
// around it reads 0.6.
TEST_F(LwLauncher, ASolidBackdropLightsTheSceneByItsColour)
{
    ASSERT_NO_FATAL_FAILURE(copyFixtures("lights", dir));
    std::ifstream in(dir + "/point.lws");
    std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t light = t.find("AddLight"), camera = t.find("AddCamera");
    ASSERT_LT(light, camera);
    t.erase(light, camera - light);
    t += "SolidBackdrop 1\nBackdropColor 0.6 0.6 0.6\n";
    std::ofstream(dir + "/backdrop.lws") << t;
    const LaunchResult r =
        script("sett renderInfo, '';\nsett outputTo, 'o.png';\nlw sceneLoad, 'backdrop.lws';\nanim renderFrame, 0;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> b = image("o.png");
    ASSERT_TRUE(b);
    ASSERT_EQ(b->width(), 160);
    double sum = 0;
    for (int32_t y = 30; y < 90; ++y)
        for (int32_t x = 50; x < 110; ++x) sum += b->getPixelRGB(x, y).g * 255.0;
    EXPECT_NEAR(sum / (60 * 60), 76.5, 1.5);
    EXPECT_NEAR(b->getPixelRGB(0, 0).g * 255.0, 153.0, 1.0);
}

// Light types 1 and 3 over a 4 x 4 quad 2 units from the light, seen by a
// camera 5 units away (focal 192 pixels, 160 x 120): the point light lights
// it with the colour alone, the linear light without falloff as the point
// light does along its length, with inverse-square falloff as 1/d^2 (range
// 1); a line that points at the quad leaves the middle dark and lights the
// sides.
TEST_F(LwLauncher, LinearLightsFallOffOnlyWithInverseSquareFalloff)
{
    ASSERT_NO_FATAL_FAILURE(copyFixtures("lights", dir));
    {
        // Pitch 0: the line's axis points at the quad.
        std::ifstream in(dir + "/linear_p90.lws");
        std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = t.find("Key 1.5707963267948966");
        ASSERT_NE(at, std::string::npos);
        t.replace(at, 22, "Key 0");
        std::ofstream(dir + "/linear_p0.lws") << t;
    }
    auto shot = [&](const std::string& scene) {
        const LaunchResult r = script("sett renderInfo, '';\nsett outputTo, 'o.png';\nlw sceneLoad, '" + scene +
                                      "';\nanim renderFrame, 0;\n");
        EXPECT_EQ(r.status, 0) << r.out;
        return image("o.png");
    };
    // The 8-bit value at a pixel and the quad point its centre sees.
    auto at = [](Bitmap& b, int32_t px, int32_t py) { return b.getPixelRGB(px, py).r * 255.0; };
    auto world = [](int32_t px) { return (px + 0.5 - 80) * 5.0 / 192.0; };
    auto worldY = [](int32_t py) { return (60 - (py + 0.5)) * 5.0 / 192.0; };
    std::unique_ptr<Bitmap> point = shot("point.lws");
    ASSERT_TRUE(point);
    EXPECT_NEAR(at(*point, 80, 60), 127.5, 1.0);

    const Vec3f across{0, 1, 0}, toward{0, 0, 1};
    std::unique_ptr<Bitmap> plain = shot("linear_p90.lws");
    ASSERT_TRUE(plain);
    EXPECT_NEAR(at(*plain, 80, 60), lineLight(world(80), worldY(60), across, false), 3.0);
    std::unique_ptr<Bitmap> fading = shot("linear_f3.lws");
    ASSERT_TRUE(fading);
    EXPECT_NEAR(at(*fading, 80, 60), lineLight(world(80), worldY(60), across, true), 2.0);
    std::unique_ptr<Bitmap> pointing = shot("linear_p0.lws");
    ASSERT_TRUE(pointing);
    EXPECT_LT(at(*pointing, 80, 60), 3.0);
    for (int32_t px : {20, 40, 120, 140})
        EXPECT_NEAR(at(*pointing, px, 60), lineLight(world(px), worldY(60), toward, false), 3.0) << px;
}

// A white | black image mirrored across a 2 x 2 quad (planar, size 1: the
// mirror lines at x = -0.5 and 0.5, pixels 61 and 99; the image's own edge
// between the colours at x = 0 and, mirrored, at the quad's sides). Across
// a mirror line the neighbour of an edge pixel is that same pixel: the row
// reads pure white and pure black there, not the opposite edge blended in.
TEST_F(LwLauncher, MirrorWrapBlendsNoOppositeEdgeAtTheMirrorLines)
{
    ASSERT_NO_FATAL_FAILURE(copyFixtures("wrap", dir));
    const LaunchResult r =
        script("sett renderInfo, '';\nsett outputTo, 'm.png';\nlw sceneLoad, 'mirror.lws';\nanim renderFrame, 0;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> b = image("m.png");
    ASSERT_TRUE(b);
    for (int32_t x = 44; x <= 77; ++x) EXPECT_EQ(b->getPixelRGB(x, 60).r * 255.0f, 255.0f) << x;
    for (int32_t x = 82; x <= 115; ++x) EXPECT_EQ(b->getPixelRGB(x, 60).r * 255.0f, 0.0f) << x;
}


// The scene's own motion blur (one frame long) under the sub-frame sampler:
// the frame renders, every sub-frame moving the scene, and its columns are
// the mean of the six renders at the sub-frame times (the same scene at five
// times the frame rate gives them as whole frames: its keys are in seconds).
TEST_F(LwLauncher, MotionBlurredFramesAreTheMeanOfTheirSubframes)
{
    copyScene("move_x.lws");
    std::ifstream in(dir + "/move_x.lws");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto edited = [&](const std::string& from, const std::string& to, const std::string& name) {
        std::string t = text;
        const size_t at = t.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        t.replace(at, from.size(), to);
        std::ofstream(dir + "/" + name) << t;
    };
    ASSERT_NO_FATAL_FAILURE(edited("MotionBlur 0\n", "MotionBlur 1\nBlurLength 1\n", "blur.lws"));
    ASSERT_NO_FATAL_FAILURE(edited("FramesPerSecond 30", "FramesPerSecond 150", "fast.lws"));
    const LaunchResult blurred = script("sett renderInfo, '';\nsett imageSampler, totalMbRandom, 2, 3;\n"
                                        "lw sceneLoad, \"blur.lws\";\nsett outputTo, \"b.png\";\nanim renderFrame, 10;\n");
    ASSERT_EQ(blurred.status, 0) << blurred.out;
    for (int i = 2; i <= 6; ++i)
        EXPECT_TRUE(hasLine(blurred.out, "*** Subframe " + std::to_string(i) + "/6")) << blurred.out;
    std::string frames = "sett renderInfo, '';\nlw sceneLoad, \"fast.lws\";\nsett outputTo, \"s.png\";\n";
    for (int f = 50; f <= 55; ++f) frames += "anim renderFrame, " + std::to_string(f) + ";\n";
    const LaunchResult sharp = script(frames);
    ASSERT_EQ(sharp.status, 0) << sharp.out;

    // The mean of each column's channels.
    auto columns = [](Bitmap& b) {
        std::vector<double> c(size_t(b.width()), 0.0);
        for (int32_t y = 0; y < b.height(); ++y)
            for (int32_t x = 0; x < b.width(); ++x) {
                const rgb p = b.getPixelRGB(x, y);
                c[size_t(x)] += (p.r + p.g + p.b) / 3.0 / b.height();
            }
        return c;
    };
    std::unique_ptr<Bitmap> b = image("b00010.png");
    ASSERT_TRUE(b);
    const std::vector<double> got = columns(*b);
    std::vector<double> mean(got.size(), 0.0), first;
    for (int f = 50; f <= 55; ++f) {
        std::unique_ptr<Bitmap> s = image("s000" + std::to_string(f) + ".png");
        ASSERT_TRUE(s) << f;
        ASSERT_EQ(s->width(), b->width());
        const std::vector<double> c = columns(*s);
        if (f == 50) first = c;
        for (size_t x = 0; x < c.size(); ++x) mean[x] += c[x] / 6.0;
    }
    double offMean = 0, offFirst = 0;
    for (size_t x = 0; x < got.size(); ++x) {
        offMean = std::max(offMean, std::fabs(got[x] - mean[x]));
        offFirst = std::max(offFirst, std::fabs(got[x] - first[x]));
    }
    EXPECT_LT(offMean, 0.02);
    // The blur is there: the first sub-frame alone is further off.
    EXPECT_GT(offFirst, 3 * offMean);
    std::printf("blurred frame against the sub-frame mean: largest column difference %.4f, against the first "
                "sub-frame %.4f\n",
                offMean, offFirst);
}


// A point light keyed from x = 0 to x = 1 over one frame, half a unit over
// the quad with inverse-square falloff and too dim to clip, under the scene's one-frame motion
// blur and the sub-frame sampler: the lit quad is the mean of the six
// renders with the light at its sub-frame positions (the same scene at five
// times the frame rate renders them as whole frames).
TEST_F(LwLauncher, AKeyedLightLightsAsTheMeanOfItsSubframePositions)
{
    ASSERT_NO_FATAL_FAILURE(copyFixtures("lights", dir));
    std::ifstream in(dir + "/point.lws");
    std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto replaceAfter = [&t](const std::string& after, const std::string& from, const std::string& to) {
        const size_t at = t.find(from, t.find(after));
        ASSERT_NE(at, std::string::npos) << from;
        t.replace(at, from.size(), to);
    };
    ASSERT_NO_FATAL_FAILURE(replaceAfter("AddLight", "  1\n  Key 0 0 0 0 0 0 0 0 0",
                                         "  2\n  Key 0 0 3 0 0 0 0 0 0\n  Key 1 0.0333333333333 3 0 0 0 0 0 0"));
    ASSERT_NO_FATAL_FAILURE(replaceAfter("AddLight", "Key -2 0 0", "Key -0.5 0 0"));
    ASSERT_NO_FATAL_FAILURE(replaceAfter("AddLight", "LightType 1", "LightType 1\nLightFalloffType 3\nLightRange 1"));
    // Dim enough that no pixel clips: the mean is taken of what is saved.
    ASSERT_NO_FATAL_FAILURE(replaceAfter("AddLight", "LightIntensity 1.0", "LightIntensity 0.15"));
    std::ofstream(dir + "/blur.lws") << t << "\nMotionBlur 1\nBlurLength 1\n";
    ASSERT_NO_FATAL_FAILURE(replaceAfter("", "FramesPerSecond 30", "FramesPerSecond 150"));
    std::ofstream(dir + "/fast.lws") << t;

    const LaunchResult blurred = script("sett renderInfo, '';\nsett imageSampler, totalMbRandom, 2, 3;\n"
                                        "lw sceneLoad, \"blur.lws\";\nsett outputTo, \"b.png\";\nanim renderFrame, 0;\n");
    ASSERT_EQ(blurred.status, 0) << blurred.out;
    std::string frames = "sett renderInfo, '';\nlw sceneLoad, \"fast.lws\";\nsett outputTo, \"s.png\";\n";
    for (int f = 0; f <= 5; ++f) frames += "anim renderFrame, " + std::to_string(f) + ";\n";
    const LaunchResult sharp = script(frames);
    ASSERT_EQ(sharp.status, 0) << sharp.out;
    // The mean of the middle rows' pixels, column by column.
    auto columns = [](Bitmap& b) {
        std::vector<double> c(size_t(b.width()), 0.0);
        for (int32_t y = 40; y < 80; ++y)
            for (int32_t x = 0; x < b.width(); ++x) c[size_t(x)] += b.getPixelRGB(x, y).r / 40.0;
        return c;
    };
    std::unique_ptr<Bitmap> b = image("b.png");
    ASSERT_TRUE(b);
    const std::vector<double> got = columns(*b);
    std::vector<double> mean(got.size(), 0.0), first;
    for (int f = 0; f <= 5; ++f) {
        std::unique_ptr<Bitmap> s = image(f ? "s0000" + std::to_string(f) + ".png" : std::string("s.png"));
        ASSERT_TRUE(s) << f;
        const std::vector<double> c = columns(*s);
        if (f == 0) first = c;
        for (size_t x = 0; x < c.size(); ++x) mean[x] += c[x] / 6.0;
    }
    double offMean = 0, offFirst = 0;
    for (size_t x = 0; x < got.size(); ++x) {
        offMean = std::max(offMean, std::fabs(got[x] - mean[x]));
        offFirst = std::max(offFirst, std::fabs(got[x] - first[x]));
    }
    std::printf("blurred light against the sub-frame mean: largest column difference %.4f, against the first "
                "position %.4f\n",
                offMean, offFirst);
    EXPECT_LT(offMean, 0.02);
    EXPECT_GT(offFirst, 3 * offMean);
}


// A LightWave object file of two quads: a mirror of reflection 1 and
// reflection blur 0.4 (no diffuse) in the z = 0 plane facing -z, and a
// luminous panel over x from 0 to 20 at z = -10 that the mirror shows
// behind the camera, its edge blurred across the middle of the mirror.
std::string blurredMirrorObject()
{
    std::string body;
    auto u2 = [](std::string& o, uint32_t v) { o += char((v >> 8) & 0xff), o += char(v & 0xff); };
    auto u4 = [&](std::string& o, uint32_t v) { u2(o, v >> 16), u2(o, v & 0xffff); };
    auto f4 = [&](std::string& o, float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        u4(o, v);
    };
    auto chunk = [&](const char* id, const std::string& data) {
        body += id;
        u4(body, uint32_t(data.size()));
        body += data;
    };
    auto sub = [&](std::string& o, const char* id, const std::string& data) {
        o += id;
        u2(o, uint32_t(data.size()));
        o += data;
    };
    auto value = [&](float v) {
        std::string d;
        f4(d, v);
        u2(d, 0);
        return d;
    };
    chunk("TAGS", std::string("Mirror\0\0Lamp\0\0", 14));
    std::string layer;
    u2(layer, 0), u2(layer, 0), f4(layer, 0), f4(layer, 0), f4(layer, 0), layer += std::string("\0\0", 2);
    chunk("LAYR", layer);
    const float points[8][3] = {{-1, 1, 0},    {1, 1, 0},     {1, -1, 0},   {-1, -1, 0},
                                {20, 20, -10}, {0, 20, -10},  {0, -20, -10}, {20, -20, -10}};
    std::string pnts;
    for (const auto& p : points) f4(pnts, p[0]), f4(pnts, p[1]), f4(pnts, p[2]);
    chunk("PNTS", pnts);
    std::string pols = "FACE";
    for (uint32_t q = 0; q < 2; ++q) {
        u2(pols, 4);
        for (uint32_t i = 0; i < 4; ++i) u2(pols, q * 4 + i);
    }
    chunk("POLS", pols);
    std::string ptag = "SURF";
    u2(ptag, 0), u2(ptag, 0), u2(ptag, 1), u2(ptag, 1);
    chunk("PTAG", ptag);
    std::string white;
    f4(white, 1), f4(white, 1), f4(white, 1), u2(white, 0);
    std::string mirror = std::string("Mirror\0\0\0\0", 10);
    sub(mirror, "COLR", white);
    sub(mirror, "DIFF", value(0));
    sub(mirror, "REFL", value(1));
    sub(mirror, "RBLR", value(0.4f));
    chunk("SURF", mirror);
    std::string lamp = std::string("Lamp\0\0\0\0", 8);
    sub(lamp, "COLR", white);
    sub(lamp, "DIFF", value(0));
    sub(lamp, "LUMI", value(1));
    std::string sides;
    u2(sides, 3);
    sub(lamp, "SIDE", sides);
    chunk("SURF", lamp);
    std::string file = "FORM";
    u4(file, uint32_t(body.size() + 4));
    return file + "LWO2" + body;
}

// "lw meshesOptions, blur" gives the blurred reflection its samples: the
// mean difference between neighbouring pixels across the blurred edge (the
// noise of the estimate) falls as the count rises, and the render's own
// ray sampling has no say.
TEST_F(LwLauncher, TheBlurOptionSetsTheBlurredReflectionsSamples)
{
    ASSERT_NO_FATAL_FAILURE(copyFixtures("wrap", dir));
    std::ofstream(dir + "/blurred.lwo", std::ios::binary) << blurredMirrorObject();
    std::ifstream in(dir + "/mirror.lws");
    std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    t.replace(t.find("mirror.lwo"), 10, "blurred.lwo");
    t.replace(t.find("AmbientIntensity 1.0"), 20, "AmbientIntensity 0.0");
    std::ofstream(dir + "/blurred.lws") << t;
    auto noise = [&](int samples) {
        const std::string n = std::to_string(samples);
        const LaunchResult r = script("sett renderInfo, '';\nlw meshesOptions, blur, " + n + ", " + n +
                                      ";\nlw sceneLoad, 'blurred.lws';\nsett outputTo, 'n.png';\nanim renderFrame, 0;\n");
        EXPECT_EQ(r.status, 0) << r.out;
        return redNoise("n.png", 50, 110, 50, 70);
    };
    const auto one = noise(1), many = noise(64);
    std::printf("blurred mirror: neighbour difference %.4f at 1 sample, %.4f at 64 (mean level %.3f, %.3f)\n",
                one.first, many.first, one.second, many.second);
    EXPECT_GT(one.second, 0.1);  // the panel shows in the mirror
    EXPECT_NEAR(one.second, many.second, 0.05);
    EXPECT_GT(one.first, 3 * many.first);
}


// Damaged object and mesh files say which file lost what, and why: in a
// LightWave scene (LWO2 and LWOB objects) and through "mesh import" (3DS and
// 3DG1). What is left still renders; a file or scene left with no face at
// all is an error naming it, and the run fails.
namespace damaged {

void u2(std::string& o, uint32_t v) { o += char((v >> 8) & 0xff), o += char(v & 0xff); }
void u4(std::string& o, uint32_t v) { u2(o, v >> 16), u2(o, v & 0xffff); }
void f4(std::string& o, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    u4(o, v);
}
void le2(std::string& o, uint32_t v) { o += char(v & 0xff), o += char((v >> 8) & 0xff); }
void le4(std::string& o, uint32_t v) { le2(o, v & 0xffff), le2(o, v >> 16); }
void lef(std::string& o, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    le4(o, v);
}

std::string chunk(const char* id, const std::string& data)
{
    std::string o = id;
    u4(o, uint32_t(data.size()));
    return o + data;
}

// The square's four points (z = 0, side 2 round the origin).
std::string squarePoints()
{
    static const float points[4][3] = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    std::string p;
    for (const auto& q : points) f4(p, q[0]), f4(p, q[1]), f4(p, q[2]);
    return p;
}

// An LWO2 file: TAGS "Mat", a layer, the square's points, the polygons
// (each a corner list), their surface tags and the surface "Mat". `cutAt`
// keeps only the first bytes.
std::string lwo2(const std::vector<std::vector<uint32_t>>& polygons, bool withPols = true,
                 const std::string& tags = std::string("Mat\0", 4), uint32_t tag = 0, size_t cutAt = 0)
{
    std::string layer;
    u2(layer, 0), u2(layer, 0), f4(layer, 0), f4(layer, 0), f4(layer, 0), layer += std::string("\0\0", 2);
    std::string body = chunk("TAGS", tags) + chunk("LAYR", layer) + chunk("PNTS", squarePoints());
    if (withPols) {
        std::string pols = "FACE", ptag = "SURF";
        for (size_t j = 0; j < polygons.size(); ++j) {
            u2(pols, uint32_t(polygons[j].size()));
            for (uint32_t i : polygons[j]) u2(pols, i);
            u2(ptag, uint32_t(j)), u2(ptag, tag);
        }
        body += chunk("POLS", pols) + chunk("PTAG", ptag);
    }
    // Grey (0.5), fully diffuse.
    std::string surf("Mat\0\0\0", 6);
    surf += "COLR", u2(surf, 14), f4(surf, 0.5f), f4(surf, 0.5f), f4(surf, 0.5f), u2(surf, 0);
    surf += "DIFF", u2(surf, 6), f4(surf, 1.0f), u2(surf, 0);
    body += chunk("SURF", surf);
    std::string file = "FORM";
    u4(file, uint32_t(4 + body.size()));
    file += "LWO2" + body;
    return cutAt ? file.substr(0, cutAt) : file;
}

// The same square as LWOB: SRFS, points, polygons with surface number 1.
std::string lwob(const std::vector<std::vector<uint32_t>>& polygons, size_t cutAt = 0)
{
    std::string pols;
    for (const auto& poly : polygons) {
        u2(pols, uint32_t(poly.size()));
        for (uint32_t i : poly) u2(pols, i);
        u2(pols, 1);
    }
    std::string body = chunk("SRFS", std::string("Mat\0", 4)) + chunk("PNTS", squarePoints());
    if (!polygons.empty()) body += chunk("POLS", pols);
    std::string surf("Mat\0", 4);
    surf += "COLR", u2(surf, 4), surf += std::string("\x80\x80\x80\0", 4);
    surf += "DIFF", u2(surf, 2), u2(surf, 256);
    body += chunk("SURF", surf);
    std::string file = "FORM";
    u4(file, uint32_t(4 + body.size()));
    file += "LWOB" + body;
    return cutAt ? file.substr(0, cutAt) : file;
}

std::string tdsChunk(uint16_t id, const std::string& data)
{
    std::string o;
    le2(o, id), le4(o, uint32_t(6 + data.size()));
    return o + data;
}

// A 3DS file of one object "Box": the square's points and the triangles.
std::string tds(const std::vector<std::vector<uint32_t>>& faces, bool withFaces = true, size_t cutAt = 0)
{
    std::string vertices;
    le2(vertices, 4);
    // Right-handed with z up: the square stands in the scene's z = 0 plane.
    static const float points[4][3] = {{-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, {-1, 0, -1}};
    for (const auto& q : points) lef(vertices, q[0]), lef(vertices, q[1]), lef(vertices, q[2]);
    std::string mesh = tdsChunk(0x4110, vertices);
    if (withFaces) {
        std::string list;
        le2(list, uint32_t(faces.size()));
        for (const auto& f : faces) le2(list, f[0]), le2(list, f[1]), le2(list, f[2]), le2(list, 0);
        mesh += tdsChunk(0x4120, list);
    }
    const std::string file =
        tdsChunk(0x4D4D, tdsChunk(0x3D3D, tdsChunk(0x4000, std::string("Box\0", 4) + tdsChunk(0x4100, mesh))));
    return cutAt ? file.substr(0, cutAt) : file;
}

}  // namespace damaged

TEST_F(LwLauncher, DamagedObjectAndMeshFilesSayWhatTheyLeftOut)
{
    using namespace damaged;
    ASSERT_NO_FATAL_FAILURE(copyFixtures("lights", dir));
    {
        // The point-light scene at 40 x 30, its object the file each case writes.
        std::ifstream in(dir + "/point.lws");
        std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        t.replace(t.find("ql.lwo"), 6, "obj.lwo");
        for (size_t at; (at = t.find("160 120")) != std::string::npos;) t.replace(at, 7, "40 30");
        std::ofstream(dir + "/s.lws") << t;
    }
    const std::string lws = "sett renderInfo, '';\nlw sceneLoad, 's.lws';\nsett outputTo, 'f.png';\nanim renderFrame, 0;\n";
    const auto importing = [](const char* file) {
        return std::string("sett renderInfo, '';\nlightAdd ambient, (1, 1, 1);\nmesh m, import, '") + file +
               "';\ngroup select, \"g\";\ngroup attachSet, mesh, m, (0,0,0)@<0,0,0>, 0;\n"
               "camera perspective, (40, -30), 40, (0, 0, -4)@<0, 0, 0>;\nsett outputTo, 'f.png';\nrender;\n";
    };
    const std::vector<uint32_t> quad{0, 1, 2, 3}, triangle{0, 1, 2}, bad{0, 1, 9};
    // The first 60 bytes of the LWO2 square: FORM, TAGS, LAYR and the PNTS
    // header (at byte 50, 48 bytes said) with 2 bytes of its data.
    const std::string cutPoints = lwo2({quad}, true, std::string("Mat\0", 4), 0, 60);
    // A POLS chunk whose second polygon says four corners and holds two.
    std::string cutPols = lwo2({quad, {0, 1}});
    {
        const size_t pols = cutPols.find("POLS");
        cutPols[pols + 4 + 4 + 4 + 10 + 1] = 4;  // the second polygon's count
    }
    const std::string obj = "LightWave object 'obj.lwo'";
    const struct {
        const char* what;
        const char* file;
        std::string bytes;
        std::string script;
        int status;  // the exit status, or -1 for any failure
        std::vector<std::string> lines;
    } cases[] = {
        {"sound LWO2", "obj.lwo", lwo2({quad, triangle}), lws, 0, {}},
        {"LWO2 bad vertex index", "obj.lwo", lwo2({bad, quad}), lws, 0,
         {"**! " + obj + ": 1 of its 2 polygons names points the layer does not have (it has 4): it is left out"}},
        {"LWO2 all faces dropped", "obj.lwo", lwo2({bad, bad}), lws, -1,
         {"**! " + obj + ": 2 of its 2 polygons name points the layer does not have (it has 4): they are left out",
          "**! " + obj + " layer 1 holds no faces (4 points, 2 polygons read): it shows nothing",
          "!!! LightWave scene '" + dir + "/s.lws': every face of its 1 object was left out of the damaged object "
          "files: nothing is left to render",
          "!!! Scene setup failed"}},
        {"LWO2 truncated chunk", "obj.lwo", cutPoints, lws, -1,
         {"!!! " + obj + ": it is cut short: chunk PNTS at byte 50 says 48 bytes, the file has 2 left, so nothing "
          "of it is read",
          "!!! Unable to import 'lw:10000000' (object 'obj' file 'obj.lwo')", "!!! Scene setup failed"}},
        {"LWO2 polygon list cut inside a polygon", "obj.lwo", cutPols, lws, 0,
         {"**! " + obj + ": its polygon list ends inside a polygon: the polygon before the cut is read, the "
          "rest is left out"}},
        {"LWO2 zero faces", "obj.lwo", lwo2({}, false), lws, 0,
         {"**! " + obj + " layer 1 holds no faces (4 points, 0 polygons read): it shows nothing",
          "**! No objects in scene."}},
        {"LWO2 surface missing", "obj.lwo", lwo2({quad}, true, std::string("Mat\0Red\0", 8), 1), lws, 0,
         {"**! " + obj + ": 1 polygon names a surface the file does not define ('Red'): it takes the surface "
         "'Mat'"}},
        {"LWOB bad vertex index", "obj.lwo", lwob({bad, quad}), lws, 0,
         {"**! " + obj + ": 1 of its 2 polygons names points the layer does not have (it has 4): it is left out"}},
        {"LWOB truncated chunk", "obj.lwo", lwob({quad}, 40), lws, -1,
         {"!!! " + obj + ": it is cut short: chunk PNTS at byte 24 says 48 bytes, the file has 8 left, so nothing "
          "of it is read",
          "!!! Unable to import 'lw:10000000' (object 'obj' file 'obj.lwo')", "!!! Scene setup failed"}},
        {"LWOB zero faces", "obj.lwo", lwob({}), lws, 0,
         {"**! " + obj + " layer 1 holds no faces (4 points, 0 polygons read): it shows nothing",
          "**! No objects in scene."}},
        {"sound 3DS", "m.3ds", tds({{0, 1, 2}, {0, 2, 3}}), importing("m.3ds"), 0, {}},
        {"3DS bad vertex index", "m.3ds", tds({{0, 1, 9}, {0, 2, 3}}), importing("m.3ds"), 0,
         {"**! 3DS file '" + dir + "/m.3ds': object 'Box': 1 of its 2 faces names vertices it does not have (it "
          "has 4), it is left out"}},
        {"3DS truncated face list", "m.3ds", tds({{0, 1, 2}, {0, 2, 3}}, true, 106), importing("m.3ds"), 0,
         {"**! 3DS file '" + dir + "/m.3ds': it is cut short inside chunk 0x4120 (face list), which starts at byte "
          "84: only what it holds is read",
          "**! 3DS file '" + dir + "/m.3ds': object 'Box': its face list says 2 faces but holds 1, the rest is left "
          "out"}},
        {"3DS all faces dropped", "m.3ds", tds({{0, 1, 9}}), importing("m.3ds"), 3,
         {"**! 3DS file '" + dir + "/m.3ds': object 'Box': 1 of its 1 faces names vertices it does not have (it "
          "has 4), it is left out",
          "!!! Failed to import 'm.3ds': the 3DS file holds no faces: all 1 of its faces were left out"}},
        {"3DS zero faces", "m.3ds", tds({}, false), importing("m.3ds"), 3,
         {"!!! Failed to import 'm.3ds': the 3DS file holds no faces"}},
        {"GEO bad vertex index", "m.geo", "3DG1\n4\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n3 0 1 2 0\n3 0 9 2 0\n",
         importing("m.geo"), 3,
         {"!!! Failed to import 'm.geo': the 3DG1 file is damaged: line 8: polygon 1 names point 9, the file has 4"}},
        {"GEO truncated", "m.geo", "3DG1\n4\n0.000 0.000 0.000\n1.000 0.000 0.000\n", importing("m.geo"), 3,
         {"!!! Failed to import 'm.geo': the 3DG1 file is damaged: the file ends after 2 of its 4 points"}},
        {"GEO zero faces", "m.geo", "3DG1\n4\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n2 0 1 0\n", importing("m.geo"), 3,
         {"!!! Failed to import 'm.geo': the 3DG1 file holds no faces: 4 points and no polygon of three corners or "
          "more"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir + "/" + c.file, std::ios::binary) << c.bytes;
        std::remove((dir + "/f.png").c_str());
        const LaunchResult r = script(c.script);
        if (c.status >= 0) EXPECT_EQ(r.status, c.status << 8) << r.out;  // a wait status
        else EXPECT_NE(r.status, 0) << r.out;
        for (const std::string& line : c.lines) EXPECT_TRUE(hasLine(r.out, line)) << line << "\n" << r.out;
        // Every warning and error line is one the case expects (beside the
        // script error's own lines), and each is said once.
        for (const std::string& l : linesOf(r.out)) {
            if (l.rfind("**! ", 0) != 0 && l.rfind("!!! ", 0) != 0) continue;
            if (l.rfind("!!! Error in", 0) == 0 || l.find_first_not_of(" _^", 4) == std::string::npos ||
                c.script.find(l.substr(4)) != std::string::npos)
                continue;
            EXPECT_EQ(std::count(c.lines.begin(), c.lines.end(), l), 1) << l << "\n" << r.out;
        }
        // What is left renders: a picture whenever the run succeeds, and in
        // the scene the grey square under the point light shows unless no
        // face is left (a file of no faces renders black, as the control of
        // the same scene without the object would).
        if (r.status != 0) continue;
        std::unique_ptr<Bitmap> picture = image("f.png");
        ASSERT_TRUE(picture) << r.out;
        if (c.script != lws) continue;
        const rgb middle = picture->getPixelRGB(20, 15);
        const bool faceless = std::string(c.what).find("zero faces") != std::string::npos;
        EXPECT_EQ(middle.r > 0.1f, !faceless) << middle.r << "\n" << r.out;
    }
}

}  // namespace

// The implicit shapes through the shape commands: expression shapes light
// the pixels of the analytic sphere they describe and keep working after the
// script's symbols are gone; the fractals' arguments and errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/script/scriptparser.h"
#include "engine/zinstance.h"
#include "image/bitmap_templates.h"
#include "raytrace/scene/objectholder.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "tests/commands/instancescript.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/testutil.h"
#include "tests/toolcheck.h"

namespace {

constexpr int kW = 64, kH = 48;

class ImplicitCommands : public InstanceScriptFilesTest {
protected:
    Scene& scene() { return *static_cast<Scene*>(zi->scene()); }
    // Which pixels a one-object scene covers.
    std::vector<bool> coverage(const std::string& object, const std::string& before = "")
    {
        restart();
        const std::string script = before +
                                   "texture col, color, (1, 1, 1); surface s, shaded, col; blend solid, default;"
                                   "objectAdd " +
                                   object +
                                   ", s, solid; lightAdd ambient, (1, 1, 1);"
                                   "camera perspective, (64, -48), 40, (0.1, 0.05, -6)@<0, 0, 0>;"
                                   "sett renderInfo, ''; sett outputTo, \"" +
                                   dir + "/f.png\"; render;";
        EXPECT_EQ(run(script), 0) << logText();
        std::vector<bool> out(size_t(kW * kH), false);
        BitmapFloatRGB* b = scene().defaultView()->displayBuffer();
        EXPECT_NE(b, nullptr);
        if (!b) return out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) out[size_t(y * kW + x)] = b->getPixelRGB(x, y).r > 0.0f;
        return out;
    }
    // Red channel of a one-object scene lit by one point light (no
    // ambient); at the camera, every pixel the camera sees faces the light.
    std::vector<float> litBy(const std::string& light, const std::string& object, const std::string& before = "",
                             const std::string& blend = "default")
    {
        restart();
        const std::string script = before +
                                   "texture col, color, (1, 1, 1); surface s, shaded, col; blend solid, " + blend +
                                   ";"
                                   "objectAdd " +
                                   object +
                                   ", s, solid; lightAdd point, " + light +
                                   ", (1, 1, 1);"
                                   "camera perspective, (64, -48), 40, (0.1, 0.05, -6)@<0, 0, 0>;"
                                   "sett renderInfo, ''; sett outputTo, \"" +
                                   dir + "/f.png\"; render;";
        EXPECT_EQ(run(script), 0) << logText();
        std::vector<float> out(size_t(kW * kH), 0.0f);
        BitmapFloatRGB* b = scene().defaultView()->displayBuffer();
        EXPECT_NE(b, nullptr);
        if (!b) return out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) out[size_t(y * kW + x)] = b->getPixelRGB(x, y).r;
        return out;
    }
    void restart()
    {
        stopInstance();
        ASSERT_NO_FATAL_FAILURE(startInstance());
    }
};

// Equal coverage but for pixels on the reference's silhouette (a pixel with
// a neighbour of the other kind).
void expectSameCoverage(const std::vector<bool>& want, const std::vector<bool>& got, const char* what)
{
    int covered = 0, differ = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool w = want[size_t(y * kW + x)];
            covered += w;
            if (w == got[size_t(y * kW + x)]) continue;
            ++differ;
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int u = x + dx, v = y + dy;
                    if (u >= 0 && v >= 0 && u < kW && v < kH && want[size_t(v * kW + u)] != w) edge = true;
                }
            EXPECT_TRUE(edge) << what << " differs inside at " << x << "," << y;
        }
    EXPECT_GT(covered, 100) << what;
    EXPECT_LT(differ, covered / 20) << what;
}

TEST_F(ImplicitCommands, ExpressionShapesLightTheSpheresPixels)
{
    const std::vector<bool> sphere = coverage("sphere, (0, 0, 0), 1");
    expectSameCoverage(sphere, coverage("isoSurface, \"x*x+y*y+z*z-1\""), "isoSurface");
    expectSameCoverage(sphere, coverage("distanceField, \"sqrt(x*x+y*y+z*z)-r\"", "var r = 1;"), "distanceField");
}

// Lit pixels among the covered ones and their mean, under the light at the
// camera.
struct LitSide {
    int covered = 0, lit = 0;
    double mean = 0.0;
};
LitSide litSide(const std::vector<bool>& covered, const std::vector<float>& shade)
{
    LitSide s;
    double sum = 0.0;
    for (size_t i = 0; i < covered.size(); ++i) {
        if (!covered[i]) continue;
        ++s.covered;
        sum += shade[i];
        s.lit += shade[i] > 0.02f;
    }
    s.mean = s.covered ? sum / s.covered : 0.0;
    return s;
}

constexpr const char* kAtCamera = "(0.1, 0.05, -6)";
constexpr const char* kBulb = "mandelBulb, (0,0,0)@<0,0,0>, 16, 100, 8, 500, 1e-4, 1, 0.001, 1.4";

// Lit by a light at the camera, the bulb's visible side is lit as the sphere
// of its size at the same place is: nearly every covered pixel, at a mean near
// the sphere's; its own shadow takes next to nothing from it.
TEST_F(ImplicitCommands, MandelbulbLitLikeTheSphere)
{
    const LitSide sphere = litSide(coverage("sphere, (0, 0, 0), 1"), litBy(kAtCamera, "sphere, (0, 0, 0), 1"));
    const std::vector<bool> covered = coverage(kBulb);
    const LitSide bulb = litSide(covered, litBy(kAtCamera, kBulb));
    const LitSide unshadowed = litSide(covered, litBy(kAtCamera, kBulb, "", "none"));
    std::printf("sphere %d of %d lit, mean %.3f; bulb %d of %d, mean %.3f; without shadows %d, mean %.3f\n",
                sphere.lit, sphere.covered, sphere.mean, bulb.lit, bulb.covered, bulb.mean, unshadowed.lit,
                unshadowed.mean);
    ASSERT_EQ(sphere.lit, sphere.covered);
    ASSERT_GT(bulb.covered, sphere.covered * 3 / 4);
    EXPECT_GT(bulb.lit, bulb.covered * 85 / 100);
    EXPECT_GT(bulb.mean, 0.8 * sphere.mean);
    EXPECT_GE(bulb.lit, unshadowed.lit - 2);
}

// Lit from the upper left at the default tolerance, the bulb's lit side is
// about as bright with the light's shadows as without them: a march that
// resolves dust finer than a pixel speckles the surface and blocks the
// shadow rays leaving it, so that the surface shadows itself.
TEST_F(ImplicitCommands, MandelbulbLitSideBarelyShadowsItself)
{
    const char* light = "(-3, 5, -4)";
    const char* bulb = "mandelBulb, (0,0,0)@<0,0,0>, 32, 100, 8";
    const std::vector<float> shadowed = litBy(light, bulb), unshadowed = litBy(light, bulb, "", "none");
    // The lit side: the pixels the light reaches without shadows.
    double withShadows = 0.0, without = 0.0;
    int lit = 0;
    for (size_t i = 0; i < shadowed.size(); ++i) {
        if (!(unshadowed[i] > 0.02f)) continue;
        ++lit;
        withShadows += shadowed[i];
        without += unshadowed[i];
    }
    std::printf("lit side %d pixels: mean %.3f with shadows, %.3f without\n", lit, lit ? withShadows / lit : 0.0,
                lit ? without / lit : 0.0);
    ASSERT_GT(lit, 60);
    EXPECT_GT(withShadows, 0.9 * without);
}

// Lit from the side, the expression spheres' terminator is the sphere's: no
// pixel the sphere lights is dark on them (self-shadow arcs), but for a
// pixel at the sphere's silhouette or terminator.
TEST_F(ImplicitCommands, ExpressionShapesTerminatorLikeTheSphere)
{
    const char* side = "(4, 3, -3)";
    const std::vector<bool> covered = coverage("sphere, (0, 0, 0), 1");
    const std::vector<float> sphere = litBy(side, "sphere, (0, 0, 0), 1");
    const char* shapes[][2] = {{"distanceField, \"sqrt(x*x+y*y+z*z)-r\"", "var r = 1;"},
                               {"isoSurface, \"x*x+y*y+z*z-1\"", ""}};
    auto lit = [&](const std::vector<float>& v, int x, int y) {
        return x >= 0 && y >= 0 && x < kW && y < kH && covered[size_t(y * kW + x)] && v[size_t(y * kW + x)] > 0.02f;
    };
    for (auto& sh : shapes) {
        const std::vector<float> got = litBy(side, sh[0], sh[1]);
        int litSide = 0, dark = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                bool inner = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) inner = inner && lit(sphere, x + dx, y + dy);
                if (!inner) continue;
                ++litSide;
                dark += !lit(got, x, y);
            }
        std::printf("%s: %d dark of %d the sphere lights\n", sh[0], dark, litSide);
        EXPECT_GT(litSide, 40) << sh[0];
        EXPECT_EQ(dark, 0) << sh[0];
    }
}

// The expression holds what it reads: deleting every symbol before the
// render changes nothing (and ASan sees no freed memory read).
TEST_F(ImplicitCommands, SymbolsDeletedBeforeTheRender)
{
    const std::vector<bool> sphere = coverage("sphere, (0, 0, 0), 1");
    restart();
    ASSERT_EQ(run("var r = 1; shape d, distanceField, \"sqrt(x*x+y*y+z*z)-r\"; texture col, color, (1, 1, 1);"
                  "surface s, shaded, col; blend solid, default; shapeAdd d, s, solid;"),
              0)
        << logText();
    ObjectHolder* g = parser->currentObjectHolder();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(run("symbolsDelete; lightAdd ambient, (1, 1, 1);"
                  "camera perspective, (64, -48), 40, (0.1, 0.05, -6)@<0, 0, 0>;"
                  "sett renderInfo, ''; sett outputTo, \"" +
                  dir + "/f.png\"; render;"),
              0)
        << logText();
    BitmapFloatRGB* b = scene().defaultView()->displayBuffer();
    ASSERT_NE(b, nullptr);
    int same = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) same += (b->getPixelRGB(x, y).r > 0.0f) == sphere[size_t(y * kW + x)];
    EXPECT_GT(same, kW * kH * 95 / 100);
}

// A name that is no number when the shape is made fails every evaluation:
// the shape is never hit.
TEST_F(ImplicitCommands, UnknownNamesNeverHit)
{
    const std::vector<bool> none = coverage("distanceField, \"sqrt(x*x+y*y+z*z)-missing\"");
    for (bool b : none) ASSERT_FALSE(b);
}

// The quaternion Julia set of c against POV-Ray's julia_fractal of the same
// constant (its first component the real part, the point's x the real
// axis, the fourth component 0), both seen by the same camera in ambient
// light: the silhouettes agree but for pixels along the edge. (The set is
// not the ball of its bounding radius or any other sphere.)
TEST_F(ImplicitCommands, QuaternionJuliaMatchesPovRaysJuliaFractal)
{
    ASSERT_TRUE(toolcheck::have({"povray"}));
    for (const char* c : {"-0.2, 0.8, 0, 0", "-1, 0.2, 0, 0"}) {
        SCOPED_TRACE(c);
        restart();
        ASSERT_EQ(run(std::string("texture col, color, (1, 1, 1); surface s, shaded, col; blend solid, default;"
                                  "objectAdd qJulia, (0, 0, 0)@<>, (0, 0, 0), 32, 100, (") +
                      c +
                      "), s, solid; lightAdd ambient, (1, 1, 1);"
                      "camera perspective, (64, -48), 64, (0, 0, -4)@<>; sett renderInfo, ''; render;"),
                  0)
            << logText();
        BitmapFloatRGB* b = scene().defaultView()->displayBuffer();
        ASSERT_NE(b, nullptr);
        std::ofstream(dir + "/julia.pov")
            << "camera { location <0, 0, -4> look_at <0, 0, 0> right x * 4 / 3 angle 2 * degrees(atan(0.5)) }\n"
               "julia_fractal { <"
            << c
            << "> quaternion sqr max_iteration 32 precision 100 "
               "pigment { color rgb 1 } finish { ambient 1 diffuse 0 } }\n";
        const testutil::RunResult pov = testutil::runShell(
            "cd '" + dir + "' && povray +Ijulia.pov +Opov.ppm +FP +W64 +H48 -D -A 2>&1");
        ASSERT_EQ(testutil::exitCode(pov.status), 0) << pov.out;
        // The binary PPM: "P6", width, height, 255 (comment lines between),
        // then RGB bytes.
        std::ifstream in(dir + "/pov.ppm", std::ios::binary);
        const auto token = [&in] {
            std::string t;
            while (in >> t && t[0] == '#') std::getline(in, t);
            return t;
        };
        const std::string magic = token();
        const int w = std::atoi(token().c_str()), h = std::atoi(token().c_str());
        token();
        in.get();
        ASSERT_EQ(magic, "P6");
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
        std::vector<unsigned char> bytes(size_t(w * h * 3));
        in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        ASSERT_TRUE(in) << "short PPM";
        std::vector<bool> ours(size_t(kW * kH)), theirs(size_t(kW * kH));
        int oursCount = 0, theirsCount = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                ours[size_t(y * kW + x)] = b->getPixelRGB(x, y).r > 0.5f;
                theirs[size_t(y * kW + x)] = bytes[size_t((y * kW + x) * 3)] > 127;
                oursCount += ours[size_t(y * kW + x)];
                theirsCount += theirs[size_t(y * kW + x)];
            }
        // The set's threads are thinner than a pixel: POV-Ray samples the
        // pixel centres, the render a covered share, so pixels along the edge
        // go either way; none inside.
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool t = theirs[size_t(y * kW + x)];
                if (t == ours[size_t(y * kW + x)]) continue;
                ++differ;
                bool edge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int u = x + dx, v = y + dy;
                        if (u >= 0 && v >= 0 && u < kW && v < kH && theirs[size_t(v * kW + u)] != t) edge = true;
                    }
                EXPECT_TRUE(edge) << "differs inside at " << x << "," << y;
            }
        std::printf("c = (%s): %d pixels covered, POV-Ray %d, %d differ\n", c, oursCount, theirsCount, differ);
        EXPECT_GT(theirsCount, 300);
        EXPECT_NEAR(oursCount, theirsCount, 0.1 * theirsCount);
        EXPECT_LT(differ, theirsCount / 10);
    }
}

TEST_F(ImplicitCommands, FractalArguments)
{
    ASSERT_EQ(run("shape m, mandelBulb, (0,0,0)@<0,0,0>, 16, 100, 8, 500, 1e-4, 1, 0.001, 1.4;"
                  "shape j, qJulia, (1,2,3)@<0,0,0>, (0,0,0), 32, 100, (-1, 0.2, 0, 0);"),
              0)
        << logText();
    EXPECT_EQ(run("shape j, qJulia, (0,0,0)@<0,0,0>, (0,0,0), 32, 100, (-1, 0.2, 0);"), 1);
    EXPECT_TRUE(logHas("Vector of length 4 required")) << logText();
}

// The fractals' arguments that help shows with a default may be left out,
// from any one on: under "objectAdd" (the surface follows them) and under
// "shape", the picture is the one with the defaults written out. An argument
// that is there but does not read keeps its error.
TEST_F(ImplicitCommands, FractalDefaultsMayBeLeftOut)
{
    const std::string bulbAxes = "mandelBulb, (0,0,0)@<0,0,0>";
    const std::string bulbAll = bulbAxes + ", 32, 100, 2, 1000, 1e-05, 1, 0.001, 1.4";
    const std::string juliaAxes = "qJulia, (0,0,0)@<0,0,0>";
    const std::string juliaAll = juliaAxes + ", (0,0,0), 32, 100, (-1, 0.2, 0, 0)";
    const struct {
        std::string given, written;
    } cases[] = {
        {bulbAxes, bulbAll},
        {bulbAxes + ", 8, 100, 8", bulbAxes + ", 8, 100, 8, 1000, 1e-05, 1, 0.001, 1.4"},
        {juliaAxes, juliaAll},
        {juliaAxes + ", (0.3, 0, 0), 16", juliaAxes + ", (0.3, 0, 0), 16, 100, (-1, 0.2, 0, 0)"},
    };
    for (const auto& c : cases) {
        const std::vector<float> written = litBy(kAtCamera, c.written);
        const std::vector<float> given = litBy(kAtCamera, c.given);
        int covered = 0;
        for (float v : written) covered += v > 0.02f;
        EXPECT_GT(covered, 10) << c.written;   // the fractal is in the picture
        EXPECT_EQ(given, written) << c.given;
    }
    restart();
    EXPECT_EQ(run("shape m, " + bulbAxes + "; shape j, " + juliaAxes + ", (0, 0, 1);"), 0) << logText();
    const struct {
        const char* script;
        const char* message;
    } errors[] = {
        {"objectAdd mandelBulb, (0,0,0)@<0,0,0>, 16, nothing, s, solid;", "nothing"},
        {"objectAdd qJulia, (0,0,0)@<0,0,0>, (0,0,0), 32, 100, (-1, 0.2, 0), s, solid;",
         "Vector of length 4 required"},
    };
    for (const auto& e : errors) {
        restart();
        ASSERT_EQ(run("texture col, color, (1, 1, 1); surface s, shaded, col; blend solid, default;"), 0);
        EXPECT_EQ(run(e.script), 1) << e.script;
        EXPECT_TRUE(logHas(e.message)) << e.script << "\n" << logText();
    }
}

}  // namespace

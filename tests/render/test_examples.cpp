// The examples of the scene-writing guide (docs/examples) through the
// console launcher: each renders and writes the images it names, the guide
// quotes each one as it is, and the values the guide states (light units,
// the tone mapper, the file written without an extension) hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "image/bitmap.h"
#include "tests/render/launcherscript.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

fs::path sourceDir()
{
    const char* source = std::getenv("ZORV_SOURCE_DIR");
    EXPECT_NE(source, nullptr);
    return source ? fs::path(source) : fs::path();
}

class Examples : public LauncherScriptTest {
protected:
    void SetUp() override
    {
        LauncherScriptTest::SetUp();
        // The examples run from their folder (they load quarters.ppm from it).
        for (const auto& e : fs::directory_iterator(sourceDir() / "docs" / "examples"))
            fs::copy_file(e.path(), fs::path(dir) / e.path().filename());
    }
    // Runs the example and checks what every example must do; the images it wrote.
    std::vector<std::string> run(const std::string& name)
    {
        const LaunchResult r = launch(dir + "/" + name);
        EXPECT_EQ(r.status, 0) << name << "\n" << r.out;
        EXPECT_EQ(r.out.find("!!!"), std::string::npos) << name << "\n" << r.out;
        std::vector<std::string> outputs;
        const std::string text = readText(fs::path(dir) / name);
        const std::string key = "sett outputTo, \"";
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
            at += key.size();
            const size_t end = text.find('"', at);
            if (end == std::string::npos) break;
            outputs.push_back(text.substr(at, end - at));
        }
        EXPECT_FALSE(outputs.empty()) << name;
        return outputs;
    }
    // The centre pixel of an image the example wrote.
    rgb centre(const std::string& file)
    {
        std::unique_ptr<Bitmap> b = image(file);
        EXPECT_NE(b, nullptr) << file;
        return b ? b->getPixelRGB(b->width() / 2, b->height() / 2) : rgb{-1, -1, -1};
    }
};

// Every example renders: exit 0, no error, each file it names written and
// readable, with finite pixels and not all black. A file another example
// includes (materials.zs) renders nothing itself; its includer runs it.
TEST_F(Examples, EveryExampleRendersItsImages)
{
    std::vector<std::string> names, included;
    for (const auto& e : fs::directory_iterator(sourceDir() / "docs" / "examples"))
        if (e.path().extension() == ".zs") names.push_back(e.path().filename().string());
    for (const std::string& name : names) {
        const std::string text = readText(fs::path(dir) / name);
        const std::string key = "include \"";
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
            at += key.size();
            included.push_back(text.substr(at, text.find('"', at) - at));
        }
    }
    std::sort(names.begin(), names.end());
    ASSERT_GE(names.size(), 10u);
    ASSERT_EQ(included, std::vector<std::string>{"materials.zs"});
    for (const std::string& name : names) {
        if (std::find(included.begin(), included.end(), name) != included.end()) continue;
        for (const std::string& file : run(name)) {
            std::unique_ptr<Bitmap> b = image(file);
            ASSERT_NE(b, nullptr) << name << ": " << file;
            ASSERT_GT(b->width(), 0);
            double sum = 0;
            for (int32_t y = 0; y < b->height(); y += 3)
                for (int32_t x = 0; x < b->width(); x += 3) {
                    const rgb p = b->getPixelRGB(x, y);
                    ASSERT_TRUE(std::isfinite(p.r) && std::isfinite(p.g) && std::isfinite(p.b)) << name;
                    sum += double(p.r) + double(p.g) + double(p.b);
                }
            EXPECT_GT(sum, 0.0) << name << ": " << file;
        }
    }
}

// The guide quotes every example as it is, and the README links the guide.
TEST_F(Examples, GuideQuotesEveryExample)
{
    const std::string guide = readText(sourceDir() / "docs" / "scenes.md");
    ASSERT_FALSE(guide.empty());
    for (const auto& e : fs::directory_iterator(sourceDir() / "docs" / "examples")) {
        if (e.path().extension() != ".zs") continue;
        std::string text = readText(e.path());
        while (!text.empty() && text.back() == '\n') text.pop_back();
        EXPECT_NE(guide.find("```\n" + text + "\n```"), std::string::npos) << e.path().filename();
    }
    EXPECT_NE(readText(sourceDir() / "README.md").find("(docs/scenes.md)"), std::string::npos);
}

// A form of a command the guide quotes from help (a keyword, then its
// arguments as help shows them: "dQuad,<int> flags,...", after the command's
// name or without it) is in the command reference, which is help's own text
// (commands_dispatch compares the two): the guide explains names help prints.
TEST_F(Examples, GuideQuotesHelpAsItPrints)
{
    const std::string guide = readText(sourceDir() / "docs" / "scenes.md");
    std::string reference;
    for (const auto& e : fs::directory_iterator(sourceDir() / "docs" / "reference"))
        if (e.path().extension() == ".md") reference += readText(e.path());
    ASSERT_FALSE(reference.empty());
    const auto isWord = [](const std::string& t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return std::isalnum((unsigned char)c); });
    };
    int quoted = 0;
    for (size_t open = guide.find('`'); open != std::string::npos; open = guide.find('`', open + 1)) {
        const size_t close = guide.find('`', open + 1);
        if (close == std::string::npos) break;
        std::string span = guide.substr(open + 1, close - open - 1);
        open = close;
        // "command form,<type> name..." or "form,<type> name...".
        const size_t blank = span.find(' ');
        const size_t comma = span.find(",<");
        if (comma == std::string::npos || span.find('\n') != std::string::npos) continue;
        if (blank < comma && isWord(span.substr(0, blank))) span.erase(0, blank + 1);
        if (!isWord(span.substr(0, span.find(",<")))) continue;
        if (span.size() > 4 && span.compare(span.size() - 4, 4, ",...") == 0) span.erase(span.size() - 4);
        ++quoted;
        EXPECT_NE(reference.find(span), std::string::npos) << "docs/scenes.md quotes '" << span << "'";
    }
    EXPECT_GE(quoted, 2);
}

// What a light of colour 1 gives a white floor one unit below it, as the
// guide's table says: a point light its colour, a fading point light
// 1 / (4 pi), a 1 x 1 rectangle 0.752 / pi (the irradiance of a unit square
// of radiance 1 at distance 1 on its axis, over pi).
// The floor right under the middle of a line light from -h to h at height
// d: the mean over the line of c sin cos / (4 pi e^2) = c d^2 / (4 pi e^4),
// e^2 = d^2 + x^2 (the integral of 1 / (d^2 + x^2)^2 in closed form).
double lineFloor(double c, double d, double h)
{
    const double kPi = 3.14159265358979;
    const double integral = (h / (2 * d * d * (d * d + h * h)) + std::atan(h / d) / (2 * d * d * d)) * 2;
    return c * d * d * integral / (2 * h) / (4 * kPi);
}

TEST_F(Examples, LightUnitsAreThoseTheGuideGives)
{
    const double kPi = 3.14159265358979;
    const double quadrant = 0.5 / std::sqrt(1.25) * std::atan(0.5 / std::sqrt(1.25));
    const struct {
        const char* name;
        double floor;
    } lights[] = {{"light-point.zs", 1.0}, {"light-fadepoint.zs", 1.0 / (4 * kPi)},
                  {"light-rectangle.zs", 4.0 * quadrant / kPi},
                  // Seven units up: a sphere of radius 0.5 and colour 196 gives
                  // 196 (0.5 / 7)^2 = 1; a line from x = -0.5 to 0.5 of colour
                  // 616 the mean of 616 * 49 / (4 pi (49 + x^2)^2) over it.
                  {"light-sphere.zs", 196.0 * 0.25 / 49.0}, {"light-line.zs", lineFloor(616.0, 7.0, 0.5)}};
    for (const auto& l : lights) {
        const std::vector<std::string> files = run(l.name);
        ASSERT_EQ(files.size(), 1u);
        const rgb p = centre(files[0]);
        // The HDR file keeps 8 bits of mantissa.
        EXPECT_NEAR(p.r, l.floor, 0.01 * l.floor) << l.name;
        EXPECT_NEAR(p.g, l.floor, 0.01 * l.floor) << l.name;
    }
}

// A picture's stored values, and the same values decoded through the
// inverse of the gamma tone mapper: v^2.2 in every one of the eight steps
// (the analytic curve, not the sampled one).
TEST_F(Examples, SrgbPicturesDecodeThroughTheToneMapper)
{
    ASSERT_EQ(run("srgb-texture.zs").size(), 1u);
    std::unique_ptr<Bitmap> b = image("srgb-texture.png");
    ASSERT_NE(b, nullptr);
    const int stored[8] = {0, 64, 96, 128, 160, 188, 224, 255};
    for (int i = 0; i < 8; ++i) {
        const double v = stored[i] / 255.0;
        const int32_t x = 12 + 25 * i;
        EXPECT_NEAR(b->getPixelRGB(x, 50).g, v, 0.6 / 255) << stored[i];
        // The 8-bit file drops the fraction: up to one step below.
        EXPECT_NEAR(b->getPixelRGB(x, 150).g, std::pow(v, 2.2) - 0.5 / 255, 0.6 / 255) << stored[i];
    }
}

// Linear output stores 0.5 as 127; the gamma tone mapper gives 186. Without
// an extension the file is a BMP.
TEST_F(Examples, ToneMapperAndOutputFormats)
{
    run("tonemap.zs");
    EXPECT_NEAR(centre("linear.png").r * 255.0f, 127.0f, 1.0f);
    EXPECT_NEAR(centre("display.png").r * 255.0f, 186.0f, 1.0f);
    run("output.zs");
    EXPECT_NEAR(centre("output.hdr").r, 0.5f, 0.002f);
    EXPECT_EQ(readText(fs::path(dir) / "output").substr(0, 2), "BM");
    EXPECT_NEAR(centre("output").r * 255.0f, 127.0f, 1.0f);
}

// The checker the guide draws: squares of 50 pixels, alternating light and
// dark, with at most one blended pixel at each edge (not the soft ramp a
// checker of a few bitmap pixels gives).
TEST_F(Examples, CheckerSquaresHaveSharpEdges)
{
    ASSERT_EQ(run("checker.zs").size(), 1u);
    std::unique_ptr<Bitmap> b = image("checker.png");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->width(), 200);
    for (int32_t y : {25, 75, 125, 175}) {
        SCOPED_TRACE(y);
        int32_t between = 0;
        for (int32_t x = 0; x < 200; ++x) {
            const float v = b->getPixelRGB(x, y).g;
            if (v > 0.3f && v < 0.6f) ++between;
        }
        EXPECT_LE(between, 4);
        // Neighbouring squares differ: one light, one dark.
        for (int32_t x = 25; x + 50 < 200; x += 50) {
            const float a = b->getPixelRGB(x, y).g, c = b->getPixelRGB(x + 50, y).g;
            EXPECT_GT(std::fabs(a - c), 0.5f) << x;
            EXPECT_TRUE(a < 0.3f || a > 0.6f) << x << " " << a;
        }
    }
}

// The mesh examples show what the guide says: the pyramid in its sand
// material, lit by the light of the default group; the imported cubes with
// the sides recoloured blue and the picture on their tops (its red and white
// quarters on the left cube).
TEST_F(Examples, MeshesShowTheirMaterials)
{
    const auto pixel = [this](const char* file, int32_t x, int32_t y) {
        std::unique_ptr<Bitmap> b = image(file);
        EXPECT_NE(b, nullptr) << file;
        return b ? b->getPixelRGB(x, y) : rgb{-1, -1, -1};
    };
    run("mesh-make.zs");
    const rgb sand = pixel("mesh-make.png", 160, 110);
    EXPECT_GT(sand.r, sand.g);
    EXPECT_GT(sand.g, sand.b);
    EXPECT_GT(sand.b, 0.1f);
    run("mesh-import.zs");
    const rgb side = pixel("mesh-import.png", 70, 120);
    EXPECT_GT(side.b, 2 * side.r);
    const rgb red = pixel("mesh-import.png", 65, 68);
    EXPECT_GT(red.r, 3 * red.g);
    const rgb white = pixel("mesh-import.png", 90, 72);
    EXPECT_GT(white.g, 0.3f);
    EXPECT_NEAR(white.r, white.g, 0.05f);
    EXPECT_NEAR(white.b, white.g, 0.1f);
}

// Indirect light is off until a diffuse model asks for it: gi.zs as given
// lights its ceiling (above the lamp's shade, which no direct light reaches)
// through final gathering; the same scene without its meshesOptions line
// leaves the ceiling black.
TEST_F(Examples, DiffuseModelSwitchesIndirectLightOn)
{
    const std::string text = readText(fs::path(dir) / "gi.zs");
    const std::string line = "meshesOptions diffuseModel, 41100;\n";
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos);
    std::string direct = text;
    direct.erase(at, line.size());
    const std::string out = "sett outputTo, \"gi.png\"";
    const size_t o = direct.find(out);
    ASSERT_NE(o, std::string::npos);
    direct.replace(o, out.size(), "sett outputTo, \"direct.png\"");
    std::ofstream(fs::path(dir) / "direct.zs") << direct;
    run("gi.zs");
    run("direct.zs");
    // The ceiling between the camera and the shade, and the floor.
    const auto mean = [this](const char* file, int32_t y0, int32_t y1) {
        std::unique_ptr<Bitmap> b = image(file);
        EXPECT_NE(b, nullptr) << file;
        double sum = 0;
        int32_t n = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = 40; x < 88; ++x, ++n) sum += b ? b->getPixelRGB(x, y).g : 0.0f;
        return sum / n;
    };
    const double ceilingDirect = mean("direct.png", 14, 24), ceilingGi = mean("gi.png", 14, 24);
    EXPECT_LT(ceilingDirect, 0.01);
    EXPECT_GT(ceilingGi, 0.1);
    // The floor takes the same direct light in both, and a little more with
    // what the walls send back.
    const double floorDirect = mean("direct.png", 110, 120), floorGi = mean("gi.png", 110, 120);
    EXPECT_GT(floorDirect, 0.3);
    EXPECT_GT(floorGi, floorDirect);
}

// The frames of an animation: frame 0 under the output name as given, the
// others numbered in five digits; the quad moves between them.
TEST_F(Examples, AnimationFramesAreNamedByNumber)
{
    run("animation.zs");
    EXPECT_TRUE(fs::exists(fs::path(dir) / "move.png"));
    EXPECT_FALSE(fs::exists(fs::path(dir) / "move00000.png"));
    std::vector<std::unique_ptr<Bitmap>> frames;
    frames.push_back(image("move.png"));
    frames.push_back(image("move00001.png"));
    frames.push_back(image("move00002.png"));
    EXPECT_FALSE(fs::exists(fs::path(dir) / "move00003.png"));
    // The quad's colour (lit grey) at the middle row: where its left edge is.
    std::vector<int32_t> left;
    for (const auto& f : frames) {
        ASSERT_NE(f, nullptr);
        int32_t x = 0;
        while (x < f->width() && std::fabs(f->getPixelRGB(x, 32).r - f->getPixelRGB(x, 32).b) > 0.1f) ++x;
        left.push_back(x);
    }
    EXPECT_LT(left[0], left[1]);
    EXPECT_LT(left[1], left[2]);
}

// The included materials reach the scene that includes them: the sphere in
// the middle of include.png is lit wood, red over green over blue.
TEST_F(Examples, IncludedMaterialsShade)
{
    run("include.zs");
    const rgb wood = centre("include.png");
    EXPECT_GT(wood.r, wood.g);
    EXPECT_GT(wood.g, wood.b);
    EXPECT_GT(wood.b, 0.05f);
}

}  // namespace

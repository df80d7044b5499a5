// Indirect light through the console launcher: an emitting rectangle shows
// its texture value in HDR output, a Cornell box lit only by a luminous
// ceiling rectangle has its floor lit by final gathering, the irradiance
// cache (model 41100) agrees with brute-force gathering (40100), and the
// direct-only model 0 agrees with an analytic ray cast of the same box.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/module.h"
#include "image/bitmap.h"
#include "image/imageio.h"
#include "tests/render/launcherscript.h"

namespace {

// Rows the information bar takes at the bottom of every rendered image.
constexpr int32_t kInfoBarRows = 22;

class Cornell : public LauncherScriptTest {
protected:
    // Runs the script through the launcher and loads the image it wrote.
    std::unique_ptr<Bitmap> render(const std::string& text, const std::string& output)
    {
        const LaunchResult r = script(text + "sett outputTo, \"" + output + "\";\nrender;\n");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
        std::unique_ptr<Bitmap> b = image(output);
        EXPECT_NE(b, nullptr) << r.out;
        return b;
    }
};

// A Cornell box: x and z from -1 to 1, y from 0 to 2, open towards the
// camera at (0, 1, -3.5); walls face inwards (a rectangle faces along edge2
// x edge1). Its diffuse walls take the model and gather-ray count given.
struct BoxOptions {
    int32_t model = 0;
    int32_t rays = 64;
    int32_t width = 64, height = 64;
    double focal = 75;
    bool spheres = true;
    bool emitter = false;      // a luminous square under the ceiling
    bool pointLight = false;   // a point light under the ceiling
};

const double kAlbedo[3][3] = {{0.75, 0.75, 0.75}, {0.75, 0.12, 0.1}, {0.12, 0.6, 0.15}};
const double kLightPos[3] = {0, 1.8, 0};
const double kLightPower = 0.6;

std::string boxScript(const BoxOptions& o)
{
    char text[3072];
    std::snprintf(
        text, sizeof text,
        "meshesOptions diffuseModel, %d;\n"
        "fg rays, %d;\n"
        "texture white, color, (%g, %g, %g);\n"
        "texture red, color, (%g, %g, %g);\n"
        "texture green, color, (%g, %g, %g);\n"
        "texture glow, color, (8, 8, 8);\n"
        "surface whiteWall, diffuse, white;\n"
        "surface redWall, diffuse, red;\n"
        "surface greenWall, diffuse, green;\n"
        "surface lamp, light, glow;\n"
        "blend solid, default;\n"
        "objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), whiteWall, solid;\n"
        "objectAdd rectangle, (-1, 2, -1), (0, 0, 2), (2, 0, 0), whiteWall, solid;\n"
        "objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), whiteWall, solid;\n"
        "objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), redWall, solid;\n"
        "objectAdd rectangle, (1, 0, -1), (0, 2, 0), (0, 0, 2), greenWall, solid;\n"
        "%s%s%s"
        "camera perspective, (%d, %d), %g, (0, 1, -3.5)@<>;\n"
        "sett imageSampler, rotUniform, 1;\n",
        o.model, o.rays, kAlbedo[0][0], kAlbedo[0][1], kAlbedo[0][2], kAlbedo[1][0], kAlbedo[1][1], kAlbedo[1][2],
        kAlbedo[2][0], kAlbedo[2][1], kAlbedo[2][2],
        o.spheres ? "objectAdd sphere, (-0.45, 0.4, 0.35), 0.4, whiteWall, solid;\n"
                    "objectAdd sphere, (0.45, 0.3, -0.3), 0.3, whiteWall, solid;\n"
                  : "",
        o.emitter ? "objectAdd rectangle, (-0.4, 1.99, -0.4), (0, 0, 0.8), (0.8, 0, 0), lamp, solid;\n" : "",
        o.pointLight ? "lightAdd point, (0, 1.8, 0), (0.6, 0.6, 0.6);\n" : "", o.width, -o.height, o.focal);
    return text;
}

TEST_F(Cornell, EmittingRectangleShowsItsTextureValueInHdr)
{
    // Values above 1 survive into the Radiance file.
    const std::unique_ptr<Bitmap> b = render("texture c, color, (3, 1.5, 0.25);\n"
                                             "surface l, light, c;\n"
                                             "blend b, default;\n"
                                             "objectAdd rectangle, (-2, -2, 0), (4, 0, 0), (0, 4, 0), l, b;\n"
                                             "camera perspective, (32, -48), 30, (0, 0, -3)@<>;\n"
                                             "sett imageSampler, rotUniform, 1;\n",
                                             "out.hdr");
    ASSERT_NE(b, nullptr);
    for (const auto& at : {std::pair<int, int>{16, 12}, {3, 20}, {28, 24}}) {
        const rgb p = b->getPixelRGB(at.first, at.second);
        EXPECT_NEAR(p.r, 3.0f, 0.03f) << at.first << "," << at.second;
        EXPECT_NEAR(p.g, 1.5f, 0.015f);
        EXPECT_NEAR(p.b, 0.25f, 0.0025f);
    }
}

TEST_F(Cornell, EmittingCeilingLightsTheFloorThroughFinalGathering)
{
    // No sphere in the way: the floor below the emitter spans rows 64 to 72
    // of this 64 x 96 image (above the information bar).
    BoxOptions o;
    o.spheres = false;
    o.emitter = true;
    o.height = 96;
    o.rays = 48;
    const std::unique_ptr<Bitmap> direct = render(boxScript(o), "direct.png");
    ASSERT_NE(direct, nullptr);
    // The emitter is no light of the scene: without gathering the floor is black.
    const double floorDirect = regionMean(*direct, 16, 64, 32, 8);
    EXPECT_LT(floorDirect, 0.01);
    // The emitter itself shows its (clipped) colour.
    EXPECT_GT(regionMean(*direct, 28, 25, 8, 3), 0.99);
    for (int32_t model : {41100, 40100}) {
        o.model = model;
        const std::unique_ptr<Bitmap> lit = render(boxScript(o), "lit.png");
        ASSERT_NE(lit, nullptr);
        // Irradiance of a 0.8 square of radiance 8 two units above, times
        // albedo 0.75 over pi: about 0.35.
        const double floorLit = regionMean(*lit, 16, 64, 32, 8);
        EXPECT_GT(floorLit, floorDirect + 0.15) << model;
        EXPECT_LT(floorLit, 0.6) << model;
    }
}

TEST_F(Cornell, IrradianceCacheAgreesWithBruteForceGathering)
{
    BoxOptions o;
    o.pointLight = true;
    o.width = o.height = 96;
    o.focal = 110;
    o.model = 41100;
    o.rays = 256;
    const std::unique_ptr<Bitmap> cached = render(boxScript(o), "cached.png");
    o.model = 40100;
    o.rays = 1024;
    const std::unique_ptr<Bitmap> brute = render(boxScript(o), "brute.png");
    o.model = 0;
    const std::unique_ptr<Bitmap> direct = render(boxScript(o), "direct.png");
    ASSERT_TRUE(cached && brute && direct);
    // A 4 x 4 grid over the image above the information bar.
    const int32_t rows = 96 - kInfoBarRows, cw = 96 / 4, ch = rows / 4;
    for (int32_t j = 0; j < 4; ++j)
        for (int32_t i = 0; i < 4; ++i) {
            const double a = regionMean(*cached, i * cw, j * ch, cw, ch), b = regionMean(*brute, i * cw, j * ch, cw, ch);
            EXPECT_NEAR(a, b, 0.03 * b) << "cell " << i << "," << j;
        }
    const double a = regionMean(*cached, 0, 0, 96, rows), b = regionMean(*brute, 0, 0, 96, rows);
    EXPECT_NEAR(a, b, 0.015 * b);
    // Indirect light is a large part of the picture.
    EXPECT_GT(b, 1.5 * regionMean(*direct, 0, 0, 96, rows));
}

// The lines of the launcher output that start with the prefix.
std::string linesWith(const std::string& out, const std::string& prefix)
{
    std::string found;
    for (size_t at = 0; at < out.size();) {
        const size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.compare(0, prefix.size(), prefix) == 0) found += line + "\n";
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return found;
}

TEST_F(Cornell, PrerenderedCacheReadOnlyRendersTheSameOnOneAndEightThreads)
{
    // The prerender passes fill the cache; the frame only reads it
    // (gradientsFlags 5: gradients, new records in refinement passes alone).
    BoxOptions o;
    o.pointLight = true;
    o.model = 41100;
    std::string files[2], passes[2];
    const int32_t threads[2] = {1, 8};
    for (int k = 0; k < 2; ++k) {
        const std::string name = "t" + std::to_string(threads[k]) + ".hdr";
        const LaunchResult r = script("threads " + std::to_string(threads[k]) + ";\n" + boxScript(o) +
                                      "fg gradientsFlags, 5;\n"
                                      "fg prerender, 0.25, 2, 0;\n"
                                      "sett renderInfo, \"\";\n"
                                      "sett outputTo, \"" + name + "\";\nrender;\n");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
        passes[k] = linesWith(r.out, "*** FG pass");
        EXPECT_NE(passes[k].find("*** FG pass 2/2 samples="), std::string::npos) << r.out;
        std::ifstream in(dir + "/" + name, std::ios::binary);
        files[k].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_GT(files[k].size(), 1000u) << r.out;
    }
    // The same records in both caches, and the same pixels to the last bit.
    EXPECT_EQ(passes[0], passes[1]);
    EXPECT_TRUE(files[0] == files[1]) << "the images differ";
    // Not a black frame: the cache answered the walls' indirect light.
    const std::unique_ptr<Bitmap> b = image("t8.hdr");
    ASSERT_NE(b, nullptr);
    EXPECT_GT(regionMean(*b, 16, 16, 32, 32), 0.05);
}

// Squared second differences of the pixel means down the columns and along
// the rows of a rectangle: horizontal streaks raise the first, not the second.
struct Roughness {
    double down = 0, along = 0, mean = 0;
};
Roughness roughness(Bitmap& b, int32_t x0, int32_t y0, int32_t w, int32_t h)
{
    auto at = [&b](int32_t x, int32_t y) {
        const rgb p = b.getPixelRGB(x, y);
        return (double(p.r) + double(p.g) + double(p.b)) / 3.0;
    };
    Roughness r;
    for (int32_t y = y0; y < y0 + h; ++y)
        for (int32_t x = x0; x < x0 + w; ++x) {
            const double c = at(x, y);
            r.down += std::pow(c - 0.5 * (at(x, y - 1) + at(x, y + 1)), 2);
            r.along += std::pow(c - 0.5 * (at(x - 1, y) + at(x + 1, y)), 2);
            r.mean += c;
        }
    const double n = double(w) * double(h);
    r.down /= n, r.along /= n, r.mean /= n;
    return r;
}

TEST_F(Cornell, SampleSceneBackWallHasNoScanlineStreaks)
{
    // The sample scene, smaller and with fewer gather rays. Records made
    // while the frame is traced showed as horizontal streaks on the flat
    // back wall (rows traced before a record was made do not see it): rows
    // differed from their neighbours four to five times as much as columns did.
    const char* source = std::getenv("ZORV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/scenes/cornell.zs");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    const std::pair<std::string, std::string> edits[] = {
        {"fg rays, 2048;", "fg rays, 256;"},
        {"camera perspective, (300, -300), 352,", "camera perspective, (96, -96), 112.64,"},
        {"sett imageSampler, rotUniform, 2;", "sett imageSampler, rotUniform, 1;\nsett renderInfo, \"\";"},
    };
    for (const auto& e : edits) {
        const size_t at = text.find(e.first);
        ASSERT_NE(at, std::string::npos) << e.first;
        text.replace(at, e.first.size(), e.second);
    }
    const LaunchResult r = script(text);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
    const std::unique_ptr<Bitmap> b = image("cornell.hdr");
    ASSERT_NE(b, nullptr) << r.out;
    // The back wall between the ceiling's edge and the tall box.
    const Roughness wall = roughness(*b, 32, 26, 32, 14);
    EXPECT_GT(wall.mean, 0.05);
    // Streaks are what rows differ by beyond what columns differ by (the
    // wall's own gradient and the gather noise show in both). Without the
    // prerender passes this excess is 1.1 to 1.3 % of the wall's level, with
    // them 0.5 % at the most.
    const double streaks = std::sqrt(std::max(0.0, wall.down - wall.along)) / wall.mean;
    EXPECT_LT(streaks, 0.009) << wall.down << " " << wall.along << " " << wall.mean;
    EXPECT_LT(std::sqrt(wall.down) / wall.mean, 0.04);
}

TEST_F(Cornell, SampleSceneRendersTheSameOnEveryRunOnOneThread)
{
    // One worker gives the same picture to the last bit from run to run:
    // the cache's records, the edge resampling and the splats do not depend
    // on how the scheduler runs the worker against the progress loop. The
    // default information bar stamps the render time into the bottom rows,
    // so two runs differ there and nowhere else; without the bar the whole
    // files agree. (Each run is a process of its own: a second render in one
    // process draws from the next random streams.)
    const char* source = std::getenv("ZORV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/scenes/cornell.zs");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    const std::pair<std::string, std::string> edits[] = {
        {"fg rays, 2048;", "fg rays, 128;"},
        {"camera perspective, (300, -300), 352,", "camera perspective, (64, -64), 75.1,"},
    };
    for (const auto& e : edits) {
        const size_t at = text.find(e.first);
        ASSERT_NE(at, std::string::npos) << e.first;
        text.replace(at, e.first.size(), e.second);
    }
    const std::string withBar = "threads 1;\n" + text, withoutBar = "threads 1;\nsett renderInfo, \"\";\n" + text;
    std::string files[2];
    std::unique_ptr<Bitmap> barred[2];
    for (int k = 0; k < 2; ++k) {
        LaunchResult r = script(withoutBar);
        ASSERT_EQ(r.status, 0) << r.out;
        std::ifstream image(dir + "/cornell.hdr", std::ios::binary);
        files[k].assign(std::istreambuf_iterator<char>(image), std::istreambuf_iterator<char>());
        ASSERT_GT(files[k].size(), 1000u) << r.out;
        r = script(withBar);
        ASSERT_EQ(r.status, 0) << r.out;
        barred[k] = this->image("cornell.hdr");
        ASSERT_NE(barred[k], nullptr) << r.out;
    }
    EXPECT_TRUE(files[0] == files[1]) << "the images differ";
    int64_t differing = 0;
    for (int32_t y = 0; y < 64 - kInfoBarRows; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const rgb a = barred[0]->getPixelRGB(x, y), b = barred[1]->getPixelRGB(x, y);
            if (std::memcmp(&a, &b, sizeof a) != 0) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

// The sample scene with its light hung at (0, 1.8, 0) under a black square
// shade, so that the ceiling gets indirect light only: with the cache's blur
// (irradianceBlur 2, 3, as the scene sets it) the ceiling matches brute-force
// gathering (40100). The blur used to carry wide records' values into the
// small records behind the shade: the top row of an 8 x 8 grid came out 4 to
// 14 % too bright and the shade's shadow on the ceiling broke into patches
// up to 70 % off. Both renders keep the 512 x 512 view (the cache's records
// follow the pixel footprint) but trace only its top quarter, the ceiling.
TEST_F(Cornell, BlurredCacheKeepsTheShadedCeilingTrue)
{
    const char* source = std::getenv("ZORV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/scenes/cornell.zs");
    const std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(scene.find("fg irradianceBlur, 2, 3;"), std::string::npos);
    auto edited = [&](std::vector<std::pair<std::string, std::string>> edits) {
        std::string text = scene;
        edits.insert(edits.end(),
                     {{"lightAdd fadePoint, (0, 1.5, -0.8),",
                       "surface shadeS, black;\n"
                       "objectAdd rectangle, (-0.5, 1.85, -0.5), (0, 0, 1), (1, 0, 0), shadeS, solid;\n"
                       "lightAdd fadePoint, (0, 1.8, 0),"},
                      {"camera perspective, (300, -300), 352,", "camera perspective, (512, -512), 600.75,"},
                      {"sett imageSampler, rotUniform, 2;",
                       "sett imageSampler, rotUniform, 1;\nsett renderInfo, \"\";\nview window, (0, 0), (512, 128);"}});
        for (const auto& e : edits) {
            const size_t at = text.find(e.first);
            EXPECT_NE(at, std::string::npos) << e.first;
            if (at != std::string::npos) text.replace(at, e.first.size(), e.second);
        }
        const LaunchResult r = script(text);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
        return image("cornell.hdr");
    };
    const std::unique_ptr<Bitmap> blurred = edited({});
    const std::unique_ptr<Bitmap> brute =
        edited({{"diffuseModel, 41100;", "diffuseModel, 40100;"}, {"fg rays, 2048;", "fg rays, 128;"}});
    ASSERT_TRUE(blurred && brute);
    // The view window's pixels alone are written: its top 128 rows.
    ASSERT_EQ(blurred->width(), 512);
    ASSERT_EQ(blurred->height(), 128);
    // The top two rows of an 8 x 8 grid: every cell brighter than 0.01
    // within 3 % (the cache without the blur: 1.5 %).
    for (int32_t j = 0; j < 2; ++j)
        for (int32_t i = 0; i < 8; ++i) {
            const double a = regionMean(*blurred, i * 64, j * 64, 64, 64), b = regionMean(*brute, i * 64, j * 64, 64, 64);
            if (b > 0.01) {
                EXPECT_NEAR(a, b, 0.03 * b) << "cell " << i << "," << j;
            }
        }
    // Patches: no 16-pixel cell strays by more than 15 % (now at most 9 %,
    // at the front edge of the ceiling).
    for (int32_t j = 0; j < 8; ++j)
        for (int32_t i = 0; i < 32; ++i) {
            const double a = regionMean(*blurred, i * 16, j * 16, 16, 16), b = regionMean(*brute, i * 16, j * 16, 16, 16);
            if (b > 0.01) {
                EXPECT_NEAR(a, b, 0.15 * b) << "cell " << i << "," << j;
            }
        }
}

// ---------------------------------------------------------------- analytic ray cast

struct Vec {
    double x, y, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec unit(Vec a) { return a * (1.0 / std::sqrt(dot(a, a))); }

struct Sphere {
    Vec c;
    double r;
};
const Sphere kSpheres[2] = {{{-0.45, 0.4, 0.35}, 0.4}, {{0.45, 0.3, -0.3}, 0.3}};

double hitSphere(const Sphere& s, Vec o, Vec d)
{
    const Vec oc = o - s.c;
    const double b = dot(oc, d), c = dot(oc, oc) - s.r * s.r, disc = b * b - c;
    if (disc < 0) return -1;
    const double t = -b - std::sqrt(disc);
    return t > 1e-6 ? t : -1;
}

// What a camera ray sees: an object id (0 floor, 1 ceiling, 2 back, 3 left,
// 4 right, 5/6 spheres, -1 nothing), the lit colour, and whether the point
// is in shadow.
struct Seen {
    int id = -1;
    bool shadow = false;
    double colour[3] = {0, 0, 0};
};

Seen castPixel(double px, double py, double w, double h, double focal)
{
    const Vec o{0, 1, -3.5};
    // Negative image height: +Y up the image.
    const Vec d = unit(Vec{(px - w / 2) / focal, -(py - h / 2) / focal, 1});
    Seen s;
    double best = 1e30;
    Vec n{0, 0, 0};
    const struct {
        int axis;
        double at;
        Vec normal;
    } planes[5] = {{1, 0, {0, 1, 0}}, {1, 2, {0, -1, 0}}, {2, 1, {0, 0, -1}}, {0, -1, {1, 0, 0}}, {0, 1, {-1, 0, 0}}};
    for (int k = 0; k < 5; ++k) {
        const double oc = k < 2 ? o.y : (k == 2 ? o.z : o.x), dc = k < 2 ? d.y : (k == 2 ? d.z : d.x);
        if (std::fabs(dc) < 1e-12) continue;
        const double t = (planes[k].at - oc) / dc;
        const Vec p = o + d * t;
        const bool inside = p.x >= -1 && p.x <= 1 && p.y >= 0 && p.y <= 2 && p.z >= -1 && p.z <= 1;
        if (t > 0 && t < best && inside) best = t, s.id = k, n = planes[k].normal;
    }
    for (int k = 0; k < 2; ++k) {
        const double t = hitSphere(kSpheres[k], o, d);
        if (t > 0 && t < best) best = t, s.id = 5 + k, n = unit(o + d * t - kSpheres[k].c);
    }
    if (s.id < 0) return s;
    const Vec p = o + d * best;
    const Vec toLight = Vec{kLightPos[0], kLightPos[1], kLightPos[2]} - p;
    const double dist = std::sqrt(dot(toLight, toLight));
    const Vec l = toLight * (1.0 / dist);
    for (const Sphere& sp : kSpheres) {
        const double t = hitSphere(sp, p + l * 1e-4, l);
        if (t > 0 && t < dist) s.shadow = true;
    }
    const double* albedo = kAlbedo[s.id == 3 ? 1 : (s.id == 4 ? 2 : 0)];
    // A point light without falloff: albedo x power x cosine.
    const double cosine = s.shadow ? 0.0 : std::fmax(0.0, dot(n, l));
    for (int c = 0; c < 3; ++c) s.colour[c] = albedo[c] * kLightPower * cosine;
    return s;
}

TEST_F(Cornell, DirectModelMatchesAnAnalyticRayCast)
{
    BoxOptions o;
    o.pointLight = true;
    o.width = o.height = 96;
    o.focal = 110;
    const std::unique_ptr<Bitmap> b = render(boxScript(o), "direct.png");
    ASSERT_NE(b, nullptr);
    const int32_t rows = 96 - kInfoBarRows;
    int32_t compared = 0;
    for (int32_t y = 1; y < rows - 1; ++y)
        for (int32_t x = 1; x < 95; ++x) {
            const Seen s = castPixel(x + 0.5, y + 0.5, 96, 96, 110);
            // Only pixels whose neighbourhood sees the same object in the
            // same light: edges and shadow borders depend on the pixel filter.
            bool uniform = s.id >= 0;
            for (int dy = -1; dy <= 1 && uniform; ++dy)
                for (int dx = -1; dx <= 1 && uniform; ++dx) {
                    const Seen t = castPixel(x + dx + 0.5, y + dy + 0.5, 96, 96, 110);
                    uniform = t.id == s.id && t.shadow == s.shadow;
                }
            if (!uniform) continue;
            const rgb p = b->getPixelRGB(x, y);
            const float got[3] = {p.r, p.g, p.b};
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(got[c], s.colour[c], 0.01 * s.colour[c] + 1.0 / 255) << x << "," << y << " c" << c;
            ++compared;
        }
    EXPECT_GT(compared, 4000);
}

}  // namespace

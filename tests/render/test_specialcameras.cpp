// The parallel, sphere and angular-map cameras and the camera filter through
// the launcher: a sphere's silhouette against an analytic count and against
// POV-Ray's orthographic camera, the direction map seen through the sphere
// camera, and a filter texture over the whole picture.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "image/bitmap.h"
#include "tests/render/launcherscript.h"
#include "tests/toolcheck.h"

namespace {

using SpecialCameras = LauncherScriptTest;

// A white unit sphere at the origin in ambient light; the camera line and
// the output file are the test's.
std::string sphereScene(const std::string& cameraLine, const std::string& output)
{
    return "texture w, color, (1, 1, 1);\n"
           "surface s, shaded, w;\n"
           "blend b, default;\n"
           "objectAdd sphere, (0, 0, 0), 1, s, b;\n"
           "lightAdd ambient, (1, 1, 1);\n" +
           cameraLine + "\nsett renderInfo, '';\nsett outputTo, \"" + output + "\";\nrender;\n";
}

// Pixels whose red is more than half.
int32_t litPixels(Bitmap& b, std::vector<bool>* mask = nullptr)
{
    int32_t n = 0;
    for (int32_t y = 0; y < b.height(); ++y)
        for (int32_t x = 0; x < b.width(); ++x) {
            const bool lit = b.getPixelRGB(x, y).r > 0.5f;
            n += lit;
            if (mask) mask->push_back(lit);
        }
    return n;
}

}  // namespace

// 640 x 400 pixels over a rectangle 10 units high: 40 pixels a unit. Every
// pixel centre (plus the view's sub-pixel offset) inside the circle of
// radius 40 around the image centre sees the sphere.
TEST_F(SpecialCameras, ParallelSphereCoversItsAnalyticDisc)
{
    const LaunchResult r = script(sphereScene("camera parallel, (640, 400), 10, (0, 0, -5)@<>;", "par.png"));
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> b = image("par.png");
    ASSERT_NE(b, nullptr) << r.out;
    int32_t expected = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            const double u = (x + 0.5 + 0.0031415927 - 320) / 40, v = (y + 0.5 + 0.00031415926 - 200) / 40;
            expected += u * u + v * v <= 1.0;
        }
    EXPECT_EQ(expected, 5024);
    std::vector<bool> ours;
    EXPECT_EQ(litPixels(*b, &ours), expected);

    // POV-Ray's orthographic camera over the same 16 x 10 rectangle.
    ASSERT_TRUE(toolcheck::have({"povray"}));
    std::ofstream(dir + "/sphere.pov")
        << "camera { orthographic location <0, 0, -5> direction <0, 0, 1> right <16, 0, 0> up <0, 10, 0> }\n"
           "sphere { <0, 0, 0>, 1 pigment { color rgb 1 } finish { ambient 1 diffuse 0 } }\n";
    const testutil::RunResult pov = testutil::runShell("cd '" + dir +
                                                       "' && povray +Isphere.pov +Opov.png +W640 +H400 -D -A +FN "
                                                       "2>&1");
    ASSERT_EQ(testutil::exitCode(pov.status), 0) << pov.out;
    std::unique_ptr<Bitmap> p = image("pov.png");
    ASSERT_NE(p, nullptr) << pov.out;
    std::vector<bool> theirs;
    EXPECT_EQ(litPixels(*p, &theirs), expected);
    int32_t differ = 0;
    for (size_t i = 0; i < ours.size() && i < theirs.size(); ++i) differ += ours[i] != theirs[i];
    EXPECT_EQ(differ, 0);
}

// The cast-maps camera with parallel rays along +z from a grid of starts,
// 16 pixels a unit: the unit sphere covers the pixels whose start lies in
// its disc, counted analytically. The directions as raw unit vectors (0, 0,
// 1) and as colours (0.5, 0.5, 1) give that picture alike (raw ones were
// decoded as colours: the rays missed and the picture was black); the
// weights mask the rays (0 casts none; 0.5 casts it as 1 does).
TEST_F(SpecialCameras, CastMapsTakeRawOrEncodedDirectionsAndMaskByWeight)
{
    int32_t disc = 0, leftDisc = 0;
    for (int32_t j = 0; j < 48; ++j)
        for (int32_t i = 0; i < 64; ++i) {
            const double u = (i + 0.5 - 32) / 16, v = (24 - j - 0.5) / 16;
            disc += u * u + v * v <= 1.0;
            leftDisc += u * u + v * v <= 1.0 && i < 32;
        }
    const struct {
        const char* directions;
        const char* weights;  // the left half, then the right half
        int32_t lit;
    } cases[] = {
        {"(0, 0, 1, 1)", "(1, 1, 1, 1), (1, 1, 1, 1)", disc},
        {"(0.5, 0.5, 1, 1)", "(1, 1, 1, 1), (1, 1, 1, 1)", disc},
        {"(0, 0, 1, 1)", "(0.5, 0.5, 0.5, 1), (0.5, 0.5, 0.5, 1)", disc},
        {"(0, 0, 1, 1)", "(1, 1, 1, 1), (0, 0, 0, 1)", leftDisc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.directions) + " " + c.weights);
        const std::string weights(c.weights);
        const size_t split = weights.find("), (") + 1;
        const std::string camera =
            "bitmap dirs, floatRgb, (64, 48);\nbitmapOp dirs, clear, " + std::string(c.directions) +
            ";\nbitmap poss, floatRgb, (64, 48);\nbitmap wts, floatRgb, (64, 48);\n"
            "for (var j = 0; j < 48; j++) for (var i = 0; i < 64; i++) {\n"
            "  bitmapOp poss, plot, (i, j), ((i + 0.5 - 32) / 16, (24 - j - 0.5) / 16, 0, 1);\n"
            "  if (i < 32) bitmapOp wts, plot, (i, j), " + weights.substr(0, split) + ";\n"
            "  else bitmapOp wts, plot, (i, j), " + weights.substr(split + 2) + ";\n}\n"
            "camera castMaps, (0, 0, -5)@<>, dirs, poss, wts;";
        const LaunchResult r = script(sphereScene(camera, "cast.png"));
        ASSERT_EQ(r.status, 0) << r.out;
        std::unique_ptr<Bitmap> b = image("cast.png");
        ASSERT_NE(b, nullptr) << r.out;
        EXPECT_EQ(litPixels(*b), c.lit);
    }
}

// The sphere camera over the direction map: each pixel shows 0.5 + 0.5 d of
// its longitude and polar angle (HDR output: RGBE keeps 8 bits a channel).
TEST_F(SpecialCameras, SphereCameraSeesEveryDirection)
{
    const LaunchResult r = script(
        "background directionsMap;\n"
        "camera sphere, (360, 180), (0, 0, 0)@<>;\n"
        "sett renderInfo, '';\n"
        "sett outputTo, \"sphere.hdr\";\n"
        "render;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> b = image("sphere.hdr");
    ASSERT_NE(b, nullptr) << r.out;
    ASSERT_EQ(b->width(), 360);
    for (int32_t y = 1; y < 180; y += 11)
        for (int32_t x = 0; x < 360; x += 23) {
            const double phi = 2 * M_PI * (x + 0.5 + 0.0031415927) / 360;
            const double theta = M_PI * (y + 0.5 + 0.00031415926) / 180;
            const double d[3] = {-std::cos(phi) * std::sin(theta), -std::cos(theta), std::sin(phi) * std::sin(theta)};
            const rgb p = b->getPixelRGB(x, y);
            EXPECT_NEAR(p.r, 0.5 + 0.5 * d[0], 4e-3) << x << "," << y;
            EXPECT_NEAR(p.g, 0.5 + 0.5 * d[1], 4e-3) << x << "," << y;
            EXPECT_NEAR(p.b, 0.5 + 0.5 * d[2], 4e-3) << x << "," << y;
        }
}

// The angular map puts the whole sphere in the inscribed disc: the corners
// have no ray and stay black, the centre looks along the view's first axis.
TEST_F(SpecialCameras, FishEyeCornersHaveNoRay)
{
    const LaunchResult r = script(
        "background directionsMap;\n"
        "camera fishEye, (100, 100), (0, 0, 0)@<>;\n"
        "sett renderInfo, '';\n"
        "sett outputTo, \"fish.hdr\";\n"
        "render;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> b = image("fish.hdr");
    ASSERT_NE(b, nullptr) << r.out;
    for (const auto& c : {std::make_pair(0, 0), std::make_pair(99, 0), std::make_pair(0, 99), std::make_pair(99, 99)}) {
        const rgb p = b->getPixelRGB(c.first, c.second);
        EXPECT_EQ(p.r + p.g + p.b, 0.0f) << c.first << "," << c.second;
    }
    // Inside the disc: the angle from the first axis is pi x twice the
    // distance from the centre, turned towards (0, v, -u).
    for (const auto& c : {std::make_pair(50, 50), std::make_pair(80, 40), std::make_pair(10, 55)}) {
        const double u = (c.first + 0.5 + 0.0031415927) / 100 - 0.5, v = (c.second + 0.5 + 0.00031415926) / 100 - 0.5;
        const double a = std::hypot(u, v), theta = 2 * M_PI * a;
        const double d[3] = {std::cos(theta), v / a * std::sin(theta), -u / a * std::sin(theta)};
        const rgb p = b->getPixelRGB(c.first, c.second);
        EXPECT_NEAR(p.r, 0.5 + 0.5 * d[0], 4e-3) << c.first << "," << c.second;
        EXPECT_NEAR(p.g, 0.5 + 0.5 * d[1], 4e-3) << c.first << "," << c.second;
        EXPECT_NEAR(p.b, 0.5 + 0.5 * d[2], 4e-3) << c.first << "," << c.second;
    }
}

// "view camFilter" multiplies every pixel by its texture; clearing it
// renders the picture unchanged again.
TEST_F(SpecialCameras, CameraFilterMultipliesEveryPixel)
{
    const std::string scene =
        "background directionsMap;\n"
        "camera parallel, (40, 30), 3, (0, 0, -5)@<>;\n"
        "sett renderInfo, '';\n"
        "metaTexture f;\n"
        "metaTextureSet f, color, (0.5, 1, 0.25, 1);\n";
    const LaunchResult r = script(scene +
                                  "sett outputTo, \"plain.hdr\";\nrender;\n"
                                  "view camFilter, f;\nsett outputTo, \"filtered.hdr\";\nrender;\n"
                                  "view camFilter;\nsett outputTo, \"again.hdr\";\nrender;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> plain = image("plain.hdr"), filtered = image("filtered.hdr"), again = image("again.hdr");
    ASSERT_TRUE(plain && filtered && again) << r.out;
    for (int32_t y = 0; y < 30; y += 7)
        for (int32_t x = 0; x < 40; x += 9) {
            const rgb a = plain->getPixelRGB(x, y), f = filtered->getPixelRGB(x, y), c = again->getPixelRGB(x, y);
            EXPECT_NEAR(f.r, a.r * 0.5f, 4e-3f) << x << "," << y;
            EXPECT_NEAR(f.g, a.g, 4e-3f) << x << "," << y;
            EXPECT_NEAR(f.b, a.b * 0.25f, 4e-3f) << x << "," << y;
            EXPECT_EQ(c.r, a.r);
            EXPECT_EQ(c.b, a.b);
        }
}

// Texture baking: the mesh camera over a 2 x 2 square whose UV map spans it
// gives each texel the light at its surface point. The point light has no
// fall-off, so a white diffuse surface shows the cosine towards the light.
// The texels go to a PNG of 16-bit channels (steps of 1/65535, well within
// the tolerance), which both engine widths write: the 32-bit engine has no
// EXR writer and would fall back to an 8-bit bitmap.
TEST_F(SpecialCameras, MeshCameraBakesTheIrradiance)
{
    const LaunchResult r = script(
        "vertexMap qp, 3, fixedSize, 4;\n"
        "vertex3d qp, 0, (-1, -1, 5); vertex3d qp, 1, (1, -1, 5);\n"
        "vertex3d qp, 2, (1, 1, 5); vertex3d qp, 3, (-1, 1, 5);\n"
        "vertexMap uv, 2, fixedSize, 4;\n"
        "vertex2d uv, 0, (0, 0); vertex2d uv, 1, (1, 0); vertex2d uv, 2, (1, 1); vertex2d uv, 3, (0, 1);\n"
        "mesh q; meshOp q, points, qp; meshAddPoly q, 0, {3, 2, 1, 0}; meshOp q, pointMeta, 'uv', uv;\n"
        "material m; materialSet m, color, (1, 1, 1); materialSet m, diffuse, 1;\n"
        "meshOp q, tag, 0, material, m;\n"
        "group select, \"quad\"; group attachSet, mesh, q; group select;\n"
        "lightAdd point, (0.3, -0.4, 3), (1, 1, 1);\n"
        "camera mesh, q, \"uv\", (32, 32), (0, 0, 0)@<>;\n"
        "sett renderInfo, '';\n"
        "sett outputTo, \"bake.png\", png, 2;\n"
        "render;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> b = image("bake.png");
    ASSERT_NE(b, nullptr) << r.out;
    ASSERT_EQ(b->width(), 32);
    for (int32_t y = 1; y < 31; y += 3)
        for (int32_t x = 1; x < 31; x += 3) {
            const double u = (x + 0.5 + 0.0031415927) / 32, v = (y + 0.5 + 0.00031415926) / 32;
            const double P[3] = {2 * u - 1, 2 * v - 1, 5};
            const double L[3] = {0.3 - P[0], -0.4 - P[1], 3 - P[2]};
            const double cosine = -L[2] / std::sqrt(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]);
            const rgb p = b->getPixelRGB(x, y);
            EXPECT_NEAR(p.r, cosine, 1e-4) << x << "," << y;
            EXPECT_NEAR(p.g, cosine, 1e-4) << x << "," << y;
        }
}

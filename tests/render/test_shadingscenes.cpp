// Shading routes through the console launcher, against analytic values: a
// mesh tag's material, a material updated after the mesh was attached, a
// shader node used directly as a surface, and the hollow a CSG difference
// carves, lit from the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "core/vecmath.h"
#include "image/bitmap.h"
#include "tests/render/launcherscript.h"

namespace {

using ShadingScenes = LauncherScriptTest;

// Rows the information bar takes at the bottom of every rendered image.
constexpr int32_t kBarRows = 22;

// A 2 x 2 quad at z = 5, facing the camera at the origin, as a one-tag mesh
// attached in group "quad"; 64 x 64 pixels, focal length 128, so the quad
// covers the middle 52 x 52 pixels. `material` runs before the mesh is
// attached (it may set up material m and give it to the tag).
std::string quadScene(const std::string& material, const std::string& light, const std::string& rest = "")
{
    return "vertexMap qp, 3, fixedSize, 4;\n"
           "vertex3d qp, 0, (-1, -1, 5); vertex3d qp, 1, (1, -1, 5);\n"
           "vertex3d qp, 2, (1, 1, 5); vertex3d qp, 3, (-1, 1, 5);\n"
           "mesh q; meshOp q, points, qp; meshAddPoly q, 0, {3, 2, 1, 0};\n" +
           material +
           "group select, \"quad\"; group attachSet, mesh, q; group select;\n"
           "camera perspective, (64, -64), 128, (0, 0, 0)@<>;\n" +
           light +
           "sett outputTo, \"out.png\";\n"
           "render;\n" +
           rest;
}

const char* const kAmbient = "lightAdd ambient, (1, 1, 1);\n";
// Far above and before the quad: at its centre the light comes in at
// cos = 0.8 (the direction (0, 3, -4) / 5); across the quad the cosine
// moves by less than 1e-3.
const char* const kFarPoint = "lightAdd point, (0, 3000, -3995), (1, 1, 1);\n";

// The grey level of the quad: the 8 x 8 pixels around the image centre
// must agree to one step.
float quadLevel(Bitmap& b)
{
    const rgb c = b.getPixelRGB(32, 20);
    for (int32_t y = 16; y < 24; ++y)
        for (int32_t x = 28; x < 36; ++x) {
            const rgb p = b.getPixelRGB(x, y);
            EXPECT_NEAR(p.r, c.r, 1.0f / 255.0f) << x << "," << y;
            EXPECT_NEAR(p.g, c.r, 1.0f / 255.0f) << x << "," << y;
            EXPECT_NEAR(p.b, c.r, 1.0f / 255.0f) << x << "," << y;
        }
    return c.r;
}

TEST_F(ShadingScenes, MeshTagMaterialsShadeTheMesh)
{
    const struct {
        const char* material;
        const char* light;
        float level;  // colour x diffuse x light x cosine
    } cases[] = {
        // No material: the plain surface, white under the light.
        {"", kAmbient, 1.0f},
        {"material m; materialSet m, color, (0.5, 0.5, 0.5); materialSet m, diffuse, 1;", kAmbient, 0.5f},
        {"material m; materialSet m, color, (0.2, 0.2, 0.2); materialSet m, diffuse, 1;", kAmbient, 0.2f},
        {"material m; materialSet m, color, (0.5, 0.5, 0.5); materialSet m, diffuse, 0.5;", kAmbient, 0.25f},
        // A fresh material: white, diffuse 0.8.
        {"material m;", kAmbient, 0.8f},
        {"", kFarPoint, 0.8f},
        {"material m; materialSet m, color, (0.5, 0.5, 0.5); materialSet m, diffuse, 1;", kFarPoint, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.material) + " " + c.light);
        const std::string tag = *c.material ? "meshOp q, tag, 0, material, m;\n" : "";
        const LaunchResult r = script(quadScene(std::string(c.material) + "\n" + tag, c.light));
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
        std::unique_ptr<Bitmap> b = image("out.png");
        ASSERT_NE(b, nullptr) << r.out;
        EXPECT_NEAR(quadLevel(*b) * 255.0f, c.level * 255.0f, 1.0f);
        // Outside the quad the background stays black.
        EXPECT_EQ(b->getPixelRGB(2, 2).r, 0.0f);
    }
}

TEST_F(ShadingScenes, UpdatedMaterialsReachTheAttachedMesh)
{
    auto update = [](const char* change, const char* file) {
        return std::string(change) +
               "group select, \"quad\"; group updateMaterials; group select;\n"
               "sett outputTo, \"" + file + "\";\nrender;\n";
    };
    const LaunchResult r = script(
        quadScene("material m; materialSet m, color, (0.5, 0.5, 0.5); materialSet m, diffuse, 1;\n"
                  "meshOp q, tag, 0, material, m;\n",
                  kAmbient,
                  update("materialSet m, color, (0.2, 0.2, 0.2);\n", "colour.png") +
                      update("materialSet m, diffuse, 0.5;\n", "diffuse.png")));
    ASSERT_EQ(r.status, 0) << r.out;
    const struct {
        const char* file;
        float level;
    } renders[] = {{"out.png", 0.5f}, {"colour.png", 0.2f}, {"diffuse.png", 0.1f}};
    for (const auto& f : renders) {
        SCOPED_TRACE(f.file);
        std::unique_ptr<Bitmap> b = image(f.file);
        ASSERT_NE(b, nullptr) << r.out;
        EXPECT_NEAR(quadLevel(*b) * 255.0f, f.level * 255.0f, 1.0f);
    }
}

// One standard-surface node, with colour, diffuse and a glossy specular
// layer under a point and an ambient light: compiled through a mesh tag's
// material, and as "surface fromShader" (with "blend fromShader") on the
// same two triangles added as shapes.
TEST_F(ShadingScenes, FromShaderSurfaceMatchesTheMaterialRoute)
{
    const std::string common =
        "material m; materialSet m, color, (0.9, 0.6, 0.3); materialSet m, diffuse, 0.7;\n"
        "materialSet m, specularity, 0.4; materialSet m, glossiness, 0.5;\n"
        "camera perspective, (64, -64), 96, (0, 0, 0)@<>;\n"
        "lightAdd point, (0.5, 2, 2), (1, 1, 1);\n"
        "lightAdd ambient, (0.2, 0.2, 0.2);\n";
    const std::string viaMaterial =
        common +
        "vertexMap qp, 3, fixedSize, 4;\n"
        "vertex3d qp, 0, (-1, -1, 5); vertex3d qp, 1, (1, -1, 5);\n"
        "vertex3d qp, 2, (1, 1, 5); vertex3d qp, 3, (-1, 1, 5);\n"
        "mesh q; meshOp q, points, qp; meshAddPoly q, 0, {2, 1, 0}; meshAddPoly q, 0, {3, 2, 0};\n"
        "meshOp q, tag, 0, material, m;\n"
        "group select, \"quad\"; group attachSet, mesh, q; group select;\n"
        "sett outputTo, \"material.png\";\nrender;\n";
    const std::string viaShader =
        common +
        "surface s, fromShader, m; blend b, fromShader, m;\n"
        "shape t1, triangleSs, (1, 1, 5), (1, -1, 5), (-1, -1, 5);\n"
        "shape t2, triangleSs, (-1, 1, 5), (1, 1, 5), (-1, -1, 5);\n"
        "shapeAdd t1, s, b; shapeAdd t2, s, b;\n"
        "sett outputTo, \"shader.png\";\nrender;\n";
    LaunchResult r = script(viaMaterial);
    ASSERT_EQ(r.status, 0) << r.out;
    r = script(viaShader);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
    std::unique_ptr<Bitmap> a = image("material.png"), b = image("shader.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The material's own colour, not a fallback: orange.
    const rgb centre = a->getPixelRGB(32, 32);
    EXPECT_GT(centre.r, centre.g);
    EXPECT_GT(centre.g, centre.b);
    EXPECT_GT(centre.b, 0.0f);
    int32_t differing = 0;
    for (int32_t y = 0; y < 64 - kBarRows; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const rgb p = a->getPixelRGB(x, y), q = b->getPixelRGB(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(ShadingScenes, FromShaderRefusesWhatIsNotANode)
{
    const LaunchResult r = script("texture t, color, (1, 1, 1);\nsurface s, fromShader, t;\n");
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("ShaderNode required"), std::string::npos) << r.out;
}

// Sphere A (centre (0, 0, 10), radius 1) less sphere B (centre (0, 0, 9),
// radius 0.5), cast analytically: the ray's first point of A outside B, or
// where it leaves B inside A; normals face out of the difference (B's
// turned). The shade is the texture 0.8 times the cosine to a light at the
// camera, which sees every point it lights: no shadows.
struct AnalyticHit {
    bool hit = false;
    bool hollow = false;  // a point of B's surface
    float cosine = 0.0f;
};

bool sphereSpan(const double d[3], double cz, double radius, double& t0, double& t1)
{
    // |t d - (0, 0, cz)|^2 = r^2 with |d| = 1.
    const double b = d[2] * cz;
    const double disc = b * b - (cz * cz - radius * radius);
    if (disc < 0.0) return false;
    t0 = b - std::sqrt(disc);
    t1 = b + std::sqrt(disc);
    return true;
}

AnalyticHit castDifference(int32_t x, int32_t y)
{
    double d[3] = {(x + 0.5 - 128.0) / 128.0, -(y + 0.5 - 128.0) / 128.0, 1.0};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (double& v : d) v /= len;
    AnalyticHit h;
    double a0, a1, b0, b1;
    if (!sphereSpan(d, 10.0, 1.0, a0, a1)) return h;
    const bool inB = sphereSpan(d, 9.0, 0.5, b0, b1);
    double t, cz, sign;
    if (!inB || a0 < b0 || a0 > b1) {
        t = a0, cz = 10.0, sign = 1.0;
    } else if (b1 < a1) {
        t = b1, cz = 9.0, sign = -1.0;
    } else {
        return h;
    }
    const double p[3] = {t * d[0], t * d[1], t * d[2] - cz};
    const double plen = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    // The light at the origin: L = -d.
    h.hit = true;
    h.hollow = sign < 0.0;
    h.cosine = float(-sign * (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / plen);
    return h;
}

TEST_F(ShadingScenes, DifferenceHollowFacesTheLight)
{
    const LaunchResult r = script(
        "shape a, sphere, (0, 0, 10), 1; shape b2, sphere, (0, 0, 9), 0.5; shape ab, sub2, a, b2;\n"
        "texture w, color, (0.8, 0.8, 0.8); surface d, shaded, w; blend bt, default;\n"
        "shapeAdd ab, d, bt;\n"
        "camera perspective, (256, -256), 128, (0, 0, 0)@<>;\n"
        "lightAdd point, (0, 0, 0), (1, 1, 1);\n"
        "sett outputTo, \"out.png\";\nrender;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::unique_ptr<Bitmap> b = image("out.png");
    ASSERT_NE(b, nullptr) << r.out;
    int32_t silhouette = 0, lit = 0, hollow = 0;
    for (int32_t y = 0; y < 256 - kBarRows; ++y)
        for (int32_t x = 0; x < 256; ++x) {
            const AnalyticHit h = castDifference(x, y);
            const float v = b->getPixelRGB(x, y).r;
            silhouette += h.hit;
            lit += v > 0.0f;
            if (!h.hit) {
                EXPECT_EQ(v, 0.0f) << x << "," << y;
                continue;
            }
            hollow += h.hollow;
            // One step of the 8-bit file, and a little for the steep rim.
            EXPECT_NEAR(v * 255.0f, 0.8f * h.cosine * 255.0f, 1.5f) << x << "," << y;
        }
    EXPECT_EQ(silhouette, 524);
    EXPECT_EQ(lit, 524);
    // B's outline, 128 x 0.5 / sqrt(81 - 0.25) = 7.1 pixels in radius, is the hollow.
    EXPECT_GT(hollow, 140);
    // The hollow's centre faces the light head-on.
    EXPECT_NEAR(b->getPixelRGB(128, 128).r * 255.0f, 204.0f, 2.0f);
}

// A filter pane (sTransparent) of grey g before an unlit wall of 0.8, through
// the rotated-grid antialiaser that refines the pixels the first pass finds
// uneven: every pixel behind the pane shows 0.8 g, to one step of the 8-bit
// file, whatever the filter. The pane covers pixels 16 to 48 across and 8
// to 40 down; the box read lies inside it.
TEST_F(ShadingScenes, FilterPanePassesItsShareOfTheLight)
{
    for (const float g : {0.25f, 0.5f, 1.0f}) {
        char filter[64];
        std::snprintf(filter, sizeof filter, "(%g, %g, %g)", g, g, g);
        const LaunchResult r = script(
            std::string("sett renderInfo, '';\nblend solid, default;\n"
                        "texture white, color, (0.8, 0.8, 0.8); surface whiteS, color, white;\n"
                        "objectAdd wall, (0, 0, 4), (0, 0, -1), whiteS, solid;\n"
                        "camera perspective, (64, -48), 48, (0, 0, -3)@<>;\n"
                        "sett imageSampler, rotUniform, 4;\n"
                        "texture f, color, ") +
            filter +
            ";\nsurface pane, sTransparent, f;\n"
            "objectAdd rectangle, (-1, -1, 0), (2, 0, 0), (0, 2, 0), pane, solid;\n"
            "sett outputTo, \"out.png\";\nrender;\n");
        ASSERT_EQ(r.status, 0) << r.out;
        std::unique_ptr<Bitmap> b = image("out.png");
        ASSERT_NE(b, nullptr) << r.out;
        double sum = 0.0;
        int32_t off = 0;
        for (int32_t y = 12; y < 36; ++y)
            for (int32_t x = 20; x < 44; ++x) {
                const float v = b->getPixelRGB(x, y).r * 255.0f;
                sum += v;
                off += std::fabs(v - 0.8f * g * 255.0f) > 1.0f;
            }
        EXPECT_NEAR(sum / (24 * 24), 0.8f * g * 255.0f, 1.0f) << "filter " << g;
        EXPECT_EQ(off, 0) << "filter " << g;
        // Beside the pane the wall shows its own 0.8.
        EXPECT_NEAR(b->getPixelRGB(4, 24).r * 255.0f, 204.0f, 1.0f) << "filter " << g;
    }
}

// A bump inside a mix: a white matte square facing the camera under a far
// light from above (cos 0.8 at the flat surface), its normal tilted
// sideways by a bump of a constant red picture (tangent-frame lean 0.5, so
// the cosine becomes 0.8 / sqrt(1.25) = 0.716). The bumped surface shades
// the same alone and as the part of a mix; the flat one is the control.
TEST_F(ShadingScenes, BumpedSurfaceKeepsItsBumpInsideAMix)
{
    auto level = [this](const char* top) {
        const LaunchResult r = script(
            "bitmap lean, floatRgb, (1, 1); bitmapData lean, (0, 0), {(1, 0, 0)};\n"
            "mapping flat, rect, (1, 0, 0), (0, 1, 0), (0, 0, 0);\n"
            "texture tilt, bitmap, flat, lean; texture white, color, (1, 1, 1);\n"
            "surface matte, diffuse, white; surface bumped, bump, matte, tilt, 0.5;\n" +
            std::string(top) +
            "blend solid, default;\n"
            "objectAdd rectangle, (-1, -1, 0), (2, 0, 0), (0, 2, 0), top, solid;\n"
            "lightAdd point, (0, 3000, -4000), (1, 1, 1);\n"
            "camera perspective, (32, 32), 32, (0, 0, -4)@<>;\nsett renderInfo, \"\";\n"
            "sett outputTo, \"out.png\";\nrender;\n");
        EXPECT_EQ(r.status, 0) << r.out;
        std::unique_ptr<Bitmap> b = image("out.png");
        EXPECT_NE(b, nullptr) << r.out;
        return b ? regionMean(*b, 12, 12, 8, 8) : -1.0;
    };
    const double flat = level("surface top, hybrid, {matte}, {1};\n");
    const double alone = level("surface top, bump, matte, tilt, 0.5;\n");
    const double mixed = level("surface top, hybrid, {bumped}, {1};\n");
    const double half = level("surface top, hybrid, {bumped, matte}, {0.5, 0.5};\n");
    EXPECT_NEAR(flat * 255.0, 0.8 * 255.0, 1.5);
    EXPECT_NEAR(alone * 255.0, 0.8 / std::sqrt(1.25) * 255.0, 1.5);
    EXPECT_NEAR(mixed * 255.0, alone * 255.0, 1.0);
    // Half bumped, half flat: the flat part keeps the flat normal.
    EXPECT_NEAR(half * 255.0, 0.5 * (alone + flat) * 255.0, 1.0);
}

// Glass in front of a white wall lit by an ambient light (level 1): what
// the glass lets through is the wall's white times the glass's tint and
// (1 - Fresnel) = 0.96 at normal incidence. A reflection (amount 1 under
// fresnel 1, seeing only the black world) must not change that: the tint
// stays, and a rough glass does not go black. The control is the same glass
// without the reflection.
TEST_F(ShadingScenes, ReflectingGlassKeepsItsTintAndItsRoughness)
{
    auto colour = [this](const std::string& glass) {
        const LaunchResult r = script(quadScene(
            "metaTexture tint; metaTextureSet tint, color, (0.9, 0.95, 0.7);\n"
            "material m; materialSet m, color, (1, 1, 1); materialSet m, diffuse, 0;\n"
            "materialSet m, transparency, 1; materialSet m, ior, 1.5; materialSet m, fresnel, 1;\n" +
                glass + "meshOp q, tag, 0, material, m;\n"
                "texture white, color, (1, 1, 1); surface wall, diffuse, white; blend solid, default;\n"
                "objectAdd rectangle, (-20, -20, 8), (0, 40, 0), (40, 0, 0), wall, solid;\n",
            kAmbient));
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
        std::unique_ptr<Bitmap> b = image("out.png");
        rgb sum{0, 0, 0};
        if (!b) return sum;
        for (int32_t y = 16; y < 24; ++y)
            for (int32_t x = 28; x < 36; ++x) {
                const rgb p = b->getPixelRGB(x, y);
                sum.r += p.r / 64.0f, sum.g += p.g / 64.0f, sum.b += p.b / 64.0f;
            }
        return sum;
    };
    const char* const tinted = "materialSet m, texture, transparency, tint;\n";
    const char* const reflecting = "materialSet m, reflection, 1;\n";
    const char* const rough = "materialSet m, refractionBlur, 0.2; materialSet m, blurRays, 4, 4, 0;\n";
    const rgb clear = colour("");
    EXPECT_GT(clear.r, 0.5f);  // the wall, through the glass
    const struct {
        const char* name;
        std::string control;  // the glass without the reflection
        rgb tint;             // what the glass passes over what clear glass passes
    } cases[] = {
        {"clear", "", {1, 1, 1}},
        {"tinted", tinted, {0.9f, 0.95f, 0.7f}},
        {"rough", rough, {1, 1, 1}},
        {"rough, tinted", std::string(rough) + tinted, {0.9f, 0.95f, 0.7f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const rgb control = c.control.empty() ? clear : colour(c.control);
        const rgb got = colour(c.control + reflecting);
        EXPECT_NEAR(control.r, clear.r * c.tint.r, 0.02f);
        EXPECT_NEAR(control.g, clear.g * c.tint.g, 0.02f);
        EXPECT_NEAR(control.b, clear.b * c.tint.b, 0.02f);
        EXPECT_NEAR(got.r, control.r, 0.02f);
        EXPECT_NEAR(got.g, control.g, 0.02f);
        EXPECT_NEAR(got.b, control.b, 0.02f);
    }
}

// A half-clear mirror (transparency 0.5, index 1, reflection 0.5, no
// diffuse part) over the black world, a white wall lit by an ambient light
// behind the camera in its mirror image: with "transparencyAffects" 0x8 the
// transparency scales the reflection down to 0.5 x (1 - 0.5); without it
// (the control) the reflection keeps its amount.
TEST_F(ShadingScenes, TransparencyScalesTheReflectionItAffects)
{
    auto level = [this](int affects) {
        const LaunchResult r = script(quadScene(
            "material m; materialSet m, color, (1, 1, 1); materialSet m, diffuse, 0;\n"
            "materialSet m, transparency, 0.5; materialSet m, ior, 1; materialSet m, reflection, 0.5;\n"
            "materialSet m, transparencyAffects, " + std::to_string(affects) + ";\n"
            "meshOp q, tag, 0, material, m;\n"
            "texture white, color, (1, 1, 1); surface wall, diffuse, white; blend solid, default;\n"
            "objectAdd rectangle, (-20, -20, -1), (40, 0, 0), (0, 40, 0), wall, solid;\n",
            kAmbient));
        EXPECT_EQ(r.status, 0) << r.out;
        std::unique_ptr<Bitmap> b = image("out.png");
        EXPECT_NE(b, nullptr) << r.out;
        return b ? quadLevel(*b) : -1.0f;
    };
    EXPECT_NEAR(level(0) * 255.0f, 0.5f * 255.0f, 1.5f);
    EXPECT_NEAR(level(8) * 255.0f, 0.25f * 255.0f, 1.5f);
    EXPECT_NEAR(level(15) * 255.0f, 0.25f * 255.0f, 1.5f);
}

// A material's diffuseRoughness: the quad seen head on (cos V = 1) under a
// far light at cos L = 0.2 (L.V = 0.2), so each light counts by
// 1 + (F - 1)(1 - 0.2)^5 with F = 0.5 + 1.2 roughness: 1.23 of the plain
// diffuse at roughness 1, 0.836 at a roughness near 0 (F = 0.5), the plain
// diffuse's at 0 (the default). Before, the attribute was a reserved
// position and the diffuse was plain at every value.
TEST_F(ShadingScenes, DiffuseRoughnessScalesTheLightsByTheirAngles)
{
    auto level = [this](double roughness) {
        const LaunchResult r = script(quadScene(
            "material m; materialSet m, color, (1, 1, 1); materialSet m, diffuse, 1;\n"
            "materialSet m, diffuseRoughness, " + std::to_string(roughness) + ";\n"
            "meshOp q, tag, 0, material, m;\n",
            "lightAdd point, (0, 4900, -995), (3, 3, 3);\n"));
        EXPECT_EQ(r.status, 0) << r.out;
        std::unique_ptr<Bitmap> b = image("out.png");
        EXPECT_NE(b, nullptr) << r.out;
        // The 2 x 2 pixels about the picture's centre (its view ray along
        // z): across the quad L.V moves the factor by a few steps.
        float sum = 0.0f;
        for (int32_t y = 31; b && y < 33; ++y)
            for (int32_t x = 31; x < 33; ++x) sum += b->getPixelRGB(x, y).g;
        return b ? sum / 4.0f : -1.0f;
    };
    const float plain = level(0.0);
    const float c = 0.19996f, fl = std::pow(1.0f - c, 5.0f);
    EXPECT_NEAR(plain * 255.0f, 3.0f * c * 255.0f, 1.5f);
    EXPECT_NEAR(level(1.0) * 255.0f, plain * (1.0f + (0.5f + 1.2f - 1.0f) * fl) * 255.0f, 1.5f);
    EXPECT_NEAR(level(0.001) * 255.0f, plain * (1.0f - 0.5f * fl) * 255.0f, 1.5f);
}

}  // namespace

// The diffuse models whose numbers the model help puts together from a mode
// and its flags ("11000 ... [+100 raytrace direct lights [+1 caustics
// photons]]", "30000 [+1 caustics photons] ...") are made and render: on a
// square under a far light, the precomputed photon map with direct lights
// shows the direct light (no photon comes back from an open scene), with or
// without smoothing and caustics; random path tracing with caustics renders
// as random path tracing does (it takes no direct light: black here).
TEST_F(ShadingScenes, EveryDiffuseModelTheHelpListsRenders)
{
    const auto level = [&](int32_t model) {
        const LaunchResult r = script("texture g, color, (0.5, 0.5, 0.5);\nsurface s, diffuse, g, " +
                                      std::to_string(model) +
                                      ";\nblend solid, default;\n"
                                      "objectAdd rectangle, (-1, -1, 5), (2, 0, 0), (0, 2, 0), s, solid;\n"
                                      "camera perspective, (64, -64), 128, (0, 0, 0)@<>;\n" +
                                      kFarPoint + "sett renderInfo, '';\nsett outputTo, \"out.png\";\nrender;\n");
        EXPECT_EQ(r.status, 0) << model << "\n" << r.out;
        std::unique_ptr<Bitmap> b = image("out.png");
        EXPECT_NE(b, nullptr) << model << "\n" << r.out;
        return b ? quadLevel(*b) : -1.0f;
    };
    const float direct = 0.8f * 0.5f;
    for (int32_t model : {11100, 11101}) EXPECT_NEAR(level(model), direct, 1.0f / 255) << model;
    EXPECT_EQ(level(30001), level(30000));
}

namespace {

// Seen from a camera at the origin looking along +z (focal length 128 on
// 64 x 64 pixels), the unit direction of pixel (x, y)'s centre.
Vec3f pixelRay(int32_t x, int32_t y)
{
    return normalize(Vec3f{float(x) + 0.5f - 32.0f, 32.0f - (float(y) + 0.5f), 128.0f});
}

// Where the ray from the origin along the unit d meets the sphere about c
// of radius r: the near and far distances (false when it misses).
bool sphereChord(const Vec3f& d, const Vec3f& c, float r, float& t0, float& t1)
{
    const float b = dot(d, c), q = b * b - (dot(c, c) - r * r);
    if (!(q > 0.0f)) return false;
    t0 = b - std::sqrt(q);
    t1 = b + std::sqrt(q);
    return true;
}

const char* const kCameraAlongZ = "camera perspective, (64, -64), 128, (0, 0, 0)@<>;\n";

// A 2 x 2 quad in y = 0 facing up, its one tag of material "paint" (which
// `material` makes), seen from 0.5 above by a 32 x 32 camera looking down
// (the quad fills the picture); `setup` comes first, `lights` after the
// mesh. The picture is out.hdr.
std::string floorQuadScene(const std::string& setup, const std::string& material, const std::string& lights)
{
    return "sett renderInfo, '';\nblend solid, default;\n" + setup +
           "vertexMap corners, 3, fixedSize, 4;\n"
           "vertex3d corners, 0, (-1, 0, -1); vertex3d corners, 1, (1, 0, -1);\n"
           "vertex3d corners, 2, (1, 0, 1); vertex3d corners, 3, (-1, 0, 1);\n"
           "mesh quad; meshOp quad, points, corners; meshAddPoly quad, 0, {3, 2, 1, 0};\n" +
           material +
           "meshOp quad, tag, 0, material, paint;\n"
           "group select, 'q'; group attachSet, mesh, quad, (0, 0, 0)@<>; group select;\n" +
           lights +
           "camera perspective, (32, -32), 16, (0, 0.5, 0)@<0, 90, 0>;\n"
           "sett outputTo, \"out.hdr\";\nrender;\n";
}

// The pixels of the 64 x 64 picture whose red is further than tolerance
// from expected(x, y, value), among those it gives a value (answers true)
// for; `seen` counts those.
template <class Expected>
int32_t redPixelsOff(Bitmap& b, Expected expected, float tolerance, int32_t& seen)
{
    int32_t off = 0;
    seen = 0;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            float value = 0.0f;
            if (!expected(x, y, value)) continue;
            ++seen;
            off += std::fabs(b.getPixelRGB(x, y).r - value) > tolerance;
        }
    return off;
}

// Each component of p within tolerance of e.
void expectColourNear(const rgb& p, const Vec3f& e, float tolerance, const std::string& what)
{
    EXPECT_NEAR(p.r, e.x, tolerance) << what;
    EXPECT_NEAR(p.g, e.y, tolerance) << what;
    EXPECT_NEAR(p.b, e.z, tolerance) << what;
}

// Shading scenes rendered to out.hdr, read back against analytic values.
class AnalyticScenes : public LauncherScriptTest {
protected:
    // Pixel (x, y) of out.hdr after the script ran; (-1, -1, -1) and a
    // failure when it did not render.
    rgb renderedPixel(const std::string& text, int32_t x, int32_t y)
    {
        const LaunchResult r = script(text);
        EXPECT_EQ(r.status, 0) << r.out;
        std::unique_ptr<Bitmap> b = image("out.hdr");
        EXPECT_NE(b, nullptr) << r.out;
        return b ? b->getPixelRGB(x, y) : rgb{-1, -1, -1};
    }
    // The scene's lines with the camera and out.hdr, rendered; null (and a
    // failure) when it does not render.
    std::unique_ptr<Bitmap> renderAlongZ(const std::string& scene)
    {
        const LaunchResult r = script("sett renderInfo, '';\n" + scene + kCameraAlongZ +
                                      "sett outputTo, \"out.hdr\";\nrender;\n");
        EXPECT_EQ(r.status, 0) << r.out;
        std::unique_ptr<Bitmap> b = image("out.hdr");
        EXPECT_NE(b, nullptr) << r.out;
        return b;
    }
};

}  // namespace

// A highlight keeps its energy as it sharpens: under a point light at the
// camera, a square of specularity 1 (diffuse 0) at z = 5 shows at each pixel
// the highlight lobe's weight towards the light, the cosine lobe of width
// w = pi / (2 (n + 1)) for the exponent n = 2^(10 glossiness): pi / (4 w) x
// cos(a pi / (2 w)) with a = 1 - R.L = 2 sin^2(theta), theta the pixel's
// angle off the axis. The peak is (n + 1) / 2 times the light (the
// normalised lobe's), and the half-maximum circle has a = 2 w / 3.
TEST_F(AnalyticScenes, SpecularHighlightRisesAsItNarrows)
{
    const float light = 0.02f;
    for (const float g : {0.4f, 0.5f, 0.6f}) {
        const std::unique_ptr<Bitmap> b =
            renderAlongZ("vertexMap qp, 3, fixedSize, 4;\n"
                         "vertex3d qp, 0, (-4, -4, 5); vertex3d qp, 1, (4, -4, 5);\n"
                         "vertex3d qp, 2, (4, 4, 5); vertex3d qp, 3, (-4, 4, 5);\n"
                         "mesh q; meshOp q, points, qp; meshAddPoly q, 0, {3, 2, 1, 0};\n"
                         "material m; materialSet m, diffuse, 0; materialSet m, specularity, 1;\n"
                         "materialSet m, glossiness, " + std::to_string(g) + ";\n"
                         "meshOp q, tag, 0, material, m;\n"
                         "group select, \"quad\"; group attachSet, mesh, q; group select;\n"
                         "lightAdd point, (0, 0, 0), (0.02, 0.02, 0.02);\n");
        ASSERT_NE(b, nullptr);
        const float n = std::pow(2.0f, 10.0f * g);
        const float w = float(kPiD) / (2.0f * (n + 1.0f));
        const float peak = light * (n + 1.0f) / 2.0f;
        int32_t over = 0, expectedOver = 0, off = 0;
        float top = 0.0f;
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                const float v = b->getPixelRGB(x, y).r;
                const Vec3f d = pixelRay(x, y);
                const float a = 2.0f * (1.0f - d.z * d.z);
                const float expected =
                    a < w ? light * float(kPiD) / (4.0f * w) * std::cos(a * float(kPiD) / (2.0f * w)) : 0.0f;
                off += std::fabs(v - expected) > 0.01f * peak + 1e-4f;
                top = std::max(top, v);
                over += v > peak / 2.0f;
                expectedOver += a < 2.0f * w / 3.0f;
            }
        EXPECT_NEAR(top, peak, 0.01f * peak) << "glossiness " << g;
        EXPECT_EQ(off, 0) << "glossiness " << g;
        // The half-maximum disc, in pixels (radius 23, 16 and 11.5).
        EXPECT_NEAR(over, expectedOver, 0.03 * expectedOver) << "glossiness " << g;
    }
}

// surface fresnel weighs its base by f = |N.D|^pow x amp + dc: a ball of a
// constant colour 0.8 at z = 5 (radius 1) before the camera shows 0.8 f at
// every pixel, N.D taken analytically from the pixel's ray.
TEST_F(AnalyticScenes, FresnelSurfaceWeighsItsBase)
{
    struct Case {
        float dc, amp, pow;
    };
    for (const Case c : {Case{0.5f, 0, 0}, Case{0, 1, 1}, Case{0, 1, 4}, Case{0.25f, 0.5f, 2}}) {
        char fresnel[96];
        std::snprintf(fresnel, sizeof fresnel, "surface f, fresnel, base, %g, %g, %g;\n", c.dc, c.amp, c.pow);
        const std::unique_ptr<Bitmap> b = renderAlongZ(std::string("blend solid, default;\n"
                                                                   "texture grey, color, (0.8, 0.8, 0.8);\n"
                                                                   "surface base, color, grey;\n") +
                                                       fresnel + "objectAdd sphere, (0, 0, 5), 1, f, solid;\n");
        ASSERT_NE(b, nullptr);
        const auto expected = [&c](int32_t x, int32_t y, float& value) {
            const Vec3f d = pixelRay(x, y);
            float t0, t1;
            // The rim, where N.D changes fast across a pixel, is left out.
            if (!sphereChord(d, Vec3f{0, 0, 5}, 1.0f, t0, t1) || t1 - t0 < 0.6f) return false;
            const Vec3f nrm = d * t0 - Vec3f{0, 0, 5};
            value = 0.8f * (std::pow(std::fabs(dot(nrm, d)), c.pow) * c.amp + c.dc);
            return true;
        };
        int32_t seen = 0;
        EXPECT_EQ(redPixelsOff(*b, expected, 0.01f, seen), 0) << c.dc << ", " << c.amp << ", " << c.pow;
        EXPECT_GT(seen, 400);
    }
}

// A transparent ball (absorption length L) before a wall of constant 0.8
// passes exp(-chord / L) of the wall at every pixel, smoothly: the chord
// is the way through the ball, not the air behind it. L = 1e6 is clear: the
// ball cannot be told from the wall.
TEST_F(AnalyticScenes, TransparentBallAbsorbsAlongItsChord)
{
    for (const float length : {4.0f, 1e6f}) {
        const std::string l = std::to_string(length);
        const std::unique_ptr<Bitmap> b =
            renderAlongZ("blend nb, none;\n"
                         "texture grey, color, (0.8, 0.8, 0.8); surface wallS, color, grey;\n"
                         "objectAdd wall, (0, 0, 8), (0, 0, -1), wallS, nb;\n"
                         "surface clear, transparent, (" + l + ", " + l + ", " + l + ", 1);\n"
                         "objectAdd sphere, (0, 0, 5), 1, clear, nb;\n");
        ASSERT_NE(b, nullptr);
        int32_t inBall = 0;
        const auto expected = [&](int32_t x, int32_t y, float& value) {
            float t0, t1, chord = 0.0f;
            if (sphereChord(pixelRay(x, y), Vec3f{0, 0, 5}, 1.0f, t0, t1)) {
                chord = t1 - t0;
                // The rim changes fast across a pixel.
                if (chord < 0.6f) return false;
                ++inBall;
            }
            value = 0.8f * std::exp(-chord / length);
            return true;
        };
        int32_t seen = 0;
        EXPECT_EQ(redPixelsOff(*b, expected, 0.005f, seen), 0) << "absorption length " << length;
        EXPECT_GT(inBall, 400);
    }
}

// The cell surface keeps its bands beside an ambient light: a light
// without a direction neither lights nor shadows a band. Each pixel of the
// ball is a band's colour times the point light's, the unlit or the
// outline colour, and the picture is the one without the ambient light.
TEST_F(AnalyticScenes, CellSurfaceKeepsItsBandsBesideAnAmbientLight)
{
    const std::string ball =
        "blend solid, default;\n"
        "surface S, cell, (1, 0.2, 0.1), 0.8, (0.6, 0.1, 0.05), 0.3, (0.2, 0.05, 0), (0, 0, 0.3), 0.1, "
        "(0, 0, 0), 0.25, 0.03;\n"
        "objectAdd sphere, (0, 0, 5), 1, S, solid;\n"
        "lightAdd point, (-3, 4, 0), (0.9, 0.9, 0.9);\n";
    const std::unique_ptr<Bitmap> plain = renderAlongZ(ball);
    const std::unique_ptr<Bitmap> ambient = renderAlongZ(ball + "lightAdd ambient, (0.15, 0.15, 0.15);\n");
    ASSERT_TRUE(plain && ambient);
    // The three bands, the unlit colour, the outline, the highlight (the light's colour).
    const Vec3f bands[] = {Vec3f{0.9f, 0.18f, 0.09f}, Vec3f{0.54f, 0.09f, 0.045f}, Vec3f{0.18f, 0.045f, 0},
                           Vec3f{0, 0, 0.3f}, Vec3f{0, 0, 0}, Vec3f{0.9f, 0.9f, 0.9f}};
    // The picture's shared-exponent pixels hold 0.9 to 0.004.
    int32_t counts[6] = {}, other = 0, differ = 0;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            float t0, t1;
            if (!sphereChord(pixelRay(x, y), Vec3f{0, 0, 5}, 1.0f, t0, t1)) continue;
            const rgb p = ambient->getPixelRGB(x, y), q = plain->getPixelRGB(x, y);
            differ += p.r != q.r || p.g != q.g || p.b != q.b;
            int32_t k = 0;
            while (k < 6 && (std::fabs(p.r - bands[k].x) > 6e-3f || std::fabs(p.g - bands[k].y) > 6e-3f ||
                             std::fabs(p.b - bands[k].z) > 6e-3f))
                ++k;
            if (k < 6) ++counts[k];
            else ++other;
        }
    EXPECT_EQ(differ, 0);
    // Every band and the unlit side show, each pixel in one of them.
    for (int32_t k = 0; k < 4; ++k) EXPECT_GT(counts[k], 20) << "band " << k;
    EXPECT_EQ(other, 0);
}

// shaderNode mix weighs each input, as a background and as a material's
// colour; extractAlpha of a colour takes its alpha. Backgrounds: the centre
// of the picture is the weighted sum; the quad (diffuse 0.8 under a light
// of 0.5 straight above) shows 0.4 x the colour.
TEST_F(AnalyticScenes, MixWeighsItsInputsAndExtractAlphaTakesAColoursAlpha)
{
    struct Case {
        const char* nodes;
        Vec3f expected;
    };
    const char* const kRedBlue = "shaderNode r, background, color, (1, 0, 0, 1);\n"
                                 "shaderNode b, background, color, (0, 0, 1, 1);\n";
    const Case backgrounds[] = {
        {"shaderNode x, mix, {r, b}, {(0.25, 0.25, 0.25, 0.25), (0.75, 0.75, 0.75, 0.75)};\n", {0.25f, 0, 0.75f}},
        {"shaderNode x, mix, {r, b}, {(0.5, 0.5, 0.5, 0.5), (0.5, 0.5, 0.5, 0.5)};\n", {0.5f, 0, 0.5f}},
        {"shaderNode x, mix, {r, b}, {(1, 1, 1, 1), (0, 0, 0, 0)};\n", {1, 0, 0}},
        {"shaderNode x, mix, {r}, {(0.5, 0.5, 0.5, 0.5)};\n", {0.5f, 0, 0}},
        {"shaderNode x, mix, {r, b}, {(0.5, 0, 0, 1), (0, 0, 0.25, 1)};\n", {0.5f, 0, 0.25f}},
        {"shaderNode w, background, color, (1, 1, 1, 0.3);\nshaderNode x, extractAlpha, w;\n", {0.3f, 0.3f, 0.3f}},
    };
    for (const Case& c : backgrounds)
        expectColourNear(renderedPixel(std::string("sett renderInfo, '';\nblend solid, default;\n") + kRedBlue +
                                           c.nodes +
                                           "background shader, x;\n"
                                           "camera perspective, (16, -16), 2, (0, 0, 0)@<>;\n"
                                           "sett outputTo, \"out.hdr\";\nrender;\n",
                                       8, 8),
                         c.expected, 0.005f, c.nodes);
    const Case colours[] = {
        {"shaderNode x, mix, {tr, tb}, {(0.25, 0.25, 0.25, 0.25), (0.75, 0.75, 0.75, 0.75)};\n",
         {0.1f, 0, 0.3f}},
        {"shaderNode x, mix, {tr}, {(0.5, 0.5, 0.5, 0.5)};\n", {0.2f, 0, 0}},
        {"metaTexture tw; metaTextureSet tw, color, (1, 1, 1, 0.3);\nshaderNode x, extractAlpha, tw;\n",
         {0.12f, 0.12f, 0.12f}},
    };
    const std::string textures = "metaTexture tr; metaTextureSet tr, color, (1, 0, 0, 1);\n"
                                 "metaTexture tb; metaTextureSet tb, color, (0, 0, 1, 1);\n";
    // At the centre the light comes in at cos 0.999+.
    for (const Case& c : colours)
        expectColourNear(renderedPixel(floorQuadScene(textures + c.nodes,
                                                      "material paint; materialSet paint, texture, color, x;\n",
                                                      "lightAdd point, (0, 1, 0), (0.5, 0.5, 0.5);\n"),
                                       16, 16),
                         c.expected, 0.003f, c.nodes);
}

// A blurred mirror under a uniform background light of 0.5 reflects 0.5,
// whether the reflection also takes the lights and whether the light
// weighs itself against the reflected rays: the background counts once.
TEST_F(AnalyticScenes, BlurredMirrorCountsABackgroundLightOnce)
{
    for (const char* options : {"", "materialSet paint, reflectionBlurLights, 1;\n",
                                "materialSet paint, reflectionBlurLights, 1;\nlightOp L, lobeWeighting, 1;\n"}) {
        const LaunchResult r = script(floorQuadScene("shaderNode bgn, background, color, (0.5, 0.5, 0.5, 1);\n"
                                                     "background shader, bgn;\nlight L, background, bgn;\n",
                                                     std::string("material paint; materialSet paint, reflection, 1;\n"
                                                                 "materialSet paint, diffuse, 0;\n"
                                                                 "materialSet paint, reflectionBlur, 0.5;\n") +
                                                         options,
                                                     "lightAdd symbol, L;\n"));
        ASSERT_EQ(r.status, 0) << r.out;
        std::unique_ptr<Bitmap> b = image("out.hdr");
        ASSERT_NE(b, nullptr) << r.out;
        EXPECT_NEAR(regionMean(*b, 8, 8, 16, 16), 0.5, 0.01) << options;
    }
}

// meshesOptions surfaceFlags: a red material quad (diffuse 0.8) under an
// ambient light of 0.5 and a point light of 0.5 straight above shows
// 0.8 x (1, 0, 0); flag 1 turns the lights off (black), flag 2 the colour
// texture (white, 0.8).
TEST_F(AnalyticScenes, MeshSurfaceFlagsTurnLightsAndTexturesOff)
{
    struct Case {
        int32_t flags;
        Vec3f expected;
    };
    for (const Case c : {Case{0, {0.8f, 0, 0}}, Case{1, {0, 0, 0}}, Case{2, {0.8f, 0.8f, 0.8f}}})
        expectColourNear(
            renderedPixel(
                floorQuadScene("meshesOptions surfaceFlags, " + std::to_string(c.flags) + ";\n",
                               "material paint; materialSet paint, color, (1, 0, 0);\n",
                               "lightAdd ambient, (0.5, 0.5, 0.5);\nlightAdd point, (0, 1, 0), (0.5, 0.5, 0.5);\n"),
                16, 16),
            c.expected, 0.004f, "flags " + std::to_string(c.flags));
}

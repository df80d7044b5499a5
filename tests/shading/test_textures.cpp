// Textures: constants, mixes and filters at hand-computed points, the side
// and cone selections, the wireframe, and image textures over a PNG that
// ImageMagick wrote.
#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/module.h"
#include "geometry/shapes/triangles.h"
#include "image/imageio.h"
#include "raytrace/scene/objectholder.h"
#include "shading/colour/tonemappers.h"
#include "shading/textures/mappings.h"
#include "shading/textures/texture.h"
#include "shading/textures/textures_bitmap.h"
#include "tests/testutil.h"

namespace {

// Checks textures against hand-computed values along two routes: evaluateAtHit on a hand-filled
// ray hit, and evaluate at a bare point. Hit bundles the trace state and ray context for the first
// route, and tests edit its point, flags, differentials or time between calls. The context is
// initialised with the address of its sibling ts, so a copied Hit would still lean on the old one.
// The bitmap test takes its reference from ImageMagick's text dump of the same PNG, and needs the
// module set initialised before loading and released after the image is freed.
struct Hit {
    TraceState ts;
    RayContextD r;
    // With the default normal +z, a direction with negative z meets the front and one with
    // positive z the back. All three normals are set alike, so it does not matter which one a
    // texture reads.
    explicit Hit(const Vec3f& d, const Vec3f& n = {0, 0, 1})
    {
        ts.init(0, 0);
        r.rc.initBare(&ts);
        r.rc.direction = normalize(d);
        r.rc.t = 2.0f;
        r.rc.point = Vec3f{0, 0, 0};
        r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = n;
    }
    Rgba at(Texture& t)
    {
        Rgba c;
        t.evaluateAtHit(c, r.rc);
        return c;
    }
};

// The route without a ray: a texture that depends on direction or shape has to fall back to a
// fixed answer here.
Rgba at(Texture& t, const Vec3f& p = {0, 0, 0})
{
    Rgba c;
    t.evaluate(c, p);
    return c;
}

// The tolerance is absolute and per channel; 0 demands equality, and a NaN in either colour fails.
void expectRgba(const Rgba& a, const Rgba& b, float tol = 1e-6f)
{
    EXPECT_NEAR(a.r, b.r, tol);
    EXPECT_NEAR(a.g, b.g, tol);
    EXPECT_NEAR(a.b, b.b, tol);
    EXPECT_NEAR(a.a, b.a, tol);
}

}  // namespace

TEST(Textures, Constants)
{
    Hit h({0, 0, -1});
    t_color c(Rgba{0.2f, 0.4f, 0.6f, 0.8f});
    expectRgba(h.at(c), Rgba{0.2f, 0.4f, 0.6f, 0.8f});
    expectRgba(at(c), Rgba{0.2f, 0.4f, 0.6f, 0.8f});
    // The mean covers the colour channels and leaves alpha out: (0.2 + 0.4 + 0.6) / 3 = 0.4, where
    // counting 0.8 would give 0.5.
    EXPECT_NEAR(c.meanValue(), 0.4f, 1e-6f);
    t_color def;
    expectRgba(at(def), Rgba{1, 1, 1, 1});
    TextureError err;
    EXPECT_EQ(err.textureFlags(), 125u);
    expectRgba(h.at(err), Rgba{0, 0, 0, 0});
    Vec3f k;
    EXPECT_TRUE(err.constantColor(k));
    EXPECT_EQ(err.meanValue(), 0.0f);
    TexturePureAlpha pa;
    // The two routes differ in alpha: 0 at a hit, 1 at a bare point.
    expectRgba(h.at(pa), Rgba{0, 0, 0, 0});
    expectRgba(at(pa), Rgba{0, 0, 0, 1});
    struct NoConstant final : Texture {} plain;
    EXPECT_EQ(plain.meanValue(), 1.0f);
    // Filled with fives so that the 0 found in g[3] must have been written by the call.
    float g[4] = {5, 5, 5, 5};
    EXPECT_EQ(plain.evaluateGradient(g, h.r.rc), 1.0f);
    EXPECT_EQ(g[3], 0.0f);
}

TEST(Textures, MixesAndFilters)
{
    Hit h({0, 0, -1});
    t_color a(Rgba{0.5f, 0.25f, 1.0f, 0.5f}), white(Rgba{1, 1, 1, 1}), black(Rgba{0, 0, 0, 0});
    t_color b(Rgba{0.5f, 0.5f, 0.0f, 0.5f});
    TextureFilterTexture mult(&a, &b);
    // Channel by channel, alpha included: 0.5 * 0.5, 0.25 * 0.5, 1 * 0 and 0.5 * 0.5.
    expectRgba(h.at(mult), Rgba{0.25f, 0.125f, 0.0f, 0.25f});
    expectRgba(at(mult), Rgba{0.25f, 0.125f, 0.0f, 0.25f});
    // The mean is an estimate from the two inputs' means, (0.583 + 0.333) / 2 = 0.458, and not the
    // mean of the product, which would be 0.125.
    EXPECT_NEAR(mult.meanValue(), (a.meanValue() + b.meanValue()) / 2, 1e-6f);

    // B black gives white (alpha from A); B white gives A.
    TextureFilterTextureMultiplyAndAddNegative neg1(&a, &black), neg2(&a, &white);
    expectRgba(h.at(neg1), Rgba{1, 1, 1, 0.5f});
    expectRgba(at(neg2), Rgba{0.5f, 0.25f, 1.0f, 0.5f});

    // The alpha of a comes out as an opaque grey. 0.5 lies halfway between the bounds 0.2 and 0.8,
    // so it stays 0.5.
    TextureFilterAlpha alpha(&a, 0.2f, 0.8f);
    expectRgba(h.at(alpha), Rgba{0.5f, 0.5f, 0.5f, 1});

    // The tint scales colour only: 0.5 * 2, 0.25 * 1, 1 * 0.5, with alpha kept at 0.5.
    TextureFilterColor tint(&a, Vec3f{2, 1, 0.5f});
    expectRgba(h.at(tint), Rgba{1.0f, 0.25f, 0.5f, 0.5f});
    // Again an estimate: the mean of a times the tint's average 3.5 / 3, about 0.681, while the
    // tinted colour itself averages 0.583.
    EXPECT_NEAR(tint.meanValue(), a.meanValue() * 3.5f / 3, 1e-6f);

    // White B, range 1, start 0, amount t: transparency 1 - a (1 - t).
    TextureFilterAlphaWithTransparency tr(&a, &white, 1.0f, 0.0f, 0.3f);
    // 1 - 0.5 * 0.7 = 0.65 for the colour; the alpha checked below is 0.3 * 0.5 = 0.15.
    const float expected = 1 - 0.5f * (1 - 0.3f);
    Rgba c = h.at(tr);
    EXPECT_NEAR(c.r, expected, 1e-6f);
    EXPECT_NEAR(c.a, 0.3f * 0.5f, 1e-6f);

    // Gamma 0.5 at exposure 1 squares a channel: 0.5 becomes 0.25 and 1 stays 1. Alpha bypasses
    // the mapper.
    tm_gamma_exposure gamma(0.5f, 1.0f);
    TextureInputToneMapper linear(&a, &gamma);
    Rgba l = h.at(linear);
    EXPECT_NEAR(l.r, 0.25f, 1e-6f);
    EXPECT_NEAR(l.b, 1.0f, 1e-6f);
    EXPECT_EQ(l.a, 0.5f);
}

TEST(Textures, SidesConesAndFresnel)
{
    t_color front(Rgba{1, 0, 0, 1}), back(Rgba{0, 0, 1, 1});
    TextureDoubleSided two(&front, &back);
    Hit seenFront({0, 0, -1}), seenBack({0, 0, 1});
    expectRgba(seenFront.at(two), Rgba{1, 0, 0, 1});
    expectRgba(seenBack.at(two), Rgba{0, 0, 1, 1});
    expectRgba(at(two), Rgba{1, 0, 0, 1});  // no hit: always the front

    TextureNormalSpotCone cone(&front, 0.2f, 0.5f);
    EXPECT_FLOAT_EQ(cone.cos2, std::cos(0.5f));
    // Angles are in radians from the reversed normal. 0.4 is past the first angle but within the
    // second and still gets the full colour; 0.6 is beyond both and gets opaque black.
    Hit inside({std::sin(0.4f), 0, -std::cos(0.4f)}), outside({std::sin(0.6f), 0, -std::cos(0.6f)});
    expectRgba(inside.at(cone), Rgba{1, 0, 0, 1});
    expectRgba(outside.at(cone), Rgba{0, 0, 0, 1});
    // (1 - cos 0.5) / 2, about 0.061, is the share of the whole sphere of directions that a cone
    // of half-angle 0.5 covers.
    EXPECT_NEAR(cone.meanValue(), front.meanValue() * (1 - std::cos(0.5f)) / 2, 1e-6f);

    t_color white(Rgba{1, 1, 1, 1});
    t_fresnel fr(&white, 1.0f, 0.5f, 1.5f);
    Rgba c = seenFront.at(fr);
    // Head-on reflectance for index 1.5 is ((1.5 - 1) / (1.5 + 1))^2 = 0.04, added to the 0.5
    // offset. Without a hit there is no angle, and the offset alone remains.
    EXPECT_NEAR(c.r, 0.04f + 0.5f, 1e-6f);
    expectRgba(at(fr), Rgba{0.5f, 0.5f, 0.5f, 1});
}

TEST(Textures, LogicOr)
{
    t_color g4(Rgba{0.4f, 0.4f, 0.4f, 1}), g6(Rgba{0.6f, 0.6f, 0.6f, 1}), g5(Rgba{0.5f, 0.5f, 0.5f, 1});
    Texture* both[2] = {&g4, &g6};
    Texture* half[1] = {&g5};
    // One input above a half is enough for white, exactly 0.5 does not count, and an empty list
    // gives opaque black.
    TextureLogicOr any(both, 2), strict(half, 1), none(nullptr, 0);
    Hit h({0, 0, -1});
    expectRgba(h.at(any), Rgba{1, 1, 1, 1});
    expectRgba(at(strict), Rgba{0, 0, 0, 1});
    expectRgba(at(none), Rgba{0, 0, 0, 1});
}

TEST(Textures, UvWireframe)
{
    ObjectHolder group;
    // Taken from the group's shape pool, so group must stay alive as long as the hits point at the
    // triangle.
    sh_triangle* t = newTriangle(false, group.shapePool());
    ASSERT_NE(t, nullptr);
    t->setPoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    t_uv_wire wire(Rgba{1, 0, 0, 1}, Rgba{0, 0, 1, 1}, 1.0f, 2.0f);
    EXPECT_EQ(wire.textureFlags(), 0u);
    // A line colour with alpha below 1 is enough to raise the flag that the opaque pair leaves
    // clear.
    t_uv_wire faded(Rgba{1, 0, 0, 0.5f}, Rgba{0, 0, 1, 1}, 1.0f, 2.0f);
    EXPECT_EQ(faded.textureFlags(), 0x10u);
    Hit h({0, 0, -1});
    h.r.rc.hitShape = t;
    h.r.rc.point = Vec3f{0.5f, 0.001f, 0};  // on the first edge
    // Without differentials: the fill.
    expectRgba(h.at(wire), Rgba{0, 0, 1, 1});
    // The flag and the differentials go together: the flag says that r.d may be read, so both are
    // set before the next evaluation.
    h.r.rc.flags |= RC_DIFFERENTIALS;
    h.r.d = RayDifferentials{};
    h.r.d.dPdx = Vec3f{0.01f, 0, 0};
    h.r.d.dPdy = Vec3f{0, 0.01f, 0};
    // The point is 0.001 from the edge, 0.001 / 0.005 = 0.2 footprints, which is inside the line
    // width of 1.
    expectRgba(h.at(wire), Rgba{1, 0, 0, 1});
    // Far inside: the fill; in the fade band a blend (footprint s = 0.005).
    h.r.rc.point = Vec3f{0.3f, 0.3f, 0};
    // The nearest edge is now the slanted one, about 0.28 away or 56 footprints, far beyond line
    // and fade.
    expectRgba(h.at(wire), Rgba{0, 0, 1, 1});
    h.r.rc.point = Vec3f{0.3f, 0.01f, 0};  // g = 0.01 / 0.005 - 1 = 1, u = 0.5
    // Halfway through the fade of width 2 the two colours weigh the same: half red, half blue.
    expectRgba(h.at(wire), Rgba{0.5f, 0, 0.5f, 1}, 1e-4f);
    // An oblique ray measures the footprint across its own plane the same way.
    Hit o({0.6f, 0, -0.8f});
    o.r.rc.hitShape = t;
    o.r.rc.flags |= RC_DIFFERENTIALS;
    o.r.d = h.r.d;
    o.r.rc.point = Vec3f{0.5f, 0.001f, 0};
    expectRgba(o.at(wire), Rgba{1, 0, 0, 1});
    o.r.rc.point = Vec3f{0.3f, 0.3f, 0};
    expectRgba(o.at(wire), Rgba{0, 0, 1, 1});
}

namespace {

// ImageMagick's own reading of a file: the 8-bit value of every pixel.
struct ImPixel {
    // Column and row, counted from the top left pixel.
    int x, y;
    unsigned r, g, b;
};

// Parses lines such as "0,0: (255,0,0) #FF0000 red". The result is empty when the command cannot
// be started or prints no such line, so callers must check the count.
std::vector<ImPixel> imageMagickPixels(const std::string& file)
{
    std::vector<ImPixel> out;
    FILE* p = popen(("convert " + file + " -depth 8 txt:").c_str(), "r");
    if (!p) return out;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        ImPixel px;
        const char* hash = std::strchr(line, '#');
        // The header line starts with '#' itself and would otherwise be searched for a colour.
        if (line[0] == '#' || !hash) continue;
        if (std::sscanf(line, "%d,%d:", &px.x, &px.y) != 2) continue;
        // Two hex digits per channel hold because of -depth 8; a fourth pair for alpha would be
        // ignored.
        if (std::sscanf(hash, "#%2x%2x%2x", &px.r, &px.g, &px.b) != 3) continue;
        out.push_back(px);
    }
    pclose(p);
    return out;
}

}  // namespace

TEST(Textures, BitmapOverAnImageMagickPng)
{
    testutil::ScratchDir dir;
    ASSERT_TRUE(dir.make("textures"));
    const std::string file = dir / "t.png";
    // The four coloured points lie unsymmetrically on white, so a flipped or transposed image or
    // swapped channels would show. The quotes keep the shell from reading '#' as a comment.
    const std::string make = "convert -size 4x3 xc:white -fill '#ff0000' -draw 'point 0,0' -fill '#00ff80' -draw "
                             "'point 3,2' -fill '#204060' -draw 'point 1,1' -fill '#c0a010' -draw 'point 2,0' " +
                             file + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    std::vector<ImPixel> ref = imageMagickPixels(file);
    // 4 * 3 pixels; this also keeps the comparison loops below from passing on an empty list.
    ASSERT_EQ(ref.size(), 12u);

    ModuleSet* modules = engineModuleSet();
    // The order matters: clear the set, register the image module in it, then init, and only then
    // load.
    std::memset(modules, 0, sizeof *modules);
    registerImageioModule();
    ASSERT_TRUE(modules->init(nullptr));
    std::unique_ptr<Bitmap> image(loadImage(file.c_str(), nullptr));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width(), 4);
    ASSERT_EQ(image->height(), 3);

    // One texture unit per pixel: pixel (x, y) centred at (x + 0.5, y + 0.5).
    m_rect rect(0, 0, {1, 0, 0}, {0, 1, 0}, {0.25f, 0, 0}, {0, 1.0f / 3.0f, 0});
    // Both textures work on the raw image pointer, so image is kept until their last use.
    TextureBitmap tex(&rect, image.get());
    EXPECT_EQ(tex.textureFlags(), 64u | TF_NODE_SPACE);  // an opaque image: no alpha flag
    TextureBitmapLod lod(&rect, image.get(), MipSampleParams{0.0f, 1});
    Hit h({0, 0, -1});
    for (const ImPixel& p : ref) {
        // At the centre of a pixel its neighbours carry no weight, so the file's own value must
        // come back.
        const Vec3f centre{float(p.x) + 0.5f, float(p.y) + 0.5f, 0};
        const Rgba want{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1.0f};
        expectRgba(at(tex, centre), want, 1e-5f);
        h.r.rc.point = centre;
        expectRgba(h.at(tex), want, 1e-5f);
        expectRgba(h.at(lod), want, 1e-5f);  // no differentials: the finest level
    }
    // Coordinates that are not finite read the clear border, whatever the image.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const Vec3f& bad : {Vec3f{nan, 0.5f, 0}, Vec3f{0.5f, inf, 0}}) {
        expectRgba(at(tex, bad), Rgba{0, 0, 0, 0}, 0.0f);
        h.r.rc.point = bad;
        expectRgba(h.at(tex), Rgba{0, 0, 0, 0}, 0.0f);
        expectRgba(h.at(lod), Rgba{0, 0, 0, 0}, 0.0f);
    }
    const float mean = tex.meanValue();
    float sum = 0;
    for (const ImPixel& p : ref) sum += (p.r + p.g + p.b) / 255.0f / 3.0f;
    // The mean is taken over the three colour channels of the 12 pixels.
    EXPECT_NEAR(mean, sum / 12.0f, 1e-5f);
    // The image goes while the module that loaded it is still up.
    image.reset();
    modules->release();
}

TEST(Textures, RotatedDirectionAndConstantVisit)
{
    // Answers the direction it is evaluated along.
    struct Dir final : Texture {
        void evaluateAtHit(Rgba& out, RayContext& rc) override
        {
            out = Rgba{rc.direction.x, rc.direction.y, rc.direction.z, 1};
        }
    } dir;
    // A quarter turn about z (rows as axes): x goes to y.
    Mat3f quarter = Mat3f::identity();
    // Row i is where axis i ends up: x becomes (0, 1, 0) and y becomes (-1, 0, 0).
    quarter.setRow(0, {0, 1, 0});
    quarter.setRow(1, {-1, 0, 0});
    TextureRevDirRotatorWithFilter rot(&dir, Vec3f{2, 2, 2}, quarter, nullptr);
    Hit h({1, 0, 0});
    const Vec3f d = h.r.rc.direction;
    Rgba c = h.at(rot);
    // The direction (1, 0, 0) turns to (0, 1, 0), and the filter of 2 doubles the returned colour.
    EXPECT_NEAR(c.g, 2.0f, 1e-6f);
    EXPECT_NEAR(c.r, 0.0f, 1e-6f);
    // The rotator changes the direction in the shared context for the inner call and must put it
    // back, or later evaluations on this ray would see the turned one.
    EXPECT_EQ(h.r.rc.direction, d);
    // With an envelope the direction first enters the frame whose axes the
    // envelope's angles give at the ray's time (its coordinates along those
    // axes), then goes through the stored rotation.
    struct Turning final : RotationEnvelope {
        Vec3f anglesAt(float time) override { return {1.2f * time, 0.4f * time, -0.3f * time}; }
    } turning;
    for (float time : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(time);
        // Reaches the rotator through the context's pointer to ts. At time 0 all angles are 0,
        // which leaves the stored rotation alone; at 0.5 they are 0.6, 0.2 and -0.15.
        h.ts.time = time;
        const Vec3f a = turning.anglesAt(time);
        const Mat3f axes = Mat3f::fromAngles(a.x, a.y, a.z);
        const Vec3f local{dot(d, axes.row(0)), dot(d, axes.row(1)), dot(d, axes.row(2))};
        const Vec3f want = quarter.row(0) * local.x + quarter.row(1) * local.y + quarter.row(2) * local.z;
        TextureRevDirRotatorWithFilter rot2(&dir, Vec3f{1, 1, 1}, quarter, &turning);
        const Rgba got = h.at(rot2);
        EXPECT_NEAR(got.r, want.x, 1e-6f);
        EXPECT_NEAR(got.g, want.y, 1e-6f);
        EXPECT_NEAR(got.b, want.z, 1e-6f);
        EXPECT_EQ(h.r.rc.direction, d);
    }

    t_color c2(Rgba{0.25f, 0.5f, 1.0f, 0.5f});
    tm_gamma_exposure g(0.5f, 1.0f);
    // The mapper rewrites the stored colour in place, 0.25 squared being 0.0625, and leaves alpha
    // alone. The result tells whether the texture accepted the visit; TextureWhite declines.
    EXPECT_TRUE(c2.visitConstant(g));
    EXPECT_NEAR(c2.colour.r, 0.0625f, 1e-6f);
    EXPECT_EQ(c2.colour.a, 0.5f);
    TextureError err;
    EXPECT_TRUE(err.visitConstant(g));
    TextureWhite w;
    EXPECT_FALSE(w.visitConstant(g));
}

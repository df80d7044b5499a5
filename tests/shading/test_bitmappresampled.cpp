// The presampled backdrop bitmap: its chain over a texture known only by
// direction, its filtered lookups, and the bitmap textures' bump values.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/threads.h"
#include "geometry/raycontext.h"
#include "image/bitmap_templates.h"
#include "shading/textures/bitmappresampled.h"
#include "shading/textures/mappings.h"
#include "shading/textures/texture.h"
#include "shading/textures/textures_bitmap.h"

namespace {

// Red is the direction's y, green its x, blue constant: a backdrop that
// changes over the sphere.
class DirectionTexture final : public Texture {
public:
    void evaluateAtHit(Rgba& out, RayContext& rc) override
    {
        out = Rgba{rc.direction.y, rc.direction.x, 0.25f, 1.0f};
    }
};

void standardSphere(m_sphereDirections& m)
{
    m.A0 = {1, 0, 0};
    m.A1 = {0, 1, 0};
    m.A2 = {0, 0, 1};
    m.k = float(1.0 / (2.0 * 3.14159265358979));
}

struct Presampled {
    m_sphereDirections mapping;
    std::unique_ptr<BitmapPresampledTexture> bitmap{new BitmapPresampledTexture};
    Presampled(Texture* source, int32_t w, int32_t h)
    {
        standardSphere(mapping);
        bitmap->setSize(w, h);
        bitmap->sourceTexture = source;
        bitmap->sourceMapping = &mapping;
    }
};

TEST(BitmapPresampled, StorageQueryAndLookupsBeforeTheChain)
{
    DirectionTexture dir;
    Presampled p(nullptr, 16, 8);
    EXPECT_FALSE(p.bitmap->hasPixels());  // no source: presampled (again) next time
    EXPECT_EQ(p.bitmap->buildPresampled(nullptr, 1), 0);
    EXPECT_EQ(p.bitmap->levels, nullptr);
    p.bitmap->sourceTexture = &dir;
    EXPECT_TRUE(p.bitmap->hasPixels());
    // No chain yet: the filtered lookup reads level 0 alone.
    const TexCoordDeriv c{0.3f, 0.6f, 0.5f, 0.0f, 0.0f, 0.5f};
    const MipSampleParams m{0.0f, 4};
    const rgba a = p.bitmap->sampleRGBAFiltered(c, m), b = p.bitmap->sampleRGBA(0.3f, 0.6f);
    EXPECT_EQ(a.r, b.r);
    EXPECT_EQ(a.g, b.g);
    EXPECT_EQ(p.bitmap->levels, nullptr);
    p.bitmap->clear();
    EXPECT_EQ(p.bitmap->width(), 0);
    EXPECT_FALSE(p.bitmap->hasPixels());
}

TEST(BitmapPresampled, ChainLevelsAndTheLastLevelAverage)
{
    DirectionTexture dir;
    Presampled p(&dir, 1024, 512);
    ASSERT_EQ(p.bitmap->buildMipLevels(), 1);
    ASSERT_EQ(p.bitmap->levelCount, 11);
    EXPECT_EQ(p.bitmap->levels[1]->width(), 512);
    EXPECT_EQ(p.bitmap->levels[10]->width(), 1);
    EXPECT_EQ(p.bitmap->levels[10]->height(), 1);
    // Level 0 holds the source: pixel (x, y) looks along the direction of
    // its centre, within what a 2 x 2 area mean moves.
    const float uv[2] = {(100 + 0.5f) / 1024, (300 + 0.5f) / 512};
    RayContextD r{};
    p.mapping.directionFromUv(uv, r.rc);
    const rgba px = p.bitmap->getPixelRGBA(100, 300);
    EXPECT_NEAR(px.r, r.rc.direction.y, 2e-3f);
    EXPECT_NEAR(px.g, r.rc.direction.x, 2e-3f);
    // Level 1 is sampled, not averaged: the mean of its pixels is the last
    // level, which a footprint beyond the chain returns.
    Bitmap& l1 = *p.bitmap->levels[1];
    double sum = 0;
    for (int32_t y = 0; y < l1.height(); ++y)
        for (int32_t x = 0; x < l1.width(); ++x) sum += l1.getPixelRGBA(x, y).r;
    const double mean = sum / (double(l1.width()) * l1.height());
    const rgba last = p.bitmap->sampleRGBAFiltered(TexCoordDeriv{0.5f, 0.5f, 4.0f, 0, 0, 4.0f}, MipSampleParams{0, 4});
    EXPECT_NEAR(last.r, mean, 1e-5);
    EXPECT_NEAR(last.b, 0.25f, 1e-6f);
    // Over the sphere's area the mean of y is 0; the equirectangular pixels
    // weigh each row alike, and the rows are symmetric.
    EXPECT_NEAR(last.r, 0.0f, 1e-4f);
}

TEST(BitmapPresampled, AnisotropicTapsAlongTheFootprint)
{
    DirectionTexture dir;
    Presampled p(&dir, 64, 32);
    ASSERT_EQ(p.bitmap->buildPresampled(nullptr, 1), 1);
    const float u = 0.4f, v = 0.3f;
    struct Case {
        float major;  // footprint length along u in units of its width, 2 pixels (level 1)
        int32_t limit;
        std::vector<float> offsets, weights;
    } cases[] = {
        {9.0f, 4, {-0.5f, -1.0f / 6, 1.0f / 6, 0.5f}, {0.8f, 1.3f - 1.0f / 6, 1.3f - 1.0f / 6, 0.8f}},
        {1.0f, 4, {0.0f}, {1.3f}},
        {3.0f, 8, {-0.5f, 0.0f, 0.5f}, {0.8f, 1.3f, 0.8f}},
    };
    for (const Case& c : cases) {
        const float du = 2 * c.major / 64, dv = 2.0f / 32;
        const rgba got = p.bitmap->sampleRGBAFiltered(TexCoordDeriv{u, v, du, 0, 0, dv}, MipSampleParams{0, c.limit});
        double r = 0, g = 0, w = 0;
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            const rgba s = p.bitmap->levels[1]->sampleRGBA(u + c.offsets[i] * du, v);
            r += c.weights[i] * s.r;
            g += c.weights[i] * s.g;
            w += c.weights[i];
        }
        SCOPED_TRACE(c.major);
        EXPECT_NEAR(got.r, r / w, 1e-5);
        EXPECT_NEAR(got.g, g / w, 1e-5);
    }
}

TEST(BitmapPresampled, ConstantSourceOnFourThreadsStaysConstant)
{
    t_color grey{Rgba{0.25f, 0.5f, 0.75f, 1.0f}};
    Presampled p(&grey, 256, 128);
    std::unique_ptr<EasyThreadsGroup> group(newThreadGroup());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(p.bitmap->buildPresampled(group.get(), 4), 1);
    ASSERT_EQ(p.bitmap->levelCount, 9);
    for (int32_t l = 0; l < p.bitmap->levelCount; ++l) {
        Bitmap& b = *p.bitmap->levels[l];
        for (int32_t y = 0; y < b.height(); ++y)
            for (int32_t x = 0; x < b.width(); ++x) {
                const rgba c = b.getPixelRGBA(x, y);
                ASSERT_EQ(c.r, 0.25f) << l << " " << x << " " << y;
                ASSERT_EQ(c.g, 0.5f);
                ASSERT_EQ(c.b, 0.75f);
            }
    }
    // A second build keeps the chain.
    Bitmap** levels = p.bitmap->levels;
    EXPECT_EQ(p.bitmap->buildPresampled(group.get(), 4), 1);
    EXPECT_EQ(p.bitmap->levels, levels);
}

TEST(BitmapTextures, BumpInTheTangentFrameAndFlags)
{
    BitmapFloatRGBA image;
    image.setSize(4, 4);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) image.setPixelRGBA(x, y, rgba{0.5f, 2.0f, 0.125f, 0.75f});
    m_sphereDirections m;
    standardSphere(m);
    TextureBitmap t(&m, &image);
    RayContextD r{};
    r.rc.initBare(nullptr);
    r.rc.direction = {0, 0, 1};
    float g[4];
    EXPECT_FLOAT_EQ(t.evaluateGradient(g, r.rc), 0.75f);
    Vec3f tu, tv;
    m.tangentsAt(r.rc.direction, tu, tv);
    EXPECT_NEAR(g[0], 0.5f * tu.x + 2.0f * tv.x, 1e-6f);
    EXPECT_NEAR(g[1], 0.5f * tu.y + 2.0f * tv.y, 1e-6f);
    EXPECT_NEAR(g[2], 0.5f * tu.z + 2.0f * tv.z, 1e-6f);
    EXPECT_FLOAT_EQ(g[3], 0.125f);
    TextureBitmapLod lod(&m, &image, MipSampleParams{0, 4});
    EXPECT_FLOAT_EQ(lod.evaluateGradient(g, r.rc), 0.75f);
    EXPECT_FLOAT_EQ(g[3], 0.125f);
    // Node space always; alpha only when the image has some.
    EXPECT_EQ(t.textureFlags(), 128u | TF_NODE_SPACE | TF_ALPHA);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) image.setPixelRGBA(x, y, rgba{0.5f, 2.0f, 0.125f, 1.0f});
    image.invalidate();
    EXPECT_EQ(t.textureFlags(), 128u | TF_NODE_SPACE);
}

}  // namespace

// Texture layer stacks (the nine blend modes over colours and bump vectors),
// the negative filter, the gradients, the wrapped and normal-map image
// lookups, and the standard texture node's builds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <typeinfo>

#include "geometry/raycontext.h"
#include "image/bitmap_templates.h"
#include "raytrace/scene/objectholder.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/nodes/shadernodes.h"
#include "shading/textures/layertextures.h"
#include "shading/textures/mappings.h"
#include "shading/textures/textures_bitmap.h"

namespace {

struct Hit {
    TraceState ts;
    RayContextD r;
    Hit()
    {
        ts.init(0, 0);
        r.rc.initBare(&ts);
        r.rc.direction = Vec3f{0, 0, -1};
        r.rc.t = 2.0f;
        r.rc.point = Vec3f{0, 0, 0};
        r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = Vec3f{0, 0, 1};
        r.rc.sideWeight = 0.25f;
    }
    Rgba colour(Texture& t, Rgba start = Rgba{0, 0, 0, 1})
    {
        t.evaluateAtHit(start, r.rc);
        return start;
    }
    float bump(Texture& t, float out[4]) { return t.evaluateGradient(out, r.rc); }
};

// A constant colour with a fixed bump vector and bump result.
class FixedTexture final : public Texture {
public:
    FixedTexture(const Rgba& c, float g, float result = 1.0f) : colour(c), grad(g), res(result) {}
    void evaluateAtHit(Rgba& out, RayContext&) override { out = colour; }
    void evaluate(Rgba& out, const Vec3f&) override { out = colour; }
    float evaluateGradient(float out[4], RayContext&) override
    {
        for (int i = 0; i < 4; ++i) out[i] = grad;
        return res;
    }
    Rgba colour;
    float grad, res;
};

// value v -> colour (v, v, v), alpha 1 (so a gradient shows its value).
class Ramp final : public GradientEnvelope {
public:
    Rgba at(float v) const override { return Rgba{v, v, v, 1.0f}; }
};

std::unique_ptr<t_hyb_layer> layerOf(HybMode m, Texture* t, float opacity)
{
    switch (m) {
    case HybMode::normal: return std::make_unique<t_hyb_normal>(t, nullptr, opacity);
    case HybMode::additive: return std::make_unique<t_hyb_additive>(t, nullptr, opacity);
    case HybMode::substractive: return std::make_unique<t_hyb_substractive>(t, nullptr, opacity);
    case HybMode::difference: return std::make_unique<t_hyb_difference>(t, nullptr, opacity);
    case HybMode::multiplicative: return std::make_unique<t_hyb_multiplicative>(t, nullptr, opacity);
    case HybMode::divide: return std::make_unique<t_hyb_divide>(t, nullptr, opacity);
    case HybMode::alpha1: return std::make_unique<t_hyb_alpha1>(t, nullptr, opacity);
    case HybMode::alpha2: return std::make_unique<t_hyb_alpha2>(t, nullptr, opacity);
    case HybMode::black: return std::make_unique<t_hyb_black>(t, nullptr, opacity);
    }
    return nullptr;
}

}  // namespace

// One layer of each mode over a grey base: the colour and the bump stacks.
TEST(LayerTextures, BlendModesOverABase)
{
    struct Case {
        const char* what;
        HybMode mode;
        float base, layer, alpha, opacity;
        float colour;  // grey result of the colour stack
    };
    const Case cases[] = {
        {"normal half", HybMode::normal, 1.0f, 0.25f, 1.0f, 0.5f, 0.625f},
        {"normal by alpha", HybMode::normal, 1.0f, 0.25f, 0.5f, 1.0f, 0.625f},
        {"additive", HybMode::additive, 0.5f, 0.25f, 1.0f, 1.0f, 0.75f},
        {"subtractive", HybMode::substractive, 1.0f, 0.25f, 1.0f, 1.0f, -0.25f},
        {"difference", HybMode::difference, 1.0f, 0.25f, 1.0f, 1.0f, 0.75f},
        {"multiplicative: square root of the product", HybMode::multiplicative, 1.0f, 0.25f, 1.0f, 1.0f, 0.5f},
        {"multiplicative of a negative product", HybMode::multiplicative, -1.0f, 0.25f, 1.0f, 1.0f, 0.0f},
        {"divide over 1", HybMode::divide, 1.0f, 0.25f, 1.0f, 1.0f, 0.25f / 3.0f},
        {"divide over 0", HybMode::divide, 0.0f, 0.25f, 1.0f, 1.0f, (2.0f * 0.25f + 1.0f) / 3.0f},
        {"alpha by mean colour (u starts black)", HybMode::alpha1, 1.0f, 0.25f, 1.0f, 1.0f, 0.25f},
        {"alpha by alpha", HybMode::alpha2, 1.0f, 0.9f, 0.4f, 1.0f, 0.4f},
        {"black", HybMode::black, 1.0f, 0.25f, 1.0f, 1.0f, 0.0f},
    };
    Hit h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixedTexture L(Rgba{c.layer, c.layer, c.layer, c.alpha}, c.layer);
        auto layer = layerOf(c.mode, &L, c.opacity);
        t_hybrid stack(Rgba{c.base, c.base, c.base, 0.7f});
        stack.append(layer.get());
        const Rgba got = h.colour(stack);
        EXPECT_NEAR(got.r, c.colour, 1e-6f);
        EXPECT_NEAR(got.b, c.colour, 1e-6f);
        EXPECT_EQ(got.a, 0.7f);  // the base colour's alpha
    }

    // The bump stack starts from zero: a full normal layer of 1, then the
    // multiplicative layer of 0.25 takes the plain product.
    FixedTexture one(Rgba{1, 1, 1, 1}, 1.0f), quarter(Rgba{0.25f, 0.25f, 0.25f, 1}, 0.25f);
    t_hyb_normal first(&one, nullptr, 1.0f);
    t_hyb_multiplicative second(&quarter, nullptr, 1.0f);
    t_hybrid bumps(Rgba{1, 1, 1, 1});
    bumps.append(&first);
    bumps.append(&second);
    float v[4];
    EXPECT_EQ(h.bump(bumps, v), 1.0f);
    EXPECT_FLOAT_EQ(v[0], 0.25f);
    EXPECT_FLOAT_EQ(v[2], 0.25f);
    EXPECT_FLOAT_EQ(v[3], 0.25f);  // the fourth value blends as in normal

    // Colour of the same stack: sqrt(0.25 x 1).
    EXPECT_FLOAT_EQ(h.colour(bumps).g, 0.5f);
}

// A stack whose first layer is an alpha layer starts with the black layer:
// the base becomes the "below" value the alpha layer blends back to.
TEST(LayerTextures, AlphaLayerOverTheBlackStart)
{
    Hit h;
    FixedTexture L(Rgba{0.9f, 0.9f, 0.9f, 0.25f}, 0.0f);
    t_hyb_black black(nullptr, nullptr, 1.0f);
    t_hyb_alpha2 alpha(&L, nullptr, 1.0f);
    t_hybrid stack(Rgba{0.8f, 0.8f, 0.8f, 1});
    stack.append(&black);
    stack.append(&alpha);
    EXPECT_EQ(stack.first, &black);
    EXPECT_EQ(black.next, &alpha);
    // a = 0 after the black layer, u = 0.8; b = 1 - 0.25.
    EXPECT_NEAR(h.colour(stack).r, 0.8f * 0.75f, 1e-6f);
    EXPECT_EQ(stack.textureFlags(), 0u);  // a stack reports no flags of its own

    // A previous-layer gradient reads the accumulator below it.
    Ramp ramp;
    t_prevlayer_gradient prev(&ramp);
    t_hyb_normal over(&prev, nullptr, 1.0f);
    t_hybrid onBase(Rgba{0.2f, 0.4f, 0.6f, 1});
    onBase.append(&over);
    EXPECT_NEAR(h.colour(onBase).r, 0.4f, 1e-6f);
}

// The divide blend over an accumulator of -1 (left by a subtractive layer)
// stays finite; a layer used alone blends over the texture below.
TEST(LayerTextures, DivideOverMinusOneAndLayersAlone)
{
    Hit h;
    FixedTexture one(Rgba{1, 1, 1, 1}, 1.0f), half(Rgba{0.5f, 0.5f, 0.5f, 1}, 0.5f);
    t_hyb_substractive sub(&one, nullptr, 1.0f);
    t_hyb_divide div(&half, nullptr, 1.0f);
    t_hybrid stack(Rgba{1, 1, 1, 1});
    stack.append(&sub);
    stack.append(&div);
    const Rgba got = h.colour(stack);
    EXPECT_TRUE(std::isfinite(got.r) && std::isfinite(got.g) && std::isfinite(got.b));
    EXPECT_EQ(got.r, -1.0f);  // the accumulator is kept where the blend has no value
    // The bump stack: 1, minus 1 twice gives -1, then the divide layer.
    float v[4];
    t_hyb_normal lift(&one, nullptr, 1.0f);
    t_hyb_substractive sub1(&one, nullptr, 1.0f), sub2(&one, nullptr, 1.0f);
    t_hyb_divide divBump(&half, nullptr, 1.0f);
    t_hybrid bumps(Rgba{1, 1, 1, 1});
    bumps.append(&lift);
    bumps.append(&sub1);
    bumps.append(&sub2);
    bumps.append(&divBump);
    h.bump(bumps, v);
    for (float x : v) EXPECT_TRUE(std::isfinite(x));
    EXPECT_EQ(v[0], -1.0f);

    // Alone: a multiplicative layer of 0.25 over a texture of 1 with alpha 0.3.
    FixedTexture below(Rgba{1, 1, 1, 0.3f}, 1.0f), quarter(Rgba{0.25f, 0.25f, 0.25f, 1}, 0.25f);
    t_hyb_multiplicative alone(&quarter, &below, 1.0f);
    const Rgba c = h.colour(alone);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.3f);
    EXPECT_EQ(h.bump(alone, v), 1.0f);
    EXPECT_FLOAT_EQ(v[0], 0.25f);
}

TEST(LayerTextures, NegativeInvertsColourAndBump)
{
    Hit h;
    FixedTexture t(Rgba{0.25f, 0.5f, 1.0f, 0.6f}, 0.2f, 0.7f);
    t_negative n(&t);
    const Rgba c = h.colour(n);
    EXPECT_FLOAT_EQ(c.r, 0.75f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 0.6f);
    Rgba p;
    n.evaluate(p, Vec3f{0, 0, 0});
    EXPECT_FLOAT_EQ(p.r, 0.75f);
    float v[4];
    EXPECT_FLOAT_EQ(h.bump(n, v), 0.7f);
    EXPECT_FLOAT_EQ(v[0], -0.2f);
    EXPECT_FLOAT_EQ(v[3], 0.8f);
}

// Each gradient's value at a hit with normal +Z, ray down -Z at the origin
// (a ramp envelope shows the value as the colour).
TEST(LayerTextures, GradientValues)
{
    Ramp e;
    Hit h;
    t_incidence_gradient incidence(&e);
    t_slope_gradient slope(&e, Vec3f{0, 1, 0});
    t_distance_gradient distance(&e, Vec3f{3, 4, 0});
    t_axis_distance_gradient axis(&e, Vec3f{2, 0, 0}, Vec3f{1, 0, 0});
    t_pos_incidence_gradient towardsPoint(&e, Vec3f{0, 0, 2});
    t_dir_incidence_gradient towardsLight(&e, Vec3f{0, 0, -1});
    t_bump_gradient side(&e);
    struct Case {
        const char* what;
        Texture* t;
        float value;
    } cases[] = {
        {"incidence", &incidence, 90.0f},    {"slope", &slope, 1.0f},
        {"distance", &distance, 5.0f},       {"axis distance at the origin", &axis, 0.5f},
        {"point light", &towardsPoint, 90.0f}, {"directional light", &towardsLight, 90.0f},
        {"side weight", &side, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(h.colour(*c.t).r, c.value, 1e-5f);
    }
    // In axis lengths from the origin: (5 - 1) / 2.
    h.r.rc.point = Vec3f{5, 0, 0};
    EXPECT_NEAR(h.colour(axis).r, 2.0f, 1e-6f);
    Rgba p;
    axis.evaluate(p, Vec3f{-1, 0, 0});
    EXPECT_NEAR(p.r, 1.0f, 1e-6f);
    // A zero axis gives value 0 everywhere, never a division by zero.
    t_axis_distance_gradient none(&e, Vec3f{0, 0, 0}, Vec3f{1, 2, 3});
    EXPECT_EQ(h.colour(none).r, 0.0f);

    // Bump: the direction minus its part along the normal, times the value.
    float v[4];
    EXPECT_EQ(slope.evaluateGradient(v, h.r.rc), 1.0f);
    EXPECT_FLOAT_EQ(v[1], 1.0f);  // axis (0, 1, 0) lies in the surface; value 1
    EXPECT_FLOAT_EQ(v[2], 0.0f);
}

// Wrap modes of the wrapped image lookup on a 2 x 1 image (left red, right
// green) with one texture unit per image width: u = x.
TEST(LayerTextures, WrappedLookups)
{
    BitmapFloatRGBA image;
    image.setSize(2, 1);
    image.setPixelRGBA(0, 0, rgba{1, 0, 0, 1});
    image.setPixelRGBA(1, 0, rgba{0, 1, 0, 1});
    m_rect rect(0, 0, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0});
    struct Case {
        const char* what;
        uint16_t mode;
        float x;
        Rgba want;
    } cases[] = {
        {"reset inside", 0, 0.25f, {1, 0, 0, 1}},
        {"reset outside gives the border", 0, 1.25f, {0, 0, 0, 0}},
        {"reset below gives the border", 0, -0.25f, {0, 0, 0, 0}},
        {"repeat", 1, 1.25f, {1, 0, 0, 1}},
        {"mirror: the odd tile reads backwards", 2, 1.25f, {0, 1, 0, 1}},
        {"mirror: the even tile as it is", 2, 2.25f, {1, 0, 0, 1}},
        {"edge clamps to the last pixel", 3, 7.0f, {0, 1, 0, 1}},
        {"edge clamps to the first pixel", 3, -7.0f, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextureBitmapWrapped<TextureBitmap> t(Rgba{0, 0, 0, 0}, c.mode, 1, &rect, &image);
        Rgba got;
        t.evaluate(got, Vec3f{c.x, 0.5f, 0});
        EXPECT_NEAR(got.r, c.want.r, 1e-5f);
        EXPECT_NEAR(got.g, c.want.g, 1e-5f);
        EXPECT_NEAR(got.a, c.want.a, 1e-5f);
        TextureBitmapWrapped<TextureBitmapLod> lod(Rgba{0, 0, 0, 0}, c.mode, 1, &rect, &image, MipSampleParams{0, 1});
        Hit h;
        h.r.rc.point = Vec3f{c.x, 0.5f, 0};
        EXPECT_NEAR(h.colour(lod).g, c.want.g, 1e-5f);
    }
    // Coordinates that are not finite give the border in every mode.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (uint16_t mode : {0, 1, 2, 3}) {
        TextureBitmapWrapped<TextureBitmap> t(Rgba{0, 0, 0, 0}, mode, mode, &rect, &image);
        Rgba got;
        t.evaluate(got, Vec3f{nan, 0.5f, 0});
        EXPECT_EQ(got.a, 0.0f);
    }
}

// A tangent-space normal map: flat blue gives no bump; a colour leaning to
// +U bends along the mapping's U tangent.
TEST(LayerTextures, NormalMapBump)
{
    BitmapFloatRGBA image;
    image.setSize(1, 1);
    image.setPixelRGBA(0, 0, rgba{0.5f, 0.5f, 1.0f, 0.75f});
    m_rect rect(0, 0, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0});
    TextureBitmapNormalMap<TextureBitmap, 0> flat(&rect, &image);
    Hit h;
    float v[4];
    EXPECT_FLOAT_EQ(h.bump(flat, v), 0.75f);
    EXPECT_NEAR(v[0], 0.0f, 1e-6f);
    EXPECT_NEAR(v[2], 0.0f, 1e-6f);
    EXPECT_EQ(v[3], 1.0f);
    image.setPixelRGBA(0, 0, rgba{1.0f, 0.5f, 1.0f, 1.0f});
    TextureBitmapNormalMap<TextureBitmapWrapped<TextureBitmapLod>, 0> bent(Rgba{0, 0, 0, 0}, 1, 1, &rect, &image,
                                                                          MipSampleParams{0, 1});
    bent.evaluateGradient(v, h.r.rc);
    EXPECT_NEAR(v[0], 1.0f, 1e-6f);
    EXPECT_NEAR(v[1], 0.0f, 1e-6f);
    EXPECT_NEAR(v[2], 0.0f, 1e-6f);
    // Outside a reset wrap the border colour (0, 0, 0) bends the other way.
    TextureBitmapNormalMap<TextureBitmapWrapped<TextureBitmap>, 0> outside(Rgba{0, 0, 0, 0}, 0, 0, &rect, &image);
    h.r.rc.point = Vec3f{3, 0, 0};
    EXPECT_EQ(outside.evaluateGradient(v, h.r.rc), 0.0f);
    EXPECT_NEAR(v[0], -1.0f, 1e-6f);
    EXPECT_NEAR(v[2], -2.0f, 1e-6f);
}

namespace {

struct Ctx {
    MultiAllocator<char> pool{65536, 32, 8};
    ShaderBuildContext ctx{0, &pool, ShaderBuildSettings{}};
};

template <class T>
T* held(T* node)
{
    node->retain();
    return node;
}

}  // namespace

// Constant colours, and grey nodes folded into a factor.
TEST(LayerTextures, ConstantFolding)
{
    installShadingHooks();
    Ctx c;
    EXPECT_NE(dynamic_cast<TextureBlack*>(c.ctx.colorTexture(0, 0, 0)), nullptr);
    auto* blue = dynamic_cast<t_color*>(c.ctx.colorTexture(0, 0, 0.001f));
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->colour.b, 0.001f);
    EXPECT_EQ(blue->colour.a, 1.0f);
    auto* grey = dynamic_cast<t_color*>(c.ctx.greyTexture(0.4f));
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->colour.g, 0.4f);

    float factor = 0.5f;
    EXPECT_EQ(c.ctx.foldGreyScale(nullptr, factor), nullptr);
    EXPECT_EQ(factor, 0.5f);
    MStandardTexture* node = held(new MStandardTexture());
    node->mapping.kind = 1;
    node->colour = Rgba{0.8f, 0.8f, 0.8f, 1};
    EXPECT_EQ(c.ctx.foldGreyScale(node, factor), nullptr);
    EXPECT_FLOAT_EQ(factor, 0.4f);
    // Not a grey: compiled in the context, the factor left alone.
    node->colour = Rgba{0.5f, 0.4f, 0.4f, 1};
    auto* kept = dynamic_cast<t_color*>(c.ctx.foldGreyScale(node, factor));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->colour.r, 0.5f);
    EXPECT_FLOAT_EQ(factor, 0.4f);
    releaseCounted(node);
}

// The standard texture node: its mapping kinds, image textures by flags and
// wrap modes, and its transparency answer.
TEST(LayerTextures, StandardTextureBuilds)
{
    installShadingHooks();
    Ctx c;
    MStandardTexture* node = held(new MStandardTexture());
    node->mapping.frame[0][0] = 2;
    node->mapping.origin[0] = 1;
    node->mapping.kind = 3;
    auto* rect = dynamic_cast<m_rect*>(node->buildMapping(c.ctx));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(typeid(*rect), typeid(m_rect));
    EXPECT_FLOAT_EQ(rect->offsetU, 2.0f);  // U . origin, as "mapping rect" sets it up
    EXPECT_FLOAT_EQ(rect->Tu.x, 1.0f);
    node->mapping.kind = 4;
    auto* sphere = dynamic_cast<m_sphere*>(node->buildMapping(c.ctx));
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->k, -0.15915494f);
    EXPECT_FLOAT_EQ(sphere->O.x, 1.0f);
    node->mapping.kind = 6;
    node->mapping.frame[2][2] = 4;
    auto* tube = dynamic_cast<m_tube*>(node->buildMapping(c.ctx));
    ASSERT_NE(tube, nullptr);
    EXPECT_FLOAT_EQ(tube->A2.z, 1.0f);
    for (int kind : {0, 1, 2, 9, 10, 12}) {
        node->mapping.kind = kind;
        EXPECT_EQ(node->buildMapping(c.ctx), nullptr) << kind;  // nothing to map with, or no UV map here
    }

    Bitmap* image = new BitmapFloatRGBA();
    image->setSize(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) image->setPixelRGBA(x, y, rgba{0.5f, 0.5f, 0.5f, 1.0f});
    ObjectRef ref;
    ref.assignCounted(image);
    node->image = ref;
    node->hasImage = true;
    node->mapping.kind = 3;
    struct Case {
        uint8_t filtered, wrapU;
        uint32_t flags;
        const std::type_info& want;
    } cases[] = {
        {1, 1, 0, typeid(TextureBitmapLod)},
        {0, 1, 0, typeid(TextureBitmap)},
        {1, 2, 0, typeid(TextureBitmapWrapped<TextureBitmapLod>)},
        {0, 0, 0, typeid(TextureBitmapWrapped<TextureBitmap>)},
        {1, 1, 0x100, typeid(TextureBitmapNormalMap<TextureBitmapLod, 0>)},
        {0, 1, 0x100, typeid(TextureBitmapNormalMap<TextureBitmap, 0>)},
        {1, 3, 0x100, typeid(TextureBitmapNormalMap<TextureBitmapWrapped<TextureBitmapLod>, 0>)},
        {0, 3, 0x100, typeid(TextureBitmapNormalMap<TextureBitmapWrapped<TextureBitmap>, 0>)},
    };
    for (const Case& k : cases) {
        node->filtered = k.filtered;
        node->wrapU = k.wrapU;
        c.ctx.flags = k.flags;
        Texture* t = node->buildTexture(c.ctx);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(typeid(*t), k.want) << int(k.filtered) << " " << int(k.wrapU) << " " << k.flags;
    }
    c.ctx.flags = 0;
    EXPECT_EQ(c.ctx.flags & SBC_FALLBACK, 0u);

    // Transparency: none for kind 0, the colour's alpha for kind 1, else the image's.
    EXPECT_FALSE(node->hasAlpha(c.ctx));  // an opaque image
    node->mapping.kind = 0;
    EXPECT_FALSE(node->hasAlpha(c.ctx));
    node->mapping.kind = 1;
    node->colour.a = 0.5f;
    EXPECT_TRUE(node->hasAlpha(c.ctx));
    node->colour.a = 1.0f;
    EXPECT_FALSE(node->hasAlpha(c.ctx));
    releaseCounted(node);
}

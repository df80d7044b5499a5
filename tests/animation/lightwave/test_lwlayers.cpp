// LightWave texture layers turned into engine textures: which texture a
// stack gives, the blend class of each layer mode, and the mappings of the
// projections (checked by their parameters and by where they map points).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>

#include "animation/envelope.h"
#include "animation/lightwave/lwo2records.h"
#include "animation/lightwave/lwsurface.h"
#include "animation/lightwave/oslwo2.h"
#include "geometry/raycontext.h"
#include "image/bitmap_templates.h"
#include "raytrace/scene/objectholder.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/textures/layertextures.h"
#include "shading/textures/mappings.h"
#include "shading/textures/textures_bitmap.h"

namespace {

// An object with two clips: 1 an opaque 2 x 2 image, 2 one with alpha.
struct LayerScene {
    MultiAllocator<char> pool{65536, 32, 8};
    ShaderBuildContext ctx{0, &pool, ShaderBuildSettings{}};
    ObjectRef info;
    Lwo2SurfaceInfo* clips = nullptr;
    lwo2_surface surface;
    LwSurfaceOptions options;

    LayerScene()
    {
        installShadingHooks();
        clips = new Lwo2SurfaceInfo();
        info.assignCounted(clips);
        addClip(1, 1.0f);
        addClip(2, 0.5f);
        surface.reset();
        options.images = clips;
    }
    void addClip(int32_t n, float alpha)
    {
        Bitmap* b = new BitmapFloatRGBA();
        b->setSize(2, 2);
        b->setPixelRGBA(0, 0, rgba{1, 0, 0, alpha});
        b->setPixelRGBA(1, 0, rgba{0, 1, 0, alpha});
        b->setPixelRGBA(0, 1, rgba{0, 0, 1, alpha});
        b->setPixelRGBA(1, 1, rgba{1, 1, 1, alpha});
        clips->clipImages[n].assignCounted(b);
    }
    LwSurfaceBuilder builder() { return LwSurfaceBuilder(ctx, options); }
    Texture* stack(lwo2_blokdata* const* layers, int32_t n, float base = 0.5f, uint32_t flags = 0)
    {
        return builder().buildLayer(&surface, "BaseColor", flags, layers, n, Vec3f{base, base, base}, clips, 0);
    }
};

// A layer with the loader's defaults.
struct Layer : lwo2_blokdata {
    Layer() { init(nullptr); }
    Layer* image(int32_t clip)
    {
        layerKind = kindImage;
        imageIndex = clip;
        coordinateSystem = 1;
        return this;
    }
};

const std::type_info& typeOf(Texture* t) { return t ? typeid(*t) : typeid(void); }

t_hyb_layer* layerAt(Texture* t, int i)
{
    auto* h = dynamic_cast<t_hybrid*>(t);
    Texture* l = h ? h->first : nullptr;
    while (l && i-- > 0) l = static_cast<t_hyb_layer*>(l)->next;
    return static_cast<t_hyb_layer*>(l);
}

}  // namespace

TEST(LwLayers, WhatAStackGives)
{
    LayerScene s;
    Layer repeat;
    repeat.image(1)->widthWrap = 1;
    repeat.heightWrap = 1;
    lwo2_blokdata* one[] = {&repeat};
    // One opaque repeating image: the image texture alone.
    EXPECT_EQ(typeOf(s.stack(one, 1)), typeid(TextureBitmap));
    repeat.antialiasFlags = 1;
    EXPECT_EQ(typeOf(s.stack(one, 1)), typeid(TextureBitmapLod));
    repeat.antialiasFlags = 0;
    // Layers of an item (a clip map) have no surface.
    EXPECT_EQ(typeOf(s.builder().buildLayer(nullptr, "ClipMap", 1, one, 1, Vec3f{0, 0, 0}, s.clips, 0)),
              typeid(TextureBitmap));
    // An image with alpha, a reset wrap or an opacity below 1: a stack over the base.
    for (int which = 0; which < 3; ++which) {
        Layer l;
        l.image(which == 0 ? 2 : 1)->widthWrap = which == 1 ? 0 : 1;
        l.heightWrap = 1;
        if (which == 2) l.opacity = 0.5f;
        lwo2_blokdata* list[] = {&l};
        Texture* t = s.stack(list, 1);
        ASSERT_EQ(typeOf(t), typeid(t_hybrid)) << which;
        t_hyb_layer* first = layerAt(t, 0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(typeid(*first), typeid(t_hyb_normal));
        EXPECT_EQ(first->next, nullptr);
        // A reset wrap reads the border outside the image; repeating is the plain lookup's own.
        if (which == 1) {
            EXPECT_EQ(typeid(*first->layer), typeid(TextureBitmapWrapped<TextureBitmap>));
        } else {
            EXPECT_EQ(typeid(*first->layer), typeid(TextureBitmap));
        }
    }
    // A missing image alone gives the base colour.
    Layer missing;
    missing.image(7)->widthWrap = 1;
    missing.heightWrap = 1;
    lwo2_blokdata* lost[] = {&missing};
    auto* c = dynamic_cast<t_color*>(s.stack(lost, 1, 0.25f));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->colour.r, 0.25f);
    // In a stack, a missing image is a pure alpha (it lets the base show).
    missing.opacity = 0.5f;
    EXPECT_EQ(typeid(*layerAt(s.stack(lost, 1), 0)->layer), typeid(TexturePureAlpha));

    // No layers: a constant, or null when asked for null instead of a constant.
    Lwo2Channel none;
    auto* zero = dynamic_cast<t_color*>(s.builder().channelTexture(s.surface, "Diffuse", 0, none));
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->colour.r, 0.0f);
    EXPECT_EQ(zero->colour.a, 1.0f);
    EXPECT_EQ(s.builder().channelTexture(s.surface, "Diffuse", 0x4, none), nullptr);
    none.value = 0.5f;
    EXPECT_EQ(s.builder().channelTexture(s.surface, "Diffuse", 0x4, none), nullptr);
    EXPECT_NE(s.builder().channelTexture(s.surface, "Diffuse", 0, none), nullptr);
}

TEST(LwLayers, ModesAndKinds)
{
    LayerScene s;
    struct Mode {
        uint16_t type;
        uint8_t kind;
        const std::type_info& want;
    } modes[] = {
        {0, 1, typeid(t_hyb_normal)},          {1, 1, typeid(t_hyb_substractive)},
        {2, 1, typeid(t_hyb_difference)},      {3, 1, typeid(t_hyb_multiplicative)},
        {4, 1, typeid(t_hyb_divide)},          {5, 1, typeid(t_hyb_alpha1)},
        {5, 2, typeid(t_hyb_alpha2)},          {6, 1, typeid(t_hyb_normal)},
        {7, 1, typeid(t_hyb_additive)},        {9, 1, typeid(t_hyb_normal)},
    };
    for (const Mode& m : modes) {
        Layer under, l;
        under.layerKind = lwo2_blokdata::kindGradient;
        l.layerKind = m.kind;
        l.opacityType = m.type;
        l.opacity = 0.75f;
        lwo2_blokdata* list[] = {&under, &l};
        t_hyb_layer* second = layerAt(s.stack(list, 2), 1);
        ASSERT_NE(second, nullptr) << m.type;
        EXPECT_EQ(typeid(*second), m.want) << m.type << " kind " << int(m.kind);
        EXPECT_EQ(second->opacity, 0.75f);
    }
    // A first layer in alpha mode: the black layer comes first.
    Layer alpha;
    alpha.layerKind = lwo2_blokdata::kindGradient;
    alpha.opacityType = 5;
    lwo2_blokdata* first[] = {&alpha};
    Texture* t = s.stack(first, 1);
    EXPECT_EQ(typeid(*layerAt(t, 0)), typeid(t_hyb_black));
    EXPECT_EQ(typeid(*layerAt(t, 1)), typeid(t_hyb_alpha1));

    // Gradients without keys or input, procedurals without a host, shader
    // layers: the base texture (black); only non-procedurals are negated.
    struct Kind {
        uint8_t kind;
        uint16_t negative;
        const std::type_info& want;
    } kinds[] = {
        {lwo2_blokdata::kindGradient, 0, typeid(Texture)},
        {lwo2_blokdata::kindGradient, 1, typeid(t_negative)},
        {lwo2_blokdata::kindProcedural, 1, typeid(Texture)},
        {lwo2_blokdata::kindShader, 0, typeid(Texture)},
    };
    for (const Kind& k : kinds) {
        Layer l;
        l.layerKind = k.kind;
        l.negative = k.negative;
        l.functionName.assign("Turbulence");
        lwo2_blokdata* list[] = {&l};
        EXPECT_EQ(typeid(*layerAt(s.stack(list, 1), 0)->layer), k.want) << int(k.kind);
    }
    // A keyed gradient of a known input is its gradient class; the keys are
    // the pool's copy.
    Layer g;
    g.layerKind = lwo2_blokdata::kindGradient;
    g.gradientInput = 3;
    Envelope4* keys = g.keyedGradient();
    ASSERT_NE(keys, nullptr);
    for (int ch = 0; ch < 4; ++ch) {
        EnvelopeKey* a = keys->inlineChannels[ch].appendKey();
        EnvelopeKey* b = keys->inlineChannels[ch].appendKey();
        ASSERT_TRUE(a && b);
        a->set(ch == 3 ? 1.0f : 0.0f, 0.0f, EnvelopeKey::shapeLinear);
        b->set(1.0f, 90.0f, EnvelopeKey::shapeLinear);
    }
    lwo2_blokdata* list[] = {&g};
    Texture* grad = layerAt(s.stack(list, 1), 0)->layer;
    ASSERT_EQ(typeid(*grad), typeid(t_incidence_gradient));
    g.gradientInput = 4;
    g.referenceIsPoint = 0;
    EXPECT_EQ(typeid(*layerAt(s.stack(list, 1), 0)->layer), typeid(t_dir_incidence_gradient));
    g.gradientInput = 8;
    g.direction = Vec3f{0, 3, 0};
    auto* axis = dynamic_cast<t_axis_distance_gradient*>(layerAt(s.stack(list, 1), 0)->layer);
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->axis.y, 1.0f);
    EXPECT_EQ(axis->offset, -3.0f);
    g.gradientInput = 14;  // the weight map is missing
    EXPECT_EQ(typeid(*layerAt(s.stack(list, 1), 0)->layer), typeid(Texture));
}

namespace {

m_rect* planarOf(LayerScene& s, Layer& l)
{
    Mapping* m = s.builder().layerMapping(l, 0);
    EXPECT_NE(m, nullptr);
    return dynamic_cast<m_rect*>(m);
}

void expectVec(const Vec3f& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, 1e-6f);
    EXPECT_NEAR(v.y, y, 1e-6f);
    EXPECT_NEAR(v.z, z, 1e-6f);
}

// A scene view whose camera sits at x = time.
class MovingCamera final : public LwSceneView {
public:
    float currentTime() override { return 5.0f; }
    bool frontCamera(const char*, float time, LwFrontCamera& out) override
    {
        out.position = Vec3f{time, 0, 0};
        out.rotation = Mat3f::identity();
        out.rotation.m[2][2] = 3.0f;  // rows come back normalised
        out.zoom = 2.0f;
        out.width = 320;
        out.height = 240;
        return true;
    }
};

}  // namespace

TEST(LwLayers, Mappings)
{
    LayerScene s;
    // World coordinates, size (2, 1, 1), axis 2: F = (r0, -r1, -r2), r0 = (0.5, 0, 0).
    Layer l;
    l.coordinateSystem = 1;
    l.size = Vec3f{2, 1, 1};
    l.axis = 2;
    m_rect* r = planarOf(s, l);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(typeid(*r), typeid(m_rect_cent));
    expectVec(r->U, 0.5f, 0, 0);
    expectVec(r->V, 0, -1, 0);
    EXPECT_FLOAT_EQ(r->offsetU, -0.5f);
    float uv[2];
    r->mapPoint(uv, Vec3f{1, -0.5f, 0});
    EXPECT_FLOAT_EQ(uv[0], 1.0f);
    EXPECT_FLOAT_EQ(uv[1], 1.0f);

    // Rotations: heading a quarter turn about Y, the layer's own convention
    // (row vectors, Rx(p) Ry(h) Rz(b)): row 0 becomes (0, 0, 1).
    l.size = Vec3f{1, 1, 1};
    l.rotation = Vec3f{float(M_PI / 2), 0, 0};
    r = planarOf(s, l);
    ASSERT_NE(r, nullptr);
    expectVec(r->U, 0, 0, 1);

    // Object coordinates with the object scaled by 2 and placed at (4, 0, 0):
    // rows divided by 2, the centre moved into the placement.
    OsLwo2* object = new OsLwo2();
    ObjectRef hold;
    hold.assignCounted(object);
    object->transformByte = OsLwo2::transformForward;
    object->transform.scale = Vec3f{2, 2, 2};
    object->transform.position = Vec3f{4, 0, 0};
    s.options.source = object;
    Layer o;
    o.coordinateSystem = 0;
    o.axis = 2;
    o.center = Vec3f{1, 0, 0};
    r = planarOf(s, o);
    ASSERT_NE(r, nullptr);
    expectVec(r->U, 0.5f, 0, 0);
    // The centre (1, 0, 0) of the object is (6, 0, 0) in the world; u = 0.5 there.
    r->mapPoint(uv, Vec3f{6, 0, 0});
    EXPECT_FLOAT_EQ(uv[0], 0.5f);
    // Textures that move with the object keep the layer's own frame.
    s.options.textureMode = 1;
    r = planarOf(s, o);
    ASSERT_NE(r, nullptr);
    expectVec(r->U, 1, 0, 0);
    s.options.textureMode = 0;

    // A size of 0, or an object scale of 0 under object coordinates, maps to
    // coordinates that are not finite: the image layer reads its border,
    // never a pixel index of NaN. Every projection, wrapped or not.
    TraceState ts;
    ts.init(0, 0);
    RayContextD hit{};
    hit.rc.initBare(&ts);
    hit.rc.point = Vec3f{0.25f, 0.25f, 0};
    hit.rc.geometricNormal = hit.rc.shadingNormal = hit.rc.workingNormal = Vec3f{0, 0, 1};
    for (int objectScale = 0; objectScale < 2; ++objectScale)
        for (uint16_t projection : {0, 1, 2, 3})
            for (uint16_t wrap : {0, 1}) {
                SCOPED_TRACE(std::to_string(objectScale) + " " + std::to_string(projection) + " " +
                             std::to_string(wrap));
                Layer flat;
                flat.image(1)->projection = projection;
                flat.axis = 2;
                flat.widthWrap = flat.heightWrap = wrap;
                if (objectScale) {
                    flat.coordinateSystem = 0;
                    object->transform.scale = Vec3f{1, 0, 1};
                } else {
                    flat.size = Vec3f{0, 0, 1};
                }
                lwo2_blokdata* list[] = {&flat};
                Texture* t = s.stack(list, 1);
                ASSERT_NE(t, nullptr);
                // A reset wrap stacks the image over the base, which shows through the border.
                Rgba c{1, 1, 1, 1};
                t->evaluateAtHit(c, hit.rc);
                EXPECT_EQ(c.r, wrap ? 0.0f : 0.5f);
                if (!wrap) {
                    t = layerAt(t, 0)->layer;
                    t->evaluateAtHit(c, hit.rc);
                }
                EXPECT_EQ(c.a, 0.0f);
                EXPECT_EQ(c.r, 0.0f);
            }
    object->transform.scale = Vec3f{2, 2, 2};

    // Projections by class; UV without its map and unknown projections give
    // the identity planar mapping.
    struct Case {
        uint16_t projection;
        const std::type_info& want;
    } cases[] = {
        {1, typeid(m_tube2)}, {2, typeid(m_sphere3)}, {3, typeid(m_cubic)},
        {4, typeid(m_rect_cent)}, {5, typeid(m_rect_cent)}, {6, typeid(m_rect_cent)},
    };
    for (const Case& k : cases) {
        Layer p;
        p.projection = k.projection;
        p.coordinateSystem = 1;
        p.widthWrapAmount = 3;
        Mapping* m = s.builder().layerMapping(p, 0);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(typeid(*m), k.want) << k.projection;
        if (auto* tube = dynamic_cast<m_tube2*>(m)) {
            EXPECT_EQ(tube->s, 3.0f);
        }
        if (auto* sphere = dynamic_cast<m_sphere3*>(m)) {
            EXPECT_FLOAT_EQ(sphere->k, 0.15915494f);
            EXPECT_EQ(sphere->su, 3.0f);
        }
    }

    // Spherical and cylindrical layers about Y agree: north (+Y) at the top of
    // the image, and the longitude turning the same way round the axis.
    Layer cyl, sph;
    cyl.coordinateSystem = sph.coordinateSystem = 1;
    cyl.axis = sph.axis = 1;
    cyl.projection = 1;
    sph.projection = 2;
    Mapping* mc = s.builder().layerMapping(cyl, 0);
    Mapping* ms = s.builder().layerMapping(sph, 0);
    ASSERT_TRUE(mc && ms);
    float north[2], a[2], b[2], ca[2], cb[2];
    ms->mapPoint(north, Vec3f{0, 1, 0});
    EXPECT_NEAR(north[1], 0.0f, 1e-5f);
    ms->mapPoint(a, Vec3f{1, 0, 0.1f});
    ms->mapPoint(b, Vec3f{1, 0, -0.1f});
    mc->mapPoint(ca, Vec3f{1, 0, 0.1f});
    mc->mapPoint(cb, Vec3f{1, 0, -0.1f});
    EXPECT_GT((b[0] - a[0]) * (cb[0] - ca[0]), 0.0f);
    ms->mapPoint(a, Vec3f{1, 0.2f, 0});
    mc->mapPoint(ca, Vec3f{1, 0.2f, 0});
    EXPECT_LT(a[1], 0.5f);  // above the equator: the upper half of the image
    EXPECT_LT(ca[1], 0.5f);

    // Front projection: the camera at the scene's time, or at the sticky time.
    MovingCamera camera;
    s.options.scene = &camera;
    Layer f;
    f.projection = 4;
    auto* front = dynamic_cast<m_front*>(s.builder().layerMapping(f, 0));
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->O.x, 5.0f);
    EXPECT_EQ(front->f, 2.0f * 240 * 0.5f);
    EXPECT_EQ(front->su, 320.0f);
    expectVec(front->M.row(2), 0, 0, 1);
    f.stickyOn = 1;
    f.stickyTime = 2.0f;
    front = dynamic_cast<m_front*>(s.builder().layerMapping(f, 0));
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->O.x, 2.0f);
}

// The standard surface node: its parameter record, queries, blends and the
// layered surface it compiles to, and a render against the plain diffuse.
#include <gtest/gtest.h>

#include <array>

#include "shading/environment/blends.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/nodes/shadernodes.h"
#include "shading/nodes/standardsurface.h"
#include "shading/surfaces/diffusecreator.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/surfaces/surfaces_layered.h"
#include "shading/textures/texture.h"
#include "tests/shading/shadingscene.h"

using namespace shadingtest;

namespace {

// Members are initialised in the order they are declared, and ctx takes the pool, settings and
// cache, so it has to stay last. What a test compiles through ctx must not be used once its Build
// has gone.
struct Build {
    MultiAllocator<char> pool{65536, 256};
    ShaderBuildSettings settings;
    MShaderCompileCache* cache = new MShaderCompileCache;
    ShaderBuildContext ctx{0, &pool, settings, cache};
};

// Holds one counted reference from construction to scope exit. The implicit copy would release
// without a retain, so use it in place and do not copy it.
struct Node {
    MStandardSurface* n = new MStandardSurface;
    Node() { n->retain(); }
    ~Node() { releaseCounted(n); }
    MStandardSurface* operator->() const { return n; }
};

Vec3f constant(Texture* t)
{
    // The -1 fill cannot be mistaken for a colour if the query fails. A null texture fails the
    // check below without being dereferenced, and the test carries on.
    Vec3f c{-1, -1, -1};
    EXPECT_TRUE(t && t->constantColor(c));
    return c;
}

// Asks a blend for its factor without a scene, using a hit filled in by hand. The weight goes in
// as white, so what comes back is the blend's own factor: 1 passes everything. Just x is returned,
// which suits grey blends.
float blendAtNormalIncidence(Blend* b)
{
    TraceState ts;
    ts.init(0, 0);
    RayContextD r;
    r.rc.initBare(&ts);
    r.rc.direction = Vec3f{0, 0, -1};
    r.rc.t = 2.0f;
    r.rc.point = Vec3f{0, 0, 0};
    // All three normals point straight back along the ray, so the incidence cosine is exactly 1
    // and Fresnel results can be worked out by hand.
    r.rc.geometricNormal = r.rc.shadingNormal = r.rc.workingNormal = Vec3f{0, 0, 1};
    Vec3f w{1, 1, 1};
    BlendQuery q{r.rc, w};
    b->factor(q, 0.0f);
    return w.x;
}

}  // namespace

TEST(StandardSurface, RecordAndQueries)
{
    Node s;
    const double* p = s->standardParameters();
    // The expected value is the float 0.8f widened to double. That differs from the double literal
    // 0.8, so the exact comparison needs the cast.
    EXPECT_EQ(p[MStandardSurface::P_DIFFUSE_FRONT], double(0.8f));
    EXPECT_EQ(p[MStandardSurface::P_DIFFUSE_ROUGHNESS], 0.0);
    EXPECT_EQ(p[MStandardSurface::P_IOR], 1.0);
    EXPECT_EQ(p[MStandardSurface::P_COLOR + 3], 1.0);
    EXPECT_EQ(p[MStandardSurface::P_GI_MODE], -1.0);
    EXPECT_EQ(p[MStandardSurface::P_GLOSSINESS], double(0.4f));
    EXPECT_EQ(p[MStandardSurface::P_UNDER_TRANSPARENCY], 15.0);
    EXPECT_EQ(s->shadingFlags(), 0u);
    EXPECT_EQ(s->sideFlags(), 0u);

    // These three are set together, so the flag checks that follow do not tell which parameter
    // raises which flag. The code 7.9 is cut to 7, not rounded to 8.
    s->param(MStandardSurface::P_LUMINOSITY) = 2.5;
    s->param(MStandardSurface::P_PARAMETER_CODE) = 7.9;
    s->param(MStandardSurface::P_TRANSPARENCY) = 0.1;
    EXPECT_EQ(s->shadingFlags(), 0x10000u);
    EXPECT_EQ(s->sideFlags(), uint32_t(MShaderNode::SideTwoSided));
    EmitterInfo e;
    s->emissionInfo(e);
    EXPECT_EQ(e.strength, 2.5f);
    EXPECT_EQ(e.id, 7);
    EXPECT_EQ(s->parameterCode(), 7);
    EXPECT_EQ(s->asSurfaceNode(), s.n);

    // reset drops children and returns to the defaults.
    s->setChild(MStandardSurface::C_COLOR, new MDummy);
    s->reset();
    EXPECT_EQ(s->inputs[MStandardSurface::C_COLOR], nullptr);
    EXPECT_EQ(s->param(MStandardSurface::P_LUMINOSITY), 0.0);
}

TEST(StandardSurface, DefaultsCompile)
{
    Build b;
    Node s;
    auto* h = dynamic_cast<SurfaceHybrid*>(s->buildSurface(b.ctx));
    ASSERT_NE(h, nullptr);
    // Fatal, because the next lines read entries[0]. Its weight of 0.8 is the default front
    // diffuse.
    ASSERT_EQ(h->count, 1);
    EXPECT_FLOAT_EQ(h->entries[0].weight, 0.8f);
    EXPECT_NE(dynamic_cast<SurfaceDiffuseShaded*>(h->entries[0].surface), nullptr);
    EXPECT_NE(dynamic_cast<b_total*>(s->buildBlend(b.ctx)), nullptr);
    EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, 0u);

    // With this value both the blend and the surface come back wrapped in a two-sided form.
    s->param(MStandardSurface::P_SIDES) = 0x20;
    EXPECT_NE(dynamic_cast<b_dside*>(s->buildBlend(b.ctx)), nullptr);
    EXPECT_NE(dynamic_cast<s_dside*>(s->buildSurface(b.ctx)), nullptr);
    // A side request gives the one side, unwrapped.
    b.ctx.flags = SBC_FRONT;
    EXPECT_NE(dynamic_cast<b_total*>(s->buildBlend(b.ctx)), nullptr);
}

TEST(StandardSurface, TransparencyBlends)
{
    Build b;
    Node s;
    s->param(MStandardSurface::P_TRANSPARENCY) = 0.5;
    auto* sup = dynamic_cast<b_superficial*>(s->buildBlend(b.ctx));
    ASSERT_NE(sup, nullptr);
    EXPECT_EQ(sup->flags, 0x1000u);
    Vec3f c = constant(sup->texture);
    // Half is exact in binary, so exact comparison works here.
    EXPECT_EQ(c.x, 0.5f);
    EXPECT_EQ(c.z, 0.5f);

    Node f;
    f->param(MStandardSurface::P_TRANSPARENCY) = 1.0;
    f->param(MStandardSurface::P_FRESNEL_SHARE) = 1.0;
    f->param(MStandardSurface::P_IOR) = 1.5;
    f->param(MStandardSurface::P_REFLECTION) = 0.2;
    Blend* fb = f->buildBlend(b.ctx);
    ASSERT_NE(dynamic_cast<b_hybrid*>(fb), nullptr);
    // Fresnel reflectance at normal incidence for an index of 1.5 is ((1.5 - 1) / (1.5 + 1))^2 =
    // 0.04, which leaves 0.96 to pass. The reflection of 0.2 does not scale this factor.
    EXPECT_NEAR(blendAtNormalIncidence(fb), 0.96f, 1e-5f);
    EXPECT_EQ(static_cast<b_fresnel*>(static_cast<b_hybrid*>(fb)->inner)->flags, 0x400u | 0x800u);

    // Photon-transparent nodes pass everything.
    Node p;
    p->param(MStandardSurface::P_TRANSPARENCY) = 0.5;
    p->param(MStandardSurface::P_SURFACE_FLAGS) = 0x4000;
    // The same transparency of 0.5 without the flag gave a 0.5 blend above; here the factor stays
    // 1.
    Blend* pb = p->buildBlend(b.ctx);
    EXPECT_EQ(dynamic_cast<b_total*>(pb), nullptr);
    EXPECT_FLOAT_EQ(blendAtNormalIncidence(pb), 1.0f);
    // A varying transparency map acts on the blend.
    Node m;
    m->param(MStandardSurface::P_TRANSPARENCY) = 1.0;
    class Varying : public MShaderNode {
    public:
        Texture* buildTexture(ShaderBuildContext& ctx) override { return ctx.make<TexturePureAlpha>(); }
    };
    m->setChild(MStandardSurface::C_TRANSPARENCY, new Varying);
    // The blend holds the map's own texture, neither folded to a constant nor wrapped, which is
    // what the cast below tests.
    auto* mb = dynamic_cast<b_superficial*>(m->buildBlend(b.ctx));
    ASSERT_NE(mb, nullptr);
    EXPECT_NE(dynamic_cast<TexturePureAlpha*>(mb->texture), nullptr);
}

TEST(StandardSurface, RenderFlagsAndColour)
{
    Node s;
    // Sets the first channel alone, so the later checks read just x or r.
    s->param(MStandardSurface::P_COLOR) = 0.5;
    // Either 0x4000 or 0x8 is enough to give a plain coloured surface, alone or together; 0x400
    // and 0x4 are not.
    struct Case {
        uint32_t renderFlags;
        bool colored;
    } cases[] = {{0x4008, true}, {0x4000, true}, {0x8, true}, {0x400, false}, {0x4, false}};
    for (const Case& c : cases) {
        // A fresh cache for each case keeps textures compiled under one set of flags out of the
        // next.
        Build b;
        b.settings.renderFlags = c.renderFlags;
        b.ctx.settings.renderFlags = c.renderFlags;
        Surface* out = s->buildSurface(b.ctx);
        EXPECT_EQ(dynamic_cast<SurfaceColored*>(out) != nullptr, c.colored) << std::hex << c.renderFlags;
        // Here the diffuse surface comes back bare, not inside the hybrid that default settings
        // produce.
        if (c.renderFlags == 0x400) {
            EXPECT_NE(dynamic_cast<SurfaceDiffuseShaded*>(out), nullptr);
        }
    }
    // The colour texture is cached per role (kind 7) and folded: 0.5 grey.
    Build b;
    Texture* t = s->colorTexture(b.ctx);
    EXPECT_EQ(constant(t).x, 0.5f);
    EXPECT_EQ(s->colorTexture(b.ctx), t);
    // The side is part of what tells cached textures apart: the same node gives another texture
    // for the back.
    b.ctx.flags = SBC_BACK;
    EXPECT_NE(s->colorTexture(b.ctx), t);
    // The wire override multiplies in a UV wire over the colour.
    Build w;
    w.ctx.settings.renderFlags = 0x1000;
    auto* wire = dynamic_cast<t_uv_wire*>(s->colorTexture(w.ctx));
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->fill.r, 0.5f);
    EXPECT_EQ(wire->line.a, 1.0f);
    // A null colour texture compiles to null.
    ShaderBuildContext none(0, nullptr, b.settings);
    // This context has neither pool nor cache, and the build answers with null.
    EXPECT_EQ(s->buildSurface(none), nullptr);
}

namespace {

// What a primary ray straight down onto a lit square with the surface sees;
// rays that miss see a blue-grey background.
Vec3f shadeSquare(Surface* surface)
{
    TestScene s;
    s.squareZ(0.0f, 5.0f, surface, true);
    // Three different channel values, so a swapped or scaled channel shows in the mirror check.
    t_color sky(Rgba{0.2f, 0.4f, 0.6f, 1});
    SurfaceColored skySurface(&sky);
    s.background = &skySurface;
    s.build();
    PointLight light(Vec3f{0, 0, 1e6f}, Vec3f{1, 1, 1});
    s.addLight(&light);
    TraceState ts;
    s.bind(ts);
    RayContextD r;
    primary(r, ts, Vec3f{0.1f, 0.2f, 1}, Vec3f{0, 0, -1});
    r.rc.weight = 1.0f;
    Vec3f out{-1, -1, -1};
    r.rc.traceColor(out);
    return out;
}

}  // namespace

TEST(StandardSurface, LayersDropBlack)
{
    Build b;
    // No diffuse and nothing else: black under the light.
    Node s;
    s->param(MStandardSurface::P_DIFFUSE_FRONT) = 0.0;
    Surface* none = s->buildSurface(b.ctx);
    ASSERT_NE(none, nullptr);
    // Exact zero also shows that the background does not leak through: the surface is black, not
    // absent.
    EXPECT_EQ(shadeSquare(none), (Vec3f{0, 0, 0}));
    // A black colour gives no diffuse layer: a full reflection shows the
    // background straight up, untouched by the light.
    Node r;
    // Blackens the three colour channels and leaves the fourth at its default.
    r->param(MStandardSurface::P_COLOR) = r->param(MStandardSurface::P_COLOR + 1) =
        r->param(MStandardSurface::P_COLOR + 2) = 0.0;
    r->param(MStandardSurface::P_REFLECTION) = 1.0;
    r->param(MStandardSurface::P_UNDER_TRANSPARENCY) = 0.0;
    Surface* mirror = r->buildSurface(b.ctx);
    ASSERT_NE(mirror, nullptr);
    const Vec3f seen = shadeSquare(mirror);
    EXPECT_NEAR(seen.x, 0.2f, 1e-6f);
    EXPECT_NEAR(seen.y, 0.4f, 1e-6f);
    EXPECT_NEAR(seen.z, 0.6f, 1e-6f);
}

TEST(StandardSurface, DefaultRendersAsPlainDiffuse)
{
    Build b;
    Node node;
    Surface* compiled = node->buildSurface(b.ctx);
    ASSERT_NE(compiled, nullptr);
    // The default diffuse of 0.8 over the default colour should match a plain 0.8 grey.
    t_color grey(Rgba{0.8f, 0.8f, 0.8f, 1});
    SurfaceDiffuseShaded plain(&grey);

    Vec3f out[2];
    Surface* surfaces[2] = {compiled, &plain};
    for (int i = 0; i < 2; ++i) {
        TestScene s;
        s.squareZ(0.0f, 5.0f, surfaces[i], true);
        s.build();
        PointLight light(Vec3f{0, 0, 1e6f}, Vec3f{1, 1, 1});
        s.addLight(&light);
        TraceState ts;
        s.bind(ts);
        RayContextD r;
        primary(r, ts, Vec3f{0.1f, 0.2f, 1}, Vec3f{0, 0, -1});
        r.rc.weight = 1.0f;
        out[i] = Vec3f{-1, -1, -1};
        r.rc.traceColor(out[i]);
    }
    // Guards the comparisons below, which two black images would also satisfy.
    EXPECT_GT(out[1].x, 0.5f);
    EXPECT_NEAR(out[0].x, out[1].x, 1e-6f);
    EXPECT_NEAR(out[0].y, out[1].y, 1e-6f);
    EXPECT_NEAR(out[0].z, out[1].z, 1e-6f);
}

namespace {

// A sun straight above whose light passes the blends of what lies between.
class ShadowedSun final : public Light {
public:
    // Sends a shadow ray up from the hit, lets the blends on its way filter white light, then
    // scales the surface's response by what is left. The result is added to out, so contributions
    // from other lights are kept.
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& out) override
    {
        const Vec3f L{0, 0, 1};
        RayContext s;
        s.initBare(rc.traceState);
        // The small lift along the ray keeps the shadow test from hitting the surface it starts
        // on.
        s.origin = rc.point + 1e-3f * L;
        s.direction = L;
        s.t = 1e4f;
        Vec3f c{1, 1, 1};
        Octree::traceShadow(rc.traceState->octree, s, c);
        Vec3f w;
        lobe.weight(rc, L, w);
        out += Vec3f{c.x * w.x, c.y * w.y, c.z * w.z};
    }
    bool cosines(const RayContext& rc, float& dn, float& dr, Vec3f& c) override
    {
        const Vec3f L{0, 0, 1};
        dn = dot(rc.workingNormal, L);
        // Mirrors the view ray about the normal. For a ray straight down on an upward normal this
        // gives (0, 0, 1), so both cosines are 1.
        Vec3f r = rc.direction - (2.0f * dot(rc.workingNormal, rc.direction)) * rc.workingNormal;
        dr = dot(r, L);
        c = Vec3f{1, 1, 1};
        return true;
    }
};

}  // namespace

TEST(StandardSurface, HalfTransparentQuadOverAPlane)
{
    Build b;
    Node quad;
    quad->param(MStandardSurface::P_TRANSPARENCY) = 0.5;
    Surface* qs = quad->buildSurface(b.ctx);
    Blend* qb = quad->buildBlend(b.ctx);
    ASSERT_NE(qs, nullptr);
    ASSERT_NE(qb, nullptr);
    t_color albedo(Rgba{0.2f, 0.2f, 0.2f, 1});
    SurfaceDiffuseShaded plane(&albedo);

    TestScene s;
    s.squareZ(0.0f, 50.0f, &plane, true);
    Vec3f p0{-5, -5, 1}, p1{5, -5, 1}, p2{5, 5, 1}, p3{-5, 5, 1};
    // Both triangles start at p0 and wind counter-clockwise seen from above, so their geometric
    // sides agree.
    for (auto tri : {std::array<Vec3f, 3>{p0, p1, p2}, std::array<Vec3f, 3>{p0, p2, p3}}) {
        sh_triangle* t = newTriangle(false, s.group->shapePool());
        ASSERT_NE(t, nullptr);
        t->setPoints(tri[0], tri[1], tri[2]);
        // A void pointer carries no type, so the blend is converted to its ShadowTransmitter base
        // first; that address may differ from the Blend's own.
        ASSERT_NE(s.group->addObject(t, qs, static_cast<void*>(static_cast<ShadowTransmitter*>(qb)), 0), nullptr);
    }
    s.build();
    ShadowedSun sun;
    s.addLight(&sun);
    TraceState ts;
    s.bind(ts);
    RayContextD r;
    // The ray starts above the quad, and x differs from y, so it misses the diagonal shared by the
    // two triangles.
    primary(r, ts, Vec3f{0.1f, 0.2f, 3.0f}, Vec3f{0, 0, -1});
    r.rc.weight = 1.0f;
    Vec3f c{-1, -1, -1};
    r.rc.traceColor(c);
    // The quad adds 0.5 * 0.8 = 0.4. The plane is seen through half transparency and lit through
    // the same quad, adding 0.5 * 0.2 * 0.5 = 0.05. Without the filtered shadow the sum would be
    // 0.5.
    EXPECT_NEAR(c.x, 0.45f, 1e-5f);
    EXPECT_NEAR(c.z, 0.45f, 1e-5f);
}

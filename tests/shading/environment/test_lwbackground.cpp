// The backdrop and environment nodes of a scene inside a LightWave host,
// over a fake host link: its backdrop colour by direction and its fog.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "geometry/raycontext.h"
#include "raytrace/scene/initableset.h"
#include "shading/environment/lwbackground.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/textures/bitmappresampled.h"
#include "shading/textures/textures_bitmap.h"

namespace {

struct Build {
    MultiAllocator<char> pool{1 << 20, 256};
    ShaderBuildSettings settings;
    ShaderBuildContext ctx{0, &pool, settings, nullptr};
};

template <class T>
struct Held {
    template <class... A>
    explicit Held(A&&... a) : node(new T(std::forward<A>(a)...))
    {
        node->retain();
    }
    ~Held() { node->release(); }
    T* operator->() const { return node; }
    T* node;
};

class FakeFog final : public LwFogEnvironment {
public:
    void integrate(const RayContext&, const Segment&, Vec3f& fog, Vec3f& t) override
    {
        fog = Vec3f{0, 0, 0};
        t = Vec3f{1, 1, 1};
    }
};

// The backdrop: red the direction's y, green 0.5; a NaN straight down.
class FakeLink final : public LwHostLink {
public:
    std::atomic<int> calls{0};
    bool active = false;
    FakeFog fogObject;
    bool backdrop(const Vec3f& d, Vec3f& c) override
    {
        ++calls;
        c = d.y < -0.999f ? Vec3f{std::numeric_limits<float>::quiet_NaN(), 0, 0} : Vec3f{d.y, 0.5f, 0};
        return true;
    }
    bool environmentActive(ShaderBuildContext&) override { return active; }
    LwFogEnvironment* fog() override { return &fogObject; }
    void environmentValues(int32_t& a, int32_t& b) override
    {
        a = 3;
        b = 17;
    }
};

Rgba along(Texture* t, const Vec3f& d)
{
    RayContextD r{};
    r.rc.initBare(nullptr);
    r.rc.direction = d;
    Rgba out{};
    t->evaluateAtHit(out, r.rc);
    return out;
}

TEST(LwBackground, WithoutALinkTheOrdinaryBuild)
{
    installShadingHooks();
    Build b, plain;
    Held<MLWBackground> node;
    Held<MBackground> ordinary;
    Texture* t = node->buildTexture(b.ctx);
    Texture* o = ordinary->buildTexture(plain.ctx);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(typeid(*t), typeid(*o));
    EXPECT_EQ(dynamic_cast<BackgroundLw*>(t), nullptr);
    EXPECT_EQ(b.ctx.flags & SBC_FALLBACK, plain.ctx.flags & SBC_FALLBACK);
    Held<MLWEnvironment> env;
    Environment* e = env->buildEnvironment(b.ctx);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(dynamic_cast<ev_lightwave*>(e), nullptr);
}

TEST(LwBackground, HostBackdropAndItsPresampledStandIn)
{
    installShadingHooks();
    FakeLink link;
    Build b;
    Held<MLWBackground> node(&link);
    Texture* t = node->buildTexture(b.ctx);
    ASSERT_NE(dynamic_cast<BackgroundLw*>(t), nullptr);
    Rgba c = along(t, {0, 0.6f, 0.8f});
    EXPECT_FLOAT_EQ(c.r, 0.6f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    c = along(t, {0, -1, 0});  // not finite: black
    EXPECT_EQ(c.r, 0.0f);
    EXPECT_EQ(c.g, 0.0f);

    node->sampled = true;
    Texture* s = node->buildTexture(b.ctx);
    ASSERT_NE(dynamic_cast<TextureBitmapLod*>(s), nullptr);
    ASSERT_NE(node->presampled, nullptr);
    EXPECT_EQ(node->presampled->width(), 1024);
    EXPECT_EQ(node->presampled->levelCount, 11);
    const int calls = link.calls.load();
    EXPECT_GT(calls, 1024 * 512);
    // The stand-in answers the host's colour (a smooth backdrop).
    const Rgba v = along(s, normalize(Vec3f{0.3f, 0.5f, 0.2f}));
    EXPECT_NEAR(v.r, normalize(Vec3f{0.3f, 0.5f, 0.2f}).y, 5e-3f);
    EXPECT_NEAR(v.g, 0.5f, 1e-5f);
    // A second build keeps the presampled bitmap.
    ASSERT_NE(dynamic_cast<TextureBitmapLod*>(node->buildTexture(b.ctx)), nullptr);
    EXPECT_EQ(link.calls.load(), calls);
}

// A build that samples the environment presamples the host's backdrop without
// the node asking, registers the bitmap once however often it builds, and the
// registration keeps the bitmap readable after the node is gone.
TEST(LwBackground, SampledEnvironmentBuildRegistersThePresampledBitmap)
{
    installShadingHooks();
    FakeLink link;
    Build b;
    InitableSet set;
    b.ctx.sampledEnvironment = true;
    b.ctx.initables = &set;
    auto* node = new MLWBackground(&link);
    node->retain();
    Texture* s = node->buildTexture(b.ctx);
    ASSERT_NE(dynamic_cast<TextureBitmapLod*>(s), nullptr);
    ASSERT_NE(node->presampled, nullptr);
    const int calls = link.calls.load();
    EXPECT_GT(calls, 1024 * 512);
    ASSERT_NE(dynamic_cast<TextureBitmapLod*>(node->buildTexture(b.ctx)), nullptr);
    EXPECT_EQ(link.calls.load(), calls);
    ASSERT_EQ(set.count(), 1u);
    EXPECT_EQ(InitableSet::targetOf(*set.find(static_cast<autoobject*>(node->presampled))), node->presampled);
    EXPECT_EQ(set.initAll(0), 1);

    node->release();  // the set's use keeps the bitmap
    const Vec3f d = normalize(Vec3f{-0.2f, 0.7f, 0.4f});
    const Rgba v = along(s, d);
    EXPECT_NEAR(v.r, d.y, 5e-3f);
    EXPECT_NEAR(v.g, 0.5f, 1e-5f);
    set.clear();

    // A plain build with the same set registers nothing.
    Build plain;
    plain.ctx.initables = &set;
    Held<MLWBackground> other(&link);
    EXPECT_NE(dynamic_cast<BackgroundLw*>(other->buildTexture(plain.ctx)), nullptr);
    EXPECT_EQ(set.count(), 0u);
    EXPECT_EQ(other->presampled, nullptr);
}

TEST(LwBackground, EnvironmentThroughTheHost)
{
    installShadingHooks();
    FakeLink link;
    Build b;
    Held<MLWEnvironment> env(&link);
    EXPECT_EQ(dynamic_cast<ev_lightwave*>(env->buildEnvironment(b.ctx)), nullptr);  // not active
    link.active = true;
    auto* e = dynamic_cast<ev_lightwave*>(env->buildEnvironment(b.ctx));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->scene, &link.fogObject);
    EXPECT_EQ(e->flags, 3);
    EXPECT_EQ(e->steps, 17);
}

}  // namespace

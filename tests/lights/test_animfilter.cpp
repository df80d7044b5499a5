// The animated-placement filter: an inner light built at the origin shines
// from where its keys put it at the ray's time, turns with its rotation
// keys, and the vertices it starts are moved and their densities scaled by
// the placement's area factor.
#include <gtest/gtest.h>

#include <cmath>

#include "lights/lights_animfilter.h"
#include "lights/lights_create.h"
#include "raytrace/pathelement.h"
#include "raytrace/scene/instances.h"
#include "shading/surfaces/surface.h"
#include "tests/lights/lightscene.h"

namespace {

void setKeys(LightMotionSource& m, int k, std::initializer_list<Vec3f> keys)
{
    ASSERT_TRUE(allocateKeys(m.channels[k], int32_t(keys.size())));
    int i = 0;
    for (const Vec3f& v : keys) {
        m.channels[k].keys[3 * i] = v.x, m.channels[k].keys[3 * i + 1] = v.y, m.channels[k].keys[3 * i + 2] = v.z;
        ++i;
    }
}

struct Lights {
    Light* inner = nullptr;
    LightAnimFilter* filter = nullptr;
    ~Lights()
    {
        freeHeapLight(filter);
        freeHeapLight(inner);
    }
};

// Moving along +x from 0 to 4 over the shutter, heading turning a quarter,
// scale 2 (a motion path runs from the second key to the last but one).
void makeMoving(Lights& l, Light* inner)
{
    LightMotionSource m;
    const float q = float(M_PI) / 4;
    setKeys(m, 0, {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}});
    setKeys(m, 1, {{-q, 0, 0}, {0, 0, 0}, {q, 0, 0}, {2 * q, 0, 0}, {3 * q, 0, 0}});
    setKeys(m, 2, {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}});
    l.inner = inner;
    l.filter = newLightAnimFilter(nullptr, &m);
    ASSERT_NE(l.filter, nullptr);
    EXPECT_TRUE(l.filter->flags & LF_ANIMATED);
    l.filter->attach(inner, Vec3f{1, 1, 1}, Vec3f{2, 0, 0}, Mat3f::identity());
    EXPECT_TRUE(l.filter->flags & LF_ANIMATED);
}

Vec3f shade(Light& l, TraceState& ts, float time, const Vec3f& p, const Vec3f& n)
{
    ts.time = time;
    RayContextD hit;
    lighttest::hitAt(hit, ts, p, n);
    l_w_diffuse lobe;
    Vec3f c{-1, -1, -1};
    l.illuminate(hit.rc, lobe, c);
    return c;
}

TEST(LightAnimFilter, MovesTheInnerLightWithItsKeys)
{
    Lights l;
    l_fadepoint* inner = newFadePointLight(nullptr, nullptr);
    ASSERT_NE(inner, nullptr);
    inner->initPoint(Vec3f{0, 0, 0}, Vec3f{3, 3, 3});
    ASSERT_NO_FATAL_FAILURE(makeMoving(l, inner));
    l_fadepoint* reference = newFadePointLight(nullptr, nullptr);
    ASSERT_NE(reference, nullptr);
    TraceState ts;
    ts.init(0, 0);
    for (const float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        Vec3f p;
        ASSERT_TRUE(l.filter->positionAt(p, t));
        EXPECT_NEAR(p.x, 4 * t, 1e-5f) << t;
        EXPECT_NEAR(p.y, 0, 1e-6f) << t;
        reference->initPoint(Vec3f{4 * t, 0, 0}, Vec3f{3, 3, 3});
        for (const Vec3f& hit : {Vec3f{1, -2, 0.5f}, Vec3f{3, -1, -1}}) {
            const Vec3f got = shade(*l.filter, ts, t, hit, Vec3f{0, 1, 0});
            const Vec3f want = shade(*reference, ts, t, hit, Vec3f{0, 1, 0});
            ASSERT_GT(want.x, 0.0f);
            EXPECT_NEAR(got.x, want.x, 1e-5f * want.x) << t;
        }
        EXPECT_EQ(ts.lightPlacement, nullptr);  // popped again
    }
    freeHeapLight(reference);
}

// A directional point emitting along local +z emits along +x once the
// heading has turned a quarter.
TEST(LightAnimFilter, TurnsTheInnerLightWithItsOrientationKeys)
{
    Lights l;
    l_dpoint* inner = newDirPointLight(nullptr, nullptr);
    ASSERT_NE(inner, nullptr);
    inner->initDirPoint(Vec3f{0, 0, 0}, Vec3f{0, 0, 1}, Vec3f{1, 1, 1});
    ASSERT_NO_FATAL_FAILURE(makeMoving(l, inner));
    Mat3f o;
    ASSERT_TRUE(l.filter->orientationAt(o, 1.0f));
    EXPECT_NEAR(o.m[2][0], 2.0f, 1e-5f);  // row z along +x, scaled by 2
    EXPECT_NEAR(o.m[2][2], 0.0f, 1e-5f);
    TraceState ts;
    ts.init(0, 0);
    // At the start it shines along +z from the origin, at the end along +x from (4, 0, 0).
    EXPECT_GT(shade(*l.filter, ts, 0.0f, Vec3f{0, 0, 3}, Vec3f{0, 0, -1}).x, 0.5f);
    EXPECT_NEAR(shade(*l.filter, ts, 0.0f, Vec3f{3, 0, 0}, Vec3f{-1, 0, 0}).x, 0.0f, 1e-6f);
    EXPECT_GT(shade(*l.filter, ts, 1.0f, Vec3f{7, 0, 0}, Vec3f{-1, 0, 0}).x, 0.5f);
    EXPECT_NEAR(shade(*l.filter, ts, 1.0f, Vec3f{4, 0, 3}, Vec3f{0, 0, -1}).x, 0.0f, 1e-6f);
}

// Path operations 2 and 3: the inner vertex moved to the placed position,
// the densities divided by the area magnification (scale 2: 4).
TEST(LightAnimFilter, VerticesAreMovedAndDensitiesScaled)
{
    Lights l;
    l_fadepoint* inner = newFadePointLight(nullptr, nullptr);
    ASSERT_NE(inner, nullptr);
    inner->initPoint(Vec3f{0, 0, 0}, Vec3f{1, 1, 1});
    ASSERT_NO_FATAL_FAILURE(makeMoving(l, inner));
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.25f;
    p_ver v{};
    v.ray.traceState = &ts;
    EXPECT_FLOAT_EQ(l.filter->beginSubpath(v), 0.25f);
    EXPECT_EQ(v.element, l.filter);
    EXPECT_NEAR(v.ray.origin.x, 1.0f, 1e-5f);
    EXPECT_NEAR(length(v.ray.direction), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(l.filter->endDensity(v), 0.25f);
}

}  // namespace

// The emitter table: which objects it takes, picks in proportion to the
// weights photon-guided sampling gives (the objects' emitted power), the
// density of a hit, and the forward gatherer aiming at it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gi/emittertable.h"
#include "raytrace/scene/objectholder.h"
#include "shading/surfaces/surfaces_basic.h"
#include "tests/gi/gibox.h"

using gitest::GiBox;
using gitest::Hybrid;

namespace {

const Vec3f kLe{0.7f, 0.7f, 0.7f};

std::vector<ShapeObject*> objectsOf(ObjectHolder& g)
{
    std::vector<ShapeObject*> v;
    g.forEachObject([&](ShapeObject* o) { v.push_back(o); });
    return v;
}

// Gives the object the attachment that photon-guided sampling would.
void attach(ObjectHolder& g, ShapeObject* o, float weight, bool withShape = true)
{
    ASSERT_TRUE(g.attachExtras(o, OBJ_NEEDS_EXTRAS & ~OBJ_NEEDS_CACHE, nullptr));
    ASSERT_NE(o->extras, nullptr);
    o->extras->emitterWeight = weight;
    o->extras->sampleShape = withShape ? o->shape : nullptr;
}

struct EmitterBox : GiBox {
    s_black black;
    Hybrid emitter{kLe, &black};
    EmitterBox() { build(&emitter); }
};

}  // namespace

// Weights in proportion to emitted power (area x radiance): picks follow them;
// objects without a shape to sample or without a positive weight stay out.
TEST(EmitterTable, PicksInProportionToEmittedPower)
{
    EmitterBox box;
    ObjectHolder& g = *box.scene.group;
    std::vector<ShapeObject*> os = objectsOf(g);
    ASSERT_EQ(os.size(), 12u);
    const float radiance[4] = {1.0f, 3.0f, 6.0f, 0.0f};
    for (int i = 0; i < 4; ++i) attach(g, os[size_t(i)], os[size_t(i)]->shape->area() * radiance[i]);
    attach(g, os[4], 5.0f, false);
    attach(g, os[5], std::nanf(""));
    PhotonEmitterTable table;
    ObjectHolder* groups[1] = {&g};
    ASSERT_EQ(table.build(groups, 1), 3u);
    EXPECT_FLOAT_EQ(table.totalWeight(), os[0]->shape->area() * 10.0f);

    RanmarGenerator r(11);
    int hits[3] = {0, 0, 0};
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const PhotonPickerElement* e = table.pick(r.next());
        ASSERT_NE(e, nullptr);
        for (int k = 0; k < 3; ++k) hits[k] += e->object == os[size_t(k)];
    }
    for (int k = 0; k < 3; ++k) {
        const double p = radiance[k] / 10.0;
        EXPECT_NEAR(hits[k] / double(n), p, 4.0 * std::sqrt(p * (1 - p) / n)) << k;
    }

    // A hit on an entry: its area density times its share; others 0.
    RayContextD hit;
    box.hitFloor(hit, {0.2f, 0.3f, 0});
    const auto it = std::find(os.begin(), os.end(), hit.rc.hitObject);
    ASSERT_NE(it, os.end());
    const size_t k = size_t(it - os.begin());
    const float want = k < 3 ? (radiance[k] / 10.0f) / hit.rc.hitObject->shape->area() : 0.0f;
    EXPECT_NEAR(table.densityOf(hit.rc), want, 1e-6f) << "floor triangle " << k;
    table.clear();
    EXPECT_EQ(table.densityOf(hit.rc), 0.0f);
}

// Inside a box whose walls all emit Le, the forward gatherer aiming at the
// walls through the table sees Le; without entries it gives black.
TEST(EmitterTable, ForwardGatheringThroughTheTableSeesTheEmitters)
{
    EmitterBox box;
    ObjectHolder& g = *box.scene.group;
    for (ShapeObject* o : objectsOf(g)) attach(g, o, o->shape->area() * kLe.x);
    PhotonEmitterTable table;
    ObjectHolder* groups[1] = {&g};
    ASSERT_EQ(table.build(groups, 1), 12u);
    RayContextD r;
    box.hitFloor(r, {0.1f, -0.3f, 0});
    r.rc.weight = 1.0f;
    FgForward forward(FgSampling{20000, 20000, 0}, &table);
    Vec3f out{0, 0, 0};
    forward.gather(r.rc, out, FG_NO_BOOST);
    EXPECT_NEAR(out.x, kLe.x, 0.03f * kLe.x);

    PhotonEmitterTable empty;
    FgForward none(FgSampling{64, 64, 0}, &empty);
    none.gather(r.rc, out, FG_NO_BOOST);
    EXPECT_EQ(out, (Vec3f{0, 0, 0}));
}

// Light creation with motion keys, key channels, the walk over light lists,
// the power table and the light-direction functions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "geometry/mesh/vertexmap.h"
#include "lights/lights_create.h"
#include "shading/surfaces/surface.h"

namespace {

// Copies the keys into channel k of the source. An empty list still goes through allocateKeys with
// a count of 0, and the copy is skipped because data() of an empty vector may be null. ASSERT_TRUE
// needs a function returning void, and a failure leaves just this helper, not the calling test.
void setKeys(LightMotionSource& m, int32_t k, std::vector<Vec3f> keys)
{
    ASSERT_TRUE(allocateKeys(m.channels[k], int32_t(keys.size())));
    if (!keys.empty()) std::memcpy(m.channels[k].keys, keys.data(), keys.size() * sizeof(Vec3f));
}

// Reads the 32-bit word at a byte offset counted from the start of the light's motion block. The
// light must have a block; memcpy keeps the read valid whatever the alignment.
int32_t blockWord(const LightPosBase& l, int32_t byteOffset)
{
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(l.motion) + byteOffset, sizeof v);
    return v;
}

}  // namespace

// 5 moving position keys and 3 constant keys in the other channels: offsets
// 16, 80, 120, a block of 160 bytes, one middle key in channels 1 and 2.
TEST(LightCreation, MotionBlockLayout)
{
    MultiAllocator<char> pool(1 << 16, 0);
    LightMotionSource m;
    // A channel takes a 4-byte key count and then 12 bytes per source key: 16 + 4 + 5 * 12 = 80,
    // 80 + 4 + 3 * 12 = 120, and 120 + 40 = 160. The constant channels keep the room of their
    // three source keys although their count word says 1.
    setKeys(m, 0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    setKeys(m, 1, {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}});
    setKeys(m, 2, {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    l_spotf* l = newSpotLight(&pool, &m);
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->flags & LF_ANIMATED);
    EXPECT_EQ(l->motion->offsets[0], 16);
    EXPECT_EQ(l->motion->offsets[1], 80);
    EXPECT_EQ(l->motion->offsets[2], 120);
    EXPECT_EQ(l->motion->size, 160);
    EXPECT_EQ(blockWord(*l, 16), 5);
    EXPECT_EQ(blockWord(*l, 80), 1);
    EXPECT_EQ(blockWord(*l, 120), 1);
    // The block follows the light in the same allocation.
    EXPECT_GE(reinterpret_cast<unsigned char*>(l->motion), reinterpret_cast<unsigned char*>(l) + sizeof(l_spotf));

    // Initialisers keep the motion; the path runs from key 1 to key n - 2.
    l->initSpot(Vec3f{9, 9, 9}, Vec3f{1, 0, 0}, Vec3f{1, 1, 1}, 0.5f, 0.6f);
    EXPECT_TRUE(l->flags & LF_ANIMATED);
    Vec3f p;
    // The moving keys win over the static position (9, 9, 9) given to initSpot. With five keys,
    // time 0 is key 1, time 1 is key 3 and time 0.5 is key 2.
    ASSERT_TRUE(l->positionAt(p, 0.0f));
    EXPECT_EQ(p, (Vec3f{1, 0, 0}));
    l->positionAt(p, 1.0f);
    EXPECT_EQ(p, (Vec3f{3, 0, 0}));
    l->positionAt(p, 0.5f);
    EXPECT_NEAR(p.x, 2.0f, 1e-6);
}

// Constant channels give a static light without a block.
TEST(LightCreation, ConstantChannelsGiveStaticLight)
{
    LightMotionSource m;
    // Four equal keys, a channel left unset and a single key all count as constant.
    setKeys(m, 0, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}});
    setKeys(m, 2, {{0, 0, 1}});
    EXPECT_FALSE(LowLevelAnimTools<LightPosBase>::isAnimated(m));
    l_point* l = newPointLight(nullptr, &m);
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(l->flags & LF_ANIMATED);
    EXPECT_EQ(l->motion, nullptr);
    l->initPoint(Vec3f{4, 5, 6}, Vec3f{1, 1, 1});
    Vec3f p;
    // The constant keys (1, 2, 3) are not carried over into the light: its place is the one passed
    // to initPoint, so a caller has to hand over the static value itself.
    l->positionAt(p, 0.3f);
    EXPECT_EQ(p, (Vec3f{4, 5, 6}));
    EXPECT_EQ(l->flags, uint32_t(LF_CAST_SHADOWS));
    freeHeapLight(l);
    l = newPointLight(nullptr, nullptr);
    EXPECT_FALSE(l->flags & LF_ANIMATED);
    freeHeapLight(l);
}

// A channel without keys in the source owns no bytes, and a light reading it
// keeps its static value rather than the next channel or bytes past the block.
TEST(LightCreation, EmptyChannelUsesStaticValue)
{
    // With 1, channel 1 is empty between two filled ones; with 2, channels 1 and 2 are both empty
    // and channel 0 alone has keys.
    for (int32_t empty : {1, 2}) {
        LightMotionSource m;
        setKeys(m, 0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
        if (empty == 1) setKeys(m, 2, {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}});
        l_spotf* l = newSpotLight(nullptr, &m);
        ASSERT_NE(l, nullptr);
        ASSERT_TRUE(l->flags & LF_ANIMATED);
        // An empty channel 1 takes no bytes, so channel 2 starts at the same offset. The offset
        // alone therefore cannot tell a reader whether a channel has keys.
        EXPECT_EQ(l->motion->offsets[1], l->motion->offsets[empty == 1 ? 2 : 1]);
        const float* keys;
        EXPECT_EQ(l->motion->channel(empty, keys), 0);
        EXPECT_EQ(keys, nullptr);
        l->initSpot(Vec3f{0, 0, 5}, Vec3f{0, 0, -1}, Vec3f{1, 1, 1}, 0.5f, 0.6f);
        Vec3f axis;
        // The result says whether the channel supplied a value, not whether that value changes:
        // the four equal keys in channel 2 give true, and the empty channel gives false.
        const bool moving = l->channelAt(2, 0.5f, axis);
        EXPECT_EQ(moving, empty == 1);
        freeHeapLight(l);
    }
    // A spot whose axis channel is empty still lights along its static axis.
    LightMotionSource m;
    // The outer keys differ, which makes the light animated, while keys 1 and 2, the ends of the
    // path, are both (0, 0, 5). All the keys lie on the z axis, so the origin stays on the spot's
    // axis.
    setKeys(m, 0, {{0, 0, 4}, {0, 0, 5}, {0, 0, 5}, {0, 0, 6}});
    l_spotf* l = newSpotLight(nullptr, &m);
    l->initSpot(Vec3f{0, 0, 5}, Vec3f{0, 0, -1}, Vec3f{1, 1, 1}, 0.3f, 0.3f);
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    ts.octree = nullptr;
    RayContextD r;
    r.rc.initBare(&ts);
    r.rc.point = Vec3f{0, 0, 0};
    r.rc.workingNormal = Vec3f{0, 0, 1};
    WeightSamplerNeutral neutral;
    Vec3f out;
    // The point faces the light and lies on its axis, so the whole colour (1, 1, 1) arrives,
    // undiminished over the distance of 5.
    l->illuminate(r.rc, neutral, out);
    EXPECT_EQ(out, (Vec3f{1, 1, 1}));
    freeHeapLight(l);
}

// Two or three keys are places over the shutter: the light moves from the
// first (time 0) through the middle one (time 0.5, of three) to the last
// (time 1), at an even pace along keys in line.
TEST(LightCreation, FewKeysSpanTheShutter)
{
    // Times between keys are worked out by proportion: of three keys, 0.25 is halfway from the
    // first to the middle one, x = -1.5; of two, 0.75 gives (0.75 * 2, 0.75 * 4) = (1.5, 3).
    const struct {
        std::vector<Vec3f> keys;
        float time;
        Vec3f at;
    } rows[] = {
        {{{-3, 3, 0}, {0, 3, 0}, {3, 3, 0}}, 0.0f, {-3, 3, 0}},
        {{{-3, 3, 0}, {0, 3, 0}, {3, 3, 0}}, 0.5f, {0, 3, 0}},
        {{{-3, 3, 0}, {0, 3, 0}, {3, 3, 0}}, 0.25f, {-1.5f, 3, 0}},
        {{{-3, 3, 0}, {0, 3, 0}, {3, 3, 0}}, 1.0f, {3, 3, 0}},
        {{{0, 0, 0}, {2, 4, 0}}, 0.0f, {0, 0, 0}},
        {{{0, 0, 0}, {2, 4, 0}}, 0.75f, {1.5f, 3, 0}},
        {{{0, 0, 0}, {2, 4, 0}}, 1.0f, {2, 4, 0}},
    };
    for (const auto& r : rows) {
        LightMotionSource m;
        setKeys(m, 0, r.keys);
        l_point* l = newPointLight(nullptr, &m);
        ASSERT_NE(l, nullptr);
        // The static position is far from every row's path, so a light that ignored its keys would
        // show up at once.
        l->initPoint(Vec3f{9, 9, 9}, Vec3f{1, 1, 1});
        Vec3f p;
        l->positionAt(p, r.time);
        SCOPED_TRACE(std::to_string(r.keys.size()) + " keys at " + std::to_string(r.time));
        EXPECT_NEAR(p.x, r.at.x, 1e-5f);
        EXPECT_NEAR(p.y, r.at.y, 1e-5f);
        EXPECT_NEAR(p.z, r.at.z, 1e-5f);
        freeHeapLight(l);
    }
}

TEST(LightCreation, MotionPathEnds)
{
    // Six keys as packed triples: the path runs from key 1 at time 0 to key 4 at time 1, and keys
    // 0 and 5 are not reached.
    const float keys[] = {0, 0, 0, 1, 10, 0, 2, 20, 0, 3, 30, 0, 4, 40, 0, 5, 50, 0};
    Vec3f p;
    motionPathPoint(1.0f, keys, 6, p);
    EXPECT_EQ(p, (Vec3f{4, 40, 0}));
    motionPathPoint(0.0f, keys, 6, p);
    EXPECT_EQ(p, (Vec3f{1, 10, 0}));
    // Three keys are too few for this function to move along: it gives (0, 0, 0), whereas
    // positionAt on a light with three keys does move over the shutter.
    motionPathPoint(0.7f, keys, 3, p);
    EXPECT_EQ(p, (Vec3f{0, 0, 0}));
}

TEST(KeyChannels, FillAndClear)
{
    LightMotionSource m;
    // Keys of four floats, of which the fourth (99) is dropped: the channel stores packed triples,
    // so keys[3] is the x of the second key, 4.
    const float four[] = {1, 2, 3, 99, 4, 5, 6, 99};
    ASSERT_TRUE(fillChannelFrom4(m, 0, four, 2));
    EXPECT_EQ(m.channels[0].count, 2);
    EXPECT_EQ(m.channels[0].keys[3], 4.0f);
    const float triples[] = {1, 1, 1, 2, 2, 2, 3, 3, 3};
    // One key is taken, from triple 2, and the offset is added: (3, 3, 3) + (1, 0, -1) = (4, 3,
    // 2).
    ASSERT_TRUE(fillChannelFromTriples(m, 2, triples, 1, 2, Vec3f{1, 0, -1}));
    EXPECT_EQ((Vec3f{m.channels[2].keys[0], m.channels[2].keys[1], m.channels[2].keys[2]}), (Vec3f{4, 3, 2}));
    // A count of 0 succeeds and leaves the channel without keys, with a null pointer.
    ASSERT_TRUE(fillChannelFromTriples(m, 1, triples, 0, 1));
    EXPECT_EQ(m.channels[1].count, 0);
    EXPECT_EQ(m.channels[1].keys, nullptr);
    KeyArray::clear(m.channels[0]);
    EXPECT_EQ(m.channels[0].count, 0);
    // The channels are 0 to 2, so index 3 is refused with false.
    EXPECT_FALSE(fillChannelFrom4(m, 3, four, 1));
}

namespace {

// Wraps the lights in their given order, which lets the test find a light's entry by index. The
// holders point into the returned vector, so it must outlive them and not be resized.
std::vector<LightInfo> infos(const std::vector<Light*>& lights)
{
    std::vector<LightInfo> v(lights.size());
    for (size_t i = 0; i < lights.size(); ++i) v[i].light = lights[i];
    return v;
}

}  // namespace

// Powers 1, 1, 2: probabilities 0.25, 0.25, 0.5, keys 0.25, 0.5, 1.000001;
// the walk crosses groups and skips empty ones.
TEST(LightPowerTable, PicksInProportion)
{
    MultiAllocator<char> pool(1 << 16, 0);
    l_fadepoint* a = newFadePointLight(&pool, nullptr);
    l_fadepoint* b = newFadePointLight(&pool, nullptr);
    l_fadepoint* c = newFadePointLight(&pool, nullptr);
    l_point* p = newPointLight(&pool, nullptr);
    l_spotf* s = newSpotLight(&pool, nullptr);
    a->initPoint(Vec3f{0, 0, 0}, Vec3f{1, 1, 1});
    // The components average 1, so this light weighs as much as the first one despite its
    // different colour.
    b->initPoint(Vec3f{0, 0, 0}, Vec3f{0.5f, 1, 1.5f});
    c->initPoint(Vec3f{0, 0, 0}, Vec3f{2, 2, 2});
    p->initPoint(Vec3f{0, 0, 0}, Vec3f{5, 5, 5});
    s->initSpot(Vec3f{0, 0, 0}, Vec3f{0, 0, 1}, Vec3f{5, 5, 5}, 0.3f, 0.4f);
    std::vector<LightInfo> g1 = infos({a, p}), g3 = infos({b, s, c});
    LightHolder h1{g1.data(), 2}, h2{nullptr, 0}, h3{g3.data(), 3};
    LightHolder* groups[] = {&h1, &h2, &h3};
    SceneLightIterator it(groups, 3);
    // The walk counts 2 + 0 + 3 = 5 lights, including the plain point light and the spot, which
    // the table leaves out.
    int n = 0;
    for (LightInfo* i = it.first(); i; i = it.next()) ++n;
    EXPECT_EQ(n, 5);

    LightPowerTable t;
    ASSERT_TRUE(t.build(nullptr, it));
    ASSERT_EQ(t.count(), 3);
    // Building also writes each picked light's share of the total back into its LightInfo: 1/4,
    // 1/4 and 2/4.
    EXPECT_FLOAT_EQ(g1[0].power, 0.25f);
    EXPECT_FLOAT_EQ(g3[0].power, 0.25f);
    EXPECT_FLOAT_EQ(g3[2].power, 0.5f);
    // The keys are running sums of the shares. The last is set slightly above 1, so a number just
    // below 1 still finds an entry in spite of rounding.
    EXPECT_FLOAT_EQ(t.element(0).key, 0.25f);
    EXPECT_FLOAT_EQ(t.element(1).key, 0.5f);
    EXPECT_EQ(t.element(2).key, 1.000001f);
    EXPECT_EQ(t.pick(0.9999999f)->light, c);
    EXPECT_EQ(t.pick(0.0f)->light, a);
    // 0.3 is past the first key, 0.25, and below the second, 0.5, which selects the second light.
    EXPECT_EQ(t.pick(0.3f)->light, b);
    EXPECT_TRUE(a->hasPower());
    EXPECT_FALSE(p->hasPower());
    EXPECT_FALSE(s->hasPower());

    // Only plain point lights: an empty table.
    std::vector<LightInfo> g4 = infos({p});
    LightHolder h4{g4.data(), 1};
    LightHolder* only[] = {&h4};
    SceneLightIterator it2(only, 1);
    // Rebuilding replaces the earlier three entries. Having nothing to pick is a success, not an
    // error, so callers must expect a null result from pick.
    ASSERT_TRUE(t.build(nullptr, it2));
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.pick(0.5f), nullptr);
}

TEST(LightDirections, InfiniteLightFunctions)
{
    l_point* p = newPointLight(nullptr, nullptr);
    p->initPoint(Vec3f{0, 0, 5}, Vec3f{1, 1, 1});
    // A point light answers 0 here even though it stands straight above the surface.
    EXPECT_EQ(infiniteLightCosine(*p, Vec3f{0, 0, 1}, Vec3f{0, 0, 0}, 0.5f), 0.0f);
    Vec3f d;
    // The false return does not mean that no direction was written: d is still the unit vector
    // from the light to the point.
    EXPECT_FALSE(p->directionFrom(Vec3f{0, 0, 0}, d, 0.5f));
    EXPECT_EQ(d, (Vec3f{0, 0, -1}));
    freeHeapLight(p);

    l_parallel* l = newParallelLight(nullptr, nullptr);
    // The direction has length 5 and normalises to (0, 0.6, 0.8); mirroring it about the z axis
    // flips y.
    l->initParallel(Vec3f{0, 3, 4}, Vec3f{1, 1, 1});
    // The viewpoint on the light's direction mirrored about the normal.
    const Vec3f mirrored{0, -0.6f, 0.8f};
    EXPECT_NEAR(infiniteLightHighlight(*l, 10.0f * mirrored, Vec3f{0, 0, 1}, Vec3f{0, 0, 0}, 0.5f), 1.0f, 1e-6);
    Vec3f r;
    // The mirror image is 2 (n.v) n - v = (0, 0, 2) - (1, 0, 1), and its length is kept rather
    // than normalised.
    reflectAbout(Vec3f{1, 0, 1}, Vec3f{0, 0, 1}, r);
    EXPECT_EQ(r, (Vec3f{-1, 0, 1}));
    Vec3f pos{5, 5, 5};
    // A parallel light has no position, so the return value must be checked before the point is
    // used.
    EXPECT_FALSE(l->positionAt(pos, 0.5f));
    freeHeapLight(l);
}

// Path-element answers of the emitting lights.
TEST(LightPathElements, DensitiesAndKinds)
{
    TraceState ts;
    ts.init(0, 0);
    // A fixed seed makes the sampled points and directions repeatable.
    ts.generator = RanmarGenerator(1234u);
    ts.time = 0.5f;
    l_sphere* s = newSphereLight(nullptr, nullptr);
    s->initSphere(Vec3f{1, 2, 3}, 2.0f, Vec3f{1, 1, 1}, defaultLightSampling());
    p_ver v{};
    v.ray.traceState = &ts;
    // The start point is uniform over the sphere, whose area is 4 pi 2^2 = 16 pi.
    EXPECT_NEAR(s->beginSubpath(v), 1.0f / (16.0f * 3.14159265f), 1e-6);
    EXPECT_EQ(v.element, s);
    EXPECT_NEAR(length(v.ray.origin - Vec3f{1, 2, 3}), 2.0f, 1e-5);
    // Continues from the point and normal that beginSubpath left in v, so the order of the two
    // calls matters. The density is that of a cosine-weighted direction, cos / pi.
    const float d = s->sampleNext(v);
    EXPECT_NEAR(d, dot(v.ray.geometricNormal, v.ray.direction) / 3.14159265f, 1e-6);
    EXPECT_EQ(s->kind(), 13);
    freeHeapLight(s);

    l_point* p = newPointLight(nullptr, nullptr);
    p->initPoint(Vec3f{0, 0, 0}, Vec3f{1, 1, 1});
    // A point light takes no part in such paths: both densities are 0 and its colour is black.
    EXPECT_EQ(p->beginSubpath(v), 0.0f);
    EXPECT_EQ(p->sampleNext(v), 0.0f);
    p->evaluate(v);
    EXPECT_EQ(v.colour, (Vec3f{0, 0, 0}));
    freeHeapLight(p);

    l_spotf* sp = newSpotLight(nullptr, nullptr);
    sp->initSpot(Vec3f{0, 0, 0}, Vec3f{0, 0, 1}, Vec3f{1, 1, 1}, 0.2f, 0.4f);
    sp->beginSubpath(v);
    for (int i = 0; i < 100; ++i) {
        sp->sampleNext(v);
        // Directions fill the cone up to the outer angle 0.4, not just the inner 0.2; the small
        // margin allows for float rounding.
        EXPECT_GE(v.ray.direction.z, std::cos(0.4f) - 1e-6f);
    }
    // The density is uniform over the outer cone, one over its solid angle: 2 pi (1 - cos 0.4) is
    // about 0.496, giving about 2.02.
    EXPECT_NEAR(sp->directionDensity(v), 1.0f / (2 * 3.14159265f * (1 - std::cos(0.4f))), 1e-4);
    freeHeapLight(sp);
}

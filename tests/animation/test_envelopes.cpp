#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "animation/envelope.h"
#include "geometry/mesh/vertexmap.h"

namespace {

struct KeySpec {
    float value, time;
    int32_t shape;
    float p[5];
};

// A channel of its own with the given keys (appended in order) and behaviours.
struct Channel {
    Envelope env;
    Channel(std::initializer_list<KeySpec> keys, int32_t pre = 1, int32_t post = 1)
    {
        for (const KeySpec& k : keys)
            env.appendKey()->set(k.value, k.time, k.shape, k.p[0], k.p[1], k.p[2], k.p[3], k.p[4]);
        env.preBehavior = pre;
        env.postBehavior = post;
    }
};

constexpr int32_t kTcb = EnvelopeKey::shapeTcb, kLinear = EnvelopeKey::shapeLinear,
                  kBezier2D = EnvelopeKey::shapeBezier2D;

// Channel 0 of the test scenes move_x_post_*.lws of Debian's assimp-testmodels
// (keys typed in: value, time, then TCB 0/0/0): the same three keys with one
// post-behaviour per file.
const std::initializer_list<KeySpec> kMoveX = {
    {0.0f, 0.0f, kTcb, {}},
    {2.1381859973436792f, 0.66666666666666663f, kTcb, {}},
    {-1.6381832361221313f, 1.3f, kTcb, {}},
};

}  // namespace

TEST(Envelopes, EvaluatesKeysSpansAndBehaviours)
{
    const std::initializer_list<KeySpec> unitLine = {{0, 0, kLinear, {}}, {1, 1, kLinear, {}}};
    struct Case {
        const char* what;
        std::initializer_list<KeySpec> keys;
        int32_t pre, post;
        float time, expected;
        float tolerance;
    } cases[] = {
        {"inside a linear span", unitLine, 1, 1, 0.25f, 0.25f, 1e-6f},
        {"post offset repeat", unitLine, 1, 4, 1.25f, 1.25f, 1e-6f},
        {"post repeat", unitLine, 1, 2, 1.25f, 0.25f, 1e-6f},
        {"post oscillate, odd cycle", unitLine, 1, 3, 1.25f, 0.75f, 1e-6f},
        {"post reset", unitLine, 1, 0, 1.25f, 0.0f, 0.0f},
        {"post constant", unitLine, 1, 1, 1.25f, 1.0f, 0.0f},
        {"post linear", unitLine, 1, 5, 2.0f, 2.0f, 1e-6f},
        {"pre linear", unitLine, 5, 1, -1.0f, -1.0f, 1e-6f},
        {"pre offset repeat", unitLine, 4, 1, -0.75f, -0.75f, 1e-6f},
        // The remainder is taken of the time itself, then shifted by the first key.
        {"pre repeat, keys at 1 s and 3 s", {{0, 1, kLinear, {}}, {2, 3, kLinear, {}}}, 2, 1, 0.5f, 0.5f, 1e-6f},
        // Zero TCB with no neighbours: both tangents are the difference, the
        // Hermite curve is the straight line.
        {"zero TCB span", {{2, 1, kTcb, {}}, {6, 3, kTcb, {}}}, 1, 1, 1.5f, 3.0f, 1e-5f},
        {"zero TCB span, three quarters", {{2, 1, kTcb, {}}, {6, 3, kTcb, {}}}, 1, 1, 2.5f, 5.0f, 1e-5f},
        {"stepped span keeps the first value", {{2, 0, kTcb, {}}, {6, 1, EnvelopeKey::shapeStepped, {}}}, 1, 1,
         0.9f, 2.0f, 0.0f},
        {"unknown span shape contributes nothing", {{2, 0, kTcb, {}}, {6, 1, 9, {}}}, 1, 1, 0.5f, 0.0f, 0.0f},
        {"a key's exact time gives its value", {{2, 0, kTcb, {}}, {6, 1, 9, {}}}, 1, 1, 1.0f, 6.0f, 0.0f},
        // A 2D Bezier span with handles on the straight line is the line.
        {"2D Bezier on the line",
         {{0, 0, kBezier2D, {0, 0, 1.0f / 3, 1.0f / 3}}, {1, 1, kBezier2D, {-1.0f / 3, -1.0f / 3, 0, 0}}},
         1, 1, 0.5f, 0.5f, 1e-3f},
        // LightWave's own evaluation of move_x_post_*.lws at 2.0 s.
        {"scene post constant", kMoveX, 1, 1, 2.0f, -1.6382f, 1e-3f},
        {"scene post linear", kMoveX, 1, 5, 2.0f, -5.8121f, 1e-3f},
        {"scene post offset repeat", kMoveX, 1, 4, 2.0f, 0.4419f, 1e-3f},
        {"scene post repeat", kMoveX, 1, 2, 2.0f, 2.0801f, 1e-3f},
        {"scene post reset", kMoveX, 1, 0, 2.0f, 0.0f, 1e-3f},
    };
    for (const Case& c : cases) {
        Channel ch(c.keys, c.pre, c.post);
        EXPECT_NEAR(ch.env.evaluate(c.time, -7.0f), c.expected, c.tolerance) << c.what;
    }
}

TEST(Envelopes, EmptyAndSingleKeyChannels)
{
    Channel none({});
    EXPECT_EQ(none.env.evaluate(3.0f, 0.0f), 0.0f);
    EXPECT_EQ(none.env.evaluate(3.0f, 1.0f), 1.0f);
    EXPECT_EQ(none.env.keyAt(0.0f), nullptr);
    for (int32_t behaviour : {0, 2, 3, 4, 5}) {
        Channel one({{4, 1, kLinear, {}}}, behaviour, behaviour);
        EXPECT_EQ(one.env.evaluate(-5.0f, 0.0f), 4.0f);
        EXPECT_EQ(one.env.evaluate(9.0f, 0.0f), 4.0f);
    }
}

// Inputs the curves cannot settle on still end, with a number.
TEST(Envelopes, HostileInputsEnd)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN handles: the bisection never meets its tolerance.
    Channel nanHandles({{0, 0, kBezier2D, {nan, nan, nan, nan}}, {1, 1, kBezier2D, {nan, nan, nan, nan}}});
    (void)nanHandles.env.evaluate(0.5f, 0.0f);
    // Handles that fold the time curve back: it crosses the wanted time so
    // steeply that no float parameter lands within the tolerance.
    Channel folded({{0, 0, kBezier2D, {0, 0, 1e6f, 0}}, {1, 1, kBezier2D, {-1e6f, 0, 0, 0}}});
    EXPECT_TRUE(std::isfinite(folded.env.evaluate(0.7f, 0.0f)));
    // Key times so large that single precision cannot reach the tolerance.
    Channel huge({{0, 1e9f, kBezier2D, {}}, {1, 1e9f + 512.0f, kBezier2D, {}}});
    const float v = huge.env.evaluate(1e9f + 100.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);

    // An unknown post-behaviour holds the last value; the span walk stops at the last key.
    for (int32_t code : {9, -1}) {
        Channel unknown({{0, 0, kLinear, {}}, {1, 1, kLinear, {}}, {5, 2, kLinear, {}}}, 1, code);
        EXPECT_EQ(unknown.env.evaluate(3.0f, 0.0f), 5.0f) << code;
    }
    // An unknown pre-behaviour continues the first span backwards.
    Channel before({{0, 0, kLinear, {}}, {1, 1, kLinear, {}}}, 7, 1);
    EXPECT_NEAR(before.env.evaluate(-0.5f, 0.0f), -0.5f, 1e-6f);

    // Linear behaviour over a zero-length end span continues flat.
    Channel flatEnd({{0, 0, kLinear, {}}, {1, 1, kLinear, {}}, {3, 1, kLinear, {}}}, 1, 5);
    EXPECT_EQ(flatEnd.env.evaluate(2.0f, 0.0f), 3.0f);
    Channel flatStart({{2, 0, kLinear, {}}, {1, 0, kLinear, {}}, {3, 1, kLinear, {}}}, 5, 1);
    EXPECT_EQ(flatStart.env.evaluate(-1.0f, 0.0f), 2.0f);
}

TEST(Envelopes, InsertKeyLikePlacesKeysInTimeOrder)
{
    Channel ch({{0, 0, kTcb, {}}, {1, 1, kTcb, {}}, {2, 2, kTcb, {}}});
    EnvelopeKey ref{};
    auto insertAt = [&](float time, float value) {
        ref.time = time;
        ref.shape = kLinear;
        return ch.env.insertKeyLike(ref, value);
    };
    auto order = [&] {
        std::vector<float> values;
        for (EnvelopeKey* k = ch.env.first; k; k = k->next) values.push_back(k->value);
        return values;
    };
    insertAt(1.0f, 10.0f);  // at a middle key's time: before it
    EXPECT_EQ(order(), (std::vector<float>{0, 10, 1, 2}));
    insertAt(0.0f, 20.0f);  // at the first key's time: directly after it
    EXPECT_EQ(order(), (std::vector<float>{0, 20, 10, 1, 2}));
    insertAt(2.0f, 30.0f);  // at the last key's time: appended
    EXPECT_EQ(order(), (std::vector<float>{0, 20, 10, 1, 2, 30}));
    EnvelopeKey* k = insertAt(-1.0f, 40.0f);  // before everything
    EXPECT_EQ(ch.env.first, k);
    EXPECT_EQ(ch.env.count, 7);
    EXPECT_EQ(k->shape, kLinear);
    // The links hold both ways.
    int32_t n = 0;
    for (EnvelopeKey* e = ch.env.last; e; e = e->prev) ++n;
    EXPECT_EQ(n, 7);

    // A set given no holder shares one among its channels; an index outside it does nothing.
    auto* set = new EnvelopePosHpbScl();
    set->retain();
    set->insertKeyLike(ref, 9, 1.0f);
    set->insertKeyLike(ref, -1, 1.0f);
    for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(set->channels[i].count, 0);
    EXPECT_EQ(set->channels[0].keyHolder(), set->channels[8].keyHolder());
    set->release();
}

TEST(Envelopes, KeyQueriesAndCopies)
{
    Channel a({{0, 0, kTcb, {}}, {1, 1, kTcb, {}}});
    Channel b({{5, 0.5f, kTcb, {}}});
    EnvelopeCore channels[2];
    channels[0].setHolder(a.env.keyHolder());
    channels[1].setHolder(b.env.keyHolder());
    channels[0].copyKeys(a.env);
    channels[1].copyKeys(b.env);
    EXPECT_EQ(nextKeyTime(channels, 2, -FLT_MAX), 0.0f);
    EXPECT_EQ(nextKeyTime(channels, 2, 0.0f), 0.5f);
    EXPECT_EQ(nextKeyTime(channels, 2, 0.5f), 1.0f);
    EXPECT_EQ(nextKeyTime(channels, 2, 1.0f), FLT_MAX);
    ASSERT_NE(channels[0].keyAt(1.0f), nullptr);
    EXPECT_EQ(channels[0].keyAt(1.0f)->value, 1.0f);
    EXPECT_EQ(channels[0].keyAt(0.5f), nullptr);
    EXPECT_EQ(channels[0].keyAt(2.0f), nullptr);

    // Keys of a clone live in the caller's pool and evaluate alike.
    auto* four = new Envelope4();
    four->retain();
    four->channels[2].copyKeys(a.env);
    MultiAllocator<char> bytes(1 << 12, 1 << 8);
    Envelope4* clone = four->cloneInto(bytes);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->channels[2].evaluate(0.3f, 0.0f), four->channels[2].evaluate(0.3f, 0.0f));
    four->release();
}

TEST(Envelopes, MotionOfAPositionAngleScaleSet)
{
    auto* m = new EnvelopePosHpbScl();
    m->retain();
    EnvelopeKey ref{};
    ref.shape = kLinear;
    const float pos[3] = {1, 2, 3};
    const float rs[6] = {0, 0, 0, 2, 3, 4};
    m->insertPositionKeysLike(ref, pos);
    m->insertRotationScaleKeysLike(ref, rs);
    float p[3];
    m->evaluateVector(5.0f, p);
    EXPECT_EQ(p[0], 1.0f);
    EXPECT_EQ(p[2], 3.0f);
    Mat3f f;
    m->evaluateRotationScale(5.0f, f);
    EXPECT_FLOAT_EQ(f.m[0][0], 2.0f);
    EXPECT_FLOAT_EQ(f.m[1][1], 3.0f);
    EXPECT_FLOAT_EQ(f.m[2][2], 4.0f);
    // Channels without keys: scale 1, angles 0.
    m->clearAllKeys();
    m->evaluateRotationScale(0.0f, f);
    EXPECT_TRUE(f.isIdentity());
    m->release();
}

TEST(MotionPath, RunsFromTheSecondToTheLastButOnePoint)
{
    const float pts[5][3] = {{-1, 5, 0}, {0, 0, 0}, {0.5f, 1, 0}, {1, 0, 0}, {2, 5, 0}};
    float out[3];
    motionPathPoint(0.0f, &pts[0][0], 5, out);
    EXPECT_EQ(out[0], 0.0f);
    motionPathPoint(1.0f, &pts[0][0], 5, out);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[1], 0.0f);
    // Halfway is point 2; an extremum in y has no slope there.
    motionPathPoint(0.5f, &pts[0][0], 5, out);
    EXPECT_EQ(out[1], 1.0f);
    // Three points or fewer: the first.
    motionPathPoint(0.7f, &pts[0][0], 3, out);
    EXPECT_EQ(out[0], -1.0f);
}

#include <gtest/gtest.h>

#include <cmath>

#include "animation/transformers.h"

namespace {

InstanceFrame identityFrame()
{
    InstanceFrame f{};
    f.frame = Mat3f::identity();
    f.patternAxes = Mat3f::identity();
    f.hasPatternAxes = 0;
    return f;
}

bool sameFrame(const Mat3f& a, const Mat3f& b)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (a.m[r][c] != b.m[r][c]) return false;
    return true;
}

void fill(InstanceTransformerList& l, int32_t reseed)
{
    if (reseed >= 0) l.append(new it_reseed(reseed));
    l.append(new it_rotator(0.1f, 2.0f, Vec3f{0, 0, 1}));
    l.append(new it_scaler(7, 0.5f, 3.0f));
    l.append(new it_normalrandrot());
}

Mat3f run(InstanceTransformerList& l, uint32_t counter, const InstanceSurfacePoint* p)
{
    InstanceFrame f = identityFrame();
    l.seedAll(counter);
    l.applyAll(p, f);
    return f.frame;
}

}  // namespace

TEST(InstanceTransformers, EqualListsSeededAlikeGiveEqualFrames)
{
    int surfaceTag = 0;
    const InstanceSurfacePoint onSurface{reinterpret_cast<Surface*>(&surfaceTag), Vec3f{0, 0, 1}};
    InstanceTransformerList a, b;
    fill(a, -1);
    fill(b, -1);
    const Mat3f fa = run(a, 17, &onSurface);
    EXPECT_TRUE(sameFrame(fa, run(b, 17, &onSurface)));
    // Applying again after a new seed gives the same frame: the state lives
    // in the seed alone.
    EXPECT_TRUE(sameFrame(fa, run(a, 17, &onSurface)));
    EXPECT_FALSE(sameFrame(fa, run(a, 18, &onSurface)));
    // A reseed by k in front behaves as the counter k larger.
    InstanceTransformerList shifted, plain;
    fill(shifted, 5);
    fill(plain, 0);
    EXPECT_TRUE(sameFrame(run(shifted, 100, &onSurface), run(plain, 105, &onSurface)));
    EXPECT_FALSE(sameFrame(run(shifted, 100, &onSurface), run(plain, 100, &onSurface)));
}

TEST(InstanceTransformers, SeedsFollowTheIntegerHash)
{
    // The hash's values for small counters, worked by hand from its six steps.
    uint32_t n = 0;
    n = n * 4097u + 0x7ed55d16u;
    n = n ^ 0xc761c23cu ^ (n >> 19);
    n = n * 33u + 0x165667b1u;
    n = (n + 0xd3a2646cu) ^ (n << 9);
    n = n * 9u + 0xfd7046c5u;
    n = n ^ 0xb55a4f09u ^ (n >> 16);
    EXPECT_EQ(instanceHashValue(0), float(n) / 4294967296.0f);
    for (uint32_t c : {1u, 2u, 1000u, 0xFFFFFFFFu}) {
        const float v = instanceHashValue(c);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST(InstanceTransformers, ScalersAndRotatorsChangeTheirRowsOnly)
{
    InstanceTransformerList l;
    l.append(new it_scaler(2, 2.0f, 2.0f));
    const Mat3f f = run(l, 3, nullptr);
    EXPECT_EQ(f.row(0), (Vec3f{1, 0, 0}));
    EXPECT_EQ(f.row(1), (Vec3f{0, 2, 0}));
    EXPECT_EQ(f.row(2), (Vec3f{0, 0, 1}));

    // A fixed quarter turn about z maps x to y and keeps z.
    InstanceTransformerList r;
    const float q = float(M_PI / 2);
    r.append(new it_rotator(q, q, Vec3f{0, 0, 1}));
    const Mat3f t = run(r, 9, nullptr);
    EXPECT_NEAR(t.m[0][0], 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(t.m[0][1]), 1.0f, 1e-6f);
    EXPECT_NEAR(t.m[2][2], 1.0f, 1e-6f);
}

TEST(InstanceTransformers, NormalTransformersNeedASurfaceAndNoPatternAxes)
{
    int surfaceTag = 0;
    Surface* surface = reinterpret_cast<Surface*>(&surfaceTag);
    const InstanceSurfacePoint noSurface{nullptr, Vec3f{0, 0, 1}};
    const InstanceSurfacePoint onSurface{surface, Vec3f{0, 0, 1}};
    for (int kind = 0; kind < 3; ++kind) {
        InstanceTransformerList l;
        if (kind == 0) l.append(new it_normalrot());
        if (kind == 1) l.append(new it_normalrandrot());
        if (kind == 2) l.append(new it_normaldirrot(Vec3f{1, 0, 0}));
        EXPECT_TRUE(run(l, 1, nullptr).isIdentity()) << kind;
        EXPECT_TRUE(run(l, 1, &noSurface).isIdentity()) << kind;
        InstanceFrame withPattern = identityFrame();
        withPattern.hasPatternAxes = 1;
        l.seedAll(1);
        l.applyAll(&onSurface, withPattern);
        EXPECT_TRUE(withPattern.frame.isIdentity()) << kind;
        // On a surface the second axis becomes the inward normal.
        const Mat3f f = run(l, 1, &onSurface);
        EXPECT_NEAR(f.m[1][2], -1.0f, 1e-6f) << kind;
        EXPECT_TRUE(f.isRightHanded()) << kind;
    }
    // A direction along the normal falls back to the frame of the normal alone.
    InstanceTransformerList parallel, alone;
    parallel.append(new it_normaldirrot(Vec3f{0, 0, -1}));
    alone.append(new it_normalrot());
    EXPECT_TRUE(sameFrame(run(parallel, 1, &onSurface), run(alone, 1, &onSurface)));
    // Pattern axes are taken only when present.
    InstanceTransformerList grab;
    grab.append(new it_patternaxisgrab());
    InstanceFrame f = identityFrame();
    f.patternAxes = Mat3f::fromAngles(0.5f, 0, 0);
    grab.applyAll(nullptr, f);
    EXPECT_TRUE(f.frame.isIdentity());
    f.hasPatternAxes = 1;
    grab.applyAll(nullptr, f);
    EXPECT_TRUE(sameFrame(f.frame, f.patternAxes));
}

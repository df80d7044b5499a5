// Direction sampling: frames, the cosine and sphere samplers, the spherical
// inverse, directions at an angle and the radical-inverse sequence.
#include <gtest/gtest.h>

#include <cmath>

#include "shading/textures/sampling.h"

namespace {

void expectVec(const Vec3f& a, const Vec3f& b, float tol = 1e-6f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(TangentFrames, FromNormalAndVector)
{
    Mat3f f;
    Vec3f n{0, 0, 1};
    TangentFrame::fromNormalAndVector(f, n, Vec3f{1, 0, 0});
    expectVec(f.row(2), n);
    expectVec(f.row(0), Vec3f{0, -1, 0});  // r x n
    expectVec(f.row(1), Vec3f{1, 0, 0});   // n x U
    // Parallel or zero references fall back to the frame from the normal alone.
    Mat3f g;
    TangentFrame::fromNormal(g, n);
    for (Vec3f r : {Vec3f{0, 0, 2}, Vec3f{0, 0, 0}, Vec3f{0, 0, -1}}) {
        TangentFrame::fromNormalAndVector(f, n, r);
        for (int i = 0; i < 3; ++i) expectVec(f.row(i), g.row(i), 0.0f);
    }
    Vec3f d;
    TangentFrame::fromNormalAndVector(f, n, Vec3f{1, 0, 0});
    TangentFrame::direction(f, 0.0f, 0.6f, d);
    expectVec(d, Vec3f{0, -0.8f, 0.6f});
    directionAboutAxis(n, Vec3f{1, 0, 0}, 0.0f, 0.6f, d);
    expectVec(d, Vec3f{0, -0.8f, 0.6f});
    directionInFrame(n, Vec3f{1, 0, 0}, Vec3f{0, 1, 0}, 3.1415927f / 2, 0.0f, d);
    expectVec(d, Vec3f{0, 1, 0});
    directionAboutNormal(n, 1.0f, 1.0f, d);
    expectVec(d, n);
}

TEST(DirectionSamplers, CosineSampleLimitsAndShare)
{
    // Draw 0 gives the smallest cosine sqrt(1e-5); the largest draw just below 1.
    EXPECT_NEAR(std::sqrt(0.0f * 0.99999f + 1e-5f), 0.00316f, 1e-5f);
    const float top = std::sqrt(0.99999994f * 0.99999f + 1e-5f);
    EXPECT_LE(top, 1.0f);
    EXPECT_GT(top, 0.99999f);

    RanmarGenerator g(4711), copy(4711);
    Vec3f n = normalize(Vec3f{0.3f, -0.5f, 0.8f});
    Vec3f d;
    const int count = 1000000;
    int above = 0;
    double sumCos = 0;
    float minCos = 2;
    for (int i = 0; i < count; ++i) {
        float c = cosineSample(g, n, d);
        EXPECT_NEAR(dot(d, n), c, 2e-6f) << i;
        if (c > 0.5f) ++above;
        sumCos += c;
        minCos = std::fmin(minCos, c);
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_NEAR(double(above) / count, 0.75, 0.002);
    EXPECT_NEAR(sumCos / count, 2.0 / 3.0, 0.002);  // E[cos] under a cosine pdf
    EXPECT_GE(minCos, 0.0031f);
    // Two draws per sample, the first fixing the cosine.
    float u1 = copy.next();
    (void)copy.next();
    RanmarGenerator g2(4711);
    EXPECT_FLOAT_EQ(cosineSample(g2, n, d), std::sqrt(u1 * 0.99999f + 1e-5f));

    RanmarGenerator h(5);
    float c = cosineSampleAboutAxis(h, n, Vec3f{1, 0, 0}, d);
    EXPECT_NEAR(dot(d, n), c, 1e-6f);
}

TEST(DirectionSamplers, UniformSphereAndItsInverse)
{
    Vec3f d;
    uniformSphereDirection(0.0f, 0.5f, d);
    expectVec(d, Vec3f{0, 1, 0});
    for (float a : {0.0f, 0.3f, 0.99f}) {
        uniformSphereDirection(a, 1.0f, d);
        expectVec(d, Vec3f{0, 0, 1});
    }
    float u, v;
    EXPECT_EQ(directionToSphericalUv(u, v, Vec3f{0, 1, 0}), 0.5f);
    EXPECT_NEAR(u, 0.0f, 1e-7f);
    directionToSphericalUv(u, v, Vec3f{-1, 0, 0});
    EXPECT_NEAR(u, 0.75f, 1e-6f);
    EXPECT_NEAR(v, 0.5f, 1e-7f);
    directionToSphericalUv(u, v, Vec3f{0, 0, -1});
    EXPECT_EQ(v, 0.0f);
    // Round trip, and the first draw fixes z.
    RanmarGenerator g(77), copy(77);
    for (int i = 0; i < 1000; ++i) {
        float b = copy.next(), a = copy.next();
        sphereDirection(g, d);
        EXPECT_NEAR(d.z, 2 * b - 1, 1e-6f);
        EXPECT_NEAR(length(d), 1.0f, 1e-5f);
        directionToSphericalUv(u, v, d);
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
        if (std::fabs(d.z) < 0.999f) {
            EXPECT_NEAR(std::fmod(u - a + 1.5f, 1.0f) - 0.5f, 0.0f, 1e-4f) << a;
        }
        EXPECT_NEAR(v, b, 1e-5f);
    }
}

TEST(DirectionSamplers, DirectionAtAngle)
{
    RanmarGenerator g(3);
    Vec3f n = normalize(Vec3f{1, 2, 3});
    Vec3f d;
    sampleDirectionAtAngle(g, n, 1.0f, d);
    expectVec(d, n);
    sampleDirectionAtAngle(g, n, 0.0f, d);
    EXPECT_NEAR(dot(d, n), 0.0f, 1e-6f);
    EXPECT_NEAR(length(d), 1.0f, 1e-6f);
    for (int i = 0; i < 2000; ++i) {
        float c = -1.0f + 2.0f * float(i) / 1999.0f;
        sampleDirectionAtAngle(g, n, c, d);
        ASSERT_TRUE(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z));
        EXPECT_NEAR(dot(d, n), c, 1e-5f);
        EXPECT_NEAR(length(d), 1.0f, 1e-5f);
    }
    // In place: the axis is read before the answer is written.
    Vec3f v = n;
    sampleDirectionAtAngle(g, v, 0.5f, v);
    EXPECT_NEAR(dot(v, n), 0.5f, 1e-6f);
    // The azimuth is uniform: the mean direction at right angles is the zero vector.
    Vec3f mean{0, 0, 0};
    for (int i = 0; i < 20000; ++i) {
        sampleDirectionAtAngle(g, Vec3f{0, 0, 1}, 0.0f, d);
        mean += d;
    }
    EXPECT_NEAR(mean.x / 20000, 0.0f, 0.02f);
    EXPECT_NEAR(mean.y / 20000, 0.0f, 0.02f);
}

TEST(DirectionSamplers, VanDerCorput)
{
    const float expected[] = {0.5f, 0.25f, 0.75f, 0.125f, 0.625f, 0.375f, 0.875f};
    float x = 0.0f;
    for (float e : expected) {
        x = vanDerCorputNext(x, -1.0f);
        EXPECT_NEAR(x, e, 1e-5f);
    }
    // At 1 nothing is left to halve into: the fallback answers.
    EXPECT_EQ(vanDerCorputNext(1.0f, 0.123f), 0.123f);
}

// Area lights against their analytic values: the rectangle's form factor,
// the line's integral, a spherical shape light; the level rules of the
// rectangle counted through the lobe; the per-thread grid cache.
#include <gtest/gtest.h>
#include "core/vecmath.h"

#include <cmath>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "core/textstream.h"
#include "lights/lights_area.h"
#include "lights/lights_create.h"
#include "shading/surfaces/surface.h"
#include "tests/lights/lightscene.h"

namespace {


struct HeapFree {
    void operator()(Light* l) const { freeHeapLight(l); }
};
template <class T>
using Owned = std::unique_ptr<T, HeapFree>;

// The diffuse lobe that counts how often it is asked.
class CountingLobe final : public WeightSampler {
public:
    void weight(const RayContext& rc, const Vec3f& L, Vec3f& out) override
    {
        ++calls;
        const float c = std::fmax(0.0f, dot(rc.workingNormal, L));
        out = Vec3f{c, c, c};
    }
    long calls = 0;
};

struct Hit {
    TraceState ts;
    RayContextD r;
    Hit(const Vec3f& p, const Vec3f& n, float weight = 1.0f, int seed = 0)
    {
        ts.init(seed, 0);
        ts.time = 0.5f;
        lighttest::hitAt(r, ts, p, n);
        r.rc.weight = weight;
    }
};

// A one-sided 2 x 2 emitter of colour 1 in the plane z = 1, facing down.
struct Rect {
    Owned<l_adaptive> light{newRectangleLight(nullptr)};
    std::vector<uint8_t> block;
    Rect(int lo, int hi, float tol, bool twoSided = false)
    {
        const Vec3f c0{-1, -1, 1}, c1{1, -1, 1}, c2{-1, 1, 1}, c3{1, 1, 1};
        light->initQuad(nullptr, c0, c1, c2, c3, Vec3f{1, 1, 1}, AdaptiveRectSampling{lo, hi, tol, 16}, twoSided);
        // initQuad's normal is (c2 - c0) x (c1 - c0): (0, 0, -1), towards z < 1.
        block.assign(light->cache.bytesPerThread(), 0xAB);
        light->cache.bind(block.data(), block.size(), 1);
    }
    double mean(const Vec3f& p, const Vec3f& n, int calls, float weight = 1.0f)
    {
        Hit h(p, n, weight);
        CountingLobe lobe;
        double sum = 0;
        for (int i = 0; i < calls; ++i) {
            Vec3f c;
            light->illuminate(h.r.rc, lobe, c);
            sum += c.x;
        }
        return sum / calls;
    }
};

// Form factor of a polygon seen from a point with normal n (Lambert).
double lambertFormFactor(const std::vector<Vec3f>& poly, const Vec3f& p, const Vec3f& n)
{
    double sum = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec3f a = normalize(poly[i] - p), b = normalize(poly[(i + 1) % poly.size()] - p);
        const double ang = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dot(a, b))));
        Vec3f g = normalize(cross(a, b));
        sum += ang * dot(g, n);
    }
    return std::fabs(sum) / (2 * kPiD);
}

}  // namespace

TEST(RectangleLight, FormFactorOfTheSquare)
{
    const std::vector<Vec3f> square{{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    struct Case {
        float x;
        double want;
    } cases[] = {{0.0f, 0.554126}, {1.0f, 0.334750}, {2.0f, 0.069829}};
    Rect r(0, 4, 0.01f);
    for (const Case& c : cases) {
        const Vec3f p{c.x, 0, 0};
        EXPECT_NEAR(lambertFormFactor(square, p, Vec3f{0, 0, 1}), c.want, 2e-6);
        EXPECT_NEAR(r.mean(p, Vec3f{0, 0, 1}, 1000), c.want, 0.005 * c.want) << c.x;
    }
}

TEST(RectangleLight, OneSidedAndDoubleSided)
{
    Rect one(0, 4, 0.01f);
    // Behind the emitter, facing it.
    EXPECT_EQ(one.mean(Vec3f{0, 0, 2}, Vec3f{0, 0, -1}, 10), 0.0);
    Rect two(0, 4, 0.01f, true);
    EXPECT_NEAR(two.mean(Vec3f{0, 0, 2}, Vec3f{0, 0, -1}, 1000), 0.554126, 0.005 * 0.554126);
    LightPowerRecord rec{nullptr, nullptr, 0};
    one.light->power(rec);
    EXPECT_FLOAT_EQ(rec.power, 4.0f);
    two.light->power(rec);
    EXPECT_FLOAT_EQ(rec.power, 8.0f);
}

// With a tolerance of 0 every cell is refined down to the fine level, so the
// number of samples tells the level: (2^fine)^2 per call, each cell once.
TEST(RectangleLight, LevelsFollowTheRayWeight)
{
    struct Case {
        int lo, hi;
        float weight;
        double samples;
    } cases[] = {
        {0, 0, 1.0f, 1},    // one cell: the four border positions share one cached sample
        {0, 2, 1.0f, 16},   // fine level = maxLevel
        {0, 2, 0.5f, 16},   // c = 1
        {0, 2, 0.125f, 4},  // c = 0.25: offset -1 always
        {0, 2, 0.3f, 0.368 * 4 + 0.632 * 16},  // stochastic rounding of -0.368
        {0, 2, 0.01f, 1},   // fine level floors at 0
    };
    for (const Case& c : cases) {
        Rect r(c.lo, c.hi, 0.0f);
        Hit h(Vec3f{0.2f, 0.1f, 0}, Vec3f{0, 0, 1}, c.weight);
        CountingLobe lobe;
        const int calls = 2000;
        for (int i = 0; i < calls; ++i) {
            Vec3f col;
            r.light->illuminate(h.r.rc, lobe, col);
        }
        EXPECT_NEAR(double(lobe.calls) / calls, c.samples, 0.05 * c.samples) << c.hi << " w " << c.weight;
    }
}

// A large tolerance at weight 1 stops at the top cell; at weight 0.125 the
// threshold rises by 0.25^-0.4, so a tolerance just under the spread at
// weight 1 stops there too.
TEST(RectangleLight, ThresholdRisesWithLowWeight)
{
    Rect coarse(0, 3, 100.0f);
    Hit h(Vec3f{0, 0, 0}, Vec3f{0, 0, 1}, 1.0f);
    CountingLobe lobe;
    Vec3f col;
    coarse.light->illuminate(h.r.rc, lobe, col);
    EXPECT_EQ(lobe.calls, 28) << "the border cells of an 8 x 8 grid";
    // At weight 0.125 the grid is 4 x 4 and the threshold 0.5 / 0.25^0.4 =
    // 0.87, above any spread of the border values (they lie within 0.1 to
    // 0.6): no refinement.
    Rect mid(0, 3, 0.5f);
    Hit low(Vec3f{0, 0, 0}, Vec3f{0, 0, 1}, 0.125f);
    CountingLobe lobe2;
    for (int i = 0; i < 100; ++i) mid.light->illuminate(low.r.rc, lobe2, col);
    EXPECT_EQ(lobe2.calls, 100 * 12) << "the border cells of the 4 x 4 grid, no refinement";
}

// Levels above 10 are clamped with one warning line.
TEST(RectangleLight, HugeLevelsAreClamped)
{
    class Capture : public PGTextStream {
    public:
        Capture() : PGTextStream(nullptr) {}
        void write(const char* t) override { text += t; }
        void endLine(int) override { ++lines; }
        std::string text;
        int lines = 0;
    } log;
    Owned<l_adaptive> l(newRectangleLight(nullptr));
    const Vec3f c0{-1, -1, 1}, c1{1, -1, 1}, c2{-1, 1, 1}, c3{1, 1, 1};
    l->initQuad(&log, c0, c1, c2, c3, Vec3f{1, 1, 1}, AdaptiveRectSampling{2, 40, 0.01f, 40}, false);
    EXPECT_EQ(l->maxLevel, 10);
    EXPECT_EQ(l->gridSize, 1024);
    EXPECT_EQ(log.lines, 1);
    EXPECT_EQ(log.text.rfind("**! ", 0), 0u) << log.text;
}

// When the thread's stamp wraps, the whole part of the shared block is
// cleared: a cell left by another client with a matching stamp is not used.
TEST(RectangleLight, StampWrapClearsTheThreadsPart)
{
    Rect r(1, 1, 0.0f);
    uint8_t* part = r.block.data();
    const int32_t last = 0x7fffffff;
    std::memcpy(part, &last, sizeof last);
    // Poison every cell with stamp 1 and a huge value.
    struct Cell {
        float rgb[3];
        int32_t stamp;
    };
    Cell* cells = reinterpret_cast<Cell*>(part + 16);
    for (int i = 0; i < 4; ++i) cells[i] = Cell{{1e6f, 1e6f, 1e6f}, 1};
    Hit h(Vec3f{0, 0, 0}, Vec3f{0, 0, 1});
    CountingLobe lobe;
    Vec3f col;
    r.light->illuminate(h.r.rc, lobe, col);
    EXPECT_LT(col.x, 2.0f);
    EXPECT_EQ(lobe.calls, 4);
    int32_t stamp;
    std::memcpy(&stamp, part, sizeof stamp);
    EXPECT_EQ(stamp, 1);
}

TEST(RectangleLight, IlluminateEachSumsToTheLight)
{
    Rect r(3, 3, 0.01f);
    struct Sum : LightSampleCallback {
        double total = 0;
        int n = 0;
        void sample(const Vec3f& c, const Vec3f& d) override
        {
            total += c.x;
            ++n;
            EXPECT_GT(d.z, 0.0f);
        }
    } cb;
    Hit h(Vec3f{0, 0, 0}, Vec3f{0, 0, 1});
    CountingLobe lobe;
    const int calls = 200;
    for (int i = 0; i < calls; ++i) r.light->illuminateEach(h.r.rc, lobe, cb);
    EXPECT_NEAR(cb.total / calls, 0.554126, 0.01);
    EXPECT_NEAR(double(cb.n) / calls, 81.0, 1.0);
}

TEST(LineLight, MatchesTheNumericIntegral)
{
    Owned<l_linadaptive> l(newLineLight(nullptr));
    l->initLine(Vec3f{0, 0, 1}, Vec3f{1, 0, 0}, Vec3f{1, 1, 1}, AdaptiveRectSampling{0, 4, 0.001f, 16});
    EXPECT_FLOAT_EQ(l->length, 2.0f);
    for (float x : {0.0f, 0.7f, 2.0f}) {
        const Vec3f p{x, 0.3f, 0};
        // (1/length) integral of cos_surface x sin_axis / (4 pi d^2) along the line.
        double want = 0;
        const int steps = 200000;
        for (int i = 0; i < steps; ++i) {
            const double a = -1.0 + 2.0 * (i + 0.5) / steps;
            const double dx = a - x, dy = -0.3, dz = 1.0;
            const double d2 = dx * dx + dy * dy + dz * dz, d = std::sqrt(d2);
            const double sinAxis = std::sqrt(1.0 - dx * dx / d2);
            want += (dz / d) * sinAxis / (4 * kPiD * d2);
        }
        want /= steps;
        Hit h(p, Vec3f{0, 0, 1});
        CountingLobe lobe;
        double sum = 0;
        const int calls = 4000;
        for (int i = 0; i < calls; ++i) {
            Vec3f c;
            l->illuminate(h.r.rc, lobe, c);
            sum += c.y;
        }
        EXPECT_NEAR(sum / calls, want, 0.005 * want) << x;
    }
    // Along its own axis the line gives nothing.
    Hit along(Vec3f{3, 0, 1}, Vec3f{-1, 0, 0});
    CountingLobe lobe;
    Vec3f c;
    l->illuminate(along.r.rc, lobe, c);
    EXPECT_EQ(c.x, 0.0f);
}

TEST(ShapeLight, SphereGivesRadianceTimesSolidAngleFactor)
{
    shadingtest::TestScene s;
    sh_sphere* sphere = newSphere(s.group->shapePool());
    const float r = 0.5f, D = 3.0f;
    sphere->set(Vec3f{0, 0, D}, r);
    Owned<LightShapeBase> l(newShapeLight(nullptr));
    ASSERT_TRUE(l->bindShape(sphere, Vec3f{2, 2, 2}, AdaptiveSampleSettings{100, 100, 0.0f}));
    EXPECT_FLOAT_EQ(l->boundRadiusSq, 3 * r * r);
    Hit h(Vec3f{0, 0, 0}, Vec3f{0, 0, 1});
    CountingLobe lobe;
    double sum = 0;
    const int calls = 400;
    for (int i = 0; i < calls; ++i) {
        Vec3f c;
        l->illuminate(h.r.rc, lobe, c);
        sum += c.z;
    }
    const double want = 2.0 * (r / D) * (r / D);
    EXPECT_NEAR(sum / calls, want, 0.01 * want);
    // Entirely behind the surface: nothing, no samples.
    Hit back(Vec3f{0, 0, 0}, Vec3f{0, 0, -1});
    CountingLobe none;
    Vec3f c;
    l->illuminate(back.r.rc, none, c);
    EXPECT_EQ(c.x, 0.0f);
    EXPECT_EQ(none.calls, 0);
}

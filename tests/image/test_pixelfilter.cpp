/*
 * Checks the pixel filters built from a code and a parameter: which class results, how large its
 * weight table is, and what weights it gives. Filters are built through one small factory helper
 * and then queried in two ways, by continuous offset and by whole-pixel table entry. Expected
 * values are worked out by hand, while a numeric integral over the plane catches wrong scale
 * constants. The last test feeds in unusable and huge sizes, which must still give a finite,
 * bounded table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "image/pixelfilter.h"

namespace {

std::unique_ptr<PixelFilter> make(int32_t code, float parameter)
{
    // The raw pointer from create is owned here, so each filter is deleted when its test scope
    // ends.
    return std::unique_ptr<PixelFilter>(PixelFilter::create({code, parameter}));
}

// Sum of the weights over a fine grid: the plane integral of the filter.
double integral(const PixelFilter& f, float reach)
{
    const float step = 0.02f;
    double sum = 0.0;
    // Samples sit at cell centres, the midpoint rule: reach 2 gives about 200 per axis, each
    // standing for an area of 0.0004. The reach must cover the whole filter, or the missing rim
    // lowers the sum.
    for (float y = -reach + step / 2; y < reach; y += step)
        for (float x = -reach + step / 2; x < reach; x += step) sum += f.weight(x, y);
    return sum * step * step;
}

}  // namespace

TEST(PixelFilter, DescriptorChoosesTheFilter)
{
    // Codes 0, 42 and -1 name no filter and fall back to the box. Support is 1 plus the whole part
    // of twice the half width: 1.5 gives 1 + 3 = 4, hence a table 9 entries wide.
    struct Case {
        int32_t code;
        float parameter;
        int32_t support;
    } boxes[] = {{0, 1.5f, 4}, {pixelFilterBox, 1.5f, 4}, {42, 1.5f, 4}, {-1, 0.5f, 2}, {pixelFilterBox, 1.0f, 3}};
    for (const Case& c : boxes) {
        auto f = make(c.code, c.parameter);
        auto* box = dynamic_cast<pf_box*>(f.get());
        ASSERT_NE(box, nullptr) << c.code;
        EXPECT_EQ(box->half, c.parameter);
        EXPECT_EQ(f->support(), c.support);
        EXPECT_EQ(f->size, 2 * c.support + 1);
    }

    // The lobe count is the parameter cut to a whole number and held to 1..10, so 3.9 gives 3 and
    // 12.7 gives 10. NaN and 1e30 do not fit an int32_t, so they must be handled before any
    // conversion.
    struct Lobes {
        float parameter;
        int32_t lobes;
    } lanczos[] = {{12.7f, 10}, {0.0f, 1}, {-3.0f, 1}, {NAN, 1}, {3.9f, 3}, {10.0f, 10}, {1e30f, 10}};
    for (const Lobes& l : lanczos) {
        auto f = make(pixelFilterLanczos, l.parameter);
        auto* lz = dynamic_cast<pf_lanczos*>(f.get());
        ASSERT_NE(lz, nullptr);
        EXPECT_EQ(lz->lobes, l.lobes) << l.parameter;
        EXPECT_EQ(f->support(), 2 * l.lobes + 1);
    }

    EXPECT_NE(dynamic_cast<pf_cone*>(make(pixelFilterCone, 1).get()), nullptr);
    EXPECT_NE(dynamic_cast<pf_mitchell*>(make(pixelFilterMitchell, 0).get()), nullptr);
    EXPECT_NE(dynamic_cast<pf_spline*>(make(pixelFilterSpline, 0).get()), nullptr);
    EXPECT_NE(dynamic_cast<pf_catmull*>(make(pixelFilterCatmull, 0).get()), nullptr);
    EXPECT_NE(dynamic_cast<pf_cubic*>(make(pixelFilterCubic, 1).get()), nullptr);
    EXPECT_NE(dynamic_cast<pf_quadric*>(make(pixelFilterQuadric, 1).get()), nullptr);
    EXPECT_STREQ(pixelFilterKeyword(pixelFilterCatmull), "catmull");
    EXPECT_STREQ(pixelFilterKeyword(0), "box");

    // Mitchell keeps its support of 5 even with parameter 0, whereas cone and quadric follow the
    // same size rule as the box.
    EXPECT_EQ(make(pixelFilterMitchell, 0)->support(), 5);
    EXPECT_EQ(make(pixelFilterCone, 0.5f)->support(), 2);
    EXPECT_EQ(make(pixelFilterQuadric, 1.5f)->support(), 4);
}

TEST(PixelFilter, SinglePixelBoxes)
{
    // A box counts as single-pixel up to and including half width 0.5; 0 qualifies too, as it
    // becomes the point filter.
    struct Case {
        float half;
        bool single;
    } cases[] = {{0.25f, true}, {0.5f, true}, {0.51f, false}, {0.0f, true}, {2.0f, false}};
    for (const Case& c : cases) EXPECT_EQ(make(pixelFilterBox, c.half)->isSinglePixel(), c.single) << c.half;
    // The loop relies on the codes from cone to quadric being consecutive. Even at size 0.25 none
    // of them may claim the single-pixel case.
    for (int32_t code = pixelFilterCone; code <= pixelFilterQuadric; ++code)
        EXPECT_FALSE(make(code, 0.25f)->isSinglePixel()) << code;
}

TEST(PixelFilter, WeightTables)
{
    auto half = make(pixelFilterBox, 0.5f);
    ASSERT_EQ(half->size, 5);
    for (int32_t i = -2; i <= 2; ++i)
        for (int32_t j = -2; j <= 2; ++j) EXPECT_EQ(half->tableWeight(j, i), (i == 0 && j == 0) ? 1.0f : 0.0f);

    // The weight is 1 / (2 * 1)^2 = 0.25, and neighbours exactly on the edge count as inside. Nine
    // entries are therefore set and sum to 2.25: the table is scaled by area, not by its own sum.
    auto one = make(pixelFilterBox, 1.0f);
    ASSERT_EQ(one->size, 7);
    for (int32_t i = -3; i <= 3; ++i)
        for (int32_t j = -3; j <= 3; ++j)
            EXPECT_EQ(one->tableWeight(j, i), (std::abs(i) <= 1 && std::abs(j) <= 1) ? 0.25f : 0.0f);
    EXPECT_EQ(one->tableWeight(4, 0), 0.0f);  // outside the table

    // Entry (row r + i, column r + j) is weight(j, i): visible on a filter
    // that is not symmetric in its table, so test the layout directly.
    auto m = make(pixelFilterMitchell, 0);
    const int32_t r = m->radius;
    EXPECT_EQ(m->table[(r + 1) * m->size + (r + 2)], m->weight(2.0f, 1.0f));
}

TEST(PixelFilter, FilterValues)
{
    // The cone at (0.8, 0.8) tells a round filter from a square one: each offset is below 1, but
    // the distance is about 1.13, so the weight is 0.
    struct Case {
        int32_t code;
        float parameter, dx, dy, expected;
    } cases[] = {
        {pixelFilterCone, 1.0f, 0.0f, 0.0f, 0.95493f},        // cone: 3 / pi
        {pixelFilterCone, 1.0f, 1.0f, 0.0f, 0.0f},
        {pixelFilterCone, 1.0f, 0.8f, 0.8f, 0.0f},
        {pixelFilterMitchell, 0.0f, 0.0f, 0.0f, 0.63662f},        // Mitchell
        {pixelFilterMitchell, 0.0f, 1.0f, 0.0f, 0.090946f},
        {pixelFilterMitchell, 0.0f, 2.0f, 0.0f, 0.0f},
        {pixelFilterCatmull, 0.0f, 1.0f, 0.0f, 0.0f},            // Catmull-Rom
        {pixelFilterCatmull, 0.0f, 1.5f, 0.0f, -0.085263f},
        {pixelFilterSpline, 0.0f, 0.0f, 0.0f, 4.0f / 8.796459f},  // B-spline
        {pixelFilterSpline, 0.0f, 1.5f, 0.0f, 0.125f / 8.796459f},
        {pixelFilterCubic, 1.0f, 0.0f, 0.0f, 1.0610329f},      // smooth cubic
        {pixelFilterCubic, 1.0f, 1.0f, 0.0f, 0.0f},
        {pixelFilterQuadric, 1.0f, 0.0f, 0.0f, 1.5f},            // quadric: 1 / (2/3)
        {pixelFilterQuadric, 1.0f, 0.0f, 0.5f, 1.125f},
        {pixelFilterLanczos, 2.0f, 0.0f, 0.0f, 1.0f / 0.73953575f},  // Lanczos centre: sinc(0) = 1
        {pixelFilterLanczos, 2.0f, 1.0f, 0.0f, 0.0f},
        {pixelFilterLanczos, 2.0f, 2.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        auto f = make(c.code, c.parameter);
        EXPECT_NEAR(f->weight(c.dx, c.dy), c.expected, 2e-5f) << c.code << " " << c.dx << "," << c.dy;
        // A quarter turn keeps the distance from the centre, so the two weights must match
        // exactly, not just nearly.
        EXPECT_EQ(f->weight(c.dx, c.dy), f->weight(-c.dy, c.dx)) << "radial " << c.code;
    }
}

TEST(PixelFilter, NormalisedFiltersIntegrateToOne)
{
    // The constants of these filters make their plane integral 1; a wrong
    // constant or formula shows here.
    struct Case {
        int32_t code;
        float parameter, reach;
    } cases[] = {{1, 1.3f, 2.0f}, {2, 1.7f, 2.0f}, {4, 0, 2.0f}, {5, 0, 2.0f}, {6, 0, 2.0f}, {7, 1.0f, 1.0f}};
    // The tolerance leaves room for grid error at hard edges: a box of half width 1.3 weighs about
    // 0.148, so one column of cells more or less shifts the sum by 2.6 * 0.02 * 0.148 = 0.0077.
    for (const Case& c : cases) EXPECT_NEAR(integral(*make(c.code, c.parameter), c.reach), 1.0, 0.01) << c.code;
    // An n-lobe Lanczos filter ends at distance n, so the lobe count is also the reach.
    for (int32_t lobes = 1; lobes <= 10; ++lobes)
        EXPECT_NEAR(integral(*make(pixelFilterLanczos, static_cast<float>(lobes)), static_cast<float>(lobes)), 1.0, 0.02) << lobes;
}

TEST(PixelFilter, DegenerateSizesGiveAPointFilter)
{
    // Sizes that would divide by zero, give infinite weights or a negative
    // table size all fall back to weight 1 in the sample's own pixel.
    const float sizes[] = {0.0f, -1.0f, -7.5f, NAN, 1e-30f, -INFINITY};
    // For these four codes the parameter is a size, so a bad one matters.
    for (int32_t code : {1, 2, 7, 8})
        for (float a : sizes) {
            auto f = make(code, a);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->support(), 1) << code << " " << a;
            EXPECT_EQ(f->tableWeight(0, 0), 1.0f) << code << " " << a;
            EXPECT_EQ(f->tableWeight(1, 0), 0.0f);
            EXPECT_EQ(f->weight(0.49f, -0.3f), 1.0f);
            // 1e-30 is positive yet its square underflows to 0 in float, so an area-based weight
            // would become infinite.
            for (int32_t i = 0; i < f->size * f->size; ++i) EXPECT_TRUE(std::isfinite(f->table[i]));
        }
    // Huge sizes are held, so the table stays bounded.
    for (int32_t code : {1, 2, 7, 8}) {
        auto f = make(code, 1e30f);
        EXPECT_EQ(f->support(), 1 + static_cast<int32_t>(2 * kPixelFilterMaxSize)) << code;
        // Positive infinity is held to the maximum like any huge size, unlike NaN and negative
        // infinity, which give the point filter.
        auto g = make(code, INFINITY);
        EXPECT_EQ(g->support(), f->support());
    }
}

// Vertex maps: motion interpolation, static rows, integer rows, welding,
// bounds, transforms and the script export.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/stream.h"
#include "geometry/mesh/vertexmap.h"

namespace {

// Owns a counted map for a test.
template <class T>
struct Held {
    // Borrowed pointer for typed calls on the map. The counted reference below it is what keeps
    // the object alive, and it is also what filters and transforms take as their source, so use
    // map only while this holder exists.
    T* map;
    ObjectRef ref;
    explicit Held(T* m) : map(m) { ref.assignCounted(m); }
};

// Fills row 0 of a map with the given one-dimensional samples.
void setSamples1(VertexMap& m, const std::vector<double>& s)
{
    // The row needs its sample count first: a VmapUniversal ignores a value written to a row that
    // does not exist yet or to a sample beyond the row's capacity.
    m.setSamples(0, int32_t(s.size()));
    for (size_t k = 0; k < s.size(); ++k)
        m.setValue(0, int32_t(k), &s[k]);
}

// With four samples the shutter runs from sample 1 to sample 2, and the two outer ones only shape
// the curve as tangents. So {0, 1, 2, 3} reads 1 at t = 0 and 2 at t = 1, not 0 and 3.
TEST(VertexMaps, MotionInterpolationOfKnownSamples)
{
    struct Case {
        std::vector<double> samples;
        float t;
        float expected;
    } cases[] = {
        {{0, 0, 1, 1}, 0.0f, 0.0f}, {{0, 0, 1, 1}, 0.5f, 0.5f}, {{0, 0, 1, 1}, 1.0f, 1.0f},
        {{0, 1, 2, 3}, 0.5f, 1.5f}, {{0, 1, 2, 3}, 0.0f, 1.0f}, {{0, 1, 2, 3}, 1.0f, 2.0f},
        // x = 0.25 falls in the one segment of four samples at a quarter of it.
        {{0, 1, 2, 3}, 0.25f, 1.25f},
    };
    for (const Case& c : cases) {
        // The dense map fixes its samples per row at construction; resize then takes components
        // per row first and the number of rows second.
        VmapMbNDim dense(int32_t(c.samples.size()));
        ASSERT_TRUE(dense.resize(1, 1));
        for (size_t k = 0; k < c.samples.size(); ++k)
            dense.setValue(0, int32_t(k), &c.samples[k]);
        float v;
        dense.getFloats(c.t, 0, &v);
        EXPECT_FLOAT_EQ(v, c.expected) << "dense t=" << c.t;

        VmapUniversal paged(1);
        setSamples1(paged, c.samples);
        paged.getFloats(c.t, 0, &v);
        EXPECT_FLOAT_EQ(v, c.expected) << "paged t=" << c.t;

        // The block map and the filters take the four-key path.
        VmapMb3Dim blocks(1);
        blocks.setSamples(0, int32_t(c.samples.size()));
        for (size_t k = 0; k < c.samples.size(); ++k) {
            // The second component is twice the first, so a mix-up between components or a weight
            // applied to just one of them shows in the second check.
            double p[3] = {c.samples[k], 2 * c.samples[k], 0};
            blocks.setValue(0, int32_t(k), p);
        }
        float p[3];
        blocks.getPoint(c.t, 0, p);
        EXPECT_FLOAT_EQ(p[0], c.expected) << "blocks t=" << c.t;
        EXPECT_FLOAT_EQ(p[1], 2 * c.expected);
    }
}

// Two or three samples are too few for the four-key path: the block map runs
// straight through them over the shutter instead of holding the first.
TEST(VertexMaps, BlockMapWithFewSamplesRunsLinearly)
{
    // The samples are spread evenly over the shutter. For {0, 2, 10} at t = 0.75 the position is
    // 0.75 * 2 = 1.5, halfway from 2 to 10, which gives 6. Times outside 0 to 1 are held, so t =
    // -1 reads the first sample and t = 2 the last.
    struct Case {
        std::vector<double> samples;
        float t;
        float expected;
    } cases[] = {
        {{0, 4}, 0.0f, 0.0f},      {{0, 4}, 0.25f, 1.0f},      {{0, 4}, 1.0f, 4.0f},
        {{0, 2, 10}, 0.25f, 1.0f}, {{0, 2, 10}, 0.75f, 6.0f},  {{0, 2, 10}, 1.0f, 10.0f},
        {{0, 4}, -1.0f, 0.0f},     {{0, 4}, 2.0f, 4.0f},
    };
    for (const Case& c : cases) {
        VmapMb3Dim blocks(1);
        blocks.setSamples(0, int32_t(c.samples.size()));
        for (size_t k = 0; k < c.samples.size(); ++k) {
            // The constant third component comes back as 1 only if the interpolation weights add
            // up to one.
            double p[3] = {c.samples[k], -c.samples[k], 1};
            blocks.setValue(0, int32_t(k), p);
        }
        float p[3];
        blocks.getFloats(c.t, 0, p);
        EXPECT_FLOAT_EQ(p[0], c.expected) << c.samples.size() << " samples, t=" << c.t;
        EXPECT_FLOAT_EQ(p[1], -c.expected);
        EXPECT_FLOAT_EQ(p[2], 1.0f);
    }
}

TEST(VertexMaps, TimesOutsideTheShutterHoldAtTheEndSamples)
{
    // Five samples make two segments of 0.5 each between samples 1 and 3, so the outer samples lie
    // half a shutter length outside it. The values are uneven so that each end can be told from
    // its neighbour.
    const std::vector<double> s = {3, 0, 10, 20, 40};
    VmapMbNDim dense(5);
    ASSERT_TRUE(dense.resize(1, 1));
    VmapUniversal paged(1);
    setSamples1(paged, s);
    VmapMb3Dim blocks(1);
    blocks.setSamples(0, 5);
    for (int k = 0; k < 5; ++k) {
        dense.setValue(0, k, &s[size_t(k)]);
        double p[3] = {s[size_t(k)], 0, 0};
        blocks.setValue(0, k, p);
    }
    // t = -0.5 and 1.5 are the times of the tangent samples 0 and 4.
    for (const auto& c : {std::pair<float, float>{-0.5f, 3.0f}, {1.5f, 40.0f}, {-7.0f, 3.0f}, {9.0f, 40.0f}}) {
        float v, p[3];
        dense.getFloats(c.first, 0, &v);
        // Exact comparison on purpose: at the ends and beyond them the stored sample itself is
        // expected, not a blend that comes close to it.
        EXPECT_EQ(v, c.second) << c.first;
        paged.getFloats(c.first, 0, &v);
        EXPECT_EQ(v, c.second) << c.first;
        blocks.getPoint(c.first, 0, p);
        EXPECT_EQ(p[0], c.second) << c.first;
    }
}

// Each component must follow the same curve as a one-component map. Negating the values tests
// linearity, and the offset of 10 tests that the weights add up to one. Writing to row 1 of two
// also brings the row offset into play.
TEST(VertexMaps, ThreeComponentsInterpolateLikeOne)
{
    VmapMbNDim m(5);
    ASSERT_TRUE(m.resize(3, 2));
    const double xs[5] = {0, 0.2, 1.7, 1.1, 3};
    for (int s = 0; s < 5; ++s) {
        double v[3] = {xs[s], -xs[s], 10 + xs[s]};
        m.setValue(1, s, v);
    }
    VmapMbNDim one(5);
    ASSERT_TRUE(one.resize(1, 1));
    for (int s = 0; s < 5; ++s)
        one.setValue(0, s, &xs[s]);
    // The times cover both segments and their joint: 0.3 lies at 0.6 of the first segment, 0.5 is
    // sample 2 itself, and 0.8 lies at 0.6 of the second.
    for (float t : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) {
        float a[3], b;
        m.getFloats(t, 1, a);
        one.getFloats(t, 0, &b);
        EXPECT_FLOAT_EQ(a[0], b);
        EXPECT_FLOAT_EQ(a[1], -b);
        EXPECT_FLOAT_EQ(a[2], 10 + b);
    }
}

// The dense and paged maps hold rows of two or three samples at the first;
// block maps (and filters over them) run linearly through them.
TEST(VertexMaps, RowsOfTwoOrThreeSamples)
{
    for (int n : {2, 3}) {
        std::vector<double> s = {4, 7, 9};
        // Keeps the first n values, so the rows are {4, 7} and {4, 7, 9}.
        s.resize(size_t(n));
        VmapMbNDim dense(n);
        ASSERT_TRUE(dense.resize(1, 1));
        for (int k = 0; k < n; ++k)
            dense.setValue(0, k, &s[size_t(k)]);
        VmapUniversal paged(1);
        setSamples1(paged, s);
        VmapMb3Dim blocks(1);
        blocks.setSamples(0, n);
        for (int k = 0; k < n; ++k) {
            double p[3] = {s[size_t(k)], 0, 0};
            blocks.setValue(0, k, p);
        }
        // The filter takes a reference to its source, so this second block map is held by a count
        // instead of living on the stack like the others.
        Held<VmapMb3Dim> src(new VmapMb3Dim(1));
        src.map->setSamples(0, n);
        for (int k = 0; k < n; ++k) {
            double p[3] = {s[size_t(k)], 0, 0};
            src.map->setValue(0, k, p);
        }
        VmapFilter filter(src.ref);
        for (float t : {0.0f, 0.5f, 1.0f}) {
            float v, p[3];
            dense.getFloats(t, 0, &v);
            EXPECT_EQ(v, 4.0f) << n;
            paged.getFloats(t, 0, &v);
            EXPECT_EQ(v, 4.0f) << n;
            const float at = t * float(n - 1);
            // At t = 1 the position equals n - 1, and without the limit the next line would read
            // one element past the end. For n = 3, at = 2 gives seg = 1 with a fraction of 1,
            // which yields the last sample, 9.
            const int seg = std::min(int(at), n - 2);
            const float linear = float(s[size_t(seg)] + (s[size_t(seg) + 1] - s[size_t(seg)]) * (at - float(seg)));
            blocks.getPoint(t, 0, p);
            EXPECT_FLOAT_EQ(p[0], linear) << n << " t=" << t;
            filter.getPoint(t, 0, p);
            EXPECT_FLOAT_EQ(p[0], linear) << n << " t=" << t;
        }
    }
}

TEST(VertexMaps, UnsetBlockRowsReadAsOneZeroSampleAndIndicesClamp)
{
    VmapMb3Dim m(4);
    EXPECT_EQ(m.samples(2), 1);
    // The buffer starts at ones, so a zero afterwards proves that the read wrote it and did not
    // just return early.
    double v[3] = {1, 1, 1};
    m.getValue(2, 5, v);
    EXPECT_EQ(v[0], 0.0);
    float p[3] = {1, 1, 1};
    m.getPoint(0.5f, 2, p);
    EXPECT_EQ(p[0], 0.0f);

    // A sample index at or beyond the count reads the last sample.
    m.setSamples(1, 2);
    double a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
    m.setValue(1, 0, a);
    m.setValue(1, 1, b);
    m.getValue(1, 9, v);
    EXPECT_EQ(v[2], 6.0);
    VmapUniversal u(3);
    u.setSamples(0, 2);
    u.setValue(0, 0, a);
    u.setValue(0, 1, b);
    u.getValue(0, 7, v);
    EXPECT_EQ(v[0], 4.0);
    VmapNDim d;
    ASSERT_TRUE(d.resize(3, 1));
    d.setValue(0, 0, a);
    // This map stores a single sample per row, so index 3 falls back to sample 0.
    d.getValue(0, 3, v);
    EXPECT_EQ(v[1], 2.0);
}

TEST(VertexMaps, UniversalWritesBeyondCapacityDoNothing)
{
    VmapUniversal u(2);
    double a[2] = {1, 2};
    u.setValue(0, 0, a);  // no row yet
    EXPECT_EQ(u.count, 0u);
    u.setSamples(300, 1);  // a second page
    // The count follows the highest row set, not the number of rows set: touching row 300 alone
    // makes it 301.
    EXPECT_EQ(u.count, 301u);
    u.setValue(300, 0, a);
    u.setValue(300, 5, a);  // beyond capacity: ignored
    double v[2];
    u.getValue(300, 0, v);
    EXPECT_EQ(v[1], 2.0);
    // Row 299 lies below the count but was never given samples. It must read as zeros, overwriting
    // the values left in v by the previous read.
    u.getValue(299, 0, v);
    EXPECT_EQ(v[0], 0.0);
}

TEST(VertexMaps, SetSamplesDataCollapsesOnlyWherePossible)
{
    // Three samples of two components each, stored sample after sample; all three are (1, 2), so
    // the paged map needs to keep just one.
    const double same[6] = {1, 2, 1, 2, 1, 2};
    VmapUniversal u(2);
    u.setSamplesData(0, 3, same);
    EXPECT_EQ(u.row(0)->samples, 1);
    VmapMbNDim d(3);
    ASSERT_TRUE(d.resize(2, 1));
    const double diff[6] = {1, 2, 3, 4, 5, 6};
    d.setSamplesData(0, 3, diff);
    double v[2];
    d.getValue(0, 2, v);
    EXPECT_EQ(v[0], 5.0);
    // The dense map has a fixed sample count and cannot shrink the row, so equal samples must
    // still be written to every slot. If only the first were written, sample 2 would keep the 5
    // from the write before.
    d.setSamplesData(0, 3, same);
    d.getValue(0, 2, v);
    EXPECT_EQ(v[0], 1.0);
}

TEST(VertexMaps, IdMapKeepsLargeValuesExactly)
{
    VertexIdMap m;
    ASSERT_TRUE(m.resize(2, 3));
    // This value needs all 64 bits. A double has 53 significant bits and would round it to 2^63,
    // so the ids must not pass through floating point on their way in or out.
    const uint64_t big = (uint64_t(1) << 63) + 5;
    uint64_t in[2] = {big, 7};
    m.setIds(1, in);
    uint64_t out[2] = {0, 0};
    m.getIds(1, out);
    EXPECT_EQ(out[0], big);
    EXPECT_EQ(out[1], 7u);
    float f[2];
    m.getFloats(0.5f, 1, f);
    // The float read may round, so it is compared with the same conversion and not with the exact
    // id.
    EXPECT_EQ(f[0], float(big));
    // Resizing keeps the values that still fit; rows beyond read zeros.
    ASSERT_TRUE(m.resize(2, 5));
    m.getIds(1, out);
    EXPECT_EQ(out[0], big);
    m.getIds(4, out);
    EXPECT_EQ(out[0], 0u);
    m.getIds(99, out);
    EXPECT_EQ(out[1], 0u);
}

TEST(VertexMaps, WideRowsPassThroughGenericOperations)
{
    VmapNDim a;
    ASSERT_TRUE(a.resize(40, 2));
    std::vector<double> row(40);
    // Doubling turns k + 0.5 into the whole number 2k + 1, so the last component becomes 79 and
    // can also be read back as an id without rounding.
    for (int k = 0; k < 40; ++k)
        row[size_t(k)] = k + 0.5;
    a.setValue(1, 0, row.data());
    a.scaleElement(1, 2.0);
    VmapNDim b;
    ASSERT_TRUE(b.copyFrom(a));
    std::vector<double> out(40);
    b.getValue(1, 0, out.data());
    EXPECT_EQ(out[39], 79.0);
    std::vector<uint64_t> ids(40);
    b.getIds(1, ids.data());
    EXPECT_EQ(ids[39], 79u);
}

TEST(VertexMaps, CopyFromUniversalTakesSampleZero)
{
    VmapUniversal u(1);
    setSamples1(u, {3, 5, 8, 9});
    // The clone comes back as a plain pointer that belongs to the caller, hence the delete at the
    // end.
    VertexMap* c = u.clone();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->samples(0), 1);
    double v;
    c->getValue(0, 0, &v);
    EXPECT_EQ(v, 3.0);
    delete c;
}

TEST(VertexMaps, WeldIndexExactAndDriftingChain)
{
    VmapNDim m;
    ASSERT_TRUE(m.resize(1, 6));
    const double vals[6] = {0.0, 1.8, 0.6, 5.0, 1.2, 0.0};
    for (int i = 0; i < 6; ++i)
        m.setValue(uint64_t(i), 0, &vals[i]);
    uint64_t* exact = m.weldIndex(0.0);
    ASSERT_NE(exact, nullptr);
    // The result has one entry per row, naming the row that represents it. Rows 0 and 5 both hold
    // 0.0, so row 5 maps to 0 and the others to themselves.
    const uint64_t exactWant[6] = {0, 1, 2, 3, 4, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(exact[i], exactWant[i]) << i;
    // The index array is released with free, not delete[], so weldIndex must keep allocating it
    // with malloc or its kin.
    std::free(exact);
    // A chain whose rows lie in index order (so ties by index agree with
    // the values): each row is within 1 of its predecessor, but 1.2 has
    // drifted more than 1 from the representative 0 and starts a new group.
    VmapNDim c;
    ASSERT_TRUE(c.resize(1, 4));
    const double steps[4] = {0.0, 0.6, 1.2, 1.8};
    for (int i = 0; i < 4; ++i)
        c.setValue(uint64_t(i), 0, &steps[i]);
    uint64_t* chain = c.weldIndex(1.0);
    ASSERT_NE(chain, nullptr);
    // Distance is measured from the representative, not from the previous row: 0.6 joins row 0,
    // 1.2 is too far from 0 and opens group 2, and 1.8 is 0.6 from 1.2 and joins it.
    const uint64_t chainWant[4] = {0, 0, 2, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chain[i], chainWant[i]) << i;
    std::free(chain);
}

TEST(VertexMaps, TimeBoundsCoverStoredSamples)
{
    VmapMb3Dim m(1);
    m.setSamples(0, 5);
    const double ps[5][3] = {{0, 0, 0}, {1, 0, 0}, {2, 9, 0}, {3, 0, 0}, {4, 0, 0}};
    for (int s = 0; s < 5; ++s)
        m.setValue(0, s, ps[s]);
    // The box starts inside out, so the first point added sets both its low and high corners.
    Box3f box{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    m.timeBounds(0, 0.0f, 1.0f, box);
    // The shutter from 0 to 1 spans samples 1 to 3. The tangent samples with x = 0 and x = 4 stay
    // outside the box, while the peak of y = 9 at sample 2 has to be in it.
    EXPECT_EQ(box.lo.x, 1.0f);
    EXPECT_EQ(box.hi.x, 3.0f);
    EXPECT_EQ(box.hi.y, 9.0f);
}

TEST(VertexMaps, TransformsAndRefusedSingularInverse)
{
    Held<VertexMap3Dim> src(new VertexMap3Dim());
    ASSERT_TRUE(src.map->resize(3, 1));
    const float p[3] = {1, 2, 3};
    src.map->setPoint(0, 0, p);
    Mat3f scale = Mat3f::identity();
    scale.m[0][0] = 2;
    VertexMapTransform fwd(src.ref, Vec3f{10, 0, 0}, scale);
    float out[3];
    fwd.getPoint(0.5f, 0, out);
    // The matrix is applied before the offset: 1 * 2 + 10 = 12. The reverse map undoes them in the
    // opposite order, (1 - 10) / 2 = -4.5.
    EXPECT_EQ(out[0], 12.0f);
    // Made through a factory because a matrix without an inverse must be refused, and a null
    // result can say so. Check for null before handing the pointer to a holder.
    VertexMapRevTransform* rev = VertexMapRevTransform::create(src.ref, Vec3f{10, 0, 0}, scale);
    ASSERT_NE(rev, nullptr);
    Held<VertexMapRevTransform> hold(rev);
    rev->getPoint(0.5f, 0, out);
    EXPECT_FLOAT_EQ(out[0], -4.5f);
    Mat3f singular = Mat3f::identity();
    singular.m[2][2] = 0;
    EXPECT_EQ(VertexMapRevTransform::create(src.ref, Vec3f{0, 0, 0}, singular), nullptr);
    vmapf_norm_transform nt(src.ref, scale);
    nt.getPoint(0.5f, 0, out);
    // A transformed normal comes out with unit length even though the matrix stretches x and the
    // input (1, 2, 3) is not a unit vector.
    EXPECT_NEAR(out[0] * out[0] + out[1] * out[1] + out[2] * out[2], 1.0f, 1e-6f);
}

TEST(VertexMaps, UvTableFromTriangles)
{
    VmapNDim uv;
    ASSERT_TRUE(uv.resize(2, 3));
    const double c[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    for (int i = 0; i < 3; ++i)
        uv.setValue(uint64_t(i), 0, c[i]);
    // The tables must be built before uvTriangle is asked for a record. Three consecutive rows
    // form one triangle, so these three rows give exactly one.
    ASSERT_EQ(uv.raytraceInit(VertexMap::InitUvTables), 1);
    uvTriangleRecord r;
    uv.uvTriangle(0, r);
    // Weights of corners 0 and 1 at a uv: g0 . (uv - uv2), g1 . (uv - uv2).
    auto w = [&](float u, float v) {
        // Corner 2 is at (0, 1), hence v - 1. At (0, 0) the weight of corner 0 must be 1, and at
        // corner 2 itself both terms vanish.
        return std::pair<float, float>(r.g0x * u + r.g0y * (v - 1), r.g1x * u + r.g1y * (v - 1));
    };
    EXPECT_NEAR(w(0, 0).first, 1.0f, 1e-6f);
    EXPECT_NEAR(w(1, 0).second, 1.0f, 1e-6f);
    EXPECT_NEAR(w(0, 1).first, 0.0f, 1e-6f);
    // Past the last triangle the record must be cleared; r still holds the nonzero gradients of
    // triangle 0 at this point.
    uv.uvTriangle(5, r);
    EXPECT_EQ(r.g0x, 0.0f);
}

std::string exportText(const VertexMap& m, const char* name, bool* ok = nullptr)
{
    cext_ram s;
    bool r = m.exportScript(s, name);
    if (ok)
        *ok = r;
    // The length is passed explicitly, so the text does not depend on a terminating zero in the
    // stream's buffer.
    return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

TEST(VertexMaps, ScriptExportLayout)
{
    VmapNDim m;
    ASSERT_TRUE(m.resize(3, 70));
    for (uint64_t i = 0; i < 70; ++i) {
        double v[3] = {double(i), 0.5, -2};
        m.setValue(i, 0, v);
    }
    bool ok = false;
    std::string text = exportText(m, "pts", &ok);
    EXPECT_TRUE(ok);
    std::vector<std::string> lines;
    // Text after the last newline is dropped, so the count of four below also requires the final
    // line to end in one.
    for (size_t a = 0, b; (b = text.find('\n', a)) != std::string::npos; a = b + 1)
        lines.push_back(text.substr(a, b - a));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "vertexMap pts,3,fixedSize,70;");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(lines[1].rfind("vertexData pts,0,{0,0.5,-2,1,0.5,-2,", 0), 0u) << lines[1];
    // Each data line names its first row. Full lines carry 33 rows of three, 99 numbers, so the 70
    // rows start at 0, 33 and 66 and the last line holds the remaining four.
    EXPECT_EQ(lines[2].rfind("vertexData pts,33,{33,", 0), 0u);
    EXPECT_EQ(lines[3], "vertexData pts,66,{66,0.5,-2,67,0.5,-2,68,0.5,-2,69,0.5,-2};");

    VmapNDim wide;
    ASSERT_TRUE(wide.resize(200, 3));
    std::string w = exportText(wide, "w");
    size_t rowsLines = 0;
    for (size_t a = 0; (a = w.find("vertexData", a)) != std::string::npos; ++a)
        ++rowsLines;
    // A row of 200 numbers is longer than a full line above, yet it is not split: each row gets a
    // line of its own.
    EXPECT_EQ(rowsLines, 3u);
    EXPECT_NE(w.find("vertexData w,2,{"), std::string::npos);
}

// A stream that refuses every write.
class FailingStream : public cext_stream {
public:
    // Reports nothing written and also closes the stream, so the exporter meets the failure on its
    // very first write.
    size_t write(const void*, size_t) override
    {
        close();
        return 0;
    }
};

TEST(VertexMaps, ScriptExportReportsFailedWrites)
{
    VmapNDim m;
    ASSERT_TRUE(m.resize(3, 2));
    FailingStream s;
    EXPECT_FALSE(m.exportScript(s, "x"));
}

TEST(VertexMaps, RowIndexMapReadsItsSource)
{
    Held<VmapMbNDim> src(new VmapMbNDim(4));
    ASSERT_TRUE(src.map->resize(3, 3));
    for (int s = 0; s < 4; ++s) {
        double v[3] = {double(s), 10, 20};
        src.map->setValue(2, s, v);
    }
    Held<VertexLwSpecialMap> special(new VertexLwSpecialMap(src.ref));
    ASSERT_TRUE(special.map->resize(3, 2));
    // Record 1 points at source row 2, the only row given values. At mid-shutter its x lies
    // halfway between samples 1 and 2, which is 1.5.
    special.map->setRecord(1, 2);
    float p[3];
    special.map->getFloats(0.5f, 1, p);
    EXPECT_FLOAT_EQ(p[0], 1.5f);
    double v[3];
    special.map->getValue(1, 0, v);  // one sample: taken at t = 0.5
    EXPECT_FLOAT_EQ(float(v[0]), 1.5f);
    special.map->getFloats(0.5f, 7, p);  // beyond the records
    // The buffer held 10 here from the earlier read, so zero shows that an index past the records
    // clears the output.
    EXPECT_EQ(p[1], 0.0f);
    // The source keeps its own shape.
    EXPECT_EQ(src.map->count, 3u);
}

TEST(VertexMaps, PrintedValues)
{
    VmapNDim m;
    ASSERT_TRUE(m.resize(2, 2));
    double a[2] = {1.5, -2}, b[2] = {0, 1e-7};
    m.setValue(0, 0, a);
    m.setValue(1, 0, b);
    cext_ram s;
    ASSERT_TRUE(m.printValues(s, 0.5f, true));
    // Numbers are printed in their shortest form: no trailing zeros, and 1e-7 where printf's %g
    // would give 1e-07.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.data()), s.size()), "2\n1.5 -2\n0 1e-7\n");
}

}  // namespace

TEST(VertexMaps, CornerValuesAtMidShutterAreTheRowsHalfwayThroughTheirMotion)
{
    // Row r moves from (r, 0, 0) to (r, 2r + 2, 4) over the shutter.
    VmapMb3Dim m(3);
    for (uint64_t r = 0; r < 3; ++r) {
        // Block rows carry their own sample counts, so each row is sized before its two ends are
        // written. Two samples select the straight-line path, which makes the halfway value a
        // plain average.
        m.setSamples(r, 2);
        const double a[3] = {double(r), 0, 0}, b[3] = {double(r), 2.0 * double(r) + 2, 4};
        m.setValue(r, 0, a);
        m.setValue(r, 1, b);
    }
    // The rows are out of order on purpose: the output must follow this list, three floats per
    // corner. Row 2 comes first, with y = (0 + 6) / 2 = 3 and z = (0 + 4) / 2 = 2.
    const uint64_t rows[3] = {2, 0, 1};
    float out[9];
    cornerValuesAtMidShutter(m, rows, out);
    const float expected[9] = {2, 3, 2, 0, 1, 2, 1, 2, 2};
    for (int k = 0; k < 9; ++k) EXPECT_FLOAT_EQ(out[k], expected[k]) << k;
}

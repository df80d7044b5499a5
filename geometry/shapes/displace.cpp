/*
 * Intersects rays with a surface raised by a height map between a lower and an upper quad, without
 * storing its triangles. A pyramid of height ranges lets the walk start at a coarse cell, drop
 * cells whose hull the ray misses, and build two triangles per sample square at the finest level.
 * A hit leaves the square's column, row and flat normal in the record's scratch, from which
 * fillDisplaced later rebuilds the triangle for smooth shading. A shape's setup has to succeed,
 * and the map's pyramid has to exist, before intersect does anything; the triangle shape also
 * limits hits to its prism, as its patch spans the whole uv square.
 */
#include "geometry/shapes/displace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "geometry/shapes/shapepool.h"

// ---- the map and its pyramid ----

DisplaceMap::~DisplaceMap() { releasePyramid(); }

Bitmap* DisplaceMap::asDisplaceMap() { return this; }

// Also cleans up after a build that failed half way: the table is zeroed when allocated, so levels
// not reached hold null, which free accepts.
void DisplaceMap::releasePyramid()
{
    if (pyramid) {
        for (int32_t l = 0; l < levels; ++l) std::free(pyramid[l].cells);
        std::free(pyramid);
    }
    pyramid = nullptr;
    levels = 0;
}

void DisplaceMap::cell(int32_t level, int32_t x, int32_t y, float& mn, float& mx) const
{
    mn = mx = 0.0f;
    if (!pyramid || level < 0 || level >= levels) return;
    const DisplacePyramidLevel& L = pyramid[level];
    if (x < 0 || y < 0 || x >= L.width || y >= L.height) return;
    const float* c = L.cells[size_t(y) * size_t(L.width) + size_t(x)];
    mn = c[0];
    mx = c[1];
}

// Level 0 holds ceil(w / 2) by ceil(h / 2) cells (at least one), each the
// range of its 3 x 3 samples; every coarser level halves, rounding up, until
// one cell is left. Rounding up keeps the last sample column and row of an
// odd-sized map inside a cell: a cell left out reads (0, 0), and the walk
// would prune the surface that rises there.
bool DisplaceMap::buildPyramid()
{
    // An existing pyramid is kept even if the pixels have changed since; invalidate has to drop it
    // first.
    if (pyramid) return true;
    const int32_t w = bmWidth, h = bmHeight;
    if (w < 1 || h < 1 || !pixels) return false;
    int32_t L = 0;
    while ((int64_t(1) << L) < w || (int64_t(1) << L) < h) ++L;
    // L is the number of halvings down to one cell. A 5 x 3 map gets L = 3, with levels of 3 x 2,
    // 2 x 1 and 1 x 1 cells; a 1 x 1 map has no square to displace and is refused.
    if (L == 0) return false;
    auto* table = static_cast<DisplacePyramidLevel*>(std::calloc(size_t(L), sizeof(DisplacePyramidLevel)));
    if (!table) return false;
    // Set before the levels are filled, because cell() reads the finer level through these members
    // and releasePyramid needs them if an allocation fails.
    pyramid = table;
    levels = L;
    int32_t lw = (w + 1) / 2, lh = (h + 1) / 2;
    for (int32_t l = 0; l < L; ++l) {
        if (lw < 1) lw = 1;
        if (lh < 1) lh = 1;
        DisplacePyramidLevel& lev = table[l];
        lev.width = lw;
        lev.height = lh;
        lev.cells = static_cast<float(*)[2]>(std::malloc(size_t(lw) * size_t(lh) * sizeof(float[2])));
        if (!lev.cells) {
            releasePyramid();
            return false;
        }
        for (int32_t y = 0; y < lh; ++y)
            for (int32_t x = 0; x < lw; ++x) {
                float mn, mx;
                // Three samples a side, not two, so neighbouring cells share a border column or
                // row: the squares of cell x run from sample 2x to 2x + 2.
                if (l == 0) {
                    mn = mx = sample(2 * x, 2 * y);
                    for (int32_t b = 0; b < 3; ++b)
                        for (int32_t a = 0; a < 3; ++a) {
                            const float s = sample(2 * x + a, 2 * y + b);
                            if (s < mn) mn = s;
                            if (s > mx) mx = s;
                        }
                } else {
                    cell(l - 1, 2 * x, 2 * y, mn, mx);
                    for (int k = 1; k < 4; ++k) {
                        float a, b;
                        // A child beyond an odd-sized level reads (0, 0). That can widen the range
                        // towards 0 but never narrows it, so pruning stays conservative.
                        cell(l - 1, 2 * x + (k & 1), 2 * y + (k >> 1), a, b);
                        if (a < mn) mn = a;
                        if (b > mx) mx = b;
                    }
                }
                lev.cells[size_t(y) * size_t(lw) + size_t(x)][0] = mn;
                lev.cells[size_t(y) * size_t(lw) + size_t(x)][1] = mx;
            }
        lw = (lw + 1) / 2;
        lh = (lh + 1) / 2;
    }
    return true;
}

int32_t DisplaceMap::raytraceInit(int32_t flags)
{
    if (flags & DISPLACE_INIT_PYRAMID) {
        buildPyramid();
        // Tests the pointer, so a pyramid built earlier counts as success too.
        if (!pyramid) return 0;
    }
    return BitmapFloatGray::raytraceInit(flags);
}

void DisplaceMap::invalidate()
{
    // The ranges describe the old pixels; keeping them could prune cells where the surface now
    // rises.
    releasePyramid();
    BitmapFloatGray::invalidate();
}

void DisplaceMap::patchScale(float out[2]) const
{
    int32_t L = 0;
    while ((int64_t(1) << L) < bmWidth || (int64_t(1) << L) < bmHeight) ++L;
    // Cells split a square of 2^L steps, while the map has w - 1 by h - 1 steps. For 5 x 3 samples
    // the factors are 8 / 4 = 2 and 8 / 2 = 4.
    const float n = float(int64_t(1) << L);
    out[0] = n / float(bmWidth - 1);
    out[1] = n / float(bmHeight - 1);
}

// ---- patches ----

static inline Vec3f lerpPoint(const Vec3f& a, const Vec3f& b, float x) { return (1.0f - x) * a + x * b; }

// Corners go round the quad: (0, 0), (1, 0), (1, 1), (0, 1). That is why the far edge is blended
// from q[3] to q[2].
static inline Vec3f bilinearPoint(const Vec3f q[4], float u, float v)
{
    return lerpPoint(lerpPoint(q[0], q[1], u), lerpPoint(q[3], q[2], u), v);
}

Vec3f DisplacePatch::pointAt(float u, float v, float d) const
{
    return lerpPoint(bilinearPoint(lower, u, v), bilinearPoint(upper, u, v), d);
}

// Works in place on heights relative to the current pair, so a second call would narrow the
// already narrowed shell. With mn = 0.25 and mx = 0.5 the new quads lie a quarter and half way up.
void DisplacePatch::restrictToRange(float mn, float mx)
{
    for (int k = 0; k < 4; ++k) {
        // Both old corners are copied because lower[k] is overwritten before upper[k] is computed.
        const Vec3f l = lower[k], u = upper[k];
        lower[k] = lerpPoint(l, u, mn);
        upper[k] = lerpPoint(l, u, mx);
    }
}

// A hull face crossing: plane of its first three corners, and inside when no
// edge value has the outer sign. A ray exactly on a border between two
// cells counts for both, so no hit is lost between them.
static float hullFaceCrossing(const Vec3f a, const Vec3f b, const Vec3f c, const Vec3f d, const Ray3& r)
{
    Plane3 pl;
    if (!planeFromPoints(a, b, c, pl)) return RAY_FAR;
    const float s = dot(pl.n, r.d);
    if (s == 0.0f) return RAY_FAR;
    const float t = -(dot(pl.n, r.o) - pl.offset) / s;
    const Vec3f q[4] = {a, b, c, d};
    if (!std::isfinite(t) || !pointInConvexPolygon(r, s, q, 4)) return RAY_FAR;
    return t;
}

bool DisplacePatch::rayEntersHull(const RayContext& rc) const
{
    const Vec3f* l = lower;
    const Vec3f* u = upper;
    const Vec3f faces[6][4] = {{l[0], l[1], l[2], l[3]}, {u[3], u[2], u[1], u[0]}, {u[0], u[1], l[1], l[0]},
                               {u[1], u[2], l[2], l[1]}, {u[2], u[3], l[3], l[2]}, {u[3], u[0], l[0], l[3]}};
    const Ray3 r{rc.origin, rc.direction};
    // Track the span of crossings that fall outside the ray's interval. With tMin = 0 and t = 20,
    // crossings at -1 and 50 mean the ray lies inside the hull over its whole interval, and the
    // final test accepts it.
    float lo = RAY_FAR, hi = -RAY_FAR;
    for (const auto& f : faces) {
        const float t = hullFaceCrossing(f[0], f[1], f[2], f[3], r);
        if (t == RAY_FAR) continue;
        if (rc.tMin < t && t < rc.t) return true;
        if (t < lo) lo = t;
        if (t > hi) hi = t;
    }
    return lo < rc.tMin && rc.tMin < hi;
}

// Blends a 3 x 3 grid over rect (u0, v0, u1, v1) and hands out its four quadrants in corner order.
// Child 1 starts at row 0, column 1, so its corner 2 is grid point (1, 2). The children's x, y and
// key are not set here.
void DisplacePatch::splitChildren(const float rect[4], DisplacePatch out[4]) const
{
    const float us[3] = {rect[0], 0.5f * (rect[0] + rect[2]), rect[2]};
    const float vs[3] = {rect[1], 0.5f * (rect[1] + rect[3]), rect[3]};
    Vec3f lo[3][3], up[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            lo[i][j] = bilinearPoint(lower, us[j], vs[i]);
            up[i][j] = bilinearPoint(upper, us[j], vs[i]);
        }
    // Child k's corner quad starts at grid point (row, column) of its origin.
    static const int origin[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const int corner[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 4; ++c) {
            const int i = origin[k][0] + corner[c][0], j = origin[k][1] + corner[c][1];
            out[k].lower[c] = lo[i][j];
            out[k].upper[c] = up[i][j];
        }
}

// Keeps corner 0 and stretches the two edges leaving it. Corner 2 is rebuilt from them, so the
// quad is treated as a parallelogram.
void DisplacePatch::scaleToMap(const float s[2])
{
    for (Vec3f* q : {lower, upper}) {
        const Vec3f c0 = q[0], e1 = s[0] * (q[1] - q[0]), e3 = s[1] * (q[3] - q[0]);
        q[1] = c0 + e1;
        q[2] = c0 + e1 + e3;
        q[3] = c0 + e3;
    }
}

// ---- the walk ----

namespace {

struct Traversal {
    RayContext& rc;
    const DisplaceMap& map;
    ShpDisplace* shape;
    const DisplacePatch& root;
    int32_t size;
    int32_t last[2];  // last sample index along u and v: cells past it are skipped
    float inv[2];     // parameter step per sample
    float windowLo, windowHi;  // hits outside are not the shape's
    bool twoSided;

    void visit(DisplacePatch& node, int32_t level, int32_t step);
    void leaf(int32_t x, int32_t y);
    bool microTriangle(const Vec3f& a, const Vec3f& b, const Vec3f& c);
};

// Words 0 and 1 take the cell, words 2 to 4 the normal. copyHitState copies exactly these five
// words, so a change to this layout must be made there and in fillDisplaced too.
void storeHit(RayContext& rc, Shape* s, float t, const Vec3f& n, int32_t column, int32_t row)
{
    rc.t = t;
    rc.hitShape = s;
    rc.auxVector = n;
    std::memcpy(&rc.shapeScratch[0], &column, 4);
    std::memcpy(&rc.shapeScratch[1], &row, 4);
    std::memcpy(&rc.shapeScratch[2], &n, sizeof(Vec3f));
}

bool Traversal::microTriangle(const Vec3f& a, const Vec3f& b, const Vec3f& c)
{
    const Vec3f cr = cross(a - c, b - c);
    // Written as a negated comparison so that a NaN is rejected along with a triangle of no area.
    if (!(lengthSquared(cr) > 0.0f)) return false;
    const Vec3f n = normalize(cr);
    const float off = dot(n, b);
    const float s = dot(n, rc.direction);
    // A single-sided surface is hit only against its normal; a two-sided one refuses just the
    // parallel ray.
    if (twoSided ? s == 0.0f : !(s < 0.0f)) return false;
    const float t = -(dot(n, rc.origin) - off) / s;
    if (!(t > rc.tMin) || !(t < rc.t)) return false;
    if (!(t >= windowLo && t <= windowHi)) return false;
    if (t < rc.nearDistance && float(rc.startSide) * s > 0.0f) return false;
    const Vec3f q[3] = {a, b, c};
    const Ray3 r{rc.origin, rc.direction};
    float ss = s;
    if (!triangleContainsCrossingTwoSided(q, ss, r)) return false;
    // Updates the distance and normal but not the shape or scratch, so the caller must follow a
    // true answer with storeHit.
    rc.t = t;
    rc.auxVector = n;
    return true;
}

void Traversal::leaf(int32_t x, int32_t y)
{
    Vec3f P[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            P[i][j] = root.pointAt(float(2 * x + j) * inv[0], float(2 * y + i) * inv[1], map.sample(2 * x + j, 2 * y + i));
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            // Skips squares that need a sample past the last one. With last[0] = 3, cell x = 1
            // keeps the square from 2 to 3 and skips the one from 3 to 4.
            if (2 * x + j + 1 > last[0] || 2 * y + i + 1 > last[1]) continue;
            if (microTriangle(P[i][j], P[i + 1][j + 1], P[i][j + 1]))
                storeHit(rc, shape, rc.t, rc.auxVector, 2 * x + j, 2 * y + i);
            // Shares the diagonal of the first triangle and winds the same way, so both normals
            // face one side. The complement marks this half even in column 0, where a minus sign
            // could not: ~0 is -1 and ~5 is -6.
            if (microTriangle(P[i][j], P[i + 1][j], P[i + 1][j + 1]))
                storeHit(rc, shape, rc.t, rc.auxVector, ~(2 * x + j), 2 * y + i);
        }
}

void Traversal::visit(DisplacePatch& node, int32_t level, int32_t step)
{
    // A cell that starts at or past the last sample holds no surface.
    if (int64_t(node.x) * step >= last[0] || int64_t(node.y) * step >= last[1]) return;
    // Finest cells go straight to their triangles without a hull test of their own; level 0 ranges
    // serve to build the coarser ones.
    if (level == 0) {
        leaf(node.x, node.y);
        return;
    }
    float mn, mx;
    map.cell(level, node.x, node.y, mn, mx);
    // Narrowing the shell to the cell's height range is what makes the hull tight enough to prune.
    // The children below are cut from the root again, so their own ranges apply to the full
    // height.
    node.restrictToRange(mn, mx);
    if (!node.rayEntersHull(rc)) return;
    // Each child's rectangle of parameters, cut at the last sample: the part
    // past it holds no surface, and the cut keeps every hull inside the root.
    const int32_t half = step / 2;
    // Sample indices of the cell's start, middle and end. On a fitted map 4 samples wide, the top
    // cell has 0, 2 and 4; the 4 is cut to 3, giving parameters 0, 2/3 and 1.
    const int32_t us[3] = {node.x * step, node.x * step + half, (node.x + 1) * step};
    const int32_t vs[3] = {node.y * step, node.y * step + half, (node.y + 1) * step};
    auto pu = [&](int32_t i) { return float(std::min(i, last[0])) * inv[0]; };
    auto pv = [&](int32_t j) { return float(std::min(j, last[1])) * inv[1]; };
    DisplacePatch child[4];
    static const int cx[4] = {0, 1, 1, 0}, cy[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) {
        const float u0 = pu(us[cx[k]]), u1 = pu(us[cx[k] + 1]), v0 = pv(vs[cy[k]]), v1 = pv(vs[cy[k] + 1]);
        const float cu[4] = {u0, u1, u1, u0}, cv[4] = {v0, v0, v1, v1};
        for (int c = 0; c < 4; ++c) {
            child[k].lower[c] = bilinearPoint(root.lower, cu[c], cv[c]);
            child[k].upper[c] = bilinearPoint(root.upper, cu[c], cv[c]);
        }
    }
    int order[4] = {0, 1, 2, 3};
    for (int k = 0; k < 4; ++k) {
        child[k].x = 2 * node.x + cx[k];
        child[k].y = 2 * node.y + cy[k];
        // Twice the centre of the child's diagonal, measured along the ray. Visiting near children
        // first lowers rc.t early, so farther ones fail the hull test sooner; the distance tests,
        // not this order, select the nearest hit.
        child[k].key = dot(rc.direction, child[k].lower[0] + child[k].upper[2]);
    }
    // Insertion sort: ascending keys, equal keys keep their order.
    for (int i = 1; i < 4; ++i)
        for (int j = i; j > 0 && child[order[j]].key < child[order[j - 1]].key; --j) std::swap(order[j], order[j - 1]);
    for (int k = 0; k < 4; ++k) visit(child[order[k]], level - 1, step / 2);
}

}  // namespace

void ShpDisplace::traverse(RayContext& rc, const DisplacePatch& root, int32_t level, int32_t x, int32_t y)
{
    traverseWindow(rc, root, level, x, y, -RAY_FAR, RAY_FAR);
}

void ShpDisplace::traverseWindow(RayContext& rc, const DisplacePatch& root, int32_t level, int32_t x, int32_t y,
                                 float lo, float hi)
{
    // A cell at level n spans 2^(n + 1) samples, so level levels - 1 covers the whole grid in one
    // cell.
    Traversal tr{rc, *map, this, root, int32_t(1) << map->levels, {0, 0}, {0, 0}, lo, hi, doubleSided != 0};
    sampleGrid(tr.last, tr.inv);
    // A copy, since visit narrows its node. It keeps the root's corners even when x and y name a
    // smaller cell, so the first hull test is looser than that cell needs.
    DisplacePatch node = root;
    node.x = x;
    node.y = y;
    tr.visit(node, level, int32_t(1) << (level + 1));
}

// The walk and fillDisplaced both take their spacing from here, so a hit's triangle is rebuilt at
// the same points. A 5 x 3 map with three levels gives steps of 1/4 and 1/2 when fitted, and 1/8
// both ways when not.
void ShpDisplace::sampleGrid(int32_t last[2], float inv[2]) const
{
    if (fitsMap) {
        last[0] = map->bmWidth - 1;
        last[1] = map->bmHeight - 1;
    } else {
        last[0] = last[1] = int32_t(1) << map->levels;
    }
    inv[0] = 1.0f / float(last[0]);
    inv[1] = 1.0f / float(last[1]);
}

// Hands back the raw column: a negative one marks the second triangle and has to be complemented
// by the caller.
void displaceHitCell(const RayContext& rc, int32_t& column, int32_t& row)
{
    std::memcpy(&column, &rc.shapeScratch[0], 4);
    std::memcpy(&row, &rc.shapeScratch[1], 4);
}

void ShpDisplace::copyHitState(uint32_t* dst, const uint32_t* src) { std::memcpy(dst, src, 5 * sizeof(uint32_t)); }

// The normal of the displaced grid at sample (i, j): the sum of the unit
// normals of the four sectors between its neighbours right, up, left and
// down (clamped at the low borders, read as 0 beyond the map).
static bool gridVertexNormal(const DisplacePatch& root, const DisplaceMap& map, const int32_t last[2],
                             const float inv[2], int32_t i, int32_t j, Vec3f& out)
{
    auto at = [&](int32_t a, int32_t b) { return root.pointAt(float(a) * inv[0], float(b) * inv[1], map.sample(a, b)); };
    const Vec3f c = at(i, j);
    const Vec3f nb[4] = {at(i < last[0] ? i + 1 : i, j) - c, at(i, j < last[1] ? j + 1 : j) - c,
                         at(i > 0 ? i - 1 : 0, j) - c, at(i, j > 0 ? j - 1 : 0) - c};
    Vec3f sum{0, 0, 0};
    // Crossing the next neighbour with the current one gives the same facing as the
    // micro-triangles, so smooth and flat normals agree in side.
    for (int k = 0; k < 4; ++k) sum = sum + normalize(cross(nb[(k + 1) & 3], nb[k]));
    if (!(lengthSquared(sum) > 0.0f)) return false;
    out = normalize(sum);
    return true;
}

// Expects rc.point to be set already, as finishHit does, because the smooth normal is weighted by
// its position. The geometric normal stays flat whether or not smoothing is on.
void ShpDisplace::fillDisplaced(RayContext& rc, const DisplacePatch& root)
{
    rc.hitObject = owner;
    Vec3f n;
    std::memcpy(&n, &rc.shapeScratch[2], sizeof(Vec3f));
    rc.geometricNormal = n;
    rc.shadingNormal = n;
    if (smoothing && map && map->levels > 0) {
        int32_t col, row;
        displaceHitCell(rc, col, row);
        // A stored column of -6 with row 2 means the second half of square (5, 2). Its corners are
        // listed as (5, 2), (6, 3), (5, 3) and swapped below into the leaf's order.
        const bool second = col < 0;
        if (second) col = ~col;
        int32_t last[2];
        float inv[2];
        sampleGrid(last, inv);
        // Corners (column, row) of the micro-triangle, as the leaf built them.
        const int32_t idx[3][2] = {{col, row},
                                   {col + 1, row + 1},
                                   {second ? col : col + 1, second ? row + 1 : row}};
        Vec3f p[3], vn[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = root.pointAt(float(idx[k][0]) * inv[0], float(idx[k][1]) * inv[1], map->sample(idx[k][0], idx[k][1]));
            // A corner without a usable normal falls back to the flat one, so the blend still has
            // three inputs.
            if (!gridVertexNormal(root, *map, last, inv, idx[k][0], idx[k][1], vn[k])) vn[k] = n;
        }
        // Second triangle is (P00, P10, P11): corners 1 and 2 swapped above.
        if (second) {
            std::swap(p[1], p[2]);
            std::swap(vn[1], vn[2]);
        }
        TriangleBarycentric tb;
        triangleBarycentric(p[0], p[1], p[2], n, tb);
        // Weights of corners 0 and 1 relative to corner 2, which takes the rest: a point on p[2]
        // gives 0 and 0, hence vn[2] alone.
        const float b0 = dot(tb.g0, rc.point - p[2]), b1 = dot(tb.g1, rc.point - p[2]);
        const Vec3f s = normalize(b0 * vn[0] + b1 * vn[1] + (1.0f - b0 - b1) * vn[2]);
        if (lengthSquared(s) > 0.0f) rc.shadingNormal = s;
    }
    finishHitDifferentials(this, rc);
}

// ---- quad ----

bool ShpDisplaceQuad::setup(DisplaceMap* m, const Vec3f points[8], bool smooth, bool twoSided)
{
    map = m;
    smoothing = smooth ? 1 : 0;
    doubleSided = twoSided ? 1 : 0;
    // Stays 0 until the last step, so a failed setup leaves a shape that intersect skips and that
    // reports empty bounds.
    proper = 0;
    fitsMap = 1;
    root.x = root.y = 0;
    root.key = 0.0f;
    for (int k = 0; k < 4; ++k) {
        root.lower[k] = points[k];
        root.upper[k] = points[4 + k];
    }
    // Corner 3 of each quad onto the plane of corners 0, 1, 2.
    for (Vec3f* q : {root.lower, root.upper}) {
        QuadFace f{{q[0], q[1], q[2], q[3]}, {0, 0, 0}, 0.0f};
        f.computePlane();
        // Hull faces take their plane from three corners, so the fourth must lie in it. Corners 0
        // to 2 in a line define no plane, and corner 3 is then kept as given.
        if (lengthSquared(f.n) > 0.0f) f.projectFourthCorner();
        q[3] = f.c[3];
    }
    if (!m || !m->usable() || !m->buildPyramid()) return false;
    proper = 1;
    return true;
}

void ShpDisplaceQuad::intersect(RayContext& rc)
{
    if (!proper || !map->hasPyramid()) return;
    traverse(rc, root, map->levels - 1, 0, 0);
}

void ShpDisplaceQuad::fillHit(RayContext& rc) { fillDisplaced(rc, root); }
int32_t ShpDisplaceQuad::typeId() { return TYPE_DISPLACE_QUAD; }
int64_t ShpDisplaceQuad::byteSize() { return int64_t(sizeof(ShpDisplaceQuad)); }

int32_t ShpDisplaceQuad::addBoundPoints(BoundRequest& req)
{
    if (!proper) return BOUNDS_EMPTY;
    Box3f& b = *req.box;
    // Starts the box at one point before growing it. The eight corners enclose the surface for map
    // values from 0 to 1.
    b.setPoint(root.lower[0]);
    for (int k = 0; k < 4; ++k) {
        b.extend(root.lower[k]);
        b.extend(root.upper[k]);
    }
    return 1;
}

bool ShpDisplaceQuad::overlapsBox(int32_t* depth, const Box4f& box)
{
    if (!boundsOverlap(depth, box)) return false;
    PrismFace faces[12];
    // The quick bounds test comes first because these faces are rebuilt on each call.
    buildQuadShellFaces(root.lower, root.upper, faces);
    const Box3f b{{box.lo[0], box.lo[1], box.lo[2]}, {box.hi[0], box.hi[1], box.hi[2]}};
    return shellOverlapsBox(faces, 12, b);
}

// ---- triangle ----

static bool rangesOverlap(float a0, float a1, float b0, float b1) { return a0 <= b1 && b0 <= a1; }

bool ShpDisplaceTriangle::setup(DisplaceMap* m, const Vec3f points[6], const float uv[3][2], bool smooth,
                                bool twoSided)
{
    map = m;
    smoothing = smooth ? 1 : 0;
    doubleSided = twoSided ? 1 : 0;
    proper = 0;
    fitsMap = 0;
    startLevel = 0;
    startX = startY = 0;
    buildPrismFaces(points, faces);
    UvBarycentric rec;
    uvBarycentricSetup(uv, rec);
    static const float sq[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    root.x = root.y = 0;
    root.key = 0.0f;
    // Extends the triangle's plane mapping to the whole uv square. With uvs (0, 0), (1, 0) and (0,
    // 1), the square's corner (1, 1) lands at p1 + p2 - p0, outside the triangle.
    for (int k = 0; k < 4; ++k) {
        float s[2];
        uvBarycentricCoordinates(rec, sq[k], s);
        root.lower[k] = barycentricPoint(rec, s, points[0], points[1], points[2]);
        root.upper[k] = barycentricPoint(rec, s, points[3], points[4], points[5]);
    }
    if (!m || !m->usable() || !m->buildPyramid()) return false;
    float scale[2];
    m->patchScale(scale);
    // The uv rectangle in the stretched patch's parameters, where the cells lie.
    float r[4] = {uv[0][0], uv[0][1], uv[0][0], uv[0][1]};
    for (int k = 1; k < 3; ++k) {
        r[0] = std::fmin(r[0], uv[k][0]);
        r[1] = std::fmin(r[1], uv[k][1]);
        r[2] = std::fmax(r[2], uv[k][0]);
        r[3] = std::fmax(r[3], uv[k][1]);
    }
    // Has to use the same factors as scaleToMap below: the patch grows by them, so a uv shrinks by
    // them. With a factor of 2, uv 1 sits at parameter 0.5.
    r[0] /= scale[0];
    r[2] /= scale[0];
    r[1] /= scale[1];
    r[3] /= scale[1];
    // Uvs beyond the map's square meet no cell: no start, never hit.
    if (!(rangesOverlap(r[0], r[2], 0.0f, 1.0f) && rangesOverlap(r[1], r[3], 0.0f, 1.0f))) return false;
    int32_t level = m->levels - 1, x = 0, y = 0;
    float c[4] = {0, 0, 1, 1};
    // Descends while exactly one quadrant meets the uv rectangle, so rays skip the levels above.
    // From level 2, a rectangle of 0.6 to 0.7 by 0.1 to 0.2 goes to cell (1, 0), then (2, 0) at
    // level 0. Touching counts as meeting, so a rectangle on a dividing line stops the descent.
    while (level > 0) {
        const float um = 0.5f * (c[0] + c[2]), vm = 0.5f * (c[1] + c[3]);
        const float q[4][4] = {{c[0], c[1], um, vm}, {um, c[1], c[2], vm}, {um, vm, c[2], c[3]}, {c[0], vm, um, c[3]}};
        static const int cx[4] = {0, 1, 1, 0}, cy[4] = {0, 0, 1, 1};
        int hits = 0, which = 0;
        for (int k = 0; k < 4; ++k)
            if (rangesOverlap(q[k][0], q[k][2], r[0], r[2]) && rangesOverlap(q[k][1], q[k][3], r[1], r[3])) {
                ++hits;
                which = k;
            }
        if (hits != 1) break;
        x = 2 * x + cx[which];
        y = 2 * y + cy[which];
        std::memcpy(c, q[which], sizeof c);
        --level;
    }
    startLevel = level;
    startX = x;
    startY = y;
    root.scaleToMap(scale);
    proper = 1;
    return true;
}

void ShpDisplaceTriangle::intersect(RayContext& rc)
{
    if (!proper || !map->hasPyramid()) return;
    const Ray3 r{rc.origin, rc.direction};
    float caps[2] = {RAY_FAR, -RAY_FAR};
    capCrossingRange(faces, rc.tMin, r, caps);
    // The low end is still at its starting value, so no cap crossing was found and the walk is not
    // worth starting.
    if (caps[0] == RAY_FAR) return;
    // The patch reaches past the triangle over the whole uv square: hits
    // count only where the ray is inside the prism.
    float lo = RAY_FAR, hi = -RAY_FAR;
    for (const PrismFace& f : faces) {
        if (f.offset == RAY_FAR || dot(f.n, r.d) == 0.0f) continue;
        // Crossings behind the origin count as well. For a ray starting inside the prism,
        // crossings at -2 and 5 give the window from -2 to 5; without the first, the window would
        // shrink to the exit point. The triangle test still applies tMin.
        const float t = prismFaceCrossing(f, r, -RAY_FAR);
        if (t == RAY_FAR || !std::isfinite(t)) continue;
        lo = std::fmin(lo, t);
        hi = std::fmax(hi, t);
    }
    if (lo > hi) return;
    traverseWindow(rc, root, startLevel, startX, startY, lo, hi);
}

void ShpDisplaceTriangle::fillHit(RayContext& rc) { fillDisplaced(rc, root); }
int32_t ShpDisplaceTriangle::typeId() { return TYPE_DISPLACE_TRIANGLE; }
int64_t ShpDisplaceTriangle::byteSize() { return int64_t(sizeof(ShpDisplaceTriangle)); }

int32_t ShpDisplaceTriangle::addBoundPoints(BoundRequest& req)
{
    if (!proper) return BOUNDS_EMPTY;
    Box3f& b = *req.box;
    // Uses the prism's own corners, not the root's, whose patch reaches over the whole uv square
    // and would inflate the box.
    b.setPoint(faces[0].c[0]);
    for (const PrismFace& f : faces)
        for (const Vec3f& p : f.c) b.extend(p);
    return 1;
}

bool ShpDisplaceTriangle::overlapsBox(int32_t* depth, const Box4f& box)
{
    if (!boundsOverlap(depth, box)) return false;
    const Box3f b{{box.lo[0], box.lo[1], box.lo[2]}, {box.hi[0], box.hi[1], box.hi[2]}};
    // Tests the prism as well, so a box that meets just the patch outside the triangle is not
    // accepted on the patch's account.
    return shellOverlapsBox(faces, 8, b);
}

ShpDisplaceQuad* newDisplaceQuad(ShapePool& pool) { return newShapeInPool<ShpDisplaceQuad>(pool); }
ShpDisplaceTriangle* newDisplaceTriangle(ShapePool& pool) { return newShapeInPool<ShpDisplaceTriangle>(pool); }

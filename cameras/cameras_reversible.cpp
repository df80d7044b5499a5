/*
 * Inverts cameras that can only turn an image position into a ray, and supplies two of them: one
 * reads its rays from bitmaps, the other bakes along a mesh's UV layout. prepare calls the
 * camera's own generateRay on a grid of image positions and averages the rays into a pyramid.
 * projectPoint then walks that pyramid from the coarsest level to the finest and interpolates
 * inside the cell where it ends. The pyramid is a snapshot, so the maps, triangles and size must
 * be final before prepare; a later change shows up after release and another prepare.
 */
#include "cameras/cameras_reversible.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/raycontext.h"
#include "image/bitmap.h"

// ---------------------------------------------------------------- pyramid

bool ReverseProjector::build(camera& cam, int32_t width, int32_t height)
{
    // Widened before taking the absolute value, because the most negative 32-bit integer has no
    // positive counterpart in 32 bits.
    const int64_t w = std::llabs(int64_t(width)), h = std::llabs(int64_t(height));
    // A pyramid of one entry per pixel: bounded like any image.
    if (w <= 0 || h <= 0 || w > (int64_t(1) << 16) || h > (int64_t(1) << 16)) return false;
    lastColumn = int32_t(w - 1);
    lastRow = int32_t(h - 1);
    try {
        Level base;
        // Positions run from -1 to w + 1, which makes w + 3 entries: a width of 640 gives 643
        // columns.
        base.columns = int32_t(w + 3);
        base.rows = int32_t(h + 3);
        base.entries.resize(size_t(base.columns) * size_t(base.rows));
        TraceState ts;
        for (int32_t i = 0; i < base.rows; ++i)
            for (int32_t j = 0; j < base.columns; ++j) {
                RayContextD r;
                r.rc.initBare(&ts);
                // The pyramid keeps just origin and direction; with differentials on, c_CastMaps
                // would take up to four more surface samples per entry.
                r.rc.flags &= ~uint32_t(RC_DIFFERENTIALS);
                Entry& e = base.entries[size_t(i) * size_t(base.columns) + size_t(j)];
                if (cam.generateRay(CameraSample{float(j - 1), float(i - 1), 0, 0}, r.rc) > 0.0f) {
                    e.origin = r.rc.origin;
                    e.direction = r.rc.direction;
                } else {
                    e = Entry{{0, 0, 0}, {0, 0, 0}};
                }
            }
        levels.clear();
        levels.push_back(std::move(base));
        // The smallest count whose power of two covers both padded sides, which leaves a top level
        // of at most 2 x 2. For 640 x 480 the sides are 643 and 483, so count is 10 and the top
        // level is 2 x 1.
        int32_t count = 1;
        while ((int64_t(1) << count) < w + 3 || (int64_t(1) << count) < h + 3) ++count;
        const float far = 3.4028235e37f;
        for (int32_t k = 1; k < count; ++k) {
            // A reference into levels: it dies at the push_back that ends this pass, so nothing
            // may read it after that.
            const Level& below = levels.back();
            Level next;
            next.columns = (below.columns + 1) / 2;
            next.rows = (below.rows + 1) / 2;
            next.entries.resize(size_t(next.columns) * size_t(next.rows));
            for (int32_t j = 0; j < next.rows; ++j)
                for (int32_t l = 0; l < next.columns; ++l) {
                    Vec3f o{0, 0, 0}, d{0, 0, 0};
                    int32_t n = 0;
                    for (int32_t dy = 0; dy < 2; ++dy)
                        for (int32_t dx = 0; dx < 2; ++dx) {
                            // On an odd side the last parent has one child column, which the clamp
                            // reads twice: of 643 columns, parent 321 takes child 642 both times.
                            // n counts it twice as well, so the mean stays right.
                            const int32_t c = std::min(2 * l + dx, below.columns - 1);
                            const int32_t r = std::min(2 * j + dy, below.rows - 1);
                            const Entry& e = below.at(c, r);
                            // Missing rays stay out of the mean, so a parent at the image border
                            // stands for the rays that do exist below it.
                            if (!(length(e.direction) > 0.0f)) continue;
                            o = o + e.origin;
                            d = d + e.direction;
                            ++n;
                        }
                    Entry& out = next.entries[size_t(j) * size_t(next.columns) + size_t(l)];
                    const float dl = length(d);
                    if (n == 0 || !(dl > 0.0f))
                        out = Entry{{far, far, far}, {0, 0, 0}};
                    else
                        out = Entry{o / float(n), d / dl};
                }
            levels.push_back(std::move(next));
        }
    } catch (const std::bad_alloc&) {
        levels.clear();
        return false;
    }
    return true;
}

namespace {

// How far the point lies from the ray, over how far along it; rays that do
// not reach the point (or are no rays) are never the nearest.
float rayError(const ReverseProjector::Entry& e, const Vec3f& p)
{
    if (!(length(e.direction) > 0.0f)) return std::numeric_limits<float>::infinity();
    const float t = dot(e.direction, p - e.origin);
    if (!(t > 0.0f)) return std::numeric_limits<float>::infinity();
    const Vec3f off = p - (e.origin + e.direction * t);
    // The distance off the ray enters squared: 2 units off at 10 along gives 0.4, and at 20 along
    // 0.2.
    return dot(off, off) / t;
}

// Barycentric weights of p (projected onto the plane of a, b, c); false for
// a triangle without area.
bool barycentric(const Vec3f& a, const Vec3f& b, const Vec3f& c, const Vec3f& p, float w[3])
{
    const Vec3f e1 = b - a, e2 = c - a, q = p - a;
    const float d00 = dot(e1, e1), d01 = dot(e1, e2), d11 = dot(e2, e2);
    const float d20 = dot(q, e1), d21 = dot(q, e2);
    // Four times the squared area. Solving through dot products with the edges drops the part of p
    // that is normal to the plane: for corners (0,0,0), (1,0,0), (0,1,0) and p = (0.25, 0.5, 7)
    // the weights are 0.25, 0.25, 0.5.
    const float denom = d00 * d11 - d01 * d01;
    if (!(denom != 0.0f)) return false;
    w[1] = (d11 * d20 - d01 * d21) / denom;
    w[2] = (d00 * d21 - d01 * d20) / denom;
    w[0] = 1.0f - w[1] - w[2];
    return true;
}

// The test of one corner set: the first of the cell's two triangles that
// qualifies gives its shape value and weights.
float triangleTest(const Vec3f corner[4], const Vec3f& p, bool lenient, int32_t tri[3], float w[3])
{
    // Corners are numbered row by row, so both triangles share the diagonal from corner 1 to
    // corner 2 and together fill the cell.
    static const int32_t kTriangles[2][3] = {{0, 1, 2}, {1, 3, 2}};
    for (const auto& t : kTriangles) {
        float b[3];
        if (!barycentric(corner[t[0]], corner[t[1]], corner[t[2]], p, b)) continue;
        if (!lenient && (b[0] < 0.0f || b[1] < 0.0f || b[2] < 0.0f)) continue;
        const float value = triangleShape(corner[t[0]], corner[t[1]], corner[t[2]]);
        if (!(value > 0.0f)) continue;
        for (int k = 0; k < 3; ++k) {
            tri[k] = t[k];
            w[k] = b[k];
        }
        return value;
    }
    return 0.0f;
}

}  // namespace

// Sides 1, 1, 1 give 1, sides 3, 4, 5 give 0.4 and corners on one line give 0. Dividing by the
// longest side removes the scale, which lets cellTest compare a triangle of directions with one of
// origins.
float triangleShape(const Vec3f& a, const Vec3f& b, const Vec3f& c)
{
    const float x = length(b - a), y = length(c - b), z = length(a - c);
    const float m = std::max(x, std::max(y, z));
    if (!(m > 0.0f)) return 0.0f;
    return (x + y + z - 2.0f * m) / m;
}

// Interpolates between four neighbouring rays in two ways and keeps the one with the better shaped
// triangle. Rays from one eye have coinciding origins, so the origin triangles score 0 and the
// directions decide; for parallel rays it is the other way round. Nothing is written to out unless
// the test succeeds.
bool ReverseProjector::cellTest(int32_t col, int32_t row, const Vec3f& p, bool lenient, ProjectionResult& out) const
{
    const Level& base = levels[0];
    if (col < 0 || row < 0 || col + 1 >= base.columns || row + 1 >= base.rows) return false;
    const Entry* e[4] = {&base.at(col, row), &base.at(col + 1, row), &base.at(col, row + 1), &base.at(col + 1, row + 1)};
    // One missing ray rules out the whole cell, even when the triangle that would match does not
    // use that corner.
    for (const Entry* x : e)
        if (!(length(x->direction) > 0.0f)) return false;
    const float image[4][2] = {{float(col - 1), float(row - 1)}, {float(col), float(row - 1)},
                               {float(col - 1), float(row)}, {float(col), float(row)}};
    // Direction test: the corners' directions against the unit vector from
    // the first corner's origin to the point.
    Vec3f dirs[4], origins[4];
    for (int k = 0; k < 4; ++k) {
        dirs[k] = e[k]->direction;
        origins[k] = e[k]->origin;
    }
    const Vec3f towards = p - e[0]->origin;
    const float tl = length(towards);
    // A point behind the rays' start is seen by none of them: projected
    // onto the planes below it would land inside the cell all the same.
    if (!(dot(towards, e[0]->direction) > 0.0f)) return false;
    int32_t triD[3] = {0, 0, 0}, triO[3] = {0, 0, 0};
    float wD[3] = {0, 0, 0}, wO[3] = {0, 0, 0};
    const float valueD = tl > 0.0f ? triangleTest(dirs, towards / tl, lenient, triD, wD) : 0.0f;
    // Origin test: the corners' origins against the point moved along the
    // first corner's direction into the plane through its origin.
    const Vec3f d0 = e[0]->direction;
    // Sliding along the ray keeps the image position when the rays are parallel: with d0 = (0, 0,
    // 1) and an origin at z = 0, the point (0.3, 0.4, 5) moves to (0.3, 0.4, 0). This relies on d0
    // having unit length.
    const Vec3f moved = p - d0 * dot(p - e[0]->origin, d0);
    const float valueO = triangleTest(origins, moved, lenient, triO, wO);
    const bool origin = valueO >= valueD;
    const float value = origin ? valueO : valueD;
    if (!(value > 0.0f)) return false;
    const int32_t* tri = origin ? triO : triD;
    const float* w = origin ? wO : wD;
    float x = 0, y = 0;
    Vec3f o{0, 0, 0}, d{0, 0, 0};
    // The weights sum to 1, so the same blend serves position, origin and direction. Corners at
    // (10, 5), (11, 5) and (10, 6) with weights 0.25, 0.5, 0.25 give the image position (10.5,
    // 5.25).
    for (int k = 0; k < 3; ++k) {
        x += w[k] * image[tri[k]][0];
        y += w[k] * image[tri[k]][1];
        o = o + origins[tri[k]] * w[k];
        d = d + dirs[tri[k]] * w[k];
    }
    out.x = x;
    out.y = y;
    out.vector = d;
    out.distance = length(o - p);
    out.weight = 1.0f;
    return true;
}

// A coarse-to-fine search: each level starts at a child of the entry found one level up and moves
// to the neighbour with the smallest rayError until none is better. The coarse levels do the long
// moves, so the fine ones mostly correct locally.
void ReverseProjector::project(const Vec3f& p, ProjectionResult& out) const
{
    // The stay-in-place offset must remain first, since best == 0 is what ends the walk.
    static const int32_t kOffsets[9][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    int32_t b = 0, c = 0;
    for (size_t k = levels.size(); k-- > 0;) {
        const Level& level = levels[k];
        if (k + 1 < levels.size()) {
            // When the child would be the last column, the walk starts one column further in: for
            // 643 columns, parent 321 gives 641, not 642. A level with a single column gives -1,
            // which the clamp below brings back to 0.
            b = 2 * b == level.columns - 1 ? 2 * b - 1 : 2 * b;
            c = 2 * c == level.rows - 1 ? 2 * c - 1 : 2 * c;
        }
        b = std::min(std::max(b, 0), level.columns - 1);
        c = std::min(std::max(c, 0), level.rows - 1);
        // Walk downhill; each move lowers the error, so the walk ends.
        for (;;) {
            int32_t best = 0;
            float bestError = rayError(level.at(b, c), p);
            for (int32_t o = 1; o < 9; ++o) {
                const int32_t nb = b + kOffsets[o][0], nc = c + kOffsets[o][1];
                if (nb < 0 || nc < 0 || nb >= level.columns || nc >= level.rows) continue;
                const float err = rayError(level.at(nb, nc), p);
                // Strictly less, so equal errors cannot make the walk circle; where all nine
                // errors are infinite it stays put and the next level goes on from there.
                if (err < bestError) {
                    bestError = err;
                    best = o;
                }
            }
            if (best == 0) break;
            b += kOffsets[best][0];
            c += kOffsets[best][1];
        }
    }
    // Cells reach one entry beyond the image on each side, so the last half
    // pixel of the image (its last row and column centres) is found too.
    if (0 <= b && b <= lastColumn + 2 && 0 <= c && c <= lastRow + 2) {
        // The nearest ray is a corner of up to four cells, and the point may lie in any of them;
        // cellTest turns down those outside the grid.
        const int32_t cells[4][2] = {{b, c}, {b - 1, c}, {b, c - 1}, {b - 1, c - 1}};
        for (const auto& cell : cells)
            if (cellTest(cell[0], cell[1], p, false, out)) return;
        // The last resort skips the inside test, so negative weights can extrapolate a position
        // slightly outside the cell.
        if (cellTest(b, c, p, true, out)) return;
    }
    out.weight = 0.0f;
    out.vector = Vec3f{0, 0, 0};
    out.distance = -1.0f;
    out.x = out.y = 0.0f;
}

// ---------------------------------------------------------------- c_Reversible

void c_Reversible::release()
{
    delete projector;
    // prepare and projectPoint read null as not prepared, so a later prepare builds afresh.
    projector = nullptr;
}

bool c_Reversible::prepare()
{
    if (projector) return true;
    auto* p = new (std::nothrow) ReverseProjector();
    if (!p) return false;
    if (!p->build(*this, width, height)) {
        delete p;
        return false;
    }
    // Stored after a complete build, so a failed one leaves projectPoint in its unprepared state.
    projector = p;
    return true;
}

void c_Reversible::projectPoint(const Vec3f& point, ProjectionResult& out)
{
    if (projector) projector->project(point, out);
}

// ---------------------------------------------------------------- c_CastMaps

namespace {

// The colour of the map's pixel under (u, v) in 0 ... 1.
rgb mapColour(Bitmap& map, float u, float v)
{
    const int32_t w = map.width(), h = map.height();
    // u = 1 would index one past the end: with w = 256 it gives 256, pulled back to 255. The map's
    // own size is used, so the maps may differ in resolution from each other and from the image.
    const int32_t x = std::min(int32_t(u * float(w)), w - 1), y = std::min(int32_t(v * float(h)), h - 1);
    return map.getPixelRGB(x < 0 ? 0 : x, y < 0 ? 0 : y);
}

// Whether a directions map holds its unit vectors as they are: every pixel
// that is not black is a unit vector as it stands, and some pixel is not one
// once decoded by (c - 0.5) x 2. The general test of maps (squared lengths
// within 1.01 of 1, or within 0.51 of 0.5 around 0.5) takes nearly every
// map for both forms, and so read raw maps such as (0, 0, 1) everywhere as
// encoded ones: those rays, turned to (-1, -1, 1), missed the scene.
bool holdsRawUnitVectors(Bitmap& map)
{
    bool someNotEncoded = false;
    const int32_t w = map.width(), h = map.height();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const rgb c = map.getPixelRGB(x, y);
            const float s = c.r * c.r + c.g * c.g + c.b * c.b;
            if (s == 0.0f) continue;
            if (!(std::fabs(s - 1.0f) <= 0.02f)) return false;
            const float dr = c.r - 0.5f, dg = c.g - 0.5f, db = c.b - 0.5f;
            // The pixel (0, 0, 1) decodes to (-1, -1, 1) with squared length 3, so it cannot be an
            // encoded unit vector and settles the map as raw.
            if (!(std::fabs(4.0f * (dr * dr + dg * dg + db * db) - 1.0f) <= 0.05f)) someNotEncoded = true;
        }
    // Still false when the map is black throughout or each pixel fits both forms; such maps are
    // read as encoded.
    return someNotEncoded;
}

}  // namespace

c_CastMaps::c_CastMaps(const Vec3f& eye_, const Mat3f& axes_, int32_t width_, int32_t height_, Bitmap* normals_,
                       Bitmap* positions_, Bitmap* weights_)
    : c_Reversible(width_, height_), axes(axes_), eye(eye_), normals(normals_), positions(positions_), weights(weights_)
{
    // One zero side is enough to replace both. The 64-bit product cannot overflow into a false
    // zero.
    if (int64_t(width) * int64_t(height) == 0) {
        Bitmap* first = normals ? normals : positions ? positions : weights;
        if (first) {
            width = first->width();
            height = first->height();
        }
    }
    // Decided once for the whole map, so pixels changed afterwards are still read in the form
    // found here.
    if (normals) rawNormals = holdsRawUnitVectors(*normals);
}

float c_CastMaps::surfaceSample(const float position[2], float out[6])
{
    if (width <= 0 || height <= 0) return 0.0f;
    // Positions 0.5 to width + 0.5 span the map. With a width of 100, position 1 gives u = 0.005,
    // the middle of column 0 in a map 100 wide, while position 0 falls outside and has no ray.
    const float u = (position[0] - 0.5f) / float(width), v = (position[1] - 0.5f) / float(height);
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)) return 0.0f;
    Vec3f d = axes.row(2);
    if (normals) {
        const rgb c = mapColour(*normals, u, v);
        Vec3f n = rawNormals ? Vec3f{c.r, c.g, c.b} : Vec3f{(c.r - 0.5f) * 2, (c.g - 0.5f) * 2, (c.b - 0.5f) * 2};
        // The map's vectors are relative to the axes; normalising afterwards also takes out any
        // scale in the axes. A zero vector, such as an encoded (0.5, 0.5, 0.5), means no ray.
        axes.transformRow(n);
        const float l = length(n);
        if (!(l > 0.0f)) return 0.0f;
        d = n / l;
    }
    Vec3f o = eye;
    if (positions) {
        const rgb c = mapColour(*positions, u, v);
        // Positions are world-space offsets from the eye and, unlike the normals, do not pass
        // through the axes.
        o = o + Vec3f{c.r, c.g, c.b};
    }
    out[0] = o.x;
    out[1] = o.y;
    out[2] = o.z;
    out[3] = d.x;
    out[4] = d.y;
    out[5] = d.z;
    // out is already filled when the weight is zero, so callers must judge by the returned value.
    return weights ? mapColour(*weights, u, v).r : 1.0f;
}

float c_CastMaps::generateRay(const CameraSample& sample, RayContext& rc)
{
    const float at[2] = {sample.x, sample.y};
    float ray[6];
    const float result = surfaceSample(at, ray);
    if (!(result > 0.0f)) return result;
    // Set before the differentials, which are differences from these two values.
    rc.origin = Vec3f{ray[0], ray[1], ray[2]};
    rc.direction = Vec3f{ray[3], ray[4], ray[5]};
    if (rc.flags & RC_DIFFERENTIALS) {
        RayDifferentials& diff = *rc.differentials();
        // Finite differences towards the image centre (away from it when
        // that side has no ray); an axis with neither keeps what it had.
        const auto along = [&](int axis, int32_t size, Vec3f& dP, Vec3f& dD) {
            float s = at[axis] < float(size / 2) ? 1.0f : -1.0f;
            for (int attempt = 0; attempt < 2; ++attempt, s = -s) {
                float next[2] = {at[0], at[1]};
                next[axis] += s;
                float r[6];
                if (!(surfaceSample(next, r) > 0.0f)) continue;
                // Dividing by the signed step gives the change per +1 pixel on either side: at s =
                // -1 it becomes the value here minus the value one pixel before.
                dP = (Vec3f{r[0], r[1], r[2]} - rc.origin) / s;
                dD = (Vec3f{r[3], r[4], r[5]} - rc.direction) / s;
                return;
            }
        };
        along(0, width, diff.dPdx, diff.dDdx);
        along(1, height, diff.dPdy, diff.dDdy);
    }
    return result;
}

// With a position map each pixel can have its own origin, so there is no common eye to report.
const Vec3f* c_CastMaps::eyePosition() { return positions ? nullptr : &eye; }

// ---------------------------------------------------------------------------
// Mesh camera

bool MeshCameraTriangle::prepare()
{
    const auto same = [](const Vec3f& a, const Vec3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    // Coincident corners, or a zero normal below, make it degenerate.
    if (same(p[1], p[0]) || same(p[2], p[0]) || same(p[2], p[1])) return false;
    // The winding of the corners picks the side the normal points to, and with it the side the
    // baking rays start from.
    normal = cross(p[0] - p[1], p[0] - p[2]);
    const float nl = length(normal);
    if (!(nl > 0.0f)) return false;
    normal = normal / nl;
    e1 = p[1] - p[0];
    const float ds1 = s[1] - s[0], dt1 = t[1] - t[0];
    const float ds2 = s[2] - s[0], dt2 = t[2] - t[0];
    const float l1 = ds1 * ds1 + dt1 * dt1;
    if (!(l1 > 0.0f)) return false;
    // The part of the second UV edge that runs along the first. Removing the same share from both
    // the UV and the world edge keeps the mapping intact: UV corners (0, 0), (1, 0), (0.5, 1) give
    // w = 0.5, and pointAt(0.5, 1) returns 0.5 e1 + e2 from p[0], which is p[2].
    const float w = (ds1 * ds2 + dt1 * dt2) / l1;
    const float ds2o = ds2 - w * ds1, dt2o = dt2 - w * dt1;
    const float l2 = ds2o * ds2o + dt2o * dt2o;
    if (!(l2 > 0.0f)) return false;
    e2 = (p[2] - p[0]) - e1 * w;
    a1[0] = ds1 / l1, a1[1] = dt1 / l1;
    a2[0] = ds2o / l2, a2[1] = dt2o / l2;
    return true;
}

Vec3f MeshCameraTriangle::pointAt(float u, float v) const
{
    const float du = u - s[0], dv = v - t[0];
    return p[0] + e1 * (du * a1[0] + dv * a1[1]) + e2 * (du * a2[0] + dv * a2[1]);
}

// Accepts either UV winding, so mirrored layouts work. A point exactly on a shared edge belongs to
// neither triangle; generateRay finds it through its one-pixel offsets.
bool MeshCameraTriangle::uvContains(float u, float v) const
{
    float e[3];
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        e[i] = (s[j] - s[i]) * (v - t[i]) - (t[j] - t[i]) * (u - s[i]);
    }
    return (e[0] > 0.0f && e[1] > 0.0f && e[2] > 0.0f) || (e[0] < 0.0f && e[1] < 0.0f && e[2] < 0.0f);
}

// The 4 here must match cellSize. The extra cell takes the remainder and keeps the grid non-empty
// at size zero: 640 gives 161 columns.
c_mesh::c_mesh(const Vec3f& e, const Mat3f& a, int32_t w, int32_t h)
    : c_Reversible(w, h), axes(a), eye(e), columns(std::abs(w) / 4 + 1), rows(std::abs(h) / 4 + 1)
{
}

void c_mesh::addTriangle(const MeshCameraTriangle& source)
{
    MeshCameraTriangle tri = source;
    // Works on a copy and derives its edges, normal and UV axes, so the caller need fill in just
    // p, s and t.
    if (!tri.prepare()) return;
    if (cells.empty()) cells.resize(size_t(columns) * size_t(rows));
    const int32_t index = int32_t(triangles.size());
    triangles.push_back(tri);
    // The cells of the corners' bounding box, grown by the dilation: a
    // superset of the scanline fill and its edges, so no covered pixel
    // misses the triangle.
    int32_t c0 = columns, c1 = -1, r0 = rows, r1 = -1;
    for (int k = 0; k < 3; ++k) {
        // generateRay divides pixels by cellSize instead, so the two can differ by a cell: at
        // width 640, s = 0.5 lands in cell 80 here while x = 320 looks in cell 79. The dilation
        // bridges that.
        const float cx = float(columns) * tri.s[k] - 0.5f, cy = float(rows) * tri.t[k] - 0.5f;
        const int32_t c = std::isfinite(cx) ? int32_t(std::max(-1.0f, std::min(cx, float(columns)))) : 0;
        const int32_t r = std::isfinite(cy) ? int32_t(std::max(-1.0f, std::min(cy, float(rows)))) : 0;
        c0 = std::min(c0, c), c1 = std::max(c1, c);
        r0 = std::min(r0, r), r1 = std::max(r1, r);
    }
    c0 = std::max(0, c0 - dilation), c1 = std::min(columns - 1, c1 + dilation);
    r0 = std::max(0, r0 - dilation), r1 = std::min(rows - 1, r1 + dilation);
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c) {
            std::vector<int32_t>& list = cells[size_t(r) * size_t(columns) + size_t(c)];
            // Indices, not pointers, because triangles may reallocate as it grows. They arrive in
            // ascending order, so checking the last one rules out duplicates, and where UV
            // triangles overlap the one added first wins.
            if (list.empty() || list.back() != index) list.push_back(index);
        }
}

bool c_mesh::build(Mesh& mesh, const char* uvMapName)
{
    auto* ext = dynamic_cast<MeshExt*>(&mesh);
    Mesh::VmapTable* maps = ext ? ext->vertexMaps() : nullptr;
    Mesh::VmapTable::Entry* entry = maps && uvMapName ? maps->find(uvMapName) : nullptr;
    VertexMap* uv = entry ? vertexMapOf(entry->map) : nullptr;
    if (!uv || uv->dimension() != 2) return false;
    try {
        MeshProcessor proc(mesh);
        MeshTriterator it(proc);
        const uint32_t mode = uv->flags & VertexMap::ModeMask;
        uint64_t triangle = 0;
        for (it.rewind(); !it.atEnd(); it.advance(), ++triangle) {
            MeshCameraTriangle tri;
            for (int32_t k = 0; k < 3; ++k) {
                tri.p[k] = proc.getPoint(it.cornerPoint(k), 0.5f);
                // The map's mode decides what its rows stand for. In the triangle-corner mode they
                // follow the iteration order: corner 2 of triangle 5 reads row 17.
                const uint64_t row = mode == VertexMap::ModeCorner           ? it.cornerIndex(k)
                                     : mode == VertexMap::ModeTriangleCorner ? 3 * triangle + uint64_t(k)
                                                                             : it.cornerPoint(k);
                float st[2] = {0, 0};
                uv->getFloats(0.5f, row, st);
                tri.s[k] = st[0], tri.t[k] = st[1];
            }
            // Adds to the triangles already held, so a rebuild needs release first. Degenerate
            // ones are dropped, so indices here need not match the mesh's own numbering.
            addTriangle(tri);
        }
    } catch (const std::bad_alloc&) {
        release();
        return false;
    }
    return true;
}

float c_mesh::generateRay(const CameraSample& sample, RayContext& rc)
{
    if (triangles.empty() || cells.empty()) return 0.0f;
    const float w = float(std::abs(width)), h = float(std::abs(height));
    float x = sample.x, y = sample.y;
    if (width < 0) x = w - x;
    if (height < 0) y = h - y;
    if (!(std::isfinite(x) && std::isfinite(y))) return 0.0f;
    const auto clampTo = [](float v, int32_t n) {
        const float c = std::max(0.0f, std::min(v, float(n - 1)));
        return int32_t(c);
    };
    // Limited before the conversion to int, which is undefined for floats out of range. x = 101
    // becomes pixel 100 and then cell 25.
    const int32_t col = clampTo(float(int32_t(std::max(-1.0f, std::min(x - 0.5f, w + 1))) / cellSize), columns);
    const int32_t row = clampTo(float(int32_t(std::max(-1.0f, std::min(y - 0.5f, h + 1))) / cellSize), rows);
    // The exact position comes first, then its eight neighbours one pixel away, so pixels just
    // outside a UV island take the surface at its border. The candidates still come from the
    // sample's own cell, which the dilation makes wide enough.
    static const int8_t offsets[9][2] = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const std::vector<int32_t>& list = cells[size_t(row) * size_t(columns) + size_t(col)];
    const MeshCameraTriangle* hit = nullptr;
    float u = 0, v = 0;
    for (const auto& o : offsets) {
        u = (x + o[0]) / w, v = (y + o[1]) / h;
        for (int32_t i : list)
            if (triangles[size_t(i)].uvContains(u, v)) {
                hit = &triangles[size_t(i)];
                break;
            }
        if (hit) break;
    }
    if (!hit) return 0.0f;
    const Vec3f P = hit->pointAt(u, v);
    // Scaled by the largest coordinate because float spacing grows with it: at 100 the lift is
    // about 0.0122.
    const float lift = 2.0f * std::ldexp(1.0f, -14) * std::max(std::fabs(P.x), std::max(std::fabs(P.y), std::fabs(P.z)));
    Vec3f origin = P + hit->normal * lift;
    Vec3f direction = -hit->normal;
    if (rc.flags & RC_DIFFERENTIALS) {
        RayDifferentials& diff = *rc.differentials();
        // The triangle is flat, so the direction does not change across it; the origin moves by
        // the surface step of one pixel, 1 / w in u and 1 / h in v.
        diff.dDdx = diff.dDdy = Vec3f{0, 0, 0};
        diff.dPdx = (hit->e1 * hit->a1[0] + hit->e2 * hit->a2[0]) / w;
        diff.dPdy = (hit->e1 * hit->a1[1] + hit->e2 * hit->a2[1]) / h;
        axes.transformRow(diff.dPdx);
        axes.transformRow(diff.dPdy);
    }
    axes.transformRow(origin);
    axes.transformRow(direction);
    rc.origin = origin + eye;
    rc.direction = direction;
    // Slightly negative, so a surface just behind the start can still be hit. At a largest
    // coordinate of 100 it is about -0.0061.
    rc.tMin = -std::ldexp(1.0f, -14) *
              std::max(std::fabs(rc.origin.x), std::max(std::fabs(rc.origin.y), std::fabs(rc.origin.z)));
    return 1.0f;
}

void c_mesh::release()
{
    // Swapping with an empty vector gives the memory back, which clear would not. Empty cells also
    // make the next addTriangle allocate the grid again.
    std::vector<std::vector<int32_t>>().swap(cells);
    std::vector<MeshCameraTriangle>().swap(triangles);
    c_Reversible::release();
}

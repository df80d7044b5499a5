// Adaptive lights: the emitter directions every light with an extent
// shares, the adaptive rectangle with its per-thread grid cache, the adaptive
// line, their path-element answers.
#include "lights/lights_area.h"
#include "core/vecmath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/textstream.h"
#include "geometry/shapes/shape.h"
#include "lights/lights_area_common.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/instances.h"
#include "shading/surfaces/surface.h"
#include "shading/textures/sampling.h"
#include "shading/textures/texture.h"

using namespace arealights;

namespace {

// The natural logarithm of 4, so std::log(c) / kLn4 is a base 4 logarithm. One more grid level
// means four times the cells, so a weight four times smaller costs one level.
constexpr float kLn4 = 1.3862944f;

// Vertices without a trace state are placed at 0.5, the middle of the shutter.
float vertexTime(const p_ver& v) { return v.ray.traceState ? v.ray.traceState->time : 0.5f; }
Vec3f row(const Mat3f& m, int i) { return Vec3f{m.m[i][0], m.m[i][1], m.m[i][2]}; }
Vec3f unitOr(const Vec3f& v, const Vec3f& fallback)
{
    // The test is on l > 0, so a zero vector takes the fallback instead of dividing by zero.
    const float l = length(v);
    return l > 0.0f ? v / l : fallback;
}
float colourSpread(const Vec3f& lo, const Vec3f& hi)
{
    // The largest channel difference is the error measure that both refinement rules compare with
    // their threshold.
    return std::max(hi.x - lo.x, std::max(hi.y - lo.y, hi.z - lo.z));
}
Vec3f vmin(const Vec3f& a, const Vec3f& b) { return Vec3f{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3f vmax(const Vec3f& a, const Vec3f& b) { return Vec3f{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// The light's colour at a path vertex.
Vec3f vertexColour(const Light& l, const p_ver& v)
{
    if ((l.flags & LF_COLOR_TEXTURED) && l.colorTexture) {
        Rgba c;
        l.colorTexture->evaluate(c, v.ray.direction);
        return c.rgb();
    }
    return l.color;
}

}  // namespace

// ---------------------------------------------------------------- emitter directions

float emitterDirectionDensity(uint32_t lightFlags, const p_ver& v)
{
    // Isotropic is tested first and wins over two-sided. Each density integrates to 1 over the
    // directions it covers: the whole sphere, both hemispheres or the front one. The geometric
    // normal and the direction must be unit vectors.
    const float c = dot(v.ray.geometricNormal, v.ray.direction);
    if (lightFlags & LF_ISOTROPIC) return 1.0f / (4.0f * kPi);
    if (lightFlags & LF_TWO_SIDED) return std::fabs(c) / (2.0f * kPi);
    return std::max(0.0f, c) / kPi;
}

// Draws a direction and returns its density. Without a generator it returns 0 and leaves the
// direction as it was. The two-sided case flips half of the cosine samples to the back, which is
// why its density divides by 2 pi rather than pi.
float emitterSampleNext(uint32_t lightFlags, p_ver& v)
{
    RanmarGenerator* g = vertexGenerator(v);
    if (!g) return 0.0f;
    if (lightFlags & LF_ISOTROPIC) {
        sphereDirection(*g, v.ray.direction);
    } else {
        cosineSample(*g, v.ray.geometricNormal, v.ray.direction);
        if ((lightFlags & LF_TWO_SIDED) && g->next() < 0.5f) v.ray.direction = -v.ray.direction;
    }
    return emitterDirectionDensity(lightFlags, v);
}

// ---------------------------------------------------------------- rectangle cache

namespace {
// A cell counts as filled if its stamp equals the stamp of the running illuminate call; otherwise
// rgb is stale and must not be read.
struct CacheCell {
    float rgb[3];
    int32_t stamp;
};
// The stamp counter takes the first 4 bytes and the cells begin after 16. bytesPerThread,
// resetThreadSlot and illuminate must agree on this offset.
constexpr size_t kCacheHeader = 16;
}  // namespace

size_t l_adaptive::l_adaptive_cache::bytesPerThread() const
{
    // For maxLevel 4 the grid is 16 by 16, so a thread needs 16 + 256 * 16 = 4112 bytes.
    const size_t n = size_t(std::max(1, gridSize));
    return kCacheHeader + n * n * sizeof(CacheCell);
}

void l_adaptive::l_adaptive_cache::bind(uint8_t* base, size_t threadStride, int32_t threadCount)
{
    // The three fields must be set before the loop, because resetThreadSlot finds its part through
    // slot(), which checks them. gridSize must already be final as well.
    block = base;
    stride = threadStride;
    threads = threadCount;
    for (int32_t i = 0; i < threads; ++i) resetThreadSlot(i);
}

void l_adaptive::l_adaptive_cache::unbind()
{
    block = nullptr;
    stride = 0;
    threads = 0;
}

uint8_t* l_adaptive::l_adaptive_cache::slot(int32_t index) const
{
    // A stride too small for the grid is treated like having no block: the caller gets null and
    // illuminate works without a cache rather than writing into the next thread's part.
    if (!block || index < 0 || index >= threads || stride < bytesPerThread()) return nullptr;
    return block + size_t(index) * stride;
}

void l_adaptive::l_adaptive_cache::resetThreadSlot(int32_t index)
{
    uint8_t* p = slot(index);
    if (!p) return;
    // With the counter at 1 and the cells at 0, the next illuminate call uses stamp 2, which no
    // cell carries.
    const int32_t one = 1;
    std::memcpy(p, &one, sizeof one);
    const size_t n = size_t(gridSize) * size_t(gridSize);
    CacheCell* cells = reinterpret_cast<CacheCell*>(p + kCacheHeader);
    for (size_t i = 0; i < n; ++i) cells[i].stamp = 0;
}

LightSampleCacheEntry::~LightSampleCacheEntry()
{
    // The light is dereferenced here, so it must still exist when its entry is destroyed.
    if (light) light->cache.unbind();
}

size_t LightSampleCacheEntry::bytesPerThread() { return light ? light->cache.bytesPerThread() : 0; }

void LightSampleCacheEntry::sync()
{
    if (!light) return;
    l_adaptive::l_adaptive_cache& c = light->cache;
    if (!block || size == 0) {
        c.unbind();
        return;
    }
    // The fields are copied directly because bind() would also clear the parts of all threads.
    // Here the cells stay untouched.
    c.block = block;
    c.stride = stride;
    c.threads = threads;
}

void LightSampleCacheEntry::prepareThreadSlot(int32_t index)
{
    // sync comes first: the reset goes through the light's own copy of block and stride, which
    // would otherwise still describe the previous block.
    sync();
    if (light) light->cache.resetThreadSlot(index);
}

void LightSampleCacheEntry::resetThreadSlot(int32_t index) { prepareThreadSlot(index); }

// ---------------------------------------------------------------- rectangle

struct l_adaptive::Frame {
    Vec3f centre, a1, a2, n;
};

void l_adaptive::initRect(PGTextStream* log, const Vec3f& centre, const Mat3f& frame, float w, float h,
                          const Vec3f& colour, const AdaptiveRectSampling& s, bool twoSided)
{
    int32_t lo = std::max(0, s.minLevel);
    int32_t hi = std::max(lo, s.maxLevel);
    if (hi > kMaxLevel) {
        // A finer grid would need 2^level squared cells per thread.
        if (log) {
            char line[96];
            std::snprintf(line, sizeof line, "**! Rectangle light level %d clamped to %d", int(hi), int(kMaxLevel));
            log->write(line);
            log->endLine(1);
        }
        hi = kMaxLevel;
        // minLevel comes down with maxLevel so that minLevel <= maxLevel still holds after the
        // clamp.
        lo = std::min(lo, hi);
    }
    width = w;
    height = h;
    minLevel = lo;
    maxLevel = hi;
    errorTolerance = s.errorTolerance;
    // The level limit doesn't shrink the grid, it thins the border samples of a block. With
    // maxLevel 6 and levelLimit 4, borderStep is 1 << 2 = 4, so every fourth border cell is read;
    // a limit at or above maxLevel gives 1.
    const int32_t limit = std::max(0, std::min(s.maxLevel, s.levelLimit));
    borderStep = 1 << std::max(0, maxLevel - std::min(limit, maxLevel));
    gridSize = gridWidth = 1 << maxLevel;
    jitter = 1.0f;
    color = colour;
    colorMean = mean3(colour);
    position = centre;
    orientation = frame;
    // The rows are normalised one by one, and a zero row becomes the matching coordinate axis.
    // They are not made perpendicular to each other.
    for (int i = 0; i < 3; ++i) {
        const Vec3f r = unitOr(row(frame, i), Vec3f{float(i == 0), float(i == 1), float(i == 2)});
        orientation.m[i][0] = r.x;
        orientation.m[i][1] = r.y;
        orientation.m[i][2] = r.z;
    }
    // Of the earlier flags just LF_ANIMATED survives, so flags such as LF_ISOTROPIC,
    // LF_COLOR_TEXTURED or LF_LOBE_WEIGHTED have to be set after this call.
    flags = (flags & LF_ANIMATED) | LF_CAST_SHADOWS | LF_PHYSICAL_FALLOFF | (twoSided ? LF_TWO_SIDED : 0u);
    // A block bound earlier was sized for the old grid, so it is dropped before the new gridSize
    // is set. The light runs uncached until a block is handed over again.
    cache.unbind();
    cache.gridSize = gridSize;
}

// Turns the corners into a centre, unit axes and edge lengths for initRect. The corner order
// decides the emitting side: c0 = (0,0,0), c1 = (1,0,0), c2 = (0,1,0) gives cross(a2, a1) =
// (0,0,-1), so the light faces down the z axis.
void l_adaptive::initQuad(PGTextStream* log, const Vec3f& c0, const Vec3f& c1, const Vec3f& c2, const Vec3f& c3,
                          const Vec3f& colour, const AdaptiveRectSampling& s, bool twoSided)
{
    const Vec3f e1 = c1 - c0, e2 = c2 - c0;
    Mat3f f{};
    const Vec3f a1 = unitOr(e1, Vec3f{1, 0, 0});
    const Vec3f a2 = unitOr(e2, Vec3f{0, 1, 0});
    // The normal from the unit edges: the product of the edges themselves
    // overflows for a quad over about 1e9 units a side (the sun of a sky
    // as a square at its distance), and the fallback normal then turned
    // the light away from the scene.
    const Vec3f n = unitOr(cross(a2, a1), Vec3f{0, 0, 1});
    const Vec3f rows[3] = {a1, a2, n};
    for (int i = 0; i < 3; ++i) {
        f.m[i][0] = rows[i].x;
        f.m[i][1] = rows[i].y;
        f.m[i][2] = rows[i].z;
    }
    initRect(log, (c0 + c1 + c2 + c3) * 0.25f, f, length(e1), length(e2), colour, s, twoSided);
}

void l_adaptive::frameAt(float time, Frame& f, const TraceState* placed)
{
    positionAt(f.centre, time);
    // Starts from the static orientation, so the rows are defined even if orientationAt writes
    // nothing.
    Mat3f o = orientation;
    orientationAt(o, time);
    f.a1 = row(o, 0);
    f.a2 = row(o, 1);
    f.n = row(o, 2);
    if (!placed || !placed->lightPlacement) return;
    // Asked through a light instance group: the frame where the instance
    // puts it (the rectangle keeps its own size).
    f.centre = placedPoint(placed, f.centre);
    f.a1 = placedDirection(placed, f.a1);
    f.a2 = placedDirection(placed, f.a2);
    f.n = placedDirection(placed, f.n);
}

// Estimates the whole rectangle's light from one point. s and t are fractions of width and height,
// with (0.5, 0.5) the centre. For a 2 by 1 rectangle seen face on at distance 2, pdf is 0.5 and
// fall is 4 pi, so the lobe's weight is scaled by 1 / (2 pi), about 0.159.
void l_adaptive::sampleAt(RayContext& rc, WeightSampler& lobe, const Frame& f, float s, float t, Vec3f& out,
                          Vec3f* dir)
{
    out = Vec3f{0, 0, 0};
    const Vec3f P = f.centre + ((s - 0.5f) * width) * f.a1 + ((t - 0.5f) * height) * f.a2;
    RayContextD shadow;
    startShadowContext(shadow, rc);
    const Vec3f toP = P - shadow.rc.origin;
    const float e = length(toP);
    // dir is written before the early returns below, so a caller that asked for it gets a value
    // even if the sample is black.
    if (dir) *dir = e > 0.0f ? toP / e : toP;
    if (!(e > 0.0f)) return;
    const Vec3f L = toP / e;
    shadow.rc.direction = L;
    shadow.rc.t = e;
    Vec3f rgb;
    lobe.weight(rc, L, rgb);
    const float fc = (flags & LF_ISOTROPIC) ? 1.0f : dot(L, f.n);
    // L runs from the shaded point to the light, so it opposes the normal of an emitter that faces
    // the point. That is why the one-sided case uses -fc.
    const float g = (flags & LF_TWO_SIDED) ? std::fabs(fc) : std::max(0.0f, -fc);
    const float area = width * height;
    if (!(area > 0.0f)) return;
    float pdf = 1.0f / area;
    // The lobe's density is per solid angle; g / (e * e) turns it into a density per area, so it
    // can be added to 1 / area. Dividing by the sum leaves this sample its share, the rest being
    // left to the rays that the lobes sample.
    if ((flags & LF_LOBE_WEIGHTED) && (rc.flags & RC_LIGHT_SAMPLED)) pdf += lobe.density(rc, L) * g / (e * e);
    const float fall = (flags & LF_PHYSICAL_FALLOFF) ? kPi * e * e : 1.0f;
    rgb *= g / (fall * pdf);
    shadow.rc.flags &= ~uint32_t(RC_CONTINUATION);
    // A colour texture is the emitter's own: it sees the emitting side's
    // normal against the ray, as on a path vertex that starts there (a spot
    // cone lets through only rays inside the cone).
    if (flags & LF_COLOR_TEXTURED) shadow.rc.geometricNormal = f.n;
    applyColorAndShadow(shadow.rc, rgb);
    out = rgb;
}

namespace {
// One call's view of the grid: the cells of the thread's cache (or none),
// the current stamp and the sampling callback.
struct RectGrid {
    // Null cells mean that nothing is kept and each request traces a new sample. rowStride stays
    // the full grid's width even if a call uses fewer cells per side, so coarse calls fill just
    // the first part of the first rows.
    CacheCell* cells;
    int32_t stamp;
    int32_t rowStride;
    int32_t cellsPerSide;
    float jitter;
};
}  // namespace

// Picks a grid level from the ray's weight, then lets the refiner average the grid from the
// outside in: the border cells of a block first, its quarters if those differ too much. Samples
// pass through the thread's cache part, which belongs to the thread in the trace state, so no lock
// is taken.
void l_adaptive::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    TraceState& ts = *rc.traceState;
    Frame f;
    frameAt(ts.time, f, &ts);
    // A point behind the plane of a one-sided light gets nothing, so it is turned away before any
    // random number is drawn.
    if (!(flags & LF_TWO_SIDED) && dot(rc.point, f.n) < dot(f.n, f.centre)) return;
    // The third argument is the squared radius of the bounding sphere, half the diagonal squared:
    // a 4 by 3 rectangle gives 25 / 4 = 6.25, radius 2.5.
    if (sphereBehind(rc, f.centre, (width * width + height * height) * 0.25f)) return;
    RanmarGenerator& g = ts.generator;
    const float w = rc.weight;
    // Without a positive weight the logarithm below has no usable value, so one random point
    // stands for the whole rectangle.
    if (maxLevel < 0 || !(w > 0.0f)) {
        const float s = g.next(), t = g.next();
        sampleAt(rc, lobe, f, s, t, colour, nullptr);
        return;
    }
    RectGrid grid{nullptr, 0, gridWidth, 1, jitter};
    if (uint8_t* part = cache.slot(ts.threadIndex)) {
        int32_t stamp;
        std::memcpy(&stamp, part, sizeof stamp);
        // The largest value is caught before the increment, which would overflow a signed integer.
        stamp = stamp >= 0x7fffffff ? 0 : stamp + 1;
        if (stamp <= 0) {
            // The counter is shared by every cache client of this thread, so
            // an old cell of any of them could match a reused stamp: clear
            // the thread's whole part.
            std::memset(part, 0, cache.stride);
            stamp = 1;
        }
        // The new stamp is stored at once, so the next call on this thread moves on from it and
        // sees these cells as old.
        std::memcpy(part, &stamp, sizeof stamp);
        grid.cells = reinterpret_cast<CacheCell*>(part + kCacheHeader);
        grid.stamp = stamp;
    }
    const float c = std::min(1.0f, 2.0f * w);
    // Weights of 0.5 and more give c = 1, q = 0 and the full level. For weight 0.05, c is 0.1 and
    // q about -1.66: the cast gives k = -1, and with a chance of 0.66 it drops to -2. The level is
    // thus q on average, without a visible jump between weights.
    const float q = std::log(c) / kLn4;
    int32_t k = int32_t(q);
    if (g.next() < float(k) - q) --k;
    const int32_t fine = std::max(0, std::min(maxLevel, maxLevel + k));
    // Lighter rays tolerate more difference: for c = 0.1 the power is about 0.4, so a tolerance of
    // 0.01 becomes about 0.025.
    const float threshold = errorTolerance / std::pow(c, 0.4f);
    grid.cellsPerSide = 1 << fine;
    const float inv = 1.0f / float(grid.cellsPerSide);

    auto cellValue = [&](int32_t col, int32_t r) {
        CacheCell* cell = grid.cells ? &grid.cells[size_t(r) * size_t(grid.rowStride) + size_t(col)] : nullptr;
        // A hit draws no random numbers and traces no shadow ray. This is how blocks that share
        // border cells, and the quarters of a split block, get the same sample again.
        if (cell && cell->stamp == grid.stamp) return Vec3f{cell->rgb[0], cell->rgb[1], cell->rgb[2]};
        const float u1 = g.next(), u2 = g.next();
        Vec3f v;
        sampleAt(rc, lobe, f, (float(col) + grid.jitter * u1) * inv, (float(r) + grid.jitter * u2) * inv, v, nullptr);
        if (cell) {
            cell->rgb[0] = v.x;
            cell->rgb[1] = v.y;
            cell->rgb[2] = v.z;
            cell->stamp = grid.stamp;
        }
        return v;
    };
    // run averages the block of side size at (col, r). The side halves with each depth from 1 <<
    // fine, so it reaches 1 just when depth reaches fine.
    struct Refiner {
        decltype(cellValue)& value;
        int32_t fine, step;
        float threshold;
        Vec3f run(int32_t col, int32_t r, int32_t size, int32_t depth)
        {
            Vec3f sum{0, 0, 0};
            Vec3f lo{3.4e38f, 3.4e38f, 3.4e38f}, hi{-3.4e38f, -3.4e38f, -3.4e38f};
            int32_t count = 0;
            // Each pass reads one cell on each of the four sides. With size 4 and step 1 that is
            // 16 values from 12 cells, the corners counting twice. step must be at least 1 or the
            // loop would not end.
            for (int32_t o = 0; o < size; o += step) {
                const Vec3f v[4] = {value(col + o, r), value(col, r + o), value(col + o, r + size - 1),
                                    value(col + size - 1, r + o)};
                for (const Vec3f& x : v) {
                    sum += x;
                    lo = vmin(lo, x);
                    hi = vmax(hi, x);
                }
                count += 4;
            }
            // On a split the block's own sum is discarded and the quarters' means take its place.
            // Inner cells are read just through such splits, so an even border stands for the
            // whole block.
            if (depth < fine && size > 1 && colourSpread(lo, hi) > threshold) {
                const int32_t h = size / 2;
                return (run(col, r, h, depth + 1) + run(col + h, r, h, depth + 1) + run(col, r + h, h, depth + 1) +
                        run(col + h, r + h, h, depth + 1)) *
                       0.25f;
            }
            return sum / float(count);
        }
    } refiner{cellValue, fine, std::max(1, borderStep), threshold};
    colour = refiner.run(0, 0, grid.cellsPerSide, 0);
}

// Hands out separate samples instead of refining. Each is divided by count, so the values passed
// to the callback add up to the mean.
void l_adaptive::illuminateEach(RayContext& rc, WeightSampler& lobe, LightSampleCallback& cb)
{
    TraceState& ts = *rc.traceState;
    Frame f;
    frameAt(ts.time, f, &ts);
    if (!(flags & LF_TWO_SIDED) && dot(rc.point, f.n) < dot(f.n, f.centre)) return;
    RanmarGenerator& g = ts.generator;
    const float side = float((1 << std::max(0, minLevel)) + 1);
    // The random number rounds the count up or down without bias, and at least one sample is
    // taken. minLevel 2 gives side 5: weight 1 takes 25 samples, weight 0.1 takes 2 or 3.
    const int32_t count = std::max(1, int32_t(side * side * std::min(rc.weight, 1.0f) + g.next()));
    float h = g.next();
    for (int32_t i = 0; i < count; ++i) {
        Vec3f v, dir;
        // s steps evenly across the width while t follows a base 2 Halton sequence from a random
        // start, so the points spread over both axes.
        sampleAt(rc, lobe, f, float(i) / float(count), h, v, &dir);
        h = haltonNextBase2(g, h);
        cb.sample(v / float(count), dir);
    }
}

float l_adaptive::powerFactor() const
{
    // These are the normalisations of emitterDirectionDensity divided by pi: 4 pi, 2 pi and pi.
    // The order of the tests must match that function.
    return (flags & LF_ISOTROPIC) ? 4.0f : ((flags & LF_TWO_SIDED) ? 2.0f : 1.0f);
}

void l_adaptive::power(LightPowerRecord& rec) { rec.power = meanIntensity() * width * height * powerFactor(); }
void l_adaptive::release(void*) { cache.unbind(); }
void l_adaptive::evaluate(p_ver& v) { v.colour = vertexColour(*this, v); }
float l_adaptive::endDensity(p_ver&)
{
    const float a = width * height;
    return a > 0.0f ? 1.0f / a : 0.0f;
}

float l_adaptive::beginSubpath(p_ver& v)
{
    RanmarGenerator* g = vertexGenerator(v);
    Frame f;
    frameAt(vertexTime(v), f);
    // Without a generator the path starts at the centre. sampleNext draws about the geometric
    // normal set below, so this has to run before it.
    const float u = g ? g->next() : 0.5f, w = g ? g->next() : 0.5f;
    v.ray.origin = f.centre + ((u - 0.5f) * width) * f.a1 + ((w - 0.5f) * height) * f.a2;
    v.ray.geometricNormal = f.n;
    v.element = this;
    return endDensity(v);
}

float l_adaptive::directionDensity(p_ver& v) { return emitterDirectionDensity(flags, v); }
float l_adaptive::sampleNext(p_ver& v) { return emitterSampleNext(flags, v); }

void l_adaptive_cone::initQuadCone(PGTextStream* log, const Vec3f& c0, const Vec3f& c1, const Vec3f& c2,
                                   const Vec3f& c3, const Vec3f& colour, const AdaptiveRectSampling& s, bool twoSided,
                                   float cutoff)
{
    initQuad(log, c0, c1, c2, c3, colour, s, twoSided);
    // cutoff is in radians. The axis is read after initQuad because that call fills orientation
    // with unit rows.
    cosCutoff = std::cos(cutoff);
    coneAxis = row(orientation, 2);
}

void l_adaptive_cone::power(LightPowerRecord& rec)
{
    // A cone covers 2 pi (1 - cosCutoff) of solid angle, hence the factor 2. For two-sided lights
    // powerFactor already supplies it. A cutoff of 60 degrees gives 2 * 0.5 = 1, leaving mean
    // intensity times area, unless the light is isotropic.
    rec.power = (1.0f - cosCutoff) * meanIntensity() * width * height * powerFactor() *
                ((flags & LF_TWO_SIDED) ? 1.0f : 2.0f);
}

float l_adaptive_cone::directionDensity(p_ver&)
{
    // The density is constant over the cone and does not look at the direction; a cone of no width
    // answers 0.
    const float s = 2.0f * kPi * (1.0f - cosCutoff);
    return s > 0.0f ? 1.0f / s : 0.0f;
}

float l_adaptive_cone::sampleNext(p_ver& v)
{
    RanmarGenerator* g = vertexGenerator(v);
    if (!g) return 0.0f;
    // A cosine spread evenly between cosCutoff and 1 gives directions spread evenly over the
    // cone's cap, which matches the constant density.
    const float c = 1.0f - (1.0f - cosCutoff) * g->next();
    sampleDirectionAtAngle(*g, v.ray.geometricNormal, c, v.ray.direction);
    return directionDensity(v);
}

// ---------------------------------------------------------------- line

struct l_linadaptive::Seg {
    Vec3f centre, axis;
};

void l_linadaptive::initLine(const Vec3f& centre, const Vec3f& halfAxis, const Vec3f& colour,
                             const AdaptiveRectSampling& s)
{
    position = centre;
    // The member named length hides the vector function, so the function needs the leading ::
    // throughout this class.
    const float h = ::length(halfAxis);
    // A zero half axis gives a line of length 0 along z. A half axis of (0, 0, 3) gives the unit
    // axis z and length 6.
    axis = h > 0.0f ? halfAxis / h : Vec3f{0, 0, 1};
    length = 2.0f * h;
    minLevel = std::max(0, s.minLevel);
    maxLevel = std::max(minLevel, s.maxLevel);
    errorTolerance = s.errorTolerance;
    color = colour;
    colorMean = mean3(colour);
    flags = (flags & LF_ANIMATED) | LF_CAST_SHADOWS | LF_PHYSICAL_FALLOFF;
}

void l_linadaptive::axisAt(float time, Vec3f& centre, Vec3f& a, const TraceState* placed)
{
    centre = position;
    channelAt(0, time, centre);
    a = axis;
    // The keyed axis gives a direction alone: it is normalised, and length stays what initLine
    // set.
    if (channelAt(2, time, a)) a = unitOr(a, axis);
    if (!placed || !placed->lightPlacement) return;
    // Asked through a light instance group: the segment where the instance
    // puts it (it keeps its own length, as the rectangle keeps its size).
    centre = placedPoint(placed, centre);
    a = placedDirection(placed, a);
}

void l_linadaptive::sampleAt(RayContext& rc, WeightSampler& lobe, const Seg& s, float x, float step, Vec3f& out,
                             Vec3f* dir)
{
    out = Vec3f{0, 0, 0};
    // The point is drawn from the stretch between x and x + step, measured from the centre along
    // the axis.
    const float a = x + rc.traceState->generator.next() * step;
    const Vec3f P = s.centre + a * s.axis;
    RayContextD shadow;
    startShadowContext(shadow, rc);
    const Vec3f toP = P - shadow.rc.origin;
    const float d = ::length(toP);
    if (dir) *dir = d > 0.0f ? toP / d : toP;
    if (!(d > 0.0f)) return;
    const Vec3f L = toP / d;
    shadow.rc.direction = L;
    shadow.rc.t = d;
    Vec3f rgb;
    lobe.weight(rc, L, rgb);
    float e = 1.0f;
    if (!(flags & LF_ISOTROPIC)) {
        const float c = dot(L, s.axis);
        // e is the sine of the angle between ray and line, so a line seen end on gives nothing.
        // The test guards against c * c rounding above 1.
        const float q = 1.0f - c * c;
        e = q > 0.0f ? std::sqrt(q) : 0.0f;
    }
    const float fall = (flags & LF_PHYSICAL_FALLOFF) ? 4.0f * kPi * d * d : 1.0f;
    // No length factor enters here or in power(), so the colour stands for the whole line, and a
    // longer line is not brighter in total.
    rgb *= e / fall;
    shadow.rc.flags &= ~uint32_t(RC_CONTINUATION);
    applyColorAndShadow(shadow.rc, rgb);
    out = rgb;
}

Vec3f l_linadaptive::refine(RayContext& rc, WeightSampler& lobe, const Seg& s, float left, float right,
                            const Vec3f& lv, const Vec3f& rv, int32_t depth)
{
    // depth carries hi in its upper half and lo in the next byte: the rule's
    // three numbers travel together without another parameter.
    const int32_t d = (depth & 0xff) + 1;
    // For hi 5 and lo 2 the packed value is (5 << 16) | (2 << 8). Each number must fit in a byte,
    // which the cap of 30 in illuminate ensures.
    const int32_t lo = (depth >> 8) & 0xff, hi = (depth >> 16) & 0xff;
    // Past the deepest level the two end samples are averaged and nothing more is traced.
    if (d > hi) return (lv + rv) * 0.5f;
    // Half the length of a segment at level hi, the same step illuminate uses for the two ends, so
    // jittered samples stay inside their own segment.
    const float step = (length * 0.5f) / float(1 << hi);
    const float m = (left + right) * 0.5f;
    Vec3f m1, m2;
    // m1 lies just left of the middle and m2 just right of it. On a split they become the inner
    // ends of the two halves, so each half starts with both ends known.
    sampleAt(rc, lobe, s, m - step, step, m1, nullptr);
    sampleAt(rc, lobe, s, m, step, m2, nullptr);
    const Vec3f lo4 = vmin(vmin(lv, rv), vmin(m1, m2)), hi4 = vmax(vmax(lv, rv), vmax(m1, m2));
    const float c = std::min(1.0f, 2.0f * rc.weight);
    const float threshold = errorTolerance / std::pow(c, 0.4f);
    // Below level lo the split is forced, so a small highlight between equal ends is less easily
    // missed. The middle pair counts as one sample: ends 1 and 1 with middles 4 and 4 give (1 + 1
    // + 4) / 3 = 2.
    if (d >= lo && !(colourSpread(lo4, hi4) > threshold)) return (lv + rv + (m1 + m2) * 0.5f) / 3.0f;
    const int32_t next = (depth & ~0xff) | d;
    return (refine(rc, lobe, s, left, m, lv, m1, next) + refine(rc, lobe, s, m, right, m2, rv, next)) * 0.5f;
}

void l_linadaptive::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    Seg s;
    axisAt(rc.traceState->time, s.centre, s.axis, rc.traceState);
    const float half = length * 0.5f;
    const float w = rc.weight;
    if (!(w > 0.0f)) {
        sampleAt(rc, lobe, s, -half, length, colour, nullptr);
        return;
    }
    const float c = std::min(1.0f, 2.0f * w);
    // The cast rounds towards zero and, unlike the rectangle's rule, uses no random number: weight
    // 0.05 gives k = -1, so levels 2 to 4 become 1 to 3.
    const int32_t k = int32_t(std::log(c) / kLn4);
    // The cap of 30 keeps 1 << hi within a signed 32-bit integer.
    const int32_t hi = std::min(30, std::max(0, maxLevel + k)), lo = std::min(hi, std::max(0, minLevel + k));
    const float step = half / float(1 << hi);
    Vec3f lv, rv;
    sampleAt(rc, lobe, s, -half, step, lv, nullptr);
    sampleAt(rc, lobe, s, half - step, step, rv, nullptr);
    colour = refine(rc, lobe, s, -half, half, lv, rv, (hi << 16) | (lo << 8));
}

void l_linadaptive::illuminateEach(RayContext& rc, WeightSampler& lobe, LightSampleCallback& cb)
{
    Seg s;
    axisAt(rc.traceState->time, s.centre, s.axis, rc.traceState);
    RanmarGenerator& g = rc.traceState->generator;
    const float n = float((1 << std::max(0, minLevel)) + 1);
    // A line needs one row of samples, so the count is not squared: minLevel 2 and weight 1 give
    // 5, each at a random point of the whole line.
    const int32_t count = std::max(1, int32_t(n * std::min(rc.weight, 1.0f) + g.next()));
    for (int32_t i = 0; i < count; ++i) {
        Vec3f v, dir;
        sampleAt(rc, lobe, s, -length * 0.5f, length, v, &dir);
        cb.sample(v / float(count), dir);
    }
}

void l_linadaptive::power(LightPowerRecord& rec)
{
    rec.power = meanIntensity() * ((flags & LF_ISOTROPIC) ? 2.0f : 1.0f);
}

void l_linadaptive::evaluate(p_ver& v)
{
    // The vertex normal becomes the perpendicular from the axis towards the
    // other path point; on the axis line there is none.
    Vec3f c, a;
    axisAt(vertexTime(v), c, a, v.ray.traceState);
    // The next vertex takes precedence over the previous one. With neither, perp stays zero and
    // the vertex turns black.
    const p_ver* other = v.next ? v.next : v.previous;
    Vec3f perp{0, 0, 0};
    if (other) {
        const Vec3f d = other->ray.origin - v.ray.origin;
        perp = d - dot(d, a) * a;
    }
    const float l = ::length(perp);
    if (!(l > 0.0f)) {
        v.colour = Vec3f{0, 0, 0};
        v.ray.geometricNormal = Vec3f{0, 0, 0};
        return;
    }
    v.ray.geometricNormal = perp / l;
    v.colour = vertexColour(*this, v) * 0.25f;
}

float l_linadaptive::endDensity(p_ver&) { return length > 0.0f ? 1.0f / length : 0.0f; }

// Picks an even point on the line, the centre without a generator. The geometric normal is not set
// here; sampleNext or evaluate fills it in.
float l_linadaptive::beginSubpath(p_ver& v)
{
    RanmarGenerator* g = vertexGenerator(v);
    Vec3f c, a;
    axisAt(vertexTime(v), c, a);
    const float u = g ? g->next() : 0.5f;
    v.ray.origin = c + ((u - 0.5f) * length) * a;
    // The axis rides in the vertex's shading normal until a direction fixes
    // the emitting normal.
    v.ray.shadingNormal = a;
    v.element = this;
    return endDensity(v);
}

float l_linadaptive::directionDensity(p_ver& v)
{
    if (flags & LF_ISOTROPIC) return 1.0f / (4.0f * kPi);
    // Needs the geometric normal from sampleNext or evaluate. Directions on its far side get
    // density 0.
    const float c = dot(v.ray.geometricNormal, v.ray.direction);
    return std::max(0.0f, c) / (4.0f * kPi);
}

float l_linadaptive::sampleNext(p_ver& v)
{
    RanmarGenerator* g = vertexGenerator(v);
    if (!g) return 0.0f;
    if (flags & LF_ISOTROPIC) {
        sphereDirection(*g, v.ray.direction);
        return 1.0f / (4.0f * kPi);
    }
    Vec3f c, a;
    axisAt(vertexTime(v), c, a);
    // e is the cosine between direction and axis, from -1 to 1: a random number of 0.5 gives 0,
    // square to the line, and 0.75 gives asin(0.5) / (pi / 2) = 1/3.
    const float e = std::asin(2.0f * g->next() - 1.0f) / (kPi * 0.5f);
    Mat3f fr;
    TangentFrame::fromNormalAndVector(fr, a, Vec3f{1, 0, 0});
    const float phi = 2.0f * kPi * g->next();
    const Vec3f P = std::cos(phi) * row(fr, 0) + std::sin(phi) * row(fr, 1);
    const float s = std::sqrt(std::max(0.0f, 1.0f - e * e));
    v.ray.direction = e * a + s * P;
    // Without a fixed normal the perpendicular of the sampled direction is
    // the emitting normal, so the density is the sine factor of the line.
    v.ray.geometricNormal = unitOr(v.ray.direction - dot(v.ray.direction, a) * a, P);
    return directionDensity(v);
}

// ---------------------------------------------------------------- creation

l_adaptive* newRectangleLight(AreaLightPool* pool) { return createArea<l_adaptive>(pool); }
// A new light has no size, and its endDensity is 0 until initQuadCone has run.
l_adaptive_cone* newRectangleConeLight(AreaLightPool* pool)
{
    return createArea<l_adaptive_cone>(pool);
}
// Likewise, length is 0 until initLine sets it.
l_linadaptive* newLineLight(AreaLightPool* pool) { return createArea<l_linadaptive>(pool); }

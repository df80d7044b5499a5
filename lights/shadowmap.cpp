// Shadow maps: rendering the distance map over the worker threads, its
// dilation and lookup, and the point light that reads it.
#include "lights/shadowmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/textstream.h"
#include "core/threads.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/holderscene.h"
#include "shading/surfaces/surface.h"

namespace {

// One ray per pixel: each worker traces with its own trace state, and each
// pixel is written by exactly one cell.
class ShadowMapRenderer final : public ez_jobsplitbuckets {
public:
    ShadowMapRenderer(EasyThreadsGroup* group, ShadowMap& map, Octree* octree)
        : ez_jobsplitbuckets(group), map_(map), octree_(octree)
    {
    }
    // The rows the next run covers start here.
    int32_t firstRow = 0;

    void run(int worker) override
    {
        TraceState state;
        state.init(worker, 0);
        state.threadIndex = worker;
        state.octree = octree_;
        state.time = 0.5f;
        runBuckets(worker, &state);
    }

    void processCell(const JobCell& cell, JobThreadArg* arg) override
    {
        const int32_t a = int32_t(cell.cur.x), b = firstRow + int32_t(cell.cur.y);
        RayContext rc;
        rc.initBare(static_cast<TraceState*>(arg->context));
        rc.origin = map_.centre();
        rc.direction = map_.pixelDirection(a, b);
        rc.setEpsilon(0, RC_START_OFFSET);
        const float t = rc.traceDistance(RAY_FAR);
        const bool hit = rc.hitShape != nullptr && t < RAY_FAR;
        if (FloatGray* p = map_.pixelAt(a, b)) p->v = hit && std::isfinite(t) ? t : RAY_FAR;
    }

private:
    ShadowMap& map_;
    Octree* octree_;
};

}  // namespace

// ---------------------------------------------------------------- the map

ShadowMap::ShadowMap(HolderScene* scene, const Vec3f& centre, int32_t width, int32_t height)
    : scene_(scene), centre_(centre), width_(width), height_(height)
{
}

Bitmap* ShadowMap::asShadowMap() { return this; }

void ShadowMap::invalidate()
{
    BitmapFloatGray::invalidate();
    rendered_ = false;
}

bool ShadowMap::allocate()
{
    if (width_ < 1 || height_ < 1 || width_ > kMaxSide || height_ > kMaxSide ||
        uint64_t(width_) * uint64_t(height_) > kMaxPixels)
        return false;
    if (bmWidth != width_ || bmHeight != height_ || !hasPixels()) setSize(width_, height_);
    if (!hasPixels()) return false;
    FloatGray* p = typedPixels();
    std::fill(p, p + size_t(width_) * size_t(height_), FloatGray{RAY_FAR});
    rendered_ = false;
    return true;
}

bool ShadowMap::render()
{
    if (!allocate()) return false;
    Octree* octree = scene_ ? scene_->currentOctree() : nullptr;
    if (octree) {
        ShadowMapWorkers w{nullptr, 1};
        if (workers_) w = workers_();
        else if (scene_) w = ShadowMapWorkers{scene_->workers(), scene_->workerCount()};
        const int32_t threads = w.group && w.count > 1 ? w.count : 1;
        ShadowMapRenderer job(threads > 1 ? w.group : nullptr, *this, octree);
        ShadowMapRenderer alone(nullptr, *this, octree);
        // Band by band, so that a big map shows its progress and stops at
        // the user's break (the map then stays unrendered).
        PGTextStream* log = scene_->log();
        const bool big = uint64_t(width_) * uint64_t(height_) >= (uint64_t(1) << 22);
        const int32_t band = std::max(1, height_ / 32);
        for (int32_t row = 0; row < height_; row += band) {
            if (log && log->testInterrupt()) {
                if (big) log->print("*** Shadow map stopped").endl(1);
                // The break was meant for the whole render: hand it on.
                log->setInterrupt(1);
                return false;
            }
            if (big && log)
                log->print("*** Shadow map: ").printInt32(int32_t(int64_t(row) * 100 / height_)).print("%").endl(0);
            const JobExtent extent{uint64_t(width_), uint64_t(std::min(band, height_ - row)), 1};
            job.firstRow = alone.firstRow = row;
            if (!ez_jobsplit::split(job, threads, extent, 0, 0)) ez_jobsplit::split(alone, 1, extent, 0, 0);
        }
        if (big && log) log->print("*** Shadow map: 100%").endl(1);
    }
    // Without geometry every direction misses: the map stays all RAY_FAR.
    dilate(&typedPixels()->v, width_, height_);
    rendered_ = true;
    return true;
}

int32_t ShadowMap::raytraceInit(int32_t flags)
{
    if ((flags & SHADOWMAP_INIT_RENDER) && !rendered_ && !render()) return 0;
    return BitmapFloatGray::raytraceInit(flags);
}

Vec3f ShadowMap::pixelDirection(int32_t column, int32_t row) const
{
    const double lon = double(column) * 2.0 * kPiD / double(width_) - kPiD;
    const double lat = double(row) * kPiD / double(height_) - kPiD / 2.0;
    return Vec3f{float(std::cos(lon) * std::cos(lat)), float(std::sin(lat)), float(std::sin(lon) * std::cos(lat))};
}

bool ShadowMap::pixelToward(const Vec3f& v, int32_t& column, int32_t& row) const
{
    column = row = 0;
    const float len = length(v);
    if (!(len > 0.0f) || !std::isfinite(len) || width_ < 1 || height_ < 1) return false;
    const double lon = std::atan2(double(v.z), double(v.x));
    const double s = std::max(-1.0, std::min(1.0, double(v.y) / double(len)));
    const double lat = std::asin(s);
    // Longitude +pi is the same direction as -pi: it wraps to column 0.
    const double c = std::floor((lon + kPiD) * double(width_) / (2.0 * kPiD));
    const double r = std::floor((lat + kPiD / 2.0) * double(height_) / kPiD);
    column = c >= double(width_) ? int32_t(c) % width_ : c < 0.0 ? 0 : int32_t(c);
    row = r >= double(height_ - 1) ? height_ - 1 : r < 0.0 ? 0 : int32_t(r);
    if (column >= width_) column = 0;
    return true;
}

float ShadowMap::distanceToward(const Vec3f& v) const
{
    int32_t column, row;
    if (!rendered_ || !pixelToward(v, column, row)) return RAY_FAR;
    const FloatGray* p = pixelAt(column, row);
    return p ? p->v : RAY_FAR;
}

void ShadowMap::dilate(float* px, int32_t w, int32_t h)
{
    if (!px || w < 1 || h < 1) return;
    // Above the last row lies the pole, and past it the same row half a turn
    // round: that row, as it was, is the last row's next one (row 0 looks
    // straight down, the far side of the sphere).
    std::vector<float> across(static_cast<size_t>(w));
    const float* top = px + size_t(h - 1) * size_t(w);
    for (int32_t j = 0; j < w; ++j) across[size_t(j)] = top[(j + w / 2) % w];
    for (int32_t i = 0; i < h; ++i) {
        float* row = px + size_t(i) * size_t(w);
        const float* next = i + 1 < h ? row + w : across.data();
        const float first = row[0];
        for (int32_t j = 0; j + 1 < w; ++j)
            row[j] = std::max(std::max(row[j], row[j + 1]), std::max(next[j], next[j + 1]));
        // The last column's right neighbour is the row's first pixel as it was.
        row[w - 1] = std::max(std::max(row[w - 1], first), std::max(next[w - 1], next[0]));
    }
}

// ---------------------------------------------------------------- the light

void l_shadowmap::initShadowMap(ShadowMap* map, const Vec3f& colour)
{
    initPoint(map ? map->centre() : Vec3f{0, 0, 0}, colour);
    shadowMap = map;
}

void l_shadowmap::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    const Vec3f v = rc.point - position;
    const float b = length(v);
    colour = Vec3f{0, 0, 0};
    if (!(b > 0.0f) || !std::isfinite(b)) return;
    Vec3f w{0, 0, 0};
    lobe.weight(rc, v / -b, w);
    if (shadowMap && !(shadowMap->distanceToward(v) > b)) return;
    applyColor(rc, w);
    colour = w;
}

void l_shadowmap::power(LightPowerRecord& rec) { rec.power = meanIntensity(); }

l_shadowmap* newShadowMapLight(LightPool* pool)
{
    void* mem = pool ? pool->allocate(sizeof(l_shadowmap), 16u) : std::malloc(sizeof(l_shadowmap));
    if (!mem) return nullptr;
    static const l_shadowmap prototype{};
    return new (mem) l_shadowmap(prototype);
}

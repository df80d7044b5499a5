/*
 * Fills a bitmap by averaging a source texture, seen through a mapping, over the area of each
 * pixel, and builds its chain of smaller levels. A build samples the texture into the bitmap
 * itself, samples it again into the half-size level, then downsamples each further level from the
 * one before. Source texture, mapping and pixel storage must be in place first, or the build
 * returns 0. The per-pixel getters turn pixel indices into centre coordinates and go through the
 * sampling functions.
 */
#include "shading/textures/bitmappresampled.h"

#include <new>

#include "core/threads.h"
#include "geometry/raycontext.h"
#include "shading/textures/mappings.h"
#include "shading/textures/texture.h"

namespace {

using Level = BitmapWithMipMapAndBumpTemplate<rgba, FloatGray, rgb, rgba>;
using LevelBase = BitmapInterpolatedTemplate<rgba, FloatGray, rgb, rgba>;

// One cell per destination pixel: the mean of the source over the pixel's
// area, k x k stratified directions through the mapping.
class AreaSampler final : public ez_jobsplitbuckets {
public:
    AreaSampler(EasyThreadsGroup* group, Texture& t, Mapping& m, Bitmap& dst)
        : ez_jobsplitbuckets(group), texture(t), mapping(m), destination(dst), width(dst.width()),
          height(dst.height())
    {
    }
    // Cells can run on several threads without a lock here because the ray context and sum are
    // local and each cell writes only its own pixel.
    void processCell(const JobCell& cell, JobThreadArg*) override
    {
        const int32_t x = static_cast<int32_t>(cell.cur.x), y = static_cast<int32_t>(cell.cur.y);
        constexpr int32_t k = BitmapPresampledTexture::kAreaSamples;
        RayContextD r{};
        r.rc.initBare(nullptr);
        Rgba sum{0, 0, 0, 0};
        for (int32_t j = 0; j < k; ++j)
            for (int32_t i = 0; i < k; ++i) {
                // Subsamples sit at the centres of a k x k grid: with k = 2, width 4 and x = 1, u
                // takes 0.3125 and 0.4375.
                const float uv[2] = {(x + (i + 0.5f) / k) / width, (y + (j + 0.5f) / k) / height};
                mapping.directionFromUv(uv, r.rc);
                // Alpha starts at 1, so an evaluation that leaves it alone counts as opaque in the
                // mean.
                Rgba v{0, 0, 0, 1};
                texture.evaluateAtHit(v, r.rc);
                sum.r += v.r;
                sum.g += v.g;
                sum.b += v.b;
                sum.a += v.a;
            }
        const float s = 1.0f / (k * k);
        destination.setPixelRGBA(x, y, rgba{sum.r * s, sum.g * s, sum.b * s, sum.a * s});
    }

    Texture& texture;
    Mapping& mapping;
    Bitmap& destination;
    float width, height;
};

bool presample(EasyThreadsGroup* group, int32_t threads, Texture& t, Mapping& m, Bitmap& dst)
{
    AreaSampler job(group, t, m, dst);
    // Without a group the job is split for one thread; with one, a count below 1 is raised to 1.
    return ez_jobsplit::split(job, group ? (threads < 1 ? 1 : threads) : 1,
                              makeJobExtent(uint64_t(dst.width()), uint64_t(dst.height()), 1), 0, 0);
}

}  // namespace

rgba BitmapPresampledTexture::getPixelRGBA(int32_t x, int32_t y)
{
    return sampleRGBA((x + 0.5f) / static_cast<float>(bmWidth), (y + 0.5f) / static_cast<float>(bmHeight));
}

rgb BitmapPresampledTexture::getPixelRGB(int32_t x, int32_t y)
{
    return sampleRGB((x + 0.5f) / static_cast<float>(bmWidth), (y + 0.5f) / static_cast<float>(bmHeight));
}

float BitmapPresampledTexture::sampleGray(float u, float v)
{
    const rgb c = sampleRGB(u, v);
    // Plain mean of the channels, with no luminance weighting.
    return (c.r + c.g + c.b) / 3.0f;
}

float BitmapPresampledTexture::getPixelGray(int32_t x, int32_t y)
{
    return sampleGray((x + 0.5f) / static_cast<float>(bmWidth), (y + 0.5f) / static_cast<float>(bmHeight));
}

bool BitmapPresampledTexture::hasPixels()
{
    return sourceTexture && sourceMapping && bmWidth > 0 && bmHeight > 0 && pixels;
}

int32_t BitmapPresampledTexture::buildMipLevels() { return buildPresampled(nullptr, 1); }

int32_t BitmapPresampledTexture::buildPresampled(EasyThreadsGroup* group, int32_t threads)
{
    // An existing chain counts as success, so a repeated call does not sample the source again.
    if (levels) return 1;
    if (!hasPixels()) return 0;
    if (!presample(group, threads, *sourceTexture, *sourceMapping, *this)) return 0;
    const int32_t count = mipLevelCount();
    Bitmap** array = new (std::nothrow) Bitmap*[count];
    if (!array) return 0;
    // Level 0 is this object, not a separate allocation.
    array[0] = this;
    // Entries not reached after an early stop stay null.
    for (int32_t i = 1; i < count; ++i) array[i] = nullptr;
    bool ok = true;
    for (int32_t i = 1; i < count && ok; ++i) {
        LevelBase* level = new (std::nothrow) LevelBase();
        if (!level) {
            ok = false;
            break;
        }
        array[i] = level;
        if (i == 1) {
            // Halving rounds down but stops at 1: 5 x 1 gives 2 x 1.
            const int32_t w = bmWidth / 2 > 1 ? bmWidth / 2 : 1, h = bmHeight / 2 > 1 ? bmHeight / 2 : 1;
            level->setSize(w, h);
            ok = level->hasPixels() && presample(group, threads, *sourceTexture, *sourceMapping, *level);
        } else {
            level->downsampleFrom(*array[i - 1]);
            ok = level->hasPixels();
        }
    }
    // The chain is published whole or not at all: lookups read it unlocked.
    levels = array;
    levelCount = count;
    if (!ok) {
        // The base drops every level but the first.
        invalidate();
        return 0;
    }
    return 1;
}

#include "image/bitmap_templates_impl.h"

#include <sys/mman.h>

#include <cstdint>

template class BitmapCoreTemplate<FloatGray>;
template class BitmapCoreTemplate<CharGray>;
template class BitmapCoreTemplate<rgb>;
template class BitmapCoreTemplate<rgba>;
template class BitmapCoreTemplate<CharRGBA>;
template class BitmapCoreTemplate<Vec2RG>;
template class BitmapInterpolatedTemplate<FloatGray, FloatGray, FloatGray, FloatGray>;
template class BitmapInterpolatedTemplate<CharGray, FloatGray, FloatGray, FloatGray>;
template class BitmapInterpolatedTemplate<rgb, FloatGray, rgb, rgb>;
template class BitmapInterpolatedTemplate<rgba, FloatGray, rgb, rgba>;
template class BitmapInterpolatedTemplate<CharRGBA, FloatGray, rgb, rgba>;
template class BitmapInterpolatedTemplate<Vec2RG, Vec2RG, Vec2RG, Vec2RG>;
template class BitmapWithMipMapAndBumpTemplateExt<BitmapInterpolatedTemplate<FloatGray, FloatGray, FloatGray, FloatGray>>;
template class BitmapWithMipMapAndBumpTemplateExt<BitmapInterpolatedTemplate<CharGray, FloatGray, FloatGray, FloatGray>>;
template class BitmapWithMipMapAndBumpTemplateExt<BitmapInterpolatedTemplate<rgb, FloatGray, rgb, rgb>>;
template class BitmapWithMipMapAndBumpTemplateExt<BitmapInterpolatedTemplate<rgba, FloatGray, rgb, rgba>>;
template class BitmapWithMipMapAndBumpTemplateExt<BitmapInterpolatedTemplate<CharRGBA, FloatGray, rgb, rgba>>;
template class BitmapWithMipMapAndBumpTemplateExt<BitmapVec2dCore>;

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
}

void* allocateZeroedPixelArray(size_t bytes)
{
    // The allocator's zeroed memory: fresh pages are not written now but by
    // whoever writes them first. The huge pages inside a large array get the
    // advice (the partial ones at its ends stay small).
    void* p = std::calloc(bytes > 0 ? bytes : 1, 1);
#ifdef MADV_HUGEPAGE
    if (p && bytes >= 2 * kHugePage) {
        const uintptr_t a = reinterpret_cast<uintptr_t>(p);
        const uintptr_t first = (a + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
        const uintptr_t end = (a + bytes) & ~uintptr_t(kHugePage - 1);
        if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
#endif
    return p;
}

void* allocatePixelArray(size_t bytes)
{
    if (bytes < 2 * kHugePage) return std::malloc(bytes > 0 ? bytes : 1);
    // Aligned to the huge page so that the advice covers whole pages.
    void* p = nullptr;
    if (posix_memalign(&p, kHugePage, bytes) != 0) return nullptr;
#ifdef MADV_HUGEPAGE
    // Only advice: without transparent huge pages nothing changes.
    madvise(p, bytes & ~(kHugePage - 1), MADV_HUGEPAGE);
#endif
    return p;
}

BitmapFloatGray* BitmapFloatGray::asFloatGray() { return this; }
BitmapFloatRGB* BitmapFloatRGB::asFloatRGB() { return this; }
BitmapFloatRGBA* BitmapFloatRGBA::asFloatRGBA() { return this; }
BitmapCharRGBA* BitmapCharRGBA::asCharRGBA() { return this; }

BitmapVec2d* BitmapVec2d::create() { return new (std::nothrow) BitmapVec2d(); }

MipLevelChoice chooseMipLevel(const TexCoordDeriv& c, const MipSampleParams& m, int32_t width,
                              int32_t height)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float aU = c.dudx * w, aV = c.dvdx * h;
    const float bU = c.dudy * w, bV = c.dvdy * h;
    const float la = std::sqrt(aU * aU + aV * aV), lb = std::sqrt(bU * bU + bV * bV);
    MipLevelChoice ch{0, 0.0f, la, lb, c.dudx, c.dvdx};
    if (lb > la) {
        ch.major = lb;
        ch.minor = la;
        ch.axisU = c.dudy;
        ch.axisV = c.dvdy;
    }
    if (ch.minor <= 0.0f) {
        ch.minor = 1.0f;
        return ch;
    }
    const float cosine = (aU * bU + aV * bV) / (ch.major * ch.minor);
    const float across = 1.0f - cosine * cosine;
    // A not-a-number cosine (infinite footprint) must reach the test below
    // instead of being clamped to 0.
    ch.minor = std::isnan(across) ? across : ch.minor * std::sqrt(across > 0.0f ? across : 0.0f);
    if (!std::isfinite(ch.minor)) {
        ch.level = std::numeric_limits<int32_t>::max();
        return ch;
    }
    float level = std::log(ch.minor) / 0.6931472f + m.levelShift;
    // Parallel derivatives give minor 0 and ln 0 = -inf: level 0. A level
    // shift that is not a number counts as no shift of the footprint.
    if (!(level > 0.0f)) level = 0.0f;
    if (level >= 1.0e9f) {
        ch.level = std::numeric_limits<int32_t>::max();
        return ch;
    }
    const float whole = std::floor(level);
    ch.level = static_cast<int32_t>(whole);
    ch.fraction = level - whole;
    if (level == 0.0f) ch.major = 0.0f;
    return ch;
}

int32_t anisoTapCount(const MipLevelChoice& ch, const MipSampleParams& m)
{
    const float x = ch.major / ch.minor + 0.8f;
    if (!(x >= 1.0f)) return 1;
    if (x >= static_cast<float>(m.maxAniso)) return m.maxAniso < 1 ? 1 : m.maxAniso;
    return static_cast<int32_t>(std::floor(x));
}

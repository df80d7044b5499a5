/*
 * Answers queries by forwarding them to a source bitmap and works out displayed colours at the
 * moment of each read. The base class takes its reference in the constructor and returns it in the
 * destructor, so the source stays usable for the view's lifetime. Both views fetch a value from
 * the source or its bump companion and pass it through present(). A null source is accepted: the
 * size is 0 and reads give one constant colour.
 */
#include "commands/cmd_bitmap_views.h"

#include "image/bitmap_templates.h"

BitmapFilter::BitmapFilter(Bitmap* source) : src(source)
{
    if (src) src->retain();
}

BitmapFilter::~BitmapFilter()
{
    if (src) src->release();
}

int32_t BitmapFilter::width() { return src ? src->width() : 0; }
int32_t BitmapFilter::height() { return src ? src->height() : 0; }

void BitmapFilter::getSize(int32_t& w, int32_t& h)
{
    w = width();
    h = height();
}

BitmapVec2d* BitmapFilter::bumpCompanion() { return src ? src->bumpCompanion() : nullptr; }
int32_t BitmapFilter::buildMipLevels() { return src ? src->buildMipLevels() : 0; }
bool BitmapFilter::hasPixels() { return src && src->hasPixels(); }
bool BitmapFilter::hasAlpha() { return src && src->hasAlpha(); }

void BitmapFilter::invalidate()
{
    Bitmap::invalidate();
    if (src) src->invalidate();
}

// ---------------------------------------------------------------- alpha view

BitmapViewAlpha::BitmapViewAlpha(Bitmap* source, float s, float o) : BitmapFilter(source), scale(s), offset(o) {}

rgb BitmapViewAlpha::present(float alpha) const
{
    // With scale 0.5 and offset 0.25 an alpha of 1 shows as 0.75; nothing is clamped here.
    const float v = alpha * scale + offset;
    return rgb{v, v, v};
}

rgb BitmapViewAlpha::sampleRGBFiltered(const TexCoordDeriv& c, const MipSampleParams& m)
{
    // Without a source the alpha counts as 1, so the view shows scale + offset.
    return present(src ? src->sampleRGBAFiltered(c, m).a : 1.0f);
}

rgb BitmapViewAlpha::sampleRGB(float u, float v) { return present(src ? src->sampleRGBA(u, v).a : 1.0f); }

rgb BitmapViewAlpha::getPixelRGB(int32_t x, int32_t y)
{
    return present(src ? src->getPixelRGBA(x, y).a : 1.0f);
}

void BitmapViewAlpha::setPixelRGB(int32_t x, int32_t y, const rgb& c) { setPixelGray(x, y, (c.r + c.g + c.b) / 3.0f); }

void BitmapViewAlpha::setPixelGray(int32_t x, int32_t y, float v)
{
    if (!src) return;
    // The pixel is read first so that its colour survives; v goes into alpha as given, without
    // undoing scale and offset.
    rgba p = src->getPixelRGBA(x, y);
    p.a = v;
    src->setPixelRGBA(x, y, p);
}

// ---------------------------------------------------------------- bump view

BitmapViewBump::BitmapViewBump(Bitmap* source, float pa, float pb) : BitmapFilter(source), a(pa), b(pb) {}

Bitmap* BitmapViewBump::bumpMap()
{
    if (!src) return nullptr;
    BitmapVec2d* map = src->bumpCompanion();
    if (!map) return nullptr;
    // An existing map is reused; buildBump runs only while the companion has no pixels, and its
    // failure makes the readers fall back to black, shown as b.
    if (!map->hasPixels() && !src->buildBump()) return nullptr;
    return map;
}

int32_t BitmapViewBump::raytraceInit(int32_t flags)
{
    // The bump map is what the view shows, so it is built whatever was asked.
    if (!bumpMap()) return 0;
    return src->raytraceInit(flags);
}

rgb BitmapViewBump::present(const rgb& c) const { return rgb{c.r * a + b, c.g * a + b, c.b * a + b}; }

rgb BitmapViewBump::sampleRGBFiltered(const TexCoordDeriv& c, const MipSampleParams& m)
{
    Bitmap* map = bumpMap();
    return present(map ? map->sampleRGBFiltered(c, m) : rgb{0, 0, 0});
}

rgb BitmapViewBump::sampleRGB(float u, float v)
{
    Bitmap* map = bumpMap();
    return present(map ? map->sampleRGB(u, v) : rgb{0, 0, 0});
}

rgb BitmapViewBump::getPixelRGB(int32_t x, int32_t y)
{
    Bitmap* map = bumpMap();
    return present(map ? map->getPixelRGB(x, y) : rgb{0, 0, 0});
}

/*
 * Accumulates weighted colour samples in separate channel bitmaps and turns the sums into ordinary
 * pixels only when they are read, by dividing by the stored weight. The depth-tested form adds a
 * depth per pixel, against which addSample drops, merges or replaces what is there. The point,
 * line and circle routines build samples and pass them to splatDepthTested, which filters out
 * hopeless ones before handing them to the splatter. Channels have to exist before a size is set,
 * because resizing touches just those already created. A channel can be absent, so code here tests
 * its pointer before use.
 */
#include "image/framebuffer.h"

#include <cmath>
#include <new>

#include "image/bitmap_templates.h"

namespace {

// The largest finite float, so a stored kFar counts as farther than an ordinary sample: with z 10
// and tolerance 0.01, kFar exceeds 10.1 and the sample replaces it.
constexpr float kFar = 3.4028235e38f;

// The cast is unchecked, so B must be the type createChannel stored in that reference.
template <class B>
B* channelOf(const ObjectRef& ref)
{
    return static_cast<B*>(ref.targetObject());
}

// A failed allocation leaves the reference as it was, so the channel is simply absent and no
// exception is thrown.
template <class B>
void createChannel(ObjectRef& ref)
{
    if (B* b = new (std::nothrow) B()) ref.assignCounted(b);
}

}  // namespace

// ---------------------------------------------------------------- BitmapFloatRGBAW

BitmapFloatRGBAW::BitmapFloatRGBAW(int32_t width, int32_t height, uint32_t channels)
{
    createChannels(channels);
    setSize(width, height);
}

BitmapFloatRGBAW::~BitmapFloatRGBAW() = default;

void BitmapFloatRGBAW::createChannels(uint32_t channels)
{
    if (channels & weightedColour) createChannel<BitmapFloatRGB>(colour);
    if (channels & weightedWeight) createChannel<BitmapFloatGray>(weight);
    if (channels & weightedAlpha) createChannel<BitmapFloatGray>(alpha);
}

BitmapFloatRGB* BitmapFloatRGBAW::colourChannel() const { return channelOf<BitmapFloatRGB>(colour); }
BitmapFloatGray* BitmapFloatRGBAW::weightChannel() const { return channelOf<BitmapFloatGray>(weight); }
BitmapFloatGray* BitmapFloatRGBAW::alphaChannel() const { return channelOf<BitmapFloatGray>(alpha); }

void BitmapFloatRGBAW::setSize(int32_t w, int32_t h)
{
    bmWidth = w;
    bmHeight = h;
    if (BitmapFloatRGB* c = colourChannel()) c->setSize(w, h);
    if (BitmapFloatGray* g = weightChannel()) g->setSize(w, h);
    if (BitmapFloatGray* a = alphaChannel()) a->setSize(w, h);
}

void BitmapFloatRGBAW::clear()
{
    if (BitmapFloatRGB* c = colourChannel()) c->clear();
    if (BitmapFloatGray* g = weightChannel()) g->clear();
    if (BitmapFloatGray* a = alphaChannel()) a->clear();
}

// The size comes from the colour channel, not from bmWidth and bmHeight. Without colour the buffer
// reports 0 x 0, whatever size was requested, and pixel loops over it do nothing.
int32_t BitmapFloatRGBAW::width()
{
    BitmapFloatRGB* c = colourChannel();
    return c ? c->width() : 0;
}

int32_t BitmapFloatRGBAW::height()
{
    BitmapFloatRGB* c = colourChannel();
    return c ? c->height() : 0;
}

void BitmapFloatRGBAW::getSize(int32_t& w, int32_t& h)
{
    w = width();
    h = height();
}

int32_t BitmapFloatRGBAW::pixelType() { return pixelTypeNone; }

rgb BitmapFloatRGBAW::getPixelRGB(int32_t x, int32_t y)
{
    BitmapFloatRGB* c = colourChannel();
    if (!c) return rgb{0, 0, 0};
    BitmapFloatGray* wc = weightChannel();
    const float w = wc ? wc->getPixelGray(x, y) : 1.0f;
    // Written as a negated comparison so that a NaN weight also gives black, and the division
    // below never sees zero. A sum of 3.0 with weight 1.5 reads as 2.0.
    if (!(w > 0.0f)) return rgb{0, 0, 0};
    const rgb v = c->getPixelRGB(x, y);
    return rgb{v.r / w, v.g / w, v.b / w};
}

rgba BitmapFloatRGBAW::getPixelRGBA(int32_t x, int32_t y)
{
    rgba out{0, 0, 0, 0};
    BitmapFloatRGB* c = colourChannel();
    BitmapFloatGray* wc = weightChannel();
    const float w = wc ? wc->getPixelGray(x, y) : 1.0f;
    if (c && w > 0.0f) {
        const rgb v = c->getPixelRGB(x, y);
        out = rgba{v.r / w, v.g / w, v.b / w, 1.0f / w};
    }
    if (BitmapFloatGray* a = alphaChannel()) {
        const float v = a->getPixelGray(x, y);
        // Alpha is a plain sum that is not divided by the weight, so overlapping samples can push
        // it past 1: 1.7 reads as 1.
        out.a = v > 1.0f ? 1.0f : v;
    } else {
        // Without an alpha channel a pixel is opaque, even one that is black for lack of weight.
        out.a = 1.0f;
    }
    return out;
}

void BitmapFloatRGBAW::setPixelRGBA(int32_t x, int32_t y, const rgba& v)
{
    if (BitmapFloatRGB* c = colourChannel()) c->setPixelRGB(x, y, rgb{v.r, v.g, v.b});
    if (BitmapFloatGray* a = alphaChannel()) a->setPixelGray(x, y, v.a);
    // Weight 1 makes the next read divide by 1 and return the colour just stored, whatever had
    // accumulated before.
    if (BitmapFloatGray* w = weightChannel()) w->setPixelGray(x, y, 1.0f);
}

void BitmapFloatRGBAW::setPixelRGB(int32_t x, int32_t y, const rgb& v) { setPixelRGBA(x, y, rgba{v.r, v.g, v.b, 1.0f}); }

bool BitmapFloatRGBAW::hasPixels()
{
    BitmapFloatRGB* c = colourChannel();
    if (!c || !c->hasPixels()) return false;
    if (BitmapFloatGray* w = weightChannel())
        if (!w->hasPixels()) return false;
    if (BitmapFloatGray* a = alphaChannel())
        if (!a->hasPixels()) return false;
    return true;
}

// ---------------------------------------------------------------- BitmapFloatRGBAWZ

BitmapFloatRGBAWZ::BitmapFloatRGBAWZ(int32_t width, int32_t height, uint32_t channels, float scale)
    : BitmapFloatRGBAW(0, 0, channels), depthScale(scale)
{
    // The base constructor gets size 0 x 0 because a virtual call made there would run the base
    // setSize, before depth exists. The real size is set once the depth channel is in place, so
    // that it is sized and filled with kFar too.
    if (channels & weightedDepth) createChannel<BitmapFloatGray>(depth);
    setSize(width, height);
}

BitmapFloatGray* BitmapFloatRGBAWZ::depthChannel() const { return channelOf<BitmapFloatGray>(depth); }

void BitmapFloatRGBAWZ::setSize(int32_t w, int32_t h)
{
    BitmapFloatRGBAW::setSize(w, h);
    if (BitmapFloatGray* d = depthChannel()) {
        d->setSize(w, h);
        d->fillGray(kFar);
    }
}

void BitmapFloatRGBAWZ::clear()
{
    BitmapFloatRGBAW::clear();
    if (BitmapFloatGray* d = depthChannel()) d->clear();
}

bool BitmapFloatRGBAWZ::hasPixels()
{
    if (!BitmapFloatRGBAW::hasPixels()) return false;
    BitmapFloatGray* d = depthChannel();
    return !d || d->hasPixels();
}

void BitmapFloatRGBAWZ::addSample(int32_t x, int32_t y, const rgbawzt& s)
{
    BitmapFloatRGB* cc = colourChannel();
    rgb* c = cc ? cc->pixelAt(x, y) : nullptr;
    if (!c) return;
    BitmapFloatGray* wc = weightChannel();
    BitmapFloatGray* ac = alphaChannel();
    FloatGray* w = wc ? wc->pixelAt(x, y) : nullptr;
    FloatGray* a = ac ? ac->pixelAt(x, y) : nullptr;
    // Without a depth channel there is nothing to test against: samples add.
    BitmapFloatGray* dc = depthChannel();
    FloatGray* d = dc ? dc->pixelAt(x, y) : nullptr;
    // A sample with a tolerance of 0 or less skips the test and is added without changing the
    // stored depth; splatDepthTested does its own check for those.
    if (s.t > 0.0f && d) {
        // The tolerance is relative to the sample's depth and presumes a positive z. With z 10 and
        // t 0.01, a stored depth up to 9.9 hides the sample, one above 10.1 is replaced, and
        // anything between counts as the same surface and adds up. Adding leaves the stored depth
        // alone, so the band does not drift as samples merge.
        if (d->v <= (1.0f - s.t) * s.z) return;  // behind what is stored
        if (d->v > (1.0f + s.t) * s.z) {         // in front: replaces it
            *c = rgb{s.r, s.g, s.b};
            if (w) w->v = s.w;
            d->v = s.z;
            return;
        }
    }
    c->r += s.r;
    c->g += s.g;
    c->b += s.b;
    if (a) a->v += s.a;
    if (w) w->v += s.w;
}

void BitmapFloatRGBAWZ::splatDepthTested(const FilterSplatter& splatter, const Vec2f& p, const rgbawzt& s)
{
    // The negated test also rejects NaN coordinates. A splatter with a depthFilterer must have a
    // footprint as well, since it is dereferenced below.
    if (!splatter.depthFilterer || !(p.x > 0.0f && p.y > 0.0f)) return;
    if (!(s.t > 0.0f)) {
        // Only where the nearest pixel holds something farther (or there is no depth).
        int32_t x, y;
        // Pixel centres lie at half coordinates, hence the shift: 3.7 becomes 3.2, nearest to
        // index 3.
        if (!samplePixelIndex(p.x - 0.5f, x) || !samplePixelIndex(p.y - 0.5f, y)) return;
        if (x < 0 || y < 0 || x >= width() || y >= height()) return;
        // The comparison is strict, so a sample at exactly the stored depth is dropped. This one
        // pixel decides for the whole footprint.
        if (BitmapFloatGray* d = depthChannel())
            if (!(d->getPixelGray(x, y) > s.z)) return;
    }
    splatter.depthFilterer->splat(*this, *splatter.footprint, p, s);
}

void BitmapFloatRGBAWZ::drawPoint(const FilterSplatter& splatter, const Vec2f& p, float w, const rgba& c,
                                  float z, float n)
{
    // A larger n narrows the depth band: depthScale 0.1 with n 4 gives a tolerance of 0.025.
    const rgbawzt s{c.r, c.g, c.b, c.a, w, z, depthScale / n};
    splatDepthTested(splatter, p, s);
}

namespace {

// Cohen-Sutherland clipping of a segment to [0, w] x [0, h]; false when
// nothing of it is visible.
bool clipSegment(Vec2f& a, Vec2f& b, float w, float h)
{
    // One bit for each edge crossed, so a corner region sets two: (-3, 700) against 640 x 480
    // gives 1 | 8 = 9.
    auto code = [w, h](const Vec2f& p) {
        int32_t c = 0;
        if (p.x < 0.0f) c |= 1;
        if (p.x > w) c |= 2;
        if (p.y < 0.0f) c |= 4;
        if (p.y > h) c |= 8;
        return c;
    };
    int32_t ca = code(a), cb = code(b);
    for (int32_t round = 0; round < 8; ++round) {
        if (!(ca | cb)) return true;
        // A shared bit means both ends lie beyond the same edge. Passing this test also guarantees
        // that the divisor below is not zero, as the ends are on different sides of the edge being
        // cut.
        if (ca & cb) return false;
        const int32_t out = ca ? ca : cb;
        Vec2f q;
        const float dx = b.x - a.x, dy = b.y - a.y;
        if (out & 8) {
            q = {a.x + dx * (h - a.y) / dy, h};
        } else if (out & 4) {
            q = {a.x + dx * (0.0f - a.y) / dy, 0.0f};
        } else if (out & 2) {
            q = {w, a.y + dy * (w - a.x) / dx};
        } else {
            q = {0.0f, a.y + dy * (0.0f - a.x) / dx};
        }
        // When a is inside, ca is 0 and out is b's nonzero code, so equality picks the end to
        // move.
        if (out == ca) {
            a = q;
            ca = code(a);
        } else {
            b = q;
            cb = code(b);
        }
    }
    return !(ca | cb);
}

}  // namespace

void BitmapFloatRGBAWZ::drawLine(const FilterSplatter& splatter, const Vec2f& start, float startDepth,
                                 const rgba& startColour, const Vec2f& end, float endDepth, const rgba& endColour)
{
    const float lx = end.x - start.x, ly = end.y - start.y;
    const float len = std::sqrt(lx * lx + ly * ly);
    // Rejects zero length, NaN and overflow before clipping, where a NaN coordinate would get code
    // 0 and pass as inside.
    if (!(len > 0.0f) || !std::isfinite(len)) return;
    Vec2f a = start, b = end;
    if (!clipSegment(a, b, static_cast<float>(width()), static_cast<float>(height()))) return;
    const Vec2f d{lx / len, ly / len};
    // Distances of the clipped ends from the original start, so colour and depth still interpolate
    // over the whole line. From (-10, 5) to (30, 5) with width 20, o is 10, e is 30, and the first
    // sample has f = 10 / 40 = 0.25.
    const float o = std::sqrt((a.x - start.x) * (a.x - start.x) + (a.y - start.y) * (a.y - start.y));
    const float e = std::sqrt((b.x - start.x) * (b.x - start.x) + (b.y - start.y) * (b.y - start.y));
    const float span = std::floor(e - o + 0.5f);
    // Less than half a pixel of visible length draws nothing; the upper bound keeps the cast to
    // int32_t in range.
    if (!(span >= 1.0f) || span > 1.0e8f) return;
    const int32_t steps = static_cast<int32_t>(span);
    // Compensates for rounding the step count: a visible length of 2.6 takes 3 steps with k about
    // 0.867, so the colour total still matches the length.
    const float k = (e - o) / static_cast<float>(steps);
    for (int32_t i = 0; i < steps; ++i) {
        const float along = static_cast<float>(i) + o;
        const float f = along / len;
        const rgbawzt s{k * (startColour.r + (endColour.r - startColour.r) * f),
                        k * (startColour.g + (endColour.g - startColour.g) * f),
                        k * (startColour.b + (endColour.b - startColour.b) * f),
                        k * (startColour.a + (endColour.a - startColour.a) * f),
                        1.0f,
                        startDepth + (endDepth - startDepth) * f,
                        depthScale};
        splatDepthTested(splatter, Vec2f{start.x + along * d.x, start.y + along * d.y}, s);
    }
}

void BitmapFloatRGBAWZ::drawCircle(const FilterSplatter& splatter, const Vec2f& c, float z, const rgba& colour,
                                   float r, float w)
{
    const float half = r + 0.5f;
    const float wd = static_cast<float>(width()), ht = static_cast<float>(height());
    if (!(c.x + half >= 0.0f && c.x - half <= wd && c.y + half >= 0.0f && c.y - half <= ht)) return;
    // 0.7853982 is pi / 4, so this is the arc length of one eighth of the circle; the other seven
    // come from mirroring.
    const float quarter = r * 0.7853982f;
    const float span = std::floor(quarter + 0.5f);
    if (!(span >= 1.0f) || span > 1.0e8f) return;
    const int32_t steps = static_cast<int32_t>(span);
    // For r 10 the arc is 7.854, giving 8 steps and a scale of about 0.982. It applies to colour
    // and alpha, not to the weight w.
    const float scale = quarter / static_cast<float>(steps);
    const rgbawzt base{colour.r * scale, colour.g * scale, colour.b * scale, colour.a * scale, w, z, depthScale};
    for (int32_t i = 0; i < steps; ++i) {
        // Sampling mid-step avoids 0 and 45 degrees, where mirrored points would coincide and be
        // drawn twice.
        const float a = (static_cast<float>(i) + 0.5f) * 0.7853982f / static_cast<float>(steps);
        const float s = r * std::sin(a), q = r * std::cos(a);
        const Vec2f points[8] = {{c.x + s, c.y + q}, {c.x - s, c.y + q}, {c.x + s, c.y - q}, {c.x - s, c.y - q},
                                 {c.x + q, c.y + s}, {c.x - q, c.y + s}, {c.x + q, c.y - s}, {c.x - q, c.y - s}};
        for (const Vec2f& p : points) splatDepthTested(splatter, p, base);
    }
}

rgba BitmapFloatRGBAWZ::averageNearer(float limit)
{
    BitmapFloatGray* d = depthChannel();
    rgba sum{0, 0, 0, 0};
    if (!d) return sum;
    const int32_t w = width(), h = height();
    // 64 bits, because width times height can exceed the int32_t range.
    int64_t n = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (d->getPixelGray(x, y) < limit) {
                // Averages colours already normalised by weight, so each selected pixel counts
                // equally however many samples it received.
                const rgba v = getPixelRGBA(x, y);
                sum.r += v.r;
                sum.g += v.g;
                sum.b += v.b;
                sum.a += v.a;
                ++n;
            }
    // No pixel nearer than the limit: no colour, rather than 0 / 0.
    if (n == 0) return sum;
    const float inv = 1.0f / static_cast<float>(n);
    return rgba{sum.r * inv, sum.g * inv, sum.b * inv, sum.a * inv};
}

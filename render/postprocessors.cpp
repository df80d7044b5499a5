/*
 * Applies image filters to rendered frames: colour arithmetic, blurs, tone mapping, saving,
 * stereograms, glow, depth of field and erosion. A caller enters through processBitmap, which
 * picks applyBuffers, applyRGBA or applyRGB from the filter's requirements and the bitmap's type,
 * going through a temporary copy where the type does not fit. Filters work in place and return
 * quietly when an input they need is absent. Those that need depth get it from frameDepth, and
 * those that read neighbouring pixels keep a separate copy or output buffer, so that results do
 * not feed back into the same pass. Saving reports trouble through `failed`, which processBitmap
 * turns into its answer.
 */
#include "render/postprocessors.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/samplechannels.h"
#include "core/textstream.h"
#include "core/threads.h"
#include "image/bitmap.h"
#include "image/bitmap_filters.h"
#include "image/bitmap_templates.h"
#include "image/multibuffers.h"
#include "render/renderview.h"
#include "shading/colour/tonemappers.h"
#include "shading/nodes/shaderbuild.h"

namespace {

// Channel ids of the frame buffers (image/multibuffers.cpp).
constexpr int32_t kDepthChannel = 3;
constexpr int32_t kNormalChannel = 22;

// Negative sizes count as 0, so the cast to size_t cannot turn them into a huge count.
size_t pixelCount(Bitmap& b) { return size_t(b.width() > 0 ? b.width() : 0) * size_t(b.height() > 0 ? b.height() : 0); }

// Every pixel of a float RGB image through f.
template <class F>
void eachPixel(BitmapFloatRGB& image, F f)
{
    // Without float pixels f is never called, so sums gathered by a caller's f stay at their
    // initial value.
    rgb* p = image.typedPixels();
    if (!p) return;
    const size_t n = pixelCount(image);
    for (size_t i = 0; i < n; ++i) f(p[i]);
}

void copyPixels(Bitmap& from, Bitmap& to)
{
    // Pixels travel as RGBA values, so the two images may differ in pixel type; `to` takes the
    // size of `from`.
    to.setSize(from.width(), from.height());
    for (int32_t y = 0; y < from.height(); ++y)
        for (int32_t x = 0; x < from.width(); ++x) to.setPixelRGBA(x, y, from.getPixelRGBA(x, y));
}

// Says that a filter could not write its file.
void saveFailed(PGTextStream* log, const char* file)
{
    // Read before the log is touched, since printing may change errno. The callers clear errno
    // before they save, so 0 here means that the writer failed without a system error.
    const int error = errno;
    if (log)
        log->print("**! Failed to save '").print(file).print("': ")
            .print(error ? std::strerror(error) : "the image writer refused it").endl(1);
}

}  // namespace

// ---------------------------------------------------------------- dispatch

void MPostProcessor::applyRGB(BitmapFloatRGB&) {}
void MPostProcessor::applyRGBA(BitmapFloatRGBA&) {}
void MPostProcessor::applyBuffers(bmp_multibuffers&, RenderBuffers*) {}

// Prefers a form the bitmap already has, and converts only when none fits. A filter that asks for
// RGB therefore works directly on the main colour of frame buffers and leaves their other channels
// alone. Answers 1 on success and also for a null bitmap, -1 when the filter set `failed`.
int32_t MPostProcessor::processBitmap(Bitmap* bitmap, void* auxiliary)
{
    if (!bitmap) return 1;
    // Cleared on each call, so a failed save does not carry over when the same filter is applied
    // again.
    failed = false;
    auto* aux = static_cast<RenderBuffers*>(auxiliary);
    const uint32_t f = requirements();
    bmp_multibuffers* frames = bitmap->asMultiBuffers();
    if ((f & reqBuffers) && frames) {
        applyBuffers(*frames, aux);
    } else if ((f & reqRGBA) && bitmap->asFloatRGBA()) {
        applyRGBA(*bitmap->asFloatRGBA());
    } else if ((f & reqRGB) && bitmap->asFloatRGB()) {
        applyRGB(*bitmap->asFloatRGB());
    } else if ((f & reqRGB) && frames && frames->mainColour()) {
        applyRGB(*frames->mainColour());
    } else if (f & reqBuffers) {
        // An image as frame buffers of one colour and one scalar channel.
        bmp_multibuffers temporary;
        if (!temporary.setChannelMask(0x3)) return 1;
        temporary.setSize(bitmap->width(), bitmap->height());
        for (int32_t y = 0; y < bitmap->height(); ++y)
            for (int32_t x = 0; x < bitmap->width(); ++x) temporary.setPixelRGBA(x, y, bitmap->getPixelRGBA(x, y));
        applyBuffers(temporary, aux);
        // Colour and alpha both come back from the temporary, so a filter that changes only the
        // alpha still has an effect on a plain image.
        for (int32_t y = 0; y < bitmap->height(); ++y)
            for (int32_t x = 0; x < bitmap->width(); ++x) {
                const rgb c = temporary.getPixelRGB(x, y);
                const float a = temporary.alphaChannel() ? temporary.alphaChannel()->getPixelGray(x, y) : 1.0f;
                bitmap->setPixelRGBA(x, y, rgba{c.r, c.g, c.b, a});
            }
    } else if (f & reqRGBA) {
        BitmapFloatRGBA temporary;
        copyPixels(*bitmap, temporary);
        applyRGBA(temporary);
        copyPixels(temporary, *bitmap);
    } else {
        // The colour goes through an RGB copy; the image keeps its alpha.
        BitmapFloatRGB temporary;
        copyPixels(*bitmap, temporary);
        applyRGB(temporary);
        for (int32_t y = 0; y < bitmap->height(); ++y)
            for (int32_t x = 0; x < bitmap->width(); ++x) {
                const rgb c = temporary.getPixelRGB(x, y);
                // The old alpha is read while the argument is built, before this pixel is
                // overwritten.
                bitmap->setPixelRGBA(x, y, rgba{c.r, c.g, c.b, bitmap->getPixelRGBA(x, y).a});
            }
    }
    return failed ? -1 : 1;
}

// The frame's own depth channel wins over the auxiliary one, and it counts only if it is a float
// grey bitmap. The result is borrowed from its owner; null tells the filter to leave the image as
// it is.
BitmapFloatGray* frameDepth(bmp_multibuffers& buffers, RenderBuffers* auxiliary)
{
    if (Bitmap* z = buffers.channelById(kDepthChannel))
        if (BitmapFloatGray* g = z->asFloatGray()) return g;
    if (auxiliary && auxiliary->depth && auxiliary->depth->hasPixels()) return auxiliary->depth;
    return nullptr;
}

// ---------------------------------------------------------------- colour arithmetic

p_filter::p_filter() { std::memset(kernel, 0, sizeof kernel); }

void p_filter::applyRGB(BitmapFloatRGB& image) { image.filter5x5(kernel, 0, 0, image.width(), image.height()); }

// The same kernel also runs over the first scalar channel, so that channel is filtered along with
// the colour it belongs to.
void p_filter::applyBuffers(bmp_multibuffers& buffers, RenderBuffers*)
{
    if (BitmapFloatRGB* c = buffers.mainColour()) applyRGB(*c);
    if (buffers.layout.scalarCount > 0 && buffers.scalarChannels[0]) buffers.scalarChannels[0]->filter5x5(kernel);
}

void p_add::applyRGB(BitmapFloatRGB& image)
{
    const Vec3f c = colour;
    eachPixel(image, [c](rgb& p) {
        p.r += c.x;
        p.g += c.y;
        p.b += c.z;
    });
}

void p_mult::applyRGB(BitmapFloatRGB& image)
{
    const Vec3f c = colour;
    eachPixel(image, [c](rgb& p) {
        p.r *= c.x;
        p.g *= c.y;
        p.b *= c.z;
    });
}

void p_gamma::applyRGB(BitmapFloatRGB& image)
{
    // There is no clamping: with exponent 0.5 a value of 0.25 becomes 0.5 and 4 becomes 2.
    const float e = exponent;
    eachPixel(image, [e](rgb& p) {
        p.r = std::pow(p.r, e);
        p.g = std::pow(p.g, e);
        p.b = std::pow(p.b, e);
    });
}

void p_desaturate::applyRGB(BitmapFloatRGB& image)
{
    const float a = amount;
    eachPixel(image, [a](rgb& p) {
        // The grey is the plain mean, not a luminance, and the sum of the three channels is kept.
        // With amount 0.5, (0.9, 0.3, 0) has mean 0.4 and becomes (0.65, 0.35, 0.2).
        const float grey = a * (p.r + p.g + p.b) / 3.0f;
        p.r = (1.0f - a) * p.r + grey;
        p.g = (1.0f - a) * p.g + grey;
        p.b = (1.0f - a) * p.b + grey;
    });
}

// Divides the image by its mean, softened by `blend`: 1 brings the mean to 1, 0 changes nothing. A
// mean of 0.25 with blend 0.5 gives the divisor 0.625, so the pixels are scaled by 1.6 and the new
// mean is 0.4.
void p_autoexposure::applyRGB(BitmapFloatRGB& image)
{
    const size_t n = pixelCount(image);
    if (n == 0) return;
    double sum = 0;
    // Summed in double, because a float total would lose the small contributions of later pixels
    // in a large image.
    eachPixel(image, [&sum](rgb& p) { sum += double(p.r) + p.g + p.b; });
    const double mean = sum / 3.0 / double(n);
    const double divisor = blend * mean + (1.0 - blend);
    // A divisor of 0 would turn the image into infinities.
    if (!(std::fabs(divisor) > 0.0) || !std::isfinite(divisor)) return;
    const float k = float(1.0 / divisor);
    eachPixel(image, [k](rgb& p) {
        p.r *= k;
        p.g *= k;
        p.b *= k;
    });
}

void p_histogramfix::applyRGB(BitmapFloatRGB& image)
{
    const size_t n = pixelCount(image);
    if (n == 0 || binCount <= 0) return;
    std::vector<size_t> bins(size_t(binCount), 0);
    const int32_t last = binCount - 1;
    eachPixel(image, [&](rgb& p) {
        const float v = (p.r + p.g + p.b) / 3.0f * float(binCount);
        // The range is tested in float before the cast, as casting a float that does not fit an
        // int is undefined. Values of 1 and above land in the last bin; negative values and NaN
        // land in bin 0.
        const int32_t b = v >= float(last) ? last : v > 0.0f ? int32_t(v) : 0;
        ++bins[size_t(b)];
    });
    // In single precision, as the fractions are given: 100 x 0.9 is 90.
    const float d = std::floor(float(n) * low), e = std::floor(float(n) * high);
    int32_t t = 0, o = last;
    bool seenO = false;
    size_t before = 0;
    for (int32_t b = 0; b < binCount; ++b) {
        // Bins of 10, 40, 40 and 10 pixels with low 0.2 and high 0.8 give d = 20 and e = 80. Bin 0
        // is the last to end below 20, so t = 0; bin 2 is the last to start below 80, so o = 2.
        const size_t including = before + bins[size_t(b)];
        if (float(including) < d) t = b;
        if (float(before) < e) {
            o = b;
            seenO = true;
        }
        before = including;
    }
    if (!seenO) o = last;
    const float lowValue = float(t) / float(binCount);
    // The top of the stretch is the upper edge of bin o, capped at `last`. In the example above it
    // is 3 / 4, so 0.75 maps to 1 and 0 stays 0.
    const float range = float(o + 1 < last ? o + 1 : last) / float(binCount) - lowValue;
    // An empty or inverted range has no stretch to give.
    if (!(range > 0.0f)) return;
    const auto stretch = [lowValue, range](float c) {
        const float v = (c - lowValue) / range;
        return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
    };
    eachPixel(image, [&](rgb& p) {
        p.r = stretch(p.r);
        p.g = stretch(p.g);
        p.b = stretch(p.b);
    });
}

// Blurs a copy with a normalised Gaussian and mixes it back, keeping the fraction `kept` of the
// original. Rows and columns are filtered one after the other, which costs 2 (2r + 1) taps a pixel
// instead of (2r + 1) squared.
void p_gblur::applyRGB(BitmapFloatRGB& image)
{
    // The test is written as a negation so that a NaN size is refused as well.
    if (!(size > 0.0f) || !std::isfinite(size) || !image.typedPixels()) return;
    // The kernel has an odd width of at most ceil(size): size 5 gives r = 2 and five taps, size 4
    // gives r = 1 and three taps.
    const int32_t r = (int32_t(std::ceil(size)) - 1) / 2;
    // Wider than the image adds nothing but time.
    const int32_t limit = image.width() > image.height() ? image.width() : image.height();
    if (r > limit) return;
    std::vector<float> w(size_t(2 * r + 1));
    float total = 0;
    for (int32_t i = -r; i <= r; ++i) {
        const float a = float(i) * cutOff / size;
        // With size 5 and cutOff 2, the taps at distance 0, 1 and 2 weigh 1, 0.852 and 0.527
        // before the division by their total.
        w[size_t(i + r)] = std::exp(-a * a);
        total += w[size_t(i + r)];
    }
    for (float& v : w) v /= total;
    BitmapFloatRGB blurred;
    copyPixels(image, blurred);
    blurred.filterRows(w.data(), 2 * r + 1);
    blurred.filterColumns(w.data(), 2 * r + 1);
    rgb* p = image.typedPixels();
    const rgb* q = blurred.typedPixels();
    if (!q) return;
    const float k = kept;
    for (size_t i = 0, n = pixelCount(image); i < n; ++i) {
        p[i].r = k * p[i].r + (1.0f - k) * q[i].r;
        p[i].g = k * p[i].g + (1.0f - k) * q[i].g;
        p[i].b = k * p[i].b + (1.0f - k) * q[i].b;
    }
}

p_bitmapoverlay::p_bitmapoverlay(Bitmap* b, int32_t x_, int32_t y_) : x(x_), y(y_)
{
    if (b) bitmap.assignCounted(b);
}

void p_bitmapoverlay::applyRGB(BitmapFloatRGB& image)
{
    // An overlay built without a bitmap has nothing to paste, and the image stays as it is.
    if (auto* b = static_cast<Bitmap*>(bitmap.targetObject())) image.paste(*b, x, y, true);
}

p_tonemap::p_tonemap(MShaderNode* node)
{
    if (node) toneMapper.assignCounted(node);
}

void p_tonemap::applyRGB(BitmapFloatRGB& image)
{
    auto* node = static_cast<MShaderNode*>(toneMapper.targetObject());
    if (!node) return;
    MultiAllocator<char> pool(0, 1024);
    const ShaderBuildSettings settings;
    ShaderBuildContext ctx(0, &pool, settings);
    // The mapper is built through a context over the local pool and is used only within this call,
    // so its pointer must not be kept. A node that yields no mapper leaves the image alone.
    if (ToneMapper* mapper = node->buildToneMapper(ctx)) mapper->mapBitmap(image);
}

int32_t toneMapPostProcess(MShaderNode* node, Bitmap* bitmap, void* auxiliary)
{
    p_tonemap process(node);
    return process.processBitmap(bitmap, auxiliary);
}

// Converts a direction map between -1 ... 1 and 0 ... 1. Compressing takes x to 0.5 x + 0.5, so -1
// becomes 0; expanding takes x to 2 x - 1, so 0.25 becomes -0.5. The alpha has scale 1 and offset
// 0 and does not change.
void p_compressDirectionMap::applyRGB(BitmapFloatRGB& image)
{
    if (checkFirst) {
        const NormalMapDetection form = image.detectNormalMap();
        // With checkFirst, an image that is recognised as neither form is left alone, and so is
        // one already in the wanted form. Applying the filter twice then does not convert twice.
        if (!form.unit && !form.centred) return;
        if (compress && form.centred) return;
        if (!compress && form.unit) return;
    }
    if (compress) image.scaleOffset(rgba{0.5f, 0.5f, 0.5f, 1.0f}, rgba{0.5f, 0.5f, 0.5f, 0.0f});
    else image.scaleOffset(rgba{2.0f, 2.0f, 2.0f, 1.0f}, rgba{-1.0f, -1.0f, -1.0f, 0.0f});
}

// ---------------------------------------------------------------- saving

p_saveimage::p_saveimage(const char* file, const ImageFormat& f, PGTextStream* l) : format(f), log(l)
{
    fileName.assign(file);
}

void p_saveimage::applyRGB(BitmapFloatRGB& image)
{
    // Library calls set errno on failure but do not clear it on success, so an old value could
    // otherwise be reported as the cause.
    errno = 0;
    if (!image.save(fileName.c_str(), format)) {
        saveFailed(log, fileName.c_str());
        failed = true;
    }
}

p_savebuffer::p_savebuffer(const char* file, bool n, PGTextStream* l) : normals(n), log(l) { fileName.assign(file); }

// Here the auxiliary buffer comes first and the frame's channel is the fallback, the reverse of
// frameDepth. The file is written as HDR whatever its name says. Having no buffer to write does
// not count as a failure.
void p_savebuffer::applyBuffers(bmp_multibuffers& buffers, RenderBuffers* auxiliary)
{
    Bitmap* source = nullptr;
    if (auxiliary) source = normals ? static_cast<Bitmap*>(auxiliary->normal) : auxiliary->depth;
    if (!source || !source->hasPixels()) source = buffers.channelById(normals ? kNormalChannel : kDepthChannel);
    if (!source || !source->hasPixels()) return;
    ImageFormat hdr;
    hdr.setCode(imageFormatHdr);
    errno = 0;
    if (!source->save(fileName.c_str(), hdr)) {
        saveFailed(log, fileName.c_str());
        failed = true;
    }
}

// ---------------------------------------------------------------- chromatic aberration

namespace {

// The image's colour at (u, v) in 0 ... 1, bilinear between pixel centres,
// edges repeated.
rgb lookup(const std::vector<rgb>& pixels, int32_t w, int32_t h, float u, float v)
{
    // Pixel i has its centre at (i + 0.5) / w, hence the half. With w = 4, u = 0.5 gives fx = 1.5,
    // halfway between pixels 1 and 2.
    const float fx = u * float(w) - 0.5f, fy = v * float(h) - 0.5f;
    // A plain cast rounds towards 0 and would give -0.5 a negative weight. floor gives -1 with
    // weight 0.5, and `at` then clamps both neighbours onto pixel 0.
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float ax = fx - x0f, ay = fy - y0f;
    const auto at = [&](int32_t x, int32_t y) -> const rgb& {
        x = x < 0 ? 0 : x >= w ? w - 1 : x;
        y = y < 0 ? 0 : y >= h ? h - 1 : y;
        return pixels[size_t(y) * size_t(w) + size_t(x)];
    };
    const int32_t x0 = int32_t(x0f), y0 = int32_t(y0f);
    const rgb& a = at(x0, y0);
    const rgb& b = at(x0 + 1, y0);
    const rgb& c = at(x0, y0 + 1);
    const rgb& d = at(x0 + 1, y0 + 1);
    const auto mix = [&](float pa, float pb, float pc, float pd) {
        return (1 - ay) * ((1 - ax) * pa + ax * pb) + ay * ((1 - ax) * pc + ax * pd);
    };
    return rgb{mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b)};
}

// One apply: the shared source copy, the target rows of each job.
class ChannelShiftJob : public ez_runable {
public:
    ChannelShiftJob(const p_channelshift& f, BitmapFloatRGB& image) : filter(f), target(image.typedPixels())
    {
        w = image.width();
        h = image.height();
        // The rows read colours from anywhere in the image while other jobs write theirs, so all
        // reads go to this copy. It must be complete before any job starts.
        source.assign(target, target + size_t(w) * size_t(h));
        for (int32_t i = 0; i < filter.samples; ++i) {
            // Three samples lie at 2/6, 3/6 and 4/6; the ends 0 and 1 are never reached. rows()
            // uses the same formula for the shift, and the two must stay in step. `reversed`
            // mirrors only the spectral weights.
            const float t = float(i + 2) / float(filter.samples + 3);
            const Vec3f s = spectralWeights(filter.reversed ? 1.0f - t : t);
            weights.push_back(s);
            sum = sum + s;
        }
    }

    void run(int workerIndex) override { rows(workerIndex); }

    int32_t parts = 1;  // jobs the rows are shared among

    void rows(int32_t job)
    {
        const int32_t jobs = parts > 0 ? parts : 1;
        // Ten rows in three jobs split into 0 to 2, 3 to 5 and 6 to 9. The ranges are disjoint, so
        // the jobs write to the target without a lock. The 64-bit product cannot overflow.
        const int32_t first = int32_t(int64_t(h) * job / jobs);
        const int32_t last = job + 1 >= jobs ? h : int32_t(int64_t(h) * (job + 1) / jobs);
        const float W = float(w), H = float(h);
        for (int32_t y = first; y < last; ++y)
            for (int32_t x = 0; x < w; ++x) {
                // u is stretched by the aspect ratio so that distances are measured in image
                // heights on both axes; the (H / W) below undoes it for the lookup.
                const float u = ((float(x) + 0.5f) / W - 0.5f) * (W / H), v = (float(y) + 0.5f) / H - 0.5f;
                // The base is the squared radius and the exponent is half the gamma, so P is the
                // radius raised to the gamma.
                const float P = std::pow(u * u + v * v, filter.exponent);
                Vec3f acc{0, 0, 0};
                for (int32_t i = 0; i < filter.samples; ++i) {
                    const float t = float(i + 2) / float(filter.samples + 3);
                    // k grows with the radius and with t, and dividing by k + 1 moves the lookup
                    // towards the middle. For v = 0.5, u = 0, gamma 2, strength 1 and t = 0.5, P
                    // is 0.25, k is 0.125, and v shrinks to 0.444.
                    const float k = t * P * filter.strength;
                    const float su = clamp01(u / (k * filter.pixelAspect + 1.0f) * (H / W) + 0.5f);
                    const float sv = clamp01(v / (k + 1.0f) + 0.5f);
                    const rgb c = lookup(source, w, h, su, sv);
                    acc = acc + Vec3f{c.r * weights[size_t(i)].x, c.g * weights[size_t(i)].y, c.b * weights[size_t(i)].z};
                }
                // Dividing by the summed weights channel by channel keeps an evenly coloured image
                // unchanged.
                target[size_t(y) * size_t(w) + size_t(x)] = rgb{acc.x / sum.x, acc.y / sum.y, acc.z / sum.z};
            }
    }

private:
    static float clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

    const p_channelshift& filter;
    rgb* target;
    int32_t w = 0, h = 0;
    std::vector<rgb> source;
    std::vector<Vec3f> weights;
    Vec3f sum{0, 0, 0};
};

}  // namespace

// The sign of the strength only selects the order of the spectrum: -0.2 becomes strength 0.2 with
// `reversed` set. The sample count is held between 3 and 4096.
p_channelshift::p_channelshift(EasyThreadsGroup* workers_, int32_t jobs_, float centreX_, float centreY_,
                               float strength_, float pixelAspect_, float aberrationGamma, int32_t samples_)
    : workers(workers_),
      jobs(jobs_ > 0 ? jobs_ : 1),
      centreX(centreX_ + 0.5f),
      centreY(centreY_ + 0.5f),
      strength(std::fabs(strength_)),
      pixelAspect(pixelAspect_),
      samples(samples_ < 3 ? 3 : samples_ > 4096 ? 4096 : samples_),
      reversed(strength_ < 0.0f),
      exponent(aberrationGamma / 2.0f)
{
}

void p_channelshift::applyRGB(BitmapFloatRGB& image)
{
    if (!image.typedPixels() || image.width() <= 0 || image.height() <= 0) return;
    ChannelShiftJob job(*this, image);
    // No more jobs than rows, so each job has at least one row to do.
    const int32_t n = jobs < image.height() ? jobs : image.height();
    job.parts = n;
    // If the group does not take the job, the loop below works through the same parts on this
    // thread.
    if (workers && n > 1 && workers->run(&job, n)) return;
    for (int32_t j = 0; j < n; ++j) job.rows(j);
}

// ---------------------------------------------------------------- stereogram

p_stereogram::p_stereogram(Bitmap* b, int32_t position_, int32_t seed_) : position(position_), seed(seed_)
{
    if (b) pattern.assignCounted(b);
}

// Builds each row from a strip of the tile and continues it outwards to both sides, copying each
// colour from about one pattern width nearer the strip. The copying distance shrinks where the
// depth is near, and two eyes read that as relief.
void p_stereogram::applyBuffers(bmp_multibuffers& buffers, RenderBuffers* auxiliary)
{
    auto* tile = static_cast<Bitmap*>(pattern.targetObject());
    BitmapFloatRGB* image = buffers.mainColour();
    BitmapFloatGray* depth = frameDepth(buffers, auxiliary);
    if (!tile || !image || !depth) return;
    const int32_t W = image->width(), H = image->height();
    const int32_t ph = tile->height();
    int32_t pw = tile->width() < W ? tile->width() : W;
    if (W <= 0 || H <= 0 || pw <= 0 || ph <= 0) return;
    // The depth along the view axis where the render kept the rays'
    // cosines (the depth channels hold distances along the rays, so a flat
    // wall facing the camera would read as a dome); nearness 0 at the
    // farthest finite depth, 1 at the nearest.
    const auto axial = [&](int32_t x, int32_t y) {
        const float d = depth->getPixelGray(x, y);
        return auxiliary ? auxiliary->viewDepth(x, y, d) : d;
    };
    float nearest = INFINITY, farthest = -INFINITY;
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const float d = axial(x, y);
            // Infinite and negative depths do not count as surfaces; `separation` gives them
            // nearness 0, the same as the farthest point. If no depth is usable, the span comes
            // out as minus infinity and the test below sets it to 0.
            if (!std::isfinite(d) || d < 0.0f) continue;
            nearest = std::fmin(nearest, d);
            farthest = std::fmax(farthest, d);
        }
    // Differences in the last bits of a flat depth are no relief.
    float span = farthest - nearest;
    if (!(span > 1e-5f * std::fmax(std::fabs(farthest), 1.0f))) span = 0.0f;
    const auto separation = [&](int32_t x, int32_t y) {
        const float d = axial(x, y);
        float nearness = 0.0f;
        if (std::isfinite(d) && d >= 0.0f && span > 0.0f) nearness = (farthest - d) / span;
        // A tile 100 pixels wide repeats every 100 columns at the farthest depth and every 84 at
        // the nearest.
        return float(pw) - 0.16f * float(pw) * nearness;
    };
    int32_t g = position;
    // Keeps the whole strip inside the frame: with W = 640 and pw = 100, position 600 becomes 540,
    // and a negative position becomes 0.
    if (g > W - pw) g = W - pw;
    const int32_t u0 = g > 0 ? g : 0;
    std::vector<rgb> row(static_cast<size_t>(W));
    // The row's value at a fractional column, linear between columns.
    const auto at = [&](float px) {
        px = px < 0.0f ? 0.0f : px > float(W - 1) ? float(W - 1) : px;
        const int32_t i = int32_t(px);
        const int32_t j = i + 1 < W ? i + 1 : i;
        const float a = px - float(i);
        const rgb& p = row[size_t(i)];
        const rgb& q = row[size_t(j)];
        return rgb{p.r + a * (q.r - p.r), p.g + a * (q.g - p.g), p.b + a * (q.b - p.b)};
    };
    for (int32_t y = 0; y < H; ++y) {
        // The tile repeats down the image through y % ph, but across the image it supplies only
        // this strip.
        for (int32_t k = 0; k < pw; ++k) row[size_t(u0 + k)] = tile->getPixelRGB(k, y % ph);
        // A column whose source would not move on from its neighbour's (the
        // separation grows by a whole pixel or more) is seen by one eye
        // only: it repeats the neighbour. Where the separation grows by less,
        // as over a surface turned away, the source still moves on and the
        // pattern only stretches.
        float previous = float(pw);
        // Runs outwards from the strip, because a column reads colours to its right that must
        // already be in the row.
        for (int32_t x = u0 - 1; x >= 0; --x) {
            const float s = separation(x, y);
            row[size_t(x)] = s - previous >= 1.0f ? row[size_t(x + 1)] : at(float(x) + s);
            previous = s;
        }
        // The strip has no shift of its own, so both sides start from the full width.
        previous = float(pw);
        for (int32_t x = u0 + pw; x < W; ++x) {
            const float s = separation(x, y);
            row[size_t(x)] = s - previous >= 1.0f ? row[size_t(x - 1)] : at(float(x) - s);
            previous = s;
        }
        for (int32_t x = 0; x < W; ++x) image->setPixelRGB(x, y, row[size_t(x)]);
    }
}

// ---------------------------------------------------------------- glow and depth of field

namespace {

// Spreads every lit pixel of the main colour channel (its mean above 0)
// through `pattern`: the pixel keeps `kept` of its colour, the rest goes out
// over the half-size the callback gives (mirrored pattern for a negative
// one). The colour channel is rebuilt; the other channels stay.
//
// What a footprint puts beyond the frame is folded back in, mirrored at the
// frame's edge (the edge pixel is its own mirror's neighbour): no light is
// lost, and since a symmetric pattern's spread is then symmetric between
// any two pixels, an even field stays even up to the edges. (Squeezing a
// footprint into the part inside the frame instead would keep the light but
// darken the edges: the pixels there would receive from neighbours on one
// side only.) The spread goes through a frame widened by the largest
// footprint, at most by the frame's own size; a footprint beyond that is
// squeezed into the widened frame.
template <class Radius>
void spreadLitPixels(BitmapFloatRGB& image, Bitmap& pattern, float kept, Radius radius)
{
    const int32_t w = image.width(), h = image.height();
    rgb* p = image.typedPixels();
    if (!p || w <= 0 || h <= 0) return;
    const size_t count = size_t(w) * size_t(h);
    std::vector<float> radii(count);
    float largest = 0.0f;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // The radii are computed first because the largest one sets the size of the widened
            // frame.
            const float r = radius(x, y);
            radii[size_t(y) * size_t(w) + size_t(x)] = r;
            largest = std::fmax(largest, std::fabs(r));
        }
    // The footprint reaches floor(max(0.5, r) + 0.5) pixels from its centre.
    const int32_t reach = int32_t(std::fmin(std::floor(std::fmax(0.5f, largest) + 0.5f), float(std::max(w, h))));
    // A largest radius of 3.2 reaches 3 pixels, so the margin is 4 and a frame 100 pixels wide is
    // worked on at 108. The scratch area then holds 9 x 9 entries.
    const int32_t margin = reach + 1;
    const int32_t W = w + 2 * margin, H = h + 2 * margin;
    BitmapFloatRGB wide;
    wide.setSize(W, H);
    rgb* q = wide.typedPixels();
    if (!q) return;
    for (size_t i = 0; i < size_t(W) * size_t(H); ++i) q[i] = rgb{0, 0, 0};
    std::vector<rgb> copy(p, p + count);
    const size_t side = size_t(2 * margin + 1);
    std::vector<rgb> scratch(side * side);
    const MipSampleParams lookup{0.0f, 30};
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const rgb c = copy[size_t(y) * size_t(w) + size_t(x)];
            // A pixel whose mean is 0, negative or NaN sends nothing out. As the image is rebuilt
            // from zero, it ends up with only what its neighbours spread onto it.
            if (!((c.r + c.g + c.b) / 3.0f > 0.0f)) continue;
            rgb* o = wide.pixelAt(x + margin, y + margin);
            o->r += kept * c.r;
            o->g += kept * c.g;
            o->b += kept * c.b;
            float r = radii[size_t(y) * size_t(w) + size_t(x)];
            const bool mirror = r < 0.0f;
            if (mirror) r = -r;
            const rgb rest{(1.0f - kept) * c.r, (1.0f - kept) * c.g, (1.0f - kept) * c.b};
            // A mirrored pattern starts at 1 and runs with scale -1, so it is turned round in both
            // directions.
            wide.splatPattern(pattern, lookup, x + margin, y + margin, r, r, rest, scratch.data(), scratch.size(),
                              mirror ? 1.0f : 0.0f, mirror ? -1.0f : 1.0f);
        }
    // Folds a widened coordinate into the frame: -1 onto 0, n onto n - 1.
    const auto fold = [](int32_t v, int32_t n) {
        while (v < 0 || v >= n) v = v < 0 ? -1 - v : 2 * n - 1 - v;
        // For n = 4, -2 folds to 1 and 5 folds to 2. The loop matters when the margin is larger
        // than the short side of the image: -9 goes to 8, then to -1, then to 0.
        return v;
    };
    for (size_t i = 0; i < count; ++i) p[i] = rgb{0, 0, 0};
    for (int32_t Y = 0; Y < H; ++Y)
        for (int32_t X = 0; X < W; ++X) {
            const rgb& s = q[size_t(Y) * size_t(W) + size_t(X)];
            // Added rather than assigned, since several widened pixels can fold onto the same one.
            rgb* t = image.pixelAt(fold(X - margin, w), fold(Y - margin, h));
            t->r += s.r;
            t->g += s.g;
            t->b += s.b;
        }
}

}  // namespace

p_glow::p_glow(Bitmap* b, float strength_, float size_) : strength(strength_), size(size_)
{
    if (b) image.assignCounted(b);
}

void p_glow::applyBuffers(bmp_multibuffers& buffers, RenderBuffers*)
{
    auto* pattern = static_cast<Bitmap*>(image.targetObject());
    BitmapFloatRGB* colour = buffers.mainColour();
    if (!pattern || !colour || !(size >= 0.0f) || !std::isfinite(size)) return;
    const float s = size;
    // `strength` is passed as the kept part, so 1 leaves the colour where it is and 0.8 spreads a
    // fifth of it.
    spreadLitPixels(*colour, *pattern, strength, [s](int32_t, int32_t) { return s; });
}

p_dof::p_dof(Bitmap* b, float distance_, float factor_, int32_t maxSize_)
    : distance(distance_), factor(factor_), maxSize(maxSize_)
{
    if (b) iris.assignCounted(b);
}

void p_dof::applyBuffers(bmp_multibuffers& buffers, RenderBuffers* auxiliary)
{
    auto* pattern = static_cast<Bitmap*>(iris.targetObject());
    BitmapFloatRGB* colour = buffers.mainColour();
    BitmapFloatGray* depth = frameDepth(buffers, auxiliary);
    if (!pattern || !colour || !depth) return;
    // maxSize is a full width: 20 allows a half-size of 9, and anything up to 2 allows 0.
    const float limit = std::fmax(0.0f, float(maxSize - 2) * 0.5f);
    const float D = distance, F = factor;
    // Nothing is kept in place: the whole colour of a pixel goes out through the iris, even in
    // focus, where the half-size is 0.
    spreadLitPixels(*colour, *pattern, 0.0f, [&](int32_t x, int32_t y) {
        const float d = depth->getPixelGray(x, y);
        // With distance 10 and factor 0.5, depth 12 gives half-size 1 and depth 4 gives -3.
        // Negative and infinite depths give 0, so the background without a surface stays sharp.
        float e = d >= 0.0f ? (d - D) * F : 0.0f;
        if (!std::isfinite(e)) e = 0.0f;
        // The sign (mirrored iris in front of the focus) survives the limit.
        return e < 0.0f ? -std::fmin(limit, -e) : std::fmin(limit, e);
    });
}

// ---------------------------------------------------------------- erosion

namespace {

// One 3 x 3 minimum step of `from` into `to` (edges repeated); for each
// pixel, the index of the pixel the minimum came from (itself on ties).
// Answers whether any value changed.
bool minimumStep(const std::vector<float>& from, std::vector<float>& to, std::vector<size_t>& source, int32_t w,
                 int32_t h)
{
    bool changed = false;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t here = size_t(y) * size_t(w) + size_t(x);
            size_t best = here;
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t nx = x + dx < 0 ? 0 : x + dx >= w ? w - 1 : x + dx;
                    const int32_t ny = y + dy < 0 ? 0 : y + dy >= h ? h - 1 : y + dy;
                    const size_t i = size_t(ny) * size_t(w) + size_t(nx);
                    // The strict comparison keeps the pixel itself on ties, so `best` differs from
                    // `here` only when the value really drops, and `changed` can rely on it.
                    if (from[i] < from[best]) best = i;
                }
            // Written to a second buffer; in place, a minimum could travel across the whole image
            // in a single step.
            to[here] = from[best];
            source[here] = best;
            changed = changed || best != here;
        }
    return changed;
}

}  // namespace

// Shrinks the opaque area by one pixel a step from each side that borders lower alpha: a 10 x 10
// block on a transparent ground is 6 x 6 after two steps. The image border does not eat into it,
// because edges are repeated.
void p_trimAlpha::applyBuffers(bmp_multibuffers& buffers, RenderBuffers*)
{
    BitmapFloatGray* alpha = buffers.alphaChannel();
    if (!alpha || steps <= 0) return;
    const int32_t w = alpha->width(), h = alpha->height();
    if (w <= 0 || h <= 0) return;
    std::vector<float> a(size_t(w) * size_t(h)), b(a.size());
    std::vector<size_t> source(a.size());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) a[size_t(y) * size_t(w) + size_t(x)] = alpha->getPixelGray(x, y);
    // More steps than the image is wide change nothing more.
    const int32_t n = steps < w + h ? steps : w + h;
    for (int32_t i = 0; i < n; ++i) {
        // When nothing changed, b equals a, so stopping before the swap still leaves the result in
        // a.
        if (!minimumStep(a, b, source, w, h)) break;
        a.swap(b);
    }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) alpha->setPixelGray(x, y, a[size_t(y) * size_t(w) + size_t(x)]);
}

// Lets near surfaces grow over farther ones. Each step takes the minimum depth of the
// neighbourhood and moves the colour from the same source pixel. The depth works only as a guide:
// its eroded copy drives the next step and is not written back.
void p_erode::applyBuffers(bmp_multibuffers& buffers, RenderBuffers* auxiliary)
{
    BitmapFloatRGB* colour = buffers.mainColour();
    BitmapFloatGray* depth = frameDepth(buffers, auxiliary);
    if (!colour || !depth || strength <= 0 || !colour->typedPixels()) return;
    const int32_t w = colour->width(), h = colour->height();
    if (w <= 0 || h <= 0 || depth->width() != w || depth->height() != h) return;
    std::vector<float> a(size_t(w) * size_t(h)), b(a.size());
    std::vector<size_t> source(a.size());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) a[size_t(y) * size_t(w) + size_t(x)] = depth->getPixelGray(x, y);
    rgb* p = colour->typedPixels();
    std::vector<rgb> before(a.size());
    const int32_t n = strength < w + h ? strength : w + h;
    for (int32_t i = 0; i < n; ++i) {
        if (!minimumStep(a, b, source, w, h)) break;
        // A source index may point to a pixel that this step has already overwritten, so the
        // colours are read from a copy.
        before.assign(p, p + a.size());
        for (size_t k = 0; k < a.size(); ++k) p[k] = before[source[k]];
        a.swap(b);
    }
}

void p_erodeAlpha::applyBuffers(bmp_multibuffers& buffers, RenderBuffers*)
{
    BitmapFloatGray* alpha = buffers.alphaChannel();
    BitmapFloatRGB* colour = buffers.mainColour();
    if (!alpha || !colour || steps <= 0) return;
    const int32_t w = alpha->width(), h = alpha->height();
    if (w <= 0 || h <= 0 || colour->width() != w || colour->height() != h) return;
    std::vector<float> a(size_t(w) * size_t(h)), b(a.size());
    std::vector<size_t> source(a.size());
    std::vector<bool> erodes(a.size());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            a[i] = alpha->getPixelGray(x, y);
            const rgb c = colour->getPixelRGB(x, y);
            // The mask is built once, since the colour does not change here. Only pixels with a
            // mean at or below `level` may lose alpha; brighter ones keep theirs, but still count
            // as neighbours in the minimum.
            erodes[i] = (c.r + c.g + c.b) / 3.0f <= level;
        }
    const int32_t n = steps < w + h ? steps : w + h;
    for (int32_t step = 0; step < n; ++step) {
        // The answer is not used, because the only drop may be at a pixel that the mask holds
        // back. The loop below finds out whether an allowed pixel changed.
        minimumStep(a, b, source, w, h);
        bool changed = false;
        for (size_t i = 0; i < a.size(); ++i)
            if (erodes[i] && b[i] != a[i]) {
                // Copied pixel by pixel instead of swapping the buffers, so that the held-back
                // pixels keep their old value for the next step.
                a[i] = b[i];
                changed = true;
            }
        if (!changed) break;
    }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) alpha->setPixelGray(x, y, a[size_t(y) * size_t(w) + size_t(x)]);
}

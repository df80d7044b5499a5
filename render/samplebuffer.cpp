#include "render/samplebuffer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

#include "gui/image.h"
#include "image/bitmap_templates.h"
#include "image/filtersplatter.h"
#include "image/multibuffers.h"
#include "core/exactsum.h"
#include "render/preview.h"

PhotonSinks SampleBuffer::photonSinks;

// ---------------------------------------------------------------- exact sums

namespace {

// A row of a bitmap's sums: the span of pixels [x0, x1] a flush added to and
// has not rewritten yet (none when x1 < x0), whether its sums were started
// from its floats in this pass, and whether a sum of it uses its high word.
// Each row's state is read and written under the lock of its row stripe
// only; four a cache line, so rows of different stripes share none.
struct alignas(16) RowState {
    int32_t x0 = 0, x1 = -1;
    uint8_t started = 0, wide = 0;
};
static_assert(sizeof(RowState) == 16, "four rows a cache line");

// What a value that does not fit becomes: itself when not a number, else an
// infinity of its sign.
inline float notFinite(float v) { return std::isnan(v) ? v : std::copysign(INFINITY, v); }

// Pages for `bytes` of sums, zero until first written; the low words ask for
// large pages (fewer faults as a frame's rows start).
void* mapSums(size_t bytes, bool large)
{
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
    if (large) madvise(p, bytes, MADV_HUGEPAGE);
#else
    (void)large;
#endif
    return p;
}

}  // namespace

struct ExactSums {
    void* bitmap = nullptr;
    float* floats = nullptr;   // the bitmap's, components a pixel
    int32_t width = 0, height = 0, components = 0;
    size_t count = 0;          // components in all
    int64_t* low = nullptr;    // per component
    int64_t* high = nullptr;   // per component; its pages untouched until a sum passes its low word
    RowState* rows = nullptr;  // per row, from a cache line's start
    ~ExactSums()
    {
        if (low) munmap(low, count * sizeof(int64_t));
        if (high) munmap(high, count * sizeof(int64_t));
        std::free(rows);
    }
};

// A row a flush added to, rewritten when it publishes.
struct SampleBuffer::DirtyRow {
    ExactSums* sums;
    int32_t row;
};

void SampleBuffer::publish(ThreadBuffer& b)
{
    for (int32_t k = 0; k < b.dirtyCount; ++k) {
        ExactSums& e = *b.dirty[k].sums;
        RowState& r = e.rows[b.dirty[k].row];
        const size_t c = size_t(e.components), row = size_t(b.dirty[k].row) * size_t(e.width);
        const size_t from = (row + size_t(r.x0)) * c, to = (row + size_t(r.x1) + 1) * c;
        const int64_t* const low = e.low;
        float* const floats = e.floats;
        if (r.wide) {
            for (size_t i = from; i < to; ++i)
                if (low[i] != kNotFiniteLow) floats[i] = sumValue(e.high[i], low[i]);
        } else {
            for (size_t i = from; i < to; ++i)
                if (low[i] != kNotFiniteLow) floats[i] = lowValue(low[i]);
        }
        r.x0 = 0, r.x1 = -1;
    }
    b.dirtyCount = 0;
}

inline void SampleBuffer::touchRow(ThreadBuffer& b, ExactSums& e, int32_t x, int32_t y)
{
    RowState& r = e.rows[y];
    if (__builtin_expect(x >= r.x0 && x <= r.x1, 1)) return;
    if (r.x0 > r.x1) {
        markRow(b, e, x, y);   // the row's first splat of this flush
        return;
    }
    if (x < r.x0) r.x0 = x;
    else r.x1 = x;
}

__attribute__((noinline)) void SampleBuffer::markRow(ThreadBuffer& b, ExactSums& e, int32_t x, int32_t y)
{
    RowState& r = e.rows[y];
    if (!r.started) {
        // The row's sums from its floats, the value each starts from, and
        // each float from its sum at once (a value below 2^-29 may lose low
        // bits): a later rewrite of a float whose sum took nothing in a
        // flush changes nothing, whichever flushes' spans cover it.
        const size_t from = size_t(y) * size_t(e.width) * size_t(e.components);
        const size_t to = from + size_t(e.width) * size_t(e.components);
        for (size_t i = from; i < to; ++i) {
            float& v = e.floats[i];
            if (!exactFits(v)) {
                v = notFinite(v);
                e.low[i] = kNotFiniteLow;
            } else if (std::fabs(v) < 0x1p10f) {
                e.low[i] = static_cast<int64_t>(double(v) * 0x1p52);
                v = lowValue(e.low[i]);
            } else {
                int64_t h = 0, l = 0;
                addWide(h, l, toFixed(v));
                e.high[i] = h, e.low[i] = l;
                v = sumValue(h, l);
                r.wide = 1;
            }
        }
        r.started = 1;
    }
    if (b.dirtyCount == kDirtyRows) publish(b);   // rows noted before this one
    b.dirty[b.dirtyCount++] = DirtyRow{&e, y};
    r.x0 = r.x1 = x;
}

// Adds c to component i of row y (noted by touchRow). The common case (the
// low word alone) inline, the rest in addExactRest.
inline void SampleBuffer::addExact(ExactSums& e, size_t i, int32_t y, float c)
{
    if (__builtin_expect(addLow(e.low[i], c), 1)) return;
    addExactRest(e, i, y, c);
}

__attribute__((noinline)) void SampleBuffer::addExactRest(ExactSums& e, size_t i, int32_t y, float c)
{
    int64_t& low = e.low[i];
    float& px = e.floats[i];
    if (low == kNotFiniteLow) {   // the float holds the sum
        if (!exactFits(c)) px += notFinite(c);
        return;
    }
    if (!exactFits(c)) {
        low = kNotFiniteLow;
        px = notFinite(c);
        return;
    }
    e.rows[y].wide = 1;
    addWide(e.high[i], low, toFixed(c));
}

ExactSums* SampleBuffer::sumsOf(void* bitmap, float* floats, int32_t width, int32_t height, int32_t components)
{
    auto find = [&](int32_t n) -> ExactSums* {
        for (int32_t i = 0; i < n; ++i) {
            ExactSums* e = sums[i].load(std::memory_order_acquire);
            if (e && e->bitmap == bitmap) return e;
        }
        return nullptr;
    };
    if (ExactSums* e = find(sumsCount.load(std::memory_order_acquire))) return e;
    std::lock_guard<std::mutex> hold(sumsLock);
    const int32_t n = sumsCount.load(std::memory_order_relaxed);
    if (ExactSums* e = find(n)) return e;
    if (n == kMaxSums || width <= 0 || height <= 0 || !floats) return nullptr;
    if (components <= 0 || size_t(width) > SIZE_MAX / sizeof(int64_t) / size_t(height) / size_t(components))
        return nullptr;
    const size_t count = size_t(width) * size_t(height) * size_t(components);
    ExactSums* e = new (std::nothrow) ExactSums();
    if (!e) return nullptr;
    e->bitmap = bitmap, e->floats = floats, e->width = width, e->height = height, e->components = components;
    // Pages first written where the splats fall.
    e->count = count;
    e->low = static_cast<int64_t*>(mapSums(count * sizeof(int64_t), true));
    e->high = static_cast<int64_t*>(mapSums(count * sizeof(int64_t), false));
    e->rows = static_cast<RowState*>(std::aligned_alloc(64, (sizeof(RowState) * size_t(height) + 63) / 64 * 64));
    if (e->rows)
        for (int32_t y = 0; y < height; ++y) new (e->rows + y) RowState();
    if (!e->low || !e->high || !e->rows) {
        delete e;
        return nullptr;
    }
    sums[n].store(e, std::memory_order_release);
    sumsCount.store(n + 1, std::memory_order_release);
    return e;
}

void SampleBuffer::dropSums()
{
    std::lock_guard<std::mutex> hold(sumsLock);
    const int32_t n = sumsCount.load(std::memory_order_relaxed);
    for (int32_t i = 0; i < n; ++i) delete sums[i].exchange(nullptr);
    sumsCount.store(0, std::memory_order_release);
}

// ---------------------------------------------------------------- buffers

SampleBuffer::SampleBuffer(Preview* p, const PixelFilterDescriptor& filter)
    : preview(p), splatter(FilterSplatter::create(filter))
{
    if (splatter) {
        reach = splatter->support() / 2 + 1;
        exact = !splatter->filter().isSinglePixel();
    }
}

SampleBuffer::~SampleBuffer()
{
    freeBuffers();
    dropSums();
    delete splatter;
}

void SampleBuffer::freeBuffers()
{
    for (int32_t t = 0; t < threads && buffers; ++t) {
        std::free(buffers[t].records);
        std::free(buffers[t].dirty);
    }
    delete[] buffers;
    buffers = nullptr;
    threads = 0;
}

bool SampleBuffer::configure(int32_t n, int32_t k, uint32_t refreshInterval)
{
    freeBuffers();
    dropSums();
    if (!splatter || n <= 0 || k < 0 || k > 24) return false;
    cap = int32_t(1) << k;
    threshold = cap / 2;
    interval = cap / 8 > 1 ? cap / 8 : 1;
    refresh = refreshInterval;
    buffers = new (std::nothrow) ThreadBuffer[size_t(n)];
    if (!buffers) return false;
    threads = n;
    for (int32_t t = 0; t < n; ++t) {
        buffers[t].records =
            static_cast<unsigned char*>(std::aligned_alloc(alignof(SampleRecord), sizeof(SampleRecord) * size_t(cap)));
        buffers[t].dirty = static_cast<DirtyRow*>(std::malloc(sizeof(DirtyRow) * size_t(kDirtyRows)));
        if (!buffers[t].records || !buffers[t].dirty) return false;
    }
    return true;
}

uint32_t SampleBuffer::stamp() const { return preview ? preview->refreshStamp() : 0; }

bool SampleBuffer::exactCell(int32_t x, int32_t y) const
{
    if (!preview) return true;
    int32_t p[2] = {x, y};
    return preview->imageToWindow(p);
}

void* SampleBuffer::reserveBytes(int32_t thread, size_t bytes)
{
    ThreadBuffer& b = buffers[thread];
    const uint32_t s = refresh != 0 ? stamp() : 0;
    if (b.count == cap) {
        flush(b, true);
        b.lastStamp = s;
    } else {
        const int32_t remaining = cap - b.count;
        const bool wanted = (remaining < threshold && remaining % interval == 0) ||
                            (refresh != 0 && uint32_t(s - b.lastStamp) > refresh);
        if (wanted && flush(b, false)) b.lastStamp = s;
    }
    void* r = b.records + b.used;
    b.used += bytes;
    ++b.count;
    return r;
}

void SampleBuffer::noteRows(ThreadBuffer& b, int64_t lo, int64_t hi)
{
    if (lo < 0) lo = 0;
    if (hi < lo) return;
    if (b.whole) return;
    const int64_t first = lo >> kStripeShift, last = hi >> kStripeShift;
    if (last - first + 1 > kMaxStripes) {
        b.whole = true;
        return;
    }
    for (int64_t i = first; i <= last; ++i) {
        const int32_t k = int32_t(i & (kStripes - 1));
        const uint64_t bit = uint64_t(1) << (k & 63);
        if (b.stripes[k >> 6] & bit) continue;
        b.stripes[k >> 6] |= bit;
        if (++b.stripeCount > kMaxStripes) {
            b.whole = true;
            return;
        }
    }
}

void SampleBuffer::noteSplat(ThreadBuffer& b, float y)
{
    // The rows every splat strategy and the table splat reach from the
    // sample's row (a position they drop reaches none).
    if (!(y > -1.0e9f && y < 1.0e9f)) return;
    const int64_t row = int64_t(int32_t(y));
    noteRows(b, row - reach, row + reach);
}

bool SampleBuffer::acquire(const ThreadBuffer& b, bool wait)
{
    if (b.shared) {
        if (wait) lock.lock();
        else if (!lock.try_lock()) return false;
    }
    if (b.whole) {
        if (wait) {
            image.lock();
        } else if (!image.try_lock()) {
            if (b.shared) lock.unlock();
            return false;
        }
        return true;
    }
    if (b.stripeCount > 0) {
        if (wait) {
            image.lock_shared();
        } else if (!image.try_lock_shared()) {
            if (b.shared) lock.unlock();
            return false;
        }
    }
    for (int32_t w = 0; w < kStripes / 64; ++w)
        for (uint64_t bits = b.stripes[w]; bits; bits &= bits - 1) {
            const int32_t i = w * 64 + __builtin_ctzll(bits);
            if (wait) {
                stripes[i].m.lock();
            } else if (!stripes[i].m.try_lock()) {
                // Lets go of the stripes below i, then of the set's lock.
                for (int32_t v = 0; v <= w; ++v)
                    for (uint64_t held = b.stripes[v]; held; held &= held - 1) {
                        const int32_t j = v * 64 + __builtin_ctzll(held);
                        if (j >= i) break;
                        stripes[j].m.unlock();
                    }
                image.unlock_shared();
                if (b.shared) lock.unlock();
                return false;
            }
        }
    return true;
}

void SampleBuffer::release(const ThreadBuffer& b)
{
    if (b.whole) {
        image.unlock();
    } else if (b.stripeCount > 0) {
        for (int32_t w = kStripes / 64 - 1; w >= 0; --w)
            for (uint64_t bits = b.stripes[w]; bits; bits &= bits - 1)
                stripes[w * 64 + __builtin_ctzll(bits)].m.unlock();
        image.unlock_shared();
    }
    if (b.shared) lock.unlock();
}

bool SampleBuffer::flush(ThreadBuffer& b, bool wait)
{
    if (!acquire(b, wait)) return false;
    flushLocked(b);
    release(b);
    for (uint64_t& w : b.stripes) w = 0;
    b.stripeCount = 0;
    b.shared = b.whole = false;
    return true;
}

void SampleBuffer::addPixel(int32_t thread, int32_t x, int32_t y, const float colour[4], int32_t blockSize)
{
    if (blockSize == 1 && !exactCell(x, y)) return;
    SampleRecord& r = reserve(thread);
    buffers[thread].shared = true;
    std::memcpy(r.f.colour, colour, sizeof r.f.colour);
    r.ix = x, r.iy = y, r.f.size = blockSize;
    r.kind = SampleRecord::previewBlock;
}

void SampleBuffer::addTargeted(int32_t thread, float x, float y, const SampleChannels& sample, float weight,
                               bmp_multibuffers* target, BitmapFloatGray* weights)
{
    // Only what the splat reads: the target's channels, packed; in one cache
    // line when they are few.
    const ChannelLayout* l = target ? &target->layout : nullptr;
    const int32_t values = l ? 3 * l->colourCount + l->scalarCount : 0;
    const bool small = values <= kPackedValues;
    SampleRecordHead* head;
    float* v;
    if (small) {
        PackedSampleRecord& p = *static_cast<PackedSampleRecord*>(reserveBytes(thread, sizeof(PackedSampleRecord)));
        p.kind = SampleRecord::packedSample;
        head = &p, v = p.packed;
    } else {
        SampleRecord& r = reserve(thread);
        r.kind = SampleRecord::filteredSample;
        head = &r, v = r.packed;
    }
    if (x > 0.0f && y > 0.0f) noteSplat(buffers[thread], y);
    if (l) {
        for (int32_t i = 0; i < l->colourCount; ++i, v += 3) copyVec3(v, sample.slot(l->colourSlot[i]));
        for (int32_t i = 0; i < l->scalarCount; ++i) *v++ = sample.scalar[l->scalarSlot[i]];
    }
    head->x = x, head->y = y, head->weight = weight;
    head->target = target, head->weights = weights;
}

void SampleBuffer::addTargetedPixel(int32_t thread, int32_t x, int32_t y, const SampleChannels& sample,
                                    bmp_multibuffers* target, BitmapFloatGray* weights)
{
    SampleRecord& r = reserve(thread);
    noteSplat(buffers[thread], float(y));
    r.sample = sample;
    r.ix = x, r.iy = y, r.weight = 1.0f;
    r.target = target, r.weights = weights;
    r.kind = SampleRecord::pixelSample;
}

void SampleBuffer::addPreviewRefresh(int32_t thread, int32_t x, int32_t y, bmp_multibuffers* target,
                                     BitmapFloatGray* weights, bool exactOnly)
{
    if (exactOnly && !exactCell(x, y)) return;
    SampleRecord& r = reserve(thread);
    buffers[thread].shared = true;
    noteRows(buffers[thread], y, y);   // the pixel is read from the image
    r.ix = x, r.iy = y;
    r.target = target, r.weights = weights;
    r.kind = SampleRecord::previewPixel;
}

void SampleBuffer::addOverlayPoint(int32_t thread, const float colour[4], float x, float y, float a, float b)
{
    SampleRecord& r = reserve(thread);
    buffers[thread].shared = true;
    std::memcpy(r.f.colour, colour, sizeof r.f.colour);
    r.x = x, r.y = y, r.f.parameters[0] = a, r.f.parameters[1] = b;
    r.kind = SampleRecord::overlayPoint;
}

bool SampleBuffer::addPhoton(int32_t thread, void* map, const void* photon, size_t bytes)
{
    if (bytes > kSamplePhotonBytes) return false;
    SampleRecord& r = reserve(thread);
    buffers[thread].shared = true;
    std::memcpy(r.f.photon, photon, bytes);
    r.f.map = map;
    r.kind = SampleRecord::photonStore;
    return true;
}

void SampleBuffer::addPreviewRedraw(int32_t thread, int32_t step, void* colour, BitmapFloatGray* weights)
{
    SampleRecord& r = reserve(thread);
    buffers[thread].shared = buffers[thread].whole = true;   // whole bitmaps are read
    r.f.size = step, r.f.cell = colour, r.weights = weights;
    r.kind = SampleRecord::previewRedraw;
}

void SampleBuffer::addDeposit(int32_t thread, void* map, void* cell, const float power[3])
{
    SampleRecord& r = reserve(thread);
    buffers[thread].shared = true;
    std::memcpy(r.f.colour, power, 3 * sizeof(float));
    r.f.map = map, r.f.cell = cell;
    r.kind = SampleRecord::deposit;
}

void SampleBuffer::flushThread(int32_t thread)
{
    if (!buffers || thread < 0 || thread >= threads) return;
    flush(buffers[thread], true);
}

void SampleBuffer::flushAll()
{
    for (int32_t t = 0; t < threads; ++t) flushThread(t);
}

void SampleBuffer::discardAll()
{
    for (int32_t t = 0; t < threads && buffers; ++t) {
        ThreadBuffer& b = buffers[t];
        b.count = 0, b.used = 0, b.lastStamp = 0, b.stripeCount = 0, b.shared = b.whole = false;
        for (uint64_t& w : b.stripes) w = 0;
    }
}

void SampleBuffer::flushLocked(ThreadBuffer& b)
{
    flushes.fetch_add(1);
    // Without a window there is no raster: preview records (blocks, pixels,
    // overlay points, redraws) have nothing to draw into. Only a flush under
    // the set's lock holds preview records.
    PGRaster* canvas = preview && b.shared ? preview->windowCanvas() : nullptr;
    // Points for the window, handed over a batch at a time.
    pgPlot points[1024];
    uint64_t pointCount = 0;
    auto plot = [&](int32_t x, int32_t y, pgColor c) {
        if (pointCount == 1024) canvas->plotList(points, pointCount), pointCount = 0;
        points[pointCount++] = pgPlot{x, y, c};
    };
    int32_t dirty[4] = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};   // first x, y, last x, y
    const SampleRecord* redraw = nullptr;
    auto windowCell = [this](int32_t x, int32_t y, int32_t out[2]) {
        out[0] = x, out[1] = y;
        preview->imageToWindow(out);
    };
    SampleChannels unpacked;   // a filtered sample's values, in the slots of its target's channels
    // A wide filter's splat of values (the target's channels in order, or a
    // weight), summed exactly; false when there are no sums (no memory).
    const FilterFootprint& fp = *splatter->footprint;
    // A filtered sample's pixels with their filter weights, worked out once
    // for every bitmap of one size it goes into (each channel and the
    // weights); table splats read their weights from the table.
    struct SplatPixel {
        int32_t x, y;
        float w;
    };
    constexpr int32_t kSplatPixels = 512;
    SplatPixel pixels[kSplatPixels];
    int32_t pixelCount = -1, pixelsWidth = 0, pixelsHeight = 0;   // -1: not worked out for this sample
    const int32_t side = fp.support <= 2 ? 2 : 2 * (fp.support / 2) + 1;
    auto walk = [&](int32_t width, int32_t height, int32_t shape, const Vec2f& p, bool table, auto&& add) {
        if (table) {
            forEachTablePixel(fp, p, width, height, add);
            return;
        }
        if (side > kSplatPixels / side) {
            forEachSplatPixel(fp, shape, p, width, height, add);
            return;
        }
        if (pixelCount < 0 || width != pixelsWidth || height != pixelsHeight) {
            pixelCount = 0, pixelsWidth = width, pixelsHeight = height;
            forEachSplatPixel(fp, shape, p, width, height,
                              [&](int32_t x, int32_t y, float w) { pixels[pixelCount++] = SplatPixel{x, y, w}; });
        }
        for (int32_t k = 0; k < pixelCount; ++k) add(pixels[k].x, pixels[k].y, pixels[k].w);
    };
    // The last bitmaps' sums (a flush splats into the same few bitmaps).
    constexpr int32_t kRecent = 4;
    const void* recentBitmap[kRecent] = {};
    ExactSums* recentSums[kRecent] = {};
    int32_t recentNext = 0;
    // The sums of bm (of `components` floats a pixel), null without them.
    auto sumsFor = [&](auto& bm, int32_t components) -> ExactSums* {
        for (int32_t k = 0; k < kRecent; ++k)
            if (recentBitmap[k] == &bm) return recentSums[k];
        float* const floats = reinterpret_cast<float*>(bm.typedPixels());
        ExactSums* e = sumsOf(&bm, floats, bm.width(), bm.height(), components);
        if (!e || e->width != bm.width() || e->height != bm.height() || e->floats != floats || !floats) return nullptr;
        recentBitmap[recentNext] = &bm, recentSums[recentNext] = e;
        recentNext = (recentNext + 1) % kRecent;
        return e;
    };
    static_assert(sizeof(rgb) == 3 * sizeof(float) && sizeof(FloatGray) == sizeof(float), "packed float pixels");
    auto exactColour = [&](BitmapFloatRGB& bm, int32_t shape, const Vec2f& p, const float* t, bool table) {
        ExactSums* const e = sumsFor(bm, 3);
        if (!e) return false;
        // The walks give pixels inside the bitmap only.
        auto add = [&](int32_t x, int32_t y, float w) {
            touchRow(b, *e, x, y);
            const size_t at = 3 * (size_t(y) * size_t(e->width) + size_t(x));
            addExact(*e, at, y, t[0] * w);
            addExact(*e, at + 1, y, t[1] * w);
            addExact(*e, at + 2, y, t[2] * w);
        };
        walk(e->width, e->height, shape, p, table, add);
        return true;
    };
    auto exactGray = [&](BitmapFloatGray& bm, int32_t shape, const Vec2f& p, float v, bool table) {
        ExactSums* const e = sumsFor(bm, 1);
        if (!e) return false;
        auto add = [&](int32_t x, int32_t y, float w) {
            touchRow(b, *e, x, y);
            addExact(*e, size_t(y) * size_t(e->width) + size_t(x), y, v * w);
        };
        walk(e->width, e->height, shape, p, table, add);
        return true;
    };
    // Every channel of the target from the sample's slots; false when one
    // channel had no sums (the rest then take the float route too).
    auto exactSample = [&](bmp_multibuffers& target, const Vec2f& p, const SampleChannels& v, bool table) {
        const ChannelLayout& l = target.layout;
        const int32_t shape = fp.support;
        for (int32_t k = 0; k < l.colourCount; ++k)
            if (target.colourChannels[k] && !sumsFor(*target.colourChannels[k], 3)) return false;
        for (int32_t k = 0; k < l.scalarCount; ++k)
            if (target.scalarChannels[k] && !sumsFor(*target.scalarChannels[k], 1)) return false;
        for (int32_t k = 0; k < l.colourCount; ++k)
            if (target.colourChannels[k])
                exactColour(*target.colourChannels[k], shape, p, v.slot(l.colourSlot[k]), table);
        for (int32_t k = 0; k < l.scalarCount; ++k)
            if (target.scalarChannels[k])
                exactGray(*target.scalarChannels[k], shape, p, v.scalar[l.scalarSlot[k]], table);
        return true;
    };
    auto splatFiltered = [&](const SampleRecordHead& h, const float* packed) {
        if (!(h.x > 0.0f && h.y > 0.0f)) return;
        const Vec2f p{h.x, h.y};
        pixelCount = -1;
        if (h.target) {
            // The packed values back in their slots, where the splat reads them.
            const ChannelLayout& l = h.target->layout;
            const float* v = packed;
            for (int32_t k = 0; k < l.colourCount; ++k, v += 3) copyVec3(unpacked.slot(l.colourSlot[k]), v);
            for (int32_t k = 0; k < l.scalarCount; ++k) unpacked.scalar[l.scalarSlot[k]] = *v++;
            if (!(exact && exactSample(*h.target, p, unpacked, false))) h.target->splatSample(*splatter, p, unpacked);
        }
        // The weight takes the same strategy as the value: a sample on a
        // pixel border reaches the same pixels in both.
        if (h.weights && !(exact && exactGray(*h.weights, fp.support, p, h.weight, false)))
            splatter->grayFilterer->splat(*h.weights, *splatter->footprint, p, h.weight);
    };
    size_t at = 0;
    for (int32_t i = 0; i < b.count; ++i) {
        SampleRecordHead* head = reinterpret_cast<SampleRecordHead*>(b.records + at);
        if (head->kind == SampleRecord::packedSample) {
            at += sizeof(PackedSampleRecord);
            splatFiltered(*head, static_cast<PackedSampleRecord*>(head)->packed);
            continue;
        }
        at += sizeof(SampleRecord);
        SampleRecord& r = *static_cast<SampleRecord*>(head);
        switch (r.kind) {
        case SampleRecord::previewBlock:
            if (!preview || redraw) break;
            if (r.f.size == 1) {
                if (!canvas) break;
                int32_t c[2];
                windowCell(r.ix, r.iy, c);
                plot(c[0], c[1], preview->colourOf(r.f.colour));
            } else if (preview->isOpen() && preview->ensureRaster()) {
                pgRect cell{r.ix, r.iy, r.f.size, r.f.size};
                preview->imageRectToWindow(cell);
                if (cell.width <= 0 || cell.height <= 0) break;
                preview->currentRaster()->fillRect(&cell, preview->colourOf(r.f.colour));
                dirty[0] = std::min(dirty[0], cell.x), dirty[1] = std::min(dirty[1], cell.y);
                dirty[2] = std::max(dirty[2], cell.x + cell.width - 1);
                dirty[3] = std::max(dirty[3], cell.y + cell.height - 1);
            }
            break;
        case SampleRecord::previewPixel: {
            publish(b);   // the pixel is read
            Bitmap* colour = r.target ? r.target->channelById(0) : nullptr;
            if (!canvas || !colour) break;
            const rgb v = colour->getPixelRGB(r.ix, r.iy);
            const float w = r.weights ? r.weights->getPixelGray(r.ix, r.iy) : 1.0f;
            const float k = w > 0.0f ? 1.0f / w : 0.0f;
            const float c[4] = {v.r * k, v.g * k, v.b * k, 1.0f};
            int32_t at[2];
            windowCell(r.ix, r.iy, at);
            plot(at[0], at[1], preview->colourOf(c));
            break;
        }
        case SampleRecord::overlayPoint:
            if (!preview || !preview->overlayCanvas()) break;
            preview->drawOverlayPoint(
                PreviewPoint{{r.f.colour[0], r.f.colour[1], r.f.colour[2], r.f.colour[3]}, r.x, r.y, r.f.parameters[0],
                             r.f.parameters[1]});
            preview->tickOverlay(r.f.parameters[0] > 0.0f);
            break;
        case SampleRecord::previewRedraw:
            publish(b);   // the whole image is read
            redraw = &r;
            break;
        case SampleRecord::filteredSample:
            splatFiltered(r, r.packed);
            break;
        case SampleRecord::pixelSample: {
            const Vec2f p{float(r.ix), float(r.iy)};
            if (r.target && !(exact && exactSample(*r.target, p, r.sample, true))) r.target->addSplat(*splatter, p, r.sample);
            if (r.weights && !(exact && exactGray(*r.weights, 0, p, 1.0f, true)))
                addSplat(*r.weights, *splatter->footprint, p, 1.0f);
            break;
        }
        case SampleRecord::photonStore:
            if (photonSinks.store) photonSinks.store(r.f.map, r.f.photon);
            break;
        case SampleRecord::deposit:
            if (photonSinks.deposit) photonSinks.deposit(r.f.map, r.f.cell, r.f.colour);
            break;
        default:
            break;
        }
    }
    // Every float equal to its sum again before the locks go.
    publish(b);
    if (redraw) {
        // A whole redraw replaces the points and blocks before it.
        if (preview && redraw->f.cell)
            preview->drawCoarse(redraw->f.size, *static_cast<Bitmap*>(redraw->f.cell), redraw->weights, nullptr);
    } else {
        if (preview && dirty[0] <= dirty[2] && dirty[1] <= dirty[3])
            preview->presentRect(pgRect{dirty[0], dirty[1], dirty[2] - dirty[0] + 1, dirty[3] - dirty[1] + 1});
        if (pointCount > 0) canvas->plotList(points, pointCount);
    }
    b.count = 0;
    b.used = 0;
}

/*
 * Hands out the pixels of a frame as records and buffers them per worker. In SampleRecordPool,
 * take serves from the calling thread's ring, and refill pulls new records from the source's next,
 * which asks the server for a coordinate through nextPixelFor. The splitting server keeps an index
 * range per thread and turns indices into pixels through the inner server's pixelAt. The pool
 * needs init first, and reset before each new pass, since that rewinds the source and empties the
 * rings.
 */
#include "render/pixelservers.h"

#include "render/pixelorders.h"

#include <cstdlib>
#include <cstring>
#include <new>

Farmable::~Farmable() = default;

pixelserver::pixelserver(int32_t w, int32_t h) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {}

void pixelserver::next(void* record, int32_t thread)
{
    int32_t xy[2];
    nextPixelFor(xy[0], xy[1], thread);
    std::memcpy(record, xy, sizeof xy);
}

void pixelserver::pixelAt(int64_t index, int32_t& x, int32_t& y)
{
    x = xOffset + int32_t(index % width);
    y = yOffset + int32_t(index / width);
}

void pixelserver::restart()
{
    totalCount = int64_t(width) * height;
    remainingCount.store(totalCount);
}

void pixelserver::setSize(int32_t w, int32_t h)
{
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    restart();
}

void pxs_scanline::restart()
{
    pixelserver::restart();
    cx = cy = 0;
}

void pxs_scanline::nextPixel(int32_t& x, int32_t& y)
{
    x = xOffset + cx, y = yOffset + cy;
    if (++cx >= width) cx = 0, ++cy;
    took();
}

void pxs_scanrow::nextPixel(int32_t& x, int32_t& y)
{
    x = xOffset + cx, y = yOffset + cy;
    if (++cy >= height) cy = 0, ++cx;
    took();
}

void pxs_scanrow::pixelAt(int64_t index, int32_t& x, int32_t& y)
{
    x = xOffset + int32_t(index / height);
    y = yOffset + int32_t(index % height);
}

pxs_thread_spliter* pxs_thread_spliter::create(pixelserver* inner, int32_t threads)
{
    if (!inner) return nullptr;
    if (threads < 1) threads = 1;
    Range* r = new (std::nothrow) Range[size_t(threads)];
    pxs_thread_spliter* s = r ? new (std::nothrow) pxs_thread_spliter(inner, r, threads) : nullptr;
    if (!s) {
        delete[] r;
        delete inner;
        return nullptr;
    }
    s->restart();
    return s;
}

pxs_thread_spliter::pxs_thread_spliter(pixelserver* i, Range* r, int32_t n)
    : pixelserver(i->width, i->height), inner(i), ranges(r), threads(n)
{
}

pxs_thread_spliter::~pxs_thread_spliter()
{
    delete inner;
    delete[] ranges;
}

void pxs_thread_spliter::restart()
{
    inner->restart();
    pixelserver::restart();
    const double n = double(totalCount);
    for (int32_t i = 0; i < threads; ++i) {
        // With 10 pixels and 4 threads the starts are 0, 2, 5 and 7. An end uses the next start's
        // formula, so the ranges meet without gap or overlap, and the last end is totalCount
        // itself, free of rounding.
        ranges[i].start = int64_t(double(i) * n / threads);
        ranges[i].end = i + 1 == threads ? totalCount : int64_t(double(i + 1) * n / threads);
        ranges[i].cursor = ranges[i].start;
    }
}

void pxs_thread_spliter::setSize(int32_t w, int32_t h)
{
    inner->setSize(w, h);
    width = inner->width, height = inner->height;
    restart();
}

void pxs_thread_spliter::nextPixelFor(int32_t& x, int32_t& y, int32_t t)
{
    if (t < 0 || t >= threads) t = 0;
    Range& mine = ranges[t];
    if (mine.cursor >= mine.end) {
        int32_t victim = -1;
        int64_t most = 0;
        for (int32_t i = 0; i < threads; ++i)
            if (ranges[i].end - ranges[i].cursor > most) most = ranges[i].end - ranges[i].cursor, victim = i;
        if (victim < 0) {
            // Callers only ask while work remains; answer the last pixel.
            x = y = 0;
            return;
        }
        Range& v = ranges[victim];
        // A victim at cursor 40 with end 100 keeps 40 to 69 and gives up 70 to 99. With one pixel
        // left, mid equals the cursor, so the thief gets that pixel and the victim's range becomes
        // empty.
        const int64_t mid = (v.cursor + v.end) / 2;
        mine.start = mine.cursor = mid;
        mine.end = v.end;
        v.end = mid;
    }
    inner->pixelAt(mine.cursor++, x, y);
    x += xOffset, y += yOffset;
    took();
}

pixelserver* createPixelServer(int32_t orderCode, int32_t splitMode, int32_t w, int32_t h, int32_t threads)
{
    PixelOrderSettings settings;
    const float p = orderCode == 4 ? 1.0f : orderCode == 7 ? 0.5f : 0.0f;
    settings.setOrder(orderCode, p, orderCode == 7 ? 0.5f : 0.0f);
    settings.splitMode = splitMode;
    return createPixelServer(settings, w, h, threads, nullptr);
}

// ---------------------------------------------------------------- record pool

SampleRecordPool::~SampleRecordPool() { release(); }

void SampleRecordPool::release()
{
    for (int32_t t = 0; t < threads && slots; ++t) std::free(slots[t].buffer);
    delete[] slots;
    slots = nullptr;
}

bool SampleRecordPool::init(Farmable* s, int32_t n, int32_t k)
{
    source = s;
    threads = n;
    return setOrder(k);
}

bool SampleRecordPool::setOrder(int32_t k)
{
    release();
    if (!source || threads <= 0 || k < 0 || k > 24) return false;
    cap = int32_t(1) << k;
    // For k = 5 the ring holds 32 records, with threshold 16 and interval 4. For k = 0 the
    // threshold is 0, so only an empty ring refills.
    threshold = cap / 2;
    interval = cap / 8 > 1 ? cap / 8 : 1;
    slots = new (std::nothrow) Slot[size_t(threads)];
    if (!slots) return false;
    for (int32_t t = 0; t < threads; ++t) {
        slots[t].grain = source->grain();
        slots[t].buffer = static_cast<unsigned char*>(std::malloc(size_t(cap) * size_t(slots[t].grain)));
        if (!slots[t].buffer) return false;
    }
    return true;
}

// The target must not exceed cap, or unread records would be overwritten. The caller holds the
// lock, because the threads share the source.
void SampleRecordPool::refill(Slot& s, int32_t thread, int32_t target)
{
    while (s.available < target && source->hasWork()) {
        source->next(s.buffer + size_t(s.write) * size_t(s.grain), thread);
        if (++s.write == cap) s.write = 0;
        ++s.available;
    }
}

// Rewrites the rings of all threads, while take uses its ring without the lock, so no worker may
// be taking records during a reset.
void SampleRecordPool::reset()
{
    if (!slots) return;
    std::lock_guard<std::mutex> g(lock);
    source->rewind();
    for (int32_t t = 0; t < threads; ++t) {
        Slot& s = slots[t];
        s.available = s.write = s.read = 0;
        refill(s, t, t % cap);
    }
}

const void* SampleRecordPool::take(int32_t thread)
{
    Slot& s = slots[thread];
    if (s.available == 0) {
        std::lock_guard<std::mutex> g(lock);
        refill(s, thread, cap);
    } else if (s.available < threshold && s.available % interval == 0 && lock.try_lock()) {
        // A thread that still has records does not wait: with 32 slots it tries the lock at 12, 8
        // and 4 records left, and goes on with what it has if another thread holds it.
        refill(s, thread, cap);
        lock.unlock();
    }
    if (s.available == 0) return nullptr;
    const void* r = s.buffer + size_t(s.read) * size_t(s.grain);
    if (++s.read == cap) s.read = 0;
    --s.available;
    // The pointer leads into the ring and holds until this thread's next take, whose refill may
    // overwrite the slot.
    return r;
}

bool SampleRecordPool::takePixel(int32_t thread, int32_t& x, int32_t& y)
{
    const void* r = take(thread);
    if (!r) return false;
    int32_t xy[2];
    std::memcpy(xy, r, sizeof xy);
    x = xy[0], y = xy[1];
    return true;
}

int32_t SampleRecordPool::levelForSize(int32_t order, int32_t threads, int64_t records, int32_t minimumSplit)
{
    const int64_t per = int64_t(threads > 0 ? threads : 1) * (minimumSplit > 0 ? minimumSplit : 1);
    int32_t k = 0;
    // 640 x 480 records for 8 threads with a minimum split of 4 give 307200 / 32 = 9600, which
    // takes 13 halvings to reach 1, so k is 13 unless order is smaller.
    for (int64_t q = records / per; q > 1; q >>= 1) ++k;
    if (k < 1) k = 1;
    return k < order ? k : order;
}

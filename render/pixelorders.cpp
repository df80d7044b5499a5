/*
 * Decides in which order a render pass hands out its pixels. createPixelServer() turns the
 * settings into one shared order, a thread splitter or a bucket grid, and createOrderServer()
 * builds the single orders that all three rest on. A server is restarted before use, then gives
 * one pixel per call until nothing remains; coordinates are worked out inside its own rectangle
 * and shifted by its offsets on the way out. The pattern orders mark a pixel as visited when they
 * queue it, while buckets nest a complete server per rectangle and use one more server to order
 * the rectangles themselves.
 */
#include "render/pixelorders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/ranmar.h"
#include "image/bitmap.h"

// ---------------------------------------------------------------- settings

PixelOrderRecord::PixelOrderRecord(const PixelOrderRecord& o)
    : code(o.code), flags(o.flags)
{
    parameters[0] = o.parameters[0], parameters[1] = o.parameters[1];
    // The member initializer has already set bitmap to null, so this only adds a reference and
    // releases nothing.
    setBitmap(o.bitmap);
}

PixelOrderRecord& PixelOrderRecord::operator=(const PixelOrderRecord& o)
{
    if (this == &o) return *this;
    parameters[0] = o.parameters[0], parameters[1] = o.parameters[1];
    code = o.code, flags = o.flags;
    setBitmap(o.bitmap);
    return *this;
}

PixelOrderRecord::~PixelOrderRecord() { setBitmap(nullptr); }

// Takes a counted reference and drops the one held before; null just drops it. Copying, resetting
// and destroying all go through here, so the count stays balanced.
void PixelOrderRecord::setBitmap(Bitmap* b)
{
    // Retain comes before release: when b is the bitmap already held and this is its last
    // reference, the other order would destroy it before it is stored again.
    if (b) b->retain();
    if (bitmap) bitmap->release();
    bitmap = b;
}

void PixelOrderRecord::reset()
{
    code = 0, flags = 0;
    parameters[0] = parameters[1] = 0.0f;
    setBitmap(nullptr);
}

// Overwrites the split mode, the splits per thread and the bucket order as well, so setSplit() or
// a custom bucket order has to be applied after this call to survive. The sizes a and b are left
// as they were.
void PixelOrderSettings::setOrder(int32_t code, float p0, float p1, int32_t f, Bitmap* bitmap)
{
    order.reset();
    order.code = code;
    order.parameters[0] = p0, order.parameters[1] = p1;
    order.flags = f;
    order.setBitmap(bitmap);
    bucketOrder.reset();
    splitsPerThread = 1;
    splitMode = (code == 1 || code == 2) ? 4 : 5;
}

void PixelOrderSettings::setSplit(int32_t mode, int32_t sizeX, int32_t sizeY, int32_t splits)
{
    splitMode = mode;
    // Only the values that belong to the chosen mode are stored; the others keep what an earlier
    // call gave them.
    if (mode == 1) splitsPerThread = splits;
    if (mode == 2 || mode == 3) a = sizeX, b = sizeY;
}

// ---------------------------------------------------------------- progressive

pxs_progressive::pxs_progressive(int32_t w, int32_t h) : pixelserver(w, h)
{
    setThreadCount(1);
    restart();
}

// Gives each thread a level above any block size, so that its first report counts. restart()
// leaves this table alone, so levels reached in an earlier pass last until this is called again.
void pxs_progressive::setThreadCount(int32_t n)
{
    levels.assign(size_t(n > 0 ? n : 1), 0x7FFFFFFF);
    cursorThread = 0;
}

// Returns true only for the report that brings the last lagging thread down to m. With two threads
// and blocks of 8, the first report of 8 gives false, the other thread's gives true, and any
// repeat gives false because the level did not fall.
bool pxs_progressive::levelReached(int32_t m, int32_t thread)
{
    const int32_t n = int32_t(levels.size());
    if (thread < 0 || thread >= n) thread = 0;
    if (m >= levels[size_t(thread)]) return false;
    levels[size_t(thread)] = m;
    for (int32_t k = 0; k < n; ++k) {
        // The search starts at the thread that was found lagging last time, so while that one is
        // still behind the loop ends at its first look.
        const int32_t i = (cursorThread + k) % n;
        if (levels[size_t(i)] > m) {
            cursorThread = i;
            return false;
        }
    }
    return true;
}

void pxs_progressive::restart()
{
    pixelserver::restart();
    // The first block is the smallest power of two not below half the shorter side: 100 x 60 gives
    // half = 30 and block = 32. Halving a power of two ends exactly at 1, which the last level
    // needs to reach every pixel. When half is 1 or less, a single level of block 1 covers the
    // image.
    const int32_t half = std::min(width, height) / 2;
    block = 1;
    if (half > 1)
        while (block < half) block <<= 1;
    step = block;
    x = y = 0;
    firstLevel = true;
    lastBlock = block;
    settle();
}

// Rows of a later level alternate: a row on a multiple of 2B holds only the
// odd multiples of B, a row on an odd multiple of B holds every multiple.
void pxs_progressive::settle()
{
    // Each turn either accepts the cursor, moves on a row or halves the block. On 4 x 4 the first
    // level gives 4 pixels with block 2; block 1 then adds x = 1, 3 on rows 0 and 2 and all four
    // pixels on rows 1 and 3, which makes 16 with no repeat.
    while (block > 0) {
        if (x < width && y < height) return;
        if (x >= width) {
            y += block;
            if (y < height) {
                if (firstLevel || (y / block) % 2 != 0) x = 0, step = block;
                else x = block, step = 2 * block;
                continue;
            }
        }
        // The level is done.
        firstLevel = false;
        block /= 2;
        if (block <= 0) return;
        y = 0;
        x = block, step = 2 * block;
    }
}

void pxs_progressive::nextPixel(int32_t& px, int32_t& py)
{
    px = xOffset + x, py = yOffset + y;
    // Saved before settle(), which may already halve block for the pixel after this one.
    lastBlock = block;
    x += step;
    settle();
    took();
}

void pxs_progressive::next(void* record, int32_t thread)
{
    int32_t r[3];
    nextPixelFor(r[0], r[1], thread);
    // Read only after the pixel has been taken, because taking it is what sets lastBlock. The
    // three ints fill the 12 bytes that grain() announces.
    r[2] = lastBlock;
    std::memcpy(record, r, sizeof r);
}

// ---------------------------------------------------------------- random

pxs_random::pxs_random(int32_t w, int32_t h, float p, int32_t f, Bitmap* b)
    : pixelserver(w, h), bitmap(b), parameter(p), flags(f)
{
    if (bitmap) bitmap->retain();
    // The permutation has to exist before restart(), which sets the remaining count to zero when
    // it finds none.
    build();
    restart();
}

pxs_random::~pxs_random()
{
    if (bitmap) bitmap->release();
}

// Sort key of a pixel from the bitmap. Placement 0 stretches the bitmap over the image, 4 tiles
// it, 6 centres it and 2 leaves it at the top left corner; pixels beyond its edges get key 0.
float pxs_random::keyOf(int32_t x, int32_t y)
{
    Bitmap& b = *bitmap;
    const int32_t bw = b.width(), bh = b.height();
    rgba c{0.0f, 0.0f, 0.0f, 0.0f};
    const int32_t placement = flags & 6;
    if (placement == 0) {
        c = b.sampleRGBA(float(x) / float(width), float(y) / float(height));
    } else {
        int32_t bx = x, by = y;
        // Centring subtracts half the size difference: with an image 100 wide and a bitmap 40
        // wide, x = 30 reads column 0 and x = 69 column 39.
        if (placement == 4) bx = x % bw, by = y % bh;
        else if (placement == 6) bx = x - (width - bw) / 2, by = y - (height - bh) / 2;
        if (bx >= 0 && by >= 0 && bx < bw && by < bh) c = b.getPixelRGBA(bx, by);
    }
    float v;
    // Without a channel bit the key is the mean of the colours times alpha; otherwise the selected
    // channels are summed.
    if (flags < 16) {
        v = (c.r + c.g + c.b) / 3.0f * c.a;
    } else {
        v = 0.0f;
        if (flags & 16) v += c.r;
        if (flags & 32) v += c.g;
        if (flags & 64) v += c.b;
        if (flags & 128) v += c.a;
    }
    // Cells are sorted by ascending key, so the sign flip serves the bright pixels first.
    return (flags & 1) ? -v : v;
}

void pxs_random::build()
{
    // Marked as not built until the end, so a failed allocation leaves valid() false and a later
    // setSize() tries again.
    builtW = builtH = -1;
    const size_t n = size_t(width) * size_t(height);
    try {
        cells.assign(n, Cell{0, 0, 0.0f});
    } catch (...) {
        cells.clear();
        return;
    }
    size_t i = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) cells[i++] = Cell{x, y, 0.0f};
    // The generator is local and has a fixed seed, so the same size, parameter and bitmap give the
    // same order every time.
    RanmarGenerator g(180315475u);
    const bool sorted = bitmap && bitmap->hasPixels() && bitmap->width() > 0 && bitmap->height() > 0;
    if (!sorted) {
        for (size_t k = 0; k < n; ++k) {
            const float u = g.next();
            // The parameter limits the swap partners: 0.25 with 1000 cells picks them from the
            // first 250, and 0 always picks cell 0, which only rotates the row order by one. The
            // remainder keeps j inside the table when the parameter exceeds 1.
            const size_t j = size_t(int64_t(u * parameter * float(n))) % n;
            std::swap(cells[k], cells[j]);
        }
    } else {
        // The jittered key is stored in the cell because the comparison must see the same value
        // each time; drawing the jitter while sorting would break the ordering.
        for (Cell& c : cells) c.key = keyOf(c.x, c.y) + parameter * g.next();
        if (n >= 2)
            std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
                // Equal keys fall back to row, then column, so no two cells tie and the result
                // does not depend on how the sort treats equal elements.
                if (a.key != b.key) return a.key < b.key;
                if (a.y != b.y) return a.y < b.y;
                return a.x < b.x;
            });
    }
    builtW = width, builtH = height;
}

void pxs_random::setSize(int32_t w, int32_t h)
{
    w = w > 0 ? w : 0, h = h > 0 ? h : 0;
    const bool changed = w != builtW || h != builtH;
    // build() and restart() both read width and height, so the new size is stored first.
    width = w, height = h;
    // A resized grid gets a permutation of its own cells.
    if (changed) build();
    restart();
}

void pxs_random::restart()
{
    pixelserver::restart();
    // Without its permutation the server has nothing to hand out.
    if (!valid()) remainingCount.store(0);
    cursor = 0;
}

void pxs_random::nextPixel(int32_t& x, int32_t& y)
{
    // A call past the end repeats the last cell instead of reading outside the table.
    const Cell& c = cells[cursor < cells.size() ? cursor : cells.size() - 1];
    ++cursor;
    x = xOffset + c.x, y = yOffset + c.y;
    took();
}

// Looks up a position without moving the cursor or the remaining count. A negative index becomes a
// huge unsigned value and so gives the last cell too.
void pxs_random::pixelAt(int64_t index, int32_t& x, int32_t& y)
{
    const Cell& c = cells[size_t(index) < cells.size() ? size_t(index) : cells.size() - 1];
    x = xOffset + c.x, y = yOffset + c.y;
}

// ---------------------------------------------------------------- buckets

pxs_buckets* pxs_buckets::create(const PixelOrderSettings& s, int32_t mode, int32_t a, int32_t b, int32_t w,
                                 int32_t h, int32_t threads, RenderView* view)
{
    pxs_buckets* p = new (std::nothrow) pxs_buckets(s, mode, a, b, w, h, threads, view);
    // A grid that lacks one of its servers cannot be used, so it is deleted here and the caller
    // sees the same null as for a failed allocation.
    if (p && !p->valid()) {
        delete p;
        return nullptr;
    }
    return p;
}

pxs_buckets::pxs_buckets(const PixelOrderSettings& s, int32_t m, int32_t a, int32_t b, int32_t w, int32_t h,
                         int32_t n, RenderView* v)
    : pixelserver(w, h), pixelOrder(s.order), bucketOrderRecord(s.bucketOrder), view(v),
      threads(n > 0 ? n : 1), mode(m), pa(a), pb(b)
{
    // Both tables need one entry per thread before restart(), which hands every thread its first
    // bucket.
    current.assign(size_t(threads), -1);
    sharers.assign(size_t(threads), 1);
    restart();
}

pxs_buckets::~pxs_buckets() { clearGrid(); }

void pxs_buckets::clearGrid()
{
    // The grid owns its servers. After a build that stopped halfway some entries are still null,
    // which delete accepts.
    for (pixelserver* p : buckets) delete p;
    buckets.clear();
    rects.clear();
    delete bucketOrder;
    bucketOrder = nullptr;
}

void pxs_buckets::build()
{
    clearGrid();
    ok = false;
    int32_t m = mode, a = pa, b = pb;
    if (m == 1) {
        // The bucket count as a grid: c x d with c the largest divisor not
        // above the square root; more columns for a landscape image.
        const int32_t n = std::max(1, std::abs(a));
        int32_t c = 1;
        for (int32_t k = int32_t(std::floor(std::sqrt(double(n)))); k >= 1; --k)
            if (n % k == 0) {
                c = k;
                break;
            }
        const int32_t d = n / c;
        const bool landscape = height < width;
        if ((landscape && a >= 0) || (!landscape && a < 0)) a = d, b = c;
        else a = c, b = d;
        m = 2;
    }
    a = std::max(1, a), b = std::max(1, b);
    if (m == 3) {
        // Rounds up, so a narrower last column takes the rest: width 100 with buckets of 32 gives
        // 4 columns, the last 4 pixels wide. The outer limit keeps one column for an image of
        // width 0.
        cols = std::max(1, (width - 1) / a + 1);
        rowCount = std::max(1, (height - 1) / b + 1);
    } else {
        // No more columns than pixels, so a column is at least one pixel wide unless the image
        // itself is empty.
        cols = std::max(1, std::min(width, a));
        rowCount = std::max(1, std::min(height, b));
    }
    const size_t count = size_t(cols) * size_t(rowCount);
    try {
        buckets.assign(count, nullptr);
        rects.assign(count * 4, 0);
    } catch (...) {
        buckets.clear();
        return;
    }
    const float cw = float(width) / float(cols), ch = float(height) / float(rowCount);
    for (int32_t j = 0; j < rowCount; ++j)
        for (int32_t k = 0; k < cols; ++k) {
            int32_t x0, x1, y0, y1;
            if (m == 3) {
                x0 = k * a, y0 = j * b;
                x1 = std::min(width, x0 + a), y1 = std::min(height, y0 + b);
            } else {
                // The left edge of a column uses the same expression as the right edge of the one
                // before it, so they meet without gap or overlap. Width 10 in 3 columns gives 0-3,
                // 3-6 and 6-10; the last edge is the width itself, so rounding cannot lose pixels.
                x0 = int32_t(float(k) * cw), y0 = int32_t(float(j) * ch);
                x1 = k + 1 == cols ? width : int32_t(float(k + 1) * cw);
                y1 = j + 1 == rowCount ? height : int32_t(float(j + 1) * ch);
            }
            const size_t i = size_t(j) * size_t(cols) + size_t(k);
            int32_t* r = &rects[4 * i];
            r[0] = x0, r[1] = y0, r[2] = std::max(0, x1 - x0), r[3] = std::max(0, y1 - y0);
            // Each bucket counts as an image of its own served to one thread, so a pattern starts
            // afresh in every bucket. A null return leaves ok false, and the partial grid is freed
            // by the next clearGrid().
            pixelserver* p = createOrderServer(pixelOrder, r[2], r[3], 1, view);
            if (!p) return;
            p->xOffset = x0, p->yOffset = y0;
            p->restart();
            buckets[i] = p;
        }
    // Here a pixel stands for a bucket: the order runs over an image of cols x rowCount.
    bucketOrder = createOrderServer(bucketOrderRecord, cols, rowCount, 1, view);
    if (!bucketOrder) return;
    builtW = width, builtH = height;
    ok = true;
}

void pxs_buckets::bucketRect(int32_t index, int32_t out[4]) const
{
    for (int k = 0; k < 4; ++k) out[k] = rects[size_t(4 * index + k)];
}

void pxs_buckets::restart()
{
    pixelserver::restart();
    // The grid is rebuilt only when the size has changed or the last build failed; otherwise its
    // servers are just restarted.
    if (builtW != width || builtH != height || !ok) build();
    if (!ok) {
        remainingCount.store(0);
        return;
    }
    for (pixelserver* p : buckets) p->restart();
    bucketOrder->restart();
    std::fill(current.begin(), current.end(), -1);
    std::fill(sharers.begin(), sharers.end(), 1);
    for (int32_t t = 0; t < threads; ++t) giveBucket(t);
    // giveBucket() raises the count of the joining thread and of one partner only, so the counts
    // are taken again from scratch. Three threads on a single bucket leave it with 3, 2 and 2; the
    // recount gives each of them 3.
    std::fill(sharers.begin(), sharers.end(), 1);
    // Threads that joined a bucket at the start share it.
    for (int32_t t = 0; t < threads; ++t)
        for (int32_t u = 0; u < threads; ++u)
            if (u != t && current[size_t(t)] >= 0 && current[size_t(u)] == current[size_t(t)]) ++sharers[size_t(t)];
}

// Gives thread t the next untouched bucket, or else lets it join the busiest one; current becomes
// -1 when no other thread has pixels left.
void pxs_buckets::giveBucket(int32_t t)
{
    if (bucketOrder->hasWork()) {
        int32_t bx, by;
        bucketOrder->nextPixel(bx, by);
        current[size_t(t)] = bx + by * cols;
        return;
    }
    int32_t best = -1;
    int64_t most = 0;
    for (int32_t u = 0; u < threads; ++u) {
        const int32_t k = current[size_t(u)];
        if (u == t || k < 0) continue;
        const int64_t left = buckets[size_t(k)]->remaining();
        if (left <= 0) continue;
        // Compares the work left per sharer: 900 pixels shared by three count as 300 and lose to
        // 400 held by one thread. A bucket with fewer pixels than sharers still counts as 1, so it
        // is not passed over.
        int64_t per = left / sharers[size_t(u)];
        if (per == 0) per = 1;
        if (per > most) most = per, best = u;
    }
    if (best < 0) {
        current[size_t(t)] = -1;
        return;
    }
    current[size_t(t)] = current[size_t(best)];
    ++sharers[size_t(t)];
    ++sharers[size_t(best)];
}

void pxs_buckets::nextPixelFor(int32_t& x, int32_t& y, int32_t t)
{
    if (t < 0 || t >= threads) t = 0;
    // New buckets may be empty (a zero-size image): keep asking while any
    // bucket holds pixels.
    for (int32_t guard = 0; guard <= int32_t(buckets.size()) + threads; ++guard) {
        const int32_t k = current[size_t(t)];
        if (k >= 0 && buckets[size_t(k)]->hasWork()) break;
        // Has to be asked before giveBucket(), since taking the last bucket empties the order. A
        // fresh bucket has one worker, so its count goes back to 1.
        const bool fresh = bucketOrder->hasWork();
        giveBucket(t);
        if (fresh) sharers[size_t(t)] = 1;
    }
    const int32_t k = current[size_t(t)];
    if (k < 0 || !buckets[size_t(k)]->hasWork()) {
        // Callers only ask while work remains; find it anywhere.
        for (size_t i = 0; i < buckets.size(); ++i)
            if (buckets[i]->hasWork()) {
                current[size_t(t)] = int32_t(i);
                break;
            }
    }
    pixelserver* p = buckets[size_t(current[size_t(t)] >= 0 ? current[size_t(t)] : 0)];
    // The inner server adds the bucket's origin and keeps the bucket's own count, which
    // giveBucket() compares; the grid then adds its own offset and counts the pixel for the whole
    // image.
    p->nextPixelFor(x, y, 0);
    x += xOffset, y += yOffset;
    took();
}

// ---------------------------------------------------------------- visited bits

bool pxs_bitArrayed::resetBits(int32_t width, int32_t height)
{
    const size_t n = size_t(width > 0 ? width : 0) * size_t(height > 0 ? height : 0);
    try {
        // Rounded up to whole words: 65 pixels take two.
        bits.assign((n + 63) / 64, 0);
    } catch (...) {
        // No bit may be touched after a failure, which is why both users check the result and drop
        // their remaining count to 0.
        bits.clear();
        w = 0;
        return false;
    }
    w = width;
    return true;
}

// ---------------------------------------------------------------- worms

namespace {

// Indexed by direction: 0 and 1 step along x, 2 and 3 along y.
const int32_t kStepX[4] = {-1, 1, 0, 0};
const int32_t kStepY[4] = {0, 0, -1, 1};

}  // namespace

pxs_worm::pxs_worm(int32_t w, int32_t h, int32_t n, int32_t f, RenderView* v)
    : pixelserver(w, h), view(v), flags(f), random(180315475u)
{
    try {
        worms.resize(size_t(n > 0 ? n : 1));
    } catch (...) {
        return;
    }
    restart();
}

// Empties every frontier and plants one seed pixel in the first worm; the others start by taking
// from it. The generator is not seeded again, so another pass walks differently.
void pxs_worm::restart()
{
    pixelserver::restart();
    ok = resetBits(width, height);
    if (!ok) {
        remainingCount.store(0);
        return;
    }
    for (Worm& w : worms) {
        w.list.clear();
        w.list.reserve(1000);
        for (uint32_t& k : w.weights) k = 0;
        w.generation = 1;
        w.pushed = 1;
    }
    if (width > 0 && height > 0) {
        const int32_t sx = int32_t(random.next() * float(width));
        const int32_t sy = int32_t(random.next() * float(height));
        // The seed is marked before it is queued, like every later entry, or a neighbour could
        // queue it a second time.
        visit(sx, sy);
        push(worms[0], sx, sy, 1, 0);
    }
    for (Worm& w : worms) w.lastDirection = int32_t(random.next() * 4.0f) & 3;
}

void pxs_worm::push(Worm& w, int32_t x, int32_t y, uint32_t weight, int32_t direction)
{
    // Growth to twice the capacity plus one keeps the frontier's cost linear.
    if (w.list.size() == w.list.capacity()) w.list.reserve(w.list.capacity() * 2 + 1);
    w.list.push_back(Entry{x, y, weight, direction});
}

// Takes one entry off the worm's frontier, queues its unvisited neighbours and returns it. The
// list must not be empty.
pxs_worm::Entry pxs_worm::step(Worm& w)
{
    // generation is 1 on every entry, so b starts as 1: a direction has weight 0 until the worm
    // has walked it and 1 afterwards.
    uint32_t b = 2u - w.generation;
    w.generation = 1;
    w.weights[w.lastDirection] = b;
    const size_t count = w.list.size();
    const size_t last = std::min(count, size_t(w.pushed > 0 ? w.pushed : 0));
    for (size_t i = count - last; i < count; ++i) w.list[i].weight = b;

    int32_t c = 0;
    // c counts back from the end of the frontier: 2 to 100 at every step with flag 2, otherwise 10
    // to 100 in about one step of ten. If the frontier is not longer than c, the newest entry is
    // taken instead.
    if (flags & 2) c = int32_t(random.next() * 99.0f + 2.0f);
    else if (random.next() < 0.1f) c = int32_t(random.next() * 91.0f + 10.0f);

    Entry e;
    if (c > 0 && size_t(c) < count && w.list[count - 1].weight >= w.list[count - size_t(c)].weight) {
        e = w.list[count - size_t(c)];
        w.list.erase(w.list.begin() + std::ptrdiff_t(count - size_t(c)));
        b = e.weight;
    } else {
        e = w.list.back();
        w.list.pop_back();
    }
    w.lastDirection = e.direction & 3;

    // Lowest score first, highest last, the two between by weight.
    const int32_t r = int32_t(random.next() * 4.0f);
    int32_t rank[4] = {0, 1, 2, 3};
    uint32_t score[4];
    // The weight decides, and the rotated index in the low two bits only breaks ties, so no two
    // scores are equal. With weights 1, 0, 0, 0 and r = 2 the scores are 6, 3, 0, 1 and the
    // ranking 2, 3, 1, 0; the swap below then orders the middle pair by index, giving 2, 1, 3, 0.
    for (int32_t d = 0; d < 4; ++d) score[d] = w.weights[d] * 4u + uint32_t((d + r) & 3);
    std::sort(rank, rank + 4, [&](int32_t a, int32_t b2) { return score[a] < score[b2]; });
    if (w.weights[rank[2]] < w.weights[rank[1]] || (w.weights[rank[2]] == w.weights[rank[1]] && rank[2] < rank[1]))
        std::swap(rank[1], rank[2]);

    int32_t pushed = 0;
    for (int32_t k = 0; k < 4; ++k) {
        // The last entry pushed is normally the next one taken, so the reversed order makes the
        // worm go on in its lowest ranked free direction.
        const int32_t d = (flags & 1) ? rank[k] : rank[3 - k];
        const int32_t nx = e.x + kStepX[d], ny = e.y + kStepY[d];
        // visit() comes last because it sets the bit: a pixel outside the image must not reach it,
        // and marking at queue time keeps two worms from queuing the same pixel.
        if (nx < 0 || ny < 0 || nx >= width || ny >= height || !visit(nx, ny)) continue;
        push(w, nx, ny, b, d);
        ++pushed;
    }
    w.pushed = pushed;
    return e;
}

void pxs_worm::nextPixelFor(int32_t& x, int32_t& y, int32_t thread)
{
    Worm& mine = worms[size_t(thread >= 0 && size_t(thread) < worms.size() ? thread : 0)];
    if (mine.list.empty()) {
        Worm* longest = &worms[0];
        for (Worm& w : worms)
            if (w.list.size() > longest->list.size()) longest = &w;
        if (!longest->list.empty()) {
            // The stolen pixel is not delivered here but queued for this thread, and the step at
            // the end of the function hands it out.
            const Entry e = step(*longest);
            push(mine, e.x, e.y, 1, e.direction);
            const int32_t nx = e.x + int32_t(random.next() * 3.0f - 1.0f);
            const int32_t ny = e.y + int32_t(random.next() * 3.0f - 1.0f);
            // step() has just marked all side neighbours of e for the longest worm, so only a
            // diagonal offset can still add a pixel and give this thread a trail of its own.
            if (nx >= 0 && ny >= 0 && nx < width && ny < height && visit(nx, ny)) push(mine, nx, ny, 1, 0);
        } else {
            // Every frontier is empty only once the walks covered the image;
            // a caller asking past the end gets a fresh unvisited pixel if any.
            for (int32_t j = 0; j < height && mine.list.empty(); ++j)
                for (int32_t i = 0; i < width; ++i)
                    if (visit(i, j)) {
                        push(mine, i, j, 1, 0);
                        break;
                    }
            if (mine.list.empty()) {
                // Nothing was handed out, so took() is not called.
                x = xOffset, y = yOffset;
                return;
            }
        }
    }
    const Entry e = step(mine);
    x = e.x + xOffset, y = e.y + yOffset;
    took();
}

// ---------------------------------------------------------------- rings

pxs_mouseTrail::pxs_mouseTrail(int32_t w, int32_t h, RenderView* v, int32_t x, int32_t y)
    : pixelserver(w, h), view(v), cx(x), cy(y)
{
    try {
        stack.resize(size_t(kStack) * 2);
    } catch (...) {
        return;
    }
    restart();
}

void pxs_mouseTrail::restart()
{
    pixelserver::restart();
    // The bits and the stack are cleared together; a queued pixel whose bit had been cleared could
    // come twice.
    ok = !stack.empty() && resetBits(width, height);
    if (!ok) remainingCount.store(0);
    r = 0, top = 0;
}

void pxs_mouseTrail::moveCentre(int32_t x, int32_t y)
{
    x = std::max(0, std::min(x, width - 1)), y = std::max(0, std::min(y, height - 1));
    if (x == cx && y == cy) return;
    // The stack is kept: its pixels are already marked as visited, so dropping them would lose
    // them. They come out before the first ring of the new centre. An unchanged centre returns
    // early and keeps its radius.
    cx = x, cy = y, r = 0;
}

void pxs_mouseTrail::plot(int32_t x, int32_t y)
{
    const int32_t px[3] = {x, x + 1, x}, py[3] = {y, y, y + 1};
    // The room on the stack is checked before visit(), so a pixel that does not fit stays unmarked
    // and can be queued later.
    for (int32_t k = 0; k < 3 && top < kStack; ++k) {
        if (px[k] < 0 || py[k] < 0 || px[k] >= width || py[k] >= height || !visit(px[k], py[k])) continue;
        stack[size_t(top) * 2] = px[k], stack[size_t(top) * 2 + 1] = py[k];
        ++top;
    }
}

void pxs_mouseTrail::drawRing()
{
    // The diagonal point (i == j) belongs to the ring too: without it the
    // rings leave the diagonals' pixels out and the order never ends.
    int32_t i = 0, j = r, d = 1 - r;
    while (i <= j && top < kStack) {
        const int32_t pts[8][2] = {{i, j}, {-i, j}, {i, -j}, {-i, -j}, {j, i}, {-j, i}, {j, -i}, {-j, -i}};
        for (const auto& p : pts) plot(cx + p[0], cy + p[1]);
        // d tells whether the next point may stay on row j or has to move one inward. Radius 3
        // runs d = -2, 1, 2 and yields (0,3), (1,3) and (2,2), which pts mirrors into the other
        // octants; the visited bits drop the duplicates.
        if (d < 0) d += 2 * i + 3;
        else d += 2 * (i - j) + 5, --j;
        ++i;
    }
}

void pxs_mouseTrail::nextPixel(int32_t& x, int32_t& y)
{
    if (top == 0) {
        // Past the farthest corner no ring can reach a pixel of the image.
        const int32_t reach = std::max(cx, width - 1 - cx) + std::max(cy, height - 1 - cy) + 2;
        // The current radius is drawn again before moving on, because a large ring can fill the
        // stack before it is complete; the visited bits let only its missing pixels through.
        drawRing();
        while (top == 0 && r <= reach) ++r, drawRing();
        // Rings cover the image; should a pixel still be left, it comes last.
        for (int32_t j = 0; j < height && top == 0; ++j)
            for (int32_t i = 0; i < width; ++i) plot(i, j);
        for (int32_t k = 0; k < top; ++k) {
            // A fixed formula picks the swap partner, so the scramble repeats from run to run. The
            // product is formed in 64 bits to avoid overflow.
            const int32_t m = int32_t((int64_t(k) * 104729 + 664296047) % top);
            std::swap(stack[size_t(k) * 2], stack[size_t(m) * 2]);
            std::swap(stack[size_t(k) * 2 + 1], stack[size_t(m) * 2 + 1]);
        }
        if (top == 0) {
            x = xOffset, y = yOffset;
            return;
        }
    }
    --top;
    x = stack[size_t(top) * 2] + xOffset, y = stack[size_t(top) * 2 + 1] + yOffset;
    took();
}

// ---------------------------------------------------------------- factories

pixelserver* createOrderServer(const PixelOrderRecord& r, int32_t w, int32_t h, int32_t threads, RenderView* view)
{
    pixelserver* s = nullptr;
    switch (r.code) {
    case 2: s = new (std::nothrow) pxs_scanrow(w, h); break;
    case 3: s = new (std::nothrow) pxs_progressive(w, h); break;
    case 4:
    case 8: {
        // Code 4 ignores any bitmap or flags in the record. Code 8 without a usable bitmap falls
        // back to the same shuffle inside build().
        pxs_random* p = new (std::nothrow)
            pxs_random(w, h, r.parameters[0], r.code == 8 ? r.flags : 0, r.code == 8 ? r.bitmap : nullptr);
        if (p && !p->valid()) delete p, p = nullptr;
        s = p;
        break;
    }
    case 5:
    case 6: {
        // One worm per thread; within a bucket that means a single one.
        pxs_worm* p = new (std::nothrow) pxs_worm(w, h, threads, r.code == 6 ? 2 : 0, view);
        if (p && !p->valid()) delete p, p = nullptr;
        s = p;
        break;
    }
    case 7: {
        // The parameters are fractions of the size: 0.5 on a width of 200 puts the centre at 100.
        // In a bucket grid the size is the bucket's, so each bucket has its own centre.
        pxs_mouseTrail* p = new (std::nothrow) pxs_mouseTrail(w, h, view, int32_t(float(w) * r.parameters[0]),
                                                              int32_t(float(h) * r.parameters[1]));
        if (p && !p->valid()) delete p, p = nullptr;
        s = p;
        break;
    }
    // Also serves code 0, which reset() leaves behind, so a cleared bucket order runs in
    // scanlines.
    default: s = new (std::nothrow) pxs_scanline(w, h); break;
    }
    return s;
}

pixelserver* createPixelServer(const PixelOrderSettings& s, int32_t w, int32_t h, int32_t threads,
                               RenderView* view)
{
    if (threads < 1) threads = 1;
    // A single thread has nothing to split, so the split mode is ignored for it.
    if (threads == 1 || s.splitMode == 5) return createOrderServer(s.order, w, h, threads, view);
    if (s.splitMode == 2 || s.splitMode == 3)
        return pxs_buckets::create(s, s.splitMode, s.a, s.b, w, h, threads, view);
    if (s.splitMode == 4) {
        pixelserver* order = createOrderServer(s.order, w, h, threads, view);
        pxs_thread_spliter* p = pxs_thread_spliter::create(order, threads);
        if (p) p->restart();
        return p;
    }
    // Mode 1 and unknown modes end here. Eight threads with 2 splits each ask for 16 buckets, a 4
    // x 4 grid; the 0 is unused because mode 1 works out both sides from the count.
    return pxs_buckets::create(s, 1, threads * s.splitsPerThread, 0, w, h, threads, view);
}

// The pixel orders beyond the plain scans and the factories that build a
// pass's server from the scene's pixel-order settings: the coarse-to-fine
// pyramid, the random permutation (shuffled or sorted by a bitmap), the
// bucket grid, and the choice between one shared order, the thread splitter
// and buckets.
//
// Conventions:
// - Like every server these are called by one thread at a time (the record
//   pool's lock); per-thread state is picked by the thread index.
// - Counts that would leave an empty grid (bucket counts, sizes, columns,
//   rows below 1) count as 1.
#pragma once

#include <cstdint>
#include <vector>

#include "core/ranmar.h"
#include "render/pixelservers.h"

class Bitmap;
class RenderView;

// One order choice: code (1 scanline, 2 scanrow, 3 progressive, 4 random,
// 5 worm, 6 frost, 7 ripples, 8 flood), two parameters, a bitmap (counted
// reference, for "flood") and flags.
struct PixelOrderRecord {
    PixelOrderRecord() = default;
    PixelOrderRecord(const PixelOrderRecord& other);
    PixelOrderRecord& operator=(const PixelOrderRecord& other);
    ~PixelOrderRecord();
    void reset();
    void setBitmap(Bitmap* b);

    float parameters[2] = {0.0f, 0.0f};
    Bitmap* bitmap = nullptr;
    int32_t code = 0;
    int32_t flags = 0;
};

// The scene's pixel-order settings ("pixelOrder", "splitScreen").
struct PixelOrderSettings {
    PixelOrderRecord order;
    PixelOrderRecord bucketOrder;
    // 1 auto buckets, 2 buckets by count, 3 buckets by size, 4 thread
    // splitter, 5 one shared order; 0 and others as 1.
    int32_t splitMode = 4;
    int32_t a = 0, b = 0;
    int32_t splitsPerThread = 1;
    // What "pixelOrder" stores with a code: the code, parameters, split mode
    // 4 for the scans and 5 for the others, one split per thread, the bucket
    // order back to scanline.
    void setOrder(int32_t code, float p0 = 0.0f, float p1 = 0.0f, int32_t flags = 0, Bitmap* bitmap = nullptr);
    // What "splitScreen" stores: the split mode by its keyword number (1
    // "auto" with splits per thread, 2 "parts" and 3 "size" with a and b,
    // 4 "betterAuto", 5 "none").
    void setSplit(int32_t mode, int32_t sizeX = 0, int32_t sizeY = 0, int32_t splits = 1);
};

// The coarse-to-fine pyramid: blocks of B pixels first, then every level
// delivers the pixels on multiples of B / 2 not delivered before. Records
// carry the block size as a third int.
class pxs_progressive final : public pixelserver {
public:
    pxs_progressive(int32_t width, int32_t height);
    int32_t grain() override { return 12; }
    void next(void* record, int32_t thread) override;
    void nextPixel(int32_t& x, int32_t& y) override;
    void restart() override;
    pxs_progressive* asProgressive() override { return this; }

    // Block size of the pixel last handed out.
    int32_t blockSize() const { return lastBlock; }
    void setThreadCount(int32_t n);
    // Records that thread t reached block size m; true when every thread has.
    bool levelReached(int32_t m, int32_t thread);

private:
    void settle();   // moves the cursor to the next pixel of the image
    std::vector<int32_t> levels;
    int32_t cursorThread = 0;
    int32_t block = 1, step = 1, x = 0, y = 0, lastBlock = 1;
    bool firstLevel = true;
};

// A permutation of all pixels: shuffled (range: the first range x n records
// are swap partners) or, with a bitmap, sorted by its brightness plus jitter.
// The permutation is rebuilt whenever the size changes.
class pxs_random final : public pixelserver {
public:
    pxs_random(int32_t width, int32_t height, float parameter, int32_t flags, Bitmap* bitmap);
    ~pxs_random() override;
    void nextPixel(int32_t& x, int32_t& y) override;
    void pixelAt(int64_t index, int32_t& x, int32_t& y) override;
    void restart() override;
    void setSize(int32_t width, int32_t height) override;
    // False when the permutation could not be allocated.
    bool valid() const { return builtW == width && builtH == height; }
    // The serve position, which the subframe renderer limits per step.
    void setRemaining(int64_t n) { remainingCount.store(n); }

private:
    struct Cell {
        int32_t x, y;
        float key;
    };
    void build();
    float keyOf(int32_t x, int32_t y);
    std::vector<Cell> cells;
    size_t cursor = 0;
    Bitmap* bitmap;   // counted; kept so that a resized grid sorts alike
    float parameter;
    int32_t flags;
    int32_t builtW = -1, builtH = -1;
};

// The visited set of the pattern orders: one bit per pixel, set when the
// pixel has been queued or delivered, so that no pixel comes twice.
class pxs_bitArrayed {
public:
    // False without memory.
    bool resetBits(int32_t width, int32_t height);
    bool visited(int32_t x, int32_t y) const
    {
        const size_t i = size_t(y) * size_t(w) + size_t(x);
        return (bits[i >> 6] >> (i & 63)) & 1u;
    }
    // Sets the bit; true when it was clear.
    bool visit(int32_t x, int32_t y)
    {
        const size_t i = size_t(y) * size_t(w) + size_t(x);
        const uint64_t m = uint64_t(1) << (i & 63);
        if (bits[i >> 6] & m) return false;
        bits[i >> 6] |= m;
        return true;
    }

private:
    std::vector<uint64_t> bits;
    int32_t w = 0;
};

// Random walks, one per thread, that eat their way through the image from
// a random seed pixel; a thread whose walk ran dry continues from a pixel of
// the longest one. Flags: 1 pushes the neighbours in ranking order instead
// of reversed, 2 ("frost") jumps 2 to 100 entries down the frontier at every
// step instead of now and then.
class pxs_worm final : public pixelserver, private pxs_bitArrayed {
public:
    pxs_worm(int32_t width, int32_t height, int32_t worms, int32_t flags, RenderView* view);
    void nextPixelFor(int32_t& x, int32_t& y, int32_t thread) override;
    void nextPixel(int32_t& x, int32_t& y) override { nextPixelFor(x, y, 0); }
    void restart() override;
    // False when the visited set could not be allocated.
    bool valid() const { return ok; }

    struct Entry {
        int32_t x, y;
        uint32_t weight;
        int32_t direction;
    };
    struct Worm {
        std::vector<Entry> list;
        uint32_t weights[4] = {0, 0, 0, 0};
        uint32_t generation = 1;
        int32_t lastDirection = 0;
        int32_t pushed = 1;
    };

private:
    void push(Worm& w, int32_t x, int32_t y, uint32_t weight, int32_t direction);
    Entry step(Worm& w);
    std::vector<Worm> worms;
    RenderView* view;
    int32_t flags;
    RanmarGenerator random;
    bool ok = false;
};

// Rings of growing radius around a centre (midpoint circles, each point
// with its right and lower neighbour so that rings leave no gaps); each
// ring's pixels are handed out in a scrambled order.
class pxs_mouseTrail final : public pixelserver, private pxs_bitArrayed {
public:
    pxs_mouseTrail(int32_t width, int32_t height, RenderView* view, int32_t centreX, int32_t centreY);
    void nextPixel(int32_t& x, int32_t& y) override;
    void restart() override;
    bool valid() const { return ok; }
    // Moves the centre; the next ring starts at radius 0 around it.
    void moveCentre(int32_t x, int32_t y);
    int32_t radius() const { return r; }

    static constexpr int32_t kStack = 1024;

private:
    void plot(int32_t x, int32_t y);
    void drawRing();
    std::vector<int32_t> stack;   // x, y pairs
    RenderView* view;
    int32_t top = 0, r = 0, cx, cy;
    bool ok = false;
};

// A grid of rectangular buckets, each with its own server; threads work in
// a bucket of their own until the bucket order runs out, then share the
// bucket with the most pixels left per sharer.
class pxs_buckets final : public pixelserver {
public:
    // Mode 1: a = bucket count (negative: prefer more rows); 2: a columns x
    // b rows; 3: buckets of a x b pixels. Null without memory.
    static pxs_buckets* create(const PixelOrderSettings& settings, int32_t mode, int32_t a, int32_t b,
                               int32_t width, int32_t height, int32_t threads, RenderView* view);
    ~pxs_buckets() override;
    void nextPixelFor(int32_t& x, int32_t& y, int32_t thread) override;
    void nextPixel(int32_t& x, int32_t& y) override { nextPixelFor(x, y, 0); }
    void restart() override;

    int32_t columns() const { return cols; }
    int32_t rows() const { return rowCount; }
    // The rectangle of a bucket: x, y, width, height.
    void bucketRect(int32_t index, int32_t out[4]) const;
    // False when a bucket's server could not be made.
    bool valid() const { return ok; }

private:
    pxs_buckets(const PixelOrderSettings& settings, int32_t mode, int32_t a, int32_t b, int32_t width,
                int32_t height, int32_t threads, RenderView* view);
    void build();
    void clearGrid();
    void giveBucket(int32_t thread);

    PixelOrderRecord pixelOrder, bucketOrderRecord;
    RenderView* view;
    int32_t threads, mode, pa, pb;
    int32_t cols = 1, rowCount = 1;
    std::vector<pixelserver*> buckets;
    std::vector<int32_t> rects;   // 4 per bucket
    pixelserver* bucketOrder = nullptr;
    std::vector<int32_t> current, sharers;
    int32_t builtW = -1, builtH = -1;
    bool ok = false;
};

// The server of an order record over an image. Null without memory.
pixelserver* createOrderServer(const PixelOrderRecord& record, int32_t width, int32_t height, int32_t threads,
                               RenderView* view);
// The server of a pass from the pixel-order settings (one thread always
// shares the order). Null without memory.
pixelserver* createPixelServer(const PixelOrderSettings& settings, int32_t width, int32_t height,
                               int32_t threads, RenderView* view);

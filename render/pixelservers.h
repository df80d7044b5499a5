// Pixel servers: the orders in which the pixels of a frame are handed to
// the workers of a sampling pass, and the per-thread record pool through
// which workers take them.
//
// Conventions:
// - Servers never lock: they are called from one thread at a time (the
//   record pool calls its source only under its lock). Only the remaining
//   count is read from other threads (for progress), so it is atomic.
// - A server hands out every pixel of its frame exactly once per restart.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

// A source of work records.
class pxs_progressive;

class Farmable {
public:
    virtual ~Farmable();
    virtual bool hasWork() = 0;
    // Bytes of one record.
    virtual int32_t grain() = 0;
    // Writes the next record for the thread.
    virtual void next(void* record, int32_t thread) = 0;
    virtual void rewind() = 0;
};

class pixelserver : public Farmable {
public:
    pixelserver(int32_t width, int32_t height);
    bool hasWork() override { return remainingCount.load(std::memory_order_relaxed) != 0; }
    int32_t grain() override { return 8; }
    void next(void* record, int32_t thread) override;
    void rewind() override { restart(); }

    virtual void nextPixelFor(int32_t& x, int32_t& y, int32_t /*thread*/) { nextPixel(x, y); }
    virtual void nextPixel(int32_t& x, int32_t& y) = 0;
    // Random access to the order.
    virtual void pixelAt(int64_t index, int32_t& x, int32_t& y);
    virtual void restart();
    virtual void setSize(int32_t width, int32_t height);
    virtual pxs_progressive* asProgressive() { return nullptr; }

    int64_t remaining() const { return remainingCount.load(std::memory_order_relaxed); }
    int64_t total() const { return totalCount; }
    int32_t width, height;
    int32_t xOffset = 0, yOffset = 0;

protected:
    std::atomic<int64_t> remainingCount{0};
    int64_t totalCount = 0;
    void took() { remainingCount.fetch_sub(1, std::memory_order_relaxed); }
};

// Rows top to bottom, each left to right.
class pxs_scanline : public pixelserver {
public:
    pxs_scanline(int32_t width, int32_t height) : pixelserver(width, height) { restart(); }
    void nextPixel(int32_t& x, int32_t& y) override;
    void restart() override;

protected:
    int32_t cx = 0, cy = 0;
};

// Columns left to right, each top to bottom.
class pxs_scanrow final : public pxs_scanline {
public:
    using pxs_scanline::pxs_scanline;
    void nextPixel(int32_t& x, int32_t& y) override;
    void pixelAt(int64_t index, int32_t& x, int32_t& y) override;
};

// Equal index ranges of an inner order, one per thread; a thread that ran
// out takes the upper half of the largest range left.
class pxs_thread_spliter final : public pixelserver {
public:
    // Takes the inner server; null without memory.
    static pxs_thread_spliter* create(pixelserver* inner, int32_t threads);
    ~pxs_thread_spliter() override;
    void nextPixelFor(int32_t& x, int32_t& y, int32_t thread) override;
    void nextPixel(int32_t& x, int32_t& y) override { nextPixelFor(x, y, 0); }
    void restart() override;
    void setSize(int32_t width, int32_t height) override;

    // Each thread advances its own cursor on every pixel: one cache line each.
    struct alignas(64) Range {
        int64_t start, end, cursor;
    };
    const Range& range(int32_t thread) const { return ranges[thread]; }

private:
    pxs_thread_spliter(pixelserver* inner, Range* ranges, int32_t threads);
    pixelserver* inner;
    Range* ranges;
    int32_t threads;
};

// The server of an order code (the "pixelOrder" codes, default parameters)
// and a split mode (render/pixelorders.h). One thread always shares the
// order. Null without memory.
pixelserver* createPixelServer(int32_t orderCode, int32_t splitMode, int32_t width, int32_t height,
                               int32_t threads);

// Per-thread rings of records filled from a source in batches under one
// lock; threads take their records without locking.
class SampleRecordPool {
public:
    SampleRecordPool() = default;
    ~SampleRecordPool();
    SampleRecordPool(const SampleRecordPool&) = delete;
    SampleRecordPool& operator=(const SampleRecordPool&) = delete;

    bool init(Farmable* source, int32_t threads, int32_t k);
    bool setOrder(int32_t k);
    // Rewinds the source; thread i starts with i mod capacity records.
    void reset();
    // The thread's next record, or null when its ring is empty and the source exhausted.
    const void* take(int32_t thread);
    bool takePixel(int32_t thread, int32_t& x, int32_t& y);
    void release();
    int32_t capacity() const { return cap; }

    // The order of a pass's pool: min(order, max(1, floor(log2(records /
    // (threads x minimum split))))).
    static int32_t levelForSize(int32_t order, int32_t threads, int64_t records, int32_t minimumSplit = 4);

private:
    // Taken from on every record by its thread: one cache line each.
    struct alignas(64) Slot {
        int32_t grain = 0;
        unsigned char* buffer = nullptr;
        int32_t available = 0, write = 0, read = 0;
    };
    void refill(Slot& s, int32_t thread, int32_t target);

    Farmable* source = nullptr;
    Slot* slots = nullptr;
    std::mutex lock;
    int32_t cap = 0, threshold = 0, interval = 1, threads = 0;
};

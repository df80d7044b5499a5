// Sample buffers: many workers write into shared image-side targets (frame
// buffer and weights, the preview, photon maps) without a lock per sample.
// Each worker appends tagged records to a buffer of its own; records are
// applied in batches. Splats into image targets lock only the row stripes
// they reach, so workers on different parts of the image flush side by side;
// every other record (preview, photon maps) also takes the set's one lock.
//
// Conventions:
// - A worker only adds to the buffer of its own thread index. A full buffer
//   waits for its locks; in its second half a buffer offers an early flush
//   every interval-th record, and when the preview's refresh stamp advanced
//   by more than the refresh interval; early flushes only try the locks.
// - Locks are taken in one order (the set's lock, the image lock, then
//   stripes upwards), all
//   a flush needs before it applies anything; a thread's records are applied
//   in the order it added them, so one thread gives the serial sums bit for
//   bit, and no two threads ever write one pixel at the same time.
// - Pointers in records are borrowed: their targets live until the records
//   are flushed.
// - A filtered sample is splatted as given (callers weight it) and its
//   weight goes into the weight bitmap.
// - The preview's refresh stamp is its clock in milliseconds; refresh
//   intervals are in milliseconds.
// - A filter wider than a pixel adds a sample to pixels other threads add
//   to as well, in an order their timing decides. Its splats (values and
//   weights) are summed exactly instead: each pixel component keeps a
//   fixed-point sum (2^-52 steps, core/exactsum.h) whose low word is the
//   one a splat touches; a row's sums start from its floats when a splat
//   first reaches the row in the pass. A flush notes the span of each row
//   it added to and rewrites those floats from their sums once, before it
//   reads the image (preview records) and before it lets go of its locks,
//   so outside a flush every float equals its sum. Integer sums do not
//   depend on their order, so neither does the frame. A component whose
//   value or contribution is not finite or reaches 2^50 holds infinity or
//   not-a-number instead (sums of those do not depend on their order
//   either). The sums last one pass (configure drops them): in a pass
//   nothing else may write the pixels a wide filter splats into.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <shared_mutex>

#include "core/samplechannels.h"

class BitmapFloatGray;
class FilterSplatter;
class Preview;
class bmp_multibuffers;
struct PixelFilterDescriptor;

constexpr size_t kSamplePhotonBytes = 64;

// The fields every record starts with.
struct SampleRecordHead {
    bmp_multibuffers* target;
    BitmapFloatGray* weights;
    float x, y, weight;
    int32_t ix, iy;
    int32_t kind;
};

// A tagged record, a cache-line multiple that starts a line; the kinds'
// fields share their place. A pixel sample keeps its whole vector.
struct alignas(64) SampleRecord : SampleRecordHead {
    enum : int32_t {
        previewBlock = 0, filteredSample = 1, pixelSample = 2, previewPixel = 3,
        overlayPoint = 4, photonStore = 5, previewRedraw = 6, deposit = 7,
        packedSample = 8   // a filtered sample in a PackedSampleRecord
    };
    struct Fields {
        float colour[4];
        int32_t size;                    // block size, redraw step
        float parameters[2];
        void* map;                       // photon map
        void* cell;                      // deposit cell; redraw colour bitmap
        unsigned char photon[kSamplePhotonBytes];
    };
    union {
        float packed[3 * sampleColourSlots + sampleScalarSlots];   // filtered samples
        SampleChannels sample;                                     // pixel samples
        Fields f;                                                  // every other kind
    };
};

// A filtered sample whose target splats at most kPackedValues values: one
// cache line, where a SampleRecord takes four. The values are the target's
// channels in order (colour triples, then scalars). A thread's records lie
// one after the other, each taking its own size, so the lines a buffer
// passes through at every sample are a quarter of the records' full size.
constexpr int32_t kPackedValues = 6;
struct alignas(64) PackedSampleRecord : SampleRecordHead {
    float packed[kPackedValues];
};
static_assert(sizeof(PackedSampleRecord) == 64, "a packed sample is one cache line");

// What the photon maps do with their records; the photon library installs them.
struct PhotonSinks {
    void (*store)(void* map, const void* photon) = nullptr;
    // Adds the power to the cell's sum and counts the hit and the deposit.
    void (*deposit)(void* map, void* cell, const float power[3]) = nullptr;
};

// Exact sums of the pixels of one float bitmap (see above).
struct ExactSums;

class SampleBuffer {
public:
    // The filter set is built from the descriptor (the scene's pixel filter).
    SampleBuffer(Preview* preview, const PixelFilterDescriptor& filter);
    ~SampleBuffer();
    SampleBuffer(const SampleBuffer&) = delete;
    SampleBuffer& operator=(const SampleBuffer&) = delete;

    // Thread buffers of 2^k records each; pending records are dropped. False
    // when memory runs out (or the filter set could not be built).
    bool configure(int32_t threads, int32_t k, uint32_t refreshInterval);

    void addPixel(int32_t thread, int32_t x, int32_t y, const float colour[4], int32_t blockSize);
    void addTargeted(int32_t thread, float x, float y, const SampleChannels& sample, float weight,
                     bmp_multibuffers* target, BitmapFloatGray* weights);
    void addTargetedPixel(int32_t thread, int32_t x, int32_t y, const SampleChannels& sample,
                          bmp_multibuffers* target, BitmapFloatGray* weights);
    void addPreviewRefresh(int32_t thread, int32_t x, int32_t y, bmp_multibuffers* target,
                           BitmapFloatGray* weights, bool exactOnly);
    void addOverlayPoint(int32_t thread, const float colour[4], float x, float y, float a, float b);
    // False when the record is larger than a buffer record holds.
    bool addPhoton(int32_t thread, void* map, const void* photon, size_t bytes);
    void addPreviewRedraw(int32_t thread, int32_t step, void* colour, BitmapFloatGray* weights);
    void addDeposit(int32_t thread, void* map, void* cell, const float power[3]);

    // Waits for the lock and applies the thread's records.
    void flushThread(int32_t thread);
    void flushAll();
    void discardAll();

    int32_t threadCount() const { return threads; }
    int32_t capacity() const { return cap; }
    int32_t pending(int32_t thread) const { return buffers[thread].count; }
    // Flushes done so far (all threads), for the schedule's callers.
    int64_t flushCount() const { return flushes.load(); }
    const FilterSplatter* filterSet() const { return splatter; }

    static PhotonSinks photonSinks;

private:
    // Image rows are guarded by stripes of 8 rows, 128 stripes repeating.
    static constexpr int32_t kStripeShift = 3, kStripes = 128;
    struct DirtyRow;
    // Written on every record by its thread: one cache line each.
    struct alignas(64) ThreadBuffer {
        // Room for capacity full records; records lie one after the other
        // (SampleRecord or PackedSampleRecord), used bytes in all.
        unsigned char* records = nullptr;
        size_t used = 0;
        int32_t count = 0;
        uint32_t lastStamp = 0;
        uint64_t stripes[kStripes / 64] = {};   // the stripes the pending records reach
        int32_t stripeCount = 0;
        bool shared = false;                    // a pending record needs the set's lock
        bool whole = false;                     // ... or the whole image to itself
        // The rows whose floats this flush left behind their exact sums.
        DirtyRow* dirty = nullptr;
        int32_t dirtyCount = 0;
    };
    // More stripes than this take the whole image instead.
    static constexpr int32_t kMaxStripes = 8;
    struct alignas(64) Stripe {
        std::mutex m;
    };
    // The next record of the thread's buffer, of `bytes` bytes.
    void* reserveBytes(int32_t thread, size_t bytes);
    SampleRecord& reserve(int32_t thread)
    {
        return *static_cast<SampleRecord*>(reserveBytes(thread, sizeof(SampleRecord)));
    }
    // Notes the rows [lo, hi] of a record being added.
    static void noteRows(ThreadBuffer& b, int64_t lo, int64_t hi);
    void noteSplat(ThreadBuffer& b, float y);
    // Takes every lock the pending records need (or, without waiting, gives
    // up and holds none); then applies them and lets go.
    bool acquire(const ThreadBuffer& b, bool wait);
    void release(const ThreadBuffer& b);
    bool flush(ThreadBuffer& b, bool wait);
    void flushLocked(ThreadBuffer& b);
    // A flush's exact sums: touchRow notes that pixel x of row y is about to
    // take splats (starting the row's sums on its first in the pass), then
    // addExact adds c to component i of that row; publish rewrites the
    // floats of the rows noted.
    static constexpr int32_t kDirtyRows = 1024;
    static void touchRow(ThreadBuffer& b, ExactSums& e, int32_t x, int32_t y);
    static void markRow(ThreadBuffer& b, ExactSums& e, int32_t x, int32_t y);
    static void addExact(ExactSums& e, size_t i, int32_t y, float c);
    static void addExactRest(ExactSums& e, size_t i, int32_t y, float c);
    static void publish(ThreadBuffer& b);
    uint32_t stamp() const;
    bool exactCell(int32_t x, int32_t y) const;
    void freeBuffers();
    // The exact sums of a float bitmap of `components` floats a pixel (its
    // floats at `floats`), made on first use; null without memory.
    ExactSums* sumsOf(void* bitmap, float* floats, int32_t width, int32_t height, int32_t components);
    void dropSums();

    std::mutex lock;
    // Held shared by flushes that take stripes, alone by one that reads or
    // writes more than its stripes (a redraw, records over many rows).
    std::shared_mutex image;
    Stripe stripes[kStripes];
    Preview* preview;
    FilterSplatter* splatter = nullptr;
    ThreadBuffer* buffers = nullptr;
    int32_t threads = 0;
    int32_t cap = 0, threshold = 0, interval = 1;
    int32_t reach = 1;   // rows a splat reaches on either side of its own
    uint32_t refresh = 0;
    std::atomic<int64_t> flushes{0};
    // Wide filters only: the bitmaps' exact sums, made under sumsLock.
    bool exact = false;
    static constexpr int32_t kMaxSums = 64;
    std::atomic<ExactSums*> sums[kMaxSums] = {};
    std::atomic<int32_t> sumsCount{0};
    std::mutex sumsLock;
};

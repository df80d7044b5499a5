// Sample buffers: many workers write into shared image-side targets (frame
// buffer and weights, the preview, photon maps) without a lock per sample.
// Each worker appends tagged records to a buffer of its own; records are
// applied in batches under the set's one lock.
//
// Conventions:
// - A worker only adds to the buffer of its own thread index. A full buffer
//   waits for the lock; in its second half a buffer offers an early flush
//   every interval-th record, and when the preview's refresh stamp advanced
//   by more than the refresh interval; early flushes only try the lock.
// - Pointers in records are borrowed: their targets live until the records
//   are flushed.
// - A filtered sample is splatted as given (callers weight it) and its
//   weight goes into the weight bitmap.
// - The preview's refresh stamp is its clock in milliseconds; refresh
//   intervals are in milliseconds.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "core/samplechannels.h"

class BitmapFloatGray;
class FilterSplatter;
class Preview;
class bmp_multibuffers;
struct PixelFilterDescriptor;

constexpr size_t kSamplePhotonBytes = 64;

struct SampleRecord {
    enum : int32_t {
        previewBlock = 0, filteredSample = 1, pixelSample = 2, previewPixel = 3,
        overlayPoint = 4, photonStore = 5, previewRedraw = 6, deposit = 7
    };
    float colour[4];
    int32_t size;                    // block size, redraw step
    bmp_multibuffers* target;
    BitmapFloatGray* weights;
    void* map;                       // photon map
    void* cell;                      // deposit cell; redraw colour bitmap
    float parameters[2];
    unsigned char photon[kSamplePhotonBytes];
    SampleChannels sample;
    float x, y, weight;
    int32_t ix, iy;
    int32_t kind;
};

// What the photon maps do with their records; the photon library installs them.
struct PhotonSinks {
    void (*store)(void* map, const void* photon) = nullptr;
    // Adds the power to the cell's sum and counts the hit and the deposit.
    void (*deposit)(void* map, void* cell, const float power[3]) = nullptr;
};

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
    // Written on every record by its thread: one cache line each.
    struct alignas(64) ThreadBuffer {
        SampleRecord* records = nullptr;
        int32_t count = 0;
        uint32_t lastStamp = 0;
    };
    SampleRecord& reserve(int32_t thread);
    void flushLocked(ThreadBuffer& b);
    uint32_t stamp() const;
    bool exactCell(int32_t x, int32_t y) const;
    void freeBuffers();

    std::mutex lock;
    Preview* preview;
    FilterSplatter* splatter = nullptr;
    ThreadBuffer* buffers = nullptr;
    int32_t threads = 0;
    int32_t cap = 0, threshold = 0, interval = 1;
    uint32_t refresh = 0;
    std::atomic<int64_t> flushes{0};
};

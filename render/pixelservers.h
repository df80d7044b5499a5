// Pixel servers: the shared source from which the render workers take the
// pixels of a pass. A server hands each pixel of the frame out exactly once,
// whatever the number of workers, so a frame does not depend on how many
// threads trace it.
//
// Conventions:
// - `next` is called concurrently by every worker; it answers false when the
//   frame is exhausted. The remaining count is atomic: progress reads it
//   without a lock.
#pragma once

#include <atomic>
#include <cstdint>

// One run of pixels: row y, columns x0 to x1 - 1.
struct PixelRun {
    int32_t y, x0, x1;
};

class PixelServer {
public:
    PixelServer(int32_t width, int32_t height);
    virtual ~PixelServer();
    PixelServer(const PixelServer&) = delete;
    PixelServer& operator=(const PixelServer&) = delete;

    virtual bool next(PixelRun& run) = 0;
    // Pixels not handed out yet.
    int64_t remaining() const { return left.load(std::memory_order_relaxed); }
    int64_t total() const { return int64_t(width) * height; }

    // The server of a split mode: 4 scanline, 5 scanrow; any other mode falls
    // back to the scanline server (fallback set to true).
    static PixelServer* create(int32_t splitMode, int32_t width, int32_t height, bool& fallback);

protected:
    int32_t width, height;
    std::atomic<int64_t> left;
};

// Whole rows, top to bottom.
class pxs_scanline final : public PixelServer {
public:
    using PixelServer::PixelServer;
    bool next(PixelRun& run) override;

private:
    std::atomic<int32_t> row{0};
};

// Short runs of a row (a row split into pieces of at most 16 pixels), so that
// narrow-tall and very wide frames spread evenly over the workers.
class pxs_scanrow final : public PixelServer {
public:
    using PixelServer::PixelServer;
    bool next(PixelRun& run) override;

private:
    std::atomic<int64_t> piece{0};
};

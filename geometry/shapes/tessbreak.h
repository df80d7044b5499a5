// A break for long tessellations.
//
// One shape at a fine spacing makes tens of millions of patches in a single
// `Shape::tessellate` call. While a `TessellationBreak` lives on a thread,
// the shapes' tessellations on that thread ask it after every 64 Ki patches
// (between rows); once it answers true they stop and answer 0, as a shape
// that makes no patches. Without one they run through.
#pragma once

#include <cstdint>
#include <functional>

class TessellationBreak {
public:
    explicit TessellationBreak(std::function<bool()> stop) : stop_(std::move(stop)), outer_(current())
    {
        current() = this;
    }
    ~TessellationBreak() { current() = outer_; }
    TessellationBreak(const TessellationBreak&) = delete;
    TessellationBreak& operator=(const TessellationBreak&) = delete;

    // Whether the break was asked for and answered true.
    bool stopped() const { return stopped_; }

    // For the shapes: `made` more patches were written; true when the
    // tessellation on this thread is to stop.
    static bool shouldStop(int64_t made)
    {
        TessellationBreak* b = current();
        if (!b) return false;
        if (b->stopped_) return true;
        b->since_ += made;
        if (b->since_ < (int64_t(1) << 16)) return false;
        b->since_ = 0;
        b->stopped_ = b->stop_ && b->stop_();
        return b->stopped_;
    }

private:
    static TessellationBreak*& current()
    {
        static thread_local TessellationBreak* active = nullptr;
        return active;
    }
    std::function<bool()> stop_;
    TessellationBreak* outer_;
    int64_t since_ = 0;
    bool stopped_ = false;
};

// The logic of a view's preview: fitting the image into the window at an
// integer zoom, image-to-window positions, the title, the single-line
// progress report, the break check every long loop calls, and pauses.
// Without a window, drawing and window state do nothing; progress, breaks
// and pauses work on the text stream alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class PGTextStream;
class PXFrame;
class RenderView;

// "[D days ]HH:MM:SS" of a number of whole seconds.
std::string formatProgressTime(uint32_t seconds);

// The progress line: "*** Done N%" at most every 100 ms (and once at 100 %
// however soon), the time parts only once a sequence has run for more than 3 s.
class ProgressMeter {
public:
    enum : uint32_t { showRemaining = 1, showElapsed = 2 };
    ProgressMeter(PGTextStream* out, std::function<uint32_t()> clock) : out(out), clock(std::move(clock)) {}
    // A negative fraction, or one below the last, starts a new sequence and
    // prints nothing. Answers whether more than 100 ms passed since the last line.
    bool update(float fraction, int32_t pass = 0, int32_t passes = 0, uint32_t options = 0,
                const char* text = nullptr);

private:
    PGTextStream* out;
    std::function<uint32_t()> clock;
    float last = -1.0f;
    int32_t printed = -1;   // the percent of the last line
    uint32_t lastPrint = 0, start = 0;
};

class Preview {
public:
    Preview(RenderView* owner, PXFrame* window, const char* name);
    ~Preview();
    Preview(const Preview&) = delete;
    Preview& operator=(const Preview&) = delete;

    void setMaximumSize(int32_t width, int32_t height);
    // Fits the image region (x0..x1, y0..y1, ends exclusive) at an integer zoom.
    void fitImage(int32_t x0, int32_t x1, int32_t y0, int32_t y1);
    void resizeWindow(int32_t width, int32_t height);
    // The window position of an image position; true when both divisions
    // are exact (the image pixel is a window pixel's top-left one).
    bool imageToWindow(int32_t point[2]) const;
    void setTitle(const char* status);
    void close();
    bool isOpen() const;
    // 1 close request, 2 redraw requested, 4 stop key seen, 0 nothing.
    int32_t pollEvents();
    void setRedrawRequest(bool on) { flags = on ? flags | 2u : flags & ~2u; }

    void showProgress(float fraction, uint32_t options) { meter.update(fraction, 0, 0, options); }
    // True to continue, false to stop (a window close or a break on the text stream).
    bool checkBreak();
    bool checkBreakAndShowProgress(float fraction, uint32_t options);
    // Waits the milliseconds (0: until a break; negative: silently); true
    // when the wait timed out, false when it was broken.
    bool pause(int32_t milliseconds, const char* status = nullptr);

    PGTextStream* log() const;
    // The refresh stamp sample buffers compare with their refresh interval:
    // the instance clock in milliseconds.
    uint32_t refreshStamp() const;
    // Sleeps between the polls of a pause; tests replace it.
    std::function<void(uint32_t)> sleep;

    int32_t zoom = 1;
    int32_t origin[2] = {0, 0};
    int32_t windowWidth = 0, windowHeight = 0;
    int32_t maximumWidth = 1280, maximumHeight = 720;
    uint32_t flags = 0;
    ProgressMeter meter;

private:
    RenderView* owner;
    PXFrame* window;
    std::string name;
};

// The logic of a view's preview: fitting the image into the window at an
// integer zoom, image-to-window positions, the title, the single-line
// progress report, the break check every long loop calls, and pauses;
// drawing bitmaps into the window through an off-screen raster of the
// window's size, the overlay canvas that photon and path samples are
// splatted into, and the debugging displays of the bitmap commands.
// Without a window, drawing and window state do nothing; progress, breaks
// and pauses work on the text stream alone.
//
// Conventions:
// - Image positions are the view's pixels; window positions are
//   (image - origin) / zoom. A window pixel shows the mean of its zoom x
//   zoom cell of image pixels.
// - Colours reach the raster through a tone mapper (the view's preview
//   tone mapper unless one is given), each component clamped to 0..1.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/pool.h"
#include "core/vecmath.h"
#include "gui/pgtypes.h"

class Bitmap;
class BitmapFloatRGB;
class BitmapFloatRGBAWZ;
class FilterSplatter;
class MShaderNode;
class PGMouseTimeInfo;
class PGImage;
class PGRaster;
class PGTextStream;
class PXFrame;
class RenderView;
class ToneMapper;

// A point of the overlay: colour, image position, depth and weight.
struct PreviewPoint {
    float colour[4];
    float x, y;
    float depth;
    float weight;
};

// What the point-set display reads: records of `channels` floats.
class PreviewPointTable {
public:
    virtual ~PreviewPointTable() = default;
    virtual int32_t count() const = 0;
    virtual int32_t channels() const = 0;
    // Fills `out` (channels floats) with record i at the time; false when it has none.
    virtual bool record(int32_t i, float time, float* out) const = 0;
};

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
    // The frame a render manager's job renders (-1: none): then a whole line
    // "*** Frame N P%" comes at the start, at least every 2 s and at the end,
    // which a manager reading a pipe can parse.
    void labelFrame(int32_t frame)
    {
        frameLabel = frame;
        frameLinePercent = -1;
    }
    int32_t frameLabel = -1;

private:
    PGTextStream* out;
    std::function<uint32_t()> clock;
    float last = -1.0f;
    int32_t printed = -1;   // the percent of the last line
    uint32_t lastPrint = 0, start = 0;
    uint32_t lastFrameLine = 0;
    int32_t frameLinePercent = -1;
};

class Preview {
public:
    Preview(RenderView* owner, PXFrame* window, const char* name);
    ~Preview();
    Preview(const Preview&) = delete;
    Preview& operator=(const Preview&) = delete;

    void setMaximumSize(int32_t width, int32_t height);
    // Opens the window when it is closed (and shows it), titles it, and
    // builds the view's camera; only with a window and a maximum size.
    void show(bool visible);
    // Fits the image region (x0..x1, y0..y1, ends exclusive) at an integer zoom.
    void fitImage(int32_t x0, int32_t x1, int32_t y0, int32_t y1);
    void resizeWindow(int32_t width, int32_t height);
    // The window position of an image position; true when both divisions
    // are exact (the image pixel is a window pixel's top-left one).
    bool imageToWindow(int32_t point[2]) const;
    void setTitle(const char* status);
    void close();
    // Drops the raster and the overlay (they are made again on need).
    void releaseBuffers();
    bool isOpen() const;
    bool windowVisible() const { return isOpen(); }
    // 1 close request, 2 redraw requested, 4 stop key seen, 0 nothing.
    int32_t pollEvents();
    void setRedrawRequest(bool on) { flags = on ? flags | 2u : flags & ~2u; }

    void showProgress(float fraction, uint32_t options) { meter.update(fraction, 0, 0, options); }
    // The frame the progress lines name (-1: none).
    void labelFrame(int32_t frame) { meter.labelFrame(frame); }
    // True to continue, false to stop (a window close or a break on the text stream).
    bool checkBreak();
    bool checkBreakAndShowProgress(float fraction, uint32_t options);
    // Waits the milliseconds (0: until a break; negative: silently); true
    // when the wait timed out, false when it was broken.
    bool pause(int32_t milliseconds, const char* status = nullptr);

    PGTextStream* log() const;

    // --- drawing (nothing without an open window or a raster)
    bool ensureRaster();
    // The whole bitmap (or, with step 2^k, every 2^k-th pixel of each cell)
    // at the zoom into the raster, then onto the window. Weights and alpha
    // are optional gray bitmaps of the image size.
    void drawBitmap(Bitmap& bitmap, float scale = 1.0f, Bitmap* weights = nullptr, Bitmap* alpha = nullptr,
                    ToneMapper* toneMapper = nullptr, int32_t step = 1);
    // Fits the preview to the bitmap, shows it and draws it; false when
    // nothing was drawn.
    bool displayBitmap(Bitmap& bitmap, float scale = 1.0f, ToneMapper* toneMapper = nullptr,
                       bool visibleOnly = false);
    // A progressive pass that has filled every step-th pixel: gradient cells.
    void drawCoarse(int32_t step, Bitmap& bitmap, Bitmap* weights = nullptr, Bitmap* alpha = nullptr);
    // The cells of the source rectangle (image pixels) averaged into the
    // destination (window pixels): into a float target and/or the raster.
    void convertRegion(Bitmap& source, BitmapFloatRGB* target, PGRaster* into, const pgRect& destination,
                       const pgRect& from, int32_t cell, int32_t shift, float scale, Bitmap* weights,
                       Bitmap* alpha, ToneMapper* toneMapper);
    void present();
    void presentRect(const pgRect& rect);
    void drawLine(const int32_t from[2], const int32_t to[2], const float colour[4]);
    // A byte per image pixel (width x height) over the window: 1 white,
    // any other non-zero value grey, 0 leaves the picture.
    void drawMask(const uint8_t* mask, int32_t width, int32_t height);
    // The pointer in image pixels: 0 without a window; else 8, plus 1 when
    // the first button was held since the previous query.
    int32_t cursorPosition(int32_t point[2]);
    void imageRectToWindow(pgRect& rect) const;
    // A float colour as 0xAARRGGBB through the view's tone mapper.
    uint32_t colourOf(const float colour[4]);
    PGRaster* windowCanvas() const;
    PGImage* currentRaster() const { return raster; }
    // The preview tone mapper of the view (built once per node), else the identity.
    ToneMapper* toneMapper();

    // --- overlay canvas
    void beginOverlay(bool depthTested);
    void createOverlay(uint32_t channels, float tolerance);
    void destroyOverlay();
    void drawOverlayPoint(const PreviewPoint& point);
    // Counts down and merges at a growing interval; true when a merge was due.
    bool tickOverlay(bool normalised);
    void mergeOverlay();
    void mergeOverlayNormalised();
    BitmapFloatRGBAWZ* overlayCanvas() const { return overlay; }

    // --- world points (region x0, y0, x1, y1 of the view's image, ends exclusive)
    // out: direction 0..2, image x, y 3..4, distance 5, validity 6. The
    // distance, or -1 when the point is not seen or lies outside the region.
    float projectToImage(const int32_t region[4], const Vec3f& point, float out[7]);
    bool splatPoint(const int32_t region[4], const Vec3f& point, const float colour[4], const Vec3f* normal,
                    PreviewPoint& out);

    // --- debugging displays
    void displayAlpha(Bitmap& bitmap, int32_t mode, float scale = 1.0f, ToneMapper* toneMapper = nullptr);
    // Shows the bitmap as depth, near bright; answers the range it used.
    void depthRange(Bitmap& bitmap, float range[2]);
    // Type 1 directions, 2 distances from the eye, else hit positions.
    void displayDirections(Bitmap& bitmap, int32_t type, const Vec3f* eye = nullptr);
    // Whether records of n floats hold the channels (a negative one is unused;
    // the position is required).
    static bool pointChannelsFit(int32_t n, int32_t positionChannel, int32_t directionChannel,
                                 int32_t colourChannel, int32_t sizeChannel);
    // `stop` is asked every 4 Ki points: when it answers true the drawing
    // ends there (false is answered, nothing is merged).
    bool displayPoints(const PreviewPointTable& table, float time, int32_t positionChannel,
                       int32_t directionChannel, int32_t colourChannel, int32_t sizeChannel,
                       const float defaultColour[4], const std::function<bool()>& stop = {});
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
    int32_t overlayCountdown = 0, overlayInterval = 0;
    ProgressMeter meter;

private:
    void mergeCanvas(float scale, bool weighted, bool withAlpha);

    RenderView* owner;
    PXFrame* window;
    std::string name;
    PGImage* raster = nullptr;                 // counted
    BitmapFloatRGBAWZ* overlay = nullptr;      // owned
    FilterSplatter* overlayFilter = nullptr;   // owned
    MultiAllocator<char> toneMapperPool{0, 1024};
    ToneMapper* builtToneMapper = nullptr;
    MShaderNode* builtFrom = nullptr;          // not counted: compared only
    PGMouseTimeInfo* cursorRecord = nullptr;   // counted, from the window's factory
};

// A render view: one named point of view of the render scene, with its
// camera settings and camera, the frame buffers a render fills, the
// auxiliary per-pixel buffers, the image sampler of its passes, and the
// operations that turn a finished frame into output (information bar,
// timing line, saved image).
//
// Conventions:
// - Headless: a view made without a window has no preview window; showing,
//   refreshing and polling then do nothing.
// - Per-render state (sampler, frame buffers, auxiliary buffers) lives from
//   prepareRender to the next prepareRender, a render exit or a size change.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "cameras/metacamera.h"
#include "core/pool.h"
#include "engine/sceneinterfaces.h"

class Bitmap;
class BitmapCharGray;
class BitmapFloatGray;
class BitmapFloatRGB;
class ImageSampler;
class PvMode;
class PXFrame;
class Preview;
class Scene;
class bmp_multibuffers;
class camera;
struct CameraSample;
struct ImageFormat;
struct RayContext;
struct SampleChannels;

// The auxiliary per-pixel buffers, each of the view's resolution; a buffer
// not asked for (or that could not be made) is null.
struct RenderBuffers {
    enum : uint32_t { wantDepth = 0x1, wantNormal = 0x2, wantFlags = 0x4, wantRefinement = 0x8 };
    RenderBuffers(int32_t width, int32_t height, uint32_t flags);
    ~RenderBuffers();
    RenderBuffers(const RenderBuffers&) = delete;
    RenderBuffers& operator=(const RenderBuffers&) = delete;

    // Refinement byte of (x, y) inside the rectangle x0, x1, y0, y1
    // (inclusive); -1 outside it or without a refinement buffer.
    int32_t refinementAt(const int32_t rect[4], int32_t x, int32_t y) const;
    void fillRefinement(uint8_t value);
    void fillRefinementIn(const int32_t rect[4], uint8_t value);
    // The pixel's depth, normal (zero for a miss) and surface flag byte from
    // the hit of its primary sample. Workers write distinct pixels.
    void store(int32_t column, int32_t row, const RayContext& hit, const SampleChannels& sample);

    // The depth along the view axis of a pixel whose depth (distance along
    // its primary ray) is d: d times the cosine between that ray and the
    // view axis, kept beside the depth; d itself where no cosine was kept.
    float viewDepth(int32_t column, int32_t row, float d) const;

    int32_t width, height;
    // The camera's viewing axis (unit); zero keeps no cosines.
    Vec3f viewAxis{0.0f, 0.0f, 0.0f};
    BitmapFloatGray* depth = nullptr;
    float* viewCosine = nullptr;       // with the depth: one per pixel
    BitmapFloatRGB* normal = nullptr;
    uint8_t* surfaceFlags = nullptr;   // one byte per pixel
    uint8_t* refinement = nullptr;     // one byte per pixel
};

class RenderView : public ViewSeam {
public:
    // The window (counted, may be null: no preview window) and the name.
    RenderView(Scene* scene, PXFrame* window, const char* name);
    ~RenderView() override;
    RenderView(const RenderView&) = delete;
    RenderView& operator=(const RenderView&) = delete;

    // False when the frame buffers of the view's image size would take more
    // memory than the machine has (the refusal is kept for the failure).
    bool imageFitsMemory();

    // --- slots
    virtual void refreshPreview();
    virtual void closePreview();
    virtual int32_t prepareRender();
    virtual bmp_multibuffers* outputBuffers();
    // The view's preview (never null): the window's logic and drawing.
    virtual Preview* preview();

    // Mode 0 of the render command: negative = interrupted.
    int32_t render(void* extra);
    // Render mode 2: the whole frame by Metropolis light transport into the
    // first colour buffer (render/mlt.cpp); 0 when it could not start, -1
    // when the user broke off before the chains ran (there is no picture).
    int32_t renderMlt();
    // The render on a previewer thread; false when it could not start.
    bool renderAsync(void* extra);
    // The previewer asks the render on its thread to stop.
    bool asyncStopRequested() const;
    // Mode 1: the initialisation alone.
    int32_t renderInit(uint32_t flags);
    // Fly mode in the view's window (render/flymode.h); the flags are not
    // used. False when the window's drawing cannot start.
    bool flyMode(int32_t flags, float speed, float sensitivity);

    // Builds the camera object from the settings when there is none.
    void prepareShaderNode();
    int32_t prepareObjects(uint32_t flags);
    void createImageSampler(bool renew);
    void createOutputBuffers(uint32_t mask);
    // The channels the frame buffers keep: the settings' buffersMask, with
    // the alpha channel (ALPH) too when the output format asks for alpha.
    static uint32_t frameBufferMask(const struct RenderSettings* s);
    // Whether the frame buffers were just made (black, as cleared, with
    // pages not yet written) and nothing has asked for them since; the
    // answer is given once.
    bool takeUntouchedFrame();
    RenderBuffers* createRenderBuffers(uint32_t flags);
    void freeRenderState();
    void dropCamera();
    void setSize(int32_t width, int32_t height);
    void setAspect(float aspect);

    // --- primary rays (render workers; each passes its own context and sample)
    // Camera-ray fields of a context.
    void setupRay(RayContext& rc) const;
    // The camera ray of an image position (pixel offset added): 1, or 0 with
    // the context's hit distance -1 when there is no ray.
    int32_t primaryRay(const CameraSample& position, RayContext& rc) const;
    // Traces the primary ray into the sample (cleared when there is no ray).
    int32_t traceSample(const CameraSample& position, SampleChannels& sample, RayContext& rc, float weight) const;
    // traceSample, then the scene's tone mapping of the sample.
    void renderSample(const CameraSample& position, SampleChannels& sample, RayContext& rc, float weight) const;
    // renderSample with weight 1, stored into the buffers when given; answers
    // the mapped distance.
    float renderPixelSample(const CameraSample& position, SampleChannels& sample, RayContext& rc, int32_t column,
                            int32_t row, RenderBuffers* buffers) const;
    // The camera's ray weight through the pixel's centre at a lens position
    // (each in [-1, 1]); 0 or less: no ray.
    float projectCenter(int32_t x, int32_t y, const float lens[2], RayContext& rc) const;

    // --- buffers
    BitmapFloatRGB* displayBuffer() const;
    BitmapFloatGray* alphaBuffer() const;
    // Copies a buffer by letter: "!" the preview window, " " colour with
    // alpha, else the frame-buffer channel whose id is the letter's code.
    bool getBuffer(char letter, Bitmap& out);

    // --- output of a finished frame
    void showResult();
    // The refinement bytes of the auxiliary buffers over the window's picture.
    void showRefinementBuffer();
    void printTotalTime();
    // Three lines (two without frame buffers): name and size, camera type
    // and placement, then the buffers' mask and colour statistics.
    void printStatus(PGTextStream& out, const char* alias);
    // The information bar along the bottom of the display buffer.
    void drawInfoBar(const char* text, const char* outputName);
    // Saves the frame buffers; a render region smaller than the picture
    // writes only its pixels, with their place in the whole picture kept
    // (the EXR data window). The names written are in `writtenFiles`.
    bool saveImage(const char* nameTemplate, const ImageFormat& format, bool alpha);
    void expandOutputName(OwnedString& out, int32_t frame, const char* bufferName) const;
    // The render manager's output name: each run of '#' is the frame number
    // (empty: the settings' output name with its templates).
    std::string outputPattern;
    std::vector<std::string> writtenFiles;
    PGTextStream* log() const;

    Scene* scene() const { return owner; }
    ImageSampler* sampler() const { return imageSampler; }
    RenderBuffers* renderBuffers() const { return auxBuffers; }
    camera* cameraObject() const { return cameraObj; }
    PXFrame* window() const { return frame; }
    // Whether the preview has a window to draw into.
    bool hasFrame() const { return frame != nullptr; }

    // Where the information bar's font sheet is read from (the resource volume).
    static const char* fontSheet;

    MetaCamera cameraSettings;
    ObjectRef previewToneMapper;  // counted: the tone mapper of the preview, or empty
    // The previewer mode the preview commands chose for this view: kind 0
    // none, 1 raytrace, 2 rasterize, 3 raycast, with its arguments.
    struct PreviewMode {
        int32_t kind = 0;
        int32_t flags = 0;
        int32_t maxPixelSize = 0;
        float weight = 1.0f;
    } previewMode;
    // The view's preview mode (owned; null: none). Setting one stops the
    // previewer when it runs the old one.
    PvMode* pvMode = nullptr;
    void setPvMode(PvMode* mode);
    uint32_t renderStartMs = 0;
    uint8_t viewFlags = 0;   // bit 0: the preview window is to be shown

private:
    Scene* owner;
    PXFrame* frame;                       // counted
    Preview* previewLink = nullptr;       // owned
    ImageSampler* imageSampler = nullptr;
    bmp_multibuffers* frameBuffers = nullptr;
    // Set when the frame buffers are made, cleared when anything asks for
    // them (render workers ask at once: it is atomic, and only read once
    // it is clear).
    mutable std::atomic<bool> frameUntouched{false};
    void forgetUntouchedFrame() const
    {
        if (frameUntouched.load(std::memory_order_relaxed)) frameUntouched.store(false, std::memory_order_relaxed);
    }
    RenderBuffers* auxBuffers = nullptr;
    MultiAllocator<char> cameraPool;
    camera* cameraObj = nullptr;
};

// The font sheet of the information bar as an 8-bit gray bitmap (the
// caller deletes it), or null when it cannot be read.
BitmapCharGray* loadBitmapCharGray(const char* name);

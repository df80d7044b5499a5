// Placeholders for parts of an engine instance that later subsystems own.
//
// SEAM: each class below carries the name the owning subsystem uses and only
// what the instance and the library interface need of it today. When the
// owner lands (render pipeline: SceneSeam, ViewSeam; animation: AnimSceneLW;
// ray tracing: ComputeEngine; window
// toolkit: PXBase, PXFrame) its header replaces the
// declaration here and this file shrinks accordingly.
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "core/strings.h"
#include "gui/raster.h"

class zinstance;
class PGTextStream;
class Bitmap;
class BitmapHolder;

// ---------------------------------------------------------------- window toolkit

// The toolkit's platform object (gui/platform.h), from the "pgui" module.
class MultBase;

// One input event of a frame (16 bytes in the toolkit).
struct PXInputEvent {
    int32_t kind;
    int32_t first;
    int32_t second;
    uint8_t fourth;
};

// A preview window.
class PXFrame : public PGObject {
public:
    ~PXFrame() override;
    virtual bool open();
    virtual void close();
    virtual void setTitle(const char* title);
    virtual void setInputCapture(bool on);
    virtual bool isActive();
    virtual bool takeCloseRequest();
    virtual void pointerPosition(int32_t pair[2]);
    virtual void rawPosition(int32_t pair[2]);
    virtual bool nextEvent(PXInputEvent& event);
    virtual int32_t mouseResolution();
    virtual PGRaster* createRaster();

    void move(int32_t nx, int32_t ny) { x = nx, y = ny; }
    void resize(int32_t w, int32_t h) { width = w, height = h; }
    bool isOpen() const { return opened; }

    int32_t x = 0, y = 0, width = 640, height = 480;
    uint32_t style = 0;   // four style bits, the toolkit's meaning
protected:
    bool opened = false;
    PGRaster* raster = nullptr;   // counted
};

// The window factory.
class PXBase : public PGObject {
public:
    virtual PXFrame* newFrame();
};

// ---------------------------------------------------------------- render pipeline

// What the engine reads of a render view (name templates, the prompt). The
// render pipeline's view (render/renderview.h) derives from it.
class ViewSeam {
public:
    explicit ViewSeam(zinstance* owner = nullptr) : owner(owner) {}
    virtual ~ViewSeam();
    zinstance* instance() const { return owner; }

    OwnedString name;
    int32_t width = 0, height = 0;
    uint32_t renderTimeMs = 0;
    int32_t sceneState = 0;           // the render pipeline's scene state
    bool holdsRenderObject = false;   // the view holds its current render object

private:
    zinstance* owner;
};

// The render scene of an instance as the engine calls it. The render pipeline
// (render/, above the engine) installs a factory that makes its own scene;
// without one the instance gets this base, which holds only the shared
// bitmaps and renders nothing.
class SceneSeam {
public:
    explicit SceneSeam(zinstance* owner);
    virtual ~SceneSeam();
    // Finishing operation, called when the instance is destroyed.
    virtual void finish(intptr_t a, intptr_t b);
    // Told before (true) and after (false) a change of the thread count.
    virtual void threadsChanging(bool before);
    // The scene holder's statistics: objects, lights, selections, links.
    virtual void countStats(uint64_t counts[4]) const;
    // The render command: view by name (null or empty: the current view),
    // mode 0 renders a frame, 1 runs the initialisation with the flags.
    // Negative: interrupted. The base has no renderer and fails with a line.
    virtual int32_t renderCommand(const char* viewName, int32_t mode, uint32_t flags);
    // Copies a buffer of the current view's last render into the bitmap:
    // a frame-buffer channel id 0 ... 31, 32 colour with alpha, 33 the
    // preview window. False when there is no such buffer (always, in the base).
    virtual bool copyViewBuffer(int32_t channel, Bitmap& out);
    // The scene's shared bitmaps (files loaded once, bitmaps of script
    // symbols), searching the instance's paths; made on first use, null when
    // memory ran out.
    BitmapHolder* bitmaps();

    zinstance* instance() const { return owner; }

    using Factory = SceneSeam* (*)(zinstance* owner);
    // The maker of every new instance's render scene; null: the base.
    static void setFactory(Factory factory);
    static SceneSeam* create(zinstance* owner);

private:
    zinstance* owner;
    BitmapHolder* bitmapHolder = nullptr;
};

// ---------------------------------------------------------------- animation

class AnimSceneLW {
public:
    explicit AnimSceneLW(zinstance* owner);
    virtual ~AnimSceneLW();
    // Prepares for a new LightWave scene and loads the text; 0 on failure.
    virtual int32_t loadScene(const char* text, const char* name);

private:
    zinstance* owner;
};

// ---------------------------------------------------------------- ray tracing

class ComputeEngine {
public:
    virtual ~ComputeEngine();
};

// Placeholders for parts of an engine instance that later subsystems own.
//
// SEAM: each class below carries the name the owning subsystem uses and only
// what the instance and the library interface need of it today. When the
// owner lands (render pipeline: Scene, RenderView; animation: AnimSceneLW;
// ray tracing: ComputeEngine; window
// toolkit: PXBase, PXFrame, now in gui/pxframe.h) its header replaces the
// declaration here and this file shrinks accordingly.
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "core/strings.h"
#include "gui/pxframe.h"
#include "gui/raster.h"

class zinstance;
class PGTextStream;
class BitmapHolder;

// ---------------------------------------------------------------- window toolkit

// The preview frames and their factory are the toolkit's (gui/pxframe.h).
class MultBase;

// ---------------------------------------------------------------- render pipeline

// A render view: what the name templates and the prompt read of it.
class RenderView {
public:
    explicit RenderView(zinstance* owner = nullptr) : owner(owner) {}
    virtual ~RenderView();
    zinstance* instance() const { return owner; }

    OwnedString name;
    int32_t width = 0, height = 0;
    uint32_t renderTimeMs = 0;
    int32_t sceneState = 0;           // the render pipeline's scene state
    bool holdsRenderObject = false;   // the view holds its current render object

private:
    zinstance* owner;
};

// The render scene of an instance.
class Scene {
public:
    explicit Scene(zinstance* owner);
    virtual ~Scene();
    // Finishing operation, called when the instance is destroyed.
    virtual void finish(intptr_t a, intptr_t b);
    // Told before (true) and after (false) a change of the thread count.
    virtual void threadsChanging(bool before);
    // The scene holder's statistics: objects, lights, selections, links.
    virtual void countStats(uint64_t counts[4]) const;
    // The scene's shared bitmaps (files loaded once, bitmaps of script
    // symbols), searching the instance's paths; made on first use, null when
    // memory ran out.
    BitmapHolder* bitmaps();

    zinstance* instance() const { return owner; }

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

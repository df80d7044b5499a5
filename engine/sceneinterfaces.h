// The render view, render scene and animated scene as the engine calls them.
// The render pipeline (render/) and the animation library (animation/) sit
// above the engine and derive their own; each installs a factory
// (library/hooks.cpp), and without one an instance gets these bases, which
// render nothing and move nothing.
#pragma once

#include <cstdint>

#include "core/strings.h"

class zinstance;
class Bitmap;
class BitmapHolder;
class ObjectHolder;
class SharedObjectHolder;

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
    // The script interpreter is idle (after a console command, or when the
    // asynchronous buffer ran empty): the preview may restart.
    virtual void previewIdle() {}
    // Ends what runs on the scene's own threads (the preview's workers, a
    // render on a previewer thread) before the scenes go.
    virtual void stopBackgroundWork() {}
    // Draws the bitmap into the default view's window `times` times over;
    // the base has no window to draw into.
    virtual void showInWindow(Bitmap&, int32_t) {}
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
    // The scene holder's default object group, the current group of every
    // parser of the instance until a command selects another; null in the base.
    virtual ObjectHolder* defaultObjectGroup();
    // The scene's object group of a name (the default group for a null or
    // empty name); null when there is none, and always in the base.
    virtual ObjectHolder* findGroup(const char* name);
    // A group's name; null for the unnamed default group and in the base.
    virtual const char* groupName(ObjectHolder* group);
    // The view the instance's scripts work on (the scene's current view);
    // null in the base, which has no views.
    virtual ViewSeam* scriptView();
    // The scene's shared vertex maps and its other shared objects (script
    // symbols refer to their entries); made on first use, null when memory
    // ran out.
    SharedObjectHolder* vertexMaps();
    SharedObjectHolder* sharedObjects();
    // Distinct for every scene made in the process: a parser that kept a
    // group of an older scene sees the change and drops it.
    uint64_t serial() const { return serialNumber; }

    zinstance* instance() const { return owner; }

    using Factory = SceneSeam* (*)(zinstance* owner);
    // The maker of every new instance's render scene; null: the base.
    static void setFactory(Factory factory);
    static SceneSeam* create(zinstance* owner);

private:
    zinstance* owner;
    BitmapHolder* bitmapHolder = nullptr;
    SharedObjectHolder* vertexMapHolder = nullptr;
    SharedObjectHolder* sharedObjectHolder = nullptr;
    uint64_t serialNumber;
};

// ---------------------------------------------------------------- compute engines

// The compute-engine list of an instance: the render pipeline's list
// (render/computeengines.h) derives from it and puts itself into the
// instance's slot on first use; the instance deletes it.
class ComputeEngineSeam {
public:
    virtual ~ComputeEngineSeam();
};

// Ray batches as the engine entry table hands them to hosts; the render
// pipeline installs its batch operations (without them no task is made).
struct RaytraceTaskSeam {
    void* (*create)(zinstance* instance);   // with its kernels set up; null on failure
    void (*destroy)(void* task);
    bool (*prepare)(void* task, const uint64_t requested[3]);
    void (*layout)(void* task, uint64_t out[9]);   // tile size, tile counts, requested counts
    uint64_t (*tileCount)(void* task);
    void* (*buffer)(void* task, uint64_t tile, int32_t which);   // tile and which already checked
    bool (*execute)(void* task, const uint64_t requested[3]);
};
void setRaytraceTaskSeam(const RaytraceTaskSeam* ops);
const RaytraceTaskSeam* raytraceTaskSeam();

// ---------------------------------------------------------------- animation

// The animated scene of an instance as the engine and the render pipeline
// call it. The animation library (animation/, above the render pipeline)
// installs a factory that makes its own scene; without one the instance gets
// this base, in which nothing moves.
class AnimSceneSeam {
public:
    explicit AnimSceneSeam(zinstance* owner);
    virtual ~AnimSceneSeam();
    // Prepares for a new LightWave scene and loads the text; 0 on failure.
    virtual int32_t loadScene(const char* text, const char* name);
    // Moves the scene's time within the current frame (a motion-blur
    // subframe), in seconds after the frame's start.
    virtual void setSubframeOffset(float offset);
    // Brings the render scene up to the current time; non-zero on success.
    // The base has nothing to move and succeeds.
    virtual int32_t updateFrame(SceneSeam* renderScene, int32_t quiet);
    // Frees what the scene keeps only to speed up the next update; answers
    // the bytes freed.
    virtual uint64_t flushMemory();
    // How many frames the animation moves from one rendered frame to the
    // next (at least 1); the base renders every frame.
    virtual int32_t frameStep() const;

    zinstance* instance() const { return owner; }

    using Factory = AnimSceneSeam* (*)(zinstance* owner);
    // The maker of every new instance's animated scene; null: the base.
    static void setFactory(Factory factory);
    static AnimSceneSeam* create(zinstance* owner);

private:
    zinstance* owner;
};

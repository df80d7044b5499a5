// The render scene of one engine instance and its render driver: the named
// views, the scene-wide settings of a render, and the fixed order of a
// render's start (output announcement, initialisation passes, scene
// warnings), frame (sampling route, post-processing, information bar,
// timing line, save) and exit (release of per-render data).
//
// Conventions:
// - Messages go to the instance's log stream, in the system's prefixes:
//   "*** " progress, "**! " warnings, "!!! " failures.
// - The global-illumination passes and the scene holder's steps are entries
//   of `passes` (render/renderpasses.h); the geometry, light and count steps
//   work on the scene's own holder; the frame window, finite-element
//   radiosity, subsurface precompute and photon finishing passes are
//   stand-ins that do nothing and succeed (nothing provides them).
// - The scene owns its scene holder (object groups, their octrees and
//   lights) and is the holder's view of the render scene.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/autoobject.h"
#include "core/pool.h"
#include "core/strings.h"
#include "engine/sceneinterfaces.h"
#include "raytrace/lights.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/holderscene.h"
#include "raytrace/scene/initableset.h"
#include "render/edgedetect.h"
#include "render/pixelorders.h"
#include "render/renderpasses.h"
#include "shading/colour/tonemappers.h"

class Light;
class Previewer;
class PvMode;
class MShaderNode;
class Surface;
class VolumeShader;
class Octree;
class SceneMaintenance;
struct MaintenanceItem;
class RenderView;
class PGTextStream;
class SceneHolder;
struct RenderSettings;
class ImageSampler;
struct GiSceneState;

// Largest auxiliary-buffer index: an index above it becomes it.
uint8_t clampExtraBufferIndex(uint8_t index);

class Scene : public SceneSeam, public HolderScene {
public:
    enum : uint32_t {
        initPhotonKinds = 0x1F, initGeometry = 0x100, initLights = 0x200, initExit = 0x400,
        initSubsurface = 0x1000, initRadiosity = 0x2000, initPrerender = 0x4000, initAll = 0x731F
    };

    explicit Scene(zinstance* owner);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Installs this scene as the maker of every new instance's render scene.
    static void install();

    // --- SceneSeam
    void finish(intptr_t a, intptr_t b) override;
    void threadsChanging(bool before) override;
    int32_t renderCommand(const char* viewName, int32_t mode, uint32_t flags) override;
    bool copyViewBuffer(int32_t channel, Bitmap& out) override;
    void countStats(uint64_t counts[4]) const override;
    ObjectHolder* defaultObjectGroup() override;
    ObjectHolder* findGroup(const char* name) override;
    const char* groupName(ObjectHolder* group) override;
    ViewSeam* scriptView() override;

    // --- HolderScene
    const OctreeSettings* octreeSettings() override { return &treeSettings; }
    int32_t instanceNestingLimit() override;
    float instanceGroupFactor() override;
    // The instance's thread group: the tree builds and shadow maps of the
    // render's passes run on the threads the render does.
    EasyThreadsGroup* workers() override;
    int32_t workerCount() override { return threadCount(); }
    bool boundingBox(Box3f& out) override;
    void boundingSphere(Vec3f& centre, float& radius) override;
    uint32_t debugFlags() override;
    PGTextStream* log() override;
    Octree* currentOctree() override { return traceTree; }
    void dropObjectCaches() override {}
    void lightLeaving(Light*) override {}

    // --- slots
    virtual int32_t prepareSampler(RenderView* view);
    virtual int32_t renderFrame(RenderView* view, void* animationSource, void* extra);
    // A frame of the render manager's job (engine/farmjob.h): not asked,
    // or already there, it is passed over; else rendered with the job's
    // output name and region between its start and end lines.
    int32_t renderJobFrame(RenderView* view);
    // The frame a job renders (-1: none): the progress lines name it.
    int32_t progressFrame = -1;
    // A render of the job's GI only (--gi-only): the frame's GI passes run
    // (and its picture pass only when that pass adds to the irradiance
    // cache), the per-frame GI file and the job's GI cache file are written,
    // no picture; the frame window reads no other frame's file.
    bool giOnlyRender = false;
    virtual int32_t renderStart(RenderView* view);
    virtual int32_t renderExit(RenderView* view);
    virtual bool mayContinue();
    virtual int32_t recursionDepth() const;
    virtual void setCurrentView(RenderView* view) { current = view; }
    virtual RenderView* currentView() const { return current; }
    virtual float frameTime() const { return time; }
    virtual int32_t frameNumber() const { return frame; }
    virtual void setFrame(int32_t number, float frameTime) { frame = number, time = frameTime; }
    virtual RenderView* defaultView() const { return defaultViewPtr; }
    // Announced before the scene changes: the previewer pauses (and keeps
    // the change bits for its next start: 0x11 objects and lights, 0x15
    // animation, 0x1d a rebuild).
    virtual void notifyChange(int32_t type);
    // The scene's previewer (null only when it could not be made).
    Previewer* previewer() const { return previewerObj.get(); }
    // Polls every view's preview window: the OR of their states (1 close
    // request, 2 redraw request, 4 stop key). A close request on another
    // view than `polled` ends that view's preview mode and closes its
    // window; on `polled` it asks its window to be drawn again.
    int32_t pollViews(RenderView* polled);
    // The preview modes of the views, in view order.
    void collectPreviewModes(std::vector<PvMode*>& out) const;
    // The script interpreter is idle: the previewer restarts.
    void previewIdle() override;
    void showInWindow(Bitmap& bitmap, int32_t times) override;
    void stopBackgroundWork() override;
    // The view "render" renders, which need not be the one being edited;
    // the default view until another is made active.
    RenderView* activeView() const { return active; }
    void setActiveView(RenderView* view) { active = view; }

    int32_t beginRender(RenderView* view);
    int32_t renderInit(RenderView* view, uint32_t flags);
    int32_t prepare(uint32_t flags);
    void prepareObjects(uint32_t flags);
    void exitRender(int32_t partial);
    void releaseRenderData();

    // --- views
    RenderView* findOrCreateView(const char* name, bool create);
    void removeView(const char* name);
    // Every view but the default one goes; the default view becomes current
    // and active.
    void removeAllViews();
    RenderView* resetViews();
    int32_t viewCount() const { return count; }
    // RenderView::printStatus of every view: the named ones first, then the
    // unnamed, each in the order made.
    void listViews(PGTextStream& out);

    // What the preview commands set for the scene's previewer: its flags
    // (0x1 auto-restart, 0x8 anim mode) and refresh delay in milliseconds.
    uint32_t previewFlags = 0;
    uint32_t previewDelayMs = 0;
    // The largest preview window ("sett previewSize"); 0 x 0: no preview
    // window opens. Every view's preview takes it at once.
    void setPreviewMaxSize(int32_t width, int32_t height);
    bool previewDisabled() const { return previewMaxSize[0] == 0 && previewMaxSize[1] == 0; }
    int32_t previewMaxSize[2] = {1280, 720};

    // The tone mapper's sample operation: the colour through the tone-mapper
    // evaluator (identity until tone mappers are installed), the distance
    // through the depth mapping; answers the mapped distance.
    float toneMapSample(float colour[3], float distance) const;

    RenderSettings* settings() const;
    PGTextStream* log() const;
    int32_t threadCount() const;
    uint32_t debugFlags() const;
    int32_t randomSeedBase() const { return seedBase; }
    // An animation frame's random streams start from its number alone, so a
    // frame renders the same picture whichever frames a process rendered
    // before it (2 x 512 streams a frame: no two frames share one).
    // With it the GI an earlier frame computed is dropped (giResetForFrame).
    void startAnimationFrame(int32_t number);

    // The object groups of the scene (never null once constructed).
    SceneHolder* holder() const { return sceneHolder; }
    // The direct lights of every group as surfaces see them, gathered by the
    // light step of a render; null when there are none.
    const LightList* lights() const { return lightList.count > 0 ? &lightList : nullptr; }
    // Gathers the lights of the holder's groups into `lights()`.
    void collectLights();
    // Whether the last render was stopped by the user (a break on the log
    // stream or a closed window), as opposed to a failure.
    bool userBreak() const { return stoppedByUser; }
    void noteUserBreak() { stoppedByUser = true; }
    // What the scene trees were last built over: objects, groups and render
    // threads (the trees keep per-thread walk records); a difference rebuilds them.
    struct BuiltShape {
        uint64_t objects, groups;
        int32_t threads;
        bool operator==(const BuiltShape& o) const
        {
            return objects == o.objects && groups == o.groups && threads == o.threads;
        }
    } builtShape{~uint64_t(0), 0, 0};
    float motionBlurLength = 0.0f;
    // The tree primary rays are traced in (null: every ray sees the background).
    Octree* traceTree = nullptr;

    // The maintainable trees of the scene (those that grow while rendering):
    // answers their number and, with room, fills out; negative when they
    // cannot be listed. Null: the scene has none.
    int64_t (*maintenanceSource)(Scene& scene, MaintenanceItem* out, int64_t capacity) = nullptr;
    // Makes the maintenance service when missing and rebuilds its items; 0
    // when the list cannot be made.
    int32_t rebuildMaintenanceItems();
    SceneMaintenance* maintenanceService() const { return maintenanceObj; }

    RenderPasses passes;
    // The edge limits and undersampling controls, and the pixel-order
    // settings of the passes ("sett" keywords).
    EdgeDetector edgeDetector;
    PixelOrderSettings pixelOrder;

    // --- background and environment (render/scene_background.cpp)
    // The scene's background node and the light cast with it (not owned;
    // null: none); a null node installs an identity node. The node replaces
    // the previous one with counted references.
    void setBackground(MShaderNode* node, Light* light);
    // The environment node that rays leaving the scene see; a null node
    // installs an identity node.
    void setEnvironment(MShaderNode* node);
    // The installed nodes; null until one was set.
    MShaderNode* background() const;
    MShaderNode* environment() const;
    Light* backgroundLight() const { return backgroundLightPtr; }
    // The post-processor every finished frame passes (render/postprocessors.h);
    // a null node installs an identity node, which does nothing.
    void setPostProcessor(MShaderNode* node);
    MShaderNode* postProcessor() const;
    // The auxiliary buffers (RenderBuffers::wantDepth, wantNormal) the
    // post-processor asks for.
    uint32_t postProcessBuffers() const;
    // Builds what rays that leave the scene shade with from the background
    // node (nothing for none or a node that is no background); run by the
    // lights step of every render preparation. The build asks for an
    // importance-sampled environment when the background casts a light, and
    // what it registers to prepare is prepared here and kept until the next
    // build.
    void buildBackgroundSurface();
    // What the last background build registered to prepare before a render.
    const InitableSet& backgroundInitables() const { return backgroundInits; }
    // The surface rays that hit nothing see; null: black.
    Surface* backgroundSurface() const { return backgroundSurfacePtr; }
    // Builds what the environment node gives a render; run with the
    // background build. A node that is a medium (the sky's air) builds the
    // medium every traced colour and sample passes through; any other node
    // builds the surface that traced rays (reflections, refractions,
    // gathering) see when they leave the scene, while camera rays keep the
    // background. Without an environment node, a physical-sky background
    // with its environment gives the medium on what rays hit.
    void buildEnvironment();
    // The medium, as the volume shader of the trace states; null: none.
    VolumeShader* environmentVolume() const { return environmentVolumePtr; }
    // What traced rays that leave the scene see; null: the background.
    Surface* environmentSurface() const { return environmentSurfacePtr; }

    // --- tone mappers (render/scene_background.cpp)
    // The ray tone mapper maps every traced sample before the image filters;
    // the edge tone mapper is the edge detector's. A null node installs an
    // identity node; the node replaces the previous one with counted
    // references and the built evaluator is dropped, so the next preparation
    // builds it again. Both start as a neutral single tone mapper.
    void setRayToneMapper(MShaderNode* node);
    void setEdgeToneMapper(MShaderNode* node);
    MShaderNode* rayToneMapper() const;
    MShaderNode* edgeToneMapper() const;
    // Builds the ray tone mapper's evaluator unless it exists; toneMapSample
    // reads it (without one the colour stays as it is).
    void buildShadingEvaluators();
    // The edge tone mapper's evaluator built in the pool; null when there is
    // none or the pool is exhausted.
    ToneMapper* buildEdgeToneMapper(MultiAllocator<char>& pool) const;
    // The depth mapping of the sample distances ("sett toneMapping, z").
    // Distances pass unchanged until a range was set, so that depth tests
    // and the depth channel see true distances by default.
    void setDepthRange(int32_t mode, float near, float far, float startValue, float endValue);
    bool depthRangeSet() const { return depthMapped; }
    tm_z zToneMapper;

    // The scene's ambient light: a mean colour not above 0 clears the named
    // group; otherwise the group (made when missing) is emptied and holds
    // one ambient light of that colour. False when the group or the light
    // cannot be made.
    bool setAmbientLight(const float colour[3], const char* groupName);

private:
    std::unique_ptr<Previewer> previewerObj;
    ObjectRef backgroundNode;
    ObjectRef environmentNode;
    ObjectRef postProcessorNode;
    Light* backgroundLightPtr = nullptr;
    MultiAllocator<char> backgroundPool{size_t(1) << 16, size_t(1) << 10, 16};
    Surface* backgroundSurfacePtr = nullptr;
    // After the pool: goes first, while what it holds may still point into it.
    InitableSet backgroundInits;
    MultiAllocator<char> environmentPool{size_t(1) << 16, size_t(1) << 10, 16};
    Surface* environmentSurfacePtr = nullptr;
    VolumeShader* environmentVolumePtr = nullptr;
    // After the pool, as above.
    InitableSet environmentInits;
    ObjectRef rayToneMapperNode;
    ObjectRef edgeToneMapperNode;
    MultiAllocator<char>* toneMapperPool = nullptr;   // owned; the evaluator's storage
    ToneMapper* rayEvaluator = nullptr;
    bool depthMapped = false;
    void dropToneMapperEvaluator();

    RenderView** views = nullptr;   // registered views; [0] the default view
    int32_t count = 0;
    int32_t capacity = 0;
    RenderView* defaultViewPtr = nullptr;
    RenderView* current = nullptr;
    RenderView* active = nullptr;
    float time = 0.0f;
    int32_t frame = 0;
    int32_t seedBase = 0;
    int32_t viewCounter = 0;
    char* threadScratch = nullptr;
    SceneMaintenance* maintenanceObj = nullptr;   // from the first geometry preparation to the release
    OctreeSettings treeSettings;
    SceneHolder* sceneHolder = nullptr;
    std::vector<Light*> lightPointers;
    LightList lightList{0, nullptr};
    bool stoppedByUser = false;
    // The global-illumination state (render/gipasses.cpp): the photon maps,
    // the irradiance cache and the parts the scene's GI surfaces share. Made
    // on first use, freed with the scene.
    mutable std::mutex giLock;
    mutable GiSceneState* giStatePtr = nullptr;
    friend GiSceneState* giStateOf(const Scene& scene);
    friend void giForgetScene(const Scene& scene);

    int32_t renderBody(RenderView* view, void* animationSource);
    // The sampler passes of a ray-traced frame: 1, or the failing route's code.
    // The pixels sampled around a render region smaller than the picture, so
    // that the region's pixels are the whole picture's (see renderSampled).
    int32_t regionMargin() const;
    int32_t renderSampled(RenderView* view, void* animationSource, ImageSampler* sampler, int32_t mode,
                          int32_t undersample, bool multiPass);
    // Timing, antibanding, information bar, output of a rendered frame.
    int32_t finishFrame(RenderView* view, RenderSettings* s);
    int32_t finishGiOnly(RenderView* view);
    bool registerView(RenderView* view);
    void print(const char* line) const;
    // "!!! <what>", with the memory refusal that made a render pass fail.
    void passFailed(const char* what) const;
};

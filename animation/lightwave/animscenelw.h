// The instance's animated scene, filled from a LightWave scene file: besides
// the scripted objects it keeps the LightWave items by id, the scene's
// globals (ambient light, backdrop, environment), the clips, the plug-in
// data blocks, the frame ranges, the limited region and the camera
// settings. It is what every engine instance gets once install() ran.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "animation/animscene.h"
#include "animation/lightwave/lwitems.h"

class BitmapHolder;
class PGTextStream;
class SurfaceExtHolder;
class SurfaceExtLinkable;
class LightWaveHostModule;
class lwo2_clip;
class Light;
class MShaderNode;

// The render frame range of a scene file.
struct frame_server {
    struct subrange {
        int32_t first, last;
    };
    int32_t first = 0, last = 0, step = 1;
    int32_t rangeType = 0;
    std::vector<subrange> subranges;

    // "10-20,5,30-25": only for range type 1 and a non-empty text; the
    // first and last frames then span the ranges and the step is 1.
    void setArbitraryRanges(const char* text);
    void clear() { *this = frame_server(); }
};
// One "a-b" or "a" piece of an arbitrary range (b < a is swapped).
frame_server::subrange parseFrameRange(const char* piece);
// The version of a scene text ("LWSC" and 3, 4 or 5), else 0.
int32_t isLwscFile(const char* text);

// The LightWave options the object sources of the scene read (the "lw"
// command's mesh options), with their defaults.
struct oslwo_config {
    int32_t blurMinSamples = 100, blurMaxSamples = 100;
    float blurVariance = 0, blurredAccuracyThreshold = 1.0f;
    uint32_t rayTraceSwitches = 15;
    int32_t reflectBlurModel = 0;
    int32_t raysLimit = 2147483647;
    float raysLimitValue = 0;
    uint8_t blurDoubleSide = 0, sideness = 1, needAirPolysFlag = 0, backsidePureTransmission = 1;
    uint8_t unseenByRaysAffectsGi = 1, flagUpdate = 1, baseNormalGrab = 0, textureSystem = 1;
    int32_t raySamples = 100;
    uint32_t environmentFlags = 0;
};

class AnimSceneLW : public AnimScene {
public:
    enum : uint32_t {
        lwScripts = 0x1,
        lwDirectLoader = 0x2,
        lwMotionBlur = 0x10,
        lwLimitedRegion = 0x20,
        lwRegionMode2 = 0x40,
        lwReload = 0x80,
        lwHostReload = 0x100,
        lwFlagsDefault = 0x4002,
        lwShowAreaLights = 0x4,
        lwConeToArea = 0x8,
        lwShapeLights = 0x200,
        lwDoubleSidedArea = 0x400,
        lwAreaUnseenByRays = 0x2000,
        lwFakePhotons = 0x4000,
    };

    class Ambient : public AnimObject {
    public:
        explicit Ambient(AnimScene* scene);
        ~Ambient() override;
        bool buildGeometry(AnimUpdateContext& context) override;
        void clearGeometry(AnimUpdateContext& context) override;
        void setColorEnvelope(Envelope3* e);
        Envelope3* color = nullptr;  // counted
        float intensity = -1.0f;
    };
    class Backdrop : public AnimGlobalHandler {
    public:
        explicit Backdrop(AnimScene* scene);
        ~Backdrop() override;
        int32_t globalSlot() const override { return 0; }
        bool buildGeometry(AnimUpdateContext& context) override;
        // A new sky node of the backdrop's colours (with its tone mapper),
        // counted once for the caller; null when memory ran out.
        MShaderNode* createNode(MShaderNode** sky = nullptr) const;
        // backdrop, zenith, sky, ground, nadir
        Vec3f colors[5] = {};
        ObjectRef tone;
        float groundSqueeze = 2.0f, skySqueeze = 2.0f;
        int32_t solidBackdrop = 0;
    };
    class Environment : public AnimObject {
    public:
        explicit Environment(AnimScene* scene);
        bool buildGeometry(AnimUpdateContext& context) override;
    };

    struct CameraSettings {
        OwnedString dofTarget, meshCamera, meshCameraUv;
        ObjectRef bokeh, castPositions, castDirections;
        float eyeSeparation = 0;
        int32_t stripes = 0;
        // 0 perspective, 1 sphere, 3 mesh, 4 fish-eye, 5 host, 7 parallel, 10 cast maps
        int32_t mode = 0;

        void setDofTarget(const char* name) { dofTarget.assign(name); }
        void setMeshCamera(const char* object, const char* uv) { meshCamera.assign(object), meshCameraUv.assign(uv); }
        // Images are kept only when they have pixels.
        void setBokeh(const ObjectRef& image);
        void setCastMaps(const ObjectRef& positions, const ObjectRef& directions);
        void setCameraMode(int32_t m) { mode = m; }
    };

    explicit AnimSceneLW(zinstance* owner);
    ~AnimSceneLW() override;

    // --- the animated scene's operations
    void clearChangeFlags() override;
    bool addObject(AnimObject* object) override;
    void removeObject(AnimObject* object) override;
    void clearObjects() override;
    int32_t updateFrame(SceneSeam* renderScene, int32_t quiet) override;
    void reset() override;
    int32_t loadScene(const char* text, const char* name) override;
    int32_t frameStep() const override { return frames.step > 1 ? frames.step : 1; }

    // --- LightWave operations
    virtual void setAmbientColor(double r, double g, double b);
    virtual SurfaceExtLinkable* findPluginData(uint64_t key, int32_t kind);
    // Bits 0 ambient, 1 backdrop, 2 environment: in the scene, else out.
    virtual void attachGlobals(uint32_t mask);
    virtual void setLimitedRegion(int32_t mode, double left, double top, double right, double bottom);
    virtual void requestReload() { lwFlags |= lwReload; }
    virtual void requestHostReload() { lwFlags |= lwHostReload; }
    virtual void invalidateItems(int32_t type, bool hostVisibleOnly, int32_t surfacesOnly);
    virtual void markGlobalsDirty();
    // A new item of the id's type (flags bit 0: a null for an object id),
    // named after the id and made the current item; null for another type.
    virtual AnimObjectLwBase* createItem(uint64_t id, uint32_t flags);
    virtual void selectCamera(uint64_t id);
    // The current camera, else the first camera item.
    ae_camera* activeCamera();
    virtual AnimObjectLwBase* findObjectByName(const char* name, bool meshes, bool instancingNulls);
    virtual AnimObjectLwBase* findItem(uint64_t id);
    virtual AnimObjectLwBase* findItemByIndex(int32_t type, uint32_t index);
    virtual AnimObjectLwBase* itemByTypeIndex(uint32_t index, int32_t type);
    virtual AnimObjectLwBase* findBySourceName(const char* name);
    virtual AnimObjectLwBase* findBySourceNameLoose(const char* name);
    virtual void forEachItem(const std::function<void(AnimObjectLwBase&)>& visitor);

    // Loads the file again when asked to (or forced); false when that fails.
    bool reload(bool force);
    // The file read whole, then loadText; 0 when it cannot be read.
    // 1 when loaded, 0 on a load error, -3 for an old version, -4 for a
    // name that is not a regular file (`loadProblem` says why).
    int32_t loadFile(const char* path, uint32_t flags);
    std::string loadProblem;
    // Resets the scene and reads the text (flags bit 0: with its scripts).
    int32_t loadText(const char* text, const char* name, uint32_t flags);
    bool load(const char* text, const char* name);
    // 1 parsed, 0 no scene text, -3 an unsupported version.
    int32_t parseLwsc(const char* text);
    void addSceneDirectories(const char* name);
    void uniqueSourceNames();
    // Every clip's display name: the file name without its folder, marked
    // for sequences; references count their repeats.
    void nameClips();
    // The clips by index (the table spans the largest index + 1; only the
    // listed indices take memory).
    void indexClips();
    uint64_t clipTableSize() const { return clipCount; }
    lwo2_clip* clipAt(int64_t index) const;
    // The clip's image, empty for an index outside the table or a clip
    // without one.
    ObjectRef clipImage(int64_t index) const;
    // The clip's image, else (when both are given) the one the resolver
    // gives for the identifier; empty otherwise.
    ObjectRef clipImageOrLoad(BitmapHolder* store, float time, int64_t index, LightWaveHostModule* resolver,
                              uint64_t id);
    // The still clips' images from the shared bitmaps of the render scene
    // (null: the instance's; unless a host supplies textures), then the
    // references' images; the table is rebuilt when none is missing. The
    // first clip that failed, or null.
    const char* loadClipImages(float time, SceneSeam* renderScene = nullptr);
    // The clip of that file or display name, or null.
    lwo2_clip* findClip(const char* name) const;
    // The same among the clips of the scene's objects (each object read
    // when it was not yet), or null.
    lwo2_clip* findObjectClip(const char* name);
    // The image of the clip of that name at `time`, loaded when it has none
    // yet; empty without such a clip or when its image cannot be loaded.
    ObjectRef clipImageByName(const char* name, float time);
    void resolveInstancing();
    void buildItemTables();
    bool clipsFromHost() const;
    AnimMeshLw* currentMesh();
    // The description of the item of that id, empty without one.
    std::string describeActorOf(uint64_t id);
    Light* lightOfItem(uint32_t index) const;
    void setLightOfItem(uint32_t index, Light* light);
    // A light colour through the light tone mapper: divided by the
    // intensity, mapped and multiplied again; unchanged without a mapper,
    // with a linear one or without a positive intensity.
    void toneMapLightColour(float rgb[3], double intensity) const;
    // The host module when the engine runs inside LightWave, else null.
    LightWaveHostModule* host() const;
    // The engine's services for the running host's evaluations, made and
    // handed to the host (setCoreTools) on first need; null without a host.
    class LwCoreTools* hostCoreTools();

    // Installs this scene as the maker of every new instance's animated scene.
    static void install();

    OwnedString fileName;
    frame_server frames;
    AnimObjectLw* defaultItem = nullptr;  // counted, not in the scene
    void* hostModule = nullptr;           // the host module as a link, null without one
    SurfaceExtHolder* pluginData = nullptr;
    ObjectRef lightTone, textureTone;
    oslwo_config meshOptions;
    int32_t selfInstance = 0;
    Ambient* ambient = nullptr;  // counted, as the two below
    Backdrop* backdrop = nullptr;
    Environment* environmentItem = nullptr;
    CameraSettings cameraSettings;
    std::vector<std::unique_ptr<lwo2_clip>> clips;
    int32_t clipIndexBase = 0;
    AnimObjectLwBase* currentItem = nullptr;
    ae_camera* currentCamera = nullptr;
    double region[4] = {0, 0, 1, 1};
    int32_t currentFrame = 0;
    uint32_t instanceOptions = 1;
    int32_t rayRecursionLimit = 10;
    int32_t rayTraceEffects = 0;
    float blurLength = 0;
    uint32_t lwFlags = lwFlagsDefault;
    bool loaded = false;

private:
    struct TableEntry {
        AnimObjectLwBase* item = nullptr;
        Light* light = nullptr;
    };
    void resetGlobals();
    void clearItemTables();

    ObjectRef pluginDataRef;
    ObjectRef coreTools;                       // LwCoreTools
    LightWaveHostModule* toolsHost = nullptr;  // the host that has them
    std::map<uint32_t, lwo2_clip*> clipTable;
    uint64_t clipCount = 0;
    // Items by type and index; maps, so that any index costs one entry.
    std::map<uint32_t, TableEntry> itemTables[4];
    bool tablesBuilt = false;
};

// Every clip's display name (as AnimSceneLW::nameClips, for any clip list).
void nameClipList(std::vector<std::unique_ptr<lwo2_clip>>& clips);
// A clip file's bare name: without folders, nor the volume of another
// machine ("Q:images/earth.jpg" and "Q:earth.jpg" give "earth.jpg").
std::string clipBareName(const std::string& path);
// The image of a clip file: without a resolver the store's shared bitmap of
// the file at that time; with one, the store's entry under "lwid:" id (or
// "lwname:" name without an id), asked of the resolver and kept there when
// the store has none.
ObjectRef loadClipImage(BitmapHolder* store, const char* name, float time, LightWaveHostModule* resolver,
                        const char* hostName, uint64_t hostId);
// Loads the images of a clip list: each still clip without image through
// loadClipImage (the first that fails stops the walk and is returned), then
// each reference without image takes the image of the clip it names.
const char* loadClipListImages(std::vector<std::unique_ptr<lwo2_clip>>& clips, BitmapHolder* store, float time,
                               PGTextStream* debug);

// The items of a LightWave scene: object layers, nulls, lights, cameras and
// bones, each an animated object with its LightWave item id, moved by up to
// nine envelope channels about its pivot.
//
// Item ids: the top four bits are the type (1 object, 2 light, 3 camera,
// 4 bone), the low 28 bits the index within the type. An item is named
// "lw:" + its id in hexadecimal.
//
// The scene-file reader configures items through the setters below, one per
// keyword; a setter that does not apply to an item's class does nothing.
// Envelopes come counted by the caller: a setter that keeps one adds its own
// count.
// At every update an object item builds its layer into its group (through
// an OsLwo2 source), a light item its engine light, and the scene's active
// camera sets up the render view; nulls and bones build nothing of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "animation/animscene.h"
#include "animation/transformers.h"
#include "core/pool.h"
#include "core/strings.h"
#include "core/vecmath.h"

class AnimSceneLW;
class AnimNullLw;
class AnimMeshLw;
class AnimBoneLw;
class AnimLwLight;
class ae_camera;
class Lwo2TextureData;
class lwo2_clip;
class NodeOctree;
class ObjectHolder;
class Bitmap;
struct oslwo_config;
class Light;
class RenderView;


// The light type of an item whose light a plug-in of the host computes
// (101 to 103 are the plug-in lights the engine builds itself).
constexpr int32_t kLwPluginLightType = 100;

// A light item's values at the scene time.
struct LwLightParams {
    double intensity = 1, range = 1, coneAngle = 0, edgeAngle = 0;
    Vec3f colour{1, 1, 1};
    int32_t type = 1, falloff = 0, shadowType = 0;
    uint64_t item = 0;
    // A projector's image once its clip is loaded (the clip keeps it).
    Bitmap* projection = nullptr;
    // A photometric light's IES file as the scene names it (the item keeps
    // the text); null or empty when it names none.
    const char* photometricFile = nullptr;
};

// A camera item's values at the scene time.
struct LwCameraParams {
    double zoom = 3.2, fStop = 0, focalDistance = 0;
    int32_t width = 0, height = 0;
    float pixelAspect = 1.0f;
};

// The item types of an id's top four bits.
enum : uint32_t { lwItemObject = 1, lwItemLight = 2, lwItemCamera = 3, lwItemBone = 4 };
inline uint32_t lwItemType(uint64_t id) { return uint32_t(id >> 28) & 0xF; }
const char* lwItemTypeWord(uint32_t type);
// "lw:" + the id in upper-case hexadecimal.
std::string lwItemName(uint64_t id);
// The flags an object item hands its surfaces: its own, plus unseen by
// radiosity (0x40000) when it is unseen by rays (0x10000) and the scene's
// "unseenByRaysAffectsGi" is on, plus unseen by photons (0x100) when it is
// unseen by the camera (0x20000) and the switch after that one is on.
uint32_t lwSurfaceObjectFlags(uint32_t itemFlags, const oslwo_config& options);

class AnimObjectLwBase : public AnimEnvelopeObject {
public:
    explicit AnimObjectLwBase(AnimScene* scene);

    std::string describeActor() override;
    // The host's answer when the engine runs inside LightWave.
    bool isEnabled() const override;

    virtual void setItemId(uint64_t id);
    virtual void setParentId(uint64_t id);
    uint64_t itemIdValue() const { return itemId; }
    uint64_t parentIdValue() const { return parentId; }
    virtual bool buildEngineObject(AnimUpdateContext&) { return true; }
    virtual int32_t layerNumber() const { return -1; }
    virtual const char* layerNameOrNull() const { return nullptr; }
    virtual EnvelopeCore* currentChannelEnvelope() { return nullptr; }

    // The keyword setters (Part of the scene-file format); base: ignore.
    virtual void setLightColor(Envelope3*) {}
    virtual void setLightFile(const char*) {}
    virtual void setLayerIndex(int32_t) {}
    virtual void setLightType(int32_t) {}
    virtual void setLightSize(Envelope*) {}
    virtual void setLightSides(int32_t) {}
    virtual void setLightAngle(Envelope*) {}
    virtual void setObjectPath(const char*) {}
    virtual void setChannelCount(int32_t) {}
    virtual void selectChannel(int32_t) {}
    virtual void setBehaviors(int32_t, int32_t) {}
    virtual void setFrameSize(int32_t, int32_t) {}
    virtual void setZoomFactor(Envelope*) {}
    virtual void setLightIntensity(Envelope*) {}
    virtual void setLightRange(Envelope*) {}
    virtual void setPixelAspect(float) {}
    virtual void setPivotPosition(const Vec3f&) {}
    virtual void setPivotRotation(const Vec3f&) {}
    virtual void setBoneRestPosition(const Vec3f&) {}
    virtual void setBoneRestDirection(const Vec3f&) {}
    virtual void setFalloffType(int32_t) {}
    virtual void addBone(AnimBoneLw*) {}
    virtual void setBoneRestLength(float) {}
    virtual void setBoneStrength(float) {}
    virtual void setScaleBoneStrength(float) {}
    virtual AnimBoneLw* asBone() { return nullptr; }
    virtual void setBoneWeightMapName(const char*) {}
    virtual void setBoneNormalization(int32_t) {}
    virtual void setBoneWeightMapOnly(int32_t) {}
    virtual void setBoneActive(int32_t) {}
    virtual void setLightConeAngle(Envelope*) {}
    virtual void setLightEdgeAngle(Envelope*) {}
    virtual void setLightProjImage(lwo2_clip*) {}
    virtual void setDepthOfField(int32_t) {}
    virtual void setFocalDistance(Envelope*) {}
    virtual void setLensFStop(Envelope*) {}
    virtual void setObjectDissolve(Envelope*) {}
    virtual void setObjectAlphaMode(int32_t) {}
    virtual AnimLwLight* asLight() { return nullptr; }
    virtual ae_camera* asCamera() { return nullptr; }
    virtual AnimNullLw* asNullOrMesh() { return nullptr; }
    virtual AnimMeshLw* asMesh() { return nullptr; }
    virtual void setShadowOptions(int32_t) {}
    virtual void setShadowType(int32_t) {}
    virtual void setUnseenByRays(bool) {}
    virtual void setUnseenByCamera(bool) {}
    virtual void setUnseenByRadiosity(bool) {}
    virtual void setMatteObject(int32_t) {}
    virtual void setMatteColor(const Vec3f&) {}
    virtual void setObjectData(Lwo2TextureData*) {}
    virtual void setSourceName(const char* text) { sourceName.assign(text); }

    AnimSceneLW* lwScene() const;

    uint64_t itemId = 0;
    uint64_t parentId = 0;
    OwnedString sourceName;
};

// An item with its pivot and motion channels (also the scene's placeholder
// for keywords before the first item).
class AnimObjectLw : public AnimObjectLwBase {
public:
    explicit AnimObjectLw(AnimScene* scene);

    void evaluateMotion(float time, Vec3f& position, Mat3f& frame) override;
    EnvelopeCore* currentChannelEnvelope() override;
    void setChannelCount(int32_t n) override;
    void selectChannel(int32_t n) override;
    void setBehaviors(int32_t pre, int32_t post) override;
    void setPivotPosition(const Vec3f& p) override { pivotPosition = p; }
    void setPivotRotation(const Vec3f& degrees) override;

    // The motion with the pivot's rotation and position.
    void evaluateMotionPivot(float time, Vec3f& position, Mat3f& frame, Mat3f* pivotFrame, Vec3f* pivot);
    // The motion through the parent chain (each parent found by its name).
    void worldMotionAt(float time, Vec3f& position, Mat3f& frame);

    Mat3f pivotRotation = Mat3f::identity();
    Vec3f pivotPosition{0, 0, 0};
    int32_t channelCount = 0;
    int32_t currentChannel = 0;
};

class AnimNullLw : public AnimObjectLw {
public:
    explicit AnimNullLw(AnimScene* scene);
    ~AnimNullLw() override;

    bool buildGeometry(AnimUpdateContext& context) override { return buildEngineObject(context); }
    bool buildEngineObject(AnimUpdateContext& context) override;
    InstanceTransformerList* instanceTransformers() override { return &transformers; }
    // Instances of `content` into `group` through the transformers: over the
    // points of this item's mesh (instanceFlags bit 16) at the scene time.
    void instanceWithTransformers(AnimUpdateContext& context, NodeOctree* content, ObjectHolder& group);
    AnimNullLw* asNullOrMesh() override { return this; }
    void setObjectData(Lwo2TextureData* data) override;

    AnimMeshLw* instanceSource = nullptr;
    ObjectRef objectData;
    InstanceTransformerList transformers;
    uint64_t instanceTargetId = 0;
    uint32_t instanceFlags = 0;
};

class AnimMeshLw : public AnimNullLw {
public:
    explicit AnimMeshLw(AnimScene* scene);
    ~AnimMeshLw() override;

    std::string describeActor() override;
    bool needsBuild(AnimUpdateContext& context) override;
    // Render settings that shape geometry changed: an object with emitting
    // surfaces is built again.
    void checkChanges() override;
    bool buildEngineObject(AnimUpdateContext& context) override;
    int32_t layerNumber() const override { return layerIndex; }
    const char* layerNameOrNull() const override { return layerName.isEmpty() ? nullptr : layerName.c_str(); }
    AnimMeshLw* asMesh() override { return this; }
    void setLayerIndex(int32_t index) override { layerIndex = index; }
    void setObjectPath(const char* path) override;
    void setObjectDissolve(Envelope* e) override;
    void setObjectAlphaMode(int32_t mode) override { alphaMode = mode; }
    void addBone(AnimBoneLw* bone) override;
    void setShadowOptions(int32_t v) override { objectFlags = (objectFlags & ~0xFFFFu) | (uint32_t(v) & 0xFFFF); }
    void setUnseenByRays(bool on) override { setFlag(0x10000, on); }
    void setUnseenByCamera(bool on) override { setFlag(0x20000, on); }
    void setUnseenByRadiosity(bool on) override { setFlag(0x40000, on); }
    void setMatteObject(int32_t v) override { matteObject = uint8_t(v); }
    void setMatteColor(const Vec3f& c) override { matteColor = c; }

    // "i:" + id + "/" + source name: the group that holds the object for
    // its instances, and its octree once the object was built there.
    std::string instanceGroupName() const;
    NodeOctree* instanceContent(const AnimUpdateContext& context) const;
    // Builds that group now, for an instancing item walked before the
    // object; the object's own build of this update then keeps it. False
    // when the object is not instanced or cannot be loaded.
    bool buildInstanceGroup(AnimUpdateContext& context);
    void useAsObject() { if (instanceCount == 0) instanceCount = 1; }
    void addInstanceUse() { useAsObject(); ++instanceCount; }
    const char* objectPath() const { return path.c_str(); }
    // Reads the object file's layer once (kept until the path changes);
    // false when the file cannot be opened or read. What a damaged file
    // loses is said on the log, naming the file, and a file that cannot be
    // read says why.
    bool loadObject();
    // The images of the loaded object's still clips, kept with its surfaces;
    // false (and a message) when one cannot be loaded. `objectFile` is the
    // name the object file was opened by.
    bool loadClipImages(class Lwo2Loader& loader, class zinstance* z, const std::string& objectFile);
    // A new source of the loaded layer in the group, placed by the frame
    // (or as loaded); false when memory ran out.
    bool buildSource(ObjectHolder& group, const Vec3f& position, const Mat3f& frame, bool placed);

    bool instanceGroupFresh = false;  // built ahead by an instancing item
    ObjectRef loadedMesh;      // MeshExt of the layer
    ObjectRef loadedPoints;    // its points map as loaded
    ObjectRef loadedSurfaces;  // the loader's surface information
    uint64_t loadedFaces = 0;  // polygons of three corners or more in the loaded layer
    bool loadDropped = false;  // the load left out polygons or points of a damaged file

    Vec3f matteColor{0, 0, 0};
    Envelope* dissolve = nullptr;  // counted
    OwnedString path;
    OwnedString layerName;
    std::vector<AnimBoneLw*> bones;  // not owned
    uint64_t instanceCount = 0;
    uint32_t meshInstanceFlags = 0;
    int32_t layerIndex = -1;
    uint32_t objectFlags = 7;
    int32_t alphaMode = 0;
    uint8_t matteObject = 0;

private:
    void setFlag(uint32_t bit, bool on) { objectFlags = on ? objectFlags | bit : objectFlags & ~bit; }
};

class AnimBoneLw : public AnimObjectLw {
public:
    explicit AnimBoneLw(AnimScene* scene);
    AnimBoneLw* asBone() override { return this; }
    void setBoneRestPosition(const Vec3f& p) override { restPosition = p; }
    void setBoneRestDirection(const Vec3f& degrees) override;
    void setFalloffType(int32_t v) override { falloffExponent = float(v) * 0.5f; }
    void setBoneRestLength(float v) override { restLength = v; }
    void setBoneStrength(float v) override { strength = effectiveStrength = v; }
    void setScaleBoneStrength(float v) override;
    void setBoneWeightMapName(const char* n) override { weightMapName.assign(n); }
    void setBoneNormalization(int32_t v) override { normalization = uint8_t(v); }
    void setBoneWeightMapOnly(int32_t v) override { weightMapOnly = uint8_t(v); }
    void setBoneActive(int32_t v) override { active = uint8_t(v); }

    Mat3f restDirection = Mat3f::identity();
    Vec3f restPosition{0, 0, 0};
    OwnedString weightMapName;
    float effectiveStrength = 1.0f;
    float restLength = 0;
    float strength = 1.0f;
    float falloffExponent = 0;
    uint8_t weightMapOnly = 0, normalization = 0, active = 1, scaleStrength = 0;
};

class AnimLwLight : public AnimObjectLw {
public:
    explicit AnimLwLight(AnimScene* scene);
    ~AnimLwLight() override;

    bool needsClear(AnimUpdateContext& context) override;
    bool buildGeometry(AnimUpdateContext& context) override;
    // One engine light in the item's group ("l:" id "/" name); builds
    // nothing (and succeeds) for a type without a builder or a black colour.
    bool buildEngineObject(AnimUpdateContext& context) override;
    void evaluateParams(LwLightParams& params) const;
    // The engine light of the values at the frame, with its falloff filter;
    // null when the values make none. Clears the shadow type unless the
    // scene traces shadows. With a group, an area light of inverse-square
    // falloff may also show its emitting shape there (scene flag 0x4).
    static Light* convertLight(LwLightParams& params, MultiAllocator<char>& pool, const Vec3f& position,
                               const Mat3f& axes, AnimSceneLW* scene, ObjectHolder* group = nullptr);
    // The photon filters: a fake emitter for a light without power (when
    // asked), a multiplier when either factor is not 1.
    static Light* wrapPhotons(Light* light, MultiAllocator<char>& pool, float number, float power, bool fakeEmitter);
    AnimLwLight* asLight() override { return this; }
    void setLightColor(Envelope3* e) override;
    void setLightFile(const char* f) override { lightFile.assign(f); }
    void setLightType(int32_t t) override { lightType = t; }
    void setLightSize(Envelope* e) override { hold(cone, e); }
    void setLightSides(int32_t n) override { sides = n; }
    void setLightAngle(Envelope* e) override { hold(cone, e); }
    void setLightIntensity(Envelope* e) override { hold(intensity, e); }
    void setLightRange(Envelope* e) override { hold(range, e); }
    void setFalloffType(int32_t v) override { falloffType = v; }
    void setLightConeAngle(Envelope* e) override { hold(cone, e); }
    void setLightEdgeAngle(Envelope* e) override { hold(edge, e); }
    void setLightProjImage(lwo2_clip* clip) override { projectionClip = clip; }
    void setShadowType(int32_t v) override { shadowType = uint8_t(v); }

    Envelope3* color = nullptr;  // counted, as the envelopes below
    Envelope* intensity = nullptr;
    Envelope* range = nullptr;
    Envelope* cone = nullptr;
    Envelope* edge = nullptr;
    lwo2_clip* projectionClip = nullptr;
    OwnedString lightFile;
    int32_t lightType = 0, falloffType = 0, sides = 0;
    uint8_t shadowType = 0;

private:
    static void hold(Envelope*& slot, Envelope* e);
};

class ae_camera : public AnimObjectLw {
public:
    explicit ae_camera(AnimScene* scene);
    ~ae_camera() override;

    bool buildGeometry(AnimUpdateContext& context) override;
    // The scene's active camera sets up the render view at every update.
    bool needsBuild(AnimUpdateContext& context) override;
    void evaluateParams(LwCameraParams& params) const;
    // The same at a time of the scene.
    void evaluateParamsAt(float time, LwCameraParams& params) const;
    // The view's camera: mode, focal length (zoom x height x 0.5 pixels),
    // placement, lens, size (height negative: y up) and limited region. A
    // perspective camera renders the scene's stereo stripes side by side,
    // or through the host's plug-in when the host drives the item.
    void setupView(AnimUpdateContext& context, RenderView& view);
    // A new camera node over the host's adaptor for this item when the host
    // claims the camera at the scene time; null otherwise.
    class MCameraLW* hostCamera(AnimSceneLW& scene) const;
    ae_camera* asCamera() override { return this; }
    void setZoomFactor(Envelope* e) override { hold(zoom, e); }
    void setFocalDistance(Envelope* e) override { hold(focalDistance, e); }
    void setLensFStop(Envelope* e) override { hold(fStop, e); }
    void setFrameSize(int32_t w, int32_t h) override { frameWidth = w, frameHeight = h; }
    void setDepthOfField(int32_t v) override { depthOfField = v; }
    void setPixelAspect(float v) override { pixelAspect = v; }

    Envelope* zoom = nullptr;  // counted, as the envelopes below
    Envelope* focalDistance = nullptr;
    Envelope* fStop = nullptr;
    int32_t frameWidth = 0, frameHeight = 0;
    int32_t depthOfField = 0;
    float pixelAspect = 1.0f;
    float cameraFactor = 1.0f;

private:
    static void hold(Envelope*& slot, Envelope* e);
};

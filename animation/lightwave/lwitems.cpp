#include "animation/lightwave/lwitems.h"
#include "animation/lightwave/lwcoretools.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <set>
#include <string>
#include <utility>

#include "animation/lightwave/animscenelw.h"
#include "animation/lightwave/lwinstancing.h"
#include "animation/lightwave/lwo2loader.h"
#include "animation/lightwave/lwsurface.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"
#include "animation/lightwave/oslwo2.h"
#include "shading/objects/objectsource.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"
#include "core/idcolour.h"
#include "core/textstream.h"
#include "engine/farmjob.h"
#include "engine/lightwavehost.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"
#include "image/bitmapholder.h"

namespace {

constexpr float kDegrees = 0.017453292f;

void holdEnvelope(Envelope*& slot, Envelope* e)
{
    if (e) e->retain();
    if (slot) releaseCounted(slot);
    slot = e;
}

}  // namespace

const char* lwItemTypeWord(uint32_t type)
{
    switch (type) {
    case lwItemObject: return "object";
    case lwItemLight: return "light";
    case lwItemCamera: return "camera";
    case lwItemBone: return "bone";
    default: return "item";
    }
}

std::string lwItemName(uint64_t id)
{
    char text[32];
    std::snprintf(text, sizeof text, "lw:%llX", static_cast<unsigned long long>(id));
    return text;
}

// ---------------------------------------------------------------- base

AnimObjectLwBase::AnimObjectLwBase(AnimScene* scene) : AnimEnvelopeObject(scene) {}

AnimSceneLW* AnimObjectLwBase::lwScene() const { return dynamic_cast<AnimSceneLW*>(scene()); }

std::string AnimObjectLwBase::describeActor()
{
    return std::string(lwItemTypeWord(lwItemType(itemId))) + " '" + sourceName.c_str() + "'";
}

bool AnimObjectLwBase::isEnabled() const
{
    AnimSceneLW* s = lwScene();
    if (LightWaveHostModule* h = s ? s->host() : nullptr) return h->itemVisible(itemId);
    return AnimEnvelopeObject::isEnabled();
}

void AnimObjectLwBase::setItemId(uint64_t id)
{
    itemId = id;
    setName(lwItemName(id).c_str());
}

void AnimObjectLwBase::setParentId(uint64_t id)
{
    parentId = id;
    setParentName(lwItemName(id).c_str());
    resolveParents();
}

// ---------------------------------------------------------------- items with motion

AnimObjectLw::AnimObjectLw(AnimScene* scene) : AnimObjectLwBase(scene) {}

EnvelopeCore* AnimObjectLw::currentChannelEnvelope()
{
    return currentChannel >= 0 && currentChannel < 9 ? &motion->channels[currentChannel] : nullptr;
}

void AnimObjectLw::setChannelCount(int32_t n) { channelCount = n < 0 ? 0 : n > 9 ? 9 : n; }

void AnimObjectLw::selectChannel(int32_t n)
{
    currentChannel = n >= 0 && n <= channelCount && n <= 8 ? n : 0;
}

void AnimObjectLw::setBehaviors(int32_t pre, int32_t post)
{
    if (EnvelopeCore* c = currentChannelEnvelope()) {
        c->preBehavior = pre;
        c->postBehavior = post;
    }
}

void AnimObjectLw::setPivotRotation(const Vec3f& d)
{
    pivotRotation = Mat3f::fromAngles(d.x * kDegrees, d.y * kDegrees, d.z * kDegrees);
}

void AnimObjectLw::evaluateMotionPivot(float time, Vec3f& position, Mat3f& frame, Mat3f* pivotFrame, Vec3f* pivot)
{
    position = {0, 0, 0};
    frame = Mat3f::identity();
    AnimSceneLW* s = lwScene();
    LwHostMotion m;
    if (LightWaveHostModule* h = s ? s->host() : nullptr) {
        if (h->itemMotion(itemId, time, m)) {
            position = {m.position[0], m.position[1], m.position[2]};
            for (int i = 0; i < 3; ++i) frame.setRow(i, Vec3f{m.frame[i][0], m.frame[i][1], m.frame[i][2]});
            if (pivotFrame) *pivotFrame = Mat3f::identity();
            if (pivot) *pivot = Vec3f{m.pivot[0], m.pivot[1], m.pivot[2]};
        }
        return;
    }
    if (pivotFrame) *pivotFrame = pivotRotation;
    if (pivot) *pivot = pivotPosition;
    if (channelCount < 3) return;
    const EnvelopeCore* ch = motion->channels;
    position = evaluateVec3(ch, time);
    if (channelCount > 5) {
        Mat3f turn = Mat3f::fromAngles(ch[3].evaluate(time, 0), ch[4].evaluate(time, 0), ch[5].evaluate(time, 0));
        frame.multiplyInto(turn, pivotRotation);
        // A scale channel without keys keeps its axis as it is.
        if (channelCount > 8)
            frame.scaleRows(Vec3f{ch[6].evaluate(time, 1), ch[7].evaluate(time, 1), ch[8].evaluate(time, 1)});
    }
    Vec3f p = pivotPosition;
    frame.transformRow(p);
    position = position - p;
}

void AnimObjectLw::evaluateMotion(float time, Vec3f& position, Mat3f& frame)
{
    evaluateMotionPivot(time, position, frame, nullptr, nullptr);
}

void AnimObjectLw::worldMotionAt(float time, Vec3f& position, Mat3f& frame)
{
    evaluateMotion(time, position, frame);
    // Each ancestor once; a chain longer than the scene is a cycle.
    size_t steps = scene() ? scene()->objectCount() : 0;
    for (AnimObject* p = parent; p && steps-- > 0; p = p->parent) {
        Vec3f pp;
        Mat3f pf;
        p->evaluateMotion(time, pp, pf);
        pf.rowTimes(position, position);
        position = position + pp;
        frame.multiply(pf);
    }
}

// ---------------------------------------------------------------- nulls and objects

AnimNullLw::AnimNullLw(AnimScene* scene) : AnimObjectLw(scene) {}
AnimNullLw::~AnimNullLw() = default;

void AnimNullLw::setObjectData(Lwo2TextureData* data)
{
    if (data) objectData.assignCounted(static_cast<autoobject*>(data));
    else objectData.release();
}

bool AnimNullLw::buildEngineObject(AnimUpdateContext& context)
{
    if (!isEnabled()) return true;
    context.notifyChange(17);
    ObjectHolder* group = groupFor(context, (std::string("n:") + sourceName.c_str()).c_str(), false, false);
    if (group) {
        setGroup(group);
        group->clear();
        // Instances over the host's vertex data (bit 17) come only from a
        // running host; from files there is none.
        // Walked before its object, the null builds the object's group first.
        NodeOctree* content = instanceSource ? instanceSource->instanceContent(context) : nullptr;
        if (instanceSource && !content && instanceSource->buildInstanceGroup(context))
            content = instanceSource->instanceContent(context);
        if (content)
            group->addInstance(content, context.position, context.frame, nullptr, 0, nullptr);
    }
    state |= stateBuilt;
    return true;
}

void AnimNullLw::instanceWithTransformers(AnimUpdateContext& context, NodeOctree* content, ObjectHolder& group)
{
    transformers.seedAll(0);
    transformers.timeAll(scene() ? scene()->time : 0.0f);
    MeshExt* mesh = (instanceFlags & 0x10000) ? meshSource(0) : nullptr;
    if (!content || !mesh) return;
    InstancerRecord record;
    record.nodes.push_back(content);
    record.mesh = mesh;
    record.baseMatrix = context.frame;
    record.basePosition = context.position;
    record.modulation = transformers.size() ? &transformers : nullptr;
    instancesFromMesh(group, record);
}

std::string AnimMeshLw::instanceGroupName() const
{
    return "i:" + lwItemName(itemId).substr(3) + "/" + sourceName.c_str();
}

NodeOctree* AnimMeshLw::instanceContent(const AnimUpdateContext& context) const
{
    ObjectHolder* g = findGroupFor(context, instanceGroupName().c_str());
    return g ? static_cast<NodeOctree*>(g->ownOctree) : nullptr;
}

bool AnimMeshLw::buildInstanceGroup(AnimUpdateContext& context)
{
    if (instanceCount < 2 || isGeometryBuilt() || path.isEmpty() || !loadObject()) return false;
    ObjectHolder* shared = groupFor(context, instanceGroupName().c_str(), true, false);
    if (!shared || !buildSource(*shared, Vec3f{0, 0, 0}, Mat3f::identity(), false)) return false;
    instanceGroupFresh = true;
    return true;
}

AnimMeshLw::AnimMeshLw(AnimScene* scene) : AnimNullLw(scene) {}

AnimMeshLw::~AnimMeshLw()
{
    if (dissolve) releaseCounted(dissolve);
}

std::string AnimMeshLw::describeActor()
{
    return AnimObjectLwBase::describeActor() + " file '" + path.c_str() + "'";
}

bool AnimMeshLw::needsBuild(AnimUpdateContext&)
{
    return (isEnabled() || instanceTargetId != 0 || instanceCount >= 2) && !isGeometryBuilt();
}

void AnimMeshLw::checkChanges()
{
    // Emitting surfaces become lights with the settings they were built
    // under: a change of those builds the object again.
    if (state & stateGeometryDirty) return;
    ObjectHolder* group = heldGroup();
    auto* source = group ? dynamic_cast<OsLwo2*>(group->objectSource()) : nullptr;
    if (source && source->hasLuminousSurfaces()) setGeometryDirty(true);
}

bool AnimMeshLw::loadObject()
{
    if (loadedMesh.targetObject()) return true;
    AnimSceneLW* s = lwScene();
    zinstance* z = s ? s->instance() : nullptr;
    Lwo2Loader loader(nullptr, s);
    // A file that cannot be opened or read leaves no mesh: the build fails
    // and the scene walk names the object.
    std::string opened = path.c_str();
    int32_t r = loader.loadFile(opened.c_str(), layerIndex, z ? z->searchPaths() : nullptr);
    // A relative object path also names a file beside the scene file.
    const std::string sceneFile = s ? s->fileName.c_str() : "";
    const size_t cut = sceneFile.find_last_of("/\\");
    if (r == Lwo2Loader::resultNotOpened && cut != std::string::npos && path.c_str()[0] != '/') {
        opened = sceneFile.substr(0, cut + 1) + path.c_str();
        r = loader.loadFile(opened.c_str(), layerIndex, nullptr);
    }
    // An object file that is not there is a missing input of the run.
    if (r == Lwo2Loader::resultNotOpened) farm::noteFailure(farm::missingInput);
    PGTextStream* log = z ? z->log() : nullptr;
    const std::string named = "LightWave object '" + std::string(path.c_str()) + "'";
    // A file that is there but cannot be read says why (a missing one is
    // named by the scene walk's error).
    if (r <= 0 && r != Lwo2Loader::resultNotOpened && log)
        log->print(("!!! " + named + ": " + loader.failureReason(r)).c_str()).endl(1);
    MeshExt* mesh = r > 0 ? loader.mesh() : nullptr;
    if (!mesh) return false;
    // What a damaged file lost, one line a kind.
    if (log)
        for (const std::string& line : loader.damageReport()) log->print(("**! " + named + ": " + line).c_str()).endl(1);
    loadDropped = loader.damage.droppedGeometry();
    loadedFaces = 0;
    for (uint64_t j = 0; j < mesh->polygonCount; ++j) loadedFaces += mesh->polygons[j].count >= 3;
    // A layer without faces shows nothing: said unless its points only
    // place instances.
    if (loadedFaces == 0 && log && !(meshInstanceFlags & 0x30000)) {
        const VertexMap* points = mesh->pointsMap();
        log->print(("**! " + named + " layer " + std::to_string(int64_t(layerIndex) + 1) + " holds no faces (" +
                    std::to_string(points ? points->elementCount() : 0) + " points, " +
                    std::to_string(mesh->polygonCount) + " polygons read): it shows nothing").c_str())
            .endl(1);
    }
    // The layer's vertex maps go with the mesh, where the source's shapes
    // find them by type and name ("TXUV:name").
    loader.layer->handOverVertexMaps(nullptr);
    loadedMesh.assign(loader.layer->meshRef);
    loadedPoints.release();
    if (VertexMap* points = mesh->pointsMap()) loadedPoints.assignCounted(points);
    if (!loadClipImages(loader, z, opened)) {
        // Nothing half-loaded stays behind: a later build would take the
        // mesh for loaded and go on without the object's images.
        loadedMesh.release();
        loadedPoints.release();
        return false;
    }
    loadedSurfaces.assign(loader.surfaceInfoRef);
    if (!loader.layerName.isEmpty()) layerName = loader.layerName;
    return true;
}

bool AnimMeshLw::loadClipImages(Lwo2Loader& loader, zinstance* z, const std::string& objectFile)
{
    if (!loader.surfaceInfo) return true;
    // The folder part of a file name, "" for a bare name.
    auto folderOf = [](const std::string& name) {
        const size_t cut = name.find_last_of("/\\");
        return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
    };
    const std::string object = path.c_str();
    const std::string objectName = object.substr(folderOf(object).size());
    const std::string objectFolder = folderOf(objectFile);
    const std::string sceneFolder = folderOf(lwScene() ? lwScene()->fileName.c_str() : "");
    // Through the scene's shared bitmaps: objects that name one file share its image.
    SceneSeam* renderScene = z ? z->scene() : nullptr;
    BitmapHolder* store = renderScene ? renderScene->bitmaps() : nullptr;
    const float time = scene() ? scene()->time : 0.0f;
    for (const auto& clip : loader.clips) {
        if (clip->clipKind != lwoId("STIL") || clip->name.isEmpty()) continue;
        const std::string file = clip->name.c_str();
        const std::string base = clipBareName(file);
        // The clip's path as written, then its file beside the object and
        // beside the scene, as the object itself is found.
        std::vector<std::string> tries{file};
        for (const std::string& t : {objectFolder + base, sceneFolder + base})
            if (!base.empty() && std::find(tries.begin(), tries.end(), t) == tries.end()) tries.push_back(t);
        for (const std::string& t : tries) {
            if (store) {
                clip->image = loadClipImage(store, t.c_str(), time, nullptr, nullptr, 0);
            } else if (Bitmap* image = loadBitmapOnPath(t.c_str(), z ? z->searchPaths() : nullptr,
                                                        BitmapConvertRequest{}, time)) {
                clip->image.assignCounted(image);
            }
            if (!clip->image.empty()) break;
        }
        if (clip->image.empty()) {
            if (PGTextStream* log = z ? z->log() : nullptr)
                log->print("!!! Cannot load '").print(file.c_str()).print("' needed by '")
                    .print(objectName.c_str()).print("'").endl(1);
            return false;
        }
    }
    // Every still clip has its image now: this gives the references theirs.
    loadClipListImages(loader.clips, store, time, z && (z->debugFlags() & 2) ? z->log() : nullptr);
    for (const auto& clip : loader.clips)
        if (!clip->image.empty()) loader.surfaceInfo->clipImages[clip->clipNumber].assign(clip->image);
    // An image layer whose clip the object does not have (a damaged index,
    // a renumbered clip, an empty block) renders without its image: said
    // once per surface and clip.
    if (PGTextStream* log = z ? z->log() : nullptr) {
        std::set<std::pair<std::string, int32_t>> told;
        for (const lwo2_surface* surface : loader.surfaceInfo->surfaces) {
            if (!surface) continue;
            for (const lwo2_blokdata& b : surface->blocks) {
                if (b.layerKind != lwo2_blokdata::kindImage || !b.enabled) continue;
                if (loader.surfaceInfo->clipImages.count(b.imageIndex)) continue;
                if (!told.emplace(surface->name.c_str(), b.imageIndex).second) continue;
                std::string m = "**! Surface '" + std::string(surface->name.c_str()) + "' of '" + objectName + "': ";
                m += b.imageIndex < 0 ? std::string("an image layer names no clip")
                                      : "an image layer names clip " + std::to_string(b.imageIndex) +
                                            ", which the object does not have";
                m += "; the layer is left out";
                log->print(m.c_str()).endl(1);
            }
        }
    }
    nameClipList(loader.clips);
    loader.surfaceInfo->clips = std::move(loader.clips);
    loader.clips.clear();
    return true;
}

uint32_t lwSurfaceObjectFlags(uint32_t itemFlags, const oslwo_config& options)
{
    uint32_t flags = itemFlags;
    if ((itemFlags & 0x10000) && options.unseenByRaysAffectsGi) flags |= 0x40000;
    if ((itemFlags & 0x20000) && options.flagUpdate) flags |= 0x100;
    return flags;
}

bool AnimMeshLw::buildSource(ObjectHolder& group, const Vec3f& position, const Mat3f& frame, bool placed)
{
    auto* mesh = dynamic_cast<MeshExt*>(loadedMesh.targetObject());
    auto* source = mesh ? new (std::nothrow) OsLwo2() : nullptr;
    if (!source) return false;
    ObjectRef hold;  // the group counts it too once it adopts it
    hold.assignCounted(source);
    group.clear();
    AnimScene* s = scene();
    if (s && s->meshConfig()) source->config.assignCounted(s->meshConfig());
    source->setLightWaveData(loadedSurfaces.targetObject());
    source->setLoadedMesh(mesh, static_cast<VertexMap*>(loadedPoints.targetObject()));
    source->loaded = true;
    LwSurfaceOptions& surfaces = source->surfaceDefaults;
    surfaces.objectFlags = objectFlags;
    surfaces.objectId = idOfName(objectName());
    surfaces.objectAlphaMode = uint8_t(alphaMode);
    surfaces.dissolve = dissolve && s ? std::max(0.0f, dissolve->evaluate(s->time, 0.0f)) : 0.0f;
    if (AnimSceneLW* lw = lwScene()) {
        const oslwo_config& c = lw->meshOptions;
        surfaces.objectFlags = lwSurfaceObjectFlags(objectFlags, c);
        surfaces.rayTraceSwitches = c.rayTraceSwitches;
        surfaces.reflectBlurModel = c.reflectBlurModel;
        surfaces.blurMinSamples = c.blurMinSamples;
        surfaces.blurMaxSamples = c.blurMaxSamples;
        surfaces.blurVariance = c.blurVariance;
        surfaces.blurThreshold = c.blurredAccuracyThreshold;
        surfaces.blurDoubleSide = c.blurDoubleSide;
        surfaces.sideness = c.sideness;
        surfaces.needAirPolys = c.needAirPolysFlag;
        surfaces.backsidePureTransmission = c.backsidePureTransmission;
        surfaces.raySamples = c.raySamples;
        surfaces.textureSystem = c.textureSystem;
        // Node materials, shader plug-ins and procedurals come from a running
        // host (none outside LightWave).
        surfaces.host = lw->host();
        surfaces.hostItemId = itemId;
        // The textures of the object's surfaces pass the scene's texture tone mapper.
        source->textureTone.assign(lw->textureTone);
        LwCoreTools* tools = lw->hostCoreTools();
        surfaces.frameStacks = tools ? &tools->stacks() : nullptr;
    }
    if (dynamic_cast<Lwo2TextureData*>(objectData.targetObject())) {
        source->itemClipMaps.assign(objectData);
        // The item's clip maps read the scene's clips, loaded with the frame.
        if (auto* images = lwScene() ? new (std::nothrow) Lwo2SurfaceInfo() : nullptr) {
            source->itemClipImages.assignCounted(images);
            for (const auto& clip : lwScene()->clips)
                if (!clip->image.empty()) images->clipImages[clip->clipNumber].assign(clip->image);
        }
    }
    // The item's frame reaches the points through the forward transform,
    // made afresh over the loaded points at every build.
    zinstance* z = s ? s->instance() : nullptr;
    source->debugLog = z && (z->debugFlags() & 2) ? z->log() : nullptr;
    source->transformByte = placed ? OsLwo2::transformForward : OsLwo2::transformNone;
    ObjectTransform::fromMatrix(source->transform, position, frame);
    MeshExt* points = source->applyTransform();
    MeshPlacement placement;
    // A mirrored frame turns the faces inside out; the flag turns them back.
    if (placed && !frame.isRightHanded()) placement.flags ^= MESH_FLIP_NORMALSIDE;
    LwSceneCameras cameras(lwScene());
    source->sceneView = cameras.scene ? &cameras : nullptr;
    AnimSceneLW* lw = lwScene();
    if (!points || !source->bindSurfaces(*points, lw ? &lw->meshOptions : nullptr) ||
        !source->attach(group, *points, placement))
        group.setObjectSource(nullptr);
    source->sceneView = nullptr;
    return true;
}

bool AnimMeshLw::buildEngineObject(AnimUpdateContext& context)
{
    context.notifyChange(17);
    if (path.isEmpty()) {
        state |= stateBuilt;
        return true;
    }
    if (!loadObject()) return false;
    if (isEnabled()) {
        ObjectHolder* group = ownGroup(context);
        if (!group) return false;
        setGroup(group);
        if (!buildSource(*group, context.position, context.frame, true)) return false;
    }
    // Used by instances as well: the object in its own frame, in a group
    // of its own octree that the instancing items place.
    if (instanceCount >= 2 && !instanceGroupFresh) {
        ObjectHolder* shared = groupFor(context, instanceGroupName().c_str(), true, false);
        if (!shared || !buildSource(*shared, Vec3f{0, 0, 0}, Mat3f::identity(), false)) return false;
    }
    instanceGroupFresh = false;
    state |= stateBuilt;
    return true;
}

void AnimMeshLw::setObjectDissolve(Envelope* e) { holdEnvelope(dissolve, e); }

void AnimMeshLw::addBone(AnimBoneLw* bone)
{
    if (bone) bones.push_back(bone);
}

void AnimMeshLw::setObjectPath(const char* text)
{
    path.assign(text);
    loadedMesh.release();
    loadedPoints.release();
    loadedSurfaces.release();
    AnimSceneLW* s = lwScene();
    if (!s || s->host() || path.isEmpty()) return;
    // Only the layer's name is needed here; the geometry is loaded when the
    // object is built.
    Lwo2Loader loader(nullptr, s);
    loader.loaderFlags |= Lwo2Loader::flagNameOnly;
    zinstance* z = s->instance();
    if (loader.loadFile(path.c_str(), layerIndex, z ? z->searchPaths() : nullptr) > 0) layerName = loader.layerName;
}

// ---------------------------------------------------------------- bones, lights, cameras

AnimBoneLw::AnimBoneLw(AnimScene* scene) : AnimObjectLw(scene) {}

void AnimBoneLw::setBoneRestDirection(const Vec3f& d)
{
    restDirection = Mat3f::fromAngles(d.x * kDegrees, d.y * kDegrees, d.z * kDegrees);
}

void AnimBoneLw::setScaleBoneStrength(float v)
{
    scaleStrength = uint8_t(int32_t(v));
    if (scaleStrength) effectiveStrength = strength * restLength;
}

AnimLwLight::AnimLwLight(AnimScene* scene) : AnimObjectLw(scene) {}

AnimLwLight::~AnimLwLight()
{
    if (color) releaseCounted(color);
    for (Envelope* e : {intensity, range, cone, edge})
        if (e) releaseCounted(e);
}

void AnimLwLight::hold(Envelope*& slot, Envelope* e) { holdEnvelope(slot, e); }

void AnimLwLight::setLightColor(Envelope3* e)
{
    if (e) e->retain();
    if (color) releaseCounted(color);
    color = e;
}

bool AnimLwLight::needsClear(AnimUpdateContext& context)
{
    AnimScene* s = scene();
    return (s && s->lightsSettingsChanged()) || AnimObjectLw::needsClear(context);
}

ae_camera::ae_camera(AnimScene* scene) : AnimObjectLw(scene) { setGeometryDirty(true); }

ae_camera::~ae_camera()
{
    for (Envelope* e : {zoom, focalDistance, fStop})
        if (e) releaseCounted(e);
}

void ae_camera::hold(Envelope*& slot, Envelope* e) { holdEnvelope(slot, e); }

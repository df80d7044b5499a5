/*
 * Keeps the list of animated objects and, for each frame, brings the render scene into line with
 * them. An update applies the current render settings, links the objects into a tree by parent
 * name and walks it from the roots, then clears copies the walk no longer reached. The environment
 * nodes gathered on the way are installed last. The tree and the name map are caches over the
 * list: changes to the list mark them stale, and the next lookup or walk builds them again.
 * Setting changes travel as bits in changeFlags, raised before the walk and dropped after it.
 */
#include "animation/animscene.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "engine/zinstance.h"
#include "geometry/shapes/tessbreak.h"
#include "render/meshoptions.h"
#include "render/scene.h"
#include "shading/nodes/shadernodes.h"
#include "shading/objects/objectsource.h"

namespace {

// The mesh options a build depends on, copied from the render settings; the
// meshes' materials compile with the settings' shading part and the render
// scene's GI models.
OsMeshConfig* meshConfigFromSettings(const RenderSettings& s, const Scene* scene)
{
    // The count of 19 must match the step that moves the write cursor past these words below.
    uint32_t meshWords[19];
    std::memcpy(meshWords, s.meshTransform, sizeof meshWords);
    const MeshOptionsRecord mo = meshOptionsOf(s);
    OsMeshConfig* c =
        OsMeshConfig::fromRenderSettings(mo.preprocessFlags, mo.duplicatePointTolerance, shaderBuildSettingsOf(s, scene));
    if (!c) return nullptr;
    c->lemQuality = AdaptiveSampleSettings{s.lights.lemQuality.minSamples, s.lights.lemQuality.maxSamples,
                                           s.lights.lemQuality.deviation};
    MeshSamplingOptions sampling{};
    initMeshOptions(sampling, s);
    SubdivisionOptions subdivision{};
    initSubdivisionOptions(subdivision, s);
    // The words are laid down back to back, so the order of the puts is the layout. Each put moves
    // the cursor by its size in 4-byte words (one float moves it by one), so sizes must be
    // multiples of four and the total must fit settingsWords.
    uint32_t* w = c->settingsWords;
    std::memcpy(w, meshWords, sizeof meshWords);
    w += 19;
    auto put = [&w](const void* p, size_t bytes) {
        std::memcpy(w, p, bytes);
        w += bytes / sizeof(uint32_t);
    };
    put(&sampling.rays, sizeof sampling.rays);
    put(&sampling.raysPresampled, sizeof sampling.raysPresampled);
    put(&sampling.gradientBackgroundHitDistance, 4);
    put(&sampling.gradSidethreshold, 4);
    put(&sampling.globalRayAvgN, 4);
    put(&subdivision.causticsRrValue, 4);
    put(&subdivision.subdivisionValue, 4);
    put(&subdivision.cornerSamples, 4);
    put(&s.mipMapLevelShift, 4);
    put(&s.mipMapMaxSamples, 4);
    put(&s.lights.lemQuality, sizeof s.lights.lemQuality);
    put(&s.lights.presample, sizeof s.lights.presample);
    return c;
}

bool sameValue(float a, float b) { return a == b; }  // a NaN differs
bool sameValue(int32_t a, int32_t b) { return a == b; }

// Compares the same four groups that setLightsSettings copies. A field added to the settings has
// to be added here too, or a change to it raises no flag. A NaN in a float field makes the
// settings count as changed each time.
bool sameLights(const LightsSettings& a, const LightsSettings& b)
{
    return sameValue(a.rectangleQuality.minRecursionLevel, b.rectangleQuality.minRecursionLevel) &&
           sameValue(a.rectangleQuality.maxRecursionLevel, b.rectangleQuality.maxRecursionLevel) &&
           sameValue(a.rectangleQuality.errorTolerance, b.rectangleQuality.errorTolerance) &&
           sameValue(a.rectangleQuality.borderTestRecursionLevel, b.rectangleQuality.borderTestRecursionLevel) &&
           sameValue(a.lineQuality.minRecursionLevel, b.lineQuality.minRecursionLevel) &&
           sameValue(a.lineQuality.maxRecursionLevel, b.lineQuality.maxRecursionLevel) &&
           sameValue(a.lineQuality.errorTolerance, b.lineQuality.errorTolerance) &&
           sameValue(a.lemQuality.minSamples, b.lemQuality.minSamples) &&
           sameValue(a.lemQuality.maxSamples, b.lemQuality.maxSamples) &&
           sameValue(a.lemQuality.deviation, b.lemQuality.deviation) &&
           sameValue(a.presample.value, b.presample.value) && sameValue(a.presample.powerMax, b.presample.powerMax) &&
           sameValue(a.presample.dynamicMax, b.presample.dynamicMax) &&
           sameValue(a.presample.minGridSize, b.presample.minGridSize);
}

}  // namespace

AnimScene::AnimScene(zinstance* owner) : AnimSceneSeam(owner), meshConfiguration(new OsMeshConfig())
{
    meshConfiguration->retain();
}

AnimScene::~AnimScene()
{
    // The render scene may be gone already: objects only let go of their
    // groups. Objects a script still holds outlive the scene without it.
    std::vector<AnimObject*> held;
    // The list is emptied before the first release, so whatever a release sets off finds no
    // objects here.
    held.swap(list);
    for (AnimObject* o : held) {
        o->listed = false;
        o->owner = nullptr;
        o->parent = nullptr;
        o->children.clear();
        releaseCounted(o);
    }
    releaseCounted(meshConfiguration);
}

AnimUpdateContext AnimScene::rootContext()
{
    AnimUpdateContext c;
    c.animScene = this;
    zinstance* z = instance();
    c.renderScene = z ? dynamic_cast<Scene*>(z->scene()) : nullptr;
    return c;
}

void AnimScene::printTree(PGTextStream& out)
{
    buildTree();
    for (AnimObject* o : roots) o->printTree(out, 0);
    if (!list.empty()) out.print("    ").print("Total objects: ").printUInt64(list.size()).endl(1);
}

// At 25 frames per second, frame 10 with offset 0.02 gives 0.04 * 10 + 0.02 = 0.42. The offset
// replaces the previous one and does not add up, so setSubframeOffset can be called repeatedly for
// one frame.
void AnimScene::setFrame(int32_t number, float offset)
{
    frame = number;
    // No frame rate: only the offset counts (the commands refuse to set a frame then).
    time = framesPerSecond > 0.0f ? (1.0f / framesPerSecond) * float(number) + offset : offset;
}

void AnimScene::clearAllGeometry()
{
    // Every listed object, also those a parent cycle keeps out of the tree.
    AnimUpdateContext c = rootContext();
    c.flags = AnimUpdateContext::flagClearOnly;
    // Works on a copy with its own references, so the loop stays valid even if clearing an object
    // changes the list or drops the list's reference.
    std::vector<AnimObject*> all = list;
    for (AnimObject* o : all) o->retain();
    for (AnimObject* o : all) o->clearGeometry(c);
    for (AnimObject* o : all) releaseCounted(o);
}

void AnimScene::applySettings(const RenderSettings& settings)
{
    zinstance* z = instance();
    const Scene* scene = z ? dynamic_cast<const Scene*>(z->scene()) : nullptr;
    // setRenderSettings takes its own reference when it adopts the configuration. The pair here
    // keeps the object alive during the call and frees it if it was not adopted. When none could
    // be made, the former configuration stays.
    if (OsMeshConfig* c = meshConfigFromSettings(settings, scene)) {
        c->retain();
        setRenderSettings(c);
        releaseCounted(c);
    }
    setLightsSettings(settings.lights);
}

void AnimScene::setLightsSettings(const LightsSettings& s)
{
    if (!sameLights(s, lightsSettings)) changeFlags |= changeLightSettings;
    lightsSettings.rectangleQuality = s.rectangleQuality;
    lightsSettings.lineQuality = s.lineQuality;
    lightsSettings.lemQuality = s.lemQuality;
    lightsSettings.presample = s.presample;
}

void AnimScene::setRenderSettings(OsMeshConfig* config)
{
    if (!config || config == meshConfiguration) return;
    if (!config->sameAs(*meshConfiguration)) {
        changeFlags |= changeGeometrySettings;
        // The objects are told before the swap, so meshConfig() still returns the former
        // configuration during these calls.
        if (config->geometryDiffers(*meshConfiguration))
            for (AnimObject* o : list) o->checkChanges();
    }
    config->retain();
    releaseCounted(meshConfiguration);
    meshConfiguration = config;
}

// Has to run while the list still holds the objects whose child links are to be cleared, which is
// why callers invoke it before they change the list. Parent links stay; buildTree looks named
// parents up again.
void AnimScene::invalidateTree()
{
    if (!treeBuilt) return;
    roots.clear();
    for (AnimObject* o : list) o->children.clear();
    treeBuilt = false;
}

void AnimScene::buildTree()
{
    if (treeBuilt) return;
    roots.clear();
    // First pass: resolve parents and empty the child lists. Linking children in this same pass
    // would lose those already attached to an object that comes later in the list. An unknown name
    // or the object's own name gives no parent; an empty name leaves the present link alone.
    for (AnimObject* o : list) {
        o->children.clear();
        if (!o->parentName.isEmpty()) {
            AnimObject* p = findObject(o->parentName.c_str());
            o->parent = p == o ? nullptr : p;
        }
    }
    // An object whose parent is not listed in this scene becomes a root. If A names B and B names
    // A, each becomes the other's child and neither is a root, so a walk from the roots misses
    // both.
    for (AnimObject* o : list) {
        if (o->parent && o->parent->listed && o->parent->owner == this) o->parent->children.push_back(o);
        else roots.push_back(o);
    }
    treeBuilt = true;
}

bool AnimScene::addObject(AnimObject* object)
{
    if (!object || object->listed) return false;
    const int32_t slot = object->globalSlot();
    // The array has one entry, so only slot 0 is stored; the default of 2 means none. A later
    // object takes the slot over while the earlier one stays in the list.
    if (slot >= 0 && slot < 1) globalSlots[slot] = object;
    invalidateTree();
    object->retain();
    list.push_back(object);
    object->listed = true;
    namesBuilt = false;
    return true;
}

void AnimScene::removeObject(AnimObject* object)
{
    if (!object || !object->listed) return;
    auto it = std::find(list.begin(), list.end(), object);
    if (it == list.end()) return;
    for (AnimObject*& g : globalSlots)
        if (g == object) g = nullptr;
    invalidateTree();
    object->listed = false;
    list.erase(it);
    // Links are cleared by pointer, since the release below may destroy the object.
    for (AnimObject* o : list)
        if (o->parent == object) o->parent = nullptr;
    namesBuilt = false;
    releaseCounted(object);
}

// Unlinks all objects before releasing the first, as a release may destroy one that others still
// point to. Unlike in the destructor, the owner link stays.
void AnimScene::clearObjects()
{
    names.clear();
    namesBuilt = false;
    invalidateTree();
    std::vector<AnimObject*> held;
    held.swap(list);
    for (AnimObject*& g : globalSlots) g = nullptr;
    // An object a script still holds must not point into the old list.
    for (AnimObject* o : held) {
        o->listed = false;
        o->parent = nullptr;
        o->children.clear();
    }
    for (AnimObject* o : held) releaseCounted(o);
}

AnimObject* AnimScene::findObject(const char* name)
{
    if (!name) return nullptr;
    if (!namesBuilt) {
        names.clear();
        names.reserve(list.size());
        // emplace keeps an existing entry, so of two objects with the same name the one added
        // first is found.
        for (AnimObject* o : list) names.emplace(o->objectName(), o);
        namesBuilt = true;
    }
    auto it = names.find(name);
    return it == names.end() ? nullptr : it->second;
}

bool AnimScene::updateScene(AnimUpdateContext& context, bool quiet)
{
    const auto started = std::chrono::steady_clock::now();
    if ((stamp & 1) == 0) ++stamp;
    zinstance* z = instance();
    // Settings come before the walk so that their change flags are up when objects ask about them.
    if (z && z->settings()) applySettings(*z->settings());
    buildTree();
    // Raised before the walk, so that copies reached now carry a new number and older ones can be
    // told apart.
    ++copyWalk;
    // A long triangulation or tessellation while the objects build (a
    // polygon of tens of thousands of corners) asks for the user's break as
    // it goes; a broken build fails the walk.
    Scene* breakScene = context.renderScene;
    TessellationBreak tessBreak([breakScene] { return breakScene && !breakScene->mayContinue(); });
    // The walk runs first, and only then is the break asked about. After a failed walk no copies
    // are cleared: those it never got to would look stale though they are still wanted.
    const bool ok = walkObjects(roots, context) && !tessBreak.stopped();
    // What copies built that this walk no longer reaches goes.
    if (ok)
        for (AnimObject* o : list) o->clearStaleCopies(context, false);
    if (stamp == 0) stamp = 1;
    changeFlags &= ~uint32_t(changeRebuildAll | changeGeometrySettings | changeLightSettings);
    PGTextStream* log = z ? z->log() : nullptr;
    if (ok && !quiet) {
        if (context.renderScene) context.renderScene->setFrame(frame, time);
        if (log) log->print("*** Scene updated (t=").printFloat(time).print(")").endl(1);
    }
    if (z && (z->debugFlags() & 0x1000) && log) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        log->print("DBG Scene update took: ").printDouble(ms / 1000.0).print("s").endl(1);
    }
    return ok;
}

// Returns 0 when the walk fails or the chain cannot be allocated. A seam that is not a Scene gives
// a null render scene: the objects are still walked, but shutter and environment are skipped.
int32_t AnimScene::updateFrame(SceneSeam* renderScene, int32_t quiet)
{
    AnimUpdateContext c;
    c.animScene = this;
    c.renderScene = dynamic_cast<Scene*>(renderScene);
    std::vector<MShaderNode*> environment;
    c.environment = &environment;
    if (!updateScene(c, quiet != 0)) return 0;
    // A scripted scene's shutter: under the motion-blur sampler it stays
    // open for the whole frame, so that the sampler's sub-frames spread
    // over the time to the next frame; otherwise the frame is its instant.
    // (A LightWave scene sets its own length after this.)
    if (c.renderScene) {
        zinstance* z = instance();
        const RenderSettings* s = z ? z->settings() : nullptr;
        constexpr int32_t motionBlurSampler = 106;  // "imageSampler, totalMbRandom"
        const bool blur = s && s->imageSampler == motionBlurSampler && framesPerSecond > 0.0f;
        // At 25 frames per second the blurred shutter stays open for 1 / 25 = 0.04.
        c.renderScene->motionBlurLength = blur ? 1.0f / framesPerSecond : 0.0f;
    }
    // With no nodes collected, the render scene keeps the environment it has.
    if (environment.empty() || !c.renderScene) return 1;
    c.notifyChange(17);
    if (environment.size() == 1) {
        c.renderScene->setEnvironment(environment[0]);
        return 1;
    }
    // Several nodes are joined in the order the objects added them: three nodes fill inputs 0, 1
    // and 2. A single node needs no chain.
    auto* chain = new (std::nothrow) MChain(int32_t(environment.size()));
    if (!chain) return 0;
    // This reference guards the chain while it is filled and handed over, and is given back
    // afterwards.
    chain->retain();
    for (size_t i = 0; i < environment.size(); ++i) chain->setInput(int32_t(i), environment[i]);
    c.renderScene->setEnvironment(chain);
    releaseCounted(chain);
    return 1;
}

// The result is an estimate and must be computed before the caches are emptied. With 32-byte
// strings and 8-byte pointers, 100 names and room for 128 roots give 100 * 48 + 128 * 8 = 5824.
uint64_t AnimScene::flushMemory()
{
    // The tree and the name cache are built again when next needed.
    const uint64_t freed = uint64_t(names.size()) * (sizeof(std::string) + sizeof(void*) * 2) +
                           uint64_t(roots.capacity()) * sizeof(void*);
    names.clear();
    namesBuilt = false;
    invalidateTree();
    roots.shrink_to_fit();
    return freed;
}

// Geometry goes first, because clearAllGeometry finds the objects through the list that
// clearObjects empties.
void AnimScene::reset()
{
    clearAllGeometry();
    clearObjects();
}

// The list holds the only counted reference, so the returned pointer is borrowed: a caller that
// needs it beyond the object's removal must retain it.
AnimObjectWithActor* AnimScene::createObject(const char* name)
{
    auto* o = new (std::nothrow) AnimObjectWithActor(this);
    if (!o) return nullptr;
    o->setName(name);
    if (!addObject(o)) {
        // A refused object was never retained, so it is deleted directly.
        delete o;
        return nullptr;
    }
    return o;
}

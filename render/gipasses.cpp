// The irradiance cache through the render passes.
#include "render/gipasses.h"

#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "gi/gisurfaces.h"
#include "gi/photoncontext.h"
#include "gi/photonmap.h"
#include "gi/framewindow.h"
#include "gi/photonsinit.h"
#include "gi/sss.h"
#include "gi/surfacepm.h"
#include "lights/kdsampler.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/sceneholder.h"
#include "raytrace/scene/shapeiterator.h"
#include "render/imagesampler.h"
#include "render/photonscene.h"
#include "render/previewer.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/surfaces/surfaces_emit.h"

// The prerender's view of a cache: records and contrasts of a pass are
// staged and applied at its end in the order of the samples.
class TreePrerenderCache final : public PrerenderCache {
public:
    explicit TreePrerenderCache(IllumTree& t) : tree_(t) {}
    int64_t sampleCount() override { return int64_t(tree_.recordCount()); }
    void setPassStatistic(float value) override { tree_.threshold = value; }
    void resetPassCounters() override { tree_.clearContrasts(); }
    void updatePassStatistic() override { tree_.updateThreshold(); }
    void beginPass(int32_t threads) override { tree_.beginStaging(threads); }
    void beginSample(int32_t thread, uint64_t key) override { tree_.stageKey(thread, key); }
    bool endPass() override
    {
        bool ok = true;
        fgCommitStaged(tree_, &ok);
        return ok;
    }

private:
    IllumTree& tree_;
};

struct GiSceneState {
    GiSceneState();
    FinalGatherSettings finalGather;   // the scene's, as the last pass read them
    PhotonMapRecord photonSettings;    // the scene's, as the last photon pass read them
    IllumTree tree;
    IllumGMesh mesh;
    PhotonMaps maps;
    GiModelParts parts;
    TreePrerenderCache prerender{tree};
    SssCache sss;
    bool energyLoaded = false;
    bool cacheLoaded = false;          // a GI cache file filled the cache or the maps
    uint64_t energySolution = 0;
    GiFrameWindow window;
};

namespace {

void debugLine(const Scene& scene, uint32_t bit, const char* text)
{
    if ((scene.debugFlags() & bit) && scene.log()) scene.log()->print(text).endl(1);
}

}  // namespace

GiSceneState::GiSceneState() : tree(&finalGather)
{
    parts.maps = &maps;
    maps.settings = &photonSettings;
    // Gatherers are built with the surfaces, long before the render fills
    // the table: they keep the table itself, which answers no entries until
    // the photon-guided sampling has filled it.
    parts.gather.emitters = &maps.emitterTable;
    parts.gather.tree = &tree;
    parts.gather.mesh = &mesh;
}

// The scene's commands and its render may ask from different threads.
GiSceneState* giStateOf(const Scene& scene)
{
    std::lock_guard<std::mutex> lock(scene.giLock);
    GiSceneState* s = scene.giStatePtr.load(std::memory_order_acquire);
    if (!s) {
        s = new (std::nothrow) GiSceneState;
        scene.giStatePtr.store(s, std::memory_order_release);
    }
    return s;
}

GiSceneState* giStateIfMade(const Scene& scene) { return scene.giStatePtr.load(std::memory_order_acquire); }

void giForgetScene(const Scene& scene)
{
    GiSceneState* gone = nullptr;
    {
        std::lock_guard<std::mutex> lock(scene.giLock);
        gone = scene.giStatePtr.exchange(nullptr, std::memory_order_acq_rel);
    }
    delete gone;
}

namespace {

// The caustics estimate of the scene a ray is traced in: its "Caustics"
// map with the map's own filter. Shading threads only read the map; it is
// built and cleared while no worker shades.
void sceneCausticsIrradiance(RayContext& rc, Vec3f& out)
{
    const TraceState* ts = rc.traceState;
    if (!ts || !ts->scene) return;
    const GiSceneState* s = giStateIfMade(*ts->scene);
    if (!s || s->maps.caustics.photonCount == 0) return;
    s->maps.caustics.irradianceAt(out, rc, s->maps.analysis.caustics);
}

}  // namespace

void giInstallPhotonLookups()
{
    causticsPhotons.irradiance = &sceneCausticsIrradiance;
    causticsPhotons.depositShading = &pmDepositShading;
}

IllumTree* giTreeOf(const Scene& scene)
{
    GiSceneState* s = giStateOf(scene);
    return s ? &s->tree : nullptr;
}

PrerenderCache* giPrerenderCacheOf(const Scene& scene)
{
    GiSceneState* s = giStateOf(scene);
    return s ? &s->prerender : nullptr;
}

const GiModelParts* giPartsOf(const Scene& scene)
{
    GiSceneState* s = giStateOf(scene);
    return s ? &s->parts : nullptr;
}

const GiDiffuseModels* giModelsOf(const Scene& scene) { return giPartsOf(scene); }

GiFrameWindow* giFrameWindowOf(const Scene& scene)
{
    GiSceneState* s = giStateOf(scene);
    return s ? &s->window : nullptr;
}

bool giNoteEnergyLoaded(const Scene& scene, bool loaded)
{
    GiSceneState* s = giStateOf(scene);
    if (!s) return false;
    const bool was = s->energyLoaded;
    s->energyLoaded = loaded;
    return was;
}

uint64_t* giEnergySolution(const Scene& scene)
{
    GiSceneState* s = giStateOf(scene);
    return s ? &s->energySolution : nullptr;
}

SssCache* giSssCacheOf(const Scene& scene)
{
    GiSceneState* s = giStateOf(scene);
    return s ? &s->sss : nullptr;
}

void giStopReaders(const Scene& scene)
{
    // Stop and wait (type 1): the preview's workers leave, a render on a
    // previewer thread ends; from that thread itself this returns at once.
    // The preview starts again from the changed settings.
    if (Previewer* pv = scene.previewer()) pv->notifyChange(PvMode::dirtySettings, 1);
}

void giResetCache(const Scene& scene)
{
    giStopReaders(scene);
    GiSceneState* s = giStateOf(scene);
    if (s) s->cacheLoaded = false;
    if (s && s->tree.root()) s->tree.reset();
}

void giNoteCacheLoaded(const Scene& scene)
{
    if (GiSceneState* s = giStateOf(scene)) s->cacheLoaded = true;
}

void giResetForFrame(Scene& scene)
{
    GiSceneState* s = giStateOf(scene);
    // What a GI cache file brought in is the frames' shared input.
    if (!s || s->cacheLoaded) return;
    debugLine(scene, 0x4, "DBG frame GI reset");
    // Every map, and the filter radii derived from them, as a new scene has.
    photonsClearByMask(s->maps, 0x1F);
    photonsClearAtExit(s->maps, 0, false);
    s->sss.release();
    s->tree.exit();
}

void giFreeSampleMesh(const Scene& scene)
{
    giStopReaders(scene);
    if (GiSceneState* s = giStateOf(scene)) s->mesh.exit();
}

void giClearPhotonMaps(const Scene& scene, uint32_t mask)
{
    giStopReaders(scene);
    if (GiSceneState* s = giStateOf(scene)) photonsClearByMask(s->maps, mask);
}

void giScalePhotonPower(const Scene& scene, bool caustics, float factor)
{
    if (factor == 1.0f) return;
    giStopReaders(scene);
    GiSceneState* s = giStateOf(scene);
    if (!s) return;
    if (caustics) {
        s->maps.caustics.scalePower(factor);
        return;
    }
    for (PhotonMap* m : {&s->maps.global, &s->maps.globalIndirect, &s->maps.precomputed, &s->maps.precomputedIndirect})
        m->scalePower(factor);
}

PhotonMaps* giPhotonMapsOf(const Scene& scene)
{
    GiSceneState* s = giStateOf(scene);
    return s ? &s->maps : nullptr;
}

void giPrintPhotonStats(const Scene& scene, PGTextStream& out)
{
    if (GiSceneState* s = giStateOf(scene)) s->maps.printStats(out);
}

namespace {

// The needs are those of the GI surfaces built from the scene's parts; the
// photons are traced over the render scene.
class ScenePhotonSteps final : public PhotonInitSteps {
public:
    ScenePhotonSteps(PhotonMaps& m, PhotonScene* s, PhotonContext* c, GiModelParts& p, GiFrameWindow& w)
        : PhotonInitSteps(m, s, c), parts_(p), window_(w)
    {
    }
    // The needs of every surface the scene traces, with those of the GI
    // surfaces built from its parts; a caustics map only where a surface
    // refracts or reflects specularly, so that caustics can arise.
    uint32_t needMask() override
    {
        uint32_t f = parts_.collected;
        if (holder) {
            SceneShapeIterator it(holder);
            for (bool more = it.first(); more; more = it.next() != nullptr) {
                ShapeObject* o = it.current();
                if (o->shape && o->surface) f |= o->surface->capabilityFlags();
            }
        }
        if (!(f & (CAP_REFRACTS | CAP_REFLECTS))) f &= ~uint32_t(CAP_CAUSTICS);
        return f;
    }
    // The scene's lit surfaces become the emitter table final gathering
    // aims at.
    bool presample(float radius) override
    {
        if (!PhotonInitSteps::presample(radius)) return false;
        if (holder) maps.buildEmitterTable(*holder);
        return true;
    }
    SceneHolder* holder = nullptr;
    bool blendPrecomputed(bool indirect) override
    {
        PhotonMap& m = indirect ? maps.precomputedIndirect : maps.precomputed;
        const float radius =
            indirect ? maps.analysis.precachedIndirectSmooth.radius : maps.analysis.precachedSmooth.radius;
        return window_.blendPhotonMap(indirect ? 1 : 0, m, radius, context ? context->log() : nullptr,
                                      [this](float) { return !context || context->checkBreak(); });
    }

private:
    GiModelParts& parts_;
    GiFrameWindow& window_;
};

// What the photon-guided sampling of a scene covers: the groups its holder
// traces, and the sampler settings when the render settings ask for it.
struct PresampleInputs {
    std::vector<ObjectHolder*> groups;
    KdSamplerSettings settings;
    bool wanted = false;

    explicit PresampleInputs(Scene& scene)
    {
        SceneHolder* h = scene.holder();
        if (h && h->groupOctree) groups = h->groupOctree->memberArray();
        const RenderSettings* rs = scene.settings();
        if (!rs || !presampleSettingsValid(*rs)) return;
        const PresampleSettings& p = rs->finalGather.presample;
        settings = KdSamplerSettings{p.value, p.powerMax, p.dynamicMax, p.minGridSize};
        wanted = true;
    }
    const KdSamplerSettings* sampling() const { return wanted ? &settings : nullptr; }
};

}  // namespace

namespace gipasses {

int32_t presampleSurfaces(Scene& scene)
{
    GiSceneState* s = giStateOf(scene);
    if (!s || s->maps.precomputed.photonCount == 0) return 0;
    const PresampleInputs in(scene);
    if (!in.sampling()) return 0;
    ScenePhotonContext context(scene);
    if (!s->maps.presampleLights(&context, presampleRadius(s->maps), in.groups.data(), in.groups.size(),
                                 in.sampling()))
        return 0;
    if (SceneHolder* h = scene.holder()) s->maps.buildEmitterTable(*h);
    return 1;
}

namespace {

// Splats the deposits into the view's overlay while the photons are traced;
// the overlay shows its mean at half brightness.
class WindowPhotonPoints final : public PhotonPreviewPoints {
public:
    explicit WindowPhotonPoints(RenderView& v) : view(v)
    {
        const int32_t* r = v.cameraSettings.region;   // x0, x1, y0, y1
        region[0] = r[0], region[1] = r[2], region[2] = r[1], region[3] = r[3];
        view.preview()->beginOverlay(false);
    }
    ~WindowPhotonPoints() override
    {
        view.preview()->mergeOverlayNormalised();
        view.preview()->destroyOverlay();
    }
    bool addPoint(const Vec3f& position, const float colour[4]) override
    {
        std::lock_guard<std::mutex> hold(lock);
        PreviewPoint p;
        if (!view.preview()->splatPoint(region, position, colour, nullptr, p)) return false;
        view.preview()->drawOverlayPoint(p);
        view.preview()->tickOverlay(true);
        return true;
    }

private:
    RenderView& view;
    int32_t region[4];
    std::mutex lock;
};

}  // namespace

int32_t photonsInit(Scene& scene, RenderView* view, void* animation, uint32_t flags)
{
    GiSceneState* s = giStateOf(scene);
    if (!s) return 0;
    if (const RenderSettings* rs = scene.settings()) {
        s->finalGather = rs->finalGather;
        s->photonSettings = rs->photonMap;
    }
    ScenePhotonContext context(scene);
    RenderPhotonScene photons(scene, view);
    ScenePhotonSteps steps(s->maps, &photons, &context, s->parts, s->window);
    const PresampleInputs in(scene);
    steps.holder = scene.holder();
    steps.groups = in.groups.data();
    steps.groupCount = in.groups.size();
    steps.sampling = in.sampling();
    // Shown only in a window the view opens; the camera projects the deposits.
    std::unique_ptr<WindowPhotonPoints> shown;
    if (view && s->photonSettings.showPhotonPreview && view->hasFrame() && (view->viewFlags & 1)) {
        view->refreshPreview();
        view->prepareShaderNode();
        if (view->preview()->isOpen() && view->cameraObject()) {
            shown.reset(new (std::nothrow) WindowPhotonPoints(*view));
            s->maps.preview = shown.get();
        }
    }
    const int32_t r = ::photonsInit(steps, animation, flags);
    s->maps.preview = nullptr;
    return r;
}

int32_t gradientInit(Scene& scene)
{
    GiSceneState* s = giStateOf(scene);
    if (!s) return 1;
    if (const RenderSettings* rs = scene.settings()) {
        s->finalGather = rs->finalGather;
        s->parts.takeSettings(rs->finalGather);
    }
    Box3f box;
    box.lo = Vec3f{-1, -1, -1};
    box.hi = Vec3f{1, 1, 1};
    if (scene.traceTree) {
        Box4f b4;
        scene.traceTree->boundingBox(b4);
        if (b4.lo[0] <= b4.hi[0] && b4.lo[1] <= b4.hi[1] && b4.lo[2] <= b4.hi[2]) {
            box.lo = Vec3f{b4.lo[0], b4.lo[1], b4.lo[2]};
            box.hi = Vec3f{b4.hi[0], b4.hi[1], b4.hi[2]};
        }
    }
    // The forward gatherer aims at the emitter table; without entries it
    // gives black.
    if (SceneHolder* h = scene.holder()) s->maps.buildEmitterTable(*h);
    const int threads = scene.threadCount();
    if (!s->mesh.build(s->parts.gather.block.hemisphere.minimum, s->parts.gather.block.raysPerCell, threads,
                       [&scene] { return scene.mayContinue(); }))
        return 1;
    const int32_t r = s->tree.init(box, threads, (scene.debugFlags() & 0x200) ? scene.log() : nullptr);
    // The offline blur averages each new record with the raw records around
    // it: the second tree keeps those, unblended.
    if (s->finalGather.irradianceBlurOffline > 1.0f && !s->tree.second()) s->tree.ensureSecondTree();
    return r;
}

int32_t irradiancePrerender(Scene& scene, RenderView* view)
{
    GiSceneState* s = giStateOf(scene);
    if (!s) return 0;
    debugLine(scene, 0x200, "DBG illum prerender");
    if (s->tree.flags & 1) return 1;
    const PhotonFilterSettings& g = s->maps.analysis.global;
    const float global = g.minFilterSize < g.maxFilterSize ? 0.5f * (g.minFilterSize + g.maxFilterSize) : g.minFilterSize;
    s->tree.scaleLimits(global, s->maps.analysis.precached.radius);
    if (!(s->parts.collected & 0x100)) return 1;
    s->tree.threshold = kIllumLargest;
    if (scene.prepareSampler(view) == 0) return 0;
    s->tree.flags |= 1;
    return 1;
}

// A full exit releases every photon map and the irradiance cache; between
// the passes of a multi-pass frame only what the sub-frame flags name goes
// (1 caustics, 2 global, 4 the cache, 8 volume), the rest serves the next pass.
void exitPasses(Scene& scene, uint32_t subframeFlags, int32_t partial)
{
    GiSceneState* s = giStateOf(scene);
    if (!s) return;
    photonsClearAtExit(s->maps, subframeFlags, partial != 0);
    // The subsurface samples are made again for every frame, and for every
    // sub-frame when the flags ask for it.
    if (partial == 0 || (subframeFlags & 0x10)) s->sss.release();
    if (partial != 0 && !(subframeFlags & 0x4)) return;
    debugLine(scene, 0x4, "DBG illum tree exit");
    s->tree.exit();
}

}  // namespace gipasses

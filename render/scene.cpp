#include "render/scene.h"

#include "core/cextfs.h"
#include "geometry/shapes/tessbreak.h"

#include <string>

#include "image/bitmapholder.h"
#include "render/raytracetask.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "cameras/metacamera.h"
#include "core/memorylimit.h"
#include "core/samplechannels.h"
#include "core/textstream.h"
#include "engine/farmjob.h"
#include "engine/rendersettings.h"
#include "engine/zinstance.h"
#include "gi/framewindow.h"
#include "gui/pxframe.h"
#include "image/bitmap_templates.h"
#include "image/imageio.h"
#include "image/multibuffers.h"
#include "image/pixelfilter.h"
#include "raytrace/scene/sceneholder.h"
#include "render/antialiaser.h"
#include "render/gicachefile.h"
#include "render/gipasses.h"
#include "render/imagesampler.h"
#include "render/maintenance.h"
#include "render/postprocessors.h"
#include "render/previewer.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "shading/nodes/shadernodes.h"

uint8_t clampExtraBufferIndex(uint8_t index) { return index > 15 ? 15 : index; }

namespace {
const char* const defaultViewName = "<default_view>";

SceneSeam* makeScene(zinstance* owner) { return new (std::nothrow) Scene(owner); }

bool sameName(const OwnedString& a, const char* b) { return std::strcmp(a.c_str(), b) == 0; }

// The scene holder's steps of a preparation.

// Builds the octrees of the holder's groups (a group changed since the last
// build, or a group or object more or fewer, rebuilds the scene tree) and
// makes the scene tree the one primary rays are traced in; then the groups
// initialise their shapes.
int32_t holderGeometry(Scene& scene, uint32_t)
{
    SceneHolder* h = scene.holder();
    if (!h) return 0;
    // Objects that used another group's store, freed since, go before
    // anything reaches them (their animation item builds them again).
    for (ObjectHolder* group : h->groups)
        if (group->borrowedStoreGone() && group->objectCount() != 0) {
            group->clearObjects(false, true);
            group->invalidate(true);
        }
    bool changed = false;
    for (ObjectHolder* group : h->groups)
        if (group->flags & GROUP_CHANGED) changed = true;
    const Scene::BuiltShape shape{h->countTotals().objects, h->groupCount(), scene.workerCount()};
    if (changed || !(shape == scene.builtShape)) {
        PGTextStream* dbg = (scene.debugFlags() & HOLDER_DEBUG_OCTREE) ? scene.log() : nullptr;
        h->groupOctree->exit(dbg);
        for (NodeOctree* tree : h->nodes) tree->exit(dbg);
        // The compute engines' trees and images were made over the old objects.
        h->emptyEngineTrees();
    }
    scene.traceTree = nullptr;
    const size_t n = h->collectOctrees(nullptr);
    std::vector<Octree*> trees(n, nullptr);
    if (n == 0 || h->collectOctrees(trees.data()) == 0) return 0;
    scene.builtShape = shape;
    scene.traceTree = h->groupOctree;
    int32_t ok = 1;
    for (ObjectHolder* group : h->groups)
        if (!group->raytraceInit(GROUP_INIT_SHAPES)) ok = 0;
    return ok;
}

// Prepares the groups' lights and the holder's light picking, and gathers
// the lights for the surfaces' direct lighting.
void holderLights(Scene& scene)
{
    SceneHolder* h = scene.holder();
    if (!h) return;
    for (ObjectHolder* g : h->groups) {
        if (!g->raytraceInit(GROUP_INIT_OTHERS) && scene.log())
            scene.log()->print("**! Some objects or lights of group '").print(g->name()).print("' failed to initialize")
                .endl(1);
    }
    h->prepareLightPicking();
    scene.collectLights();
}

void holderTotals(const Scene& scene, int64_t& objects, int64_t& lights)
{
    objects = lights = 0;
    if (SceneHolder* h = scene.holder()) {
        const SceneTotals t = h->countTotals();
        objects = int64_t(t.objects);
        lights = int64_t(t.lights);
    }
}

// Every scene's passes: the photon maps and the irradiance cache, the scene
// holder's steps, and stand-ins for the passes no library provides.
RenderPasses scenePasses()
{
    namespace d = standin;
    namespace gi = gipasses;
    return RenderPasses{gi::gradientInit,        gi::frameWindow,   gi::photonsInit,  gi::femRadiosity,
                        gi::irradiancePrerender, gi::sssPrecompute, d::photonsFinal, holderGeometry,
                        holderLights,            holderTotals,     gi::exitPasses};
}
}  // namespace

void Scene::install()
{
    SceneSeam::setFactory(&makeScene);
    ImageSampler::setFactory(&Antialiaser::make);
    installRaytraceTaskOps();
    toneMapFrameProcess.store(&toneMapPostProcess, std::memory_order_release);
    giInstallPhotonLookups();
}

Scene::Scene(zinstance* o) : SceneSeam(o), passes(scenePasses())
{
    octreeSettingsDefaults(treeSettings);
    sceneHolder = new SceneHolder(this);
    // Neutral single tone mappers until a script sets others.
    setRayToneMapper(new (std::nothrow) MToneMapperSingle(ToneMapperSettings{}));
    setEdgeToneMapper(new (std::nothrow) MToneMapperSingle(ToneMapperSettings{}));
    resetViews();
    previewerObj.reset(new (std::nothrow) Previewer(makeScenePreviewerHost(*this)));
}

Scene::~Scene()
{
    // No preview worker may outlive the views and trees it reads. The stop
    // comes while the previewer is still the scene's: a render on its thread
    // finds the stop request through it.
    stopBackgroundWork();
    previewerObj.reset();
    releaseRenderData();
    giForgetScene(*this);
    dropToneMapperEvaluator();
    delete toneMapperPool;
    for (int32_t i = 0; i < count; ++i) delete views[i];
    std::free(views);
    traceTree = nullptr;
    lightList = LightList{0, nullptr};
    delete sceneHolder;
}

// ---------------------------------------------------------------- scene holder

ObjectHolder* Scene::defaultObjectGroup() { return sceneHolder ? sceneHolder->firstGroup() : nullptr; }

ObjectHolder* Scene::findGroup(const char* name) { return sceneHolder ? sceneHolder->findGroup(name) : nullptr; }

const char* Scene::groupName(ObjectHolder* group)
{
    const char* name = group ? group->name() : nullptr;
    return name && *name ? name : nullptr;
}

ViewSeam* Scene::scriptView() { return current ? current : defaultViewPtr; }

void Scene::countStats(uint64_t counts[4]) const
{
    const SceneTotals t = sceneHolder ? sceneHolder->countTotals() : SceneTotals{0, 0, 0, 0};
    counts[0] = t.objects;
    counts[1] = t.lights;
    counts[2] = t.selections;
    counts[3] = t.links;
}

void Scene::collectLights()
{
    lightPointers.clear();
    if (sceneHolder)
        for (GroupLight* l : sceneHolder->allLights)
            if (l && l->light) lightPointers.push_back(l->light);
    lightList = LightList{int32_t(lightPointers.size()), lightPointers.data()};
}

int32_t Scene::instanceNestingLimit()
{
    const RenderSettings* s = settings();
    return s && s->instanceRecurse > 0 ? s->instanceRecurse : 1;
}

float Scene::instanceGroupFactor()
{
    const RenderSettings* s = settings();
    return s ? s->instanceOctreeWeight : 4.0f;
}

bool Scene::boundingBox(Box3f& out)
{
    if (!traceTree) return false;
    Box4f b;
    traceTree->boundingBox(b);
    if (!(b.lo[0] <= b.hi[0] && b.lo[1] <= b.hi[1] && b.lo[2] <= b.hi[2])) return false;
    out.lo = Vec3f{b.lo[0], b.lo[1], b.lo[2]};
    out.hi = Vec3f{b.hi[0], b.hi[1], b.hi[2]};
    return true;
}

void Scene::boundingSphere(Vec3f& centre, float& radius)
{
    Box3f b;
    if (!boundingBox(b)) {
        centre = Vec3f{0, 0, 0};
        radius = 1.0f;
        return;
    }
    centre = 0.5f * (b.lo + b.hi);
    radius = 0.5f * length(b.hi - b.lo);
    if (!(radius > 0.0f)) radius = 1.0f;
}

uint32_t Scene::debugFlags() { return static_cast<const Scene*>(this)->debugFlags(); }
PGTextStream* Scene::log() { return static_cast<const Scene*>(this)->log(); }

void Scene::finish(intptr_t, intptr_t)
{
    if (previewerObj) previewerObj->stop();
    exitRender(0);
}

void Scene::notifyChange(int32_t type)
{
    if (previewerObj) previewerObj->notifyChange(uint32_t(type), 0);
}

void Scene::stopBackgroundWork()
{
    if (previewerObj) previewerObj->stop();
}

void Scene::previewIdle()
{
    if (previewerObj) previewerObj->autoRestart();
}

void Scene::showInWindow(Bitmap& bitmap, int32_t times)
{
    RenderView* v = defaultViewPtr;
    if (!v || !v->window()) return;
    // The preview's workers draw into the same window.
    if (previewerObj) previewerObj->notifyChange(0, 0);
    for (int32_t i = 0; i < times; ++i)
        if (!v->preview()->displayBitmap(bitmap)) break;
}

void Scene::setPreviewMaxSize(int32_t width, int32_t height)
{
    previewMaxSize[0] = width > 0 ? width : 0;
    previewMaxSize[1] = height > 0 ? height : 0;
    for (int32_t i = 0; i < count; ++i)
        if (views[i]) views[i]->preview()->setMaximumSize(previewMaxSize[0], previewMaxSize[1]);
}

int32_t Scene::pollViews(RenderView* polled)
{
    int32_t states = 0;
    bool polledHeld = false;
    for (int32_t i = 0; i < count; ++i) {
        RenderView* v = views[i];
        if (!v) continue;
        polledHeld = polledHeld || v == polled;
        Preview* p = v->preview();
        const int32_t state = p->pollEvents();
        states |= state;
        if (!(state & 1)) continue;
        if (v == polled) {
            p->setRedrawRequest(true);
            continue;
        }
        // No worker may draw into the window it closes: the mode goes first
        // (the previewer stops when it runs it).
        v->setPvMode(nullptr);
        p->close();
    }
    // A view the scene does not hold is polled all the same.
    if (polled && !polledHeld) {
        const int32_t state = polled->preview()->pollEvents();
        if (state & 1) polled->preview()->setRedrawRequest(true);
        states |= state;
    }
    return states;
}

void Scene::collectPreviewModes(std::vector<PvMode*>& out) const
{
    for (int32_t i = 0; i < count; ++i)
        if (views[i] && views[i]->pvMode) out.push_back(views[i]->pvMode);
}

void Scene::threadsChanging(bool before)
{
    // The previewer's workers are sized to the thread count.
    if (before && previewerObj) previewerObj->notifyChange(0, 1);
    // The per-thread areas are sized to the thread count: drop them before it changes.
    if (before) releaseRenderData();
}

RenderSettings* Scene::settings() const { return instance() ? instance()->settings() : nullptr; }
PGTextStream* Scene::log() const { return instance() ? instance()->log() : nullptr; }
int32_t Scene::threadCount() const { return instance() ? instance()->threadCount() : 1; }

EasyThreadsGroup* Scene::workers() { return instance() ? instance()->threadGroup() : nullptr; }
uint32_t Scene::debugFlags() const { return instance() ? instance()->debugFlags() : 0; }
int32_t Scene::recursionDepth() const { return settings() ? settings()->recurse : 0; }

void Scene::print(const char* line) const
{
    if (PGTextStream* l = log()) l->print(line).endl(1);
}

// ---------------------------------------------------------------- views

bool Scene::registerView(RenderView* view)
{
    if (count == capacity) {
        const int32_t n = capacity ? capacity * 2 : 8;
        void* p = std::realloc(views, sizeof(RenderView*) * size_t(n));
        if (!p) return false;
        views = static_cast<RenderView**>(p);
        capacity = n;
    }
    views[count++] = view;
    return true;
}

RenderView* Scene::resetViews()
{
    for (int32_t i = 0; i < count; ++i) delete views[i];
    count = 0;
    defaultViewPtr = current = active = nullptr;
    RenderView* v = new (std::nothrow) RenderView(this, instance() ? instance()->frame() : nullptr, defaultViewName);
    if (v && !registerView(v)) {
        delete v;
        v = nullptr;
    }
    defaultViewPtr = current = active = v;
    return v;
}

RenderView* Scene::findOrCreateView(const char* name, bool create)
{
    if (!name || !*name) return defaultViewPtr;
    for (int32_t i = 0; i < count; ++i)
        if (sameName(views[i]->name, name)) return views[i];
    if (!create) return nullptr;
    const int32_t c = ++viewCounter;
    PXFrame* window = nullptr;
    if (PXBase* factory = instance() ? instance()->windowFactory() : nullptr) {
        window = factory->newFrame();
        if (window) window->move(40 + 30 * ((c / 10) % 10) + (c % 100), 40 + 30 * (c % 10));
    }
    if (window) window->retain();
    RenderView* v = new (std::nothrow) RenderView(this, window, name);
    if (window) window->release();
    if (!v) return nullptr;
    if (!registerView(v)) {
        delete v;
        return nullptr;
    }
    if (defaultViewPtr) {
        v->cameraSettings.assign(defaultViewPtr->cameraSettings);
        v->setSize(v->cameraSettings.currentWidth, v->cameraSettings.currentHeight);
    }
    return v;
}

void Scene::removeView(const char* name)
{
    if (!name || !*name) return;
    for (int32_t i = 0; i < count; ++i) {
        RenderView* v = views[i];
        if (!sameName(v->name, name)) continue;
        // The default view is the scene's own: it is replaced only by resetViews.
        if (v == defaultViewPtr) return;
        if (v == current) current = defaultViewPtr;
        if (v == active) active = defaultViewPtr;
        std::memmove(views + i, views + i + 1, sizeof(RenderView*) * size_t(count - i - 1));
        --count;
        delete v;
        return;
    }
}

void Scene::removeAllViews()
{
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (views[i] == defaultViewPtr)
            views[kept++] = views[i];
        else
            delete views[i];
    }
    count = kept;
    current = active = defaultViewPtr;
}

void Scene::listViews(PGTextStream& out)
{
    for (int named = 1; named >= 0; --named)
        for (int32_t i = 0; i < count; ++i)
            if (!views[i]->name.isEmpty() == (named != 0)) views[i]->printStatus(out, nullptr);
}

// ---------------------------------------------------------------- render command

int32_t Scene::renderCommand(const char* viewName, int32_t mode, uint32_t flags)
{
    // Without a name the scene's active view renders.
    RenderView* v = (viewName && *viewName) ? findOrCreateView(viewName, false) : (active ? active : current);
    if (!v) {
        if (PGTextStream* l = log()) l->print("!!! No view '").print(viewName ? viewName : "").print("'").endl(1);
        return 0;
    }
    // The preview's workers share the scene's trees and maintenance with
    // a render: they stop first (the next automatic restart brings them back).
    if (previewerObj) previewerObj->notifyChange(0, 1);
    if (mode == 0) return renderJobFrame(v);
    if (mode == 1) {
        const int32_t r = v->renderInit(flags);
        print("*** Done.");
        return r;
    }
    return 0;
}

namespace {
// Sets the view's render region to the job's --region: refused (a usage
// error) when it lies wholly outside the picture, clipped with a warning
// when it reaches outside.
bool clipJobRegion(RenderView& v, const farm::Job& job)
{
    MetaCamera& c = v.cameraSettings;
    PGTextStream* l = v.log();
    const int32_t w = c.currentWidth, h = c.currentHeight;
    const int32_t* r = job.region;   // x0, y0, x1, y1
    auto text = [](int32_t a, int32_t b, int32_t x, int32_t y) {
        return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(x) + "," + std::to_string(y);
    };
    const std::string size = std::to_string(w) + " x " + std::to_string(h);
    if (r[0] >= w || r[1] >= h) {
        farm::noteFailure(farm::usageError);
        if (l)
            l->print("!!! --region ").print(text(r[0], r[1], r[2], r[3]).c_str()).print(" lies outside the ")
                .print(size.c_str()).print(" picture").endl(1);
        return false;
    }
    const int32_t x1 = std::min(r[2], w), y1 = std::min(r[3], h);
    if (x1 != r[2] || y1 != r[3])
        if (l)
            l->print("**! --region ").print(text(r[0], r[1], r[2], r[3]).c_str()).print(" reaches outside the ")
                .print(size.c_str()).print(" picture: clipped to ").print(text(r[0], r[1], x1, y1).c_str()).endl(1);
    c.region[0] = r[0], c.region[1] = x1;
    c.region[2] = r[1], c.region[3] = y1;
    c.clampRenderRegion();
    v.dropCamera();
    return true;
}
}  // namespace

int32_t Scene::renderJobFrame(RenderView* v)
{
    zinstance* inst = instance();
    farm::Job* job = inst ? &inst->farmJob() : nullptr;
    if (!job || !job->lines) return v->render(nullptr);
    PGTextStream* l = log();
    const int32_t f = frame;
    job->scriptFrames.insert(f);
    if (!job->wants(f)) return 1;
    // A pattern without '#' over several frames takes the frame number.
    bool numberedLate = false;
    v->outputPattern = job->framePattern(f, numberedLate);
    if (numberedLate && l)
        l->print("**! --output '").print(job->output.c_str())
            .print("' has no '#' and the script renders more than one frame: frames after frame ")
            .printInt32(job->plainFrame).print(" take their number ('")
            .print(farm::expandFramePattern(v->outputPattern, f).c_str()).print("')").endl(1);
    struct PatternReset {
        RenderView* view;
        ~PatternReset() { view->outputPattern.clear(); }
    } reset{v};
    // A job's GI cache file, loaded before the render and only read. It is
    // asked of the scene's limits before anything else is learnt of it: a
    // name outside them gives the same answer whether it exists or not, and
    // a FIFO there is never opened.
    const bool cacheInput = !job->giCache.empty() && !job->giOnly;
    if (cacheInput) {
        const std::string why = cextLocalFileProblem(job->giCache.c_str());
        if (!why.empty()) {
            if (why != kOutsideReadFolders) farm::noteFailure(farm::missingInput);
            if (l) l->print("!!! GI cache file '").print(job->giCache.c_str()).print("': ").print(why.c_str()).endl(1);
            return 0;
        }
    }
    // The job's picture (--output, or the one --skip-existing looks for) is
    // asked of the limits before it is looked at or a folder is made for it:
    // nothing outside them is probed or created, and the save it could not
    // make fails the frame before it renders.
    OwnedString outputName;
    if (!job->giOnly && (!v->outputPattern.empty() || job->skipExisting)) v->expandOutputName(outputName, f, nullptr);
    if (!outputName.isEmpty() && !cextAccessAllowed(outputName.c_str(), true)) {
        farm::noteFailure(farm::failedSave);
        if (l) l->print("!!! Frame ").printInt32(f).print(" failed").endl(1);
        return 0;
    }
    if (job->skipExisting && !job->giOnly && !outputName.isEmpty()) {
        const char* name = outputName.c_str();
        struct stat st;
        // Only a whole picture is a finished frame (an empty or cut file is
        // what a full disk or a killed copy leaves).
        std::string why;
        if (stat(name, &st) == 0) {
            if (farm::isWholeImageFile(name, why)) {
                if (l) l->print("*** Frame ").printInt32(f).print(" skipped: '").print(name).print("' exists").endl(1);
                job->doneFrames.insert(f);
                return 1;
            }
            if (l)
                l->print("**! Frame ").printInt32(f).print(": '").print(name).print("' is not a whole picture (")
                    .print(why.c_str()).print("): rendered again").endl(1);
        }
    }
    if (job->hasRegion && !clipJobRegion(*v, *job)) return 0;
    if (!v->outputPattern.empty()) {
        // The pattern's folders are made as needed: a farm names them per
        // shot. Each folder made is one the scene may write.
        const std::string name = farm::expandFramePattern(v->outputPattern, f);
        for (size_t at = name.find('/', 1); at != std::string::npos; at = name.find('/', at + 1)) {
            const std::string folder = name.substr(0, at);
            struct stat st;
            if (stat(folder.c_str(), &st) == 0) continue;
            if (!cextAccessAllowed(folder.c_str(), true)) {
                if (l) l->print("!!! Frame ").printInt32(f).print(" failed").endl(1);
                return 0;
            }
            // A folder that cannot be made says why (permission refused, a
            // read-only disk), not the save's later "No such file".
            if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
                const int error = errno;
                farm::noteFailure(farm::failedSave);
                if (l) {
                    l->print("!!! Cannot make the folder '").print(folder.c_str()).print("' of '").print(name.c_str())
                        .print("': ").print(std::strerror(error)).endl(1);
                    l->print("!!! Frame ").printInt32(f).print(" failed").endl(1);
                }
                return 0;
            }
        }
    }
    if (l) l->print("*** Frame ").printInt32(f).print(" start").endl(1);
    progressFrame = f;
    if (Preview* p = v->preview()) p->labelFrame(f);
    RenderSettings* rs = settings();
    const int32_t gradientsFlags = rs ? rs->finalGather.gradientsFlags : 0;
    if (cacheInput) {
        // The user's name, relative to the current folder (not looked for
        // beside the scene, as a scene's own names are).
        if (gicache::load(*this, job->giCache.c_str(), v, false) <= 0) {
            if (l) l->print("!!! Frame ").printInt32(f).print(" failed").endl(1);
            progressFrame = -1;
            return 0;
        }
        // Read only: the picture adds no record to the loaded cache.
        if (rs) rs->finalGather.gradientsFlags &= ~int32_t(kIllumComputeOrdinary);
    }
    giOnlyRender = job->giOnly;
    const int32_t r = v->render(nullptr);
    giOnlyRender = false;
    if (rs) rs->finalGather.gradientsFlags = gradientsFlags;
    if (Preview* p = v->preview()) p->labelFrame(-1);
    progressFrame = -1;
    if (r == 1) {
        if (l) l->print("*** Frame ").printInt32(f).print(" done").endl(1);
        job->doneFrames.insert(f);
    } else if (l) {
        l->print("!!! Frame ").printInt32(f).print(" failed").endl(1);
    }
    return r;
}

bool Scene::copyViewBuffer(int32_t channel, Bitmap& out)
{
    if (!current || channel < 0 || channel > 33) return false;
    return current->getBuffer(static_cast<char>(channel), out);
}

// ---------------------------------------------------------------- render start and initialisation

int32_t Scene::beginRender(RenderView* view)
{
    stoppedByUser = false;
    if (!view->imageFitsMemory()) return 0;
    if (!renderStart(view) || !view->prepareRender()) {
        renderExit(view);
        // A set-up the user broke off ends the script as a break does.
        if (stoppedByUser) print("**! Rendering interrupted.");
        return stoppedByUser ? -1 : 0;
    }
    return 1;
}

namespace {

// Whether the picture's file `name` can be saved when the render ends, asked
// before the render: its folder is there, the scene may write the name, and
// the folder takes the new file the save writes beside the name (a file that
// is there must be one the user may replace). Says why not.
bool outputWritable(const char* name, PGTextStream* l)
{
    const std::string path = name;
    if (path.find("://") != std::string::npos || path.compare(0, 7, "cextfs:") == 0) return true;
    const auto refuse = [&](const std::string& what, int error) {
        if (l)
            l->print("!!! Cannot save to '").print(name).print("': ").print(what.c_str()).print(": ")
                .print(std::strerror(error)).endl(1);
        return false;
    };
    const auto folderOf = [](const std::string& file) {
        const size_t slash = file.rfind('/');
        return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : file.substr(0, slash);
    };
    std::string folder = folderOf(path);
    struct stat st;
    int error = ::stat(folder.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (error) return refuse("folder '" + folder + "'", error);
    // The scene's write rules: the refusal says why (the statement that
    // rendered prints it, before the render rather than after it).
    if (!cextAccessAllowed(name, true)) return false;
    // The save replaces what a link names, and writes a device in place.
    std::string target = path;
    if (::stat(name, &st) == 0) {
        if (!S_ISREG(st.st_mode)) return true;
        if (char* resolved = ::realpath(name, nullptr)) {
            target = resolved;
            std::free(resolved);
            folder = folderOf(target);
        }
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return refuse("the file cannot be replaced", errno);
    }
    // A folder that takes no new file (a read-only disk, not the user's).
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return refuse("folder '" + folder + "' takes no new file", errno);
    return true;
}

}  // namespace

int32_t Scene::renderStart(RenderView* view)
{
    RenderSettings* s = settings();
    if (s && !s->outputTo.isEmpty()) {
        OwnedString name;
        view->expandOutputName(name, frame, nullptr);
        if (PGTextStream* l = log()) l->print("*** Output : ").print(name.c_str()).endl(1);
        if (!outputWritable(name.c_str(), log())) {
            farm::noteFailure(farm::failedSave);
            return 0;
        }
    }
    MetaCamera& camera = view->cameraSettings;
    if (!camera.given && !camera.defaultReported) {
        camera.defaultReported = true;
        if (PGTextStream* l = log())
            l->print("**! No camera is set (see the camera command): the default camera renders a ")
                .printInt32(camera.currentWidth).print(" x ").printInt32(camera.currentHeight).print(" picture")
                .endl(1);
    }
    view->renderStartMs = instance() ? instance()->clockMs() : 0;
    view->renderTimeMs = 0;
    if (!renderInit(view, initAll)) return 0;
    // A view whose camera cannot be built cannot render: say so instead of
    // running the passes without a camera.
    if (!view->cameraObject()) {
        print("!!! Cannot build the camera of the view");
        return 0;
    }
    // Images that the texture nodes named and nothing could load: the
    // textures show the error texture instead.
    if (BitmapHolder* images = bitmaps())
        for (const auto& file : images->takeMissingWithReasons()) {
            if (farm::isMissingFileReason(file.second)) farm::noteFailure(farm::missingInput);
            if (PGTextStream* l = log()) {
                OwnedString shown;
                cextRedactName(file.first.c_str(), shown);
                l->print("!!! Unable to load bitmap '").print(shown.c_str()).print("'");
                if (!file.second.empty()) l->print(": ").print(file.second.c_str());
                l->endl(1);
            }
        }
    view->refreshPreview();
    int64_t objects = 0, lights = 0;
    passes.countTotals(*this, objects, lights);
    if (objects == 0) print("**! No objects in scene.");
    if (lights == 0) {
        print("**! No direct lights in scene.");
        // What a newcomer's black picture needs (docs/scenes.md, "Light units").
        print("**! Add a light before 'render', e.g. 'lightAdd point, (-3, 5, -4), (1, 1, 1);' "
              "or 'lightAdd ambient, (0.2, 0.2, 0.2);' (luminous surfaces and indirect light need none)");
    }
    return 1;
}

void Scene::passFailed(const char* what) const
{
    // A pass refused for want of memory names the size it asked for and the
    // limit; the refusal stays pending for the statement that rendered.
    const std::string& refusal = memlimit::pendingRefusal();
    if (refusal.empty()) {
        print((std::string("!!! ") + what).c_str());
        return;
    }
    print((std::string("!!! ") + what + ": " + refusal).c_str());
}

int32_t Scene::renderInit(RenderView* view, uint32_t flags)
{
    if (debugFlags() & 0x2) print("DBG render_init");
    // A refusal left over from before this render names none of its passes.
    (void)memlimit::takeRefusal();
    if (!prepare(flags)) {
        print("!!! Cannot initialize raycache");
        return 0;
    }
    if (passes.gradientInit(*this) != 0) {
        passFailed("Irradiance gradients failed to initialize");
        return 0;
    }
    passes.frameWindow(*this, frame, view);
    // A frame whose window lacks an earlier frame's file would blend other
    // light than the frames around it: it fails, as a missing input.
    if (GiFrameWindow* window = giFrameWindowOf(*this); window && window->missingFiles > 0) {
        window->missingFiles = 0;
        farm::noteFailure(farm::missingInput);
        print("!!! The frame needs the GI files of earlier frames (render those frames first)");
        return 0;
    }
    if ((flags & (initPhotonKinds | initGeometry | initLights)) &&
        passes.photonsInit(*this, view, instance() ? instance()->animScene() : nullptr, flags) <= 0) {
        passFailed("Cannot render photon maps");
        return 0;
    }
    if ((flags & (initRadiosity | initGeometry | initLights)) && passes.computeFemRadiosity(*this, view) <= 0) {
        passFailed("Cannot compute finite element radiosity coefficients");
        return 0;
    }
    if ((flags & (initPrerender | initGeometry | initLights)) && passes.irradiancePrerender(*this, view) == 0) {
        passFailed("Cannot prerender irradiance");
        return 0;
    }
    if ((flags & (initSubsurface | initGeometry | initLights)) && passes.sssPrecompute(*this, view) == 0) {
        passFailed("Cannot precompute irradiance for SSS");
        return 0;
    }
    if (flags & initLights) passes.photonsFinal(*this);
    return 1;
}

int32_t Scene::prepare(uint32_t flags)
{
    int32_t result = 1;
    buildShadingEvaluators();
    prepareObjects(flags & initGeometry);
    if (flags & initGeometry) {
        // A long triangulation or tessellation on this thread asks for the
        // user's break as it goes.
        TessellationBreak tessBreak([this] { return !mayContinue(); });
        if (!passes.prepareGeometry(*this, flags) || !rebuildMaintenanceItems()) result = 0;
        if (tessBreak.stopped()) result = 0;
    }
    prepareObjects(flags & ~uint32_t(initGeometry));
    if (flags & initLights) {
        if (debugFlags() & 0x200) print("DBG init light cache");
        passes.initLightCache(*this);
        buildBackgroundSurface();
        buildEnvironment();
        if (debugFlags() & 0x200) print("DBG shared buffers");
        std::free(threadScratch);
        const int64_t per = int64_t(recursionDepth() > 0 ? recursionDepth() : 0) * 48 + 1;
        threadScratch = static_cast<char*>(std::calloc(size_t(per) * size_t(threadCount()), 1));
        if (!threadScratch) result = 0;
    }
    return result;
}

int32_t Scene::rebuildMaintenanceItems()
{
    if (!maintenanceObj) maintenanceObj = new (std::nothrow) SceneMaintenance();
    if (!maintenanceObj) return 0;
    std::vector<MaintenanceItem> items;
    if (maintenanceSource) {
        const int64_t n = maintenanceSource(*this, nullptr, 0);
        if (n < 0) return 0;
        try {
            items.resize(size_t(n));
        } catch (...) {
            return 0;
        }
        if (n > 0 && maintenanceSource(*this, items.data(), n) != n) return 0;
    }
    maintenanceObj->setItems(std::move(items));
    return 1;
}

void Scene::prepareObjects(uint32_t flags)
{
    for (int32_t i = 0; i < count; ++i) views[i]->prepareObjects(flags);
}

int32_t Scene::prepareSampler(RenderView* view)
{
    view->createImageSampler(false);
    ImageSampler* s = view->sampler();
    if (!s) return 0;
    // The "prerender" values of the final-gathering settings: the fraction
    // of pixels a pass traces, the pass count and the growth that ends them.
    const RenderSettings* r = settings();
    const float fraction = r ? r->finalGather.prerender[0] : 0.0f;
    const int32_t passes = r ? r->finalGather.prerenderCount : 1;
    const float growth = r ? r->finalGather.prerender[2] : 0.0f;
    return int32_t(s->prerenderPasses(fraction, passes, growth, giPrerenderCacheOf(*this)));
}

// ---------------------------------------------------------------- frame

int32_t Scene::renderFrame(RenderView* view, void* animationSource, void*)
{
    const int32_t r = renderBody(view, animationSource);
    if (r >= 0) return r;
    if (view->sampler() && view->sampler()->refused) return 0;
    print("**! Rendering interrupted.");
    // A break the user asked for ends the script as a break does; a pass that
    // failed on its own is a failed frame, not an interruption.
    return stoppedByUser ? -1 : 0;
}

int32_t Scene::renderBody(RenderView* view, void* animationSource)
{
    RenderSettings* s = settings();
    // The GI alone: the picture pass runs only when it adds to the cache.
    if (giOnlyRender && !(s && (s->finalGather.gradientsFlags & kIllumComputeOrdinary))) return finishGiOnly(view);
    // Sampling threads read the tone mapper's evaluator; it is built here,
    // before they start, when no preparation built it.
    buildShadingEvaluators();
    if (s && s->renderMode == 2) {
        // Metropolis light transport renders the whole frame; a break ends
        // it early and the partial frame is still normalised and saved.
        const int32_t m = view->renderMlt();
        if (m <= 0) return m;
    } else {
        const bool multi = (s && s->imageSamplerMultiPass) || motionBlurLength > 0.0f;
        const int32_t r = renderSampled(view, animationSource, view->sampler(), s ? s->imageSampler : 0,
                                        s ? s->undersample : 1, multi);
        if (r <= 0) return r;
    }
    return finishFrame(view, s);
}

namespace {
// A render region smaller than the picture is sampled with a margin around
// it, so that its pixels come out as in the whole picture: the edges found
// against neighbours outside the region, the growth of the flagged edges
// and the pixel filter's splats all reach across the region's border. The
// margin's pixels are blanked again afterwards (only the region is the
// picture's), and the region is restored.
class RegionMargin {
public:
    RegionMargin(RenderView& v, int32_t margin) : view(v)
    {
        int32_t* r = view.cameraSettings.region;
        std::copy(r, r + 4, kept);
        const int32_t W = view.cameraSettings.currentWidth, H = view.cameraSettings.currentHeight;
        const int32_t x0 = std::max(0, r[0]), x1 = std::min(W, r[1]), y0 = std::max(0, r[2]), y1 = std::min(H, r[3]);
        if (margin <= 0 || x0 >= x1 || y0 >= y1 || (x0 == 0 && y0 == 0 && x1 == W && y1 == H)) return;
        inner[0] = x0, inner[1] = x1, inner[2] = y0, inner[3] = y1;
        r[0] = std::max(0, x0 - margin), r[1] = int32_t(std::min<int64_t>(W, int64_t(x1) + margin));
        r[2] = std::max(0, y0 - margin), r[3] = int32_t(std::min<int64_t>(H, int64_t(y1) + margin));
        widened = true;
    }
    ~RegionMargin()
    {
        if (!widened) return;
        int32_t* r = view.cameraSettings.region;
        const int32_t outer[4] = {r[0], r[1], r[2], r[3]};
        std::copy(kept, kept + 4, r);
        bmp_multibuffers* frame = view.outputBuffers();
        if (!frame || frame->width() < outer[1] || frame->height() < outer[3]) return;
        SampleChannels blank;
        std::memset(static_cast<void*>(&blank), 0, sizeof blank);
        blank.layout = frame->layout;
        for (int32_t y = outer[2]; y < outer[3]; ++y)
            for (int32_t x = outer[0]; x < outer[1]; ++x)
                if (x < inner[0] || x >= inner[1] || y < inner[2] || y >= inner[3]) frame->setPixel(x, y, blank);
    }
    RegionMargin(const RegionMargin&) = delete;
    RegionMargin& operator=(const RegionMargin&) = delete;

private:
    RenderView& view;
    int32_t kept[4] = {0, 0, 0, 0}, inner[4] = {0, 0, 0, 0};
    bool widened = false;
};
}  // namespace

int32_t Scene::regionMargin() const
{
    // The filter's reach (a sample splats up to half its support away from
    // its pixel, plus the pixel the sample lies in), the edge test against
    // the next pixel and each growth pass of the flagged edges.
    const RenderSettings* s = settings();
    int32_t support = 2;
    if (s) {
        std::unique_ptr<PixelFilter> f(PixelFilter::create(PixelFilterDescriptor{s->pixelFilter, s->pixelFilterParameter}));
        if (f) support = std::max(1, f->support());
    }
    return support / 2 + 1 + 1 + std::max(0, edgeDetector.growthPasses - 1);
}

int32_t Scene::renderSampled(RenderView* view, void* animationSource, ImageSampler* sampler, int32_t m, int32_t n,
                             bool multi)
{
    RegionMargin margin(*view, regionMargin());
    if (PGTextStream* l = log())
        l->print("*** Raytracing in progress (").printInt32(view->cameraSettings.currentWidth).print("x")
            .printInt32(view->cameraSettings.currentHeight).print(")").endl(1);
    if (!sampler) return -2;
    if (m < 100 && view->cameraSettings.cameraType == CAMERA_PICTURE && view->cameraSettings.focus > 0.0f &&
        view->cameraSettings.aperture > 0.0f)
        print("**! The image sampler takes no lens samples, so the camera's depth of field does not show: "
              "'sett imageSampler, totalRandom, 16' samples the lens");
    if (m < 100) {
        if (n == 1) {
            if (!sampler->antialiasPass()) return -2;
        } else if (!sampler->undersampledAntialiasPass(n)) {
            return -3;
        }
    } else if (m == 106) {
        if (!sampler->subframePasses(animationSource, n)) return n == 1 ? -4 : -7;
    } else if (n == 1) {
        if (multi) {
            if (!sampler->multiPass(animationSource, 1)) return -5;
        } else if (!sampler->oversamplePass() || !sampler->resolve()) {
            return -6;
        }
    } else if (multi) {
        if (!sampler->multiPass(animationSource, n)) return -8;
    } else if (!sampler->undersampledOversamplePass(n) || !sampler->refineEdges() || !sampler->resolve()) {
        return -9;
    }
    sampler->finish();
    return 1;
}

int32_t Scene::finishFrame(RenderView* view, RenderSettings* s)
{
    if (giOnlyRender) return finishGiOnly(view);
    // A filter's file that was not written fails the frame, after its picture is saved.
    bool filterFailed = false;
    if (MShaderNode* post = postProcessor()) {
        if (post->requirementFlags() != 0) print("*** Postprocessing");
        filterFailed = post->processBitmap(view->outputBuffers(), view->renderBuffers()) < 0;
    }
    const uint32_t now = instance() ? instance()->clockMs() : 0;
    view->renderTimeMs = now - view->renderStartMs;
    view->renderStartMs = 0;
    OwnedString expanded;
    view->expandOutputName(expanded, 0, nullptr);
    if (BitmapFloatRGB* display = view->displayBuffer()) {
        if (s && s->dither != 0) {
            print("*** Antibanding");
            display->dither(s->dither, s->ditherAmplitude);
        }
        // No text set draws the default bar; a text set empty draws none. A
        // render manager's tile (--region) draws none: each tile's bar would
        // blur against its own edges and print its own time, seams in the
        // joined picture; the tiles then add up to the picture without a bar.
        const bool wantsBar = !(s && s->renderInfo.text && s->renderInfo.isEmpty());
        zinstance* inst = instance();
        const farm::Job* job = inst ? &inst->farmJob() : nullptr;
        // A region of the whole width down to the bottom that holds the bar
        // and the two rows above it its blur reads draws it as the whole
        // picture would: a farm's strip laid over the joined tiles.
        const int32_t* r = job ? job->region : nullptr;
        const int32_t W = view->cameraSettings.currentWidth, H = view->cameraSettings.currentHeight;
        const int32_t barRows = s ? std::max(s->renderInfoBorder, int32_t(0)) : 22;
        const bool stripHoldsBar = r && r[0] == 0 && r[2] >= W && r[3] >= H && r[1] <= std::max(H - barRows - 2, 0);
        if (job && job->lines && job->hasRegion && !stripHoldsBar) {
            if (wantsBar) print("*** --region: the information bar is left out of a tile");
        } else {
            view->drawInfoBar(s && s->renderInfo.text ? s->renderInfo.c_str() : nullptr, expanded.c_str());
        }
        if (debugFlags() & 0x4) print("DBG preview refresh");
    }
    view->showResult();
    print("*** Frame rendering done.");
    view->printTotalTime();
    // A frame GI file that was not written fails the frame (after its picture is saved).
    if (!gipasses::frameEnd(*this, view)) {
        farm::noteFailure(farm::failedSave);
        filterFailed = true;
    }
    if (!s || (s->outputTo.isEmpty() && view->outputPattern.empty())) {
        // The picture stays in the view (a host or "view save" may take it),
        // but a script that forgot the name would otherwise end in silence.
        print("**! No output file is set (sett outputTo): the image is not saved");
        return filterFailed ? 2 : 1;
    }
    errno = 0;
    // The render manager's name brings its own format.
    ImageFormat format = s->outputFormat;
    if (!view->outputPattern.empty()) format.setFromFileName(view->outputPattern.c_str(), log());
    if (!view->saveImage(s->outputTo.c_str(), format, (s->buffersMask & 1) != 0)) {
        const int error = errno;
        farm::noteFailure(farm::failedSave);
        OwnedString name;
        view->expandOutputName(name, frame, nullptr);
        if (PGTextStream* l = log())
            l->print("**! Failed to save rendered image '").print(name.c_str()).print("': ")
                .print(error ? std::strerror(error) : "the image writer refused it").endl(1);
        return 2;
    }
    zinstance* inst = instance();
    if (inst && inst->farmJob().lines)
        if (PGTextStream* l = log())
            for (const std::string& name : view->writtenFiles) l->print("*** Wrote ").print(name.c_str()).endl(1);
    return filterFailed ? 2 : 1;
}

int32_t Scene::finishGiOnly(RenderView* view)
{
    if (!gipasses::frameEnd(*this, view)) {
        farm::noteFailure(farm::failedSave);
        return 2;
    }
    zinstance* inst = instance();
    const std::string cache = inst ? inst->farmJob().giCache : std::string();
    GiFrameWindow* window = giFrameWindowOf(*this);
    if (cache.empty() && !(window && window->configured() && window->slotCount() > 0))
        print("**! The scene keeps no per-frame GI files (fg timeGradients, pm timePrecached): --gi-only wrote "
              "nothing");
    if (!cache.empty()) {
        // The GI structures of the frame go to the job's cache file whole.
        if (!gicache::save(*this, cache.c_str(), 0xFF)) {
            farm::noteFailure(farm::failedSave);
            return 2;
        }
        if (PGTextStream* l = log()) l->print("*** Wrote ").print(cache.c_str()).endl(1);
    }
    return 1;
}

void Scene::startAnimationFrame(int32_t number)
{
    seedBase = int32_t(uint32_t(number) * 1024u);
    giResetForFrame(*this);
}

// ---------------------------------------------------------------- exit

int32_t Scene::renderExit(RenderView* view)
{
    exitRender(0);
    if (view) view->freeRenderState();
    return 1;
}

void Scene::exitRender(int32_t partial)
{
    if (partial == 0) releaseRenderData();
    const uint32_t sub = settings() ? settings()->subframeRecomputeFlags : 0;
    if ((partial == 0 || (sub & 0x10)) && (debugFlags() & 0x4)) print("DBG scattering exit");
    if (debugFlags() & 0x4) print("DBG photon exit");
    passes.exitPasses(*this, sub, partial);
    seedBase += 2 * threadCount();
}

void Scene::releaseRenderData()
{
    std::free(threadScratch);
    threadScratch = nullptr;
    delete maintenanceObj;
    maintenanceObj = nullptr;
    prepareObjects(initExit);
}

bool Scene::mayContinue()
{
    // Headless views have no windows to poll; the log carries the user's break.
    PGTextStream* l = log();
    if (l && l->testInterrupt()) stoppedByUser = true;
    return !stoppedByUser;
}

/*
 * Casts a view's rays with a RaytraceTask and hands back depths or hit points as bitmaps, with two
 * helpers around that. One stores the origin, direction and weight of the ray through each pixel's
 * centre; the other combines such maps with a depth image into points. runGray and runRgb share
 * one template, which creates a task, lets setup build the kernels, load the rays and execute, and
 * then reads the result out of the task.
 */
#include "render/raycast.h"

#include <algorithm>
#include <memory>
#include <new>

#include "core/textstream.h"
#include "core/threads.h"
#include "engine/zinstance.h"
#include "image/bitmap_templates.h"
#include "cameras/camera.h"
#include "render/antialiaser.h"
#include "render/raytracetask.h"
#include "render/renderview.h"
#include "render/scene.h"

// ---------------------------------------------------------------- camera maps

namespace {

class CameraMapGrabber : public ez_jobsplitbuckets {
public:
    CameraMapGrabber(EasyThreadsGroup* group, RenderView& view, const float lens[2], Bitmap* d, Bitmap* p, Bitmap* w)
        : ez_jobsplitbuckets(group), view(view), directions(d), positions(p), weights(w)
    {
        this->lens[0] = lens[0];
        this->lens[1] = lens[1];
        view.prepareObjects(0x100);
    }
    void run(int worker) override
    {
        // Lives on this worker's stack and reaches processCell as arg->context, so it has to last
        // until runBuckets returns.
        TraceState state;
        if (Scene* sc = view.scene()) initTraceStateForScene(state, *sc, worker);
        else state.init(worker, 0);
        runBuckets(worker, &state);
    }
    void processCell(const JobCell& cell, JobThreadArg* arg) override
    {
        const int32_t x = int32_t(cell.cur.x), y = int32_t(cell.cur.y);
        RayContextD rcd;   // cameras write the ray's differentials
        RayContext& rc = rcd.rc;
        rc.initBare(static_cast<TraceState*>(arg->context));
        // The job counts cells from 0, the view counts pixels from its region: with the region's
        // origin at (100, 50), cell (3, 2) asks for pixel (103, 52) and is stored at (3, 2) in the
        // maps.
        const float weight = view.projectCenter(view.cameraSettings.region[0] + x, view.cameraSettings.region[2] + y,
                                                lens, rc);
        // A pixel without a usable ray keeps zeros in both vector maps; its weight is still
        // written, which tells it apart from a ray that starts at the origin.
        rgb o{0, 0, 0}, d{0, 0, 0};
        if (weight > 0.0f) {
            o = rgb{rc.origin.x, rc.origin.y, rc.origin.z};
            d = rgb{rc.direction.x, rc.direction.y, rc.direction.z};
        }
        if (positions) positions->setPixelRGB(x, y, o);
        if (directions) directions->setPixelRGB(x, y, d);
        if (weights) weights->setPixelGray(x, y, weight);
    }

private:
    RenderView& view;
    Bitmap *directions, *positions, *weights;
    float lens[2];
};

}  // namespace

// Returns 1 once the maps are filled, 0 without a map, with an empty region or when a map gets no
// pixels. Null maps are skipped, the others resized to the region.
int32_t grabCameraMaps(RenderView& view, const float lens[2], Bitmap* directions, Bitmap* positions, Bitmap* weights)
{
    if (!directions && !positions && !weights) return 0;
    const int32_t* r = view.cameraSettings.region;
    const int32_t w = r[1] - r[0], h = r[3] - r[2];
    if (w <= 0 || h <= 0) return 0;
    for (Bitmap* b : {directions, positions, weights}) {
        if (!b) continue;
        b->setSize(w, h);
        if (!b->hasPixels()) return 0;
    }
    Scene* scene = view.scene();
    zinstance* zi = scene ? scene->instance() : nullptr;
    EasyThreadsGroup* group = zi ? zi->threadGroup() : nullptr;
    const int32_t threads = scene ? std::max(scene->threadCount(), 1) : 1;
    CameraMapGrabber job(threads > 1 ? group : nullptr, view, lens, directions, positions, weights);
    if (!ez_jobsplit::split(job, threads, JobExtent{uint64_t(w), uint64_t(h), 1}, 0, 0))
        ez_jobsplit::split(job, 1, JobExtent{uint64_t(w), uint64_t(h), 1}, 0, 0);
    return 1;
}

// ---------------------------------------------------------------- kernel runner

void ClKernelRunner::logTiming(const char* step, uint32_t startMs)
{
    if (!instance || !(instance->debugFlags() & 0x1000)) return;
    PGTextStream* out = instance->log();
    if (!out) return;
    // The unsigned difference survives a wrap of the clock: from 0xFFFFFF00 to 0x00000100 it is
    // 512, printed as 0.512.
    const uint32_t end = instance->clockMs();
    out->print("DBG ").print(step).print(" took : ").printDouble(double(end - startMs) / 1000.0).print(" sec").endl(1);
}

// Takes the rays from the maps when both are given; with one or none it falls back to the view,
// and fails if that is null. On true the task is ready for grabDepth or grabHits.
bool ClKernelRunner::setup(RaytraceTask& task, const float lens[2], Bitmap* directions, Bitmap* positions,
                           RenderView* view)
{
    uint32_t start = instance->clockMs();
    PGTextStream* out = instance->log();
    if (!task.setupKernels()) {
        if (out) out->print("!!! Kernels failed to init").endl(1);
        return false;
    }
    if ((instance->debugFlags() & 0x200) && out) task.printStats(*out);
    logTiming("kernels setup", start);
    start = instance->clockMs();
    if (directions && positions) {
        // These own the converted maps while initFromCastMaps reads them; a map that is already
        // float RGB is used in place.
        std::unique_ptr<BitmapFloatRGB> dCopy, pCopy;
        BitmapFloatRGB* d = directions->asFloatRGB();
        BitmapFloatRGB* p = positions->asFloatRGB();
        if (!d) {
            dCopy.reset(new (std::nothrow) BitmapFloatRGB());
            if (!dCopy) return false;
            dCopy->copyFrom(*directions);
            d = dCopy.get();
        }
        if (!p) {
            pCopy.reset(new (std::nothrow) BitmapFloatRGB());
            if (!pCopy) return false;
            pCopy->copyFrom(*positions);
            p = pCopy.get();
        }
        // Positions go first here, the reverse of this method's own parameters; both have one
        // type, so the compiler would not notice a swap.
        if (!task.initFromCastMaps(*p, *d)) return false;
    } else {
        if (!view) return false;
        view->prepareShaderNode();
        if (!task.initFromView(*view, lens[0], lens[1])) return false;
    }
    logTiming("input data init", start);
    start = instance->clockMs();
    if (!task.execute(nullptr)) {
        if (out) out->print("!!! Failed to launch kernel").endl(1);
        return false;
    }
    logTiming("execute kernel", start);
    return true;
}

namespace {

// B is the bitmap class that grab can fill. A result of that class is written directly; another
// goes through a temporary and copyFrom. When setup fails, result is left untouched.
template <class B, class Grab>
bool runInto(ClKernelRunner& runner, zinstance* zi, Bitmap& result, const float lens[2], Bitmap* d, Bitmap* p,
             RenderView* view, Grab grab)
{
    std::unique_ptr<RaytraceTask> task(new (std::nothrow) RaytraceTask(zi, 0));
    if (!task || !runner.setup(*task, lens, d, p, view)) return false;
    if (B* direct = dynamic_cast<B*>(&result)) {
        grab(*task, *direct);
        return true;
    }
    std::unique_ptr<B> temp(new (std::nothrow) B());
    if (!temp) return false;
    grab(*task, *temp);
    result.copyFrom(*temp);
    return true;
}

}  // namespace

bool ClKernelRunner::runGray(Bitmap& result, const float lens[2], Bitmap* d, Bitmap* p, RenderView* view)
{
    return runInto<BitmapFloatGray>(*this, instance, result, lens, d, p, view,
                                    [](RaytraceTask& t, BitmapFloatGray& b) { t.grabDepth(b); });
}

bool ClKernelRunner::runRgb(Bitmap& result, const float lens[2], Bitmap* d, Bitmap* p, RenderView* view)
{
    return runInto<BitmapFloatRGB>(*this, instance, result, lens, d, p, view,
                                   [](RaytraceTask& t, BitmapFloatRGB& b) { t.grabHits(b); });
}

bool rayCastRgb(Scene& scene, RenderView* view, Bitmap& result, const float offset[2])
{
    ClKernelRunner runner(scene.instance());
    // Null maps make setup take the rays from the view; offset serves as the lens position.
    return runner.runRgb(result, offset, nullptr, nullptr, view ? view : scene.currentView());
}

// Rebuilds points as position + direction x depth: from (1, 2, 3) along (0, 0, -1), depth 5 gives
// (1, 2, -2). Inputs of different sizes are read over their common width and height.
bool computeHitsFromDepth(Bitmap& result, Bitmap& depth, Bitmap& directions, Bitmap& positions)
{
    const int32_t w = std::min({depth.width(), directions.width(), positions.width()});
    const int32_t h = std::min({depth.height(), directions.height(), positions.height()});
    if (w <= 0 || h <= 0) return false;
    result.setSize(w, h);
    if (!result.hasPixels()) return false;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const float z = depth.getPixelGray(x, y);
            // A miss, and a NaN depth too, takes the other branch, so RAY_FAR is not multiplied by
            // a direction.
            if (z < RAY_FAR) {
                const rgb p = positions.getPixelRGB(x, y), d = directions.getPixelRGB(x, y);
                result.setPixelRGBA(x, y, rgba{p.r + d.r * z, p.g + d.g * z, p.b + d.b * z, 1.0f});
            } else {
                result.setPixelRGBA(x, y, rgba{RAY_FAR, RAY_FAR, RAY_FAR, 1.0f});
            }
        }
    return true;
}

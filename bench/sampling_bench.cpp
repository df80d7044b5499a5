// Sampling throughput of the render pipeline: the displaced-sphere mesh of
// the octree benchmark, unlit, 1024 x 1024 with one sample per pixel through
// the render view's pinhole camera and the antialias pass's workers (record
// pool, thread splitter, trace states, frame buffer writes). Prints samples
// per second on 1, 2, 4 and 8 threads and the fraction of pixels that hit.
// The scene, camera and image are those of zorv_octree_bench's primary rays,
// so its single-thread figure is the tracing part of this one.
//
// Usage: zorv_sampling_bench [n = 500]
// Environment: ZORV_BENCH_CPUTIME=1 takes the single-thread figure from the
// process's CPU time (as zorv_octree_bench does from its thread's), which
// time slices lost to other processes on a shared machine do not inflate.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <time.h>
#include <vector>

#include "engine/rendersettings.h"
#include "engine/zinstance.h"
#include "geometry/shapes/triangles.h"
#include "image/bitmap_templates.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"
#include "render/antialiaser.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/nodes/shaderbuild.h"

namespace {

void addMesh(int n, ObjectHolder& group)
{
    std::vector<Vec3f> v;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= 2 * n; ++j) {
            float th = M_PI * i / n, ph = M_PI * j / n;
            float r = 1.f + 0.05f * std::sin(13 * th) * std::sin(17 * ph);
            v.push_back({r * std::sin(th) * std::cos(ph), r * std::cos(th), r * std::sin(th) * std::sin(ph)});
        }
    std::vector<unsigned> t;
    const int w = 2 * n + 1;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 2 * n; ++j) {
            unsigned a = i * w + j, b = a + 1, c = a + w, d = c + 1;
            t.insert(t.end(), {a, c, b, b, c, d});
        }
    const unsigned base = unsigned(v.size());
    v.push_back({-5, -1.2f, -5});
    v.push_back({5, -1.2f, -5});
    v.push_back({5, -1.2f, 5});
    v.push_back({-5, -1.2f, 5});
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec3f a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const Vec3f fn = cross(a - c, b - c);
        if (fn.x == 0.0f && fn.y == 0.0f && fn.z == 0.0f) continue;   // collapsed at the poles
        sh_triangle* tr = newTriangle(false, group.shapePool());
        if (!tr) std::exit(1);
        tr->setPoints(a, b, c);
        if (!group.addObject(tr, nullptr, nullptr, 0)) std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    installShadingHooks();
    const int n = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 500;
    Scene::install();
    zinstance zi(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    zi.reset(8);
    Scene* scene = static_cast<Scene*>(zi.scene());
    // The mesh goes into the scene's default group; the render start builds its tree.
    addMesh(n, *scene->defaultObjectGroup());
    RenderView* view = scene->defaultView();
    view->setSize(1024, 1024);
    // The reference camera: eye (0, 0.5, -3.5), image y downwards, focal 768
    // (a half-width of 512 pixels spans 2 / 3 of the viewing axis).
    view->cameraSettings.eye = Vec3f{0.0f, 0.5f, -3.5f};
    view->cameraSettings.focal = 768.0f;
    if (!scene->beginRender(view)) return 1;
    auto* pass = static_cast<Antialiaser*>(view->sampler());
    RenderBuffers* buffers = view->createRenderBuffers(RenderBuffers::wantDepth);
    // One untimed pass first: the tree's lazily built nodes and the frame's
    // pages are made once, not inside the first timing.
    if (!pass->runPass(scene->threadCount())) return 1;
    const bool cpuTime = std::getenv("ZORV_BENCH_CPUTIME") != nullptr;
    std::printf("samples per second (1024 x 1024, 1 sample per pixel):");
    for (int threads : {1, 2, 4, 8}) {
        const auto t0 = std::chrono::steady_clock::now();
        timespec c0{}, c1{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
        if (!pass->runPass(threads)) return 1;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (threads == 1 && cpuTime) s = double(c1.tv_sec - c0.tv_sec) + 1e-9 * double(c1.tv_nsec - c0.tv_nsec);
        std::printf(" %d thread%s %.2f M/s%s", threads, threads > 1 ? "s" : "", 1024.0 * 1024.0 / s / 1e6,
                    threads == 8 ? "\n" : ",");
    }
    int64_t hits = 0;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) hits += buffers && buffers->depth->getPixelGray(x, y) < 1e30f;
    std::printf("hit fraction %.3f\n", double(hits) / (1024.0 * 1024.0));
    scene->renderExit(view);
    return 0;
}

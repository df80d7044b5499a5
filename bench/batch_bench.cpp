// Ray throughput of ray batches: the octree benchmark's workload (a displaced
// UV sphere over a ground quad; 1024 x 1024 primary rays and as many
// incoherent rays) cast as maps (an origin and a direction bitmap) through a
// RaytraceTask of an engine instance, on 1 thread and on all threads.
//
// Usage: zorv_batch_bench [n = 500] [threads = all] [--engine ID]
// Each figure is the second of two runs of the same batch (the scene's tree
// is built lazily by the first).
// ID: "CPU" (the internal engine, the default), "debug", or "cl" (the OpenCL
// device 0 of platform 0; its figures add the kernel's first set-up, which
// builds the program, and the compiled image's size and serialisation time).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/module.h"
#include "core/rsrcarchive.h"
#include "core/textstream.h"
#include "engine/enginemodules.h"
#include "engine/zinstance.h"
#include "geometry/shapes/triangles.h"
#include "image/bitmap_templates.h"
#include "library/hooks.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/rebiner.h"
#include "raytrace/scene/sceneholder.h"
#include "render/clkernel.h"
#include "render/computeengines.h"
#include "render/raytracetask.h"
#include "render/scene.h"

namespace {

class QuietStream : public PGTextStream {
public:
    QuietStream() : PGTextStream(nullptr) {}
    void write(const char* text) override { std::fputs(text, stderr); }
    void endLine(int) override { std::fputc('\n', stderr); }
};

Vec3f norm(Vec3f a)
{
    const float l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return Vec3f{a.x / l, a.y / l, a.z / l};
}

bool addMesh(ObjectHolder& group, int n)
{
    std::vector<Vec3f> v;
    std::vector<unsigned> t;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= 2 * n; ++j) {
            const float th = float(M_PI) * float(i) / float(n), ph = float(M_PI) * float(j) / float(n);
            const float r = 1.f + 0.05f * std::sin(13 * th) * std::sin(17 * ph);
            v.push_back({r * std::sin(th) * std::cos(ph), r * std::cos(th), r * std::sin(th) * std::sin(ph)});
        }
    const unsigned w = unsigned(2 * n + 1);
    for (unsigned i = 0; i < unsigned(n); ++i)
        for (unsigned j = 0; j < 2u * unsigned(n); ++j) {
            const unsigned a = i * w + j, b = a + 1, c = a + w, d = c + 1;
            t.insert(t.end(), {a, c, b, b, c, d});
        }
    const unsigned base = unsigned(v.size());
    v.push_back({-5, -1.2f, -5});
    v.push_back({5, -1.2f, -5});
    v.push_back({5, -1.2f, 5});
    v.push_back({-5, -1.2f, 5});
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec3f& a = v[t[i]];
        const Vec3f& b = v[t[i + 1]];
        const Vec3f& c = v[t[i + 2]];
        const Vec3f fn = cross(a - c, b - c);
        if (fn.x == 0.0f && fn.y == 0.0f && fn.z == 0.0f) continue;
        sh_triangle* tr = newTriangle(false, group.shapePool());
        if (!tr) return false;
        tr->setPoints(a, b, c);
        if (!group.addObject(tr, nullptr, nullptr, 0)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    int n = 500, threads = int(std::thread::hardware_concurrency());
    std::string engine = "CPU";
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--engine") == 0 && i + 1 < argc) engine = argv[++i];
        else if (positional++ == 0) n = std::max(1, std::atoi(argv[i]));
        else threads = std::max(1, std::atoi(argv[i]));
    }
    installHooks();
    // The engine's modules: the file system and the resource volume the
    // device kernel's source is read from.
    registerEngineModules();
    engineModuleSet()->init(nullptr);
    const std::string self = argv[0];
    mountResourceArchive(self.substr(0, self.rfind('/') + 1).c_str());
    QuietStream* log = new QuietStream();
    log->retain();
    zinstance* zi = new zinstance(nullptr, nullptr, log, nullptr, nullptr, nullptr);
    zi->reset(threads);
    Scene* scene = static_cast<Scene*>(zi->scene());
    if (!scene || !scene->defaultObjectGroup() || !addMesh(*scene->defaultObjectGroup(), n)) {
        std::fprintf(stderr, "scene set-up failed\n");
        return 1;
    }
    ComputeEngineList* list = computeEnginesOf(zi);
    if (!list) return 1;
    list->clear();
    if (engine == "CPU") {
        list->addInternal("CPU", -1, -1);
    } else if (engine == "debug") {
        list->append(new ComputeEngineC(), "debug");
    } else if (engine == "cl") {
        if (!list->addOpenCL("cl", 0, 0, 0)) {
            std::fprintf(stderr, "no OpenCL device 0 of platform 0\n");
            return 1;
        }
    } else {
        std::fprintf(stderr, "unknown engine id %s\n", engine.c_str());
        return 1;
    }

    const int W = 1024, H = 1024;
    BitmapFloatRGB origins[2], directions[2];
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    for (int k = 0; k < 2; ++k) {
        origins[k].setSize(W, H);
        directions[k].setSize(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Vec3f o{0, 0.5f, -3.5f}, d;
                if (k == 0) {
                    d = norm(Vec3f{(float(x) + 0.5f) / W * 2 - 1, 1 - (float(y) + 0.5f) / H * 2, 1.5f});
                } else {
                    o = Vec3f{u(rng) * 1.1f, u(rng) * 1.1f, u(rng) * 1.1f};
                    d = norm(Vec3f{u(rng), u(rng), u(rng)});
                }
                *origins[k].pixelAt(x, y) = rgb{o.x, o.y, o.z};
                *directions[k].pixelAt(x, y) = rgb{d.x, d.y, d.z};
            }
    }

    auto now = [] { return std::chrono::steady_clock::now(); };
    // The first set-up builds the scene's tree.
    auto s0 = now();
    {
        RaytraceTask first(zi, 1);
        if (!first.setupKernels()) {
            std::fprintf(stderr, "kernel set-up failed\n");
            return 1;
        }
    }
    const double setup = std::chrono::duration<double>(now() - s0).count();
    std::printf("engine %s triangles %d setup_s %.3f\n", engine.c_str(), 4 * n * n + 2, setup);
    if (auto* cl = dynamic_cast<ComputeEngineOpenCL*>(list->find("cl"))) {
        const EngineSceneBinary* image = cl->kernel ? cl->kernel->image() : nullptr;
        EngineOctreeKey key = cl->settings;
        key.settings.flags &= ~int32_t(OCT_LAZY);
        Octree* tree = scene->holder()->engineOctree(key, zi->threadGroup(), threads);
        if (image && tree) {
            EngineSceneBinary again;
            const auto a = now();
            RebinerGpu(image->settings).serialize(*tree, again, nullptr);
            std::printf("image_bytes %zu serialise_s %.3f\n", image->image.size(),
                        std::chrono::duration<double>(now() - a).count());
        }
    }
    double figure[2][2] = {{0, 0}, {0, 0}}, hitFraction[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        zi->setThreads(t == 0 ? 1 : threads);
        for (int k = 0; k < 2; ++k) {
            RaytraceTask task(zi, 1);
            if (!task.setupKernels() || !task.initFromCastMaps(origins[k], directions[k])) {
                std::fprintf(stderr, "batch set-up failed\n");
                return 1;
            }
            // The first run builds what the lazy tree still lacks; the second is timed.
            if (!task.execute(nullptr)) return 1;
            const auto a = now();
            if (!task.execute(nullptr)) return 1;
            const double sec = std::chrono::duration<double>(now() - a).count();
            figure[k][t] = double(W) * H / sec / 1e6;
            BitmapFloatGray depth;
            task.grabDepth(depth);
            long long hits = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) hits += depth.pixelAt(x, y)->v < RAY_FAR;
            hitFraction[k] = double(hits) / (double(W) * H);
        }
    }
    for (int k = 0; k < 2; ++k)
        std::printf("%s rays: 1 thread %.2f Mrays/s, %d threads %.2f Mrays/s, hit fraction %.3f\n",
                    k == 0 ? "primary" : "incoherent", figure[k][0], threads, figure[k][1], hitFraction[k]);
    delete zi;
    log->release();
    unmountResourceArchive();
    engineModuleSet()->release();
    return 0;
}

// Photon-map benchmark: light tracing into a closed diffuse box, then k-d
// tree build times on one and on all threads, bytes per photon, and k = 100
// nearest-photon queries per second against brute force, for random photons
// filling a box's six walls.
//
//   zorv_photon_bench [photons ...]      (default 1000000 10000000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "core/threads.h"
#include "geometry/shapes/triangles.h"
#include "gi/photoncontext.h"
#include "gi/photonmap.h"
#include "gi/photontracer.h"
#include "gi/surfacepm.h"
#include "lights/lights_base.h"
#include "lights/lights_create.h"
#include "lights/lights_simple.h"
#include "raytrace/lights.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"
#include "shading/textures/texture.h"

namespace {

// Fixed answers for the tracer and the tree build: no log, no debug flags and an unchanging
// checkBreak result. The thread group is borrowed, may be null, and has to outlive the context.
class BenchContext : public PhotonContext {
public:
    BenchContext(int n, EasyThreadsGroup* g) : threads(n), group(g) {}
    EasyThreadsGroup* threadGroup() override { return group; }
    int threadCount() override { return threads; }
    PGTextStream* log() override { return nullptr; }
    uint32_t debugFlags() override { return 0; }
    bool checkBreak() override { return true; }
    int threads;
    EasyThreadsGroup* group;
};

double seconds(std::chrono::steady_clock::time_point a)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

// Deals photons to the walls in turn, so wall counts differ by at most one. The constant seed
// gives the one-thread and all-thread runs the same photons.
void fillBox(PhotonMap& m, size_t n)
{
    std::mt19937 rng(180315475u);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        // Walls 2a and 2a + 1 are the low and high side of axis a. Photon 9 gets wall 3, hence
        // axis 1 and side 1: its y is set to 1 and its direction points along -y, back into the
        // box.
        const int wall = int(i % 6), axis = wall / 2;
        Vec3f p{u(rng), u(rng), u(rng)};
        p[axis] = float(wall & 1);
        Vec3f d{0, 0, 0};
        d[axis] = (wall & 1) ? -1.0f : 1.0f;
        PhotonRecord r{};
        r.kind = kPhotonLeaf;
        r.position = p;
        r.power = {1e-6f, 1e-6f, 1e-6f};
        // Each component is scaled to a signed byte, so the unit axis directions become 127 or
        // -127 and the rest 0.
        for (int c = 0; c < 3; ++c) r.direction[c] = int8_t(d[c] * 127.0f);
        m.acceptPhoton(r);
    }
}

// The unit box, walls facing in, of a grey photon-map surface, lit by a
// fading point light at its centre.
class BoxScene : public PhotonScene {
public:
    // The order matters: the triangles must be in the group before the octree is built over it,
    // and the light must be in the holder before the iterator feeds the power table. built ends up
    // true only if both builds succeed.
    explicit BoxScene(Surface* surface, int threads) : light(newFadePointLight(nullptr, nullptr))
    {
        light->initPoint(Vec3f{0.5f, 0.5f, 0.5f}, Vec3f{1, 1, 1});
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side) {
                const int a = (axis + 1) % 3, b = (axis + 2) % 3;
                Vec3f c[4];
                // The corners run (0,0), (1,0), (1,1), (0,1) in the a, b plane. As a and b follow
                // axis cyclically, that order is counterclockwise about +axis.
                for (int k = 0; k < 4; ++k) {
                    c[k][axis] = float(side);
                    c[k][a] = float((k == 1 || k == 2) ? 1 : 0);
                    c[k][b] = float(k >= 2 ? 1 : 0);
                }
                // Inward faces: the winding flips with the side.
                const bool flip = side == 0;
                // At side 0 the order c0, c1, c2 gives a normal along +axis, which already points
                // inward. At side 1 the first two corners are swapped, turning the normal to
                // -axis. The second triangle does the same with c0, c2, c3.
                quad(flip ? c[0] : c[1], flip ? c[1] : c[0], c[2], surface);
                quad(flip ? c[0] : c[2], flip ? c[2] : c[0], c[3], surface);
            }
        octreeSettingsDefaults(settings);
        octree.reset(new Octree(&settings));
        ObjectHolder* g[1] = {&group};
        built = octree->init(nullptr, threads, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr) == 1;
        info.light = light;
        holder.entries = &info;
        holder.count = 1;
        LightHolder* groups[1] = {&holder};
        SceneLightIterator it(groups, 1);
        built = built && table.build(nullptr, it);
        ptrs[0] = light;
        list = LightList{1, ptrs};
    }
    // The light is held by a raw pointer and freed here. A copy would free it twice, and its list
    // and holder would still point into the first scene, which is why copying is deleted below.
    ~BoxScene() override { freeHeapLight(light); }
    BoxScene(const BoxScene&) = delete;
    BoxScene& operator=(const BoxScene&) = delete;
    // Prepares one worker's trace state. The state receives pointers to this scene's octree and
    // light list, so the scene must stay alive while workers trace.
    void bindState(TraceState& ts, int worker) override
    {
        ts.init(worker, 0);
        ts.time = 0.5f;
        ts.octree = octree.get();
        ts.lights = &list;
    }
    const LightPowerTable& lightTable() override { return table; }
    const LightList* lights() override { return &list; }

    bool built = false;

private:
    // Adds a single triangle, two calls making one wall; the corner order passed in decides which
    // way it faces.
    void quad(const Vec3f& a, const Vec3f& b, const Vec3f& c, Surface* s)
    {
        sh_triangle* t = newTriangle(false, group.shapePool());
        if (!t) return;
        t->setPoints(a, b, c);
        group.addObject(t, s, nullptr, 0);
    }

    // Declared ahead of the octree so that it is destroyed after it, as the octree is built over
    // this group.
    ObjectHolder group;
    OctreeSettings settings;
    std::unique_ptr<Octree> octree;
    l_fadepoint* light;
    LightInfo info;
    LightHolder holder;
    LightPowerTable table;
    Light* ptrs[1];
    LightList list{0, nullptr};
};

// The locals depend on one another in order: maps points to settings, the surface to maps and
// grey, and the scene uses the surface. Reverse destruction then takes down each user before what
// it uses.
void benchTracing(size_t n, int threads, EasyThreadsGroup* group)
{
    PhotonMapRecord settings;
    settings.globalBuild.photons = double(n);
    PhotonMaps maps;
    maps.settings = &settings;
    t_color grey(Rgba{0.5f, 0.5f, 0.5f, 1});
    SurfacePmDirect surface(&maps, &grey);
    BoxScene scene(&surface, threads);
    if (!scene.built) {
        std::printf("box scene failed\n");
        return;
    }
    BenchContext ctx(threads, threads > 1 ? group : nullptr);
    // Started once the scene stands, so building the box, its octree and the light table is not
    // counted.
    const auto t0 = std::chrono::steady_clock::now();
    const int r = maps.tracePhotons(scene, &ctx, kBuildGlobal, "global");
    std::printf("%zu photons traced, %d thread(s): %.3f s (%s, %llu stored)\n", n, threads, seconds(t0),
                r ? "done" : "failed", static_cast<unsigned long long>(maps.global.photonCount));
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(size_t(std::strtoull(argv[i], nullptr, 10)));
    if (sizes.empty()) sizes = {1000000, 10000000};
    std::unique_ptr<EasyThreadsGroup> group(newThreadGroup());
    const int all = processorCount();
    // Tracing runs for every size before the first tree build; the trees further down use the
    // synthetic photons of fillBox, not the traced ones.
    for (size_t n : sizes)
        for (int threads : {1, all}) benchTracing(n, threads, group.get());
    for (size_t n : sizes) {
        for (int threads : {1, all}) {
            // New maps for each thread count, so the second build cannot reuse the first one's
            // tree.
            PhotonMaps maps;
            PhotonMap& m = maps.global;
            fillBox(m, n);
            m.invalidateTree();
            BenchContext ctx(threads, threads > 1 ? group.get() : nullptr);
            auto t0 = std::chrono::steady_clock::now();
            if (!m.kdTree(&ctx)) {
                std::printf("build failed\n");
                return 1;
            }
            const double build = seconds(t0);
            // Photon storage is counted in whole blocks by rounding up: one photon more than a
            // full block counts as two blocks. The total is then divided by n.
            const double bytes = double(m.usedBytes() + uint64_t(kPhotonBlockSize) * sizeof(PhotonRecord) *
                                                            ((m.photonCount + kPhotonBlockSize - 1) / kPhotonBlockSize));
            std::printf("%zu photons, %d thread(s): build %.3f s, %.1f bytes per photon\n", n, threads, build,
                        bytes / double(n));
            // Queries run on one thread and are measured only after the one-thread build.
            if (threads != 1) continue;
            std::mt19937 rng(7);
            std::uniform_real_distribution<float> u(0.0f, 1.0f);
            std::vector<PhotonNeighbour> out(100);
            const int queries = 2000;
            t0 = std::chrono::steady_clock::now();
            size_t found = 0;
            // Query points lie on the z = 0 wall, where photons are. If every query finds its 100,
            // the sum is 2000 * 100 = 200000.
            for (int q = 0; q < queries; ++q) found += size_t(m.nearestK({u(rng), u(rng), 0}, 100, out.data()));
            const double tree = seconds(t0);
            // Brute force over every photon, on fewer queries.
            const int bruteQueries = 20;
            std::vector<float> d;
            // Reserved before the clock starts, and clear() keeps the capacity, so the brute-force
            // time has no reallocations in it.
            d.reserve(n);
            t0 = std::chrono::steady_clock::now();
            for (int q = 0; q < bruteQueries; ++q) {
                const Vec3f p{u(rng), u(rng), 0};
                d.clear();
                struct Dist : PhotonProcessor {
                    Vec3f p;
                    std::vector<float>* d;
                    void process(PhotonRecord& r) override
                    {
                        const Vec3f e = p - r.position;
                        // Squared distances sort in the same order as distances, so no square root
                        // is needed.
                        d->push_back(dot(e, e));
                    }
                } dist;
                dist.p = p;
                dist.d = &d;
                m.forEachPhoton(dist);
                // Index 99 receives the 100th smallest value with no larger one before it, which
                // selects the nearest 100 without a full sort.
                std::nth_element(d.begin(), d.begin() + 99, d.end());
            }
            const double brute = seconds(t0);
            std::printf("  k = 100: %.0f queries/s (tree), %.1f queries/s (brute force), %zu found\n",
                        queries / tree, bruteQueries / brute, found);
        }
    }
    return 0;
}

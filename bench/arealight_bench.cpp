// Rectangle light convergence: a floor under a 2 x 2 one-sided rectangle
// light, partly shadowed by a small square, is lit again and again (one
// `illuminate` call per floor point a pass) and averaged. Reported: the time
// the averaged floor takes to come within 2 %, 1 % and 0.5 % RMSE (relative
// to the floor's mean) of a long reference (4096 stratified samples a call,
// several passes), for the default adaptive quality (levels 0..4, tolerance
// 0.01, border level 3) and for fixed counts (full refinement at levels 2, 3
// and 4: 16, 64 and 256 stratified samples a call).
//
// Usage: zorv_arealight_bench [seconds per configuration = 20] [grid = 24]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <memory>
#include <vector>

#include "geometry/raycontext.h"
#include "geometry/shapes/triangles.h"
#include "lights/lights_area.h"
#include "lights/lights_create.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"
#include "shading/surfaces/diffusecreator.h"
#include "shading/surfaces/surface.h"
#include "shading/textures/texture.h"
#include "shading/nodes/shaderbuild.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a) { return std::chrono::duration<double>(Clock::now() - a).count(); }

struct FloorScene {
    ObjectHolder group;
    OctreeSettings settings;
    std::unique_ptr<Octree> octree;
    t_color grey{Rgba{0.5f, 0.5f, 0.5f, 1}};
    SurfaceDiffuseShaded matte{&grey};

    // The occluder: a 0.8 x 0.8 square at height 0.5, off the light's axis.
    bool build()
    {
        const Vec3f c{0.3f, 0.2f, 0.5f};
        const float h = 0.4f;
        const Vec3f p0 = c + Vec3f{-h, -h, 0}, p1 = c + Vec3f{h, -h, 0}, p2 = c + Vec3f{h, h, 0},
                    p3 = c + Vec3f{-h, h, 0};
        const Vec3f tris[2][3] = {{p0, p1, p2}, {p0, p2, p3}};
        for (const auto& t : tris) {
            sh_triangle* s = newTriangle(false, group.shapePool());
            if (!s) return false;
            s->setPoints(t[0], t[1], t[2]);
            if (!group.addObject(s, &matte, nullptr, 0)) return false;
        }
        octreeSettingsDefaults(settings);
        octree.reset(new Octree(&settings));
        ObjectHolder* g[1] = {&group};
        return octree->init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr) == 1;
    }
};

struct Config {
    const char* name;
    AdaptiveRectSampling sampling;
};

struct Floor {
    std::vector<Vec3f> points;
    std::vector<double> reference;
    double referenceMean = 0.0;
};

// One rectangle light with its cache block, lighting the floor points.
class Runner {
public:
    Runner(FloorScene& s, const AdaptiveRectSampling& q) : light(newRectangleLight(nullptr))
    {
        const Vec3f c0{-1, -1, 1}, c1{1, -1, 1}, c2{-1, 1, 1}, c3{1, 1, 1};
        light->initQuad(nullptr, c0, c1, c2, c3, Vec3f{1, 1, 1}, q, false);
        block.assign(light->cache.bytesPerThread(), 0);
        light->cache.bind(block.data(), block.size(), 1);
        ts.init(0, 0);
        ts.time = 0.5f;
        ts.octree = s.octree.get();
    }
    ~Runner() { freeHeapLight(light); }
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // One pass: the light at every point, added to sums.
    void pass(const std::vector<Vec3f>& points, std::vector<double>& sums)
    {
        l_w_diffuse lobe;
        for (size_t i = 0; i < points.size(); ++i) {
            RayContextD r{};
            RayContext& rc = r.rc;
            rc.initBare(&ts);
            rc.point = points[i];
            rc.workingNormal = rc.shadingNormal = rc.geometricNormal = Vec3f{0, 0, 1};
            rc.direction = Vec3f{0, 0, -1};
            rc.origin = points[i] + Vec3f{0, 0, 1};
            rc.t = 1.0f;
            rc.weight = 1.0f;
            Vec3f c;
            light->illuminate(rc, lobe, c);
            sums[i] += c.y;
        }
    }

private:
    l_adaptive* light;
    std::vector<uint8_t> block;
    TraceState ts{};
};

double relativeRmse(const std::vector<double>& sums, double passes, const Floor& f)
{
    double e = 0.0;
    for (size_t i = 0; i < sums.size(); ++i) {
        const double d = sums[i] / passes - f.reference[i];
        e += d * d;
    }
    return std::sqrt(e / double(sums.size())) / f.referenceMean;
}

}  // namespace

int main(int argc, char** argv)
{
    installShadingHooks();
    const double budget = argc > 1 ? std::atof(argv[1]) : 20.0;
    const int grid = argc > 2 ? std::max(2, std::atoi(argv[2])) : 24;
    FloorScene scene;
    if (!scene.build()) {
        std::fprintf(stderr, "!!! Could not build the occluder's octree\n");
        return 1;
    }
    Floor floor;
    for (int y = 0; y < grid; ++y)
        for (int x = 0; x < grid; ++x)
            floor.points.push_back(Vec3f{-2.0f + 4.0f * (float(x) + 0.5f) / float(grid),
                                         -2.0f + 4.0f * (float(y) + 0.5f) / float(grid), 0.0f});

    // The reference: 4096 stratified samples a call; two halves of its
    // passes tell its own error.
    {
        const int passes = 8;
        const auto t0 = Clock::now();
        Runner ref(scene, AdaptiveRectSampling{6, 6, 0.0f, 6});
        std::vector<double> a(floor.points.size(), 0.0), b(floor.points.size(), 0.0);
        for (int p = 0; p < passes; ++p) ref.pass(floor.points, p % 2 ? b : a);
        floor.reference.resize(a.size());
        double mean = 0.0, spread = 0.0;
        for (size_t i = 0; i < a.size(); ++i) {
            floor.reference[i] = (a[i] + b[i]) / passes;
            mean += floor.reference[i];
            const double d = (a[i] - b[i]) / (passes / 2);
            spread += d * d;
        }
        floor.referenceMean = mean / double(a.size());
        // The half-difference's RMSE over 2 is the full mean's error.
        const double own = std::sqrt(spread / double(a.size())) / 2.0 / floor.referenceMean;
        std::printf("reference: %d x %d floor points, %d passes of 4096 samples, %.1f s, own RMSE %.3f %%\n", grid,
                    grid, passes, seconds(t0), 100.0 * own);
    }

    const Config configs[] = {
        {"adaptive 0..4, tol 0.01", AdaptiveRectSampling{0, 4, 0.01f, 3}},
        {"fixed 16 (level 2)", AdaptiveRectSampling{2, 2, 0.0f, 2}},
        {"fixed 64 (level 3)", AdaptiveRectSampling{3, 3, 0.0f, 3}},
        {"fixed 256 (level 4)", AdaptiveRectSampling{4, 4, 0.0f, 4}},
    };
    const double targets[3] = {0.02, 0.01, 0.005};
    std::printf("%-26s %10s %10s %10s %8s %12s\n", "configuration", "2 %", "1 %", "0.5 %", "passes", "final RMSE");
    for (const Config& c : configs) {
        Runner run(scene, c.sampling);
        std::vector<double> sums(floor.points.size(), 0.0);
        double reached[3] = {-1, -1, -1};
        double spent = 0.0, rmse = 1.0;
        int passes = 0;
        while (spent < budget && reached[2] < 0) {
            const auto t0 = Clock::now();
            run.pass(floor.points, sums);
            spent += seconds(t0);
            ++passes;
            rmse = relativeRmse(sums, passes, floor);
            for (int k = 0; k < 3; ++k)
                if (reached[k] < 0 && rmse <= targets[k]) reached[k] = spent;
        }
        char cells[3][16];
        for (int k = 0; k < 3; ++k) {
            if (reached[k] < 0) std::snprintf(cells[k], sizeof cells[k], "-");
            else std::snprintf(cells[k], sizeof cells[k], "%.3f s", reached[k]);
        }
        std::printf("%-26s %10s %10s %10s %8d %10.3f %%\n", c.name, cells[0], cells[1], cells[2], passes, 100.0 * rmse);
    }
    return 0;
}

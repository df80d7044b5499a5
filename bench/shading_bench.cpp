// Shading throughput of compiled standard surfaces: camera rays per second
// onto a plane whose standard surface compiles to 1, 2 or 4 layers, lit by
// one light, one thread.
//
//   zorv_shading_bench [rays]      (default 2000000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "geometry/raycontext.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/lights.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/nodes/standardsurface.h"

namespace {

// Light from straight above, unshadowed.
class Sun final : public Light {
public:
    // Adds the lobe's weight to out instead of overwriting it, so whatever the caller has already
    // gathered is kept.
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& out) override
    {
        Vec3f w;
        lobe.weight(rc, Vec3f{0, 0, 1}, w);
        out += w;
    }
    bool cosines(const RayContext& rc, float& dn, float& dr, Vec3f& c) override
    {
        const Vec3f L{0, 0, 1};
        dn = dot(rc.workingNormal, L);
        // Mirrors the ray about the working normal. With normal (0, 0, 1), the benchmark's
        // direction (0, 0.6, -0.8) becomes (0, 0.6, 0.8), giving dn = 1 and dr = 0.8.
        Vec3f r = rc.direction - (2.0f * dot(rc.workingNormal, rc.direction)) * rc.workingNormal;
        dr = dot(r, L);
        c = Vec3f{1, 1, 1};
        return true;
    }
};

// Builds surface, plane and tree first, so that only the ray loop is timed. rays must be above
// zero because the mean divides by it.
double run(int layers, long rays)
{
    // Declared before everything that may use its memory, so it is destroyed last.
    MultiAllocator<char> pool(1 << 16, 256);
    ShaderBuildSettings settings;
    ShaderBuildContext ctx(0, &pool, settings);
    auto* node = new MStandardSurface;
    node->retain();
    node->param(MStandardSurface::P_UNDER_TRANSPARENCY) = 0.0;
    if (layers >= 2)
        node->param(MStandardSurface::P_SPECULAR) = 0.3;
    // The steps add up: 4 layers keep the specular term set above. All parameters must be set
    // before buildSurface reads them.
    if (layers >= 4) {
        node->param(MStandardSurface::P_DIFFUSE_BACK) = 0.2;
        node->param(MStandardSurface::P_REFLECTION) = 0.2;
    }
    Surface* surface = node->buildSurface(ctx);

    ObjectHolder group;
    const Vec3f p0{-10, -10, 0}, p1{10, -10, 0}, p2{10, 10, 0}, p3{-10, 10, 0};
    const Vec3f tris[2][3] = {{p0, p1, p2}, {p0, p2, p3}};
    for (const auto& t : tris) {
        sh_triangle* s = newTriangle(false, group.shapePool());
        s->setPoints(t[0], t[1], t[2]);
        group.addObject(s, surface, nullptr, 0);
    }
    OctreeSettings st;
    octreeSettingsDefaults(st);
    Octree octree(&st);
    ObjectHolder* g[1] = {&group};
    octree.init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr);
    Sun sun;
    Light* lightPtrs[1] = {&sun};
    LightList lights{1, lightPtrs};
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    ts.octree = &octree;
    ts.lights = &lights;

    double sum = 0.0;
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < rays; ++i) {
        RayContextD r;
        r.rc.initBare(&ts);
        // Steps through a 1000 x 1000 grid, 0.01 apart, that repeats after a million rays: i =
        // 1500 starts at (0, -4.99, 5). A ray drops 5 units over a length of 6.25 and so drifts
        // 3.75 in y, landing between -1.25 and 8.74, inside the plane's edges at 10.
        r.rc.origin = Vec3f{float(i % 1000) * 0.01f - 5.0f, float((i / 1000) % 1000) * 0.01f - 5.0f, 5.0f};
        r.rc.direction = Vec3f{0, 0.6f, -0.8f};
        r.rc.weight = 1.0f;
        Vec3f c{0, 0, 0};
        r.rc.traceColor(c);
        // Printing this total as a mean keeps the tracing from being optimised away and shows
        // whether the shading result has changed.
        sum += c.x;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    releaseCounted(node);
    std::printf("%d layer%s: %.0f rays/s (mean red %.4f)\n", layers, layers == 1 ? "" : "s", double(rays) / secs,
                sum / double(rays));
    return secs;
}

}  // namespace

int main(int argc, char** argv)
{
    installShadingHooks();
    long rays = argc > 1 ? std::atol(argv[1]) : 2000000;
    // Also catches text that is not a number, which atol turns into 0.
    if (rays <= 0) {
        std::fprintf(stderr, "!!! Ray count must be positive\n");
        return 1;
    }
    for (int layers : {1, 2, 4})
        run(layers, rays);
    return 0;
}

// Attaching UV spheres of 2^12 to 2^20 triangles through the mesh object
// source: per size the time of the mesh options (facing pass), of smoothing,
// of the shape build (which smooths again) and of the octree, and the shape
// bytes per triangle.
//
// Usage: zorv_objectsource_bench [lowest power = 12] [highest power = 20]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/smoothing.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/shape.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/bareholderscene.h"
#include "raytrace/scene/sceneholder.h"
#include "shading/objects/objectsource.h"
#include "shading/nodes/shaderbuild.h"

namespace {

// Seconds elapsed since a, read from the steady clock so that a change of the system time during a
// run cannot distort a figure.
double seconds(std::chrono::steady_clock::time_point a)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

// nu x nv cells, quads between the rings and fans at the poles.
void uvSphere(MeshExt& m, int nu, int nv)
{
    VmapNDim* v = new VmapNDim();
    // Two poles plus nv - 1 rings of nu points, widened first so the product is formed in 64 bits.
    // With nu = 66 and nv = 33 this is 66 * 32 + 2 = 2114 points: index 0 is the pole at z = 1,
    // index 2113 the one at z = -1.
    const uint64_t n = uint64_t(nu) * uint64_t(nv - 1) + 2;
    v->resize(3, n);
    auto set = [&](uint64_t i, double x, double y, double z) {
        const double p[3] = {x, y, z};
        v->setValue(i, 0, p);
    };
    set(0, 0, 0, 1);
    // j leaves out 0 and nv, where a whole ring would collapse into a pole.
    for (int j = 1; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            double phi = 6.283185307179586 * i / nu, theta = 3.141592653589793 * j / nv;
            set(uint64_t(1 + (j - 1) * nu + i), std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                std::cos(theta));
        }
    set(n - 1, 0, 0, -1);
    ObjectRef r;
    r.assignCounted(v);
    m.setPoints(r);
    // The modulo closes the seam: with nu = 66, ring(1, 66) is point 1 again, so the last cell
    // shares its edge with the first.
    auto ring = [&](int j, int i) { return uint64_t(1 + (j - 1) * nu + (i % nu)); };
    auto poly = [&](std::initializer_list<uint64_t> idx) {
        MeshDynamicPolygon* d = m.addDynamicPolygon(int32_t(idx.size()));
        if (!d) std::exit(1);
        int k = 0;
        for (uint64_t x : idx) d->poly.indices[k++] = x;
        d->poly.tag = 0;
        d->poly.flags = 0;
    };
    // The three loops all wind counterclockwise as seen from outside; changing the index order in
    // just one would turn its faces inward against their neighbours.
    for (int i = 0; i < nu; ++i) poly({0, ring(1, i), ring(1, i + 1)});
    for (int j = 1; j < nv - 1; ++j)
        for (int i = 0; i < nu; ++i) poly({ring(j, i), ring(j + 1, i), ring(j + 1, i + 1), ring(j, i + 1)});
    for (int i = 0; i < nu; ++i) poly({ring(nv - 1, i), n - 1, ring(nv - 1, i + 1)});
    m.flushDynamicPolygons();
}

}  // namespace

int main(int argc, char** argv)
{
    installShadingHooks();
    int lo = argc > 1 ? std::atoi(argv[1]) : 12, hi = argc > 2 ? std::atoi(argv[2]) : 20;
    std::printf("%10s %10s %10s %10s %10s %12s\n", "triangles", "options", "smoothing", "shapes", "octree",
                "bytes/tri");
    for (int k = lo; k <= hi; ++k) {
        // 2 nu (nv - 1) triangles with nu = 2 nv.
        int nv = int(std::lround(std::sqrt(double(1u << k) / 4.0))) + 1, nu = 2 * nv;
        MeshExt* m = new MeshExt();
        ObjectRef held;
        held.assignCounted(m);
        // For k = 12 the sizes are nv = 33 and nu = 66, which makes 2 * 66 * 32 = 4224 triangles,
        // not exactly 4096. The table therefore prints the number of shapes counted below.
        uvSphere(*m, nu, nv);
        BareHolderScene view;
        SceneHolder holder(&view);
        ObjectHolder* group = holder.createGroup("s", nullptr, false);
        OsMesh* source = new OsMesh();
        ObjectRef src;
        src.assignCounted(source);

        auto t0 = std::chrono::steady_clock::now();
        {
            // The block ends the processor's life before the clock is read, so its construction
            // and destruction are part of the time.
            MeshProcessor proc(*m);
            proc.alignFacing(*m, nullptr, -1.0f, false);
        }
        double options = seconds(t0);
        t0 = std::chrono::steady_clock::now();
        {
            MeshProcessor proc(*m);
            ObjectRef smooth;
            smooth.assignCounted(proc.smoothNormals(0));
        }
        double smoothing = seconds(t0);
        t0 = std::chrono::steady_clock::now();
        if (!source->attach(*group, *m, MeshPlacement())) return 1;
        double shapes = seconds(t0);
        t0 = std::chrono::steady_clock::now();
        Octree* trees[1];
        // The call with a null array comes first and must give 1, because trees has room for a
        // single pointer. Both calls fall inside the octree time.
        if (holder.collectOctrees(nullptr) != 1 || holder.collectOctrees(trees) != 1) return 1;
        double octree = seconds(t0);
        int64_t bytes = 0;
        size_t count = 0;
        group->forEachObject([&](ShapeObject* o) {
            bytes += o->shape->byteSize();
            ++count;
        });
        std::printf("%10zu %10.4f %10.4f %10.4f %10.4f %12.1f\n", count, options, smoothing, shapes, octree,
                    count ? double(bytes) / double(count) : 0.0);
    }
    return 0;
}

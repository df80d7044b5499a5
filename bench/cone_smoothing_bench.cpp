// Smooth normals at a cone's tip: a cone of n sides (one triangle a side
// round the tip) has one point shared by n polygons of n different normals.
// Per size: the time to build the smoothing map and read every corner's
// normal, and the neighbours, classes and tree nodes looked at.
//
// Usage: zorv_cone_smoothing_bench [sides...] (default 20000 40000)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/smoothing.h"
#include "geometry/mesh/vertexmap.h"

namespace {

void cone(MeshExt& m, int n)
{
    VertexMap3Dim* v = new VertexMap3Dim();
    v->resize(3, uint64_t(n) + 1);
    const float tip[3] = {0, 0, 1};
    v->setPoint(0, 0, tip);
    for (int i = 0; i < n; ++i) {
        const double a = 6.283185307179586 * i / n;
        const float p[3] = {float(std::cos(a)), float(std::sin(a)), 0.0f};
        v->setPoint(uint64_t(i) + 1, 0, p);
    }
    ObjectRef r;
    r.assignCounted(v);
    m.setPoints(r);
    for (int i = 0; i < n; ++i) {
        MeshDynamicPolygon* d = m.addDynamicPolygon(3);
        if (!d) std::exit(1);
        d->poly.indices[0] = 0;
        d->poly.indices[1] = uint64_t(i) + 1;
        d->poly.indices[2] = uint64_t((i + 1) % n) + 1;
        d->poly.tag = 0;
        d->poly.flags = 0;
    }
    m.flushDynamicPolygons();
    m.tags()->at(0)->smoothingCos = std::cos(1.5f);   // about 86 degrees
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {20000, 40000};
    std::printf("%10s %12s %16s\n", "sides", "seconds", "looks");
    for (int n : sizes) {
        MeshExt* m = new MeshExt();
        ObjectRef held;
        held.assignCounted(m);
        cone(*m, n);
        const auto start = std::chrono::steady_clock::now();
        const uint64_t looks = SmoothingWork::neighbourLooks();
        MeshProcessor proc(*m);
        ObjectRef points;
        points.assign(m->points);
        auto* s = new VertexSmoothingMap(points);
        ObjectRef map;
        map.assignCounted(s);
        if (!s->build(proc)) return 1;
        double check = 0;
        for (uint64_t c = 0; c < s->corners(); ++c) {
            float p[3];
            s->getPoint(0.5f, c, p);
            check += double(p[2]);
        }
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%10d %12.3f %16llu   (sum of z %.1f)\n", n, t,
                    (unsigned long long)(SmoothingWork::neighbourLooks() - looks), check);
    }
    return 0;
}

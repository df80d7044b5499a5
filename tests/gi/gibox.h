// A closed box of the GI tests: twelve inward-facing triangles around the
// origin, traced with the shading test scene, and a surface that emits and
// reflects at once (the furnace).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "gi/finalgather.h"
#include "gi/gisurfaces.h"
#include "gi/illumtree.h"
#include "tests/shading/shadingscene.h"

namespace gitest {

// Emits Le on top of what the wrapped surface reflects.
class Hybrid final : public Surface {
public:
    Hybrid(const Vec3f& le, Surface* s) : Le(le), inner(s) {}
    void shadeColor(RayContext& rc, Vec3f& c, void* extra) override
    {
        c = Vec3f{0, 0, 0};
        if (inner) inner->shadeColor(rc, c, extra);
        c += Le;
    }
    Vec3f Le;
    Surface* inner;
};

// The box [-h, h]^3 with every face's normal pointing inwards.
inline void closedBox(shadingtest::TestScene& scene, float h, Surface* s)
{
    const Vec3f axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float side : {-1.0f, 1.0f}) {
            const Vec3f n = axes[a] * (-side);  // inwards
            const Vec3f c = axes[a] * (side * h);
            const Vec3f u = axes[(a + 1) % 3] * h, v = axes[(a + 2) % 3] * h;
            Vec3f p[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
            for (int t = 0; t < 2; ++t) {
                Vec3f A = p[0], B = p[1 + t], C = p[2 + t];
                if (dot(cross(A - C, B - C), n) < 0.0f) std::swap(B, C);
                scene.triangle(A, B, C, s);
            }
        }
}

struct GiBox {
    shadingtest::TestScene scene;
    TraceState ts;
    FinalGatherSettings irr;
    IllumTree tree{&irr};
    IllumGMesh mesh;
    MultiAllocator<char> pool{1 << 16, 1 << 12};
    t_color white{Rgba{1, 1, 1, 1}};

    // Surfaces are made by the caller before build().
    void build(Surface* s, float h = 1.0f, int threads = 1)
    {
        closedBox(scene, h, s);
        scene.build(threads);
        scene.bind(ts, 0);
        ts.maxDepth = 60;
        ts.minWeight = 0.02f;
        Box3f b;
        b.lo = Vec3f{-h, -h, -h};
        b.hi = Vec3f{h, h, h};
        tree.init(b, threads);
        tree.scaleLimits(0.0f, 0.0f);
    }
    GiModelParts parts(int samples, int maxSamples, int perCell = 1)
    {
        GiModelParts p;
        p.gather.block.hemisphere = FgSampling{samples, maxSamples, 0.0f};
        p.gather.block.raysPerCell = perCell;
        p.gather.mesh = &mesh;
        p.gather.tree = &tree;
        mesh.build(samples, perCell, 1);
        return p;
    }
    // A ray from the centre in direction d: the traced colour.
    Vec3f trace(const Vec3f& d, const Vec3f& from = {0, 0, 0})
    {
        RayContextD r;
        shadingtest::primary(r, ts, from, d);
        Vec3f c{0, 0, 0};
        r.rc.traceColor(c);
        return c;
    }
    // A hit on the floor below `at`, filled for a gatherer to use.
    void hitFloor(RayContextD& r, const Vec3f& at = {0, 0, 0})
    {
        shadingtest::primary(r, ts, at, {0, 0, -1});
        ASSERT_LT(r.rc.traceDistance(RAY_FAR), RAY_FAR);
        r.rc.finishHit();
        r.rc.workingNormal = r.rc.shadingNormal;  // as the surface's shading sets it
    }
};

}  // namespace gitest

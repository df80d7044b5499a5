// Ray throughput of the implicit shapes and of fibres.
//
// Expression shapes parse their expression at every field evaluation; the
// first table sets that cost against the same fields written in C++ (the
// same shape code over a context that calls a function). The second table
// measures fibre shapes over packs of growing size on one shell.
//
//   zorv_implicit_bench [rays]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

#include "engine/script/expressioncontext.h"
#include "geometry/shapes/fibers.h"
#include "geometry/shapes/implicit.h"
#include "raytrace/scene/objectholder.h"

namespace {

// Stands in for a script expression: the shape code asks newContext for a context and evaluates
// the field through it as usual, but each evaluation is one call through a function pointer, with
// no text to parse.
class NativeField final : public ExpressionFactory {
public:
    using Fn = double (*)(double, double, double, double);
    explicit NativeField(Fn f) : fn(f) {}
    class Context final : public ExpressionContext {
    public:
        explicit Context(Fn f) : fn(f) {}
        // The fields here need x, y, z and t, so this overload computes nothing, leaves its output
        // unset and returns false.
        bool evaluate(double, double, double&) override { return false; }
        bool evaluate(double x, double y, double z, double t, double& out) override
        {
            out = fn(x, y, z, t);
            return true;
        }
        Fn fn;
    };
    // Nothing here keeps the new context, so freeing it falls to the receiver.
    ExpressionContext* newContext() const override { return new Context(fn); }
    Fn fn;
};

// Both fields are zero on the unit sphere and negative inside it, but only the second is a true
// distance: at (2, 0, 0) they give 3 and 1.
double sphereIso(double x, double y, double z, double) { return x * x + y * y + z * z - 1.0; }
double sphereDistance(double x, double y, double z, double) { return std::sqrt(x * x + y * y + z * z) - 1.0; }

// Rays from a grid in front of the unit sphere, about half of them hitting.
double raysPerSecond(Shape* s, int rays, int& hits)
{
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    hits = 0;
    // Rounding down and adding one makes the grid hold at least the requested rays: 4000 gives a
    // side of 64, and the count stops the loops halfway through the 63rd row.
    const int side = int(std::sqrt(double(rays))) + 1;
    const auto start = std::chrono::steady_clock::now();
    int done = 0;
    for (int y = 0; y < side && done < rays; ++y)
        for (int x = 0; x < side && done < rays; ++x, ++done) {
            // A fresh context for each ray keeps an earlier hit from being counted again; the
            // trace state is shared by them all.
            RayContext rc;
            rc.initBare(&ts);
            rc.origin = Vec3f{(float(x) / float(side) - 0.5f) * 2.8f, (float(y) / float(side) - 0.5f) * 2.8f, -4.0f};
            rc.direction = Vec3f{0, 0, 1};
            s->intersectFn(s, rc);
            hits += rc.hitShape == s;
        }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return double(done) / seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rays = argc > 1 ? std::atoi(argv[1]) : 4000;
    ObjectHolder group;
    std::printf("implicit shapes, %d rays at the unit sphere\n", rays);
    std::printf("%-16s %14s %14s %8s\n", "shape", "expression/s", "C++ field/s", "ratio");
    ScriptExpressionFactory isoText("x*x + y*y + z*z - 1", nullptr), distText("sqrt(x*x + y*y + z*z) - 1", nullptr);
    NativeField isoNative(sphereIso), distNative(sphereDistance);
    // The factories live on the stack, so each gets a reference that is never given back; shapes
    // dropping theirs then cannot bring the count to zero.
    for (auto* f : {static_cast<ExpressionFactory*>(&isoText), static_cast<ExpressionFactory*>(&distText),
                    static_cast<ExpressionFactory*>(&isoNative), static_cast<ExpressionFactory*>(&distNative)})
        f->retain();
    struct Row {
        const char* name;
        Shape* text;
        Shape* native;
    } rows[] = {
        {"isoSurface", newIsoSurface(group.shapePool(), &isoText), newIsoSurface(group.shapePool(), &isoNative)},
        {"distanceField", newDistanceField(group.shapePool(), &distText),
         newDistanceField(group.shapePool(), &distNative)},
    };
    for (const Row& r : rows) {
        group.addObject(r.text, nullptr, nullptr, 0);
        group.addObject(r.native, nullptr, nullptr, 0);
        int h1 = 0, h2 = 0;
        const double a = raysPerSecond(r.text, rays, h1), b = raysPerSecond(r.native, rays, h2);
        // Unequal hit counts mean the two fields did not yield the same surface, so the ratio
        // would not compare equal work.
        std::printf("%-16s %14.0f %14.0f %7.1fx%s\n", r.name, a, b, b / a, h1 == h2 ? "" : "  (hit counts differ)");
    }

    std::printf("\nfibres on one shell, %d rays from above\n", rays * 25);
    std::printf("%10s %10s %14s %8s\n", "fibres", "depth", "rays/s", "hits");
    // Corners go round the z = 0 square, then round z = 1 in the same order, so corner i + 4 lies
    // above corner i.
    const Vec3f shell[8] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    for (int count : {100, 1000, 10000, 100000}) {
        FiberPack* pack = new FiberPack();
        pack->retain();
        // Reseeding for each pack makes runs repeatable, and a larger pack begins with the same u
        // and v values as a smaller one.
        std::mt19937 random(1);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        // Keeps count times r squared at 0.09, so packs differ in number and not in total
        // cross-section: 100 fibres give 0.03, 10000 give 0.003.
        const float r = 0.3f / std::sqrt(float(count));
        for (int i = 0; i < count; ++i) {
            FiberRecord* f = pack->newFibre();
            const float u = 0.05f + 0.9f * unit(random), v = 0.05f + 0.9f * unit(random);
            // The second u and v move by at most 0.025 from the first, which lie in 0.05 to 0.95,
            // so they stay inside the unit range.
            const float w[12] = {u, v, r, 0.05f, u + 0.05f * (unit(random) - 0.5f), v + 0.05f * (unit(random) - 0.5f),
                                 r * 0.3f, 0.95f, 1, 0, 1, 1};
            for (int k = 0; k < 12; ++k) f->w[k] = w[k];
            pack->insertFibre(f);
        }
        sh_fibers* s = newFibers(group.shapePool());
        s->setup(pack, shell);
        group.addObject(s, nullptr, nullptr, 0);
        TraceState ts;
        ts.init(0, 0);
        ts.time = 0.5f;
        const int n = rays * 25;
        int hits = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) {
            RayContext rc;
            rc.initBare(&ts);
            // Sideways drift is at most 0.1 per unit of z, so a ray starting within 0.9 of the
            // axis still meets the shell's top at z = 1 within its edges.
            rc.origin = Vec3f{1.8f * unit(random) - 0.9f, 1.8f * unit(random) - 0.9f, 2.0f};
            rc.direction = Vec3f{0.2f * (unit(random) - 0.5f), 0.2f * (unit(random) - 0.5f), -1.0f};
            s->intersectFn(s, rc);
            hits += rc.hitShape == s;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%10d %10d %14.0f %8d\n", count, pack->maxDepth, double(n) / seconds, hits);
        // Drops this function's own reference only after maxDepth has been read for the table.
        pack->release();
    }
    return 0;
}

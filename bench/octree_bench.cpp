// Ray throughput of the octree on a fixed procedural workload: a displaced UV
// sphere over a ground quad, 1024 x 1024 primary rays from a camera and as many
// incoherent rays, each measured on one thread and on all threads, traced
// through the same entry the renderer uses (Octree::trace).
//
// Usage: zorv_octree_bench [n = 500] [threads = all] [flags = 7]
// (flags: the OCT_* bits; 7 is OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE)
// Environment: ZORV_BENCH_STATS=1 tree statistics; ZORV_BENCH_ONLY=primary or
// incoherent; ZORV_BENCH_BUILD_ONLY=1; ZORV_BENCH_CPUTIME=1 single-thread
// figures from the thread's CPU time; ZORV_BENCH_REPEAT=k best of k
// single-thread runs; ZORV_BENCH_PRECISE=1 four-decimal single-thread figures
// and exact hit counts; ZORV_BENCH_MLW=w minimum leaf weight and
// ZORV_BENCH_DSR=f factor on both split-ratio triples (the "oct" settings).
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

#include "core/textstream.h"
#include "core/threads.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"

namespace {

// The statistics lines, to standard error.
class StderrStream : public PGTextStream {
public:
    StderrStream() : PGTextStream(nullptr) {}
    void write(const char* text) override { std::fputs(text, stderr); }
    void endLine(int) override { std::fputc('\n', stderr); }
};

struct V3 {
    float x, y, z;
};

V3 norm(V3 a)
{
    float l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return {a.x / l, a.y / l, a.z / l};
}

void makeMesh(int n, std::vector<V3>& v, std::vector<unsigned>& t)
{
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= 2 * n; ++j) {
            float th = M_PI * i / n, ph = M_PI * j / n;
            float r = 1.f + 0.05f * std::sin(13 * th) * std::sin(17 * ph);
            v.push_back({r * std::sin(th) * std::cos(ph), r * std::cos(th), r * std::sin(th) * std::sin(ph)});
        }
    int w = 2 * n + 1;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 2 * n; ++j) {
            unsigned a = i * w + j, b = a + 1, c = a + w, d = c + 1;
            t.insert(t.end(), {a, c, b, b, c, d});
        }
    unsigned base = unsigned(v.size());
    v.push_back({-5, -1.2f, -5});
    v.push_back({5, -1.2f, -5});
    v.push_back({5, -1.2f, 5});
    v.push_back({-5, -1.2f, 5});
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

int main(int argc, char** argv)
{
    int n = argc > 1 ? std::atoi(argv[1]) : 500;
    int threads = argc > 2 ? std::atoi(argv[2]) : int(std::thread::hardware_concurrency());
    int octFlags = argc > 3 ? int(std::strtol(argv[3], nullptr, 0)) : OCT_LINKS | OCT_LAZY | OCT_RELOCATABLE;
    if (n < 1) n = 1;
    if (threads < 1) threads = 1;

    std::vector<V3> v;
    std::vector<unsigned> t;
    makeMesh(n, v, t);
    size_t ntri = t.size() / 3;

    // Shapes are made as the mesh shape builder makes them: triangles with a
    // zero face normal (the collapsed ones at the sphere's poles) are dropped.
    ObjectHolder group;
    for (size_t i = 0; i < ntri; ++i) {
        const V3& a0 = v[t[3 * i]];
        const V3& b0 = v[t[3 * i + 1]];
        const V3& c0 = v[t[3 * i + 2]];
        Vec3f fn = cross(Vec3f{a0.x - c0.x, a0.y - c0.y, a0.z - c0.z}, Vec3f{b0.x - c0.x, b0.y - c0.y, b0.z - c0.z});
        if (fn.x == 0.0f && fn.y == 0.0f && fn.z == 0.0f) continue;
        sh_triangle* tr = newTriangle(false, group.shapePool());
        if (!tr) {
            std::fprintf(stderr, "out of memory\n");
            return 1;
        }
        const V3& a = v[t[3 * i]];
        const V3& b = v[t[3 * i + 1]];
        const V3& c = v[t[3 * i + 2]];
        tr->setPoints(Vec3f{a.x, a.y, a.z}, Vec3f{b.x, b.y, b.z}, Vec3f{c.x, c.y, c.z});
        if (!group.addObject(tr, nullptr, nullptr, 0)) {
            std::fprintf(stderr, "out of memory\n");
            return 1;
        }
    }

    OctreeSettings settings;
    octreeSettingsDefaults(settings);
    settings.flags = octFlags;
    if (const char* m = std::getenv("ZORV_BENCH_MLW")) settings.min_leaf_weight = float(std::atof(m));
    if (const char* m = std::getenv("ZORV_BENCH_DSR")) {
        float r = float(std::atof(m));
        for (int a = 0; a < 3; ++a) {
            settings.dontSplitRatios[a] *= r;
            settings.forceSplitRatios[a] *= r;
        }
    }
    Octree octree(&settings);
    ObjectHolder* groups[1] = {&group};
    EasyThreadsGroup* threadGroup = newThreadGroup();
    auto t0 = std::chrono::steady_clock::now();
    int r = octree.init(threadGroup, threads, ObjectHolderList{groups, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr);
    double build = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (r != 1) {
        std::fprintf(stderr, "octree build failed\n");
        return 1;
    }

    if (std::getenv("ZORV_BENCH_STATS")) {
        StderrStream st;
        octree.printStats(st, true, nullptr);
    }
    if (std::getenv("ZORV_BENCH_BUILD_ONLY")) {
        std::printf("triangles %zu build_s %.3f\n", ntri, build);
        delete threadGroup;
        return 0;
    }
    const int W = 1024, H = 1024;
    const bool cpuTime = std::getenv("ZORV_BENCH_CPUTIME") != nullptr;
    const char* rep = std::getenv("ZORV_BENCH_REPEAT");
    const int repeat = rep && std::atoi(rep) > 1 ? std::atoi(rep) : 1;
    V3 eye{0, 0.5f, -3.5f};
    auto run = [&](bool incoherent, int nthreads) {
        std::atomic<int> row{0};
        std::atomic<long long> hits{0};
        auto worker = [&](int id) {
            std::mt19937 rng(id * 7919 + 1);
            std::uniform_real_distribution<float> u(-1.f, 1.f);
            TraceState ts;
            ts.init(id, 0);
            ts.time = 0.5f;
            ts.octree = &octree;
            long long h = 0;
            for (int y; (y = row++) < H;)
                for (int x = 0; x < W; ++x) {
                    V3 o = eye, d;
                    if (!incoherent) {
                        d = norm(V3{(x + 0.5f) / W * 2 - 1, 1 - (y + 0.5f) / H * 2, 1.5f});
                    } else {
                        o = V3{u(rng) * 1.1f, u(rng) * 1.1f, u(rng) * 1.1f};
                        d = norm(V3{u(rng), u(rng), u(rng)});
                    }
                    RayContext rc;
                    rc.initBare(&ts);
                    rc.origin = Vec3f{o.x, o.y, o.z};
                    rc.direction = Vec3f{d.x, d.y, d.z};
                    Octree::trace(&octree, rc, RAY_FAR);
                    h += rc.hitShape != nullptr;
                }
            hits += h;
        };
        auto s = std::chrono::steady_clock::now();
        timespec c0{}, c1{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
        std::vector<std::thread> ts;
        for (int i = 1; i < nthreads; ++i) ts.emplace_back(worker, i);
        worker(0);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
        for (auto& th : ts) th.join();
        double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - s).count();
        // On a shared machine the single-thread figure can be taken from the
        // thread's CPU time, which time slices lost to other processes do not inflate.
        if (nthreads == 1 && cpuTime) sec = double(c1.tv_sec - c0.tv_sec) + 1e-9 * double(c1.tv_nsec - c0.tv_nsec);
        return std::make_pair(W * double(H) / sec / 1e6, double(hits) / (W * double(H)));
    };
    std::printf("triangles %zu build_s %.3f\n", ntri, build);
    const bool precise = std::getenv("ZORV_BENCH_PRECISE") != nullptr;
    // ZORV_BENCH_ONLY=primary or incoherent runs one of the two (for profiling).
    const char* only = std::getenv("ZORV_BENCH_ONLY");
    for (int pass = 0; pass < 2; ++pass) {
        bool inc = pass == 1;
        if (only && std::string(only) != (inc ? "incoherent" : "primary")) continue;
        auto a = run(inc, 1);
        for (int k = 1; k < repeat; ++k) {
            auto again = run(inc, 1);
            if (again.first > a.first) a = again;
        }
        auto b = run(inc, threads);
        if (precise) {
            // Exact hit counts, to hold against the reference program's on the same rays.
            std::printf("%s 1-thread %.4f\n", inc ? "incoherent" : "primary", a.first);
            std::printf("%s hits 1 thread %.0f, %d threads %.0f\n", inc ? "incoherent" : "primary",
                        a.second * W * double(H), threads, b.second * W * double(H));
        }
        std::printf("%s rays: 1 thread %.2f Mrays/s, %d threads %.2f Mrays/s, hit fraction %.3f\n",
                    inc ? "incoherent" : "primary", a.first, threads, b.first, a.second);
        std::fflush(stdout);
    }
    delete threadGroup;
    return 0;
}

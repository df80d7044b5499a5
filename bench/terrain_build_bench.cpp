// Full octree build of a generated fractal terrain: build time on one thread
// and on T threads, the tree's own memory, the process's resident growth, and
// whether both builds gave the same tree.
//
// The terrain is a grid of N x N vertices over x, z in [-10, 10] with a sum of
// 27 sine waves of falling amplitude and a little noise as height: 2 (N - 1)^2
// triangles, 1.5 million at the default N = 867.
//
// Usage: zorv_terrain_build_bench [N = 867] [threads = 6] [repeat = 3] [flags = 5]
// (flags: the OCT_* bits; 5 is OCT_LINKS | OCT_RELOCATABLE, the full build).
// Prints the best of `repeat` builds for each thread count, with the processor
// time of the whole process and of the calling thread (on a busy machine the
// latter bounds the build from below better than the wall time does). Pin the process
// (taskset -c 0-5) for figures comparable between runs.
// ZORV_BENCH_OBJ=path also writes the terrain as an OBJ file (vertices, vertex
// normals, faces) and its material library (same name, ".mtl") for renders
// through the launcher, and stops;
// ZORV_BENCH_STATS=1 prints the statistics of the first tree;
// ZORV_BENCH_SKIP_ONE=1 builds on T threads only (for profiles).
#include <sys/resource.h>
#include <unistd.h>

#include <time.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/textstream.h"
#include "core/threads.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/octree/octree.h"
#include "raytrace/octree/octree_digest.h"
#include "raytrace/scene/objectholder.h"

namespace {

// The statistics lines, to standard output.
class StdoutStream : public PGTextStream {
public:
    StdoutStream() : PGTextStream(nullptr) {}
    void write(const char* text) override { std::fputs(text, stdout); }
    void endLine(int) override { std::fputc('\n', stdout); }
};

struct Terrain {
    int n = 0;
    std::vector<Vec3f> v;
    std::vector<uint32_t> f;  // three corner indices per triangle
};

Terrain makeTerrain(int n)
{
    Terrain t;
    t.n = n;
    std::mt19937_64 rng(1);
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<double> uniform(0.0, 2.0 * M_PI);
    struct Wave {
        double a, b, ph, amp, freq;
    };
    std::vector<Wave> waves;
    double amp = 1.2, freq = 0.25;
    for (int o = 0; o < 9; ++o) {
        for (int k = 0; k < 3; ++k) {
            double a = normal(rng), b = normal(rng), ph = uniform(rng);
            waves.push_back({a, b, ph, amp, freq});
        }
        amp *= 0.55;
        freq *= 2.0;
    }
    t.v.resize(size_t(n) * size_t(n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const double x = -10.0 + 20.0 * c / (n - 1), z = -10.0 + 20.0 * r / (n - 1);
            double h = 0.0;
            for (const Wave& w : waves) h += w.amp * std::sin(w.freq * (w.a * x + w.b * z) + w.ph) / 3.0;
            h += 0.004 * normal(rng);
            t.v[size_t(r) * size_t(n) + size_t(c)] = Vec3f{float(x), float(h), float(z)};
        }
    for (int r = 0; r + 1 < n; ++r)
        for (int c = 0; c + 1 < n; ++c) {
            const uint32_t a = uint32_t(r * n + c), b = a + 1, d = a + uint32_t(n), cc = d + 1;
            t.f.insert(t.f.end(), {a, cc, b, a, d, cc});
        }
    return t;
}

// Writes the OBJ file and, beside it, the material library it names (one
// grey material, "ground").
bool writeObj(const Terrain& t, const char* path)
{
    std::string mtl = path;
    const size_t dot = mtl.rfind('.'), slash = mtl.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) mtl.resize(dot);
    mtl += ".mtl";
    FILE* lib = std::fopen(mtl.c_str(), "w");
    if (!lib) return false;
    std::fprintf(lib, "newmtl ground\nKd 0.7 0.7 0.7\n");
    if (std::fclose(lib) != 0) return false;
    FILE* out = std::fopen(path, "w");
    if (!out) return false;
    std::vector<Vec3f> nrm(t.v.size(), Vec3f{0, 0, 0});
    for (size_t i = 0; i < t.f.size(); i += 3) {
        const Vec3f &a = t.v[t.f[i]], &b = t.v[t.f[i + 1]], &c = t.v[t.f[i + 2]];
        Vec3f fn = cross(b - a, c - a);
        if (fn.y < 0) fn = -1.0f * fn;
        for (int k = 0; k < 3; ++k) nrm[t.f[i + size_t(k)]] = nrm[t.f[i + size_t(k)]] + fn;
    }
    std::fprintf(out, "mtllib %s\nusemtl ground\n# terrain %zu tris\n",
                 mtl.substr(slash == std::string::npos ? 0 : slash + 1).c_str(), t.f.size() / 3);
    for (const Vec3f& p : t.v) std::fprintf(out, "v %.5f %.5f %.5f\n", p.x, p.y, p.z);
    for (Vec3f& q : nrm) {
        const float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
        std::fprintf(out, "vn %.4f %.4f %.4f\n", q.x / l, q.y / l, q.z / l);
    }
    for (size_t i = 0; i < t.f.size(); i += 3)
        std::fprintf(out, "f %u//%u %u//%u %u//%u\n", t.f[i] + 1, t.f[i] + 1, t.f[i + 1] + 1, t.f[i + 1] + 1,
                     t.f[i + 2] + 1, t.f[i + 2] + 1);
    return std::fclose(out) == 0;
}

// Processor time of the whole process so far, in seconds.
double processSeconds()
{
    struct rusage use;
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           1e-6 * double(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
}

// Processor time of the calling thread so far, in seconds.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Resident set size now, in MB (from /proc/self/statm).
double residentMb()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0.0;
    long size = 0, resident = 0;
    const int got = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    return got == 2 ? double(resident) * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0.0;
}

// The tree's digest, shapes by their number in the order they were made (so
// that digests of two runs compare too).
uint64_t treeDigest(OctreeNode* n, const std::unordered_map<const Shape*, uint32_t>& number)
{
    return octreeDigest(n, [&](const Shape* s) {
        const auto it = number.find(s);
        return it == number.end() ? ~0u : it->second;
    });
}

}  // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 && std::atoi(argv[1]) > 2 ? std::atoi(argv[1]) : 867;
    const int threads = argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : 6;
    const int repeat = argc > 3 && std::atoi(argv[3]) > 0 ? std::atoi(argv[3]) : 3;
    const int flags = argc > 4 ? int(std::strtol(argv[4], nullptr, 0)) : OCT_LINKS | OCT_RELOCATABLE;

    const Terrain t = makeTerrain(n);
    if (const char* obj = std::getenv("ZORV_BENCH_OBJ")) {
        if (!writeObj(t, obj)) {
            std::fprintf(stderr, "cannot write %s\n", obj);
            return 1;
        }
        std::printf("wrote %s: %zu triangles\n", obj, t.f.size() / 3);
        return 0;
    }

    std::unordered_map<const Shape*, uint32_t> number;
    number.reserve(t.f.size() / 3);
    const double rss0 = residentMb();
    ObjectHolder group;
    for (size_t i = 0; i < t.f.size(); i += 3) {
        sh_triangle* tr = newTriangle(false, group.shapePool());
        if (!tr) {
            std::fprintf(stderr, "out of memory\n");
            return 1;
        }
        tr->setPoints(t.v[t.f[i]], t.v[t.f[i + 1]], t.v[t.f[i + 2]]);
        if (!group.addObject(tr, nullptr, nullptr, 0)) {
            std::fprintf(stderr, "out of memory\n");
            return 1;
        }
        number.emplace(tr, uint32_t(number.size()));
    }
    const double rssShapes = residentMb();
    std::printf("terrain %d x %d: %zu triangles, shapes %.0f MB resident\n", n, n, t.f.size() / 3, rssShapes - rss0);

    OctreeSettings settings;
    octreeSettingsDefaults(settings);
    settings.flags = flags;
    ObjectHolder* groups[1] = {&group};
    EasyThreadsGroup* threadGroup = newThreadGroup();
    uint64_t digest[2] = {0, 0};
    const int counts[2] = {1, threads};
    for (int k = std::getenv("ZORV_BENCH_SKIP_ONE") ? 1 : 0; k < 2; ++k) {
        double best = 1e30, bestCpu = 0, bestCaller = 0, treeMb = 0, rssTree = 0;
        for (int r = 0; r < repeat; ++r) {
            Octree octree(&settings);
            const double before = residentMb();
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = processSeconds(), m0 = threadSeconds();
            const int ok =
                octree.init(threadGroup, counts[k], ObjectHolderList{groups, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr);
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (ok != 1) {
                std::fprintf(stderr, "octree build failed\n");
                return 1;
            }
            if (s < best) {
                best = s;
                bestCpu = processSeconds() - c0;
                bestCaller = threadSeconds() - m0;
            }
            treeMb = double(octree.memoryUsage()) / 1048576.0;
            rssTree = std::fmax(rssTree, residentMb() - before);
            digest[k] = treeDigest(octree.rootNode(), number);
            if (std::getenv("ZORV_BENCH_STATS") && r == 0 && k == 0) {
                StdoutStream st;
                octree.printStats(st, true, nullptr);
            }
        }
        std::printf(
            "build %d thread%s: %.3f s (best of %d; processor time %.3f s, %.3f s of it on the calling "
            "thread), tree %.0f MB, resident growth %.0f MB\n",
            counts[k], counts[k] == 1 ? "" : "s", best, repeat, bestCpu, bestCaller, treeMb, rssTree);
        std::fflush(stdout);
    }
    struct rusage use;
    getrusage(RUSAGE_SELF, &use);
    std::printf("tree digest %016llx\n", static_cast<unsigned long long>(digest[1]));
    std::printf("same tree on 1 and %d threads: %s; peak resident %.0f MB\n", threads,
                digest[0] == digest[1] ? "yes"
                : digest[0] == 0       ? "not compared"
                                       : "NO",
                double(use.ru_maxrss) / 1024.0);
    delete threadGroup;
    return digest[0] == digest[1] || digest[0] == 0 ? 0 : 1;
}

// Render time of the pixel filters: a small fixed scene (two shaded spheres
// on a floor, a point light) rendered through the launcher with the box
// filter of half-width 1.5, Mitchell, Lanczos 2 and Catmull-Rom (every one
// wider than a pixel, so their splats are summed exactly) and, as a control,
// the single-pixel box of half-width 0.5, on 1 and on T threads.
//
//   zorv_filter_bench [--bin DIR]... [--threads T] [--repeat N] [--size WxH]
//                     [--samples S] [--only FILTER]... [--callgrind]
//
// Each --bin DIR is a build's folder of the launcher and the engine library
// (default: the folder of this program); several compare builds. The runs go
// round by round (every filter, thread count and build once, then again) so
// that a change of load meets them alike; each case prints the minimum wall
// and CPU time (of the launcher process, start-up included) over the rounds
// and how far it lies from the first build's. With
// --callgrind the one-thread renders also run once under valgrind's
// callgrind and print the instructions executed (steady on a loaded
// machine; use a smaller --size, callgrind is about 50 times slower). Each
// build's frame on 1 and on T threads is compared to the byte (an EXR file).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "launcherrun.h"

namespace {

const char* const kFilters[] = {"box, 0.5", "box, 1.5", "mitchell", "lanczos, 2", "catmull"};

std::string scene(int w, int h, int samples, const std::string& filter, const std::string& out)
{
    std::ostringstream s;
    s << "sett renderInfo, '';\n"
         "texture t, color, (0.8, 0.6, 0.3); surface s, shaded, t; blend b, default;\n"
         "texture u, color, (0.2, 0.5, 0.9); surface w, shaded, u;\n"
         "objectAdd sphere, (-0.4, 0, 0), 0.9, s, b; objectAdd sphere, (0.7, 0.3, 1), 0.8, w, b;\n"
         "objectAdd wall, (0, -0.9, 0), (0, 1, 0), w, b;\n"
         "lightAdd point, (-3, 5, -4), (1, 0.9, 0.8); lightAdd ambient, (0.1, 0.1, 0.12);\n"
      << "camera perspective, (" << w << ", -" << h << "), " << (w * 34 / 40) << ", (0, 0, -4)@<>;\n"
      << "sett imageSampler, totalRandom, " << samples << ";\n"
      << "sett pixelFilter, " << filter << ";\n"
      << "sett outputTo, \"" << out << "\";\nrender;\n";
    return s.str();
}

std::string readAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The instructions callgrind counted (its "totals:" line), -1 without one.
long long callgrindTotal(const std::string& bin, const std::string& script, const std::string& dir)
{
    const std::string out = dir + "/cg.out", log = dir + "/cg.log";
    std::remove(out.c_str());
    const std::string cmd = "valgrind --tool=callgrind --callgrind-out-file=" + out + " " + bin + "/zorv3l_64 -l " +
                            bin + "/ --threads 1 --allow-write " + dir + " " + script + " > " + log + " 2>&1";
    if (std::system(cmd.c_str()) != 0) return -1;
    std::ifstream f(out);
    for (std::string line; std::getline(f, line);)
        if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0) return std::atoll(line.c_str() + 8);
    return -1;
}

struct Times {
    double wall = 1e30, cpu = 1e30;
    bool ok = true;
};

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> bins, only;
    int threads = 6, repeat = 5, w = 320, h = 240, samples = 16;
    bool callgrind = false;
    for (int i = 1; i < argc; ++i) {
        const std::string o = argv[i];
        if (o == "--bin" && i + 1 < argc) bins.push_back(argv[++i]);
        else if (o == "--threads" && i + 1 < argc) threads = std::max(1, std::atoi(argv[++i]));
        else if (o == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
        else if (o == "--samples" && i + 1 < argc) samples = std::max(1, std::atoi(argv[++i]));
        else if (o == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) ++i;
        else if (o == "--only" && i + 1 < argc) only.push_back(argv[++i]);
        else if (o == "--callgrind") callgrind = true;
        else {
            std::fprintf(stderr,
                         "usage: zorv_filter_bench [--bin DIR]... [--threads T] [--repeat N] [--size WxH] "
                         "[--samples S] [--only FILTER]... [--callgrind]\n");
            return 2;
        }
    }
    if (bins.empty()) bins.push_back(benchrun::programFolder());
    std::vector<std::string> filters;
    for (const char* f : kFilters)
        if (only.empty() || std::find(only.begin(), only.end(), f) != only.end()) filters.push_back(f);
    const std::string dir = benchrun::scratchFolder("zorv-filter-bench-");
    if (dir.empty()) {
        std::fprintf(stderr, "!!! Cannot make a scratch folder under /tmp\n");
        return 1;
    }
    std::vector<int> counts{1};
    if (threads != 1) counts.push_back(threads);
    std::printf("%d x %d, totalRandom %d, rounds %d, builds:", w, h, samples, repeat);
    for (size_t b = 0; b < bins.size(); ++b) std::printf(" [%zu] %s", b, bins[b].c_str());
    std::printf("\n");
    std::fflush(stdout);

    // (build, filter, threads) -> minimum times; frames of the last round.
    std::map<std::string, Times> best;
    std::map<std::string, std::string> frames;
    auto key = [](size_t b, const std::string& f, int t) { return std::to_string(b) + "|" + f + "|" + std::to_string(t); };
    for (int round = 0; round < repeat; ++round)
        for (const std::string& f : filters)
            for (int t : counts)
                for (size_t b = 0; b < bins.size(); ++b) {
                    const std::string out = dir + "/f.exr", script = dir + "/s.zs", log = dir + "/run.log";
                    std::remove(out.c_str());
                    std::ofstream(script) << scene(w, h, samples, f, out);
                    const benchrun::Run r =
                        benchrun::render(bins[b], script, log, {"--threads", std::to_string(t), "--allow-write", dir});
                    Times& m = best[key(b, f, t)];
                    if (!r.ok) {
                        m.ok = false;
                        std::fprintf(stderr, "!!! %s, %d threads, build [%zu] failed:\n%s\n", f.c_str(), t, b,
                                     readAll(log).c_str());
                        continue;
                    }
                    m.wall = std::min(m.wall, r.wall);
                    m.cpu = std::min(m.cpu, r.cpu);
                    if (round == repeat - 1) frames[key(b, f, t)] = readAll(out);
                }

    std::map<std::string, long long> instructions;
    if (callgrind)
        for (const std::string& f : filters)
            for (size_t b = 0; b < bins.size(); ++b) {
                const std::string script = dir + "/cg.zs";
                std::ofstream(script) << scene(w, h, samples, f, dir + "/cg.exr");
                instructions[key(b, f, 1)] = callgrindTotal(bins[b], script, dir);
            }

    std::printf("%-11s %3s %5s %9s %9s %14s %8s %s\n", "filter", "thr", "build", "wall s", "cpu s", "instructions",
                "vs [0]", "same frame 1/T");
    for (const std::string& f : filters)
        for (int t : counts)
            for (size_t b = 0; b < bins.size(); ++b) {
                const Times& m = best[key(b, f, t)];
                const Times& base = best[key(0, f, t)];
                std::string ins = "-";
                if (t == 1 && instructions.count(key(b, f, 1))) ins = std::to_string(instructions[key(b, f, 1)]);
                std::string same = "-";
                if (t != 1 && frames.count(key(b, f, 1)) && frames.count(key(b, f, t)))
                    same = !frames[key(b, f, 1)].empty() && frames[key(b, f, 1)] == frames[key(b, f, t)] ? "yes"
                                                                                                          : "NO";
                if (!m.ok) {
                    std::printf("%-11s %3d %5zu %9s\n", f.c_str(), t, b, "failed");
                    continue;
                }
                std::printf("%-11s %3d %5zu %9.3f %9.3f %14s %7.1f%% %s\n", f.c_str(), t, b, m.wall, m.cpu,
                            ins.c_str(), 100.0 * (m.wall / base.wall - 1.0), same.c_str());
            }
    std::string rm = "rm -rf '" + dir + "'";
    if (std::system(rm.c_str()) != 0) std::fprintf(stderr, "! could not remove %s\n", dir.c_str());
    return 0;
}

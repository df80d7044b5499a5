// The Cornell race box at equal error: walls 0.73 / red / green, a short and
// a tall box, a point light under a black shade (the ceiling is lit only
// indirectly), 512 x 512. Each GI setting renders the box through the
// launcher and the bench prints its wall time, CPU time and peak memory (of
// the launcher process), the largest error of the eight region means
// against their path-traced values, and the image RMSE against a reference.
//
//   zorv_cornell_race_bench [--bin DIR] [--threads T] [--repeat N]
//                           [--only NAME]... [--reference FILE]
//   zorv_cornell_race_bench --list
//   zorv_cornell_race_bench --make-reference FILE [--rays R]
//
// DIR holds the launcher and the engine library (default: the folder of this
// program). Settings run in turn and, with --repeat, the whole list again, so
// that a load on the machine spreads over all of them: read times as ratios.
//
// The reference is brute-force gathering (model 40100) with many rays per
// pixel and its edges resampled 2 x 2, written as a Radiance HDR file;
// --make-reference renders it twice, at R and at R / 4 rays, and keeps the first with its own noise (the RMSE of
// the two over sqrt(5): gathering noise falls as 1 / sqrt(rays) and the two
// draw unrelated directions) in FILE.noise. An image's RMSE is then also
// given net of that noise: sqrt(max(0, RMSE^2 - noise^2)).
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "launcherrun.h"
#include "image/bitmap.h"
#include "image/imageio.h"

#ifndef ZORV_SOURCE_DIR
#define ZORV_SOURCE_DIR "."
#endif

namespace {

// The box, without its GI settings (they come first: surfaces copy the
// gather settings when they are made).
const char* const kBox =
    "texture whiteTex, color, (0.73, 0.73, 0.73);\n"
    "texture redTex, color, (0.63, 0.065, 0.05);\n"
    "texture greenTex, color, (0.14, 0.45, 0.09);\n"
    "surface white, diffuse, whiteTex, model;\n"
    "surface red, diffuse, redTex, model;\n"
    "surface green, diffuse, greenTex, model;\n"
    "surface shade, black;\n"
    "blend opaque, total;\n"
    "objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), white, opaque;\n"
    "objectAdd rectangle, (-1, 2, -1), (0, 0, 2), (2, 0, 0), white, opaque;\n"
    "objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), white, opaque;\n"
    "objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), red, opaque;\n"
    "objectAdd rectangle, (1, 0, -1), (0, 2, 0), (0, 0, 2), green, opaque;\n"
    "objectAdd rectangle, (0.1, 0.6, -0.6), (0.6, 0, 0), (0, 0, 0.6), white, opaque;\n"
    "objectAdd rectangle, (0.1, 0, -0.6), (0.6, 0, 0), (0, 0.6, 0), white, opaque;\n"
    "objectAdd rectangle, (0.1, 0, 0), (0, 0.6, 0), (0.6, 0, 0), white, opaque;\n"
    "objectAdd rectangle, (0.1, 0, -0.6), (0, 0.6, 0), (0, 0, 0.6), white, opaque;\n"
    "objectAdd rectangle, (0.7, 0, -0.6), (0, 0, 0.6), (0, 0.6, 0), white, opaque;\n"
    "objectAdd rectangle, (-0.7, 1.2, 0.1), (0.6, 0, 0), (0, 0, 0.6), white, opaque;\n"
    "objectAdd rectangle, (-0.7, 0, 0.1), (0.6, 0, 0), (0, 1.2, 0), white, opaque;\n"
    "objectAdd rectangle, (-0.7, 0, 0.7), (0, 1.2, 0), (0.6, 0, 0), white, opaque;\n"
    "objectAdd rectangle, (-0.7, 0, 0.1), (0, 1.2, 0), (0, 0, 0.6), white, opaque;\n"
    "objectAdd rectangle, (-0.1, 0, 0.1), (0, 0, 0.6), (0, 1.2, 0), white, opaque;\n"
    "objectAdd rectangle, (-0.5, 1.85, -0.5), (0, 0, 1), (1, 0, 0), shade, opaque;\n"
    "lightAdd fadePoint, (0, 1.8, 0), (12.566371, 12.566371, 12.566371);\n"
    "camera perspective, (512, -512), 640, (0, 1, -3.4)@<>;\n"
    "sett renderInfo, '';\n";

// Path-traced region means (W, H, X, Y on the picture, row 0 at the top;
// mean of R, G and B).
struct Region {
    const char* name;
    int w, h, x, y;
    double mean;
};
const Region kRegions[] = {
    {"ceiling", 210, 45, 150, 10, 0.0482},      {"floor", 120, 50, 140, 450, 0.2547},
    {"back", 130, 100, 260, 150, 0.5382},       {"left_red", 70, 100, 20, 200, 0.1403},
    {"right_green", 70, 100, 422, 200, 0.1409}, {"tall_front", 75, 170, 145, 250, 0.1110},
    {"short_front", 100, 100, 300, 370, 0.0151}, {"full", 512, 512, 0, 0, 0.1816},
};

// A GI setting: the lines before the box (the model variable first).
struct Setting {
    const char* name;
    const char* lines;
};
const Setting kSettings[] = {
    // The race's own entries.
    {"gather16", "var model = 40100;\nfg rays, 16;\n"},
    {"cache256_2x2", "var model = 41100;\nfg rays, 256, 256, 0;\nsett imageSampler, rotUniform, 2;\n"},
    {"gather1024_2x2", "var model = 40100;\nfg rays, 1024;\nsett imageSampler, rotUniform, 2;\n"},
    // The sample scene's settings before this bench.
    {"scene_old", "var model = 41100;\nfg rays, 2048;\nfg irradianceBlur, 2, 3;\nfg prerender, 0.0625, 3, 0.05;\n"
                  "sett imageSampler, rotUniform, 2;\n"},
    // The cache's density: record radius multiplier (0.1 by default).
    {"cache1024_dens05",
     "var model = 41100;\nfg rays, 1024;\nfg gradients, 100, 0.05;\nfg prerender, 0.0625, 3, 0.05;\n"},
    // Brute-force gathering with the adaptive image samplers: noisy pixels
    // get more samples than clean ones.
    {"gather64_qmcA_4_64", "var model = 40100;\nfg rays, 64;\nsett imageSampler, qmcAdaptive, 4, 64, 0.02;\n"},
    {"gather64_totQmcA_4_64",
     "var model = 40100;\nfg rays, 64;\nsett imageSampler, totalQmcAdaptive, 4, 64, 0.02;\n"},
    {"gather64_qmcA_4_64_t01", "var model = 40100;\nfg rays, 64;\nsett imageSampler, qmcAdaptive, 4, 64, 0.01;\n"},
    // The cache at the race's second level, and the sample scene's lines
    // without gradients (gradientsFlags 6), with twice the rays and with
    // half the record radius.
    {"cache512_2x2", "var model = 41100;\nfg rays, 512, 512, 0;\nsett imageSampler, rotUniform, 2;\n"},
    {"scene_old_nograd", "var model = 41100;\nfg rays, 2048;\nfg irradianceBlur, 2, 3;\nfg prerender, 0.0625, 3, 0.05;\n"
                         "fg gradientsFlags, 6;\nsett imageSampler, rotUniform, 2;\n"},
    {"scene_4096", "var model = 41100;\nfg rays, 4096;\nfg irradianceBlur, 2, 3;\nfg prerender, 0.0625, 3, 0.05;\n"
                   "sett imageSampler, rotUniform, 2;\n"},
    {"scene_dens05", "var model = 41100;\nfg rays, 2048;\nfg irradianceBlur, 2, 3;\nfg prerender, 0.0625, 3, 0.05;\n"
                     "fg gradients, 0, 0.05;\nsett imageSampler, rotUniform, 2;\n"},
    // Half the record radius without the offline blur.
    {"cache1024_dens05_2x2", "var model = 41100;\nfg rays, 1024;\nfg gradients, 0, 0.05;\nfg prerender, 0.0625, 3, 0.05;\n"
                             "sett imageSampler, rotUniform, 2;\n"},
    {"cache2048_dens05", "var model = 41100;\nfg rays, 2048;\nfg gradients, 0, 0.05;\nfg prerender, 0.0625, 3, 0.05;\n"},
    {"cache2048_dens035", "var model = 41100;\nfg rays, 2048;\nfg gradients, 0, 0.035;\nfg prerender, 0.0625, 3, 0.05;\n"},
    {"scene_dens04", "var model = 41100;\nfg rays, 2048;\nfg irradianceBlur, 2, 3;\nfg prerender, 0.0625, 3, 0.05;\n"
                     "fg gradients, 0, 0.04;\nsett imageSampler, rotUniform, 2;\n"},
    // The sample scene's lines after this bench.
    {"scene_new", "var model = 41100;\nfg rays, 2048;\nfg irradianceBlur, 2, 3;\nfg gradients, 0, 0.07;\n"
                  "fg prerender, 0.0625, 3, 0.05;\nsett imageSampler, rotUniform, 2;\n"},
};

struct Image {
    int32_t w = 0, h = 0;
    std::vector<float> rgb;
};

bool load(const std::string& path, Image& out)
{
    std::unique_ptr<Bitmap> b(loadImage(path.c_str(), nullptr));
    if (!b) return false;
    b->getSize(out.w, out.h);
    out.rgb.resize(size_t(out.w) * size_t(out.h) * 3);
    for (int32_t y = 0; y < out.h; ++y)
        for (int32_t x = 0; x < out.w; ++x) {
            const rgb p = b->getPixelRGB(x, y);
            float* q = &out.rgb[(size_t(y) * size_t(out.w) + size_t(x)) * 3];
            q[0] = p.r, q[1] = p.g, q[2] = p.b;
        }
    return true;
}

double regionMean(const Image& a, const Region& r)
{
    double s = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            for (int c = 0; c < 3; ++c) s += a.rgb[(size_t(y) * size_t(a.w) + size_t(x)) * 3 + size_t(c)];
    return s / (3.0 * r.w * r.h);
}

// Root mean square of the per-channel differences.
double rmse(const Image& a, const Image& b)
{
    if (a.w != b.w || a.h != b.h || a.rgb.empty()) return INFINITY;
    double s = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) s += double(a.rgb[i] - b.rgb[i]) * double(a.rgb[i] - b.rgb[i]);
    return std::sqrt(s / double(a.rgb.size()));
}

using benchrun::Run;

struct Runner {
    std::string bin, dir;
    int threads = 6;
    // Renders the box with the setting's lines into dir/out.
    Run render(const std::string& lines, const std::string& out)
    {
        const std::string path = dir + "/race.zs";
        std::ofstream(path) << "threads " << threads << ";\n"
                            << lines << kBox << "sett outputTo, \"" << dir << "/" << out << "\";\nrender;\n";
        const Run r = benchrun::render(bin, path, dir + "/log.txt");
        if (!r.ok) std::fprintf(stderr, "zorv_cornell_race_bench: render failed, see %s/log.txt\n", dir.c_str());
        return r;
    }
};

double readNoise(const std::string& reference)
{
    std::ifstream in(reference + ".noise");
    double v = 0;
    return (in >> v) ? v : 0.0;
}

int makeReference(Runner& r, const std::string& file, int rays)
{
    // Edges resampled 2 x 2, as the settings that use it: a reference
    // with stair-stepped edges would count their smoothing as error.
    const std::string lines =
        "var model = 40100;\nfg rays, " + std::to_string(rays) + ";\nsett imageSampler, rotUniform, 2;\n";
    const std::string quarter = "var model = 40100;\nfg rays, " + std::to_string(std::max(1, rays / 4)) +
                                ";\nsett imageSampler, rotUniform, 2;\n";
    const Run a = r.render(lines, "reference.hdr");
    const Run b = r.render(quarter, "check.hdr");
    Image ref, check;
    if (!a.ok || !b.ok || !load(r.dir + "/reference.hdr", ref) || !load(r.dir + "/check.hdr", check)) return 1;
    const double noise = rmse(ref, check) / std::sqrt(5.0);
    std::printf("reference: model 40100, %d rays, 2 x 2 edges, %.1f s wall; noise %.5f\n", rays, a.wall, noise);
    for (const Region& g : kRegions)
        std::printf("  %-12s %.5f (path-traced %.4f, %+.2f %%)\n", g.name, regionMean(ref, g), g.mean,
                    100.0 * (regionMean(ref, g) / g.mean - 1.0));
    if (std::system(("cp '" + r.dir + "/reference.hdr' '" + file + "'").c_str()) != 0) return 1;
    std::ofstream(file + ".noise") << noise << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string bin, reference = std::string(ZORV_SOURCE_DIR) + "/bench/data/cornell_race_reference.hdr", make;
    int threads = 6, repeat = 1, rays = 8192;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string o = argv[i];
        if (o == "--bin" && i + 1 < argc) bin = argv[++i];
        else if (o == "--threads" && i + 1 < argc) threads = std::max(1, std::atoi(argv[++i]));
        else if (o == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
        else if (o == "--only" && i + 1 < argc) only.push_back(argv[++i]);
        else if (o == "--reference" && i + 1 < argc) reference = argv[++i];
        else if (o == "--make-reference" && i + 1 < argc) make = argv[++i];
        else if (o == "--rays" && i + 1 < argc) rays = std::max(4, std::atoi(argv[++i]));
        else if (o == "--list") {
            for (const Setting& s : kSettings) std::printf("%s\n%s\n", s.name, s.lines);
            return 0;
        } else {
            std::fprintf(stderr,
                         "usage: zorv_cornell_race_bench [--bin DIR] [--threads T] [--repeat N] [--only NAME]...\n"
                         "                               [--reference FILE]\n"
                         "       zorv_cornell_race_bench --list\n"
                         "       zorv_cornell_race_bench --make-reference FILE [--rays R] [--threads T]\n");
            return 2;
        }
    }
    if (!benchrun::startImageModules()) return 1;
    if (bin.empty()) bin = benchrun::programFolder();
    const std::string scratch = benchrun::scratchFolder("zorv_racebench");
    if (bin.empty() || scratch.empty()) return 1;
    Runner r{bin, scratch, threads};
    int rc = 0;
    if (!make.empty()) {
        rc = makeReference(r, make, rays);
    } else {
        Image ref;
        const bool haveRef = load(reference, ref);
        const double noise = haveRef ? readNoise(reference) : 0.0;
        if (!haveRef) std::fprintf(stderr, "zorv_cornell_race_bench: no reference %s: RMSE left out\n", reference.c_str());
        std::printf("Cornell race box 512 x 512, %d threads; reference noise %.5f\n", threads, noise);
        std::printf("%-24s %8s %8s %8s  %-22s %8s %8s\n", "setting", "wall s", "cpu s", "peak MB", "worst region",
                    "RMSE", "net");
        for (int k = 0; k < repeat; ++k)
            for (const Setting& s : kSettings) {
                if (!only.empty() && std::find(only.begin(), only.end(), s.name) == only.end()) continue;
                const Run run = r.render(s.lines, "out.hdr");
                Image img;
                if (!run.ok || !load(r.dir + "/out.hdr", img) || img.w != 512 || img.h != 512) {
                    std::printf("%-24s failed\n", s.name);
                    rc = 1;
                    continue;
                }
                const Region* worst = &kRegions[0];
                double worstErr = 0;
                for (const Region& g : kRegions) {
                    const double e = regionMean(img, g) / g.mean - 1.0;
                    if (std::fabs(e) > std::fabs(worstErr)) worstErr = e, worst = &g;
                }
                const double e = haveRef ? rmse(img, ref) : NAN;
                const double net = std::sqrt(std::max(0.0, e * e - noise * noise));
                char where[64];
                std::snprintf(where, sizeof where, "%+.2f %% %s", 100.0 * worstErr, worst->name);
                std::printf("%-24s %8.2f %8.2f %8.1f  %-22s %8.5f %8.5f\n", s.name, run.wall, run.cpu, run.peakMb,
                            where, e, net);
                std::fflush(stdout);
            }
    }
    (void)!std::system(("rm -rf '" + r.dir + "'").c_str());
    return rc;
}

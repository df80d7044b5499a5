// Metropolis light transport against path tracing on a room lit through a
// narrow slit: a point light behind a wall with a slit 4 % of the room high,
// the camera on the other side. Each method renders with growing effort
// until its image is within 2 % RMSE (relative to the reference's mean) of
// a long reference; the wall time of that render is reported. The path
// tracing is brute-force gathering at every hit (model 40100) with direct
// light from the lights: model 40000 leaves the point light's indirect
// light out.
//
//   zorv_mlt_bench [--bin DIR] [--size N] [--threads T] [--reference-rays R]
//                  [--block B] [--max-mutations T] [--initial N]
//                  [--reference REF CHECK] [--from-rays R] [--from-mutations T]
//   zorv_mlt_bench --compare A B [--cells C]   region means of two images
//
// Both methods stop paths at 20 vertices or bounces: the path tracer's
// recursion limit counts bounces and the Metropolis engine's counts
// vertices, which at 12 leaves the two 4 % apart in this closed white room;
// at 20 what either leaves out is below the goal.
//
// DIR holds the launcher and the engine library (default: the folder of
// this program). The renders run through the launcher in a scratch folder.
// --reference takes a reference made before (REF with R rays and CHECK with
// R / 4, R given by --reference-rays) instead of rendering it; the two loops
// start at --from-rays and --from-mutations and double.
//
// The error is measured on means of B x B pixel blocks (--block, default 4)
// and net of the reference's own noise. Gathering converges as 1 / sqrt(rays)
// and renders with different ray counts draw unrelated directions, so a
// check render with a quarter of the reference's rays differs from it by
// sqrt(5) times the reference's noise; an image's error is then
// sqrt(max(0, RMSE^2 - noise^2)). (Two renders with the same ray count share
// most of their directions and would hide the noise.) When the noise is
// above the goal the goal cannot be measured, and the bench says so.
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

namespace {

struct Image {
    int32_t w = 0, h = 0;
    std::vector<double> v;  // luminance per pixel
};

bool load(const std::string& path, Image& out)
{
    std::unique_ptr<Bitmap> b(loadImage(path.c_str(), nullptr));
    if (!b) return false;
    b->getSize(out.w, out.h);
    out.v.resize(size_t(out.w) * size_t(out.h));
    for (int32_t y = 0; y < out.h; ++y)
        for (int32_t x = 0; x < out.w; ++x) {
            const rgb p = b->getPixelRGB(x, y);
            out.v[size_t(y) * size_t(out.w) + size_t(x)] = (double(p.r) + p.g + p.b) / 3.0;
        }
    return true;
}

double mean(const Image& a)
{
    double s = 0;
    for (double x : a.v) s += x;
    return a.v.empty() ? 0.0 : s / double(a.v.size());
}

// The means of the image's b x b pixel blocks (whole blocks only).
Image blocks(const Image& a, int b)
{
    if (b <= 1) return a;
    Image out;
    out.w = a.w / b;
    out.h = a.h / b;
    out.v.assign(size_t(out.w) * size_t(out.h), 0.0);
    for (int32_t y = 0; y < out.h * b; ++y)
        for (int32_t x = 0; x < out.w * b; ++x)
            out.v[size_t(y / b) * size_t(out.w) + size_t(x / b)] += a.v[size_t(y) * size_t(a.w) + size_t(x)];
    for (double& v : out.v) v /= double(b) * b;
    return out;
}

// RMSE of a against the reference over b x b blocks, over the reference's mean.
double relativeRmse(const Image& a, const Image& ref, int b = 1)
{
    if (a.v.size() != ref.v.size() || a.w != ref.w || ref.v.empty()) return INFINITY;
    const Image x = blocks(a, b), y = blocks(ref, b);
    double s = 0;
    for (size_t i = 0; i < x.v.size(); ++i) s += (x.v[i] - y.v[i]) * (x.v[i] - y.v[i]);
    return x.v.empty() ? INFINITY : std::sqrt(s / double(x.v.size())) / mean(y);
}

// The error of an image net of the reference's noise.
double netError(double rmse, double noise) { return std::sqrt(std::max(0.0, rmse * rmse - noise * noise)); }

int compare(const std::string& a, const std::string& b, int cells)
{
    Image x, y;
    if (!load(a, x) || !load(b, y) || x.w != y.w || x.h != y.h) {
        std::fprintf(stderr, "zorv_mlt_bench: cannot read two images of one size\n");
        return 1;
    }
    const int cw = x.w / cells, ch = x.h / cells;
    double worst = 0;
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            double sa = 0, sb = 0;
            for (int yy = j * ch; yy < (j + 1) * ch; ++yy)
                for (int xx = i * cw; xx < (i + 1) * cw; ++xx) {
                    sa += x.v[size_t(yy) * size_t(x.w) + size_t(xx)];
                    sb += y.v[size_t(yy) * size_t(x.w) + size_t(xx)];
                }
            const double d = sb > 0 ? sa / sb - 1.0 : 0.0;
            if (std::fabs(d) > std::fabs(worst)) worst = d;
            std::printf("%+6.1f%%%s", 100 * d, i + 1 == cells ? "\n" : " ");
        }
    }
    std::printf("means %.5f %.5f (%+.2f%%), worst cell %+.1f%%, RMSE %.2f%%\n", mean(x), mean(y),
                100 * (mean(x) / mean(y) - 1), 100 * worst, 100 * relativeRmse(x, y));
    return 0;
}

std::string room(int size)
{
    char text[4096];
    std::snprintf(text, sizeof text,
                  "texture white, color, (0.75, 0.75, 0.75);\n"
                  "surface wall, diffuse, white;\n"
                  "blend solid, default;\n"
                  "objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), wall, solid;\n"
                  "objectAdd rectangle, (-1, 2, -1), (0, 0, 2), (2, 0, 0), wall, solid;\n"
                  "objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), wall, solid;\n"
                  "objectAdd rectangle, (-1, 0, -1), (0, 2, 0), (2, 0, 0), wall, solid;\n"
                  "objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), wall, solid;\n"
                  "objectAdd rectangle, (1, 0, -1), (0, 2, 0), (0, 0, 2), wall, solid;\n"
                  // The dividing wall with its slit from y = 1 to 1.08.
                  "objectAdd rectangle, (-1, 0, 0.3), (2, 0, 0), (0, 1, 0), wall, solid;\n"
                  "objectAdd rectangle, (-1, 1.08, 0.3), (2, 0, 0), (0, 0.92, 0), wall, solid;\n"
                  "lightAdd fadePoint, (0, 1.7, 0.7), (20, 20, 20);\n"
                  "camera perspective, (%d, -%d), %g, (0, 1, -0.95)@<>;\n"
                  "sett renderInfo, \"\";\n",
                  size, size, 0.5 * size);
    return text;
}

struct Runner {
    std::string bin, dir;
    int threads;
    // Renders the scene with the settings.
    benchrun::Run render(const std::string& settings, const std::string& out)
    {
        const std::string path = dir + "/scene.zs";
        std::ofstream(path) << "threads " << threads << ";\n"
                            << settings << "sett outputTo, \"" << dir << "/" << out << "\";\nrender;\n";
        const benchrun::Run r = benchrun::render(bin, path, dir + "/log.txt");
        if (!r.ok) std::fprintf(stderr, "zorv_mlt_bench: render failed, see %s/log.txt\n", dir.c_str());
        return r;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    std::string bin;
    int size = 128, threads = int(sysconf(_SC_NPROCESSORS_ONLN)), referenceRays = 4096, cells = 8, block = 4;
    int maxT = 65536, initial = 10000, fromRays = 4, fromT = 16;
    std::string referenceFile, checkFile;
    std::string a, b;
    for (int i = 1; i < argc; ++i) {
        const std::string o = argv[i];
        if (o == "--bin" && i + 1 < argc) bin = argv[++i];
        else if (o == "--size" && i + 1 < argc) size = std::atoi(argv[++i]);
        else if (o == "--threads" && i + 1 < argc) threads = std::atoi(argv[++i]);
        else if (o == "--reference-rays" && i + 1 < argc) referenceRays = std::atoi(argv[++i]);
        else if (o == "--compare" && i + 2 < argc) a = argv[++i], b = argv[++i];
        else if (o == "--cells" && i + 1 < argc) cells = std::atoi(argv[++i]);
        else if (o == "--block" && i + 1 < argc) block = std::max(1, std::atoi(argv[++i]));
        else if (o == "--max-mutations" && i + 1 < argc) maxT = std::atoi(argv[++i]);
        else if (o == "--initial" && i + 1 < argc) initial = std::max(1, std::atoi(argv[++i]));
        else if (o == "--from-rays" && i + 1 < argc) fromRays = std::max(1, std::atoi(argv[++i]));
        else if (o == "--from-mutations" && i + 1 < argc) fromT = std::max(1, std::atoi(argv[++i]));
        else if (o == "--reference" && i + 2 < argc) referenceFile = argv[++i], checkFile = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: zorv_mlt_bench [--bin DIR] [--size N] [--threads T] [--reference-rays R]\n"
                         "                      [--block B] [--max-mutations T] [--initial N]\n"
                         "                      [--reference REF CHECK] [--from-rays R] [--from-mutations T]\n"
                         "       zorv_mlt_bench --compare A B [--cells C]\n");
            return 2;
        }
    }
    // Each line as it is measured: the runs take minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!benchrun::startImageModules()) return 1;
    if (!a.empty()) return compare(a, b, cells > 0 ? cells : 8);
    if (bin.empty()) bin = benchrun::programFolder();
    const std::string scratch = benchrun::scratchFolder("zorv_mltbench");
    if (bin.empty() || scratch.empty()) return 1;
    Runner r{bin, scratch, threads};
    const std::string scene = room(size);
    std::printf("slit room %d x %d, %d threads\n", size, size, threads);
    // The model applies to the surfaces made after it: settings first.
    const std::string ptSettings = "meshesOptions diffuseModel, 40100;\nsett imageSampler, rotUniform, 1;\n"
                                   "sett recurse, 20;\n";
    Image ref, check;
    double tr = 0.0;
    if (referenceFile.empty()) {
        tr = r.render(ptSettings + "fg rays, " + std::to_string(referenceRays) + ";\n" + scene, "reference.exr").wall;
        r.render(ptSettings + "fg rays, " + std::to_string(std::max(1, referenceRays / 4)) + ";\n" + scene,
                 "check.exr");
        referenceFile = r.dir + "/reference.exr";
        checkFile = r.dir + "/check.exr";
    }
    if (!load(referenceFile, ref) || !load(checkFile, check)) {
        std::fprintf(stderr, "zorv_mlt_bench: cannot read the reference %s and its check %s\n", referenceFile.c_str(),
                     checkFile.c_str());
        return 1;
    }
    const double noise = relativeRmse(check, ref, block) / std::sqrt(5.0);
    std::printf("  reference (brute-force gathering, %d rays): %.1f s, mean %.5f, noise %.2f%% over %d x %d blocks\n",
                referenceRays, tr, mean(ref), 100 * noise, block, block);
    const double goal = 0.02;
    if (noise > goal)
        std::printf("  the reference's noise is above the %.0f%% goal: more reference rays (--reference-rays) or "
                    "larger blocks (--block) are needed to measure it\n",
                    100 * goal);
    // The error, and how much of it is the image's mean (for Metropolis
    // the brightness estimate of its initial paths, which scales the whole
    // image).
    auto report = [&](const char* what, int effort, const benchrun::Run& run, const std::string& file) {
        Image img;
        const bool ok = load(r.dir + "/" + file, img);
        const double e = ok ? relativeRmse(img, ref, block) : INFINITY;
        const double net = netError(e, noise);
        const double offset = ok ? mean(img) / mean(ref) - 1.0 : INFINITY;
        std::printf("  %s %6d: %7.2f s wall, %7.2f s CPU, RMSE %.2f%%, net of the reference's noise %.2f%%, "
                    "mean %+.2f%%\n",
                    what, effort, run.wall, run.cpu, 100 * e, 100 * net, 100 * offset);
        return net <= goal;
    };
    // Up to half the reference's rays: directions still unrelated to its own.
    for (int rays = fromRays; rays <= referenceRays / 2; rays *= 2) {
        const benchrun::Run run = r.render(ptSettings + "fg rays, " + std::to_string(rays) + ";\n" + scene, "pt.exr");
        if (report("path tracing, rays", rays, run, "pt.exr")) break;
    }
    // The initial paths' brightness estimate scales the whole image and
    // its error does not fall with the mutations: the initial samples grow
    // with them (40 a mutation per pixel, at least --initial).
    for (int T = fromT; T <= maxT; T *= 2) {
        const int samples = std::max(initial, 40 * T);
        const benchrun::Run run = r.render("sett recurse, 20;\nsett renderMode, mlt, " + std::to_string(samples) +
                                               ", " + std::to_string(T) + ";\n" + scene,
                                           "mlt.exr");
        char what[96];
        std::snprintf(what, sizeof what, "MLT, %d initial samples, mutations/pixel", samples);
        if (report(what, T, run, "mlt.exr")) break;
    }
    (void)!std::system(("rm -rf '" + r.dir + "'").c_str());
    return 0;
}

// Cornell-box benchmark of the diffuse GI models: five diffuse walls (red
// left, green right), two white boxes and a shaded point light under the
// ceiling, seen through a pinhole camera, one primary ray per pixel. Prints
// the set-up and sampling wall times apart, the irradiance-cache record
// count, the image written (PFM) and its RMSE against a reference image.
//
//   zorv_cornell_bench [--model N] [--rays R] [--size S] [--threads T]
//                      [--gradients-flags F] [--prerender FRACTION PASSES]
//                      [--out FILE] [--against FILE]
//       --prerender fills the irradiance cache before sampling in staged
//       refinement passes over a grid with that fraction of the pixels (as
//       "fg prerender" does); its time counts with the set-up.
//   zorv_cornell_bench --reference [--rays R] [--out FILE]
//       renders model 40100 with many rays (default 1024) as the reference
//       (default file cornell_reference.pfm).
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "geometry/raycontext.h"
#include "geometry/shapes/triangles.h"
#include "gi/finalgather.h"
#include "gi/gisurfaces.h"
#include "gi/illumtree.h"
#include "gi/photonmap.h"
#include "lights/lights_base.h"
#include "lights/lights_create.h"
#include "lights/lights_simple.h"
#include "raytrace/lights.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"
#include "shading/textures/texture.h"
#include "shading/nodes/shaderbuild.h"

namespace {

// Wall time since a. The steady clock does not jump when the system time is changed.
double seconds(std::chrono::steady_clock::time_point a)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

// Defaults of a plain run. threads = 0 stands for all hardware threads, and an empty out is
// replaced by a name made of the model and the rays; main resolves both after parsing.
struct Options {
    int model = 41100;
    int rays = 256;
    int size = 512;
    int threads = 0;
    int gradientsFlags = 7;
    float prerender = 0.0f;
    int prerenderPasses = 1;
    bool reference = false;
    std::string out;
    std::string against = "cornell_reference.pfm";
};

// Owns the whole scene and the irradiance cache. After construction the workers share one
// instance, each through a TraceState of its own set up by bind(). The members point at each
// other, so their order of declaration matters.
class Cornell {
public:
    Cornell(const Options& o, int threads) : irr_(), tree_(&irr_)
    {
        // The gather settings and parts_ are filled in before the diffuse() calls below, because
        // parts_ is handed to the surface factory there.
        irr_.gradientsFlags = o.gradientsFlags;
        parts_.maps = &maps_;
        parts_.gather.block.hemisphere = FgSampling{o.rays, o.rays, 0.0f};
        parts_.gather.block.raysPerCell = 1;
        parts_.gather.mesh = &mesh_;
        parts_.gather.tree = &tree_;
        mesh_.build(o.rays, 1, threads);
        Surface* white = diffuse(o.model, white_);
        Surface* red = diffuse(o.model, red_);
        Surface* green = diffuse(o.model, green_);
        // Floor, ceiling, back wall, left and right walls of the unit box, facing in.
        quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, white);
        // The corner order decides which way a wall faces. Here the first two edges are (0,1,0)
        // and (1,0,0), whose cross product is (0,0,-1), so the ceiling faces down; the floor's
        // order gives (0,0,1). The side y = 0 has no wall: the camera looks in through it.
        quad({0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}, white);
        quad({0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}, white);
        quad({0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, red);
        quad({1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}, green);
        block({0.15f, 0.2f, 0}, {0.45f, 0.5f, 0.3f}, white);
        block({0.55f, 0.5f, 0}, {0.85f, 0.8f, 0.6f}, white);
        octreeSettingsDefaults(settings_);
        octree_.reset(new Octree(&settings_));
        ObjectHolder* g[1] = {&group_};
        // The octree is built over group_, so all quads have to be added before this call. A
        // result of 1 counts as success, and main checks built before it traces.
        built = octree_->init(nullptr, threads, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr) == 1;
        light_ = newFadePointLight(nullptr, nullptr);
        light_->initPoint(Vec3f{0.5f, 0.5f, 0.85f}, Vec3f{3.0f, 3.0f, 3.0f});
        ptrs_[0] = light_;
        list_ = LightList{1, ptrs_};
        Box3f box;
        box.lo = Vec3f{0, 0, 0};
        box.hi = Vec3f{1, 1, 1};
        tree_.init(box, threads);
        tree_.scaleLimits(0.0f, 0.0f);
    }
    ~Cornell() { freeHeapLight(light_); }
    // A copy would keep pointers to the original's members (list_ to ptrs_, tree_ to irr_, parts_
    // to maps_, mesh_ and tree_), and both destructors would free the same light.
    Cornell(const Cornell&) = delete;
    Cornell& operator=(const Cornell&) = delete;

    // Prepares one worker's trace state; call it before the first trace() with that state. The
    // octree and the lights are shared by pointer, so the scene has to outlive every bound state.
    void bind(TraceState& ts, int worker)
    {
        ts.init(worker, 0);
        ts.time = 0.5f;
        ts.octree = octree_.get();
        ts.lights = &list_;
        ts.maxDepth = 10;
    }
    size_t records() const { return tree_.recordCount(); }
    IllumTree& tree() { return tree_; }
    bool built = false;

private:
    // Makes one wall material with the GI model asked for. The colour is passed by address and is
    // a member, so it lives as long as the scene. On failure the factory's message is printed and
    // null is returned.
    Surface* diffuse(int model, t_color& colour)
    {
        DiffuseSettings ds;
        ds.model = model;
        std::string error;
        Surface* s = createGiDiffuse(pool_, &colour, ds, SF_DEFAULT, parts_, &error);
        if (!s) std::fprintf(stderr, "%s\n", error.c_str());
        return s;
    }
    void triangle(const Vec3f& a, const Vec3f& b, const Vec3f& c, Surface* s)
    {
        sh_triangle* t = newTriangle(false, group_.shapePool());
        if (!t || !s) return;
        t->setPoints(a, b, c);
        group_.addObject(t, s, nullptr, 0);
    }
    // A quad a-b-c-d whose front faces the side the corners turn about
    // counter-clockwise.
    void quad(const Vec3f& a, const Vec3f& b, const Vec3f& c, const Vec3f& d, Surface* s)
    {
        triangle(a, b, c, s);
        triangle(a, c, d, s);
    }
    // Corners 0 to 3 run counter-clockwise round the bottom, seen from above, and corner i + 4
    // lies above corner i. A side is therefore i, i + 1, i + 5, i + 4, which faces outwards. There
    // is no bottom quad, as both blocks stand on the floor at z = 0.
    void block(const Vec3f& lo, const Vec3f& hi, Surface* s)
    {
        const Vec3f p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                            {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        quad(p[4], p[5], p[6], p[7], s);  // top
        quad(p[0], p[1], p[5], p[4], s);  // front
        quad(p[1], p[2], p[6], p[5], s);  // right
        quad(p[2], p[3], p[7], p[6], s);  // back
        quad(p[3], p[0], p[4], p[7], s);  // left
    }

    // Declared before tree_, which takes its address in the constructor; members are destroyed in
    // reverse order, so the settings also outlive the tree.
    FinalGatherSettings irr_;
    IllumTree tree_;
    IllumGMesh mesh_;
    PhotonMaps maps_;
    GiModelParts parts_;
    MultiAllocator<char> pool_{1 << 16, 1 << 12};
    t_color white_{Rgba{0.75f, 0.75f, 0.75f, 1}};
    t_color red_{Rgba{0.75f, 0.15f, 0.15f, 1}};
    t_color green_{Rgba{0.15f, 0.75f, 0.15f, 1}};
    ObjectHolder group_;
    OctreeSettings settings_;
    // Declared after group_ and settings_, so the octree is destroyed before the objects and
    // settings it was built from.
    std::unique_ptr<Octree> octree_;
    l_fadepoint* light_ = nullptr;
    Light* ptrs_[1];
    LightList list_{0, nullptr};
};

// Writes n x n RGB floats whose row 0 is the top of the picture. The negative scale in the header
// marks little-endian data, and the floats go out in memory order, so the host has to be
// little-endian.
bool writePfm(const std::string& path, int n, const std::vector<float>& rgb)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "PF\n%d %d\n-1.0\n", n, n);
    // Rows bottom to top, little-endian floats.
    bool ok = true;
    for (int y = n - 1; y >= 0 && ok; --y)
        ok = std::fwrite(&rgb[size_t(y) * size_t(n) * 3], sizeof(float), size_t(n) * 3, f) == size_t(n) * 3;
    // The close comes first in the expression so that it happens even after a failed write, and so
    // that an error while flushing the last buffer makes the result false.
    return std::fclose(f) == 0 && ok;
}

// Reads what writePfm writes: a colour file of exactly n x n with a negative scale. Anything else
// returns false, which is how a reference of another size is turned down. The fgetc takes the one
// newline after the scale; the pixel data starts right behind it.
bool readPfm(const std::string& path, int n, std::vector<float>& rgb)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    int w = 0, h = 0;
    float scale = 0;
    char tag[3] = {0};
    bool ok = std::fscanf(f, "%2s %d %d %f", tag, &w, &h, &scale) == 4 && std::strcmp(tag, "PF") == 0 && w == n &&
              h == n && scale < 0 && std::fgetc(f) == '\n';
    rgb.assign(size_t(n) * size_t(n) * 3, 0.0f);
    for (int y = n - 1; y >= 0 && ok; --y)
        ok = std::fread(&rgb[size_t(y) * size_t(n) * 3], sizeof(float), size_t(n) * 3, f) == size_t(n) * 3;
    std::fclose(f);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    installShadingHooks();
    Options o;
    bool raysGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument as an integer and moves i past it; false if there is none.
        // Text that is no number becomes 0, which the check below rejects for the size and the
        // rays and which means all threads for --threads.
        auto next = [&](int& v) {
            if (i + 1 >= argc) return false;
            v = std::atoi(argv[++i]);
            return true;
        };
        bool ok = true;
        if (a == "--model") ok = next(o.model);
        else if (a == "--rays") ok = next(o.rays), raysGiven = true;
        else if (a == "--size") ok = next(o.size);
        else if (a == "--threads") ok = next(o.threads);
        else if (a == "--gradients-flags") ok = next(o.gradientsFlags);
        else if (a == "--prerender" && i + 2 < argc) o.prerender = float(std::atof(argv[++i])), ok = next(o.prerenderPasses);
        else if (a == "--reference") o.reference = true;
        else if (a == "--out" && i + 1 < argc) o.out = argv[++i];
        else if (a == "--against" && i + 1 < argc) o.against = argv[++i];
        else ok = false;
        if (!ok || o.size < 1 || o.rays < 1) {
            std::fprintf(stderr, "!!! Usage: zorv_cornell_bench [--model N] [--rays R] [--size S] [--threads T] "
                                 "[--gradients-flags F] [--prerender FRACTION PASSES] [--out FILE] [--against FILE] "
                                 "[--reference]\n");
            return 2;
        }
    }
    // --reference overrides --model wherever it stands on the command line, but keeps a given
    // --rays. Its output defaults to the file later runs compare against, so a plain run of the
    // same size finds it.
    if (o.reference) {
        o.model = 40100;
        if (!raysGiven) o.rays = 1024;
        if (o.out.empty()) o.out = o.against;
    }
    if (o.out.empty()) o.out = "cornell_" + std::to_string(o.model) + "_" + std::to_string(o.rays) + ".pfm";
    // hardware_concurrency() may return 0 when the count is unknown, hence the lower bound of 1.
    const int threads = o.threads > 0 ? o.threads : std::max(1u, std::thread::hardware_concurrency());

    // Taken before the scene is made, so the set-up time covers the gather mesh, the octree and
    // the prerender.
    const auto t0 = std::chrono::steady_clock::now();
    Cornell scene(o, threads);
    if (!scene.built) {
        std::fprintf(stderr, "!!! The Cornell box could not be built\n");
        return 1;
    }

    const int n = o.size;
    std::vector<float> image(size_t(n) * size_t(n) * 3, 0.0f);
    const Vec3f eye{0.5f, -1.35f, 0.5f};
    // Tangent of half the 40 degree field of view, about 0.364. The front opening is 1.35 from the
    // eye, where the view reaches 0.491 to each side of the centre, just inside the box's 0.5.
    const float half = std::tan(0.5f * 40.0f * 3.14159265f / 180.0f);
    // Traces one ray through picture position (px, py), in pixels from the top left corner. With n
    // = 512, px = 256 gives sx = 0, and py = 0 gives sz = +half, the top edge. The colour is
    // cleared first, so a ray that adds nothing leaves black.
    auto trace = [&](TraceState& ts, float px, float py, uint32_t flags, Vec3f& c) {
        const float sx = (px / float(n) * 2.0f - 1.0f) * half;
        const float sz = (1.0f - py / float(n) * 2.0f) * half;
        RayContextD r;
        r.rc.initBare(&ts);
        r.rc.flags |= flags;
        r.rc.origin = eye;
        r.rc.direction = normalize(Vec3f{sx, 1.0f, sz});
        c = Vec3f{0, 0, 0};
        r.rc.traceColor(c);
    };

    // The prerender: staged refinement passes (ray flag 2) over every a-th
    // pixel of every a-th row, each sample with a random stream of its own.
    if (o.prerender > 0.0f && o.prerenderPasses > 0) {
        // Grid step for the asked fraction: 0.0625 gives sqrt(16) = 4, one pixel in 16. Rounding
        // up keeps the grid from being denser than asked: 0.1 gives 3.16, so also 4.
        const int a = std::max(1, int(std::ceil(std::sqrt(1.0 / double(o.prerender)))));
        // Rounded up, so the last partial step gets a point too: n = 512 and a = 4 give 128, n =
        // 510 gives 128 as well.
        const int cols = (n - 1) / a + 1;
        IllumTree& tree = scene.tree();
        // The largest float, in force during the first pass; updateThreshold() sets the value for
        // the passes after it.
        tree.threshold = 3.4028235e38f;
        // Coarse to fine stages, each staged: finer points compute records
        // only where the coarser ones left no cover.
        int top = 0;
        while (top < 16 && (cols >> (top + 1)) >= 8) ++top;
        // The stage of a grid point is the number of low zero bits common to i and j, at most top.
        // With 128 columns top is 4: stage 4 holds the 8 x 8 points at multiples of 16, (4, 8) is
        // in stage 2, and a point with an odd coordinate in stage 0. Each point belongs to one
        // stage, so a pass traces it once.
        auto levelOf = [top](int i, int j) {
            int l = 0;
            while (l < top && !(((unsigned(i) | unsigned(j)) >> l) & 1u)) ++l;
            return l;
        };
        for (int pass = 1; pass <= o.prerenderPasses; ++pass) {
            tree.clearContrasts();
            for (int level = top; level >= 0; --level) {
                tree.beginStaging(threads);
                std::atomic<int> nextRow{0};
                std::vector<std::thread> workers;
                for (int w = 0; w < threads; ++w)
                    workers.emplace_back([&, w] {
                        TraceState ts;
                        scene.bind(ts, w);
                        // Workers draw rows from the shared counter until it runs past the
                        // picture. The counter is made anew for each stage, as each stage walks
                        // the whole grid and skips the points of the others.
                        for (int gy; (gy = nextRow.fetch_add(1)) * a < n;)
                            for (int gx = 0; gx < cols; ++gx) {
                                if (levelOf(gx, gy) != level) continue;
                                // Unique to the grid point and independent of the worker. The seed
                                // is made from it and the pass, so a point's random numbers do not
                                // depend on which thread took its row; the mask keeps the seed
                                // non-negative.
                                const uint64_t key = uint64_t(gy) * uint64_t(cols) + uint64_t(gx);
                                seedGenerator(ts.generator,
                                              int32_t((key * 2654435761u + uint64_t(pass) * 40503u) & 0x7fffffff));
                                tree.stageKey(w, key);
                                // The first pass samples the centre of each grid cell, later ones
                                // a random place in it, so that repeated passes do not trace the
                                // same rays. With a = 4, gx = 3 starts at x = 14.
                                const float jx = pass > 1 ? ts.generator.next() : 0.5f;
                                const float jy = pass > 1 ? ts.generator.next() : 0.5f;
                                Vec3f c;
                                trace(ts, float(gx * a) + jx * float(a), float(gy * a) + jy * float(a), 0x2u, c);
                            }
                    });
                // All workers have to be done before the commit, which handles what they staged;
                // the next, finer stage then starts from the committed records.
                for (auto& t : workers) t.join();
                fgCommitStaged(tree);
            }
            tree.updateThreshold();
        }
    }
    const double setup = seconds(t0);

    std::atomic<int> nextRow{0};
    const auto t1 = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; ++w)
        workers.emplace_back([&, w] {
            TraceState ts;
            scene.bind(ts, w);
            for (int y; (y = nextRow.fetch_add(1)) < n;) {
                for (int x = 0; x < n; ++x) {
                    Vec3f c;
                    trace(ts, float(x) + 0.5f, float(y) + 0.5f, 0u, c);
                    // A row is drawn by one worker only, so the writes to the shared image never
                    // overlap and need no lock.
                    float* p = &image[(size_t(y) * size_t(n) + size_t(x)) * 3];
                    p[0] = c.x, p[1] = c.y, p[2] = c.z;
                }
            }
        });
    for (auto& t : workers) t.join();
    // Stopped before the image is written, so file output is in neither time.
    const double sampling = seconds(t1);

    if (!writePfm(o.out, n, image)) {
        std::fprintf(stderr, "!!! Cannot write %s\n", o.out.c_str());
        return 1;
    }
    std::printf("model %d, %d rays, %dx%d, %d threads, gradients flags %d", o.model, o.rays, n, n, threads,
                o.gradientsFlags);
    if (o.prerender > 0.0f) std::printf(", prerender %g x %d passes", double(o.prerender), o.prerenderPasses);
    std::printf("\n");
    std::printf("  set-up      %.3f s%s\n", setup, o.prerender > 0.0f ? " (with the prerender)" : "");
    std::printf("  sampling    %.3f s\n", sampling);
    // Counted after sampling, so records added while the picture was rendered are included with
    // those of the prerender.
    std::printf("  records     %zu\n", scene.records());
    std::printf("  image       %s\n", o.out.c_str());
    if (!o.reference) {
        std::vector<float> ref;
        if (readPfm(o.against, n, ref)) {
            double sum = 0.0, mean = 0.0, refMean = 0.0;
            // Runs over channels, not pixels: n * n * 3 values, the size readPfm guarantees on
            // success. The two means help tell a bias from noise: noise alone raises the RMSE but
            // leaves the means close.
            for (size_t i = 0; i < ref.size(); ++i) {
                const double d = double(image[i]) - double(ref[i]);
                sum += d * d;
                mean += image[i];
                refMean += ref[i];
            }
            std::printf("  RMSE        %.5f (image mean %.5f, reference mean %.5f)\n", std::sqrt(sum / double(ref.size())),
                        mean / double(ref.size()), refMean / double(ref.size()));
        } else {
            std::printf("  RMSE        no reference %s of this size (make it with --reference)\n", o.against.c_str());
        }
    }
    return 0;
}

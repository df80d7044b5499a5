// Background lights: presampling time of a gradient sky, a small bright disc
// and the Preetham sky on one and on all threads (cells built), and for the
// disc the error of the irradiance on a plane at equal samples, presampled
// and uniform, with the calls per second.
//
// Usage: zorv_background_bench [binDir = directory of this program] [calls = 2000]
// The Preetham sky's tables come from the resource archive zorv3_rsrc.za in binDir.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/rsrcarchive.h"
#include "core/threads.h"
#include "core/zipstream.h"
#include "geometry/raycontext.h"
#include "lights/lights_background.h"
#include "lights/skies_backgrounds.h"
#include "lights/skies_preetham.h"
#include "shading/colour/spectral.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/surfaces/surface.h"

namespace {

double seconds(std::chrono::steady_clock::time_point a)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

// Hands a ready texture to the light builder. The pointer is borrowed, so the texture has to
// outlive the node.
class TextureNode final : public MBackground {
public:
    explicit TextureNode(Texture* t) : texture(t) {}
    Texture* emittingTexture(ShaderBuildContext&) override { return texture; }
    Texture* texture;
};

// Radiance 20 inside a cone about (0, 0.8, 0.6) and 0.1 outside it. The dot product is a cosine
// only for a unit direction; 0.95 is a half-angle of about 18.2 degrees.
class DiscTexture final : public Texture {
public:
    void evaluateAtHit(Rgba& out, RayContext& rc) override { evaluate(out, rc.direction); }
    void evaluate(Rgba& out, const Vec3f& d) override
    {
        const float v = dot(d, Vec3f{0.0f, 0.8f, 0.6f}) > 0.95f ? 20.0f : 0.1f;
        out = Rgba{v, v, v, 1};
    }
};

// The light is built with the caller's pool, so the caller releases it before that pool goes away.
struct Built {
    Light* light;
    double ms;
};

Built build(MBackground* node, MultiAllocator<char>& pool, bool presample, EasyThreadsGroup* group, int workers)
{
    ShaderBuildSettings settings;
    ShaderBuildContext ctx(0, &pool, settings, nullptr);
    // The clock starts after the context is set up, so the time covers createLight alone.
    const auto t0 = std::chrono::steady_clock::now();
    Light* l = MBackground::createLight(&pool, node, ctx, presample, group, workers, nullptr);
    return Built{l, seconds(t0) * 1e3};
}

void report(const char* name, MBackground* node, EasyThreadsGroup* group)
{
    MultiAllocator<char> pool(65536, 256);
    for (int workers : {1, processorCount()}) {
        // The thread group is passed only with more than one worker; on a single-processor machine
        // both rows are single-threaded runs.
        Built b = build(node, pool, true, workers > 1 ? group : nullptr, workers);
        // The cast gives null for a missing light or one of another type, and the row then shows 0
        // cells.
        auto* ps = dynamic_cast<LightPresampled*>(b.light);
        std::printf("%-22s presampling, %2d threads %9.2f ms  %6d cells\n", name, workers, b.ms,
                    ps ? ps->cellCount : 0);
        if (b.light) b.light->release(nullptr);
    }
}

void errorAtEqualSamples(MBackground* node, long calls)
{
    // Closed-form irradiance over pi: the 0.1 background fills the hemisphere, and the disc adds
    // 19.9 times its axis cosine 0.8 times the squared sine of its half-angle, 0.0975, about 1.652
    // in total. This holds while the whole cone is above the plane: 36.9 + 18.2 degrees is below
    // 90. A change to the disc or the normal needs a new value here.
    const double truth = 0.1 + 19.9 * 0.8 * (1.0 - 0.95 * 0.95);
    MultiAllocator<char> pool(65536, 256);
    for (bool presample : {false, true}) {
        Built b = build(node, pool, presample, nullptr, 1);
        TraceState ts{};
        ts.init(0, 0);
        RayContext rc{};
        rc.initBare(&ts);
        rc.point = Vec3f{0, 0, 0};
        // The y normal gives the disc's axis the cosine 0.8 used in the expected value.
        rc.workingNormal = rc.shadingNormal = rc.geometricNormal = Vec3f{0, 1, 0};
        l_w_diffuse lobe;
        double err = 0.0;
        const auto t0 = std::chrono::steady_clock::now();
        for (long i = 0; i < calls; ++i) {
            Vec3f c;
            b.light->illuminate(rc, lobe, c);
            // The disc is grey, so one channel is enough to measure the error.
            err += (c.y - truth) * (c.y - truth);
        }
        const double s = seconds(t0);
        std::printf("disc, %-10s 100 samples a call: RMSE %8.4f (%5.2f %%)  %9.0f calls/s\n",
                    presample ? "presampled" : "uniform", std::sqrt(err / double(calls)),
                    100.0 * std::sqrt(err / double(calls)) / truth, double(calls) / s);
        b.light->release(nullptr);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    installShadingHooks();
    // Keeps the text up to the last slash: "bin/prog" gives "bin/". Without a slash rfind returns
    // npos, which plus 1 wraps to 0 and leaves an empty string.
    std::string dir = argc > 1 ? argv[1] : std::string(argv[0]).substr(0, std::string(argv[0]).rfind('/') + 1);
    // An empty directory stays empty, since adding a slash would turn it into the file system
    // root.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    const long calls = argc > 2 ? std::atol(argv[2]) : 2000;

    setModuleCreator(moduleSlotCextfs, cextfsCreateModule);
    setModuleCreator(moduleSlotZlib, createZlibModule);
    ModuleSet table{};
    table.init(nullptr);
    // The colour space is set up only once the archive is mounted; failure of either step ends the
    // run with the same message.
    if (mountResourceArchive(dir.c_str()) != 1 || !initSpectralColorSpace()) {
        std::fprintf(stderr, "!!! No resource archive in '%s'\n", dir.c_str());
        return 1;
    }
    std::unique_ptr<EasyThreadsGroup> group(newThreadGroup());
    {
        auto* gradient = new MBackgroundSky(Rgba{1, 1, 1, 1}, Rgba{1, 1, 1, 1}, Rgba{2, 2, 2, 1}, Rgba{0, 0, 0, 1},
                                            Vec3f{0, 1, 0});
        // Holds one reference across both builds in the report; the matching release drops it.
        gradient->retain();
        report("gradient sky", gradient, group.get());
        gradient->release();

        // Lives on the stack and is declared before its node, which is released before the block
        // ends.
        DiscTexture disc;
        auto* discNode = new TextureNode(&disc);
        discNode->retain();
        report("bright disc", discNode, group.get());
        errorAtEqualSamples(discNode, calls);
        discNode->release();

        // Unit length, as 0.75 + 0.25 = 1, and 30 degrees off the x axis.
        const float sun[3] = {0.8660254f, -0.5f, 0.0f};
        auto* sky = new PhySkyPreetham(sun, 3.0f, 1.0f, nullptr, 1.0f, kSunSolidAngle);
        auto* skyNode = new MBackgroundPhySky(nullptr, sky, false, 1.0f, 0);
        skyNode->retain();
        report("Preetham sky", skyNode, group.get());
        skyNode->release();
    }
    // The nodes are released by now, so the archive and then the modules are taken down in the
    // reverse order of their setup.
    unmountResourceArchive();
    table.release();
    return 0;
}

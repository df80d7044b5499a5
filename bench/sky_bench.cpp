// Sky models: construction time of the Hosek-Wilkie and Preetham skies (the
// Preetham inscattering tables on one and on all threads) and sky look-ups per
// second on one thread.
//
// Usage: zorv_sky_bench [binDir = directory of this program] [lookups = 2000000]
// The sky tables are read from the resource archive zorv3_rsrc.za in binDir.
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
#include "lights/skies_hosek.h"
#include "lights/skies_preetham.h"
#include "shading/colour/spectral.h"

namespace {

double seconds(std::chrono::steady_clock::time_point a)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

// Look-ups over directions spread across the sphere; the sum keeps the work.
template <class Sky>
double lookupsPerSecond(const Sky& sky, long n, double& sum)
{
    const auto t0 = std::chrono::steady_clock::now();
    float rgb[3];
    for (long i = 0; i < n; ++i) {
        const float u = float(i % 1000) / 1000.0f, v = float((i / 1000) % 997) / 997.0f;
        const float z = 2 * u - 1, r = std::sqrt(1 - z * z), a = 6.2831855f * v;
        const float d[3] = {r * std::cos(a), z, r * std::sin(a)};
        sky.skyRadiance(d, rgb);
        sum += rgb[1];
    }
    return double(n) / seconds(t0);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string dir = argc > 1 ? argv[1] : std::string(argv[0]).substr(0, std::string(argv[0]).rfind('/') + 1);
    if (!dir.empty() && dir.back() != '/') dir += '/';
    const long n = argc > 2 ? std::atol(argv[2]) : 2000000;

    setModuleCreator(moduleSlotCextfs, cextfsCreateModule);
    setModuleCreator(moduleSlotZlib, createZlibModule);
    ModuleSet table{};
    table.init(nullptr);
    if (mountResourceArchive(dir.c_str()) != 1 || !initSpectralColorSpace()) {
        std::fprintf(stderr, "!!! No resource archive in '%s'\n", dir.c_str());
        return 1;
    }
    const float sun[3] = {0.8660254f, -0.5f, 0.0f}, albedo[3] = {0.3f, 0.3f, 0.3f};
    double sum = 0;

    auto t0 = std::chrono::steady_clock::now();
    PhySkyHosek hosek(sun, 3.0f, 1.0f, nullptr, albedo, 1.0f, kSunSolidAngle, 0, 0);
    std::printf("Hosek-Wilkie construction            %9.2f ms\n", seconds(t0) * 1e3);

    t0 = std::chrono::steady_clock::now();
    PhySkyPreetham one(sun, 3.0f, 1.0f, nullptr, 1.0f, kSunSolidAngle);
    one.initialiseWith(nullptr, 1);
    std::printf("Preetham construction, 1 thread       %9.2f ms\n", seconds(t0) * 1e3);

    std::unique_ptr<EasyThreadsGroup> group(newThreadGroup());
    t0 = std::chrono::steady_clock::now();
    PhySkyPreetham all(sun, 3.0f, 1.0f, nullptr, 1.0f, kSunSolidAngle);
    all.initialiseWith(group.get(), processorCount());
    std::printf("Preetham construction, %2d threads     %9.2f ms\n", processorCount(), seconds(t0) * 1e3);

    std::printf("Hosek-Wilkie sky look-ups            %9.3f M/s\n", lookupsPerSecond(hosek, n, sum) / 1e6);
    std::printf("Preetham sky look-ups                %9.3f M/s\n", lookupsPerSecond(one, n, sum) / 1e6);

    // Aerial perspective look-ups (extinction and inscatter of a segment).
    t0 = std::chrono::steady_clock::now();
    float ext[3], ins[3];
    const long m = n / 10;
    for (long i = 0; i < m; ++i) {
        const float a = float(i % 360) * 0.0174533f;
        const float seg[6] = {0, -10, 0, std::cos(a), -0.2f, std::sin(a)};
        one.aerialPerspective(seg, 500.0f + float(i % 1000), ext, ins);
        sum += ins[0] + ext[0];
    }
    std::printf("Preetham aerial perspective          %9.3f M/s\n", double(m) / seconds(t0) / 1e6);
    std::fprintf(stderr, "(checksum %g)\n", sum);

    unmountResourceArchive();
    table.release();
    return 0;
}

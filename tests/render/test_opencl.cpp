// Ray batches on a real OpenCL device (Debian's PoCL, a CPU device): the
// listings against clinfo, and every ray's hit object and distance against
// the CPU engine's on triangle meshes, with spheres left to the complement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>
#include <random>
#include <string>
#include <vector>

#include "engine/zinstance.h"
#include "geometry/shapes/quadrics.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/scene/rebiner.h"
#include "raytrace/scene/sceneholder.h"
#include "render/clkernel.h"
#include "render/computeengines.h"
#include "render/raycast.h"
#include "render/raytracetask.h"
#include "render/renderview.h"
#include "image/bitmap_templates.h"
#include "tests/render/renderscenetest.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/testutil.h"
#include "tests/toolcheck.h"

namespace {

// Reads standard output only, which is why callers that want error text append 2>&1. A line longer
// than the buffer arrives in pieces that the appending joins again. If the command cannot be
// started the result is empty, and the exit status is dropped, so callers have to judge by the
// text.
std::string shell(const std::string& command)
{
    std::string out;
    if (FILE* f = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, f)) out += buffer;
        pclose(f);
    }
    return out;
}

// The displaced UV sphere of the benchmarks (n rings) and optionally its ground quad.
void addMesh(ObjectHolder& group, int n, bool ground, Vec3f offset = Vec3f{0, 0, 0})
{
    std::vector<Vec3f> v;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= 2 * n; ++j) {
            // Both angles step by pi / n: th covers half a turn in n steps, ph a full turn in 2n.
            // The last column lands on the first one's position up to rounding and is stored as
            // vertices of its own.
            const float th = float(M_PI) * float(i) / float(n), ph = float(M_PI) * float(j) / float(n);
            const float r = 1.f + 0.05f * std::sin(13 * th) * std::sin(17 * ph);
            v.push_back({r * std::sin(th) * std::cos(ph), r * std::cos(th), r * std::sin(th) * std::sin(ph)});
        }
    std::vector<unsigned> t;
    // The repeated seam column makes a ring 2n + 1 vertices long, so w is the index step to the
    // next ring. With n = 10, w is 21, and the cell i = 1, j = 2 has the corners a = 23, b = 24, c
    // = 44, d = 45.
    const unsigned w = unsigned(2 * n + 1);
    for (unsigned i = 0; i < unsigned(n); ++i)
        for (unsigned j = 0; j < 2u * unsigned(n); ++j) {
            const unsigned a = i * w + j, b = a + 1, c = a + w, d = c + 1;
            t.insert(t.end(), {a, c, b, b, c, d});
        }
    if (ground) {
        // Taken before the four corners are pushed, so that the quad's indices start right behind
        // the sphere's vertices. At y = -1.2 the quad stays clear of an unshifted sphere, whose
        // radius is at most 1.05.
        const unsigned base = unsigned(v.size());
        v.push_back({-5, -1.2f, -5});
        v.push_back({5, -1.2f, -5});
        v.push_back({5, -1.2f, 5});
        v.push_back({-5, -1.2f, 5});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec3f fn = cross(v[t[i]] - v[t[i + 2]], v[t[i + 1]] - v[t[i + 2]]);
        // At the first ring sin(th) is 0, so a and b are the same point and the triangle a, c, b
        // has no area. Such triangles have a zero normal and are left out before anything is taken
        // from the shape pool.
        if (fn.x == 0.0f && fn.y == 0.0f && fn.z == 0.0f) continue;
        sh_triangle* tr = newTriangle(false, group.shapePool());
        // A failed ASSERT returns from this helper alone, which is also why it must return void.
        // Callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well, instead of
        // going on with half a mesh.
        ASSERT_NE(tr, nullptr);
        tr->setPoints(v[t[i]] + offset, v[t[i + 1]] + offset, v[t[i + 2]] + offset);
        ASSERT_NE(group.addObject(tr, nullptr, nullptr, 0), nullptr);
    }
}

void addSphere(ObjectHolder& group, Vec3f c, float r)
{
    sh_sphere* s = newSphere(group.shapePool());
    ASSERT_NE(s, nullptr);
    s->set(c, r);
    ASSERT_NE(group.addObject(s, nullptr, nullptr, 0), nullptr);
}

// A batch in grid order: x runs fastest, then y, then z. The number of rays has to equal the
// product of the three extents, because cast() takes one ray for every cell without checking.
struct Rays {
    std::vector<RayInput> rays;
    uint64_t extent[3];
};

// Pinhole rays from (0, 0.5, -3.5) towards +z, one through each pixel centre, with row 0 at the
// top. For w = 4 the x components before normalizing are -0.75, -0.25, 0.25 and 0.75.
Rays cameraRays(int w, int h)
{
    Rays r{{}, {uint64_t(w), uint64_t(h), 1}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            RayInput in{};
            in.origin[1] = 0.5f;
            in.origin[2] = -3.5f;
            Vec3f d{(float(x) + 0.5f) / float(w) * 2 - 1, 1 - (float(y) + 0.5f) / float(h) * 2, 1.5f};
            // Unit directions make t a true distance, so the relative tolerance in compare() means
            // the same for every pixel.
            const float l = std::sqrt(dot(d, d));
            in.direction[0] = d.x / l, in.direction[1] = d.y / l, in.direction[2] = d.z / l;
            in.tMax = RAY_FAR;
            r.rays.push_back(in);
        }
    return r;
}

// Rays with unrelated origins and directions, so neighbours in a tile share no path through the
// scene. Origins fill a cube of half size 1.1 around the unshifted mesh, hence many start inside
// it. The seed is fixed to keep the hit counts, and with them the tests' minimums, repeatable.
Rays incoherentRays(uint64_t count, const uint64_t extent[3])
{
    Rays r{{}, {extent[0], extent[1], extent[2]}};
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    for (uint64_t i = 0; i < count; ++i) {
        RayInput in{};
        in.origin[0] = 1.1f * u(rng), in.origin[1] = 1.1f * u(rng), in.origin[2] = 1.1f * u(rng);
        Vec3f d{u(rng), u(rng), u(rng)};
        const float l = std::sqrt(dot(d, d));
        in.direction[0] = d.x / l, in.direction[1] = d.y / l, in.direction[2] = d.z / l;
        in.tMax = RAY_FAR;
        r.rays.push_back(in);
    }
    return r;
}

// Runs one batch of rays twice over the same scene, once per engine, and compares the answers.
// SetUp() leaves an empty object group; a test fills it with shapes and then calls compare(),
// which goes through cast() for the CPU engine and again for the device.
class OpenClBatch : public RenderSceneTest<> {
protected:
    void SetUp() override
    {
        // Loaded first, since every test of this fixture needs the runtime. A failure ends SetUp()
        // here, googletest then skips the test body, and the message carries clinfo's view of the
        // machine.
        ASSERT_EQ(loadOpenCL("OpenCL.dll"), 0) << "no OpenCL runtime: " << shell("clinfo -l 2>&1");
        // Without the engine library's resource volume: the source file itself.
        const char* src = std::getenv("ZORV_SOURCE_DIR");
        ASSERT_NE(src, nullptr);
        // Kept in a member because the path's characters are handed on below and have to outlive
        // SetUp().
        sourcePath = std::string(src) + "/resources/raytrace.cl";
        raytrace_opencl::sourceFile = sourcePath.c_str();
        ASSERT_NO_FATAL_FAILURE(startInstance(4));
        group = scene->defaultObjectGroup();
        ASSERT_NE(group, nullptr);
    }
    // Casts the rays through the engine list's kernels: the hits in ray order.
    std::vector<RayHit> cast(const Rays& r, bool device)
    {
        ComputeEngineList* list = computeEnginesOf(zi);
        // Exactly one engine may be in the list during a batch; with two, a hit could not be
        // attributed to either of them.
        list->clear();
        if (device) EXPECT_TRUE(list->addOpenCL("cl", 0, 0, 0));
        else list->addInternal("CPU", -1, -1);
        // A new task for each batch, used in a fixed order: set up the kernels, allocate the
        // tiles, write the rays, execute, read the hits.
        RaytraceTask task(zi, 0);
        std::vector<RayHit> out;
        EXPECT_TRUE(task.setupKernels()) << log->text();
        // The early return leaves the result empty, which compare() notices through its size
        // checks.
        if (!task.allocTiles(r.extent)) return out;
        uint64_t i = 0;
        for (uint64_t z = 0; z < r.extent[2]; ++z)
            for (uint64_t y = 0; y < r.extent[1]; ++y)
                for (uint64_t x = 0; x < r.extent[0]; ++x, ++i) {
                    uint64_t tile, index;
                    // The grid is split into tiles, so a ray's place in memory is not its place in
                    // the batch. locate() gives the tile and the index inside it, and the same
                    // mapping is used below to find the ray's hit.
                    task.locate(x, y, z, tile, index);
                    task.inputRays(tile)[index] = r.rays[size_t(i)];
                }
        EXPECT_TRUE(task.execute(nullptr)) << log->text();
        for (uint64_t z = 0; z < r.extent[2]; ++z)
            for (uint64_t y = 0; y < r.extent[1]; ++y)
                for (uint64_t x = 0; x < r.extent[0]; ++x) {
                    uint64_t tile, index;
                    task.locate(x, y, z, tile, index);
                    // The loops run in the order of the filling loops, so out[i] answers
                    // r.rays[i].
                    out.push_back(task.outputHits(tile)[index]);
                }
        return out;
    }
    // Same hit objects; distances within 1e-4 relative.
    void compare(const Rays& r, int minHits)
    {
        const std::vector<RayHit> cpu = cast(r, false), gpu = cast(r, true);
        ASSERT_EQ(cpu.size(), r.rays.size());
        ASSERT_EQ(gpu.size(), r.rays.size());
        int hits = 0, objectMismatch = 0, tMismatch = 0;
        for (size_t i = 0; i < cpu.size(); ++i) {
            // A distance of RAY_FAR or more counts as a miss. When only one engine hits, the ray
            // goes to the object mismatches, and distances are compared only where both found the
            // same object. For t = 4 the allowed difference is 0.0004.
            const bool hc = cpu[i].t < RAY_FAR, hg = gpu[i].t < RAY_FAR;
            if (hc) ++hits;
            if (hc != hg || (hc && cpu[i].object != gpu[i].object)) ++objectMismatch;
            else if (hc && std::fabs(cpu[i].t - gpu[i].t) > 1e-4f * std::fabs(cpu[i].t)) ++tMismatch;
        }
        // Without a minimum the test would also pass when both engines miss everything.
        EXPECT_GE(hits, minHits);
        EXPECT_EQ(objectMismatch, 0);
        EXPECT_EQ(tMismatch, 0);
    }
    ObjectHolder* group = nullptr;
    std::string sourcePath;
};

// clinfo serves as the independent witness: the names the engine reports for platform 0 and device
// 0 must appear under the same numbers in its listing.
TEST(OpenClListings, MatchClinfo)
{
    ASSERT_TRUE(toolcheck::have({"clinfo"}));
    ASSERT_EQ(loadOpenCL("OpenCL.dll"), 0);
    const std::string cl = shell("clinfo -l 2>&1");
    ClPlatformList platforms;
    platforms.enumerate();
    ASSERT_GE(platforms.count(), 1u) << cl;
    EXPECT_NE(cl.find("Platform #0: " + platforms.name(0)), std::string::npos) << cl;
    ClDeviceList devices;
    devices.enumerate(platforms.id(0));
    ASSERT_GE(devices.count(), 1u);
    EXPECT_NE(cl.find("Device #0: " + devices.name(0)), std::string::npos) << cl;
    // Holds because PoCL's device is a CPU; with another kind of device listed first this line
    // fails.
    EXPECT_EQ(devices.type(0), kClDeviceTypeCpu);
}

TEST_F(OpenClBatch, CameraAndIncoherentRaysMatchTheCpuEngine)
{
    ASSERT_NO_FATAL_FAILURE(addMesh(*group, 60, true));
    compare(cameraRays(512, 512), 100000);
    const uint64_t ext[3] = {512, 512, 1};
    // 1 << 18 is 262144, the same as 512 x 512, so the rays fill the extent exactly.
    compare(incoherentRays(uint64_t(1) << 18, ext), 150000);
}
TEST_F(OpenClBatch, SpheresGoToTheComplement)
{
    ASSERT_NO_FATAL_FAILURE(addMesh(*group, 30, true));
    ASSERT_NO_FATAL_FAILURE(addSphere(*group, Vec3f{0.6f, 0.2f, -0.9f}, 0.5f));
    ASSERT_NO_FATAL_FAILURE(addSphere(*group, Vec3f{-1.5f, -0.6f, 0.5f}, 0.7f));
    compare(cameraRays(256, 256), 30000);
    // Matching hits alone would not show who traced the spheres. The log line does: both of them
    // were deferred, while the triangles stayed on the device.
    EXPECT_NE(log->text().find("deferred=2"), std::string::npos) << log->text();
}

// Objects added after a batch reach the device's next batch.
TEST_F(OpenClBatch, SceneChangesReachTheDevice)
{
    ASSERT_NO_FATAL_FAILURE(addMesh(*group, 10, false));
    compare(cameraRays(64, 64), 500);
    // The shift moves the second mesh partly beside the first, so it covers new pixels. A device
    // still holding the earlier scene would miss there and show up as object mismatches.
    ASSERT_NO_FATAL_FAILURE(addMesh(*group, 12, false, Vec3f{1.0f, 0.8f, -1.0f}));
    compare(cameraRays(64, 64), 700);
}

// With no triangle in the scene, every hit has to come from the complement, and the device's part
// of the batch is empty.
TEST_F(OpenClBatch, SpheresOnlyPassEveryTileToTheComplement)
{
    ASSERT_NO_FATAL_FAILURE(addSphere(*group, Vec3f{0, 0, 0}, 1.0f));
    ASSERT_NO_FATAL_FAILURE(addSphere(*group, Vec3f{1.2f, 0.4f, 0.8f}, 0.5f));
    compare(cameraRays(128, 96), 2000);
}

TEST_F(OpenClBatch, OddTileShapesTraceEveryCell)
{
    ASSERT_NO_FATAL_FAILURE(addMesh(*group, 20, true));
    // 64 x 1 x 4 as one tile with one kernel: the rays of all four layers.
    const uint64_t deep[3] = {64, 1, 4};
    // 256 = 64 x 1 x 4, one ray for each cell.
    Rays r = incoherentRays(256, deep);
    compare(r, 100);
    const uint64_t one[3] = {1, 1, 1};
    Rays single = incoherentRays(1, one);
    // The random ray is replaced by one sure to hit: along +z at height 0.5 it meets the
    // unit-sized sphere after roughly 2.6. Only tMax is kept from the generated ray.
    single.rays[0].origin[0] = 0, single.rays[0].origin[1] = 0.5f, single.rays[0].origin[2] = -3.5f;
    single.rays[0].direction[0] = 0, single.rays[0].direction[1] = 0, single.rays[0].direction[2] = 1;
    compare(single, 1);
}

TEST_F(OpenClBatch, CompilesOncePerEngineAndReportsCompileErrors)
{
    ASSERT_NO_FATAL_FAILURE(addMesh(*group, 10, false));
    ComputeEngineList* list = computeEnginesOf(zi);
    list->clear();
    ASSERT_TRUE(list->addOpenCL("cl", 0, 0, 0));
    // Two tasks share one configured engine; the second has to find the kernel already built.
    for (int i = 0; i < 2; ++i) {
        RaytraceTask task(zi, 0);
        EXPECT_TRUE(task.setupKernels()) << log->text();
    }
    size_t compiles = 0;
    // rfind with position 0 matches only at the start of the line, and each match adds 1.
    for (const std::string& l : log->lines) compiles += l.rfind("*** Compiling OpenCL kernel (", 0) == 0;
    EXPECT_EQ(compiles, 1u);
    std::string listed;
    {
        auto* out = new testutil::CaptureStream();
        out->retain();
        list->listConfigured(*out);
        // The text is copied out before release(), after which the stream may no longer exist.
        listed = out->text();
        out->release();
    }
    ClPlatformList platforms;
    platforms.enumerate();
    ClDeviceList devices;
    devices.enumerate(platforms.id(0));
    // The expected line is put together from the names just read, so it does not depend on the
    // installed PoCL.
    EXPECT_EQ(listed, "     engine id=cl desc=OpenCL/" + platforms.name(0) + "/" + devices.name(0) + "\n");
    // PoCL is a CPU device: the default configuration leaves it out.
    list->resetDefault();
    ASSERT_EQ(list->count(), 1u);
    EXPECT_STREQ(list->at(0)->id.c_str(), "CPU");

    // A kernel source with a syntax error.
    char path[] = "/tmp/zorv_badclXXXXXX";
    // mkstemp() writes the final name into path, which therefore has to be a writable array. The
    // descriptor is not needed, as the file is opened again by name.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        // The inner block closes the stream, so the text is on disk before the kernel is compiled.
        std::ofstream f(path);
        f << "__kernel void zorvClRaytrace(__global const uchar* a) { this is not C }\n";
    }
    raytrace_opencl::sourceFile = path;
    list->clear();
    // Adding the engine succeeds even with this source; the error appears in setupKernels(), which
    // does the compiling.
    ASSERT_TRUE(list->addOpenCL("bad", 0, 0, 0));
    RaytraceTask task(zi, 0);
    EXPECT_FALSE(task.setupKernels());
    std::remove(path);
    const std::string text = log->text();
    EXPECT_NE(text.find("!!! CL program compile error (CL_BUILD_PROGRAM_FAILURE)"), std::string::npos) << text;
    EXPECT_NE(text.find("*** Kernel build log :"), std::string::npos) << text;
}

// The kernel runner's depth image of the view's camera (what "rayCast
// cameraZ" shows) through the device engine and through the CPU engine.
TEST_F(OpenClBatch, CameraDepthImageMatchesTheCpuEngine)
{
    ASSERT_NO_FATAL_FAILURE(addMesh(*group, 40, false, Vec3f{0.3f, -0.2f, 5}));
    RenderView* view = scene->defaultView();
    ASSERT_NE(view, nullptr);
    view->cameraSettings.focal = 400.0f;
    ComputeEngineList* list = computeEnginesOf(zi);
    BitmapFloatGray depth[2];
    const float lens[2] = {0, 0};
    // Image 0 comes from the CPU engine and is the reference, image 1 from the device.
    for (int k = 0; k < 2; ++k) {
        list->clear();
        if (k == 0) list->addInternal("CPU", -1, -1);
        else ASSERT_TRUE(list->addOpenCL("cl", 0, 0, 0));
        ClKernelRunner runner(zi);
        ASSERT_TRUE(runner.runGray(depth[k], lens, nullptr, nullptr, view)) << log->text();
    }
    // Two empty images would agree in size and in every pixel, so emptiness is ruled out first.
    ASSERT_GT(depth[0].width(), 0);
    ASSERT_EQ(depth[0].width(), depth[1].width());
    ASSERT_EQ(depth[0].height(), depth[1].height());
    int hits = 0, mask = 0, far = 0;
    for (int y = 0; y < depth[0].height(); ++y)
        for (int x = 0; x < depth[0].width(); ++x) {
            const float a = depth[0].pixelAt(x, y)->v, b = depth[1].pixelAt(x, y)->v;
            // A surface seen by only one engine is counted as a mask difference and left out of
            // the distance check, where RAY_FAR would swamp the comparison.
            if ((a < RAY_FAR) != (b < RAY_FAR)) {
                ++mask;
                continue;
            }
            if (a < RAY_FAR) {
                ++hits;
                if (std::fabs(a - b) > 1e-4f * a) ++far;
            }
        }
    EXPECT_GT(hits, 10000);
    EXPECT_EQ(mask, 0);
    EXPECT_EQ(far, 0);
}

TEST_F(OpenClBatch, DeviceReportLines)
{
    ClPlatformList platforms;
    platforms.enumerate();
    ClDeviceList devices;
    devices.enumerate(platforms.id(0));
    ASSERT_GE(devices.count(), 1u);
    auto* out = new testutil::CaptureStream();
    out->retain();
    // The last argument is the indentation, which the expected lines below repeat.
    devices.reportOne(*out, 0, 0xFFFFFFFFu, "     ");
    const std::string t = out->text();
    out->release();
    EXPECT_NE(t.find("     CL_DEVICE_NAME = " + devices.name(0) + "\n"), std::string::npos) << t;
    EXPECT_NE(t.find("     CL_DEVICE_TYPE = CL_DEVICE_TYPE_CPU\n"), std::string::npos) << t;
    EXPECT_NE(t.find("     CL_DEVICE_ENDIAN_LITTLE = Yes\n"), std::string::npos) << t;
    EXPECT_NE(t.find("     CL_DEVICE_COMPILER_AVAILABLE = Yes\n"), std::string::npos) << t;
    // Only the label is checked, because the number of units depends on the machine.
    EXPECT_NE(t.find("     CL_DEVICE_MAX_COMPUTE_UNITS = "), std::string::npos) << t;
}

// The launcher unloads its engine library as it ends; what the engine left
// for the end of the process (forgetting the loaded runtime) goes with it,
// so the process ends cleanly after the runtime was loaded, also under the
// sanitizers (the thread-checking build crashed at exit).
TEST(OpenClLauncher, EndsCleanlyAfterLoadingTheRuntime)
{
    for (const char* statements : {"gpGpu useInternal; echo 'done';",
                                   "texture t, color, (0.5, 0.5, 0.5); surface d, diffuse, t; blend b, default;"
                                   "objectAdd sphere, (0, 0, 0), 1, d, b; camera perspective, (32, 32), 32, (0, 0, -4)@<>;"
                                   "bitmap z, floatGray, (1, 1); rayCast cameraZ, z; echo 'done';"}) {
        // A process of its own is needed, since a crash during exit can only be seen from outside,
        // through the status.
        const testutil::RunResult r = testutil::runLauncher(std::string("-c \"") + statements + "\"");
        EXPECT_EQ(r.status, 0) << statements << "\n" << r.out;
        EXPECT_NE(r.out.find("done\n"), std::string::npos) << r.out;
        // Some sanitizers report a problem and still let the process end with status 0, so the
        // output is searched too.
        EXPECT_EQ(r.out.find("Sanitizer"), std::string::npos) << r.out;
    }
}

}  // namespace

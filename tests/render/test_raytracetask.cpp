// Ray batches: tile layout, CPU kernels against the scalar tracer, the error
// and complement paths with fake kernels, the compute-engine list with a fake
// OpenCL table, and the engine octree cache.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <string>

#include "core/textstream.h"
#include "engine/sceneinterfaces.h"
#include "geometry/shapes/quadrics.h"
#include "image/bitmap_templates.h"
#include "raytrace/scene/sceneholder.h"
#include "render/antialiaser.h"
#include "render/computeengines.h"
#include "render/raytracetask.h"
#include "raytrace/scene/rebiner.h"
#include "render/clkernel.h"
#include "geometry/shapes/triangles.h"
#include "tests/render/renderscenetest.h"

namespace {

// A kernel that records what it is given; fails the tiles in `failing`.
class FakeKernel : public raytrace_kernel {
public:
    // The thread argument is what threadIndex answers: a worker's index for a kernel bound to that
    // worker, or -1 for one that may take whichever entry of the kernel array is free. The mode
    // bits decide whether the fake takes tiles, adds complements or consumes them.
    FakeKernel(int32_t thread, int32_t mode) : thread(thread), mode(mode) {}
    int32_t setup(RaytraceTask& t) override
    {
        // processTile adds complements through this pointer, so set-up has to come before the
        // first tile. addKernel is what runs it: the tests read its outcome right after that call.
        task = &t;
        return setupAnswer;
    }
    int32_t threadIndex() override { return thread; }
    const char* processTile(uint64_t tile) override
    {
        // Counted before the failure check, so a tile that fails is still in the count. A failing
        // tile returns early and adds no complement.
        ++tiles;
        if (tile % 2 == 1 && failOdd) return "bad tile";
        // The octree may be null here because this fake's processComplement ignores it; only the
        // number of complements matters to the tests.
        if (mode & modeProduces) task->addComplement(nullptr, tile);
        return nullptr;
    }
    bool processComplement(Octree*, uint64_t) override
    {
        ++complements;
        return true;
    }
    int32_t modeFlags() override { return mode; }
    void describe(std::string& out) override { out = "Fake"; }

    RaytraceTask* task = nullptr;
    // A setupAnswer of 1 keeps the kernel, -1 makes addKernel leave it out without an error, and 0
    // makes addKernel set the task's errorIndex.
    int32_t thread, mode, setupAnswer = 1;
    bool failOdd = false;
    // Atomic because the task's workers raise the counters and the test's thread reads them.
    std::atomic<int> tiles{0}, complements{0};
};

using BatchTest = RenderSceneTest<>;

// One layout to expect: the extent and the number of kernels go in, the tile edge and the tiles
// per axis come out. A lastCells of 0 means that the size of the last tile is not checked.
struct TileCase {
    uint64_t extent[3];
    int kernels;
    uint64_t edge[3], perAxis[3];
    uint64_t lastCells;
};

TEST_F(BatchTest, TileLayout)
{
    // A fatal assertion inside a helper only leaves the helper. This wrapper ends the test as
    // well, so that it does not go on with an instance that failed to start.
    ASSERT_NO_FATAL_FAILURE(startInstance(1));
    const TileCase cases[] = {
        {{1920, 1080, 1}, 8, {128, 128, 1}, {15, 9, 1}, 0},
        {{10, 1, 1}, 4, {3, 1, 1}, {4, 1, 1}, 1},
        {{1, 1, 1}, 1, {1, 1, 1}, {1, 1, 1}, 1},
    };
    // The edge depends on the kernel count as well as on the extent, and the last tile on an axis
    // is cut to what is left. Ten cells with an edge of 3 give tiles of 3, 3, 3 and 1; 1080 rows
    // with an edge of 128 give 8 full rows of tiles and a ninth of 56 cells.
    for (const TileCase& c : cases) {
        RaytraceTask task(zi, 1);
        for (int k = 0; k < c.kernels; ++k) task.addKernel(new FakeKernel(-1, 1));
        ASSERT_TRUE(task.allocTiles(c.extent));
        for (int a = 0; a < 3; ++a) {
            EXPECT_EQ(task.tileEdge[a], c.edge[a]) << c.extent[0];
            EXPECT_EQ(task.tilesPerAxis[a], c.perAxis[a]) << c.extent[0];
        }
        if (c.lastCells) {
            EXPECT_EQ(task.cellsOf(task.tileCount() - 1), c.lastCells);
        }
        uint64_t total = 0;
        for (uint64_t i = 0; i < task.tileCount(); ++i) {
            total += task.cellsOf(i);
            uint64_t header[3];
            // An input block starts with the tile's own three extents, 24 bytes, followed by 40
            // bytes for each cell. A one-cell tile therefore takes 64 bytes. The header has to
            // hold the cut size of an edge tile, not the common edge.
            std::memcpy(header, task.inputTile(i).block, sizeof header);
            EXPECT_EQ(header[0] * header[1] * header[2], task.cellsOf(i));
            EXPECT_EQ(task.inputTile(i).bytes, task.cellsOf(i) * 40 + 24);
        }
        EXPECT_EQ(total, c.extent[0] * c.extent[1] * c.extent[2]);
    }
    // A huge extent is refused before anything is allocated.
    RaytraceTask task(zi, 1);
    // The product is 2^80, which a 64-bit count cannot hold: multiplied without a check it would
    // wrap to 0 and look like an empty batch.
    const uint64_t huge[3] = {uint64_t(1) << 40, uint64_t(1) << 40, 1};
    EXPECT_FALSE(task.allocTiles(huge));
    EXPECT_EQ(task.tileCount(), 0u);
}

TEST_F(BatchTest, WithoutKernelsEveryRayMisses)
{
    ASSERT_NO_FATAL_FAILURE(startInstance(1));
    RaytraceTask task(zi, 1);
    const uint64_t ext[3] = {5, 3, 2};
    ASSERT_TRUE(task.allocTiles(ext));
    // Filled with junk first, so that the misses read below must have been written by execute and
    // cannot be left over from the allocation.
    std::memset(task.outputHits(0), 0x5A, size_t(task.outputTile(0).bytes));
    EXPECT_TRUE(task.execute(nullptr));
    for (uint64_t i = 0; i < task.tileCount(); ++i)
        for (uint64_t c = 0; c < task.cellsOf(i); ++c) {
            EXPECT_EQ(task.outputHits(i)[c].t, RAY_FAR);
            EXPECT_EQ(task.outputHits(i)[c].word, 0u);
        }
    int lines = 0;
    // rfind with position 0 is a prefix test. The warning must come once for the batch, not once
    // per tile or ray.
    for (const std::string& l : log->lines) lines += l.rfind("**! ", 0) == 0;
    EXPECT_EQ(lines, 1);
    // Calling runKernels directly is an error where execute only warns: it answers false and logs
    // a line of its own.
    EXPECT_FALSE(task.runKernels());
    EXPECT_EQ(log->lines.back(), "!!! Kernels not configured");
}

TEST_F(BatchTest, KernelArrayHasAnEntryPerWorkerIndex)
{
    ASSERT_NO_FATAL_FAILURE(startInstance(1));
    RaytraceTask task(zi, 1);
    task.addKernel(new FakeKernel(5, 1));
    task.addKernel(new FakeKernel(-1, 1));
    task.addKernel(new FakeKernel(0, 1));
    // Kernels with an index go to that entry first, and the -1 kernel then takes the lowest free
    // one. The indices 5, -1 and 0 give six entries: 0 and 5 are bound, 1 holds the free kernel,
    // and 2 is seen to stay null.
    ASSERT_TRUE(task.rebuildKernelArray());
    ASSERT_EQ(task.kernelCount, 6);
    EXPECT_EQ(task.kernelArray[5]->threadIndex(), 5);
    EXPECT_EQ(task.kernelArray[0]->threadIndex(), 0);
    EXPECT_EQ(task.kernelArray[1]->threadIndex(), -1);
    EXPECT_EQ(task.kernelArray[2], nullptr);
}

TEST_F(BatchTest, FailingTilesReportOnceAndDroppedKernels)
{
    ASSERT_NO_FATAL_FAILURE(startInstance(2));
    RaytraceTask task(zi, 1);
    // The kernels are added by hand here, without setupKernels, so the test initialises the
    // semaphore itself before execute.
    ASSERT_TRUE(task.semaphore.init(0, 4));
    for (int i = 0; i < 3; ++i) {
        auto* bad = new FakeKernel(-1, 1);
        bad->failOdd = true;
        task.addKernel(bad);
    }
    auto* unusable = new FakeKernel(-1, 1);
    unusable->setupAnswer = -1;
    task.addKernel(unusable);   // dropped silently
    EXPECT_EQ(task.listedKernels(), 3u);
    ASSERT_TRUE(task.rebuildKernelArray());
    const uint64_t ext[3] = {100000, 1, 1};
    ASSERT_TRUE(task.allocTiles(ext));
    // Seven tiles contain the odd numbers 1, 3 and 5, so more than one tile can fail while three
    // kernels are at work. The log must still get a single line.
    ASSERT_EQ(task.tileCount(), 7u);
    EXPECT_FALSE(task.execute(nullptr));
    int lines = 0;
    for (const std::string& l : log->lines)
        if (l.rfind("!!! Kernel ", 0) == 0) {
            ++lines;
            // The prefix "!!! Kernel " has 11 characters and the kernel's index is one digit, so
            // the text from position 12 on is the same whichever kernel reported first.
            EXPECT_EQ(l.substr(12), ":'Fake' failed to execute (bad tile)") << l;
        }
    EXPECT_EQ(lines, 1);
    // A set-up that answers 0 fails the batch's set-up.
    auto* failing = new FakeKernel(-1, 1);
    failing->setupAnswer = 0;
    // Put back to -1 so that the 0 read below can only come from this addKernel and not from the
    // failed run before it.
    task.errorIndex = -1;
    task.addKernel(failing);
    EXPECT_EQ(task.errorIndex.load(), 0);
}

TEST_F(BatchTest, ComplementConsumersDrainAFakeProducer)
{
    ASSERT_NO_FATAL_FAILURE(startInstance(4));
    // How the producer and the consumers interleave differs from run to run; repeating the batch
    // gives a lost or doubled complement more chances to show.
    for (int round = 0; round < 20; ++round) {
        RaytraceTask task(zi, 1);
        ASSERT_TRUE(task.semaphore.init(0, 4));
        auto* producer = new FakeKernel(-1, raytrace_kernel::modeTiles | raytrace_kernel::modeProduces);
        // The test keeps a reference of its own because it reads the counters after the run. It
        // gives back only that one at the end of the round; the task's own reference is not
        // touched.
        producer->retain();
        task.addKernel(producer);
        FakeKernel* consumers[3];
        for (int i = 0; i < 3; ++i) {
            // The consumers are bound to workers 0 to 2, which leaves entry 3 of the four for the
            // producer.
            consumers[i] = new FakeKernel(i, raytrace_kernel::modeConsumes);
            consumers[i]->retain();
            task.addKernel(consumers[i]);
        }
        ASSERT_TRUE(task.rebuildKernelArray());
        const uint64_t ext[3] = {200, 1, 1};
        ASSERT_TRUE(task.allocTiles(ext));
        ASSERT_TRUE(task.execute(nullptr));
        int consumed = 0;
        for (FakeKernel* c : consumers) consumed += c->complements.load();
        // The producer adds one complement per tile, so the consumers together must have taken
        // exactly as many as there are tiles, however they shared them. The next check shows that
        // the tiles themselves all went to the producer.
        EXPECT_EQ(uint64_t(consumed), task.tileCount());
        EXPECT_EQ(uint64_t(producer->tiles.load()), task.tileCount());
        producer->release();
        for (FakeKernel* c : consumers) c->release();
    }
}

// A 64 x 48 grid of rays from a point before a few spheres, some missing.
void castGrid(Scene& scene, RaytraceTask& task, const uint64_t ext[3])
{
    for (uint64_t y = 0; y < ext[1]; ++y)
        for (uint64_t x = 0; x < ext[0]; ++x) {
            uint64_t tile, index;
            // Rays are stored tile by tile and not row by row, so locate turns a grid position
            // into a tile and an index within it. The results are read back through the same
            // mapping.
            task.locate(x, y, 0, tile, index);
            RayInput& r = task.inputRays(tile)[index];
            // Clearing the whole record also sets nearDistance to 0, which the scalar tracer is
            // later given from this same record.
            std::memset(&r, 0, sizeof r);
            r.origin[2] = -6.0f;
            // x runs from -1.6 to 1.55 and y from -1.2 to 1.15, with z fixed at 1. The directions
            // are not normalised, so a distance t counts in lengths of the direction vector. Pixel
            // (32, 24) gets exactly (0, 0, 1).
            r.direction[0] = (float(x) - 32.0f) / 20.0f;
            r.direction[1] = (float(y) - 24.0f) / 20.0f;
            r.direction[2] = 1.0f;
            r.tMax = RAY_FAR;
        }
    (void)scene;
}

TEST_F(BatchTest, CpuDepthsEqualTheScalarTracerOnAnyWorkerCount)
{
    for (int32_t threads : {1, 2, 8}) {
        ASSERT_NO_FATAL_FAILURE(startInstance(threads));
        ObjectHolder* g = scene->defaultObjectGroup();
        ASSERT_NE(g, nullptr);
        // Three spheres of different sizes, overlapping in depth.
        const float spheres[3][4] = {{0, 0, 0, 1}, {1.2f, 0.5f, 0.5f, 0.7f}, {-1.5f, -0.8f, 2, 1.3f}};
        for (const auto& sp : spheres) {
            sh_sphere* sh = newSphere(g->shapePool());
            ASSERT_NE(sh, nullptr);
            sh->set(Vec3f{sp[0], sp[1], sp[2]}, sp[3]);
            ASSERT_NE(g->addObject(sh, nullptr, nullptr), nullptr);
        }
        RaytraceTask task(zi, 0);
        ASSERT_TRUE(task.setupKernels());
        // With 0 as the second argument the task sets up CPU kernels, one bound to each worker,
        // and entry i of the array must belong to worker i.
        EXPECT_EQ(task.cpuk, threads);
        ASSERT_EQ(task.kernelCount, threads);
        for (int32_t i = 0; i < threads; ++i) EXPECT_EQ(task.kernelArray[size_t(i)]->threadIndex(), i);
        const uint64_t ext[3] = {64, 48, 1};
        ASSERT_TRUE(task.allocTiles(ext));
        // The rays are written straight into the input tiles, so this has to follow allocTiles.
        castGrid(*scene, task, ext);
        ASSERT_TRUE(task.execute(nullptr));
        TraceState state;
        initTraceStateForScene(state, *scene, 0);
        int hits = 0;
        for (uint64_t y = 0; y < ext[1]; ++y)
            for (uint64_t x = 0; x < ext[0]; ++x) {
                uint64_t tile, index;
                task.locate(x, y, 0, tile, index);
                const RayInput& r = task.inputRays(tile)[index];
                RayContext rc;
                rc.initBare(&state);
                rc.origin = Vec3f{r.origin[0], r.origin[1], r.origin[2]};
                rc.direction = Vec3f{r.direction[0], r.direction[1], r.direction[2]};
                rc.nearDistance = r.nearDistance;
                const float t = rc.traceDistance(RAY_FAR);
                // Compared for exact equality and not within a tolerance: the batch kernel must
                // give the same float as the scalar tracer on any number of workers. A ray that
                // misses is RAY_FAR on both sides.
                ASSERT_EQ(task.outputHits(tile)[index].t, t);
                if (t < RAY_FAR) ++hits;
            }
        // The bounds keep the comparison meaningful: with only misses or only hits, one of the two
        // paths would go untested.
        EXPECT_GT(hits, 50);
        EXPECT_LT(hits, 64 * 48);
        BitmapFloatRGB points;
        // grabHits turns distances into points. A miss becomes RAY_FAR in all three components.
        // The centre ray starts at z = -6 and meets the unit sphere at t = 5, which gives z = -1.
        task.grabHits(points);
        ASSERT_EQ(points.width(), 64);
        EXPECT_EQ(points.getPixelRGB(0, 0).r, RAY_FAR);
        EXPECT_EQ(points.getPixelRGB(0, 0).g, RAY_FAR);
        EXPECT_EQ(points.getPixelRGB(0, 0).b, RAY_FAR);
        const rgb centre = points.getPixelRGB(32, 24);   // straight at the unit sphere
        EXPECT_NEAR(centre.b, -1.0f, 1e-5f);
        // Ends this round's instance before the loop starts one with another worker count. The
        // framework calls TearDown again after the test body, so it has to bear a second call.
        TearDown();
    }
}

// ---------------------------------------------------------------- engines

struct FakeCl {
    // Serves both uses of the call, asking for the count and fetching the handles. The handle is
    // just a non-null number that the fake functions never dereference.
    static cl_int platformIds(cl_uint n, cl_platform_id* ids, cl_uint* count)
    {
        if (count) *count = 1;
        if (ids && n >= 1) ids[0] = reinterpret_cast<cl_platform_id>(uintptr_t(0x10));
        return 0;
    }
    static cl_int platformInfo(cl_platform_id, cl_uint q, size_t size, void* out, size_t*)
    {
        // The blanks around the name are deliberate: the engine's description is expected to read
        // "OpenCL/Fake Platform/gpu dev", with them trimmed.
        const char* v = q == CL_PLATFORM_NAME_Q ? "  Fake Platform " : "1.2";
        if (out) std::strncpy(static_cast<char*>(out), v, size);
        return 0;
    }
    // Handle 1 is the CPU and any other handle the GPU. Three queries are answered, for the type,
    // the name and the little-endian flag; the rest get -30, CL_INVALID_VALUE. The GPU denies
    // being little-endian, which the big-endian test relies on.
    static cl_int deviceInfo(cl_device_id d, cl_uint q, size_t size, void* out, size_t*)
    {
        const bool cpu = uintptr_t(d) == 1;
        if (q == 0x1000) {
            const uint64_t t = cpu ? kClDeviceTypeCpu : kClDeviceTypeGpu;
            std::memcpy(out, &t, std::min(size, sizeof t));
            return 0;
        }
        if (q == 0x102B) {
            std::strncpy(static_cast<char*>(out), cpu ? "cpu dev" : "gpu dev", size);
            return 0;
        }
        if (q == 0x1026) {
            const cl_uint v = cpu ? 1 : 0;
            std::memcpy(out, &v, std::min(size, sizeof v));
            return 0;
        }
        return -30;
    }
    static cl_context context(const cl_context_properties*, cl_bitfield, void*, void*, cl_int* err)
    {
        if (err) *err = 0;
        return reinterpret_cast<cl_context>(uintptr_t(0x20));
    }
    static cl_int release(cl_context) { return 0; }
    static cl_int contextInfo(cl_context, cl_uint, size_t size, void* out, size_t* ret)
    {
        // The needed size is reported even without a buffer, so a caller can ask first and fetch
        // afterwards. The two handles are the ones that deviceInfo tells apart.
        if (ret) *ret = 2 * sizeof(cl_device_id);
        if (out && size >= 2 * sizeof(cl_device_id)) {
            cl_device_id* d = static_cast<cl_device_id*>(out);
            d[0] = reinterpret_cast<cl_device_id>(uintptr_t(1));
            d[1] = reinterpret_cast<cl_device_id>(uintptr_t(2));
        }
        return 0;
    }
};

ClFunctionTable fakeTable()
{
    // Value-initialised, so the entries not set below are null and code run against this table can
    // use only these six functions.
    ClFunctionTable t{};
    t.clGetPlatformIDs = FakeCl::platformIds;
    t.clGetPlatformInfo = FakeCl::platformInfo;
    t.clGetDeviceInfo = FakeCl::deviceInfo;
    t.clCreateContextFromType = FakeCl::context;
    t.clReleaseContext = FakeCl::release;
    t.clGetContextInfo = FakeCl::contextInfo;
    return t;
}

// Kept at namespace scope because setClTable is given its address, and the table has to outlive
// the lists and engines that call through it.
const ClFunctionTable kFakeTable = fakeTable();

TEST(ComputeEngines, DefaultsWithoutAndWithARuntime)
{
    testutil::CaptureStream* out = new testutil::CaptureStream();
    out->retain();
    // A name that cannot be loaded makes the first half independent of whether the machine has an
    // OpenCL runtime.
    setOpenClLibraryName("libzorv-absent-opencl.so.1");
    {
        ComputeEngineList list;
        EXPECT_FALSE(list.openClLoaded);
        list.resetDefault();
        list.listConfigured(*out);
        EXPECT_EQ(out->text(), "     engine id=CPU desc=Internal/CPU\n");
        // The id is already in the list, so the count stays at 1.
        list.addInternal("CPU", 2, 3);
        EXPECT_EQ(list.count(), 1u);
    }
    // The absent library name is still set, yet the next list reports OpenCL as loaded: a table
    // given here is enough by itself.
    setClTable(&kFakeTable);
    {
        ComputeEngineList list;
        EXPECT_TRUE(list.openClLoaded);
        list.resetDefault();
        // With a runtime the default is the GPU alone. Neither the runtime's CPU device nor the
        // internal CPU engine is listed beside it.
        ASSERT_EQ(list.count(), 1u);
        EXPECT_STREQ(list.at(0)->id.c_str(), "GPU0");
        std::string d;
        list.at(0)->describe(d);
        EXPECT_EQ(d, "OpenCL/Fake Platform/gpu dev");
        // The platform index comes before the device index. The fake has one platform with two
        // devices, so device 2 and platform 1 are each just past the end.
        EXPECT_FALSE(list.addOpenCL("x", 0, 2, 0));
        EXPECT_FALSE(list.addOpenCL("x", 1, 0, 0));
        ClPlatformList platforms;
        platforms.enumerate();
        ClDeviceList devices;
        devices.enumerate(platforms.id(0));
        testutil::CaptureStream* r = new testutil::CaptureStream();
        r->retain();
        devices.reportOne(*r, 0, 0x1 | 0x8 | 0x100 | 0x20, "      ");
        EXPECT_EQ(r->text(),
                  "      CL_DEVICE_NAME = cpu dev\n      CL_DEVICE_TYPE = CL_DEVICE_TYPE_CPU\n"
                  "      CL_DEVICE_ENDIAN_LITTLE = Yes\n");
        r->release();
    }
    // The table and the library name are shared by the whole process, so both are reset for the
    // tests that follow.
    setClTable(nullptr);
    setOpenClLibraryName(nullptr);
    out->release();
    EXPECT_STREQ(clErrorName(-30), "CL_INVALID_VALUE");
    EXPECT_STREQ(clErrorName(0), "CL_SUCCESS");
    EXPECT_STREQ(clErrorName(-63), "CL_INVALID_GLOBAL_WORK_SIZE");
    EXPECT_STREQ(clErrorName(-13), "unknown");
}

TEST(ComputeEngines, LoaderAnswers)
{
    EXPECT_EQ(loadOpenCLFrom("libzorv-absent-opencl.so.1"), -1);
    EXPECT_EQ(clTable(), nullptr);
    // A library without clGetExtensionFunctionAddress is refused and unloaded.
    EXPECT_EQ(loadOpenCLFrom(ZORV_CLSTUB_INCOMPLETE), -3);
    EXPECT_EQ(clTable(), nullptr);
    // RTLD_NOLOAD returns a handle only if the library is still resident, so null shows that the
    // refused one was really closed.
    EXPECT_EQ(dlopen(ZORV_CLSTUB_INCOMPLETE, RTLD_NOW | RTLD_NOLOAD), nullptr);
    // A complete one is taken; its platforms answer an error, so none are listed.
    EXPECT_EQ(loadOpenCLFrom(ZORV_CLSTUB_FULL), 0);
    ASSERT_NE(clTable(), nullptr);
    ClPlatformList platforms;
    platforms.enumerate();
    EXPECT_EQ(platforms.count(), 0u);
    testutil::CaptureStream* out = new testutil::CaptureStream();
    out->retain();
    setOpenClLibraryName("libzorv-absent-opencl.so.1");
    {
        ComputeEngineList list;
        // The table taken from the complete library does not count here: once the absent name is
        // set, a new list reports OpenCL as not loaded.
        EXPECT_FALSE(list.openClLoaded);
        list.listAvailable(*out);
    }
    setOpenClLibraryName(nullptr);
    EXPECT_NE(out->text().find("     OpenCL\n      not loaded\n"), std::string::npos) << out->text();
    out->release();
}

// A device that is not little-endian gets its image written big-endian.
TEST_F(BatchTest, BigEndianDeviceGetsABigEndianImage)
{
    ASSERT_NO_FATAL_FAILURE(startInstance(2));
    ObjectHolder* g = scene->defaultObjectGroup();
    for (int i = 0; i < 20; ++i) {
        sh_triangle* t = newTriangle(false, g->shapePool());
        ASSERT_NE(t, nullptr);
        t->setPoints(Vec3f{float(i), 0, 0}, Vec3f{float(i) + 0.5f, 1, 0}, Vec3f{float(i), 1, 0.5f});
        ASSERT_NE(g->addObject(t, nullptr, nullptr, 0), nullptr);
    }
    setClTable(&kFakeTable);
    ComputeEngineList* list = computeEnginesOf(zi);
    // The default engines are removed so that setupKernels has only the fake device to work with.
    list->clear();
    // Device 1 of platform 0 is the fake GPU, the one whose little-endian flag is 0.
    ASSERT_TRUE(list->addOpenCL("be", 0, 1, 0));
    {
        RaytraceTask task(zi, 1);
        // Set-up fails as a whole, but the image is built before that point and stays with the
        // engine's kernel, so it can still be read after the task is gone.
        EXPECT_FALSE(task.setupKernels());   // the fake device compiles nothing
    }
    auto* e = static_cast<ComputeEngineOpenCL*>(list->find("be"));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->kernel, nullptr);
    EXPECT_EQ(e->kernel->byteOrder(), 1);
    const EngineSceneBinary* image = e->kernel->image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->settings.bigEndian, 1);
    // The root slot's reference: the bias bit is the first byte's top bit.
    EXPECT_EQ(image->image[0], 0x80);
    EXPECT_EQ(image->image[7] & 0x80, 0);
    // The order matters: the list must let go of its handles while the fake table is still set,
    // and only then is the table removed.
    list->clear();   // its handles belong to the fake runtime
    setClTable(nullptr);
}

TEST(EngineTrees, NamesAndKeys)
{
    EngineOctreeKey k;
    octreeSettingsDefaults(k.settings);
    // The two numbers in the name come from the settings, the first being min_leaf_weight, while a
    // non-zero exclude changes the prefix from GPGPU to CMPL.
    k.include = 2;
    k.exclude = 0;
    EXPECT_EQ(engineOctreeName(k), "GPGPU octree 16/40");
    k.settings.min_leaf_weight = 8.0f;
    EXPECT_EQ(engineOctreeName(k), "GPGPU octree 8/40");
    k.exclude = 2;
    EXPECT_EQ(engineOctreeName(k), "CMPL octree 8/40");
    EngineOctreeKey n = k;
    EXPECT_TRUE(n.equals(k));
    // NaN is unequal to itself, so a key that holds one does not even equal itself. This shows
    // that equals compares the ratios as floats and not as bytes, and that a lookup with such a
    // key finds no match.
    n.settings.dontSplitRatios[1] = std::nanf("");
    EXPECT_FALSE(n.equals(n));
}

}  // namespace

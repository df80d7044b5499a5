// The compute-device commands on a real OpenCL runtime (Debian's PoCL): the
// listings against clinfo, the engine table, and "rayCast cameraZ" through
// the device engine against the CPU engine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/script/scriptsymbol.h"
#include "image/bitmap.h"
#include "render/clkernel.h"
#include "render/computeengines.h"
#include "tests/commands/instancescript.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/testutil.h"
#include "tests/toolcheck.h"

namespace {

// Runs OpenCL script commands against a real runtime and checks their log text, exit codes and
// depth images. The shell helper captures what clinfo prints, clinfoName cuts platform and device
// names out of it, and the tests build their expected lines from those names. The fixture loads
// the runtime and selects the kernel source before the script instance starts, so a missing tool,
// runtime or ZORV_SOURCE_DIR fails the test at setup. The later tests cast depth through the
// device, once with the real kernel and once with a broken one.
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

// The name after "<prefix>" on the first line of clinfo -l that has it.
std::string clinfoName(const std::string& listing, const std::string& prefix)
{
    // The prefix may sit anywhere in a line, so indented device lines match too. For "Platform #0:
    // X\n" the prefix is 13 long and the newline is at 14, so one character is taken. Without a
    // final newline the count becomes huge and substr stops at the end of the text.
    const size_t at = listing.find(prefix);
    if (at == std::string::npos) return "";
    const size_t end = listing.find('\n', at);
    return listing.substr(at + prefix.size(), end - at - prefix.size());
}

class OpenClScripts : public InstanceScriptTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(toolcheck::have({"clinfo"}));
        listing = shell("clinfo -l 2>&1");
        ASSERT_EQ(loadOpenCL("OpenCL.dll"), 0) << "no OpenCL runtime: " << listing;
        const char* src = std::getenv("ZORV_SOURCE_DIR");
        ASSERT_NE(src, nullptr);
        sourcePath = std::string(src) + "/resources/raytrace.cl";
        // This setting is shared by the whole process, so each setup points it back at the real
        // kernel after a test has changed it. The path is kept in a member so that the text behind
        // c_str() lives as long as the test.
        raytrace_opencl::sourceFile = sourcePath.c_str();
        InstanceScriptTest::SetUp();
    }
    // Resolves a script symbol to its bitmap, or null when the symbol has none. The reference
    // stays in held, so the returned raw pointer remains usable until the fixture is destroyed.
    Bitmap* bitmap(const char* name)
    {
        ScriptSymbolCore* core = symbolCore(parser->findByPath(name));
        held.emplace_back();
        if (!core || !core->getBitmap(held.back(), nullptr)) return nullptr;
        return static_cast<Bitmap*>(held.back().targetObject());
    }
    std::vector<ObjectRef> held;
    std::string listing, sourcePath;
};

TEST_F(OpenClScripts, ListingsNameWhatClinfoNames)
{
    const std::string platform = clinfoName(listing, "Platform #0: ");
    const std::string device = clinfoName(listing, "Device #0: ");
    ASSERT_FALSE(platform.empty()) << listing;
    // The run still returns 0 although platform 7 is refused: a bad id is only logged, which is
    // why its message is checked separately below.
    ASSERT_EQ(run("openCl platforms; openCl devices; openCl deviceInfo, 0, 0; openCl devices, 7;"), 0) << logText();
    EXPECT_TRUE(logHas("*** OpenCL platforms:\n    Platform id = 0\n     CL_PLATFORM_NAME = " + platform + "\n"))
        << logText();
    EXPECT_TRUE(logHas("    Devices of OpenCL plaform id=0 name=" + platform + "\n     CL device id = 0\n"
                       "      CL_DEVICE_NAME = " + device + "\n"))
        << logText();
    EXPECT_TRUE(logHas("*** OpenCL platform id=0 device=0\n     CL_DEVICE_NAME = " + device + "\n")) << logText();
    EXPECT_TRUE(logHas("     CL_DEVICE_ENDIAN_LITTLE = Yes\n")) << logText();
    EXPECT_TRUE(logHas("**! Invalid platform id 7\n")) << logText();

    // PoCL is a CPU device: the default table leaves it out.
    ASSERT_EQ(run("gpGpu useGpus; gpGpu listUsed;"), 0);
    EXPECT_TRUE(logHas("*** GPGPU setup:\n     engine id=CPU desc=Internal/CPU\n")) << logText();
    // The table outlives a single run, so it is cleared first; the listing must then show the cl
    // entry directly under the heading.
    ASSERT_EQ(run("gpGpu clear; gpGpu addOpenCl, \"cl\", 0, 0; gpGpu listUsed;"), 0);
    EXPECT_TRUE(logHas("*** GPGPU setup:\n     engine id=cl desc=OpenCL/" + platform + "/" + device + "\n")) << logText();
}

// In a fresh launcher nothing has loaded the runtime yet when a listing is
// the first OpenCL command of the run; every keyword loads it first.
TEST_F(OpenClScripts, EveryKeywordLoadsTheRuntimeAsTheFirstCommandOfARun)
{
    const std::string platform = clinfoName(listing, "Platform #0: ");
    const std::string device = clinfoName(listing, "Device #0: ");
    ASSERT_FALSE(platform.empty()) << listing;
    struct Case {
        const char* script;
        std::string expected;
    };
    const Case cases[] = {
        {"openCl platforms;", "*** OpenCL platforms:\n    Platform id = 0\n     CL_PLATFORM_NAME = " + platform + "\n"},
        {"openCl devices;", "    Devices of OpenCL plaform id=0 name=" + platform + "\n"},
        {"openCl platformInfo, 0;", "*** OpenCL platform id=0\n"},
        {"openCl deviceInfo, 0, 0;", "*** OpenCL platform id=0 device=0\n     CL_DEVICE_NAME = " + device + "\n"},
    };
    for (const Case& c : cases) {
        // A separate process is needed because SetUp has already loaded the runtime in this one.
        // The script is wrapped in double quotes for the shell, so these cases must not contain
        // double quotes themselves.
        const testutil::RunResult r = testutil::runLauncher(std::string("-c \"") + c.script + "\"", "", "2>&1");
        EXPECT_EQ(r.status, 0) << c.script << "\n" << r.out;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.script << "\n" << r.out;
        // A logged "**! " line can go with a zero status, as the invalid platform id shows, so the
        // output is searched for it as well.
        EXPECT_EQ(r.out.find("**! "), std::string::npos) << c.script << "\n" << r.out;
    }
}

TEST_F(OpenClScripts, CameraDepthThroughTheDeviceEqualsTheCpu)
{
    ASSERT_EQ(run("texture c, color, (1, 1, 1); surface s, shaded, c; blend b, default;"
                  "objectAdd sphere, (1.5, 0, 0), 0.6, s, b;"
                  "camera perspective, (160, 120), 200, (0, 0, -5)@<>;"),
              0)
        << logText();
    // A triangle fan towards the camera, and the sphere left to the complement.
    ASSERT_EQ(run("objectAdd triangle, (-2, -1, 0), (0, 1, 0.5), (0.5, -1, -0.5), s, b;"
                  "objectAdd triangle, (-2, -1, 0), (-1, 1.5, 1), (0, 1, 0.5), s, b;"),
              0)
        << logText();
    // Both bitmaps start as 1 x 1 and take the camera's size from the cast. The engine table is
    // switched between the two casts, so z1 comes from the internal engine and z2 from the device.
    ASSERT_EQ(run("bitmap z1, floatGray, (1, 1); bitmap z2, floatGray, (1, 1);"
                  "gpGpu useInternal; rayCast cameraZ, z1;"
                  "gpGpu clear; gpGpu addOpenCl, \"cl\", 0; rayCast cameraZ, z2;"),
              0)
        << logText();
    Bitmap *a = bitmap("z1"), *b = bitmap("z2");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width(), 160);
    ASSERT_EQ(b->width(), 160);
    int hits = 0, mask = 0, far = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            const float p = a->getPixelGray(x, y), q = b->getPixelGray(x, y);
            // The largest float marks a ray that hit nothing. A pixel where just one engine hit
            // counts in mask; where both hit, the depths may differ by 1e-4 of p. At p = 4 the
            // limit is 0.0004, so 4.0003 passes and 4.001 counts as far.
            if ((p < 3.4028235e38f) != (q < 3.4028235e38f)) ++mask;
            else if (p < 3.4028235e38f && (++hits, std::fabs(p - q) > 1e-4f * p)) ++far;
        }
    // Without this floor, two empty images would agree perfectly and the test would pass without
    // comparing a single depth.
    EXPECT_GT(hits, 1000);
    EXPECT_EQ(mask, 0);
    EXPECT_EQ(far, 0);
    EXPECT_TRUE(logHas("*** Compiling OpenCL kernel (")) << logText();
}

TEST_F(OpenClScripts, AKernelThatDoesNotCompileFailsTheCast)
{
    char path[] = "/tmp/zorv_badclXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // The body is deliberately not valid OpenCL C, so the build has to fail; sizeof minus 1 keeps
    // the terminating zero out of the file.
    const char text[] = "__kernel void zorvClRaytrace(__global const uchar* a) { not a statement }\n";
    ASSERT_EQ(write(fd, text, sizeof text - 1), ssize_t(sizeof text - 1));
    close(fd);
    raytrace_opencl::sourceFile = path;
    // A non-fatal check, so the temporary file is still removed when the cast unexpectedly
    // succeeds.
    EXPECT_NE(run("texture c, color, (1, 1, 1); surface s, shaded, c; blend b, default;"
                  "objectAdd triangle, (-2, -1, 0), (0, 1, 0.5), (0.5, -1, -0.5), s, b;"
                  "camera perspective, (32, 24), 40, (0, 0, -5)@<>; bitmap z, floatGray, (1, 1);"
                  "gpGpu clear; gpGpu addOpenCl, \"cl\", 0; rayCast cameraZ, z;"),
              0);
    std::remove(path);
    EXPECT_TRUE(logHas("!!! CL program compile error (CL_BUILD_PROGRAM_FAILURE)")) << logText();
    EXPECT_TRUE(logHas("!!! Kernels failed to init")) << logText();
    EXPECT_TRUE(logHas("Raycasting failed")) << logText();
}

}  // namespace

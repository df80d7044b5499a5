// The engine library as a C host sees it: zorv3_64.so loaded with dlopen from
// a scratch library directory by the C program zorv_hostcheck.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/testutil.h"

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    ASSERT_TRUE(in.good()) << from;
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
}

// A scratch library directory with the engine, optionally the archive and a core file.
class HostDir : public ::testing::Test {
protected:
    void SetUp() override {
        bin = env("ZORV_BIN_DIR") + "/";
        build = env("ZORV_TEST_BUILD");
        ASSERT_FALSE(build.empty());
        ASSERT_TRUE(scratch.make("host"));
        dir = scratch.path() + "/";
        copyFile(bin + "zorv3_" ZORV_WIDTH_TEXT ".so", dir + "zorv3_" ZORV_WIDTH_TEXT ".so");
    }
    void TearDown() override { scratch.remove(); }

    void withArchive() { copyFile(bin + "zorv3_rsrc.za", dir + "zorv3_rsrc.za"); }

    // leaks: false where the engine is left running by design (a rejected
    // host version gets no shutdown; a bound stand-in core owns the modules).
    std::string run(const std::string& args, bool leaks = true) {
        const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=") + (leaks ? "1" : "0") + " '" + build + "/tests/zorv_hostcheck' '" + dir + "' " +
                                args + " 2>&1";
        const testutil::RunResult r = testutil::runShell(cmd);
        status = r.status;
        return r.out;
    }

    testutil::ScratchDir scratch;
    std::string bin, build, dir;
    int status = 0;
};

bool has(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }

TEST_F(HostDir, BuiltInCoreAnswersVersionAndTitle) {
    withArchive();
    const std::string out = run("info");
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "result=0\n")) << out;
    EXPECT_TRUE(has(out, "moduleset=set\n")) << out;
    EXPECT_TRUE(has(out, "tables=11111\n")) << out;
    EXPECT_TRUE(has(out, "version=3000\n")) << out;
    EXPECT_TRUE(has(out, "info1=0\n")) << out;
    EXPECT_TRUE(has(out, "label=3.0 OB7\n")) << out;
    EXPECT_TRUE(has(out, "title=Zorv 3.0 OB7 " ZORV_WIDTH_TEXT "bit LE fSSE2 (")) << out;
}

TEST_F(HostDir, HostVersionRange) {
    withArchive();
    const struct {
        int version;
        const char* tables;
    } cases[] = {{2999, "tables=00000\n"}, {3000, "tables=11111\n"}, {3999, "tables=11111\n"},
                 {4000, "tables=00000\n"}};
    for (const auto& c : cases) {
        const std::string out = run("version " + std::to_string(c.version), c.version == 3000 || c.version == 3999);
        EXPECT_EQ(status, 0) << out;
        EXPECT_TRUE(has(out, "result=0\n")) << c.version << out;
        EXPECT_TRUE(has(out, c.tables)) << c.version << out;
    }
}

// A host that hands over a table of its own and starts the engine again with
// it after a shutdown: the modules the shutdown released must not stay in that
// table, where the next start would take them up again.
TEST_F(HostDir, OwnModuleTableSurvivesShutdownAndRestart) {
    withArchive();
    const std::string out = run("owntable");
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "round0=0 tables=1\n")) << out;
    EXPECT_TRUE(has(out, "round0_slots_after_shutdown=0\n")) << out;
    EXPECT_TRUE(has(out, "round1=0 tables=1\n")) << out;
    EXPECT_TRUE(has(out, "round1_slots_after_shutdown=0\n")) << out;
}

TEST_F(HostDir, MissingArchiveGivesMinusTen) {
    const std::string out = run("info");
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "result=-10\n")) << out;
    EXPECT_TRUE(has(out, "tables=00000\n")) << out;
}

TEST_F(HostDir, BoundCoreFileTakesOver) {
    // The 32-bit engine has no cores: it never looks for one.
    if (sizeof(void*) != 8) GTEST_SKIP() << "no cores in 32-bit builds";
    withArchive();
    copyFile(build + "/tests/zorv_testcore_good.so", dir + "zorv3fpu_64.so");
    const std::string out = run("info", false);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "result=1\n")) << out;
    EXPECT_TRUE(has(out, "version=3000\n")) << out;
    EXPECT_TRUE(has(out, "title=test core\n")) << out;
}

TEST_F(HostDir, CoreFileWithoutEntryFallsBackToBuiltIn) {
    withArchive();
    copyFile(build + "/tests/zorv_testcore_noinit.so", dir + "zorv3fpu_64.so");
    const std::string out = run("info");
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "result=0\n")) << out;
    EXPECT_TRUE(has(out, "title=Zorv 3.0 OB7")) << out;
}

TEST_F(HostDir, InstanceSendsStreamAndWindowRequestsAndText) {
    withArchive();
    const std::string out = run("events");
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "created=1 handle=1 parser=1\n")) << out;
    EXPECT_TRUE(has(out, "threads_started=0\n")) << out;
    EXPECT_TRUE(has(out, "events2=1 events8=1\n")) << out;
    EXPECT_TRUE(has(out, "parse=1\n")) << out;
    // The engine's report travels as text (4) and end of line (5): "lw"
    // without its operation word fails.
    EXPECT_TRUE(has(out, "text=!!! Error in 'hostcheck' line 1\nendline\ntext=!!! lw;\nendline\n"
                         "text=!!!   ^\nendline\ntext=!!! Unknown enum string (expected one of: areaLights, ")) << out;
    EXPECT_FALSE(has(out, "must not appear")) << out;
    // Releasing closes the host's stream (3) and window (9).
    EXPECT_TRUE(has(out, "events3=1 events9=1\n")) << out;
}

TEST_F(HostDir, HandedBackEventsPrintOnTheConsole) {
    withArchive();
    const std::string out = run("sendback");
    EXPECT_EQ(status, 0) << out;
    // The console's output is a pipe here: whole lines, no carriage return.
    for (const char* line : {"!!! Error in 'hostcheck' line 1\n", "!!! lw;\n", "!!!   ^\n",
                             "!!! Unknown enum string (expected one of: areaLights, "})
        EXPECT_TRUE(has(out, line)) << line << "\n" << out;
    EXPECT_EQ(out.find('\r'), std::string::npos) << out;
    EXPECT_FALSE(has(out, "must not appear")) << out;
}

// A C host lays rays into a batch's tiles itself and reads the nearest hits
// back through the task operations (hostcheck.c, batch mode).
TEST_F(HostDir, HostCastsARayBatch) {
    withArchive();
    const std::string out = run("batch");
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "batch_task=1\nbatch_prepared=1\nbatch_requested=48,32,1\nbatch_outside=000\n")) << out;
    EXPECT_TRUE(has(out, "batch_executed=1\n")) << out;
    int hits = -1, bad = -1;
    const size_t at = out.find("batch_hits=");
    ASSERT_NE(at, std::string::npos) << out;
    ASSERT_EQ(std::sscanf(out.c_str() + at, "batch_hits=%d batch_bad=%d", &hits, &bad), 2) << out;
    EXPECT_GT(hits, 100);
    EXPECT_EQ(bad, 0);
}

// A C host builds part of a scene itself: it finds the scene's groups and
// objects by name, adds triangles to a group and a polygon to a mesh, renders,
// reads the picture through the bitmap operations and lends a bitmap pixels
// of its own (hostcheck.c, scene mode).
TEST_F(HostDir, HostAddsGeometryRendersAndSharesPixels) {
    withArchive();
    const std::string out = run("scene");
    EXPECT_EQ(status, 0) << out;
    // Groups by name; a surface only in the group that owns it; a group
    // symbol is a value of the current group (not of the instance, nor of
    // the current group once another group is selected).
    EXPECT_TRUE(has(out, "group=1 quad=1 nosuch=0\n")) << out;
    EXPECT_TRUE(has(out, "surface=1 symbol=1 blend=1\n")) << out;
    EXPECT_TRUE(has(out, "surface_in_quad=0 surface_in_nosuch=0\n")) << out;
    EXPECT_TRUE(has(out, "value_global=0 value_group=1 value_none=0\nvalue_other_group=0\n")) << out;
    // Three triangles go in; corners on a line, a coordinate that is no
    // number and a missing surface add nothing.
    EXPECT_TRUE(has(out, "triangles=111000\nobjects=3\n")) << out;
    // A polygon inside the mesh's points; corners outside them, a negative
    // corner and an object that is no mesh are refused.
    EXPECT_TRUE(has(out, "polygons=1000\n")) << out;
    EXPECT_TRUE(has(out, "view=64x64 type=4\n")) << out;
    // Each triangle has legs of 24 pixels: 276 pixel centres lie inside it
    // and 24 on its long edge. The triangle turned to its facing direction
    // shows like the one wound towards the camera; the one facing away does
    // not; the mesh's quad covers its 24 x 24 pixels.
    int lit[4] = {-1, -1, -1, -1};
    const size_t at = out.find("lit=");
    ASSERT_NE(at, std::string::npos) << out;
    ASSERT_EQ(std::sscanf(out.c_str() + at, "lit=%d,%d,%d,%d", &lit[0], &lit[1], &lit[2], &lit[3]), 4) << out;
    for (int q : {0, 1}) {
        EXPECT_GE(lit[q], 276) << q;
        EXPECT_LE(lit[q], 300) << q;
    }
    EXPECT_EQ(lit[2], 576);
    EXPECT_EQ(lit[3], 0);
    // Texture 0.5 under ambient light 1.
    EXPECT_TRUE(has(out, "grey=0.500\n")) << out;
    // Name templates of the script's view and group.
    EXPECT_TRUE(has(out, "format=<default_view>|<unnamed object group>|64x64\n")) << out;
    // The host's array is the bitmap's: the script writes into it, the size
    // member reads its size, and a null array lets it go.
    EXPECT_TRUE(has(out, "attached=1 3x2 type=4\nplotted=0.25,0.50,0.75\nsize=2:3,2\nreleased=1 0x0\n")) << out;
    EXPECT_TRUE(has(out, "null=1 0x0 type=0\n")) << out;
}

}  // namespace

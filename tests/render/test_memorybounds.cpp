// Settings that ask for more memory than there is fail their statement with
// the size asked for and the limit, before anything is allocated: the
// launcher runs under a 1 GiB cap (ZORV_MEMORY_LIMIT_MB) and, in case the
// bound is missing, under a hard limit of its own (ulimit -v, or the address
// sanitizer's RSS limit, which cannot run under ulimit -v), so that a fault
// ends the launcher instead of filling the machine.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>

#include "tests/render/launcherscript.h"

namespace {

std::string guardedEnvironment()
{
#if defined(__SANITIZE_ADDRESS__)
    return "env ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=3072\" ZORV_MEMORY_LIMIT_MB=1024";
#else
    return "ulimit -v 6000000 && env ZORV_MEMORY_LIMIT_MB=1024";
#endif
}

const char* const kLight = "texture g, color, (0.6, 0.6, 0.6); surface gs, shaded, g; blend solid, default;\n"
                           "lightAdd point, (-3, 5, -4), (1, 1, 1); sett renderInfo, \"\";\n";

class MemoryBounds : public LauncherScriptTest {
protected:
    LaunchResult run(const std::string& text)
    {
        const std::string path = dir + "/scene.zs";
        std::ofstream(path) << text;
        return testutil::runLauncher("scene.zs", dir, "2>&1 </dev/null", guardedEnvironment());
    }
};

}  // namespace

// Each request fails on its own line, says what it needed and the limit,
// and the script goes no further.
TEST_F(MemoryBounds, RequestsBeyondTheLimitFailTheirStatement)
{
    const struct {
        const char* name;
        std::string script;
        std::string message;
        const char* where;
    } cases[] = {
        {"gather rays",
         std::string("meshesOptions diffuseModel, 41100;\nfg rays, 2000000000;\n") + kLight +
             "camera perspective, (64, -48), 60, (0, 0, -5)@<>;\nobjectAdd sphere, (0, 0, 0), 1, gs, solid;\n"
             "sett outputTo, \"b46.png\";\nrender;\necho \"after\";\n",
         "Not enough memory: final gathering with 2000000000 rays (", "line 8"},
        // The default model: the pass that failed says why.
        {"gather rays, the pass's line",
         std::string("fg rays, 2e9;\n") + kLight +
             "camera perspective, (16, 16), 60, (0, 0, -5)@<>;\nobjectAdd sphere, (0, 0, 0), 1, gs, solid;\n"
             "sett outputTo, \"fg.png\";\nrender;\necho \"after\";\n",
         "Irradiance gradients failed to initialize: Not enough memory: final gathering with 2000000000 rays (",
         "line 7"},
        {"subsurface samples",
         "texture white, color, (1, 1, 1);\nsurface inner, shaded, white;\n"
         "surface plate, sss, (1, 1, 1), (1e-3, 1e-3, 1e-3), 1.3, white, inner;\nblend solid, default;\n"
         "objectAdd rectangle, (-15, -15, 0), (30, 0, 0), (0, 30, 0), plate, solid;\n"
         "lightAdd ambient, (1, 1, 1);\ncamera perspective, (9, 9), 20, (0.05, 0.07, -10);\n"
         "sett renderInfo, '';\nsett outputTo, \"oom.exr\";\nrender;\necho \"after\";\n",
         "Not enough memory: subsurface scattering with 901860961 samples needs ", "line 10"},
        {"image size",
         // 12 bytes a pixel: the colour channel the default buffers hold.
         std::string(kLight) + "camera perspective, (200000, -200000), 60, (0, 0, -5)@<>;\n"
                               "objectAdd sphere, (0, 0, 0), 1, gs, solid;\nsett outputTo, \"b23.png\";\n"
                               "render;\necho \"after\";\n",
         "Not enough memory: an image of 200000 x 200000 pixels needs 447.03 GiB, the limit is 1.00 GiB", "line 6"},
        // Within the machine, beyond the cap: 20000 x 20000 RGB floats.
        {"bitmap size", "echo \"before\";\n\nbitmap b, floatRgb, (20000, 20000);\necho \"after\";\n",
         "Not enough memory: a bitmap of 20000 x 20000 pixels needs 4.47 GiB, the limit is 1.00 GiB", "line 3"},
        // What the bitmaps hold counts: three of 300 MiB fit the cap, the fourth not.
        {"bitmaps held",
         "bitmap a, floatRgba, (4096, 4800);\nbitmap b, floatRgba, (4096, 4800);\n"
         "bitmap c, floatRgba, (4096, 4800);\nbitmap d, floatRgba, (4096, 4800);\necho \"after\";\n",
         "Not enough memory: a bitmap of 4096 x 4800 pixels needs 300.00 MiB, the limit is 1.00 GiB, of which ",
         "line 4"},
        // 2^32 entries of 3 floats; and a map made small, then resized so.
        {"vertex map size", "echo \"before\";\nvertexMap v, 3, fixedSize, 4294967296;\necho \"after\";\n",
         "Not enough memory: a vertex map of 4294967296 entries of 3 values needs 48.00 GiB", "line 2"},
        {"vertex map resize",
         "vertexMap v, 3, fixedSize, 4;\nvertexMapOp v, resize, 4294967296;\necho \"after\";\n",
         "Not enough memory: a vertex map of 4294967296 entries of 3 values needs 48.00 GiB", "line 2"},
        {"motion vertex map size", "vertexMap v, 3, fixedSize, 200000000, 4;\necho \"after\";\n",
         "Not enough memory: a vertex map of 200000000 entries of 3 values needs 8.94 GiB", "line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LaunchResult r = run(c.script);
        ASSERT_TRUE(WIFEXITED(r.status)) << r.out;
        // The launcher's status of a memory refusal.
        EXPECT_EQ(WEXITSTATUS(r.status), 6) << r.out;
        EXPECT_NE(r.out.find(std::string("!!! Error in 'scene.zs' ") + c.where + "\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("!!! " + c.message), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("the limit is 1.00 GiB"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Rendering failed"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("bad_alloc"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("\nafter"), std::string::npos) << r.out;
    }
}

// A mesh whose smooth normals or displacement directions cannot be had
// fails its render with the size they asked for and the limit, instead of
// rendering flat (or without the mesh) and exiting 0. A 100 x 100 grid of
// quads has 40000 polygon corners: its smooth normals need more than 1 MiB,
// its displacement directions more than 2 MiB (where its normals fit), while
// the 16 x 16 picture and everything else fits.
TEST_F(MemoryBounds, MeshDataBeyondTheLimitFailTheRender)
{
    struct Case {
        const char* tag;  // the grid's tag settings
        const char* limitMb;
        const char* says;
    };
    const Case cases[] = {
        {"meshOp m, tag, 0, smoothing, 1, 1.0;\n", "1", "the smooth normals of 40000 polygon corners needs "},
        {"displaceMap d, (4, 4);\nmeshOp m, tag, 0, displaceMap, d;\nmeshOp m, tag, 0, displaceDepth, 0.1;\n"
         "meshOp m, tag, 0, displacePointUv, uv;\n",
         "2", "the displacement directions of 40000 polygon corners needs "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::remove((dir + "/grid.png").c_str());
        std::ofstream(dir + "/scene.zs")
            << "sett renderInfo, '';\nvertexMap p, 3, fixedSize, 10201;\nvertexMap uv, 2, fixedSize, 10201;\n"
               "var i = 0; var j = 0; var a = 0;\n"
               "while (j < 101) { i = 0; while (i < 101) {"
               " vertex3d p, j * 101 + i, (i * 0.01 - 0.5, j * 0.01 - 0.5, 0);"
               " vertex2d uv, j * 101 + i, (i * 0.01, j * 0.01); i = i + 1; } j = j + 1; }\n"
               "mesh m; meshOp m, points, p;\nj = 0;\n"
               "while (j < 100) { i = 0; while (i < 100) {"
               " a = j * 101 + i; meshAddPoly m, 0, {a + 101, a + 102, a + 1, a}; i = i + 1; } j = j + 1; }\n"
            << c.tag
            << "animOb \"grid\", typeMesh, m;\nlightAdd ambient, (1, 1, 1);\n"
               "camera perspective, (16, -16), 35, (0, 0, -3)@<>;\nsett outputTo, \"grid.png\";\nanim renderFrame, 0;\n"
               "echo \"after\";\n";
        const LaunchResult r = testutil::runLauncher("scene.zs", dir, "2>&1 </dev/null",
                                                     guardedEnvironment() + " ZORV_MEMORY_LIMIT_MB=" + c.limitMb);
        ASSERT_TRUE(WIFEXITED(r.status)) << r.out;
        EXPECT_EQ(WEXITSTATUS(r.status), 6) << r.out;
        EXPECT_NE(r.out.find(std::string("!!! Not enough memory: ") + c.says), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(std::string(", the limit is ") + c.limitMb + ".00 MiB"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("\nafter"), std::string::npos) << r.out;
        EXPECT_FALSE(std::ifstream(dir + "/grid.png").good()) << r.out;
    }
}

// The compute-engine and ray-cast commands through an engine instance: a
// unit sphere 5 units before a 256 x 256 camera of focal length 256, cast
// through the ray batches and checked against the analytic sphere.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/script/scriptsymbol.h"
#include "engine/zinstance.h"
#include "image/bitmap.h"
#include "raytrace/scene/sceneholder.h"
#include "render/computeengines.h"
#include "render/scene.h"
#include "tests/commands/instancescript.h"

namespace {

const char* kSphere =
    "texture c, color, (1, 1, 1); surface s, shaded, c; blend b, default;"
    "objectAdd sphere, (0, 0, 0), 1, s, b;"
    "camera perspective, (256, 256), 256, (0, 0, -5)@<>;";

// As on a machine without OpenCL (the device tests are in tests/render).
class RayCastScripts : public InstanceScriptTest {
protected:
    void SetUp() override
    {
        setOpenClLibraryName("libzorv-absent-opencl.so.1");
        InstanceScriptTest::SetUp();
    }
    void TearDown() override
    {
        InstanceScriptTest::TearDown();
        setOpenClLibraryName(nullptr);
    }
    Bitmap* bitmap(const char* name)
    {
        ScriptSymbolCore* core = symbolCore(parser->findByPath(name));
        held.emplace_back();
        if (!core || !core->getBitmap(held.back(), nullptr)) return nullptr;
        return static_cast<Bitmap*>(held.back().targetObject());
    }
    std::vector<ObjectRef> held;
};

TEST_F(RayCastScripts, CameraDepthsMatchTheSphere)
{
    ASSERT_EQ(run(std::string(kSphere) + "bitmap zb, floatGray, (2, 2); rayCast cameraZ, zb;"), 0) << logText();
    Bitmap* zb = bitmap("zb");
    ASSERT_NE(zb, nullptr);
    ASSERT_EQ(zb->width(), 256);
    ASSERT_EQ(zb->height(), 256);
    int finite = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if (zb->getPixelGray(x, y) < 3.4028235e38f) ++finite;
    EXPECT_EQ(finite, 8564);
    EXPECT_NEAR(zb->getPixelGray(128, 128), 4.0000768f, 1e-5f);
    EXPECT_NEAR(zb->getPixelGray(160, 128), 4.1834498f, 1e-5f);
}

// A node that places a copy of itself, half the size and 3 units along x:
// the copies sit at x = 0, 3, 4.5, 5.25 ... with radii 1, 1/2, 1/4, 1/8
// ..., and rays walk them down to the nesting limit ("sett
// instanceRecurse" when the node is made): the first n copies are there,
// the next is not. The
// camera's depth at each copy's centre column is the analytic distance to
// its sphere along that pixel's ray.
TEST_F(RayCastScripts, ANodeInstancingItselfShowsItsCopiesDownToTheNestingLimit)
{
    struct Copy {
        double x, r;
    };
    const Copy copies[] = {{0, 1}, {3, 0.5}, {4.5, 0.25}, {5.25, 0.125}};
    // Distance from the eye at (0, 0, -20) to the sphere along the ray
    // through the centre of pixel (column, 128) of a 256 x 256 image of
    // focal length 256, or -1 when the ray misses it.
    auto along = [](int column, const Copy& c) {
        const double d[3] = {column + 0.5 - 128.0, 0.5, 256.0};
        const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        const double u[3] = {d[0] / len, d[1] / len, d[2] / len};
        const double o[3] = {-c.x, 0.0, -20.0};  // the eye relative to the centre
        const double b = o[0] * u[0] + o[1] * u[1] + o[2] * u[2];
        const double cc = o[0] * o[0] + o[1] * o[1] + o[2] * o[2] - c.r * c.r;
        return b * b - cc < 0.0 ? -1.0 : -b - std::sqrt(b * b - cc);
    };
    for (int limit : {1, 3}) {
        SCOPED_TRACE(limit);
        held.clear();
        stopInstance();
        ASSERT_NO_FATAL_FAILURE(startInstance());
        // The limit is the node's from its making: it comes first.
        ASSERT_EQ(run("sett instanceRecurse, " + std::to_string(limit) +
                      "; group selectInstance, \"n\";"
                      "texture c, color, (1, 1, 1); surface s, shaded, c; blend b, default;"
                      "objectAdd sphere, (0, 0, 0), 1, s, b;"
                      "instanceAdd \"n\", (3, 0, 0)@axes((0.5, 0, 0), (0, 0.5, 0), (0, 0, 0.5));"
                      "group select; instanceAdd \"n\", (0, 0, 0)@<>;"
                      "camera perspective, (256, 256), 256, (0, 0, -20)@<>;"
                      "bitmap zb, floatGray, (2, 2); rayCast cameraZ, zb;"),
                  0)
            << logText();
        Bitmap* zb = bitmap("zb");
        ASSERT_NE(zb, nullptr);
        for (int i = 0; i < 4; ++i) {
            const int column = int(std::floor(128.0 + 256.0 * copies[i].x / 20.0));
            const double want = along(column, copies[i]);
            ASSERT_GT(want, 0.0) << i;
            const float got = zb->getPixelGray(column, 128);
            if (i < limit) EXPECT_NEAR(got, want, 2e-3 * want) << "copy " << i;
            else EXPECT_GE(got, 3.4028235e38f) << "copy " << i;
        }
    }
}

TEST_F(RayCastScripts, CameraMapsGiveTheSameDepthsAndHitsLieOnTheSphere)
{
    ASSERT_EQ(run(std::string(kSphere) +
                  "bitmap d, floatRgb, (1, 1); bitmap p, floatRgb, (1, 1); bitmap w, floatGray, (1, 1);"
                  "bitmap z1, floatGray, (1, 1); bitmap z2, floatGray, (1, 1); bitmap h, floatRgb, (1, 1);"
                  "rayCast camera, (0, 0), d, p, w; rayCast z, z2, d, p; rayCast cameraZ, z1;"
                  "rayCast zToHit, h, z2, d, p;"),
              0)
        << logText();
    Bitmap *z1 = bitmap("z1"), *z2 = bitmap("z2"), *h = bitmap("h"), *w = bitmap("w");
    ASSERT_TRUE(z1 && z2 && h && w);
    ASSERT_EQ(z2->width(), 256);
    ASSERT_EQ(h->width(), 256);
    EXPECT_GT(w->getPixelGray(10, 10), 0.0f);
    int hits = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            ASSERT_EQ(z1->getPixelGray(x, y), z2->getPixelGray(x, y)) << x << "," << y;
            if (!(z2->getPixelGray(x, y) < 3.4028235e38f)) continue;
            ++hits;
            const rgb q = h->getPixelRGB(x, y);
            EXPECT_NEAR(std::sqrt(double(q.r) * q.r + double(q.g) * q.g + double(q.b) * q.b), 1.0, 1e-5);
        }
    EXPECT_EQ(hits, 8564);
}

TEST_F(RayCastScripts, HitMapOfTheCamera)
{
    ASSERT_EQ(run(std::string(kSphere) + "bitmap h, floatRgb, (1, 1); rayCast cameraHit, h;"), 0) << logText();
    Bitmap* h = bitmap("h");
    ASSERT_NE(h, nullptr);
    const rgb miss = h->getPixelRGB(0, 0);
    EXPECT_EQ(miss.r, 3.4028235e38f);
    EXPECT_EQ(miss.b, 3.4028235e38f);
    const rgb c = h->getPixelRGB(128, 128);
    EXPECT_NEAR(c.b, -1.0f, 1e-4f);
}

TEST_F(RayCastScripts, MessagesAndErrors)
{
    EXPECT_NE(run("bitmap z, floatGray, (4, 4); bitmap d, floatRgb, (4, 4); bitmap p, floatRgb, (3, 4);"
                  "rayCast z, z, d, p;"),
              0);
    EXPECT_TRUE(logHas("Direction and position maps size does not match")) << logText();
    EXPECT_EQ(run("openCl platforms;"), 0);
    EXPECT_TRUE(logHas("**! OpenCL not found")) << logText();
    EXPECT_EQ(run("gpGpu useGpus; gpGpu listUsed;"), 0);
    EXPECT_TRUE(logHas("     engine id=CPU desc=Internal/CPU")) << logText();
    EXPECT_NE(run("gpGpu oct, \"x\", stats;"), 0);
    EXPECT_TRUE(logHas("Engine id not found")) << logText();
    EXPECT_EQ(run("gpGpu addDebug, \"d\"; rayCast hitToNormalQuick, d, d;"), 0);
    EXPECT_TRUE(logHas("addDebug does nothing")) << logText();
    EXPECT_TRUE(logHas("hitToNormalQuick computes nothing")) << logText();
}

// Only the keywords that look at an engine's tree build it; the others change
// the settings or reach a tree that exists.
TEST_F(RayCastScripts, EngineOctreeIsBuiltOnlyToBeLookedAt)
{
    ASSERT_EQ(run(kSphere), 0) << logText();
    ComputeEngineList* engines = computeEnginesOf(zi);
    ASSERT_NE(engines, nullptr);
    engines->append(new ComputeEngineC, "d");
    auto* scene = dynamic_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    SceneHolder* holder = scene->holder();
    ASSERT_NE(holder, nullptr);
    const size_t before = holder->collectOctrees(nullptr);
    for (const char* op :
         {"limits, 12, 2", "build, 0.5, (0, 0, 0), (0, 0, 0)", "flags, 0", "invalidate, (0, 0, 0, 0), (1, 1, 1, 1)"}) {
        ASSERT_EQ(run(std::string("gpGpu oct, \"d\", ") + op + ";"), 0) << op << logText();
        EXPECT_EQ(holder->collectOctrees(nullptr), before) << op;
    }
    for (const char* op : {"stats", "show", "explorer"}) {
        ASSERT_EQ(run(std::string("gpGpu oct, \"d\", ") + op + ";"), 0) << op << logText();
        EXPECT_EQ(holder->collectOctrees(nullptr), before + 1) << op;
        holder->emptyEngineTrees();
    }
    // "stats" reports the tree built with the settings "limits" gave.
    EXPECT_TRUE(logHas("GPGPU octree 2/12")) << logText();
}

TEST_F(RayCastScripts, EngineTableEdits)
{
    ASSERT_EQ(run("gpGpu clear; gpGpu listUsed;"), 0);
    EXPECT_TRUE(logHas("     <engines not configured>"));
    ASSERT_EQ(run("gpGpu addInternal, \"cpu2\"; gpGpu addInternal, \"cpu2\", 1, 2;"), 0);
    auto* list = computeEnginesOf(zi);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1u);
    auto* e = static_cast<ComputeEngineInternal*>(list->find("cpu2"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->cpuThreads, 1);
    EXPECT_EQ(e->complementaryThreads, 2);
    ASSERT_EQ(run("gpGpu remove, \"cpu2\"; gpGpu useInternal;"), 0);
    ASSERT_EQ(list->count(), 1u);
    EXPECT_NE(list->find("CPU"), nullptr);
    EXPECT_EQ(run("gpGpu addOpenCl, \"cl\", 0;"), 0);
    EXPECT_TRUE(logHas("**! Failed to add OpenCL engine")) << logText();
}

TEST_F(RayCastScripts, TimingLinesInOrder)
{
    ASSERT_EQ(run(std::string(kSphere) + "sett debug, 0x1000; bitmap zb, floatGray, (2, 2); rayCast cameraZ, zb;"), 0)
        << logText();
    const std::string t = logText();
    const size_t a = t.find("DBG kernels setup took : "), b = t.find("DBG input data init took : "),
                 c = t.find("DBG execute kernel took : ");
    ASSERT_NE(a, std::string::npos) << t;
    ASSERT_NE(b, std::string::npos) << t;
    ASSERT_NE(c, std::string::npos) << t;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
}

}  // namespace

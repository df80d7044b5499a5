// Shadow maps through the commands: "shadowMap" registers its map in the
// scene's bitmaps or refuses with "No memory", "lightAdd shadowMapPoint"
// takes only a shadow map, and a sphere over a plane lit through a map
// renders as under a point light with shadow rays, but for the pixels at
// the shadow's edge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/sceneinterfaces.h"
#include "engine/script/scriptsymbol.h"
#include "image/bitmap_templates.h"
#include "image/bitmapholder.h"
#include "lights/shadowmap.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "tests/commands/instancescript.h"

namespace {

class ShadowMapCommands : public InstanceScriptTest {
protected:
    std::string failure(const std::string& text)
    {
        log.lines.clear();
        EXPECT_EQ(run(text), 1) << text;
        return logText();
    }
    Scene& scene() { return *static_cast<Scene*>(zi->scene()); }
    ShadowMap* mapOf(const char* name)
    {
        ScriptSymbolCore* core = symbolCore(parser->findByPath(name));
        held = ObjectRef();
        if (!core || !core->getShadowMap(held, nullptr)) return nullptr;
        auto* b = dynamic_cast<Bitmap*>(held.targetObject());
        return b ? dynamic_cast<ShadowMap*>(b->asShadowMap()) : nullptr;
    }
    ObjectRef held;

    // The picture of the scene lit by the given light statement, rendered
    // on the given number of threads.
    std::vector<rgb> picture(int32_t threads, const std::string& light, int32_t w, int32_t h)
    {
        stopInstance();
        startInstance();
        const std::string script =
            "threads " + std::to_string(threads) + ";"
            "texture c, color, (0.8, 0.8, 0.8); surface s, shaded, c; blend solid, default;"
            "objectAdd wall, (0, -1, 0), (0, 1, 0), s, solid;"
            "objectAdd sphere, (0, 0.2, 0), 0.6, s, solid;" +
            light + "camera perspective, (" + std::to_string(w) + ", -" + std::to_string(h) + "), " +
            std::to_string(w) + ", (0, 2.5, -6)@<0, 20, 0>; render;";
        EXPECT_EQ(run(script), 0) << logText();
        std::vector<rgb> out;
        BitmapFloatRGB* b = scene().defaultView() ? scene().defaultView()->displayBuffer() : nullptr;
        EXPECT_NE(b, nullptr);
        if (!b) return out;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) out.push_back(b->getPixelRGB(x, y));
        return out;
    }
};

TEST_F(ShadowMapCommands, MapsAreRegisteredOrRefused)
{
    ASSERT_EQ(zi->scene()->bitmaps()->entryCount(), 0u);
    ASSERT_EQ(run("shadowMap sm, (1, 2, 3), (64.9, 32);"), 0) << logText();
    ShadowMap* map = mapOf("sm");
    ASSERT_NE(map, nullptr);
    BitmapHolder* holder = zi->scene()->bitmaps();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->entryCount(), 1u);  // the map, described as "symbol:sm"
    EXPECT_EQ(map->width(), 64);
    EXPECT_EQ(map->height(), 32);
    EXPECT_EQ(map->centre().z, 3.0f);
    EXPECT_FALSE(map->rendered());

    for (const char* bad : {"shadowMap z, (0, 0, 0), (0, 5);", "shadowMap z, (0, 0, 0), (100000, 100000);",
                            "shadowMap z, (0, 0, 0), (-4, 4);"})
        EXPECT_NE(failure(bad).find("No memory"), std::string::npos) << bad << "\n" << logText();
    EXPECT_EQ(parser->findByPath("z"), nullptr);

    ASSERT_EQ(run("displaceMap d, (4, 4);"), 0) << logText();
    EXPECT_NE(failure("lightAdd shadowMapPoint, d, (1, 1, 1);").find("Shadow map required"), std::string::npos)
        << logText();
    ASSERT_EQ(run("lightAdd shadowMapPoint, sm, (1, 1, 1); texture t, color, (1, 0, 0);"
                  "lightAdd shadowMapPointTextured, sm, t;"),
              0)
        << logText();
}

// The map (1024 x 512) decides what the shadow rays decided: the pictures
// agree except within a pixel of a change between lit and dark.
TEST_F(ShadowMapCommands, MapShadowsEqualRayShadowsButAtTheEdge)
{
    const int32_t w = 160, h = 120;
    const std::vector<rgb> rays = picture(1, "lightAdd point, (1.5, 3, -1), (0.9, 0.9, 0.9);", w, h);
    // The map renders over the instance's eight workers.
    const std::vector<rgb> map =
        picture(8, "shadowMap sm, (1.5, 3, -1), (1024, 512); lightAdd shadowMapPoint, sm, (0.9, 0.9, 0.9);", w, h);
    ASSERT_EQ(rays.size(), size_t(w) * size_t(h));
    ASSERT_EQ(map.size(), rays.size());
    ShadowMap* sm = mapOf("sm");
    ASSERT_NE(sm, nullptr);
    EXPECT_TRUE(sm->rendered());
    auto dark = [&](const std::vector<rgb>& p, int32_t x, int32_t y) {
        const rgb& c = p[size_t(y) * size_t(w) + size_t(x)];
        return c.r + c.g + c.b == 0.0f;
    };
    int32_t darkPixels = 0, edgePixels = 0, differing = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const rgb& a = rays[size_t(y) * size_t(w) + size_t(x)];
            const rgb& b = map[size_t(y) * size_t(w) + size_t(x)];
            if (y >= h / 2 && dark(rays, x, y)) ++darkPixels;  // the floor's shadow
            bool edge = false;
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t u = x + dx, v = y + dy;
                    if (u < 0 || v < 0 || u >= w || v >= h) continue;
                    edge = edge || dark(rays, u, v) != dark(rays, x, y) || dark(map, u, v) != dark(map, x, y);
                }
            const bool same = std::fabs(a.r - b.r) <= 1e-5f * std::fabs(a.r) + 1e-7f &&
                              std::fabs(a.g - b.g) <= 1e-5f * std::fabs(a.g) + 1e-7f;
            if (edge) ++edgePixels;
            if (!same) ++differing;
            if (!edge) {
                EXPECT_TRUE(same) << x << "," << y << ": " << a.r << " vs " << b.r;
            }
        }
    // The floor in the picture's lower half has a shadow, and its edge is a thin line.
    EXPECT_GT(darkPixels, 200);
    EXPECT_LT(edgePixels, darkPixels);
    RecordProperty("differing", differing);
    RecordProperty("edge", edgePixels);
}

}  // namespace

// "postProcess", "view postProcess" and the "postProcess" shader node: what
// each keyword builds from its arguments, the refusals, and the scene's
// filter applied to rendered frames.
#include <gtest/gtest.h>

#include <typeinfo>

#include "image/bitmap_templates.h"
#include "render/postprocessors.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "tests/commands/instancescript.h"
#include "tests/engine/engine_modules_env.h"

namespace {

// Runs postProcess scripts and then inspects the node that the scene holds as its filter, by
// concrete type, fields and requirement flags. Scene and symbols persist between runs within a
// test, so later scripts can use names declared by earlier ones, and a refused command can be
// checked by comparing the filter pointer before and after. The last test goes further and renders
// frames, counting bright pixels to see whether the filter took effect.
class PostProcessCommands : public InstanceScriptFilesTest {
protected:
    Scene* scene() { return dynamic_cast<Scene*>(zi->scene()); }
    MShaderNode* installed() { return scene() ? scene()->postProcessor() : nullptr; }
    // Gives null both when no filter is set and when it has another type, so callers check the
    // result before using it. The cast would also accept a class derived from T; where the exact
    // type matters, typeid is used instead.
    template <class T>
    T* installedAs()
    {
        MShaderNode* n = installed();
        EXPECT_NE(n, nullptr);
        return dynamic_cast<T*>(n);
    }
};

}  // namespace

// The mask's n x n weights land centred in the 5 x 5 kernel.
TEST_F(PostProcessCommands, FilterMaskSizes)
{
    // first is the row and column where the mask starts, (5 - n) / 2 rounded down. For n = 2 that
    // is 1, so the weights fill rows and columns 1 and 2; for n = 4 it is 0, and the last row and
    // column stay zero.
    const struct {
        const char* list;
        int32_t first, n;
    } cases[] = {{"{3}", 2, 1}, {"{1,2,3,4}", 1, 2}, {"{0,1,0,1,4,1,0,1,0}", 1, 3},
                 {"{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16}", 0, 4},
                 {"{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25}", 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        ASSERT_EQ(run(std::string("postProcess filter, ") + c.list + ";"), 0) << logText();
        p_filter* f = installedAs<p_filter>();
        ASSERT_NE(f, nullptr);
        for (int32_t r = 0; r < 5; ++r)
            for (int32_t col = 0; col < 5; ++col) {
                const int32_t i = r - c.first, j = col - c.first;
                const bool inside = i >= 0 && i < c.n && j >= 0 && j < c.n;
                float want = 0;
                if (inside) {
                    // The list's entry i * n + j.
                    const std::string list = c.list;
                    // Starts after the brace and skips one comma per entry; stof then stops at the
                    // next separator. In {1,2,3,4}, kernel cell (2, 1) gives i = 1, j = 0, so two
                    // commas are skipped, at becomes 5 and the wanted weight is 3.
                    int32_t k = 0, at = 1;
                    while (k < i * c.n + j) at = int32_t(list.find(',', size_t(at))) + 1, ++k;
                    want = std::stof(list.substr(size_t(at)));
                }
                EXPECT_EQ(f->kernel[r * 5 + col], want) << r << "," << col;
            }
    }
    // Eight weights: refused, and the scene keeps its filter.
    MShaderNode* before = installed();
    // Old lines are dropped so that the message found below can only come from the refused
    // command.
    log.lines.clear();
    EXPECT_NE(run("postProcess filter, {1,2,3,4,5,6,7,8};"), 0);
    EXPECT_TRUE(logHas("Bad filter mask size")) << logText();
    EXPECT_EQ(installed(), before);
}

TEST_F(PostProcessCommands, KeywordsBuildTheirFilters)
{
    ASSERT_EQ(run("postProcess gBlur, 2;"), 0) << logText();
    p_gblur* g = installedAs<p_gblur>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->size, 2.0f);
    EXPECT_EQ(g->kept, 0.0f);
    EXPECT_EQ(g->cutOff, 5.0f);
    ASSERT_EQ(run("postProcess gBlur, 2, 0.25;"), 0) << logText();
    // The optional second argument is stored as its complement: 0.25 gives 1 - 0.25 = 0.75. Left
    // out, as in the run before, kept is 0.
    EXPECT_EQ(installedAs<p_gblur>()->kept, 0.75f);

    // The order matters: the glow case declares bitmap i, which the dof and stereogram cases
    // reuse. saveZ and saveNormal build the same class, so only their flags, 0x40001 and 0x40002,
    // tell them apart here.
    const struct {
        const char* script;
        const std::type_info& type;
        uint32_t flags;
    } cases[] = {
        {"postProcess add, (0.1, 0.2, 0.3);", typeid(p_add), 0x20000},
        {"postProcess mult, (1, 0.5, 0.25);", typeid(p_mult), 0x20000},
        {"postProcess gamma, 2.2;", typeid(p_gamma), 0x20000},
        {"postProcess desaturate, 1;", typeid(p_desaturate), 0x20000},
        {"postProcess autoExp, 0.5;", typeid(p_autoexposure), 0x20000},
        {"postProcess histogramFix, 0.01, 0.99;", typeid(p_histogramfix), 0x20000},
        {"postProcess saveZ, \"z.hdr\";", typeid(p_savebuffer), 0x40001},
        {"postProcess saveNormal, \"n.hdr\";", typeid(p_savebuffer), 0x40002},
        {"postProcess saveImage, \"out.png\";", typeid(p_saveimage), 0x20000},
        {"postProcess setDirectionsMapFormat, 1;", typeid(p_compressDirectionMap), 0x20000},
        {"postProcess filter, {1};", typeid(p_filter), 0x60000},
        {"postProcess ca, -1, 1, 2, 5;", typeid(p_channelshift), 0x20000},
        {"bitmap i, floatRgb, (4, 4); postProcess glow, 0.5, 2, i;", typeid(p_glow), 0x40000},
        {"postProcess dof, 5, 0.5, 9, i;", typeid(p_dof), 0x40001},
        {"postProcess stereogram, i, 3;", typeid(p_stereogram), 0x40001},
        {"postProcess erode, 2;", typeid(p_erode), 0x40001},
        {"postProcess trimAlpha, 2;", typeid(p_trimAlpha), 0x40000},
        {"postProcess erodeAlpha, 0.5, 2;", typeid(p_erodeAlpha), 0x40000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_EQ(run(c.script), 0) << logText();
        // Must be fatal, because typeid on a dereferenced null pointer throws.
        ASSERT_NE(installed(), nullptr);
        EXPECT_EQ(typeid(*installed()), c.type);
        EXPECT_EQ(installed()->requirementFlags(), c.flags);
    }
    ASSERT_EQ(run("postProcess setDirectionsMapFormat, 0, 0;"), 0) << logText();
    EXPECT_FALSE(installedAs<p_compressDirectionMap>()->compress);
    EXPECT_FALSE(installedAs<p_compressDirectionMap>()->checkFirst);
}

// "shader" shares a named filter: the scene's filter is that very node.
TEST_F(PostProcessCommands, ShaderSharesTheNamedNode)
{
    ASSERT_EQ(run("shaderNode p, postProcess, desaturate, 0.5;"), 0) << logText();
    ASSERT_EQ(run("postProcess shader, p;"), 0) << logText();
    auto* d = installedAs<p_desaturate>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->amount, 0.5f);
    EXPECT_GE(d->useCount(), 2);  // the symbol's and the scene's
    log.lines.clear();
    // A texture symbol exists but is no postprocessor, so finding the name is not enough for the
    // command to succeed.
    EXPECT_NE(run("texture t, color, (1, 1, 1); postProcess shader, t;"), 0);
    EXPECT_TRUE(logHas("Postprocessor required") || logHas("required")) << logText();
}

// An argument that fails after the keyword leaves the scene's filter.
TEST_F(PostProcessCommands, RefusalsLeaveTheSceneFilter)
{
    ASSERT_EQ(run("postProcess gamma, 2; shaderNode d, dummy;"), 0) << logText();
    MShaderNode* before = installed();
    // An empty line means that only the failure itself is checked, not its wording. In the glow
    // case d is a shader node where a bitmap belongs; in the saveImage case the file name is good
    // and the argument after it is refused.
    const struct {
        const char* script;
        const char* line;
    } cases[] = {
        {"postProcess gamma, \"x\";", ""},
        {"postProcess glow, 0.5, 2, d;", "Bitmap required"},
        {"postProcess nosuch, 1;", ""},
        {"postProcess saveImage, \"a.png\", 17;", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        log.lines.clear();
        EXPECT_NE(run(c.script), 0);
        if (*c.line) {
            EXPECT_TRUE(logHas(c.line)) << logText();
        }
        // Compared with the node from before the loop, so a replacement by an earlier case would
        // also show up in the later ones.
        EXPECT_EQ(installed(), before);
    }
}

// A stereogram set by the script alone gets the depth it needs: its (black)
// pattern covers the lit frame as it does when the script asks for the
// depth buffer itself.
TEST_F(PostProcessCommands, StereogramGetsItsDepthUnasked)
{
    // Renders the same scene with extra spliced in just before the output settings and returns how
    // many pixels have red above 0.1. The lambda returns a value, so the fatal ASSERT macros
    // cannot be used in it; the loop condition tests b instead, and a missing buffer counts as 0.
    const auto litPixels = [&](const std::string& extra) {
        const std::string script = "bitmap i, floatRgb, (4, 4);"
                                   "texture w, color, (1, 1, 1); surface s, shaded, w; blend solid, default;"
                                   "objectAdd sphere, (0, 0, 0), 1, s, solid; lightAdd ambient, (1, 1, 1);"
                                   "background color, (0.5, 0.5, 0.5);"
                                   "camera perspective, (32, -24), 20, (0, 0, -5)@<0, 0, 0>;" +
                                   extra + "sett renderInfo, ''; sett outputTo, \"" + dir + "/f.png\"; render;";
        EXPECT_EQ(run(script), 0) << logText();
        BitmapFloatRGB* b = scene() && scene()->defaultView() ? scene()->defaultView()->displayBuffer() : nullptr;
        EXPECT_NE(b, nullptr);
        int lit = 0;
        for (int y = 0; b && y < b->height(); ++y)
            for (int x = 0; x < b->width(); ++x) lit += b->getPixelRGB(x, y).r > 0.1f;
        return lit;
    };
    // The baseline: the 0.5 background and the lit sphere both exceed 0.1, so all 768 pixels
    // count. It shows that the zeros below come from the stereogram and not from a dark scene.
    EXPECT_EQ(litPixels(""), 32 * 24);
    EXPECT_EQ(litPixels("postProcess stereogram, i, 3; sett buffersMask, (2^0)|(2^3);"), 0);
    // The instance is restarted so that the buffersMask set by the previous script cannot supply
    // the depth; the last render has to get it from the filter's own needs.
    stopInstance();
    ASSERT_NO_FATAL_FAILURE(startInstance());
    EXPECT_EQ(litPixels("postProcess stereogram, i, 3;"), 0);
}

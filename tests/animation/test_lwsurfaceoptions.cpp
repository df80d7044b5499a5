// LightWave surfaces rendered through the console launcher: what the object
// file's surface options and the mesh options do to the picture and to its
// extra buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/idcolour.h"
#include "core/vecmath.h"
#include "tests/render/launcherscript.h"
#include "tests/testutil.h"

namespace {

// Big-endian LWO2 pieces.
struct Lwo2Writer {
    static void u2(std::string& o, uint32_t v) { o += char((v >> 8) & 0xff), o += char(v & 0xff); }
    static void u4(std::string& o, uint32_t v) { u2(o, v >> 16), u2(o, v & 0xffff); }
    static void f4(std::string& o, float f)
    {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        u4(o, v);
    }
    static void sub(std::string& o, const char* id, const std::string& data)
    {
        o += id;
        u2(o, uint32_t(data.size()));
        o += data;
    }
    static std::string name(const char* s)  // NUL-terminated, padded to even
    {
        std::string n(s);
        n += '\0';
        if (n.size() % 2) n += '\0';
        return n;
    }
    static std::string value(float v)  // a channel value without envelope
    {
        std::string d;
        f4(d, v);
        u2(d, 0);
        return d;
    }
    void chunk(const char* id, const std::string& data)
    {
        body += id;
        u4(body, uint32_t(data.size()));
        body += data;
        if (data.size() % 2) body += '\0';
    }
    std::string file() const
    {
        std::string f = "FORM";
        u4(f, uint32_t(body.size() + 4));
        return f + "LWO2" + body;
    }
    std::string body;
};

// One layer of quads (four points each, in the order that faces -z) with
// one surface tag per quad; `surfaces` are the SURF chunks' bodies.
std::string quadsObject(const std::vector<std::string>& tags, const std::vector<std::vector<Vec3f>>& quads,
                        const std::vector<uint32_t>& tagOfQuad, const std::vector<std::string>& surfaces)
{
    Lwo2Writer w;
    std::string t;
    for (const std::string& s : tags) t += Lwo2Writer::name(s.c_str());
    w.chunk("TAGS", t);
    std::string layer;
    Lwo2Writer::u2(layer, 0), Lwo2Writer::u2(layer, 0);
    for (int k = 0; k < 3; ++k) Lwo2Writer::f4(layer, 0);
    layer += std::string("\0\0", 2);
    w.chunk("LAYR", layer);
    std::string pnts, pols = "FACE", ptag = "SURF";
    for (size_t q = 0; q < quads.size(); ++q) {
        for (const Vec3f& p : quads[q]) Lwo2Writer::f4(pnts, p.x), Lwo2Writer::f4(pnts, p.y), Lwo2Writer::f4(pnts, p.z);
        Lwo2Writer::u2(pols, 4);
        for (uint32_t i = 0; i < 4; ++i) Lwo2Writer::u2(pols, uint32_t(q * 4 + i));
        Lwo2Writer::u2(ptag, uint32_t(q)), Lwo2Writer::u2(ptag, tagOfQuad[q]);
    }
    w.chunk("PNTS", pnts);
    w.chunk("POLS", pols);
    w.chunk("PTAG", ptag);
    for (const std::string& s : surfaces) w.chunk("SURF", s);
    return w.file();
}

std::string white()
{
    std::string c;
    for (int k = 0; k < 3; ++k) Lwo2Writer::f4(c, 1);
    Lwo2Writer::u2(c, 0);
    return c;
}

// A matte white surface; with `options`, the engine's surface options
// shader whose data block is `options`.
std::string matteSurface(const char* surfaceName, const std::string& options = "")
{
    std::string s = Lwo2Writer::name(surfaceName) + std::string("\0\0", 2);
    Lwo2Writer::sub(s, "COLR", white());
    Lwo2Writer::sub(s, "DIFF", Lwo2Writer::value(1));
    if (!options.empty()) {
        // A shader layer on no channel: one on the colour channel would be
        // a layer of its stack, black without a host to evaluate it.
        std::string blok;
        Lwo2Writer::sub(blok, "SHDR", std::string("\x80\0", 2));
        Lwo2Writer::sub(blok, "FUNC", Lwo2Writer::name("Zorv3SurfaceOptions") + options);
        Lwo2Writer::sub(s, "BLOK", blok);
    }
    return s;
}

// The options block with only its "Control FG rays" row: on, Min = Max = n,
// threshold 0.
std::string gatherRaysBlock(int32_t n)
{
    std::string d;
    Lwo2Writer::u4(d, 2 * 4096 + 16);
    Lwo2Writer::u4(d, 1), Lwo2Writer::u4(d, uint32_t(n)), Lwo2Writer::u4(d, uint32_t(n));
    Lwo2Writer::f4(d, 0);
    Lwo2Writer::u4(d, 0);
    return d;
}

// The scene of the fixtures: the object 10000000 at the origin, the camera
// at (0, 0, -5) looking along +z (zoom 3.2, 160 x 120: 38.4 pixels per unit
// at the object), no lights; ambient light as given.
std::string sceneFile(const std::string& object, float ambient)
{
    std::string channels;
    const float objectKeys[9] = {0, 0, 0, 0, 0, 0, 1, 1, 1}, cameraKeys[6] = {0, 0, -5, 0, 0, 0};
    auto motion = [](const float* keys, int n) {
        std::string m = "NumChannels " + std::to_string(n) + "\n";
        for (int c = 0; c < n; ++c)
            m += "Channel " + std::to_string(c) + "\n{ Envelope\n  1\n  Key " + std::to_string(keys[c]) +
                 " 0 0 0 0 0 0 0 0\n  Behaviors 1 1\n}\n";
        return m;
    };
    return "LWSC\n5\n\nFirstFrame 1\nLastFrame 60\nFrameStep 1\nCurrentFrame 0\nFramesPerSecond 30\n\n"
           "LoadObjectLayer 1 10000000 " + object + "\nObjectMotion\n" + motion(objectKeys, 9) +
           "\nAmbientColor 1 1 1\nAmbientIntensity " + std::to_string(ambient) +
           "\n\nAddCamera 30000000\nCameraName Camera\nCameraMotion\n" + motion(cameraKeys, 6) +
           "ZoomFactor 3.2\nZoomType 1\nFrameSize 160 120\nPixelAspect 1\nAASamples 1\n"
           "Plugin CameraHandler 1 Perspective\nEndPlugin\n\nGlobalFrameSize 160 120\n";
}

using LwSurfaceOptionsLauncher = LauncherScriptTest;

// Mesh bit flag 0x20: the surface-id buffer shows each surface in a colour
// of its own that names it (the id of its name under its object's name),
// the object-id buffer the object's, the same in every render; without the
// bit both buffers stay black.
TEST_F(LwSurfaceOptionsLauncher, IdBuffersNameTheSurfacesAndTheObject)
{
    const std::vector<std::vector<Vec3f>> quads = {{{-1, 1, 0}, {0, 1, 0}, {0, -1, 0}, {-1, -1, 0}},
                                                   {{0, 1, 0}, {1, 1, 0}, {1, -1, 0}, {0, -1, 0}}};
    std::ofstream(dir + "/ids.lwo", std::ios::binary)
        << quadsObject({"Left", "Right"}, quads, {0, 1}, {matteSurface("Left"), matteSurface("Right")});
    std::ofstream(dir + "/ids.lws") << sceneFile("ids.lwo", 1.0f);
    auto render = [&](const char* bits, const std::string& out) {
        const LaunchResult r = script(std::string("sett renderInfo, '';\nmeshesOptions bitFlags, ") + bits +
                                      ";\nsett buffersMask, (2^0)|(2^18)|(2^20);\nlw sceneLoad, 'ids.lws';\n"
                                      "sett outputTo, '" + out + ".png';\nanim renderFrame, 0;\n");
        EXPECT_EQ(r.status, 0) << r.out;
    };
    const Vec3f left = idColour(idOfName("Left", idOfName("lw:10000000")));
    const Vec3f right = idColour(idOfName("Right", idOfName("lw:10000000")));
    const Vec3f object = idColour(idOfName("lw:10000000"));
    ASSERT_NE(left, right);
    auto expectPixel = [](Bitmap& b, int x, int y, const Vec3f& want, const char* what) {
        const rgb p = b.getPixelRGB(x, y);
        EXPECT_NEAR(p.r, want.x, 0.5f / 255) << what << " at " << x << "," << y;
        EXPECT_NEAR(p.g, want.y, 0.5f / 255) << what << " at " << x << "," << y;
        EXPECT_NEAR(p.b, want.z, 0.5f / 255) << what << " at " << x << "," << y;
    };
    for (const char* run : {"a", "b"}) {  // two renders: the same colours
        SCOPED_TRACE(run);
        render("0x20", run);
        std::unique_ptr<Bitmap> sfid = image(std::string(run) + "SFID.png"),
                                obid = image(std::string(run) + "OBID.png");
        ASSERT_TRUE(sfid && obid);
        // The quads cover x 41.6 to 118.4 and y 21.6 to 98.4; they meet at x 80.
        for (int y : {30, 60, 90}) {
            expectPixel(*sfid, 50, y, left, "surface id");
            expectPixel(*sfid, 75, y, left, "surface id");
            expectPixel(*sfid, 85, y, right, "surface id");
            expectPixel(*sfid, 110, y, right, "surface id");
            expectPixel(*obid, 50, y, object, "object id");
            expectPixel(*obid, 110, y, object, "object id");
        }
        expectPixel(*sfid, 10, 60, {0, 0, 0}, "background");
        expectPixel(*obid, 10, 60, {0, 0, 0}, "background");
    }
    render("0", "off");
    std::unique_ptr<Bitmap> off = image("offSFID.png");
    ASSERT_TRUE(off);
    expectPixel(*off, 50, 60, {0, 0, 0}, "without the bit");
}

// "Control FG rays" in the surface options block: a matte quad lit only by
// what its final gathering finds (a glowing panel behind the camera covers
// part of its hemisphere) is as noisy as its own ray count says, whatever
// the render's gathering settings ("fg rays, 16, 16"): the mean difference
// between neighbouring pixels falls ten-fold from 4 to 100 rays (0.13 to
// 0.013), and the mean level stays. Without the block the quad gathers the
// render's 16 rays (not the 256 the scene's GI parts hold until the render
// starts): noisier than 100 rays, less noisy than 4.
TEST_F(LwSurfaceOptionsLauncher, TheSurfacesGatherRaysSetItsNoise)
{
    auto noise = [&](int32_t rays) {  // 0: no options block
        const std::vector<std::vector<Vec3f>> quads = {{{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}},
                                                       {{20, 20, -10}, {0, 20, -10}, {0, -20, -10}, {20, -20, -10}}};
        std::string lamp = Lwo2Writer::name("Lamp") + std::string("\0\0", 2);
        Lwo2Writer::sub(lamp, "COLR", white());
        Lwo2Writer::sub(lamp, "DIFF", Lwo2Writer::value(0));
        Lwo2Writer::sub(lamp, "LUMI", Lwo2Writer::value(1));
        std::string sides;
        Lwo2Writer::u2(sides, 3);
        Lwo2Writer::sub(lamp, "SIDE", sides);
        const std::string n = std::to_string(rays);
        std::ofstream(dir + "/g" + n + ".lwo", std::ios::binary)
            << quadsObject({"Matte", "Lamp"}, quads, {0, 1},
                           {matteSurface("Matte", rays ? gatherRaysBlock(rays) : ""), lamp});
        std::ofstream(dir + "/g" + n + ".lws") << sceneFile("g" + n + ".lwo", 0.0f);
        const LaunchResult r = script("sett renderInfo, '';\nmeshesOptions diffuseModel, 40000;\n"
                                      "fg rays, 16, 16;\nlw sceneLoad, 'g" + n + ".lws';\n"
                                      "sett outputTo, 'g" + n + ".png';\nanim renderFrame, 0;\n");
        EXPECT_EQ(r.status, 0) << r.out;
        return redNoise("g" + n + ".png", 45, 114, 30, 90);
    };
    const auto few = noise(4), many = noise(100), scenes = noise(0);
    std::printf("gathered matte quad: neighbour difference %.4f at 4 rays, %.4f at 100, %.4f at the render's 16 "
                "(mean level %.3f, %.3f, %.3f)\n",
                few.first, many.first, scenes.first, few.second, many.second, scenes.second);
    EXPECT_GT(few.second, 0.05);  // the panel lights the quad
    EXPECT_NEAR(few.second, many.second, 0.03);
    EXPECT_NEAR(scenes.second, many.second, 0.03);
    EXPECT_GT(few.first, 3 * many.first);
    EXPECT_GT(scenes.first, 1.5 * many.first);
    EXPECT_LT(scenes.first, few.first / 1.5);
}

}  // namespace

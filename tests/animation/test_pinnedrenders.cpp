// Renders that no LightWave shading host takes part in, pinned bit for bit:
// the public LightWave scenes of Debian's assimp-testmodels and the sample
// scenes of scenes/, each small and on one thread, written as HDR files whose
// bytes must hash to the values in data/pinned_renders.txt (that file says
// how they were made).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/render/launcherscript.h"
#include "tests/testutil.h"

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// FNV-1a, 64 bits, as hex.
std::string fnv1a(const std::string& bytes)
{
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// "scene file" -> hash, from a pinned list ('#' lines are notes).
std::map<std::string, std::string> pinned(const char* list)
{
    const char* data = std::getenv("ZORV_TEST_DATA");
    std::map<std::string, std::string> out;
    if (!data) return out;
    std::istringstream in(readFile(std::string(data) + "/" + list));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string scene, file, hash;
        if (fields >> scene >> file >> hash) out[scene + " " + file] = hash;
    }
    return out;
}

class PinnedRenders : public LauncherScriptTest {
protected:
    // Runs the script in the scratch folder and compares every output with
    // its pinned hash.
    void expectPinned(const std::string& scene, const std::string& text, const std::vector<std::string>& outputs)
    {
        const LaunchResult r = script(text);
        ASSERT_EQ(r.status, 0) << scene << "\n" << r.out;
        for (const std::string& file : outputs) {
            const std::string bytes = readFile(dir + "/" + file);
            ASSERT_FALSE(bytes.empty()) << scene << " " << file;
            const auto it = pins.find(scene + " " + file);
            if (it == pins.end())
                ADD_FAILURE() << "no pinned hash: " << scene << " " << file << " " << fnv1a(bytes);
            else
                EXPECT_EQ(fnv1a(bytes), it->second) << scene << " " << file;
        }
    }

    std::map<std::string, std::string> pins = pinned("pinned_renders.txt");
};

// A key of one value at frame 0 on a channel of an LWSC motion.
std::string channel(int number, const char* value)
{
    return "Channel " + std::to_string(number) + "\n{ Envelope\n  1\n  Key " + value +
           " 0 0 0 0 0 0 0 0\n  Behaviors 1 1\n}\n";
}

// Every LightWave scene of the set that loads (the 5.6 file is no LWSC file),
// at 80 x 60, at frames before, on, between and after their keys.
TEST_F(PinnedRenders, PublicLightWaveScenes)
{
    ASSERT_FALSE(pins.empty());
    const std::string from = "/usr/share/assimp/models/LWS/";
    for (const char* name :
         {"move_x", "move_x_oldformat_6", "move_x_post_constant", "move_x_post_linear", "move_x_post_offset_repeat",
          "move_x_post_repeat", "move_x_post_reset", "move_xz_bezier", "move_xz_hermite", "move_xz_linear",
          "move_xz_spline", "move_xz_stepped", "move_y_pre_ofrep_post_osc"}) {
        SCOPED_TRACE(name);
        std::string text = readFile(from + name + ".lws");
        ASSERT_FALSE(text.empty());
        replaceAll(text, "FrameSize 640 480", "FrameSize 80 60");
        std::ofstream(dir + "/" + name + ".lws", std::ios::binary) << text;
        std::ofstream(dir + "/simple_cube.lwo", std::ios::binary) << readFile(from + "simple_cube.lwo");
        expectPinned(name,
                     std::string("threads 1;\nsett renderInfo, \"\";\nlw sceneLoad, \"") + name +
                         ".lws\";\nsett outputTo, \"f.hdr\";\nanim renderFrame, 0;\nanim renderFrame, 10;\n"
                         "anim renderFrame, 20;\nanim renderFrame, 45;\n",
                     {"f.hdr", "f00010.hdr", "f00020.hdr", "f00045.hdr"});
    }
}

// The sample scenes with their cameras made small (same field of view).
TEST_F(PinnedRenders, SampleScenes)
{
    ASSERT_FALSE(pins.empty());
    const char* root = std::getenv("ZORV_SOURCE_DIR");
    ASSERT_TRUE(root);
    struct Case {
        const char* name;
        const char* camera;
        const char* small;
        const char* output;
        std::vector<std::string> outputs;
    };
    const Case cases[] = {
        {"first", "(640, -480), 700", "(80, -60), 87.5", "\"first.png\"", {"first.hdr"}},
        {"anim", "(320, -240), 400", "(80, -60), 100", "\"anim.png\"",
         {"anim.hdr", "anim00001.hdr", "anim00002.hdr", "anim00003.hdr", "anim00004.hdr"}},
        {"cornell", "(300, -300), 352", "(40, -40), 47", "\"cornell.hdr\"", {"cornell.hdr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = readFile(std::string(root) + "/scenes/" + c.name + ".zs");
        ASSERT_NE(text.find(c.camera), std::string::npos);
        ASSERT_NE(text.find(c.output), std::string::npos);
        replaceAll(text, c.camera, c.small);
        replaceAll(text, c.output, "\"" + c.outputs[0] + "\"");
        expectPinned(c.name, "threads 1;\nsett renderInfo, '';\n" + text, c.outputs);
    }
}

// The public earth objects under ambient light at 80 x 50, each layer's
// mapping as its file has it (planar, cylindrical and spherical along X, Y
// and Z, with sizes and wraps, and a UV map), and the planar one along Z also
// as a cubic (3) and a front (4) projection (its PROJ value changed). The
// object is turned (heading 0.4, pitch 0.3) and stretched 1.3 along X: the
// layers fold its frame into their mappings, which these pin bit for bit.
TEST_F(PinnedRenders, PublicMappingModes)
{
    pins = pinned("pinned_mappings.txt");
    ASSERT_FALSE(pins.empty());
    const std::string from = "/usr/share/assimp/models/LWO/LWO2/MappingModes/";
    for (const char* image : {"earthSpherical.jpg", "earthCylindric.jpg"})
        std::ofstream(dir + "/" + image, std::ios::binary) << readFile(from + image);
    std::ofstream(dir + "/earth.lws")
        << "LWSC\n5\n\nFirstFrame 1\nLastFrame 1\nFramesPerSecond 30\n\n"
           "LoadObjectLayer 1 10000000 earth.lwo\nShowObject 7 -1 1 1 1\nObjectMotion\nNumChannels 9\n" +
               channel(0, "0") + channel(1, "0") + channel(2, "0") + channel(3, "0.4") + channel(4, "0.3") +
               channel(6, "1.3") +
               "\nAmbientColor 1 1 1\nAmbientIntensity 1\n\nAddCamera 30000000\nCameraName Camera\n"
               "CameraMotion\nNumChannels 6\n" +
               channel(0, "0") + channel(1, "0") + channel(2, "-12") + "FrameSize 80 50\n";
    struct Case {
        const char* name;
        const char* file;
        int projection;  // -1: as the file has it
    };
    const Case cases[] = {
        {"earth_cylindrical_x", "earth_cylindrical_x", -1},
        {"earth_cylindrical_x_scale_222_wrap_21", "earth_cylindrical_x_scale_222_wrap_21", -1},
        {"earth_cylindrical_y", "earth_cylindrical_y", -1},
        {"earth_cylindrical_y_scale_111", "earth_cylindrical_y_scale_111", -1},
        {"earth_cylindrical_y_scale_111_wrap_21", "earth_cylindrical_y_scale_111_wrap_21", -1},
        {"earth_cylindrical_z", "earth_cylindrical_z", -1},
        {"earth_planar_x", "earth_planar_x", -1},
        {"earth_planar_y", "earth_planar_y", -1},
        {"earth_planar_z", "earth_planar_z", -1},
        {"earth_planar_z_scale_111", "earth_planar_z_scale_111", -1},
        {"earth_spherical_x", "earth_spherical_x", -1},
        {"earth_spherical_x_scale_222_wrap_22", "earth_spherical_x_scale_222_wrap_22", -1},
        {"earth_spherical_y", "earth_spherical_y", -1},
        {"earth_spherical_z", "earth_spherical_z", -1},
        {"earth_spherical_z_wrap_22", "earth_spherical_z_wrap_22", -1},
        {"earth_uv_cylindrical_y", "earth_uv_cylindrical_y", -1},
        {"earth_planar_z_cubic", "earth_planar_z", 3},
        {"earth_planar_z_front", "earth_planar_z", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = readFile(from + c.file + ".lwo");
        ASSERT_FALSE(bytes.empty());
        if (c.projection >= 0) {
            const size_t proj = bytes.find("PROJ");
            ASSERT_NE(proj, std::string::npos);
            bytes[proj + 7] = char(c.projection);
        }
        std::ofstream(dir + "/earth.lwo", std::ios::binary | std::ios::trunc) << bytes;
        expectPinned(c.name,
                     "threads 1;\nsett renderInfo, \"\";\nlw sceneLoad, \"earth.lws\";\n"
                     "sett outputTo, \"f.hdr\";\nanim renderFrame, 0;\n",
                     {"f.hdr"});
    }
}

}  // namespace

// Saves that fail, through the console launcher: a picture, a GI file or a
// mesh that the disk refuses fails its statement with the reason, ends the
// script and the launcher's run as failed, and never leaves a broken file or
// destroys the good one it was to replace.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/render/launcherscript.h"

namespace {

using FailedSaves = LauncherScriptTest;

const char* const kScene =
    "texture g, color, (0.6, 0.6, 0.6); surface gs, shaded, g; blend solid, default;\n"
    "lightAdd point, (-3, 5, -4), (1, 1, 1); objectAdd sphere, (0, 0, 0), 1, gs, solid;\n"
    "sett renderInfo, '';\n";

// A full device takes no byte: even a picture that fits the C library's
// buffer (64 x 48 pixels) fails, and so does a filter's picture.
TEST_F(FailedSaves, AFullDeviceFailsTheStatementWithTheReason)
{
    const struct {
        const char* statements;
        const char* message;
    } cases[] = {
        {"camera perspective, (64, -48), 60, (0, 0, -5)@<>; sett outputTo, '/dev/full', png; render;",
         "**! Failed to save rendered image '/dev/full': No space left on device"},
        {"camera perspective, (64, -48), 60, (0, 0, -5)@<>; sett outputTo, '/dev/full', hdr; render;",
         "**! Failed to save rendered image '/dev/full': No space left on device"},
        {"camera perspective, (640, -480), 600, (0, 0, -5)@<>; sett outputTo, '/dev/full', bmp; render;",
         "**! Failed to save rendered image '/dev/full': No space left on device"},
        {"camera perspective, (64, -48), 60, (0, 0, -5)@<>; postProcess saveImage, \"/dev/full\", png;"
         "sett outputTo, 'frame.png'; render;",
         "**! Failed to save '/dev/full': No space left on device"},
        {"fg save, \"/dev/full\";", "**! Cannot write GI file '/dev/full': No space left on device"},
        {"vertexMap qp, 3, fixedSize, 3; vertex3d qp, 0, (0, 0, 0); vertex3d qp, 1, (1, 0, 0);"
         "vertex3d qp, 2, (0, 1, 0); mesh q; meshOp q, points, qp; meshAddPoly q, 0, {0, 1, 2};"
         "meshOp q, export, \"/dev/full\", json;",
         "Failed to export mesh: No space left on device"},
        {"vertexMap qp, 3, fixedSize, 3; vertex3d qp, 0, (0, 0, 0); vertex3d qp, 1, (1, 0, 0);"
         "vertex3d qp, 2, (0, 1, 0); mesh q; meshOp q, points, qp; meshAddPoly q, 0, {0, 1, 2};"
         "meshOp q, saveScript, \"/dev/full\";",
         "Failed to export mesh: No space left on device"},
    };
    for (const auto& c : cases) {
        const LaunchResult r = script(std::string(kScene) + c.statements + "\necho 'went on';\n");
        EXPECT_NE(r.status, 0) << c.statements << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.statements << "\n" << r.out;
        EXPECT_EQ(r.out.find("went on"), std::string::npos) << c.statements << "\n" << r.out;
    }
    // A log file is written as the script runs: the run goes on, and its end
    // says that the file lost lines.
    const LaunchResult log = script("sett logFile, \"/dev/full\";\necho 'went on';\n");
    EXPECT_NE(log.status, 0) << log.out;
    EXPECT_NE(log.out.find("went on\n**! The log file is incomplete: No space left on device\n"), std::string::npos)
        << log.out;
}

// A save that cannot succeed is refused before the render, with its reason
// first: a name outside the folders the scene may write, and a folder on a
// read-only disk (mounted in a namespace of its own). Nothing renders.
TEST_F(FailedSaves, ASaveThatCannotSucceedIsRefusedBeforeTheRender)
{
    const bool namespaces = testutil::runShell("unshare -rm true 2>/dev/null").status == 0;
    ASSERT_EQ(system(("mkdir -p '" + dir + "/cwd/ro' '" + dir + "/out'").c_str()), 0);
    const std::string launcher = "env -u ZORV_ALLOW_WRITE -u ZORV_UNRESTRICTED_IO '" + testutil::binDir() +
                                 ZORV_LAUNCHER_NAME "' -l '" + testutil::binDir() + "' scene.zs; echo status=";
    const struct {
        const char* output;
        bool readOnly;
        const char* reason;
    } cases[] = {
        {"../out/pic.png", false, "' is refused: it is outside the folders this scene may write (see --allow-write)\n"},
        {"ro/pic.bmp", true, "!!! Cannot save to 'ro/pic.bmp': folder 'ro' takes no new file: Read-only file system\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        if (c.readOnly && !namespaces) {
            std::printf("no mount namespace here: the read-only folder is not tried\n");
            continue;
        }
        std::ofstream(dir + "/cwd/scene.zs") << kScene << "camera perspective, (32, -24), 60, (0, 0, -5)@<>;\n"
                                             << "sett outputTo, '" << c.output << "';\nrender;\n";
        const std::string run = c.readOnly
                                    ? "unshare -rm sh -c \"mount -t tmpfs -o ro tmpfs ro && " + launcher + "\\$?\""
                                    : launcher + "$?";
        const LaunchResult r = testutil::runShell("cd '" + dir + "/cwd' && { " + run + "; } 2>&1 </dev/null");
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Frame rendering done"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Permission denied"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("status=0"), std::string::npos) << r.out;
    }
    EXPECT_FALSE(std::ifstream(dir + "/out/pic.png").good());
}

// On a real 16 KiB file system (mounted in a namespace of its own): a picture
// that does not fit fails, the good picture it was to replace keeps its
// bytes, and no partial file is left beside it. A picture that fits replaces
// the old one.
TEST_F(FailedSaves, FullFileSystemKeepsTheOldPicture)
{
    if (testutil::runShell("unshare -rm true 2>/dev/null").status != 0)
        GTEST_SKIP() << "no mount namespace for a small file system here";
    const std::string script = dir + "/scene.zs";
    std::ofstream(script) << kScene
                          << "camera perspective, (64, -48), 60, (0, 0, -5)@<>; sett outputTo, 'full/pic.bmp'; render;\n"
                          << "camera perspective, (640, -480), 600, (0, 0, -5)@<>; sett outputTo, 'full/pic.bmp';"
                          << "render;\n";
    const std::string launcher = "'" + testutil::binDir() + ZORV_LAUNCHER_NAME "' -l '" + testutil::binDir() + "'";
    const LaunchResult r = testutil::runShell(
        "cd '" + dir + "' && mkdir full && unshare -rm sh -c \"mount -t tmpfs -o size=16k tmpfs full && " + launcher +
        " scene.zs; echo status=\\$?; ls -A full; cp full/pic.bmp small.bmp\" 2>&1 </dev/null");
    EXPECT_NE(r.out.find("No space left on device"), std::string::npos) << r.out;
    // The launcher's status of a failed save.
    EXPECT_NE(r.out.find("status=4\npic.bmp\n"), std::string::npos) << r.out;
    // The file left in place is the first, small picture, whole.
    std::unique_ptr<Bitmap> kept = image("small.bmp");
    ASSERT_NE(kept, nullptr) << r.out;
    EXPECT_EQ(kept->width(), 64);
    EXPECT_EQ(kept->height(), 48);
}

}  // namespace

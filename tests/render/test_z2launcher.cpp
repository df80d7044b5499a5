// Previous-version blocks in scripts run by the console launcher: what the
// blocks print, how an error inside one is reported (file, line, the line's
// text, the marker), and the output settings a block gives a rendered image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/render/launcherscript.h"
#include "tests/toolcheck.h"
#include "tests/testutil.h"

namespace {

using Z2Launcher = LauncherScriptTest;

// The launcher's output as lines, without the blank ones.
std::vector<std::string> linesOf(const std::string& out)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

TEST_F(Z2Launcher, BlocksPrintTheirWarningsOnceAndInOrder)
{
    const LaunchResult r = script(
        "echo \"start\";\n"
        "z2 {\n"
        "rem a remark\n% percent\n' quote\n/ slash\n"
        "shadowmap 1 2\nshadowmap 3\n"
        "foo bar\n"
        "threads 2\n"
        "}\n"
        "z2 { shadowmap 4 }\n"
        "echo \"end\";\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::string> expected = {"start",
                                               "**! Z2 command 'shadowmap' not supported and ignored.",
                                               "**! Unknown Z2 command 'foo'",
                                               "**! Unknown Z2 command 'bar'",
                                               "*** Threads : 2",
                                               "end"};
    EXPECT_EQ(linesOf(r.out), expected) << r.out;
}

// An error inside a block stops the script and is reported against the line
// that failed, in the system's four-line form.
TEST_F(Z2Launcher, ErrorsInsideABlockNameTheirLine)
{
    const struct {
        const char* block;
        int line;
        const char* text;
        const char* message;
    } cases[] = {
        {"rem first\nundersample 31\n", 3, "undersample 31", "imp_data_err"},
        {"\n\naxes a x y z\n", 4, "axes a x y z", "Unsupported axis syntax"},
        {"threads 1\nmeshpoints nothing p\n", 3, "meshpoints nothing p", "Unknown symbol 'nothing'"},
        {"autophotons global 1\nplanar 1 5\n", 3, "planar 1 5", "imp_data_err"},
        {"include 'no/such/file.z2'\n", 2, "include 'no/such/file.z2'", "File not found"},
    };
    for (const auto& c : cases) {
        const LaunchResult r = script(std::string("z2 {\n") + c.block + "}\necho \"never\";\n");
        EXPECT_NE(r.status, 0) << c.block << r.out;
        const std::vector<std::string> lines = linesOf(r.out);
        size_t at = 0;
        while (at < lines.size() && lines[at].rfind("!!! Error", 0) != 0) ++at;
        ASSERT_LE(at + 4, lines.size()) << c.block << r.out;
        EXPECT_EQ(lines[at], "!!! Error in '" + dir + "/scene.zs' line " + std::to_string(c.line)) << r.out;
        EXPECT_EQ(lines[at + 1], std::string("!!! ") + c.text) << r.out;
        // The marker: "^" under the failing token or the statement, "_" up to the error.
        const std::string marker = lines[at + 2];
        EXPECT_EQ(marker.rfind("!!! ", 0), 0u) << r.out;
        EXPECT_EQ(marker.find_first_not_of(" _^", 4), std::string::npos) << r.out;
        EXPECT_EQ(std::count(marker.begin(), marker.end(), '^'), 1) << r.out;
        EXPECT_LE(marker.size(), lines[at + 1].size()) << r.out;
        EXPECT_EQ(lines[at + 3], std::string("!!! ") + c.message) << r.out;
        EXPECT_EQ(r.out.find("never"), std::string::npos) << r.out;
    }
}

// The output name and format of a block reach the rendered file: a JPEG of
// the asked quality.
TEST_F(Z2Launcher, OutputToAndFormatGiveAJpegOfThatQuality)
{
    ASSERT_TRUE(toolcheck::have({"identify"}));
    const LaunchResult r = script(
        "texture grey, color, (0.8, 0.8, 0.8);\n"
        "surface s, shaded, grey;\n"
        "blend b, default;\n"
        "objectAdd sphere, (0, 0, 0), 1, s, b;\n"
        "camera perspective, (160, -120), 200, (0, 0, -5)@<>;\n"
        "lightAdd ambient, (0.5, 0.5, 0.5);\n"
        "z2 {\noutputto \"z.jpg\"\noutputformat jpg 90\n}\n"
        "render;\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("*** Output format : "), std::string::npos) << r.out;
    const std::string cmd = "identify -format '%m %Q %w %h' '" + dir + "/z.jpg' 2>&1";
    EXPECT_EQ(testutil::runShell(cmd).out, "JPEG 90 160 120") << r.out;
}

}  // namespace

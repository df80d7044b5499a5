// The "fs", "showInfo" and "net" commands through the launcher: scripts run
// from files in a scratch directory, their console output compared.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/net_test_server.h"
#include "tests/net/net_client.h"
#include "tests/testutil.h"

namespace {

class FileCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.make("fs"));
        dir = scratch.path();
    }
    void TearDown() override { scratch.remove(); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name)
    {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs the script and answers its console lines (CR removed).
    std::vector<std::string> run(const std::string& script, const std::vector<std::string>& env = {})
    {
        write("script.zs", script + "\n");
        nettest::EngineProcess engine;
        // Run in the scratch folder, where the scripts may write.
        engine.workDir = dir;
        EXPECT_TRUE(engine.start({path("script.zs")}, env));
        status = engine.wait();
        EXPECT_GE(status, 0) << engine.output;
        std::vector<std::string> lines;
        std::istringstream in(engine.output);
        for (std::string line; std::getline(in, line);) {
            line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
            lines.push_back(line);
        }
        return lines;
    }
    static bool has(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static std::string joined(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        return all;
    }

    testutil::ScratchDir scratch;
    std::string dir;
    int status = 0;
};

TEST_F(FileCommands, CopyNeverOverwritesAndReportsMissingFiles)
{
    write("a", "first");
    write("b", "second");
    auto out = run("fs copy,'" + path("a") + "','" + path("b") + "';\nfs copy,'" + path("a") + "','" + path("c") +
                   "';\necho 'copied';\nfs copy,'" + path("missing") + "','" + path("d") + "';");
    EXPECT_TRUE(has(out, "**! File '" + path("b") + "' already exists")) << joined(out);
    EXPECT_EQ(read("a"), "first");
    EXPECT_EQ(read("b"), "second");
    EXPECT_EQ(read("c"), "first");
    EXPECT_TRUE(has(out, "copied"));
    EXPECT_TRUE(has(out, "!!! File '" + path("missing") + "' not found")) << joined(out);
}

// Network copies that fail say why, fail the run, and leave neither the
// destination nor its partial file behind; a password in the name is never
// shown.
TEST_F(FileCommands, CopyThatFailsLeavesNothingBehind)
{
    const std::string python = nettest::findPython();
    ASSERT_FALSE(python.empty()) << "missing package python3 (tools/deps.sh installs it)";
    nettest::Server server;
    ASSERT_EQ(server.start(python, "net_http_server.py", {dir}), "");
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port);
    struct Case {
        std::string source;
        std::vector<std::string> env;
        std::string line;
    } cases[] = {
        {base + "/raw/short", {}, "!!! Reading '" + base + "/raw/short' failed: the body ended after 10 of 100 bytes"},
        {base + "/raw/endless", {"ZORV_NET_READ_MAX_MB=1"},
         "!!! Reading '" + base + "/raw/endless' failed: more than 1 MB (ZORV_NET_READ_MAX_MB)"},
        {base + "/raw/drip", {"ZORV_NET_READ_TIMEOUT=0.3"},
         "!!! Reading '" + base + "/raw/drip' failed: took longer than 0.3 s (ZORV_NET_READ_TIMEOUT)"},
        {base + "/raw/loop", {}, "!!! Reading '" + base + "/raw/loop' failed: too many redirects (5), the last to '/raw/loop'"},
        {base + "/raw/longext", {},
         "!!! Reading '" + base + "/raw/longext' failed: a broken chunked body (a chunk size line longer than 64 KB)"},
        {"http://127.0.0.1:1/x", {}, "!!! Reading 'http://127.0.0.1:1/x' failed: connection refused by 127.0.0.1:1"},
        {"ftp://render:s3cret@127.0.0.1:1/x", {},
         "!!! Reading 'ftp://render:***@127.0.0.1:1/x' failed: connection refused by 127.0.0.1:1"},
    };
    for (const Case& c : cases) {
        auto out = run("fs copy,'" + c.source + "','c';", c.env);
        EXPECT_TRUE(has(out, c.line)) << joined(out);
        EXPECT_NE(status, 0) << c.source;
        EXPECT_EQ(joined(out).find("s3cret"), std::string::npos) << joined(out);
        std::vector<std::string> left;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != ".." &&
                    std::string(e->d_name) != "script.zs")
                    left.push_back(e->d_name);
            closedir(d);
        }
        EXPECT_TRUE(left.empty()) << c.source << ": " << joined(left);
    }
    auto out = run("bitmap b, load, 'ftp://render:s3cret@127.0.0.1:1/x.png';");
    EXPECT_TRUE(has(out, "!!! Unable to load bitmap 'ftp://render:***@127.0.0.1:1/x.png': connection refused by "
                         "127.0.0.1:1"))
        << joined(out);
    EXPECT_EQ(joined(out).find("s3cret"), std::string::npos) << joined(out);
    // An endless body of text is no image: the load gives up after its first
    // bytes instead of reading up to the size limit.
    out = run("bitmap b, load, '" + base + "/raw/endless';", {"ZORV_NET_READ_MAX_MB=1"});
    EXPECT_TRUE(has(out, "!!! Unable to load bitmap '" + base +
                             "/raw/endless': not an image file this program reads: its first 512 bytes are text"))
        << joined(out);
    EXPECT_NE(status, 0);
}

TEST_F(FileCommands, HexCatRowsAndItsRowSizeLimits)
{
    std::string bytes;
    for (int i = 0; i < 30; ++i) bytes += static_cast<char>(i < 26 ? 'A' + i : i);
    write("thirty", bytes);
    auto out = run("fs hexCat,'" + path("thirty") + "';");
    std::string first;
    for (int i = 0; i < 26; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", 'A' + i);
        first += hex;
    }
    EXPECT_TRUE(has(out, first + " ABCDEFGHIJKLMNOPQRSTUVWXYZ")) << joined(out);
    EXPECT_TRUE(has(out, "1a1b1c1d" + std::string(44, ' ') + " ....")) << joined(out);
    for (const char* size : {"0", "4097"}) {
        out = run("fs hexCat,'" + path("thirty") + "'," + size + ";");
        EXPECT_TRUE(has(out, "!!! Bad argument")) << size << "\n" << joined(out);
    }
    out = run("fs hexCat,'" + path("thirty") + "',4096;");
    EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const std::string& l) { return l.rfind("4142", 0) == 0; }), 1);
    out = run("fs hexCat,'" + path("none") + "';");
    EXPECT_TRUE(has(out, "**! File not found"));
}

TEST_F(FileCommands, CatEndsLinesAtCrLfPairsAndSingleEnds)
{
    write("crlf", "one\r\ntwo\r\n");
    write("lflf", "x\n\ny");
    auto out = run("echo '<';\nfs cat,'" + path("crlf") + "';\necho '|';\nfs cat,'" + path("lflf") +
                   "';\necho '>';");
    const std::string all = joined(out);
    EXPECT_NE(all.find("<\none\ntwo\n\n|\nx\n\ny\n>\n"), std::string::npos) << all;
}

TEST_F(FileCommands, AppendStringReportsWhatItCannotWrite)
{
    write("log", "a");
    auto out = run("fs appendString,'" + path("log") + "','bc';\nfs appendString,'" + path("no/such/dir/f") +
                   "','x';");
    EXPECT_EQ(read("log"), "abc");
    EXPECT_TRUE(has(out, "*** Appending string to file '" + path("log") + "'")) << joined(out);
    EXPECT_TRUE(has(out, "!!! File '" + path("no/such/dir/f") + "' cannot be written")) << joined(out);
}

TEST_F(FileCommands, ListCountsFilesAndDirectories)
{
    write("f1", "12345");
    write(".hidden", "x");
    mkdir(path("sub").c_str(), 0755);
    mkdir(path("empty").c_str(), 0755);
    auto out = run("fs list,'" + dir + "';\nfs list,'" + path("empty") + "';\nfs list,'" + path("gone") + "';");
    EXPECT_TRUE(has(out, "           5 f1")) << joined(out);
    EXPECT_TRUE(has(out, "            [sub]")) << joined(out);
    EXPECT_TRUE(has(out, "--- '" + dir + "' has 2 files and 2 subdirs")) << joined(out);
    EXPECT_TRUE(has(out, "--- '" + path("empty") + "' is empty"));
    EXPECT_TRUE(has(out, "--- '" + path("empty") + "' has 0 files and 0 subdirs"));
    EXPECT_TRUE(has(out, "**! '" + path("gone") + "' not found"));
}

TEST_F(FileCommands, SearchPathOperations)
{
    auto out = run("fs pathAdd,'" + dir + "';\nfs pathShow;\nfs pathRemove,'" + dir + "';\necho 'removed';\nfs pathShow;");
    const std::string all = joined(out);
    const size_t firstShow = all.find("--- Path:");
    const size_t removed = all.find("removed");
    ASSERT_NE(firstShow, std::string::npos) << all;
    EXPECT_NE(all.substr(firstShow, removed - firstShow).find(dir), std::string::npos) << all;
    EXPECT_EQ(all.find(dir, removed), std::string::npos) << all;
}

// Each topic lists what the script made: two groups with their objects and
// light, two views, the shared vertex maps with their use counts (a mesh is
// the second user of one; a redeclared name leaves one entry) and a sky.
// Without an argument the topic is the scene.
TEST_F(FileCommands, ShowInfoTopics)
{
    const char* const scene =
        "texture t, color, (0.5, 0.5, 0.5); surface s, shaded, t; blend b, default;\n"
        "objectAdd sphere, (0, 0, 5), 1, s, b;\n"
        "group select, \"side\"; lightAdd point, (0, 4, 0), (1, 1, 1); group select;\n"
        "view select, \"second\";\n"
        "vertexMap pts, 3, fixedSize, 4; vertexMap uv, 2; vertexMap uv, 2;\n"
        "mesh m; meshOp m, points, pts;\n"
        "shOb sky, physky, (0.3, 1, -0.5), 3, 1.5, <40, 10, 0>;\n";
    auto out = run(std::string(scene) + "showInfo; showInfo views; showInfo vertexMaps; showInfo shared;");
    const std::string text = joined(out);
    const std::string expected =
        "--- Scene\n"
        "     Object groups (2)\n"
        "      Default group ''\n"
        "       Objects (1)\n"
        "      Group 'side'\n"
        "       Lights (1)\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    for (const char* line : {"      Groups     : 2", "      Objects    : 1", "      Lights     : 1", "--- Views",
                             "     <default_view> 640x400", "     second 640x400 active", "--- Vertex maps",
                             "     pts uc:2", "     uv uc:1", "--- Other objects", "     physky1:sky uc:1"})
        EXPECT_TRUE(has(out, line)) << line << "\n" << text;
    EXPECT_EQ(std::count(out.begin(), out.end(), "     uv uc:1"), 1) << text;

    // "all" lists every part in its order, the symbols last.
    out = run(std::string(scene) + "showInfo all;");
    const std::string all = joined(out);
    const char* const order[] = {"--- Anim\n--- Scene\n", "      Group 'side'\n", "--- Views\n", "     second",
                                 "--- Photon maps\n--- Final gather maps\n--- Bitmaps\n", "--- Vertex maps\n",
                                 "     pts uc:2\n", "--- Fiber packs\n--- Other\n", "     physky1:sky uc:1\n",
                                 "--- Symbols"};
    size_t at = 0;
    for (const char* part : order) {
        const size_t found = all.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\n" << all;
        at = found;
    }
    out = run("showInfo bitmaps; showInfo vertexMaps;");
    EXPECT_TRUE(has(out, "--- Bitmaps"));
    EXPECT_EQ(out.back(), "--- Vertex maps") << joined(out);
}

TEST_F(FileCommands, NetHelpListsItsFlags)
{
    auto out = run("help net;");
    EXPECT_TRUE(has(out, "    GfxOnServer               | 0x1       - Show render preview on server")) << joined(out);
    EXPECT_TRUE(has(out, "    SuppressOutputToClient    | 0x2       - Don't send output to client"));
    EXPECT_TRUE(has(out, "    LogOutputOnServer         | 0x4       - Show render log on server"));
    EXPECT_TRUE(has(out, "   Starts File Transfer Protocol server"));
    // What a client gets is said where the server is explained.
    EXPECT_NE(joined(out).find("with the rights of the user who started it"), std::string::npos) << joined(out);
}

}  // namespace

// Network reads from hostile servers, through the launcher: FTP servers that
// stop answering on the control connection, HTTP servers that trickle, stall
// or never end a header line. Every wait ends at its limit or on a signal,
// with a line that says why; a picture is asked for once. The servers
// (tests/net/hostile_server.py) run on 127.0.0.1 and report what they
// received, which is what the tests wait on before they send a signal.
#include <gtest/gtest.h>
#include <dirent.h>
#include <signal.h>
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

const char* const kIntLine = "!!! Script parsing interrupted by user.";
const char* const kTermLine = "!!! Script parsing ended by SIGTERM (signal 15).";

class HostilePeers : public ::testing::Test {
protected:
    void SetUp() override
    {
        python = nettest::findPython();
        ASSERT_FALSE(python.empty()) << "missing package python3 (tools/deps.sh installs it)";
        ASSERT_TRUE(scratch.make("hostile"));
        dir = scratch.path();
    }
    void TearDown() override
    {
        server.stop();
        scratch.remove();
    }
    void startServer(const std::vector<std::string>& args)
    {
        server.stop();
        ASSERT_EQ(server.start(python, "../net/hostile_server.py", args), "");
        base = "127.0.0.1:" + std::to_string(server.port);
    }
    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    // Starts the script in the launcher, in the scratch folder.
    void launch(const std::string& script, const std::vector<std::string>& env = {})
    {
        write("script.zs", script + "\n");
        engine = std::make_unique<nettest::EngineProcess>();
        engine->workDir = dir;
        ASSERT_TRUE(engine->start({dir + "/script.zs"}, env));
    }
    // Runs the script to its end: its exit status.
    int run(const std::string& script, const std::vector<std::string>& env = {})
    {
        launch(script, env);
        if (!engine) return -1;
        return engine->wait();
    }
    bool hasLine(const std::string& line) const
    {
        std::istringstream in(engine->output);
        for (std::string l; std::getline(in, l);) {
            l.erase(std::remove(l.begin(), l.end(), '\r'), l.end());
            if (l == line) return true;
        }
        return false;
    }
    // The names in the scratch folder besides the script.
    std::vector<std::string> leftFiles() const
    {
        std::vector<std::string> left;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d)) {
                const std::string name = e->d_name;
                if (name != "." && name != ".." && name != "script.zs") left.push_back(name);
            }
            closedir(d);
        }
        return left;
    }
    static int count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    std::string python;
    testutil::ScratchDir scratch;
    std::string dir;
    nettest::Server server;
    std::string base;
    std::unique_ptr<nettest::EngineProcess> engine;
};

// The FTP control connection's reads have the data's limits: a server that
// never greets, never answers RETR or never confirms the transfer is given
// up on at the stall limit, one that greets for ever at the time limit; a
// refusal gives its code and what it means.
TEST_F(HostilePeers, FtpControlRepliesHaveTheReadLimits)
{
    struct Case {
        const char* mode;
        std::string env;
        std::string why;
    } cases[] = {
        {"nobanner", "ZORV_NET_READ_STALL=0.5", "timed out: the server sent nothing for 0.5 s (ZORV_NET_READ_STALL)"},
        {"noretr", "ZORV_NET_READ_STALL=0.5", "timed out: the server sent nothing for 0.5 s (ZORV_NET_READ_STALL)"},
        {"no226", "ZORV_NET_READ_STALL=0.5", "timed out: the server sent nothing for 0.5 s (ZORV_NET_READ_STALL)"},
        {"dripbanner", "ZORV_NET_READ_TIMEOUT=1", "took longer than 1 s (ZORV_NET_READ_TIMEOUT)"},
        {"550", "", "the FTP server answered RETR with 550 (the file is unavailable: not found, or no access): No such file"},
    };
    for (const Case& c : cases) {
        startServer({"ftp", c.mode, "payload"});
        if (HasFatalFailure()) return;
        const std::string name = "ftp://" + base + "/f.bin";
        std::vector<std::string> env;
        if (!c.env.empty()) env.push_back(c.env);
        EXPECT_EQ(run("fs copy,'" + name + "','out.bin';", env), 3) << c.mode << "\n" << engine->output;
        EXPECT_TRUE(hasLine("!!! Reading '" + name + "' failed: " + c.why)) << c.mode << "\n" << engine->output;
        EXPECT_TRUE(leftFiles().empty()) << c.mode;
    }
    // The whole transfer still works.
    startServer({"ftp", "good", "payload"});
    EXPECT_EQ(run("fs copy,'ftp://" + base + "/f.bin','out.bin';"), 0) << engine->output;
    std::ifstream in(dir + "/out.bin", std::ios::binary);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "payload");
}

// A signal ends every wait of the control connection, with the default
// limits: Ctrl+C with 130 and its line, SIGTERM with 143 and its.
TEST_F(HostilePeers, SignalsEndFtpControlWaits)
{
    struct Case {
        const char* mode;
        const char* event;
    } cases[] = {{"nobanner", "CONNECTED"}, {"noretr", "RETR"}, {"no226", "DATA-SENT"}};
    for (const Case& c : cases) {
        for (int signal : {SIGINT, SIGTERM}) {
            startServer({"ftp", c.mode, "payload"});
            if (HasFatalFailure()) return;
            launch("fs copy,'ftp://" + base + "/f.bin','out.bin';");
            ASSERT_TRUE(server.waitForLine(c.event)) << c.mode;
            kill(engine->processId(), signal);
            const int status = engine->wait();
            EXPECT_EQ(status, 128 + signal) << c.mode << "\n" << engine->output;
            EXPECT_TRUE(hasLine(signal == SIGINT ? kIntLine : kTermLine)) << c.mode << "\n" << engine->output;
            EXPECT_TRUE(leftFiles().empty()) << c.mode;
        }
    }
}

// A picture over HTTP is asked for once, however many readers try it; the
// time limit holds while bytes trickle in, the stall limit at its value.
TEST_F(HostilePeers, HttpPictureLoadsAskOnceAndKeepTheirLimits)
{
    write("pixels.ppm", std::string("P6\n2 1\n255\n") + std::string("\xff\x00\x00\x00\x00\xff", 6));
    startServer({"http", dir});
    if (HasFatalFailure()) return;
    const std::string url = "http://" + base;
    struct Case {
        std::string path;
        std::string env;
        int status;
        std::string line;
    } cases[] = {
        {"/file/pixels.ppm", "", 0, ""},
        {"/noise", "", 5, "not an image file this program reads, or a damaged one"},
        {"/trickle", "ZORV_NET_READ_TIMEOUT=1", 5, "took longer than 1 s (ZORV_NET_READ_TIMEOUT)"},
        {"/stallbin", "ZORV_NET_READ_STALL=0.5", 5, "timed out: the server sent nothing for 0.5 s (ZORV_NET_READ_STALL)"},
    };
    int gets = 0;
    for (const Case& c : cases) {
        std::vector<std::string> env;
        if (!c.env.empty()) env.push_back(c.env);
        const int status = run("bitmap b, load, '" + url + c.path + "'; echo 'loaded';", env);
        if (c.status == 0) {
            EXPECT_EQ(status, 0) << engine->output;
            EXPECT_TRUE(hasLine("loaded")) << engine->output;
        } else {
            EXPECT_NE(status, 0) << c.path;
            EXPECT_TRUE(hasLine("!!! Unable to load bitmap '" + url + c.path + "': " + c.line))
                << c.path << "\n" << engine->output;
        }
        ++gets;
        ASSERT_TRUE(server.waitForLine("GET " + c.path));
    }
    // Each load's request, and no other.
    EXPECT_EQ(count(server.stop(), "GET "), gets);
}

// A header line that never ends is reported as such, not as the status of
// the line before it.
TEST_F(HostilePeers, HttpHeaderLineThatNeverEnds)
{
    startServer({"http", dir});
    if (HasFatalFailure()) return;
    const std::string name = "http://" + base + "/endlessheader";
    EXPECT_EQ(run("fs copy,'" + name + "','out.bin';"), 3) << engine->output;
    EXPECT_TRUE(hasLine("!!! Reading '" + name +
                        "' failed: the server's HTTP header (status 200) is longer than 64 KB: a line that never ends"))
        << engine->output;
    EXPECT_TRUE(leftFiles().empty());
}

// A download broken off by Ctrl+C is removed at once: its partial file
// (gigabytes of a fast endless body) is not written out to the disk first,
// which held the exit for seconds. A finished one is, before it takes its
// name. A probe preloaded into the launcher records what is synced.
TEST_F(HostilePeers, AnInterruptedDownloadIsRemovedWithoutWritingItOut)
{
    write("small.bin", "small file");
    startServer({"http", dir});
    if (HasFatalFailure()) return;
    testutil::ScratchDir logDir;
    ASSERT_TRUE(logDir.make("fsynclog"));
    const std::string log = logDir.path() + "/fsync.log";
    const std::vector<std::string> env = {"LD_PRELOAD=" ZORV_FSYNC_PROBE, "ZORV_FSYNC_LOG=" + log,
                                          "ASAN_OPTIONS=verify_asan_link_order=0"};
    auto synced = [&] {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    EXPECT_EQ(run("fs copy,'http://" + base + "/file/small.bin','copy.bin';", env), 0) << engine->output;
    EXPECT_NE(synced().find("/.copy.bin."), std::string::npos) << "the probe saw no sync of a finished copy: "
                                                               << synced();
    unlink((dir + "/copy.bin").c_str());
    unlink((dir + "/small.bin").c_str());
    unlink(log.c_str());
    launch("fs copy,'http://" + base + "/fast','big.bin';", env);
    ASSERT_TRUE(server.waitForLine("GET /fast"));
    // Once the partial file holds some megabytes.
    for (bool big = false; !big;) {
        for (const std::string& name : leftFiles()) {
            struct stat st {};
            if (stat((dir + "/" + name).c_str(), &st) == 0 && st.st_size >= (64 << 20)) big = true;
        }
        if (!big) usleep(20000);
    }
    kill(engine->processId(), SIGINT);
    EXPECT_EQ(engine->wait(), 130) << engine->output;
    EXPECT_TRUE(hasLine(kIntLine)) << engine->output;
    EXPECT_TRUE(leftFiles().empty());
    EXPECT_EQ(synced().find(".part"), std::string::npos) << synced();
    logDir.remove();
}

}  // namespace

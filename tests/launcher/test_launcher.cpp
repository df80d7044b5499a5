// The console launcher run as a program, with the stand-in engine placed in
// the folders it searches.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <fstream>
#include <string>

namespace {

bool copyFile(const std::string& from, const std::string& to, bool executable) {
    {
        std::ifstream in(from, std::ios::binary);
        std::ofstream out(to, std::ios::binary);
        out << in.rdbuf();
        if (!in.good() || !out.good()) return false;
    }
    return !executable || system(("chmod +x '" + to + "'").c_str()) == 0;
}

struct RunResult {
    std::string out;
    int status;
};

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zorv_launcher_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        for (const char* sub : {"/prog", "/engine", "/work"})
            ASSERT_EQ(system(("mkdir '" + root + sub + "'").c_str()), 0);
        ASSERT_TRUE(copyFile(std::string(getenv("ZORV_BIN_DIR")) + "/zorv3l_64", root + "/prog/zorv3l_64", true));
        ASSERT_TRUE(copyFile(ZORV_FAKE_ENGINE_DIR "/zorv3_64.so", root + "/engine/zorv3_64.so", false));
    }
    void TearDown() override { ASSERT_EQ(system(("rm -rf '" + root + "'").c_str()), 0); }

    // Runs the launcher from cwd with standard input not a terminal.
    RunResult run(const std::string& cwd, const std::string& args) {
        std::string cmd = "cd '" + cwd + "' && '" + root + "/prog/zorv3l_64' " + args + " </dev/null 2>&1";
        RunResult r;
        FILE* p = popen(cmd.c_str(), "r");
        char buf[512];
        while (p && fgets(buf, sizeof buf, p)) r.out += buf;
        int status = p ? pclose(p) : -1;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    std::string root;
};

TEST_F(LauncherTest, NoEngineAnywhere) {
    RunResult r = run(root + "/work", "-l /nonexistent scene.lws");
    EXPECT_EQ(r.out,
              "!!! Unable to load Zorv library (use -l zorvLibDir/ option)\n"
              "    Press enter to continue\n");
    EXPECT_NE(r.status, 0);
}

TEST_F(LauncherTest, ArgumentsQuotedAndSent) {
    struct Case {
        const char* args;
        const char* line;
    } cases[] = {
        {"-l ../engine a.txt -p 4", "zorv command [ \"a.txt\" \"-p\" \"4\"] mode 256\n"},
        {"-l ../engine", "zorv command [] mode 256\n"},
        // Only "-l" itself takes a folder; "-lx" is an argument like others.
        {"-l ../engine -lx y", "zorv command [ \"-lx\" \"y\"] mode 256\n"},
        // The first folder that holds an engine wins.
        {"-l /nonexistent -l ../engine s", "zorv command [ \"s\"] mode 256\n"},
        {"'two words' -l ../engine", "zorv command [ \"two words\"] mode 256\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = run(root + "/work", c.args);
        EXPECT_EQ(r.out, c.line);
        EXPECT_EQ(r.status, 0);
    }
}

TEST_F(LauncherTest, SearchesOwnFolderThenCurrent) {
    // From the engine's folder as current directory.
    RunResult r = run(root + "/engine", "a");
    EXPECT_EQ(r.out, "zorv command [ \"a\"] mode 256\n");
    EXPECT_EQ(r.status, 0);
    // Beside the program, run from elsewhere; "-l" as the last argument is ignored.
    ASSERT_TRUE(copyFile(root + "/engine/zorv3_64.so", root + "/prog/zorv3_64.so", false));
    r = run(root + "/work", "b -l");
    EXPECT_EQ(r.out, "zorv command [ \"b\"] mode 256\n");
    EXPECT_EQ(r.status, 0);
    // With engines in both, the program's own folder wins over the current
    // directory, so a library lying in the working directory is not picked up.
    r = run(root + "/engine", "where");
    EXPECT_EQ(r.out, "zorv command [ \"where\"] mode 256\nloaded from " + root + "/prog/zorv3_64.so\n");
}

TEST_F(LauncherTest, EngineErrorGivesNonZeroExit) {
    RunResult r = run(root + "/work", "-l ../engine fail.lws");
    EXPECT_EQ(r.out, "zorv command [ \"fail.lws\"] mode 256\n");
    EXPECT_EQ(r.status, 1);
}

TEST_F(LauncherTest, RefusesArgumentWithDoubleQuote) {
    RunResult r = run(root + "/work", "-l ../engine 'a\"b' c");
    EXPECT_EQ(r.out.find("zorv command"), std::string::npos);
    EXPECT_NE(r.out.find("a\"b"), std::string::npos);
    EXPECT_NE(r.status, 0);
}

}  // namespace

// The engine command line and the log file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/module.h"
#include "core/textstream.h"
#include "engine/enginemodules.h"
#include "engine/zinstance.h"
#include "engine/zmain.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/testutil.h"

namespace {

class Lines : public PGTextStreamBuffer {
public:
    Lines() : PGTextStreamBuffer(nullptr) {}
    void newLineOut(const char* text) override { lines.emplace_back(text); }
    // Matches a whole line exactly, so expected texts must include their indent and prefix.
    bool has(const std::string& line) const
    {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    // Ends each line with a newline, which lets a search for "\n" plus text check that the text
    // starts a line. It also serves as the failure message.
    std::string all() const
    {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }
    std::vector<std::string> lines;
};

// The instance is given pointers to `texts` and `out`, so TearDown deletes it while both members
// still exist. The fixture retains both for itself, because they are members and not heap objects
// that a last release could free.
struct CommandLine : ::testing::Test {
    PTBase texts{nullptr};
    Lines out;
    zinstance* inst = nullptr;

    void SetUp() override
    {
        texts.retain();
        out.retain();
        inst = new zinstance(nullptr, &texts, &out, nullptr, nullptr, nullptr);
        inst->reset(1);
    }
    void TearDown() override { delete inst; }

    // `failed`: the exit status expected, 3 when a script or "-c" text fails.
    void run(std::vector<const char*> args, int32_t failed = 0)
    {
        // The first argument stands for the program name. The array has no null entry at its end,
        // so its size is the only bound the callee gets.
        std::vector<char*> argv;
        for (const char* a : args) argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(processCommandLine(*inst, static_cast<int32_t>(argv.size()), argv.data()), failed);
    }
};

// An empty line is kept as an empty string, which the header checks rely on; a file that cannot be
// opened gives an empty list.
std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream f(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(f, l);) lines.push_back(l);
    return lines;
}

}  // namespace

TEST_F(CommandLine, UnknownOptionAndUsage)
{
    // An unknown option is a usage error (2) before anything runs: the -c
    // text after it never executes.
    run({"/usr/bin/zorv3l_64", "-x", "-c", "echo 'ran';"}, 2);
    EXPECT_TRUE(out.has("!!! Unknown option -x (try -h)")) << out.all();
    EXPECT_FALSE(out.has("ran")) << out.all();
    EXPECT_FALSE(out.has("    Usage: zorv3l_64 [filename]   (read scene from file)")) << out.all();
    out.lines.clear();
    // The bad option now follows the -c text, so this passes only if the whole line is checked
    // before any of it runs.
    run({"/usr/bin/zorv3l_64", "-c", "echo 'ran';", "-q"}, 2);
    EXPECT_TRUE(out.has("!!! Unknown option -q (try -h)")) << out.all();
    EXPECT_FALSE(out.has("ran")) << out.all();
    // -h, -help and --help show the usage.
    for (const char* help : {"-h", "-help", "--help"}) {
        out.lines.clear();
        run({"/usr/bin/zorv3l_64", help});
        EXPECT_TRUE(out.has("    Usage: zorv3l_64 [filename]   (read scene from file)")) << help << out.all();
        // The options line up under "[filename]": "    Usage: " takes 11 columns, the space after
        // the name one more, and "zorv3l_64" 9. The column therefore moves with the length of the
        // program name, which is shown without its directory.
        EXPECT_TRUE(out.has(std::string(12 + 9, ' ') + "[-c command] (execute Zorv command)")) << out.all();
        EXPECT_TRUE(out.has(std::string(12 + 9, ' ') + "[-h, --help] (show help)")) << out.all();
        // The launcher's own option, which its command lines use.
        EXPECT_TRUE(out.has(std::string(12 + 9, ' ') + "[-l dir]     (folder of the engine library)")) << out.all();
        // "-h" counted: no interactive start.
        EXPECT_FALSE(out.has("    Starting interactive mode. Type 'help' for help.")) << help << out.all();
    }
}

TEST_F(CommandLine, NothingProcessedShowsAboutUsageAndStartsInteractive)
{
    // An empty program name falls back to "zorv". The -l option and its folder are consumed with a
    // warning but do not count as work done, so the usage and the interactive start still follow.
    run({"", "-l", "/opt/lib"});
    EXPECT_TRUE(out.has("**! Library path '/opt/lib' ignored. This Zorv is statically linked.")) << out.all();
    EXPECT_TRUE(out.has("    Usage: zorv [filename]   (read scene from file)")) << out.all();
    EXPECT_TRUE(out.has("    Starting interactive mode. Type 'help' for help.")) << out.all();
    ASSERT_FALSE(out.lines.empty());
    // rfind at position 0 is a prefix test; the rest of the line is left unchecked.
    EXPECT_EQ(out.lines[1].rfind("--- Zorv 3.0 OB7 Linux ", 0), 0u) << out.all();
    EXPECT_NE(out.all().find("\n    Homepage    : "), std::string::npos) << out.all();
    EXPECT_NE(out.all().find("/512\n    Modules     : "), std::string::npos) << out.all();
}

TEST_F(CommandLine, CommandTextsEchoAndAFailureStopsUnlessIgnored)
{
    // The text is echoed with its blanks trimmed and the missing ";" added, labelled with its
    // place in argv. The failure ends the line with 3, so -h is never reached.
    run({"zorv", "-c", "  bogus statement  ", "-h"}, 3);
    EXPECT_TRUE(out.has("*** CommandLineArgV[2]: bogus statement;")) << out.all();
    EXPECT_FALSE(out.has("    Usage: zorv [filename]   (read scene from file)")) << out.all();

    out.lines.clear();
    // Ignoring errors goes on, and still answers the failure.
    run({"zorv", "-i", "-c", "bogus;", "-h"}, 3);
    EXPECT_FALSE(out.has("*** CommandLineArgV[3]: bogus;")) << out.all();   // ends with ";": no echo
    EXPECT_TRUE(out.has("    Usage: zorv [filename]   (read scene from file)")) << out.all();

    out.lines.clear();
    // The later command succeeds, yet the status still reports the file that could not be opened,
    // with 5 and not the 3 of a failing text.
    run({"zorv", "/nonexistent/scene.zs", "-c", "echo 'after';"}, 5);
    EXPECT_TRUE(out.has("!!! Cannot open '/nonexistent/scene.zs': No such file or directory")) << out.all();
    EXPECT_TRUE(out.has("after")) << out.all();   // a failing file does not end the line

    out.lines.clear();
    // A missing text is only a warning: run expects the default status of 0 here.
    run({"zorv", "-c"});
    EXPECT_TRUE(out.has("**! Command missing after -c, try -h")) << out.all();
}

TEST_F(CommandLine, LogFileHeaderAndSplitting)
{
    testutil::ScratchDir dir;
    ASSERT_TRUE(dir.make("log"));
    const std::string path = dir / "run.log";

    ASSERT_TRUE(startLog(*inst, path.c_str(), 0));
    EXPECT_TRUE(inst->debugFlags() & zinstance::debugLogFile);
    // The refused call must also leave no file behind, which the access check further down
    // confirms.
    EXPECT_FALSE(startLog(*inst, (dir / "other.log").c_str(), 0));   // one log at a time
    inst->log()->print("*** first line").endl(1);
    stopLog(*inst);
    EXPECT_FALSE(inst->debugFlags() & zinstance::debugLogFile);
    inst->log()->print("*** after the log").endl(1);

    const std::string stars(78, '*');
    std::vector<std::string> lines = readLines(path);
    // Four header lines (stars, title, stars, empty) and the one line printed while the log was
    // open. The line printed after stopLog is not among them.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], stars);
    EXPECT_EQ(lines[1].rfind("*** DBG Zorv log 3.0 OB7 Linux ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(sizeof(void*) == 8 ? " 64bit LE (" : " 32bit LE ("), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], stars);
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "*** first line");
    EXPECT_TRUE(out.has("*** first line"));      // the console still gets it
    EXPECT_TRUE(out.has("*** after the log"));
    EXPECT_EQ(access((dir / "other.log").c_str(), F_OK), -1);

    // Appending sets the new header off with an empty line.
    ASSERT_TRUE(startLog(*inst, path.c_str(), 2));
    stopLog(*inst);
    lines = readLines(path);
    // The 5 old lines, one empty separator and a new header of 4 lines.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], stars);
}

TEST_F(CommandLine, DefaultLogFileIsInTheCurrentDirectory)
{
    // A bare name without a folder, which the system resolves against the current directory when
    // it is opened.
    EXPECT_STREQ(defaultLogFileName, "zorv_log.txt");
}

// The self-test driver and the windowless platform tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/textstream.h"
#include "core/threads.h"
#include "gui/linux/platform_linux.h"
#include "gui/platform.h"
#include "gui/selftest.h"

namespace {

// Runs numbered self-tests without a window: runSelfTestNumber gets a context of output stream,
// thread group and platform, and the tests check its answer and the text it printed. The recorder
// below sorts that text by mode before passing it to its base. A second recorder serves as the
// platform's console, where the multip wrapper reports its refusals. That wrapper is shared by the
// whole process, so each test using it binds its own platform first and ends with setMode(6).
class Recorder : public PGTextStreamBuffer {
public:
    Recorder() : PGTextStreamBuffer(nullptr) {}
    // Flushed here because a virtual call still reaches this class's lineOut and the vectors still
    // exist; in the base destructor neither holds.
    ~Recorder() override { flushPending(); }
    void lineOut(char* text, int mode) override {
        // The text is copied before the base gets the writable pointer. Modes other than 0 and 1
        // are passed on unrecorded.
        if (mode == 1) lines.emplace_back(text);
        if (mode == 0) progress.emplace_back(text);
        PGTextStreamBuffer::lineOut(text, mode);
    }
    std::vector<std::string> lines, progress;
};

// A platform whose sleep returns at once.
class NoSleepPlatform : public MultBase {
public:
    // Reports success without waiting, so the clock test sees almost no time pass.
    bool sleep(int32_t) override { return true; }
};

// Matches by prefix because some lines end in measured values. A line shorter than the prefix does
// not match.
bool has(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& l : lines)
        if (l.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

}  // namespace

TEST(SelfTest, OutputStreamAndUnknownNumbers) {
    Recorder out;
    // The recorder is a local variable; this one count keeps balanced retain and release calls
    // from bringing it to zero.
    out.refCount = 1;
    MultBase platform;
    pgTestContext c{&out, nullptr, &platform};
    // An unknown number answers 1 in silence, so 1 alone does not prove that a test ran.
    EXPECT_EQ(runSelfTestNumber(&c, 7), 1);
    EXPECT_TRUE(out.lines.empty());
    EXPECT_TRUE(out.progress.empty());
    EXPECT_EQ(runSelfTestNumber(&c, 10), 1);
    ASSERT_EQ(out.lines.size(), 3u);
    EXPECT_EQ(out.lines[0], "### t=10 Output stream test.");
    EXPECT_EQ(out.lines[1], std::string("    i=4 f=0.941 d=0.94736 s=") + platform.platformName());
    EXPECT_EQ(out.lines[2], "    done");
    // Asserted because back() on an empty vector is undefined.
    ASSERT_FALSE(out.progress.empty());
    EXPECT_EQ(out.progress.back().substr(0, 17), "   line=1.04296");
}

TEST(SelfTest, ClockSeesASleepThatReturnsAtOnce) {
    Recorder out;
    out.refCount = 1;
    NoSleepPlatform platform;
    pgTestContext c{&out, nullptr, &platform};
    // The answer stays 1: a wait that was too short is reported only in the text.
    EXPECT_EQ(runSelfTestNumber(&c, 20), 1);
    EXPECT_TRUE(has(out.lines, "!!! Wait too fast! waited=")) << (out.lines.empty() ? "" : out.lines.back());
    EXPECT_TRUE(has(out.lines, "!!! Wait too fast!") && out.lines.back().find(" shouldWait=3000") != std::string::npos);
}

TEST(SelfTest, Threads) {
    Recorder out;
    out.refCount = 1;
    MultBase platform;
    // The test owns the group and deletes it after the last check; the other contexts here pass
    // null.
    EasyThreadsGroup* group = newThreadGroup();
    pgTestContext c{&out, group, &platform};
    EXPECT_EQ(runSelfTestNumber(&c, 30), 1);
    for (const char* l : {"    Thread creation and start test passed.", "    Basic mutex test passed.",
                          "    Basic semaphore test passed.", "    Testing EZ threads call threads=16", "    Done."})
        EXPECT_TRUE(has(out.lines, l)) << l;
    // The threads may print in any order, so each dash count from 0 to 15 is ticked off instead of
    // comparing positions.
    std::vector<bool> dashes(16, false);
    for (const std::string& l : out.lines) {
        // The length check comes first: it keeps back() off an empty string and the subtraction
        // below from wrapping.
        if (l.size() < 5 || l.back() != '*' || l.compare(0, 4, "    ") != 0) continue;
        // Four blanks and the star make 5, so "    ---*" with 8 characters gives n = 3.
        const size_t n = l.size() - 5;
        if (n < 16 && l.find_first_not_of('-', 4) == l.size() - 1) dashes[n] = true;
    }
    for (size_t i = 0; i < 16; ++i) EXPECT_TRUE(dashes[i]) << i;
    delete group;
}

TEST(SelfTest, GraphicalTestsWithoutFramesAnswerZero) {
    Recorder out;
    out.refCount = 1;
    MultBase platform;  // windowless: no frame factory, no toolkit base
    pgTestContext c{&out, nullptr, &platform};
    EXPECT_EQ(runSelfTestNumber(&c, 50), 0);
    EXPECT_EQ(runSelfTestNumber(&c, 55), 0);
    EXPECT_EQ(runSelfTestNumber(&c, 60), 0);
    EXPECT_EQ(runSelfTestNumber(&c, 165), 0);
    // Goes to the test's own stream; which of the four runs printed it is left open.
    EXPECT_TRUE(has(out.lines, "!!! PX Base not implemented"));
}

namespace {

// The Linux platform with its console stream replaced by a recorder.
class RecordingPT : public PTBase {
public:
    RecordingPT(MultBase* p, Recorder* r) : PTBase(p), recorder(r) {}
    PGTextStream* currentStream() override { return recorder; }
    Recorder* recorder;
};

class HeadlessLinux : public MultLinux {
public:
    HeadlessLinux() { console.refCount = 1; }
    PTBase* newPTBase() override { return new RecordingPT(this, &console); }
    // Destroyed before the MultLinux base, whose teardown must therefore not print through it.
    Recorder console;
};

}  // namespace

// Without a display nothing could ever close a window: the wrapper says so,
// tests 50, 60 and 165 answer 0 at once and test 55 runs off-screen.
TEST(SelfTest, HeadlessGraphics) {
    // Comes first, so that a display on the machine running the tests cannot turn this into real
    // windows.
    unsetenv("DISPLAY");
    HeadlessLinux platform;
    PGMultipWrapper& w = multipWrapper();
    w.bind(&platform);
    // Mode 7 is refused without a word and mode 4 with one console line; the check in between
    // shows which call printed it.
    EXPECT_FALSE(w.setMode(7));
    EXPECT_TRUE(platform.console.lines.empty());
    EXPECT_FALSE(w.setMode(4));
    ASSERT_EQ(platform.console.lines.size(), 1u);
    EXPECT_EQ(platform.console.lines[0], "PGMultipWrapper: Graphics not supported on this platform");
    EXPECT_EQ(w.font, nullptr);
    EXPECT_TRUE(w.setMode(6));

    Recorder out;
    out.refCount = 1;
    pgTestContext c{&out, nullptr, &platform};
    EXPECT_EQ(runSelfTestNumber(&c, 50), 0);
    EXPECT_EQ(runSelfTestNumber(&c, 55), 1);
    EXPECT_EQ(runSelfTestNumber(&c, 60), 0);
    EXPECT_EQ(runSelfTestNumber(&c, 165), 0);
    // Compared as a whole: a refusal text landing here instead of on the console would fail.
    EXPECT_EQ(out.lines, (std::vector<std::string>{"### t=50 Plot/Copy/Text/Anim test. Close window to continue.",
                                                   "### t=55 Open/close stress test.",
                                                   "### t=60 Frames and events test. Close any window to continue.",
                                                   "### t=165 Gadgets test. Close any window to continue."}));
    // Of the modes tried here, 6 is the one that succeeds without a display; it is set while the
    // platform still exists.
    w.setMode(6);
}

// The wrapper is the process's; a platform it was bound to may go (its
// factories with it) and another come: the wrapper then takes the new one
// and never touches the old one's stream or frame.
TEST(SelfTest, WrapperLetsGoOfAPlatformThatGoes) {
    unsetenv("DISPLAY");
    PGMultipWrapper& w = multipWrapper();
    {
        HeadlessLinux first;
        w.bind(&first);
        // Fails on purpose: the refusal makes the wrapper use first's console before that platform
        // goes.
        EXPECT_FALSE(w.setMode(4));
        EXPECT_EQ(first.console.lines.size(), 1u);
    }
    EXPECT_FALSE(w.bound);
    EXPECT_EQ(w.messages, nullptr);
    HeadlessLinux second;
    w.bind(&second);
    EXPECT_EQ(w.platform, &second);
    EXPECT_FALSE(w.setMode(4));
    ASSERT_EQ(second.console.lines.size(), 1u);
    EXPECT_EQ(second.console.lines[0], "PGMultipWrapper: Graphics not supported on this platform");
    // Another platform going leaves the bound one alone.
    { HeadlessLinux other; }
    // The platform called other was never bound, so its end must be told apart from that of the
    // bound one.
    EXPECT_EQ(w.platform, &second);
    w.setMode(6);
}

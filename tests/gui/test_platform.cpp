// The platform base, its Linux form, toolkit threads and event loops, the
// toolkit string and the "pgui" module.
#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "gui/frame.h"
#include "gui/linux/platform_linux.h"
#include "gui/pghandle.h"
#include "gui/pgmodule.h"
#include "gui/pgstring.h"
#include "gui/platform.h"

namespace {

// Reports its own destruction through a flag owned by the test, since a deleted object can no
// longer be asked. The flag must outlive the object.
struct Tracked : PGObject {
    bool* gone;
    explicit Tracked(bool* g) : gone(g) {}
    ~Tracked() override { *gone = true; }
};

// An unset or empty TMPDIR falls back to /tmp. The process id in the name keeps test runs going on
// at the same time apart.
std::string scratchDir(const char* name) {
    const char* base = std::getenv("TMPDIR");
    std::string dir = std::string(base && *base ? base : "/tmp") + "/zorv_gui_" + name + "_" + std::to_string(getpid());
    mkdir(dir.c_str(), 0700);
    return dir;
}

}  // namespace

TEST(PGObjectCounting, HandlesRetainAndRelease) {
    bool gone = false;
    Tracked* t = new Tracked(&gone);
    {
        // A new object starts without a count, so the handle's hold makes it 1. The extra retain
        // and release leave that hold in place, and the end of the block drops it and deletes the
        // object.
        PGHandle<Tracked> h(t);
        EXPECT_EQ(t->useCount(), 1);
        t->retain();
        EXPECT_EQ(t->useCount(), 2);
        t->release();
        EXPECT_EQ(t->useCount(), 1);
        EXPECT_FALSE(gone);
    }
    EXPECT_TRUE(gone);
}

TEST(ToolkitString, Operations) {
    pgString s("abcdef");
    char buf[4] = {'x', 'x', 'x', 'x'};
    // The size includes the terminating NUL, so four bytes take three characters.
    s.copyTo(buf, 4);
    EXPECT_STREQ(buf, "abc");
    s.copyTo(buf, 0);  // nothing, not even a NUL

    pgString t("\t a \r\n");
    EXPECT_FALSE(t.isBlank());
    t.trim();
    EXPECT_TRUE(t.equalsText("a"));
    pgString blank(" \t\f\r\n");
    EXPECT_TRUE(blank.isBlank());
    EXPECT_TRUE(pgString().equals(pgString("")));
    EXPECT_TRUE(pgString().differsText("x"));
    EXPECT_EQ(pgString().length(), 0u);

    pgString n;
    n.appendHex(0xBEEF);
    n.appendText("|");
    n.appendInt(-42);
    n.appendText("|");
    n.appendUnsigned(18446744073709551615ull);
    n.appendText("|");
    n.appendDouble(1.5);
    n.appendText("|");
    n.appendDouble(-2.75);
    // Appending null adds nothing, as the expected text ends with the last number.
    n.appendText(nullptr);
    EXPECT_STREQ(n.c_str(), "BEEF|-42|18446744073709551615|1.5|-2.75");

    pgString base("x="), out;
    // The result goes into the string passed in, and the base string stays as it was.
    EXPECT_STREQ(base.plusInt(out, 7).c_str(), "x=7");
    EXPECT_STREQ(base.c_str(), "x=");
    // The string held "x=7" before. Only two characters are written below and no NUL, so reading
    // "ok" back requires the reserved room to be zeroed; a leftover third character would show as
    // "ok7".
    char* w = out.reserve(3);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(out.length(), 0u);
    w[0] = 'o', w[1] = 'k';
    EXPECT_STREQ(out.c_str(), "ok");
}

TEST(Platform, NamesAndOptions) {
    MultBase generic;
    EXPECT_STREQ(generic.platformName(), "Generic");
    EXPECT_FALSE(generic.setOption("unicode"));
    EXPECT_FALSE(generic.openDocument("x"));
    EXPECT_EQ(generic.newPXBase(), nullptr);

    MultLinux lx;
    EXPECT_STREQ(lx.platformName(), "Linux");
    pgString name;
    lx.nameTo(name);
    EXPECT_TRUE(name.equalsText("Linux"));
    // The last two columns are the state after the call. Unmatched texts show the starting values,
    // unicode on and stdio off. Names are case-sensitive, a final 0 switches an option off, and
    // the bare name or another ending such as X leaves it on.
    struct Case {
        const char* text;
        bool matched, unicode, stdio;
    } cases[] = {
        {"unicode", true, true, false}, {"unicode0", true, false, false}, {"Unicode0", false, true, false},
        {"stdio1", true, true, true},   {"stdio0", true, true, false},    {"unicodeX", true, true, false},
        {"verbose", false, true, false}, {"", false, true, false},
    };
    for (const auto& c : cases) {
        // A new platform for each case, so that no setting carries over from the one before.
        MultLinux p;
        EXPECT_EQ(p.setOption(c.text), c.matched) << c.text;
        EXPECT_EQ(p.unicode, c.unicode) << c.text;
        EXPECT_EQ(p.stdio, c.stdio) << c.text;
    }
    EXPECT_FALSE(lx.setOption(nullptr));
}

namespace {
// A platform whose clock only moves when it sleeps.
struct TestClock : MultBase {
    int32_t now = 41;
    int sleeps = 0;
    int32_t clock() override { return now; }
    bool sleep(int32_t ms) override {
        ++sleeps;
        // Each sleep falls one millisecond short: sleep(19) from 41 reaches only 59, so a wait
        // that trusted a single sleep of the exact remainder would end before 60.
        now += ms - 1;
        return true;
    }
};
}  // namespace

TEST(Platform, WaitTickEndsAtTheNextMultiple) {
    TestClock c;
    c.waitTick(20);
    EXPECT_GE(c.now, 60);
    EXPECT_LT(c.now, 63);
    c.now = 60;
    c.waitTick(20);  // on a multiple: waits for the next one
    EXPECT_GE(c.now, 80);
}

TEST(Platform, ClockIsWallTime) {
    MultLinux lx;
    const int32_t t0 = lx.clock();
    lx.sleep(30);
    // A clock that counted processor time would hardly move during the sleep and fail here.
    EXPECT_GE(lx.clock() - t0, 30);
    MultBase generic;
    const int32_t g0 = generic.clock();
    generic.sleep(5);  // busy, but on the same wall clock
    EXPECT_GE(generic.clock() - g0, 5);
}

TEST(Platform, FloatingPointTrapsComeBack) {
    feclearexcept(FE_ALL_EXCEPT);
    // With this trap enabled, a division by zero raises SIGFPE and would end the test program.
    feenableexcept(FE_DIVBYZERO);
    {
        MultLinux lx;
        EXPECT_EQ(fegetexcept() & FE_DIVBYZERO, 0) << "masked while the platform lives";
        // volatile keeps the compiler from working out the division in advance, so it really
        // happens at run time.
        volatile double zero = 0.0;
        volatile double inf = 1.0 / zero;  // no trap now
        EXPECT_TRUE(inf > 1.0);
        // The division left its sticky flag set. It is cleared before the platform's destructor
        // enables the trap again, because a pending x87 exception can fire once it is unmasked.
        feclearexcept(FE_ALL_EXCEPT);
    }
    EXPECT_NE(fegetexcept() & FE_DIVBYZERO, 0) << "restored after it";
    fedisableexcept(FE_ALL_EXCEPT);
}

TEST(Platform, OpenDocumentPassesThePathAsOneArgument) {
    const std::string dir = scratchDir("open");
    const std::string log = dir + "/args.txt";
    const std::string marker = dir + "/pwned";
    {
        std::ofstream stub(dir + "/xdg-open");
        // The stub logs the number of arguments on one line and then the first argument with no
        // newline, so a path split into several words would change both parts.
        stub << "#!/bin/sh\n"
             << "printf '%s\\n' \"$#\" > '" << log << "'\n"
             << "printf '%s' \"$1\" >> '" << log << "'\n";
    }
    chmod((dir + "/xdg-open").c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    // The scratch directory goes first in PATH, so the stub is found ahead of any installed
    // xdg-open.
    setenv("PATH", (dir + ":" + saved).c_str(), 1);

    MultLinux lx;
    // Spaces, both kinds of quotes, a semicolon and both forms of command substitution: a shell
    // that parsed this text would create the marker file.
    const std::string path = "my file 'quoted' \"dq\" ; $(touch " + marker + ") `touch " + marker + "`.png";
    EXPECT_TRUE(lx.openDocument(path.c_str()));
    // The log is read without waiting, which relies on openDocument returning only after the
    // program has finished.
    std::ifstream in(log);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + path);
    EXPECT_NE(access(marker.c_str(), F_OK), 0) << "no shell may run the path";
    EXPECT_TRUE(lx.openDocument(nullptr));

    const std::string empty = scratchDir("noprogram");
    setenv("PATH", empty.c_str(), 1);
    EXPECT_FALSE(lx.openDocument("/tmp/x.png")) << "no program: the caller shows the path";
    // The environment belongs to the whole process, so PATH is put back for the tests that follow.
    setenv("PATH", saved.c_str(), 1);
}

TEST(EventLoop, QuitBeforeRunEndsAtTheFirstFetch) {
    PGLinuxEventLoop loop(nullptr);
    loop.retain();
    // A quit that comes before run is remembered, not lost. The run consumes it and clears the
    // flag, so the same loop can run again below.
    loop.quit();
    loop.run();  // returns at once
    EXPECT_FALSE(loop.quitFlag.load());

    // Here the quit normally arrives from another thread while the loop is already waiting, so it
    // has to wake the loop as well as set the flag.
    std::thread other([&loop] {
        usleep(20000);
        loop.quit();
    });
    loop.run();
    other.join();
}

namespace {
// run is the part the starter waits for; loop then serves events on the same thread until someone
// quits it. The results are atomic because the toolkit's thread writes them and the test reads
// them.
struct Runner : pgRunnable {
    std::atomic<bool> ran{false};
    std::atomic<bool> looped{false};
    std::atomic<uint64_t> loopThread{0};
    void run() override {
        usleep(30000);  // the starter must wait for this
        ran.store(true);
    }
    void loop() override {
        auto* l = static_cast<PGLinuxEventLoop*>(thread->loop);
        loopThread.store(l->threadId.load());
        thread->loop->run();
        looped.store(true);
    }
};
}  // namespace

TEST(ToolkitThreads, StartRunnableReturnsAfterRun) {
    MultLinux lx;
    PGBase* base = lx.pgBase();
    ASSERT_NE(base, nullptr);
    Runner r;
    ASSERT_TRUE(base->startRunnable(&r));
    EXPECT_TRUE(r.ran.load());
    ASSERT_NE(r.thread, nullptr);
    // The thread's frames are X11 frames living on it.
    PGFrame* frame = r.thread->newFrame();
    EXPECT_NE(frame, nullptr);
    delete frame;
    std::thread closer([&r] { r.thread->loop->quit(); });
    closer.join();
    // The runnable is a local that the other thread still uses, so the test waits for that
    // thread's end before reading looped and before leaving the scope.
    r.thread->waitFinished();
    EXPECT_TRUE(r.looped.load());
    EXPECT_NE(r.loopThread.load(), 0u);

    MultBase generic;
    Runner never;
    EXPECT_FALSE(generic.pgBase()->startRunnable(&never)) << "the generic base makes no threads";
    EXPECT_FALSE(never.ran.load());
}

TEST(PguiModule, OwnsThePlatform) {
    registerPguiModule();
    ModuleSet table{};
    module* m = moduleCreator(moduleSlotPgui)();
    ASSERT_NE(m, nullptr);
    // The module is entered in its slot before attach, and pguiPlatform later finds the platform
    // through this same table.
    table.slots[moduleSlotPgui] = m;
    EXPECT_EQ(m->attach(&table), 1);
    EXPECT_STREQ(m->name(), "pgui");
    char buf[moduleInfoBufferSize];
    EXPECT_STREQ(m->info(buf), "GUI abstraction layer (Linux)");
    MultBase* p = pguiPlatform(&table);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->platformName(), "Linux");
    EXPECT_EQ(static_cast<PGModule*>(m)->runSelfTest(nullptr, nullptr, 1), 1);
    static_cast<PGModule*>(m)->init();  // a second platform is never made
    EXPECT_EQ(pguiPlatform(&table), p);
    // Releasing the module destroys the platform as well, so p must not be used after this line.
    m->release();
    EXPECT_EQ(platformObject(), nullptr);
}

// Engine instances and library instances, in process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/textstream.h"
#include "core/threads.h"
#include "engine/enginemodules.h"
#include "engine/entrytable.h"
#include "engine/iopolicy.h"
#include "engine/libraryinstance.h"
#include "engine/rendersettings.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/testutil.h"

namespace {

// The engine's module table with the file system attached, for the whole file.
TEST(Threads, CountRule) {
    const struct {
        int32_t requested, processors, expected;
    } cases[] = {{0, 1024, 512}, {0, 8, 8}, {-3, 8, 1}, {600, 8, 512}, {3, 8, 3}, {0, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(clampThreadCount(c.requested, c.processors), c.expected) << c.requested << "/" << c.processors;
}

TEST(Instance, ResetMakesEveryPartAndSetsThreadsFromTheProcessors) {
    zinstance zi(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    zi.reset(0);
    EXPECT_EQ(zi.threadCount(), std::min(processorCount(), 512));
    EXPECT_NE(zi.scene(), nullptr);
    EXPECT_NE(zi.animScene(), nullptr);
    EXPECT_NE(zi.symbols(), nullptr);
    EXPECT_NE(zi.searchPaths(), nullptr);
    EXPECT_NE(zi.random(), nullptr);
    ASSERT_NE(zi.settings(), nullptr);
    EXPECT_EQ(zi.settings()->outputFormat.code, imageFormatPng);
    EXPECT_EQ(zi.settings()->outputFormat.quality, 95);
    EXPECT_EQ(zi.nextUniqueValue(), 1u);
    zi.reset(-3);
    EXPECT_EQ(zi.threadCount(), 1);
    // A child that shares its parent's settings sees the parent's record.
    zinstance shared(&zi, zinstance::flagShareSettings);
    EXPECT_EQ(shared.settings(), zi.settings());
    EXPECT_EQ(shared.threadCount(), 1);
    zinstance own(&zi, 0);
    EXPECT_NE(own.settings(), zi.settings());
}

// An instance whose LightWave loader answers and counts.
class LwInstance : public zinstance {
public:
    LwInstance() : zinstance(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) { reset(1); }
    int32_t loadLightWaveScene(const char* text, const char*) override {
        ++loads;
        loaded = text;
        return 1;
    }
    int loads = 0;
    std::string loaded;
};

std::string writeTemp(const std::string& bytes) {
    char name[] = "/tmp/zorv_instXXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
    return name;
}

TEST(Instance, StreamsStartingWithLwscGoToTheSceneLoader) {
    const struct {
        std::string bytes;
        int32_t result;
        int loads;
    } cases[] = {
        {"LWSC\n3\n\nFirstFrame 1\n", 2, 1},
        {"LWS", 0, 0},            // three bytes: a script that fails ("LWS" is no command)
        {"about;", 1, 0},
    };
    for (const auto& c : cases) {
        LwInstance zi;
        const std::string file = writeTemp(c.bytes);
        EXPECT_EQ(zi.executeFileBuffered(file.c_str()), c.result) << c.bytes;
        EXPECT_EQ(zi.loads, c.loads) << c.bytes;
        if (c.loads) {
            EXPECT_EQ(zi.loaded, c.bytes);
        }
        unlink(file.c_str());
    }
    LwInstance zi;
    EXPECT_EQ(zi.executeFileBuffered("/nonexistent/zorv/file"), 0);
    EXPECT_EQ(zi.executeFile("/nonexistent/zorv/file"), 1);
    EXPECT_EQ(zi.openFile("/nonexistent/zorv/file", nullptr), nullptr);
}

TEST(Instance, CommandLineSplitting) {
    dlister<char> args;
    splitCommandLine("-i 3 \"my scene.lws\"  -p", args);
    std::vector<std::string> got;
    for (char* a : args) {
        got.push_back(a);
        std::free(a);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"zorv", "-i", "3", "my scene.lws", "-p"}));
}

TEST(Instance, OpenUrlNeverReachesAShell) {
    // Whatever the text holds, it is one argument of xdg-open; a shell would
    // have created the file.
    const std::string marker = "/tmp/zorv_openurl_marker";
    unlink(marker.c_str());
    spawnOpenUrl(("x; touch " + marker).c_str());
    EXPECT_NE(access(marker.c_str(), F_OK), 0);
    EXPECT_FALSE(spawnOpenUrl(""));
    EXPECT_FALSE(spawnOpenUrl(nullptr));
}

// The I/O policy resolves a name before it checks it: "..", symbolic links
// of the existing part (also a link as the last part, and one to a folder
// that leads back out), and names that do not exist yet.
TEST(IoPolicy, NamesAreResolvedBeforeTheCheck) {
    testutil::ScratchDir scratch("iopolicy");
    char* real = realpath(scratch.path().c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    const std::string root = real;
    std::free(real);
    ASSERT_EQ(system(("mkdir -p '" + root + "/in/sub' '" + root + "/out' && ln -s ../out '" + root +
                      "/in/link' && ln -s ../out/file '" + root + "/in/filelink' && ln -s sub '" + root +
                      "/in/sublink' && ln -s /nowhere/at/all '" + root + "/in/dangling'").c_str()), 0);
    const struct {
        std::string name, resolved;
        bool write;
    } cases[] = {
        {root + "/in/a.txt", root + "/in/a.txt", true},
        {root + "/in/sub/../a.txt", root + "/in/a.txt", true},
        {root + "/in/./sub//b", root + "/in/sub/b", true},
        {root + "/in/sublink/../a.txt", root + "/in/a.txt", true},
        {root + "/in/link/x.txt", root + "/out/x.txt", false},
        {root + "/in/filelink", root + "/out/file", false},
        {root + "/in/../out/x.txt", root + "/out/x.txt", false},
        {root + "/in/link/../in/a", root + "/in/a", true},
        {root + "/in/new/../../out/y", root + "/out/y", false},
        // A write through a link to nothing would create its target.
        {root + "/in/dangling", "/nowhere/at/all", false},
        {root + "/in2/x", root + "/in2/x", false},
        {"/../../" + root.substr(1) + "/in/c", root + "/in/c", true},
    };
    IoPolicy policy;
    ASSERT_TRUE(policy.allow(IoPolicy::allowWriteMode, (root + "/in/").c_str()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IoPolicy::resolve(c.name.c_str()), c.resolved);
        const uint32_t before = policy.refusalCount();
        EXPECT_EQ(policy.allowLocal(c.name.c_str(), true), c.write);
        EXPECT_EQ(policy.refusalCount(), before + (c.write ? 0 : 1));
        if (!c.write) {
            EXPECT_EQ(policy.lastRefusal(), "Writing '" + c.resolved +
                                                 "' is refused: it is outside the folders this scene may write "
                                                 "(see --allow-write)");
        }
    }
    // Devices that reach no file; everything else of /dev is a file like any.
    EXPECT_TRUE(policy.allowLocal("/dev/null", true));
    EXPECT_TRUE(policy.allowLocal("/dev/stdout", true));
    EXPECT_FALSE(policy.allowLocal("/dev/sda", false));
    EXPECT_EQ(policy.lastRefusal(),
              "Reading '/dev/sda' is refused: it is outside the folders this scene may read (see --allow-read)");
    // Reading alone is allowed where it was asked for; writing is not.
    ASSERT_TRUE(policy.allow(IoPolicy::allowReadMode, (root + "/out").c_str()));
    EXPECT_TRUE(policy.allowLocal((root + "/in/link/x.txt").c_str(), false));
    EXPECT_FALSE(policy.allowLocal((root + "/in/link/x.txt").c_str(), true));
    EXPECT_FALSE(policy.allow(7, "/"));
    EXPECT_FALSE(policy.mayStartPrograms());
    ASSERT_TRUE(policy.allow(IoPolicy::unrestrictedMode, nullptr));
    EXPECT_TRUE(policy.allowLocal("/etc/hostname", true));
    EXPECT_TRUE(policy.mayStartPrograms());
}

// A new instance starts no program, whatever its text (the address is
// printed instead); its children may do what it may.
TEST(IoPolicy, OpenUrlIsRefusedAndChildrenInherit) {
    const std::string marker = "/tmp/zorv_openurl_policy_marker";
    unlink(marker.c_str());
    // Without the test run's own grants (tests/CMakeLists.txt).
    for (const char* v : {"ZORV_UNRESTRICTED_IO", "ZORV_ALLOW_READ", "ZORV_ALLOW_WRITE"}) unsetenv(v);
    zinstance zi(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(zi.openUrl(("x; touch " + marker).c_str()));
    EXPECT_NE(zi.ioPolicy().lastRefusal().find("Starting a program to open 'x; touch"), std::string::npos);
    EXPECT_NE(access(marker.c_str(), F_OK), 0);
    ASSERT_TRUE(zi.ioPolicy().allow(IoPolicy::allowWriteMode, "/tmp/zorv_policy_child"));
    zinstance child(&zi, 0);
    EXPECT_TRUE(child.ioPolicy().allowLocal("/tmp/zorv_policy_child/x", true));
    EXPECT_FALSE(child.ioPolicy().allowLocal("/tmp/zorv_policy_other/x", true));
}

namespace {

std::string fileText(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[256];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// Runs `step` over and over on a thread of its own (another process's
// swaps) while it lives; `steps` counts them.
class Swapper {
public:
    explicit Swapper(std::function<void()> step)
        : thread([this, step] {
              while (!stop.load()) {
                  step();
                  ++steps;
              }
          }) {
        while (steps.load() == 0) std::this_thread::yield();
    }
    ~Swapper() {
        stop = true;
        thread.join();
    }
    std::atomic<uint64_t> steps{0};

private:
    std::atomic<bool> stop{false};
    std::thread thread;
};

void exchange(const char* a, const char* b) { syscall(SYS_renameat2, AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE); }

}  // namespace

// Another process that may write into the current folder swaps a name or a
// folder for a link to a place outside while a script saves, appends and
// reads there, thousands of times: no byte is written or read outside, and
// no file is left there.
TEST(IoPolicy, ANameSwappedBetweenTheCheckAndTheOpenReachesNothingOutside) {
    for (const char* v : {"ZORV_UNRESTRICTED_IO", "ZORV_ALLOW_READ", "ZORV_ALLOW_WRITE"}) unsetenv(v);
    testutil::ScratchDir scratch("iopolicy_swap");
    char* real = realpath(scratch.path().c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    const std::string root = real;
    std::free(real);
    const std::string home = root + "/home", outside = root + "/outside";
    ASSERT_EQ(system(("cd '" + root + "' && mkdir -p pack/sub pack/rd home outside && ln -s ../home pack/alt && "
                      "ln -s ../outside pack/rdalt && ln -s ../outside/f.txt pack/racelink && "
                      "printf CANARY > home/notes.txt && printf INSIDE > pack/rd/f.txt && "
                      "printf INSIDE > pack/race.txt && printf CANARY-OUTSIDE > outside/f.txt").c_str()),
              0);
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(chdir((root + "/pack").c_str()), 0);
    IoPolicy policy;
    constexpr int kRuns = 3000;
    {
        cextThreadGuardScope guard(&policy);
        // A picture saved into a folder exchanged with a link to ../home.
        {
            Swapper swapper([] { exchange("sub", "alt"); });
            for (int i = 0; i < kRuns; ++i)
                if (cext_stream* s = cextOpen("sub/notes.txt", "sb")) {
                    cextWrite("BM", 1, 2, s);
                    cextFinish(s);
                }
            EXPECT_GT(swapper.steps.load(), 0u);
        }
        // A name flipped between missing and a link to ../home/created.log while appending.
        {
            Swapper swapper([] {
                (void)symlink("../home/created.log", "rc.log");
                unlink("rc.log");
            });
            for (int i = 0; i < kRuns; ++i)
                if (cext_stream* s = cextOpen("rc.log", "a")) {
                    cextWrite("PWNED", 1, 5, s);
                    cextFinish(s);
                }
        }
        // Reads of a file exchanged with a link outside, and of a file in a
        // folder exchanged with a link to ../outside.
        for (const auto& c : {std::make_pair("race.txt", "racelink"), std::make_pair("rd", "rdalt")}) {
            SCOPED_TRACE(c.first);
            const std::string name = std::string(c.first) == "rd" ? "rd/f.txt" : c.first;
            Swapper swapper([&c] { exchange(c.first, c.second); });
            int outsideReads = 0;
            for (int i = 0; i < kRuns; ++i)
                if (cext_stream* s = cextOpen(name.c_str(), "rb")) {
                    char text[32] = {};
                    cextRead(text, 1, sizeof text - 1, s);
                    cextClose(s);
                    outsideReads += std::strstr(text, "CANARY") != nullptr;
                }
            EXPECT_EQ(outsideReads, 0);
        }
    }
    ASSERT_EQ(chdir(before), 0);
    EXPECT_EQ(fileText(home + "/notes.txt"), "CANARY");
    struct stat st;
    EXPECT_NE(lstat((home + "/created.log").c_str(), &st), 0);
    // Nothing else was made there (a save's new file beside its target).
    EXPECT_EQ(system(("test \"$(ls -A '" + home + "')\" = notes.txt").c_str()), 0);
}

// An existing file in the current folder is the scene's own kind of output
// by its whole header (or a log by its first lines), not by two bytes.
TEST(IoPolicy, AnExistingFileIsOwnOutputByItsWholeHeader) {
    for (const char* v : {"ZORV_UNRESTRICTED_IO", "ZORV_ALLOW_READ", "ZORV_ALLOW_WRITE"}) unsetenv(v);
    testutil::ScratchDir scratch("iopolicy_kind");
    ASSERT_TRUE(scratch.enter());
    // A BMP of 1 x 1 pixel at 24 bits: 14 + 40 bytes of header, 4 of pixel.
    std::string bmp = std::string("BM") + std::string("\x3a\0\0\0", 4) + std::string(4, '\0') +
                      std::string("\x36\0\0\0", 4) + std::string("\x28\0\0\0", 4) + std::string("\1\0\0\0\1\0\0\0", 8) +
                      std::string("\1\0\x18\0", 4) + std::string(28, '\0');
    const std::string stars(78, '*');
    const struct {
        const char* name;
        std::string content;
        bool own;
    } cases[] = {
        {"a.out", bmp, true},
        {"b.out", "BM notes\n", false},
        {"c.out", bmp.substr(0, 20), false},   // cut short: no information block
        {"d.out", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n", true},
        {"e.out", "#?/usr/bin/env python3\n", false},
        {"f.out", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16), true},
        {"g.out", "\x89PNG notes", false},
        {"h.out", stars + "\n*** DBG Zorv log 3.0\n", true},
        {"i.out", "   1.00 " + stars + "\n   1.00 *** DBG Zorv log 3.0\n", true},
        {"j.out", "# notes\n *** DBG Zorv log quoted\n", false},
        {"k.out", stars + "\nsomething else\n", false},
    };
    IoPolicy policy;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            FILE* f = std::fopen(c.name, "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(c.content.data(), 1, c.content.size(), f);
            std::fclose(f);
        }
        EXPECT_EQ(policy.allowLocal(c.name, true), c.own);
        if (!c.own) {
            EXPECT_NE(policy.lastRefusal().find("it exists and is not a picture, GI, log or mesh file"),
                      std::string::npos)
                << policy.lastRefusal();
        }
    }
}

struct TestWindows : PXBase {
    TestWindows() : PXBase(nullptr) {}
    PXFrame* newFrame() override { return new PXFrame(this); }
};

// Streams with no input and no output: "-x" leaves the children's command
// lines unprocessed, so each starts the console, which must find the input
// at its end instead of waiting on whatever the test's standard input is.
struct QuietTexts : PTBase {
    QuietTexts() : PTBase(nullptr) {}
    PGTextStream* createStandardStream() override { return createNullStream(); }
};

TEST(Instance, RespawnModes) {
    TestWindows windows;
    windows.retain();
    QuietTexts texts;
    texts.retain();
    {
        zinstance zi(nullptr, &texts, nullptr, &windows, nullptr, nullptr);
        zi.reset(1);
        EXPECT_TRUE(zi.respawn("-x", 1));    // a child on this thread, finished on return
        EXPECT_FALSE(zi.respawn("-x", 3));   // handled by the command, never here
        EXPECT_TRUE(zi.respawn("-x", 2));    // a child on a worker thread
        EXPECT_TRUE(zi.respawn("-x", 2));
        // Destruction waits for both children before it frees anything.
    }
    zinstance noWindows(nullptr, &texts, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(noWindows.respawn("-x", 1));
}

TEST(Checks, HostInputChecks) {
    EXPECT_TRUE(putValueKindMatches(2, 2));
    EXPECT_FALSE(putValueKindMatches(1, 2));   // a text into a number
    EXPECT_FALSE(putValueKindMatches(5, 5));   // coordinate systems are not stored
    EXPECT_FALSE(putValueKindMatches(0, 0));
    int mesh = 0;
    const int64_t good[] = {0, 1, 2};
    const int64_t bad[] = {0, 3, 1};
    const int64_t negative[] = {0, -1, 1};
    PolygonRecord r{&mesh, good, 3, 0, 0};
    EXPECT_TRUE(polygonRecordValid(&r, 3));
    r.indices = bad;
    EXPECT_FALSE(polygonRecordValid(&r, 3));
    r.indices = negative;
    EXPECT_FALSE(polygonRecordValid(&r, 3));
    r.indices = good;
    r.count = 0;
    EXPECT_FALSE(polygonRecordValid(&r, 3));
    r.count = -2;
    EXPECT_FALSE(polygonRecordValid(&r, 3));
    EXPECT_FALSE(polygonRecordValid(nullptr, 3));
    EXPECT_TRUE(taskTileValid(0, 1));
    EXPECT_FALSE(taskTileValid(1, 1));
    EXPECT_FALSE(taskTileValid(-1, 4));
}

// ---------------------------------------------------------------- library instance

struct Recorder {
    std::vector<int32_t> types;
    std::vector<std::string> texts;
    bool handBack = false;
    bool supplyBuffer = true;
    std::vector<char> hostBlock;
    ZorvLibraryInstance* li = nullptr;
};
Recorder* gRec = nullptr;

void recordEvent(EngineEvent* ev) {
    gRec->types.push_back(ev->type);
    if (ev->type == EngineEventAllocBuffer) {
        HostBuffer* b = reinterpret_cast<HostBuffer*>(static_cast<intptr_t>(ev->b));
        if (gRec->supplyBuffer) {
            gRec->hostBlock.assign(b->capacity, 'z');
            b->data = gRec->hostBlock.data();
            b->hostBlock = gRec->hostBlock.data();
        }
        return;
    }
    if (gRec->handBack) {
        if (ev->instance && ev->instance->engineInstance)
            static_cast<ZorvLibraryInstance*>(ev->instance->engineInstance)->handleEvent(*ev);
        return;
    }
    if (ev->type == EngineEventOpenStream || ev->type == EngineEventOpenWindow) ev->a = 77;
    if (ev->type == EngineEventText) gRec->texts.push_back(reinterpret_cast<const char*>(static_cast<intptr_t>(ev->c)));
}

TEST(LibraryInstance, CreationAsksForStreamAndWindowAndTextTravelsAsEvents) {
    Recorder rec;
    gRec = &rec;
    LibraryHost host{};
    HostInstance hi{};
    hi.host = &host;
    hi.eventFunction = recordEvent;
    ZorvLibraryInstance* li = ZorvLibraryInstance::create(&hi, &engineEntryTable());
    ASSERT_NE(li, nullptr);
    EXPECT_EQ(hi.engineInstance, li);
    EXPECT_EQ(rec.types, (std::vector<int32_t>{EngineEventOpenWindow, EngineEventOpenStream}));
    rec.types.clear();
    li->instance()->log()->print("*** one ").print("line").endl(1);
    EXPECT_EQ(rec.types, (std::vector<int32_t>{EngineEventText, EngineEventEndLine}));
    EXPECT_EQ(rec.texts, (std::vector<std::string>{"*** one line"}));
    rec.types.clear();
    delete li;
    EXPECT_EQ(rec.types, (std::vector<int32_t>{EngineEventCloseWindow, EngineEventCloseStream}));
    gRec = nullptr;
}

// Event 6 comes back to the engine, which reads the console: a line that
// does not fit the host's buffer needs event 17 and is copied into that block.
TEST(LibraryInstance, ReadLineHandedBackCopiesIntoTheHostsBlock) {
    const std::string longLine(100, 'q');
    const std::string file = writeTemp(longLine + "\nshort\n" + longLine + "\n");
    ASSERT_NE(std::freopen(file.c_str(), "r", stdin), nullptr);
    Recorder rec;
    gRec = &rec;
    LibraryHost host{};
    HostInstance hi{};
    hi.host = &host;
    hi.eventFunction = recordEvent;
    rec.handBack = true;
    ZorvLibraryInstance* li = ZorvLibraryInstance::create(&hi, &engineEntryTable());
    ASSERT_NE(li, nullptr);

    EngineEvent open{};
    open.type = EngineEventOpenStream;
    li->handleEvent(open);
    ASSERT_NE(open.a, 0);

    char small[16];
    HostBuffer buffer{small, sizeof small, nullptr};
    EngineEvent read{};
    read.type = EngineEventReadLine;
    read.a = open.a;
    read.b = static_cast<int64_t>(reinterpret_cast<intptr_t>(&buffer));
    rec.types.clear();
    li->handleEvent(read);
    EXPECT_EQ(rec.types, (std::vector<int32_t>{EngineEventAllocBuffer}));
    ASSERT_EQ(buffer.data, rec.hostBlock.data());
    EXPECT_EQ(buffer.hostBlock, rec.hostBlock.data());
    EXPECT_EQ(std::string(buffer.data), longLine);   // the line is in the host's block

    buffer = HostBuffer{small, sizeof small, nullptr};
    li->handleEvent(read);
    EXPECT_EQ(buffer.data, small);
    EXPECT_STREQ(small, "short");

    rec.supplyBuffer = false;   // no block: the read fails
    buffer = HostBuffer{small, sizeof small, nullptr};
    li->handleEvent(read);
    EXPECT_EQ(buffer.data, nullptr);

    // The whole round through the host's stream: 6 out and back.
    OwnedString line;
    EXPECT_FALSE(li->instance()->log()->readLine(line, ""));   // input ended

    // Handles the engine never issued are ignored; closing twice is harmless.
    EngineEvent bogus{};
    bogus.type = EngineEventCloseStream;
    bogus.a = 12345;
    li->handleEvent(bogus);
    bogus.type = EngineEventTitle;
    li->handleEvent(bogus);
    EngineEvent close{};
    close.type = EngineEventCloseStream;
    close.a = open.a;
    li->handleEvent(close);
    li->handleEvent(close);
    delete li;
    gRec = nullptr;
    unlink(file.c_str());
}

// A host that fills the engine's own line buffer to the last byte without a
// NUL and answers a larger capacity than the engine offered: the line ends
// at the buffer's end, and nothing past it is read.
void overclaimEvent(EngineEvent* ev) {
    if (ev->type == EngineEventOpenStream) ev->a = 77;
    if (ev->type != EngineEventReadLine) return;
    HostBuffer* b = reinterpret_cast<HostBuffer*>(static_cast<intptr_t>(ev->b));
    std::memset(b->data, 'x', static_cast<size_t>(b->capacity));
    b->capacity = 1u << 20;
}

TEST(LibraryInstance, ReadLineNeverReadsPastTheEnginesBuffer) {
    LibraryHost host{};
    HostInstance hi{};
    hi.host = &host;
    hi.eventFunction = overclaimEvent;
    ZorvLibraryInstance* li = ZorvLibraryInstance::create(&hi, &engineEntryTable());
    ASSERT_NE(li, nullptr);
    OwnedString line;
    ASSERT_TRUE(li->instance()->log()->readLine(line, "> "));
    EXPECT_EQ(std::string(line.c_str()), std::string(PGDllTextStream::lineBufferSize, 'x'));
    delete li;
}

TEST(LibraryInstance, FrameStyleMappingRoundTrips) {
    const struct {
        uint32_t style;
        int32_t flags;
    } cases[] = {{4, 1}, {8, 2}, {1, 4}, {2, 8}, {15, 15}, {0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(frameStyleToEventFlags(c.style), c.flags);
        EXPECT_EQ(eventFlagsToFrameStyle(c.flags), c.style);
    }
}

}  // namespace

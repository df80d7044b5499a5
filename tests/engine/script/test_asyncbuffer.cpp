// The asynchronous parse buffer over the real parser and a tiny command set:
// order, hold and limit, drop, wait, destroy, drain, re-entry from the
// consumer thread and error reports.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "abi/binarycells.h"
#include "engine/script/asyncbuffer.h"
#include "script_test_support.h"

namespace {

struct AsyncHost : TestHost {
    void resetScene() override { ++resets; }
    void refreshPreview() override { ++refreshes; }
    std::atomic<int> resets{0}, refreshes{0};
};

// "echo 'gate'" blocks its parse until the test opens the gate; "echo
// 'reenter'" runs a callback on the parsing thread.
struct GatedCommands : TestCommands {
    int32_t runCommand(ZorvScriptParser& p, int32_t number) override
    {
        int32_t r = TestCommands::runCommand(p, number);
        if (number != 1 || !p.isExecuting() || ran.empty()) return r;
        threads.push_back(std::this_thread::get_id());
        if (ran.back() == "echo gate") {
            std::unique_lock<std::mutex> lk(m);
            entered = true;
            cv.notify_all();
            cv.wait(lk, [this] { return open; });
        }
        if (ran.back() == "echo reenter" && onReenter) onReenter(p);
        return r;
    }
    void waitEntered()
    {
        std::unique_lock<std::mutex> lk(m);
        cv.wait(lk, [this] { return entered; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lk(m);
        open = true;
        cv.notify_all();
    }

    std::mutex m;
    std::condition_variable cv;
    bool entered = false, open = false;
    std::vector<std::thread::id> threads;
    std::function<void(ZorvScriptParser&)> onReenter;
};

using Lines = std::vector<std::string>;

struct AsyncFixture : ::testing::Test {
    AsyncFixture() : parser(new ZorvScriptParser(&host)) { parser->setDispatcher(&commands); }
    ~AsyncFixture() override
    {
        commands.release();
        parser.reset();
    }

    int32_t queue(const std::string& text, int32_t mode = parseModeQuickText)
    {
        return parser->parse(text.c_str(), "queued", mode);
    }
    SceneParserAsyncBuffer* buffer() const { return parser->asyncBuffer(); }

    AsyncHost host;
    GatedCommands commands;
    std::unique_ptr<ZorvScriptParser> parser;
};

TEST_F(AsyncFixture, ChunksRunInQueueOrderOnTheConsumerWhateverTheirSize)
{
    EXPECT_EQ(0, parser->asyncControl(asyncCreateHeld, 0));
    ASSERT_NE(nullptr, buffer());
    EXPECT_TRUE(buffer()->isHeld());
    const std::string big(100 * 1024, 'x');
    Lines expected;
    // Small chunks fill a page, the large one needs a page of its own, and
    // the small ones after it land in the earlier page again.
    for (int i = 0; i < 40; ++i) {
        std::string s = "s" + std::to_string(i) + std::string(2000, '.');
        if (i == 20) {
            ASSERT_EQ(0, queue("echo '" + big + "';"));
            expected.push_back("echo " + big);
        }
        ASSERT_EQ(0, queue("echo '" + s + "';"));
        expected.push_back("echo " + s);
    }
    EXPECT_TRUE(commands.ran.empty());
    EXPECT_EQ(41u, buffer()->queuedChunks());
    parser->asyncWait();
    EXPECT_FALSE(buffer()->isHeld());
    EXPECT_EQ(0u, buffer()->queuedChunks());
    ASSERT_EQ(expected.size(), commands.ran.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(expected[i], commands.ran[i]) << "chunk " << i;
    for (auto id : commands.threads) EXPECT_NE(std::this_thread::get_id(), id);
    EXPECT_TRUE(host.log.lines.empty());
}

TEST_F(AsyncFixture, ErrorsAreReportedUnderTheBufferNameAndTheQueueGoesOn)
{
    parser->asyncControl(asyncResume, 0);
    ASSERT_NE(nullptr, buffer());
    EXPECT_EQ(0, queue("echo 'one';"));
    EXPECT_EQ(0, queue("echo 'two';\n  bogus;"));
    EXPECT_EQ(0, queue("echo 'three';"));
    EXPECT_EQ(4, parser->parse("echo 'x';", "bad mode", 7));
    parser->asyncWait();
    EXPECT_EQ((Lines{"echo one", "echo two", "echo three"}), commands.ran);
    ASSERT_GE(host.log.lines.size(), 2u);
    EXPECT_EQ("!!! Error in 'AsyncParseBuffer' line 2", host.log.lines[0]);
    EXPECT_EQ("!!!   bogus;", host.log.lines[1]);
}

// A binary command stream: "echo" (command 1) with one text.
std::vector<ZorvCell> binaryEcho(const std::string& text)
{
    std::vector<ZorvCell> cells{0, 1, ZorvCell(text.size())};
    std::vector<ZorvCell> bytes(text.size() / sizeof(ZorvCell) + 1, 0);
    std::memcpy(bytes.data(), text.data(), text.size());
    cells.insert(cells.end(), bytes.begin(), bytes.end());
    cells.push_back(ZORV_CELL_END);
    cells[0] = ZorvCell(cells.size() * sizeof(ZorvCell));
    return cells;
}

// Mode 0 evaluates expressions where quick text (mode 1) reads literals
// only, and mode 2 reads cells, so each chunk shows which reader parsed it.
TEST_F(AsyncFixture, EachChunkUsesTheReaderOfItsMode)
{
    parser->asyncControl(asyncCreateHeld, 0);
    std::vector<ZorvCell> bin = binaryEcho("from cells");
    const ZorvCell badLength[2] = {-50, ZORV_CELL_END};
    EXPECT_EQ(0, queue("echo 'a' + 'b';", parseModeExprText));
    EXPECT_EQ(0, parser->parse(bin.data(), "b", parseModeBinary));
    EXPECT_EQ(0, queue("echo 'q';", parseModeQuickText));
    EXPECT_EQ(0, parser->parse(nullptr, "b", parseModeBinary));
    EXPECT_EQ(0, parser->parse(badLength, "b", parseModeBinary));
    bin.assign(bin.size(), 0);  // the queue holds its own copy
    EXPECT_EQ(0, queue("echo 'c' + 'd';", parseModeExprText));
    parser->asyncWait();
    EXPECT_EQ((Lines{"echo ab", "echo from cells", "echo q", "echo cd"}), commands.ran);
    // The stream with the impossible length is refused by the binary reader
    // (whose reports name no source) and the queue goes on.
    ASSERT_FALSE(host.log.lines.empty());
    EXPECT_EQ("!!! Error in binary script", host.log.lines[0]) << host.log.all();
}

TEST_F(AsyncFixture, QueuedDataIsACopy)
{
    parser->asyncControl(asyncCreateHeld, 0);
    char text[] = "echo 'first';";
    ASSERT_EQ(0, parser->parse(text, "t", parseModeQuickText));
    text[6] = 'X';
    parser->asyncWait();
    EXPECT_EQ((Lines{"echo first"}), commands.ran);
}

TEST_F(AsyncFixture, HeldBufferRefusesAtTheLimitAndResumeUnblocksAProducer)
{
    parser->asyncControl(asyncCreateHeld, 0);
    parser->asyncControl(asyncSetLimit, 100000);
    EXPECT_EQ(100000u, buffer()->limit());
    const std::string filler(10000, '.');
    int queued = 0;
    int32_t result = 0;
    while ((result = queue("echo '" + std::to_string(queued) + filler + "';")) == 0) ++queued;
    EXPECT_EQ(4, result);
    EXPECT_GE(buffer()->heldBytes(), 100000u);
    EXPECT_GE(queued, 9);
    EXPECT_LE(queued, 11);
    EXPECT_TRUE(commands.ran.empty());

    // While running but full, a producer waits for room instead of failing.
    commands.ran.clear();
    parser->asyncControl(asyncResume, 0);
    std::atomic<int32_t> late{-1};
    std::thread producer([&] { late = queue("echo 'late';"); });
    producer.join();
    EXPECT_EQ(0, late.load());
    parser->asyncWait();
    ASSERT_EQ(static_cast<size_t>(queued + 1), commands.ran.size());
    EXPECT_EQ("echo late", commands.ran.back());
    for (int i = 0; i < queued; ++i) EXPECT_EQ("echo " + std::to_string(i) + filler, commands.ran[i]);
    EXPECT_EQ(0u, buffer()->heldBytes());
}

// A producer waiting for room is refused once the buffer is held, since a
// held queue cannot shrink.
TEST_F(AsyncFixture, ProducerWaitingOnTheLimitIsRefusedWhenHeld)
{
    parser->asyncControl(asyncResume, 0);
    ASSERT_EQ(0, queue("echo 'gate';"));
    commands.waitEntered();
    ASSERT_EQ(0, queue("echo 'queued';"));
    parser->asyncControl(asyncSetLimit, 1);
    std::atomic<int32_t> blocked{-1};
    std::thread producer([&] { blocked = queue("echo 'blocked';"); });
    parser->asyncControl(asyncCreateHeld, 0);
    producer.join();
    EXPECT_EQ(4, blocked.load());
    commands.release();
    parser->asyncWait();
    EXPECT_EQ((Lines{"echo gate", "echo queued"}), commands.ran);
}

TEST_F(AsyncFixture, DropDuringAParseDiscardsTheQueueForGood)
{
    parser->asyncControl(asyncResume, 0);
    ASSERT_EQ(0, queue("echo 'gate';"));
    commands.waitEntered();
    for (const char* t : {"echo 'a';", "echo 'b';", "echo 'c';"}) ASSERT_EQ(0, queue(t));
    EXPECT_EQ(3u, buffer()->queuedChunks());
    parser->asyncControl(asyncDrop, 0);
    EXPECT_EQ(0u, buffer()->queuedChunks());
    commands.release();
    parser->asyncWait();
    EXPECT_EQ((Lines{"echo gate"}), commands.ran);
    ASSERT_EQ(0, queue("echo 'after';"));
    parser->asyncWait();
    EXPECT_EQ((Lines{"echo gate", "echo after"}), commands.ran);
    EXPECT_EQ(0u, buffer()->heldBytes());
}

TEST_F(AsyncFixture, DestroyStopsAfterTheRunningChunk)
{
    parser->asyncControl(asyncResume, 0);
    ASSERT_EQ(0, queue("echo 'gate';"));
    commands.waitEntered();
    ASSERT_EQ(0, queue("echo 'never';"));
    // The gate opens only once the destroy has stopped the buffer (its
    // object lives on until the running chunk has ended), so the queued
    // chunk is certainly behind a stop however the threads are scheduled.
    SceneParserAsyncBuffer* running = buffer();
    std::thread opener([&] {
        while (running->isStarted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        commands.release();
    });
    parser->asyncControl(asyncDestroy, 0);
    opener.join();
    EXPECT_EQ(nullptr, buffer());
    EXPECT_EQ((Lines{"echo gate"}), commands.ran);
    // Without a buffer parsing is synchronous again, and the codes that need
    // a buffer do nothing.
    for (int32_t code : {int32_t(asyncDestroy), int32_t(asyncSetLimit), int32_t(asyncDrop), int32_t(asyncWait), 5})
        EXPECT_EQ(0, parser->asyncControl(code, 10));
    EXPECT_EQ(nullptr, buffer());
    EXPECT_EQ(0, queue("echo 'now';"));
    EXPECT_EQ((Lines{"echo gate", "echo now"}), commands.ran);
}

TEST_F(AsyncFixture, DestroyingTheParserRunsTheHeldQueueFirst)
{
    parser->asyncControl(asyncCreateHeld, 0);
    for (const char* t : {"echo 'a';", "echo 'b';", "echo 'c';"}) ASSERT_EQ(0, queue(t));
    parser.reset();
    EXPECT_EQ((Lines{"echo a", "echo b", "echo c"}), commands.ran);
}

TEST_F(AsyncFixture, IdleConsumerEndsOnDestroyAndRefreshesThePreview)
{
    parser->asyncControl(asyncResume, 0);
    ASSERT_EQ(0, queue("echo 'x';"));
    parser->asyncWait();
    // The refresh follows the queue running empty: wait for the consumer to
    // get there (one that never refreshes hangs; ctest's time-out reports it).
    while (host.refreshes.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(host.refreshes.load(), 1);
    parser->asyncControl(asyncDestroy, 0);
    EXPECT_EQ(nullptr, buffer());
}

// Calls that wait for the consumer return at once when made on the consumer
// thread itself, instead of waiting forever.
TEST_F(AsyncFixture, ConsumerThreadReentryDoesNotDeadlock)
{
    parser->asyncControl(asyncResume, 0);
    parser->asyncControl(asyncSetLimit, 1);
    int32_t nested = -1;
    commands.onReenter = [&](ZorvScriptParser& p) {
        p.asyncWait();
        p.asyncControl(asyncWait, 0);
        p.asyncControl(asyncDestroy, 0);
        nested = p.parse("echo 'nested';", "n", parseModeQuickText);
    };
    ASSERT_EQ(0, queue("echo 'reenter';"));
    parser->asyncWait();
    EXPECT_EQ(4, nested);  // the limit is reached and the consumer cannot wait on itself
    EXPECT_NE(nullptr, buffer());
    EXPECT_EQ((Lines{"echo reenter"}), commands.ran);
}

TEST(AsyncBuffer, DrainAndDropAndResetWithoutAConsumer)
{
    AsyncHost host;
    GatedCommands commands;
    ZorvScriptParser parser(&host);
    parser.setDispatcher(&commands);
    SceneParserAsyncBuffer buffer(&parser);
    EXPECT_FALSE(buffer.isStarted());
    for (const char* t : {"echo 'a';", "echo 'b';"})
        ASSERT_TRUE(buffer.append(t, SceneParserAsyncBuffer::chunkLength(t, 1), parseModeQuickText));
    buffer.hold();
    buffer.drain();
    EXPECT_TRUE(commands.ran.empty());
    buffer.resume();
    buffer.drain();
    EXPECT_EQ((Lines{"echo a", "echo b"}), commands.ran);
    for (auto id : commands.threads) EXPECT_EQ(std::this_thread::get_id(), id);

    ASSERT_TRUE(buffer.append("echo 'c';", 10, parseModeQuickText));
    buffer.dropAndReset();
    EXPECT_EQ(1, host.resets.load());
    buffer.drain();
    EXPECT_EQ(2u, commands.ran.size());
    EXPECT_EQ(0u, buffer.heldBytes());

    // A chunk without its terminator still ends inside its record.
    ASSERT_TRUE(buffer.append("echo 'd';XXXX", 9, parseModeQuickText));
    EXPECT_FALSE(buffer.append("x", -1, parseModeQuickText));
    buffer.drain();
    EXPECT_EQ("echo d", commands.ran.back());
}

TEST(AsyncBuffer, ChunkLengths)
{
    EXPECT_EQ(4, SceneParserAsyncBuffer::chunkLength("abc", parseModeQuickText));
    EXPECT_EQ(1, SceneParserAsyncBuffer::chunkLength(nullptr, parseModeExprText));
    ZorvCell cells[3] = {3 * ZORV_CELL_SIZE, 0, ZORV_CELL_END};
    EXPECT_EQ(static_cast<int64_t>(3 * ZORV_CELL_SIZE), SceneParserAsyncBuffer::chunkLength(cells, parseModeBinary));
    ZorvCell bogus[1] = {-50};
    EXPECT_EQ(static_cast<int64_t>(ZORV_CELL_SIZE), SceneParserAsyncBuffer::chunkLength(bogus, parseModeBinary));
}

}  // namespace

// HTTP read streams against a python http.server on 127.0.0.1 that the test
// starts itself: whole bodies, errors, restarts, ranges and chunked bodies.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/netstreams.h"
#include "core/stream.h"
#include "net_test_server.h"

namespace {

using nettest::readAll;

// 100000 bytes that differ from position to position.
std::string bigBody()
{
    std::string body;
    for (int i = 0; body.size() < 100000; ++i)
        body += std::to_string(i) + ",";
    body.resize(100000);
    return body;
}

class HttpTest : public nettest::ServedFolderTest {
protected:
    void SetUp() override
    {
        prepare("HTTP", "http");
        if (IsSkipped() || HasFatalFailure())
            return;
        writeFile("a.txt", "hello world\n");
        writeFile("big.bin", bigBody());
        ASSERT_EQ(server.start(python, "net_http_server.py", {dir}), "");
    }

    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(server.port) + path;
    }

    // Everything a file-system open delivers; "<null>" when it failed.
    std::string slurp(const std::string& path)
    {
        cext_stream* stream = cextOpen(url(path).c_str(), "rb");
        if (!stream)
            return "<null>";
        std::string text = readAll(stream);
        cextClose(stream);
        return text;
    }

};

TEST_F(HttpTest, RequestNamesPathHostAndClosesTheConnection)
{
    const std::string echo = slurp("/echo");
    EXPECT_EQ(echo.compare(0, 24, "GET /echo HTTP/1.1\r\nHost"), 0) << echo;
    EXPECT_NE(echo.find("Host: 127.0.0.1:" + std::to_string(server.port)), std::string::npos) << echo;
    EXPECT_NE(echo.find("User-Agent: CextFs lib"), std::string::npos) << echo;
    EXPECT_NE(echo.find("Connection: close"), std::string::npos) << echo;
    EXPECT_EQ(echo.find("Range:"), std::string::npos) << echo;

    // Without a path the request asks for "/".
    cext_http root(("//127.0.0.1:" + std::to_string(server.port)).c_str(), 80, nullptr);
    EXPECT_STREQ(root.path(), "/");
    EXPECT_EQ(root.port(), server.port);
}

TEST_F(HttpTest, BodyWithContentLengthIsReadWholeThenTheStreamEnds)
{
    cext_http stream(url("/a.txt").c_str(), 80, nullptr);
    ASSERT_TRUE(stream.isGood());
    EXPECT_EQ(stream.status(), 200);
    EXPECT_EQ(stream.length(), 12u);
    char buffer[64];
    EXPECT_EQ(stream.read(buffer, sizeof buffer), 12u);
    EXPECT_EQ(std::string(buffer, 12), "hello world\n");
    EXPECT_EQ(stream.tell(), 12u);
    EXPECT_EQ(stream.read(buffer, sizeof buffer), 0u);
    EXPECT_FALSE(stream.isGood());

    EXPECT_EQ(slurp("/big.bin"), bigBody());
}

TEST_F(HttpTest, RefusedAndBrokenRepliesFailTheOpen)
{
    for (const char* path : {"/missing.txt", "/raw/garbage", "/chunked/missing.txt"})
        EXPECT_EQ(cextOpen(url(path).c_str(), "rb"), nullptr) << path;
    // Names that cannot make a request.
    for (std::string name : {std::string("http://"), std::string("http://127.0.0.1:0/"),
                             std::string("http://127.0.0.1:99999/"), url("/a.txt\r\nX-Injected: 1")})
        EXPECT_EQ(cextOpen(name.c_str(), "rb"), nullptr) << name;
}

TEST_F(HttpTest, SeekingBackRestartsAndReadsTheSameBytes)
{
    const std::string body = bigBody();
    cext_http stream(url("/big.bin").c_str(), 80, nullptr);
    ASSERT_TRUE(stream.isGood());
    EXPECT_FALSE(stream.rangesAccepted());
    std::string first(100, '\0');
    ASSERT_EQ(stream.read(&first[0], 100), 100u);
    EXPECT_EQ(first, body.substr(0, 100));

    // Back to 10: a new transfer that reads 10 bytes before delivering.
    ASSERT_EQ(stream.seek(10, CEXT_SEEK_SET), 0);
    EXPECT_EQ(stream.tell(), 10u);
    std::string again(50, '\0');
    ASSERT_EQ(stream.read(&again[0], 50), 50u);
    EXPECT_EQ(again, body.substr(10, 50));

    // Forward, relative and from the end.
    ASSERT_EQ(stream.seek(40000, CEXT_SEEK_CUR), 0);
    ASSERT_EQ(stream.read(&again[0], 50), 50u);
    EXPECT_EQ(again, body.substr(40060, 50));
    ASSERT_EQ(stream.seek(-50, CEXT_SEEK_END), 0);
    EXPECT_EQ(readAll(&stream), body.substr(body.size() - 50));

    // After the end the stream can still be taken back to the start.
    EXPECT_TRUE(stream.setPosition(0));
    EXPECT_EQ(readAll(&stream, 1000), body);
}

TEST_F(HttpTest, ServersThatTakeRangesResumeAtTheTarget)
{
    const std::string body = bigBody();
    cext_http stream(url("/ranged/big.bin").c_str(), 80, nullptr);
    ASSERT_TRUE(stream.isGood());
    EXPECT_TRUE(stream.rangesAccepted());
    std::string piece(100, '\0');
    ASSERT_EQ(stream.read(&piece[0], 100), 100u);
    // Ahead is read through; behind is asked for as a range.
    ASSERT_TRUE(stream.setPosition(90000));
    EXPECT_EQ(stream.status(), 200);
    ASSERT_TRUE(stream.setPosition(70000));
    EXPECT_EQ(stream.status(), 206);
    EXPECT_EQ(stream.length(), 100000u);
    EXPECT_EQ(readAll(&stream), body.substr(70000));
    // A target at the very end is a range the server refuses: the stream
    // falls back to a transfer from the start.
    EXPECT_TRUE(stream.setPosition(100000));
    EXPECT_EQ(stream.tell(), 100000u);
    EXPECT_TRUE(stream.setPosition(99990));
    EXPECT_EQ(readAll(&stream), body.substr(99990));
    EXPECT_EQ(slurp("/log"), "/ranged/big.bin bytes=70000-\n/ranged/big.bin bytes=100000-\n"
                             "/ranged/big.bin bytes=99990-");
}

TEST_F(HttpTest, ChunkedBodiesDecode)
{
    const std::string body = bigBody();
    cext_http stream(url("/chunked/big.bin").c_str(), 80, nullptr);
    ASSERT_TRUE(stream.isGood());
    // Odd piece sizes cross the 7-byte chunks at every offset.
    EXPECT_EQ(readAll(&stream, 3), body);
    EXPECT_EQ(stream.length(), body.size());
    EXPECT_FALSE(stream.isGood());

    // The length of a chunked body is learned by reading it, then the stream
    // comes back to where it was.
    cext_http other(url("/chunked/a.txt").c_str(), 80, nullptr);
    char c;
    ASSERT_EQ(other.read(&c, 1), 1u);
    EXPECT_EQ(other.length(), 12u);
    EXPECT_EQ(other.tell(), 1u);
    EXPECT_EQ(readAll(&other), "ello world\n");

    EXPECT_EQ(slurp("/raw/lowercase"), "abcdefg");
}

TEST_F(HttpTest, HandMadeRepliesEndCleanlyOrWithAnError)
{
    // LF-only lines are accepted; a body without a length ends with the
    // connection.
    EXPECT_EQ(slurp("/raw/lfonly"), "hello");
    cext_http open(url("/raw/closeend").c_str(), 80, nullptr);
    EXPECT_EQ(readAll(&open), "until the end");
    EXPECT_EQ(open.length(), 13u);

    // A peer that goes away early: short reads and a stream that is not good.
    struct Case {
        const char* path;
        const char* delivered;
    } cases[] = {{"/raw/short", "only ten b"}, {"/raw/badchunk", "abc"}, {"/raw/cutchunk", "abc"}};
    for (const Case& c : cases) {
        cext_http stream(url(c.path).c_str(), 80, nullptr);
        ASSERT_TRUE(stream.isGood()) << c.path;
        EXPECT_EQ(readAll(&stream), c.delivered) << c.path;
        EXPECT_FALSE(stream.isGood()) << c.path;
    }
}

// Each failure has its own reason (and the file system's open notes it for
// the command that reports it); a redirect is followed only to http:.
TEST_F(HttpTest, FailuresSayWhy)
{
    EXPECT_EQ(slurp("/raw/redirect"), "hello world\n");
    struct Case {
        std::string name;
        const char* why;
    } cases[] = {
        {"http://127.0.0.1:1/x", "connection refused by 127.0.0.1:1"},
        {url("/raw/loop"), "too many redirects (5), the last to '/raw/loop'"},
        {url("/raw/tofile"), "redirected to 'file:///etc/passwd' (only http: redirects are followed)"},
        {url("/raw/notfound"), "not found on the server (HTTP status 404)"},
        {url("/raw/servererror"), "server error (HTTP status 500)"},
        {url("/raw/garbage"), "the server's reply is not HTTP"},
        {url("/raw/short"), "the body ended after 10 of 100 bytes"},
        {url("/raw/badchunk"), "a broken chunked body (a chunk size that is not a number)"},
        {url("/raw/cutchunk"), "the body ended inside a chunk"},
        {url("/raw/longext"), "a broken chunked body (a chunk size line longer than 64 KB)"},
        {url("/raw/cutsize"), "the body ended inside a chunk size line"},
    };
    for (const Case& c : cases) {
        socketTakeFailure();
        cext_stream* stream = cextOpen(c.name.c_str(), "rb");
        if (stream) {
            readAll(stream);
            cextClose(stream);
        }
        EXPECT_EQ(socketTakeFailure(), c.why) << c.name;
    }
}

// Bodies that never end are ended by the size limit, the total time limit,
// the stall limit or the break check, each with its reason.
TEST_F(HttpTest, EndlessDrippingAndStalledBodiesEnd)
{
    struct Case {
        const char* path;
        const char* variable;
        const char* value;
        const char* why;
    } cases[] = {
        {"/raw/endless", "ZORV_NET_READ_MAX_MB", "1", "more than 1 MB (ZORV_NET_READ_MAX_MB)"},
        {"/raw/drip", "ZORV_NET_READ_TIMEOUT", "0.3", "(ZORV_NET_READ_TIMEOUT)"},
        {"/raw/stall", "ZORV_NET_READ_STALL", "0.2", "the server sent nothing for 0.2 s (ZORV_NET_READ_STALL)"},
    };
    for (const Case& c : cases) {
        setenv(c.variable, c.value, 1);
        cext_http stream(url(c.path).c_str(), 80, nullptr);
        ASSERT_TRUE(stream.isGood()) << c.path;
        readAll(&stream, 65536);
        unsetenv(c.variable);
        EXPECT_FALSE(stream.isGood()) << c.path;
        EXPECT_NE(std::string(stream.failure()).find(c.why), std::string::npos) << c.path << ": " << stream.failure();
    }
    // A break (Ctrl+C) ends a dripping read: the flag is raised once bytes
    // have come, and the next read returns with the reason.
    static std::atomic<bool> broken{false};
    socketSetBreakCheck([](void*) { return broken.load(); }, nullptr);
    cext_http stream(url("/raw/drip").c_str(), 80, nullptr);
    char byte;
    ASSERT_EQ(stream.read(&byte, 1), 1u);
    broken.store(true);
    char rest[4096];
    while (stream.read(rest, sizeof rest) > 0) {
    }
    socketSetBreakCheck(nullptr, nullptr);
    EXPECT_STREQ(stream.failure(), "interrupted");
}

TEST_F(HttpTest, SilentServerTimesOut)
{
    // The server says nothing until the client closes the connection: only
    // the client's own timeout ends the open.
    socketSetTimeouts(2000, 300);
    EXPECT_EQ(cextOpen(url("/raw/silent").c_str(), "rb"), nullptr);
}

}  // namespace

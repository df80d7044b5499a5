// The line-service framework in-process: connection ids, the stop sequence
// with and without open connections, the connection cap; and the helpers
// the servers share (secrets, settings).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/containers.h"
#include "core/telnetline.h"
#include "core/threads.h"
#include "net/netsettings.h"
#include "net/telnetservice.h"
#include "tests/net/net_client.h"
#include "tests/testutil.h"

namespace {

// Greets each connection with its id, then echoes lines until the peer or
// the stop ends the connection.
class EchoService : public TelnetService {
public:
    using TelnetService::TelnetService;

    // Each call serves one connection from greeting to end: the loop runs until telnetNextLine
    // returns 0, and only then is the connection counted in ended. The stop tests rely on that
    // order when they compare the ended figures in the two events.
    void serveConnection(TelnetInstance* c) override
    {
        // The id doubles as a sign of life: a client that has read this line knows its connection
        // is being served, and the tests wait for it before they stop the service or fill the cap.
        c->writeLineLocked(std::to_string(c->id()).c_str());
        ByteBuffer line;
        uint8_t previous = 0;
        while (telnetNextLine(line, c->socket(), previous, 2048) != 0) {
            // A line of size 0 takes the empty literal and leaves data() alone, so an empty line
            // comes back as "echo " with nothing after it.
            std::string text(line.size() ? reinterpret_cast<const char*>(line.data()) : "");
            c->writeLineLocked(("echo " + text).c_str());
        }
        ended.fetch_add(1);
    }
    // The live and ended figures are taken at the moment of the call, so the text of an event
    // shows how far the stop had come.
    void onInterrupted() override
    {
        std::lock_guard<std::mutex> lock(eventsLock);
        events.push_back("interrupted, live " + std::to_string(connectionCount()) + ", ended " +
                         std::to_string(ended.load()));
    }
    void onStopped() override
    {
        std::lock_guard<std::mutex> lock(eventsLock);
        events.push_back("stopped, live " + std::to_string(connectionCount()) + ", ended " +
                         std::to_string(ended.load()));
    }
    // Only writes the refusal; the cap test expects the connection to be closed afterwards without
    // this override doing it.
    void refuseConnection(TelnetInstance* c) override { c->writeLine("busy"); }

    // Guards events while the hooks append. The tests read events without it, which is sound only
    // because they do so after stop() has returned.
    std::mutex eventsLock;
    std::vector<std::string> events;
    std::atomic<int> ended{0};
};

class Service : public ::testing::Test {
protected:
    void SetUp() override
    {
        group.reset(newThreadGroup());
        ASSERT_TRUE(group);
        service = std::make_unique<EchoService>(group.get());
        // Port 0 lets the system pick a free port, and listen returns the one it got, so the tests
        // need no fixed number.
        port = service->listen(htonl(INADDR_LOOPBACK), 0, 4);
        ASSERT_GT(port, 0);
        ASSERT_TRUE(service->start());
    }
    void TearDown() override
    {
        // The pointer is null when a test has already reset it or SetUp failed early. A test may
        // also have stopped the service itself, so stop() has to bear a second call. Stopping
        // comes before destruction, as the overrides of EchoService can't be reached from a base
        // destructor.
        if (service) service->stop();
        service.reset();
    }

    // Declared before service, so it is destroyed after it; the service is built on this group's
    // raw pointer.
    std::unique_ptr<EasyThreadsGroup> group;
    std::unique_ptr<EchoService> service;
    int port = 0;
};

TEST_F(Service, ConnectionsGetIdsFromOneAndLinesEndWithCrLf)
{
    // The order of the two declarations matters: first connects before second, and the ids 1 and 2
    // are expected accordingly.
    nettest::Client first(port), second(port);
    bool ok;
    EXPECT_EQ(first.readLine(&ok), "1");
    EXPECT_TRUE(ok);
    EXPECT_EQ(second.readLine(&ok), "2");
    ASSERT_TRUE(first.sendLine("hello"));
    EXPECT_EQ(first.readLine(&ok), "echo hello");
    // Telnet negotiation is refused and removed from the data.
    ASSERT_TRUE(second.send(std::string("\xff\xfd\x01" "a\xff\xff" "b\r\n", 10)));
    // The request FF FD 01 is gone from the echo, and the escaped pair FF FF has become the single
    // data byte FF. The literal is split because "\xffb" would be read as one hex escape.
    EXPECT_TRUE(second.readUntilText("echo a\xff" "b\r\n"));
    // FF FC 01 answers the request FF FD 01 with "won't". It is at the front of the buffer because
    // the greeting was already taken out and the refusal came before the echo.
    EXPECT_EQ(second.buffer.substr(0, 3), std::string("\xff\xfc\x01", 3));
}

TEST_F(Service, StopWithThreeOpenConnectionsEndsThemAllBetweenTheTwoReports)
{
    std::vector<std::unique_ptr<nettest::Client>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(std::make_unique<nettest::Client>(port));
        bool ok;
        // Without this wait the stop could overtake a connection not yet served, and the live 3
        // expected below would be a matter of timing.
        clients.back()->readLine(&ok);
        ASSERT_TRUE(ok);
    }
    service->stop();
    for (auto& c : clients) EXPECT_TRUE(c->waitClosed());
    ASSERT_EQ(service->events.size(), 2u);
    // The one waiting for its accept is listed too until the loop ends.
    EXPECT_EQ(service->events[0], "interrupted, live 3, ended 0");
    // By the second report each of the three loops in serveConnection has ended and been counted.
    EXPECT_EQ(service->events[1], "stopped, live 0, ended 3");
    // One release for three connections, the same as for none in the next test, so the number
    // doesn't grow with the connections.
    EXPECT_EQ(service->stopReleases(), 1);
    service.reset();
}

// The stop wakes the accept loop blocked in its accept: it returns (a stop
// that waited for a connection would hang) and reports an empty service.
TEST_F(Service, StopWithoutConnectionsCompletesAtOnce)
{
    service->stop();
    ASSERT_EQ(service->events.size(), 2u);
    EXPECT_EQ(service->events[0], "interrupted, live 0, ended 0");
    EXPECT_EQ(service->events[1], "stopped, live 0, ended 0");
    EXPECT_EQ(service->stopReleases(), 1);
    // A closed service no longer accepts.
    nettest::Client late;
    EXPECT_FALSE(late.tryConnect(port));
    // Reads the errno left by the failed connect, so no other call should be put in between.
    EXPECT_EQ(errno, ECONNREFUSED);
}

TEST_F(Service, ConnectionsOverTheCapAreRefusedAndClosed)
{
    // The fixture's service runs without this cap, so it is stopped and replaced by one whose cap
    // is set before it listens.
    service->stop();
    service = std::make_unique<EchoService>(group.get());
    service->setMaxConnections(2);
    port = service->listen(htonl(INADDR_LOOPBACK), 0, 4);
    ASSERT_TRUE(service->start());
    nettest::Client a(port), b(port);
    bool ok;
    // Both greetings are awaited so that the two places are surely taken before the third client
    // comes.
    a.readLine(&ok);
    b.readLine(&ok);
    nettest::Client c(port);
    EXPECT_EQ(c.readLine(&ok), "busy");
    EXPECT_TRUE(c.waitClosed());
    // A place that comes free is taken again: once a's thread is through,
    // which the client cannot see, so it asks until it gets in.
    a.closeNow();
    std::string got;
    for (;;) {
        nettest::Client d(port);
        got = d.readLine(&ok);
        // Any other answer ends the loop, a failed read included, which is why ok is checked
        // afterwards.
        if (got != "busy") break;
        usleep(50000);
    }
    EXPECT_TRUE(ok);   // greeted with its id
}

TEST_F(Service, AbruptDisconnectsAndGarbageDoNotStopTheService)
{
    for (int i = 0; i < 5; ++i) {
        nettest::Client c(port);
        // A whole telnet subnegotiation, a zero byte and text without a line end. The explicit
        // length is needed to get past the zero byte.
        c.send(std::string("\xff\xfa\x18\x01\xff\xf0\x00\x01garbage", 13));
        c.closeNow();
    }
    nettest::Client ok(port);
    bool got;
    ok.readLine(&got);
    ASSERT_TRUE(got);
    ok.sendLine("still here");
    EXPECT_EQ(ok.readLine(&got), "echo still here");
}

// ---------------------------------------------------------------- helpers

TEST(NetSecrets, ComparisonNeedsTheWholeSecret)
{
    // The wrong entries include a prefix, an extension, a change of case and a repetition ("abab"
    // for "ab"). Two empty strings are unequal too, so an unset secret can't be matched by an
    // empty entry.
    struct Case {
        const char* expected;
        const char* given;
        bool equal;
    } cases[] = {
        {"s3cret", "s3cret", true}, {"s3cret", "s3cre", false}, {"s3cret", "s3cretX", false},
        {"s3cret", "", false},      {"", "", false},            {"s3cret", "S3cret", false},
        {"ab", "abab", false},
    };
    for (const Case& c : cases) EXPECT_EQ(secretEquals(c.expected, c.given), c.equal) << c.expected << "/" << c.given;
}

TEST(NetSecrets, SecretFilesMustBeTheOwnersAlone)
{
    testutil::ScratchDir dir;
    ASSERT_TRUE(dir.make("net_secret"));
    const std::string path = dir / "pw";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("first line\r\nsecond\n", f);
    std::fclose(f);
    std::string secret, why;
    // The mode is set explicitly, since the one fopen gives depends on the umask.
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    EXPECT_FALSE(readSecretFile(path.c_str(), secret, why));
    EXPECT_NE(why.find("chmod 600"), std::string::npos);
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    EXPECT_TRUE(readSecretFile(path.c_str(), secret, why)) << why;
    // Only the first line counts, and its CR LF is stripped.
    EXPECT_EQ(secret, "first line");
    EXPECT_FALSE(readSecretFile((dir / "missing").c_str(), secret, why));
    EXPECT_FALSE(readSecretFile(dir.path().c_str(), secret, why));
}

TEST(NetSettingsTest, DefaultsAreLoopbackAndEight)
{
    // The environment belongs to the whole process: inherited values would hide the defaults, and
    // values set below are unset again for the tests that follow.
    unsetenv("ZORV_NET_ADDRESS");
    unsetenv("ZORV_NET_MAX_CONNECTIONS");
    unsetenv("ZORV_SERVER_PASSWORD_FILE");
    NetSettings s;
    ASSERT_TRUE(readNetSettings(s, false, nullptr));
    EXPECT_EQ(s.address, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(s.maxConnections, 8);
    EXPECT_EQ(s.maxPerAddress, 4);
    EXPECT_EQ(s.loginTimeoutMs, 10000u);
    // Without a password file the command server makes a secret of its own,
    // a new one each time.
    EXPECT_TRUE(s.hasServerPassword);
    EXPECT_TRUE(s.generatedSecret);
    EXPECT_EQ(s.serverPassword.size(), 32u);
    const std::string first = s.serverPassword;
    ASSERT_TRUE(readNetSettings(s, false, nullptr));
    EXPECT_NE(s.serverPassword, first);
    // The time limits are settable, in seconds.
    setenv("ZORV_NET_IDLE_TIMEOUT", "0.25", 1);
    setenv("ZORV_NET_LOGIN_TIMEOUT", "2", 1);
    ASSERT_TRUE(readNetSettings(s, true, nullptr));
    EXPECT_EQ(s.idleTimeoutMs, 250u);
    EXPECT_EQ(s.loginTimeoutMs, 2000u);
    // Zero, negative and non-numeric values are refused, and so is 1e9 seconds, which would be
    // 10^12 milliseconds, more than 32 bits hold.
    for (const char* bad : {"0", "-1", "x", "1e9"}) {
        setenv("ZORV_NET_IDLE_TIMEOUT", bad, 1);
        EXPECT_FALSE(readNetSettings(s, true, nullptr)) << bad;
    }
    unsetenv("ZORV_NET_IDLE_TIMEOUT");
    unsetenv("ZORV_NET_LOGIN_TIMEOUT");
    // A console on another address needs a password.
    setenv("ZORV_NET_ADDRESS", "0.0.0.0", 1);
    EXPECT_FALSE(readNetSettings(s, false, nullptr));
    // The name is refused although the default loopback address passed in the same call above.
    setenv("ZORV_NET_ADDRESS", "localhost", 1);
    EXPECT_FALSE(readNetSettings(s, false, nullptr));
    unsetenv("ZORV_NET_ADDRESS");
    for (const char* bad : {"0", "-1", "x", "100000", "8x"}) {
        setenv("ZORV_NET_MAX_CONNECTIONS", bad, 1);
        EXPECT_FALSE(readNetSettings(s, true, nullptr)) << bad;
    }
    unsetenv("ZORV_NET_MAX_CONNECTIONS");
    EXPECT_EQ(s.keepaliveS, 60);
    setenv("ZORV_NET_KEEPALIVE", "600", 1);
    ASSERT_TRUE(readNetSettings(s, true, nullptr));
    EXPECT_EQ(s.keepaliveS, 600);
    // Whole seconds only, unlike the idle timeout, which took 0.25; 32768 is one past the largest
    // signed 16-bit value.
    for (const char* bad : {"0", "1.5", "x", "32768"}) {
        setenv("ZORV_NET_KEEPALIVE", bad, 1);
        EXPECT_FALSE(readNetSettings(s, true, nullptr)) << bad;
    }
    unsetenv("ZORV_NET_KEEPALIVE");
    setenv("ZORV_FTP_USER", "someone", 1);
    EXPECT_FALSE(readNetSettings(s, true, nullptr));   // a user without a password file
    unsetenv("ZORV_FTP_USER");
}

TEST(NetSettingsTest, ListenFailuresSayWhy)
{
    EXPECT_NE(netListenFailure(EADDRINUSE, 19282).find("in use"), std::string::npos);
    EXPECT_NE(netListenFailure(EACCES, 80).find("below 1024 need privileges"), std::string::npos);
    EXPECT_NE(netListenFailure(EINVAL, 70000).find("0 to 65535"), std::string::npos);
    // A real port in use, through the listen itself.
    SocketHandle first = SOCKET_NONE, second = SOCKET_NONE;
    // The first socket stays open on the port the system chose, which makes the second listen
    // collide for certain.
    const int32_t port = netListen(first, htonl(INADDR_LOOPBACK), 0, 1);
    ASSERT_GT(port, 0);
    int error = 0;
    // Failure is reported as port 0, with the reason in the last argument.
    EXPECT_EQ(netListen(second, htonl(INADDR_LOOPBACK), port, 1, &error), 0);
    EXPECT_EQ(error, EADDRINUSE);
    socketClose(first);
}

TEST(NetSettingsTest, HttpFirstLines)
{
    // An HTTP version at the end is enough whatever the method, and a Host header counts in either
    // case.
    for (const char* line : {"GET / HTTP/1.1", "POST /x HTTP/1.1", "OPTIONS * HTTP/1.1", "HEAD / HTTP/1.0",
                             "Host: 127.0.0.1:19282", "host: x", "whatever HTTP/1.1"})
        EXPECT_TRUE(looksLikeHttp(line)) << line;
    // "GET " inside a command doesn't count, nor does "Hostname", which lacks the colon.
    for (const char* line : {"echo 'GET ';", "render;", "s3cret", "", "Hostname"})
        EXPECT_FALSE(looksLikeHttp(line)) << line;
}

}  // namespace

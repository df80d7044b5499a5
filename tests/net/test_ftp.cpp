// The FTP server in-process on a small test tree, driven by a byte-level
// client: the command table, path rules, data connections, logins, limits
// and the stop.
#include <gtest/gtest.h>

#include <algorithm>

#include <poll.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/cextfs.h"
#include "core/threads.h"
#include "net/ftpservice.h"
#include "tests/net/net_client.h"

namespace {

// A listening data socket of the client for PORT.
struct DataListener {
    int fd = -1;
    int port = 0;
    DataListener()
    {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, 4);
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
    }
    ~DataListener() { close(fd); }
    std::string portArgument() const
    {
        return "127,0,0,1," + std::to_string(port / 256) + "," + std::to_string(port % 256);
    }
    // Accepts one connection and reads it to its end.
    bool receive(std::string& out)
    {
        const int c = accept(fd, nullptr, nullptr);
        if (c < 0) return false;
        char chunk[65536];
        ssize_t n;
        while ((n = recv(c, chunk, sizeof chunk, 0)) > 0) out.append(chunk, static_cast<size_t>(n));
        close(c);
        return true;
    }
};

// Connects to the port of a 227 reply.
int connectPassive(const std::string& reply)
{
    const size_t open = reply.find('(');
    int v[6];
    if (open == std::string::npos ||
        std::sscanf(reply.c_str() + open + 1, "%d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6)
        return -1;
    nettest::Client* c = new nettest::Client;
    if (!c->connectTo(v[4] * 256 + v[5])) {
        delete c;
        return -1;
    }
    const int fd = dup(c->handle());
    delete c;
    return fd;
}

std::string readAll(int fd)
{
    std::string out;
    char chunk[65536];
    ssize_t n;
    while ((n = recv(fd, chunk, sizeof chunk, 0)) > 0) out.append(chunk, static_cast<size_t>(n));
    close(fd);
    return out;
}

class Ftp : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = new cextDir("", nullptr, nullptr);
        root->retain();
        cextDir* a = root->makeDir("a");
        a->makeDir("b");
        a->addRomFile("f", "in a", 4, 0, 0);
        root->addRomFile("f", "at root", 7, 0, 0);
        x.assign(1234, 'x');
        root->addRomFile("x", x.data(), x.size(), 0, 0);
        big.resize(16u << 20);
        for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + (i >> 12));
        root->addRomFile("big", big.data(), big.size(), 0, 0);
        cextDir* hidden = root->makeDir("hidden");
        hidden->setFlags(cextDirEntryWithName::FLAG_HIDDEN);
        group.reset(newThreadGroup());
        settings.address = htonl(INADDR_LOOPBACK);
    }
    void TearDown() override
    {
        stopServer();
        socketSetTimeouts(15000, 60000);   // the defaults, for tests that changed them
        root->release();
    }
    void startServer()
    {
        service = std::make_unique<FtpService>(group.get(), root, settings);
        service->setIdleLimit(idleLimit);
        port = service->listen(settings.address, 0, 4);
        ASSERT_GT(port, 0);
        ASSERT_TRUE(service->start());
    }
    void stopServer()
    {
        if (!service) return;
        service->stop();
        service->waitTransmissions();
        service.reset();
    }
    // The server asks for the login render / pa55word.
    void requireLogin()
    {
        settings.hasFtpLogin = true;
        settings.ftpUser = "render";
        settings.ftpPassword = "pa55word";
    }
    // A control connection past its greeting; without credentials it has
    // sent a command (NOOP), which logs it in.
    std::unique_ptr<nettest::Client> control()
    {
        auto c = std::make_unique<nettest::Client>(port);
        EXPECT_EQ(c->readLine(), "220 FTP server welcomes");
        if (!settings.hasFtpLogin) {
            EXPECT_EQ(ask(*c, "NOOP"), "200 NOOP ok");
        }
        return c;
    }
    std::string ask(nettest::Client& c, const std::string& line)
    {
        c.sendLine(line);
        return c.readLine();
    }

    cextDir* root = nullptr;
    std::string x, big;
    std::unique_ptr<EasyThreadsGroup> group;
    NetSettings settings;
    int32_t idleLimit = 300000;
    std::unique_ptr<FtpService> service;
    int port = 0;
};

TEST_F(Ftp, LoginPwdQuitAndTheCommandWordRules)
{
    startServer();
    auto c = control();
    EXPECT_EQ(ask(*c, "USER anonymous"), "230 User logged in");
    EXPECT_EQ(ask(*c, "PASS anything"), "230 User logged in");
    EXPECT_EQ(ask(*c, "PWD"), "257 \"/\" is current");
    EXPECT_EQ(ask(*c, "type i"), "200 Type is archaic and ignored, using always binary mode");
    EXPECT_EQ(ask(*c, "noop"), "200 NOOP ok");
    EXPECT_EQ(ask(*c, "SYST"), "215 UNIX Type: L8");
    EXPECT_EQ(ask(*c, "STOR x"), "500 What 'STOR' means?");
    // Every line gets a reply, one each: no command word, a word over 14
    // characters, a NUL, bytes that are not UTF-8, an over-long line (whose
    // rest never runs as a command of its own).
    struct Bad {
        std::string line;
        const char* reply;
    } bad[] = {
        {"    ", "500 Syntax error, command unrecognized"},
        {"1234", "500 Syntax error, command unrecognized"},
        {"ABCDEFGHIJKLMNO", "500 Syntax error, command unrecognized"},
        {std::string("NOOP\0PWD", 8), "500 Syntax error: a NUL byte in the line"},
        {"CWD \xc0\xaf\xfe", "500 Syntax error: the line is not UTF-8"},
        {"NOOP " + std::string(2043, 'x') + "Z" + "PWD", "500 Line too long"},
        {std::string(5000, 'A') + "PWD", "500 Line too long"},
    };
    for (const Bad& b : bad) EXPECT_EQ(ask(*c, b.line), b.reply) << b.line.substr(0, 40);
    // A line of 2 MiB with commands after it in the same send: it is refused,
    // the commands after it run, and it is received a block at a time (one
    // receive per byte kept the server busy for seconds).
    std::string huge = "NOOP";
    while (huge.size() < (2u << 20)) huge += " PWD";
    const uint64_t receivesBefore = service->controlReceives();
    ASSERT_TRUE(c->send(huge + "\r\nPWD\r\nNOOP\r\n"));
    EXPECT_EQ(c->readLine(), "500 Line too long");
    EXPECT_EQ(c->readLine(), "257 \"/\" is current");
    EXPECT_EQ(c->readLine(), "200 NOOP ok");
    EXPECT_LT(service->controlReceives() - receivesBefore, huge.size() / 256);
    // The Telnet commands of the abort sequence (IAC IP, IAC DM) are two
    // bytes each and leave the word after them whole.
    EXPECT_EQ(ask(*c, "\xff\xf4\xff\xf2" "ABOR"), "225 No transfer to abort");
    EXPECT_EQ(ask(*c, "\xff\xf1PWD"), "257 \"/\" is current");
    EXPECT_EQ(ask(*c, "FEAT"), "211-Features:");
    EXPECT_EQ(c->readLine(), " UTF8");
    EXPECT_EQ(c->readLine(), " SIZE");
    EXPECT_EQ(c->readLine(), " PASV");
    EXPECT_EQ(c->readLine(), "211 End");
    // Lines end with CR, LF or both; the empty line between two pairs is a
    // line too, and is answered.
    c->send("PWD\nPWD\r\n\r\nPWD\rPWD\n\r");
    const char* const replies[] = {"257 \"/\" is current", "257 \"/\" is current", "500 Syntax error, command unrecognized",
                                   "257 \"/\" is current", "257 \"/\" is current"};
    for (const char* r : replies) EXPECT_EQ(c->readLine(), r);
    EXPECT_EQ(ask(*c, "QUIT"), "221 See you later");
    EXPECT_TRUE(c->waitClosed());
    EXPECT_EQ(c->buffer, "");
}

TEST_F(Ftp, PathRulesStayInTheTree)
{
    startServer();
    auto c = control();
    struct Step {
        const char* command;
        const char* reply;
    } steps[] = {
        {"CWD a/b", "250 Ok"},          {"CDUP", "250 Ok"},
        {"PWD", "257 \"/a\" is current"}, {"SIZE ../f", "213 4"},    // a relative ".." never leaves the directory
        {"SIZE /f", "213 7"},           {"SIZE f", "213 4"},
        {"SIZE b", "550 File not found"}, {"SIZE missing", "550 File not found"},
        {"CWD /../..", "250 Ok"},       {"PWD", "257 \"/\" is current"},
        {"CDUP", "250 Ok"},             {"PWD", "257 \"/\" is current"},
        {"CWD x", "550 Not ok"},        {"CWD ../../etc", "550 Not ok"},
        {"SIZE /../../etc/passwd", "550 File not found"},
        {"SIZE ../../../../../../etc/passwd", "550 File not found"},
        {"CWD /a/", "250 Ok"},          {"PWD", "257 \"/a\" is current"},
        {"CWD ..", "250 Ok"},           {"SIZE x", "213 1234"},
        {"SIZE a//f", "550 File not found"}, {"CWD /tmp", "550 Not ok"},
        {"RETR /etc/passwd", "451 File not found"}, {"RETR a", "451 File not found"},
    };
    for (const Step& s : steps) EXPECT_EQ(ask(*c, s.command), s.reply) << s.command;
}

TEST_F(Ftp, PortAndPasvDataConnections)
{
    startServer();
    auto c = control();
    EXPECT_EQ(ask(*c, "PORT 127,0,0,1,4,1"), "200 Socket set to 127.0.0.1:1025");
    EXPECT_EQ(ask(*c, "PORT 127,0,0,256,4,1").substr(0, 4), "501 ");
    // Only the client's own address, and no port below 1024.
    EXPECT_EQ(ask(*c, "PORT 10,0,0,1,4,1").substr(0, 4), "501 ");
    EXPECT_EQ(ask(*c, "PORT 127,0,0,1,3,255").substr(0, 4), "501 ");
    EXPECT_EQ(ask(*c, "PORT 127,0,0,1,4,256").substr(0, 4), "501 ");
    EXPECT_EQ(ask(*c, "PORT 127,0,0,1").substr(0, 4), "501 ");
    // A rejected PORT leaves no target.
    EXPECT_EQ(ask(*c, "LIST"), "150 Sending directory list");
    EXPECT_EQ(c->readLine(), "425 Fail");

    DataListener data;
    EXPECT_EQ(ask(*c, "PORT " + data.portArgument()), "200 Socket set to 127.0.0.1:" + std::to_string(data.port));
    EXPECT_EQ(ask(*c, "LIST"), "150 Sending directory list");
    std::string listing;
    ASSERT_TRUE(data.receive(listing));
    EXPECT_EQ(c->readLine(), "226 Done");
    EXPECT_EQ(listing,
              "drwxr-xr-x 1 owner group             0 Jan 01  2000 a\r\n"
              "-rw-r--r-- 1 owner group             7 Jan 01  2000 f\r\n"
              "-rw-r--r-- 1 owner group          1234 Jan 01  2000 x\r\n"
              "-rw-r--r-- 1 owner group      16777216 Jan 01  2000 big\r\n");

    // Two LIST commands after one PASV: the second has no target.
    const std::string pasv = ask(*c, "PASV");
    ASSERT_EQ(pasv.substr(0, 27), "227 Entering Passive Mode (");
    EXPECT_EQ(pasv.substr(27, 10), "127,0,0,1,");
    int fd = connectPassive(pasv);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ask(*c, "LIST"), "150 Sending directory list");
    EXPECT_EQ(readAll(fd).size(), listing.size());
    EXPECT_EQ(c->readLine(), "226 Done");
    EXPECT_EQ(ask(*c, "LIST"), "150 Sending directory list");
    EXPECT_EQ(c->readLine(), "425 Fail");

    // Downloads, passive then active.
    fd = connectPassive(ask(*c, "PASV"));
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ask(*c, "RETR big"), "150 Opening binary connection for 'big' (16777216 bytes)");
    EXPECT_TRUE(readAll(fd) == big);
    EXPECT_EQ(c->readLine(), "226 Transfer complete");
    EXPECT_EQ(ask(*c, "PORT " + data.portArgument()).substr(0, 4), "200 ");
    EXPECT_EQ(ask(*c, "RETR a/f"), "150 Opening binary connection for 'a/f' (4 bytes)");
    std::string got;
    ASSERT_TRUE(data.receive(got));
    EXPECT_EQ(got, "in a");
    EXPECT_EQ(c->readLine(), "226 Transfer complete");
}

TEST_F(Ftp, ControlClosedDuringADownloadStillDeliversTheWholeFile)
{
    startServer();
    auto c = control();
    const int fd = connectPassive(ask(*c, "PASV"));
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ask(*c, "RETR big").substr(0, 4), "150 ");
    c->closeNow();
    EXPECT_TRUE(readAll(fd) == big);
}

TEST_F(Ftp, DataConnectionFailuresAreReported)
{
    socketSetTimeouts(1500, 0);
    startServer();
    auto c = control();
    // PASV that nobody uses: the connect limit ends the wait.
    EXPECT_EQ(ask(*c, "PASV").substr(0, 4), "227 ");
    EXPECT_EQ(ask(*c, "RETR x"), "150 Opening binary connection for 'x' (1234 bytes)");
    EXPECT_EQ(c->readLine(), "425 Can't open data connection");
    // PORT to a port where nobody listens.
    const int closedPort = nettest::freePort();
    EXPECT_EQ(ask(*c, "PORT 127,0,0,1," + std::to_string(closedPort / 256) + "," + std::to_string(closedPort % 256))
                  .substr(0, 4),
              "200 ");
    EXPECT_EQ(ask(*c, "LIST"), "150 Sending directory list");
    EXPECT_EQ(c->readLine(), "425 Can't open data connection");
    EXPECT_EQ(ask(*c, "NOOP"), "200 NOOP ok");
    socketSetTimeouts(15000, 0);
}

TEST_F(Ftp, StopWakesAPassiveWaitAndEndsRunningDownloads)
{
    // Limits of a day: only the stop can end the passive wait and the
    // stalled send within the run, so a stop that waited for either hangs
    // (and ctest's time-out reports it).
    socketSetTimeouts(86400000, 86400000);
    startServer();
    auto waiting = control();
    EXPECT_EQ(ask(*waiting, "PASV").substr(0, 4), "227 ");
    waiting->sendLine("RETR x");
    EXPECT_EQ(waiting->readLine().substr(0, 4), "150 ");
    // A download whose client does not read.
    auto stalled = control();
    const int fd = connectPassive(ask(*stalled, "PASV"));
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ask(*stalled, "RETR big").substr(0, 4), "150 ");
    // The download is under way once its first bytes arrive; unread, the
    // 16 MiB soon fill the socket buffers and the sender blocks.
    pollfd p{fd, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, -1), 1);
    // Stopping does not wait for either client: it returns and both
    // connections close.
    stopServer();
    EXPECT_TRUE(waiting->waitClosed());
    EXPECT_TRUE(stalled->waitClosed());
    close(fd);
}

TEST_F(Ftp, AtMostFourDownloadsPerConnection)
{
    startServer();
    auto c = control();
    std::vector<int> data;
    for (int i = 0; i < 4; ++i) {
        const int fd = connectPassive(ask(*c, "PASV"));
        ASSERT_GE(fd, 0);
        EXPECT_EQ(ask(*c, "RETR big").substr(0, 4), "150 ");
        data.push_back(fd);
    }
    EXPECT_EQ(ask(*c, "RETR x"), "425 Too many transfers");
    for (int fd : data) EXPECT_TRUE(readAll(fd) == big);
    int done = 0;
    for (int i = 0; i < 4; ++i) done += c->readLine() == "226 Transfer complete";
    EXPECT_EQ(done, 4);
}

TEST_F(Ftp, CredentialsAreCheckedBeforeAnythingElse)
{
    requireLogin();
    startServer();
    auto c = control();
    EXPECT_EQ(ask(*c, "PWD"), "530 Not logged in");
    EXPECT_EQ(ask(*c, "PASV"), "530 Not logged in");
    EXPECT_EQ(ask(*c, "RETR x"), "530 Not logged in");
    EXPECT_EQ(ask(*c, "OPTS UTF8 ON"), "200 Ok");
    EXPECT_EQ(ask(*c, "USER nobody"), "331 User name okay, need password");
    EXPECT_EQ(ask(*c, "PASS pa55word"), "530 Not logged in");
    EXPECT_EQ(ask(*c, "USER render"), "331 User name okay, need password");
    EXPECT_EQ(ask(*c, "PASS wrong"), "530 Not logged in");
    EXPECT_EQ(ask(*c, "SIZE x"), "530 Not logged in");
    EXPECT_EQ(ask(*c, "USER render"), "331 User name okay, need password");
    EXPECT_EQ(ask(*c, "PASS pa55word"), "230 User logged in");
    EXPECT_EQ(ask(*c, "SIZE x"), "213 1234");
    // A new USER logs out.
    EXPECT_EQ(ask(*c, "USER render"), "331 User name okay, need password");
    EXPECT_EQ(ask(*c, "SIZE x"), "530 Not logged in");
    EXPECT_EQ(service->failedLogins(), 2);
}

// Pipelined guesses: each failed login costs a second, the third ends the
// connection, and the right password after them never gets in.
TEST_F(Ftp, GuessingPasswordsIsSlowAndEndsAfterThree)
{
    requireLogin();
    startServer();
    auto c = control();
    std::string guesses;
    for (int i = 0; i < 50; ++i) guesses += "USER render\r\nPASS guess" + std::to_string(i) + "\r\n";
    guesses += "USER render\r\nPASS pa55word\r\nSIZE x\r\n";
    const auto start = nettest::Clock::now();
    c->send(guesses);
    EXPECT_TRUE(c->waitClosed());
    // The server's own pause, not a wait of the test.
    EXPECT_GE(nettest::Clock::now() - start, std::chrono::milliseconds(2900));
    EXPECT_NE(c->buffer.find("421 Too many failed logins\r\n"), std::string::npos) << c->buffer;
    EXPECT_EQ(c->buffer.find("230 "), std::string::npos) << c->buffer;
    EXPECT_EQ(c->buffer.find("213 "), std::string::npos) << c->buffer;
    size_t refused = 0;
    for (size_t at = c->buffer.find("530 "); at != std::string::npos; at = c->buffer.find("530 ", at + 1)) ++refused;
    EXPECT_EQ(refused, 2u);
    EXPECT_EQ(service->failedLogins(), 3);
}

// Idle time counts per complete command: a line that trickles in byte by
// byte without ending is closed at the idle limit; so is a silent client
// that never logs in, at the login limit.
TEST_F(Ftp, DrippedLinesAndMissingLoginsTimeOut)
{
    idleLimit = 400;
    startServer();
    {
        auto c = control();
        bool closed = false;
        // One byte at a time, each well within the idle limit: the line never
        // ends, and the server ends the connection (the loop ends on that event).
        for (int i = 0; !closed && i < 100000; ++i) {
            closed = !c->send("x");
            if (!closed) usleep(50000);
            pollfd p{c->handle(), POLLIN, 0};
            if (poll(&p, 1, 0) > 0) closed = true;
        }
        EXPECT_EQ(c->readLine(), "421 Timeout");
        EXPECT_TRUE(c->waitClosed());
    }
    stopServer();
    requireLogin();
    idleLimit = 300000;
    service = std::make_unique<FtpService>(group.get(), root, settings);
    service->setLoginLimit(200);
    port = service->listen(settings.address, 0, 4);
    ASSERT_GT(port, 0);
    ASSERT_TRUE(service->start());
    auto c = control();
    EXPECT_EQ(ask(*c, "NOOP"), "200 NOOP ok");
    EXPECT_EQ(c->readLine(), "421 Timeout");
    EXPECT_TRUE(c->waitClosed());
}

TEST_F(Ftp, ConnectionsPerAddressAreCapped)
{
    settings.maxPerAddress = 2;
    startServer();
    auto a = control();
    auto b = control();
    nettest::Client third(port);
    EXPECT_EQ(third.readLine(), "421 Too many connections from your address");
    EXPECT_TRUE(third.waitClosed());
    EXPECT_EQ(ask(*a, "NOOP"), "200 NOOP ok");
}

// Every loopback address is the same machine; wrong passwords sent at once
// over connections from three of them are answered a second apart.
TEST_F(Ftp, LoopbackIsOneAddressAndFailedLoginsAreSpacedServerWide)
{
    settings.maxPerAddress = 2;
    startServer();
    {
        nettest::Client a, b, c;
        ASSERT_TRUE(a.connectFrom(port, "127.0.0.1"));
        ASSERT_TRUE(b.connectFrom(port, "127.0.0.2"));
        EXPECT_EQ(a.readLine(), "220 FTP server welcomes");
        EXPECT_EQ(b.readLine(), "220 FTP server welcomes");
        EXPECT_EQ(ask(a, "NOOP"), "200 NOOP ok");
        EXPECT_EQ(ask(b, "NOOP"), "200 NOOP ok");
        ASSERT_TRUE(c.connectFrom(port, "127.0.0.3"));
        EXPECT_EQ(c.readLine(), "421 Too many connections from your address");
        EXPECT_TRUE(c.waitClosed());
    }
    stopServer();
    settings.maxPerAddress = 4;
    requireLogin();
    startServer();
    std::vector<std::unique_ptr<nettest::Client>> guessers;
    for (const char* from : {"127.0.0.4", "127.0.0.5", "127.0.0.6"}) {
        auto g = std::make_unique<nettest::Client>();
        ASSERT_TRUE(g->connectFrom(port, from));
        EXPECT_EQ(g->readLine(), "220 FTP server welcomes");
        EXPECT_EQ(ask(*g, "USER render"), "331 User name okay, need password");
        guessers.push_back(std::move(g));
    }
    for (auto& g : guessers) g->sendLine("PASS guess");
    // Each answer's time, read as it comes.
    std::vector<nettest::Clock::time_point> answered(guessers.size());
    std::vector<std::string> answers(guessers.size());
    std::vector<std::thread> readers;
    for (size_t i = 0; i < guessers.size(); ++i)
        readers.emplace_back([&, i] {
            answers[i] = guessers[i]->readLine();
            answered[i] = nettest::Clock::now();
        });
    for (std::thread& t : readers) t.join();
    for (const std::string& a : answers) EXPECT_EQ(a, "530 Not logged in");
    std::sort(answered.begin(), answered.end());
    // The server's own spacing of failures, not a wait of the test.
    EXPECT_GE(answered.back() - answered.front(), std::chrono::milliseconds(1900));
    EXPECT_EQ(service->failedLogins(), 3);
}

// Connections that never log in, as many as the server takes, do not keep
// out one that does: the oldest are closed to make room.
TEST_F(Ftp, ConnectionsThatNeverLogInLeaveRoomForOneThatDoes)
{
    requireLogin();
    startServer();
    std::vector<std::unique_ptr<nettest::Client>> idle;
    for (int i = 0; i < 8; ++i) {
        auto c = std::make_unique<nettest::Client>();
        ASSERT_TRUE(c->connectFrom(port, ("127.0.0." + std::to_string(1 + i)).c_str()));
        EXPECT_EQ(c->readLine(), "220 FTP server welcomes") << i;
        idle.push_back(std::move(c));
    }
    auto owner = control();
    EXPECT_EQ(ask(*owner, "USER render"), "331 User name okay, need password");
    EXPECT_EQ(ask(*owner, "PASS pa55word"), "230 User logged in");
    EXPECT_EQ(ask(*owner, "SIZE x"), "213 1234");
    EXPECT_EQ(idle[0]->readLine(), "421 Closed without a login to make room for a newer connection");
    EXPECT_TRUE(idle[0]->waitClosed());
}

TEST_F(Ftp, IdleAndSurplusConnectionsAreClosed)
{
    idleLimit = 300;
    settings.maxConnections = 1;
    startServer();
    auto c = control();
    nettest::Client second(port);
    EXPECT_EQ(second.readLine(), "421 Too many connections");
    EXPECT_TRUE(second.waitClosed());
    EXPECT_EQ(c->readLine(), "421 Timeout");
    EXPECT_TRUE(c->waitClosed());
}

TEST_F(Ftp, ARunningDownloadKeepsItsControlConnection)
{
    idleLimit = 300;
    startServer();
    auto c = control();
    const int fd = connectPassive(ask(*c, "PASV"));
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ask(*c, "RETR big").substr(0, 4), "150 ");
    usleep(900000);   // three idle limits with the data unread
    EXPECT_TRUE(readAll(fd) == big);
    EXPECT_EQ(c->readLine(), "226 Transfer complete");
    EXPECT_EQ(c->readLine(), "421 Timeout");
}

TEST(FtpPaths, DotDotRemoval)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a/b/../c", "a/c"}, {"a/..", ""}, {"../x", "x"}, {"/../x", "x"}, {"/a/../x", "/x"},
        {"a/./b", "a/./b"},  {"../../..", ""}, {"a\\..\\b", "b"}, {"..x/y", "..x/y"}, {"/", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(collapseDotDot(c.in), c.out) << c.in;
}

TEST(FtpPaths, PortArgument)
{
    uint8_t b[6];
    EXPECT_TRUE(parsePortArgument("127,0,0,1,4,1", b));
    EXPECT_EQ(b[4] * 256 + b[5], 1025);
    for (const char* bad : {"127,0,0,1,4", "127,0,0,1,4,1,2", "-1,0,0,1,4,1", "127, 0,0,1,4,1", "1270,0,0,1,4,1",
                            "127,0,0,1,4,256", "", "a,b,c,d,e,f"})
        EXPECT_FALSE(parsePortArgument(bad, b)) << bad;
}

TEST(FtpPaths, ServedRoot)
{
    cextDir* root = new cextDir("", nullptr, nullptr);
    root->retain();
    cextDir* disk = root->makeDir("zRomDisk");
    disk->makeDir("sub");
    disk->addRomFile("file", "1", 1, 0, 0);
    EXPECT_EQ(findServedRoot(root, ""), root);
    EXPECT_EQ(findServedRoot(root, "zRomDisk"), disk);
    EXPECT_EQ(findServedRoot(root, "cextfs:zRomDisk"), disk);
    EXPECT_EQ(findServedRoot(root, "/zRomDisk/"), disk);
    EXPECT_NE(findServedRoot(root, "cextfs:/zRomDisk/sub"), nullptr);
    for (const char* bad : {"missing", "zRomDisk/file", "zRomDisk/../zRomDisk", "zRomDisk//sub", "/etc"})
        EXPECT_EQ(findServedRoot(root, bad), nullptr) << bad;
    root->release();
}

}  // namespace

// The command server and the FTP server as users meet them: the engine
// launcher runs a "net" script on a free loopback port, real clients (a
// byte-level socket client, python3's ftplib, curl) talk to it, and SIGINT
// stops it. Every wait ends on its event (a text, a close, the exit); a
// launcher that hangs is reported by ctest's time-out and killed at the end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/net/net_client.h"
#include "tests/testutil.h"

namespace {

using nettest::Client;
using nettest::EngineProcess;

const char* const kInteractive = "    Starting interactive mode. Type 'help' for help.\r\n";
// The console prompt: the session works in the scene's default group, which has no name.
const char* const kPrompt = "Z:<unnamed object group>:>";

class Servers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.make("servers"));
        dir = scratch.path();
        port = nettest::freePort();
        ASSERT_GT(port, 0);
    }
    void TearDown() override
    {
        engine.kill();
        scratch.remove();
    }
    std::string writeFile(const std::string& name, const std::string& text, mode_t mode = 0600)
    {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        chmod(path.c_str(), mode);
        return path;
    }
    std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs `script` in the launcher as the user's "-c" text (a scene file
    // starts no server) and waits for `startLine`. A script with a double
    // quote, which no argument of the launcher carries, runs as a scene file
    // that the user trusts (--unrestricted-io).
    bool startScript(const std::string& script, const std::vector<std::string>& env = {},
                     const std::string& startLine = "")
    {
        if (script.find('"') == std::string::npos) {
            if (!engine.start({"-c", script}, env)) return false;
        } else {
            const std::string path = writeFile("start.zs", script + "\n", 0644);
            if (!engine.start({"--unrestricted-io", path}, env)) return false;
        }
        return startLine.empty() || engine.waitFor(startLine);
    }
    bool startCommandServer(const std::string& commandLine = "", int flags = 0,
                            std::vector<std::string> env = {})
    {
        tokenFile = dir + "/server.token";
        env.push_back("ZORV_SERVER_TOKEN_FILE=" + tokenFile);
        if (!startScript("net server,'" + commandLine + "'," + std::to_string(port) + "," + std::to_string(flags) + ";",
                         env, "*** Zorv server on port " + std::to_string(port) + " started"))
            return false;
        // The secret the server made at its start, from its console.
        const std::string mark = "*** Server secret: ";
        const size_t at = engine.output.find(mark);
        secret.clear();
        if (at != std::string::npos) secret = engine.output.substr(at + mark.size(), 32);
        return true;
    }
    // A client that has given the secret.
    std::unique_ptr<Client> loggedIn()
    {
        auto c = std::make_unique<Client>(port);
        EXPECT_TRUE(c->readUntilText("Password: "));
        c->buffer.clear();
        c->sendLine(secret);
        return c;
    }
    bool startFtp(const std::string& root = "", const std::vector<std::string>& env = {})
    {
        return startScript("net ftp,'" + root + "'," + std::to_string(port) + ";", env,
                           "*** FTP server on port " + std::to_string(port) + " started");
    }
    // A console client that has read everything up to the first prompt.
    std::unique_ptr<Client> console()
    {
        auto c = loggedIn();
        EXPECT_TRUE(c->readUntilText(kInteractive)) << c->buffer;
        EXPECT_TRUE(c->readUntilText(kPrompt));
        return c;
    }
    std::string python(const std::string& code)
    {
        const std::string file = writeFile("client.py", code, 0644);
        std::string out;
        const int rc = nettest::runTool("/usr/bin/python3 '" + file + "' " + std::to_string(port), out);
        EXPECT_EQ(rc, 0) << out;
        return out;
    }

    EngineProcess engine;
    testutil::ScratchDir scratch;
    std::string dir;
    std::string tokenFile;
    std::string secret;
    int port = 0;
};

TEST_F(Servers, ConsoleSessionWithCrLfLinesAndServerReports)
{
    ASSERT_TRUE(startCommandServer()) << engine.output;
    {
        auto c = console();
        // Every line the client receives ends with CR LF.
        for (size_t at = c->buffer.find('\n'); at != std::string::npos; at = c->buffer.find('\n', at + 1))
            ASSERT_TRUE(at > 0 && c->buffer[at - 1] == '\r') << "bare LF at " << at;
        c->buffer.clear();
        c->sendLine("echo 'remote ' + (6 * 7);");
        EXPECT_TRUE(c->readUntilText(std::string("remote 42\r\n") + kPrompt));
        ASSERT_TRUE(engine.waitFor("*** [1] Thread running (127.0.0.1:"));
    }
    ASSERT_TRUE(engine.waitFor("    [1] Thread stopped"));
    // Only the loopback address listens.
    if (nettest::haveProgram("/bin/ss")) {
        std::string ss;
        nettest::runTool("/bin/ss -ltnH", ss);
        const std::string own = ":" + std::to_string(port) + " ";
        int listening = 0;
        std::istringstream lines(ss);
        for (std::string line; std::getline(lines, line);)
            if (line.find(own) != std::string::npos) {
                ++listening;
                EXPECT_NE(line.find("127.0.0.1" + own), std::string::npos) << line;
            }
        EXPECT_EQ(listening, 1) << ss;
    } else {
        ADD_FAILURE() << "/bin/ss is missing: install the Debian package iproute2 (tools/deps.sh)";
    }
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
}

TEST_F(Servers, SuppressedOutputSendsNothingYetRunsTheLines)
{
    ASSERT_TRUE(startCommandServer("", 2));
    const std::string target = dir + "/appended.txt";
    {
        auto client = loggedIn();
        Client& c = *client;
        ASSERT_TRUE(c.connected());
        c.sendLine("fs appendString,'" + target + "','written';");
        c.sendLine("echo 'nobody sees this';");
        ASSERT_TRUE(engine.waitFor("*** [1] Thread running"));
        // Our end of input ends the session after both lines; whatever the
        // server sent would arrive before its close, and nothing does.
        c.shutdownSending();
        EXPECT_TRUE(c.waitClosed());
        EXPECT_EQ(c.buffer.size(), 0u);
    }
    ASSERT_TRUE(engine.waitFor("    [1] Thread stopped"));
    EXPECT_EQ(readFile(target), "written");
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
}

TEST_F(Servers, LoggedOutputOfTwoClientsIsPrefixedAndNeverMixed)
{
    ASSERT_TRUE(startCommandServer("", 4));
    auto first = console();
    ASSERT_TRUE(engine.waitFor("*** [1] Thread running"));
    auto second = console();
    ASSERT_TRUE(engine.waitFor("*** [2] Thread running"));
    first->sendLine("for (var i = 0; i < 200; i++) echo 'client-A-' + i;");
    second->sendLine("for (var i = 0; i < 200; i++) echo 'client-B-' + i;");
    EXPECT_TRUE(first->readUntilText("client-A-199\r\n"));
    EXPECT_TRUE(second->readUntilText("client-B-199\r\n"));
    ASSERT_TRUE(engine.waitFor("     [1] client-A-199")) << engine.output;
    ASSERT_TRUE(engine.waitFor("     [2] client-B-199")) << engine.output;
    // A whole copied line: the connection's prefix, its own text, a number.
    auto whole = [](const std::string& line) {
        std::string rest;
        if (line.rfind("     [1] client-A-", 0) == 0 || line.rfind("     [2] client-B-", 0) == 0)
            rest = line.substr(18);
        return !rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos;
    };
    int copies = 0;
    std::istringstream lines(engine.output);
    for (std::string line; std::getline(lines, line);) {
        // The console may start and end its lines with CR.
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        if (line.find("client-") == std::string::npos || line.find("echo") != std::string::npos) continue;
        EXPECT_TRUE(whole(line)) << line;
        ++copies;
    }
    EXPECT_EQ(copies, 400);
    first.reset();
    second.reset();
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
}

TEST_F(Servers, CommandLineRunsItsCommandAndCloses)
{
    ASSERT_TRUE(startCommandServer("-c \"echo 7;\""));
    auto c = loggedIn();
    EXPECT_TRUE(c->waitClosed());
    EXPECT_EQ(c->buffer, "7\r\n");
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
}

TEST_F(Servers, InterruptWithTwoIdleClients)
{
    ASSERT_TRUE(startCommandServer());
    auto a = console();
    auto b = console();
    ASSERT_TRUE(engine.waitFor("*** [2] Thread running"));
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
    EXPECT_TRUE(a->waitClosed());
    EXPECT_TRUE(b->waitClosed());
    const std::string& out = engine.output;
    const size_t interrupted = out.find("**! Server interrupted.");
    const size_t stopped1 = out.find("    [1] Thread stopped"), stopped2 = out.find("    [2] Thread stopped");
    const size_t end = out.find("*** Server stopped");
    ASSERT_NE(interrupted, std::string::npos) << out;
    ASSERT_NE(end, std::string::npos) << out;
    EXPECT_TRUE(interrupted < stopped1 && stopped1 < end && interrupted < stopped2 && stopped2 < end) << out;
}

TEST_F(Servers, InterruptEndsAConsoleBusyWithALoop)
{
    ASSERT_TRUE(startCommandServer());
    auto c = console();
    c->buffer.clear();
    c->sendLine("echo 'looping'; var n = 0; while (n >= 0) { n = n + 1; }");
    ASSERT_TRUE(c->readUntilText("looping\r\n"));
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
    EXPECT_NE(engine.output.find("*** Server stopped"), std::string::npos) << engine.output;
}

// Ctrl+C stops a server and the script goes on; a request to end the run
// (SIGTERM) stops the server and ends the run, naming the signal.
TEST_F(Servers, CtrlCStopsAServerAndSigtermEndsTheRun)
{
    for (const bool ftp : {false, true}) {
        for (const int signal : {SIGINT, SIGTERM}) {
            const std::string server = ftp ? "net ftp,''," + std::to_string(port) + ";"
                                           : "net server,''," + std::to_string(port) + ";";
            const std::string started = ftp ? "*** FTP server on port " + std::to_string(port) + " started"
                                            : "*** Zorv server on port " + std::to_string(port) + " started";
            ASSERT_TRUE(startScript(server + "\necho 'after ' + 'the server';", {"ZORV_SERVER_TOKEN_FILE=" + dir + "/t"},
                                    started))
                << engine.output;
            kill(engine.processId(), signal);
            const int status = engine.wait();
            if (signal == SIGINT) {
                EXPECT_EQ(status, 0) << engine.output;
                EXPECT_NE(engine.output.find("after the server"), std::string::npos) << engine.output;
            } else {
                EXPECT_EQ(status, 143) << engine.output;
                EXPECT_NE(engine.output.find("!!! Script parsing ended by SIGTERM (signal 15)."), std::string::npos)
                    << engine.output;
                EXPECT_EQ(engine.output.find("after the server"), std::string::npos) << engine.output;
                EXPECT_EQ(engine.output.find("interrupted by user"), std::string::npos) << engine.output;
            }
            engine.output.clear();
        }
    }
}

// What a client's statement waits for does not keep a server from stopping:
// a read that nothing answers (fs cat of a FIFO without a writer, which kept
// the process from ever ending) or a server the client started from its
// console (whose stop took the run's SIGTERM: exit 3, "interrupted by user").
// Ctrl+C stops the server and the script goes on; SIGTERM ends the run.
TEST_F(Servers, SignalsStopAServerWhateverItsClientsWaitFor)
{
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string inner = std::to_string(nettest::freePort());
    const struct {
        const char* what;
        std::string statement, waiting;
    } cases[] = {
        {"a FIFO without a writer", "fs cat, '" + fifo + "';", "waiting"},
        {"a nested command server", "net server, '', " + inner + ";", "*** Zorv server on port " + inner + " started"},
        {"a nested FTP server", "net ftp, '', " + inner + ";", "*** FTP server on port " + inner + " started"},
    };
    for (const auto& c : cases) {
        for (const int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(std::string(c.what) + ", signal " + std::to_string(signal));
            ASSERT_TRUE(startCommandServer()) << engine.output;
            auto client = console();
            client->buffer.clear();
            client->sendLine("echo 'waiting'; " + c.statement);
            ASSERT_TRUE(client->readUntilText(c.waiting)) << client->buffer;
            kill(engine.processId(), signal);
            const int status = engine.wait();
            EXPECT_TRUE(client->waitClosed());
            if (signal == SIGINT) {
                EXPECT_EQ(status, 0) << engine.output;
            } else {
                EXPECT_EQ(status, 143) << engine.output;
                EXPECT_NE(engine.output.find("!!! Script parsing ended by SIGTERM (signal 15)."), std::string::npos)
                    << engine.output;
                EXPECT_EQ(engine.output.find("interrupted by user"), std::string::npos) << engine.output;
            }
            engine.output.clear();
        }
    }
}

TEST_F(Servers, PortInUseFailsWithAScriptError)
{
    Client blocker;   // a listener of our own holds the port
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(fd, 1), 0);
    ASSERT_TRUE(startScript("net server,''," + std::to_string(port) + ";"));
    engine.wait();
    close(fd);
    const std::string& out = engine.output;
    EXPECT_NE(out.find("!!! Failed to open server socket on port " + std::to_string(port) +
                       ": the address is in use"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("line 1"), std::string::npos) << out;
    EXPECT_NE(out.find("^"), std::string::npos) << out;
    EXPECT_NE(out.find("!!! Zorv server failed"), std::string::npos) << out;
}

TEST_F(Servers, PasswordIsAskedBeforeAnyInstanceAndNeverShown)
{
    const std::string pw = writeFile("pw", "s3cret-word\n", 0600);
    ASSERT_TRUE(startCommandServer("", 0, {"ZORV_SERVER_PASSWORD_FILE=" + pw}));
    {
        Client wrong(port);
        ASSERT_TRUE(wrong.readUntilText("Password: "));
        const auto start = nettest::Clock::now();
        wrong.sendLine("guess");
        EXPECT_TRUE(wrong.waitClosed());
        EXPECT_GE(nettest::Clock::now() - start, std::chrono::milliseconds(900));
        EXPECT_EQ(wrong.buffer, "Password: !!! Wrong password\r\n");
    }
    {
        Client right(port);
        ASSERT_TRUE(right.readUntilText("Password: "));
        right.sendLine("s3cret-word");
        EXPECT_TRUE(right.readUntilText(kInteractive));
        right.buffer.clear();
        right.sendLine("echo 'in';");
        EXPECT_TRUE(right.readUntilText("in\r\n"));
    }
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
    EXPECT_EQ(engine.output.find("s3cret"), std::string::npos);
    EXPECT_EQ(engine.output.find("guess"), std::string::npos);
}

TEST_F(Servers, UnsafeSettingsRefuseToStart)
{
    struct Case {
        std::vector<std::string> env;
        const char* why;
    };
    const std::string open = writeFile("open-pw", "s3cret\n", 0644);
    const Case cases[] = {
        {{"ZORV_SERVER_PASSWORD_FILE=" + open}, "ZORV_SERVER_PASSWORD_FILE cannot be used"},
        {{"ZORV_NET_ADDRESS=0.0.0.0"}, "needs ZORV_SERVER_PASSWORD_FILE"},
        {{"ZORV_SERVER_PASSWORD_FILE=" + dir + "/missing"}, "ZORV_SERVER_PASSWORD_FILE cannot be used"},
    };
    for (const Case& c : cases) {
        EngineProcess e;
        ASSERT_TRUE(e.start({"-c", "net server,''," + std::to_string(port) + ";"}, c.env));
        e.wait();
        EXPECT_NE(e.output.find(c.why), std::string::npos) << e.output;
        EXPECT_NE(e.output.find("!!! Zorv server failed"), std::string::npos) << e.output;
        EXPECT_EQ(e.output.find("s3cret"), std::string::npos);
    }
}

TEST_F(Servers, BadPeersAreTurnedAway)
{
    ASSERT_TRUE(startCommandServer("", 0, {"ZORV_NET_MAX_CONNECTIONS=2", "ZORV_NET_MAX_PER_ADDRESS=8"}));
    {
        // An overlong line ends the session with a message.
        auto c = console();
        c->buffer.clear();
        c->send(std::string((1 << 20) + 100, 'a'));
        EXPECT_TRUE(c->readUntilText("!!! Input line too long\r\n")) << c->buffer.substr(0, 200);
        EXPECT_TRUE(c->waitClosed());
    }
    {
        // Garbage, Telnet negotiation and an abrupt end.
        auto client = loggedIn();
        Client& g = *client;
        g.send(std::string("\xff\xfb\x01\xff\xfd\x03\x00\x01\x02 garbage ;;; }}}\r\n", 24));
        g.closeNow();
    }
    // Both end before the cap is tried; a connection is counted until its
    // thread is through, a moment after its stopped line.
    ASSERT_TRUE(engine.waitFor("    [1] Thread stopped")) << engine.output;
    ASSERT_TRUE(engine.waitFor("    [2] Thread stopped")) << engine.output;
    // The client cannot see that moment, so it asks until it gets in.
    auto freeConsole = [this] {
        for (;;) {
            auto c = std::make_unique<Client>(port);
            c->readUntil([](const std::string& b) { return b.find("Password: ") != std::string::npos; });
            if (c->buffer != "!!! Server busy\r\n") {
                c->buffer.clear();
                c->sendLine(secret);
                c->readUntilText(kPrompt);
                return c;
            }
            usleep(100000);
        }
    };
    auto a = freeConsole();
    auto b = freeConsole();
    ASSERT_NE(a->buffer.find(kInteractive), std::string::npos) << a->buffer;
    ASSERT_NE(b->buffer.find(kInteractive), std::string::npos) << b->buffer;
    // Over the cap.
    Client busy(port);
    EXPECT_TRUE(busy.waitClosed());
    EXPECT_EQ(busy.buffer, "!!! Server busy\r\n");
    a->sendLine("echo 'alive';");
    EXPECT_TRUE(a->readUntilText("alive\r\n"));
    a.reset();
    b.reset();
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
}

// One address gets a bounded share: the connection over its cap is told why
// and closed (before any password), and a slot it held is free again once
// that connection has ended.
TEST_F(Servers, CommandServerCapsConnectionsPerAddress)
{
    ASSERT_TRUE(startCommandServer("", 0, {"ZORV_NET_MAX_CONNECTIONS=8", "ZORV_NET_MAX_PER_ADDRESS=2"}));
    auto a = console();
    auto b = console();
    {
        Client over(port);
        EXPECT_TRUE(over.waitClosed());
        EXPECT_EQ(over.buffer, "!!! Server busy: too many connections from your address\r\n");
    }
    a->sendLine("echo 'still ' + 'served';");
    EXPECT_TRUE(a->readUntilText("still served\r\n")) << a->buffer;
    a.reset();
    ASSERT_TRUE(engine.waitFor("    [1] Thread stopped")) << engine.output;
    // A connection is counted until its thread is through, a moment after
    // its stopped line, which the client cannot see: it asks until it gets in.
    std::unique_ptr<Client> c;
    for (;;) {
        c = std::make_unique<Client>(port);
        c->readUntil([](const std::string& text) { return text.find("Password: ") != std::string::npos; });
        if (c->buffer == "Password: ") break;
        ASSERT_EQ(c->buffer, "!!! Server busy: too many connections from your address\r\n");
        usleep(100000);
    }
    c->buffer.clear();
    c->sendLine(secret);
    EXPECT_TRUE(c->readUntilText(kPrompt)) << c->buffer;
    c->sendLine("echo 'third';");
    EXPECT_TRUE(c->readUntilText("third\r\n")) << c->buffer;
    c.reset();
    b.reset();
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
    EXPECT_EQ(engine.countLines("Thread running"), 3) << engine.output;
}

// Every loopback address is the same machine: 127.0.0.2 and 127.0.0.3 get
// no places of their own beside 127.0.0.1's; and wrong secrets sent at once
// over several connections are answered a second apart, not all together.
TEST_F(Servers, LoopbackIsOneAddressAndWrongSecretsAreSpacedServerWide)
{
    ASSERT_TRUE(startCommandServer("", 0, {"ZORV_NET_MAX_PER_ADDRESS=2"}));
    Client a, b, c;
    for (auto [client, from] : {std::pair<Client*, const char*>{&a, "127.0.0.1"}, {&b, "127.0.0.2"}}) {
        ASSERT_TRUE(client->connectFrom(port, from));
        ASSERT_TRUE(client->readUntilText("Password: "));
        client->sendLine(secret);
        ASSERT_TRUE(client->readUntilText(kPrompt)) << client->buffer;
    }
    ASSERT_TRUE(c.connectFrom(port, "127.0.0.3"));
    EXPECT_TRUE(c.waitClosed());
    EXPECT_EQ(c.buffer, "!!! Server busy: too many connections from your address\r\n");
    a.closeNow();
    b.closeNow();
    ASSERT_TRUE(engine.waitFor("    [1] Thread stopped")) << engine.output;
    ASSERT_TRUE(engine.waitFor("    [2] Thread stopped")) << engine.output;
    // The places are free a moment after the stopped lines: the guessers
    // ask until all have theirs.
    std::vector<std::unique_ptr<Client>> guessers;
    for (const char* from : {"127.0.0.4", "127.0.0.5"}) {
        for (;;) {
            auto g = std::make_unique<Client>();
            ASSERT_TRUE(g->connectFrom(port, from));
            g->readUntil([](const std::string& text) { return text.find("Password: ") != std::string::npos; });
            if (g->buffer == "Password: ") {
                guessers.push_back(std::move(g));
                break;
            }
            usleep(100000);
        }
    }
    for (auto& g : guessers) g->sendLine("not the secret");
    // Each answer's time, read as it comes.
    std::vector<nettest::Clock::time_point> answered(guessers.size());
    std::vector<std::thread> readers;
    for (size_t i = 0; i < guessers.size(); ++i)
        readers.emplace_back([&, i] {
            guessers[i]->waitClosed();
            answered[i] = nettest::Clock::now();
        });
    for (std::thread& t : readers) t.join();
    for (auto& g : guessers) EXPECT_EQ(g->buffer, "Password: !!! Wrong password\r\n");
    std::sort(answered.begin(), answered.end());
    // The server's own spacing of failures, not a wait of the test.
    EXPECT_GE(answered.back() - answered.front(), std::chrono::milliseconds(900));
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
    EXPECT_EQ(engine.countLines("] Wrong password from 127.0.0."), 2) << engine.output;
}

// Connections that never send the secret, as many as the server takes and
// from several addresses, do not keep out a client that has it: the oldest
// of them are closed to make room, and a logged-in console is never closed.
TEST_F(Servers, IdleConnectionsWithoutTheSecretLeaveRoomForItsOwner)
{
    ASSERT_TRUE(startCommandServer());
    auto first = console();
    std::vector<std::unique_ptr<Client>> idle;
    for (int i = 0; i < 8; ++i) {
        auto c = std::make_unique<Client>();
        ASSERT_TRUE(c->connectFrom(port, ("127.0.0." + std::to_string(2 + i)).c_str()));
        ASSERT_TRUE(c->readUntilText("Password: ")) << i << ": " << c->buffer;
        idle.push_back(std::move(c));
    }
    auto owner = console();
    owner->buffer.clear();
    owner->sendLine("echo 'owner ' + 'in';");
    EXPECT_TRUE(owner->readUntilText("owner in\r\n")) << owner->buffer;
    first->buffer.clear();
    first->sendLine("echo 'first ' + 'still in';");
    EXPECT_TRUE(first->readUntilText("first still in\r\n")) << first->buffer;
    // The oldest idle ones made room and were told why.
    EXPECT_TRUE(idle[0]->waitClosed());
    EXPECT_EQ(idle[0]->buffer, "Password: \r\n!!! Server busy: closed without a login to make room for a newer connection\r\n");
    owner.reset();
    first.reset();
    idle.clear();
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
}

TEST_F(Servers, RemoteOpenUrlStartsNoProgram)
{
    // An xdg-open of our own would leave a mark if anything ran it.
    const std::string bin = dir + "/bin";
    mkdir(bin.c_str(), 0755);
    const std::string mark = dir + "/opened";
    writeFile("bin/xdg-open", "#!/bin/sh\ntouch '" + mark + "'\n", 0755);
    const char* path = std::getenv("PATH");
    ASSERT_TRUE(startCommandServer("", 0, {"PATH=" + bin + ":" + (path ? path : "/usr/bin:/bin")}));
    auto c = console();
    c->buffer.clear();
    c->sendLine("fs openUrl,'http://example.invalid/page';");
    EXPECT_TRUE(c->readUntilText("*** Copy this URL to webbrowser :\r\n    http://example.invalid/page\r\n"))
        << c->buffer;
    c.reset();
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
    EXPECT_NE(access(mark.c_str(), F_OK), 0) << "xdg-open was run";
}

// Without a password file the server makes a secret, prints it and writes
// it to a file only its owner may read; nothing runs without it, and a
// browser's request is closed at once without running its body.
TEST_F(Servers, DefaultServerAsksForItsSecret)
{
    ASSERT_TRUE(startCommandServer());
    ASSERT_EQ(secret.size(), 32u) << engine.output;
    struct stat st {};
    ASSERT_EQ(stat(tokenFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(readFile(tokenFile), secret + "\n");
    const std::string mark = dir + "/ran.txt";
    {
        Client c(port);
        ASSERT_TRUE(c.readUntilText("Password: "));
        c.sendLine("fs appendString,'" + mark + "','plain';");
        EXPECT_TRUE(c.waitClosed());
        EXPECT_EQ(c.buffer, "Password: !!! Wrong password\r\n");
    }
    ASSERT_TRUE(engine.waitFor("] Wrong password from 127.0.0.1"));
    const std::string body = "fs appendString,'" + mark + "','post';\n";
    for (const std::string& request :
         {"POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body,
          "Host: 127.0.0.1\r\n" + body, "GET /?" + body + " HTTP/1.1\r\n\r\n"}) {
        Client c(port);
        ASSERT_TRUE(c.readUntilText("Password: "));
        c.send(request);
        EXPECT_TRUE(c.waitClosed());
        EXPECT_EQ(c.buffer, "Password: ");
    }
    {
        auto c = console();
        c->buffer.clear();
        c->sendLine("echo 'in';");
        EXPECT_TRUE(c->readUntilText("in\r\n"));
    }
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
    EXPECT_EQ(engine.countLines("] HTTP request refused from 127.0.0.1"), 3) << engine.output;
    EXPECT_NE(access(tokenFile.c_str(), F_OK), 0) << "the secret's file outlives the server";
    EXPECT_NE(access(mark.c_str(), F_OK), 0) << "a line ran without the secret";
}

// Telnet commands as RFC 854 has them: two-byte commands leave the next
// byte alone, a subnegotiation is skipped whole, IAC IP interrupts the
// running script and the console goes on.
TEST_F(Servers, TelnetCommandsAndInterruptProcess)
{
    ASSERT_TRUE(startCommandServer());
    auto c = console();
    c->buffer.clear();
    c->send("\xff\xf1" "echo 'after' + ' NOP';\r\n");
    EXPECT_TRUE(c->readUntilText("after NOP\r\n")) << c->buffer;
    c->send("\xff\xfa\x18\x01xterm\xff\xf0" "echo 'after' + ' SB';\r\n");
    EXPECT_TRUE(c->readUntilText("after SB\r\n")) << c->buffer;
    c->sendLine("echo 'looping'; while (1) { }");
    ASSERT_TRUE(c->readUntilText("looping\r\n"));
    c->send("\xff\xf4");
    c->sendLine("echo 'after' + ' IP';");
    EXPECT_TRUE(c->readUntilText("after IP\r\n")) << c->buffer;
    c.reset();
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
}

// A client that goes away while its script loops ends the script and frees
// its slot; silent clients and lines that never end are closed at the login
// and idle limits; one address gets a bounded share of the connections.
TEST_F(Servers, OrphansSilentClientsAndOneAddressAreBounded)
{
    ASSERT_TRUE(startCommandServer("", 0,
                                   {"ZORV_NET_MAX_CONNECTIONS=2", "ZORV_NET_MAX_PER_ADDRESS=2",
                                    "ZORV_NET_LOGIN_TIMEOUT=0.3", "ZORV_NET_IDLE_TIMEOUT=0.5",
                                    "ZORV_NET_KEEPALIVE=32767"}));
    {
        // The client reads all there is and closes in good order (a FIN,
        // the LF of its CR LF still unread by the server); TCP keepalive
        // is kept out of the way, so only the server's own look at the
        // connection can end the loop.
        auto c = console();
        c->sendLine("echo 'looping'; while (1) { }");
        ASSERT_TRUE(c->readUntilText("looping\r\n"));
    }
    ASSERT_TRUE(engine.waitFor("    [1] Thread stopped")) << engine.output;
    {
        Client silent(port);
        EXPECT_TRUE(silent.waitClosed());
        EXPECT_EQ(silent.buffer, "Password: ");
    }
    ASSERT_TRUE(engine.waitFor("] No password in time from 127.0.0.1")) << engine.output;
    {
        auto c = console();
        c->buffer.clear();
        c->send("echo 'never ends'");
        EXPECT_TRUE(c->waitClosed());
        EXPECT_NE(c->buffer.find("!!! No complete line for 0.5 s: connection closed"), std::string::npos) << c->buffer;
    }
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
}

// ---------------------------------------------------------------- FTP

const char* const kSha = "25392e55178e36eb4b4699b2c4298814fb7b38774c01e64971e570bdc0606545";

TEST_F(Servers, FtpDownloadsPassiveWithFtplibAndActiveWithCurl)
{
    ASSERT_TRUE(startFtp());
    const std::string out = python(
        "import ftplib, hashlib, sys\n"
        "f = ftplib.FTP()\n"
        "f.connect('127.0.0.1', int(sys.argv[1]))\n"
        "f.login('anonymous', 'x')\n"
        "print('size', f.size('/zRomDisk/RiSun.dat'))\n"
        "h = hashlib.sha256()\n"
        "print(f.retrbinary('RETR /zRomDisk/RiSun.dat', h.update))\n"
        "print('sha', h.hexdigest())\n"
        "f.cwd('zRomDisk')\n"
        "names = []\n"
        "f.retrlines('LIST', names.append)\n"
        "print('listed', any(n.endswith(' RiSun.dat') and ' 364412 ' in n for n in names))\n"
        "f.quit()\n");
    EXPECT_NE(out.find("size 364412"), std::string::npos) << out;
    EXPECT_NE(out.find("226 Transfer complete"), std::string::npos) << out;
    EXPECT_NE(out.find(std::string("sha ") + kSha), std::string::npos) << out;
    EXPECT_NE(out.find("listed True"), std::string::npos) << out;
    if (nettest::haveProgram("/usr/bin/curl")) {
        std::string curl;
        const int rc = nettest::runTool("/usr/bin/curl -s -S -P 127.0.0.1 ftp://127.0.0.1:" +
                                            std::to_string(port) + "/zRomDisk/RiSun.dat | sha256sum",
                                        curl);
        EXPECT_EQ(rc, 0) << curl;
        EXPECT_NE(curl.find(kSha), std::string::npos) << curl;
    } else {
        ADD_FAILURE() << "/usr/bin/curl is missing: install the Debian package curl (tools/deps.sh)";
    }
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
}

// Without credentials too, connections that never send a command do not
// keep out a client: with the address's four places held by one client that
// works and three that never say anything, a real client still logs in and
// downloads, the oldest silent one is closed to make room and told why, and
// the working one is never closed.
TEST_F(Servers, FtpConnectionsThatNeverSendACommandLeaveRoomWithoutCredentials)
{
    ASSERT_TRUE(startFtp());
    Client working(port);
    EXPECT_EQ(working.readLine(), "220 FTP server welcomes");
    working.sendLine("NOOP");
    EXPECT_EQ(working.readLine(), "200 NOOP ok");
    std::vector<std::unique_ptr<Client>> silent;
    for (int i = 0; i < 3; ++i) {
        silent.push_back(std::make_unique<Client>(port));
        EXPECT_EQ(silent.back()->readLine(), "220 FTP server welcomes") << i;
    }
    const std::string out = python(
        "import ftplib, sys\n"
        "f = ftplib.FTP()\n"
        "f.connect('127.0.0.1', int(sys.argv[1]))\n"
        "print('login', f.login('anonymous', 'x'))\n"
        "print('size', f.size('/zRomDisk/RiSun.dat'))\n"
        "f.quit()\n");
    ASSERT_NE(out.find("login 230 User logged in"), std::string::npos) << out;
    EXPECT_NE(out.find("size 364412"), std::string::npos) << out;
    EXPECT_EQ(silent[0]->readLine(), "421 Closed without a login to make room for a newer connection");
    EXPECT_TRUE(silent[0]->waitClosed());
    working.sendLine("NOOP");
    EXPECT_EQ(working.readLine(), "200 NOOP ok");
    silent.clear();
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
}

TEST_F(Servers, FtpRootAndUnusedPassiveAndStop)
{
    ASSERT_TRUE(startFtp("zRomDisk"));
    Client c(port);
    ASSERT_EQ(c.readLine(), "220 FTP server welcomes");
    c.sendLine("SIZE RiSun.dat");
    EXPECT_EQ(c.readLine(), "213 364412");
    c.sendLine("CWD ..");
    EXPECT_EQ(c.readLine(), "250 Ok");
    c.sendLine("SIZE /zRomDisk/RiSun.dat");
    EXPECT_EQ(c.readLine(), "550 File not found");
    // A passive target nobody uses: 425 once the connect limit has passed.
    c.sendLine("PASV");
    EXPECT_EQ(c.readLine().substr(0, 27), "227 Entering Passive Mode (");
    c.sendLine("RETR RiSun.dat");
    EXPECT_EQ(c.readLine().substr(0, 4), "150 ");
    EXPECT_EQ(c.readLine(), "425 Can't open data connection");
    // The stop with a passive wait open ends the launcher cleanly. (That the
    // stop wakes the wait rather than waiting out the connect limit is
    // proven in-process, where the limit can be made longer than the run.)
    c.sendLine("PASV");
    c.readLine();
    c.sendLine("LIST");
    EXPECT_EQ(c.readLine(), "150 Sending directory list");
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
}

TEST_F(Servers, FtpMissingRootFails)
{
    ASSERT_TRUE(startScript("net ftp,'noSuchDisk'," + std::to_string(port) + ";"));
    engine.wait();
    EXPECT_NE(engine.output.find("!!! FTP root 'noSuchDisk' not found"), std::string::npos) << engine.output;
    EXPECT_NE(engine.output.find("!!! FTP server failed"), std::string::npos) << engine.output;
}

TEST_F(Servers, FtpLoginWithCredentials)
{
    const std::string pw = writeFile("ftp-pw", "ftp-s3cret\n", 0600);
    ASSERT_TRUE(startFtp("", {"ZORV_FTP_USER=render", "ZORV_FTP_PASSWORD_FILE=" + pw}));
    const std::string out = python(
        "import ftplib, sys\n"
        "f = ftplib.FTP()\n"
        "f.connect('127.0.0.1', int(sys.argv[1]))\n"
        "try:\n"
        "    f.sendcmd('PWD')\n"
        "except ftplib.error_perm as e:\n"
        "    print('before', e)\n"
        "try:\n"
        "    f.login('render', 'wrong')\n"
        "except ftplib.error_perm as e:\n"
        "    print('wrong', e)\n"
        "print('right', f.login('render', 'ftp-s3cret'))\n"
        "print('size', f.size('/zRomDisk/RiSun.dat'))\n"
        "f.quit()\n");
    EXPECT_NE(out.find("before 530 Not logged in"), std::string::npos) << out;
    EXPECT_NE(out.find("wrong 530 Not logged in"), std::string::npos) << out;
    EXPECT_NE(out.find("right 230 User logged in"), std::string::npos) << out;
    EXPECT_NE(out.find("size 364412"), std::string::npos) << out;
    EXPECT_EQ(engine.interruptAndWait(), 0) << engine.output;
    EXPECT_EQ(engine.output.find("s3cret"), std::string::npos);
}

}  // namespace

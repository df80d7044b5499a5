// The Telnet line reader and the FTP address notation over socket pairs, and
// the TCP primitives over loopback connections that the test makes itself.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/containers.h"
#include "core/sockets.h"
#include "core/telnetline.h"

namespace {

// A connected pair: `near` is read by the code under test, `far` plays the peer.
struct Pair {
    // A constructor cannot use the ASSERT macros, as they return from the function, so a failed
    // socketpair is only recorded here.
    Pair() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0); }
    ~Pair()
    {
        socketClose(fds[0]);
        socketClose(fds[1]);
    }
    void peerSends(const std::string& bytes) { ASSERT_EQ(socketSend(fds[1], bytes.data(), bytes.size()), bytes.size()); }
    // Closing sets the handle to SOCKET_NONE, so the destructor's later close does not hit a
    // descriptor number that has been reused.
    void peerEnds() { socketClose(fds[1]); }
    std::string peerReceived()
    {
        std::string text;
        char buffer[64];
        ssize_t n;
        // The non-blocking flag ends the loop once the bytes that have arrived are taken; a plain
        // receive would wait for more while the pair is open.
        while ((n = recv(fds[1], buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
            text.append(buffer, size_t(n));
        return text;
    }
    // Returned by reference, because the socket functions clear the caller's handle when they
    // close it.
    SocketHandle& near() { return fds[0]; }
    int fds[2] = {-1, -1};
};

std::string text(const ByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size());
}

std::vector<std::string> nextLines(Pair& pair, size_t limit = 2048)
{
    std::vector<std::string> lines;
    ByteBuffer buffer;
    // Remembers the byte that ended the last line, so the next call can skip the other half of a
    // CR LF or LF CR pair. It has to outlive the single call.
    uint8_t previous = 0;
    while (telnetNextLine(buffer, pair.near(), previous, limit) != 0)
        lines.push_back(text(buffer));
    return lines;
}

TEST(TelnetLine, LineEndsPairUp)
{
    // In "a\r\n\r\nb\r\n" the first CR ends "a", its LF is skipped, and the second CR ends an
    // empty line. Text that the closing peer leaves without a line end still counts as a line, but
    // no bytes at all give none.
    struct Case {
        std::string input;
        std::vector<std::string> lines;
    } cases[] = {
        {"USER a\r\nPASS b\r\n", {"USER a", "PASS b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\n\rb\n\r", {"a", "b"}},
        {"last line without end", {"last line without end"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Pair pair;
        pair.peerSends(c.input);
        pair.peerEnds();
        EXPECT_EQ(nextLines(pair), c.lines) << c.input;
    }
}

TEST(TelnetLine, CommandsAreStrippedAndOptionsRefused)
{
    Pair pair;
    // The literals are split so that a hex escape does not swallow the next letter: "\x01b" would
    // be a single escape.
    const std::string input = std::string("a\xff\xfd\x01") + "b\xff\xfb\x03" + "c\xff\xff" + "d\xff\xfc\x01" + "e\r\n";
    pair.peerSends(input);
    ByteBuffer buffer;
    // The return value is the byte that ended the line; the LF after it is still unread.
    EXPECT_EQ(telnetReadLine(buffer, pair.near(), 2048), '\r');
    EXPECT_EQ(text(buffer), std::string("abc\xff") + "de");
    EXPECT_EQ(buffer.data()[buffer.size()], 0);
    // DO for option 1 is answered with WONT and WILL for option 3 with DONT. The peer's own WONT
    // needs no answer, and the doubled 0xff is one data byte.
    EXPECT_EQ(pair.peerReceived(), "\xff\xfc\x01\xff\xfe\x03");
}

// RFC 854: two-byte commands (NOP, IP, DM, ...) take no byte of the data
// after them, a subnegotiation is skipped up to IAC SE, and IAC IP is
// reported; waiting bytes are searched for IAC IP without being taken
// unless it is there.
TEST(TelnetLine, TwoByteCommandsAndSubnegotiation)
{
    Pair pair;
    // Inside the subnegotiation a doubled 0xff is data and does not end it; the 0xff 0xf0 after it
    // does. The letters on both sides then join to "ab".
    pair.peerSends(std::string("\xff\xf1" "echo\r\n") + "a\xff\xfa\x18\x01xt\xff\xff\xff\xf0" "b\r\n" +
                   "\xff\xf4\xff\xf2" "ABOR\r\n");
    ByteBuffer buffer;
    uint8_t previous = 0;
    TelnetInput input(pair.near());
    ASSERT_EQ(telnetNextLineFrom(buffer, input, previous, 2048), '\r');
    EXPECT_EQ(text(buffer), "echo");
    // The interrupt command has already been sent but stands before the third line, so the flag
    // must not be set before that line is read.
    EXPECT_FALSE(input.interruptSeen);
    ASSERT_EQ(telnetNextLineFrom(buffer, input, previous, 2048), '\r');
    EXPECT_EQ(text(buffer), "ab");
    ASSERT_EQ(telnetNextLineFrom(buffer, input, previous, 2048), '\r');
    EXPECT_EQ(text(buffer), "ABOR");
    EXPECT_TRUE(input.interruptSeen);

    Pair second;
    second.peerSends("typed ahead\r\n");
    // Without an interrupt the typed bytes stay in the socket for the next reader.
    EXPECT_FALSE(telnetTakeInterrupt(second.near()));
    // The 0xff 0xff at the start is an escaped data byte, so the 0xf4 after it is no command. Only
    // the later 0xff 0xf4 is, and everything up to it is dropped, including the line typed ahead.
    second.peerSends(std::string("\xff\xff\xf4 \xff\xf4") + "next\r\n");
    EXPECT_TRUE(telnetTakeInterrupt(second.near()));
    ASSERT_EQ(telnetReadLine(buffer, second.near(), 2048), '\r');
    EXPECT_EQ(text(buffer), "next");
}

// A line must be complete by its deadline, however its bytes trickle in.
TEST(TelnetLine, DeadlineEndsALineThatNeverEnds)
{
    Pair pair;
    pair.peerSends("no end");
    ByteBuffer buffer;
    TelnetInput input(pair.near());
    // The deadline is a point in time on the telnetNowMs clock, not a length of time, so bytes
    // that trickle in cannot push it back.
    input.deadlineMs = telnetNowMs() + 50;
    // At the deadline the last byte read comes back instead of a line end, so the caller has to
    // look at timedOut to know that the line is incomplete.
    EXPECT_EQ(telnetReadLineFrom(buffer, input, 2048), 'd');
    EXPECT_TRUE(input.timedOut);
}

TEST(TelnetLine, LongLinesAreCut)
{
    Pair pair;
    std::string longLine;
    for (int i = 0; i < 2100; ++i)
        longLine += char('a' + i % 26);
    pair.peerSends(longLine + "\n");
    pair.peerEnds();
    const std::vector<std::string> lines = nextLines(pair);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], longLine.substr(0, 2048));
    // The byte at index 2048 is used up by the cut and appears in neither line. The second line
    // starts at 2049 and holds the remaining 51 characters.
    EXPECT_EQ(lines[1], longLine.substr(2049));
}

TEST(FtpHostPort, ParseAndFormat)
{
    // The last two numbers are the high and low byte of the port: 4,1 is 4 * 256 + 1 = 1025. In
    // 256,1 the sum 65537 keeps only its low 16 bits, which is 1. Address numbers outside 0 to 255
    // and blanks are refused.
    struct Case {
        const char* text;
        bool ok;
        const char* address;
        int port;
        size_t consumed;
    } cases[] = {
        {"10,0,0,1,4,1)", true, "10.0.0.1", 1025, 12},
        {"127,0,0,1,255,255", true, "127.0.0.1", 65535, 17},
        {"1,2,3,4,1,2,3", true, "1.2.3.4", 258, 11},
        {"1,2,3,4,256,1", true, "1.2.3.4", 1, 13},   // the port's low 16 bits
        {"256,0,0,1,4,1", false, "", 0, 0},
        {"10,0,-1,1,4,1", false, "", 0, 0},
        {"10,0,0,1,4", false, "", 0, 0},
        {"10, 0,0,1,4,1", false, "", 0, 0},
        {"", false, "", 0, 0},
    };
    for (const Case& c : cases) {
        const char* cursor = c.text;
        SocketEndpoint endpoint;
        EXPECT_EQ(parseFtpHostPort(&cursor, endpoint), c.ok) << c.text;
        if (!c.ok)
            continue;
        uint8_t bytes[4];
        endpointBytes(endpoint, bytes);
        EXPECT_STREQ(formatIPv4(bytes).c_str(), c.address) << c.text;
        EXPECT_EQ(endpoint.port, c.port) << c.text;
        // The cursor stops right behind the sixth number, so a closing bracket or further text is
        // left to the caller.
        EXPECT_EQ(size_t(cursor - c.text), c.consumed) << c.text;
    }
    SocketEndpoint endpoint;
    const char* cursor = "192,168,7,9,19,137";
    ASSERT_TRUE(parseFtpHostPort(&cursor, endpoint));
    // Formatting reverses parsing: 19 * 256 + 137 is port 5001, which splits into 19 and 137
    // again.
    EXPECT_STREQ(formatFtpHostPort(endpoint).c_str(), "192,168,7,9,19,137");
}

TEST(Sockets, LoopbackConnectionAndDeadPeer)
{
    SocketHandle listening = SOCKET_NONE, server = SOCKET_NONE, client = SOCKET_NONE;
    // Port 0 lets the system choose a free port, and the return value is the one it chose.
    const int32_t port = socketListen(listening, 0, 4);
    ASSERT_GT(port, 0);
    // One thread can play both sides, because the system completes the connection in the listen
    // queue before it is accepted.
    ASSERT_TRUE(socketConnect(client, "127.0.0.1", port));
    SocketEndpoint peer;
    ASSERT_TRUE(socketAccept(listening, server, &peer));
    uint8_t bytes[4];
    endpointBytes(peer, bytes);
    EXPECT_STREQ(formatIPv4(bytes).c_str(), "127.0.0.1");
    SocketEndpoint local, remote;
    EXPECT_EQ(socketLocalAddress(client, local), peer.port);
    EXPECT_EQ(socketPeerAddress(client, remote), port);

    EXPECT_EQ(socketSend(client, "ping", 4), 4u);
    // The zeroed bytes behind the four received ones terminate the text for the comparison.
    char buffer[8] = {};
    EXPECT_EQ(socketRecv(server, buffer, 4), 4u);
    EXPECT_STREQ(buffer, "ping");

    // The peer goes away: a receive ends (the handle stays for the caller to
    // close), and sending there fails without a SIGPIPE killing the process.
    socketClose(server);
    EXPECT_EQ(server, SOCKET_NONE);
    EXPECT_EQ(socketRecv(client, buffer, 4), 0u);
    std::string block(1 << 16, 'x');
    // The first sends may still succeed, since they only fill the system's buffer until the reset
    // from the closed side arrives. The loop therefore goes on until a failed send clears the
    // handle.
    for (int i = 0; i < 8 && client != SOCKET_NONE; ++i)
        socketSend(client, block.data(), block.size());
    EXPECT_EQ(client, SOCKET_NONE);

    socketClose(listening);
    EXPECT_FALSE(socketAccept(listening, server, nullptr));
    // Nothing listens there any more.
    EXPECT_FALSE(socketConnect(client, "127.0.0.1", port));
    EXPECT_EQ(client, SOCKET_NONE);
    // The .invalid domain is reserved and never resolves, so this covers a failing name lookup.
    EXPECT_FALSE(socketConnect(client, "no-such-host.invalid", 80));
}

TEST(Sockets, SilentPeerTimesOut)
{
    socketSetTimeouts(0, 200);
    SocketHandle listening = SOCKET_NONE, server = SOCKET_NONE, client = SOCKET_NONE;
    const int32_t port = socketListen(listening, 0, 1);
    ASSERT_TRUE(socketConnect(client, "127.0.0.1", port));
    ASSERT_TRUE(socketAccept(listening, server, nullptr));
    char c;
    // An ended peer also gives 0, but there the handle is kept; the cleared handle is what marks a
    // timeout.
    EXPECT_EQ(socketRecv(client, &c, 1), 0u);
    EXPECT_EQ(client, SOCKET_NONE);   // a timeout is a failure: the socket is closed
    socketClose(server);
    socketClose(listening);
    // The setting takes no handle and outlasts this test, so longer waits are put back for
    // whatever runs after it.
    socketSetTimeouts(15000, 60000);
}

}  // namespace

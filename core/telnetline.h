// The line input of Telnet-style text protocols (the engine's command and FTP
// services, and the FTP client's control connection) and the h1,h2,h3,h4,p1,p2
// address notation of FTP.
//
// Lines are read byte by byte from a socket handle; Telnet command sequences
// are removed from the data as RFC 854 defines them: IAC IAC is one data
// byte 255, IAC WILL/WONT/DO/DONT take one option byte (every option the peer
// offers or requests is refused), IAC SB ... IAC SE is skipped whole, and
// every other command (NOP, IP, AYT, ...) is two bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/sockets.h"

class ByteBuffer;

// Telnet command bytes.
enum : uint8_t {
    TELNET_IAC = 255,
    TELNET_DONT = 254,
    TELNET_DO = 253,
    TELNET_WONT = 252,
    TELNET_WILL = 251,
    TELNET_SB = 250,
    TELNET_IP = 244,
    TELNET_SE = 240,
};

// Where a line reader takes its bytes from, and what it met on the way.
struct TelnetInput {
    explicit TelnetInput(SocketHandle& socket) : handle(&socket) {}

    SocketHandle* handle;
    // A steady-clock time in milliseconds (`telnetNowMs`) by which the line
    // must be complete; negative: no limit. When it passes, the read ends
    // as if the connection had ended and `timedOut` is set.
    int64_t deadlineMs = -1;
    // An event descriptor whose readability ends the read (-1: none).
    int stopFd = -1;
    bool timedOut = false;
    bool stopped = false;
    // The reads of a network client's stream: each byte is received with
    // `socketRecvBounded`, which ends the wait at the deadline, after the
    // stall limit without a byte (ZORV_NET_READ_STALL) and on the thread's
    // break check; `why` tells how the last receive ended.
    bool bounded = false;
    SocketWaitResult why = socketWaitData;
    // The peer sent IAC IP (interrupt process) during the read.
    bool interruptSeen = false;

    // Reads the socket in blocks of up to `bytes`, keeping what follows a
    // line for the next reads (a server's own control connection). Without
    // it every byte is received alone, so nothing past the line leaves the
    // socket (for readers that hand the socket on or peek at it).
    void readInBlocks(size_t bytes) { ahead.assign(bytes, 0); }
    // Bytes received and not yet read: the socket need not be readable for
    // the next line to begin.
    bool pending() const { return aheadNext < aheadEnd; }
    // Receive calls made on the socket.
    uint64_t receives = 0;

    std::vector<uint8_t> ahead;
    size_t aheadNext = 0;
    size_t aheadEnd = 0;
};

// The steady clock in milliseconds.
int64_t telnetNowMs();

// The reader of `telnetReadLine` with a deadline, a stop event and the
// interrupt report of `input`.
uint8_t telnetReadLineFrom(ByteBuffer& buffer, TelnetInput& input, size_t limit);
uint8_t telnetNextLineFrom(ByteBuffer& buffer, TelnetInput& input, uint8_t& previous, size_t limit);

// Reads and drops bytes up to the next CR or LF (the rest of an over-long
// line); false when the connection ended, the deadline passed or the stop
// came first. `last` receives the byte that ended the line.
bool telnetSkipLine(TelnetInput& input, uint8_t& last);

// Looks through the bytes that wait on the socket, without taking them, for
// IAC IP; when it is there, the bytes up to and including it are taken
// (what was typed before an interrupt is void) and the answer is true.
bool telnetTakeInterrupt(SocketHandle handle);

// Reads one line into `buffer` (emptied first, NUL-terminated; size() counts
// the characters). Answers the byte that ended the line: CR or LF, the byte
// dropped when the line reached `limit` bytes, or, when the connection ended,
// the last byte received (0 when none was: no line began).
uint8_t telnetReadLine(ByteBuffer& buffer, SocketHandle& handle, size_t limit);

// telnetReadLine where CR LF (and LF CR) end one line: the empty line that the
// second byte of a pair would give is skipped. `previous` is the caller's
// memory of the last terminator, kept from one call to the next (start at 0).
uint8_t telnetNextLine(ByteBuffer& buffer, SocketHandle& handle, uint8_t& previous, size_t limit);

// Answers WILL with DONT and DO with WONT for the option; nothing for other
// commands or without a handle.
void telnetRefuseOption(SocketHandle* handle, uint8_t command, uint8_t option);

// Four address bytes (0..255) and two port bytes, comma-separated, without
// blanks: "10,0,0,1,4,1" is 10.0.0.1 port 1025. The port is p1 * 256 + p2 in
// its low 16 bits. The cursor ends after the last digit read. False when a
// ',' or a number is missing or an address byte is out of range.
bool parseFtpHostPort(const char** cursor, SocketEndpoint& target);
OwnedString formatFtpHostPort(const SocketEndpoint& target);

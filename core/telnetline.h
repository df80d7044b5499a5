// The line input of Telnet-style text protocols (the engine's command and FTP
// services, and the FTP client's control connection) and the h1,h2,h3,h4,p1,p2
// address notation of FTP.
//
// Lines are read byte by byte from a socket handle; Telnet command sequences
// (IAC ...) are removed from the data and every option the peer offers or
// requests is refused.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/sockets.h"

class ByteBuffer;

// Telnet command bytes.
enum : uint8_t {
    TELNET_IAC = 255,
    TELNET_DONT = 254,
    TELNET_DO = 253,
    TELNET_WONT = 252,
    TELNET_WILL = 251,
};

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

// Telnet line reader and the FTP address notation.
#include "core/telnetline.h"

#include <cstring>

#include "core/containers.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>

namespace {

// Up to `count` bytes from the socket (at least one once it is readable);
// false at the end of the connection, at the deadline or the stop.
bool receiveBytes(TelnetInput& input, uint8_t* bytes, size_t count, size_t& got)
{
    SocketHandle& handle = *input.handle;
    got = 0;
    if (handle == SOCKET_NONE)
        return false;
    if (input.bounded) {
        ++input.receives;
        got = socketRecvBounded(handle, bytes, count, input.deadlineMs, input.why);
        if (got == 0 && input.why == socketWaitDeadline)
            input.timedOut = true;
        return got > 0;
    }
    if (input.deadlineMs >= 0 || input.stopFd >= 0) {
        for (;;) {
            int wait = -1;
            if (input.deadlineMs >= 0) {
                const int64_t left = input.deadlineMs - telnetNowMs();
                if (left <= 0) {
                    input.timedOut = true;
                    return false;
                }
                wait = left > 1000000 ? 1000000 : int(left);
            }
            pollfd p[2] = {{handle, POLLIN, 0}, {input.stopFd, POLLIN, 0}};
            const int rc = poll(p, input.stopFd >= 0 ? 2 : 1, wait);
            if (rc < 0 && errno == EINTR)
                continue;
            if (rc < 0)
                return false;
            if (rc == 0)
                continue;   // the deadline test above ends it
            if (input.stopFd >= 0 && (p[1].revents & POLLIN)) {
                input.stopped = true;
                return false;
            }
            break;
        }
        ++input.receives;
        got = socketRecvSome(handle, bytes, count);
        return got > 0;
    }
    ++input.receives;
    if (count > 1) {
        got = socketRecvSome(handle, bytes, count);
        return got > 0;
    }
    got = socketRecv(handle, bytes, 1) == 1 ? 1 : 0;
    return got == 1;
}

// One byte from the input: from the bytes read ahead, else from the socket
// (a block at a time when the input reads ahead); false at the end of the
// connection, at the deadline or the stop.
bool receiveByte(TelnetInput& input, uint8_t& byte)
{
    if (input.aheadNext < input.aheadEnd) {
        byte = input.ahead[input.aheadNext++];
        return true;
    }
    size_t got;
    if (input.ahead.empty())
        return receiveBytes(input, &byte, 1, got);
    input.aheadNext = input.aheadEnd = 0;
    if (!receiveBytes(input, input.ahead.data(), input.ahead.size(), got))
        return false;
    input.aheadEnd = got;
    byte = input.ahead[input.aheadNext++];
    return true;
}

// After an IAC: takes the rest of the command. False when the input ended.
bool readCommand(TelnetInput& input, uint8_t& last, bool& dataByte)
{
    dataByte = false;
    uint8_t command;
    if (!receiveByte(input, command))
        return false;
    last = command;
    if (command == TELNET_IAC) {
        dataByte = true;   // an escaped data byte 255
        return true;
    }
    if (command >= TELNET_WILL) {   // WILL, WONT, DO, DONT and their option
        uint8_t option;
        if (!receiveByte(input, option))
            return false;
        last = option;
        telnetRefuseOption(input.handle, command, option);
        return true;
    }
    if (command == TELNET_SB) {
        // Subnegotiation: everything up to IAC SE (IAC IAC inside is data).
        uint8_t b;
        for (;;) {
            if (!receiveByte(input, b))
                return false;
            if (b != TELNET_IAC)
                continue;
            if (!receiveByte(input, b))
                return false;
            if (b == TELNET_SE)
                break;
        }
        last = TELNET_SE;
        return true;
    }
    if (command == TELNET_IP)
        input.interruptSeen = true;
    return true;   // a two-byte command: NOP, DM, BRK, IP, AO, AYT, EC, EL, GA
}

// An optional '-' and at least one decimal digit. Values beyond the 32-bit
// range are clamped, so no input can overflow.
bool parseNumber(const char*& p, int64_t& value)
{
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9')
        return false;
    value = 0;
    while (*p >= '0' && *p <= '9') {
        if (value < 0x100000000LL)
            value = value * 10 + (*p - '0');
        ++p;
    }
    if (negative)
        value = -value;
    return true;
}

}  // namespace

void telnetRefuseOption(SocketHandle* handle, uint8_t command, uint8_t option)
{
    if (!handle || (command != TELNET_WILL && command != TELNET_DO))
        return;
    const uint8_t reply[3] = {TELNET_IAC, command == TELNET_WILL ? TELNET_DONT : TELNET_WONT, option};
    socketSend(*handle, reply, sizeof reply);
}

int64_t telnetNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

uint8_t telnetReadLineFrom(ByteBuffer& buffer, TelnetInput& input, size_t limit)
{
    buffer.clear();
    uint8_t last = 0;
    uint8_t byte;
    while (receiveByte(input, byte)) {
        last = byte;
        if (byte == TELNET_IAC) {
            bool dataByte;
            if (!readCommand(input, last, dataByte))
                break;
            if (!dataByte)
                continue;
        } else if (byte == '\n' || byte == '\r') {
            break;
        }
        if (buffer.size() >= limit)
            break;   // this byte is dropped and ends the line
        buffer.putByte(byte);
    }
    // The terminating NUL, not counted in size().
    if (buffer.reserve(buffer.size() + 1))
        buffer.data()[buffer.size()] = 0;
    return last;
}

uint8_t telnetReadLine(ByteBuffer& buffer, SocketHandle& handle, size_t limit)
{
    TelnetInput input(handle);
    return telnetReadLineFrom(buffer, input, limit);
}

uint8_t telnetNextLineFrom(ByteBuffer& buffer, TelnetInput& input, uint8_t& previous, size_t limit)
{
    uint8_t result = telnetReadLineFrom(buffer, input, limit);
    if (result != 0 && buffer.size() == 0 && result != previous && (result == '\r' || result == '\n'))
        result = telnetReadLineFrom(buffer, input, limit);
    if (result != 0)
        previous = result;
    return result;
}

uint8_t telnetNextLine(ByteBuffer& buffer, SocketHandle& handle, uint8_t& previous, size_t limit)
{
    TelnetInput input(handle);
    return telnetNextLineFrom(buffer, input, previous, limit);
}

bool telnetSkipLine(TelnetInput& input, uint8_t& last)
{
    uint8_t byte;
    while (receiveByte(input, byte)) {
        last = byte;
        if (byte == '\r' || byte == '\n')
            return true;
    }
    return false;
}

bool telnetTakeInterrupt(SocketHandle handle)
{
    if (handle == SOCKET_NONE)
        return false;
    uint8_t bytes[4096];
    const ssize_t n = recv(handle, bytes, sizeof bytes, MSG_PEEK | MSG_DONTWAIT);
    if (n <= 0)
        return false;
    for (ssize_t i = 0; i + 1 < n; ++i) {
        if (bytes[i] != TELNET_IAC)
            continue;
        if (bytes[i + 1] == TELNET_IP) {
            // Take what came before it, and the command.
            size_t take = size_t(i) + 2;
            while (take > 0) {
                const ssize_t got = recv(handle, bytes, take, MSG_DONTWAIT);
                if (got <= 0)
                    break;
                take -= size_t(got);
            }
            return true;
        }
        ++i;   // the command byte (IAC IAC is a data byte) is not an IAC of its own
    }
    return false;
}

bool parseFtpHostPort(const char** cursor, SocketEndpoint& target)
{
    const char* p = *cursor;
    uint8_t bytes[4];
    int64_t value;
    for (int i = 0; i < 4; ++i) {
        if (!parseNumber(p, value) || value < 0 || value > 255 || *p != ',') {
            *cursor = p;
            return false;
        }
        bytes[i] = static_cast<uint8_t>(value);
        ++p;
    }
    int64_t high, low;
    bool ok = parseNumber(p, high) && *p == ',';
    if (ok) {
        ++p;
        ok = parseNumber(p, low);
    }
    *cursor = p;
    if (!ok)
        return false;
    uint32_t address;
    std::memcpy(&address, bytes, 4);
    target.address = address;
    target.port = static_cast<uint16_t>(high * 256 + low);
    return true;
}

OwnedString formatFtpHostPort(const SocketEndpoint& target)
{
    uint8_t bytes[4];
    endpointBytes(target, bytes);
    OwnedString text("");
    for (int i = 0; i < 4; ++i) {
        text.appendInt(bytes[i]);
        text.append(",");
    }
    text.appendInt(target.port / 256);
    text.append(",");
    text.appendInt(target.port % 256);
    return text;
}

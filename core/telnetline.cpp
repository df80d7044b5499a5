// Telnet line reader and the FTP address notation.
#include "core/telnetline.h"

#include <cstring>

#include "core/containers.h"

namespace {

bool receiveByte(SocketHandle& handle, uint8_t& byte)
{
    return handle != SOCKET_NONE && socketRecv(handle, &byte, 1) == 1;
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

uint8_t telnetReadLine(ByteBuffer& buffer, SocketHandle& handle, size_t limit)
{
    buffer.clear();
    uint8_t last = 0;
    uint8_t byte;
    while (receiveByte(handle, byte)) {
        last = byte;
        if (byte == '\n' || byte == '\r' || buffer.size() >= limit)
            break;
        bool ended = false;
        while (byte == TELNET_IAC) {
            uint8_t command;
            if (!receiveByte(handle, command)) {
                ended = true;
                break;
            }
            last = command;
            if (command == TELNET_IAC)
                break;   // an escaped data byte 255
            uint8_t option;
            if (!receiveByte(handle, option)) {
                ended = true;
                break;
            }
            last = option;
            telnetRefuseOption(&handle, command, option);
            if (!receiveByte(handle, byte)) {
                ended = true;
                break;
            }
            last = byte;
        }
        if (ended)
            break;
        buffer.putByte(byte);
    }
    // The terminating NUL, not counted in size().
    if (buffer.reserve(buffer.size() + 1))
        buffer.data()[buffer.size()] = 0;
    return last;
}

uint8_t telnetNextLine(ByteBuffer& buffer, SocketHandle& handle, uint8_t& previous, size_t limit)
{
    uint8_t result = telnetReadLine(buffer, handle, limit);
    if (result != 0 && buffer.size() == 0 && result != previous)
        result = telnetReadLine(buffer, handle, limit);
    if (result != 0)
        previous = result;
    return result;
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

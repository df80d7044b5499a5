// TCP socket primitives and the byte streams over a socket handle.
//
// Conventions
// - A socket handle is a plain int owned by its caller; -1 means none. Every
//   primitive that fails leaves the handle at -1.
// - IPv4 only. An endpoint's address is kept in network byte order, as the
//   system delivers it; its port in host order.
// - Sockets are blocking, with time limits: a connect gives up after the
//   connect timeout, and a send or receive that makes no progress for the
//   I/O timeout fails. A failed transfer (error or timeout) closes the socket,
//   so a silent or dead peer ends a stream with an error instead of hanging.
//   Defaults: 15 s to connect, 60 s without progress on a transfer.
// - Sends use MSG_NOSIGNAL: a peer that went away never raises SIGPIPE.
// - Listening sockets bind to 127.0.0.1 (the loopback interface only).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/stream.h"
#include "core/strings.h"

class PGTextStream;

using SocketHandle = int;
constexpr SocketHandle SOCKET_NONE = -1;

// An IPv4 endpoint: address in network byte order, port in host order.
struct SocketEndpoint {
    uint32_t address = 0;
    uint16_t port = 0;
};

// Time limits in milliseconds for every socket made afterwards (process-wide).
// 0 keeps the current value.
void socketSetTimeouts(uint32_t connectMs, uint32_t transferMs);
uint32_t socketConnectTimeout();
uint32_t socketTransferTimeout();

void socketInitInvalid(SocketHandle& handle);
// Closes the old socket, resolves `host` (first IPv4 address), connects to it
// at `port`. True when the handle is valid afterwards.
bool socketConnect(SocketHandle& handle, const char* host, int32_t port);
// As socketConnect, to an address that is already known.
bool socketConnectEndpoint(SocketHandle& handle, const SocketEndpoint& endpoint);
// Listens on 127.0.0.1 at `port` (0: any free port). Answers the port, 0 on
// failure (the handle is then -1).
int32_t socketListen(SocketHandle& handle, int32_t port, int32_t backlog);
// Accepts one connection into `out`; fills `peer` when given.
bool socketAccept(SocketHandle& listening, SocketHandle& out, SocketEndpoint* peer);
// The local and the remote end of a connected socket; answer the port, 0 when
// it cannot be asked.
int32_t socketLocalAddress(SocketHandle handle, SocketEndpoint& out);
int32_t socketPeerAddress(SocketHandle handle, SocketEndpoint& out);
// Moves `count` bytes in pieces of at most 0x10000000; stops early when a
// piece moves nothing (the peer ended the connection). An error or a timeout
// closes the socket. Answers the bytes moved.
size_t socketTransfer(SocketHandle& handle, void* buffer, size_t count, bool send);
size_t socketRecv(SocketHandle& handle, void* buffer, size_t count);
size_t socketSend(SocketHandle& handle, const void* buffer, size_t count);
// Receives what is there, at least one byte, at most `count` (a single
// receive); 0 when the connection ended, failed or timed out (the two last
// close the socket).
size_t socketRecvSome(SocketHandle& handle, void* buffer, size_t count);
// Shuts the connection down (which also wakes a thread blocked on it), closes
// it and sets the handle to -1. Nothing when it is already -1.
void socketClose(SocketHandle& handle);
void socketCloseRef(SocketHandle& handle);

// Dotted decimal text of four address bytes (in the order given).
void printIPv4(PGTextStream& out, const uint8_t bytes[4]);
OwnedString formatIPv4(const uint8_t bytes[4]);
// The bytes of an endpoint's address, first byte first.
void endpointBytes(const SocketEndpoint& endpoint, uint8_t bytes[4]);

// A stream over a socket handle held elsewhere. read and write are
// socketRecv and socketSend; it cannot seek.
class cext_socket : public cext_stream {
public:
    explicit cext_socket(SocketHandle* handle);
    ~cext_socket() override;

    bool isGood() override;
    size_t read(void* buffer, size_t size) override;
    size_t write(const void* buffer, size_t size) override;

    SocketHandle* handle() const { return m_handle; }

protected:
    SocketHandle* m_handle;
};

// The same over a handle of its own, closed by the destructor.
class cext_socket_internal : public cext_socket {
public:
    cext_socket_internal();
    ~cext_socket_internal() override;

    SocketHandle& socket() { return m_socket; }

private:
    SocketHandle m_socket;
};

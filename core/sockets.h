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
#include <string>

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

// Limits of every network read stream (process-wide): the whole transfer's
// time and its size. 0 keeps the current value. Defaults: 600 s, 4 GiB.
void socketSetReadLimits(uint32_t totalMs, uint64_t maxBytes);
uint32_t socketReadTimeLimit();
uint64_t socketReadSizeLimit();
// How long a network read waits for a byte before it gives up (ms):
// ZORV_NET_READ_STALL, else the transfer timeout.
uint32_t socketStallLimit();

// The break check of network reads on this thread: a function and its
// context (null: the console's Ctrl+C, which stays until it is taken).
using SocketBreakCheck = bool (*)(void* context);
void socketSetBreakCheck(SocketBreakCheck check, void* context);
bool socketBreakRequested();

// The system's error number of this thread's last failed connect (0 when
// the name did not resolve).
int socketLastConnectError();

// How a bounded receive ended.
enum SocketWaitResult { socketWaitData, socketWaitEnded, socketWaitFailed, socketWaitStalled, socketWaitDeadline,
                        socketWaitBreak };

// Receives what arrives (at least one byte, at most `count`), waiting in
// short slices so that the break check, the deadline (steady milliseconds
// of `socketNowMs`, negative: none) and the transfer timeout (no byte for
// that long) end the wait. Answers the bytes; 0 with the reason in `why`
// (a failure or a stall closes the socket).
size_t socketRecvBounded(SocketHandle& handle, void* buffer, size_t count, int64_t deadlineMs, SocketWaitResult& why);
int64_t socketNowMs();

// Why the last network stream of this thread failed ("" when none did since
// the last take): streams note it, the commands that report failures take it.
void socketNoteFailure(const char* why);
std::string socketTakeFailure();
// The text with the password of every "scheme://user:password@host" in it
// shown as "***" (or, with `keepLength`, as many '*' as it has characters, so
// that a marker line under an echoed line stays in place), for messages that
// echo what a script said.
std::string redactPasswords(const std::string& text, bool keepLength = false);
// A failed connect's reason in words ("connection refused", ...).
std::string socketConnectFailure(const char* host, int32_t port);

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

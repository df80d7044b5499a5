// TCP socket primitives over BSD sockets.
#include "core/sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/textstream.h"

// The console's last break signal, not taken (core/textstream_stdio.cpp).
int peekConsoleSignal();

namespace {

std::atomic<uint32_t> g_connectTimeoutMs{15000};
std::atomic<uint32_t> g_transferTimeoutMs{60000};

constexpr size_t kMaxPiece = 0x10000000;
constexpr int kBreakSliceMs = 100;

std::atomic<uint32_t> g_readTimeLimitMs{600000};
std::atomic<uint64_t> g_readSizeLimit{uint64_t(4) << 30};
thread_local SocketBreakCheck t_breakCheck = nullptr;
thread_local void* t_breakContext = nullptr;
thread_local int t_connectError = 0;

void setTransferTimeouts(int fd)
{
    const uint32_t ms = g_transferTimeoutMs.load();
    struct timeval tv;
    tv.tv_sec = static_cast<time_t>(ms / 1000);
    tv.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

bool setNonBlocking(int fd, bool on)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0)
        return false;
    return fcntl(fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) == 0;
}

// Connects with the connect timeout: a non-blocking connect and a poll.
bool connectWithTimeout(int fd, const sockaddr* address, socklen_t addressLength)
{
    if (!setNonBlocking(fd, true))
        return false;
    int rc;
    do
        rc = connect(fd, address, addressLength);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        if (errno != EINPROGRESS) {
            t_connectError = errno;
            return false;
        }
        // Waited for in short slices: the break check ends the wait too.
        const int64_t giveUpAt = socketNowMs() + int64_t(g_connectTimeoutMs.load());
        struct pollfd p;
        for (;;) {
            if (socketBreakRequested()) {
                t_connectError = EINTR;
                return false;
            }
            const int64_t left = giveUpAt - socketNowMs();
            if (left <= 0) {
                t_connectError = ETIMEDOUT;
                return false;
            }
            p.fd = fd;
            p.events = POLLOUT;
            p.revents = 0;
            rc = poll(&p, 1, int(left < kBreakSliceMs ? left : kBreakSliceMs));
            if (rc < 0 && errno == EINTR)
                continue;
            if (rc < 0) {
                t_connectError = errno;
                return false;
            }
            if (rc > 0)
                break;
        }
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            t_connectError = error ? error : errno;
            return false;
        }
    }
    if (!setNonBlocking(fd, false))
        return false;
    setTransferTimeouts(fd);
    return true;
}

}  // namespace

void socketSetTimeouts(uint32_t connectMs, uint32_t transferMs)
{
    if (connectMs)
        g_connectTimeoutMs.store(connectMs);
    if (transferMs)
        g_transferTimeoutMs.store(transferMs);
}

uint32_t socketConnectTimeout() { return g_connectTimeoutMs.load(); }
uint32_t socketTransferTimeout() { return g_transferTimeoutMs.load(); }

void socketSetReadLimits(uint32_t totalMs, uint64_t maxBytes)
{
    if (totalMs)
        g_readTimeLimitMs.store(totalMs);
    if (maxBytes)
        g_readSizeLimit.store(maxBytes);
}

namespace {

// A positive decimal number from the environment, scaled; 0 when unset or bad.
double envNumber(const char* name)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return 0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    return end && !*end && v > 0 && v < 1e12 ? v : 0;
}

}  // namespace

// The environment (ZORV_NET_READ_TIMEOUT in seconds, ZORV_NET_READ_MAX_MB)
// before the process-wide values.
uint32_t socketReadTimeLimit()
{
    const double s = envNumber("ZORV_NET_READ_TIMEOUT");
    if (s > 0)
        return s * 1000 < 4e9 ? uint32_t(s * 1000 < 1 ? 1 : s * 1000) : 4000000000u;
    return g_readTimeLimitMs.load();
}

uint64_t socketReadSizeLimit()
{
    const double mb = envNumber("ZORV_NET_READ_MAX_MB");
    if (mb > 0)
        return uint64_t(mb * 1048576.0) ? uint64_t(mb * 1048576.0) : 1;
    return g_readSizeLimit.load();
}

uint32_t socketStallLimit()
{
    const double s = envNumber("ZORV_NET_READ_STALL");
    if (s > 0)
        return s * 1000 < 4e9 ? uint32_t(s * 1000 < 1 ? 1 : s * 1000) : 4000000000u;
    return g_transferTimeoutMs.load();
}

void socketSetBreakCheck(SocketBreakCheck check, void* context)
{
    t_breakCheck = check;
    t_breakContext = context;
}

bool socketBreakRequested()
{
    if (t_breakCheck)
        return t_breakCheck(t_breakContext);
    return peekConsoleSignal() != 0;
}

int socketLastConnectError() { return t_connectError; }

namespace {
thread_local std::string t_failure;
}

void socketNoteFailure(const char* why) { t_failure = why ? why : ""; }

std::string socketTakeFailure()
{
    std::string why;
    why.swap(t_failure);
    return why;
}

std::string socketConnectFailure(const char* host, int32_t port)
{
    const int error = t_connectError;
    std::string where = std::string(host ? host : "") + ":" + std::to_string(port);
    if (error == 0)
        return "host '" + std::string(host ? host : "") + "' not found";
    if (error == ECONNREFUSED)
        return "connection refused by " + where;
    if (error == ETIMEDOUT)
        return "timed out connecting to " + where;
    if (error == EINTR)
        return "interrupted";
    return "cannot connect to " + where + ": " + std::strerror(error);
}

int64_t socketNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

size_t socketRecvBounded(SocketHandle& handle, void* buffer, size_t count, int64_t deadlineMs, SocketWaitResult& why)
{
    why = socketWaitFailed;
    if (handle == SOCKET_NONE || count == 0)
        return 0;
    const int64_t stallAt = socketNowMs() + int64_t(socketStallLimit());
    for (;;) {
        if (socketBreakRequested()) {
            why = socketWaitBreak;
            return 0;
        }
        const int64_t now = socketNowMs();
        if (deadlineMs >= 0 && now >= deadlineMs) {
            why = socketWaitDeadline;
            return 0;
        }
        if (now >= stallAt) {
            why = socketWaitStalled;
            socketClose(handle);
            return 0;
        }
        int64_t slice = kBreakSliceMs;
        if (deadlineMs >= 0 && deadlineMs - now < slice)
            slice = deadlineMs - now;
        if (stallAt - now < slice)
            slice = stallAt - now;
        struct pollfd p;
        p.fd = handle;
        p.events = POLLIN;
        p.revents = 0;
        const int rc = poll(&p, 1, int(slice < 1 ? 1 : slice));
        if (rc < 0 && errno == EINTR)
            continue;
        if (rc < 0) {
            socketClose(handle);
            return 0;
        }
        if (rc == 0)
            continue;
        const ssize_t moved = ::recv(handle, buffer, count < kMaxPiece ? count : kMaxPiece, MSG_DONTWAIT);
        if (moved > 0) {
            why = socketWaitData;
            return size_t(moved);
        }
        if (moved == 0) {
            why = socketWaitEnded;
            return 0;
        }
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
            continue;
        socketClose(handle);
        return 0;
    }
}

void socketInitInvalid(SocketHandle& handle) { handle = SOCKET_NONE; }

bool socketConnectEndpoint(SocketHandle& handle, const SocketEndpoint& endpoint)
{
    socketClose(handle);
    if (endpoint.port == 0)
        return false;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = endpoint.address;
    address.sin_port = htons(endpoint.port);
    if (!connectWithTimeout(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address)) {
        close(fd);
        return false;
    }
    handle = fd;
    return true;
}

bool socketConnect(SocketHandle& handle, const char* host, int32_t port)
{
    socketClose(handle);
    if (!host || !*host || port <= 0 || port > 65535)
        return false;
    // An IPv6 address as a name writes it in brackets ("[::1]"); host names
    // are looked up as IPv4 names.
    sockaddr_in6 six;
    std::memset(&six, 0, sizeof six);
    if (inet_pton(AF_INET6, host, &six.sin6_addr) == 1) {
        six.sin6_family = AF_INET6;
        six.sin6_port = htons(static_cast<uint16_t>(port));
        const int fd = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            t_connectError = errno;
            return false;
        }
        if (!connectWithTimeout(fd, reinterpret_cast<const sockaddr*>(&six), sizeof six)) {
            close(fd);
            return false;
        }
        handle = fd;
        return true;
    }
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) {
        t_connectError = 0;
        return false;
    }
    SocketEndpoint endpoint;
    endpoint.address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    endpoint.port = static_cast<uint16_t>(port);
    freeaddrinfo(found);
    return socketConnectEndpoint(handle, endpoint);
}

int32_t socketListen(SocketHandle& handle, int32_t port, int32_t backlog)
{
    socketClose(handle);
    if (port < 0 || port > 65535)
        return 0;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, backlog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return 0;
    }
    handle = fd;
    return ntohs(address.sin_port);
}

bool socketAccept(SocketHandle& listening, SocketHandle& out, SocketEndpoint* peer)
{
    if (listening == SOCKET_NONE)
        return false;
    sockaddr_in address;
    socklen_t length = sizeof address;
    int fd;
    do
        fd = accept4(listening, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    setTransferTimeouts(fd);
    socketClose(out);
    out = fd;
    if (peer) {
        peer->address = address.sin_addr.s_addr;
        peer->port = ntohs(address.sin_port);
    }
    return true;
}

// The IPv4 endpoint that query (getsockname or getpeername) reports; its port,
// or 0 when there is none.
static int32_t endpointOf(SocketHandle handle, SocketEndpoint& out, int (*query)(int, sockaddr*, socklen_t*))
{
    sockaddr_in address;
    socklen_t length = sizeof address;
    if (handle == SOCKET_NONE || query(handle, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        address.sin_family != AF_INET)
        return 0;
    out.address = address.sin_addr.s_addr;
    out.port = ntohs(address.sin_port);
    return out.port;
}

int32_t socketLocalAddress(SocketHandle handle, SocketEndpoint& out)
{
    return endpointOf(handle, out, getsockname);
}

int32_t socketPeerAddress(SocketHandle handle, SocketEndpoint& out)
{
    return endpointOf(handle, out, getpeername);
}

// A failed transfer closes the socket, except for "would block" on a socket
// that its owner made non-blocking; on our blocking sockets "would block"
// means the transfer timeout ran out, which is a failure like any other.
static void transferFailed(SocketHandle& handle, int error)
{
    if (error == EAGAIN || error == EWOULDBLOCK) {
        const int flags = fcntl(handle, F_GETFL, 0);
        if (flags >= 0 && (flags & O_NONBLOCK))
            return;
    }
    socketClose(handle);
}

size_t socketTransfer(SocketHandle& handle, void* buffer, size_t count, bool send)
{
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count && handle != SOCKET_NONE) {
        const size_t piece = count - done < kMaxPiece ? count - done : kMaxPiece;
        const ssize_t moved = send ? ::send(handle, bytes + done, piece, MSG_NOSIGNAL)
                                   : ::recv(handle, bytes + done, piece, 0);
        if (moved < 0) {
            if (errno == EINTR)
                continue;
            transferFailed(handle, errno);
            break;
        }
        if (moved == 0)
            break;
        done += static_cast<size_t>(moved);
    }
    return done;
}

size_t socketRecv(SocketHandle& handle, void* buffer, size_t count)
{
    return socketTransfer(handle, buffer, count, false);
}

size_t socketSend(SocketHandle& handle, const void* buffer, size_t count)
{
    return socketTransfer(handle, const_cast<void*>(buffer), count, true);
}

size_t socketRecvSome(SocketHandle& handle, void* buffer, size_t count)
{
    if (handle == SOCKET_NONE || count == 0)
        return 0;
    if (count > kMaxPiece)
        count = kMaxPiece;
    for (;;) {
        const ssize_t moved = ::recv(handle, buffer, count, 0);
        if (moved >= 0)
            return static_cast<size_t>(moved);
        if (errno == EINTR)
            continue;
        transferFailed(handle, errno);
        return 0;
    }
}

void socketClose(SocketHandle& handle)
{
    if (handle == SOCKET_NONE)
        return;
    // close() alone does not wake a thread blocked in recv or accept on the
    // socket; shutdown does.
    shutdown(handle, SHUT_RDWR);
    close(handle);
    handle = SOCKET_NONE;
}

void socketCloseRef(SocketHandle& handle) { socketClose(handle); }

void endpointBytes(const SocketEndpoint& endpoint, uint8_t bytes[4])
{
    std::memcpy(bytes, &endpoint.address, 4);   // network order: first byte first
}

void printIPv4(PGTextStream& out, const uint8_t bytes[4])
{
    for (int i = 0; i < 4; ++i) {
        if (i)
            out.print(".");
        out.printInt32(bytes[i]);
    }
}

OwnedString formatIPv4(const uint8_t bytes[4])
{
    OwnedString text("");
    for (int i = 0; i < 4; ++i) {
        if (i)
            text.append(".");
        text.appendInt(bytes[i]);
    }
    return text;
}

// ---------------------------------------------------------------------------
// Socket streams

cext_socket::cext_socket(SocketHandle* handle) : m_handle(handle) {}

cext_socket::~cext_socket() = default;

bool cext_socket::isGood() { return m_open != 0 && m_handle && *m_handle != SOCKET_NONE; }

size_t cext_socket::read(void* buffer, size_t size)
{
    return m_handle ? socketRecv(*m_handle, buffer, size) : 0;
}

size_t cext_socket::write(const void* buffer, size_t size)
{
    return m_handle ? socketSend(*m_handle, buffer, size) : 0;
}

cext_socket_internal::cext_socket_internal() : cext_socket(&m_socket), m_socket(SOCKET_NONE) {}

cext_socket_internal::~cext_socket_internal() { socketClose(m_socket); }

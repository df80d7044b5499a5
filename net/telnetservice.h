// The listening-service framework under the command server and the FTP
// server: a listening socket, an accept loop on a thread of its own, one
// connection object per accepted connection served on its own thread, the
// list of live connections, and an orderly stop that ends every connection
// and waits until all have ended.
//
// Conventions
// - The creator listens (`listen`), starts the accept loop (`start`) and
//   later stops it (`stop`), which returns once every connection has ended
//   and every thread of the service has been joined.
//   A service is used for one listening period only.
// - Sockets have one owner each, the thread that closes them: the accept loop
//   owns the listening socket, each connection its own socket. Other threads
//   only shut a socket down (through a `SocketWaker`), which wakes whatever
//   waits on it.
// - Connection ids start at 1 and grow by one per accept attempt.
// - Lines written to a peer end with CR LF.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "core/sockets.h"
#include "core/threads.h"
#include "net/netsettings.h"

class TelnetService;

// Marks the objects that react to network input; it has no operations.
class TelnetReactor {
public:
    virtual ~TelnetReactor();
};

// One accepted connection.
class TelnetInstance : public ez_runable {
public:
    TelnetInstance(TelnetService* service, uint64_t id);
    // Closes the socket if it is still open.
    ~TelnetInstance() override;
    TelnetInstance(const TelnetInstance&) = delete;
    TelnetInstance& operator=(const TelnetInstance&) = delete;

    // Serves the connection, unlists it and deletes it.
    void work() override;
    // Sends the text and CR LF; true when the line end was sent.
    virtual bool writeLine(const char* text);
    // writeLine under the output lock, for threads other than the
    // connection's own.
    bool writeLineLocked(const char* text);
    // Shuts the connection down from another thread; called by the stop under
    // the service's list lock.
    virtual void shutdownForStop();

    EasyThreadsGroup* threadGroup() const { return group; }
    TelnetService* service() const { return owner; }
    uint64_t id() const { return connectionId; }
    const SocketEndpoint& peer() const { return peerEndpoint; }
    SocketHandle& socket() { return handle; }
    std::mutex& outputLock() { return output; }

private:
    friend class TelnetService;

    EasyThreadsGroup* group;
    TelnetInstance* prev = nullptr;
    TelnetInstance* next = nullptr;
    TelnetService* owner;
    SocketEndpoint peerEndpoint;
    uint64_t connectionId;
    std::mutex output;
    SocketHandle handle = SOCKET_NONE;
    SocketWaker waker;   // guarded by the service's list lock
};

class TelnetService : public ez_runable, public TelnetReactor {
public:
    explicit TelnetService(EasyThreadsGroup* group);
    // Closes the listening socket if it is still open.
    ~TelnetService() override;
    TelnetService(const TelnetService&) = delete;
    TelnetService& operator=(const TelnetService&) = delete;

    // The accept loop, then the stop sequence.
    void work() override;

    virtual TelnetInstance* newConnection(uint64_t id);
    // Once, when the accept loop has ended, before the connections are shut down.
    virtual void onInterrupted();
    // Once, when every connection has ended.
    virtual void onStopped();
    // Serves one connection on its thread; returns when it is finished.
    virtual void serveConnection(TelnetInstance* connection) = 0;
    // A connection over the cap: tell the peer; it is closed afterwards.
    virtual void refuseConnection(TelnetInstance* connection);
    // A connection over the per-address cap; refuseConnection by default.
    virtual void refuseAddress(TelnetInstance* connection);

    void addConnection(TelnetInstance* connection);
    void removeConnection(TelnetInstance* connection);

    // Creator operations. `listen` answers the port (0 on failure).
    // `error` receives the system's error number of a failure.
    int32_t listen(uint32_t address, int32_t port, int32_t backlog, int* error = nullptr);
    // Starts the accept loop on a new thread of the group; false (and the
    // listening socket closed) when the thread cannot start.
    bool start();
    // Wakes the accept loop and waits until the stop sequence has finished.
    void stop();
    // Connections served at once; more are refused (`refuseConnection`).
    void setMaxConnections(int32_t n) { maxConnections = n; }
    // Connections served at once from one peer address.
    void setMaxPerAddress(int32_t n) { maxPerAddress = n; }
    // Seconds of silence before TCP keepalive probes a connection's peer.
    void setKeepalive(int32_t seconds) { keepaliveS = seconds; }

    EasyThreadsGroup* threadGroup() const { return group; }
    // Every thread of the service (accept loop, connections, transfers);
    // all are joined by `stop`.
    ServiceThreads& threads() { return serviceThreads; }
    bool isStopping() const { return stopping.load(); }
    // Connections listed now (the one waiting for its accept included).
    int32_t connectionCount();
    // The stop semaphore's releases so far (the stop releases it once).
    int32_t stopReleases() const { return stopReleased.load(); }

    // The line reader's memory for services whose connections share it.
    uint8_t previousTerminator = 0;

private:
    bool startConnection(TelnetInstance* connection);

    EasyThreadsGroup* group;
    LightSemaphore stopSemaphore;
    std::condition_variable allEnded;
    std::mutex listLock;
    uint64_t nextId = 1;
    TelnetInstance* head = nullptr;
    TelnetInstance* tail = nullptr;
    int32_t listed = 0;
    int32_t maxConnections = 8;
    int32_t maxPerAddress = 1024;
    int32_t keepaliveS = 60;
    SocketHandle listening = SOCKET_NONE;   // owned by the accept loop once started
    SocketWaker listenWaker;                // guarded by listLock
    std::atomic<bool> stopping{false};
    std::atomic<bool> running{false};
    ServiceThreads serviceThreads;
    std::atomic<int32_t> stopReleased{0};
};

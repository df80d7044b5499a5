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

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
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
    // Breaks a wait of the connection's thread in a system call (an open or
    // a read that no data ends) with the wake signal, which has no action
    // and does not restart the call: the call fails with EINTR, and the
    // stopping server is the break the waiting step then sees.
    void wakeForStop();

    // Where a connection of a service that asks for a login stands: it is
    // pending until its login succeeds (a session from then on), and a
    // pending one may be closed to make room for a newer one (evicted).
    enum LoginState : int { loginPending, loginSession, loginEvicted };
    LoginState loginState() const { return static_cast<LoginState>(login.load()); }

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
    pthread_t thread{};  // the serving thread, once `serving` is true
    std::atomic<bool> serving{false};
    std::atomic<int> login{loginSession};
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
    // Connections served at once from one peer address; every loopback
    // address (127.0.0.0/8) counts as one.
    void setMaxPerAddress(int32_t n) { maxPerAddress = n; }
    // Connections must log in (`admit`): until then they are pending, at most
    // `maxPending` at once (default: half the connection cap, at least one).
    // A new connection that finds a cap full (the service's, its address's,
    // the pending one) closes the oldest pending connection that the cap
    // counts (`refuseEvicted` tells it why) and takes its place; only when
    // the cap holds sessions alone is the new one refused. So connections
    // that never log in cannot keep out a client that has the secret.
    void setLoginRequired(bool on) { loginRequired = on; }
    void setMaxPending(int32_t n) { maxPending = n; }
    // A pending connection whose login succeeded becomes a session; false
    // when it was evicted first.
    bool admit(TelnetInstance* connection);
    // Checks a login with `check` (true: it is right), no sooner than a
    // second after the last failed check of the whole service, whichever
    // connection made it: guessing is no faster over many connections or
    // addresses. False when the wait was cut short (the stop, an eviction),
    // `check` then not called.
    bool checkLogin(TelnetInstance* connection, const std::function<bool()>& check, bool& right);
    // The spacing of failed login checks (1000 ms by default).
    void setLoginFailureSpacing(int32_t ms) { failureSpacingMs = ms; }
    // A pending connection closed to make room: tell the peer.
    virtual void refuseEvicted(TelnetInstance* connection);
    // The key under which a peer address is counted: loopback is one.
    static uint32_t addressKey(uint32_t address);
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
    // Under listLock: the oldest pending connection (of the address key,
    // unless `anyAddress`) other than `except`, evicted; false when none.
    bool evictOldestPending(TelnetInstance* except, bool anyAddress, uint32_t key);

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
    int32_t maxPending = 0;   // 0: half of maxConnections
    bool loginRequired = false;
    int32_t keepaliveS = 60;
    std::mutex gateLock;
    std::condition_variable gateWake;
    int64_t nextCheckMs = 0;         // under gateLock
    int32_t failureSpacingMs = 1000;
    SocketHandle listening = SOCKET_NONE;   // owned by the accept loop once started
    SocketWaker listenWaker;                // guarded by listLock
    std::atomic<bool> stopping{false};
    std::atomic<bool> running{false};
    ServiceThreads serviceThreads;
    std::atomic<int32_t> stopReleased{0};
};

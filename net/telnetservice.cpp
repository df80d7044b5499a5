/*
 * Runs an accept loop on one thread and serves the accepted connections on threads of their own,
 * linked in a list under listLock. The loop lists a connection object before the accept fills it,
 * startConnection applies the caps, and the serving thread then unlists and deletes it. Logins
 * pass a gate under gateLock that spaces out failed checks. A stop sets the flag and wakes the
 * loop, which shuts the connections down, waits for an empty list and releases the semaphore that
 * stop waits on before it joins the threads.
 */
#include "net/telnetservice.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <new>
#include <string>
#include <thread>

#include "core/telnetline.h"

namespace {

// A failed accept on a live socket (no descriptors left, a peer that gave
// up) is retried after this pause instead of at once.
constexpr int kAcceptRetryMs = 100;

// How often the stop wakes the connections still serving: a wake that comes
// just before a thread enters its call is not seen by it.
constexpr int kStopWakeMs = 100;

extern "C" void onStopWake(int) {}

// The wake signal, its handler installed once: no action, and no
// SA_RESTART, so that the call it lands in returns EINTR.
int stopWakeSignal()
{
    // A failed sigaction leaves 0 here, and wakeForStop then sends no signal: without the handler,
    // the default action of a real-time signal would end the process.
    static const int wake = [] {
        const int signal = SIGRTMIN + 4;
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = onStopWake;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        return sigaction(signal, &action, nullptr) == 0 ? signal : 0;
    }();
    return wake;
}

}  // namespace

TelnetReactor::~TelnetReactor() = default;

// ---------------------------------------------------------------- connection

TelnetInstance::TelnetInstance(TelnetService* service, uint64_t id)
    : group(service->threadGroup()), owner(service), connectionId(id)
{
}

TelnetInstance::~TelnetInstance() { socketClose(handle); }

void TelnetInstance::work()
{
    TelnetService* service = owner;
    stopWakeSignal();
    thread = pthread_self();
    // Stored after the thread id: a wakeForStop whose acquire load reads true also sees a valid
    // id.
    serving.store(true, std::memory_order_release);
    service->serveConnection(this);
    // Unlisted before the delete, because the stop and the cap counting reach connections through
    // the list.
    service->removeConnection(this);
    delete this;
}

bool TelnetInstance::writeLine(const char* text)
{
    // The text and its line end leave in one send: two small sends would
    // wait for each other's acknowledgement on the peer's side.
    std::string line(text ? text : "");
    line += "\r\n";
    return socketSend(handle, line.data(), line.size()) == line.size();
}

bool TelnetInstance::writeLineLocked(const char* text)
{
    std::lock_guard<std::mutex> lock(output);
    return writeLine(text);
}

void TelnetInstance::shutdownForStop() { waker.shutdown(); }

void TelnetInstance::wakeForStop()
{
    const int signal = stopWakeSignal();
    // The stop calls this with the list lock held, so a connection found in the list cannot be
    // unlisted and deleted during the call.
    if (signal && serving.load(std::memory_order_acquire)) pthread_kill(thread, signal);
}

// ---------------------------------------------------------------- service

TelnetService::TelnetService(EasyThreadsGroup* threadGroup) : group(threadGroup)
{
    stopSemaphore.init(0, 1);
}

TelnetService::~TelnetService()
{
    socketClose(listening);
    stopSemaphore.destroy();
}

TelnetInstance* TelnetService::newConnection(uint64_t id) { return new (std::nothrow) TelnetInstance(this, id); }

void TelnetService::onInterrupted() {}
void TelnetService::onStopped() {}
void TelnetService::refuseConnection(TelnetInstance*) {}
void TelnetService::refuseAddress(TelnetInstance* connection) { refuseConnection(connection); }

// Appends at the tail, so the list runs from oldest to newest; evictOldestPending relies on that
// order.
void TelnetService::addConnection(TelnetInstance* connection)
{
    std::lock_guard<std::mutex> lock(listLock);
    connection->prev = tail;
    connection->next = nullptr;
    if (tail)
        tail->next = connection;
    else
        head = connection;
    tail = connection;
    ++listed;
}

void TelnetService::removeConnection(TelnetInstance* connection)
{
    std::lock_guard<std::mutex> lock(listLock);
    if (connection->prev)
        connection->prev->next = connection->next;
    else
        head = connection->next;
    if (connection->next)
        connection->next->prev = connection->prev;
    else
        tail = connection->prev;
    connection->prev = connection->next = nullptr;
    // Disarmed under the list lock and before the destructor closes the handle, so a shutdown from
    // another thread cannot land on a descriptor number that has been reused.
    connection->waker.disarm();
    if (--listed == 0) allEnded.notify_all();
}

int32_t TelnetService::connectionCount()
{
    std::lock_guard<std::mutex> lock(listLock);
    return listed;
}

int32_t TelnetService::listen(uint32_t address, int32_t port, int32_t backlog, int* error)
{
    const int32_t got = netListen(listening, address, port, backlog, error);
    std::lock_guard<std::mutex> lock(listLock);
    listenWaker.arm(listening);
    return got;
}

bool TelnetService::start()
{
    if (listening == SOCKET_NONE) return false;
    // Set before the thread starts, so that a stop from then on waits for the semaphore; a failed
    // start clears it again, since no loop would ever release it.
    running.store(true);
    if (!serviceThreads.start([this] { work(); })) {
        running.store(false);
        socketClose(listening);
        return false;
    }
    return true;
}

void TelnetService::stop()
{
    stopping.store(true);
    {
        // Taking the lock after setting the flag closes a gap: a login check either sees the flag
        // or is already waiting and gets the notification.
        std::lock_guard<std::mutex> gate(gateLock);
        gateWake.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(listLock);
        listenWaker.shutdown();
    }
    if (!running.load()) return;
    stopSemaphore.wait();
    serviceThreads.joinAll();
    running.store(false);
}

uint32_t TelnetService::addressKey(uint32_t address)
{
    // Every loopback address is this machine: 127.0.0.2 is no other client.
    return isLoopbackAddress(address) ? htonl(INADDR_LOOPBACK) : address;
}

bool TelnetService::evictOldestPending(TelnetInstance* except, bool anyAddress, uint32_t key)
{
    for (TelnetInstance* c = head; c; c = c->next) {
        if (c == except || (!anyAddress && addressKey(c->peerEndpoint.address) != key)) continue;
        int expected = TelnetInstance::loginPending;
        // The exchange settles the race with admit: just one of them moves a connection out of
        // pending. If the login wins, the search goes on to the next oldest.
        if (c->login.compare_exchange_strong(expected, TelnetInstance::loginEvicted)) {
            // The reading side ends: the connection's thread wakes from
            // its wait for the login and tells its peer why.
            c->waker.shutdownReading();
            gateWake.notify_all();
            return true;
        }
    }
    return false;
}

bool TelnetService::admit(TelnetInstance* connection)
{
    int expected = TelnetInstance::loginPending;
    // A failed exchange leaves the actual state in expected, so a connection that is already a
    // session is admitted too, while an evicted one gets false.
    return connection->login.compare_exchange_strong(expected, TelnetInstance::loginSession) ||
           expected == TelnetInstance::loginSession;
}

// The check runs with gateLock held, so checks go one at a time. With a spacing of 1000, a failure
// at 5000 ms holds back the next check until 6000; if that one fails as well, the others waiting
// move on to 7000. A right login leaves the time as it is.
bool TelnetService::checkLogin(TelnetInstance* connection, const std::function<bool()>& check, bool& right)
{
    right = false;
    std::unique_lock<std::mutex> lock(gateLock);
    for (;;) {
        if (stopping.load() || connection->loginState() == TelnetInstance::loginEvicted) return false;
        const int64_t now = telnetNowMs();
        if (now >= nextCheckMs) break;
        // Waits in slices of at most 100 ms: 250 ms to go gives 100, 100 and 50. An eviction
        // notifies without gateLock, so its notification can be missed, and the slice bounds the
        // delay.
        const int64_t wait = nextCheckMs - now < 100 ? nextCheckMs - now : 100;
        gateWake.wait_for(lock, std::chrono::milliseconds(wait));
    }
    right = check();
    if (!right) nextCheckMs = telnetNowMs() + failureSpacingMs;
    return true;
}

void TelnetService::refuseEvicted(TelnetInstance*) {}

bool TelnetService::startConnection(TelnetInstance* connection)
{
    bool over = false, overAddress = false;
    netConfigureConnection(connection->handle, keepaliveS);
    {
        std::lock_guard<std::mutex> lock(listLock);
        connection->login.store(loginRequired ? TelnetInstance::loginPending : TelnetInstance::loginSession);
        const uint32_t key = addressKey(connection->peerEndpoint.address);
        // Rounded up: a cap of 8 gives 4, and a cap of 1 still gives 1.
        const int32_t pendingCap = maxPending > 0 ? maxPending : (maxConnections + 1) / 2;
        // Counts afresh after an eviction. With 8 places taken, 3 of them pending, the oldest
        // pending one is evicted, the next pass finds 7 live and 2 pending, and the newcomer gets
        // in. The evicted one stays listed until its thread ends, so the list can briefly be
        // longer than the cap.
        for (;;) {
            // The connections that hold a place: an evicted one is ending.
            int32_t live = 0, same = 0, pending = 0;
            for (TelnetInstance* c = head; c; c = c->next) {
                const int state = c->login.load();
                if (c == connection || state == TelnetInstance::loginEvicted) continue;
                ++live;
                if (addressKey(c->peerEndpoint.address) == key) ++same;
                if (state == TelnetInstance::loginPending) ++pending;
            }
            if (live >= maxConnections) {
                if (loginRequired && evictOldestPending(connection, true, key)) continue;
                over = true;
            } else if (same >= maxPerAddress) {
                if (loginRequired && evictOldestPending(connection, false, key)) continue;
                overAddress = true;
            } else if (loginRequired && pending >= pendingCap) {
                if (evictOldestPending(connection, true, key)) continue;
                over = true;
            }
            break;
        }
        // Armed under the same lock as the count, so the stop's walk over the list can shut this
        // socket down from here on.
        if (!over && !overAddress) connection->waker.arm(connection->handle);
    }
    // Refusals are written after the list lock is released, so a slow peer does not hold up the
    // other users of the list.
    if (over) {
        refuseConnection(connection);
        return false;
    }
    if (overAddress) {
        refuseAddress(connection);
        return false;
    }
    serviceThreads.reapFinished();
    // Once the thread has started, it owns the connection and may already have deleted it; on
    // false the accept loop still owns it.
    return serviceThreads.start([connection] { connection->work(); });
}

void TelnetService::work()
{
    while (!stopping.load()) {
        const uint64_t id = nextId++;
        TelnetInstance* connection = newConnection(id);
        if (!connection) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kAcceptRetryMs));
            continue;
        }
        addConnection(connection);
        const bool accepted = socketAccept(listening, connection->handle, &connection->peerEndpoint);
        // No use of the connection may follow a true result. In the other cases it is unlisted and
        // deleted here, and just a failed accept brings the pause.
        if (accepted && !stopping.load() && startConnection(connection)) continue;
        removeConnection(connection);
        delete connection;
        if (!accepted && !stopping.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(kAcceptRetryMs));
    }

    onInterrupted();
    // This thread alone adds connections, so the list can only shrink now. The timed wait below
    // gives up the lock while it sleeps, which lets ending connections unlist themselves.
    std::unique_lock<std::mutex> lock(listLock);
    // Disarmed before the close under the lock that stop takes for its shutdown, so a late stop
    // does not touch a closed descriptor.
    listenWaker.disarm();
    socketClose(listening);
    for (TelnetInstance* c = head; c; c = c->next) c->shutdownForStop();
    // A connection's statement may wait in a call that no socket ends (an
    // open or a read that nothing answers): woken until every one has ended.
    while (!allEnded.wait_for(lock, std::chrono::milliseconds(kStopWakeMs), [this] { return listed == 0; }))
        for (TelnetInstance* c = head; c; c = c->next) c->wakeForStop();
    lock.unlock();
    onStopped();
    stopReleased.fetch_add(1);
    // Comes last, after onStopped and the count, so both are done when stop gets past its wait.
    stopSemaphore.signal();
}

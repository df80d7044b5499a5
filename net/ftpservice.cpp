#include "net/ftpservice.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>

#include <new>
#include <vector>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/stream.h"
#include "core/telnetline.h"
#include "core/textstream.h"
#include "engine/zinstance.h"

namespace {

constexpr size_t kTransferChunk = 64 * 1024;
// Each failed login costs the guesser this long; the connection ends after
// this many.
constexpr int kFailedLoginDelayMs = 1000;
constexpr int kMaxFailedLogins = 3;

// Well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool isUtf8(const uint8_t* p, size_t n)
{
    size_t i = 0;
    while (i < n) {
        const uint8_t c = p[i];
        size_t more;
        uint32_t v;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            more = 1;
            v = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            more = 2;
            v = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            more = 3;
            v = c & 0x07;
        } else {
            return false;
        }
        if (n - i <= more) return false;
        for (size_t k = 1; k <= more; ++k) {
            if ((p[i + k] & 0xc0) != 0x80) return false;
            v = (v << 6) | (p[i + k] & 0x3f);
        }
        static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (v < kMin[more] || v > 0x10ffff || (v >= 0xd800 && v <= 0xdfff)) return false;
        i += more + 1;
    }
    return true;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

void wipe(std::string& secret)
{
    volatile char* p = secret.empty() ? nullptr : &secret[0];
    for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
    secret.clear();
}

// The control connection's read block.
constexpr size_t kControlReadBlock = 16384;

// Waits until `fd` is readable, the stop event fires or `ms` pass (-1: no
// limit). 1 readable, 0 time out, -1 stopped or failed.
int waitReadable(int fd, int stopEvent, int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    for (;;) {
        int left = -1;
        if (ms >= 0) {
            const auto rest =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
            if (rest <= 0) return 0;
            left = static_cast<int>(rest);
        }
        pollfd p[2] = {{fd, POLLIN, 0}, {stopEvent, POLLIN, 0}};
        const int rc = poll(p, stopEvent >= 0 ? 2 : 1, left);
        if (rc < 0 && errno == EINTR) continue;
        if (rc < 0) return -1;
        if (rc == 0) return 0;
        if (stopEvent >= 0 && (p[1].revents & POLLIN)) return -1;
        return 1;
    }
}

// The command word at the start of a line: a letter or '_', then letters,
// digits and '_', at most 14 characters. Empty when there is none.
std::string commandWord(const char* line, const char*& rest)
{
    rest = line;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!alpha(*line)) return "";
    const char* p = line;
    while (alpha(*p) || digit(*p)) ++p;
    if (p - line > 14) return "";
    std::string word(line, p);
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    rest = *p ? p + 1 : p;
    return word;
}

// The directory that `path` names below `dir`, component by component split
// at '/', each the exact name of a sub-directory. An empty path is `dir`;
// an empty component ("a//b", a trailing '/') names nothing.
cextDir* findDirectory(cextDir* dir, const std::string& path)
{
    if (path.empty()) return dir;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find('/', start);
        const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || !dir) return nullptr;
        cextDirEntry* entry = dir->findEntry(part.c_str());
        dir = entry ? entry->asDir() : nullptr;
        if (!dir || end == std::string::npos) return dir;
        start = end + 1;
    }
}

}  // namespace

// Lock order: a transmission takes `replyLock` and then the connection's
// output lock; the connection takes its output lock and then `lock`. Neither
// lock of the list is ever held while the other is taken, so the connection
// may register transmissions while it answers a command, and a transmission
// may reply while the connection ends.
struct FtpTransmissionList {
    std::mutex lock;                       // the links and `count`
    std::mutex replyLock;                  // `connection`
    FtpInstance* connection = nullptr;     // null once the connection has ended
    FtpTransmissionThread* head = nullptr;
    FtpTransmissionThread* tail = nullptr;
    int32_t count = 0;

    void add(FtpTransmissionThread* t)
    {
        std::lock_guard<std::mutex> guard(lock);
        t->prev = tail;
        t->next = nullptr;
        if (tail)
            tail->next = t;
        else
            head = t;
        tail = t;
        t->listed = true;
        ++count;
    }

    // Under `lock`.
    void unlinkLocked(FtpTransmissionThread* t)
    {
        if (!t->listed) return;
        if (t->prev)
            t->prev->next = t->next;
        else
            head = t->next;
        if (t->next)
            t->next->prev = t->prev;
        else
            tail = t->prev;
        t->prev = t->next = nullptr;
        t->listed = false;
        --count;
    }
};

// ---------------------------------------------------------------- paths

std::string collapseDotDot(const std::string& path)
{
    bool leading = !path.empty() && isSeparator(path[0]);
    std::vector<std::string> parts;
    size_t start = leading ? 1 : 0;
    for (;;) {
        size_t end = start;
        while (end < path.size() && !isSeparator(path[end])) ++end;
        std::string part = path.substr(start, end - start);
        const bool last = end >= path.size();
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            else
                leading = false;
            // A trailing ".." leaves no empty component behind it.
            if (last) break;
        } else {
            parts.push_back(part);
        }
        if (last) break;
        start = end + 1;
    }
    std::string out = leading ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '/';
        out += parts[i];
    }
    return out;
}

bool parsePortArgument(const char* text, uint8_t bytes[6])
{
    const char* p = text;
    for (int i = 0; i < 6; ++i) {
        if (*p < '0' || *p > '9') return false;
        int value = 0;
        int digits = 0;
        while (*p >= '0' && *p <= '9') {
            value = value * 10 + (*p - '0');
            if (++digits > 3 || value > 255) return false;
            ++p;
        }
        bytes[i] = static_cast<uint8_t>(value);
        if (i < 5) {
            if (*p != ',') return false;
            ++p;
        }
    }
    while (*p == ' ' || *p == '\r' || *p == '\n') ++p;
    return *p == 0;
}

cextDir* findServedRoot(cextDir* treeRoot, const char* rootPath)
{
    if (!treeRoot) return nullptr;
    std::string path = rootPath ? rootPath : "";
    if (path.compare(0, 7, "cextfs:") == 0) path.erase(0, 7);
    while (!path.empty() && path[0] == '/') path.erase(0, 1);
    while (!path.empty() && path.back() == '/') path.pop_back();
    if (path.empty()) return treeRoot;
    for (size_t i = 0; i < path.size(); ++i)
        if (isSeparator(path[i]) && (i + 1 >= path.size() || isSeparator(path[i + 1]))) return nullptr;
    // The root is a plain tree path: no way up from it.
    if (collapseDotDot(path) != path) return nullptr;
    return findDirectory(treeRoot, path);
}

// ---------------------------------------------------------------- data target

void FtpDataTarget::clear()
{
    socketClose(passive);
    endpoint.port = 0;
}

// ---------------------------------------------------------------- transmissions

FtpTransmissionThread::FtpTransmissionThread(FtpInstance* ownerConnection)
    : group(ownerConnection->threadGroup()),
      service(static_cast<FtpService*>(ownerConnection->service())),
      list(ownerConnection->transmissions())
{
    {
        std::lock_guard<std::mutex> guard(service->registryLock);
        ++service->liveTransmissions;
    }
    ownerConnection->addTransmission(this);
}

FtpTransmissionThread::~FtpTransmissionThread()
{
    service->unregisterTransmission(this);
    socketClose(data);
    std::lock_guard<std::mutex> guard(service->registryLock);
    if (--service->liveTransmissions == 0) service->registryEmpty.notify_all();
}

void FtpTransmissionThread::transfer() {}

void FtpTransmissionThread::work()
{
    if (data != SOCKET_NONE) transfer();
    detach();
    delete this;
}

FtpTransmissionThread::ConnectResult FtpTransmissionThread::connectData(FtpDataTarget& target,
                                                                        const SocketEndpoint& controlPeer,
                                                                        int stopEvent)
{
    socketClose(data);
    if (target.endpoint.port == 0) return connectNoTarget;
    bool ok = false;
    if (target.passive != SOCKET_NONE) {
        // Only the control connection's peer may take the data connection;
        // anyone else who knocks is turned away and the wait goes on.
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(socketConnectTimeout());
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now()).count();
            if (left <= 0 || waitReadable(target.passive, stopEvent, static_cast<int>(left)) != 1) break;
            SocketEndpoint peer;
            if (!socketAccept(target.passive, data, &peer)) break;
            if (peer.address == controlPeer.address) {
                ok = true;
                break;
            }
            socketClose(data);
        }
    } else {
        ok = socketConnectEndpoint(data, target.endpoint);
    }
    target.clear();
    if (!ok) socketClose(data);
    return ok ? connected : connectFailed;
}

void FtpTransmissionThread::detach()
{
    // The list outlives the connection, so unlinking is safe even when the
    // connection ends meanwhile (it unlinks everything itself then).
    std::lock_guard<std::mutex> guard(list->lock);
    list->unlinkLocked(this);
}

void FtpTransmissionThread::reply(const char* text)
{
    // The connection ends only after it has cleared `connection` under this
    // lock, so it is alive while the reply goes out.
    std::lock_guard<std::mutex> guard(list->replyLock);
    if (list->connection) list->connection->writeLineLocked(text);
}

FtpLISTThread::FtpLISTThread(FtpInstance* ownerConnection, cextDir* dir)
    : FtpTransmissionThread(ownerConnection), directory(dir)
{
}

void FtpLISTThread::transfer()
{
    cextDirListerCext lister(directory);
    std::string line;
    for (; lister.valid(); lister.next()) {
        if (lister.isHidden()) continue;
        const bool dir = lister.isDir();
        line = dir ? "drwxr-xr-x" : "-rw-r--r--";
        line += " 1 owner group ";
        std::string size = std::to_string(dir ? 0 : lister.size());
        if (size.size() < 13) line.append(13 - size.size(), ' ');
        line += size;
        line += " Jan 01  2000 ";
        line += lister.name();
        line += "\r\n";
        if (socketSend(dataSocket(), line.data(), line.size()) != line.size()) return;
    }
    reply("226 Done");
}

FtpRETRThread::FtpRETRThread(FtpInstance* ownerConnection, cext_stream* file)
    : FtpTransmissionThread(ownerConnection), stream(file)
{
}

FtpRETRThread::~FtpRETRThread()
{
    if (stream) stream->release();
}

void FtpRETRThread::transfer()
{
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kTransferChunk]);
    if (!buffer || !stream) return;
    for (;;) {
        const size_t got = stream->read(buffer.get(), kTransferChunk);
        if (got == 0) {
            socketClose(dataSocket());
            reply("226 Transfer complete");
            return;
        }
        if (socketSend(dataSocket(), buffer.get(), got) != got) return;
    }
}

// ---------------------------------------------------------------- connection

FtpInstance::FtpInstance(TelnetService* service, uint64_t id)
    : TelnetInstance(service, id), list(std::make_shared<FtpTransmissionList>())
{
    list->connection = this;
}

FtpInstance::~FtpInstance() = default;

void FtpInstance::addTransmission(FtpTransmissionThread* t) { list->add(t); }

void FtpInstance::detachTransmissions()
{
    // No final reply reaches this connection after this block.
    {
        std::lock_guard<std::mutex> guard(list->replyLock);
        list->connection = nullptr;
    }
    // A download unlinks itself under the list's lock before it deletes
    // itself, so the ones still linked here are alive.
    std::lock_guard<std::mutex> guard(list->lock);
    while (FtpTransmissionThread* t = list->head) list->unlinkLocked(t);
}

int32_t FtpInstance::transmissionCount()
{
    std::lock_guard<std::mutex> guard(list->lock);
    return list->count;
}

// ---------------------------------------------------------------- service

FtpService::FtpService(EasyThreadsGroup* group, cextDir* root, const NetSettings& netSettings)
    : TelnetService(group), rootDir(root), settings(netSettings)
{
    stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    setMaxConnections(settings.maxConnections);
    setMaxPerAddress(settings.maxPerAddress);
    setKeepalive(settings.keepaliveS);
    if (settings.idleTimeoutMs) idleLimitMs = static_cast<int32_t>(settings.idleTimeoutMs);
    loginLimitMs = static_cast<int32_t>(settings.loginTimeoutMs);
    // Without credentials a connection is pending until its first command:
    // connections that never send one cannot keep out a client either.
    setLoginRequired(true);
}

FtpService::~FtpService()
{
    waitTransmissions();
    if (stopFd >= 0) close(stopFd);
    wipe(settings.ftpPassword);
}

TelnetInstance* FtpService::newConnection(uint64_t id) { return new (std::nothrow) FtpInstance(this, id); }

void FtpService::refuseConnection(TelnetInstance* connection) { connection->writeLine("421 Too many connections"); }

void FtpService::refuseAddress(TelnetInstance* connection)
{
    connection->writeLine("421 Too many connections from your address");
}

void FtpService::refuseEvicted(TelnetInstance* connection)
{
    connection->writeLine("421 Closed without a login to make room for a newer connection");
}

void FtpService::loginFailed(FtpInstance* connection, const char* user, int32_t count)
{
    failedLoginCount.fetch_add(1);
    if (!logStream) return;
    uint8_t bytes[4];
    endpointBytes(connection->peer(), bytes);
    std::string text = "**! [" + std::to_string(connection->id()) + "] FTP login failed for user '";
    // The name as the peer sent it, without control characters.
    for (const char* p = user ? user : ""; *p && text.size() < 200; ++p)
        text += static_cast<unsigned char>(*p) < 0x20 || *p == 0x7f ? '?' : *p;
    text += "' from ";
    text += formatIPv4(bytes).c_str();
    text += " (" + std::to_string(count) + " of " + std::to_string(kMaxFailedLogins) + ")";
    std::lock_guard<std::mutex> lock(logLock);
    logStream->print(text.c_str()).endl(lineEndFinish);
}

bool FtpService::echoCommands() { return true; }
void FtpService::connectionStarted(FtpInstance*) {}
void FtpService::connectionEnded(FtpInstance*) {}

int32_t FtpService::checkUser(const char*) { return settings.hasFtpLogin ? 1 : 2; }

int32_t FtpService::checkPassword(const char* user, const char* password)
{
    if (!settings.hasFtpLogin) return 1;
    // Both parts are compared whatever the first gives.
    const bool userOk = secretEquals(settings.ftpUser, user ? user : "");
    const bool passwordOk = secretEquals(settings.ftpPassword, password ? password : "");
    return userOk && passwordOk ? 1 : 0;
}

void FtpService::onInterrupted()
{
    if (stopFd >= 0) {
        const uint64_t one = 1;
        if (write(stopFd, &one, sizeof one) < 0) {
            // The event is only a wake-up; the shut-down sockets end the waits too.
        }
    }
    std::lock_guard<std::mutex> guard(registryLock);
    refusing = true;
    for (FtpTransmissionThread* t = registryHead; t; t = t->registryNext) t->waker.shutdown();
}

bool FtpService::registerTransmission(FtpTransmissionThread* t)
{
    std::lock_guard<std::mutex> guard(registryLock);
    if (refusing) return false;
    t->waker.arm(t->data);
    t->registryPrev = nullptr;
    t->registryNext = registryHead;
    if (registryHead) registryHead->registryPrev = t;
    registryHead = t;
    t->registered = true;
    return true;
}

void FtpService::unregisterTransmission(FtpTransmissionThread* t)
{
    std::lock_guard<std::mutex> guard(registryLock);
    if (!t->registered) return;
    if (t->registryPrev)
        t->registryPrev->registryNext = t->registryNext;
    else
        registryHead = t->registryNext;
    if (t->registryNext) t->registryNext->registryPrev = t->registryPrev;
    t->registered = false;
    t->waker.disarm();
}

void FtpService::waitTransmissions()
{
    std::unique_lock<std::mutex> guard(registryLock);
    registryEmpty.wait(guard, [this] { return liveTransmissions == 0; });
}

std::string FtpService::resolvePath(const char* argument, const std::string& currentDir)
{
    std::string path = collapseDotDot(argument ? argument : "");
    if (!path.empty() && path[0] == '/') return path.substr(1);
    std::string out = currentDir;
    if (!out.empty() && !isSeparator(out.back())) out += '/';
    return out + path;
}

cextDirEntry* FtpService::findFile(const char* argument, const std::string& currentDir)
{
    const std::string path = resolvePath(argument, currentDir);
    if (path.empty() || !rootDir) return nullptr;
    const size_t slash = path.rfind('/');
    cextDir* dir = slash == std::string::npos ? rootDir : findDirectory(rootDir, path.substr(0, slash));
    if (!dir) return nullptr;
    cextDirEntry* entry = dir->findEntry(path.c_str() + (slash == std::string::npos ? 0 : slash + 1));
    return entry && !entry->asDir() ? entry : nullptr;
}

cext_stream* FtpService::openFile(const char* argument, const std::string& currentDir, bool forWriting)
{
    cextDirEntry* entry = findFile(argument, currentDir);
    if (!entry) return nullptr;
    cextFileOpMetaDataDescription meta(0, "FTP");
    cext_stream* stream = entry->open("", forWriting ? 2 : 1, meta);
    if (stream) stream->retain();
    return stream;
}

void FtpService::serveConnection(TelnetInstance* base)
{
    FtpInstance* connection = static_cast<FtpInstance*>(base);
    connectionStarted(connection);
    // The control connection is read through a descriptor of its own, so a
    // failed read (which closes what it reads from) never races the replies
    // that downloads send from their threads.
    SocketHandle reader = fcntl(connection->socket(), F_DUPFD_CLOEXEC, 0);
    netSetReceiveTimeout(reader, static_cast<uint32_t>(idleLimitMs));
    std::unique_lock<std::mutex> out(connection->outputLock());
    connection->writeLine("220 FTP server welcomes");
    out.unlock();

    std::string user, password, currentDir;
    bool loggedIn = !settings.hasFtpLogin;
    int failedLogins = 0;
    FtpDataTarget target;
    ByteBuffer line;
    uint8_t previous = 0;
    const SocketEndpoint peer = connection->peer();
    TelnetInput input(reader);
    input.stopFd = stopFd;
    // The connection is read a block at a time; the bytes after a line stay
    // in the input for the next ones (a long line costs one receive per
    // block, not one per byte).
    input.readInBlocks(kControlReadBlock);
    // Without a login in this time the connection ends.
    const int64_t loginDeadline = loggedIn ? -1 : telnetNowMs() + loginLimitMs;
    auto sendReply = [&](const char* text) {
        out.lock();
        connection->writeLine(text);
        out.unlock();
    };
    while (reader != SOCKET_NONE) {
        int wait = idleLimitMs;
        if (loginDeadline >= 0 && !loggedIn) {
            const int64_t left = loginDeadline - telnetNowMs();
            if (left < wait) wait = left > 0 ? static_cast<int>(left) : 0;
        }
        // Bytes already received begin the next line at once, unless the
        // server stops.
        int ready;
        if (input.pending()) {
            pollfd stop = {stopFd, POLLIN, 0};
            ready = stopFd >= 0 && poll(&stop, 1, 0) > 0 && (stop.revents & POLLIN) ? -1 : 1;
        } else {
            ready = wait > 0 ? waitReadable(reader, stopFd, wait) : 0;
        }
        // A client whose download is still running is not idle.
        if (ready == 0 && loggedIn && connection->transmissionCount() > 0) continue;
        if (ready == 0) {
            sendReply("421 Timeout");
            break;
        }
        if (ready < 0) break;
        // Idle time is measured per complete command: once a line has begun
        // it must end within the idle limit, however slowly its bytes come.
        input.deadlineMs = telnetNowMs() + idleLimitMs;
        if (loginDeadline >= 0 && !loggedIn && loginDeadline < input.deadlineMs) input.deadlineMs = loginDeadline;
        input.timedOut = false;
        // The CR LF pairing of the line reader, without its extra blocking
        // read: the empty line that the second byte of a pair gives is
        // skipped here, so a waiting client never holds a read open.
        uint8_t end = telnetReadLineFrom(line, input, ftpLineLimit);
        controlReceiveCount += input.receives;
        input.receives = 0;
        if (input.timedOut) {
            sendReply("421 Timeout");
            break;
        }
        // Without credentials the first line is the login (any line: the
        // server takes any name); a pending connection evicted meanwhile ends.
        if (connection->loginState() == TelnetInstance::loginEvicted ||
            (!settings.hasFtpLogin && end != 0 && !input.stopped && !admit(connection))) {
            out.lock();
            refuseEvicted(connection);
            out.unlock();
            break;
        }
        if (end == 0 || input.stopped) break;
        if (line.size() >= static_cast<size_t>(ftpLineLimit) && end != '\r' && end != '\n') {
            // An over-long line is refused whole: its rest never runs.
            const bool skipped = telnetSkipLine(input, end);
            controlReceiveCount += input.receives;
            input.receives = 0;
            if (!skipped) break;
            previous = end;
            sendReply("500 Line too long");
            continue;
        }
        if (line.size() == 0 && previous != 0 && end != previous && (end == '\r' || end == '\n')) {
            previous = 0;
            continue;
        }
        previous = end;
        const char* text = line.size() ? reinterpret_cast<const char*>(line.data()) : "";
        if (std::strlen(text) != line.size() || !isUtf8(line.data(), line.size())) {
            sendReply(std::strlen(text) != line.size() ? "500 Syntax error: a NUL byte in the line"
                                                       : "500 Syntax error: the line is not UTF-8");
            continue;
        }
        const char* argument;
        const std::string word = commandWord(text, argument);
        if (word.empty()) {
            sendReply("500 Syntax error, command unrecognized");
            continue;
        }

        out.lock();
        bool quit = false;
        if (!loggedIn && word != "USER" && word != "PASS" && word != "QUIT" && word != "FEAT" && word != "OPTS" &&
            word != "NOOP" && word != "SYST") {
            connection->writeLine("530 Not logged in");
        } else if (word == "USER") {
            user = argument;
            wipe(password);
            const int32_t answer = checkUser(user.c_str());
            loggedIn = answer == 2;
            if (answer == 2)
                connection->writeLine("230 User logged in");
            else if (answer == 1)
                connection->writeLine("331 User name okay, need password");
            else if (answer == 0)
                connection->writeLine("332 No such user");
        } else if (word == "PASS") {
            password = argument;
            // Failed logins are checked a second apart across the whole
            // server; the download threads' replies go out meanwhile.
            bool right = false;
            out.unlock();
            const bool checked = checkLogin(
                connection, [&] { return checkPassword(user.c_str(), password.c_str()) != 0; }, right);
            out.lock();
            wipe(password);
            loggedIn = checked && right && admit(connection);
            if (!checked || connection->loginState() == TelnetInstance::loginEvicted) {
                if (connection->loginState() == TelnetInstance::loginEvicted) refuseEvicted(connection);
                quit = true;
            } else if (loggedIn) {
                connection->writeLine("230 User logged in");
            } else {
                ++failedLogins;
                loginFailed(connection, user.c_str(), failedLogins);
                // Each failed login costs the guesser a second; the stop
                // ends the wait.
                out.unlock();
                waitReadable(-1, stopFd, kFailedLoginDelayMs);
                out.lock();
                if (failedLogins >= kMaxFailedLogins) {
                    connection->writeLine("421 Too many failed logins");
                    quit = true;
                } else {
                    connection->writeLine("530 Not logged in");
                }
            }
        } else if (word == "NOOP") {
            connection->writeLine("200 NOOP ok");
        } else if (word == "SYST") {
            connection->writeLine("215 UNIX Type: L8");
        } else if (word == "ABOR") {
            connection->writeLine("225 No transfer to abort");
        } else if (word == "QUIT") {
            connection->writeLine("221 See you later");
            quit = true;
        } else if (word == "TYPE") {
            connection->writeLine("200 Type is archaic and ignored, using always binary mode");
        } else if (word == "RETR") {
            cextDirEntry* entry = nullptr;
            cext_stream* file = nullptr;
            if (connection->transmissionCount() >= ftpMaxTransfers) {
                connection->writeLine("425 Too many transfers");
            } else if (!(entry = findFile(argument, currentDir)) || !(file = openFile(argument, currentDir, false))) {
                connection->writeLine("451 File not found");
            } else {
                std::string reply = "150 Opening binary connection for '";
                reply += argument;
                reply += "' (" + std::to_string(entry->size()) + " bytes)";
                connection->writeLine(reply.c_str());
                FtpRETRThread* t = new (std::nothrow) FtpRETRThread(connection, file);
                if (!t) {
                    file->release();
                    connection->writeLine("425 Fail");
                } else {
                    const auto r = t->connectData(target, peer, stopFd);
                    if (r != FtpTransmissionThread::connected || !registerTransmission(t)) {
                        t->detach();
                        delete t;
                        connection->writeLine(r == FtpTransmissionThread::connectNoTarget
                                                  ? "425 Fail"
                                                  : "425 Can't open data connection");
                    } else if (!threads().start([t] { t->work(); })) {
                        out.unlock();
                        t->work();
                        out.lock();
                    }
                }
            }
        } else if (word == "PORT") {
            target.clear();
            uint8_t b[6];
            if (!parsePortArgument(argument, b)) {
                connection->writeLine("501 Bad PORT format");
            } else {
                SocketEndpoint endpoint;
                std::memcpy(&endpoint.address, b, 4);
                const int32_t port = b[4] * 256 + b[5];
                // Data goes only to the client itself, never to a port of a
                // system service or to a third host.
                if (endpoint.address != peer.address || port < 1024) {
                    connection->writeLine("501 PORT must name the client's own address and a port from 1024");
                } else {
                    target.endpoint.address = endpoint.address;
                    target.endpoint.port = static_cast<uint16_t>(port);
                    std::string reply = "200 Socket set to ";
                    reply += formatIPv4(b).c_str();
                    reply += ":" + std::to_string(port);
                    connection->writeLine(reply.c_str());
                }
            }
        } else if (word == "PASV") {
            target.clear();
            SocketEndpoint local;
            int32_t port = 0;
            if (socketLocalAddress(connection->socket(), local))
                port = netListen(target.passive, local.address, 0, 4);
            if (port == 0) {
                target.clear();
                connection->writeLine("425 Can't open passive connection");
            } else {
                target.endpoint.address = local.address;
                target.endpoint.port = static_cast<uint16_t>(port);
                std::string reply = "227 Entering Passive Mode (";
                reply += formatFtpHostPort(target.endpoint).c_str();
                reply += ")";
                connection->writeLine(reply.c_str());
            }
        } else if (word == "PWD") {
            const std::string reply = "257 \"/" + currentDir + "\" is current";
            connection->writeLine(reply.c_str());
        } else if (word == "FEAT") {
            connection->writeLine("211-Features:");
            connection->writeLine(" UTF8");
            connection->writeLine(" SIZE");
            connection->writeLine(" PASV");
            connection->writeLine("211 End");
        } else if (word == "OPTS") {
            connection->writeLine("200 Ok");
        } else if (word == "LIST") {
            connection->writeLine("150 Sending directory list");
            cextDir* dir = findDirectory(rootDir, currentDir);
            if (!dir) {
                connection->writeLine("451 Fail");
            } else if (FtpLISTThread* t = new (std::nothrow) FtpLISTThread(connection, dir)) {
                const auto r = t->connectData(target, peer, stopFd);
                if (r != FtpTransmissionThread::connected || !registerTransmission(t)) {
                    t->detach();
                    delete t;
                    connection->writeLine(r == FtpTransmissionThread::connectNoTarget
                                              ? "425 Fail"
                                              : "425 Can't open data connection");
                } else {
                    // Final replies of downloads may go out meanwhile.
                    out.unlock();
                    t->work();
                    out.lock();
                }
            } else {
                connection->writeLine("425 Fail");
            }
        } else if (word == "SIZE") {
            if (cextDirEntry* entry = findFile(argument, currentDir)) {
                const std::string reply = "213 " + std::to_string(entry->size());
                connection->writeLine(reply.c_str());
            } else {
                connection->writeLine("550 File not found");
            }
        } else if (word == "CWD" || word == "CDUP") {
            const std::string arg = word == "CDUP" ? ".." : argument;
            std::string candidate;
            if (!arg.empty() && arg[0] == '/') {
                candidate = arg;
            } else {
                candidate = currentDir;
                if (!candidate.empty() && !isSeparator(candidate.back())) candidate += '/';
                candidate += arg;
            }
            candidate = collapseDotDot(candidate);
            if (!candidate.empty() && candidate[0] == '/') candidate.erase(0, 1);
            if (!candidate.empty() && isSeparator(candidate.back())) candidate.pop_back();
            if (findDirectory(rootDir, candidate)) {
                currentDir = candidate;
                connection->writeLine("250 Ok");
            } else {
                connection->writeLine("550 Not ok");
            }
        } else {
            const std::string reply = "500 What '" + word + "' means?";
            connection->writeLine(reply.c_str());
        }
        out.unlock();
        if (quit) break;
    }

    target.clear();
    connection->detachTransmissions();
    connectionEnded(connection);
    wipe(password);
    socketClose(reader);
}

bool FtpService::startServer(zinstance* server, PGTextStream* log, int32_t port, const char* rootPath, int32_t)
{
    if (!server || !log) return false;
    NetSettings settings;
    if (!readNetSettings(settings, true, log)) return false;
    ModuleSet* table = server->modules();
    cextfsm* fs = table ? static_cast<cextfsm*>(table->slots[moduleSlotCextfs]) : nullptr;
    cextDir* root = findServedRoot(fs ? fs->root() : nullptr, rootPath);
    if (!root) {
        log->print("!!! FTP root '").print(rootPath ? rootPath : "").print("' not found").endl(lineEndFinish);
        return false;
    }
    if (port == 0) port = ftpDefaultPort;
    FtpService service(server->threadGroup(), root, settings);
    wipe(settings.ftpPassword);
    service.setLog(log);
    int error = 0;
    if (!service.listen(settings.address, port, 4, &error)) {
        log->print("!!! Failed to open server socket on port ").printInt32(port).print(": ")
            .print(netListenFailure(error, port).c_str()).endl(lineEndFinish);
        return false;
    }
    log->print("*** FTP server on port ").printInt32(port).print(" started").endl(lineEndFinish);
    if (!service.start()) {
        log->print("!!! Server thread cannot be started").endl(lineEndFinish);
        return false;
    }
    log->waitInterrupt();
    // Ctrl+C is a server's way to stop, not an interruption of the run: the
    // statement returns and the run's status stays its own. A request to end
    // the run (SIGTERM, SIGHUP) or Ctrl+\ stays, and ends the run as it does
    // everywhere else, naming the signal. A server a client started from
    // its console stops with the server around it (its console names no
    // signal): the process's signal is that run's, and stays for it.
    if (log->lastSignal() == SIGINT) takeConsoleSignal();
    service.stop();
    service.waitTransmissions();
    return true;
}

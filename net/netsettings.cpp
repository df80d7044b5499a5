/*
 * Turns environment variables into checked settings and supplies the socket, secret and thread
 * helpers that both servers build on. readNetSettings parses the shared limits first, then
 * branches on which server asks and reads or makes that server's secret. A bad value ends the call
 * at once with one line on the log, so the result may be used only after an answer of true.
 * ServiceThreads guards its list with one mutex, taken to add, finish and collect threads but
 * released before a join.
 */
#include "net/netsettings.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "core/textstream.h"

namespace {

constexpr size_t kSecretLimit = 4096;

// A null log drops the line, but the caller still answers false. An empty detail leaves out the
// parentheses.
void reportSetting(PGTextStream* log, const char* text, const std::string& detail)
{
    if (!log) return;
    log->print("!!! ").print(text);
    if (!detail.empty()) log->print(" (").print(detail.c_str()).print(")");
    log->endl(lineEndFinish);
}

// A number of seconds (fractions allowed) from 0.001 to 86400, in ms.
bool parseSeconds(const char* text, uint32_t& ms)
{
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    // `*end` refuses trailing text such as "5s". The negated comparison also refuses NaN, which `v
    // < 0.001` would let through, and empty text, which parses as 0.
    if (errno || !end || *end || !(v >= 0.001) || v > 86400) return false;
    // Rounds to the nearest millisecond: "0.0016" gives 1.6 + 0.5 = 2.1, cut to 2. The largest
    // value, 86400 seconds, is 86400000 ms and fits in 32 bits.
    ms = static_cast<uint32_t>(v * 1000 + 0.5);
    if (ms == 0) ms = 1;
    return true;
}

bool parseCount(const char* text, int32_t& n)
{
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno || !end || *end || v < 1 || v > 1024) return false;
    n = static_cast<int32_t>(v);
    return true;
}

}  // namespace

bool isLoopbackAddress(uint32_t address)
{
    return (ntohl(address) >> 24) == 127;
}

bool readSecretFile(const char* path, std::string& out, std::string& why)
{
    out.clear();
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st;
    // The type and mode are taken from the open descriptor, not from the path, so they belong to
    // the very file that is read below, even if the path is replaced in between.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        why = "not a regular file";
        return false;
    }
    // A secret that others can read is no secret; a file that others can
    // write lets them choose it.
    if (st.st_mode & (S_IRWXG | S_IRWXO)) {
        close(fd);
        why = "group or others may access it; chmod 600";
        return false;
    }
    char buffer[kSecretLimit + 1];
    size_t used = 0;
    while (used < kSecretLimit) {
        const ssize_t n = read(fd, buffer + used, kSecretLimit - used);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        used += static_cast<size_t>(n);
    }
    close(fd);
    // Stopping at CR as well as LF keeps a file with CR LF line ends usable: "abc\r\n" gives
    // "abc". Later lines are ignored.
    size_t end = 0;
    while (end < used && buffer[end] != '\n' && buffer[end] != '\r') ++end;
    out.assign(buffer, end);
    std::memset(buffer, 0, sizeof buffer);
    if (out.empty()) {
        why = "the first line is empty";
        return false;
    }
    return true;
}

bool secretEquals(const std::string& expected, const std::string& given)
{
    // Every byte of the given text is compared, against the expected text
    // repeated as needed, so the time tells nothing about the secret.
    const size_t n = given.size();
    // The length difference must be recorded up front because the loop alone would accept repeats:
    // for expected "abc" and given "abcabc" every byte pair matches, and only this bit makes the
    // answer false.
    unsigned char diff = static_cast<unsigned char>(expected.size() != n);
    // Must come before the loop, whose modulo would divide by zero. An unset secret therefore
    // matches nothing, not even an empty text.
    if (expected.empty()) return false;
    for (size_t i = 0; i < n; ++i)
        diff |= static_cast<unsigned char>(given[i] ^ expected[i % expected.size()]);
    return diff == 0;
}

bool readNetSettings(NetSettings& out, bool forFtp, PGTextStream* log)
{
    // Starts from the defaults, so nothing from an earlier call survives. Throughout this function
    // a variable that is set but empty counts as unset.
    out = NetSettings();
    out.address = htonl(INADDR_LOOPBACK);
    if (const char* text = std::getenv("ZORV_NET_ADDRESS"); text && *text) {
        in_addr a;
        if (inet_pton(AF_INET, text, &a) != 1) {
            reportSetting(log, "ZORV_NET_ADDRESS is not an IPv4 address", text);
            return false;
        }
        out.address = a.s_addr;
    }
    if (const char* text = std::getenv("ZORV_NET_MAX_CONNECTIONS"); text && *text) {
        if (!parseCount(text, out.maxConnections)) {
            reportSetting(log, "ZORV_NET_MAX_CONNECTIONS must be a number from 1 to 1024", text);
            return false;
        }
    }
    if (const char* text = std::getenv("ZORV_NET_MAX_PER_ADDRESS"); text && *text) {
        if (!parseCount(text, out.maxPerAddress)) {
            reportSetting(log, "ZORV_NET_MAX_PER_ADDRESS must be a number from 1 to 1024", text);
            return false;
        }
    }
    if (const char* text = std::getenv("ZORV_NET_LOGIN_TIMEOUT"); text && *text) {
        if (!parseSeconds(text, out.loginTimeoutMs)) {
            reportSetting(log, "ZORV_NET_LOGIN_TIMEOUT must be a number of seconds from 0.001 to 86400", text);
            return false;
        }
    }
    if (const char* text = std::getenv("ZORV_NET_KEEPALIVE"); text && *text) {
        char* end = nullptr;
        errno = 0;
        const long v = std::strtol(text, &end, 10);
        // Linux takes no TCP_KEEPIDLE above 32767, and netConfigureConnection does not look at the
        // result of setting it, so the range is enforced here.
        if (errno || !end || *end || v < 1 || v > 32767) {
            reportSetting(log, "ZORV_NET_KEEPALIVE must be a whole number of seconds from 1 to 32767", text);
            return false;
        }
        out.keepaliveS = static_cast<int32_t>(v);
    }
    if (const char* text = std::getenv("ZORV_NET_IDLE_TIMEOUT"); text && *text) {
        if (!parseSeconds(text, out.idleTimeoutMs)) {
            reportSetting(log, "ZORV_NET_IDLE_TIMEOUT must be a number of seconds from 0.001 to 86400", text);
            return false;
        }
    }
    std::string why;
    // The command server's branch returns on its own, so a broken FTP login setting cannot stop it
    // from starting, and the other way round.
    if (!forFtp) {
        if (const char* path = std::getenv("ZORV_SERVER_PASSWORD_FILE"); path && *path) {
            if (!readSecretFile(path, out.serverPassword, why)) {
                reportSetting(log, "ZORV_SERVER_PASSWORD_FILE cannot be used", why);
                return false;
            }
            out.hasServerPassword = true;
        }
        // A console open to the network without a password would give
        // anyone who reaches the port the user's rights.
        if (!out.hasServerPassword && !isLoopbackAddress(out.address)) {
            reportSetting(log, "A server on a non-loopback address needs ZORV_SERVER_PASSWORD_FILE", "");
            return false;
        }
        // On loopback every local user reaches the port too: without a
        // password file the server makes a secret of its own.
        if (!out.hasServerPassword) {
            out.serverPassword = netMakeSecret();
            if (out.serverPassword.empty()) {
                reportSetting(log, "No random bytes for the server's secret", std::strerror(errno));
                return false;
            }
            out.hasServerPassword = true;
            out.generatedSecret = true;
        }
        return true;
    }
    const char* user = std::getenv("ZORV_FTP_USER");
    const char* path = std::getenv("ZORV_FTP_PASSWORD_FILE");
    const bool hasUser = user && *user, hasPath = path && *path;
    // Exactly one of the two being set is an error: continuing would leave hasFtpLogin false, and
    // a half-configured login would accept everyone. With neither set the call succeeds without a
    // login.
    if (hasUser != hasPath) {
        reportSetting(log, "ZORV_FTP_USER and ZORV_FTP_PASSWORD_FILE go together", "");
        return false;
    }
    if (hasUser) {
        if (!readSecretFile(path, out.ftpPassword, why)) {
            reportSetting(log, "ZORV_FTP_PASSWORD_FILE cannot be used", why);
            return false;
        }
        out.ftpUser = user;
        out.hasFtpLogin = true;
    }
    return true;
}

int32_t netListen(SocketHandle& handle, uint32_t address, int32_t port, int32_t backlog, int* error)
{
    socketClose(handle);
    if (error) *error = 0;
    if (port < 0 || port > 65535) {
        if (error) *error = EINVAL;
        return 0;
    }
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        if (error) *error = errno;
        return 0;
    }
    const int yes = 1;
    // Lets a restarted server bind again while old connections on its port are still in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a;
    std::memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = address;
    a.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof a;
    // getsockname writes the bound address back into `a`, which is how a request for port 0 learns
    // the port the system chose. A bound port is never 0, so 0 can stand for failure in the
    // answer.
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, backlog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
        // errno is saved before close, which may overwrite it.
        if (error) *error = errno;
        close(fd);
        return 0;
    }
    handle = fd;
    return ntohs(a.sin_port);
}

std::string netListenFailure(int error, int32_t port)
{
    switch (error) {
    case EADDRINUSE:
        return "the address is in use (another program listens on it)";
    case EACCES:
    case EPERM:
        return port > 0 && port < 1024 ? "ports below 1024 need privileges (use a port from 1024)"
                                       : "permission denied";
    case EADDRNOTAVAIL:
        return "the address is not one of this machine's (ZORV_NET_ADDRESS)";
    case EINVAL:
        // EINVAL has two sources: netListen's own range check and the system. The port tells them
        // apart.
        return port < 0 || port > 65535 ? "the port must be from 0 to 65535" : std::strerror(error);
    case 0:
        return "unknown reason";
    default:
        return std::strerror(error);
    }
}

void netConfigureConnection(SocketHandle handle, int32_t keepaliveS)
{
    if (handle == SOCKET_NONE) return;
    const int yes = 1;
    setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    setsockopt(handle, SOL_SOCKET, SO_KEEPALIVE, &yes, sizeof yes);
    // A peer that vanished (a cable, a crash) is found after about two
    // minutes (by default) instead of the system's two hours.
    const int idle = keepaliveS > 0 ? keepaliveS : 60, interval = 10, count = 6;
    setsockopt(handle, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(handle, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    setsockopt(handle, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

std::string netMakeSecret()
{
    unsigned char bytes[16];
    size_t got = 0;
    while (got < sizeof bytes) {
        // getrandom may be interrupted or deliver fewer bytes than asked, so the loop continues
        // from `got` until all 16 are there.
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return "";
        got += static_cast<size_t>(n);
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        // High half first: the byte 0xA7 becomes "a7", so 16 bytes make 32 digits.
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    std::memset(bytes, 0, sizeof bytes);
    return text;
}

bool writeSecretFile(const std::string& path, const std::string& secret, std::string& why)
{
    // A file left by someone else is not written through: it is replaced.
    unlink(path.c_str());
    // O_EXCL makes the open fail if anything, a symbolic link included, appears at the path after
    // the unlink.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // The line end is where readSecretFile stops, so it does not become part of the secret read
    // back.
    const std::string text = secret + "\n";
    // The mode given to open is reduced by the umask; fchmod sets exactly 0600.
    bool ok = fchmod(fd, 0600) == 0;
    size_t done = 0;
    while (ok && done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    if (!ok) why = std::strerror(errno);
    // Some file systems report a failed write only at close, so its result counts too. An earlier
    // reason in `why` is kept.
    if (close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    // A partly written secret is not left behind for a client to read.
    if (!ok) unlink(path.c_str());
    return ok;
}

std::string serverTokenPath(int32_t port)
{
    if (const char* path = std::getenv("ZORV_SERVER_TOKEN_FILE"); path && *path) return path;
    const std::string name = "zorv-server-" + std::to_string(port) + ".token";
    struct stat st;
    // The directory is used only if it exists and belongs to this user. For port 4000 the file is
    // zorv-server-4000.token there, or the same name with a leading dot in the home directory.
    if (const char* run = std::getenv("XDG_RUNTIME_DIR");
        run && *run && stat(run, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid())
        return std::string(run) + "/" + name;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/." + name;
    return "./" + name;
}

bool looksLikeHttp(const char* line)
{
    if (!line) return false;
    // The trailing blank is part of each match, so a command that merely begins with such a word,
    // like "GETX", does not count.
    static const char* const kMethods[] = {"GET ", "POST ", "PUT ", "HEAD ", "OPTIONS ", "DELETE ",
                                           "PATCH ", "CONNECT ", "TRACE ", "PRI "};
    for (const char* m : kMethods)
        if (std::strncmp(line, m, std::strlen(m)) == 0) return true;
    const size_t n = std::strlen(line);
    // Compares seven of the last eight characters, leaving the minor version open. "PROPFIND /
    // HTTP/1.1" has 19 characters, so the comparison starts at 11. The line end must already be
    // removed, or the tail is shifted.
    if (n >= 8 && std::strncmp(line + n - 8, "HTTP/1.", 7) == 0) return true;
    if (n >= 8 && std::strncmp(line + n - 8, "HTTP/2.0", 8) == 0) return true;
    static const char* const kHeaders[] = {"host:", "user-agent:", "content-length:", "content-type:", "origin:"};
    for (const char* h : kHeaders) {
        const size_t k = std::strlen(h);
        if (n >= k && strncasecmp(line, h, k) == 0) return true;
    }
    return false;
}

void netSetReceiveTimeout(SocketHandle handle, uint32_t ms)
{
    if (handle == SOCKET_NONE) return;
    timeval tv;
    tv.tv_sec = static_cast<time_t>(ms / 1000);
    // Only the remainder goes here, since tv_usec must stay below a million: 1500 ms is 1 second
    // and 500000 microseconds.
    tv.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
    setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

SocketWaker::~SocketWaker() { disarm(); }

void SocketWaker::arm(SocketHandle socket)
{
    disarm();
    // The duplicate refers to the same connection but has its own number, so a shutdown cannot hit
    // an unrelated descriptor that reused the owner's number after its close. If duplicating
    // fails, the shutdown calls do nothing.
    if (socket != SOCKET_NONE) fd = fcntl(socket, F_DUPFD_CLOEXEC, 0);
}

void SocketWaker::shutdown()
{
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

void SocketWaker::shutdownReading()
{
    if (fd >= 0) ::shutdown(fd, SHUT_RD);
}

void SocketWaker::disarm()
{
    // The connection stays open until its last descriptor is closed, so the owner's close does not
    // end it while the waker is armed. Resetting to -1 makes a second disarm harmless.
    if (fd >= 0) close(fd);
    fd = -1;
}

bool ServiceThreads::start(std::function<void()> body)
{
    std::lock_guard<std::mutex> guard(lock);
    // The thread keeps a pointer to its entry, which needs a std::list: adding entries and
    // splicing them into another list leave their addresses valid.
    entries.emplace_back();
    Entry* entry = &entries.back();
    try {
        // The lock is held until `thread` is assigned. A body that ends at once waits for it
        // before setting `finished`, so reapFinished cannot find a finished entry without a
        // joinable thread. An exception leaving `body` would terminate the process.
        entry->thread = std::thread([this, entry, work = std::move(body)] {
            work();
            std::lock_guard<std::mutex> done(lock);
            entry->finished = true;
        });
    } catch (...) {
        entries.pop_back();
        return false;
    }
    return true;
}

void ServiceThreads::reapFinished()
{
    std::list<Entry> done;
    {
        std::lock_guard<std::mutex> guard(lock);
        for (auto it = entries.begin(); it != entries.end();) {
            // Taken before the splice, after which `it` belongs to `done` and its successor is no
            // longer in `entries`.
            auto next = std::next(it);
            if (it->finished) done.splice(done.end(), entries, it);
            it = next;
        }
    }
    // These threads have already set `finished`, so each join waits only for the thread's last
    // steps.
    for (Entry& e : done) e.thread.join();
}

void ServiceThreads::joinAll()
{
    // Repeats because a thread being joined may start another one. The join runs without the lock,
    // which a thread needs in order to finish; holding it would deadlock. For the same reason none
    // of these threads may call joinAll: it would wait for itself.
    for (;;) {
        std::list<Entry> all;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (entries.empty()) return;
            all.splice(all.end(), entries);
        }
        for (Entry& e : all) e.thread.join();
    }
}

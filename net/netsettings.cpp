#include "net/netsettings.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/textstream.h"

namespace {

constexpr size_t kSecretLimit = 4096;

void reportSetting(PGTextStream* log, const char* text, const std::string& detail)
{
    if (!log) return;
    log->print("!!! ").print(text);
    if (!detail.empty()) log->print(" (").print(detail.c_str()).print(")");
    log->endl(lineEndFinish);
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
    unsigned char diff = static_cast<unsigned char>(expected.size() != n);
    if (expected.empty()) return false;
    for (size_t i = 0; i < n; ++i)
        diff |= static_cast<unsigned char>(given[i] ^ expected[i % expected.size()]);
    return diff == 0;
}

bool readNetSettings(NetSettings& out, bool forFtp, PGTextStream* log)
{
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
        char* end = nullptr;
        errno = 0;
        const long n = std::strtol(text, &end, 10);
        if (errno || !end || *end || n < 1 || n > 1024) {
            reportSetting(log, "ZORV_NET_MAX_CONNECTIONS must be a number from 1 to 1024", text);
            return false;
        }
        out.maxConnections = static_cast<int32_t>(n);
    }
    std::string why;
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
        return true;
    }
    const char* user = std::getenv("ZORV_FTP_USER");
    const char* path = std::getenv("ZORV_FTP_PASSWORD_FILE");
    const bool hasUser = user && *user, hasPath = path && *path;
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

int32_t netListen(SocketHandle& handle, uint32_t address, int32_t port, int32_t backlog)
{
    socketClose(handle);
    if (port < 0 || port > 65535) return 0;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a;
    std::memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = address;
    a.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof a;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, backlog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
        close(fd);
        return 0;
    }
    handle = fd;
    return ntohs(a.sin_port);
}

void netSetReceiveTimeout(SocketHandle handle, uint32_t ms)
{
    if (handle == SOCKET_NONE) return;
    timeval tv;
    tv.tv_sec = static_cast<time_t>(ms / 1000);
    tv.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
    setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

SocketWaker::~SocketWaker() { disarm(); }

void SocketWaker::arm(SocketHandle socket)
{
    disarm();
    if (socket != SOCKET_NONE) fd = fcntl(socket, F_DUPFD_CLOEXEC, 0);
}

void SocketWaker::shutdown()
{
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

void SocketWaker::disarm()
{
    if (fd >= 0) close(fd);
    fd = -1;
}

bool ServiceThreads::start(std::function<void()> body)
{
    std::lock_guard<std::mutex> guard(lock);
    entries.emplace_back();
    Entry* entry = &entries.back();
    try {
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
            auto next = std::next(it);
            if (it->finished) done.splice(done.end(), entries, it);
            it = next;
        }
    }
    for (Entry& e : done) e.thread.join();
}

void ServiceThreads::joinAll()
{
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

// Settings and socket helpers shared by the command server and the FTP server.
//
// Both servers run with the rights of the user who started the engine, so they
// are closed by default: they listen on the loopback address unless
// ZORV_NET_ADDRESS names another one, take at most ZORV_NET_MAX_CONNECTIONS
// connections at once, and read their secrets from files that only the owner
// may read. Settings are read from the environment when a server starts.
//
// Secrets are never printed or logged; they are compared in constant time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include "core/sockets.h"

class PGTextStream;

struct NetSettings {
    uint32_t address = 0;          // network order; 127.0.0.1 by default
    int32_t maxConnections = 8;    // per server
    int32_t maxPerAddress = 4;     // connections at once from one peer address
    uint32_t loginTimeoutMs = 10000;   // to send the secret, or to log in to FTP
    uint32_t idleTimeoutMs = 0;    // waiting for a complete line; 0: the server's default
    int32_t keepaliveS = 60;       // silence before TCP keepalive probes a peer
    bool hasServerPassword = false;
    // The command server's secret was made at its start (no password file):
    // it is written to a file that only the owner may read.
    bool generatedSecret = false;
    std::string serverPassword;    // the command server's password
    bool hasFtpLogin = false;
    std::string ftpUser;
    std::string ftpPassword;
};

// Reads the settings. `forFtp` selects which secrets are read. On a bad
// setting, writes one "!!! " line naming it to `log` (never a secret) and
// answers false.
bool readNetSettings(NetSettings& out, bool forFtp, PGTextStream* log);

// True when the address (network order) lies in 127.0.0.0/8.
bool isLoopbackAddress(uint32_t address);

// Reads the first line of a secret file (without its line end). False, with a
// reason in `why`, when the file cannot be read or others than its owner may
// read or write it.
bool readSecretFile(const char* path, std::string& out, std::string& why);

// Compares two secrets; the time taken depends only on the length of `given`.
bool secretEquals(const std::string& expected, const std::string& given);

// Listens on `address` (network order) at `port` (0: a port the system
// chooses) with `backlog`. Answers the port, 0 on failure (handle -1, the
// system's error number in `error` when given).
int32_t netListen(SocketHandle& handle, uint32_t address, int32_t port, int32_t backlog, int* error = nullptr);

// Why a listen failed, for "!!! Failed to open server socket on port N: ...".
std::string netListenFailure(int error, int32_t port);

// An accepted connection: replies go out at once (no Nagle wait) and a dead
// peer is found by TCP keepalive probes, the first after `keepaliveS` seconds
// of silence.
void netConfigureConnection(SocketHandle handle, int32_t keepaliveS = 60);

// A secret of 32 random hexadecimal digits; empty when the system gives no
// random bytes.
std::string netMakeSecret();

// Writes the secret to `path` (created or replaced, mode 0600, never through
// a symbolic link); false with a reason in `why`.
bool writeSecretFile(const std::string& path, const std::string& secret, std::string& why);

// The file the command server writes its generated secret to:
// ZORV_SERVER_TOKEN_FILE, else $XDG_RUNTIME_DIR/zorv-server-PORT.token,
// else $HOME/.zorv-server-PORT.token.
std::string serverTokenPath(int32_t port);

// True when a line looks like the start of an HTTP request (a method and a
// blank, a line ending in HTTP/1.x, or a header line such as "Host:"): a
// browser or a web page talking to a console.
bool looksLikeHttp(const char* line);

// Sets the receive time limit of a socket (0: none). Sends keep the socket
// layer's limit, so a peer that stops reading cannot hold a thread forever.
void netSetReceiveTimeout(SocketHandle handle, uint32_t ms);

// A second descriptor of a socket, through which another thread may shut the
// connection down (waking a blocked receive or send) while the owner alone
// closes the socket itself. Used only under the lock of the list that holds it.
class SocketWaker {
public:
    SocketWaker() = default;
    ~SocketWaker();
    SocketWaker(const SocketWaker&) = delete;
    SocketWaker& operator=(const SocketWaker&) = delete;

    void arm(SocketHandle socket);
    void shutdown();
    // Ends the reading side only: a blocked receive wakes and meets the
    // end, while lines can still be sent.
    void shutdownReading();
    void disarm();

private:
    int fd = -1;
};

// The threads of a server. Each is joined, never left detached: once the
// server has stopped, no thread of it runs any more code of this library,
// which the host may unload right afterwards. Finished threads are joined
// when the next one starts (`reapFinished`) and at the stop (`joinAll`).
class ServiceThreads {
public:
    ServiceThreads() = default;
    ~ServiceThreads() { joinAll(); }
    ServiceThreads(const ServiceThreads&) = delete;
    ServiceThreads& operator=(const ServiceThreads&) = delete;

    // Runs `body` on a new thread; false when no thread can be made.
    bool start(std::function<void()> body);
    void reapFinished();
    void joinAll();

private:
    struct Entry {
        std::thread thread;
        bool finished = false;
    };
    std::mutex lock;
    std::list<Entry> entries;
};

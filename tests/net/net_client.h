// Helpers of the server tests: a plain TCP client over loopback that reads
// and writes raw lines, and the engine launcher run as a child process whose
// console output the test reads. No wait has a wall-time limit: each ends on
// its event (the text arrived, the peer closed, the child exited), and a
// real hang is reported by ctest's per-test time-out.
#pragma once

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/testutil.h"

extern char** environ;

namespace nettest {

using Clock = std::chrono::steady_clock;

// A port that was free a moment ago on 127.0.0.1.
inline int freePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        if (fd >= 0) close(fd);
        return 0;
    }
    close(fd);
    return ntohs(a.sin_port);
}

// One TCP connection to 127.0.0.1.
class Client {
public:
    Client() = default;
    explicit Client(int port) { connectTo(port); }
    ~Client() { closeNow(); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Connects, trying again while nobody listens yet (a launcher that is
    // still starting); a listener that never comes shows as a hang.
    bool connectTo(int port)
    {
        while (!tryConnect(port))
            if (errno != ECONNREFUSED) return false;
            else usleep(50000);
        return true;
    }
    // As connectTo, from another address of this machine (such as
    // "127.0.0.2": every address of 127.0.0.0/8 is loopback).
    bool connectFrom(int port, const char* from)
    {
        while (!tryConnect(port, from))
            if (errno != ECONNREFUSED) return false;
            else usleep(50000);
        return true;
    }
    // One attempt: false when nobody listens on the port.
    bool tryConnect(int port, const char* from = nullptr)
    {
        closeNow();
        peerClosed = false;
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        if (from) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            if (inet_pton(AF_INET, from, &local.sin_addr) != 1 ||
                bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
                const int why = errno;
                close(fd);
                fd = -1;
                errno = why ? why : EINVAL;
                return false;
            }
        }
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return true;
        const int why = errno;
        close(fd);
        fd = -1;
        errno = why;
        return false;
    }
    bool connected() const { return fd >= 0; }
    int handle() const { return fd; }

    bool send(const std::string& bytes)
    {
        size_t done = 0;
        while (fd >= 0 && done < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return fd >= 0;
    }
    bool sendLine(const std::string& line) { return send(line + "\r\n"); }

    // Reads what arrives until `pred(buffer)` holds or the peer closes. True
    // when the predicate held.
    template <class Pred>
    bool readUntil(Pred pred)
    {
        while (!pred(buffer)) {
            if (!readSome()) return pred(buffer);
        }
        return true;
    }
    bool readUntilText(const std::string& text)
    {
        return readUntil([&](const std::string& b) { return b.find(text) != std::string::npos; });
    }
    // One line ended by CR LF (taken out of the buffer, without its end);
    // empty with `ok` false when the peer closed before one was complete.
    std::string readLine(bool* ok = nullptr)
    {
        const bool got = readUntil([](const std::string& b) { return b.find("\r\n") != std::string::npos; });
        if (ok) *ok = got;
        if (!got) return "";
        const size_t end = buffer.find("\r\n");
        std::string line = buffer.substr(0, end);
        buffer.erase(0, end + 2);
        return line;
    }
    // Reads until the peer closes the connection (true) or the read fails.
    bool waitClosed()
    {
        while (readSome()) {
        }
        return peerClosed;
    }
    // Ends our sending side only: the peer reads its end of input, and what
    // it still sends arrives before its own close.
    void shutdownSending()
    {
        if (fd >= 0) shutdown(fd, SHUT_WR);
    }
    void closeNow()
    {
        if (fd >= 0) close(fd);
        fd = -1;
    }

    std::string buffer;
    bool peerClosed = false;

private:
    // Blocks until something arrives; false at the peer's close or a failure.
    bool readSome()
    {
        if (fd < 0 || peerClosed) return false;
        char chunk[65536];
        ssize_t n;
        do n = recv(fd, chunk, sizeof chunk, 0);
        while (n < 0 && errno == EINTR);
        if (n <= 0) {
            peerClosed = true;
            return false;
        }
        buffer.append(chunk, static_cast<size_t>(n));
        return true;
    }

    int fd = -1;
};

// The engine launcher as a child process; its standard output and error are
// read through one pipe. A child still running at destruction is killed.
class EngineProcess {
public:
    ~EngineProcess() { kill(); }

    bool start(const std::vector<std::string>& args, const std::vector<std::string>& env = {})
    {
        kill();   // a child of an earlier start, and its output pipe
        const char* bin = std::getenv("ZORV_BIN_DIR");
        if (!bin) return false;
        std::string program = std::string(bin) + "/" ZORV_LAUNCHER_NAME;
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
        if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        std::vector<std::string> envText;
        for (char** e = environ; *e; ++e) {
            bool replaced = false;
            for (const std::string& v : env)
                if (std::strncmp(*e, v.c_str(), v.find('=') + 1) == 0) replaced = true;
            if (!replaced) envText.push_back(*e);
        }
        for (const std::string& v : env) envText.push_back(v);
        std::vector<char*> envp;
        for (std::string& e : envText) envp.push_back(&e[0]);
        envp.push_back(nullptr);
        const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        out = pipeFds[0];
        if (rc != 0) {
            pid = -1;
            return false;
        }
        return true;
    }

    // Reads output until it holds `text` (true) or the output ends (false).
    bool waitFor(const std::string& text)
    {
        while (output.find(text) == std::string::npos) {
            if (!readSome(-1)) return output.find(text) != std::string::npos;
        }
        return true;
    }
    // Lines of the output so far that contain `text`.
    int countLines(const std::string& text) const
    {
        int n = 0;
        for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
        return n;
    }

    // Sends SIGINT and waits for the exit: the exit code (128 + the signal
    // for a child that a signal ended).
    int interruptAndWait()
    {
        if (pid <= 0) return -1;
        ::kill(pid, SIGINT);
        return wait();
    }
    // Waits for the exit, reading the output meanwhile so that the child
    // never blocks on a full pipe.
    int wait()
    {
        if (pid <= 0) return -1;
        for (;;) {
            int status = 0;
            const pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid) {
                pid = -1;
                while (readSome(200)) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            readSome(50);
        }
    }
    void kill()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            int status;
            waitpid(pid, &status, 0);
            pid = -1;
        }
        if (out >= 0) close(out);
        out = -1;
    }
    pid_t processId() const { return pid; }

    std::string output;
    // The child's current folder (empty: the test's own).
    std::string workDir;

private:
    // Reads what arrives within `timeoutMs` (-1: until something does);
    // false when nothing came or the output ended.
    bool readSome(int timeoutMs)
    {
        if (out < 0) return false;
        pollfd p{out, POLLIN, 0};
        int rc;
        do rc = poll(&p, 1, timeoutMs);
        while (rc < 0 && errno == EINTR);
        if (rc <= 0) return false;
        char chunk[4096];
        const ssize_t n = read(out, chunk, sizeof chunk);
        if (n <= 0) return false;
        output.append(chunk, static_cast<size_t>(n));
        return true;
    }

    pid_t pid = -1;
    int out = -1;
};

// Runs a shell command line (test tools only: python3, curl, ss), its
// output and exit code.
inline int runTool(const std::string& command, std::string& output)
{
    const testutil::RunResult r = testutil::runShell(command + " 2>&1");
    output = r.out;
    return testutil::exitCode(r.status);
}

inline bool haveProgram(const char* path) { return access(path, X_OK) == 0; }

}  // namespace nettest

// Starts one of the python test servers beside this file on 127.0.0.1 and
// stops it again. The server prints "PORT <n>" first; later lines of its
// output are kept for the test to read after the stop. The server lives until
// the test stops it; its standard input is a pipe that only this process
// holds, so a test that dies without stopping it (a crash, a kill) leaves no
// server behind either: the server ends when that pipe closes.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/sockets.h"
#include "core/stream.h"
#include "tests/testutil.h"

extern char** environ;

namespace nettest {

// Everything a stream gives until it ends, read in pieces of `piece` bytes.
inline std::string readAll(cext_stream* stream, size_t piece = 4096)
{
    std::string text;
    std::string buffer(piece, '\0');
    size_t n;
    while ((n = stream->read(&buffer[0], piece)) > 0)
        text.append(buffer, 0, n);
    return text;
}

// A python3 that can run the servers: the system one first (it has the
// Debian modules such as pyftpdlib), then the first one on PATH.
inline std::string findPython()
{
    if (access("/usr/bin/python3", X_OK) == 0)
        return "/usr/bin/python3";
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "";
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos)
            end = all.size();
        std::string candidate = all.substr(start, end - start) + "/python3";
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

inline std::string scriptDir()
{
    // CTest names the source tree; tests run from their own folder otherwise.
    const char* root = std::getenv("ZORV_SOURCE_DIR");
    return root && *root ? std::string(root) + "/tests/core" : std::string(".");
}

class Server {
public:
    ~Server() { stop(); }

    // Empty on success, else why the server did not start.
    std::string start(const std::string& python, const std::string& script, const std::vector<std::string>& args)
    {
        // Close-on-exec, so that no other child (a second server) holds
        // either pipe open.
        int out[2], in[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return "pipe failed";
        if (pipe2(in, O_CLOEXEC) != 0) {
            close(out[0]);
            close(out[1]);
            return "pipe failed";
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string path = scriptDir() + "/" + script;
        std::vector<std::string> words = {python, "-u", path};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& w : words)
            argv.push_back(&w[0]);
        argv.push_back(nullptr);
        const int rc = posix_spawn(&m_pid, python.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(in[0]);
        m_out = out[0];
        m_in = in[1];
        if (rc != 0) {
            m_pid = -1;
            return "cannot run " + python;
        }
        // However long the server takes to start: one that fails ends, which
        // ends its output.
        std::string line;
        if (!readLine(line) || line.compare(0, 5, "PORT ") != 0)
            return "server did not start: " + line;
        port = std::atoi(line.c_str() + 5);
        return port > 0 ? "" : "bad port line";
    }

    // Reads the server's lines until one begins with `prefix` (true) or the
    // output ends (false). The lines read stay in what `stop` answers.
    bool waitForLine(const std::string& prefix)
    {
        std::string line;
        while (readLine(line)) {
            m_log += line + "\n";
            if (line.compare(0, prefix.size(), prefix) == 0)
                return true;
        }
        return false;
    }

    // Stops the server and answers the rest of what it printed.
    std::string stop()
    {
        std::string rest;
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
        if (m_in >= 0) {
            close(m_in);
            m_in = -1;
        }
        if (m_out >= 0) {
            char buffer[4096];
            ssize_t n;
            while ((n = read(m_out, buffer, sizeof buffer)) > 0)
                rest.append(buffer, size_t(n));
            close(m_out);
            m_out = -1;
        }
        std::string all = m_log + m_pending + rest;
        m_log.clear();
        m_pending.clear();
        return all;
    }

    int port = 0;

private:
    bool readLine(std::string& line)
    {
        line.clear();
        for (;;) {
            size_t nl = m_pending.find('\n');
            if (nl != std::string::npos) {
                line = m_pending.substr(0, nl);
                m_pending.erase(0, nl + 1);
                return true;
            }
            char buffer[256];
            ssize_t n = read(m_out, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            m_pending.append(buffer, size_t(n));
        }
    }

    pid_t m_pid = -1;
    int m_out = -1;
    int m_in = -1;   // the server's standard input: it ends when this closes
    std::string m_pending;
    std::string m_log;   // lines waitForLine has read
};

// Collects what the process writes to its standard output and error while
// it lives.
class OutputCapture {
public:
    OutputCapture()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        char pattern[] = "/tmp/zorv_capture_XXXXXX";
        m_file = mkstemp(pattern);
        unlink(pattern);
        m_savedOut = dup(1);
        m_savedErr = dup(2);
        dup2(m_file, 1);
        dup2(m_file, 2);
    }
    std::string finish()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(m_savedOut, 1);
        dup2(m_savedErr, 2);
        close(m_savedOut);
        close(m_savedErr);
        std::string text;
        lseek(m_file, 0, SEEK_SET);
        char buffer[4096];
        ssize_t n;
        while ((n = read(m_file, buffer, sizeof buffer)) > 0)
            text.append(buffer, size_t(n));
        close(m_file);
        return text;
    }

private:
    int m_file, m_savedOut, m_savedErr;
};

// A test with a scratch folder for a server to serve and the file-system
// module attached; TearDown stops the server, removes the folder and puts the
// socket timeouts back.
class ServedFolderTest : public ::testing::Test {
protected:
    // Fails the test when python3 is missing; check HasFatalFailure() after it.
    void prepare(const char* what, const char* folderName)
    {
        python = findPython();
        ASSERT_FALSE(python.empty()) << "missing package python3: the " << what
                                     << " tests run their servers with it (tools/deps.sh installs it)";
        ASSERT_TRUE(scratch.make(folderName));
        dir = scratch.path();
        std::memset(&table, 0, sizeof table);
        setModuleCreator(moduleSlotCextfs, cextfsCreateModule);
        ASSERT_TRUE(table.init(nullptr));
        attached = true;
    }

    void TearDown() override
    {
        if (attached)
            table.release();
        server.stop();
        scratch.remove();
        socketSetTimeouts(15000, 60000);
    }

    void writeFile(const std::string& name, const std::string& content)
    {
        FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }

    std::string python;
    Server server;
    ModuleSet table;
    bool attached = false;
    testutil::ScratchDir scratch;
    std::string dir;
};

}  // namespace nettest

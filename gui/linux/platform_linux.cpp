#include "gui/linux/platform_linux.h"

#include <cerrno>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <new>

#include "gui/linux/console_linux.h"

extern char** environ;

// ---------------------------------------------------------------- MultLinux

MultLinux::MultLinux() {
    fegetenv(&savedEnvironment);
    fedisableexcept(FE_ALL_EXCEPT);
}

MultLinux::~MultLinux() {
    MultLinux::clearCache();
    fesetenv(&savedEnvironment);
}

PTBase* MultLinux::newPTBase() { return new (std::nothrow) PTLinuxBase(this); }
PGBase* MultLinux::newPGBase() { return new (std::nothrow) PGLinuxBase(this); }
const char* MultLinux::platformName() { return "Linux"; }
void MultLinux::clearCache() { MultBase::clearCache(); }

bool MultLinux::sleep(int32_t ms) {
    if (ms <= 0) return true;
    timespec rest{ms / 1000, long(ms % 1000) * 1000000L};
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
    return true;
}

bool MultLinux::openDocument(const char* path) {
    if (!path) return true;
    // The path is one argument of the program itself: no shell ever sees it.
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(path), nullptr};
    pid_t child;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return true;  // started; its end is someone else's now
    }
    // 127: the program could not be run after all.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}

bool MultLinux::setOption(const char* option) {
    bool value;
    if (matchOptionWord(option, "unicode", value)) {
        unicode = value;
        return true;
    }
    if (matchOptionWord(option, "stdio", value)) {
        stdio = value;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- toolkit base and threads

PGLinuxBase::PGLinuxBase(MultBase* platform) : PGBase(platform) {}

PGThread* PGLinuxBase::newThread() { return new (std::nothrow) PGLinuxThread(this); }

PGLinuxThread::PGLinuxThread(PGBase* base) : PGThread(base) {
    setLoop(new (std::nothrow) PGLinuxEventLoop(this));
}

PGFrame* PGLinuxThread::newFrame() { return nullptr; }

namespace {
uint64_t currentThreadId() { return uint64_t(syscall(SYS_gettid)); }
}  // namespace

PGLinuxEventLoop::PGLinuxEventLoop(PGLinuxThread* t)
    : thread(t), threadId(currentThreadId()), wakeFd(eventfd(0, EFD_CLOEXEC)) {}

PGLinuxEventLoop::~PGLinuxEventLoop() {
    if (wakeFd >= 0) close(wakeFd);
}

void PGLinuxEventLoop::bindToCurrentThread() { threadId.store(currentThreadId()); }

void PGLinuxEventLoop::run() {
    quitFlag.store(false);
    if (wakeFd < 0) return;  // nothing could ever wake the loop
    for (;;) {
        pollfd p{wakeFd, POLLIN, 0};
        const int n = poll(&p, 1, -1);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (p.revents & POLLIN) {
            uint64_t count;
            if (read(wakeFd, &count, sizeof count) == sizeof count) return;  // the quit message
        }
        if (p.revents & (POLLERR | POLLNVAL)) return;
        if (quitFlag.load()) return;
    }
}

void PGLinuxEventLoop::quit() {
    quitFlag.store(true);
    if (wakeFd >= 0) {
        const uint64_t one = 1;
        while (write(wakeFd, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }
}

// ---------------------------------------------------------------- text-stream factory

PTLinuxBase::PTLinuxBase(MultLinux* platform) : PTBase(platform), host(platform) {}

PGTextStream* PTLinuxBase::createStandardStream() {
    if (!host->stdio) {
        PGLinuxConsoleTextStream* s = new (std::nothrow) PGLinuxConsoleTextStream(this, host->unicode);
        if (s && s->attach()) return s;
        delete s;
    }
    // Plain standard output carries the bytes as they are.
    host->unicode = false;
    return PTBase::createStandardStream();
}

bool PTLinuxBase::isUtf8() { return host->unicode; }

// ---------------------------------------------------------------- the platform holder

namespace {
MultBase* gPlatform = nullptr;
}

void createPlatform() {
    if (!gPlatform) gPlatform = new (std::nothrow) MultLinux();
}

MultBase* platformObject() { return gPlatform; }

void destroyPlatform() {
    delete gPlatform;
    gPlatform = nullptr;
}

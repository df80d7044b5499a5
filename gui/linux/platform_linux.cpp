/*
 * Supplies the Linux side of the toolkit: process services, object factories, and the event loop
 * that each toolkit thread runs. The loop sleeps in one poll on three descriptors (quit requests,
 * the X connection, calls from other threads) and does all X11 work between two waits. quit may
 * come from another thread, while run belongs to the thread bound to the loop. The standard stream
 * is picked from the options held in MultLinux, which can also be changed by that choice.
 */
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
#include "gui/linux/x11frame.h"
#include "gui/pxframe.h"

extern char** environ;

// ---------------------------------------------------------------- MultLinux

MultLinux::MultLinux() {
    // The environment is saved before the traps are masked, so the destructor brings back the
    // caller's own trap settings.
    fegetenv(&savedEnvironment);
    fedisableexcept(FE_ALL_EXCEPT);
}

MultLinux::~MultLinux() {
    MultLinux::clearCache();
    fesetenv(&savedEnvironment);
}

PXBase* MultLinux::newPXBase() { return new (std::nothrow) PXBase(this); }
void MultLinux::deletePXBase(PXBase* base) { delete base; }
PTBase* MultLinux::newPTBase() { return new (std::nothrow) PTLinuxBase(this); }
PGBase* MultLinux::newPGBase() { return new (std::nothrow) PGLinuxBase(this); }
const char* MultLinux::platformName() { return "Linux"; }
void MultLinux::clearCache() { MultBase::clearCache(); }

bool MultLinux::sleep(int32_t ms) {
    if (ms <= 0) return true;
    // Whole seconds and the rest are split because tv_nsec must stay below one second: 1500 ms
    // becomes 1 s and 500000000 ns.
    timespec rest{ms / 1000, long(ms % 1000) * 1000000L};
    // An interrupted nanosleep writes the time left into rest, so the repeat sleeps only the
    // remainder.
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

PGLinuxThread::~PGLinuxThread() {
    delete x11;
    x11 = nullptr;
}

PGFrame* PGLinuxThread::newFrame() { return new (std::nothrow) PGX11Frame(this); }

namespace {
uint64_t currentThreadId() { return uint64_t(syscall(SYS_gettid)); }
}  // namespace

PGLinuxEventLoop::PGLinuxEventLoop(PGLinuxThread* t)
    : thread(t), threadId(currentThreadId()), wakeFd(eventfd(0, EFD_CLOEXEC)) {}

PGLinuxEventLoop::~PGLinuxEventLoop() {
    if (wakeFd >= 0) close(wakeFd);
}

// The constructor records the thread that made the loop. PGX11Connection::onLoopThread compares
// against this id, so it has to name the thread that executes run.
void PGLinuxEventLoop::bindToCurrentThread() { threadId.store(currentThreadId()); }

void PGLinuxEventLoop::run() {
    // Clearing the flag does not lose an earlier quit: its count is still in wakeFd, and the first
    // poll reports it.
    quitFlag.store(false);
    PGX11Connection* x11 = thread ? thread->x11 : nullptr;
    if (wakeFd < 0) {
        // Nothing could ever wake the loop: calls handed over run here.
        if (x11) x11->stopServing();
        return;
    }
    for (;;) {
        int timeout = -1;
        if (x11) {
            x11->runTasks();
            x11->drain();
            timeout = x11->serveTimers();
            x11->drain();  // what the ticks asked for
        }
        if (quitFlag.load()) break;
        // poll skips negative descriptors, so the array keeps its three places with or without a
        // connection.
        pollfd p[3] = {{wakeFd, POLLIN, 0}, {x11 ? x11->fd() : -1, POLLIN, 0}, {x11 ? x11->taskFd : -1, POLLIN, 0}};
        // Events that Xlib has already read into its own queue no longer make the socket readable;
        // waiting now would leave them lying until something else arrives.
        if (x11 && !x11->mayWait()) continue;
        const int n = poll(p, 3, timeout);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (p[0].revents & POLLIN) {
            uint64_t count;
            if (read(wakeFd, &count, sizeof count) == sizeof count) break;  // the quit message
        }
        if (p[0].revents & (POLLERR | POLLNVAL)) break;
        if (p[1].revents & (POLLERR | POLLHUP) && x11) x11->lost = true;
        if (quitFlag.load()) break;
    }
    if (x11) {
        // The display goes with the loop; calls still waiting run here.
        x11->stopServing();
        x11->closeDisplay();
    }
}

void PGLinuxEventLoop::quit() {
    // The flag is set before the write, so a loop woken by the descriptor already finds it true.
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
        // Without a terminal on standard output the stream is discarded and the base class
        // supplies one.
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
    // Repeated calls keep the first object; after a failed allocation the pointer stays null and a
    // later call tries again.
    if (!gPlatform) gPlatform = new (std::nothrow) MultLinux();
}

MultBase* platformObject() { return gPlatform; }

void destroyPlatform() {
    delete gPlatform;
    gPlatform = nullptr;
}

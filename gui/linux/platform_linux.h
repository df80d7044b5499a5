// The Linux platform: `MultLinux` and the Linux toolkit base, thread, event
// loop and text-stream factory.
//
// - `MultLinux` names the platform "Linux", sleeps without burning a
//   processor, opens documents with "xdg-open" (started directly, never
//   through a shell), takes the console options "unicode" and "stdio", and
//   keeps the floating-point environment of the thread that made it: saved
//   and with every exception masked while it lives, restored when it goes.
// - `PGLinuxEventLoop` waits with poll on an eventfd that `quit` writes from
//   any thread; a quit before `run` ends the loop at its first fetch.
// - `PTLinuxBase` gives a terminal the console stream of
//   gui/linux/console_linux.h and anything else core's standard-output
//   stream (with unicode off).
#pragma once

#include <atomic>
#include <cfenv>
#include <cstdint>

#include "core/textstream.h"
#include "gui/platform.h"

class MultLinux : public MultBase {
public:
    MultLinux();
    ~MultLinux() override;

    PXBase* newPXBase() override;
    PTBase* newPTBase() override;
    PGBase* newPGBase() override;
    const char* platformName() override;
    void clearCache() override;
    bool sleep(int32_t ms) override;
    // False when "xdg-open" cannot be started (or reports that it could not
    // run), so the caller can show the path instead. A null path does nothing.
    bool openDocument(const char* path) override;
    bool setOption(const char* option) override;

    bool unicode = true;
    bool stdio = false;

protected:
    void deletePXBase(PXBase* base) override;

private:
    fenv_t savedEnvironment;
};

class PGLinuxBase : public PGBase {
public:
    explicit PGLinuxBase(MultBase* platform);
    PGThread* newThread() override;
};

class PGX11Connection;

class PGLinuxThread : public PGThread {
public:
    explicit PGLinuxThread(PGBase* base);
    ~PGLinuxThread() override;
    // An X11 frame living on this thread.
    PGFrame* newFrame() override;

    PGX11Connection* x11 = nullptr;  // owned, made by the first frame
};

class PGLinuxEventLoop : public PGEventLoop {
public:
    explicit PGLinuxEventLoop(PGLinuxThread* thread);
    ~PGLinuxEventLoop() override;

    void bindToCurrentThread() override;
    void run() override;
    void quit() override;

    PGLinuxThread* thread;  // not counted
    std::atomic<uint64_t> threadId;
    std::atomic<bool> quitFlag{false};

private:
    int wakeFd;  // eventfd, -1 when none could be made
};

class PTLinuxBase : public PTBase {
public:
    explicit PTLinuxBase(MultLinux* platform);
    PGTextStream* createStandardStream() override;
    bool isUtf8() override;

private:
    MultLinux* host;
};

// The process-wide platform object of the toolkit module.
void createPlatform();
MultBase* platformObject();
void destroyPlatform();

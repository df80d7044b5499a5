// The platform base, the toolkit base and toolkit threads.
//
// The toolkit reaches its platform through one object, `MultBase`: it names
// the platform, keeps the per-platform factories (preview frames, text
// streams, the toolkit base, a thread group), tells time in milliseconds,
// sleeps, opens documents, takes console options and makes images and
// strings. `MultBase` itself is the generic, windowless platform; the Linux
// platform (gui/linux/) derives from it. `PGBase` makes toolkit threads, each
// of which runs one runnable and serves one event loop.
//
// Conventions:
// - `MultBase` is not counted; the toolkit module owns the process-wide one.
//   Its caches are made on first use, without a lock, and destroyed with it.
// - `clock` is wall time in milliseconds (a monotonic clock), so waits
//   measure elapsed time and not processor time.
// - `startRunnable` and `PGThread::waitFinished` are the only way the toolkit
//   starts and joins its own threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <thread>

#include "core/autoobject.h"
#include "core/threads.h"

class PXBase;
class PTBase;
class PGBase;
class PGThread;
class PGFrame;
class PGImageRGBA;
class PGImageRGBAWithClipping;
class PGString;
class pgString;
class EasyThreadsGroup;
class pgRunnable;

class MultBase {
public:
    MultBase();
    MultBase(const MultBase&) = delete;
    MultBase& operator=(const MultBase&) = delete;

    // Null here: the windowless platform has no preview frames.
    virtual PXBase* newPXBase();
    virtual PTBase* newPTBase();
    virtual PGBase* newPGBase();
    virtual ~MultBase();
    virtual const char* platformName();
    virtual void nameTo(pgString& string);
    virtual void clearCache();
    virtual PXBase* pxBase();
    virtual PTBase* ptBase();
    virtual PGBase* pgBase();
    virtual EasyThreadsGroup* threadGroup();
    virtual bool isAvailable();
    virtual void waitFrame();
    // Returns once the clock has passed the next multiple of `period` ms.
    virtual void waitTick(uint32_t period);
    // The generic platform busy-waits; a real platform blocks.
    virtual bool sleep(int32_t ms);
    virtual int32_t clock();
    virtual bool openDocument(const char* path);
    virtual bool setOption(const char* option);
    virtual PGImageRGBA* newImage();
    virtual PGImageRGBAWithClipping* newClippedImage();
    virtual PGString* newString();

protected:
    // Deletes a cached frame factory; the windowless platform never makes one.
    virtual void deletePXBase(PXBase* base);

    PXBase* cachedPX = nullptr;
    PTBase* cachedPT = nullptr;
    PGBase* cachedPG = nullptr;
    EasyThreadsGroup* cachedGroup = nullptr;
};

// Milliseconds of the monotonic clock since the process started.
int32_t monotonicMilliseconds();

// Matches `option` against `word` by the option rule: the option begins with
// the word; the character after it is '0' for off, anything else (the end
// included) for on. False when the word does not match.
bool matchOptionWord(const char* option, const char* word, bool& value);

// The event loop of a toolkit thread.
class PGEventLoop : public PGObject {
public:
    virtual void bindToCurrentThread() = 0;
    virtual void run() = 0;
    // May be called from any thread, also before `run`.
    virtual void quit() = 0;
};

class PGBase : public PGObject {
public:
    explicit PGBase(MultBase* platform);
    ~PGBase() override;

    // Null here: the platform base makes its thread class.
    virtual PGThread* newThread();
    // Runs the runnable's `run` on a new thread and returns after it; the
    // thread then runs `loop`. False when no thread could be made or started.
    virtual bool startRunnable(pgRunnable* runnable);

    MultBase* platform() const { return multBase; }

    PGObject* extra = nullptr;  // counted; none is set by the toolkit core

private:
    MultBase* multBase;
};

class PGThread : public PGObject {
public:
    explicit PGThread(PGBase* base);
    ~PGThread() override;

    // A frame living on this thread (null until the platform has frames).
    virtual PGFrame* newFrame() = 0;
    virtual void prepareLoop();

    // Runs the runnable's `run` and then its `loop` on a thread of its own.
    bool startWorker(pgRunnable* runnable);
    // Returns once the runnable's loop has ended and its thread is gone:
    // after it no code of this library runs on that thread any more, so the
    // library may be unloaded. Any thread but the worker's own; once.
    void waitFinished();
    // Whether the worker has been started and not yet joined.
    bool workerRunning();

    PGBase* base;
    LightSemaphore started;
    LightSemaphore finished;
    PGEventLoop* loop = nullptr;  // counted

protected:
    void setLoop(PGEventLoop* l);

private:
    std::mutex workerLock;
    std::thread worker;
};

// What a toolkit thread runs: `run` (the starter waits for it), then `loop`.
class pgRunnable {
public:
    virtual ~pgRunnable();
    virtual void run() = 0;
    virtual void loop() = 0;

    PGThread* thread = nullptr;  // counted, set by startRunnable
};


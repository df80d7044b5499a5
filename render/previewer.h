// The interactive previewer: a pool of worker threads that keeps the preview
// of every view that has a preview mode current while the scene is edited.
// Workers run the modes in lock-step passes; editing code pauses or stops
// them before it changes the scene (`notifyChange`), and the interpreter
// restarts them when it is idle (`autoRestart`). The same workers can carry
// one whole render of a view (an asynchronous renderer), or run the preview
// on the calling thread until an accuracy level or a time limit is reached.
//
// Conventions:
// - State 0 stopped, 1 paused, 2 running. Commands: 0 run, 1 pause, 2 stop,
//   3 finished (idle, workers wait for a start), 4 run until the condition
//   holds. The requested command and its condition are written by the
//   controlling thread and read by the workers (atomics); the command the
//   workers act on changes only in the serial step of the pass barrier or
//   in `start` while no worker runs.
// - Levels of preview accuracy run 0 (nothing) to 5 (final). When every
//   mode has finished its passes, a pending condition that only time can
//   still turn (a time limit) is waited for; any other ends there.
// - The previewer only borrows the modes; each view owns its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/threads.h"
#include "render/maintenance.h"

class Previewer;
class RenderView;
class Scene;
class SceneMaintenance;
struct TraceState;

// Something long-running work asks whether it should stop.
class Interruptable {
public:
    virtual ~Interruptable();
    virtual bool shouldInterrupt() = 0;
    // Whether the answer can still turn while nothing works (time passing);
    // a preview that has finished every pass waits for it then.
    virtual bool mayTurnWhileIdle() { return false; }
};

// One view's preview method.
class PvMode : public Interruptable {
public:
    // Change bits a mode collects: render settings (render initialisation
    // needed), redraw only, image size, camera or buffers (rebuild), restart,
    // restart the sampler.
    enum : uint32_t { dirtySettings = 0x1, dirtyRedraw = 0x2, dirtyRebuild = 0x4, dirtyRestart = 0x8,
                      dirtySampler = 0x10 };
    explicit PvMode(int32_t options = 0) : options(options) {}
    ~PvMode() override;
    PvMode(const PvMode&) = delete;
    PvMode& operator=(const PvMode&) = delete;

    // The previewer's answer (false without one).
    bool shouldInterrupt() override;
    // 0 nothing shown yet … 5 final.
    virtual int32_t level() { return 0; }
    // The best level the mode ever reaches.
    virtual int32_t maxLevel() const { return 0; }
    virtual void attach(RenderView* view, Previewer* previewer);
    virtual const char* name() const = 0;
    virtual int32_t maxThreads();
    // Runs while no worker works, with `dirty` holding the collected bits;
    // false when the mode cannot show anything (the start fails).
    virtual bool update();
    // One share of the current pass for a worker; true when it did something.
    virtual bool work(int32_t worker, TraceState& state);
    // In the barrier's serial step: true when the mode has another pass.
    virtual bool nextPass() { return false; }

    Previewer* previewer = nullptr;
    RenderView* view = nullptr;
    std::mutex lock;
    float weight = 1.0f;
    uint32_t dirty = ~0u;
    int32_t options;
    // Read by conditions on the controlling thread while workers advance it.
    std::atomic<int32_t> pass{0};
};

// What the previewer needs of its scene: the modes of its views, the
// thread count and clock of its instance, worker threads, trace states.
class PreviewerHost {
public:
    virtual ~PreviewerHost();
    // The modes of the scene's views, in view order.
    virtual void collectModes(std::vector<PvMode*>& out) = 0;
    virtual int32_t threadCount() = 0;
    virtual uint32_t clockMs() = 0;
    // Starts n threads running the job with indexes first .. first + n - 1;
    // each releases done when its run returns. False: none runs.
    virtual bool startThreads(ez_runable* job, LightSemaphore* done, int32_t first, int32_t n) = 0;
    // A worker's trace state, bound to the scene (again after every wait).
    virtual void bindTraceState(TraceState& state, int32_t worker) = 0;
    // The scene maintenance workers join, or null.
    virtual SceneMaintenance* maintenance() { return nullptr; }
    // Called when a start found modes and the animation flag is set.
    virtual void updateAnimation() {}
};

// The host of a render scene.
std::unique_ptr<PreviewerHost> makeScenePreviewerHost(Scene& scene);

class Previewer : public ez_runable, public Interruptable {
public:
    enum : int32_t { stateStopped = 0, statePaused = 1, stateRunning = 2 };
    enum : int32_t { cmdRun = 0, cmdPause = 1, cmdStop = 2, cmdFinished = 3, cmdRunUntil = 4 };
    enum : uint32_t { flagAutoRestart = 0x1, flagStopRequested = 0x2, flagMaintenance = 0x4, flagAnimation = 0x8 };

    // A whole render on a previewer thread.
    class Process {
    public:
        virtual ~Process();
        virtual void run() = 0;
        // Asks the render to stop; false: the caller waits for it.
        virtual bool requestStop() = 0;
        virtual void begin() {}
        virtual void finish() {}
        Previewer* previewer = nullptr;
    };

    // Holds once the mode's level reaches the requested one (at most 5) or
    // the deadline, when there is one, has passed, whichever comes first; a
    // level the mode can never reach holds at the deadline.
    class InterruptLevelTimeCondition : public Interruptable {
    public:
        InterruptLevelTimeCondition(PvMode* mode, int32_t level, uint32_t milliseconds,
                                    std::function<uint32_t()> clock);
        bool shouldInterrupt() override;
        // Only the time limit turns it while idle, and only until it passes.
        bool mayTurnWhileIdle() override;
        PvMode* mode;
        int32_t level;
        uint32_t deadline;   // 0: none
        std::function<uint32_t()> clock;
    };

    explicit Previewer(std::unique_ptr<PreviewerHost> host);
    ~Previewer() override;
    Previewer(const Previewer&) = delete;
    Previewer& operator=(const Previewer&) = delete;

    void run(int workerIndex) override;
    bool shouldInterrupt() override;

    // Tells the previewer that the scene changes: type 0 pause and wait, 1
    // (and others) stop and wait, 2 stop for good (no automatic restart),
    // 3 pause without waiting. The bits are kept for the next start.
    void notifyChange(uint32_t bits, int32_t type, Interruptable* condition = nullptr);
    bool start(Interruptable* condition = nullptr);
    // Restarts unless automatic restart is off or a stop was requested.
    bool autoRestart();
    bool runSynchronously(Interruptable* condition);
    void pause(Interruptable* condition, bool wait);
    void pauseSignal();
    void stop();
    // Takes the process and runs it on a new worker; false (the process
    // deleted) when the thread cannot start.
    bool attachAsyncRenderer(Process* renderer);
    bool setCommand(int32_t code, Interruptable* condition);
    // Stops and forgets the mode (a view is dropping it).
    void forgetMode(PvMode* mode);

    int32_t state() const { return stateValue.load(); }
    int32_t command() const { return requested.load(); }
    int32_t currentCommand() const { return current.load(); }
    int32_t workers() const { return workerCount; }
    int32_t modeCount() const { return int32_t(modes.size()); }
    uint32_t dirtyBits() const { return dirtyValue; }
    int32_t passCounter() const { return passValue.load(); }
    bool asyncRunning() const;
    uint32_t clockMs() { return host->clockMs(); }

    std::atomic<int32_t> refreshDelay{20};
    std::atomic<uint32_t> flags{flagAutoRestart};

private:
    bool collectAndUpdate();
    void releaseModes();
    void completePause();
    int32_t passEnd();
    void holdForCondition();
    void runAsync();
    void requestAsyncStop();
    bool createSemaphores(int32_t count);

    std::unique_ptr<PreviewerHost> host;
    std::vector<PvMode*> modes;
    std::mutex asyncLock;
    std::unique_ptr<Process> async;
    // An asynchronous render's thread was started and not yet waited for.
    std::atomic<bool> asyncPending{false};
    LightSemaphore done, go, resume;
    std::unique_ptr<ThreadBarrier> barrier;
    std::atomic<int32_t> stateValue{stateStopped};
    std::atomic<Interruptable*> condition{nullptr};
    std::atomic<int32_t> requested{cmdRun};
    std::atomic<int32_t> current{cmdRun};
    uint32_t dirtyValue = 0;
    int32_t workerCount = 0;
    std::atomic<int32_t> passValue{0};
};

// A whole render of a view on a previewer thread.
class SceneAsynchronousRenderer final : public Previewer::Process {
public:
    SceneAsynchronousRenderer(RenderView* view, void* extra) : view(view), extra(extra) {}
    void run() override;
    bool requestStop() override;
    int32_t result = 0;

private:
    RenderView* view;
    void* extra;
};

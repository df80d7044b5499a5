#include "render/previewer.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <thread>

#include "engine/zinstance.h"
#include "geometry/raycontext.h"
#include "gui/pxframe.h"
#include "render/antialiaser.h"
#include "render/renderview.h"
#include "render/scene.h"

namespace {
// The previewer whose worker the calling thread is (null on other threads).
thread_local const Previewer* workerOf = nullptr;

struct WorkerMark {
    explicit WorkerMark(const Previewer* p) : previous(workerOf) { workerOf = p; }
    ~WorkerMark() { workerOf = previous; }
    const Previewer* previous;
};
}  // namespace

Interruptable::~Interruptable() = default;
PreviewerHost::~PreviewerHost() = default;
Previewer::Process::~Process() = default;

// ---------------------------------------------------------------- PvMode

PvMode::~PvMode() = default;

bool PvMode::shouldInterrupt() { return previewer && previewer->shouldInterrupt(); }

void PvMode::attach(RenderView* v, Previewer* p)
{
    view = v;
    previewer = p;
}

int32_t PvMode::maxThreads()
{
    Scene* s = view ? view->scene() : nullptr;
    return s ? std::max(s->threadCount(), 1) : 1;
}

bool PvMode::update()
{
    if (!view) return false;
    if (dirty & (dirtyRedraw | dirtyRebuild | dirtyRestart)) view->prepareShaderNode();
    if (!(dirty & dirtyRebuild)) return true;
    view->refreshPreview();
    // Headless views, and views whose window is not to be shown, preview
    // into their buffers.
    PXFrame* w = view->window();
    return !w || !(view->viewFlags & 1) || w->isOpen();
}

bool PvMode::work(int32_t, TraceState&) { return false; }

// ---------------------------------------------------------------- condition

Previewer::InterruptLevelTimeCondition::InterruptLevelTimeCondition(PvMode* m, int32_t l, uint32_t ms,
                                                                    std::function<uint32_t()> c)
    : mode(m), level(std::min(l, 5)), deadline(0), clock(std::move(c))
{
    if (ms != 0) {
        deadline = clock() + ms;
        if (deadline == 0) deadline = 1;   // 0 means none
    }
}

bool Previewer::InterruptLevelTimeCondition::shouldInterrupt()
{
    // Whichever comes first: the level, or the deadline (a level out of the
    // mode's reach waits for it). The clock wraps: "the deadline has
    // passed" is a signed difference.
    if (!mode || mode->level() >= level) return true;
    return deadline != 0 && int32_t(clock() - deadline) >= 0;
}

bool Previewer::InterruptLevelTimeCondition::mayTurnWhileIdle()
{
    return deadline != 0 && int32_t(clock() - deadline) < 0;
}

// ---------------------------------------------------------------- previewer

Previewer::Previewer(std::unique_ptr<PreviewerHost> h) : host(std::move(h)) {}

Previewer::~Previewer() { stop(); }

bool Previewer::shouldInterrupt()
{
    if (requested.load() == cmdRun) return false;
    Interruptable* c = condition.load();
    return c ? c->shouldInterrupt() : true;
}

bool Previewer::setCommand(int32_t code, Interruptable* cond)
{
    if (code == current.load() && code == requested.load()) return false;
    condition.store(cond);
    requested.store(code);
    return true;
}

bool Previewer::asyncRunning() const { return asyncPending.load(); }

void Previewer::releaseModes() { modes.clear(); }

void Previewer::forgetMode(PvMode* mode)
{
    // Paused workers hold no mode; running ones may hold this one.
    if (state() == stateRunning && std::find(modes.begin(), modes.end(), mode) != modes.end()) stop();
}

bool Previewer::createSemaphores(int32_t count)
{
    done.destroy();
    go.destroy();
    resume.destroy();
    return done.init(0, count) && go.init(0, count) && resume.init(0, count);
}

void Previewer::notifyChange(uint32_t bits, int32_t type, Interruptable* cond)
{
    // A change made on one of the workers themselves (a render on a
    // previewer thread moving an animated scene) cannot wait for them; the
    // render is the one making it, so there is nothing to stop.
    if (workerOf == this) return;
    dirtyValue |= bits;
    bool stopRequest = true, wait = true;
    if (type == 2) flags.fetch_or(flagStopRequested);
    else if (type == 3) stopRequest = false, wait = false;
    else if (type == 0) stopRequest = false;
    const int32_t s = state();
    if (stopRequest ? s == stateStopped : s != stateRunning) return;
    if (asyncPending.load()) {
        // A whole render: any change stops it.
        if (wait) stop();
        else requestAsyncStop();
        return;
    }
    if (stopRequest) stop();
    else pause(cond, wait);
}

void Previewer::requestAsyncStop()
{
    std::unique_lock<std::mutex> g(asyncLock);
    if (async) async->requestStop();
}

void Previewer::pause(Interruptable* cond, bool wait)
{
    if (state() != stateRunning || asyncPending.load() || workerCount == 0) return;
    if (requested.load() != cmdPause) {
        condition.store(cond);
        requested.store(cmdPause);
        go.signalN(workerCount);
    }
    if (!wait) return;
    completePause();
}

void Previewer::completePause()
{
    done.waitN(workerCount);
    stateValue.store(statePaused);
    releaseModes();
}

void Previewer::pauseSignal()
{
    if (state() != stateRunning) return;
    if (asyncPending.load()) requestAsyncStop();
    else pause(nullptr, false);
}

void Previewer::stop()
{
    if (asyncPending.load()) {
        // A whole render: ask it to stop and wait for its thread's end.
        requestAsyncStop();
        done.wait();
        asyncPending.store(false);
        workerCount = 0;
        return;
    }
    if (state() == stateRunning && requested.load() == cmdPause) completePause();
    if (state() == stateStopped) return;
    // Running, or parked at the resume semaphore (paused): every worker
    // meets at a barrier with nothing to do and leaves.
    condition.store(nullptr);
    requested.store(cmdStop);
    if (state() == statePaused) {
        current.store(cmdStop);
        resume.signalN(workerCount);
    } else {
        go.signalN(workerCount);
    }
    done.waitN(workerCount);
    releaseModes();
    stateValue.store(stateStopped);
    workerCount = 0;
}

bool Previewer::collectAndUpdate()
{
    std::vector<PvMode*> found;
    host->collectModes(found);
    // The animated scene moves first: the changes it announces reach the modes.
    if (!found.empty() && (flags.load() & flagAnimation)) host->updateAnimation();
    for (PvMode* m : found) m->dirty |= dirtyValue;
    dirtyValue = 0;
    if (found.empty()) return true;
    flags.fetch_and(~flagMaintenance);
    int32_t smallest = INT32_MAX;
    for (PvMode* m : found) {
        if (!m->update()) return false;
        smallest = std::min(smallest, m->pass.load());
    }
    modes = std::move(found);
    passValue.store(smallest);
    return true;
}

bool Previewer::start(Interruptable* cond)
{
    if (asyncPending.load()) {
        // A whole render runs: the preview waits for its end.
        if (state() == stateRunning) return true;
        stop();
    }
    // A pause that was only signalled completes first.
    if (state() == stateRunning && requested.load() == cmdPause && !asyncPending.load()) completePause();
    if (state() == stateRunning) {
        go.signalN(workerCount);
        return true;
    }
    if (!collectAndUpdate()) {
        releaseModes();
        return false;
    }
    if (modes.empty()) return true;
    const int32_t previous = state();
    stateValue.store(stateRunning);
    if (cond) {
        condition.store(cond);
        requested.store(cmdRunUntil);
    } else {
        condition.store(nullptr);
        requested.store(cmdRun);
    }
    current.store(requested.load());
    if (previous == statePaused) {
        resume.signalN(workerCount);
        return true;
    }
    int32_t count = 1;
    for (PvMode* m : modes) count = std::max(count, m->maxThreads());
    workerCount = count;
    barrier.reset(new (std::nothrow) ThreadBarrier(count));
    bool ok = barrier && createSemaphores(count);
    if (ok) {
        if (!cond) flags.fetch_and(~flagStopRequested);
        const int32_t first = cond ? 1 : 0;
        ok = count - first == 0 || host->startThreads(this, &done, first, count - first);
        if (ok && cond) {
            run(0);
            done.waitN(count - 1);
            stateValue.store(stateStopped);
            workerCount = 0;
            releaseModes();
            return true;
        }
    }
    if (!ok) {
        // Nothing runs: back to stopped with the modes freed.
        stateValue.store(stateStopped);
        workerCount = 0;
        releaseModes();
    }
    return ok;
}

bool Previewer::autoRestart()
{
    const uint32_t f = flags.load();
    if (!(f & flagAutoRestart) || (f & flagStopRequested)) return true;
    return start(nullptr);
}

bool Previewer::runSynchronously(Interruptable* cond)
{
    flags.fetch_or(flagStopRequested);
    if (state() != stateStopped) stop();
    const bool ok = start(cond);
    stateValue.store(stateStopped);
    return ok;
}

bool Previewer::attachAsyncRenderer(Process* renderer)
{
    std::unique_ptr<Process> owned(renderer);
    if (!owned) return false;
    stop();
    owned->previewer = this;
    owned->begin();
    done.destroy();
    if (!done.init(0, 1)) return false;
    {
        std::unique_lock<std::mutex> g(asyncLock);
        async = std::move(owned);
    }
    stateValue.store(stateRunning);
    condition.store(nullptr);
    requested.store(cmdRun);
    current.store(cmdRun);
    workerCount = 1;
    asyncPending.store(true);
    if (host->startThreads(this, &done, 0, 1)) return true;
    asyncPending.store(false);
    std::unique_ptr<Process> failed;
    {
        std::unique_lock<std::mutex> g(asyncLock);
        failed = std::move(async);
    }
    stateValue.store(stateStopped);
    workerCount = 0;
    failed->finish();
    return false;
}

void Previewer::runAsync()
{
    Process* p;
    {
        std::unique_lock<std::mutex> g(asyncLock);
        p = async.get();
    }
    p->run();
    std::unique_ptr<Process> finished;
    {
        std::unique_lock<std::mutex> g(asyncLock);
        finished = std::move(async);
    }
    stateValue.store(stateStopped);
    finished->finish();
}

// The serial step of a pass end (the last worker to arrive, all others wait).
int32_t Previewer::passEnd()
{
    const int32_t cur = current.load();
    if (shouldInterrupt()) {
        current.store(cur == cmdRunUntil ? cmdStop : requested.load());
        return 0;
    }
    bool more = false;
    for (PvMode* m : modes) more = m->nextPass() || more;
    passValue.fetch_add(1);
    if (!more) {
        // Nothing better will come; a wait with a time limit still holds
        // until its time is up.
        holdForCondition();
        const int32_t req = requested.load();
        current.store(cur == cmdRunUntil ? cmdStop : req == cmdPause || req == cmdStop ? req : cmdFinished);
    }
    return 0;
}

// In the serial step, with every other worker parked at the barrier: the
// preview is finished, so only the clock (or a new command) can end a
// pending wait. Checked a few times a second; nothing else runs meanwhile.
void Previewer::holdForCondition()
{
    for (;;) {
        const int32_t req = requested.load();
        Interruptable* c = condition.load();
        if ((req != cmdPause && req != cmdRunUntil) || !c || !c->mayTurnWhileIdle() || c->shouldInterrupt())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Previewer::run(int index)
{
    WorkerMark mark(this);
    bool isAsync;
    {
        std::unique_lock<std::mutex> g(asyncLock);
        isAsync = async != nullptr;
    }
    if (isAsync) {
        runAsync();
        return;
    }
    SceneMaintenanceLock maintenance;
    if ((flags.load() & flagMaintenance) && index < host->threadCount())
        maintenance.acquire(index, host->maintenance(), std::min(workerCount, host->threadCount()));
    TraceState state;
    host->bindTraceState(state, index);
    for (;;) {
        bool did = false;
        const int32_t n = int32_t(modes.size());
        const int32_t pass = passValue.load();
        if (!shouldInterrupt())
            for (int32_t i = 0; i < n; ++i) {
                PvMode* m = modes[size_t((index + i) % n)];
                if (m->pass.load() == pass && index < m->maxThreads()) did = m->work(index, state) || did;
            }
        if (!did) {
            barrier->arrive([this] { return passEnd(); });
            if (maintenance.check()) maintenance.runCycle();
        }
        switch (current.load()) {
        case cmdStop: return;
        case cmdPause:
            done.signal();
            resume.wait();
            host->bindTraceState(state, index);
            break;
        case cmdFinished:
            go.wait();
            host->bindTraceState(state, index);
            break;
        default: break;
        }
    }
}

// ---------------------------------------------------------------- asynchronous render

void SceneAsynchronousRenderer::run() { result = view ? view->render(extra) : 0; }

bool SceneAsynchronousRenderer::requestStop()
{
    if (previewer) previewer->setCommand(Previewer::cmdStop, nullptr);
    return false;
}

// ---------------------------------------------------------------- scene host

namespace {

class ScenePreviewerHost final : public PreviewerHost {
public:
    explicit ScenePreviewerHost(Scene& s) : scene(s) {}
    void collectModes(std::vector<PvMode*>& out) override { scene.collectPreviewModes(out); }
    int32_t threadCount() override { return std::max(scene.threadCount(), 1); }
    uint32_t clockMs() override { return scene.instance() ? scene.instance()->clockMs() : 0; }
    bool startThreads(ez_runable* job, LightSemaphore* done, int32_t first, int32_t n) override
    {
        EasyThreadsGroup* g = scene.instance() ? scene.instance()->threadGroup() : nullptr;
        return g && g->startDetached(job, done, first, n);
    }
    void bindTraceState(TraceState& state, int32_t worker) override { initTraceStateForScene(state, scene, worker); }
    SceneMaintenance* maintenance() override { return scene.maintenanceService(); }
    void updateAnimation() override
    {
        if (AnimSceneSeam* anim = scene.instance() ? scene.instance()->animScene() : nullptr)
            anim->updateFrame(&scene, 1);
    }

private:
    Scene& scene;
};

}  // namespace

std::unique_ptr<PreviewerHost> makeScenePreviewerHost(Scene& scene)
{
    return std::unique_ptr<PreviewerHost>(new ScenePreviewerHost(scene));
}

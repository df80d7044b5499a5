/*
 * Steers a view's camera from the keys and pointer of its preview window until Esc, a closed
 * window or a break ends the flight. flyMode() polls the window's counters, works out held time
 * and pointer movement since the last turn of its loop, and lets flyStep() turn and move the
 * camera. A FlyPreview has to be held before the camera changes and started again after it.
 * PreviewerFlight does that with the scene's previewer, lending the view a raytrace mode for the
 * flight when it has none.
 */
#include "render/flymode.h"

#include <memory>
#include <new>

#include "cameras/metacamera.h"
#include "core/textstream.h"
#include "engine/zinstance.h"
#include "gui/pxframe.h"
#include "render/preview.h"
#include "render/previewer.h"
#include "render/pvmodes.h"
#include "render/renderview.h"
#include "render/scene.h"

// The order is fixed: flyStep() reads the increases by position, as opposing pairs, and flyMode()
// refuses a record that does not count 12 keys.
const uint32_t flyKeys[13] = {'A', 'D', 'R', 'F', 'S', 'W', 3, 4, 5, 6, ',', '.', 0};

namespace {

constexpr float kKeyTurn = 0.00094247784f;  // 3 pi / 10000 per counter unit
constexpr int32_t kEscape = 2;

// A key's or button's increase of held time since the step before; a
// counter that was reset meanwhile counts as not held.
int32_t heldDelta(const pgKeyTimeResult& r)
{
    // Subtracting as unsigned survives a counter that wraps: from 4294967290 to 10 gives 16.
    const int32_t d = int32_t(uint32_t(r.currentDown) - uint32_t(r.previousDown));
    return d > 0 ? d : 0;
}

void carryOver(pgKeyTimeInfo& info)
{
    for (int32_t i = 0; i < info.count; ++i) {
        pgKeyTimeResult& r = info.results[i];
        r.previousUp = r.currentUp;
        r.previousDown = r.currentDown;
    }
}

}  // namespace

float flySpeed(float speed, float largestExtent)
{
    // With no speed given, an extent of 50 gives 5 / 50 = 0.1 and a result of 0.0001.
    if (speed == 0.0f) speed = largestExtent > 0.0f ? 5.0f / largestExtent : 1.0f;
    return speed / 1000.0f;
}

float flySensitivity(float sensitivity) { return sensitivity == 0.0f ? 1.0f / 200.0f : sensitivity; }

void flyStep(MetaCamera& cam, const int32_t d[12], const int32_t pointer[2], float speed, float sensitivity)
{
    const float mx = cam.mirrorX < 0 ? -1.0f : 1.0f, my = cam.mirrorY < 0 ? -1.0f : 1.0f;
    Angles3f a{};
    cam.axes.scaleOf(a);
    const float mouse[3] = {float(pointer[0]) * mx * sensitivity, float(-pointer[1]) * my * sensitivity, 0.0f};
    const float keys[3] = {float(d[7] - d[6]) * mx * kKeyTurn, float(d[8] - d[9]) * my * kKeyTurn,
                           float(d[11] - d[10]) * kKeyTurn};
    // The turn is added to the current angles; a key held for 100 units adds about 0.094. Axis
    // lengths are lost here and put back from a.scale.
    const Mat3f r = Mat3f::fromAngles(a.h + mouse[0] + keys[0], a.p + mouse[1] + keys[1], a.b + keys[2]);
    // The axes keep their lengths and handedness.
    Mat3f axes = r;
    axes.scaleRows(a.scale);
    cam.axes = axes;
    const float forward = float(d[5] - d[4]), down = float(d[3] - d[2]) * my, side = float(d[1] - d[0]) * mx;
    // Along the rebuilt axes, so that a mirrored set still moves where it looks.
    Mat3f unit = axes;
    // Unit rows keep the axes' scale out of the distance travelled; the turn of this step already
    // counts.
    unit.normalizeRows();
    const Vec3f r0 = unit.row(0), r1 = unit.row(1), r2 = unit.row(2);
    cam.eye.x += speed * (forward * r2.x + down * r1.x + side * r0.x);
    cam.eye.y += speed * (forward * r2.y + down * r1.y + side * r0.y);
    cam.eye.z += speed * (forward * r2.z + down * r1.z + side * r0.z);
}

bool flyMode(RenderView& view, float speed, float sensitivity, FlyPreview& flight)
{
    PGTextStream* log = view.log();
    Preview* preview = view.preview();
    PXFrame* frame = view.window();
    // The window must exist and be on a display: an off-screen frame never
    // gets a key, so flying there would wait for ever.
    if (frame) {
        const int32_t* region = view.cameraSettings.region;
        preview->fitImage(region[0], region[1], region[2], region[3]);
        preview->show(true);
    }
    if (!frame || !frame->isOpen() || !frame->isAvailable()) {
        if (log) log->print("**! View has no frame. Cannot start flayer.").endl(1);
        return true;
    }
    // The counters' records come from the window's factory (the toolkit's own).
    PXBase* factory = frame->base;
    PGKeyTimeInfo* keyRecord = factory ? factory->newKeyTimeInfo(flyKeys) : nullptr;
    PGMouseTimeInfo* mouseRecord = factory ? factory->newMouseTimeInfo() : nullptr;
    if (keyRecord) keyRecord->retain();
    if (mouseRecord) mouseRecord->retain();
    const auto releaseRecords = [&] {
        if (keyRecord) keyRecord->release();
        if (mouseRecord) mouseRecord->release();
    };
    // The tests run left to right, so drawing starts only once both records exist and the key
    // count fits flyStep().
    if (!keyRecord || !mouseRecord || keyRecord->count != 12 || !flight.start(view)) {
        releaseRecords();
        return false;
    }
    pgKeyTimeInfo& keys = *keyRecord;
    pgMouseTimeInfo& mouse = *mouseRecord;

    Box3f bounds{};
    Scene* scene = view.scene();
    const float extent = scene && scene->boundingBox(bounds) ? bounds.maxExtent() : 0.0f;
    speed = flySpeed(speed, extent);
    sensitivity = flySensitivity(sensitivity);
    if (log) {
        log->print("*** Scene fly mode.").endl(1);
        log->print("     Rotate - mouse hold and move, arrow keys, ',' '.'").endl(1);
        log->print("     Move   - 'W','S','A','D', 'R','F'").endl(1);
        log->print("     Quit   - 'Esc', window close").endl(1);
    }

    frame->setInputCapture(true);
    PXInputCounters* counters = frame->inputCounters();
    int32_t lastPointer[2] = {0, 0};
    if (counters) {
        // Input from before the flight is dropped: the first reading only sets the baseline for
        // later differences.
        counters->clearKeys();
        counters->keyInfo(&keys);
        counters->pointerInfo(&mouse);
        carryOver(keys);
        carryOver(mouse.buttons);
        lastPointer[0] = mouse.x, lastPointer[1] = mouse.y;
    }
    zinstance* instance = scene ? scene->instance() : nullptr;
    while (preview->checkBreak()) {
        counters = frame->inputCounters();
        if (!counters) break;
        bool landing = false;
        // The queue is emptied even after Esc is seen, so landing is remembered in a flag.
        for (int32_t k; (k = counters->nextKey()) != 0;) landing = landing || k == kEscape;
        if (landing) break;
        counters->keyInfo(&keys);
        counters->pointerInfo(&mouse);
        bool keyed = false, clicked = false;
        for (int32_t i = 0; i < keys.count; ++i) keyed = keyed || heldDelta(keys.results[i]) != 0;
        for (int32_t i = 0; i < mouse.buttons.count; ++i) clicked = clicked || heldDelta(mouse.buttons.results[i]) != 0;
        const bool moved = mouse.x != lastPointer[0] || mouse.y != lastPointer[1];
        // Keys need a positive speed even for turning; pointer movement needs a held button and a
        // positive sensitivity.
        const bool active = (keyed && speed > 0.0f) || (moved && sensitivity > 0.0f && clicked);
        if (!active) {
            if (instance) instance->waitMs(33);
        } else {
            // Nothing may be reading the camera when flyStep() writes it. The keys are read again
            // afterwards because hold() can take time, and that time belongs to this step.
            flight.hold(view);
            counters->keyInfo(&keys);
            int32_t delta[12] = {};
            for (int32_t i = 0; i < 12 && i < keys.count; ++i) delta[i] = heldDelta(keys.results[i]);
            // The mouse turns only while a button is held.
            const int32_t pointer[2] = {clicked ? mouse.x - lastPointer[0] : 0, clicked ? mouse.y - lastPointer[1] : 0};
            flyStep(view.cameraSettings, delta, pointer, speed, sensitivity);
            view.dropCamera();
            view.prepareShaderNode();
            // A failed restart only leaves the loop, so the landing steps below still run.
            if (!flight.start(view)) break;
        }
        // Done on idle turns too, so pointer movement without a button is not saved up for the
        // next click.
        carryOver(keys);
        carryOver(mouse.buttons);
        lastPointer[0] = mouse.x, lastPointer[1] = mouse.y;
    }
    frame->setInputCapture(false);
    releaseRecords();
    flight.stop(view);
    if (log) log->print("  * Flayer has landed...").endl(1);
    return true;
}

namespace {

// The interactive previewer keeps the window drawn while the camera moves:
// the view's own preview mode, or a raytrace one for the flight. Each step
// holds the workers once the coarsest picture is up, changes the camera and
// restarts them.
class PreviewerFlight : public FlyPreview {
public:
    bool start(RenderView& view) override
    {
        Scene* scene = view.scene();
        Previewer* pv = scene ? scene->previewer() : nullptr;
        if (!pv) return false;
        // Only the first start looks at the view's mode; later ones come after a camera change and
        // just restart the drawing.
        if (started) {
            pv->notifyChange(PvMode::dirtyRestart, 0);
            return pv->start(nullptr);
        }
        started = true;
        // A mode the view already has is kept, and attached stays null so that stop() leaves it
        // alone.
        if (!view.pvMode) {
            pv->notifyChange(0, 1);
            attached = new (std::nothrow) PvRaytrace(0, 0);
            if (!attached) return false;
            view.setPvMode(attached);
        }
        if (pv->start(nullptr)) return true;
        // A flight that cannot start leaves the view as it was.
        stop(view);
        return false;
    }
    void hold(RenderView& view) override
    {
        Scene* scene = view.scene();
        Previewer* pv = scene ? scene->previewer() : nullptr;
        if (!pv || !view.pvMode) return;
        Previewer::InterruptLevelTimeCondition drawn(view.pvMode, 2, 0, [pv] { return pv->clockMs(); });
        pv->notifyChange(0, 0, &drawn);
    }
    void stop(RenderView& view) override
    {
        if (!attached) return;
        // The previewer is told before the mode is taken away, since the view owns the mode while
        // it is attached.
        if (Previewer* pv = view.scene() ? view.scene()->previewer() : nullptr) pv->notifyChange(0, 1);
        // If another mode has replaced it meanwhile, that one stays.
        if (view.pvMode == attached) view.setPvMode(nullptr);
        attached = nullptr;
    }

private:
    bool started = false;
    PvMode* attached = nullptr;   // owned by the view while attached
};

}  // namespace

bool RenderView::flyMode(int32_t, float speed, float sensitivity)
{
    PreviewerFlight flight;
    // The leading :: picks the free function; without it the name would mean this member.
    return ::flyMode(*this, speed, sensitivity, flight);
}

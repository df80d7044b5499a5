// Fly mode: steering a view's camera from its preview window. Keys move the
// eye along the camera axes ('A' 'D', 'R' 'F', 'S' 'W'), the arrow keys,
// ',' '.' and the mouse moved with a button held turn it; Esc or closing
// the window lands. Each step's amount is the time the keys were held
// since the step before (the input counters' milliseconds) times the speed.
#pragma once

#include <cstdint>

#include "core/vecmath.h"

class MetaCamera;
class RenderView;

// What the fly mode asks of whatever keeps the window drawn.
class FlyPreview {
public:
    virtual ~FlyPreview() = default;
    // (Re)starts drawing the view with its current camera; false when it cannot.
    virtual bool start(RenderView& view) = 0;
    // Before the camera changes: waits until nothing reads it.
    virtual void hold(RenderView&) {}
    // After landing.
    virtual void stop(RenderView&) {}
};

// The key list the fly mode counts (zero-terminated): 'A' 'D', 'R' 'F',
// 'S' 'W', the toolkit's arrow codes 3 4 and 5 6, ',' '.'.
extern const uint32_t flyKeys[13];

// Speed 0: 5 / the largest extent of the scene's bounds (1 without positive
// bounds); then per counter unit (divided by 1000).
float flySpeed(float speed, float largestExtent);
// Sensitivity 0: one pointer step over 200.
float flySensitivity(float sensitivity);

// One step: delta holds the twelve keys' counter increases, pointer the
// pointer's move (zero unless a button is held). Turns the axes, keeping
// their scale, and moves the eye.
void flyStep(MetaCamera& camera, const int32_t delta[12], const int32_t pointer[2], float speed,
             float sensitivity);

// Runs until Esc, a window close or a break; false only when the preview
// cannot start (nothing was printed or changed then).
bool flyMode(RenderView& view, float speed, float sensitivity, FlyPreview& preview);

// Ripples on a height field: two float buffers (the newest heights and those
// one step older) evolved by the damped wave step of the float bitmap, with
// an optional attenuation map that scales both before every step. Steps may
// be fractional: the fraction carries over between calls and the output
// blends the older and the newest buffer by it.
#pragma once

#include <cstdint>
#include <functional>

#include "core/autoobject.h"
#include "image/bitmap_templates.h"

class SimpleWaterHeightMapSimulation : public autoobject {
public:
    // Largest side of the grid.
    static constexpr int32_t kMaxSide = 16384;

    // Both buffers get the size (zeroed when it changes); false when out of memory.
    bool resize(int32_t width, int32_t height);
    // An empty reference removes the map.
    void setAttenuation(const ObjectRef& map);
    // multiplier x the source's first channel added to the newest heights.
    void addImpulse(Bitmap& source, float multiplier);
    // Advances by stepFraction (damping each step by 1 - attenuation,
    // clamped to 0..1) and writes the heights into target; false when
    // `interrupted` asked to stop between two steps.
    bool iterate(Bitmap& target, float stepFraction, float attenuation, const std::function<bool()>& interrupted);
    // One step, the scratch bitmap as the step's output.
    void step(BitmapFloatGray& scratch, float factor);
    // The number of steps a fraction takes now (the carried part updated).
    int64_t stepsFor(float stepFraction);

    BitmapFloatGray& newest() { return buffers[current]; }
    BitmapFloatGray& older() { return buffers[1 - current]; }

    float carried = 0.0f;
    ObjectRef attenuationMap;
    BitmapFloatGray buffers[2];
    int32_t current = 0;
};

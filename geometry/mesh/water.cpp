/*
 * Advances a rippling height field whose two buffers swap roles through an index. iterate has
 * stepsFor turn the requested advance into whole steps, runs step for each and writes the heights
 * to the target. The leftover fraction stays in the object, so a result depends on the calls
 * before it.
 */
#include "geometry/mesh/water.h"

#include <algorithm>
#include <cmath>

bool SimpleWaterHeightMapSimulation::resize(int32_t width, int32_t height)
{
    return buffers[0].ensureSize(width, height) && buffers[1].ensureSize(width, height);
}

void SimpleWaterHeightMapSimulation::setAttenuation(const ObjectRef& map) { attenuationMap.assign(map); }

void SimpleWaterHeightMapSimulation::addImpulse(Bitmap& source, float multiplier)
{
    newest().addScaled(source, multiplier);
}

int64_t SimpleWaterHeightMapSimulation::stepsFor(float d)
{
    if (!(d > 0.0f))
        return 0;
    const float a = std::trunc(d);
    // With 0.5 carried, an advance of 1.75 gives a = 1 and r = 1.25, so 2 steps are taken and 0.25
    // is carried on.
    const float r = d - a + carried;
    const float b = std::trunc(r);
    carried = r - b;
    return int64_t(a) + int64_t(b);
}

void SimpleWaterHeightMapSimulation::step(BitmapFloatGray& scratch, float factor)
{
    if (Bitmap* map = static_cast<Bitmap*>(attenuationMap.targetObject()))
        buffers[0].maskPair(buffers[1], *map);
    scratch.waveStep(newest(), older(), factor);
    // The new heights replace the older buffer, and flipping the index then makes it the newest.
    older().copyFrom(scratch);
    current = 1 - current;
}

bool SimpleWaterHeightMapSimulation::iterate(Bitmap& target, float d, float attenuation,
                                             const std::function<bool()>& interrupted)
{
    BitmapFloatGray temporary;
    BitmapFloatGray* view = target.asFloatGray();
    // A float target also serves as the scratch bitmap. Other formats work in a temporary that is
    // converted at the end.
    BitmapFloatGray& out = view ? *view : temporary;
    out.ensureSize(newest().width(), newest().height());
    bool ok = true;
    // No advance, or NaN, also discards the carried fraction.
    if (!(d > 0.0f)) {
        carried = 0.0f;
        out.copyFrom(older());
    }
    else {
        const float factor = std::min(1.0f, std::max(0.0f, 1.0f - attenuation));
        const int64_t steps = stepsFor(d);
        for (int64_t i = 0; i < steps && ok; ++i) {
            step(out, factor);
            if (interrupted && interrupted())
                ok = false;
        }
        if (ok) {
            if (carried != 0.0f)
                out.lerpFrom(older(), newest(), carried);
            else
                out.copyFrom(older());
        }
    }
    if (ok && !view)
        target.copyFrom(temporary);
    return ok;
}

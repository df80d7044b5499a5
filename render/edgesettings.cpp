/*
 * Brings edge limits into their stored form, where zero becomes the largest float, and restores
 * the construction values.
 */
#include "render/edgesettings.h"

namespace {
constexpr float largestFloat = 3.40282347e38f;
}

void LimitRecord::normalize()
{
    float* limits[] = {&absolutePixel, &relativePixel, &normal, &zBuffer, &maxPixelBrightness};
    active = 0;
    for (float* l : limits) {
        if (*l == 0.0f) *l = largestFloat;
        if (*l < largestFloat) active = 1;
    }
}

void LimitRecord::clear()
{
    absolutePixel = relativePixel = normal = zBuffer = maxPixelBrightness = 0.0f;
    active = 0;
}

void EdgeDetectorSettings::reset()
{
    for (LimitRecord& r : slots) {
        r.clear();
        r.normalize();
    }
    slots[0].absolutePixel = 0.1f;
    // Set by hand because normalize() ran before the limit was assigned and left active at 0.
    slots[0].active = 1;
    enhancedAA = 1;
    upsample = 0;
    undersampleThreshold = 0.0f;
    undersampleEdge = 1;
}

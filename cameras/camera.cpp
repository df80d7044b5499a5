/*
 * Supplies neutral defaults, so a concrete camera has to add only ray generation and point
 * projection, and overrides the rest where it differs.
 */
#include "cameras/camera.h"

#include "cameras/lensfilters.h"

int32_t camera::kind() { return MLT_CONTINUES | MLT_DIRECTIONAL | MLT_END | MLT_CONNECTABLE; }
void camera::release() {}
bool camera::prepare() { return true; }

void camera::projectPair(const Vec3f&, const Vec3f&, float out[2]) { out[0] = out[1] = 0.0f; }

const lens_filter* camera::lens() { return pinholeLens(); }
// Null means the camera reports no single eye point.
const Vec3f* camera::eyePosition() { return nullptr; }
float camera::surfaceSample(const float*, float*) { return 0.0f; }
void camera::filterSample(SampleChannels&, RayContext&) {}

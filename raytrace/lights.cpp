// What a light answers when it does not say otherwise.
#include "raytrace/lights.h"

bool Light::prepare(void*) { return true; }
void Light::power(LightPowerRecord& rec) { rec.power = 0.0f; }
void Light::release(void*) {}
float Light::beginSubpath(MltVertex&) { return 0.0f; }

// Creating lights with their motion keys, filling key channels, and the
// light-direction functions of shaders that use lights at infinity.
//
// A creation function allocates the light from the given pool (or, without
// one, from the C heap: release it with freeHeapLight), copies its class's
// prototype into it and, when the motion source moves, appends the motion-key
// block to the same allocation. The initialisers then fill the fields.
#pragma once

#include <cstdint>

#include "core/pool.h"
#include "lights/lights_simple.h"

using LightPool = MultiAllocator<char>;

l_point* newPointLight(LightPool* pool, const LightMotionSource* motion);
l_fadepoint* newFadePointLight(LightPool* pool, const LightMotionSource* motion);
l_dpoint* newDirPointLight(LightPool* pool, const LightMotionSource* motion);
l_fadedpoint* newFadeDirPointLight(LightPool* pool, const LightMotionSource* motion);
l_spotf* newSpotLight(LightPool* pool, const LightMotionSource* motion);
l_parallel* newParallelLight(LightPool* pool, const LightMotionSource* motion);
l_sphere* newSphereLight(LightPool* pool, const LightMotionSource* motion);
LightAmbient* newAmbientLight(LightPool* pool);

// Frees a light made without a pool.
void freeHeapLight(Light* light);

// ---------------------------------------------------------------- key channels

// Sets the count to n and allocates n keys (none for 0); false when memory
// runs out (the channel is then empty).
bool allocateKeys(LightKeyChannel& channel, int32_t n);

namespace KeyArray {
void clear(LightKeyChannel& channel);
}

// Channel r from n elements of four floats (the first three of each).
bool fillChannelFrom4(LightMotionSource& source, int32_t r, const float* elements, int32_t n);
// Channel r from n elements of three 3-vectors: which (0, 1 or 2) of the
// three; the third also gets the offset added.
bool fillChannelFromTriples(LightMotionSource& source, int32_t r, const float* elements, int32_t n, int32_t which,
                            const Vec3f& offset = Vec3f{0, 0, 0});

// ---------------------------------------------------------------- directions

// out = 2 (d . n) n - d.
void reflectAbout(const Vec3f& d, const Vec3f& n, Vec3f& out);
// For a light at infinity the dot product of v with its direction, else 0.
float infiniteLightCosine(Light& light, const Vec3f& v, const Vec3f& point, float time);
// For a light at infinity (viewpoint - point) . r / |viewpoint - point| with
// r its direction reflected about the normal, else 0.
float infiniteLightHighlight(Light& light, const Vec3f& viewpoint, const Vec3f& normal, const Vec3f& point,
                             float time);

// Ray casts without a frame: the camera maps of a view (per-pixel primary-ray
// origin, direction and weight, on the scene's workers) and the kernel
// runner, which traces one ray per pixel through a ray batch
// (render/raytracetask.h) and reads back the distances or the hit positions.
#pragma once

#include <cstdint>

class Bitmap;
class RaytraceTask;
class RenderView;
class Scene;
class zinstance;

// Fills the maps (each optional) over the view's region: 1 when filled,
// 0 without a map or when a map cannot hold the region.
int32_t grabCameraMaps(RenderView& view, const float lens[2], Bitmap* directions, Bitmap* positions, Bitmap* weights);

class ClKernelRunner {
public:
    explicit ClKernelRunner(zinstance* instance) : instance(instance) {}
    // One ray per pixel, from the two maps when both are given, else the
    // view's camera rays; the distances (gray) or the hit positions (RGB) go
    // into the result, converted when it is of another pixel class.
    bool runGray(Bitmap& result, const float lens[2], Bitmap* directions, Bitmap* positions, RenderView* view);
    bool runRgb(Bitmap& result, const float lens[2], Bitmap* directions, Bitmap* positions, RenderView* view);
    bool setup(RaytraceTask& task, const float lens[2], Bitmap* directions, Bitmap* positions, RenderView* view);
    void logTiming(const char* step, uint32_t startMs);

private:
    zinstance* instance;
};

// The hit positions of the view's camera rays.
bool rayCastRgb(Scene& scene, RenderView* view, Bitmap& result, const float offset[2]);
// Hit = position + direction x depth per pixel, over the smallest of the
// three sizes; a depth not below the largest float gives three largest floats.
bool computeHitsFromDepth(Bitmap& result, Bitmap& depth, Bitmap& directions, Bitmap& positions);

// The camera interface: a camera turns a position on the image into a primary
// ray and projects world points back onto the image.
//
// Conventions:
// - Image positions are continuous pixel coordinates with 0 at the first
//   pixel's edge; the render view has already added its sub-pixel offset.
// - Lens positions lie in [-1, 1] x [-1, 1], drawn from the camera's lens;
//   (0, 0) for a pinhole.
// - `generateRay` writes the context's origin, unit direction and, only when
//   its flags carry RC_DIFFERENTIALS, the differential block behind it. A
//   result of 0 or less means no ray: the caller sets the distance to -1 and
//   clears the sample.
// - A camera is also the camera end of a light path (its first fourteen
//   operations, raytrace/pathelement.h).
// - Cameras are plain values built in place and copied into the render view's
//   pool; no destructor runs, `release` frees what a camera built for itself.
//   Every operation but `prepare` and `release` only reads the camera and is
//   called from all render threads at once.
#pragma once

#include <cstdint>

#include "core/vecmath.h"
#include "raytrace/pathelement.h"

class lens_filter;
struct RayContext;
struct SampleChannels;

// An image sample: image x, image y, lens x, lens y. The frame time is not
// part of it; a camera that needs it reads the trace state's.
struct CameraSample {
    float x, y;
    float lensX, lensY;
};

// What `projectPoint` finds for a world point.
struct ProjectionResult {
    Vec3f vector;    // from the camera to the point
    float x, y;      // image position
    float distance;  // length of vector
    float weight;    // 0: the point is not seen
};

class camera : public mlt_el {
public:
    // Defaults of every camera that is not a path end: black, no sub-path.
    int32_t kind() override;  // 15

    virtual void release();                                                     // 14
    virtual bool prepare();                                                     // 15
    virtual float generateRay(const CameraSample& sample, RayContext& rc) = 0;  // 16
    virtual void projectPoint(const Vec3f& point, ProjectionResult& out) = 0;   // 17
    // Rate of change of the image position as the point moves along vector.
    virtual void projectPair(const Vec3f& point, const Vec3f& vector, float out[2]);  // 18
    virtual const lens_filter* lens();                                          // 19
    virtual const Vec3f* eyePosition();                                         // 20
    virtual float surfaceSample(const float position[2], float out[6]);         // 21
    // Called with every traced primary sample and its ray.
    virtual void filterSample(SampleChannels& sample, RayContext& rc);          // 22

protected:
    ~camera() = default;
};

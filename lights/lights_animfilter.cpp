// The animated-placement filter: the placement at a time, pushed for the
// inner light's illumination and applied to the vertices it starts.
#include "lights/lights_animfilter.h"

#include <cmath>

#include "lights/lights_instances.h"
#include "raytrace/scene/instances.h"

namespace {

// Turns a density per local area into one per placed area: a magnification of 4 gives 0.25. A
// collapsed or non-finite placement gives 0.
float areaFactor(const Placement& pl)
{
    const float f = pl.areaMagnification();
    return f > 0.0f && std::isfinite(f) ? 1.0f / f : 0.0f;
}

float vertexTime(const p_ver& v) { return v.ray.traceState ? v.ray.traceState->time : 0.5f; }

}  // namespace

void LightAnimFilter::attach(Light* light, const Vec3f& colour, const Vec3f& at, const Mat3f& rotation)
{
    // The filter's own animated flag is saved across wrap() and put back, whatever wrap() does to
    // the flags.
    const uint32_t animated = flags & LF_ANIMATED;
    wrap(light);
    flags = (flags & ~uint32_t(LF_ANIMATED)) | animated;
    color = colour;
    colorMean = (colour.x + colour.y + colour.z) / 3.0f;
    position = at;
    orientation = rotation;
    orientation.normalizeRows();
}

// Each channel falls back by itself: position to the attached one, scale to 1. Animated angles
// replace the attached orientation rather than adding to it.
Placement LightAnimFilter::placementAt(float time)
{
    Placement pl;
    if (!channelAt(0, time, pl.position)) pl.position = position;
    Vec3f angles;
    Mat3f r = orientation;
    if (channelAt(1, time, angles)) r = Mat3f::fromAngles(angles.x, angles.y, angles.z);
    else r.normalizeRows();
    for (int i = 0; i < 3; ++i) pl.rotation[i] = r.row(i);
    if (!channelAt(2, time, pl.scale)) pl.scale = Vec3f{1, 1, 1};
    return pl;
}

void LightAnimFilter::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    const Placement pl = placementAt(rc.traceState ? rc.traceState->time : 0.5f);
    // Must stay in the same scope as the inner call, which has to run while the placement is
    // pushed.
    PlacementPush push(rc.traceState, pl);
    inner->illuminate(rc, lobe, colour);
}

float LightAnimFilter::endDensity(p_ver& v) { return inner->endDensity(v) * areaFactor(placementAt(vertexTime(v))); }

float LightAnimFilter::beginSubpath(p_ver& v)
{
    // The inner light works in its own space, so placing comes after it.
    const float d = inner->beginSubpath(v);
    const Placement pl = placementAt(vertexTime(v));
    placeVertex(pl, v);
    // A direction the inner light chose leaves the light as placed.
    v.ray.direction = placedAxis(pl, v.ray.direction, false);
    // Later calls through the vertex's element then reach this filter, and the placement is
    // applied there too.
    if (v.element == inner) v.element = this;
    return d * areaFactor(pl);
}

bool LightAnimFilter::orientationAt(Mat3f& out, float time) { return LightPosOri::orientationAt(out, time); }

bool LightAnimFilter::positionAt(Vec3f& out, float time)
{
    // Starts at the origin, so an inner light that writes no position yields the placed origin.
    Vec3f local{0, 0, 0};
    inner->positionAt(local, time);
    out = placementAt(time).toWorld(local);
    return true;
}

bool LightAnimFilter::prepare(void* initContext) { return inner->prepare(initContext); }

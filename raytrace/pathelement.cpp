#include "raytrace/pathelement.h"

#include "raytrace/octree/octree.h"

void mlt_el::evaluate(p_ver& v) { v.colour = Vec3f{0, 0, 0}; }
float mlt_el::pathElement1(p_ver&) { return 0.0f; }
float mlt_el::endDensity(p_ver&) { return 0.0f; }
float mlt_el::beginSubpath(p_ver&) { return 0.0f; }
float mlt_el::beginSubpathAlt(p_ver& v) { return beginSubpath(v); }

// Towards the successor; the last vertex of a path, which has none, looks
// back at its predecessor. A vertex without neighbours keeps its direction.
void mlt_el::directionToNext(p_ver& v)
{
    const p_ver* n = v.next ? v.next : v.previous;
    if (n) v.ray.direction = normalize(n->position() - v.position());
}

// Distance between the two vertices when nothing blocks the segment, else 0.
// Without a scene to walk there is nothing to see.
float mlt_el::visibleDistance(p_ver& v, p_ver& other)
{
    const Vec3f d = other.position() - v.position();
    const float dist = length(d);
    TraceState* ts = v.ray.traceState;
    if (!(dist > 0.0f) || !ts || !ts->octree) return 0.0f;
    RayContext rc = v.ray;
    rc.flags &= ~(uint32_t(RC_DIFFERENTIALS) | uint32_t(RC_CONTINUATION));
    rc.origin = v.position();
    rc.direction = d / dist;
    rc.setEpsilon(0, RC_START_OFFSET);
    rc.setShadowDistance(dist);
    return Octree::isVisible(ts->octree, rc, rc.t) ? dist : 0.0f;
}

void mlt_el::pathElement7(p_ver&) {}
float mlt_el::directionDensity(p_ver&) { return 0.0f; }
void mlt_el::pathElement9(p_ver&) {}
void mlt_el::pathElement10(p_ver&) {}
float mlt_el::sampleNextAlt(p_ver& v) { return sampleNext(v); }
float mlt_el::sampleNext(p_ver&) { return 0.0f; }
int32_t mlt_el::kind() { return KIND_SURFACE; }

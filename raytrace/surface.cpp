#include "raytrace/surface.h"

#include <cmath>

#include "core/samplechannels.h"
#include "geometry/raycontext.h"

SampleHitData sampleHitOf(const RayContext& rc) { return SampleHitData{rc.t, rc.point, rc.workingNormal}; }

// ---- path element ----

void mlt_el::evaluate(MltVertex& v) { v.colour = Vec3f{0, 0, 0}; }
float mlt_el::pathElement1() { return 0.0f; }
float mlt_el::pathElement2() { return 0.0f; }
float mlt_el::beginSubpath(MltVertex&) { return 0.0f; }
float mlt_el::beginSubpathAlt(MltVertex& v) { return beginSubpath(v); }

void mlt_el::directionToPrevious(MltVertex& v)
{
    if (v.previous) v.direction = normalize(v.previous->position - v.position);
}

float mlt_el::visibleDistance(MltVertex& v, MltVertex& other)
{
    Vec3f d = other.position - v.position;
    float dist = length(d);
    if (!v.traceState || !v.traceState->octree || !(dist > 0.0f)) return 0.0f;
    RayContext rc;
    rc.initBare(v.traceState);
    rc.origin = v.position;
    rc.direction = d / dist;
    rc.setEpsilon(0, RC_START_OFFSET);
    return rc.traceVisibleTo(dist - rc.tMin) ? dist : 0.0f;
}

void mlt_el::pathElement7(MltVertex&) {}
float mlt_el::connectionWeight(MltVertex&) { return 0.0f; }
void mlt_el::pathElement9(MltVertex&) {}
void mlt_el::pathElement10(MltVertex&) {}
float mlt_el::sampleNextAlt(MltVertex& v) { return sampleNext(v); }
float mlt_el::sampleNext(MltVertex&) { return 0.0f; }
int32_t mlt_el::kind() { return KIND_SURFACE; }

// ---- surface ----

void Surface::prologue(RayContext& rc)
{
    rc.workingNormal = rc.shadingNormal;
    rc.sideWeight = 0.0f;
    rc.flags &= ~uint32_t(0x104);
    prepareHit(rc, nullptr, nullptr);
}

void Surface::shade(RayContext& rc, Vec3f& colour, void* extra)
{
    prologue(rc);
    shadeColor(rc, colour, extra);
}

void Surface::shadeSample(RayContext& rc, SampleChannels& out, void* extra)
{
    prologue(rc);
    fillSample(rc, out, extra);
}

void Surface::photonHit(RayContext& rc, const Vec3f& power)
{
    prologue(rc);
    photonDeposit(rc, power);
    photonScatter(rc, power);
}

void Surface::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    Vec3f c{0, 0, 0};
    shadeColor(rc, c, extra);
    out.setSingle(sampleHitOf(rc), c, slotOther, 1.0f);
}

void Surface::shadeColor(RayContext&, Vec3f& colour, void*) { colour = Vec3f{0, 0, 0}; }
void Surface::prepareHit(RayContext&, void*, void*) {}
float Surface::storedIntensity() { return 0.0f; }
void Surface::emissionAt(RayContext&, void**, Vec3f&) {}
void Surface::photonScatter(RayContext&, const Vec3f&) {}
void Surface::photonDeposit(RayContext&, const Vec3f&) {}
float Surface::scatteringLength() { return 0.0f; }
Surface* Surface::subsurface() { return nullptr; }
Texture* Surface::diffuseTexture() { return nullptr; }

float Surface::selectComponent(MltVertex& v)
{
    v.element = this;
    v.factors[0] = v.factors[1] = 1.0f;
    return 1.0f;
}

void Surface::bufferIndex(uint8_t& out) { out = 0; }
void Surface::setFlags(uint32_t, uint8_t) {}
uint32_t Surface::capabilityFlags() { return 0; }
int32_t Surface::streamData(SurfaceStreamRecord&) { return 0; }
bool Surface::isBlack() { return false; }
LemSurfaceInfo* Surface::emissionInfo() { return nullptr; }

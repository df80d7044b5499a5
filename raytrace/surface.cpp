/*
 * Holds the defaults of the shading interface, so a surface overrides just what it needs. The
 * three entry points run the same prologue and then hand over to the overridable operations, so
 * control goes from shade, shadeSample or photonHit through prepareHit into the family's own code.
 * The defaults answer black, zero, null or nothing.
 */
#include "raytrace/surface.h"

#include <cmath>

#include "core/samplechannels.h"
#include "geometry/raycontext.h"

SampleHitData sampleHitOf(const RayContext& rc) { return SampleHitData{rc.t, rc.point, rc.workingNormal}; }

// ---- surface ----

void Surface::prologue(RayContext& rc)
{
    // The working normal is reset before prepareHit, so an override may replace it and the shading
    // that follows sees the replacement.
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
    // The deposit comes before the scatter, while the context still describes the arriving photon.
    photonDeposit(rc, power);
    photonScatter(rc, power);
}

void Surface::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    // A surface that has just shadeColor still yields a full sample: its colour goes to slotOther
    // with weight 1, next to the hit's geometry.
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

float Surface::selectComponent(p_ver& v)
{
    v.element = this;
    resetFactors(v);
    return 1.0f;
}

void Surface::bufferIndex(uint8_t& out) { out = 0; }
void Surface::setFlags(uint32_t, uint8_t) {}
uint32_t Surface::capabilityFlags() { return 0; }
int32_t Surface::streamData(SurfaceStreamRecord&) { return 0; }
bool Surface::isBlack() { return false; }
LemSurfaceInfo* Surface::emissionInfo() { return nullptr; }
float Surface::radiositySpacing() { return 0.0f; }
void Surface::radiosityPatch(TraceState&, ShapeObject*, const TessPatch&, FemPatchEnergy&) {}

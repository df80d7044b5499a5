// A constant-colour surface for the surface tests that counts the calls it
// gets; a test file derives it to record what shading saw.
#pragma once

#include "core/samplechannels.h"
#include "shading/surfaces/surface.h"

namespace shadingtest {

class ProbeSurface : public Surface {
public:
    explicit ProbeSurface(const Vec3f& c, uint32_t caps = 0) : colour(c), caps_(caps) {}
    void shadeColor(RayContext& rc, Vec3f& c, void*) override
    {
        ++shades;
        record(rc);
        c = colour;
    }
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override
    {
        Vec3f c;
        shadeColor(rc, c, extra);
        out.setSingle(sampleHitOf(rc), c, slotOther, 1.0f);
    }
    void photonScatter(RayContext&, const Vec3f& power) override
    {
        ++scatters;
        lastPower = power;
    }
    uint32_t capabilityFlags() override { return caps_; }

    Vec3f colour;
    int shades = 0, scatters = 0;
    Vec3f lastPower;

protected:
    // What a shading call saw, before the colour is handed back.
    virtual void record(RayContext& rc) = 0;

private:
    uint32_t caps_;
};

}  // namespace shadingtest

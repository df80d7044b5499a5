/*
 * Answers hits by passing them to the host and storing the reply as engine samples. A node graph
 * gives 13 values, which are split into channels or summed to one colour. Shader plug-ins run
 * through a shared access object inside a frame scope. Either way a failed evaluation ends black
 * and opaque.
 */
#include "shading/surfaces/lwsurfaces.h"

#include <algorithm>
#include <cstring>

SurfaceLw::SurfaceLw(t_lw_node_nodal* n, int32_t opts, uint32_t caps)
    : SurfaceFlagged(SF_DEFAULT), nodes(n), options(opts), capabilities(caps)
{
    // Both operands read the old flag word, so the caustics test sees the default flags, not the
    // reduced word.
    flags = (flags & SF_USER_GROUP) | capabilityFlags();
}

void SurfaceLw::evaluate(RayContext& rc, int32_t opts, float values[13])
{
    double answer[13] = {};
    // The array is cleared again because a failing graph may already have written some of its
    // values.
    if (!nodes || !nodes->evaluateMaterial(rc, opts, answer)) std::memset(answer, 0, sizeof answer);
    for (int i = 0; i < 13; ++i) values[i] = float(answer[i]);
}

void SurfaceLw::fillSample(RayContext& rc, SampleChannels& out, void*)
{
    float v[13];
    evaluate(rc, options, v);
    layeredToSamples(v, out);
    out.setGeometry(sampleHitOf(rc));
}

void SurfaceLw::shadeColor(RayContext& rc, Vec3f& colour, void*)
{
    float v[13];
    evaluate(rc, (rc.flags & RC_GLOBAL_PASS) ? 0 : options, v);
    layeredToColor(v, colour);
}

void SurfaceLw::setFlags(uint32_t mask, uint8_t mode)
{
    SurfaceFlagged::setFlags(mask, mode);
    // Runs after the base change, so clearing bits cannot remove the capabilities, and other bits
    // set outside the user group are dropped.
    flags = (flags & SF_USER_GROUP) | capabilityFlags();
}

uint32_t SurfaceLw::capabilityFlags() { return ((flags & SF_CAUSTICS) ? CAP_CAUSTICS : 0u) | capabilities; }

// ---------------------------------------------------------------- shader plug-ins

SurfaceLwShaderMeister::SurfaceLwShaderMeister(LwShaderAccess* a, LwFrameStacks* s, int32_t n)
    : access(a), stacks(s), samples(n)
{
}

void SurfaceLwShaderMeister::fillSample(RayContext& rc, SampleChannels& out, void*)
{
    LwTextureBuilder builder;
    builder.stacks = stacks;
    LwFrameScope scope(builder, rc);
    const float u = rc.traceState ? rc.traceState->generator.next() : 0.0f;
    // Rounds at random to keep the mean: 16 samples at weight 0.3 give 4.8, so u of 0.2 or more
    // takes 5, less takes 4. Without a trace state it truncates.
    scope.frame.samples = std::max(1, int32_t(float(samples) * std::min(1.0f, rc.weight) + u));
    if (!access || !access->shade(scope.frame, this, out)) {
        // Shaders that fail leave the hit black and opaque.
        out.reset(1.0f);
    }
    out.setGeometry(sampleHitOf(rc));
}

void SurfaceLwShaderMeister::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    SampleChannels one;
    std::memset(&one, 0, sizeof one);
    one.layout = ChannelLayout::empty();
    one.layout.colourCount = 1;
    one.layout.colourSlot[0] = slotRGB;
    fillSample(rc, one, extra);
    colour = Vec3f{one.colour[0], one.colour[1], one.colour[2]};
}

// ---------------------------------------------------------------- node outputs

void s_color_lw_node::shadeColor(RayContext& rc, Vec3f& colour, void*) { colour = textureColourAt(nodes, rc); }

void s_color_lw_node::setFlags(uint32_t mask, uint8_t mode)
{
    constexpr uint32_t kShadingBits = 0x39c000u;
    if (mode == 2) flags = (flags & ~kShadingBits) | (mask & kShadingBits);
    else if (mode == 0) flags &= ~mask;
    else flags |= mask;
}

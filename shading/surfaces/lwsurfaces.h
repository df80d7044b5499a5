// Names: _lw LightWave-style.
//
// Surfaces of scenes imported from LightWave: a node graph evaluated as a
// material by the host and split into the render channels, and the host's
// shader plug-ins run through the shading core. Without a host the graph
// answers nothing and the surface is black and opaque.
#pragma once

#include <cstdint>

#include "shading/surfaces/lwshading.h"
#include "shading/surfaces/surface.h"
#include "shading/textures/lwtextures.h"

class SurfaceLw : public SurfaceFlagged {
public:
    // The graph (not owned), its evaluation options, the capability flags.
    SurfaceLw(t_lw_node_nodal* nodes, int32_t options, uint32_t capabilities);
    // Coverage 1 - transparency; direct = diffuse, other = specular (both
    // times the coverage), reflection and refraction as answered; channel 0
    // their sum.
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    // The same sum as one colour; photon-pass rays evaluate with options 0.
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    // The flag word keeps its user group and carries the capability flags.
    void setFlags(uint32_t mask, uint8_t mode) override;
    uint32_t capabilityFlags() override;

    t_lw_node_nodal* nodes;
    int32_t options;
    uint32_t capabilities;

private:
    // The graph's 13 values for the hit; zero (black, opaque) when it fails.
    void evaluate(RayContext& rc, int32_t opts, float values[13]);
};

class SurfaceLwShaderMeister : public Surface {
public:
    // The shader access (not owned), the frame stacks the hit is pushed on
    // while the host shades (may be null), the shader's sample count.
    SurfaceLwShaderMeister(LwShaderAccess* access, LwFrameStacks* stacks, int32_t samples);
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    // fillSample into a record of the colour channel alone: its colour.
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;

    LwShaderAccess* access;
    LwFrameStacks* stacks;
    int32_t samples;
};

// One output of a host node graph (diffuse, specular, reflection or
// refraction shading) taken as the shaded colour of the hit.
class s_color_lw_node final : public SurfaceFlagged {
public:
    explicit s_color_lw_node(Texture* n, uint32_t f = 0xC000u) : SurfaceFlagged(f), nodes(n) {}
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    // Mode 2 replaces the bits 0x39c000 with the given ones within them.
    void setFlags(uint32_t mask, uint8_t mode) override;
    uint32_t capabilityFlags() override { return (flags & SF_CAUSTICS) ? CAP_CAUSTICS : 0u; }
    Texture* nodes;
};

// Shading for a running LightWave host: the engine's side of the records its
// node, texture and shader plug-ins work on (shading/surfaces/lwrecords.h),
// the frames the engine's LightWave surfaces push while the host evaluates a
// hit, the shading of a shader record with engine lobes, and the conversions
// of a 13-value layered result. Without a host none of this runs.
#pragma once

#include <cstdint>

#include "core/samplechannels.h"
#include "geometry/boxlocal.h"
#include "geometry/raycontext.h"
#include "shading/surfaces/lwrecords.h"

class Texture;
class VertexLwSpecialMap;

// What the host gives for one of its objects: the default placement and the
// initialisation of the node and texture records.
class LwHostObject {
public:
    virtual const BoxPlacement& placement() = 0;
    virtual void initNodeRecord(LwNodeRecord& r) = 0;
    virtual void initTextureRecord(LwTextureRecord& r) = 0;

protected:
    ~LwHostObject() = default;
};

// Pushed by a LightWave surface before it hands a hit to the host: the hit's
// context, a context for the host's own rays, and the caller's options
// (bit 0: offset new ray origins along the normal).
struct LwFrame {
    RayContext* hit = nullptr;
    RayContextD own{};
    uint32_t flags = RC_INITIAL_FLAGS;
    uint32_t options = 0;
    int32_t slot = 0;
    // How many samples the host's evaluation of this hit takes.
    int32_t samples = 1;
};

// One stack of frames per render thread, chosen by the thread slot; a
// thread touches only its own stack, so nothing locks.
class LwFrameStacks {
public:
    LwFrameStacks() = default;
    ~LwFrameStacks() { release(); }
    LwFrameStacks(const LwFrameStacks&) = delete;
    LwFrameStacks& operator=(const LwFrameStacks&) = delete;

    // Drops the old stacks; false (and no stacks) without memory or with
    // counts below 1.
    bool resize(int32_t threads, int32_t capacity);
    // Raises the top index; the frame is stored while the index stays
    // within the capacity. False for a slot out of range.
    bool push(int32_t slot, LwFrame* frame);
    void pop(int32_t slot);
    // The frame on top of the slot's stack; null when the stack is empty or
    // was pushed past its capacity.
    LwFrame* top(int32_t slot) const;
    int32_t threads() const { return count_; }

private:
    struct Stack {
        LwFrame** frames;
        int32_t top;
        int32_t capacity;
    };
    void release();
    Stack* stacks_ = nullptr;
    int32_t count_ = 0;
};

// Record fills. The special map is the object's triangle-ordered map; the
// caller pointer is handed through to the host.
void prepareLwTextureHit(const VertexLwSpecialMap* map, LwFrame* frame, void* caller, LwNodeRecord& r);
void prepareLwTextureHitAxes(const VertexLwSpecialMap* map, LwFrame* frame, LwTextureRecord& r, RayContext& rc);
void prepareLwShaderHit(const VertexLwSpecialMap* map, LwFrame* frame, void* caller, LwShaderRecord& r);

// The channel textures a surface gives its shader record, each optional, in
// this order: colour; luminosity, diffuse, specular, mirror, transparency,
// refraction index; bump, translucency, colour highlight, colour filter,
// additive transparency; reflection blur, refraction blur; the diffuse,
// specular, reflection and transparency colours.
constexpr int32_t kLwChannelTextures = 18;

enum : uint32_t {
    LWC_DIFFUSE_COLOUR = 0x800,
    LWC_SPECULAR_COLOUR = 0x1000,
    LWC_TRANSPARENCY_COLOUR = 0x2000,
    LWC_REFLECTION_COLOUR = 0x4000,
};

// Copies the template (a whole shader record) and evaluates the channel
// textures into it; returns which colour values were set.
uint32_t fillLwChannels(const LwShaderRecord& templ, Texture* const textures[kLwChannelTextures], RayContext& rc,
                        LwShaderRecord& r);

// What a LightWave surface holds for its blurred lobes.
struct LwShadeSettings {
    AdaptiveSampleSettings blurSampling{8, 32, 0.05f};
    uint8_t blurMode = 0;
};

// The shader record shaded with engine lobes into `samples`; returns the
// coverage-relevant transparency (1 without transparency).
float shadeLwShaderRecord(const LwShadeSettings& settings, RayContext& rc, const LwShaderRecord& r, uint32_t flags,
                          SampleChannels& samples);

// Specular exponent of a LightWave glossiness: 2^(10 g + 2).
float lwSpecularExponent(double glossiness);

// colour = (1 - amount) colour + amount colour base, when amount > 0.
void blendColorFilter(Vec3f& colour, float amount, const Vec3f& base);

// A layered result: diffuse, specular, reflection, refraction (RGB each),
// transparency.
void layeredToSamples(const float result[13], SampleChannels& samples);
void layeredToColor(const float result[13], Vec3f& colour);
void layeredRefraction(const float result[13], Vec3f& colour);

// The shader access a host-shaded surface runs: the channel fill, the
// record fills around the host's shaders, then the engine shading.
class LwShaderAccess {
public:
    // Runs the host's shaders on the record; false when they fail.
    using ShaderRun = bool (*)(void* shaders, LwShaderRecord& r);

    LwShaderAccess(const VertexLwSpecialMap* map, const LwShaderRecord* templ, ShaderRun run, void* shaders)
        : map_(map), template_(templ), run_(run), shaders_(shaders)
    {
    }
    Texture* channels[kLwChannelTextures] = {};
    LwShadeSettings settings;

    // Fills `r` for the hit in `frame` and runs the shaders; returns the
    // colour-value flags, or -1 when the shaders fail.
    int64_t evaluate(LwFrame& frame, void* caller, LwShaderRecord& r);
    // evaluate, then the engine shading; false when the shaders fail.
    bool shade(LwFrame& frame, void* caller, SampleChannels& samples, float* transparency = nullptr);

private:
    const VertexLwSpecialMap* map_;
    const LwShaderRecord* template_;
    ShaderRun run_;
    void* shaders_;
};

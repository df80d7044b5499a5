// The positioned light base, its motion keys, the colour and shadow helpers
// that every light's `illuminate` builds on, the scene-wide walk over light
// lists and the power-proportional pick table.
//
// A light's placement is evaluated at the trace state's time (a shutter
// parameter in [0, 1], 0.5 for the frame's centre). Operations without a ray
// use 0.5.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/samplechannels.h"
#include "core/vecmath.h"
#include "geometry/raycontext.h"
#include "raytrace/lights.h"
#include "raytrace/scene/lightrecords.h"

// The motion keys appended to an animated light: three channel offsets from
// the block's start, a fourth word holding the block's size in bytes, then
// per channel with keys an i32 count and that many 3-vectors. A channel
// without keys takes the next channel's offset and owns no bytes.
struct LightMotionBlock {
    int32_t offsets[3];
    int32_t size;

    // The keys of channel k and their count; 0 when the channel has none.
    int32_t channel(int32_t k, const float*& keys) const;
};


class LightPosBase : public Light {
public:
    bool positionAt(Vec3f& out, float time) override;

    // Static position (for a parallel light the unit direction towards it).
    Vec3f position{0, 0, 0};
    // With LF_ANIMATED: the block behind the light's own fields.
    LightMotionBlock* motion = nullptr;

    // Channel k evaluated at the time into out; false (out untouched) when
    // the light is static or the channel has no keys, so that the caller keeps
    // its static value.
    bool channelAt(int32_t k, float time, Vec3f& out) const;
};

// The motion-key mix-in: what creation needs to know of a motion source.
struct LightKeyChannel {
    int32_t count = 0;
    float* keys = nullptr;  // count x 3 floats, owned
};

struct LightMotionSource {
    LightKeyChannel channels[3];
    LightMotionSource() = default;
    ~LightMotionSource();
    LightMotionSource(const LightMotionSource&) = delete;
    LightMotionSource& operator=(const LightMotionSource&) = delete;
};

template <class Base>
class LowLevelAnimTools : public Base {
public:
    // True when a channel holds keys that are not all equal.
    static bool isAnimated(const LightMotionSource& source);
    // Writes channel k's list at out (count, then keys): one middle key when
    // all are equal, else all of them. Answers the bytes written.
    static size_t getChannel(const LightMotionSource& source, int32_t k, unsigned char* out);
};

class LightPos : public LowLevelAnimTools<LightPosBase> {
public:
    // The initialisers keep LF_ANIMATED and the motion block of a light made
    // with keys; everything else they set.
    void initPoint(const Vec3f& pos, const Vec3f& colour);

    // Colour and texture multiplication, the shadow ray towards the light.
    void applyColor(RayContext& rc, Vec3f& rgb) const;
    void applyColorAndShadow(RayContext& shadow, Vec3f& rgb) const;
    // Direction and distance from the shadow context's origin to the light's
    // position at its time; answers the distance.
    float aimShadowRay(RayContext& shadow);
    // A texture the light's colour comes from (ignored when null or when the
    // light already has one); the mean is the texture's own, or for lights at
    // infinity its value in the light's direction.
    void setColorTexture(Texture* t);
    void setColorTextureWithMean(Texture* t, float mean);
};

class LightPosOri : public LightPos {
public:
    // The static orientation, or with motion keys the rotation from channel 1
    // (heading, pitch, bank) with its rows scaled by channel 2. A channel
    // without keys keeps the static rotation (unit rows) or scale (the
    // static rows' lengths).
    bool orientationAt(Mat3f& out, float time) override;
    Mat3f orientation{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

struct Placement;
// A point from a placement's space to world space: scaled by the three
// scale factors, rotated by the rows, moved by the translation.
void transformPoint(const Placement& placement, Vec3f& point);

// A light asked through a light instance group lives in the instance's node
// space: these carry its points and directions into world space with the
// placement the group pushed on the trace state (unchanged without one).
Vec3f placedPoint(const TraceState* ts, const Vec3f& p);
Vec3f placedDirection(const TraceState* ts, const Vec3f& d);

// The shadow context of a hit: origin at the hit point, flags, weight and
// trace state from the hit context.
void startShadowContext(RayContextD& shadow, const RayContext& hit);

// Sample counts of sampled lights.
AdaptiveSampleSettings defaultLightSampling();

// ---------------------------------------------------------------- light lists
// LightInfo, LightHolder, SceneLightIterator and LightPowerTable are the
// object groups' own records (raytrace/scene/lightrecords.h).

// Names: l_ light; dpoint directional point (emits about its normal), fade 1/d^2 falloff, spotf soft-edged spot.
//
// The simple light sources: ambient, point (plain, fading, directional),
// spot, parallel and sphere lights.
//
// All but the ambient and the sphere light send one shadow ray per call of
// `illuminate`; the sphere light samples its visible cap. None of them
// writes to itself while rendering.
#pragma once

#include "core/samplechannels.h"
#include "lights/lights_base.h"

class LightAmbient : public Light {
public:
    // (1, 1, 1) x the colour (or texture) for lobes that take ambient light.
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void setColorTextureWithMean(Texture* t, float mean);
};

class l_point : public LightPos {
public:
    // Lobe weight towards the light x colour, shadowed; no falloff.
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void power(LightPowerRecord& rec) override;

protected:
    // The point rule with an extra factor; answers the distance (0 when the
    // light sits at the hit).
    float pointRule(RayContext& rc, WeightSampler& lobe, Vec3f& colour, bool fade);
};

class l_fadepoint : public l_point {
public:
    // The point rule / (4 pi d^2).
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void power(LightPowerRecord& rec) override;
    void evaluate(p_ver& v) override;
    float endDensity(p_ver& v) override;
    float beginSubpath(p_ver& v) override;
    float directionDensity(p_ver& v) override;
    float sampleNext(p_ver& v) override;
};

class l_dpoint : public LightPos {
public:
    void initDirPoint(const Vec3f& pos, const Vec3f& emitDirection, const Vec3f& colour);
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void power(LightPowerRecord& rec) override;

    Vec3f normal{0, 0, 1};  // unit direction into which the light emits

protected:
    void directionalRule(RayContext& rc, WeightSampler& lobe, Vec3f& colour, bool fade);
    Vec3f normalAt(float time) const;
};

class l_fadedpoint : public l_dpoint {
public:
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void power(LightPowerRecord& rec) override;
    void evaluate(p_ver& v) override;
    float endDensity(p_ver& v) override;
    float beginSubpath(p_ver& v) override;
    float directionDensity(p_ver& v) override;
    float sampleNext(p_ver& v) override;
};

// 1 inside the inner cone, 0 outside the outer, 1 - (1 - s)^2 between.
float spotConeFactor(float x, float cosInner, float cosOuter);

class l_spotf : public LightPos {
public:
    // Angles in radians from the axis; the outer one is the soft end.
    void initSpot(const Vec3f& pos, const Vec3f& dir, const Vec3f& colour, float inner, float outer);
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void power(LightPowerRecord& rec) override;
    void evaluate(p_ver& v) override;
    float endDensity(p_ver& v) override;
    float beginSubpath(p_ver& v) override;
    float directionDensity(p_ver& v) override;
    float sampleNext(p_ver& v) override;

    Vec3f direction{0, 0, -1};
    float cosInner = 1.0f;
    float cosOuter = 1.0f;

private:
    Vec3f axisAt(float time) const;
};

class l_parallel : public LightPos {
public:
    // dirToLight: the direction from a lit point towards the light.
    void initParallel(const Vec3f& dirToLight, const Vec3f& colour);
    bool positionAt(Vec3f& out, float time) override;
    bool directionFrom(const Vec3f& p, Vec3f& out, float time) override;
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;

private:
    Vec3f towardsLight(float time) const;
};

class l_sphere : public LightPos {
public:
    void initSphere(const Vec3f& centre, float r, const Vec3f& colour, const AdaptiveSampleSettings& s);
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void power(LightPowerRecord& rec) override;
    void evaluate(p_ver& v) override;
    float endDensity(p_ver& v) override;
    float beginSubpath(p_ver& v) override;
    float directionDensity(p_ver& v) override;
    float sampleNext(p_ver& v) override;

    float radius = 0.0f;
    float area = 0.0f;
    AdaptiveSampleSettings sampling{100, 100, 0.0f};
};

// The backdrop and environment of a scene rendered inside a running
// LightWave host: the host evaluates them. Without a host link both nodes
// build what an ordinary background or environment node builds.
#pragma once

#include <cstdint>

#include "image/bitmap.h"
#include "shading/environment/backgrounds.h"
#include "shading/environment/environments.h"
#include "shading/textures/mappings.h"
#include "shading/textures/texture.h"

class BitmapPresampledTexture;
class EasyThreadsGroup;

// What the engine asks of the host about its backdrop and volumetrics.
class LwHostLink {
public:
    // The backdrop colour seen along a direction; false when there is none.
    virtual bool backdrop(const Vec3f& direction, Vec3f& colour) = 0;
    // Whether the host's environment takes part in this build.
    virtual bool environmentActive(ShaderBuildContext& ctx) = 0;
    // The fog the environment integrates, and the two values it runs with.
    virtual LwFogEnvironment* fog() = 0;
    virtual void environmentValues(int32_t& first, int32_t& second) = 0;

protected:
    ~LwHostLink() = default;
};

// The host's backdrop colour for the context's ray direction (a non-finite
// colour gives black), alpha 1.
class BackgroundLw final : public Texture {
public:
    explicit BackgroundLw(LwHostLink* l) : link(l) {}
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    LwHostLink* link;
};

class MLWBackground : public MBackground {
public:
    explicit MLWBackground(LwHostLink* l = nullptr);
    ~MLWBackground() override;
    MLWBackground(const MLWBackground&) = delete;
    MLWBackground& operator=(const MLWBackground&) = delete;

    // No link: the ordinary build. Else the host's backdrop; for an
    // importance-sampled build (`sampled`, or the context's
    // sampledEnvironment) a filtered bitmap over it, presampled once at
    // 1024 x 512 on `group` when given and registered with the context's
    // initables, which keep it through the render.
    Texture* buildTexture(ShaderBuildContext& ctx) override;

    LwHostLink* link;
    bool sampled = false;                // the build samples the environment by importance
    EasyThreadsGroup* group = nullptr;   // the scene's threads, when it has any
    int32_t threads = 1;
    m_sphereDirections directions;       // bitmap coordinates to directions
    BitmapPresampledTexture* presampled = nullptr;  // one use held, made on first need
};

class MLWEnvironment : public MBackground {
public:
    explicit MLWEnvironment(LwHostLink* l = nullptr) : link(l) {}
    // An ev_lightwave over the host's fog when the host has it active, else
    // the ordinary build.
    Environment* buildEnvironment(ShaderBuildContext& ctx) override;
    LwHostLink* link;
};

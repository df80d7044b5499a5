#include "shading/environment/lwbackground.h"

#include <cmath>
#include <new>

#include "raytrace/scene/initableset.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/textures/bitmappresampled.h"
#include "shading/textures/textures_bitmap.h"

void BackgroundLw::evaluateAtHit(Rgba& out, RayContext& rc)
{
    Vec3f c{0, 0, 0};
    if (!link || !link->backdrop(rc.direction, c) || !std::isfinite(c.x) || !std::isfinite(c.y) ||
        !std::isfinite(c.z))
        c = Vec3f{0, 0, 0};
    out = Rgba{c.x, c.y, c.z, 1.0f};
}

MLWBackground::MLWBackground(LwHostLink* l) : link(l)
{
    directions.A0 = {1, 0, 0};
    directions.A1 = {0, 1, 0};
    directions.A2 = {0, 0, 1};
    directions.k = float(1.0 / (2.0 * 3.14159265358979323846));
}

MLWBackground::~MLWBackground()
{
    if (presampled) presampled->release();
}

Texture* MLWBackground::buildTexture(ShaderBuildContext& ctx)
{
    if (!link) return MBackground::buildTexture(ctx);
    BackgroundLw* backdrop = ctx.make<BackgroundLw>(link);
    if (!backdrop || !(sampled || ctx.sampledEnvironment)) return backdrop;
    if (!presampled) {
        presampled = new (std::nothrow) BitmapPresampledTexture;
        if (!presampled) return backdrop;
        presampled->retain();
    }
    // The lookup's mapping lives in the pool with it: nothing built here
    // reads the node, which may go while the render runs.
    m_sphereDirections* mapping = ctx.make<m_sphereDirections>(directions);
    if (!mapping) return backdrop;
    BitmapPresampledTexture& b = *presampled;
    b.sourceTexture = backdrop;
    b.sourceMapping = mapping;
    if (!b.hasPixels()) {
        // The texture of an earlier build is gone with its pool: sample again.
        b.invalidate();
        b.setSize(1024, 512);
        b.sourceTexture = backdrop;
        b.sourceMapping = mapping;
        if (!b.buildPresampled(group, threads)) return backdrop;
    }
    if (ctx.initables) {
        // The lookup below reads the bitmap for the whole render, even if the
        // node goes meanwhile: the set holds a use until it is cleared.
        ObjectRef ref;
        ref.assignCounted(&b);
        if (!ctx.initables->add(ref, 0)) return backdrop;
    }
    return ctx.make<TextureBitmapLod>(mapping, &b, MipSampleParams{0.0f, 8});
}

Environment* MLWEnvironment::buildEnvironment(ShaderBuildContext& ctx)
{
    if (!link || !link->environmentActive(ctx)) return MBackground::buildEnvironment(ctx);
    int32_t first = 0, second = 0;
    link->environmentValues(first, second);
    return ctx.make<ev_lightwave>(link->fog(), first, second);
}

// The empty environment, environment tables and the imported scene's fog.
#include "shading/environment/environments.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/ranmar.h"
#include "geometry/raycontext.h"
#include "shading/nodes/shaderbuild.h"

void Environment::apply(Vec3f&, RayContext&) {}

void Environment::applySample(SampleChannels& sample, RayContext& rc)
{
    float* c = sample.slot(slotRGB);
    Vec3f v{c[0], c[1], c[2]};
    apply(v, rc);
    c[0] = v.x;
    c[1] = v.y;
    c[2] = v.z;
}

void Environment::reserved2() {}
bool Environment::reserved3() { return true; }
int32_t Environment::reserved4() { return 0; }

void ev_table::apply(Vec3f& colour, RayContext& rc)
{
    // Each entry works on the colour its predecessor left, so reordering the table can change the
    // result.
    for (int32_t i = 0; i < count; ++i)
        if (entries[i]) entries[i]->apply(colour, rc);
}

ev_table* ev_table::make(ShaderBuildContext& ctx, int32_t n)
{
    if (!ctx.pool || n < 1) return nullptr;
    // The class already holds one entry, so n = 4 adds room for three more pointers. The check for
    // n < 1 above keeps n - 1 from wrapping.
    const size_t bytes = sizeof(ev_table) + sizeof(Environment*) * size_t(n - 1);
    void* p = ctx.pool->allocate(bytes, 8u);
    if (!p) return nullptr;
    ev_table* t = new (p) ev_table();
    t->count = n;
    for (int32_t i = 0; i < n; ++i) t->entries[i] = nullptr;
    return t;
}

// Adding u before truncating rounds at random but right on average: 8 steps at weight 0.3 give
// 2.4, so u = 0.5 yields 2 samples and u = 0.7 yields 3. Weights above 1 count as 1, and the
// result is at least 1.
int32_t ev_lightwave::sampleCount(float weight, float u) const
{
    const float w = std::min(weight, 1.0f);
    return std::max(1, int32_t(float(steps) * w + u));
}

bool ev_lightwave::fog(RayContext& rc, const Vec3f& colour, Vec3f& f, Vec3f& t)
{
    if (!scene || !((flags & ENV_EVERY_RAY) || rc.weight > 0.0f)) return false;
    LwFogEnvironment::Segment s{};
    s.origin = rc.origin;
    s.direction = rc.direction;
    const float u = rc.traceState ? rc.traceState->generator.next() : 0.0f;
    s.samples = sampleCount(rc.weight, u);
    s.footprint = 0.0f;
    if (rc.flags & RC_DIFFERENTIALS) {
        const RayDifferentials* d = rc.differentials();
        // The fourth root of the two squared lengths' product is the geometric mean of the
        // lengths: 2 and 8 give 256^0.25 = 4.
        s.footprint = std::pow(dot(d->dPdx, d->dPdx) * dot(d->dPdy, d->dPdy), 0.25f);
    }
    s.start = rc.traceState ? 20.0f * rc.traceState->sceneEpsilon : 0.0f;
    s.end = rc.t;
    s.colour = colour;
    s.channels[0] = 7;
    s.channels[1] = 6;
    s.depth = rc.traceState ? rc.traceState->depth - 1 : 0;
    f = Vec3f{0, 0, 0};
    t = Vec3f{1, 1, 1};
    scene->integrate(rc, s, f, t);
    return true;
}

void ev_lightwave::apply(Vec3f& colour, RayContext& rc)
{
    Vec3f f, t;
    if (!fog(rc, colour, f, t)) return;
    colour = Vec3f{colour.x * t.x + f.x, colour.y * t.y + f.y, colour.z * t.z + f.z};
}

void ev_lightwave::applySample(SampleChannels& sample, RayContext& rc)
{
    float* c = sample.slot(slotRGB);
    Vec3f f, t;
    if (!fog(rc, Vec3f{c[0], c[1], c[2]}, f, t)) return;
    // The fog is integrated once, for the slotRGB colour, and the same f and t then serve both
    // slots.
    for (int32_t slot : {int32_t(slotRGB), int32_t(slotOther)}) {
        float* x = sample.slot(slot);
        x[0] = x[0] * t.x + f.x;
        x[1] = x[1] * t.y + f.y;
        x[2] = x[2] * t.z + f.z;
    }
    const float m = (t.x + t.y + t.z) / 3.0f;
    // With m = 0.25, an alpha of 0 becomes 0.75 and an alpha of 1 stays 1.
    sample.scalar[0] = std::max(0.0f, 1.0f - m) + m * sample.scalar[0];
}

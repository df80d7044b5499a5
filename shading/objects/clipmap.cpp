/*
 * Tests an inner shape's hits against a texture, in a later step than the intersection itself. The
 * intersection pass just claims the hit for this wrapper, which routes completion to fillHit,
 * where the texture decides between the inner shape's surface and a hole. Sampled points take the
 * same decision in inverseArea, so tracing and area sampling share one rule, cuts.
 */
#include "shading/objects/clipmap.h"

#include <cstring>
#include <new>

#include "raytrace/surface.h"
#include "shading/textures/texture.h"

void sh_clipmap_1::intersect(RayContext& rc)
{
    Shape* before = rc.hitShape;
    first->intersect(rc);
    // A changed hit shape means the inner shape took the hit; otherwise an earlier hit keeps its
    // owner.
    if (rc.hitShape != before) rc.hitShape = this;
}

bool sh_clipmap_1::cuts(RayContext& rc) const
{
    Rgba c{0, 0, 0, 0};
    texture->evaluateAtHit(c, rc);
    // The comparison is strict: at threshold 0.5, a colour of 0.75, 0.75, 0 averages exactly 0.5
    // and stays solid.
    return (c.r + c.g + c.b) / 3.0f > threshold;
}

void sh_clipmap_1::fillHit(RayContext& rc)
{
    // Completing the inner hit may alter the flags and differentials, so both are kept for a cut,
    // where the ray carries on past the hole.
    const uint32_t flags0 = rc.flags;
    RayDifferentials* diff = (rc.flags & RC_DIFFERENTIALS) ? rc.differentials() : nullptr;
    Vec3f savedDiff[4];
    if (diff) {
        savedDiff[0] = diff->dPdx;
        savedDiff[1] = diff->dPdy;
        savedDiff[2] = diff->dDdx;
        savedDiff[3] = diff->dDdy;
    }
    bool filled = false;
    // The mask 0x2c joins 0x4, 0x8 and 0x20, so a hit that needs preparing is also completed
    // first.
    if (textureKind & CLIP_FILL_FIRST) {
        first->fillHit(rc);
        filled = true;
    }
    // The texture reads a copy of the hit with a plain ray's state.
    RayContext probe = rc;
    probe.leaf = nullptr;
    probe.weight = 1.0f;
    probe.flags = RC_INITIAL_FLAGS & ~uint32_t(RC_DIFFERENTIALS);
    probe.t = rc.t;
    if (textureKind & CLIP_PREPARE_HIT) {
        probe.workingNormal = probe.shadingNormal;
        probe.sideWeight = 0.0f;
        probe.flags &= ~uint32_t(0x8104);
        if (probe.hitObject && probe.hitObject->surface) probe.hitObject->surface->prepareHit(probe, nullptr, nullptr);
    }
    if (cuts(probe)) {
        rc.hitObject = &rc.traceState->backgroundObject;
        if (diff) {
            diff->dPdx = savedDiff[0];
            diff->dPdy = savedDiff[1];
            diff->dDdx = savedDiff[2];
            diff->dDdy = savedDiff[3];
        }
        rc.flags = flags0;
        return;
    }
    if (!filled) first->fillHit(rc);
}

float sh_clipmap_1::inverseArea(PathVertex* v)
{
    if (!v) return first->inverseArea(v);
    // The texture at the sampled point, read as at a hit there.
    TraceState ts;
    ts.init(0, 0);
    RayContext probe;
    probe.initBare(&ts);
    probe.point = v->position;
    probe.origin = v->position;
    probe.direction = -v->geometricNormal;
    probe.t = 0.0f;
    probe.geometricNormal = v->geometricNormal;
    probe.shadingNormal = v->shadingNormal;
    probe.workingNormal = v->shadingNormal;
    probe.hitObject = v->object;
    probe.hitShape = v->shape;
    probe.u = v->u;
    probe.v = v->v;
    probe.hitAttribute = v->data;
    // A point inside a hole gets zero instead of the inner shape's value.
    if (cuts(probe)) return 0.0f;
    return first->inverseArea(v);
}

int32_t sh_clipmap_1::typeId() { return TYPE_CLIPMAP; }
int64_t sh_clipmap_1::byteSize() { return sizeof(sh_clipmap_1); }

sh_clipmap_1* newClipMap(ShapePool& pool, Shape* inner, Texture* texture)
{
    if (!inner || !texture) return nullptr;
    void* p = pool.allocate(&pool, sizeof(sh_clipmap_1), alignof(sh_clipmap_1));
    if (!p) return nullptr;
    std::memset(p, 0, sizeof(sh_clipmap_1));
    auto* c = new (p) sh_clipmap_1();
    c->first = inner;
    c->texture = texture;
    // This is the wrapper's own copy of the flags, so setPrefill leaves the texture untouched.
    c->textureKind = int32_t(texture->textureFlags());
    c->threshold = 0.5f;
    return c;
}

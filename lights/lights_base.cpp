// Placement at a time, the colour and shadow helpers, the walk over the
// groups' light lists and the power-proportional pick table.
#include "lights/lights_base.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "geometry/mesh/vertexmap.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/instances.h"
#include "shading/textures/texture.h"

// ---------------------------------------------------------------- motion keys

int32_t LightMotionBlock::channel(int32_t k, const float*& keys) const
{
    keys = nullptr;
    if (k < 0 || k > 2) return 0;
    // A channel without keys owns no bytes: its list would start where the
    // next one (or the block's end) does.
    const int32_t end = k < 2 ? offsets[k + 1] : size;
    if (offsets[k] + int32_t(sizeof(int32_t) + 3 * sizeof(float)) > end) return 0;
    const unsigned char* base = reinterpret_cast<const unsigned char*>(this);
    int32_t n;
    std::memcpy(&n, base + offsets[k], sizeof n);
    if (n <= 0) return 0;
    keys = reinterpret_cast<const float*>(base + offsets[k] + sizeof(int32_t));
    return n;
}

bool LightPosBase::channelAt(int32_t k, float time, Vec3f& out) const
{
    if (!(flags & LF_ANIMATED) || !motion) return false;
    const float* keys;
    const int32_t n = motion->channel(k, keys);
    if (n <= 0) return false;
    if (n == 2 || n == 3) {
        // Two or three keys are the light's places over the shutter: the
        // first at its opening, the last at its close (three: the middle one
        // at its centre). The path of four or more keys runs from the second
        // key to the last but one, the end keys giving the tangents there;
        // so these few keys get mirrored neighbours, which make the path
        // straight through each end key.
        float padded[5 * 3];
        for (int32_t c = 0; c < 3; ++c) {
            padded[c] = 2.0f * keys[c] - keys[3 + c];
            for (int32_t i = 0; i < n; ++i) padded[3 * (i + 1) + c] = keys[3 * i + c];
            padded[3 * (n + 1) + c] = 2.0f * keys[3 * (n - 1) + c] - keys[3 * (n - 2) + c];
        }
        motionPathPoint(time, padded, n + 2, out);
        return true;
    }
    motionPathPoint(time, keys, n, out);
    return true;
}

bool LightPosBase::positionAt(Vec3f& out, float time)
{
    if (!channelAt(0, time, out)) out = position;
    return true;
}

LightMotionSource::~LightMotionSource()
{
    for (LightKeyChannel& c : channels) std::free(c.keys);
}

template <class Base>
bool LowLevelAnimTools<Base>::isAnimated(const LightMotionSource& source)
{
    for (const LightKeyChannel& c : source.channels)
        for (int32_t i = 1; i < c.count; ++i)
            if (std::memcmp(c.keys + 3 * i, c.keys, 3 * sizeof(float)) != 0) return true;
    return false;
}

template <class Base>
size_t LowLevelAnimTools<Base>::getChannel(const LightMotionSource& source, int32_t k, unsigned char* out)
{
    const LightKeyChannel& c = source.channels[k];
    bool constant = true;
    for (int32_t i = 1; i < c.count && constant; ++i)
        constant = std::memcmp(c.keys + 3 * i, c.keys, 3 * sizeof(float)) == 0;
    const int32_t n = constant && c.count > 0 ? 1 : c.count;
    std::memcpy(out, &n, sizeof n);
    if (constant && c.count > 0) std::memcpy(out + sizeof n, c.keys + 3 * (c.count / 2), 3 * sizeof(float));
    else if (c.count > 0) std::memcpy(out + sizeof n, c.keys, size_t(c.count) * 3 * sizeof(float));
    return sizeof n + size_t(n) * 3 * sizeof(float);
}

template class LowLevelAnimTools<LightPosBase>;

// ---------------------------------------------------------------- helpers

void LightPos::initPoint(const Vec3f& pos, const Vec3f& colour)
{
    flags = LF_CAST_SHADOWS | (flags & LF_ANIMATED);
    color = colour;
    colorTexture = nullptr;
    position = pos;
}

namespace {

// Puts a context's direction back however the evaluation ends.
struct DirectionRestore {
    RayContext& rc;
    Vec3f direction;
    ~DirectionRestore() { rc.direction = direction; }
};

}  // namespace

void LightPos::applyColor(RayContext& rc, Vec3f& rgb) const
{
    if ((flags & LF_COLOR_TEXTURED) && colorTexture) {
        Rgba t;
        const auto* pl = rc.traceState ? static_cast<const Placement*>(rc.traceState->lightPlacement) : nullptr;
        if (pl && (colorTexture->textureFlags() & TF_EMISSION_DIRECTION)) {
            // A light placed by an instance or a moving placement reads its
            // emission table along the direction in its own frame.
            DirectionRestore restore{rc, rc.direction};
            rc.direction = normalize(pl->directionToNode(rc.direction));
            colorTexture->evaluateAtHit(t, rc);
        } else {
            colorTexture->evaluateAtHit(t, rc);
        }
        rgb = Vec3f{rgb.x * t.r, rgb.y * t.g, rgb.z * t.b};
    } else {
        rgb = Vec3f{rgb.x * color.x, rgb.y * color.y, rgb.z * color.z};
    }
}

void LightPos::applyColorAndShadow(RayContext& shadow, Vec3f& rgb) const
{
    applyColor(shadow, rgb);
    if (!((rgb.x + rgb.y + rgb.z) / 3.0f > 0.0f)) return;
    if (!(flags & LF_CAST_SHADOWS) || !(shadow.flags & RC_INITIAL2)) return;
    Octree* o = shadow.traceState->octree;
    if (!o) return;
    shadow.setShadowDistance(shadow.t);
    Octree::traceShadow(o, shadow, rgb);
}

float LightPos::aimShadowRay(RayContext& shadow)
{
    Vec3f p;
    positionAt(p, shadow.traceState->time);
    p = placedPoint(shadow.traceState, p);
    const Vec3f v = p - shadow.origin;
    const float d = length(v);
    shadow.direction = d > 0.0f ? v / d : v;
    shadow.t = d;
    return d;
}

void LightPos::setColorTexture(Texture* t)
{
    if (!t || (flags & LF_COLOR_TEXTURED)) return;
    Vec3f dir;
    float mean;
    if (directionFrom(Vec3f{0, 0, 0}, dir, 0.5f)) {
        // A light at infinity: the texture's value along the light's direction.
        Rgba c;
        t->evaluate(c, dir);
        mean = (c.r + c.g + c.b) / 3.0f;
    } else {
        mean = t->meanValue();
    }
    colorTexture = t;
    colorMean = mean;
    flags |= LF_COLOR_TEXTURED;
}

void LightPos::setColorTextureWithMean(Texture* t, float mean)
{
    colorTexture = t;
    colorMean = mean;
    flags |= LF_COLOR_TEXTURED;
}

bool LightPosOri::orientationAt(Mat3f& out, float time)
{
    Vec3f angles, scale;
    const bool rotating = channelAt(1, time, angles);
    const bool scaling = channelAt(2, time, scale);
    if (!rotating && !scaling) {
        out = orientation;
        return true;
    }
    if (rotating) {
        out = Mat3f::fromAngles(angles.x, angles.y, angles.z);
        if (!scaling) scale = orientation.rowLengths();
    } else {
        out = orientation;
        out.normalizeRows();
    }
    out.scaleRows(scale);
    return true;
}

void transformPoint(const Placement& placement, Vec3f& point) { point = placement.toWorld(point); }

Vec3f placedPoint(const TraceState* ts, const Vec3f& p)
{
    const auto* pl = ts ? static_cast<const Placement*>(ts->lightPlacement) : nullptr;
    return pl ? pl->toWorld(p) : p;
}

Vec3f placedDirection(const TraceState* ts, const Vec3f& d)
{
    const auto* pl = ts ? static_cast<const Placement*>(ts->lightPlacement) : nullptr;
    if (!pl) return d;
    const Vec3f w = (d.x * pl->scale.x) * pl->rotation[0] + (d.y * pl->scale.y) * pl->rotation[1] +
                    (d.z * pl->scale.z) * pl->rotation[2];
    const float len = length(w);
    return len > 0.0f && std::isfinite(len) ? w / len : d;
}

void startShadowContext(RayContextD& shadow, const RayContext& hit)
{
    RayContext& s = shadow.rc;
    s.initBare(hit.traceState);
    s.origin = hit.point;
    s.direction = hit.workingNormal;
    RayContext::initSecondary(s, hit);
}

AdaptiveSampleSettings defaultLightSampling() { return AdaptiveSampleSettings{100, 100, 0.0f}; }


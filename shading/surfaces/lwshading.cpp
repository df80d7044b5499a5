/*
 * Turns a ray hit into the host's node, texture and shader records and shades the shader record
 * into sample channels. For a shader, shade calls evaluate, which lays down the template, overlays
 * the channel textures, writes the hit over that and lets the plug-ins change the record;
 * shadeLwShaderRecord then traces and sums what it asks for. The three record fills share one
 * CommonFill, so they agree on spaces, corners and weights. Separately, LwFrameStacks keeps one
 * stack of frames per thread slot, which resize must set up before push has any effect.
 */
#include "shading/surfaces/lwshading.h"

#include <cmath>
#include <cstring>
#include <new>

#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/shape.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_glass.h"
#include "shading/textures/texture.h"

// ------------------------------------------------------------ frame stacks

void LwFrameStacks::release()
{
    // delete[] accepts null, so this also clears up after a resize that stopped halfway. The reset
    // below makes a second call harmless.
    for (int32_t i = 0; i < count_; ++i) delete[] stacks_[i].frames;
    delete[] stacks_;
    stacks_ = nullptr;
    count_ = 0;
}

bool LwFrameStacks::resize(int32_t threads, int32_t capacity)
{
    // The old stacks go first, so a refused or failed resize leaves no stacks at all rather than
    // the former ones.
    release();
    if (threads < 1 || capacity < 1) return false;
    Stack* s = new (std::nothrow) Stack[threads];
    if (!s) return false;
    // Each entry gets a null frames pointer before count_ covers it; otherwise release would
    // delete uninitialised pointers when an allocation below fails. A top of -1 means empty.
    for (int32_t i = 0; i < threads; ++i) s[i] = Stack{nullptr, -1, capacity};
    stacks_ = s;
    count_ = threads;
    for (int32_t i = 0; i < threads; ++i) {
        // Indices 0 to capacity are all valid, hence one entry more than the capacity.
        s[i].frames = new (std::nothrow) LwFrame*[static_cast<size_t>(capacity) + 1]();
        if (!s[i].frames) {
            release();
            return false;
        }
    }
    return true;
}

bool LwFrameStacks::push(int32_t slot, LwFrame* frame)
{
    if (slot < 0 || slot >= count_) return false;
    Stack& s = stacks_[slot];
    // The top goes on counting past the capacity although the frame is not stored, so that each
    // push still pairs with one pop. With capacity 1, a third push sets top to 2 and top() gives
    // null; the next pop brings the second frame back.
    ++s.top;
    if (s.top <= s.capacity) s.frames[s.top] = frame;
    return true;
}

void LwFrameStacks::pop(int32_t slot)
{
    if (slot < 0 || slot >= count_) return;
    // A pop on an empty stack changes nothing, so top never falls below -1.
    if (stacks_[slot].top >= 0) --stacks_[slot].top;
}

LwFrame* LwFrameStacks::top(int32_t slot) const
{
    if (slot < 0 || slot >= count_) return nullptr;
    const Stack& s = stacks_[slot];
    if (s.top < 0 || s.top > s.capacity) return nullptr;
    return s.frames[s.top];
}

// ------------------------------------------------------------ record fills

namespace {

void put3(double out[3], const Vec3f& v)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

void neg3(double v[3])
{
    for (int i = 0; i < 3; ++i) v[i] = -v[i];
}

// What the three records share, gathered once from the hit.
struct CommonFill {
    Vec3f objectPoint, worldPoint, origin, geometricNormal, workingNormal;
    double distance, cosine, sideWeight, spot;
    uint64_t hostValue, polygon;
    uint64_t vertexIds[4];
    float weights[4];
    float positions[12];
    double toWorld[9], toObject[9];

    CommonFill(const VertexLwSpecialMap* map, const RayContext& rc)
    {
        // The unit placement makes object space equal to world space when there is no host object.
        BoxPlacement p{{0, 0, 0}, {1, 1, 1}, Mat3f::identity()};
        if (map && map->hostObject) p = map->hostObject->placement();
        worldPoint = rc.point;
        objectPoint = toBoxLocalPoint(p, rc.point);
        origin = rc.origin;
        geometricNormal = rc.geometricNormal;
        workingNormal = rc.workingNormal;
        distance = rc.t > 0.0f ? rc.t : 0.0;
        cosine = std::fabs(dot(rc.shadingNormal, rc.direction));
        sideWeight = rc.sideWeight;
        hostValue = map ? map->hostValue : 0;
        // Object to world: rotation rows scaled; world to object: the
        // transposed rotation with the inverse scale.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // With no rotation and a scale of 2 along x, toWorld[0] is 2 and toObject[0] is
                // 0.5. A zero scale has no inverse; its column becomes 0 instead of a division by
                // zero.
                toWorld[3 * i + j] = double(p.rotation.m[i][j]) * p.scale[i];
                toObject[3 * i + j] = p.scale[j] != 0.0f ? double(p.rotation.m[j][i]) / p.scale[j] : 0.0;
            }
        const uint64_t t = rc.hitAttribute;
        // The map holds three entries per triangle: triangle 5 reads entries 15, 16 and 17, and
        // takes its polygon from entry 15.
        for (int k = 0; k < 3; ++k) vertexIds[k] = map ? map->word(3 * t + uint64_t(k), 2) : 0;
        vertexIds[3] = vertexIds[0];
        polygon = map ? map->word(3 * t, 1) : 0;
        // The weights follow the order of the vertex ids and sum to 1: u = 0.2 and v = 0.3 give
        // 0.2, 0.3, 0.5 and 0.
        weights[0] = rc.u;
        weights[1] = rc.v;
        weights[2] = 1.0f - rc.u - rc.v;
        weights[3] = 0.0f;
        std::memset(positions, 0, sizeof positions);
        if (rc.hitShape) {
            // The corner query takes a context that is not const; a copy keeps the caller's
            // unchanged.
            RayContext copy = rc;
            if (copy.hitShape->hitTriangleCorners(copy, positions) > 0)
                std::memcpy(positions + 9, positions, 3 * sizeof(float));
        }
        spot = 0.0;
        if (rc.flags & RC_DIFFERENTIALS) {
            const RayDifferentials* d = const_cast<RayContext&>(rc).differentials();
            // Comparing squared lengths leaves one root to take: footprints of length 4 and 3 give
            // a spot of 2.
            const float m = std::fmax(lengthSquared(d->dPdx), lengthSquared(d->dPdy));
            spot = 0.5 * std::sqrt(double(m));
        }
    }
};

// The ray fill of the node and shader records, through their fields.
template <class R>
void rayFill(R& r, const RayContext& rc, LwFrame* frame, void* caller, uint64_t hostValue)
{
    put3(r.direction, rc.direction);
    const int32_t depth = rc.traceState ? rc.traceState->depth : 0;
    // Reads the record's flags as they arrive, so they must be set before this call. With bit 0
    // clear the depth is one less: trace depth 3 is stored as 2, and depth 1 as 0 with LWF_PRIMARY
    // in place of a source item.
    const bool first = (r.flags & 1u) != 0;
    r.depth = first ? depth : depth - 1;
    if (first || depth > 1)
        r.sourceItem = hostValue;
    else
        r.flags |= LWF_PRIMARY;
    if (dot(rc.shadingNormal, rc.direction) > 0.0f) {
        r.flags |= LWF_BACK_SIDE;
        neg3(r.geometricNormal);
        neg3(r.workingNormal);
        if (!(r.flags & LWF_KEEP_NORMALS)) r.flags |= LWF_BACK_FLIPPED;
    }
    // Either bit alone marks the back side; both together or neither leave the flag as the normal
    // test set it.
    const uint32_t side = rc.flags & 0x104u;
    if (side != 0 && side != 0x104u) r.flags |= LWF_BACK_SIDE;
    // Must follow the flip above, or the copy would keep the unflipped normal.
    std::memcpy(r.workingNormalCopy, r.workingNormal, sizeof r.workingNormalCopy);
    // Clearing the whole slot first matters in 32-bit builds, where the pointer fills only half of
    // it.
    r.traceState.slot = 0;
    r.traceState.p = rc.traceState;
    // Without a trace state the pixel, sub-pixel and sample fields keep what the record held
    // before.
    if (rc.traceState) {
        r.sampleIndex = static_cast<int32_t>(rc.traceState->imageSample[2]);
        const float x = rc.traceState->imageSample[0], y = rc.traceState->imageSample[1];
        r.pixelX = static_cast<int32_t>(std::floor(x));
        r.pixelY = static_cast<int32_t>(std::floor(y));
        // Subtracting the floor keeps the fraction from 0 up to 1 for negative positions too:
        // -0.25 lies in pixel -1 at 0.75.
        r.subPixelX = x - std::floor(x);
        r.subPixelY = y - std::floor(y);
    }
    r.frame.slot = 0;
    r.frame.p = frame;
    r.caller.slot = 0;
    r.caller.p = caller;
    if (rc.weight <= 0.0f) r.flags |= LWF_NO_WEIGHT;
    if (rc.flags & 2u) r.flags |= LWF_REFUSES_LIGHT;
}

}  // namespace

namespace {

// The hit fields the node, texture and shader records share by name (the
// side weight sits in a field of its own name in each).
template <class Record>
void fillCommon(Record& r, const CommonFill& c, const RayContext& rc)
{
    put3(r.objectPoint, c.objectPoint);
    put3(r.worldPoint, c.worldPoint);
    put3(r.geometricNormal, c.geometricNormal);
    put3(r.workingNormal, c.workingNormal);
    put3(r.rayOrigin, c.origin);
    r.distance = c.distance;
    // Without differentials the spot size set earlier, by the host object or the template, stays
    // in place.
    if (rc.flags & RC_DIFFERENTIALS) r.spotSize = c.spot;
    r.cosine = c.cosine;
    std::memcpy(r.objectToWorld, c.toWorld, sizeof c.toWorld);
    std::memcpy(r.worldToObject, c.toObject, sizeof c.toObject);
    r.hostValue = c.hostValue;
    std::memcpy(r.vertexIds, c.vertexIds, sizeof c.vertexIds);
    std::memcpy(r.weights, c.weights, sizeof c.weights);
    std::memcpy(r.vertexPositions, c.positions, sizeof c.positions);
    r.polygonId = c.polygon;
}

}  // namespace

void prepareLwTextureHit(const VertexLwSpecialMap* map, LwFrame* frame, void* caller, LwNodeRecord& r)
{
    if (!frame || !frame->hit) return;
    // The host object initialises the record first, so the hit's values written below win over its
    // own, and the flags it leaves are those rayFill reads.
    if (map && map->hostObject) map->hostObject->initNodeRecord(r);
    const RayContext& rc = *frame->hit;
    const CommonFill c(map, rc);
    fillCommon(r, c, rc);
    r.sideWeight = c.sideWeight;
    rayFill(r, rc, frame, caller, c.hostValue);
}

void prepareLwTextureHitAxes(const VertexLwSpecialMap* map, LwFrame* frame, LwTextureRecord& r, RayContext& rc)
{
    if (map && map->hostObject) map->hostObject->initTextureRecord(r);
    const CommonFill c(map, rc);
    fillCommon(r, c, rc);
    r.sideWeight = c.sideWeight;
    BoxPlacement p{{0, 0, 0}, {1, 1, 1}, Mat3f::identity()};
    if (map && map->hostObject) p = map->hostObject->placement();
    // The normal is turned into object space for this axis, so it follows the object when that
    // rotates, while worldAxis does not.
    r.objectAxis = dominantAxis(toBoxLocalDirection(p, rc.geometricNormal));
    r.worldAxis = dominantAxis(rc.geometricNormal);
    put3(r.direction, rc.direction);
    r.frame.slot = 0;
    r.frame.p = frame;
}

void prepareLwShaderHit(const VertexLwSpecialMap* map, LwFrame* frame, void* caller, LwShaderRecord& r)
{
    // Without a hit the record stays as it was. No host object initialises this record; its
    // starting values, flags included, come from evaluate.
    if (!frame || !frame->hit) return;
    const RayContext& rc = *frame->hit;
    const CommonFill c(map, rc);
    fillCommon(r, c, rc);
    r.bump = c.sideWeight;
    rayFill(r, rc, frame, caller, c.hostValue);
}

// ------------------------------------------------------------ channels

uint32_t fillLwChannels(const LwShaderRecord& templ, Texture* const textures[kLwChannelTextures], RayContext& rc,
                        LwShaderRecord& r)
{
    // Every channel without a texture keeps the template's value.
    r = templ;
    if (!textures) return 0;
    Rgba v{};
    // True only when texture i exists; v then holds its value at the hit. Callers must use v
    // before the next call overwrites it.
    auto at = [&](int32_t i) {
        if (!textures[i]) return false;
        textures[i]->evaluateAtHit(v, rc);
        return true;
    };
    if (at(0)) put3(r.colour, v.rgb());
    // The order is the channel numbering: entry k takes texture k + 1, so texture 6 drives the
    // refraction index. Only the red component counts.
    double* scalars[13] = {&r.luminosity,      &r.diffuse,         &r.specular,   &r.mirror,
                           &r.transparency,    &r.refractionIndex, &r.bump,       &r.translucency,
                           &r.colourHighlight, &r.colourFilter,    &r.additiveTransparency,
                           &r.reflectionBlur,  &r.refractionBlur};
    for (int32_t i = 0; i < 13; ++i)
        if (at(1 + i)) *scalars[i] = v.r;
    // Textures 14 to 17. The flag is what later switches the tint on, so a missing texture means
    // no tint rather than a black one.
    struct {
        double* out;
        uint32_t flag;
    } colours[4] = {{r.diffuseColour, LWC_DIFFUSE_COLOUR},
                    {r.specularColour, LWC_SPECULAR_COLOUR},
                    {r.reflectionColour, LWC_REFLECTION_COLOUR},
                    {r.transparencyColour, LWC_TRANSPARENCY_COLOUR}};
    uint32_t flags = 0;
    for (int32_t i = 0; i < 4; ++i)
        if (at(14 + i)) {
            put3(colours[i].out, v.rgb());
            flags |= colours[i].flag;
        }
    return flags;
}

// ------------------------------------------------------------ shading

float lwSpecularExponent(double glossiness) { return static_cast<float>(std::exp2(10.0 * glossiness + 2.0)); }

void blendColorFilter(Vec3f& colour, float amount, const Vec3f& base)
{
    // The negated test also turns away a NaN amount. An amount of 0.5 with a base of 0.5 scales
    // the colour by 0.75; an amount of 1 multiplies it fully by the base.
    if (!(amount > 0.0f)) return;
    for (int i = 0; i < 3; ++i) colour[i] = (1.0f - amount) * colour[i] + amount * (colour[i] * base[i]);
}

namespace {

Vec3f vec(const double v[3]) { return {float(v[0]), float(v[1]), float(v[2])}; }

Vec3f mul(const Vec3f& a, const Vec3f& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

void setSlot(SampleChannels& s, int32_t k, const Vec3f& c)
{
    float* p = s.slot(k);
    p[0] = c.x;
    p[1] = c.y;
    p[2] = c.z;
}

Vec3f getSlot(const SampleChannels& s, int32_t k)
{
    const float* p = s.slot(k);
    return {p[0], p[1], p[2]};
}

void addSlot(SampleChannels& s, int32_t k, const Vec3f& c) { setSlot(s, k, getSlot(s, k) + c); }

}  // namespace

float shadeLwShaderRecord(const LwShadeSettings& settings, RayContext& rc, const LwShaderRecord& r, uint32_t flags,
                          SampleChannels& samples)
{
    // Each part below writes its own slot and adds the same light to slotRGB, which thus holds the
    // running sum. The return value is 1 unless transparency gets shaded, in which case it is the
    // transparency.
    samples.reset(1.0f);
    // The triples written below start from black whatever the layout keeps.
    for (int32_t k : {slotRGB, slotTexture, slotDirect, slotReflection, slotRefraction, slotLuminosity, slotOther})
        setSlot(samples, k, {0, 0, 0});
    float result = 1.0f;
    const Vec3f colour = vec(r.colour);
    // Read once, so each part scales the original weight and not one already reduced by another
    // part.
    const float w = rc.weight;
    if (r.replacement < 1.0) {
        setSlot(samples, slotTexture, colour);
        if (r.luminosity > 0.0) setSlot(samples, slotLuminosity, colour * float(r.luminosity));
        if (r.diffuse > 0.0) {
            Vec3f d{0, 0, 0};
            {
                // The inner braces end this weight before translucency sets its own.
                ScopedWeight sw(rc, w * float(r.diffuse));
                rc.directDiffuse(d);
            }
            if (flags & LWC_DIFFUSE_COLOUR) d = mul(d, vec(r.diffuseColour));
            d *= float(r.diffuse);
            if (r.translucency > 0.0) {
                Vec3f back{0, 0, 0};
                ScopedWeight sw(rc, w * float(r.translucency));
                // The lights are summed for the other side of the hit; the second flip puts the
                // context back for the specular, mirror and glass parts that follow.
                rc.flipHitSide();
                rc.directDiffuse(back);
                rc.flipHitSide();
                // Light from behind is scaled by translucency alone, as the diffuse amount and
                // tint were applied before. It is reached only with a diffuse amount above 0.
                d += back * float(r.translucency);
            }
            // This slot keeps the light without the surface colour, which sits in slotTexture;
            // only the sum gets their product.
            setSlot(samples, slotDirect, d);
            addSlot(samples, slotRGB, mul(d, colour));
        }
        if (r.specular > 0.0) {
            s_reflect_lw spec(lwSpecularExponent(r.glossiness));
            Vec3f c{0, 0, 0};
            spec.shadeColor(rc, c, nullptr);
            // The order is tint, then blend towards the surface colour, then amount; mirror and
            // transparency follow it too.
            if (flags & LWC_SPECULAR_COLOUR) c = mul(c, vec(r.specularColour));
            blendColorFilter(c, float(r.colourHighlight), colour);
            c *= float(r.specular);
            setSlot(samples, slotOther, c);
            addSlot(samples, slotRGB, c);
        }
        if (r.mirror > 0.0) {
            Vec3f c{0, 0, 0};
            ScopedWeight sw(rc, w * float(r.mirror));
            if (r.reflectionBlur > 0.0) {
                s_astatreflect blur(SF_DEFAULT, nullptr, float(r.reflectionBlur), settings.blurSampling);
                uint32_t& f = blur.flags;
                // Mode 2 clears a set of flag bits and turns direct lights on, mode 0 only turns
                // them off, and any other mode only turns them on.
                if (settings.blurMode == 2)
                    f = (f & 0xFFC67FFFu) | SF_DIRECT_LIGHTS;
                else if (settings.blurMode != 0)
                    f |= SF_DIRECT_LIGHTS;
                else
                    f &= ~uint32_t(SF_DIRECT_LIGHTS);
                blur.shadeColor(rc, c, nullptr);
            } else {
                SurfaceMirror m;
                m.shadeColor(rc, c, nullptr);
            }
            if (flags & LWC_REFLECTION_COLOUR) c = mul(c, vec(r.reflectionColour));
            blendColorFilter(c, float(r.colourFilter), colour);
            c *= float(r.mirror);
            setSlot(samples, slotReflection, c);
            addSlot(samples, slotRGB, c);
        }
        if (r.transparency > 0.0) {
            Vec3f c{0, 0, 0};
            ScopedWeight sw(rc, w * float(r.transparency));
            s_glass2 glass(SF_DEFAULT, nullptr, float(r.refractionIndex));
            if (r.refractionBlur > 0.0) {
                // The blur works through a pointer to glass, so glass must be declared before it
                // and outlive it.
                s_blur2 blur(&glass, settings.blurSampling, nullptr, float(r.refractionBlur), 6);
                blur.shadeColor(rc, c, nullptr);
            } else {
                glass.shadeColor(rc, c, nullptr);
            }
            if (flags & LWC_TRANSPARENCY_COLOUR) c = mul(c, vec(r.transparencyColour));
            blendColorFilter(c, float(r.colourFilter), colour);
            c *= float(r.transparency);
            setSlot(samples, slotRefraction, c);
            addSlot(samples, slotRGB, c);
            // The scalar is the opposite of the returned value: transparency 0.3 stores 0.7 here
            // and returns 0.3.
            samples.scalar[0] = 1.0f - float(r.transparency);
            result = float(r.transparency);
        }
    }
    if (r.replacement > 0.0) {
        const float a = float(r.replacement);
        // All colour slots fade, the sum included, and the replacement then enters both slotOther
        // and the sum, so the parts stay in step with it. With a = 0.25, a sum of 1 and a
        // replacement of 2 give 0.75 + 0.5 = 1.25.
        for (int32_t k = 0; k < sampleColourSlots; ++k) setSlot(samples, k, getSlot(samples, k) * (1.0f - a));
        const Vec3f add = vec(r.replacementColour) * a;
        addSlot(samples, slotOther, add);
        addSlot(samples, slotRGB, add);
    }
    return result;
}

// ------------------------------------------------------------ layered results

void layeredToSamples(const float v[13], SampleChannels& samples)
{
    samples.clear();
    setSlot(samples, slotRGB, {0, 0, 0});
    // The last value takes light away from the first two triples only: at 0.25 a direct value of
    // 0.8 is stored as 0.6, while reflection and refraction go in unscaled.
    const float t = v[12];
    samples.scalar[0] = 1.0f - t;
    const Vec3f d = Vec3f{v[0], v[1], v[2]} * (1.0f - t);
    const Vec3f s = Vec3f{v[3], v[4], v[5]} * (1.0f - t);
    const Vec3f refl{v[6], v[7], v[8]};
    const Vec3f refr{v[9], v[10], v[11]};
    setSlot(samples, slotDirect, d);
    setSlot(samples, slotOther, s);
    setSlot(samples, slotRefraction, refr);
    setSlot(samples, slotReflection, refl);
    setSlot(samples, slotRGB, d + s + refr + refl);
}

void layeredToColor(const float v[13], Vec3f& colour)
{
    const float t = v[12];
    // The same sum that layeredToSamples puts into slotRGB, without filling the other slots.
    for (int i = 0; i < 3; ++i) colour[i] = (v[i] + v[3 + i]) * (1.0f - t) + v[6 + i] + v[9 + i];
}

void layeredRefraction(const float v[13], Vec3f& colour)
{
    colour = Vec3f{v[9], v[10], v[11]} * v[12];
}

// ------------------------------------------------------------ shader access

int64_t LwShaderAccess::evaluate(LwFrame& frame, void* caller, LwShaderRecord& r)
{
    // The result is -1 for no hit or a plug-in run that reports failure, else the tint flags. The
    // 64-bit type keeps any 32-bit flag value from looking negative.
    if (!frame.hit) return -1;
    uint32_t flags = 0;
    // Without a template the record is zeroed: all amounts are 0, and rayFill finds no stale flag
    // bits.
    if (template_)
        flags = fillLwChannels(*template_, channels, *frame.hit, r);
    else
        std::memset(&r, 0, sizeof r);
    // Comes after the template, whose copy would overwrite the hit's fields, and before the
    // plug-ins, which need to see them.
    prepareLwShaderHit(map_, &frame, caller, r);
    if (run_ && !run_(shaders_, r)) return -1;
    return flags;
}

bool LwShaderAccess::shade(LwFrame& frame, void* caller, SampleChannels& samples, float* transparency)
{
    // Left uninitialised because evaluate writes all of it whenever there is a hit.
    LwShaderRecord r;
    const int64_t flags = evaluate(frame, caller, r);
    // On failure neither samples nor transparency has been touched.
    if (flags < 0) return false;
    const float t = shadeLwShaderRecord(settings, *frame.hit, r, static_cast<uint32_t>(flags), samples);
    if (transparency) *transparency = t;
    return true;
}

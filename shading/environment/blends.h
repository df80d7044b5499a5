// Names: b_ blend; total nothing passes, ss one side only, superficial textured, dside one per side, hybrid in turn.
//
// Blends: how much light passes an object.
//
// Every object of a group carries a blend beside its surface, stored as the
// object's creator data; the shadow walk asks it through the ShadowTransmitter
// interface at each hit and multiplies the carried colour by its factor. A
// blend answering false has made the weight zero: nothing passes.
#pragma once

#include <cstdint>

#include "core/vecmath.h"
#include "raytrace/shadow.h"

struct RayContext;
class Texture;

struct BlendQuery {
    RayContext& context;
    Vec3f& weight;
};

class Blend : public ShadowTransmitter {
public:
    // Multiplies (or sets) the query's weight; false when nothing passes.
    virtual bool factor(BlendQuery& q, float distance);
    // The shadow walk's call: the context's t is the hit distance during
    // factor, the segment start the distance.
    bool transmit(ShadowRecord& rec, float segmentStart) override;

protected:
    ~Blend() = default;
};

// The flag gate of the blends that carry flags (0x400 refracts, 0x800
// reflects, 0x1000 plainly transparent): false for a caustics-receiving ray
// (context 0x200000) at a refracting layer, and for a context with 0x800 at
// a layer that is not plainly transparent.
bool blendGate(uint32_t blendFlags, const RayContext& rc);

class b_filter : public Blend {
public:
    explicit b_filter(Blend* i) : inner(i) {}
    Blend* inner;
};

class b_filter2 : public b_filter {
public:
    b_filter2(Blend* a, Blend* b) : b_filter(a), second(b) {}
    Blend* second;
};

// Nothing passes.
class b_total : public Blend {
public:
    bool factor(BlendQuery& q, float distance) override;
};

// Passes unchanged from the side of sign `side`, nothing from the other.
class b_sstotal final : public b_total {
public:
    explicit b_sstotal(int8_t s) : side(s) {}
    bool factor(BlendQuery& q, float distance) override;
    int8_t side;
};

// The weight times a texture at the hit.
class b_superficial final : public Blend {
public:
    b_superficial(uint32_t f, Texture* t, int8_t s) : flags(f), texture(t), sign(s) {}
    bool factor(BlendQuery& q, float distance) override;
    uint32_t flags;
    Texture* texture;
    int8_t sign;
};

class b_sssuperficial final : public Blend {
public:
    b_sssuperficial(uint32_t f, Texture* t, int8_t s, int8_t sd) : flags(f), texture(t), sign(s), side(sd) {}
    bool factor(BlendQuery& q, float distance) override;
    uint32_t flags;
    Texture* texture;
    int8_t sign;
    int8_t side;
};

// The weight times F x scale + offset, F the dielectric reflectance at the hit.
class b_fresnel final : public Blend {
public:
    b_fresnel(uint32_t f, float s, float o, float n) : flags(f), scale(s), offset(o), ior(n) {}
    bool factor(BlendQuery& q, float distance) override;
    uint32_t flags;
    float scale, offset, ior;
};

// Absorption over the distance travelled, per channel.
class b_partial final : public Blend {
public:
    b_partial(uint32_t f, const Vec3f& l) : flags(f), length(l) {}
    bool factor(BlendQuery& q, float distance) override;
    uint32_t flags;
    Vec3f length;
};

// Dissolved instances; other hits take the inner blend.
class b_dissolve final : public b_filter {
public:
    b_dissolve(Blend* i, uint32_t f, float d) : b_filter(i), flags(f), dissolve(d) {}
    bool factor(BlendQuery& q, float distance) override;
    uint32_t flags;
    float dissolve;
};

// The front blend for hits with Ng . D > 0, the back blend (on the turned
// frame) otherwise.
class b_dside final : public b_filter2 {
public:
    using b_filter2::b_filter2;
    bool factor(BlendQuery& q, float distance) override;
};

// The first blend, then the second on what passed.
class b_hybrid final : public b_filter2 {
public:
    using b_filter2::b_filter2;
    bool factor(BlendQuery& q, float distance) override;
};

// The unpolarised dielectric reflectance used by the blends and textures:
// 0 (not 1) beyond the critical angle.
float fresnelReflectance(float c, float n);

// Names: s_ surface; hybrid a mix of entries, dside two-sided, mlt the Metropolis engine's, _lw LightWave-style.
//
// Layered and switching surfaces: lists of entry surfaces combined by weight,
// by a Fresnel term, by a coat amount, by the side of the geometry, by a
// colour mask, or chosen for the Metropolis engine.
//
// Entry surfaces are not owned: every surface lives in the scene's object
// pool. A hybrid and its entries are allocated in one block of that pool by
// the `create` functions; entries are never changed while rendering.
//
// The lead entry is the diffuse layer, the last entry that answers a diffuse
// texture (entry 0 when none does); the stored intensity, emission at a
// point, photon deposits and the diffuse texture are its answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "core/pool.h"
#include "shading/surfaces/surface.h"

class Texture;

// The operations every entry-list hybrid shares.
class SurfaceHybridBase : public Surface {
public:
    float storedIntensity() override;
    void emissionAt(RayContext& rc, void** record, Vec3f& colour) override;
    void photonDeposit(RayContext& rc, const Vec3f& power) override;
    float scatteringLength() override;
    Surface* subsurface() override;
    Texture* diffuseTexture() override;
    void setFlags(uint32_t mask, uint8_t mode) override;
    uint32_t capabilityFlags() override;
    LemSurfaceInfo* emissionInfo() override;

    virtual Surface* entrySurface(int32_t i) const = 0;
    // Notes the lead entry; called once the entries are set.
    void noteLead();

    uint16_t count = 0;
    uint16_t lead = 0;

protected:
    Surface* leadSurface() const { return entrySurface(lead); }
};

// Entries stored behind the object in its pool block.
template <class Entry>
class SurfaceHybridData : public SurfaceHybridBase {
public:
    Surface* entrySurface(int32_t i) const override { return entries[i].surface; }
    Entry* entries = nullptr;
};

// The hybrid of type H and its n entries in one block of the pool, the
// entries copied in; null when the pool is exhausted.
template <class H, class... Args>
H* newHybridBlock(MultiAllocator<char>& pool, const typename H::Entry* src, size_t n, size_t room, Args&&... args)
{
    const size_t head = (sizeof(H) + alignof(typename H::Entry) - 1) / alignof(typename H::Entry) *
                        alignof(typename H::Entry);
    char* block = pool.alloc(head + room * sizeof(typename H::Entry));
    if (!block) return nullptr;
    H* h = new (block) H(static_cast<Args&&>(args)...);
    h->entries = reinterpret_cast<typename H::Entry*>(block + head);
    for (size_t i = 0; i < room; ++i) new (&h->entries[i]) typename H::Entry{};
    for (size_t i = 0; i < n; ++i) h->entries[i] = src[i];
    h->count = uint16_t(n);
    h->lead = 0;
    return h;
}

// ---------------------------------------------------------------- percent hybrid

struct SurfaceHybridPercentEntry {
    Surface* surface;
    float weight;
    float rangeStart;
    float rangeEnd;
};

class SurfaceHybridPercentBase {
public:
    // Index of the last specular entry (they come first); kNoCausticEntry when none.
    uint16_t lastCaustic = 0xffff;
    static constexpr uint16_t kNoCausticEntry = 0xffff;
};

// Entries weighted by percentages; stochastically by ranges of [0, 1].
class SurfaceHybrid final : public SurfaceHybridData<SurfaceHybridPercentEntry>, public SurfaceHybridPercentBase {
public:
    using Entry = SurfaceHybridPercentEntry;
    // Surfaces and weights taken from src (ranges ignored), then finished.
    static SurfaceHybrid* create(MultiAllocator<char>& pool, const Entry* src, uint16_t n);
    // Specular entries first, the lead noted, the ranges laid out.
    void finish();

    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    // One entry carries the path, chosen in proportion to its weight; the
    // choice's density and the weight keep the vertex's mean the weighted sum.
    // Answers 0 and leaves the vertex as it was without a positive weight.
    float selectComponent(p_ver& v) override;
};

// ---------------------------------------------------------------- Fresnel hybrid

struct SurfaceHybridFresnelPercentEntry {
    Surface* surface;
    float scale;
    float builder[3];  // the builder's, not read while shading
    float offset;
};

class SurfaceHybridFresnelPercentBase {
public:
    float ior = 1.0f;
};

// Entries weighted by F x scale + offset, F the dielectric reflectance at the hit.
class s_fresnel_hybrid final : public SurfaceHybridData<SurfaceHybridFresnelPercentEntry>,
                               public SurfaceHybridFresnelPercentBase,
                               public MltMemberWeight {
public:
    using Entry = SurfaceHybridFresnelPercentEntry;
    static s_fresnel_hybrid* create(MultiAllocator<char>& pool, float ior, const Entry* src, uint16_t n);

    // Beyond the critical angle the reflectance is 0, so only the offsets weight.
    float fresnelAt(const RayContext& rc) const;
    // The same for a normal and a direction towards the surface.
    float fresnelFor(const Vec3f& normal, const Vec3f& direction) const;
    // The largest weight an entry can take (F runs over [0, 1]), 0 or more.
    float weightBound(int32_t i) const;

    // As a path vertex one entry carries the path, chosen in proportion to
    // its largest weight; its weight for the direction the vertex is seen
    // from scales the colour factor.
    float selectComponent(p_ver& v) override;
    float memberWeight(p_ver& v, int32_t member, const Vec3f& view) override;

    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
};

// ---------------------------------------------------------------- coat over sided layers

struct SurfaceRedDiffLumiLwHybridEntry {
    Surface* surface;
    float sideSign;
};

class SurfaceRedDiffLumiLwHybridBase {
public:
    Texture* coatAmount = nullptr;
    uint16_t layerCount = 0;
    uint8_t coatOnBack = 0;
};

// N layers, each active on one side (s x side sign <= 0, s = Ng.D), under one coat.
class s_red_diff_lumi_lw_hybrid final : public SurfaceHybridData<SurfaceRedDiffLumiLwHybridEntry>,
                                        public SurfaceRedDiffLumiLwHybridBase,
                                        public MltMemberWeight {
public:
    using Entry = SurfaceRedDiffLumiLwHybridEntry;
    // layers: N entries; the coat entry comes after them.
    static s_red_diff_lumi_lw_hybrid* create(MultiAllocator<char>& pool, const Entry* layers, uint16_t n,
                                             const Entry& coat, Texture* amount, bool coatOnBackSide);

    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;

    // As a path vertex the coat or one layer carries the path, chosen by the
    // largest weight each can take at the point (the coat amount b, or 1
    // for a coat that covers the back; 1 - b for every layer); which side
    // the vertex is seen from decides its weight, as it decides the shading.
    float selectComponent(p_ver& v) override;
    float memberWeight(p_ver& v, int32_t member, const Vec3f& view) override;

    // Off: the coat amount is the texture's first component. On (a tinted
    // glass's transmission as the amount): the amount is the mean of its
    // components and the coat passes the colour over that mean, so that
    // what the coat lets through has the texture's colour.
    bool colouredAmount = false;

private:
    Surface* coat() const { return entries[layerCount].surface; }
    bool layerActive(int32_t i, float s) const { return s * entries[i].sideSign <= 0.0f; }
};

// ---------------------------------------------------------------- fixed pairs and triples

template <class Entry, int N>
class SurfaceHybridDataFixedSize : public SurfaceHybridBase {
public:
    SurfaceHybridDataFixedSize() { count = uint16_t(N); }
    Surface* entrySurface(int32_t i) const override { return entries[i]; }
    Entry entries[N] = {};
};

using SurfaceHybridEntry = Surface*;

class SurfaceHybrid2 : public SurfaceHybridDataFixedSize<SurfaceHybridEntry, 2> {
public:
    SurfaceHybrid2(Surface* first, Surface* second)
    {
        entries[0] = first;
        entries[1] = second;
        noteLead();
    }
};

// The first entry where the ray meets the back of the geometry (Ng.D > 0),
// the second elsewhere; nothing else changes.
class s_dside_switch : public SurfaceHybrid2 {
public:
    using SurfaceHybrid2::SurfaceHybrid2;
    void shade(RayContext& rc, Vec3f& colour, void* extra) override;
    void shadeSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void photonHit(RayContext& rc, const Vec3f& power) override;
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    // The entry for the side the ray arrived on carries the path.
    float selectComponent(p_ver& v) override;

protected:
    Surface* pick(const RayContext& rc) const;
};

// Two-sided material: front entry from the front; from behind the back entry
// shades a context turned over so its normals face the ray, and the context
// is turned back before the operation returns.
class s_dside final : public s_dside_switch {
public:
    s_dside(Surface* front, Surface* back) : s_dside_switch(front, back) {}
    void shade(RayContext& rc, Vec3f& colour, void* extra) override;
    void shadeSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void photonHit(RayContext& rc, const Vec3f& power) override;
    void fillSample(RayContext& rc, SampleChannels& out, void* extra) override;
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    // From behind, the back entry carries the path at a vertex whose normals
    // are turned to face the arriving ray, as it shades.
    float selectComponent(p_ver& v) override;

    Surface* front() const { return entries[0]; }
    Surface* back() const { return entries[1]; }
};

// Three surfaces mixed by the red, green and blue of a mask texture.
class s_hybrid_rgb final : public SurfaceHybridDataFixedSize<SurfaceHybridEntry, 3> {
public:
    s_hybrid_rgb(Surface* r, Surface* g, Surface* b, Texture* m) : mask(m)
    {
        entries[0] = r;
        entries[1] = g;
        entries[2] = b;
        noteLead();
    }
    void shadeColor(RayContext& rc, Vec3f& colour, void* extra) override;
    void photonScatter(RayContext& rc, const Vec3f& power) override;
    // As a path vertex one entry carries the path, chosen in proportion to
    // its mask channel at the point, which also weighs its colour factor.
    float selectComponent(p_ver& v) override;
    Texture* mask;
};

// ---------------------------------------------------------------- Metropolis choice

struct MltHybridEntry {
    Surface* surface;
    float weight;  // cumulative fraction after setup
    float factor;
};

// Chooses one component for the Metropolis engine (operation 27 only).
class s_mlthybrid final : public Surface {
public:
    // Entries with weight <= 0 are dropped unless keepAll; weights become
    // cumulative fractions, the last one a hair above 1. With no positive
    // total nothing can be chosen and the list stays empty.
    static s_mlthybrid* create(MultiAllocator<char>& pool, const MltHybridEntry* src, uint16_t n, bool keepAll);
    // Answers 0 and leaves the vertex as it was when nothing can be chosen.
    float selectComponent(p_ver& v) override;

    MltHybridEntry* entries = nullptr;
    uint16_t count = 0;
};

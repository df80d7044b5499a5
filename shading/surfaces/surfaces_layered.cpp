/*
 * Builds one surface out of several: entries mixed by fixed weights, by Fresnel reflectance, by
 * the texture amount of a coat, by the side hit, by the channels of a mask, or by a precomputed
 * random choice. In the percent, Fresnel and coat hybrids a positive ray weight makes shadeColor
 * sum the weighted entries; otherwise random numbers decide which entries shade, and the chance of
 * being drawn stands in for the weight. Their fillSample sums whole records, and photonScatter
 * draws at random. selectComponent goes down into one drawn entry and multiplies the chance of
 * that draw into v.factors[0]. The shared base operations go through the lead index, so the list
 * must be complete and in its final order before noteLead runs.
 */
#include "shading/surfaces/surfaces_layered.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/samplechannels.h"
#include "shading/textures/texture.h"

namespace {

const Vec3f kBlack{0, 0, 0};

RanmarGenerator& generatorOf(RayContext& rc) { return rc.traceState->generator; }

// The entry's colour shaded with the ray weight W x min(1, f), times f.
Vec3f weighted(Surface* s, RayContext& rc, float f, void* extra)
{
    // The ray weight is capped at 1 times the old one, but the colour takes the full factor: f =
    // 1.5 leaves the weight as it was and returns 1.5 times the colour.
    ScopedWeight w(rc, rc.weight * std::fmin(1.0f, f));
    Vec3f c{0, 0, 0};
    s->shadeColor(rc, c, extra);
    return c * f;
}

// The entry's record filled with the ray weight W x min(1, f), scaled by f.
void weightedSample(Surface* s, RayContext& rc, float f, SampleChannels& out, void* extra)
{
    ScopedWeight w(rc, rc.weight * std::fmin(1.0f, f));
    s->fillSample(rc, out, extra);
    out.scaleActive(f);
}

// A record summed from parts of weights totalling `total`: the colours keep
// their weighted sum, but what every part shares is no amount to add up.
// The coverage is at most 1 (parts of weights 1 and 0.04 cover a pixel
// once, not 1.04 times: the frame multiplies the colour by it under a
// transparent film); the hit's depth, normal, position and ids are the
// parts' weighted mean, not their sum.
void finishSummed(SampleChannels& out, float total)
{
    // Clamped, not divided by the total: parts that add up to 0.5 keep a coverage of 0.5.
    if (out.scalar[0] > 1.0f) out.scalar[0] = 1.0f;
    // A total that is zero, negative or NaN has no usable reciprocal, and a total of 1 needs no
    // scaling.
    if (!(total > 0.0f) || total == 1.0f) return;
    // Two parts of weights 1 and 0.04 that both lie at depth 10 have summed to 10.4; times 1 /
    // 1.04 that is 10 again.
    const float k = 1.0f / total;
    const ChannelLayout& l = out.layout;
    for (int32_t i = 0; i < l.scalarCount && i < sampleScalarSlots; ++i)
        if (l.scalarSlot[i] == 1) out.scalar[1] *= k;
    for (int32_t i = 0; i < l.colourCount && i < sampleColourSlots; ++i) {
        const int32_t s = l.colourSlot[i];
        // Slots other than these four hold light, whose weighted sum is already the result, so
        // they are left alone.
        if (s != slotSurfaceId && s != slotObjectId && s != slotNormal && s != slotHitPosition) continue;
        float* t = out.slot(s);
        t[0] *= k;
        t[1] *= k;
        t[2] *= k;
    }
}

// A record with the caller's active channel lists.
SampleChannels sharedLayout(const SampleChannels& out)
{
    // The record must start from zero with the same layout as the one it will be added to, so that
    // the two can be summed channel by channel.
    SampleChannels r;
    r.layout = out.layout;
    r.clear();
    r.scalar[0] = r.scalar[1] = 0.0f;
    return r;
}

Vec3f scaled(const Vec3f& p, float s) { return p * s; }

// The entry whose share of the running sum of weight(0 .. n - 1) holds u
// (u in [0, total)): the last entry with a positive weight when rounding
// leaves u beyond the sum.
template <class Weight>
int32_t pickByWeight(float u, int32_t n, Weight weight)
{
    // With weights 0, 2, 1 and u = 2 the first entry is skipped, the second brings the sum to 2,
    // which is not above u, and the third is picked. If no weight is positive the answer is 0, so
    // callers check their total first. They must also build that total from the same weights as
    // the callback returns.
    int32_t pick = 0;
    float run = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const float w = weight(i);
        // Written as a negation so that a NaN weight is skipped as well and cannot spoil the
        // running sum.
        if (!(w > 0.0f)) continue;
        pick = i;
        run += w;
        if (u < run) break;
    }
    return pick;
}

}  // namespace

// ---- shared operations ----

void SurfaceHybridBase::noteLead()
{
    // The last entry with a diffuse texture wins, and entry 0 leads when none has one. The index
    // is stored, so any later reordering of the entries makes it stale.
    lead = 0;
    for (int32_t i = 0; i < count; ++i)
        if (entrySurface(i)->diffuseTexture()) lead = uint16_t(i);
}

// An empty list answers as the plain surface would.
float SurfaceHybridBase::storedIntensity() { return count ? leadSurface()->storedIntensity() : 0.0f; }

// The lead entry answers alone. It gets the address of a local copy of the record pointer, so if
// it changes that pointer the caller's stays as it was. With no entries, colour is left untouched.
void SurfaceHybridBase::emissionAt(RayContext& rc, void** record, Vec3f& colour)
{
    if (!count) return;
    void* copy = record ? *record : nullptr;
    leadSurface()->emissionAt(rc, &copy, colour);
}

// One entry stores the photon for the whole hybrid; passing it to several would deposit the same
// power more than once.
void SurfaceHybridBase::photonDeposit(RayContext& rc, const Vec3f& power)
{
    if (count) leadSurface()->photonDeposit(rc, power);
}

Texture* SurfaceHybridBase::diffuseTexture() { return count ? leadSurface()->diffuseTexture() : nullptr; }

// The first positive length in list order wins. This search and the one in subsurface are
// independent, so the two answers may come from different entries.
float SurfaceHybridBase::scatteringLength()
{
    for (int32_t i = 0; i < count; ++i) {
        const float l = entrySurface(i)->scatteringLength();
        if (l > 0.0f) return l;
    }
    return 0.0f;
}

Surface* SurfaceHybridBase::subsurface()
{
    for (int32_t i = 0; i < count; ++i)
        if (Surface* s = entrySurface(i)->subsurface()) return s;
    return nullptr;
}

LemSurfaceInfo* SurfaceHybridBase::emissionInfo()
{
    for (int32_t i = 0; i < count; ++i)
        if (LemSurfaceInfo* e = entrySurface(i)->emissionInfo()) return e;
    return nullptr;
}

// Reaches the entries themselves, so a surface that is also used elsewhere changes there too.
void SurfaceHybridBase::setFlags(uint32_t mask, uint8_t mode)
{
    for (int32_t i = 0; i < count; ++i) entrySurface(i)->setFlags(mask, mode);
}

// The union over the entries, so a hybrid nested in another one reports that it refracts or
// reflects if something inside it does. SurfaceHybrid::finish sorts by this answer.
uint32_t SurfaceHybridBase::capabilityFlags()
{
    uint32_t f = 0;
    for (int32_t i = 0; i < count; ++i) f |= entrySurface(i)->capabilityFlags();
    return f;
}

// ---- percent hybrid ----

SurfaceHybrid* SurfaceHybrid::create(MultiAllocator<char>& pool, const Entry* src, uint16_t n)
{
    SurfaceHybrid* h = newHybridBlock<SurfaceHybrid>(pool, src, n, n);
    if (h) h->finish();
    return h;
}

// Prepares the list for random choice: caustic entries first, then a range of [0, 1] for each
// entry as wide as its weight. Both are computed once from the present weights and capabilities,
// so a change to either needs another call.
void SurfaceHybrid::finish()
{
    uint16_t front = 0;
    for (uint16_t i = 0; i < count; ++i) {
        if (!(entries[i].surface->capabilityFlags() & (CAP_REFRACTS | CAP_REFLECTS))) continue;
        // The swap keeps the caustic entries in their order but not the others: diffuse A, diffuse
        // B, glass G becomes G, B, A.
        if (i != front) std::swap(entries[i], entries[front]);
        ++front;
    }
    lastCaustic = front ? uint16_t(front - 1) : kNoCausticEntry;
    // Must follow the swaps, because it stores a position in the list.
    noteLead();
    float s = 0.0f;
    for (uint16_t i = 0; i < count; ++i) {
        const float w = entries[i].weight;
        // Ranges lie end to end while they fit; one that would pass 1 is laid back from 1 and
        // overlaps earlier ones. Weights 0.7 and 0.6 give 0 to 0.7 and 0.4 to 1, so u = 0.5
        // selects both, and each is still hit with its own weight as probability.
        if (s + w <= 1.0f) {
            entries[i].rangeStart = s;
            entries[i].rangeEnd = s + w;
            s += w;
        } else {
            entries[i].rangeStart = 1.0f - w;
            entries[i].rangeEnd = 1.0f;
        }
    }
}

void SurfaceHybrid::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    colour = kBlack;
    if (rc.weight > 0.0f) {
        for (uint16_t i = 0; i < count; ++i) colour += weighted(entries[i].surface, rc, entries[i].weight, extra);
        return;
    }
    // A single number serves all entries, so the ranges decide together which ones shade. The
    // colour is not multiplied by the weight, since the width of the range already accounts for
    // it; doing both would count it twice.
    const float u = generatorOf(rc).next();
    for (uint16_t i = 0; i < count; ++i) {
        if (!(entries[i].rangeStart < u && u <= entries[i].rangeEnd)) continue;
        Vec3f c{0, 0, 0};
        entries[i].surface->shadeColor(rc, c, extra);
        colour += c;
    }
}

// Draws one entry in proportion to its weight and descends into it, so nested hybrids multiply
// their own factors in as well. With weights 1 and 3 the second is drawn with chance 0.75:
// factors[0] takes 0.75 and factors[1] takes 3. Negative weights count as 0, and without a
// positive total or a trace state the result is 0.
float SurfaceHybrid::selectComponent(p_ver& v)
{
    float total = 0.0f;
    for (uint16_t i = 0; i < count; ++i) total += std::max(entries[i].weight, 0.0f);
    if (!(total > 0.0f) || !v.ray.traceState) return 0.0f;
    const int32_t pick = pickByWeight(v.ray.traceState->generator.next() * total, count,
                                      [this](int32_t i) { return std::max(entries[i].weight, 0.0f); });
    const float w = entries[pick].weight;
    const float r = entries[pick].surface->selectComponent(v);
    v.factors[0] *= w / total;
    v.factors[1] *= w;
    return r;
}

void SurfaceHybrid::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    // No entry would fill the record, so it is reset by hand and given the geometry of the hit.
    if (count == 0) {
        out.reset(1.0f);
        out.setGeometry(sampleHitOf(rc));
        return;
    }
    // The first entry writes straight into the caller's record; the others fill a record of their
    // own that is then added.
    weightedSample(entries[0].surface, rc, entries[0].weight, out, extra);
    float total = entries[0].weight;
    for (uint16_t i = 1; i < count; ++i) {
        SampleChannels more = sharedLayout(out);
        weightedSample(entries[i].surface, rc, entries[i].weight, more, extra);
        out.addActive(more);
        total += entries[i].weight;
    }
    finishSummed(out, total);
}

// In the global pass the photon goes to the entries whose range holds u, with its power unchanged.
// Otherwise just the caustic entries take part, which finish has put at the front so that their
// ranges start at 0.
void SurfaceHybrid::photonScatter(RayContext& rc, const Vec3f& power)
{
    RanmarGenerator& g = generatorOf(rc);
    if (rc.flags & RC_GLOBAL_PASS) {
        const float u = g.next();
        for (uint16_t i = 0; i < count; ++i)
            if (entries[i].rangeStart < u && u < entries[i].rangeEnd) entries[i].surface->photonScatter(rc, power);
        return;
    }
    if (lastCaustic == kNoCausticEntry) return;
    // Drawing u from 0 to s instead of 0 to 1 wastes fewer photons, and the power times s makes up
    // for it. A lone glass of weight 0.2 with a causticScale of 0.2 is hit by practically every
    // photon, each carrying 0.2 of the power.
    const float s = std::fmax(rc.traceState->causticScale, entries[lastCaustic].rangeEnd);
    const Vec3f p = scaled(power, s);
    const float u = g.next() * s;
    for (uint16_t i = 0; i <= lastCaustic; ++i)
        if (entries[i].rangeStart < u && u < entries[i].rangeEnd) entries[i].surface->photonScatter(rc, p);
}

// ---- Fresnel hybrid ----

s_fresnel_hybrid* s_fresnel_hybrid::create(MultiAllocator<char>& pool, float n, const Entry* src, uint16_t count)
{
    s_fresnel_hybrid* h = newHybridBlock<s_fresnel_hybrid>(pool, src, count, count);
    if (!h) return nullptr;
    h->ior = n;
    h->noteLead();
    return h;
}

float s_fresnel_hybrid::fresnelAt(const RayContext& rc) const { return fresnelFor(rc.workingNormal, rc.direction); }

// Unpolarised reflectance: the mean of the squared amplitudes of the two polarisations. At normal
// incidence with ior 1.5, c and ct are 1, both amplitudes are -0.2 and the result is 0.04; leaving
// along the normal gives 0.04 too.
float s_fresnel_hybrid::fresnelFor(const Vec3f& normal, const Vec3f& direction) const
{
    const float nd = dot(normal, direction);
    const float c = std::fabs(nd);
    // The relative index turns round with the side: ior when the ray runs against the normal, 1 /
    // ior when it leaves.
    const float n = nd < 0.0f ? ior : 1.0f / ior;
    const float cos2 = 1.0f - (1.0f - c * c) / (n * n);
    // Here no refracted direction exists and the result is 0, not 1. An entry with scale -1 and
    // offset 1 then keeps its full weight, and an s_glass2 in that place mirrors the ray inside by
    // itself.
    if (!(cos2 > 0.0f)) return 0.0f;
    const float ct = std::sqrt(cos2);
    const float rs = (c - n * ct) / (c + n * ct);
    const float rp = (ct - n * c) / (ct + n * c);
    return (rs * rs + rp * rp) / 2.0f;
}

// The weight F x scale + offset is linear in F, so for F between 0 and 1 its largest value lies at
// one of the ends: offset at F = 0, scale + offset at F = 1. Scale -1 and offset 1 give a bound of
// 1.
float s_fresnel_hybrid::weightBound(int32_t i) const
{
    const Entry& e = entries[i];
    return std::max(0.0f, std::max(e.offset, e.scale + e.offset));
}

// Draws by the bounds rather than by the real weights, which depend on the view direction given to
// memberWeight. Only the chance of the draw is multiplied in here; the pick is handed to
// holdMemberWeight in place of a weight in factors[1].
float s_fresnel_hybrid::selectComponent(p_ver& v)
{
    float total = 0.0f;
    for (uint16_t i = 0; i < count; ++i) total += weightBound(i);
    if (!(total > 0.0f) || !v.ray.traceState) return 0.0f;
    const int32_t pick = pickByWeight(v.ray.traceState->generator.next() * total, count,
                                      [this](int32_t i) { return weightBound(i); });
    const float r = entries[pick].surface->selectComponent(v);
    v.factors[0] *= weightBound(pick) / total;
    holdMemberWeight(v, this, pick);
    return r;
}

// The true weight of a drawn entry for a given view. It must use the same formula as shadeColor
// and never exceed weightBound; an index outside the list weighs nothing.
float s_fresnel_hybrid::memberWeight(p_ver& v, int32_t member, const Vec3f& view)
{
    if (member < 0 || member >= count) return 0.0f;
    // The shading normal is what the shading prologue makes the working one.
    const float F = fresnelFor(v.ray.shadingNormal, view);
    return std::max(0.0f, F * entries[member].scale + entries[member].offset);
}

void s_fresnel_hybrid::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    const float F = fresnelAt(rc);
    colour = kBlack;
    if (rc.weight > 0.0f) {
        for (uint16_t i = 0; i < count; ++i) {
            const float f = F * entries[i].scale + entries[i].offset;
            if (f > 0.0f) colour += weighted(entries[i].surface, rc, f, extra);
        }
        return;
    }
    RanmarGenerator& g = generatorOf(rc);
    for (uint16_t i = 0; i < count; ++i) {
        const float f = F * entries[i].scale + entries[i].offset;
        // Each entry draws its own number, unlike in SurfaceHybrid, so one hit may shade several
        // entries or none. The number is drawn even where f is not positive.
        if (!(g.next() < f)) continue;
        Vec3f c{0, 0, 0};
        entries[i].surface->shadeColor(rc, c, extra);
        colour += c;
    }
}

void s_fresnel_hybrid::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    const float F = fresnelAt(rc);
    const float f0 = count ? F * entries[0].scale + entries[0].offset : 0.0f;
    // The reset record holds the hit's geometry once.
    float total = 1.0f;
    if (f0 > 0.0f) {
        weightedSample(entries[0].surface, rc, f0, out, extra);
        // When entry 0 fills the record the total starts at its weight; otherwise the reset record
        // itself counts as a part of weight 1 in the mean that finishSummed takes.
        total = f0;
    } else {
        out.reset(1.0f);
        out.setGeometry(sampleHitOf(rc));
    }
    for (uint16_t i = 1; i < count; ++i) {
        const float f = F * entries[i].scale + entries[i].offset;
        if (!(f > 0.0f)) continue;
        SampleChannels more = sharedLayout(out);
        weightedSample(entries[i].surface, rc, f, more, extra);
        out.addActive(more);
        total += f;
    }
    finishSummed(out, total);
}

// An independent draw per entry with probability f, so the power is passed on unscaled.
void s_fresnel_hybrid::photonScatter(RayContext& rc, const Vec3f& power)
{
    const float F = fresnelAt(rc);
    RanmarGenerator& g = generatorOf(rc);
    for (uint16_t i = 0; i < count; ++i) {
        const float f = F * entries[i].scale + entries[i].offset;
        if (g.next() < f) entries[i].surface->photonScatter(rc, power);
    }
}

// ---- coat over sided layers ----

s_red_diff_lumi_lw_hybrid* s_red_diff_lumi_lw_hybrid::create(MultiAllocator<char>& pool, const Entry* layers,
                                                             uint16_t n, const Entry& coatEntry, Texture* amount,
                                                             bool coatOnBackSide)
{
    s_red_diff_lumi_lw_hybrid* h = newHybridBlock<s_red_diff_lumi_lw_hybrid>(pool, layers, n, size_t(n) + 2);
    if (!h) return nullptr;
    // The coat sits behind the layers at index layerCount. count includes it, so the shared base
    // operations and noteLead see it, while the loops over the layers stop before it.
    h->entries[n] = coatEntry;
    h->count = uint16_t(n + 1);
    h->layerCount = n;
    h->coatAmount = amount;
    h->coatOnBack = coatOnBackSide ? 1 : 0;
    h->noteLead();
    return h;
}

namespace {

// The coat's amount at the hit: the texture's first component, or with a
// coloured amount the mean of its components, the colour over that mean
// being the coat's tint (amount x tint is the texture's colour: the coat
// passes light of that colour, and the layers keep 1 - amount).
struct CoatAmount {
    float b = 0.0f;
    Vec3f tint{1, 1, 1};
};

// Without a texture the amount is 0 and the layers show alone. A coloured (0.9, 0.6, 0.3) gives b
// = 0.6 and tint (1.5, 1, 0.5), whose product is the texture's colour again; tint components may
// therefore exceed 1.
CoatAmount coatAmountAt(Texture* t, RayContext& rc, bool coloured)
{
    CoatAmount a;
    if (!t) return a;
    Rgba x;
    t->evaluateAtHit(x, rc);
    if (!coloured || (x.r == x.g && x.g == x.b)) {
        a.b = x.r;
        return a;
    }
    a.b = (x.r + x.g + x.b) / 3.0f;
    // A mean of 0 has no tint to derive, so the tint stays white.
    if (a.b > 0.0f) a.tint = Vec3f{x.r, x.g, x.b} * (1.0f / a.b);
    return a;
}


Vec3f times(const Vec3f& a, const Vec3f& b) { return Vec3f{a.x * b.x, a.y * b.y, a.z * b.z}; }

}  // namespace

void s_red_diff_lumi_lw_hybrid::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    // Positive when the ray runs along the geometric normal, that is for a hit from behind. With
    // coatOnBack set such a hit sees the bare coat, without amount or tint.
    const float s = dot(rc.geometricNormal, rc.direction);
    if (coatOnBack && s > 0.0f) {
        coat()->shadeColor(rc, colour, extra);
        return;
    }
    const CoatAmount a = coatAmountAt(coatAmount, rc, colouredAmount);
    const float b = a.b;
    colour = kBlack;
    if (rc.weight > 0.0f) {
        if (b > 0.0f) colour = times(weighted(coat(), rc, b, extra), a.tint);
        const float c = 1.0f - b;
        if (!(c > 0.0f)) return;
        // Set once for the whole loop, since the layers share the factor 1 - b. It is not divided
        // among them: two active layers each add their colour times 1 - b.
        ScopedWeight w(rc, rc.weight * std::fmin(1.0f, c));
        for (uint16_t i = 0; i < layerCount; ++i) {
            if (!layerActive(i, s)) continue;
            Vec3f l{0, 0, 0};
            entries[i].surface->shadeColor(rc, l, extra);
            colour += l * c;
        }
        return;
    }
    // One draw chooses between the coat with probability b and all active layers together. That
    // probability replaces the factors b and 1 - b, but the tint still has to be applied.
    if (b > generatorOf(rc).next()) {
        coat()->shadeColor(rc, colour, extra);
        colour = times(colour, a.tint);
        return;
    }
    for (uint16_t i = 0; i < layerCount; ++i) {
        if (!layerActive(i, s)) continue;
        Vec3f l{0, 0, 0};
        entries[i].surface->shadeColor(rc, l, extra);
        colour += l;
    }
}

void s_red_diff_lumi_lw_hybrid::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    const float s = dot(rc.geometricNormal, rc.direction);
    if (coatOnBack && s > 0.0f) {
        coat()->fillSample(rc, out, extra);
        return;
    }
    const CoatAmount a = coatAmountAt(coatAmount, rc, colouredAmount);
    const float b = a.b;
    // The coverage: what the coat lets through (b) covers as much as what
    // lies behind it does; the layers (1 - b) cover in full. The layers'
    // records add their colours only, or the layers would count twice. A
    // record's colour is that of what covers (the frame multiplies it by
    // the coverage): what shows through counts by its own coverage (a world
    // of alpha 0 behind a half-clear surface adds nothing), and the sum is
    // the colour of the coverage.
    float coverage = 1.0f;
    if (b > 0.0f) {
        {
            ScopedWeight w(rc, rc.weight * std::fmin(1.0f, b));
            coat()->fillSample(rc, out, extra);
        }
        // The coat's own coverage has to be read before the record is scaled by b.
        const float behind = std::fmin(1.0f, std::fmax(0.0f, out.scalar[0]));
        coverage = 1.0f - (1.0f - behind) * b;
        out.scaleActive(b);
        out.multiplyColour(a.tint * behind);
    } else {
        out.reset(1.0f);
        out.setGeometry(sampleHitOf(rc));
    }
    const float c = 1.0f - b;
    if (c > 0.0f) {
        for (uint16_t i = 0; i < layerCount; ++i) {
            if (!layerActive(i, s)) continue;
            SampleChannels more = sharedLayout(out);
            weightedSample(entries[i].surface, rc, c, more, extra);
            out.addActive(more);
        }
    }
    if (coverage > 0.0f && coverage < 1.0f) {
        // Takes the sum back to the colour of what covers. With b = 0.5 and nothing behind, the
        // coverage is 0.5 and the layers have added half their colour; times 2 that is their full
        // colour, which the frame then multiplies by 0.5.
        const float k = 1.0f / coverage;
        out.multiplyColour(Vec3f{k, k, k});
    }
    // Written last, over whatever the summed records left in this scalar.
    out.scalar[0] = coverage;
}

float s_red_diff_lumi_lw_hybrid::selectComponent(p_ver& v)
{
    if (!v.ray.traceState) return 0.0f;
    const float b = coatAmountAt(coatAmount, v.ray, colouredAmount).b;
    // memberWeight gives the coat a weight of 1 on the back side, so with coatOnBack its bound
    // must be 1 whatever the amount; a smaller one would draw the coat too rarely for such views.
    const float coatBound = std::max(coatOnBack ? 1.0f : 0.0f, std::max(b, 0.0f));
    const float layerBound = std::max(0.0f, 1.0f - b);
    // Every layer counts with the same bound, active or not, because the side depends on the view.
    // For b = 0.25 and two layers the total is 0.25 + 1.5 = 1.75, so the coat is drawn with chance
    // 1/7.
    const float total = coatBound + layerBound * float(layerCount);
    if (!(total > 0.0f)) return 0.0f;
    const int32_t n = layerCount + 1;
    const int32_t pick = pickByWeight(v.ray.traceState->generator.next() * total, n, [&](int32_t i) {
        return i == layerCount ? coatBound : layerBound;
    });
    const float r = entries[pick].surface->selectComponent(v);
    v.factors[0] *= (pick == layerCount ? coatBound : layerBound) / total;
    holdMemberWeight(v, this, pick);
    return r;
}

// Follows the cases of shadeColor for the given view. A layer that was drawn but is not active on
// that side weighs 0 here, which is where the side is finally taken into account.
float s_red_diff_lumi_lw_hybrid::memberWeight(p_ver& v, int32_t member, const Vec3f& view)
{
    const float s = dot(v.ray.geometricNormal, view);
    const bool isCoat = member == layerCount;
    if (coatOnBack && s > 0.0f) return isCoat ? 1.0f : 0.0f;
    const float b = coatAmountAt(coatAmount, v.ray, colouredAmount).b;
    if (isCoat) return std::max(b, 0.0f);
    if (member < 0 || member > layerCount || !layerActive(member, s)) return 0.0f;
    return std::max(0.0f, 1.0f - b);
}

void s_red_diff_lumi_lw_hybrid::photonScatter(RayContext& rc, const Vec3f& power)
{
    const float s = dot(rc.geometricNormal, rc.direction);
    if (coatOnBack && s > 0.0f) {
        coat()->photonScatter(rc, power);
        return;
    }
    const CoatAmount a = coatAmountAt(coatAmount, rc, colouredAmount);
    // The same split as in shadeColor: the layers take the photon with probability 1 - b at full
    // power, otherwise the coat takes it with the tint applied.
    if (a.b <= generatorOf(rc).next()) {
        for (uint16_t i = 0; i < layerCount; ++i)
            if (layerActive(i, s)) entries[i].surface->photonScatter(rc, power);
        return;
    }
    coat()->photonScatter(rc, times(power, a.tint));
}

// ---- two-sided ----

Surface* s_dside_switch::pick(const RayContext& rc) const
{
    // An edge-on hit, with a product of exactly 0, goes to entries[1]. The normals are not turned
    // for either entry.
    return dot(rc.geometricNormal, rc.direction) > 0.0f ? entries[0] : entries[1];
}

// The outer operations are forwarded whole, so the chosen entry runs its own version of them.
void s_dside_switch::shade(RayContext& rc, Vec3f& colour, void* extra) { pick(rc)->shade(rc, colour, extra); }
void s_dside_switch::shadeSample(RayContext& rc, SampleChannels& out, void* extra) { pick(rc)->shadeSample(rc, out, extra); }
void s_dside_switch::photonHit(RayContext& rc, const Vec3f& power) { pick(rc)->photonHit(rc, power); }
void s_dside_switch::fillSample(RayContext& rc, SampleChannels& out, void* extra) { pick(rc)->fillSample(rc, out, extra); }
void s_dside_switch::shadeColor(RayContext& rc, Vec3f& colour, void* extra) { pick(rc)->shadeColor(rc, colour, extra); }
void s_dside_switch::photonScatter(RayContext& rc, const Vec3f& power) { pick(rc)->photonScatter(rc, power); }
float s_dside_switch::selectComponent(p_ver& v) { return pick(v.ray)->selectComponent(v); }

namespace {

// Strictly negative, so an edge-on hit counts as a back hit.
bool frontHit(const RayContext& rc) { return dot(rc.geometricNormal, rc.direction) < 0.0f; }

// The back entry's view: its prologue, then the hit turned over so the normals
// face the ray; turned back when the scope ends, however the operation ends.
class BackSide {
public:
    BackSide(RayContext& rc, Surface* back) : rc_(rc)
    {
        // Puts the working normal back to the shading normal, so that the back entry's prologue
        // does not start from what an earlier one made of it.
        rc.workingNormal = rc.shadingNormal;
        rc.sideWeight = 0.0f;
        rc.flags &= ~uint32_t(0x104);
        back->prepareHit(rc, nullptr, nullptr);
        // Comes after prepareHit, which sees the hit unturned. The destructor undoes this turn and
        // nothing else: the values assigned above are not restored.
        rc.flipHitSide();
    }
    ~BackSide() { rc_.flipHitSide(); }
    BackSide(const BackSide&) = delete;
    BackSide& operator=(const BackSide&) = delete;

private:
    RayContext& rc_;
};

}  // namespace

void s_dside::shade(RayContext& rc, Vec3f& colour, void* extra)
{
    if (frontHit(rc)) {
        front()->shade(rc, colour, extra);
        return;
    }
    // Calls shadeColor rather than shade on the back entry, because BackSide has already run its
    // prologue.
    BackSide turned(rc, back());
    back()->shadeColor(rc, colour, extra);
}

void s_dside::shadeSample(RayContext& rc, SampleChannels& out, void* extra)
{
    if (frontHit(rc)) {
        front()->shadeSample(rc, out, extra);
        return;
    }
    BackSide turned(rc, back());
    back()->fillSample(rc, out, extra);
}

void s_dside::photonHit(RayContext& rc, const Vec3f& power)
{
    if (frontHit(rc)) {
        front()->photonHit(rc, power);
        return;
    }
    BackSide turned(rc, back());
    // Both steps run inside one scope, so the photon is stored and scattered with the same turned
    // normals. The scope must outlive the second call.
    back()->photonDeposit(rc, power);
    back()->photonScatter(rc, power);
}

void s_dside::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    if (frontHit(rc)) {
        front()->fillSample(rc, out, extra);
        return;
    }
    BackSide turned(rc, back());
    back()->fillSample(rc, out, extra);
}

void s_dside::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    if (frontHit(rc)) {
        front()->shadeColor(rc, colour, extra);
        return;
    }
    BackSide turned(rc, back());
    back()->shadeColor(rc, colour, extra);
}

float s_dside::selectComponent(p_ver& v)
{
    if (frontHit(v.ray)) return front()->selectComponent(v);
    // The frame only: the vertex's flags stay those of the ray that found it.
    v.ray.negateFrame();
    // No scope turns the frame back here: the vertex leaves with its normals facing the ray.
    return back()->selectComponent(v);
}

void s_dside::photonScatter(RayContext& rc, const Vec3f& power)
{
    if (frontHit(rc)) {
        front()->photonScatter(rc, power);
        return;
    }
    BackSide turned(rc, back());
    back()->photonScatter(rc, power);
}

// ---- colour mask ----

void s_hybrid_rgb::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    Rgba m;
    mask->evaluateAtHit(m, rc);
    const float mk[3] = {m.r, m.g, m.b};
    colour = kBlack;
    for (int k = 0; k < 3; ++k) {
        // Channel k of the mask is the weight of entry k as a whole, not a filter on its colour: a
        // mask of (0.5, 0.25, 0) gives half of entry 0 plus a quarter of entry 1, and entry 2 is
        // not shaded.
        if (!(mk[k] > 0.0f)) continue;
        Vec3f c{0, 0, 0};
        entries[k]->shadeColor(rc, c, extra);
        colour += c * mk[k];
    }
}

float s_hybrid_rgb::selectComponent(p_ver& v)
{
    if (!mask || !v.ray.traceState) return 0.0f;
    Rgba m;
    mask->evaluateAtHit(m, v.ray);
    const float mk[3] = {std::max(m.r, 0.0f), std::max(m.g, 0.0f), std::max(m.b, 0.0f)};
    const float total = mk[0] + mk[1] + mk[2];
    if (!(total > 0.0f)) return 0.0f;
    // For the mask (0.5, 0.25, 0) the total is 0.75: entry 0 is drawn with chance 2/3, so
    // factors[0] takes 2/3 and factors[1] takes 0.5.
    const int32_t pick = pickByWeight(v.ray.traceState->generator.next() * total, 3,
                                      [&mk](int32_t i) { return mk[i]; });
    const float r = entries[pick]->selectComponent(v);
    v.factors[0] *= mk[pick] / total;
    v.factors[1] *= mk[pick];
    return r;
}

void s_hybrid_rgb::photonScatter(RayContext& rc, const Vec3f& power)
{
    Rgba m;
    mask->evaluate(m, rc.point);
    const float mk[3] = {m.r, m.g, m.b};
    // Each channel draws separately, so a photon may scatter from several entries or from none,
    // with its power unchanged.
    RanmarGenerator& g = generatorOf(rc);
    for (int k = 0; k < 3; ++k)
        if (g.next() < mk[k]) entries[k]->photonScatter(rc, power);
}

// ---- Metropolis choice ----

s_mlthybrid* s_mlthybrid::create(MultiAllocator<char>& pool, const MltHybridEntry* src, uint16_t n, bool keepAll)
{
    // The object and its entries share one pool block; the head is rounded up so that the entries
    // begin at a multiple of their alignment.
    const size_t head = (sizeof(s_mlthybrid) + alignof(MltHybridEntry) - 1) / alignof(MltHybridEntry) *
                        alignof(MltHybridEntry);
    char* block = pool.alloc(head + size_t(n) * sizeof(MltHybridEntry));
    if (!block) return nullptr;
    s_mlthybrid* h = new (block) s_mlthybrid;
    h->entries = reinterpret_cast<MltHybridEntry*>(block + head);
    uint16_t kept = 0;
    double total = 0.0;
    for (uint16_t i = 0; i < n; ++i) {
        // Without keepAll, entries that could not be drawn are dropped, so positions may differ
        // from those in src.
        if (!keepAll && !(src[i].weight > 0.0f)) continue;
        h->entries[kept++] = src[i];
        total += double(src[i].weight);
    }
    // Without a positive total no entry can be chosen: the list stays empty
    // rather than holding fractions of a zero sum.
    if (!(total > 0.0)) {
        h->count = 0;
        return h;
    }
    // Weights become running sums divided by the total: 1 and 3 turn into 0.25 and 1. Summing in
    // double keeps rounding small over long lists.
    double running = 0.0;
    for (uint16_t i = 0; i < kept; ++i) {
        running += double(h->entries[i].weight);
        h->entries[i].weight = float(running / total);
    }
    // The last end is set slightly above 1, so that rounding in the division cannot leave a drawn
    // number beyond the list.
    h->entries[kept - 1].weight = 1.0000010f;
    h->count = kept;
    return h;
}

float s_mlthybrid::selectComponent(p_ver& v)
{
    if (count == 0) return 0.0f;
    const float u = v.ray.traceState->generator.next();
    // Binary search for the first entry whose cumulative end reaches u; it needs the ends in
    // ascending order. With ends 0.25 and 1, u = 0.3 finds the second entry, whose share is 1 -
    // 0.25 = 0.75.
    int32_t lo = 0, hi = count - 1;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (entries[mid].weight >= u) hi = mid;
        else lo = mid + 1;
    }
    const MltHybridEntry& e = entries[lo];
    const float r = e.surface->selectComponent(v);
    // The density of the choice is the entry's share of the range, not its
    // cumulative end: later entries would otherwise weigh more than drawn.
    const float share = std::min(e.weight, 1.0f) - (lo > 0 ? entries[lo - 1].weight : 0.0f);
    v.factors[0] *= share;
    v.factors[1] *= e.factor;
    return r;
}

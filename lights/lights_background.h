// The light an emitting background casts (`LightBackground`), sampled over
// uniform directions, and its importance-sampled form (`LightPresampled`),
// which draws directions from a presampled distribution over the sphere's
// (u, v) square, concentrating the samples where the background is bright.
//
// Directions: a background light's vertex (operation 4) takes its two
// numbers from the vertex context's u and v and carries the direction the
// light travels (into the scene); the background is looked up along the
// opposite, escaping direction. The (u, v) square maps to the sphere with
// equal areas (uniformSphereDirection), so a density p over the square is
// p / (4 pi) over solid angle.
#pragma once

#include <cstdint>
#include "core/vecmath.h"

#include "core/pool.h"
#include "core/samplechannels.h"
#include "lights/kd.h"
#include "lights/lights_filters.h"
#include "raytrace/lights.h"


class LightBackground : public Light {
public:
    void evaluate(p_ver& v) override;                           // 0: the emission along the vertex
    float pathElement1(p_ver& v) override;                      // 1: (u, v) of the vertex, 1/(4 pi)
    float endDensity(p_ver& v) override;                        // 2: 1/(4 pi)
    float beginSubpathAlt(p_ver& v) override;                   // 4: direction from (u, v)
    float visibleDistance(p_ver& v, p_ver& other) override;     // 6: towards infinity
    int32_t kind() override { return 14; }                      // 13
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    // scene radius^2 x the power factor (4 pi x the mean radiance).
    void power(LightPowerRecord& rec) override;
    void setLobeWeighting(bool on) override;
    // Lobe-weighted: 1 / (4 pi), the uniform directions' density.
    float backgroundDensity(const Vec3f& L) override;

    // One sample's contribution for a unit direction of density a (solid
    // angle), balanced against the lobe's density when lobe-weighted.
    void sampleDirection(RayContext& rc, WeightSampler& lobe, const Vec3f& L, float a, bool lobeWeighted,
                         Vec3f& out) const;

    AdaptiveSampleSettings sampling{100, 100, 0.0f};
};

class LightPresampled : public LightFilter {
public:
    float pathElement1(p_ver& v) override;     // 1: inner density x the cell's (inner's without a tree)
    float endDensity(p_ver& v) override;       // 2: via 1
    float beginSubpathAlt(p_ver& v) override;  // 4: a cell picks the numbers
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void setLobeWeighting(bool on) override;
    // Lobe-weighted: the density with which `illuminate` picks L, its
    // cell's (0 where no cell is).
    float backgroundDensity(const Vec3f& L) override;
    // Frees the cells, then the inner light's.
    void release(void* group) override;

    // Takes the finished distribution's cells and its tree (copies); false
    // without memory.
    bool setCells(const KdDistribution& d);
    // Picks the cell for u (rescaling u into it) and maps (u, v) into the
    // cell; answers the cell's density over the square.
    float pickCell(float& u, float& v) const;

    KdRectangle* cells = nullptr;
    int32_t cellCount = 0;
    KdNode* tree = nullptr;                          // never built at creation
    // The distribution's tree, copied: the cell of a direction.
    KdNode* cellTree = nullptr;
    const AdaptiveSampleSettings* sampling = nullptr;  // the inner light's
};

LightBackground* newLightBackground(MultiAllocator<char>* pool);
LightPresampled* newLightPresampled(MultiAllocator<char>* pool);

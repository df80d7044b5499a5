// The emitter table: the scene's objects whose light attachment names a
// shape to sample and a positive pick weight (photon-guided sampling sets
// both), picked in proportion to those weights. Final gathering aims rays at
// them (the forward gatherer) and weighs hemisphere rays that hit them
// against the density with which the table would have chosen the hit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gi/finalgather.h"
#include "gi/photontracer.h"

class ObjectHolder;
class SceneHolder;

class PhotonEmitterTable final : public FgEmitterTable {
public:
    // Rebuilds from the objects of the groups (in order): every object with
    // a shape to sample and a positive, finite pick weight. Answers the count.
    size_t build(ObjectHolder* const* groups, size_t groupCount);
    // The groups traced in the holder's own octree (node groups are sampled
    // through no placement, so they stay out).
    size_t buildFrom(SceneHolder& holder);
    void clear();

    uint32_t count() const override { return uint32_t(elements_.size()); }
    float weight(uint32_t i) const override;
    float place(uint32_t i, const float numbers[2], RanmarGenerator& g, Vec3f& point, Vec3f& normal) const override;
    // The area density of the hit point on its object's shape to sample
    // times the object's share of the total weight; 0 for objects outside
    // the table.
    float densityOf(const RayContext& rc) const override;

    const PhotonPickerElement* elements() const { return elements_.data(); }
    float totalWeight() const { return elements_.empty() ? 0.0f : elements_.back().value; }
    // The element for u uniform in [0, 1); null when empty.
    const PhotonPickerElement* pick(float u) const;

private:
    std::vector<PhotonPickerElement> elements_;
};

// The clip map: a shape with holes wherever a texture is bright. A hit
// whose texture value (mean of red, green and blue) exceeds the threshold
// is cut: its hit object becomes the trace state's background object, which
// the walk takes as pass-through and continues beyond.
#pragma once

#include <cstdint>

#include "raytrace/scene/instances.h"

class Texture;

// textureKind bits read here: 0x4 the texture needs the hit prepared by its
// surface, 0x8 (the prefill flag) the inner hit is completed before the
// texture is read, 0x20 as 0x8 for textures that read the normals.
enum : int32_t {
    CLIP_PREPARE_HIT = 0x4,
    CLIP_PREFILL = 0x8,
    CLIP_FILL_FIRST = 0x2c,
};

class sh_clipmap_1 final : public sh_filter {
public:
    Texture* texture;
    int32_t textureKind;
    float threshold;

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    float inverseArea(PathVertex* v) override;
    int32_t typeId() override;
    int64_t byteSize() override;

    void setPrefill() { textureKind |= CLIP_PREFILL; }
    // Whether the texture cuts the hit the context describes.
    bool cuts(RayContext& rc) const;
};

// A clip map over the shape in the pool: threshold 0.5, the kind from the
// texture's flags. Null without a shape or a texture, or when the pool is full.
sh_clipmap_1* newClipMap(ShapePool& pool, Shape* inner, Texture* texture);

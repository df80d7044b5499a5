// The presampled tables of an emitting shape: the distribution of its
// emission over the shape's two sample numbers, which the presampled shape
// wrappers pick and look up points through, so that photons and light
// samples leave a textured emitter where it is bright.
#pragma once

#include <cstdint>
#include <memory>

#include "core/vecmath.h"
#include "lights/kdsampler.h"

class Shape;
class Texture;
class LightShapeBase;
struct ShapePool;

class EmitterPresampling {
public:
    // The shape emits its texture (null: the colour) at each point.
    EmitterPresampling(Shape* shape, Texture* texture, const Vec3f& colour);
    // The distribution of what another light over the shape answers (its
    // evaluate at each point of the shape); the light stays the caller's.
    EmitterPresampling(Shape* shape, LightShapeBase* samplee);
    ~EmitterPresampling();
    EmitterPresampling(const EmitterPresampling&) = delete;
    EmitterPresampling& operator=(const EmitterPresampling&) = delete;

    // The shape to sample points from. On first use the emission is sampled
    // by a sampler of one worker slot (no thread group: every split is built
    // inline) that lives as long as this record; when it varies enough, a
    // presampled wrapper over the shape with the distribution's cells and
    // node tree (both in the pool) is made. Otherwise, and when no
    // distribution comes out, the shape itself. Null when the pool ran out.
    Shape* sampleShape(ShapePool& pool);
    // The mean emission of the first grid (0 before the first use).
    double meanEmission() const { return mean; }
    // Whether a distribution was made.
    bool presampled() const { return wrapped != nullptr && wrapped != shape; }

    KdSamplerSettings settings;
    // Whether a shape whose kind identifier is above 10 (anything but the
    // triangles, whose parameter domain is a triangle) is wrapped with the
    // grid-indexed cell table (ShpPresampled<1>) instead of the k-d tree
    // (ShpPresampled<0>). The photon presampling pass asks for it; the
    // emitters' own presampling keeps the k-d tree for every shape.
    bool cellTableForComplexShapes = false;

private:
    Shape* shape;
    LightShapeBase* samplee = nullptr;  // on the heap
    bool ownsSamplee = true;
    std::unique_ptr<KdSamplerLightWithRoot> sampler;
    Shape* wrapped = nullptr;
    double mean = 0.0;
    bool built = false;
};

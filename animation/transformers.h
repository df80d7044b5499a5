// Instance transformers: when one object is instanced many times, each copy's
// frame is turned, scaled or re-aligned differently but reproducibly. A list
// of transformers belongs to the instancing object; for every instance the
// instancing code seeds the list with the instance's counter (each
// transformer draws its random state from a hash of it) and applies it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/strings.h"
#include "core/vecmath.h"

class AnimScene;
class Surface;

// The frame of one instance: its axes, the pattern axes of the source that
// placed it, and whether those are present.
struct InstanceFrame {
    Mat3f frame;
    Mat3f patternAxes;
    uint8_t hasPatternAxes;
};

// Where an instance sits on a surface (null when it does not).
struct InstanceSurfacePoint {
    Surface* surface;  // null: none
    Vec3f normal;
};

// The counter's hash as a value in [0, 1] (Jenkins' 32-bit integer hash).
float instanceHashValue(uint32_t counter);

class instance_transformer {
public:
    virtual ~instance_transformer();
    virtual void apply(const InstanceSurfacePoint* point, InstanceFrame& frame) = 0;
    // Sets the random state for the next instance from the running counter.
    virtual void seed(uint32_t* counter);
    virtual void timeHook(float) {}

    float baseValue = 0.0f;
    float currentValue = 0.0f;

protected:
    // The next value of the base-2 radical-inverse sequence (stored back).
    float draw();
};

// Shifts the counter every transformer behind it sees.
class it_reseed : public instance_transformer {
public:
    explicit it_reseed(int32_t offset) : seedOffset(offset) {}
    void apply(const InstanceSurfacePoint*, InstanceFrame&) override {}
    void seed(uint32_t* counter) override;
    int32_t seedOffset;
};

// A random turn about a fixed axis between two angles (radians).
class it_rotator : public instance_transformer {
public:
    it_rotator(float minAngle, float maxAngle, const Vec3f& unitAxis)
        : minAngle(minAngle), maxAngle(maxAngle), axis(unitAxis) {}
    void apply(const InstanceSurfacePoint* point, InstanceFrame& frame) override;
    float minAngle, maxAngle;
    Vec3f axis;
};

// A random scale of the rows in the mask (1 x, 2 y, 4 z).
class it_scaler : public instance_transformer {
public:
    it_scaler(uint32_t mask, float minScale, float maxScale) : axisMask(mask), minScale(minScale), maxScale(maxScale) {}
    void apply(const InstanceSurfacePoint* point, InstanceFrame& frame) override;
    uint32_t axisMask;
    float minScale, maxScale;
};

// The axes of a named animated object (its world frame, inverted with
// `reverse`), taken again for every instance; the identity while the object
// is missing or not placed yet.
class it_copyaxes : public instance_transformer {
public:
    it_copyaxes(AnimScene* scene, const char* sourceName, bool reverse);
    void apply(const InstanceSurfacePoint* point, InstanceFrame& frame) override;
    void seed(uint32_t* counter) override;
    // Reads the named object's frame into `axes`.
    void refresh();

    Mat3f axes = Mat3f::identity();
    AnimScene* scene;
    OwnedString sourceName;
    uint8_t reverse;
};

// Turns the instance so that its second axis is the surface's inward normal.
// Nothing without a surface point with a surface, or with pattern axes.
class it_normalrot : public instance_transformer {
public:
    void apply(const InstanceSurfacePoint* point, InstanceFrame& frame) override;

protected:
    static bool applies(const InstanceSurfacePoint* point, const InstanceFrame& frame);
    // The frame with rows a / |a|, n and b / |b| (a = n x v, b = a x n);
    // the frame built from n alone when a is zero.
    static Mat3f frameAround(const Vec3f& n, const Vec3f& v);
};

// As the normal turn, with a random first axis.
class it_normalrandrot : public it_normalrot {
public:
    void apply(const InstanceSurfacePoint* point, InstanceFrame& frame) override;
};

// As the normal turn, with the first axis from a fixed direction.
class it_normaldirrot : public it_normalrot {
public:
    explicit it_normaldirrot(const Vec3f& unitDirection) : direction(unitDirection) {}
    void apply(const InstanceSurfacePoint* point, InstanceFrame& frame) override;
    Vec3f direction;
};

// Takes the pattern axes when the instance carries them.
class it_patternaxisgrab : public it_normalrot {
public:
    void apply(const InstanceSurfacePoint* point, InstanceFrame& frame) override;
};

// The owning, ordered list of an instancing object.
class InstanceTransformerList {
public:
    void append(instance_transformer* t) { items.emplace_back(t); }
    void clear() { items.clear(); }
    size_t size() const { return items.size(); }
    // Seeds each transformer in order, the counter growing by one after each.
    void seedAll(uint32_t first);
    void timeAll(float time);
    // An instancer's per-instance value (a modulation channel) for each.
    void setBaseValues(float value);
    void applyAll(const InstanceSurfacePoint* point, InstanceFrame& frame);

private:
    std::vector<std::unique_ptr<instance_transformer>> items;
};

// Shadow maps: an omnidirectional distance map around one point, and the
// point light that decides visibility by it instead of tracing shadow rays.
//
// The map is a float grey bitmap in latitude-longitude layout. Pixel
// (column a, row b) looks along longitude a 2 pi / W - pi and latitude
// b pi / H - pi / 2: direction (cos lon cos lat, sin lat, sin lon cos lat).
// Row 0 looks straight down, rows run upwards and the last row stops pi / H
// short of straight up; column 0 looks along -x, column W / 2 along +x. Each
// pixel holds the distance from the centre to the first surface in its
// direction (RAY_FAR, the largest finite float, when nothing is hit).
//
// The map renders itself at the first ray-tracing preparation that asks for
// ray-traced data (SHADOWMAP_INIT_RENDER) and keeps its pixels afterwards;
// it is not rendered again when the scene changes. Lookups only read.
#pragma once

#include <cstdint>
#include <functional>

#include "core/vecmath.h"
#include "image/bitmap_templates.h"
#include "lights/lights_base.h"
#include "lights/lights_create.h"

class EasyThreadsGroup;
class HolderScene;

// The raytrace-init request under which a shadow map renders.
enum : int32_t { SHADOWMAP_INIT_RENDER = 0x1000 };

// Where the map's rendering finds its worker threads: a thread group (null:
// the calling thread alone) and how many of them to use.
struct ShadowMapWorkers {
    EasyThreadsGroup* group;
    int32_t count;
};
using ShadowMapWorkerSource = std::function<ShadowMapWorkers()>;

class ShadowMap : public BitmapFloatGray {
public:
    // Sides beyond which a map is refused rather than allocated.
    static constexpr int32_t kMaxSide = 65536;
    static constexpr uint64_t kMaxPixels = uint64_t(1) << 28;

    // A map of W x H pixels around centre over the scene's geometry; no
    // pixels yet.
    ShadowMap(HolderScene* scene, const Vec3f& centre, int32_t width, int32_t height);

    // With SHADOWMAP_INIT_RENDER renders the map when it is not rendered yet
    // (0 when that fails: no pixels, no geometry to trace); then the bitmap's
    // own preparation.
    int32_t raytraceInit(int32_t flags) override;
    Bitmap* asShadowMap() override;
    // Any change of pixels makes the map unrendered again.
    void invalidate() override;

    // Allocates the W x H pixels (all RAY_FAR); false when the size is
    // refused or memory runs out.
    bool allocate();
    // Traces one ray per pixel on the workers and dilates the result; false
    // when the pixels cannot be allocated.
    bool render();
    bool rendered() const { return rendered_; }

    // The stored distance in the direction v (of any length): no filtering
    // between pixels. The zero vector (a point at the centre) and a vector
    // that is not finite answer RAY_FAR: such a point is lit.
    float distanceToward(const Vec3f& v) const;
    // The pixel a direction falls in (false for the zero or a non-finite
    // vector). The longitude wraps: -x seen from either side is column 0.
    bool pixelToward(const Vec3f& v, int32_t& column, int32_t& row) const;
    // The direction pixel (column, row) stands for (unit length).
    Vec3f pixelDirection(int32_t column, int32_t row) const;

    // Widens every pixel to the largest of itself, its right neighbour and
    // the two pixels above them, so that lookups err towards lit at depth
    // edges. The columns wrap round; the last row pairs with itself
    // (straight up and straight down are opposite directions).
    static void dilate(float* pixels, int32_t width, int32_t height);

    const Vec3f& centre() const { return centre_; }
    // The scene the map renders in: each light that uses the map binds it to
    // the scene of its group, so that a map kept by a script symbol past a
    // scene's end never renders in the scene that is gone.
    void bindScene(HolderScene* scene) { scene_ = scene; }
    void setWorkerSource(ShadowMapWorkerSource source) { workers_ = std::move(source); }

private:
    HolderScene* scene_;
    Vec3f centre_;
    int32_t width_, height_;
    bool rendered_ = false;
    ShadowMapWorkerSource workers_;
};

// A point light at a shadow map's centre that takes its visibility from the
// map: a hit at distance d in direction v is lit when the map's distance
// toward v is greater than d. No shadow ray is traced and there is no
// distance falloff.
class l_shadowmap : public LightPos {
public:
    // Flags castShadows, the map, the colour; the position is the map's centre.
    void initShadowMap(ShadowMap* map, const Vec3f& colour);
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour) override;
    void power(LightPowerRecord& rec) override;

    ShadowMap* shadowMap = nullptr;  // not owned: the scene's bitmaps hold it
};

// A shadow-map light from its prototype in the pool (or the C heap without
// one: freeHeapLight releases it).
l_shadowmap* newShadowMapLight(LightPool* pool);

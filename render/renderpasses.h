// The initialisation passes of a render and the steps of a scene
// preparation, as replaceable entries (the tests put spies in them). Every
// scene starts from one table (render/scene.cpp): the photon maps and the
// irradiance cache (render/gipasses.h), the scene holder's steps, and the
// stand-ins below for the passes no library provides, which do nothing and
// succeed.
#pragma once

#include <cstdint>

class RenderView;
class Scene;

struct RenderPasses {
    // Answers follow each pass's own convention: see the defaults.
    int32_t (*gradientInit)(Scene&);                          // 0 = success
    void (*frameWindow)(Scene&, int32_t frame, RenderView*);
    int32_t (*photonsInit)(Scene&, RenderView*, void* animation, uint32_t flags);  // > 0 success
    int32_t (*computeFemRadiosity)(Scene&, RenderView*);      // > 0 success
    int32_t (*irradiancePrerender)(Scene&, RenderView*);      // non-zero success
    int32_t (*sssPrecompute)(Scene&, RenderView*);            // non-zero success
    void (*photonsFinal)(Scene&);
    // Preparation: the geometry step (octrees, maintenance items; flag
    // 0x100), non-zero success; and the lights and shared buffers step (0x200).
    int32_t (*prepareGeometry)(Scene&, uint32_t flags);
    void (*initLightCache)(Scene&);
    // Objects and direct lights over all object groups.
    void (*countTotals)(const Scene&, int64_t& objects, int64_t& lights);
    // Exit of the structures at a render exit.
    void (*exitPasses)(Scene&, uint32_t subframeFlags, int32_t partial);
};

namespace standin {
void frameWindow(Scene&, int32_t frame, RenderView*);
int32_t computeFemRadiosity(Scene&, RenderView*);
int32_t sssPrecompute(Scene&, RenderView*);
void photonsFinal(Scene&);
}  // namespace standin

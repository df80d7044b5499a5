// The render settings photon tracing reads. Kept apart from the photon
// scene: the render settings and the photon maps name their filter records
// alike, so the two headers never meet in one file.
#include "engine/rendersettings.h"
#include "render/scene.h"

bool photonShadowTestOf(const Scene& scene)
{
    const RenderSettings* s = scene.settings();
    return s && s->lightRaysShadowCheck != 0;
}

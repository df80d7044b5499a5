/*
 * No-op passes whose answer 1 counts as success under both conventions, positive and non-zero.
 */
#include "render/renderpasses.h"

namespace standin {
void frameWindow(Scene&, int32_t, RenderView*) {}
int32_t computeFemRadiosity(Scene&, RenderView*) { return 1; }
int32_t sssPrecompute(Scene&, RenderView*) { return 1; }
void photonsFinal(Scene&) {}
}  // namespace standin

// The scene's GI cache file (format: gi/gicache.h): the irradiance cache,
// the photon maps, the radiosity energy and the subsurface cache of the
// scene, saved after a render and loaded before the next.
#pragma once

#include <cstdint>

class RenderView;
class Scene;

namespace gicache {
// 1 when the file was written whole; 0 with a "**! " line when there is no
// name, the file cannot be created or a write failed (an unfinished file
// keeps "BAD_" and no loader takes it). Options bit 0: the photon maps'
// tree structure; bit 1: the subsurface cache.
int32_t save(Scene& scene, const char* name, uint8_t options);
// 1 when the whole file was read; 0 when there is no such file (a "**! "
// line; nothing was loaded); -1 when the file is there but could not be read
// whole (cut short, damaged, not a GI file): the loader's lines say why.
// `searched`: a relative name is looked for as a scene's input is (beside
// the scene first, see zinstance::findInput); else it is taken as written.
int32_t load(Scene& scene, const char* name, RenderView* view, bool searched = true);
}  // namespace gicache

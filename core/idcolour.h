// The colours of the id buffers (surface id, object id) and the ids that
// names give them.
#pragma once

#include <cstdint>

#include "core/vecmath.h"

// The colour an id buffer shows for a 32-bit id: three bytes of the id,
// mixed so that neighbouring ids get unrelated colours, each as a fraction
// of 255 (exact in an 8-bit file). Id 0 is black, meaning no id; no other
// id gives black.
Vec3f idColour(uint32_t id);
// A stable 32-bit id of a name (FNV-1a over its bytes, starting from
// `seed`), the same in every run; a name seeded with another name's id
// names a part of it.
uint32_t idOfName(const char* name, uint32_t seed = 2166136261u);

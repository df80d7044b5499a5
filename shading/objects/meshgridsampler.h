// The ray-cast grid sampler: rays along the third axis from a grid spanned
// by the first two, over the bounds of the mesh, in a temporary scene made
// of the mesh (the scene of the facing test). Each ray that meets a surface
// facing it records the hit point, the weight -1 / cos and the normal. The
// cells run on the worker threads; the records come out in cell order, so
// the result does not depend on the thread count.
#pragma once

#include <cstdint>

#include "core/vecmath.h"

class EasyThreadsGroup;
class MeshExt;
class PGTextStream;
class VmapNDim;

// Records of up to 7 values (position, weight, normal; 0 or more: 7).
// Null for a spacing that is not positive, a mesh the scene cannot be made
// of, or memory running out; more than 2^26 grid cells are refused with a
// "**! " line.
VmapNDim* gridSamplePoints(MeshExt& mesh, EasyThreadsGroup* group, int32_t threads, const Mat3f& axes, float spacing,
                           int32_t dimension, PGTextStream* log);

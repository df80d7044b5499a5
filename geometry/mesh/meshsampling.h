// Meshes turned into point clouds: an area-weighted random sampler with a
// minimum distance and a per-triangle tessellation sampler. The result is a
// vertex map of sample records: position x, y, z, weight, normal x, y, z,
// surface index (a map of dimension d keeps the first d; 0 or above 8 means
// 8). The ray-cast grid sampler needs a scene and lives with the object
// sources (shading/objects/meshgridsampler.h).
//
// Conventions:
// - The random sampler draws from RANMAR seeded with 180315475, so a mesh
//   and its parameters give the same samples on every run.
// - A density (spacing) that is not positive, or not finite, is refused
//   (null); more than kMaxSampleCandidates candidates are cut to that many
//   with a "**! " line on the log.
#pragma once

#include <cstdint>

class MeshExt;
class PGTextStream;
class VmapNDim;

constexpr uint64_t kMaxSampleCandidates = uint64_t(1) << 26;
constexpr uint32_t kMeshSamplerSeed = 180315475u;

// The record dimension a request gives (0 or above the limit: the full record).
int32_t sampleDimension(int32_t requested, int32_t full);

// Candidates drawn per density^2 of area times accuracy; a candidate closer
// than the density to an accepted sample facing its way is dropped. Null
// without polygons, points or a usable density.
VmapNDim* samplePoints(MeshExt& mesh, float density, int32_t accuracy, int32_t dimension, float time,
                       PGTextStream* log);
// Every triangle's tessellation points at the spacing (position, the area
// each stands for, normal) with the polygon's surface index.
VmapNDim* tessellatePoints(MeshExt& mesh, float spacing, int32_t dimension, float time, PGTextStream* log);

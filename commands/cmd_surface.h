// The surface commands: "surface" creates one low-level surface in the
// current object group and binds it to a new named symbol; "surfaceOp" sets
// or clears bits of a surface's flag word.
//
// Conventions:
// - The kind keyword of the list "surface" is routed by number / 32 to one
//   of four creators (kinds 1-31, 32-63, 64-95, 96-127). Every kind reads
//   its full argument list in every mode; the kinds whose classes need the
//   final gatherers, the GI approximators or subsurface scattering fail,
//   executed, as not available in this build.
// - The photon-map kinds build their surfaces without photon maps: they
//   shade black until the render attaches the maps it builds.
// - Surfaces are constructed in place in the group's pool and go only with
//   the group's content; the symbol names the group as its owner, and a
//   texture or surface argument of another group is refused ("Cross group
//   reference").
// - "surfaceOp" reads its operation from the shader-node kind list
//   "shaderNodes": "fromMeshTag" sets the flag bits, "twoSided" clears them,
//   every other keyword changes nothing.
#pragma once

#include <cstdint>

class Surface;
class ObjectHolder;
class ZorvScriptParser;

// The creator of kinds 1 to 31: reads the kind's arguments and, executing,
// builds the surface in `group`. Null when nothing was built.
Surface* createSurfaceGroup0(ZorvScriptParser& parser, int32_t kind, ObjectHolder* group);
// The same for kinds 32 to 63, 64 to 95 and 96 to 127.
Surface* createSurfaceGroup1(ZorvScriptParser& parser, int32_t kind, ObjectHolder* group);
Surface* createSurfaceGroup2(ZorvScriptParser& parser, int32_t kind, ObjectHolder* group);
Surface* createSurfaceGroup3(ZorvScriptParser& parser, int32_t kind, ObjectHolder* group);

int32_t cmdSurface(ZorvScriptParser& parser, int32_t number);
int32_t cmdSurfaceOp(ZorvScriptParser& parser, int32_t number);

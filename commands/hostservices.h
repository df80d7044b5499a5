// What the engine and the script library reach through hooks because they
// sit below the shape, mesh and image classes: the geometry behind the host
// operations addTriangle and addPolygon, the "size" member of bitmap symbols
// and the dimension check of vertex-map arguments. installHooks() installs
// them (library/hooks.cpp).
#pragma once

#include <cstdint>

struct HostTriangle;

// A triangle shape added to its object group with the surface and user value;
// the new scene object, or null (no surface, a group that carries an object
// set, three corners on a line, a clip object without a clip wrapper, or no
// memory).
void* hostAddTriangle(const HostTriangle& triangle);
// A mesh's point count (UINT64_MAX while it has none); false for no mesh.
bool hostMeshPointCount(void* mesh, uint64_t& count);
// Appends a polygon of checked corners; false for a surface index beyond the
// tag limit or when memory ran out.
bool hostAppendPolygon(void* mesh, const int64_t* corners, int32_t count, int32_t group, int32_t surface);

void installHostServices();

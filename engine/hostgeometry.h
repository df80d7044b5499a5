// The scene geometry behind LibraryOps addTriangle and addPolygon. The entry
// checks and prepares the host's records; the engine knows neither shapes nor
// meshes, so the command set implements them and installHooks() installs them.
// Until then both operations fail (null, 0).
//
// Free of the host records on purpose: the mesh classes have a polygon record
// of their own name.
#pragma once

#include <cstdint>

// A triangle as addTriangle hands it on: finite corners and normals, already
// turned to the host's facing direction.
struct HostTriangle {
    void* group = nullptr;     // object group
    float corners[9] = {};
    float normals[9] = {};
    bool hasNormals = false;
    void* surface = nullptr;   // handed to the group with the user value
    void* userValue = nullptr;
    void* clip = nullptr;      // clipping object, or null
    uint64_t builder = 0;      // handed to the triangle builder
    uint32_t buildFlags = 0;
};

struct HostGeometryOps {
    // The new scene object, or null when no shape could be made or added.
    void* (*addTriangle)(const HostTriangle& triangle);
    // A mesh's point count (UINT64_MAX while it has no points); false when
    // the object is no mesh.
    bool (*meshPointCount)(void* mesh, uint64_t& count);
    // Appends a polygon whose corners were checked against the point count;
    // false when memory ran out or the surface index is beyond the tag limit.
    bool (*appendPolygon)(void* mesh, const int64_t* corners, int32_t count, int32_t group, int32_t surface);
};
void setHostGeometryOps(const HostGeometryOps* ops);

// The vertex-map commands: "vertexMap" creates a map (a growable universal
// map, a fixed-size map with or without motion samples, or points grabbed
// from a mesh), "vertexMapOp" shows, resizes, flushes or saves one, and
// "vertex2d", "vertex3d" and "vertexData" write its rows; "displaceMap"
// makes a displacement map registered with the scene's shared bitmaps under
// "symbol:" and its name. "shadowMap" makes a shadow map, "fiberPack" and
// "fiberPackOp" make and operate on fibre packs.
//
// A map made here is held by its symbol through a counted reference. Fixed
// -size maps refuse rows past their end ("Bad argument"); the universal map
// grows to take them.
#pragma once

#include <cstdint>

class ObjectRef;
class VertexMap;
class MeshExt;
class ZorvScriptParser;

int32_t cmdVertexMap(ZorvScriptParser& parser, int32_t number);
int32_t cmdVertexMapOp(ZorvScriptParser& parser, int32_t number);
int32_t cmdVertex2d(ZorvScriptParser& parser, int32_t number);
int32_t cmdVertex3d(ZorvScriptParser& parser, int32_t number);
int32_t cmdVertexData(ZorvScriptParser& parser, int32_t number);
int32_t cmdDisplaceMap(ZorvScriptParser& parser, int32_t number);
int32_t cmdShadowMap(ZorvScriptParser& parser, int32_t number);
int32_t cmdFiberPack(ZorvScriptParser& parser, int32_t number);
int32_t cmdFiberPackOp(ZorvScriptParser& parser, int32_t number);

// A vertex-map argument reported under `name`. With a dimension other than
// 0 the executed map must have it ("Vertex map with dimension N required").
// Null when the argument holds no map (or the check failed).
VertexMap* readVertexMapArgDim(ZorvScriptParser& parser, ObjectRef& ref, int32_t dimension, const char* name);

// Reads the points-grab arguments of "vertexMap ...,grabMesh" and of the
// mesh export "grabVertexMap" (method, density, time and the method's own)
// and, executed, samples the mesh: a new map of that dimension (0: the full
// record) that nobody counts yet. A density that is not positive is "Bad
// argument"; no map is "Type mismatch".
VertexMap* readMeshGrab(ZorvScriptParser& parser, MeshExt* mesh, int32_t dimension);

// The mesh commands: "mesh" creates a mesh symbol (empty, a triangulated
// copy, or a grid from a height-field bitmap), "meshAddPoly" adds one
// polygon, and "meshOp" runs one of the mesh operations (export, clean-up,
// facing and normals, vertex-map attachment, polygon tags).
//
// Polygon corner indices and tag indices are whole numbers from 0 on; a
// negative or fractional one is "Bad argument", as is a tag index at or
// above the tag cap. Indices past the points map are refused on export.
// Later-wave forms (importing files, meshes of animated objects, meshes from
// vertex maps, grabbing points) read their arguments fully and, executed,
// fail as not available in this build.
#pragma once

#include <cstdint>

class MShaderNode;
class MeshExt;
class ZorvScriptParser;

int32_t cmdMesh(ZorvScriptParser& parser, int32_t number);
int32_t cmdMeshAddPoly(ZorvScriptParser& parser, int32_t number);
int32_t cmdMeshOp(ZorvScriptParser& parser, int32_t number);

// A mesh argument ("Mesh required") reported under `name`.
MeshExt* readMeshArgument(ZorvScriptParser& parser, const char* name);
// The tag index a name selects: a tag of that name, else the text read as a
// decimal number; NaN after "Tag named '<name>' does not exist" when it is
// neither.
double meshTagIndexByName(ZorvScriptParser& parser, MeshExt& mesh, const char* name);
// The shader node of tag `index` (a whole number from 0 on): "Tag N does
// not exist" for a missing tag; for a tag without a node "Tag N has no
// shader" when `noShaderIsError`, else null without a message. Executing only.
MShaderNode* meshTagNode(ZorvScriptParser& parser, MeshExt& mesh, double index, bool noShaderIsError);

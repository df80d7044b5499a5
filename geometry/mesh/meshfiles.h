// Mesh writers: the 3DG1 text format ("VideoScape ASCII format (.geo)"), a
// JSON document and the script text that recreates a mesh.
//
// Conventions:
// - Every writer commits the mesh's pending polygons first and writes
//   through the stream's text writers (separator, line end, numbers with 5
//   decimals switching to exponent form outside 1e-2..1e2).
// - Values are read at shutter time 0.5.
// - A mesh without a points map, or with a polygon corner that indexes past
//   the points map, is refused (false, nothing written): the file would
//   otherwise name points that do not exist.
// - The caller opens and closes the stream; false also when a write fails.
#pragma once

#include <cstdint>

class MeshExt;
class cext_stream;

bool write3dg1Mesh(MeshExt& mesh, cext_stream& stream);
// flags bit 0: compact (no line ends).
bool writeJsonMesh(MeshExt& mesh, cext_stream& stream, uint32_t flags);
// The mesh as "mesh", "vertexMap", "vertexData", "meshOp ...,points" and
// "meshAddPoly" statements under the symbol name `name`; its points map is
// named name + "Vertices".
bool exportMeshScript(MeshExt& mesh, cext_stream& stream, const char* name);

// Reading meshes from files: the Wavefront OBJ reader with its MTL material
// libraries and the load dispatcher that tries every reader in turn.
//
// Conventions:
// - Files are opened through the source's opener (read mode) and closed
//   here; a null opener result is a missing file.
// - Names that an OBJ file refers to ("mtllib", "map_Kd") resolve in the
//   folder of the file that names them; backslashes count as slashes. Names
//   with a scheme ("http:", "cextfs:", a drive letter), absolute names and
//   names with a ".." part are refused with a "**! " line: a model file
//   never reaches outside its folder.
// - Faces with an index of 0, a negative one or one past the data read so
//   far are refused with a "**! " line naming the line; faces of fewer than
//   three entries are dropped whole, so the per-corner rows of later faces
//   stay aligned with the mesh's corner numbering.
#pragma once

#include <cstdint>
#include <functional>

class BitmapHolder;
class MeshExt;
class PGTextStream;
class cext_stream;

struct MeshFileSource {
    // Opens a file for reading; null when it cannot be opened.
    std::function<cext_stream*(const char* name)> open;
    // Image files of "map_Kd" load through it when given.
    BitmapHolder* bitmaps = nullptr;
    // Warning lines ("**! ...") go here when given.
    PGTextStream* log = nullptr;
};

// mode 0 for a model file (".obj" or ".mtl"), 2 for a material library (any
// name but ".obj"). True when the file was read; an empty file reads as an
// empty mesh. A first line that is not OBJ (also an empty one) fails, as
// does a library that fails.
bool readObjMesh(MeshExt& mesh, const MeshFileSource& source, const char* fileName, int32_t mode);

// OBJ (for ".obj" and ".mtl" names), then 3DS, then 3DG1, each on a cleared
// mesh; true when one of them loads. The layer is accepted and unused; the
// object name selects the object inside a 3DS file.
bool loadMeshFile(MeshExt& mesh, const MeshFileSource& source, const char* fileName, int32_t layer,
                  const char* objectName);

// Reading meshes from files: the Wavefront OBJ reader with its MTL material
// libraries and the load dispatcher that tries every reader in turn.
//
// Conventions:
// - Files are opened through the source's opener (read mode) and closed
//   here; a null opener result is a missing file.
// - OBJ files are right-handed, the scene left-handed: z of points and
//   normals turns over and every face's corners turn (the first stays
//   first), so faces keep their fronts and the model is not mirrored.
// - Names that an OBJ file refers to ("mtllib", "map_Kd") resolve in the
//   folder of the file that names them; backslashes count as slashes and
//   ".." parts are followed (a model's own references). Names with a scheme
//   ("http:", "cextfs:", a drive letter) and absolute names are refused
//   with a "**! " line, and so is a name of anything but a regular file (a
//   FIFO would block the open for ever), before any open. A material
//   library that cannot be read is a "**! " line with the reason; the model
//   still loads, its faces in the default material.
// - Vertices with a NaN or infinite coordinate leave out the faces that use
//   them, counted in one "**! " line.
// - Faces with an index of 0, a negative one or one past the data read so
//   far are refused with a "**! " line naming the line; faces of fewer than
//   three entries are dropped whole, so the per-corner rows of later faces
//   stay aligned with the mesh's corner numbering.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class BitmapHolder;
class MStandardSurface;
class MeshExt;
class PGTextStream;
class cext_stream;

struct MeshFileSource {
    // Opens a file for reading; null when it cannot be opened.
    std::function<cext_stream*(const char* name)> open;
    // Image files of "map_Kd" load through it when given.
    BitmapHolder* bitmaps = nullptr;
    // Warning lines ("**! ...") go here when given; its break (Ctrl+C) is
    // asked every few thousand lines of an OBJ file.
    PGTextStream* log = nullptr;
    // Set when a read stopped because the break was asked.
    mutable bool interrupted = false;
};

// mode 0 for a model file (".obj" or ".mtl"), 2 for a material library (any
// name but ".obj"). True when the file was read; an empty file reads as an
// empty mesh. A first line that is not OBJ (also an empty one) fails.
// A file that can be read twice (a local file) is read in pieces of whole
// lines, once to count them and once to parse them: a large model's text is
// never held whole. Other streams are read whole first.
bool readObjMesh(MeshExt& mesh, const MeshFileSource& source, const char* fileName, int32_t mode);

// For tests: the piece size of the OBJ reader (0: the default of 4 MB),
// which also restarts the count of the largest text buffer the reader held.
void setObjReadPieceBytes(size_t bytes);
size_t objReadLargestPiece();

// OBJ (for ".obj" and ".mtl" names), then 3DS, then 3DG1, each on a cleared
// mesh; true when one of them loads. The layer is accepted and unused; the
// object name selects the object inside a 3DS file, and without one every
// object of the file is taken (their points and faces one after the other).
// 3DS is right-handed with z up: y and z change places and each face's
// corners turn (the first stays first), so the model stands up unmirrored.
// 3DS materials become the mesh's tags as OBJ ones do: the diffuse colour
// and the texture map (named beside the file) of an `MStandardSurface`,
// over the per-point map "textureUv". On failure `why` (when given) says
// why: the system's reason for a file that cannot be opened, a file that
// no reader takes, a missing object (with the names the file holds), or
// "interrupted" when the break stopped the read (`source.interrupted` set).
bool loadMeshFile(MeshExt& mesh, const MeshFileSource& source, const char* fileName, int32_t layer,
                  const char* objectName, std::string* why = nullptr);

// The image file at `path` as the colour texture of the material, over the
// texture-coordinate map of that name; false (with the reason) when the
// source's bitmap holder cannot read it, the material then unchanged.
bool setColourTexture(MStandardSurface& material, const MeshFileSource& source, const std::string& path,
                      const char* uvMap, std::string& why);

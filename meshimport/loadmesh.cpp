#include <string>

#include "animation/tds/tridsloader.h"
#include "core/cextfs.h"
#include "core/textstream.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshread.h"
#include "meshimport/meshimport.h"

bool loadMeshFile(MeshExt& mesh, const MeshFileSource& source, const char* fileName, int32_t layer,
                  const char* objectName)
{
    (void)layer;
    if (!fileName || !source.open)
        return false;
    std::string lower = fileName;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    const auto endsWith = [&](const char* tail) {
        const size_t n = std::char_traits<char>::length(tail);
        return lower.size() >= n && lower.compare(lower.size() - n, n, tail) == 0;
    };
    if ((endsWith(".obj") || endsWith(".mtl")) && readObjMesh(mesh, source, fileName, 0))
        return true;

    // 3DS: the object of that name (the first without one), taken over.
    clearMesh(mesh);
    if (cext_stream* stream = source.open(fileName)) {
        tridsloader reader;
        MeshExt* found = reader.loadMesh(stream, objectName, 0);
        cextClose(stream);
        if (reader.truncated && source.log) {
            std::string m = std::string("**! 3DS file '") + fileName + "' is truncated: only what it holds is read";
            source.log->print(m.c_str());
            source.log->endl(1);
        }
        if (found) {
            mesh.takeOver(*found);
            return true;
        }
    }

    cext_stream* stream = source.open(fileName);
    if (!stream) {
        clearMesh(mesh);
        return false;
    }
    const bool ok = read3dg1Mesh(mesh, *stream);
    cextClose(stream);
    return ok;
}

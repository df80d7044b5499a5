// The text of `lwodump FILE [LAYER]`: the reader's dump of the file, then
// one line "result R points P polygons Q surfaces S clips C envelopes E".
#pragma once

#include <string>

#include "animation/lightwave/lwo2loader.h"
#include "core/module.h"
#include "core/textstream.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"

namespace lwodump {

// The readers open files through the engine's file system: outside an
// engine instance its module table must be up first.
inline void attachFileSystem()
{
    ModuleSet* t = engineModuleSet();
    if (!t->initialised) t->init(nullptr);
}

class TextCollector : public PGTextStream {
public:
    TextCollector() : PGTextStream(nullptr) {}
    void write(const char* t) override { text += t ? t : ""; }
    void endLine(int) override { text += "\n"; }
    std::string text;
};

inline std::string dump(const char* path, int layer)
{
    attachFileSystem();
    TextCollector out;
    int32_t result;
    std::string summary;
    {
        Lwo2Loader loader(&out, nullptr);
        result = loader.loadFile(path, layer);
        MeshExt* mesh = loader.mesh();
        VertexMap* points = mesh ? mesh->pointsMap() : nullptr;
        summary = "result " + std::to_string(result) + " points " +
                  std::to_string(points ? points->elementCount() : 0) + " polygons " +
                  std::to_string(mesh ? mesh->polygonCount : 0) + " surfaces " +
                  std::to_string(loader.surfaceInfo ? loader.surfaceInfo->surfaceCount() : 0) + " clips " +
                  std::to_string(loader.clips.size()) + " envelopes " +
                  std::to_string(loader.surfaceInfo ? loader.surfaceInfo->envelopePool.size() : 0) + "\n";
    }
    return out.text + summary;
}

}  // namespace lwodump

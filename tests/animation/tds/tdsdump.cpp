// tdsdump FILE: what the 3DS reader finds in a file, per object its name,
// points, faces, texture coordinates and material numbers, then the
// materials and the key-frame tracks.
#include <cstdio>
#include <map>

#include "animation/tds/tridsloader.h"
#include "core/stream.h"
#include "geometry/mesh/mesh.h"

// Exit status tells the failures apart: 2 for a wrong argument count, 1 for a file that cannot be
// opened or that the loader refuses, 0 once the listing is printed.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tdsdump FILE\n");
        return 2;
    }
    cextStdioFile file(argv[1], CEXT_MODE_READ);
    if (!file.isGood()) {
        std::fprintf(stderr, "tdsdump: cannot open '%s'\n", argv[1]);
        return 1;
    }
    // The loader keeps reading through the stream given to open when parse is called, so file has
    // to outlive it; being declared first, it is destroyed last.
    tridsloader loader;
    if (!loader.open(&file)) {
        std::fprintf(stderr, "tdsdump: '%s' is no 3DS file\n", argv[1]);
        return 1;
    }
    // The listing shows whatever the loader gathered, also for a file that ends early.
    loader.parse();
    for (const auto& m : loader.meshes) {
        // Counts faces by their polygon tag. The map is ordered, so the numbers print in ascending
        // order and two dumps can be compared.
        std::map<int32_t, uint64_t> perMaterial;
        for (uint64_t i = 0; i < m->mesh->polygonCount; ++i) ++perMaterial[m->mesh->polygons[i].tag];
        std::printf("object '%s' points %u faces %llu uvs %s", m->name.c_str(), m->vertexCount,
                    (unsigned long long)m->mesh->polygonCount, m->uvs ? "yes" : "no");
        for (const auto& e : perMaterial) std::printf(" material %d: %llu", e.first, (unsigned long long)e.second);
        std::printf("\n");
    }
    for (const auto& m : loader.materials)
        std::printf("material '%s' diffuse (%g, %g, %g) transparency %g map '%s'\n", m->name.c_str(), m->diffuse[0],
                    m->diffuse[1], m->diffuse[2], m->transparency, m->textureMap.c_str());
    for (const auto& a : loader.animations)
        std::printf("track '%s' positions %zu rotations %zu scales %zu\n", a->name, a->positions.size(),
                    a->rotations.size(), a->scales.size());
    return 0;
}

// The 3DS reader: parses a whole 3DS file (a tree of little-endian chunks)
// into its meshes, materials and key-frame tracks, and answers one mesh by
// object name or position.
//
// Conventions:
// - The file is read into memory once; every chunk is read inside its own
//   bounds and inside its parent's. A child whose length is below its
//   6-byte header or runs past its parent ends that level of the walk; one
//   that runs past the end of the file is read up to that end (truncated).
// - Texture coordinates are stored as (u, 1 - v); position keys swap their
//   second and third values; rotation keys keep the squared axis with y and
//   z swapped and an accumulated angle (the first one less 1.57).
// - Faces that name a vertex the object does not have are dropped; material
//   group face numbers past the faces and coordinates past the vertices are
//   ignored. Group and node names keep at most 111 bytes.
// - What a damaged file loses (a cut chunk, vertex and face lists shorter
//   than their counts, faces with a bad vertex, material groups naming no
//   material) is counted, and `damageReport` words it, one line per kind.
// - Nothing here locks; one reader serves one load on one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/autoobject.h"

class cext_stream;
class MeshExt;
class VmapNDim;
class VertexMap3Dim;

struct stAnimation {
    struct PositionKey {
        float value[3];
        int32_t frame;
    };
    struct RotationKey {
        int32_t frame;
        float angle;
        float axis[3];
    };
    char name[256] = {};
    std::vector<PositionKey> positions;
    std::vector<RotationKey> rotations;
    std::vector<PositionKey> scales;
};

class tridsloader {
public:
    struct stMesh {
        std::string name;
        ObjectRef meshRef;
        MeshExt* mesh = nullptr;
        uint32_t vertexCount = 0;
        VertexMap3Dim* points = nullptr;  // held by the mesh
        VmapNDim* uvs = nullptr;          // held by the mesh's named maps
        // Per face of the file, its polygon (-1 when dropped).
        std::vector<int32_t> faceToPolygon;
        // Counts the lists announce and what their chunks hold, and the
        // faces dropped for naming a vertex past the vertices.
        uint32_t verticesSaid = 0, facesSaid = 0, facesHeld = 0, badFaces = 0;
    };
    struct stMaterial {
        std::string name;
        std::string textureMap;
        float diffuse[3] = {0, 0, 0};
        float transparency = 0;
    };

    tridsloader();
    ~tridsloader();
    tridsloader(const tridsloader&) = delete;
    tridsloader& operator=(const tridsloader&) = delete;

    // True when the stream starts with the main chunk id 0x4D4D; the stream
    // is read into memory (up to its end) either way.
    bool open(cext_stream* stream);
    // Clears what an earlier parse found and parses the data read by open.
    // False when the thread's step break (Ctrl+C, a request to end) stopped
    // it, between two chunks: what it holds then is partial.
    bool parse();
    // The mesh of the object named `name`, or without a name the one at
    // `index` (0 the first); null when there is none.
    MeshExt* findMesh(const char* name, int32_t index);
    // open, parse and findMesh; null when the stream is no 3DS file.
    MeshExt* loadMesh(cext_stream* stream, const char* name, int32_t index);

    std::vector<std::unique_ptr<stMesh>> meshes;
    std::vector<std::unique_ptr<stMaterial>> materials;
    std::vector<std::unique_ptr<stAnimation>> animations;
    uint32_t segmentEnd = 0;
    float camera[8] = {};
    // Set by parse when the file ends inside a chunk: what was read before
    // the end is kept.
    bool truncated = false;
    // Set when a step break stopped open or parse.
    bool broken = false;
    // The chunk the end of the file cut: its id and its offset in the file.
    uint16_t truncatedChunk = 0;
    uint64_t truncatedAt = 0;
    // Faces of material groups whose material the file does not have (they
    // take material 0), by material name.
    std::vector<std::pair<std::string, uint64_t>> missingMaterials;

    // One line per kind of damage the last parse met (none for a sound
    // file), without a prefix.
    std::vector<std::string> damageReport() const;

private:
    struct Cursor;
    void load(const uint8_t* begin, const uint8_t* end, int depth);
    void readVertices(Cursor& c);
    void readFaces(Cursor& c, int depth);
    void readMaterialGroup(Cursor& c);
    void readUvs(Cursor& c);
    void readTrack(Cursor& c, uint16_t id);

    std::vector<uint8_t> data;
};

// Instancing for imported scenes: instances of a node group placed at the
// points of a vertex map or of a mesh, each with a placement from the map's
// channels, through ObjectHolder::addInstance.
#pragma once

#include <cstdint>
#include <vector>

#include "core/vecmath.h"

class InstanceTransformerList;
class MeshExt;
class NodeOctree;
class ObjectHolder;
class Texture;
class VertexMap;
class sh_node;

struct InstancerRecord {
    Mat3f baseMatrix = Mat3f::identity();
    Vec3f basePosition{0, 0, 0};
    std::vector<NodeOctree*> nodes;
    int32_t nodeIndex = 0;
    // The source: a vertex map (instancesFromPoints) or a mesh (instancesFromMesh).
    VertexMap* points = nullptr;
    MeshExt* mesh = nullptr;
    // First value of each channel group in a row of the map; -1 = absent.
    // Position and angles (heading, pitch, bank) and scale take three values,
    // colour four, modulation one.
    int32_t positionChannel = 0, angleChannel = -1, scaleChannel = -1, colorChannel = -1, modulationChannel = -1;
    // Adjusts each placement; seeded with the point's number and given the
    // modulation value as its base value.
    InstanceTransformerList* modulation = nullptr;
    Texture* clipTexture = nullptr;
    uintptr_t callerWords[2] = {0, 0};

    NodeOctree* node() const;
};

// addInstance of the record's node with the placement and clip texture,
// flags 1 and no light options; the record's caller words go to the new
// instance. Null when the group refuses it or the record has no node.
sh_node* addInstanceFromRecord(ObjectHolder& group, const InstancerRecord& record, const Vec3f& position,
                               const Mat3f& matrix, Texture* clipTexture);
// One instance per row of the record's map; answers 1.
int32_t instancesFromPoints(ObjectHolder& group, const InstancerRecord& record);
// One instance per point of the record's mesh, unit scale; a run of four
// points forming an orientation sign (a triangle and a two-corner polygon
// sharing a point, the triangle in a part group) gives the instance at the
// first point its axes and places nothing at the other three. Answers 1.
int32_t instancesFromMesh(ObjectHolder& group, const InstancerRecord& record);

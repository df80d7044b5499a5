// Grows a triangle surface over the points of a mesh that no polygon uses:
// from a starting triangle (the three points nearest to the first free
// point) each open edge takes the nearest point beyond it, as long as no
// edge joins more than two triangles and no other point lies closer to the
// new triangle's centre than its own corners. Every triangle keeps the
// starting triangle's orientation.
//
// The growth runs over an explicit work list in depth-first order, so its
// depth is not bounded by the stack; an edge whose triangle is degenerate
// (a zero normal) grows nothing.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/vecmath.h"

class MeshExt;

class PointCloudConnector {
public:
    explicit PointCloudConnector(MeshExt& mesh, float radius = 3.4028235e38f);

    // Connects the free points and flushes the triangles into the mesh;
    // the number of triangles added.
    uint64_t run();

    // Edge use count (0, 1 or 2) of entries a and b.
    int edgeUses(uint64_t a, uint64_t b) const;

private:
    struct Node {
        int32_t axis;  // -1 for a leaf
        float split;
        uint64_t entry;  // leaf
        uint32_t lower, upper;
    };
    struct Search {
        Vec3f q;
        size_t k;
        float r2;
        std::vector<std::pair<float, uint64_t>> best;
        bool halfSpace = false;
        Vec3f d;
        float offset = 0;
        uint64_t skipA = UINT64_MAX, skipB = UINT64_MAX;
    };

    uint32_t build(std::vector<uint64_t>& order, size_t lo, size_t hi);
    void nearest(uint32_t node, Search& s) const;
    void addTriangle(uint64_t a, uint64_t b, uint64_t c);
    void registerEdge(uint64_t a, uint64_t b);
    bool occupied(uint64_t a, uint64_t b, uint64_t c) const;
    // The triangle found across edge (a, b) of (a, b, c), or false.
    bool expand(uint64_t a, uint64_t b, uint64_t c, uint64_t& e);

    MeshExt& mesh;
    float radius;
    std::vector<Vec3f> points;
    std::vector<uint64_t> indices;
    std::vector<std::vector<std::pair<uint64_t, uint8_t>>> edges;
    std::vector<Node> nodes;
    uint32_t root = 0;
    uint64_t added = 0;
};

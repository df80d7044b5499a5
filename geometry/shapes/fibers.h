// Hair and fur: a pack of fibres given in the parameter square of a shell
// (the lower surface holds the roots, the upper one the tips) and the shape
// that places a pack on one shell. A fibre is a tapered tube with rounded
// ends; rays find it through the pack's quadtree over the parameter square,
// a hull test per fibre and the exact body test in the fibre's own frame.
//
// Conventions:
// - A fibre is filed in every cell of the first quadtree level whose side it
//   reaches at one tenth and that its footprint overlaps; fibres too small
//   for any level (a zero footprint) are filed at depth kMaxDepth.
// - The shape takes the pack's root when it is set up: fibres are added
//   before the shapes that use the pack. A shape over an empty pack is
//   never hit.
// - A ray into a fibre's hull that misses the body passes; a ray from deep
//   inside the body that leaves the hull without meeting the body's wall
//   (lost to rounding) takes the hull crossing.
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "core/pool.h"
#include "geometry/shapes/displace.h"
#include "geometry/shapes/intersect.h"
#include "geometry/shapes/shape.h"

// One fibre: root (u, v), r0, root cap position, tip (u, v), r1, tip cap
// position, two unread words, the cross-section scale, the footprint scale.
struct FiberRecord {
    float w[12];
};

struct FiberRef {
    FiberRecord* fibre;
    FiberRef* next;
};

struct FiberNode {
    FiberRef* list;
    FiberNode* child[4];  // (2x, 2y), (2x + 1, 2y), (2x + 1, 2y + 1), (2x, 2y + 1)
    uint8_t hasChildren;
};

class FiberPack : public autoobject {
public:
    static constexpr int32_t kMaxDepth = 24;

    FiberPack() : pool(65536, 65536, 16) {}

    // A zero-filled record from the pool; null when the pool fails.
    FiberRecord* newFibre();
    // Files a filled fibre; false when the pool fails (what was filed stays).
    bool insertFibre(FiberRecord* fibre);
    uint64_t fibreCount() const { return count; }

    FiberNode* root = nullptr;
    MultiAllocator<char> pool;
    float footprintScale = 1.0f;
    int32_t depth = 0;
    int32_t maxDepth = 0;
    int32_t resolution = 1;

private:
    bool insertAt(int32_t x, int32_t y, FiberNode*& slot, FiberRecord* fibre, float size);
    void* take(size_t bytes);

    uint64_t count = 0;
};

// The parameter-space footprint of a fibre and its size.
float fiberFootprintSize(const FiberRecord& f);
// Whether the footprint overlaps the parameter rectangle (u0, v0, u1, v1).
bool fiberOverlapsCell(const FiberRecord& f, const float rect[4]);

class sh_fibers : public Shape {
public:
    // Points 0 to 3 the lower (root) quad, 4 to 7 the upper (tip) quad.
    void setup(FiberPack* pack, const Vec3f points[8]);

    void intersect(RayContext& rc) override;
    void fillHit(RayContext& rc) override;
    int32_t typeId() override;
    int32_t addBoundPoints(BoundRequest& req) override;
    void copyHitState(uint32_t* dst, const uint32_t* src) override;
    int64_t byteSize() override { return int64_t(sizeof(*this)); }

    // Every fibre of the pack without the quadtree (the tests' oracle).
    void intersectAll(RayContext& rc);
    // One fibre; true when it took the hit.
    bool testFibre(RayContext& rc, const FiberRecord& f) const;

    FiberPack* pack;  // not counted: the group keeps it
    DisplacePatch shell;
    FiberNode* rootNode;
    Plane3 lowerPlane, upperPlane;
    float lowerInside, upperInside;  // the sign of the shell's inner side of each plane
};

// A zeroed, unset shape in the pool; null when the pool is full.
sh_fibers* newFibers(ShapePool& pool);

// A hash of a tree's shape, to tell two builds apart: every node's box, kind,
// level, child index and whether it has a list, and each list as its shapes'
// numbers, in depth-first slot order. Two builds give the same hash when they
// made the same cells with the same lists in the same order.
#pragma once

#include <cstdint>
#include <vector>

#include "raytrace/octree/octree.h"

// numberOf(const Shape*) gives a shape's number (the same across runs, e.g.
// the order the shapes were made in); ~0u for a shape it does not know.
template <class NumberOf>
uint64_t octreeDigest(OctreeNode* root, NumberOf numberOf)
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, size_t bytes) {
        const unsigned char* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ c[i]) * 1099511628211ull;
    };
    std::vector<OctreeNode*> stack{root};
    while (!stack.empty()) {
        OctreeNode* x = stack.back();
        stack.pop_back();
        if (!x) {
            mix("-", 1);
            continue;
        }
        mix(&x->box, sizeof x->box);
        const uint8_t head[4] = {x->kind, x->level, x->childIndex, uint8_t(x->listOffset != 0)};
        mix(head, sizeof head);
        if (const ShapeListView l = x->list())
            for (size_t i = 0; Shape* s = l[i]; ++i) {
                const uint32_t k = numberOf(s);
                mix(&k, sizeof k);
            }
        if (!x->isLeaf())
            for (int i = x->slotCount() - 1; i >= 0; --i) stack.push_back(x->slots()[i]);
    }
    return h;
}

// Octree walks checked against testing every shape of a scene.
//
// A test file brings a query type Q and, next to it, a function
//   RayContext contextOf(const Q& q, TraceState* ts)
// that sets up the ray of the query (and the state's time); the scene type
// holds its group as `group` (a std::unique_ptr<ObjectHolder>) and every
// shape it added as `shapes`.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "core/threads.h"
#include "raytrace/octree/octree.h"
#include "raytrace/octree/octree_digest.h"
#include "raytrace/scene/objectholder.h"

namespace testutil {

inline EasyThreadsGroup* octreeTestGroup()
{
    static std::unique_ptr<EasyThreadsGroup> g{newThreadGroup()};
    return g.get();
}

struct Hit {
    float t;
    Shape* shape;
};

// The nearest hit over all shapes of the scene.
template <class Scene, class Q>
Hit bruteForce(const Scene& s, const Q& q)
{
    TraceState ts;
    ts.init(0, 0);
    RayContext rc = contextOf(q, &ts);
    for (Shape* sh : s.shapes) sh->intersectFn(sh, rc);
    return {rc.hitShape ? rc.t : RAY_FAR, rc.hitShape};
}

// The distance at which the shape alone is hit, RAY_FAR for none.
template <class Q>
float aloneT(Shape* sh, const Q& q)
{
    TraceState ts;
    ts.init(0, 0);
    RayContext rc = contextOf(q, &ts);
    sh->intersectFn(sh, rc);
    return rc.hitShape ? rc.t : RAY_FAR;
}

// Every query through the octree up to its ray's distance, spread over the
// given number of threads.
template <class Q>
void traceAll(Octree& oct, const std::vector<Q>& qs, int threads, std::vector<Hit>& out)
{
    out.assign(qs.size(), Hit{0, nullptr});
    auto worker = [&](int id) {
        TraceState ts;
        ts.init(id, 0);
        ts.octree = &oct;
        for (size_t i = size_t(id); i < qs.size(); i += size_t(threads)) {
            RayContext rc = contextOf(qs[i], &ts);
            Octree::trace(&oct, rc, rc.t);
            out[i] = Hit{rc.hitShape ? rc.t : RAY_FAR, rc.hitShape};
        }
    };
    std::vector<std::thread> ts;
    for (int i = 1; i < threads; ++i) ts.emplace_back(worker, i);
    worker(0);
    for (auto& t : ts) t.join();
}

// Builds the octree of the scene's group with each set of flags, on one and
// eight threads, and expects every query to find what testing every shape
// found (want): the same distance and the same shape, or another shape at
// exactly that distance.
template <class Scene, class Q>
void expectOctreeAgrees(Scene& scene, const std::vector<Q>& qs, const std::vector<Hit>& want,
                        std::initializer_list<int> flagSets)
{
    for (int flags : flagSets) {
        for (int threads : {1, 8}) {
            OctreeSettings st;
            octreeSettingsDefaults(st);
            st.flags = flags;
            Octree oct(&st);
            ObjectHolder* g[1] = {scene.group.get()};
            ASSERT_EQ(oct.init(octreeTestGroup(), threads, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr),
                      1);
            std::vector<Hit> got;
            traceAll(oct, qs, threads, got);
            int mismatches = 0;
            for (size_t i = 0; i < qs.size(); ++i) {
                Hit h = got[i];
                if (h.shape && h.shape->owner && h.shape != h.shape->owner->shape) h.shape = h.shape->owner->shape;
                const Hit& w = want[i];
                if (!w.shape) {
                    mismatches += h.shape != nullptr;
                    continue;
                }
                if (h.t != w.t || !h.shape) {
                    ++mismatches;
                    continue;
                }
                // Another shape at exactly the same distance is as right.
                if (h.shape != w.shape && aloneT(h.shape, qs[i]) != w.t) ++mismatches;
            }
            EXPECT_EQ(mismatches, 0) << "flags " << flags << " threads " << threads;
        }
    }
}

// A hash of a full tree, the shapes numbered by their places in `shapes`.
inline uint64_t treeDigest(OctreeNode* root, const std::vector<Shape*>& shapes)
{
    std::map<const Shape*, uint32_t> place;
    for (size_t i = 0; i < shapes.size(); ++i) place.emplace(shapes[i], uint32_t(i));
    return octreeDigest(root, [&](const Shape* s) {
        const auto it = place.find(s);
        return it == place.end() ? ~0u : it->second;
    });
}

// The full tree of the scene on one thread and on eight has the hash
// recorded from an earlier build of the same scene: speed work on the build
// must leave every cell, list and order as it was.
template <class Scene>
void expectRecordedTree(Scene& scene, uint64_t recorded)
{
    for (int threads : {1, 8}) {
        OctreeSettings st;
        octreeSettingsDefaults(st);
        st.flags = OCT_LINKS | OCT_RELOCATABLE;
        Octree oct(&st);
        ObjectHolder* g[1] = {scene.group.get()};
        ASSERT_EQ(oct.init(octreeTestGroup(), threads, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
        EXPECT_EQ(treeDigest(oct.rootNode(), scene.shapes), recorded)
            << "threads " << threads << ": 0x" << std::hex << treeDigest(oct.rootNode(), scene.shapes);
    }
}

}  // namespace testutil

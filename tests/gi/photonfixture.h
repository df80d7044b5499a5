// Small helpers of the photon-map tests: a context, photon fields and brute force.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <vector>

#include "tests/capturestream.h"
#include "core/threads.h"
#include "gi/photoncontext.h"
#include "geometry/raycontext.h"
#include "gi/photonmap.h"

namespace phtest {

// Stands in for the host of a photon pass. The log text is kept in memory so that a test can
// search it.
class Context : public PhotonContext {
public:
    explicit Context(int threads = 1, EasyThreadsGroup* g = nullptr) : n(threads), group(g) {}
    EasyThreadsGroup* threadGroup() override { return group; }
    int threadCount() override { return n; }
    PGTextStream* log() override { return &out; }
    uint32_t debugFlags() override { return debug; }
    // True means carry on; the answer turns false once stop is set, which is atomic so that
    // another thread may set it during a pass.
    bool checkBreak() override { return !stop.load(); }
    int n;
    EasyThreadsGroup* group;
    uint32_t debug = 0;
    std::atomic<bool> stop{false};
    testutil::CaptureStream out;
};

inline PhotonRecord photon(const Vec3f& p, const Vec3f& power, const Vec3f& dir = {0, 0, 1})
{
    PhotonRecord r{};
    r.kind = kPhotonLeaf;
    r.position = p;
    r.power = power;
    // The cast truncates towards zero, so 1 becomes 127 and 0.5 becomes 63. Components must stay
    // within -1 to 1 to fit the signed byte.
    for (int c = 0; c < 3; ++c) r.direction[c] = int8_t(dir[c] * 127.0f);
    return r;
}

inline void fill(PhotonMap& m, const std::vector<Vec3f>& points, const Vec3f& power = {1, 1, 1},
                 const Vec3f& dir = {0, 0, 1})
{
    for (const Vec3f& p : points) m.acceptPhoton(photon(p, power, dir));
}

inline std::vector<Vec3f> uniformCube(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-10.0f, 10.0f);
    std::vector<Vec3f> v(n);
    for (auto& p : v) p = {u(rng), u(rng), u(rng)};
    return v;
}

inline std::vector<Vec3f> clustered(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-10.0f, 10.0f);
    std::normal_distribution<float> g(0.0f, 0.05f);
    Vec3f centres[6];
    for (auto& c : centres) c = {u(rng), u(rng), u(rng)};
    std::vector<Vec3f> v(n);
    for (size_t i = 0; i < n; ++i) {
        // Centres are dealt out in turn, so cluster sizes differ by at most one: n = 8 gives 2, 2,
        // 1, 1, 1, 1.
        const Vec3f& c = centres[i % 6];
        v[i] = {c.x + g(rng), c.y + g(rng), c.z + g(rng)};
    }
    return v;
}

// Few distinct positions, each held by many photons.
inline std::vector<Vec3f> coincident(size_t n)
{
    std::vector<Vec3f> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = {float(i % 5), 1.0f, -2.0f};
    return v;
}

// Reference for nearest-photon queries: squared distances, nearest first, and fewer than k of them
// when there are fewer points.
inline std::vector<float> bruteK(const std::vector<Vec3f>& pts, const Vec3f& q, size_t k)
{
    std::vector<float> d;
    d.reserve(pts.size());
    for (const Vec3f& p : pts) {
        const Vec3f e = q - p;
        d.push_back(dot(e, e));
    }
    std::sort(d.begin(), d.end());
    d.resize(std::min(k, d.size()));
    return d;
}

// A tree walk that checks every invariant; answers the leaves in tree order.
struct TreeCheck {
    std::vector<const PhotonRecord*> leaves;
    bool ok = true;
    std::string why;

    void fail(const std::string& s)
    {
        // Only the first reason is kept, as later ones may just follow from it.
        if (ok) why = s;
        ok = false;
    }
    void walk(PhotonKdNode* const* slot, float lo[3], float hi[3])
    {
        const PhotonKdNode* n = *slot;
        if (photonIsLeaf(n)) {
            const PhotonRecord* r = photonLeaf(n);
            // A leaf links back to the address of the pointer that leads to it, so the walk passes
            // slots, not nodes.
            if (r->link != uint64_t(reinterpret_cast<uintptr_t>(slot))) fail("link is not the parent slot");
            for (int a = 0; a < 3; ++a)
                if (r->position[a] < lo[a] || r->position[a] > hi[a]) fail("leaf outside its cell");
            leaves.push_back(r);
            return;
        }
        if (n->axis > 2) fail("bad axis");
        const int a = n->axis;
        const float keep = hi[a];
        // Cell [-10, 10] split at 2 gives [-10, 2] on the left and [2, 10] on the right, so a
        // photon exactly on the split may be in either. The min keeps a split outside the cell
        // from widening it. The old bound is put back afterwards because the whole recursion
        // shares both arrays.
        hi[a] = std::min(keep, n->split);
        walk(&n->left, lo, hi);
        hi[a] = keep;
        const float keepLo = lo[a];
        lo[a] = std::max(keepLo, n->split);
        walk(&n->right, lo, hi);
        lo[a] = keepLo;
    }
    void run(PhotonKdNode* const* root)
    {
        float lo[3] = {-INFINITY, -INFINITY, -INFINITY}, hi[3] = {INFINITY, INFINITY, INFINITY};
        walk(root, lo, hi);
    }
};

}  // namespace phtest

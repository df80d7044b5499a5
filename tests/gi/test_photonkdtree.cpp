// The photon map's storage and k-d tree: nearest neighbours against brute
// force, tree invariants, thread-count independence and the storage modes.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>

#include "tests/gi/photonfixture.h"

using namespace phtest;

namespace {

struct GroupDel {
    // Held in a unique_ptr, the group is freed even when a failed ASSERT returns early from the
    // test.
    void operator()(EasyThreadsGroup* g) const { delete g; }
};
using GroupPtr = std::unique_ptr<EasyThreadsGroup, GroupDel>;

// Kind 0 is uniform, 1 clustered, and any other puts all photons at one point, ignoring the seed.
// That last case has only ties, where no split plane can separate anything.
std::vector<Vec3f> field(int kind, size_t n, unsigned seed)
{
    if (kind == 0) return uniformCube(n, seed);
    if (kind == 1) return clustered(n, seed);
    return coincident(n);
}

// Flattens the tree in preorder. A leaf writes -1 where an inner node writes its axis, so lists
// from trees of different shape do not match by chance. Addresses are left out, which lets trees
// stored in different places compare equal.
void structureOf(const PhotonKdNode* n, std::vector<float>& out)
{
    if (photonIsLeaf(n)) {
        const PhotonRecord* r = photonLeaf(n);
        out.insert(out.end(), {-1.0f, r->position.x, r->position.y, r->position.z, r->power.x});
        return;
    }
    out.push_back(float(n->axis));
    out.push_back(n->split);
    structureOf(n->left, out);
    structureOf(n->right, out);
}

}  // namespace

// Every distribution, storage mode and k: the same sorted distances as brute
// force. A low balance limit makes the large ranges take mean splits.
TEST(PhotonKdTree, NearestKMatchesBruteForce)
{
    for (int kind = 0; kind < 3; ++kind) {
        const auto pts = field(kind, 20000, 7 + kind);
        for (uint8_t mode : {0, 1, 2}) {
            PhotonMapRecord s;
            s.kdStorageMode = mode;
            s.kdBalanceMaxPhotons = 2000;
            PhotonMaps maps;
            maps.settings = &s;
            PhotonMap& m = maps.global;
            // A null tree asks kdTree for a build; the sentinel would stand for a map with nothing
            // to search.
            m.tree = nullptr;
            fill(m, pts);
            Context ctx;
            ASSERT_NE(m.kdTree(&ctx), nullptr);
            const auto queries = uniformCube(40, 99);
            // Room for the largest k used below, as nearestK writes its results into the caller's
            // array.
            std::vector<PhotonNeighbour> got(100);
            for (size_t qi = 0; qi < queries.size(); ++qi) {
                // With coincident photons every odd query sits exactly on them, which tests
                // distance 0 along with ties.
                const Vec3f q = kind == 2 && qi % 2 ? pts[qi] : queries[qi];
                for (int k : {1, 10, 100}) {
                    const int n = m.nearestK(q, k, got.data());
                    const auto want = bruteK(pts, q, size_t(k));
                    ASSERT_EQ(size_t(n), want.size()) << "kind " << kind << " mode " << int(mode) << " k " << k;
                    // Distances are compared and not photons, because equally distant photons may
                    // come in any order. The match is exact, without a tolerance.
                    for (int i = 0; i < n; ++i)
                        ASSERT_EQ(got[size_t(i)].distanceSq, want[size_t(i)])
                            << "kind " << kind << " mode " << int(mode) << " k " << k << " i " << i;
                }
            }
            // A bounded radius returns only what lies within it.
            const Vec3f q = queries[0];
            // The radius is passed plain but the results hold squared distances, hence 0.5 here
            // and 0.25 below.
            const int n = m.nearestK(q, 100, got.data(), 0.5f);
            for (int i = 0; i < n; ++i) EXPECT_LE(got[size_t(i)].distanceSq, 0.25f);
        }
    }
}

TEST(PhotonKdTree, InvariantsHoldInEveryMode)
{
    for (int kind = 0; kind < 3; ++kind)
        for (uint8_t mode : {0, 1, 2}) {
            PhotonMapRecord s;
            s.kdStorageMode = mode;
            s.kdBalanceMaxPhotons = 1000;
            PhotonMaps maps;
            maps.settings = &s;
            PhotonMap& m = maps.caustics;
            const auto pts = field(kind, 70000, 3);  // more than one block
            fill(m, pts);
            m.tree = nullptr;
            Context ctx;
            ASSERT_NE(m.kdTree(&ctx), nullptr);
            TreeCheck check;
            // The check takes the address of the root pointer, not the root itself, since a root's
            // link refers back to the slot that holds it.
            check.run(&m.tree);
            EXPECT_TRUE(check.ok) << check.why << " kind " << kind << " mode " << int(mode);
            ASSERT_EQ(check.leaves.size(), pts.size());
            // Multisets keep duplicates, so a lost or doubled photon shows even when all positions
            // are equal.
            std::multiset<std::tuple<float, float, float>> a, b;
            for (const Vec3f& p : pts) a.insert({p.x, p.y, p.z});
            for (const PhotonRecord* r : check.leaves) b.insert({r->position.x, r->position.y, r->position.z});
            EXPECT_TRUE(a == b);
            if (mode == 1) {
                // Memory order is tree order: leaves follow one another within a block.
                size_t inOrder = 0;
                for (size_t i = 1; i < check.leaves.size(); ++i) inOrder += check.leaves[i] == check.leaves[i - 1] + 1;
                // 70,000 leaves form 69,999 neighbouring pairs, of which at least 69,997 must be
                // adjacent. The two allowed breaks leave room for the step from one block to
                // another.
                EXPECT_GE(inOrder, check.leaves.size() - 3);
            }
            if (mode == 2) {
                // In copy mode the leaves own the photons: the block chain is gone, yet the count
                // still covers them all.
                EXPECT_EQ(m.firstBlock, nullptr);
                EXPECT_EQ(m.photonCount, pts.size());
            }
        }
}

// Worker threads change where nodes live, never the tree.
TEST(PhotonKdTree, OneAndEightBuilderThreadsGiveTheSameTree)
{
    GroupPtr group(newThreadGroup());
    const auto pts = uniformCube(200000, 11);
    std::vector<float> shapes[2];
    for (int t = 0; t < 2; ++t) {
        PhotonMapRecord s;
        // Well below the 200,000 photons, so the upper ranges may take mean splits and the smaller
        // ones medians; both kinds must be independent of the threads.
        s.kdBalanceMaxPhotons = 10000;
        PhotonMaps maps;
        maps.settings = &s;
        fill(maps.global, pts);
        maps.global.tree = nullptr;
        // The first round builds with one thread and no group, the second with eight threads from
        // the group.
        Context ctx(t ? 8 : 1, t ? group.get() : nullptr);
        ASSERT_NE(maps.global.kdTree(&ctx), nullptr);
        TreeCheck check;
        check.run(&maps.global.tree);
        EXPECT_TRUE(check.ok) << check.why;
        structureOf(maps.global.tree, shapes[t]);
    }
    // Split values are compared exactly. A mean summed in an order that depends on the thread
    // count could differ in its last bits and fail here.
    EXPECT_TRUE(shapes[0] == shapes[1]);
}

TEST(PhotonKdTree, EmptyAndSinglePhoton)
{
    PhotonMaps maps;
    PhotonMap& m = maps.volume;
    Context ctx;
    // Empty gives the sentinel, while null is kept for a build that did not finish. Lookups must
    // treat the sentinel as no photon, even with a radius of 1e30.
    EXPECT_EQ(m.kdTree(&ctx), photonNode(&maps.sentinel));
    PhotonNeighbour nb;
    EXPECT_EQ(m.nearestK({0, 0, 0}, 1, &nb), 0);
    EXPECT_FALSE(m.anyPhotonWithin({0, 0, 0}, {0, 0, 1}, 1e30f));

    m.acceptPhoton(photon({1, 2, 3}, {4, 5, 6}));
    // The tree slot still holds the sentinel from the empty build, so it must be invalidated
    // before the new photon can be found.
    m.invalidateTree();
    PhotonKdNode* t = m.kdTree(&ctx);
    ASSERT_TRUE(t && photonIsLeaf(t));
    // A leaf's link holds the address of the pointer that refers to it. For a single photon that
    // is the map's own root pointer.
    EXPECT_EQ(photonLeaf(t)->link, uint64_t(reinterpret_cast<uintptr_t>(&m.tree)));
    // k may exceed the number of photons. One result slot is enough only because the map holds a
    // single photon.
    ASSERT_EQ(m.nearestK({0, 0, 0}, 5, &nb), 1);
    EXPECT_EQ(nb.photon->power.y, 5.0f);

    m.clear();
    EXPECT_EQ(m.photonCount, 0u);
    EXPECT_EQ(m.tree, photonNode(&maps.sentinel));
}

// Which split a range of 1,000 photons takes at its root: the mean when it
// leaves more than the tolerance on both sides, else the median.
TEST(PhotonKdTree, MeanSplitFallsBackToMedianWhenLopsided)
{
    struct Case {
        int lowCount;        // photons at x = 0 (the rest at x = 1000 - i)
        int64_t limit;
        bool meanExpected;
    } cases[] = {
        {500, 999, true},    // balanced: the mean split is kept
        {950, 999, false},   // 950 left of the mean (>= n - 100): median
        {500, 1000, false},  // n equal to the limit: median
    };
    for (const Case& c : cases) {
        PhotonMapRecord s;
        s.kdBalanceMaxPhotons = c.limit;
        s.kdStorageMode = 0;
        PhotonMaps maps;
        maps.settings = &s;
        std::vector<Vec3f> pts;
        // The low photons share x = 0 and the rest lie near 990 to 995. With 500 low ones the mean
        // is about 496 and halves the range; with 950 it drops to about 50 and leaves only 50
        // photons above it.
        for (int i = 0; i < 1000; ++i) pts.push_back({i < c.lowCount ? 0.0f : 1000.0f - float(i) * 0.01f, 0, 0});
        fill(maps.global, pts);
        maps.global.tree = nullptr;
        Context ctx;
        PhotonKdNode* t = maps.global.kdTree(&ctx);
        ASSERT_TRUE(t && !photonIsLeaf(t));
        double mean = 0;
        for (const Vec3f& p : pts) mean += p.x;
        // Summed in double and narrowed to float only at the end, as the exact comparison with the
        // split needs the same rounding as the build.
        mean /= 1000.0;
        if (c.meanExpected) EXPECT_EQ(t->split, float(mean));
        else EXPECT_NE(t->split, float(mean));
        TreeCheck check;
        check.run(&maps.global.tree);
        EXPECT_TRUE(check.ok) << check.why;
    }
    // All photons at one point above the limit: the mean puts nothing left,
    // so every split is a median one and the tree still holds them all.
    PhotonMapRecord s;
    s.kdBalanceMaxPhotons = 100;
    // Even a tolerance of 0 must refuse a split with an empty side, or the range would never
    // shrink and the build would not end.
    s.kdBalanceBadSplitTolerance = 0;
    PhotonMaps maps;
    maps.settings = &s;
    fill(maps.global, std::vector<Vec3f>(5000, Vec3f{3, 3, 3}));
    maps.global.tree = nullptr;
    Context ctx;
    ASSERT_NE(maps.global.kdTree(&ctx), nullptr);
    TreeCheck check;
    check.run(&maps.global.tree);
    EXPECT_EQ(check.leaves.size(), 5000u);
}

TEST(PhotonKdTree, ModesAnswerEveryLookupAlike)
{
    const auto pts = clustered(30000, 5);
    std::vector<float> answers[3];
    for (uint8_t mode : {0, 1, 2}) {
        PhotonMapRecord s;
        s.kdStorageMode = mode;
        s.kdBalanceMaxPhotons = 3000;
        PhotonMaps maps;
        maps.settings = &s;
        // Three different power components, so a mix-up of channels would show in the answers.
        fill(maps.global, pts, {1, 2, 3});
        maps.global.tree = nullptr;
        Context ctx;
        ASSERT_NE(maps.global.kdTree(&ctx), nullptr);
        for (const Vec3f& q : uniformCube(50, 8)) {
            const Vec3f n{0, 0, 1};
            const Vec3f c = maps.global.coneDensityAt(q, n, 2.0f);
            Vec3f w;
            const float W = maps.global.weightedMean(w, q, n, 2.0f);
            // One list per mode takes the results of four different lookups for each query, in a
            // fixed order so that the lists can be compared directly.
            answers[mode].insert(answers[mode].end(), {c.x, c.z, w.y, W, float(maps.global.countWithin(q, n, 1.5f)),
                                                       float(maps.global.anyPhotonWithin(q, n, 0.5f))});
        }
    }
    // Equality is exact, so the modes must also agree in rounding: summing the same photons in
    // another order could change the last bits.
    EXPECT_TRUE(answers[0] == answers[1]);
    EXPECT_TRUE(answers[0] == answers[2]);
}

TEST(PhotonKdTree, CopyModeVisitsLeavesAndRebuildsWithAppendedPhotons)
{
    PhotonMapRecord s;
    s.kdStorageMode = 2;
    PhotonMaps maps;
    maps.settings = &s;
    PhotonMap& m = maps.global;
    auto pts = uniformCube(5000, 21);
    fill(m, pts);
    m.tree = nullptr;
    Context ctx;
    ASSERT_NE(m.kdTree(&ctx), nullptr);
    ASSERT_EQ(m.firstBlock, nullptr);
    struct Count : PhotonProcessor {
        size_t n = 0;
        double sum = 0;
        void process(PhotonRecord& p) override
        {
            ++n;
            sum += p.position.x;
        }
    } count;
    // No blocks are left at this point, so the visit has to reach the photons through the leaves
    // of the tree.
    m.forEachPhoton(count);
    EXPECT_EQ(count.n, pts.size());

    // Appends start a new chain; a rebuild covers the old leaves and the new ones.
    const auto more = uniformCube(300, 22);
    fill(m, more);
    EXPECT_EQ(m.photonCount, pts.size() + more.size());
    Count again;
    // Before any rebuild the visit must cover both places, 5000 leaves and 300 photons in new
    // blocks, each once.
    m.forEachPhoton(again);
    EXPECT_EQ(again.n, pts.size() + more.size());
    // Not a plain reset to null as before the first build: here the old tree holds the only copy
    // of 5000 photons, and invalidateTree keeps them for the rebuild.
    m.invalidateTree();
    ASSERT_NE(m.kdTree(&ctx), nullptr);
    pts.insert(pts.end(), more.begin(), more.end());
    TreeCheck check;
    check.run(&m.tree);
    EXPECT_TRUE(check.ok) << check.why;
    EXPECT_EQ(check.leaves.size(), pts.size());
    std::vector<PhotonNeighbour> got(10);
    for (const Vec3f& q : uniformCube(20, 23)) {
        const int n = m.nearestK(q, 10, got.data());
        const auto want = bruteK(pts, q, 10);
        ASSERT_EQ(size_t(n), want.size());
        for (int i = 0; i < n; ++i) EXPECT_EQ(got[size_t(i)].distanceSq, want[size_t(i)]);
    }
}

TEST(PhotonKdTree, CopyFromKeepsTheTreeOfMeanSplits)
{
    for (uint8_t mode : {0, 1, 2}) {
        PhotonMapRecord s;
        s.kdStorageMode = mode;
        s.kdBalanceMaxPhotons = 500;  // mean splits: their left halves are not floor(n / 2)
        PhotonMaps a, b;
        a.settings = b.settings = &s;
        const auto pts = clustered(8000, 31);
        fill(a.global, pts);
        a.global.tree = nullptr;
        Context ctx;
        ASSERT_NE(a.global.kdTree(&ctx), nullptr);
        // The source must already have its tree, as the copy is expected to bring one along
        // without a kdTree call on the target.
        b.precomputed.copyFrom(a.global);
        EXPECT_EQ(b.precomputed.photonCount, pts.size());
        ASSERT_NE(b.precomputed.tree, nullptr);
        TreeCheck check;
        check.run(&b.precomputed.tree);
        EXPECT_TRUE(check.ok) << check.why << " mode " << int(mode);
        std::vector<float> sa, sb;
        structureOf(a.global.tree, sa);
        structureOf(b.precomputed.tree, sb);
        // Comparing split values and leaf order shows the tree was carried over as it was, and not
        // rebuilt with other splits.
        EXPECT_TRUE(sa == sb) << "mode " << int(mode);
    }
}

TEST(PhotonKdTree, BreakDuringBuildLeavesPhotonsWithoutTree)
{
    PhotonMaps maps;
    fill(maps.global, uniformCube(3000, 41));
    maps.global.tree = nullptr;
    Context ctx;
    // Set before the build starts. The caller gets null, the slot gets the sentinel so that later
    // lookups find nothing, and the 3000 photons stay for another try.
    ctx.stop = true;
    EXPECT_EQ(maps.global.kdTree(&ctx), nullptr);
    EXPECT_EQ(maps.global.tree, photonNode(&maps.sentinel));
    EXPECT_EQ(maps.global.photonCount, 3000u);

    // Asked again without a break, the build goes through and says so.
    ctx.stop = false;
    // Emptied so that the first line checked below comes from the second build.
    ctx.out.lines.clear();
    // Needed because the broken-off build left the sentinel in the slot, which would otherwise
    // pass for a finished tree.
    maps.global.invalidateTree();
    // The second argument is the total that the message reports against: 3000 of 4000 is 75%.
    EXPECT_TRUE(maps.buildTree(maps.global, 4000, "global", &ctx));
    ASSERT_FALSE(ctx.out.lines.empty());
    EXPECT_EQ(ctx.out.lines[0], "*** Building global KD 3000/4000 (75%)");
}

namespace {

// Passes each photon and deposit straight on to its map without buffering, so the test sees the
// effect as soon as the storing call returns.
class Sink : public PhotonSampleSink {
public:
    void addPhoton(int, PhotonMap* map, const PhotonRecord& p) override { map->acceptPhoton(p); }
    void addDeposit(int, PhotonMap* map, PhotonRecord* cell, const Vec3f& power) override
    {
        map->acceptDeposit(cell, power);
    }
};

}  // namespace

TEST(PhotonMapStorage, StoreDepositAndRefine)
{
    PhotonMaps maps;
    Sink sink;
    maps.sampleBuffer = &sink;
    PhotonMap& m = maps.global;
    const Vec3f up{0, 0.6f, 0.8f};
    ASSERT_TRUE(m.storePhoton(0, {1, 1, 1}, {2, 2, 2}, &up));
    // Without a direction the photon stores three zeros, checked below on the second record.
    ASSERT_TRUE(m.storePhoton(0, {5, 5, 5}, {1, 1, 1}, nullptr));
    ASSERT_EQ(m.photonCount, 2u);
    const PhotonRecord& a = m.firstBlock->records[0];
    EXPECT_EQ(a.direction[0], 0);
    EXPECT_EQ(a.direction[1], 76);   // 0.6 x 127 truncated
    EXPECT_EQ(a.direction[2], 101);  // 0.8 x 127 truncated
    const PhotonRecord& b = m.firstBlock->records[1];
    EXPECT_EQ(b.direction[0], 0);
    EXPECT_EQ(b.direction[1], 0);
    EXPECT_EQ(b.direction[2], 0);

    // Refining: a deposit adds to the nearest photon and counts.
    Context ctx;
    m.invalidateTree();
    ASSERT_NE(m.kdTree(&ctx), nullptr);
    // A leaf's link has two uses: the build leaves an address in it, and refinement counts
    // deposits in it. It must be zeroed after the build and before the first deposit, or the count
    // would start from an address.
    PPSetAccumulateCount zero(0);
    m.forEachPhoton(zero);
    m.flags |= kPhotonMapRefine;
    RayContext rc{};
    // The nearest photon is the one at (5, 5, 5), 0.5 away, whose power grows from 1 to 4. No
    // photon is added, so photonCount stays 2 and only depositCount rises.
    EXPECT_FALSE(m.deposit(rc, {4.5f, 5, 5}, {3, 3, 3}, up, 1));
    EXPECT_EQ(m.photonCount, 2u);
    EXPECT_EQ(m.depositCount, 1u);
    PhotonNeighbour nb;
    // The result points at the stored record itself, so the later checks through nb see the
    // normalizing and scaling without a new lookup.
    ASSERT_EQ(m.nearestK({5, 5, 5}, 1, &nb), 1);
    EXPECT_EQ(nb.photon->power.x, 4.0f);
    EXPECT_EQ(nb.photon->link, 1u);
    PPAccumulateNormalize norm;
    PPSetAccumulateCount one(1);
    // The counts are set to 1 before normalizing, so the power stays 4 and the scaling by 0.5
    // gives 2. In the other order the photon without a deposit would be normalized with a count of
    // 0.
    m.forEachPhoton(one);
    m.forEachPhoton(norm);
    m.scalePower(0.5f);
    EXPECT_EQ(nb.photon->power.x, 2.0f);

    m.clear();
    EXPECT_EQ(m.depositCount, 0u);
    EXPECT_EQ(m.flags & kPhotonMapRefine, kPhotonMapRefine);  // the flags stay
}

// Lookups run on many threads at once against one built tree.
TEST(PhotonKdTree, ConcurrentLookupsAgreeWithSerialOnes)
{
    PhotonMaps maps;
    fill(maps.global, clustered(50000, 61), {1, 2, 3});
    maps.global.tree = nullptr;
    Context ctx;
    // The tree has to be complete before the threads start, because from then on they share it
    // without a lock.
    ASSERT_NE(maps.global.kdTree(&ctx), nullptr);
    const auto queries = uniformCube(400, 62);
    auto answer = [&](size_t i) {
        PhotonNeighbour nb[10];
        const int n = maps.global.nearestK(queries[i], 10, nb);
        const Vec3f c = maps.global.coneDensityAt(queries[i], {0, 0, 1}, 3.0f);
        // The farthest of the found neighbours depends on the whole set; -1 stands for none found
        // and cannot be a squared distance.
        return std::make_pair(n ? nb[n - 1].distanceSq : -1.0f, c.y);
    };
    std::vector<std::pair<float, float>> serial(queries.size()), parallel(queries.size());
    for (size_t i = 0; i < queries.size(); ++i) serial[i] = answer(i);
    std::vector<std::thread> workers;
    for (size_t w = 0; w < 8; ++w)
        workers.emplace_back([&, w] {
            // Worker w takes the indices w, w + 8, w + 16 and so on, so no two threads write the
            // same element and the results need no lock.
            for (size_t i = w; i < queries.size(); i += 8) parallel[i] = answer(i);
        });
    for (auto& t : workers) t.join();
    EXPECT_TRUE(serial == parallel);
}

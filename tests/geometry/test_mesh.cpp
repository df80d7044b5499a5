// The mesh model: dynamic polygons and their flush, statistics, tags, the
// named vertex-map table, polygon geometry and triangles to quads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/vertexmap.h"
#include "tests/capturestream.h"

namespace {

// A counted MeshExt released at the end of the test.
struct TestMesh {
    MeshExt* m;
    ObjectRef ref;
    TestMesh() : m(new MeshExt())
    {
        // The reference holds the count and m is just a plain pointer beside it, so m is valid
        // only as long as ref is.
        ref.assignCounted(m);
    }
    MeshExt* operator->() { return m; }
    MeshExt& operator*() { return *m; }
};

ObjectRef pointsOf(const std::vector<Vec3f>& pts)
{
    VertexMap3Dim* v = new VertexMap3Dim();
    v->resize(3, pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        const float p[3] = {pts[i].x, pts[i].y, pts[i].z};
        v->setPoint(i, 0, p);
    }
    ObjectRef r;
    // The reference takes its count before it is returned, so the caller gets a map that is
    // already owned and has nothing to delete.
    r.assignCounted(v);
    return r;
}

// The record stays pending until a flush, so its number in the polygon array follows from the
// order of the calls. A failed assertion leaves only this helper, and the calling test goes on.
void addPolygon(MeshExt& m, std::vector<uint64_t> idx, int32_t tag = 0, uint32_t flags = 0)
{
    MeshDynamicPolygon* d = m.addDynamicPolygon(int32_t(idx.size()));
    ASSERT_NE(d, nullptr);
    for (size_t k = 0; k < idx.size(); ++k)
        d->poly.indices[k] = idx[k];
    d->poly.tag = tag;
    d->poly.flags = flags;
}

TEST(MeshModel, DynamicPolygonsAppearAtTheFlush)
{
    TestMesh t;
    ASSERT_EQ(t->resetPolygons(5), 5u);
    std::vector<uint64_t> targets;
    for (int k = 0; k < 3; ++k) {
        MeshDynamicPolygon* d = t->addDynamicPolygon(3);
        ASSERT_NE(d, nullptr);
        targets.push_back(d->target);
        d->poly.indices[0] = 0;
        d->poly.indices[1] = 1;
        d->poly.indices[2] = uint64_t(k + 2);
    }
    // Pending records are numbered on from the five polygons already there, although the count
    // itself does not move before the flush.
    EXPECT_EQ(targets, (std::vector<uint64_t>{5, 6, 7}));
    EXPECT_EQ(t->polygonCount, 5u);
    t->flushDynamicPolygons();
    EXPECT_EQ(t->polygonCount, 8u);
    EXPECT_EQ(t->polygons[7].count, 3);
    EXPECT_EQ(t->polygons[7].indices[2], 4u);
    EXPECT_EQ(t->polygons[4].count, 0);
    // This flush also gives up the pool, so pointers to its records must not be used afterwards.
    EXPECT_EQ(t->pending, nullptr);
    // A flush without a pool changes nothing.
    t->flushDynamicPolygons();
    EXPECT_EQ(t->polygonCount, 8u);
}

TEST(MeshModel, FrontAndBackRecordsForOneIndex)
{
    TestMesh t;
    ASSERT_EQ(t->resetPolygons(8), 8u);
    for (uint64_t i = 0; i < 8; ++i)
        t->polygons[i].tag = int32_t(i + 100);
    MeshDynamicPool* pool = t->dynamicPool();
    // The arguments are the polygon number, the corner count and the layer, 0 for front and 1 for
    // back. Both records aim at number 9.
    MeshDynamicPolygon* f = pool->add(9, 3, 0);
    MeshDynamicPolygon* b = pool->add(9, 4, 1);
    ASSERT_TRUE(f && b);
    f->poly.tag = 1;
    b->poly.tag = 2;
    ASSERT_TRUE(pool->flush(0));
    // The highest number decides the new count, 9 + 1. Number 8 was never written and becomes an
    // empty record in both layers.
    EXPECT_EQ(t->polygonCount, 10u);
    ASSERT_NE(t->backPolygons, nullptr);
    EXPECT_EQ(t->polygons[8].count, 0);
    EXPECT_EQ(t->backPolygons[8].count, 0);
    // The back array starts as a copy of the front one, so the older polygons carry their tags 100
    // to 107 there as well.
    for (uint64_t i = 0; i < 8; ++i)
        EXPECT_EQ(t->backPolygons[i].tag, int32_t(i + 100));
    EXPECT_EQ(t->polygons[9].tag, 1);
    EXPECT_EQ(t->backPolygons[9].tag, 2);
    EXPECT_EQ(t->backPolygons[9].count, 4);
}

TEST(MeshModel, FlushFollowsTheBackLayerBitAndGrowsEveryArray)
{
    TestMesh t;
    ASSERT_EQ(t->resetPolygons(2), 2u);
    t->polygons[1].tag = 7;
    MeshDynamicPool* pool = t->dynamicPool();
    // Made as a front record, then moved to the back by its flags word.
    MeshDynamicPolygon* d = pool->add(3, 3, 0);
    ASSERT_NE(d, nullptr);
    // The layer is read from the flags at the flush, so changing them on a pending record still
    // moves it.
    d->poly.flags = PolygonRecord::BackLayer;
    ASSERT_TRUE(pool->flush(0));
    ASSERT_EQ(t->polygonCount, 4u);
    ASSERT_NE(t->backPolygons, nullptr);
    EXPECT_EQ(t->backPolygons[3].count, 3);
    EXPECT_EQ(t->polygons[3].count, 0);
    EXPECT_EQ(t->backPolygons[1].tag, 7);

    // A later front-only flush that grows the count grows the back array too.
    MeshDynamicPolygon* e = pool->add(5, 3, 0);
    ASSERT_NE(e, nullptr);
    // Flushing the pool directly leaves it usable, so the same pointer takes records for a second
    // round.
    ASSERT_TRUE(pool->flush(0));
    ASSERT_EQ(t->polygonCount, 6u);
    EXPECT_EQ(t->backPolygons[3].count, 3);
    EXPECT_EQ(t->backPolygons[5].count, 0);
    EXPECT_EQ(t->polygons[5].count, 3);
}

TEST(MeshModel, FlushWithColumnsRebuildsTheTagsMap)
{
    TestMesh t;
    addPolygon(*t, {0, 1, 2}, 3);
    addPolygon(*t, {0, 2, 3, 4}, 5);
    MeshDynamicPool* pool = t->dynamicPool();
    // Attaches extra columns to polygon 1 only; polygon 0 goes without, to show how its row is
    // filled.
    MeshDynamicPolygonExtras* x = pool->addExtras(1);
    ASSERT_NE(x, nullptr);
    x->row[0] = 8;
    x->row[1] = 9;
    x->row[2] = 30;
    x->row[3] = 40;
    ASSERT_TRUE(pool->flush(4));
    VertexMap* tm = t->tagsMapObject();
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(tm->dim, 4);
    uint64_t row[4];
    tm->getIds(0, row);
    // A polygon without extras gets its tag in the first two columns and zero in the rest.
    EXPECT_EQ(row[0], 3u);
    EXPECT_EQ(row[1], 3u);
    EXPECT_EQ(row[2], 0u);
    tm->getIds(1, row);
    // Given extras replace the whole row: the first column is 8 and not the polygon's tag 5.
    EXPECT_EQ(row[0], 8u);
    EXPECT_EQ(row[3], 40u);
}

TEST(MeshModel, StatisticsSkipRemovedPolygons)
{
    TestMesh t;
    addPolygon(*t, {0, 1, 2, 3}, 2);
    addPolygon(*t, {0, 1, 2}, 4);
    addPolygon(*t, {0, 1}, 1);
    addPolygon(*t, {0, 1, 2, 3, 4, 5}, 9, PolygonRecord::Removed);
    t->flushDynamicPolygons();
    MeshStatistics s;
    t->statistics(s);
    // The quad counts as two triangles and the triangle as one. The two-corner polygon is only
    // degenerate, so it adds to all corners, 4 + 3 + 2 = 9, but not to the 7 polygon corners.
    EXPECT_EQ(s.triangles, 3u);
    EXPECT_EQ(s.degenerate, 1u);
    EXPECT_EQ(s.polygonCorners, 7u);
    EXPECT_EQ(s.allCorners, 9u);
    EXPECT_EQ(s.largestCount, 4);
    // The removed polygon's tag 9 and its six corners are left out of the largest values.
    EXPECT_EQ(s.largestTag, 4);
    uint64_t* off = t->cornerOffsets();
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off[2], 7u);
    // Offsets are running sums of 4 and 3; the degenerate polygon takes no room, so the next one
    // starts at 7 too. The array belongs to the caller, who releases it with free.
    EXPECT_EQ(off[3], 7u);
    std::free(off);
    // Here the removed polygon does count: its highest index is 5, so six points are needed.
    EXPECT_EQ(t->pointCountNeeded(), 6u);

    TestMesh empty;
    EXPECT_EQ(empty->pointCountNeeded(), 0u);
    ASSERT_EQ(empty->resetPolygons(1), 1u);
    EXPECT_EQ(empty->pointCountNeeded(), 1u);
}

TEST(MeshModel, TagsGrowOnDemandWithinTheirCap)
{
    TestMesh t;
    Mesh::TagsHolder* h = t->tags();
    ASSERT_NE(h, nullptr);
    // Indices outside the range from 0 to kMaxTags - 1 give null and do not grow the holder.
    EXPECT_EQ(h->at(-1), nullptr);
    EXPECT_EQ(h->at(Mesh::TagsHolder::kMaxTags), nullptr);
    Mesh::TagInfo* a = h->at(5);
    ASSERT_NE(a, nullptr);
    // Asking for tag 5 makes six slots but fills just that one. Reading slot 2 with get answers
    // null and creates nothing.
    EXPECT_EQ(h->size(), 6u);
    EXPECT_EQ(h->get(2), nullptr);
    EXPECT_FLOAT_EQ(a->smoothingCos, 0.01f);
    a->setName("wood");
    h->at(1)->setName("metal");
    h->dropNameCache();
    EXPECT_EQ(h->indexOf("metal", -1), 1);
    EXPECT_EQ(h->indexOf("wood", -1), 5);
    EXPECT_EQ(h->indexOf("glass", -1), -1);

    // A missing tag index reads the default tag.
    EXPECT_EQ(&t->tagAt(3), &Mesh::TagInfo::defaultTag());
    EXPECT_EQ(&t->tagAt(99), &Mesh::TagInfo::defaultTag());
    EXPECT_EQ(&t->tagAt(5), a);

    a->setSmoothing(3, 0.0f);
    EXPECT_EQ(a->smoothingCos, 1.0f);
    // The bit follows the angle and not the group: the group is 3 both times, and only the angle
    // of 0.5 sets it.
    EXPECT_EQ(tagBuildFlags(*a) & 0x4u, 0u);
    a->setSmoothing(3, 0.5f);
    EXPECT_NE(tagBuildFlags(*a) & 0x4u, 0u);
    EXPECT_NE(t->tagFlags() & 0x4u, 0u);

    Mesh::TagsHolder copy;
    // The copy keeps the gaps, so tag numbers mean the same in both holders.
    ASSERT_TRUE(copy.copyFrom(*h));
    EXPECT_EQ(copy.size(), 6u);
    EXPECT_EQ(copy.get(2), nullptr);
    EXPECT_EQ(copy.indexOf("wood", -1), 5);
}

// A two-sided material that answers an emitter.
class TestNode : public MShaderNode {
public:
    uint32_t sideFlags() override { return MShaderNode::SideTwoSided; }
    void emissionInfo(EmitterInfo& out) override { out = EmitterInfo{2.5f, 7}; }
    void check(ChangeQuery& q) override { q.compare(date); }
    int64_t date = 0;
};

TEST(MeshModel, TagPrintLine)
{
    Mesh::TagInfo tag;
    testutil::CaptureStream out;
    tag.print(out);
    tag.setName("oak");
    tag.setSmoothing(2, 0.0f);
    tag.print(out);
    // The cosine is written in the stream's own number format.
    testutil::CaptureStream number;
    // An untouched tag has the cosine 0.01, and the smoothing angle 0 set on the second one gives
    // the cosine 1.
    number.printFloat(0.01f).endl(1);
    number.printFloat(1.0f).endl(1);
    ASSERT_EQ(out.lines.size(), 2u);
    EXPECT_EQ(out.lines[0], "     name: <unnamed> material:0 displace:0 smgroup: 0 smangle:" + number.lines[0]);
    EXPECT_EQ(out.lines[1], "     name: oak material:0 displace:0 smgroup: 2 smangle:" + number.lines[1]);
}

TEST(MeshModel, TagMaterialAnswersAndChangeTests)
{
    TestMesh t;
    Mesh::TagInfo* tag = t->tags()->at(0);
    TestNode* node = new TestNode();
    tag->setMaterial(node);
    // The tag is the node's only holder, so the test must not delete it.
    EXPECT_EQ(node->useCount(), 1);
    EXPECT_TRUE(tag->isEmitter());
    EXPECT_TRUE(t->tags()->anyEmitter());
    EXPECT_NE(tagBuildFlags(*tag) & 0x20u, 0u);

    ChangeQuery q;
    // The date is drawn after the set-up, so whatever exists already is older and leaves the
    // verdict undecided. Setting the points later is newer and decides it.
    q.date = DirtModDate::nextDate();
    t->checkChanged(q);
    EXPECT_EQ(q.verdict(), uint32_t(ChangeQuery::Undecided));
    t->setPoints(pointsOf({{0, 0, 0}}));
    t->checkChanged(q);
    EXPECT_EQ(q.verdict(), uint32_t(ChangeQuery::Changed));

    // A fresh query is needed because the first one already holds the verdict Changed.
    ChangeQuery tq;
    tq.date = DirtModDate::nextDate();
    t->checkTagsChanged(tq);
    EXPECT_EQ(tq.verdict(), uint32_t(ChangeQuery::Undecided));
    node->date = DirtModDate::nextDate();
    t->checkTagsChanged(tq);
    EXPECT_EQ(tq.verdict(), uint32_t(ChangeQuery::Changed));
}

TEST(MeshModel, VmapTableKeepsInsertionOrder)
{
    TestMesh t;
    Mesh::VmapTable* table = t->vertexMaps();
    ObjectRef a = pointsOf({{1, 0, 0}}), b = pointsOf({{2, 0, 0}}), c = pointsOf({{3, 0, 0}});
    ASSERT_TRUE(table->set(a, "uv"));
    ASSERT_TRUE(table->set(b, "color"));
    ASSERT_TRUE(table->set(c, "uv"));  // replaced in place
    ASSERT_EQ(table->size(), 2u);
    EXPECT_STREQ(table->at(0)->name, "uv");
    EXPECT_EQ(t->vertexMapByName("uv"), c.targetObject());
    // An empty reference removes the name. The entry set next goes to the end, behind "color",
    // which has moved up to slot 0.
    table->set(ObjectRef(), "uv");
    EXPECT_EQ(t->vertexMapByName("uv"), nullptr);
    table->set(a, "uv");
    EXPECT_STREQ(table->at(1)->name, "uv");
    // Only the table and the locals hold the maps: dropping the locals makes
    // them unshared.
    a.release();
    b.release();
    c.release();
    table->dropUnshared();
    EXPECT_EQ(table->size(), 0u);
}

TEST(MeshModel, SetPointsTakesOnlyThreeDimensionalMaps)
{
    TestMesh t;
    t->setPoints(pointsOf({{0, 0, 0}}));
    EXPECT_NE(t->pointsMap(), nullptr);
    VmapNDim* two = new VmapNDim();
    two->resize(2, 4);
    ObjectRef r;
    r.assignCounted(two);
    t->setPoints(r);
    // A map of the wrong dimension is not just refused: the points set before are gone as well.
    EXPECT_EQ(t->pointsMap(), nullptr);
    // A reference to something that is no vertex map at all clears them too.
    t->setPoints(pointsOf({{0, 0, 0}}));
    TestMesh other;
    t->setPoints(other.ref);
    EXPECT_EQ(t->pointsMap(), nullptr);
    t->setNormals(pointsOf({{0, 1, 0}}), true);
    ASSERT_NE(t->normalsMap(), nullptr);
    EXPECT_EQ(t->normalsMap()->indexMode(), uint32_t(VertexMap::ModeCorner));
}

TEST(MeshModel, NormalFrames)
{
    TestMesh t;
    t->setPoints(pointsOf({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 2, 2}}));
    addPolygon(*t, {0, 1, 2, 3});      // clockwise seen from +z
    addPolygon(*t, {4, 4, 4, 4});      // all points coincide
    addPolygon(*t, {0, 3, 2, 1, 4});   // non-planar pentagon, counter-clockwise
    // The polygons are still pending and the test calls no flush, so the records read below depend
    // on the processor's construction to commit them.
    MeshProcessor proc(*t);
    PolygonFrame f;
    t->polygons[0].normalFrame(proc, 0.5f, f);
    EXPECT_FLOAT_EQ(f.normal.z, -1.0f);
    EXPECT_EQ(f.mainAxis, 2);
    t->polygons[1].normalFrame(proc, 0.5f, f);
    // Coinciding points give no direction, and the normal falls back to the x axis instead of
    // becoming zero or NaN.
    EXPECT_EQ(f.normal, (Vec3f{1, 0, 0}));
    EXPECT_GT(t->polygons[0].perimeter(proc, 0.5f), 3.99f);
    Vec3f c = t->polygons[0].centroid(proc, 0.5f);
    EXPECT_GT(c.x + c.y, 0.0f);
}

TEST(MeshModel, TwoRightTrianglesBecomeOneQuad)
{
    TestMesh t;
    // A, B, C, D of the square: triangle (A, B, C) opposite its hypotenuse
    // corner B, partner (A, C, D).
    t->setPoints(pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    addPolygon(*t, {1, 2, 0});
    addPolygon(*t, {0, 2, 3});
    // Still pending: the pass commits them before it pairs.
    ASSERT_TRUE(t->trianglesToQuads());
    ASSERT_EQ(t->polygons[0].count, 4);
    // The longest edge of (1, 2, 0) is (1, 2), opposite corner 0: A = 1,
    // B = 2, C = 0; the partner's corner opposite its longest edge is D = 3.
    const uint64_t* q = t->polygons[0].indices;
    // The quad starts at corner 1, which faces the shared diagonal from 2 to 0, and puts the
    // partner's far corner 3 between those two, so the winding is kept.
    EXPECT_EQ((std::vector<uint64_t>{q[0], q[1], q[2], q[3]}), (std::vector<uint64_t>{1, 2, 3, 0}));
    // The partner is only marked and stays in its place, so the other polygons keep their numbers.
    EXPECT_NE(t->polygons[1].flags & PolygonRecord::Removed, 0u);
    MeshStatistics s;
    t->statistics(s);
    EXPECT_EQ(s.triangles, 2u);

    // The merged quad is a rectangle; a quad with an obtuse corner at P0 is not.
    MeshProcessor proc(*t);
    EXPECT_TRUE(isRectangle(t->polygons[0], proc, 0.5f, 1e-3f));
    TestMesh sq;
    sq->setPoints(pointsOf({{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}, {1.5f, 2.5f, 0}}));
    addPolygon(*sq, {0, 1, 2, 3});
    // Corner 0 is as square as in the first quad, since points 0, 1 and 3 are the same. Point 4
    // lies at (1.5, 2.5) where a rectangle needs (2, 2), so the check has to look beyond the first
    // corner.
    addPolygon(*sq, {0, 1, 4, 3});
    MeshProcessor sp(*sq);
    EXPECT_TRUE(isRectangle(sq->polygons[0], sp, 0.5f, 1e-3f));
    EXPECT_FALSE(isRectangle(sq->polygons[1], sp, 0.5f, 1e-3f));
}

TEST(MeshModel, TakeOverMovesEverything)
{
    TestMesh a, b;
    b->setPoints(pointsOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    addPolygon(*b, {0, 1, 2}, 4);
    b->flushDynamicPolygons();
    b->tags()->at(4)->setName("x");
    // Asking for the table creates it, so the null pointer checked after the move shows that it
    // was handed over.
    ASSERT_NE(b->vertexMaps(), nullptr);
    a->takeOver(*b);
    EXPECT_EQ(b->polygonCount, 0u);
    // The tags are not moved like the rest: both meshes hold the same object, so a change made
    // through one is seen by the other.
    EXPECT_EQ(b->tagsHolder, a->tagsHolder);  // shared
    EXPECT_EQ(b->vmaps, nullptr);
    ASSERT_EQ(a->polygonCount, 1u);
    EXPECT_EQ(a->polygons[0].indices[2], 2u);
    EXPECT_EQ(a->tags()->indexOf("x", -1), 4);
    EXPECT_NE(a->pointsMap(), nullptr);
}

}  // namespace

// The shadow walk: transmission through the objects on the way, the volume
// segments between them, opaque hits and the walk's maximum distance, on eager
// and lazy trees.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "geometry/shapes/triangles.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/shadow.h"

namespace {

// Multiplies the colour by a factor; a factor of 0 answers "opaque" and, like
// a real opaque object, leaves the colour as it is (the walk must not go on).
class TestTransmitter final : public ShadowTransmitter {
public:
    explicit TestTransmitter(float f) : factor(f) {}
    bool transmit(ShadowRecord& rec, float segmentStart) override
    {
        calls.push_back({segmentStart, rec.context->tMin});
        walkCounts.push_back(rec.walkCount);
        tAtCall.push_back(rec.context->t);
        if (factor == 0.0f) return false;
        *rec.colour *= factor;
        return true;
    }
    float factor;
    std::vector<std::pair<float, float>> calls;  // segment start, hit distance
    std::vector<int32_t> walkCounts;
    std::vector<float> tAtCall;
};

// Records the segments it is asked to attenuate and leaves the colour alone.
class SegmentRecorder final : public VolumeShader {
public:
    void attenuateShadow(ShadowRecord& rec, float segmentStart) override
    {
        segments.push_back({segmentStart, rec.context->t});
    }
    std::vector<std::pair<float, float>> segments;
};

void* asData(ShadowTransmitter* t) { return t; }

// Walls across the z axis (x = y = 0) at chosen depths, among opaque filler
// triangles off the axis so that the tree has many leaves along the ray.
struct Walls {
    std::unique_ptr<ObjectHolder> group{new ObjectHolder};

    void wall(float z, void* data)
    {
        sh_triangle* t = newTriangle(false, group->shapePool());
        ASSERT_NE(t, nullptr);
        t->setPoints({-1, -1, z}, {1, -1, z}, {0, 1, z});
        ASSERT_NE(group->addObject(t, nullptr, data, 0), nullptr);
    }

    void filler()
    {
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                for (int k = 0; k < 14; ++k) {
                    float x = -3.0f + 0.5f * float(i), y = -3.0f + 0.5f * float(j), z = float(k);
                    if (x > -1.6f && x < 1.1f && y > -1.6f && y < 1.1f) continue;
                    sh_triangle* t = newTriangle(false, group->shapePool());
                    ASSERT_NE(t, nullptr);
                    t->setPoints({x, y, z}, {x + 0.4f, y, z + 0.3f}, {x, y + 0.4f, z + 0.6f});
                    ASSERT_NE(group->addObject(t, nullptr, nullptr, 0), nullptr);
                }
    }
};

struct ShadowRun {
    Vec3f colour{1.0f, 1.0f, 1.0f};
    float tEnd;
    uint32_t flags;
};

// One shadow walk from the origin along +z to maxT.
ShadowRun shadow(Walls& w, int flags, float maxT, VolumeShader* volume, bool viaShadowDistance = false)
{
    OctreeSettings st;
    octreeSettingsDefaults(st);
    st.flags = flags;
    Octree o(&st);
    ObjectHolder* g[1] = {w.group.get()};
    ShadowRun r{};
    r.colour = Vec3f{1.0f, 1.0f, 1.0f};
    EXPECT_EQ(o.init(nullptr, 1, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    ts.octree = &o;
    ts.volumeShader = volume;
    RayContext rc;
    rc.initBare(&ts);
    rc.origin = Vec3f{0.0f, 0.0f, 0.0f};
    rc.direction = Vec3f{0.0f, 0.0f, 1.0f};
    if (viaShadowDistance) rc.setShadowDistance(maxT);
    else rc.t = maxT;
    Octree::traceShadow(&o, rc, r.colour);
    r.tEnd = rc.t;
    r.flags = rc.flags;
    return r;
}

using Segments = std::vector<std::pair<float, float>>;

class ShadowWalk : public ::testing::TestWithParam<int> {};

// Each object on the way attenuates the colour once; the volume segments tile
// the ray from its start to the maximum, split at every hit.
TEST_P(ShadowWalk, HalfTransparentWallsMultiply)
{
    TestTransmitter half(0.5f);
    Walls w;
    w.filler();
    w.wall(2.0f, asData(&half));
    w.wall(4.5f, asData(&half));
    SegmentRecorder vol;
    ShadowRun r = shadow(w, GetParam(), 10.0f, &vol);
    EXPECT_EQ(r.colour, (Vec3f{0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(vol.segments, (Segments{{0.0f, 2.0f}, {2.0f, 4.5f}, {4.5f, 10.0f}}));
    EXPECT_EQ(half.calls, (Segments{{0.0f, 2.0f}, {2.0f, 4.5f}}));
    // At the transmission call t is back at the maximum; the walk count is
    // one value for the whole walk.
    EXPECT_EQ(half.tAtCall, (std::vector<float>{10.0f, 10.0f}));
    ASSERT_EQ(half.walkCounts.size(), 2u);
    EXPECT_EQ(half.walkCounts[0], half.walkCounts[1]);
    EXPECT_GT(half.walkCounts[0], 0);
    EXPECT_EQ(r.tEnd, 10.0f);
    EXPECT_TRUE(r.flags & RC_CONTINUATION);
}

// An opaque hit ends the walk at once: nothing beyond it is asked, there is no
// last volume segment, and the colour keeps what happened up to the blocker.
TEST_P(ShadowWalk, OpaqueHitEndsTheWalk)
{
    TestTransmitter half(0.5f), opaque(0.0f), behind(0.5f);
    Walls w;
    w.filler();
    w.wall(2.0f, asData(&half));
    w.wall(4.0f, asData(&opaque));
    w.wall(6.0f, asData(&behind));
    SegmentRecorder vol;
    ShadowRun r = shadow(w, GetParam(), 10.0f, &vol);
    EXPECT_EQ(r.colour, (Vec3f{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(vol.segments, (Segments{{0.0f, 2.0f}, {2.0f, 4.0f}}));
    EXPECT_EQ(opaque.calls.size(), 1u);
    EXPECT_TRUE(behind.calls.empty());
}

// An object without creator data has nobody to ask: it blocks the light, and
// the colour says so.
TEST_P(ShadowWalk, ObjectWithoutCreatorDataBlocks)
{
    TestTransmitter half(0.5f), behind(0.5f);
    Walls w;
    w.wall(2.0f, asData(&half));
    w.wall(4.0f, nullptr);
    w.wall(6.0f, asData(&behind));
    SegmentRecorder vol;
    ShadowRun r = shadow(w, GetParam(), 10.0f, &vol);
    EXPECT_EQ(r.colour, (Vec3f{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(vol.segments, (Segments{{0.0f, 2.0f}, {2.0f, 4.0f}}));
    EXPECT_TRUE(behind.calls.empty());
}

// Objects at or beyond the shadow distance are not hit: a wall at the light
// itself (the margin of setShadowDistance keeps it out) and one behind it.
TEST_P(ShadowWalk, ObjectsBeyondTheDistanceAreIgnored)
{
    TestTransmitter half(0.5f), far(0.0f);
    Walls w;
    w.filler();
    w.wall(3.0f, asData(&half));
    w.wall(8.0f, asData(&far));
    w.wall(11.0f, asData(&far));
    SegmentRecorder vol;
    ShadowRun r = shadow(w, GetParam(), 8.0f, &vol, true);
    const float maxT = 8.0f - 8.0f * 6.103515625e-05f;
    EXPECT_EQ(r.colour, (Vec3f{0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(far.calls.empty());
    EXPECT_EQ(vol.segments, (Segments{{0.0f, 3.0f}, {3.0f, maxT}}));
    EXPECT_EQ(r.tEnd, maxT);
}

// Two objects at the same distance: the second is not beyond the first hit, so
// it is not taken, and the walk goes on past both (it does not stall there).
TEST_P(ShadowWalk, CoincidentObjectsCountOnce)
{
    TestTransmitter a(0.5f), b(0.5f), c(0.5f);
    Walls w;
    w.wall(2.0f, asData(&a));
    w.wall(2.0f, asData(&b));
    w.wall(5.0f, asData(&c));
    ShadowRun r = shadow(w, GetParam(), 10.0f, nullptr);
    EXPECT_EQ(a.calls.size() + b.calls.size(), 1u);
    EXPECT_EQ(c.calls.size(), 1u);
    EXPECT_EQ(r.colour, (Vec3f{0.25f, 0.25f, 0.25f}));
}

// No hit at all: one volume segment over the whole ray, colour untouched
// without a volume shader.
TEST_P(ShadowWalk, EmptyRay)
{
    Walls w;
    w.filler();
    SegmentRecorder vol;
    ShadowRun r = shadow(w, GetParam(), 10.0f, &vol);
    EXPECT_EQ(vol.segments, (Segments{{0.0f, 10.0f}}));
    EXPECT_EQ(r.colour, (Vec3f{1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(r.flags & RC_CONTINUATION);
}

// Eager and lazy trees, with and without neighbour links.
INSTANTIATE_TEST_SUITE_P(Flags, ShadowWalk, ::testing::Values(0, 2, 5, 7));

}  // namespace

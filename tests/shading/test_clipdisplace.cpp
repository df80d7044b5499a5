// Clip maps (on a shape, on a mesh tag, on an instance) and displaced mesh
// triangles from the mesh shape builder against analytic heights.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/displace.h"
#include "geometry/shapes/planar.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/instances.h"
#include "raytrace/scene/sceneholder.h"
#include "shading/environment/blends.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/objects/clipmap.h"
#include "shading/objects/objectsource.h"
#include "shading/textures/texture.h"
#include "tests/fakeholderscene.h"
#include "tests/meshbuild.h"

namespace {

using testutil::FakeHolderScene;
using testutil::TestMesh;
using testutil::addPolygon;
using testutil::setPoints;

struct Scene {
    FakeHolderScene fake;
    std::unique_ptr<SceneHolder> holder;
    ObjectHolder* group = nullptr;
    Scene()
    {
        fake.settings.flags = OCT_LINKS;
        fake.threads = 1;
        holder.reset(new SceneHolder(&fake));
        group = holder->createGroup("s", nullptr, false);
    }
    bool build()
    {
        std::vector<Octree*> trees(holder->collectOctrees(nullptr));
        return holder->collectOctrees(trees.data()) == trees.size();
    }
    // The nearest hit that is not cut, RAY_FAR for none.
    float trace(const Vec3f& o, const Vec3f& d, Shape** shape = nullptr)
    {
        TraceState ts;
        ts.init(0, 0);
        ts.time = 0.5f;
        ts.octree = holder->groupOctree;
        RayContextD r;
        r.rc.initBare(&ts);
        r.rc.origin = o;
        r.rc.direction = d;
        Octree::trace(holder->groupOctree, r.rc, RAY_FAR);
        if (shape) *shape = r.rc.hitShape;
        EXPECT_EQ(ts.octree, holder->groupOctree);
        return r.rc.hitShape ? r.rc.t : RAY_FAR;
    }
};

sh_rectangle* square(ObjectHolder& g, float z)
{
    sh_rectangle* r = newRectangle(g.shapePool());
    EXPECT_NE(r, nullptr);
    r->set(Vec3f{0, 0, z}, Vec3f{1, 0, 0}, Vec3f{0, 1, 0}, 0);
    return r;
}

// The threshold is strict: a mean of 0.6 cuts the shape away and the ray
// goes on to what lies behind; 0.5 keeps it.
TEST(ClipMap, ACutHitPassesToTheShapeBehind)
{
    for (float grey : {0.6f, 0.5f}) {
        Scene s;
        t_color clip{Rgba{grey, grey, grey, 1}};
        Shape* c = ShaderBuildContext::clipShape(s.group->shapePool(), square(*s.group, 0.0f), 0, &clip);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->typeId(), int32_t(TYPE_CLIPMAP));
        EXPECT_TRUE(static_cast<sh_clipmap_1*>(c)->textureKind & CLIP_PREFILL);
        ASSERT_NE(s.group->addObject(c, nullptr, nullptr, 0), nullptr);
        ASSERT_NE(s.group->addObject(square(*s.group, -1.0f), nullptr, nullptr, 0), nullptr);
        ASSERT_TRUE(s.build());
        EXPECT_FLOAT_EQ(s.trace(Vec3f{0.5f, 0.5f, 5}, Vec3f{0, 0, -1}), grey > 0.5f ? 6.0f : 5.0f) << grey;
    }
    // Without a texture the shape stays as it is.
    ObjectHolder g;
    Shape* plain = square(g, 0.0f);
    EXPECT_EQ(ShaderBuildContext::clipShape(g.shapePool(), plain, 0, nullptr), plain);
}

TEST(ClipMap, AMeshTagsClipTextureWrapsEveryShape)
{
    for (float grey : {0.6f, 0.5f}) {
        Scene s;
        t_color clip{Rgba{grey, grey, grey, 1}};
        TestMesh m;
        setPoints(*m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        addPolygon(*m, {0, 1, 2, 3}, 0, PolygonRecord::DoubleSided);
        m->flushDynamicPolygons();
        m->tags()->at(0)->smoothingCos = 1.0f;
        m->tags()->at(0)->clipTexture = &clip;
        ObjectRef src;
        OsMesh* mesh = new OsMesh();
        src.assignCounted(mesh);
        ASSERT_TRUE(mesh->attach(*s.group, *m, MeshPlacement()));
        int clips = 0;
        s.group->forEachObject([&](ShapeObject* o) { clips += o->shape->typeId() == TYPE_CLIPMAP; });
        EXPECT_EQ(clips, 2);
        ASSERT_TRUE(s.build());
        EXPECT_EQ(s.trace(Vec3f{0.3f, 0.6f, 5}, Vec3f{0, 0, -1}), grey > 0.5f ? RAY_FAR : 5.0f) << grey;
    }
}

TEST(ClipMap, AnInstanceWithAClipTexture)
{
    // The shading library's hooks wrap instances in clip maps.
    installShadingHooks();
    ShaderBuildContext ctx(0, nullptr, ShaderBuildSettings{});
    ASSERT_NE(ObjectHolder::clipWrapper.load(), nullptr);
    for (float grey : {0.6f, 0.5f}) {
        Scene s;
        t_color clip{Rgba{grey, grey, grey, 1}};
        ObjectHolder* nodeGroup = s.holder->createGroup("n", nullptr, true);
        ASSERT_NE(nodeGroup->addObject(square(*nodeGroup, 0.0f), nullptr, nullptr, 0), nullptr);
        auto* node = static_cast<NodeOctree*>(nodeGroup->ownOctree);
        Mat3f m = Mat3f::identity();
        m.scale(2.0f);
        sh_node* inst = s.group->addInstance(node, Vec3f{0, 0, 1}, m, &clip, 0, nullptr);
        ASSERT_NE(inst, nullptr);
        ASSERT_TRUE(s.build());
        Shape* hit = nullptr;
        EXPECT_EQ(s.trace(Vec3f{1.5f, 1.5f, 5}, Vec3f{0, 0, -1}, &hit), grey > 0.5f ? RAY_FAR : 4.0f) << grey;
        if (hit) {
            EXPECT_EQ(hit->typeId(), int32_t(TYPE_CLIPMAP));
        }
        // Outside the placed square nothing is hit either way.
        EXPECT_EQ(s.trace(Vec3f{2.5f, 1.5f, 5}, Vec3f{0, 0, -1}), RAY_FAR);
    }
}

// Answers the hit point as its colour.
class PointProbe final : public Texture {
public:
    void evaluateAtHit(Rgba& out, RayContext& rc) override { out = Rgba{rc.point.x, rc.point.y, rc.point.z, 1}; }
    uint32_t textureFlags() override { return TF_NODE_SPACE; }
};

// A node-space texture on an instance reads what the group itself shows at
// the matching point; elsewhere it reads the hit as it is.
TEST(NodeFilter, AnInstanceReadsItsGroupsPoint)
{
    Scene s;
    ObjectHolder* nodeGroup = s.holder->createGroup("n", nullptr, true);
    ASSERT_NE(nodeGroup->addObject(square(*nodeGroup, 0.0f), nullptr, nullptr, 0), nullptr);
    auto* node = static_cast<NodeOctree*>(nodeGroup->ownOctree);
    Mat3f m = Mat3f::fromAngles(0.3f, 0.2f, -0.4f);
    m.scaleRows(Vec3f{2, 1, 3});
    const Vec3f pos{1, -2, 0.5f};
    ASSERT_NE(s.group->addInstance(node, pos, m, nullptr, 0, nullptr), nullptr);
    ASSERT_TRUE(s.build());
    PointProbe probe;
    ShaderBuildContext ctx(0, &s.group->shapeStore, ShaderBuildSettings{});
    Texture* nodeSpace = ctx.nodeFilter(&probe);
    ASSERT_NE(nodeSpace, &probe);
    EXPECT_EQ(ctx.nodeFilter(nullptr), nullptr);

    const Vec3f inNode{0.3f, 0.7f, 0.0f};
    Vec3f target;
    m.rowTimes(inNode, target);
    target = target + pos;
    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    ts.octree = s.holder->groupOctree;
    RayContextD r;
    r.rc.initBare(&ts);
    r.rc.origin = target + Vec3f{0.1f, 0.2f, 4.0f};
    r.rc.direction = normalize(target - r.rc.origin);
    Octree::trace(s.holder->groupOctree, r.rc, RAY_FAR);
    ASSERT_NE(r.rc.hitShape, nullptr);
    r.rc.finishHit();
    Rgba world{0, 0, 0, 0}, local{0, 0, 0, 0};
    probe.evaluateAtHit(world, r.rc);
    nodeSpace->evaluateAtHit(local, r.rc);
    EXPECT_NEAR(world.r, target.x, 1e-4f);
    EXPECT_NEAR(local.r, inNode.x, 1e-4f);
    EXPECT_NEAR(local.g, inNode.y, 1e-4f);
    EXPECT_NEAR(local.b, inNode.z, 1e-4f);
    // The context itself is left as it was.
    EXPECT_NEAR(r.rc.point.x, target.x, 1e-4f);

    // A hit on a plain shape reads the point as it is.
    RayContext plain;
    plain.initBare(&ts);
    plain.point = Vec3f{5, 6, 7};
    nodeSpace->evaluateAtHit(local, plain);
    EXPECT_EQ(local.r, 5.0f);
}

// A dissolved instance lets its dissolve share pass and carries the rest
// through its group over the stretch that ends at the hit.
TEST(Dissolve, InstanceHitsWalkTheirGroup)
{
    Scene s;
    ObjectHolder* nodeGroup = s.holder->createGroup("n", nullptr, true);
    ASSERT_NE(nodeGroup->addObject(square(*nodeGroup, 0.0f), nullptr, nullptr, 0), nullptr);
    ASSERT_NE(nodeGroup->addObject(square(*nodeGroup, 1.0f), nullptr, nullptr, 0), nullptr);
    auto* node = static_cast<NodeOctree*>(nodeGroup->ownOctree);
    ASSERT_NE(s.group->addInstance(node, Vec3f{0, 0, 0}, Mat3f::identity(), nullptr, 0, nullptr), nullptr);
    ASSERT_NE(s.group->addObject(square(*s.group, 3.0f), nullptr, nullptr, 0), nullptr);
    ASSERT_TRUE(s.build());
    b_total opaque;
    b_dissolve dissolve(&opaque, 0, 0.25f);

    TraceState ts;
    ts.init(0, 0);
    ts.time = 0.5f;
    ts.octree = s.holder->groupOctree;
    auto hitAt = [&](float z) {
        RayContext rc;
        rc.initBare(&ts);
        rc.origin = Vec3f{0.5f, 0.5f, z};
        rc.direction = Vec3f{0, 0, -1};
        Octree::trace(s.holder->groupOctree, rc, RAY_FAR);
        return rc;
    };
    // The square at z = 3 is no instance: the inner (opaque) blend answers.
    RayContext plain = hitAt(5.0f);
    ASSERT_FLOAT_EQ(plain.t, 2.0f);
    Vec3f w{1, 1, 1};
    BlendQuery q{plain, w};
    EXPECT_FALSE(dissolve.factor(q, 0.0f));
    EXPECT_EQ(w.x, 0.0f);

    // Below it the instance is hit first at z = 1 (t = 1.5 from z = 2.5).
    RayContext inst = hitAt(2.5f);
    ASSERT_FLOAT_EQ(inst.t, 1.5f);
    ASSERT_NE(inst.hitShape->asInstance(), nullptr);
    struct Case {
        float start, end, want;
    } cases[] = {{0.0f, 1.4f, 1.0f},    // nothing of the group on the way
                 {0.0f, 2.0f, 0.25f},   // the z = 1 square blocks the rest
                 {1.6f, 2.6f, 0.25f}};  // the z = 0 square blocks it
    for (const Case& c : cases) {
        inst.t = c.end;
        w = Vec3f{1, 1, 1};
        BlendQuery qi{inst, w};
        EXPECT_TRUE(dissolve.factor(qi, c.start));
        EXPECT_FLOAT_EQ(w.x, c.want) << c.start << " " << c.end;
        EXPECT_EQ(ts.instanceDepth, 0);
    }
}

// ---- displaced meshes ----

struct DisplacedQuad {
    Scene s;
    TestMesh m;
    ObjectRef src, mapRef, uvRef;
    OsMesh* mesh = new OsMesh();
    DisplaceMap* map = new DisplaceMap();
    DisplacedQuad(int w, int h, float a, float b, float c, float amount, uint32_t polygonFlags = 0)
    {
        src.assignCounted(mesh);
        mapRef.assignCounted(map);
        map->setSize(w, h);
        // A plane over the samples: the displaced surface is flat again.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) map->setPixelGray(x, y, a + b * float(x) + c * float(y));
        setPoints(*m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        addPolygon(*m, {0, 1, 2, 3}, 0, polygonFlags);
        m->flushDynamicPolygons();
        VmapNDim* uv = new VmapNDim();
        uvRef.assignCounted(uv);
        uv->resize(2, 4);
        uv->setIndexMode(VertexMap::ModePoint);
        const double uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (uint64_t i = 0; i < 4; ++i) uv->setValue(i, 0, uvs[i]);
        Mesh::TagInfo* t = m->tags()->at(0);
        t->smoothingCos = 1.0f;
        t->displacementMap.assign(mapRef);
        t->displacementCoords.assign(uvRef);
        t->displacementAmount = amount;
    }
    int countType(int32_t type)
    {
        int n = 0;
        s.group->forEachObject([&](ShapeObject* o) { n += o->shape->typeId() == type; });
        return n;
    }
};

TEST(DisplacedMesh, TrianglesFollowTheMapsHeights)
{
    // 5 x 5 samples: the triangles' uv 1 meets the last sample.
    const float a = 0.2f, b = 0.1f, c = 0.05f, amount = 0.5f;
    DisplacedQuad q(5, 5, a, b, c, amount, PolygonRecord::DoubleSided);
    ASSERT_TRUE(q.mesh->attach(*q.s.group, *q.m, MeshPlacement()));
    ASSERT_EQ(q.countType(TYPE_DISPLACE_TRIANGLE), 2);
    // The map is registered once, with the pyramid request.
    EXPECT_EQ(q.s.group->shapeInitables.count(), 1u);
    q.map->releasePyramid();
    EXPECT_EQ(q.s.group->raytraceInit(GROUP_INIT_SHAPES), 1);
    EXPECT_TRUE(q.map->hasPyramid());
    ASSERT_TRUE(q.s.build());

    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(0.02f, 0.98f);
    for (int i = 0; i < 400; ++i) {
        const float x = u(rng), y = u(rng);
        const float height = amount * (a + b * 4.0f * x + c * 4.0f * y);
        const float t = q.s.trace(Vec3f{x, y, 5}, Vec3f{0, 0, -1});
        EXPECT_NEAR(t, 5.0f - height, 2e-5f) << x << " " << y;
        // Seen from below as well: the polygon is double-sided.
        EXPECT_NEAR(q.s.trace(Vec3f{x, y, -5}, Vec3f{0, 0, 1}), 5.0f + height, 2e-5f);
    }
}

TEST(DisplacedMesh, MapsShapesCannotUseLeavePlainTriangles)
{
    // One sample across: no pyramid level and no stretch.
    DisplacedQuad thin(1, 4, 0.5f, 0, 0, 0.5f);
    ASSERT_TRUE(thin.mesh->attach(*thin.s.group, *thin.m, MeshPlacement()));
    EXPECT_EQ(thin.countType(TYPE_DISPLACE_TRIANGLE), 0);
    EXPECT_EQ(thin.s.group->objectCount(), 2u);
    ASSERT_TRUE(thin.s.build());
    EXPECT_FLOAT_EQ(thin.s.trace(Vec3f{0.3f, 0.6f, 5}, Vec3f{0, 0, -1}), 5.0f);

    // A weight map of zeros moves no corner: plain triangles as well.
    DisplacedQuad flat(4, 4, 0.5f, 0, 0, 0.5f);
    ObjectRef weightRef;
    VmapNDim* weights = new VmapNDim();
    weightRef.assignCounted(weights);
    weights->resize(1, 4);
    weights->setIndexMode(VertexMap::ModePoint);
    const double zero = 0.0;
    for (uint64_t i = 0; i < 4; ++i) weights->setValue(i, 0, &zero);
    flat.m->tags()->at(0)->displacementWeights.assign(weightRef);
    ASSERT_TRUE(flat.mesh->attach(*flat.s.group, *flat.m, MeshPlacement()));
    EXPECT_EQ(flat.countType(TYPE_DISPLACE_TRIANGLE), 0);
    EXPECT_EQ(flat.s.group->objectCount(), 2u);
}

}  // namespace

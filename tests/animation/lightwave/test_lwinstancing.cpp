// Instancing for imported scenes: instances placed from the rows of a vertex
// map and from the points of a mesh with its orientation signs, and the
// LightWave null that carries an instance of an object.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "animation/lightwave/animscenelw.h"
#include "animation/lightwave/lwinstancing.h"
#include "geometry/mesh/vertexmap.h"
#include "raytrace/scene/instances.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/objects/clipmap.h"
#include "shading/textures/texture.h"
#include "tests/meshbuild.h"
#include "tests/render/renderscenetest.h"

namespace {

class LwInstancing : public RenderSceneTest<> {
protected:
    void SetUp() override
    {
        AnimSceneLW::install();
        installShadingHooks();  // clipped instances
        ASSERT_NO_FATAL_FAILURE(startInstance(1));
        lw = dynamic_cast<AnimSceneLW*>(zi->animScene());
        node = scene->holder()->getOrCreateGroup("i:10000000/box", nullptr, true);
        target = scene->holder()->getOrCreateGroup("target", nullptr, false);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(target, nullptr);
        record.nodes.push_back(static_cast<NodeOctree*>(node->ownOctree));
        record.callerWords[0] = 7;
        record.callerWords[1] = 9;
    }
    std::vector<ShNodeInstance*> instances(ObjectHolder& g)
    {
        std::vector<ShNodeInstance*> out;
        g.forEachObject([&](ShapeObject* o) {
            Shape* s = o->shape;
            while (s && !dynamic_cast<sh_node*>(s)) {
                auto* wrapper = dynamic_cast<sh_filter*>(s);
                s = wrapper ? wrapper->first : nullptr;
            }
            if (s) out.push_back(static_cast<sh_node*>(s)->instance);
        });
        return out;
    }

    AnimSceneLW* lw = nullptr;
    ObjectHolder* node = nullptr;
    ObjectHolder* target = nullptr;
    InstancerRecord record;
};

}  // namespace

TEST_F(LwInstancing, FromTheRowsOfAVertexMap)
{
    // Rows: position 3, angles 3, scale 3, colour 4.
    VmapNDim* map = new VmapNDim();
    ObjectRef ref;
    ref.assignCounted(map);
    ASSERT_TRUE(map->resize(13, 2));
    const float rows[2][13] = {{1, 2, 3, 0, 0, 0, 2, 2, 2, 1, 1, 1, 1},
                               {0, 0, 0, float(M_PI / 2), 0, 0, 1, 1, 1, 0.5f, 0.5f, 0.5f, 1}};
    for (int i = 0; i < 2; ++i) std::copy(rows[i], rows[i] + 13, map->rowData(uint64_t(i)));
    record.points = map;
    record.angleChannel = 3;
    record.scaleChannel = 6;
    record.colorChannel = 9;
    record.basePosition = {10, 0, 0};
    EXPECT_EQ(instancesFromPoints(*target, record), 1);
    std::vector<ShNodeInstance*> made = instances(*target);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->placement.position.x, 11.0f);
    EXPECT_EQ(made[0]->placement.position.z, 3.0f);
    EXPECT_FLOAT_EQ(made[0]->placement.scale.x, 2.0f);
    EXPECT_EQ(made[0]->callerWords[0], 7u);
    EXPECT_EQ(made[1]->callerWords[1], 9u);
    // Only the second row's colour differs from white: it clips.
    size_t clipped = 0;
    target->forEachObject([&](ShapeObject* o) { clipped += dynamic_cast<sh_clipmap_1*>(o->shape) != nullptr; });
    EXPECT_EQ(clipped, 1u);
    // The heading turned the second instance about y.
    EXPECT_NEAR(std::fabs(made[1]->placement.rotation[0].z), 1.0f, 1e-5);

    // Without a node there is nothing to place.
    InstancerRecord empty;
    empty.points = map;
    EXPECT_EQ(instancesFromPoints(*target, empty), 1);
    EXPECT_EQ(instances(*target).size(), 2u);
}

TEST_F(LwInstancing, FromTheMeshPointsWithAnOrientationSign)
{
    testutil::TestMesh mesh;
    // Points 0-3: a triangle (0, 1, 2) and a two-corner polygon (0, 3) in
    // part 1, the sign; point 4 alone.
    testutil::setPoints(*mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}, {5, 5, 5}});
    testutil::addPolygon(*mesh, {0, 1, 2});
    testutil::addPolygon(*mesh, {0, 3});
    mesh->flushDynamicPolygons();
    mesh->polygons[0].group = 1;
    record.mesh = mesh.m;
    EXPECT_EQ(instancesFromMesh(*target, record), 1);
    std::vector<ShNodeInstance*> made = instances(*target);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_FLOAT_EQ(made[0]->placement.scale.z, 2.0f);  // the axis to the far end of the two-corner polygon
    EXPECT_EQ(made[1]->placement.position.x, 5.0f);
}

// The sign is found in the processor's point order, wherever its points sit
// among the mesh's indices.
TEST_F(LwInstancing, TheSignInAnyIndexOrder)
{
    testutil::TestMesh mesh;
    // 0 alone, 1 the far end of the two-corner polygon, 2 and 3 the other
    // corners of the triangle, 4 the shared point.
    testutil::setPoints(*mesh, {{5, 5, 5}, {0, 0, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}});
    testutil::addPolygon(*mesh, {4, 2, 3});
    testutil::addPolygon(*mesh, {4, 1});
    mesh->flushDynamicPolygons();
    mesh->polygons[0].group = 1;
    record.mesh = mesh.m;
    EXPECT_EQ(instancesFromMesh(*target, record), 1);
    std::vector<ShNodeInstance*> made = instances(*target);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->placement.position, (Vec3f{0, 0, 0}));
    EXPECT_FLOAT_EQ(made[0]->placement.scale.z, 3.0f);
    EXPECT_EQ(made[1]->placement.position.x, 5.0f);
}

TEST_F(LwInstancing, ANullCarriesAnInstanceOfItsObject)
{
    ASSERT_EQ(lw->loadText("LWSC\n4\nLoadObjectLayer 1 10000000 box.lwo\nAddNullObject 10000001 box\n", "t.lws", 0), 1);
    AnimNullLw* null = lw->findItem(0x10000001)->asNullOrMesh();
    AnimMeshLw* box = lw->findItem(0x10000000)->asMesh();
    ASSERT_NE(null, nullptr);
    ASSERT_NE(box, nullptr);
    // The null's name ("box (2)" once both are numbered) finds the object,
    // which now counts two uses.
    lw->resolveInstancing();
    EXPECT_EQ(null->instanceSource, box);
    EXPECT_EQ(box->instanceCount, 2u);
    EXPECT_EQ(box->instanceGroupName(), "i:10000000/box (1)");
    // The object's instance group, as its build leaves it.
    ASSERT_NE(scene->holder()->getOrCreateGroup(box->instanceGroupName().c_str(), nullptr, true), nullptr);
    AnimUpdateContext c = lw->rootContext();
    c.position = {1, 2, 3};
    ASSERT_TRUE(null->buildEngineObject(c));
    ObjectHolder* carrier = scene->holder()->findGroup("n:box (2)");
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(null->heldGroup(), carrier);
    std::vector<ShNodeInstance*> made = instances(*carrier);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->placement.position.y, 2.0f);
}

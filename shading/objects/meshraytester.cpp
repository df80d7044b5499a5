// The facing test's temporary scene and its surface-counting rays.
#include "shading/objects/meshraytester.h"

#include "geometry/raycontext.h"
#include "raytrace/octree/octree.h"
#include "raytrace/scene/bareholderscene.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"
#include "shading/objects/objectsource.h"

// The bare scene with room for the tracing threads of its callers.
struct ThreadedBareScene final : BareHolderScene {
    int32_t threads = 1;
    int32_t workerCount() override { return threads; }
};

// The holder is constructed on the view's address, so the view must stay declared before it;
// members are destroyed in reverse, the view last.
struct OsMeshRayTester::Scene {
    ThreadedBareScene view;
    SceneHolder holder{&view};
    ObjectRef source;
    TraceState state;
    bool ready = false;
};

OsMeshRayTester::OsMeshRayTester() = default;
OsMeshRayTester::~OsMeshRayTester() = default;

// Drops any previous scene first. Each failure leaves `ready` false or no scene at all, and both
// queries then report nothing hit.
bool OsMeshRayTester::build(MeshExt& mesh, int32_t threads)
{
    scene.reset(new (std::nothrow) Scene());
    if (!scene) return false;
    scene->view.threads = threads > 1 ? threads : 1;
    ObjectHolder* group = scene->holder.createGroup("mRt", nullptr, false);
    OsMesh* source = new (std::nothrow) OsMesh();
    if (!group || !source) {
        // Nothing counts the source yet, so it is freed by hand here; after assignCounted the
        // reference holds it.
        delete source;
        return false;
    }
    scene->source.assignCounted(source);
    MeshPlacement where;
    where.flags = MESH_NO_MB | BUILD_DOUBLE_SIDED;
    if (!source->attach(*group, mesh, where)) return false;
    Octree* trees[1] = {nullptr};
    // The call with null only asks for the number, so the one-entry array is filled only when
    // exactly one tree exists.
    if (scene->holder.collectOctrees(nullptr) != 1 || scene->holder.collectOctrees(trees) != 1) return false;
    scene->state.init(0, 0);
    scene->state.octree = trees[0];
    scene->ready = true;
    return true;
}

// Writes the scene's own tracing state, so calls must not overlap. With surfaces at 2 and 5, the
// passes find 2, then 5, then miss: the result is 2.
int32_t OsMeshRayTester::countSurfaces(const Vec3f& origin, const Vec3f& direction, float time)
{
    if (!scene || !scene->ready) return 0;
    scene->state.time = time;
    RayContext rc;
    rc.initBare(&scene->state);
    rc.origin = origin;
    rc.direction = direction;
    // The ray leaves the polygon it starts on; every later crossing counts once.
    float from = 8.0f * rayEpsilon(origin);
    int32_t count = 0;
    // The bound of 2^20 passes ends the loop even if the distance stops advancing.
    for (int guard = 0; guard < 1 << 20; ++guard) {
        rc.hitShape = nullptr;
        rc.hitObject = nullptr;
        rc.leaf = nullptr;
        rc.tMin = from;
        rc.t = RAY_FAR;
        float t = rc.traceDistance(RAY_FAR);
        if (!rc.hitShape || !(t < RAY_FAR)) break;
        ++count;
        from = t;
    }
    return count;
}

// Call after build: the octree pointer is copied, and a rebuild replaces the scene it came from.
void OsMeshRayTester::bindState(TraceState& state, int32_t thread) const
{
    state.init(thread, 0);
    state.time = 0.5f;
    state.octree = scene ? scene->state.octree : nullptr;
}

bool OsMeshRayTester::nearestHit(TraceState& state, const Vec3f& origin, const Vec3f& direction, Vec3f& point,
                                 Vec3f& normal) const
{
    if (!scene || !scene->ready) return false;
    RayContext rc;
    rc.initBare(&state);
    rc.origin = origin;
    rc.direction = direction;
    rc.t = RAY_FAR;
    const float t = rc.traceDistance(RAY_FAR);
    // On a miss, point and normal keep the caller's values.
    if (!rc.hitShape || !(t < RAY_FAR)) return false;
    rc.finishHit();
    point = rc.point;
    normal = rc.geometricNormal;
    return true;
}

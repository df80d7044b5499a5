// The facing test of mesh alignment: a temporary scene made of the mesh
// being aligned, in which rays count the surfaces they cross.
#pragma once

#include <memory>

#include "geometry/mesh/meshprocessor.h"

class MeshExt;
struct TraceState;

class OsMeshRayTester final : public MeshRayTester {
public:
    OsMeshRayTester();
    ~OsMeshRayTester() override;
    OsMeshRayTester(const OsMeshRayTester&) = delete;
    OsMeshRayTester& operator=(const OsMeshRayTester&) = delete;

    // Builds the scene: one group "mRt" holding the mesh, double-sided and
    // without motion blur, traced by up to `threads` threads (tracing states
    // 0 to threads - 1); false when it could not be built.
    bool build(MeshExt& mesh, int32_t threads = 1);
    int32_t countSurfaces(const Vec3f& origin, const Vec3f& direction, float time) override;
    // A tracing state of its own for a thread that traces in the scene.
    void bindState(TraceState& state, int32_t thread) const;
    // The nearest hit of a ray without a distance limit: its point and
    // geometric normal; false for a miss.
    bool nearestHit(TraceState& state, const Vec3f& origin, const Vec3f& direction, Vec3f& point,
                    Vec3f& normal) const;

private:
    struct Scene;
    std::unique_ptr<Scene> scene;
};

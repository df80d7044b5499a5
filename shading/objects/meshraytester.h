// The facing test of mesh alignment: a temporary scene made of the mesh
// being aligned, in which rays count the surfaces they cross.
#pragma once

#include <memory>

#include "geometry/mesh/meshprocessor.h"

class MeshExt;

class OsMeshRayTester final : public MeshRayTester {
public:
    OsMeshRayTester();
    ~OsMeshRayTester() override;
    OsMeshRayTester(const OsMeshRayTester&) = delete;
    OsMeshRayTester& operator=(const OsMeshRayTester&) = delete;

    // Builds the scene: one group "mRt" holding the mesh, double-sided and
    // without motion blur; false when it could not be built.
    bool build(MeshExt& mesh);
    int32_t countSurfaces(const Vec3f& origin, const Vec3f& direction, float time) override;

private:
    struct Scene;
    std::unique_ptr<Scene> scene;
};

// Building meshes in tests: a mesh held by a counted reference, its points
// from a list and polygons added one by one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"

namespace testutil {

struct TestMesh {
    MeshExt* m;
    ObjectRef ref;
    TestMesh() : m(new MeshExt()) { ref.assignCounted(m); }
    MeshExt* operator->() { return m; }
    MeshExt& operator*() { return *m; }
};

inline void setPoints(MeshExt& m, const std::vector<Vec3f>& pts)
{
    VertexMap3Dim* v = new VertexMap3Dim();
    v->resize(3, pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        const float p[3] = {pts[i].x, pts[i].y, pts[i].z};
        v->setPoint(i, 0, p);
    }
    ObjectRef r;
    r.assignCounted(v);
    m.setPoints(r);
}

// A dynamic polygon over the point indices idx; flush the mesh's dynamic
// polygons before reading them back.
inline void addPolygon(MeshExt& m, const std::vector<uint64_t>& idx, int32_t tag = 0, uint32_t flags = 0)
{
    MeshDynamicPolygon* d = m.addDynamicPolygon(int32_t(idx.size()));
    ASSERT_NE(d, nullptr);
    for (size_t k = 0; k < idx.size(); ++k)
        d->poly.indices[k] = idx[k];
    d->poly.tag = tag;
    d->poly.flags = flags;
}

}  // namespace testutil

/*
 * Turns points into placed instances of one node. Each map row or mesh point yields a position and
 * a matrix, which place() modulates and carries into the record's base frame before
 * addInstanceFromRecord puts the node into the group. instancesFromPoints reads the placement from
 * the map's channels, while instancesFromMesh derives the axes from the polygons around a point.
 * Both answer 1 even when there is no source and nothing is placed.
 */
#include "animation/lightwave/lwinstancing.h"

#include <cstring>

#include "animation/transformers.h"
#include "core/pool.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/vertexmap.h"
#include "raytrace/scene/instances.h"
#include "raytrace/scene/objectholder.h"
#include "shading/textures/texture.h"

namespace {

// The placement of one instance: the record's base frame around it, then
// the modulation.
void place(const InstancerRecord& r, uint32_t counter, float modulationValue, Vec3f& position, Mat3f& matrix)
{
    // The modulation works on the instance's own matrix, so it has to run before the base matrix
    // is applied. Just the frame is read back; the position is not altered by it.
    if (r.modulation) {
        InstanceFrame f{matrix, Mat3f::identity(), 0};
        r.modulation->seedAll(counter);
        r.modulation->setBaseValues(modulationValue);
        r.modulation->applyAll(nullptr, f);
        matrix = f.frame;
    }
    // The position is turned by the base matrix, then shifted: with an identity base matrix and
    // base position 10, 0, 0 the point 1, 2, 3 lands at 11, 2, 3.
    matrix.multiply(r.baseMatrix);
    r.baseMatrix.rowTimes(position, position);
    position = position + r.basePosition;
}

}  // namespace

NodeOctree* InstancerRecord::node() const
{
    return nodeIndex >= 0 && size_t(nodeIndex) < nodes.size() ? nodes[size_t(nodeIndex)] : nullptr;
}

sh_node* addInstanceFromRecord(ObjectHolder& group, const InstancerRecord& record, const Vec3f& position,
                               const Mat3f& matrix, Texture* clipTexture)
{
    NodeOctree* node = record.node();
    if (!node) return nullptr;
    sh_node* shape = group.addInstance(node, position, matrix, clipTexture, 1, nullptr);
    if (shape && shape->instance) {
        shape->instance->callerWords[0] = record.callerWords[0];
        shape->instance->callerWords[1] = record.callerWords[1];
    }
    return shape;
}

int32_t instancesFromPoints(ObjectHolder& group, const InstancerRecord& r)
{
    if (!r.points) return 1;
    const int32_t dim = r.points->dimension();
    // A channel group counts if all its values fit in the row: in a map of dimension 6, angles at
    // 3 are read, a scale at 4 is not, and -1 is absent.
    auto has = [dim](int32_t channel, int32_t n) { return channel >= 0 && channel + n <= dim; };
    std::vector<float> row(size_t(dim > 0 ? dim : 1));
    for (uint64_t i = 0; i < r.points->elementCount(); ++i) {
        r.points->getFloats(0.5f, i, row.data());
        const float* v = row.data();
        Vec3f position{0, 0, 0};
        if (has(r.positionChannel, 3)) position = {v[r.positionChannel], v[r.positionChannel + 1], v[r.positionChannel + 2]};
        Mat3f matrix = has(r.angleChannel, 3)
                           ? Mat3f::fromAngles(v[r.angleChannel], v[r.angleChannel + 1], v[r.angleChannel + 2])
                           : Mat3f::identity();
        if (has(r.scaleChannel, 3)) matrix.scaleRows(Vec3f{v[r.scaleChannel], v[r.scaleChannel + 1], v[r.scaleChannel + 2]});
        Texture* clip = r.clipTexture;
        if (has(r.colorChannel, 4)) {
            const float* c = v + r.colorChannel;
            // Opaque white keeps the record's clip texture. Another colour replaces it with a
            // constant texture from the group's own store, and if that cannot be made the record's
            // texture stands.
            if (c[0] != 1 || c[1] != 1 || c[2] != 1 || c[3] != 1)
                if (Texture* t = poolConstruct<t_color>(group.shapeStore, Rgba{c[0], c[1], c[2], c[3]})) clip = t;
        }
        place(r, uint32_t(i), has(r.modulationChannel, 1) ? v[r.modulationChannel] : 0.0f, position, matrix);
        addInstanceFromRecord(group, r, position, matrix, clip);
    }
    return 1;
}

int32_t instancesFromMesh(ObjectHolder& group, const InstancerRecord& r)
{
    MeshExt* mesh = r.mesh;
    VertexMap* points = mesh ? mesh->pointsMap() : nullptr;
    if (!points) return 1;
    // The points in the processor's sorted order: what each point's polygons
    // look like brings an orientation sign's four points together.
    MeshProcessor proc(*mesh, true);
    if (!proc.buildPointInfos()) return 1;
    const uint64_t n = uint64_t(proc.pointCount());
    const MeshProcessor::PointInfo* infos = proc.pointInfos();
    MeshProcessor::PointInfo* const* sorted = proc.sortedPointInfos();
    auto largestCount = [&](const MeshProcessor::PointInfo& pi) {
        return pi.polygons ? mesh->polygons[pi.largestPolygon].count : 0;
    };
    auto isSign = [&](uint64_t k) {
        // Expected values in sorted order. The shared point touches a triangle and a two-corner
        // polygon, so 3 + 2 = 5 corners in 2 polygons; the triangle's other points have 3 in 1,
        // the far end 2 in 1.
        static const uint64_t corners[4] = {5, 3, 3, 2}, polygons[4] = {2, 1, 1, 1};
        static const int32_t largest[4] = {3, 3, 3, 2};
        if (k + 3 >= n) return false;
        for (int q = 0; q < 4; ++q) {
            const MeshProcessor::PointInfo& pi = *sorted[k + uint64_t(q)];
            if (pi.cornerSum != corners[q] || pi.polygons != polygons[q] || largestCount(pi) != largest[q]) return false;
        }
        return sorted[k]->largestGroup != 0;
    };
    float p0[3], pk[3];
    for (uint64_t k = 0; k < n; ++k) {
        // The point's own number, not its sorted place, reads the position and seeds the
        // modulation.
        const uint64_t i = uint64_t(sorted[k] - infos);
        points->getFloats(0.5f, i, p0);
        Vec3f position{p0[0], p0[1], p0[2]};
        Mat3f matrix = Mat3f::identity();
        if (isSign(k)) {
            // The triangle's other corners and the far end of the two-corner
            // polygon, each less the shared point.
            const PolygonRecord& tri = mesh->polygons[sorted[k]->largestPolygon];
            int axis = 0;
            // Rows 0 and 1 take the triangle's edges in corner order. They are not normalised: a
            // corner 2 away along x gives the row 2, 0, 0, so the sign's size scales the instance.
            for (int32_t c = 0; c < tri.count && axis < 2; ++c) {
                if (tri.indices[c] == i || tri.indices[c] >= n) continue;
                points->getFloats(0.5f, tri.indices[c], pk);
                matrix.setRow(axis++, Vec3f{pk[0] - p0[0], pk[1] - p0[1], pk[2] - p0[2]});
            }
            // The first two-corner polygon at the point that is not removed and has a valid far
            // end gives row 2; where none qualifies the identity's row stays.
            for (uint64_t j = 0; j < mesh->polygonCount; ++j) {
                const PolygonRecord& p = mesh->polygons[j];
                if (p.count != 2 || (p.flags & PolygonRecord::Removed) || (p.indices[0] != i && p.indices[1] != i))
                    continue;
                const uint64_t far = p.indices[0] == i ? p.indices[1] : p.indices[0];
                if (far >= n) continue;
                points->getFloats(0.5f, far, pk);
                matrix.setRow(2, Vec3f{pk[0] - p0[0], pk[1] - p0[1], pk[2] - p0[2]});
                break;
            }
            place(r, uint32_t(i), 0.0f, position, matrix);
            addInstanceFromRecord(group, r, position, matrix, r.clipTexture);
            // With the loop's own step this moves on by four: a sign at 8 is followed by 12.
            k += 3;
            continue;
        }
        place(r, uint32_t(i), 0.0f, position, matrix);
        addInstanceFromRecord(group, r, position, matrix, r.clipTexture);
    }
    return 1;
}

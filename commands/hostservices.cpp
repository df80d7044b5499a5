/*
 * Supplies the host interface with operations that need the concrete mesh, bitmap and scene
 * classes. installHostServices registers them as plain function pointers, after which the host can
 * add triangles, count mesh points, append polygons and ask for bitmap sizes and map dimensions.
 * Handles arrive untyped, and each function converts them and refuses an object of the wrong
 * class.
 */
#include "commands/hostservices.h"

#include <cstdint>

#include "commands/cmd_groups.h"
#include "engine/hostgeometry.h"
#include "engine/script/argreaders.h"
#include "engine/script/scriptsymbol.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"
#include "image/bitmap.h"
#include "raytrace/scene/objectholder.h"
#include "shading/objects/objectsource.h"

namespace {

// Vectors lie packed as three floats each: k = 2 reads elements 6 to 8.
Vec3f vectorAt(const float* v, int k) { return Vec3f{v[3 * k], v[3 * k + 1], v[3 * k + 2]}; }

// The host names meshes and bitmaps by what getObjectByName handed out.
MeshExt* meshOf(void* handle)
{
    // The handle must have been made from an autoobject pointer, since the static cast cannot
    // check that. Only then can the dynamic cast tell a mesh from other objects.
    return handle ? dynamic_cast<MeshExt*>(static_cast<autoobject*>(handle)) : nullptr;
}

// Width and height stay untouched when the object is no bitmap.
bool bitmapSize(autoobject* object, int32_t& width, int32_t& height)
{
    auto* bitmap = dynamic_cast<Bitmap*>(object);
    if (!bitmap) return false;
    bitmap->getSize(width, height);
    return true;
}

int32_t vertexMapDimension(autoobject* object)
{
    auto* map = dynamic_cast<VertexMap*>(object);
    return map ? map->dimension() : -1;
}

const HostGeometryOps kGeometryOps = {hostAddTriangle, hostMeshPointCount, hostAppendPolygon};

}  // namespace

void* hostAddTriangle(const HostTriangle& t)
{
    auto* group = static_cast<ObjectHolder*>(t.group);
    // A group that has an object source takes no triangles from the host.
    if (!group || !t.surface || group->objectSource()) return nullptr;
    const Vec3f normals[3] = {vectorAt(t.normals, 0), vectorAt(t.normals, 1), vectorAt(t.normals, 2)};
    Shape* shape = OsMesh::makeTriangle(*group, vectorAt(t.corners, 0), vectorAt(t.corners, 1),
                                        vectorAt(t.corners, 2), t.hasNormals ? normals : nullptr, t.builder,
                                        t.buildFlags);
    if (!shape) return nullptr;
    if (t.clip) {
        const ObjectHolder::ClipWrapper wrap = ObjectHolder::clipWrapper.load();
        // With a clip texture but no wrapper installed the triangle is refused, not added
        // unclipped. The wrapper is loaded once, so the pointer tested is the one called.
        shape = wrap ? wrap(group->shapePool(), shape, static_cast<Texture*>(t.clip)) : nullptr;
        if (!shape) return nullptr;
    }
    markGroupChanged(group);
    return group->addObject(shape, static_cast<Surface*>(t.surface), t.userValue, -1);
}

bool hostMeshPointCount(void* handle, uint64_t& count)
{
    MeshExt* mesh = meshOf(handle);
    if (!mesh) return false;
    // Polygons may come before the points: then any corner is taken.
    const VertexMap* points = mesh->pointsMap();
    // Without a points map the largest value stands for "no limit yet".
    count = points ? points->elementCount() : UINT64_MAX;
    return true;
}

bool hostAppendPolygon(void* handle, const int64_t* corners, int32_t count, int32_t group, int32_t surface)
{
    MeshExt* mesh = meshOf(handle);
    // The surface number becomes the polygon's tag, so it must lie from 0 to kMaxTags - 1. This is
    // tested before the polygon is added, so a refusal leaves the mesh unchanged.
    if (!mesh || surface < 0 || surface >= Mesh::TagsHolder::kMaxTags) return false;
    MeshDynamicPolygon* d = mesh->addDynamicPolygon(count);
    if (!d) return false;
    for (int32_t k = 0; k < count; ++k) d->poly.indices[k] = static_cast<uint64_t>(corners[k]);
    d->poly.group = group;
    d->poly.tag = surface;
    d->poly.flags = 0;
    mesh->modDate.touch();
    return true;
}

void installHostServices()
{
    // The operations table is passed by address and has static storage, so the pointer remains
    // valid after this returns.
    setHostGeometryOps(&kGeometryOps);
    setBitmapSizeQuery(bitmapSize);
    setVertexMapDimensionQuery(vertexMapDimension);
}

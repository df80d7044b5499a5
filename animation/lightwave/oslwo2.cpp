/*
 * Ties a loaded LightWave mesh to its placement and its surface records. The mesh and the points
 * it arrived with are held apart, so applyTransform can put either those points or a transforming
 * map over them into the mesh. bindSurfaces then gives each surface's tag a shader node and hands
 * that node the options of the current build. Both steps can run again on the same mesh: the
 * transform starts from the held points, and a node that still matches its record is kept.
 */
#include "animation/lightwave/oslwo2.h"

#include <algorithm>
#include <new>

#include "animation/lightwave/animscenelw.h"
#include "animation/lightwave/lwo2records.h"
#include "animation/lightwave/lwsurface.h"
#include "core/textstream.h"
#include "engine/lightwavehost.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"

// Splits a matrix so that scaling the unit rows by the scale, as applyTransform does, gives it
// back. A row (0, 0, -2) becomes scale 2 and unit row (0, 0, -1): lengths have no sign, so a
// mirroring stays in the rotation.
void ObjectTransform::fromMatrix(ObjectTransform& out, const Vec3f& position, const Mat3f& matrix)
{
    out.position = position;
    out.scale = matrix.rowLengths();
    out.rotation = matrix;
    out.rotation.normalizeRows();
}

void OsLwo2::setLightWaveData(autoobject* object) { data.assignCounted(object); }

MShaderNode* OsLwo2::textureToneMapper()
{
    auto* node = dynamic_cast<MShaderNode*>(textureTone.targetObject());
    return node && node->asToneMapperNode() ? node : nullptr;
}

void OsLwo2::setLoadedMesh(MeshExt* loaded, VertexMap* points)
{
    mesh.assignCounted(loaded);
    // Released first, so a mesh without points does not keep those of the mesh before it;
    // applyTransform then gives null.
    loadedPoints.release();
    if (!points && loaded) points = loaded->pointsMap();
    if (points) loadedPoints.assignCounted(points);
}

MeshExt* OsLwo2::loadedMesh() const { return dynamic_cast<MeshExt*>(mesh.targetObject()); }

MeshExt* OsLwo2::applyTransform()
{
    MeshExt* m = loadedMesh();
    if (!m || !loadedPoints.targetObject()) return nullptr;
    if (debugLog) debugLog->print("DBG transform=").printInt32(transformByte).endl(1);
    // Without a transform the points are the loaded ones again, whatever an
    // earlier build put in their place.
    auto* loaded = static_cast<VertexMap*>(loadedPoints.targetObject());
    const ObjectTransform& t = transform;
    if ((transformByte != transformForward && transformByte != transformReverse) ||
        (t.position == Vec3f{0, 0, 0} && t.scale == Vec3f{1, 1, 1} && t.rotation.isIdentity())) {
        if (m->pointsMap() != loaded) m->setPointsObject(loaded);
        return m;
    }
    // The maps take one matrix, so the scale goes back onto the unit rows.
    Mat3f matrix = t.rotation;
    matrix.scaleRows(t.scale);
    // The map reads the loaded points and not the mesh's present ones, so repeated builds do not
    // add up: a position of (1, 0, 0) applied twice still moves the points by 1.
    VertexMap* filter = transformByte == transformForward
                            ? new (std::nothrow) VertexMapTransform(loadedPoints, t.position, matrix)
                            : VertexMapRevTransform::create(loadedPoints, t.position, matrix);
    // A reverse transform of a singular matrix has no inverse: the points stay.
    m->setPointsObject(filter ? filter : loaded);
    return m;
}

bool OsLwo2::bindSurfaces(MeshExt& m, const oslwo_config* lw)
{
    auto* info = dynamic_cast<Lwo2SurfaceInfo*>(data.targetObject());
    if (!info || info->surfaces.empty()) return true;
    Mesh::TagsHolder* tags = m.tags();
    if (!tags) return false;
    // Starts from the item's values; without scene options the ray-trace, blur and sideness
    // settings below stay as the item gave them.
    LwSurfaceOptions options = surfaceDefaults;
    options.source = this;
    options.images = info;
    options.group = group;
    // The cast does not check the type, so config must hold an OsMeshConfig or nothing.
    if (const auto* c = static_cast<const OsMeshConfig*>(config.targetObject()))
        options.bitFlags = c->settingsWords[OsMeshConfig::kBitFlagsWord];
    options.itemClipMaps = dynamic_cast<const Lwo2TextureData*>(itemClipMaps.targetObject());
    options.itemClipImages = dynamic_cast<const Lwo2SurfaceInfo*>(itemClipImages.targetObject());
    options.textureMode = textureMode;
    if (lw) {
        options.rayTraceSwitches = lw->rayTraceSwitches;
        options.reflectBlurModel = lw->reflectBlurModel;
        options.blurMinSamples = lw->blurMinSamples;
        options.blurMaxSamples = lw->blurMaxSamples;
        options.blurVariance = lw->blurVariance;
        options.blurThreshold = lw->blurredAccuracyThreshold;
        options.blurDoubleSide = lw->blurDoubleSide;
        options.sideness = lw->sideness;
        options.needAirPolys = lw->needAirPolysFlag;
        options.backsidePureTransmission = lw->backsidePureTransmission;
    }
    double taken = 0;
    // A clip-map list kept by the host belongs to the whole item, so it gives every tag below a
    // clip node.
    const bool hostClipMaps = options.host && options.hostItemId &&
                              options.host->layerList(options.hostItemId, 0, "ClipMap", &taken);
    for (size_t i = 0; i < info->surfaces.size(); ++i) {
        const lwo2_surface* s = info->surfaces[i];
        // Surface and tag are paired by index, so the order of the records decides which tag gets
        // which material.
        Mesh::TagInfo* tag = tags->at(int64_t(i));
        if (!tag) return false;
        auto* node = dynamic_cast<MLWSurface*>(tag->material);
        // A node over another record, as after new surface data, is replaced, and only then is the
        // tag named again.
        if (!node || node->surface() != s) {
            node = new (std::nothrow) MLWSurface(info, s, options);
            if (!node) return false;
            tag->setMaterial(node);
            if (!s->name.isEmpty()) tag->setName(s->name.c_str());
        }
        node->options = options;  // this build's source and options
        // The two-sided bit follows the options of this build: a transparent
        // surface may have become one-sided since the last one.
        tag->tagFlags &= ~0x20u;
        s->applyToTag(*tag, this, options.needAirPolys != 0);
        // The node gives the tag's clip map too.
        if (options.itemClipMaps || hostClipMaps || !s->clipMapBlocks.blocks.empty() ||
            !s->clipMapBlocks2.blocks.empty())
            tag->setClipNode(node);
    }
    return true;
}

bool OsLwo2::hasLuminousSurfaces() const
{
    MeshExt* m = loadedMesh();
    Mesh::TagsHolder* tags = m ? m->tags() : nullptr;
    if (!tags) return false;
    for (size_t i = 0; i < tags->size(); ++i) {
        const Mesh::TagInfo* t = tags->get(int64_t(i));
        if (!t) continue;
        EmitterInfo e;
        t->emitter(e);
        if (e.strength > 0.0f) return true;
    }
    return false;
}


// Object sources: the mesh source's surface records and its per-triangle
// shape build, the surface switch, and the mesh options.
#include "shading/objects/objectsource.h"

#include "core/memorylimit.h"

#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/textstream.h"
#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/meshshading.h"
#include "geometry/mesh/smoothing.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/displace.h"
#include "geometry/shapes/motiontriangles.h"
#include "geometry/shapes/planar.h"
#include "geometry/shapes/tessbreak.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/scene/holderscene.h"
#include "raytrace/scene/lightrecords.h"
#include "raytrace/scene/objectholder.h"
#include "shading/environment/blends.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/objects/pointerindex.h"
#include "shading/objects/meshraytester.h"
#include "shading/surfaces/surfaces_layered.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/textures/texture.h"

Vec3f MeshPlacement::apply(const Vec3f& p) const
{
    return position + applyDirection(p);
}

Vec3f MeshPlacement::applyDirection(const Vec3f& d) const
{
    return axes[0] * d.x + axes[1] * d.y + axes[2] * d.z;
}

void OsBase::update(uint32_t) {}
bool OsBase::isReady() { return false; }
ObjectRef OsBase::findVertexMap(const char*) { return ObjectRef(); }
MShaderNode* OsBase::textureToneMapper() { return nullptr; }

OsMeshConfig* OsMeshConfig::fromRenderSettings(uint32_t meshOptions, float facingTolerance,
                                               const ShaderBuildSettings& shading)
{
    OsMeshConfig* c = new (std::nothrow) OsMeshConfig();
    if (c) {
        c->options = meshOptions;
        c->tolerance = facingTolerance;
        c->shading = shading;
    }
    return c;
}

bool OsMeshConfig::sameAs(const OsMeshConfig& o) const
{
    // The copied words mix integers and floats: compared bit for bit.
    return options == o.options && tolerance == o.tolerance && backgroundLight == o.backgroundLight &&
           lemQuality.minimum == o.lemQuality.minimum && lemQuality.maximum == o.lemQuality.maximum &&
           lemQuality.threshold == o.lemQuality.threshold &&
           std::memcmp(settingsWords, o.settingsWords, sizeof settingsWords) == 0;
}

bool OsMeshConfig::geometryDiffers(const OsMeshConfig& o) const
{
    float a, b;
    std::memcpy(&a, &settingsWords[kToleranceWord], sizeof a);
    std::memcpy(&b, &o.settingsWords[kToleranceWord], sizeof b);
    return settingsWords[kDiffuseModelWord] != o.settingsWords[kDiffuseModelWord] ||
           ((settingsWords[kSurfaceFlagsWord] ^ o.settingsWords[kSurfaceFlagsWord]) & 0x42Au) != 0 ||
           settingsWords[kBitFlagsWord] != o.settingsWords[kBitFlagsWord] ||
           settingsWords[kBitFlagsWord + 1] != o.settingsWords[kBitFlagsWord + 1] || !(a == b);
}

bool OsMesh::applyMeshOptions(MeshExt& mesh)
{
    const OsMeshConfig* c = static_cast<OsMeshConfig*>(config.targetObject());
    if (!c || !mesh.pointsMap()) return true;
    // The passes change polygons one by one.
    if ((c->options & 0x37) && !mesh.unshareCornerNormals()) return false;
    bool ok = true;
    if (c->options & 0x30) {
        MeshProcessor proc(mesh);
        ok = proc.mergeFrontBackPairs(mesh, false, false, c->weldTolerance());
    }
    if (ok && (c->options & 0x7)) {
        OsMeshRayTester tester;
        bool rays = (c->options & 0x2) && tester.build(mesh);
        MeshProcessor proc(mesh);
        ok = proc.alignFacing(mesh, rays ? &tester : nullptr, (c->options & 0x8) ? c->tolerance : -1.0f,
                              (c->options & 0x4) != 0);
    }
    return ok;
}

OsSurfaceSwitch::OsSurfaceSwitch(const std::vector<OsMeshSurfaceRecord>* r, int32_t n)
    : records(r), sides(n == 2 ? 2 : 1)
{
}

OsSurfaceSwitch::~OsSurfaceSwitch() = default;

bool OsSurfaceSwitch::setSides(uint64_t shapeId, int32_t front, int32_t back)
{
    const size_t n = size_t(sides);
    try {
        if (table.size() < n * (shapeId + 1)) table.resize(n * (shapeId + 1), -1);
    } catch (...) {
        return false;
    }
    table[n * shapeId] = front;
    if (n == 2) table[n * shapeId + 1] = back;
    return true;
}

int32_t OsSurfaceSwitch::entry(uint64_t shapeId, int side) const
{
    const size_t k = size_t(sides) * shapeId + size_t(side && twoSided() ? 1 : 0);
    return k < table.size() ? table[k] : -1;
}

const OsMeshSurfaceRecord* OsSurfaceSwitch::recordAt(const RayContext& rc) const
{
    if (!records || records->empty()) return nullptr;
    // The back of a face: the ray runs along its geometric normal.
    int side = twoSided() && dot(rc.geometricNormal, rc.direction) > 0.0f ? 1 : 0;
    int32_t e = entry(rc.hitAttribute, side);
    size_t i = e < 0 || size_t(e) >= records->size() ? 0 : size_t(e);
    return &(*records)[i];
}

const OsMeshSurfaceRecord* OsSurfaceSwitch::turnedRecord(RayContext& rc) const
{
    const OsMeshSurfaceRecord* r = recordAt(rc);
    if (r && twoSided() && dot(rc.geometricNormal, rc.direction) > 0.0f) {
        rc.flipHitSide();
        rc.hitAttribute += backOffset;
    }
    return r;
}

#define SWITCH_SHADE(call)                             \
    const OsMeshSurfaceRecord* r = turnedRecord(rc);   \
    if (r && r->surface && r->surface != this) r->surface->call

#define SWITCH_FORWARD(call)                           \
    const OsMeshSurfaceRecord* r = recordAt(rc);       \
    if (r && r->surface && r->surface != this) r->surface->call

// The record's surface prepares the hit before it is turned: its start
// resets the side flag that the turn sets.
#define SWITCH_PREPARED(call)                                       \
    const OsMeshSurfaceRecord* r = recordAt(rc);                   \
    if (!r || !r->surface || r->surface == this) return;           \
    r->surface->prologue(rc);                                       \
    turnedRecord(rc);                                               \
    r->surface->call

void OsSurfaceSwitch::shade(RayContext& rc, Vec3f& colour, void* extra) { SWITCH_PREPARED(shadeColor(rc, colour, extra)); }
void OsSurfaceSwitch::shadeSample(RayContext& rc, SampleChannels& out, void* extra)
{
    SWITCH_PREPARED(fillSample(rc, out, extra));
}
void OsSurfaceSwitch::photonHit(RayContext& rc, const Vec3f& power) { SWITCH_FORWARD(photonHit(rc, power)); }
void OsSurfaceSwitch::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    SWITCH_FORWARD(fillSample(rc, out, extra));
}
void OsSurfaceSwitch::shadeColor(RayContext& rc, Vec3f& colour, void* extra)
{
    SWITCH_SHADE(shadeColor(rc, colour, extra));
}
void OsSurfaceSwitch::prepareHit(RayContext& rc, void* out, void* extra) { SWITCH_FORWARD(prepareHit(rc, out, extra)); }
void OsSurfaceSwitch::emissionAt(RayContext& rc, void** record, Vec3f& colour)
{
    SWITCH_FORWARD(emissionAt(rc, record, colour));
}
void OsSurfaceSwitch::photonScatter(RayContext& rc, const Vec3f& power) { SWITCH_FORWARD(photonScatter(rc, power)); }
void OsSurfaceSwitch::photonDeposit(RayContext& rc, const Vec3f& power) { SWITCH_FORWARD(photonDeposit(rc, power)); }

#undef SWITCH_PREPARED
#undef SWITCH_FORWARD
#undef SWITCH_SHADE

// The switch as a texture: the front record's texture, always.
const OsMeshSurfaceRecord* OsSurfaceSwitch::frontRecord(const RayContext& rc) const
{
    if (!records || records->empty()) return nullptr;
    const int32_t e = entry(rc.hitAttribute, 0);
    return &(*records)[e < 0 || size_t(e) >= records->size() ? 0 : size_t(e)];
}

void OsSurfaceSwitch::evaluateAtHit(Rgba& out, RayContext& rc)
{
    const OsMeshSurfaceRecord* r = frontRecord(rc);
    if (r && r->clipMap && r->clipMap != this) r->clipMap->evaluateAtHit(out, rc);
    else out = Rgba{0, 0, 0, 1};
}

float OsSurfaceSwitch::evaluateGradient(float out[4], RayContext& rc)
{
    const OsMeshSurfaceRecord* r = frontRecord(rc);
    if (r && r->clipMap && r->clipMap != this) return r->clipMap->evaluateGradient(out, rc);
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    return 0.0f;
}

uint32_t OsSurfaceSwitch::capabilityFlags()
{
    // What any of the records may need.
    uint32_t f = 0;
    if (records)
        for (const OsMeshSurfaceRecord& r : *records)
            if (r.surface && r.surface != this) f |= r.surface->capabilityFlags();
    return f;
}

bool OsSurfaceSwitch::factor(BlendQuery& q, float distance)
{
    const OsMeshSurfaceRecord* r = recordAt(q.context);
    return r && r->blend && r->blend != this ? r->blend->factor(q, distance) : Blend::factor(q, distance);
}

namespace {
std::atomic<uint64_t> lightGroupLookCount{0};
void countLightGroupLooks(uint64_t n) { lightGroupLookCount.fetch_add(n, std::memory_order_relaxed); }
}  // namespace

uint64_t OsMesh::lightGroupLooks() { return lightGroupLookCount.load(std::memory_order_relaxed); }

OsMesh::OsMesh() = default;

OsMesh::~OsMesh()
{
    delete surfaceSwitch;
    // Tags sharing an emitter id share a group: free each once (one entry
    // per tag, so the groups are told apart in one pass).
    std::unordered_set<EmitterShapeList*> groups;
    for (EmitterShapeList* lg : lightGroups)
        if (lg && groups.insert(lg).second) delete lg;
    countLightGroupLooks(lightGroups.size());
}

ObjectRef OsMesh::findVertexMap(const char* name)
{
    ObjectRef out;
    vertexMaps.get(out, name);
    return out;
}

ObjectRef OsMesh::findCornerValues(const char* name)
{
    ObjectRef out;
    cornerValues.get(out, name);
    return out;
}

namespace {

// The values of every two-component named map of the mesh (texture
// coordinates) in three rows per triangle, through the corner rows bound for
// the source. Names of one map bound through one row table share the copy.
bool bindCornerValues(MeshExt& mesh, const Mesh::VmapTable& rows, Mesh::VmapTable& into)
{
    std::vector<std::pair<std::pair<const VertexMap*, const VertexIdMap*>, ObjectRef>> made;
    for (size_t i = 0; mesh.vmaps && i < mesh.vmaps->size(); ++i) {
        Mesh::VmapTable::Entry* e = mesh.vmaps->at(i);
        VertexMap* from = e ? vertexMapOf(e->map) : nullptr;
        if (!from || from->dimension() != 2) continue;
        ObjectRef ids;
        rows.get(ids, e->name);
        auto* index = dynamic_cast<VertexIdMap*>(ids.targetObject());
        if (!index) continue;
        const ObjectRef* same = nullptr;
        for (const auto& m : made)
            if (m.first.first == from && m.first.second == index) same = &m.second;
        if (same) {
            if (!into.set(*same, e->name)) return false;
            continue;
        }
        VertexMap* copy = from->newEmpty();
        if (!copy) return false;
        ObjectRef hold;
        hold.assignCounted(copy);
        if (!copy->resize(from->dimension(), index->count)) return false;
        VmapNDim* dense = from->asNDim();
        VmapNDim* denseCopy = copy->asNDim();
        if (dense && denseCopy && typeid(*dense) == typeid(VmapNDim) && typeid(*denseCopy) == typeid(VmapNDim) &&
            dense->samplesPerRow <= 1 && denseCopy->samplesPerRow <= 1 && index->dim == 1 &&
            (index->ids || index->count == 0) && (dense->values || dense->count == 0) &&
            (denseCopy->values || index->count == 0)) {
            // Plain float rows: each corner's two values copied straight (the
            // rows a corner names past the map's end stay zero).
            const float* src = dense->values;
            float* dst = denseCopy->values;
            const uint64_t* at = index->ids;
            const uint64_t n = index->count, limit = from->count;
            for (uint64_t k = 0; k < n; ++k) {
                const uint64_t r = at[k];
                if (r < limit) {
                    dst[2 * k] = src[2 * r];
                    dst[2 * k + 1] = src[2 * r + 1];
                }
            }
        } else {
            for (uint64_t k = 0; k < index->count; ++k) {
                const uint64_t* row = index->row(k);
                if (row && *row < from->count) copy->copyElement(k, *from, *row);
            }
        }
        if (!into.set(hold, e->name)) return false;
        try {
            made.emplace_back(std::make_pair(from, index), hold);
        } catch (...) {
            return false;
        }
    }
    return true;
}

}  // namespace

ObjectRef OsBase::findCornerValues(const char*) { return ObjectRef{}; }

ObjectRef OsMesh::findVertexMapByType(const char* name, const char* type)
{
    std::string key(type ? type : "");
    key.resize(4, ' ');
    key += ':';
    key += name ? name : "";
    return findVertexMap(key.c_str());
}

ObjectRef OsMesh::findColorMap(const char* name)
{
    ObjectRef r = findVertexMapByType(name, "RGBA");
    return r.empty() ? findVertexMapByType(name, "RGB ") : r;
}

ObjectRef OsMesh::findNormalMap(const char* name, const char* type)
{
    ObjectRef r = findVertexMapByType(name, type);
    const auto* m = dynamic_cast<const VertexMap*>(r.targetObject());
    return m && m->dimension() == 3 ? r : ObjectRef();
}

namespace {

// The global switches of a surface made from a mesh: direct lights and
// textures off where the mesh options clear them ("meshesOptions
// surfaceFlags"). The surface is the mesh's own (made for it).
void applyMeshSurfaceFlags(Surface* surface, const ShaderBuildContext& ctx)
{
    const uint32_t off = uint32_t(SF_DIRECT_LIGHTS | SF_TEXTURES) & ~ctx.settings.meshSurfaceFlags;
    if (surface && off) surface->setFlags(off, 0);
}

// The surface of a tag without a material. A polygon that is double-sided
// by its own flag (an OBJ face, which has no side) is hit from behind as
// well: it is shaded from there as from the front, its normals turned
// towards the ray, where the plain default saw no light behind it.
Surface* twoSidedDefault(ShaderBuildContext& ctx)
{
    Surface* s = ctx.defaultSurface();
    applyMeshSurfaceFlags(s, ctx);
    return s ? ctx.make<s_dside>(s, s) : nullptr;
}

}  // namespace

bool OsMesh::defaultSurfaceRecord(SurfaceRecord& r, ShaderBuildContext& ctx)
{
    r = SurfaceRecord{};
    r.surface = twoSidedDefault(ctx);
    r.blend = ctx.make<b_total>();
    r.capabilities = -1;
    return r.surface && r.blend;
}

bool OsMesh::buildSurfaceRecord(SurfaceRecord& r, const Mesh::TagInfo& tag, ShaderBuildContext& ctx)
{
    if (r.surface) return true;
    MShaderNode* node = tag.material;
    r.nodeFlags = 0;
    r.sideFlags = 0;
    if (tag.surface) {
        r.surface = tag.surface;
    } else if (node) {
        r.surface = node->buildSurface(ctx);
        r.nodeFlags = node->shadingFlags();
        r.sideFlags = node->sideFlags();
    }
    if (!r.surface) r.surface = twoSidedDefault(ctx);
    if (!r.surface) return false;
    applyMeshSurfaceFlags(r.surface, ctx);
    r.capabilities = -1;  // asked of the surface when the shapes are added
    r.blend = tag.blend ? tag.blend : node ? ctx.compileBlend(node) : nullptr;
    if (!r.blend) r.blend = ctx.make<b_total>();
    r.clipMap = tag.clipTexture ? tag.clipTexture : tag.clipNode ? ctx.compileTexture(tag.clipNode) : nullptr;
    EmitterInfo e;
    tag.emitter(e);
    r.emits = e.strength > 0.0f || r.surface->emissionInfo() != nullptr;
    r.emission = e.strength;
    r.emissionTexture = nullptr;
    r.emitterId = e.id;
    return r.blend != nullptr;
}

bool OsMesh::updateSurfaces(std::vector<SurfaceRecord>& records, const Mesh::TagsHolder* t, const MeshPlacement&)
{
    if (!group) return false;
    PGTextStream* dbg = debugLog();
    if (dbg) dbg->print("DBG mesh surface updater start").endl(1);
    const OsMeshConfig* c = static_cast<OsMeshConfig*>(config.targetObject());
    const size_t n = t && t->size() ? t->size() : 1;
    try {
        records.resize(n, SurfaceRecord{});
    } catch (...) {
        return false;
    }
    auto* cache = new (std::nothrow) MShaderCompileCache();
    if (!cache) return false;
    ObjectRef hold;
    hold.assignCounted(cache);
    ShaderBuildContext ctx(0, &group->shapeStore, c ? c->shading : ShaderBuildSettings{}, cache);
    ctx.meshHolder = this;
    // What the materials need prepared before a render (images and their
    // bump companions, per-corner maps) joins the group's set, which the
    // render initialises; without it a bump image would stay flat.
    ctx.initables = &group->initables;
    // Every missing tag shares the first missing tag's default record.
    const SurfaceRecord* missing = nullptr;
    for (size_t i = 0; i < n; ++i) {
        const Mesh::TagInfo* tag = t ? t->get(int64_t(i)) : nullptr;
        SurfaceRecord& r = records[i];
        if (tag) {
            if (!buildSurfaceRecord(r, *tag, ctx)) return false;
        } else if (r.surface) {
            continue;
        } else if (missing) {
            r = *missing;
        } else {
            if (!defaultSurfaceRecord(r, ctx)) return false;
            missing = &r;
        }
    }
    return true;
}

const VertexMap* OsMesh::sideTagsMap(MeshProcessor& proc)
{
    // Rows of the front and the back tag (then, with four columns, the two
    // sides' corner bases).
    const VertexMap* m = proc.twoSidedMap();
    return m && m->dim >= 2 && m->count > 0 ? m : nullptr;
}

bool OsMesh::attach(ObjectHolder& g, MeshExt& mesh, const MeshPlacement& where)
{
    g.setObjectSource(this);
    placement = where;
    if (!mesh.pointsMap()) return true;  // nothing to build without points
    Mesh::TagsHolder* t = mesh.tags();
    materialUpdate.assign(ObjectRef());
    if (t && t->size()) {
        auto* data = new (std::nothrow) MaterialUpdateData;
        if (!data) return false;
        data->placement = where;
        data->tags.assignCounted(t);
        materialUpdate.assignCounted(data);
    }
    if (!applyMeshOptions(mesh)) return false;
    MeshProcessor proc(mesh);
    proc.flip = (where.flags & MESH_FLIP_NORMALSIDE) != 0;
    // The mesh's named maps, one row per triangle corner, for the mappings
    // and textures that ask the source by name. They stay for the source's
    // life: a material update may compile a texture that needs one.
    if (MeshCachedTriterator* it = proc.triterator())
        if (!it->bindVertexMaps(mesh, vertexMaps) || !bindCornerValues(mesh, vertexMaps, cornerValues)) return false;
    // A break that stopped the triangulation stops the attach: the steps
    // after it would triangulate the mesh again.
    if (TessellationBreak::shouldStop(0)) return false;
    std::vector<SurfaceRecord> records;
    if (!updateSurfaces(records, t, where)) return false;
    installSurfaceRecords(records, where, true);
    // The switch: asked for, or needed by polygons whose two sides carry
    // tags of their own (then it answers per side).
    const bool perSide = sideTagsMap(proc) != nullptr;
    delete surfaceSwitch;
    surfaceSwitch = nullptr;
    if ((where.flags & MESH_USE_SURFACE_MAP) || perSide) {
        surfaceSwitch = new (std::nothrow) OsSurfaceSwitch(&surfaceRecords, perSide ? 2 : 1);
        if (!surfaceSwitch) return false;
    }
    return buildShapes(proc, where.flags);
}

namespace {

// The texture an emitting tag's shapes emit (null when memory ran out):
// that of the emission layer, also under the wrappers and layers a material
// puts round it (side switch, filters, hybrids), so that a coloured emitter
// lights its surroundings in its colour.
Texture* emitterTexture(ObjectHolder& g, const OsMeshSurfaceRecord& r)
{
    if (auto* e = dynamic_cast<SurfaceLightEmission*>(r.surface))
        if (e->emission) return e->emission;
    // A surface's emission information is its emission layer (the only
    // surface that has one).
    if (LemSurfaceInfo* info = r.surface ? r.surface->emissionInfo() : nullptr)
        if (Texture* t = static_cast<SurfaceLightEmission*>(info)->emission) return t;
    if (r.emissionTexture) return r.emissionTexture;
    void* mem = g.shapeStore.allocate(sizeof(t_color), 16u);
    return mem ? new (mem) t_color(Rgba{r.emission, r.emission, r.emission, 1.0f}) : nullptr;
}

bool emitsBothSides(const OsMeshSurfaceRecord& r)
{
    if (r.sideFlags & 0x10) return true;
    auto* e = dynamic_cast<SurfaceLightEmission*>(r.surface);
    return e && (e->flags & SurfaceLightEmission::TwoSided);
}

}  // namespace

void OsMesh::installSurfaceRecords(std::vector<SurfaceRecord>& records, const MeshPlacement&, bool keepOld)
{
    if (!group) return;
    std::vector<SurfaceRecord> old;
    old.swap(surfaceRecords);
    surfaceRecords.swap(records);
    if (!keepOld) {
        // Every object moves from the old record's surface to the new record
        // of that tag; objects carrying the switch keep it.
        // Of two records with one surface the first counts.
        PointerIndex byOld;
        for (size_t i = 0; i < old.size(); ++i) byOld.add(old[i].surface, i);
        byOld.rebuild();
        group->forEachObject([&](ShapeObject* o) {
            const int64_t at = byOld.find(o->surface);
            if (at < 0 || uint64_t(at) >= surfaceRecords.size()) return;
            const SurfaceRecord& r = surfaceRecords[size_t(at)];
            o->surface = r.surface;
            o->data = r.blend;
            // A surface that keeps per-object state gets its room.
            const uint32_t f = uint32_t(r.capabilities == -1 ? r.surface->capabilityFlags() : r.capabilities);
            group->attachExtras(o, f & ~uint32_t(OBJ_CLEARED_BITS), nullptr);
        });
        // The emitters' lights take what the new materials emit.
        const EmitterLightMaker maker = emitterLightMaker.load(std::memory_order_acquire);
        std::vector<Texture*> emitted(surfaceRecords.size(), nullptr);
        std::unordered_set<EmitterShapeList*> seen;
        countLightGroupLooks(lightGroups.size());
        for (size_t i = 0; i < lightGroups.size(); ++i) {
            EmitterShapeList* lg = lightGroups[i];
            if (!lg || !seen.insert(lg).second || !lg->light || !maker) continue;
            // A group emptied since the build no longer holds the light (nor the shapes).
            bool present = !lg->listed;
            group->forEachLight([&](LightInfo* li) { present = present || li->light == lg->light; });
            if (!present || group->objectCount() == 0) continue;
            bool fine = true;
            for (size_t k = 0; k < lg->memberCount() && fine; ++k) {
                const int32_t tag = lg->member(k).tag;
                if (tag < 0 || size_t(tag) >= surfaceRecords.size()) continue;
                Texture*& t = emitted[size_t(tag)];
                if (!t) t = emitterTexture(*group, surfaceRecords[size_t(tag)]);
                fine = t != nullptr;
                lg->setMemberTexture(k, t);
            }
            if (fine) maker(*group, *lg);
        }
    }
    // The switch reads the records through its pointer; only the array changed.
    if (surfaceSwitch) surfaceSwitch->records = &surfaceRecords;
    group->invalidate(true);
    if (PGTextStream* dbg = debugLog()) dbg->print("DBG mesh surface updater finished").endl(1);
}

void OsMesh::update(uint32_t)
{
    // Bit 0 of the flags keeps the configuration: a new one comes from the
    // caller, who alone sees the render settings (it replaces config before).
    if (!group) return;
    // Without tags there is no material to recompile.
    auto* data = static_cast<MaterialUpdateData*>(materialUpdate.targetObject());
    if (!data) return;
    std::vector<SurfaceRecord> fresh;
    if (!updateSurfaces(fresh, static_cast<Mesh::TagsHolder*>(data->tags.targetObject()), data->placement)) return;
    installSurfaceRecords(fresh, data->placement, false);
}

bool OsMesh::triangleTraceOn() const
{
    // Geometry debugging traces every triangle unless bit 14 quietens it.
    HolderScene* s = group ? group->scene() : nullptr;
    const uint32_t f = s ? s->debugFlags() : 0;
    return (f & HOLDER_DEBUG_GEOMETRY) && !(f & 0x4000);
}

PGTextStream* OsMesh::debugLog() const
{
    HolderScene* s = group ? group->scene() : nullptr;
    return s && (s->debugFlags() & HOLDER_DEBUG_GEOMETRY) ? s->log() : nullptr;
}

namespace {

bool identicalVectors(const Vec3f& a, const Vec3f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

bool OsMesh::isMovingTriangle(const VertexMap* points, const CornerValueMap* smooth, const uint64_t pi[3],
                              const uint64_t ci[3], uint32_t flags) const
{
    if (flags & MESH_NO_MB) return false;
    // Moving shapes read the points map itself, so they need it in place.
    if (!placementIsIdentity()) return false;
    if (!dynamic_cast<const VertexVecMap*>(points)) return false;
    if (!(flags & MESH_EXPAND_MB_STATIC)) return true;
    const VertexMap* normals = smooth && (flags & BUILD_VERTEX_NORMALS) ? smooth->valueMap() : nullptr;
    for (int d = 0; d < 3; ++d) {
        if (points->isElementMoving(pi[d])) return true;
        if (normals && normals->isElementMoving(smooth->rowOf(ci[d]))) return true;
    }
    return false;
}

bool OsMesh::buildsRectangle(const MeshProcessor& proc, const PolygonRecord& p, const Mesh::TagInfo& tag)
{
    return (tag.tagFlags & TAG_RECTANGLES) && !(tag.tagFlags & TAG_NO_SHAPES) && p.count == 4 &&
           !(p.flags & PolygonRecord::Removed) && isRectangle(p, proc, 0.5f, 1e-4f);
}

bool OsMesh::placementIsIdentity() const
{
    const Vec3f& p = placement.position;
    const Vec3f* a = placement.axes;
    return p.x == 0 && p.y == 0 && p.z == 0 && a[0].x == 1 && a[0].y == 0 && a[0].z == 0 && a[1].x == 0 &&
           a[1].y == 1 && a[1].z == 0 && a[2].x == 0 && a[2].y == 0 && a[2].z == 1;
}

Shape* OsMesh::makeMotionTriangle(ObjectHolder& g, const VertexMap* points, const CornerValueMap* smooth,
                                  const uint64_t pi[3], const uint64_t ci[3], uint64_t shapeId, uint32_t flags)
{
    const auto* map = dynamic_cast<const VertexVecMap*>(points);
    if (!map) return nullptr;
    const bool two = (flags & BUILD_DOUBLE_SIDED) != 0;
    ShapePool& pool = g.shapePool();
    const auto* normals = smooth && (flags & BUILD_VERTEX_NORMALS)
                              ? dynamic_cast<const VertexVecMap*>(smooth->valueMap())
                              : nullptr;
    sh_mbtriangle* t = nullptr;
    if (normals) {
        sh_intmbtriangle* it = two ? newIntMbTriangle(pool) : newIntMbTriangleSs(pool);
        if (it) {
            it->shapeId = shapeId;
            it->normalMap = normals;
            for (int d = 0; d < 3; ++d) it->normalIndex[d] = smooth->rowOf(ci[d]);
        }
        t = it;
    } else if (flags & BUILD_UV_DATA) {
        sh_uvmbtriangle* ut = two ? newUvMbTriangle(pool) : newUvMbTriangleSs(pool);
        if (ut) ut->shapeId = shapeId;
        t = ut;
    } else {
        t = two ? newMbTriangle(pool) : newMbTriangleSs(pool);
    }
    if (!t) return nullptr;
    t->map = map;
    for (int d = 0; d < 3; ++d) t->index[d] = pi[d];
    return t;
}

namespace {

// The row a corner reads in a map: its running corner for per-corner maps,
// its point otherwise.
uint64_t rowOf(const VertexMap* m, uint64_t point, uint64_t corner)
{
    return m->indexMode() == VertexMap::ModeCorner ? corner : point;
}

// The first n values of a row at time t (missing ones zero).
void rowValues(const VertexMap* m, uint64_t row, float* out, int n)
{
    std::vector<float> buf(size_t(m->dimension() > n ? m->dimension() : n), 0.0f);
    if (row < m->elementCount()) m->getFloats(0.5f, row, buf.data());
    for (int i = 0; i < n; ++i) out[i] = buf[size_t(i)];
}

}  // namespace

Shape* OsMesh::makeDisplacedTriangle(ObjectHolder& g, const Mesh::TagInfo& tag, const VertexMap* points,
                                     const VertexMap* directions, const uint64_t pi[3], const uint64_t ci[3],
                                     uint64_t shapeId, uint32_t flags) const
{
    Vec3f lower[3], upper[3];
    const VertexMap* weights = vertexMapOf(tag.displacementWeights);
    bool moved = false;
    float corners[9];
    cornerValuesAtMidShutter(*points, pi, corners);
    for (int d = 0; d < 3; ++d) {
        const float* v = corners + 3 * d;
        lower[d] = placement.apply(Vec3f{v[0], v[1], v[2]});
        float n[3] = {0, 0, 0};
        if (directions) rowValues(directions, ci[d], n, 3);
        float amount = tag.displacementAmount;
        if (weights) {
            float w = 0.0f;
            rowValues(weights, rowOf(weights, pi[d], ci[d]), &w, 1);
            amount *= w;
        }
        upper[d] = lower[d] + amount * placement.applyDirection(Vec3f{n[0], n[1], n[2]});
        moved = moved || upper[d] != lower[d];
    }
    auto* map = dynamic_cast<DisplaceMap*>(tag.displacementMap.targetObject());
    const VertexMap* coords = vertexMapOf(tag.displacementCoords);
    if (moved && map && coords && map->usable()) {
        float uv[3][2];
        for (int d = 0; d < 3; ++d) rowValues(coords, rowOf(coords, pi[d], ci[d]), uv[d], 2);
        const Vec3f six[6] = {lower[0], lower[1], lower[2], upper[0], upper[1], upper[2]};
        ShpDisplaceTriangle* t = newDisplaceTriangle(g.shapePool());
        if (!t) return nullptr;
        if (t->setup(map, six, uv, false, (flags & BUILD_DOUBLE_SIDED) != 0)) {
            // The pyramid is built again before a render when the samples changed.
            if (!g.registerShapeMaps(t)) return nullptr;
            return t;
        }
        // Uvs that meet no part of the map leave the triangle undisplaced.
    }
    return makeTriangle(g, lower[0], lower[1], lower[2], nullptr, shapeId, flags);
}

Shape* OsMesh::makeTriangle(ObjectHolder& g, const Vec3f& p0, const Vec3f& p1, const Vec3f& p2,
                            const Vec3f* normals, uint64_t shapeId, uint32_t flags)
{
    Vec3f face = cross(p0 - p2, p1 - p2);
    if (face.x == 0.0f && face.y == 0.0f && face.z == 0.0f) return nullptr;
    face = normalize(face);
    bool two = (flags & BUILD_DOUBLE_SIDED) != 0;
    bool phong = normals != nullptr;
    bool flat = !normals || (dot(face, normals[0]) > 0.999999f && identicalVectors(normals[0], normals[1]) &&
                             identicalVectors(normals[0], normals[2]));
    ShapePool& pool = g.shapePool();
    if (!flat) {
        sh_inttriangle* t = two ? newIntTriangle(true, pool) : newIntTriangleSs(true, pool);
        if (!t) return nullptr;
        // The set-up starts the corner normals at the face normal.
        t->setup(p0, p1, p2, shapeId);
        t->vn0 = normals[0];
        t->vn1 = normals[1];
        t->vn2 = normals[2];
        return t;
    }
    if (flags & BUILD_UV_DATA) {
        sh_uvtriangle* t = two ? newUvTriangle(phong, pool) : newUvTriangleSs(phong, pool);
        if (!t) return nullptr;
        t->setup(p0, p1, p2, shapeId);
        return t;
    }
    sh_triangle* t = two ? newTriangle(phong, pool) : newTriangleSs(phong, pool);
    if (!t) return nullptr;
    t->setPoints(p0, p1, p2);
    return t;
}


bool OsMesh::buildShapes(MeshProcessor& proc, uint32_t flags)
{
    Mesh& mesh = proc.mesh();
    ObjectHolder& g = *group;
    const size_t tagCount = surfaceRecords.size();
    const Mesh::TagsHolder* t = mesh.tags();
    auto tagOf = [&](size_t i) -> const Mesh::TagInfo& {
        const Mesh::TagInfo* ti = t && i < t->size() ? t->get(int64_t(i)) : nullptr;
        return ti ? *ti : Mesh::TagInfo::defaultTag();
    };
    auto tagIndexOf = [&](const PolygonRecord& p) -> size_t {
        return p.tag < 0 || size_t(p.tag) >= tagCount ? 0 : size_t(p.tag);
    };

    PGTextStream* trace = triangleTraceOn() ? debugLog() : nullptr;

    // Light-group room, counted as the build builds: out-of-range tags as tag 0.
    // Emitting tags of one emitter id (not 0) share an entry: the first
    // one's.
    std::vector<size_t> entryOf(tagCount, size_t(-1));
    std::vector<size_t> room;
    std::unordered_map<decltype(surfaceRecords[0].emitterId), size_t> entryOfEmitter;
    countLightGroupLooks(tagCount);
    for (size_t i = 0; i < tagCount; ++i) {
        if (!surfaceRecords[i].emits) continue;
        const auto id = surfaceRecords[i].emitterId;
        if (id != 0) {
            const auto known = entryOfEmitter.find(id);
            if (known != entryOfEmitter.end()) entryOf[i] = known->second;
        }
        if (entryOf[i] == size_t(-1)) {
            entryOf[i] = room.size();
            room.push_back(0);
            if (id != 0) entryOfEmitter.emplace(id, entryOf[i]);
        }
    }
    if (!room.empty())
        for (uint64_t i = 0; i < mesh.polygonCount; ++i) {
            const PolygonRecord& p = mesh.polygons[i];
            size_t t = tagIndexOf(p);
            size_t e = entryOf[t];
            if (p.count <= 2 || e == size_t(-1)) continue;
            // Counted as the build builds: a quad built as a rectangle is one member.
            room[e] += buildsRectangle(proc, p, tagOf(t)) ? 1 : size_t(p.count - 2);
        }
    std::vector<EmitterShapeList*> groups(room.size(), nullptr);
    for (size_t e = 0; e < room.size(); ++e) {
        if (!room[e]) continue;
        groups[e] = new (std::nothrow) EmitterShapeList(room[e]);
        if (!groups[e] || !groups[e]->valid()) {
            for (EmitterShapeList* lg : groups) delete lg;
            return false;
        }
    }

    // What each emitting tag's shapes emit: the emission surface's texture,
    // else the tag's intensity as a grey colour in the group's pool.
    std::vector<Texture*> emitted(tagCount, nullptr);
    for (size_t i = 0; i < tagCount; ++i) {
        if (entryOf[i] == size_t(-1)) continue;
        emitted[i] = emitterTexture(g, surfaceRecords[i]);
        if (!emitted[i]) {
            for (EmitterShapeList* lg : groups) delete lg;
            return false;
        }
    }

    VertexMap* points = proc.pointsMap();
    if (!points) {
        for (EmitterShapeList* lg : groups) delete lg;
        return true;
    }
    if (!points->isMoving()) flags |= MESH_NO_MB;

    uint32_t allTagFlags = 0;
    for (size_t i = 0; i < tagCount; ++i) allTagFlags |= tagBuildFlags(tagOf(i));
    ObjectRef normalHold;
    CornerValueMap* smooth = nullptr;
    if ((allTagFlags | flags) & BUILD_VERTEX_NORMALS) {
        int32_t* saved = proc.saveGroups();
        smooth = proc.smoothNormals(normalSamples);
        proc.restoreGroups(saved);
        std::free(saved);
        if (smooth) normalHold.assignCounted(smooth);
        // Null on a mesh with corners means memory ran out: the mesh fails
        // with the size asked for instead of rendering with flat normals.
        if (!smooth && proc.statistics().polygonCorners > 0) {
            if (TessellationBreak::shouldStop(0)) {
                for (EmitterShapeList* lg : groups) delete lg;
                return false;
            }
            if (memlimit::pendingRefusal().empty())
                memlimit::refuse(proc.smoothNormalsBytes(normalSamples), proc.smoothNormalsWhat());
            for (EmitterShapeList* lg : groups) delete lg;
            return false;
        }
    }

    ObjectRef displaceHold;
    VertexDisplaceMap* directions = nullptr;
    if ((allTagFlags | flags) & BUILD_DISPLACED) {
        directions = proc.displacementMap();
        if (directions) displaceHold.assignCounted(directions);
        // As for the normals: a mesh with corners fails with the size asked
        // for instead of rendering without its displacement.
        if (!directions && proc.statistics().polygonCorners > 0) {
            if (memlimit::pendingRefusal().empty())
                memlimit::refuse(proc.displacementBytes(), proc.displacementWhat());
            for (EmitterShapeList* lg : groups) delete lg;
            return false;
        }
    }

    // Tags with sky portals gather their shapes into one selection each,
    // made in the group on the tag's first shape with one portal link per
    // portal entry.
    std::vector<SkyportalGeometry*> portalOf(tagCount, nullptr);
    const VertexMap* sideTags = surfaceSwitch ? sideTagsMap(proc) : nullptr;
    size_t frontTag = 0, backTag = 0;
    auto addToPortals = [&](size_t tagIndex, const Mesh::TagInfo& tag, Shape* shape) {
        SkyportalGeometry*& sel = portalOf[tagIndex];
        if (!sel) {
            sel = g.newShapeSelection();
            if (!sel) return false;
            const Mesh::SurfaceSkyportals& ps = *tag.skyPortals;
            for (size_t k = 0; k < ps.count; ++k) {
                CrossLink* l = g.addPortalLink(sel, ps.entries[k].name ? ps.entries[k].name : "",
                                               ps.entries[k].which + LINK_GLOBAL_PORTAL);
                if (!l) return false;
                l->weight = ps.entries[k].weight;
            }
        }
        SkyportalEntry* e = sel->addSlot();
        if (!e) return false;
        e->shape = shape;
        return true;
    };

    bool ok = true;
    bool motionUsesPoints = false, motionUsesNormals = false;
    uint64_t shapeId = uint64_t(proc.shapeIdBase);
    MeshCachedTriterator* it = proc.triterator();
    if (!it) ok = false;
    size_t tagIndex = 0;
    uint32_t polyFlags = 0;
    const SurfaceRecord* record = nullptr;
    // A polygon with a corner at infinity (or the largest float) or NaN is
    // left out whole (and counted): its shapes would have no usable bounds.
    nonFinitePolygons = 0;
    bool skipPolygon = false;
    for (it && (it->rewind(), true); it && !it->atEnd(); it->advance(), ++shapeId) {
        // A build the tessellation break stops (Ctrl+C) fails.
        if (TessellationBreak::shouldStop(1)) {
            ok = false;
            break;
        }
        const PolygonRecord& p = it->record();
        if (it->triangle == 0) {
            skipPolygon = false;
            for (int32_t k = 0; k < p.count && !skipPolygon; ++k) {
                float v[3];
                points->getFloats(0.5f, p.indices[k], v);
                const Vec3f c = placement.apply(Vec3f{v[0], v[1], v[2]});
                // The largest float stands for infinity too (hosts clamp to it).
                skipPolygon = !(std::fabs(c.x) < FLT_MAX && std::fabs(c.y) < FLT_MAX && std::fabs(c.z) < FLT_MAX);
            }
            if (skipPolygon) ++nonFinitePolygons;
        }
        if (skipPolygon) continue;
        if (it->triangle == 0) {
            tagIndex = tagIndexOf(p);
            record = &surfaceRecords[tagIndex];
            polyFlags = flags | tagBuildFlags(tagOf(tagIndex));
            if (record->nodeFlags & 0x20000) polyFlags |= BUILD_UV_DATA;
            frontTag = backTag = tagIndex;
            if (sideTags) {
                uint64_t row[4] = {0, 0, 0, 0};
                sideTags->getIds(it->polygon, row);
                frontTag = row[0] < tagCount ? size_t(row[0]) : 0;
                backTag = row[1] < tagCount ? size_t(row[1]) : 0;
                // A polygon with sides of its own carries its id for the switch.
                if (frontTag != tagIndex || backTag != tagIndex) polyFlags |= BUILD_UV_DATA;
            }
            if ((record->sideFlags & 0x30000) == 0x20000) polyFlags |= BUILD_DOUBLE_SIDED;
            if (p.flags & PolygonRecord::DoubleSided) polyFlags |= BUILD_DOUBLE_SIDED;
            if (p.flags & PolygonRecord::SingleSided) polyFlags &= ~uint32_t(BUILD_DOUBLE_SIDED);
            // Shapes carrying the switch need their ids.
            if (surfaceSwitch && (flags & MESH_USE_SURFACE_MAP)) polyFlags |= BUILD_UV_DATA;
        }
        const Mesh::TagInfo& tag = tagOf(tagIndex);
        if (tag.tagFlags & TAG_NO_SHAPES) continue;

        // The id of this shape; a rectangle stands for both triangles of its quad.
        const uint64_t id = shapeId;
        Shape* s = nullptr;
        if (it->triangle == 0 && buildsRectangle(proc, p, tag)) {
            Vec3f c[4];
            for (int k = 0; k < 4; ++k) {
                float v[3];
                points->getFloats(0.5f, p.indices[k], v);
                c[k] = placement.apply(Vec3f{v[0], v[1], v[2]});
            }
            sh_rectangle* r = newRectangle(g.shapePool());
            if (r) r->set(c[0], c[3] - c[0], c[1] - c[0], id);
            s = r;
            // Later triangles keep their own ids: skip the quad's second one.
            it->advance();
            ++shapeId;
        } else {
            uint64_t pi[3], ci[3];
            for (int d = 0; d < 3; ++d) {
                pi[d] = it->cornerPoint(d);
                ci[d] = it->cornerIndex(d);
            }
            if (pi[0] == pi[1] || pi[1] == pi[2] || pi[0] == pi[2]) continue;
            if ((polyFlags & BUILD_DISPLACED) && tag.hasDisplacement()) {
                s = makeDisplacedTriangle(g, tag, points, directions, pi, ci, shapeId, polyFlags);
            } else if (isMovingTriangle(points, smooth, pi, ci, polyFlags)) {
                s = makeMotionTriangle(g, points, smooth, pi, ci, shapeId, polyFlags);
                if (s) {
                    motionUsesPoints = true;
                    motionUsesNormals = motionUsesNormals || s->typeId() == TYPE_INTMBTRIANGLE ||
                                        s->typeId() == TYPE_INTMBTRIANGLE_SS;
                }
            } else {
                Vec3f P[3], N[3];
                for (int d = 0; d < 3; ++d) {
                    float v[3];
                    points->getFloats(0.5f, pi[d], v);
                    P[d] = placement.apply(Vec3f{v[0], v[1], v[2]});
                }
                const Vec3f* normals = nullptr;
                if ((polyFlags & BUILD_VERTEX_NORMALS) && smooth && smooth->valueMap()) {
                    for (int d = 0; d < 3; ++d) {
                        float v[3] = {0, 0, 0};
                        smooth->valueMap()->getFloats(0.5f, smooth->rowOf(ci[d]), v);
                        N[d] = normalize(placement.applyDirection(Vec3f{v[0], v[1], v[2]}));
                    }
                    normals = N;
                }
                s = makeTriangle(g, P[0], P[1], P[2], normals, shapeId, polyFlags);
                if (trace) {
                    trace->print("DBG tri p=");
                    for (int d = 0; d < 3; ++d)
                        trace->print(d ? " (" : "(").printFloat(P[d].x).print(", ").printFloat(P[d].y)
                            .print(", ").printFloat(P[d].z).print(")");
                    trace->endl(1);
                }
            }
        }
        if (s && record->clipMap) s = ShaderBuildContext::clipShape(g.shapePool(), s, polyFlags, record->clipMap);
        if (!s) continue;
        Surface* surface = record->surface;
        Blend* blend = record->blend;
        if (surfaceSwitch && (flags & MESH_USE_SURFACE_MAP)) {
            surface = surfaceSwitch;
            blend = surfaceSwitch;
        } else if (surfaceSwitch && (frontTag != tagIndex || backTag != tagIndex)) {
            // Sides of their own: what both sides share directly, the rest
            // through the switch.
            const SurfaceRecord& f = surfaceRecords[frontTag];
            const SurfaceRecord& b = surfaceRecords[backTag];
            surface = f.surface == b.surface ? f.surface : surfaceSwitch;
            blend = f.blend == b.blend ? f.blend : surfaceSwitch;
        }
        ShapeObject* o = nullptr;
        if (!(p.flags & PolygonRecord::Invisible)) {
            o = g.addObject(s, surface, blend, record->capabilities);
            if (!o) {
                ok = false;
                break;
            }
        }
        if (record->emits && entryOf[tagIndex] != size_t(-1) && groups[entryOf[tagIndex]])
            groups[entryOf[tagIndex]]->addMember(s, const_cast<SurfaceRecord*>(record), emitted[tagIndex],
                                                 int32_t(tagIndex));
        if (surfaceSwitch && !surfaceSwitch->setSides(id, int32_t(frontTag), int32_t(backTag))) {
            ok = false;
            break;
        }
        if (tag.skyPortals && tag.skyPortals->count && !addToPortals(tagIndex, tag, s)) {
            ok = false;
            break;
        }
    }

    // Moving shapes read the points map (and the smoothed normals) during
    // the render: both are prepared with the group.
    if (motionUsesPoints) {
        ObjectRef r;
        r.assignCounted(points);
        if (!g.addShapeInitable(r, 0)) ok = false;
    }
    if (motionUsesNormals && smooth && smooth->valueMap()) {
        ObjectRef r;
        r.assignCounted(smooth->valueMap());
        if (!g.addShapeInitable(r, 0)) ok = false;
    }

    // Finish the light groups; tags sharing an emitter id share one.
    std::vector<EmitterShapeList*> perTag(tagCount, nullptr);
    for (size_t i = 0; i < tagCount; ++i)
        if (entryOf[i] != size_t(-1)) perTag[i] = groups[entryOf[i]];
    // The members' weights are the light's to compute (the emitted texture at
    // each shape's reference point times its area); each list becomes one
    // light of the group when the light library is there.
    const EmitterLightMaker maker = emitterLightMaker.load(std::memory_order_acquire);
    for (size_t i = 0; i < tagCount; ++i) {
        EmitterShapeList* lg = perTag[i];
        if (!lg || lg->finished()) continue;
        lg->initMemberWeights();
        lg->finish(emitsBothSides(surfaceRecords[i]), false);
        if (const auto* c = static_cast<const OsMeshConfig*>(config.targetObject())) lg->sampling = c->lemQuality;
        if (maker && lg->memberCount() > 0 && ok && !maker(g, *lg)) ok = false;
    }
    lightGroups.swap(perTag);
    for (size_t i = 0; i < perTag.size(); ++i) {
        bool seen = false;
        for (size_t j = 0; j < i; ++j) seen = seen || perTag[j] == perTag[i];
        if (!seen) delete perTag[i];
    }
    return ok;
}

OsLwob::OsLwob()
{
    // LightWave objects smooth and bake with one sample.
    normalSamples = 1;
    bakeSamples = 1;
}

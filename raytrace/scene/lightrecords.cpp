#include "raytrace/scene/lightrecords.h"

#include <cstdlib>
#include <new>

#include "geometry/shapeobject.h"
#include "geometry/shapes/shape.h"
#include "raytrace/lights.h"

// ---- pickers ----

ShapePicker* buildShapePicker(ShapeObject* const* objects, size_t n)
{
    if (n == 0) return nullptr;
    auto* p = static_cast<ShapePicker*>(std::malloc(sizeof(ShapePicker)));
    if (!p) return nullptr;
    p->elements = static_cast<ShapePickerElement*>(std::malloc(n * sizeof(ShapePickerElement)));
    if (!p->elements) {
        std::free(p);
        return nullptr;
    }
    p->count = n;
    double total = 0.0;
    for (size_t i = 0; i < n; ++i) {
        ShapeObject* o = objects[i];
        o->pickWeight = o->shape ? o->shape->area() : 0.0f;
        total += o->pickWeight;
    }
    float t = total > 0.0 ? float(total) : 1.0f;
    double run = 0.0;
    for (size_t i = 0; i < n; ++i) {
        ShapeObject* o = objects[i];
        o->pickWeight /= t;
        run += o->pickWeight;
        p->elements[i] = ShapePickerElement{o, float(run)};
    }
    return p;
}

void freeShapePicker(ShapePicker*& picker)
{
    if (!picker) return;
    std::free(picker->elements);
    std::free(picker);
    picker = nullptr;
}

// ---- light records ----

float GroupLight::beginSubpath(p_ver& vertex) { return light ? light->beginSubpath(vertex) * power : 0.0f; }

void GroupLight::freePortals()
{
    if (!portals) return;
    std::free(portals->elements);
    std::free(portals);
    portals = nullptr;
}

SkyportalGeometry::SkyportalGeometry() : entries(8192, 32) {}
SkyportalGeometry::~SkyportalGeometry() { dropPicker(); }

SkyportalEntry* SkyportalGeometry::addSlot()
{
    dropPicker();
    SkyportalEntry* e = entries.alloc(1);
    if (e) e->shape = nullptr;
    return e;
}

ShapePicker* SkyportalGeometry::ensurePicker()
{
    if (picker || entries.count() == 0) return picker;
    size_t n = entries.count();
    auto** objs = static_cast<ShapeObject**>(std::malloc(n * sizeof(ShapeObject*)));
    if (!objs) return nullptr;
    // Entries without a shape object take part with no area.
    static ShapeObject none{};
    MultiAllocatorIterator it;
    size_t k = 0;
    if (entries.first(it))
        for (void* p = it.current(); p && k < n; p = it.advance()) {
            Shape* s = static_cast<SkyportalEntry*>(p)->shape;
            objs[k++] = s && s->owner ? s->owner : &none;
        }
    picker = buildShapePicker(objs, k);
    none.pickWeight = 0.0f;
    std::free(objs);
    return picker;
}

const char* crossLinkKindName(int32_t kind)
{
    switch (kind) {
    case LINK_LIGHT: return "lightInfo";
    case LINK_GLOBAL_PORTAL: return "globalPortal";
    case LINK_CAUSTICS_PORTAL: return "causticsPortal";
    default: return "unknown";
    }
}

void buildPortalDistribution(GroupLight& light, const PortalPair* pairs, size_t n)
{
    light.freePortals();
    size_t count = 0;
    for (size_t i = 0; i < n; ++i)
        if (pairs[i].selection && pairs[i].selection->entryCount() > 0 && pairs[i].weight > 0.0f) ++count;
    if (!count) return;
    auto* rec = static_cast<SkyportalDistributionArray*>(std::malloc(sizeof(SkyportalDistributionArray)));
    if (!rec) return;
    rec->elements = static_cast<SkyportalDistribution*>(std::calloc(count, sizeof(SkyportalDistribution)));
    if (!rec->elements) {
        std::free(rec);
        return;
    }
    rec->count = count;
    double sum = 0.0;
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        const PortalPair& p = pairs[i];
        if (!(p.selection && p.selection->entryCount() > 0 && p.weight > 0.0f)) continue;
        p.selection->ensurePicker();
        sum += p.weight;
        rec->elements[k++] = SkyportalDistribution{&light, p.selection, p.weight, float(sum)};
    }
    light.portals = rec;
}

// ---- light power table ----

GroupLightTable::~GroupLightTable() { std::free(entries); }

bool GroupLightTable::build(GroupLight* const* lights, size_t n, const Vec3f& c, float r)
{
    std::free(entries);
    entries = nullptr;
    entryCount = 0;
    total = 0.0f;
    centre = c;
    radius = r;
    size_t emitting = 0;
    const float bounds[4] = {c.x, c.y, c.z, r};
    for (size_t i = 0; i < n; ++i) {
        GroupLight* li = lights[i];
        LightPowerRecord rec{bounds, nullptr, 0.0f};
        if (li->light) li->light->power(rec);
        li->power = rec.power;
        if (li->power > 0.0f) ++emitting;
    }
    if (!emitting) return true;
    entries = static_cast<Entry*>(std::calloc(emitting, sizeof(Entry)));
    if (!entries) return false;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i)
        if (lights[i]->power > 0.0f) {
            sum += lights[i]->power;
            entries[entryCount++] = Entry{lights[i], lights[i]->power, 0.0f, {0, 0}};
        }
    total = float(sum);
    double run = 0.0;
    for (size_t i = 0; i < entryCount; ++i) {
        run += entries[i].power;
        entries[i].cumulative = float(run / sum);
    }
    return true;
}

// ---- emitting-shape light groups ----

LightShapeGroup::LightShapeGroup(size_t n) : room(n)
{
    box.lo = Vec3f{3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
    box.hi = Vec3f{-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
    if (n) members = static_cast<Member*>(std::calloc(n, sizeof(Member)));
}

LightShapeGroup::~LightShapeGroup() { std::free(members); }

bool LightShapeGroup::addMember(Shape* shape, void* emission)
{
    if (!members || count >= room) return false;
    members[count++] = Member{shape, emission, -1.0f};
    return true;
}

void LightShapeGroup::initMemberWeights()
{
    for (size_t i = 0; i < count; ++i) members[i].weight = -1.0f;
}

void LightShapeGroup::finish(bool twoSided, bool enabled)
{
    for (size_t i = 0; i < count; ++i) {
        Shape* s = members[i].shape;
        if (!s) continue;
        // Moving shapes answer several boxes; room for a generous number.
        Box3f b[64];
        int32_t depth = 0;
        BoundRequest req{b, &depth, 0.0f, 1.0f};
        int32_t n = s->addBoundPoints(req);
        for (int32_t k = 0; k < n && k < 64; ++k) box.extendBox(b[k]);
    }
    flagWord = (twoSided ? 1u : 0u) | (enabled ? 2u : 0u);
    done = true;
}

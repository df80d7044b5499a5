/*
 * Builds and frees the tables used for picking lights, portals and emitting shapes, most of them
 * as running sums. A portal selection gathers entries and builds an area picker over them on
 * demand; a light's portal distribution then refers to those selections. The power table asks the
 * lights for their power, overwrites it in the shared LightInfo records with a pick probability
 * and answers picks by binary search. Emitter lists are filled first and closed by finish, which
 * unites the bounds. The tables are plain malloc memory, so they are released by hand here.
 */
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
        // Overwrites the weight stored in the object itself: an object that takes part in two
        // pickers keeps the weight from the later build.
        o->pickWeight = o->shape ? o->shape->area() : 0.0f;
        total += o->pickWeight;
    }
    // With a total of 0 the divisor is 1, so the weights stay 0 instead of becoming NaN. Areas 1
    // and 3 give weights 0.25 and 0.75, with cumulative values 0.25 and 1.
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

float LightInfo::beginSubpath(p_ver& vertex) { return light ? light->beginSubpath(vertex) * power : 0.0f; }

// Frees the array but not the selections its elements point to. LightInfo has no destructor, so
// the holder has to call this before it discards the record.
void LightInfo::freePortals()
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
    // Cleared at once because ensurePicker reads the shape even if the caller never fills the
    // entry.
    if (e) e->shape = nullptr;
    return e;
}

// The picker's elements may point into standIns, so the two are released together. A picker
// obtained earlier from ensurePicker dangles after this, and therefore after addSlot too.
void SkyportalGeometry::dropPicker()
{
    freeShapePicker(picker);
    std::free(standIns);
    standIns = nullptr;
}

ShapePicker* SkyportalGeometry::ensurePicker()
{
    if (picker || entries.count() == 0) return picker;
    size_t n = entries.count();
    auto** objs = static_cast<ShapeObject**>(std::malloc(n * sizeof(ShapeObject*)));
    std::free(standIns);
    standIns = static_cast<ShapeObject*>(std::calloc(n, sizeof(ShapeObject)));
    if (!objs || !standIns) {
        std::free(objs);
        std::free(standIns);
        standIns = nullptr;
        return nullptr;
    }
    // An entry without a shape takes part with no area; a shape without an
    // object of its own takes part through its stand-in.
    MultiAllocatorIterator it;
    size_t k = 0;
    if (entries.first(it))
        for (void* p = it.current(); p && k < n; p = it.advance()) {
            Shape* s = static_cast<SkyportalEntry*>(p)->shape;
            standIns[k].shape = s;
            objs[k] = s && s->owner ? s->owner : &standIns[k];
            ++k;
        }
    picker = buildShapePicker(objs, k);
    // The picker has copied the object pointers into its elements, so the temporary array can go;
    // standIns must stay.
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

void buildPortalDistribution(LightInfo& light, const PortalPair* pairs, size_t n)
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
        // Has to be the same test as in the counting pass, since the array is sized from that
        // count.
        if (!(p.selection && p.selection->entryCount() > 0 && p.weight > 0.0f)) continue;
        p.selection->ensurePicker();
        sum += p.weight;
        // The sums are not normalised: weights 2, 0 and 3 give two elements with cumulative values
        // 2 and 5. The element keeps the addresses of the light and the selection, so both must
        // stay in place while the distribution is in use.
        rec->elements[k++] = SkyportalDistribution{&light, p.selection, p.weight, float(sum)};
    }
    light.portals = rec;
}

// ---- light lists and the power table ----

LightInfo* SceneLightIterator::first()
{
    group_ = 0;
    index_ = 0;
    while (group_ < count_ && (!groups_[group_] || groups_[group_]->count <= 0)) ++group_;
    if (group_ >= count_) return nullptr;
    return &groups_[group_]->entries[0];
}

// Steps before it reads, so first() must come before it; on a fresh iterator it would pass over
// entry 0 of the first group.
LightInfo* SceneLightIterator::next()
{
    if (group_ >= count_) return nullptr;
    ++index_;
    // Moving on resets the index to 0, and the test then runs again on the new group, which skips
    // null and empty groups in a row.
    while (group_ < count_ && (!groups_[group_] || index_ >= groups_[group_]->count)) {
        ++group_;
        index_ = 0;
    }
    if (group_ >= count_) return nullptr;
    return &groups_[group_]->entries[index_];
}

LightPowerTable::~LightPowerTable() { clear(); }

void LightPowerTable::clear()
{
    std::free(elements_);
    elements_ = nullptr;
    count_ = 0;
    total_ = 0.0;
}

// Runs the walk twice, with info->power carrying the raw power from the first pass to the second.
// Both passes must yield the same lights, and a record should come up once, because the
// normalising divides its power in place.
template <class Walk>
bool LightPowerTable::buildFrom(const float* sceneBounds, Walk&& walk)
{
    clear();
    int32_t n = 0;
    walk([&](LightInfo* info) {
        LightPowerRecord rec{sceneBounds, nullptr, 0.0f};
        if (info->light) info->light->power(rec);
        info->power = rec.power;
        if (rec.power > 0.0f) ++n;
    });
    // No emitting light is a success with an empty table, for which pick answers null.
    if (n == 0) return true;
    elements_ = static_cast<light_bstel*>(std::malloc(size_t(n) * sizeof(light_bstel)));
    if (!elements_) return false;
    double sum = 0.0;
    walk([&](LightInfo* info) {
        if (info->power > 0.0f && count_ < n) {
            elements_[count_++] = light_bstel{info, 0.0f};
            sum += info->power;
        }
    });
    // Kept now because the loop below replaces the raw powers it was summed from.
    total_ = sum;
    double running = 0.0;
    for (int32_t i = 0; i < count_; ++i) {
        LightInfo* info = elements_[i].info;
        // Raw powers 1, 0 and 3 leave two elements with probabilities 0.25 and 0.75; their keys
        // are 0.25 and, after the last one is raised, 1.000001.
        info->power = float(double(info->power) / sum);
        running += info->power;
        elements_[i].key = float(running);
    }
    // A uniform number below 1 always finds an element.
    elements_[count_ - 1].key = 1.000001f;
    return true;
}

bool LightPowerTable::build(const float* sceneBounds, SceneLightIterator& lights)
{
    return buildFrom(sceneBounds, [&lights](auto&& f) {
        // first() rewinds the iterator, which is what lets buildFrom walk it twice.
        for (LightInfo* info = lights.first(); info; info = lights.next()) f(info);
    });
}

bool LightPowerTable::build(const float* sceneBounds, LightInfo* const* lights, size_t n)
{
    return buildFrom(sceneBounds, [lights, n](auto&& f) {
        for (size_t i = 0; i < n; ++i)
            if (lights[i]) f(lights[i]);
    });
}

// Binary search for the lowest index whose key is at least u. With keys 0.25 and 1.000001, u =
// 0.25 still picks the first light and u = 0.5 the second.
LightInfo* LightPowerTable::pick(float u) const
{
    int32_t lo = 0, hi = count_;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (elements_[mid].key < u) lo = mid + 1;
        else hi = mid;
    }
    return lo < count_ ? elements_[lo].info : nullptr;
}

// ---- emitting-shape lists ----

std::atomic<EmitterLightMaker> emitterLightMaker{nullptr};

EmitterShapeList::EmitterShapeList(size_t n) : room(n)
{
    // An inverted box: the first box united with it replaces both corners. A list without bounded
    // members keeps it inverted.
    box.lo = Vec3f{3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
    box.hi = Vec3f{-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
    if (n) members = static_cast<Member*>(std::calloc(n, sizeof(Member)));
}

EmitterShapeList::~EmitterShapeList() { std::free(members); }

bool EmitterShapeList::addMember(Shape* shape, void* emission, Texture* texture, int32_t tag)
{
    // Covers a failed allocation as well as a full list, since members is null in both the failed
    // and the zero-room case.
    if (!members || count >= room) return false;
    members[count++] = Member{shape, emission, -1.0f, texture, tag};
    return true;
}

void EmitterShapeList::initMemberWeights()
{
    for (size_t i = 0; i < count; ++i) members[i].weight = -1.0f;
}

// Members without a shape add nothing to the bounds. The box is not reset here, so a repeated call
// can only grow it.
void EmitterShapeList::finish(bool twoSided, bool lobeWeighted)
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
    flagWord = (twoSided ? 1u : 0u) | (lobeWeighted ? 2u : 0u);
    done = true;
}

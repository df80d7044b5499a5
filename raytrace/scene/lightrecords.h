// The light records of an object group: the group's lights, shape selections
// offered as light portals, the links between them across groups, the light
// power table and the emitting-shape lists of meshes.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/pool.h"
#include "core/samplechannels.h"
#include "core/strings.h"
#include "core/vecmath.h"

class Light;
class Shape;
class Texture;
struct ShapeObject;
struct p_ver;
struct SkyportalGeometry;
struct CrossLink;
struct SkyportalDistributionArray;
class ObjectHolder;
struct LightInfo;

// What a group hands a light it prepares for a render.
struct LightInitRecord {
    LightInfo* info;
    ObjectHolder* group;
    uint32_t flags;
};

// One element of an area-weighted shape picker: the object and its running share.
struct ShapePickerElement {
    ShapeObject* object;
    float cumulative;
};

struct ShapePicker {
    ShapePickerElement* elements;
    size_t count;
};

// Builds an area-weighted picker over n objects: each object's pickWeight
// becomes its area over the total (1 when the total is not positive), each
// element's cumulative value the running sum of the normalised areas. Null
// for n = 0 or when memory ran out.
ShapePicker* buildShapePicker(ShapeObject* const* objects, size_t n);
void freeShapePicker(ShapePicker*& picker);

// A light of a group as every light list holds it: the light, its portal
// distribution (built and freed by the holder; null without portals) and the
// light's power, which a LightPowerTable build replaces by the light's
// normalised pick probability.
struct LightInfo {
    Light* light = nullptr;
    SkyportalDistributionArray* portals = nullptr;
    float power = 0.0f;

    // The light starts a subpath at the vertex; its answer times the power.
    float beginSubpath(p_ver& vertex);
    void freePortals();
};
// The name the group commands know the record by.
using GroupLight = LightInfo;

// A shape offered as a portal.
struct SkyportalEntry {
    Shape* shape;
};

// A shape selection: its entries and the picker over their objects, built on first use.
struct SkyportalGeometry {
    SkyportalGeometry();
    ~SkyportalGeometry();
    SkyportalGeometry(const SkyportalGeometry&) = delete;
    SkyportalGeometry& operator=(const SkyportalGeometry&) = delete;

    // A new entry for the caller to fill; drops the cached picker. Null when out of memory.
    SkyportalEntry* addSlot();
    // The picker over the entries' objects (in entry order), built when missing.
    ShapePicker* ensurePicker();
    void dropPicker();
    size_t entryCount() const { return entries.count(); }

    MultiAllocator<SkyportalEntry> entries;
    ShapePicker* picker = nullptr;
    // Shapes offered as portals without being traced themselves (declared
    // but never added, or invisible polygons) have no object of their own:
    // the picker carries them through these, owned with it.
    ShapeObject* standIns = nullptr;
};

// One portal of a light: the matched light and selection, the portal
// link's weight and the running sum of weights up to this element.
struct SkyportalDistribution {
    LightInfo* light;
    SkyportalGeometry* selection;
    float weight;
    float cumulative;

    float cumulativeValue() const { return cumulative; }
};

struct SkyportalDistributionArray {
    SkyportalDistribution* elements;
    size_t count;
};

// Link kinds.
enum : int32_t { LINK_LIGHT = 1, LINK_GLOBAL_PORTAL = 2, LINK_CAUSTICS_PORTAL = 3 };
const char* crossLinkKindName(int32_t kind);

// A light announcing a portal id (item set) or a selection offering itself
// as portal of an id (selection set); both when one link serves as both.
struct CrossLink {
    LightInfo* item = nullptr;
    SkyportalGeometry* selection = nullptr;
    InlineString id;
    int32_t kind = 0;
    float weight = 0.0f;
};

// One light's portal pairs, in pair order: the portal selection and the link's weight.
struct PortalPair {
    SkyportalGeometry* selection;
    float weight;
};
// Builds the light's portal distribution from its pairs: only pairs whose
// selection has entries and whose weight is above 0 count; the sums run in
// double precision. The light keeps no distribution when none counts or
// memory ran out.
void buildPortalDistribution(LightInfo& light, const PortalPair* pairs, size_t n);

// A contiguous light list (the lists the light tests and the photon tools
// make by hand).
struct LightHolder {
    LightInfo* entries = nullptr;
    int32_t count = 0;
};

// Walks the light lists of the groups in order; null at the end.
class SceneLightIterator {
public:
    SceneLightIterator(LightHolder* const* groups, int32_t groupCount) : groups_(groups), count_(groupCount) {}
    LightInfo* first();
    LightInfo* next();

private:
    LightHolder* const* groups_;
    int32_t count_;
    int32_t group_ = 0;
    int32_t index_ = 0;
};

// Lights with positive power, picked in proportion to it. The scene keeps
// one over all its groups and one per group octree.
class LightPowerTable {
public:
    struct light_bstel {
        LightInfo* info;
        float key;  // running sum of the probabilities; the last one 1.000001
    };

    LightPowerTable() = default;
    ~LightPowerTable();
    LightPowerTable(const LightPowerTable&) = delete;
    LightPowerTable& operator=(const LightPowerTable&) = delete;

    // Rebuilds from every light the iterator walks (or from the n lights
    // given); sceneBounds (centre and radius) goes to the lights' power
    // record. Every walked light's LightInfo power becomes its pick
    // probability (its raw power when it is not above 0). Answers false when
    // memory runs out (the table is then empty).
    bool build(const float* sceneBounds, SceneLightIterator& lights);
    bool build(const float* sceneBounds, LightInfo* const* lights, size_t n);
    void clear();
    // The first element whose key is not below u (u in [0, 1)); null when empty.
    LightInfo* pick(float u) const;
    int32_t count() const { return count_; }
    const light_bstel& element(int32_t i) const { return elements_[i]; }
    // The sum of the positive powers of the last build.
    double totalPower() const { return total_; }

private:
    template <class Walk>
    bool buildFrom(const float* sceneBounds, Walk&& walk);

    light_bstel* elements_ = nullptr;
    int32_t count_ = 0;
    double total_ = 0.0;
};

// The emitting shapes of one mesh emitter, gathered while the shapes are
// built: the list the emitting-shape light of the group is made from. It is
// sized for its members when made; members are added while the shapes are
// built and finish closes it.
class EmitterShapeList {
public:
    struct Member {
        Shape* shape;
        void* emission;    // the emitting surface's emission information (valid while building)
        float weight;      // -1 until computed
        Texture* texture;  // what the member emits (in the group's pool)
        int32_t tag;       // the source's tag of the member, -1 unknown
    };

    // Room for n members; valid() is false when that could not be had.
    explicit EmitterShapeList(size_t room);
    ~EmitterShapeList();
    EmitterShapeList(const EmitterShapeList&) = delete;
    EmitterShapeList& operator=(const EmitterShapeList&) = delete;

    bool valid() const { return members != nullptr || room == 0; }
    // Appends a member; false when the room is used up.
    bool addMember(Shape* shape, void* emission, Texture* texture = nullptr, int32_t tag = -1);
    void setMemberTexture(size_t i, Texture* t)
    {
        if (i < count) members[i].texture = t;
    }
    void initMemberWeights();
    // The power of member i (its weight in the group).
    void setMemberWeight(size_t i, float w)
    {
        if (i < count) members[i].weight = w;
    }
    // Unites the members' bounds, stores the member count and sets the flags
    // from the two switches (bit 0 two-sided, bit 1 lobe-weighted).
    void finish(bool twoSided, bool lobeWeighted);

    size_t capacity() const { return room; }
    size_t memberCount() const { return count; }
    const Member& member(size_t i) const { return members[i]; }
    const Box3f& bounds() const { return box; }
    uint32_t flags() const { return flagWord; }
    bool finished() const { return done; }

    // The light made from the list (null before; it may emit nothing yet).
    Light* light = nullptr;
    // Whether that light is in the group's light list.
    bool listed = false;
    // The light's samples at a hit (minimum, maximum, deviation).
    AdaptiveSampleSettings sampling{100, 100, 0.0f};

private:
    Member* members = nullptr;
    size_t room = 0;
    size_t count = 0;
    Box3f box;
    uint32_t flagWord = 0;
    bool done = false;
};

// Makes the light of a finished emitter list in the group's pool (the
// light library installs it), or, when the list has its light already,
// gives that light the list's current textures; a light that emits is in
// the group's lights (list.light and list.listed tell). Without a maker,
// emitting meshes light nothing but themselves. False when memory ran out.
using EmitterLightMaker = bool (*)(ObjectHolder& group, EmitterShapeList& list);
extern std::atomic<EmitterLightMaker> emitterLightMaker;

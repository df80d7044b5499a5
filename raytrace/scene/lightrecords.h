// The light records of an object group: the group's lights, shape selections
// offered as light portals, the links between them across groups, the light
// power table and the emitting-shape light group.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/pool.h"
#include "core/strings.h"
#include "core/vecmath.h"

class Light;
class Shape;
struct ShapeObject;
struct p_ver;
struct SkyportalGeometry;
struct CrossLink;
struct SkyportalDistributionArray;
class ObjectHolder;
struct GroupLight;

// What a group hands a light it prepares for a render.
struct LightInitRecord {
    GroupLight* info;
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

// A light of a group: the light, its portal distribution and the power the
// last light table gave it. The lights layer keeps a list record of its own
// (LightInfo); this is the record the group owns and the linker and the
// light tables of the holder fill.
struct GroupLight {
    Light* light;
    SkyportalDistributionArray* portals;
    float power;

    // The light starts a subpath at the vertex; its answer times the power.
    float beginSubpath(p_ver& vertex);
    void freePortals();
};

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
    void dropPicker() { freeShapePicker(picker); }
    size_t entryCount() const { return entries.count(); }

    MultiAllocator<SkyportalEntry> entries;
    ShapePicker* picker = nullptr;
};

// One portal of a light: the matched light and selection, the portal
// link's weight and the running sum of weights up to this element.
struct SkyportalDistribution {
    GroupLight* light;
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
    GroupLight* item = nullptr;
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
void buildPortalDistribution(GroupLight& light, const PortalPair* pairs, size_t n);

// Lights that emit, with their share of the total power, for light picking:
// the holder's table over its groups' lights.
class GroupLightTable {
public:
    struct Entry {
        GroupLight* info;
        float power;
        float cumulative;
        float reserved[2];
    };
    static_assert(sizeof(Entry) == sizeof(void*) + 16, "light power entries are a pointer and four floats");

    GroupLightTable() = default;
    ~GroupLightTable();
    GroupLightTable(const GroupLightTable&) = delete;
    GroupLightTable& operator=(const GroupLightTable&) = delete;

    // Collects the lights with positive power, stores every light's power in
    // its GroupLight and builds the pick distribution. False when memory ran out.
    bool build(GroupLight* const* lights, size_t n, const Vec3f& sphereCentre, float sphereRadius);
    size_t count() const { return entryCount; }
    const Entry& entry(size_t i) const { return entries[i]; }
    float totalPower() const { return total; }

private:
    Entry* entries = nullptr;
    size_t entryCount = 0;
    float total = 0.0f;
    Vec3f centre{0, 0, 0};
    float radius = 0.0f;
};

// A light made of several emitting shapes. It is sized for its members when
// made; members are added while the shapes are built and finish closes it.
class LightShapeGroup {
public:
    struct Member {
        Shape* shape;
        void* emission;  // the emitting surface's emission information
        float weight;    // -1 until computed
    };

    // Room for n members; valid() is false when that could not be had.
    explicit LightShapeGroup(size_t room);
    ~LightShapeGroup();
    LightShapeGroup(const LightShapeGroup&) = delete;
    LightShapeGroup& operator=(const LightShapeGroup&) = delete;

    bool valid() const { return members != nullptr || room == 0; }
    // Appends a member; false when the room is used up.
    bool addMember(Shape* shape, void* emission);
    void initMemberWeights();
    // The power of member i (its weight in the group).
    void setMemberWeight(size_t i, float w)
    {
        if (i < count) members[i].weight = w;
    }
    // Unites the members' bounds, stores the member count and sets the flags
    // from the two switches (bit 0 and bit 1).
    void finish(bool twoSided, bool enabled);

    size_t capacity() const { return room; }
    size_t memberCount() const { return count; }
    const Member& member(size_t i) const { return members[i]; }
    const Box3f& bounds() const { return box; }
    uint32_t flags() const { return flagWord; }
    bool finished() const { return done; }

private:
    Member* members = nullptr;
    size_t room = 0;
    size_t count = 0;
    Box3f box;
    uint32_t flagWord = 0;
    bool done = false;
};

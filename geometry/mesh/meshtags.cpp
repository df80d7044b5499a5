// Surface tags of meshes, the shader-node answers they read, and the
// named vertex-map table.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/sort.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"

// ---------------------------------------------------------------------------
// MShaderNode: the least the mesh asks of a node

ShaderFallbackMaker* MShaderNode::fallbackMaker = nullptr;
std::atomic<ShaderCameraMaker> MShaderNode::cameraMaker{nullptr};

MShaderNode::~MShaderNode()
{
    // The child table's storage belongs to the class; the references are ours.
    for (int32_t i = 0; i < childCount; ++i)
        if (MShaderNode* c = children[i]) {
            // The slot is emptied before the release, so code that runs when the child goes away
            // no longer finds it in this table.
            children[i] = nullptr;
            releaseCounted(c);
        }
}

void MShaderNode::reset() {}

uint32_t MShaderNode::shadingFlags()
{
    return 0;
}

uint32_t MShaderNode::sideFlags()
{
    return 0;
}

int32_t MShaderNode::parameterCode()
{
    return 0;
}

ToneMapper* MShaderNode::buildToneMapper(ShaderBuildContext& ctx)
{
    return fallbackMaker ? fallbackMaker->toneMapper(ctx) : nullptr;
}

camera* MShaderNode::buildCamera(ShaderBuildContext& ctx, MetaCamera& settings)
{
    // The pointer is read once into a local, so the test and the call see the same maker even if
    // one is installed in between.
    ShaderCameraMaker make = cameraMaker.load(std::memory_order_acquire);
    return make ? make(ctx, settings) : nullptr;
}

// buildTexture() is virtual, so a node that replaces just that method gets a background of its own
// texture here. The maker is tested first because without it a built texture could not be wrapped.
Surface* MShaderNode::buildBackground(ShaderBuildContext& ctx)
{
    if (!fallbackMaker)
        return nullptr;
    Texture* t = buildTexture(ctx);
    return t ? fallbackMaker->backgroundTexture(ctx, t) : nullptr;
}

Surface* MShaderNode::buildShading(ShaderBuildContext& ctx, bool asBackground)
{
    return asBackground ? buildBackground(ctx) : buildSurface(ctx);
}

Environment* MShaderNode::buildEnvironment(ShaderBuildContext& ctx)
{
    return fallbackMaker ? fallbackMaker->environment(ctx) : nullptr;
}

Mapping* MShaderNode::buildMapping(ShaderBuildContext&) { return nullptr; }

int32_t MShaderNode::processBitmap(Bitmap*, void*) { return 0; }

Texture* MShaderNode::buildTexture(ShaderBuildContext& ctx)
{
    return fallbackMaker ? fallbackMaker->texture(ctx) : nullptr;
}

Surface* MShaderNode::buildSurface(ShaderBuildContext& ctx)
{
    if (!fallbackMaker)
        return nullptr;
    return fallbackMaker->emission(ctx, buildTexture(ctx));
}

Blend* MShaderNode::buildBlend(ShaderBuildContext& ctx)
{
    return fallbackMaker ? fallbackMaker->blend(ctx) : nullptr;
}

Surface* MShaderNode::fallbackSurface(ShaderBuildContext& ctx)
{
    return fallbackMaker ? fallbackMaker->surface(ctx) : nullptr;
}

void MShaderNode::queryTexture(ShaderBuildContext&, Texture*&, uint32_t) {}

void MShaderNode::emissionInfo(EmitterInfo& out)
{
    out = EmitterInfo{};
}

uint32_t MShaderNode::requirementFlags()
{
    return 0;
}

MShaderNode* MShaderNode::asCamera() { return nullptr; }
MShaderNode* MShaderNode::query() { return nullptr; }
MShaderNode* MShaderNode::asTextureNode() { return nullptr; }
MShaderNode* MShaderNode::asSurfaceNode() { return nullptr; }
MShaderNode* MShaderNode::asToneMapperNode() { return nullptr; }
MShaderNode* MShaderNode::asLowLevel() { return nullptr; }
MShaderNode* MShaderNode::asExtractAlpha() { return nullptr; }
bool MShaderNode::isNeutralToneMapper() { return false; }
bool MShaderNode::hasAlpha(ShaderBuildContext&) { return false; }

// Answers a query from the cache pair the caller passes in, or by visiting children first to first
// + count - 1. Because date and answer are parameters, a subclass can keep a separate pair for a
// part of its children.
void MShaderNode::checkChildren(ChangeQuery& query, int32_t first, int32_t count, int64_t& date, uint8_t& answer)
{
    // A query that is already decided leaves the cache as it was: this node's children have not
    // been asked, so there is no answer to store.
    if (query.verdict() != ChangeQuery::Undecided)
        return;
    // A node reached again by a query of the same date replays its stored answer. An answer of 1
    // leaves the query undecided, so the caller goes on to its next child.
    if (date == query.date) {
        if (!answer)
            query.setVerdict(ChangeQuery::Changed);
        return;
    }
    // The range is clipped to childCount, and the walk ends at the first child that decides the
    // query.
    for (int32_t i = first; i < first + count && i < childCount && query.verdict() == ChangeQuery::Undecided; ++i)
        if (children[i])
            children[i]->check(query);
    date = query.date;
    answer = query.verdict() == ChangeQuery::Undecided ? 1 : 0;
}

void MShaderNode::check(ChangeQuery& query) { checkChildren(query, 0, childCount, checkedDate, unchangedAnswer); }

// The table must already have its size, as this method does not grow it. A null node empties the
// slot.
bool MShaderNode::setChild(int32_t i, MShaderNode* node)
{
    if (i < 0 || i >= childCount)
        return false;
    // The new child is retained before the old one is released. Setting the child that is already
    // there would otherwise drop its last reference and leave a dead pointer in the slot.
    if (node)
        node->retain();
    MShaderNode* old = children[i];
    children[i] = node;
    // Another child: an earlier change answer no longer holds.
    checkedDate = INT64_MIN;
    ++childGeneration;
    if (old)
        releaseCounted(old);
    return true;
}

static void retainNode(autoobject* o)
{
    if (o)
        o->retain();
}

// Points a counted slot at another object or at null. The new object is retained first and the
// slot is rewritten before the old one is released, so the slot holds a valid pointer while the
// old object's destructor runs. An equal value leaves the count alone.
template <class T>
static void replaceCounted(T*& slot, T* value)
{
    if (slot == value)
        return;
    retainNode(value);
    T* old = slot;
    slot = value;
    if (old)
        releaseCounted(old);
}

// ---------------------------------------------------------------------------
// Tags

Mesh::TagInfo::TagInfo() = default;

// reset() leaves the name and the clip node in place, so both are let go here.
Mesh::TagInfo::~TagInfo()
{
    reset();
    std::free(name);
    replaceCounted<MShaderNode>(clipNode, nullptr);
}

// One shared constant tag, built on the first call; the language makes that first construction
// happen once even with several threads.
const Mesh::TagInfo& Mesh::TagInfo::defaultTag()
{
    static const TagInfo tag;
    return tag;
}

// Puts the shading, displacement and smoothing settings back to their defaults. The name, clipNode
// and ownEmitter survive, so a tag can be given a new material without losing them.
void Mesh::TagInfo::reset()
{
    surface = nullptr;
    blend = nullptr;
    clipTexture = nullptr;
    replaceCounted<MShaderNode>(material, nullptr);
    replaceCounted<SurfaceSkyportals>(skyPortals, nullptr);
    displacementMap.release();
    tagNormals.release();
    displacementWeights.release();
    displacementCoords.release();
    // A cosine of 0.01 is an angle of about 89.4 degrees. It is below 1, so tagBuildFlags()
    // reports a freshly reset tag with bit 0x4.
    smoothingCos = 0.01f;
    displacementAmount = 1.0f;
    smoothingGroup = 0;
    tagFlags = 0;
}

// Surface, blend and clip texture are copied as plain pointers and gain no reference. Material,
// clip node and sky portals go through their setters, which count them, and the name is duplicated
// so both tags can free their own.
void Mesh::TagInfo::copyFrom(const TagInfo& o)
{
    if (&o == this)
        return;
    surface = o.surface;
    blend = o.blend;
    clipTexture = o.clipTexture;
    ownEmitter = o.ownEmitter;
    setName(o.name);
    setMaterial(o.material);
    displacementMap.assign(o.displacementMap);
    setClipNode(o.clipNode);
    setSkyPortals(o.skyPortals);
    tagNormals.assign(o.tagNormals);
    displacementWeights.assign(o.displacementWeights);
    displacementCoords.assign(o.displacementCoords);
    smoothingCos = o.smoothingCos;
    displacementAmount = o.displacementAmount;
    smoothingGroup = o.smoothingGroup;
    tagFlags = o.tagFlags;
}

void Mesh::TagInfo::setName(const char* text)
{
    // The copy is made before the old name is freed, so text may point at the tag's present name.
    // Null removes the name.
    char* copy = text ? duplicateString(text) : nullptr;
    std::free(name);
    name = copy;
}

void Mesh::TagInfo::setMaterial(MShaderNode* node)
{
    replaceCounted(material, node);
}

void Mesh::TagInfo::setClipNode(MShaderNode* node)
{
    replaceCounted(clipNode, node);
}

void Mesh::TagInfo::setSkyPortals(SurfaceSkyportals* portals)
{
    replaceCounted(skyPortals, portals);
}

void Mesh::TagInfo::setSmoothing(int32_t group, float angle)
{
    smoothingGroup = group;
    // The angle is in radians and is kept as its cosine: 0.5 gives about 0.878. Zero, a negative
    // angle or NaN gives exactly 1, which keeps bit 0x4 out of tagBuildFlags().
    smoothingCos = angle > 0.0f ? std::cos(angle) : 1.0f;
}

// Displacement needs coordinates, a map and an amount other than zero; a negative amount counts
// too.
bool Mesh::TagInfo::hasDisplacement() const
{
    return !displacementCoords.empty() && displacementAmount != 0.0f && !displacementMap.empty();
}

// A positive strength of the tag itself wins, and the material is then not asked.
void Mesh::TagInfo::emitter(EmitterInfo& out) const
{
    if (ownEmitter.strength > 0.0f) {
        out = ownEmitter;
        return;
    }
    // Cleared first, so a tag without a material answers strength 0 whatever the caller had in
    // out.
    out = EmitterInfo{};
    if (material)
        material->emissionInfo(out);
}

bool Mesh::TagInfo::isEmitter() const
{
    EmitterInfo e;
    emitter(e);
    return e.strength > 0.0f;
}

void Mesh::TagInfo::print(PGTextStream& s) const
{
    s.print("    ").print(" name: ").print(name && *name ? name : "<unnamed>");
    s.print(" material:").printInt32(material ? 1 : 0);
    s.print(" displace:").printInt32(hasDisplacement() ? 1 : 0);
    s.print(" smgroup: ").printInt32(smoothingGroup);
    // The number printed is the stored cosine, so 1 stands for no smoothing.
    s.print(" smangle:").printFloat(smoothingCos);
    s.endl(1);
}

// Adds derived bits to the tag's own flags and clears none: 0x4 for smoothing, 0x8 for
// displacement, 0x20 for a two-sided material. A tag with flags 0, cosine 0.01, no displacement
// and a two-sided material gives 0x24.
uint32_t tagBuildFlags(const Mesh::TagInfo& tag)
{
    uint32_t f = tag.tagFlags;
    if (tag.smoothingCos < 1.0f)
        f |= 0x4;
    if (tag.hasDisplacement())
        f |= 0x8;
    if (tag.material && (tag.material->sideFlags() & MShaderNode::SideTwoSided))
        f |= 0x20;
    return f;
}

Mesh::TagsHolder::~TagsHolder()
{
    clear();
    std::free(slots);
}

// Deletes the tags but keeps the slot array and its capacity for reuse. The slots still hold the
// old pointers afterwards, which is why at() nulls a slot when length grows over it again.
void Mesh::TagsHolder::clear()
{
    for (size_t i = 0; i < length; ++i)
        delete slots[i];
    length = 0;
    dropNameCache();
}

// Null means either an index out of range or a slot that has no tag yet; at() is the call that
// creates one.
Mesh::TagInfo* Mesh::TagsHolder::get(int64_t i) const
{
    if (i < 0 || uint64_t(i) >= length)
        return nullptr;
    return slots[i];
}

Mesh::TagInfo* Mesh::TagsHolder::at(int64_t i)
{
    if (i < 0 || i >= kMaxTags)
        return nullptr;
    if (size_t(i) >= capacity) {
        size_t c = capacity;
        // The capacity runs 1, 3, 7, 15 from an empty holder, so index 5 asks for 7 slots. Adding
        // one lets the doubling start from zero.
        while (c <= size_t(i))
            c = 2 * c + 1;
        // The result goes to a local first: when realloc fails, the old array is still owned by
        // slots and stays usable.
        TagInfo** p = static_cast<TagInfo**>(std::realloc(slots, c * sizeof(TagInfo*)));
        if (!p)
            return nullptr;
        std::memset(p + capacity, 0, (c - capacity) * sizeof(TagInfo*));
        slots = p;
        capacity = c;
    }
    if (size_t(i) >= length) {
        // Slots that come into use are emptied here, including those between the old length and i.
        // Without this, pointers left behind by clear() would be taken for live tags.
        for (size_t k = length; k <= size_t(i); ++k)
            slots[k] = nullptr;
        length = size_t(i) + 1;
        dropNameCache();
    }
    if (!slots[i]) {
        slots[i] = new (std::nothrow) TagInfo();
        dropNameCache();
    }
    return slots[i];
}

namespace {
// Counts the names put into caches by the calling thread, summed over the holders and over
// repeated builds.
thread_local uint64_t namesCachedCount = 0;
}  // namespace

uint64_t Mesh::TagsHolder::namesCached() { return namesCachedCount; }

void Mesh::TagsHolder::dropNameCache()
{
    std::free(nameEntries);
    std::free(nameSorted);
    nameEntries = nullptr;
    nameSorted = nullptr;
    nameCount = 0;
    nameCacheBuilt = false;
}

// Builds the sorted name index on the first lookup after a change. Tags without a name, or with an
// empty one, are left out and cannot be found by indexOf().
bool Mesh::TagsHolder::buildNameCache() const
{
    if (nameCacheBuilt)
        return true;
    size_t n = 0;
    for (size_t i = 0; i < length; ++i)
        if (slots[i] && slots[i]->name && *slots[i]->name)
            ++n;
    if (n) {
        nameEntries = static_cast<NameEntry*>(std::malloc(n * sizeof(NameEntry)));
        nameSorted = static_cast<NameEntry**>(std::malloc(n * sizeof(NameEntry*)));
        if (!nameEntries || !nameSorted) {
            std::free(nameEntries);
            std::free(nameSorted);
            nameEntries = nullptr;
            nameSorted = nullptr;
            return false;
        }
        size_t k = 0;
        for (size_t i = 0; i < length; ++i)
            if (slots[i] && slots[i]->name && *slots[i]->name) {
                // The entry borrows the tag's string instead of copying it. A tag that is renamed
                // or deleted makes the index stale, so dropNameCache() has to run before the next
                // lookup.
                nameEntries[k] = NameEntry{slots[i]->name, int64_t(i)};
                nameSorted[k] = &nameEntries[k];
                ++k;
            }
        namesCachedCount += n;
        static_assert(offsetof(NameEntry, name) == 0, "a name entry starts with its name");
        sortByName(reinterpret_cast<NamedRecord**>(nameSorted), n);
    }
    // With no named tags nothing is allocated, yet the index counts as built, so the slots are not
    // scanned again for each lookup.
    nameCount = n;
    nameCacheBuilt = true;
    return true;
}

// A binary search over the sorted names. When several tags share a name, the answer is the one the
// search meets first, which need not be the lowest index.
int64_t Mesh::TagsHolder::indexOf(const char* name, int64_t notFound) const
{
    if (!buildNameCache())
        return notFound;
    size_t lo = 0, hi = nameCount;
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        int c = compareStrings(nameSorted[mid]->name, name);
        if (c == 0)
            return nameSorted[mid]->index;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return notFound;
}

// Copies tag by tag and keeps the slot numbers. When memory runs out it returns false, with the
// tags copied so far still in place.
bool Mesh::TagsHolder::copyFrom(const TagsHolder& other)
{
    if (&other == this)
        return true;
    clear();
    for (size_t i = 0; i < other.length; ++i) {
        if (!other.slots[i]) {
            // An empty source slot must stay empty at the same number. at() is used to extend
            // length, and the tag it creates on the way is deleted again just below.
            if (i >= length && !at(int64_t(i)))
                return false;
            delete slots[i];
            slots[i] = nullptr;
            continue;
        }
        TagInfo* t = at(int64_t(i));
        if (!t)
            return false;
        t->copyFrom(*other.slots[i]);
    }
    dropNameCache();
    return true;
}

bool Mesh::TagsHolder::anyEmitter() const
{
    for (size_t i = 0; i < length; ++i)
        if (slots[i] && slots[i]->isEmitter())
            return true;
    return false;
}

Mesh::SurfaceSkyportals::~SurfaceSkyportals()
{
    for (size_t i = 0; i < count; ++i)
        std::free(entries[i].name);
    std::free(entries);
}

bool Mesh::SurfaceSkyportals::add(const char* name, int32_t which, float weight)
{
    if (count == capacity) {
        size_t c = capacity < 2 ? 2 : capacity * 2;
        // The capacity goes 2, 4, 8. A failed realloc leaves the old entries and count valid, and
        // the new portal is not added.
        Entry* p = static_cast<Entry*>(std::realloc(entries, c * sizeof(Entry)));
        if (!p)
            return false;
        entries = p;
        capacity = c;
    }
    entries[count++] = Entry{duplicateString(name), which, weight};
    return true;
}

// ---------------------------------------------------------------------------
// VmapTable

int Mesh::VmapTable::NameOrder::operator()(const Entry* a, const Entry* b) const
{
    return compareStrings(a->name, b->name);
}

// Both lists hold the same entry pointers, so the entries are freed through one of them.
Mesh::VmapTable::~VmapTable()
{
    for (size_t i = 0; i < order.count; ++i) {
        std::free(order.items[i]->name);
        delete order.items[i];
    }
}

Mesh::VmapTable::Entry* Mesh::VmapTable::find(const char* name) const
{
    // The probe borrows the caller's string because the ordering compares names alone; the cast is
    // sound as nothing writes through it.
    Entry probe{const_cast<char*>(name), ObjectRef()};
    int64_t k = sorted.find(&probe);
    probe.name = nullptr;
    return k < 0 ? nullptr : sorted.items[k];
}

// A name that is not found releases out, so the caller cannot mistake an earlier map for the
// answer.
void Mesh::VmapTable::get(ObjectRef& out, const char* name) const
{
    Entry* e = find(name);
    if (e)
        out.assign(e->map);
    else
        out.release();
}

void Mesh::VmapTable::remove(Entry* e)
{
    // This search compares names, so it has to come before the name is freed. Names are unique in
    // the table because set() reuses an existing entry.
    int64_t k = sorted.find(e);
    if (k >= 0)
        sorted.removeAt(size_t(k));
    for (size_t i = 0; i < order.count; ++i)
        if (order.items[i] == e) {
            order.removeAt(i);
            break;
        }
    std::free(e->name);
    delete e;
}

// An empty map removes the name, which succeeds even when the name was not there. A known name
// keeps its place in the order and gets the new map; a new one goes to the end.
bool Mesh::VmapTable::set(const ObjectRef& map, const char* name)
{
    Entry* e = find(name);
    if (map.empty()) {
        if (e)
            remove(e);
        return true;
    }
    if (e) {
        e->map.assign(map);
        return true;
    }
    e = new (std::nothrow) Entry{duplicateString(name ? name : ""), ObjectRef()};
    // Room in the ordered list is secured before the entry goes into the sorted one. The append
    // below then needs no memory, and a failure here leaves the entry in neither list.
    if (!e || !e->name || !order.growIfFull() || !sorted.insertSorted(e)) {
        if (e) {
            std::free(e->name);
            delete e;
        }
        return false;
    }
    order.append(e);
    e->map.assign(map);
    return true;
}

void Mesh::VmapTable::dropUnshared()
{
    // Runs backwards because remove() closes the gap: entries after i have been looked at already,
    // and those before it keep their index.
    for (size_t i = order.count; i-- > 0;) {
        Entry* e = order.items[i];
        bool unshared;
        // A count of 1 means the table's own reference is the last one. A direct reference is
        // counted on the object, any other on its holder slot.
        if (e->map.isDirect())
            unshared = e->map.targetObject() && e->map.targetObject()->useCount() == 1;
        else
            unshared = e->map.ptr && static_cast<SharedHolderSlot*>(e->map.ptr)->useCount == 1;
        if (unshared)
            remove(e);
    }
}


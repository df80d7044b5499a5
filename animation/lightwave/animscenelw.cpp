/*
 * Keeps a LightWave scene in step with its source, from reading the file to updating each frame.
 * loadFile() reads the text, and loadText() resets the old scene and hands the text to load() or
 * parseLwsc(). updateFrame() carries out pending reloads, lets a host prepare, builds the item
 * tables, resolves instancing and loads clip images before the base class updates the objects.
 * Items are found by an id that packs type and index; adding or removing an object drops the
 * tables, and lookups then search the scene itself. The globals are counted here but stay out of
 * the scene until attachGlobals() puts them in.
 */
#include "animation/lightwave/animscenelw.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "animation/lightwave/lwcoretools.h"
#include "animation/lightwave/lwo2records.h"
#include "animation/lightwave/lwplugindata.h"
#include "core/cextfs.h"
#include "image/bitmap.h"
#include "core/pathlist.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "engine/lightwavehost.h"
#include "engine/zinstance.h"
#include "raytrace/scene/objectholder.h"
#include "render/scene.h"
#include "shading/colour/tonemappers.h"
#include "shading/environment/backgrounds.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/nodes/shadernodes.h"

namespace {

AnimSceneSeam* makeScene(zinstance* owner) { return new (std::nothrow) AnimSceneLW(owner); }

// Null for scene objects that are not LightWave items, such as the globals, and for a null
// pointer, so callers can pass a failed lookup straight through.
AnimObjectLwBase* asItem(AnimObject* o) { return dynamic_cast<AnimObjectLwBase*>(o); }

// Retains the new object before releasing the old one: when both are the same object and the slot
// holds its last count, the other order would destroy it before it is stored again.
template <class T>
void replaceCounted(T*& slot, T* fresh)
{
    if (fresh) fresh->retain();
    if (slot) releaseCounted(slot);
    slot = fresh;
}

}  // namespace

// ---------------------------------------------------------------- frame ranges

frame_server::subrange parseFrameRange(const char* piece)
{
    // The comma ends the piece, because the caller passes the rest of the whole list. In "5,30-25"
    // the dash lies behind the comma, so the result is 5 to 5; "30-25" comes back as 25 to 30. For
    // "-5-10" the leading sign is skipped and the second dash separates, giving -5 to 10.
    char* end = nullptr;
    long a = std::strtol(piece, &end, 10);
    long b = a;
    const char* dash = std::strchr(piece, '-');
    const char* comma = std::strchr(piece, ',');
    // A '-' right at the start is a sign, not the separator.
    while (dash && dash == piece + std::strspn(piece, " \t")) dash = std::strchr(dash + 1, '-');
    if (dash && (!comma || dash < comma)) b = std::strtol(dash + 1, nullptr, 10);
    if (b < a) std::swap(a, b);
    return {int32_t(a), int32_t(b)};
}

void frame_server::setArbitraryRanges(const char* text)
{
    if (!text || !*text || rangeType != 1) return;
    // Each turn parses at p and then jumps past the next comma; a trailing comma leaves p on the
    // terminator and ends the loop. "10-20,5,30-25" adds 10-20, 5-5 and 25-30, so first becomes 5
    // and last 30. Pieces are appended, so ranges already present count towards the span too.
    for (const char* p = text; p && *p;) {
        subranges.push_back(parseFrameRange(p));
        p = std::strchr(p, ',');
        if (p) ++p;
    }
    if (subranges.empty()) return;
    first = subranges[0].first;
    last = subranges[0].last;
    for (const subrange& r : subranges) {
        first = std::min(first, r.first);
        last = std::max(last, r.last);
    }
    step = 1;
}

// ---------------------------------------------------------------- globals

AnimSceneLW::Ambient::Ambient(AnimScene* scene) : AnimObject(scene) { setName("lw:ambient"); }

AnimSceneLW::Ambient::~Ambient()
{
    if (color) releaseCounted(color);
}

void AnimSceneLW::Ambient::setColorEnvelope(Envelope3* e) { replaceCounted(color, e); }

// The default intensity of -1 builds nothing until a scene or script sets a positive one, yet the
// object still counts as built. The colour is white without an envelope. It is scaled before tone
// mapping because toneMapLightColour() divides by the same intensity.
bool AnimSceneLW::Ambient::buildGeometry(AnimUpdateContext& c)
{
    if (intensity > 0 && c.renderScene) {
        c.notifyChange(17);
        float rgb[3] = {1, 1, 1};
        if (color) color->evaluateVector(scene() ? scene()->time : 0.0f, rgb);
        for (float& v : rgb) v *= intensity;
        if (auto* lw = dynamic_cast<AnimSceneLW*>(scene())) lw->toneMapLightColour(rgb, intensity);
        // A light is added only when the mean of the mapped channels is positive: a colour of
        // (0.2, 0.4, 0.6) at intensity 0.5, left unmapped, gives (0.1, 0.2, 0.3) with mean 0.2 and
        // passes, while black adds none.
        if ((rgb[0] + rgb[1] + rgb[2]) / 3 > 0 && c.renderScene->setAmbientLight(rgb, "lw:ambient"))
            setGroup(findGroupFor(c, "lw:ambient"));
    }
    state |= stateBuilt;
    return true;
}

void AnimSceneLW::Ambient::clearGeometry(AnimUpdateContext& c)
{
    // The change is announced only if a group is held, so clearing an ambient light that never lit
    // anything reports nothing.
    if (heldGroup()) {
        c.notifyChange(17);
        setGroup(nullptr);
    }
    AnimObject::clearGeometry(c);
}

AnimSceneLW::Backdrop::Backdrop(AnimScene* scene) : AnimGlobalHandler(scene) { setName("lw:backdrop"); }
AnimSceneLW::Backdrop::~Backdrop() = default;

// The node returned is the sky itself or, when the tone reference holds a shader node, a filter
// wrapped around it. The pointer written to skyOut carries no count of its own, so a caller should
// use it only while it holds the returned node, and not at all when null is returned.
MShaderNode* AnimSceneLW::Backdrop::createNode(MShaderNode** skyOut) const
{
    auto rgba = [](const Vec3f& v) { return Rgba{v.x, v.y, v.z, 1.0f}; };
    // The gradient takes its colours in the order sky, ground, zenith, nadir, which is not the
    // order of the array; a solid backdrop uses the first colour alone.
    MBackgroundSky* sky = solidBackdrop ? new (std::nothrow) MBackgroundSky(rgba(colors[0]))
                                        : new (std::nothrow) MBackgroundSky(rgba(colors[2]), rgba(colors[3]),
                                                                            rgba(colors[1]), rgba(colors[4]),
                                                                            Vec3f{0, 1, 0}, skySqueeze, groundSqueeze);
    if (!sky) return nullptr;
    sky->retain();
    if (skyOut) *skyOut = sky;
    auto* toneNode = dynamic_cast<MShaderNode*>(tone.targetObject());
    if (!toneNode) return sky;
    MFilterToneMap* filter = new (std::nothrow) MFilterToneMap(sky, toneNode);
    if (filter) filter->retain();
    // Drops the count taken above, whether or not the filter could be made; the caller's count is
    // then on the filter.
    releaseCounted(sky);
    return filter;
}

bool AnimSceneLW::Backdrop::buildGeometry(AnimUpdateContext& c)
{
    c.notifyChange(17);
    MShaderNode* skyNode = nullptr;
    MShaderNode* node = createNode(&skyNode);
    if (!node) return false;
    // nodeRef takes over from the count createNode() handed out, keeping the node alive through
    // installBackground() and letting go when the function returns.
    ObjectRef nodeRef;
    nodeRef.assignCounted(node);
    releaseCounted(node);
    installBackground(c, c.renderScene ? groupFor(c, "lw:backdrop", false, true) : nullptr, node,
                      dynamic_cast<MBackground*>(skyNode));
    state |= stateBuilt;
    return true;
}

AnimSceneLW::Environment::Environment(AnimScene* scene) : AnimObject(scene) { setName("lw:environment"); }

bool AnimSceneLW::Environment::buildGeometry(AnimUpdateContext& c)
{
    if (!c.environment) return false;
    c.notifyChange(17);
    // The host's environment joins the collection when the engine runs
    // inside LightWave; from a file there is none.
    state |= stateBuilt;
    return true;
}

// ---------------------------------------------------------------- camera settings

namespace {

bool hasPixels(const ObjectRef& ref)
{
    auto* b = dynamic_cast<Bitmap*>(ref.targetObject());
    // The product is formed in 64 bits: 65536 by 65536 pixels would wrap to 0 in 32 bits and pass
    // for an empty image.
    return b && uint64_t(b->width()) * uint64_t(b->height()) > 0;
}

}  // namespace

void AnimSceneLW::CameraSettings::setBokeh(const ObjectRef& image)
{
    if (hasPixels(image)) bokeh.assign(image);
    else bokeh.release();
}

// The two maps are judged separately, so an empty one clears its own slot and leaves the other as
// given.
void AnimSceneLW::CameraSettings::setCastMaps(const ObjectRef& positions, const ObjectRef& directions)
{
    if (hasPixels(positions)) castPositions.assign(positions);
    else castPositions.release();
    if (hasPixels(directions)) castDirections.assign(directions);
    else castDirections.release();
}

// ---------------------------------------------------------------- the scene

AnimSceneLW::AnimSceneLW(zinstance* owner) : AnimScene(owner), pluginData(new SurfaceExtHolder())
{
    // pluginDataRef holds the count; pluginData is a plain pointer to the same holder for direct
    // access.
    pluginDataRef.assignCounted(pluginData);
    // The default item has to exist before resetGlobals(), which makes it the current item. It is
    // never added to the scene, so its count is held here until the destructor.
    defaultItem = new AnimObjectLw(this);
    defaultItem->retain();
    resetGlobals();
}

AnimSceneLW::~AnimSceneLW()
{
    // The host must not call services that go with the scene.
    if (toolsHost && toolsHost == host()) toolsHost->setCoreTools(nullptr);
    clearItemTables();
    releaseCounted(defaultItem);
    for (AnimObject* g : std::initializer_list<AnimObject*>{ambient, backdrop, environmentItem})
        if (g) releaseCounted(g);
}

void AnimSceneLW::install() { AnimSceneSeam::setFactory(&makeScene); }

// Dividing first lets the mapper see the bare colour, so its curve does not depend on the strength
// of the light. With intensity 2, (2, 1, 0.5) is mapped as (1, 0.5, 0.25) and the result is
// doubled again. The test is written as a negated comparison so that a NaN intensity also leaves
// the colour alone.
void AnimSceneLW::toneMapLightColour(float rgb[3], double intensity) const
{
    auto* node = dynamic_cast<MShaderNode*>(lightTone.targetObject());
    if (!node || !(intensity > 0) || node->isNeutralToneMapper()) return;
    MultiAllocator<char> pool(4096, 0);
    ShaderBuildContext ctx(0, &pool, ShaderBuildSettings{});
    ToneMapper* tone = node->buildToneMapper(ctx);
    if (!tone || tone->isLinear()) return;
    for (int i = 0; i < 3; ++i) rgb[i] = float(rgb[i] / intensity);
    tone->mapRgb(rgb);
    for (int i = 0; i < 3; ++i) rgb[i] = float(rgb[i] * intensity);
}

LightWaveHostModule* AnimSceneLW::host() const
{
    zinstance* z = instance();
    return z ? z->lightWavePortModule() : nullptr;
}

LwCoreTools* AnimSceneLW::hostCoreTools()
{
    LightWaveHostModule* h = host();
    if (!h) return nullptr;
    if (!coreTools.targetObject()) {
        auto* tools = new (std::nothrow) LwCoreTools();
        if (!tools) return nullptr;
        coreTools.assignCounted(tools);
    }
    auto* tools = static_cast<LwCoreTools*>(coreTools.targetObject());
    // toolsHost remembers who was given the tools, so repeated calls cost the host nothing, while
    // a different host gets the same tools object handed over once.
    if (toolsHost != h) {
        h->setCoreTools(tools);
        toolsHost = h;
    }
    return tools;
}

// Runs from the constructor, where the three globals are still null, and at the end of
// clearObjects(). Old globals are taken out of the scene before their count is released. The new
// ones are counted but not yet in the scene.
void AnimSceneLW::resetGlobals()
{
    currentItem = defaultItem;
    currentCamera = nullptr;
    framesPerSecond = 50.0f;
    instanceOptions = 1;
    blurLength = 0;
    lightTone.release();
    rayRecursionLimit = 10;
    for (AnimObject* g : std::initializer_list<AnimObject*>{ambient, backdrop, environmentItem})
        if (g) {
            if (g->inScene()) AnimScene::removeObject(g);
            releaseCounted(g);
        }
    ambient = new Ambient(this);
    backdrop = new Backdrop(this);
    environmentItem = new Environment(this);
    for (AnimObject* g : std::initializer_list<AnimObject*>{ambient, backdrop, environmentItem}) g->retain();
}

// The light pointers stored beside the items go as well, so they have to be set again once the
// tables are rebuilt.
void AnimSceneLW::clearItemTables()
{
    for (auto& t : itemTables) t.clear();
    tablesBuilt = false;
}

void AnimSceneLW::clearChangeFlags()
{
    AnimScene::clearChangeFlags();
    // The whole word is replaced, not just the change bits: pending reload requests and the motion
    // blur and region bits are dropped, leaving lwDirectLoader and lwFakePhotons (0x2 and 0x4000).
    lwFlags = lwFlagsDefault;
}

// Nothing changes here when the base refuses the object. A LightWave item becomes the current one,
// whereas adding a global leaves the current item as it was.
bool AnimSceneLW::addObject(AnimObject* object)
{
    if (!AnimScene::addObject(object)) return false;
    clearItemTables();
    if (AnimObjectLwBase* item = asItem(object)) currentItem = item;
    return true;
}

// Tables and current pointers let go of the object before the base removes it, since that may give
// up its last count. The current item falls back to the default item and so is not left null.
void AnimSceneLW::removeObject(AnimObject* object)
{
    clearItemTables();
    if (object == currentItem) currentItem = defaultItem;
    if (object == currentCamera) currentCamera = nullptr;
    AnimScene::removeObject(object);
}

void AnimSceneLW::clearObjects()
{
    AnimScene::clearObjects();
    clearItemTables();
    // clipTable holds plain pointers into the clips owned by this list, so the two have to be
    // emptied together.
    clips.clear();
    clipTable.clear();
    clipCount = 0;
    clipIndexBase = 0;
    if (pluginData) pluginData->clearAll();
    frames.clear();
    fileName.clear();
    resetGlobals();
}

void AnimSceneLW::reset()
{
    // The globals join the scene when a scene file is read: a scripted
    // animation keeps the background and ambient light its script set.
    clearAllGeometry();
    clearObjects();
}

int32_t AnimSceneLW::loadScene(const char* text, const char* name)
{
    // Pending requests are withdrawn because the next updateFrame() would otherwise act on them
    // and replace the text loaded here.
    lwFlags &= ~uint32_t(lwReload | lwHostReload);
    return loadText(text, name, 1);
}

// The constant envelope carries the colour, and intensity 1 passes it on unscaled. Setting the
// intensity matters, as the default of -1 would keep the light from being built. Whether the
// ambient object is in the scene is left to attachGlobals().
void AnimSceneLW::setAmbientColor(double r, double g, double b)
{
    markGlobalsDirty();
    auto* e = new Envelope3();
    const double v[3] = {r, g, b};
    e->setConstant(v);
    ambient->setColorEnvelope(e);
    ambient->intensity = 1;
}

// When the host has a store, its answer is final, even if null; the scene's own holder is asked
// only without a host or when the host has no store.
SurfaceExtLinkable* AnimSceneLW::findPluginData(uint64_t key, int32_t kind)
{
    if (LightWaveHostModule* h = host())
        if (auto* store = static_cast<SurfaceExtHolder*>(h->pluginData())) return store->find(key, kind);
    return pluginData ? pluginData->find(key, kind) : nullptr;
}

// Makes the scene match the mask in both directions: 5 puts ambient and environment in and takes
// the backdrop out. Globals already in the wanted state are left untouched, so repeating a call
// changes nothing.
void AnimSceneLW::attachGlobals(uint32_t mask)
{
    AnimObject* globals[3] = {ambient, backdrop, environmentItem};
    for (int i = 0; i < 3; ++i) {
        if (!globals[i]) continue;
        if (mask & (1u << i)) {
            if (!globals[i]->inScene()) addObject(globals[i]);
        } else if (globals[i]->inScene()) {
            globals[i]->detach(nullptr);
            removeObject(globals[i]);
        }
    }
}

// Mode 0 clears both flags, mode 2 sets both, and another non-zero mode sets only lwLimitedRegion.
// The rectangle is stored in every case, even when the region is switched off.
void AnimSceneLW::setLimitedRegion(int32_t mode, double left, double top, double right, double bottom)
{
    lwFlags = mode ? lwFlags | lwLimitedRegion : lwFlags & ~uint32_t(lwLimitedRegion);
    lwFlags = mode == 2 ? lwFlags | lwRegionMode2 : lwFlags & ~uint32_t(lwRegionMode2);
    region[0] = left, region[1] = top, region[2] = right, region[3] = bottom;
}

// A type of 0 or less selects items of every type; 1 selects those whose id type is 2, and so on.
// The visibility filter needs a host and is ignored without one. Surfaces are always marked,
// geometry too unless surfacesOnly is exactly 1.
void AnimSceneLW::invalidateItems(int32_t type, bool hostVisibleOnly, int32_t surfacesOnly)
{
    LightWaveHostModule* h = hostVisibleOnly ? host() : nullptr;
    forEachItem([&](AnimObjectLwBase& item) {
        if (type > 0 && lwItemType(item.itemId) != uint32_t(type + 1)) return;
        if (h && !h->itemVisible(item.itemId)) return;
        item.setSurfaceDirty(true);
        if (surfacesOnly != 1) item.setGeometryDirty(true);
    });
}

void AnimSceneLW::markGlobalsDirty()
{
    for (AnimObject* g : std::initializer_list<AnimObject*>{ambient, backdrop, environmentItem})
        if (g) {
            g->setGeometryDirty(true);
            g->setSurfaceDirty(true);
        }
}

AnimObjectLwBase* AnimSceneLW::createItem(uint64_t id, uint32_t flags)
{
    AnimObjectLwBase* item = nullptr;
    switch (lwItemType(id)) {
    case lwItemObject:
        item = flags & 1 ? static_cast<AnimObjectLwBase*>(new (std::nothrow) AnimNullLw(this))
                         : new (std::nothrow) AnimMeshLw(this);
        break;
    case lwItemLight: item = new (std::nothrow) AnimLwLight(this); break;
    case lwItemCamera: item = new (std::nothrow) ae_camera(this); break;
    case lwItemBone: item = new (std::nothrow) AnimBoneLw(this); break;
    default: return nullptr;
    }
    if (!item) return nullptr;
    // The id is set before the item joins the scene, so that addObject() already sees it under its
    // final name, which findItem() searches for while no tables exist. If the scene refuses the
    // item, it is deleted here.
    item->setItemId(id);
    if (!addObject(item)) {
        delete item;
        return nullptr;
    }
    return item;
}

// An unknown id, or one of an item that is not a camera, keeps the current choice.
void AnimSceneLW::selectCamera(uint64_t id)
{
    if (AnimObjectLwBase* item = findItem(id))
        if (ae_camera* c = item->asCamera()) currentCamera = c;
}

ae_camera* AnimSceneLW::activeCamera()
{
    if (currentCamera) return currentCamera;
    AnimObjectLwBase* first = itemByTypeIndex(0, 2);
    return first ? first->asCamera() : nullptr;
}

// Finds the first mesh or instancing null, in scene order, that a name refers to. A closing
// "(...)" and the blanks before it are cut, so "Tree (3)" searches for "Tree"; "(3)" alone stays,
// as nothing would be left. A '|' stands for ':'. The match is a prefix followed by the end or
// white space: "Tree" finds "Tree (1)" but neither "Treehouse" nor "Tree:Layer1".
AnimObjectLwBase* AnimSceneLW::findObjectByName(const char* name, bool meshes, bool instancingNulls)
{
    if (!name) return nullptr;
    std::string wanted = name;
    const size_t n = wanted.size();
    if (n > 2 && wanted[n - 1] == ')') {
        size_t open = wanted.rfind('(');
        if (open != std::string::npos && open > 0) {
            bool text = false;
            for (size_t i = 0; i < open; ++i) text = text || wanted[i] != ' ';
            if (text) {
                size_t cut = open;
                while (cut > 0 && wanted[cut - 1] == ' ') --cut;
                wanted.resize(cut);
            }
        }
    }
    std::replace(wanted.begin(), wanted.end(), '|', ':');
    for (AnimObject* o : objects()) {
        AnimObjectLwBase* item = asItem(o);
        if (!item) continue;
        AnimNullLw* null = item->asNullOrMesh();
        const bool candidate = (meshes && item->asMesh()) || (instancingNulls && null && null->instanceSource);
        if (!candidate) continue;
        const char* s = item->sourceName.c_str();
        if (std::strncmp(s, wanted.c_str(), wanted.size()) != 0) continue;
        const char next = s[wanted.size()];
        if (next == 0 || next == ' ' || next == '\t' || next == '\n' || next == '\f' || next == '\r') return item;
    }
    return nullptr;
}

// With tables built, a miss is final for types 1 to 4; otherwise the object is looked up by the
// name derived from its id.
AnimObjectLwBase* AnimSceneLW::findItem(uint64_t id)
{
    const uint32_t type = lwItemType(id);
    if (tablesBuilt && type >= 1 && type <= 4) {
        auto it = itemTables[type - 1].find(uint32_t(id & 0x0FFFFFFF));
        return it == itemTables[type - 1].end() ? nullptr : it->second.item;
    }
    return asItem(findObject(lwItemName(id).c_str()));
}

AnimObjectLwBase* AnimSceneLW::findItemByIndex(int32_t type, uint32_t index)
{
    // The type, counted from 0 here, goes into the id one higher and above the 28 index bits: type
    // 1 with index 5 gives 0x20000005. Higher bits of the index are cut off so they cannot change
    // the type.
    return findItem(uint64_t(uint32_t(type + 1) << 28 | (index & 0x0FFFFFFF)));
}

// With tables the index is the one stored in the id; without them it counts the items of that type
// in scene order. Both give the same item when ids are numbered from 0 in that order. The counter
// advances only on items of the wanted type, because the tests before it stop the expression
// early.
AnimObjectLwBase* AnimSceneLW::itemByTypeIndex(uint32_t index, int32_t type)
{
    if (type < 0 || type > 3) return nullptr;
    if (tablesBuilt) {
        auto it = itemTables[type].find(index);
        return it == itemTables[type].end() ? nullptr : it->second.item;
    }
    uint32_t seen = 0;
    for (AnimObject* o : objects()) {
        AnimObjectLwBase* item = asItem(o);
        if (item && lwItemType(item->itemId) == uint32_t(type + 1) && seen++ == index) return item;
    }
    return nullptr;
}

AnimObjectLwBase* AnimSceneLW::findBySourceName(const char* name)
{
    for (AnimObject* o : objects())
        if (AnimObjectLwBase* item = asItem(o))
            if (name && std::strcmp(item->sourceName.c_str(), name) == 0) return item;
    return nullptr;
}

AnimObjectLwBase* AnimSceneLW::findBySourceNameLoose(const char* name)
{
    if (!name) return nullptr;
    // These endings are ones uniqueSourceNames() can add, tried after the exact name. "Tank" is
    // thus still found once it has become "Tank (1)" or "Tank:Layer1".
    for (const char* suffix : {"", " (1)", ":Layer1", ":Layer1 (1)"})
        if (AnimObjectLwBase* item = findBySourceName((std::string(name) + suffix).c_str())) return item;
    return nullptr;
}

void AnimSceneLW::forEachItem(const std::function<void(AnimObjectLwBase&)>& visitor)
{
    // The walk runs over a copy, so a visitor may change the scene's list without upsetting it. It
    // must not destroy objects still to be visited, since the copy takes no counts.
    std::vector<AnimObject*> all = objects();
    for (AnimObject* o : all)
        if (AnimObjectLwBase* item = asItem(o)) visitor(*item);
}

// Tables that are still valid are kept, and with them the lights stored between frames. When two
// items share an id, the later one in the scene takes the entry.
void AnimSceneLW::buildItemTables()
{
    if (tablesBuilt) return;
    for (auto& t : itemTables) t.clear();
    for (AnimObject* o : objects()) {
        AnimObjectLwBase* item = asItem(o);
        const uint32_t type = item ? lwItemType(item->itemId) : 0;
        if (type >= 1 && type <= 4) itemTables[type - 1][uint32_t(item->itemId & 0x0FFFFFFF)].item = item;
    }
    tablesBuilt = true;
}

// Reads the tables directly, without falling back to a search, so the result is null until
// buildItemTables() has run and setLightOfItem() has stored a light.
Light* AnimSceneLW::lightOfItem(uint32_t index) const
{
    auto it = itemTables[1].find(index);
    return it == itemTables[1].end() ? nullptr : it->second.light;
}

void AnimSceneLW::setLightOfItem(uint32_t index, Light* light)
{
    auto it = itemTables[1].find(index);
    if (it != itemTables[1].end() && it->second.item) it->second.light = light;
}

std::string AnimSceneLW::describeActorOf(uint64_t id)
{
    AnimObjectLwBase* item = findItem(id);
    return item ? item->describeActor() : std::string();
}

AnimMeshLw* AnimSceneLW::currentMesh() { return currentItem ? currentItem->asMesh() : nullptr; }

// A non-empty host setting decides by itself; otherwise the host's version has to be at least 9000
// and lwDirectLoader has to be set.
bool AnimSceneLW::clipsFromHost() const
{
    LightWaveHostModule* h = host();
    if (!h) return false;
    if (h->setting() && *h->setting()) return true;
    return h->version() >= 9000 && (lwFlags & lwDirectLoader);
}

// Works in two passes. Layered items sharing a name first get their layer added: two "Tank" items
// on layers 1 and 2 become "Tank:Layer1" and "Tank:Layer2", and a layer named "Gun" gives
// "Tank:Gun". Names that still coincide are then numbered in scene order, so three plain "Tank"
// items end as "Tank (1)", "Tank (2)" and "Tank (3)". Names without a duplicate stay as they are.
void AnimSceneLW::uniqueSourceNames()
{
    std::vector<AnimObjectLwBase*> items;
    for (AnimObject* o : objects()) {
        // Marks of an earlier call are cleared, since a marked item is passed over as a partner in
        // the first pass.
        o->nameDone = 0;
        if (AnimObjectLwBase* item = asItem(o)) items.push_back(item);
    }
    auto layered = [](AnimObjectLwBase* i) { return i->layerNumber() > 0 || i->layerNameOrNull(); };
    auto layerText = [](AnimObjectLwBase* i) {
        std::string base = i->sourceName.c_str();
        if (const char* n = i->layerNameOrNull()) return base + ":" + n;
        return base + ":Layer" + std::to_string(i->layerNumber());
    };
    for (size_t a = 0; a < items.size(); ++a) {
        AnimObjectLwBase* A = items[a];
        if (!layered(A) || A->sourceName.isEmpty()) continue;
        bool found = false;
        for (size_t b = a + 1; b < items.size(); ++b) {
            AnimObjectLwBase* B = items[b];
            if (!layered(B) || B->nameDone || std::strcmp(A->sourceName.c_str(), B->sourceName.c_str()) != 0) continue;
            B->nameDone = 1;
            B->setSourceName(layerText(B).c_str());
            found = true;
        }
        if (found) A->setSourceName(layerText(A).c_str());
    }
    for (size_t a = 0; a < items.size(); ++a) {
        AnimObjectLwBase* A = items[a];
        if (A->sourceName.isEmpty()) continue;
        // The name is copied because the item itself is renamed only after its duplicates are
        // found and numbered; the first of them gets 2, leaving 1 for this item.
        const std::string name = A->sourceName.c_str();
        int n = 1;
        for (size_t b = a + 1; b < items.size(); ++b)
            if (name == items[b]->sourceName.c_str())
                items[b]->setSourceName((name + " (" + std::to_string(++n) + ")").c_str());
        if (n > 1) A->setSourceName((name + " (1)").c_str());
    }
}

void AnimSceneLW::resolveInstancing()
{
    LightWaveHostModule* h = host();
    // Uses are counted afresh on each call, and a mesh may be the target of items before or after
    // it. All counts therefore go to zero in a separate walk before the next one adds to them.
    forEachItem([](AnimObjectLwBase& item) {
        if (AnimMeshLw* m = item.asMesh()) {
            m->instanceCount = 0;
            m->meshInstanceFlags = 0;
        }
    });
    forEachItem([&](AnimObjectLwBase& item) {
        AnimNullLw* null = item.asNullOrMesh();
        if (!null) return;
        // Items the host builds itself take no part, neither as instances nor as targets on their
        // own account.
        if (h && h->buildsItem(item.itemId)) return;
        // A null whose source name leads to a mesh becomes an instance of it and is finished; its
        // target id is then not looked at. Otherwise the target id is followed below, which adds a
        // use and merges the flags into the mesh.
        if (!item.asMesh()) {
            AnimObjectLwBase* match = findObjectByName(item.sourceName.c_str(), true, true);
            if (AnimMeshLw* target = match ? match->asMesh() : nullptr) {
                null->instanceSource = target;
                target->addInstanceUse();
                return;
            }
        }
        if (null->instanceTargetId) {
            AnimObjectLwBase* t = findItem(null->instanceTargetId);
            if (AnimMeshLw* target = t ? t->asMesh() : nullptr) {
                target->addInstanceUse();
                target->meshInstanceFlags |= null->instanceFlags;
            }
        }
        if (AnimMeshLw* m = item.asMesh()) {
            // Bit 0 covers meshes with a dissolve, bit 1 those with object data. The default
            // options of 1 therefore select only the first kind.
            if ((m->dissolve && (instanceOptions & 1)) || (!m->objectData.empty() && (instanceOptions & 2)))
                m->useAsObject();
        }
    });
}

// A full reload prefers the scene file over the host and also settles a pending host reload. A
// failure returns before the flags are cleared here. With neither file nor host there is nothing
// to read, and the call succeeds.
bool AnimSceneLW::reload(bool force)
{
    LightWaveHostModule* h = host();
    if ((lwFlags & lwReload) || force) {
        if (!fileName.isEmpty()) {
            // A copy, because loadText() assigns fileName from the name it receives, which should
            // not point into that same string.
            std::string name = fileName.c_str();
            // Any result but "cannot read" loaded the file; an unsupported
            // version read nothing and fails.
            const int32_t r = loadFile(name.c_str(), lwFlags & lwScripts);
            if (r <= 0) return false;
        } else if (h && !h->reloadScene()) {
            return false;
        }
        lwFlags &= ~uint32_t(lwReload | lwHostReload);
    } else if ((lwFlags & lwHostReload) && h) {
        if (!h->hostReload()) return false;
        lwFlags &= ~uint32_t(lwHostReload);
    }
    return true;
}

// Returns 1 for an updated frame and 0 when the reload, the base update or the check for remaining
// faces fails. The blur length of a loaded scene is divided by the frame rate at the end: 0.5 at
// 25 frames per second gives 0.02.
int32_t AnimSceneLW::updateFrame(SceneSeam* renderScene, int32_t quiet)
{
    if (!reload(false)) return 0;
    LightWaveHostModule* h = host();
    if (h) {
        hostCoreTools();
        h->beforeFrame(this);
    }
    // Built after the host's turn, so items it adds or removes through this scene are covered, and
    // before instancing, which looks up targets by id.
    buildItemTables();
    resolveInstancing();
    zinstance* z = instance();
    PGTextStream* log = z ? z->log() : nullptr;
    const bool debug = z && (z->debugFlags() & 2) && log;
    if (debug) log->print("DBG scene clips").endl(1);
    indexClips();
    // What the scene's clips show (projector images, backdrops) loads with
    // the frame; a clip whose file is missing stays without image.
    loadClipImages(time, renderScene);
    if (debug) log->print("DBG anim update").endl(1);
    if (!AnimScene::updateFrame(renderScene, quiet)) return 0;
    // A scene whose objects lost every face to damage has nothing left to
    // show: an error naming the scene, not a frame with no objects.
    if (!fileName.isEmpty() && !h) {
        uint64_t loaded = 0, faces = 0;
        bool dropped = false;
        forEachItem([&](AnimObjectLwBase& item) {
            AnimMeshLw* m = item.asMesh();
            if (!m || m->loadedMesh.empty()) return;
            ++loaded;
            faces += m->loadedFaces;
            dropped = dropped || m->loadDropped;
        });
        // All three conditions are needed: a scene without loaded meshes, or one whose meshes are
        // empty without any faces having been dropped, still renders.
        if (loaded > 0 && faces == 0 && dropped) {
            if (log)
                log->print(("!!! LightWave scene '" + std::string(fileName.c_str()) + "': every face of its " +
                            std::to_string(loaded) + (loaded == 1 ? " object" : " objects") +
                            " was left out of the damaged object files: nothing is left to render").c_str())
                    .endl(1);
            return 0;
        }
    }
    if (debug) log->print("DBG global objects").endl(1);
    // A loaded scene's own blur length; a scene made by a script alone keeps
    // the scripted shutter the base set.
    if (auto* s = dynamic_cast<Scene*>(renderScene))
        if (!fileName.isEmpty())
            s->motionBlurLength =
                (lwFlags & lwMotionBlur) && framesPerSecond > 0 ? blurLength / framesPerSecond : 0.0f;
    return 1;
}

// Adds the folder of the scene file and the one above it: "work/scenes/a.lws" gives "work/scenes/"
// and "work/". A name without a separator adds nothing. Both kinds of slash count.
void AnimSceneLW::addSceneDirectories(const char* name)
{
    zinstance* z = instance();
    PathList* paths = z ? z->searchPaths() : nullptr;
    if (!paths || !name) return;
    std::string path = name;
    const size_t last = path.find_last_of("/\\");
    if (last == std::string::npos) return;
    paths->addUnique(path.substr(0, last + 1).c_str());
    // The test for 0 keeps last - 1 from wrapping around when the only separator is the first
    // character.
    const size_t before = last > 0 ? path.find_last_of("/\\", last - 1) : std::string::npos;
    if (before != std::string::npos) paths->addUnique(path.substr(0, before + 1).c_str());
}

int32_t AnimSceneLW::loadFile(const char* path, uint32_t flags)
{
    // A device or a FIFO never reaches the reader: /dev/zero would be read
    // for ever, a FIFO blocks the open.
    // So is a file that is not there: its error names it. (One outside the
    // folders the scene may read is refused by the open, which says so.)
    loadProblem = cextLocalFileProblem(path);
    if (!loadProblem.empty() && loadProblem != kOutsideReadFolders) return -4;
    loadProblem.clear();
    zinstance* z = instance();
    // Takes away a failure left by earlier work, so that the one read after a failed open belongs
    // to this file.
    cextTakeNetworkFailure();
    cext_stream* s = z ? z->openFile(path, "rb") : cextOpen(path, "rb");
    if (!s) {
        // A network name's failure says why.
        loadProblem = cextTakeNetworkFailure();
        return loadProblem.empty() ? 0 : -4;
    }
    std::string text;
    char block[65536];
    for (size_t n; (n = s->read(block, sizeof block)) > 0;) text.append(block, n);
    cextClose(s);
    // The text is passed as a C string, so parsing sees it only up to the first zero byte.
    return loadText(text.c_str(), path, flags);
}

// The reset comes first, as clearing the scene empties fileName and the new name has to survive.
// load() reports just success or failure, turned into 1 or 0, while parseLwsc() can also return
// -3.
int32_t AnimSceneLW::loadText(const char* text, const char* name, uint32_t flags)
{
    AnimScene::reset();
    currentItem = defaultItem;
    currentCamera = nullptr;
    fileName.assign(name);
    if (flags & 1) return load(text, name) ? 1 : 0;
    return parseLwsc(text);
}

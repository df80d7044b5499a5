// The scene's clips as the object loading uses them: their display names
// and the table by clip index.
#include <cstring>
#include <map>
#include <string>

#include "animation/lightwave/animscenelw.h"
#include "animation/lightwave/lwo2format.h"
#include "animation/lightwave/lwo2records.h"
#include "core/textstream.h"
#include "engine/lightwavehost.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"
#include "image/bitmapholder.h"

namespace {

// Keeps what follows the last slash or backslash: "maps\wood.png" gives "wood.png", and a path
// ending in a separator gives an empty string. A colon does not cut here, unlike in clipBareName.
std::string baseName(const char* path)
{
    const char* cut = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') cut = p + 1;
    return cut;
}

}  // namespace

// Also cuts at a colon, so "C:wood.png" gives "wood.png". The result is empty when the path ends
// in a separator, so callers that build a file path must check for that.
std::string clipBareName(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

void AnimSceneLW::nameClips() { nameClipList(clips); }

// Works in one pass in list order, so a reference can only take the name of a clip that stands
// before it. A reference to a later or absent clip gets just the number, as in "(1)".
void nameClipList(std::vector<std::unique_ptr<lwo2_clip>>& clips)
{
    std::map<int32_t, std::string> byIndex;
    std::map<int32_t, int32_t> xrefUses;
    std::map<std::string, int32_t> referenceUses;
    for (const auto& clip : clips) {
        std::string name;
        if (clip->clipKind == lwoId("XREF")) {
            auto it = byIndex.find(clip->referencedClip);
            // The count runs per referenced clip: the second reference to a clip shown as
            // "wood.png" becomes "wood.png(2)".
            name = (it != byIndex.end() ? it->second : std::string()) + "(" +
                   std::to_string(++xrefUses[clip->referencedClip]) + ")";
        } else {
            name = baseName(clip->name.c_str());
            if (clip->clipKind == lwoId("ISEQ")) {
                name += " (sequence)";
                // A sequence of 0 adds nothing, 1 adds "+" and 3 adds "+3".
                if (clip->sequence > 0) name += "+";
                if (clip->sequence > 1) name += std::to_string(clip->sequence);
            } else if (clip->clipKind == lwoId("LREF")) {
                // Uses are counted by the full written name, not the base name. The first use
                // stays plain and the second gets "(1)".
                const int32_t n = ++referenceUses[clip->name.c_str()];
                if (n >= 2) name += "(" + std::to_string(n - 1) + ")";
            }
        }
        clip->displayName.assign(name.c_str());
        byIndex[clip->clipNumber] = name;
    }
}

// The table holds plain pointers into the clip list, so it must be built again after clips are
// removed or replaced. When two clips share an index, the later one wins.
void AnimSceneLW::indexClips()
{
    clipTable.clear();
    clipCount = 0;
    for (const auto& clip : clips) {
        // Indices are unsigned in the files: a negative one is none.
        if (clip->clipNumber < 0) continue;
        const uint32_t index = uint32_t(clip->clipNumber);
        clipTable[index] = clip.get();
        // This is the highest index plus one, not the number of clips: clips 0 and 7 give 8.
        if (uint64_t(index) + 1 > clipCount) clipCount = uint64_t(index) + 1;
    }
    zinstance* z = instance();
    if (z && (z->debugFlags() & 2) && z->log()) z->log()->print("DBG clips=").print(std::to_string(clipCount).c_str()).endl(1);
}

lwo2_clip* AnimSceneLW::clipAt(int64_t index) const
{
    // The range is checked before the index is narrowed to 32 bits; otherwise 4294967296 would
    // wrap to clip 0.
    if (index < 0 || uint64_t(index) >= clipCount) return nullptr;
    auto it = clipTable.find(uint32_t(index));
    // Gaps in the numbering pass the range check and end here as null.
    return it == clipTable.end() ? nullptr : it->second;
}

ObjectRef AnimSceneLW::clipImage(int64_t index) const
{
    ObjectRef image;
    if (lwo2_clip* clip = clipAt(index)) image.assign(clip->image);
    return image;
}

// The resolver is asked only when the clip has no image and the id is not zero. An unknown index
// still works, because the id alone forms the store's key. The clip itself is not given the image.
ObjectRef AnimSceneLW::clipImageOrLoad(BitmapHolder* store, float time, int64_t index, LightWaveHostModule* resolver,
                                       uint64_t id)
{
    ObjectRef image = clipImage(index);
    if (image.empty() && resolver && id) {
        lwo2_clip* clip = clipAt(index);
        image = loadClipImage(store, clip ? clip->name.c_str() : "", time, resolver, clip ? clip->name.c_str() : "", id);
    }
    return image;
}

// Returns the name of the first still clip that has no image, or null when none failed or a host
// with its own texture setting makes the work needless. The index table is rebuilt only on full
// success.
const char* AnimSceneLW::loadClipImages(float time, SceneSeam* renderScene)
{
    if (host() && meshOptions.textureSystem) return nullptr;
    zinstance* z = instance();
    if (!renderScene && z) renderScene = z->scene();
    BitmapHolder* store = renderScene ? renderScene->bitmaps() : nullptr;
    PGTextStream* debug = z && (z->debugFlags() & 2) ? z->log() : nullptr;
    // A still clip not found as written is its file beside the scene (the
    // list's walk below tries the written name).
    const std::string scene = fileName.c_str();
    const size_t cut = scene.find_last_of("/\\");
    // The folder keeps its trailing separator, so a bare name can be appended directly.
    const std::string folder = cut == std::string::npos ? std::string() : scene.substr(0, cut + 1);
    for (const auto& clip : clips) {
        if (!store || !clip->image.empty() || clip->clipKind != lwoId("STIL") || clip->name.isEmpty()) continue;
        const std::string beside = folder + clipBareName(clip->name.c_str());
        // Nothing is gained when both paths are the same, and an empty bare name would leave only
        // the folder as the path.
        if (beside == clip->name.c_str() || clipBareName(clip->name.c_str()).empty()) continue;
        clip->image = loadClipImage(store, clip->name.c_str(), time, nullptr, nullptr, 0);
        if (clip->image.empty()) clip->image = loadClipImage(store, beside.c_str(), time, nullptr, nullptr, 0);
    }
    const char* missing = loadClipListImages(clips, store, time, debug);
    if (!missing) indexClips();
    return missing;
}

// The match is exact and case-sensitive, and the first clip in list order wins. Display names
// match only once nameClipList has set them.
lwo2_clip* AnimSceneLW::findClip(const char* name) const
{
    if (!name || !*name) return nullptr;
    for (const auto& clip : clips)
        if (std::strcmp(clip->name.c_str(), name) == 0 || std::strcmp(clip->displayName.c_str(), name) == 0)
            return clip.get();
    return nullptr;
}

lwo2_clip* AnimSceneLW::findObjectClip(const char* name)
{
    if (!name || !*name) return nullptr;
    lwo2_clip* found = nullptr;
    // The walk has no early exit, so after a hit the mesh is taken as null, which keeps further
    // objects from being loaded.
    forEachItem([&](AnimObjectLwBase& item) {
        AnimMeshLw* mesh = found ? nullptr : item.asMesh();
        // An object not built yet is read now: its clips come with it.
        if (!mesh || !mesh->loadObject()) return;
        auto* info = dynamic_cast<Lwo2SurfaceInfo*>(mesh->loadedSurfaces.targetObject());
        if (!info) return;
        for (const auto& clip : info->clips)
            if (std::strcmp(clip->name.c_str(), name) == 0 || std::strcmp(clip->displayName.c_str(), name) == 0) {
                found = clip.get();
                return;
            }
    });
    return found;
}

// A failed load is not fatal here, since the wanted clip may be another one. The scene's own clips
// win over an object's clip of the same name.
ObjectRef AnimSceneLW::clipImageByName(const char* name, float time)
{
    loadClipImages(time);
    lwo2_clip* clip = findClip(name);
    // The objects' own clips, with the images their loading found.
    if (!clip) clip = findObjectClip(name);
    if (!clip) return ObjectRef();
    if (clip->image.empty() && clip->clipKind == lwoId("STIL")) {
        // A clip after one that failed was not reached by the list's walk.
        zinstance* z = instance();
        SceneSeam* renderScene = z ? z->scene() : nullptr;
        clip->image = loadClipImage(renderScene ? renderScene->bitmaps() : nullptr, clip->name.c_str(), time, nullptr,
                                    nullptr, 0);
    }
    return clip->image;
}

ObjectRef loadClipImage(BitmapHolder* store, const char* name, float time, LightWaveHostModule* resolver,
                        const char* hostName, uint64_t hostId)
{
    ObjectRef image;
    if (!store) return image;
    // Without a resolver the name is a file to open, and the host's name and id play no part.
    if (!resolver) return name && *name ? getSharedBitmap(*store, name, nullptr, time) : image;
    // The id takes precedence over the name. The two prefixes keep id 12 and a clip named "12"
    // apart in the store.
    const std::string key = hostId ? std::to_string(hostId) : std::string(hostName ? hostName : "");
    const char* prefix = hostId ? "lwid:" : "lwname:";
    image = store->find(key.c_str(), prefix);
    if (!image.empty()) return image;
    // The resolver's bitmap is the caller's to keep: the store counts it from here.
    auto* bitmap = static_cast<Bitmap*>(resolver->clipImage(hostName ? hostName : "", hostId));
    return bitmap ? store->addNamed(bitmap, key.c_str(), prefix) : image;
}

// Stills are loaded first, so a reference may stand before its still in the list. The first
// failure ends the walk, leaving later stills and the references untouched.
const char* loadClipListImages(std::vector<std::unique_ptr<lwo2_clip>>& clips, BitmapHolder* store, float time,
                               PGTextStream* debug)
{
    for (const auto& clip : clips) {
        if (!clip->image.empty() || clip->clipKind != lwoId("STIL")) continue;
        clip->image = loadClipImage(store, clip->name.c_str(), time, nullptr, clip->name.c_str(), clip->resolved[0]);
        if (clip->image.empty()) return clip->name.c_str();
    }
    if (debug) debug->print("DBG clips references").endl(1);
    std::map<int32_t, const lwo2_clip*> byIndex;
    // With a repeated number, emplace keeps the first clip.
    for (const auto& clip : clips) byIndex.emplace(clip->clipNumber, clip.get());
    // A reference to another reference gets an image only if that one stands earlier in the list
    // and has been filled by then.
    for (const auto& clip : clips) {
        if (!clip->image.empty() || clip->clipKind != lwoId("XREF")) continue;
        auto it = byIndex.find(clip->referencedClip);
        // A reference to a clip without image stays without one.
        if (it != byIndex.end() && !it->second->image.empty()) clip->image.assign(it->second->image);
    }
    return nullptr;
}

// The scene's clips as the object loading uses them: their display names
// and the table by clip index.
#include <cstring>
#include <map>
#include <string>

#include "animation/lightwave/animscenelw.h"
#include "animation/lightwave/lwo2format.h"
#include "animation/lightwave/lwo2records.h"
#include "core/textstream.h"
#include "engine/zinstance.h"

namespace {

std::string baseName(const char* path)
{
    const char* cut = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') cut = p + 1;
    return cut;
}

}  // namespace

void AnimSceneLW::nameClips()
{
    std::map<int32_t, std::string> byIndex;
    std::map<int32_t, int32_t> xrefUses;
    std::map<std::string, int32_t> referenceUses;
    for (const auto& clip : clips) {
        std::string name;
        if (clip->clipKind == lwoId("XREF")) {
            auto it = byIndex.find(clip->referencedClip);
            name = (it != byIndex.end() ? it->second : std::string()) + "(" +
                   std::to_string(++xrefUses[clip->referencedClip]) + ")";
        } else {
            name = baseName(clip->name.c_str());
            if (clip->clipKind == lwoId("ISEQ")) {
                name += " (sequence)";
                if (clip->sequence > 0) name += "+";
                if (clip->sequence > 1) name += std::to_string(clip->sequence);
            } else if (clip->clipKind == lwoId("LREF")) {
                const int32_t n = ++referenceUses[clip->name.c_str()];
                if (n >= 2) name += "(" + std::to_string(n - 1) + ")";
            }
        }
        clip->displayName.assign(name.c_str());
        byIndex[clip->clipNumber] = name;
    }
}

void AnimSceneLW::indexClips()
{
    clipTable.clear();
    clipCount = 0;
    for (const auto& clip : clips) {
        // Indices are unsigned in the files: a negative one is none.
        if (clip->clipNumber < 0) continue;
        const uint32_t index = uint32_t(clip->clipNumber);
        clipTable[index] = clip.get();
        if (uint64_t(index) + 1 > clipCount) clipCount = uint64_t(index) + 1;
    }
    zinstance* z = instance();
    if (z && (z->debugFlags() & 2) && z->log()) z->log()->print("DBG clips=").print(std::to_string(clipCount).c_str()).endl(1);
}

lwo2_clip* AnimSceneLW::clipAt(int64_t index) const
{
    if (index < 0 || uint64_t(index) >= clipCount) return nullptr;
    auto it = clipTable.find(uint32_t(index));
    return it == clipTable.end() ? nullptr : it->second;
}

ObjectRef AnimSceneLW::clipImage(int64_t index) const
{
    ObjectRef image;
    if (lwo2_clip* clip = clipAt(index)) image.assign(clip->image);
    return image;
}

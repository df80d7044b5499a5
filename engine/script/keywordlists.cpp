// The keyword registry over the tables of keywordlists.inc. Lists with no
// keywords of their own are registered empty, so their indexes and names
// still hold.
#include "engine/script/keywordlists.h"

#include <cstring>
#include <new>

#include "core/containers.h"

namespace {

// The command and deprecated-name lists come from the one row table of the
// commands; a command's keyword sits at its number - 1, free numbers stay "".
constexpr int32_t kCommandNumbers[] = {
#define ZORV_COMMAND(number, keyword, handler, takesBlock, help) number,
#include "abi/commandrows.inc"
};
constexpr int32_t kCommandRowCount = sizeof kCommandNumbers / sizeof kCommandNumbers[0];
constexpr int32_t kLastCommand = kCommandNumbers[kCommandRowCount - 1];

// Each number once and in order: the keyword list places every keyword by
// its number, so a row out of place would silently shadow another.
constexpr bool commandRowsInOrder()
{
    for (int32_t i = 0; i < kCommandRowCount; ++i)
        if (kCommandNumbers[i] < 1 || (i > 0 && kCommandNumbers[i] <= kCommandNumbers[i - 1])) return false;
    return true;
}
static_assert(commandRowsInOrder(), "command rows in increasing number order");

// Deprecated names are placed by position: their ids must count 1, 2, 3, ...
constexpr int32_t kDeprecatedIds[] = {
#define ZORV_DEPRECATED(id, name, replacement) id,
#include "abi/commandrows.inc"
};

constexpr bool deprecatedRowsInOrder()
{
    for (int32_t i = 0; i < int32_t(sizeof kDeprecatedIds / sizeof kDeprecatedIds[0]); ++i)
        if (kDeprecatedIds[i] != i + 1) return false;
    return true;
}
static_assert(deprecatedRowsInOrder(), "deprecated-name rows numbered 1, 2, 3, ... in order");

struct CommandKeywords {
    const char* names[kLastCommand + 1];  // null-terminated
};

constexpr CommandKeywords makeCommandKeywords()
{
    CommandKeywords k{};
    for (int32_t i = 0; i < kLastCommand; ++i) k.names[i] = "";
#define ZORV_COMMAND(number, keyword, handler, takesBlock, help) k.names[(number) - 1] = keyword;
#include "abi/commandrows.inc"
    k.names[kLastCommand] = nullptr;
    return k;
}

constexpr CommandKeywords kCommandKeywords = makeCommandKeywords();
const char* const* const k_cmd = kCommandKeywords.names;

const char* const k_list1[] = {
#define ZORV_DEPRECATED(id, name, replacement) name,
#include "abi/commandrows.inc"
    nullptr};

// The keywords of every other list, from the one table.
#define ZORV_KEYWORD_LIST(index, List, name) const char* const k_##List[] = {
#define ZORV_KEYWORD_LIST_OF_COMMANDS(index, List, name) [[maybe_unused]] const char* const k_##List[] = {
#define ZORV_KEYWORD(Id, word) word,
#define ZORV_KEYWORD_GAP() "",
#define ZORV_KEYWORD_LIST_END(List) nullptr};
#include "engine/script/keywordlists.inc"

const char* const* const kCommandListNames[] = {k_cmd, k_list1};

// Lists written out of index order would give two lists one index.
constexpr int32_t kListIndexes[] = {
#define ZORV_KEYWORD_LIST(index, List, name) index,
#include "engine/script/keywordlists.inc"
};

constexpr bool listsInIndexOrder()
{
    for (int32_t i = 0; i < int32_t(sizeof kListIndexes / sizeof kListIndexes[0]); ++i)
        if (kListIndexes[i] != i) return false;
    return true;
}
static_assert(listsInIndexOrder(), "keyword lists written in index order, 0, 1, 2, ...");
static_assert(sizeof kListIndexes / sizeof kListIndexes[0] == kwListCount, "one list per index");

struct ListDef {
    const char* name;
    const char* const* names;
};

// By fixed index.
const ListDef kLists[kwListCount] = {
#define ZORV_KEYWORD_LIST(index, List, name) {name, k_##List},
#define ZORV_KEYWORD_LIST_OF_COMMANDS(index, List, name) {name, kCommandListNames[index]},
#include "engine/script/keywordlists.inc"
};

// Registration order: the named lists, then the nameless ones.
const int32_t kRegistrationOrder[] = {
    kwCommands, kwGroupOps, kwGroupLinkTypes, kwRenderModes, kwAaMode, kwAaModeOld, kwAutoPhoton, kwBackground,
    kwBitmaps, kwOutputChannels, kwBlend, kwCamera, kwDither, kwEnvironment, kwFiberpackParams, kwInfos,
    kwSettings, kwInstanceTransformer, kwFileCommands, kwToneMapSet, kwLight, kwLightOps, kwMaterialAttrib,
    kwMaterialTexture, kwMapping, kwMeshTag, kwMeshExport, kwMeshOperations, kwMeshVertexmapGrab,
    kwMetaTextureAttrib, kwMetaTextureMapping, kwOutputFormats, kwObjectSet, kwMiscSharedObjects,
    kwMiscSharedObjectOps, kwPixelFilter, kwPostProcessor, kwPixelServer, kwSurfaceKinds, kwShapeKinds,
    kwScreenSplit, kwToneMapper, kwTexture, kwZtoneMapper, kwDataType, kwInstanceAddAttribs, kwRayCast,
    kwPreviewCmds, kwOctreeCmds, kwShapeSelectionOps, kwPortalOps, kwPortalTypes, kwOpenClCmds, kwGpGpuCmds,
    kwMeshInitializers, kwMaterialInitializers, kwShaderNodes, kwSurfaceOperations, kwBitmapOp, kwPhySkyLights,
    kwNet, kwPlatform, kwView, kwPhotonMap, kwFinalGather, kwLightOptions, kwLightWaveMeshOptions, kwLightWave,
    kwTreeds, kwMeshOptions, kwAnimOperations, kwAnimObjectAttributesSet, kwVertexMapTypes, kwVertexMapOps,
    kwMemCmds, kwRenderInfosStringFormat, kwDeprecatedCommands, kwElse, kwIf, kwUnnamed43, kwUnnamed82,
    kwUnnamed83, kwUnnamed84, kwUnnamed85, kwUnnamed86, kwUnnamed81};

const char* const kNoNames[] = {nullptr};

int32_t countOf(const char* const* names)
{
    int32_t n = 0;
    while (names && names[n]) ++n;
    return n;
}

}  // namespace

KeywordRegistry::KeywordRegistry() : indexes(new (std::nothrow) NameIndex[kwListCount])
{
    for (auto& l : lists) l = KeywordNames{kNoNames, 0, nullptr};
}

KeywordRegistry::~KeywordRegistry() { delete[] indexes; }

bool KeywordRegistry::build()
{
    if (built) return true;
    if (!indexes) return false;
    bool ok = true;
    for (int32_t i = 0; i < kwListCount; ++i) {
        const char* const* names = kLists[i].names ? kLists[i].names : kNoNames;
        if (!indexes[i].build(names, nullptr, kLists[i].name ? kLists[i].name : "", 1, true, false)) {
            ok = false;
            continue;
        }
        lists[i] = KeywordNames{names, countOf(names), &indexes[i]};
    }
    built = ok;
    return ok;
}

const KeywordNames* KeywordRegistry::list(int32_t index) const
{
    static const KeywordNames empty{kNoNames, 0, nullptr};
    return index >= 0 && index < kwListCount ? &lists[index] : &empty;
}

const char* KeywordRegistry::listName(int32_t index)
{
    return index >= 0 && index < kwListCount ? kLists[index].name : nullptr;
}

int32_t KeywordRegistry::listIndex(const char* name)
{
    for (int32_t i = 0; name && i < kwListCount; ++i)
        if (kLists[i].name && std::strcmp(kLists[i].name, name) == 0) return i;
    return -1;
}

int64_t KeywordRegistry::idOf(int32_t index, const char* word) const
{
    const KeywordNames* l = list(index);
    if (!l->index || !word || !*word) return 0;
    return l->index->idOf(word, 0);
}

const char* KeywordRegistry::keyword(int32_t index, int64_t id) const
{
    const KeywordNames* l = list(index);
    if (id < 1 || id > l->count) return nullptr;
    const char* w = l->names[id - 1];
    return w && *w ? w : nullptr;
}

int32_t KeywordRegistry::registeredCount() const
{
    return static_cast<int32_t>(sizeof kRegistrationOrder / sizeof kRegistrationOrder[0]);
}

KeywordRegistry::Registered KeywordRegistry::registeredAt(int32_t position) const
{
    if (position < 0 || position >= registeredCount()) return Registered{nullptr, -1};
    int32_t i = kRegistrationOrder[position];
    return Registered{kLists[i].name, i};
}

const KeywordRegistry& sharedKeywordRegistry()
{
    // A static object, not a heap one: the engine library can be unloaded,
    // and its destructor then gives the indexes back.
    static KeywordRegistry registry;
    static const bool built = registry.build();
    (void)built;
    return registry;
}

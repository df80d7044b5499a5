// The keyword-list registry: fixed indexes, names, case-insensitive ids.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/script/keywordlists.h"

// Checks the shared keyword registry, in which a list is reached by index and a word by its
// one-based position in that list. The tests look words up with idOf, read them back with keyword,
// and walk the registration order with registeredCount and registeredAt. Hand-written tables pin
// chosen ids, while the last test expands keywordlists.inc through its own macros and compares
// every entry with the registry. Reserved positions take up an id but match no word, so they count
// towards a list's length.
TEST(KeywordLists, IdsAreOneBasedAndIgnoreCase)
{
    const KeywordRegistry& k = sharedKeywordRegistry();
    // An expected id of 0 means no match, as for the empty word and for "nosuch"; this is why real
    // ids begin at 1. Pairs such as "help" and "HELP" must give the same id, 76.
    const struct {
        int32_t list;
        const char* word;
        int64_t id;
    } cases[] = {
        {kwCommands, "rem", 1},           {kwCommands, "help", 76},       {kwCommands, "HELP", 76},
        {kwCommands, "commandsprotos", 77}, {kwCommands, "function", 154}, {kwCommands, "method", 158},
        {kwCommands, "", 0},              {kwCommands, "nosuch", 0},      {kwDataType, "variable", 1},
        {kwDataType, "Var", 2},           {kwDataType, "reference", 7},   {kwDeprecatedCommands, "vecadd", 2},
        {kwDeprecatedCommands, "end_of_multiline", 152}, {14, "sphereMap", 5}, {14, "color", 1},
        {18 + 43, "parallel", 2},         {kwElse, "ELSE", 1},            {kwIf, "if", 1},
        {13, "preview", 34},              {56, "giDesaturate", 17},       {80, "cpu", 38},
    };
    for (const auto& c : cases) EXPECT_EQ(k.idOf(c.list, c.word), c.id) << c.list << " " << c.word;
    // The count includes empty entries, so it equals the last id: "method" is 158, and asking for
    // 159 below gives null.
    EXPECT_EQ(k.list(kwCommands)->count, 158);
    EXPECT_EQ(k.keyword(kwCommands, 6), nullptr);   // empty entries never match
    EXPECT_STREQ(k.keyword(kwCommands, 27), "sett");
    EXPECT_EQ(k.keyword(kwCommands, 159), nullptr);
    EXPECT_EQ(k.list(35)->count, 0);
    // An index outside the table still yields a list object with count 0, not null, so the result
    // can be dereferenced. Both ends are tried: -1 and the first index past the last list.
    EXPECT_EQ(k.list(-1)->count, 0);
    EXPECT_EQ(k.list(kwListCount)->count, 0);
}

TEST(KeywordLists, RegistrationOrderNamesEveryListOnce)
{
    const KeywordRegistry& k = sharedKeywordRegistry();
    const char* named[] = {
        "cmd", "groupOps", "groupLinkTypes", "renderModes", "aaMode", "aaModeOld", "autoPhoton", "background",
        "bitmaps", "outputChannels", "blend", "camera", "dither", "environment", "fiberpackParams", "infos",
        "settings", "instanceTransformer", "fileCommands", "toneMapSet", "light", "lightOps", "materialAttrib",
        "materialTexture", "mapping", "meshTag", "meshExport", "meshOperations", "meshVertexmapGrab",
        "metatextureAttrib", "metatextureMapping", "outputFormats", "objectSet", "miscSharedObjects",
        "miscSharedObjectOpetarions", "pixelFilter", "postProcessor", "pixelServer", "surface", "shape",
        "screenSplit", "toneMapper", "Texture", "ztoneMapper", "datatype", "instanceAddAttribs", "rayCast",
        "previewCmds", "octreeCmds", "shapeSelectionOps", "portalOps", "portalTypes", "openClCmds", "gpGpuCmds",
        "meshInitializers", "materialInitializers", "shaderNodes", "surfaceOperations", "bitmapOp",
        "phySkyLights", "net", "platform", "view", "photonMap", "finalGather", "lightOptions",
        "lightWaveMeshOptions", "lightWave", "treeds", "meshOptions", "animOperations",
        "animObjectAttributesSet", "vertexMapTypes", "vertexMapOps", "memCmds", "renderInfosStringFormat"};
    // These lists come after all the named ones, in this order and not by index: 81 is registered
    // last, after 86.
    const int32_t unnamed[] = {1, 41, 42, 43, 82, 83, 84, 85, 86, 81};
    const int32_t n = sizeof named / sizeof named[0];
    // The 10 is the length of unnamed, so the loop below reads neither table past its end.
    ASSERT_EQ(k.registeredCount(), n + 10);
    std::vector<bool> seen(kwListCount, false);
    for (int32_t i = 0; i < k.registeredCount(); ++i) {
        KeywordRegistry::Registered r = k.registeredAt(i);
        // Has to stop the test, because the index is used as a subscript into seen on the next
        // line.
        ASSERT_GE(r.index, 0);
        EXPECT_FALSE(seen[r.index]) << r.index;
        seen[r.index] = true;
        // The first n positions are named. From there on i - n selects the unnamed list, so
        // position n must hold list 1.
        if (i < n) {
            ASSERT_NE(r.name, nullptr) << i;
            EXPECT_STREQ(r.name, named[i]);
            // The static lookup by index has to agree with the name stored at registration.
            EXPECT_STREQ(KeywordRegistry::listName(r.index), named[i]);
        } else {
            EXPECT_EQ(r.name, nullptr);
            EXPECT_EQ(r.index, unnamed[i - n]);
        }
    }
    EXPECT_FALSE(seen[35]);   // never filled
    // A position out of range is answered with index -1, which no real list has.
    EXPECT_EQ(k.registeredAt(-1).index, -1);
}

namespace {

// Walks the registrations in order and returns the index of the first list with exactly this name,
// or -1. Unlike keyword lookup, the comparison respects case, so "Texture" has to be written with
// its capital.
int32_t listIndexByName(const KeywordRegistry& k, const char* name)
{
    for (int32_t i = 0; i < k.registeredCount(); ++i) {
        KeywordRegistry::Registered r = k.registeredAt(i);
        // Unnamed lists carry a null name, which must be ruled out before a std::string is built
        // from it.
        if (r.name && std::string(r.name) == name) return r.index;
    }
    return -1;
}

std::string upper(const char* s)
{
    std::string u(s);
    // toupper is undefined for negative values other than EOF, so a plain char goes through
    // unsigned char first.
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

}  // namespace

// The command keyword lists: every command reads its sub-keywords by id, so a
// shifted or missing entry silently selects the wrong operation. Each row
// probes the first and last ids, the id just after a reserved (empty)
// position and a few ids that commands test for by number.
TEST(KeywordLists, CommandListsKeepTheirIds)
{
    const KeywordRegistry& k = sharedKeywordRegistry();
    struct Probe {
        const char* word;
        int64_t id;
    };
    // The count includes reserved positions. In "meshTag" position 3 is reserved, so "smoothing"
    // has id 4 and the last word, "name", has id 17, equal to the count.
    const struct {
        const char* list;
        int32_t count;
        int64_t emptyId;   // a reserved position, 0 when the list has none
        // Rows with fewer than four probes leave the rest zero-initialised; their null word ends
        // the probe loop below.
        Probe probes[4];
    } cases[] = {
        {"renderModes", 2, 0, {{"raytrace", 1}, {"mlt", 2}}},
        {"groupOps", 10, 0, {{"clear", 1}, {"removeUnused", 10}}},
        {"groupLinkTypes", 4, 0, {{"group", 1}, {"attachInstance", 4}}},
        {"objectSet", 5, 1, {{"function", 3}, {"mesh", 5}}},
        {"instanceAddAttribs", 3, 0, {{"clipMap", 1}, {"light", 3}}},
        {"shapeSelectionOps", 1, 0, {{"add", 1}}},
        {"portalOps", 3, 0, {{"lightId", 1}, {"sShapeSelectionLight", 3}}},
        {"portalTypes", 2, 0, {{"global", 1}, {"caustics", 2}}},
        {"octreeCmds", 7, 0, {{"limits", 1}, {"invalidate", 7}}},
        {"meshInitializers", 5, 0, {{"triple", 1}, {"fromBitmap", 5}}},
        {"meshOperations", 20, 0, {{"export", 1}, {"tag", 16}, {"shadingNormalFlip", 20}}},
        {"meshExport", 3, 0, {{"grabVertexMap", 1}, {"json", 3}}},
        {"meshTag", 17, 3, {{"material", 1}, {"smoothing", 4}, {"name", 17}}},
        {"meshVertexmapGrab", 3, 0, {{"discretizePoints", 1}, {"gridSamplePoints", 3}}},
        {"fileCommands", 11, 0, {{"copy", 1}, {"list", 11}}},
        {"net", 2, 0, {{"server", 1}, {"ftp", 2}}},
        {"platform", 3, 0, {{"options", 1}, {"mem", 3}}},
        {"memCmds", 5, 0, {{"flush", 1}, {"show", 5}}},
        {"infos", 13, 6, {{"scene", 1}, {"pm", 7}, {"anim", 13}}},
        {"vertexMapTypes", 2, 0, {{"fixedSize", 1}, {"grabMesh", 2}}},
        {"vertexMapOps", 4, 0, {{"show", 1}, {"saveScript", 4}}},
        {"fiberpackParams", 2, 0, {{"bBoxSize", 1}, {"addFiber", 2}}},
        {"Texture", 6, 0, {{"color", 1}, {"fromShader", 6}}},
        {"mapping", 4, 0, {{"rect", 1}, {"triangleUvMap", 4}}},
        {"blend", 7, 6, {{"total", 1}, {"default", 7}}},
        {"metatextureAttrib", 9, 0, {{"mapping", 1}, {"wraping", 4}, {"bitmapFilename", 9}}},
        {"metatextureMapping", 10, 0, {{"external", 1}, {"fishEyeDirection", 10}}},
        {"surface", 102, 6, {{"diffuse", 1}, {"bump", 7}, {"sss", 72}, {"uvColors", 102}}},
        {"shape", 35, 16, {{"wall", 1}, {"elipTube", 17}, {"dQuad", 22}, {"dIntTriangleSs", 35}}},
        {"light", 48, 0, {{"point", 1}, {"phySky", 39}, {"far", 48}}},
        {"environment", 3, 0, {{"shader", 1}, {"phySky", 3}}},
        {"photonMap", 32, 11,
         {{"causticsBuild", 1}, {"smoothPrecacheScale", 12}, {"auto", 22}, {"precachedFlags", 32}}},
        {"autoPhoton", 6, 3, {{"global", 1}, {"gScaleCaustics", 4}, {"gScalePrecached", 6}}},
        {"finalGather", 28, 0, {{"gradients2", 1}, {"gradients", 6}, {"load", 28}}},
        {"outputFormats", 8, 6, {{"bmp", 1}, {"jpg", 7}, {"tif", 8}}},
        {"lightOptions", 5, 3, {{"rectangleQuality", 1}, {"lineQuality", 4}, {"presample", 5}}},
        {"gpGpuCmds", 10, 0, {{"listAvailable", 1}, {"useInternal", 10}}},
        {"openClCmds", 4, 0, {{"platforms", 1}, {"deviceInfo", 4}}},
        {"rayCast", 7, 0, {{"camera", 1}, {"init", 7}}},
        {"pixelServer", 8, 0, {{"scanLine", 1}, {"random", 4}, {"flood", 8}}},
        {"dither", 4, 0, {{"simple", 1}, {"random", 2}, {"qRandom", 4}}},
        {"ztoneMapper", 3, 0, {{"linear", 1}, {"log", 3}}},
        {"settings", 50, 19,
         {{"bitmapPixelCompression", 1}, {"pixelBufOrder", 21}, {"imageSampler", 35}, {"debugExecute", 50}}},
        {"animOperations", 4, 0, {{"setupFrame", 1}, {"renderFrame", 4}}},
        {"animObjectAttributesSet", 24, 0,
         {{"setParent", 1}, {"addInstanceTransformer", 16}, {"typeBackground", 24}}},
        {"instanceTransformer", 14, 0, {{"randomSeed", 1}, {"copyRevAxes", 11}, {"patternAxes", 14}}},
        {"lightWave", 36, 0, {{"areaLights", 1}, {"meshesOptions", 4}, {"setGlobalHandlers", 36}}},
        {"lightWaveMeshOptions", 10, 1, {{"textureSystem", 2}, {"reflectBlurModel", 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const int32_t list = listIndexByName(k, c.list);
        // Stops at an unknown name, since -1 would read as an empty list and bury the cause under
        // failed counts and ids.
        ASSERT_GE(list, 0);
        EXPECT_EQ(k.list(list)->count, c.count);
        // The last id equals the count, so the next one is the first that must give null.
        EXPECT_EQ(k.keyword(list, c.count + 1), nullptr);
        if (c.emptyId) {
            EXPECT_EQ(k.keyword(list, c.emptyId), nullptr);   // reserved: never matches
        }
        for (const Probe& p : c.probes) {
            if (!p.word) break;
            EXPECT_EQ(k.idOf(list, p.word), p.id) << p.word;
            // The same probe in capitals: "CLEAR" in "groupOps" must still give 1, as "clear"
            // does.
            EXPECT_EQ(k.idOf(list, upper(p.word).c_str()), p.id) << p.word;
            EXPECT_STREQ(k.keyword(list, p.id), p.word);   // the text keeps its case
        }
    }
}

// Every named list holds keywords, except the one no command reads.
TEST(KeywordLists, OnlyTheUnreadNamedListIsEmpty)
{
    const KeywordRegistry& k = sharedKeywordRegistry();
    for (int32_t i = 0; i < k.registeredCount(); ++i) {
        KeywordRegistry::Registered r = k.registeredAt(i);
        // Unnamed lists are left out; building a string from their null name would be undefined.
        if (!r.name) continue;
        if (std::string(r.name) == "aaModeOld") {
            EXPECT_EQ(k.list(r.index)->count, 0);
        } else {
            EXPECT_GT(k.list(r.index)->count, 0) << r.name;
        }
    }
}

// Every generated list index and keyword id names what the registry holds:
// the list's registered name at its index, each keyword at its id (found
// again by name, so no two entries of a list are equal ignoring case), and
// the list's length. The fixed anchors pin positions that scripts rely on.
TEST(KeywordLists, GeneratedIndexesAndIdsMatchTheRegistry)
{
    const KeywordRegistry& k = sharedKeywordRegistry();
    // One position of a list as the include file states it, kept so that the registry can be
    // compared in an ordinary loop after the expansion.
    struct Entry {
        int32_t list;
        const char* listName;
        int32_t id;
        const char* word;   // null for a gap
        // One past the last id, so a list of two keywords has 3 here and a count of 2.
        int32_t end;        // the list's End_
    };
    std::vector<Entry> entries;
    std::vector<int32_t> lists;
    // Mismatches are gathered as text and checked once: a gtest assertion per
    // keyword expands to thousands of them in one function, which the
    // sanitizer build then takes many minutes to compile.
    std::string wrong;
    // Adds one line of text for each mismatch and nothing for a match. A null detail is replaced
    // first, because appending a null pointer to a string is undefined.
    const auto note = [&wrong](bool ok, const char* what, const char* detail) {
        if (!ok) wrong += std::string(what) + " " + (detail ? detail : "(null)") + "\n";
    };
// Opens a block that ZORV_KEYWORD_LIST_END closes, so each list gets its own ids alias, position
// counter and end. The two macros must stay paired, and the keyword macros work only between them.
// A list without a name must also have none in the registry.
#define ZORV_KEYWORD_LIST(index, List, name)                          \
    {                                                                 \
        namespace ids = kw::List;                                     \
        constexpr int32_t listIndex = kw##List;                       \
        const char* const listName = name;                            \
        const int32_t end = ids::End_;                                \
        int32_t position = 0;                                         \
        lists.push_back(listIndex);                                   \
        note(listIndex == index, "list index", #List);                \
        const char* registered = KeywordRegistry::listName(listIndex); \
        note(listName ? registered && std::string(registered) == listName : !registered, "list name", #List);
// The command list has its own macro in the include file; here it needs the same checks as the
// others.
#define ZORV_KEYWORD_LIST_OF_COMMANDS(index, List, name) ZORV_KEYWORD_LIST(index, List, name)
// The position is raised before the comparison, which makes ids one-based. The first keyword of a
// list must have id 1, and one that follows a gap at 3 must have id 4.
#define ZORV_KEYWORD(Id, word) \
    ++position;                \
    note(int32_t(ids::Id) == position, "keyword id", word); \
    entries.push_back(Entry{listIndex, listName, int32_t(ids::Id), word, end});
// A gap has no generated id to compare, but it must still advance the position or every later
// keyword in the list would be reported as wrong.
#define ZORV_KEYWORD_GAP() \
    ++position;            \
    entries.push_back(Entry{listIndex, listName, position, nullptr, end});
// After the last entry the position equals the list's length, so End_ has to be one more.
#define ZORV_KEYWORD_LIST_END(List) \
    note(position + 1 == end, "list length", #List); \
    }
#include "engine/script/keywordlists.inc"
    EXPECT_EQ(wrong, "");
    // Each expanded list added one index, so a list added to or dropped from the include file
    // without a change in kwListCount shows here.
    ASSERT_EQ(int32_t(lists.size()), kwListCount);
    for (const Entry& e : entries) {
        SCOPED_TRACE(std::string(e.listName ? e.listName : "?") + " " + std::to_string(e.id));
        EXPECT_EQ(k.list(e.list)->count, e.end - 1);
        if (!e.word) {
            // A gap must read as null in the registry too, and has no word to look up, so the text
            // checks are skipped.
            EXPECT_EQ(k.keyword(e.list, e.id), nullptr);
            continue;
        }
        EXPECT_STREQ(k.keyword(e.list, e.id), e.word);
        // Looks the word up again from its text; had an earlier entry the same spelling apart from
        // case, a first-match search would return that entry's id instead.
        EXPECT_EQ(k.idOf(e.list, e.word), e.id);
    }

    // Literal numbers on purpose. The checks above only show that the generated constants and the
    // registry agree, which would still hold if both moved together; these rows would then fail,
    // for example when Light::Far is no longer 48.
    const struct {
        int32_t list, index;
        int32_t id, expected;
    } anchors[] = {
        {kwMaterialAttrib, 7, kw::MaterialAttrib::Texture, 34},
        {kwShapeKinds, 8, kw::ShapeKinds::DIntTriangleSs, 35},
        {kwSurfaceKinds, 9, kw::SurfaceKinds::UvColors, 102},
        {kwPostProcessor, 17, kw::PostProcessor::SetDirectionsMapFormat, 23},
        {kwLight, 18, kw::Light::Far, 48},
        {kwShaderNodes, 56, kw::ShaderNodes::GiDesaturate, 17},
        {kwPhotonMap, 67, kw::PhotonMap::Auto, 22},
        {kwFinalGather, 68, kw::FinalGather::Load, 28},
        {kwSettings, 74, kw::Settings::DebugExecute, 50},
    };
    for (const auto& a : anchors) {
        EXPECT_EQ(a.list, a.index);
        EXPECT_EQ(a.id, a.expected);
    }
}

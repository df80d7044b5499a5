// The keyword-list registry: fixed indexes, names, case-insensitive ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/keywordlists.h"

TEST(KeywordLists, IdsAreOneBasedAndIgnoreCase)
{
    const KeywordRegistry& k = sharedKeywordRegistry();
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
    EXPECT_EQ(k.list(kwCommands)->count, 158);
    EXPECT_EQ(k.keyword(kwCommands, 6), nullptr);   // empty entries never match
    EXPECT_STREQ(k.keyword(kwCommands, 27), "sett");
    EXPECT_EQ(k.keyword(kwCommands, 159), nullptr);
    EXPECT_EQ(k.list(35)->count, 0);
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
    const int32_t unnamed[] = {1, 41, 42, 43, 82, 83, 84, 85, 86, 81};
    const int32_t n = sizeof named / sizeof named[0];
    ASSERT_EQ(k.registeredCount(), n + 10);
    std::vector<bool> seen(kwListCount, false);
    for (int32_t i = 0; i < k.registeredCount(); ++i) {
        KeywordRegistry::Registered r = k.registeredAt(i);
        ASSERT_GE(r.index, 0);
        EXPECT_FALSE(seen[r.index]) << r.index;
        seen[r.index] = true;
        if (i < n) {
            ASSERT_NE(r.name, nullptr) << i;
            EXPECT_STREQ(r.name, named[i]);
            EXPECT_STREQ(KeywordRegistry::listName(r.index), named[i]);
        } else {
            EXPECT_EQ(r.name, nullptr);
            EXPECT_EQ(r.index, unnamed[i - n]);
        }
    }
    EXPECT_FALSE(seen[35]);   // never filled
    EXPECT_EQ(k.registeredAt(-1).index, -1);
}

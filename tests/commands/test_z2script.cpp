// Previous-version blocks ("z2 { ... }") run through an engine instance's
// parser: the command names, comments and the once-per-parser warnings, the
// conversions into render settings and symbols, the include with its depth
// and network rules, and malformed blocks that must fail with a report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "commands/cmd_groups.h"
#include "commands/commandtable.h"
#include "commands/z2script.h"
#include "commands/z2script_codes.h"
#include "engine/rendersettings.h"
#include "engine/script/builtins.h"
#include "engine/script/framemath.h"
#include "engine/script/scopestack.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/triangles.h"
#include "image/bitmap_templates.h"
#include "image/imageio.h"
#include "lights/lights_filters.h"
#include "lights/lights_simple.h"
#include "lights/skies_backgrounds.h"
#include "lights/skies_physky.h"
#include "raytrace/scene/lightrecords.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"
#include "render/renderview.h"
#include "render/postprocessors.h"
#include "render/scene.h"
#include "shading/environment/backgrounds.h"
#include "shading/nodes/shadernodes.h"
#include "shading/nodes/standardsurface.h"
#include "shading/textures/vertexmapping.h"
#include "tests/commands/instancescript.h"
#include "tests/engine/engine_modules_env.h"
#include "tests/engine/script/script_test_support.h"

namespace {

// Gives the tests below short helpers over the inherited fixture's parser, instance, log and
// temporary directory. Within one test body all run() calls share that parser and its settings, so
// symbols, warnings already given and settings carry over from one script to the next. A test that
// wants to judge the latest script alone must clear log.lines before running it.
class Z2Blocks : public InstanceScriptFilesTest {
protected:
    int count(const std::string& part) const
    {
        // Counts log lines that contain the text, not occurrences: a line holding it twice still
        // adds one. The once-per-parser warnings are checked with this, because a plain "was it
        // logged" test would miss a repeat.
        int n = 0;
        for (const std::string& l : log.lines)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
    RenderSettings& settings() { return *zi->settings(); }
    // Looks the name up through the parser's current scopes at the time of the call, so call it
    // again after a script that may have changed the symbol. The result is null when there is no
    // scope stack; code that dereferences it relies on the script having made the symbol.
    ScriptSymbolCore* symbol(const char* name)
    {
        return parser->scopeStack() ? symbolCore(parser->scopeStack()->find(name)) : nullptr;
    }
    std::string writeFile(const std::string& name, const std::string& text)
    {
        const std::string path = dir + "/" + name;
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file. The text is therefore on disk before the path is returned and a
        // script opens it.
        std::ofstream(path) << text;
        return path;
    }

};

// Tries a sample of names in both directions, name to code and code to name, because the two
// lookups are separate functions and could disagree. Codes count from 1, which leaves 0 free to
// mean "no such command".
TEST(Z2Names, TableHasEveryNameAtItsCode)
{
    // Spot checks against the previous version's numbering.
    const struct {
        const char* name;
        int32_t code;
    } cases[] = {{"rem", 1},        {"end", 4},           {"variable", 8},     {"outputto", 31},
                 {"var", 51},       {"outputformat", 54}, {"limitdr", 88},     {"include", 92},
                 {"material", 102}, {"imagesampler", 126}, {"threads", 149},   {"vertexmap", 183},
                 {"physky", 224},   {"meshaddpoly", 243}, {"metasurface", 258}, {"physky2", 297}};
    for (const auto& c : cases) {
        EXPECT_EQ(Z2ScriptImporter::commandCode(c.name), c.code) << c.name;
        EXPECT_STREQ(Z2ScriptImporter::commandName(c.code), c.name);
    }
    // Case counts: names are matched exactly.
    EXPECT_EQ(Z2ScriptImporter::commandCode("Threads"), 0);
    // The table does hold empty entries, such as the one at code 3 below, yet an empty name must
    // not match one of them; it gives 0 like an unknown word.
    EXPECT_EQ(Z2ScriptImporter::commandCode(""), 0);
    // One past physky2 at 297, the highest code checked above. Past the end the answer is null,
    // whereas a gap inside the table answers with an empty string, so code that walks the table
    // has to test for both.
    EXPECT_EQ(Z2ScriptImporter::commandName(298), nullptr);
    EXPECT_EQ(Z2ScriptImporter::commandName(3)[0], 0);   // an empty entry keeps its place
    // List positions also count from 1. They are places in the word list and not the values stored
    // in the settings: this sampler word stands at 10, while ImageSamplerCodes shows that it sets
    // mode 106.
    EXPECT_EQ(Z2ScriptImporter::listPosition(Z2ScriptImporter::subList("sampler modes"), "total_mb_random"), 10);
    EXPECT_EQ(Z2ScriptImporter::listPosition(Z2ScriptImporter::subList("light models"), ""), 0);
    EXPECT_EQ(Z2ScriptImporter::listPosition(Z2ScriptImporter::subList("surface attributes"), "texture"), 30);
}

// The codes with a conversion, as the previous version's command list has
// them; every other name is reported as not supported.
TEST(Z2Names, ExactlyTheConvertedCodesHaveConversions)
{
    // Must stay in ascending order, because the list it is compared with is gathered by rising
    // code. A new conversion needs its code inserted at its place here; appending it at the end
    // would fail the test even with the right set of codes.
    const std::vector<int32_t> converted = {
        1,   4,   5,   7,   8,   11,  14,  16,  17,  18,  20,  22,  25,  29,  31,  33,  38,  40,  43,  45,  46,
        48,  49,  51,  52,  54,  55,  56,  57,  58,  61,  64,  69,  73,  76,  77,  80,  86,  87,  88,  90,  92,
        97,  102, 109, 111, 121, 122, 124, 125, 126, 127, 128, 129, 142, 147, 149, 151, 152, 156, 161, 168, 169,
        172, 177, 178, 183, 184, 202, 215, 224, 225, 233, 238, 241, 242, 243, 244, 245, 246, 247, 252, 257, 258,
        267, 268, 269, 270, 297};
    std::vector<int32_t> got;
    // Runs from 1 up to and including commandCount, since codes start at 1. The full scan catches
    // a conversion that appeared as well as one that was lost, which looking up only the expected
    // codes would not.
    for (int32_t code = 1; code <= Z2ScriptImporter::commandCount; ++code)
        if (Z2ScriptImporter::hasConversion(code)) got.push_back(code);
    EXPECT_EQ(got, converted);
}

// Every generated id names its word's position in the importer's lists:
// each word is found again at its id (so no list holds a word twice), gaps
// stay empty, the command ids are the command codes, and the lists with a
// shown name are found by it. The anchors pin codes that old scripts use.
TEST(Z2Names, GeneratedIdsMatchTheLists)
{
    // One record for each macro expansion in the included list file: a word, a gap or the end of a
    // list. The list's name, table and shown name are repeated in every row, so the checking loop
    // needs no second structure to know which list it is in.
    struct Row {
        const char* list;
        const char* const* words;
        const char* shown;   // the list's shown name, or null
        int32_t id;          // the generated id; for a list's last row, its End_
        const char* word;    // null for a gap and for the last row
        bool end;
    };
    // Filled by the include below and not by hand: the macros turn the list file into a run of
    // push_back calls, in the file's order. That order matters, because the loop afterwards
    // derives positions by counting rows.
    std::vector<Row> rows;
// Opens a block that ZORV_KEYWORD_LIST_END closes, so the alias "ids" and the three locals can be
// declared anew for every list. The list name is used three ways: as the id namespace, as text for
// failure messages, and joined to a prefix, so that Commands gives the table z2::k_z2Commands.
#define ZORV_Z2_LIST(List, name)        \
    {                                   \
        namespace ids = z2::List;       \
        const char* const list = #List; \
        const char* const* const words = z2::k_z2##List; \
        const char* const shown = name;
// Pairs the generated id with the word spelled in the list file. The two reach the row by
// different routes, which is what makes comparing them in the loop worthwhile.
#define ZORV_KEYWORD(Id, word) rows.push_back(Row{list, words, shown, int32_t(ids::Id), word, false});
// A gap has no id to name, so it carries 0 and a null word. It still needs a row: without one, the
// words after it would be counted one position too low.
#define ZORV_KEYWORD_GAP() rows.push_back(Row{list, words, shown, 0, nullptr, false});
// Adds the closing row and supplies the brace that matches the one opened by ZORV_Z2_LIST. A list
// without this line would leave its block open and the test would not compile.
#define ZORV_KEYWORD_LIST_END(List)                                          \
    rows.push_back(Row{list, words, shown, int32_t(ids::End_), nullptr, true}); \
    }
#include "commands/z2script_lists.inc"
    // "position" is the count of words and gaps seen so far in the current list, and "lists" is
    // the number of lists finished. Both depend on the rows arriving in file order.
    int32_t lists = 0, position = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.list) + " " + std::to_string(position + 1));
        // End_ is the id one past the last entry. After a list of three rows position is 3, so
        // End_ must be 4, and words[3], the slot after the last word, must hold the null that ends
        // the table.
        if (r.end) {
            EXPECT_EQ(r.id, position + 1);
            EXPECT_EQ(r.words[position], nullptr);
            if (r.shown) {
                // Compares pointers, so looking a list up by its shown name must return this very
                // table and not another one with equal words.
                EXPECT_EQ(Z2ScriptImporter::subList(r.shown), r.words);
            }
            ++lists;
            // The next row belongs to a new list, whose numbering starts again at 1.
            position = 0;
            continue;
        }
        // Counted before the gap test, so that a gap uses up a position too. Positions start at 1
        // and array indexes at 0, hence the position - 1 below.
        ++position;
        if (!r.word) {
            // A gap is an empty string in the table, not a null. A null marks the end of the
            // table, so one in the middle would cut off the words behind it.
            EXPECT_STREQ(r.words[position - 1], "");
            continue;
        }
        EXPECT_EQ(r.id, position) << r.word;
        EXPECT_STREQ(r.words[position - 1], r.word);
        EXPECT_EQ(Z2ScriptImporter::listPosition(r.words, r.word), position) << r.word;
        // For the command list the position is also the command code. The list is recognised by
        // its table's address, and commandCode must agree with the general list lookup for every
        // word in it.
        if (r.words == z2::k_z2Commands) {
            EXPECT_EQ(Z2ScriptImporter::commandCode(r.word), position) << r.word;
        }
    }
    // Guards against a list that drops out of the include unnoticed, since the loop checks just
    // the rows it is given. Adding a list means raising this number.
    EXPECT_EQ(lists, 17);
    EXPECT_EQ(z2::Commands::End_ - 1, Z2ScriptImporter::commandCount);
    EXPECT_EQ(z2::SurfaceAttributes::End_ - 1, Z2ScriptImporter::surfaceAttributeCount);

    // If a word were inserted in the middle of a list and its table and ids moved together, the
    // loop above would still pass while the later codes shifted. These fixed numbers would then
    // fail.
    const struct {
        int32_t id, expected;
    } anchors[] = {
        {z2::Commands::Rem, 1},          {z2::Commands::Import3ds, 97},     {z2::Commands::IrradianceRays, 129},
        {z2::Commands::PhySkySunDir, 225}, {z2::Commands::PhySky2, 297},    {z2::LightModels::Adaptive, 16},
        {z2::LightModels::Sphere, 19},   {z2::SurfaceAttributes::Texture, 30}, {z2::BackgroundModels::PhySky2, 12},
        {z2::ToneMappers::Desaturate, 10}, {z2::PostProcessors::Desaturate, 12}, {z2::ObjectSets::Mesh, 5},
    };
    for (const auto& a : anchors) EXPECT_EQ(a.id, a.expected);
}

TEST_F(Z2Blocks, CommentsPrintNothing)
{
    // Each remark carries words that would be reported as unknown commands if the marker did not
    // cover the rest of the line. The echo after the block shows that the block closed properly
    // and that the parser went on with current commands.
    ASSERT_EQ(run("z2 {\nrem a remark\n% percent\n' quote\n/ slash\n// two\n;;\n};\necho 'after';"), 0)
        << log.all();
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_EQ(log.lines[0], "after");
}

// Covers two reporting rules that differ: a known but unsupported command is reported once in the
// life of the parser, while unknown words are reported one by one. Neither makes the script fail.
TEST_F(Z2Blocks, UnsupportedOnceUnknownEachAndThreads)
{
    // Names the command three times, twice in one block and once in a second block. A single
    // warning shows that the memory of what was reported outlives the block.
    ASSERT_EQ(run("z2 {\nshadowmap 1 2 3\nshadowmap 4\n}\nz2 { shadowmap }\n"), 0) << log.all();
    EXPECT_EQ(count("**! Z2 command 'shadowmap' not supported and ignored."), 1) << log.all();

    log.lines.clear();
    // An unknown word does not take the rest of its line with it. "bar" is read as the next
    // command and gets a report of its own, so one line gives two messages.
    ASSERT_EQ(run("z2 {\nfoo bar\n}"), 0) << log.all();
    ASSERT_EQ(log.lines.size(), 2u) << log.all();
    EXPECT_EQ(log.lines[0], "**! Unknown Z2 command 'foo'");
    EXPECT_EQ(log.lines[1], "**! Unknown Z2 command 'bar'");

    log.lines.clear();
    ASSERT_EQ(run("z2 {\nthreads 2\n}"), 0) << log.all();
    EXPECT_TRUE(logHas("*** Threads : 2")) << log.all();
    EXPECT_EQ(zi->threadCount(), 2);
}

TEST_F(Z2Blocks, EveryNameWithoutConversionIsReportedInOrder)
{
    // Builds a block from the table itself, with one name on each line, together with the messages
    // it should give. The test follows the table, so moving a command to the converted set needs
    // no change here.
    std::string block = "z2 {\n";
    std::vector<std::string> expected;
    for (int32_t code = 1; code <= Z2ScriptImporter::commandCount; ++code) {
        const char* name = Z2ScriptImporter::commandName(code);
        // The null test has to come first, as the later conditions read the string. Gaps have
        // nothing to write into the block, ";" prints nothing there, and converted commands would
        // run and want arguments.
        if (!name || !*name || std::strcmp(name, ";") == 0 || Z2ScriptImporter::hasConversion(code)) continue;
        block += std::string(name) + "\n";
        expected.push_back("**! Z2 command '" + std::string(name) + "' not supported and ignored.");
    }
    block += "}";
    ASSERT_EQ(run(block), 0) << log.all();
    // Comparing the whole log checks the order and the exact wording, and also that no other
    // message came in between.
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(count("Unknown"), 0);
}

TEST_F(Z2Blocks, SettingsRows)
{
    // Several values do not arrive as written, as the checks below show: undersample 3 is an
    // exponent and is stored as 1 << 3 = 8, outsidesize loses its sign and becomes 2.5, and the
    // filter name lanczos becomes code 3.
    ASSERT_EQ(run("z2 {\noutputto \"z.jpg\"\noutputformat jpg 90\nrenderinfo 'frame'\nundersample 3\n"
                  "outsidesize -2.5\npixelfilter lanczos 3\n}"),
              0)
        << log.all();
    EXPECT_STREQ(settings().outputTo.c_str(), "z.jpg");
    EXPECT_EQ(settings().outputFormat.code, imageFormatJpg);
    EXPECT_EQ(settings().outputFormat.quality, 90);
    EXPECT_STREQ(settings().renderInfo.c_str(), "frame");
    EXPECT_EQ(settings().undersample, 8);
    EXPECT_FLOAT_EQ(settings().outsideSize, 2.5f);
    EXPECT_EQ(settings().pixelFilter, 3);
    EXPECT_FLOAT_EQ(settings().pixelFilterParameter, 3.0f);

    // These rows write to two places: most go to the photon map record, while usemultipass sets a
    // field of the image sampler. The values are exactly representable in binary, so the checks
    // can use plain equality.
    ASSERT_EQ(run("z2 {\nglobalmultiplier 2\ncausticsmultiplier 3\nprecachedblur 0.5\nremglobalpm 1\n"
                  "usemultipass 1\ncausticspm 5000\n}"),
              0)
        << log.all();
    EXPECT_EQ(settings().photonMap.globalMultiplier, 2.0f);
    EXPECT_EQ(settings().photonMap.causticsMultiplier, 3.0f);
    EXPECT_EQ(settings().photonMap.precachedBlur, 0.5f);
    EXPECT_EQ(settings().photonMap.removePhotonMapsUsedForInitOnly, 1);
    EXPECT_EQ(settings().imageSamplerMultiPass, 1);
    EXPECT_EQ(settings().photonMap.causticsBuild.photons, 5000.0);

    // Slot 20 is past the last one and lands in slot 15, and -5 is stored as 5. The comma before
    // -5 keeps it apart from the 0.4 in front of it, so that the two cannot be taken together as a
    // difference.
    ASSERT_EQ(run("z2 {\nedgedetectorglobals 2 3\nedgedetectorslot 20 0.1 0.2 0.3 0.4, -5\n}"), 0) << log.all();
    Scene* scene = dynamic_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->edgeDetector.growthPasses, 2);
    EXPECT_EQ(scene->edgeDetector.upsampleCount, 3);
    EXPECT_EQ(scene->edgeDetector.limits[15].maxPixelBrightness, 5.0f);   // slot clamped, value made positive

    // One word sets two things here: the format code becomes PNG and the alpha flag is added. The
    // flag is tested by its bit, which leaves other flags free to be set.
    ASSERT_EQ(run("z2 { outputformat pnga }"), 0) << log.all();
    EXPECT_EQ(settings().outputFormat.code, imageFormatPng);
    EXPECT_NE(settings().outputFormat.flags & imageFlagAlpha, 0u);

    // A filter without a radius leaves the radius as it was.
    ASSERT_EQ(run("z2 { pixelfilter mitchell }"), 0) << log.all();
    EXPECT_EQ(settings().pixelFilter, 4);
    EXPECT_FLOAT_EQ(settings().pixelFilterParameter, 3.0f);
}

// Follows every sampler word to the mode number it stores. The plain modes take 0 to 3 and the
// "total_" ones 101 to 106, so the stored number is not the word's place in the list.
TEST_F(Z2Blocks, ImageSamplerCodes)
{
    // The first number after the word becomes the minimum sample count. "none" takes no numbers,
    // and its -1 tells the loop to skip that check.
    const struct {
        const char* text;
        int32_t mode;
        int32_t minSamples;
    } cases[] = {{"none", 0, -1},
                 {"uniform 4", 1, 4},
                 {"qmcadaptive 2 8 0.5", 2, 2},
                 {"rot_uniform 5", 3, 5},
                 {"total_uniform 6", 101, 6},
                 {"total_qmcadaptive 3 9 0.1", 102, 3},
                 {"total_qmc 7", 103, 7},
                 {"total_random 8", 104, 8},
                 {"total_rot_uniform 9", 105, 9},
                 {"total_mb_random 10 20", 106, 10}};
    for (const auto& c : cases) {
        ASSERT_EQ(run(std::string("z2 { imagesampler ") + c.text + " }"), 0) << c.text << "\n" << log.all();
        EXPECT_EQ(settings().imageSampler, c.mode) << c.text;
        if (c.minSamples >= 0) {
            EXPECT_EQ(settings().imageSamplerMinSamples, c.minSamples) << c.text;
        }
    }
    // Left by the last case, total_mb_random 10 20, whose second number is the maximum. Adding a
    // case after it that sets a maximum changes what this line must expect.
    EXPECT_EQ(settings().imageSamplerMaxSamples, 20);
}

TEST_F(Z2Blocks, SymbolsAndEval)
{
    // "variable" and "var" write the same kind of symbol, so x is 2.5 first and then 4. The axes
    // command takes nine bare numbers, three for each row, and hpbaxes takes three angles.
    ASSERT_EQ(run("z2 {\nvariable x 2.5\nvar x 4\nvector v (1,2,3)\naxes a 1 0 0 0 1 0 0 0 1\nhpbaxes h 90 0 0\n"
                  "eval 1.5\n}\necho x;"),
              0)
        << log.all();
    // Starts at a value other than the expected 4, so a getter that reports success without
    // writing would be noticed.
    double x = 0;
    ASSERT_NE(symbol("x"), nullptr);
    ASSERT_TRUE(symbol("x")->getDouble(x));
    EXPECT_EQ(x, 4.0);
    Zorv::Vector v{};
    ASSERT_NE(symbol("v"), nullptr);
    ASSERT_TRUE(symbol("v")->getVector(v));
    EXPECT_EQ(v.count, 3);
    EXPECT_EQ(v.v[2], 3.0);
    Zorv::Axes a{};
    ASSERT_NE(symbol("a"), nullptr);
    ASSERT_TRUE(symbol("a")->getAxes(a));
    EXPECT_EQ(a.m[1][1], 1.0);
    ASSERT_NE(symbol("h"), nullptr);
    EXPECT_TRUE(logHas("1.5")) << log.all();

    // axesmult: a scaled frame times the axes symbol.
    ASSERT_EQ(run("z2 { axesmult a axes((2,0,0),(0,3,0),(0,0,4)) }"), 0) << log.all();
    ASSERT_TRUE(symbol("a")->getAxes(a));
    EXPECT_EQ(Zorv::toMatrix(a).m[1][1], 3.0);
    // x holds a number and not axes, so the command must fail and not convert it.
    EXPECT_NE(run("z2 { axesmult x axes((1,0,0),(0,1,0),(0,0,1)) }"), 0);
    EXPECT_TRUE(logHas("type_mismatch")) << log.all();
    EXPECT_TRUE(logHas("4")) << log.all();
}


TEST_F(Z2Blocks, MalformedBlocksFailWithAReport)
{
    // Every text here must make the script fail, and with the message beside it, so that an
    // unrelated error cannot pass for the expected one. The two undersample rows guard the shift 1
    // << n: -1 is no valid shift count, and 1 << 31 does not fit a positive 32-bit int.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"z2 { eval }", "!!! Error"},
        {"z2 { outputformat gif }", "Unknown enum string"},
        {"z2 { imagesampler sideways 3 }", "Unknown enum string"},
        {"z2 { axes a x y z }", "Unsupported axis syntax"},
        {"z2 { undersample 31 }", "imp_data_err"},
        {"z2 { undersample -1 }", "imp_data_err"},
        {"z2 { floatmap f }", "Unable to create bitmap"},
        {"z2 { echo }", "!!! Error"},
        {"z2 { rem no end", "Unexpected end of file"},
        {"z2 { variable }", "Bad symbol id"},
        {"z2 { include 'no/such/file.z2' }", "File not found"},
    };
    for (const auto& c : cases) {
        // Cleared for every case, so a message left by an earlier one cannot satisfy the check.
        log.lines.clear();
        EXPECT_NE(run(c.text), 0) << c.text;
        EXPECT_TRUE(logHas(c.message)) << c.text << "\n" << log.all();
    }
    EXPECT_EQ(settings().undersample == (1 << 31), false);

    // Odd text that is no command: reported or skipped, never read past the block.
    const char* odd[] = {"z2 { \"\"\" }", "z2 { ,,, ;;; }", "z2 { 'unclosed\n}", "z2 {",
                         "z2 { /* open", "z2 { ' }", "z2 ;", "z2 { variable x }"};
    // The results are ignored on purpose, since some of these texts may be accepted and others
    // refused. What counts is that each call returns, in particular for blocks, quotes and
    // comments that are not closed.
    for (const char* text : odd) run(text);
    // A single word far longer than the command names in the table. It must be handled like other
    // unknown words, with a zero result; the count below is a lower bound, so reporting it in
    // several pieces would pass as well.
    const std::string longWord(5000, 'w');
    log.lines.clear();
    EXPECT_EQ(run("z2 { " + longWord + " }"), 0);
    EXPECT_GE(count("**! Unknown Z2 command"), 1);
}

TEST_F(Z2Blocks, IncludeRunsAFileAsABlockAndStopsAtTheDepth)
{
    // The file holds bare commands without "z2 {" and "}", because an included file is read as the
    // body of a block. Its effects on the settings and the thread count outlast the include.
    const std::string inner = writeFile("inner.z2", "rem included\nrenderinfo 'from file'\nthreads 3");
    ASSERT_EQ(run("z2 { include '" + inner + "' }"), 0) << log.all();
    EXPECT_STREQ(settings().renderInfo.c_str(), "from file");
    EXPECT_TRUE(logHas("*** Threads : 3")) << log.all();

    // The path is worked out before the file is written, because the file's text has to name the
    // file itself. Nothing in that text ends the recursion, so the depth limit has to; the failure
    // then comes back through all the nested includes to the outer script.
    const std::string self = dir + "/self.z2";
    writeFile("self.z2", "include '" + self + "'\n");
    log.lines.clear();
    EXPECT_NE(run("z2 { include '" + self + "' }"), 0);
    EXPECT_TRUE(logHas("Included scripts nested too deeply")) << log.all();

    log.lines.clear();
    // Stays switched off for the rest of this test. The address is the local machine's own, so the
    // check needs no outside network.
    zi->allowNetworkScripts = false;
    EXPECT_NE(run("z2 { include 'http://127.0.0.1:9/x.z2' }"), 0);
    EXPECT_TRUE(logHas("network scripts are not allowed")) << log.all();
}

}  // namespace

namespace {

// Answers null when the symbol is missing, is not a shader node symbol, or holds another kind of
// node, since a dynamic_cast of null is null again. The tests assert on the result before they
// read parameters from it.
MStandardSurface* materialOf(ScriptSymbolCore* core)
{
    auto* node = dynamic_cast<sl_shaderNode*>(core);
    return node ? dynamic_cast<MStandardSurface*>(node->object()) : nullptr;
}

TEST_F(Z2Blocks, MaterialAttributes)
{
    // The same attributes through both names.
    auto block = [](const std::string& command, const std::string& name) {
        // The order matters for the last row: attribute 28 is glossiness addressed by its number,
        // so 0.9 replaces the 0.7 set three rows earlier. That is why the check below expects 0.9.
        const char* rows[] = {"diffuse 0.5", "color (0.2,0.4,0.6)", "ior 1.5", "glossiness 0.7",
                              "transparency 0.25", "nocastshadow 1", "28 0.9"};
        std::string text = "z2 {\n";
        for (const char* row : rows) text += command + " " + name + " " + row + "\n";
        return text + "}";
    };
    ASSERT_EQ(run(block("material", "m")), 0) << log.all();
    ASSERT_EQ(run(block("metasurface", "n")), 0) << log.all();

    MStandardSurface* m = materialOf(symbol("m"));
    MStandardSurface* n = materialOf(symbol("n"));
    ASSERT_NE(m, nullptr);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(m->param(MStandardSurface::P_DIFFUSE_FRONT), 0.5);
    // The colour takes consecutive parameter slots, so P_COLOR + 1 is its second component, the
    // 0.4 of (0.2,0.4,0.6).
    EXPECT_FLOAT_EQ(float(m->param(MStandardSurface::P_COLOR + 1)), 0.4f);
    EXPECT_EQ(m->param(MStandardSurface::P_IOR), 1.5);
    EXPECT_EQ(m->param(MStandardSurface::P_GLOSSINESS), 0.9);   // attribute 28 by number
    EXPECT_EQ(m->param(MStandardSurface::P_TRANSPARENCY), 0.25);
    EXPECT_EQ(uint32_t(m->param(MStandardSurface::P_SURFACE_FLAGS)) & 0x4000u, 0x4000u);
    // Compares every parameter, including those the block did not mention, so both commands must
    // also start from the same defaults.
    for (int i = 0; i < MStandardSurface::P_COUNT; ++i) EXPECT_EQ(m->param(i), n->param(i)) << i;
}

TEST_F(Z2Blocks, MaterialFlagsGiveVisibilityMasks)
{
    // Bits 0x3c of the old flags are turned into a six-bit mask in P_SIDES. Flag 16 alone gives
    // 63, all six bits; 32 alone gives 4; 44, which is 32 + 8 + 4, gives 15; and with none of them
    // set the mask is 0.
    const struct {
        const char* flags;
        int mask;
    } cases[] = {{"16", 63}, {"44", 15}, {"32", 4}, {"0", 0}};
    for (const auto& c : cases) {
        // The no-shadow bit is switched on first, so that there is something for "flags" to drop.
        // The symbol f is reused from case to case, so the command must also replace the earlier
        // mask and not add to it: the last case has to go from 4 back to 0.
        ASSERT_EQ(run(std::string("z2 {\nmaterial f nocastshadow 1\nmaterial f flags ") + c.flags + "\n}"), 0)
            << log.all();
        MStandardSurface* f = materialOf(symbol("f"));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(int(f->param(MStandardSurface::P_SIDES)) & 0x3f, c.mask) << c.flags;
        const uint32_t flags = uint32_t(f->param(MStandardSurface::P_SURFACE_FLAGS));
        // The four visibility bits move into the mask and must not stay behind in the surface
        // flags as well.
        EXPECT_EQ(flags & 0x3cu, 0u) << c.flags;
        EXPECT_EQ(flags & 0x4000u, 0u) << c.flags;   // "flags" drops the no-shadow bit
    }

    log.lines.clear();
    // Two blur_rays lines give one warning, but both take effect: the maximum checked below is the
    // 2 of the second line and not the 20 of the first.
    ASSERT_EQ(run("z2 {\nmaterial b blur_rays 10 20 0.1\nmaterial b blur_rays 1 2 0.1\n}"), 0) << log.all();
    EXPECT_EQ(count("**! Blurring settings are changed in Z3"), 1) << log.all();
    EXPECT_EQ(materialOf(symbol("b"))->param(MStandardSurface::P_BLUR_MAX), 2.0);

    log.lines.clear();
    EXPECT_NE(run("z2 { material x nosuchattribute 1 }"), 0);
    EXPECT_TRUE(logHas("unk_command")) << log.all();
}

}  // namespace

namespace {

// A unit quad made twice: by a previous-version block and by current
// commands, each in a group of its own; both groups get the same shapes.
TEST_F(Z2Blocks, MeshQuadMatchesTheCurrentCommands)
{
    // The reference side: four points in a fixed-size map, one quad over them, and the mesh
    // attached to a group five units along z. The block below must lead to the same shapes.
    const std::string current =
        "vertexMap cp, 3, fixedSize, 4;"
        "vertexData cp, 0, {0,0,0, 1,0,0, 1,1,0, 0,1,0};"
        "mesh cm; meshOp cm, points, cp; meshAddPoly cm, 0, {0,1,2,3};"
        "group select, \"current\"; group attachSet, mesh, cm, (0,0,5)@<0,0,0>, 0;";
    ASSERT_EQ(run(current), 0) << log.all();
    ObjectHolder* currentGroup = parser->currentObjectHolder();
    ASSERT_NE(currentGroup, nullptr);

    // The mesh symbol and the group come from current commands; the block then fills and places
    // the mesh. In the block, vertexmap gives the number of components first, vertexdata an index
    // and then the components, and meshaddpoly the number of corners (4) before the point indexes.
    const std::string z2 =
        "mesh zm; group select, \"z2\";\n"
        "z2 {\n"
        "vertexmap zp 3 4 4\n"
        "vertexdata zp 0 0 0 0\nvertexdata zp 1 1 0 0\nvertexdata zp 2 1 1 0\nvertexdata zp 3 0 1 0\n"
        "meshpoints zm zp\n"
        "meshaddpoly zm 0 4 0 1 2 3\n"
        "vector zpos (0,0,5)\naxes zax 1 0 0 0 1 0 0 0 1\n"
        "objectset mesh zpos zax zm 0\n"
        "}";
    ASSERT_EQ(run(z2), 0) << log.all();
    ObjectHolder* z2Group = parser->currentObjectHolder();
    // Without two different groups the comparisons below would hold a group against itself and
    // pass for nothing.
    ASSERT_NE(z2Group, currentGroup);
    ASSERT_GT(currentGroup->objectCount(), 0u);
    EXPECT_EQ(z2Group->objectCount(), currentGroup->objectCount());
    EXPECT_NE(z2Group->objectSource(), nullptr);
    // Flattens the triangles of a group into a list of coordinates and passes over other shapes.
    // The lists are compared as they stand, so the order of the triangles and of their corners has
    // to match too.
    auto corners = [](ObjectHolder* g) {
        std::vector<float> out;
        g->forEachObject([&](ShapeObject* o) {
            if (auto* t = dynamic_cast<sh_triangle*>(o->shape))
                for (const Vec3f& c : {t->c0, t->c1, t->c2}) out.insert(out.end(), {c.x, c.y, c.z});
        });
        return out;
    };
    const std::vector<float> expected = corners(currentGroup);
    // Two empty lists are equal, so the reference must be shown to hold triangles before the
    // comparison means anything.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(corners(z2Group), expected);
}

TEST_F(Z2Blocks, MeshDataOutOfRangeIsRefused)
{
    // Sets up the limits used by the cases: map p has room for two points, so the valid indexes
    // are 0 and 1, and mesh m takes its points from that map.
    ASSERT_EQ(run("mesh m; group select, \"g\"; z2 {\nvertexmap p 3 2 2\nmeshpoints m p\n}"), 0) << log.all();
    // Two rows use extreme numbers. 18446744073709551615 is the largest unsigned 64-bit value and
    // must not wrap round to a small index, and a corner count of 4000000000 must end in an error
    // when the block runs out of numbers. An empty message means that the result is not judged.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"z2 { vertexdata p 2 1 1 1 }", "imp_data_err"},            // index past the map
        {"z2 { vertexdata p 18446744073709551615 1 1 1 }", "imp_data_err"},
        {"z2 { meshaddpoly m 0 3 0 1 2 }", "imp_data_err"},          // point 2 of 2
        {"z2 { meshaddpoly m 0 4000000000 0 1 }", "!!! Error"},       // stops at the block's end
        {"z2 { meshaddpolygroup m 1 0 3 0 1 7 }", "imp_data_err"},
        {"z2 { vertexmap q 0 4 4 }", "imp_data_err"},
        {"z2 { vertexmap q 3 4 2 }", "imp_data_err"},
        {"z2 { meshpoints nothing p }", "Unknown symbol 'nothing'"},
        {"z2 { objectset lwo }\n", ""},
    };
    for (const auto& c : cases) {
        log.lines.clear();
        const int32_t r = run(c.text);
        if (*c.message) {
            EXPECT_NE(r, 0) << c.text;
            EXPECT_TRUE(logHas(c.message)) << c.text << "\n" << log.all();
        }
    }
    // Reads the log of the last case, "objectset lwo", which works because the loop clears the log
    // before each script and not after. Moving that row away from the end would break this check.
    EXPECT_TRUE(logHas("**! Objectset not supported")) << log.all();

    // A polygon added before its points is caught when the mesh is added.
    log.lines.clear();
    // When the polygon is added the mesh has no points, so index 9 has nothing to be checked
    // against. The map then brings three points, indexes 0 to 2, and objectset has to refuse the
    // mesh as a whole.
    EXPECT_NE(run("mesh late; z2 {\nmeshaddpoly late 0 3 0 1 9\nvertexmap lp 3 3 3\nmeshpoints late lp\n"
                  "objectset mesh (0,0,0) axes((1,0,0),(0,1,0),(0,0,1)) late 0\n}"),
              0);
    EXPECT_TRUE(logHas("imp_data_err")) << log.all();
}

}  // namespace

namespace {

// The same steps as materialOf, but for whatever shader node the symbol holds. Null also stands
// for a node symbol whose slot is empty, which the tone mapper test relies on.
MShaderNode* nodeOf(ScriptSymbolCore* core)
{
    auto* node = dynamic_cast<sl_shaderNode*>(core);
    return node ? dynamic_cast<MShaderNode*>(node->object()) : nullptr;
}

// Follows one symbol through the cases of attaching a mapper: an empty slot is filled, a mapper
// already there is kept and chained with the new one, and an identity node is replaced. The steps
// build on each other, so their order cannot be changed.
TEST_F(Z2Blocks, ToneMappersAttachByTheIdentityRules)
{
    // An identity mapper leaves the slot empty.
    ASSERT_EQ(run("z2 { tonemapdefine t gamma_exposure 1 1 }"), 0) << log.all();
    ASSERT_NE(symbol("t"), nullptr);
    EXPECT_EQ(nodeOf(symbol("t")), nullptr);

    // A real one fills it; a second makes a chain of both.
    ASSERT_EQ(run("z2 { tonemapdefine t limitdr 0.25 }"), 0) << log.all();
    auto* single = dynamic_cast<MToneMapperSingle*>(nodeOf(symbol("t")));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->settings.kind, 6);
    EXPECT_FLOAT_EQ(single->settings.a, 0.25f);
    // The earlier mapper must be child 0, since a chain runs in order and the new mapper works on
    // the result of the old one. The pointer comparison shows that the existing node was taken
    // over and not rebuilt.
    ASSERT_EQ(run("z2 { tonemapdefine t gamma_exposure 2 1 }"), 0) << log.all();
    auto* chain = dynamic_cast<MChain*>(nodeOf(symbol("t")));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->child(0), single);
    ASSERT_NE(dynamic_cast<MToneMapperSingle*>(chain->child(1)), nullptr);

    // A slot holding an identity node is replaced, not chained.
    auto* identity = new MToneMapperSingle(ToneMapperSettings{1.0f, 1.0f, 2});  // gamma 1 at exposure 1
    // Put into the slot directly, because the command leaves an identity mapper out and so cannot
    // bring about this state.
    dynamic_cast<sl_shaderNode*>(symbol("t"))->setCounted(identity);
    ASSERT_EQ(run("z2 { tonemapdefine t v_limitdr 2 }"), 0) << log.all();
    auto* replaced = dynamic_cast<MToneMapperSingle*>(nodeOf(symbol("t")));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->settings.kind, 7);

    // "reverse" wraps; "blend" mixes two nodes; the scene's slot is not in this build.
    ASSERT_EQ(run("z2 {\ntonemapdefine r reverse exp_exposure 2 3\ntonemapdefine b blend 0.25 t r\n}"), 0)
        << log.all();
    EXPECT_NE(dynamic_cast<MToneMapperReverse*>(nodeOf(symbol("r"))), nullptr);
    auto* mix = dynamic_cast<MMix*>(nodeOf(symbol("b")));
    ASSERT_NE(mix, nullptr);
    EXPECT_FLOAT_EQ(mix->weight(0).r, 0.25f);
    EXPECT_FLOAT_EQ(mix->weight(1).r, 0.75f);

    log.lines.clear();
    // An unsupported mapper gives a warning and the script succeeds, and the echo shows that
    // reading resumed at the next line. The unknown node name further down is an error instead and
    // fails the script.
    ASSERT_EQ(run("z2 {\ntonemapdefine x histogram 3\necho 'on'\n}"), 0) << log.all();
    EXPECT_TRUE(logHas("**! Tonemapper not supported")) << log.all();
    EXPECT_TRUE(logHas("on")) << log.all();

    log.lines.clear();
    EXPECT_NE(run("z2 { tonemapdefine y name nosuchnode }"), 0);
    EXPECT_TRUE(logHas("ShaderNode required")) << log.all();
}

}  // namespace

namespace {

TEST_F(Z2Blocks, LightsAndAmbient)
{
    ObjectHolder* group = parser->currentObjectHolder();
    ASSERT_NE(group, nullptr);
    const size_t before = group->lightCount();
    // Adds two lights from four lines: the fade point, and the adaptive light made from "spot".
    // lightdefine just names a light without placing it, and pointwall is reported and skipped,
    // which gives before + 2.
    ASSERT_EQ(run("z2 {\nlight fadepoint (0,5,0) (1,1,1)\n"
                  "lightdefine spot projector22 (0,5,0) (0,-1,0) (1,0.5,0.5) 0.3 0.5\n"
                  "light adaptive spot\n"
                  "light pointwall 1 2 3\necho 'next'\n}"),
              0)
        << log.all();
    EXPECT_EQ(group->lightCount(), before + 2);
    bool fadePoint = false, fadeDistance = false;
    // Looks through all the lights in the group, because it may already have held some and the
    // position of the new ones is not fixed here.
    group->forEachLight([&](GroupLight* g) {
        Light* l = g->light;
        fadePoint = fadePoint || dynamic_cast<l_fadepoint*>(l);
        if (auto* f = dynamic_cast<l_fadedist*>(l)) fadeDistance = f->multiplier == 0.07957747f;
    });
    EXPECT_TRUE(fadePoint);
    EXPECT_TRUE(fadeDistance);
    // getLight hands the light back through a void pointer. It has to be cast to Light first, as
    // dynamic_cast cannot start from void.
    void* spot = nullptr;
    // The name is looked up in the group's own symbol table and not through symbol(), which
    // searches the parser's scopes.
    ASSERT_NE(parser->groupSymbolTable()->find("spot"), nullptr);
    EXPECT_TRUE(symbolCore(parser->groupSymbolTable()->find("spot"))->getLight(spot, group));
    EXPECT_NE(dynamic_cast<l_spotf*>(static_cast<Light*>(spot)), nullptr);
    EXPECT_TRUE(logHas("**! Light model 7 not supported")) << log.all();
    EXPECT_TRUE(logHas("next")) << log.all();

    // Ambient light goes into a separate group with a fixed name, not into the current group. The
    // test finds that group through the scene holder and expects the one light in it.
    ASSERT_EQ(run("z2 { ambient (0.1,0.2,0.3) }"), 0) << log.all();
    SceneHolder* holder = currentSceneHolder(*parser);
    ASSERT_NE(holder, nullptr);
    ObjectHolder* ambient = holder->findGroup("ambientLightGroup");
    ASSERT_NE(ambient, nullptr);
    EXPECT_EQ(ambient->lightCount(), 1u);

    log.lines.clear();
    EXPECT_NE(run("z2 { light adaptive nolight }"), 0);
    EXPECT_TRUE(logHas("Light required")) << log.all();
}

}  // namespace

namespace {

TEST_F(Z2Blocks, BitmapBackgroundSunAndClear)
{
    const std::string png = dir + "/red.png";
    // Makes the test image with an outside program, so the test needs it installed; the message
    // after the check names the package. The path is quoted for the shell in case it contains
    // spaces.
    ASSERT_EQ(std::system(("convert -size 4x3 xc:red '" + png + "' 2>/dev/null").c_str()), 0)
        << "ImageMagick's convert is missing (package imagemagick)";
    ASSERT_EQ(run("z2 { bitmap pic '" + png + "' }"), 0) << log.all();
    ObjectRef bitmap;
    ASSERT_NE(symbol("pic"), nullptr);
    EXPECT_TRUE(symbol("pic")->getBitmap(bitmap, parser->currentObjectHolder()));
    EXPECT_FALSE(bitmap.empty());

    log.lines.clear();
    // A missing file gives two messages, one naming the path and one saying that no bitmap could
    // be made, and the script fails.
    EXPECT_NE(run("z2 { bitmap gone '" + dir + "/missing.png' }"), 0);
    EXPECT_TRUE(logHas("!!! File " + dir + "/missing.png not found")) << log.all();
    EXPECT_TRUE(logHas("Unable to create bitmap")) << log.all();

    ASSERT_EQ(run("z2 { background color (0.1,0.2,0.3) }"), 0) << log.all();
    Scene* scene = dynamic_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<MBackgroundSky*>(scene->background()), nullptr);
    log.lines.clear();
    // An unsupported background model is passed over with a warning, along with the words that
    // follow it on the line, and the block carries on to the echo.
    ASSERT_EQ(run("z2 {\nbackground bitmap2 x y z\necho 'on'\n}"), 0) << log.all();
    EXPECT_TRUE(logHas("**! Background model not supported")) << log.all();
    EXPECT_TRUE(logHas("on")) << log.all();

    // The sun direction, where the sky code gave its sun position.
    if (sunDirectionFunction()) {
        ASSERT_EQ(run("z2 { physkysundir sun 50 14 172 12 1 }"), 0) << log.all();
        Zorv::Vector v{};
        ASSERT_NE(symbol("sun"), nullptr);
        ASSERT_TRUE(symbol("sun")->getVector(v));
        EXPECT_EQ(v.count, 3);
        // The squares of the components add up to 1 for a direction of unit length. The tolerance
        // leaves room for rounding.
        EXPECT_NEAR(v.v[0] * v.v[0] + v.v[1] * v.v[1] + v.v[2] * v.v[2], 1.0, 1e-5);
    }

    ASSERT_EQ(run("z2 {\nvariable c 5\nclear c\n}"), 0) << log.all();
    // Starts at 1 so that the 0 read back must come from the symbol. "clear" resets the value but
    // keeps the symbol, which can still be looked up and read as a number.
    double c = 1;
    ASSERT_TRUE(symbol("c")->getDouble(c));
    EXPECT_EQ(c, 0.0);
    log.lines.clear();
    EXPECT_NE(run("z2 { clear nothing }"), 0);
    EXPECT_TRUE(logHas("Unknown symbol 'nothing'")) << log.all();
}

}  // namespace

namespace {

TEST_F(Z2Blocks, PhysicalSkiesAndTheirBackground)
{
    // Both commands must give a shared PhySky object under the symbol's name, although physky2
    // takes two numbers more. The background line then uses sky2, so the sky has to be defined
    // before it in the block.
    ASSERT_EQ(run("z2 {\nphysky sky1 (0,1,1) 3 50000 axes((1,0,0),(0,1,0),(0,0,1))\n"
                  "physky2 sky2 (0,1,1) 3 50000 axes((1,0,0),(0,1,0),(0,0,1)) 0 0\n"
                  "background physkyenv sky2\n}"),
              0)
        << log.all();
    for (const char* name : {"sky1", "sky2"}) {
        ObjectRef ref;
        ASSERT_NE(symbol(name), nullptr) << name;
        ASSERT_TRUE(symbol(name)->getSharedObject(ref, parser->currentObjectHolder())) << name;
        EXPECT_NE(dynamic_cast<PhySky*>(ref.targetObject()), nullptr) << name;
    }
    Scene* scene = dynamic_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<MBackgroundPhySky*>(scene->background()), nullptr);

    log.lines.clear();
    // v exists but holds a number, so this tests the kind of symbol and not a missing name.
    EXPECT_NE(run("z2 {\nvariable v 1\nbackground physky v\n}"), 0);
    EXPECT_TRUE(logHas("PhySky required")) << log.all();

    log.lines.clear();
    // Of the two post-processors one is supported and the other is not. The count of one shows
    // that desaturate was accepted without a warning.
    ASSERT_EQ(run("z2 {\npostprocess desaturate 0.5\npostprocess glow 1 2 3\necho 'on'\n}"), 0) << log.all();
    EXPECT_EQ(count("**! Z2 postprocessor not supported"), 1) << log.all();  // glow
    EXPECT_TRUE(logHas("on")) << log.all();
}

}  // namespace

namespace {

TEST_F(Z2Blocks, SceneToneMapperSlotFollowsTheIdentityRules)
{
    Scene* scene = dynamic_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    // The scene's slot already holds a node at the start, unlike the slot of a symbol made by
    // tonemapdefine, so "left as it was" means the same pointer here and not null.
    MShaderNode* start = scene->rayToneMapper();
    ASSERT_NE(start, nullptr);

    // An identity mapper leaves the slot as it was.
    ASSERT_EQ(run("z2 { tonemapper gamma_exposure 1 1 }"), 0) << log.all();
    EXPECT_EQ(scene->rayToneMapper(), start);

    // The scene starts with an identity node: limitdr replaces it.
    ASSERT_EQ(run("z2 { limitdr -0.25 }"), 0) << log.all();
    auto* limit = dynamic_cast<MToneMapperSingle*>(scene->rayToneMapper());
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->settings.kind, 6);
    EXPECT_FLOAT_EQ(limit->settings.a, 0.25f);

    // A further mapper chains after it.
    ASSERT_EQ(run("z2 { tonemapper gamma_exposure 2 1 }"), 0) << log.all();
    auto* chain = dynamic_cast<MChain*>(scene->rayToneMapper());
    ASSERT_NE(chain, nullptr);
    // The limit node itself must be the first child, so it still runs before the mapper added
    // later.
    EXPECT_EQ(chain->child(0), limit);
    ASSERT_NE(dynamic_cast<MToneMapperSingle*>(chain->child(1)), nullptr);
    EXPECT_FALSE(logHas("not available")) << log.all();
}

// The sphere scene of the render commands: a grey sphere under ambient light
// filling the middle of a 160 by 120 image.
class Z2Renders : public Z2Blocks {
protected:
    // Written in current commands and shared by the render tests, so a difference in the pixels
    // can come only from what a test runs on top of it.
    static constexpr const char* kScene =
        "texture grey, color, (0.9, 0.6, 0.3);\n"
        "surface s, shaded, grey;\n"
        "blend b, default;\n"
        "objectAdd sphere, (0, 0, 0), 1, s, b;\n"
        "camera perspective, (160, -120), 200, (0, 0, -2)@<>;\n"
        "lightAdd ambient, (1, 1, 1);\n";

    // Renders and answers the display buffer's pixels (empty when the
    // render left no buffer).
    std::vector<float> renderPixels(const std::string& before)
    {
        std::vector<float> out;
        // Uses EXPECT and not ASSERT because the function returns a value; the ASSERT macros
        // return without one and compile only in void functions. After a failed render the steps
        // below may find nothing to read, hence their null checks.
        EXPECT_EQ(run(before + "\nrender;"), 0) << log.all();
        Scene* scene = dynamic_cast<Scene*>(zi->scene());
        RenderView* view = scene ? scene->defaultView() : nullptr;
        BitmapFloatRGB* b = view ? view->displayBuffer() : nullptr;
        if (!b) return out;
        // Goes row by row with three floats for each pixel, so pixel (x, y) starts at 3 * (y *
        // width + x). A 160 by 120 image gives 57600 floats.
        for (int32_t y = 0; y < b->height(); ++y)
            for (int32_t x = 0; x < b->width(); ++x) {
                const rgb c = b->getPixelRGB(x, y);
                out.insert(out.end(), {c.r, c.g, c.b});
            }
        return out;
    }
};

TEST_F(Z2Renders, LimitDrRendersAsTheCurrentRayToneMapper)
{
    ASSERT_EQ(run(kScene), 0) << log.all();
    // Rendered before a mapper is set, because one set by a script stays on the scene for the
    // renders that follow.
    const std::vector<float> plain = renderPixels("sett renderInfo, \"\";");
    ASSERT_EQ(plain.size(), size_t(160 * 120 * 3)) << log.all();
    const std::vector<float> z2 = renderPixels("z2 { limitdr 0.25 }");
    const std::vector<float> current = renderPixels("shaderNode t, toneMap, limitDr, 0.25;\nsett toneMapping, ray, t;");
    ASSERT_EQ(z2.size(), plain.size());
    // Without this check the test would also pass if neither script had changed the picture.
    EXPECT_NE(z2, plain);   // the mapper did change the sphere
    EXPECT_EQ(z2, current);
}

// The quad of the mesh commands in front of the sphere: built by a block
// and by current commands, in a group of its own, it renders the same pixels.
TEST_F(Z2Renders, BlockQuadRendersAsTheCurrentCommandsQuad)
{
    ASSERT_EQ(run(kScene), 0) << log.all();
    const std::vector<float> plain = renderPixels("sett renderInfo, \"\";");
    // The picture to match, made by current commands. The corners are listed as 0, 3, 2, 1, and
    // the block further down lists them in the same order, so both quads face the same way.
    const std::vector<float> current = renderPixels(
        "group select, \"quad\";"
        "vertexMap cp, 3, fixedSize, 4;"
        "vertexData cp, 0, {-0.5,-0.5,0, 0.5,-0.5,0, 0.5,0.5,0, -0.5,0.5,0};"
        "mesh cm; meshOp cm, points, cp; meshAddPoly cm, 0, {0,3,2,1};"
        "group attachSet, mesh, cm, (0,0,-1)@<0,0,0>, 0;");
    // Takes the first quad away so that the second is not drawn on top of it. The next render must
    // equal the plain picture, which proves that the scene is back where it began.
    ASSERT_EQ(run("group remove, \"quad\";"), 0) << log.all();
    EXPECT_EQ(renderPixels(""), plain);
    // Commas stand before the negative coordinates so that each is read as a number of its own:
    // "0, -0.5, -0.5 0" is the index 0 and the three components -0.5, -0.5 and 0.
    const std::vector<float> z2 = renderPixels(
        "mesh zm; group select, \"quad\";\n"
        "z2 {\n"
        "vertexmap zp 3 4 4\n"
        "vertexdata zp 0, -0.5, -0.5 0\nvertexdata zp 1 0.5, -0.5 0\nvertexdata zp 2 0.5 0.5 0\n"
        "vertexdata zp 3, -0.5 0.5 0\n"
        "meshpoints zm zp\nmeshaddpoly zm 0 4 0 3 2 1\n"
        "objectset mesh (0,0,-1) axes((1,0,0),(0,1,0),(0,0,1)) zm 0\n"
        "}");
    // The plain picture was full size or empty together with this one, so the sizes are compared
    // first; the next line then makes sure the quad is visible, since two pictures without it
    // would also be equal.
    ASSERT_EQ(current.size(), plain.size());
    EXPECT_NE(current, plain);   // the quad is in the picture
    EXPECT_EQ(z2, current);
}

TEST_F(Z2Renders, UnsupportedCameraTypeLeavesNothingToRender)
{
    ASSERT_EQ(run(kScene), 0) << log.all();
    // The command counts as handled, so the script succeeds with a warning, but the camera set
    // before it no longer serves: the view is left without an image size.
    ASSERT_EQ(run("z2 { camera mesh 1 2 3 }"), 0) << log.all();
    EXPECT_TRUE(logHas("**! Camera type not supported")) << log.all();
    Scene* scene = dynamic_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    log.lines.clear();
    // The result is not looked at; the log tells whether a frame was finished and why not.
    run("render;");
    EXPECT_FALSE(logHas("*** Frame rendering done.")) << log.all();
    EXPECT_TRUE(logHas("!!! The view has no image size")) << log.all();

    // A known type afterwards renders at its own size.
    ASSERT_EQ(run("z2 { camera picture 80 60 100 (0,0,-2) axes((1,0,0),(0,1,0),(0,0,1)) }"), 0) << log.all();
    log.lines.clear();
    ASSERT_EQ(run("render;"), 0) << log.all();
    EXPECT_TRUE(logHas("*** Frame rendering done.")) << log.all();
    ASSERT_NE(scene->defaultView()->displayBuffer(), nullptr);
    EXPECT_EQ(scene->defaultView()->displayBuffer()->width(), 80);
}

}  // namespace

namespace {

TEST_F(Z2Blocks, UvMappingFromAStaticVertexMap)
{
    // In "mapping m uv uv" the first uv is the mapping type and the second is the vertex map that
    // happens to have the same name. The map has two components for each of its three points.
    ASSERT_EQ(run("z2 {\nvertexmap uv 2 3 3\nvertexdata uv 0 0 0\nvertexdata uv 1 1 0\nvertexdata uv 2 1 1\n"
                  "mapping m uv uv\n}"),
              0)
        << log.all();
    void* m = nullptr;
    ASSERT_NE(symbol("m"), nullptr);
    ASSERT_TRUE(symbol("m")->getMapping(m, parser->currentObjectHolder()));
    // The mapping comes back as a void pointer and must be cast to its base class before
    // dynamic_cast can tell which kind it is.
    auto* mapping = static_cast<Mapping*>(m);
    ASSERT_NE(dynamic_cast<m_uv2*>(mapping), nullptr);
    EXPECT_EQ(dynamic_cast<m_uv6*>(mapping), nullptr);

    // A map with six components holds three uv pairs in one row, here the same (0,0), (1,0) and
    // (1,1) as the three rows above. The number of components decides the class: 2 gives m_uv2 and
    // 6 gives m_uv6.
    ASSERT_EQ(run("z2 {\nvertexmap uv6 6 1 1\nvertexdata uv6 0 0 0 1 0 1 1\nmapping m6 uv uv6\n}"), 0) << log.all();
    ASSERT_TRUE(symbol("m6")->getMapping(m, parser->currentObjectHolder()));
    EXPECT_NE(dynamic_cast<m_uv6*>(static_cast<Mapping*>(m)), nullptr);

    // Other types say so and the block goes on; a map of another dimension
    // is no uv source.
    log.lines.clear();
    ASSERT_EQ(run("z2 {\nmapping r rect (1,0,0) (0,1,0) (0,0,0)\necho 'on'\n}"), 0) << log.all();
    EXPECT_TRUE(logHas("**! Mapping type unsupported")) << log.all();
    EXPECT_TRUE(logHas("on")) << log.all();
    // p3 has three components, which fits neither kind of uv mapping, so the script fails where
    // the unsupported "rect" type just gave a warning.
    EXPECT_NE(run("z2 {\nvertexmap p3 3 1 1\nvertexdata p3 0 1 2 3\nmapping bad uv p3\n}"), 0);
    EXPECT_TRUE(logHas("Static vertex map required")) << log.all();
}

TEST_F(Z2Blocks, GradientSkyAndSunSolidAngle)
{
    // The checks below show the order of the arguments: upper horizon, zenith, nadir, lower
    // horizon, and last the up direction. That direction is given with length 2 and stored with
    // length 1.
    ASSERT_EQ(run("z2 { background sky2 (0.5,0.6,0.7) (0,0,1) (0.2,0.2,0.2) (0.4,0.4,0.4) (0,0,2) }"), 0)
        << log.all();
    Scene* scene = dynamic_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    auto* sky = dynamic_cast<MBackgroundSky*>(scene->background());
    ASSERT_NE(sky, nullptr);
    EXPECT_FLOAT_EQ(sky->upperHorizon.g, 0.6f);
    EXPECT_FLOAT_EQ(sky->zenith.b, 1.0f);
    EXPECT_FLOAT_EQ(sky->nadir.r, 0.2f);
    EXPECT_FLOAT_EQ(sky->lowerHorizon.r, 0.4f);
    EXPECT_FLOAT_EQ(sky->up.z, 1.0f);   // normalised
    EXPECT_FALSE(logHas("not available")) << log.all();

    ASSERT_EQ(run("z2 {\nphysky s (0,1,1) 3 50000 axes((1,0,0),(0,1,0),(0,0,1))\nphyskysolidangle s 0.001\n}"), 0)
        << log.all();
    ObjectRef ref;
    ASSERT_TRUE(symbol("s")->getSharedObject(ref, parser->currentObjectHolder()));
    auto* phy = dynamic_cast<PhySky*>(ref.targetObject());
    ASSERT_NE(phy, nullptr);
    EXPECT_FLOAT_EQ(phy->sunSolidAngle, 0.001f);
    // A cone of solid angle s has the cosine 1 - s / (2 pi) at its edge. The two fields describe
    // the same sun, so setting the angle must update the cosine along with it.
    EXPECT_FLOAT_EQ(phy->sunCosine, float(1.0 - 0.001 / (2.0 * M_PI)));

    // No sun, or a sun larger than the sphere, is refused; so is a symbol
    // that holds no sky.
    for (const char* bad : {"0", "-1", "7"}) {
        log.lines.clear();
        EXPECT_NE(run(std::string("z2 { physkysolidangle s ") + bad + " }"), 0) << bad;
        EXPECT_TRUE(logHas("imp_data_err")) << bad << log.all();
    }
    // Refused values must leave the last good one in place, so the check comes after the whole
    // loop.
    EXPECT_FLOAT_EQ(phy->sunSolidAngle, 0.001f);
    log.lines.clear();
    EXPECT_NE(run("z2 {\nvariable v 1\nphyskysolidangle v 0.001\n}"), 0);
    EXPECT_TRUE(logHas("Physky required")) << log.all();
}

}  // namespace

namespace {

// Each previous-version final-gather row writes what the current keyword of
// the same meaning writes.
// The final-gather values as numbers (the record has padding bytes, so it
// is not compared as memory).
std::vector<double> fields(const FinalGatherSettings& f)
{
    return {f.gradientMaxDistance, f.irrSpatialDens, f.gradientMinDistance, f.irrBrightdens, f.irrMinWeight,
            f.irrAngleDens, f.gradientBackgroundHitDistance, f.irrNormalDist, double(f.gradReload),
            f.gradSidethreshold, f.gradientsNeighbour, double(f.gradientsFlags), f.irradianceBlurOnline,
            f.irradianceBlurOffline, f.irradianceBlurGamma, f.irrMissingBlur, double(f.rays.minSamples),
            double(f.rays.maxSamples), f.rays.deviation, f.pmCornerDistance, double(f.finalGatherCornerSamples),
            f.prerender[0], f.prerender[1], f.prerender[2], double(f.prerenderCount)};
}

TEST_F(Z2Blocks, FinalGatherRowsMatchTheCurrentKeywords)
{
    // Each pair gives the same numbers to the old and the current spelling. The expected values
    // come from running the current keyword, so the table need not say which field a row writes.
    const struct {
        const char* z2;
        const char* current;
    } rows[] = {
        {"gradients2 0.5 0.25", "fg gradients2, 0.5, 0.25;"},
        {"gradients3 0.75 0.125", "fg gradients3, 0.75, 0.125;"},
        {"gradients4 7 2", "fg gradients4, 7, 2;"},
        {"gradients 0 0.3", "fg gradients, 0, 0.3;"},
        {"gradreload 0", "fg gradReload, 0;"},
        {"gradsidethreshold 0.4", "fg gradSidethreshold, 0.4;"},
        {"gradients_neighbour 0.6", "fg gradientsNeighbour, 0.6;"},
        {"gradients_flags 5", "fg gradientsFlags, 5;"},
        {"irradianceblur 0.5 3", "fg irradianceBlur, 0.5, 3;"},
        {"irradianceblurgamma 2.2", "fg irradianceBlurGamma, 2.2;"},
        {"irrmissingblur 0.7", "fg irrMissingBlur, 0.7;"},
        {"pmcorner 0.1 16", "fg pmCorner, 0.1, 16;"},
        {"prerender 0.5 3 0.25", "fg prerender, 0.5, 3, 0.25;"},
        {"irradiancerays 50 400 0.02", "fg rays, 50, 400, 0.02;"},
    };
    for (const auto& r : rows) {
        // Back to defaults before each of the two runs. Otherwise the second run would find the
        // values of the first already there and would pass without writing anything.
        zi->settings()->finalGather = RenderSettings().finalGather;
        ASSERT_EQ(run(r.current), 0) << r.current << log.all();
        // A copy and not a reference, since the settings are reset and overwritten in the next two
        // lines.
        const FinalGatherSettings expected = settings().finalGather;
        zi->settings()->finalGather = RenderSettings().finalGather;
        ASSERT_EQ(run(std::string("z2 { ") + r.z2 + " }"), 0) << r.z2 << log.all();
        EXPECT_EQ(fields(settings().finalGather), fields(expected)) << r.z2;
    }
    // Taken from the last row, irradiancerays 50 400 0.02. It shows that the rows really do write,
    // which comparing the two sides cannot show if both did nothing.
    EXPECT_EQ(settings().finalGather.rays.maxSamples, 400);

    ASSERT_EQ(run("lopt lineQuality, 2, 8, 0.05;"), 0) << log.all();
    // Copied before the field is reset, for the same reason as in the loop above. The later check
    // that its maximum level is 8 makes sure the current command took effect.
    const auto line = settings().lights.lineQuality;
    settings().lights.lineQuality = RenderSettings().lights.lineQuality;
    ASSERT_EQ(run("z2 {\nlinadaptive 2 8 0.05\nneedbuffers 5\n}"), 0) << log.all();
    EXPECT_EQ(settings().lights.lineQuality.minRecursionLevel, line.minRecursionLevel);
    EXPECT_EQ(settings().lights.lineQuality.maxRecursionLevel, line.maxRecursionLevel);
    EXPECT_EQ(settings().lights.lineQuality.errorTolerance, line.errorTolerance);
    EXPECT_EQ(line.maxRecursionLevel, 8);
    EXPECT_EQ(settings().buffersMask, 5u);
    EXPECT_FALSE(logHas("not available")) << log.all();

    ASSERT_EQ(run("pm precachedBuild, 4, 0.5;"), 0) << log.all();
    const PhotonMapRecord pm = settings().photonMap;
    settings().photonMap = RenderSettings().photonMap;
    ASSERT_EQ(run("z2 { precachedpm 4 0.5 }"), 0) << log.all();
    EXPECT_EQ(settings().photonMap.precacheEvery, pm.precacheEvery);
    EXPECT_EQ(settings().photonMap.precacheMinDistToFilterSizeRatio, pm.precacheMinDistToFilterSizeRatio);
    EXPECT_EQ(pm.precacheEvery, 4);
    // Precaching every 0th photon means nothing.
    EXPECT_NE(run("z2 { precachedpm 0 0.5 }"), 0);
    EXPECT_TRUE(logHas("imp_data_err")) << log.all();
    EXPECT_EQ(settings().photonMap.precacheEvery, 4);
}

}  // namespace

namespace {

TEST_F(Z2Blocks, MeshNormalsPerPointOrPerPolygon)
{
    // The map holds two normals of three components. It is made and filled first, and then
    // attached to the mesh by name.
    ASSERT_EQ(run("mesh zm;\nz2 {\nvertexmap nm 3 2 2\nvertexdata nm 0 0 0 1\nvertexdata nm 1 0 1 0\n"
                  "meshpointnormals zm nm\n}"),
              0)
        << log.all();
    ObjectRef ref;
    ASSERT_TRUE(symbol("zm")->getMesh(ref, parser->currentObjectHolder()));
    auto* mesh = dynamic_cast<MeshExt*>(ref.targetObject());
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->normalsMap(), nullptr);
    EXPECT_EQ(mesh->normalsMap()->indexMode(), uint32_t(VertexMap::ModePoint));
    // Attaches the same map a second time, now by polygon corner. A mesh has one normals map, so
    // this replaces the mode set before: the index mode goes from points to corners.
    ASSERT_EQ(run("z2 { meshpolynormals zm nm }"), 0) << log.all();
    ASSERT_NE(mesh->normalsMap(), nullptr);
    EXPECT_EQ(mesh->normalsMap()->indexMode(), uint32_t(VertexMap::ModeCorner));

    // Normals have three components.
    EXPECT_NE(run("z2 {\nvertexmap uv 2 1 1\nmeshpointnormals zm uv\n}"), 0);
}

}  // namespace

namespace {

// Each row against the current keyword of the same meaning: the same
// fields, from defaults each time.
TEST_F(Z2Blocks, RowsWriteWhatTheCurrentKeywordsWrite)
{
    // Collects the photon map fields that the rows below can change, as plain numbers, so that one
    // comparison covers them all and a row that wrote to the wrong field would show up.
    const auto photonFields = [](const PhotonMapRecord& m) {
        std::vector<double> out = {m.globalBuild.photons, m.globalBuild.extraSamples, double(m.globalBuildMode),
                                   m.gScaleCaustics, m.causticsFromAutoGlobalScale, m.gScalePrecached,
                                   m.precachedFromAutoGlobalScale};
        for (const AutoPhotonSettings& a : {m.autoGlobal, m.autoCaustics})
            out.insert(out.end(), {a.minFilterBound, double(a.samples), a.maxFilterBound, a.relativeStep,
                                   a.giveUpSearchIfZeroFound, a.reSize});
        return out;
    };
    // Collects the light, final-gather and edge detector fields. The edge detector belongs to the
    // scene and not to the settings, so it is read through the instance and not from the argument.
    const auto otherFields = [this](RenderSettings& s) {
        const auto& r = s.lights.rectangleQuality;
        const FinalGatherSettings& f = s.finalGather;
        std::vector<double> out = {double(r.minRecursionLevel), double(r.maxRecursionLevel), r.errorTolerance,
                                   double(r.borderTestRecursionLevel), f.pixelMultiplier, f.aaMultiplier,
                                   double(f.aaMultiplies), f.boxPixelsScale, f.maxAniso};
        Scene* scene = dynamic_cast<Scene*>(zi->scene());
        if (scene) {
            const LimitRecord& l = scene->edgeDetector.limits[0];
            out.insert(out.end(), {l.absolutePixel, l.relativePixel, l.normal, l.zBuffer, l.maxPixelBrightness,
                                   double(l.geometry), double(scene->edgeDetector.growthPasses),
                                   double(scene->edgeDetector.upsampleCount)});
        }
        return out;
    };
    // Some commands appear with and without their optional numbers, such as planar with four and
    // with three. In the short forms the fields left out must end up the same as with the current
    // keyword.
    const struct {
        const char* z2;
        const char* current;
    } rows[] = {
        {"planar 1 5 0.02 2", "lopt rectangleQuality, 1, 5, 0.02, 2;"},
        {"planar 2 6 0.05", "lopt rectangleQuality, 2, 6, 0.05;"},
        {"squareplanar 1 7 0.03", "lopt rectangleQuality, 1, 7, 0.03;"},
        {"globallm 20000 4", "pm globalBuildLightMap, 20000, 4;"},
        {"globallm 30000", "pm globalBuildLightMap, 30000;"},
        {"irradiancepixels 0.5 2 3 1.5 4", "fg pixels, 0.5, 2, 3, 1.5, 4;"},
        {"irradiancepixels 0.5 2, -3 1.5 4", "fg pixels, 0.5, 2, -3, 1.5, 4;"},
        {"autophotons global 200 0.3 0.6 2 1.5", "pm auto, global, 200, 0.3, 0.6, 2, 1.5;"},
        {"autophotons global 300 0.2", "pm auto, global, 300, 0.2;"},
        {"autophotons caustics 50 0.1 0.8 5 1 0.2", "pm auto, caustics, 50, 0.1, 0.8, 5, 1, 0.2;"},
        {"autophotons gscalecaustics 0.5 2", "pm auto, gScaleCaustics, 0.5, 2;"},
        {"autophotons gscaleprecached 0.25", "pm auto, gScalePrecached, 0.25;"},
        {"edgedetector 0.1 0.2 0.3 0.4 2, -5 1", "sett edgeDetector, 0.1, 0.2, 0.3, 0.4, 2, -5, 1;"},
        {"edgedetector 0.15", "sett edgeDetector, 0.15;"},
    };
    Scene* scene = dynamic_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    // Resets everything that the two collectors read. Resetting the settings alone would not do,
    // because the edge detector lives on the scene and would keep the values of the row before.
    const auto fresh = [&] {
        settings().photonMap = RenderSettings().photonMap;
        settings().lights.rectangleQuality = RenderSettings().lights.rectangleQuality;
        settings().finalGather = RenderSettings().finalGather;
        scene->edgeDetector = EdgeDetector();
    };
    // Both collections are compared for every row, whichever one the row is about, so a command
    // that also disturbed an unrelated field would fail.
    for (const auto& r : rows) {
        fresh();
        ASSERT_EQ(run(r.current), 0) << r.current << log.all();
        const std::vector<double> pm = photonFields(settings().photonMap), other = otherFields(settings());
        fresh();
        ASSERT_EQ(run(std::string("z2 {\n") + r.z2 + "\n}"), 0) << r.z2 << log.all();
        EXPECT_EQ(photonFields(settings().photonMap), pm) << r.z2;
        EXPECT_EQ(otherFields(settings()), other) << r.z2;
    }
    // The loop does not clear the log, so this counts over all the rows together: one warning for
    // the whole run.
    EXPECT_EQ(count("**! Z2 settings for lights ignores improved rectangle lights sampling in Z3"), 1) << log.all();
    EXPECT_EQ(scene->edgeDetector.limits[0].absolutePixel, 0.15f);

    // A negative first number restores the item's defaults.
    ASSERT_EQ(run("z2 {\nautophotons global 999 1 2 3\nautophotons global -1\n}"), 0) << log.all();
    EXPECT_EQ(settings().photonMap.autoGlobal.samples, RenderSettings().photonMap.autoGlobal.samples);
    // Items without a counterpart are reported and their line skipped.
    log.lines.clear();
    // The numbers behind the unsupported items must not turn up as unknown commands. Comparing the
    // whole log shows that each line was skipped to its end and gave one message.
    ASSERT_EQ(run("z2 {\nautophotons precached 1 2\nautophotons sideways 3\necho 'on'\n}"), 0) << log.all();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"**! Autophotons 'precached' unsupported",
                                                   "**! Autophotons 'sideways' unsupported", "on"}));
    // A light quality needs its tolerance.
    EXPECT_NE(run("z2 { planar 1 5 }"), 0);
    EXPECT_TRUE(logHas("imp_data_err")) << log.all();
}

// "3dsimport": the diffuse model and the flags of the mesh options; with
// 0x10 the flags switch the previous version's tone handling and leave the
// mesh options' bit flags alone.
TEST_F(Z2Blocks, ImportSettingsGoToTheMeshOptionsAndTheFlagsWord)
{
    ASSERT_EQ(run("z2 { 3dsimport 20000 5 }"), 0) << log.all();
    // The importer belongs to the parser and keeps its own copy of the flags, separate from the
    // mesh options in the render settings. The pointer is fetched once and used again after later
    // blocks.
    Z2ScriptImporter* importer = Z2ScriptImporter::of(*parser);
    ASSERT_NE(importer, nullptr);
    EXPECT_EQ(importer->settings()->flags, 5u);
    // Writes the same two values with current keywords, to get the words that the old command must
    // produce. The settings then go back to defaults, so the block has to write those words
    // itself.
    ASSERT_EQ(run("meshesOptions diffuseModel, 20000; meshesOptions bitFlags, 5;"), 0) << log.all();
    uint32_t expected[19];
    std::memcpy(expected, settings().meshTransform, sizeof expected);
    settings().setDefaults();
    ASSERT_EQ(run("z2 { 3dsimport 20000 5 }"), 0) << log.all();
    // Compared as raw memory over the 19 words copied, so an unexpected change to another mesh
    // option in that range fails as well.
    EXPECT_EQ(std::memcmp(settings().meshTransform, expected, sizeof expected), 0);

    // 16 is 0x10, so the importer's flags word becomes 16, while the mesh options take only the
    // new diffuse model of 1000.
    ASSERT_EQ(run("z2 { 3dsimport 1000 16 }"), 0) << log.all();
    EXPECT_EQ(importer->settings()->flags, 16u);
    ASSERT_EQ(run("meshesOptions diffuseModel, 1000;"), 0) << log.all();
    std::memcpy(expected, settings().meshTransform, sizeof expected);   // bit flags still 5
    ASSERT_EQ(run("z2 { 3dsimport 1000 16 }"), 0) << log.all();
    EXPECT_EQ(std::memcmp(settings().meshTransform, expected, sizeof expected), 0);
}

// Desaturation becomes the scene's post-processor; a second one runs after
// the first; the block goes on.
TEST_F(Z2Blocks, DesaturateJoinsTheScenePostProcessing)
{
    // The line after the post-processor shows that its argument was consumed and the block went
    // on.
    ASSERT_EQ(run("z2 {\npostprocess desaturate 0.5\nrenderinfo 'still here'\n}"), 0) << log.all();
    EXPECT_FALSE(logHas("not supported")) << log.all();
    EXPECT_STREQ(settings().renderInfo.c_str(), "still here");
    Scene* scene = dynamic_cast<Scene*>(zi->scene());
    ASSERT_NE(scene, nullptr);
    auto* first = dynamic_cast<p_desaturate*>(scene->postProcessor());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->amount, 0.5f);
    ASSERT_EQ(run("z2 {\npostprocess desaturate 1\n}"), 0) << log.all();
    // The second desaturate does not take the place of the first: the slot now holds a chain of
    // both.
    EXPECT_NE(dynamic_cast<MChain*>(scene->postProcessor()), nullptr);
    EXPECT_EQ(scene->postProcessor()->requirementFlags(), 0x20000u);
}

}  // namespace

namespace {

TEST_F(Z2Blocks, MeshTagsTakeMaterialsSmoothingAndFlags)
{
    // Two lines address tag 2, and the second must add the smoothing without losing the material.
    // The material s has to exist before the tag refers to it.
    ASSERT_EQ(run("mesh zm;\nz2 {\nmaterial s diffuse 0.5\nmeshtag zm 2 material s\nmeshtag zm 2 smoothing 3 0.5\n"
                  "meshtag zm 1 flags 8\n}"),
              0)
        << log.all();
    ObjectRef ref;
    ASSERT_TRUE(symbol("zm")->getMesh(ref, parser->currentObjectHolder()));
    auto* mesh = dynamic_cast<MeshExt*>(ref.targetObject());
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->tags(), nullptr);
    Mesh::TagInfo* two = mesh->tags()->get(2);
    ASSERT_NE(two, nullptr);
    // The tag must point at the very node that the symbol s holds. Two nulls would be equal as
    // well, so the next line rules that out.
    EXPECT_EQ(two->material, nodeOf(symbol("s")));
    EXPECT_NE(two->material, nullptr);
    EXPECT_EQ(two->smoothingGroup, 3);
    // The script gives an angle in radians and the tag stores its cosine: 0.5 becomes about 0.878.
    EXPECT_FLOAT_EQ(two->smoothingCos, std::cos(0.5f));
    ASSERT_NE(mesh->tags()->get(1), nullptr);
    EXPECT_EQ(mesh->tags()->get(1)->tagFlags, 8u);

    // Here an unsupported tag item fails the script, unlike an unsupported command, which is
    // reported and skipped. The last row gives a number where a mesh is needed.
    const struct {
        const char* line;
        const char* error;
    } refused[] = {{"meshtag zm 1 surface x", "Tag not supported"},
                   {"meshtag zm 1 blend x", "Tag not supported"},
                   {"meshtag zm 1 colour 3", "unk_symb"},
                   {"meshtag zm -1 flags 1", "Tag not allocated"},
                   {"meshtag zm 1 material nothing", "ShaderNode required"},
                   {"variable v 1\nmeshtag v 1 flags 1", "Type mismatch"}};
    for (const auto& r : refused) {
        log.lines.clear();
        EXPECT_NE(run(std::string("z2 {\n") + r.line + "\n}"), 0) << r.line;
        EXPECT_TRUE(logHas(r.error)) << r.line << log.all();
    }
}

}  // namespace

namespace {

// A mesh group: each "meshgroupadd" appends a mesh that the mesh commands
// then fill; "objectset meshgroup" adds every mesh, as current commands
// adding the same two meshes do.
TEST_F(Z2Blocks, MeshGroupsAddEveryMeshAsTheCurrentCommandsDo)
{
    // Makes the two reference meshes, a quad and a triangle over the same points, each attached to
    // a group of its own.
    const std::string current =
        "vertexMap cp, 3, fixedSize, 4;"
        "vertexData cp, 0, {0,0,0, 1,0,0, 1,1,0, 0,1,0};"
        "mesh ca; meshOp ca, points, cp; meshAddPoly ca, 0, {0,1,2,3};"
        "mesh cb; meshOp cb, points, cp; meshAddPoly cb, 0, {0,1,2};"
        "group select, \"current\"; group attachSet, mesh, ca, (0,0,5)@<0,0,0>, 0;"
        "group select, \"current2\"; group attachSet, mesh, cb, (0,0,5)@<0,0,0>, 0;";
    ASSERT_EQ(run(current), 0) << log.all();
    // The script above selected "current2" last, so that group is the current one at this point.
    // The next line selects the first group again to get its pointer.
    ObjectHolder* second = parser->currentObjectHolder();
    ASSERT_EQ(run("group select, \"current\";"), 0) << log.all();
    ObjectHolder* first = parser->currentObjectHolder();

    // Mesh commands that name g act on the mesh added last, so the lines after the second
    // meshgroupadd fill the triangle and leave the quad alone. The uv index shift stands before it
    // and therefore belongs to the first mesh.
    const std::string z2 =
        "group select, \"z2\";\n"
        "z2 {\n"
        "vertexmap zp 3 4 4\n"
        "vertexdata zp 0 0 0 0\nvertexdata zp 1 1 0 0\nvertexdata zp 2 1 1 0\nvertexdata zp 3 0 1 0\n"
        "meshgroupadd g\nmeshpoints g zp\nmeshaddpoly g 0 4 0 1 2 3\nmeshuvindexshift g 2\n"
        "meshgroupadd g\nmeshpoints g zp\nmeshaddpoly g 0 3 0 1 2\n"
        "objectset meshgroup (0,0,5) axes((1,0,0),(0,1,0),(0,0,1)) g 0\n"
        "}";
    ASSERT_EQ(run(z2), 0) << log.all();
    ObjectHolder* z2Group = parser->currentObjectHolder();
    // Accepts a null group and gives an empty list for it, because the search for the extra group
    // below may find nothing.
    auto corners = [](ObjectHolder* g) {
        std::vector<float> out;
        if (g)
            g->forEachObject([&](ShapeObject* o) {
                if (auto* t = dynamic_cast<sh_triangle*>(o->shape))
                    for (const Vec3f& c : {t->c0, t->c1, t->c2}) out.insert(out.end(), {c.x, c.y, c.z});
            });
        return out;
    };
    // A group holds one object set: the second mesh went to a group of its own.
    EXPECT_FALSE(corners(second).empty());
    EXPECT_EQ(corners(z2Group), corners(first));
    SceneHolder* holder = z2Group->sceneHolder();
    ASSERT_NE(holder, nullptr);
    ObjectHolder* extra = nullptr;
    // The extra group gets a made-up name, the letter g and a number, so the first hundred such
    // names are tried until one exists.
    for (int i = 0; i < 100 && !extra; ++i) extra = holder->findGroup(("g" + std::to_string(i)).c_str());
    EXPECT_EQ(corners(extra), corners(second));

    // The group holds both meshes; the uv index shift went to the first.
    auto* array = dynamic_cast<sl_array*>(symbol("g"));
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->held.size(), 2u);
    auto* firstCore = dynamic_cast<ScriptSymbolCore*>(array->held.at(0)->ownerSymbol());
    ASSERT_NE(firstCore, nullptr);
    ObjectRef ref;
    ASSERT_TRUE(firstCore->getMesh(ref, nullptr));
    EXPECT_EQ(dynamic_cast<MeshExt*>(ref.targetObject())->cornerRowOffset, 2u);

    // A name that is no group, and a value, hold no meshes.
    const struct {
        const char* text;
        const char* message;
    } refused[] = {{"z2 { objectset meshgroup (0,0,0) axes((1,0,0),(0,1,0),(0,0,1)) nothing 0 }", "io_err"},
                   {"z2 {\nvariable v 1\nmeshgroupadd v\n}", "Bad symbol id"},
                   {"z2 {\nmeshpoints v zp\n}", "Type mismatch"}};
    // A group holds one object set, so an empty group is selected first and the errors come from
    // the bad names and not from a group already filled.
    ASSERT_EQ(run("group select, \"fresh\";"), 0) << log.all();
    for (const auto& r : refused) {
        log.lines.clear();
        EXPECT_NE(run(r.text), 0) << r.text;
        EXPECT_TRUE(logHas(r.message)) << r.text << "\n" << log.all();
    }
}

// "metatexture" builds a standard texture in the symbol's slot, as
// "metaTexture" with "metaTextureSet" bitmap and uv mapping do.
TEST_F(Z2Blocks, MetaTextureMatchesTheCurrentCommands)
{
    const std::string png = dir + "/red.png";
    ASSERT_EQ(std::system(("convert -size 4x3 xc:red '" + png + "' 2>/dev/null").c_str()), 0)
        << "ImageMagick's convert is missing (package imagemagick)";
    // Both textures are built from this one bitmap symbol, so their images can be compared by
    // pointer.
    ASSERT_EQ(run("z2 { bitmap pic '" + png + "' }"), 0) << log.all();
    ASSERT_EQ(run("metaTexture c; metaTextureSet c, bitmap, pic; metaTextureSet c, lod, 1;"
                  "metaTextureSet c, mapping, uv, \"UV\";"),
              0)
        << log.all();
    // "lodbitmap" does in one line what the current commands do with bitmap and lod 1. The uv
    // mapping names its vertex map as text, and no such map has to exist yet.
    ASSERT_EQ(run("z2 {\nmetatexture t lodbitmap pic\nmetatexture t texture uv 'UV'\n}"), 0) << log.all();
    auto* current = dynamic_cast<MStandardTexture*>(nodeOf(symbol("c")));
    auto* z2 = dynamic_cast<MStandardTexture*>(nodeOf(symbol("t")));
    ASSERT_NE(current, nullptr);
    ASSERT_NE(z2, nullptr);
    EXPECT_EQ(z2->image.targetObject(), current->image.targetObject());
    // Two textures without an image would pass the comparison above, so the image must be there.
    EXPECT_NE(z2->image.targetObject(), nullptr);
    EXPECT_EQ(z2->hasImage, current->hasImage);
    EXPECT_EQ(z2->filtered, current->filtered);
    EXPECT_EQ(z2->mapping.kind, current->mapping.kind);
    EXPECT_EQ(z2->mapping.vertexMap, "UV");

    // "bitmap" looks up without the level of detail; "bypass" drops the mapping.
    ASSERT_EQ(run("z2 {\nmetatexture t bitmap pic\nmetatexture t texture bypass\n}"), 0) << log.all();
    EXPECT_EQ(nodeOf(symbol("t")), z2);
    EXPECT_EQ(z2->filtered & 1u, 0u);
    EXPECT_EQ(z2->mapping.kind, 0);

    log.lines.clear();
    // Unsupported words give one message for each line and their arguments are skipped.
    // "extractalpha" is reported with the mapping wording, since it stands where "mapping" does,
    // while "sphere" follows "texture" and gets the texture wording.
    ASSERT_EQ(run("z2 {\nmetatexture t mapping m 1 2\nmetatexture t texture sphere 3\nmetatexture t extractalpha x\n"
                  "echo 'on'\n}"),
              0)
        << log.all();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"**! Mapping mode unsupported", "**! Texture mode unsupported",
                                                   "**! Mapping mode unsupported", "on"}));
    EXPECT_NE(run("z2 { metatexture t bitmap nothing }"), 0);
}

}  // namespace

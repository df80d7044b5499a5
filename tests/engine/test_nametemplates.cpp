#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <string>

#include "core/autoobject.h"
#include "core/module.h"
#include "core/numtext.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "core/textwork.h"
#include "engine/entrytable.h"
#include "engine/nametemplates.h"
#include "engine/rendersettings.h"
#include "engine/script/datatype.h"
#include "engine/script/symboltable.h"
#include "engine/script/textscanner.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"

namespace {

std::string expand(const char* text, const TemplateContext& c)
{
    OwnedString out;
    expandTemplate(out, text, c);
    return out.c_str();
}

std::string outputName(const char* text, const TemplateContext& c, const char* extension = nullptr)
{
    OwnedString out;
    buildOutputFileName(out, text, c, extension);
    return out.c_str();
}

TEST(NameTemplates, OutputNames)
{
    TemplateContext c = outputNameContext(nullptr, nullptr, 7);
    EXPECT_EQ(outputName("render_%frame%", c), "render_00007");
    c.frame = 3;
    EXPECT_EQ(outputName("render", c), "render00003");
    c.frame = 0;
    EXPECT_EQ(outputName("render", c), "render");
    EXPECT_EQ(outputName("", c), "");
    EXPECT_EQ(outputName(nullptr, c), "");
    // The last "." with a path separator after it starts no extension.
    c.frame = 2;
    EXPECT_EQ(outputName("out/a.b/c", c), "out/a.b/c00002");
    EXPECT_EQ(outputName("out/a.b/c.png", c), "out/a.b/c00002.png");
    c.frame = -1;
    EXPECT_EQ(outputName("img.%fileFormat%", c), "img.png");
    EXPECT_EQ(outputName("img.%fileFormat%", c, ".tga"), "img.tga");
    // A buffer name is added before the frame.
    c.frame = 4;
    c.bufferName = "depth";
    EXPECT_EQ(outputName("shot.exr", c), "shotDEPTH00004.exr");
    EXPECT_EQ(outputName("%frame%_%buffer%_x", c), "00004_DEPTH_x");

    // The settings' output format gives the extension keyword.
    RenderSettings s;
    s.outputFormat.code = imageFormatJpg;
    TemplateContext j = outputNameContext(nullptr, &s, -1);
    EXPECT_EQ(outputName("a.%extension%", j), "a.jpg");
    TemplateContext r = renderTimeContext(nullptr);
    EXPECT_EQ(expand("[%fileFormat%]", r), "[]");
}

TEST(NameTemplates, PercentSignsAndKeywordReading)
{
    TemplateContext c;
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"100%%", "100%"},
        {"%%", "%"},
        {"a%dq%b", "a\"b"},
        {"%sq%%sq%", "''"},
        {"%DQ%", "\""},                 // case does not matter
        {"%  sq  %", "'"},              // blanks around the name
        {"%/* note */sq%", "'"},        // comments too
        {"%sq,%x", "'x"},               // one "," after the name
        {"%sq", "'"},                   // no closing "%"
        {"%sq%%dq%", "'\""},
        {"a%%dq%", "a%\""},             // the second "%" opens the next keyword
        {"%unknown% end", " end"},      // no variable of that name
        {"50% off", "50"},              // "% off" reads the word as a keyword
        {"x%.y", "x.y"},
        {"%cr%%lf%%br%", "\r\n\n"},
        {"%file%", "<filename>"},
        {"%group%", ""},
        {"%frame%", ""},
        {"%buffer%", ""},
        {"%zorv%", "Zorv"},
        {"%endian% %busWidth%", sizeof(void*) == 8 ? "LE 64" : "LE 32"},
        {"%arch%", sizeof(void*) == 8 ? "64bit LE" : "32bit LE"},
        {"%platform%", "Linux"},
        {"%ver%", "3.0 OB7"},
        {"%score%", "0"},
        {"%ptime%", ""},
        {"[%width%x%height%|%view%|%threads%|%libraryDir%]", "[x|||]"},
    };
    for (const auto& k : cases) EXPECT_EQ(expand(k.text, c), k.expected) << k.text;
    c.flags = TemplateContext::forInfoBar;
    EXPECT_EQ(expand("%zorv%", c), "\x01\x02\x03\x04");
    // Build date and compiler come from the build stamp.
    std::string stamp = moduleBuildStamp();
    EXPECT_EQ("compiled='" + expand("%build%", c) + "' compiler='" + expand("%compiler%", c) + "'", stamp);
    EXPECT_FALSE(expand("%cpu%", c).empty());
    std::string now = expand("%now%", c);
    EXPECT_EQ(now.size(), 24u) << now;
}

// The console's break handler (core/textstream_stdio.cpp).
extern "C" void onConsoleInterrupt(int signal);

// A megabyte of "%" (a script's renderInfo or outputTo may hold one)
// expands into one "%" fewer in one pass; Ctrl+C, looked at once per 4 KB
// of text, stops the expansion where it is.
TEST(NameTemplates, LongPercentRunsExpandInOnePassAndStopOnABreak)
{
    TemplateContext c;
    const size_t n = size_t(1) << 20;
    const std::string run(n, '%');
    (void)takeConsoleSignal();
    EXPECT_EQ(expand(run.c_str(), c), std::string(n - 1, '%'));
    onConsoleInterrupt(SIGINT);
    EXPECT_EQ(expand((run + "%ver%").c_str(), c), std::string(4096, '%'));
    EXPECT_EQ(takeConsoleSignal(), SIGINT);
}

// The work of an expansion grows with the template's length, not with its
// square: the text arrays made on the way (the count every OwnedString copy
// adds to) hold at most a few times the text, for n and for 4n. Appending
// each piece to the result copied the whole result again: about n^2 / 2
// characters.
TEST(NameTemplates, ExpansionWorkIsLinearInTheTemplate)
{
    TemplateContext c;
    c.fileName = "scene.zs";
    struct Case {
        const char* unit;   // repeated to make the template
        const char* what;
    };
    const Case cases[] = {
        {"%", "a run of %"},
        {"a%%", "text and %%"},
        {"%file%_", "keywords"},
    };
    for (const Case& k : cases) {
        uint64_t made[2] = {0, 0};
        const size_t units[2] = {20000, 80000};
        for (int i = 0; i < 2; ++i) {
            std::string text;
            for (size_t u = 0; u < units[i]; ++u) text += k.unit;
            for (int asOutput = 0; asOutput < 2; ++asOutput) {
                const uint64_t before = textCharsAllocatedOnThisThread();
                OwnedString out;
                if (asOutput) buildOutputFileName(out, text.c_str(), c, ".png");
                else expandTemplate(out, text.c_str(), c);
                const uint64_t used = textCharsAllocatedOnThisThread() - before;
                EXPECT_GT(out.length(), 0u) << k.what;
                // A fixed number of copies of the text, whatever its length.
                EXPECT_LE(used, 8 * text.size() + 64) << k.what << (asOutput ? " (output name)" : "");
                made[i] += used;
            }
        }
        // Four times the text: four times the work (n^2 would give 16).
        EXPECT_LE(made[1], 5 * made[0]) << k.what << ": " << made[0] << " then " << made[1];
    }
}

TEST(NameTemplates, TimeKeywords)
{
    TemplateContext c;
    c.renderTimeMs = 0;
    EXPECT_EQ(expand("%days%/%hours%/%mins%/%secs%/%centisecs%/%sectime%", c), "#/#/#/#/#/#");
    EXPECT_EQ(expand("%time%", c), "##h ##min ##sec");
    c.renderTimeMs = 83456;
    EXPECT_EQ(expand("%days%/%hours%/%mins%/%secs%/%centisecs%/%sectime%", c), "0/0/1/23/4/23.4");
    EXPECT_EQ(expand("%TIME%", c), "00h 01min 23sec");
    EXPECT_EQ(expand("%ptime%", c), "00_01_23.4");
    c.fileName = "scene.zs";
    EXPECT_EQ(expand("%ptime%", c), "00:01:23.4");
    EXPECT_EQ(expand("%score%", c), "11");
    c.renderTimeMs = 24u * 3600 * 1000 - 1;
    EXPECT_EQ(expand("%ptime%", c), "23:59:59.9");
    c.renderTimeMs = 2u * 24 * 3600 * 1000 + 3723400;
    EXPECT_EQ(expand("%ptime%", c), "2 days 01:02:03.4");
    c.fileName = nullptr;
    EXPECT_EQ(expand("%ptime%", c), "2_days_01_02_03.4");
    EXPECT_EQ(expand("%days%:%hours%", c), "2:1");

    char buf[64];
    timeTextWithoutTenths(buf, 83456);
    EXPECT_STREQ(buf, "00:01:23");
    timeTextWithoutTenths(buf, 90000000);
    EXPECT_STREQ(buf, "1 days 01:00:00");
    secondsText(buf, 83456);
    EXPECT_STREQ(buf, "23.4");
    // The largest count fits the buffer.
    timeTextWithTenths(buf, 0xFFFFFFFFu, false);
    EXPECT_STREQ(buf, "49_days_17_02_47.2");
}

TEST(NameTemplates, NowStampIsBase35)
{
    TemplateContext c;
    std::time_t before = std::time(nullptr);
    std::string stamp = expand("%nowStamp%", c);
    std::time_t after = std::time(nullptr);
    const char* p = stamp.c_str();
    uint64_t v = parseUnsigned(&p, 35);
    EXPECT_EQ(*p, 0) << stamp;
    EXPECT_GE(v, static_cast<uint64_t>(before));
    EXPECT_LE(v, static_cast<uint64_t>(after));
    EXPECT_EQ(stamp.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXY"), std::string::npos);
}

// A global variable: the symbol's core is also its value.
class NumberCore : public autoobject, public dt_double {
public:
    explicit NumberCore(double v) : dt_double(v) {}
};

TEST(NameTemplates, ViewGroupPromptAndVariables)
{
    zinstance zi(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    zi.reset(3);
    ViewSeam view(&zi);
    view.name.assign("main");
    view.width = 640;
    view.height = 480;

    ScriptSymbol* symbol = new ScriptSymbol();
    symbol->setCore(new NumberCore(1.5));
    ASSERT_NE(zi.symbols()->add("speed", symbol), nullptr);
    ScriptSymbol* upper = new ScriptSymbol();
    upper->setCore(new NumberCore(2));
    ASSERT_NE(zi.symbols()->add("Big", upper), nullptr);

    TemplateContext c;
    c.view = &view;
    EXPECT_EQ(expand("%width%x%height% %view% %threads%", c), "640x480 main 3");
    EXPECT_EQ(expand("v=%speed%", c), "v=1.5");
    EXPECT_EQ(expand("v=%SPEED%", c), "v=1.5");   // lower-cased before the lookup
    EXPECT_EQ(expand("v=%Big%", c), "v=");        // so capitals are never found
    EXPECT_EQ(expand("%libraryDir%", c), "");     // not in library mode

    EXPECT_EQ(expand("%prompt%", c), "Z::main>");
    c.hasGroup = true;
    EXPECT_EQ(expand("%group% %prompt%", c), "<unnamed object group> Z:<unnamed object group>:main>");
    c.groupName = "walls";
    view.sceneState = 2;
    EXPECT_EQ(expand("%prompt%", c), "Z:walls:main->");
    view.holdsRenderObject = true;
    EXPECT_EQ(expand("%group% %prompt%", c), "walls Z:walls:main+>");

    view.renderTimeMs = 2000;
    TemplateContext o = outputNameContext(&view, zi.settings(), 12);
    EXPECT_EQ(o.formatCode, 2u);
    EXPECT_EQ(outputName("%view%_%secs%s", o), "main_2s00012");
    OwnedString prompt;
    promptText(prompt, TemplateContext());
    EXPECT_STREQ(prompt.c_str(), "Z::>");
}

TEST(NameTemplates, KeywordList)
{
    const KeywordNames& list = renderInfoKeywords();
    EXPECT_EQ(list.count, 38);
    EXPECT_EQ(keywordValue(list, "ver", 0), 1);
    EXPECT_EQ(keywordValue(list, "fileformat", 0), 20);
    EXPECT_EQ(keywordValue(list, "cpu", 0), 38);
    EXPECT_EQ(keywordValue(list, "", -5), -5);          // the empty name is not entered
    EXPECT_EQ(keywordValue(list, "fileFormat", -1), 20);  // the index lowers the probe
    EXPECT_EQ(keywordValue(list, "nothing", -1), -1);
    EXPECT_EQ(keywordValue(list, "prompt", 0), 18);
    EXPECT_EQ(keywordValue(list, "sq", 0), 36);
}

// Records printed text.
class Capture : public PGTextStream {
public:
    Capture() : PGTextStream(nullptr) {}
    void write(const char* text) override { out += text ? text : ""; }
    std::string out;
};

TEST(NameTemplates, Boxes)
{
    const float lo[4] = {-1, 0, 0.5f, 0};
    const float hi[4] = {2, 3.25f, 4, 1};
    Capture a;
    printBox(a, lo, hi);
    EXPECT_EQ(a.out, "([-1.000 2.000],[0.000 3.250],[0.500 4.000])");
    Capture b;
    printBoxWithTime(b, lo, hi);
    EXPECT_EQ(b.out, "([-1.000 2.000],[0.000 3.250],[0.500 4.000],[0.000 1.000])");
    OwnedString s;
    boxText(s, lo, hi);
    EXPECT_STREQ(s.c_str(), "([-1 2],[0 3.25],[0.5 4])");
}

}  // namespace

// The command table and its dispatch through the real statement loop.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <new>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands/commandtable.h"
#include "commands/reference.h"
#include "core/module.h"
#include "image/imageio.h"
#include "tests/commands/groupscript.h"
#include "engine/script/prototyper.h"
#include "commands/scriptaccess.h"
#include "engine/script/keywordlists.h"
#include "tests/engine/script/script_test_support.h"
#include "tests/toolcheck.h"

namespace {

std::vector<std::string> gRan;

int32_t recordingHandler(ZorvScriptParser& p, int32_t number)
{
    if (p.isExecuting()) gRan.push_back(commandName(number));
    return commandDone;
}

int32_t numberHandler(ZorvScriptParser& p, int32_t)
{
    double v = p.readNumber();
    if (p.isExecuting()) gRan.push_back("n=" + std::to_string(static_cast<int>(v)));
    return commandDone;
}

struct Fixture : ::testing::Test {
    TestHost host;
    ZorvScriptParser parser{&host};
    ZorvCommandSet commands;

    void SetUp() override
    {
        gRan.clear();
        parser.setDispatcher(&commands);
    }
    int32_t run(const char* text, int32_t mode = parseModeExprText)
    {
        return parser.parseBuffer(text, "test", mode);
    }
    std::string log() const { return host.log.all(); }
};

}  // namespace

TEST(CommandTable, NumbersNamesAndGroups)
{
    int32_t named = 0;
    for (int32_t n = 1; n <= commandNumberMax; ++n)
        if (commandName(n)) ++named;
    EXPECT_EQ(named, 105);
    const int32_t freeNumbers[] = {6, 7, 32, 45, 56, 62, 63, 79, 93, 96, 101, 104, 108, 111, 117, 153};
    for (int32_t n : freeNumbers) EXPECT_EQ(commandName(n), nullptr) << n;
    const struct {
        int32_t number;
        const char* name;
        int32_t group;
    } rows[] = {{1, "rem", 0},      {31, "zorv", 0},     {33, "view", 1},   {61, "stop", 1},
                {64, "reset", 2},   {76, "help", 2},     {95, "while", 2},  {97, "tds", 3},
                {116, "fiberPackOp", 3}, {154, "function", 4}, {158, "method", 4}};
    for (const auto& r : rows) {
        ASSERT_NE(commandName(r.number), nullptr) << r.number;
        EXPECT_STREQ(commandName(r.number), r.name);
        EXPECT_EQ(commandGroup(r.number), r.group) << r.name;
        EXPECT_EQ(commandNumber(r.name), r.number);
        EXPECT_EQ(commandRowNumber(r.name), r.number);
    }
    // The case labels' numbers agree with the keyword list at compile time too.
    static_assert(commandRowNumber("coordSys") == 12 && commandRowNumber("method") == 158, "row numbers");
    EXPECT_EQ(commandNumber("COMMANDSPROTOS"), 77);
    EXPECT_EQ(commandNumber(""), 0);
    EXPECT_STREQ(commandHelpLine(17), commandHelpLine(4));
    EXPECT_EQ(commandHelpLine(8), nullptr);
    EXPECT_TRUE(commandTakesCodeBlock(50));
    EXPECT_FALSE(commandTakesCodeBlock(5));
    EXPECT_STREQ(deprecatedReplacement(17), "fs pathAdd");
    EXPECT_EQ(deprecatedReplacement(127), nullptr);
    for (int32_t id = 1; id <= deprecatedReplacementCount; ++id) EXPECT_NE(deprecatedReplacement(id), nullptr) << id;
}

TEST_F(Fixture, FreeNumbersAndForeignGroupsRunNothing)
{
    EXPECT_EQ(commands.runCommand(parser, 6), commandUnknown);
    EXPECT_EQ(commands.runCommand(parser, 200), commandUnknown);
    EXPECT_EQ(commands.dispatchCommandGroup(parser, 5, 160), commandUnknown);
    // A number only runs in its own group.
    ASSERT_TRUE(commands.setHandler(3, recordingHandler));
    EXPECT_EQ(commands.runCommandGroup1(parser, 3), commandUnknown);
    EXPECT_EQ(commands.runCommandGroup0(parser, 3), commandDone);
    EXPECT_FALSE(commands.setHandler(6, recordingHandler));
    EXPECT_TRUE(log().empty());
}

TEST_F(Fixture, KeywordsInAnyCaseOrByNumber)
{
    ASSERT_TRUE(commands.setHandler(76, recordingHandler));
    EXPECT_EQ(run("HeLp; help; [76];"), 0) << log();
    EXPECT_EQ(gRan, (std::vector<std::string>{"help", "help", "help"}));
}

TEST_F(Fixture, UnknownCommandNamesTheStatementLineAndColumn)
{
    // Quick text reads commands only; a word that is none is an unknown command.
    EXPECT_EQ(run("\n  foo;\n", parseModeQuickText), 1);
    const std::vector<std::string> report = {
        "!!! Error in 'test' line 2",
        "!!!   foo;",
        "!!!   ^__",
        "!!! Unknown command",
    };
    EXPECT_EQ(host.log.lines, report);
}

TEST_F(Fixture, DeprecatedNamesWarnAndTheScriptGoesOn)
{
    ASSERT_TRUE(commands.setHandler(5, numberHandler));
    const std::vector<std::string> expected = {
        "**! Deprecated command 'vecadd' ignored.",
        "     Replace with : 'vector <vector>=<vector>+<vector>'",
        "**! Deprecated command 'phySkyParam' ignored.",
    };
    for (int32_t mode : {parseModeExprText, parseModeQuickText}) {
        SCOPED_TRACE(mode);
        gRan.clear();
        host.log.lines.clear();
        // The rest of the old statement's line is skipped with it.
        EXPECT_EQ(run("vecadd a,b,c; echo 7;\necho 1;\nphySkyParam 3;\necho 2;", mode), 0) << log();
        EXPECT_EQ(gRan, (std::vector<std::string>{"n=1", "n=2"}));
        EXPECT_EQ(host.log.lines, expected);
    }
}

TEST_F(Fixture, CommandsNotBuiltFailWithAMessage)
{
    // Every command of the table is built: a row given the not-built
    // handler stands for one that is not.
    ASSERT_TRUE(commands.setHandler(5, numberHandler));
    ASSERT_TRUE(commands.setHandler(73, commandNotBuilt));
    EXPECT_EQ(run("echo 1; postProcess; echo 2;"), 1);
    EXPECT_EQ(gRan, (std::vector<std::string>{"n=1"}));
    EXPECT_NE(log().find("Command 'postProcess' is not available in this build"), std::string::npos) << log();
}

// A command whose allocation throws fails its statement with the no-memory
// error and stops the script; the process goes on to run the next script.
TEST_F(Fixture, AnAllocationThatFailsFailsTheStatement)
{
    ASSERT_TRUE(commands.setHandler(5, numberHandler));
    ASSERT_TRUE(commands.setHandler(3, [](ZorvScriptParser& p, int32_t) -> int32_t {
        if (p.isExecuting()) throw std::bad_alloc();
        return commandDone;
    }));
    EXPECT_EQ(run("echo 1; render; echo 2;"), 1);
    EXPECT_EQ(gRan, (std::vector<std::string>{"n=1"}));
    EXPECT_NE(log().find("!!! No memory\n"), std::string::npos) << log();
    gRan.clear();
    EXPECT_EQ(run("echo 3;"), 0) << log();
    EXPECT_EQ(gRan, (std::vector<std::string>{"n=3"}));
}

TEST_F(Fixture, LeftoverTextIsAnUnexpectedCharacter)
{
    ASSERT_TRUE(commands.setHandler(3, recordingHandler));
    EXPECT_EQ(run("render 5;"), 1);
    EXPECT_NE(log().find("Unexpected character"), std::string::npos) << log();
}

TEST_F(Fixture, FirstErrorWinsAcrossSections)
{
    ASSERT_TRUE(commands.setHandler(5, numberHandler));
    EXPECT_EQ(run("echo 1;\n{ echo 2;\n bar;\n baz; }\necho 3;", parseModeQuickText), 1);
    EXPECT_EQ(gRan, (std::vector<std::string>{"n=1", "n=2"}));
    const std::vector<std::string> report = {
        "!!! Error in 'section' line 2", "!!!  bar;", "!!!  ^__", "!!! Unknown command",
    };
    ASSERT_GE(host.log.lines.size(), 4u) << log();
    EXPECT_EQ(std::vector<std::string>(host.log.lines.begin(), host.log.lines.begin() + 4), report);
    EXPECT_NE(log().find("!!! Nested error"), std::string::npos) << log();
    EXPECT_EQ(log().find("baz"), std::string::npos) << log();
}

TEST(ScriptAccess, NetworkScriptsNeedPermission)
{
    const struct {
        const char* name;
        bool network;
    } cases[] = {{"http://example.org/a.zs", true}, {"FTP:host/x", true}, {"  http:x", true},
                 {"scene.zs", false},               {"httpd.zs", false},  {nullptr, false}};
    for (const auto& c : cases) EXPECT_EQ(isNetworkScriptName(c.name), c.network) << (c.name ? c.name : "null");

    TestHost host;
    ZorvScriptParser parser(&host);
    EXPECT_TRUE(checkScriptSource(parser, "local.zs", false));
    EXPECT_TRUE(checkScriptSource(parser, "http://h/x.zs", true));
    EXPECT_TRUE(parser.isOk());
    EXPECT_FALSE(checkScriptSource(parser, "http://h/x.zs", false));
    ASSERT_FALSE(parser.isOk());
    EXPECT_NE(std::string(parser.currentReader()->error().message.c_str()).find("network scripts are not allowed"),
              std::string::npos);
}

// The reference of the real command set: commands whose subsystem is not
// built yet are listed as unavailable, and the HTML stays well formed.
TEST(CommandReference, RealCommandSetDescribesItself)
{
    TestHost host;
    ZorvScriptParser parser(&host);
    installCommandSet(parser);
    LineRecorder out;
    out.retain();
    ASSERT_TRUE(generatePrototypes(parser, out, 0, 0, -1));
    int32_t unavailable = 0;
    for (const auto& l : out.lines)
        if (l.rfind("**! Command '", 0) == 0 && l.find("' unavailable") != std::string::npos) ++unavailable;
    int32_t notBuilt = 0;
    for (int32_t n = 1; n <= commandNumberMax; ++n)
        if (commandName(n) && defaultCommandSet().handler(n) == commandNotBuilt) ++notBuilt;
    EXPECT_EQ(unavailable, notBuilt);
    EXPECT_TRUE(host.log.lines.empty());

    ASSERT_TRUE(toolcheck::have({"xmllint"}));
    for (uint32_t flags : {0u, 4u | 2u, 1u}) {
        out.lines.clear();
        ASSERT_TRUE(generatePrototypes(parser, out, 1, flags, -1));
        char path[] = "/tmp/zorv_reference_XXXXXX";
        int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        {
            std::ofstream f(path);
            for (const auto& l : out.lines) f << l << "\n";
        }
        close(fd);
        std::string result;
        if (FILE* p = popen((std::string("xmllint --html --noout ") + path + " 2>&1").c_str(), "r")) {
            char buf[512];
            while (fgets(buf, sizeof buf, p)) result += buf;
            pclose(p);
        }
        std::remove(path);
        EXPECT_EQ(result, "") << flags;
    }
}

namespace {

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// A fresh engine instance with a scene of its own, for one example: what a
// user gets who pastes the example into zorv.
struct ExampleInstance : InstanceScriptTest {
    void TestBody() override {}
    void start() { startInstance(); }
    void stop() { stopInstance(); }
    using InstanceScriptTest::logText;
    using InstanceScriptTest::run;
};

// The lines of a log that report an error ("!!! ..." or "**! ...").
std::string errorLines(const std::string& log)
{
    std::istringstream in(log);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find("!!!") != std::string::npos || line.find("**!") != std::string::npos) out += line + "\n";
    return out;
}

// How many code blocks a help text announces ("example:" or "code:" alone on a line).
int32_t announcedExamples(const std::string& help)
{
    std::istringstream in(help);
    std::string line;
    int32_t n = 0;
    while (std::getline(in, line)) {
        const size_t b = line.find_first_not_of(' ');
        if (b == std::string::npos) continue;
        const std::string t = line.substr(b);
        if (t == "example:" || t == "Example:" || t == "code:" || t == "Code:") ++n;
    }
    return n;
}

// The image files an example writes: the quoted names with an image
// extension, when the example renders or saves.
std::vector<std::string> writtenImages(const std::string& example)
{
    std::vector<std::string> out;
    if (example.find("render;") == std::string::npos && example.find(", save,") == std::string::npos) return out;
    for (size_t at = example.find('"'); at != std::string::npos; at = example.find('"', at)) {
        const size_t end = example.find('"', at + 1);
        if (end == std::string::npos) break;
        const std::string name = example.substr(at + 1, end - at - 1);
        for (const char* ext : {".png", ".bmp", ".hdr", ".jpg", ".tga", ".tif", ".exr"})
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ext) == 0) out.push_back(name);
        at = end + 1;
    }
    return out;
}

// The last character of an example that is not a blank or in a "//" comment.
char lastCodeChar(const std::string& example)
{
    std::istringstream in(example);
    std::string line;
    char last = 0;
    while (std::getline(in, line)) {
        const size_t comment = line.find("//");
        if (comment != std::string::npos) line.resize(comment);
        const size_t end = line.find_last_not_of(" \t\r");
        if (end != std::string::npos) last = line[end];
    }
    return last;
}

}  // namespace

// docs/reference/ is what the engine's help prints, page for page (run
// tools/regen_reference.sh after changing a command), and every command
// describes itself.
TEST(CommandReference, MarkdownPagesAreTheHelpOfEveryCommand)
{
    TestHost host;
    ZorvScriptParser parser(&host);
    installCommandSet(parser);
    const std::vector<ReferencePage> pages = markdownReference(parser);
    ASSERT_EQ(pages.size(), referenceTopics().size() + 1);
    const char* source = std::getenv("ZORV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string dir = std::string(source) + "/docs/reference/";
    const bool update = std::getenv("ZORV_UPDATE_REFERENCE") != nullptr;
    std::string all;
    for (const auto& page : pages) {
        all += page.text;
        if (update) {
            std::ofstream(dir + page.file, std::ios::binary) << page.text;
            continue;
        }
        EXPECT_EQ(fileText(dir + page.file), page.text)
            << "docs/reference/" << page.file << " is stale: run tools/regen_reference.sh";
    }
    // Every command: in the index and on its page, with a description of its own.
    int32_t described = 0, commands = 0;
    for (int32_t n = 1; n <= commandNumberMax; ++n) {
        const char* name = commandName(n);
        if (!name) continue;
        ++commands;
        EXPECT_NE(pages[0].text.find(std::string("- [") + name + "]("), std::string::npos) << name;
        EXPECT_NE(all.find(std::string("\n## ") + name + "\n"), std::string::npos) << name;
        const std::string help = commandHelpText(parser, n);
        EXPECT_EQ(help.find("**! "), std::string::npos) << help;
        bool has = false;
        std::istringstream in(help);
        std::string line;
        while (std::getline(in, line))
            if (line.size() > 1 && line[0] == ' ' && line[1] != ' ') has = true;
        if (has) ++described;
        else ADD_FAILURE() << name << " has no description:\n" << help;
    }
    EXPECT_EQ(commands, 105);
    EXPECT_EQ(described, commands);
}

namespace {

// The forms of a command's help text, each with its keyword path ("lightAdd
// rectangleDS", "sett imageSampler rotUniform": the words before the
// arguments, a run of dots standing for the word above) and whether a
// sentence of its own follows it (a line that is no form, before the next
// form; the command's own description, one blank in, is one only for a
// command of a single form).
std::vector<std::pair<std::string, bool>> helpForms(const std::string& name, const std::string& help)
{
    std::vector<std::pair<std::string, bool>> forms;
    std::vector<std::string> path;
    std::istringstream in(help);
    std::string line;
    bool described = false;
    while (std::getline(in, line)) {
        const size_t b = line.find_first_not_of(' ');
        if (b == std::string::npos) continue;
        const bool form = line.compare(b, 4, "--- ") == 0 || line[b] == '.';
        if (!form) {
            if (b > 1 && !forms.empty()) forms.back().second = true;
            if (b == 1 && !forms.empty()) described = true;
            continue;
        }
        // The words: after the command (or its dots), split at commas and
        // "[;]", up to the first argument ("<", "{" or "#").
        std::string rest = line.substr(line.find(' ', b) + 1);
        std::vector<std::string> words;
        size_t at = 0;
        for (;;) {
            while (at < rest.size() && (rest[at] == ']' || rest[at] == ' ')) ++at;
            if (at >= rest.size() || rest[at] == '<' || rest[at] == '{' || rest[at] == '#') break;
            size_t end = rest.find_first_of(",;[", at);
            if (end == std::string::npos) end = rest.size();
            std::string w = rest.substr(at, end - at);
            if (!w.empty() && w != "]") words.push_back(w);
            at = end + 1;
        }
        for (size_t k = 0; k < words.size(); ++k) {
            if (words[k].find_first_not_of('.') == std::string::npos) continue;   // the word above
            path.resize(k);
            path.push_back(words[k]);
        }
        std::string key = name;
        for (size_t k = 0; k < words.size() && k < path.size(); ++k) key += " " + path[k];
        forms.emplace_back(key, false);
    }
    if (forms.size() == 1 && described) forms[0].second = true;
    return forms;
}

}  // namespace

// Every form of every command says what it does: a sentence of its own
// follows it in help (and so in the reference).
TEST(CommandReference, KeywordFormsHaveTheirSentence)
{
    TestHost host;
    ZorvScriptParser parser(&host);
    installCommandSet(parser);
    size_t commands = 0, forms = 0;
    for (int32_t n = 1; n <= commandNumberMax; ++n) {
        const char* name = commandName(n);
        if (!name) continue;
        ++commands;
        const std::string help = commandHelpText(parser, n);
        const auto found = helpForms(name, help);
        EXPECT_FALSE(found.empty()) << name << " shows no form:\n" << help;
        forms += found.size();
        for (const auto& f : found)
            EXPECT_TRUE(f.second) << f.first << " has no sentence:\n" << help;
    }
    EXPECT_EQ(commands, 105u);
    EXPECT_GT(forms, 1000u);

    // The keyword paths of the two families that were first given theirs.
    const struct {
        const char* command;
        const char* prefix;   // of the keyword path
        size_t forms;
    } cases[] = {{"sett", "sett imageSampler ", 10}, {"lightAdd", "lightAdd rectangle", 8}};
    for (const auto& c : cases) {
        int32_t n = 1;
        while (n <= commandNumberMax && !(commandName(n) && std::strcmp(commandName(n), c.command) == 0)) ++n;
        ASSERT_LE(n, commandNumberMax) << c.command;
        const std::string help = commandHelpText(parser, n);
        size_t seen = 0;
        for (const auto& f : helpForms(c.command, help)) {
            if (f.first.rfind(c.prefix, 0) != 0) continue;
            ++seen;
            EXPECT_TRUE(f.second) << f.first << " has no sentence:\n" << help;
        }
        EXPECT_EQ(seen, c.forms) << help;
    }
    // rotUniform's number is the grid's side, and is named so.
    int32_t sett = 1;
    while (sett <= commandNumberMax && !(commandName(sett) && std::strcmp(commandName(sett), "sett") == 0)) ++sett;
    EXPECT_NE(commandHelpText(parser, sett).find("rotUniform,<int> gridSide;"), std::string::npos);
}

// Every command names every argument: no form shows the reader's stand-in
// of a type letter and a position (`<xyz> v2`), but for the corner names of a
// displaced quad, a cone's radii and a line's two points, which are those
// names.
TEST(CommandReference, EveryCommandNamesEveryArgument)
{
    TestHost host;
    ZorvScriptParser parser(&host);
    installCommandSet(parser);
    const std::set<std::string> realNames = {"<xyz> c0", "<xyz> c1", "<xyz> c2",   "<xyz> c3",
                                             "<xyz> t0", "<xyz> t1", "<xyz> t2",   "<xyz> t3",
                                             "<double> r1", "<double> r2", "<xy> p1", "<xy> p2"};
    const std::regex standIn("<[a-zA-Z]+> [a-z][0-9]+\\b");
    size_t seen = 0;
    for (int32_t n = 1; n <= commandNumberMax; ++n) {
        const char* name = commandName(n);
        if (!name) continue;
        ++seen;
        const std::string help = commandHelpText(parser, n);
        for (std::sregex_iterator m(help.begin(), help.end(), standIn), end; m != end; ++m)
            if (!realNames.count(m->str())) ADD_FAILURE() << name << ": " << m->str() << " in\n" << help;
    }
    EXPECT_EQ(seen, 105u);
}

// Every example that help shows (and so the reference pages) is found, ends
// its last statement, and runs exactly as printed without an error in a fresh
// instance, in a scratch folder that takes the files it writes.
TEST(CommandReference, EveryHelpExampleRuns)
{
    TestHost host;
    ZorvScriptParser parser(&host);
    installCommandSet(parser);
    testutil::ScratchDir folder;
    ASSERT_TRUE(folder.make("examples"));
    ASSERT_TRUE(folder.enter());
    // The image writers a user's zorv has (PNG among them): a module of the image library.
    ModuleSet* modules = engineModuleSet();
    std::memset(modules, 0, sizeof *modules);
    registerImageioModule();
    ASSERT_TRUE(modules->init(nullptr));
    int32_t examples = 0;
    for (int32_t n = 1; n <= commandNumberMax; ++n) {
        const char* name = commandName(n);
        if (!name) continue;
        const std::string help = commandHelpText(parser, n);
        const std::vector<std::string> found = helpExamples(help);
        EXPECT_EQ(int32_t(found.size()), announcedExamples(help))
            << "help of '" << name << "': an example the reference test cannot find:\n" << help;
        for (const std::string& example : found) {
            ++examples;
            const char last = lastCodeChar(example);
            EXPECT_TRUE(last == ';' || last == '}')
                << "help example of '" << name << "' does not end its statement:\n" << example;
            ExampleInstance instance;
            instance.start();
            // The example exactly as the reference prints it, nothing added.
            const int32_t result = instance.run(example);
            const std::string log = instance.logText();
            const std::string errors = errorLines(log);
            EXPECT_TRUE(result == 0 && errors.empty())
                << "help example of '" << name << "' fails: " << (errors.empty() ? "(no message)\n" : errors)
                << "example:\n" << example << "log:\n" << log;
            instance.stop();
            for (const std::string& image : writtenImages(example))
                EXPECT_EQ(access((folder.path() + "/" + image).c_str(), R_OK), 0)
                    << "help example of '" << name << "' did not write " << image << ":\n" << example;
        }
    }
    engineModuleSet()->release();
    EXPECT_GE(examples, 20);
}

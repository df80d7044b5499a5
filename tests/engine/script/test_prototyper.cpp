// The command prototypers: variants, records, limits and probing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/prototyper.h"
#include "tests/engine/script/proto_test_commands.h"
#include "tests/engine/script/script_test_support.h"

namespace {

// Runs the prototyper over a set of test commands and checks what it reports to its listener. The
// listener here keeps the callbacks as plain lists: a begin call opens a record, and the argument
// and end calls fill the newest one. The fixture connects parser, commands, listener and
// prototyper, so a test only has to ask for a command by number and then inspect the lists.
// Nothing is cleared between two requests in one test unless the test does it.
struct Recorded {
    std::vector<PrototypeArg> args;
    PrototypeVariant variant{};
    std::vector<std::string> texts;   // descriptions by level, as handed over
};

class Recorder : public ProtoCmdListner {
public:
    void note(const char* text) override { notes.emplace_back(text); }
    void commandBoundary(bool begin, const char* name) override
    {
        // A null name stands for the whole listing, so a full run is framed by "+*" and "-*",
        // while one command gives "+about" and "-about".
        boundaries.push_back(std::string(begin ? "+" : "-") + (name ? name : "*"));
    }
    // Must come before addArgument and endVariant, which use variants.back(); that is undefined on
    // an empty vector.
    void beginVariant(int32_t, const char*) override { variants.emplace_back(); }
    void addArgument(const PrototypeArg& a) override { variants.back().args.push_back(a); }
    void endVariant(const PrototypeVariant& v) override
    {
        variants.back().variant = v;
        // Copies a text for every level, used or not, so a test may index any level below
        // protoDescriptionLevels.
        for (int32_t l = 0; l < protoDescriptionLevels; ++l) variants.back().texts.emplace_back(v.descriptions[l].text.c_str());
    }

    // "pick beta" style text of a variant (command and keywords).
    std::string form(size_t i) const
    {
        std::string s;
        // Other kinds are left out, so "pick beta" with a count argument still gives just "pick
        // beta". The keyword itself is in typeName; name holds the argument's label, such as
        // "choice".
        for (const auto& a : variants[i].args) {
            if (a.kind == protoKindCommand) s += a.name.c_str();
            if (a.kind == protoKindEnum) s += std::string(" ") + a.typeName.c_str();
        }
        return s;
    }

    std::vector<std::string> notes, boundaries;
    std::vector<Recorded> variants;
};

struct ProtoFixture : ::testing::Test {
    TestHost host;
    ZorvScriptParser parser{&host};
    ProtoTestCommands commands;
    Recorder rec;
    // Owned by the fixture: created in SetUp once rec exists, deleted in TearDown, which also runs
    // after a failed ASSERT.
    pi_dtproto* proto = nullptr;

    void SetUp() override
    {
        parser.setDispatcher(&commands);
        proto = new pi_dtproto(&rec);
    }
    void TearDown() override { delete proto; }
    // The number is the command's id, not its sorted position: 2 is "pick", seventh in the sorted
    // listing. -1 asks for all commands.
    void describe(int32_t number) { describeCommands(parser, *proto, number); }
};

}  // namespace

TEST_F(ProtoFixture, CommandWithoutArgumentsIsOneRecord)
{
    describe(1);
    ASSERT_EQ(rec.variants.size(), 1u);
    ASSERT_EQ(rec.variants[0].args.size(), 1u);
    const PrototypeArg& a = rec.variants[0].args[0];
    EXPECT_EQ(a.kind, protoKindCommand);
    EXPECT_STREQ(a.name.c_str(), "about");
    EXPECT_EQ(a.separator, protoSepEnd);
    EXPECT_EQ(a.visibility, 2);
    EXPECT_EQ(rec.variants[0].texts[0], "Shows the version");
    // One command: no whole-listing boundaries.
    EXPECT_EQ(rec.boundaries, (std::vector<std::string>{"+about", "-about"}));
    EXPECT_TRUE(rec.notes.empty());
    // The parser is left as it was.
    EXPECT_EQ(parser.currentReader(), parser.reader(parseModeExprText));
    EXPECT_EQ(parser.executeFlag, 1);
}

TEST_F(ProtoFixture, KeywordChoicesGiveOneVariantEachInSortedOrder)
{
    describe(2);
    ASSERT_EQ(rec.variants.size(), 3u);
    EXPECT_EQ(rec.form(0), "pick alpha");
    EXPECT_EQ(rec.form(1), "pick beta");
    EXPECT_EQ(rec.form(2), "pick gamma");
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(rec.variants[i].args[0].visibility, 0) << i;
        EXPECT_EQ(rec.variants[i].args[1].visibility, 1) << i;
    }
    EXPECT_STREQ(rec.variants[1].args[1].name.c_str(), "choice");
    const PrototypeArg& count = rec.variants[1].args[2];
    EXPECT_EQ(count.kind, protoKindDouble);
    EXPECT_STREQ(count.name.c_str(), "count");
    // The kind stays double although the declared type is int, and the default is kept as text.
    EXPECT_STREQ(count.typeName.c_str(), "int");
    EXPECT_STREQ(count.defaultValue.c_str(), "3");
    EXPECT_EQ(count.visibility, 2);
    EXPECT_EQ(count.separator, protoSepEnd);
    // Diverge levels: every variant differs at level 0; the last has no next.
    EXPECT_EQ(rec.variants[0].variant.nextDivergeLevel1, 1);
    EXPECT_EQ(rec.variants[2].variant.nextDivergeLevel1, 0);
    EXPECT_EQ(rec.variants[1].variant.levelsUsed, 1);
    // Level 0 holds the command's description and level 1 that of the chosen keyword.
    EXPECT_EQ(rec.variants[1].texts[1], "Second letter");
    EXPECT_EQ(rec.variants[1].texts[0], "Picks one");
}

TEST_F(ProtoFixture, RejectedCombinationsAreSkipped)
{
    describe(3);
    std::vector<std::string> forms;
    for (size_t i = 0; i < rec.variants.size(); ++i) forms.push_back(rec.form(i));
    // Two choices of three keywords make nine combinations; the refused one leaves eight.
    EXPECT_EQ(forms.size(), 8u);
    for (const auto& f : forms) EXPECT_NE(f, "order gamma alpha");
    EXPECT_EQ(forms.front(), "order alpha alpha");
    EXPECT_EQ(forms.back(), "order gamma gamma");
}

TEST_F(ProtoFixture, LimitsStopWithANoteInsteadOfOverrunning)
{
    describe(4);   // eleven choice levels
    ASSERT_EQ(rec.variants.size(), 1u);
    // The command's own record plus one for each of the eleven levels.
    EXPECT_EQ(rec.variants[0].args.size(), 12u);
    ASSERT_EQ(rec.notes.size(), 1u);
    EXPECT_NE(rec.notes[0].find("more than 10 keywords"), std::string::npos);

    // The recorder accumulates, so the first command's results must go before the sizes are
    // checked again.
    rec.notes.clear();
    rec.variants.clear();
    describe(5);   // reads while there are more arguments: would never end
    ASSERT_EQ(rec.variants.size(), 1u);
    // The extra one is the command's own record, which is not a read.
    EXPECT_LE(rec.variants[0].args.size(), static_cast<size_t>(protoMaxReadsPerRun) + 1);
    ASSERT_EQ(rec.notes.size(), 1u);
    EXPECT_NE(rec.notes[0].find("without end"), std::string::npos);
}

TEST_F(ProtoFixture, UnnamedArgumentsAreNamedAndOptionalTailsMarked)
{
    describe(6);
    ASSERT_EQ(rec.variants.size(), 1u);
    const auto& args = rec.variants[0].args;
    ASSERT_EQ(args.size(), 5u);
    EXPECT_STREQ(args[1].name.c_str(), "size");
    EXPECT_EQ(args[1].autoNamed, 0);
    EXPECT_EQ(args[2].kind, protoKindStringable);
    // A generated name joins a letter for the kind with the argument's index, the command being 0:
    // "s2" at index 2, "a3" at index 3.
    EXPECT_STREQ(args[2].name.c_str(), "s2");
    EXPECT_EQ(args[3].kind, protoKindAxes);
    EXPECT_STREQ(args[3].name.c_str(), "a3");
    EXPECT_EQ(args[3].autoNamed, 1);
    EXPECT_EQ(args[3].separator, protoSepOptionalEnd);
    EXPECT_EQ(args[4].separator, protoSepEnd);
}

TEST_F(ProtoFixture, UnavailableCommandGivesOnlyItsBoundariesAndANote)
{
    describe(7);
    EXPECT_TRUE(rec.variants.empty());
    EXPECT_EQ(rec.boundaries, (std::vector<std::string>{"+gone", "-gone"}));
    EXPECT_EQ(rec.notes, (std::vector<std::string>{"Command 'gone' unavailable"}));
}

TEST_F(ProtoFixture, AllCommandsInSortedOrder)
{
    describe(-1);
    const std::vector<std::string> expected = {"+*",     "+about", "-about", "+block", "-block", "+deep",
                                               "-deep",  "+gone",  "-gone",  "+many",  "-many",  "+order",
                                               "-order", "+pick",  "-pick",  "+shapes", "-shapes", "-*"};
    EXPECT_EQ(rec.boundaries, expected);
    // Some of these commands produce notes, but those go to the listener and not to the host's
    // log.
    EXPECT_TRUE(host.log.lines.empty());
}

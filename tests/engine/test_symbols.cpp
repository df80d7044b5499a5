// Symbol tables and the scope stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/autoobject.h"
#include "core/textstream.h"
#include "engine/script/scopestack.h"
#include "engine/script/symboltable.h"

namespace {

// A value core that counts its destructions.
struct Core : autoobject {
    // The counter belongs to the test and is declared ahead of its tables, so it still exists when
    // a table's destructor releases the last cores.
    explicit Core(int* d) : deaths(d) {}
    ~Core() override { ++*deaths; }
    int* deaths;
};

ScriptSymbol* symbolWith(autoobject* core) {
    auto* s = new ScriptSymbol();
    s->setCore(core);
    return s;
}

// Reads the names in entries() order, which is insertion order and not the sorted one behind
// indexOf. The names are copied, so the result outlives the entries.
std::vector<std::string> listed(const SymbolBaseHolder& t) {
    std::vector<std::string> out;
    for (SymbolBase* sym : t.entries()) out.push_back(sym->name);
    return out;
}

TEST(SymbolTable, AddingANameAgainReplacesAndReleasesTheOldEntry) {
    int deaths = 0;
    SymbolHolder t(SymbolBaseHolder::kindGlobal);
    ScriptSymbol* first = static_cast<ScriptSymbol*>(t.add("a", symbolWith(new Core(&deaths))));
    t.add("b", symbolWith(new Core(&deaths)));
    // From here `first` dangles: it may be compared with null but not dereferenced. Adding the
    // name again also puts it at the back of the list, hence "b" before "a" below.
    ScriptSymbol* again = static_cast<ScriptSymbol*>(t.add("a", symbolWith(new Core(&deaths))));
    EXPECT_EQ(t.count(), 2u);
    EXPECT_EQ(deaths, 1);   // the first "a" and its core are gone
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(t.find("a"), again);
    EXPECT_EQ(again->table, &t);
    EXPECT_EQ(listed(t), (std::vector<std::string>{"b", "a"}));
    t.clear();
    EXPECT_EQ(deaths, 3);   // every entry released once
    EXPECT_EQ(t.count(), 0u);
    EXPECT_EQ(t.find("b"), nullptr);
    t.add("c", new ScriptSymbol());   // still usable
    EXPECT_NE(t.find("c"), nullptr);
}

TEST(SymbolTable, OrderIsSignedBytewise) {
    SymbolHolder t(SymbolBaseHolder::kindOther);
    const char* names[] = {"b", "B", "a", "\xC3\xA9t\xC3\xA9", "A", "ab"};
    for (const char* n : names) t.add(n, new ScriptSymbol());
    // Positions in name order; bytes above 127 sort before plain ASCII.
    const struct {
        const char* name;
        int64_t index;
    } cases[] = {{"\xC3\xA9t\xC3\xA9", 0}, {"A", 1}, {"B", 2}, {"a", 3}, {"ab", 4}, {"b", 5}, {"c", -1}};
    // As a signed char \xC3 is -61 and sorts before 'A' at 65; "a" precedes "ab" as its prefix,
    // and the absent "c" gives -1.
    for (const auto& c : cases) EXPECT_EQ(t.indexOf(c.name), c.index) << c.name;
    EXPECT_NE(t.find("A"), t.find("a"));   // case matters
    EXPECT_EQ(listed(t).front(), "b");      // the list keeps insertion order
}

TEST(SymbolTable, LongNamesAreCutAndRemoveOfAbsentNameIsHarmless) {
    SymbolHolder t(SymbolBaseHolder::kindOther);
    const std::string longName(200, 'x');
    t.add(longName.c_str(), new ScriptSymbol());
    // The lookup passes all 200 characters, so it succeeds only if find treats a long name as add
    // did.
    EXPECT_NE(t.find(longName.c_str()), nullptr);
    EXPECT_EQ(std::string(t.find(longName.c_str())->name).size(), 127u);
    ScriptSymbol absent;
    absent.setName("nothere");
    // `absent` lives on the stack and was never added, so remove must not release it.
    t.remove(&absent);
    EXPECT_EQ(t.count(), 1u);
}

TEST(SymbolTable, RehashAndCopyKeepEveryEntryFindable) {
    int deaths = 0;
    SymbolHolder t(SymbolBaseHolder::kindOther);
    for (int i = 0; i < 300; ++i) t.add(("n" + std::to_string(i)).c_str(), symbolWith(new Core(&deaths)));
    // 300 names in 64 buckets is more than four each on average, so the lookups below also cover
    // buckets shared by several entries.
    t.rehash(64);
    EXPECT_EQ(t.bucketCount(), 64u);
    for (int i = 0; i < 300; ++i) ASSERT_NE(t.find(("n" + std::to_string(i)).c_str()), nullptr) << i;
    {
        // The inner block ends the copy before the removals. Its clones then give back their
        // references, deaths stay at 0, and each later removal from t drops a core's last
        // reference.
        SymbolHolder copy(SymbolBaseHolder::kindOther);
        copy.copyFrom(t);
        EXPECT_EQ(copy.count(), 300u);
        EXPECT_EQ(listed(copy), listed(t));
        ScriptSymbol* c = copy.find("n7");
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->table, &copy);
        EXPECT_EQ(c->core(), t.find("n7")->core());   // clones share the counted core
        EXPECT_EQ(c->coreUseCount(), 2);
    }
    EXPECT_EQ(deaths, 0);
    // Shrinking on removal: below the threshold the table gets fewer buckets.
    for (int i = 0; i < 299; ++i) t.remove(t.find(("n" + std::to_string(i)).c_str()));
    EXPECT_EQ(t.count(), 1u);
    EXPECT_LT(t.bucketCount(), 64u);
    EXPECT_NE(t.find("n299"), nullptr);
    EXPECT_EQ(deaths, 299);
}

// Traced for "ab": 'a' + 7 is 104, giving 104 * 104 = 10816; 'b' + 7 is 105, giving (10816 ^ 105)
// * 105 = 1133265.
TEST(SymbolTable, HashFollowsTheNameRule) {
    uint64_t h = 0;
    for (const char* p = "ab"; *p; ++p) {
        const uint64_t c = static_cast<uint64_t>(*p);
        h ^= c + 7;
        h *= c + 7;
    }
    EXPECT_EQ(SymbolBaseHolder::hashName("ab"), h);
    // A byte above 127 counts as negative.
    const uint64_t neg = static_cast<uint64_t>(int64_t(-1) + 7);
    // -1 + 7 is 6, so the hash is 36; read as unsigned 255, the byte would give 262 * 262 instead.
    EXPECT_EQ(SymbolBaseHolder::hashName("\xFF"), (uint64_t(0) ^ neg) * neg);
}

// A text stream that keeps its finished lines.
class LinesStream : public PGTextStreamBuffer {
public:
    LinesStream() : PGTextStreamBuffer(nullptr) {}
    void newLineOut(const char* text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// The global table sits in base slot 2, which is also the current base, so an add with no block
// open lands there. Slot 1 stays free for a group table. The stack is declared last and so is
// destroyed before the tables it points to.
struct Scopes : ::testing::Test {
    SymbolHolder global{SymbolBaseHolder::kindGlobal};
    SymbolHolder group{SymbolBaseHolder::kindGroup};
    SymbolHolder other{SymbolBaseHolder::kindGroup};
    SymbolScopeStack stack;
    void SetUp() override {
        stack.setBase(2, &global);
        stack.setCurrentBase(2);
    }
};

TEST_F(Scopes, LocalsShadowAndVanishWithTheirBlock) {
    ScriptSymbol* outer = stack.add("x", new ScriptSymbol());
    ASSERT_EQ(global.find("x"), outer);
    {
        ScopeGuard block(&stack);
        ScriptSymbol* inner = stack.add("x", new ScriptSymbol());
        EXPECT_EQ(stack.find("x"), inner);
        EXPECT_EQ(global.find("x"), outer);
        EXPECT_EQ(stack.localCount(), 1);
    }
    // The guard's destructor closed the level and dropped its symbols, so `inner` must not be used
    // past the block.
    EXPECT_EQ(stack.localCount(), 0);
    EXPECT_EQ(stack.find("x"), outer);
}

TEST_F(Scopes, GroupTableHidesGlobalUntilTheGroupChanges) {
    ScriptSymbol* g = stack.add("light", new ScriptSymbol());
    ScriptSymbol* inGroup = static_cast<ScriptSymbol*>(group.add("light", new ScriptSymbol()));
    // Slot 1 is searched before slot 2. Swapping in the empty `other` lets the search fall through
    // to the global entry again.
    stack.setBase(1, &group);
    EXPECT_EQ(stack.find("light"), inGroup);
    stack.setBase(1, &other);
    EXPECT_EQ(stack.find("light"), g);
}

TEST_F(Scopes, SetBaseRecomputesTheCount) {
    stack.setBase(5, &other);
    EXPECT_EQ(stack.baseCount(), 6);
    stack.setBase(5, nullptr);
    // The count is the highest used slot plus one: with slot 5 cleared, slot 2 is the highest,
    // which gives 3.
    EXPECT_EQ(stack.baseCount(), 3);
    stack.setBase(16, &other);   // out of range: ignored
    EXPECT_EQ(stack.baseCount(), 3);
}

TEST_F(Scopes, DumpListsLocalsThenNonEmptyBases) {
    global.add("g", new ScriptSymbol());
    stack.setBase(1, &group);   // empty: not listed
    LinesStream out;
    out.retain();
    stack.dump(out);
    // A name is padded to 32 columns, here "g" and 31 spaces; the 40-character name below is
    // neither cut nor padded.
    EXPECT_EQ(out.lines, (std::vector<std::string>{"     basei=2", "      g" + std::string(31, ' ') +
                                                                         " : {unknown} uc:0"}));
    out.lines.clear();
    ScopeGuard a(&stack);
    ScopeGuard b(&stack);
    const std::string forty(40, 'n');
    stack.add(forty.c_str(), new ScriptSymbol());
    stack.dump(out);
    // Two levels, innermost first, then the base: level=1, its long name, level=0, basei=2 and
    // "g". An empty level still gets its heading, unlike an empty base.
    ASSERT_EQ(out.lines.size(), 5u);
    EXPECT_EQ(out.lines[0], "     level=1");
    EXPECT_EQ(out.lines[1], "      " + forty + " : {unknown} uc:0");
    EXPECT_EQ(out.lines[2], "     level=0");
    EXPECT_EQ(out.lines[3], "     basei=2");
}

}  // namespace

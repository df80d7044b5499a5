/*
 * Exercises the core container classes on small hand-checked data: a linked list, a sorted name
 * index, a string hash map, an argument splitter, a bit array, a piecewise linear curve, a
 * growable byte buffer and the text line of a holder slot. The tests build their own objects, and
 * the one piece of state they share is the deletion counter, which its test resets before use.
 * Many expectations follow a sequence of changes to one object, so the order of calls within a
 * test matters. Cached or leftover state, such as a list's index or a bit array's padding, is set
 * up on purpose before the call that has to cope with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/autoobject.h"
#include "core/containers.h"

namespace {

// ---------------------------------------------------------------------------
// Lists

int g_elementsDeleted = 0;

// Counts destructions in the global counter, which is how the ownership test tells a deleted
// element from one that was merely unlinked.
struct Element {
    virtual ~Element() { ++g_elementsDeleted; }
    int v = 0;
};

TEST(Lists, AppendRemoveAndPositionalAccessStayConsistent)
{
    dlister<int> list;
    int vals[5] = {0, 1, 2, 3, 4};
    // The cells returned by append are kept because remove takes a cell, not the data pointer.
    std::vector<dlistel*> cells;
    for (int& v : vals)
        cells.push_back(list.append(&v));
    EXPECT_EQ(list.count(), 5u);
    EXPECT_EQ(*list.at(3), 3);  // builds the index
    // Takes out the head, the tail and a middle cell, the three cases of relinking. Of 0 to 4 only
    // 1 and 3 remain.
    list.remove(cells[0]);
    list.remove(cells[4]);
    list.remove(cells[2]);
    // The index was dropped by the removals.
    EXPECT_EQ(*list.at(0), 1);
    EXPECT_EQ(*list.at(1), 3);
    EXPECT_EQ(list.at(2), nullptr);
    // With two cells left, the outer links must be null and the inner ones must point at each
    // other; a missed update in remove would show here.
    EXPECT_EQ(list.head->prev, nullptr);
    EXPECT_EQ(list.tail->next, nullptr);
    EXPECT_EQ(list.head->next, list.tail);
    EXPECT_EQ(list.tail->prev, list.head);
    // The at() calls above have used the index again, so a prepend that kept the old one would
    // still return 1 at position 0.
    list.prepend(&vals[0]);
    EXPECT_EQ(*list.at(0), 0);
    EXPECT_EQ(list.find(&vals[3]), list.tail);
    EXPECT_EQ(list.find(&vals[4]), nullptr);
    // Range-for walks the cells head to tail, yielding the data.
    std::vector<int> walked;
    for (int* v : list)
        walked.push_back(*v);
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 3}));

    // The array holds the data pointers in list order. The caller owns it and releases it with
    // free, while the elements stay where they are.
    void** arr = list.toArray();
    ASSERT_NE(arr, nullptr);
    EXPECT_EQ(arr[0], &vals[0]);
    EXPECT_EQ(arr[2], &vals[3]);
    std::free(arr);
    // Drops the cells only. The data lives in a stack array, so deleting it here would be an
    // error.
    list.freeAll();
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(list.toArray(), nullptr);
    EXPECT_TRUE(list.begin() == list.end());
}

TEST(Lists, OwningListDeletesElementsOnce)
{
    // The counter is global, so it starts from zero here whatever was destroyed earlier.
    g_elementsDeleted = 0;
    {
        dlisterdel<Element> list;
        for (int i = 0; i < 4; ++i)
            list.append(new Element);
        // Positional access first, so that clear also runs on a list that has been indexed.
        list.at(1);
        list.clear();
        EXPECT_EQ(g_elementsDeleted, 4);
        EXPECT_EQ(list.head, nullptr);
        // One more element is left for the list's destructor. The total must become 5: the four
        // deleted by clear are not deleted again.
        list.append(new Element);
    }
    EXPECT_EQ(g_elementsDeleted, 5);
    {
        // Declared before the element, so the element is destroyed first and the list's destructor
        // runs while holding a dangling pointer. A non-owning list must not touch it.
        dlister<Element> borrowed;
        Element e;
        borrowed.append(&e);
    }
    EXPECT_EQ(g_elementsDeleted, 6);  // only the stack element itself
}

// ---------------------------------------------------------------------------
// NameIndex

TEST(NameIndex, IdsCountEmptyPositionsAndLookupBisects)
{
    // The null pointer ends the array. Default ids are positions counted from 1, so "zeta" is 1
    // and "beta" is 4, although only three names are stored.
    const char* names[] = {"zeta", "", "Alpha", "beta", nullptr};
    NameIndex idx(names, "test", false);
    EXPECT_EQ(idx.size(), 3u);
    EXPECT_EQ(idx.idOf("zeta"), 1);
    EXPECT_EQ(idx.idOf("Alpha"), 3);  // the empty name still counts
    EXPECT_EQ(idx.idOf("beta"), 4);
    EXPECT_EQ(idx.idOf("alpha"), 0);  // case matters without lower-casing
    EXPECT_EQ(idx.idOf(""), 0);
    // The second argument is what a miss returns; without it a miss gives 0, which no
    // position-based id uses here.
    EXPECT_EQ(idx.idOf("gamma", -7), -7);
    // Sorted by byte order.
    EXPECT_STREQ(idx.entryAt(0)->name, "Alpha");
    EXPECT_STREQ(idx.entryAt(1)->name, "beta");
    EXPECT_STREQ(idx.entryAt(2)->name, "zeta");
    EXPECT_EQ(idx.entryAt(3), nullptr);
}

TEST(NameIndex, LowerCaseMatchingExplicitIdsAndRebuild)
{
    const char* names[] = {"Sphere", "box", "CONE", nullptr};
    // Ids follow the source order, not the sorted order: "CONE" keeps 30 even though sorting puts
    // it between the other two.
    const int64_t ids[] = {10, 20, 30};
    NameIndex idx;
    EXPECT_EQ(idx.findName("box"), -1);  // empty index
    // The number is the id of the first name when no id array is given. The two flags after it
    // turn on lower-case matching and hand over ownership of the name array.
    ASSERT_TRUE(idx.build(names, ids, "shapes", 0, true, false));
    EXPECT_EQ(idx.idOf("sphere"), 10);
    EXPECT_EQ(idx.idOf("SPHERE"), 10);
    EXPECT_EQ(idx.idOf("Cone"), 30);
    EXPECT_EQ(idx.idOf("box"), 20);
    EXPECT_STREQ(names[0], "Sphere");  // the source is never changed

    // Rebuilding over an owned, malloc'ed array frees it at clear.
    const char** owned = static_cast<const char**>(std::malloc(3 * sizeof(char*)));
    // The strings are literals, so only the array itself may be freed, never the names in it.
    owned[0] = "b";
    owned[1] = "a";
    owned[2] = nullptr;
    ASSERT_TRUE(idx.build(owned, nullptr, "owned", 100, false, true));
    // Counting starts at 100, so "b" gets 100 and "a", second in the source, gets 101. The shapes
    // from the first build must be gone.
    EXPECT_EQ(idx.idOf("a"), 101);
    EXPECT_EQ(idx.idOf("sphere"), 0);
    idx.clear();
    EXPECT_EQ(idx.size(), 0u);
}

TEST(NameIndex, CompareOrdersNullNamesLast)
{
    NameIndex::Entry a{"a", 0}, none{nullptr, 0}, z{"z", 0};
    EXPECT_LT(NameIndex::compareEntries(&a, &z), 0);
    EXPECT_GT(NameIndex::compareEntries(&none, &z), 0);
    EXPECT_LT(NameIndex::compareEntries(&z, &none), 0);
    EXPECT_EQ(NameIndex::compareEntries(&none, &none), 0);
    // Here an unset string sorts before "x", the opposite of the null names above, and a null
    // pointer compares equal to an unset string.
    OwnedString e, x("x");
    EXPECT_LT(NameIndex::compareOwnedNames(&e, &x), 0);
    EXPECT_EQ(NameIndex::compareOwnedNames(nullptr, &e), 0);
}

// ---------------------------------------------------------------------------
// StringHashMap

struct NamedThing {
    // The lookup gets a list and a key but nothing that says where the name lies in an element, so
    // keep this the first member.
    OwnedString name;
    int payload;
};

TEST(StringHashMap, BuiltLazilyFromEntryList)
{
    // Sized once and never grown, because the list and the map hold pointers into it.
    std::vector<NamedThing> things(50);
    dlister<NamedThing> list;
    for (int i = 0; i < 50; ++i) {
        // 7 and 50 share no factor, so the products modulo 50 give obj0 to obj49 once each in
        // shuffled order; i = 3 yields obj21.
        things[i].name.assign(("obj" + std::to_string(i * 7 % 50)).c_str());
        things[i].payload = i;
        list.append(&things[i]);
    }
    StringHashMapHolder holder;
    holder.entries = &list;
    void* hit = StringHashMap::findName(holder, "obj21");
    ASSERT_NE(holder.map, nullptr);
    // All 50 entries share one bucket, so the lookups below must tell them apart within it.
    EXPECT_EQ(holder.map->bucketCount(), 1u);
    EXPECT_EQ(holder.map->size(), 50u);
    ASSERT_NE(hit, nullptr);
    EXPECT_STREQ(static_cast<NamedThing*>(hit)->name.c_str(), "obj21");
    for (const NamedThing& t : things)
        EXPECT_EQ(StringHashMap::findName(holder, t.name.c_str()), &t);
    EXPECT_EQ(StringHashMap::findName(holder, "obj50"), nullptr);
    EXPECT_EQ(StringHashMap::findName(holder, nullptr), nullptr);
    StringHashMap::deleteOwned(holder);
    EXPECT_EQ(holder.map, nullptr);
}

TEST(StringHashMap, DefaultTableInsertAndFind)
{
    StringHashMap map;
    // The map's own address serves merely as a recognisable non-null default.
    EXPECT_EQ(map.find("x", &map), &map);  // no table yet: the default
    // The map keeps pointers to these strings, so the vector must not be resized after the first
    // insert.
    std::vector<OwnedString> keys(300);
    for (size_t i = 0; i < keys.size(); ++i) {
        keys[i].assign(("key" + std::to_string(i)).c_str());
        ASSERT_TRUE(map.insert(&keys[i], &keys[i]));
    }
    EXPECT_EQ(map.bucketCount(), 1024u);
    for (const OwnedString& k : keys)
        EXPECT_EQ(map.find(k.c_str()), &k);
    EXPECT_EQ(map.find("key300"), nullptr);
    StringHashMap pow2;
    // The argument is an exponent: 4 gives 2^4 = 16 buckets.
    ASSERT_TRUE(pow2.allocPow2Buckets(4));
    EXPECT_EQ(pow2.bucketCount(), 16u);
}

// ---------------------------------------------------------------------------
// ArgumentList

std::vector<std::string> argsOf(const char* text, const char* program = nullptr)
{
    // Copies the arguments into strings, so the result outlives this local list.
    ArgumentList a;
    a.parse(text, program);
    std::vector<std::string> out;
    for (int i = 0; i < a.count(); ++i)
        out.push_back(a[i]);
    return out;
}

TEST(ArgumentList, ParseTable)
{
    using V = std::vector<std::string>;
    // A quote opens a quoted argument only at the argument's start; inside one it is an ordinary
    // character. A missing closing quote takes the rest of the text.
    struct Case {
        const char* text;
        V want;
    } cases[] = {
        {"a \"b c\" d", V{"a", "b c", "d"}},
        {"\"abc", V{"abc"}},
        {"\"x\"y", V{"x", "y"}},  // the next argument starts right behind a quote
        {"   lead  trail   ", V{"lead", "trail"}},
        {"tab\there", V{"tab\there"}},  // only spaces separate
        {"\"\" z", V{"", "z"}},  // an empty quoted argument stays empty
        {"", V{}},
        {nullptr, V{}},
        {"mid\"quote x", V{"mid\"quote", "x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(argsOf(c.text), c.want) << (c.text ? c.text : "(null)");
    EXPECT_EQ(argsOf("-v", "zorv"), (V{"zorv", "-v"}));
}

TEST(ArgumentList, DropsArgumentsAfterTheHundredth)
{
    std::string text;
    // Each number equals its own position, so "99" at index 99 proves that the first hundred were
    // kept and the later ones dropped.
    for (int i = 0; i < 150; ++i)
        text += std::to_string(i) + " ";
    ArgumentList a;
    a.parse(text.c_str());
    EXPECT_EQ(a.count(), 100);
    EXPECT_STREQ(a[99], "99");
    EXPECT_EQ(a[100], nullptr);
    a.add("more");
    EXPECT_EQ(a.count(), 100);
    a.clear();
    a.add("abcdef", 3);
    EXPECT_STREQ(a[0], "abc");
    a.add("ab", 10);  // never reads past the text's end
    EXPECT_STREQ(a[1], "ab");
}

// ---------------------------------------------------------------------------
// BitArray

TEST(BitArray, FindNextAcrossEmptyWords)
{
    BitArray b;
    ASSERT_TRUE(b.resize(300));
    EXPECT_EQ(b.findNext(true, 0, 300), -1);
    // With 64-bit words, bit 200 lies in the fourth word, so the search has to step over three
    // empty ones.
    b.set(200);
    EXPECT_EQ(b.findNext(true, 0, 300), 200);
    EXPECT_EQ(b.findNext(true, 201, 300), -1);
    EXPECT_EQ(b.findNext(true, 0, 200), -1);  // the end is exclusive
    EXPECT_EQ(b.findNext(false, 0, 300), 0);
    b.setAll();
    b.reset(129);
    EXPECT_EQ(b.findNext(false, 0, 300), 129);
    EXPECT_EQ(b.findNext(false, 130, 300), -1);
    // The padding bits past 300 are set but never found.
    EXPECT_EQ(b.findNext(true, 299, 1000), 299);
    EXPECT_EQ(b.findNext(true, 300, 1000), -1);
    BitArray empty;
    EXPECT_EQ(empty.findNext(false, 0, 10), -1);
}

TEST(BitArray, CountSetIgnoresPaddingAfterSetAll)
{
    // Sizes on and around multiples of 64. For 65 bits a count of whole words would give 128
    // instead of 65.
    struct Case {
        size_t n;
    } cases[] = {{1}, {63}, {64}, {65}, {100}, {128}, {1000}};
    for (const Case& c : cases) {
        BitArray b;
        ASSERT_TRUE(b.resize(c.n));
        b.setAll();
        EXPECT_EQ(b.countSet(), c.n);
        b.clearAll();
        EXPECT_EQ(b.countSet(), 0u);
    }
}

TEST(BitArray, ResizeKeepAndTestAndClear)
{
    BitArray b;
    ASSERT_TRUE(b.resize(70));
    b.setAll();
    ASSERT_TRUE(b.resizeKeep(130));
    EXPECT_EQ(b.countSet(), 70u);  // new bits are zero, old padding too
    EXPECT_TRUE(b.test(69));
    EXPECT_FALSE(b.test(70));
    ASSERT_TRUE(b.resizeKeep(10));
    ASSERT_TRUE(b.resizeKeep(100));
    EXPECT_EQ(b.countSet(), 10u);  // bits cut off by the shrink stay gone
    // Returns the old value and clears the bit, so the second call gives false and the count falls
    // from 10 to 9.
    EXPECT_TRUE(b.testAndClear(5));
    EXPECT_FALSE(b.testAndClear(5));
    EXPECT_FALSE(b.testAndClear(100));  // out of range: false, no change
    EXPECT_FALSE(b.testAndClear(SIZE_MAX));
    EXPECT_EQ(b.countSet(), 9u);
    ASSERT_TRUE(b.resize(0));
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(b.countSet(), 0u);
}

// ---------------------------------------------------------------------------
// CurveTable

TEST(CurveTable, EvaluateInterpolatesAndHoldsEnds)
{
    CurveTable t;
    EXPECT_EQ(t.evaluate(1.0f), 0.0f);  // no pairs: a defined answer
    // Four x, y pairs, flattened: (0, 0), (1, 10), (3, 30) and (4, 0).
    const float pts[] = {0, 0, 1, 10, 3, 30, 4, 0};
    CurveSource src;
    src.pairs = pts;
    ASSERT_TRUE(t.buildFromSamples(4, src));
    EXPECT_EQ(t.size(), 3u);  // (1, 10) lies on the line from (0, 0) to (3, 30)
    struct Case {
        // At 3.5, halfway between (3, 30) and (4, 0), the result is 15. The x values -5 and 9 lie
        // outside and take the end values.
        float x, y;
    } cases[] = {{-5, 0}, {0, 0}, {0.5f, 5}, {1, 10}, {2, 20}, {3, 30}, {3.5f, 15}, {4, 0}, {9, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(t.evaluate(c.x), c.y) << c.x;
    // NaN fails every ordered comparison, so the search needs a defined outcome; 0 is also the
    // value at both ends of this curve.
    EXPECT_FLOAT_EQ(t.evaluate(std::nanf("")), 0.0f);
}

TEST(CurveTable, StraightLinesKeepOnlyTheirEnds)
{
    struct Case {
        const char* what;
        std::vector<float> ys;  // y over x = 0, 1, 2, ...
        size_t kept;
    } cases[] = {
        {"rising", {0, 2, 4, 6, 8, 10}, 2},
        {"flat", {5, 5, 5, 5}, 2},
        {"two lines", {0, 1, 2, 3, 2, 1, 0}, 3},
        {"single", {7}, 1},
        {"pair", {1, 2}, 2},
    };
    for (const Case& c : cases) {
        CurveTable t;
        CurveSource src;
        src.ys = c.ys.data();
        ASSERT_TRUE(t.buildFromSamples(c.ys.size(), src));
        EXPECT_EQ(t.size(), c.kept) << c.what;
        EXPECT_EQ(t.xAt(0), 0.0f);
        EXPECT_EQ(t.xAt(t.size() - 1), static_cast<float>(c.ys.size() - 1)) << c.what;
        // Dropped samples must still come back by interpolation, which is what makes dropping them
        // acceptable.
        for (size_t i = 0; i < c.ys.size(); ++i)
            EXPECT_NEAR(t.evaluate(static_cast<float>(i)), c.ys[i], 1e-5) << c.what << " " << i;
    }
    // Without y values, y follows x (here x = index * scale).
    CurveTable t;
    CurveSource src;
    // Ten samples give x = 0 to 4.5 on a straight line, so two points remain and 2.25 falls
    // between two of the original samples.
    src.xScale = 0.5f;
    ASSERT_TRUE(t.buildFromSamples(10, src));
    EXPECT_EQ(t.size(), 2u);
    EXPECT_FLOAT_EQ(t.evaluate(2.25f), 2.25f);
}

TEST(CurveTable, RotatePeriodicMovesUpperHalfInFront)
{
    // A periodic curve over 0..2pi (rising 0..7, back to 0 at 2pi), rotated
    // to -pi..pi.
    const float twoPi = 6.2831855f;
    std::vector<float> xs, ys;
    for (int i = 0; i <= 8; ++i) {
        xs.push_back(twoPi * i / 8);
        ys.push_back(i == 8 ? 0.0f : static_cast<float>(i));
    }
    CurveTable t;
    CurveSource src;
    src.xs = xs.data();
    src.ys = ys.data();
    ASSERT_TRUE(t.buildFromSamples(xs.size(), src));
    // Points above pi move down by 2pi and go in front of the rest. The rise is straight, so the
    // build may have dropped the sample at pi, yet the result must still reach exactly from -pi to
    // pi.
    ASSERT_TRUE(t.rotatePeriodic(0.0f, 3.1415927f, -twoPi));
    for (size_t i = 1; i < t.size(); ++i)
        EXPECT_LE(t.xAt(i - 1), t.xAt(i));
    EXPECT_NEAR(t.xAt(0), -3.1415927f, 1e-5);
    EXPECT_NEAR(t.xAt(t.size() - 1), 3.1415927f, 1e-5);
    EXPECT_NEAR(t.evaluate(-3.1415927f / 2), 6.0f, 1e-4);  // 3pi/2 moved to -pi/2
    EXPECT_NEAR(t.evaluate(3.1415927f / 2), 2.0f, 1e-4);
    CurveTable empty;
    ASSERT_TRUE(empty.rotatePeriodic(0.0f, 3.1415927f, -twoPi));
    EXPECT_EQ(empty.evaluate(0.0f), 0.0f);
}

// ---------------------------------------------------------------------------
// ByteBuffer

TEST(ByteBuffer, ReserveGrowsByPowersOfTwo)
{
    // A zero in the middle column means no second reserve. Capacities round up to a power of two,
    // at least 16: 20 becomes 32, and asking for 33 after that gives 64.
    struct Case {
        size_t first, then, cap;
    } cases[] = {{20, 0, 32}, {16, 0, 16}, {1, 0, 16}, {20, 33, 64}, {20, 200, 256}};
    for (const Case& c : cases) {
        ByteBuffer b;
        ASSERT_TRUE(b.reserve(c.first));
        if (c.then) {
            ASSERT_TRUE(b.reserve(c.then));
        }
        EXPECT_EQ(b.capacity(), c.cap) << c.first << " " << c.then;
    }
}

TEST(ByteBuffer, AppendGrowAndRelease)
{
    ByteBuffer b;
    EXPECT_TRUE(b.appendString("abc"));
    EXPECT_TRUE(b.putByte('d'));
    EXPECT_TRUE(b.append("efgh", 4));
    // Null with length 0 and a null string both succeed and add nothing, so the size stays at 3 +
    // 1 + 4 = 8.
    EXPECT_TRUE(b.append(nullptr, 0));
    EXPECT_TRUE(b.appendString(nullptr));
    // grow returns the offset of the new bytes, not a pointer, so the address is worked out from
    // data() afterwards, when the buffer may have moved.
    size_t at = b.grow(3);
    ASSERT_EQ(at, 8u);
    // Copies three bytes, including the terminator of "ij"; the string comparison below relies on
    // it, since the earlier appends store none.
    std::memcpy(b.data() + at, "ij", 3);
    EXPECT_STREQ(reinterpret_cast<char*>(b.data()), "abcdefghij");
    EXPECT_EQ(b.size(), 11u);
    // 11 + SIZE_MAX would wrap around to 10, so the request has to be refused before the sum is
    // used.
    EXPECT_EQ(b.grow(SIZE_MAX), ByteBuffer::npos);  // too much: nothing changes
    EXPECT_EQ(b.size(), 11u);
    // Clearing keeps the memory for reuse; releaseMalloc gives it up and resets the capacity as
    // well.
    b.clear();
    EXPECT_EQ(b.size(), 0u);
    EXPECT_GE(b.capacity(), 16u);
    b.releaseMalloc();
    EXPECT_EQ(b.data(), nullptr);
    EXPECT_EQ(b.capacity(), 0u);
}

// ---------------------------------------------------------------------------
// Holder slot listing

TEST(SharedHolderSlot, ListLine)
{
    SharedHolderSlot s;
    OwnedString line;
    s.listLine(line);
    EXPECT_STREQ(line.c_str(), "     <unnamed>");
    s.name.assign("wood.png");
    // The same line object is reused, so the exact match also shows that listLine replaces the old
    // text instead of adding to it.
    s.useCount = 3;
    s.listLine(line);
    EXPECT_STREQ(line.c_str(), "     wood.png uc:3");
    // A description takes the place of the name, which is still set. A use count of zero is left
    // out, while non-zero flags are printed as a signed number.
    s.description.assign("wood (bump)");
    s.flags = -2;
    s.useCount = 0;
    s.listLine(line);
    EXPECT_STREQ(line.c_str(), "     wood (bump) flags:-2");
}

} // namespace

/*
 * Pins the rules of intrusive reference counting: which references hold a use, when the last use
 * deletes, and which references leave the count alone. The counted test types add to one global
 * counter in their destructors, and the fixture zeroes it before each test, so deletions can be
 * read as a number. Slot references are checked through a holder that only records what is handed
 * back to it. The later tests build the pool and the shared object holder on the same references
 * and watch the same counter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/autoobject.h"
#include "core/sharedholder.h"
#include "tests/capturestream.h"

namespace {

// Counts destructor runs of both test types, local objects included, so a local one adds to it
// only when its scope ends, after the checks made before that point.
int g_deleted = 0;

struct Counted : autoobject {
    ~Counted() override { ++g_deleted; }
};

struct CountedPG : PGObject {
    ~CountedPG() override { ++g_deleted; }
};

// Records returned slots and deletes nothing, so a test that puts an object in a slot still owns
// that object.
struct RecordingHolder : SharedHolderBase {
    std::vector<SharedHolderSlot*> released;
    void releaseSlot(SharedHolderSlot* slot) override { released.push_back(slot); }
};

class RefCount : public ::testing::Test {
protected:
    // The counter is global and the tests share one process, so a count from an earlier test would
    // carry over without this.
    void SetUp() override { g_deleted = 0; }
};

TEST_F(RefCount, NewObjectStartsAtZeroAndLastReleaseDeletesOnce)
{
    Counted* o = new Counted;
    EXPECT_EQ(o->useCount(), 0);
    ObjectRef r;
    // Takes the first use, 0 to 1, so the release below is also the last one and deletes the
    // object.
    r.assignCounted(o);
    EXPECT_EQ(o->useCount(), 1);
    EXPECT_EQ(r.flags, 1u);
    r.release();
    EXPECT_EQ(g_deleted, 1);
    EXPECT_EQ(r.ptr, nullptr);
    r.release();  // empty now: nothing more happens
    EXPECT_EQ(g_deleted, 1);
}

TEST_F(RefCount, BorrowedReferenceNeverCounts)
{
    Counted* o = new Counted;
    // The borrowed reference takes no use, so the test holds one itself and gives it back with
    // o->release() below.
    o->retain();
    ObjectRef r;
    r.assignCounted(o, true);
    // The counted case leaves flags at 1; the extra bit of value 2 marks the reference as
    // borrowed.
    EXPECT_EQ(r.flags, 3u);
    EXPECT_EQ(o->useCount(), 1);
    r.release();
    EXPECT_EQ(o->useCount(), 1);
    EXPECT_EQ(r.ptr, o);  // a borrowed reference keeps pointing after release
    r.adjustRef(5);
    EXPECT_EQ(o->useCount(), 1);
    o->release();
    EXPECT_EQ(g_deleted, 1);
    // The object is already deleted here, so the pointer is cleared before the destructor of r
    // runs.
    r.ptr = nullptr;
}

TEST_F(RefCount, AssignCountedSameObjectChangesNothing)
{
    Counted* o = new Counted;
    ObjectRef r;
    r.assignCounted(o);
    r.flags |= 0x40;  // owner's bits
    // Same target: the count stays at 1 and the extra bit survives, 0x01 | 0x40 = 0x41. Assigning
    // null below drops that bit again.
    r.assignCounted(o);
    EXPECT_EQ(o->useCount(), 1);
    EXPECT_EQ(r.flags, 0x41u);
    r.assignCounted(nullptr);  // releases the old target, stores null uncounted
    EXPECT_EQ(g_deleted, 1);
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(r.flags, 1u);
}

TEST_F(RefCount, AdjustOnEmptyOrByZeroDeletesNothing)
{
    ObjectRef empty;
    empty.adjustRef(-1);
    empty.adjustSlot(-1);
    EXPECT_EQ(empty.slotObject(), nullptr);

    // A never-counted object must survive an adjustment by 0.
    Counted* o = new Counted;
    ObjectRef r;
    // Set by hand, so no use is taken and the count is still 0. An adjustment that deletes
    // whenever the result is 0 would delete the object on adjustRef(0).
    r.ptr = o;
    r.flags = ObjectRef::kDirect;
    r.adjustRef(0);
    EXPECT_EQ(g_deleted, 0);
    r.adjustRef(2);
    // The count goes 0, 2, 0; this time a drop brings it to zero, and that deletes.
    r.adjustRef(-2);
    EXPECT_EQ(g_deleted, 1);
    r.ptr = nullptr;
}

TEST_F(RefCount, SlotReturnsToHolderExactlyOnce)
{
    RecordingHolder holder;
    Counted* obj = new Counted;
    SharedHolderSlot slot;
    slot.object = obj;
    {
        ObjectRef a;
        a.bindSlot(&holder, &slot);
        EXPECT_EQ(slot.holder, &holder);
        EXPECT_EQ(slot.useCount, 0);  // binding does not count
        // Takes the use that the destructor of a gives back. The count then runs 1, 2 with b, 3
        // with c, back to 1 after their releases, and 0 when a leaves the scope, which returns the
        // slot once.
        a.adjustRef(1);
        EXPECT_EQ(a.slotObject(), obj);
        ObjectRef b(a);
        EXPECT_EQ(slot.useCount, 2);
        ObjectRef c;
        c = b;
        EXPECT_EQ(slot.useCount, 3);
        b.release();
        c.release();
        EXPECT_TRUE(holder.released.empty());
    }
    ASSERT_EQ(holder.released.size(), 1u);
    EXPECT_EQ(holder.released[0], &slot);
    EXPECT_EQ(slot.useCount, 0);
    // The recording holder left the object alone, so it is freed here.
    delete obj;
}

TEST_F(RefCount, AssignSameTargetKeepsItAlive)
{
    Counted* o = new Counted;
    ObjectRef a;
    a.assignCounted(o);
    ObjectRef b(a);
    EXPECT_EQ(o->useCount(), 2);
    // Both sides already hold o, so the use gained and the use dropped cancel out.
    a = b;
    EXPECT_EQ(o->useCount(), 2);
    const ObjectRef& self = a;
    a = self;
    EXPECT_EQ(o->useCount(), 2);
    EXPECT_EQ(g_deleted, 0);

    // Assigning a different target moves one use from the old to the new.
    Counted* p = new Counted;
    ObjectRef c;
    c.assignCounted(p);
    c.flags |= 0x100;
    // The flags travel with the target: a ends with 0x101, the counted bit and the owner's bit of
    // c. Of the two uses of o only that of b remains.
    a = c;
    EXPECT_EQ(o->useCount(), 1);
    EXPECT_EQ(p->useCount(), 2);
    EXPECT_EQ(a.flags, 0x101u);
    b.release();
    EXPECT_EQ(g_deleted, 1);
}

TEST_F(RefCount, PGObjectProtocol)
{
    CountedPG* g = new CountedPG;
    g->retain();
    g->retain();
    g->release();
    EXPECT_EQ(g_deleted, 0);
    g->release();
    EXPECT_EQ(g_deleted, 1);

    // Stack objects are parked at a huge count so that they are never deleted.
    CountedPG s;
    // As a signed 64-bit value this is -2^62. One retain and two releases leave it one lower, far
    // from the zero at which a release deletes.
    s.refCount = static_cast<int64_t>(0xC000000000000000ull);
    s.retain();
    s.release();
    s.release();
    EXPECT_EQ(g_deleted, 1);
}

TEST_F(RefCount, OwnershipHelpers)
{
    Counted* o = new Counted;
    o->retain();
    o->retain();
    autoobject* held = o;
    // The caller's pointer is nulled even though the object lives on with one use left, 2 to 1.
    releaseAutoObject(&held);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(o->useCount(), 1);
    Counted* typed = o;
    // This form takes the pointer variable itself and nulls it too; here the last use goes and the
    // object is deleted.
    releaseAutoObject(typed);
    EXPECT_EQ(typed, nullptr);
    EXPECT_EQ(g_deleted, 1);
    releaseAutoObject(&held);  // null content: nothing

    DataBlock pair{std::malloc(16), 4};
    releaseArray(&pair);
    EXPECT_EQ(pair.data, nullptr);
    EXPECT_EQ(pair.count, 0u);

    PointerHolder h{&pair};
    EXPECT_EQ(clearPointerHolder(&h)->ptr, nullptr);
    PointerPair pp{&h, &h};
    initNullPair(&pp);
    EXPECT_EQ(pp.first, nullptr);
    EXPECT_EQ(pp.second, nullptr);

    std::mutex m;
    {
        ScopedCriticalSection lock(&m);
        EXPECT_FALSE(m.try_lock());
        lock.leave();
        lock.leave();  // a second leave must not unlock again
        EXPECT_TRUE(m.try_lock());
        m.unlock();
    }
    EXPECT_TRUE(m.try_lock());
    m.unlock();
}

// ---------------------------------------------------------------------------

TEST_F(RefCount, PoolReleaseAllOnEmptyOnlyResetsParameters)
{
    ObjectRefPool pool;
    pool.releaseAll();
    EXPECT_EQ(pool.entryCount(), 0u);
    EXPECT_EQ(pool.bucketCount(), 4u);
    EXPECT_EQ(pool.addressDivisor(), 16u);
    EXPECT_EQ(pool.loadLimit(), 8u);
    EXPECT_EQ(pool.growthFactor(), 2u);
    int64_t state = 1;
    // The callback would overwrite state with -5, so the 1 that remains shows it was not called.
    pool.visitAll(&state, [](int64_t* s, autoobject*, int64_t) { *s = -5; });
    EXPECT_EQ(state, 1);  // no bucket array: no visit
}

struct Visit {
    autoobject* target;
    int64_t flags;
};
// Global because the visiting callback captures nothing; its targets are plain pointers that hold
// no use.
std::vector<Visit> g_visits;

TEST_F(RefCount, PoolKeepsTargetsAliveUntilReleaseAll)
{
    ObjectRefPool pool;
    std::vector<Counted*> objs;
    for (int i = 0; i < 200; ++i)
        objs.push_back(new Counted);

    for (size_t i = 0; i < objs.size(); ++i) {
        // Lives for one turn of the loop: r takes one use, the pool a second, and the end of the
        // turn drops the first, so each object is left with a count of 1.
        ObjectRef r;
        r.assignCounted(objs[i]);
        ASSERT_TRUE(pool.add(r, 0x100));
        ASSERT_TRUE(pool.add(r, 0x200));  // second add only ORs the flags
    }
    // Every object is held by the pool alone now.
    EXPECT_EQ(g_deleted, 0);
    EXPECT_EQ(pool.entryCount(), objs.size());
    EXPECT_GT(pool.bucketCount(), 4u);  // the table grew past its load limit
    for (Counted* o : objs) {
        EXPECT_EQ(o->useCount(), 1);
        ObjectRef* e = pool.find(o);
        ASSERT_NE(e, nullptr);
        // 0x301 is the counted bit 1 with both added values, 0x100 and 0x200.
        EXPECT_EQ(e->flags, 0x301u);
    }
    EXPECT_EQ(pool.find(&g_deleted), nullptr);

    ObjectRef empty;
    // An empty reference is accepted as success but makes no entry.
    EXPECT_TRUE(pool.add(empty, 4));
    EXPECT_EQ(pool.entryCount(), objs.size());

    // A borrowed entry is visited but never counted or deleted.
    Counted keep;
    ObjectRef borrowed;
    borrowed.assignCounted(&keep, true);
    ASSERT_TRUE(pool.add(borrowed, 0x80000000u));

    g_visits.clear();
    int64_t state = 7;
    pool.visitAll(&state, [](int64_t* s, autoobject* t, int64_t f) {
        EXPECT_EQ(*s, 7);
        g_visits.push_back({t, f});
    });
    ASSERT_EQ(g_visits.size(), objs.size() + 1);
    bool sawBorrowed = false;
    for (const Visit& v : g_visits)
        if (v.target == &keep) {
            sawBorrowed = true;
            // The borrowed flags 3 joined with the top bit give 0x80000003. The callback receives
            // them sign-extended from 32 to 64 bits, so the expected value is negative.
            EXPECT_EQ(v.flags, static_cast<int64_t>(static_cast<int32_t>(0x80000003u)));
        }
    EXPECT_TRUE(sawBorrowed);

    pool.releaseAll();
    EXPECT_EQ(g_deleted, 200);
    EXPECT_EQ(keep.useCount(), 0);
    EXPECT_EQ(pool.bucketCount(), 4u);
    // The object is gone; its old address serves only as a key to look up.
    EXPECT_EQ(pool.find(objs[0]), nullptr);
    g_deleted = 0;
}

TEST_F(RefCount, PoolAddsSlotReferencesByHeldObject)
{
    RecordingHolder holder;
    Counted obj;
    SharedHolderSlot slot;
    slot.object = &obj;
    {
        ObjectRefPool pool;
        ObjectRef r;
        r.bindSlot(&holder, &slot);
        r.adjustRef(1);
        ASSERT_TRUE(pool.add(r, 0));
        EXPECT_EQ(slot.useCount, 2);
        // The lookup key is the object held in the slot, not the address of the slot.
        ObjectRef* e = pool.find(&obj);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->slotObject(), &obj);
        r.release();
        EXPECT_TRUE(holder.released.empty());
    }
    // The pool's use was the last one after r let go, so destroying the pool returns the slot,
    // once.
    EXPECT_EQ(holder.released.size(), 1u);
}

// A scene's shared holder: each entry lives while references to it are out,
// the listing puts named entries first, and references outlive the holder.
TEST_F(RefCount, SharedObjectHolderEntriesFollowTheirReferences)
{
    // On the heap so that it can be destroyed while references to its entries are still out.
    auto* holder = new SharedObjectHolder();
    ObjectRef unnamed = holder->add(new Counted, nullptr);
    ObjectRef map = holder->add(new Counted, "map");
    EXPECT_TRUE(holder->add(nullptr, "none").empty());
    ObjectRef second = map;
    testutil::CaptureStream out;
    holder->list(out);
    // The entry "map" has two uses, map and second, and comes first although it was added last.
    EXPECT_EQ(out.text(), "     map uc:2\n     <unnamed> uc:1\n");
    unnamed.release();
    EXPECT_EQ(g_deleted, 1);
    EXPECT_EQ(holder->entryCount(), 1u);
    delete holder;
    EXPECT_EQ(g_deleted, 1);
    map.release();
    EXPECT_EQ(g_deleted, 1);
    second.release();   // the last use of an entry whose holder is gone
    EXPECT_EQ(g_deleted, 2);
}

// A lookup by name is one more use of the entry: the entry outlives the
// references it was found by.
TEST_F(RefCount, SharedObjectHolderFindsEntriesByName)
{
    SharedObjectHolder holder;
    auto* object = new Counted;
    ObjectRef made = holder.add(object, "ies:a");
    // The returned reference is a temporary that dies at the end of this statement, taking the
    // entry and its object with it.
    holder.add(new Counted, nullptr);
    EXPECT_TRUE(holder.find("ies:b").empty());
    EXPECT_TRUE(holder.find(nullptr).empty());
    ObjectRef found = holder.find("ies:a");
    EXPECT_EQ(found.targetObject(), object);
    made.release();
    EXPECT_EQ(g_deleted, 1);   // the unnamed entry, never held
    EXPECT_EQ(holder.entryCount(), 1u);
    found.release();
    EXPECT_EQ(g_deleted, 2);
    EXPECT_EQ(holder.entryCount(), 0u);
}

} // namespace

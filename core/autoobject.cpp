/*
 * Implements counted ownership: an object is deleted when its last use is given back, and an
 * ObjectRef holds such a use either on the object itself or on a slot of a shared holder. The
 * reference's pointer is untyped, so kDirect has to be tested before it is cast to one or the
 * other. ObjectRefPool gathers references, one per target, in hash buckets sorted by target
 * address, and so a slot's object must not change while its reference is pooled. Counts are read
 * and written in separate steps, so threads must not change the same count at once.
 */
#include "core/autoobject.h"

#include <cstdlib>
#include <utility>

// Counts are changed with unsigned arithmetic so that stack objects parked at
// a huge count, or a stray extra release, never overflow into undefined
// behaviour.
static inline int64_t addCount(int64_t c, int64_t n)
{
    // A decrement passes n = -1, which becomes 2^64 - 1; added to a count of 1 it wraps round to
    // 0.
    return static_cast<int64_t>(static_cast<uint64_t>(c) + static_cast<uint64_t>(n));
}

autoobject::~autoobject() = default;

void autoobject::release()
{
    releaseCounted(this);
}

// Deletion happens only on the step from 1 to 0. Releasing an object whose count is already 0
// takes it to -1 and does not delete it.
void releaseCounted(autoobject* obj)
{
    if (!obj)
        return;
    int64_t before = obj->refCount;
    obj->refCount = addCount(before, -1);
    if (before == 1)
        delete obj;
}

PGObject::~PGObject() = default;

// This may end in delete this, so a caller without another use must not touch the object
// afterwards.
void PGObject::release()
{
    int64_t before = refCount;
    refCount = addCount(before, -1);
    if (before == 1)
        delete this;
}

void PGObject::retain()
{
    refCount = addCount(refCount, 1);
}

SharedHolderBase::~SharedHolderBase() = default;

// ---------------------------------------------------------------------------
// ObjectRef

ObjectRef::ObjectRef(const ObjectRef& other) : ptr(other.ptr), flags(other.flags)
{
    // A direct target or a slot gains a use here, while a copy of a borrowed reference stays
    // borrowed and counts nothing.
    adjustRef(1);
}

// The use moves along with the pointer, so no count changes; the source is emptied so that it
// cannot give the same use back.
ObjectRef::ObjectRef(ObjectRef&& other) noexcept : ptr(other.ptr), flags(other.flags)
{
    other.ptr = nullptr;
    other.flags = 0;
}

ObjectRef& ObjectRef::operator=(ObjectRef&& other) noexcept
{
    // Moving onto itself must do nothing, as release would give up the very use being moved.
    if (this != &other) {
        release();
        ptr = other.ptr;
        flags = other.flags;
        other.ptr = nullptr;
        other.flags = 0;
    }
    return *this;
}

// No use is taken for the slot, and an earlier target is overwritten without being released, so
// this belongs on an empty reference. Flags of 0 mark the pointer as a slot.
void ObjectRef::bindSlot(SharedHolderBase* holder, SharedHolderSlot* slot)
{
    flags = 0;
    ptr = slot;
    if (slot)
        slot->holder = holder;
}

// Unlike release, this leaves ptr in place even when the decrement deletes the object, so the
// caller has to clear it, as assign does.
void ObjectRef::adjustRef(int32_t n)
{
    if (!ptr)
        return;
    if (!(flags & kDirect)) {
        adjustSlot(n);
        return;
    }
    if (flags & kBorrowed)
        return;
    autoobject* obj = static_cast<autoobject*>(ptr);
    obj->refCount = addCount(obj->refCount, n);
    // Only a decrement can give the last use back: an adjustment by 0 or up
    // must never delete an object that nobody counted yet.
    if (n < 0 && obj->refCount == 0)
        delete obj;
}

void ObjectRef::adjustSlot(int32_t n)
{
    if (!ptr)
        return;
    SharedHolderSlot* slot = static_cast<SharedHolderSlot*>(ptr);
    slot->useCount = addCount(slot->useCount, n);
    // At 0 the slot goes back to its holder, which decides what becomes of it; a slot without a
    // holder is left as it is.
    if (n < 0 && slot->useCount == 0 && slot->holder)
        slot->holder->releaseSlot(slot);
}

void ObjectRef::release()
{
    if (!ptr)
        return;
    if (flags & kDirect) {
        // A borrowed reference has no use to give back, and it keeps pointing at its object after
        // the call.
        if (flags & kBorrowed)
            return;
        autoobject* obj = static_cast<autoobject*>(ptr);
        // Cleared before the count drops, so that a destructor which leads back to this reference
        // finds it empty.
        ptr = nullptr;
        releaseCounted(obj);
        return;
    }
    adjustSlot(-1);
    ptr = nullptr;
}

void ObjectRef::assign(const ObjectRef& other)
{
    if (this == &other)
        return;
    // Take the new use before giving the old one back, so that assigning a
    // reference to the same target never lets the count pass through 0.
    ObjectRef old(std::move(*this));
    ptr = other.ptr;
    flags = other.flags;
    adjustRef(1);
    old.adjustRef(-1);
    // The use held by old was given back just above; clearing the pointer keeps its destructor
    // from doing so again.
    old.ptr = nullptr;
}

void ObjectRef::assignCounted(autoobject* object, bool borrowed)
{
    // Without this test, release could delete the very object about to be retained. For an equal
    // pointer the borrowed argument has no effect and the flags stay as they were.
    if (object == ptr)
        return;
    release();
    flags = borrowed ? (kDirect | kBorrowed) : kDirect;
    ptr = object;
    if (object && !borrowed)
        object->retain();
}

// Answers only for slot references and gives null for direct ones; targetObject handles both.
autoobject* ObjectRef::slotObject() const
{
    if (!ptr || (flags & kDirect))
        return nullptr;
    return static_cast<SharedHolderSlot*>(ptr)->object;
}

autoobject* ObjectRef::targetObject() const
{
    if (!ptr)
        return nullptr;
    if (flags & kDirect)
        return static_cast<autoobject*>(ptr);
    return static_cast<SharedHolderSlot*>(ptr)->object;
}

// ---------------------------------------------------------------------------
// ObjectRefPool

ObjectRefPool::ObjectRefPool() : pool(65536, 32, 8)
{
    releaseAll();
}

ObjectRefPool::~ObjectRefPool()
{
    releaseAll();
}

// Also serves the constructor, to set the sizing defaults, so buckets must already be null by
// then. The pool can be used again afterwards, because add allocates the bucket array when it is
// missing.
void ObjectRefPool::releaseAll()
{
    if (buckets) {
        for (size_t b = 0; b < nBuckets; ++b) {
            Bucket& bk = buckets[b];
            for (size_t i = 0; i < bk.count; ++i)
                bk.entries[i].release();
            delete[] bk.entries;
            bk.entries = nullptr;
            bk.count = 0;
            bk.capacity = 0;
        }
        delete[] buckets;
        buckets = nullptr;
    }
    entries = 0;
    nBuckets = 4;
    divisor = 16;
    limit = 8;
    growth = 2;
}

size_t ObjectRefPool::bucketIndex(const void* target) const
{
    if (nBuckets <= 1)
        return 0;
    uintptr_t a = reinterpret_cast<uintptr_t>(target);
    // With divisor 16, targets within the same 128-byte stretch share a bucket: with 4 buckets,
    // address 4096 gives 512, then 32, then bucket 0, and 4224 gives bucket 1.
    return static_cast<size_t>((a / 8) / (divisor ? divisor : 1) % nBuckets);
}

bool ObjectRefPool::allocBuckets(size_t n)
{
    // The old array is not freed, so grow keeps its own pointer to it. On failure no member has
    // changed.
    Bucket* b = new (std::nothrow) Bucket[n];
    if (!b)
        return false;
    for (size_t i = 0; i < n; ++i)
        b[i] = Bucket{nullptr, 0, 0};
    buckets = b;
    nBuckets = n;
    return true;
}

// Position of the first entry whose target address is not below `target`.
static size_t lowerBound(const ObjectRefPool::Bucket& b, uintptr_t target)
{
    size_t lo = 0, hi = b.count;
    // Entries before lo are below the target and those from hi on are not. If all are below, the
    // result is b.count, the place to append.
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        if (reinterpret_cast<uintptr_t>(b.entries[mid].targetObject()) < target)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Room grows 4, 8, 16 and so on. When the allocation fails, both the bucket and ref are untouched,
// since ref is moved from only at the end.
static bool insertAt(ObjectRefPool::Bucket& b, size_t pos, ObjectRef&& ref)
{
    if (b.count == b.capacity) {
        size_t cap = b.capacity ? b.capacity * 2 : 4;
        ObjectRef* e = new (std::nothrow) ObjectRef[cap];
        if (!e)
            return false;
        for (size_t i = 0; i < b.count; ++i)
            e[i] = std::move(b.entries[i]);
        delete[] b.entries;
        b.entries = e;
        b.capacity = cap;
    }
    // Shifting runs from the back so that no entry is overwritten before it has moved.
    for (size_t i = b.count; i > pos; --i)
        b.entries[i] = std::move(b.entries[i - 1]);
    b.entries[pos] = std::move(ref);
    ++b.count;
    return true;
}

bool ObjectRefPool::grow()
{
    size_t n = growth * nBuckets;
    Bucket* oldB = buckets;
    size_t oldN = nBuckets;
    if (!allocBuckets(n)) {
        buckets = oldB;
        nBuckets = oldN;
        return false;
    }
    // Entries keep their order within a bucket, so appending them bucket by
    // bucket and then sorting gives sorted new buckets.
    bool ok = true;
    for (size_t ob = 0; ob < oldN; ++ob) {
        Bucket& bk = oldB[ob];
        for (size_t i = 0; i < bk.count; ++i) {
            const void* t = bk.entries[i].targetObject();
            // allocBuckets has already set the new nBuckets, so bucketIndex yields the new
            // position.
            Bucket& nb = buckets[bucketIndex(t)];
            size_t pos = lowerBound(nb, reinterpret_cast<uintptr_t>(t));
            if (!insertAt(nb, pos, std::move(bk.entries[i])))
                ok = false;
        }
        delete[] bk.entries;
    }
    delete[] oldB;
    return ok;
}

bool ObjectRefPool::add(const ObjectRef& ref, uint32_t addFlags)
{
    const autoobject* target = ref.targetObject();
    // A reference without a target counts as success: there is nothing to hold.
    if (!target)
        return true;
    if (nBuckets == 0) {
        nBuckets = 1024;
        divisor = 16;
        limit = 0;
        growth = 2;
    }
    if (!buckets && !allocBuckets(nBuckets))
        return false;
    if (ObjectRef* e = find(target)) {
        // A target already present only gains flags, with no second use or entry. The low two bits
        // of addFlags are masked off, so adding cannot alter those bits of the stored reference.
        e->flags |= addFlags & ~3u;
        return true;
    }
    // With the defaults, 71 / 8 = 8 does not exceed the limit of 8, but 72 / 8 = 9 does, so the
    // add that finds 72 entries doubles the 4 buckets. This has to precede the bucket choice
    // below.
    if (limit && growth > 1 && entries / (growth * nBuckets) > limit)
        grow();
    Bucket& b = buckets[bucketIndex(target)];
    size_t pos = lowerBound(b, reinterpret_cast<uintptr_t>(target));
    // The copy takes the pool's own use; if the insertion fails, it is given back when copy goes
    // out of scope.
    ObjectRef copy(ref);
    copy.flags |= addFlags & ~3u;
    if (!insertAt(b, pos, std::move(copy)))
        return false;
    ++entries;
    return true;
}

// The result points into a bucket's array, so a later add or releaseAll can invalidate it.
ObjectRef* ObjectRefPool::find(const void* target) const
{
    if (!buckets || !target)
        return nullptr;
    const Bucket& b = buckets[bucketIndex(target)];
    size_t pos = lowerBound(b, reinterpret_cast<uintptr_t>(target));
    if (pos < b.count && b.entries[pos].targetObject() == target)
        return &b.entries[pos];
    return nullptr;
}

void ObjectRefPool::visitAll(int64_t* state, ObjectRefVisitor visitor) const
{
    if (!buckets || !visitor)
        return;
    // The visitor must not add to the pool, since that could replace the arrays being walked.
    // Flags are sign-extended, so bit 31 arrives as a negative number.
    for (size_t b = 0; b < nBuckets; ++b) {
        const Bucket& bk = buckets[b];
        for (size_t i = 0; i < bk.count; ++i)
            visitor(state, bk.entries[i].targetObject(),
                    static_cast<int64_t>(static_cast<int32_t>(bk.entries[i].flags)));
    }
}

// ---------------------------------------------------------------------------
// Small ownership records

void releaseAutoObject(autoobject** holder)
{
    if (!holder || !*holder)
        return;
    autoobject* obj = *holder;
    *holder = nullptr;
    releaseCounted(obj);
}

// Frees the data but not the pair itself. Resetting both fields makes a second call harmless, as
// free accepts null.
void releaseArray(DataBlock* pair)
{
    if (!pair)
        return;
    std::free(pair->data);
    pair->data = nullptr;
    pair->count = 0;
}

void deleteOwnedBlock(void* record)
{
    if (!record)
        return;
    // The record's first field must be a pointer from malloc or null; the record itself stays
    // allocated.
    void** first = static_cast<void**>(record);
    std::free(*first);
    *first = nullptr;
}

void memFree(void* block)
{
    std::free(block);
}

// Only forgets the pointer, releasing nothing, and holder must not be null.
PointerHolder* clearPointerHolder(PointerHolder* holder)
{
    holder->ptr = nullptr;
    return holder;
}

PointerPair* initNullPair(PointerPair* pair)
{
    pair->first = nullptr;
    pair->second = nullptr;
    return pair;
}

ScopedCriticalSection::ScopedCriticalSection(std::mutex* m) : section(m)
{
    // A null mutex makes the guard do nothing, here and in leave.
    if (section)
        section->lock();
}

void ScopedCriticalSection::leave()
{
    // Cleared after unlocking so that a second leave (or the destructor after
    // an explicit leave) never unlocks a mutex this guard no longer owns.
    if (section) {
        // The mutex is copied out because the member is cleared ahead of the unlock; a second
        // leave then sees null and returns.
        std::mutex* m = section;
        section = nullptr;
        m->unlock();
    }
}

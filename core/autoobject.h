// Reference counting: the counted roots autoobject and PGObject, the counted
// reference ObjectRef, the ObjectRefPool that keeps a set of references alive,
// and the tiny ownership helpers the whole system calls.
//
// Conventions:
// - A new object has count 0: nobody holds it until its first holder counts it.
// - Release protocol: read the count, store count minus one, and when the value
//   read was 1 delete the object (virtual destructor, memory freed).
// - No count is changed atomically. References to one object are taken and
//   given back by one thread at a time; threads that merely use an object do
//   not touch its count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "core/pool.h"
#include "core/strings.h"

// Root of counted engine objects.
class autoobject {
public:
    autoobject() = default;
    autoobject(const autoobject&) : refCount(0) {}
    autoobject& operator=(const autoobject&) { return *this; }
    virtual ~autoobject();

    void retain() { refCount = static_cast<int64_t>(static_cast<uint64_t>(refCount) + 1u); }
    // Count minus one; deletes the object when the count before was 1.
    void release();
    int64_t useCount() const { return refCount; }

    int64_t refCount = 0;
};

// Root of the toolkit, font, timer and text-stream classes.
class PGObject {
public:
    PGObject() = default;
    PGObject(const PGObject&) : refCount(0) {}
    PGObject& operator=(const PGObject&) { return *this; }
    virtual ~PGObject();

    // Count minus one; deletes the object when the count before was 1.
    virtual void release();
    virtual void retain();
    int64_t useCount() const { return refCount; }

    int64_t refCount = 0;
};

// Deletes a counted object through its virtual destructor when the count read
// before the decrement was 1. Shared by every release path.
void releaseCounted(autoobject* obj);

// ---------------------------------------------------------------------------
// Shared holder slots

struct SharedHolderSlot;

// The owner of holder slots; told when a slot's use count drops to 0.
class SharedHolderBase {
public:
    virtual void releaseSlot(SharedHolderSlot* slot) = 0;

protected:
    virtual ~SharedHolderBase();
};

// Entry of a named shared-object holder. The first three fields are what
// counted references rely on.
struct SharedHolderSlot {
    autoobject* object = nullptr;        // the held object
    SharedHolderBase* holder = nullptr;  // the holder owning the slot
    int64_t useCount = 0;
    int32_t flags = 0;
    OwnedString name;                    // lookup name, may be null
    OwnedString description;             // shown instead of the name when set

    // The slot's listing line without its line end: five blanks, the
    // description (else the name, else "<unnamed>"), then " uc:" and the use
    // count (unsigned) when not 0, then " flags:" and the flags (signed) when
    // not 0. Holders write it to their text stream.
    void listLine(OwnedString& out) const;
};

// ---------------------------------------------------------------------------
// ObjectRef

// A counted reference: target pointer and a 32-bit flag word.
//   bit 0 set   direct: the target is an autoobject, counted by its own count
//   bit 0 clear slot: the target is a SharedHolderSlot, counted by its use count
//   bit 1       borrowed (direct only): never counted, only points
//   bits 2..31  carried with copies; they belong to whoever keeps the reference
// A zeroed record is an empty slot-mode reference.
class ObjectRef {
public:
    static constexpr uint32_t kDirect = 1u;
    static constexpr uint32_t kBorrowed = 2u;

    ObjectRef() = default;
    ObjectRef(const ObjectRef& other);
    ObjectRef(ObjectRef&& other) noexcept;
    ObjectRef& operator=(const ObjectRef& other)
    {
        assign(other);
        return *this;
    }
    ObjectRef& operator=(ObjectRef&& other) noexcept;
    ~ObjectRef() { release(); }

    // Slot mode, counted: points at `slot` and records `holder` in it. The use
    // count is not changed; the caller adds the first use with adjustRef.
    void bindSlot(SharedHolderBase* holder, SharedHolderSlot* slot);
    // Adds n uses (n may be negative). Empty and borrowed references do nothing.
    void adjustRef(int32_t n);
    // Slot mode: the slot's use count plus n; at 0 the holder releases the slot.
    void adjustSlot(int32_t n);
    // Gives back this reference's use and clears the pointer. A borrowed
    // direct reference is left as it is.
    void release();
    // Becomes a copy of `other` (pointer and the whole flag word) holding one
    // use of the new target; the old target loses one.
    void assign(const ObjectRef& other);
    // Direct reference to `object` (flags 1, or 3 when borrowed). Nothing
    // happens when `object` is already the target.
    void assignCounted(autoobject* object, bool borrowed = false);

    // The slot's held object for a slot reference; null when empty.
    autoobject* slotObject() const;
    // The object itself (direct) or the slot's object (slot mode).
    autoobject* targetObject() const;

    bool isDirect() const { return (flags & kDirect) != 0; }
    bool isBorrowed() const { return (flags & kBorrowed) != 0; }
    bool empty() const { return ptr == nullptr; }

    void* ptr = nullptr;
    uint32_t flags = 0;
};

// ---------------------------------------------------------------------------
// ObjectRefPool

// Visitor of ObjectRefPool::visitAll: (state word, target object, flag word
// sign-extended).
typedef void (*ObjectRefVisitor)(int64_t* state, autoobject* target, int64_t flags);

// A byte pool followed by a hashed table of ObjectRef entries that keeps every
// referenced object alive until releaseAll. Buckets are sorted by target
// address.
class ObjectRefPool {
public:
    struct Bucket {
        ObjectRef* entries;
        size_t count;
        size_t capacity;
    };

    ObjectRefPool();
    ~ObjectRefPool();

    ObjectRefPool(const ObjectRefPool&) = delete;
    ObjectRefPool& operator=(const ObjectRefPool&) = delete;

    // Gives back every entry's use, frees the table and resets the table
    // parameters to 4 buckets, divisor 16, load limit 8, growth 2.
    void releaseAll();
    // Registers the reference's target once (the entry takes one use) and ORs
    // `addFlags` (bits 2 and up) into its flag word. False only when the
    // entry could not be stored; a null target answers true and stores nothing.
    bool add(const ObjectRef& ref, uint32_t addFlags);
    // The entry whose target is `target`, or null.
    ObjectRef* find(const void* target) const;
    void visitAll(int64_t* state, ObjectRefVisitor visitor) const;

    size_t entryCount() const { return entries; }
    size_t bucketCount() const { return nBuckets; }
    size_t addressDivisor() const { return divisor; }
    size_t loadLimit() const { return limit; }
    size_t growthFactor() const { return growth; }

    MultiAllocator<char> pool;

private:
    size_t bucketIndex(const void* target) const;
    bool allocBuckets(size_t n);
    bool grow();

    Bucket* buckets = nullptr;
    size_t entries = 0;
    size_t nBuckets = 0;
    size_t divisor = 0;
    size_t limit = 0;
    size_t growth = 0;
};

// ---------------------------------------------------------------------------
// Small ownership records

// One pointer, null when empty.
struct PointerHolder {
    void* ptr;
};

// A data block and its element count.
struct DataBlock {
    void* data;
    size_t count;
};

struct PointerPair {
    void* first;
    void* second;
};

// Releases the held object (release protocol) and clears the holder.
void releaseAutoObject(autoobject** holder);
template <class T>
inline void releaseAutoObject(T*& held)
{
    autoobject* p = held;
    held = nullptr;
    releaseAutoObject(&p);
}
// Frees the data block (C allocator) and zeroes the pair.
void releaseArray(DataBlock* pair);
// Frees the block whose pointer is the record's first field.
void deleteOwnedBlock(void* record);
// Returns a block to the C heap.
void memFree(void* block);
PointerHolder* clearPointerHolder(PointerHolder* holder);
PointerPair* initNullPair(PointerPair* pair);

// Scoped lock over a critical section (std::mutex); leave() releases it once.
class ScopedCriticalSection {
public:
    ScopedCriticalSection() = default;
    explicit ScopedCriticalSection(std::mutex* m);
    ~ScopedCriticalSection() { leave(); }
    ScopedCriticalSection(const ScopedCriticalSection&) = delete;
    ScopedCriticalSection& operator=(const ScopedCriticalSection&) = delete;

    void leave();

    std::mutex* section = nullptr;
};

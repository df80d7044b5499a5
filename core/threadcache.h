// Shared per-thread cache slots.
//
// Some render objects keep a small scratch cache per render thread. Instead of
// each object owning per-thread memory, the render scene keeps one registry of
// such cache entries and, when a render is prepared for N threads, allocates a
// single block of N times the largest per-thread size any entry asks for. All
// entries share that block as scratch memory.
//
// Conventions:
// - Thread i's part of the block is [i * stride, (i + 1) * stride), where the
//   stride is the largest per-thread size. Every entry's part for thread i
//   starts at i * stride and is the entry's own size long, so the parts of two
//   entries for the same thread overlap (an entry must tell its own data from
//   another's), but two threads never share a byte.
// - The registry owns the block, never the entries; an entry unlinks itself
//   when it is destroyed.
// - Nothing here locks: the registry is changed between renders, by the one
//   thread that edits the scene.
#pragma once

#include <cstddef>
#include <cstdint>

class dlistable;

// The two ends of an intrusive list of dlistable elements.
struct dlistableList {
    dlistable* head = nullptr;
    dlistable* tail = nullptr;

    void append(dlistable* item);
};

// An element of an intrusive doubly linked list; it knows its list, so it can
// take itself out.
class dlistable {
public:
    dlistable() = default;
    virtual ~dlistable();
    dlistable(const dlistable&) = delete;
    dlistable& operator=(const dlistable&) = delete;

    // Removes the element from its list (fixing head, tail and neighbours);
    // nothing when it is in none.
    void unlink();
    bool isLinked() const { return list != nullptr; }

    dlistable* next = nullptr;
    dlistable* prev = nullptr;
    dlistableList* list = nullptr;
};

// A client of the shared block.
class sst_cache_entry : public dlistable {
public:
    ~sst_cache_entry() override;

    // Told after a new block was handed out: thread `index`'s part may hold
    // another entry's leftovers. The base does nothing.
    virtual void resetThreadSlot(int32_t index);
    virtual void prepareThreadSlot(int32_t index);
    // Bytes this entry needs per thread; 0 for none.
    virtual size_t bytesPerThread() = 0;

    // This entry's part for thread `index`, or null without a block (or when
    // the entry needs no bytes).
    uint8_t* threadSlot(int32_t index) const;
    size_t slotSize() const { return size; }

    // Written by the registry.
    uint8_t* block = nullptr;
    size_t size = 0;     // this entry's own bytes per thread
    size_t stride = 0;   // distance between two threads' parts
    int32_t threads = 0;
};

class SharedThreadCache {
public:
    static constexpr int32_t listCount = 4;

    SharedThreadCache() = default;
    ~SharedThreadCache();
    SharedThreadCache(const SharedThreadCache&) = delete;
    SharedThreadCache& operator=(const SharedThreadCache&) = delete;

    // Appends the entry to list `listIndex` (taking it out of any list it is
    // in). False for a null entry or an index out of range.
    bool add(sst_cache_entry* entry, int32_t listIndex = 0);
    // Replaces the block by one for `threadCount` threads and prepares every
    // entry for it. No block is made when no entry needs bytes. False (with
    // no block) when the block cannot be allocated or its size overflows.
    bool allocate(int32_t threadCount);
    // Frees the block; every entry is told it is gone.
    void release();

    uint8_t* block() const { return shared; }
    size_t blockSize() const { return sharedSize; }
    size_t stride() const { return largest; }
    const dlistableList& entries(int32_t listIndex) const { return lists[listIndex]; }

private:
    // Gives every entry the current block, stride and thread count.
    void publish();

    uint8_t* shared = nullptr;
    size_t sharedSize = 0;
    size_t largest = 0;
    int32_t threads = 0;
    dlistableList lists[listCount];
};

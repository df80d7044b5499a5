// The set of objects a group prepares before a render (bitmaps, vertex maps,
// shared objects): counted references kept in address order, each with the
// request bits gathered for it, so every object is prepared once per render
// however many users registered it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/autoobject.h"

class RaytraceInitable;

// Request bit: give the objects back instead of preparing them.
enum : uint32_t { INIT_EXIT = 0x400 };

class InitableSet {
public:
    struct Bucket {
        ObjectRef* entries;
        size_t count;
        size_t capacity;
    };

    InitableSet() = default;
    ~InitableSet() { clear(); }
    InitableSet(const InitableSet&) = delete;
    InitableSet& operator=(const InitableSet&) = delete;

    // Registers the reference's target once (taking one use) and ORs flags
    // into its entry's flag word. The entry, or null when the target is null
    // or the entry could not be stored.
    ObjectRef* add(const ObjectRef& ref, uint32_t flags);
    // Runs every entry in order: with INIT_EXIT in the request each target's
    // raytraceExit, else its raytraceInit with the entry's flag word. A
    // target answering below 1 ends the pass for the entries after it.
    // Answers 1 when the pass ran to its end, 0 after a failure.
    int initAll(int32_t requestFlags);
    // Releases every entry and frees the buckets.
    void clear();

    size_t count() const { return total; }
    size_t bucketCount() const { return nBuckets; }
    // The entry for a reference's pointer word, or null.
    ObjectRef* find(const void* pointerWord) const;
    // Visits the entries in run order.
    template <class F>
    void forEach(F&& f) const
    {
        for (size_t b = 0; b < nBuckets; ++b)
            for (size_t i = 0; i < buckets[b].count; ++i) f(buckets[b].entries[i]);
    }

    // The object a reference stands for: the pointer itself for a direct
    // reference, the slot's object for a slot reference.
    static autoobject* targetOf(const ObjectRef& ref);
    static RaytraceInitable* initableOf(const ObjectRef& ref);

private:
    size_t bucketIndex(const void* p) const;
    bool ensureBuckets();
    bool rehash(size_t n);
    static bool insertSorted(Bucket& b, ObjectRef*& at, const void* p, size_t& pos);

    Bucket* buckets = nullptr;
    size_t total = 0;
    size_t nBuckets = 0;
    size_t divisor = 0;
    size_t threshold = 0;
    size_t growth = 0;
};

// The set of objects a group prepares before a render (bitmaps, vertex maps,
// shared objects): counted references kept in the order they were first
// registered, each with the request bits gathered for it, so every object is
// prepared once per render however many users registered it. The run order
// never depends on where the objects live in memory: the same script prepares
// its objects in the same order in every run and in 32- and 64-bit builds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/autoobject.h"

class RaytraceInitable;

// Request bit: give the objects back instead of preparing them.
enum : uint32_t { INIT_EXIT = 0x400 };

class InitableSet {
public:
    InitableSet() = default;
    ~InitableSet() { clear(); }
    InitableSet(const InitableSet&) = delete;
    InitableSet& operator=(const InitableSet&) = delete;

    // Registers the reference's target once (taking one use) and ORs flags
    // into its entry's flag word. The entry, or null when the target is null
    // or the entry could not be stored. The entry stays valid until the next
    // add or clear.
    ObjectRef* add(const ObjectRef& ref, uint32_t flags);
    // Runs every entry in registration order: with INIT_EXIT in the request
    // each target's raytraceExit, else its raytraceInit with the entry's flag
    // word. A target answering below 1 ends the pass for the entries after it.
    // Answers 1 when the pass ran to its end, 0 after a failure.
    int initAll(int32_t requestFlags);
    // Releases every entry and frees the tables.
    void clear();

    size_t count() const { return total; }
    // The entry for a reference's pointer word, or null.
    ObjectRef* find(const void* pointerWord) const;
    // Visits the entries in run order.
    template <class F>
    void forEach(F&& f) const
    {
        for (size_t i = 0; i < total; ++i) f(entries[i]);
    }

    // The object a reference stands for: the pointer itself for a direct
    // reference, the slot's object for a slot reference.
    static autoobject* targetOf(const ObjectRef& ref);
    static RaytraceInitable* initableOf(const ObjectRef& ref);

private:
    // The index slot that holds p's entry number, or the empty slot where it
    // would go.
    size_t slotOf(const void* p) const;
    // Room for one more entry; false (and nothing changed) without memory.
    bool reserveOne();

    // The entries in registration order.
    ObjectRef* entries = nullptr;
    size_t total = 0;
    size_t capacity = 0;
    // Open-addressing index by pointer word: entry number + 1, 0 when empty;
    // twice the entries' capacity, a power of two. Used only to find.
    size_t* index = nullptr;
    size_t indexSize = 0;
};

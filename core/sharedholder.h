// A scene's holder of named shared objects (vertex maps, the other shared
// objects): each entry holds one count of its object and hands out counted
// references to itself (ObjectRef in slot mode), so a listing can show who
// shares what.
//
// Conventions:
// - An entry lives while references to it are out: the last use given back
//   removes it and releases its object.
// - References may outlive the holder: its destruction hands their entries to
//   orphanedSlots(), where their last use releases them.
// - No lock: one thread uses a holder at a time.
#pragma once

#include <cstddef>
#include <vector>

#include "core/autoobject.h"

class PGTextStream;

// Where the entries of a destroyed holder go: their last use releases the
// entry and its object.
SharedHolderBase& orphanedSlots();

class SharedObjectHolder : public SharedHolderBase {
public:
    SharedObjectHolder() = default;
    ~SharedObjectHolder() override;
    SharedObjectHolder(const SharedObjectHolder&) = delete;
    SharedObjectHolder& operator=(const SharedObjectHolder&) = delete;

    // A new entry for `object` named `name` (may be null); the reference is
    // its first use. Empty for a null object or when memory runs out.
    ObjectRef add(autoobject* object, const char* name);
    // A new reference to the first entry named `name`; empty when none is.
    ObjectRef find(const char* name);
    // One line per entry (SharedHolderSlot::listLine): the named entries
    // first, then the others, each group in the order added; with `keep`
    // only the entries whose object it accepts.
    void list(PGTextStream& out, bool (*keep)(autoobject* object) = nullptr) const;
    size_t entryCount() const { return entries.size(); }

    void releaseSlot(SharedHolderSlot* slot) override;

private:
    std::vector<SharedHolderSlot*> entries;   // in the order added
};

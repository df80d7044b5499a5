/*
 * Hands out integer handles from two parallel arrays: a bitmap of taken handles and the record
 * pointer for each. take searches the bitmap and grows both arrays when it is full, while get and
 * release check the bitmap before touching a slot. The records are not owned: neither release nor
 * the destructor deletes them.
 */
#include "java/handletable.h"

#include <stdlib.h>
#include <string.h>

namespace Zorv {

// Handles are Java ints; the table never grows past this.
static const uint32_t kMaxCapacity = 1u << 30;

// Rounds up to whole 32-bit words: capacity 1 needs 1 word, 33 needs 2.
static uint32_t wordCount(uint32_t capacity) { return (capacity + 31) / 32; }

InstanceHandleTable::InstanceHandleTable() {
    // Handle 0 is reserved for "no instance": taken, never filled.
    if (grow()) used_[0] |= 1u;
}

InstanceHandleTable::~InstanceHandleTable() {
    free(slots_);
    free(used_);
}

int64_t InstanceHandleTable::findFree(uint32_t from, uint32_t to) const {
    for (uint32_t h = from; h < to;) {
        // Bits at or after h in its word that are clear.
        uint32_t free_bits = ~used_[h / 32] & (~0u << (h % 32));
        if (free_bits) {
            uint32_t found = (h & ~31u) + uint32_t(__builtin_ctz(free_bits));
            // The last word can have clear bits beyond the table. With capacity 8, bits 8 to 31
            // look free, so the result is checked against `to`.
            return found < to ? int64_t(found) : -1;
        }
        h = (h & ~31u) + 32;
    }
    return -1;
}

bool InstanceHandleTable::grow() {
    uint32_t capacity = capacity_ ? capacity_ * 2 : 1;
    if (capacity > kMaxCapacity) return false;
    // Both new arrays exist before the old ones are freed, so a failed allocation leaves the table
    // usable. calloc's zeros make the added handles free.
    HostInstance** slots = static_cast<HostInstance**>(calloc(capacity, sizeof *slots));
    uint32_t* used = static_cast<uint32_t*>(calloc(wordCount(capacity), sizeof *used));
    if (!slots || !used) {
        free(slots);
        free(used);
        return false;
    }
    if (capacity_) {
        memcpy(slots, slots_, capacity_ * sizeof *slots);
        memcpy(used, used_, wordCount(capacity_) * sizeof *used);
    }
    free(slots_);
    free(used_);
    slots_ = slots;
    used_ = used;
    capacity_ = capacity;
    return true;
}

int32_t InstanceHandleTable::take(HostInstance* instance) {
    // There is no bitmap when the constructor's first allocation failed; such a table gives out no
    // handles.
    if (!used_) return 0;
    uint32_t hint = uint32_t(hint_);
    int64_t h = findFree(hint, capacity_);
    if (h < 0) h = findFree(0, hint);
    if (h < 0) {
        uint32_t upper = capacity_;
        if (!grow()) return 0;
        // The old capacity is the first new handle: a full table of 4 grows to 8 and gives out 4.
        h = upper;
    }
    used_[h / 32] |= 1u << (h % 32);
    slots_[h] = instance;
    hint_ = int32_t(h);
    return int32_t(h);
}

HostInstance* InstanceHandleTable::get(int32_t handle) const {
    if (handle <= 0 || uint32_t(handle) >= capacity_ || !taken(uint32_t(handle))) return nullptr;
    return slots_[handle];
}

HostInstance* InstanceHandleTable::release(int32_t handle) {
    HostInstance* instance = get(handle);
    if (!instance) return nullptr;
    used_[handle / 32] &= ~(1u << (handle % 32));
    slots_[handle] = nullptr;
    return instance;
}

}  // namespace Zorv

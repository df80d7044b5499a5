#include "raytrace/scene/initableset.h"

#include <new>
#include <utility>

#include "core/raytraceinitable.h"

namespace {
// The reference-kind bits of a flag word; request bits start above them.
constexpr uint32_t kRefKindBits = ObjectRef::kDirect | ObjectRef::kBorrowed;

// Spreads a pointer word over the index (Fibonacci hashing of the word
// without its alignment bits).
size_t hashOf(const void* p, size_t size)
{
    const uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(p) >> 3) * 0x9E3779B97F4A7C15ull;
    return size_t(h >> 32) & (size - 1);
}
}  // namespace

autoobject* InitableSet::targetOf(const ObjectRef& ref) { return ref.targetObject(); }

RaytraceInitable* InitableSet::initableOf(const ObjectRef& ref)
{
    autoobject* o = ref.targetObject();
    return o ? dynamic_cast<RaytraceInitable*>(o) : nullptr;
}

size_t InitableSet::slotOf(const void* p) const
{
    size_t i = hashOf(p, indexSize);
    while (index[i] && entries[index[i] - 1].ptr != p) i = (i + 1) & (indexSize - 1);
    return i;
}

ObjectRef* InitableSet::find(const void* p) const
{
    if (!indexSize) return nullptr;
    const size_t i = slotOf(p);
    return index[i] ? &entries[index[i] - 1] : nullptr;
}

bool InitableSet::reserveOne()
{
    if (total < capacity) return true;
    const size_t cap = capacity ? 2 * capacity : 16;
    ObjectRef* freshEntries = new (std::nothrow) ObjectRef[cap];
    size_t* freshIndex = freshEntries ? new (std::nothrow) size_t[2 * cap]() : nullptr;
    if (!freshIndex) {
        delete[] freshEntries;
        return false;
    }
    // Moving keeps the use each entry holds.
    for (size_t i = 0; i < total; ++i) freshEntries[i] = std::move(entries[i]);
    delete[] entries;
    delete[] index;
    entries = freshEntries;
    capacity = cap;
    index = freshIndex;
    indexSize = 2 * cap;
    for (size_t i = 0; i < total; ++i) index[slotOf(entries[i].ptr)] = i + 1;
    return true;
}

ObjectRef* InitableSet::add(const ObjectRef& ref, uint32_t flags)
{
    if (!targetOf(ref)) return nullptr;
    ObjectRef* at = find(ref.ptr);
    if (!at) {
        if (!reserveOne()) return nullptr;
        at = &entries[total];
        at->assign(ref);
        index[slotOf(ref.ptr)] = ++total;
    }
    at->flags |= flags & ~kRefKindBits;
    return at;
}

int InitableSet::initAll(int32_t request)
{
    bool failed = false;
    for (size_t i = 0; i < total; ++i) {
        // An earlier failure (or a request word that asks for nothing) ends the pass.
        if (request < 1) break;
        RaytraceInitable* t = initableOf(entries[i]);
        if (!t) continue;
        const uint32_t word = entries[i].flags & ~kRefKindBits;
        if (request & INIT_EXIT) {
            t->raytraceExit(word);
        } else {
            const int r = t->raytraceInit(word);
            if (r < 1) {
                request = r;
                failed = true;
            }
        }
    }
    return failed ? 0 : 1;
}

void InitableSet::clear()
{
    delete[] entries;  // each entry gives its use back
    delete[] index;
    entries = nullptr;
    index = nullptr;
    total = capacity = indexSize = 0;
}

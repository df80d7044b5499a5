#include "raytrace/scene/initableset.h"

#include <new>
#include <utility>

#include "core/raytraceinitable.h"

namespace {
// The reference-kind bits of a flag word; request bits start above them.
constexpr uint32_t kRefKindBits = ObjectRef::kDirect | ObjectRef::kBorrowed;
}

autoobject* InitableSet::targetOf(const ObjectRef& ref) { return ref.targetObject(); }

RaytraceInitable* InitableSet::initableOf(const ObjectRef& ref)
{
    autoobject* o = ref.targetObject();
    return o ? dynamic_cast<RaytraceInitable*>(o) : nullptr;
}

size_t InitableSet::bucketIndex(const void* p) const
{
    if (nBuckets <= 1) return 0;
    return (uintptr_t(p) >> 3) / divisor % nBuckets;
}

bool InitableSet::ensureBuckets()
{
    if (nBuckets) return true;
    buckets = new (std::nothrow) Bucket[1024]();
    if (!buckets) return false;
    nBuckets = 1024;
    divisor = 16;
    threshold = 0;
    growth = 2;
    return true;
}

// Finds p in the bucket (at = the entry) or makes room for it at its sorted place.
bool InitableSet::insertSorted(Bucket& b, ObjectRef*& at, const void* p, size_t& pos)
{
    size_t lo = 0, hi = b.count;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (uintptr_t(b.entries[mid].ptr) < uintptr_t(p)) lo = mid + 1;
        else hi = mid;
    }
    pos = lo;
    if (lo < b.count && b.entries[lo].ptr == p) {
        at = &b.entries[lo];
        return true;
    }
    if (b.count == b.capacity) {
        size_t cap = b.capacity ? b.capacity * 2 : 2;
        ObjectRef* fresh = new (std::nothrow) ObjectRef[cap];
        if (!fresh) return false;
        for (size_t i = 0; i < b.count; ++i) fresh[i] = std::move(b.entries[i]);
        delete[] b.entries;
        b.entries = fresh;
        b.capacity = cap;
    }
    for (size_t i = b.count; i > lo; --i) b.entries[i] = std::move(b.entries[i - 1]);
    b.entries[lo] = ObjectRef();
    ++b.count;
    at = &b.entries[lo];
    return true;
}

ObjectRef* InitableSet::find(const void* p) const
{
    if (!nBuckets) return nullptr;
    const Bucket& b = buckets[bucketIndex(p)];
    for (size_t i = 0; i < b.count; ++i)
        if (b.entries[i].ptr == p) return &b.entries[i];
    return nullptr;
}

bool InitableSet::rehash(size_t n)
{
    // Every new bucket gets its room first, so the move below cannot fail
    // half way and the old table stays whole when memory runs out.
    Bucket* fresh = new (std::nothrow) Bucket[n]();
    if (!fresh) return false;
    Bucket* old = buckets;
    size_t oldCount = nBuckets;
    buckets = fresh;
    nBuckets = n;
    for (size_t b = 0; b < oldCount; ++b)
        for (size_t i = 0; i < old[b].count; ++i) ++buckets[bucketIndex(old[b].entries[i].ptr)].capacity;
    bool ok = true;
    for (size_t b = 0; b < n && ok; ++b)
        if (buckets[b].capacity) {
            buckets[b].entries = new (std::nothrow) ObjectRef[buckets[b].capacity];
            ok = buckets[b].entries != nullptr;
        }
    if (!ok) {
        for (size_t b = 0; b < n; ++b) delete[] buckets[b].entries;
        delete[] buckets;
        buckets = old;
        nBuckets = oldCount;
        return false;
    }
    for (size_t b = 0; b < oldCount; ++b) {
        for (size_t i = 0; i < old[b].count; ++i) {
            ObjectRef& e = old[b].entries[i];
            Bucket& to = buckets[bucketIndex(e.ptr)];
            ObjectRef* at = nullptr;
            size_t pos = 0;
            insertSorted(to, at, e.ptr, pos);  // room is there: cannot fail
            // Moving keeps the use the entry holds.
            *at = std::move(e);
        }
        delete[] old[b].entries;
    }
    delete[] old;
    return true;
}

ObjectRef* InitableSet::add(const ObjectRef& ref, uint32_t flags)
{
    if (!targetOf(ref)) return nullptr;
    if (!ensureBuckets()) return nullptr;
    Bucket& b = buckets[bucketIndex(ref.ptr)];
    ObjectRef* at = nullptr;
    size_t pos = 0;
    if (!insertSorted(b, at, ref.ptr, pos)) return nullptr;
    // A fresh slot is empty; a found one already points at the target.
    if (at->ptr != ref.ptr) {
        at->assign(ref);
        ++total;
    }
    at->flags |= flags & ~kRefKindBits;
    if (threshold && double(total) / double(growth * nBuckets) > double(threshold)) {
        const void* p = at->ptr;
        if (rehash(growth * nBuckets)) at = find(p);
    }
    return at;
}

int InitableSet::initAll(int32_t request)
{
    bool failed = false;
    for (size_t b = 0; b < nBuckets; ++b) {
        for (size_t i = 0; i < buckets[b].count; ++i) {
            // An earlier failure (or a request word that asks for nothing) ends the pass.
            if (request < 1) return failed ? 0 : 1;
            const ObjectRef& e = buckets[b].entries[i];
            RaytraceInitable* t = initableOf(e);
            if (!t) continue;
            uint32_t word = e.flags & ~kRefKindBits;
            if (request & INIT_EXIT) {
                t->raytraceExit(word);
            } else {
                int r = t->raytraceInit(word);
                if (r < 1) {
                    request = r;
                    failed = true;
                }
            }
        }
    }
    return failed ? 0 : 1;
}

void InitableSet::clear()
{
    for (size_t b = 0; b < nBuckets; ++b) delete[] buckets[b].entries;  // each entry gives its use back
    delete[] buckets;
    buckets = nullptr;
    total = nBuckets = divisor = threshold = growth = 0;
}

// Octree shape copies (OCT_COPY): each shape's copy in node storage, found
// by the shape's address, so a leaf's shapes sit next to its node.
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include "raytrace/octree/octree_build.h"

// Shapes map to their copies through 256 buckets by address; each bucket is
// an open-addressing table that doubles when half full, behind a lock of its
// own, so builders filling lists at the same time rarely meet. The buckets
// only find a copy: the copies are made in the order of the lists, never in
// address order.
struct Octree::ShapeCopies {
    struct Pair {
        Shape* shape;
        Shape* copy;
    };
    struct Bucket {
        Pair* slots = nullptr;
        size_t capacity = 0;  // a power of two, or 0
        size_t used = 0;
        SpinLock lock;

        // The copy of s, or null; under the lock.
        Shape* find(const Shape* s) const
        {
            if (!capacity) return nullptr;
            for (size_t i = hashOf(s) & (capacity - 1);; i = (i + 1) & (capacity - 1)) {
                if (slots[i].shape == s) return slots[i].copy;
                if (!slots[i].shape) return nullptr;
            }
        }
        void put(Shape* s, Shape* c)
        {
            size_t i = hashOf(s) & (capacity - 1);
            while (slots[i].shape) i = (i + 1) & (capacity - 1);
            slots[i] = Pair{s, c};
            ++used;
        }
        // Room for one more entry; false when out of memory. Under the lock.
        bool reserve()
        {
            if (2 * (used + 1) <= capacity) return true;
            size_t cap = capacity ? 2 * capacity : 64;
            Pair* fresh = static_cast<Pair*>(std::calloc(cap, sizeof(Pair)));
            if (!fresh) return false;
            Pair* old = slots;
            size_t oldCap = capacity;
            slots = fresh;
            capacity = cap;
            used = 0;
            for (size_t i = 0; i < oldCap; ++i)
                if (old[i].shape) put(old[i].shape, old[i].copy);
            std::free(old);
            return true;
        }
    };
    Bucket buckets[256];

    ~ShapeCopies()
    {
        for (Bucket& b : buckets) std::free(b.slots);
    }
    static size_t hashOf(const Shape* s)
    {
        uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(s) >> 10) * 0x9E3779B97F4A7C15ull;
        return size_t(h >> 20);
    }
    Bucket& bucketOf(const Shape* s) { return buckets[(reinterpret_cast<uintptr_t>(s) >> 2) & 255u]; }
    Shape* find(const Shape* s)
    {
        Bucket& b = bucketOf(s);
        std::lock_guard<SpinLock> g(b.lock);
        return b.find(s);
    }
};

bool Octree::createShapeCopies()
{
    shapeCopies = new (std::nothrow) ShapeCopies;
    return shapeCopies != nullptr;
}

void Octree::deleteShapeCopies()
{
    delete shapeCopies;
    shapeCopies = nullptr;
}

void Octree::copyListShapes(Shape** list, int64_t n, int32_t lane)
{
    ShapeCopies* map = shapeCopies;
    if (!map || n <= 0) return;
    // Shapes already copied take their copy; the others are copied together
    // into one block, right after the node that lists them first. The first
    // pass only sizes the block; the second decides under each bucket's lock,
    // so a shape another builder copied in between takes that copy (its room
    // in this block stays unused).
    size_t total = 0;
    for (int64_t i = 0; i < n; ++i) {
        if (map->find(list[i])) continue;
        int64_t sz = list[i]->byteSize();
        if (sz > 0) total += (size_t(sz) + 7) & ~size_t(7);  // a shape that cannot be copied stays itself
    }
    char* block = total ? static_cast<char*>(allocNode(total, lane)) : nullptr;
    for (int64_t i = 0; i < n; ++i) {
        Shape* s = list[i];
        ShapeCopies::Bucket& b = map->bucketOf(s);
        std::lock_guard<SpinLock> g(b.lock);
        if (Shape* c = b.find(s)) {
            list[i] = c;
            continue;
        }
        if (!block) continue;
        int64_t sz = s->byteSize();
        if (sz <= 0 || !b.reserve()) continue;
        s->copyTo(block);
        Shape* c = reinterpret_cast<Shape*>(block);
        b.put(s, c);
        list[i] = c;
        block += (size_t(sz) + 7) & ~size_t(7);
    }
}

// The MultiAllocator pools and the block memory every pool draws on.
#include "core/pool.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "core/poolblocks.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZORV_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORV_POOL_ASAN 1
#endif
#endif
#ifdef ZORV_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

// ---------------------------------------------------------------------------
// Large blocks
//
// Big pools (octree nodes, shapes) are read at random by every ray: with 4 KB
// pages nearly each of those reads would also miss the TLB. Blocks of 64 KB and
// more are therefore carved from 2 MB-aligned chunks that the kernel is asked
// to back with huge pages, in 512-byte grains and first fit, so freed blocks
// are reused; a block of more than half a chunk gets an aligned mapping of its
// own.
// Smaller blocks stay with malloc. Fresh chunk pages are zero.

namespace {

constexpr size_t kPage = 4096;       // the system's page
constexpr size_t kGrain = 512;       // unit of the chunks' carving
constexpr size_t kChunk = size_t(2) << 20;
constexpr size_t kChunkGrains = kChunk / kGrain;
constexpr size_t kArenaMin = 65536;
#ifdef ZORV_POOL_ASAN
constexpr size_t kGuardGrains = 1;  // an unused grain after each block catches overruns
#else
constexpr size_t kGuardGrains = 0;
#endif

struct Chunk {
    unsigned char* base = nullptr;
    size_t bytes = 0;                   // the mapping
    bool shared = false;                // carved into blocks (else one block)
    size_t freeGrains = 0;
    size_t cursor = 0;                  // first grain after the last block placed
    size_t untouched = 0;               // grains from here on were never handed out (still zero)
    uint64_t usedMap[kChunkGrains / 64] = {};
    uint16_t runLength[kChunkGrains] = {};  // grains of the block starting at a grain
};

unsigned char* mapAligned(size_t bytes)
{
    size_t span = bytes + kChunk;
    void* m = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED)
        return nullptr;
    uintptr_t start = reinterpret_cast<uintptr_t>(m);
    uintptr_t aligned = (start + kChunk - 1) & ~uintptr_t(kChunk - 1);
    if (aligned > start)
        munmap(m, aligned - start);
    uintptr_t end = start + span, used = aligned + bytes;
    if (end > used)
        munmap(reinterpret_cast<void*>(used), end - used);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<unsigned char*>(aligned);
}

class BlockArena {
public:
    // *zero tells whether the block is known to be all zero (memory the
    // kernel mapped and nobody wrote since).
    void* allocate(size_t bytes, bool* zero)
    {
        std::lock_guard<std::mutex> g(lock);
        size_t grains = (bytes + kGrain - 1) / kGrain + kGuardGrains;
        *zero = false;
        if (grains > kChunkGrains / 2) {
            *zero = true;
            return single(bytes);
        }
        if (current) {
            if (void* p = placeFrom(current, current->cursor, grains, bytes, zero)) {
                updateLow();
                return p;
            }
        }
        for (auto& e : chunks) {
            Chunk* c = e.second;
            if (!c->shared || c == current || c == spare || c->freeGrains < grains)
                continue;
            if (void* p = placeFrom(c, 0, grains, bytes, zero)) {
                current = c;
                updateLow();
                return p;
            }
        }
        Chunk* c = spare;
        spare = nullptr;
        if (!c && readyCount) {
            c = ready[--readyCount];
            chunks[reinterpret_cast<uintptr_t>(c->base)] = c;
        }
        if (!c) {
            c = newChunk(false);
            if (!c)
                return nullptr;
            chunks[reinterpret_cast<uintptr_t>(c->base)] = c;
        }
        current = c;
        void* p = placeFrom(c, 0, grains, bytes, zero);
        updateLow();
        return p;
    }

    // Maps and faults in the next chunk ahead of need, without holding the
    // arena's lock, when fewer than kReady chunks wait.
    void prepare()
    {
        if (!low.load(std::memory_order_relaxed) || preparing.exchange(true, std::memory_order_acquire))
            return;
        Chunk* c = newChunk(true);
        {
            std::lock_guard<std::mutex> g(lock);
            if (c && readyCount < kReady) {
                ready[readyCount++] = c;
                c = nullptr;
            }
            updateLow();
        }
        if (c) {
            POOL_UNPOISON(c->base, c->bytes);
            munmap(c->base, c->bytes);
            delete c;
        }
        preparing.store(false, std::memory_order_release);
    }

    void release(void* p)
    {
        std::lock_guard<std::mutex> g(lock);
        uintptr_t a = reinterpret_cast<uintptr_t>(p);
        auto it = chunks.upper_bound(a);
        if (it == chunks.begin())
            return;
        --it;
        Chunk* c = it->second;
        if (a >= it->first + c->bytes)
            return;
        if (!c->shared) {
            chunks.erase(it);
            unmap(c);
            return;
        }
        size_t first = (a - it->first) / kGrain;
        size_t n = c->runLength[first];
        c->runLength[first] = 0;
        for (size_t i = first; i < first + n; ++i)
            c->usedMap[i / 64] &= ~(uint64_t(1) << (i % 64));
        c->freeGrains += n;
        updateLow();
        // Blocks are zero-filled by their users; the memory stays mapped.
        POOL_POISON(c->base + first * kGrain, n * kGrain);
        if (c->freeGrains == kChunkGrains) {
            c->cursor = 0;
            if (c == current)
                current = nullptr;
            // One empty chunk is kept so that a pool freeing and remaking its
            // last block does not map and unmap each time.
            if (!spare) {
                spare = c;
            }
            else {
                chunks.erase(it);
                unmap(c);
            }
        }
    }

private:
    Chunk* newChunk(bool faultIn)
    {
        Chunk* c = new (std::nothrow) Chunk;
        if (!c)
            return nullptr;
        c->base = mapAligned(kChunk);
        if (!c->base) {
            delete c;
            return nullptr;
        }
        // The first write to each page makes the kernel back (and zero) it:
        // done here, outside the callers' locks, instead of at first use.
        if (faultIn)
            for (size_t off = 0; off < kChunk; off += kPage)
                static_cast<volatile unsigned char*>(c->base)[off] = 0;
        c->bytes = kChunk;
        c->shared = true;
        c->freeGrains = kChunkGrains;
        POOL_POISON(c->base, kChunk);
        return c;
    }

    // Under the lock: whether the next chunk should be made ahead of need.
    void updateLow()
    {
        low.store(readyCount < kReady, std::memory_order_relaxed);
    }

    void* single(size_t bytes)
    {
        size_t mapped = (bytes + kPage - 1) / kPage * kPage;
        Chunk* c = new (std::nothrow) Chunk;
        if (!c)
            return nullptr;
        c->base = mapAligned(mapped);
        if (!c->base) {
            delete c;
            return nullptr;
        }
        c->bytes = mapped;
        chunks[reinterpret_cast<uintptr_t>(c->base)] = c;
        return c->base;
    }

    void unmap(Chunk* c)
    {
        POOL_UNPOISON(c->base, c->bytes);
        munmap(c->base, c->bytes);
        if (spare == c)
            spare = nullptr;
        delete c;
    }

    static bool used(const Chunk* c, size_t i) { return (c->usedMap[i / 64] >> (i % 64)) & 1; }

    // First fit at or after grain `from`; *zero is set when every grain of
    // the block lies beyond all blocks the chunk ever handed out.
    static void* placeFrom(Chunk* c, size_t from, size_t grains, size_t bytes, bool* zero)
    {
        size_t i = from;
        while (i + grains <= kChunkGrains) {
            if (c->usedMap[i / 64] == ~uint64_t(0) && i % 64 == 0) {
                i += 64;
                continue;
            }
            size_t run = 0;
            while (run < grains && !used(c, i + run))
                ++run;
            if (run == grains) {
                for (size_t k = i; k < i + grains; ++k)
                    c->usedMap[k / 64] |= uint64_t(1) << (k % 64);
                c->runLength[i] = static_cast<uint16_t>(grains);
                c->freeGrains -= grains;
                c->cursor = i + grains;
                *zero = i >= c->untouched;
                if (c->untouched < i + grains)
                    c->untouched = i + grains;
                unsigned char* p = c->base + i * kGrain;
                POOL_UNPOISON(p, bytes);
                return p;
            }
            i += run + 1;
        }
        return nullptr;
    }

public:
    // At unload (the engine library can be unloaded and loaded again): gives
    // the chunks back when no block is out any more. True when all went; an
    // arena with blocks still out stays as it is.
    bool releaseIfIdle()
    {
        while (preparing.load(std::memory_order_acquire))
            std::this_thread::yield();
        std::lock_guard<std::mutex> g(lock);
        for (auto& e : chunks)
            if (!e.second->shared || e.second->freeGrains != kChunkGrains)
                return false;
        for (auto& e : chunks)
            unmap(e.second);
        chunks.clear();
        current = spare = nullptr;
        while (readyCount)
            unmap(ready[--readyCount]);
        return true;
    }

private:
    std::mutex lock;
    std::map<uintptr_t, Chunk*> chunks;
    Chunk* current = nullptr;
    Chunk* spare = nullptr;
    // Chunks faulted in ahead, not yet in `chunks`: enough for a few
    // builders that each start a block at about the same time.
    static constexpr int kReady = 3;
    Chunk* ready[kReady] = {};
    int readyCount = 0;
    std::atomic<bool> low{false};
    std::atomic<bool> preparing{false};
};

// The process-wide arena. Pools in static objects may free blocks at exit, so
// the arena is only given back at unload when it is idle; a later use makes a
// new one.
std::atomic<BlockArena*> theArena{nullptr};
std::mutex arenaMaking;

struct ArenaUnload {
    ~ArenaUnload()
    {
        BlockArena* a = theArena.load();
        if (a && a->releaseIfIdle()) {
            theArena.store(nullptr);
            delete a;
        }
    }
};

BlockArena& blockArena()
{
    BlockArena* a = theArena.load(std::memory_order_acquire);
    if (a)
        return *a;
    std::lock_guard<std::mutex> g(arenaMaking);
    a = theArena.load();
    if (!a) {
        static ArenaUnload unload;  // destroyed after every static pool built before the first block
        a = new BlockArena;
        theArena.store(a, std::memory_order_release);
    }
    return *a;
}

} // namespace

void* poolBlockAlloc(size_t bytes, size_t alignment, bool* zero)
{
    if (zero)
        *zero = false;
    // No mapping comes near half the address space, and the rounding to
    // grains and pages below must not overflow.
    if (bytes > SIZE_MAX / 2)
        return nullptr;
    if (bytes >= kArenaMin && alignment <= kGrain) {
        bool fresh = false;
        void* p = blockArena().allocate(bytes, &fresh);
        if (zero)
            *zero = p && fresh;
        return p;
    }
    void* p = nullptr;
    if (posix_memalign(&p, alignment, bytes) != 0)
        return nullptr;
    return p;
}

void poolPrepareBlocks()
{
    blockArena().prepare();
}

void poolBlockFree(void* p, size_t bytes, size_t alignment)
{
    if (!p)
        return;
    if (bytes >= kArenaMin && alignment <= kGrain)
        blockArena().release(p);
    else
        std::free(p);
}

// ---------------------------------------------------------------------------
// Blocks

MAFrameBase::MAFrameBase(size_t cap, size_t unit, size_t alignment)
    : capacity(cap), used(0), prev(nullptr), next(nullptr), buffer(nullptr), unitSize(unit ? unit : 1)
{
    if (cap == 0 || cap > SIZE_MAX / unitSize)
        return;
    size_t bytes = cap * unitSize;
    size_t a = poolRoundPow2(alignment < sizeof(void*) ? sizeof(void*) : alignment);
    bool zero = false;
    void* p = poolBlockAlloc(bytes, a, &zero);
    if (!p)
        return;
    // Pages the kernel just mapped are zero already: writing them here
    // would only fault them all in before they are used.
    if (!zero)
        std::memset(p, 0, bytes);
    buffer = static_cast<unsigned char*>(p);
    bufferAlign = a;
}

MAFrameBase::~MAFrameBase()
{
    if (buffer)
        poolBlockFree(buffer, capacity * unitSize, bufferAlign);
}

void* MultiAllocatorIterator::current() const
{
    if (!block || index >= block->used)
        return nullptr;
    return block->buffer + index * block->unitSize;
}

void* MultiAllocatorIterator::advance(size_t n)
{
    if (!block)
        return nullptr;
    index += n;
    // Blocks are walked from the oldest toward the current one (prev links).
    while (block && index >= block->used) {
        index -= block->used;
        block = block->prev;
    }
    if (!block) {
        index = 0;
        return nullptr;
    }
    return current();
}

void mr_size_counter::report(const void*, size_t bytes, int)
{
    total += bytes;
}

// ---------------------------------------------------------------------------
// MultiAllocatorSmallBase

static uint8_t highBit(size_t v)
{
    uint8_t s = 0;
    while (v > 1) {
        v >>= 1;
        ++s;
    }
    return s;
}

namespace {

uint64_t nextPoolGeneration()
{
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

MultiAllocatorSmallBase::MultiAllocatorSmallBase(size_t maxBlockSize, size_t firstBlockSize, unsigned alignment)
    : generation_(nextPoolGeneration())
{
    if (firstBlockSize == 0)
        firstBlockSize = maxBlockSize;
    maxShift = highBit(maxBlockSize);
    firstShift = highBit(firstBlockSize);
    // Shifts past the address width would make block sizes overflow.
    const uint8_t limit = sizeof(size_t) * 8 - 2;
    if (maxShift > limit)
        maxShift = limit;
    if (firstShift > limit)
        firstShift = limit;
    curShift = firstShift;
    // The alignment is kept in a byte and must be a power of two for the
    // padding arithmetic: below 9 it becomes 8, above 128 it stays at 128.
    if (alignment < 9)
        alignment = 8;
    if (alignment > 128)
        alignment = 128;
    align = static_cast<uint8_t>(poolRoundPow2(alignment));
}

MultiAllocatorSmallBase::~MultiAllocatorSmallBase()
{
    clear();
}

size_t MultiAllocatorSmallBase::alignUnits() const
{
    return (align + unit - 1) / unit;
}

MAFrameBase* MultiAllocatorSmallBase::makeBlock(size_t n, unsigned alignment, void** p, size_t* grown)
{
    size_t units = size_t(1) << curShift;
    if (n > (units >> 1))
        units = n;
    size_t pad = alignUnits();
    if (units > SIZE_MAX - pad)
        return nullptr;
    MAFrameBase* b = newBlock(units + pad);
    if (!b)
        return nullptr;
    if (curShift < maxShift)
        ++curShift;
    *p = place(b, n, alignment, grown);
    if (!*p) {
        delete b;
        return nullptr;
    }
    return b;
}

// Places n units in block b when they fit; returns the aligned address and the
// units consumed (padding included) in *grown.
void* MultiAllocatorSmallBase::place(MAFrameBase* b, size_t n, unsigned alignment, size_t* grown)
{
    if (!b || !b->buffer)
        return nullptr;
    size_t a = alignment ? alignment : 1;
    size_t used = b->used;
    unsigned char* p = b->buffer + used * b->unitSize;
    size_t pad = 0;
    // Step unit by unit to the next aligned position; the buffer itself is
    // aligned, so this ends within `a` steps.
    while (reinterpret_cast<uintptr_t>(p) % a != 0 && pad <= a) {
        p += b->unitSize;
        ++pad;
    }
    if (reinterpret_cast<uintptr_t>(p) % a != 0)
        return nullptr;
    if (n > b->capacity || pad > b->capacity - n || used >= b->capacity - n - pad)
        return nullptr;
    b->used = used + n + pad;
    *grown = n + pad;
    return p;
}

void* MultiAllocatorSmallBase::allocate(size_t n, unsigned alignment)
{
    size_t grown = 0;
    if (current) {
        if (void* p = place(current, n, alignment, &grown)) {
            unitsUsed += grown;
            return p;
        }
    }
    void* p = nullptr;
    MAFrameBase* b = makeBlock(n, alignment, &p, &grown);
    if (!b)
        return nullptr;
    if (!current) {
        // The first block is also the front anchor for allocateFromFront.
        current = b;
        front = b;
    }
    else if (b->capacity - b->used > alignUnits() || !current->next) {
        b->next = current;
        current->prev = b;
        current = b;
    }
    else {
        // A request that filled its own block: keep serving from the current
        // block and park the full one behind it.
        b->prev = current;
        b->next = current->next;
        current->next->prev = b;
        current->next = b;
    }
    unitsUsed += grown;
    return p;
}

void* MultiAllocatorSmallBase::allocateFromFront(size_t n, unsigned alignment)
{
    size_t grown = 0;
    if (front) {
        if (void* p = place(front, n, alignment, &grown)) {
            unitsUsed += grown;
            return p;
        }
    }
    if (!current)
        return allocate(n, alignment);
    void* p = nullptr;
    MAFrameBase* b = makeBlock(n, alignment, &p, &grown);
    if (!b)
        return nullptr;
    // Link at the oldest end, where the iteration starts.
    MAFrameBase* oldest = current;
    while (oldest->next)
        oldest = oldest->next;
    oldest->next = b;
    b->prev = oldest;
    front = b;
    unitsUsed += grown;
    return p;
}

void MultiAllocatorSmallBase::clear()
{
    MAFrameBase* b = current;
    while (b) {
        MAFrameBase* nx = b->next;
        delete b;
        b = nx;
    }
    resetCounters();
}

void MultiAllocatorSmallBase::resetCounters()
{
    generation_ = nextPoolGeneration();
    current = nullptr;
    front = nullptr;
    unitsUsed = 0;
    curShift = firstShift;
}

bool MultiAllocatorSmallBase::first(MultiAllocatorIterator& it) const
{
    MAFrameBase* b = current;
    while (b && b->next)
        b = b->next;
    // Skip blocks that hold nothing.
    while (b && b->used == 0)
        b = b->prev;
    it.block = b;
    it.index = 0;
    return b != nullptr;
}

void MultiAllocatorSmallBase::forEachBlock(memory_reporter& visitor) const
{
    for (MAFrameBase* b = current; b; b = b->next)
        visitor.report(b->buffer, b->used * b->unitSize, 0);
}

uint64_t MultiAllocatorSmallBase::usedBytes() const
{
    mr_size_counter c;
    forEachBlock(c);
    return c.total;
}

// Pool allocators.
//
// The MultiAllocator family hands out memory by bumping a pointer inside
// power-of-two sized blocks and frees whole blocks at once. Nothing handed out
// is freed one by one and the pool never constructs or destroys the records it
// hands out: owners construct in place. New blocks are zero-filled, so records
// that are plain data start out all zero.
//
// Sizes are counted in units: bytes in a byte pool (MultiAllocator<char>),
// records in a typed pool (MultiAllocator<T>). Block sizes run
// 2^first, 2^(first+1), ... up to 2^maximum units and stay there; each block
// carries the alignment (in units) on top so that an aligned request of a full
// block size still fits.
//
// The pool whose items can be freed one by one is CompactingHeap
// (core/compactingheap.h).
//
// Pools take no locks; users that share one between threads lock around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

class MAFrameBase;

// One block of a MultiAllocator. Owns its buffer (zero-filled at creation).
class MAFrameBase {
public:
    // capacity units of unitSize bytes, buffer aligned to `alignment` bytes.
    MAFrameBase(size_t capacity, size_t unitSize, size_t alignment);
    virtual ~MAFrameBase();

    bool valid() const { return buffer != nullptr; }

    size_t capacity;     // units
    size_t used;         // units handed out, padding included
    MAFrameBase* prev;   // the newer neighbour (toward the current block)
    MAFrameBase* next;   // the older neighbour
    unsigned char* buffer;
    size_t unitSize;     // bytes per unit
    size_t bufferAlign = 0;
};

template <class T>
class MAFrameType_variable : public MAFrameBase {
public:
    MAFrameType_variable(size_t n, size_t alignment)
        : MAFrameBase(n, sizeof(T), alignment < alignof(T) ? alignof(T) : alignment) {}
};

// Position of an element inside a pool.
struct MultiAllocatorIterator {
    size_t index = 0;
    MAFrameBase* block = nullptr;

    void* current() const;
    // Moves n elements on across blocks (oldest block first); null at the end.
    void* advance(size_t n = 1);
};

// Blocks of 64 KB and more come from 2 MB chunks that the kernel is asked to
// back with huge pages. Callers that allocate while holding a lock of their own
// call this first, outside that lock: when the current chunk runs low the next
// one is mapped and faulted in here, not inside their critical section.
void poolPrepareBlocks();

// Block visitor: called with (buffer, bytes used, 0) per block.
class memory_reporter {
public:
    virtual void report(const void* buffer, size_t bytes, int reserved) = 0;

protected:
    ~memory_reporter() = default;
};

class mr_size_counter : public memory_reporter {
public:
    void report(const void* buffer, size_t bytes, int reserved) override;
    uint64_t total = 0;
};

class MultiAllocatorSmallBase {
public:
    // Sizes in units; a first size of 0 means the maximum. Sizes that are not
    // powers of two are rounded down to one; an alignment below 9 becomes 8 (typed
    // pools of records whose size is no multiple of 8 keep their natural spacing).
    MultiAllocatorSmallBase(size_t maxBlockSize, size_t firstBlockSize, unsigned alignment);
    virtual ~MultiAllocatorSmallBase();

    MultiAllocatorSmallBase(const MultiAllocatorSmallBase&) = delete;
    MultiAllocatorSmallBase& operator=(const MultiAllocatorSmallBase&) = delete;

    // Memory for n units aligned to `alignment` bytes, or null when no block
    // could be made. Callers normally pass alignment().
    void* allocate(size_t n, unsigned alignment);
    // The same, but new blocks are linked at the far (oldest) end of the list
    // and serve later front requests.
    void* allocateFromFront(size_t n, unsigned alignment);

    // Frees every block (no element destructors), zeroes the counters and
    // restarts at the first block size.
    void clear();
    // Forgets the blocks and counters without freeing (after the blocks were
    // handed elsewhere).
    void resetCounters();

    // Names the pool's current contents: a number no other pool and no
    // earlier contents of this one had (never 0), renewed whenever the blocks
    // go. A cache of pointers into a pool keys on this, not on the pool's
    // address, which a pool made after a freed one may get again.
    uint64_t generation() const { return generation_; }

    // Positions `it` on the first element (oldest block first); false when
    // the pool is empty.
    bool first(MultiAllocatorIterator& it) const;

    void forEachBlock(memory_reporter& visitor) const;
    uint64_t usedBytes() const;

    size_t count() const { return unitsUsed; }
    unsigned alignment() const { return align; }
    MAFrameBase* currentBlock() const { return current; }
    unsigned currentShift() const { return curShift; }

protected:
    // Makes a block of n units (padding included). Null when out of memory.
    virtual MAFrameBase* newBlock(size_t n) = 0;
    size_t alignUnits() const;

    size_t unitsUsed = 0;
    MAFrameBase* current = nullptr;   // newest block, head of the list
    MAFrameBase* front = nullptr;     // block serving allocateFromFront
    uint8_t maxShift;
    uint8_t firstShift;
    uint8_t curShift;
    uint8_t align;
    size_t unit = 1;                  // bytes per unit, set by the typed pool
    uint64_t generation_;

private:
    // A new block with the n units placed in it (address in *p); null when no
    // block could be made or the units do not fit it.
    MAFrameBase* makeBlock(size_t n, unsigned alignment, void** p, size_t* grown);
    static void* place(MAFrameBase* b, size_t n, unsigned alignment, size_t* grown);
};

// The pool base with the front-insertion anchor (kept in the small base).
class MultiAllocatorBase : public MultiAllocatorSmallBase {
public:
    using MultiAllocatorSmallBase::MultiAllocatorSmallBase;
};

template <class T, class Base = MultiAllocatorSmallBase>
class MultiAllocatorTemplate : public Base {
public:
    MultiAllocatorTemplate(size_t maxBlock, size_t firstBlock, unsigned alignment = 8)
        : Base(maxBlock, firstBlock, alignment)
    {
        this->unit = sizeof(T);
        // Records (not bytes: byte pools serve requests of any size, aligned)
        // whose size is not a multiple of the pool's alignment would be padded
        // apart, and a walk of the pool record by record would step
        // into the padding (on 32-bit builds most records with pointers are
        // such records). At the default alignments the records keep their
        // natural spacing instead: every record is then aligned to the
        // largest power of two dividing its size, at least its own alignment.
        const size_t natural = sizeof(T) & (~sizeof(T) + 1);
        if (sizeof(T) > 1 && alignment <= 8 && natural < this->align) this->align = static_cast<uint8_t>(natural);
    }

    // Room for n records (not constructed), or null.
    T* alloc(size_t n = 1) { return static_cast<T*>(this->allocate(n, this->alignment())); }

protected:
    MAFrameBase* newBlock(size_t n) override
    {
        MAFrameBase* b = new (std::nothrow) MAFrameType_variable<T>(n, this->alignment());
        if (b && !b->valid()) {
            delete b;
            b = nullptr;
        }
        return b;
    }
};

template <class T>
class MultiAllocator : public MultiAllocatorTemplate<T> {
public:
    MultiAllocator(size_t maxBlock, size_t firstBlock, unsigned alignment = 8)
        : MultiAllocatorTemplate<T>(maxBlock, firstBlock, alignment) {}
};

// Typed pool that can also be filled from the front.
template <class T>
class MultiAllocatorBiDir : public MultiAllocatorTemplate<T, MultiAllocatorBase> {
public:
    MultiAllocatorBiDir(size_t maxBlock, size_t firstBlock, unsigned alignment = 8)
        : MultiAllocatorTemplate<T, MultiAllocatorBase>(maxBlock, firstBlock, alignment) {}
    T* allocFront(size_t n = 1) { return static_cast<T*>(this->allocateFromFront(n, this->alignment())); }
};

// Constructing records in pool memory. Pools never destroy what they hold,
// so these records are never destroyed one by one either.

// A T constructed in place in `mem`; null stays null (a full pool).
template <class T, class... A>
T* constructIn(void* mem, A&&... args)
{
    return mem ? new (mem) T(std::forward<A>(args)...) : nullptr;
}

// A T constructed in a byte pool, aligned to its own alignment and at least
// 8 bytes; null when the pool is full.
template <class T, class... A>
T* poolConstruct(MultiAllocatorSmallBase& pool, A&&... args)
{
    const unsigned alignment = alignof(T) < 8 ? 8u : unsigned(alignof(T));
    return constructIn<T>(pool.allocate(sizeof(T), alignment), std::forward<A>(args)...);
}

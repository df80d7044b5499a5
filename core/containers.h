// Generic containers and small utilities: intrusive lists, the name-to-id
// index of keyword tables, the string-keyed hash map, the command-line
// argument list, bit arrays, piecewise-linear curve tables and a growable byte
// buffer. Memory-mapped files, MD5 and the sorts have headers of their own.
//
// None of these lock; failures to allocate are reported where an operation
// has a result (false, null or npos) and otherwise leave the container as it
// was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/pool.h"
#include "core/strings.h"

// ---------------------------------------------------------------------------
// Intrusive lists

// One list cell. The data pointer is what the list holds.
struct dlistel {
    void* data;
    dlistel* next;
    dlistel* prev;
};

// Doubly linked list of cells with a positional index built on demand.
class dlistbase {
public:
    dlistbase() = default;
    ~dlistbase() { freeAll(); }
    dlistbase(const dlistbase&) = delete;
    dlistbase& operator=(const dlistbase&) = delete;

    // Appends a cell holding `data` at the tail; null when out of memory.
    dlistel* append(void* data);
    dlistel* prepend(void* data);
    // Unlinks and frees one cell of this list (its data is not touched).
    void remove(dlistel* cell);
    // The first cell holding `data`, or null.
    dlistel* find(const void* data) const;
    // The data at position i (0-based), or null; builds the index on demand.
    void* at(size_t i) const;
    size_t count() const;
    // A malloc'ed array of the data pointers in order, null for an empty list.
    void** toArray() const;
    // Frees the index and every cell; the data is not touched.
    void freeAll();

    dlistel* head = nullptr;
    dlistel* tail = nullptr;

protected:
    void dropIndex() const;
    mutable void** index = nullptr;
    mutable size_t indexCount = 0;
};

// Walks a list's cells from the head, yielding each cell's data as T*. The
// next cell is read when stepping, so the body must not remove the cell it is
// on.
template <class T>
class dlistiter {
public:
    explicit dlistiter(const dlistel* cell) : cell(cell) {}
    T* operator*() const { return static_cast<T*>(cell->data); }
    dlistiter& operator++()
    {
        cell = cell->next;
        return *this;
    }
    bool operator==(const dlistiter& o) const { return cell == o.cell; }
    bool operator!=(const dlistiter& o) const { return cell != o.cell; }

private:
    const dlistel* cell;
};

template <class T>
class dlist : public dlistbase {
public:
    dlistiter<T> begin() const { return dlistiter<T>(head); }
    dlistiter<T> end() const { return dlistiter<T>(nullptr); }
    dlistel* append(T* item) { return dlistbase::append(item); }
    dlistel* prepend(T* item) { return dlistbase::prepend(item); }
    T* at(size_t i) const { return static_cast<T*>(dlistbase::at(i)); }
    static T* dataOf(const dlistel* cell) { return cell ? static_cast<T*>(cell->data) : nullptr; }
};

// Does not own its elements: destruction frees only the cells.
template <class T>
class dlister : public dlist<T> {};

// Owns its elements: clearing or destruction deletes them.
template <class T>
class dlisterdel : public dlist<T> {
public:
    ~dlisterdel() { clear(); }
    // Deletes every element (virtual destructor), frees every cell.
    void clear()
    {
        this->dropIndex();
        for (dlistel* c = this->head; c;) {
            dlistel* nx = c->next;
            delete static_cast<T*>(c->data);
            c->data = nullptr;
            c = nx;
        }
        this->freeAll();
    }
    void deleteAll() { clear(); }
};

// ---------------------------------------------------------------------------
// NameIndex

// Sorted index over a null-terminated array of names, for finding a name's id
// by bisection. Empty names get no entry but still count as positions.
class NameIndex {
public:
    struct Entry {
        const char* name;
        int64_t id;
    };

    enum : unsigned { kOwnsNames = 1u, kLowerCase = 2u };

    NameIndex();
    // Ids are the 1-based positions in the array.
    NameIndex(const char* const* names, const char* label, bool lowerCase);
    ~NameIndex();
    NameIndex(const NameIndex&) = delete;
    NameIndex& operator=(const NameIndex&) = delete;

    // ids may be null (then id = baseId + position). With `owns` the index
    // frees the names array (allocated with malloc) when cleared.
    bool build(const char* const* names, const int64_t* ids, const char* label, int64_t baseId,
               bool lowerCase, bool owns);
    void clear();

    // Position of the entry named like the probe in the sorted array, or -1.
    int64_t find(const Entry& probe) const;
    // The same for a name (lowered first when the index matches lower case).
    int64_t findName(const char* name) const;
    // The id of a name, or `missing`.
    int64_t idOf(const char* name, int64_t missing = 0) const;

    // Byte order of the names; an entry without a name sorts last.
    static int compareEntries(const Entry* a, const Entry* b);
    // The same order with OwnedString names, null as the empty text.
    static int compareOwnedNames(const OwnedString* a, const OwnedString* b);

    size_t size() const { return entryCount; }
    const Entry* entryAt(size_t sortedPos) const { return sortedPos < entryCount ? sorted[sortedPos] : nullptr; }
    const char* label() const { return indexLabel; }

private:
    const char* makeLowerCase(const char* name);

    Entry** sorted = nullptr;
    Entry* entries = nullptr;
    size_t entryCount = 0;
    MultiAllocator<char> pool;
    const char* const* source = nullptr;
    const char** lowered = nullptr;
    const char* indexLabel = nullptr;
    unsigned flags = 0;
};

// ---------------------------------------------------------------------------
// StringHashMap

class StringHashMap;

// A list of named entries (records whose first field is an OwnedString name)
// and the map built from it on first lookup.
struct StringHashMapHolder {
    StringHashMap* map = nullptr;
    dlistbase* entries = nullptr;
};

// Hash map from text keys to values, buckets sorted by key.
class StringHashMap {
public:
    struct Cell {
        const OwnedString* key;
        void* value;
        Cell* next;
        Cell* prev;
    };
    struct Bucket {
        Cell** cells;
        size_t count;
        size_t capacity;
    };

    StringHashMap() = default;
    ~StringHashMap();
    StringHashMap(const StringHashMap&) = delete;
    StringHashMap& operator=(const StringHashMap&) = delete;

    // Builds the holder's map on first use, then answers the value stored
    // under `name` (the entry record), or null.
    static void* findName(StringHashMapHolder& holder, const char* name);
    // Deletes the holder's map and clears the pointer.
    static void deleteOwned(StringHashMapHolder& holder);

    // One bucket, divisor 1, load limit 16, growth 8; a cell per entry in list
    // order, then the bucket sorted by key. False when out of memory.
    bool build(const dlistbase& entries);
    // Adds a key (not copied; it must outlive the map). False when out of
    // memory. A repeated key is added again; lookups find one of them.
    bool insert(const OwnedString* key, void* value);
    void* find(const char* key, void* missing = nullptr) const;

    // The bucket for a hash; allocates the default table (1024 buckets,
    // divisor 16, no growth) when none exists yet. Null when out of memory.
    Bucket* bucketFor(uint64_t hash);
    bool allocBuckets(size_t n);
    bool allocPow2Buckets(unsigned k);
    void clear();

    size_t size() const { return entryCount; }
    size_t bucketCount() const { return nBuckets; }

private:
    const Bucket* bucketForLookup(uint64_t hash) const;

    Bucket* buckets = nullptr;
    size_t entryCount = 0;
    size_t nBuckets = 0;
    size_t divisor = 0;
    size_t loadLimit = 0;
    size_t growth = 0;
    unsigned pow2Shift = 0;
    Cell* head = nullptr;
    Cell* tail = nullptr;
};

// ---------------------------------------------------------------------------
// ArgumentList

// Splits a command line into at most 100 arguments (heap copies).
class ArgumentList {
public:
    static constexpr int kMaxArgs = 100;

    ArgumentList() = default;
    ~ArgumentList() { clear(); }
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;

    // Adds a copy of `length` characters (0: the whole text); ignored when
    // 100 arguments are stored.
    void add(const char* text, size_t length = 0);
    // Adds the program name (when given), then the arguments of `text`:
    // separated by spaces, a double-quoted argument running to the next quote
    // or the end of the text.
    void parse(const char* text, const char* programName = nullptr);
    void clear();

    int count() const { return argc; }
    // argc never exceeds kMaxArgs; the second bound only tells the compiler so.
    const char* operator[](int i) const { return i >= 0 && i < argc && i < kMaxArgs ? argv[i] : nullptr; }
    char* const* args() const { return argv; }

private:
    char* argv[kMaxArgs] = {};
    int argc = 0;
};

// ---------------------------------------------------------------------------
// BitArray

// Bit i lives in word i / 64 at bit i mod 64 (least significant first).
class BitArray {
public:
    BitArray() = default;
    ~BitArray();
    BitArray(const BitArray&) = delete;
    BitArray& operator=(const BitArray&) = delete;

    // n zeroed bits (the old bits are dropped). False when out of memory.
    bool resize(size_t n);
    // n bits keeping the old ones as far as they go, the rest zero.
    bool resizeKeep(size_t n);
    void clearAll();
    // Every word all ones, the bits past the count in the last word included.
    void setAll();

    bool test(size_t i) const { return i < nbits && ((words[i >> 6] >> (i & 63)) & 1u); }
    void set(size_t i)
    {
        if (i < nbits)
            words[i >> 6] |= uint64_t(1) << (i & 63);
    }
    void reset(size_t i)
    {
        if (i < nbits)
            words[i >> 6] &= ~(uint64_t(1) << (i & 63));
    }
    // Whether bit i was set; clears it. Out of range: false, no change.
    bool testAndClear(size_t i);

    // First index in [start, end) whose bit equals `value`; -1 when none.
    int64_t findNext(bool value, size_t start, size_t end) const;
    // Set bits among the array's bits (not the padding of the last word).
    size_t countSet() const;

    size_t size() const { return nbits; }
    const uint64_t* data() const { return words; }

private:
    uint64_t* words = nullptr;
    size_t nbits = 0;
};

// ---------------------------------------------------------------------------
// CurveTable

// Source points for CurveTable::buildFromSamples: either (x, y) pairs, or
// optional separate x and y arrays (x defaults to index * xScale, y to x).
struct CurveSource {
    const float* pairs = nullptr;
    const float* xs = nullptr;
    const float* ys = nullptr;
    float xScale = 1.0f;
};

// Piecewise-linear function given by (x, y) pairs sorted by x.
class CurveTable {
public:
    CurveTable() = default;
    ~CurveTable();
    CurveTable(const CurveTable&) = delete;
    CurveTable& operator=(const CurveTable&) = delete;

    // Linear interpolation; the end values continue flat beyond the ends.
    // A table without pairs answers 0.
    float evaluate(float x) const;
    // Keeps the points that do not lie on a line with their neighbours.
    bool buildFromSamples(size_t n, const CurveSource& source);
    // Moves the part from x = pi on in front of the rest (shifted by c, the
    // rest by a) and closes it with the value at b; see the .cpp.
    bool rotatePeriodic(float a, float b, float c);
    void clear();

    size_t size() const { return count; }
    float xAt(size_t i) const { return pairs[2 * i]; }
    float yAt(size_t i) const { return pairs[2 * i + 1]; }

private:
    float* pairs = nullptr;  // x0, y0, x1, y1, ...
    size_t count = 0;
};

// ---------------------------------------------------------------------------
// ByteBuffer

class ByteBuffer {
public:
    static constexpr size_t npos = SIZE_MAX;

    ByteBuffer() = default;
    ~ByteBuffer() { releaseMalloc(); }
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    // Makes room for n more bytes, counts them as used and returns the old
    // size (where the caller writes them); npos when out of memory.
    size_t grow(size_t n);
    // Capacity at least n: the first power-of-two multiple of the capacity
    // (of 16 for an empty buffer) that reaches n.
    bool reserve(size_t n);
    bool putByte(uint8_t b);
    bool append(const void* bytes, size_t n);
    bool appendString(const char* text);  // without its NUL
    void clear() { length = 0; }
    // Frees the data and zeroes both sizes.
    void releaseMalloc();

    uint8_t* data() const { return bytes; }
    size_t size() const { return length; }
    size_t capacity() const { return cap; }

private:
    uint8_t* bytes = nullptr;
    size_t cap = 0;
    size_t length = 0;
};

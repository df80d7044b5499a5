/*
 * Implements small containers that keep their storage in malloc memory and mostly report a failed
 * allocation as null or false. The name lookups share one scheme: entries are gathered, sorted
 * through sortWithCompare or inserted in order, and found by bisection, so sorting and searching
 * must use the same comparison. The hash map can be built straight from a linked list whose items
 * begin with an OwnedString, and it borrows its key comparison from the name index. Names, keys
 * and list data are referenced, not copied (lower-cased names excepted), so they must outlive the
 * container. Nothing here locks, and some const or lookup calls build caches on first use.
 */
#include "core/containers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/sort.h"

// ---------------------------------------------------------------------------
// dlistbase

void dlistbase::dropIndex() const
{
    // The index is a snapshot of the data pointers, so whatever changes the list has to call this
    // first; otherwise at() would go on answering from the old order.
    std::free(index);
    index = nullptr;
    indexCount = 0;
}

// The list owns its cells but not the data they point to. Returns the new cell, which remove()
// takes later, or null without memory, with the links unchanged.
dlistel* dlistbase::append(void* data)
{
    dropIndex();
    dlistel* c = static_cast<dlistel*>(std::malloc(sizeof(dlistel)));
    if (!c)
        return nullptr;
    c->data = data;
    c->next = nullptr;
    c->prev = tail;
    if (tail)
        tail->next = c;
    else
        head = c;
    tail = c;
    return c;
}

dlistel* dlistbase::prepend(void* data)
{
    dropIndex();
    dlistel* c = static_cast<dlistel*>(std::malloc(sizeof(dlistel)));
    if (!c)
        return nullptr;
    c->data = data;
    c->prev = nullptr;
    c->next = head;
    if (head)
        head->prev = c;
    else
        tail = c;
    head = c;
    return c;
}

// The cell must belong to this list: a missing neighbour is taken to mean that the cell is the
// head or the tail, and that end is moved. Only the cell is freed; its data stays with the caller.
void dlistbase::remove(dlistel* cell)
{
    if (!cell)
        return;
    dropIndex();
    if (cell->prev)
        cell->prev->next = cell->next;
    else
        head = cell->next;
    if (cell->next)
        cell->next->prev = cell->prev;
    else
        tail = cell->prev;
    std::free(cell);
}

dlistel* dlistbase::find(const void* data) const
{
    for (dlistel* c = head; c; c = c->next)
        if (c->data == data)
            return c;
    return nullptr;
}

size_t dlistbase::count() const
{
    size_t n = 0;
    for (dlistel* c = head; c; c = c->next)
        ++n;
    return n;
}

// The first call copies all data pointers into an array, so a loop over i costs one walk instead
// of one per call. The call is const but writes that cache, so threads sharing a list need a lock
// even for reading. Null comes back for i past the end, and also for a cell whose data is null.
void* dlistbase::at(size_t i) const
{
    if (!index && head) {
        size_t n = count();
        index = static_cast<void**>(std::malloc(n * sizeof(void*)));
        if (!index) {
            // Without memory for the index, walk the list.
            dlistel* c = head;
            for (size_t k = 0; c && k < i; ++k)
                c = c->next;
            return c ? c->data : nullptr;
        }
        size_t k = 0;
        for (dlistel* c = head; c; c = c->next)
            index[k++] = c->data;
        indexCount = n;
    }
    return i < indexCount ? index[i] : nullptr;
}

// The caller frees the array. It has no terminator, so its length must come from count(); null
// means an empty list as well as a failed allocation.
void** dlistbase::toArray() const
{
    size_t n = count();
    if (n == 0)
        return nullptr;
    void** a = static_cast<void**>(std::malloc(n * sizeof(void*)));
    if (!a)
        return nullptr;
    size_t k = 0;
    for (dlistel* c = head; c; c = c->next)
        a[k++] = c->data;
    return a;
}

void dlistbase::freeAll()
{
    dropIndex();
    for (dlistel* c = head; c;) {
        // The link is read before the cell that holds it is freed.
        dlistel* nx = c->next;
        std::free(c);
        c = nx;
    }
    head = tail = nullptr;
}

// ---------------------------------------------------------------------------
// NameIndex

NameIndex::NameIndex() : pool(1024, 64, 8) {}

// Delegates first so that the pool exists before build() may draw on it. Ids count from 1 and the
// names array stays with the caller. If the build fails the index has no entries, and lookups
// report "not found".
NameIndex::NameIndex(const char* const* names, const char* label, bool lowerCase) : NameIndex()
{
    build(names, nullptr, label, 1, lowerCase, false);
}

NameIndex::~NameIndex()
{
    clear();
    pool.clear();
}

// Entries without a name sort behind named ones: a null against "x" gives 1 - 0 = 1, and two nulls
// compare equal.
int NameIndex::compareEntries(const Entry* a, const Entry* b)
{
    const char* na = a ? a->name : nullptr;
    const char* nb = b ? b->name : nullptr;
    if (!na || !nb)
        return (na ? 0 : 1) - (nb ? 0 : 1);
    return compareStrings(na, nb);
}

int NameIndex::compareOwnedNames(const OwnedString* a, const OwnedString* b)
{
    return compareStrings(a ? a->text : nullptr, b ? b->text : nullptr);
}

// The sort hands over the array's elements themselves, here Entry pointers, and not pointers to
// the elements as qsort does.
static int compareEntryPtrs(const void* a, const void* b)
{
    return NameIndex::compareEntries(static_cast<const NameIndex::Entry*>(a),
                                     static_cast<const NameIndex::Entry*>(b));
}

// A name without capitals A to Z is returned as it is, which saves a copy but means the index
// still points into the caller's text. Copies live in the pool and go with clear().
const char* NameIndex::makeLowerCase(const char* name)
{
    if (!name)
        return nullptr;
    bool upper = false;
    for (const char* p = name; *p; ++p)
        if (*p >= 'A' && *p <= 'Z') {
            upper = true;
            break;
        }
    if (!upper)
        return name;
    size_t n = std::strlen(name);
    char* copy = static_cast<char*>(pool.allocate(n + 1, pool.alignment()));
    if (!copy)
        return name;
    // Runs to n inclusive so that the terminator is copied too.
    for (size_t i = 0; i <= n; ++i) {
        char c = name[i];
        copy[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return copy;
}

// `names` ends with a null pointer, and `ids`, when given, runs parallel to it. With `owns`,
// clear() later frees the array of pointers but not the strings, which the entries still refer to.
// An empty or null list is a success with no entries.
bool NameIndex::build(const char* const* names, const int64_t* ids, const char* label, int64_t baseId,
                      bool lowerCase, bool owns)
{
    clear();
    source = names;
    indexLabel = label;
    flags = (owns ? kOwnsNames : 0u) | (lowerCase ? kLowerCase : 0u);
    size_t n = 0;
    if (names)
        while (names[n])
            ++n;
    if (n == 0)
        return true;
    if (lowerCase) {
        lowered = static_cast<const char**>(std::malloc(n * sizeof(const char*)));
        if (!lowered)
            return false;
        for (size_t i = 0; i < n; ++i)
            lowered[i] = makeLowerCase(names[i]);
    }
    entries = static_cast<Entry*>(std::malloc(n * sizeof(Entry)));
    sorted = static_cast<Entry**>(std::malloc(n * sizeof(Entry*)));
    if (!entries || !sorted) {
        clear();
        return false;
    }
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        const char* nm = lowerCase ? lowered[i] : names[i];
        if (!nm || !*nm)
            continue;
        entries[k].name = nm;
        // The id follows the position in `names`, not the number of entries kept: with baseId 1
        // and the names "", "b", the empty one is skipped and "b" still gets id 2.
        entries[k].id = ids ? ids[i] : baseId + static_cast<int64_t>(i);
        // The sort moves only these pointers; the entries stay where they are, in the order of the
        // names.
        sorted[k] = &entries[k];
        ++k;
    }
    entryCount = k;
    if (k >= 2)
        sortWithCompare(reinterpret_cast<void**>(sorted), k, compareEntryPtrs);
    return true;
}

void NameIndex::clear()
{
    std::free(lowered);
    lowered = nullptr;
    pool.clear();
    // The flag has to be tested before it is dropped below. Clearing it together with `source`
    // makes a second clear() harmless, which matters because build() and the destructor both call
    // this.
    if ((flags & kOwnsNames) && source)
        std::free(const_cast<char**>(source));
    source = nullptr;
    flags &= ~kOwnsNames;
    std::free(entries);
    entries = nullptr;
    std::free(sorted);
    sorted = nullptr;
    entryCount = 0;
}

// Returns a position in `sorted`, not an id; idOf() does that last step. Among equal names the
// result is whichever one the bisection meets first.
int64_t NameIndex::find(const Entry& probe) const
{
    size_t lo = 0, hi = entryCount;
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        int c = compareEntries(sorted[mid], &probe);
        if (c < 0)
            lo = mid + 1;
        else if (c == 0)
            return static_cast<int64_t>(mid);
        else
            hi = mid;
    }
    return -1;
}

int64_t NameIndex::findName(const char* name) const
{
    if (!name || !*name)
        return -1;
    if (flags & kLowerCase) {
        // The probe is folded as the stored names were, since they are compared in lower case.
        // `low` owns the text the probe points to, so it has to live until find() returns.
        OwnedString low(name);
        low.toLower();
        return find(Entry{low.c_str(), 0});
    }
    return find(Entry{name, 0});
}

int64_t NameIndex::idOf(const char* name, int64_t missing) const
{
    int64_t pos = findName(name);
    return pos < 0 ? missing : sorted[pos]->id;
}

// ---------------------------------------------------------------------------
// StringHashMap

StringHashMap::~StringHashMap()
{
    clear();
}

// The buckets hold only pointers to cells; the cells belong to the chain from `head`, so bucket
// arrays and cells are freed separately. Keys and values are left alone. With nBuckets back at 0,
// the next insert starts again from the default sizes.
void StringHashMap::clear()
{
    if (buckets) {
        for (size_t i = 0; i < nBuckets; ++i)
            std::free(buckets[i].cells);
        std::free(buckets);
        buckets = nullptr;
    }
    for (Cell* c = head; c;) {
        Cell* nx = c->next;
        std::free(c);
        c = nx;
    }
    head = tail = nullptr;
    entryCount = 0;
    nBuckets = 0;
    divisor = 0;
    loadLimit = 0;
    growth = 0;
    pow2Shift = 0;
}

// The new array is obtained before the old one goes, so a failure leaves the map as it was. Cells
// are not carried over into the new buckets, which calloc leaves with a count and capacity of
// zero.
bool StringHashMap::allocBuckets(size_t n)
{
    if (n == 0 || n > SIZE_MAX / sizeof(Bucket))
        return false;
    Bucket* b = static_cast<Bucket*>(std::calloc(n, sizeof(Bucket)));
    if (!b)
        return false;
    if (buckets) {
        for (size_t i = 0; i < nBuckets; ++i)
            std::free(buckets[i].cells);
        std::free(buckets);
    }
    buckets = b;
    nBuckets = n;
    return true;
}

bool StringHashMap::allocPow2Buckets(unsigned k)
{
    // Refuses 59 and above where size_t has 64 bits, well before the shift below would become
    // undefined.
    if (k >= sizeof(size_t) * 8 - 5)
        return false;
    if (!allocBuckets(size_t(1) << k))
        return false;
    pow2Shift = k;
    return true;
}

StringHashMap::Bucket* StringHashMap::bucketFor(uint64_t hash)
{
    // Buckets are made at the first insert, so an unused map costs no bucket memory. A bucket
    // count that is already set is kept.
    if (!buckets) {
        if (nBuckets == 0) {
            nBuckets = 1024;
            divisor = 16;
            loadLimit = 0;
            growth = 2;
        }
        if (!allocBuckets(nBuckets))
            return nullptr;
    }
    return const_cast<Bucket*>(bucketForLookup(hash));
}

// Insert and lookup both choose the bucket here and so agree on it. With 1024 buckets and divisor
// 16, hash 33000 gives 33000 / 16 = 2062, and 2062 % 1024 = bucket 14. A single bucket needs no
// hash at all, which is what a map made by build() relies on.
const StringHashMap::Bucket* StringHashMap::bucketForLookup(uint64_t hash) const
{
    if (!buckets)
        return nullptr;
    if (nBuckets == 1)
        return &buckets[0];
    return &buckets[(hash / (divisor ? divisor : 1)) % nBuckets];
}

static int compareCellKeys(const void* a, const void* b)
{
    return NameIndex::compareOwnedNames(static_cast<const StringHashMap::Cell*>(a)->key,
                                        static_cast<const StringHashMap::Cell*>(b)->key);
}

// Puts a cell at `pos`, which must not exceed the count, and moves later ones up. Capacity goes 4,
// 8, 16 and so on; when realloc fails the bucket is unchanged and the cell still belongs to the
// caller.
static bool pushCell(StringHashMap::Bucket& b, StringHashMap::Cell* c, size_t pos)
{
    if (b.count == b.capacity) {
        size_t cap = b.capacity ? b.capacity * 2 : 4;
        void* p = std::realloc(b.cells, cap * sizeof(StringHashMap::Cell*));
        if (!p)
            return false;
        b.cells = static_cast<StringHashMap::Cell**>(p);
        b.capacity = cap;
    }
    std::memmove(b.cells + pos + 1, b.cells + pos, (b.count - pos) * sizeof(StringHashMap::Cell*));
    b.cells[pos] = c;
    ++b.count;
    return true;
}

// Puts the whole list into one bucket, unsorted at first and sorted once at the end, which is
// cheaper than inserting in order. The chain keeps the list's order. On failure the cells added so
// far remain, unsorted, so the map must be cleared or deleted before use, as findName() does.
bool StringHashMap::build(const dlistbase& list)
{
    clear();
    nBuckets = 1;
    divisor = 1;
    loadLimit = 16;
    growth = 8;
    if (!allocBuckets(1))
        return false;
    Bucket& b = buckets[0];
    for (dlistel* e = list.head; e; e = e->next) {
        Cell* c = static_cast<Cell*>(std::malloc(sizeof(Cell)));
        if (!c)
            return false;
        // The entry record starts with its name.
        c->key = static_cast<const OwnedString*>(e->data);
        c->value = e->data;
        c->next = nullptr;
        c->prev = tail;
        if (!pushCell(b, c, b.count)) {
            std::free(c);
            return false;
        }
        (tail ? tail->next : head) = c;
        tail = c;
        ++entryCount;
    }
    if (b.count >= 2)
        sortWithCompare(reinterpret_cast<void**>(b.cells), b.count, compareCellKeys);
    return true;
}

// Stores the key pointer itself, so the key must stay alive and unchanged while the map holds it.
// Duplicates are kept side by side and not replaced.
bool StringHashMap::insert(const OwnedString* key, void* value)
{
    Bucket* b = bucketFor(hashString(key ? key->text : nullptr));
    if (!b)
        return false;
    Cell* c = static_cast<Cell*>(std::malloc(sizeof(Cell)));
    if (!c)
        return false;
    c->key = key;
    c->value = value;
    size_t lo = 0, hi = b->count;
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        // Equal keys move `lo` on, so a new one lands behind them: for "b" into a, b, b the
        // bisection tries positions 1 and 2 and ends at 3.
        if (NameIndex::compareOwnedNames(b->cells[mid]->key, key) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    // The cell joins the chain only after the bucket has taken it; freed here, it leaves no
    // dangling link behind.
    if (!pushCell(*b, c, lo)) {
        std::free(c);
        return false;
    }
    c->next = nullptr;
    c->prev = tail;
    (tail ? tail->next : head) = c;
    tail = c;
    ++entryCount;
    return true;
}

// Bisects with the same string order that insert() and build() sort by. With duplicate keys, any
// one of them may supply the value. `missing` is returned as given, so a caller can tell an absent
// key from a stored null.
void* StringHashMap::find(const char* key, void* missing) const
{
    const Bucket* b = bucketForLookup(hashString(key));
    if (!b)
        return missing;
    size_t lo = 0, hi = b->count;
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        const OwnedString* k = b->cells[mid]->key;
        int c = compareStrings(k ? k->text : nullptr, key);
        if (c < 0)
            lo = mid + 1;
        else if (c == 0)
            return b->cells[mid]->value;
        else
            hi = mid;
    }
    return missing;
}

// The map is built at the first lookup and kept in the holder. It is a snapshot: later changes to
// the list do not reach it until deleteOwned() drops it and the next lookup builds it again. That
// first call writes to the holder.
void* StringHashMap::findName(StringHashMapHolder& holder, const char* name)
{
    if (!holder.map) {
        if (!holder.entries)
            return nullptr;
        holder.map = new (std::nothrow) StringHashMap;
        if (!holder.map)
            return nullptr;
        if (!holder.map->build(*holder.entries)) {
            // A half-built map is dropped, so a later call tries again instead of searching
            // unsorted cells.
            deleteOwned(holder);
            return nullptr;
        }
    }
    return holder.map->find(name, nullptr);
}

void StringHashMap::deleteOwned(StringHashMapHolder& holder)
{
    delete holder.map;
    holder.map = nullptr;
}

// ---------------------------------------------------------------------------
// ArgumentList

// Copies exactly the characters asked for, stopping early at a NUL.
static char* copyArg(const char* text, size_t n)
{
    size_t len = 0;
    while (len < n && text[len])
        ++len;
    char* a = static_cast<char*>(std::malloc(len + 1));
    if (!a)
        return nullptr;
    std::memcpy(a, text, len);
    a[len] = 0;
    return a;
}

// A length of 0 stands for the whole text up to its terminator. Arguments beyond kMaxArgs are
// dropped silently.
void ArgumentList::add(const char* text, size_t length)
{
    if (argc >= kMaxArgs)
        return;
    if (!text)
        text = "";
    if (char* a = copyArg(text, length ? length : std::strlen(text)))
        argv[argc++] = a;
}

// Adds to whatever arguments are already there. Only spaces separate, and a quote counts only at
// the start of an argument: x "a b" gives x and a b, while a"b c" splits into a"b and c". An
// unclosed quote runs to the end of the text, and text right behind a closing quote begins a new
// argument.
void ArgumentList::parse(const char* text, const char* programName)
{
    if (programName)
        add(programName);
    if (!text)
        return;
    const char* p = text;
    for (;;) {
        while (*p == ' ')
            ++p;
        if (!*p)
            break;
        const char* start;
        if (*p == '"') {
            start = ++p;
            while (*p && *p != '"')
                ++p;
            // An empty quoted argument is an empty text, not "the whole rest".
            if (argc < kMaxArgs)
                if (char* a = copyArg(start, static_cast<size_t>(p - start)))
                    argv[argc++] = a;
            if (*p == '"')
                ++p;
        }
        else {
            start = p;
            while (*p && *p != ' ')
                ++p;
            add(start, static_cast<size_t>(p - start));
        }
    }
}

void ArgumentList::clear()
{
    for (int i = 0; i < argc; ++i) {
        std::free(argv[i]);
        argv[i] = nullptr;
    }
    argc = 0;
}

// ---------------------------------------------------------------------------
// BitArray

static size_t wordsFor(size_t nbits)
{
    // Rounds up without adding 63 first, which could overflow: 64 bits take 1 word, 65 take 2.
    return nbits / 64 + (nbits % 64 ? 1 : 0);
}

BitArray::~BitArray()
{
    std::free(words);
}

// Starts over with n zero bits; the old ones are lost, and if the allocation fails the array is
// left empty.
bool BitArray::resize(size_t n)
{
    std::free(words);
    words = nullptr;
    nbits = 0;
    if (n == 0)
        return true;
    words = static_cast<uint64_t*>(std::calloc(wordsFor(n), sizeof(uint64_t)));
    if (!words)
        return false;
    nbits = n;
    return true;
}

// Unlike resize(), a failed allocation leaves the old bits in place, as they are released only
// after the copy. Bits gained by growing are zero.
bool BitArray::resizeKeep(size_t n)
{
    if (n == 0)
        return resize(0);
    uint64_t* w = static_cast<uint64_t*>(std::calloc(wordsFor(n), sizeof(uint64_t)));
    if (!w)
        return false;
    size_t keep = nbits < n ? nbits : n;
    size_t full = keep / 64;
    if (words) {
        std::memcpy(w, words, full * sizeof(uint64_t));
        // Bits past the kept ones (padding set by setAll, or bits cut off by
        // a shrink) must come back as zero.
        if (keep % 64)
            w[full] = words[full] & ((uint64_t(1) << (keep % 64)) - 1);
    }
    std::free(words);
    words = w;
    nbits = n;
    return true;
}

void BitArray::clearAll()
{
    if (words)
        std::memset(words, 0, wordsFor(nbits) * sizeof(uint64_t));
}

// Also sets the padding bits past nbits in the last word, so code that reads whole words has to
// mask them or check the index.
void BitArray::setAll()
{
    if (words)
        std::memset(words, 0xFF, wordsFor(nbits) * sizeof(uint64_t));
}

bool BitArray::testAndClear(size_t i)
{
    if (i >= nbits)
        return false;
    uint64_t m = uint64_t(1) << (i & 63);
    bool was = (words[i >> 6] & m) != 0;
    words[i >> 6] &= ~m;
    return was;
}

// Finds the first bit equal to `value` in [start, end), or -1. The end is cut to the array's size.
// Searching for zeros inverts each word, so both cases look for a set bit.
int64_t BitArray::findNext(bool value, size_t start, size_t end) const
{
    if (end > nbits)
        end = nbits;
    if (!words || start >= end)
        return -1;
    size_t w = start >> 6;
    uint64_t bits = value ? words[w] : ~words[w];
    // Hides the bits below the start within its word: for start 70, word 1 loses its low 6 bits.
    bits &= ~uint64_t(0) << (start & 63);
    const size_t lastWord = (end - 1) >> 6;
    for (;;) {
        if (bits) {
            size_t i = (w << 6) + static_cast<size_t>(__builtin_ctzll(bits));
            // The last word may hold a match at or past `end`, padding included. As the lowest
            // match is the one examined, being out of range means there is none before `end`.
            return i < end ? static_cast<int64_t>(i) : -1;
        }
        if (++w > lastWord)
            return -1;
        bits = value ? words[w] : ~words[w];
    }
}

size_t BitArray::countSet() const
{
    if (!words)
        return 0;
    size_t full = nbits / 64;
    size_t n = 0;
    for (size_t i = 0; i < full; ++i)
        n += static_cast<size_t>(__builtin_popcountll(words[i]));
    // The partial last word is masked because its padding may be set.
    if (nbits % 64)
        n += static_cast<size_t>(__builtin_popcountll(words[full] & ((uint64_t(1) << (nbits % 64)) - 1)));
    return n;
}

// ---------------------------------------------------------------------------
// CurveTable

CurveTable::~CurveTable()
{
    clear();
}

void CurveTable::clear()
{
    std::free(pairs);
    pairs = nullptr;
    count = 0;
}

// Interpolates linearly between the pairs, which must be in ascending x, and holds the first or
// last y outside their range. For pairs (0, 0) and (2, 10), x = 0.5 gives 0 + 10 * 0.25 = 2.5.
float CurveTable::evaluate(float x) const
{
    if (count == 0)
        return 0.0f;
    // First pair whose x is not below the argument.
    size_t lo = 0, hi = count;
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        if (pairs[2 * mid] < x)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == 0)
        return pairs[1];
    if (lo == count)
        return pairs[2 * count - 1];
    float x0 = pairs[2 * (lo - 1)], y0 = pairs[2 * (lo - 1) + 1];
    float x1 = pairs[2 * lo], y1 = pairs[2 * lo + 1];
    // The divisor is above zero: the bisection ended with x0 below x and x1 not below it.
    return y0 + (y1 - y0) * ((x - x0) / (x1 - x0));
}

namespace {

// Whether point j lies on the line from point k through point j + 1.
bool onLine(const float* p, size_t k, size_t j)
{
    const double xk = p[2 * k], yk = p[2 * k + 1];
    const double xj = p[2 * j], yj = p[2 * j + 1];
    const double xn = p[2 * (j + 1)], yn = p[2 * (j + 1) + 1];
    const double dxj = xj - xk;
    // Points whose x nearly coincide count as one, so j can go: 100000 and 100000.5 differ by 0.5
    // / 200000.5, about 2.5e-6. The test on `den` avoids 0 / 0 when both are zero, a case the next
    // check takes.
    const double den = std::fabs(xj) + std::fabs(xk);
    if (den > 0 && std::fabs(dxj) / den < 1e-5)
        return true;
    if (dxj == 0)
        return true;
    const double dxn = xn - xk;
    if (dxn == 0)
        return false;
    const double s1 = (yj - yk) / dxj;
    const double s2 = (yn - yk) / dxn;
    // Equal slopes (a flat segment among them, where the relative difference
    // would be 0 / 0) are on one line.
    if (s1 == s2)
        return true;
    // The slopes differ here, so they are not both zero and the sum is above zero. Slopes of 1 and
    // 1.00001 give about 5e-6 and pass as one line.
    return std::fabs(s1 - s2) / (std::fabs(s1) + std::fabs(s2)) < 1e-5;
}

} // namespace

// Builds the curve from n samples, leaving out points that lie on a line between their neighbours.
// The old curve is replaced only once the new one is complete, so a failure keeps it.
bool CurveTable::buildFromSamples(size_t n, const CurveSource& src)
{
    if (n == 0) {
        clear();
        return true;
    }
    if (n > SIZE_MAX / (2 * sizeof(float)))
        return false;
    float* pts = static_cast<float*>(std::malloc(n * 2 * sizeof(float)));
    if (!pts)
        return false;
    for (size_t i = 0; i < n; ++i) {
        float x, y;
        if (src.pairs) {
            x = src.pairs[2 * i];
            y = src.pairs[2 * i + 1];
        }
        else {
            // Without xs the sample number times xScale serves as x; without ys, y equals x.
            x = src.xs ? src.xs[i] : static_cast<float>(i) * src.xScale;
            y = src.ys ? src.ys[i] : x;
        }
        pts[2 * i] = x;
        pts[2 * i + 1] = y;
    }
    // First pass counts the kept points, the second copies them.
    float* out = nullptr;
    size_t kept = 0;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            out = static_cast<float*>(std::malloc(kept * 2 * sizeof(float)));
            if (!out) {
                std::free(pts);
                return false;
            }
        }
        size_t m = 0;
        auto keep = [&](size_t i) {
            if (out) {
                out[2 * m] = pts[2 * i];
                out[2 * m + 1] = pts[2 * i + 1];
            }
            ++m;
        };
        keep(0);
        size_t k = 0;
        while (k + 1 < n) {
            size_t j = k + 1;
            // Extends the segment from the last kept point k while the point j in between is not
            // needed. For (0,0), (1,1), (2,2), (3,2), point 1 is dropped, and point 2 is kept
            // because the slope to point 3 is 2/3 and not 1. The first and last samples are always
            // kept.
            while (j + 1 < n && onLine(pts, k, j))
                ++j;
            keep(j);
            k = j;
        }
        kept = m;
    }
    std::free(pts);
    std::free(pairs);
    pairs = out;
    count = kept;
    return true;
}

// Moves the part from pi onward to the front, shifted by c, and puts the rest behind it, shifted
// by a. With a = 0, b = pi and c = -2 pi, a curve over 0 to 2 pi comes to run from -pi to pi. The
// caller must choose shifts that leave x ascending, as evaluate() needs that.
bool CurveTable::rotatePeriodic(float a, float b, float c)
{
    const size_t n = count;
    // Two pairs more than the curve has: one for each new end.
    float* tmp = static_cast<float*>(std::malloc((n + 2) * 2 * sizeof(float)));
    if (!tmp)
        return false;
    // Both ends, b + c and b, get this same value, so the curve joins up across the period.
    const float fb = evaluate(b);
    size_t s = 0;
    while (s < n && pairs[2 * s] < 3.1415927f)
        ++s;
    size_t m = 0;
    tmp[2 * m] = b + c;
    tmp[2 * m + 1] = fb;
    ++m;
    for (size_t i = s; i < n; ++i, ++m) {
        tmp[2 * m] = pairs[2 * i] + c;
        tmp[2 * m + 1] = pairs[2 * i + 1];
    }
    for (size_t i = 0; i < s; ++i, ++m) {
        tmp[2 * m] = pairs[2 * i] + a;
        tmp[2 * m + 1] = pairs[2 * i + 1];
    }
    tmp[2 * m] = b;
    tmp[2 * m + 1] = fb;
    ++m;
    CurveSource src;
    src.pairs = tmp;
    bool ok = buildFromSamples(m, src);
    std::free(tmp);
    return ok;
}

// ---------------------------------------------------------------------------
// ByteBuffer

bool ByteBuffer::reserve(size_t n)
{
    if (cap >= n)
        return true;
    size_t c = cap ? cap : 16;
    while (c < n) {
        if (c > SIZE_MAX / 2) {
            c = n;
            break;
        }
        c *= 2;
    }
    void* p = std::realloc(bytes, c);
    if (!p)
        return false;
    bytes = static_cast<uint8_t*>(p);
    cap = c;
    return true;
}

// Lengthens the buffer by n bytes and returns the offset where they start, their contents not yet
// set. An offset is returned because realloc may move the storage. The first test keeps length + n
// from wrapping.
size_t ByteBuffer::grow(size_t n)
{
    if (n > SIZE_MAX - 1 - length || !reserve(length + n))
        return npos;
    size_t old = length;
    length += n;
    return old;
}

bool ByteBuffer::putByte(uint8_t b)
{
    size_t at = grow(1);
    if (at == npos)
        return false;
    bytes[at] = b;
    return true;
}

// `src` must not point into this buffer, as growing may move the bytes before they are copied.
// Zero bytes succeed even with a null source.
bool ByteBuffer::append(const void* src, size_t n)
{
    if (n == 0)
        return true;
    if (!src)
        return false;
    size_t at = grow(n);
    if (at == npos)
        return false;
    std::memcpy(bytes + at, src, n);
    return true;
}

bool ByteBuffer::appendString(const char* text)
{
    return text ? append(text, std::strlen(text)) : true;
}

void ByteBuffer::releaseMalloc()
{
    std::free(bytes);
    bytes = nullptr;
    cap = 0;
    length = 0;
}

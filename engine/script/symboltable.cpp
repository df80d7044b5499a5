/*
 * Keeps named entries in two structures at once: hash buckets sorted by name for lookup, and an
 * insertion-order list for walking, copying and clearing. Adding an entry cuts its name, unlinks
 * an old entry of that name, then appends to the list and inserts into a bucket; unlinking undoes
 * both. Releasing and cloning go through virtual methods, so the cast filter can handle script
 * symbols and their counted cores. The last entry found is cached, and code that takes entries out
 * must reset that cache.
 */
#include "engine/script/symboltable.h"

#include "engine/script/datatype.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/autoobject.h"

namespace {

// Byte-wise comparison of signed characters.
int compareNames(const char* a, const char* b) {
    // Characters from 0x80 up count as negative, so they sort before letters and even before the
    // end of a shorter name: 0xE9 is -23, below the terminator's 0. Sorting and lookup must share
    // this order, or the binary search misses entries.
    for (;; ++a, ++b) {
        const int ca = static_cast<signed char>(*a);
        const int cb = static_cast<signed char>(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
}

// Defaults of a table whose buckets are made before it had any.
constexpr uint32_t kLargeBuckets = 1024;
constexpr uint32_t kLargeDivisor = 16;
constexpr uint32_t kLargeFactor = 2;

}  // namespace

_comparable::~_comparable() = default;

// ---------------------------------------------------------------- SymbolBase

SymbolBase::SymbolBase() : table(nullptr) { name[0] = 0; }

// listCell is not copied, since the copy is in no list yet; table still names the source's table
// until the caller sets it.
SymbolBase::SymbolBase(const SymbolBase& other) : _comparable(), table(other.table) {
    std::memcpy(name, other.name, nameSize);
}

SymbolBase::~SymbolBase() = default;

int SymbolBase::compare(const _comparable& other) const {
    return compareNames(name, static_cast<const SymbolBase&>(other).name);
}

// Null becomes an empty name. Bucket and sorted position both come from the name, so it must not
// change while the entry sits in a bucket; add sets it before inserting.
void SymbolBase::setName(const char* text) {
    if (!text) text = "";
    size_t n = std::strlen(text);
    if (n > nameSize - 1) n = nameSize - 1;
    std::memcpy(name, text, n);
    name[n] = 0;
}

// ---------------------------------------------------------------- SymbolBaseHolder

SymbolBaseHolder::SymbolBaseHolder(int32_t kind)
    : table(nullptr), buckets(0), divisor(1), shrinkThreshold(32), shrinkFactor(8), entryCount(0),
      cached(nullptr), tableKind(kind) {
    // If this allocation fails, buckets stays 0, and the first add tries again with the large
    // defaults.
    buildBuckets(1);
}

SymbolBaseHolder::~SymbolBaseHolder() {
    // Entries still held are the table's; a derived layer has released them
    // already when it cleared (its destructor), so this only frees storage.
    for (SymbolBase* e : list) {
        if (e) {
            e->listCell = nullptr;
            delete e;
        }
    }
    list.freeAll();
    freeBuckets();
}

void SymbolBaseHolder::releaseEntry(SymbolBase* entry) { delete entry; }

SymbolBase* SymbolBaseHolder::cloneEntry(const SymbolBase* entry) {
    return new (std::nothrow) SymbolBase(*entry);
}

// Folds each character into h with an exclusive or and a multiplication, wrapping on overflow. For
// "a" (97) both steps use 104, giving 104 * 104 = 10816.
uint64_t SymbolBaseHolder::hashName(const char* name) {
    uint64_t h = 0;
    for (const char* p = name; *p; ++p) {
        const uint64_t c = static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(*p)));
        h ^= c + 7;
        h *= c + 7;
    }
    return h;
}

// One bucket needs no hash. Otherwise "a", hashed to 10816, lands in bucket 10816 / 16 = 676 with
// divisor 16 and 1024 buckets. Entries must be placed again whenever divisor or buckets changes.
uint32_t SymbolBaseHolder::bucketOf(const char* name) const {
    if (buckets <= 1) return 0;
    return static_cast<uint32_t>((hashName(name) / (divisor ? divisor : 1)) % buckets);
}

// A count of 0 selects the large defaults, whose zero shrinkThreshold turns shrinking off in
// remove. The previous array is not freed here, so the caller must have freed or saved it; on
// failure table and buckets keep their values.
bool SymbolBaseHolder::buildBuckets(uint32_t count) {
    if (count == 0) {
        count = kLargeBuckets;
        divisor = kLargeDivisor;
        shrinkThreshold = 0;
        shrinkFactor = kLargeFactor;
    }
    Bucket* t = static_cast<Bucket*>(std::calloc(count, sizeof(Bucket)));
    if (!t) return false;
    table = t;
    buckets = count;
    return true;
}

void SymbolBaseHolder::freeBuckets() {
    if (table) {
        for (uint32_t i = 0; i < buckets; ++i) std::free(table[i].items);
        std::free(table);
    }
    table = nullptr;
}

// Returns b.count when all names are smaller. Looking for d among a, c, e: mid 1 (c) moves lo to
// 2, mid 2 (e) moves hi to 2, and the result is 2.
uint32_t SymbolBaseHolder::lowerBound(const Bucket& b, const char* name) {
    uint32_t lo = 0, hi = b.count;
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (compareNames(b.items[mid]->name, name) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

bool SymbolBaseHolder::bucketInsertAt(Bucket& b, uint32_t at, SymbolBase* entry) {
    if (b.count == b.capacity) {
        // Capacity runs 2, 4, 8 and so on; when realloc fails, the old array stays valid.
        const uint32_t cap = b.capacity ? b.capacity * 2 : 2;
        void* grown = std::realloc(b.items, cap * sizeof(SymbolBase*));
        if (!grown) return false;
        b.items = static_cast<SymbolBase**>(grown);
        b.capacity = cap;
    }
    std::memmove(b.items + at + 1, b.items + at, (b.count - at) * sizeof(SymbolBase*));
    b.items[at] = entry;
    ++b.count;
    return true;
}

SymbolBase* SymbolBaseHolder::find(const char* name) {
    if (!name || !table) return nullptr;
    if (cached && compareNames(cached->name, name) == 0) return cached;
    // Entries are hashed under their cut name, so the search name must be cut the same way first.
    char probe[SymbolBase::nameSize];
    size_t n = std::strlen(name);
    if (n > sizeof probe - 1) n = sizeof probe - 1;
    std::memcpy(probe, name, n);
    probe[n] = 0;
    const Bucket& b = table[bucketOf(probe)];
    const uint32_t at = lowerBound(b, probe);
    if (at < b.count && compareNames(b.items[at]->name, probe) == 0) {
        cached = b.items[at];
        return cached;
    }
    return nullptr;
}

// Leaves entryCount and the list alone. Clearing walks the list, so it does not release an entry
// placed by this call alone.
bool SymbolBaseHolder::insert(SymbolBase* entry) {
    if (!entry || !table) return false;
    Bucket& b = table[bucketOf(entry->name)];
    return bucketInsertAt(b, lowerBound(b, entry->name), entry);
}

SymbolBase* SymbolBaseHolder::unlink(const char* name) {
    if (!table) return nullptr;
    Bucket& b = table[bucketOf(name)];
    const uint32_t at = lowerBound(b, name);
    if (at >= b.count || compareNames(b.items[at]->name, name) != 0) return nullptr;
    SymbolBase* e = b.items[at];
    std::memmove(b.items + at, b.items + at + 1, (b.count - at - 1) * sizeof(SymbolBase*));
    --b.count;
    if (e->listCell) list.remove(e->listCell);
    e->listCell = nullptr;
    if (entryCount) --entryCount;
    cached = nullptr;
    return e;
}

SymbolBase* SymbolBaseHolder::add(const char* name, SymbolBase* entry) {
    if (!entry) return nullptr;
    // The name is copied first because it may point into the old entry, which is released before
    // the new one gets its name.
    SymbolBase probe;
    probe.setName(name);
    if (SymbolBase* old = unlink(probe.name)) {
        if (old != entry) releaseEntry(old);
    }
    entry->table = this;
    entry->setName(probe.name);
    if (!table && !buildBuckets(buckets)) {
        releaseEntry(entry);
        return nullptr;
    }
    dlistel* cell = list.append(entry);
    // The entry must end up in both structures or in neither. It is released on failure, so the
    // caller must not touch it after a null result.
    if (!cell || !insert(entry)) {
        if (cell) list.remove(cell);
        entry->listCell = nullptr;
        releaseEntry(entry);
        return nullptr;
    }
    entry->listCell = cell;
    ++entryCount;
    return entry;
}

void SymbolBaseHolder::remove(SymbolBase* entry) {
    if (!entry) return;
    SymbolBase* e = unlink(entry->name);
    if (!e) return;
    releaseEntry(e);
    if (shrinkThreshold && buckets > 1) {
        // The load is a whole number. With threshold 32 and factor 8, 200 entries in 64 buckets
        // give 3 * 8 = 24, so the table shrinks to 8 buckets; 256 entries give 32 and it stays.
        const uint64_t load = (entryCount / buckets) * shrinkFactor;
        if (load < shrinkThreshold && buckets / shrinkFactor >= 1) rehash(buckets / shrinkFactor);
    }
}

int64_t SymbolBaseHolder::indexOf(const char* name) const {
    if (!name || !table) return -1;
    const Bucket& b = table[0];
    const uint32_t at = lowerBound(b, name);
    if (at < b.count && compareNames(b.items[at]->name, name) == 0) return at;
    return -1;
}

void SymbolBaseHolder::clear() {
    // Take the entries out first, so a release that looks back at the table
    // finds it empty.
    dlistel* cells = list.head;
    list.head = list.tail = nullptr;
    cached = nullptr;
    entryCount = 0;
    const uint32_t count = buckets;
    freeBuckets();
    buildBuckets(count);
    for (dlistel* c = cells; c;) {
        dlistel* next = c->next;
        SymbolBase* e = static_cast<SymbolBase*>(c->data);
        std::free(c);
        if (e) {
            e->listCell = nullptr;
            releaseEntry(e);
        }
        c = next;
    }
}

void SymbolBaseHolder::copyFrom(const SymbolBaseHolder& other) {
    if (&other == this) return;
    clear();
    freeBuckets();
    // bucketOf uses divisor, so it must be set before the first insert below.
    divisor = other.divisor;
    shrinkThreshold = other.shrinkThreshold;
    shrinkFactor = other.shrinkFactor;
    if (!buildBuckets(other.buckets)) return;
    // Clone in the other table's insertion order, so both list the same way.
    for (dlistel* c = other.list.head; c; c = c->next) {
        const SymbolBase* e = static_cast<const SymbolBase*>(c->data);
        SymbolBase* copy = cloneEntry(e);
        if (!copy) continue;
        copy->table = this;
        dlistel* cell = list.append(copy);
        if (!cell || !insert(copy)) {
            if (cell) list.remove(cell);
            releaseEntry(copy);
            continue;
        }
        copy->listCell = cell;
        ++entryCount;
    }
}

// Entries change buckets but keep their list cells, so insertion order survives. The new array is
// made before the old one is given up.
void SymbolBaseHolder::rehash(uint32_t count) {
    if (count == buckets || count == 0) return;
    Bucket* old = table;
    const uint32_t oldCount = buckets;
    if (!buildBuckets(count)) {
        table = old;
        buckets = oldCount;
        return;
    }
    // Each entry goes to its sorted position in its new bucket.
    for (uint32_t i = 0; i < oldCount; ++i) {
        for (uint32_t k = 0; k < old[i].count; ++k) {
            SymbolBase* e = old[i].items[k];
            Bucket& b = table[bucketOf(e->name)];
            if (!bucketInsertAt(b, lowerBound(b, e->name), e)) {
                // Out of memory mid-way: drop the entry from the list and free it
                // rather than lose track of it.
                if (e->listCell) list.remove(e->listCell);
                e->listCell = nullptr;
                --entryCount;
                releaseEntry(e);
            }
        }
        std::free(old[i].items);
    }
    std::free(old);
    cached = nullptr;
}

// ---------------------------------------------------------------- ScriptSymbol

ScriptSymbol::ScriptSymbol(const ScriptSymbol& other) : SymbolBase(other) { setCore(other.valueCore); }

ScriptSymbol::~ScriptSymbol() { releaseCore(); }

void ScriptSymbol::setCore(autoobject* core) {
    // Retaining first matters when core is already held here: releasing its last reference first
    // would destroy it.
    if (core) core->retain();
    releaseCore();
    valueCore = core;
}

void ScriptSymbol::releaseCore() {
    autoobject* c = valueCore;
    // The field is cleared before the release, so code run by that release finds no core here.
    valueCore = nullptr;
    if (c) c->release();
}

const char* ScriptSymbol::coreTypeName() const {
    // Script cores are values too; any other core has no type to show.
    datatype* view = dynamic_cast<datatype*>(valueCore);
    return view ? view->typeName() : "{unknown}";
}

int64_t ScriptSymbol::coreUseCount() const { return valueCore ? valueCore->useCount() : 0; }

// ---------------------------------------------------------------- cast filter

template <class T>
void SymbolHolderCastFilter<T>::releaseEntry(SymbolBase* entry) {
    T* s = static_cast<T*>(entry);
    if (!s) return;
    s->releaseCore();
    delete s;
}

template <class T>
SymbolBase* SymbolHolderCastFilter<T>::cloneEntry(const SymbolBase* entry) {
    // T's copy constructor retains the core, so the clone shares it with the original.
    return new (std::nothrow) T(*static_cast<const T*>(entry));
}

// The template bodies are in this file and the header declares this instantiation extern, so
// another entry type needs its own line here.
template class SymbolHolderCastFilter<ScriptSymbol>;

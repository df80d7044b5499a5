/*
 * Keeps lists of cache entries and hands them one malloc'd block, cut into equal strides per
 * thread. allocate asks the listed entries for their sizes and makes the block from the largest,
 * then publish copies pointer, stride and thread count into the entries, where threadSlot reads
 * them. Those copies go stale when the block changes, so release publishes too.
 */
#include "core/threadcache.h"

#include <cstdint>
#include <cstdlib>

// ---------------------------------------------------------------------------
// Intrusive list

void dlistableList::append(dlistable* item)
{
    // Leaving the old list first keeps its neighbours and ends from pointing here; an element
    // already in this list moves to the tail.
    item->unlink();
    item->list = this;
    item->next = nullptr;
    item->prev = tail;
    if (tail) tail->next = item;
    else head = item;
    tail = item;
}

dlistable::~dlistable() { unlink(); }

void dlistable::unlink()
{
    if (!list) return;
    if (prev) prev->next = next;
    else list->head = next;
    if (next) next->prev = prev;
    else list->tail = prev;
    next = prev = nullptr;
    list = nullptr;
}

// ---------------------------------------------------------------------------
// Cache entries

sst_cache_entry::~sst_cache_entry() = default;
void sst_cache_entry::resetThreadSlot(int32_t) {}
void sst_cache_entry::prepareThreadSlot(int32_t) {}

uint8_t* sst_cache_entry::threadSlot(int32_t index) const
{
    if (!block || size == 0 || index < 0 || index >= threads) return nullptr;
    // With a stride of 64, thread 2's part starts at byte 128 even for an entry of 24 bytes.
    return block + static_cast<size_t>(index) * stride;
}

// ---------------------------------------------------------------------------
// Registry

SharedThreadCache::~SharedThreadCache()
{
    release();
    // Entries outlive the registry only as unlisted elements.
    for (auto& l : lists)
        while (l.head) l.head->unlink();
}

bool SharedThreadCache::add(sst_cache_entry* entry, int32_t listIndex)
{
    if (!entry || listIndex < 0 || listIndex >= listCount) return false;
    lists[listIndex].append(entry);
    // The size is not set here: a new entry keeps 0, so threadSlot gives null until the next
    // allocate.
    entry->block = shared;
    entry->stride = largest;
    entry->threads = threads;
    return true;
}

void SharedThreadCache::publish()
{
    for (auto& l : lists)
        for (dlistable* e = l.head; e; e = e->next) {
            auto* entry = static_cast<sst_cache_entry*>(e);
            entry->block = shared;
            entry->stride = largest;
            entry->threads = threads;
        }
}

void SharedThreadCache::release()
{
    std::free(shared);
    shared = nullptr;
    sharedSize = 0;
    largest = 0;
    threads = 0;
    publish();
}

bool SharedThreadCache::allocate(int32_t threadCount)
{
    // Releasing first means a failure below leaves the listed entries with a null block, not the
    // old one.
    release();
    size_t need = 0;
    for (auto& l : lists)
        for (dlistable* e = l.head; e; e = e->next) {
            auto* entry = static_cast<sst_cache_entry*>(e);
            entry->size = entry->bytesPerThread();
            if (entry->size > need) need = entry->size;
        }
    if (threadCount < 0) return false;
    if (need == 0 || threadCount == 0) return true;
    const size_t count = static_cast<size_t>(threadCount);
    if (need > SIZE_MAX / count) return false;
    uint8_t* memory = static_cast<uint8_t*>(std::malloc(need * count));
    if (!memory) return false;
    shared = memory;
    sharedSize = need * count;
    largest = need;
    threads = threadCount;
    // Comes before the prepare calls so that threadSlot already works inside them.
    publish();

    sst_cache_entry* widest = nullptr;
    for (auto& l : lists)
        for (dlistable* e = l.head; e; e = e->next) {
            auto* entry = static_cast<sst_cache_entry*>(e);
            for (int32_t i = 0; i < threadCount; ++i) entry->prepareThreadSlot(i);
            // On a tie the last one listed wins; it alone is reset, after all entries are
            // prepared.
            if (entry->size == largest) widest = entry;
        }
    if (widest)
        for (int32_t i = 0; i < threadCount; ++i) widest->resetThreadSlot(i);
    return true;
}

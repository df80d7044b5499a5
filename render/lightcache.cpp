/*
 * Copies the shared block's pointer, stride and thread count into the light's own cache, or
 * unbinds the light when there is no block.
 */
#include "render/lightcache.h"

LightSampleCacheEntry::~LightSampleCacheEntry()
{
    if (light) light->cache.unbind();
}

size_t LightSampleCacheEntry::bytesPerThread() { return light ? light->cache.bytesPerThread() : 0; }

void LightSampleCacheEntry::sync()
{
    if (!light) return;
    l_adaptive::l_adaptive_cache& c = light->cache;
    if (!block || size == 0) {
        c.unbind();
        return;
    }
    c.block = block;
    c.stride = stride;
    c.threads = threads;
}

void LightSampleCacheEntry::prepareThreadSlot(int32_t index)
{
    // Sync first: the reset must clear the block now published, not one the light held before.
    sync();
    if (light) light->cache.resetThreadSlot(index);
}

void LightSampleCacheEntry::resetThreadSlot(int32_t index) { prepareThreadSlot(index); }

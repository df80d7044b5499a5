// The rectangle lights' per-thread sample caches as clients of the scene's
// shared thread cache: one entry per light, which sizes the light's part of
// the shared block and hands the light the block the registry publishes.
// (The lights sit below the engine, so the adaptor lives here.)
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/threadcache.h"
#include "lights/lights_area.h"

class LightSampleCacheEntry final : public sst_cache_entry {
public:
    explicit LightSampleCacheEntry(l_adaptive* light) : light(light) {}
    // Leaves the light without a cache.
    ~LightSampleCacheEntry() override;

    // The light's grid cells and stamp counter.
    size_t bytesPerThread() override;
    // After a new block: the light's cache follows it, and the thread's part
    // is cleared (it may hold another client's bytes).
    void prepareThreadSlot(int32_t index) override;
    void resetThreadSlot(int32_t index) override;
    // Hands the light the block, stride and thread count the registry last
    // published (none after SharedThreadCache::release, which tells no
    // client: whoever releases the block calls this on every entry).
    void sync();

    l_adaptive* light;
};

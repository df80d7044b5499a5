#include "core/idcolour.h"

Vec3f idColour(uint32_t id)
{
    // The finaliser of a well-known 32-bit hash: a bijection, so distinct
    // ids stay distinct until the top byte is dropped.
    uint32_t h = id;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    uint32_t bytes = h & 0xffffffu;
    if (id != 0 && bytes == 0) bytes = (h >> 24) | 1u;
    return {float(bytes >> 16) / 255.0f, float((bytes >> 8) & 0xffu) / 255.0f, float(bytes & 0xffu) / 255.0f};
}

uint32_t idOfName(const char* name, uint32_t seed)
{
    uint32_t h = seed;
    for (const char* c = name ? name : ""; *c; ++c) {
        h ^= uint8_t(*c);
        h *= 16777619u;
    }
    return h;
}

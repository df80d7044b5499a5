// Objects prepared once before a render (bitmaps, vertex maps, sky models,
// shared objects). The scene collects them in an address-ordered set and runs
// each one's preparation once per render with the request bits gathered for
// it.
#pragma once

#include <cstdint>

class RaytraceInitable {
public:
    virtual ~RaytraceInitable() = default;
    // At least 1 on success.
    virtual int raytraceInit(uint32_t flags);
    virtual void raytraceExit(uint32_t flags);
};

// The object's own init flag word, carried beside the interface.
class RaytraceInitableFlags {
public:
    uint32_t initFlags = 0;
};

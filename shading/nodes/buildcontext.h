// What the shading builders compile with: the pool the built objects are
// copied into, the cache of objects compiled from shader nodes, and the
// shared neutral objects. Tags without shader nodes use only the pool and
// the fallbacks; the node graph compiles through the same context.
#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "core/autoobject.h"
#include "core/pool.h"

class Surface;

// Build-context flag: a fallback stood in for something that could not be built.
enum : uint32_t { BUILD_USED_FALLBACK = 0x10000 };

// Objects compiled from shader nodes, by node and kind, kept across builds
// so a node used by several tags is compiled once.
class MShaderCompileCache : public autoobject {
public:
    // The object compiled for the node as that kind, or null.
    void* find(const void* node, int32_t kind) const;
    // Remembers an object; false when memory ran out.
    bool insert(const void* node, int32_t kind, void* object);
    size_t count() const { return entries.size(); }
    void clear() { entries.clear(); }

private:
    struct Entry {
        const void* node;
        int32_t kind;
        void* object;
    };
    std::vector<Entry> entries;
};

class ShaderBuildContext {
public:
    // Built objects go into pool; the cache is counted while the context lives.
    ShaderBuildContext(MultiAllocator<char>& pool, MShaderCompileCache* cache);
    ~ShaderBuildContext();
    ShaderBuildContext(const ShaderBuildContext&) = delete;
    ShaderBuildContext& operator=(const ShaderBuildContext&) = delete;

    // Copies a value-built object into the pool; null when the pool is exhausted.
    template <class T>
    T* make(const T& value)
    {
        void* p = pool.allocate(sizeof(T), alignof(T) < 8 ? 8 : unsigned(alignof(T)));
        return p ? new (p) T(value) : nullptr;
    }

    // The surface of a tag that has neither a surface nor a node: direct light only.
    Surface* defaultSurface();
    // The shared black surface of this context.
    Surface* blackSurface();
    MShaderCompileCache* compileCache() const { return cache; }

    uint32_t flags = 0;

private:
    MultiAllocator<char>& pool;
    MShaderCompileCache* cache;
    Surface* black = nullptr;
};

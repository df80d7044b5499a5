/*
 * Remembers compiled objects by node and kind, and hands out two basic surfaces built in the
 * context's pool. The context takes a use of the cache on construction and gives it back on
 * destruction, so the cache outlives it.
 */
#include "shading/nodes/buildcontext.h"

#include "shading/surfaces/surfaces_basic.h"

void* MShaderCompileCache::find(const void* node, int32_t kind) const
{
    for (const Entry& e : entries)
        if (e.node == node && e.kind == kind) return e.object;
    return nullptr;
}

bool MShaderCompileCache::insert(const void* node, int32_t kind, void* object)
{
    try {
        for (Entry& e : entries)
            if (e.node == node && e.kind == kind) {
                // Replacing in place keeps one entry per node and kind, which lets find stop at
                // its first match.
                e.object = object;
                return true;
            }
        entries.push_back(Entry{node, kind, object});
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

ShaderBuildContext::ShaderBuildContext(MultiAllocator<char>& p, MShaderCompileCache* c) : pool(p), cache(c)
{
    if (cache) cache->retain();
}

ShaderBuildContext::~ShaderBuildContext()
{
    if (cache) cache->release();
}

Surface* ShaderBuildContext::defaultSurface()
{
    Surface* s = make(s_default(0xc000));
    if (!s) flags |= BUILD_USED_FALLBACK;
    return s;
}

Surface* ShaderBuildContext::blackSurface()
{
    if (!black) black = make(s_black());
    return black;
}

// The scene's GI cache file: what "fg save" writes and "fg load" reads.
#include "render/gicachefile.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/cextfs.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "engine/zinstance.h"
#include "gi/gicache.h"
#include "gi/illumtree.h"
#include "render/gipasses.h"
#include "render/photonscene.h"
#include "render/scene.h"

namespace {

GiCacheParts partsOf(Scene& scene)
{
    GiCacheParts p;
    p.tree = giTreeOf(scene);
    p.maps = giPhotonMapsOf(scene);
    p.holder = scene.holder();
    p.sss = giSssCacheOf(scene);
    return p;
}

// Closes and frees a stream the file layer handed out.
struct StreamCloser {
    void operator()(cext_stream* s) const { cextDisposeStream(s); }
};
using OpenStream = std::unique_ptr<cext_stream, StreamCloser>;

}  // namespace

namespace gicache {

int32_t save(Scene& scene, const char* name, uint8_t options)
{
    PGTextStream* log = scene.log();
    if (!name || !*name) {
        if (log) log->print("**! No GI file name given").endl(1);
        return 0;
    }
    zinstance* inst = scene.instance();
    // Written beside the old file and put in its place only when complete.
    OpenStream file(inst ? inst->openFile(name, "sb") : cextOpen(name, "sb"));
    auto* s = dynamic_cast<cext_object*>(file.get());
    if (!s || !s->isGood()) {
        if (log) log->print("**! Cannot create GI file '").print(name).print("'").endl(1);
        return 0;
    }
    if (log) log->print("*** Saving GI file '").print(name).print("' ...");
    errno = 0;
    if (!giCacheWrite(*s, partsOf(scene), options) || !cextFinish(file.release())) {
        const int error = errno;
        if (log)
            log->endl(1).print("**! Cannot write GI file '").print(name).print("': ")
                .print(error ? std::strerror(error) : "the writer gave up").endl(1);
        return 0;
    }
    if (log) log->endl(1).print("*** Saved GI file '").print(name).print("'").endl(1);
    return 1;
}

int32_t load(Scene& scene, const char* name, RenderView*, bool searched)
{
    PGTextStream* log = scene.log();
    if (!name) return 0;
    zinstance* inst = scene.instance();
    OpenStream file(inst && searched ? inst->openFile(name, nullptr) : cextOpen(name, "rb"));
    if (!file || !file->isGood()) {
        if (log) log->print("**! Global illumination file '").print(name).print("' not found").endl(1);
        return 0;
    }
    // From here on the file is there: one that cannot be read whole is damaged.

    auto* s = dynamic_cast<cext_object*>(file.get());
    cext_ram copy;
    if (!s) {
        // A stream that cannot seek (a remote file) is read whole first.
        std::vector<uint8_t> buf(65536);
        for (size_t n; (n = file->read(buf.data(), buf.size())) > 0;)
            if (copy.write(buf.data(), n) != n) {
                if (log) log->print("**! Cannot read GI file '").print(name).print("': out of memory").endl(1);
                return -1;
            }
        copy.setPosition(0);
        s = &copy;
    }
    // The freeing rule (render/gipasses.h): the read replaces what workers read.
    giStopReaders(scene);
    GiCacheParts parts = partsOf(scene);
    const int32_t r = giCacheRead(*s, parts, log, name);
    // What was loaded is not made again by the next render's passes: the
    // cache counts as prerendered, the energy grids as solved (the photon
    // maps and the subsurface cache are passed over while they hold data).
    if ((parts.loaded & GI_HUNK_IRRADIANCE) && parts.tree && parts.tree->recordCount() > 0) parts.tree->flags |= 1;
    if (parts.loaded & GI_HUNK_ENERGY) giNoteEnergyLoaded(scene, true);
    if (parts.loaded) giNoteCacheLoaded(scene);
    return r == 1 ? 1 : -1;
}

}  // namespace gicache

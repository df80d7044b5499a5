// The energy hunk of the GI cache file: per group its name, object count and
// the per-object data of the surfaces that keep some, all integers big-endian.
//
// Each group record is staged in memory whole before it is written (so its
// size needs no seek back) and read whole before it is parsed (so a record
// can never read beyond its own bytes, and a truncated stream fails cleanly).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/stream.h"
#include "raytrace/scene/sceneholder.h"
#include "raytrace/surface.h"

namespace {

// Reads exactly n bytes into a fresh memory stream in pieces, so a record
// claiming more than the stream holds fails when the data ends instead of
// asking for that much memory up front.
bool readRecord(cext_stream& in, uint64_t n, cext_ram& rec)
{
    std::vector<uint8_t> buf(65536);
    while (n) {
        size_t want = n < buf.size() ? size_t(n) : buf.size();
        size_t got = in.read(buf.data(), want);
        if (got != want) return false;
        if (rec.write(buf.data(), got) != got) return false;
        n -= got;
    }
    return rec.setPosition(0);
}

}  // namespace

bool SceneHolder::saveEnergy(cext_stream& out)
{
    for (ObjectHolder* g : groups) {
        if (!g->objectCount() || !g->objectCache.usedBytes()) continue;
        cext_ram rec;
        const char* name = g->name();
        rec.write(name, std::strlen(name) + 1);
        uint64_t n = g->objectCount();
        rec.writeU64(n);
        uint64_t i = 0;
        bool ok = true;
        g->forEachObject([&](ShapeObject* o) {
            if (ok && o->surface) {
                SurfaceStreamRecord ask{3, g, &rec, o};
                if (o->surface->streamData(ask) != 0) {
                    rec.writeU64(i);
                    SurfaceStreamRecord put{2, g, &rec, o};
                    if (o->surface->streamData(put) < 1) ok = false;
                }
            }
            ++i;
        });
        rec.writeU64(n);
        if (!ok || !rec.isGood()) return false;
        if (!out.writeU64(rec.size())) return false;
        if (out.write(rec.data(), rec.size()) != rec.size()) return false;
    }
    out.writeU64(0);
    return out.isGood();
}

// One group's record, read from its own bytes: the object count must be the
// group's, indices must grow and stay below it, every listed object's
// surface must read its data, and the record must end with the count.
bool SceneHolder::loadGroupRecord(ObjectHolder* g, cext_stream& rec)
{
    g->dropObjectCaches();
    uint64_t n = 0;
    if (!rec.readU64(n) || n != g->objectCount()) return false;
    MultiAllocatorIterator it;
    ShapeObject* o = g->objects.first(it) ? static_cast<ShapeObject*>(it.current()) : nullptr;
    uint64_t at = 0;
    bool first = true;
    uint64_t last = 0;
    for (;;) {
        uint64_t index = 0;
        if (!rec.readU64(index)) return false;
        if (index == n) break;
        if (index > n || (!first && index <= last)) return false;
        first = false;
        last = index;
        while (at < index && o) {
            o = static_cast<ShapeObject*>(it.advance());
            ++at;
        }
        if (!o || !o->surface) return false;
        SurfaceStreamRecord r{1, g, &rec, o};
        // Data a surface does not take would be read as the next index.
        if (o->surface->streamData(r) < 1) return false;
    }
    return true;
}

bool SceneHolder::loadEnergy(cext_stream& in)
{
    for (;;) {
        uint64_t size = 0;
        if (!in.readU64(size)) return false;
        if (size == 0) return true;
        cext_ram rec;
        if (!readRecord(in, size, rec)) return false;
        // The name ends inside the record.
        const uint8_t* bytes = rec.data();
        const void* nul = std::memchr(bytes, 0, rec.size());
        if (!nul) return false;
        size_t nameLen = size_t(static_cast<const uint8_t*>(nul) - bytes);
        std::string name(reinterpret_cast<const char*>(bytes), nameLen);
        rec.setPosition(nameLen + 1);
        ObjectHolder* g = nullptr;
        for (dlistel* c = groups.head; c && !g; c = c->next)
            if (name == static_cast<ObjectHolder*>(c->data)->name()) g = static_cast<ObjectHolder*>(c->data);
        if (!g) continue;  // a group this scene does not have: its record is skipped
        if (!loadGroupRecord(g, rec) || rec.tell() != rec.size()) {
            // No half-loaded tables stay behind.
            g->dropObjectCaches();
            return false;
        }
    }
}

/*
 * Saves the irradiance tree, photon maps, radiosity energy and subsurface cache as a chain of
 * tagged hunks, and loads them into whichever of those parts the caller supplies. Saving starts
 * with an unfinished mark and replaces it only after the last hunk is out, so the loader refuses a
 * broken save at its first tag. Loading hands each payload reader a bounded view of the same
 * stream, then compares the stream position with the hunk's end before the part counts as loaded.
 * View and stream share one position, so hunks are handled strictly one after another.
 */
#include "gi/gicache.h"

#include <cstdio>
#include <string>

#include "core/chunks.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "gi/illumtree.h"
#include "gi/photonmap.h"
#include "gi/sss.h"
#include "raytrace/scene/sceneholder.h"

namespace {

constexpr uint32_t kMagic = chunkTag("ZORV");
constexpr uint32_t kUnfinished = chunkTag("BAD_");
constexpr uint32_t kFormat = chunkTag("gisF");
constexpr uint32_t kIrradiance = chunkTag("IRGR");
constexpr uint32_t kPhotons = chunkTag("PHOT");
constexpr uint32_t kEnergy = chunkTag("NRGY");
constexpr uint32_t kSubsurface = chunkTag("SSSR");

// The part of a stream up to a hunk's end: reads stop there (a read that
// would pass it fails), and its length is that end.
class HunkView final : public cext_object {
public:
    // `end` is an absolute position in the base stream, not a size. The base is borrowed and must
    // outlive the view.
    HunkView(cext_object& base, uint64_t end) : base_(base), end_(end) {}
    bool isGood() override { return !failed_ && base_.isGood(); }
    void close() override { failed_ = true; }
    size_t read(void* buffer, size_t size) override
    {
        // Failure is sticky: after one short read nothing more is delivered, even if the caller
        // seeks back.
        if (failed_) return 0;
        const uint64_t at = base_.tell();
        // A position past the end gives 0 here instead of wrapping round. At 90 with the end at
        // 100, a read of 16 is cut to 10, returns 10 and marks the view failed.
        const uint64_t left = at < end_ ? end_ - at : 0;
        const size_t want = size > left ? size_t(left) : size;
        const size_t got = want ? base_.read(buffer, want) : 0;
        if (got != size) failed_ = true;
        return got;
    }
    size_t write(const void*, size_t) override { return 0; }
    // The end itself is a valid target, which is what passing over a whole hunk needs.
    bool setPosition(uint64_t p) override { return p <= end_ && base_.setPosition(p); }
    int seek(int64_t offset, int origin) override
    {
        // CEXT_SEEK_END counts from the hunk's end, in line with length(), not from the end of the
        // file.
        int64_t from = origin == CEXT_SEEK_CUR ? int64_t(base_.tell()) : origin == CEXT_SEEK_END ? int64_t(end_) : 0;
        const int64_t to = from + offset;
        return to >= 0 && setPosition(uint64_t(to)) ? 0 : -1;
    }
    uint64_t tell() override { return base_.tell(); }
    uint64_t length() override { return end_; }
    bool failed() const { return failed_; }

private:
    cext_object& base_;
    uint64_t end_;
    bool failed_ = false;
};

void tagText(uint32_t tag, char out[5])
{
    // Takes the highest byte first, so 0x49524752 gives "IRGR". Bytes outside printable ASCII
    // become '?', which keeps a damaged tag from garbling the log.
    for (int k = 0; k < 4; ++k) {
        const char c = char((tag >> (24 - 8 * k)) & 0xFF);
        out[k] = c >= 32 && c < 127 ? c : '?';
    }
    out[4] = 0;
}

}  // namespace

bool giCacheWrite(cext_object& s, const GiCacheParts& parts, uint8_t options)
{
    if (!s.writeU32(kUnfinished) || !s.writeU32(kFormat)) return false;
    ChunkWriter w;
    // The irradiance cache.
    if (!w.begin(&s, kIrradiance, 8)) return false;
    // A missing part still gets its hunk, here from an empty tree, because the reader accepts a
    // file only with all four hunks in it.
    FinalGatherSettings none;
    IllumTree empty(&none);
    bool ok = (parts.tree ? parts.tree : &empty)->writeHunk(s);
    if (!ok || !w.end()) return false;
    // The photon maps.
    if (!w.begin(&s, kPhotons, 8)) return false;
    if (parts.maps) {
        ok = parts.maps->writeHunk(s, (options & 1) != 0, parts.context);
    } else {
        PhotonMaps empty;
        ok = empty.writeHunk(s, false, nullptr);
    }
    if (!ok || !w.end()) return false;
    // Radiosity energy.
    if (!w.begin(&s, kEnergy, 8)) return false;
    ok = parts.holder ? parts.holder->saveEnergy(s) : s.writeU64(0);
    if (!ok || !w.end()) return false;
    // The subsurface cache.
    if (!w.begin(&s, kSubsurface, 8)) return false;
    ok = parts.sss ? parts.sss->writeHunk(s, (options & 2) != 0) : s.writeU8(0);
    if (!ok || !w.end()) return false;
    // The hunks are flushed before the mark changes, so an error that shows only now still leaves
    // the file marked unfinished. The stream must be seekable and must have started at position 0.
    s.flush();
    if (!s.isGood() || !s.setPosition(0) || !s.writeU32(kMagic)) return false;
    s.flush();
    return s.isGood();
}

int32_t giCacheRead(cext_object& s, GiCacheParts& parts, PGTextStream* log, const char* name)
{
    auto line = [log](const char* a, const char* b, const char* c) {
        if (log) log->print(a).print(b).print(c).endl(1);
    };
    const char* shown = name ? name : "";
    uint32_t magic = 0, format = 0;
    if (!s.readU32(magic) || magic != kMagic) {
        line("**! Bad file format (", shown, ").");
        return 0;
    }
    if (!s.readU32(format) || format != kFormat) {
        line("**! Bad file version (", shown, ").");
        return 0;
    }
    if (log) log->print("*** Loading GI file '").print(shown).print("' ...");
    // The loading line stays open until the load ends or a message comes.
    bool open = true;
    // Ends the open loading line once, before the first message. It dereferences log, so each call
    // has to stand behind a test of log.
    auto message = [&]() -> PGTextStream& {
        if (open) log->endl(1);
        open = false;
        return *log;
    };
    // The writer writes all four hunks: a file that ends before it has them
    // all, or in the middle of a hunk's head, was cut short.
    uint32_t seen = 0;
    constexpr uint32_t kAllHunks = GI_HUNK_IRRADIANCE | GI_HUNK_PHOTONS | GI_HUNK_ENERGY | GI_HUNK_SUBSURFACE;
    for (;;) {
        ChunkReader r;
        // The position is taken before the head is read, to tell a clean end from a partial head:
        // with a length of 100, a failed open at 100 is the end, one at 95 is a cut file.
        const uint64_t before = s.tell(), length = s.length();
        if (!r.open(&s, true, 8)) {
            if (seen != kAllHunks || before < length) {
                if (log) message().print("**! GI file truncated").endl(1);
                return 0;
            }
            if (log) message().print("*** Loaded GI file '").print(shown).print("'").endl(1);
            return 1;
        }
        char tag[5];
        tagText(r.tag(), tag);
        char size[24];
        std::snprintf(size, sizeof size, "%llu", static_cast<unsigned long long>(r.size()));
        if (r.endPosition() > length) {
            // The hunk's payload runs past the end of the file.
            if (log) message().print("**! GI file truncated (hunk ").print(tag).print("/").print(size).print(")").endl(1);
            return 0;
        }
        HunkView view(s, r.endPosition());
        bool ok = true;
        // Why a payload reader refused values it read (empty: it ran short).
        std::string damage;
        // A part the caller did not give is passed over.
        auto skipped = [&] { return view.setPosition(r.endPosition()); };
        switch (r.tag()) {
        case kIrradiance: ok = parts.tree ? parts.tree->readHunk(view, r.size()) : skipped(); break;
        case kEnergy: ok = parts.holder ? parts.holder->loadEnergy(view) : skipped(); break;
        case kPhotons: ok = parts.maps ? parts.maps->readHunk(view, parts.context, log, &damage) : skipped(); break;
        case kSubsurface: ok = parts.sss ? parts.sss->readHunk(view, r.size()) : skipped(); break;
        default:
            if (log) message().print("**! Unknown GI file hunk ").print(tag).print("/").print(size).endl(1);
            break;
        }
        if (!ok && !damage.empty()) {
            if (log) message().print("**! GI file damaged: hunk ").print(tag).print(" ").print(damage.c_str()).endl(1);
            return 0;
        }
        // A reader that stopped early or ran on is caught here. The difference is signed: stopping
        // at 480 in a hunk that ends at 500 prints -20.
        const uint64_t at = s.tell();
        if (at != r.endPosition()) {
            char diff[24];
            std::snprintf(diff, sizeof diff, "%d", int32_t(int64_t(at) - int64_t(r.endPosition())));
            if (log)
                message().print("**! Hunk ").print(tag).print("/").print(size).print(" misaligned (").print(diff)
                    .print(")").endl(1);
            r.skip();
            return 0;
        }
        // A reader that ran against the view's end stands exactly at the hunk's end and so passes
        // the position check; only the view's failed state gives it away.
        if (!ok || view.failed() || !s.isGood()) {
            if (log) message().print("**! GI file truncated").endl(1);
            return 0;
        }
        // `seen` counts hunks present in the file, also those passed over, and decides whether the
        // file is complete; `parts.loaded` takes only hunks that had a part to go to.
        switch (r.tag()) {
        case kIrradiance: seen |= GI_HUNK_IRRADIANCE; break;
        case kPhotons: seen |= GI_HUNK_PHOTONS; break;
        case kEnergy: seen |= GI_HUNK_ENERGY; break;
        case kSubsurface: seen |= GI_HUNK_SUBSURFACE; break;
        default: break;
        }
        switch (r.tag()) {
        case kIrradiance: parts.loaded |= parts.tree ? uint32_t(GI_HUNK_IRRADIANCE) : 0u; break;
        case kPhotons: parts.loaded |= parts.maps ? uint32_t(GI_HUNK_PHOTONS) : 0u; break;
        case kEnergy: parts.loaded |= parts.holder ? uint32_t(GI_HUNK_ENERGY) : 0u; break;
        case kSubsurface: parts.loaded |= parts.sss ? uint32_t(GI_HUNK_SUBSURFACE) : 0u; break;
        default: break;
        }
    }
}

/*
 * Mounts the resource archive as entries of a volume and stacks the filters that read or write
 * scrambled and deflated data. Mounting makes the volume, registers the built-in table, then maps
 * the file, tests its checksum and walks its entries, whose data pointers lead straight into the
 * mapping. Mount and unmount share gMapping and gVolume without a lock, so their calls must not
 * overlap. The scrambler sits below the inflater and ties its keystream to the source position.
 */
#include "core/rsrcarchive.h"

#include <cstring>
#include <new>
#include <vector>

#include "core/cextfs.h"
#include "core/mappedfile.h"
#include "core/strings.h"
#include "core/zipstream.h"

// Generated at configure time from resources/SpectrumMatch.dat (tools/CMakeLists.txt).
#include "core/spectrummatch_data.inc"

// 81 wavelengths 5 nm apart, three floats of 4 bytes each: 81 * 3 * 4 = 972.
static_assert(sizeof(kSpectrumMatchBytes) == 972, "243 big-endian floats: x, y, z at 380..780 nm");

namespace {

const char* const kVolumeName = "zRomDisk";
const char* const kArchiveName = "zorv3_rsrc.za";
const char* const kSpectrumMatchName = "SpectrumMatch.dat";

// Process-wide mount state: the mapping and the volume its entries were registered on (counted).
MappedFile* gMapping = nullptr;
// Holds a counted reference. A successful mount leaves both globals set, a rejected archive leaves
// both null.
cextDir* gVolume = nullptr;

// Works byte by byte, so p needs no alignment. The casts come before the shifts because a first
// byte of 128 or more would not fit a signed int shifted by 24.
uint32_t be32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint64_t be64(const uint8_t* p) { return (uint64_t(be32(p)) << 32) | be32(p + 4); }

// The range is half open: the byte just past the mapping does not belong to it.
bool inMapping(const void* data)
{
    if (!gMapping || !gMapping->data()) return false;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    const uint8_t* base = static_cast<const uint8_t*>(gMapping->data());
    return p >= base && p < base + gMapping->size();
}

// Removes the entries of `volume` whose bytes lie in the mapping, so that none of them can be
// opened once the mapping is gone.
void removeMappedEntries(cextDir* volume)
{
    if (!volume || !gMapping) return;
    // Entries are collected first and removed afterwards, so the cursor never walks a list that is
    // changing.
    std::vector<cextDirEntry*> doomed;
    cextDirEntry* cursor = nullptr;
    for (cextDirEntry* e = volume->firstEntry(cursor); e; e = volume->nextEntry(cursor)) {
        // The built-in table is a ROM entry too, but its bytes lie outside the mapping, so it
        // stays on the volume.
        const cextRomFileEntry* rom = e->asDir() ? nullptr : dynamic_cast<const cextRomFileEntry*>(e);
        if (rom && inMapping(rom->data())) doomed.push_back(e);
    }
    for (cextDirEntry* e : doomed) volume->removeEntry(e);
}

void forgetVolume()
{
    if (gVolume) {
        cextDir* v = gVolume;
        // The global is cleared before the release, so it never points at a volume that release
        // may have destroyed.
        gVolume = nullptr;
        v->release();
    }
}

}  // namespace

const void* builtinSpectrumMatch(uint64_t* size)
{
    if (size) *size = sizeof(kSpectrumMatchBytes);
    return kSpectrumMatchBytes;
}

// ---------------------------------------------------------------------------
// Registering an archive block

bool cextDir::addArchive(const void* block, uint64_t length)
{
    const uint8_t* base = static_cast<const uint8_t*>(block);
    if (!base && length > 0) return false;
    std::vector<cextDirEntry*> added;
    bool ok = true;
    uint64_t pos = 0;
    // A tail of kArchiveTailBytes or less holds no entry (the checksum padding lives there).
    while (length - pos > kArchiveTailBytes) {
        const uint8_t* h = base + pos;
        const uint64_t remain = length - pos;
        const uint32_t flags = be32(h + 4);
        // The header layout depends on the flags, so an unknown flag bit rejects the whole block.
        if (be32(h) != kArchiveEntryTag || (flags & ~(kArchiveFlagScrambled | kArchiveFlagDeflated)) != 0) {
            ok = false;
            break;
        }
        // A scrambled entry has its 4-byte key at offset 8, which moves the size to 12 and the
        // name to 20; without a key they are at 8 and 16.
        const uint64_t sizeField = (flags & kArchiveFlagScrambled) ? 12 : 8;
        const uint64_t nameStart = sizeField + 8;
        if (nameStart >= remain) {  // the header does not even reach its name
            ok = false;
            break;
        }
        const uint32_t key = (flags & kArchiveFlagScrambled) ? be32(h + 8) : 0;
        const uint64_t size = be64(h + sizeField);
        const char* name = reinterpret_cast<const char*>(h + nameStart);
        // The search stops at the end of the block, so an unterminated name is rejected instead of
        // being read past the end.
        const void* nul = std::memchr(name, 0, size_t(remain - nameStart));
        if (!nul) {
            ok = false;
            break;
        }
        const size_t nameLength = size_t(static_cast<const char*>(nul) - name);
        const uint64_t header = archiveHeaderLength(nameLength, flags);
        // Both tests subtract from what is left, so a huge size cannot wrap around.
        if (header > remain || size > remain - header) {
            ok = false;
            break;
        }
        cextDirEntry* entry = addRomFile(name, h + header, size, flags, key);
        if (!entry) {
            ok = false;
            break;
        }
        added.push_back(entry);
        // The tests above keep header + size within remain, so pos never passes length and the
        // subtraction in the loop condition cannot wrap.
        pos += header + size;
    }
    if (!ok) {
        // Their bytes lie in a block the caller is about to release.
        for (cextDirEntry* e : added) removeEntry(e);
    }
    return ok;
}

// ---------------------------------------------------------------------------
// Mount

MappedFile* mapResourceArchive(const char* path, cextDir* volume)
{
    if (!path || !volume) return nullptr;
    MappedFile* m = new (std::nothrow) MappedFile();
    if (!m) return nullptr;
    // The order matters: the checksum covers the whole file before any header is parsed, and
    // registration comes last, so a failure at an earlier step has no entries to take back.
    if (!m->open(path, false, 0) || !m->data() || m->size() == 0 ||
        archiveChecksum(archiveChecksumStart(), m->data(), size_t(m->size())) != archiveChecksumGuard() ||
        !volume->addArchive(m->data(), m->size())) {
        m->close();
        delete m;
        return nullptr;
    }
    return m;
}

int32_t mountResourceArchive(const char* libraryDirectory)
{
    cextfsm* fs = static_cast<cextfsm*>(cextfsModule());
    cextDir* root = fs ? fs->root() : nullptr;
    if (!root) return 0;

    // A new volume replaces an older one of the same name.
    cextDir* volume = root->makeDir(kVolumeName);
    if (!volume) return -1;
    volume->setFlags(volume->flags() | cextDirEntryWithName::FLAG_HIDDEN);
    uint64_t builtinSize = 0;
    const void* builtin = builtinSpectrumMatch(&builtinSize);
    // Registered before the archive, so the table is available even when the steps below fail.
    volume->addRomFile(kSpectrumMatchName, builtin, builtinSize, 0, 0);

    // Drops the reference to the volume of an earlier mount before the new one is counted and
    // stored.
    forgetVolume();
    volume->retain();
    gVolume = volume;

    if (gMapping) {
        // Mounted before: the new volume gets the entries of the archive already mapped.
        if (volume->addArchive(gMapping->data(), gMapping->size())) return 1;
        // This also drops the old mapping, so a later mount opens the file afresh.
        unmountResourceArchive();
        return -1;
    }
    OwnedString path;
    if (libraryDirectory && *libraryDirectory) {
        path.assign(libraryDirectory);
        // The directory normally ends with its separator; tolerate one that does not.
        if (path.c_str()[path.length() - 1] != '/') path.append("/");
    }
    path.append(kArchiveName);
    gMapping = mapResourceArchive(path.c_str(), volume);
    if (!gMapping) {
        // With gMapping null no entry is removed; this just gives up the reference, and the
        // built-in entry stays registered.
        unmountResourceArchive();
        return -1;
    }
    return 1;
}

void unmountResourceArchive()
{
    // Must run while gMapping is still set, because entries are recognised by their address within
    // the mapping.
    removeMappedEntries(gVolume);
    forgetVolume();
    if (gMapping) {
        gMapping->close();
        delete gMapping;
        gMapping = nullptr;
    }
}

// ---------------------------------------------------------------------------
// Entry filters

cext_stream* wrapEntryFilters(cext_object* stream, uint32_t flags, int32_t mode, uint32_t key, int32_t level)
{
    if (!stream) return nullptr;
    // Tested before any filter is made, so a null result leaves the stream unwrapped and still the
    // caller's.
    if ((flags & kArchiveFlagDeflated) && !attachedZlib()) return nullptr;
    cext_object* s = stream;
    // The scrambler goes on first and ends up next to the raw bytes: reading descrambles and then
    // inflates, writing deflates and then scrambles. With no flags the stream itself comes back.
    if (flags & kArchiveFlagScrambled) s = new cext_ocrypt(s, key);
    if (flags & kArchiveFlagDeflated) {
        if (mode == cext_szip::MODE_READ)
            s = new cext_sozip(s, cext_szip::MODE_READ, -1);
        else
            s = new cext_sozip(s, mode, level);
    }
    return s;
}

// Unlike wrapEntryFilters, this takes over raw even on failure and disposes of it.
cext_stream* cextWrapRomFilters(cext_object* raw, uint32_t flags, uint32_t key)
{
    cext_stream* s = wrapEntryFilters(raw, flags, cext_szip::MODE_READ, key, -1);
    if (!s) cextDisposeStream(raw);
    return s;
}

// ---------------------------------------------------------------------------
// Scramblers

cext_scrypt::cext_scrypt(cext_stream* source, uint32_t key) : m_source(source) { m_keystream.reset(key); }

size_t cext_scrypt::read(void* buffer, size_t size)
{
    if (!m_source || !m_open) return 0;
    const size_t got = m_source->read(buffer, size);
    // The keystream advances by the bytes actually read, so a short read keeps both in step.
    m_keystream.apply(static_cast<uint8_t*>(buffer), got);
    return got;
}

size_t cext_scrypt::write(const void* buffer, size_t size)
{
    if (!m_source || !m_open) return 0;
    const uint8_t* in = static_cast<const uint8_t*>(buffer);
    // The caller's buffer is const, so scrambling happens in a copy, piece by piece: 10000 bytes
    // go out as 4096, 4096 and 1808.
    uint8_t piece[4096];
    for (size_t done = 0; done < size;) {
        const size_t n = size - done < sizeof piece ? size - done : sizeof piece;
        std::memcpy(piece, in + done, n);
        m_keystream.apply(piece, n);
        // After a short write the keystream is ahead of the source, so the stream closes. The
        // result counts whole pieces and leaves out what the source took of the last one.
        if (m_source->write(piece, n) != n) {
            close();
            return done;
        }
        done += n;
    }
    return size;
}

// m_inner uses the same source without counting it; the reference held by the base keeps it alive.
cext_ocrypt::cext_ocrypt(cext_object* source, uint32_t key)
    : cext_opipe_n<cext_object>(source), m_inner(source, key), m_key(key)
{
}

cext_ocrypt::~cext_ocrypt() = default;

bool cext_ocrypt::syncTo(uint64_t position)
{
    // Refuses a position whose sum with the key would overflow 64 bits.
    if (position > ~uint64_t(0) - m_key) return false;
    ScrambleKeystream& ks = m_inner.keystream();
    const uint64_t target = uint64_t(m_key) + position;
    // With key 100 and position 50 the target is byte 150: a keystream at 120 skips 30 bytes, one
    // at 200 is reset to 150, and one already there is left alone, as in sequential access.
    if (ks.position() < target)
        ks.discard(target - ks.position());
    else if (ks.position() > target)
        ks.reset(target);
    return true;
}

size_t cext_ocrypt::read(void* buffer, size_t size)
{
    if (!m_source || !isGood()) return 0;
    const uint64_t position = m_source->tell();
    // Nothing to read past the end; skipping the keystream there could take forever.
    if (position >= m_source->length() || !syncTo(position)) return 0;
    return m_inner.read(buffer, size);
}

size_t cext_ocrypt::write(const void* buffer, size_t size)
{
    // Unlike read, there is no test against the length, since a write at the end extends the
    // source.
    if (!m_source || !isGood() || !syncTo(m_source->tell())) return 0;
    return m_inner.write(buffer, size);
}

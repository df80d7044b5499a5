// The resource archive and the stream scrambler.
//
// The engine's data files travel in zorv3_rsrc.za beside the engine library. At start the
// archive is mapped whole, its checksum tested and its entries registered as read-only files of
// the hidden volume "zRomDisk" in the file system tree, so readers open
// "cextfs:zRomDisk/<name>". The entries are never copied: opening one stacks the filters its
// flags ask for (descrambling, then inflating) on a memory stream over the mapped bytes. The
// built-in "SpectrumMatch.dat" (CIE 1931 2-degree observer, 243 big-endian floats) is registered
// before the archive and wins lookups, so it is there even when the archive is not.
//
// The on-disk layout, the checksum and the keystream live in core/rsrcformat.h, shared with the
// archive tool.
//
// Mount and unmount run on the thread that starts and stops the engine. Entries may be opened
// from any thread meanwhile: the mapping is read-only and each open has its own streams.
#pragma once

#include <cstdint>

#include "core/rsrcformat.h"
#include "core/stream.h"

class cextDir;
class MappedFile;

// Mounts the volume and the archive found in `libraryDirectory` (null or empty: the current
// directory). 1 mounted, -1 archive missing or rejected (the built-in entry stays registered),
// 0 when the file system has no root directory.
int32_t mountResourceArchive(const char* libraryDirectory);
// Takes the archive's entries off the volume, unmaps the archive and forgets it. Streams
// already opened on archive entries must be gone before.
void unmountResourceArchive();
// Maps `path`, tests its checksum and registers its entries on `volume`; null when any step
// fails (nothing stays registered then). The mapping is the caller's.
MappedFile* mapResourceArchive(const char* path, cextDir* volume);

// Stacks the filters an entry's flags ask for on `stream`: the scrambler
// (kArchiveFlagScrambled), then the length-prefixed inflater/deflater
// (kArchiveFlagDeflated) in `mode` (1 read, else write at `level`). Null
// when deflate is asked for and no zlib module is attached; the stream is then still the
// caller's.
cext_stream* wrapEntryFilters(cext_object* stream, uint32_t flags, int32_t mode, uint32_t key, int32_t level);

// The built-in table: 972 bytes.
const void* builtinSpectrumMatch(uint64_t* size);

// XORs every byte that passes with the keystream, starting at keystream byte `key`. Does not
// count its source and cannot seek.
class cext_scrypt : public cext_stream {
public:
    cext_scrypt(cext_stream* source, uint32_t key);

    size_t read(void* buffer, size_t size) override;
    size_t write(const void* buffer, size_t size) override;

    ScrambleKeystream& keystream() { return m_keystream; }

private:
    cext_stream* m_source;
    ScrambleKeystream m_keystream;
};

// The scrambler over a seekable object (counted): byte q of the source pairs with keystream
// byte key + q wherever it is read or written, so a scrambled entry reads at any position.
class cext_ocrypt : public cext_opipe_n<cext_object> {
public:
    cext_ocrypt(cext_object* source, uint32_t key);
    ~cext_ocrypt() override;

    size_t read(void* buffer, size_t size) override;
    size_t write(const void* buffer, size_t size) override;

    uint32_t key() const { return m_key; }

private:
    // Brings the keystream to the byte that pairs with source position `position`.
    bool syncTo(uint64_t position);

    cext_scrypt m_inner;
    uint32_t m_key;
};

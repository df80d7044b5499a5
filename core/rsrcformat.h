// The resource archive's on-disk rules, compiled once and shared by the engine's mount and the
// archive tool (tools/zorvpack.cpp), so the two can never disagree:
// - the entry layout ("ZAFE" tag, flags, optional key, 64-bit size, even-padded name, data;
//   all integers big-endian);
// - the whole-file checksum that an archive must hit (the tool appends at most
//   kArchiveTailBytes bytes of padding after the last entry to reach the guard value; the
//   entry parser never reads a tail that short);
// - the scrambler's keystream.
// The checksum start and guard and the scrambler's seed and generator constants are build
// settings (CMake cache variables ZORV_ARCHIVE_* and ZORV_SCRAMBLE_*, see tools/CMakeLists.txt),
// passed as definitions to the one source file that uses them.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kArchiveEntryTag = 0x5A414645u;  // "ZAFE" read as a big-endian integer
constexpr uint32_t kArchiveFlagScrambled = 1u;      // the stored bytes are XORed with the keystream
constexpr uint32_t kArchiveFlagDeflated = 2u;       // 64-bit length, then a zlib stream
constexpr size_t kArchiveTailBytes = 16;            // a tail this short holds no entry

// Header length of an entry: tag, flags, [key,] size, then the name, its 0 byte and one more 0
// byte when needed to make the name field even.
uint64_t archiveHeaderLength(size_t nameLength, uint32_t flags);

uint32_t archiveChecksumStart();
uint32_t archiveChecksumGuard();
// Mixes `n` bytes into a running checksum.
uint32_t archiveChecksum(uint32_t state, const void* data, size_t n);
// Bytes that, appended to data whose checksum is `state`, bring the checksum to the guard.
// Answers how many (at most kArchiveTailBytes), 0 when no padding was found.
size_t archiveChecksumPadding(uint32_t state, uint8_t out[kArchiveTailBytes]);

// The scrambler's keystream: RANMAR's lagged-Fibonacci step run exactly in 24-bit fixed point
// (units of 2^-24) with the archive's own constants; each value becomes one 32-bit word whose
// bytes are used least significant first. Byte number p of the stream is the same wherever it
// is drawn, so reset(p) is how a reader jumps to a position.
class ScrambleKeystream {
public:
    ScrambleKeystream();  // at byte 0

    // Starts again from the fixed seed and discards `position` bytes.
    void reset(uint64_t position);
    uint8_t next();
    void discard(uint64_t count);
    // XORs `n` bytes with the next n keystream bytes.
    void apply(uint8_t* data, size_t n);
    // Bytes drawn since the last reset (reset's discards included).
    uint64_t position() const { return m_position; }

private:
    uint32_t nextWord();

    int32_t m_u[98];  // lagged values, 1-based, in 2^-24 units
    int32_t m_i, m_j;
    int32_t m_c, m_cd, m_cm;
    uint32_t m_word;  // current word, already shifted past its used bytes
    uint32_t m_left;  // bytes of m_word not yet used (0 to 3)
    uint64_t m_position;
};

// Chunked files: the system's own binary cache files are sequences of chunks, each an optional
// 4-character tag (a big-endian 32-bit value, first character first), a big-endian size of
// `width` bytes (8 unless the user chooses 1 to 8) and the data. The size counts the bytes
// behind the size field up to the chunk's end, nested chunks included.
//
// Both records are plain values on the caller's stack; the stream is not counted and must
// outlive them. Writing needs a stream that can go back (tell/setPosition) to patch the size.
#pragma once

#include <cstdint>

class cext_object;

// Four characters as the chunk tag value: chunkTag("IRGR").
constexpr uint32_t chunkTag(const char (&t)[5])
{
    return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) | (uint32_t(uint8_t(t[2])) << 8) |
           uint32_t(uint8_t(t[3]));
}

class ChunkWriter {
public:
    // Writes the tag (when not 0) and a size placeholder. Width 0 means 8; a width above 8 is
    // refused (the stream is closed, false).
    bool begin(cext_object* stream, uint32_t tag, int32_t width = 0);
    // Patches the size and returns to the end. A size that does not fit the width is refused:
    // the stream is closed and the result is false, rather than a size that lost its high bytes.
    bool end();

    uint64_t sizePosition() const { return m_sizePosition; }

private:
    uint64_t m_sizePosition = 0;
    cext_object* m_stream = nullptr;
    int32_t m_width = 8;
};

class ChunkReader {
public:
    // Reads the tag (when `readTag`) and the size. Width 0 means 8; a width above 8 is refused
    // (stream closed). After a failed read the data position is 0 and the stream is closed.
    bool open(cext_object* stream, bool readTag, int32_t width = 0);
    // True while the stream is good and its position lies before the chunk's end, so a reader
    // that went past the end of a damaged chunk stops instead of looping.
    bool hasMore() const;
    // Goes to the chunk's end.
    bool skip();

    uint32_t tag() const { return m_tag; }
    uint64_t size() const { return m_size; }
    uint64_t dataPosition() const { return m_dataPosition; }
    // The position behind the chunk (saturated, never wraps).
    uint64_t endPosition() const;

private:
    uint64_t m_dataPosition = 0;
    cext_object* m_stream = nullptr;
    uint64_t m_size = 0;
    uint32_t m_tag = 0;
    int32_t m_width = 8;
};

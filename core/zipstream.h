// Compression: the `zlib` module (slot 8 of the module table) and the deflate stream filters.
//
// Conventions
// - Everything that compresses goes through the module of the attached module table
//   (zlibModule()); a filter cannot be built while that slot is empty. The module wraps Debian's
//   zlib: one-call compress/uncompress and incremental deflate/inflate streams.
// - cext_szip inflates what it reads from its source (mode 1) or deflates what is written to it
//   (mode 2). cext_sozip is the same with the uncompressed length as an 8-byte big-endian
//   number in front of the zlib stream.
// - A writer's flush() is a sync flush: everything written so far reaches the source as complete
//   deflate blocks and later writes still belong to the same stream. The stream is finished
//   (Z_FINISH) only by close() or the destructor.
// - Positions and lengths of a filter count uncompressed bytes. A reading filter repositions
//   forward by reading and backward by starting again at the compressed data's beginning.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/module.h"
#include "core/stream.h"

struct z_stream_s;

// Byte position and length of a stream that can only go forward, and the way back to its
// beginning (shared by the deflate filters and the network transfers).
class CextBytesCounter {
public:
    CextBytesCounter() : m_position(0), m_length(-1) {}
    virtual ~CextBytesCounter();

    // Starts the transfer again from the beginning; the position becomes 0.
    virtual void restart() = 0;

    uint64_t bytesPosition() const { return m_position; }
    int64_t knownLength() const { return m_length; }  // -1 while unknown

protected:
    uint64_t m_position;
    int64_t m_length;
};

// Flush modes of zlibm::run.
enum : int32_t {
    ZLIB_RUN_NO_FLUSH = 0,
    ZLIB_RUN_FINISH = 1,  // the final calls of a deflate stream
    ZLIB_RUN_SYNC = 2,    // emit everything so far without ending the stream
};

class zlibm : public module {
public:
    void release() override;
    const char* name() override;  // "zlib"
    const char* info(char* buffer) override;

    // The library's one-call forms; zlib result codes are returned unchanged. The destination
    // length is in/out.
    virtual int32_t uncompress(void* dest, uint32_t* destLength, const void* source, uint32_t sourceLength);
    // Negative levels mean the default level, levels above 9 mean 9.
    virtual int32_t compress(void* dest, uint32_t* destLength, const void* source, uint32_t sourceLength,
                             int32_t level);
    // A stream for compression at `level` or for decompression; null when zlib refuses.
    virtual z_stream_s* createStream(bool deflate, int32_t level);
    virtual void endStream(z_stream_s* stream, bool deflate);
    virtual int32_t setInput(z_stream_s* stream, const void* data, uint32_t length);  // 1
    // One call of deflate or inflate into `output`; answers the bytes produced. `flush` is one of
    // ZLIB_RUN_*; `result`, when given, receives zlib's result code.
    virtual uint32_t run(z_stream_s* stream, bool deflate, void* output, uint32_t capacity, int32_t flush,
                         int32_t* result = nullptr);
    virtual uint32_t pendingInput(z_stream_s* stream);  // input bytes not yet consumed
};

// The module of slot 8; register it with setModuleCreator(moduleSlotZlib, createZlibModule).
module* createZlibModule();
// The attached table's zlib module, null when there is none.
zlibm* attachedZlib();

class cext_szip : public cext_opipe_n<cext_object>, public CextBytesCounter {
public:
    enum : int32_t { MODE_READ = 1, MODE_WRITE = 2 };
    static constexpr size_t BUFFER_SIZE = 32768;

    // `level` only matters for writing: -1 default, 0 to 9.
    cext_szip(cext_object* source, int32_t mode, int32_t level);
    ~cext_szip() override;

    // Counts the source and starts a new zlib stream at its current position.
    void setSource(cext_object* source);

    void close() override;
    size_t read(void* buffer, size_t size) override;
    size_t readChunk(void* buffer, size_t size) override;
    size_t write(const void* buffer, size_t size) override;
    void flush() override;
    bool setPosition(uint64_t position) override;
    // Positions on this stream, not the source's: the generic origin rule.
    int seek(int64_t offset, int origin) override { return cext_object::seek(offset, origin); }
    uint64_t tell() override;
    uint64_t length() override;
    void restart() override;

    int32_t mode() const { return m_mode; }

protected:
    // Ends a writer's zlib stream (Z_FINISH) and pushes its last bytes to the source.
    bool finish();
    bool writeOut(uint32_t produced);

    z_stream_s* m_stream;  // null before the first start, after the end or when zlib refused
    zlibm* m_zlib;
    uint64_t m_start;      // the source's position where the compressed data begins
    int32_t m_mode;
    int32_t m_level;
    bool m_finished;       // writer: Z_FINISH done; reader: end of the zlib stream seen
    bool m_outputFull;     // reader: the last inflate filled its output, zlib may hold more
    uint8_t m_buffer[BUFFER_SIZE];
};

class cext_sozip : public cext_szip {
public:
    // Reading takes the length from the 8-byte header; writing puts a placeholder there that
    // close() replaces with the uncompressed byte count.
    cext_sozip(cext_object* source, int32_t mode, int32_t level);
    ~cext_sozip() override;

    // Writer: finishes the zlib stream, patches the length and leaves the source at the end of
    // what was written, so the caller can go on writing behind it.
    void close() override;
};

// Growable byte storage of a command stream. The block is reused from
// statement to statement: clearing the used size keeps the capacity, so a run
// of small commands allocates only while the largest one is first written.
#ifndef ZORV_CLIENT_BYTEBUFFER_H
#define ZORV_CLIENT_BYTEBUFFER_H

#include <stddef.h>
#include <stdint.h>

namespace Zorv {

class ByteBuffer {
public:
    ByteBuffer() = default;
    ~ByteBuffer();
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    // Grows the block to hold at least n bytes (capacity starts at 16 and
    // doubles); false when that cannot be allocated.
    bool reserve(size_t n);
    // Pads with zero bytes up to the next multiple of n (a power of two),
    // counted from the start of the stream.
    bool align(size_t n);
    bool append(const void* bytes, size_t n);
    bool appendByte(uint8_t byte);
    // Overwrites n bytes at offset; only inside the used part.
    bool overwrite(size_t offset, const void* bytes, size_t n);
    void setUsed(size_t n) { used_ = n <= capacity_ ? n : used_; }
    void clear();

    const uint8_t* data() const { return data_; }
    size_t used() const { return used_; }
    size_t capacity() const { return capacity_; }

private:
    uint8_t* data_ = nullptr;
    size_t capacity_ = 0;
    size_t used_ = 0;
};

}  // namespace Zorv

#endif

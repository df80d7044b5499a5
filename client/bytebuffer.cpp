/*
 * Keeps one malloc'ed block and a used size in it. Appending and aligning both ask reserve for
 * room before they move used_, so a failed allocation leaves the content and its size as they
 * were. Emptying through clear gives the block back.
 */
#include "client/bytebuffer.h"

#include <stdlib.h>
#include <string.h>

namespace Zorv {

ByteBuffer::~ByteBuffer() { free(data_); }

bool ByteBuffer::reserve(size_t n) {
    if (n <= capacity_) return data_ != nullptr || n == 0;
    size_t cap = capacity_ ? capacity_ : 16;
    while (cap < n) {
        // Stops before the doubling could wrap around size_t.
        if (cap > SIZE_MAX / 2) return false;
        cap *= 2;
    }
    // malloc gives at least 8-byte alignment, which the cells and doubles need.
    uint8_t* block = static_cast<uint8_t*>(malloc(cap));
    if (!block) return false;
    if (used_) memcpy(block, data_, used_);
    free(data_);
    data_ = block;
    capacity_ = cap;
    return true;
}

bool ByteBuffer::align(size_t n) {
    // For n = 8 and used_ = 13 this is (8 - 5) & 7 = 3; the outer mask turns a full n into 0.
    size_t pad = (n - (used_ & (n - 1))) & (n - 1);
    if (!pad) return reserve(used_);
    if (!reserve(used_ + pad)) return false;
    // Zeroed pads make equal statements byte-identical.
    memset(data_ + used_, 0, pad);
    used_ += pad;
    return true;
}

bool ByteBuffer::append(const void* bytes, size_t n) {
    if (n > SIZE_MAX - used_ || !reserve(used_ + n)) return false;
    if (n) memcpy(data_ + used_, bytes, n);
    used_ += n;
    return true;
}

bool ByteBuffer::appendByte(uint8_t byte) { return append(&byte, 1); }

bool ByteBuffer::overwrite(size_t offset, const void* bytes, size_t n) {
    if (!data_ || offset > used_ || n > used_ - offset) return false;
    memcpy(data_ + offset, bytes, n);
    return true;
}

void ByteBuffer::clear() {
    free(data_);
    data_ = nullptr;
    capacity_ = used_ = 0;
}

}  // namespace Zorv

// cext_ram and cext_text_string: streams over memory blocks.
#include <cstdlib>
#include <cstring>

#include "core/stream.h"

cext_ram::cext_ram()
    : m_block(nullptr), m_position(0), m_size(0), m_capacity(0), m_owned(false), m_readOnly(false)
{
}

cext_ram::cext_ram(void* block, size_t size, bool owned)
    : m_block(static_cast<uint8_t*>(block)),
      m_position(0),
      m_size(block ? size : 0),
      m_capacity(block ? size : 0),
      m_owned(owned && block),
      m_readOnly(false)
{
}

cext_ram::~cext_ram()
{
    if (m_owned)
        std::free(m_block);
}

size_t cext_ram::read(void* buffer, size_t size)
{
    if (m_position >= m_size || size == 0)
        return 0;
    const uint64_t left = m_size - m_position;
    const size_t n = left < size ? size_t(left) : size;
    std::memcpy(buffer, m_block + m_position, n);
    m_position += n;
    return n;
}

// Makes room for `end` bytes: the capacity doubles (plus 2) until it exceeds the end. A
// borrowed block is copied and left as it was; a read-only one is copied even without growth.
bool cext_ram::growFor(uint64_t end)
{
    uint64_t cap = m_capacity;
    while (cap <= end) {
        if (cap > (uint64_t(SIZE_MAX) - 2) / 2)
            return false;
        cap = 2 * cap + 2;
    }
    if (cap > SIZE_MAX)
        return false;
    uint8_t* block = static_cast<uint8_t*>(std::malloc(size_t(cap)));
    if (!block)
        return false;
    if (m_size)
        std::memcpy(block, m_block, m_size);
    if (m_owned)
        std::free(m_block);
    m_block = block;
    m_capacity = size_t(cap);
    m_owned = true;
    m_readOnly = false;
    return true;
}

size_t cext_ram::write(const void* buffer, size_t size)
{
    if (size == 0 || m_position > uint64_t(SIZE_MAX) - size)
        return 0;
    const uint64_t end = m_position + size;
    if ((end >= m_capacity || m_readOnly) && !growFor(end))
        return 0;
    if (!isGood())
        return 0;
    // Bytes between the old end and a position set beyond it read as zeros, not old heap.
    if (m_position > m_size)
        std::memset(m_block + m_size, 0, size_t(m_position - m_size));
    std::memcpy(m_block + m_position, buffer, size);
    m_position = end;
    if (m_position > m_size)
        m_size = size_t(m_position);
    return size;
}

bool cext_ram::setPosition(uint64_t position)
{
    m_position = position;
    return true;
}

// The C runtime's meaning of the origins; a position before the start fails and leaves the
// position alone.
int cext_ram::seek(int64_t offset, int origin)
{
    int64_t base;
    switch (origin) {
    case CEXT_SEEK_SET:
        base = 0;
        break;
    case CEXT_SEEK_CUR:
        if (m_position > uint64_t(INT64_MAX))
            return -1;
        base = int64_t(m_position);
        break;
    case CEXT_SEEK_END:
        base = int64_t(m_size);
        break;
    default:
        return -1;
    }
    if (offset < 0 ? offset < -base : offset > INT64_MAX - base)
        return -1;
    m_position = uint64_t(base + offset);
    return 0;
}

uint64_t cext_ram::tell() { return m_position; }

uint64_t cext_ram::length() { return m_size; }

// ---------------------------------------------------------------------------

cext_text_string::cext_text_string(const char* text)
    : cext_ram(const_cast<char*>(text), text ? std::strlen(text) : 0, false)
{
    markReadOnly();
}

bool cext_text_string::writeFloat(float v) { return printFloat(v, true, 5); }

bool cext_text_string::writeU64(uint64_t v) { return printU64(v); }

bool cext_text_string::writeU32(uint32_t v) { return printI32(int32_t(v)); }

bool cext_text_string::readU64(uint64_t& v) { return readU64Text(v); }

bool cext_text_string::readU32(uint32_t& v)
{
    int32_t i;
    const bool ok = readI32Text(i);
    v = uint32_t(i);
    return ok;
}

bool cext_text_string::readFloat(float& v) { return readFloatText(v); }

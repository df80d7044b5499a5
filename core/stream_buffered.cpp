// cextBuffered: a read buffer in front of another stream.
#include <cstdlib>
#include <cstring>

#include "core/stream.h"

// Hands out a counted source's bytes through one block of read-ahead, so small reads reach the
// source as full-buffer requests. Bytes between m_consumed and m_filled have left the source but
// not yet reached the caller: read drains them before asking for more, and tell subtracts them.
// seek turns its origin into an absolute offset and goes through setPosition, which empties the
// buffer before moving the source.
cextBuffered::cextBuffered(cext_stream* source, size_t bufferSize)
    : m_source(source), m_seekable(nullptr), m_buffer(nullptr), m_bufferSize(0), m_filled(0), m_consumed(0)
{
    if (!m_source)
        return;
    m_source->retain();
    // Callers often hold an object through the plain stream interface (the file system's
    // buffered open); positioning still reaches it.
    m_seekable = dynamic_cast<cext_object*>(source);
    if (bufferSize == 0)
        bufferSize = 1;
    m_buffer = static_cast<uint8_t*>(std::malloc(bufferSize));
    if (m_buffer)
        m_bufferSize = bufferSize;
}

cextBuffered::cextBuffered(cext_object* source, size_t bufferSize)
    : cextBuffered(static_cast<cext_stream*>(source), bufferSize)
{
    m_seekable = source;
}

cextBuffered::~cextBuffered()
{
    std::free(m_buffer);
    releaseAutoObject(m_source);
}

bool cextBuffered::isGood() { return m_buffer != nullptr && m_open != 0; }

size_t cextBuffered::read(void* buffer, size_t size)
{
    // A null source leaves m_buffer null too, so this test also guards the m_source calls below.
    if (!m_buffer || size == 0)
        return 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < size) {
        const size_t avail = m_filled - m_consumed;
        if (avail > 0) {
            const size_t k = avail < size - done ? avail : size - done;
            std::memcpy(out + done, m_buffer + m_consumed, k);
            m_consumed += k;
            done += k;
            continue;
        }
        const size_t left = size - done;
        // The buffer is empty here, so byte order holds. With a 4096-byte buffer and 100 bytes
        // pending, a 5000-byte request copies 100, then reads 4900 straight into the caller's
        // memory.
        if (left >= m_bufferSize) {
            // Large requests bypass the buffer.
            const size_t r = m_source->read(out + done, left);
            if (r == 0 || r > left)
                break;
            done += r;
        } else {
            const size_t r = m_source->read(m_buffer, m_bufferSize);
            m_filled = r <= m_bufferSize ? r : 0;
            m_consumed = 0;
            if (m_filled == 0)
                break;
        }
    }
    // A short read closes this stream only when the source itself is no longer good.
    if (done < size && !m_source->isGood())
        m_open = 0;
    return done;
}

size_t cextBuffered::write(const void*, size_t) { return 0; }

bool cextBuffered::setPosition(uint64_t position)
{
    m_filled = 0;
    m_consumed = 0;
    return m_seekable ? m_seekable->setPosition(position) : false;
}

// Positions are the source's minus what is still buffered, so seek and tell agree with the
// bytes the caller has actually received.
int cextBuffered::seek(int64_t offset, int origin)
{
    if (!m_seekable)
        return -1;
    int64_t base;
    switch (origin) {
    case CEXT_SEEK_SET:
        base = 0;
        break;
    case CEXT_SEEK_CUR:
        // Taken before setPosition drops the buffer: with the source at 4096 and 4000 bytes
        // pending, the base is 96.
        base = int64_t(tell());
        break;
    case CEXT_SEEK_END:
        base = int64_t(length());
        break;
    default:
        return -1;
    }
    // Refuses a negative or overflowing target while the buffer is still intact: from base 100,
    // -100 gives 0 and -101 fails.
    if (offset < 0 ? offset < -base : offset > INT64_MAX - base)
        return -1;
    return setPosition(uint64_t(base + offset)) ? 0 : -1;
}

uint64_t cextBuffered::tell()
{
    if (!m_seekable)
        return 0;
    const uint64_t p = m_seekable->tell();
    const size_t pending = m_filled - m_consumed;
    return p >= pending ? p - pending : 0;
}

uint64_t cextBuffered::length() { return m_seekable ? m_seekable->length() : 0; }

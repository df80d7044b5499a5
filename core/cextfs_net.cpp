// "ftp:" and "http:" names of the file system, and the positioning that the
// network streams share.
#include <new>

#include "core/cextfs.h"
#include "core/netstreams.h"

cext_stream* cextOpenFtp(const char* name, uint32_t)
{
    cext_ftp* stream = new (std::nothrow) cext_ftp(name);
    if (stream && !stream->isGood()) {
        delete stream;
        return nullptr;
    }
    return stream;
}

cext_stream* cextOpenHttp(const char* name, uint32_t)
{
    cext_http* stream = new (std::nothrow) cext_http(name, 80, nullptr);
    if (stream && !stream->isGood()) {
        delete stream;
        return nullptr;
    }
    return stream;
}

// ---------------------------------------------------------------------------
// cext_rewindable

bool cext_rewindable::setPosition(uint64_t position)
{
    if (position < m_position || !isGood())
        restartAt(position);
    if (position > m_position && isGood())
        skipByReading(position - m_position);
    return m_position == position && isGood();
}

uint64_t cext_rewindable::tell() { return m_position; }

uint64_t cext_rewindable::length()
{
    if (m_length >= 0)
        return uint64_t(m_length);
    // The streams learn the length when they reach the end cleanly.
    const uint64_t old = m_position;
    skipByReading(~uint64_t(0));
    const uint64_t reached = m_position;
    setPosition(old);
    return m_length >= 0 ? uint64_t(m_length) : reached;
}

void cext_rewindable::restart() { restartAt(0); }

/*
 * Feeds the decoders from an engine stream through one growing buffer. The pointer that peek or
 * read returns is valid until the next of these calls or close. The base class keeps the position
 * and checks limits, and the stream must be moved in step with it.
 */
#include "image/decoders/plcextfs.h"

#include "core/cextfs.h"
#include "core/stream.h"

PLCextFsDataSource::PLCextFsDataSource(cext_stream* stream) : m_stream(stream) {}

PLCextFsDataSource::~PLCextFsDataSource()
{
    if (m_stream) cextClose(m_stream);
}

void PLCextFsDataSource::close()
{
    if (m_stream) cextClose(m_stream);
    m_stream = nullptr;
    std::vector<uint8_t>().swap(m_buffer);
    PLDataSource::close();
}

uint8_t* PLCextFsDataSource::room(size_t n)
{
    if (m_buffer.size() < n) {
        const size_t doubled = m_buffer.size() * 2;
        m_buffer.resize(doubled > n ? doubled : n);
    }
    return m_buffer.data();
}

void PLCextFsDataSource::fill(size_t n)
{
    // A stream that delivers less than its length promised is a file that
    // ended early.
    if (!m_stream || (n > 0 && cextRead(room(n), 1, n, m_stream) != n)) throwEndOfFile();
}

const uint8_t* PLCextFsDataSource::peek(size_t n)
{
    if (!m_stream || static_cast<uint64_t>(n) > static_cast<uint64_t>(remaining())) throwEndOfFile();
    // Even a request for zero bytes gets a buffer, so the returned pointer is not null.
    room(n == 0 ? 1 : n);
    const int64_t at = cextTell(m_stream);
    fill(n);
    cextSeek(m_stream, at, 0);
    return m_buffer.data();
}

const uint8_t* PLCextFsDataSource::read(size_t n)
{
    // The base call checks the limit and advances the count before the stream is touched; its null
    // result is ignored.
    PLDataSource::read(n);
    room(n == 0 ? 1 : n);
    fill(n);
    return m_buffer.data();
}

void PLCextFsDataSource::seek(int64_t position)
{
    PLDataSource::seek(position);
    if (!m_stream || cextSeek(m_stream, position, 0) != 0) throwEndOfFile();
}

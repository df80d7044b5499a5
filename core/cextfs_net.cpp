// "ftp:" and "http:" names of the file system, and the positioning that the
// network streams share.
#include <cstring>
#include <new>
#include <string>

#include "core/cextfs.h"
#include "core/netstreams.h"

std::string cextNetworkHost(const char* name)
{
    if (!name)
        return std::string();
    const bool ftp = std::strncmp(name, "ftp:", 4) == 0;
    if (!ftp && std::strncmp(name, "http:", 5) != 0)
        return std::string();
    const char* p = name + (ftp ? 4 : 5);
    for (int i = 0; i < 2 && *p == '/'; ++i)
        ++p;
    const char* end = std::strchr(p, '/');
    if (!end)
        end = p + std::strlen(p);
    std::string host(p, end);
    // As the streams take it: an FTP name's user and password end at its
    // '@'; an HTTP name's host ends at its first ':' (an '@' stays in it, and
    // no host of that name is found).
    if (ftp) {
        const size_t at = host.rfind('@');
        if (at != std::string::npos)
            host.erase(0, at + 1);
    }
    const size_t colon = host.find(':');
    if (colon != std::string::npos)
        host.erase(colon);
    for (char& c : host)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return host;
}

cext_stream* cextOpenFtp(const char* name, uint32_t)
{
    cext_ftp* stream = new (std::nothrow) cext_ftp(name);
    if (stream && !stream->isGood()) {
        socketNoteFailure(*stream->failure() ? stream->failure() : "no usable reply");
        delete stream;
        return nullptr;
    }
    return stream;
}

cext_stream* cextOpenHttp(const char* name, uint32_t)
{
    cext_http* stream = new (std::nothrow) cext_http(name, 80, nullptr);
    if (stream && !stream->isGood()) {
        // The reason stays noted for the thread's next report.
        socketNoteFailure(*stream->failure() ? stream->failure() : "no reply");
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

void cext_rewindable::fail(const std::string& why)
{
    if (m_failure.isEmpty())
        m_failure.assign(why.c_str());
    socketNoteFailure(m_failure.c_str());
}

size_t cext_rewindable::pull(SocketHandle& handle, void* buffer, size_t count)
{
    m_ended = false;
    const uint64_t limit = socketReadSizeLimit();
    if (m_received >= limit) {
        fail("more than " + std::to_string(limit >> 20) + " MB (ZORV_NET_READ_MAX_MB)");
        socketClose(handle);
        return 0;
    }
    if (count > limit - m_received)
        count = size_t(limit - m_received) + 1;   // one byte over the limit tells
    SocketWaitResult why;
    const size_t got =
        socketRecvBounded(handle, buffer, count, m_startMs + int64_t(socketReadTimeLimit()), why);
    m_received += got;
    if (got > 0 && m_received > limit) {
        fail("more than " + std::to_string(limit >> 20) + " MB (ZORV_NET_READ_MAX_MB)");
        socketClose(handle);
        return 0;
    }
    switch (why) {
    case socketWaitData:
        break;
    case socketWaitEnded:
        m_ended = true;
        break;
    case socketWaitBreak:
        fail("interrupted");
        socketClose(handle);
        break;
    case socketWaitDeadline:
        fail("took longer than " + std::to_string(socketReadTimeLimit() / 1000) + " s (ZORV_NET_READ_TIMEOUT)");
        socketClose(handle);
        break;
    case socketWaitStalled:
        fail("timed out: the server sent nothing for too long (ZORV_NET_READ_STALL)");
        break;
    case socketWaitFailed:
        fail("the connection failed");
        socketClose(handle);
        break;
    }
    return got;
}

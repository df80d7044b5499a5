// "ftp:" and "http:" names of the file system, and the positioning that the
// network streams share.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "core/cextfs.h"
#include "core/memorylimit.h"
#include "core/netstreams.h"

cext_stream* cextOpenFtp(const char* name, uint32_t)
{
    // A failed allocation falls through to the last return, so the caller gets null in that case
    // too, but with no reason noted.
    cext_ftp* stream = new (std::nothrow) cext_ftp(name);
    if (stream && !stream->isGood()) {
        // The reason is read from the stream itself, so it has to be noted before the delete.
        socketNoteFailure(*stream->failure() ? stream->failure() : "no usable reply from the FTP server");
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
    // These streams only read forward: a target behind the current position, or a stream that has
    // failed, needs a restart. The restart may land short of the target, and the skip below covers
    // the rest.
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
    // The largest possible count makes the skip run until the stream ends or fails.
    skipByReading(~uint64_t(0));
    const uint64_t reached = m_position;
    // After the skip the old position usually lies behind, so this goes through restartAt; asking
    // for an unknown length can therefore cost a second transfer.
    setPosition(old);
    return m_length >= 0 ? uint64_t(m_length) : reached;
}

void cext_rewindable::restart() { restartAt(0); }

void cext_rewindable::fail(const std::string& why)
{
    // The first reason is kept, and a later failure only notes that one again.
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
    // With a limit of 1048576 and 1048570 bytes received, a request for 4096 is cut to 7; if all 7
    // arrive the total is 1048577 and the check below fails the stream.
    if (count > limit - m_received)
        count = size_t(limit - m_received) + 1;   // one byte over the limit tells
    SocketWaitResult why;
    // The deadline counts from m_startMs, not from this call, so many small reads share one time
    // allowance.
    const size_t got =
        socketRecvBounded(handle, buffer, count, m_startMs + int64_t(socketReadTimeLimit()), why);
    m_received += got;
    if (got > 0 && m_received > limit) {
        fail("more than " + std::to_string(limit >> 20) + " MB (ZORV_NET_READ_MAX_MB)");
        socketClose(handle);
        return 0;
    }
    if (why == socketWaitEnded)
        m_ended = true;
    else if (why != socketWaitData) {
        failWait(why, nullptr);
        socketClose(handle);
    }
    return got;
}

namespace {

// Seconds for a message: whole, or with tenths below ten.
std::string secondsText(uint32_t ms)
{
    if (ms % 1000 == 0 || ms >= 10000)
        return std::to_string(ms / 1000);
    // Tenths are cut, not rounded: 1500 gives "1.5" and 2050 gives "2.0".
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100);
}

}  // namespace

void cext_rewindable::failWait(SocketWaitResult why, const char* ended)
{
    switch (why) {
    case socketWaitData:
        break;
    case socketWaitEnded:
        // A null `ended` means that the end of the connection is no failure for this caller.
        if (ended)
            fail(ended);
        break;
    case socketWaitBreak:
        fail("interrupted");
        break;
    case socketWaitDeadline:
        fail("took longer than " + secondsText(socketReadTimeLimit()) + " s (ZORV_NET_READ_TIMEOUT)");
        break;
    case socketWaitStalled:
        fail("timed out: the server sent nothing for " + secondsText(socketStallLimit()) +
             " s (ZORV_NET_READ_STALL)");
        break;
    case socketWaitFailed:
        fail("the connection failed");
        break;
    }
}


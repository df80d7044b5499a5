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
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100);
}

}  // namespace

void cext_rewindable::failWait(SocketWaitResult why, const char* ended)
{
    switch (why) {
    case socketWaitData:
        break;
    case socketWaitEnded:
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

// ---------------------------------------------------------------------------
// cextNetworkFetch

const cextFetchedBytes* cextSetThreadFetch(const cextFetchedBytes* fetched);

cextNetworkFetch::~cextNetworkFetch()
{
    if (m_installed)
        cextSetThreadFetch(m_previous);
    if (m_stream)
        cextClose(m_stream);
    std::free(m_block);
}

bool cextNetworkFetch::start(const char* name, size_t headSize, std::string& why)
{
    m_name = name ? name : "";
    cextTakeNetworkFailure();   // an older note is not this read's
    m_stream = cextOpen(m_name.c_str(), "rb");
    if (!m_stream) {
        why = cextTakeNetworkFailure();
        if (why.empty())
            why = "it cannot be read";
        return false;
    }
    return readUpTo(headSize, why);
}

bool cextNetworkFetch::readUpTo(size_t total, std::string& why)
{
    constexpr size_t kPiece = size_t(1) << 20;
    while (m_stream && m_bytes.size < total) {
        if (m_capacity == m_bytes.size) {
            // Doubled as the body grows, within the memory limit.
            const size_t wanted = m_capacity == 0 ? (total < kPiece ? total : kPiece)
                                                  : (m_capacity > total - m_capacity ? total : 2 * m_capacity);
            std::string refusal;
            if (!memlimit::fits(wanted, "the file '" + redactPasswords(m_name) + "' read into memory", &refusal)) {
                why = refusal;
                return false;
            }
            uint8_t* grown = static_cast<uint8_t*>(std::realloc(m_block, wanted));
            if (!grown) {
                memlimit::refuse(wanted, "the file '" + redactPasswords(m_name) + "' read into memory");
                why = "not enough memory for the file (" + memlimit::formatBytes(wanted) + ")";
                return false;
            }
            m_block = grown;
            m_capacity = wanted;
            m_bytes.data = m_block;
        }
        const size_t room = m_capacity - m_bytes.size;
        const size_t n = m_stream->read(m_block + m_bytes.size, room < kPiece ? room : kPiece);
        if (n == 0) {
            // The end, or a failure that the stream noted.
            cextClose(m_stream);
            m_stream = nullptr;
            why = cextTakeNetworkFailure();
            return why.empty();
        }
        m_bytes.size += n;
    }
    return true;
}

bool cextNetworkFetch::finish(std::string& why)
{
    if (!readUpTo(SIZE_MAX, why))
        return false;
    m_bytes.name = m_name.c_str();
    m_bytes.data = m_block;
    m_previous = cextSetThreadFetch(&m_bytes);
    m_installed = true;
    return true;
}

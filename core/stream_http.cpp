// The HTTP read stream: one GET per transfer over a connection that the
// server closes at the end ("Connection: close"), so the body ends with the
// Content-Length, the last chunk of a chunked body, or the connection.
#include <cstring>
#include <string>

#include "core/cextfs.h"
#include "core/netstreams.h"
#include "core/numtext.h"

namespace {

constexpr size_t kLineSize = 1024;        // header lines are cut to 1023 characters
constexpr size_t kMaxHeaderBytes = 65536; // a longer header is refused
constexpr int32_t kMaxRedirects = 5;

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Header names are compared without regard to case, as HTTP defines them.
// Answers the value after the colon with leading blanks skipped, or null.
const char* headerValue(const char* line, const char* name)
{
    size_t n = std::strlen(name);
    for (size_t i = 0; i < n; ++i)
        if (lowerAscii(line[i]) != lowerAscii(name[i]))
            return nullptr;
    if (line[n] != ':')
        return nullptr;
    const char* value = line + n + 1;
    while (*value == ' ' || *value == '\t')
        ++value;
    return value;
}

bool containsWord(const char* text, const char* word)
{
    size_t n = std::strlen(word);
    for (; *text; ++text) {
        size_t i = 0;
        while (i < n && lowerAscii(text[i]) == word[i])
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

// A non-negative decimal number of at most 18 digits (so it fits 63 bits).
bool parseLength(const char*& p, int64_t& value)
{
    if (*p < '0' || *p > '9')
        return false;
    value = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        if (++digits > 18)
            return false;
        value = value * 10 + (*p++ - '0');
    }
    return true;
}

bool parseLengthValue(const char* p, int64_t& value)
{
    if (!parseLength(p, value))
        return false;
    while (*p == ' ' || *p == '\t')
        ++p;
    return *p == 0;
}

// Names that would carry control characters into the request are refused.
bool hasControlChars(const char* text)
{
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) < 0x20 || *text == 0x7f)
            return true;
    return false;
}

}  // namespace

cext_http::cext_http(const char* name, int32_t port, const char* userAgent) : m_port(port)
{
    m_userAgent.assign(userAgent && *userAgent ? userAgent : "CextFs lib");
    m_startMs = socketNowMs();
    // A redirect is asked of the limits the open was asked of, on whichever
    // thread a later request runs.
    m_guarded = cextThreadGuarded();
    parseName(name);
    request(0);
}

bool cext_http::parseName(const char* name)
{
    const char* p = name ? name : "";
    if (std::strncmp(p, "http:", 5) == 0)
        p += 5;
    for (int i = 0; i < 2 && *p == '/'; ++i)
        ++p;
    const char* hostEnd = std::strchr(p, '/');
    if (!hostEnd)
        hostEnd = p + std::strlen(p);
    m_host.assignRange(p, hostEnd);
    m_path.assign(*hostEnd ? hostEnd : "/");
    m_nameOk = !m_host.isEmpty() && !hasControlChars(name ? name : "") && !hasControlChars(m_userAgent.c_str());
    // "host:port" connects to that port ("[v6address]:port" too); the Host
    // line keeps both.
    std::string host, port;
    bool hasPort = false;
    if (!cextSplitAuthority(m_host.c_str(), host, port, hasPort) || host.empty())
        m_nameOk = false;
    m_connectHost.assign(host.c_str());
    if (hasPort) {
        int64_t value;
        if (parseLengthValue(port.c_str(), value) && value > 0 && value <= 65535)
            m_port = int32_t(value);
        else
            m_nameOk = false;
    }
    return m_nameOk;
}

cext_http::~cext_http() = default;   // the connection closes itself

bool cext_http::isGood() { return m_open != 0 && m_connection.socket() != SOCKET_NONE; }

void cext_http::close()
{
    m_open = 0;
    socketClose(m_connection.socket());
}

size_t cext_http::write(const void* buffer, size_t size)
{
    return socketSend(m_connection.socket(), buffer, size);
}

void cext_http::restartAt(uint64_t target)
{
    // A server that takes byte ranges starts at the target; when it refuses
    // the range the transfer starts over from the beginning.
    if (target > 0 && m_rangesAccepted && request(target))
        return;
    request(0);
}

bool cext_http::request(uint64_t from)
{
    for (;;) {
        m_open = 1;
        m_position = 0;
        m_status = 0;
        m_chunked = false;
        m_chunkStarted = false;
        m_chunkLeft = 0;
        m_atEnd = false;
        m_remaining = -1;
        m_headerBytes = 0;
        m_location.clear();
        if (!m_nameOk) {
            fail("not a usable http: name");
            close();
            return false;
        }
        if (!socketConnect(m_connection.socket(), m_connectHost.c_str(), m_port)) {
            fail(socketConnectFailure(m_connectHost.c_str(), m_port));
            close();
            return false;
        }
        OwnedString text("GET ");
        text.append(m_path.c_str());
        text.append(" HTTP/1.1\r\nHost: ");
        text.append(m_host.c_str());
        text.append("\r\nUser-Agent: ");
        text.append(m_userAgent.c_str());
        text.append("\r\n");
        if (from > 0) {
            text.append("Range: bytes=");
            text.appendUnsigned(from);
            text.append("-\r\n");
        }
        text.append("Connection: close\r\n\r\n");
        const size_t n = text.length();
        if (socketSend(m_connection.socket(), text.c_str(), n) == n && readHeader(from))
            return true;
        close();
        if (m_status < 300 || m_status >= 400 || m_location.isEmpty())
            break;
        // A redirect: followed only to another http: address (or a path of
        // the same server), a bounded number of times.
        const char* where = m_location.c_str();
        const std::string shown = where;
        if (++m_redirects > kMaxRedirects) {
            fail("too many redirects (" + std::to_string(kMaxRedirects) + "), the last to '" + shown + "'");
            break;
        }
        if (where[0] == '/' && where[1] != '/') {
            m_path.assign(where);
        } else if (std::strncmp(where, "http://", 7) == 0) {
            // Each hop to another server is one more network name: the
            // hosts the scene may reach are asked again.
            OwnedString next(where);
            if (!cextNetworkAllowed(next.c_str(), !m_guarded)) {
                fail("redirected to '" + shown + "', a host this scene may not reach (see --allow-net)");
                break;
            }
            if (!parseName(next.c_str())) {
                fail("redirected to '" + shown + "', which is not a usable http: name");
                break;
            }
        } else {
            fail("redirected to '" + shown + "' (only http: redirects are followed)");
            break;
        }
        from = 0;
    }
    if (m_failure.isEmpty())
        fail(m_status ? "HTTP status " + std::to_string(m_status) : std::string("no HTTP reply"));
    return false;
}

bool cext_http::readLine(char* line, size_t size)
{
    size_t used = 0;
    for (;;) {
        uint8_t c;
        if (pull(m_connection.socket(), &c, 1) != 1)
            return false;
        if (++m_headerBytes > kMaxHeaderBytes)
            return false;
        if (c == '\n')
            break;
        if (used + 1 < size)
            line[used++] = char(c);
    }
    if (used > 0 && line[used - 1] == '\r')
        --used;
    line[used] = 0;
    return true;
}

bool cext_http::readHeaderLine(char* line, size_t size)
{
    if (readLine(line, size))
        return true;
    // A limit, the break or a failed connection said why already.
    if (m_headerBytes > kMaxHeaderBytes)
        fail("the server's HTTP header" +
             (m_status ? " (status " + std::to_string(m_status) + ")" : std::string()) +
             " is longer than " + std::to_string(kMaxHeaderBytes / 1024) + " KB: a line that never ends");
    else if (m_ended)
        fail("the server closed the connection inside the HTTP header");
    return false;
}

bool cext_http::readHeader(uint64_t from)
{
    char line[kLineSize];
    if (!readHeaderLine(line, sizeof line))
        return false;
    if (std::strncmp(line, "HTTP/", 5) != 0) {
        fail("the server's reply is not HTTP");
        return false;
    }
    const char* p = line + 5;
    m_version = parseDouble(&p);
    p = std::strchr(line, ' ');
    if (!p) {
        fail("the server's status line has no status code");
        return false;
    }
    ++p;
    m_status = parseIntAt(&p);
    if (m_status >= 300 && m_status < 400) {
        // Only the Location line matters.
        for (;;) {
            if (!readHeaderLine(line, sizeof line) || !line[0])
                break;
            if (const char* value = headerValue(line, "Location"))
                m_location.assign(value);
        }
        if (m_location.isEmpty())
            fail("HTTP status " + std::to_string(m_status) + " (a redirect without a Location)");
        return false;
    }
    if (m_status == 404 || m_status == 410) {
        fail("not found on the server (HTTP status " + std::to_string(m_status) + ")");
        return false;
    }
    if (m_status >= 400) {
        fail(std::string(m_status >= 500 ? "server error" : "refused by the server") + " (HTTP status " +
             std::to_string(m_status) + ")");
        return false;
    }
    if (m_status != 200 && m_status != 206) {
        fail("unexpected HTTP status " + std::to_string(m_status));
        return false;
    }
    if (m_status == 206 && from == 0) {
        fail("a part of the file (HTTP status 206) that was not asked for");
        return false;
    }

    int64_t contentLength = -1;
    int64_t rangeFirst = -1, rangeLast = -1, rangeTotal = -1;
    for (;;) {
        if (!readHeaderLine(line, sizeof line))
            return false;
        if (!line[0])
            break;
        const char* value;
        if ((value = headerValue(line, "Accept-Ranges")) != nullptr) {
            if (containsWord(value, "bytes"))
                m_rangesAccepted = true;
        } else if ((value = headerValue(line, "Content-Length")) != nullptr) {
            int64_t v;
            if (!parseLengthValue(value, v) || (contentLength >= 0 && v != contentLength)) {
                fail("a Content-Length that cannot be trusted");
                return false;
            }
            contentLength = v;
        } else if ((value = headerValue(line, "Transfer-Encoding")) != nullptr) {
            if (containsWord(value, "chunked"))
                m_chunked = true;
        } else if ((value = headerValue(line, "Content-Range")) != nullptr) {
            // "bytes first-last/total", total "*" when unknown
            const char* q = value + 6;
            if (std::strncmp(value, "bytes ", 6) != 0 || !parseLength(q, rangeFirst) || *q++ != '-' ||
                !parseLength(q, rangeLast) || *q++ != '/' || rangeLast < rangeFirst ||
                (*q != '*' && !parseLength(q, rangeTotal))) {
                fail("a Content-Range that cannot be read");
                return false;
            }
        }
    }

    if (m_status == 206) {
        // Only the range that was asked for is of use.
        if (rangeFirst < 0 || uint64_t(rangeFirst) != from) {
            fail("a part of the file other than the one asked for (HTTP status 206)");
            return false;
        }
        m_position = from;
        if (!m_chunked)
            m_remaining = rangeLast - rangeFirst + 1;
        if (m_length < 0 && rangeTotal >= 0)
            m_length = rangeTotal;
    } else {
        if (!m_chunked && contentLength >= 0) {
            m_remaining = contentLength;
            if (m_length < 0)
                m_length = contentLength;
        }
    }
    return true;
}

void cext_http::endOfBody()
{
    m_atEnd = true;
    if (m_length < 0)
        m_length = int64_t(m_position);
}

size_t cext_http::readChunked(uint8_t* out, size_t size)
{
    char line[kLineSize];
    size_t done = 0;
    // A line of the body's framing that could not be read fails the body,
    // saying why: cut short by the end of the connection or longer than the
    // reader takes (a chunk extension that never ends). Without a reason
    // the short body would pass for a whole one. The break, a time limit or
    // a failed connection said why already.
    const auto framingLine = [&](const char* what) {
        if (readLine(line, sizeof line))
            return true;
        if (m_headerBytes > kMaxHeaderBytes)
            fail(std::string("a broken chunked body (") + what + " longer than " +
                 std::to_string(kMaxHeaderBytes / 1024) + " KB)");
        else if (m_ended)
            fail(std::string("the body ended inside ") + what);
        return false;
    };
    while (done < size) {
        if (m_chunkLeft == 0) {
            m_headerBytes = 0;
            // The CR LF after the data of the previous chunk, then the size.
            if (m_chunkStarted) {
                if (!framingLine("the line end after a chunk")) {
                    close();
                    return done;
                }
                if (line[0]) {
                    fail("a broken chunked body (no line end after a chunk)");
                    close();
                    return done;
                }
            }
            if (!framingLine("a chunk size line")) {
                close();
                return done;
            }
            uint64_t chunk = 0;
            int digits = 0;
            const char* p = line;
            for (;; ++p, ++digits) {
                int d;
                if (*p >= '0' && *p <= '9') d = *p - '0';
                else if (*p >= 'a' && *p <= 'f') d = *p - 'a' + 10;
                else if (*p >= 'A' && *p <= 'F') d = *p - 'A' + 10;
                else break;
                if (digits >= 15) {   // beyond any real body
                    fail("a broken chunked body (a chunk size beyond any real body)");
                    close();
                    return done;
                }
                chunk = chunk * 16 + uint64_t(d);
            }
            while (*p == ' ' || *p == '\t')
                ++p;
            if (digits == 0 || (*p && *p != ';')) {
                fail("a broken chunked body (a chunk size that is not a number)");
                close();
                return done;
            }
            if (chunk == 0) {
                // Trailer lines up to the empty line end the body.
                do {
                    if (!framingLine("a trailer line")) {
                        close();
                        return done;
                    }
                } while (line[0]);
                m_atEnd = true;   // the caller counts the bytes, then ends the body
                return done;
            }
            m_chunkLeft = chunk;
            m_chunkStarted = true;
        }
        const size_t want = size - done < m_chunkLeft ? size - done : size_t(m_chunkLeft);
        const size_t got = pull(m_connection.socket(), out + done, want);
        done += got;
        m_chunkLeft -= got;
        if (got == 0) {
            if (m_ended)
                fail("the body ended inside a chunk");
            close();   // the connection ended inside a chunk
            return done;
        }
    }
    return done;
}

size_t cext_http::read(void* buffer, size_t size)
{
    if (!isGood())
        return 0;
    if (m_atEnd || m_remaining == 0) {
        if (!m_atEnd)
            endOfBody();
        close();   // the end of the body: the stream reports not good from here
        return 0;
    }
    if (size == 0)
        return 0;
    if (m_remaining > 0 && uint64_t(m_remaining) < size)
        size = size_t(m_remaining);
    size_t got;
    bool complete = false;
    if (m_chunked) {
        got = readChunked(static_cast<uint8_t*>(buffer), size);
        complete = m_atEnd;
    } else {
        got = 0;
        while (got < size) {
            const size_t n = pull(m_connection.socket(), static_cast<uint8_t*>(buffer) + got, size - got);
            if (n == 0)
                break;
            got += n;
        }
        if (got < size) {
            if (!m_ended) {
                close();   // a failure: its reason is recorded
            } else if (m_remaining > 0) {
                fail("the body ended after " + std::to_string(m_position + got) + " of " +
                     std::to_string(m_position + uint64_t(m_remaining)) + " bytes");
                close();   // short of the announced length
            } else {
                complete = true;   // the server closed the connection: the body is complete
            }
        }
    }
    m_position += got;
    if (m_remaining > 0) {
        m_remaining -= int64_t(got);
        complete = complete || m_remaining == 0;
    }
    if (complete)
        endOfBody();
    if (got == 0 && m_atEnd)
        close();
    return got;
}

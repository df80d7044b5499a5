// Read streams over the network for "http:" and "ftp:" names.
//
// Both count the bytes they deliver (the position), know the length once the
// server has told it or the end has been reached, and reposition by starting
// the transfer again and reading forward; an HTTP server that accepts byte
// ranges is asked to start at the target instead. Nothing is printed: a
// failed open is a null stream from the file system, a failed transfer a
// short read on a stream that is no longer good.
//
// Time limits and the treatment of dead peers come from the socket layer
// (core/sockets.h): a silent server ends the transfer with an error after the
// transfer timeout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/containers.h"
#include "core/sockets.h"
#include "core/stream.h"
#include "core/strings.h"
#include "core/zipstream.h"

// The positioning shared by the restartable network streams.
class cext_rewindable : public cext_object, public CextBytesCounter {
public:
    // A target ahead is reached by reading; any target behind restarts the
    // transfer (at the target when the subclass can) and reads forward.
    // True when the position is the target afterwards.
    bool setPosition(uint64_t position) override;
    // Positions on this stream, not the source's: the generic origin rule.
    int seek(int64_t offset, int origin) override { return cext_object::seek(offset, origin); }
    uint64_t tell() override;
    // Reads to the end once when the server did not tell the length.
    uint64_t length() override;
    void restart() override;

    // Why the stream failed ("" while it has not): a refused connection, an
    // HTTP status, a redirect, a time or size limit, a break, a short body.
    const char* failure() const { return m_failure.c_str(); }

protected:
    // Starts the transfer again at `target` or before it (the position tells
    // where); the stream is not good when that failed.
    virtual void restartAt(uint64_t target) = 0;
    // Records the first reason of a failure (and notes it for the thread).
    void fail(const std::string& why);
    // Receives at least one byte within the limits of a network read
    // (total time from `m_startMs`, the size limit, the break check); 0 at
    // the end or a failure (its reason recorded, `m_ended` false).
    size_t pull(SocketHandle& handle, void* buffer, size_t count);
    // Records why a bounded receive gave nothing: its limit or the break,
    // `ended` when the peer closed the connection.
    void failWait(SocketWaitResult why, const char* ended);

    OwnedString m_failure;
    int64_t m_startMs = 0;
    uint64_t m_received = 0;
    bool m_ended = false;   // the last pull met the peer's close
};

// One HTTP/1.1 GET. The name is [http:][//]host[:port][/path]; the port
// defaults to the one given to the constructor (80 for the file system).
class cext_http : public cext_rewindable {
public:
    cext_http(const char* name, int32_t port, const char* userAgent);
    ~cext_http() override;

    bool isGood() override;
    void close() override;
    size_t read(void* buffer, size_t size) override;
    size_t write(const void* buffer, size_t size) override;

    const char* host() const { return m_host.c_str(); }
    const char* path() const { return m_path.c_str(); }
    int32_t port() const { return m_port; }
    int32_t status() const { return m_status; }
    double version() const { return m_version; }
    bool rangesAccepted() const { return m_rangesAccepted; }

protected:
    void restartAt(uint64_t target) override;

private:
    bool request(uint64_t from);
    bool readHeader(uint64_t from);
    // One line without its line end (LF, with an optional CR before it);
    // longer lines are cut to size - 1 characters. False when the connection
    // ended or the header grew too long.
    bool readLine(char* line, size_t size);
    // readLine for the header: a failure records why.
    bool readHeaderLine(char* line, size_t size);
    size_t readChunked(uint8_t* out, size_t size);
    void endOfBody();

    bool parseName(const char* name);

    OwnedString m_location;    // of a redirect
    int32_t m_redirects = 0;
    bool m_guarded = false;    // opened under an access guard
    OwnedString m_host;        // as sent in the Host line (with a port)
    OwnedString m_connectHost; // without the port
    OwnedString m_path;
    OwnedString m_userAgent;
    cext_socket_internal m_connection;
    int32_t m_port;
    int32_t m_status = 0;
    double m_version = 0.0;
    bool m_nameOk = false;
    bool m_rangesAccepted = false;
    bool m_chunked = false;
    bool m_chunkStarted = false;
    bool m_atEnd = false;
    int64_t m_remaining = -1;   // body bytes still to come, -1 unknown
    uint64_t m_chunkLeft = 0;
    size_t m_headerBytes = 0;
};

// One FTP retrieval in passive mode over a control connection that stays
// logged in. The name is [ftp:][//][user[:password]@]host[:port]/path; the
// port defaults to 21.
class cext_ftp : public cext_rewindable {
public:
    explicit cext_ftp(const char* name);
    ~cext_ftp() override;

    bool isGood() override;
    void close() override;
    size_t read(void* buffer, size_t size) override;

    const char* host() const { return m_host.c_str(); }
    const char* path() const { return m_path.c_str(); }
    int32_t port() const { return m_port; }
    const SocketEndpoint& dataEndpoint() const { return m_dataEndpoint; }

protected:
    void restartAt(uint64_t target) override;

private:
    bool parseName(const char* name);
    void retrieve();
    bool login();
    bool command(const char* verb, const char* argument);
    // The code of the next reply (its text in `text` when given); -1, and the
    // stream closed, when no reply could be read.
    int32_t reply(OwnedString* text);
    bool passive();
    void endTransfer(bool readReply);
    // Records the last reply to `command` as the reason of a failure: its
    // code, what the code means and the server's text.
    void refused(const char* command);

    OwnedString m_host;
    OwnedString m_user;
    OwnedString m_password;
    OwnedString m_path;
    int32_t m_port = 21;
    cext_socket_internal m_control;
    SocketHandle m_data = SOCKET_NONE;
    SocketEndpoint m_dataEndpoint;
    ByteBuffer m_line;
    int32_t m_lastCode = 0;
    OwnedString m_lastText;
    uint8_t m_previousTerminator = 0;
    bool m_nameOk = false;
    bool m_loggedIn = false;
    bool m_transferOpen = false;   // RETR answered, final reply not read yet
    bool m_atEnd = false;
};

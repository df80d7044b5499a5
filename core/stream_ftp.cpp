// The FTP read stream: a control connection that logs in once, and one
// passive data connection per transfer. Commands and replies go in lock step.
#include <cstring>
#include <string>

#include "core/netstreams.h"
#include "core/numtext.h"
#include "core/telnetline.h"

namespace {

constexpr size_t kReplyLineLimit = 2048;
constexpr int kMaxReplyLines = 4096;   // a reply that never ends is a broken peer

bool hasControlChars(const char* text)
{
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) < 0x20 || *text == 0x7f)
            return true;
    return false;
}

int countChar(const char* begin, const char* end, char c)
{
    int n = 0;
    for (; begin < end; ++begin)
        n += *begin == c;
    return n;
}

// What an FTP reply code means (RFC 959 and RFC 2228), for messages.
const char* replyMeaning(int32_t code)
{
    switch (code) {
    case 421: return "the service is not available, closing the connection";
    case 425: return "cannot open the data connection";
    case 426: return "the connection closed, transfer aborted";
    case 430: return "invalid user name or password";
    case 434: return "the host is unavailable";
    case 450: return "the file is unavailable (busy)";
    case 451: return "the server failed while processing the request";
    case 452: return "not enough storage on the server";
    case 500: return "the server does not understand the command";
    case 501: return "the server refused the command's argument";
    case 502: return "the command is not implemented by the server";
    case 503: return "bad sequence of commands";
    case 504: return "the command is not implemented for that argument";
    case 530: return "not logged in: the user name or password was refused";
    case 532: return "an account is needed";
    case 550: return "the file is unavailable: not found, or no access";
    case 551: return "the page type is unknown";
    case 552: return "storage allocation exceeded";
    case 553: return "the file name is not allowed";
    default: break;
    }
    if (code >= 400 && code < 500) return "a temporary failure";
    if (code >= 500 && code < 600) return "a permanent failure";
    return "an unexpected reply";
}

// The server's text, for a message: printable ASCII only, at most 200
// characters.
std::string shownText(const char* text)
{
    std::string out;
    for (const char* p = text ? text : ""; *p && out.size() < 200; ++p)
        out += static_cast<unsigned char>(*p) < 0x20 || static_cast<unsigned char>(*p) >= 0x7f ? '?' : *p;
    return out;
}

}  // namespace

cext_ftp::cext_ftp(const char* name)
{
    m_startMs = socketNowMs();
    m_nameOk = parseName(name ? name : "");
    if (!m_nameOk) {
        // An unusable name keeps no parts, above all no password.
        m_host.clear();
        m_user.clear();
        m_password.clear();
        m_path.clear();
    }
    retrieve();
}

cext_ftp::~cext_ftp()
{
    socketClose(m_data);   // the control connection closes itself
}

bool cext_ftp::parseName(const char* name)
{
    if (hasControlChars(name))
        return false;   // would smuggle commands onto the control connection
    const char* p = name;
    if (std::strncmp(p, "ftp:", 4) == 0)
        p += 4;
    for (int i = 0; i < 2 && *p == '/'; ++i)
        ++p;
    const char* end = std::strchr(p, '/');
    if (!end)
        return false;   // no path
    m_path.assign(end);
    if (m_path.length() < 2)
        return false;
    const char* at = static_cast<const char*>(std::memchr(p, '@', size_t(end - p)));
    if (countChar(p, end, '@') > 1)
        return false;
    const char* hostStart = p;
    if (at) {
        if (countChar(p, at, ':') > 1)
            return false;
        const char* colon = static_cast<const char*>(std::memchr(p, ':', size_t(at - p)));
        if (colon) {
            m_user.assignRange(p, colon);
            m_password.assignRange(colon + 1, at);
        } else {
            m_user.assignRange(p, at);
        }
        hostStart = at + 1;
    }
    if (countChar(hostStart, end, ':') > 1)
        return false;
    const char* colon = static_cast<const char*>(std::memchr(hostStart, ':', size_t(end - hostStart)));
    m_host.assignRange(hostStart, colon ? colon : end);
    if (colon) {
        const char* q = colon + 1;
        if (q == end || *q < '0' || *q > '9')
            return false;
        const int32_t port = parseIntAt(&q);
        if (q != end || port <= 0 || port > 65535)
            return false;
        m_port = port;
    }
    return !m_host.isEmpty();
}

bool cext_ftp::isGood() { return m_open != 0; }

void cext_ftp::close()
{
    m_open = 0;
    socketClose(m_data);
    socketClose(m_control.socket());
    m_loggedIn = false;
    m_transferOpen = false;
    m_previousTerminator = 0;
}

bool cext_ftp::command(const char* verb, const char* argument)
{
    OwnedString text(verb);
    if (argument) {
        text.append(" ");
        text.append(argument);
    }
    text.append("\r\n");
    const size_t n = text.length();
    if (socketSend(m_control.socket(), text.c_str(), n) != n) {
        close();
        return false;
    }
    return true;
}

int32_t cext_ftp::reply(OwnedString* text)
{
    // The control connection's reads have the limits of the data's: the
    // whole stream's time, the stall limit and the break check.
    TelnetInput input(m_control.socket());
    input.bounded = true;
    input.deadlineMs = m_startMs + int64_t(socketReadTimeLimit());
    for (int lines = 0; lines < kMaxReplyLines && isGood(); ++lines) {
        input.why = socketWaitData;
        // A line that a limit, the break or the peer's close cut off is no reply.
        if (telnetNextLineFrom(m_line, input, m_previousTerminator, kReplyLineLimit) == 0 ||
            input.why != socketWaitData || m_control.socket() == SOCKET_NONE) {
            failWait(input.why, "the server closed the control connection");
            break;
        }
        const char* line = reinterpret_cast<const char*>(m_line.data());
        if (*line < '0' || *line > '9')
            continue;   // text inside a multi-line reply
        const char* p = line;
        const int32_t code = parseIntAt(&p);
        if (*p == '-')
            continue;   // a continuation line
        m_lastCode = code;
        if (*p == ' ')
            ++p;
        m_lastText.assign(p);
        if (text)
            text->assign(p);
        return code;
    }
    close();
    return -1;
}

void cext_ftp::refused(const char* command)
{
    if (m_lastCode <= 0)
        return;   // no reply: its reason is recorded
    std::string why = "the FTP server answered " + std::string(command) + " with " + std::to_string(m_lastCode) +
                      " (" + replyMeaning(m_lastCode) + ")";
    const std::string said = shownText(m_lastText.c_str());
    if (!said.empty())
        why += ": " + said;
    fail(why);
}

bool cext_ftp::login()
{
    if (!socketConnect(m_control.socket(), m_host.c_str(), m_port)) {
        fail(socketConnectFailure(m_host.c_str(), m_port));
        return false;
    }
    m_lastCode = 0;
    const int32_t greeting = reply(nullptr);
    if (greeting != 220) {
        if (greeting >= 0)
            refused("the connection");
        fail("the server at " + std::string(m_host.c_str()) + " is not an FTP server");
        return false;
    }
    int32_t code = 230;
    if (!m_user.isEmpty()) {
        if (!command("USER", m_user.c_str()))
            return false;
        code = reply(nullptr);
        if (code < 200 || code >= 400) {
            refused("USER");
            return false;
        }
    }
    // A server that logged the user in without a password is not sent one.
    if (!m_password.isEmpty() && code != 230) {
        if (!command("PASS", m_password.c_str()))
            return false;
        code = reply(nullptr);
        if (code < 200 || code >= 300) {
            refused("PASS");
            return false;
        }
    }
    // Binary transfers only: a server that refuses them would alter the bytes.
    if (!command("TYPE", "I"))
        return false;
    code = reply(nullptr);
    if (code < 200 || code >= 300) {
        refused("TYPE I");
        return false;
    }
    m_loggedIn = true;
    return true;
}

bool cext_ftp::passive()
{
    SocketEndpoint peer;
    if (!socketPeerAddress(m_control.socket(), peer))
        return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!command("PASV", nullptr))
            return false;
        OwnedString text;
        if (reply(&text) != 227) {
            if (attempt == 1)
                refused("PASV");
            continue;
        }
        const char* p = text.c_str();
        while (*p && (*p < '0' || *p > '9'))
            ++p;
        SocketEndpoint offered;
        if (!parseFtpHostPort(&p, offered) || offered.port == 0)
            continue;
        // Only the port is taken from the reply: the data connection goes to
        // the host we are already talking to, never to an address a server
        // names (which could point it at any other machine).
        m_dataEndpoint.address = peer.address;
        m_dataEndpoint.port = offered.port;
        return true;
    }
    return false;
}

void cext_ftp::endTransfer(bool readReply)
{
    socketClose(m_data);
    if (m_transferOpen && readReply)
        reply(nullptr);   // 226 after a complete transfer, 426 or 451 after an aborted one
    m_transferOpen = false;
}

void cext_ftp::retrieve()
{
    m_open = 1;
    m_position = 0;
    m_atEnd = false;
    if (!m_nameOk) {
        close();
        return;
    }
    if (!m_loggedIn && !login()) {
        close();
        return;
    }
    endTransfer(true);
    if (!isGood())
        return;
    if (m_length < 0) {
        if (!command("SIZE", m_path.c_str()))
            return;
        OwnedString text;
        if (reply(&text) == 213) {
            const char* p = text.c_str();
            const int64_t size = parseSigned(&p, 10);
            if (p != text.c_str() && size >= 0)
                m_length = size;
        }
    }
    if (!isGood() || !passive() || !socketConnectEndpoint(m_data, m_dataEndpoint)) {
        close();
        return;
    }
    if (!command("RETR", m_path.c_str()))
        return;
    const int32_t code = reply(nullptr);
    if (code != 150 && code != 125) {
        refused("RETR");
        close();
        return;
    }
    m_transferOpen = true;
}

void cext_ftp::restartAt(uint64_t) { retrieve(); }

size_t cext_ftp::read(void* buffer, size_t size)
{
    if (!isGood())
        return 0;
    if (m_atEnd) {
        close();   // after the end: the stream reports not good from here
        return 0;
    }
    if (size == 0)
        return 0;
    size_t got = 0;
    while (got < size) {
        const size_t n = pull(m_data, static_cast<uint8_t*>(buffer) + got, size - got);
        if (n == 0)
            break;
        got += n;
    }
    m_position += got;
    if (got < size) {
        if (!m_ended || m_data == SOCKET_NONE) {
            close();   // the transfer broke: its reason is recorded
            return got;
        }
        // The server closed the data connection: the file is complete when
        // the server says so and the size matches the one it announced.
        socketClose(m_data);
        OwnedString text;
        const int32_t code = reply(&text);
        m_transferOpen = false;
        if (code < 200 || code >= 300 || (m_length >= 0 && m_position != uint64_t(m_length))) {
            if (m_length >= 0 && m_position != uint64_t(m_length))
                fail("the file ended after " + std::to_string(m_position) + " of " + std::to_string(m_length) +
                     " bytes");
            else if (code >= 0)
                refused("the end of the transfer");
            close();
            return got;
        }
        if (m_length < 0)
            m_length = int64_t(m_position);
        m_atEnd = true;
        if (got == 0)
            close();
    }
    return got;
}

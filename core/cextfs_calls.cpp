// The C-style file calls and the helpers for names. A file of its own: the
// calls reach the file system only through the module of the attached table,
// so a library that uses another library's file-system module (a CPU-tuned
// core) links them without the file system itself.
#include "core/cextfs.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/memorylimit.h"
#include "core/sockets.h"
#include "core/stream.h"

// The module may be an object of another library: the sanitizer's dynamic
// type check would name this library's type record of the module, and with
// it link the file system into every user of these calls.
#define ZORV_OTHER_FS_MODULE __attribute__((no_sanitize("vptr")))

namespace {

ZORV_OTHER_FS_MODULE cextfsm* fsModule() { return static_cast<cextfsm*>(cextfsModule()); }

} // namespace

// ---------------------------------------------------------------------------
// Names

// The host a network name names (pure text: a CPU-tuned core's policy asks it).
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
    // no host of that name is found), an IPv6 host in brackets at its ']'.
    if (ftp) {
        const size_t at = host.rfind('@');
        if (at != std::string::npos)
            host.erase(0, at + 1);
    }
    std::string port;
    bool hasPort = false;
    std::string bare;
    if (!cextSplitAuthority(host, bare, port, hasPort))
        return std::string();   // no host a stream would connect to: none is listed
    for (char& c : bare)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return bare;
}

bool cextSplitAuthority(const std::string& authority, std::string& host, std::string& port, bool& hasPort)
{
    host.clear();
    port.clear();
    hasPort = false;
    size_t after = 0;
    if (!authority.empty() && authority[0] == '[') {
        // An IPv6 address: its colons are its own.
        const size_t close = authority.find(']');
        if (close == std::string::npos)
            return false;
        host = authority.substr(1, close - 1);
        after = close + 1;
        if (after < authority.size() && authority[after] != ':')
            return false;
    } else {
        after = authority.find(':');
        host = authority.substr(0, after);
    }
    if (after < authority.size()) {
        hasPort = true;
        port = authority.substr(after + 1);
    }
    return true;
}

ZORV_OTHER_FS_MODULE bool cextThreadGuarded()
{
    cextfsm* fs = fsModule();
    return fs && fs->threadGuard() != nullptr;
}

ZORV_OTHER_FS_MODULE bool cextNetworkAllowed(const char* name, bool withoutGuard)
{
    cextfsm* fs = fsModule();
    cextAccessGuard* guard = fs ? fs->threadGuard() : nullptr;
    return guard ? guard->allowNetwork(name) : withoutGuard;
}


ZORV_OTHER_FS_MODULE std::string cextTakeNetworkFailure()
{
    cextfsm* fs = fsModule();
    if (!fs)
        return std::string();
    OwnedString why;
    fs->takeNetworkFailure(why);
    return std::string(why.c_str() ? why.c_str() : "");
}

void cextRedactName(const char* name, OwnedString& out)
{
    out.assign(name);
    if (!name)
        return;
    const char* scheme = std::strstr(name, "://");
    if (!scheme)
        return;
    const char* authority = scheme + 3;
    size_t authorityLength = std::strcspn(authority, "/?#");
    // The user-info ends at the last '@' of the authority.
    const char* at = nullptr;
    for (size_t i = 0; i < authorityLength; ++i)
        if (authority[i] == '@')
            at = authority + i;
    if (!at)
        return;
    const char* colon = static_cast<const char*>(std::memchr(authority, ':', at - authority));
    if (!colon)
        return;   // a user name alone is no secret
    out.assignRange(name, colon + 1);
    out.append("***");
    out.append(at);
}

// A base part, so that the engine and a CPU-tuned core alike link it.
std::string redactPasswords(const std::string& text, bool keepLength)
{
    std::string out;
    size_t from = 0;
    for (;;) {
        const size_t scheme = text.find("://", from);
        if (scheme == std::string::npos)
            break;
        const size_t authority = scheme + 3;
        const size_t end = text.find_first_of("/?#'\" \t,;)", authority);
        const size_t stop = end == std::string::npos ? text.size() : end;
        const size_t at = text.rfind('@', stop == 0 ? 0 : stop - 1);
        const size_t colon = at != std::string::npos && at >= authority ? text.find(':', authority) : std::string::npos;
        if (colon != std::string::npos && colon < at) {
            out.append(text, from, colon + 1 - from);
            out += keepLength ? std::string(at - colon - 1, '*') : std::string("***");
            from = at;
        } else {
            out.append(text, from, authority - from);
            from = authority;
        }
    }
    out.append(text, from, std::string::npos);
    return out;
}

void cextNormaliseHostPath(const char* name, OwnedString& out)
{
    if (!name) {
        out.assign("");
        return;
    }
    bool drive = ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')) && name[1] == ':';
    out.assign(drive ? name + 2 : name);
    out.replaceChar('\\', '/');
}

const char* const kOutsideReadFolders = "it is outside the folders this scene may read (see --allow-read)";

std::string cextLocalFileProblem(const char* name)
{
    if (!name || !*name)
        return "no file name";
    for (const char* scheme : {"cextfs:", "ftp:", "http:"})
        if (std::strncmp(name, scheme, std::strlen(scheme)) == 0)
            return std::string();
    OwnedString local;
    cextNormaliseHostPath(name, local);
    struct stat info;
    const bool found = stat(local.c_str(), &info) == 0;
    const int error = errno;
    // A device, FIFO or socket is never read, wherever it is. Of any other
    // name outside the folders the thread may read, whether it exists and
    // what it is are not the script's to learn.
    const bool special = found && !S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode);
    if (!special && !cextAccessAllowed(name, false))
        return kOutsideReadFolders;
    if (!found)
        return std::strerror(error);
    if (S_ISDIR(info.st_mode))
        return "it is a folder";
    if (!S_ISREG(info.st_mode))
        return "it is not a regular file";
    if (access(local.c_str(), R_OK) != 0)
        return std::strerror(errno);
    return std::string();
}

// ---------------------------------------------------------------------------
// Access guards

ZORV_OTHER_FS_MODULE cextAccessGuard* cextSetThreadGuard(cextAccessGuard* guard)
{
    cextfsm* fs = fsModule();
    return fs ? fs->exchangeThreadGuard(guard) : nullptr;
}

ZORV_OTHER_FS_MODULE cextStepBreak* cextSetStepBreak(cextStepBreak* check)
{
    cextfsm* fs = fsModule();
    return fs ? fs->exchangeStepBreak(check) : nullptr;
}

ZORV_OTHER_FS_MODULE bool cextStepBroken()
{
    cextfsm* fs = fsModule();
    cextStepBreak* b = fs ? fs->stepBreak() : nullptr;
    return b && b->check();
}

ZORV_OTHER_FS_MODULE bool cextStepStopped()
{
    cextfsm* fs = fsModule();
    cextStepBreak* b = fs ? fs->stepBreak() : nullptr;
    return b && b->stopped();
}

ZORV_OTHER_FS_MODULE const cextFetchedBytes* cextSetThreadFetch(const cextFetchedBytes* fetched)
{
    cextfsm* fs = fsModule();
    return fs ? fs->exchangeThreadFetch(fetched) : nullptr;
}

ZORV_OTHER_FS_MODULE bool cextAccessAllowed(const char* name, bool write)
{
    if (!name)
        return true;
    for (const char* scheme : {"cextfs:", "ftp:", "http:"})
        if (std::strncmp(name, scheme, std::strlen(scheme)) == 0)
            return true;
    cextfsm* fs = fsModule();
    cextAccessGuard* guard = fs ? fs->threadGuard() : nullptr;
    if (!guard)
        return true;
    OwnedString local;
    cextNormaliseHostPath(name, local);
    return guard->allowLocal(local.c_str(), write);
}

// ---------------------------------------------------------------------------
// C-style calls

ZORV_OTHER_FS_MODULE cext_stream* cextOpen(const char* path, const char* mode, const cextFileOpMetaData& meta)
{
    cextfsm* fs = fsModule();
    return fs ? fs->open(path, mode, meta) : nullptr;
}

ZORV_OTHER_FS_MODULE cext_stream* cextOpen(const char* path, const char* mode)
{
    cextFileOpMetaData meta;
    return cextOpen(path, mode, meta);
}

ZORV_OTHER_FS_MODULE void cextClose(cext_stream* stream)
{
    if (!stream)
        return;
    if (cextfsm* fs = fsModule())
        fs->closeStream(stream);
    else
        cextDisposeStream(stream);   // never leak a stream because the table went away
}

bool cextFinish(cext_stream* stream)
{
    if (!stream)
        return false;
    const bool ok = stream->finish();
    const int error = errno;
    cextClose(stream);
    errno = error;
    return ok;
}

bool cextEndWrite(cext_stream* stream, bool complete)
{
    if (complete)
        return cextFinish(stream);
    const int error = errno;
    cextClose(stream);
    errno = error;
    return false;
}

const char* cextWriteFailure(const char* fallback)
{
    return errno ? std::strerror(errno) : fallback;
}

ZORV_OTHER_FS_MODULE int32_t cextGetChar(cext_stream* stream)
{
    cextfsm* fs = fsModule();
    return fs ? fs->getChar(stream) : -1;
}

ZORV_OTHER_FS_MODULE char* cextGetLine(char* buffer, int32_t size, cext_stream* stream)
{
    cextfsm* fs = fsModule();
    if (fs)
        return fs->getLine(buffer, size, stream);
    if (buffer && size > 0)
        buffer[0] = 0;
    return buffer;
}

ZORV_OTHER_FS_MODULE int64_t cextLength(cext_stream* stream)
{
    cextfsm* fs = fsModule();
    return fs ? fs->length(stream) : -1;
}

ZORV_OTHER_FS_MODULE int32_t cextPutChar(int32_t c, cext_stream* stream)
{
    cextfsm* fs = fsModule();
    return fs ? fs->putChar(c, stream) : -1;
}

ZORV_OTHER_FS_MODULE void cextPutString(const char* text, cext_stream* stream)
{
    if (cextfsm* fs = fsModule())
        fs->putString(text, stream);
}

ZORV_OTHER_FS_MODULE size_t cextRead(void* buffer, size_t itemSize, size_t count, cext_stream* stream)
{
    cextfsm* fs = fsModule();
    return fs ? fs->readItems(buffer, itemSize, count, stream) : 0;
}

ZORV_OTHER_FS_MODULE int32_t cextSeek(cext_stream* stream, int64_t offset, int32_t origin)
{
    cextfsm* fs = fsModule();
    return fs ? fs->seek(stream, offset, origin) : -1;
}

ZORV_OTHER_FS_MODULE int64_t cextTell(cext_stream* stream)
{
    cextfsm* fs = fsModule();
    return fs ? fs->tell(stream) : -1;
}

ZORV_OTHER_FS_MODULE size_t cextWrite(const void* buffer, size_t itemSize, size_t count, cext_stream* stream)
{
    cextfsm* fs = fsModule();
    return fs ? fs->writeItems(buffer, itemSize, count, stream) : 0;
}

// ---------------------------------------------------------------------------
// cextNetworkFetch: here, with the calls it is made of, so that a CPU-tuned
// core's pictures read a network name once too.

namespace {

// The fetched bytes live in an anonymous mapping that grows in place or is
// moved by the kernel (no copy of what was read), and goes in one unmap: a
// body of a gigabyte costs no copying as it grows and nothing to give back,
// whatever allocator the program runs with (a sanitizer's copies and fills
// of a large block took seconds after a break).
uint8_t* growMapping(uint8_t* block, size_t oldSize, size_t newSize)
{
    void* p = block ? mremap(block, oldSize, newSize, MREMAP_MAYMOVE)
                    : mmap(nullptr, newSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
}

}  // namespace

cextNetworkFetch::~cextNetworkFetch()
{
    if (m_installed)
        cextSetThreadFetch(m_previous);
    if (m_stream)
        cextClose(m_stream);
    if (m_block)
        munmap(m_block, m_capacity);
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
            uint8_t* grown = growMapping(m_block, m_capacity, wanted);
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

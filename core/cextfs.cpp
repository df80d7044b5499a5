// The file-system module and its name schemes (the C-style file calls and
// the helpers for names: core/cextfs_calls.cpp).
#include "core/cextfs.h"

#include "core/sockets.h"

#include <cerrno>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/rsrcarchive.h"
#include "core/stream.h"

namespace {

const char kPrefixTree[] = "cextfs:";
const char kPrefixFtp[] = "ftp:";
const char kPrefixHttp[] = "http:";

bool hasPrefix(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Length of the shortest-form UTF-8 sequence starting at `p`, or 0 when the
// bytes there do not decode to a code point that encodes back to them.
size_t canonicalUtf8Length(const unsigned char* p)
{
    unsigned c = p[0];
    if (c < 0x80)
        return 1;
    size_t n;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;   // stray continuation byte, overlong lead, or beyond U+10FFFF
    }
    for (size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;   // also stops at the terminating NUL
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    if (cp >= 0xD800 && cp <= 0xDFFF)
        return 0;   // surrogates have no UTF-8 form of their own
    return n;
}

// Positioning belongs to seekable streams only; a pipe or socket has none.
cext_object* seekable(cext_stream* stream) { return dynamic_cast<cext_object*>(stream); }

// The C library opens directories for reading here; a directory is no file
// stream, and readers would only see read errors later.
bool isDirectory(cextStdioFile* file)
{
    struct stat info;
    return file->file() && fstat(fileno(file->file()), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

// ---------------------------------------------------------------------------
// Module

cextfsm::~cextfsm()
{
    if (m_root) {
        cextDir* root = m_root;
        m_root = nullptr;
        root->release();
    }
}

void cextfsm::release() { delete this; }

module* cextfsCreateModule() { return new (std::nothrow) cextfsm; }

const char* cextfsm::name() { return "cextfs"; }

const char* cextfsm::info(char* buffer)
{
    (void)buffer;
    return "File system abstraction layer";
}

cext_stream* cextfsm::createMemoryStream(void* block, uint64_t size)
{
    if (size > SIZE_MAX || (!block && size > 0))
        return nullptr;   // no block, or one a 32-bit build cannot address
    return new (std::nothrow) cext_ram(block, static_cast<size_t>(size));
}

cext_stream* cextfsm::createStringStream(const char* text)
{
    return new (std::nothrow) cext_text_string(text ? text : "");
}

namespace {

// The guard of the thread: one per thread, whichever library asks (a core
// reaches it through this module).
thread_local cextAccessGuard* tThreadGuard = nullptr;

}  // namespace

cextAccessGuard* cextfsm::exchangeThreadGuard(cextAccessGuard* guard)
{
    cextAccessGuard* previous = tThreadGuard;
    tThreadGuard = guard;
    return previous;
}

cextAccessGuard* cextfsm::threadGuard() { return tThreadGuard; }


namespace {
thread_local const cextFetchedBytes* tThreadFetch = nullptr;
// The step break of the thread, like the guard one per thread.
thread_local cextStepBreak* tStepBreak = nullptr;
}

cextStepBreak* cextfsm::exchangeStepBreak(cextStepBreak* check)
{
    cextStepBreak* previous = tStepBreak;
    tStepBreak = check;
    return previous;
}

cextStepBreak* cextfsm::stepBreak() { return tStepBreak; }

const cextFetchedBytes* cextfsm::exchangeThreadFetch(const cextFetchedBytes* fetched)
{
    const cextFetchedBytes* previous = tThreadFetch;
    tThreadFetch = fetched;
    return previous;
}

cextDirLister* cextfsm::createHostLister(const char* path)
{
    if (tThreadGuard) {
        OwnedString local;
        cextNormaliseHostPath(path && *path ? path : ".", local);
        if (!tThreadGuard->allowLocal(local.c_str(), false)) {
            errno = EACCES;
            return nullptr;
        }
    }
    return new (std::nothrow) cextDirListerSysFs(path);
}

cext_stream* cextfsm::open(const char* path, const char* mode, const cextFileOpMetaData& meta)
{
    return openWithMode(path, modeFromString(mode), meta);
}

cext_stream* cextfsm::openWithMode(const char* path, uint32_t mode, const cextFileOpMetaData& meta)
{
    if (!path)
        return nullptr;
    // Only a local file can be put in place when complete; elsewhere a save writes.
    const bool local = !hasPrefix(path, kPrefixTree) && !hasPrefix(path, kPrefixFtp) && !hasPrefix(path, kPrefixHttp);
    if (mode == CEXT_MODE_REPLACE && !local)
        mode = CEXT_MODE_WRITE;
    cext_stream* stream;
    if (hasPrefix(path, kPrefixTree)) {
        cextDir* dir = root();
        stream = dir ? dir->open(path + sizeof(kPrefixTree) - 1, mode, meta) : nullptr;
    } else if (hasPrefix(path, kPrefixFtp) || hasPrefix(path, kPrefixHttp)) {
        // Nothing is sent, not even a name looked up, unless the thread may
        // reach the host.
        if (tThreadGuard && !tThreadGuard->allowNetwork(path)) {
            errno = EACCES;
            return nullptr;
        }
        if (tThreadFetch && mode == CEXT_MODE_READ && std::strcmp(path, tThreadFetch->name) == 0) {
            // Read once already (cextNetworkFetch): no second request.
            stream = createMemoryStream(const_cast<uint8_t*>(tThreadFetch->data), tThreadFetch->size);
        } else {
            stream = hasPrefix(path, kPrefixFtp) ? cextOpenFtp(path, mode) : cextOpenHttp(path, mode);
        }
    } else {
        if (mode != CEXT_MODE_READ && mode != CEXT_MODE_WRITE && mode != CEXT_MODE_APPEND &&
            mode != CEXT_MODE_REPLACE)
            return nullptr;
        OwnedString local;
        cextNormaliseHostPath(path, local);
        // Under a guard the file opened is the name it checked, reached
        // without a link (a name swapped after the check is not reached),
        // and a read takes only a regular file.
        std::string confined;
        if (tThreadGuard && !tThreadGuard->allowLocalOpenConfined(local.c_str(), mode, confined)) {
            errno = EACCES;   // what a caller's message says: "Permission denied"
            return nullptr;
        }
        cextStdioFile* file =
            confined.empty()
                ? new (std::nothrow) cextStdioFile(local.c_str(), static_cast<int>(mode), true)
                : new (std::nothrow) cextStdioFile(confined.c_str(), static_cast<int>(mode), true,
                                                   cextStdioFile::Confined{});
        stream = file;
        if (file && !file->problem().empty()) {
            tThreadGuard->refuseOpened(confined.c_str(), mode, file->problem().c_str());
            cextDisposeStream(stream);
            errno = EACCES;
            return nullptr;
        }
        if (file && isDirectory(file)) {
            cextDisposeStream(stream);
            return nullptr;
        }
        // The guard sees the file that was opened, before anything of it changes:
        // a name swapped for another file after the check is not written.
        struct stat info;
        if (file && tThreadGuard && mode != CEXT_MODE_READ && file->file() &&
            fstat(fileno(file->file()), &info) == 0 && S_ISREG(info.st_mode) &&
            !tThreadGuard->allowOpenedLocal(confined.empty() ? local.c_str() : confined.c_str(), mode,
                                            file->pendingPath() != nullptr, uint64_t(info.st_dev),
                                            uint64_t(info.st_ino), uint64_t(info.st_nlink),
                                            uint32_t(info.st_mode & 07777), file->created(),
                                            fileno(file->file()))) {
            cextDisposeStream(stream);
            errno = EACCES;
            return nullptr;
        }
        if (file && !confined.empty() && mode != CEXT_MODE_READ)
            file->setQuota(tThreadGuard->writeQuota(), confined.c_str());
        if (file)
            file->beginOverwrite();
    }
    if (stream && !stream->isGood()) {
        cextDisposeStream(stream);
        stream = nullptr;
    }
    return stream;
}

uint32_t cextfsm::modeFromString(const char* mode)
{
    if (mode && mode[0] == 'a')
        return static_cast<uint32_t>(CEXT_MODE_APPEND);
    if (mode && mode[0] == 'w')
        return static_cast<uint32_t>(CEXT_MODE_WRITE);
    if (mode && mode[0] == 's')
        return static_cast<uint32_t>(CEXT_MODE_REPLACE);
    return static_cast<uint32_t>(CEXT_MODE_READ);
}

void cextfsm::takeNetworkFailure(OwnedString& out)
{
    out.assign(socketTakeFailure().c_str());
}

bool cextfsm::exists(const char* path)
{
    cextFileOpMetaData meta;
    cext_stream* stream = openWithMode(path, CEXT_MODE_READ, meta);
    if (!stream)
        return false;
    cextDisposeStream(stream);
    return true;
}

// A stream that some holder still counts is finished by that holder's last
// release instead of being deleted under it.
void cextfsm::closeStream(cext_stream* stream) { cextDisposeStream(stream); }

void cextfsm::deleteObject(autoobject* object)
{
    if (object && object->useCount() <= 0)
        delete object;
}

char* cextfsm::getLine(char* buffer, int32_t size, cext_stream* stream)
{
    if (!buffer || size <= 0)
        return buffer;
    int32_t stored = 0;
    while (stream && stored < size - 1) {
        int32_t c = stream->getChar();
        if (c < 0)
            break;
        buffer[stored++] = static_cast<char>(c);
        if (c == '\n' || c == '\r')
            break;
    }
    buffer[stored] = 0;
    return buffer;
}

void cextfsm::putString(const char* text, cext_stream* stream)
{
    if (stream && text)
        stream->writeText(text);
}

int32_t cextfsm::seek(cext_stream* stream, int64_t offset, int32_t origin)
{
    cext_object* object = seekable(stream);
    return object ? object->seek(offset, origin) : -1;
}

int64_t cextfsm::tell(cext_stream* stream)
{
    cext_object* object = seekable(stream);
    return object ? static_cast<int64_t>(object->tell()) : -1;
}

int64_t cextfsm::length(cext_stream* stream)
{
    cext_object* object = seekable(stream);
    return object ? static_cast<int64_t>(object->length()) : -1;
}

int32_t cextfsm::getChar(cext_stream* stream) { return stream ? stream->getChar() : -1; }

int32_t cextfsm::putChar(int32_t c, cext_stream* stream)
{
    return stream ? stream->putChar(static_cast<uint8_t>(c)) : -1;
}

size_t cextfsm::readItems(void* buffer, size_t itemSize, size_t count, cext_stream* stream)
{
    if (!stream || itemSize == 0 || count == 0)
        return 0;
    if (count > SIZE_MAX / itemSize)
        return 0;   // the byte count would wrap: nothing sensible to read
    return stream->read(buffer, itemSize * count) / itemSize;
}

size_t cextfsm::writeItems(const void* buffer, size_t itemSize, size_t count, cext_stream* stream)
{
    if (!stream || itemSize == 0 || count == 0)
        return 0;
    if (count > SIZE_MAX / itemSize)
        return 0;
    return stream->write(buffer, itemSize * count) / itemSize;
}

size_t cextfsm::writeString(cext_stream* stream, const char* text)
{
    if (!stream || !text)
        return 0;
    return stream->write(text, std::strlen(text));
}

cext_stream* cextfsm::createBufferedStream(cext_stream* source, uint32_t bufferSize)
{
    return new (std::nothrow) cextBuffered(source, bufferSize);
}

cextDir* cextfsm::root()
{
    if (!m_root) {
        m_root = new (std::nothrow) cextDir("", nullptr, this);
        if (m_root)
            m_root->retain();
    }
    return m_root;
}

void cextfsm::setRoot(cextDir* dir)
{
    if (dir)
        dir->retain();
    cextDir* old = m_root;
    m_root = dir;
    if (old)
        old->release();
}

int32_t cextfsm::checkName(const char* name)
{
    if (!name || !*name)
        return 1;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
    while (*p) {
        if (*p == '\n' || *p == '\r' || *p == '"' || *p == '/' || *p == '\\')
            return 1;
        size_t n = canonicalUtf8Length(p);
        if (n == 0)
            return 1;
        p += n;
    }
    return 0;
}

int32_t cextfsm::mountArchive(const char* libraryDirectory) { return mountResourceArchive(libraryDirectory); }

void cextfsm::unmountArchive() { unmountResourceArchive(); }

cext_stream* cextfsm::createTextView(PGTextStream* text, const char* lineEnd)
{
    return new (std::nothrow) cext_pgtext_wrapper(text, lineEnd);
}

cext_stream* cextfsm::createHostFileStream(std::FILE* file, bool owned)
{
    return new (std::nothrow) cextStdioFile(file, owned);
}

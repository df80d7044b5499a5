// cextStdioFile: a local file through the C runtime, with 64-bit positions.
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/syscall.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/openat2.h>
#endif

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/cextfs.h"
#include "core/stream.h"

// Local paths are UTF-8; anything else (overlong forms, surrogates, stray continuation
// bytes) is refused rather than handed to the file system as raw bytes.
static bool isValidUtf8(const unsigned char* s)
{
    while (*s) {
        const unsigned c = *s;
        int n;
        unsigned cp;
        if (c < 0x80) {
            ++s;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (int i = 1; i <= n; ++i) {
            if ((s[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i] & 0x3F);
        }
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        s += n + 1;
    }
    return true;
}

static const char* modeText(int mode)
{
    switch (mode) {
    case CEXT_MODE_READ:
        return "rb";
    case CEXT_MODE_WRITE:
        return "wb";
    case CEXT_MODE_APPEND:
        return "ab";
    default:
        return nullptr;
    }
}

// Removes what saves of `base` in the folder `dir` (a descriptor) left
// behind when their process was killed (SIGKILL, a crash, a node's power):
// the temporary files ".BASE.PID.N.part" of processes that no longer run, and
// that no process holds locked (a writer holds its file locked, which also
// covers one on another host of a shared folder, where its process number
// means nothing). Other files, and those of other targets, are left alone.
static void removeStalePendingAt(int dirFd, const std::string& base)
{
    const int entry = errno;
    // (A folder held with O_PATH is listed through a descriptor of its own.)
    const int listFd = dirFd >= 0 ? ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    DIR* dir = listFd >= 0 ? fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        errno = entry;
        return;
    }
    const std::string prefix = "." + base + ".";
    auto digits = [](const char*& p) {
        const char* start = p;
        while (*p >= '0' && *p <= '9')
            ++p;
        return p > start && p - start <= 10;
    };
    while (dirent* e = readdir(dir)) {
        const char* name = e->d_name;
        if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0)
            continue;
        const char* p = name + prefix.size();
        const char* pidText = p;
        if (!digits(p) || *p++ != '.' || !digits(p) || std::strcmp(p, ".part") != 0)
            continue;
        const long long pid = std::atoll(pidText);
        if (pid <= 0 || pid > 0x7fffffff || pid == getpid())
            continue;
        if (kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        const int fd = ::openat(dirFd, name, O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, name, 0);
        ::close(fd);
    }
    closedir(dir);
    errno = entry;
}

// Opens the folder `folder` (absolute) as a descriptor without following a
// link in any part of it: openat2 where the kernel has it, else one part at
// a time from "/". A link met fails with ELOOP.
static int openFolderWithoutLinks(const std::string& folder)
{
#ifdef SYS_openat2
    struct open_how how;
    std::memset(&how, 0, sizeof how);
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const int direct = int(syscall(SYS_openat2, AT_FDCWD, folder.c_str(), &how, sizeof how));
    if (direct >= 0 || (errno != ENOSYS && errno != EPERM && errno != EINVAL && errno != E2BIG))
        return direct;
#endif
    int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    size_t at = 0;
    while (fd >= 0 && at < folder.size()) {
        size_t end = folder.find('/', at);
        if (end == std::string::npos)
            end = folder.size();
        const std::string part = folder.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".")
            continue;
        const int next = part == ".." ? -1 : ::openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int error = part == ".." ? ELOOP : errno;
        struct stat st;
        if (next < 0 && error == ENOTDIR && fstatat(fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(st.st_mode))
            error = ELOOP;
        ::close(fd);
        fd = next;
        errno = error;
    }
    return fd;
}

static const char kLinkInPlace[] = "a link was put in its place (or in a folder's) after it was checked";
static const char kNotRegular[] = "it is not a regular file";

cextStdioFile::cextStdioFile(const char* path, int mode, bool holdOverwrite)
    : m_file(nullptr), m_owned(true), m_pending(nullptr), m_target(nullptr)
{
    // Looking at the target (a new name is not there yet) sets errno; an open
    // that succeeds leaves it as it was, so that it keeps naming only a failure.
    const int entry = errno;
    if (path && *path && isValidUtf8(reinterpret_cast<const unsigned char*>(path))) {
        if (mode == CEXT_MODE_REPLACE) {
            if (!openReplacing(path))
                openOverwriting(path);
        } else if (mode == CEXT_MODE_WRITE) {
            openOverwriting(path);
        } else if (const char* m = modeText(mode)) {
            m_file = std::fopen(path, m);
        }
    }
    finishOpen(entry, holdOverwrite);
}

// After an open: a failed one leaves the stream closed; a good one keeps
// the caller's errno (`entry`) and, unless held, cuts what it writes over.
void cextStdioFile::finishOpen(int entry, bool holdOverwrite)
{
    if (!m_file)
        m_open = 0;
    else
        errno = entry;
    if (m_file && !holdOverwrite)
        beginOverwrite();
}

cextStdioFile::cextStdioFile(const char* confined, int mode, bool holdOverwrite, Confined)
    : m_file(nullptr), m_owned(true), m_pending(nullptr), m_target(nullptr)
{
    const int entry = errno;
    if (confined && confined[0] == '/' && isValidUtf8(reinterpret_cast<const unsigned char*>(confined)))
        openConfined(confined, mode);
    finishOpen(entry, holdOverwrite);
}

void cextStdioFile::openConfined(const char* path, int mode)
{
    const std::string name(path);
    const size_t slash = name.rfind('/');
    m_base = name.substr(slash + 1);
    if (m_base.empty() || m_base == "." || m_base == "..") {
        errno = EISDIR;
        return;
    }
    m_dir = openFolderWithoutLinks(slash == 0 ? std::string("/") : name.substr(0, slash));
    if (m_dir < 0) {
        if (errno == ELOOP)
            m_problem = kLinkInPlace;
        return;
    }
    if (mode == CEXT_MODE_READ) {
        const int fd = ::openat(m_dir, m_base.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0 && errno == ELOOP)
            m_problem = kLinkInPlace;
        if (fd >= 0)
            adoptRegular(fd, "rb");
        return;
    }
    if (mode == CEXT_MODE_REPLACE && openConfinedReplacing())
        return;
    openConfinedInPlace(mode == CEXT_MODE_APPEND ? CEXT_MODE_APPEND : CEXT_MODE_WRITE);
}

bool cextStdioFile::adoptRegular(int fd, const char* fileMode)
{
    struct stat st;
    const bool known = fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        int error = errno;
        if (known && S_ISDIR(st.st_mode)) {
            error = EISDIR;
        } else if (known) {
            m_problem = kNotRegular;
            error = EINVAL;
        }
        ::close(fd);
        errno = error;
        return false;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_file = fdopen(fd, fileMode);
    if (!m_file) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    return true;
}

// An existing file is opened without following a link and without
// truncation (see beginOverwrite); a missing one is made new (O_EXCL), so a
// link or a file put in the name's place meanwhile is not written through.
void cextStdioFile::openConfinedInPlace(int mode)
{
    // Opened for reading too where it may be, so that its first bytes can be
    // looked at through the descriptor (cextAccessGuard::allowOpenedLocal).
    const int base = O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | (mode == CEXT_MODE_APPEND ? O_APPEND : 0);
    int fd = -1;
    for (int attempt = 0; attempt < 4 && fd < 0; ++attempt) {
        fd = ::openat(m_dir, m_base.c_str(), base | O_RDWR);
        if (fd < 0 && (errno == EACCES || errno == EPERM))
            fd = ::openat(m_dir, m_base.c_str(), base | O_WRONLY);
        if (fd >= 0 || errno != ENOENT)
            break;
        fd = ::openat(m_dir, m_base.c_str(), base | O_WRONLY | O_CREAT | O_EXCL, 0666);
        m_created = fd >= 0;
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        if (errno == ELOOP)
            m_problem = kLinkInPlace;
        return;
    }
    if (!adoptRegular(fd, mode == CEXT_MODE_APPEND ? "ab" : "wb"))
        return;
    m_overwritePending = mode == CEXT_MODE_WRITE;
}

// Answers false when the target is to be written in place (it is no regular
// file); see openReplacing.
bool cextStdioFile::openConfinedReplacing()
{
    struct stat old;
    const bool exists = fstatat(m_dir, m_base.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        m_problem = kLinkInPlace;
        errno = ELOOP;
        return true;
    }
    if (exists && S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return true;
    }
    if (exists && !S_ISREG(old.st_mode))
        return false;
    if (exists && faccessat(m_dir, m_base.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
        return true;
    removeStalePendingAt(m_dir, m_base);
    return openPending(m_dir, std::string(), m_base, exists ? &old : nullptr, m_base);
}

// Opened without truncation: the old bytes stay until beginOverwrite, so an
// open that its caller refuses once it sees the file (another name of it, a
// different file than it expected) changes nothing.
void cextStdioFile::openOverwriting(const char* path)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return;
    m_file = fdopen(fd, "wb");
    if (!m_file) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return;
    }
    m_overwritePending = true;
}

bool cextStdioFile::beginOverwrite()
{
    if (!m_overwritePending || !m_file)
        return m_file != nullptr;
    m_overwritePending = false;
    // A file written over from its start is a new file: it does not stay a
    // program. (A device or a pipe has no length to cut.)
    struct stat st;
    const int fd = fileno(m_file);
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        if (st.st_size > 0 && ftruncate(fd, 0) != 0) {
            const int error = errno;
            closeFile(false);
            m_open = 0;
            errno = error;
            return false;
        }
        if (st.st_mode & 07111)
            (void)fchmod(fd, st.st_mode & 0666);
    }
    return true;
}

cextStdioFile::cextStdioFile(FILE* file, bool owned)
    : m_file(file), m_owned(owned), m_pending(nullptr), m_target(nullptr)
{
    if (!m_file)
        m_open = 0;
}

cextStdioFile::~cextStdioFile()
{
    closeFile(false);
    dropPending();
    if (m_dir >= 0)
        ::close(m_dir);
}

// Answers false when the target is to be written in place: it is no regular file, or its
// folder refuses new files. A failure that the in-place write would only repeat (a missing
// folder, a full disk) leaves m_file null and answers true.
bool cextStdioFile::openReplacing(const char* path)
{
    std::string target(path);
    struct stat old;
    bool exists = lstat(path, &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        // Replace the file the link points to and keep the link.
        char* resolved = realpath(path, nullptr);
        if (!resolved)
            return false;
        target = resolved;
        std::free(resolved);
        exists = stat(target.c_str(), &old) == 0;
    }
    if (exists && S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return true;
    }
    if (exists && !S_ISREG(old.st_mode))
        return false;
    // A file the user may not write is not replaced, though its folder would
    // take the new one: the save fails as writing it would.
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return true;

    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0)
        removeStalePendingAt(dirFd, base);
    if (dirFd >= 0)
        ::close(dirFd);
    return openPending(AT_FDCWD, folder, base, exists ? &old : nullptr, target);
}

// Makes the new file of a replacing save beside `base` in the folder
// `dirFd` (AT_FDCWD with `prefix` its path, or a held folder with an empty
// prefix), never through a link, and takes it as m_file; `old`: the
// target's status when it exists. Answers as openReplacing.
bool cextStdioFile::openPending(int dirFd, const std::string& prefix, const std::string& base,
                                const struct stat* old, const std::string& target)
{
    static std::atomic<uint32_t> serial{0};
    int fd = -1;
    std::string pending;
    // The new file's name is the target's with more around it; for a name as
    // long as the folder takes, a short one stands in.
    std::string stem = base;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, ".%ld.%u.part", long(getpid()), unsigned(serial.fetch_add(1)));
        pending = prefix + "." + stem + suffix;
        fd = ::openat(dirFd, pending.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == ENAMETOOLONG && stem != "save") {
            stem = "save";
            continue;
        }
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return !(errno == EACCES || errno == EPERM || errno == EROFS);
    // Held while the file is written: a later save of the same target tells
    // it from one a killed process left (see removeStalePendingAt).
    (void)flock(fd, LOCK_EX | LOCK_NB);
    if (old)
        (void)fchmod(fd, old->st_mode & 0666);  // the picture keeps who may read it, never an exec bit
    m_file = fdopen(fd, "wb");
    if (!m_file) {
        const int error = errno;
        ::close(fd);
        ::unlinkat(dirFd, pending.c_str(), 0);
        errno = error;
        return true;
    }
    m_created = true;
    m_pending = strdup(pending.c_str());
    m_target = strdup(target.c_str());
    if (!m_pending || !m_target) {
        closeFile(false);
        dropPending();
        errno = ENOMEM;
    }
    return true;
}

bool cextStdioFile::closeFile(bool keep)
{
    if (!m_file)
        return true;
    FILE* f = m_file;
    m_file = nullptr;
    if (!m_owned)
        return std::fflush(f) == 0 && !std::ferror(f);
    // A byte that a full disk refused may only show when the buffer is flushed, or even
    // when the file is closed; checking fclose's answer alone would miss an earlier ferror.
    bool ok = std::fflush(f) == 0 && !std::ferror(f);
    // A new file that replaces its target reaches the disk before the rename. One given up
    // on is removed: writing out what it holds (gigabytes, after an interrupted download)
    // would only delay its removal by seconds.
    if (ok && m_pending && keep && fsync(fileno(f)) != 0)
        ok = false;
    const int error = errno;
    if (std::fclose(f) != 0)
        return false;
    errno = error;
    return ok;
}

void cextStdioFile::dropPending()
{
    if (m_pending) {
        const int error = errno;
        if (m_dir >= 0)
            ::unlinkat(m_dir, m_pending, 0);
        else
            ::unlink(m_pending);
        errno = error;
    }
    std::free(m_pending);
    std::free(m_target);
    m_pending = nullptr;
    m_target = nullptr;
}

bool cextStdioFile::isGood() { return m_open != 0 && m_file != nullptr; }

void cextStdioFile::close()
{
    m_open = 0;
    closeFile(false);
    dropPending();
}

bool cextStdioFile::finish()
{
    const bool good = isGood();
    m_open = 0;
    bool ok = closeFile(true) && good;
    if (ok && m_pending)
        ok = m_dir >= 0 ? ::renameat(m_dir, m_pending, m_dir, m_target) == 0 : std::rename(m_pending, m_target) == 0;
    if (ok) {
        std::free(m_pending);
        m_pending = nullptr;
    } else if (errno == 0) {
        errno = EIO;
    }
    dropPending();
    return ok;
}

size_t cextStdioFile::read(void* buffer, size_t size)
{
    if (!m_file || size == 0)
        return 0;
    // A signal ends a read that waits for data (standard input, a pipe) with
    // EINTR: the step that reads stops there when its break asks it to (the
    // signal was Ctrl+C or a request to end), and reads on otherwise.
    size_t got = std::fread(buffer, 1, size, m_file);
    while (got < size && std::ferror(m_file) && errno == EINTR && !cextStepBroken()) {
        std::clearerr(m_file);
        got += std::fread(static_cast<char*>(buffer) + got, 1, size - got, m_file);
    }
    return got;
}

void cextStdioFile::setQuota(std::shared_ptr<cextWriteQuota> quota, const char* name)
{
    m_quota = std::move(quota);
    m_quotaName = name ? name : "";
}

size_t cextStdioFile::write(const void* buffer, size_t size)
{
    if (!m_file || size == 0)
        return 0;
    if (m_quota && !m_quota->take(size, m_quotaName.c_str())) {
        errno = EDQUOT;
        return 0;
    }
    return std::fwrite(buffer, 1, size, m_file);
}

void cextStdioFile::flush()
{
    if (m_file)
        std::fflush(m_file);
}

bool cextStdioFile::setPosition(uint64_t position)
{
    if (position > uint64_t(INT64_MAX))
        return false;
    return seek(int64_t(position), CEXT_SEEK_SET) == 0;
}

int cextStdioFile::seek(int64_t offset, int origin)
{
    if (!m_file)
        return -1;
    int whence;
    switch (origin) {
    case CEXT_SEEK_SET:
        whence = SEEK_SET;
        break;
    case CEXT_SEEK_CUR:
        whence = SEEK_CUR;
        break;
    case CEXT_SEEK_END:
        whence = SEEK_END;
        break;
    default:
        return -1;
    }
    if (sizeof(off_t) < sizeof(int64_t) && (offset > int64_t(INT32_MAX) || offset < int64_t(INT32_MIN)))
        return -1;
    return fseeko(m_file, off_t(offset), whence) == 0 ? 0 : -1;
}

uint64_t cextStdioFile::tell()
{
    if (!m_file)
        return 0;
    const off_t p = ftello(m_file);
    return p < 0 ? 0 : uint64_t(p);
}

uint64_t cextStdioFile::length()
{
    if (!m_file)
        return 0;
    const off_t old = ftello(m_file);
    if (old < 0 || fseeko(m_file, 0, SEEK_END) != 0)
        return 0;
    const off_t end = ftello(m_file);
    fseeko(m_file, old, SEEK_SET);
    return end < 0 ? 0 : uint64_t(end);
}

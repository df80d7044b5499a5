#include "engine/iopolicy.h"

#include "core/memorylimit.h"
#include "core/stream.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The items of a list separated by `separator` (folders by ':', hosts by ',').
std::vector<std::string> splitList(const char* text, char separator = ':') {
    std::vector<std::string> out;
    if (!text) return out;
    std::string item;
    for (const char* p = text;; ++p) {
        if (*p == separator || !*p) {
            if (!item.empty()) out.push_back(item);
            item.clear();
            if (!*p) break;
        } else {
            item += *p;
        }
    }
    return out;
}

bool isOn(const char* v) { return v && *v && std::strcmp(v, "0") != 0; }

// Devices every script may write: nothing written there reaches a file. No
// device is read (standard input is no file of a scene's; /dev/full never ends).
bool harmlessDevice(const char* name, bool write) {
    if (!write) return false;
    return !std::strcmp(name, "/dev/null") || !std::strcmp(name, "/dev/full") || !std::strcmp(name, "/dev/stdout") ||
           !std::strcmp(name, "/dev/stderr");
}

const char kNotRegular[] = "it is not a regular file";

std::string currentFolder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? IoPolicy::resolve(buffer) : std::string();
}

}  // namespace

IoPolicy::IoPolicy()
    : quota(std::make_shared<cextWriteQuota>(kDefaultMaxOutput, static_cast<cextWriteQuota::Owner*>(this))) {}

IoPolicy::~IoPolicy() {
    if (quota) quota->forgetOwner(static_cast<cextWriteQuota::Owner*>(this));
}

std::shared_ptr<cextWriteQuota> IoPolicy::writeQuota() {
    std::lock_guard<std::mutex> hold(lock);
    return quota;
}

void IoPolicy::quotaExceeded(const char* name, uint64_t limit) {
    noteRefusal(std::string("Writing '") + (name ? name : "") + "' is refused: the scene would write more than " +
                memlimit::formatBytes(limit) + " in all (see --max-output)");
}

bool IoPolicy::parseSize(const char* text, uint64_t& bytes) {
    if (!text) return false;
    if (!std::strcmp(text, "unlimited")) {
        bytes = UINT64_MAX;
        return true;
    }
    const char* p = text;
    uint64_t value = 0;
    if (*p < '0' || *p > '9') return false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (value > (UINT64_MAX - 9) / 10) return false;
        value = value * 10 + uint64_t(*p - '0');
    }
    int shift = 0;
    switch (*p) {
    case 'K': case 'k': shift = 10; break;
    case 'M': case 'm': shift = 20; break;
    case 'G': case 'g': shift = 30; break;
    case 'T': case 't': shift = 40; break;
    default: break;
    }
    if (shift) {
        ++p;
        if (!std::strcmp(p, "iB")) p += 2;
        else if (*p == 'B') ++p;
    }
    if (*p || (shift && value > (UINT64_MAX >> shift))) return false;
    bytes = value << shift;
    return true;
}

std::string IoPolicy::resolve(const char* name) { return resolve(name, nullptr); }

std::string IoPolicy::resolve(const char* name, bool* throughProcess) {
    if (throughProcess) *throughProcess = false;
    std::string path;
    if (!name || name[0] != '/') {
        char buffer[PATH_MAX];
        path = getcwd(buffer, sizeof buffer) ? buffer : "/";
        path += '/';
    }
    if (name) path += name;
    // Component by component, as the system walks a name: a symbolic link of
    // the part that exists is replaced by its target (also one that points
    // to nothing yet, which a write would create), the rest taken as written.
    std::string resolved = "/";
    bool exists = true;
    int links = 0;
    size_t at = 0;
    while (at < path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            const size_t slash = resolved.find_last_of('/');
            resolved.erase(slash == 0 ? 1 : slash);
            continue;
        }
        const std::string parent = resolved;
        if (resolved.size() > 1) resolved += '/';
        resolved += part;
        if (!exists) continue;
        struct stat info;
        if (lstat(resolved.c_str(), &info) != 0) {
            exists = false;
            continue;
        }
        if (!S_ISLNK(info.st_mode)) continue;
        // A link of /proc (/proc/self/fd/0, which /dev/stdin leads to) names
        // what a process has open, not a file by its name.
        if (throughProcess && resolved.compare(0, 6, "/proc/") == 0) *throughProcess = true;
        char target[PATH_MAX];
        const ssize_t n = readlink(resolved.c_str(), target, sizeof target - 1);
        if (n <= 0 || ++links > 40) {
            exists = false;   // unreadable, or a loop: the name as written
            continue;
        }
        target[n] = 0;
        // The target takes the link's place in what is left to walk.
        const std::string rest = at < path.size() ? path.substr(at) : std::string();
        path = std::string(target) + (rest.empty() ? "" : "/" + rest);
        at = 0;
        resolved = target[0] == '/' ? "/" : parent;
    }
    return resolved;
}

bool IoPolicy::allow(int32_t mode, const char* path) {
    if (mode == allowNetMode) {
        if (!path || !*path || !std::strcmp(path, "*")) {
            netAll = true;
            return true;
        }
        // Host names as the network names write them, in lower case.
        std::vector<std::string> hosts;
        for (std::string h : splitList(path, ',')) {
            h.erase(std::remove(h.begin(), h.end(), ' '), h.end());
            for (char& c : h)
                if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            // An IPv6 address may be listed with the brackets a name writes it in.
            if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
            if (!h.empty()) hosts.push_back(h);
        }
        if (hosts.empty()) return false;
        std::lock_guard<std::mutex> hold(lock);
        for (const std::string& h : hosts)
            if (std::find(netHosts.begin(), netHosts.end(), h) == netHosts.end()) netHosts.push_back(h);
        return true;
    }
    if (mode == unrestrictedMode) {
        unrestrictedIo = true;
        return true;
    }
    if (mode == sceneScriptsMode) {
        sceneScripts = true;
        return true;
    }
    if (mode == maxOutputMode) {
        uint64_t bytes = 0;
        if (!parseSize(path, bytes)) return false;
        writeQuota()->setLimit(bytes);
        return true;
    }
    if ((mode != allowReadMode && mode != allowWriteMode && mode != allowOutputMode) || !path || !*path) return false;
    std::string root = resolve(path);
    std::lock_guard<std::mutex> hold(lock);
    std::vector<std::string>& roots =
        mode == allowWriteMode ? writeRoots : mode == allowOutputMode ? outputRoots : readRoots;
    for (const std::string& r : roots)
        if (r == root) return true;
    roots.push_back(root);
    return true;
}

void IoPolicy::readEnvironment() {
    for (const std::string& d : splitList(std::getenv("ZORV_ALLOW_READ"))) allow(allowReadMode, d.c_str());
    for (const std::string& d : splitList(std::getenv("ZORV_ALLOW_WRITE"))) allow(allowWriteMode, d.c_str());
    if (const char* net = std::getenv("ZORV_ALLOW_NET"))
        if (*net) allow(allowNetMode, net);
    if (isOn(std::getenv("ZORV_UNRESTRICTED_IO"))) unrestrictedIo = true;
    if (isOn(std::getenv("ZORV_LWSC_SCRIPTS"))) sceneScripts = true;
    if (const char* most = std::getenv("ZORV_MAX_OUTPUT"))
        if (*most) allow(maxOutputMode, most);
}

void IoPolicy::copyFrom(const IoPolicy& other) {
    if (&other == this) return;
    IoPolicy& from = const_cast<IoPolicy&>(other);
    std::scoped_lock hold(lock, from.lock);
    readRoots = from.readRoots;
    writeRoots = from.writeRoots;
    outputRoots = from.outputRoots;
    libraryFolder = from.libraryFolder;
    netHosts = from.netHosts;
    // A child writes out of its parent's quota: starting one gains nothing.
    quota = from.quota;
    netAll = from.netAll.load();
    unrestrictedIo = from.unrestrictedIo.load();
    sceneScripts = from.sceneScripts.load();
}

void IoPolicy::setLibraryFolder(const char* folder) {
    if (!folder || !*folder) return;
    std::string resolved = resolve(folder);
    std::lock_guard<std::mutex> hold(lock);
    libraryFolder = resolved;
}

bool IoPolicy::under(const std::string& path, const std::vector<std::string>& roots) const {
    for (const std::string& r : roots) {
        if (r.empty()) continue;
        if (r == "/") return true;
        if (path.compare(0, r.size(), r) == 0 && (path.size() == r.size() || path[r.size()] == '/')) return true;
    }
    return false;
}

namespace {

// The extensions of what a scene writes: pictures, per-frame GI files and
// GI cache files, logs, exported meshes.
bool outputExtension(const std::string& name) {
    static const char* const kinds[] = {"bmp", "hdr", "pic", "rgbe", "png", "jpg", "jpeg", "tif", "tiff", "tga",
                                        "exr", "fgi", "gic", "geo", "log"};
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string ext = name.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    for (const char* k : kinds)
        if (ext == k) return true;
    return false;
}

uint32_t le32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Whether `text` begins with a header the engine's BMP writer could have
// written: "BM", the file's size, zero reserved words, the offset of the
// pixels behind a known information block, a plane, a pixel depth.
bool bmpHeader(const std::string& text, uint64_t fileSize) {
    if (text.size() < 30 || text.compare(0, 2, "BM") != 0) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const uint32_t size = le32(p + 2), offset = le32(p + 10), info = le32(p + 14);
    const uint16_t planes = uint16_t(p[26] | p[27] << 8), depth = uint16_t(p[28] | p[29] << 8);
    const bool knownInfo = info == 12 || info == 40 || info == 52 || info == 56 || info == 108 || info == 124;
    return le32(p + 6) == 0 && knownInfo && offset >= 14 + info && offset <= size && size <= fileSize &&
           (info == 12 || (planes == 1 && (depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 ||
                                           depth == 32)));
}

// The first line of `text` (without its end), and where the next begins.
std::string lineAt(const std::string& text, size_t& at) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    return line;
}

// Whether the file open as `fd` begins as a file the engine writes: a
// picture's whole header, a GI cache, a log's first lines, an exported mesh
// or points.
bool outputContent(int fd) {
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    char head[512] = {};
    const ssize_t n = pread(fd, head, sizeof head, 0);
    if (n <= 0) return false;
    const std::string text(head, size_t(n));
    auto starts = [&](const char* magic, size_t len) { return text.size() >= len && text.compare(0, len, magic, len) == 0; };
    if (bmpHeader(text, uint64_t(info.st_size))) return true;
    // Radiance: the program line, then header lines of NAME=value, an empty line.
    if (starts("#?RADIANCE\n", 11) || starts("#?RGBE\n", 7)) return text.find("\nFORMAT=") != std::string::npos;
    if (starts("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)) return true;
    if (starts("\xff\xd8\xff", 3) && text.size() > 3 && (unsigned char)text[3] >= 0xc0) return true;
    if ((starts("II*\0", 4) || starts("MM\0*", 4)) && text.size() >= 8) return true;
    if (starts("\x76\x2f\x31\x01", 4) && text.size() >= 8 && text.find("channels") != std::string::npos) return true;
    if (starts("ZORV", 4) || starts("3DG1\n", 5) || starts("3DG1\r\n", 6) || starts("{\"vertices\":[", 13) ||
        starts("// Zorv script exported from Zorv", 33))
        return true;
    // A log: its first line a row of 78 '*', the next the banner (each
    // behind the same time stamp when the log carries them).
    size_t at = 0;
    const std::string first = lineAt(text, at), second = lineAt(text, at);
    const std::string stars(78, '*');
    if (first.size() < stars.size() || first.compare(first.size() - stars.size(), stars.size(), stars) != 0) return false;
    const size_t stamp = first.size() - stars.size();
    auto stampLike = [stamp](const std::string& line) {
        return line.size() >= stamp && line.find_first_not_of(" 0123456789.", 0) >= stamp;
    };
    return stamp <= 40 && stampLike(first) && stampLike(second) &&
           second.compare(stamp, 17, "*** DBG Zorv log ") == 0;
}

// The same for the file of `path`, opened without following a link.
bool outputContent(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    const bool own = outputContent(fd);
    close(fd);
    return own;
}

}  // namespace

std::string IoPolicy::narrowWriteProblem(const std::string& path, const std::string& root) {
    // No hidden name anywhere below the folder: not ~/.bashrc, not .git/hooks/x.
    const std::string below = root == "/" ? path.substr(1) : path.substr(std::min(path.size(), root.size() + 1));
    for (size_t at = 0; at < below.size();) {
        if (below[at] == '.') return "a scene writes no name that begins with '.' here";
        const size_t slash = below.find('/', at);
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::string();   // new, or no file
    if (info.st_mode & 0111) return "it exists and is a program (executable)";
    if (outputExtension(path) || outputContent(path)) return std::string();
    return "it exists and is not a picture, GI, log or mesh file a scene makes";
}

bool IoPolicy::allowLocal(const char* name, bool write) {
    // The caller's errno is its own: resolving a name that does not exist yet
    // must not leave "No such file or directory" for its messages.
    const int savedErrno = errno;
    const bool allowed = check(name, write);
    errno = allowed ? savedErrno : EACCES;
    return allowed;
}

bool IoPolicy::allowLocalOpen(const char* name, uint32_t mode) {
    std::string confined;
    return allowLocalOpenConfined(name, mode, confined);
}

bool IoPolicy::allowLocalOpenConfined(const char* name, uint32_t mode, std::string& confined) {
    const int savedErrno = errno;
    const bool write = mode != CEXT_MODE_READ;
    confined.clear();
    const bool allowed = check(name, write, true, mode == CEXT_MODE_WRITE || mode == CEXT_MODE_APPEND, &confined);
    errno = allowed ? savedErrno : EACCES;
    return allowed;
}

void IoPolicy::refuseOpened(const char* name, uint32_t mode, const char* why) {
    const bool write = mode != CEXT_MODE_READ;
    noteRefusal(std::string(write ? "Writing '" : "Reading '") + (name ? name : "") + "' is refused: " +
                (why ? why : "") + (write ? " (see --allow-write)" : ""));
}

namespace {

const char kMoreNames[] =
    "it has more than one name (a hard link), and writing it in place would change the others";
const char kNotTheMadeFile[] = "it is no longer the file this scene made (it was replaced)";

}  // namespace

bool IoPolicy::allowOpenedLocal(const char* name, uint32_t mode, bool replacing, uint64_t device, uint64_t inode,
                                uint64_t links, uint32_t permissions, bool created, int fd) {
    if (unrestrictedIo.load() || !name || mode == CEXT_MODE_READ || harmlessDevice(name, true)) return true;
    const int savedErrno = errno;
    const std::string path = resolve(name);   // looking at a new name sets errno
    if (harmlessDevice(path.c_str(), true)) {
        errno = savedErrno;
        return true;
    }
    std::vector<std::string> narrow;
    const std::string here = currentFolder();
    if (!here.empty()) narrow.push_back(here);
    std::string why;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (under(path, writeRoots)) {
            errno = savedErrno;   // the caller's errno is its own
            return true;
        }
        narrow.insert(narrow.end(), outputRoots.begin(), outputRoots.end());
        const std::string root = narrowestRoot(path, narrow);
        auto made = madeFiles.find(path);
        if (root.empty()) {
            // The name led elsewhere once it was opened (a link put in its place).
            why = "it is outside the folders this scene may write";
        } else if (replacing) {
            // The new file takes the name's place once the save completes.
            if (made != madeFiles.end()) {
                made->second.replacing = true;
                made->second.newDevice = device;
                made->second.newInode = inode;
            }
        } else if (links > 1) {
            why = kMoreNames;
        } else if (made != madeFiles.end() && (made->second.known || made->second.replacing || created)) {
            if (!made->second.known && !made->second.replacing)
                made->second = MadeFile{true, device, inode};
            else if (!made->second.isMade(device, inode))
                why = kNotTheMadeFile;
        } else if (!created) {
            // A file that was there when opened (also one put in the place of
            // a name found missing at the check) is judged as it is.
            if (permissions & 0111)
                why = "it exists and is a program (executable)";
            else if (!outputExtension(path) && !outputContent(fd))
                why = "it exists and is not a picture, GI, log or mesh file a scene makes";
            else if (made != madeFiles.end())
                made->second = MadeFile{true, device, inode};
        }
    }
    if (why.empty()) {
        errno = savedErrno;
        return true;
    }
    noteRefusal("Writing '" + path + "' is refused: " + why + " (see --allow-write)");
    errno = EACCES;
    return false;
}

bool IoPolicy::MadeFile::isMade(uint64_t fileDevice, uint64_t fileInode) {
    if (replacing && fileDevice == newDevice && fileInode == newInode) {
        *this = MadeFile{true, fileDevice, fileInode};
        return true;
    }
    return known && fileDevice == device && fileInode == inode;
}

std::string IoPolicy::narrowestRoot(const std::string& path, const std::vector<std::string>& narrow) const {
    std::string root;
    for (const std::string& r : narrow)
        if (r.size() > root.size() && under(path, std::vector<std::string>{r})) root = r;
    return root;
}

bool IoPolicy::mayRead(const char* name) {
    const int savedErrno = errno;
    const bool allowed = check(name, false, false);
    errno = savedErrno;
    return allowed;
}

bool IoPolicy::check(const char* name, bool write, bool note, bool inPlace, std::string* confined) {
    if (unrestrictedIo.load() || !name) return true;
    if (harmlessDevice(name, write)) return true;
    bool throughProcess = false;
    const std::string path = resolve(name, &throughProcess);
    if (harmlessDevice(path.c_str(), write)) return true;
    // The name checked is the one opened: without a link (see cextStdioFile).
    if (confined) *confined = path;
    if (throughProcess) {
        // Standard input (/dev/stdin, /dev/fd/0) and what else a process has
        // open is no file a scene names, whatever it is.
        if (note)
            noteRefusal(std::string(write ? "Writing '" : "Reading '") + name +
                        "' is refused: it is a file a process has open (standard input or another), not a file by "
                        "its name");
        return false;
    }
    if (!write) {
        // A device, FIFO or socket is never read, wherever it is.
        struct stat info;
        if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
            if (note) noteRefusal("Reading '" + path + "' is refused: " + kNotRegular);
            return false;
        }
    }
    std::vector<std::string> roots, narrow;
    const std::string here = currentFolder();   // empty when it is gone: no root
    if (!here.empty()) narrow.push_back(here);
    {
        std::lock_guard<std::mutex> hold(lock);
        roots = writeRoots;
        narrow.insert(narrow.end(), outputRoots.begin(), outputRoots.end());
        if (!write) {
            roots.insert(roots.end(), readRoots.begin(), readRoots.end());
            if (!libraryFolder.empty()) roots.push_back(libraryFolder);
        }
    }
    if (under(path, roots)) return true;
    if (!write && under(path, narrow)) return true;
    if (!note) return false;
    if (write) {
        // The narrowest folder that takes the name decides.
        const std::string root = narrowestRoot(path, narrow);
        if (!root.empty()) {
            struct stat info;
            const bool isNew = lstat(path.c_str(), &info) != 0;
            // Writing in place through another name of the file would change
            // a file elsewhere (a hard link's other names).
            const bool moreNames = inPlace && !isNew && S_ISREG(info.st_mode) && info.st_nlink > 1;
            std::string why;
            bool own = false;
            {
                // A file this instance made itself is its own to change, as
                // long as it is still that file.
                std::lock_guard<std::mutex> hold(lock);
                auto made = madeFiles.find(path);
                if (made != madeFiles.end()) {
                    if (isNew) {
                        made->second = MadeFile{};   // gone: made again
                        own = true;
                    } else if (made->second.known || made->second.replacing) {
                        own = true;
                        if (!made->second.isMade(uint64_t(info.st_dev), uint64_t(info.st_ino))) why = kNotTheMadeFile;
                    }
                }
            }
            if (!own) why = narrowWriteProblem(path, root);
            if (why.empty() && moreNames) why = kMoreNames;
            if (why.empty()) {
                std::lock_guard<std::mutex> hold(lock);
                if (isNew && madeFiles.size() < kMadeFilesKept) madeFiles.emplace(path, MadeFile{});
                return true;
            }
            noteRefusal("Writing '" + path + "' is refused: " + why + " (see --allow-write)");
            return false;
        }
    }
    noteRefusal(std::string(write ? "Writing '" : "Reading '") + path +
                (write ? "' is refused: it is outside the folders this scene may write (see --allow-write)"
                       : "' is refused: it is outside the folders this scene may read (see --allow-read)"));
    return false;
}

bool IoPolicy::allowNetwork(const char* name) {
    if (unrestrictedIo.load() || netAll.load()) return true;
    const std::string host = cextNetworkHost(name);
    bool listed = false;
    {
        std::lock_guard<std::mutex> hold(lock);
        listed = !host.empty() && std::find(netHosts.begin(), netHosts.end(), host) != netHosts.end();
        if (listed) return true;
        listed = !netHosts.empty();
    }
    noteRefusal("Reaching '" + host + "' over the network is refused: " +
                (listed ? "it is not one of the hosts this scene may reach" : "this scene may not use the network") +
                " (see --allow-net)");
    return false;
}

void IoPolicy::noteRefusal(const std::string& message) {
    {
        std::lock_guard<std::mutex> hold(lock);
        refusalText = message;
    }
    ++refusals;
}

std::string IoPolicy::lastRefusal() {
    std::lock_guard<std::mutex> hold(lock);
    return refusalText;
}

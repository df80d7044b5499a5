// zorvpack: packs a folder into a resource archive (zorv3_rsrc.za).
//
//   zorvpack -o <archive> [-c <config>] <folder>
//
// Every regular file of the folder whose name does not start with "." becomes one entry, in
// byte order of the names. The config (default <folder>/zorvpack.cfg, itself never packed)
// holds lines "<name> <option>..." with the options plain, deflate, scramble and skip; files it
// does not name are stored plain. The entry layout, the checksum and the keystream come from
// core/rsrcformat, the same code the engine mounts archives with.
#include <dirent.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/rsrcformat.h"

namespace {

const char* const kDefaultConfig = "zorvpack.cfg";

// Built from the config by parseConfig and completed by main, which adds a default entry for a
// file the config does not name. The defaults mean stored plain, and flags can carry deflate and
// scramble together.
struct EntryOptions {
    uint32_t flags = 0;
    bool skip = false;
    bool seen = false;  // the folder holds the file
};

// An empty file succeeds and leaves `out` empty. After a read error the result is false and `out`
// may hold the part read so far, so callers must check the result first.
bool readFile(const std::string& path, std::vector<uint8_t>& out)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    uint8_t buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + got);
    // fread returns 0 both at the end and on an error, so the stream has to be asked before it is
    // closed.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Appends the highest byte first on any host: 0x01020304 becomes 01 02 03 04.
void putU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void putU64(std::vector<uint8_t>& out, uint64_t v)
{
    for (int s = 56; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// A missing file is an error only when `required` is set, which main does for a path given with
// -c; without the default config every file is simply stored plain.
bool parseConfig(const std::string& path, bool required, std::map<std::string, EntryOptions>& opts)
{
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) {
        if (!required) return true;
        std::fprintf(stderr, "zorvpack: cannot read %s\n", path.c_str());
        return false;
    }
    char line[1024];
    int lineNo = 0;
    bool ok = true;
    while (ok && std::fgets(line, sizeof line, f)) {
        ++lineNo;
        std::vector<std::string> words;
        for (char* tok = std::strtok(line, " \t\r\n"); tok; tok = std::strtok(nullptr, " \t\r\n"))
            words.emplace_back(tok);
        if (words.empty() || words[0][0] == '#') continue;
        // Lines for the same name share one entry and add up: "a deflate" followed by "a scramble"
        // sets both flags. A name without options still creates an entry, so main checks that this
        // file exists too.
        EntryOptions& o = opts[words[0]];
        for (size_t k = 1; k < words.size(); ++k) {
            // Accepted as a word but changes nothing; it does not clear flags set by another
            // option.
            if (words[k] == "plain") {
            } else if (words[k] == "deflate") {
                o.flags |= kArchiveFlagDeflated;
            } else if (words[k] == "scramble") {
                o.flags |= kArchiveFlagScrambled;
            } else if (words[k] == "skip") {
                o.skip = true;
            } else {
                std::fprintf(stderr, "zorvpack: %s:%d: unknown option '%s'\n", path.c_str(), lineNo,
                             words[k].c_str());
                // Stops the outer loop only, so the remaining words of this line are still checked
                // and reported.
                ok = false;
            }
        }
    }
    std::fclose(f);
    return ok;
}

// A small key per name keeps a backward seek in a scrambled entry cheap: the reader redraws
// key + position keystream bytes.
uint32_t keyForName(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    // The result is at most 65535, and two names may share a key. storeEntry writes the key into
    // the entry header, so reading does not depend on this hash.
    return h & 0xFFFFu;
}

// Appends one entry to `archive`: tag, flags, key if scrambled, stored length, padded name, data.
// Deflating comes before scrambling, so a reader has to undo them in the reverse order. `content`
// is taken by value because the plain case swaps it away.
bool storeEntry(const std::string& name, uint32_t flags, std::vector<uint8_t> content,
                std::vector<uint8_t>& archive)
{
    std::vector<uint8_t> stored;
    if (flags & kArchiveFlagDeflated) {
        uLongf zlen = compressBound(uLong(content.size()));
        std::vector<uint8_t> z(zlen);
        // zlen goes in as the buffer's capacity and comes back as the compressed length, which is
        // why only the first zlen bytes of z are kept.
        if (compress2(z.data(), &zlen, content.data(), uLong(content.size()), Z_BEST_COMPRESSION) != Z_OK) {
            std::fprintf(stderr, "zorvpack: cannot deflate %s\n", name.c_str());
            return false;
        }
        // The unpacked size leads the stored data and counts in its length: 100 bytes deflated to
        // 60 give a stored length of 68. When the entry is also scrambled, these 8 bytes are
        // scrambled with the rest.
        putU64(stored, content.size());
        stored.insert(stored.end(), z.begin(), z.begin() + zlen);
    } else {
        stored.swap(content);
    }
    uint32_t key = 0;
    if (flags & kArchiveFlagScrambled) {
        key = keyForName(name);
        ScrambleKeystream ks;
        ks.reset(key);
        ks.apply(stored.data(), stored.size());
    }
    putU32(archive, kArchiveEntryTag);
    putU32(archive, flags);
    if (flags & kArchiveFlagScrambled) putU32(archive, key);
    putU64(archive, stored.size());
    const size_t nameStart = archive.size();
    archive.insert(archive.end(), name.begin(), name.end());
    archive.push_back(0);
    // Name and terminator together take an even number of bytes: "ab" needs 3 and gets a second
    // zero, "abc" needs 4 and gets none.
    if ((name.size() + 1) % 2 != 0) archive.push_back(0);
    // Tag, flags and length take 4 + 4 + 8 = 16 bytes, the key 4 more. Comparing with the shared
    // archiveHeaderLength stops the build if this writer and the format code drift apart.
    if (archive.size() - nameStart + (flags & kArchiveFlagScrambled ? 20u : 16u) !=
        archiveHeaderLength(name.size(), flags)) {
        std::fprintf(stderr, "zorvpack: header layout mismatch for %s\n", name.c_str());
        return false;
    }
    archive.insert(archive.end(), stored.begin(), stored.end());
    return true;
}

int usage()
{
    std::fprintf(stderr, "usage: zorvpack -o <archive> [-c <config>] <folder>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string outPath, configPath, folder;
    for (int k = 1; k < argc; ++k) {
        // An option without its value fails this test and ends in usage(), as does a second
        // folder.
        if (!std::strcmp(argv[k], "-o") && k + 1 < argc) {
            outPath = argv[++k];
        } else if (!std::strcmp(argv[k], "-c") && k + 1 < argc) {
            configPath = argv[++k];
        } else if (argv[k][0] != '-' && folder.empty()) {
            folder = argv[k];
        } else {
            return usage();
        }
    }
    if (outPath.empty() || folder.empty()) return usage();
    if (folder.back() != '/') folder += '/';

    const bool explicitConfig = !configPath.empty();
    if (!explicitConfig) configPath = folder + kDefaultConfig;
    std::map<std::string, EntryOptions> opts;
    if (!parseConfig(configPath, explicitConfig, opts)) return 1;

    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        std::fprintf(stderr, "zorvpack: cannot list %s\n", folder.c_str());
        return 1;
    }
    std::vector<std::string> names;
    // readdir answers null at the end and on an error; errno tells them apart.
    for (;;) {
        // The stat call below can leave errno set from an earlier round, which would make a normal
        // end of the listing look like an error.
        errno = 0;
        const dirent* e = readdir(dir);
        if (!e) break;
        const std::string name = e->d_name;
        if (name.empty() || name[0] == '.') continue;
        struct stat st;
        // stat follows symbolic links, so a link to a regular file is packed under the link's
        // name, while a dangling one is passed over.
        if (stat((folder + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if ((folder + name) == configPath || (!explicitConfig && name == kDefaultConfig)) continue;
        names.push_back(name);
    }
    // Saved before closedir, which may change errno.
    const int listError = errno;
    closedir(dir);
    if (listError != 0) {
        std::fprintf(stderr, "zorvpack: cannot list %s: %s\n", folder.c_str(), std::strerror(listError));
        return 1;
    }
    // readdir gives no fixed order; sorting makes the archive independent of how the folder is
    // stored on disk.
    std::sort(names.begin(), names.end());

    std::vector<uint8_t> archive;
    for (const std::string& name : names) {
        EntryOptions& o = opts[name];
        // Set before the skip test, so a skipped file does not count as absent in the check after
        // this loop.
        o.seen = true;
        if (o.skip) continue;
        std::vector<uint8_t> content;
        if (!readFile(folder + name, content)) {
            std::fprintf(stderr, "zorvpack: cannot read %s%s\n", folder.c_str(), name.c_str());
            return 1;
        }
        if (!storeEntry(name, o.flags, std::move(content), archive)) return 1;
    }
    // A config name without a packed or skipped file fails the build, which catches misspellings.
    // Names starting with "." also end here, since the listing leaves them out.
    for (const auto& kv : opts) {
        if (!kv.second.seen) {
            std::fprintf(stderr, "zorvpack: %s names '%s', which is not in %s\n", configPath.c_str(),
                         kv.first.c_str(), folder.c_str());
            return 1;
        }
    }

    uint8_t pad[kArchiveTailBytes];
    // The padding is computed from the checksum of all entries, so it must come last: a byte added
    // or changed afterwards would move the checksum off the guard value.
    const size_t padLength = archiveChecksumPadding(archiveChecksum(archiveChecksumStart(), archive.data(),
                                                                    archive.size()),
                                                    pad);
    if (padLength == 0) {
        std::fprintf(stderr, "zorvpack: no checksum padding reaches the guard value\n");
        return 1;
    }
    archive.insert(archive.end(), pad, pad + padLength);

    // Written beside the target and renamed, so an interrupted build never leaves half an archive.
    const std::string tmp = outPath + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "zorvpack: cannot write %s\n", tmp.c_str());
        return 1;
    }
    const bool written = std::fwrite(archive.data(), 1, archive.size(), f) == archive.size();
    // fclose comes first so the file is closed on every path, and its result counts because
    // buffered bytes may fail to reach the disk only then. The rename happens only after a
    // complete write; otherwise an existing archive stays as it was.
    if (std::fclose(f) != 0 || !written || std::rename(tmp.c_str(), outPath.c_str()) != 0) {
        std::fprintf(stderr, "zorvpack: cannot write %s\n", outPath.c_str());
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}

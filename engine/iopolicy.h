// The I/O policy of an engine instance: which local folders its scripts may
// read and write, and whether they may start programs or run the scripts a
// scene file carries.
//
// A script names files; the policy decides whether it may use them. By
// default it reads under the current folder, the library folder and the
// folders a host or the launcher adds (the scene file's folder, --allow-read),
// and writes under the current folder and the folder of --output by the
// narrow rule (a new file, or a file of a scene's own kinds of output that
// is not executable; never a name with a part that begins with '.'), and any
// file under the folders of --allow-write; a write folder may also be read.
// By default no script reaches the network ("http:", "ftp:" names); the
// host widens that to every host or to named hosts (--allow-net).
// Names are resolved before the check: relative to the current folder,
// "." and ".." taken, every symbolic link of the part that exists followed.
// Unrestricted lifts every limit. Only the host widens a policy
// (ZorvInstanceAllowIo, the launcher's options, the environment variables
// ZORV_ALLOW_READ, ZORV_ALLOW_WRITE, ZORV_ALLOW_NET, ZORV_UNRESTRICTED_IO
// and ZORV_LWSC_SCRIPTS read when the instance is made); nothing a script runs
// reaches these calls.
//
// While a statement runs, the instance's policy is the file system's guard
// of that thread (core/cextfs.h); a refused open fails, and the statement
// fails with the refusal's message.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/cextfs.h"

class IoPolicy : public cextAccessGuard, private cextWriteQuota::Owner {
public:
    enum Mode : int32_t {
        allowReadMode = 0,
        allowWriteMode = 1,
        unrestrictedMode = 2,
        sceneScriptsMode = 3,
        allowNetMode = 4,
        allowOutputMode = 5,
        maxOutputMode = 6
    };
    // What the scripts may write to local files in all, by default.
    static constexpr uint64_t kDefaultMaxOutput = uint64_t(4) << 30;

    IoPolicy();
    ~IoPolicy() override;
    IoPolicy(const IoPolicy&) = delete;
    IoPolicy& operator=(const IoPolicy&) = delete;

    // Widens the policy: mode 0 reads under `path`, 1 writes (and reads)
    // under it, 2 lifts every limit (path ignored), 3 lets scene files run
    // the scripts they carry (path ignored), 4 lets them reach the network:
    // the hosts of `path` (names separated by ','), every host when `path`
    // is null, empty or "*", 5 lets them write under `path` as under the
    // current folder (new files, and their own kinds of output replaced),
    // 6 sets what they may write in all to the size `path` gives ("500M",
    // "4G", bytes without a unit, "unlimited"; see parseSize).
    // False for an unknown mode or a missing path (or size).
    bool allow(int32_t mode, const char* path);
    // The host's settings of the environment (see above).
    void readEnvironment();
    // The same folders and switches as `other` (a child instance's start).
    void copyFrom(const IoPolicy& other);
    // The folder of the engine library, which may be read.
    void setLibraryFolder(const char* folder);

    bool unrestricted() const { return unrestrictedIo.load(); }
    bool mayStartPrograms() const { return unrestrictedIo.load(); }
    bool sceneScriptsAllowed() const { return sceneScripts.load(); }

    bool allowLocal(const char* name, bool write) override;
    // A write in place (a write or an append, not a replacing save) of a
    // file with more than one name is refused outside the --allow-write
    // folders: it would change the file's other names too.
    bool allowLocalOpen(const char* name, uint32_t mode) override;
    bool allowLocalOpenConfined(const char* name, uint32_t mode, std::string& confined) override;
    void refuseOpened(const char* name, uint32_t mode, const char* why) override;
    // The file an open made or found: a file the scripts made is written
    // again only while it is the file they made (its device and inode).
    // An existing file the open found (not made by it) passes the narrow
    // rule again, judged by the opened descriptor.
    bool allowOpenedLocal(const char* name, uint32_t mode, bool replacing, uint64_t device, uint64_t inode,
                          uint64_t links, uint32_t permissions, bool created, int fd) override;
    // Whether the scripts may read the local name, asked without a refusal
    // being noted (for looking through candidates).
    bool mayRead(const char* name);
    bool allowNetwork(const char* name) override;
    // Notes a refusal of something other than a file (starting a program).
    void noteRefusal(const std::string& message);
    // Refusals so far, and the message of the last one.
    uint32_t refusalCount() const { return refusals.load(); }
    std::string lastRefusal();

    // The absolute form of a local name: relative to the current folder,
    // "." and ".." taken, symbolic links of the existing part followed.
    static std::string resolve(const char* name);
    // A size of --max-output: digits with an optional K, M, G or T (powers
    // of 1024, also with "iB" or "B"), or "unlimited" (UINT64_MAX); false
    // for anything else.
    static bool parseSize(const char* text, uint64_t& bytes);
    std::shared_ptr<cextWriteQuota> writeQuota() override;
    // The same; `throughProcess` tells whether a link of /proc was followed.
    static std::string resolve(const char* name, bool* throughProcess);

private:
    // `confined`: the resolved name checked, which the open must reach.
    bool check(const char* name, bool write, bool note = true, bool inPlace = false, std::string* confined = nullptr);
    // The narrowest folder of `narrow` that holds `path`; empty when none.
    std::string narrowestRoot(const std::string& path, const std::vector<std::string>& narrow) const;
    bool under(const std::string& path, const std::vector<std::string>& roots) const;
    // Why a scene may not write `path` under the folder `root` that it
    // writes by the narrow rule; empty when it may.
    static std::string narrowWriteProblem(const std::string& path, const std::string& root);

    std::mutex lock;
    std::vector<std::string> readRoots;    // resolved, without a trailing '/' (except "/")
    std::vector<std::string> writeRoots;   // any file (--allow-write)
    std::vector<std::string> outputRoots;  // as the current folder (--output's folder)
    std::string libraryFolder;             // resolved
    std::vector<std::string> netHosts;     // lower case
    // Files the scripts made under the narrow rule (each may be changed
    // again by them while it is the same file), at most kMadeFilesKept.
    struct MadeFile {
        bool known = false;   // the file is opened and these are its
        uint64_t device = 0;
        uint64_t inode = 0;
        // The new file of a replacing save, which takes the name's place
        // when the save completes (and not when it is given up).
        bool replacing = false;
        uint64_t newDevice = 0;
        uint64_t newInode = 0;
        // Whether the file of `device`/`inode` is the made one (taking a
        // completed save's file as the made one from now on).
        bool isMade(uint64_t device, uint64_t inode);
    };
    static constexpr size_t kMadeFilesKept = 65536;
    std::map<std::string, MadeFile> madeFiles;
    std::atomic<bool> netAll{false};
    std::atomic<bool> unrestrictedIo{false};
    std::atomic<bool> sceneScripts{false};
    std::atomic<uint32_t> refusals{0};
    // What the scripts have written, shared with a child instance's policy.
    std::shared_ptr<cextWriteQuota> quota;
    void quotaExceeded(const char* name, uint64_t limit) override;
    std::string refusalText;
};

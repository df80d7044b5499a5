// The virtual file system: the one place where a name becomes a stream.
//
// A name is one of
//   "cextfs:" + path   a path in the engine's in-memory tree; components are
//                      exact entry names separated by '/', compared byte-wise
//                      (no case folding, no "." or ".." handling);
//   "ftp:..."          an FTP transfer over the whole name;
//   "http:..."         an HTTP transfer over the whole name;
//   anything else      a local file.  Names written on Windows hosts (scene
//                      and object files) are normalised first: '\' becomes
//                      '/' and a leading drive letter is dropped.
// The prefixes are matched exactly and case-sensitively, so "HTTP:x" is a
// local file name.
//
// Open modes are flag words: 1 read, 2 write, 6 append (write | 4), 10 a save
// that replaces a local file only when complete (write | 8; mode text "sb");
// see the CEXT_MODE_ constants of core/stream.h.  Every
// open failure is a null result.  Streams and listers handed out are new,
// with reference count 0; `cextClose` deletes a stream outright.
//
// The tree holds directories (`cextDir`) and read-only entries that point
// into memory (`cextRomFileEntry`).  It has no lock: it is built at start
// and afterwards only read.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/autoobject.h"
#include "core/module.h"
#include "core/strings.h"

class cext_stream;
class PGTextStream;
class cext_object;
class cextfsm;
class cextDir;

// A network name's bytes, read once (see cextNetworkFetch).
struct cextFetchedBytes {
    const char* name;
    const uint8_t* data;
    size_t size;
};

// ---------------------------------------------------------------------------
// Open metadata: every open carries one of these down the tree.  None of the
// file system's own opens reads it; it tells filters and hosts who asked.
class cextFileOpMetaData
{
public:
    virtual ~cextFileOpMetaData() = default;
    virtual uint32_t flags() const { return 0; }
    virtual const char* description() const { return ""; }
};

class cextFileOpMetaDataFlags : public cextFileOpMetaData
{
public:
    explicit cextFileOpMetaDataFlags(uint32_t flags) : m_flags(flags) {}
    uint32_t flags() const override { return m_flags; }

private:
    uint32_t m_flags;
};

// The description text is borrowed; callers pass static texts ("ImageIO").
class cextFileOpMetaDataDescription : public cextFileOpMetaDataFlags
{
public:
    cextFileOpMetaDataDescription(uint32_t flags, const char* description)
        : cextFileOpMetaDataFlags(flags), m_description(description ? description : "")
    {
    }
    const char* description() const override { return m_description; }

private:
    const char* m_description;
};

// ---------------------------------------------------------------------------
// Access guard: while one is set on a thread (cextSetThreadGuard), every local
// name that thread opens through the file system, and every host folder it
// lists, is asked of the guard first; a refused open fails (null).  Tree,
// "ftp:" and "http:" names are asked of allowNetwork.
class cextStepBreak;

// What the scripts of one guard may write to local files, counted over every
// stream they open for writing (a run's output quota).
class cextWriteQuota
{
public:
    // Told once a write would pass the limit (`name`: the file written).
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual void quotaExceeded(const char* name, uint64_t limit) = 0;
    };

    explicit cextWriteQuota(uint64_t limit, Owner* owner) : m_limit(limit), m_owner(owner) {}
    // Takes `bytes` from what may still be written; false, taking nothing and
    // telling the owner, when they pass the limit. (Inline: a CPU-tuned core
    // reaches no function of the file-system module but through its table.)
    bool take(uint64_t bytes, const char* name)
    {
        const uint64_t limit = m_limit.load();
        uint64_t now = m_written.load();
        do {
            if (bytes > limit || now > limit - bytes) {
                std::lock_guard<std::mutex> hold(m_lock);
                if (m_owner)
                    m_owner->quotaExceeded(name, limit);
                return false;
            }
        } while (!m_written.compare_exchange_weak(now, now + bytes));
        return true;
    }
    void setLimit(uint64_t limit) { m_limit = limit; }
    uint64_t limit() const { return m_limit.load(); }
    uint64_t written() const { return m_written.load(); }
    // `owner` goes (the streams may live on): it is told nothing more.
    void forgetOwner(Owner* owner)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_owner == owner)
            m_owner = nullptr;
    }

private:
    std::atomic<uint64_t> m_limit;
    std::atomic<uint64_t> m_written{0};
    std::mutex m_lock;
    Owner* m_owner;
};

class cextAccessGuard
{
public:
    virtual ~cextAccessGuard() = default;
    // True when the local name (host form) may be opened; `write` for any
    // mode that writes.
    virtual bool allowLocal(const char* name, bool write) = 0;
    // The same for an open in `mode` (the CEXT_MODE_ flags): a write in
    // place (a write or an append) may be refused where a replacing save,
    // which never writes through the old file, is not. allowLocal by default.
    virtual bool allowLocalOpen(const char* name, uint32_t mode) { return allowLocal(name, mode != 1); }
    // The same, answering in `confined` the absolute name without links that
    // was checked: the opener opens exactly that name, its folder reached
    // with no link followed and the file itself opened from that folder's
    // descriptor, so a name or a folder swapped after the check is not
    // reached. A read there takes only a regular file. Empty: the name is
    // opened as given (no limits, or a device every script may write).
    virtual bool allowLocalOpenConfined(const char* name, uint32_t mode, std::string& confined)
    {
        confined.clear();
        return allowLocalOpen(name, mode);
    }
    // Once a local open that writes has opened its file (before a byte of it
    // changes): the file written is `device`/`inode` with `links` names and
    // the permission bits `permissions`; `replacing` for the new file a
    // replacing save puts in the name's place, `created` when this open made
    // the file; `fd` reads its first bytes. False: it may not be written
    // after all, and the open fails.
    virtual bool allowOpenedLocal(const char* name, uint32_t mode, bool replacing, uint64_t device,
                                  uint64_t inode, uint64_t links, uint32_t permissions, bool created, int fd)
    {
        (void)name, (void)mode, (void)replacing, (void)device, (void)inode, (void)links, (void)permissions;
        (void)created, (void)fd;
        return true;
    }
    // The quota that the local files this guard's scripts write count
    // against (null: none).
    virtual std::shared_ptr<cextWriteQuota> writeQuota() { return nullptr; }
    // A confined open reached no file it may use (`why`: "it is not a regular
    // file", a link put in a name's place): the refusal is noted.
    virtual void refuseOpened(const char* name, uint32_t mode, const char* why) { (void)name, (void)mode, (void)why; }
    // True when the "ftp:" or "http:" name may be opened: the thread may
    // reach the host the name connects to.
    virtual bool allowNetwork(const char* name) { return name != nullptr; }
};

// The host an "http:" or "ftp:" name connects to, as its stream finds it
// (without a user, a password or a port); empty for another name.
std::string cextNetworkHost(const char* name);
// Splits the authority of a network name without its user ("host",
// "host:port", "[v6address]", "[v6address]:port") into the host (an IPv6
// address without its brackets) and the text behind the port's ':'
// (`hasPort`); false for a '[' without its ']' or with more than a port
// behind it.
bool cextSplitAuthority(const std::string& authority, std::string& host, std::string& port, bool& hasPort);
// Whether the calling thread may reach the host of the "http:" or "ftp:"
// name, asked of its access guard (which notes a refusal); without a guard,
// `withoutGuard`. For a stream's later requests (a redirect).
bool cextNetworkAllowed(const char* name, bool withoutGuard);
// Whether the calling thread has an access guard.
bool cextThreadGuarded();

// ---------------------------------------------------------------------------
// Tree entries.  Each is counted once by the list of its directory; the
// parent pointer is not counted.
class cextDirEntry : public autoobject
{
public:
    cextDirEntry() = default;
    ~cextDirEntry() override = default;

    virtual const char* name() const = 0;
    virtual uint64_t size() { return 0; }
    virtual cextDir* asDir() { return nullptr; }
    virtual bool isHidden() const { return false; }
    // Opens the entry; `rest` is the part of the path behind the entry's name.
    virtual cext_stream* open(const char* rest, uint32_t mode, const cextFileOpMetaData& meta) = 0;
    // 0 when the entry may be removed from its directory.
    virtual int32_t refuseRemoval() { return 0; }

    cextDir* parent() const { return m_parent; }

private:
    friend class cextDir;
    cextDirEntry* m_prev = nullptr;
    cextDirEntry* m_next = nullptr;
    cextDir* m_parent = nullptr;
};

class cextDirEntryWithName : public cextDirEntry
{
public:
    enum : uint32_t { FLAG_HIDDEN = 1 };

    explicit cextDirEntryWithName(const char* name) { m_name.assign(name); }

    const char* name() const override;
    bool isHidden() const override { return (m_flags & FLAG_HIDDEN) != 0; }
    cext_stream* open(const char* rest, uint32_t mode, const cextFileOpMetaData& meta) override;

    uint32_t flags() const { return m_flags; }
    void setFlags(uint32_t flags) { m_flags = flags; }

private:
    OwnedString m_name;
    uint32_t m_flags = 0;
};

class cextDir : public cextDirEntryWithName
{
public:
    cextDir(const char* name, cextDir* parent, cextfsm* module);
    ~cextDir() override;

    cextDir* asDir() override { return this; }
    // Resolves the rest of a tree path; directories themselves do not open.
    cext_stream* open(const char* rest, uint32_t mode, const cextFileOpMetaData& meta) override;

    // Appends and retains the entry.
    virtual void addEntry(cextDirEntry* entry);
    // First entry in insertion order whose name equals `name` byte for byte.
    virtual cextDirEntry* findEntry(const char* name);
    // 0 when unlinked and released, else the entry's refusal (-1 for an
    // entry this directory does not list).
    virtual int32_t removeEntry(cextDirEntry* entry);
    virtual void clear();
    // Registers the entries of a resource-archive block (defined with the
    // archive reader).
    virtual bool addArchive(const void* block, uint64_t length);
    // 0 when `name` may be used for a new entry; an old entry of that name is
    // removed first, so the new one replaces it.
    virtual int32_t prepareName(const char* name);
    virtual cextDir* makeDir(const char* name);
    // Name and data are borrowed; duplicates are allowed (the first wins).
    virtual cextDirEntry* addRomFile(const char* name, const void* data, uint64_t size,
                                     uint32_t flags, uint32_t key);
    virtual cextDirEntry* firstEntry(cextDirEntry*& cursor);
    virtual cextDirEntry* nextEntry(cextDirEntry*& cursor);

    cextfsm* owningModule() const { return m_module; }

private:
    cextfsm* m_module;
    cextDirEntry* m_first = nullptr;
    cextDirEntry* m_last = nullptr;
};

// A read-only file whose bytes live elsewhere (a static table or the mapped
// resource archive).  Opens for reading only.
class cextRomFileEntry : public cextDirEntry
{
public:
    enum : uint32_t { FLAG_SCRAMBLED = 1, FLAG_DEFLATED = 2 };

    cextRomFileEntry(const char* name, const void* data, uint64_t size, uint32_t flags, uint32_t key)
        : m_name(name), m_data(data), m_size(size), m_flags(flags), m_key(key)
    {
    }

    const char* name() const override { return m_name ? m_name : ""; }
    uint64_t size() override;
    cext_stream* open(const char* rest, uint32_t mode, const cextFileOpMetaData& meta) override;

    const void* data() const { return m_data; }
    uint64_t storedSize() const { return m_size; }
    uint32_t flags() const { return m_flags; }
    uint32_t key() const { return m_key; }

private:
    const char* m_name;
    const void* m_data;
    uint64_t m_size;
    uint32_t m_flags;
    uint32_t m_key;
};

// Wraps a memory stream over a ROM entry's stored bytes in the filters its
// flags ask for (descrambling, inflating).  Takes ownership of `raw`; null
// when the filters cannot be built.  Defined with the archive reader.
cext_stream* cextWrapRomFilters(cext_object* raw, uint32_t flags, uint32_t key);

// Network transfers for "ftp:" and "http:" names; null when the transfer
// cannot be started.  Defined with the network client streams.
cext_stream* cextOpenFtp(const char* name, uint32_t mode);
cext_stream* cextOpenHttp(const char* name, uint32_t mode);

// Walks `path` from `dir`; every component must name a directory.  An empty
// path gives `dir` itself.
cextDir* findDir(cextDir* dir, const char* path);

// ---------------------------------------------------------------------------
// Directory listers.
class cextDirLister : public autoobject
{
public:
    ~cextDirLister() override = default;
    virtual bool isHidden() = 0;
    virtual const char* name() = 0;
    virtual bool isDir() = 0;
    virtual uint64_t size() = 0;
    virtual void next() = 0;
    virtual bool valid() = 0;
    // The lister's own flag bits (those of cextDirListerSysFs); 0 here.
    virtual uint32_t flags() const { return 0; }
};

// Walks the entries of a tree directory, hidden ones included; the caller
// leaves out what it does not want to show.
class cextDirListerCext : public cextDirLister
{
public:
    explicit cextDirListerCext(cextDir* dir);
    ~cextDirListerCext() override;
    bool isHidden() override;
    const char* name() override;
    bool isDir() override;
    uint64_t size() override;
    void next() override;
    bool valid() override { return m_current != nullptr; }

private:
    cextDir* m_dir;
    cextDirEntry* m_current = nullptr;
};

// Walks a host directory with opendir/readdir/fstatat.  "." and ".." are
// skipped; a name starting with "." is hidden.
class cextDirListerSysFs : public cextDirLister
{
public:
    enum : uint32_t { FLAG_SAW_PARENT = 2 };

    explicit cextDirListerSysFs(const char* path);
    ~cextDirListerSysFs() override;
    bool isHidden() override;
    const char* name() override;
    bool isDir() override;
    uint64_t size() override;
    void next() override;
    bool valid() override { return m_dir != nullptr; }

    uint32_t flags() const override { return m_flags; }

private:
    void advance();
    void closeSearch();

    void* m_dir = nullptr;   // DIR*, kept out of this header
    OwnedString m_name;
    uint64_t m_size = 0;
    bool m_isDir = false;
    uint32_t m_flags = 0;
};

// ---------------------------------------------------------------------------
// The file-system module, slot 2 of the module table.
class cextfsm : public module
{
public:
    cextfsm() = default;

    void release() override;
    const char* name() override;
    const char* info(char* buffer) override;

    virtual cext_stream* createMemoryStream(void* block, uint64_t size);
    virtual cext_stream* createStringStream(const char* text);
    virtual cextDirLister* createHostLister(const char* path);
    virtual cext_stream* open(const char* path, const char* mode, const cextFileOpMetaData& meta);
    virtual cext_stream* openWithMode(const char* path, uint32_t mode, const cextFileOpMetaData& meta);
    virtual uint32_t modeFromString(const char* mode);
    virtual bool exists(const char* path);
    virtual void closeStream(cext_stream* stream);
    virtual void deleteObject(autoobject* object);
    virtual char* getLine(char* buffer, int32_t size, cext_stream* stream);
    virtual void putString(const char* text, cext_stream* stream);
    virtual int32_t seek(cext_stream* stream, int64_t offset, int32_t origin);
    virtual int64_t tell(cext_stream* stream);
    virtual int64_t length(cext_stream* stream);
    virtual int32_t getChar(cext_stream* stream);
    virtual int32_t putChar(int32_t c, cext_stream* stream);
    virtual size_t readItems(void* buffer, size_t itemSize, size_t count, cext_stream* stream);
    virtual size_t writeItems(const void* buffer, size_t itemSize, size_t count, cext_stream* stream);
    virtual size_t writeString(cext_stream* stream, const char* text);
    virtual cext_stream* createBufferedStream(cext_stream* source, uint32_t bufferSize);
    virtual cextDir* root();
    virtual void setRoot(cextDir* dir);
    virtual int32_t checkName(const char* name);
    // The resource archive's volume in this tree: mountResourceArchive and
    // unmountResourceArchive (core/rsrcarchive.h) of the module's own
    // library, whose mapping the entries point into.
    virtual int32_t mountArchive(const char* libraryDirectory);
    virtual void unmountArchive();
    // A new byte stream that writes into a text stream (`cext_pgtext_wrapper`),
    // and one over a C library file (`cextStdioFile`); null without memory.
    virtual cext_stream* createTextView(PGTextStream* text, const char* lineEnd);
    virtual cext_stream* createHostFileStream(std::FILE* file, bool owned);
    // Why the last network stream this thread opened or read failed, in words
    // ("" when none did since the last take); taking it clears it. The note
    // lives in the module's own library, where the streams run.
    virtual void takeNetworkFailure(OwnedString& out);
    // The calling thread's access guard: sets it and answers the one it
    // replaces (null: none).  The guard is borrowed.
    virtual cextAccessGuard* exchangeThreadGuard(cextAccessGuard* guard);
    virtual cextAccessGuard* threadGuard();
    // The calling thread's fetched network name (see cextNetworkFetch):
    // sets it and answers the one it replaces. Borrowed.
    virtual const cextFetchedBytes* exchangeThreadFetch(const cextFetchedBytes* fetched);
    // The calling thread's break of long single steps (see cextStepBreak):
    // sets it and answers the one it replaces. Borrowed.
    virtual cextStepBreak* exchangeStepBreak(cextStepBreak* check);
    virtual cextStepBreak* stepBreak();

protected:
    ~cextfsm() override;   // through release()

private:
    cextDir* m_root = nullptr;   // counted
};

// Creator of the module for the table builders (slot 2).
module* cextfsCreateModule();

// Copies a file name for messages: the password of "scheme://user:password@
// host/..." names is replaced by "***", so logs never show it.
void cextRedactName(const char* name, OwnedString& out);

// The failure reason a network stream of this thread noted last, taken from
// the attached file-system module (see `cextfsm::takeNetworkFailure`).
std::string cextTakeNetworkFailure();

// The form of a local name that is handed to the host: '\' becomes '/' and a
// leading drive letter ("C:") is dropped.
void cextNormaliseHostPath(const char* name, OwnedString& out);

// Why a local file cannot be read as a file, found without opening it:
// empty when it is a regular file that may be read (or when the name has a
// scheme, "cextfs:", "ftp:", "http:", whose opener answers for itself);
// otherwise the system's reason ("No such file or directory"), "it is a
// folder", or "it is not a regular file" for a FIFO, a socket or a device,
// which a reader must never open (a FIFO blocks the open for ever). Any
// other name the thread's access guard does not let it read gives "it is
// outside the folders this scene may read (see --allow-read)", whether it is
// a file, a folder or nothing.
std::string cextLocalFileProblem(const char* name);
// cextLocalFileProblem's answer for a name outside the folders the thread may read.
extern const char* const kOutsideReadFolders;

// The calling thread's access guard (see cextAccessGuard), through the
// file-system module of the attached table: the previous guard is answered.
cextAccessGuard* cextSetThreadGuard(cextAccessGuard* guard);
// Whether the calling thread's guard lets `name` be opened (true for names
// with a scheme and without a guard); a refusal is noted by the guard.
bool cextAccessAllowed(const char* name, bool write);

// Reads an "http:" or "ftp:" name once for readers that each open it by
// name (the image readers, one after the other): while it is installed, an
// open of the same name for reading on this thread reads the fetched bytes
// from memory, so the server is asked once. The body's size is bounded by
// the network read limits and the memory limit.
class cextNetworkFetch
{
public:
    cextNetworkFetch() = default;
    ~cextNetworkFetch();
    cextNetworkFetch(const cextNetworkFetch&) = delete;
    cextNetworkFetch& operator=(const cextNetworkFetch&) = delete;

    // Opens the name and reads up to `headSize` bytes; false, with the
    // reason in `why`, when the open failed.
    bool start(const char* name, size_t headSize, std::string& why);
    // Reads the rest and installs the bytes for the thread's opens of the
    // name; false, with the reason, when the read failed.
    bool finish(std::string& why);

    const uint8_t* data() const { return m_bytes.data; }
    size_t size() const { return m_bytes.size; }

private:
    bool readUpTo(size_t total, std::string& why);

    std::string m_name;
    cext_stream* m_stream = nullptr;
    uint8_t* m_block = nullptr;
    size_t m_capacity = 0;
    cextFetchedBytes m_bytes{nullptr, nullptr, 0};
    const cextFetchedBytes* m_previous = nullptr;
    bool m_installed = false;
};

// ---------------------------------------------------------------------------
// Break of long single steps: a picture's decode runs seconds in one call. While
// a cextStepBreak is set on a thread (the script parser sets one for each
// statement), such a step on that thread asks cextStepBroken every so often
// (a decoder once a row) and, once it answers true, stops and fails. The
// break lives in the file-system module's library, so a step in the engine
// library (the image codecs) sees the break a core's statement set.
class cextStepBreak
{
public:
    virtual ~cextStepBreak() = default;
    // Asks wantsStop until it once answers true; true from then on.
    bool check()
    {
        if (!m_stopped) m_stopped = wantsStop();
        return m_stopped;
    }
    // Whether a step was broken off (without asking again).
    bool stopped() const { return m_stopped; }

protected:
    virtual bool wantsStop() = 0;

private:
    bool m_stopped = false;
};

// Sets the calling thread's step break (null: none); answers the previous one.
cextStepBreak* cextSetStepBreak(cextStepBreak* check);
// For the long steps: true when the thread's break asks them to stop.
bool cextStepBroken();
// Whether the thread's break has stopped a step (it is not asked again).
bool cextStepStopped();

// Sets a step break for a scope and puts the previous one back.
class cextStepBreakScope
{
public:
    explicit cextStepBreakScope(cextStepBreak* check) : m_previous(cextSetStepBreak(check)) {}
    ~cextStepBreakScope() { cextSetStepBreak(m_previous); }
    cextStepBreakScope(const cextStepBreakScope&) = delete;
    cextStepBreakScope& operator=(const cextStepBreakScope&) = delete;

private:
    cextStepBreak* m_previous;
};

// Sets a guard for a scope and puts the previous one back.
class cextThreadGuardScope
{
public:
    explicit cextThreadGuardScope(cextAccessGuard* guard) : m_previous(cextSetThreadGuard(guard)) {}
    ~cextThreadGuardScope() { cextSetThreadGuard(m_previous); }
    cextThreadGuardScope(const cextThreadGuardScope&) = delete;
    cextThreadGuardScope& operator=(const cextThreadGuardScope&) = delete;

private:
    cextAccessGuard* m_previous;
};

// ---------------------------------------------------------------------------
// C-style file calls.  They forward to the file-system module of the attached
// module table; with no table attached they fail (null, 0 or -1).
cext_stream* cextOpen(const char* path, const char* mode, const cextFileOpMetaData& meta);
cext_stream* cextOpen(const char* path, const char* mode);
void cextClose(cext_stream* stream);
// Ends a written stream and disposes of it: true when every byte reached its
// destination and a replacing save is in place; else errno says why.  Use it
// where a writer succeeds, cextClose where it gives up.
bool cextFinish(cext_stream* stream);
// cextFinish when the writer completed, else cextClose: true only for a
// complete stream that finished.
bool cextEndWrite(cext_stream* stream, bool complete);
// The reason a write failed, for messages: errno's text, or `fallback` when
// errno says nothing.
const char* cextWriteFailure(const char* fallback);

// Holds an opened stream: closed (a save abandoned) when the holder goes,
// unless finish() handed it to cextFinish first.
class cextStreamHolder
{
public:
    explicit cextStreamHolder(cext_stream* stream) : s(stream) {}
    ~cextStreamHolder() { cextClose(s); }
    cextStreamHolder(const cextStreamHolder&) = delete;
    cextStreamHolder& operator=(const cextStreamHolder&) = delete;
    bool finish()
    {
        cext_stream* done = s;
        s = nullptr;
        return cextFinish(done);
    }
    cext_stream* s;
};
int32_t cextGetChar(cext_stream* stream);
char* cextGetLine(char* buffer, int32_t size, cext_stream* stream);
int64_t cextLength(cext_stream* stream);
int32_t cextPutChar(int32_t c, cext_stream* stream);
void cextPutString(const char* text, cext_stream* stream);
size_t cextRead(void* buffer, size_t itemSize, size_t count, cext_stream* stream);
int32_t cextSeek(cext_stream* stream, int64_t offset, int32_t origin);
int64_t cextTell(cext_stream* stream);
size_t cextWrite(const void* buffer, size_t itemSize, size_t count, cext_stream* stream);

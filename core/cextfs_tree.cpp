// The in-memory tree of the file system: directories, read-only entries over
// memory, and the lister that walks a directory.
#include <cstdint>
#include <cstring>
#include <new>

#include "core/cextfs.h"
#include "core/stream.h"

// ---------------------------------------------------------------------------
// Named entries

const char* cextDirEntryWithName::name() const { return m_name.c_str(); }

cext_stream* cextDirEntryWithName::open(const char*, uint32_t, const cextFileOpMetaData&) { return nullptr; }

// ---------------------------------------------------------------------------
// Directories

cextDir::cextDir(const char* name, cextDir* parent, cextfsm* module)
    : cextDirEntryWithName(name), m_module(module)
{
    // Sets only the back pointer; the parent lists the directory once addEntry has run.
    m_parent = parent;
}

cextDir::~cextDir() { clear(); }

// Resolves one path component and hands the rest to the entry found, so nested directories
// recurse. For "a/b/c" the length is 1 and `after` is "b/c"; without a slash `after` is the empty
// string at the terminator.
cext_stream* cextDir::open(const char* rest, uint32_t mode, const cextFileOpMetaData& meta)
{
    if (!rest)
        return nullptr;
    const char* slash = std::strchr(rest, '/');
    size_t length = slash ? static_cast<size_t>(slash - rest) : std::strlen(rest);
    const char* after = slash ? slash + 1 : rest + length;
    for (cextDirEntry* entry = m_first; entry; entry = entry->m_next) {
        const char* entryName = entry->name();
        // The second test demands that the entry's name ends here, or "a" would also match "ab".
        // The first match decides, even when its open gives null.
        if (std::strncmp(entryName, rest, length) == 0 && entryName[length] == 0)
            return entry->open(after, mode, meta);
    }
    return nullptr;
}

void cextDir::addEntry(cextDirEntry* entry)
{
    if (!entry)
        return;
    // The list holds one reference to each entry, which removeEntry or clear gives back.
    entry->retain();
    entry->m_parent = this;
    entry->m_prev = m_last;
    entry->m_next = nullptr;
    if (m_last)
        m_last->m_next = entry;
    else
        m_first = entry;
    m_last = entry;
}

cextDirEntry* cextDir::findEntry(const char* name)
{
    if (!name)
        return nullptr;
    for (cextDirEntry* entry = m_first; entry; entry = entry->m_next)
        if (std::strcmp(entry->name(), name) == 0)
            return entry;
    return nullptr;
}

int32_t cextDir::removeEntry(cextDirEntry* entry)
{
    if (!entry || entry->m_parent != this)
        return -1;   // not listed here: nothing was removed
    // Asked before any link changes, so a refused removal leaves the list as it was.
    int32_t refusal = entry->refuseRemoval();
    if (refusal != 0)
        return refusal;
    if (entry->m_prev)
        entry->m_prev->m_next = entry->m_next;
    else
        m_first = entry->m_next;
    if (entry->m_next)
        entry->m_next->m_prev = entry->m_prev;
    else
        m_last = entry->m_prev;
    // The links are cleared before the release, which may destroy the entry; one that is still
    // held elsewhere then no longer points into this list.
    entry->m_prev = entry->m_next = nullptr;
    entry->m_parent = nullptr;
    entry->release();
    return 0;
}

// Unlike removeEntry, this does not ask the entries whether they refuse.
void cextDir::clear()
{
    cextDirEntry* entry = m_first;
    m_first = m_last = nullptr;
    while (entry) {
        // Read before the release, after which the entry may be gone.
        cextDirEntry* next = entry->m_next;
        entry->m_prev = entry->m_next = nullptr;
        entry->m_parent = nullptr;
        entry->release();
        entry = next;
    }
}

// Returns 0 when the name is valid and free. An old entry of that name is removed first, and its
// refusal is passed on as the result. Without a module, the only names turned down are null and
// empty ones.
int32_t cextDir::prepareName(const char* name)
{
    int32_t invalid = m_module ? m_module->checkName(name) : (name && *name ? 0 : 1);
    if (invalid != 0)
        return invalid;
    if (cextDirEntry* old = findEntry(name))
        return removeEntry(old);
    return 0;
}

cextDir* cextDir::makeDir(const char* name)
{
    if (prepareName(name) != 0)
        return nullptr;
    cextDir* dir = new (std::nothrow) cextDir(name, this, m_module);
    addEntry(dir);   // nothing for null
    return dir;
}

// Appends without prepareName: the name is not checked, and an older entry of the same name stays
// ahead of this one in lookups.
cextDirEntry* cextDir::addRomFile(const char* name, const void* data, uint64_t size, uint32_t flags,
                                  uint32_t key)
{
    cextRomFileEntry* entry = new (std::nothrow) cextRomFileEntry(name, data, size, flags, key);
    addEntry(entry);
    return entry;
}

cextDirEntry* cextDir::firstEntry(cextDirEntry*& cursor)
{
    cursor = m_first;
    return cursor;
}

// The cursor belongs to the caller and stays null once the end is reached. Removing the entry it
// points to clears that entry's link, so step past an entry before removing it.
cextDirEntry* cextDir::nextEntry(cextDirEntry*& cursor)
{
    if (cursor)
        cursor = cursor->m_next;
    return cursor;
}

// Walks down one component at a time. A null or empty path gives `dir` itself, and "a/" gives the
// same as "a"; a component that is not found ends the loop with null.
cextDir* findDir(cextDir* dir, const char* path)
{
    if (!path)
        return dir;
    while (dir && *path) {
        const char* slash = std::strchr(path, '/');
        size_t length = slash ? static_cast<size_t>(slash - path) : std::strlen(path);
        cextDir* found = nullptr;
        cextDirEntry* cursor = nullptr;
        for (cextDirEntry* entry = dir->firstEntry(cursor); entry; entry = dir->nextEntry(cursor)) {
            const char* entryName = entry->name();
            if (std::strncmp(entryName, path, length) == 0 && entryName[length] == 0) {
                found = entry->asDir();
                break;
            }
        }
        dir = found;
        path = slash ? slash + 1 : path + length;
    }
    return dir;
}

// ---------------------------------------------------------------------------
// Read-only entries

uint64_t cextRomFileEntry::size()
{
    cextFileOpMetaData meta;
    // Measured through a stream because m_size counts the stored block, which for a filtered entry
    // need not be the length a reader sees. An entry that does not open has size 0.
    cext_stream* stream = open("", CEXT_MODE_READ, meta);
    if (!stream)
        return 0;
    cext_object* object = dynamic_cast<cext_object*>(stream);
    uint64_t length = object ? object->length() : 0;
    cextDisposeStream(stream);
    return length;
}

cext_stream* cextRomFileEntry::open(const char*, uint32_t mode, const cextFileOpMetaData&)
{
    // The mode must be exactly the read mode. The size test keeps the cast below from cutting a
    // 64-bit size where size_t is narrower.
    if (mode != static_cast<uint32_t>(CEXT_MODE_READ) || m_size > SIZE_MAX)
        return nullptr;
    // The memory stream only reads from the block; it is never written.
    cext_ram* raw = new (std::nothrow) cext_ram(const_cast<void*>(m_data), static_cast<size_t>(m_size));
    if (!raw)
        return nullptr;
    if ((m_flags & (FLAG_SCRAMBLED | FLAG_DEFLATED)) == 0)
        return raw;
    // The raw stream is handed over here: the callee disposes of it even when it returns null.
    return cextWrapRomFilters(raw, m_flags, m_key);
}

// ---------------------------------------------------------------------------
// Tree lister

cextDirListerCext::cextDirListerCext(cextDir* dir) : m_dir(dir)
{
    if (m_dir) {
        // Keeps the directory alive while it is being listed; the current entry itself is not
        // retained.
        m_dir->retain();
        m_dir->firstEntry(m_current);
    }
}

cextDirListerCext::~cextDirListerCext()
{
    if (m_dir)
        m_dir->release();
}

bool cextDirListerCext::isHidden() { return m_current && m_current->isHidden(); }

const char* cextDirListerCext::name() { return m_current ? m_current->name() : ""; }

bool cextDirListerCext::isDir() { return m_current && m_current->asDir() != nullptr; }

uint64_t cextDirListerCext::size() { return m_current ? m_current->size() : 0; }

void cextDirListerCext::next()
{
    if (m_dir && m_current)
        m_dir->nextEntry(m_current);
}

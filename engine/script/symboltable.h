// Symbol tables: names mapped to named entries.
//
// A table is a small hash map whose buckets are arrays kept sorted by name, so
// a lookup is one hash step and a binary search. Tables never grow their
// bucket count on insertion; a table made with one bucket (every table starts
// so) is a single sorted array. Adding a name the table already holds
// releases the old entry and inserts the new one.
//
// Conventions:
// - Names are compared byte by byte as signed characters (like strcmp on a
//   signed-char platform), at most 127 characters; longer names are cut.
// - A table owns its entries: removal, replacement and clearing release them
//   through `releaseEntry`.
// - No locks: one thread edits scene and script state at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/containers.h"

class SymbolBaseHolder;
class autoobject;

// Ordering root of named entries.
class _comparable {
public:
    virtual ~_comparable();
    virtual int compare(const _comparable& other) const = 0;
    virtual bool less(const _comparable& other) const { return compare(other) < 0; }
    virtual bool equal(const _comparable& other) const { return compare(other) == 0; }
};

// A name-ordered entry of a symbol table.
class SymbolBase : public _comparable {
public:
    static constexpr size_t nameSize = 128;

    SymbolBase();
    SymbolBase(const SymbolBase& other);
    SymbolBase& operator=(const SymbolBase&) = delete;
    ~SymbolBase() override;

    int compare(const _comparable& other) const override;

    // Copies at most nameSize - 1 characters.
    void setName(const char* text);

    SymbolBaseHolder* table;   // the table that holds it, set when added
    char name[nameSize];

private:
    friend class SymbolBaseHolder;
    dlistel* listCell = nullptr;   // its cell in the table's insertion list
};

// The hashed, bucket-sorted table.
class SymbolBaseHolder {
public:
    // Kinds of table, given by the creator; nothing here reads it.
    enum : int32_t { kindOther = 1, kindGroup = 2, kindClassMembers = 3, kindParameters = 4, kindGlobal = 5 };

    explicit SymbolBaseHolder(int32_t kind);
    SymbolBaseHolder(const SymbolBaseHolder&) = delete;
    SymbolBaseHolder& operator=(const SymbolBaseHolder&) = delete;
    virtual ~SymbolBaseHolder();

    // Slot 0: frees an entry the table let go of.
    virtual void releaseEntry(SymbolBase* entry);
    // Slot 1: a copy of the entry (null when memory runs out).
    virtual SymbolBase* cloneEntry(const SymbolBase* entry);

    SymbolBase* find(const char* name);
    // Replaces an entry of the same name, then inserts `entry` under `name`.
    // Null (and `entry` released) when memory runs out.
    SymbolBase* add(const char* name, SymbolBase* entry);
    // Bucket insertion alone: no replacement, no insertion list.
    bool insert(SymbolBase* entry);
    // Removes the entry of that name and releases it; nothing for an absent name.
    void remove(SymbolBase* entry);
    // Position of the name in the first bucket (name order), or -1.
    int64_t indexOf(const char* name) const;
    // Releases every entry once; the table stays usable with its bucket count.
    void clear();
    void copyFrom(const SymbolBaseHolder& other);
    void rehash(uint32_t bucketCount);

    int32_t kind() const { return tableKind; }
    uint64_t count() const { return entryCount; }
    uint32_t bucketCount() const { return buckets; }
    const dlister<SymbolBase>& entries() const { return list; }
    // The hash of a name as the bucket choice uses it.
    static uint64_t hashName(const char* name);

private:
    struct Bucket {
        SymbolBase** items;
        uint32_t count;
        uint32_t capacity;
    };

    uint32_t bucketOf(const char* name) const;
    bool buildBuckets(uint32_t count);
    void freeBuckets();
    // Position of the first entry whose name is not less than `name`.
    static uint32_t lowerBound(const Bucket& b, const char* name);
    static bool bucketInsertAt(Bucket& b, uint32_t at, SymbolBase* entry);
    // Takes the entry of that name out of its bucket and list; null when absent.
    SymbolBase* unlink(const char* name);

    Bucket* table;
    uint32_t buckets;
    uint32_t divisor;
    uint32_t shrinkThreshold;
    uint32_t shrinkFactor;
    uint64_t entryCount;
    SymbolBase* cached;
    dlister<SymbolBase> list;
    int32_t tableKind;
};

// A script symbol: a named entry with its counted value core, any counted
// object; the listing shows its type name through `coreTypeName`.
class ScriptSymbol : public SymbolBase {
public:
    ScriptSymbol() = default;
    ScriptSymbol(const ScriptSymbol& other);
    ~ScriptSymbol() override;

    // Takes a counted reference to `core` and drops the previous one.
    void setCore(autoobject* core);
    autoobject* core() const { return valueCore; }
    // Drops the core reference.
    void releaseCore();
    const char* coreTypeName() const;
    int64_t coreUseCount() const;

private:
    autoobject* valueCore = nullptr;
};

// The ScriptSymbol forms of release and clone.
template <class T>
class SymbolHolderCastFilter : public SymbolBaseHolder {
public:
    explicit SymbolHolderCastFilter(int32_t kind) : SymbolBaseHolder(kind) {}
    // Releases the entries through this layer's release while it still exists.
    ~SymbolHolderCastFilter() override { this->clear(); }
    void releaseEntry(SymbolBase* entry) override;
    SymbolBase* cloneEntry(const SymbolBase* entry) override;

    T* find(const char* name) { return static_cast<T*>(SymbolBaseHolder::find(name)); }
};

// The table of script symbols: the instance's global table, group tables,
// block and call tables.
class SymbolHolder : public SymbolHolderCastFilter<ScriptSymbol> {
public:
    explicit SymbolHolder(int32_t kind) : SymbolHolderCastFilter<ScriptSymbol>(kind) {}
};

extern template class SymbolHolderCastFilter<ScriptSymbol>;

// Assembles one source text (an OpenCL kernel) from literal strings and
// files, in the order they were added.
//
// The assembled text has every "#include" outside quoted text turned into a
// comment ("//nclude"): the compiler gets one self-contained text and never
// looks for files on its own. Files are read through the virtual file system
// at assembly, twice: once for their sizes and once for their bytes; a file
// that changed size in between fails the assembly. A piece that is missing or
// empty fails it too. The error text then says which piece; it never shows a
// password of a network name.
#pragma once

#include <cstdint>

#include "core/containers.h"
#include "core/strings.h"

class PGTextStream;

class SourceHolder {
public:
    class Entry {
    public:
        virtual ~Entry() = default;
        virtual const char* name() const { return ""; }
        // Without a destination: the size. With one: writes the bytes there
        // (`capacity` is the size the first call answered) and answers how
        // many it wrote; the holder's error text is set when that differs.
        virtual uint64_t fetch(SourceHolder& holder, char* destination, uint64_t capacity) = 0;
        virtual void printInfo(SourceHolder& holder, PGTextStream& out);
        virtual void describe(OwnedString& out) const { out.assign(""); }
    };

    class FileEntry : public Entry {
    public:
        explicit FileEntry(const char* path) : m_path(path) {}
        const char* name() const override { return m_path.c_str(); }
        uint64_t fetch(SourceHolder& holder, char* destination, uint64_t capacity) override;
        void printInfo(SourceHolder& holder, PGTextStream& out) override;
        void describe(OwnedString& out) const override;

    private:
        OwnedString m_path;
    };

    class StringEntry : public Entry {
    public:
        explicit StringEntry(const char* text) : m_text(text) {}
        uint64_t fetch(SourceHolder& holder, char* destination, uint64_t capacity) override;
        void printInfo(SourceHolder& holder, PGTextStream& out) override;

    private:
        OwnedString m_text;
        uint8_t m_quiet = 0;   // suppresses the summary line
    };

    SourceHolder() = default;
    ~SourceHolder() { clear(); }
    SourceHolder(const SourceHolder&) = delete;
    SourceHolder& operator=(const SourceHolder&) = delete;

    // The path is copied with ".." segments resolved and '\' made '/'.
    void addFile(const char* path);
    void addString(const char* text);
    // The assembled text (owned by the holder), or null with the error text
    // set. Once assembled, the same text is answered again without reading.
    const char* assemble();
    // One summary line per piece, in order.
    void printInfo(PGTextStream& out);
    void clear();

    const char* errorText() const { return m_error.c_str(); }
    void setError(const char* text) { m_error.assign(text); }

    // Turns every "#include" outside quoted text into "//nclude".
    static void disableIncludes(char* text);

private:
    dlisterdel<Entry> m_entries;
    char* m_text = nullptr;   // malloc
    OwnedString m_error;
};

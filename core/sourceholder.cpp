// Source assembly from string and file pieces.
#include "core/sourceholder.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/cextfs.h"
#include "core/textstream.h"

namespace {

// The name as messages may show it: no password of a network name.
OwnedString shownName(const char* name)
{
    OwnedString shown;
    cextRedactName(name, shown);
    return shown;
}

// The caller's text starts with the closing quote, so a path k.cl with "' not found" gives "File
// 'k.cl' not found". A later error replaces an earlier one.
void setPieceError(SourceHolder& holder, const char* name, const char* what)
{
    OwnedString text("File '");
    text.append(shownName(name).c_str());
    text.append(what);
    holder.setError(text.c_str());
}

}  // namespace

// ---------------------------------------------------------------------------
// Pieces

void SourceHolder::Entry::printInfo(SourceHolder& holder, PGTextStream& out)
{
    // Asking fetch without a destination yields the size, so an entry kind without a summary of
    // its own still gets a line.
    out.print("  * unknown size : ").printUInt64(fetch(holder, nullptr, 0)).endl(lineEndFinish);
}

uint64_t SourceHolder::FileEntry::fetch(SourceHolder& holder, char* destination, uint64_t capacity)
{
    cext_stream* stream = cextOpen(m_path.c_str(), "rb");
    if (!stream)
        return 0;
    if (!destination) {
        // A length of zero or below is answered as 0, the value that assemble refuses.
        const int64_t size = cextLength(stream);
        cextClose(stream);
        return size > 0 ? uint64_t(size) : 0;
    }
    // The bytes that actually arrive count, and one byte more must not: a
    // file that shrank or grew since its size was taken fails the assembly.
    uint64_t done = 0;
    while (done < capacity) {
        const uint64_t left = capacity - done;
        // One read asks for at most 1 GiB, so the count fits size_t on a 32-bit build too; 2.5 GiB
        // takes at least three reads.
        const size_t want = left < (uint64_t(1) << 30) ? size_t(left) : size_t(1) << 30;
        const size_t got = cextRead(destination + done, 1, want, stream);
        if (got == 0)
            break;
        done += got;
    }
    char extra;
    // The probe runs only when all expected bytes arrived. With a capacity of 100, a 101st byte
    // shows that the file grew.
    const bool grew = done == capacity && cextRead(&extra, 1, 1, stream) == 1;
    cextClose(stream);
    if (done != capacity || grew)
        setPieceError(holder, m_path.c_str(), "' changed size while it was read");
    return done;
}

void SourceHolder::FileEntry::printInfo(SourceHolder& holder, PGTextStream& out)
{
    out.print("  * file   : '").print(shownName(m_path.c_str()).c_str()).print("' size : ");
    out.printUInt64(fetch(holder, nullptr, 0)).endl(lineEndFinish);
}

void SourceHolder::FileEntry::describe(OwnedString& out) const
{
    out.assign("file:");
    out.append(m_path.c_str());
}

uint64_t SourceHolder::StringEntry::fetch(SourceHolder&, char* destination, uint64_t capacity)
{
    const size_t length = m_text.length();
    if (destination) {
        // No terminator is written here; assemble's zero-filled buffer has one spare byte for it.
        const size_t n = capacity < length ? size_t(capacity) : length;
        std::memcpy(destination, m_text.c_str(), n);
        return n;
    }
    return length;
}

void SourceHolder::StringEntry::printInfo(SourceHolder& holder, PGTextStream& out)
{
    if (m_quiet)
        return;
    const char* text = m_text.c_str();
    char head[41];
    size_t n = 0;
    // Stops at 40 characters or at the terminator. Afterwards text[n] is non-zero only if
    // something was cut off: 40 characters print whole, 41 print 40 and the dots.
    for (; n < 40 && text[n]; ++n) {
        const char c = text[n];
        // White space that would break or shift the summary line is shown as a plain space.
        head[n] = (c == '\t' || c == '\n' || c == '\f' || c == '\r') ? ' ' : c;
    }
    head[n] = 0;
    out.print("  * string : ").print(head);
    if (text[n])
        out.print("...");
    out.print(" size : ").printUInt64(fetch(holder, nullptr, 0)).endl(lineEndFinish);
}

// ---------------------------------------------------------------------------
// SourceHolder

void SourceHolder::addFile(const char* path)
{
    OwnedString normal(path ? path : "");
    normal.collapseParentDirs();
    normal.replaceChar('\\', '/');
    Entry* entry = new (std::nothrow) FileEntry(normal.c_str());
    // Only an entry the list refused is deleted here; an appended one is left to the list.
    if (entry && !m_entries.append(entry))
        delete entry;
}

void SourceHolder::addString(const char* text)
{
    Entry* entry = new (std::nothrow) StringEntry(text ? text : "");
    if (entry && !m_entries.append(entry))
        delete entry;
}

const char* SourceHolder::assemble()
{
    // Pieces added after a successful assembly have no effect until clear(), which drops the
    // earlier pieces as well.
    if (m_text)
        return m_text;
    // Must start empty: after the second pass a non-empty error text is what marks the assembly as
    // failed.
    m_error.assign("");

    const size_t count = m_entries.count();
    // At least one element is requested, because malloc(0) may return null and would pass for a
    // lack of memory.
    uint64_t* sizes = static_cast<uint64_t*>(std::malloc((count ? count : 1) * sizeof(uint64_t)));
    if (!sizes) {
        m_error.assign("Out of memory");
        return nullptr;
    }
    uint64_t total = 0;
    size_t i = 0;
    for (Entry* entry : m_entries) {
        sizes[i] = entry->fetch(*this, nullptr, 0);
        if (sizes[i] == 0) {
            setPieceError(*this, entry->name(), "' not found");
            std::free(sizes);
            return nullptr;
        }
        // Keeps total below SIZE_MAX - 1, so this subtraction cannot wrap and the extra byte for
        // the terminator still fits.
        if (sizes[i] >= uint64_t(SIZE_MAX) - 1 - total) {
            setPieceError(*this, entry->name(), "' is too large");
            std::free(sizes);
            return nullptr;
        }
        total += sizes[i++];
    }

    // Zero-filled, so bytes that a piece fails to deliver are never garbage.
    char* text = static_cast<char*>(std::calloc(size_t(total) + 1, 1));
    if (!text) {
        m_error.assign("Out of memory");
        std::free(sizes);
        return nullptr;
    }
    uint64_t offset = 0;
    i = 0;
    for (Entry* entry : m_entries) {
        // The answered count is not used: a changed size is reported through the error text. The
        // offset advances by the planned size, so each piece starts where the first pass put it.
        entry->fetch(*this, text + offset, sizes[i]);
        offset += sizes[i++];
    }
    std::free(sizes);
    // Runs on the joined text, so a directive or a quotation split across two pieces is recognised
    // too.
    disableIncludes(text);
    if (!m_error.isEmpty()) {
        std::free(text);
        return nullptr;
    }
    // Set only on success; after a failure the next call reads all pieces again.
    m_text = text;
    return m_text;
}

void SourceHolder::disableIncludes(char* text)
{
    static const char kDirective[] = "#include";
    const size_t directiveLength = sizeof kDirective - 1;
    char* p = text;
    while (*p) {
        const char c = *p;
        if (c == '"' || c == '\'') {
            char* q = p + 1;
            while (*q && *q != c)
                q += (*q == '\\' && q[1]) ? 2 : 1;
            if (!*q)
                return;   // a quote that never closes runs to the end
            p = q + 1;
            // The character right after a closing quote is not examined.
            if (*p)
                ++p;
            continue;
        }
        if (c == '#' && std::strncmp(p, kDirective, directiveLength) == 0) {
            // Overwrites "#i" in place, so the length and all later offsets stay the same and the
            // rest of the line becomes a comment.
            p[0] = '/';
            p[1] = '/';
            p += directiveLength;
            continue;
        }
        ++p;
    }
}

void SourceHolder::printInfo(PGTextStream& out)
{
    for (Entry* entry : m_entries) entry->printInfo(*this, out);
}

void SourceHolder::clear()
{
    m_entries.clear();
    // Pointers handed out by assemble() end here.
    std::free(m_text);
    m_text = nullptr;
    m_error.assign("");
}

#include "core/pathlist.h"

#include <cstring>
#include <new>
#include <string>

#include "core/cextfs.h"
#include "core/textstream.h"

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The name as LightWave scenes mean it: "C:dir/x" is drive-relative on the
// machine that wrote it and becomes "C:/dir/x"; ":dir/x" is rooted and
// becomes "/dir/x".
void lightWaveName(const char* name, OwnedString& out)
{
    size_t n = std::strlen(name);
    if (n >= 4 && (isAsciiLetter(name[0]) || name[0] == '_') && name[1] == ':' && !isSeparator(name[2])) {
        char head[4] = {name[0], ':', '/', 0};
        out.assign(head);
        out.append(name + 2);
    } else if (n > 1 && name[0] == ':') {
        out.assign(name);
        out.text[0] = '/';
    } else {
        out.assign(name);
    }
}

} // namespace

PathList::~PathList()
{
    // Iterative, so a long list cannot exhaust the stack.
    Node* node = m_first;
    while (node) {
        Node* next = node->next;
        delete node;
        node = next;
    }
}

void PathList::addUnique(const char* path)
{
    for (Node* node = m_first; node; node = node->next)
        if (node->path.equals(path))
            return;
    Node* node = new (std::nothrow) Node;
    if (!node)
        return;
    node->path.assign(path);
    if (m_last)
        m_last->next = node;
    else
        m_first = node;
    m_last = node;
}

void PathList::remove(const char* path)
{
    Node* prev = nullptr;
    for (Node* node = m_first; node; prev = node, node = node->next) {
        if (!node->path.equals(path))
            continue;
        if (prev)
            prev->next = node->next;
        else
            m_first = node->next;
        if (m_last == node)
            m_last = prev;
        delete node;
        return;
    }
}

void PathList::print(PGTextStream& out) const
{
    out.print((m_flags & FLAG_SKIP_CURRENT) ? " (skip current)" : " (./)");
    if (m_flags & FLAG_LIGHTWAVE)
        out.print(" (LightWave mode)");
    if (m_flags & FLAG_CUT_SLASH)
        out.print(" (cut slash mode)");
    out.endl(lineEndFinish);
    for (const Node* node = m_first; node; node = node->next)
        out.print("           ").print(node->path.c_str()).endl(lineEndFinish);
}

void PathList::startSearch(Cursor& cursor, const PathList* list, const char* name)
{
    cursor.list = list;
    cursor.name = name ? name : "";
    cursor.flags = list ? list->m_flags : 0;
    cursor.step = 0;
    cursor.subStep = 1;
    cursor.node = list ? list->m_first : nullptr;
    cursor.baseName = nullptr;
    if (cursor.flags & FLAG_CUT_SLASH) {
        const char* last = nullptr;
        for (const char* p = cursor.name; *p; ++p)
            if (isSeparator(*p))
                last = p;
        if (last)
            cursor.baseName = last + 1;
    }
    if (cursor.flags & FLAG_SKIP_CURRENT)
        next(cursor);
    // A relative name is looked for beside the scene first.
    cursor.sceneCandidate.clear();
    const char* n = cursor.name;
    const bool relative = *n && !isSeparator(n[0]) && !std::strchr(n, ':') && !(cursor.flags & FLAG_LIGHTWAVE && n[0] == ':');
    if (relative && list && list->m_owner) {
        const std::string folder = list->m_owner->pathListSceneFolder();
        if (!folder.empty() && folder != "./")
            cursor.sceneCandidate = folder + n;
    }
}

const char* PathList::next(Cursor& cursor)
{
    if (!cursor.sceneCandidate.empty()) {
        cursor.candidate.assign(cursor.sceneCandidate.c_str());
        cursor.sceneCandidate.clear();
        return cursor.candidate.c_str();
    }
    if (cursor.step == 0) {
        if (cursor.flags & FLAG_LIGHTWAVE)
            lightWaveName(cursor.name, cursor.candidate);
        else
            cursor.candidate.assign(cursor.name);
        cursor.step = (cursor.flags & FLAG_CUT_SLASH) ? 1 : 2;
        return cursor.candidate.c_str();
    }
    if (cursor.step == 1) {
        cursor.step = 2;
        if (cursor.baseName) {
            cursor.candidate.assign(cursor.baseName);
            return cursor.candidate.c_str();
        }
    }
    // An absolute name is no name inside a folder: only its base name (in
    // cut-slash mode) is looked for in the folders.
    const char* n = cursor.name;
    const bool absolute = isSeparator(n[0]);
    while (cursor.node) {
        if (cursor.subStep == 1 && absolute) {
            if (!cursor.baseName) {
                cursor.node = cursor.node->next;
                continue;
            }
            cursor.subStep = 2;
        }
        if (cursor.subStep == 1) {
            cursor.candidate.assign(cursor.node->path.c_str());
            cursor.candidate.append(cursor.name);
            if (cursor.baseName)
                cursor.subStep = 2;
            else
                cursor.node = cursor.node->next;
            return cursor.candidate.c_str();
        }
        cursor.candidate.assign(cursor.node->path.c_str());
        cursor.candidate.append(cursor.baseName);
        cursor.subStep = 1;
        cursor.node = cursor.node->next;
        return cursor.candidate.c_str();
    }
    return nullptr;
}

cext_stream* PathList::open(const char* name, OwnedString* opened) const
{
    PGTextStream* log = nullptr;
    if (m_owner && (m_owner->pathListDebugFlags() & DEBUG_FILE_OPEN))
        log = m_owner->pathListLog();
    cextFileOpMetaData meta;
    Cursor cursor;
    startSearch(cursor, this, name);
    // The first device, FIFO or socket passed over: opened at the end when no
    // place holds a file, so that its refusal says why nothing was read.
    std::string special;
    while (const char* candidate = next(cursor)) {
        // A device, a FIFO or a folder is no file to read (a FIFO would
        // block the open, a device be read for ever).
        const std::string problem = cextLocalFileProblem(candidate);
        if (problem == "it is not a regular file" && special.empty())
            special = candidate;
        if (problem == "it is not a regular file" || problem == "it is a folder")
            continue;
        cext_stream* stream = cextOpen(candidate, "rb", meta);
        if (log) {
            OwnedString shown;
            cextRedactName(candidate, shown);
            log->print(msgDebug).print("file open '").print(shown.c_str()).print("' ");
            log->print(stream ? "ok" : "failed").endl(lineEndFinish);
        }
        if (stream) {
            if (opened) opened->assign(candidate);
            return stream;
        }
    }
    if (!special.empty() && cextThreadGuarded())
        if (cext_stream* stream = cextOpen(special.c_str(), "rb", meta))
            cextClose(stream);   // (the file system refuses it; never read)
    return nullptr;
}

cext_stream* openWithPathList(const char* name, const PathList* list)
{
    if (list)
        return list->open(name);
    return cextOpen(name, "rb");
}

// The file search path of an engine instance: directory prefixes tried in a
// fixed order when a script, an image or a scene names a file.
//
// Candidates for a name, in order:
//   0. for a relative name, the owner's scene folder + name: the folder of
//      the scene file whose statement runs (when there is one);
//   1. the name itself (unless the skip-current flag is set; in LightWave
//      mode "C:dir/x" becomes "C:/dir/x" and ":dir/x" becomes "/dir/x");
//   2. in cut-slash mode, the base name (text after the last '/' or '\');
//   3. for each prefix in list order: prefix + name (not for an absolute
//      name, one that begins with '/' or '\'), then prefix + base name.
// Prefixes are put in front unchanged, so directory entries end with their
// separator.
#pragma once

#include <cstdint>
#include <string>

#include "core/strings.h"

class cext_stream;
class PGTextStream;

// What a path list needs of its owner (the engine instance): the debug flags
// (bit 7 logs every open try) and the log stream.
class PathListOwner
{
public:
    virtual uint32_t pathListDebugFlags() const = 0;
    virtual PGTextStream* pathListLog() = 0;
    // The folder (ending in '/') of the scene file whose statement runs, in
    // which a relative name is looked for first; empty when none.
    virtual std::string pathListSceneFolder() { return std::string(); }

protected:
    ~PathListOwner() = default;
};

class PathList
{
public:
    enum : uint8_t
    {
        FLAG_LIGHTWAVE = 1,      // rewrite LightWave-style names
        FLAG_CUT_SLASH = 2,      // also try the name's last component
        FLAG_SKIP_CURRENT = 4,   // do not try the name itself
    };
    enum : uint32_t { DEBUG_FILE_OPEN = 0x80 };

    struct Node
    {
        OwnedString path;
        Node* next = nullptr;
    };

    // A search in progress; lives on the caller's stack.  The candidate
    // returned by `next` stays valid until the following call.
    struct Cursor
    {
        const Node* node = nullptr;
        const PathList* list = nullptr;
        int32_t step = 0;
        int32_t subStep = 1;
        uint32_t flags = 0;
        const char* baseName = nullptr;
        const char* name = nullptr;
        OwnedString candidate;
        std::string sceneCandidate;   // tried first when not empty
    };

    explicit PathList(PathListOwner* owner = nullptr) : m_owner(owner) {}
    ~PathList();
    PathList(const PathList&) = delete;
    PathList& operator=(const PathList&) = delete;

    void addUnique(const char* path);
    void remove(const char* path);
    void print(PGTextStream& out) const;

    static void startSearch(Cursor& cursor, const PathList* list, const char* name);
    static const char* next(Cursor& cursor);

    // The first candidate that opens for reading, or null; `opened`, when
    // given, receives that candidate's name.
    cext_stream* open(const char* name, OwnedString* opened = nullptr) const;

    uint8_t flags() const { return m_flags; }
    void setFlags(uint8_t flags) { m_flags = flags; }
    const Node* first() const { return m_first; }
    PathListOwner* owner() const { return m_owner; }

private:
    PathListOwner* m_owner;
    Node* m_first = nullptr;
    Node* m_last = nullptr;
    uint8_t m_flags = 0;
};

// `list->open` when a list is given, else a plain read open of the name.
cext_stream* openWithPathList(const char* name, const PathList* list);

// The keyword lists of an engine instance: every fixed keyword that a command
// reads becomes a 1-based id through one of these lists.
//
// The registry holds 87 lists by fixed index (the command set and the other
// readers refer to them by that index) and the list of registered lists in
// registration order, which the keyword listings walk. Matching ignores case;
// an empty entry keeps its position but can never be matched.
#pragma once

#include <cstdint>

#include "engine/script/textscanner.h"

class NameIndex;

// Fixed indexes of the lists that the script language itself reads.
enum KeywordListIndex : int32_t {
    kwCommands = 0,
    kwDeprecatedCommands = 1,
    kwSettings = 74,
    kwDataType = 44,
    kwElse = 41,
    kwIf = 42,
    kwListCount = 87
};

class KeywordRegistry {
public:
    struct Registered {
        const char* name;     // null for the nameless lists
        int32_t index;        // the list's fixed index
    };

    KeywordRegistry();
    ~KeywordRegistry();
    KeywordRegistry(const KeywordRegistry&) = delete;
    KeywordRegistry& operator=(const KeywordRegistry&) = delete;

    // Builds every list; false when memory ran out (the lists built so far stay).
    bool build();
    bool isBuilt() const { return built; }

    // The list of that index; an empty list (no names) for an index out of range.
    const KeywordNames* list(int32_t index) const;
    // The list's registered name, null for a nameless list or a bad index.
    static const char* listName(int32_t index);
    // The index of the list registered under `name`, -1 when none is.
    static int32_t listIndex(const char* name);
    // The 1-based id of `word` in the list (case ignored), 0 when none.
    int64_t idOf(int32_t index, const char* word) const;
    // The keyword of an id, null for an empty entry or an id out of range.
    const char* keyword(int32_t index, int64_t id) const;

    // Registration order.
    int32_t registeredCount() const;
    Registered registeredAt(int32_t position) const;

private:
    NameIndex* indexes;
    KeywordNames lists[kwListCount];
    bool built = false;
};

// The instance-independent registry (built on first use).
const KeywordRegistry& sharedKeywordRegistry();

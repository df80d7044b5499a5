// The keyword lists of an engine instance: every fixed keyword that a command
// reads becomes a 1-based id through one of these lists.
//
// The registry holds the lists of keywordlists.inc by fixed index (the
// command set and the other readers refer to them by that index) and the
// list of registered lists in registration order, which the keyword listings
// walk. Matching ignores case;
// an empty entry keeps its position but can never be matched.
#pragma once

#include <cstdint>

#include "engine/script/textscanner.h"

class NameIndex;

// The fixed index of every list: kw<List> (keywordlists.inc).
enum KeywordListIndex : int32_t {
#define ZORV_KEYWORD_LIST(index, List, name) kw##List = index,
#include "engine/script/keywordlists.inc"
    kwListCount
};

#define ZORV_KEYWORD_CAT2(a, b) a##b
#define ZORV_KEYWORD_CAT(a, b) ZORV_KEYWORD_CAT2(a, b)

// The ids of every list's keywords: kw::<List>::<Keyword> is the 1-based id
// that reading the keyword from that list yields; Unknown_ (0) is what a
// word in none of the list's entries yields.
namespace kw {
#define ZORV_KEYWORD_LIST(index, List, name) \
    namespace List {                         \
    enum Id : int32_t {                      \
        Unknown_ = 0,
#define ZORV_KEYWORD(Id, word) Id,
#define ZORV_KEYWORD_GAP() ZORV_KEYWORD_CAT(Gap_, __LINE__),
#define ZORV_KEYWORD_LIST_END(List) \
    End_                            \
    };                              \
    }
#include "engine/script/keywordlists.inc"
}  // namespace kw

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

// What the previous-version importer's source files share: the command codes
// they convert, the sub-keyword lists they read and the instance look-ups.
// Private to the importer (z2script*.cpp).
#pragma once

#include <cstdint>

struct RenderSettings;
class Scene;
class ZorvScriptParser;

namespace z2 {

#define ZORV_Z2_CAT2(a, b) a##b
#define ZORV_Z2_CAT(a, b) ZORV_Z2_CAT2(a, b)

// The ids of every list's words: <List>::<Word> is the 1-based position that
// reading the word from that list yields (the command list's ids are the
// command codes); Unknown_ (0) is what a word in none of its entries yields.
#define ZORV_Z2_LIST(List, name) \
    namespace List {             \
    enum Id : int32_t {          \
        Unknown_ = 0,
#define ZORV_KEYWORD(Id, word) Id,
#define ZORV_KEYWORD_GAP() ZORV_Z2_CAT(Gap_, __LINE__),
#define ZORV_KEYWORD_LIST_END(List) \
    End_                            \
    };                              \
    }
#include "commands/z2script_lists.inc"

// The words of every list, k_z2<List> (null-terminated; empty entries never match).
#define ZORV_Z2_LIST(List, name) extern const char* const k_z2##List[];
#include "commands/z2script_lists.inc"

// The parser's instance settings; null without an instance (its scene: sceneOf).
RenderSettings* settingsOf(ZorvScriptParser& parser);

}  // namespace z2

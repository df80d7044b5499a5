// The counted link between a parser's group symbol table and the object
// groups that look names up in it while the scene builds. The parser owns
// the table; groups hold the link, which the parser empties when its table
// goes, so a group that outlives the parser finds nothing instead of a freed
// table.
#pragma once

#include <mutex>

#include "core/autoobject.h"

class SymbolHolder;

class GroupTableLink : public autoobject {
public:
    SymbolHolder* table = nullptr;  // not owned; null once the parser let go of it
    // Builds of several groups may look names up at once, and a table's
    // find keeps a last-found cache: their lookups go one at a time.
    std::mutex lookups;
};

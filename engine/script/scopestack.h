// The symbol scope stack: a parser's ordered view of the symbol tables a
// script sees at once.
//
// Lookups walk the local tables from the innermost (the last pushed) outwards,
// then the base levels from 0 upwards: level 1 holds the current object
// group's table and level 2 the instance's global table, so a local shadows
// everything and a group name shadows the same global name. Declarations go
// into the innermost local table, or into the current base level when no
// local table is pushed. The stack never owns the tables it lists.
#pragma once

#include <cstdint>

class PGTextStream;
class ScriptSymbol;
class SymbolHolder;
class autoobject;

class SymbolScopeStack {
public:
    static constexpr int32_t baseLevels = 16;

    SymbolScopeStack();
    ~SymbolScopeStack();
    SymbolScopeStack(const SymbolScopeStack&) = delete;
    SymbolScopeStack& operator=(const SymbolScopeStack&) = delete;

    ScriptSymbol* find(const char* name) const;
    // Null when there is no table to declare into.
    ScriptSymbol* add(const char* name, ScriptSymbol* symbol);
    // Stores the table (null clears the level); a level out of range is ignored.
    void setBase(int32_t level, SymbolHolder* table);
    void setCurrentBase(int32_t level);
    bool push(SymbolHolder* table);
    void pop();
    void clear();
    void dump(PGTextStream& out) const;

    SymbolHolder* base(int32_t level) const;
    int32_t baseCount() const { return usedBase; }
    int32_t currentBase() const { return current; }
    int32_t localCount() const { return nodeCount; }
    SymbolHolder* innermost() const;
    char* nameBuffer() { return names; }

private:
    struct Node {
        SymbolHolder* table;
        Node* next;
        Node* prev;
    };

    char* names;   // 128 characters, for readers that build a name here
    Node* head;    // most recent push
    Node* tail;
    int32_t nodeCount;
    int32_t usedBase;   // one more than the highest level that holds a table
    int32_t current;
    SymbolHolder* levels[baseLevels];
};

// One symbol table listed as a scope dump shows it: per symbol, in insertion
// order, `indent` blanks, the name padded to 32 columns, " : ", the type
// name of its value and " uc:" with the value's use count.
void listSymbolTable(PGTextStream& out, const SymbolHolder& table, int32_t indent);

// A local scope for one block: pushes an empty table of its own and, at its
// end, releases the symbols declared in it and pops it.
class ScopeGuard {
public:
    explicit ScopeGuard(SymbolScopeStack* stack);
    ~ScopeGuard();
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

    SymbolHolder* table() { return locals; }
    // An object released with the guard (takes over the caller's reference).
    void own(autoobject* object);

private:
    SymbolScopeStack* stack;
    autoobject* owned;
    SymbolHolder* locals;
    bool pushed;
};

/*
 * Links the pushed local tables into a list whose head is the innermost, and keeps the base tables
 * in a fixed array beside it. A lookup and a dump walk both in the same order. ScopeGuard ties a
 * table of its own to a C++ block, pushing it on construction and popping on destruction. Since a
 * pop removes whatever is at the head, pushes and pops must nest strictly.
 */
#include "engine/script/scopestack.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/autoobject.h"
#include "core/textstream.h"
#include "engine/script/symboltable.h"

SymbolScopeStack::SymbolScopeStack()
    : names(static_cast<char*>(std::calloc(SymbolBase::nameSize, 1))), head(nullptr), tail(nullptr),
      nodeCount(0), usedBase(0), current(0) {
    for (auto& l : levels) l = nullptr;
}

SymbolScopeStack::~SymbolScopeStack() {
    clear();
    std::free(names);
}

ScriptSymbol* SymbolScopeStack::find(const char* name) const {
    for (Node* n = head; n; n = n->next)
        if (ScriptSymbol* s = n->table->find(name)) return s;
    // Levels below usedBase may be empty: with tables at 1 and 2 only, usedBase is 3 and level 0
    // is null.
    for (int32_t i = 0; i < usedBase; ++i)
        if (levels[i])
            if (ScriptSymbol* s = levels[i]->find(name)) return s;
    return nullptr;
}

ScriptSymbol* SymbolScopeStack::add(const char* name, ScriptSymbol* symbol) {
    // The current base starts at 0, so with no local table and nothing stored at level 0 the add
    // fails until setCurrentBase picks a filled level.
    SymbolHolder* target = head ? head->table : base(current);
    if (!target) return nullptr;
    return static_cast<ScriptSymbol*>(target->add(name, symbol));
}

SymbolHolder* SymbolScopeStack::base(int32_t level) const {
    return level >= 0 && level < baseLevels ? levels[level] : nullptr;
}

void SymbolScopeStack::setBase(int32_t level, SymbolHolder* table) {
    if (level < 0 || level >= baseLevels) return;
    levels[level] = table;
    // Recounted from scratch because clearing the top level can lower it past gaps: with levels 1
    // and 4 set it is 5, and clearing 4 makes it 2.
    usedBase = 0;
    for (int32_t i = 0; i < baseLevels; ++i)
        if (levels[i]) usedBase = i + 1;
}

void SymbolScopeStack::setCurrentBase(int32_t level) {
    if (level >= 0 && level < baseLevels) current = level;
}

bool SymbolScopeStack::push(SymbolHolder* table) {
    if (!table) return false;
    Node* n = new (std::nothrow) Node{table, head, nullptr};
    if (!n) return false;
    if (head) head->prev = n;
    head = n;
    if (!tail) tail = n;
    ++nodeCount;
    return true;
}

// Frees only the node and never touches the table, which lets ScopeGuard delete its table before
// popping.
void SymbolScopeStack::pop() {
    Node* n = head;
    if (!n) return;
    head = n->next;
    if (head)
        head->prev = nullptr;
    else
        tail = nullptr;
    --nodeCount;
    delete n;
}

// Drops the local tables only; the base levels stay set.
void SymbolScopeStack::clear() {
    while (head) pop();
}

SymbolHolder* SymbolScopeStack::innermost() const { return head ? head->table : nullptr; }

void listSymbolTable(PGTextStream& out, const SymbolHolder& table, int32_t indent) {
    for (const SymbolBase* member : table.entries()) {
        const ScriptSymbol* s = static_cast<const ScriptSymbol*>(member);
        for (int32_t i = 0; i < indent; ++i) out.printChar(' ');
        out.print(s->name);
        // A name of 32 characters or more gets no padding and is not cut.
        for (size_t n = std::strlen(s->name); n < 32; ++n) out.printChar(' ');
        out.print(" : ").print(s->coreTypeName()).print(" uc:").printUInt64(
            static_cast<uint64_t>(s->coreUseCount()));
        out.endl(1);
    }
}

void SymbolScopeStack::dump(PGTextStream& out) const {
    // Numbers the locals from the outside in: three pushed tables print as 2, 1, 0.
    int32_t depth = nodeCount - 1;
    for (Node* n = head; n; n = n->next, --depth) {
        out.print("     level=").printInt32(depth).endl(1);
        listSymbolTable(out, *n->table, 6);
    }
    for (int32_t i = 0; i < usedBase; ++i) {
        if (!levels[i] || levels[i]->count() == 0) continue;
        out.print("     basei=").printInt32(i).endl(1);
        listSymbolTable(out, *levels[i], 6);
    }
}

// ---------------------------------------------------------------- ScopeGuard

ScopeGuard::ScopeGuard(SymbolScopeStack* s)
    : stack(s), owned(nullptr), locals(new (std::nothrow) SymbolHolder(SymbolBaseHolder::kindOther)),
      pushed(false) {
    if (stack && locals) pushed = stack->push(locals);
}

ScopeGuard::~ScopeGuard() {
    if (locals) {
        locals->clear();
        delete locals;
    }
    if (pushed) stack->pop();
    if (owned) owned->release();
}

void ScopeGuard::own(autoobject* object) {
    if (owned) owned->release();
    owned = object;
}

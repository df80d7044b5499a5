// The evaluator's view of a parser's scope stack: a name found there is a
// symbol whose counted core is also a script value.
#pragma once

#include "engine/script/exprevaluator.h"

class SymbolScopeStack;

class ScopeStackLookup : public ScriptSymbolLookup {
public:
    explicit ScopeStackLookup(SymbolScopeStack* scopes = nullptr) : stack(scopes) {}
    void setStack(SymbolScopeStack* scopes) { stack = scopes; }
    SymbolScopeStack* scopeStack() const { return stack; }

    // False for an unknown name and for a symbol whose core is no value.
    bool findSymbol(const char* name, datatype*& valueView, autoobject*& core) override;

private:
    SymbolScopeStack* stack;
};

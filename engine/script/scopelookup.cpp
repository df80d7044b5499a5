#include "engine/script/scopelookup.h"

#include "core/autoobject.h"
#include "engine/script/scopestack.h"
#include "engine/script/symboltable.h"

bool ScopeStackLookup::findSymbol(const char* name, datatype*& valueView, autoobject*& core)
{
    valueView = nullptr;
    core = nullptr;
    if (!stack || !name) return false;
    ScriptSymbol* symbol = stack->find(name);
    if (!symbol || !symbol->core()) return false;
    // A symbol core is one object that is both counted and a value.
    datatype* view = dynamic_cast<datatype*>(symbol->core());
    if (!view) return false;
    valueView = view;
    core = symbol->core();
    return true;
}

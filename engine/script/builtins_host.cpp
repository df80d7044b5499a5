// Kept apart from the built-ins so that only an engine that installs this
// lookup links the parser's host classes.
#include "engine/script/builtins.h"
#include "engine/script/scriptparser.h"

BuiltinServices* builtinServicesFromHost(ZorvScriptParser* context)
{
    if (!context || !context->host()) return nullptr;
    return dynamic_cast<BuiltinServices*>(context->host());
}

// The script command set the engine's own parsers run.
//
// The command handlers (commands/) act on the engine instance, so the command
// library sits above the engine and the engine never names it: the command
// set is handed in once by installHooks() (library/hooks.cpp, called by the
// engine library's start, the cores and the test mains), before any instance
// parses, and the engine links every parser it makes to that set.
#pragma once

class ScriptCommandDispatcher;
class ZorvScriptParser;

// Registers the process-wide command set; the last call wins.
void setEngineCommandSet(ScriptCommandDispatcher* set);
// The registered set; null while none is registered.
ScriptCommandDispatcher* engineCommandSet();
// Links a parser to the registered set (a parser without one runs no commands).
void attachEngineCommandSet(ZorvScriptParser& parser);

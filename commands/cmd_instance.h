// The engine instance commands: reset, information and help, the command
// reference, the interactive console, and starting or restarting instances
// with a command line. "render", "pause" and "tds" are in commands/cmd_render.h.
//
// Handlers have the CommandHandler signature (commands/commandtable.h).
#pragma once

#include <cstdint>

class ZorvScriptParser;

int32_t cmdReset(ZorvScriptParser& parser, int32_t number);
int32_t cmdAbout(ZorvScriptParser& parser, int32_t number);
int32_t cmdHelp(ZorvScriptParser& parser, int32_t number);
int32_t cmdCommandsProtos(ZorvScriptParser& parser, int32_t number);
int32_t cmdInteractive(ZorvScriptParser& parser, int32_t number);
int32_t cmdZorv(ZorvScriptParser& parser, int32_t number);

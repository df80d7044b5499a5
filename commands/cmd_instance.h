// The engine instance commands: reset, information and help, the command
// reference, the interactive console, and starting or restarting instances
// with a command line. "render", "pause" and "tds" read and describe their
// arguments; running one fails with a message while its subsystem is not
// built.
//
// Handlers have the CommandHandler signature (commands/commandtable.h).
#pragma once

#include <cstdint>

class ZorvScriptParser;

int32_t cmdRender(ZorvScriptParser& parser, int32_t number);
int32_t cmdReset(ZorvScriptParser& parser, int32_t number);
int32_t cmdAbout(ZorvScriptParser& parser, int32_t number);
int32_t cmdHelp(ZorvScriptParser& parser, int32_t number);
int32_t cmdCommandsProtos(ZorvScriptParser& parser, int32_t number);
int32_t cmdInteractive(ZorvScriptParser& parser, int32_t number);
int32_t cmdPause(ZorvScriptParser& parser, int32_t number);
int32_t cmdZorv(ZorvScriptParser& parser, int32_t number);
int32_t cmdTds(ZorvScriptParser& parser, int32_t number);

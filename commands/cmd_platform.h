// The "platform" command: platform options, the toolkit's self-tests and the
// memory operations.
//
// Handlers have the CommandHandler signature (commands/commandtable.h).
#pragma once

#include <cstdint>

class ZorvScriptParser;

int32_t cmdPlatform(ZorvScriptParser& parser, int32_t number);

// The "threads" command: the engine instance's render thread count.
//
// Handlers have the CommandHandler signature (commands/commandtable.h).
#pragma once

#include <cstdint>

class ZorvScriptParser;

// 0 means the processor count; counts are held to 1 .. 512. The scene is
// cleared: its per-thread areas are sized to the count.
int32_t cmdThreads(ZorvScriptParser& parser, int32_t number);

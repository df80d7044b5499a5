// The render commands: "render" (a frame of the current view), "pause"
// (wait on the preview), "tds" (imports nothing and says so), the light-quality
// command "lopt" and "z2" (a block of the previous script language).
//
// Handlers have the CommandHandler signature (commands/commandtable.h).
#pragma once

#include <cstdint>

class PGTextStream;
class Scene;
class ZorvScriptParser;

int32_t cmdRender(ZorvScriptParser& parser, int32_t number);
int32_t cmdPause(ZorvScriptParser& parser, int32_t number);
int32_t cmdTds(ZorvScriptParser& parser, int32_t number);
int32_t cmdLopt(ZorvScriptParser& parser, int32_t number);
int32_t cmdZ2(ZorvScriptParser& parser, int32_t number);

// Whether a user break (Ctrl+C) can reach the stream: a console stream over
// a standard input that is a terminal, directly or as a splitter's input.
bool breakCanReach(PGTextStream* log);

// The render scene of the parser's engine instance, or null (a bare parser).
Scene* sceneOf(ZorvScriptParser& parser);
// The same; null with "No render scene" recorded while executing.
Scene* renderScene(ZorvScriptParser& parser);

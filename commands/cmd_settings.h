// The settings command "sett": one global setting of the engine instance per
// statement, chosen by a keyword of "settings". The values land in the
// instance's render settings, the render scene's edge-detector record, its
// shared bitmaps and the instance's debug word; renders that follow read them.
//
// Every keyword reads all its arguments in every mode and stores only while
// the parser executes; describe mode reports help texts, names and defaults.
// Keywords whose subsystem is not built yet read and describe their
// arguments and, when run, fail with a message.
#pragma once

#include <cstdint>

class ZorvScriptParser;

int32_t cmdSett(ZorvScriptParser& parser, int32_t number);

// Which script files a script may run.
//
// A file name with an "http:" or "ftp:" address is fetched from the network;
// running fetched text would let any server that a scene names run commands
// here (write files, start instances). Such scripts run only when the user
// allowed network scripts (off by default); the image and data loaders are
// not affected.
#pragma once

#include <cstdint>

class ZorvScriptParser;

// True for names that start with "http:" or "ftp:" (case ignored, leading
// blanks skipped).
bool isNetworkScriptName(const char* name);

// True when the script may run. Otherwise, while the parser executes, the
// error "Network script '<name>' not run: network scripts are not allowed"
// is recorded on the current reader.
bool checkScriptSource(ZorvScriptParser& parser, const char* name, bool allowNetworkScripts);

// Included scripts each run deeper on the machine stack, whichever language
// includes them; a script that includes itself would otherwise never stop.
// Both include commands count on this one depth of the calling thread.
constexpr int32_t maxScriptIncludeDepth = 64;
int32_t& scriptIncludeDepth();

// The file, network and information commands: "fs" (virtual file system and
// the file search path), "net" (the command server and the FTP server) and
// "showInfo" (listings of what the scene holds).
#pragma once

#include <cstdint>

class ZorvScriptParser;
class cext_stream;

int32_t cmdFs(ZorvScriptParser& parser, int32_t number);
int32_t cmdNet(ZorvScriptParser& parser, int32_t number);
int32_t cmdShowInfo(ZorvScriptParser& parser, int32_t number);

// A file a command saves (a mesh, a vertex map), through the parser's instance:
// it replaces an old file only when finished (cextEndWrite). errno is cleared
// first, so a failure's reason is the file system's.
cext_stream* openScriptSave(ZorvScriptParser& parser, const char* name);
// The error "<what>: <reason>" on the current statement.
void reportWriteError(ZorvScriptParser& parser, const char* what);

// "fs hexCat" row sizes outside 1..hexCatMaxRow are refused ("Bad argument").
constexpr uint64_t hexCatMaxRow = 4096;

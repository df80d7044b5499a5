// The file, network and information commands: "fs" (virtual file system and
// the file search path), "net" (the command server and the FTP server) and
// "showInfo" (listings of what the scene holds).
#pragma once

#include <cstdint>

class ZorvScriptParser;

int32_t cmdFs(ZorvScriptParser& parser, int32_t number);
int32_t cmdNet(ZorvScriptParser& parser, int32_t number);
int32_t cmdShowInfo(ZorvScriptParser& parser, int32_t number);

// "fs hexCat" row sizes outside 1..hexCatMaxRow are refused ("Bad argument").
constexpr uint64_t hexCatMaxRow = 4096;

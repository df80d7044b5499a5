// A host of the client library (zorv3c_64.so) for the core tests: loads the
// engine from a library directory, prints what the host sees, and runs the
// "about" command on an instance whose stream answers the UTF-8 query as told.
//
//   zorv_corehost <library directory> <utf8: 0|1> [rounds]
//
// Each round loads the engine, prints "round=<n> load=<answer>",
// "info1=...", "info2=...", the instance's text lines as "text=...", and
// unloads the engine again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "client/zorvclient.h"

namespace {

bool gUtf8 = false;
std::string gLine;

void onEvent(EngineEvent* e) {
    switch (e->type) {
    case EngineEventOpenStream: e->a = 1; break;
    case EngineEventStreamFlags: e->b = gUtf8 ? 2 : 0; break;
    case EngineEventText: gLine += reinterpret_cast<const char*>(static_cast<intptr_t>(e->c)); break;
    case EngineEventEndLine:
        std::printf("text=%s\n", gLine.c_str());
        gLine.clear();
        break;
    default: break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    gUtf8 = std::atoi(argv[2]) != 0;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 1;
    for (int round = 0; round < rounds; ++round) {
        const int loaded = ZorvLibraryLoad(argv[1]);
        std::printf("round=%d load=%d\n", round, loaded);
        if (!loaded) continue;
        const char* s1 = ZorvGetInfoString(1);
        const char* s2 = ZorvGetInfoString(2);
        std::printf("info1=%s\ninfo2=%s\n", s1 ? s1 : "(null)", s2 ? s2 : "(null)");
        ZorvInstanceHandle h = ZorvLibraryCreateInstanceWithEventHandler(onEvent, nullptr);
        if (h) {
            std::printf("parse=%d\n", ZorvInstanceParse(h, "about;", "corehost"));
            ZorvLibraryReleaseInstance(h);
        }
        ZorvLibraryUnload();
        std::fflush(stdout);
    }
    return 0;
}

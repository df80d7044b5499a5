// Small driver that exercises the base library until the engine can run scenes:
// builds the module table, mounts the resource archive beside this program and
// reports what it finds through the console text stream.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/rsrcarchive.h"
#include "core/stream.h"
#include "core/textstream.h"

static std::string programDirectory()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "./";
    path[n] = 0;
    std::string dir(path);
    return dir.substr(0, dir.rfind('/') + 1);
}

int main()
{
    PTBase* factory = new PTBase(nullptr);
    factory->retain();
    PGTextStream& log = *factory->currentStream();

    ModuleSet* table = engineModuleSet();
    table->init(nullptr);
    for (const char* name : {"base", "core", "cextfs", "threads", "zlib"}) printModuleReport(log, table, name);

    const std::string dir = programDirectory();
    const int32_t mounted = mountResourceArchive(dir.c_str());
    log.print(mounted >= 0 ? "*** Resource archive mounted from " : "!!! Unable to mount the resource archive in ")
        .print(dir.c_str())
        .endLine(1);

    for (const char* name : {"cextfs:zRomDisk/SpectrumMatch.dat", "cextfs:zRomDisk/ArHosekXYZ.dat"}) {
        cext_stream* s = cextOpen(name, "rb");
        if (!s) {
            log.print("!!! Unable to open ").print(name).endLine(1);
            continue;
        }
        log.print("*** ").print(name).print(": ").printSizeAndBytes(uint64_t(cextLength(s))).endLine(1);
        cextClose(s);
    }

    unmountResourceArchive();
    table->release();
    factory->releaseCurrentStream();
    factory->release();
    return mounted >= 0 ? 0 : 1;
}

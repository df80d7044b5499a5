/* A C host of the engine library: it uses only the records and operation
 * tables of abi/ and loads the real zorv3_64.so with dlopen.
 *
 *   zorv_hostcheck <library directory with trailing '/'> <mode> [host version]
 *
 * Modes: info (init result, interface version, title), version (which table
 * fields the record received), events (instance creation, text as events),
 * sendback (every event handed back to the engine's default handling), owntable
 * (the host's own module table, started and shut down twice). Each
 * line printed is "key=value" for the test that runs it. */
#include <dirent.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "abi/libraryhost.h"

static const LibraryOps* gOps;
static void* gEngineInstance;
static int gCounts[19];
static int gSendBack;
static long long gNextHandle = 0x5000;

static int threadCount(void) {
    DIR* d = opendir("/proc/self/task");
    int n = 0;
    struct dirent* e;
    if (!d) return -1;
    while ((e = readdir(d)) != NULL)
        if (e->d_name[0] != '.') ++n;
    closedir(d);
    return n;
}

static void onEvent(EngineEvent* ev) {
    if (ev->type >= 0 && ev->type <= 18) ++gCounts[ev->type];
    if (gSendBack) {
        /* The record holds the engine handle from the start of creation. */
        if (ev->instance && ev->instance->engineInstance)
            gOps->handleEvent(ev->instance->engineInstance, ev);
        return;
    }
    switch (ev->type) {
    case EngineEventOpenStream: ev->a = ++gNextHandle; break;
    case EngineEventOpenWindow: ev->a = ++gNextHandle; break;
    case EngineEventText: printf("text=%s\n", (const char*)(intptr_t)ev->c); break;
    case EngineEventEndLine: printf("endline\n"); break;
    default: break;
    }
}

/* A host's own module table: ten slots and the initialised flag. */
typedef struct HostModuleTable {
    void* slots[10];
    unsigned char initialised;
} HostModuleTable;

static int usedSlots(const HostModuleTable* t) {
    int n = 0;
    for (int i = 0; i < 10; ++i) n += t->slots[i] != NULL;
    return n;
}

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    char path[4096];
    snprintf(path, sizeof path, "%szorv3_" ZORV_WIDTH_TEXT ".so", argv[1]);
    void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        printf("load=failed %s\n", dlerror());
        return 1;
    }
    ZorvInitFunction init = (ZorvInitFunction)dlsym(lib, "zorv3_init");
    if (!init) return 1;

    LibraryHost host;
    memset(&host, 0, sizeof host);
    host.libraryDir = argv[1];
    host.hostVersion = argc > 3 ? atoi(argv[3]) : ZORV_HOST_VERSION;
    const char* mode = argv[2];

    if (strcmp(mode, "owntable") == 0) {
        static HostModuleTable table;
        for (int round = 0; round < 2; ++round) {
            host.moduleSet = (struct ModuleSet*)&table;
            host.libraryOps = NULL;
            int r = init(&host);
            printf("round%d=%d tables=%d\n", round, r, host.libraryOps != NULL);
            if (!host.libraryOps) return 1;
            host.libraryOps->shutdown();
            printf("round%d_slots_after_shutdown=%d\n", round, usedSlots(&table));
        }
        dlclose(lib);
        return 0;
    }

    int result = init(&host);
    printf("result=%d\n", result);
    printf("moduleset=%s\n", host.moduleSet ? "set" : "null");
    printf("tables=%d%d%d%d%d\n", host.libraryOps != NULL, host.systemOps != NULL, host.bitmapOps != NULL,
           host.raytraceTaskOps != NULL, host.instanceOps != NULL);
    gOps = host.libraryOps;
    if (!gOps) {
        dlclose(lib);
        return 0;
    }
    printf("version=%d\n", gOps->getInfoInt(0));
    printf("info1=%d\n", gOps->getInfoInt(1));
    printf("label=%s\n", gOps->getInfoString(0) ? gOps->getInfoString(0) : "(null)");
    printf("title=%s\n", gOps->getInfoString(1) ? gOps->getInfoString(1) : "(null)");

    if (strcmp(mode, "events") == 0 || strcmp(mode, "sendback") == 0) {
        HostInstance hi;
        memset(&hi, 0, sizeof hi);
        hi.host = &host;
        hi.libraryOps = gOps;
        hi.eventFunction = onEvent;
        gSendBack = strcmp(mode, "sendback") == 0;
        int before = threadCount();
        void* handle = gOps->createInstance(&hi);
        gEngineInstance = handle;
        int after = threadCount();
        printf("created=%d handle=%d parser=%d\n", handle != NULL, hi.engineInstance == handle, hi.parser != NULL);
        printf("threads_started=%d\n", after - before);
        printf("events2=%d events8=%d\n", gCounts[2], gCounts[8]);
        /* The parse reports through the instance's text stream. */
        int r = host.instanceOps->parse(hi.parser, "lw;", "hostcheck", ParseModeText);
        printf("parse=%d\n", r);
        /* A handle the engine never issued is ignored. */
        EngineEvent bogus;
        memset(&bogus, 0, sizeof bogus);
        bogus.type = EngineEventText;
        bogus.a = 0x1234;
        bogus.c = (int64_t)(intptr_t) "must not appear";
        gOps->handleEvent(handle, &bogus);
        gOps->releaseInstance(handle);
        gEngineInstance = NULL;
        printf("events4=%d events5=%d events3=%d events9=%d\n", gCounts[4], gCounts[5], gCounts[3], gCounts[9]);
    }
    fflush(stdout);
    gOps->shutdown();
    /* A bound core file stays loaded; the engine library itself may go. */
    dlclose(lib);
    return 0;
}

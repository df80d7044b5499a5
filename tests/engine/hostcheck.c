/* A C host of the engine library: it uses only the records and operation
 * tables of abi/ and loads the real zorv3_64.so with dlopen.
 *
 *   zorv_hostcheck <library directory with trailing '/'> <mode> [host version]
 *
 * Modes: info (init result, interface version, title), version (which table
 * fields the record received), events (instance creation, text as events),
 * sendback (every event handed back to the engine's default handling), owntable
 * (the host's own module table, started and shut down twice), scene (objects
 * found by name, triangles and a polygon added to a scene and rendered, a
 * host's pixel array attached to a bitmap), batch (a ray batch over a unit
 * sphere through the task operations). Each line printed is "key=value"
 * for the test that runs it. */
#include <dirent.h>
#include <math.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "abi/hostrecords.h"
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


/* ------------------------------------------------------------ scene mode */

static const InstanceOps* gInst;
static void* gParser;

static int parseText(const char* text) { return gInst->parse(gParser, text, "hostcheck", ParseModeText); }

/* The camera sees [-2, 2] x [-2, 2] of the plane z = 0 as 64 x 64 pixels,
 * 16 to a unit, +Y up. Each quadrant holds one test object. */
static const char* const kScene =
    "lightAdd ambient, (1, 1, 1);\n"
    "texture half, color, (0.5, 0.5, 0.5);\n"
    "surface s, shaded, half;\n"
    "blend b, default;\n"
    "camera perspective, (64, -64), 80, (0, 0, -5)@<>;\n"
    "sett renderInfo, \"\";\n"
    "group select, \"quad\";\n"
    "vertexMap qp, 3, fixedSize, 4;\n"
    "vertexData qp, 0, {-1.75,-1.75,0, -0.25,-1.75,0, -0.25,-0.25,0, -1.75,-0.25,0};\n"
    "mesh qm; meshOp qm, points, qp;\n"
    "group select;\n"
    "bitmap a, floatRgba, (1, 1);\n";

/* A right triangle with legs 1.5 in the quadrant (qx, qy) (each -1 or 1),
 * facing the camera (front) or away from it. */
static void quadrantTriangle(float out[9], float qx, float qy, int front) {
    const float x0 = qx < 0 ? -1.75f : 0.25f, y0 = qy < 0 ? -1.75f : 0.25f;
    const float corners[3][2] = {{x0, y0}, {x0, y0 + 1.5f}, {x0 + 1.5f, y0}};
    const int order[2][3] = {{0, 2, 1}, {0, 1, 2}};
    for (int k = 0; k < 3; ++k) {
        const int c = order[front ? 1 : 0][k];
        out[3 * k] = corners[c][0];
        out[3 * k + 1] = corners[c][1];
        out[3 * k + 2] = 0.0f;
    }
}

static int addTriangle(void* group, void* surface, void* blend, const float* v, const float* n, const float* facing) {
    TriangleRecord r;
    memset(&r, 0, sizeof r);
    r.group = group;
    r.vertices = v;
    r.normals = n;
    r.facing = facing;
    r.surface = surface;
    r.userValue = blend;
    return gOps->addTriangle(&r) != NULL;
}

/* ------------------------------------------------------------ batch mode */

/* 48 x 32 rays from (0, 0, -5) over a unit sphere at the origin, laid into
 * the task's tiles by the host; each depth is compared with the analytic one. */
static void batchMode(const LibraryHost* host, void* engine) {
    const RaytraceTaskOps* ops = host->raytraceTaskOps;
    if (parseText("texture c, color, (1, 1, 1); surface s, shaded, c; blend b, default;"
                  "objectAdd sphere, (0, 0, 0), 1, s, b;") != 0)
        return;
    void* task = ops->createRaytraceTask(engine);
    printf("batch_task=%d\n", task != NULL);
    if (!task) return;
    const uint64_t req[3] = {48, 32, 1};
    printf("batch_prepared=%d\n", ops->prepareRaytraceTask(task, req));
    TaskLayout l;
    ops->getTaskLayout(task, &l);
    const uint64_t tiles = l.tileCount[0] * l.tileCount[1] * l.tileCount[2];
    printf("batch_requested=%llu,%llu,%llu\n", (unsigned long long)l.requested[0], (unsigned long long)l.requested[1],
           (unsigned long long)l.requested[2]);
    printf("batch_outside=%d%d%d\n", ops->getTaskBuffer(task, -1, 0) != NULL,
           ops->getTaskBuffer(task, (int64_t)tiles, 1) != NULL, ops->getTaskBuffer(task, 0, 2) != NULL);
    for (uint64_t y = 0; y < 32; ++y)
        for (uint64_t x = 0; x < 48; ++x) {
            const uint64_t tx = x / l.tileSize[0], ty = y / l.tileSize[1];
            const uint64_t tile = ty * l.tileCount[0] + tx;
            const uint64_t nx = (tx + 1) * l.tileSize[0] > 48 ? 48 - tx * l.tileSize[0] : l.tileSize[0];
            float* in = (float*)ops->getTaskBuffer(task, (int64_t)tile, 0);
            float* r = in + 10 * ((y - ty * l.tileSize[1]) * nx + (x - tx * l.tileSize[0]));
            memset(r, 0, 40);
            r[2] = -5.0f;
            r[3] = ((float)x - 24.0f + 0.5f) / 80.0f;
            r[4] = ((float)y - 16.0f + 0.5f) / 80.0f;
            r[5] = 1.0f;
            r[7] = 3.4028235e38f;
        }
    printf("batch_executed=%d\n", ops->executeRaytraceTask(task, req));
    int hits = 0, bad = 0;
    for (uint64_t y = 0; y < 32; ++y)
        for (uint64_t x = 0; x < 48; ++x) {
            const uint64_t tx = x / l.tileSize[0], ty = y / l.tileSize[1];
            const uint64_t tile = ty * l.tileCount[0] + tx;
            const uint64_t nx = (tx + 1) * l.tileSize[0] > 48 ? 48 - tx * l.tileSize[0] : l.tileSize[0];
            const uint64_t i = (y - ty * l.tileSize[1]) * nx + (x - tx * l.tileSize[0]);
            const unsigned char* out = (const unsigned char*)ops->getTaskBuffer(task, (int64_t)tile, 1);
            float t;
            memcpy(&t, out + 16 * i + 8, 4);
            const double dx = ((double)x - 24.0 + 0.5) / 80.0, dy = ((double)y - 16.0 + 0.5) / 80.0;
            /* |o + t d| = 1 with o = (0, 0, -5), d = (dx, dy, 1). */
            const double a = dx * dx + dy * dy + 1.0, b = -10.0, c = 24.0, disc = b * b - 4.0 * a * c;
            if (disc < 0) {
                if (t < 3.4028235e38f) ++bad;
                continue;
            }
            ++hits;
            const double expect = (-b - sqrt(disc)) / (2.0 * a);
            if (fabs(t - expect) > 1e-4) ++bad;
        }
    printf("batch_hits=%d batch_bad=%d\n", hits, bad);
    ops->deleteRaytraceTask(task);
    ops->deleteRaytraceTask(NULL);
}

static void sceneMode(const LibraryHost* host) {
    void* symbol = NULL;
    if (parseText(kScene) != 0) return;

    /* Look-ups: groups by name, group-bound objects in their group, values. */
    void* group = gInst->getObjectByName(gParser, "", &symbol, ObjectKindGroup, NULL);
    void* quad = gInst->getObjectByName(gParser, "quad", &symbol, ObjectKindGroup, NULL);
    void* surface = gInst->getObjectByName(gParser, "s", &symbol, ObjectKindSurface, "");
    void* blend = gInst->getObjectByName(gParser, "b", &symbol, ObjectKindBlend, NULL);
    printf("group=%d quad=%d nosuch=%d\n", group != NULL, quad != NULL && quad != group,
           gInst->getObjectByName(gParser, "nosuch", &symbol, ObjectKindGroup, NULL) != NULL);
    printf("surface=%d symbol=%d blend=%d\n", surface != NULL, symbol != NULL, blend != NULL);
    printf("surface_in_quad=%d surface_in_nosuch=%d\n",
           gInst->getObjectByName(gParser, "s", &symbol, ObjectKindSurface, "quad") != NULL,
           gInst->getObjectByName(gParser, "s", &symbol, ObjectKindSurface, "nosuch") != NULL);
    printf("value_global=%d value_group=%d value_none=%d\n",
           gInst->getObjectByName(gParser, "half", &symbol, ObjectKindValue, NULL) != NULL,
           gInst->getObjectByName(gParser, "half", &symbol, ObjectKindValueAndSymbol, NULL) != NULL &&
               symbol != NULL,
           gInst->getObjectByName(gParser, "nosuch", &symbol, ObjectKindValueAndSymbol, NULL) != NULL);
    parseText("group select, \"quad\";");
    printf("value_other_group=%d\n",
           gInst->getObjectByName(gParser, "half", &symbol, ObjectKindValueAndSymbol, NULL) != NULL);
    parseText("group select;");

    /* Triangles: one facing the camera; one wound away whose normals point
     * away from the facing direction (turned over); one wound away and left
     * so; a degenerate one and one with a coordinate that is no number. */
    const float towards[3] = {0, 0, -1}, away[3] = {0, 0, 1};
    const float awayNormals[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    float v[9];
    quadrantTriangle(v, -1, 1, 1);
    const int a = addTriangle(group, surface, blend, v, NULL, NULL);
    quadrantTriangle(v, 1, 1, 0);
    const int b = addTriangle(group, surface, blend, v, awayNormals, towards);
    quadrantTriangle(v, 1, -1, 0);
    const int c = addTriangle(group, surface, blend, v, awayNormals, away);
    const float line[9] = {0, 0, 0, 1, 1, 0, 2, 2, 0};
    const int d = addTriangle(group, surface, blend, line, NULL, NULL);
    quadrantTriangle(v, -1, 1, 1);
    v[4] = NAN;
    const int e = addTriangle(group, surface, blend, v, NULL, NULL);
    quadrantTriangle(v, -1, 1, 1);
    const int f = addTriangle(group, NULL, blend, v, NULL, NULL);
    printf("triangles=%d%d%d%d%d%d\n", a, b, c, d, e, f);
    SceneStats stats;
    gOps->getSceneStats(gEngineInstance, &stats);
    printf("objects=%llu\n", (unsigned long long)stats.objects);

    /* The quad of the lower left quadrant, facing the camera, through the
     * mesh; corners outside the mesh's four points are refused. */
    void* mesh = gInst->getObjectByName(gParser, "qm", &symbol, ObjectKindMesh, NULL);
    const int64_t corners[4] = {0, 3, 2, 1}, outside[3] = {0, 1, 4}, negative[3] = {0, -1, 2};
    PolygonRecord poly = {mesh, corners, 4, 0, 0};
    const int p1 = gOps->addPolygon(&poly);
    poly.indices = outside;
    poly.count = 3;
    const int p2 = gOps->addPolygon(&poly);
    poly.indices = negative;
    const int p3 = gOps->addPolygon(&poly);
    poly.mesh = surface;
    poly.indices = corners;
    const int p4 = gOps->addPolygon(&poly);
    printf("polygons=%d%d%d%d\n", p1, p2, p3, p4);

    parseText("group select, \"quad\"; group attachSet, mesh, qm, (0,0,0)@<0,0,0>, 0; group select;\n"
              "render; bitmap v, copyView, rgba;");
    BitmapDescription view;
    host->bitmapOps->describeBitmap(gInst->getObjectByName(gParser, "v", &symbol, ObjectKindBitmap, NULL), &view);
    printf("view=%dx%d type=%d\n", view.width, view.height, view.pixelType);
    if (view.pixels && view.width == 64 && view.height == 64 && view.pixelType == 4) {
        /* Lit pixels per quadrant (left to right, top to bottom) and the
         * grey of the first triangle's inner point (-1.25, 0.75). */
        const float* px = (const float*)view.pixels;
        int lit[4] = {0, 0, 0, 0};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (px[4 * (y * 64 + x)] > 0.0f) ++lit[(y >= 32) * 2 + (x >= 32)];
        printf("lit=%d,%d,%d,%d\n", lit[0], lit[1], lit[2], lit[3]);
        printf("grey=%.3f\n", px[4 * (20 * 64 + 12)]);
    }
    ZorvValueRequest text;
    memset(&text, 0, sizeof text);
    text.kind = ZorvValueString;
    gInst->evaluate(gParser, "formatString('%view%|%group%|%width%x%height%')", &text);
    printf("format=%s\n", text.payload.text ? text.payload.text : "(null)");

    /* The host's own pixels in a bitmap: described, written by the script,
     * sized through its member, and let go again. */
    static float pixels[3 * 2 * 4];
    void* bitmap = gInst->getObjectByName(gParser, "a", &symbol, ObjectKindBitmap, NULL);
    host->bitmapOps->attachPixels(bitmap, pixels, 3, 2);
    BitmapDescription d1;
    host->bitmapOps->describeBitmap(bitmap, &d1);
    printf("attached=%d %dx%d type=%d\n", d1.pixels == (void*)pixels, d1.width, d1.height, d1.pixelType);
    parseText("bitmapOp a, plot, (2, 1), (0.25, 0.5, 0.75);");
    printf("plotted=%.2f,%.2f,%.2f\n", pixels[4 * 5], pixels[4 * 5 + 1], pixels[4 * 5 + 2]);
    ZorvValueRequest req;
    memset(&req, 0, sizeof req);
    req.kind = ZorvValueVector;
    gInst->evaluate(gParser, "a.size", &req);
    printf("size=%d:%g,%g\n", req.payload.vector.count, req.payload.vector.v[0], req.payload.vector.v[1]);
    host->bitmapOps->attachPixels(bitmap, NULL, 3, 2);
    host->bitmapOps->describeBitmap(bitmap, &d1);
    printf("released=%d %dx%d\n", d1.pixels == NULL, d1.width, d1.height);
    host->bitmapOps->describeBitmap(NULL, &d1);
    printf("null=%d %dx%d type=%d\n", d1.pixels == NULL, d1.width, d1.height, d1.pixelType);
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

    if (strcmp(mode, "events") == 0 || strcmp(mode, "sendback") == 0 || strcmp(mode, "scene") == 0 ||
        strcmp(mode, "batch") == 0) {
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
        if (strcmp(mode, "scene") == 0) {
            gInst = host.instanceOps;
            gParser = hi.parser;
            sceneMode(&host);
        }
        if (strcmp(mode, "batch") == 0) {
            gInst = host.instanceOps;
            gParser = hi.parser;
            batchMode(&host, handle);
        }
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

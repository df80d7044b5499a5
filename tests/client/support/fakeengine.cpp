// A stand-in engine library for the client tests: it exports zorv3_init and
// answers through the same operation tables as the engine, so the client's
// loading, instance list, events and binary stream can be tested without the
// whole engine. What it does is written to the file named by
// ZORV_FAKE_ENGINE_LOG (one line per call), so tests can check the order of
// calls after the library was unloaded.
//
// Parse behaviour: text containing "bad" reports an error (result 1); the
// text "readline" asks the host for a line (events 6, 17, 18) and echoes it;
// any other text is echoed as "parsed: <text>". A binary stream is decoded
// with the engine's reader and described; command 31 (the launcher's "zorv")
// is printed on standard output and fails when its text contains "fail".
#include <dlfcn.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <mutex>
#include <string>

#include "abi/libraryhost.h"
#include "engine/script/reader_binary.h"

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void logLine(const char* format, ...) {
    const char* path = getenv("ZORV_FAKE_ENGINE_LOG");
    if (!path || !*path) return;
    FILE* f = fopen(path, "a");
    if (!f) return;
    va_list args;
    va_start(args, format);
    vfprintf(f, format, args);
    va_end(args);
    fputc('\n', f);
    fclose(f);
}

struct FakeInstance {
    HostInstance* host;
};

// The one symbol the fake knows: "known", identified by the address of this.
struct FakeSymbol {
    char name[128];
} knownSymbol = {"known"};

class FakeResolver : public BinarySymbolResolver {
public:
    void* symbolById(uintptr_t id) override { return id == uintptr_t(&knownSymbol) ? &knownSymbol : nullptr; }
    void symbolName(void* symbol, char* name) override { memcpy(name, static_cast<FakeSymbol*>(symbol)->name, 128); }
    void* symbolByName(const char* name) override { return strcmp(name, "known") ? nullptr : &knownSymbol; }
};

void send(FakeInstance* fi, EngineEvent* e) {
    e->instance = fi->host;
    e->userData = fi->host->userData;
    if (fi->host->eventFunction) fi->host->eventFunction(e);
}

void sendText(FakeInstance* fi, const char* text) {
    EngineEvent e = {};
    e.type = EngineEventText;
    e.c = int64_t(intptr_t(text));
    send(fi, &e);
    EngineEvent nl = {};
    nl.type = EngineEventEndLine;
    send(fi, &nl);
}

// ---------------------------------------------------------------------------
// LibraryOps

void fakeShutdown() { logLine("shutdown"); }

void* fakeCreateInstance(HostInstance* host) {
    if (getenv("ZORV_FAKE_ENGINE_REFUSE")) {
        logLine("refuse");
        return nullptr;
    }
    FakeInstance* fi = new FakeInstance{host};
    host->engineInstance = fi;
    host->parser = fi;
    logLine("create %p", static_cast<void*>(fi));
    return fi;
}

void fakeReleaseInstance(void* engineInstance) {
    if (!engineInstance) return;
    logLine("release %p", engineInstance);
    delete static_cast<FakeInstance*>(engineInstance);
}

int32_t fakeGetInfoInt(int32_t id) { return id == 0 ? ZORV_LIBRARY_VERSION : 0; }

const char* fakeGetInfoString(int32_t id) { return id == 0 ? "3.0 OB7" : nullptr; }

// The engine's own console: a line to standard output, a read from the line
// set in ZORV_FAKE_CONSOLE_LINE.
void fakeHandleEvent(void* engineInstance, EngineEvent* e) {
    FakeInstance* fi = static_cast<FakeInstance*>(engineInstance);
    switch (e->type) {
    case EngineEventText:
        logLine("console text %s", reinterpret_cast<const char*>(intptr_t(e->c)));
        break;
    case EngineEventEndLine:
        logLine("console newline");
        break;
    case EngineEventStreamFlags:
        e->b = 2;
        break;
    case EngineEventReadLine: {
        HostBuffer* b = reinterpret_cast<HostBuffer*>(intptr_t(e->b));
        const char* line = getenv("ZORV_FAKE_CONSOLE_LINE");
        if (!line) {
            b->data = nullptr;
            break;
        }
        size_t need = strlen(line) + 1;
        if (need > b->capacity) {
            EngineEvent alloc = {};
            alloc.type = EngineEventAllocBuffer;
            b->capacity = need;
            alloc.b = int64_t(intptr_t(b));
            send(fi, &alloc);
            if (!b->data || b->capacity < need) break;
        }
        memcpy(b->data, line, need);
        break;
    }
    default:
        logLine("console event %d", e->type);
        break;
    }
}

const LibraryOps kLibraryOps = {fakeShutdown, fakeCreateInstance, fakeReleaseInstance, fakeGetInfoInt,
                                fakeGetInfoString, fakeHandleEvent, nullptr, nullptr, nullptr, nullptr};

// ---------------------------------------------------------------------------
// SystemOps: the lock the client borrows

void* fakeNewMutex(int32_t) {
    logLine("newMutex");
    return new std::mutex;
}
bool fakeSyncOp(void* m, int32_t op, int32_t) {
    std::mutex* mutex = static_cast<std::mutex*>(m);
    if (op > 0) mutex->lock();
    else if (op == 0) return mutex->try_lock();
    else mutex->unlock();
    return true;
}
void fakeDeleteObject(void* m) {
    logLine("deleteMutex");
    delete static_cast<std::mutex*>(m);
}

const SystemOps kSystemOps = {nullptr, nullptr, nullptr, nullptr, fakeNewMutex, fakeSyncOp, fakeDeleteObject, nullptr};

// ---------------------------------------------------------------------------
// InstanceOps

std::string describeBinary(const void* data, int32_t* result) {
    BinaryCellReader r;
    FakeResolver resolver;
    std::string out;
    *result = 1;
    if (!r.begin(data) || !r.skipCell()) return std::string("error: ") + r.errorMessage();
    int32_t command;
    r.readKeyword(&command);
    out = "command " + std::to_string(command);
    if (command == 31) {
        const char* text;
        size_t n;
        double mode;
        if (r.readText(&text, &n) && r.readDouble(&mode) && r.atStatementEnd(false)) {
            printf("zorv command [%s] mode %g\n", text, mode);
            // Tells a test which copy of the engine the launcher loaded.
            Dl_info self;
            if (strstr(text, "where") && dladdr((void*)&describeBinary, &self))
                printf("loaded from %s\n", self.dli_fname);
            fflush(stdout);
            *result = strstr(text, "fail") ? 1 : 0;
            return out;
        }
    } else if (command == 50) {
        // A name followed by a symbol reference.
        char name[128];
        void* symbol;
        if (r.readName(name, &resolver) && r.readSymbol(&symbol, &resolver)) {
            out += std::string(" name ") + name + (symbol ? " symbol known" : " symbol none");
            if (r.atStatementEnd(false)) *result = 0;
        }
    } else if (r.atStatementEnd(false)) {
        *result = 0;
    }
    if (r.failed()) out += std::string(" error: ") + r.errorMessage();
    return out;
}

int32_t fakeParse(void* parser, const void* data, const char* source, int32_t mode) {
    FakeInstance* fi = static_cast<FakeInstance*>(parser);
    if (mode == ParseModeBinary) {
        int32_t result;
        std::string text = describeBinary(data, &result);
        logLine("binary %s", text.c_str());
        sendText(fi, text.c_str());
        return result;
    }
    const char* text = static_cast<const char*>(data);
    logLine("parse mode %d source %s text %s", mode, source ? source : "-", text);
    if (strstr(text, "bad")) {
        sendText(fi, "!!! Error in script");
        return 1;
    }
    if (!strcmp(text, "readline")) {
        char own[1024];
        HostBuffer b = {own, sizeof own, nullptr};
        EngineEvent e = {};
        e.type = EngineEventReadLine;
        e.b = int64_t(intptr_t(&b));
        e.c = int64_t(intptr_t("> "));
        send(fi, &e);
        std::string line = b.data ? std::string("line ") + std::to_string(strlen(b.data)) + " " + b.data : "no input";
        if (b.hostBlock) {
            EngineEvent f = {};
            f.type = EngineEventFreeBuffer;
            f.b = int64_t(intptr_t(&b));
            send(fi, &f);
            logLine("freed %s", b.hostBlock ? "no" : "yes");
        }
        sendText(fi, line.c_str());
        return 0;
    }
    std::string echo = std::string("parsed: ") + text;
    sendText(fi, echo.c_str());
    return 0;
}

void* fakeGetObjectByName(void*, const char* name, void** symbol, int32_t kind, const char*) {
    if (kind == ObjectKindValueAndSymbol && !strcmp(name, "known")) {
        *symbol = &knownSymbol;
        return &knownSymbol;
    }
    *symbol = nullptr;
    return nullptr;
}

void fakeGetValue(void*, void* value, ZorvValueRequest* request) {
    if (request->kind == ZorvValueString) request->payload.text = value == &knownSymbol ? "known-value" : nullptr;
}

const InstanceOps kInstanceOps = {fakeGetObjectByName, fakeParse, nullptr, nullptr, fakeGetValue, nullptr, nullptr};

}  // namespace

FAKE_EXPORT int8_t zorv3_init(LibraryHost* host) {
    logLine("init");
    if (host->hostVersion < ZORV_HOST_VERSION_MIN || host->hostVersion > ZORV_HOST_VERSION_MAX) return 0;
    if (getenv("ZORV_FAKE_ENGINE_NO_VERSION")) return 0;
    host->libraryOps = &kLibraryOps;
    host->systemOps = &kSystemOps;
    host->instanceOps = &kInstanceOps;
    return 0;
}

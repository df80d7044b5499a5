// The library instance: the engine-side partner of one host instance record,
// and the bridges through which its text streams and preview windows talk to
// the host as EngineEvents.
//
// Events are sent on whichever engine thread prints, reads or draws; no lock
// is taken around a send. An event the host does not handle comes back
// through LibraryOps handleEvent and gets the engine's default handling on
// its own console. Handles in a returned event are only trusted when this
// instance's default handling issued them; any other handle is ignored.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "core/textstream.h"
#include "core/threads.h"
#include "abi/libraryhost.h"
#include "engine/sceneinterfaces.h"
#include "gui/pxframe.h"
#include "gui/raster.h"

class zinstance;
class ZorvScriptParser;
struct EngineEntryTable;

class ZorvLibraryInstance;

// Worker-thread hooks of a host.
class ZorvLibraryThreadsCallbacks : public c_thread_base_overloads {
public:
    int threadBegins(EasyThreadsGroup* group) override;
    int threadEnds(int index, EasyThreadsGroup* group) override;

    ZorvThreadStartHook start = nullptr;
    ZorvThreadEndHook end = nullptr;
    void* user = nullptr;
};

class ZorvLibraryInstanceBase {
public:
    virtual ~ZorvLibraryInstanceBase();
};

class ZorvLibraryInstance : public ZorvLibraryInstanceBase {
public:
    // Null when any owned part cannot be made.
    static ZorvLibraryInstance* create(HostInstance* hostInstance, EngineEntryTable* table);
    ~ZorvLibraryInstance() override;

    // Fills the event's instance and user data and calls the host's event function.
    virtual void sendEvent(EngineEvent& event);
    // The engine's default handling of an event the host handed back.
    void handleEvent(EngineEvent& event);
    void setThreadCallbacks(ZorvThreadStartHook start, ZorvThreadEndHook end, void* user);

    zinstance* instance() const { return engine; }
    ZorvScriptParser* parser() const { return scriptParser; }
    HostInstance* hostInstance() const { return hostRecord; }
    LibraryHost* host() const { return libraryHost; }

private:
    ZorvLibraryInstance(HostInstance* hostInstance, EngineEntryTable* table);
    bool issued(const void* handle, bool frame);
    void issue(const void* handle, bool frame);
    void withdraw(const void* handle, bool frame);
    PTBase* console();
    void readLineDefault(EngineEvent& event, PGTextStream* stream);
    void frameEvent(EngineEvent& event, PXFrame* frame);

    LibraryHost* libraryHost;
    zinstance* engine;
    ZorvScriptParser* scriptParser;
    HostInstance* hostRecord;
    EngineEntryTable* entryTable;
    PTBase* textFactory;     // counted
    PXBase* windowFactory;   // counted
    bool toldOffScreen = false;  // the no-display line was printed
    ZorvLibraryThreadsCallbacks callbacks;
    PGTextStream* defaultConsole;   // not counted

    PTBase* consoleFactory;  // counted; the engine's own console, made on demand
    std::mutex handlesLock;
    std::vector<const void*> streams;   // handles issued by the default handling
    std::vector<const void*> frames;
};

// Text-stream factory whose streams are the host's.
class PTBaseDLL : public PTBase {
public:
    PTBaseDLL(MultBase* platform, ZorvLibraryInstance* instance);
    PGTextStream* createStandardStream() override;

private:
    ZorvLibraryInstance* owner;
};

// One host text stream.
class PGDllTextStream : public PGTextStreamBuffer {
public:
    PGDllTextStream(PTBase* factory, ZorvLibraryInstance* instance, int64_t handle);
    ~PGDllTextStream() override;

    bool isUtf8() override;
    bool testInterrupt() override;
    bool readLine(OwnedString& out, const char* prompt) override;
    void lineOut(char* text, int mode) override;
    void newLineOut(const char* text) override;

    static constexpr uint64_t lineBufferSize = 1024;

private:
    uint32_t flags();
    ZorvLibraryInstance* owner;
    int64_t handle;
};

// Window factory whose frames are the host's.
class PXBaseDLL : public PXBase {
public:
    explicit PXBaseDLL(ZorvLibraryInstance* instance);
    PXFrame* newFrame() override;

private:
    ZorvLibraryInstance* owner;
};

// One host preview window.
class PXFrameDLL : public PXFrame {
public:
    PXFrameDLL(PXBase* base, ZorvLibraryInstance* instance, int64_t handle);
    ~PXFrameDLL() override;

    bool open() override;
    void close() override;
    void setTitle(const char* title) override;
    void setInputCapture(bool on) override;
    // Only a window the host made can be shown and send input.
    bool isAvailable() override;
    bool isActive() override;
    bool takeCloseRequest() override;
    void pointerPosition(int32_t pair[2]) override;
    void rawPosition(int32_t pair[2]) override;
    void nextEvent(PXInputEvent* event) override;
    PGRaster* newRaster() override;

    int64_t hostHandle() const { return handle; }

private:
    int64_t state(int bit);
    void pair(int32_t type, int32_t out[2]);
    ZorvLibraryInstance* owner;
    int64_t handle;
};

// The drawing surface of one host window.
class PGRasterDLL : public PGRaster {
public:
    PGRasterDLL(ZorvLibraryInstance* instance, int64_t handle);
    // One event per batch of points (event 0) and per pixel block (event 1).
    void plotList(pgPlot* plots, uint64_t count) override;
    void putPixels(const pgColor* pixels, int32_t stride, const pgRect* rect) override;

private:
    ZorvLibraryInstance* owner;
    int64_t handle;
};

// Frame style bits to event flags and back.
int32_t frameStyleToEventFlags(uint32_t style);
uint32_t eventFlagsToFrameStyle(int32_t flags);

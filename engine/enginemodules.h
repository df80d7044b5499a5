// The engine library's forms of the base and core modules: the base module
// makes the host bridges and the core module makes engine instances and
// script parsers. Registered as the creators of slots 0 and 1 (and of the
// compression service, slot 8) before any module table is built.
#pragma once

#include "core/module.h"

class EngineBaseModule : public ZorvBaseModule {
public:
    void release() override;
    PTBase* newHostTextFactory(MultBase* platform, ZorvLibraryInstance* instance) override;
    PXBase* newHostWindowFactory(MultBase* platform, ZorvLibraryInstance* instance) override;
    // The remote services registered with setRemoteServers; false without them.
    bool startTelnetServer(zinstance* instance, PGTextStream* log, int32_t port, intptr_t commandLine,
                           intptr_t flags) override;
    bool startFtpServer(zinstance* instance, PGTextStream* log, int32_t port, intptr_t rootPath) override;
};

// The command and FTP servers live in a library above the engine; the engine
// library's entry registers their start operations before any module exists.
typedef bool (*RemoteServerStart)(zinstance* instance, PGTextStream* log, int32_t port, const char* text,
                                  int32_t flags);
void setRemoteServers(RemoteServerStart commandServer, RemoteServerStart ftpServer);

class EngineCoreModule : public ZorvCoreModule {
public:
    void release() override;
    zinstance* newInstance(MultBase* platform, PTBase* textFactory, PGTextStream* output, PXBase* windowFactory,
                           void* frame, zinstance* parent) override;
    ZorvScriptParser* newScriptParser(SceneSeam* scene) override;
    void deleteInstance(zinstance* instance) override;
};

// Idempotent.
void registerEngineModules();

// Installs the sun-direction function of "phySkySunDir": it answers through
// the sky module the engine's table holds when called (slot 5, else slot 6);
// with none, the built-in function says that no sky model is available.
void installSkyServices();

// The engine library's base module: the host bridges and the remote
// services. A file of its own: the bridges are toolkit frames and text
// streams, and a CPU-tuned core, which adopts the engine library's base
// module, links the engine's modules without them.
#include <atomic>
#include <new>

#include "engine/enginemodules.h"
#include "engine/libraryinstance.h"

namespace {

std::atomic<RemoteServerStart> gCommandServer{nullptr};
std::atomic<RemoteServerStart> gFtpServer{nullptr};

}  // namespace

void EngineBaseModule::release() { delete this; }

PTBase* EngineBaseModule::newHostTextFactory(MultBase* platform, ZorvLibraryInstance* instance) {
    return instance ? new (std::nothrow) PTBaseDLL(platform, instance) : nullptr;
}

PXBase* EngineBaseModule::newHostWindowFactory(MultBase*, ZorvLibraryInstance* instance) {
    return instance ? new (std::nothrow) PXBaseDLL(instance) : nullptr;
}

bool EngineBaseModule::startTelnetServer(zinstance* instance, PGTextStream* log, int32_t port, intptr_t commandLine,
                                         intptr_t flags) {
    RemoteServerStart start = gCommandServer.load();
    return start && start(instance, log, port, reinterpret_cast<const char*>(commandLine), static_cast<int32_t>(flags));
}

bool EngineBaseModule::startFtpServer(zinstance* instance, PGTextStream* log, int32_t port, intptr_t rootPath) {
    RemoteServerStart start = gFtpServer.load();
    return start && start(instance, log, port, reinterpret_cast<const char*>(rootPath), 0);
}


void setRemoteServers(RemoteServerStart commandServer, RemoteServerStart ftpServer) {
    gCommandServer.store(commandServer);
    gFtpServer.store(ftpServer);
}

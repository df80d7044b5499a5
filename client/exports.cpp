// The seventeen library-level exports of zorv3c_64.so.
#include <string.h>

#include <new>

#include "client/enginehost.h"
#include "client/events.h"
#include "client/prototyper.h"
#include "client/zorvclient.h"

using namespace Zorv;

// Gives null for a null instance, a record without a host, or a host without instance operations,
// so callers need a single test.
static const InstanceOps* instanceOps(ZorvInstanceHandle instance) {
    return instance && instance->host ? instance->host->instanceOps : nullptr;
}

ZORVCEXPORT(int) ZorvLibraryLoad(const char* libraryDir) {
    // The host record starts with flags 1, so this makes them 0, even when the load below fails.
    // ZorvLibraryUnload sets the bit again.
    libraryHost()->flags &= ~uint32_t(HostUnloadWithLastInstance);
    return Host::loadEngine(libraryDir) ? 1 : 0;
}

ZORVCEXPORT(void) ZorvLibraryUnload(void) {
    // Set before the release so that the instances are released with the bit already on.
    libraryHost()->flags |= HostUnloadWithLastInstance;
    Host::releaseAllInstances();
}

ZORVCEXPORT(ZorvInstanceHandle) ZorvLibraryCreateInstance(void) {
    HostInstance* instance = Host::newHostInstance();
    if (!instance) return nullptr;
    // The record is not linked yet, so a failure here has to release it by hand. After
    // linkNewInstance that is no longer needed, as it releases a refused record itself.
    if (!attachDefaultListener(instance)) {
        Host::releaseInstance(instance);
        return nullptr;
    }
    return Host::linkNewInstance(instance);
}

ZORVCEXPORT(ZorvInstanceHandle) ZorvLibraryCreateInstanceWithEventHandler(ZorvEventFunction eventFunction,
                                                                           void* userData) {
    HostInstance* instance = Host::newHostInstance();
    if (!instance) return nullptr;
    // Installed before the engine is asked for the instance, so an event raised during creation
    // would already find the handler.
    setEventFunction(instance, eventFunction, userData);
    return Host::linkNewInstance(instance);
}

ZORVCEXPORT(void) ZorvLibraryReleaseInstance(ZorvInstanceHandle instance) { Host::releaseInstance(instance); }

ZORVCEXPORT(int) ZorvInstanceParse(ZorvInstanceHandle instance, const char* text, const char* sourceName) {
    const InstanceOps* ops = instanceOps(instance);
    // 1 is the failure answer when there is nothing to parse with. Null text is different: it is
    // parsed as an empty script.
    if (!ops || !ops->parse) return 1;
    return ops->parse(instance->parser, text ? text : "", sourceName, ParseModeText);
}

ZORVCEXPORT(int) ZorvInstanceAllowIo(void* instance, int mode, const char* path) {
    return Host::allowIo(static_cast<ZorvInstanceHandle>(instance), mode, path) ? 1 : 0;
}

// Passes the caller's own record on, so the engine's answers land in it. BounceBackListener sends
// a record of its own instead.
ZORVCEXPORT(void) ZorvInstanceSendBackEvent(EngineEvent* event) {
    HostInstance* instance = event ? event->instance : nullptr;
    if (instance && instance->libraryOps && instance->libraryOps->handleEvent)
        instance->libraryOps->handleEvent(instance->engineInstance, event);
}

ZORVCEXPORT(void*) ZorvInstanceGetObjectByName(ZorvInstanceHandle instance, const char* name, int32_t kind) {
    const InstanceOps* ops = instanceOps(instance);
    if (!ops || !ops->getObjectByName || !name) return nullptr;
    void* scratch = nullptr;
    return ops->getObjectByName(instance->parser, name, &scratch, kind, nullptr);
}

ZORVCEXPORT(void) ZorvInstanceGetSymbolValue(ZorvInstanceHandle instance, void* value, ZorvValueRequest* request) {
    const InstanceOps* ops = instanceOps(instance);
    if (ops && ops->getValue && request) ops->getValue(instance->parser, value, request);
}

ZORVCEXPORT(const char*) ZorvInstanceGetStringSymbolValue(ZorvInstanceHandle instance, void* value) {
    const InstanceOps* ops = instanceOps(instance);
    if (!ops || !ops->getValue) return nullptr;
    ZorvValueRequest request;
    // Zeroing makes the text pointer null, which is the answer when getValue writes nothing.
    memset(&request, 0, sizeof request);
    request.kind = ZorvValueString;
    ops->getValue(instance->parser, value, &request);
    return request.payload.text;
}

ZORVCEXPORT(int32_t) ZorvGetHostVersion(void) { return libraryHost()->hostVersion; }

// Asks for info id 0. A result of 0 can also mean that no engine is loaded.
ZORVCEXPORT(int32_t) ZorvGetLibApiVersion(void) { return Host::isLoaded() ? libraryHost()->libraryOps->getInfoInt(0) : 0; }

ZORVCEXPORT(int32_t) ZorvGetInfoInt(int32_t id) { return Host::isLoaded() ? libraryHost()->libraryOps->getInfoInt(id) : 0; }

ZORVCEXPORT(const char*) ZorvGetInfoString(int32_t id) {
    const LibraryOps* ops = libraryHost()->libraryOps;
    // isLoaded is tested first because ops may be null before loading.
    return Host::isLoaded() && ops->getInfoString ? ops->getInfoString(id) : nullptr;
}

ZORVCEXPORT(ZorvProtoHandle) ZorvCreateDirectProto(ZorvInstanceHandle instance) {
    if (!instance) return nullptr;
    DirectPrototyper* proto = new (std::nothrow) DirectPrototyper(instance);
    if (!proto) return nullptr;
    // A prototyper without its buffer is deleted here, so the caller gets either a usable handle
    // or null.
    if (!proto->hasBuffer()) {
        delete proto;
        return nullptr;
    }
    return proto->protos();
}

// The handle is the prototyper's inner table, not the object itself. fromProtos finds the owner,
// which is what must be deleted.
ZORVCEXPORT(void) ZorvReleaseProto(ZorvProtoHandle proto) {
    if (proto) delete DirectPrototyper::fromProtos(proto);
}

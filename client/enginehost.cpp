/*
 * Finds, loads and unloads the engine's shared library and owns the records of its instances. All
 * state sits in the single LibraryHost behind holder(): the library handle, the operation tables,
 * the flags, the lock and the linked list of instances. A record is made by newHostInstance, which
 * loads the engine if needed, and enters the list through linkNewInstance once the engine side
 * exists. Release runs the other way, and when the list becomes empty the engine is unloaded too
 * if HostUnloadWithLastInstance is set.
 */
#include "client/enginehost.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <new>

#include "client/events.h"

namespace Zorv {

namespace {

// Both fields are cleared together, so enterLock and leaveLock turn into no-ops afterwards and a
// second call does nothing.
void freeLock(LibraryHost& host) {
    if (host.lockMutex && host.lockOps && host.lockOps->deleteObject) host.lockOps->deleteObject(host.lockMutex);
    host.lockMutex = nullptr;
    host.lockOps = nullptr;
}

struct HostHolder {
    LibraryHost host;
    HostHolder() {
        memset(&host, 0, sizeof host);
        host.hostVersion = ZORV_HOST_VERSION;
        host.flags = HostUnloadWithLastInstance;
    }
    ~HostHolder() {
        // Instances go first, since releasing them uses the lock and the engine. The freeLock
        // below matters when the flags keep the engine loaded and the lock therefore still exists.
        Host::releaseAllInstances();
        free(const_cast<char*>(host.libraryDir));
        host.libraryDir = nullptr;
        freeLock(host);
    }
};

HostHolder& holder() {
    // Built on first use, so it is ready even when another static initializer calls in.
    static HostHolder instance;
    return instance;
}

void enterLock(LibraryHost& host) {
    // Does nothing until createLock has succeeded; threads that share the instance list need that
    // call first.
    if (host.lockMutex && host.lockOps) host.lockOps->syncOp(host.lockMutex, 1, 0);
}

void leaveLock(LibraryHost& host) {
    if (host.lockMutex && host.lockOps) host.lockOps->syncOp(host.lockMutex, -1, 0);
}

// The folder (with its trailing "/") of the binary that holds this code: the
// client library, or the launcher that builds the host code in.
bool ownFolder(char* out, size_t size) {
    Dl_info info;
    char path[PATH_MAX];
    // Looks up the binary by the address of one of its own functions. realpath follows links, so
    // the engine is searched beside the real file and not beside a link to it.
    if (!dladdr(reinterpret_cast<void*>(&libraryHost), &info) || !info.dli_fname ||
        !realpath(info.dli_fname, path)) {
        // readlink writes no NUL; the byte held back here takes it.
        ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        if (n <= 0) return false;
        path[n] = 0;
    }
    char* slash = strrchr(path, '/');
    if (!slash) return false;
    // The + 1 keeps the slash: "/opt/app/host" gives "/opt/app/".
    size_t n = size_t(slash - path) + 1;
    if (n >= size) return false;
    memcpy(out, path, n);
    out[n] = 0;
    return true;
}

void* openEngine(const LibraryHost& host) {
    char prefix[PATH_MAX];
    if (host.libraryDir && *host.libraryDir) {
        if (strlen(host.libraryDir) >= sizeof prefix) return nullptr;
        strcpy(prefix, host.libraryDir);
    } else if (!ownFolder(prefix, sizeof prefix)) {
        return nullptr;
    }
    // The pointer size picks the 64 or 32 name; the one ending in "d" is tried only if the first
    // does not load.
    static const char* const kNames[] = {sizeof(void*) == 8 ? "zorv3_64.so" : "zorv3_32.so",
                                         sizeof(void*) == 8 ? "zorv3_64d.so" : "zorv3_32d.so"};
    for (const char* name : kNames) {
        char path[PATH_MAX + 16];
        // The name always holds a "/", so dlopen never searches the system path.
        int n = snprintf(path, sizeof path, "%s%s%s", strchr(prefix, '/') ? "" : "./", prefix, name);
        if (n <= 0 || size_t(n) >= sizeof path) return nullptr;
        // RTLD_NOW makes an unresolved symbol fail here, where the next name can be tried, and not
        // at a later call.
        if (void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL)) return handle;
    }
    return nullptr;
}

bool bind(LibraryHost& host) {
    ZorvInitFunction init = reinterpret_cast<ZorvInitFunction>(dlsym(host.libraryHandle, "zorv3_init"));
    if (!init) return false;
    // The outcome is read from the record that init was given: isLoaded decides, and on failure
    // releaseAllInstances also unloads the library if the flags say so.
    init(&host);
    if (Host::isLoaded()) return true;
    Host::releaseAllInstances();
    return false;
}

// Steps of releasing one record that do not touch the list.
void releaseRecordEngineSide(HostInstance* instance) {
    // The engine lets go of its instance while the record and its listener still exist; the
    // listener is detached before it is deleted.
    if (instance->libraryOps && instance->libraryOps->releaseInstance)
        instance->libraryOps->releaseInstance(instance->engineInstance);
    instance->engineInstance = nullptr;
    setListener(instance, nullptr);
    delete static_cast<EventListener*>(instance->ownedListener);
    instance->ownedListener = nullptr;
}

}  // namespace

LibraryHost* libraryHost() { return &holder().host; }

namespace Host {

bool isLoaded() {
    const LibraryHost& host = holder().host;
    return host.libraryOps && host.libraryOps->getInfoInt && host.libraryOps->getInfoInt(0) != 0;
}

bool setLibraryDir(const char* dir) {
    LibraryHost& host = holder().host;
    free(const_cast<char*>(host.libraryDir));
    host.libraryDir = nullptr;
    // A null or empty directory leaves none stored, and openEngine then uses the folder of its own
    // binary.
    if (!dir || !*dir) return true;
    size_t n = strlen(dir);
    // Library names are appended to the directory, so it needs its separator.
    bool slash = dir[n - 1] == '/';
    // Room for the NUL and, if missing, the slash: "/opt/zorv" has 9 characters and takes 11
    // bytes.
    char* copy = static_cast<char*>(malloc(n + (slash ? 1 : 2)));
    if (!copy) return false;
    memcpy(copy, dir, n);
    if (!slash) copy[n++] = '/';
    copy[n] = 0;
    host.libraryDir = copy;
    return true;
}

bool loadEngine(const char* dir) {
    LibraryHost& host = holder().host;
    // With an engine already loaded, dir is ignored.
    if (isLoaded()) return true;
    if (dir && !setLibraryDir(dir)) return false;
    void* handle = openEngine(host);
    if (!handle) return false;
    // An earlier load whose binding failed kept its handle; drop that reference.
    if (host.libraryHandle) dlclose(host.libraryHandle);
    host.libraryHandle = handle;
    return bind(host);
}

HostInstance* newHostInstance() {
    LibraryHost& host = holder().host;
    if (!isLoaded() && !loadEngine(nullptr)) return nullptr;
    HostInstance* instance = new (std::nothrow) HostInstance();
    if (!instance) return nullptr;
    // The record is not in the list yet; linkNewInstance puts it there, or deletes it on failure.
    instance->host = &host;
    instance->libraryOps = host.libraryOps;
    instance->eventFunction = emptyEventFunction;
    return instance;
}

HostInstance* linkNewInstance(HostInstance* instance) {
    if (!instance) return nullptr;
    if (!instance->libraryOps || !instance->libraryOps->createInstance ||
        !instance->libraryOps->createInstance(instance)) {
        // The record is deleted here, so the caller must not use it after a null result. If no
        // other instance is linked, this can unload the engine as well.
        releaseInstance(instance);
        return nullptr;
    }
    LibraryHost& host = *instance->host;
    enterLock(host);
    instance->next = host.instances;
    host.instances = instance;
    leaveLock(host);
    return instance;
}

bool allowIo(HostInstance* instance, int mode, const char* path) {
    const InstanceOps* ops = instance && instance->host ? instance->host->instanceOps : nullptr;
    if (!ops || !ops->asyncControl || !instance->parser) return false;
    // The request lives on this stack frame and is valid only during the call.
    ZorvAllowIoRequest request;
    request.mode = mode;
    request.path = path;
    return ops->asyncControl(instance->parser, ZORV_ASYNC_ALLOW_IO, reinterpret_cast<intptr_t>(&request)) == 1;
}

void releaseInstance(HostInstance* instance) {
    if (!instance) return;
    // Must come before the unlinking, which may unload the engine whose functions are called here.
    releaseRecordEngineSide(instance);
    unlinkHostInstance(instance);
    delete instance;
}

void unlinkHostInstance(HostInstance* instance) {
    LibraryHost& host = *instance->host;
    enterLock(host);
    // Walks the links and not the records, so the head needs no special case. A record that was
    // never linked passes through without changing the list.
    for (HostInstance** link = &host.instances; *link; link = &(*link)->next) {
        if (*link == instance) {
            *link = instance->next;
            break;
        }
    }
    instance->next = nullptr;
    bool empty = host.instances == nullptr;
    leaveLock(host);
    // Runs after the lock is left, because unloading deletes the mutex. The flag keeps a release
    // in progress from starting another.
    if (empty && !(host.flags & HostReleasing)) releaseAllInstances();
}

void releaseAllInstances() {
    LibraryHost& host = holder().host;
    if (!(host.flags & HostKeepInstances) && host.instances) {
        host.flags |= HostReleasing;
        enterLock(host);
        // The list is detached under the lock and released outside it, so the engine's release
        // calls do not run with the lock held.
        HostInstance* list = host.instances;
        host.instances = nullptr;
        leaveLock(host);
        while (list) {
            HostInstance* next = list->next;
            releaseRecordEngineSide(list);
            delete list;
            list = next;
        }
        host.flags &= ~uint32_t(HostReleasing);
    }
    if (host.flags & HostUnloadWithLastInstance) unloadEngine();
}

void unloadEngine() {
    LibraryHost& host = holder().host;
    // The mutex is deleted through a table obtained from the engine, so it goes while the library
    // is still open.
    freeLock(host);
    host.systemOps = nullptr;
    host.bitmapOps = nullptr;
    host.raytraceTaskOps = nullptr;
    host.instanceOps = nullptr;
    if (const LibraryOps* ops = host.libraryOps) {
        // Cleared before shutdown runs, so isLoaded already answers false during it. dlclose comes
        // last, as shutdown needs the library in memory.
        host.libraryOps = nullptr;
        if (ops->shutdown) ops->shutdown();
    }
    if (host.libraryHandle) {
        dlclose(host.libraryHandle);
        host.libraryHandle = nullptr;
        host.moduleSet = nullptr;
    }
}

bool createLock() {
    LibraryHost& host = holder().host;
    if (host.lockMutex) return true;
    if (!host.systemOps || !host.systemOps->newMutex) return false;
    void* mutex = host.systemOps->newMutex(0);
    if (!mutex) return false;
    // Remembers the table that made the mutex, so freeLock deletes it through the same one.
    host.lockOps = host.systemOps;
    host.lockMutex = mutex;
    return true;
}

int instanceCount() {
    LibraryHost& host = holder().host;
    enterLock(host);
    int n = 0;
    // Counts linked records only; one fresh from newHostInstance is not included.
    for (HostInstance* i = host.instances; i; i = i->next) ++n;
    leaveLock(host);
    return n;
}

}  // namespace Host
}  // namespace Zorv

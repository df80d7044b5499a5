// The host side of the engine binding: one process-wide LibraryHost through
// which the client loads the engine library by file name, binds its entry
// zorv3_init, keeps the list of the host's HostInstance records and releases
// them and unloads the engine again. The launcher builds the same code in.
//
// Loading, binding, releaseAllInstances, unloadEngine and the first use of
// the record take no lock and must not race with other calls; the list
// changes take the host's lock when one was made (createLock).
#ifndef ZORV_CLIENT_ENGINEHOST_H
#define ZORV_CLIENT_ENGINEHOST_H

#include "abi/libraryhost.h"

namespace Zorv {

// Flag bits of LibraryHost.flags.
enum HostFlags : uint32_t {
    HostUnloadWithLastInstance = 1u << 0,
    HostReleasing = 1u << 1,
    HostKeepInstances = 1u << 2
};

// The process-wide record, made on first use with no library directory, host
// version 3000 and flags 1; released at process exit.
LibraryHost* libraryHost();

namespace Host {

bool isLoaded();
// Keeps a copy of a non-empty directory (a trailing "/" is added when
// missing); null or empty clears it.
bool setLibraryDir(const char* dir);
// Loads zorv3_64.so from the library directory (no directory: the folder of
// the binary that holds this code), then its debug build zorv3_64d.so, and
// binds it. True when the engine answers a library version; when already
// loaded, true at once and the directory is ignored.
bool loadEngine(const char* dir);
// A new unlinked record (loading the engine first when needed), or null.
HostInstance* newHostInstance();
// Asks the engine for the instance and links the record (newest first);
// null after releasing the record when the engine refuses.
HostInstance* linkNewInstance(HostInstance* instance);
// Widens the instance's I/O policy (ZorvInstanceAllowIo): true when taken.
bool allowIo(HostInstance* instance, int mode, const char* path);
// Releases the engine side, the listener and the record; null does nothing.
void releaseInstance(HostInstance* instance);
void unlinkHostInstance(HostInstance* instance);
void releaseAllInstances();
void unloadEngine();
// Makes the instance-list lock through the engine's SystemOps (for bindings
// whose hosts create instances from several threads).
bool createLock();
// Number of linked instances (taken under the lock).
int instanceCount();

}  // namespace Host
}  // namespace Zorv

#endif

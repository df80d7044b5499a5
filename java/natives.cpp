// The native methods of com.velbrook.zorv.Library and
// com.velbrook.jni.ThreadSpawner. Java sees an instance as a small integer
// handle from the handle table; every handle that comes from Java is looked
// up there, so a stale, forged or released handle reaches no record.
//
// One lock serialises the natives that take, look up or release handles and
// the loading and unloading of the engine they cause, because Java programs
// call from several threads. It is recursive so that a Java listener method,
// called on the same thread while a native holds it, may itself call a native.
// Parsing runs outside the lock: instances parse in parallel.
#include <jni.h>

#include <stdlib.h>

#include <mutex>
#include <new>

#include "client/enginehost.h"
#include "client/events.h"
#include "java/handletable.h"
#include "java/javalisteners.h"
#include "java/javavm.h"
#include "java/threadentries.h"

using namespace Zorv;

namespace {

std::recursive_mutex nativesLock;
InstanceHandleTable handles;

std::once_flag exitWatch;

// Instances still alive at process exit are released by the client's host
// record as it is destroyed; Java must not be called then. An exit handler
// registered after the record was made runs before its destruction.
void watchProcessExit() {
    std::call_once(exitWatch, [] {
        libraryHost();
        atexit(stopJavaCalls);
    });
}

// Takes a handle for a linked instance; without one the instance is released
// again (the table could not grow).
jint handleFor(HostInstance* instance) {
    jint handle = handles.take(instance);
    if (!handle) Host::releaseInstance(instance);
    return handle;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_velbrook_zorv_Library_ZorvLibraryLoad(JNIEnv* env, jclass, jstring dir) {
    std::lock_guard<std::recursive_mutex> lock(nativesLock);
    saveJavaVM(env);
    watchProcessExit();
    JavaUtf8 path(env, dir);
    if (path.failed()) return JNI_FALSE;
    // A null directory is the folder of this library (the empty directory),
    // not whatever an earlier load left set.
    bool loaded = Host::loadEngine(path.get() ? path.get() : "");
    // Flag bit 0 stays set: the engine is unloaded again with the last
    // instance that Java releases.
    LibraryHost* host = libraryHost();
    if (host->libraryOps && host->libraryOps->setNamedPointer)
        host->libraryOps->setNamedPointer("JavaJM", 0, savedJavaVM());
    Host::createLock();
    return loaded ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_velbrook_zorv_Library_ZorvLibraryCreateInstance(JNIEnv* env, jclass) {
    std::lock_guard<std::recursive_mutex> lock(nativesLock);
    saveJavaVM(env);
    watchProcessExit();
    HostInstance* instance = Host::newHostInstance();
    if (!instance) return 0;
    if (!attachDefaultListener(instance)) {
        Host::releaseInstance(instance);
        return 0;
    }
    instance = Host::linkNewInstance(instance);
    return instance ? handleFor(instance) : 0;
}

JNIEXPORT jint JNICALL Java_com_velbrook_zorv_Library_ZorvLibraryCreateInstanceWithListener(JNIEnv* env, jclass,
                                                                                          jobject listener) {
    std::lock_guard<std::recursive_mutex> lock(nativesLock);
    // The adapters reach Java through the saved machine, also when the
    // program never called ZorvLibraryLoad.
    saveJavaVM(env);
    watchProcessExit();
    JavaEventListener* adapter = new (std::nothrow) JavaEventListener(env, listener);
    if (!adapter || !adapter->hasListener()) {
        delete adapter;
        return 0;
    }
    HostInstance* instance = Host::newHostInstance();
    if (instance) {
        setListener(instance, adapter);
        instance = Host::linkNewInstance(instance);
    }
    jint handle = instance ? handleFor(instance) : 0;
    // Without an instance nothing uses the adapter any more.
    if (!handle) delete adapter;
    return handle;
}

JNIEXPORT void JNICALL Java_com_velbrook_zorv_Library_ZorvLibraryReleaseInstance(JNIEnv*, jclass, jint handle) {
    std::lock_guard<std::recursive_mutex> lock(nativesLock);
    HostInstance* instance = handles.get(handle);
    if (!instance) return;
    EventListener* javaListener = nullptr;
    if (instance->listener && instance->listener != instance->ownedListener)
        javaListener = static_cast<EventListener*>(instance->listener);
    // Releasing the last instance also unloads the engine: the Java load left
    // flag bit 0 set.
    Host::releaseInstance(instance);
    handles.release(handle);
    delete javaListener;
}

JNIEXPORT jint JNICALL Java_com_velbrook_zorv_Library_ZorvInstanceParse(JNIEnv* env, jclass, jint handle,
                                                                       jstring text, jstring sourceName) {
    HostInstance* instance;
    {
        std::lock_guard<std::recursive_mutex> lock(nativesLock);
        instance = handles.get(handle);
    }
    if (!instance) return 0;
    const InstanceOps* ops = instance->host ? instance->host->instanceOps : nullptr;
    if (!ops || !ops->parse) return 0;
    JavaUtf8 script(env, text);
    JavaUtf8 source(env, sourceName);
    // The OutOfMemoryError stays pending for the caller.
    if (script.failed() || source.failed()) return 0;
    return ops->parse(instance->parser, script.get() ? script.get() : "", source.get(), ParseModeText);
}

JNIEXPORT jlong JNICALL Java_com_velbrook_jni_ThreadSpawner_threadFunction(JNIEnv*, jclass, jlong function,
                                                                         jlong argument) {
    return runThreadEntry(function, argument);
}

}  // extern "C"

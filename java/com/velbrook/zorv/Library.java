package com.velbrook.zorv;

/**
 * The zorv engine for Java programs, through the natives of the client
 * library (zorv3c_64.so; zorv3c_32.so for a 32-bit machine).
 *
 * <p>Load the client library first, by its full path: its file name has no
 * "lib" prefix, so {@code System.loadLibrary} cannot find it.
 * <pre>
 *   Library.loadClientLibrary("/opt/zorv/bin/zorv3c_64.so");
 *   Library.ZorvLibraryLoad("/opt/zorv/bin/");
 *   int zorv = Library.ZorvLibraryCreateInstanceWithListener(listener);
 *   int result = Library.ZorvInstanceParse(zorv, "echo 'hi';", null);
 *   Library.ZorvLibraryReleaseInstance(zorv);
 * </pre>
 *
 * <p>An instance is a small integer handle; 0 means none. Handles are reused
 * after release. Releasing the last instance unloads the engine; the next
 * instance loads it again from the directory given to ZorvLibraryLoad.
 *
 * <p>The natives may be called from several threads. Each instance must be
 * used by one thread at a time, and parsing on a handle that another thread
 * is releasing is the caller's to avoid.
 *
 * <p>A listener object passed to ZorvLibraryCreateInstanceWithListener has
 * a method {@code TextStreamListener createTextListener()}; it is called for
 * every text stream the engine opens. Without one (null, or an object that
 * lacks one of the four methods) the stream goes to the engine's console.
 */
public final class Library {
    private Library() {}

    /** Loads the client library from its full path. */
    public static void loadClientLibrary(String path) {
        System.load(path);
    }

    /**
     * Loads the engine library from a directory; null means the folder of
     * the client library. True when the engine answered.
     */
    public static native boolean ZorvLibraryLoad(String libraryDir);

    /** An instance that writes to the engine's console; 0 on failure. */
    public static native int ZorvLibraryCreateInstance();

    /** An instance whose text streams reach the listener; 0 on failure or for a null listener. */
    public static native int ZorvLibraryCreateInstanceWithListener(Object listener);

    /** Releases an instance; 0 and handles that hold no instance are ignored. */
    public static native void ZorvLibraryReleaseInstance(int handle);

    /**
     * Runs script text (null: none) with a source name for error reports
     * (null: none). 0 success, 1 an error was reported on the instance's text
     * output, 4 the asynchronous parse buffer refused it; 0 for a handle that
     * holds no instance.
     */
    public static native int ZorvInstanceParse(int handle, String text, String sourceName);
}

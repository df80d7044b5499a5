package com.velbrook.jni;

/** Runs a native thread body of the client library on a Java thread. */
public final class ThreadSpawner {
    private ThreadSpawner() {}

    /**
     * Calls the thread body at the address function with argument and
     * answers its result; 0 for an address that is no body the library
     * registered.
     */
    public static native long threadFunction(long function, long argument);
}

// The Java virtual machine as the binding sees it: the JavaVM saved by the
// natives, the JNI environment of whichever thread calls (engine threads are
// attached on first use), the handling of Java exceptions after a call into
// Java, and the crossing of text between the engine's UTF-8 and Java's UTF-16.
//
// Rule for every call into Java: check for a pending exception right after
// it (javaFailed); a failed call answers nothing, and no further JNI call is
// made while an exception is pending.
#ifndef ZORV_JAVA_JAVAVM_H
#define ZORV_JAVA_JAVAVM_H

#include <jni.h>
#include <stddef.h>

namespace Zorv {

// Keeps the virtual machine of env for the adapters (the last one saved wins;
// a process has one).
void saveJavaVM(JNIEnv* env);
JavaVM* savedJavaVM();

// The calling thread's JNI environment (JNI 1.6). A thread the virtual
// machine does not know (an engine worker that prints) is attached as a
// daemon and detached again when it ends. Null when no machine was saved or
// the thread cannot be attached.
JNIEnv* threadEnv();

// From now on threadEnv answers null, so no adapter calls into Java. Runs
// at process exit, before the client releases the instances left over: the
// machine is shutting down then and must not be entered again.
void stopJavaCalls();

// Prints and clears a pending exception; true when there was one.
bool javaFailed(JNIEnv* env);

// Clears a pending exception without printing it (a failed method lookup,
// which the adapters treat as a missing method).
void clearException(JNIEnv* env);

// A local reference frame for the span of one adapter operation: threads the
// engine attached never return to Java, so their local references would
// otherwise pile up.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity);
    ~LocalFrame();
    bool ok() const { return ok_; }

private:
    JNIEnv* env_;
    bool ok_;
};

// UTF-8 (as the engine writes it) to UTF-16. out needs strlen(text) units;
// returns the number of units written. A byte that does not start or
// continue a well-formed sequence (overlong forms, surrogates, values above
// U+10FFFF, a cut-off sequence) gives U+FFFD for each maximal ill-formed
// part, so the text that reaches Java is always valid.
size_t utf8ToUtf16(const char* text, size_t length, char16_t* out);

// A Java string made from engine text (null text gives the empty string).
// Null, with the exception cleared, when it cannot be made.
jstring newJavaString(JNIEnv* env, const char* text);

// The UTF-8 form of a Java string, made from its UTF-16 characters by the
// client's converter: a character above U+FFFF becomes four bytes, and the
// text ends at a U+0000 (the engine reads NUL-terminated text).
class JavaUtf8 {
public:
    // A null string gives get() null. When memory runs out failed() is
    // true and an OutOfMemoryError is pending: a native leaves it for its
    // Java caller, an adapter clears it.
    JavaUtf8(JNIEnv* env, jstring text);
    ~JavaUtf8();
    JavaUtf8(const JavaUtf8&) = delete;
    JavaUtf8& operator=(const JavaUtf8&) = delete;

    const char* get() const { return text_; }
    size_t length() const { return length_; }
    bool failed() const { return failed_; }

private:
    char* text_ = nullptr;
    size_t length_ = 0;
    bool failed_ = false;
};

}  // namespace Zorv

#endif

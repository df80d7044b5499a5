#include "java/javavm.h"

#include <pthread.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>

#include "client/commandbuffer.h"

namespace Zorv {

namespace {

std::atomic<JavaVM*> theJavaVM{nullptr};
std::atomic<bool> javaStopped{false};

// Holds the machine for threads this binding attached; its destructor runs
// when such a thread ends and detaches it, so the machine does not keep a
// record of a thread that no longer exists.
pthread_key_t attachedKey;
bool attachedKeyMade = false;
pthread_once_t attachedKeyOnce = PTHREAD_ONCE_INIT;

void detachEndingThread(void* vm) { static_cast<JavaVM*>(vm)->DetachCurrentThread(); }

void makeAttachedKey() { attachedKeyMade = pthread_key_create(&attachedKey, detachEndingThread) == 0; }

void throwOutOfMemory(JNIEnv* env) {
    if (env->ExceptionCheck()) return;
    jclass c = env->FindClass("java/lang/OutOfMemoryError");
    if (c) env->ThrowNew(c, "zorv: no memory for a text");
}

}  // namespace

void saveJavaVM(JNIEnv* env) {
    JavaVM* vm = nullptr;
    if (env && env->GetJavaVM(&vm) == JNI_OK && vm) theJavaVM.store(vm);
}

JavaVM* savedJavaVM() { return theJavaVM.load(); }

void stopJavaCalls() { javaStopped.store(true); }

JNIEnv* threadEnv() {
    JavaVM* vm = theJavaVM.load();
    if (!vm || javaStopped.load()) return nullptr;
    JNIEnv* env = nullptr;
    jint r = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (r == JNI_OK) return env;
    if (r != JNI_EDETACHED) return nullptr;
    pthread_once(&attachedKeyOnce, makeAttachedKey);
    // Without the key the thread could not be detached when it ends.
    if (!attachedKeyMade) return nullptr;
    JavaVMAttachArgs args;
    args.version = JNI_VERSION_1_6;
    args.name = const_cast<char*>("zorv engine thread");
    args.group = nullptr;
    // A daemon: an engine thread must never keep the Java program from ending.
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    if (pthread_setspecific(attachedKey, vm) != 0) {
        vm->DetachCurrentThread();
        return nullptr;
    }
    return env;
}

bool javaFailed(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

void clearException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : env_(env), ok_(env->PushLocalFrame(capacity) == 0) {
    if (!ok_) javaFailed(env);
}

LocalFrame::~LocalFrame() {
    if (ok_) env_->PopLocalFrame(nullptr);
}

// ---------------------------------------------------------------------------
// UTF-8 to UTF-16

size_t utf8ToUtf16(const char* text, size_t length, char16_t* out) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0, n = 0;
    while (i < length) {
        unsigned b = s[i];
        if (b < 0x80) {
            out[n++] = char16_t(b);
            ++i;
            continue;
        }
        // The continuation count and the range of the second byte, which is
        // where overlong forms, surrogates and values above U+10FFFF show.
        int more;
        unsigned lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            out[n++] = 0xFFFD;
            ++i;
            continue;
        }
        uint32_t c = b & (0x3F >> more);
        size_t j = i + 1;
        bool whole = true;
        for (int k = 0; k < more; ++k, ++j) {
            if (j >= length || s[j] < lo || s[j] > hi) {
                whole = false;
                break;
            }
            c = (c << 6) | (s[j] & 0x3F);
            lo = 0x80;
            hi = 0xBF;
        }
        i = j;
        if (!whole) {
            out[n++] = 0xFFFD;
        } else if (c >= 0x10000) {
            c -= 0x10000;
            out[n++] = char16_t(0xD800 + (c >> 10));
            out[n++] = char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out[n++] = char16_t(c);
        }
    }
    return n;
}

jstring newJavaString(JNIEnv* env, const char* text) {
    if (!text) text = "";
    size_t length = strlen(text);
    char16_t small[256];
    char16_t* units = length <= 256 ? small : static_cast<char16_t*>(malloc(length * sizeof(char16_t)));
    if (!units) return nullptr;
    size_t n = utf8ToUtf16(text, length, units);
    jstring s = n <= size_t(INT32_MAX) ? env->NewString(reinterpret_cast<const jchar*>(units), jsize(n)) : nullptr;
    if (units != small) free(units);
    if (!s) javaFailed(env);
    return s;
}

// ---------------------------------------------------------------------------
// Java string to UTF-8

JavaUtf8::JavaUtf8(JNIEnv* env, jstring text) {
    if (!text) return;
    jsize length = env->GetStringLength(text);
    char16_t* units = static_cast<char16_t*>(malloc((size_t(length) + 1) * sizeof(char16_t)));
    if (!units) {
        failed_ = true;
        throwOutOfMemory(env);
        return;
    }
    // Copies the characters out; GetStringRegion needs no release and leaves
    // room for the NUL the converter reads up to.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units));
    if (env->ExceptionCheck()) {
        free(units);
        failed_ = true;
        return;
    }
    units[length] = 0;
    size_t size = utf16ToUtf8Size(units);
    text_ = static_cast<char*>(malloc(size));
    if (!text_) {
        free(units);
        failed_ = true;
        throwOutOfMemory(env);
        return;
    }
    length_ = utf16ToUtf8(units, text_);
    free(units);
}

JavaUtf8::~JavaUtf8() { free(text_); }

}  // namespace Zorv

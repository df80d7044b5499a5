// Text from an engine thread that the virtual machine does not know (a render
// worker that prints) reaches the Java listener: the adapter attaches the
// thread as a daemon and detaches it again when the thread ends. This test
// starts a virtual machine in its own process and drives the adapter from a
// plain native thread, as the engine does.
#include <gtest/gtest.h>
#include <jni.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "java/javalisteners.h"
#include "java/javavm.h"

namespace {

using namespace Zorv;

std::u16string javaText(JNIEnv* env, jstring s) {
    if (!s) return u"<null>";
    std::u16string text(size_t(env->GetStringLength(s)), u'\0');
    env->GetStringRegion(s, 0, jsize(text.size()), reinterpret_cast<jchar*>(&text[0]));
    return text;
}

// Collects what is written to standard output (where -Xcheck:jni reports)
// while it lives.
class StdoutCapture {
public:
    StdoutCapture() {
        fflush(stdout);
        saved_ = dup(1);
        file_ = tmpfile();
        if (file_) dup2(fileno(file_), 1);
    }
    std::string finish() {
        fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
        std::string text;
        if (!file_) return text;
        rewind(file_);
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, n);
        fclose(file_);
        return text;
    }

private:
    int saved_;
    FILE* file_;
};

TEST(EngineThread, TextReachesJavaAndTheThreadIsDetachedAtItsEnd) {
    const char* classpath = getenv("ZORV_JAVA_CLASSPATH");
    ASSERT_NE(classpath, nullptr) << "ZORV_JAVA_CLASSPATH is not set";
    std::string option = std::string("-Djava.class.path=") + classpath;
    JavaVMOption options[2];
    options[0].optionString = &option[0];
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_6;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
    saveJavaVM(env);

    jclass listenerClass = env->FindClass("BindingCheck$Listener");
    ASSERT_NE(listenerClass, nullptr);
    jobject listener = env->NewObject(listenerClass, env->GetMethodID(listenerClass, "<init>", "()V"));
    ASSERT_NE(listener, nullptr);
    JavaEventListener* adapter = new JavaEventListener(env, listener);
    ASSERT_TRUE(adapter->hasListener());

    bool opened = false;
    StdoutCapture capture;
    std::thread engineThread([&] {
        intptr_t stream = adapter->textStreamOpen();
        opened = stream != 0;
        adapter->textLine(stream, "from an engine thread \xF0\x9F\x98\x80");
        adapter->textNewLine(stream);
        adapter->textStreamClose(stream);
    });
    engineThread.join();
    std::string reports = capture.finish();
    EXPECT_TRUE(opened);
    EXPECT_EQ(reports.find("WARNING"), std::string::npos) << reports;

    // The test's own JNI calls check for exceptions too, as -Xcheck:jni wants.
    jmethodID text = env->GetMethodID(listenerClass, "text", "()Ljava/lang/String;");
    ASSERT_NE(text, nullptr);
    jstring received = static_cast<jstring>(env->CallObjectMethod(listener, text));
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(javaText(env, received), u"from an engine thread \U0001F600\n");

    jfieldID openerField = env->GetFieldID(listenerClass, "opener", "Ljava/lang/Thread;");
    ASSERT_NE(openerField, nullptr);
    jobject opener = env->GetObjectField(listener, openerField);
    ASSERT_NE(opener, nullptr) << "createTextListener was not called";
    jclass threadClass = env->FindClass("java/lang/Thread");
    ASSERT_NE(threadClass, nullptr);
    jmethodID getName = env->GetMethodID(threadClass, "getName", "()Ljava/lang/String;");
    jmethodID isDaemon = env->GetMethodID(threadClass, "isDaemon", "()Z");
    jmethodID isAlive = env->GetMethodID(threadClass, "isAlive", "()Z");
    ASSERT_TRUE(getName && isDaemon && isAlive);
    jstring name = static_cast<jstring>(env->CallObjectMethod(opener, getName));
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(javaText(env, name), u"zorv engine thread");
    jboolean daemon = env->CallBooleanMethod(opener, isDaemon);
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(daemon);
    jboolean alive = env->CallBooleanMethod(opener, isAlive);
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(alive) << "the thread ended but is still attached";

    delete adapter;
    stopJavaCalls();
    vm->DestroyJavaVM();
}

}  // namespace

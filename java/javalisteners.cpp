/*
 * Carries the engine's text stream events to listener objects written in Java. textStreamOpen asks
 * the Java listener for a stream object and falls back to the engine's own console stream when it
 * gets none it can use. The chosen object's address is the stream number the engine passes to the
 * later calls, which cast it back, until textStreamClose deletes it. Java exceptions are dealt
 * with after each call, because JNI forbids most calls while one is pending.
 */
#include "java/javalisteners.h"

#include <string.h>

#include <new>

#include "java/javavm.h"

namespace Zorv {

namespace {

int64_t pointerWord(const void* p) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(p)); }

// A stream that Java did not take: its events go to the engine's own default
// handling, which writes to the engine's console, as an instance without a
// host stream does.
class EngineConsoleText : public TextStreamListener {
public:
    EngineConsoleText(HostInstance* instance, int64_t stream) : instance_(instance), stream_(stream) {}
    // Gives back the engine stream that open obtained, so deleting the object is what closes it.
    ~EngineConsoleText() override { bounce(EngineEventCloseStream, 0, 0); }

    void textLine(const char* text) override { bounce(EngineEventText, 0, pointerWord(text)); }
    void textNewLine() override { bounce(EngineEventEndLine, 0, 0); }
    // The buffer travels in b and the prompt in c, the same field that carries the text in
    // textLine. The engine fills the buffer through the pointer.
    void getTextLine(const char* prompt, HostBuffer* buffer) override {
        bounce(EngineEventReadLine, pointerWord(buffer), pointerWord(prompt));
    }
    // The engine answers by writing into the event it was handed, so the flags are read from b of
    // the event that comes back.
    int32_t getTextFlags() override { return int32_t(bounce(EngineEventStreamFlags, 0, 0).b); }

    // Opens the engine's own stream for instance; null when it has none.
    static EngineConsoleText* open(HostInstance* instance) {
        // The event goes out with a = 0. If there is no handler to fill it in, a is still 0, which
        // counts as no stream.
        EngineEvent e = send(instance, EngineEventOpenStream, 0, 0, 0);
        if (!e.a) return nullptr;
        EngineConsoleText* console = new (std::nothrow) EngineConsoleText(instance, e.a);
        // Without an object no destructor will run, so the stream just opened has to be closed
        // here.
        if (!console) send(instance, EngineEventCloseStream, e.a, 0, 0);
        return console;
    }

private:
    static EngineEvent send(HostInstance* instance, int32_t type, int64_t a, int64_t b, int64_t c) {
        EngineEvent e = {};
        e.type = type;
        e.instance = instance;
        e.a = a;
        e.b = b;
        e.c = c;
        if (instance && instance->libraryOps && instance->libraryOps->handleEvent)
            instance->libraryOps->handleEvent(instance->engineInstance, &e);
        return e;
    }
    EngineEvent bounce(int32_t type, int64_t b, int64_t c) { return send(instance_, type, stream_, b, c); }

    HostInstance* instance_;
    int64_t stream_;
};

TextStreamListener* streamOf(intptr_t stream) { return reinterpret_cast<TextStreamListener*>(stream); }

}  // namespace

// ---------------------------------------------------------------------------
// TextStreamListener defaults

TextStreamListener::~TextStreamListener() = default;
void TextStreamListener::textLine(const char*) {}
void TextStreamListener::textNewLine() {}
void TextStreamListener::getTextLine(const char*, HostBuffer* buffer) {
    // Null data is how a listener says there is no input.
    if (buffer) buffer->data = nullptr;
}
int32_t TextStreamListener::getTextFlags() { return 0; }

// ---------------------------------------------------------------------------
// JavaTextStreamEventListner

JavaTextStreamEventListner::JavaTextStreamEventListner(JavaEventListener* owner, JNIEnv* env, jobject listener)
    : owner_(owner) {
    // A constructor cannot return failure, so each early exit leaves a member null for complete()
    // to find.
    if (!listener) return;
    // The listener arrives as a local reference that ends with the frame in createTextListener.
    // The global one keeps the object alive for later calls, which may come on other threads.
    listener_ = env->NewGlobalRef(listener);
    if (!listener_) {
        javaFailed(env);
        return;
    }
    jclass c = env->GetObjectClass(listener_);
    if (!c) {
        javaFailed(env);
        return;
    }
    // A missing method is not an error here: the adapter is then not used.
    struct Lookup { jmethodID* id; const char* name; const char* signature; };
    const Lookup lookups[] = {{&textLine_, "textLine", "(Ljava/lang/String;)V"},
                              {&textNewLine_, "textNewLine", "()V"},
                              {&getTextFlags_, "getTextFlags", "()I"},
                              {&getTextLine_, "getTextLine", "(Ljava/lang/String;)Ljava/lang/String;"}};
    for (const Lookup& l : lookups) {
        *l.id = env->GetMethodID(c, l.name, l.signature);
        // A failed lookup leaves a NoSuchMethodError pending, which must be cleared before the
        // next GetMethodID.
        if (!*l.id) clearException(env);
    }
    env->DeleteLocalRef(c);
}

JavaTextStreamEventListner::~JavaTextStreamEventListner() {
    if (!listener_) return;
    if (JNIEnv* env = threadEnv()) env->DeleteGlobalRef(listener_);
}

// The event methods use the listener and the method ids without testing them, so an adapter for
// which this is false must not receive events. createTextListener deletes it instead.
bool JavaTextStreamEventListner::complete() const {
    return listener_ && textLine_ && textNewLine_ && getTextFlags_ && getTextLine_;
}

void JavaTextStreamEventListner::textLine(const char* text) {
    JNIEnv* env = threadEnv();
    if (!env) return;
    // A thread that stays in native code does not release its local references by itself, so those
    // made here are kept in a frame.
    LocalFrame frame(env, 4);
    if (!frame.ok()) return;
    jstring s = newJavaString(env, text);
    if (!s) return;
    env->CallVoidMethod(listener_, textLine_, s);
    javaFailed(env);
}

void JavaTextStreamEventListner::textNewLine() {
    JNIEnv* env = threadEnv();
    if (!env) return;
    env->CallVoidMethod(listener_, textNewLine_);
    javaFailed(env);
}

int32_t JavaTextStreamEventListner::getTextFlags() {
    JNIEnv* env = threadEnv();
    if (!env) return 0;
    jint flags = env->CallIntMethod(listener_, getTextFlags_);
    // The value returned by a Java method that threw means nothing, so it is replaced by 0.
    return javaFailed(env) ? 0 : int32_t(flags);
}

void JavaTextStreamEventListner::getTextLine(const char* prompt, HostBuffer* buffer) {
    if (!buffer) return;
    // The engine's pointer is set aside so that each early return below reports no input, and it
    // is put back once there is a line to store.
    char* engineData = buffer->data;
    // No input unless a whole line is copied below.
    buffer->data = nullptr;
    JNIEnv* env = threadEnv();
    if (!env) return;
    LocalFrame frame(env, 4);
    if (!frame.ok()) return;
    jstring p = newJavaString(env, prompt);
    if (!p) return;
    jstring answer = static_cast<jstring>(env->CallObjectMethod(listener_, getTextLine_, p));
    if (javaFailed(env) || !answer) return;
    JavaUtf8 line(env, answer);
    if (line.failed()) {
        javaFailed(env);
        return;
    }
    // One more than the text for its terminator: a line of 5 bytes needs 6.
    size_t need = line.length() + 1;
    buffer->data = engineData;
    // The engine's buffer is used when it is large enough. Otherwise the owner is asked for one of
    // the needed size, and the result is tested again because the request may not be met.
    if (!buffer->data || buffer->capacity < need) {
        buffer->capacity = need;
        owner_->bufferAlloc(buffer);
        if (!buffer->data || buffer->capacity < need) {
            buffer->data = nullptr;
            return;
        }
    }
    // The count includes the terminator, so none has to be added.
    memcpy(buffer->data, line.get(), need);
}

// ---------------------------------------------------------------------------
// JavaEventListener

JavaEventListener::JavaEventListener(JNIEnv* env, jobject listener) {
    if (!listener) return;
    listener_ = env->NewGlobalRef(listener);
    if (!listener_) javaFailed(env);
}

JavaEventListener::~JavaEventListener() {
    if (!listener_) return;
    if (JNIEnv* env = threadEnv()) env->DeleteGlobalRef(listener_);
}

// Null stands for each way this can fail, from no listener to an incomplete stream object, and
// textStreamOpen answers it with the engine's console.
TextStreamListener* JavaEventListener::createTextListener() {
    if (!listener_) return nullptr;
    JNIEnv* env = threadEnv();
    if (!env) return nullptr;
    LocalFrame frame(env, 4);
    if (!frame.ok()) return nullptr;
    jclass c = env->GetObjectClass(listener_);
    if (!c) {
        javaFailed(env);
        return nullptr;
    }
    jmethodID create = env->GetMethodID(c, "createTextListener", "()Lcom/velbrook/zorv/TextStreamListener;");
    if (!create) {
        // A listener class without createTextListener is allowed, so the exception from the lookup
        // is dropped.
        clearException(env);
        return nullptr;
    }
    jobject made = env->CallObjectMethod(listener_, create);
    if (javaFailed(env) || !made) return nullptr;
    // The adapter makes its own global reference, so the local `made` may end with the frame.
    JavaTextStreamEventListner* text = new (std::nothrow) JavaTextStreamEventListner(this, env, made);
    if (text && !text->complete()) {
        delete text;
        text = nullptr;
    }
    return text;
}

intptr_t JavaEventListener::textStreamOpen() {
    if (TextStreamListener* text = createTextListener()) return reinterpret_cast<intptr_t>(text);
    // The cast to the base class comes before the conversion to an integer because streamOf turns
    // the number back into a TextStreamListener pointer. If the engine has no stream either, the
    // result is 0, which the calls below accept.
    return reinterpret_cast<intptr_t>(static_cast<TextStreamListener*>(EngineConsoleText::open(instance_)));
}

// The virtual destructor does the closing: an adapter drops its Java reference, a console stream
// sends the close event. Deleting a null stream does nothing.
void JavaEventListener::textStreamClose(intptr_t stream) { delete streamOf(stream); }

void JavaEventListener::textLine(intptr_t stream, const char* text) {
    if (stream) streamOf(stream)->textLine(text);
}

void JavaEventListener::textNewLine(intptr_t stream) {
    if (stream) streamOf(stream)->textNewLine();
}

void JavaEventListener::textReadLine(intptr_t stream, const char* prompt, HostBuffer* buffer) {
    // With stream 0 the buffer is still marked as holding no input, so the engine does not take
    // its old contents for an answer.
    if (stream)
        streamOf(stream)->getTextLine(prompt, buffer);
    else if (buffer)
        buffer->data = nullptr;
}

int32_t JavaEventListener::textFlags(intptr_t stream) { return stream ? streamOf(stream)->getTextFlags() : 0; }

void JavaEventListener::windowRawPosition(intptr_t window, int32_t* xy) { windowMousePosition(window, xy); }

// No pointer is tracked here, so each window gets position 0, 0, and the raw position is the same.
void JavaEventListener::windowMousePosition(intptr_t, int32_t* xy) {
    if (!xy) return;
    xy[0] = 0;
    xy[1] = 0;
}

}  // namespace Zorv

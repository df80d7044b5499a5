// The listener adapters that bring an instance's text streams to Java.
//
// An instance made with a Java listener object gets a JavaEventListener. For
// every text stream the engine opens it asks the Java object's
// createTextListener for a com.velbrook.zorv.TextStreamListener and wraps it
// in a JavaTextStreamEventListner, which forwards text, line ends, input-line
// requests and flag queries to the Java methods. When Java gives no usable
// text listener, the stream goes to the engine's own console instead, so the
// text is printed rather than lost. Preview windows are not offered to Java:
// every window request is answered as having no window.
//
// Calls arrive on the engine thread that produced them; the adapters keep no
// state that changes after construction, and the Java objects must accept
// calls from several threads. A Java method that throws has its exception
// printed and cleared, and the call answers nothing (no stream, no input, 0).
#ifndef ZORV_JAVA_JAVALISTENERS_H
#define ZORV_JAVA_JAVALISTENERS_H

#include <jni.h>
#include <stdint.h>

#include "client/events.h"

namespace Zorv {

// A native text-stream endpoint; the stream handles JavaEventListener gives
// the engine point at one of these.
class TextStreamListener {
public:
    virtual void textLine(const char* text);
    virtual void textNewLine();
    // The default answers no input (data null).
    virtual void getTextLine(const char* prompt, HostBuffer* buffer);
    virtual int32_t getTextFlags();
    virtual ~TextStreamListener();
};

class JavaEventListener;

class JavaTextStreamEventListner : public TextStreamListener {
public:
    // Takes a global reference to listener and looks up the four methods on
    // its class.
    JavaTextStreamEventListner(JavaEventListener* owner, JNIEnv* env, jobject listener);
    ~JavaTextStreamEventListner() override;

    // True when the object is held and all four methods were found.
    bool complete() const;

    void textLine(const char* text) override;
    void textNewLine() override;
    // A line that does not fit the engine's buffer goes into a host block from
    // the owner's bufferAlloc, which the engine frees again (event 18).
    void getTextLine(const char* prompt, HostBuffer* buffer) override;
    int32_t getTextFlags() override;

private:
    JavaEventListener* owner_;
    jobject listener_ = nullptr;
    jmethodID textLine_ = nullptr;
    jmethodID textNewLine_ = nullptr;
    jmethodID getTextFlags_ = nullptr;
    jmethodID getTextLine_ = nullptr;
};

class JavaEventListener : public InstanceLinkedListener {
public:
    // Takes a global reference to the Java listener object (none for null).
    JavaEventListener(JNIEnv* env, jobject listener);
    ~JavaEventListener() override;

    bool hasListener() const { return listener_ != nullptr; }

    // A text listener from the Java object's createTextListener, or null when
    // the method is missing, throws, answers null or answers an object that
    // lacks one of the four methods.
    TextStreamListener* createTextListener();

    intptr_t textStreamOpen() override;
    void textStreamClose(intptr_t stream) override;
    void textLine(intptr_t stream, const char* text) override;
    void textNewLine(intptr_t stream) override;
    void textReadLine(intptr_t stream, const char* prompt, HostBuffer* buffer) override;
    int32_t textFlags(intptr_t stream) override;
    void windowRawPosition(intptr_t window, int32_t* xy) override;
    void windowMousePosition(intptr_t window, int32_t* xy) override;

private:
    jobject listener_ = nullptr;
};

}  // namespace Zorv

#endif

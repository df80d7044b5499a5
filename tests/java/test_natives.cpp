// The binding's native parts that need no virtual machine: the instance
// handle table, the UTF-8 decoder for engine text, the window answers of the
// Java listener adapter and the thread-entry table behind threadFunction.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "client/commandbuffer.h"
#include "client/events.h"
#include "java/handletable.h"
#include "java/javalisteners.h"
#include "java/javavm.h"
#include "java/threadentries.h"

// Drives the binding's native pieces directly, with null standing in wherever a JNIEnv, a class or
// a Java object would be passed. Handle tests fill and empty a fresh table and watch which number
// comes back; text tests compare decoded strings; the listener test sends events through the
// function that setListener installs and reads the answers out of the same records. The last test
// calls the exported native declared here, whose result depends on what registerThreadEntry has
// been given before, so its steps must stay in order.
extern "C" JNIEXPORT jlong JNICALL Java_com_velbrook_jni_ThreadSpawner_threadFunction(JNIEnv*, jclass, jlong,
                                                                                    jlong);

namespace {

using namespace Zorv;

// Makes distinct, non-null fake pointers (record(1) is address 16). The tests only compare them;
// they must not be dereferenced.
HostInstance* record(uintptr_t n) { return reinterpret_cast<HostInstance*>(n * 16); }

TEST(HandleTable, CountsUpFromOneAndDoubles) {
    InstanceHandleTable t;
    EXPECT_EQ(t.capacity(), 1u);  // handle 0 alone
    EXPECT_EQ(t.get(0), nullptr);
    // Slot 0 is never handed out, so a table of capacity 4 is full with handles 1 to 3, and taking
    // handle 4 doubles it to 8.
    const uint32_t capacities[] = {2, 4, 4, 8, 8, 8, 8, 16};
    for (int h = 1; h <= 8; ++h) {
        EXPECT_EQ(t.take(record(h)), h);
        EXPECT_EQ(t.capacity(), capacities[h - 1]) << "after handle " << h;
    }
    // Growing kept every earlier record.
    for (int h = 1; h <= 8; ++h) EXPECT_EQ(t.get(h), record(h));
}

TEST(HandleTable, ReusesFreedHandlesFromTheHint) {
    InstanceHandleTable t;
    for (int h = 1; h <= 3; ++h) t.take(record(h));
    EXPECT_EQ(t.release(2), record(2));
    // Capacity is 4 and handle 3 was the last taken, so the search runs off the end and wraps
    // round to the freed 2.
    EXPECT_EQ(t.take(record(20)), 2);
    for (int h = 4; h <= 40; ++h) ASSERT_EQ(t.take(record(h)), h);
    t.release(5);
    // The search starts at the last handle taken, so 5 waits its turn.
    EXPECT_EQ(t.take(record(41)), 41);
    EXPECT_EQ(t.get(5), nullptr);
    // Capacity has been 64 since handle 32, so this fills the slots up to 63 and leaves 5 as the
    // only free one.
    for (int h = 42; h < 64; ++h) ASSERT_EQ(t.take(record(h)), h);
    EXPECT_EQ(t.take(record(5)), 5) << "the end reached, the search wraps to the start";
    EXPECT_EQ(t.take(record(64)), 64) << "full: the table doubles";
    EXPECT_EQ(t.capacity(), 128u);
    EXPECT_EQ(t.get(41), record(41));
}

TEST(HandleTable, BadHandlesReachNothing) {
    InstanceHandleTable t;
    t.take(record(1));
    // With one record the capacity is 2, so 2 is the first index past the end, while 0 is in range
    // but reserved.
    for (int32_t bad : {0, -1, 2, 999, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(t.get(bad), nullptr) << bad;
        EXPECT_EQ(t.release(bad), nullptr) << bad;
    }
    EXPECT_EQ(t.release(1), record(1));
    EXPECT_EQ(t.release(1), nullptr) << "released twice";
    EXPECT_EQ(t.take(record(2)), 1);
}

// ---------------------------------------------------------------------------

std::u16string decode(const std::string& bytes) {
    // One unit per byte is enough room: a four-byte sequence gives two units, and an ill-formed
    // byte at most one U+FFFD. The returned count then trims the string.
    std::u16string out(bytes.size(), u'\0');
    out.resize(utf8ToUtf16(bytes.data(), bytes.size(), &out[0]));
    return out;
}

TEST(EngineText, DecodesUtf8AndReplacesIllFormedParts) {
    struct Case { const char* bytes; std::u16string want; };
    // A cut-off but so far valid prefix becomes one U+FFFD, and decoding resumes at the byte that
    // broke it. E4 B8 is such a prefix, giving one; in E0 80 80 the first 80 cannot follow E0, so
    // each of the three bytes is replaced by itself.
    const Case cases[] = {
        {"plain", u"plain"},
        {"\xC3\xA9\xE4\xB8\xAD", u"\u00E9\u4E2D"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"\xC0\x80", u"\uFFFD\uFFFD"},              // overlong U+0000
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},    // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},    // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"a\xE4\xB8", u"a\uFFFD"},                  // cut off at the end
        {"\xE4\xB8" "b", u"\uFFFD" "b"},            // cut off by a character
        {"\x80x\xFF", u"\uFFFDx\uFFFD"},
        {"\xF0\x9F\x98" "\xC3\xA9", u"\uFFFD\u00E9"},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.want) << c.bytes;
}

TEST(EngineText, RoundTripsWhatTheClientEncodes) {
    const char16_t text[] = u"a\u00E9\u4E2D\U0001F600\uFFFF z";
    std::vector<char> utf8(utf16ToUtf8Size(text));
    // The count must leave out any terminator, or the decoded string would be longer than the
    // text.
    size_t n = utf16ToUtf8(text, utf8.data());
    EXPECT_EQ(decode(std::string(utf8.data(), n)), std::u16string(text));
}

// ---------------------------------------------------------------------------

TEST(JavaEventListener, AnswersEveryWindowRequestAsNoWindow) {
    JavaEventListener listener(nullptr, nullptr);
    HostInstance instance = {};
    setListener(&instance, &listener);
    ASSERT_EQ(instance.eventFunction, &dispatchEvent);

    // Handlers answer by overwriting the event, so the changed copy is returned. Pointers travel
    // as 64-bit integers, cast through intptr_t to suit 32-bit builds too.
    auto send = [&](int32_t type, int64_t a, const void* b, int64_t c) {
        EngineEvent e = {};
        e.type = type;
        e.instance = &instance;
        e.a = a;
        e.b = int64_t(reinterpret_cast<intptr_t>(b));
        e.c = c;
        instance.eventFunction(&e);
        return e;
    };
    EXPECT_EQ(send(EngineEventOpenWindow, 77, nullptr, 0).a, 0);
    send(EngineEventCloseWindow, 7, nullptr, 0);
    EngineShowRecord show = {10, 20, 300, 200, 3};
    EXPECT_EQ(send(EngineEventShowWindow, 7, &show, 0).a, 0) << "not shown: the engine treats it as closed";
    send(EngineEventTitle, 7, nullptr, int64_t(reinterpret_cast<intptr_t>("title")));
    send(EngineEventCapture, 7, reinterpret_cast<void*>(4), 0);
    // This request is answered in b, so b is set to 99 before each call to show that the zero was
    // written by the handler.
    EngineEvent state = {};
    state.type = EngineEventWindowState;
    state.instance = &instance;
    state.a = 7;
    state.b = 99;
    instance.eventFunction(&state);
    EXPECT_EQ(state.b, 0);
    state.b = 99;
    state.c = 1;
    instance.eventFunction(&state);
    EXPECT_EQ(state.b, 0) << "mouse resolution";
    for (int32_t type : {int32_t(EngineEventFirstPair), int32_t(EngineEventSecondPair)}) {
        // The answer goes through the pointer carried in b; non-zero starting values prove that
        // both elements are overwritten.
        int32_t xy[2] = {123, -45};
        send(type, 7, xy, 0);
        EXPECT_EQ(xy[0], 0) << type;
        EXPECT_EQ(xy[1], 0) << type;
    }
    EngineInputRecord input = {5, 6, 2, 1};
    send(EngineEventNextInput, 7, &input, 0);
    EXPECT_EQ(input.c, 0) << "no input event";

    // Without a Java listener and an engine, no text stream is opened.
    EXPECT_EQ(send(EngineEventOpenStream, 0, nullptr, 0).a, 0);
    EXPECT_EQ(listener.createTextListener(), nullptr);
    setListener(&instance, nullptr);
}

// ---------------------------------------------------------------------------

intptr_t addOne(intptr_t argument) { return argument + 1; }

TEST(ThreadFunction, RunsOnlyRegisteredEntries) {
    jlong entry = jlong(reinterpret_cast<intptr_t>(&addOne));
    // Has to run before the registration below. A refused call gives 0, which cannot be mistaken
    // for addOne's 21.
    EXPECT_EQ(Java_com_velbrook_jni_ThreadSpawner_threadFunction(nullptr, nullptr, entry, 20), 0)
        << "not registered yet";
    EXPECT_EQ(Java_com_velbrook_jni_ThreadSpawner_threadFunction(nullptr, nullptr, 0, 20), 0);
    ASSERT_TRUE(registerThreadEntry(&addOne));
    EXPECT_EQ(Java_com_velbrook_jni_ThreadSpawner_threadFunction(nullptr, nullptr, entry, 20), 21);
    // The address must match a registered entry exactly; one byte further on is refused, not
    // called.
    EXPECT_EQ(Java_com_velbrook_jni_ThreadSpawner_threadFunction(nullptr, nullptr, entry + 1, 20), 0);
    EXPECT_EQ(Java_com_velbrook_jni_ThreadSpawner_threadFunction(nullptr, nullptr, -1, 20), 0);
}

}  // namespace

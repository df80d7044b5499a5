// The text stream base, the null stream, the line buffer and the factory.
// The console stream is in textstream_stdio.cpp, the file stream in
// textstream_file.cpp, the splitter in textstream_splitter.cpp.
#include "core/textstream.h"

#include <cstring>
#include <ctime>
#include <new>

#include "core/numtext.h"
#include "core/stream.h"

// Turns typed values into text, collects the text into lines and provides the factory that makes
// the streams. The print methods format into a local buffer, pass the result to write and return
// the stream, so calls can be chained. The line buffer gathers written characters until a line end
// or a full buffer, then sends them through lineOut to progressOut and newLineOut, which do
// nothing here. The factory keeps one current stream and also supplies the clock and the sleep
// that its streams use.
const char* const msgError = "!!! ";
const char* const msgWarning = "**! ";
const char* const msgProgress = "*** ";
const char* const msgDebug = "DBG ";
const char* const msgSection = "--- ";

namespace {

// Number texts are built in fixed stack buffers of this size.
constexpr size_t kNumberBuffer = 512;

// The finite range in which numbers are written as digits; beyond it (and for
// NaN) the text is "NaN".
bool inTextRange(double x) { return x > -3.4028235e38 && x <= 3.4028235e38; }

// The pause between two polls in waitInterrupt, so an interrupt may be noticed about this much
// late.
constexpr int32_t kWaitIntervalMs = 142;

// The cast keeps the low 32 bits, so the value wraps after about 49.7 days. Compare two times by
// unsigned subtraction, which stays right across one wrap.
uint32_t monotonicMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

void sleepFor(int32_t ms) {
    if (ms <= 0) return;
    timespec ts;
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    // A signal ends nanosleep early and leaves the remaining time in ts, so each retry sleeps only
    // the rest. For 1500 ms the first request is 1 s and 500000000 ns.
    while (nanosleep(&ts, &ts) != 0) {
    }
}

}  // namespace

// ---------------------------------------------------------------- PGTextStream

PGTextStream::PGTextStream(PTBase* factory) : ptBase(factory) {}
PGTextStream::~PGTextStream() = default;

bool PGTextStream::isUtf8() { return ptBase ? ptBase->isUtf8() : false; }
bool PGTextStream::testInterrupt() { return false; }
int PGTextStream::takeSignal() { return 0; }
int PGTextStream::lastSignal() { return 0; }
bool PGTextStream::readLine(OwnedString&, const char*) { return false; }

// Polls until testInterrupt answers true. With the base testInterrupt, which always answers false,
// this would not return.
void PGTextStream::waitInterrupt() {
    while (!testInterrupt()) sleepMs(kWaitIntervalMs);
}

void PGTextStream::closeCextStream(cext_stream*& ref) {
    cext_stream* s = ref;
    if (!s) return;
    // The caller's pointer is cleared before the stream is closed, so anything that close reaches
    // sees null there, and a second call does nothing.
    ref = nullptr;
    s->close();
    s->release();
}

void PGTextStream::resetProgress() {}
void PGTextStream::write(const char*) {}
void PGTextStream::endLine(int) {}
void PGTextStream::setInterrupt(uint8_t) {}

PGTextStream& PGTextStream::printUInt8(uint8_t v) { return printInt32(static_cast<int32_t>(v)); }
PGTextStream& PGTextStream::printUInt32(uint32_t v) {
    return printInt32(static_cast<int32_t>(v));
}
PGTextStream& PGTextStream::printInt16(int16_t v) { return printInt32(static_cast<int32_t>(v)); }

PGTextStream& PGTextStream::endl(int mode) {
    endLine(mode);
    return *this;
}

PGTextStream& PGTextStream::printUInt64(uint64_t v) {
    char buf[kNumberBuffer];
    uint64_t counter = sizeof(buf);
    formatUnsigned(v, buf, counter, 0, 10, false);
    return print(buf);
}

PGTextStream& PGTextStream::printInt32(int32_t v) {
    char buf[kNumberBuffer];
    uint64_t counter = sizeof(buf);
    formatSigned(v, buf, counter, 0, 10);
    return print(buf);
}

PGTextStream& PGTextStream::printDouble(double v) {
    if (!inTextRange(v)) return print("NaN");
    char buf[kNumberBuffer];
    uint64_t counter = sizeof(buf);
    roundedToText(v, buf, counter, 5, 0);
    return print(buf);
}

PGTextStream& PGTextStream::printFloat(float v) {
    // Widening to double is exact, so the largest finite float still passes the range test while
    // both infinities fail it.
    if (!inTextRange(v)) return print("NaN");
    char buf[kNumberBuffer];
    uint64_t counter = sizeof(buf);
    fixedToTextSafe(v, buf, counter, 3, 0);
    return print(buf);
}

PGTextStream& PGTextStream::printChar(char c) {
    char text[2] = {c, 0};
    write(text);
    return *this;
}

PGTextStream& PGTextStream::printHex(uint64_t v) {
    char buf[kNumberBuffer];
    uint64_t counter = sizeof(buf);
    formatUnsigned(v, buf, counter, 0, 16, false);
    return print(buf);
}

PGTextStream& PGTextStream::print(const char* text) {
    write(text);
    return *this;
}

// Gives the rounded size and then the exact count: 0 becomes "zero (0)".
PGTextStream& PGTextStream::printSizeAndBytes(uint64_t n) {
    printSize(n);
    print(" (");
    printUInt64(n);
    return print(")");
}

PGTextStream& PGTextStream::printSize(uint64_t n) {
    if (n == 0) return print("zero");
    if (n <= 1023) return print("<1 KB");
    const char* unit;
    double scale;
    if (n <= 1048575u) {
        scale = 1024.0;
        unit = " KB";
    } else if (n > 1073741823u) {
        scale = 1073741824.0;
        unit = " GB";
    } else {
        scale = 1048576.0;
        unit = " MB";
    }
    printFloat(static_cast<float>(static_cast<double>(n) / scale));
    return print(unit);
}

// Writes the four bytes from the highest down, so 0x41424344 prints "ABCD". A zero byte adds
// nothing, because printChar then passes an empty text.
PGTextStream& PGTextStream::printTag(uint32_t tag) {
    printChar(static_cast<char>((tag >> 24) & 0xFF));
    printChar(static_cast<char>((tag >> 16) & 0xFF));
    printChar(static_cast<char>((tag >> 8) & 0xFF));
    return printChar(static_cast<char>(tag & 0xFF));
}

void PGTextStream::sleepMs(int32_t ms) {
    if (ptBase)
        ptBase->sleep(ms);
    else
        sleepFor(ms);
}

uint32_t PGTextStream::clockMs() { return ptBase ? ptBase->clock() : monotonicMs(); }

// ---------------------------------------------------------------- null stream

PGNullTextStream::PGNullTextStream(PTBase* factory) : PGTextStream(factory) {}

// Returns at once instead of polling for an interrupt.
void PGNullTextStream::waitInterrupt() {}

// ---------------------------------------------------------------- line buffer

PGTextStreamBuffer::PGTextStreamBuffer(PTBase* factory)
    : PGTextStream(factory), lineLength(0), lastProgressLength(0), interrupt(0) {
    line[0] = 0;
}

PGTextStreamBuffer::~PGTextStreamBuffer() = default;

// Characters after the last line feed stay in the buffer until a later line end or flushPending. A
// null text is written as a visible marker.
void PGTextStreamBuffer::write(const char* text) {
    if (!text) text = "<null pointer>";
    for (; *text; ++text) {
        char c = *text;
        if (c == '\n') {
            endLine(lineEndFinish);
            continue;
        }
        // A line longer than the buffer leaves in pieces of bufferSize - 1.
        if (lineLength >= bufferSize - 1) emit(lineEndNewLine);
        // The length is at most bufferSize - 2 before this store, which leaves room for the NUL
        // that emit adds.
        line[lineLength++] = c;
    }
}

// Only the length is reset. The characters stay in the array, and endLine relies on that when it
// finishes a line.
void PGTextStreamBuffer::emit(int mode) {
    line[lineLength] = 0;
    lineOut(line, mode);
    lineLength = 0;
}

void PGTextStreamBuffer::endLine(int mode) {
    switch (mode) {
    case lineEndProgress:
        emit(lineEndProgress);
        break;
    case lineEndFinish:
        emit(lineEndFinish);
        // lineOut has just stored this line's length. Without the reset, the next line would be
        // padded to cover a line that is already finished.
        lastProgressLength = 0;
        // The array still holds the text just emitted, including any padding blanks.
        newLineOut(line);
        break;
    case lineEndNewLine:
        // Nothing is emitted: the pending characters stay for the next
        // emission, and the new line carries no text of its own.
        lastProgressLength = 0;
        newLineOut("");
        break;
    default:
        break;
    }
}

// Pads in place, so text must point to an array of at least bufferSize characters. After a
// progress line of 9 characters, "done" gets 5 blanks.
void PGTextStreamBuffer::lineOut(char* text, int) {
    int32_t len = static_cast<int32_t>(std::strlen(text));
    int32_t padded = len;
    // Cover a longer progress line still on the display.
    while (padded < lastProgressLength && padded < bufferSize - 1) text[padded++] = ' ';
    text[padded] = 0;
    // Stores the length without padding: the blanks have already covered the older tail, so the
    // next line need only cover this text.
    lastProgressLength = len;
    progressOut(text);
}

void PGTextStreamBuffer::newLineOut(const char*) {}
void PGTextStreamBuffer::progressOut(const char*) {}

// 0 clears the interrupt, 1 is consumed by the test that sees it, and any other value persists
// until it is set again.
void PGTextStreamBuffer::setInterrupt(uint8_t value) { interrupt.store(value); }

bool PGTextStreamBuffer::testInterrupt() {
    uint8_t v = interrupt.load();
    if (v == 0) return false;
    if (v == 1) {
        // One-shot: the test that sees it consumes it. A level set meanwhile stays.
        interrupt.compare_exchange_strong(v, 0);
    }
    return true;
}

// Changes the value only from 0 to 1, so a persistent level is never lowered to a one-shot.
void PGTextStreamBuffer::raiseInterrupt() {
    uint8_t expected = 0;
    interrupt.compare_exchange_strong(expected, 1);
}

void PGTextStreamBuffer::flushPending() {
    // The length test avoids finishing an empty line when nothing is pending.
    if (lineLength > 0) endLine(lineEndFinish);
}

// ---------------------------------------------------------------- factory

PTBase::PTBase(MultBase* platform) : multBase(platform), current(nullptr) {}

PTBase::~PTBase() { releaseCurrentStream(); }

PGTextStream* PTBase::createStandardStream() { return new (std::nothrow) PGStdioStream(this); }

// Creates the stream on first use and keeps a reference of the factory's own. The caller gets
// none, so it must retain the stream to use it after releaseCurrentStream. If allocation fails the
// answer is null, and the next call tries again.
PGTextStream* PTBase::currentStream() {
    if (!current) {
        current = createStandardStream();
        if (current) current->retain();
    }
    return current;
}

PGTextStream* PTBase::createNullStream() { return new (std::nothrow) PGNullTextStream(this); }

PGTextStreamSplitter* PTBase::createSplitter() {
    return new (std::nothrow) PGTextStreamSplitter(this);
}

void PTBase::releaseCurrentStream() {
    PGTextStream* s = current;
    // Cleared before the release, so the member never points to a stream already given up. A later
    // currentStream call creates a new one.
    current = nullptr;
    if (s) s->release();
}

bool PTBase::isUtf8() { return false; }

bool PTBase::sleep(int32_t ms) {
    sleepFor(ms);
    return true;
}

uint32_t PTBase::clock() { return monotonicMs(); }

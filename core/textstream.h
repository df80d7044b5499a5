// Text streams: where every message, report, listing, prompt and progress
// line of the engine goes.
//
// A `PGTextStream` takes strings and numbers in chained calls
//     log.print("*** Loaded ").printUInt64(n).print(" objects").endl(1);
// collects them into lines and hands each finished line to its kind of
// output: the console (`PGStdioStream`), a byte stream of the file system
// (`PGTextFileStream`), several text streams at once (`PGTextStreamSplitter`)
// or nothing (the null stream). Streams are made by a per-instance factory,
// `PTBase`, which also owns the console lock that keeps the console output of
// one factory in whole lines.
//
// Conventions:
// - Counted through `PGObject`: a new stream has count 0; its first holder
//   retains it. Factory operations answer null when memory runs out.
// - Line ends: `endl(1)` finishes a line; `endl(0)` shows the text as a
//   progress line that the next output overwrites in place on the console
//   (shorter lines are padded with blanks to cover a longer one); `endl(2)`
//   starts a new line after a progress line without emitting pending text.
// - Streams add no prefix of their own. Message lines carry one of the
//   prefixes below as part of their text.
// - Interrupts: `setInterrupt(1)` is a one-shot request (consumed by the
//   `testInterrupt` that sees it); any other non-zero value stays until
//   `setInterrupt(0)`. Ctrl+C (SIGINT) on the console sets a one-shot request,
//   and Ctrl+\\ (SIGQUIT) a lasting one,
//   on every console stream over the process's standard input.
// - One thread writes a stream at a time; console writes of one factory are
//   serialised by its lock. The interrupt flag may be set from any thread.
// - Counted `cext_stream` references handed out by `openCextStream` hold one
//   count (`autoobject::retain`); `closeCextStream` gives it back.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "core/autoobject.h"

class cext_stream;
class OwnedString;
class MultBase;
class PTBase;

// The fixed message prefixes.
extern const char* const msgError;     // "!!! "
extern const char* const msgWarning;   // "**! "
extern const char* const msgProgress;  // "*** " progress and results
extern const char* const msgDebug;     // "DBG "
extern const char* const msgSection;   // "--- " section headers, listings, prompts

// The last signal (SIGINT, SIGQUIT, SIGTERM, SIGHUP) that reached the
// console streams of this image (the engine library, or a CPU-tuned core,
// which holds its own copy of this code) as a break, 0 when none came since
// the last call. Code that may run in another image than the console
// stream's asks the stream itself (`PGTextStream::takeSignal`).
int takeConsoleSignal();

// Line-end modes of `endLine` / `endl`.
enum : int {
    lineEndProgress = 0,  // progress line, overwritten in place
    lineEndFinish = 1,    // a finished line
    lineEndNewLine = 2    // a new line after a progress line; pending text waits
};

// The base text stream; on its own it is the null stream's behaviour: it
// discards text, never reports an interrupt and reads no lines.
class PGTextStream : public PGObject {
public:
    explicit PGTextStream(PTBase* factory);
    ~PGTextStream() override;
    PGTextStream(const PGTextStream&) = delete;
    PGTextStream& operator=(const PGTextStream&) = delete;

    PTBase* factory() const { return ptBase; }

    virtual bool isUtf8();
    virtual bool testInterrupt();
    // Prompts and reads one line into `out`; false when there is nothing to read.
    virtual bool readLine(OwnedString& out, const char* prompt);
    // Returns when `testInterrupt` answers true, polling every 142 ms.
    virtual void waitInterrupt();
    // The signal that broke the run off through this stream (its console's
    // record: a virtual call reaches the code of the image that made the
    // stream, which is the one whose handler took the signal), 0 when none
    // came since the last call; 0 for a stream that signals do not reach.
    virtual int takeSignal();
    // What `takeSignal` would answer, left for it to take.
    virtual int lastSignal();
    // Fills `ref` (which must be empty) with a counted byte view of this stream.
    virtual void openCextStream(cext_stream*& ref, bool input);
    // Closes the stream in `ref`, gives back its count and empties `ref`.
    virtual void closeCextStream(cext_stream*& ref);
    virtual void resetProgress();
    virtual void write(const char* text);
    virtual void endLine(int mode);
    virtual void setInterrupt(uint8_t value);

    virtual PGTextStream& printUInt8(uint8_t v);
    virtual PGTextStream& printUInt32(uint32_t v);
    virtual PGTextStream& printInt16(int16_t v);
    virtual PGTextStream& endl(int mode);
    virtual PGTextStream& printUInt64(uint64_t v);
    virtual PGTextStream& printInt32(int32_t v);
    // At most 5 fraction digits, trailing zeros dropped; "NaN" outside the float range.
    virtual PGTextStream& printDouble(double v);
    // Exactly 3 fraction digits, cut; "NaN" outside the float range.
    virtual PGTextStream& printFloat(float v);
    virtual PGTextStream& printChar(char c);
    // Upper-case hexadecimal digits, no prefix, no leading zeros.
    virtual PGTextStream& printHex(uint64_t v);
    virtual PGTextStream& print(const char* text);
    // printSize (n) " (" n ")"
    virtual PGTextStream& printSizeAndBytes(uint64_t n);
    // "zero", "<1 KB", or n scaled to KB, MB or GB with 3 fraction digits.
    virtual PGTextStream& printSize(uint64_t n);
    // The four characters of a big-endian tag, most significant first.
    virtual PGTextStream& printTag(uint32_t tag);

protected:
    // Platform sleep and clock of the factory (portable defaults without one).
    void sleepMs(int32_t ms);
    uint32_t clockMs();

private:
    PTBase* ptBase;  // not counted
};

// The stream that discards everything. Its `waitInterrupt` returns at once:
// no interrupt can ever arrive on it.
class PGNullTextStream : public PGTextStream {
public:
    explicit PGNullTextStream(PTBase* factory);
    void waitInterrupt() override;
};

// Collects characters into lines of at most 8191 characters and hands each
// emitted line to `lineOut`.
class PGTextStreamBuffer : public PGTextStream {
public:
    static constexpr int32_t bufferSize = 8192;

    explicit PGTextStreamBuffer(PTBase* factory);
    ~PGTextStreamBuffer() override;

    bool testInterrupt() override;
    void write(const char* text) override;
    void endLine(int mode) override;
    void setInterrupt(uint8_t value) override;

    // One emission: pads `text` (a writable buffer of bufferSize bytes) to
    // cover the last progress line, then `progressOut`.
    virtual void lineOut(char* text, int mode);
    // A line is finished; `text` is the line just emitted (empty for mode 2).
    virtual void newLineOut(const char* text);
    virtual void progressOut(const char* text);

    int32_t pendingLength() const { return lineLength; }

protected:
    // Emits pending text as a finished line. Leaf classes call it from their
    // destructors so that text without a final line end is not lost.
    void flushPending();
    // A one-shot interrupt, unless a request is already pending.
    void raiseInterrupt();

private:
    void emit(int mode);

    int32_t lineLength;
    int32_t lastProgressLength;
    char line[bufferSize];
    std::atomic<uint8_t> interrupt;
};

// The console: standard input and output, or the two files given.
// On a terminal a progress line is redrawn in place ("\r" before it); any
// other output (a pipe, a file) gets whole lines only: a progress line waits
// as the line's latest state and is written once, when a new line starts
// after it or the stream goes, and is dropped when a finished line takes its
// place, as it would be overwritten on a terminal. Lines end in "\n".
// Off a terminal nobody's typing ends a prompt's line, so the next text
// starts a line of its own; and lines that start with "!!!" or "**!" are
// copied to the error file (standard error, when standard output is not a
// terminal and standard error is another file), so that a pipeline can
// keep the failures apart.
class PGStdioStream : public PGTextStreamBuffer {
public:
    // Over the process's standard input and output; Ctrl+C reaches it.
    explicit PGStdioStream(PTBase* factory);
    // Over two other files (not owned, never closed); `errors`, when given,
    // receives a copy of the error and warning lines written off a terminal.
    PGStdioStream(PTBase* factory, FILE* input, FILE* output, FILE* errors = nullptr);
    ~PGStdioStream() override;

    bool testInterrupt() override;
    int takeSignal() override;
    int lastSignal() override;
    bool readLine(OwnedString& out, const char* prompt) override;
    void openCextStream(cext_stream*& ref, bool input) override;
    void lineOut(char* text, int mode) override;
    void newLineOut(const char* text) override;
    void progressOut(const char* text) override;

    static constexpr int32_t maxInputLine = 1023;

private:
    // Writes the waiting progress line, if any (under the console lock).
    void writeHeld();
    // Text on the current line, and its end (copied to `errors` for an error line).
    void put(const char* text);
    void endOutputLine();
    // Ends the line of a prompt that nothing has followed yet.
    void endPrompt();

    FILE* in;
    FILE* out;
    int signalSlot;  // registration for Ctrl+C, -1 when none
    bool terminal;   // the output is a terminal
    std::string held;  // off a terminal: the progress line not yet written
    bool midLine;      // off a terminal: text written that no line end has followed yet
    bool lineStarted = false;    // characters written on the current line
    bool promptPending = false;  // off a terminal: a prompt ends the current line so far
    FILE* errors;                // copy of error lines; null for none
    bool copying = false;        // the current line goes to `errors` too
};

// Lines to a byte stream of the file system (a file or a socket).
class PGTextFileStream : public PGTextStreamBuffer {
public:
    // Retains both streams; either may be null.
    PGTextFileStream(PTBase* factory, cext_stream* output, cext_stream* input);
    ~PGTextFileStream() override;

    bool isUtf8() override;
    // True when a present output or input stream is no longer good.
    bool testInterrupt() override;
    bool readLine(OwnedString& out, const char* prompt) override;
    void openCextStream(cext_stream*& ref, bool input) override;
    void setInterrupt(uint8_t value) override;
    void lineOut(char* text, int mode) override;
    void newLineOut(const char* text) override;
    // On: lines start with the whole seconds since now, as "   3.00 ".
    virtual void setTimeStamps(bool on);
    // Writes what is pending and ends the output (cext_stream::finish): false
    // when a line did not reach it. Later lines are dropped.
    bool finish();

    cext_stream* outputStream() const { return output; }
    cext_stream* inputStream() const { return input; }

private:
    cext_stream* input;   // counted, may be null
    cext_stream* output;  // counted, may be null
    uint8_t utf8;
    bool stamps;
    uint32_t stampStart;
};

// Hands text to several streams at once and reads from one.
class PGTextStreamSplitter : public PGTextStream {
public:
    explicit PGTextStreamSplitter(PTBase* factory);
    ~PGTextStreamSplitter() override;

    bool isUtf8() override;
    bool testInterrupt() override;
    int takeSignal() override;
    int lastSignal() override;
    bool readLine(OwnedString& out, const char* prompt) override;
    void waitInterrupt() override;
    void openCextStream(cext_stream*& ref, bool input) override;
    void resetProgress() override;
    void write(const char* text) override;
    void endLine(int mode) override;
    void setInterrupt(uint8_t value) override;

    // Releases every target and makes room for n empty ones (n <= 0: none).
    virtual void setTargetCount(int32_t n);
    // Retains s and releases the old target i; an index out of range is ignored.
    virtual void setTarget(int32_t index, PGTextStream* s);
    virtual void setInputStream(PGTextStream* s);

    int32_t targetCount() const { return count; }
    PGTextStream* target(int32_t index) const;
    PGTextStream* inputStream() const { return input; }

private:
    // The stream that answers interrupts and input views: the input, else target 0.
    PGTextStream* interruptSource() const;
    void clearTargets();

    PGTextStream* input;  // counted, may be null
    int32_t count;
    PGTextStream** targets;  // counted entries, may be null
};

// The per-instance text-stream factory. Every stream it makes shares its
// console lock.
class PTBase : public PGObject {
public:
    // `platform` is the toolkit's platform layer (not counted, may be null).
    explicit PTBase(MultBase* platform);
    ~PTBase() override;
    PTBase(const PTBase&) = delete;
    PTBase& operator=(const PTBase&) = delete;

    virtual PGTextStream* createStandardStream();
    // The factory's own console stream, made on first use and kept; the
    // caller gets no reference of its own.
    virtual PGTextStream* currentStream();
    virtual PGTextStream* createNullStream();
    // Output opened through the file system with mode "a" or "w"; without
    // output when the open fails.
    virtual PGTextFileStream* createFileStream(const char* path, bool append);
    virtual PGTextStreamSplitter* createSplitter();
    virtual void releaseCurrentStream();
    virtual bool isUtf8();

    // The platform's sleep and millisecond clock. The defaults are this
    // system's own: a real sleep and the monotonic clock.
    virtual bool sleep(int32_t ms);
    virtual uint32_t clock();

    MultBase* platform() const { return multBase; }
    std::mutex& consoleLock() { return lock; }

private:
    MultBase* multBase;
    PGTextStream* current;  // counted, may be null
    std::mutex lock;
};

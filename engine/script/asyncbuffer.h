// The asynchronous parse buffer: a queue of script chunks that one consumer
// thread of its own parses, so a host that streams commands to an instance
// need not wait for each to run.
//
// Conventions:
// - Chunks are parsed one at a time, each to its end, strictly in the order
//   they were appended, whatever their size; every chunk is parsed under the
//   source name "AsyncParseBuffer" with the reader of its own parse mode.
// - Chunk bytes are copied once into 64 KB pages (a chunk larger than a page
//   gets a page of its own) and freed page by page. The limit counts the bytes
//   the pages hold, not chunks: a page stays counted until its last chunk is
//   parsed.
// - One mutex guards every field; the parse itself runs outside it, so
//   producers can append while a chunk is being parsed. Whoever parses (the
//   consumer, drain or dropAndReset) first claims the parser under the lock,
//   so two threads never use the parser at once.
// - A chunk leaves the queue under the lock before it is parsed; a drop
//   therefore discards exactly the chunks still waiting, even while another
//   one is being parsed, and they never come back.
// - Wake-ups go through condition variables and every waiter re-checks its
//   condition under the lock, so no number of waiters can miss one.
// - Calls that would wait for the consumer (wait, stop, an append blocked by
//   the limit) do not wait when made on the consumer thread itself (from a
//   command or host callback during a queued parse): waiting there could
//   never end.
#pragma once

#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "core/autoobject.h"
#include "core/compactingheap.h"
#include "core/threads.h"

class ZorvScriptParser;

// Control codes of ZorvScriptParser::asyncControl.
enum AsyncControlCode : int32_t {
    asyncDestroy = 0,
    asyncResume = 1,      // without a buffer: create one and start it
    asyncCreateHeld = -4, // without a buffer: create one held; with one: hold
    asyncSetLimit = -3,
    asyncDrop = -2,
    asyncWait = -1
};

class SceneParserAsyncBuffer : public autoobject, public ez_runable {
public:
    struct Chunk;
    static constexpr size_t pageSize = 65536;
    static const char* const sourceName;  // "AsyncParseBuffer"

    // Bytes of a script in a parse mode: the text with its terminating zero
    // byte, or the binary stream's length cell (at least the cell itself, so
    // a stream with an implausible length still reaches the reader, which
    // reports it). Null data counts as the empty text.
    static int64_t chunkLength(const void* data, int32_t mode);

    // Not started, not held, no limit.
    explicit SceneParserAsyncBuffer(ZorvScriptParser* parser);
    // Stops the consumer (queued chunks are discarded) and frees the pages.
    ~SceneParserAsyncBuffer() override;
    SceneParserAsyncBuffer(const SceneParserAsyncBuffer&) = delete;
    SceneParserAsyncBuffer& operator=(const SceneParserAsyncBuffer&) = delete;

    // Copies a chunk into the queue. With a limit set and reached it waits for
    // the consumer to make room, or refuses at once while the buffer is held.
    // False: refused (nothing queued).
    virtual bool append(const void* data, int64_t length, int32_t mode);
    // Codes 1 (resume), -4 (hold), -3 (limit), -2 (drop), -1 (wait); others do nothing.
    virtual void control(int32_t code, intptr_t argument);
    // Drops the queued chunks, then resets the parser once it is free.
    virtual void dropAndReset();
    // Parses the queued chunks on the calling thread (not while held).
    virtual void drain();

    void run(int workerIndex) override;
    // The consumer thread's loop: parses while the parser link is set.
    virtual void consume();

    // Starts the consumer thread once; false when it cannot be started.
    bool start();
    // Ends the consumer: it finishes the chunk it is parsing, queued chunks
    // stay unparsed. Returns after the thread has ended.
    void stop();

    void hold();
    void resume();
    void setLimit(int64_t bytes);
    void drop();
    // Resumes when held and returns once the queue is empty and no chunk is
    // being parsed (or when the buffer is held again or stopped meanwhile).
    void wait();

    // State, each read under the lock.
    bool isHeld() const;
    bool isStarted() const;
    size_t queuedChunks() const;
    uint64_t heldBytes() const;
    uint64_t limit() const;
    // True on the consumer thread of this buffer.
    bool isConsumerThread() const;

private:
    // One step of the consumer rules, called with the lock held: parses the
    // head chunk (1) or idles (0, waiting for work when `waitWhenIdle`).
    int32_t consumeStep(std::unique_lock<std::mutex>& lk, bool waitWhenIdle);
    bool canParse() const;
    void dropLocked();
    void waitForParserLocked(std::unique_lock<std::mutex>& lk);

    mutable std::mutex lock;
    std::condition_variable itemsSignal;  // work may be there, or stop
    std::condition_variable spaceSignal;  // a chunk ended, the queue changed, or stop
    CompactingHeap pages;
    Chunk* head = nullptr;   // oldest chunk not yet parsed
    Chunk* tail = nullptr;
    size_t count = 0;
    ZorvScriptParser* parser;   // the consumer runs while set
    ZorvScriptParser* owner;    // kept for dropAndReset and drain after a stop
    uint64_t byteLimit = 0;
    bool held = false;
    bool started = false;
    bool parserBusy = false;     // a chunk (or a reset) is using the parser
    bool refreshPending = false; // chunks ran since the last preview refresh
    pthread_t thread{};
};

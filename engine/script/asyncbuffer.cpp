/*
 * Queues copied script chunks and feeds them to a parser, on a dedicated thread or on the thread
 * that calls drain. Producers link records at the tail under the mutex. consumeStep unlinks the
 * head, marks the parser busy, releases the mutex for the parse, then takes it again to free the
 * record and wake waiters. Clearing the parser pointer is the stop signal: it ends the consumer
 * loop and refuses further appends, while the owner pointer still serves drain and reset. A
 * thread-local pointer identifies the consumer thread, so calls made from inside a parse return
 * instead of waiting for themselves.
 */
#include "engine/script/asyncbuffer.h"

#include <cstring>

#include "engine/script/reader_binary.h"
#include "engine/script/scriptparser.h"

// A chunk record in the pages: its link in the queue, its byte count and its
// parse mode, then the bytes at the next 8-byte boundary, followed by a cell
// of zero bytes, so a text always ends inside the record and a reader never
// takes a cell from beyond it.
struct SceneParserAsyncBuffer::Chunk {
    Chunk* next;
    int64_t length;
    int32_t mode;
};

namespace {

// Rounds the record size up to a multiple of 8, so 20 would become 24 and 24 stays 24. The records
// are allocated 8-aligned, which makes the bytes behind the header aligned too.
constexpr size_t chunkHeader = (sizeof(SceneParserAsyncBuffer::Chunk) + 7) & ~size_t(7);
constexpr size_t chunkPadding = ZORV_CELL_SIZE;

inline uint8_t* chunkData(void* chunk)
{
    return static_cast<uint8_t*>(chunk) + chunkHeader;
}

// The buffer whose consumer runs on this thread.
thread_local const SceneParserAsyncBuffer* consumerOfThread = nullptr;

void* consumerEntry(void* arg)
{
    static_cast<SceneParserAsyncBuffer*>(arg)->run(0);
    return nullptr;
}

}  // namespace

const char* const SceneParserAsyncBuffer::sourceName = "AsyncParseBuffer";

// The terminating zero is counted, so the text "abc" gives 4 and an empty text gives 1.
int64_t SceneParserAsyncBuffer::chunkLength(const void* data, int32_t mode)
{
    if (!data) return 1;
    if (mode == 2) {
        int64_t n = BinaryCellReader::dataLength(data);
        return n < static_cast<int64_t>(ZORV_CELL_SIZE) ? static_cast<int64_t>(ZORV_CELL_SIZE) : n;
    }
    return static_cast<int64_t>(std::strlen(static_cast<const char*>(data))) + 1;
}

SceneParserAsyncBuffer::SceneParserAsyncBuffer(ZorvScriptParser* p)
    : pages(pageSize, 8), parser(p), owner(p)
{
}

SceneParserAsyncBuffer::~SceneParserAsyncBuffer()
{
    stop();
    std::lock_guard<std::mutex> lk(lock);
    head = tail = nullptr;
    count = 0;
    pages.clear();
}

// ---------------------------------------------------------------------------
// Producers

bool SceneParserAsyncBuffer::append(const void* data, int64_t length, int32_t mode)
{
    static const char empty[1] = {0};
    if (!data) data = empty, length = 1;
    // Tested before the cast and the addition below, so that header, bytes and padding cannot wrap
    // size_t into a small allocation.
    if (length < 0 || static_cast<uint64_t>(length) > SIZE_MAX - chunkHeader - chunkPadding) return false;
    const size_t bytes = static_cast<size_t>(length);

    std::unique_lock<std::mutex> lk(lock);
    if (!parser) return false;
    // The test looks at what the pages hold now, not at the new chunk. With a limit of 100000 and
    // 99000 bytes held, a chunk of 50000 is still accepted and takes the total over the limit.
    while (byteLimit && pages.itemBytes() >= byteLimit) {
        // Held, the queue cannot shrink; on the consumer thread it cannot
        // shrink while this call waits.
        if (held || consumerOfThread == this) return false;
        spaceSignal.wait(lk);
        // stop may have cleared the parser during the wait; a chunk queued after that would find
        // no consumer.
        if (!parser) return false;
    }
    void* record = pages.allocate(chunkHeader + bytes + chunkPadding, 8);
    if (!record) return false;
    Chunk* c = static_cast<Chunk*>(record);
    c->next = nullptr;
    c->length = length;
    c->mode = mode;
    uint8_t* d = chunkData(record);
    if (bytes) std::memcpy(d, data, bytes);
    std::memset(d + bytes, 0, chunkPadding);
    if (tail) tail->next = c;
    else head = c;
    tail = c;
    ++count;
    itemsSignal.notify_all();
    return true;
}

// ---------------------------------------------------------------------------
// The consumer

bool SceneParserAsyncBuffer::canParse() const { return head && !held && !parserBusy; }

int32_t SceneParserAsyncBuffer::consumeStep(std::unique_lock<std::mutex>& lk, bool waitWhenIdle)
{
    // After stop the parser link is null, and drain still parses through the owner.
    ZorvScriptParser* p = parser ? parser : owner;
    if (canParse() && p) {
        // The chunk is unlinked before the mutex is released, so a concurrent drop cannot free the
        // bytes being parsed.
        Chunk* c = head;
        head = c->next;
        if (!head) tail = nullptr;
        --count;
        parserBusy = true;
        lk.unlock();
        p->parseBuffer(chunkData(c), sourceName, c->mode);
        lk.lock();
        parserBusy = false;
        // The parser reads the bytes in place, so the record is freed only after the parse has
        // returned.
        pages.free(c);
        refreshPending = true;
        spaceSignal.notify_all();
        itemsSignal.notify_all();
        return 1;
    }
    // parserBusy matters here: a chunk being parsed has left the queue but still lies in the
    // pages.
    if (!head && !parserBusy) pages.clear();
    // The refresh waits for an empty queue, so a burst of ten chunks can cost one refresh instead
    // of ten. The flag is cleared before unlocking so that another thread does not repeat it.
    if (refreshPending && !head && !parserBusy && parser) {
        refreshPending = false;
        lk.unlock();
        p->refreshPreview();
        lk.lock();
        return 0;
    }
    if (waitWhenIdle) itemsSignal.wait(lk);
    return 0;
}

void SceneParserAsyncBuffer::run(int) { consume(); }

void SceneParserAsyncBuffer::consume()
{
    consumerOfThread = this;
    std::unique_lock<std::mutex> lk(lock);
    while (parser) consumeStep(lk, true);
    spaceSignal.notify_all();
    lk.unlock();
    consumerOfThread = nullptr;
}

bool SceneParserAsyncBuffer::start()
{
    std::lock_guard<std::mutex> lk(lock);
    if (started) return true;
    if (!parser) return false;
    // The new thread blocks on the mutex in consume until this call returns, so it cannot run
    // ahead of the started flag.
    if (pthread_create(&thread, nullptr, consumerEntry, this) != 0) return false;
    started = true;
    return true;
}

void SceneParserAsyncBuffer::stop()
{
    {
        std::lock_guard<std::mutex> lk(lock);
        if (!started || consumerOfThread == this) return;
        parser = nullptr;
        started = false;
    }
    itemsSignal.notify_all();
    spaceSignal.notify_all();
    // Joined without the mutex, which the consumer needs to finish its last step and leave its
    // loop.
    pthread_join(thread, nullptr);
}

// Waits until no other thread uses the parser, then claims it.
void SceneParserAsyncBuffer::waitForParserLocked(std::unique_lock<std::mutex>& lk)
{
    // Returns with the mutex held, so the caller can claim the parser before another thread sees
    // it free.
    spaceSignal.wait(lk, [this] { return !parserBusy; });
}

void SceneParserAsyncBuffer::drain()
{
    std::unique_lock<std::mutex> lk(lock);
    if (consumerOfThread == this) return;
    waitForParserLocked(lk);
    // Ends at the first step that parses nothing: the queue is empty, the buffer is held or
    // another thread has the parser.
    while (consumeStep(lk, false) == 1) {
    }
}

void SceneParserAsyncBuffer::dropAndReset()
{
    std::unique_lock<std::mutex> lk(lock);
    // Dropping comes before the wait, so old chunks are not parsed while this thread waits. On the
    // consumer thread the drop is all that happens, as the running parse still uses the parser.
    dropLocked();
    if (consumerOfThread == this) return;
    waitForParserLocked(lk);
    parserBusy = true;
    lk.unlock();
    if (owner) owner->reset();
    lk.lock();
    parserBusy = false;
    itemsSignal.notify_all();
    spaceSignal.notify_all();
}

// ---------------------------------------------------------------------------
// Control

void SceneParserAsyncBuffer::dropLocked()
{
    for (Chunk* c = head; c;) {
        Chunk* next = c->next;
        pages.free(c);
        c = next;
    }
    head = tail = nullptr;
    count = 0;
    spaceSignal.notify_all();
}

void SceneParserAsyncBuffer::drop()
{
    std::lock_guard<std::mutex> lk(lock);
    dropLocked();
}

void SceneParserAsyncBuffer::hold()
{
    std::lock_guard<std::mutex> lk(lock);
    held = true;
    // Producers blocked on the limit are refused from now on.
    spaceSignal.notify_all();
}

void SceneParserAsyncBuffer::resume()
{
    std::lock_guard<std::mutex> lk(lock);
    if (!held) return;
    held = false;
    itemsSignal.notify_all();
}

void SceneParserAsyncBuffer::setLimit(int64_t bytes)
{
    std::lock_guard<std::mutex> lk(lock);
    byteLimit = bytes > 0 ? static_cast<uint64_t>(bytes) : 0;
    spaceSignal.notify_all();
}

void SceneParserAsyncBuffer::wait()
{
    std::unique_lock<std::mutex> lk(lock);
    if (consumerOfThread == this) return;
    if (held) {
        held = false;
        itemsSignal.notify_all();
    }
    // The chunk counts as finished before the preview refresh runs, so that refresh may still be
    // outstanding on return.
    spaceSignal.wait(lk, [this] { return (!head && !parserBusy) || held || !parser; });
}

void SceneParserAsyncBuffer::control(int32_t code, intptr_t argument)
{
    switch (code) {
    case asyncResume: resume(); break;
    case asyncCreateHeld: hold(); break;
    case asyncSetLimit: setLimit(static_cast<int64_t>(argument)); break;
    case asyncDrop: drop(); break;
    case asyncWait: wait(); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// State

bool SceneParserAsyncBuffer::isHeld() const
{
    std::lock_guard<std::mutex> lk(lock);
    return held;
}

bool SceneParserAsyncBuffer::isStarted() const
{
    std::lock_guard<std::mutex> lk(lock);
    return started;
}

size_t SceneParserAsyncBuffer::queuedChunks() const
{
    std::lock_guard<std::mutex> lk(lock);
    return count;
}

uint64_t SceneParserAsyncBuffer::heldBytes() const
{
    std::lock_guard<std::mutex> lk(lock);
    return pages.itemBytes();
}

uint64_t SceneParserAsyncBuffer::limit() const
{
    std::lock_guard<std::mutex> lk(lock);
    return byteLimit;
}

bool SceneParserAsyncBuffer::isConsumerThread() const { return consumerOfThread == this; }

/*
 * Wraps zlib's one-shot and streaming calls in a module object and builds two filters on it that
 * inflate what they read from, or deflate what they write to, another cext_object. setSource()
 * notes where the compressed data starts and opens the stream through restart(). Reads run through
 * readChunk() with m_buffer holding compressed input; write(), flush() and finish() fill the same
 * buffer with compressed output for writeOut(). Positions and lengths count uncompressed bytes,
 * and damaged data or a short write clears m_open. A writer's output is complete after finish(),
 * which close() and the destructor call; cext_sozip also puts an eight-byte length in front.
 */
#include "core/zipstream.h"

#include <algorithm>

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The zlib API level the streams are opened with; the library checks only its major version.
const char* const kZlibApiVersion = "1.1.4";

// Maps a level into the range zlib accepts: -5 becomes the library default, 12 becomes 9, and 0
// (store without compressing) passes through.
int32_t clampLevel(int32_t level)
{
    if (level < 0) return Z_DEFAULT_COMPRESSION;
    return level > 9 ? 9 : level;
}

// An unknown flush value counts as no flush, so zlib is free to hold output back.
int zlibFlush(int32_t flush)
{
    switch (flush) {
    case ZLIB_RUN_FINISH: return Z_FINISH;
    case ZLIB_RUN_SYNC: return Z_SYNC_FLUSH;
    default: return Z_NO_FLUSH;
    }
}

}  // namespace

CextBytesCounter::~CextBytesCounter() = default;

// ---------------------------------------------------------------------------
// zlibm

void zlibm::release() { delete this; }

const char* zlibm::name() { return "zlib"; }

const char* zlibm::info(char* buffer)
{
    std::snprintf(buffer, moduleInfoBufferSize, "zlib general purpose compression library, version %s",
                  zlibVersion());
    return buffer;
}

int32_t zlibm::uncompress(void* dest, uint32_t* destLength, const void* source, uint32_t sourceLength)
{
    // zlib's length type can be wider than 32 bits, so it gets a local copy. It carries the
    // capacity of dest in and the number of bytes written out.
    uLongf len = *destLength;
    const int rc = ::uncompress(static_cast<Bytef*>(dest), &len, static_cast<const Bytef*>(source), sourceLength);
    *destLength = uint32_t(len);
    return rc;
}

int32_t zlibm::compress(void* dest, uint32_t* destLength, const void* source, uint32_t sourceLength,
                        int32_t level)
{
    uLongf len = *destLength;
    const int rc = ::compress2(static_cast<Bytef*>(dest), &len, static_cast<const Bytef*>(source), sourceLength,
                               clampLevel(level));
    *destLength = uint32_t(len);
    return rc;
}

z_stream_s* zlibm::createStream(bool deflate, int32_t level)
{
    // The zeroed struct matters: null zalloc and zfree make zlib use its own allocator, and
    // inflateInit_ looks at next_in, which must be set.
    z_stream* s = static_cast<z_stream*>(std::calloc(1, sizeof(z_stream)));
    if (!s) return nullptr;
    // The underscore functions are what zlib's init macros expand to; calling them directly lets
    // kZlibApiVersion be passed instead of the header's version.
    const int rc = deflate ? deflateInit_(s, clampLevel(level), kZlibApiVersion, int(sizeof(z_stream)))
                           : inflateInit_(s, kZlibApiVersion, int(sizeof(z_stream)));
    // A failed init leaves no zlib state behind, so freeing the struct is enough.
    if (rc != Z_OK) {
        std::free(s);
        return nullptr;
    }
    return s;
}

// The deflate flag must be the one given to createStream(), since it picks the matching end call.
// A null stream is accepted, which lets restart() call this before a first stream exists.
void zlibm::endStream(z_stream_s* stream, bool deflate)
{
    if (!stream) return;
    if (deflate)
        deflateEnd(stream);
    else
        inflateEnd(stream);
    std::free(stream);
}

int32_t zlibm::setInput(z_stream_s* stream, const void* data, uint32_t length)
{
    // zlib keeps this pointer and copies nothing here, so the data must stay in place until
    // pendingInput() reaches 0.
    stream->next_in = static_cast<Bytef*>(const_cast<void*>(data));
    stream->avail_in = length;
    return 1;
}

// Makes a single zlib call and returns the bytes it produced: with capacity 100 and 30 left over,
// 70. The caller has to loop while input or output remains.
uint32_t zlibm::run(z_stream_s* stream, bool deflate, void* output, uint32_t capacity, int32_t flush,
                    int32_t* result)
{
    stream->next_out = static_cast<Bytef*>(output);
    stream->avail_out = capacity;
    const int rc = deflate ? ::deflate(stream, zlibFlush(flush)) : ::inflate(stream, zlibFlush(flush));
    if (result) *result = rc;
    return capacity - stream->avail_out;
}

uint32_t zlibm::pendingInput(z_stream_s* stream) { return stream->avail_in; }

module* createZlibModule() { return new (std::nothrow) zlibm(); }

zlibm* attachedZlib()
{
    // Slot order is fixed, but a host fills its own table: make sure slot 8 holds ours.
    module* m = zlibModule();
    if (!m) return nullptr;
    const char* n = m->name();
    return (n && std::strcmp(n, "zlib") == 0) ? static_cast<zlibm*>(m) : nullptr;
}

// ---------------------------------------------------------------------------
// cext_szip

cext_szip::cext_szip(cext_object* source, int32_t mode, int32_t level)
    : cext_opipe_n<cext_object>(nullptr),
      m_stream(nullptr),
      m_zlib(attachedZlib()),
      m_start(0),
      m_mode(mode),
      m_level(level),
      m_finished(false),
      m_outputFull(false)
{
    // Without a source no stream exists yet. cext_sozip relies on this to handle its header first
    // and call setSource() itself.
    if (source) setSource(source);
}

cext_szip::~cext_szip()
{
    // A writer that was never closed still gets a complete stream.
    if (m_mode != MODE_READ && m_open && !m_finished) finish();
    // Must follow finish(), which still needs the stream.
    if (m_zlib) m_zlib->endStream(m_stream, m_mode != MODE_READ);
    m_stream = nullptr;
}

void cext_szip::setSource(cext_object* source)
{
    // Retaining before releasing keeps the object alive when the same source is set again.
    if (source) source->retain();
    if (m_source) m_source->release();
    m_source = source;
    // The compressed data may begin in the middle of the source, so rewinding goes to this offset
    // and not to 0.
    m_start = source ? source->tell() : 0;
    // The pipe base closes a filter made without a source; one that gets its source is open.
    if (source) m_open = 1;
    restart();
}

// Starts over at the first uncompressed byte with a new zlib stream. m_length is kept, so a length
// once learned survives a rewind; m_open is left alone too.
void cext_szip::restart()
{
    if (m_source && m_source->tell() != m_start) m_source->setPosition(m_start);
    if (m_zlib) {
        m_zlib->endStream(m_stream, m_mode != MODE_READ);
        m_stream = m_zlib->createStream(m_mode != MODE_READ, m_level);
    }
    m_position = 0;
    m_finished = false;
    m_outputFull = false;
}

void cext_szip::close()
{
    if (m_mode != MODE_READ && m_open && !m_finished) finish();
    m_open = 0;
}

// Loops because readChunk() may deliver less than asked. A short total means the data ended or the
// filter failed.
size_t cext_szip::read(void* buffer, size_t size)
{
    uint8_t* out = static_cast<uint8_t*>(buffer);
    size_t total = 0;
    while (isGood() && size > 0) {
        const size_t got = readChunk(out + total, size);
        if (got == 0) break;
        total += got;
        size -= got;
    }
    return total;
}

size_t cext_szip::readChunk(void* buffer, size_t size)
{
    if (!m_stream || !m_zlib || m_mode != MODE_READ || !m_source) {
        m_open = 0;
        return 0;
    }
    if (m_finished || size == 0) return 0;
    // zlib counts output space in 32 bits; read() asks again for the rest of a larger request.
    const uint32_t capacity = uint32_t(std::min<uint64_t>(size, 0xFFFFFFFFu));
    for (;;) {
        // zlib may still hold output from input it already took: drain that before asking the
        // source for more, and before deciding that the source has ended too early.
        bool sourceEnded = false;
        // After a full output zlib is asked once more without new input, since it may hold
        // output still. When that round turns out empty, the input must be fetched.
        const bool retryAfterFull = m_outputFull;
        if (m_zlib->pendingInput(m_stream) == 0 && !m_outputFull) {
            const size_t got = m_source->read(m_buffer, BUFFER_SIZE);
            if (got == 0)
                sourceEnded = true;
            else
                m_zlib->setInput(m_stream, m_buffer, uint32_t(got));
        }
        const uint32_t before = m_zlib->pendingInput(m_stream);
        int32_t rc = Z_OK;
        const uint32_t produced = m_zlib->run(m_stream, false, buffer, capacity, ZLIB_RUN_NO_FLUSH, &rc);
        // An exactly full buffer says nothing about whether zlib has more. If it had none, the
        // next round yields 0 bytes with Z_BUF_ERROR, this flag clears, and the loop goes on to
        // fetch input.
        m_outputFull = produced == capacity;
        m_position += produced;
        if (rc == Z_STREAM_END) {
            m_finished = true;
            m_outputFull = false;
            // The length header (cext_sozip) must agree with the data; otherwise the data is damaged.
            if (m_length >= 0 && uint64_t(m_length) != m_position)
                m_open = 0;
            else
                m_length = int64_t(m_position);
            return produced;
        }
        // Z_BUF_ERROR is not fatal: it says that no progress was possible with the present
        // buffers.
        if (rc != Z_OK && rc != Z_BUF_ERROR) {  // damaged data or no memory
            m_open = 0;
            return produced;
        }
        if (m_length >= 0 && m_position > uint64_t(m_length)) {  // more data than the header says
            m_open = 0;
            return produced;
        }
        if (produced > 0) return produced;
        // Input can be consumed without giving output, for example the stream header; the loop
        // then carries on with more input.
        const bool progressed = m_zlib->pendingInput(m_stream) != before;
        if (retryAfterFull && !sourceEnded && m_zlib->pendingInput(m_stream) == 0)
            continue;  // the drain found nothing: read more input (m_outputFull is clear now)
        if (sourceEnded || (!progressed && rc == Z_BUF_ERROR)) {
            // The source ended (or nothing moves) before the compressed data was complete.
            m_open = 0;
            return 0;
        }
    }
}

// Passes compressed bytes from m_buffer to the source. A short write counts as failure and closes
// the filter, because a gap would ruin the stream.
bool cext_szip::writeOut(uint32_t produced)
{
    if (produced == 0) return true;
    if (m_source->write(m_buffer, produced) == produced) return true;
    m_open = 0;
    return false;
}

// Returns size or 0, never a partial count; after a failure some compressed bytes may already be
// in the source. m_position moves only once all the input has been taken.
size_t cext_szip::write(const void* buffer, size_t size)
{
    if (!m_stream || !m_zlib || m_mode == MODE_READ || m_finished || !m_source || !isGood()) return 0;
    const uint8_t* in = static_cast<const uint8_t*>(buffer);
    size_t left = size;
    while (left > 0) {
        // zlib's input count is 32 bits wide, so large buffers go in pieces of at most 1 GiB; 2.5
        // GiB takes three rounds.
        const uint32_t piece = uint64_t(left) > 0x40000000u ? 0x40000000u : uint32_t(left);
        m_zlib->setInput(m_stream, in, piece);
        uint32_t produced;
        do {
            int32_t rc = Z_OK;
            produced = m_zlib->run(m_stream, true, m_buffer, BUFFER_SIZE, ZLIB_RUN_NO_FLUSH, &rc);
            if ((rc != Z_OK && rc != Z_BUF_ERROR) || !writeOut(produced)) {
                m_open = 0;
                return 0;
            }
        } while (produced == BUFFER_SIZE || m_zlib->pendingInput(m_stream) > 0);
        in += piece;
        left -= piece;
    }
    m_position += size;
    return size;
}

// A sync flush pushes out all pending output on a byte boundary, so a reader can decode everything
// written so far while the stream stays open for more.
void cext_szip::flush()
{
    if (!m_stream || !m_zlib || m_mode == MODE_READ || m_finished || !m_source || !isGood()) return;
    m_zlib->setInput(m_stream, nullptr, 0);
    uint32_t produced;
    do {
        int32_t rc = Z_OK;
        produced = m_zlib->run(m_stream, true, m_buffer, BUFFER_SIZE, ZLIB_RUN_SYNC, &rc);
        if ((rc != Z_OK && rc != Z_BUF_ERROR) || !writeOut(produced)) {
            m_open = 0;
            return;
        }
    } while (produced == BUFFER_SIZE);
    m_source->flush();
}

// Repeats Z_FINISH until zlib reports Z_STREAM_END, since the remaining output may exceed one
// buffer. The callers check m_finished first, as a finished stream must not be finished again.
bool cext_szip::finish()
{
    if (!m_stream || !m_zlib || !m_source || !isGood()) return false;
    m_zlib->setInput(m_stream, nullptr, 0);
    for (;;) {
        int32_t rc = Z_OK;
        const uint32_t produced = m_zlib->run(m_stream, true, m_buffer, BUFFER_SIZE, ZLIB_RUN_FINISH, &rc);
        // Written before rc is examined, because the round that ends the stream also carries its
        // last bytes.
        if (!writeOut(produced)) return false;
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            m_open = 0;
            return false;
        }
    }
    m_finished = true;
    m_length = int64_t(m_position);
    m_source->flush();
    return true;
}

// Inflating runs forward only, so going from 100 back to 40 restarts at 0 and reads 40 bytes
// again. Asking for the current position takes the same path. The result is false when the data
// ends before the target.
bool cext_szip::setPosition(uint64_t position)
{
    if (m_mode != MODE_READ) return position == m_position;  // a deflate writer cannot move
    if (position <= m_position) restart();
    if (position > m_position) skipByReading(position - m_position);
    return m_position == position;
}

uint64_t cext_szip::tell() { return m_position; }

uint64_t cext_szip::length()
{
    if (m_mode != MODE_READ) return m_position;
    if (m_length < 0) {
        // Read to the end once to learn it, then come back.
        const uint64_t old = m_position;
        skipByReading(~uint64_t(0));
        // A clean end has already set m_length in readChunk(); this covers a stream that broke
        // off, whose length is what could be read.
        if (m_length < 0) m_length = int64_t(m_position);
        setPosition(old);
    }
    return uint64_t(m_length);
}

// ---------------------------------------------------------------------------
// cext_sozip

cext_sozip::cext_sozip(cext_object* source, int32_t mode, int32_t level) : cext_szip(nullptr, mode, level)
{
    if (!source) return;
    if (mode == MODE_READ) {
        uint64_t length = 0;
        // A failed read or a value too large for the signed field leaves the length unknown, and
        // length() then finds it by reading.
        if (source->readU64(length) && m_length < 0 && length <= uint64_t(INT64_MAX)) m_length = int64_t(length);
    } else {
        source->writeU64(0);  // replaced by close()
    }
    // Comes after the header so that m_start lies just behind it: with a source at 0, m_start is
    // 8. restart() and close() depend on that.
    setSource(source);
}

cext_sozip::~cext_sozip()
{
    // cext_szip's destructor would only finish the stream; the length belongs to this class.
    if (m_mode != MODE_READ && m_open) close();
}

// Finishes the stream, then goes back to fill in the header. With m_start 8 and 1000 bytes
// written, the value 1000 goes to offset 0. The source must therefore be able to move backwards.
void cext_sozip::close()
{
    if (m_mode != MODE_READ && isGood() && !m_finished && finish()) {
        const uint64_t end = m_source->tell();
        if (!m_source->setPosition(m_start - 8) || !m_source->writeU64(m_position)) {
            m_open = 0;
        }
        // Leaves the source behind the compressed data, so whatever is written to it next does not
        // overwrite the stream.
        m_source->setPosition(end);
    }
    m_open = 0;
}

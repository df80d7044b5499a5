/*
 * Writes and reads size-prefixed chunks on a stream the caller owns. A writer's begin leaves a
 * zero size and remembers where it stands; after the data, end measures the distance, goes back to
 * fill in the size and returns to the end. Nested chunks need a writer each, ended innermost
 * first. Format errors and short transfers close the stream, so later calls see them through
 * isGood.
 */
#include "core/chunks.h"

#include "core/stream.h"

namespace {

// Width 0 means 8; anything outside 1..8 is not a width.
int32_t normaliseWidth(int32_t width) { return width == 0 ? 8 : width; }
bool validWidth(int32_t width) { return width >= 1 && width <= 8; }

// The low `width` bytes of the big-endian 64-bit form.
bool writeSize(cext_object* s, uint64_t size, int32_t width)
{
    uint8_t bytes[8];
    for (int k = 0; k < 8; ++k) bytes[k] = uint8_t(size >> (56 - 8 * k));
    // For size 0x1234 and width 2, the bytes sent are the last two, 0x12 and 0x34.
    if (s->write(bytes + 8 - width, size_t(width)) == size_t(width)) return true;
    s->close();
    return false;
}

}  // namespace

bool ChunkWriter::begin(cext_object* stream, uint32_t tag, int32_t width)
{
    m_stream = stream;
    m_width = normaliseWidth(width);
    m_sizePosition = 0;
    if (!stream) return false;
    if (!validWidth(m_width)) {
        stream->close();
        return false;
    }
    if (tag != 0 && !stream->writeU32(tag)) return false;
    m_sizePosition = stream->tell();
    return writeSize(stream, 0, m_width);
}

bool ChunkWriter::end()
{
    cext_object* s = m_stream;
    // The width is tested again because begin stores it even when it refuses it.
    if (!s || !validWidth(m_width) || !s->isGood()) return false;
    const uint64_t endPosition = s->tell();
    const uint64_t dataStart = m_sizePosition + uint64_t(m_width);
    if (endPosition < dataStart) {  // the stream cannot report where it is
        s->close();
        return false;
    }
    const uint64_t size = endPosition - dataStart;
    // For width 2 a size of 65536 leaves 1 after the shift and is refused. Width 8 skips the test,
    // as shifting a 64-bit value by 64 is undefined.
    if (m_width < 8 && (size >> (8 * m_width)) != 0) {
        s->close();
        return false;
    }
    if (!s->setPosition(m_sizePosition) || s->tell() != m_sizePosition) {
        s->close();
        return false;
    }
    const bool ok = writeSize(s, size, m_width);
    s->setPosition(endPosition);
    return ok && s->isGood();
}

bool ChunkReader::open(cext_object* stream, bool readTag, int32_t width)
{
    m_stream = stream;
    m_width = normaliseWidth(width);
    m_tag = 0;
    m_size = 0;
    m_dataPosition = 0;
    if (!stream) return false;
    if (!validWidth(m_width)) {
        stream->close();
        return false;
    }
    if (readTag) stream->readU32(m_tag);
    // The field is read into the tail, so the zeros in front make a narrow size a full 64-bit one.
    uint8_t bytes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    if (stream->isGood() && stream->read(bytes + 8 - m_width, size_t(m_width)) != size_t(m_width)) stream->close();
    if (!stream->isGood()) return false;
    for (int k = 0; k < 8; ++k) m_size = (m_size << 8) | bytes[k];
    m_dataPosition = stream->tell();
    return true;
}

uint64_t ChunkReader::endPosition() const
{
    const uint64_t end = m_dataPosition + m_size;
    // A sum smaller than its start has wrapped, which a damaged size can cause.
    return end < m_dataPosition ? ~uint64_t(0) : end;
}

bool ChunkReader::hasMore() const
{
    if (!m_stream || !m_stream->isGood()) return false;
    return m_stream->tell() < endPosition();
}

bool ChunkReader::skip()
{
    if (!m_stream) return false;
    return m_stream->setPosition(endPosition());
}

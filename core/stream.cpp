// cext_stream: everything above the two primitives read and write, and the positioning
// defaults of cext_object.
#include "core/floatbits.h"
#include "core/stream.h"

#include <cerrno>
#include <cstring>

#include "core/containers.h"
#include "core/halffloat.h"
#include "core/numtext.h"
#include "core/strings.h"

// ---------------------------------------------------------------------------
// Growable text buffers. The text is kept NUL-terminated; size counts the characters.

static void bufferClear(ByteBuffer& b)
{
    // Clearing sets only the size, so the old first character must be overwritten for the data to
    // read as an empty text.
    b.clear();
    if (b.data() && b.capacity() > 0)
        b.data()[0] = 0;
}

// Appends one character and keeps the text terminated; false when the buffer cannot grow.
static bool bufferPush(ByteBuffer& b, uint8_t c)
{
    // Two bytes are reserved, one for the character and one for the terminator, which lies just
    // past the counted size.
    if (!b.reserve(b.size() + 2) || !b.putByte(c))
        return false;
    b.data()[b.size()] = 0;
    return true;
}

// Makes sure the text is terminated, also when the buffer is still empty.
static void bufferTerminate(ByteBuffer& b)
{
    if (b.reserve(b.size() + 1))
        b.data()[b.size()] = 0;
}

// Cuts the text to its first n characters (n no more than the size).
static void bufferTruncate(ByteBuffer& b, size_t n)
{
    b.clear();
    b.grow(n);  // within the capacity: the characters stay where they are
    b.data()[n] = 0;
}

// ---------------------------------------------------------------------------
// Byte order

static void putBE(uint8_t* p, uint64_t v, int n)
{
    // Fills from the last byte backwards, lowest bits first: 0x0102 with n = 2 stores 02 in p[1],
    // then 01 in p[0]. Bits above n bytes are dropped.
    for (int i = n - 1; i >= 0; --i) {
        p[i] = uint8_t(v);
        v >>= 8;
    }
}

static void putLE(uint8_t* p, uint64_t v, int n)
{
    // Lowest byte first: 0x0102 with n = 2 becomes 02 01.
    for (int i = 0; i < n; ++i) {
        p[i] = uint8_t(v);
        v >>= 8;
    }
}

static uint64_t getBE(const uint8_t* p, int n)
{
    uint64_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    return v;
}

static uint64_t getLE(const uint8_t* p, int n)
{
    uint64_t v = 0;
    // Starts at the highest byte, which comes last in memory: 02 01 gives 0x02's neighbour 0x01
    // first, then 0x0102.
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// ---------------------------------------------------------------------------
// cext_stream

cext_stream::cext_stream()
    : m_open(1), m_lastLineEnd(0), m_bitByte(0), m_bitCount(0), m_separator(" "), m_lineEnd("\n")
{
}

cext_stream::~cext_stream() = default;

bool cext_stream::isGood() { return m_open != 0; }

void cext_stream::close() { m_open = 0; }

bool cext_stream::finish()
{
    // The state is taken after the flush, so that a failure while flushing counts, and before
    // close(), which clears the flag that isGood() reads.
    flush();
    const bool ok = isGood();
    close();
    // A failed stream leaves a non-zero errno, so a caller that reports errno has something to
    // show.
    if (!ok && errno == 0)
        errno = EIO;
    return ok;
}

bool cext_stream::fail()
{
    // Failure is sticky: nothing in this class sets the flag again after construction. The fixed
    // false result lets callers write "return fail()".
    m_open = 0;
    return false;
}

void cext_stream::setSeparatorText(const char* text) { m_separator = text ? text : ""; }

// Null becomes the empty text, for which writeLineEnd() writes nothing.
void cext_stream::setLineEndText(const char* text) { m_lineEnd = text ? text : ""; }

bool cext_stream::readExact(void* buffer, size_t n)
{
    uint8_t* p = static_cast<uint8_t*>(buffer);
    size_t got = 0;
    // A source may deliver less than asked without being at its end (sockets).
    while (got < n) {
        size_t r = read(p + got, n - got);
        // Zero means end or error. A count above the request cannot be right, and adding it would
        // carry got past n.
        if (r == 0 || r > n - got)
            break;
        got += r;
    }
    if (got < n) {
        std::memset(p, 0, n);  // a value that did not arrive reads as 0
        return fail();
    }
    return true;
}

bool cext_stream::writeExact(const void* buffer, size_t n)
{
    const uint8_t* p = static_cast<const uint8_t*>(buffer);
    size_t done = 0;
    // Partial writes are continued from where they stopped; a write that makes no progress fails
    // the stream instead of looping forever.
    while (done < n) {
        size_t w = write(p + done, n - done);
        if (w == 0 || w > n - done)
            return fail();
        done += w;
    }
    return true;
}

// Binary writers ------------------------------------------------------------

bool cext_stream::writeFloat(float v) { return writeU32(floatBits(v)); }
bool cext_stream::writeDouble(double v) { return writeU64(doubleBits(v)); }

bool cext_stream::writeBits(const CextBits& bits)
{
    // With at most 64 bits the shift below stays within 0 to 63, as a 64-bit value requires.
    const int n = bits.count > 64 ? 64 : bits.count;
    for (int i = n - 1; i >= 0; --i) {
        // Bits enter from the right, most significant first: value 5 with count 3 leaves 101 in
        // m_bitByte. An incomplete byte stays pending across calls until eight bits are gathered
        // or flushBits() pads it.
        m_bitByte = uint8_t((m_bitByte << 1) | ((bits.value >> i) & 1));
        if (++m_bitCount == 8) {
            putChar(m_bitByte);
            m_bitByte = 0;
            m_bitCount = 0;
        }
    }
    return isGood();
}

bool cext_stream::writeU64(uint64_t v)
{
    uint8_t b[8];
    putBE(b, v, 8);
    return writeExact(b, 8);
}

bool cext_stream::writeU32(uint32_t v)
{
    uint8_t b[4];
    putBE(b, v, 4);
    return writeExact(b, 4);
}

bool cext_stream::writeU16(uint16_t v)
{
    uint8_t b[2];
    putBE(b, v, 2);
    return writeExact(b, 2);
}

bool cext_stream::writeU8(uint8_t v) { return writeExact(&v, 1); }

bool cext_stream::writeU64LE(uint64_t v)
{
    uint8_t b[8];
    putLE(b, v, 8);
    return writeExact(b, 8);
}

bool cext_stream::writeU32LE(uint32_t v)
{
    uint8_t b[4];
    putLE(b, v, 4);
    return writeExact(b, 4);
}

bool cext_stream::writeU16LE(uint16_t v)
{
    uint8_t b[2];
    putLE(b, v, 2);
    return writeExact(b, 2);
}

bool cext_stream::writeI32LE(int32_t v) { return writeU32LE(uint32_t(v)); }
bool cext_stream::writeFloatLE(float v) { return writeU32LE(floatBits(v)); }
bool cext_stream::writeDoubleLE(double v) { return writeU64LE(doubleBits(v)); }
bool cext_stream::writeU8LE(uint8_t v) { return writeU8(v); }

bool cext_stream::writeString(const char* text, uint32_t alignment)
{
    // The terminator is counted and written too; a null text is stored as a single zero byte.
    const size_t n = text ? std::strlen(text) + 1 : 1;
    if (!writeExact(text ? text : "", n))
        return false;
    const uint32_t a = alignment ? alignment : 1;
    static const uint8_t zeros[16] = {};
    // Padding is measured from the start of this string, not from the stream position. With
    // alignment 4, "abcd" takes 5 bytes and gets 3 zeros, while "abc" takes 4 and gets none.
    size_t pad = (a - n % a) % a;
    while (pad > 0) {
        const size_t k = pad < sizeof zeros ? pad : sizeof zeros;
        if (!writeExact(zeros, k))
            return false;
        pad -= k;
    }
    return true;
}

// Text writers --------------------------------------------------------------

bool cext_stream::writeText(const char* text)
{
    // An empty text answers false without failing the stream. That is why the print functions and
    // writeSeparator() ignore this result and answer isGood().
    if (!text || !*text)
        return false;
    const size_t n = std::strlen(text);
    const size_t w = write(text, n);
    if (w != n)
        fail();  // a short text write is a failure, as for the binary writers
    return w > 0;
}

bool cext_stream::printCount(uint64_t v) { return printU64(v); }

bool cext_stream::printU64(uint64_t v)
{
    // Room to spare: the largest 64-bit value has 20 decimal digits.
    char buf[30];
    uint64_t counter = sizeof buf;
    formatUnsigned(v, buf, counter, 0, 10, false);
    writeText(buf);
    return isGood();
}

bool cext_stream::printU32(uint32_t v) { return printU64(v); }

bool cext_stream::printI32(int32_t v)
{
    char buf[30];
    uint64_t counter = sizeof buf;
    formatSigned(v, buf, counter, 0, 10);
    writeText(buf);
    return isGood();
}

// Only the value is printed, not the number of bits.
bool cext_stream::printBits(const CextBits& bits) { return printCount(bits.value); }

bool cext_stream::printDouble(double v, bool scientific, int decimals)
{
    char buf[30];
    uint64_t counter = sizeof buf;
    if (scientific)
        expToText(v, buf, counter, decimals, 2);
    else
        roundedToText(v, buf, counter, decimals, 0);
    writeText(buf);
    return isGood();
}

bool cext_stream::printFloat(float v, bool scientific, int decimals)
{
    return printDouble(double(v), scientific, decimals);
}

bool cext_stream::printVector(float x, float y, float z, bool scientific)
{
    // Separators go between the components only; none follows the third.
    printFloat(x, scientific, 5);
    writeSeparator();
    printFloat(y, scientific, 5);
    writeSeparator();
    printFloat(z, scientific, 5);
    return isGood();
}

bool cext_stream::writeSeparator()
{
    writeText(m_separator);
    return isGood();
}

bool cext_stream::writeLineEnd()
{
    writeText(m_lineEnd);
    return isGood();
}

// Binary readers ------------------------------------------------------------

bool cext_stream::readU64(uint64_t& v)
{
    uint8_t b[8];
    // The result can be ignored: on failure readExact() zeroes the bytes, so v becomes 0, and
    // clears the flag that isGood() answers. The other fixed-size readers rely on the same.
    readExact(b, 8);
    v = getBE(b, 8);
    return isGood();
}

bool cext_stream::readU32(uint32_t& v)
{
    uint8_t b[4];
    readExact(b, 4);
    v = uint32_t(getBE(b, 4));
    return isGood();
}

bool cext_stream::readU16(uint16_t& v)
{
    uint8_t b[2];
    readExact(b, 2);
    v = uint16_t(getBE(b, 2));
    return isGood();
}

bool cext_stream::readFloat(float& v)
{
    uint8_t b[4];
    readExact(b, 4);
    v = bitsFloat(uint32_t(getBE(b, 4)));
    return isGood();
}

bool cext_stream::readDouble(double& v)
{
    uint8_t b[8];
    readExact(b, 8);
    v = bitsDouble(getBE(b, 8));
    return isGood();
}

bool cext_stream::readU8(uint8_t& v)
{
    uint8_t b = 0;
    readExact(&b, 1);
    v = b;
    return isGood();
}

bool cext_stream::readU64LE(uint64_t& v)
{
    uint8_t b[8];
    readExact(b, 8);
    v = getLE(b, 8);
    return isGood();
}

bool cext_stream::readU32LE(uint32_t& v)
{
    uint8_t b[4];
    readExact(b, 4);
    v = uint32_t(getLE(b, 4));
    return isGood();
}

bool cext_stream::readU16LE(uint16_t& v)
{
    uint8_t b[2];
    readExact(b, 2);
    v = uint16_t(getLE(b, 2));
    return isGood();
}

bool cext_stream::readI32LE(int32_t& v)
{
    uint32_t u;
    // Assigns u even when the read fails, so the conversion below never sees an uninitialised
    // value.
    readU32LE(u);
    v = int32_t(u);
    return isGood();
}

bool cext_stream::readFloatLE(float& v)
{
    uint32_t u;
    readU32LE(u);
    v = bitsFloat(u);
    return isGood();
}

bool cext_stream::readDoubleLE(double& v)
{
    uint64_t u;
    readU64LE(u);
    v = bitsDouble(u);
    return isGood();
}

bool cext_stream::readByte(uint8_t& v) { return readU8(v); }

bool cext_stream::readBits(CextBits& bits)
{
    // On entry bits.count is the number of bits wanted; on return it is the number that arrived,
    // which is smaller if the stream ended.
    const int n = bits.count > 64 ? 64 : bits.count;
    bits.value = 0;
    bits.count = 0;
    for (int i = 0; i < n; ++i) {
        // While reading, m_bitCount holds the bits still unread in m_bitByte; while writing, it
        // holds the bits gathered so far. Both directions share these fields, so bit reads and bit
        // writes must not be mixed while a byte is unfinished.
        if (m_bitCount == 0) {
            const int c = getChar();
            if (c < 0)
                break;
            m_bitByte = uint8_t(c);
            m_bitCount = 8;
        }
        // Takes the top bit and shifts the rest up, the order in which writeBits() packs them.
        // From the byte 10100000 a count of 3 yields 101, which is 5.
        bits.value = (bits.value << 1) | ((m_bitByte >> 7) & 1);
        m_bitByte = uint8_t(m_bitByte << 1);
        --m_bitCount;
        ++bits.count;
    }
    return isGood();
}

// Strings and lines ---------------------------------------------------------

bool cext_stream::readString(char* buffer, size_t maximum, ByteBuffer* growable, uint32_t alignment)
{
    size_t consumed = 0;
    size_t stored = 0;
    bool ok = true;
    // The growable buffer takes precedence; the fixed buffer is used only without it.
    if (growable)
        bufferClear(*growable);
    for (;;) {
        const int c = getChar();
        if (c < 0) {
            ok = false;
            break;
        }
        // Counts every byte taken from the stream, the terminator included, whether or not it was
        // stored. Text beyond the maximum is dropped but still consumed, so the next item is found
        // in the right place.
        ++consumed;
        if (c == 0)
            break;
        if (growable)
            bufferPush(*growable, uint8_t(c));
        else if (buffer && stored < maximum)
            buffer[stored++] = char(c);
    }
    if (growable)
        bufferTerminate(*growable);
    else if (buffer)
        buffer[stored] = 0;
    // Without a terminating zero the read fails, but the characters received so far remain in the
    // buffer as a terminated text.
    if (!ok)
        return false;
    const uint32_t a = alignment ? alignment : 1;
    // Skips the padding that writeString() adds for the same alignment: after "abcd" and its zero,
    // 5 bytes, three more are read to reach 8.
    while (consumed % a) {
        if (getChar() < 0)
            return false;
        ++consumed;
    }
    return true;
}

uint8_t cext_stream::readToLineEnd(ByteBuffer& buffer, size_t maximum)
{
    bufferClear(buffer);
    for (;;) {
        const int c = getChar();
        if (c < 0) {
            bufferTerminate(buffer);
            return 0;
        }
        // The character that stops the line is consumed and not stored; the caller gets it as the
        // result. At the maximum this is the first character that did not fit, not a line end.
        if (c == '\r' || c == '\n' || buffer.size() >= maximum || !bufferPush(buffer, uint8_t(c))) {
            bufferTerminate(buffer);
            return uint8_t(c);
        }
    }
}

uint8_t cext_stream::readLine(ByteBuffer& buffer, size_t maximum)
{
    for (;;) {
        // For "a", CR, LF, "b" the first call returns "a" and remembers CR. The second call meets
        // LF with an empty buffer, drops it as the other half of the pair and goes on to read "b".
        const uint8_t t = readToLineEnd(buffer, maximum);
        if (t == 0) {
            // A last line that ends with the stream is still a line.
            if (buffer.size() > 0) {
                m_lastLineEnd = 0;
                return '\n';
            }
            return 0;
        }
        // Two equal line ends in a row are not a pair, so LF LF yields an empty line.
        const bool lineEnd = t == '\r' || t == '\n';
        if (lineEnd && buffer.size() == 0 && m_lastLineEnd != 0 && t != m_lastLineEnd) {
            // The second half of a CR LF or LF CR pair; the pair is complete, so nothing is
            // left to pair the next line end with.
            m_lastLineEnd = 0;
            continue;
        }
        // A line cut off by the maximum leaves nothing to pair, so a line end that follows it
        // counts as one of its own.
        m_lastLineEnd = lineEnd ? t : 0;
        return t;
    }
}

bool cext_stream::readLineString(OwnedString& out)
{
    ByteBuffer line;
    const bool ok = readLine(line, CEXT_NO_LIMIT) != 0;
    // An empty line and the end of the stream both give an empty text; only the result tells them
    // apart.
    if (ok)
        out.assign(line.size() ? reinterpret_cast<const char*>(line.data()) : "");
    else
        out.clear();
    return ok;
}

uint8_t cext_stream::readUntilAny(ByteBuffer& buffer, const char* const* delimiters, int count, size_t maximum)
{
    bufferClear(buffer);
    bufferTerminate(buffer);
    // With no room for a single character nothing is taken from the stream.
    if (maximum == 0)
        return CEXT_UNTIL_END;
    // A result is a delimiter's index or a status code. The limit keeps the indices below
    // CEXT_UNTIL_NO_MEMORY, so a match cannot be mistaken for it.
    if (count > CEXT_UNTIL_NO_MEMORY)
        count = CEXT_UNTIL_NO_MEMORY;
    while (isGood()) {
        const int c = getChar();
        if (c < 0)
            break;
        if (!bufferPush(buffer, uint8_t(c)))
            return CEXT_UNTIL_NO_MEMORY;
        // The text ends with a delimiter: the first in order wins, and it is cut off.
        for (int i = 0; i < count; ++i) {
            const char* d = delimiters ? delimiters[i] : nullptr;
            const size_t n = d ? std::strlen(d) : 0;
            // Null and empty delimiters never match, but they keep their place, so the indices of
            // the others do not shift.
            if (n == 0 || n > buffer.size())
                continue;
            // Compares the tail after each character, so a delimiter is found as soon as its last
            // character arrives. For "ab--" with "--" the buffer is cut back to "ab", and the
            // stream stands right after the delimiter.
            if (std::memcmp(buffer.data() + buffer.size() - n, d, n) == 0) {
                bufferTruncate(buffer, buffer.size() - n);
                return uint8_t(i);
            }
        }
        // Tested after the delimiters, so one that is completed exactly at the maximum is still
        // recognised.
        if (buffer.size() >= maximum)
            return CEXT_UNTIL_END;
    }
    return CEXT_UNTIL_END;
}

bool cext_stream::readUntil(ByteBuffer& buffer, const char* delimiter, size_t maximum)
{
    // Only index 0, the single delimiter, counts as success; the end of the stream, a full buffer
    // and a lack of memory all answer false.
    return readUntilAny(buffer, &delimiter, 1, maximum) == 0;
}

// Number text ---------------------------------------------------------------

static bool isNumberStart(int c) { return c == '-' || c == '.' || (c >= '0' && c <= '9'); }
static bool isNumberChar(int c) { return isNumberStart(c) || c == 'e' || c == 'E'; }

bool cext_stream::readNumberText(char* text, size_t limit)
{
    // The text is terminated from the start, so it is valid even when no number is found. The
    // array must hold limit + 1 characters.
    text[0] = 0;
    int c;
    // Skips whatever cannot start a number, such as separators, line ends or words. Reaching the
    // end here does fail the stream, through getChar().
    do {
        c = getChar();
        if (c < 0)
            return false;
    } while (!isNumberStart(c));
    size_t n = 0;
    text[n++] = char(c);
    while (n < limit) {
        // The end of the stream right after a number ends the number; it does not make
        // the number fail (the next read reports the end).
        uint8_t b;
        // Calls read() directly because getChar() would mark the stream as failed at its end.
        if (read(&b, 1) != 1)
            break;
        if (!isNumberChar(b))
            break;  // consumed
        text[n++] = char(b);
    }
    text[n] = 0;
    return isGood();
}

bool cext_stream::readU64Text(uint64_t& v)
{
    // 20 characters: the largest 64-bit value that printU64 writes has 20 digits.
    char text[21];
    const char* p = text;
    const bool ok = readNumberText(text, 20);
    v = ok ? parseUnsigned(&p, 10) : 0;
    return ok;
}

bool cext_stream::readCountText(uint64_t& v) { return readU64Text(v); }

bool cext_stream::readU32Text(uint32_t& v)
{
    uint64_t u;
    const bool ok = readU64Text(u);
    // Keeps the low 32 bits; a failed read arrives here as 0.
    v = uint32_t(u);
    return ok;
}

bool cext_stream::readI32Text(int32_t& v)
{
    char text[20];
    const char* p = text;
    const bool ok = readNumberText(text, 19);
    // The parsed value is narrowed through unsigned types, keeping its low 32 bits: -1 passes as
    // 0xFFFFFFFF and comes back as -1.
    v = ok ? int32_t(uint32_t(uint64_t(parseSigned(&p, 10)))) : 0;
    return ok;
}

bool cext_stream::readU16Text(uint16_t& v)
{
    int32_t i;
    // Goes through the signed reader, so both 65535 and -1 give 65535.
    const bool ok = readI32Text(i);
    v = uint16_t(uint32_t(i));
    return ok;
}

bool cext_stream::readU8Text(uint8_t& v)
{
    int32_t i;
    const bool ok = readI32Text(i);
    v = uint8_t(uint32_t(i));
    return ok;
}

bool cext_stream::readDoubleText(double& v)
{
    char text[30];
    const char* p = text;
    const bool ok = readNumberText(text, 29);
    v = ok ? parseDoubleSigned(&p) : 0.0;
    return ok;
}

bool cext_stream::readFloatText(float& v)
{
    double d;
    const bool ok = readDoubleText(d);
    v = float(d);
    return ok;
}

bool cext_stream::readVectorText(float xyz[3])
{
    // The single check at the end suffices because failure is sticky. A component whose text is
    // missing is set to 0, so all three are assigned in any case.
    readFloatText(xyz[0]);
    readFloatText(xyz[1]);
    readFloatText(xyz[2]);
    return isGood();
}

bool cext_stream::readBitsText(CextBits& bits)
{
    uint64_t v;
    const bool ok = readCountText(v);
    bits.value = v;
    // The text form does not carry the number of bits, so the count is set to the full width
    // whatever the caller had put there.
    bits.count = 64;
    return ok;
}

// Misc ----------------------------------------------------------------------

size_t cext_stream::readChunk(void*, size_t) { return 0; }

int cext_stream::reserved() { return 0; }

uint64_t cext_stream::skip(uint64_t count) { return skipByReading(count); }

uint64_t cext_stream::skipByReading(uint64_t count)
{
    uint8_t piece[32768];
    uint64_t done = 0;
    // Works for streams that cannot reposition, by reading and discarding pieces of at most 32768
    // bytes. A count of 40000 asks for 32768 and then 7232 if the first read is filled.
    while (done < count && isGood()) {
        const uint64_t left = count - done;
        const size_t want = left < sizeof piece ? size_t(left) : sizeof piece;
        const size_t got = read(piece, want);
        // Reaching the end is not a failure here; the caller sees it from a result smaller than
        // count.
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

// The defaults transfer nothing. Through them readExact() and writeExact() fail for any non-zero
// size, so a derived stream overrides the direction it supports.
size_t cext_stream::read(void*, size_t) { return 0; }
size_t cext_stream::write(const void*, size_t) { return 0; }

void cext_stream::flushBits()
{
    if (m_bitCount > 0) {
        // The bit reader takes bits from the top of each byte.
        putChar(uint8_t(m_bitByte << (8 - m_bitCount)));
        m_bitByte = 0;
        m_bitCount = 0;
    }
}

void cext_stream::flush() {}

int cext_stream::putChar(int c)
{
    const uint8_t b = uint8_t(c);
    // Answers 0 or -1, not the character written.
    if (write(&b, 1) != 1) {
        fail();
        return -1;
    }
    return 0;
}

int cext_stream::getChar()
{
    uint8_t b;
    // The byte comes back as 0 to 255, so -1 is unambiguous. Reaching the end also fails the
    // stream, and later isGood() calls answer false.
    if (read(&b, 1) != 1) {
        fail();
        return -1;
    }
    return b;
}

// Serialisation -------------------------------------------------------------

static bool isWrite(uint32_t f) { return (f & CextSerialize::Write) != 0; }
static bool isBinary(uint32_t f) { return (f & CextSerialize::Binary) != 0; }
static bool isLE(uint32_t f) { return (f & CextSerialize::LittleEndian) != 0; }

bool cext_stream::serializeU8(uint8_t& v, uint32_t flags)
{
    // The serialize functions share one pattern: the flags choose the direction, then binary or
    // text, then the byte order. In text form each value is followed by a separator, and the
    // number reader consumes one character after the digits.
    if (isWrite(flags)) {
        if (isBinary(flags))
            return isLE(flags) ? writeU8LE(v) : writeU8(v);
        // Printed as a number, not as a character: the byte 65 is written as the digits 65.
        printI32(v);
        return writeSeparator();
    }
    if (isBinary(flags))
        return isLE(flags) ? readByte(v) : readU8(v);
    return readU8Text(v);
}

bool cext_stream::serializeU16(uint16_t& v, uint32_t flags)
{
    if (isWrite(flags)) {
        if (isBinary(flags))
            return isLE(flags) ? writeU16LE(v) : writeU16(v);
        printI32(v);
        return writeSeparator();
    }
    if (isBinary(flags))
        return isLE(flags) ? readU16LE(v) : readU16(v);
    return readU16Text(v);
}

bool cext_stream::serializeU32(uint32_t& v, uint32_t flags)
{
    if (isWrite(flags)) {
        if (isBinary(flags))
            return isLE(flags) ? writeU32LE(v) : writeU32(v);
        printU32(v);
        return writeSeparator();
    }
    if (isBinary(flags))
        return isLE(flags) ? readU32LE(v) : readU32(v);
    return readU32Text(v);
}

bool cext_stream::serializeI32(int32_t& v, uint32_t flags)
{
    if (isWrite(flags)) {
        if (isBinary(flags))
            return isLE(flags) ? writeI32LE(v) : writeU32(uint32_t(v));
        printI32(v);
        return writeSeparator();
    }
    if (isBinary(flags)) {
        if (isLE(flags))
            return readI32LE(v);
        uint32_t u;
        const bool ok = readU32(u);
        v = int32_t(u);
        return ok;
    }
    return readI32Text(v);
}

bool cext_stream::serializeU64(uint64_t& v, uint32_t flags)
{
    if (isWrite(flags)) {
        if (isBinary(flags))
            return isLE(flags) ? writeU64LE(v) : writeU64(v);
        printU64(v);
        return writeSeparator();
    }
    if (isBinary(flags))
        return isLE(flags) ? readU64LE(v) : readU64(v);
    return readU64Text(v);
}

bool cext_stream::serializeBits(CextBits& bits, uint32_t flags)
{
    // The byte order flag plays no part, as bits are always packed from the top of each byte.
    if (isWrite(flags)) {
        if (isBinary(flags))
            return writeBits(bits);
        printBits(bits);
        return writeSeparator();
    }
    if (isBinary(flags))
        return readBits(bits);
    return readBitsText(bits);
}

bool cext_stream::serializeFloatNative(float& v, uint32_t flags)
{
    if (isWrite(flags)) {
        if (isBinary(flags))
            return isLE(flags) ? writeFloatLE(v) : writeFloat(v);
        printFloat(v, true, 5);
        return writeSeparator();
    }
    if (isBinary(flags))
        return isLE(flags) ? readFloatLE(v) : readFloat(v);
    return readFloatText(v);
}

bool cext_stream::serializeDoubleNative(double& v, uint32_t flags)
{
    if (isWrite(flags)) {
        if (isBinary(flags))
            return isLE(flags) ? writeDoubleLE(v) : writeDouble(v);
        printDouble(v, true, 8);
        return writeSeparator();
    }
    if (isBinary(flags))
        return isLE(flags) ? readDoubleLE(v) : readDouble(v);
    return readDoubleText(v);
}

// [0, 1]; NaN counts as 0 so that the scaled value always fits its integer.
static float clampUnit(float x)
{
    // Written as a negated comparison because every comparison with NaN is false; "x <= 0" would
    // let NaN through.
    if (!(x > 0.0f))
        return 0.0f;
    return x > 1.0f ? 1.0f : x;
}

bool cext_stream::serializeFloat(float& v, uint32_t flags)
{
    const bool writing = isWrite(flags);
    // The storage field selects a compact form for the value; the same flags then choose
    // direction, binary or text for the integer that stands for it.
    const uint32_t storage = (flags & CextSerialize::StorageMask) >> CextSerialize::StorageShift;
    switch (storage) {
    case CextSerialize::Unorm32: {
        // Computed in double, since float cannot hold 4294967295 and would round it up to 2^32,
        // out of range for the cast. Adding 0.5 rounds to nearest: 1.0 gives 4294967295.5, cut to
        // 4294967295.
        uint32_t u = writing ? uint32_t(double(clampUnit(v)) * 4294967295.0 + 0.5) : 0;
        const bool ok = serializeU32(u, flags);
        // The inverse of the write: 2^32 - 1 stands for 1.0 both ways.
        v = float(double(u) / 4294967295.0);
        return ok;
    }
    case CextSerialize::Unorm16: {
        // Rounds to the nearest step: 0.5 becomes 32767.5 + 0.5 = 32768.
        uint16_t u = writing ? uint16_t(clampUnit(v) * 65535.0f + 0.5f) : 0;
        const bool ok = serializeU16(u, flags);
        // Also runs after a write, so the caller's value becomes what a reader will get: 0.5 turns
        // into 32768 / 65535, slightly above it. The other compact forms do the same.
        v = float(u) / 65535.0f;
        return ok;
    }
    case CextSerialize::Unorm8: {
        uint8_t u = writing ? uint8_t(clampUnit(v) * 255.0f + 0.5f) : 0;
        const bool ok = serializeU8(u, flags);
        v = float(u) / 255.0f;
        return ok;
    }
    case CextSerialize::Unorm4:
    case CextSerialize::Unorm2:
    case CextSerialize::Unorm1: {
        const uint8_t n = storage == CextSerialize::Unorm4 ? 4 : storage == CextSerialize::Unorm2 ? 2 : 1;
        // The largest value of n bits: 15, 3 or 1. With 4 bits, 0.5 is stored as 8 and comes back
        // as 8 / 15, about 0.533.
        const float top = float((1u << n) - 1);
        CextBits b;
        b.value = writing ? uint64_t(clampUnit(v) * top + 0.5f) : 0;
        // Tells readBits() how many bits to take when reading binary data, and writeBits() how
        // many to emit.
        b.count = n;
        const bool ok = serializeBits(b, flags);
        v = float(b.value) / top;
        return ok;
    }
    case CextSerialize::Half: {
        uint16_t h = writing ? floatToHalf(v) : 0;
        const bool ok = serializeU16(h, flags);
        v = halfToFloat(h);
        return ok;
    }
    default:
        // Storage value 0, and any value without a case above, uses the plain float form.
        return serializeFloatNative(v, flags);
    }
}

bool cext_stream::serializeDouble(double& v, uint32_t flags)
{
    if ((flags & CextSerialize::StorageMask) == 0)
        return serializeDoubleNative(v, flags);
    // A compact form passes through float, so the caller's double is reduced to what that form can
    // hold, on writing as well.
    float f = float(v);
    const bool ok = serializeFloat(f, flags);
    v = double(f);
    return ok;
}

// ---------------------------------------------------------------------------
// cext_object

cext_object::cext_object() = default;
cext_object::~cext_object() = default;

uint64_t cext_object::skip(uint64_t count)
{
    const uint64_t old = tell();
    setPosition(old + count);
    // The distance is measured, not assumed: if setPosition() refuses or stops early, the result
    // is the part really moved, and 0 if the position did not advance.
    const uint64_t now = tell();
    return now > old ? now - old : 0;
}

// Refuses by default, so seek() answers -1 for every target until a derived class overrides this.
bool cext_object::setPosition(uint64_t) { return false; }
// The C runtime's meaning of the origins on top of tell, length and
// setPosition; a target before the start or past 2^63 fails.
int cext_object::seek(int64_t offset, int origin)
{
    uint64_t base;
    switch (origin) {
    case CEXT_SEEK_SET: base = 0; break;
    case CEXT_SEEK_CUR: base = tell(); break;
    case CEXT_SEEK_END: base = length(); break;
    default: return -1;
    }
    // Ensures that the base converts to a non-negative signed value, which the range test below
    // relies on.
    if (base > uint64_t(INT64_MAX)) return -1;
    const int64_t b = int64_t(base);
    // Tests the range without forming the sum, which could overflow. With a base of 100, an offset
    // of -100 reaches the start and is accepted, while -101 fails.
    if (offset < 0 ? offset < -b : offset > INT64_MAX - b) return -1;
    return setPosition(uint64_t(b + offset)) ? 0 : -1;
}
uint64_t cext_object::tell() { return 0; }
uint64_t cext_object::length() { return 0; }

// ---------------------------------------------------------------------------

void cextDisposeStream(cext_stream* stream)
{
    if (!stream)
        return;
    // Another holder still counts it: that holder's release closes and deletes it.
    if (stream->useCount() > 0)
        return;
    // Closed explicitly, as the destructor of cext_stream does not call close().
    stream->close();
    delete stream;
}

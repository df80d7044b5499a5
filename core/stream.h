// Byte streams: cext_stream is the interface every file, memory block, read buffer, socket,
// network transfer, scrambler and deflate filter implements; cext_object adds positioning.
//
// Conventions
// - Two primitives, read and write, carry every byte; everything else (typed binary values in
//   big- and little-endian order, number and line text, bit fields, serialisation) is built on
//   them in this base class. The plain integer and real writers/readers are big-endian; the
//   "LE" forms are little-endian.
// - Failure is reported by clearing the stream's open (good) flag. Callers group reads and test
//   isGood() afterwards. A short binary read or write closes the stream; getChar/putChar answer
//   -1 and close it. After that every operation still runs but reports failure.
// - Streams are counted autoobjects. A new stream has count 0; holders that keep it count it.
//   cextDisposeStream() is the one way to get rid of a stream that was handed out uncounted.
// - Local paths are UTF-8; positions and lengths are 64-bit.
// - No operation throws.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "core/autoobject.h"

class cextWriteQuota;

class OwnedString;
struct ByteBuffer;
class PGTextStream;

// A bit field for writeBits/readBits/serializeBits: the low `count` bits of `value`.
struct CextBits {
    uint64_t value;
    uint8_t count;
};

// The flags word of the serialise operations.
namespace CextSerialize {
constexpr uint32_t Write = 0x1;         // clear: read
constexpr uint32_t Binary = 0x2;        // clear: text
constexpr uint32_t LittleEndian = 0x4;  // binary only; clear: big-endian
constexpr uint32_t StorageShift = 4;    // bits 4-7: how serializeFloat/serializeDouble store a real
constexpr uint32_t StorageMask = 0xF0;

// Storage codes of reals (bits 4-7). 0, 1 and 9-15 keep the native value.
enum Storage : uint32_t {
    Native = 0,
    Float = 1,    // serializeDouble narrows to 4 bytes
    Unorm32 = 2,  // [0,1] quantised to an unsigned 32-bit integer
    Unorm16 = 3,
    Unorm8 = 4,
    Unorm4 = 5,  // 4-bit field
    Unorm2 = 6,  // 2-bit field
    Unorm1 = 7,  // 1-bit field
    Half = 8,    // IEEE 754 binary16
};
constexpr uint32_t storage(uint32_t code) { return (code & 0xF) << StorageShift; }
}  // namespace CextSerialize

// readUntilAny results besides a delimiter index.
constexpr uint8_t CEXT_UNTIL_NO_MEMORY = 254;
constexpr uint8_t CEXT_UNTIL_END = 255;  // maximum reached or stream ended

// Unlimited length for the line readers.
constexpr size_t CEXT_NO_LIMIT = ~size_t(0);

class cext_stream : public autoobject {
public:
    cext_stream();
    ~cext_stream() override;

    cext_stream(const cext_stream&) = delete;
    cext_stream& operator=(const cext_stream&) = delete;

    // State.
    virtual bool isGood();
    virtual void close();
    // Ends a stream that was written: flushes, closes and answers whether every byte reached
    // its destination (errno says why not). A stream that replaces a file puts it in place
    // only here; close() alone leaves the old file as it was.
    virtual bool finish();

    // Binary writers: true when every byte was written, else the stream is closed and false.
    virtual bool writeFloat(float v);
    virtual bool writeDouble(double v);
    virtual bool writeBits(const CextBits& bits);  // low bits, most significant first
    virtual bool writeU64(uint64_t v);
    virtual bool writeU32(uint32_t v);
    virtual bool writeU16(uint16_t v);
    virtual bool writeU8(uint8_t v);
    virtual bool writeU64LE(uint64_t v);
    virtual bool writeU32LE(uint32_t v);
    virtual bool writeU16LE(uint16_t v);
    virtual bool writeI32LE(int32_t v);
    virtual bool writeFloatLE(float v);
    virtual bool writeDoubleLE(double v);
    virtual bool writeU8LE(uint8_t v);
    // The characters, a 0 byte, then 0 bytes up to a multiple of `alignment` (0 or 1: none).
    virtual bool writeString(const char* text, uint32_t alignment);

    // Text writers: answer isGood() after writing.
    virtual bool printCount(uint64_t v);
    virtual bool writeText(const char* text);  // true when at least one byte was written
    virtual bool printVector(float x, float y, float z, bool scientific);
    // At most `decimals` fraction digits, trailing zeros dropped; `scientific` switches to
    // mantissa-e-exponent form when the decimal exponent lies outside -2..2.
    virtual bool printDouble(double v, bool scientific, int decimals);
    virtual bool printFloat(float v, bool scientific, int decimals);
    virtual bool printBits(const CextBits& bits);
    virtual bool printU64(uint64_t v);
    virtual bool printU32(uint32_t v);
    virtual bool printI32(int32_t v);
    virtual bool writeSeparator();
    virtual bool writeLineEnd();

    // Readers. Fixed-width binary readers answer isGood(); a short read closes the stream and
    // leaves the output 0.
    // readString: up to and including a 0 byte, then the padding to `alignment`. With `growable`
    // the text goes there (terminated), else into `buffer`, which holds maximum + 1 bytes;
    // characters beyond the maximum are consumed and dropped.
    virtual bool readString(char* buffer, size_t maximum, ByteBuffer* growable, uint32_t alignment);
    virtual bool readBits(CextBits& bits);  // reads bits.count bits
    virtual bool readU64(uint64_t& v);
    virtual bool readU16(uint16_t& v);
    virtual bool readU32(uint32_t& v);
    virtual bool readFloat(float& v);
    virtual bool readDouble(double& v);
    virtual bool readU8(uint8_t& v);
    virtual bool readU64LE(uint64_t& v);
    virtual bool readU32LE(uint32_t& v);
    virtual bool readU16LE(uint16_t& v);
    virtual bool readI32LE(int32_t& v);
    virtual bool readFloatLE(float& v);
    virtual bool readDoubleLE(double& v);
    virtual bool readByte(uint8_t& v);

    // Line and delimiter readers. Buffers hold NUL-terminated text; ByteBuffer::size counts the
    // characters without the NUL.
    virtual bool readLineString(OwnedString& out);
    // One line without its line end. CR, LF, CR LF and LF CR each end a line. Answers the
    // terminator (CR or LF; LF for a last line that ends with the stream), 0 when no line
    // could be read.
    virtual uint8_t readLine(ByteBuffer& buffer, size_t maximum);
    virtual bool readUntil(ByteBuffer& buffer, const char* delimiter, size_t maximum);
    // Reads until the text ends with one of the delimiters (tested in order) and answers its
    // index; the delimiter is not kept in the buffer. CEXT_UNTIL_NO_MEMORY when the buffer
    // cannot grow, CEXT_UNTIL_END when the maximum was reached or the stream ended.
    virtual uint8_t readUntilAny(ByteBuffer& buffer, const char* const* delimiters, int count, size_t maximum);
    // Characters up to CR or LF (not stored) or until `maximum` are stored (the character read
    // after them is dropped). Answers the last character read, 0 when the stream failed.
    virtual uint8_t readToLineEnd(ByteBuffer& buffer, size_t maximum);

    // Number text readers: skip to '-', '.' or a digit, collect the number and consume the
    // character that ends it. False when no number could be read.
    virtual bool readVectorText(float xyz[3]);
    virtual bool readBitsText(CextBits& bits);  // whole number, count 64
    virtual bool readU64Text(uint64_t& v);
    virtual bool readU32Text(uint32_t& v);
    virtual bool readU16Text(uint16_t& v);
    virtual bool readI32Text(int32_t& v);
    virtual bool readFloatText(float& v);
    virtual bool readDoubleText(double& v);
    virtual bool readU8Text(uint8_t& v);
    virtual bool readCountText(uint64_t& v);

    virtual size_t readChunk(void* buffer, size_t size);  // 0 except for inflating filters
    virtual int reserved();
    virtual uint64_t skip(uint64_t count);
    virtual uint64_t skipByReading(uint64_t count);

    // The primitives.
    virtual size_t read(void* buffer, size_t size);
    virtual size_t write(const void* buffer, size_t size);

    // Writes a partly filled bit byte, its bits moved to the top so that readBits gets them back.
    virtual void flushBits();
    virtual void flush();
    virtual int putChar(int c);  // 0, or -1 after closing the stream
    virtual int getChar();       // 0..255, or -1 after closing the stream

    // Serialise one value under a flags word (CextSerialize); the result is the underlying
    // writer's or reader's.
    virtual bool serializeBits(CextBits& bits, uint32_t flags);
    virtual bool serializeU64(uint64_t& v, uint32_t flags);
    virtual bool serializeU32(uint32_t& v, uint32_t flags);
    virtual bool serializeI32(int32_t& v, uint32_t flags);
    virtual bool serializeFloat(float& v, uint32_t flags);    // with storage conversion
    virtual bool serializeDouble(double& v, uint32_t flags);  // with storage conversion
    bool serializeU8(uint8_t& v, uint32_t flags);
    bool serializeU16(uint16_t& v, uint32_t flags);
    bool serializeFloatNative(float& v, uint32_t flags);
    bool serializeDoubleNative(double& v, uint32_t flags);

    // The texts that writeSeparator and writeLineEnd write (not owned; must outlive the stream).
    const char* separatorText() const { return m_separator; }
    const char* lineEndText() const { return m_lineEnd; }
    void setSeparatorText(const char* text);
    void setLineEndText(const char* text);
    uint8_t lastLineEnd() const { return m_lastLineEnd; }
    bool isOpenFlagSet() const { return m_open != 0; }

protected:
    // Closes the stream and answers false; the failure path of every writer.
    bool fail();
    // Reads exactly n bytes or closes the stream (and zeroes the bytes that did not arrive).
    bool readExact(void* buffer, size_t n);
    bool writeExact(const void* buffer, size_t n);
    // Number text of at most `limit` characters into text (limit + 1 bytes); false when none.
    bool readNumberText(char* text, size_t limit);

    uint8_t m_open;
    uint8_t m_lastLineEnd;
    uint8_t m_bitByte;
    uint8_t m_bitCount;
    const char* m_separator;
    const char* m_lineEnd;
};

// Origins of cext_object::seek, with the C runtime's meaning.
constexpr int CEXT_SEEK_SET = 0;
constexpr int CEXT_SEEK_CUR = 1;
constexpr int CEXT_SEEK_END = 2;

class cext_object : public cext_stream {
public:
    cext_object();
    ~cext_object() override;

    uint64_t skip(uint64_t count) override;

    virtual bool setPosition(uint64_t position);  // true on success
    virtual int seek(int64_t offset, int origin);  // 0 on success, as the C runtime's seek
    virtual uint64_t tell();
    virtual uint64_t length();
};

// Closes a stream that was handed out uncounted (the file calls' close) and deletes it, unless
// another holder still counts it: then the last holder's release finishes it.
void cextDisposeStream(cext_stream* stream);

// Open modes of local files.
constexpr int CEXT_MODE_READ = 1;    // "rb"
constexpr int CEXT_MODE_WRITE = 2;   // "wb"
constexpr int CEXT_MODE_APPEND = 6;  // "ab"
// "sb": a save that replaces the file only when it is complete. The bytes go to a new file
// beside the target, which finish() renames over it; close() without finish(), or a failed
// finish(), removes that file and leaves the old one. A target that is no regular file (a
// device such as /dev/full, a pipe) is written in place, and so is one whose folder refuses
// new files; one the user may not write fails to open. Names that are not local files take
// it as "wb".
constexpr int CEXT_MODE_REPLACE = 10;

// A local file through the C runtime. Owned files are closed by close() and the destructor;
// a borrowed file (the console) is never closed.
class cextStdioFile : public cext_object {
public:
    // UTF-8 path; isGood() false when it failed. With `holdOverwrite`, a file
    // opened to be written over from its start keeps its bytes until
    // beginOverwrite() (its opener first looks at what it opened).
    cextStdioFile(const char* path, int mode, bool holdOverwrite = false);
    // Opens `confined`, an absolute name without links or "..": its folder is
    // reached with no link followed and held open, the file is opened from it
    // without following a link (created only as a new file), a replacing
    // save's new file is made and renamed in that same folder. Only a regular
    // file is opened (a read does not wait on a FIFO); see problem().
    struct Confined {};
    cextStdioFile(const char* confined, int mode, bool holdOverwrite, Confined);
    cextStdioFile(FILE* file, bool owned);
    ~cextStdioFile() override;

    bool isGood() override;
    void close() override;
    bool finish() override;
    size_t read(void* buffer, size_t size) override;
    size_t write(const void* buffer, size_t size) override;
    void flush() override;
    bool setPosition(uint64_t position) override;
    int seek(int64_t offset, int origin) override;
    uint64_t tell() override;
    uint64_t length() override;

    FILE* file() const { return m_file; }
    // Why a confined open failed when the name reached no file it may use:
    // "it is not a regular file", or a link put in the name's (or a
    // folder's) place after the check; empty otherwise.
    const std::string& problem() const { return m_problem; }
    // Whether this open made the file (a new name).
    bool created() const { return m_created; }
    // What is written from now on counts against `quota` (null: nothing);
    // a write past it fails whole (EDQUOT). `name` is the file's for the refusal.
    void setQuota(std::shared_ptr<cextWriteQuota> quota, const char* name);
    // The new file of a replacing save until finish() or close(), else null.
    const char* pendingPath() const { return m_pending; }
    // Cuts a file held by `holdOverwrite` to nothing (and takes its exec
    // bits); false, with the stream closed, when that failed.
    bool beginOverwrite();

private:
    bool openReplacing(const char* path);
    void openOverwriting(const char* path);
    // The confined opens (see the constructor); each leaves m_file null on failure.
    void openConfined(const char* path, int mode);
    bool openConfinedReplacing();
    void finishOpen(int entry, bool holdOverwrite);
    bool openPending(int dirFd, const std::string& prefix, const std::string& base, const struct stat* old,
                     const std::string& target);
    void openConfinedInPlace(int mode);
    // Takes a descriptor that a confined open reached: only a regular file,
    // made blocking again, as m_file; closes it otherwise.
    bool adoptRegular(int fd, const char* fileMode);
    // Closes the file; false when the C runtime reports a lost byte.
    // Flushes and closes the file; `keep`: a replacing file is also synced
    // to the disk first (it is about to take its target's place).
    bool closeFile(bool keep);
    void dropPending();

    FILE* m_file;
    bool m_owned;
    char* m_pending;  // malloc'ed: the new file beside the target
    char* m_target;   // malloc'ed: the file it replaces
    bool m_overwritePending = false;
    // A confined open: the held folder and the file's name in it.
    int m_dir = -1;
    std::string m_base;
    std::string m_problem;
    bool m_created = false;
    std::shared_ptr<cextWriteQuota> m_quota;
    std::string m_quotaName;
};

// A memory block, borrowed or owned, that grows on write (a borrowed block is left unchanged
// once the stream has to grow, and never freed).
class cext_ram : public cext_object {
public:
    cext_ram();                                          // empty, grows on write
    cext_ram(void* block, size_t size, bool owned = false);  // owned blocks come from malloc
    ~cext_ram() override;

    size_t read(void* buffer, size_t size) override;
    size_t write(const void* buffer, size_t size) override;
    bool setPosition(uint64_t position) override;
    int seek(int64_t offset, int origin) override;
    uint64_t tell() override;
    uint64_t length() override;

    const uint8_t* data() const { return m_block; }
    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    bool ownsBlock() const { return m_owned; }

protected:
    // A borrowed block that must not be written (a C string): the first write copies it.
    void markReadOnly() { m_readOnly = true; }

private:
    bool growFor(uint64_t end);

    uint8_t* m_block;
    uint64_t m_position;
    size_t m_size;
    size_t m_capacity;
    bool m_owned;
    bool m_readOnly;
};

// A memory stream over a C string (borrowed, never written in place) whose binary integer and
// real operations use their text forms.
class cext_text_string : public cext_ram {
public:
    explicit cext_text_string(const char* text);

    bool writeFloat(float v) override;   // printFloat (v, true, 5)
    bool writeU64(uint64_t v) override;  // printU64
    bool writeU32(uint32_t v) override;  // printI32
    bool readU64(uint64_t& v) override;  // readU64Text
    bool readU32(uint32_t& v) override;  // readI32Text
    bool readFloat(float& v) override;   // readFloatText
};

// A read buffer in front of another stream (counted while held).
class cextBuffered : public cext_object {
public:
    // setPosition, seek, tell and length reach the source when it is a cext_object.
    cextBuffered(cext_stream* source, size_t bufferSize);
    cextBuffered(cext_object* source, size_t bufferSize);
    ~cextBuffered() override;

    bool isGood() override;
    size_t read(void* buffer, size_t size) override;
    size_t write(const void* buffer, size_t size) override;  // writes nothing
    bool setPosition(uint64_t position) override;
    int seek(int64_t offset, int origin) override;
    uint64_t tell() override;
    uint64_t length() override;

    cext_stream* source() const { return m_source; }

private:
    cext_stream* m_source;
    cext_object* m_seekable;  // the source when it can be positioned, else null
    uint8_t* m_buffer;
    size_t m_bufferSize;
    size_t m_filled;    // bytes in the buffer
    size_t m_consumed;  // of those, handed out
};

// A pass-through filter over another object (counted while held): read, write, flush, seek and
// tell go to the source. Base of the scrambler and deflate filters.
template <class T>
class cext_opipe_n : public cext_object {
public:
    explicit cext_opipe_n(T* source);
    ~cext_opipe_n() override;

    bool isGood() override;
    size_t read(void* buffer, size_t size) override;
    size_t write(const void* buffer, size_t size) override;
    void flush() override;
    bool setPosition(uint64_t position) override;
    int seek(int64_t offset, int origin) override;
    uint64_t tell() override;
    uint64_t length() override;

    T* source() const { return m_source; }

protected:
    T* m_source;
};
extern template class cext_opipe_n<cext_object>;

// A byte view of a text stream (counted while held). Writing turns CR and LF into line ends
// (CR LF and LF CR are one); reading delivers the text stream's input lines, each followed by
// the line-end text. Both stop when the text stream reports an interrupt. Cannot seek.
class cext_pgtext_wrapper : public cext_stream {
public:
    cext_pgtext_wrapper(PGTextStream* text, const char* lineEnd);
    ~cext_pgtext_wrapper() override;

    bool isGood() override;
    void close() override;
    size_t read(void* buffer, size_t size) override;
    size_t write(const void* buffer, size_t size) override;

private:
    void releaseText();

    PGTextStream* m_text;
    const char* m_viewLineEnd;
    char* m_line;          // pending input line with its line end (malloc), or null
    size_t m_lineLength;
    size_t m_linePos;
    uint8_t m_lastWritten;  // the CR or LF that ended the last written line, else 0
};

// Statement writers: a host writes one script statement (the command keyword,
// its fixed keywords and its values in prototype order) into a command buffer
// and submits it with parse(). CommandBinaryBuffer writes the binary command
// stream of abi/binarycells.h; CommandTextBuffer writes the same statement
// as quick text (or expression text) for hosts that want readable scripts.
//
// Errors: an engine's non-zero parse result is stored and reported once
// through onError; from then on every statement of the buffer is discarded
// (a host that wants to go on makes a new buffer). A value the writer cannot
// encode (an empty symbol name, a vector of more than four components, axes
// with a row count other than 0, 2 or 3) or a failed allocation refuses the
// statement the same way, with the codes below, so nothing malformed reaches
// the engine.
#ifndef ZORV_CLIENT_COMMANDBUFFER_H
#define ZORV_CLIENT_COMMANDBUFFER_H

#include <stddef.h>
#include <stdint.h>

#include "core/containers.h"
#include "abi/libraryhost.h"

namespace Zorv {

class Symbol;

// Client-side error codes, kept apart from the engine's parse results (1, 4).
enum CommandBufferError : int32_t {
    CommandErrorRefused = -1,   // a value could not be encoded
    CommandErrorNoMemory = -2,  // the stream storage could not be allocated
    CommandErrorNoInstance = -3 // the buffer is bound to no instance
};

struct VarLenDouble { size_t count; const double* items; };
struct VarLenVector { size_t count; const Vector* items; };
struct VarLenAxes { size_t count; const Axes* items; };
struct VarLenCoordSys { size_t count; const CoordSys* items; };
struct VarLenSymbol { size_t count; Symbol* const* items; };

// UTF-16 to UTF-8; surrogate pairs become one four-byte sequence, a lone
// surrogate half its own three-byte sequence. Null gives the empty text.
// Returns the byte count written without the NUL; out must hold
// utf16ToUtf8Size(text) bytes.
size_t utf16ToUtf8Size(const char16_t* text);
size_t utf16ToUtf8(const char16_t* text, char* out);

class CommandBuffer {
public:
    explicit CommandBuffer(HostInstance* instance) : instance_(instance) {}
    virtual ~CommandBuffer();

    virtual void onError(int32_t code);
    virtual void parse() = 0;
    // Base-60 printable name of an identifier; never starts with a digit.
    // out needs 13 bytes; returns the digit count (without the "_").
    virtual int idToText(uint64_t id, char* out);

    virtual void addEnum(int32_t code, const char* name) = 0;
    virtual void addNumber(double value) = 0;
    virtual void addString(const char16_t* text);
    virtual void addString(const char* text) = 0;
    virtual void addVector(const Vector& v) = 0;
    virtual void addAxes(const Axes& a) = 0;
    virtual void addCoordSys(const CoordSys& c) = 0;
    virtual void addSymbol(const Symbol& s) = 0;
    virtual void addNumberList(const VarLenDouble& list) = 0;
    virtual void addVectorList(const VarLenVector& list) = 0;
    virtual void addAxesList(const VarLenAxes& list) = 0;
    virtual void addCoordSysList(const VarLenCoordSys& list) = 0;
    virtual void addSymbolList(const VarLenSymbol& list) = 0;

    HostInstance* instance() const { return instance_; }
    int32_t error() const { return error_; }

protected:
    // Marks the statement being written as unsendable (first reason wins).
    void refuseStatement(int32_t code) { if (!refused_) refused_ = code; }
    // Ends a statement: true when it may be submitted. Otherwise stores the
    // refusal as the buffer's error (reported once through onError).
    bool statementSendable();
    // Submits data with the given parse mode and stores a non-zero result.
    void submit(const void* data, int32_t mode);

    HostInstance* instance_;
    int32_t error_ = 0;
    int32_t refused_ = 0;
};

class CommandBinaryBuffer : public CommandBuffer {
public:
    explicit CommandBinaryBuffer(HostInstance* instance);
    ~CommandBinaryBuffer() override;

    void parse() override;
    void addEnum(int32_t code, const char* name) override;
    void addNumber(double value) override;
    using CommandBuffer::addString;
    void addString(const char* text) override;
    void addVector(const Vector& v) override;
    void addAxes(const Axes& a) override;
    void addCoordSys(const CoordSys& c) override;
    void addSymbol(const Symbol& s) override;
    void addNumberList(const VarLenDouble& list) override;
    void addVectorList(const VarLenVector& list) override;
    void addAxesList(const VarLenAxes& list) override;
    void addCoordSysList(const VarLenCoordSys& list) override;
    void addSymbolList(const VarLenSymbol& list) override;

    // The stream written so far (between statements: the length placeholder).
    const ByteBuffer& stream() const { return stream_; }
    // Ends the statement as parse() does and hands out its finished stream
    // without submitting it; null when the statement was refused. Valid until
    // the next write.
    const uint8_t* finishStatement(size_t* length);

private:
    void appendCell(intptr_t value);
    void appendDouble(double value);
    void appendText(const char* text, size_t n);
    void appendRows(const Axes& a);
    void beginList(size_t* lengthAt);
    void endList(size_t lengthAt);

    ByteBuffer stream_;
};

// Writes statements as quick text: numbers in shortest round-trip form,
// texts in double quotes (a quote doubled), vectors "(x, y, z)", axes
// "<>", "<h, p, b> * (sx, sy, sz)" or "axes((...), (...), (...))",
// coordinate systems "(x, y, z) @ axes", lists "{a, b}", each statement
// ended by ";". Submits with parse mode 1 (quick text), or 0 when asked.
class CommandTextBuffer : public CommandBuffer {
public:
    CommandTextBuffer(HostInstance* instance, int32_t parseMode = ParseModeQuickText);
    ~CommandTextBuffer() override;

    void parse() override;
    void addEnum(int32_t code, const char* name) override;
    void addNumber(double value) override;
    using CommandBuffer::addString;
    void addString(const char* text) override;
    void addVector(const Vector& v) override;
    void addAxes(const Axes& a) override;
    void addCoordSys(const CoordSys& c) override;
    void addSymbol(const Symbol& s) override;
    void addNumberList(const VarLenDouble& list) override;
    void addVectorList(const VarLenVector& list) override;
    void addAxesList(const VarLenAxes& list) override;
    void addCoordSysList(const VarLenCoordSys& list) override;
    void addSymbolList(const VarLenSymbol& list) override;

private:
    void put(const char* s);
    void putN(const char* s, size_t n);
    void separate();
    void putDouble(double v);
    void putAxesBody(const Axes& a);
    void openList();
    void closeList();

    ByteBuffer text_;
    int32_t mode_;
    bool needSeparator_ = false;
};

}  // namespace Zorv

#endif

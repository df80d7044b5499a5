// The engine's reader of the binary command stream (parse mode 2); the
// layout is in abi/binarycells.h.
//
// The stream comes from another binary, so nothing in it is trusted: every
// read is bounded by the length in cell 0, texts must end in their NUL inside
// the stream, counts must be in range, and an identifier cell is only ever
// looked up among the live symbols (a stale or forged identifier is an error,
// never dereferenced). The first failure is kept with its offset; after it
// every read fails.
#ifndef ZORV_ENGINE_SCRIPT_READER_BINARY_H
#define ZORV_ENGINE_SCRIPT_READER_BINARY_H

#include <stddef.h>
#include <stdint.h>

#include "abi/binarycells.h"
#include "abi/zorvvalues.h"

// How the reader finds symbols: by the name written into the stream, or by
// the identifier a host got from the engine for a symbol it registered.
class BinarySymbolResolver {
public:
    virtual ~BinarySymbolResolver();
    // The live symbol whose identifier is id, or null (never dereferences id).
    virtual void* symbolById(uintptr_t id) = 0;
    // Copies the symbol's name (at most 127 bytes) into a 128-byte buffer.
    virtual void symbolName(void* symbol, char* name) = 0;
    virtual void* symbolByName(const char* name) = 0;
};

class BinaryCellReader {
public:
    // The length in cell 0 of a stream (0 for null data).
    static intptr_t dataLength(const void* data);

    // Starts reading a stream. False (and failed) when cell 0 is not a
    // plausible length: at least two cells, a whole number of cells, not
    // above limit, and the last cell the end cell.
    bool begin(const void* data, size_t limit = SIZE_MAX);
    // Steps over cell 0.
    bool skipCell();

    bool readCell(intptr_t* value);
    // The current cell without moving; false at the end of the stream.
    bool peekCell(intptr_t* value) const;
    bool readKeyword(int32_t* id);
    bool readDouble(double* value);
    // A text; *text points into the stream (NUL-terminated), *length its bytes.
    bool readText(const char** text, size_t* length);
    // A name into 128 bytes: text (longer names are cut to 127 bytes) or a
    // registered symbol's identifier, whose name is taken.
    bool readName(char* name, BinarySymbolResolver* resolver);
    // A symbol: looked up by name (null when absent, not an error) or by
    // identifier (an unknown identifier is an error).
    bool readSymbol(void** symbol, BinarySymbolResolver* resolver);
    bool readVector(ZorvVector* v);
    bool readAxes(ZorvAxes* a);
    bool readCoordSys(ZorvCoordSys* c);
    // A list: steps over its open cell and length; *content is the offset of
    // its first element and the reader moves past the list (its length must
    // land inside the stream, just after a closing end cell).
    bool readBlock(size_t* content);
    // -2 at a list opening, -3 at an end cell or the end of the stream, 0 otherwise.
    int peekListMarker() const;
    // At a statement end (-1) or the stream end (-3); consume steps over -1.
    bool atStatementEnd(bool consume);

    size_t offset() const { return pos_; }
    // The stream being read (null before begin).
    const uint8_t* data() const { return data_; }
    // Moves to an offset inside the stream (as answered by readBlock).
    bool seek(size_t offset);
    size_t length() const { return length_; }

    bool failed() const { return message_ != nullptr; }
    const char* errorMessage() const { return message_; }
    // Offset of the cell where the first failure was found.
    size_t errorOffset() const { return errorAt_; }

private:
    bool fail(const char* message, size_t at);
    bool alignTo(size_t n);
    bool take(void* out, size_t n, size_t align);

    const uint8_t* data_ = nullptr;
    size_t length_ = 0;
    size_t pos_ = 0;
    const char* message_ = "No stream";
    size_t errorAt_ = 0;
};

#endif

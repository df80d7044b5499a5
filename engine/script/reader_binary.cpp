/*
 * Decodes a binary command stream made of cells into integers, doubles, texts, vectors, axes and
 * lists. begin must come first: it checks the length cell and the final end cell, and only then
 * opens the bytes to reads. Fixed-size values are copied out by take, while texts and lists get
 * their own bound checks before pos_ moves past them. The first failure is latched in message_ and
 * stops all later reads, so callers can chain reads and look at the error once. Peeks neither move
 * pos_ nor record an error.
 */
#include "engine/script/reader_binary.h"

#include <string.h>

BinarySymbolResolver::~BinarySymbolResolver() = default;

intptr_t BinaryCellReader::dataLength(const void* data) {
    if (!data) return 0;
    ZorvCell length;
    // memcpy rather than a pointer cast, so data need not be aligned for a cell.
    memcpy(&length, data, sizeof length);
    return length;
}

bool BinaryCellReader::fail(const char* message, size_t at) {
    // Later calls leave the first message and offset alone. The result is false in either case, so
    // callers can return it directly.
    if (!message_) {
        message_ = message;
        errorAt_ = at;
    }
    return false;
}

bool BinaryCellReader::begin(const void* data, size_t limit) {
    data_ = static_cast<const uint8_t*>(data);
    // length_ stays 0 until all checks below have passed, so a refused stream offers no bytes to
    // read.
    length_ = pos_ = errorAt_ = 0;
    message_ = nullptr;
    if (!data_) return fail("No stream", 0);
    intptr_t length = dataLength(data);
    // The signed comparison comes first and removes negative lengths before the casts to size_t.
    // With 8-byte cells, 16 is the smallest length accepted and 20 is refused.
    if (length < intptr_t(2 * ZORV_CELL_SIZE) || size_t(length) % ZORV_CELL_SIZE || size_t(length) > limit)
        return fail("Bad stream length", 0);
    ZorvCell last;
    memcpy(&last, data_ + length - ZORV_CELL_SIZE, sizeof last);
    if (last != ZORV_CELL_END) return fail("Stream does not end with its end cell", size_t(length) - ZORV_CELL_SIZE);
    length_ = size_t(length);
    return true;
}

bool BinaryCellReader::alignTo(size_t n) {
    // Rounds up to a multiple of n, which must be a power of two for the mask to work: pos_ 13
    // with n 8 gives 16. Alignment counts from the start of the stream, not from the memory
    // address.
    size_t aligned = (pos_ + n - 1) & ~(n - 1);
    if (aligned > length_) return fail("Read past the end of the stream", pos_);
    pos_ = aligned;
    return true;
}

bool BinaryCellReader::take(void* out, size_t n, size_t align) {
    if (failed() || !alignTo(align)) return false;
    // pos_ never exceeds length_, so the subtraction cannot wrap, whereas pos_ + n could for a
    // huge n.
    if (n > length_ - pos_) return fail("Read past the end of the stream", pos_);
    memcpy(out, data_ + pos_, n);
    pos_ += n;
    return true;
}

bool BinaryCellReader::skipCell() {
    intptr_t ignored;
    return readCell(&ignored);
}

bool BinaryCellReader::readCell(intptr_t* value) {
    ZorvCell cell = 0;
    bool ok = take(&cell, sizeof cell, ZORV_CELL_SIZE);
    *value = ok ? cell : 0;
    return ok;
}

bool BinaryCellReader::peekCell(intptr_t* value) const {
    // Same rounding as alignTo, but on a local, since a peek must not move the reader. Checking at
    // against length_ first keeps the later subtraction from wrapping.
    size_t at = (pos_ + ZORV_CELL_SIZE - 1) & ~(ZORV_CELL_SIZE - 1);
    if (failed() || at > length_ || length_ - at < ZORV_CELL_SIZE) {
        *value = 0;
        return false;
    }
    ZorvCell cell;
    memcpy(&cell, data_ + at, sizeof cell);
    *value = cell;
    return true;
}

bool BinaryCellReader::readKeyword(int32_t* id) {
    intptr_t cell;
    *id = 0;
    size_t at = pos_;
    if (!readCell(&cell)) return false;
    // Checked before the narrowing cast, which would otherwise turn an out-of-range cell into some
    // other, possibly valid, id.
    if (cell < INT32_MIN || cell > INT32_MAX) return fail("Keyword out of range", at);
    *id = int32_t(cell);
    return true;
}

bool BinaryCellReader::readDouble(double* value) {
    intptr_t skipped;
    *value = 0;
    // A lone double is preceded by one cell whose value is ignored. Vector, axes and origin
    // components have no such cell and go straight to take.
    return readCell(&skipped) && take(value, sizeof *value, ZORV_CELL_DOUBLE_ALIGN);
}

bool BinaryCellReader::readText(const char** text, size_t* length) {
    intptr_t n;
    *text = "";
    *length = 0;
    size_t at = pos_;
    if (!readCell(&n)) return false;
    // The n bytes and the NUL must both lie inside the stream.
    if (n < 0 || size_t(n) >= length_ - pos_) return fail("Text runs past the end of the stream", at);
    const char* s = reinterpret_cast<const char*>(data_ + pos_);
    // Refusing an inner NUL makes strlen(text) equal *length, so code that takes the text as a C
    // string sees all of it.
    if (s[n] != 0 || memchr(s, 0, size_t(n))) return fail("Text length does not match its end", at);
    *text = s;
    *length = size_t(n);
    // This can leave pos_ off a cell boundary; the next take realigns it. With 8-byte cells, a
    // 5-byte text at 16 ends at 22 and the next cell is read at 24.
    pos_ += size_t(n) + 1;
    return true;
}

bool BinaryCellReader::readName(char* name, BinarySymbolResolver* resolver) {
    name[0] = 0;
    intptr_t n;
    // A failed peek records nothing, so the read is repeated to set the error and return false.
    if (!peekCell(&n)) return readCell(&n);
    // The first cell is both text length and tag: 0 announces an identifier cell, so an empty text
    // cannot serve as a name.
    if (n == 0) {
        void* symbol = nullptr;
        if (!readSymbol(&symbol, resolver)) return false;
        if (symbol) resolver->symbolName(symbol, name);
        name[ZORV_CELL_NAME_MAX] = 0;
        return true;
    }
    const char* text;
    size_t length;
    if (!readText(&text, &length)) return false;
    if (length > ZORV_CELL_NAME_MAX) length = ZORV_CELL_NAME_MAX;
    memcpy(name, text, length);
    name[length] = 0;
    return true;
}

bool BinaryCellReader::readSymbol(void** symbol, BinarySymbolResolver* resolver) {
    *symbol = nullptr;
    intptr_t n;
    size_t at = pos_;
    if (!peekCell(&n)) return readCell(&n);
    if (n == 0) {
        intptr_t id;
        if (!readCell(&n) || !readCell(&id)) return false;
        // A missing resolver or a zero id ends as an unknown identifier. Success here therefore
        // implies a resolver, which readName relies on when it asks for the name.
        void* found = resolver && id ? resolver->symbolById(uintptr_t(id)) : nullptr;
        if (!found) return fail("Unknown symbol identifier", at);
        *symbol = found;
        return true;
    }
    const char* text;
    size_t length;
    if (!readText(&text, &length)) return false;
    // A name over the limit is not looked up; it gives null without an error, like an absent name.
    if (resolver && length <= ZORV_CELL_NAME_MAX) *symbol = resolver->symbolByName(text);
    return true;
}

bool BinaryCellReader::readVector(ZorvVector* v) {
    memset(v, 0, sizeof *v);
    intptr_t count;
    size_t at = pos_;
    if (!readCell(&count)) return false;
    if (count < 0 || count > ZORV_CELL_VECTOR_MAX) return fail("Bad vector component count", at);
    for (intptr_t i = 0; i < count; ++i)
        if (!take(&v->v[i], sizeof(double), ZORV_CELL_DOUBLE_ALIGN)) return false;
    // Set last, so a read that fails midway leaves count at 0 even though some components are
    // filled.
    v->count = int32_t(count);
    return true;
}

bool BinaryCellReader::readAxes(ZorvAxes* a) {
    memset(a, 0, sizeof *a);
    intptr_t rows;
    size_t at = pos_;
    if (!readCell(&rows)) return false;
    if (!zorvCellAxesRowsValid(rows)) return fail("Bad axes row count", at);
    for (intptr_t r = 0; r < rows; ++r)
        for (int k = 0; k < 3; ++k)
            if (!take(&a->m[r][k], sizeof(double), ZORV_CELL_DOUBLE_ALIGN)) return false;
    a->rows = int32_t(rows);
    return true;
}

bool BinaryCellReader::readCoordSys(ZorvCoordSys* c) {
    memset(c, 0, sizeof *c);
    for (int k = 0; k < 3; ++k)
        if (!take(&c->origin[k], sizeof(double), ZORV_CELL_DOUBLE_ALIGN)) return false;
    return readAxes(&c->axes);
}

bool BinaryCellReader::readBlock(size_t* content) {
    *content = 0;
    intptr_t open, length;
    size_t at = pos_;
    if (!readCell(&open)) return false;
    if (open != ZORV_CELL_LIST_OPEN) return fail("List expected", at);
    if (!readCell(&length)) return false;
    // The list must hold at least its closing cell and end on a cell boundary
    // inside the stream, with that closing cell last.
    if (length < intptr_t(ZORV_CELL_SIZE) || size_t(length) % ZORV_CELL_SIZE || size_t(length) > length_ - pos_)
        return fail("Bad list length", at);
    ZorvCell close;
    // length counts the bytes after its own cell, closing cell included. With 8-byte cells and
    // length 24 read at 24, content is 32, the closing cell is at 48 and pos_ becomes 56.
    memcpy(&close, data_ + pos_ + size_t(length) - ZORV_CELL_SIZE, sizeof close);
    if (close != ZORV_CELL_END) return fail("List does not end with its end cell", at);
    *content = pos_;
    pos_ += size_t(length);
    return true;
}

int BinaryCellReader::peekListMarker() const {
    intptr_t cell;
    if (!peekCell(&cell)) return -3;
    if (cell == ZORV_CELL_END) return -3;
    if (cell == ZORV_CELL_LIST_OPEN) return -2;
    return 0;
}

bool BinaryCellReader::atStatementEnd(bool consume) {
    intptr_t cell;
    // Exhausted or failed input counts as an end, so a loop over arguments stops. An end cell is
    // reported but not stepped over, even with consume.
    if (!peekCell(&cell)) return true;
    if (cell == ZORV_CELL_STATEMENT_END) {
        if (consume) skipCell();
        return true;
    }
    return cell == ZORV_CELL_END;
}

bool BinaryCellReader::seek(size_t offset) {
    if (failed()) return false;
    if (offset > length_) return fail("Position outside the stream", pos_);
    pos_ = offset;
    return true;
}

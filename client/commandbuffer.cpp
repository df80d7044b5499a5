/*
 * Encodes script statements as a stream of aligned cells, doubles and texts, and holds the error
 * handling that the text writer shares. The add methods reduce their values to appendCell,
 * appendDouble and appendText, which pad the stream as needed. Lengths known only afterwards are
 * written as zero placeholders and overwritten later: at offset 0 for the statement, after the
 * opening cell for a list. A failure in the middle does not stop the writing; it sets refused_,
 * which statementSendable turns into the buffer's lasting error at the end of the statement.
 */
#include "client/commandbuffer.h"

#include <string.h>

#include <new>

#include "client/prototyper.h"
#include "abi/binarycells.h"
#include "core/utf8.h"

namespace Zorv {

// Pads the stream with zero bytes up to the next multiple of n (a power of
// two); zeroed pads make equal statements byte-identical.
static bool alignStream(ByteBuffer& b, size_t n) {
    size_t pad = (n - (b.size() & (n - 1))) & (n - 1);
    if (!pad) return true;
    size_t at = b.grow(pad);
    if (at == ByteBuffer::npos) return false;
    memset(b.data() + at, 0, pad);
    return true;
}

static bool overwriteStream(ByteBuffer& b, size_t offset, const void* bytes, size_t n) {
    // n is compared with what remains after offset, because offset + n could wrap.
    if (!b.data() || offset > b.size() || n > b.size() - offset) return false;
    memcpy(b.data() + offset, bytes, n);
    return true;
}

// ---------------------------------------------------------------------------
// UTF-16 to UTF-8

static size_t utf8Units(const char16_t* text, char* out) {
    // Runs in two modes: with a null out it only counts, so the sizing call and the writing call
    // go through the same decoding and agree on the length.
    size_t n = 0;
    if (!text) return 0;
    for (size_t i = 0; text[i]; ++i) {
        uint32_t c = text[i];
        // A high half followed by a low half is one character above U+FFFF.
        if (c >= 0xD800 && c < 0xDC00 && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Looking one unit
            // ahead stays inside the text, since at worst it meets the terminating zero.
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00);
            ++i;
        }
        unsigned char b[6];
        const size_t k = size_t(utf8Encode(c, b));
        if (out) memcpy(out + n, b, k);
        n += k;
    }
    return n;
}

size_t utf16ToUtf8Size(const char16_t* text) { return utf8Units(text, nullptr) + 1; }

size_t utf16ToUtf8(const char16_t* text, char* out) {
    size_t n = utf8Units(text, out);
    out[n] = 0;
    return n;
}

// ---------------------------------------------------------------------------
// CommandBuffer

CommandBuffer::~CommandBuffer() = default;

void CommandBuffer::onError(int32_t) {}

// Collects the digits from the lowest up and then copies them out reversed. For id 75 the
// remainders are 15 ('f') and 1, so the name is "_1f" and the result 2. A 64-bit id has at most 11
// base-60 digits, which with the "_" and the NUL makes 13 bytes.
int CommandBuffer::idToText(uint64_t id, char* out) {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyABCDEFGHIJKLMNOPQRSTUVWXY";
    if (id == 0) {
        // No digits at all: the name is the bare "_".
        strcpy(out, "_");
        return 0;
    }
    char rev[12];
    int n = 0;
    while (id) {
        rev[n++] = kDigits[id % 60];
        id /= 60;
    }
    char* p = out;
    // The leading digit decides: a name must not start with a decimal digit.
    if (rev[n - 1] >= '0' && rev[n - 1] <= '9') *p++ = '_';
    for (int i = n - 1; i >= 0; --i) *p++ = rev[i];
    *p = 0;
    return n;
}

void CommandBuffer::addString(const char16_t* text) {
    size_t size = utf16ToUtf8Size(text);
    char small[256];
    // Texts of up to 256 bytes with their NUL use the stack; longer ones need a heap block, freed
    // below.
    char* out = size <= sizeof(small) ? small : new (std::nothrow) char[size];
    if (!out) {
        refuseStatement(CommandErrorNoMemory);
        // An empty text stands in, so the statement keeps its value count although it is already
        // refused. The cast picks the UTF-8 overload.
        addString(static_cast<const char*>(nullptr));
        return;
    }
    utf16ToUtf8(text, out);
    addString(static_cast<const char*>(out));
    if (out != small) delete[] out;
}

bool CommandBuffer::statementSendable() {
    if (refused_) {
        int32_t code = refused_;
        // The refusal ends with its statement, while error_ stays set and blocks the later ones.
        // error_ is stored before onError runs, so the callback can already read it through
        // error().
        refused_ = 0;
        if (!error_) {
            error_ = code;
            onError(code);
        }
        return false;
    }
    return error_ == 0;
}

void CommandBuffer::submit(const void* data, int32_t mode) {
    const InstanceOps* ops = instance_ && instance_->host ? instance_->host->instanceOps : nullptr;
    // A missing instance, host or parse function counts as a result of its own. Callers come here
    // only after statementSendable returned true, so no earlier error is overwritten.
    int32_t result = ops && ops->parse ? ops->parse(instance_->parser, data, nullptr, mode) : CommandErrorNoInstance;
    if (result) {
        error_ = result;
        onError(result);
    }
}

// ---------------------------------------------------------------------------
// CommandBinaryBuffer

CommandBinaryBuffer::CommandBinaryBuffer(HostInstance* instance) : CommandBuffer(instance) { appendCell(0); }

CommandBinaryBuffer::~CommandBinaryBuffer() = default;

void CommandBinaryBuffer::appendCell(intptr_t value) {
    ZorvCell cell = value;
    // The pad comes before the value, so a cell starts on a multiple of ZORV_CELL_SIZE whatever
    // was written before it.
    if (!alignStream(stream_, ZORV_CELL_SIZE) || !stream_.append(&cell, sizeof cell)) refuseStatement(CommandErrorNoMemory);
}

void CommandBinaryBuffer::appendDouble(double value) {
    if (!alignStream(stream_, ZORV_CELL_DOUBLE_ALIGN) || !stream_.append(&value, sizeof value))
        refuseStatement(CommandErrorNoMemory);
}

void CommandBinaryBuffer::appendText(const char* text, size_t n) {
    // The length leaves out the NUL that follows the text. The text may end off a cell boundary;
    // the next cell or double pads for itself.
    appendCell(intptr_t(n));
    if (!stream_.append(text, n) || !stream_.putByte(0)) refuseStatement(CommandErrorNoMemory);
}

void CommandBinaryBuffer::parse() {
    appendCell(ZORV_CELL_END);
    // The statement length counts from offset 0, so it includes its own cell and the closing cell;
    // a list length is counted differently, see endList.
    ZorvCell length = ZorvCell(stream_.size());
    if (!overwriteStream(stream_, 0, &length, sizeof length)) refuseStatement(CommandErrorNoMemory);
    stream_.clear();
    if (statementSendable()) submit(stream_.data(), ParseModeBinary);
    appendCell(0);
}

void CommandBinaryBuffer::addEnum(int32_t code, const char*) { appendCell(code); }

void CommandBinaryBuffer::addNumber(double value) {
    appendCell(0);
    appendDouble(value);
}

void CommandBinaryBuffer::addString(const char* text) {
    if (!text) text = "";
    appendText(text, strlen(text));
}

void CommandBinaryBuffer::addVector(const Vector& v) {
    // Checked before anything is written, as the count decides how many doubles are read from v. A
    // count of 0 is accepted and gives a lone zero cell.
    if (v.count < 0 || v.count > ZORV_CELL_VECTOR_MAX) {
        refuseStatement(CommandErrorRefused);
        return;
    }
    appendCell(v.count);
    for (int32_t i = 0; i < v.count; ++i) appendDouble(v.v[i]);
}

void CommandBinaryBuffer::appendRows(const Axes& a) {
    if (!zorvCellAxesRowsValid(a.rows)) {
        refuseStatement(CommandErrorRefused);
        return;
    }
    appendCell(a.rows);
    for (int32_t r = 0; r < a.rows; ++r)
        for (int k = 0; k < 3; ++k) appendDouble(a.m[r][k]);
}

void CommandBinaryBuffer::addAxes(const Axes& a) { appendRows(a); }

void CommandBinaryBuffer::addCoordSys(const CoordSys& c) {
    // The origin is three bare doubles with no count cell in front; only the axes carry their row
    // count.
    for (int k = 0; k < 3; ++k) appendDouble(c.origin[k]);
    appendRows(c.axes);
}

void CommandBinaryBuffer::addSymbol(const Symbol& s) {
    // An id wins over the name and is announced by a zero cell, in the place where a name has its
    // length. An empty name would begin with the same zero, so it is refused below.
    if (s.id) {
        appendCell(0);
        appendCell(intptr_t(s.id));
        return;
    }
    size_t n = strnlen(s.name, sizeof s.name);
    // A result equal to the field size means that no NUL was found in the field.
    if (n == 0 || n == sizeof s.name) {
        refuseStatement(CommandErrorRefused);
        return;
    }
    appendText(s.name, n);
}

void CommandBinaryBuffer::beginList(size_t* lengthAt) {
    // This cell leaves the stream on a cell boundary, so the placeholder lands exactly at the
    // offset stored next. An offset is kept, not a pointer, because the block can move as the list
    // grows.
    appendCell(ZORV_CELL_LIST_OPEN);
    *lengthAt = stream_.size();
    appendCell(0);
}

void CommandBinaryBuffer::endList(size_t lengthAt) {
    appendCell(ZORV_CELL_END);
    // Counts the items and the closing cell but not the length cell itself. With 8-byte cells and
    // doubles, two numbers give 2 * 16 + 8 = 40.
    ZorvCell length = ZorvCell(stream_.size() - lengthAt - ZORV_CELL_SIZE);
    if (!overwriteStream(stream_, lengthAt, &length, sizeof length)) refuseStatement(CommandErrorNoMemory);
}

void CommandBinaryBuffer::addNumberList(const VarLenDouble& list) {
    size_t at;
    beginList(&at);
    // Room for the whole list at once (a long list would otherwise grow the
    // stream step by step, copying it each time): a cell, alignment padding
    // and a double per item, and the closing cell.
    const size_t itemMax = ZORV_CELL_SIZE + ZORV_CELL_DOUBLE_ALIGN + sizeof(double);
    const size_t used = stream_.size();
    // Dividing the remaining range by itemMax keeps the product in the reserve call from wrapping.
    if (list.count > (SIZE_MAX - used - ZORV_CELL_SIZE) / itemMax ||
        !stream_.reserve(used + list.count * itemMax + ZORV_CELL_SIZE)) {
        refuseStatement(CommandErrorNoMemory);
        // The list is closed even when refused, so its placeholder and end cell stay paired.
        endList(at);
        return;
    }
    if (ZORV_CELL_SIZE == sizeof(double) && ZORV_CELL_DOUBLE_ALIGN == sizeof(double) &&
        (used & (ZORV_CELL_SIZE - 1)) == 0) {
        // Each item is a zero cell and its double, both already aligned:
        // written straight into the reserved room.
        const size_t start = stream_.grow(list.count * 2 * ZORV_CELL_SIZE);
        uint8_t* out = stream_.data() + start;
        const ZorvCell zero = 0;
        for (size_t i = 0; i < list.count; ++i, out += 2 * ZORV_CELL_SIZE) {
            memcpy(out, &zero, ZORV_CELL_SIZE);
            memcpy(out + ZORV_CELL_SIZE, &list.items[i], sizeof(double));
        }
    } else {
        for (size_t i = 0; i < list.count; ++i) addNumber(list.items[i]);
    }
    endList(at);
}

void CommandBinaryBuffer::addVectorList(const VarLenVector& list) {
    size_t at;
    beginList(&at);
    for (size_t i = 0; i < list.count; ++i) addVector(list.items[i]);
    endList(at);
}

void CommandBinaryBuffer::addAxesList(const VarLenAxes& list) {
    size_t at;
    beginList(&at);
    for (size_t i = 0; i < list.count; ++i) addAxes(list.items[i]);
    endList(at);
}

void CommandBinaryBuffer::addCoordSysList(const VarLenCoordSys& list) {
    size_t at;
    beginList(&at);
    for (size_t i = 0; i < list.count; ++i) addCoordSys(list.items[i]);
    endList(at);
}

void CommandBinaryBuffer::addSymbolList(const VarLenSymbol& list) {
    size_t at;
    beginList(&at);
    for (size_t i = 0; i < list.count; ++i) {
        // A null entry has nothing to encode and refuses the whole statement; the loop still goes
        // on to endList.
        if (list.items[i]) addSymbol(*list.items[i]);
        else refuseStatement(CommandErrorRefused);
    }
    endList(at);
}

}  // namespace Zorv

#include "engine/script/reader_quicktext.h"

#include <cstring>
#include <new>

#include "core/cextfs.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "engine/script/scopestack.h"
#include "engine/script/symboltable.h"
#include "engine/script/textscanner.h"

namespace {

bool isBlank(char ch) { return ch == '\t' || ch == '\n' || ch == '\f' || ch == '\r' || ch == ' '; }
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Whether a number starts at p: an optional "-", then a digit, or "." and a digit.
bool numberStartsAt(const char* p)
{
    if (*p == '-') ++p;
    if (isDigit(*p)) return true;
    return *p == '.' && isDigit(p[1]);
}

// A stack of bracket depths on a growing byte buffer.
struct DepthStack {
    ByteBuffer bytes;
    size_t count = 0;

    bool push(int32_t v)
    {
        if ((count + 1) * sizeof v > bytes.size() && bytes.grow(sizeof v) == ByteBuffer::npos) return false;
        std::memcpy(bytes.data() + count * sizeof v, &v, sizeof v);
        ++count;
        return true;
    }
    int32_t pop()
    {
        int32_t v;
        std::memcpy(&v, bytes.data() + --count * sizeof v, sizeof v);
        return v;
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// QuickTextValueView

bool QuickTextValueView::toString(OwnedString& out) { return reader->literalString(out); }
bool QuickTextValueView::getCoordSys(Zorv::CoordSys& out) { return reader->literalCoordSys(out); }
bool QuickTextValueView::getAxes(Zorv::Axes& out) { return reader->literalAxes(out); }
bool QuickTextValueView::getVector(Zorv::Vector& out) { return reader->literalVector(out); }
bool QuickTextValueView::getDouble(double& out) { return reader->literalDouble(out); }

// The view stands for text not yet read; it cannot be copied as a value.
datatype* QuickTextValueView::clone() { return new (std::nothrow) dt_void(); }

int32_t QuickTextValueView::typeCode()
{
    const char* p = reader->cursor();
    TextScanner::skipBlanks(nullptr, p);
    if (*p == '"' || *p == '\'') return dtString;
    if (numberStartsAt(p)) return dtDouble;
    if (*p == '(') {
        // A coordinate system may start with its origin.
        const char* close = TextScanner::skipBlock(nullptr, p, "()");
        if (close) {
            const char* q = close + 1;
            TextScanner::skipBlanks(nullptr, q);
            if (*q == '@') return dtCoordSys;
        }
        return dtVector;
    }
    if (*p == '@') return dtCoordSys;
    if (*p == '<' || std::strncmp(p, "axes", 4) == 0) return dtAxes;
    return dtUnknown;
}

// ---------------------------------------------------------------------------
// ParserQuickText

ParserQuickText::ParserQuickText() : view(this) {}

ParserQuickText::~ParserQuickText() = default;

bool ParserQuickText::printSource(PGTextStream& out, const char* from, const char* to)
{
    for (const char* p = from; p && p < to && *p; ++p) out.printChar(isBlank(*p) ? ' ' : *p);
    return true;
}

int64_t ParserQuickText::dataLength(const void* data)
{
    return data ? static_cast<int64_t>(std::strlen(static_cast<const char*>(data))) + 1 : 1;
}

bool ParserQuickText::reportError(PGTextStream& out, const char* text, const char* sourceName,
                                  int32_t lineOffset)
{
    return reportTextError(out, state.error, text, sourceName, lineOffset);
}

bool ParserQuickText::readName(char* name)
{
    bool found = TextScanner::readWord(err(), pos(), name, nameBufferSize);
    if (found) TextScanner::skipSeparator(err(), pos(), "=");
    return found;
}

int32_t ParserQuickText::readKeyword(const KeywordNames* list)
{
    if (!list) {
        TextScanner::skipBlanks(err(), pos());
        return 0;
    }
    int64_t id = TextScanner::readIndexOrName(err(), pos(), *list, true);
    // Arguments may be separated by commas as well as by blanks.
    if (id > 0) TextScanner::skipSeparator(err(), pos(), ",");
    return id > 0 && id <= INT32_MAX ? static_cast<int32_t>(id) : 0;
}

const char* ParserQuickText::readBlock(int32_t kind)
{
    TextScanner::skipBlanks(err(), pos());
    const char* at = pos();
    const char* pair = kind == blockArguments ? "()" : "{}";
    if (*at == pair[0]) {
        const char* close = TextScanner::skipBlock(err(), at, pair);
        if (!close) {
            // Unbalanced: leave the cursor at the end so nothing after it runs.
            pos() = at + std::strlen(at);
            return at + 1;
        }
        if (isOk()) {
            pos() = close + 1;
            if (kind == blockStatements) TextScanner::skipSeparator(err(), pos(), ";");
            else if (kind == blockList) TextScanner::skipSeparator(err(), pos(), ",");
        }
        return at + 1;
    }
    if (kind != blockStatements) return nullptr;
    // A single statement stands for a block.
    const char* start = pos();
    if (TextScanner::skipStatement(err(), pos()) && isOk() && *pos() == ';') ++pos();
    return start;
}

int32_t ParserQuickText::peekListMarker(int32_t kind)
{
    TextScanner::skipBlanks(err(), pos());
    char ch = *pos();
    if (ch == (kind == blockArguments ? '(' : '{')) return listMarkerOpen;
    if (ch == 0 || ch == (kind == blockArguments ? ')' : '}')) return listMarkerClose;
    return 0;
}

bool ParserQuickText::atStatementEnd(bool consume)
{
    TextScanner::skipBlanks(err(), pos());
    if (*pos() != ';') return false;
    if (consume) {
        while (*pos() == ';') {
            ++pos();
            TextScanner::skipBlanks(err(), pos());
        }
    }
    return true;
}

void ParserQuickText::skipRestOfLine()
{
    const char*& c = pos();
    while (*c && *c != '\n' && *c != '\r') ++c;
}

datatype* ParserQuickText::valueSource() { return &view; }

// ---- literals

bool ParserQuickText::literalDouble(double& out)
{
    TextScanner::skipBlanks(err(), pos());
    if (!numberStartsAt(pos())) {
        // Only digits make a number: blanks or a lone separator are no value.
        out = 0;
        return false;
    }
    out = TextScanner::readNumber(err(), pos());
    return true;
}

bool ParserQuickText::literalVector(Zorv::Vector& out)
{
    bool ok = TextScanner::readVectorLiteral(err(), pos(), out);
    if (!ok || out.count < 1) {
        out.count = 0;
        return false;
    }
    return true;
}

bool ParserQuickText::literalAxes(Zorv::Axes& out)
{
    if (!TextScanner::readAxes(err(), pos(), out)) {
        out.rows = -1;
        return false;
    }
    return true;
}

bool ParserQuickText::literalCoordSys(Zorv::CoordSys& out)
{
    if (!TextScanner::readCoordSys(err(), pos(), out)) {
        out.axes.rows = -1;
        return false;
    }
    return true;
}

bool ParserQuickText::literalString(OwnedString& out)
{
    const char* start = nullptr;
    const char* end = nullptr;
    int32_t doubled = 0;
    char quote = TextScanner::readQuoted(err(), pos(), &start, &end, &doubled);
    if (!quote || !start || !end || end < start) {
        out.clear();
        return false;
    }
    out.assignUnescaped(start, static_cast<size_t>(end - start), quote);
    return true;
}

// ---- the statement gatherer

int32_t ParserQuickText::nextStatement(cext_stream* stream, StatementBuffer& buffer)
{
    buffer.bytes.clear();
    buffer.lineCount = 0;
    buffer.nulAt = -1;
    if (!stream) return 0;

    // Depth of the other bracket kind at each open bracket, so a closing
    // bracket that does not match its opening ends the statement.
    DepthStack parenAt;  // braces depth per open "("
    DepthStack braceAt;  // parentheses depth per open "{"
    int32_t parens = 0, braces = 0;
    char quote = 0;
    bool ok = true;

    auto put = [&](int ch) { ok = ok && buffer.bytes.putByte(static_cast<uint8_t>(ch)); };

    // A statement of many megabytes takes a while to gather: the thread's
    // step break is asked once a MiB; once it answered yes, no statement.
    uint64_t gathered = 0;
    int ch = stream->getChar();
    while (ch >= 0 && ok) {
        if ((++gathered & 0xFFFFF) == 0 && cextStepBroken()) {
            buffer.bytes.clear();
            return 0;
        }
        if (ch == 0) {
            // Shown as a backslash and "0" in the text, which would end at
            // a NUL: the parser refuses the statement with the NUL's line
            // and place.
            buffer.nulAt = static_cast<int64_t>(buffer.bytes.size());
            put('\\');
            put('0');
            break;
        }
        if (quote) {
            put(ch);
            if (ch == quote) quote = 0;
            ch = stream->getChar();
            continue;
        }
        if (ch == '"' || ch == '\'') {
            quote = static_cast<char>(ch);
            put(ch);
            ch = stream->getChar();
            continue;
        }
        if (ch == '/') {
            int next = stream->getChar();
            if (next == '/') {
                // The comment text is dropped; its line break stays.
                put('/');
                put('/');
                int c2 = stream->getChar();
                while (c2 >= 0 && c2 != '\n' && c2 != '\r') c2 = stream->getChar();
                if (c2 < 0) break;
                put('\n');
                ch = stream->getChar();
                if (c2 == '\r' && ch == '\n') ch = stream->getChar();
                continue;
            }
            if (next == '*') {
                put('/');
                put('*');
                int prev = 0;
                int c2 = stream->getChar();
                while (c2 >= 0 && !(prev == '*' && c2 == '/')) {
                    prev = c2;
                    c2 = stream->getChar();
                }
                if (c2 < 0) break;  // unclosed: the reader reports it
                put('*');
                put('/');
                ch = stream->getChar();
                continue;
            }
            put(ch);
            ch = next;
            continue;
        }
        put(ch);
        if (ch == '(') {
            ok = ok && parenAt.push(braces);
            ++parens;
        } else if (ch == '{') {
            ok = ok && braceAt.push(parens);
            ++braces;
        } else if (ch == ')') {
            if (parens == 0 || parenAt.pop() != braces) break;
            --parens;
        } else if (ch == '}') {
            if (braces == 0 || braceAt.pop() != parens) break;
            --braces;
        } else if (ch == ';' && parens == 0 && braces == 0) {
            break;
        }
        ch = stream->getChar();
    }

    if (buffer.bytes.size() == 0) return 0;
    // Line breaks up to the statement's last non-blank character.
    const char* text = reinterpret_cast<const char*>(buffer.bytes.data());
    size_t end = buffer.bytes.size();
    while (end > 0 && isBlank(text[end - 1])) --end;
    int32_t lines = 0;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') ++lines;
        else if (text[i] == '\r' && i + 1 < buffer.bytes.size() && text[i + 1] != '\n' && text[i + 1] != '\r')
            ++lines;
    }
    buffer.lineCount = lines;
    return 1;
}

// ---------------------------------------------------------------------------
// ParserDtQuickTextExt

void ParserDtQuickTextExt::setSymbolTable(SymbolScopeStack* stack, SymbolHolder*)
{
    scopes = stack;
}

ScriptSymbol* ParserDtQuickTextExt::readSymbol()
{
    char name[nameBufferSize];
    if (!readName(name) || !scopes) return nullptr;
    return scopes->find(name);
}

datatype* ParserDtQuickTextExt::valueSource()
{
    const char* before = pos();
    TextScanner::skipBlanks(err(), pos());
    // Only a name can be a symbol; a literal is read by the reader's own view.
    ScriptSymbol* symbol = nullptr;
    char ch = *pos();
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_') symbol = readSymbol();
    if (symbol && symbol->core()) {
        // Value cores are values themselves.
        if (datatype* value = dynamic_cast<datatype*>(symbol->core())) return value;
    }
    pos() = before;
    return &view;
}

#include "engine/script/scriptparser.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include <new>
#include <utility>

#include "core/cextfs.h"
#include "core/memorylimit.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "engine/script/asyncbuffer.h"
#include "engine/script/scripterrors.h"
#include "engine/script/stackguard.h"
#include "engine/script/reader_dtbinary.h"
#include "engine/script/reader_exprtext.h"
#include "engine/script/reader_quicktext.h"
#include "engine/script/scopestack.h"
#include "engine/script/symboltable.h"
#include "engine/script/textscanner.h"

// ---------------------------------------------------------------------------
// Seams

ScriptParserHost::~ScriptParserHost() = default;
ObjectHolder* ScriptParserHost::defaultObjectGroup() { return nullptr; }
uint64_t ScriptParserHost::sceneSerial() { return 0; }
uint32_t ScriptParserHost::debugFlags() { return 0; }
void ScriptParserHost::resetScene() {}
bool ScriptParserHost::respawn(const char*, int32_t) { return false; }
cextAccessGuard* ScriptParserHost::accessGuard() { return nullptr; }
uint32_t ScriptParserHost::accessRefusals() { return 0; }
std::string ScriptParserHost::lastAccessRefusal() { return std::string(); }
bool ScriptParserHost::restartFailed() { return false; }
void ScriptParserHost::refreshPreview() {}
int32_t ScriptParserHost::render(const char*, int32_t, uint32_t)
{
    if (PGTextStream* log = logStream()) log->print("!!! No renderer in this engine").endl(1);
    return 0;
}

ScriptCommandDispatcher::~ScriptCommandDispatcher() = default;
const KeywordNames* ScriptCommandDispatcher::deprecatedNames() { return nullptr; }
void ScriptCommandDispatcher::printDeprecated(ZorvScriptParser&, int32_t) {}


namespace {

const uint32_t debugTraceStatements = 0x40000;
const char* const unnamedScript = "<unnamed script>";

// What a parse reads when it is handed no data: an empty text, or a binary
// stream of just its length and end cells (the reader never looks past them).
const ZorvCell emptyBinaryStream[2] = {ZorvCell(2 * ZORV_CELL_SIZE), ZORV_CELL_END};

const char* emptyInput(int32_t mode)
{
    return mode == parseModeBinary ? reinterpret_cast<const char*>(emptyBinaryStream) : "";
}

// The line a broken-off script ends with: Ctrl+C is the user's break; a
// request to end the run (SIGTERM from a scheduler, SIGHUP from a closed
// terminal) and Ctrl+\ (SIGQUIT) are named.
void printBreakLine(PGTextStream& log) { ::printBreakLine(log, log.lastSignal()); }

}  // namespace

// ---------------------------------------------------------------------------
// Lifecycle

ZorvScriptParser::ZorvScriptParser(ScriptParserHost* host) : owner(host)
{
    buildReaders();
    newScopeStack();
    if (auto* expr = static_cast<ParserDtExprText*>(readers[parseModeExprText])) expr->setRunningFunction(nullptr);
}

ZorvScriptParser::~ZorvScriptParser()
{
    // Queued chunks still run: a host that destroys its instance right after
    // queueing expects them to have taken effect.
    if (async) {
        async->wait();
        delete async;
        async = nullptr;
    }
    setPreviousVersionExecutor(nullptr);
    deleteReaders();
    delete scopes;
}

void ZorvScriptParser::setPreviousVersionExecutor(autoobject* executor)
{
    if (executor == z2Executor) return;
    if (executor) executor->retain();
    autoobject* old = z2Executor;
    z2Executor = executor;
    if (old) old->release();
}

void ZorvScriptParser::deleteReaders()
{
    for (auto*& r : readers) {
        delete r;
        r = nullptr;
    }
    current = nullptr;
}

void ZorvScriptParser::buildReaders()
{
    const char* at = current ? current->cursor() : nullptr;
    deleteReaders();
    readers[parseModeExprText] = new (std::nothrow) ParserDtExprText(this);
    readers[parseModeQuickText] = new (std::nothrow) ParserDtQuickTextExt();
    readers[parseModeBinary] = new (std::nothrow) ParserDtBinary();
    for (auto* r : readers)
        if (r) r->setSymbolTable(scopes, globals);
    current = readers[parseModeExprText];
    if (current) current->setCursor(at);
}

void ZorvScriptParser::newScopeStack()
{
    delete scopes;
    globals = owner ? owner->globalTable() : nullptr;
    scopes = new (std::nothrow) SymbolScopeStack();
    if (scopes) {
        scopes->setBase(2, globals);
        scopes->setCurrentBase(2);
    }
    for (auto* r : readers)
        if (r) r->setSymbolTable(scopes, globals);
}

void ZorvScriptParser::reset()
{
    if (SymbolHolder* table = owner ? owner->globalTable() : nullptr) table->clear();
    buildReaders();
    if (owner) owner->resetScene();
    newScopeStack();
    respawnText.clear();
    respawnPending = false;
}

// ---------------------------------------------------------------------------
// Readers

ParserInterface* ZorvScriptParser::reader(int32_t mode) const
{
    return mode >= 0 && mode < parseModeCount ? readers[mode] : nullptr;
}

int32_t ZorvScriptParser::currentReaderIndex() const
{
    for (int32_t i = 0; i < parseModeCount; ++i)
        if (current && readers[i] == current) return i;
    return 0;
}

bool terminateCommand(OwnedString& text)
{
    text.trimLeft();
    text.trimRight();
    if (text.isEmpty() || text.c_str()[text.length() - 1] == ';') return false;
    text.append(";");
    return true;
}

ParserInterface* ZorvScriptParser::expressionReader() { return readers[parseModeExprText]; }

void ZorvScriptParser::selectReader(int32_t mode)
{
    if (ParserInterface* r = reader(mode)) current = r;
}

void ZorvScriptParser::switchReader(int32_t mode)
{
    ParserInterface* r = reader(mode);
    if (!r || !current || current == readers[parseModeBinary]) return;
    // From inside a command the switch waits for the statement's end: the
    // rest of the statement (its ";") belongs to the reader that began it.
    if (commandDepth > 0) {
        pendingMode = mode;
        return;
    }
    const char* at = current->cursor();
    current = r;
    current->setCursor(at);
}

ScriptSymbol* ZorvScriptParser::findByPath(const char* name)
{
    if (!globals || !name) return nullptr;
    char cut[ParserInterface::nameBufferSize];
    setFixedName(cut, name);
    return globals->find(cut);
}

PGTextStream* ZorvScriptParser::logStream() const { return owner ? owner->logStream() : nullptr; }

// ---------------------------------------------------------------------------
// Errors

void ZorvScriptParser::reportError(const char* message)
{
    if (current) current->setError(message, parseCustom, nullptr);
}

void ZorvScriptParser::reportErrorCode(int32_t code)
{
    if (current) current->setError(nullptr, code, nullptr);
}

void ZorvScriptParser::setNestedError()
{
    if (current) current->error().setNested();
}

void ZorvScriptParser::clearError()
{
    if (current) current->clearError();
}

bool ZorvScriptParser::reportParseError(const char* text, const char* sourceName, int32_t lineOffset)
{
    PGTextStream* log = logStream();
    if (!current || !log) return current && !current->isOk() && current->error().code != parseSilentError;
    return current->reportError(*log, text ? text : "", sourceName ? sourceName : unnamedScript, lineOffset);
}

void ZorvScriptParser::listSymbols()
{
    PGTextStream* log = logStream();
    if (!log) return;
    if (!scopes) {
        log->print("**! Current parser does not support symbols").endl(1);
        return;
    }
    log->print("--- Symbols").endl(1);
    scopes->dump(*log);
}

void ZorvScriptParser::unsupportedMode(int32_t mode)
{
    PGTextStream* log = logStream();
    if (!log) return;
    log->endLine(1);
    log->print("!!! Error").endl(1);
    log->print("!!! Unsupported parse mode ").printInt32(mode).endl(1);
}

// ---------------------------------------------------------------------------
// Parsing

int32_t ZorvScriptParser::parse(const void* data, const char* sourceName, int32_t mode)
{
    if (!async) return parseBuffer(data, sourceName, mode);
    // The length comes from the data alone: the reader objects belong to the
    // consumer thread, which may be parsing (or rebuilding them) right now.
    if (mode < 0 || mode >= parseModeCount) return 4;
    const void* chunk = data ? data : emptyInput(mode);
    return async->append(chunk, SceneParserAsyncBuffer::chunkLength(chunk, mode), mode) ? 0 : 4;
}

// ---------------------------------------------------------------------------
// The asynchronous buffer

SceneParserAsyncBuffer* ZorvScriptParser::newAsyncBuffer()
{
    return new (std::nothrow) SceneParserAsyncBuffer(this);
}

intptr_t ZorvScriptParser::asyncControl(SceneParserAsyncBuffer** slot, int32_t code, intptr_t argument)
{
    if (!slot) return 0;
    SceneParserAsyncBuffer* buffer = *slot;
    if (!buffer) {
        if (code != asyncResume && code != asyncCreateHeld) return 0;
        buffer = newAsyncBuffer();
        if (!buffer) return 0;
        if (code == asyncCreateHeld) buffer->hold();
        // Without a consumer nothing queued would ever run: parse stays
        // synchronous instead.
        if (!buffer->start()) {
            delete buffer;
            return 0;
        }
        *slot = buffer;
        return 0;
    }
    if (code == asyncDestroy) {
        // The consumer cannot end itself; a destroy from inside a queued
        // parse leaves the buffer in place.
        if (buffer->isConsumerThread()) return 0;
        *slot = nullptr;
        delete buffer;
        return 0;
    }
    buffer->control(code, argument);
    return 0;
}

intptr_t ZorvScriptParser::asyncControl(int32_t code, intptr_t argument)
{
    return asyncControl(&async, code, argument);
}

void ZorvScriptParser::asyncWait()
{
    if (async) async->wait();
}

void ZorvScriptParser::asyncDiscard()
{
    if (async) async->drop();
}

void ZorvScriptParser::refreshPreview()
{
    if (owner) owner->refreshPreview();
}

int32_t ZorvScriptParser::parseBuffer(const void* data, const char* sourceName, int32_t mode)
{
    return parseText(data, sourceName, mode, true);
}

int32_t ZorvScriptParser::parseFunctionBody(const char* body, const char* name)
{
    return parseText(body, name, parseModeExprText, false);
}

int32_t ZorvScriptParser::parseText(const void* data, const char* sourceName, int32_t mode, bool checkEnd)
{
    OpenTailScope tailScope(*this);
    ParserInterface* r = reader(mode);
    if (!r) {
        unsupportedMode(mode);
        return 1;
    }
    const char* text = data ? static_cast<const char*>(data) : emptyInput(mode);
    if (checkEnd && mode != parseModeBinary) openTail = TextScanner::openTail(text);
    current = r;
    r->startAt(text);
    r->skipCell();
    interrupted = interruptReported = false;
    // Nesting past the section limit is refused before anything runs, in one
    // pass: found block by block, each level would walk the rest again.
    const char* tooDeep = mode != parseModeBinary ? TextScanner::blocksNestedPast(text, maxSectionDepth) : nullptr;
    if (tooDeep) {
        if (r->isOk()) r->error().tokenStart = tooDeep;
        r->setError("Blocks nested too deeply", parseCustom, tooDeep);
    } else {
        ScriptLevelGuard level;
        parseAll(nullptr);
    }
    return finishParse(text, sourceName, 0);
}

int32_t ZorvScriptParser::parseStream(cext_stream* stream, const char* sourceName, int32_t mode)
{
    ParserInterface* r = reader(mode);
    if (!r) {
        unsupportedMode(mode);
        return 1;
    }
    OpenTailScope tailScope(*this);
    current = r;
    r->startAt("");
    interrupted = interruptReported = false;
    StatementBuffer buffer;
    int32_t lines = 0;
    const char* text = "";
    // Gathering and scanning a statement of many megabytes takes seconds on
    // a loaded machine: Ctrl+C or a request to end stops it there too.
    struct GatherBreak final : cextStepBreak {
        ZorvScriptParser& parser;
        explicit GatherBreak(ZorvScriptParser& p) : parser(p) {}
        bool wantsStop() override
        {
            PGTextStream* log = parser.logStream();
            return log && log->testInterrupt();
        }
    } gatherBreak(*this);
    {
        ScriptLevelGuard level;
        for (;;) {
            {
                cextStepBreakScope breakScope(&gatherBreak);
                if (r->nextStatement(stream, buffer) <= 0) break;
            }
            // A break that cut the gathering short (a wait for standard
            // input that Ctrl+C ended) leaves no statement to run.
            if (gatherBreak.stopped()) break;
            if (!buffer.bytes.putByte(0)) {
                reportErrorCode(parseNoMemory);
                break;
            }
            text = reinterpret_cast<const char*>(buffer.bytes.data());
            // A statement gathered up to the stream's end without its ";".
            openTail = mode != parseModeBinary ? TextScanner::openTail(text) : TextScanner::OpenTail();
            r->setCursor(text);
            if (r->isOk()) r->error().tokenStart = text;
            // A break that came while the statement was gathered (Ctrl+C at
            // a wait for standard input, as the next line arrived) runs it
            // not: one poll per statement, as after each one.
            const bool longText = buffer.bytes.size() > (size_t(1) << 20);
            if (gatherBreak.check()) break;
            if (const char* tooDeep = mode != parseModeBinary ? TextScanner::blocksNestedPast(text, maxSectionDepth)
                                                              : nullptr) {
                if (r->isOk()) r->error().tokenStart = tooDeep;
                r->setError("Blocks nested too deeply", parseCustom, tooDeep);
                break;
            }
            // An error the statement's text left (a comment never closed, at
            // the end of the file) is reported against this statement too.
            if (buffer.nulAt >= 0 && mode != parseModeBinary) {
                // The NUL's place: the end of the text gathered before it.
                const char* at = text + buffer.nulAt;
                if (r->isOk()) r->error().tokenStart = at;
                r->setError("NUL character (byte 0) in the script", parseCustom, at);
                break;
            }
            if (longText && gatherBreak.check()) break;
            const int32_t ran = executeStatements(nullptr);
            // A "parseMode" statement hands the rest of the stream to another
            // reader: it gathers and reads the next statement, whose buffer
            // the one before must not keep pointing into.
            r = current;
            if (ran < -1 || !r->isOk()) break;
            lines += buffer.lineCount;
            if (buffer.bytes.capacity() < statementBufferKeep) buffer.bytes.clear();
            else buffer.bytes.releaseMalloc();
            text = "";
        }
    }
    if (gatherBreak.stopped()) interrupted = true;
    if (buffer.bytes.size() == 0) text = "";
    return finishParse(text, sourceName, lines);
}

bool ZorvScriptParser::takeBreakRecord()
{
    ParserInterface* r = current;
    if (!r || r->error().code != parseInterrupted) return false;
    r->error().clear();
    interrupted = true;
    return true;
}

int32_t ZorvScriptParser::finishParse(const char* text, const char* sourceName, int32_t lineOffset)
{
    takeBreakRecord();
    brokenOff = interrupted;
    if (reportParseError(text, sourceName, lineOffset)) {
        // A failed script restarts nothing, now or at a later parse.
        respawnText.clear();
        respawnPending = false;
        return 1;
    }
    if (interrupted) {
        // The script did not run through: no restart, and the caller learns it.
        if (!interruptReported)
            if (PGTextStream* log = logStream()) printBreakLine(*log);
        interrupted = interruptReported = false;
        respawnText.clear();
        respawnPending = false;
        return 1;
    }
    if (respawnPending) {
        // An empty command line is a request too: the restarted instance
        // shows its about text and starts the console.
        OwnedString request(std::move(respawnText));
        respawnText.clear();
        respawnPending = false;
        // The restarted command line's failures are this parse's result: a
        // host (the launcher) learns that its scripts did not run through.
        if (owner && owner->respawn(request.c_str(), respawnMode) && owner->restartFailed()) return 1;
    }
    return 0;
}

void ZorvScriptParser::setRespawnRequest(const char* commandLine, int32_t mode)
{
    respawnText.assign(commandLine);
    respawnPending = true;
    respawnMode = mode;
}

// ---------------------------------------------------------------------------
// The statement loop

namespace {

// The edit distance of two names, case aside (a letter left out, one too
// many, one changed, two swapped), cut at `limit` + 1.
size_t nameDistance(const std::string& a, const char* b, size_t limit)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const size_t n = a.size(), m = std::strlen(b);
    if ((n > m ? n - m : m - n) > limit) return limit + 1;
    std::vector<size_t> before(m + 1), row(m + 1), next(m + 1);
    for (size_t j = 0; j <= m; ++j) row[j] = j;
    for (size_t i = 1; i <= n; ++i) {
        next[0] = i;
        size_t best = next[0];
        for (size_t j = 1; j <= m; ++j) {
            const bool same = lower(a[i - 1]) == lower(b[j - 1]);
            next[j] = std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                next[j] = std::min(next[j], before[j - 2] + 1);
            best = std::min(best, next[j]);
        }
        if (best > limit) return limit + 1;
        before.swap(row);
        row.swap(next);
    }
    return row[m];
}

// The command whose name is nearest a word that names none, or null when
// none is near (one edit for a short word, two for a longer one).
const char* nearestCommand(const KeywordNames* names, const std::string& word)
{
    if (!names || word.size() < 3) return nullptr;
    const size_t limit = word.size() < 6 ? 1 : 2;
    const char* nearest = nullptr;
    size_t best = limit + 1;
    for (int32_t i = 0; i < names->count; ++i) {
        if (!names->names[i]) continue;
        const size_t d = nameDistance(word, names->names[i], limit);
        if (d < best) best = d, nearest = names->names[i];
    }
    return nearest;
}

// A statement that starts with an unknown name which is nearly a command's:
// the report suggests the command.
void suggestCommand(ParserInterface* r, const char* start, const KeywordNames* names)
{
    if (r->error().code != parseUnknownSymbol || !r->error().message.isEmpty())
        return;
    const char* p = start;
    TextScanner::skipBlanks(nullptr, p);
    const char* word = p;
    while ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') || *p == '_') ++p;
    // Only the statement's first word, where a command's name stands.
    const char* at = r->error().errorPos;
    if (p == word || !at || at < word || at > p) return;
    const char* nearest = nearestCommand(names, std::string(word, p));
    if (nearest) r->error().message.assign((std::string("did you mean the command '") + nearest + "'?").c_str());
}

// A statement whose first line is three words or more with nothing of a
// statement's between them (no ',', bracket, operator or quote): the words
// of a text file that is no script, which no command reads.
bool readsAsProse(const char* start, const char* end)
{
    const char* p = start;
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
    int32_t words = 0;
    bool inWord = false;
    for (; p < end && *p != '\n'; ++p) {
        if (std::strchr(",()<>{}[]=+*/@\"';:", *p)) return false;
        const bool blank = *p == ' ' || *p == '\t' || *p == '\r';
        if (!blank && !inWord) ++words;
        inWord = !blank;
    }
    return words >= 3;
}

// The detail of a statement without its ';' from `start` to `end`.
const char* missingSemicolon(const char* start, const char* end)
{
    return readsAsProse(start, end) ? "missing ';' at the end of the statement; its first line reads as prose, "
                                      "not as a statement: is the file a scene script?"
                                    : "missing ';' at the end of the statement";
}

}  // namespace

// Marks the whole first word (or the first character) of the statement, so
// the report's caret and line are those of the statement itself, not of the
// blanks before it.
void ZorvScriptParser::reportUnknownCommand(const char* start)
{
    ParserInterface* r = current;
    if (r == readers[parseModeBinary]) {
        // Binary input is no text to scan: the report names the command's cell.
        r->setError(nullptr, parseUnknownCommand, start);
        return;
    }
    const char* p = start;
    TextScanner::skipBlanks(nullptr, p);
    const char* word = p;
    while ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') || *p == '_' ||
           *p == '.' || *p == '-')
        ++p;
    const char* last = p > word ? p - 1 : word;
    if (r->isOk()) r->error().tokenStart = word;
    r->setError(nullptr, parseUnknownCommand, last);
}

int32_t ZorvScriptParser::executeCommand(int32_t number)
{
    return dispatcher ? dispatcher->runCommand(*this, number) : commandUnknown;
}

namespace {

// A statement that failed through a nested report is quoted from its start
// in the one line of its level (text readers only).
void markNestedStatement(ParserInterface* r, bool binary, const char* statementStart)
{
    if (!r || binary || !r->error().isLevelOfNestedReport()) return;
    const char* p = statementStart;
    TextScanner::skipBlanks(nullptr, p);
    if (reinterpret_cast<uintptr_t>(p) <= reinterpret_cast<uintptr_t>(r->error().errorPos)) r->error().tokenStart = p;
}

}  // namespace

int32_t ZorvScriptParser::executeStatement(const char* limit, datatype** valueOut)
{
    ParserInterface* r = current;
    if (!r) return -3;
    // The instance's I/O policy guards every file the statement names; a
    // refusal fails it with the refusal's message.
    cextAccessGuard* guard = owner ? owner->accessGuard() : nullptr;
    cextThreadGuardScope guardScope(guard);
    // A long single step of the statement (a picture's decode) sees Ctrl+C
    // and a request to end; one it broke off ends the script as a break does.
    struct StatementBreak final : cextStepBreak {
        ZorvScriptParser& parser;
        explicit StatementBreak(ZorvScriptParser& p) : parser(p) {}
        bool wantsStop() override
        {
            PGTextStream* log = parser.logStream();
            if (!log || !log->testInterrupt()) return false;
            // A Ctrl+C (a one-shot request) is left for the statement's own
            // checks too (a render whose texture's decode it stopped).
            if (!log->testInterrupt()) log->setInterrupt(1);
            return true;
        }
    } stepBreak(*this);
    cextStepBreakScope breakScope(&stepBreak);
    const uint32_t refusalsBefore = guard ? owner->accessRefusals() : 0;
    const int32_t result = runStatement(limit, valueOut);
    if (stepBreak.stopped()) {
        interrupted = true;
        // What the step broken off says failed (memory it did not finish
        // making ready, a read cut short) is the break, which its own line
        // reports: no error of the statement.
        if (r == current && !r->isOk() && !r->error().isLevelOfNestedReport()) {
            r->error().clear();
            return -5;
        }
    }
    if (guard && owner->accessRefusals() != refusalsBefore && (r == current) && !r->error().isLevelOfNestedReport()) {
        const std::string why = owner->lastAccessRefusal();
        // A statement this one ran (a command line that "zorv" ran in this
        // instance) may have shown the refusal already.
        static thread_local std::pair<cextAccessGuard*, uint32_t> shown{nullptr, 0};
        const std::pair<cextAccessGuard*, uint32_t> now{guard, owner->accessRefusals()};
        const bool seen = shown == now;
        shown = now;
        if (!r->isOk()) {
            // The command said what failed; the refusal says why, first.
            if (PGTextStream* log = logStream(); log && !seen) log->print("!!! ").print(why.c_str()).endl(1);
        } else {
            r->setError(why.c_str(), parseCustom, nullptr);
        }
        return -3;
    }
    return result;
}

bool ZorvScriptParser::refuseOpenTail(ParserInterface* r, const char* statementStart)
{
    if (!openTail.start || depth != 0 || commandDepth != 0 || r == readers[parseModeBinary] || !r->isOk())
        return false;
    const char* p = statementStart;
    TextScanner::skipBlanks(nullptr, p);
    const auto at = reinterpret_cast<uintptr_t>(p);
    if (at < reinterpret_cast<uintptr_t>(openTail.start) || at >= reinterpret_cast<uintptr_t>(openTail.end))
        return false;
    // The caret under the last token, where the ";" belongs.
    r->error().tokenStart = openTail.lastToken;
    r->setError(missingSemicolon(openTail.start, openTail.end), parseUnexpectedCharacter, openTail.end);
    return true;
}

int32_t ZorvScriptParser::runStatement(const char* limit, datatype** valueOut)
{
    ParserInterface* r = current;
    if (!r) return -3;
    int32_t result;
    const char* start;
    const char* statementStart = r->cursor();
    const char* commandRan = nullptr;   // the command's name, when one ran
    if (refuseOpenTail(r, statementStart)) return -3;
    int32_t marker = r->peekListMarker(blockStatements);
    if (marker == listMarkerOpen) {
        const char* block = r->readBlock(blockStatements);
        if (!block || !r->isOk() || runSection(block, "section", limit) != 0) {
            markNestedStatement(r, r == readers[parseModeBinary], statementStart);
            return -3;
        }
        result = commandConsumedBlock;
        start = block;
    } else {
        if (marker == listMarkerClose || (limit && r->cursor() >= limit)) return -1;
        start = r->cursor();
        const KeywordNames* names = dispatcher ? dispatcher->commandNames() : nullptr;
        int32_t number = names ? r->readKeyword(names) : 0;
        if (number > 0) {
            commandRan = number <= names->count ? names->names[number - 1] : nullptr;
            startCommand(commandRan);
            ++commandDepth;
            result = executeCommand(number);
            --commandDepth;
        } else {
            r->setCursor(start);
            datatype* value = r->evaluateStatement();
            if (!value) {
                reportUnknownCommand(start);
            } else if (valueOut) {
                *valueOut = value;
            } else {
                r->releaseValue();
            }
            result = commandDone;
            if (!r->isOk()) {
                // Perhaps an old command name that is now skipped.
                const KeywordNames* old = dispatcher ? dispatcher->deprecatedNames() : nullptr;
                if (old) {
                    r->setCursor(start);
                    ParseErrorRecord saved;
                    saved.code = r->error().code;
                    saved.tokenStart = r->error().tokenStart;
                    saved.errorPos = r->error().errorPos;
                    saved.message = r->error().message;
                    saved.followsReport = r->error().followsReport;
                    r->clearError();
                    int32_t id = r->readKeyword(old);
                    if (id > 0) {
                        dispatcher->printDeprecated(*this, id);
                        result = commandRestIsComment;
                    } else {
                        r->error().code = saved.code;
                        r->error().tokenStart = saved.tokenStart;
                        r->error().errorPos = saved.errorPos;
                        r->error().message = saved.message;
                        r->error().followsReport = saved.followsReport;
                    }
                }
                if (r != readers[parseModeBinary]) suggestCommand(r, start, names);
            }
        }
        if (r->isOk() && executeFlag && owner && (owner->debugFlags() & debugTraceStatements)) {
            if (PGTextStream* log = logStream()) {
                log->print("DBG parse=");
                if (!r->printSource(*log, start, r->cursor())) log->print("<undisplayable>");
                log->print(";");
                if (result < 0) log->print(" // result=").printInt32(result);
                log->endl(1);
            }
        }
    }

    if (result == commandNestedFailed) reportErrorCode(parseNestedError);
    markNestedStatement(r, r == readers[parseModeBinary], statementStart);
    if (result == commandEndScript) return -2;
    if (result == commandRestIsComment) {
        r->skipRestOfLine();
        r->atStatementEnd(true);
        return r->isOk() ? 1 : -3;
    }
    if (!r->atStatementEnd(true) && result != commandConsumedBlock && (!limit || r->cursor() < limit)) {
        // A statement whose arguments end at a line end, followed by more
        // text on the next line, most likely lacks its ';': say so where it
        // belongs rather than at the next line's first character.
        const char* at = r->cursor();
        const char* back = at;
        bool lineBreak = false;
        if (r != readers[parseModeBinary] && r->isOk() && at && statementStart && at > statementStart) {
            while (back > statementStart && (back[-1] == ' ' || back[-1] == '\t' || back[-1] == '\r' ||
                                             back[-1] == '\n')) {
                if (back[-1] == '\n') lineBreak = true;
                --back;
            }
        }
        // A ',' at the cursor, or just before it: an argument after the last
        // one the command took.
        const char* here = r != readers[parseModeBinary] ? r->cursor() : nullptr;
        while (here && (*here == ' ' || *here == '\t')) ++here;
        for (const char* b = here; here && *here != ',' && b > statementStart;) {
            --b;
            if (*b == ',') here = b;
            if (*b != ' ' && *b != '\t') break;
        }
        if (lineBreak && back > statementStart) {
            r->setError(missingSemicolon(statementStart, back), parseUnexpectedCharacter, back);
        } else if (commandRan && here && *here == ',') {
            // A command that read all it takes, followed by more arguments.
            const std::string message = "'" + std::string(commandRan) + "' takes fewer arguments: none after this one";
            r->setError(message.c_str(), parseUnexpectedCharacter, r->cursor());
        } else {
            r->setError(nullptr, parseUnexpectedCharacter, r->cursor());
        }
    }
    if (pendingMode >= 0 && commandDepth == 0) {
        const int32_t mode = pendingMode;
        pendingMode = -1;
        if (r->isOk()) switchReader(mode);
    }
    return r->isOk() ? 1 : -3;
}

int32_t ZorvScriptParser::executeStatements(const char* limit)
{
    ParserInterface* r = current;
    if (!r) return -3;
    r->atStatementEnd(true);
    for (;;) {
        // A block entered after a break (the condition of an "if" called a
        // function that saw it) runs none of its statements.
        if (interrupted) return -5;
        int32_t result = executeStatement(limit, nullptr);
        if (result <= 0) return result;
        if (interrupted) return -5;
        if (r->isOk() && executeFlag) {
            PGTextStream* log = logStream();
            if (log && log->testInterrupt()) {
                interrupted = true;
                return -5;
            }
        }
    }
}

bool ZorvScriptParser::loopBreak()
{
    if (interrupted) return true;
    if (!isExecuting()) return false;
    PGTextStream* log = logStream();
    if (log && log->testInterrupt()) interrupted = true;
    return interrupted;
}

int32_t ZorvScriptParser::render(const char* viewName, int32_t mode, uint32_t flags)
{
    if (mode != 0 && mode != 1) return 0;
    memlimit::takeRefusal();
    const int32_t result = owner ? owner->render(viewName, mode, flags) : 0;
    // A render the user broke off ends the script as a break does.
    if (result < 0) interrupted = true;
    // A frame that failed said why in its own lines; the statement fails too,
    // so that the script ends as failed instead of going on as if the
    // picture had been made. A request for more memory than the machine has
    // is the reason itself, with the size asked for and the limit.
    const std::string refusal = memlimit::takeRefusal();
    if (result == 0 && isExecuting()) reportError(refusal.empty() ? "Rendering failed" : refusal.c_str());
    return result;
}

int32_t ZorvScriptParser::parseAll(const char* limit)
{
    int32_t result = executeStatements(limit);
    if (result == -5) return 3;
    return isOk() ? 0 : 1;
}

int32_t ZorvScriptParser::runSection(const char* text, const char* sectionName, const char* limit)
{
    ParserInterface* r = current;
    if (!r) return 1;
    if (depth >= maxSectionDepth || scriptStackLow()) {
        // Deeper nesting would only exhaust the machine stack.
        r->setError("Blocks nested too deeply", parseCustom, text);
        return 1;
    }
    ++depth;
    const char* saved = r->cursor();
    int32_t result;
    {
        ScopeGuard scope(scopes);
        ScriptLevelGuard level;
        r->setCursor(text);
        int32_t loop = executeStatements(limit);
        result = loop == -5 ? 3 : (r->isOk() ? 0 : 1);
    }
    result = finishSection(text, sectionName, result);
    r->setCursor(saved);
    --depth;
    return result;
}

int32_t ZorvScriptParser::finishSection(const char* text, const char* sectionName, int32_t result)
{
    ParserInterface* r = current;
    PGTextStream* log = logStream();
    if (takeBreakRecord()) result = 3;
    bool reported = r && log ? r->reportError(*log, text, sectionName, 0)
                             : r && !r->isOk() && r->error().code != parseSilentError;
    if (reported) {
        setNestedError();
        result = 1;
    }
    if (result == 3 && log && !interruptReported) {
        printBreakLine(*log);
        interruptReported = true;
    }
    return result;
}

// The script parser: the entry point of script input and the command context
// through which command handlers read their arguments.
//
// An instance owns one parser. It holds a reader per parse mode (0 expression
// text, 1 quick text, 2 binary command stream), the reader that is current,
// the symbol scope stack, and links to what it serves: the instance services
// (log stream, global symbols, respawn) through ScriptParserHost and the
// command set through ScriptCommandDispatcher.
//
// Conventions:
// - A parse resets the chosen reader, runs the statement loop over the input,
//   prints one error report when the reader recorded an error, and answers
//   0 (no error), 1 (an error was reported) or 4 (an asynchronous queue
//   refused the data).
// - The first error of a parse stops the statement loop; statements before it
//   keep their effects.
// - "Executing" means: no error recorded on the current reader and the execute
//   flag set. Handlers read all arguments in any case and act only while
//   executing.
// - Nested blocks are bounded: past maxSectionDepth the script gets an error
//   instead of exhausting the machine stack.
// - One thread uses a parser at a time; nothing here locks. With an
//   asynchronous buffer that thread is the buffer's consumer, and the host
//   waits for the queue (asyncWait) before it uses the parser itself.
#pragma once

#include <cstdint>
#include <string>

#include "core/autoobject.h"
#include "engine/script/argreaders.h"
#include "engine/script/parserinterface.h"
#include "engine/script/textscanner.h"

class ObjectHolder;
class PGTextStream;
class SceneParserAsyncBuffer;
class ScriptSymbol;
class SymbolHolder;
class SymbolScopeStack;
class ZorvScriptParser;
class cext_stream;
class cextAccessGuard;
class datatype;
struct KeywordNames;

// Parse modes: also the index into the parser's reader array.
enum ScriptParseMode : int32_t {
    parseModeExprText = 0,
    parseModeQuickText = 1,
    parseModeBinary = 2,
    parseModeCount = 3
};

// Handler results the statement loop acts on.
enum CommandResult : int32_t {
    commandDone = 1,
    commandRestIsComment = 2,   // the rest of the line is skipped
    commandConsumedBlock = 3,   // no statement end is required
    commandEndScript = -2,
    commandNestedFailed = -3,
    commandUnknown = -4         // treated like commandDone
};

// What the parser needs of its engine instance.
class ScriptParserHost {
public:
    virtual ~ScriptParserHost();
    // Where reports and messages go; null discards them.
    virtual PGTextStream* logStream() = 0;
    // The instance's global symbol table.
    virtual SymbolHolder* globalTable() = 0;
    // The instance's debug flag word (bit 0x40000 traces every statement).
    virtual uint32_t debugFlags();
    // Resets the instance's scene (the parser's reset).
    virtual void resetScene();
    // Restarts the instance with a command line (a request left by a command).
    virtual bool respawn(const char* commandLine, int32_t mode);
    // True when the command line of the last restart had a failing script.
    virtual bool restartFailed();
    // Redraws the instance's preview (the asynchronous buffer ran empty).
    virtual void refreshPreview();
    // The render command on the instance's render scene: the view by name
    // (null or empty: the current view), mode 0 a frame, 1 the
    // initialisation with the flags. Negative: interrupted.
    virtual int32_t render(const char* viewName, int32_t mode, uint32_t flags);
    // The default object group of the instance's scene and the scene's
    // serial (it changes whenever the scene is made anew); null and 0 here.
    virtual ObjectHolder* defaultObjectGroup();
    virtual uint64_t sceneSerial();
    // The instance's I/O policy, the file system's guard while a statement
    // runs (null here: no limits). Its refusals fail the statement.
    virtual cextAccessGuard* accessGuard();
    // Refusals of that guard so far, and the message of the last one.
    virtual uint32_t accessRefusals();
    virtual std::string lastAccessRefusal();
};

// Trims blanks at both ends of a command text and ends it with ";" when it
// does not end so. True only when the ";" was added (false for an empty text).
bool terminateCommand(OwnedString& text);

// The command set: the statement loop reads a command name from its keyword
// list and hands the number to it.
class ScriptCommandDispatcher {
public:
    virtual ~ScriptCommandDispatcher();
    // Command names; id = command number. Null: no commands.
    virtual const KeywordNames* commandNames() = 0;
    // Deprecated command names, tried when a statement failed; null for none.
    virtual const KeywordNames* deprecatedNames();
    // Runs one command: a CommandResult.
    virtual int32_t runCommand(ZorvScriptParser& parser, int32_t number) = 0;
    // The message for a deprecated name that was skipped.
    virtual void printDeprecated(ZorvScriptParser& parser, int32_t id);
};

class ZorvScriptParser : public autoobject, public ScriptCommandContext {
public:
    static constexpr int32_t maxSectionDepth = 128;
    static constexpr size_t statementBufferKeep = 65537;

    explicit ZorvScriptParser(ScriptParserHost* host = nullptr);
    ~ZorvScriptParser() override;
    ZorvScriptParser(const ZorvScriptParser&) = delete;
    ZorvScriptParser& operator=(const ZorvScriptParser&) = delete;

    // Links (none is owned).
    void setDispatcher(ScriptCommandDispatcher* commands) { dispatcher = commands; }
    ScriptCommandDispatcher* commandDispatcher() const { return dispatcher; }
    ScriptParserHost* host() const { return owner; }

    // Runs a command through the dispatcher; -4 without one.
    virtual int32_t executeCommand(int32_t number);
    virtual ParserInterface* expressionReader();
    // 0 done, 1 an error was reported, 4 refused by the asynchronous buffer.
    // With a buffer the data is copied and queued, and parsed later on the
    // buffer's thread under the name "AsyncParseBuffer".
    virtual int32_t parse(const void* data, const char* sourceName, int32_t mode);
    // Statement by statement from a stream; line numbers count from its start.
    virtual int32_t parseStream(cext_stream* stream, const char* sourceName, int32_t mode);
    virtual void reset();
    // On the calling thread: 0 done, 1 an error was reported.
    virtual int32_t parseBuffer(const void* data, const char* sourceName, int32_t mode);
    // A script function's body: as parseBuffer, without the check of the
    // last statement's ";" before anything runs (a body ends at its brace; a
    // statement there without its ";" is reported as it runs, as before).
    int32_t parseFunctionBody(const char* body, const char* name);
    // A name (cut to 127 characters) in the instance's global table only.
    virtual ScriptSymbol* findByPath(const char* name);

    // The asynchronous buffer's control codes (AsyncControlCode) applied to
    // the buffer in a slot, creating or destroying it there; answers 0.
    virtual intptr_t asyncControl(SceneParserAsyncBuffer** slot, int32_t code, intptr_t argument);
    // The same on this parser's own buffer.
    virtual intptr_t asyncControl(int32_t code, intptr_t argument);
    // With a buffer: resumes it when held and waits until its queue is empty.
    virtual void asyncWait();
    // With a buffer: drops its queued chunks.
    virtual void asyncDiscard();
    // A new buffer bound to this parser, not started; null without memory.
    virtual SceneParserAsyncBuffer* newAsyncBuffer();
    SceneParserAsyncBuffer* asyncBuffer() const { return async; }
    void refreshPreview();

    // Readers.
    void selectReader(int32_t mode);
    // Makes a reader the parser does not own current (the prototypers);
    // the caller restores the previous one.
    void setCurrentReader(ParserInterface* r) { current = r; }
    // Makes that reader current at the current cursor (asked for by a
    // command: once its statement ended); ignored while the binary reader
    // is current or for a mode out of range.
    void switchReader(int32_t mode);
    void buildReaders();
    void newScopeStack();
    ParserInterface* currentReader() const { return current; }
    ParserInterface* reader(int32_t mode) const;
    // The parse mode of the current reader: the first of the three readers it
    // is, 0 when it is none of them.
    int32_t currentReaderIndex() const;
    SymbolScopeStack* scopeStack() const { return scopes; }

    // Errors of the current reader.
    bool isOk() const { return current && current->isOk(); }
    bool isExecuting() const { return isOk() && executeFlag != 0; }
    void reportError(const char* message);
    void reportErrorCode(int32_t code);
    void setNestedError();
    void clearError();
    bool reportParseError(const char* text, const char* sourceName, int32_t lineOffset);
    void listSymbols();

    // The statement loop. Results of executeStatement: 1 go on, 2 a
    // deprecated name was skipped, 3 a block ran, -1 no more statements,
    // -2 the script ended, -3 an error is recorded.
    int32_t runStatement(const char* limit, datatype** valueOut);
    int32_t executeStatement(const char* limit, datatype** valueOut);
    // The first result that is not positive, or -5 on an interrupt request.
    int32_t executeStatements(const char* limit);
    // A loop asks once per pass whether the user broke off: true when a
    // break was asked for (the statement loop then ends the parse, as after
    // a statement). A body without statements, or a condition that is all a
    // loop evaluates, sees the break so too.
    bool loopBreak();
    // A command broken off by the user ends the script as a break does.
    void noteInterrupted() { interrupted = true; }
    // A break that ended a nested parse (a script function's body) ends this
    // one too: the console's request is taken only once, by the innermost
    // loop that saw it, so without this the loop around the call would go on.
    // The nested parse has shown the break's line already.
    void noteNestedBreak()
    {
        interrupted = true;
        interruptReported = true;
    }
    // Whether the last parse of this parser (parseText, finishParse) ended
    // by a break.
    bool lastParseBroken() const { return brokenOff; }
    // 0 done, 1 an error is recorded, 3 interrupted.
    int32_t parseAll(const char* limit);
    // Runs text as a nested block with its own local scope: 0, 1 (reported) or 3.
    int32_t runSection(const char* text, const char* sectionName, const char* limit);
    int32_t finishSection(const char* text, const char* sectionName, int32_t result);
    // A statement a break ended (a render, a frame) recorded "Interrupted by
    // user": that is the parse's break, not an error of the statement. Takes
    // the record off the current reader and marks the parse interrupted, so
    // that the break line is printed once (naming the signal) and no level
    // around it reports a nested error. Answers whether it did.
    bool takeBreakRecord();
    int32_t finishParse(const char* text, const char* sourceName, int32_t lineOffset);

    // The console mode: reads lines from the host's log stream and runs each
    // as statements until the input ends or an "end" statement; true when
    // left by "end". A line without a final ";" gets one and has its values
    // echoed. `prompt` builds the prompt before each line (null: none);
    // `statementsRun` and `linesRead`, when given, receive the counts.
    typedef void (*InteractivePrompt)(ZorvScriptParser& parser, OwnedString& out);
    bool interactiveLoop(InteractivePrompt prompt = nullptr, int32_t* statementsRun = nullptr,
                         int32_t* linesRead = nullptr);

    // The render command: 0 and 1 as the host's render, other modes answer
    // 0; a negative result is an interruption that ends the parse.
    int32_t render(const char* viewName, int32_t mode, uint32_t flags);

    // A restart request left by a command, carried out when the parse ends well.
    void setRespawnRequest(const char* commandLine, int32_t mode);
    bool hasRespawnRequest() const { return respawnPending; }

    PGTextStream* logStream() const;
    int32_t sectionDepth() const { return depth; }

    int32_t executeFlag = 1;

    // The executor of previous-version blocks: made by the command set on
    // first use, owned (one reference) and released with the parser.
    autoobject* previousVersionExecutor() const { return z2Executor; }
    void setPreviousVersionExecutor(autoobject* executor);

private:
    void deleteReaders();
    void unsupportedMode(int32_t mode);
    void reportUnknownCommand(const char* start);

    ScriptParserHost* owner;
    ParserInterface* current = nullptr;
    SymbolHolder* globals = nullptr;
    SymbolScopeStack* scopes = nullptr;
    SceneParserAsyncBuffer* async = nullptr;   // owned
    ScriptCommandDispatcher* dispatcher = nullptr;
    OwnedString respawnText;
    bool respawnPending = false;
    int32_t respawnMode = 0;
    int32_t depth = 0;
    // A user break ends every enclosing loop of the parse, not only the
    // innermost one (the console's break request is taken only once).
    bool interrupted = false;
    bool interruptReported = false;
    bool brokenOff = false;
    // Commands running (nested through their blocks), and a reader switch
    // asked for by one of them, made when its statement ends (-1: none).
    int32_t commandDepth = 0;
    int32_t pendingMode = -1;
    // The statements at the end of the text being parsed whose last ";" is
    // missing (TextScanner::openTail): refused before they run, so a script
    // cut short or mistyped at its end does not run (and render) its last
    // statement before failing.
    TextScanner::OpenTail openTail;
    // Parses a text or stream with the open tail of its own text; the one of
    // an enclosing parse comes back after it.
    struct OpenTailScope {
        ZorvScriptParser& parser;
        TextScanner::OpenTail saved;
        explicit OpenTailScope(ZorvScriptParser& p) : parser(p), saved(p.openTail) { p.openTail = {}; }
        ~OpenTailScope() { parser.openTail = saved; }
    };
    bool refuseOpenTail(ParserInterface* r, const char* statementStart);
    // parseBuffer, with the open tail checked (a script's text) or not (a
    // function body).
    int32_t parseText(const void* data, const char* sourceName, int32_t mode, bool checkEnd);
    ParserInterface* readers[parseModeCount] = {nullptr, nullptr, nullptr};
    autoobject* z2Executor = nullptr;   // one reference
};

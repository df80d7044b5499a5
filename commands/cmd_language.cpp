/*
 * Carries out the statements that make up the script language itself: comments and script end,
 * echo, declaring and deleting symbols, conditions, loops, functions and nested scripts. Arguments
 * are generally read before the isExecuting check, because the same handler also describes its
 * command and has to move the reader past statements that do not run. Block commands find their
 * code as a stretch of text, run it up to a limit, and leave the reader behind it. An end inside a
 * block travels outward through the parser's returnedValue flag and the commandEndScript result,
 * while failures stay recorded in the parser, where isOk and isExecuting show them.
 */
#include "commands/cmd_language.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/commandargs.h"
#include "commands/commandtable.h"
#include "commands/scriptaccess.h"
#include "core/textstream.h"
#include "engine/farmjob.h"
#include "engine/scripthost.h"
#include "engine/script/datatype.h"
#include "engine/script/includer.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scopestack.h"
#include "engine/script/scriptfunction.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/script/textscanner.h"
#include "engine/zinstance.h"

namespace {

// Included scripts each run on a parser of their own, deeper on the machine
// stack; the depth is shared with the previous-version include.
constexpr int32_t maxIncludeDepth = maxScriptIncludeDepth;

// Runs a block as a section and reports whether the script must go on:
// false when the block failed, was interrupted, or ended the script.
// `ended` tells the caller that an end command ran inside.
bool runBlock(ZorvScriptParser& p, const char* code, const char* name, const char* limit, bool& ended)
{
    // Cleared first, so that the flag read back after the section tells of this block and not of
    // an earlier one.
    p.returnedValue = false;
    int32_t r = p.runSection(code, name, limit);
    ended = p.returnedValue;
    return r == 0 && !ended;
}

// What a block command answers after its blocks ran.
int32_t blockResult(bool ended)
{
    // An end inside the block is passed on to the script around it; otherwise the caller learns
    // that the block has been read already.
    return ended ? commandEndScript : commandConsumedBlock;
}

// A keyword of one of the nameless one-word lists ("else", "if"); the reader
// stays where it was when the word is not there.
int32_t readOptionalWord(ZorvScriptParser& p, int32_t list)
{
    ParserInterface* r = p.currentReader();
    // Without a reader the answer is 0, the same as for a word that is not there, so callers test
    // for a value above 0.
    return r ? r->readKeyword(p.keywordRegistry()->list(list)) : 0;
}

PGTextStream* logOf(ZorvScriptParser& p)
{
    return p.logStream();
}

}  // namespace

// ---------------------------------------------------------------------------
// Comments and ending a script

int32_t cmdRem(ZorvScriptParser& p, int32_t)
{
    help(p,
         "Adds a comment to script. You can also use C++ style (// sometext) and C style (/* sometext */) "
         "comments inside scripts");
    // No argument is read here; the result tells the caller to take what follows as comment text,
    // so it need not be valid script.
    return commandRestIsComment;
}

int32_t cmdEnd(ZorvScriptParser& p, int32_t)
{
    help(p, "Ends parsing current script file (also exits interactive mode)\n"
            "A script may give a status from 0 to 255 ('exit 5;'): the launcher then exits with it\nsee:\nstop");
    // "exit 5;": the status the run ends with (when nothing failed). Read
    // only when the statement runs: the command's prototype, and with it the
    // client library's wrappers, keep the form without arguments.
    int32_t status = -1;
    if (p.isExecuting() && p.hasMoreArgs()) {
        p.readIntArg(status, "status");
        if (!p.isOk()) return commandDone;
        // A value outside the range is an error and does not end the script in the normal way:
        // 'exit 256;' fails, 'exit 255;' ends with 255.
        if (status < 0 || status > 255) {
            p.reportError("An exit status is a number from 0 to 255");
            return commandDone;
        }
    }
    if (p.isExecuting()) {
        // This flag is what runBlock and cmdFor look at to leave their blocks when the end comes
        // from inside one.
        p.returnedValue = true;
        // Plain 'exit;' leaves status at -1 and notes nothing, while 'exit 0;' notes a 0
        // explicitly.
        if (status >= 0) farm::noteScriptExit(status);
    }
    return commandEndScript;
}

int32_t cmdStop(ZorvScriptParser& p, int32_t)
{
    help(p,
         "Interrupts parsing of script. If used in included file, it will also stop caller script (opposite to "
         "'exit' command)\nsee:\nexit\ninclude");
    // Stopping is done as an error without a message. In an included file it makes the run fail,
    // and cmdInclude turns that into commandNestedFailed for the calling script; cmdEnd raises no
    // error, so there the caller goes on.
    if (p.isExecuting()) p.reportErrorCode(parseSilentError);
    return commandDone;
}

// ---------------------------------------------------------------------------
// Output

int32_t cmdEcho(ZorvScriptParser& p, int32_t)
{
    help(p, "Evaluates expression text and prints its value on a line of its own (an empty line without it)");
    OwnedString text;
    if (p.hasMoreArgs()) {
        p.readStringable(text);
        p.describeArg(0, "text");
    }
    if (p.isExecuting())
        if (PGTextStream* log = logOf(p)) log->print(text.c_str()).endl(lineEndFinish);
    return commandDone;
}

// ---------------------------------------------------------------------------
// Declaring values

int32_t cmdDeclare(ZorvScriptParser& p, int32_t number)
{
    // One handler serves all the declaring commands, told apart by their row number. The first
    // switch gives the help text, the second declares the symbol and reads its value; a new type
    // needs a case in both, or it is treated as a number. The case labels have to be compile-time
    // constants, and two names with the same row number in one switch would not compile.
    char name[SymbolBase::nameSize];
    switch (number) {
    case commandRowNumber("coordSys"):
        help(p, "Declares a coordinate system variable (an origin and three axes)\nexample:\ncoordSys frame;");
        break;
    case commandRowNumber("color"):
        help(p, "Declares a colour variable (red, green, blue and optionally alpha)\nexample:\ncolor warm = (1, 0.8, 0.6);");
        break;
    case commandRowNumber("vector"):
        help(p, "Declares a vector variable\nexample:\nvector up = (0, 1, 0);");
        break;
    case commandRowNumber("axes"):
        help(p, "Declares an axes variable (three axis vectors)\nexample:\naxes turned = axes((0, 0, 1), (0, 1, 0), (-1, 0, 0));");
        break;
    case commandRowNumber("string"):
        break;
    case commandRowNumber("variable"):
        help(p, "Declares a number variable (the same as 'var' and 'double')\nexample:\nvariable radius = 1.5;");
        break;
    case commandRowNumber("double"):
        help(p, "Declares a number variable (the same as 'var' and 'variable')\nexample:\ndouble radius = 1.5;");
        break;
    default:
        help(p, "Declares a number variable (the same as 'variable' and 'double')\nexample:\nvar radius = 1.5;");
        break;
    }
    p.readSymbolName(name);
    p.describeArg(0, "name");
    switch (number) {
    case commandRowNumber("coordSys"):
        // The symbol is declared before its value is read, because the reading call takes the new
        // symbol as its target. The other types work the same way.
        p.readCoordSysIntoSymbol(p.declareCoordSysSymbol(name));
        break;
    case commandRowNumber("color"):
    // A colour has no symbol type of its own here: it is declared and read as a vector, and only
    // its help text differs.
    case commandRowNumber("vector"):
        p.readVectorIntoSymbol(p.declareVectorSymbol(name));
        break;
    case commandRowNumber("axes"):
        p.readAxesIntoSymbol(p.declareAxesSymbol(name));
        break;
    case commandRowNumber("string"):
        help(p, "Creates a string variable named symbolName, holding value when one is given");
        p.readStringIntoSymbol(p.declareStringSymbol(name));
        break;
    default:   // variable, double, var
        p.readDoubleIntoSymbol(p.declareDoubleSymbol(name));
        break;
    }
    p.describeArg(0, "value");
    return commandDone;
}

// Writes value in base 62 and ends it with a zero. Division yields the lowest digit first, so the
// digits are collected in reverse and then turned round: 125 is 2 * 62 + 1, collected as '1', '2'
// and written as "21".
void formatBase62(uint64_t value, char out[16])
{
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    char reversed[16];
    int n = 0;
    // The body runs at least once, so 0 becomes "0" and not an empty text. The limit of 15 digits
    // leaves room for the closing zero; a 64-bit value needs 11 digits at most, so it is not cut
    // short.
    do {
        reversed[n++] = digits[value % 62];
        value /= 62;
    } while (value && n < 15);
    for (int i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
    out[n] = 0;
}

int32_t cmdStringId(ZorvScriptParser& p, int32_t)
{
    help(p, "Creates a string variable named symbolName holding a text that no other stringId of this engine "
            "instance gives (a counter, written in base 62)");
    char name[SymbolBase::nameSize];
    p.readSymbolName(name);
    p.describeArg(0, "name");
    // Leaving here keeps a pass that only describes or skips from using up a counter value or
    // declaring a symbol.
    if (!p.isExecuting()) return commandDone;
    zinstance* instance = parserInstance(&p);
    if (!instance) {
        p.reportError("No engine instance for a unique value");
        return commandDone;
    }
    ScriptSymbol* symbol = p.declareStringSymbol(name);
    ScriptSymbolCore* core = symbolCore(symbol);
    char text[16];
    formatBase62(instance->nextUniqueValue(), text);
    if (!core) return commandDone;   // the declaration recorded its error
    // Through the symbol's own assignment: a string symbol keeps its text in
    // the symbol, and its value only views it.
    dt_string unique(text);
    if (!core->assignFrom(unique)) p.reportErrorCode(parseNoMemory);
    return commandDone;
}

int32_t cmdReference(ZorvScriptParser& p, int32_t)
{
    help(p, "Makes symbolName a reference to symbol (the same object under a second name), or points the "
            "existing reference symbolName at symbol");
    char name[SymbolBase::nameSize];
    p.readSymbolName(name);
    p.describeArg(0, "name");
    ScriptSymbolCore* core = p.currentArgSymbol();
    p.describeArg(0, "symbol");
    // The new entry shares the object: declaring raises its count.
    if (p.isExecuting()) p.declareSymbol(name, core);
    return commandDone;
}

int32_t cmdDelete(ZorvScriptParser& p, int32_t)
{
    help(p, "Deletes the symbol named (a variable or an object's symbol); only global and group symbols can be "
            "deleted");
    ParserInterface* r = p.currentReader();
    // Reads the symbol's table entry and not just the object behind it, since deleting needs to
    // know which table the entry belongs to.
    ScriptSymbol* symbol = r ? r->readSymbol() : nullptr;
    p.describeArg(0, "symbol");
    // Describing a command names no real symbol, so it must leave before a null result is treated
    // as unknown.
    if (p.isDescribeMode()) return commandDone;
    if (!symbol) {
        if (p.isExecuting()) p.reportErrorCode(parseUnknownSymbol);
        return commandDone;
    }
    if (!p.isExecuting()) return commandDone;
    SymbolBaseHolder* table = symbol->table;
    // Entries in tables of other kinds, or in no table, are refused and left as they are.
    if (!table || (table->kind() != SymbolBaseHolder::kindGlobal && table->kind() != SymbolBaseHolder::kindGroup)) {
        p.reportError("Only global and group symbols can be deleted");
        return commandDone;
    }
    table->remove(symbol);
    return commandDone;
}

int32_t cmdClear(ZorvScriptParser& p, int32_t)
{
    help(p, "Clears given object. Exact behaviour depends on object type.");
    ScriptSymbolCore* core = p.currentArgSymbol();
    p.describeArg(0, "symbol");
    help(p, "A number symbol becomes 0 and an array loses its elements; a symbol of another kind fails with "
            "'Type mismatch'.");
    // A false result from clear means that this kind of symbol cannot be cleared, and it is
    // reported as a type mismatch.
    if (p.isExecuting() && !core->clear()) p.reportError("Type mismatch");
    return commandDone;
}

int32_t cmdObjectInfo(ZorvScriptParser& p, int32_t)
{
    help(p, "Displays information about an object. Exact behaviour depends on object type.");
    ScriptSymbolCore* core = p.currentArgSymbol();
    p.describeArg(0, "symbol");
    int32_t mode = 0;
    if (p.hasMoreArgs()) {
        p.readIntArg(mode, "mode");
        p.describeArg(2, "0");
        if (p.hasMoreArgs()) {
            // The value is read only to move past the argument; the result is dropped.
            p.readUInt64();
            p.describeArg(0, "param");
        }
    }
    help(p, "Prints a line with the type of symbol, then its value; mode and param are read and not used yet.");
    if (!p.isExecuting()) return commandDone;
    PGTextStream* log = logOf(p);
    if (!log) return commandDone;
    log->print("--- ").print(core->typeName()).endl(lineEndFinish);
    datatype* value = core->value();
    // A symbol with a value prints through that value, one without prints itself. When printing is
    // not possible the type line above is already in the log, and the statement fails after it.
    if (!(value ? value->printValue(*log) : core->printValue(*log))) p.reportError("Type mismatch");
    return commandDone;
}

int32_t cmdSymbolsDelete(ZorvScriptParser& p, int32_t)
{
    help(p, "Deletes all script symbols");
    if (!p.isExecuting()) return commandDone;
    // Either table may be missing and is then passed over. Unlike cmdReset, this leaves the scene
    // alone.
    if (ScriptParserHost* host = p.host())
        if (SymbolHolder* globals = host->globalTable()) globals->clear();
    // The group table is emptied and installed as the lookup's group scope again.
    if (SymbolHolder* group = p.groupSymbolTable()) group->clear();
    return commandDone;
}

// ---------------------------------------------------------------------------
// Conditions and loops

int32_t cmdIf(ZorvScriptParser& p, int32_t)
{
    help(p, "Executes 'code' if 'condition' is true. Optional 'else' and 'else if' blocks can follow 'if' block.");
    uint8_t condition = 0;
    p.readBoolArg(condition, "condition");
    ParserInterface* r = p.currentReader();
    // Reading the block moves the reader past it whether or not it is going to run, so a false
    // condition needs no separate skipping.
    const char* code = p.readCodeBlock();
    p.describeArg(0, "code");
    if (!r) return commandConsumedBlock;
    if (!code && p.isExecuting()) p.reportError("Code section expected");
    // The end of the block, handed to runBlock as the limit so that the section stops there and
    // does not run into a following 'else'.
    const char* after = r->cursor();
    // Once a branch has run, taken keeps the later ones from running, though they are still read
    // so that the reader gets past them.
    bool taken = false, ended = false;
    if (p.isExecuting() && condition) {
        taken = true;
        runBlock(p, code, "<if> block", after, ended);
        if (ended) return commandEndScript;
    }
    // The description covers only the 'if' form; the optional 'else' parts are not looked for.
    if (p.isDescribeMode()) return commandConsumedBlock;
    // A failure in the branch that ran is noticed here through isOk, which is why the result of
    // runBlock is not looked at.
    while (p.isOk() && readOptionalWord(p, kwElse) > 0) {
        bool chained = readOptionalWord(p, kwIf) > 0;
        // Starts as true so that a plain 'else', which has no condition to read, runs whenever no
        // branch was taken before it.
        uint8_t elseCondition = 1;
        if (chained) p.readBoolArg(elseCondition, "elseCondition");
        const char* elseCode = p.readCodeBlock();
        if (!elseCode && p.isExecuting()) p.reportError("Code section expected");
        const char* elseAfter = r->cursor();
        if (p.isExecuting() && elseCondition && !taken) {
            taken = true;
            runBlock(p, elseCode, chained ? "<else if> block" : "<else> block", elseAfter, ended);
            if (ended) return commandEndScript;
        }
        // A plain 'else' closes the chain; only after an 'else if' can another 'else' follow.
        if (!chained) break;
    }
    return commandConsumedBlock;
}

int32_t cmdWhile(ZorvScriptParser& p, int32_t)
{
    help(p, "Executes 'code' as long as 'condition' is true");
    ParserInterface* r = p.currentReader();
    if (!r) return commandConsumedBlock;
    // Kept from before the condition, so that each pass can move the reader back and evaluate it
    // with current values.
    const char* start = r->cursor();
    uint8_t condition = 0;
    // This reading takes the reader past the condition to the block; whether a pass runs is
    // decided by the reading inside the loop.
    p.readBoolArg(condition, "condition");
    const char* code = p.readCodeBlock();
    p.describeArg(0, "code");
    const char* after = r->cursor();
    if (!code && p.isExecuting()) p.reportError("Code section expected");
    bool ended = false;
    if (p.isExecuting()) {
        // The condition is read again at the start of every pass; each pass
        // runs in a scope of its own. A break ends the loop before its next
        // pass, even when the body has no statement to see it.
        bool again = false;
        do {
            if (p.loopBreak()) break;
            r->setCursor(start);
            // Reset before each reading, so the answer of the previous pass cannot keep the loop
            // going if the condition is not read.
            again = false;
            p.readBool(again);
            if (!p.isExecuting() || !again) break;
        } while (runBlock(p, code, "<while> block", after, ended));
    }
    // The last look at a false condition leaves the reader in front of the body. Without this move
    // the body would be read again as the next statement.
    r->setCursor(after);
    return blockResult(ended);
}

namespace {

// The end of the statement at `from` inside a "for" header: the ";" or the
// header's end; null when the header has no ";" there.
const char* headerStatementEnd(const char* from, const char* headerEnd)
{
    const char* c = from;
    // The statement has to end in a ';' inside the header. Reaching the header's end does not
    // count, so a header with too few parts gives null.
    if (!TextScanner::skipStatement(nullptr, c) || c >= headerEnd || *c != ';') return nullptr;
    return c;
}

bool blankUpTo(const char* from, const char* end)
{
    const char* c = from;
    // Used to recognise an empty condition: in 'for (;;)' only blanks lie before the second ';',
    // and the loop then goes on without a test.
    TextScanner::skipBlanks(nullptr, c);
    return c >= end;
}

}  // namespace

int32_t cmdFor(ZorvScriptParser& p, int32_t)
{
    // The header is split into three stretches of text, and the reader is moved between them: the
    // first part once, then condition, body and step in turn. In the example with a from 0 to 9
    // the body and step run ten times and the condition is read eleven times, the last time to end
    // the loop.
    help(p, "For loop. Classic syntax\nexample:\nfor (var a=0; a<10 ; a++) echo 'a='+a;");
    ParserInterface* r = p.currentReader();
    if (!r) return commandConsumedBlock;
    const char* header = p.readArgumentsBlock();
    // The cursor is just past the header's ")".
    const char* headerEnd = header ? r->cursor() - 1 : nullptr;
    p.describeArg(0, "header");
    const char* body = p.readCodeBlock();
    p.describeArg(0, "code");
    const char* after = r->cursor();
    if (!p.isExecuting()) return commandConsumedBlock;
    if (!body) p.reportError("Code section expected");
    // Only two ends are searched, for the first part and the condition; the step runs to the
    // header's end. A null from the first search carries over to the second, so the one check
    // below covers both.
    const char* initEnd = header ? headerStatementEnd(header, headerEnd) : nullptr;
    const char* conditionEnd = initEnd ? headerStatementEnd(initEnd + 1, headerEnd) : nullptr;
    if (!conditionEnd) {
        p.reportErrorCode(parseBadArgument);
        return commandConsumedBlock;
    }
    const char* condition = initEnd + 1;
    const char* step = conditionEnd + 1;
    bool ended = false;
    int32_t result = 0;
    {
        // One scope for the whole loop: header and body symbols live until it ends.
        ScopeGuard scope(p.scopeStack());
        // The loop does not go through runBlock, so it clears the flag itself before any of its
        // parts can set it.
        p.returnedValue = false;
        r->setCursor(header);
        result = p.parseAll(initEnd);
        while (result == 0 && p.isExecuting() && !p.loopBreak()) {
            bool go = true;
            if (!blankUpTo(condition, conditionEnd)) {
                r->setCursor(condition);
                // The condition is read as a number, and any value other than 0 counts as true.
                double v = p.readNumber();
                p.describeArg(1, "bool");
                go = v != 0;
            }
            if (!p.isExecuting() || !go) break;
            r->setCursor(body);
            result = p.parseAll(after);
            // After a failure or an end inside the body the step must not run any more.
            if (result != 0 || p.returnedValue) break;
            r->setCursor(step);
            result = p.parseAll(headerEnd);
        }
        // Copied before finishSection is called, so that the answer of the loop rests on what its
        // own parts did.
        ended = p.returnedValue;
        // An error while reading the condition leaves the loop with result still 0, so it is
        // turned into a failure here before the section is closed.
        if (!p.isOk()) result = 1;
        p.finishSection(header, "<for> block", result);
    }
    // The reader may stand anywhere in the header or body at this point; the script has to go on
    // behind the block.
    r->setCursor(after);
    return blockResult(ended);
}

// ---------------------------------------------------------------------------
// Functions and classes

int32_t cmdFunction(ZorvScriptParser& p, int32_t number)
{
    // The three defining commands share one routine, and the row number only selects the kind and
    // its help text. A number that is neither class nor method counts as a function.
    switch (number) {
    case commandRowNumber("class"):
        help(p, "Creates class definition.");
        return runFunctionCommand(p, fnClass);
    case commandRowNumber("method"):
        help(p, "Defines a class method.");
        return runFunctionCommand(p, fnMethod);
    default:
        help(p,
             "Defines a function.\nexample:\nfunction fntest(string text,var num){\n   echo 'Function args are '+text+' "
             "and '+num;\n}\nfntest('abc',123); // displays 'Function args are abc and 123'");
        return runFunctionCommand(p, fnFunction);
    }
}

int32_t cmdClassObject(ZorvScriptParser& p, int32_t)
{
    help(p, "Creates a reference to custom class object.\nexample:\nclass myClass(var parameter) { echo parameter; }\n"
            "var parameter = 2;\nclassObject myObject=myClass(parameter);");
    return runClassObjectCommand(p);
}

int32_t cmdReturn(ZorvScriptParser& p, int32_t)
{
    help(p, "Ends function/method execution and returns function value.");
    // Taken before the call, because running the return may change the parser's state, and the
    // check below needs to know how the statement began.
    const bool executing = p.isExecuting();
    // The value is the reader's next value, which describing does not record
    // as an argument: a name given here would rename the command's own entry.
    int32_t result = runReturnCommand(p);
    // With the flag set, a 'return' inside a loop or an 'if' of a function also ends those blocks,
    // since they look at it after running their code.
    if (executing && result == commandEndScript) p.returnedValue = true;
    return result;
}

// ---------------------------------------------------------------------------
// Nesting scripts

int32_t cmdInclude(ZorvScriptParser& p, int32_t)
{
    help(p, "Executes Zorv script file given by 'filename'");
    OwnedString name;
    p.readNamedString(name, "filename");
    if (!p.isExecuting()) return commandDone;
    // Checked before the depth is raised, so a script that includes itself ends in this error and
    // not in an exhausted machine stack.
    if (scriptIncludeDepth() >= maxIncludeDepth) {
        p.reportError("Included scripts nested too deeply");
        return commandDone;
    }
    zinstance* instance = parserInstance(&p);
    if (!instance) {
        p.reportError("No engine instance to run the file");
        return commandDone;
    }
    // A refused source leaves before the depth is raised, so nothing has to be undone.
    if (!checkScriptSource(p, name.c_str(), instance->allowNetworkScripts)) return commandDone;
    // Raised and lowered as a pair around the run. A return placed between the two would leave the
    // depth too high and make later includes fail early.
    ++scriptIncludeDepth();
    int32_t r;
    {
        // The table is made on first use: made now, the file declares into it.
        p.groupSymbolTable();
        // Lives only in this inner block, so it is gone before the depth is lowered and the result
        // is looked at.
        IncludingParserScope includer(&p);
        r = instance->executeFile(name.c_str());
    }
    --scriptIncludeDepth();
    // A file that failed is passed on as a nested failure, which is different from an error of the
    // include statement itself, such as a depth that is too great.
    return r != 0 ? commandNestedFailed : commandDone;
}

int32_t cmdParse(ZorvScriptParser& p, int32_t)
{
    help(p, "Executes script stored in 'commands' string\nOptional 'name' is used to identify script section (error "
            "reporting)\n");
    OwnedString commands, name;
    p.readNamedString(commands, "commands");
    if (p.hasMoreArgs()) {
        p.readNamedString(name, "name");
        p.describeArg(2, "<parse> call");
    }
    if (!p.isExecuting()) return commandDone;
    // Refused in one pass, as a script's text is.
    if (TextScanner::blocksNestedPast(commands.c_str(), ZorvScriptParser::maxSectionDepth)) {
        p.reportError("Blocks nested too deeply");
        return commandDone;
    }
    // No limit is passed because the text ends with its own zero. The commands string is a local
    // that outlives the call, so the section can be read in place.
    p.runSection(commands.c_str(), name.isEmpty() ? "<parse> call" : name.c_str(), nullptr);
    return commandDone;
}

int32_t cmdParseMode(ZorvScriptParser& p, int32_t)
{
    help(p, "Sets parsing 'mode'. Available modes:\n"
            "0 | advanced parser (default, supports expressions, functions, classes and variables)\n"
            "1 | quick parser (literal data only, fast and good for automatically generated scripts)");
    int32_t mode = 0;
    p.readIntArg(mode, "mode");
    if (!p.isExecuting()) return commandDone;
    // A binary buffer keeps its reader. A text script may only go on as text:
    // the binary reader would take the rest of it for command codes and end
    // it without a word.
    ParserInterface* current = p.currentReader();
    if (current && current == p.reader(parseModeBinary)) return commandDone;
    if (mode != parseModeExprText && mode != parseModeQuickText) {
        char line[160];
        // The wording depends on the mode: 7 gives 'There is no parse mode 7: ...', while the
        // binary mode exists but is refused for text. The size given to snprintf keeps the line
        // inside its buffer.
        std::snprintf(line, sizeof line, "%s %d: a text script is read in mode 0 (expressions) or 1 (quick parser)",
                      mode == parseModeBinary ? "A text script cannot be read in parse mode" : "There is no parse mode",
                      int(mode));
        p.reportError(line);
        return commandDone;
    }
    // Only a text script asking for one of the two text modes gets this far.
    p.switchReader(mode);
    return commandDone;
}

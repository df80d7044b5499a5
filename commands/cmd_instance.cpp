/*
 * Runs the script commands that act on the engine as a whole: clearing the scene and its symbols,
 * printing about and help texts, writing the command reference, and running further command lines.
 * The handlers read their arguments first and do their work only while the parser is executing, so
 * a describing pass can still collect names and defaults through help and describeArg. The engine
 * instance comes from parserInstance and may be absent, which is met with a fallback or an error.
 * Text goes to the parser's log stream, and a failed child command line becomes an error of the
 * statement through reportChildFailure.
 */
#include "commands/cmd_instance.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/commandargs.h"
#include "commands/commandtable.h"
#include "core/containers.h"
#include "core/module.h"
#include "core/textstream.h"
#include "engine/scripthost.h"
#include "engine/script/keywordlists.h"
#include "engine/script/prototyper.h"
#include "engine/script/scriptparser.h"
#include "engine/script/symboltable.h"
#include "engine/zinstance.h"
#include "engine/zmain.h"

namespace {

// A parser without an engine instance still gets a set to search, the engine-wide one, so 'about'
// with a module name can answer where plain 'about' ends in an error.
ModuleSet* moduleTable(ZorvScriptParser& p)
{
    zinstance* instance = parserInstance(&p);
    return instance ? instance->modules() : engineModuleSet();
}

}  // namespace

int32_t cmdReset(ZorvScriptParser& p, int32_t)
{
    help(p, "Resets scene, symbols and settings");
    if (!p.isExecuting()) return commandDone;
    // The parser keeps its readers: the statement being run reads through
    // one of them, so rebuilding them here would pull it from under the loop.
    if (zinstance* instance = parserInstance(&p)) {
        // The thread count in use is handed back in, so the reset asks for as many threads as
        // before.
        instance->reset(instance->threadCount());
    } else if (ScriptParserHost* host = p.host()) {
        if (SymbolHolder* globals = host->globalTable()) globals->clear();
        host->resetScene();
    }
    // The group table is reached through the parser, so it is cleared here whichever branch ran,
    // and also when there is neither instance nor host.
    if (SymbolHolder* group = p.groupSymbolTable()) group->clear();
    // The parser goes on in the new scene's default group.
    p.setCurrentObjectHolder(p.host() ? p.host()->defaultObjectGroup() : nullptr);
    return commandDone;
}

int32_t cmdAbout(ZorvScriptParser& p, int32_t)
{
    help(p, "Displays information about the Zorv version and its modules; with moduleName, detailed information "
            "about that module (or that it is not loaded)");
    OwnedString name;
    bool named = false;
    if (p.hasMoreArgs()) {
        p.readNamedString(name, "moduleName");
        // Records that an argument was given, whatever its text: an empty name is still looked up
        // as a module and does not fall through to the general text.
        named = true;
    }
    if (!p.isExecuting()) return commandDone;
    PGTextStream* log = p.logStream();
    if (!log) return commandDone;
    if (named) {
        // Declared in the block that prints, so that info may point into it and still be valid
        // when it reaches the log.
        char buffer[moduleInfoBufferSize];
        ModuleSet* table = moduleTable(p);
        // A missing table and a module that is not found both give null and so the 'not loaded'
        // line. That is an answer and raises no script error.
        const char* info = table ? table->moduleInfo(name.c_str(), buffer) : nullptr;
        if (info) {
            log->print("*** Module '").print(name.c_str()).print("'").endl(lineEndFinish);
            log->print("     ").print(info).endl(lineEndFinish);
        } else {
            log->print("**! Module '").print(name.c_str()).print("' not loaded").endl(lineEndFinish);
        }
        return commandDone;
    }
    if (zinstance* instance = parserInstance(&p)) printAbout(*instance, *log);
    else p.reportError("No engine instance");
    return commandDone;
}

// How to read the argument names of a command's forms.
#define HELP_ARGUMENT_NAMES \
    "An argument shows as <type> name. A name such as v2 or d3 stands for an argument the command does not\n" \
    "name: the first letter of its type and its place in the statement, from 0 at the command word\n"      \
    "(v2: a vector, <xyz>, in place 2; d3: a displaceMap in place 3)."
// The text is a macro because cmdHelp joins it to other literals at compile time; this pointer
// serves the place that needs it at run time, line by line.
const char* const kHelpArgumentNames = HELP_ARGUMENT_NAMES;

int32_t cmdHelp(ZorvScriptParser& p, int32_t)
{
    help(p, "Displays command syntax information\n" HELP_ARGUMENT_NAMES "\nsee:\ncommandsprotos");
    // Stays 0 when no name is given, which leads to the general hints at the end; a positive
    // number selects one command.
    int32_t command = 0;
    if (p.hasMoreArgs()) {
        ParserInterface* r = p.currentReader();
        // The position is kept before readEnum moves the reader, because the message for an
        // unknown name quotes the word from here.
        const char* at = r ? r->cursor() : nullptr;
        // An error that was already there before the name was read must not be replaced by the
        // message about an unknown command.
        const bool wasOk = p.isOk();
        command = p.readEnum(kwCommands, nullptr);
        const char* named = command > 0 ? commandName(command) : nullptr;
        if (named && p.isDescribeMode()) {
            const std::string what = std::string("Prints the forms of ") + named +
                                     " statements, each with what it does and what its arguments mean";
            help(p, what.c_str());
        }
        // The binary reader is left out because it holds no text from which a name could be
        // quoted.
        if (command <= 0 && wasOk && r && at && r != p.reader(parseModeBinary)) {
            // The name is the user's: say that no command has it.
            while (*at == ' ' || *at == '\t') ++at;
            const char* end = at;
            while (*end && *end != ';' && *end != ',' && *end != ' ' && *end != '\t' && *end != '\n' &&
                   *end != '\r')
                ++end;
            std::string message = "No command named '" + std::string(at, size_t(end - at)) + "'";
            // Whatever error readEnum recorded is dropped first, so the one reported is the
            // message that quotes the user's word.
            p.clearError();
            r->error().tokenStart = at;
            // The end position is the last character of the word, not the one after it: for 'help
            // foo;' the range runs from 'f' to the second 'o'. An empty word uses its start for
            // both, so the end never lies before the start.
            r->setError(message.c_str(), parseCustom, end > at ? end - 1 : at);
        }
    }
    if (!p.isExecuting()) return commandDone;
    PGTextStream* log = p.logStream();
    if (!log) return commandDone;
    if (command > 0) {
        if (!generatePrototypes(p, *log, 0, 0, command)) p.reportError("Command help is not available");
        return commandDone;
    }
    log->print("    Try: help <command_name>;").endl(lineEndFinish);
    log->print("     or: help help;  // to get list of commands").endl(lineEndFinish);
    log->print("         commandsprotos 1,0,'zorv_help.html';fs openurl,'zorv_help.html';  // every command in one HTML page").endl(lineEndFinish);
    log->print("    The same reference as Markdown, by topic: docs/reference/index.md in the source tree").endl(lineEndFinish);
    OwnedString names(kHelpArgumentNames);
    // Adapter for forEachLine, which hands over one line at a time; each is indented to match the
    // hints above it. It holds the log by reference and lives only within this call.
    struct Indented : t_string_split_listner {
        explicit Indented(PGTextStream& o) : out(o) {}
        void processLine(const char* line) override { out.print("    ").print(line).endl(lineEndFinish); }
        PGTextStream& out;
    } indented(*log);
    names.forEachLine(0, indented);
    return commandDone;
}

int32_t cmdCommandsProtos(ZorvScriptParser& p, int32_t)
{
    help(p, "Displays command prototypes on screen or saves to file.\n"
            "Available modes:\n"
            "0 | plain text\n"
            "1 | html\n"
            "2 | C++ prototypes\n"
            "\n"
            "Flags bits:\n"
            "0 | list keywords only\n"
            "1 | extended mode\n");
    int32_t mode = 0, flags = 0;
    OwnedString fileName;
    // The arguments are optional from the right: flags can follow only a mode, and a file name
    // only both, as in commandsprotos 1,0,'zorv_help.html'.
    if (p.hasMoreArgs()) {
        p.readIntArg(mode, "mode");
        p.describeArg(2, "0");
        if (p.hasMoreArgs()) {
            p.readIntArg(flags, "flags");
            p.describeArg(2, "0");
            if (p.hasMoreArgs()) p.readNamedString(fileName, "filename");
        }
    }
    if (!p.isExecuting()) return commandDone;
    PGTextStream* out = p.logStream();
    if (!out) return commandDone;
    // From here on this function holds one reference on whatever out points to, the log or the
    // file, and each way out has to release it once.
    out->retain();
    if (!fileName.isEmpty()) {
        zinstance* instance = parserInstance(&p);
        PTBase* factory = instance ? instance->textFactory() : nullptr;
        if (factory) {
            PGTextFileStream* file = factory->createFileStream(fileName.c_str(), false);
            if (file) file->retain();
            // A stream whose file did not open would swallow the reference silently.
            if (!file || !file->outputStream()) {
                // Both references are given back before the error return: the file's, if there is
                // a file at all, and the log's.
                if (file) file->release();
                out->release();
                p.reportError("Cannot create stream.");
                return commandDone;
            }
            // The log's reference is dropped before out changes over to the file, whose own
            // reference was taken above; the release at the end then fits either stream.
            out->release();
            out = file;
        }
    }
    // The -1 stands where cmdHelp passes the number of a single command. An unknown mode shows up
    // as a false result, so mode 7 may give 'Prototype mode 7 is not available'.
    if (!generatePrototypes(p, *out, mode, static_cast<uint32_t>(flags), -1)) {
        OwnedString message("Prototype mode ");
        message.appendInt(mode);
        message.append(" is not available");
        p.reportError(message.c_str());
    }
    out->release();
    return commandDone;
}

int32_t cmdInteractive(ZorvScriptParser& p, int32_t)
{
    help(p, "Starts Zorv console interactive mode");
    if (!p.isExecuting()) return commandDone;
    zinstance* instance = parserInstance(&p);
    // A missing instance and a result below 1 are treated alike. Only a line is logged, without an
    // error, so the script goes on.
    if (!instance || instance->interactive() < 1)
        if (PGTextStream* log = p.logStream()) log->print("**! Interactive mode not supported").endl(lineEndFinish);
    return commandDone;
}

namespace {

// A command line that "zorv" ran failed: so does the statement, with the
// failure's kind kept for the run's exit status.
void reportChildFailure(ZorvScriptParser& p, int32_t status)
{
    // A signal broke the command line off (it showed the line that names
    // it): the break ends this script too, with no error of its own, and
    // the run ends with 128 + N.
    PGTextStream* log = p.logStream();
    // Status 130 counts as a break only if the log's last signal is 2 (130 - 128); with another
    // last signal it is reported below as an ordinary failure.
    if (status > 128 && log && log->lastSignal() == status - 128) {
        p.noteNestedBreak();
        return;
    }
    // Only these three statuses carry a kind to note. Any other non-zero status still gives the
    // error message, with its number.
    if (status == farm::exitMissingInput) farm::noteFailure(farm::missingInput);
    else if (status == farm::exitSave) farm::noteFailure(farm::failedSave);
    else if (status == farm::exitMemory) farm::noteFailure(farm::memoryRefusal);
    OwnedString message("The command line given to zorv failed (exit status ");
    message.appendInt(status);
    message.append(")");
    p.reportError(message.c_str());
}

}  // namespace

int32_t cmdZorv(ZorvScriptParser& p, int32_t)
{
    help(p, "Executes another instance of Zorv with given command line parameters.\n"
            " Mode | 0     | restart current instance\n"
            " Mode | 1     | create new instance on the same thread (default)\n"
            " Mode | 2     | create new instance and thread\n"
            " Mode | 3     | parse command line inside current instance\n"
            " Flag |+0x100 | restart platform abstraction layer\n");
    OwnedString parameters;
    int32_t mode = 1;
    if (p.hasMoreArgs()) {
        p.readNamedString(parameters, "parameters");
        if (p.hasMoreArgs()) {
            p.readIntArg(mode, "mode");
            p.describeArg(2, "1");
        }
    }
    if (!p.isExecuting()) return commandDone;
    // The low byte selects the mode and higher bits are flags: 0x101 gives mode 1 with 0x100 set.
    // The full value is passed on to the respawn calls so that they see the flags too. Values
    // other than 0 and 3 take the default path.
    switch (mode & 0xFF) {
    case 0:
        // Carried out when this parse has ended without an error.
        p.setRespawnRequest(parameters.c_str(), mode);
        // The flag and the return value go together: the flag lets enclosing blocks and loops see
        // that the script has ended.
        p.returnedValue = true;
        return commandEndScript;
    case 3: {
        zinstance* instance = parserInstance(&p);
        if (!instance) {
            p.reportError("No engine instance");
            return commandDone;
        }
        dlister<char> args;
        splitCommandLine(parameters.c_str(), args);
        const size_t argc = args.count();
        char** argv = reinterpret_cast<char**>(args.toArray());
        int32_t status = 0;
        // A null array means lack of memory only when there were arguments to put in it; an empty
        // command line is run with a count of 0.
        if (argv || argc == 0) {
            // The failures noted before stay this run's; the command line
            // takes only its own.
            const uint32_t notes = farm::takeFailures();
            status = processCommandLine(*instance, static_cast<int32_t>(argc), argv);
            farm::noteFailure(notes);
        } else {
            p.reportErrorCode(parseNoMemory);
        }
        // The array and the strings are separate allocations. The list still holds the string
        // pointers, so the array can go first.
        std::free(argv);
        for (char* a : args) std::free(a);
        if (status != 0) reportChildFailure(p, status);
        return commandDone;
    }
    default: {
        ScriptParserHost* host = p.host();
        zinstance* instance = parserInstance(&p);
        // Discards a status left by an earlier child, so that the one read after respawn belongs
        // to this statement.
        if (instance) instance->takeChildStatus();
        if (!host || !host->respawn(parameters.c_str(), mode)) {
            // Asked only after a failed start, to tell a refusal at the instance limit from other
            // failures and name the limit in the message.
            if (zinstance::takeChildLimitRefusal()) {
                const std::string why = "Starting another instance is refused: " +
                                        std::to_string(zinstance::kMaxChildInstances) +
                                        " instances started with zorv are running already, the most at once";
                p.reportError(why.c_str());
            } else {
                p.reportError("Failed to respawn Zorv instance");
            }
            return commandDone;
        }
        if (const int32_t status = instance ? instance->takeChildStatus() : 0) reportChildFailure(p, status);
        return commandDone;
    }
    }
}


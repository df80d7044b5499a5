/*
 * Runs the script commands that work on files, start the network servers and list what the scene
 * holds, and supplies the opening and the error report for files a script saves. A command first
 * reads and describes its arguments, and returns before acting unless the parser is executing. It
 * then takes the log and the instance from the parser and passes them to the helpers above it. The
 * helpers that open files clear the pending network failure or note the refusal count beforehand,
 * so that what they find afterwards belongs to their own open. The three commands return
 * commandDone after a failure too, since errors go to the parser or the log.
 */
#include "commands/cmd_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "animation/animscene.h"
#include "commands/cmd_anim.h"
#include "commands/commandargs.h"
#include "commands/commandtable.h"
#include "core/cextfs.h"
#include "core/module.h"
#include "core/pathlist.h"
#include "core/sockets.h"
#include "core/sharedholder.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scriptparser.h"
#include "engine/scripthost.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"
#include "geometry/shapes/fibers.h"
#include "image/bitmapholder.h"
#include "raytrace/scene/sceneholder.h"
#include "render/gipasses.h"
#include "render/scene.h"

// Goes through the instance when the parser has one and straight to cextOpen otherwise, with the
// same mode. The stream is handed back untested, so the caller must check it for null.
cext_stream* openScriptSave(ZorvScriptParser& p, const char* name)
{
    // Cleared before the open, so that a reason read from errno afterwards cannot be left over
    // from an earlier call.
    errno = 0;
    if (zinstance* z = parserInstance(&p)) return z->openFile(name, "sb");
    return cextOpen(name, "sb");
}

// Joins the caller's words and the reason from cextWriteFailure into one error, "File write error:
// reason". It must run right after the failed call, before anything else can change errno.
void reportWriteError(ZorvScriptParser& p, const char* what)
{
    std::string text(what);
    text.append(": ").append(cextWriteFailure("the writer gave up"));
    p.reportError(text.c_str());
}

namespace {

// The bytes moved in one round of copyFile. With full reads, a file of 150000 bytes takes two
// rounds of 65536 and a last one of 18928.
constexpr size_t kCopyBuffer = 65536;
// The scene listing's detail: each group's objects, lights, selections and
// links (its symbols are the "symbols" topic's).
constexpr uint32_t kSceneDetail = 0x17;
// A row of 26 bytes prints as 52 hex digits, a space and 26 characters, 79 columns in all. The
// default that cmdFs describes to the user is a separate "26" in text and has to change with this
// one.
constexpr uint64_t kDefaultRow = 26;

// A row of the flag table in the server help. The values here are for display: cmdNet passes the
// user's number on without looking at this table.
struct FlagHelp {
    const char* name;
    int32_t value;
    const char* meaning;
};

const FlagHelp kServerFlags[] = {
    {"GfxOnServer", 0x1, "Show render preview on server"},
    {"SuppressOutputToClient", 0x2, "Don't send output to client"},
    {"LogOutputOnServer", 0x4, "Show render log on server"},
};

// Text that is already as wide as asked comes back whole, never cut, so a longer name pushes its
// row to the right. "GfxOnServer" has 11 characters and gets 14 spaces for a width of 25.
std::string padRight(std::string text, size_t width)
{
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string serverHelp()
{
    std::string text =
        "Starts server listening mode on given port\n"
        "A client sends the server's secret first (ZORV_SERVER_PASSWORD_FILE, or the one it prints\n"
        "at its start) and then gets a script console with the rights of the user who started it\n"
        "Flags:\n";
    for (const FlagHelp& f : kServerFlags) {
        // Made anew for each flag, because appendHex adds to what the string holds and a shared
        // one would carry the earlier digits along.
        OwnedString hex;
        hex.appendHex(static_cast<uint64_t>(f.value));
        text += padRight(f.name, 25) + " | 0x" + padRight(hex.c_str(), 7) + " - " + f.meaning + "\n";
    }
    return text;
}

void message(ZorvScriptParser& p, const char* begin, const char* name, const char* end)
{
    std::string text = begin;
    text += name;
    text += end;
    p.reportError(text.c_str());
}

// Settles first whether the destination may be written and is free, then opens the source, and the
// destination last, so a missing source leaves no new file behind. From there both streams must
// reach the closes at the end, whatever the outcome.
void copyFile(ZorvScriptParser& p, PGTextStream& log, const char* source, const char* destination)
{
    cextfsm* fs = static_cast<cextfsm*>(cextfsModule());
    // Names are shown without the password of a network name.
    OwnedString shownSource, shownDestination;
    cextRedactName(source, shownSource);
    cextRedactName(destination, shownDestination);
    // A destination that is there is never written, so no limit is asked of
    // it: where the script may look anyway (it may read there), it is told
    // so and goes on. Elsewhere the limits are asked first: whether it exists
    // is not the script's to learn where it may neither read nor write.
    const bool scheme = !std::strncmp(destination, "http:", 5) || !std::strncmp(destination, "ftp:", 4) ||
                        !std::strncmp(destination, "cextfs:", 7);
    // Null when the parser has no instance. The read policy is then not asked, and a destination
    // on the host is just looked for.
    zinstance* z = parserInstance(&p);
    OwnedString local;
    // A name with one of the three schemes is no host path, so it is not normalised and "local" is
    // not used for it.
    if (!scheme) cextNormaliseHostPath(destination, local);
    // (Looked at, not opened: a FIFO there would block the open.)
    auto localThere = [&local] {
        struct stat info;
        return stat(local.c_str(), &info) == 0;
    };
    // The order of the tests matters: the policy is asked before stat runs, so a file that may not
    // be read does not count as there. Such a name goes on to the write check below.
    const bool there = !scheme && (!z || z->ioPolicy().mayRead(local.c_str())) && localThere();
    if (!there && !cextAccessAllowed(destination, true)) {
        message(p, "File '", destination, "' cannot be written");
        return;
    }
    // The second half is reached when writing is allowed but the first look found nothing, or was
    // not permitted. A host path is then looked at again, this time under the right to write; a
    // scheme name is asked of the file system module, and counts as free when there is no module.
    if (there || (scheme ? fs && fs->exists(destination) : localThere())) {
        log.print("**! File '").print(shownDestination.c_str()).print("' already exists").endl(lineEndFinish);
        return;
    }
    // Throws away a failure left by an earlier network read; otherwise a source that is simply
    // missing would be reported with that old reason.
    cextTakeNetworkFailure();
    cext_stream* in = cextOpen(source, "rb");
    if (!in) {
        const std::string why = cextTakeNetworkFailure();
        if (why.empty())
            message(p, "File '", shownSource.c_str(), "' not found");
        else
            p.reportError(("Reading '" + std::string(shownSource.c_str()) + "' failed: " + why).c_str());
        return;
    }
    // The source is already open here, so a failure has to close it before returning.
    cext_stream* out = cextOpen(destination, "sb");
    if (!out) {
        cextClose(in);
        message(p, "File '", shownDestination.c_str(), "' cannot be written");
        return;
    }
    // Allocated without exceptions: a throw here would skip both closes below. A null buffer
    // becomes an error code and falls through to them.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyBuffer]);
    if (!buffer) {
        p.reportErrorCode(8);
    } else {
        const char* failure = nullptr;
        for (;;) {
            // Looks at the output before the next read, so a failed write is noticed one round
            // later; the test after the loop covers the last write. The first failure seen is kept
            // and later ones do not replace it.
            if (!out->isGood() && !failure) failure = "File write error";
            const size_t got = cextRead(buffer.get(), 1, kCopyBuffer, in);
            if (got == 0) break;
            if (!in->isGood() && !failure) failure = "File read error";
            cextWrite(buffer.get(), 1, got, out);
        }
        if (!failure && !out->isGood()) failure = "File write error";
        // A network read that failed says why, whether or not bytes came
        // before: its partial copy is removed with the unfinished output.
        const std::string why = cextTakeNetworkFailure();
        // The network reason goes before the general failure text, as it says more. In both cases
        // the output stays unfinished when it reaches cextClose.
        if (!why.empty()) {
            p.reportError(("Reading '" + std::string(shownSource.c_str()) + "' failed: " + why).c_str());
        } else if (failure) {
            p.reportError(failure);
        } else {
            // The output is finished only when nothing went wrong. The pointer is cleared whether
            // finishing succeeds or not, so the stream is not closed a second time below.
            if (!cextFinish(out)) reportWriteError(p, "File write error");
            out = nullptr;
        }
    }
    cextClose(in);
    cextClose(out);
}

// Writes the text exactly as given, with no line end added, so two calls with "a" and "b" leave
// "ab" at the end of the file.
void appendString(ZorvScriptParser& p, PGTextStream& log, const char* name, const OwnedString& text)
{
    cext_stream* out = cextOpen(name, "ab");
    if (!out) {
        // Nothing written must not look like success.
        message(p, "File '", name, "' cannot be written");
        return;
    }
    log.print("*** Appending string to file '").print(name).print("'").endl(lineEndFinish);
    const size_t n = text.length();
    // An empty text skips the write, but the file has been opened for appending by then and is
    // still ended in the normal way.
    if (n) cextWrite(text.c_str(), 1, n, out);
    errno = 0;
    // The state of the stream after the write is passed to cextEndWrite, whose result is the one
    // test for failure; the stream is not used again after it.
    if (!cextEndWrite(out, out->isGood())) reportWriteError(p, "File write error");
}

// The refusals of the statement's limits so far: a refused open is said by
// the refusal alone, not by the command's own "not found" first.
uint32_t refusalsOf(ZorvScriptParser& p)
{
    // Callers take the number before an open and compare it afterwards: a change means the refusal
    // has been recorded and they stay silent. Without a host both readings are 0, so the caller's
    // own message is printed.
    ScriptParserHost* host = p.host();
    return host ? host->accessRefusals() : 0;
}

// Opens a file to show it; when it cannot be opened, says why (a network
// read's reason, with the password hidden) and answers null.
cext_stream* openToShow(ZorvScriptParser& p, PGTextStream& log, const char* name)
{
    // Empties the pending network failure, so the reason taken after the open can only come from
    // this open.
    cextTakeNetworkFailure();
    const uint32_t refusals = refusalsOf(p);
    cext_stream* in = cextOpen(name, "rb");
    if (in) return in;
    // Taken before the refusal test, so that a refused open does not leave its reason behind for
    // the next reader.
    const std::string why = cextTakeNetworkFailure();
    if (refusalsOf(p) != refusals) return nullptr;
    if (why.empty()) {
        log.print("**! File not found").endl(lineEndFinish);
    } else {
        OwnedString shown;
        cextRedactName(name, shown);
        log.print("!!! Reading '").print(shown.c_str()).print("' failed: ").print(why.c_str()).endl(lineEndFinish);
    }
    return nullptr;
}

// Shows the file one character at a time and turns each kind of line end (CR, LF or a pair of
// both) into a single line end of the log. The stream from openToShow is owned here; on null the
// reason has already been dealt with.
void catFile(ZorvScriptParser& p, PGTextStream& log, const char* name)
{
    cext_stream* in = openToShow(p, log, name);
    if (!in) return;
    // The log's write takes a string, so the second element stays zero as its end.
    char piece[2] = {0, 0};
    int previous = 0;
    for (;;) {
        if (log.testInterrupt()) break;
        const int c = cextGetChar(in);
        // A zero byte stops the display just as the end of the file does, so a binary file is
        // shown up to its first zero.
        if (c <= 0) break;
        if (c == '\n' || c == '\r') {
            // The second character of a CR LF or LF CR pair ends no line.
            if ((previous == '\r' && c == '\n') || (previous == '\n' && c == '\r')) {
                // Forgetting the pair lets the next line end count by itself. In CR LF LF the
                // first LF is skipped and the second ends an empty line; with the CR still
                // remembered it would be swallowed too.
                previous = 0;
                continue;
            }
            log.endl(lineEndFinish);
            previous = c;
            continue;
        }
        piece[0] = static_cast<char>(c);
        log.write(piece);
        previous = c;
    }
    cextClose(in);
    // Ends the last line when the file has no line end of its own, and also after an interrupt.
    log.endl(lineEndFinish);
}

// Prints rows of hex digits followed by the same bytes as text. rowSize must lie between 1 and
// hexCatMaxRow, which cmdFs checks before the call, because the row buffer is allocated to that
// size.
void hexCat(ZorvScriptParser& p, PGTextStream& log, const char* name, uint64_t rowSize)
{
    cext_stream* in = openToShow(p, log, name);
    if (!in) return;
    static const char kDigits[] = "0123456789abcdef";
    std::string row(static_cast<size_t>(rowSize), '\0');
    std::string line;
    for (;;) {
        if (log.testInterrupt()) break;
        const size_t got = cextRead(&row[0], 1, row.size(), in);
        if (got == 0) break;
        line.clear();
        // Runs over the whole row and not just the bytes read, so that the text column lines up. A
        // last row with 10 of 26 bytes prints 20 digits and 32 spaces before the separating space.
        for (size_t i = 0; i < row.size(); ++i) {
            if (i < got) {
                // The cast matters where char is signed: a byte above 127 would be negative and
                // index outside the digits. The byte 0x4F gives "4" and then "f".
                const uint8_t b = static_cast<uint8_t>(row[i]);
                line += kDigits[b >> 4];
                line += kDigits[b & 15];
            } else {
                line += "  ";
            }
        }
        line += ' ';
        for (size_t i = 0; i < got; ++i) {
            const uint8_t b = static_cast<uint8_t>(row[i]);
            // Printable ASCII is shown as it is; other bytes become a dot, so control characters
            // cannot upset the log.
            line += (b >= 32 && b <= 126) ? static_cast<char>(b) : '.';
        }
        log.print(line.c_str()).endl(lineEndFinish);
        // A short read is taken as the end of the file. When the length is a multiple of the row
        // size, the loop ends at the next read, which returns 0.
        if (got < row.size()) break;
    }
    cextClose(in);
}

// Prints each entry the lister yields, then a line with the totals. A null lister means either a
// refusal, which the changed count shows and which gets no further message, or a listing that is
// not available.
void listDirectory(ZorvScriptParser& p, PGTextStream& log, const char* name)
{
    cextfsm* fs = static_cast<cextfsm*>(cextfsModule());
    const uint32_t refusals = refusalsOf(p);
    cextDirLister* lister = fs ? fs->createHostLister(name) : nullptr;
    if (!lister) {
        if (refusalsOf(p) == refusals) log.print("**! Not implemented").endl(lineEndFinish);
        return;
    }
    // Keeps the lister alive through the walk; the release after the loop is its counterpart, so a
    // return added in between would have to release it too.
    lister->retain();
    int64_t files = 0, dirs = 0;
    // A lister with no first entry has two causes, told apart by whether the parent entry was
    // seen: if it was, the directory exists and is empty. The loop below then does nothing.
    if (!lister->valid()) {
        if (lister->flags() & cextDirListerSysFs::FLAG_SAW_PARENT)
            log.print("--- '").print(name).print("' is empty").endl(lineEndFinish);
        else
            log.print("**! '").print(name).print("' not found").endl(lineEndFinish);
    }
    for (; lister->valid(); lister->next()) {
        // Hidden entries are left out of the totals as well as the list, so the last line agrees
        // with what was shown.
        if (lister->isHidden()) continue;
        std::string line;
        if (lister->isDir()) {
            // Twelve spaces and the bracket take the same 13 columns as a file's size and its
            // following space, so names of both kinds start in column 14.
            line.assign(12, ' ');
            line += "[";
            line += lister->name();
            line += "]";
            ++dirs;
        } else {
            const std::string size = std::to_string(lister->size());
            // Right-aligns the size in 12 columns: 2048 gets 8 spaces. The test keeps the unsigned
            // subtraction from wrapping for longer numbers, which then print at full length.
            if (size.size() < 12) line.assign(12 - size.size(), ' ');
            line += size;
            line += " ";
            line += lister->name();
            ++files;
        }
        log.print(line.c_str()).endl(lineEndFinish);
    }
    lister->release();
    log.print("--- '").print(name).print("' has ").printUInt64(static_cast<uint64_t>(files)).print(" files and ")
        .printUInt64(static_cast<uint64_t>(dirs)).print(" subdirs").endl(lineEndFinish);
}

// Null without an instance or a module table, and also when the slot is empty, so callers test the
// result. The cast is not checked at run time: the base slot has to hold a ZorvBaseModule.
ZorvBaseModule* baseModule(zinstance* instance)
{
    ModuleSet* table = instance ? instance->modules() : nullptr;
    return table ? static_cast<ZorvBaseModule*>(table->slots[moduleSlotBase]) : nullptr;
}

}  // namespace

// Works in two passes over the same keyword: the first switch reads and describes the arguments of
// the form, the second acts on them. An argument must be read in the first, since the help depends
// on it and nothing after the return runs without execution.
int32_t cmdFs(ZorvScriptParser& p, int32_t)
{
    help(p, "File system operations");
    const int32_t op = p.readEnum(kwFileCommands, nullptr);
    OwnedString first, second;
    uint8_t state = 0;
    uint64_t rowSize = kDefaultRow;
    switch (op) {
    case kw::FileCommands::Copy:
        help(p, "Makes a copy of a file");
        p.readNamedString(first, "source");
        p.readNamedString(second, "destination");
        break;
    case kw::FileCommands::AppendString:
        help(p, "Appends string to file");
        p.readNamedString(first, "fileName");
        p.readNamedString(second, "text");
        break;
    case kw::FileCommands::Cat:
        help(p, "Displays text file content on screen");
        p.readNamedString(first, "fileName");
        break;
    case kw::FileCommands::HexCat:
        help(p, "Displays binary file content on screen");
        p.readNamedString(first, "fileName");
        if (p.hasMoreArgs()) {
            const uint64_t v = p.readUInt64();
            // readUInt64 takes no name, unlike the named readers, so name and default are
            // described separately.
            p.describeArg(0, "rowSize");
            p.describeArg(2, "26");
            // The value read counts only in execution; otherwise rowSize keeps its default.
            if (p.isExecuting()) rowSize = v;
        }
        break;
    case kw::FileCommands::PathSlashCut:
        help(p, "With state on, a file is also looked for by the last component of its name (what follows the "
                "last slash) in the entries of the file search path");
        p.readBoolArg(state, "state");
        break;
    case kw::FileCommands::PathRemove:
        help(p, "Removes entry from file search path.");
        p.readNamedString(first, "path");
        break;
    case kw::FileCommands::PathSkipCurrentDir:
        help(p, "Sets if current directory should be included in file search path.");
        p.readBoolArg(state, "state");
        break;
    case kw::FileCommands::PathShow:
        help(p, "Prints the file search path: its modes, then each entry");
        break;
    case kw::FileCommands::PathAdd:
        help(p, "Adds entry to file search path");
        p.readNamedString(first, "path");
        break;
    case kw::FileCommands::OpenUrl:
        help(p, "Opens given URL in webbrowser");
        p.readNamedString(first, "url");
        break;
    case kw::FileCommands::List:
        help(p, "Displays a list of files in given directory");
        if (p.hasMoreArgs()) {
            p.readNamedString(first, "dir");
            p.describeArg(2, "''");
        }
        break;
    default:
        break;
    }
    if (!p.isExecuting()) return commandDone;
    // May be null. The forms that need the log then do nothing, while the path forms that change
    // the list still work.
    PGTextStream* log = p.logStream();
    zinstance* instance = parserInstance(&p);
    PathList* paths = instance ? instance->searchPaths() : nullptr;
    // A relative name read is found beside the scene first, then as named,
    // then on the search path; a name written stays relative to the
    // current folder.
    if (instance && (op == kw::FileCommands::Copy || op == kw::FileCommands::Cat || op == kw::FileCommands::HexCat))
        first.assign(instance->findInput(first.c_str()).c_str());
    switch (op) {
    case kw::FileCommands::Copy:
        if (log) copyFile(p, *log, first.c_str(), second.c_str());
        break;
    case kw::FileCommands::AppendString:
        if (log) appendString(p, *log, first.c_str(), second);
        break;
    case kw::FileCommands::Cat:
        if (log) catFile(p, *log, first.c_str());
        break;
    case kw::FileCommands::HexCat:
        // The size is tested before the log, so a bad one is reported even when there is nowhere
        // to print.
        if (rowSize == 0 || rowSize > hexCatMaxRow)
            p.reportError("Bad argument");
        else if (log)
            hexCat(p, *log, first.c_str(), rowSize);
        break;
    case kw::FileCommands::PathSlashCut:
    case kw::FileCommands::PathSkipCurrentDir:
        if (paths) {
            // The two forms differ in nothing but the flag they change, so they share this code;
            // the other flag keeps its value.
            const uint8_t bit =
                    op == kw::FileCommands::PathSlashCut ? PathList::FLAG_CUT_SLASH : PathList::FLAG_SKIP_CURRENT;
            paths->setFlags(state ? (paths->flags() | bit) : (paths->flags() & ~bit));
        }
        break;
    case kw::FileCommands::PathRemove:
        if (paths) paths->remove(first.c_str());
        break;
    case kw::FileCommands::PathShow:
        if (log) {
            log->print("--- Path:").endl(lineEndFinish);
            if (paths) paths->print(*log);
        }
        break;
    case kw::FileCommands::PathAdd:
        if (paths) paths->addUnique(first.c_str());
        break;
    case kw::FileCommands::OpenUrl:
        // With no instance, or when the browser could not be started, the address is printed for
        // the user to open by hand.
        if (!instance || !instance->openUrl(first.c_str())) {
            if (log) {
                log->print("*** Copy this URL to webbrowser :").endl(lineEndFinish);
                log->print("    ").print(first.c_str()).endl(lineEndFinish);
            }
        }
        break;
    case kw::FileCommands::List:
        if (log) listDirectory(p, *log, first.c_str());
        break;
    default:
        break;
    }
    return commandDone;
}

// Reads the arguments for both servers with the same code, then checks the right to start one
// before it reaches for the module that does so.
int32_t cmdNet(ZorvScriptParser& p, int32_t)
{
    help(p, "Networking tools");
    const int32_t op = p.readEnum(kwNet, nullptr);
    OwnedString text;
    int32_t port = 0, flags = 0;
    if (op == 1) {
        // Built on the first call that needs it and kept, so the later ones reuse the text.
        static const std::string serverText = serverHelp();
        help(p, serverText.c_str());
    } else if (op == 2) {
        help(p, "Starts File Transfer Protocol server");
    }
    if (op == 1 || op == 2) {
        // The optional arguments are nested because they go by position: a port can be given only
        // after the text, and flags only after the port. Those left out stay at 0.
        if (p.hasMoreArgs()) {
            p.readNamedString(text, op == 1 ? "newInstanceCommandLine" : "ftpRoot");
            p.describeArg(2, "''");
            if (p.hasMoreArgs()) {
                p.readIntArg(port, "port");
                p.describeArg(2, "0");
                if (p.hasMoreArgs()) {
                    p.readIntArg(flags, "flags");
                    p.describeArg(2, "0");
                }
            }
        }
    }
    if (!p.isExecuting()) return commandDone;
    zinstance* instance = parserInstance(&p);
    // Comes before any use of the module, so a refused command starts nothing. The refusal is
    // noted with the policy and not reported as an error of the server.
    if ((op == 1 || op == 2) && instance && !instance->mayStartServers()) {
        // A scene file opens no listener and writes no secret: the user starts
        // servers (at the console, with -c, from a host), or trusts the scene.
        instance->ioPolicy().noteRefusal(std::string("Starting ") + (op == 1 ? "a command" : "an FTP") +
                                         " server is refused: a scene file starts no server (type it at the "
                                         "console, pass it with -c, or see --unrestricted-io)");
        return commandDone;
    }
    ZorvBaseModule* base = baseModule(instance);
    PGTextStream* log = p.logStream();
    if (op == 1) {
        if (!base || !log ||
            !base->startTelnetServer(instance, log, port, reinterpret_cast<intptr_t>(text.c_str()), flags))
            p.reportError("Zorv server failed");
    } else if (op == 2) {
        if (!base || !log || !base->startFtpServer(instance, log, port, reinterpret_cast<intptr_t>(text.c_str())))
            p.reportError("FTP server failed");
    }
    return commandDone;
}

// Finds the holders once, then prints the chosen topic from them. A holder that is missing leaves
// the topic with just its header line.
int32_t cmdShowInfo(ZorvScriptParser& p, int32_t)
{
    help(p, "Prints what the scene holds on the given topic (default: the scene)\nexample:\nshowInfo;");
    // Used when no topic is given; it has to match kw::Infos::Scene, the default named in the
    // help.
    int32_t topic = 1;
    if (p.hasMoreArgs()) topic = p.readEnum(kwInfos, nullptr);
    if (p.isDescribeMode()) {
        switch (topic) {
        case kw::Infos::Scene: help(p, "The scene's object groups and what they hold (also with no topic)"); break;
        case kw::Infos::Bitmaps: help(p, "The bitmaps the scene holds"); break;
        case kw::Infos::Symbols: help(p, "The symbols the script has defined"); break;
        case kw::Infos::BitmapsExt: help(p, "The bitmaps the scene holds, with more detail on each"); break;
        case kw::Infos::VertexMaps: help(p, "The vertex maps the scene holds"); break;
        case kw::Infos::Pm: help(p, "Each photon map that holds photons, with its statistics"); break;
        case kw::Infos::Fg: help(p, "The statistics of the final gathering (irradiance) cache"); break;
        case kw::Infos::Shared: help(p, "The other shared objects the scene holds"); break;
        case kw::Infos::All:
            help(p, "Every topic in turn: animation, scene, views, photon maps, final gathering cache, bitmaps, "
                    "vertex maps, fiber packs, other shared objects and symbols");
            break;
        case kw::Infos::Views: help(p, "The scene's views"); break;
        case kw::Infos::FiberPacks: help(p, "The shared fiber packs"); break;
        case kw::Infos::Anim: help(p, "The tree of animated objects"); break;
        default: break;
        }
    }
    if (!p.isExecuting()) return commandDone;
    PGTextStream* log = p.logStream();
    // Tested before the topics are handled, so without a log the symbols are not listed either,
    // although they are printed through the parser.
    if (!log) return commandDone;
    zinstance* instance = parserInstance(&p);
    SceneSeam* scene = instance ? instance->scene() : nullptr;
    // Null when there is no scene or it is not a Scene. The groups, views, photon maps and
    // gathering cache need this type; bitmaps, vertex maps and shared objects come from the
    // general interface and work without it.
    Scene* renderScene = dynamic_cast<Scene*>(scene);
    BitmapHolder* bitmaps = scene ? scene->bitmaps() : nullptr;
    // Each topic prints its header line, then what the scene holds of it.
    auto header = [&](const char* text) { log->print(text).endl(lineEndFinish); };
    // The topics that "all" repeats are kept as local functions, so that both ways of asking print
    // the same thing.
    auto sceneInfo = [&] {
        header("--- Scene");
        if (SceneHolder* holder = renderScene ? renderScene->holder() : nullptr) holder->dump(kSceneDetail, *log);
    };
    auto views = [&] {
        header("--- Views");
        if (renderScene) renderScene->listViews(*log);
    };
    // The scene's photon maps (each that holds photons, with its
    // statistics) and its irradiance cache.
    auto photonMaps = [&] {
        header("--- Photon maps");
        if (renderScene) giPrintPhotonStats(*renderScene, *log);
    };
    auto irradianceCaches = [&] {
        header("--- Final gather maps");
        if (IllumTree* tree = renderScene ? giTreeOf(*renderScene) : nullptr) tree->printStatistics(*log);
    };
    // Serves the vertex maps and the other objects, which come in the same kind of holder; the
    // title is printed even for a null one.
    auto shared = [&](const char* title, SharedObjectHolder* holder) {
        header(title);
        if (holder) holder->list(*log);
    };
    SharedObjectHolder* vertexMaps = scene ? scene->vertexMaps() : nullptr;
    SharedObjectHolder* others = scene ? scene->sharedObjects() : nullptr;
    switch (topic) {
    case kw::Infos::Scene: sceneInfo(); break;
    case kw::Infos::Bitmaps:
        header("--- Bitmaps");
        if (bitmaps) bitmaps->listBitmaps(*log, 0);
        break;
    case kw::Infos::Symbols: p.listSymbols(); break;
    case kw::Infos::BitmapsExt:
        header("--- Bitmaps (extended info)");
        if (bitmaps) bitmaps->listBitmaps(*log, 1);
        break;
    case kw::Infos::VertexMaps: shared("--- Vertex maps", vertexMaps); break;
    case kw::Infos::Pm: photonMaps(); break;
    case kw::Infos::Fg: irradianceCaches(); break;
    case kw::Infos::Shared: shared("--- Other objects", others); break;
    // Follows the order given in the help for this topic, so a topic added here belongs in that
    // text too.
    case kw::Infos::All:
        header("--- Anim");
        if (AnimScene* anim = parserAnimScene(p)) anim->printTree(*log);
        sceneInfo();
        views();
        photonMaps();
        irradianceCaches();
        header("--- Bitmaps");
        if (bitmaps) bitmaps->listBitmaps(*log, 0);
        shared("--- Vertex maps", vertexMaps);
        header("--- Fiber packs");
        // Fiber packs have no holder of their own: they are picked out of the shared objects by
        // their type, here and in their own topic below.
        if (others) others->list(*log, [](autoobject* o) { return dynamic_cast<FiberPack*>(o) != nullptr; });
        shared("--- Other", others);
        p.listSymbols();
        break;
    case kw::Infos::Views: views(); break;
    case kw::Infos::FiberPacks:
        header("--- Shared fiber packs");
        if (others) others->list(*log, [](autoobject* o) { return dynamic_cast<FiberPack*>(o) != nullptr; });
        break;
    case kw::Infos::Anim:
        header("--- Anim");
        if (AnimScene* anim = parserAnimScene(p)) anim->printTree(*log);
        break;
    default: break;
    }
    return commandDone;
}

// The console stream: standard input and output, Ctrl+C as an interrupt.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/consoleend.h"
#include "core/stream.h"
#include "core/strings.h"
#include "core/textstream.h"

namespace {

// Ctrl+C reaches every console stream over the process's standard input.
// A signal handler may only touch lock-free atomics in static storage, so each
// registered stream owns one slot here and takes pending requests from it when
// it is polled. The handler is installed while at least one stream is
// registered; the previous disposition comes back with the last one.
constexpr int kSignalSlots = 64;
std::atomic<bool> gSlotUsed[kSignalSlots];
std::atomic<uint8_t> gSlotPending[kSignalSlots];
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<uint8_t>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");
std::mutex gRegistryLock;
int gRegistered = 0;
struct sigaction gPreviousAction;

struct sigaction gPreviousQuitAction;
struct sigaction gPreviousTermAction;
struct sigaction gPreviousHangUpAction;
std::atomic<bool> gTerminationRequested{false};
std::atomic<int> gLastSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch lock-free atomics");

// Ctrl+C (SIGINT) is a one-shot break (1); Ctrl+\ (SIGQUIT) a lasting one (2),
// which a later Ctrl+C does not weaken. SIGTERM and SIGHUP (a scheduler
// ending the job, a closed terminal) ask the run to end: a lasting break, so
// that the work in hand stops as on Ctrl+C (a save is finished or its
// temporary file removed) and nothing goes on after it. A second one of the
// same ends the process at once.
extern "C" void onConsoleInterrupt(int signal) {
    const bool end = signal == SIGTERM || signal == SIGHUP;
    if (end && gLastSignal.load() == signal) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    if (end) {
        gTerminationRequested.store(true);
        // No wait for console input may begin after a request to end: a
        // read of standard input entered just after this handler ran would
        // wait for a line that never comes (the signal interrupts only a
        // read already under way; the script's reader waits for the ';' of a
        // statement such as "while (1) { }"). Standard input becomes
        // /dev/null, so such a read finds the input's end at once. (open,
        // dup2 and close are safe in a handler.)
        const int savedErrno = errno;
        const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (nothing >= 0) {
            dup2(nothing, 0);
            close(nothing);
        }
        errno = savedErrno;
    }
    gLastSignal.store(signal);
    const uint8_t level = signal == SIGQUIT || end ? 2 : 1;
    for (int i = 0; i < kSignalSlots; ++i)
        if (gSlotUsed[i].load() && gSlotPending[i].load() < level) gSlotPending[i].store(level);
}

// Installs the console's handler for `signal`, keeping the disposition it
// replaces in `previous`. Ctrl+C, Ctrl+\ and the hang-up that the process
// ignores stay ignored (a shell's background job, a run under nohup: the
// Unix convention); a request to end (SIGTERM) is always taken.
void takeSignal(int signal, const struct sigaction& action, struct sigaction& previous) {
    if (sigaction(signal, nullptr, &previous) != 0) return;
    if (signal != SIGTERM && !(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) return;
    sigaction(signal, &action, nullptr);
}

int registerConsole() {
    std::lock_guard<std::mutex> guard(gRegistryLock);
    int slot = -1;
    for (int i = 0; i < kSignalSlots; ++i) {
        if (!gSlotUsed[i].load()) {
            slot = i;
            break;
        }
    }
    if (slot < 0) return -1;  // every slot taken: this stream just does not see Ctrl+C
    gSlotPending[slot].store(0);
    gSlotUsed[slot].store(true);
    if (gRegistered++ == 0) {
        struct sigaction action;
        std::memset(&action, 0, sizeof(action));
        action.sa_handler = onConsoleInterrupt;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART, for any of them: a signal ends the system call it
        // lands in (a wait for standard input, an open or read that no data
        // ends) with EINTR, and the waiting step takes that for the break.
        action.sa_flags = 0;
        takeSignal(SIGINT, action, gPreviousAction);
        takeSignal(SIGQUIT, action, gPreviousQuitAction);
        takeSignal(SIGTERM, action, gPreviousTermAction);
        takeSignal(SIGHUP, action, gPreviousHangUpAction);
    }
    return slot;
}

void unregisterConsole(int slot) {
    if (slot < 0) return;
    int handOn = 0;
    {
        std::lock_guard<std::mutex> guard(gRegistryLock);
        const bool last = gRegistered == 1;
        if (last) {
            // The earlier handlers come back while the slot is still marked
            // as used: a signal until then marks it (and is handed on below),
            // one after that reaches them. Marking the slot free first left a
            // moment in which a signal reached this handler, marked nothing
            // and was lost.
            sigaction(SIGINT, &gPreviousAction, nullptr);
            sigaction(SIGQUIT, &gPreviousQuitAction, nullptr);
            sigaction(SIGTERM, &gPreviousTermAction, nullptr);
            sigaction(SIGHUP, &gPreviousHangUpAction, nullptr);
        }
        gSlotUsed[slot].store(false);
        // A request still pending came after the stream's last look (the
        // script had ended; the engine was shutting down).
        const bool unseen = gSlotPending[slot].exchange(0) != 0;
        if (--gRegistered == 0) {
            const int signal = gLastSignal.load();
            const struct sigaction& before = signal == SIGINT    ? gPreviousAction
                                             : signal == SIGQUIT ? gPreviousQuitAction
                                             : signal == SIGTERM ? gPreviousTermAction
                                                                 : gPreviousHangUpAction;
            // Handed on to the handler that was there before (the launcher's,
            // which then ends the run with the signal's line and status), not
            // lost. A default or ignored disposition is left alone.
            const bool known = signal == SIGINT || signal == SIGQUIT || signal == SIGTERM || signal == SIGHUP;
            if (unseen && known && !(before.sa_flags & SA_SIGINFO) && before.sa_handler != SIG_DFL &&
                before.sa_handler != SIG_IGN)
                handOn = signal;
        }
    }
    if (handOn) std::raise(handOn);
}

}  // namespace

int takeConsoleSignal() { return gLastSignal.exchange(0); }
int peekConsoleSignal() { return gLastSignal.load(); }

bool consoleTerminationRequested() { return gTerminationRequested.load(); }

namespace {

bool isTerminal(FILE* f) { return f && isatty(fileno(f)) == 1; }

// Standard error, when error lines written to standard output are worth a
// copy there: off a terminal, and not into the very file or pipe that
// standard output goes to (as with "2>&1"), where each would show twice.
FILE* errorCopyTarget() {
    if (isTerminal(stdout)) return nullptr;
    struct stat o, e;
    if (fstat(fileno(stdout), &o) != 0 || fstat(fileno(stderr), &e) != 0) return nullptr;
    if (o.st_dev == e.st_dev && o.st_ino == e.st_ino) return nullptr;
    return stderr;
}

bool isErrorLine(const char* text) {
    return std::strncmp(text, "!!!", 3) == 0 || std::strncmp(text, "**!", 3) == 0;
}

}  // namespace

PGStdioStream::PGStdioStream(PTBase* factory)
    : PGTextStreamBuffer(factory),
      in(stdin),
      out(stdout),
      signalSlot(registerConsole()),
      terminal(isTerminal(stdout)),
      midLine(false),
      errors(errorCopyTarget()) {}

PGStdioStream::PGStdioStream(PTBase* factory, FILE* input, FILE* output, FILE* errorCopy)
    : PGTextStreamBuffer(factory),
      in(input),
      out(output),
      signalSlot(-1),
      terminal(isTerminal(output)),
      midLine(false),
      errors(errorCopy) {}

PGStdioStream::~PGStdioStream() {
    flushPending();
    // The last state of a progress line (or a prompt) is kept in a log as a
    // whole line.
    if (!held.empty() || midLine) newLineOut("");
    unregisterConsole(signalSlot);
}

bool PGStdioStream::testInterrupt() {
    if (signalSlot >= 0) {
        const uint8_t level = gSlotPending[signalSlot].exchange(0);
        if (level == 2)
            setInterrupt(2);
        else if (level == 1)
            raiseInterrupt();
    }
    return PGTextStreamBuffer::testInterrupt();
}

// Only a stream over the process's standard input is told of signals.
int PGStdioStream::takeSignal() { return signalSlot >= 0 ? takeConsoleSignal() : 0; }
int PGStdioStream::lastSignal() { return signalSlot >= 0 ? gLastSignal.load() : 0; }

void PGStdioStream::put(const char* text) {
    midLine = true;
    if (!*text) return;
    if (!lineStarted) {
        copying = errors && !terminal && isErrorLine(text);
        lineStarted = true;
    }
    std::fputs(text, out);
    if (copying) std::fputs(text, errors);
}

void PGStdioStream::endOutputLine() {
    std::fputs("\n", out);
    if (copying) {
        std::fputs("\n", errors);
        std::fflush(errors);
    }
    copying = false;
    lineStarted = false;
    midLine = false;
    promptPending = false;
}

void PGStdioStream::endPrompt() {
    if (promptPending) endOutputLine();
}

void PGStdioStream::writeHeld() {
    if (held.empty()) return;
    put(held.c_str());
    held.clear();
}

void PGStdioStream::lineOut(char* text, int mode) {
    if (terminal) {
        PGTextStreamBuffer::lineOut(text, mode);  // padded, then redrawn by progressOut
        return;
    }
    if (!out) return;
    std::unique_lock<std::mutex> guard;
    if (factory()) guard = std::unique_lock<std::mutex>(factory()->consoleLock());
    // The text after a prompt is no answer typed on that line.
    endPrompt();
    if (mode == lineEndProgress) {
        held.assign(text);
        return;
    }
    // A log keeps the last state of a progress line as a whole line, before
    // the line that would overwrite it on a terminal; an empty line only ends
    // it. A piece of an over-long line (mode 2) is continued by the next piece.
    if (!held.empty()) {
        writeHeld();
        if (*text) endOutputLine();
    }
    put(text);
    if (mode != lineEndFinish) std::fflush(out);
}

void PGStdioStream::progressOut(const char* text) {
    if (!out) return;
    std::unique_lock<std::mutex> guard;
    if (factory()) guard = std::unique_lock<std::mutex>(factory()->consoleLock());
    std::fputs("\r", out);
    std::fputs(text, out);
    std::fflush(out);
}

void PGStdioStream::newLineOut(const char*) {
    if (!out) return;
    std::unique_lock<std::mutex> guard;
    if (factory()) guard = std::unique_lock<std::mutex>(factory()->consoleLock());
    // A progress line waiting behind a prompt gets a line of its own.
    if (!held.empty()) endPrompt();
    writeHeld();
    endOutputLine();
    std::fflush(out);
}

bool PGStdioStream::readLine(OwnedString& line, const char* prompt) {
    endLine(lineEndProgress);  // pending text shows before the prompt
    // After a request to end the run there is no more input to wait for,
    // and no prompt for it.
    if (consoleTerminationRequested()) return false;
    if (out) {
        std::unique_lock<std::mutex> guard;
        if (factory()) guard = std::unique_lock<std::mutex>(factory()->consoleLock());
        if (terminal) {
            std::fputs("\r", out);
            if (prompt && *prompt) std::fputs(prompt, out);
        } else {
            writeHeld();  // the prompt follows the text on its line
            if (prompt && *prompt) {
                put(prompt);
                promptPending = true;
            }
        }
        std::fflush(out);
    }
    // After a request to end the run there is no more input to wait for.
    if (!in || std::feof(in) || std::ferror(in) || consoleTerminationRequested()) return false;
    char buf[maxInputLine + 1];
    // Ctrl+C while a line is typed breaks the wait (EINTR): the console
    // throws that line away and waits for the next one.
    while (!std::fgets(buf, sizeof(buf), in)) {
        if (!std::ferror(in) || errno != EINTR || consoleTerminationRequested()) return false;
        std::clearerr(in);
    }
    size_t n = std::strlen(buf);
    while (n > 0 && (buf[n - 1] == '\r' || buf[n - 1] == '\n')) buf[--n] = 0;
    line.assign(buf);
    return true;
}

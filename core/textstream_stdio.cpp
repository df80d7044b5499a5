// The console stream: standard input and output, Ctrl+C as an interrupt.
#include <csignal>
#include <cstring>
#include <new>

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

// Ctrl+C (SIGINT) is a one-shot break (1); Ctrl+\ (SIGQUIT) a lasting one (2),
// which a later Ctrl+C does not weaken.
extern "C" void onConsoleInterrupt(int signal) {
    const uint8_t level = signal == SIGQUIT ? 2 : 1;
    for (int i = 0; i < kSignalSlots; ++i)
        if (gSlotUsed[i].load() && gSlotPending[i].load() < level) gSlotPending[i].store(level);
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
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, &gPreviousAction);
        sigaction(SIGQUIT, &action, &gPreviousQuitAction);
    }
    return slot;
}

void unregisterConsole(int slot) {
    if (slot < 0) return;
    std::lock_guard<std::mutex> guard(gRegistryLock);
    gSlotUsed[slot].store(false);
    gSlotPending[slot].store(0);
    if (--gRegistered == 0) {
        sigaction(SIGINT, &gPreviousAction, nullptr);
        sigaction(SIGQUIT, &gPreviousQuitAction, nullptr);
    }
}

}  // namespace

PGStdioStream::PGStdioStream(PTBase* factory)
    : PGTextStreamBuffer(factory), in(stdin), out(stdout), signalSlot(registerConsole()) {}

PGStdioStream::PGStdioStream(PTBase* factory, FILE* input, FILE* output)
    : PGTextStreamBuffer(factory), in(input), out(output), signalSlot(-1) {}

PGStdioStream::~PGStdioStream() {
    flushPending();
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
    std::fputs("\r\n", out);
    std::fflush(out);
}

bool PGStdioStream::readLine(OwnedString& line, const char* prompt) {
    endLine(lineEndProgress);  // pending text shows before the prompt
    if (out) {
        std::unique_lock<std::mutex> guard;
        if (factory()) guard = std::unique_lock<std::mutex>(factory()->consoleLock());
        std::fputs("\r", out);
        if (prompt) std::fputs(prompt, out);
        std::fflush(out);
    }
    if (!in || std::feof(in) || std::ferror(in)) return false;
    char buf[maxInputLine + 1];
    if (!std::fgets(buf, sizeof(buf), in)) return false;
    size_t n = std::strlen(buf);
    while (n > 0 && (buf[n - 1] == '\r' || buf[n - 1] == '\n')) buf[--n] = 0;
    line.assign(buf);
    return true;
}

void PGStdioStream::openCextStream(cext_stream*& ref, bool input) {
    FILE* f = input ? in : out;
    cext_stream* s = f ? new (std::nothrow) cextStdioFile(f, false) : nullptr;
    if (s) {
        s->setSeparatorText(" ");
        s->setLineEndText("\n");
        s->retain();
    }
    ref = s;
}

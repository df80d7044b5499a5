#include "gui/linux/console_linux.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "core/consoleend.h"
#include "core/strings.h"

namespace {

void writeAll(int fd, const char* bytes, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, bytes, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += w;
        n -= size_t(w);
    }
}

// Reads one line from a terminal with its own editing: the terminal's
// canonical mode holds at most 4095 characters and would cut a long
// statement. Echo, Backspace, Enter and Ctrl+D on an empty line; other
// control characters and escape sequences are ignored. False at the end of
// input.
bool readTerminalLine(std::string& line) {
    termios saved;
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return false;
    termios raw = saved;
    raw.c_lflag &= tcflag_t(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    bool ok = true;
    bool done = false;
    // Escape sequences (cursor keys and the like) are skipped whole: 0 none,
    // 1 after ESC, 2 inside "ESC [" up to its final byte.
    int escape = 0;
    char buf[512];
    while (!done) {
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        // A request to end the run (SIGTERM, SIGHUP) ends the input.
        if (n < 0 && errno == EINTR && !consoleTerminationRequested()) continue;
        if (n <= 0) {
            ok = !line.empty();
            break;
        }
        std::string echo;
        for (ssize_t i = 0; i < n && !done; ++i) {
            const unsigned char c = static_cast<unsigned char>(buf[i]);
            if (escape == 1) {
                escape = (c == '[' || c == 'O') ? 2 : 0;
            } else if (escape == 2) {
                if (c >= 0x40 && c <= 0x7E) escape = 0;
            } else if (c == 0x1B) {
                escape = 1;
            } else if (c == '\r' || c == '\n') {
                echo += "\r\n";
                done = true;
            } else if (c == 0x7F || c == 0x08) {
                if (!line.empty()) {
                    while (!line.empty() && (static_cast<unsigned char>(line.back()) & 0xC0) == 0x80)
                        line.pop_back();
                    if (!line.empty()) line.pop_back();
                    echo += "\b \b";
                }
            } else if (c == 0x04) {
                if (line.empty()) {
                    ok = false;
                    done = true;
                }
            } else if (c >= 0x20 || c == '\t') {
                line += char(c);
                echo += char(c);
            }
        }
        writeAll(STDOUT_FILENO, echo.data(), echo.size());
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return ok;
}

bool readPlainLine(std::string& line) {
    int c;
    bool any = false;
    while ((c = std::fgetc(stdin)) != EOF) {
        any = true;
        if (c == '\n') break;
        line += char(c);
    }
    if (!any) return false;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return true;
}

}  // namespace

PGLinuxConsoleTextStream::PGLinuxConsoleTextStream(PTBase* factory, bool unicode)
    : PGStdioStream(factory), unicode(unicode) {}

bool PGLinuxConsoleTextStream::attach() {
    attached = isatty(STDOUT_FILENO) == 1;
    return attached;
}

int32_t PGLinuxConsoleTextStream::columns() const {
    winsize ws;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
    return 80;
}

int32_t PGLinuxConsoleTextStream::extraRowsFor(const char* text, int32_t cols, bool unicode) {
    if (cols <= 0) return 0;
    int64_t chars = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (!unicode || (*p & 0xC0) != 0x80) ++chars;
    // A line that fills its last row exactly leaves the cursor on that row.
    return chars <= cols ? 0 : int32_t((chars - 1) / cols);
}

void PGLinuxConsoleTextStream::progressOut(const char* text) {
    std::unique_lock<std::mutex> guard;
    if (factory()) guard = std::unique_lock<std::mutex>(factory()->consoleLock());
    std::string out;
    if (extraLines > 0) out += "\x1b[" + std::to_string(extraLines) + "A";
    out += "\r";
    out += text;
    std::fflush(stdout);
    writeAll(STDOUT_FILENO, out.data(), out.size());
    extraLines = extraRowsFor(text, columns(), unicode);
}

void PGLinuxConsoleTextStream::newLineOut(const char*) {
    std::unique_lock<std::mutex> guard;
    if (factory()) guard = std::unique_lock<std::mutex>(factory()->consoleLock());
    writeAll(STDOUT_FILENO, "\n", 1);
    extraLines = 0;
}

bool PGLinuxConsoleTextStream::readLine(OwnedString& out, const char* prompt) {
    if (pendingLength() > 0) endLine(lineEndProgress);  // pending text shows before the prompt
    {
        std::unique_lock<std::mutex> guard;
        if (factory()) guard = std::unique_lock<std::mutex>(factory()->consoleLock());
        if (prompt) writeAll(STDOUT_FILENO, prompt, std::strlen(prompt));
    }
    std::string line;
    // After a request to end the run there is no more input to wait for.
    const bool ok = !consoleTerminationRequested() && (isatty(STDIN_FILENO) ? readTerminalLine(line) : readPlainLine(line));
    extraLines = 0;
    if (!ok) return false;
    out.assign(line.c_str());
    return true;
}

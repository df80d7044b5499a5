// A console program for the terminal tests: prints and reads through the
// Linux platform's console stream, driven by its arguments.
//   consoleprobe lines <item>...   item: l:<n><text> (line), p:<n><text> (progress):
//                                  the text n times (once for n = 0)
//   consoleprobe read              reads one line, prints LEN=<length>
//   consoleprobe breaks <pidfile>  reports breaks: "BREAK <n>", "QUIET <n>", "LASTING"
// Every mode then waits so the screen can be read, until the terminal that
// started it goes away (its parent changes): the terminal's hang-up only asks
// the console stream to stop, as a Ctrl+C does, and ends nothing by itself.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/strings.h"
#include "core/textstream.h"
#include "gui/linux/platform_linux.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    MultLinux platform;
    PTBase* factory = platform.ptBase();
    PGTextStream* out = factory ? factory->currentStream() : nullptr;
    if (!out) return 3;
    const std::string mode = argv[1];
    const pid_t parent = getppid();
    if (mode == "lines") {
        for (int i = 2; i < argc; ++i) {
            const char* item = argv[i];
            if (std::strlen(item) < 3) return 2;
            char* end = nullptr;
            const long n = std::strtol(item + 2, &end, 10);
            std::string text;
            for (long k = 0; k < n; ++k) text += end;  // the rest of the item, n times
            if (n <= 0) text = end;
            out->print(text.c_str()).endl(item[0] == 'p' ? lineEndProgress : lineEndFinish);
        }
    } else if (mode == "read") {
        OwnedString line;
        if (!out->readLine(line, "? ")) return 4;
        out->print("LEN=").printUInt64(line.length()).endl(lineEndFinish);
    } else if (mode == "breaks" && argc > 2) {
        if (FILE* f = std::fopen(argv[2], "w")) {
            std::fprintf(f, "%d\n", int(getpid()));
            std::fclose(f);
        }
        out->print("READY").endl(lineEndFinish);
        // "QUIET <n>" once twenty polls after the n-th break have seen no
        // other: a break that answered more than once would show before it.
        // Polls until the terminal goes away, however long the test takes.
        int seen = 0, calm = -1;
        while (getppid() == parent) {
            if (out->testInterrupt()) {
                ++seen;
                calm = 0;
                if (seen <= 3) out->print("BREAK ").printInt32(seen).endl(lineEndFinish);
                if (seen == 20) out->print("LASTING").endl(lineEndFinish);
            } else if (calm >= 0 && ++calm == 20) {
                out->print("QUIET ").printInt32(seen).endl(lineEndFinish);
                calm = -1;
            }
            usleep(10000);
        }
    }
    // The screen stays until the test ends the terminal.
    while (getppid() == parent) usleep(20000);
    return 0;
}

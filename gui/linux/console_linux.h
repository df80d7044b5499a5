// The console stream of a terminal.
//
// Built on core's console stream (standard input and output, Ctrl+C and
// Ctrl+\ as breaks) and adds what a terminal needs:
// - A line longer than the terminal is wide (TIOCGWINSZ, in characters)
//   wraps onto several rows; a progress line remembers how many rows it took
//   and the next line starts on the first of them, so it overwrites all.
// - The prompt is written under the factory's lock; the answer is read
//   outside it, so other threads keep printing while the user types. Lines
//   are read whole, whatever their length: on a terminal the stream edits
//   the line itself, since the terminal's own line editing cuts long lines.
// - In unicode mode a character is one UTF-8 sequence; otherwise one byte.
//   Text is written as it is: no line is dropped for its bytes.
#pragma once

#include <cstdint>

#include "core/textstream.h"

class PGLinuxConsoleTextStream : public PGStdioStream {
public:
    PGLinuxConsoleTextStream(PTBase* factory, bool unicode);

    // True when standard output is a terminal.
    bool attach();
    bool readLine(OwnedString& out, const char* prompt) override;
    void progressOut(const char* text) override;
    void newLineOut(const char* text) override;
    void resetStatusLines() { extraLines = 0; }

    // Rows beyond the first that `text` takes on a terminal `columns` wide.
    static int32_t extraRowsFor(const char* text, int32_t columns, bool unicode);

private:
    int32_t columns() const;

    int32_t extraLines = 0;
    bool attached = false;
    bool unicode;
};

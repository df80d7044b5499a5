#include <gtest/gtest.h>

#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <limits>
#include <string>
#include <vector>

#include "core/consoleend.h"
#include "core/module.h"
#include "core/stream.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "tests/testutil.h"

namespace {

// A factory whose clock the test sets; sleeping advances it.
class FakeFactory : public PTBase {
public:
    FakeFactory() : PTBase(nullptr) {}
    bool sleep(int32_t ms) override {
        ++sleeps;
        now += static_cast<uint32_t>(ms);
        return true;
    }
    uint32_t clock() override { return now; }
    uint32_t now = 0;
    int sleeps = 0;
};

// Records every emission (text, mode) and every new line of the line buffer.
class Recorder : public PGTextStreamBuffer {
public:
    explicit Recorder(PTBase* f = nullptr) : PGTextStreamBuffer(f) {}
    ~Recorder() override { flushPending(); }
    void lineOut(char* text, int mode) override {
        pieces.push_back({text, mode});
        PGTextStreamBuffer::lineOut(text, mode);
    }
    void newLineOut(const char* text) override { newLines.emplace_back(text); }
    void progressOut(const char* text) override { shown.emplace_back(text); }
    struct Piece {
        std::string text;
        int mode;
    };
    std::vector<Piece> pieces;
    std::vector<std::string> newLines;
    std::vector<std::string> shown;
    // Everything emitted, pieces joined.
    std::string all() const {
        std::string s;
        for (const Piece& p : pieces) s += p.text;
        return s;
    }
};

// A console stream over temporary files, so the exact bytes can be read back.
// The console stream over a plain file, or over a terminal: a
// pseudo-terminal in raw mode, so that its other side reads the bytes as
// they were written.
struct Console {
    explicit Console(PTBase* f, const char* input = "", bool terminal = false) {
        in = std::tmpfile();
        std::fputs(input, in);
        std::rewind(in);
        if (terminal) {
            master = posix_openpt(O_RDWR | O_NOCTTY);
            EXPECT_GE(master, 0);
            EXPECT_EQ(grantpt(master), 0);
            EXPECT_EQ(unlockpt(master), 0);
            const int side = open(ptsname(master), O_RDWR | O_NOCTTY);
            EXPECT_GE(side, 0);
            termios mode;
            tcgetattr(side, &mode);
            cfmakeraw(&mode);
            tcsetattr(side, TCSANOW, &mode);
            fcntl(master, F_SETFL, O_NONBLOCK);
            out = fdopen(side, "w");
        } else {
            out = std::tmpfile();
        }
        stream = new PGStdioStream(f, in, out);
        stream->retain();
    }
    ~Console() {
        if (stream) stream->release();
        std::fclose(in);
        std::fclose(out);
        if (master >= 0) ::close(master);
    }
    void close() {
        stream->release();
        stream = nullptr;
    }
    // Everything written so far.
    std::string output() {
        std::fflush(out);
        if (master >= 0) {
            char buffer[4096];
            ssize_t n;
            while ((n = read(master, buffer, sizeof buffer)) > 0) seen.append(buffer, size_t(n));
            return seen;
        }
        std::string s;
        std::rewind(out);
        int c;
        while ((c = std::fgetc(out)) != EOF) s += static_cast<char>(c);
        return s;
    }
    FILE* in;
    FILE* out;
    int master = -1;
    std::string seen;
    PGStdioStream* stream;
};

std::string ramText(cext_ram* ram) {
    return std::string(reinterpret_cast<const char*>(ram->data()), ram->size());
}

// ------------------------------------------------------------- number texts

struct TextCase {
    const char* what;
    void (*run)(PGTextStream&);
    const char* expected;
};

TEST(TextStreamPrint, NumberAndSizeTexts) {
    const TextCase cases[] = {
        {"null text", [](PGTextStream& s) { s.print(nullptr); }, "<null pointer>"},
        {"double inf", [](PGTextStream& s) { s.printDouble(std::numeric_limits<double>::infinity()); }, "NaN"},
        {"double nan", [](PGTextStream& s) { s.printDouble(std::nan("")); }, "NaN"},
        {"double 1e300", [](PGTextStream& s) { s.printDouble(1e300); }, "NaN"},
        {"double -1e39", [](PGTextStream& s) { s.printDouble(-1e39); }, "NaN"},
        {"double 2.5", [](PGTextStream& s) { s.printDouble(2.5); }, "2.5"},
        {"double 3.14159265", [](PGTextStream& s) { s.printDouble(3.14159265); }, "3.14159"},
        {"double -0.129999", [](PGTextStream& s) { s.printDouble(-0.129999); }, "-0.13"},
        {"float 2.5", [](PGTextStream& s) { s.printFloat(2.5f); }, "2.500"},
        {"float 0.0019", [](PGTextStream& s) { s.printFloat(0.0019f); }, "0.001"},
        {"float inf", [](PGTextStream& s) { s.printFloat(std::numeric_limits<float>::infinity()); }, "NaN"},
        {"int32 -42", [](PGTextStream& s) { s.printInt32(-42); }, "-42"},
        {"int32 min", [](PGTextStream& s) { s.printInt32(INT32_MIN); }, "-2147483648"},
        {"uint32 as its 32 bits", [](PGTextStream& s) { s.printUInt32(0xFFFFFFFFu); }, "-1"},
        {"uint8 200", [](PGTextStream& s) { s.printUInt8(200); }, "200"},
        {"int16 -5", [](PGTextStream& s) { s.printInt16(-5); }, "-5"},
        {"uint64 max", [](PGTextStream& s) { s.printUInt64(UINT64_MAX); }, "18446744073709551615"},
        {"hex 0", [](PGTextStream& s) { s.printHex(0); }, "0"},
        {"hex", [](PGTextStream& s) { s.printHex(0xBEEF01u); }, "BEEF01"},
        {"char", [](PGTextStream& s) { s.printChar('x'); }, "x"},
        {"tag", [](PGTextStream& s) { s.printTag(0x5A414645u); }, "ZAFE"},
        {"size 0", [](PGTextStream& s) { s.printSize(0); }, "zero"},
        {"size 1023", [](PGTextStream& s) { s.printSize(1023); }, "<1 KB"},
        {"size 1024", [](PGTextStream& s) { s.printSize(1024); }, "1.000 KB"},
        {"size 1536", [](PGTextStream& s) { s.printSize(1536); }, "1.500 KB"},
        {"size 1048575", [](PGTextStream& s) { s.printSize(1048575); }, "1023.999 KB"},
        {"size 1048576", [](PGTextStream& s) { s.printSize(1048576); }, "1.000 MB"},
        {"size 1073741823", [](PGTextStream& s) { s.printSize(1073741823); }, "1024.000 MB"},
        {"size 1073741824", [](PGTextStream& s) { s.printSize(1073741824ull); }, "1.000 GB"},
        {"size 5 GB", [](PGTextStream& s) { s.printSize(5ull << 30); }, "5.000 GB"},
        {"size and bytes", [](PGTextStream& s) { s.printSizeAndBytes(1536); }, "1.500 KB (1536)"},
        {"chain",
         [](PGTextStream& s) { s.print("*** Loaded ").printUInt64(3).print(" objects"); },
         "*** Loaded 3 objects"},
    };
    for (const TextCase& c : cases) {
        Recorder r;
        c.run(r);
        r.endl(lineEndFinish);
        ASSERT_EQ(r.pieces.size(), 1u) << c.what;
        EXPECT_EQ(r.pieces[0].text, c.expected) << c.what;
    }
}

// ------------------------------------------------------------- line buffer

TEST(TextStreamBuffer, LongLineLeavesInThreePieces) {
    Recorder r;
    std::string line(20000, 'a');
    for (size_t i = 0; i < line.size(); ++i) line[i] = static_cast<char>('a' + i % 26);
    // Arrives in three writes of uneven size.
    r.write(line.substr(0, 5000).c_str());
    r.write(line.substr(5000, 9000).c_str());
    r.write(line.substr(14000).c_str());
    r.endl(lineEndFinish);
    ASSERT_EQ(r.pieces.size(), 3u);
    EXPECT_EQ(r.pieces[0].text.size(), 8191u);
    EXPECT_EQ(r.pieces[0].mode, lineEndNewLine);
    EXPECT_EQ(r.pieces[1].text.size(), 8191u);
    EXPECT_EQ(r.pieces[1].mode, lineEndNewLine);
    EXPECT_EQ(r.pieces[2].mode, lineEndFinish);
    // The last piece is padded to cover the piece before it; its own text is the rest.
    EXPECT_EQ(r.pieces[2].text.substr(0, 20000 - 2 * 8191), line.substr(2 * 8191));
    EXPECT_EQ(r.pieces[0].text + r.pieces[1].text, line.substr(0, 2 * 8191));
    EXPECT_EQ(r.newLines.size(), 1u);
}

TEST(TextStreamBuffer, NewlinesInTextEndLines) {
    Recorder r;
    r.write("one\ntwo\n\nthree");
    ASSERT_EQ(r.pieces.size(), 3u);
    EXPECT_EQ(r.pieces[0].text, "one");
    EXPECT_EQ(r.pieces[1].text, "two");
    EXPECT_EQ(r.pieces[2].text, "");
    EXPECT_EQ(r.pendingLength(), 5);
}

TEST(TextStreamBuffer, NewLineModeHandsTerminatedEmptyTextAndKeepsPending) {
    Recorder r;
    r.print("progress").endl(lineEndProgress);
    r.write("abc");
    r.endl(lineEndNewLine);
    ASSERT_EQ(r.newLines.size(), 1u);
    EXPECT_EQ(r.newLines[0], "");
    EXPECT_EQ(r.pieces.size(), 1u);  // nothing emitted
    r.endl(lineEndFinish);
    ASSERT_EQ(r.pieces.size(), 2u);
    EXPECT_EQ(r.pieces[1].text, "abc");  // no padding after the new line
    EXPECT_EQ(r.newLines[1], "abc");
    r.endl(7);  // unknown modes do nothing
    EXPECT_EQ(r.pieces.size(), 2u);
}

TEST(TextStreamBuffer, PendingTextIsFlushedAtDestruction) {
    // Emissions go to a log that outlives the stream.
    struct Sink : PGTextStreamBuffer {
        explicit Sink(std::string* l) : PGTextStreamBuffer(nullptr), log(l) {}
        ~Sink() override { flushPending(); }
        void lineOut(char* text, int mode) override {
            *log += text;
            *log += mode == lineEndFinish ? "|" : "~";
        }
        std::string* log;
    };
    std::string log;
    Sink* s = new Sink(&log);
    s->retain();
    s->print("done").endl(lineEndFinish);
    s->print("unfinished");
    s->release();
    EXPECT_EQ(log, "done|unfinished|");

    // Nothing pending: nothing more is written.
    log.clear();
    s = new Sink(&log);
    s->retain();
    s->print("progress").endl(lineEndProgress);
    s->release();
    EXPECT_EQ(log, "progress~");
}

// ------------------------------------------------------------- interrupts

TEST(TextStreamInterrupt, OneShotAndSticky) {
    Recorder r;
    EXPECT_FALSE(r.testInterrupt());
    r.setInterrupt(1);
    EXPECT_TRUE(r.testInterrupt());
    EXPECT_FALSE(r.testInterrupt());
    r.setInterrupt(2);
    EXPECT_TRUE(r.testInterrupt());
    EXPECT_TRUE(r.testInterrupt());
    EXPECT_TRUE(r.testInterrupt());
    r.setInterrupt(0);
    EXPECT_FALSE(r.testInterrupt());
}

TEST(TextStreamInterrupt, WaitPollsThroughTheFactory) {
    // An interrupt that is set while waiting: the stream below raises its flag
    // after three polls.
    struct Late : Recorder {
        explicit Late(PTBase* f) : Recorder(f) {}
        bool testInterrupt() override { return ++polls > 3; }
        int polls = 0;
    };
    FakeFactory f;
    Late s(&f);
    s.waitInterrupt();
    EXPECT_EQ(s.polls, 4);
    EXPECT_EQ(f.sleeps, 3);
    EXPECT_EQ(f.now, 3u * 142u);
}

TEST(TextStreamInterrupt, CtrlCReachesConsoleStreams) {
    struct sigaction before;
    sigaction(SIGINT, nullptr, &before);
    PTBase factory(nullptr);
    {
        PGStdioStream a(&factory);
        PGStdioStream b(&factory);
        EXPECT_FALSE(a.testInterrupt());
        std::raise(SIGINT);
        EXPECT_TRUE(a.testInterrupt());
        EXPECT_FALSE(a.testInterrupt());  // one-shot
        EXPECT_TRUE(b.testInterrupt());
        a.setInterrupt(2);
        std::raise(SIGINT);
        EXPECT_TRUE(a.testInterrupt());
        EXPECT_TRUE(a.testInterrupt());  // the sticky level stays
    }
    // With the last console stream gone the previous disposition is back.
    struct sigaction after;
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// SIGTERM and SIGHUP (a job manager's or a closed terminal's request to end)
// do not kill the run: while a console stream is there they set a lasting
// break, so that the work in hand stops as on Ctrl+C (a save finished or its
// temporary file removed), and say that the run is to end. Each runs in a
// child process, where the signal's default would end it.
TEST(TextStreamInterrupt, TerminationRequestsBreakTheRunInsteadOfKillingIt) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        struct sigaction before;
        sigaction(signal, nullptr, &before);
        EXPECT_EXIT(
            {
                PTBase factory(nullptr);
                PGStdioStream a(&factory);
                const bool quiet = !a.testInterrupt() && !consoleTerminationRequested();
                std::raise(signal);
                const bool lasting = a.testInterrupt() && a.testInterrupt();
                std::_Exit(quiet && lasting && consoleTerminationRequested() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
        // Here, without a console stream, the disposition is the one before.
        {
            PTBase factory(nullptr);
            PGStdioStream a(&factory);
        }
        struct sigaction after;
        sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler);
    }
}

// A signal that comes after the run's last look at its console (while the
// engine shuts down and before the console stream goes) is not lost: the
// handler that was there before the stream (the launcher's) gets it, so the
// run still ends with the signal's line and status instead of 0. One the run
// saw is not handed on. Each case runs in a child process.
volatile sig_atomic_t gHandedOn = 0;
extern "C" void recordHandedOn(int signal) { gHandedOn = signal; }

TEST(TextStreamInterrupt, ASignalNoConsoleLookedAtGoesToTheHandlerBefore) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (const bool seen : {false, true}) {
            SCOPED_TRACE(std::to_string(signal) + (seen ? " seen by the run" : " unseen"));
            EXPECT_EXIT(
                {
                    struct sigaction mine;
                    std::memset(&mine, 0, sizeof mine);
                    mine.sa_handler = recordHandedOn;
                    sigemptyset(&mine.sa_mask);
                    sigaction(signal, &mine, nullptr);
                    PTBase factory(nullptr);
                    bool broke = true;
                    {
                        PGStdioStream console(&factory);
                        std::raise(signal);
                        if (seen) broke = console.testInterrupt();
                    }
                    const int want = seen ? 0 : signal;
                    std::_Exit(broke && gHandedOn == want ? 0 : 1);
                },
                ::testing::ExitedWithCode(0), "");
        }
    }
}

// ------------------------------------------------------------- console

struct ConsoleCase {
    const char* what;
    std::vector<std::pair<const char*, int>> lines;  // text, line-end mode
    std::string onTerminal;  // once the stream is gone
    std::string inFile;
};

// On a terminal a progress line is redrawn in place and padded to cover a
// longer one; a file gets each line once, whole, with the last state of a
// progress line, and no carriage return.
TEST(TextStreamConsole, ProgressRedrawsOnATerminalOnly) {
    const ConsoleCase cases[] = {
        {"14 then 4 characters",
         {{"abcdefghijklmn", 0}, {"wxyz", 0}},
         "\rabcdefghijklmn\rwxyz          ",
         "wxyz\n"},
        {"finished line after progress",
         {{"progress 50%", 0}, {"done", 1}},
         "\rprogress 50%\rdone        \n",
         "progress 50%\ndone\n"},
        {"finished lines", {{"line", 1}, {"x", 1}}, "\rline\n\rx\n", "line\nx\n"},
        {"longer line covers nothing",
         {{"ab", 0}, {"abcdef", 0}, {"", 1}},
         "\rab\rabcdef\r      \n",
         "abcdef\n"},
        {"new line after progress",
         {{"abcdef", 0}, {"", 2}, {"ab", 1}},
         "\rabcdef\n\rab\n",
         "abcdef\nab\n"},
        {"newline characters", {{"a\nbc", 1}}, "\ra\n\rbc\n", "a\nbc\n"},
        {"pending text when the stream goes", {{"pending", -1}}, "\rpending\n", "pending\n"},
    };
    for (const bool terminal : {true, false}) {
        for (const ConsoleCase& c : cases) {
            PTBase factory(nullptr);
            Console con(&factory, "", terminal);
            for (const auto& l : c.lines) {
                con.stream->print(l.first);
                if (l.second >= 0) con.stream->endl(l.second);
            }
            con.close();
            EXPECT_EQ(con.output(), terminal ? c.onTerminal : c.inFile) << c.what << (terminal ? " (terminal)" : "");
        }
    }
}

TEST(TextStreamConsole, OverlongLineReachesAFileWhole) {
    PTBase factory(nullptr);
    Console con(&factory);
    const std::string text(PGTextStreamBuffer::bufferSize * 2 + 17, 'x');
    con.stream->print(text.c_str()).endl(lineEndFinish);
    EXPECT_EQ(con.output(), text + "\n");
}

TEST(TextStreamConsole, ReadLinePromptsAndStripsLineEnds) {
    for (const bool terminal : {true, false}) {
        PTBase factory(nullptr);
        Console con(&factory, "hello\r\nworld", terminal);
        OwnedString line;
        con.stream->print("busy");
        EXPECT_TRUE(con.stream->readLine(line, "> "));
        EXPECT_STREQ(line.c_str(), "hello");
        EXPECT_TRUE(con.stream->readLine(line, nullptr));
        EXPECT_STREQ(line.c_str(), "world");
        EXPECT_FALSE(con.stream->readLine(line, "> "));
        // Pending text shows before the first prompt: on a terminal as a
        // progress line that the prompt overwrites, in a file followed by it.
        // A file never shows the typed answer, so what follows a prompt
        // (here the next prompt) starts a new line.
        EXPECT_EQ(con.output(), terminal ? "\rbusy\r> \r    \r\r\r> " : "busy> \n> ");
        // A log's last line is ended when the stream goes.
        con.close();
        EXPECT_EQ(con.output(), terminal ? "\rbusy\r> \r    \r\r\r> " : "busy> \n> \n");
    }
}

// Off a terminal the typed answer never shows, so the text after a prompt
// starts a line of its own (a "grep '^!!!'" finds the error there).
TEST(TextStreamConsole, TextAfterAPromptStartsItsOwnLineInAFile) {
    const ConsoleCase cases[] = {
        {"error line", {{"!!! Input stream not implemented", 1}}, "", ">>> enter some text>\n!!! Input stream not implemented\n"},
        {"progress line", {{"50%", 0}, {"done", 1}}, "", ">>> enter some text>\n50%\ndone\n"},
        {"progress kept", {{"50%", 0}, {"", 2}}, "", ">>> enter some text>\n50%\n"},
        {"new line only", {{"", 2}}, "", ">>> enter some text>\n"},
        {"nothing after it", {}, "", ">>> enter some text>\n"},
    };
    for (const ConsoleCase& c : cases) {
        PTBase factory(nullptr);
        Console con(&factory);
        OwnedString line;
        EXPECT_FALSE(con.stream->readLine(line, ">>> enter some text>"));
        for (const auto& l : c.lines) {
            con.stream->print(l.first);
            con.stream->endl(l.second);
        }
        con.close();
        EXPECT_EQ(con.output(), c.inFile) << c.what;
    }
}

// Error and warning lines are copied whole to the error file, each once;
// other lines, and everything on a terminal, are not.
TEST(TextStreamConsole, ErrorLinesAreCopiedToTheErrorFile) {
    const std::string longError = "!!! " + std::string(PGTextStreamBuffer::bufferSize + 100, 'e');
    for (const bool terminal : {false, true}) {
        PTBase factory(nullptr);
        Console con(&factory, "", terminal);
        FILE* errors = std::tmpfile();
        ASSERT_NE(errors, nullptr);
        con.stream->release();
        con.stream = new PGStdioStream(&factory, con.in, con.out, errors);
        con.stream->retain();
        con.stream->print("*** fine").endl(lineEndFinish);
        con.stream->print("!!! Error in 'x' line 1").endl(lineEndFinish);
        con.stream->print("text with !!! inside").endl(lineEndFinish);
        con.stream->print("**! Warning").endl(lineEndFinish);
        con.stream->print("**! 50%").endl(lineEndProgress);
        con.stream->print("**! 100%").endl(lineEndProgress);
        con.stream->endl(lineEndNewLine);
        // (A terminal nobody reads holds only a few kilobytes.)
        if (!terminal) con.stream->print(longError.c_str()).endl(lineEndFinish);
        con.stream->print("!!").print("! in two prints").endl(lineEndFinish);
        con.stream->print("*** after").endl(lineEndFinish);
        con.close();
        std::fflush(errors);
        std::rewind(errors);
        std::string copied;
        for (int ch; (ch = std::fgetc(errors)) != EOF;) copied += static_cast<char>(ch);
        std::fclose(errors);
        if (terminal) {
            EXPECT_EQ(copied, "");
        } else {
            EXPECT_EQ(copied, "!!! Error in 'x' line 1\n**! Warning\n**! 100%\n" + longError + "\n!!! in two prints\n");
            EXPECT_NE(con.output().find("!!! Error in 'x' line 1\n"), std::string::npos) << "kept on the output too";
        }
    }
}

TEST(TextStreamConsole, ByteViewIsBorrowed) {
    PTBase factory(nullptr);
    Console con(&factory);
    cext_stream* view = nullptr;
    con.stream->openCextStream(view, false);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->useCount(), 1);
    view->writeText("bytes");
    view->writeLineEnd();
    con.stream->closeCextStream(view);
    EXPECT_EQ(view, nullptr);
    // The file is still open and usable.
    EXPECT_EQ(std::fputs("!", con.out), 1);
    EXPECT_EQ(con.output(), "bytes\n!");
}

TEST(TextStreamView, GenericByteViewWritesLines) {
    Recorder* r = new Recorder();
    r->retain();
    cext_stream* view = nullptr;
    r->openCextStream(view, false);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->useCount(), 1);
    EXPECT_EQ(r->useCount(), 2);  // the view holds the text stream
    view->writeText("ab\ncd");
    r->closeCextStream(view);  // ends the pending text as a progress line
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(r->useCount(), 1);
    ASSERT_EQ(r->pieces.size(), 2u);
    EXPECT_EQ(r->pieces[0].text, "ab");
    EXPECT_EQ(r->pieces[0].mode, lineEndFinish);
    EXPECT_EQ(r->pieces[1].text, "cd");
    EXPECT_EQ(r->pieces[1].mode, lineEndProgress);
    r->release();
}

// ------------------------------------------------------------- file stream

struct StampCase {
    uint32_t start;
    uint32_t elapsedMs;
    const char* expected;
};

TEST(TextStreamFile, TimeStamps) {
    const StampCase cases[] = {
        {1000, 0, "   0.00 hello\n"},
        {1000, 3500, "   3.00 hello\n"},
        {5, 999, "   0.00 hello\n"},
        {0xFFFFF000u, 0x2000u, "   8.00 hello\n"},  // the clock wraps
        {0, 9999999, "9999.00 hello\n"},
        {0, 12345678, "12345.00 hello\n"},  // longer than the field: written whole
    };
    for (const StampCase& c : cases) {
        FakeFactory f;
        cext_ram* ram = new cext_ram();
        PGTextFileStream* s = new PGTextFileStream(&f, ram, nullptr);
        s->retain();
        f.now = c.start;
        s->setTimeStamps(true);
        f.now = c.start + c.elapsedMs;
        s->print("hello").endl(lineEndFinish);
        EXPECT_EQ(ramText(ram), c.expected) << c.elapsedMs;
        s->release();
    }
}

TEST(TextStreamFile, EveryEmissionIsALine) {
    FakeFactory f;
    cext_ram* ram = new cext_ram();
    ram->retain();
    {
        PGTextFileStream* s = new PGTextFileStream(&f, ram, nullptr);
        s->retain();
        s->print("50%").endl(lineEndProgress);
        s->print("done").endl(lineEndFinish);
        s->setTimeStamps(false);
        s->print(std::string(20000, 'x').c_str()).endl(lineEndFinish);
        s->print("tail");  // pending at release
        s->release();
    }
    std::string expected = "50%\ndone\n" + std::string(8191, 'x') + "\n" + std::string(8191, 'x') +
                           "\n" + std::string(20000 - 2 * 8191, 'x') + "\ntail\n";
    EXPECT_EQ(ramText(ram), expected);
    ram->release();
}

TEST(TextStreamFile, InputInterruptAndViews) {
    FakeFactory f;
    static const char kInput[] = "first\r\nsecond\n";
    cext_ram* in = new cext_ram(const_cast<char*>(kInput), sizeof(kInput) - 1);
    cext_ram* out = new cext_ram();
    PGTextFileStream* s = new PGTextFileStream(&f, out, in);
    s->retain();
    EXPECT_FALSE(s->isUtf8());
    EXPECT_FALSE(s->testInterrupt());
    s->setInterrupt(1);  // no effect on a file stream
    EXPECT_FALSE(s->testInterrupt());

    OwnedString line;
    EXPECT_TRUE(s->readLine(line, "? "));
    EXPECT_STREQ(line.c_str(), "first");
    EXPECT_TRUE(s->readLine(line, nullptr));
    EXPECT_STREQ(line.c_str(), "second");
    EXPECT_EQ(ramText(out), "? ");
    // The input is used up: no line, and the closed input is an interrupt.
    EXPECT_FALSE(s->readLine(line, nullptr));
    EXPECT_TRUE(s->testInterrupt());

    cext_stream* view = nullptr;
    s->openCextStream(view, true);
    EXPECT_EQ(view, in);
    s->closeCextStream(view);
    s->openCextStream(view, false);
    EXPECT_EQ(view, out);
    EXPECT_EQ(out->useCount(), 2);
    view->release();
    s->release();
}

TEST(TextStreamFile, WithoutStreams) {
    FakeFactory f;
    PGTextFileStream s(&f, nullptr, nullptr);
    s.print("dropped").endl(lineEndFinish);
    OwnedString line;
    EXPECT_FALSE(s.readLine(line, "> "));
    EXPECT_FALSE(s.testInterrupt());
    cext_stream* view = nullptr;
    s.openCextStream(view, false);
    EXPECT_EQ(view, nullptr);
}

// ------------------------------------------------------------- null stream and splitter

TEST(TextStreamNull, DiscardsEverythingAndNeverWaits) {
    FakeFactory f;
    PGTextStream* n = f.createNullStream();
    ASSERT_NE(n, nullptr);
    n->retain();
    n->print("text").printDouble(1.5).endl(lineEndFinish);
    n->setInterrupt(2);
    EXPECT_FALSE(n->testInterrupt());
    OwnedString line;
    EXPECT_FALSE(n->readLine(line, "> "));
    n->waitInterrupt();  // returns at once
    EXPECT_EQ(f.sleeps, 0);
    n->release();
}

TEST(TextStreamSplitter, NoTargetsNoInput) {
    FakeFactory f;
    PGTextStreamSplitter* s = f.createSplitter();
    ASSERT_NE(s, nullptr);
    s->retain();
    s->print("nowhere").endl(lineEndFinish);
    EXPECT_FALSE(s->testInterrupt());
    EXPECT_FALSE(s->isUtf8());
    OwnedString line;
    EXPECT_FALSE(s->readLine(line, "> "));
    s->waitInterrupt();
    EXPECT_EQ(f.sleeps, 0);
    cext_stream* view = nullptr;
    s->openCextStream(view, true);
    EXPECT_EQ(view, nullptr);
    s->openCextStream(view, false);
    EXPECT_EQ(view, nullptr);
    s->setTargetCount(0);
    EXPECT_EQ(s->targetCount(), 0);
    s->setTarget(0, s);  // out of range: ignored
    EXPECT_EQ(s->target(0), nullptr);
    s->release();
}

TEST(TextStreamSplitter, ForwardsToTargetsAndAsksInputOrFirstTarget) {
    FakeFactory f;
    PGTextStreamSplitter* s = f.createSplitter();
    s->retain();
    Recorder* a = new Recorder(&f);
    Recorder* b = new Recorder(&f);
    a->retain();
    b->retain();
    s->setTargetCount(3);
    s->setTarget(0, a);
    s->setTarget(2, b);  // target 1 stays empty
    EXPECT_EQ(a->useCount(), 2);
    s->print("both").endl(lineEndProgress);
    s->print("x\ny");
    s->endl(lineEndFinish);
    for (Recorder* r : {a, b}) {
        ASSERT_EQ(r->pieces.size(), 3u);
        EXPECT_EQ(r->pieces[0].text, "both");
        EXPECT_EQ(r->pieces[0].mode, lineEndProgress);
        EXPECT_EQ(r->pieces[1].text.substr(0, 1), "x");
        EXPECT_EQ(r->pieces[2].text, "y");
    }
    // Interrupts come from target 0 while there is no input ...
    a->setInterrupt(1);
    b->setInterrupt(2);
    EXPECT_TRUE(s->testInterrupt());
    EXPECT_FALSE(s->testInterrupt());
    // ... and from the input once one is set.
    Recorder* in = new Recorder(&f);
    s->setInputStream(in);
    EXPECT_EQ(in->useCount(), 1);
    EXPECT_FALSE(s->testInterrupt());
    in->setInterrupt(1);
    EXPECT_TRUE(s->testInterrupt());

    // A new count releases the old targets.
    s->setTargetCount(1);
    EXPECT_EQ(a->useCount(), 1);
    EXPECT_EQ(b->useCount(), 1);
    EXPECT_EQ(s->target(0), nullptr);
    s->release();  // releases the input too
    a->release();
    b->release();
}

// ------------------------------------------------------------- factory

TEST(TextStreamFactory, CurrentStreamIsMadeOnceAndKept) {
    PTBase* f = new PTBase(nullptr);
    f->retain();
    PGTextStream* s = f->currentStream();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(f->currentStream(), s);
    EXPECT_EQ(s->useCount(), 1);
    EXPECT_EQ(s->factory(), f);
    EXPECT_FALSE(f->isUtf8());
    EXPECT_FALSE(s->isUtf8());
    f->releaseCurrentStream();
    PGTextStream* again = f->currentStream();
    ASSERT_NE(again, nullptr);
    f->release();  // releases the current stream
}

std::string fileText(const std::string& path) {
    std::string s;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) s += static_cast<char>(c);
        std::fclose(f);
    }
    return s;
}

TEST(TextStreamFactory, FileStreamsThroughTheFileSystem) {
    ModuleSet table{};
    ASSERT_TRUE(table.init(nullptr));
    ASSERT_NE(cextfsModule(), nullptr);
    testutil::ScratchDir dir;
    ASSERT_TRUE(dir.make("textstream"));
    const std::string path = dir / "log.txt";
    PTBase factory(nullptr);

    PGTextFileStream* s = factory.createFileStream(path.c_str(), false);
    ASSERT_NE(s, nullptr);
    s->retain();
    ASSERT_NE(s->outputStream(), nullptr);
    s->print("first").endl(lineEndFinish);
    s->release();
    s = factory.createFileStream(path.c_str(), true);
    s->retain();
    s->print("second").endl(lineEndFinish);
    s->release();
    EXPECT_EQ(fileText(path), "first\nsecond\n");
    s = factory.createFileStream(path.c_str(), false);  // "w" starts over
    s->retain();
    s->print("third");
    s->release();
    EXPECT_EQ(fileText(path), "third\n");

    // A failing open leaves a stream without output that drops its text.
    s = factory.createFileStream((dir / "missing/log.txt").c_str(), false);
    ASSERT_NE(s, nullptr);
    s->retain();
    EXPECT_EQ(s->outputStream(), nullptr);
    s->print("dropped").endl(lineEndFinish);
    EXPECT_FALSE(s->testInterrupt());
    s->release();

    table.release();
}

}  // namespace

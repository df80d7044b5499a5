// The file stream: lines to a byte stream of the file system (a file or a
// socket connection), optionally with time stamps, and input lines from
// another byte stream.
#include <cstring>
#include <new>

#include "core/cextfs.h"
#include "core/numtext.h"
#include "core/stream.h"
#include "core/strings.h"
#include "core/textstream.h"

namespace {

// Width of the time-stamp field ("   3.00"); longer stamps are written whole.
constexpr size_t kStampWidth = 7;

}  // namespace

PGTextFileStream::PGTextFileStream(PTBase* factory, cext_stream* outputStream,
                                   cext_stream* inputStream)
    : PGTextStreamBuffer(factory),
      input(inputStream),
      output(outputStream),
      utf8(0),
      stamps(false),
      stampStart(0) {
    if (input) input->retain();
    if (output) output->retain();
}

PGTextFileStream::~PGTextFileStream() {
    flushPending();
    if (output) output->release();
    if (input) input->release();
}

bool PGTextFileStream::finish() {
    flushPending();
    return !output || output->finish();
}

bool PGTextFileStream::isUtf8() { return utf8 != 0; }

bool PGTextFileStream::testInterrupt() {
    return (output && !output->isGood()) || (input && !input->isGood());
}

void PGTextFileStream::setInterrupt(uint8_t) {}

bool PGTextFileStream::readLine(OwnedString& out, const char* prompt) {
    if (!input) return false;
    if (prompt && output) output->writeText(prompt);
    // A lost connection or the end of the input is no line.
    return input->readLineString(out);
}

void PGTextFileStream::openCextStream(cext_stream*& ref, bool wantInput) {
    if (wantInput && !input) {
        PGTextStream::openCextStream(ref, true);
        return;
    }
    cext_stream* s = wantInput ? input : output;
    if (s) s->retain();
    ref = s;
}

void PGTextFileStream::lineOut(char* text, int) {
    if (!output) return;
    if (stamps) {
        uint32_t seconds = (clockMs() - stampStart) / 1000u;
        char digits[64];
        uint64_t counter = sizeof(digits);
        fixedToText(static_cast<double>(seconds), digits, counter, 2, 0);
        char field[80];
        size_t n = std::strlen(digits);
        size_t pad = n < kStampWidth ? kStampWidth - n : 0;
        std::memset(field, ' ', pad);
        std::memcpy(field + pad, digits, n);
        field[pad + n] = ' ';
        field[pad + n + 1] = 0;
        output->writeText(field);
    }
    output->writeText(text);
    output->writeLineEnd();
}

void PGTextFileStream::newLineOut(const char*) {}

void PGTextFileStream::setTimeStamps(bool on) {
    stamps = on;
    stampStart = on ? clockMs() : 0;
}

PGTextFileStream* PTBase::createFileStream(const char* path, bool append) {
    cext_stream* out = cextOpen(path, append ? "a" : "w");
    PGTextFileStream* s = new (std::nothrow) PGTextFileStream(this, out, nullptr);
    if (!s && out) cextClose(out);
    return s;
}

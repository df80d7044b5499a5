// The splitter: text to several streams at once, input from one.
#include <cstdlib>

#include "core/textstream.h"

// Passes text and line ends on to an array of counted target streams, in index order and skipping
// empty entries, and keeps no text itself. Questions go to a single stream instead: the input
// stream or target 0, in an order that depends on the question. A new splitter has no entries, so
// `setTargetCount` must come before `setTarget`.
PGTextStreamSplitter::PGTextStreamSplitter(PTBase* factory)
    : PGTextStream(factory), input(nullptr), count(0), targets(nullptr) {}

PGTextStreamSplitter::~PGTextStreamSplitter() {
    clearTargets();
    if (input) input->release();
}

void PGTextStreamSplitter::clearTargets() {
    PGTextStream** old = targets;
    int32_t n = count;
    // The array is detached before the first release, so code run by a release finds an empty
    // splitter, not entries already given back.
    targets = nullptr;
    count = 0;
    for (int32_t i = 0; i < n; ++i)
        if (old[i]) old[i]->release();
    std::free(old);
}

void PGTextStreamSplitter::setTargetCount(int32_t n) {
    clearTargets();
    if (n <= 0) return;
    // Zeroed entries count as empty targets. If memory runs out, `count` stays 0 and later
    // `setTarget` calls are ignored.
    targets = static_cast<PGTextStream**>(std::calloc(static_cast<size_t>(n), sizeof(PGTextStream*)));
    if (targets) count = n;
}

void PGTextStreamSplitter::setTarget(int32_t index, PGTextStream* s) {
    if (index < 0 || index >= count) return;
    // Retained before the old entry is released, so setting the same stream again cannot drop its
    // last count.
    if (s) s->retain();
    PGTextStream* old = targets[index];
    targets[index] = s;
    if (old) old->release();
}

void PGTextStreamSplitter::setInputStream(PGTextStream* s) {
    if (s) s->retain();
    PGTextStream* old = input;
    input = s;
    if (old) old->release();
}

PGTextStream* PGTextStreamSplitter::target(int32_t index) const {
    return index >= 0 && index < count ? targets[index] : nullptr;
}

PGTextStream* PGTextStreamSplitter::interruptSource() const {
    if (input) return input;
    // Only entry 0 stands in: with target 0 empty and target 1 set, the answer is still null.
    return target(0);
}

bool PGTextStreamSplitter::isUtf8() {
    // Target 0 comes before the input here, the reverse of `interruptSource`.
    if (PGTextStream* t = target(0)) return t->isUtf8();
    return input ? input->isUtf8() : false;
}

bool PGTextStreamSplitter::testInterrupt() {
    PGTextStream* s = interruptSource();
    return s ? s->testInterrupt() : false;
}

int PGTextStreamSplitter::takeSignal() {
    PGTextStream* s = interruptSource();
    return s ? s->takeSignal() : 0;
}

int PGTextStreamSplitter::lastSignal() {
    PGTextStream* s = interruptSource();
    return s ? s->lastSignal() : 0;
}

bool PGTextStreamSplitter::readLine(OwnedString& out, const char* prompt) {
    // No fallback to target 0: without an input stream there is no line and no prompt is shown.
    return input ? input->readLine(out, prompt) : false;
}

void PGTextStreamSplitter::waitInterrupt() {
    if (PGTextStream* s = interruptSource()) s->waitInterrupt();
}

void PGTextStreamSplitter::openCextStream(cext_stream*& ref, bool wantInput) {
    PGTextStream* s = wantInput ? interruptSource() : (target(0) ? target(0) : input);
    if (s)
        s->openCextStream(ref, wantInput);
    else
        ref = nullptr;
}

void PGTextStreamSplitter::resetProgress() {}
// A request set here is dropped; `testInterrupt` reports only what the interrupt source has seen.
void PGTextStreamSplitter::setInterrupt(uint8_t) {}

void PGTextStreamSplitter::write(const char* text) {
    for (int32_t i = 0; i < count; ++i)
        if (targets[i]) targets[i]->write(text);
}

void PGTextStreamSplitter::endLine(int mode) {
    // The mode goes on unchanged, so each target treats a progress line in its own way.
    for (int32_t i = 0; i < count; ++i)
        if (targets[i]) targets[i]->endLine(mode);
}

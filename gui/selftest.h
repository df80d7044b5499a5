// The toolkit's numbered self-tests of its platform layer.
//
// Each test writes a header line ("### t=<number> <title>") and then lines
// beginning "    " for progress and success, "!!! " for failures and "**! "
// for doubtful results; the answer is 1 when the test ran (or there is
// nothing to test) and 0 when the platform lacks what it needs. Number 0
// runs them all. The graphical tests (50, 55, 60, 165) open windows and
// wait for the user; without a display they answer 0 at once.
#pragma once

#include <atomic>
#include <cstdint>

#include "gui/font.h"
#include "gui/gadget.h"

class PGTextStream;
class EasyThreadsGroup;
class MultBase;
class PXFrame;

struct pgTestContext {
    PGTextStream* out;
    EasyThreadsGroup* group;  // may be null
    MultBase* platform;
};

int32_t runSelfTestNumber(pgTestContext* context, int32_t number);
int32_t runAllSelfTests(pgTestContext* context);
void printTestHeader(PGTextStream* out, int32_t number, const char* title);

int32_t testOutputStream(pgTestContext* context);
int32_t testClockAndWait(pgTestContext* context);
int32_t testThreads(pgTestContext* context);
int32_t testInputStream(pgTestContext* context);
int32_t testPlotCopyTextAnim(pgTestContext* context);
int32_t testOpenCloseStress(pgTestContext* context);
int32_t testFramesAndEvents(pgTestContext* context);
int32_t testGadgets(pgTestContext* context);

// The fixed-size drawing surface of test 50 on the platform's default
// preview frame.
class PGMultipWrapper {
public:
    // 0-5 open a mode, 6 closes; anything else answers false silently.
    bool setMode(int32_t mode);
    bool openMode(int32_t mode);
    // With `font` or, when null, the wrapper's own.
    void drawText(int32_t x, int32_t y, pgColor color, const char* text, PGFont* font);
    // Binds to `platform` (the process's platform when null) once.
    void bind(MultBase* platform);
    // Lets go of `platform`'s frame and stream when it is the bound one:
    // its factories are going. The next bind takes whatever platform it is
    // given.
    void forget(MultBase* platform);

    PGFont* font = nullptr;  // counted
    PXFrame* frame = nullptr;  // not counted: the factory keeps its default frame
    PGTextStream* messages = nullptr;
    PGRaster* raster = nullptr;
    bool paletteMode = false;
    pgColor palette[256] = {};
    MultBase* platform = nullptr;
    bool bound = false;
};

PGMultipWrapper& multipWrapper();

// Responders and gadget of the graphical tests.
class PGCopyPixelsTestResponder : public PGResponder {
public:
    explicit PGCopyPixelsTestResponder(PGTextStream* out);
    void draw(PGFramePaintRaster* paint, PGRaster* target) override;
    void key(int32_t code, bool pressed) override;
    void mouse(const pgMouseEvent* event) override;
    void rawMouse(const pgMouseEvent* event) override;

    PGTextStream* out;
    pgColor block[256 * 256];

private:
    void report(const pgMouseEvent* event, const char* button, const char* move);
};

class PGLineTestResponder : public PGResponder {
public:
    void draw(PGFramePaintRaster* paint, PGRaster* target) override;
};

class PGBufferedTest : public PGResponder {
public:
    void attach(PGFrame* frame) override;
    void opened() override;
    void refreshAll() override;

    pgColor corners[4] = {0, 0, 0, 0};

private:
    void fill();
};

class PGTimerTest : public PGResponder {
public:
    ~PGTimerTest() override;
    void opened() override;
    void timer(PGTimer* timer) override;
    void draw(PGFramePaintRaster* paint, PGRaster* target) override;

    float start = 0;
    PGTimer* ticker = nullptr;  // counted
};

class PGTestXGadget : public PGGadget {
public:
    void paint(pgGadgetContext* context) override;
    void mouse(pgMouseEvent* event) override;

    bool crossed = true;
};

// The counter the thread tests wait on, and the wait itself: up to 320
// polls on the platform's 100 ms tick without progress.
bool waitForCount(pgTestContext* context, std::atomic<int32_t>& n, int32_t target);

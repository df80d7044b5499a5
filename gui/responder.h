// Responders, mouse records, timers and key time counters.
//
// A frame forwards everything that happens to it to one responder; the base
// `PGResponder` does nothing for most events. Timers are handed out by a
// frame: `PGThreadTimer` ticks on a thread of its own and calls the
// responder's `timer` while holding its lock, so `stop` never returns while a
// tick is running and no tick starts after it. `PGKeyTimeCounter` measures
// how long keys and buttons are held, on the platform's millisecond clock.
#pragma once

#include <cstdint>
#include <mutex>

#include "gui/platform.h"

class PGFrame;
class PGFramePaintRaster;
class PGRaster;
class PGTimer;
struct pgRect;

// Current state and change of the pointer (or of the raw input).
struct pgMouseEvent {
    int32_t x, y;
    uint8_t buttons[3];
    int32_t dx, dy;
    int8_t changes[3];
};

class PGResponder : public PGObject {
public:
    virtual void attach(PGFrame* frame);
    virtual void refresh(const pgRect* rect);
    virtual void draw(PGFramePaintRaster* paint, PGRaster* target);
    virtual void refreshAll();
    virtual void timer(PGTimer* timer);
    virtual void key(int32_t code, bool pressed);
    virtual void mouse(const pgMouseEvent* event);
    virtual void rawMouse(const pgMouseEvent* event);
    virtual void opened();
    // Ends the event loop of the frame's thread.
    virtual void closeRequest();

    // The toolkit base of the thread of the frame, or null.
    PGBase* toolkitBase() const;

    PGFrame* frame = nullptr;  // not counted
};

class PGTimer : public PGObject {
public:
    explicit PGTimer(PGFrame* frame) : frame(frame) {}
    // Leaves the frame's timer table.
    ~PGTimer() override;
    virtual bool start(int32_t interval, bool repeat) = 0;
    virtual void stop() = 0;

    PGFrame* frame;      // not counted
    int64_t index = -1;  // slot in the frame's table
};

class PGThreadTimer;

// The tick loop of a thread timer, run on the timer's own thread.
class pgThreadTimerRunnable : public pgRunnable {
public:
    void run() override;
    void loop() override;

    PGThreadTimer* timer = nullptr;  // not counted
    std::mutex lock;
    int32_t interval = 0;
    bool running = true;
    bool repeat = false;
};

class PGThreadTimer : public PGTimer {
public:
    explicit PGThreadTimer(PGFrame* frame) : PGTimer(frame) {}
    ~PGThreadTimer() override;
    bool start(int32_t interval, bool repeat) override;
    // Any thread but the timer's own.
    void stop() override;

    pgThreadTimerRunnable* job = nullptr;  // owned
};

class PGKeyTimeCounter : public PGObject {
public:
    struct Entry {
        int32_t up, down, since;
        uint8_t state;
    };

    PGKeyTimeCounter(MultBase* platform, int32_t count);
    ~PGKeyTimeCounter() override;
    PGKeyTimeCounter(const PGKeyTimeCounter&) = delete;
    PGKeyTimeCounter& operator=(const PGKeyTimeCounter&) = delete;

    void reset();
    // Adds the time spent in the old state when the state changes; answers
    // now. An index outside the counter is ignored.
    int32_t setKey(int32_t index, bool pressed);
    int32_t now() const;

    MultBase* platform;
    Entry* entries = nullptr;
    int32_t count = 0;
};

// Result entry: four words the toolkit leaves alone, then previous up,
// previous down, current up, current down.
struct pgKeyTimeResult {
    int32_t unused[4];
    int32_t previousUp, previousDown, currentUp, currentDown;
};

class pgKeyTimeInfo {
public:
    pgKeyTimeInfo() = default;
    pgKeyTimeInfo(const pgKeyTimeInfo&) = delete;
    pgKeyTimeInfo& operator=(const pgKeyTimeInfo&) = delete;
    virtual ~pgKeyTimeInfo();
    virtual void fill(PGKeyTimeCounter* counter);
    virtual bool resize(int32_t count);
    // Zero-terminated key list.
    virtual bool setKeys(const uint32_t* keys);

    pgKeyTimeResult* results = nullptr;
    int32_t* keys = nullptr;
    int32_t count = 0;
};

class PGKeyTimeInfo : public PGObject, public pgKeyTimeInfo {
public:
    explicit PGKeyTimeInfo(int32_t count);
    explicit PGKeyTimeInfo(const uint32_t* keys);
};

class pgMouseTimeInfo {
public:
    pgMouseTimeInfo();
    virtual ~pgMouseTimeInfo() = default;
    virtual void fill(const int32_t position[2], PGKeyTimeCounter* counter);

    pgKeyTimeInfo buttons;
    int32_t second[2] = {0, 0};
    int32_t x = 0, y = 0;
};

class PGMouseTimeInfo : public PGObject, public pgMouseTimeInfo {};

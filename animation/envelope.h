// Envelopes: animated scalar channels. A channel is a time-ordered list of
// keys; each key closes the span that ends at it and names that span's curve
// (TCB, Hermite, Bezier, linear, stepped, 2D Bezier). Before the first key and
// after the last a behaviour applies (reset, constant, repeat, oscillate,
// offset repeat, linear). Keys come from a holder that frees them in bulk.
//
// Channel sets (`EnvelopeN` and its named forms) keep N channels inline and
// share one holder; `EnvelopePosHpbScl` drives an animated object's motion
// (position, heading/pitch/bank in radians, scale).
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "core/pool.h"
#include "core/vecmath.h"

struct EnvelopeKey {
    EnvelopeKey* next;
    EnvelopeKey* prev;
    float value;
    float time;        // seconds
    float tension;     // TCB only
    float continuity;
    float bias;
    float params[4];   // Hermite/Bezier: in, out tangent; 2D Bezier: in dt, dv, out dt, dv
    int32_t shape;     // curve of the span that ends at this key

    enum : int32_t { shapeTcb = 0, shapeHermite = 1, shapeBezier = 2, shapeLinear = 3, shapeStepped = 4,
                     shapeBezier2D = 5 };

    // Sets value, time and shape with the shape's parameters (links unchanged):
    // TCB takes p1..p3 as tension, continuity, bias; 2D Bezier p1..p4 as its
    // handles; the other shapes p4, p5 as incoming and outgoing tangents.
    void set(float value, float time, int32_t shape, float p1 = 0, float p2 = 0, float p3 = 0, float p4 = 0,
             float p5 = 0);
};

// The source of a channel's key memory.
class EnvlHolder : public autoobject {
public:
    ~EnvlHolder() override;
    // A zeroed key (value 0, time 0, TCB 0/0/0, no links), or null without memory.
    virtual EnvelopeKey* allocateKey() = 0;
    virtual void releaseKey(EnvelopeKey* key) = 0;
};

// Keys from an own pool; the pool is cleared whole once every key handed out
// came back (single keys are never reused).
class EnvlMultiHolder : public EnvlHolder {
public:
    EnvlMultiHolder();
    EnvelopeKey* allocateKey() override;
    void releaseKey(EnvelopeKey* key) override;
    size_t liveKeys() const { return pool.count() - released; }

private:
    MultiAllocator<EnvelopeKey> pool;
    size_t released = 0;
};

// Keys carved from a byte pool the caller owns and frees whole.
class EnvlExtMultiByteHolder : public EnvlHolder {
public:
    explicit EnvlExtMultiByteHolder(MultiAllocator<char>& bytes) : bytes(bytes) {}
    EnvelopeKey* allocateKey() override;
    void releaseKey(EnvelopeKey*) override {}

private:
    MultiAllocator<char>& bytes;
};

// One channel.
class EnvelopeCore {
public:
    enum : int32_t { behaviorReset = 0, behaviorConstant = 1, behaviorRepeat = 2, behaviorOscillate = 3,
                     behaviorOffsetRepeat = 4, behaviorLinear = 5 };

    EnvelopeCore() = default;
    ~EnvelopeCore();
    EnvelopeCore(const EnvelopeCore&) = delete;
    EnvelopeCore& operator=(const EnvelopeCore&) = delete;

    // Holds `h` (counted), releasing a different holder it had; keys stay.
    void setHolder(EnvlHolder* h);
    EnvlHolder* keyHolder() const { return holder; }

    // A new key after the last one; null without memory or holder.
    EnvelopeKey* appendKey();
    // A new key at its place in time order (data still to set).
    EnvelopeKey* insertKey(float time);
    // insertKey at the reference's time, with its shape and parameters and `value`.
    EnvelopeKey* insertKeyLike(const EnvelopeKey& reference, float value);
    void clearKeys();
    void copyKeys(const EnvelopeCore& from);
    float evaluate(float time, float defaultValue) const;
    // The key exactly at `time`, or null.
    EnvelopeKey* keyAt(float time) const;

    EnvelopeKey* first = nullptr;
    EnvelopeKey* last = nullptr;
    int32_t index = 0;
    int32_t count = 0;
    int32_t preBehavior = behaviorConstant;
    int32_t postBehavior = behaviorConstant;

private:
    EnvlHolder* holder = nullptr;
};

// A single channel with its own count (the readers keep one per envelope).
class Envelope : public autoobject, public EnvelopeCore {
public:
    explicit Envelope(EnvlHolder* holder = nullptr);
};

// The smallest key time strictly after `after` over n channels; the largest
// finite float when there is none.
float nextKeyTime(const EnvelopeCore* channels, int32_t n, float after);

// The vector of three consecutive channels (default 0).
Vec3f evaluateVec3(const EnvelopeCore* three, float time);

class EnvelopesBase : public autoobject {
public:
    // Points the set at its n channels and gives each the holder (a new
    // EnvlMultiHolder when null).
    void init(EnvelopeCore* channelArray, int32_t n, EnvlHolder* holder);
    void evaluateVector(float time, float out[3]) const;
    // insertKeyLike on channel `index`; an index outside the set does nothing.
    void insertKeyLike(const EnvelopeKey& reference, int32_t index, float value);
    void insertPositionKeysLike(const EnvelopeKey& reference, const float values[3]);
    void clearAllKeys();

    EnvelopeCore* channels = nullptr;
    int32_t channelCount = 0;
};

template <int N>
class EnvelopeN : public EnvelopesBase {
public:
    explicit EnvelopeN(EnvlHolder* holder = nullptr) { init(inlineChannels, N, holder); }
    EnvelopeCore inlineChannels[N];
};

class Envelope3 : public EnvelopeN<3> {
public:
    using EnvelopeN<3>::EnvelopeN;
    // One key at time 0 (TCB 0/0/0) on each channel.
    void setConstant(const double values[3]);
};

class Envelope4 : public EnvelopeN<4> {
public:
    using EnvelopeN<4>::EnvelopeN;
    // A copy whose set and keys live in `bytes` (freed with the pool, never
    // deleted); null when the pool is out of memory.
    Envelope4* cloneInto(MultiAllocator<char>& bytes) const;
};

class EnvelopePosHpbScl : public EnvelopeN<9> {
public:
    using EnvelopeN<9>::EnvelopeN;
    // values[0..2] heading, pitch, bank (default 0); [3..5] scale (default 1).
    void evaluateRotationScaleValues(float time, float values[6]) const;
    // The rotation from heading, pitch and bank with its rows scaled.
    void evaluateRotationScale(float time, Mat3f& out) const;
    void insertRotationScaleKeysLike(const EnvelopeKey& reference, const float values[6]);
};

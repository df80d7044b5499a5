/*
 * Stores scalar animation channels as time-ordered, doubly linked key lists and turns a time into
 * a value by interpolating between neighbouring keys. appendKey and insertKey take zeroed memory
 * from the channel's reference-counted holder and link it in; clearKeys hands it back. evaluate
 * first settles a time outside the keys, by an early return or by folding it back into range, then
 * walks to the span around it and picks the curve from the key that ends the span, with outgoing
 * and incoming supplying the tangents. The channel sets forward to these methods and share one
 * holder among their channels.
 */
#include "animation/envelope.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>

// ---------------------------------------------------------------- keys and holders

void EnvelopeKey::set(float v, float t, int32_t s, float p1, float p2, float p3, float p4, float p5)
{
    value = v;
    time = t;
    shape = s;
    // The reset matters across shapes: bezier2D reads params[1] of a starting key even when that
    // key has another shape, and a TCB key must then give a flat start, not a leftover tangent.
    params[0] = params[1] = params[2] = params[3] = 0.0f;
    if (s == shapeTcb) {
        tension = p1;
        continuity = p2;
        bias = p3;
    } else if (s == shapeBezier2D) {
        params[0] = p1;
        params[1] = p2;
        params[2] = p3;
        params[3] = p4;
    } else {
        params[0] = p4;
        params[1] = p5;
    }
}

EnvlHolder::~EnvlHolder() = default;

EnvlMultiHolder::EnvlMultiHolder() : pool(4096, 4, 8) {}

EnvelopeKey* EnvlMultiHolder::allocateKey()
{
    EnvelopeKey* k = pool.alloc(1);
    if (k) std::memset(static_cast<void*>(k), 0, sizeof *k);
    return k;
}

// Only counts. With 3 keys handed out, the first two releases leave the pool untouched and the
// third makes released equal to the count, which clears the pool and restarts the tally. Every key
// must therefore be released exactly once, since a double release could clear memory that another
// channel still links to.
void EnvlMultiHolder::releaseKey(EnvelopeKey* key)
{
    if (!key) return;
    if (++released >= pool.count()) {
        pool.clear();
        released = 0;
    }
}

EnvelopeKey* EnvlExtMultiByteHolder::allocateKey()
{
    void* p = bytes.allocate(sizeof(EnvelopeKey), bytes.alignment());
    if (p) std::memset(p, 0, sizeof(EnvelopeKey));
    return static_cast<EnvelopeKey*>(p);
}

// ---------------------------------------------------------------- one channel

EnvelopeCore::~EnvelopeCore()
{
    // Keys go back while the holder is still referenced; dropping the reference first would leave
    // clearKeys with no holder to release them to.
    clearKeys();
    setHolder(nullptr);
}

// Keys are not moved between holders: clearKeys later returns them to whichever holder is set at
// that moment. With null the channel keeps no holder, and appendKey and insertKey then return
// null.
void EnvelopeCore::setHolder(EnvlHolder* h)
{
    if (h == holder) return;
    if (h) h->retain();
    if (holder) releaseCounted(holder);
    holder = h;
}

EnvelopeKey* EnvelopeCore::appendKey()
{
    EnvelopeKey* k = holder ? holder->allocateKey() : nullptr;
    if (!k) return nullptr;
    k->prev = last;
    k->next = nullptr;
    if (last) last->next = k;
    else first = k;
    last = k;
    ++count;
    return k;
}

// Equal times are placed by position. With keys at 0, 1 and 2, a new key for 2 goes after the last
// one and a new key for 0 goes after the first, but a new key for 1 goes before the existing 1.
EnvelopeKey* EnvelopeCore::insertKey(float time)
{
    if (!first || !(time < last->time)) return appendKey();
    EnvelopeKey* k = holder ? holder->allocateKey() : nullptr;
    if (!k) return nullptr;
    if (time < first->time) {
        k->prev = nullptr;
        k->next = first;
        first->prev = k;
        first = k;
    } else {
        // After the last key whose time is below the new one (after the first
        // key when none is below it); `last` is never passed, its time is larger.
        EnvelopeKey* at = first;
        while (at->next && at->next->time < time) at = at->next;
        k->prev = at;
        k->next = at->next;
        if (at->next) at->next->prev = k;
        else last = k;
        at->next = k;
    }
    ++count;
    return k;
}

EnvelopeKey* EnvelopeCore::insertKeyLike(const EnvelopeKey& reference, float value)
{
    EnvelopeKey* k = insertKey(reference.time);
    if (!k) return nullptr;
    // insertKey uses the time only to find the place and returns a zeroed key, so the time must be
    // stored here; a remaining 0 would break the order that the searches rely on.
    k->time = reference.time;
    k->shape = reference.shape;
    k->tension = reference.tension;
    k->continuity = reference.continuity;
    k->bias = reference.bias;
    std::memcpy(k->params, reference.params, sizeof k->params);
    k->value = value;
    return k;
}

void EnvelopeCore::clearKeys()
{
    EnvelopeKey* k = first;
    first = last = nullptr;
    count = 0;
    while (k) {
        // The link is read before the release because giving back the final outstanding key can
        // clear the whole pool, this key included.
        EnvelopeKey* next = k->next;
        if (holder) holder->releaseKey(k);
        k = next;
    }
}

// Copying a channel onto itself must stop before clearKeys, which would wipe the source. Only keys
// are copied; index and both behaviours stay as they are. If memory runs out, the channel keeps
// the keys copied so far.
void EnvelopeCore::copyKeys(const EnvelopeCore& from)
{
    if (&from == this) return;
    clearKeys();
    for (const EnvelopeKey* s = from.first; s; s = s->next) {
        EnvelopeKey* k = appendKey();
        if (!k) return;
        k->value = s->value;
        k->time = s->time;
        k->shape = s->shape;
        k->tension = s->tension;
        k->continuity = s->continuity;
        k->bias = s->bias;
        std::memcpy(k->params, s->params, sizeof k->params);
    }
}

// Compares floats exactly, so a time that is merely close gives null. Among keys with the same
// time the earliest in the list is returned.
EnvelopeKey* EnvelopeCore::keyAt(float time) const
{
    if (!first || time > last->time) return nullptr;
    EnvelopeKey* k = first;
    while (k->next && time > k->time) k = k->next;
    return k->time == time ? k : nullptr;
}

// ---------------------------------------------------------------- evaluation

namespace {

// The time folded into [lo, hi) and its cycle number (negative before the
// range). The remainder is taken of t itself and then shifted by lo.
float wrapTime(float t, float lo, float hi, double& cycle)
{
    const float r = hi - lo;
    cycle = 0.0;
    if (r == 0.0f) return lo;
    // For lo 0, hi 2 and t 5 this is 5 - 2 * 2 = 1. floor rather than truncation keeps negative
    // times in range: t -1 gives -1 + 2 = 1.
    const float w = (t + lo) - r * float(std::floor(double(t) / double(r)));
    const float q = (w - t) / r;
    // The shift is a whole number of ranges apart from rounding when lo is 0, so half a unit is
    // added away from zero before truncating. In the example q is -2, which becomes -2.5, then -2,
    // and so cycle 2; t -1 gives cycle -1.
    cycle = -std::trunc(w > t ? double(q) + 0.5 : double(q) - 0.5);
    return w;
}

// Works for negative cycles too, as fmod(-3, 2) is -1. Infinity is ruled out first because its
// fmod is NaN, which compares unequal to 0 and would count as odd.
bool isOdd(double n) { return std::isfinite(n) && std::fmod(n, 2.0) != 0.0; }

// Tangent leaving k0, expressed as value change over the whole span because evaluate runs its
// curve over 0..1. The shape used is k0's own, though the span's curve is chosen by k1. With a
// previous key the result is scaled by this span's share of both spans: for TCB 0/0/0 and keys (0,
// 0), (1, 2), (3, 6) it is 2/3 * (2 + 4) = 4, the straight line's rise over the second span.
float outgoing(const EnvelopeKey& k0, const EnvelopeKey& k1)
{
    const float d = k1.value - k0.value;
    const EnvelopeKey* p = k0.prev;
    switch (k0.shape) {
    case EnvelopeKey::shapeTcb: {
        const float a = (1.0f - k0.tension) * (1.0f + k0.continuity) * (1.0f + k0.bias);
        const float b = (1.0f - k0.tension) * (1.0f - k0.continuity) * (1.0f - k0.bias);
        if (p) return (k1.time - k0.time) / (k1.time - p->time) * (a * (k0.value - p->value) + b * d);
        return b * d;
    }
    case EnvelopeKey::shapeHermite:
    case EnvelopeKey::shapeBezier:
        return p ? k0.params[1] * ((k1.time - k0.time) / (k1.time - p->time)) : k0.params[1];
    case EnvelopeKey::shapeLinear:
        if (p) return (k1.time - k0.time) / (k1.time - p->time) * (k0.value - p->value + d);
        return d;
    case EnvelopeKey::shapeBezier2D: {
        const float v = k0.params[3] * (k1.time - k0.time);
        // The handle's slope times the span length. A nearly vertical handle gets a steep fixed
        // factor in place of a division by almost zero.
        return std::fabs(k0.params[2]) > 0.00001f ? v / k0.params[2] : v * 100000.0f;
    }
    default:
        return 0.0f;
    }
}

// The mirror of outgoing for the tangent arriving at k1: it reads k1's shape and incoming
// parameters and weighs in the key after k1 when there is one.
float incoming(const EnvelopeKey& k0, const EnvelopeKey& k1)
{
    const float d = k1.value - k0.value;
    const EnvelopeKey* q = k1.next;
    switch (k1.shape) {
    case EnvelopeKey::shapeTcb: {
        const float a = (1.0f - k1.tension) * (1.0f - k1.continuity) * (1.0f + k1.bias);
        const float b = (1.0f - k1.tension) * (1.0f + k1.continuity) * (1.0f - k1.bias);
        if (q) return (k1.time - k0.time) / (q->time - k0.time) * (b * (q->value - k1.value) + a * d);
        return a * d;
    }
    case EnvelopeKey::shapeHermite:
    case EnvelopeKey::shapeBezier:
        return q ? k1.params[0] * ((k1.time - k0.time) / (q->time - k0.time)) : k1.params[0];
    case EnvelopeKey::shapeLinear:
        if (q) return (k1.time - k0.time) / (q->time - k0.time) * (q->value - k1.value + d);
        return d;
    case EnvelopeKey::shapeBezier2D: {
        const float v = k1.params[1] * (k1.time - k0.time);
        return std::fabs(k1.params[0]) > 0.00001f ? v / k1.params[0] : v * 100000.0f;
    }
    default:
        return 0.0f;
    }
}

float bezier(float x0, float x1, float x2, float x3, float u)
{
    const float c = 3.0f * (x1 - x0);
    const float b = 3.0f * (x2 - x1) - c;
    const float a = x3 - x0 - c - b;
    return a * u * u * u + b * u * u + c * u + x0;
}

// The 2D Bezier span: the curve parameter whose time is t (by bisection),
// then the value curve there. Handles that fold the time curve back, or key
// times too large for the tolerance, end after 64 halvings at the bracket's
// middle.
float bezier2D(const EnvelopeKey& k0, const EnvelopeKey& k1, float t)
{
    const bool own = k0.shape == EnvelopeKey::shapeBezier2D;
    const float x0 = k0.time;
    // A start key of another shape has no time handle, so one is put a third of the way along the
    // span. The value handle below likewise takes a third of the outgoing tangent, the usual step
    // from Hermite to Bezier form.
    const float x1 = own ? k0.time + k0.params[2] : k0.time + (k1.time - k0.time) / 3.0f;
    const float x2 = k1.time + k1.params[0];
    const float x3 = k1.time;
    float u0 = 0.0f, u1 = 1.0f;
    float u = 0.5f;
    for (int i = 0; i < 64; ++i) {
        u = u0 + (u1 - u0) * 0.5f;
        const float x = bezier(x0, x1, x2, x3, u);
        // Written as a negated comparison so that a NaN also ends the search. The halving assumes
        // the time curve rises with u: a time beyond t moves the upper bound down, otherwise the
        // lower bound moves up.
        if (!(std::fabs(t - x) > 0.0001f)) break;
        if (x > t) u1 = u;
        else u0 = u;
        u = u0 + (u1 - u0) * 0.5f;
    }
    const float y0 = k0.value;
    const float y1 = own ? k0.value + k0.params[3] : k0.value + k0.params[1] / 3.0f;
    const float y2 = k1.value + k1.params[1];
    const float y3 = k1.value;
    return bezier(y0, y1, y2, y3, u);
}

}  // namespace

// defaultValue is used only for a channel without keys; the reset behaviour returns 0 outside the
// range whatever the default is.
float EnvelopeCore::evaluate(float t, float defaultValue) const
{
    if (!first) return defaultValue;
    // A single key holds for all times, whatever the behaviours say. The code below relies on
    // this, since it reads F.next and L.prev without a check.
    if (first == last) return first->value;
    const EnvelopeKey& F = *first;
    const EnvelopeKey& L = *last;
    float offset = 0.0f;
    double cycle = 0.0;
    if (t < F.time) {
        switch (preBehavior) {
        case behaviorReset: return 0.0f;
        case behaviorConstant: return F.value;
        case behaviorRepeat: t = wrapTime(t, F.time, L.time, cycle); break;
        case behaviorOscillate:
            t = wrapTime(t, F.time, L.time, cycle);
            // Odd cycles run backwards. With keys from 0 to 2, time 2.5 folds to 0.5 in cycle 1
            // and is mirrored to 1.5.
            if (isOdd(cycle)) t = F.time + L.time - t;
            break;
        case behaviorOffsetRepeat:
            t = wrapTime(t, F.time, L.time, cycle);
            // Each cycle continues from where the previous one ended: values 10 at time 0 and 14
            // at time 2 give time 5 the curve at 1 plus 2 * 4 = 8.
            offset = float(cycle) * (L.value - F.value);
            break;
        case behaviorLinear: {
            // A zero-length first span has no slope: the value stays flat.
            const float span = F.next->time - F.time;
            if (span == 0.0f) return F.value;
            // The tangent covers the whole span, so dividing by its length gives a slope per
            // second. Linear keys (1, 10) and (3, 14) give 4 / 2 = 2, hence 8 at time 0.
            return outgoing(F, *F.next) / span * (t - F.time) + F.value;
        }
        default: break;  // the first span's curve continues before it
        }
    } else if (t > L.time) {
        switch (postBehavior) {
        case behaviorReset: return 0.0f;
        case behaviorRepeat: t = wrapTime(t, F.time, L.time, cycle); break;
        case behaviorOscillate:
            t = wrapTime(t, F.time, L.time, cycle);
            if (isOdd(cycle)) t = F.time + L.time - t;
            break;
        case behaviorOffsetRepeat:
            t = wrapTime(t, F.time, L.time, cycle);
            offset = float(cycle) * (L.value - F.value);
            break;
        case behaviorLinear: {
            const float span = L.time - L.prev->time;
            if (span == 0.0f) return L.value;
            return incoming(*L.prev, L) / span * (t - L.time) + L.value;
        }
        default: return L.value;  // constant, and any unknown code
        }
    }
    // The span holding t; rounding in the wrap may leave t a hair past the
    // last key, so the walk stops at the last span.
    const EnvelopeKey* k0 = first;
    while (k0->next != last && t > k0->next->time) k0 = k0->next;
    const EnvelopeKey* k1 = k0->next;
    // Exact hits return the stored value without curve rounding. Keys sharing a time form a jump:
    // the walk stops at the first of them, so that instant gives the value before the jump and
    // later times start from the last of them.
    if (t == k0->time) return k0->value + offset;
    if (t == k1->time) return k1->value + offset;
    const float s = (t - k0->time) / (k1->time - k0->time);
    switch (k1->shape) {
    case EnvelopeKey::shapeTcb:
    case EnvelopeKey::shapeHermite:
    case EnvelopeKey::shapeBezier: {
        const float s2 = s * s, s3 = s2 * s;
        // Cubic Hermite weights: at s 0.5 the two values count 0.5 each and the tangents 0.125 and
        // -0.125.
        const float h2 = 3.0f * s2 - 2.0f * s3;
        const float h1 = 1.0f - h2;
        const float h3 = s3 - 2.0f * s2 + s;
        const float h4 = s3 - s2;
        return h1 * k0->value + h2 * k1->value + h3 * outgoing(*k0, *k1) + h4 * incoming(*k0, *k1) + offset;
    }
    case EnvelopeKey::shapeLinear: return k0->value + s * (k1->value - k0->value) + offset;
    // The value holds until the end key's own time, which the exact-hit test above has already
    // answered with the new value.
    case EnvelopeKey::shapeStepped: return k0->value + offset;
    case EnvelopeKey::shapeBezier2D: return bezier2D(*k0, *k1, t) + offset;
    default: return offset;
    }
}

float nextKeyTime(const EnvelopeCore* channels, int32_t n, float after)
{
    float best = FLT_MAX;
    for (int32_t i = 0; i < n; ++i) {
        const EnvelopeCore& c = channels[i];
        // Channels that end at or before `after` are skipped without a walk. In the others the
        // first later key is the nearest, as keys are in time order: channels with times 0, 1, 4
        // and 0, 2.5 asked after 1 offer 4 and 2.5, so the result is 2.5.
        if (!c.last || !(c.last->time > after)) continue;
        for (const EnvelopeKey* k = c.first; k; k = k->next)
            if (k->time > after) {
                if (k->time < best) best = k->time;
                break;
            }
    }
    return best;
}

Envelope::Envelope(EnvlHolder* holder)
{
    // If this allocation fails the channel has no holder: it evaluates as empty and adding keys
    // returns null.
    if (!holder) holder = new (std::nothrow) EnvlMultiHolder();
    setHolder(holder);
}

// ---------------------------------------------------------------- channel sets

void EnvelopesBase::init(EnvelopeCore* channelArray, int32_t n, EnvlHolder* holder)
{
    // The array is referenced, not copied, so it must outlive the set.
    channels = channelArray;
    channelCount = n;
    if (!holder) holder = new (std::nothrow) EnvlMultiHolder();
    // Each channel takes its own reference to the same holder. With a shared EnvlMultiHolder,
    // clearing one channel frees nothing while another still has keys.
    for (int32_t i = 0; i < n; ++i) channels[i].setHolder(holder);
}

Vec3f evaluateVec3(const EnvelopeCore* three, float time)
{
    return {three[0].evaluate(time, 0.0f), three[1].evaluate(time, 0.0f), three[2].evaluate(time, 0.0f)};
}

void EnvelopesBase::evaluateVector(float time, float out[3]) const
{
    // A set with fewer than three channels fills the remaining components with 0.
    for (int i = 0; i < 3; ++i) out[i] = i < channelCount ? channels[i].evaluate(time, 0.0f) : 0.0f;
}

void EnvelopesBase::insertKeyLike(const EnvelopeKey& reference, int32_t index, float value)
{
    if (index < 0 || index >= channelCount) return;
    channels[index].insertKeyLike(reference, value);
}

void EnvelopesBase::insertPositionKeysLike(const EnvelopeKey& reference, const float values[3])
{
    for (int32_t i = 0; i < 3; ++i) insertKeyLike(reference, i, values[i]);
}

void EnvelopesBase::clearAllKeys()
{
    for (int32_t i = 0; i < channelCount; ++i) channels[i].clearKeys();
}

// Appends without looking at existing keys, so it belongs on an empty set; after later keys, a key
// at time 0 would break the order.
void Envelope3::setConstant(const double values[3])
{
    for (int i = 0; i < 3; ++i)
        if (EnvelopeKey* k = channels[i].appendKey()) k->set(float(values[i]), 0.0f, EnvelopeKey::shapeTcb);
}

Envelope4* Envelope4::cloneInto(MultiAllocator<char>& bytes) const
{
    // Both blocks are obtained before anything is constructed, so a failure here leaves no
    // half-built object.
    void* hm = bytes.allocate(sizeof(EnvlExtMultiByteHolder), 16);
    void* em = bytes.allocate(sizeof(Envelope4), 16);
    if (!hm || !em) return nullptr;
    EnvlExtMultiByteHolder* holder = new (hm) EnvlExtMultiByteHolder(bytes);
    // The pool owns both: one reference each that nobody gives back, so no
    // release ever deletes pool memory.
    holder->retain();
    Envelope4* clone = new (em) Envelope4(holder);
    clone->retain();
    for (int32_t i = 0; i < channelCount && i < clone->channelCount; ++i) clone->channels[i].copyKeys(channels[i]);
    return clone;
}

// Channels 3 to 5 hold the angles and 6 to 8 the scale. The default of 1 lets a scale channel
// without keys leave the size unchanged instead of collapsing it to 0.
void EnvelopePosHpbScl::evaluateRotationScaleValues(float time, float values[6]) const
{
    for (int i = 0; i < 3; ++i) values[i] = channels[3 + i].evaluate(time, 0.0f);
    for (int i = 0; i < 3; ++i) values[3 + i] = channels[6 + i].evaluate(time, 1.0f);
}

void EnvelopePosHpbScl::evaluateRotationScale(float time, Mat3f& out) const
{
    float v[6];
    evaluateRotationScaleValues(time, v);
    out = Mat3f::fromAngles(v[0], v[1], v[2]);
    out.scaleRows(Vec3f{v[3], v[4], v[5]});
}

// Takes the six values in the order evaluateRotationScaleValues writes them, so values sampled
// there can be inserted here as keys. Position is left to insertPositionKeysLike.
void EnvelopePosHpbScl::insertRotationScaleKeysLike(const EnvelopeKey& reference, const float values[6])
{
    for (int32_t i = 0; i < 6; ++i) insertKeyLike(reference, 3 + i, values[i]);
}

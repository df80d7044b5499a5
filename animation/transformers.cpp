/*
 * Gives instanced copies varied frames whose randomness comes from a hashed counter rather than a
 * global generator. For one instance, seedAll walks the list with a running counter that sets each
 * transformer's random state, then applyAll passes a single frame down the list, each transformer
 * changing what the one before left. Seeding has to come first, because draws advance the state
 * and the copied axes are fetched while seeding.
 */
#include "animation/transformers.h"

#include <cfloat>
#include <cmath>

#include "animation/animscene.h"
#include "shading/textures/sampling.h"

float instanceHashValue(uint32_t n)
{
    n = n * 4097u + 0x7ed55d16u;
    n = n ^ 0xc761c23cu ^ (n >> 19);
    n = n * 33u + 0x165667b1u;
    n = (n + 0xd3a2646cu) ^ (n << 9);
    n = n * 9u + 0xfd7046c5u;
    n = n ^ 0xb55a4f09u ^ (n >> 16);
    // Rounding to float can reach the top end: n from 4294967168 up becomes 2^32, so the result
    // can be exactly 1.
    return float(n) * (1.0f / 4294967296.0f);
}

instance_transformer::~instance_transformer() = default;

void instance_transformer::seed(uint32_t* counter)
{
    baseValue = currentValue = instanceHashValue(counter ? *counter : 0u);
}

float instance_transformer::draw()
{
    currentValue = vanDerCorputNext(currentValue, baseValue);
    return currentValue;
}

void it_reseed::seed(uint32_t* counter)
{
    // The sum wraps modulo 2^32, so a negative offset moves the counter back. With first 10 and a
    // leading offset of 5, the next transformer sees 10 + 5 + 1 = 16.
    if (counter) *counter += uint32_t(seedOffset);
}

namespace {

// Every row r of the frame becomes r M.
void rightMultiply(InstanceFrame& f, const Mat3f& m) { f.frame.multiply(m); }

}  // namespace

void it_rotator::apply(const InstanceSurfacePoint*, InstanceFrame& f)
{
    const float a = draw();
    const float angle = (maxAngle - minAngle) * a + minAngle;
    const float s = std::sin(angle * 0.5f), c = std::cos(angle * 0.5f);
    // rotateRows turns by conj(q) v q: handing it the conjugate turns each
    // row by q v q*.
    const Quat conj{-axis.x * s, -axis.y * s, -axis.z * s, c};
    conj.rotateRows(f.frame);
}

void it_scaler::apply(const InstanceSurfacePoint*, InstanceFrame& f)
{
    // One draw serves all rows in the mask, so they keep their proportions; mask 5 scales rows 0
    // and 2.
    const float s = (maxScale - minScale) * draw() + minScale;
    for (int i = 0; i < 3; ++i)
        if (axisMask & (1u << i)) f.frame.setRow(i, f.frame.row(i) * s);
}

it_copyaxes::it_copyaxes(AnimScene* s, const char* name, bool rev) : scene(s), sourceName(name), reverse(rev ? 1 : 0)
{
}

void it_copyaxes::refresh()
{
    // Starting from the identity makes each early return below leave the instance unturned.
    axes = Mat3f::identity();
    AnimObject* o = scene ? scene->findObject(sourceName.c_str()) : nullptr;
    // Not placed yet: its frame is not known.
    if (!o || o->worldPosition.x == FLT_MAX) return;
    Mat3f m = o->worldFrame;
    if (reverse) {
        Mat3f inv;
        const float det = m.inverse(inv);
        // The negated test also catches NaN, so a singular frame keeps the identity.
        if (!(std::fabs(det) > 0.0f) || !std::isfinite(det)) return;
        m = inv;
    }
    axes = m;
}

void it_copyaxes::seed(uint32_t* counter)
{
    instance_transformer::seed(counter);
    refresh();
}

void it_copyaxes::apply(const InstanceSurfacePoint*, InstanceFrame& f) { rightMultiply(f, axes); }

bool it_normalrot::applies(const InstanceSurfacePoint* p, const InstanceFrame& f)
{
    return p && p->surface && !f.hasPatternAxes;
}

Mat3f it_normalrot::frameAround(const Vec3f& n, const Vec3f& v)
{
    Mat3f m;
    const Vec3f a = cross(n, v);
    // Zero when v is zero or parallel to n, where the divisions would give NaN. Otherwise n = (0,
    // 1, 0) and v = (0, 0, 1) give a = (1, 0, 0) and b = (0, 0, 1).
    if (lengthSquared(a) > 0.0f) {
        const Vec3f b = cross(a, n);
        m.setRow(0, a / length(a));
        m.setRow(1, n);
        m.setRow(2, b / length(b));
    } else {
        TangentFrame::fromSecondAxis(m, n);
    }
    return m;
}

void it_normalrot::apply(const InstanceSurfacePoint* p, InstanceFrame& f)
{
    if (!applies(p, f)) return;
    Mat3f m;
    TangentFrame::fromSecondAxis(m, -p->normal);
    rightMultiply(f, m);
}

void it_normalrandrot::apply(const InstanceSurfacePoint* p, InstanceFrame& f)
{
    if (!applies(p, f)) return;
    const float r1 = draw(), r2 = draw(), r3 = draw();
    rightMultiply(f, frameAround(-p->normal, Vec3f{2 * r1 - 1, 2 * r2 - 1, 2 * r3 - 1}));
}

void it_normaldirrot::apply(const InstanceSurfacePoint* p, InstanceFrame& f)
{
    if (!applies(p, f)) return;
    rightMultiply(f, frameAround(-p->normal, direction));
}

void it_patternaxisgrab::apply(const InstanceSurfacePoint*, InstanceFrame& f)
{
    if (f.hasPatternAxes) rightMultiply(f, f.patternAxes);
}

void InstanceTransformerList::seedAll(uint32_t first)
{
    uint32_t counter = first;
    for (auto& t : items) {
        t->seed(&counter);
        ++counter;
    }
}

void InstanceTransformerList::timeAll(float time)
{
    for (auto& t : items) t->timeHook(time);
}

void InstanceTransformerList::setBaseValues(float value)
{
    // Has to follow seedAll, which overwrites baseValue; currentValue keeps its hash.
    for (auto& t : items) t->baseValue = value;
}

void InstanceTransformerList::applyAll(const InstanceSurfacePoint* p, InstanceFrame& f)
{
    for (auto& t : items) t->apply(p, f);
}

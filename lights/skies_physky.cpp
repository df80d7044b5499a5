/*
 * Holds the frame, sun and scale values that the sky models share, and turns them into disc tests
 * and light sizes. The constructor starts from usable defaults and replaces them only with vectors
 * that can be normalised, so later dot products can count on unit length. Derived models fill
 * sunRadiance themselves; until then it is black. The solar position at the end depends on none of
 * this state.
 */
#include "lights/skies_physky.h"

#include <cmath>
#include <cstdio>

#include "core/textstream.h"
#include "core/vecmath.h"

namespace {

void warn(PGTextStream* log, const char* line)
{
    if (log) {
        log->write(line);
        log->endLine(1);
    } else {
        std::fprintf(stderr, "%s\n", line);
    }
}

// Normalises v in place; false (v untouched) when it has no usable length.
bool normalise(float v[3])
{
    // The negated test rejects NaN as well as zero, and isfinite rejects a length that overflowed.
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(len > 0) || !std::isfinite(len)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= len;
    return true;
}

float dot3(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

// A cap of half angle r covers 2 pi (1 - cos r) steradians, which sunCosine inverts.
PhySky::PhySky(const float sunDir[3], float exp, const float orient[3][3], float inten, float solidAngle,
               PGTextStream* log)
    : orientation{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      sunDirection{0, -1, 1},
      sunRadiance{0, 0, 0},
      sunSolidAngle(solidAngle),
      sunCosine(1.0f - solidAngle / 6.2831855f),
      exposure(exp),
      intensity(inten),
      flagWord(0)
{
    normalise(sunDirection);  // the default: sunlight travelling along (0, 1, -1)
    float s[3] = {sunDir[0], sunDir[1], sunDir[2]};
    if (normalise(s)) {
        for (int i = 0; i < 3; ++i) sunDirection[i] = s[i];
    } else {
        // A NaN radiance would spread through every sample that sees the sky.
        warn(log, "**! Sky sun direction has no length; the sun stays 45 degrees up");
    }
    if (orient) {
        for (int r = 0; r < 3; ++r) {
            float row[3] = {orient[r][0], orient[r][1], orient[r][2]};
            if (normalise(row)) {
                for (int i = 0; i < 3; ++i) orientation[r][i] = row[i];
            } else {
                char line[120];
                std::snprintf(line, sizeof line, "**! Sky orientation row %d has no length; the identity row is kept",
                              r + 1);
                warn(log, line);
            }
        }
    }
}

PhySky::~PhySky() = default;

const char* PhySky::typeName() const { return "physky"; }
void PhySky::setFlags(int32_t flags) { flagWord = flags; }

void PhySky::skyRadiance(const float*, float rgb[3]) const { rgb[0] = rgb[1] = rgb[2] = 0; }
void PhySky::aerialPerspective(const float*, float, float*, float*) const {}
void PhySky::extinction(float*, const float*, float) const {}
void PhySky::initialise(EasyThreadsGroup*) {}

void PhySky::skyFrame(float m[3][3]) const
{
    // Column k of the result is the sky axis k expressed in world space.
    for (int w = 0; w < 3; ++w) {
        // With the identity orientation the zenith (0, -1, 0) becomes (0, 0, 1), so the third sky
        // coordinate is height.
        m[w][0] = orientation[0][w];
        m[w][1] = orientation[2][w];
        m[w][2] = -orientation[1][w];
    }
}

void PhySky::sunDiscRadiance(const float d[3], float rgb[3]) const
{
    const bool inside = dot3(sunDirection, d) > sunCosine;
    for (int i = 0; i < 3; ++i) rgb[i] = inside ? sunRadiance[i] : 0.0f;
}

float PhySky::sunSize(float distance, bool disc) const
{
    float c = sunCosine;
    c = c > 1 ? 1 : (c < -1 ? -1 : c);
    // The square has half side r * sqrt(pi / 4): for r = 1 that is 0.886, and 4 * 0.886^2 is pi,
    // the disc's area.
    const float r = std::tan(std::acos(c)) * distance;
    return disc ? r : r * std::sqrt(0.7853982f);
}

float PhySky::sunElevationSine() const { return -dot3(orientation[1], sunDirection); }

void PhySky::keepPhysical(float rgb[3])
{
    // A NaN fails the first comparison; the second test is there for positive infinity.
    for (int i = 0; i < 3; ++i)
        if (!(rgb[i] >= 0.0f) || !std::isfinite(rgb[i])) rgb[i] = 0.0f;
}

void PhySky::sunSquareColour(float distance, float exp, float rgb[3]) const
{
    const float s = sunSize(distance, false);
    // For a small disc 4 s^2 is nearly distance^2 times the solid angle, so k comes out close to
    // exp. A sun without size gives black.
    const float k = s > 0 ? exp * distance * distance * sunSolidAngle / (4 * s * s) : 0.0f;
    for (int i = 0; i < 3; ++i) rgb[i] = sunRadiance[i] * k;
}

PhySkyZero::PhySkyZero(const float sunDir[3], const float color[3], float inten, float solidAngle, PGTextStream* log)
    : PhySky(sunDir, 1.0f, nullptr, inten, solidAngle, log)
{
    // The solid angle must be above zero. The nominal one gives a factor of about 46581.
    const float k = float(M_PI) / solidAngle;
    for (int i = 0; i < 3; ++i) sunRadiance[i] = color[i] * k;
}

void sunPosition(float latitude, float longitude, int32_t day, float time, int32_t zone, float out[3])
{
    // Brings the longitude to 0 to 360, for example -74 to 286. A whole turn shifts t by 24 hours,
    // which the sine and cosine of h do not notice.
    float L = longitude;
    if (L >= 0)
        L = L - 360.0f * std::trunc(L / 360.0f);
    else
        L = L + 360.0f + 360.0f * std::trunc(-L / 360.0f);
    const float decl = float(0.4093 * std::sin((day - 81) * 2 * kPiD / 368));
    const float seasonal =
        float(0.17 * std::sin((day - 80) * 4 * kPiD / 373) - 0.129 * std::sin((day - 8) * 2 * kPiD / 355));
    const float t = time + seasonal + (15.0f * float(zone) - L) / 15.0f;
    // The angle counts from midnight: at t = 12 it is pi and its cosine -1, which makes the asin
    // below largest and the sun highest.
    const float h = t * float(kPiD) / 12.0f;
    const float p = latitude * float(kPiD) / 180.0f;
    const float sp = std::sin(p), cp = std::cos(p), sd = std::sin(decl), cd = std::cos(decl);
    const float ch = std::cos(h), sh = std::sin(h);
    const float z = float(kPiD) / 2.0f - std::asin(sp * sd - cp * cd * ch);
    const float a = -std::atan2(-sh * cd, -(sp * cd * ch + cp * sd));
    out[0] = std::cos(a) * std::sin(z);
    // Up is negative y, so a sun overhead (z = 0) gives (0, -1, 0).
    out[1] = -std::cos(z);
    out[2] = std::sin(a) * std::sin(z);
}

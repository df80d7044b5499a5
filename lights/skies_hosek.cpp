/*
 * Evaluates a sky dome and a sun disc from tabulated coefficients. The constructor loads the
 * tables, blends them for one turbidity, albedo and sun elevation into cooked states, and ends by
 * averaging the disc into the inherited sunRadiance. Sky lookups take their coefficients from the
 * cooked states, while sun lookups go back to the solar and limb tables in data, which therefore
 * have to stay loaded as long as the sky lives. Haze along a segment comes from a second sky, air,
 * which initialise builds and matches in brightness.
 */
#include "lights/skies_hosek.h"
#include "core/vecmath.h"

#include <cmath>
#include <cstring>
#include <new>

#include "lights/skies_preetham.h"
#include "shading/colour/spectral.h"

namespace {


float dot3(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// Rounding can push the dot product of two unit vectors just past 1, where acos would return NaN.
float clampUnit(float v) { return v > 1 ? 1 : (v < -1 ? -1 : v); }

// Blends the six Bernstein control points of one row of `stride` values.
void cookRows(const float* dataset, int stride, float turbidity, float albedo, float elevation, float* out)
{
    // The cube root gives low suns more of the curve's range. An elevation of pi/16 is 1/8 of the
    // quarter turn, so k = 0.5 and the weights are 1, 5, 10, 10, 5, 1 over 32; they sum to 1 for
    // any k.
    const float k = std::pow(elevation / kHalfPi, 1.0f / 3.0f);
    const float m = 1.0f - k;
    const float w[6] = {m * m * m * m * m, 5 * m * m * m * m * k, 10 * m * m * m * k * k,
                        10 * m * m * k * k * k, 5 * m * k * k * k * k, k * k * k * k * k};
    // Turbidity 3.25 gives t = 3 and f = 0.25: rows 3 and 4 are mixed 0.75 to 0.25, each split
    // again between albedo 0 and albedo 1.
    const int t = int(turbidity);  // 1 .. 10
    const float f = turbidity - float(t);
    const int rowSize = 6 * stride;
    for (int i = 0; i < stride; ++i) out[i] = 0;
    auto add = [&](int albedoIndex, int turbidityRow, float weight) {
        if (weight == 0) return;
        // Layout: two albedos, ten turbidities each, six control points per turbidity. With stride
        // 9, albedo 1 and turbidity 3 start at 540 + 2 * 54 = 648.
        const float* row = dataset + albedoIndex * 10 * rowSize + (turbidityRow - 1) * rowSize;
        for (int i = 0; i < stride; ++i) {
            float v = 0;
            for (int p = 0; p < 6; ++p) v += w[p] * row[i + stride * p];
            out[i] += weight * v;
        }
    };
    add(0, t, (1 - albedo) * (1 - f));
    add(1, t, albedo * (1 - f));
    // Row 11 does not exist, and f is 0 here, so the upper pair would add nothing.
    if (t == 10) return;
    add(0, t + 1, (1 - albedo) * f);
    add(1, t + 1, albedo * f);
}

float radianceFunction(const float c[9], float theta, float gamma)
{
    const float cosGamma = std::cos(gamma);
    const float expM = std::exp(c[4] * gamma);
    const float rayM = cosGamma * cosGamma;
    const float mieM = (1.0f + cosGamma * cosGamma) / std::pow(1.0f + c[8] * c[8] - 2.0f * c[8] * cosGamma, 1.5f);
    const float zenith = std::sqrt(std::cos(theta));
    return (1.0f + c[0] * std::exp(c[1] / (std::cos(theta) + 0.01f))) *
           (c[2] + c[3] * expM + c[5] * rayM + c[6] * mieM + c[7] * zenith);
}

}  // namespace

// The base class receives the exposure already multiplied by this model's factor. userExposure
// keeps the caller's figure for the air sky, which applies a factor of its own.
PhySkyHosek::PhySkyHosek(const float sunDir[3], float turbidity, float exp, const float orient[3][3],
                         const float albedo[3], float inten, float solidAngle, float above, float under,
                         PGTextStream* log, const char* dataDirectory)
    : PhySky(sunDir, exp * 0.0047968053f, orient, inten, solidAngle, log), xyzStates{}, spectralStates{},
      data(dataDirectory, log), dataDirectory(dataDirectory ? dataDirectory : kSkyDataDirectory), log(log),
      userExposure(exp)
{
    data.loadHosek();
    // The data have rows for turbidity 1 to 10 only.
    float T = turbidity;
    // Written as a negated test so that a NaN turbidity also becomes 1.
    if (!(T >= 1)) T = 1;
    if (T > 10) T = 10;

    float e = kHalfPi - std::acos(clampUnit(-dot3(orientation[1], sunDirection)));
    // Dawn and dusk: the sky reaches its horizon state only once the sun has
    // sunk to the under angle. An under angle not below the above angle leaves
    // no range to fade over.
    if (above > 1e-5f && above > e && above > under) e = (e - under) * (above - 1e-5f) / (above - under) + 1e-5f;
    // With above 0.2 and under -0.1, a sun at 0.05 has been moved to about 0.1 by the fade. The
    // floor also catches NaN and suns below the under angle, where cookRows would take a
    // fractional power of a negative number.
    if (!(e >= 1e-5f)) e = 1e-5f;

    // Inverts the cap formula behind sunCosine; the nominal solid angle gives a radius of about
    // 0.0046 radians.
    const float radius = std::acos(clampUnit(sunCosine));
    // One state per colour channel, because the albedo differs by channel; modelRadiance reads
    // channel c from state c.
    for (int i = 0; i < 3; ++i) {
        HosekState& s = xyzStates[i];
        s.turbidity = T;
        s.albedo = albedo[i];
        s.elevation = e;
        s.solarRadius = radius;
        for (int c = 0; c < 3; ++c) {
            cookRows(data.xyzConfiguration(c), 9, T, albedo[i], e, s.configs[c]);
            cookRows(data.xyzRadiance(c), 1, T, albedo[i], e, &s.radiances[c]);
        }
    }
    for (HosekState& s : spectralStates) {
        s.turbidity = T;
        s.albedo = 0;
        s.elevation = e;
        s.solarRadius = radius;
        for (int b = 0; b < 11; ++b) {
            cookRows(data.spectralConfiguration(b), 9, T, 0.0f, e, s.configs[b]);
            cookRows(data.spectralRadiance(b), 1, T, 0.0f, e, &s.radiances[b]);
            s.emissionCorrectionSky[b] = 1;
            // solarPiece multiplies by this, so 1 leaves the table's value unchanged.
            s.emissionCorrectionSun[b] = 1;
        }
    }
    // Has to come last: the disc samples read the turbidity and solar radius stored in the states
    // above.
    discAverage(30, sunRadiance);
}

PhySkyHosek::~PhySkyHosek()
{
    if (air) air->release();
}

// Writes air and airScale without a lock, so it must finish before other threads use the sky. If
// the allocation fails, air stays null and a later call tries again.
void PhySkyHosek::initialise(EasyThreadsGroup* group)
{
    if (air) return;
    // The daylight model's turbidity starts at 2.
    float T = modelTurbidity();
    if (T < 2.0f) T = 2.0f;
    air = new (std::nothrow) PhySkyPreetham(sunDirection, T, userExposure, orientation, intensity, sunSolidAngle, log,
                                            dataDirectory.c_str());
    if (!air) return;
    air->retain();
    air->initialise(group);
    // Directions 2 degrees above the horizon all round: the sky there
    // against the air's light over an endless path.
    const float up = std::sin(0.035f), level = std::cos(0.035f);
    // The scale is a ratio of sums over eight azimuths 45 degrees apart, so the two skies agree on
    // average round the horizon and not in each direction.
    double mine[3] = {0, 0, 0}, theirs[3] = {0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 0.7853982f, ca = std::cos(a) * level, sa = std::sin(a) * level;
        float d[3];
        for (int k = 0; k < 3; ++k) d[k] = ca * orientation[0][k] + sa * orientation[2][k] - up * orientation[1][k];
        const float segment[6] = {0, 0, 0, d[0], d[1], d[2]};
        float sky[3], ext[3], ins[3];
        skyRadiance(d, sky);
        air->aerialPerspective(segment, 3.4028235e38f, ext, ins);
        for (int k = 0; k < 3; ++k) {
            mine[k] += sky[k];
            theirs[k] += ins[k];
        }
    }
    // Sums of 6 here and 4 from the air give a scale of 1.5. A channel in which the air has no
    // light gets 0 instead of a division by zero.
    for (int k = 0; k < 3; ++k) {
        const double r = theirs[k] > 0.0 ? mine[k] / theirs[k] : 0.0;
        airScale[k] = std::isfinite(r) ? float(r) : 0.0f;
    }
}

void PhySkyHosek::aerialPerspective(const float segment[6], float distance, float ext[3], float ins[3]) const
{
    ext[0] = ext[1] = ext[2] = 1.0f;
    ins[0] = ins[1] = ins[2] = 0.0f;
    if (!air) return;
    air->aerialPerspective(segment, distance, ext, ins);
    for (int k = 0; k < 3; ++k) ins[k] *= airScale[k];
}

void PhySkyHosek::extinction(float color[3], const float segment[6], float distance) const
{
    if (air) air->extinction(color, segment, distance);
}

const char* PhySkyHosek::typeName() const { return "physky"; }

float PhySkyHosek::modelRadiance(int c, float theta, float gamma) const
{
    const HosekState& s = xyzStates[c];
    return radianceFunction(s.configs[c], theta, gamma) * s.radiances[c];
}

void PhySkyHosek::skyRadiance(const float d[3], float rgb[3]) const
{
    float th = std::acos(clampUnit(-dot3(orientation[1], d)));
    // Just short of a right angle: directions at or below the horizon take the horizon's colour,
    // and the cosine under the square root stays positive.
    if (th > 1.5706393f) th = 1.5706393f;
    const float g = std::acos(clampUnit(dot3(sunDirection, d)));
    float xyz[3];
    for (int c = 0; c < 3; ++c) xyz[c] = modelRadiance(c, th, g);
    colorToSkySpace(xyz, rgb);
    for (int c = 0; c < 3; ++c) rgb[c] *= exposure;
    keepPhysical(rgb);
}

float PhySkyHosek::solarPiece(int turbidityRow, int band, float elevation) const
{
    constexpr int pieces = 45;
    // Pieces are narrow near the horizon and widen upwards. At 45 degrees the cube root of 0.5
    // times 45 is 35.7, so piece 35 is used; it starts at 0.739 and x is 0.046. An overhead sun
    // would give 45 and is held to the last piece.
    int p = int(std::pow(2.0f * elevation / float(M_PI), 1.0f / 3.0f) * pieces);
    if (p > pieces - 1) p = pieces - 1;
    if (p < 0) p = 0;
    const float start = std::pow(float(p) / float(pieces), 3.0f) * kHalfPi;
    const float* c = data.solar(band) + turbidityRow * pieces * 4 + p * 4;
    const float x = elevation - start;
    const float v = c[3] + c[2] * x + c[1] * x * x + c[0] * x * x * x;
    return v * spectralStates[band].emissionCorrectionSun[band];
}

float PhySkyHosek::solarRadianceAt(float wavelength, float elevation, float gamma) const
{
    // The data cover the sun from the horizon to the zenith; below the
    // horizon the polynomial pieces would run wild.
    if (!(elevation >= 0.0f)) return 0.0f;
    if (elevation > kHalfPi) elevation = kHalfPi;
    const HosekState& s = spectralStates[0];
    // Zero-based row: turbidity 2.5 gives row 1 with fraction 0.5. Turbidity 10 is expressed as
    // row 8 with fraction 1, so that tLow + 1 stays inside the table.
    int tLow = int(s.turbidity) - 1;
    float tFrac = s.turbidity - float(tLow + 1);
    if (tLow >= 9) {
        tLow = 8;
        tFrac = 1;
    }
    // 500 nm gives band 4 and fraction 0.5. The fmod agrees with the band index because 320 is
    // itself a multiple of 40.
    int b = int((wavelength - 320.0f) / 40.0f);
    float bFrac = std::fmod(wavelength, 40.0f) / 40.0f;
    if (b >= 10) {
        b = 9;
        bFrac = 1;
    }
    if (b < 0) b = 0;
    const float direct =
        (1 - tFrac) * ((1 - bFrac) * solarPiece(tLow, b, elevation) + bFrac * solarPiece(tLow, b + 1, elevation)) +
        tFrac * ((1 - bFrac) * solarPiece(tLow + 1, b, elevation) + bFrac * solarPiece(tLow + 1, b + 1, elevation));
    float ld[6];
    for (int i = 0; i < 6; ++i) ld[i] = (1 - bFrac) * data.limb(b)[i] + bFrac * data.limb(b + 1)[i];
    // v is the cosine between the line of sight and the sun's surface normal: 1 at the centre, 0
    // at the rim, and 0.866 where sin(gamma) is half of sin(radius).
    const float sr = std::sin(s.solarRadius);
    const float sg = std::sin(gamma);
    float sc2 = sr > 0 ? 1.0f - sg * sg / (sr * sr) : 0.0f;
    if (sc2 < 0) sc2 = 0;
    const float v = std::sqrt(sc2);
    const float dark = ld[0] + ld[1] * v + ld[2] * v * v + ld[3] * v * v * v + ld[4] * v * v * v * v +
                       ld[5] * v * v * v * v * v;
    return direct * dark;
}

void PhySkyHosek::solarRadiance(const float d[3], float rgb[3]) const
{
    rgb[0] = rgb[1] = rgb[2] = 0;
    if (!(dot3(sunDirection, d) > sunCosine)) return;
    // The part of the disc below the horizon is hidden.
    if (!(-dot3(orientation[1], d) > 0.0f)) return;
    const float th = std::acos(clampUnit(-dot3(orientation[1], d)));
    const float g = std::acos(clampUnit(dot3(sunDirection, d)));
    float values[11];
    // Uses the elevation of the point looked at, not of the sun's centre, so a low sun varies from
    // its upper to its lower edge. The dawn and dusk fade does not enter here.
    for (int b = 0; b < 11; ++b) values[b] = solarRadianceAt(320.0f + 40.0f * b, kHalfPi - th, g);
    const sc_regular spectrum(values, 320.0f, 720.0f, 11);
    float xyz[3];
    spectrum.color(xyz, false);
    colorToSkySpace(xyz, rgb);
    const float k = intensity * exposure * 375.85535f;
    for (int c = 0; c < 3; ++c) rgb[c] *= k;
    keepPhysical(rgb);
}

void PhySkyHosek::discAverage(int rings, float rgb[3]) const
{
    if (rings <= 1) {
        solarRadiance(sunDirection, rgb);
        return;
    }
    // A pair of unit vectors across the sun direction, from the sky frame's axes.
    const float* s = sunDirection;
    float first[3];
    const float* axes[2] = {orientation[0], orientation[2]};
    float len = 0;
    // Removes the part of the axis that lies along the sun; if almost nothing is left, the other
    // axis is tried.
    for (const float* a : axes) {
        const float k = dot3(a, s);
        for (int i = 0; i < 3; ++i) first[i] = a[i] - k * s[i];
        len = std::sqrt(dot3(first, first));
        if (len > 1e-3f) break;
    }
    if (!(len > 1e-3f)) {
        // A frame whose axes both follow the sun: any perpendicular will do.
        const int k = std::fabs(s[0]) < 0.5f ? 0 : (std::fabs(s[1]) < 0.5f ? 1 : 2);
        // The chosen component of s is either under 0.5 or at most about 0.71, so the length left
        // after the projection is well above zero.
        float axis[3] = {0, 0, 0};
        axis[k] = 1;
        const float d = dot3(axis, s);
        for (int i = 0; i < 3; ++i) first[i] = axis[i] - d * s[i];
        len = std::sqrt(dot3(first, first));
    }
    for (int i = 0; i < 3; ++i) first[i] /= len;
    const float second[3] = {s[1] * first[2] - s[2] * first[1], s[2] * first[0] - s[0] * first[2],
                             s[0] * first[1] - s[1] * first[0]};
    const float spread = std::sin(xyzStates[0].solarRadius);
    double sum[3] = {0, 0, 0}, weights = 0;
    // Rings have equal sample counts, so each sample is weighted by its radius v. With two rings v
    // is 0.25 and 0.75, and the outer one gets three quarters of the weight, which is its share of
    // the disc's area.
    const int segments = 3 * rings;
    for (int j = 0; j < rings; ++j) {
        const float v = (float(j) + 0.5f) / float(rings);
        for (int i = 0; i < segments; ++i) {
            const float a = (float(i) + 0.5f) * 6.2831855f / float(segments);
            float d[3];
            for (int k = 0; k < 3; ++k)
                d[k] = s[k] + v * spread * (std::cos(a) * first[k] + std::sin(a) * second[k]);
            const float dl = std::sqrt(dot3(d, d));
            for (float& x : d) x /= dl;
            float c[3];
            solarRadiance(d, c);
            for (int k = 0; k < 3; ++k) sum[k] += double(c[k]) * v;
            // Samples hidden by the horizon count here with black, so a half-set sun averages
            // darker.
            weights += v;
        }
    }
    for (int k = 0; k < 3; ++k) {
        const float v = float(sum[k] / weights);
        rgb[k] = v > 0 ? v : 0.0f;
    }
}

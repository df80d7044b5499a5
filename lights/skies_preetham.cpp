/*
 * Computes a daylight sky from closed formulas, and the haze along a segment from precomputed
 * tables. The constructor moves the sun into a frame whose third axis is the zenith, then derives
 * the sky coefficients and the sun's colour, which is enough for skyRadiance. initialise adds the
 * scattering colours and a 21 by 21 table of light scattered into each direction;
 * aerialPerspective interpolates that table and integrates along the segment. The tables are kept
 * free of scale, which is applied when a result is returned. Before initialise they are zero, so a
 * segment neither dims nor adds light.
 */
#include "lights/skies_preetham.h"
#include "core/vecmath.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#include "core/threads.h"
#include "shading/colour/spectral.h"

namespace {

// Aerosol thins to 1/e in about 1200 m, the air itself in about 8800 m.
constexpr float kAerosolDecay = 0.0008333181f;     // 1/m
constexpr float kMolecularDecay = 0.00011360016f;  // 1/m

// XYZ of a spectrum, then the sky's RGB.
void spectrumColor(const spectral_curve& curve, float rgb[3])
{
    float xyz[3];
    curve.color(xyz, false);
    colorToSkySpace(xyz, rgb);
}

// Theta must stay below a right angle, since its cosine is a divisor. The callers see to that:
// skyRadiance lifts low directions, and buildInscatterRows stops at 85.5 degrees.
float perezF(const float c[5], float theta, float gamma)
{
    const float cg = std::cos(gamma);
    return (1.0f + c[0] * std::exp(c[1] / std::cos(theta))) * (1.0f + c[2] * std::exp(c[3] * gamma) + c[4] * cg * cg);
}

// The sky colour of a Y, x, y triple: chromaticity to RGB, lifted, scaled to Y.
void chromaticityColor(float Y, float x, float y, float rgb[3])
{
    const float c[3] = {x, y, 1.0f - x - y};
    colorToSkySpace(c, rgb);
    liftNegative(rgb);
    // Scaling makes the mean of the channels equal Y: (0.5, 0.3, 0.1) has mean 0.3, so Y = 6 gives
    // (10, 6, 2).
    const float m = (rgb[0] + rgb[1] + rgb[2]) / 3.0f;
    if (!(m > 0)) {
        rgb[0] = rgb[1] = rgb[2] = 0;
        return;
    }
    for (int i = 0; i < 3; ++i) rgb[i] *= Y / m;
}

// Optical path through an exponential atmosphere of decay k from height h along
// a direction of cosine c over s metres.
float opticalPath(float k, float h, float c, float s)
{
    // Closed form of the integral of e^(-k (h + c x)) from 0 to s. When k c s is near zero the
    // quotient would lose its digits to cancellation, so the density is taken as constant; below
    // 0.01 that is off by about half a percent at most.
    const float kcs = k * c * s;
    if (std::fabs(kcs) < 0.01f) return std::exp(-k * h) * s;
    return std::exp(-k * h) * (1.0f - std::exp(-kcs)) / (k * c);
}

class Initer : public ez_runable {
public:
    Initer(PhySkyPreetham* sky, int workers) : sky(sky), workers(workers) {}
    // Integer shares cover the 21 rows without gap or overlap: four workers get 0-4, 5-9, 10-14
    // and 15-20. Shares write separate rows, so they need no lock among themselves.
    void run(int i) override { sky->buildInscatterRows(i * 21 / workers, (i + 1) * 21 / workers); }

private:
    PhySkyPreetham* sky;
    int workers;
};

std::mutex gInitLock;  // one table build at a time per process is plenty

}  // namespace

PhySkyPreetham::PhySkyPreetham(const float sunDir[3], float turbidity, float exp, const float orient[3][3],
                               float inten, float solidAngle, PGTextStream* out, const char* dataDirectory)
    : PhySky(sunDir, exp, orient, inten, solidAngle, out), state{}, matrix{}, scale(exp * 2.4117648e-5f),
      built(false), log(out), directory(dataDirectory)
{
    // The base constructor has already normalised the orientation, which this matrix is made from;
    // the sun's third coordinate below is then the sine of its elevation.
    skyFrame(matrix);
    float s[3];
    for (int k = 0; k < 3; ++k)
        s[k] = sunDirection[0] * matrix[0][k] + sunDirection[1] * matrix[1][k] + sunDirection[2] * matrix[2][k];
    const float T = turbidity;
    // The formulas hold for a sun from the zenith to the horizon; a sun
    // below it leaves the sky at its horizon state and gives no light itself.
    const bool sunUp = s[2] > 0.0f;
    const float t = s[2] >= 1 ? 0.0f : (sunUp ? std::acos(s[2]) : kPi / 2.0f);
    state.turbidity = T;
    state.sunZenith = t;
    state.sunAzimuth = std::atan2(s[1], s[0]);
    // A value above 3.9 selects the aerosolK4 table in initialiseWith, which also uses it as an
    // exponent.
    state.junge = 4;

    // Zenith luminance and chromaticities, Perez coefficients (the published
    // formulas; coefficients as in the paper's sample code).
    const float chi = (4.0f / 9.0f - T / 120.0f) * (kPi - 2.0f * t);
    // The published formula gives thousands of candela per square metre, hence the factor 1000.
    state.zenithY = ((4.0453f * T - 4.971f) * std::tan(chi) - 0.2155f * T + 2.4192f) * 1000.0f;
    const float t2 = t * t, t3 = t2 * t, T2 = T * T;
    state.zenithX = (0.00166f * t3 - 0.00375f * t2 + 0.00209f * t + 0) * T2 +
                    (-0.02903f * t3 + 0.06377f * t2 - 0.03202f * t + 0.00394f) * T +
                    (0.11693f * t3 - 0.21196f * t2 + 0.06052f * t + 0.25886f);
    state.zenithYChroma = (0.00275f * t3 - 0.00610f * t2 + 0.00316f * t + 0) * T2 +
                          (-0.04214f * t3 + 0.08970f * t2 - 0.04153f * t + 0.00515f) * T +
                          (0.15346f * t3 - 0.26756f * t2 + 0.06669f * t + 0.26688f);
    const float pY[5][2] = {{0.17872f, -1.46303f}, {-0.35540f, 0.42749f}, {-0.02266f, 5.32505f},
                            {0.12064f, -2.57705f}, {-0.06696f, 0.37027f}};
    const float px[5][2] = {{-0.01925f, -0.25922f}, {-0.06651f, 0.00081f}, {-0.00041f, 0.21247f},
                            {-0.06409f, -0.89887f}, {-0.00325f, 0.04517f}};
    const float py[5][2] = {{-0.01669f, -0.26078f}, {-0.09495f, 0.00921f}, {-0.00792f, 0.21023f},
                            {-0.04405f, -1.65369f}, {-0.01092f, 0.05291f}};
    for (int i = 0; i < 5; ++i) {
        state.perezY[i] = pY[i][0] * T + pY[i][1];
        state.perezX[i] = px[i][0] * T + px[i][1];
        state.perezYChroma[i] = py[i][0] * T + py[i][1];
    }

    // The spectral sun: the extraterrestrial spectrum through the atmosphere.
    const float tDeg = t * 180.0f / kPi;
    // Relative air mass: close to 1 for a sun overhead and about 36.5 at the horizon. As t never
    // exceeds a right angle, the base of the power stays at 3.885 or more.
    const float m = 1.0f / (std::cos(t) + 0.15f * std::pow(93.885f - tDeg, -1.253f));
    // The aerosol amount grows with turbidity: about 0.0002 at T = 1 and 0.046 at T = 2.
    const float beta = 0.04608366f * T - 0.04586026f;
    const sc_regular solar(kSunSolarSpectrum, 380.0f, 750.0f, 38);
    const sc_irregular ozone(kSunOzoneAbsorption.values, kSunOzoneAbsorption.wavelengths, kSunOzoneAbsorption.count);
    const sc_irregular gas(kSunMixedGasAbsorption.values, kSunMixedGasAbsorption.wavelengths,
                           kSunMixedGasAbsorption.count);
    const sc_irregular water(kSunWaterAbsorption.values, kSunWaterAbsorption.wavelengths, kSunWaterAbsorption.count);
    float data[91];
    for (int i = 0; i < 91; ++i) {
        const float lambda = 350.0f + 5.0f * float(i);
        // The scattering formulas take the wavelength in micrometres, while the absorption tables
        // are looked up in nanometres.
        const float l = lambda / 1000.0f;
        const float tauR = std::exp(-0.008735f * std::pow(l, -4.08f) * m);
        const float tauA = std::exp(-beta * std::pow(l, -1.3f) * m);
        const float tauO = std::exp(-0.35f * ozone.valueAt(lambda) * m);
        const float kg = gas.valueAt(lambda);
        const float tauG = std::exp(-1.41f * kg * m / std::pow(1.0f + 118.93f * kg * m, 0.45f));
        const float kwa = water.valueAt(lambda);
        const float tauWA = std::exp(-0.2385f * 2.0f * kwa * m / std::pow(1.0f + 20.07f * 2.0f * kwa * m, 0.45f));
        // The factors are transmittances, one per cause of loss, so they multiply. More air mass m
        // lowers each one that has something to absorb or scatter.
        data[i] = solar.valueAt(lambda) * 100.0f * tauR * tauA * tauO * tauG * tauWA;
    }
    spectrumColor(sc_regular(data, 350.0f, 800.0f, 91), state.sunColor);
    // The nominal solid angle keeps the sun's power when its size changes.
    for (int i = 0; i < 3; ++i)
        sunRadiance[i] = sunUp ? state.sunColor[i] * scale / kSunSolidAngle * intensity * 6.2831855f : 0.0f;
    keepPhysical(sunRadiance);
}

PhySkyPreetham::~PhySkyPreetham() = default;

const char* PhySkyPreetham::typeName() const { return "physky1"; }

void PhySkyPreetham::perez(float theta, float azimuth, float& Y, float& x, float& y) const
{
    const float t = state.sunZenith;
    // Cosine of the angle between the looked-at direction and the sun, from their zenith and
    // azimuth angles. Rounding can carry it past 1 or -1, which the next line absorbs.
    float cg = std::sin(theta) * std::sin(t) * std::cos(state.sunAzimuth - azimuth) + std::cos(theta) * std::cos(t);
    const float g = cg > 1 ? 0.0f : (cg <= -1 ? kPi : std::acos(cg));
    // Dividing by the value at the zenith, where gamma equals the sun's zenith angle, makes the
    // ratio 1 there, so the zenith shows exactly the zenith values.
    Y = state.zenithY * perezF(state.perezY, theta, g) / perezF(state.perezY, 0, t);
    x = state.zenithX * perezF(state.perezX, theta, g) / perezF(state.perezX, 0, t);
    y = state.zenithYChroma * perezF(state.perezYChroma, theta, g) / perezF(state.perezYChroma, 0, t);
}

void PhySkyPreetham::skyRadiance(const float d[3], float rgb[3]) const
{
    float v[3];
    for (int k = 0; k < 3; ++k) v[k] = d[0] * matrix[0][k] + d[1] * matrix[1][k] + d[2] * matrix[2][k];
    if (!(v[2] >= 0.001f)) {
        // Below the horizon the horizon is seen.
        v[2] = 0.001f;
        const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (float& c : v) c /= len;
    }
    const float th = std::acos(v[2] > 1 ? 1.0f : v[2]);
    // Straight up the azimuth has no meaning, and perez multiplies its effect by sin(theta), which
    // is about 0.
    const float az = std::fabs(th) < 1e-5f ? 0.0f : std::atan2(v[1], v[0]);
    float Y, x, y;
    perez(th, az, Y, x, y);
    chromaticityColor(Y, x, y, rgb);
    for (int i = 0; i < 3; ++i) rgb[i] *= scale;
    keepPhysical(rgb);
}

void PhySkyPreetham::aerosolAngularFactor(float angle, float out[3]) const
{
    // Converts radians to tenths of a degree, the table's step: 1 radian is 572.96, so rows 572
    // and 573 are mixed about 0.04 to 0.96. The upper tests let an angle of pi that rounds
    // slightly past 1800 still read the last row.
    const float a = angle * 572.95776f;
    out[0] = out[1] = out[2] = 0;
    if (!(a >= 0) || a > 1801.0f) return;
    if (a >= 1800.0f) {
        for (int k = 0; k < 3; ++k) out[k] = state.angularAerosol[1800][k];
        return;
    }
    const int i = int(a);
    const float f = a - float(i);
    for (int k = 0; k < 3; ++k) out[k] = (1 - f) * state.angularAerosol[i][k] + f * state.angularAerosol[i + 1][k];
}

// Without a group a single share is asked for, and the calling thread does the work.
void PhySkyPreetham::initialise(EasyThreadsGroup* group) { initialiseWith(group, group ? processorCount() : 1); }

void PhySkyPreetham::initialiseWith(EasyThreadsGroup* group, int workers)
{
    // The lock covers the test of built as well as the build, so a second caller waits and then
    // returns with finished tables.
    std::lock_guard<std::mutex> hold(gInitLock);
    if (built) return;
    SkyDataIO io(directory, log);
    io.loadSun();
    // Scattering colours, 300 .. 800 nm in 5 nm steps.
    const sc_regular g(io.refractivity(), 300.0f, 800.0f, 51);
    // The spectral constants stay as curves only for this function; what the sky keeps is their
    // colours.
    const sc_regular K(state.junge > 3.9f ? io.aerosolK4() : io.aerosolK25(), 300.0f, 800.0f, 501);
    const double T = state.turbidity, v = state.junge;
    const double c = (0.06544205 * T - 0.06509887) * 1e-15;
    float molT[101], molA[101], aerT[101], aerA[101];
    for (int i = 0; i < 101; ++i) {
        const float lambda = 300.0f + 5.0f * float(i);
        // From here the wavelength is in metres. Molecular scattering follows its inverse fourth
        // power, which is why short wavelengths dominate.
        const double l = lambda * 1e-9;
        const double l4 = l * l * l * l;
        const double gl = g.valueAt(lambda);
        molT[i] = float(gl * 248.05023 * 1.06 / (3 * 2.545e25 * l4));
        molA[i] = float(gl * 19.73921 * 1.06 * 0.7629 / (3 * 2.545e25 * l4));
        // With the constructor's value of 4 this is (2 pi / l)^2 times 0.01.
        const double a = std::pow(2 * 3.14159265358979 / l, v - 2) * std::pow(0.01, v - 3);
        aerT[i] = float(a * 1.3634512 * c * K.valueAt(lambda));
        // The angular parts leave out the dependence on angle. buildInscatterRows supplies it: a
        // cosine term for molecules and the angular table for aerosol.
        aerA[i] = float(a * 0.217 * c);
    }
    spectrumColor(sc_regular(molT, 300.0f, 800.0f, 101), state.molecularTotal);
    spectrumColor(sc_regular(molA, 300.0f, 800.0f, 101), state.molecularAngular);
    spectrumColor(sc_regular(aerT, 300.0f, 800.0f, 101), state.aerosolTotal);
    spectrumColor(sc_regular(aerA, 300.0f, 800.0f, 101), state.aerosolAngular);
    // The angular aerosol table: one spectrum (300 .. 790 nm) per tenth of a degree.
    const float* eta = io.angularAerosol();
    float column[50];
    for (int i = 0; i < 1801; ++i) {
        // The file stores one row of 1801 angles per wavelength, so the spectrum at one angle is
        // gathered in steps of 1801.
        for (int j = 0; j < 50; ++j) column[j] = eta[1801 * j + i];
        spectrumColor(sc_regular(column, 300.0f, 790.0f, 50), state.angularAerosol[i]);
    }
    io.freeSun();

    if (workers < 1) workers = 1;
    if (workers > 21) workers = 21;  // one zenith row is the smallest share
    // The scattering colours and the angular table above must be complete before this point,
    // because the rows are computed from them.
    Initer job(this, workers);
    if (!group || workers == 1 || !group->run(&job, workers)) {
        // Without workers the calling thread builds every row.
        Initer alone(this, 1);
        alone.run(0);
    }
    built = true;
}

// Fills rows first to end - 1. Each of the 21 directions in a row sums 800 sky samples, about
// 350,000 sky evaluations for the whole table, which is why the work is shared out.
void PhySkyPreetham::buildInscatterRows(int first, int end)
{
    const float t = state.sunZenith, sa = state.sunAzimuth;
    const float sun[3] = {std::sin(t) * std::cos(sa), std::sin(t) * std::sin(sa), std::cos(t)};
    // The sun's share: its radiance times its solid angle, in the tables' units.
    float sunShare[3];
    // Dividing by scale takes out the exposure already contained in sunRadiance; aerialPerspective
    // multiplies it back in at the end.
    for (int k = 0; k < 3; ++k) sunShare[k] = scale > 0 ? sunRadiance[k] / scale * sunSolidAngle : 0.0f;
    for (int a = first; a < end; ++a) {
        const float eth = float(a) * kPi / 20.0f;
        for (int j = 0; j < 21; ++j) {
            // Column 20 is a full turn and repeats column 0, so interpolation needs no
            // wrap-around.
            const float eaz = float(j) * 2.0f * kPi / 20.0f;
            const float e[3] = {std::sin(eth) * std::cos(eaz), std::sin(eth) * std::sin(eaz), std::cos(eth)};
            double mol[3] = {0, 0, 0}, aer[3] = {0, 0, 0};
            for (int i = 0; i < 20; ++i) {
                const float th = float(i) * (kPi / 2.0f) / 20.0f;
                // Solid angle of one sample: sin(th) times steps of pi/40 and pi/20. The sample at
                // the zenith has weight 0.
                const float w = std::sin(th) * 0.07853982f * 0.15707964f;
                for (int p = 0; p < 40; ++p) {
                    const float az = float(p) * 2.0f * kPi / 40.0f;
                    float Y, x, y;
                    perez(th, az, Y, x, y);
                    const float xyz[3] = {x * Y, y * Y, (1.0f - x - y) * Y};
                    float sky[3];
                    colorToSkySpace(xyz, sky);
                    const float dir[3] = {std::sin(th) * std::cos(az), std::sin(th) * std::sin(az), std::cos(th)};
                    float ca = dir[0] * e[0] + dir[1] * e[1] + dir[2] * e[2];
                    ca = ca > 1 ? 1 : (ca < -1 ? -1 : ca);
                    float af[3];
                    aerosolAngularFactor(std::acos(ca), af);
                    // Molecular scattering is strongest forwards and backwards, 1.9324, and falls
                    // to 1 at right angles.
                    const float mf = 1.0f + 0.9324f * ca * ca;
                    for (int k = 0; k < 3; ++k) {
                        // Colours outside the RGB range can have negative channels, which must not
                        // take light away from the sum.
                        const float s = (sky[k] > 0 ? sky[k] : 0.0f) * w;
                        mol[k] += double(s) * state.molecularAngular[k] * mf;
                        aer[k] += double(s) * state.aerosolAngular[k] * af[k];
                    }
                }
            }
            // The sky formula contains no sun disc, so the sun is added as one extra direction
            // with its whole solid angle.
            float cs = sun[0] * e[0] + sun[1] * e[1] + sun[2] * e[2];
            cs = cs > 1 ? 1 : (cs < -1 ? -1 : cs);
            float af[3];
            aerosolAngularFactor(std::acos(cs), af);
            const float mf = 1.0f + 0.9324f * cs * cs;
            for (int k = 0; k < 3; ++k) {
                state.inscatterMolecular[a][j][k] = float(mol[k] + double(sunShare[k]) * state.molecularAngular[k] * mf);
                state.inscatterAerosol[a][j][k] = float(aer[k] + double(sunShare[k]) * state.aerosolAngular[k] * af[k]);
            }
        }
    }
}

void PhySkyPreetham::segmentInSky(const float seg[6], float& height, float& rawCos, float& cosTheta, float& theta,
                                  float& azimuth) const
{
    float o[3], d[3];
    for (int k = 0; k < 3; ++k) {
        o[k] = seg[0] * matrix[0][k] + seg[1] * matrix[1][k] + seg[2] * matrix[2][k];
        d[k] = seg[3] * matrix[0][k] + seg[4] * matrix[1][k] + seg[5] * matrix[2][k];
    }
    float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // rawCos keeps the true slope for the callers' ground test, while the direction is then lifted
    // to just above the horizon, so that later divisions by cosTheta stay finite.
    rawCos = len > 0 ? d[2] / len : 0.0f;
    if (!(d[2] >= 0.001f)) {
        d[2] = 0.001f;
        len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    }
    for (float& c : d) c /= len;
    // The world origin counts as 1000 m up, so the ground lies 1000 m below it.
    height = o[2] + 1000.0f;
    cosTheta = d[2];
    theta = std::acos(d[2] > 1 ? 1.0f : d[2]);
    azimuth = std::atan2(d[1], d[0]);
}

void PhySkyPreetham::extinctionAt(float h, float c, float s, float out[3]) const
{
    // Path length weighted by density, separately for the two components because they thin out at
    // different rates; the coefficients then turn each into a transmittance.
    const float ra = opticalPath(kAerosolDecay, h, c, s), rm = opticalPath(kMolecularDecay, h, c, s);
    for (int k = 0; k < 3; ++k)
        out[k] = std::exp(-state.aerosolTotal[k] * ra) * std::exp(-state.molecularTotal[k] * rm);
}

void PhySkyPreetham::aerialPerspective(const float seg[6], float s, float ext[3], float ins[3]) const
{
    float h, rawCos, c, th, az;
    segmentInSky(seg, h, rawCos, c, th, az);
    // These stand when the ground test below ends the call: from height 1000 with rawCos -0.1, a
    // segment of 10000 m or more gets them.
    ext[0] = ext[1] = ext[2] = 1;
    ins[0] = ins[1] = ins[2] = 0;
    // A segment that ends below the ground sees no atmosphere (the ground test
    // takes the segment as it is, before the horizon clamp).
    if (rawCos * s + h <= 0) return;
    extinctionAt(h, c, s, ext);

    // The tables at the segment's direction, bilinearly.
    float fi = th * 20.0f / kPi - 1e-4f, fj = (az < 0 ? az + 2.0f * kPi : az) * 20.0f / (2.0f * kPi) - 1e-4f;
    // Staying below 20 keeps i + 1 and j + 1 on the last row and column. An azimuth of -pi/2
    // becomes 3 pi/2 and lands just under column 15.
    fi = fi > 0 ? (fi < 19.9999f ? fi : 19.9999f) : 0.0f;
    fj = fj > 0 ? (fj < 19.9999f ? fj : 19.9999f) : 0.0f;
    const int i = int(fi), j = int(fj);
    const float u = fi - float(i), v = fj - float(j);
    float tm[3], ta[3];
    for (int k = 0; k < 3; ++k) {
        tm[k] = (1 - u) * ((1 - v) * state.inscatterMolecular[i][j][k] + v * state.inscatterMolecular[i][j + 1][k]) +
                u * ((1 - v) * state.inscatterMolecular[i + 1][j][k] + v * state.inscatterMolecular[i + 1][j + 1][k]);
        ta[k] = (1 - u) * ((1 - v) * state.inscatterAerosol[i][j][k] + v * state.inscatterAerosol[i][j + 1][k]) +
                u * ((1 - v) * state.inscatterAerosol[i + 1][j][k] + v * state.inscatterAerosol[i + 1][j + 1][k]);
    }
    // Light scattered in at distance x (density e^(-k height(x))) and dimmed on
    // its way back to the origin, summed along the segment. The integrand
    // falls off at least as fast as the thinning air, e^(-kMolecularDecay c x):
    // past 40 of those lengths it adds nothing, so an endless segment (a ray
    // that left the scene) ends there. Simpson's rule over pieces that double
    // in length from 1 m resolves the near stretch, where the integrand
    // changes fastest, and covers the far tail in a few pieces.
    const float reach = 40.0f / (kMolecularDecay * c);
    const float end = s < reach ? s : reach;
    const auto integrand = [&](float x, double out[3]) {
        // h and c are the lifted direction's values, so the height never falls along the segment.
        const float hx = h + c * x;
        float e[3];
        extinctionAt(h, c, x, e);
        const float dm = std::exp(-kMolecularDecay * hx), da = std::exp(-kAerosolDecay * hx);
        for (int k = 0; k < 3; ++k) out[k] = double(e[k]) * (tm[k] * dm + ta[k] * da);
    };
    double acc[3] = {0, 0, 0};
    double fa[3];
    integrand(0.0f, fa);
    float a = 0.0f;
    while (end > 0.0f && a < end) {
        // An end of 10 m gives the pieces 0-1, 1-2, 2-4, 4-8 and 8-10.
        const float b = a > 0.0f ? (2.0f * a < end ? 2.0f * a : end) : (1.0f < end ? 1.0f : end);
        constexpr int n = 4;
        const double step = double(b - a) / n;
        double sum[3] = {fa[0], fa[1], fa[2]};
        double f[3];
        for (int q = 1; q <= n; ++q) {
            integrand(float(double(a) + step * q), f);
            // Simpson weights 1, 4, 2, 4, 1; the first is already in sum through fa, and the last
            // value becomes the next piece's fa, which saves one evaluation per piece.
            const double wq = q == n ? 1.0 : (q % 2 ? 4.0 : 2.0);
            for (int k = 0; k < 3; ++k) sum[k] += wq * f[k];
        }
        for (int k = 0; k < 3; ++k) {
            acc[k] += sum[k] * step / 3.0;
            fa[k] = f[k];
        }
        a = b;
    }
    for (int k = 0; k < 3; ++k) ins[k] = float(acc[k]) * scale;
}

// Uses the same ground test and transmittance as aerialPerspective, so the two agree on how much a
// segment dims; a colour seen through a segment that ends underground is left as it was.
void PhySkyPreetham::extinction(float color[3], const float seg[6], float s) const
{
    float h, rawCos, c, th, az;
    segmentInSky(seg, h, rawCos, c, th, az);
    if (rawCos * s + h <= 0) return;
    float e[3];
    extinctionAt(h, c, s, e);
    for (int k = 0; k < 3; ++k) color[k] *= e[k];
}

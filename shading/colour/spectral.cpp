/*
 * Turns spectral curves into XYZ and RGB colours by weighting them with a table of 81 matching
 * entries, 5 nm apart from 380 to 780. The table is loaded from the ROM volume once, and the dual
 * table, the 15-band averages and the RGB matrices are derived from it before anything is
 * published. Lookups and curves share that one set through tables(), which yields zeros until it
 * is ready, so results are black or 0 rather than an error. Each curve supplies valueAt and range;
 * average, color and resample are built on these.
 */
#include "shading/colour/spectral.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

#include "core/cextfs.h"

namespace {

struct Tables {
    ColorXYZ matching[81];
    ColorXYZ dual[81];
    ColorXYZ band[15];
    ColorXYZ dualBand[15];
    // Both matrices take a colour as a row vector on the left: row i of toXyz is the XYZ of
    // primary i.
    float toRgb[3][3];
    float toXyz[3][3];
};

Tables gTables;
const Tables kNoTables{};
// Set with release after gTables is complete and read with acquire, so whoever sees true also sees
// the finished tables, which are not written again.
std::atomic<bool> gReady{false};
std::atomic<bool> gTried{false};
std::mutex gBuildLock;

// Pairs of x, y: three primaries, then the white point at index 6 and 7.
const float kChroma[8] = {0.64f, 0.33f, 0.30f, 0.60f, 0.15f, 0.06f, 0.3127f, 0.3291f};

// Inverse of a 3 x 3 matrix by its adjugate; false when singular.
bool invert3(const double a[3][3], double out[3][3])
{
    const double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    const double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    const double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    const double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    // Catches only an exact zero, and leaves out untouched in that case.
    if (det == 0) return false;
    out[0][0] = c00 / det;
    out[1][0] = c01 / det;
    out[2][0] = c02 / det;
    out[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
    out[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
    out[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
    out[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
    out[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
    out[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
    return true;
}

void buildDerived(Tables& t)
{
    // Dual table: entries times the normalised inverse Gram matrix.
    double g[3][3] = {};
    for (const ColorXYZ& e : t.matching) {
        const double v[3] = {e.x, e.y, e.z};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) g[r][c] += v[r] * v[c] / 81.0;
    }
    double q[3][3] = {};
    // If the Gram matrix cannot be inverted, q stays zero and so does the dual table. Otherwise
    // the scaling makes q[2][2] equal to 1.
    if (invert3(g, q) && q[2][2] != 0) {
        const double d = q[2][2];
        for (auto& row : q)
            for (double& v : row) v /= d;
    }
    for (int k = 0; k < 81; ++k) {
        const double v[3] = {t.matching[k].x, t.matching[k].y, t.matching[k].z};
        double o[3];
        // Summed over the 81 entries, a dual component times a different matching component gives
        // 0, and times its own gives 81 / d.
        for (int c = 0; c < 3; ++c) o[c] = v[0] * q[0][c] + v[1] * q[1][c] + v[2] * q[2][c];
        t.dual[k] = {float(o[0]), float(o[1]), float(o[2])};
    }
    // Band tables.
    int count[15] = {};
    double b[15][3] = {}, db[15][3] = {};
    for (int k = 0; k < 81; ++k) {
        // Bands do not get equal shares: band 0 takes just 380, 385 and 390. Dividing by the count
        // below makes them averages, so a narrow band is not dimmed.
        const int n = spectralBand(380.0f + 5.0f * k);
        b[n][0] += t.matching[k].x, b[n][1] += t.matching[k].y, b[n][2] += t.matching[k].z;
        db[n][0] += t.dual[k].x, db[n][1] += t.dual[k].y, db[n][2] += t.dual[k].z;
        ++count[n];
    }
    for (int n = 0; n < 15; ++n) {
        const double c = count[n] ? count[n] : 1;
        t.band[n] = {float(b[n][0] / c), float(b[n][1] / c), float(b[n][2] / c)};
        t.dualBand[n] = {float(db[n][0] / c), float(db[n][1] / c), float(db[n][2] / c)};
    }
    // RGB space from its primaries and white point: the primaries' XYZ (Y = 1)
    // scaled so that they add up to the white with Y = 1.
    double p[3][3];  // row i: XYZ of primary i
    for (int i = 0; i < 3; ++i) {
        const double x = kChroma[2 * i], y = kChroma[2 * i + 1];
        p[i][0] = x / y, p[i][1] = 1.0, p[i][2] = (1 - x - y) / y;
    }
    const double xw = kChroma[6], yw = kChroma[7];
    const double w[3] = {xw / yw, 1.0, (1 - xw - yw) / yw};
    double pinv[3][3];
    invert3(p, pinv);
    double s[3];  // white = s x P (row vector)
    // Solves for the scale of each primary, so that RGB 1, 1, 1 maps to the white, about 0.950, 1,
    // 1.088 in XYZ.
    for (int c = 0; c < 3; ++c) s[c] = w[0] * pinv[0][c] + w[1] * pinv[1][c] + w[2] * pinv[2][c];
    double toXyz[3][3], toRgb[3][3];
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c) toXyz[i][c] = s[i] * p[i][c];
    invert3(toXyz, toRgb);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            t.toXyz[r][c] = float(toXyz[r][c]);
            t.toRgb[r][c] = float(toRgb[r][c]);
        }
}

}  // namespace

// Returns 1 once the tables are ready and 0 on failure. A failure leaves gReady false, so a later
// direct call tries again. The second test under the lock keeps a caller that waited from building
// the tables anew.
int32_t initSpectralColorSpace()
{
    if (gReady.load(std::memory_order_acquire)) return 1;
    std::lock_guard<std::mutex> hold(gBuildLock);
    if (gReady.load(std::memory_order_relaxed)) return 1;
    cext_stream* s = cextOpen("cextfs:zRomDisk/SpectrumMatch.dat", "rb");
    if (!s) return 0;
    unsigned char bytes[243 * 4];
    const size_t n = cextRead(bytes, 1, sizeof bytes, s);
    cextClose(s);
    if (n != sizeof bytes) return 0;
    Tables t{};
    // Fills the 81 entries as one run of 243 floats, which relies on x, y and z being packed
    // without gaps.
    float* out = &t.matching[0].x;
    for (size_t i = 0; i < 243; ++i) {
        // The file is big-endian whatever the host: bytes 3F 80 00 00 give 1.0.
        const uint32_t w = (uint32_t(bytes[4 * i]) << 24) | (uint32_t(bytes[4 * i + 1]) << 16) |
                           (uint32_t(bytes[4 * i + 2]) << 8) | uint32_t(bytes[4 * i + 3]);
        std::memcpy(out + i, &w, 4);
    }
    buildDerived(t);
    gTables = t;
    gReady.store(true, std::memory_order_release);
    return 1;
}

bool spectralColorSpaceReady() { return gReady.load(std::memory_order_acquire); }

namespace {
// The tables, built on first use when the volume is there. Until they are
// built, readers see zeros (never the tables while they are written); the
// automatic attempt is made once, so a missing file costs no open per lookup.
const Tables& tables()
{
    if (gReady.load(std::memory_order_acquire)) return gTables;
    if (!gTried.exchange(true) && initSpectralColorSpace()) return gTables;
    return kNoTables;
}
ColorXYZ entryOf(const ColorXYZ* table, int n, int i)
{
    return (i >= 0 && i < n) ? table[i] : ColorXYZ{0, 0, 0};
}
}  // namespace

ColorXYZ matchingEntry(int k) { return entryOf(tables().matching, 81, k); }
ColorXYZ dualEntry(int k) { return entryOf(tables().dual, 81, k); }
ColorXYZ bandEntry(int b) { return entryOf(tables().band, 15, b); }
ColorXYZ dualBandEntry(int b) { return entryOf(tables().dualBand, 15, b); }
void xyzToRgbMatrix(float m[3][3]) { std::memcpy(m, tables().toRgb, sizeof(float) * 9); }
void rgbToXyzMatrix(float m[3][3]) { std::memcpy(m, tables().toXyz, sizeof(float) * 9); }

int spectralBand(float wavelength)
{
    // Rounds to the nearest of 15 centres spaced 400 / 14 nm apart, then clamps. 400 nm gives 0.7
    // + 0.5 = 1.2, so band 1.
    const int b = int(std::floor((wavelength - 380.0f) / 400.0f * 14.0f + 0.5f));
    return b < 0 ? 0 : (b > 14 ? 14 : b);
}

ColorXYZ matchingAt(float w)
{
    const Tables& t = tables();
    const float a = (w - 380.0f) / 400.0f * 81.0f + 0.5f;
    const float fi = std::floor(a);
    // Both neighbours i - 1 and i must exist, so the result is zero below about 382.5 and above
    // about 777.5 nm, and also for NaN. At 580 nm a is 41 and f is 0, which picks entry 40.
    if (!(fi >= 1.0f && fi <= 80.0f)) return {0, 0, 0};
    const int i = int(fi);
    const float f = a - fi;
    const ColorXYZ& p = t.matching[i - 1];
    const ColorXYZ& q = t.matching[i];
    return {(1 - f) * p.x + f * q.x, (1 - f) * p.y + f * q.y, (1 - f) * p.z + f * q.z};
}

// Rescales the converted colour so that the mean of rgb equals the sum of c: a sum of 0.6 with a
// converted mean of 0.3 doubles all components.
void colorToSkySpace(const float c[3], float rgb[3])
{
    const float s = c[0] + c[1] + c[2];
    if (!(s > 0)) {
        rgb[0] = rgb[1] = rgb[2] = 0;
        return;
    }
    const Tables& t = tables();
    float v[3];
    for (int k = 0; k < 3; ++k) v[k] = c[0] * t.toRgb[0][k] + c[1] * t.toRgb[1][k] + c[2] * t.toRgb[2][k];
    const float mean = (v[0] + v[1] + v[2]) / 3.0f;
    // The matrix keeps the total of a colour near its white; a zero mean (only
    // without tables or for a colour far outside the space) cannot be rescaled.
    const float k = mean != 0 ? s / mean : 0.0f;
    for (int i = 0; i < 3; ++i) rgb[i] = v[i] * k;
}

bool liftNegative(float c[3])
{
    float m = 0;
    for (int i = 0; i < 3; ++i) m = c[i] < m ? c[i] : m;
    if (!(m < 0)) return false;
    for (int i = 0; i < 3; ++i) c[i] -= m;
    return true;
}

// ---------------------------------------------------------------- curves

spectral_curve::~spectral_curve() = default;

float spectral_curve::average() const
{
    float start, end;
    range(start, end);
    double sum = 0, total = 0;
    // Half a step of slack keeps the sample at end despite rounding in w; from 380 to 780 that
    // makes 81 samples.
    for (float w = start; w < end + 2.5f; w += 5.0f) {
        const ColorXYZ m = matchingAt(w);
        const double weight = double(m.x) + m.y + m.z;
        sum += valueAt(w) * weight;
        total += weight;
    }
    // An empty range (or one outside the observer) has no average: 0.
    return total > 0 ? float(sum / total) : 0.0f;
}

void spectral_curve::color(float out[3], bool skipNonPositive) const
{
    out[0] = out[1] = out[2] = 0;
    const float a = average();
    if (a <= 0 && skipNonPositive) return;
    const Tables& t = tables();
    double acc[3] = {0, 0, 0};
    for (int k = 0; k <= 80; ++k) {
        const float v = valueAt(380.0f + 5.0f * k);
        acc[0] += double(v) * t.matching[k].x;
        acc[1] += double(v) * t.matching[k].y;
        acc[2] += double(v) * t.matching[k].z;
    }
    const double s = acc[0] + acc[1] + acc[2];
    if (s == 0) return;
    // Keeps the proportions of acc but makes the components add up to the average: acc = 2, 1, 1
    // with a = 0.8 gives 0.4, 0.2, 0.2.
    for (int i = 0; i < 3; ++i) out[i] = float(acc[i] * a / s);
}

void spectral_curve::resample(sc_samples& out) const
{
    double sum[15] = {};
    int count[15] = {};
    for (int k = 0; k <= 80; ++k) {
        const float w = 380.0f + 5.0f * k;
        const int b = spectralBand(w);
        sum[b] += valueAt(w);
        ++count[b];
    }
    // Written after all sampling is done, so out may be the curve being resampled.
    for (int b = 0; b < 15; ++b) out.bands[b] = count[b] ? float(sum[b] / count[b]) : 0.0f;
}

sc_regular::sc_regular(const float* v, float start, float end, int32_t n)
    : values(v), first(start), last(end), count(n) {}

float sc_regular::valueAt(float w) const
{
    if (count < 2 || !(last != first)) return 0;
    // Position in sample units: 5 samples from 400 to 800 put 550 at 1.5, halfway between values 1
    // and 2.
    const float b = (w - first) / (last - first) * float(count - 1);
    if (!(b >= 0)) return 0;  // also NaN
    const float fi = std::trunc(b);
    // Keeps i + 1 within the array; w equal to last therefore gives 0.
    if (fi >= float(count - 1)) return 0;
    const int i = int(fi);
    const float f = b - fi;
    return (1 - f) * values[i] + f * values[i + 1];
}

void sc_regular::range(float& start, float& end) const
{
    start = first;
    end = last;
}

sc_irregular::sc_irregular(const float* v, const float* wl, int32_t n) : values(v), wavelengths(wl), count(n) {}

float sc_irregular::valueAt(float w) const
{
    if (count < 2 || !(w >= wavelengths[0]) || w > wavelengths[count - 1]) return 0;
    // The search needs ascending wavelengths. For 400, 450, 500 and w = 460 it ends at index 2,
    // and f = 0.2 blends values 1 and 2.
    int lo = 0, hi = count - 1;  // first index with wl >= w
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (wavelengths[mid] >= w)
            hi = mid;
        else
            lo = mid + 1;
    }
    const int j = lo;
    // Reached when w equals the first wavelength, which has no left neighbour.
    if (j < 1) return 0;
    const float w0 = wavelengths[j - 1], w1 = wavelengths[j];
    const float f = w1 > w0 ? (w - w0) / (w1 - w0) : 1.0f;
    return (1 - f) * values[j - 1] + f * values[j];
}

void sc_irregular::range(float& start, float& end) const
{
    // With no samples the range is 0 to 0, outside the observer, so average() returns 0.
    start = count > 0 ? wavelengths[0] : 0;
    end = count > 0 ? wavelengths[count - 1] : 0;
}

sc_samples::sc_samples() : bands{} {}

float sc_samples::valueAt(float w) const
{
    if (!(w >= 380.0f && w <= 780.0f)) return 0;
    // Constant within a band, with no blending between bands.
    return bands[spectralBand(w)];
}

void sc_samples::range(float& start, float& end) const
{
    start = 380.0f;
    end = 780.0f;
}

// Weights the bands directly with the prepared band table, so it needs 15 steps instead of
// sampling the range every 5 nm.
float sc_samples::average() const
{
    const Tables& t = tables();
    double sum = 0, total = 0;
    for (int b = 0; b < 15; ++b) {
        const double weight = double(t.band[b].x) + t.band[b].y + t.band[b].z;
        sum += bands[b] * weight;
        total += weight;
    }
    return total > 0 ? float(sum / total) : 0.0f;
}

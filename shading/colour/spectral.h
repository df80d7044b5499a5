// Colour space and spectral curves: the process-wide colour tables (the CIE 1931
// 2-degree observer read from the resource volume, its dual and band tables, the
// Rec. 709 / D65 matrices) and the spectral curves that turn sun and sky spectra
// into colours. The tables are built once, on first use, and read-only after.
#pragma once

#include <cstdint>

struct ColorXYZ {
    float x, y, z;
};

// Builds the tables from "cextfs:zRomDisk/SpectrumMatch.dat" unless already
// built. 1 on success (or when built before), 0 when the file cannot be read
// whole (the tables then stay zero and a later call tries again).
int32_t initSpectralColorSpace();
// True once the tables are built.
bool spectralColorSpaceReady();

// Matching entry k (0 .. 80, 380 + 5k nm), dual entry k, band entry b (0 .. 14),
// dual band entry b. Zero while the tables are not built.
ColorXYZ matchingEntry(int k);
ColorXYZ dualEntry(int k);
ColorXYZ bandEntry(int b);
ColorXYZ dualBandEntry(int b);
// The row-vector matrices RGB = XYZ x M and XYZ = RGB x M^-1 (m[row][column]).
void xyzToRgbMatrix(float m[3][3]);
void rgbToXyzMatrix(float m[3][3]);

// The band of a wavelength in 380 .. 780 nm: floor((w - 380) / 400 x 14 + 0.5).
int spectralBand(float wavelength);

// Interpolated matching functions at a wavelength; (0, 0, 0) outside the table.
ColorXYZ matchingAt(float wavelength);
// RGB of an XYZ colour with the same total: the matrix result scaled so that its
// mean equals x + y + z; black when that sum is not positive. No lift.
void colorToSkySpace(const float xyz[3], float rgb[3]);
// Adds white until no channel is negative; true when it changed the colour.
bool liftNegative(float rgb[3]);

class sc_samples;

// A spectrum over wavelengths in nm.
class spectral_curve {
public:
    virtual ~spectral_curve();
    virtual float valueAt(float wavelength) const = 0;
    virtual void range(float& start, float& end) const = 0;
    // Mean weighted by x + y + z of the matching functions, 5 nm steps.
    virtual float average() const;
    // Which kind of curve this is: 0 regular, 1 irregular, 2 band samples.
    virtual int32_t curveKind() const = 0;
    // The XYZ colour whose components sum to the average; black when the average
    // is not positive and `skipNonPositive` is set.
    virtual void color(float out[3], bool skipNonPositive) const;
    // The curve averaged into the 15 bands.
    virtual void resample(sc_samples& out) const;
};

// count values evenly spaced from start to end (the array is the caller's).
class sc_regular : public spectral_curve {
public:
    sc_regular(const float* values, float start, float end, int32_t count);
    float valueAt(float wavelength) const override;
    void range(float& start, float& end) const override;
    int32_t curveKind() const override { return 0; }

private:
    const float* values;
    float first, last;
    int32_t count;
};

// Values at listed ascending wavelengths (both arrays are the caller's).
class sc_irregular : public spectral_curve {
public:
    sc_irregular(const float* values, const float* wavelengths, int32_t count);
    float valueAt(float wavelength) const override;
    void range(float& start, float& end) const override;
    int32_t curveKind() const override { return 1; }

private:
    const float* values;
    const float* wavelengths;
    int32_t count;
};

// 15 band values over 380 .. 780 nm.
class sc_samples : public spectral_curve {
public:
    sc_samples();
    float valueAt(float wavelength) const override;
    void range(float& start, float& end) const override;
    float average() const override;
    int32_t curveKind() const override { return 2; }

    float bands[15];
};

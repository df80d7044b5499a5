// The sky models' data tables: the published Hosek-Wilkie and Preetham data
// sets, read as headerless big-endian float32 files from the resource volume,
// and the Preetham model's spectral-sun tables kept in constant data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PGTextStream;
struct cext_stream;

// Where the sky tables live; a sky model may be pointed at another directory
// (a path prefix ending in "/").
constexpr const char* kSkyDataDirectory = "cextfs:zRomDisk/";

// Float counts of the data files.
constexpr size_t kHosekXyzFloats = 3600;
constexpr size_t kHosekSpectrumFloats = 13200;
constexpr size_t kHosekSolarFloats = 19800;
constexpr size_t kHosekLimbFloats = 66;
constexpr size_t kRiSunFloats = 91103;

// The reader and holder of one model's tables. A file that is missing or short
// gives one "**! " line naming it (on the log, else standard error) and leaves
// what it did not read zero, so the part of the model it feeds comes out black.
class SkyDataIO {
public:
    explicit SkyDataIO(const char* directory = kSkyDataDirectory, PGTextStream* log = nullptr);
    ~SkyDataIO();
    SkyDataIO(const SkyDataIO&) = delete;
    SkyDataIO& operator=(const SkyDataIO&) = delete;

    // Opens a file of the data directory for reading; false (with the message)
    // when it does not open.
    bool open(const char* name);
    void close();
    // With a stream, reads count big-endian floats into the table (sized to
    // count first); without one, the table is count zeros. False when the
    // stream ended early (the rest is zero and the file is reported once).
    bool transferFloats(std::vector<float>& table, size_t count);

    // The four Hosek-Wilkie files, one after another. True when all were whole.
    bool loadHosek();
    // "RiSun.dat" into the sun tables. True when it was whole.
    bool loadSun();
    // Releases the sun tables (they are needed only while a sky initialises).
    void freeSun();

    // Hosek-Wilkie tables (valid after loadHosek; zero where a file was missing).
    const float* xyzConfiguration(int channel) const { return xyz.data() + 1200 * channel; }
    const float* xyzRadiance(int channel) const { return xyz.data() + 1200 * channel + 1080; }
    const float* spectralConfiguration(int band) const { return spectrum.data() + 1200 * band; }
    const float* spectralRadiance(int band) const { return spectrum.data() + 1200 * band + 1080; }
    const float* solar(int band) const { return solarData.data() + 1800 * band; }
    const float* limb(int band) const { return limbData.data() + 6 * band; }

    // Preetham tables (valid after loadSun).
    const float* refractivity() const { return sun.data(); }         // 51: 300..800 nm, 10 nm
    const float* aerosolK4() const { return sun.data() + 51; }       // 501: 300..800 nm, 1 nm
    const float* aerosolK25() const { return sun.data() + 552; }     // 501
    const float* angularAerosol() const { return sun.data() + 1053; } // 50 rows x 1801 columns

    std::vector<float> xyz, spectrum, solarData, limbData, sun;

private:
    void report(const char* what);

    const char* directory;
    PGTextStream* log;
    cext_stream* stream;
    char current[512];
    bool reported;
};

// The Preetham model's spectral-sun tables (constant data, see skies_data.cpp).
struct SkySunTable {
    const float* wavelengths;
    const float* values;
    int32_t count;
};
extern const SkySunTable kSunOzoneAbsorption;     // k_o, 1/cm, 64 samples 300..790 nm
extern const SkySunTable kSunMixedGasAbsorption;  // k_g, 1/km, 4 samples 759..771 nm
extern const SkySunTable kSunWaterAbsorption;     // k_wa, 1/cm, 13 samples 689..800 nm
// Extraterrestrial solar spectral radiance, 38 samples 380..750 nm in 10 nm steps.
extern const float kSunSolarSpectrum[38];

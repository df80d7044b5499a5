// The Hosek-Wilkie sky model with its solar-radiance extension: sky radiance
// from three cooked XYZ states, the sun's spectral radiance with limb darkening
// from eleven cooked spectral states (320 .. 720 nm), evaluated in single
// precision on the authors' published data sets (skies_data.cpp).
#pragma once

#include <string>

#include "lights/skies_data.h"
#include "lights/skies_physky.h"

class PhySkyPreetham;

// One cooked model state (136 floats, the published layout).
struct HosekState {
    float configs[11][9];  // coefficients in stored order A B C D E F G I H
    float radiances[11];
    float turbidity;
    float solarRadius;
    float emissionCorrectionSky[11];
    float emissionCorrectionSun[11];
    float albedo;
    float elevation;
};
static_assert(sizeof(HosekState) == 136 * sizeof(float), "published state layout");

class PhySkyHosek : public PhySky {
public:
    // Turbidity is taken into [1, 10], the range of the data. The angles are radians;
    // a fade needs the above angle above the under angle.
    PhySkyHosek(const float sunDirection[3], float turbidity, float exposure, const float orientation[3][3],
                const float groundAlbedo[3], float intensity, float solidAngle, float dawnDuskAbove,
                float dawnDuskUnder, PGTextStream* log = nullptr, const char* dataDirectory = kSkyDataDirectory);
    ~PhySkyHosek() override;

    const char* typeName() const override;  // "physky"
    void skyRadiance(const float d[3], float rgb[3]) const override;
    // The air of the sky: the published model has none of its own, so the
    // daylight model of the same sun, turbidity and frame gives the
    // extinction, and its inscattered light is scaled per channel so that
    // over an endless path near the horizon it matches this sky's own
    // radiance there: far things take this sky's horizon colour.
    // Ready after initialise; before it the air does nothing.
    void aerialPerspective(const float segment[6], float distance, float extinctionOut[3],
                           float inscatter[3]) const override;
    void extinction(float color[3], const float segment[6], float distance) const override;
    // Builds the air once (its tables on the group's processors).
    void initialise(EasyThreadsGroup* group) override;
    // The sun's radiance along d; black outside the disc.
    void solarRadiance(const float d[3], float rgb[3]) const;

    // The published radiance function of XYZ channel c (0 .. 2) at a zenith angle and
    // an angle to the sun (radians), before any conversion or scale.
    float modelRadiance(int channel, float theta, float gamma) const;
    // The published solar radiance at a wavelength (320 .. 720 nm), solar elevation
    // and angle from the disc centre (radians), with limb darkening.
    float solarRadianceAt(float wavelength, float elevation, float gamma) const;
    // The sun radiance averaged over the disc in n rings.
    void discAverage(int rings, float rgb[3]) const;

    float modelElevation() const { return xyzStates[0].elevation; }
    float modelTurbidity() const { return xyzStates[0].turbidity; }

private:
    float solarPiece(int turbidityRow, int band, float elevation) const;

    HosekState xyzStates[3];
    HosekState spectralStates[11];
    SkyDataIO data;
    std::string dataDirectory;
    PGTextStream* log;
    float userExposure;
    PhySkyPreetham* air = nullptr;  // counted; made by initialise
    float airScale[3] = {0.0f, 0.0f, 0.0f};
};

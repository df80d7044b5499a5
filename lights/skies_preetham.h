// The Preetham daylight model: the Perez sky distribution with the model's
// turbidity-dependent coefficients and zenith values, the spectral sun seen
// through the atmosphere, and the aerial perspective of a ray segment (its
// extinction, and inscattering read from tables built once on a thread group).
#pragma once

#include "lights/skies_data.h"
#include "lights/skies_physky.h"

// The model state of a Preetham sky.
struct RiSunSky {
    float turbidity;
    float sunZenith, sunAzimuth;
    float sunColor[3];  // RGB of the attenuated solar spectrum
    float zenithY, zenithX, zenithYChroma;  // Y_z (cd/m^2), x_z, y_z
    float perezY[5], perezX[5], perezYChroma[5];  // A .. E
    float junge;
    float molecularTotal[3], aerosolTotal[3], molecularAngular[3], aerosolAngular[3];
    float angularAerosol[1801][3];
    float inscatterMolecular[21][21][3];  // [zenith step][azimuth step]
    float inscatterAerosol[21][21][3];
};

class PhySkyPreetham : public PhySky {
public:
    PhySkyPreetham(const float sunDirection[3], float turbidity, float exposure, const float orientation[3][3],
                   float intensity, float solidAngle, PGTextStream* log = nullptr,
                   const char* dataDirectory = kSkyDataDirectory);
    ~PhySkyPreetham() override;

    const char* typeName() const override;  // "physky1"
    void skyRadiance(const float d[3], float rgb[3]) const override;
    void aerialPerspective(const float segment[6], float distance, float extinctionOut[3],
                           float inscatter[3]) const override;
    void extinction(float color[3], const float segment[6], float distance) const override;
    // Builds the scattering colours and the inscattering tables once, on the
    // group's processors (the calling thread alone without a group).
    void initialise(EasyThreadsGroup* group) override;
    // The same with a given worker count (1 or more).
    void initialiseWith(EasyThreadsGroup* group, int workers);

    // Y, x and y of the model at a zenith angle and azimuth of the sky frame.
    void perez(float theta, float azimuth, float& Y, float& x, float& y) const;
    // The angular aerosol factor for an angle in radians.
    void aerosolAngularFactor(float angle, float out[3]) const;

    bool initialised() const { return built; }
    const RiSunSky& model() const { return state; }
    float radianceScale() const { return scale; }
    const float (*skyMatrix() const)[3] { return matrix; }

    // The share of one job: zenith rows [first, end) of the inscattering tables.
    void buildInscatterRows(int first, int end);

private:
    // Takes a world segment into the sky frame: height above the ground, the
    // direction's cosine to the zenith before and after the horizon clamp, azimuth.
    void segmentInSky(const float segment[6], float& height, float& rawCos, float& cosTheta, float& theta,
                      float& azimuth) const;
    void extinctionAt(float height, float cosTheta, float distance, float out[3]) const;

    RiSunSky state;
    float matrix[3][3];
    float scale;
    bool built;
    PGTextStream* log;
    const char* directory;
};

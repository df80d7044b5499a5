// The physical sky models' base: the sky frame, the sun (direction, size,
// radiance) and the operations that size a sun light, the model without a sky
// (`PhySkyZero`), and the solar position of a place and a time.
//
// Directions: a lookup direction d travels away from the scene; the stored sun
// direction s points from the scene towards the sun; -o1 (o1 the orientation's
// second row) is the zenith, so with the identity orientation the zenith is
// (0, -1, 0). A direction lies in the sun disc when s . d > the sun cosine.
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "core/pool.h"
#include "core/raytraceinitable.h"

class PGTextStream;
class EasyThreadsGroup;
class TexturePhySun;

// The nominal solid angle of the sun, in steradians.
constexpr float kSunSolidAngle = 6.744301e-5f;

class PhySky : public autoobject, public RaytraceInitable, public RaytraceInitableFlags {
public:
    // Rows of the orientation and the sun direction are normalised; a zero-length
    // one keeps its default (sun 45 degrees up, identity row) with a "**! " line.
    // `orientation` null means the identity.
    PhySky(const float sunDirection[3], float exposure, const float orientation[3][3], float intensity,
           float solidAngle, PGTextStream* log = nullptr);
    ~PhySky() override;

    virtual const char* typeName() const;  // "physky"
    virtual void setFlags(int32_t flags);
    // Radiance arriving along d (RGB); black here.
    virtual void skyRadiance(const float d[3], float rgb[3]) const;
    // Extinction and inscatter of a segment (origin, direction: 6 floats) over a distance;
    // nothing here.
    virtual void aerialPerspective(const float segment[6], float distance, float extinctionOut[3],
                                   float inscatter[3]) const;
    // Multiplies the colour by the segment's extinction; nothing here.
    virtual void extinction(float color[3], const float segment[6], float distance) const;
    // One-time preparation on a thread group (may be null); nothing here.
    virtual void initialise(EasyThreadsGroup* group);

    // World-to-sky matrix for row vectors: d x m = (d . o0, d . o2, -(d . o1)).
    void skyFrame(float m[3][3]) const;
    // The sun radiance inside the disc (strictly), else black.
    void sunDiscRadiance(const float d[3], float rgb[3]) const;
    // The disc radius at a distance; without `disc` half the side of the square of equal area.
    float sunSize(float distance, bool disc) const;
    // The sine of the sun's elevation over the sky's horizon (-o1 . s); at or
    // below 0 the sun gives no light.
    float sunElevationSine() const;
    // Zeroes the channels that are negative or not finite: what a model
    // gives outside its range is no light.
    static void keepPhysical(float rgb[3]);
    // The radiance a square emitter of side 2 sunSize(distance, false) needs to deliver the sun's power.
    void sunSquareColour(float distance, float exposure, float rgb[3]) const;
    // The sun texture of a textured square sun light at a distance, scaled by
    // distance^2 x solid angle x exposure / (4 s^2), s = sunSize(distance,
    // false); made in the pool. Null without memory or when the sun has no
    // size. (Defined with the sky textures, lights/skies_backgrounds.cpp.)
    TexturePhySun* makeSunTexture(float distance, float exposure, MultiAllocator<char>* pool);

    float orientation[3][3];
    float sunDirection[3];
    float sunRadiance[3];
    float sunSolidAngle;
    float sunCosine;
    float exposure;
    float intensity;
    int32_t flagWord;
};

// Only a sun of a given colour: radiance = colour x pi / solid angle, so that a
// white diffuse surface facing it shows the colour.
class PhySkyZero : public PhySky {
public:
    PhySkyZero(const float sunDirection[3], const float sunColor[3], float intensity, float solidAngle,
               PGTextStream* log = nullptr);
};

// The unit direction towards the sun (zenith (0, -1, 0)) at a latitude and
// longitude (degrees), day of the year, local time (hours) and time zone (hours
// east of Greenwich of the zone's standard meridian); the solar-position
// formulas published with the Preetham daylight model.
void sunPosition(float latitude, float longitude, int32_t day, float time, int32_t zone, float out[3]);

// Registers the modules "physky" (slot 5) and "physky2" (slot 6) with the
// module table builders; both answer the solar position.
void registerSkyModules();

// Photometric data of luminaires: the reader of IES LM-63 files (the 1986,
// 1991, 1995 and 2002 editions), the angle lookup tables over the candela
// table, the luminous opening's shape and emitter dimension, and the
// description lines of a data set.
//
// Conventions:
// - The candela table is stored as value x multiplier / (4 pi), vertical
//   angles along x, horizontal angles along y.
// - Sizes are in metres (feet converted with 0.3048).
// - Texts keep 7-bit ASCII only: other bytes become "?".
// - A tilt file named by "TILT=<name>" is read only when the name is
//   relative to the IES file's own folder: no scheme, no "..", no absolute
//   path; a data file must not reach other files or the network.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/autoobject.h"
#include "core/containers.h"
#include "core/pool.h"
#include "core/vecmath.h"
#include "shading/textures/texture.h"

class Light;
class cext_stream;
struct LightMotionSource;
class PGTextStream;
class SharedObjectHolder;
class TextureIES;

enum : uint32_t {
    IES_CLIP_DIM_MASK = 0x3,  // 0 no limit, 1 an area, 2 a line, 3 a point
    IES_LOOP_H = 0x4,         // vertical angles mirrored up to 180 degrees
    IES_LOOP_V = 0x8,         // horizontal angles not extended to 360 degrees
};

struct IESLightData : autoobject {
    enum Text { LUMCAT, LUMINAIRE, MANUFAC, LAMP, OTHER, MORE, RAWINFO, TEXT_COUNT };
    std::string texts[TEXT_COUNT];
    // Candela table: width = vertical angles, height = horizontal angles.
    std::vector<float> distribution;
    int32_t distributionWidth = 0, distributionHeight = 0;
    int32_t lampCount = 0;
    int32_t specYear = 1986;
    float lumensPerLamp = 0.0f;
    float ballastFactor = 0.0f;
    float inputWatts = 0.0f;
    int32_t photometricType = 0;  // 1 type C, 2 type B, 3 type A
    float size[3] = {0, 0, 0};    // width, length, height
    std::vector<float> verticalAngles, horizontalAngles;
    int32_t tiltGeometry = 0;
    std::vector<float> tiltAngles, tiltFactors;

    void clear();
    float candela(int32_t vertical, int32_t horizontal) const
    {
        return distribution[size_t(horizontal) * size_t(distributionWidth) + size_t(vertical)];
    }
    // Shape code of the luminous opening (0 unknown, 1 point, 2 rectangle,
    // 3 circle, ...) and its name.
    int32_t shapeCode() const;
    static const char* shapeName(int32_t code);
    // Emitter dimension (0 point to 3 box) after the flags' limit, and the
    // sizes of its axes, largest first (a zero size within the dimension
    // takes the size before it).
    int32_t emitterDimension(uint32_t flags, float sizes[3]) const;
    // The description lines; false, printing nothing, without a table.
    bool describe(PGTextStream& out) const;
    // The texture of the candela table for the loop bits of flags, made on
    // first request and kept for the data set's life; null when out of
    // memory or the angle lists make no table.
    TextureIES* texture(uint32_t flags);

    // One texture per combination of the loop bits.
    std::shared_ptr<TextureIES> textures[4];
};

// Reads the tilt file of a "TILT=<name>" line into text; false when it
// cannot be read. Only called with names that passed isSafeTiltName.
using IesTiltReader = std::function<bool(const std::string& name, std::string& text)>;

// Reads a whole file named by the caller's rules into text; false when it
// cannot be read.
using IesFileLoader = std::function<bool(const std::string& name, std::string& text)>;

// The whole text of an opened photometric file into text, closing the
// stream; false when it is larger than any photometric file (64 MB).
bool iesReadStream(cext_stream* stream, std::string& text);

// The data set of a file, shared by file name: the holder's entry named
// "ies:" + file name when there is one, else the file read through load and,
// on success, entered under that key (described by the display name when
// given). ref holds the entry; null with error set when the file cannot be
// read or memory runs out. Without a holder the data set is held by ref
// alone. Tilt files named by the file are read through load too, relative to
// the file's folder.
IESLightData* iesGetOrLoad(SharedObjectHolder* holder, const char* fileName, const char* displayName,
                           const IesFileLoader& load, ObjectRef& ref, std::string* error);

// The placement of a built light: centre and axes (rows; their lengths are
// the scale) of the luminaire.
struct IesPlacement {
    Vec3f position{0, 0, 0};
    Mat3f axes{};
};

// Sampling of the line and rectangle emitters.
struct IesSampling {
    int32_t rectMinLevel = 0, rectMaxLevel = 4;
    float rectErrorTolerance = 0.01f;
    int32_t rectLevelLimit = 3;
    int32_t lineMinLevel = 1, lineMaxLevel = 6;
    float lineErrorTolerance = 0.01f;
};

// A light with the luminaire's emitter (point, line, rectangle or box after
// the flags' dimension limit) and the candela table as its colour, times the
// filter, allocated in pool. Null with error set when the emitter cannot be
// built (an empty table, no memory). The luminaire's rotation and scale are
// the middle keys of motion's rotation and scale channels where it has keys,
// else placement's axes; scale keys never animate it (the line and
// rectangle take the middle scale, the box its sizes unscaled). With
// position or rotation keys that move, a point follows its position keys
// and looks its table up in the frame of its rotation keys at the ray's
// time, and the other emitters are built in their own frame and wrapped in
// a LightAnimFilter that places them by those keys (placement's position is
// then the static one).
Light* iesBuildLight(IESLightData& data, MultiAllocator<char>& pool,
                     const IesPlacement& placement, const Vec3f& filter, const IesSampling& sampling, uint32_t flags,
                     PGTextStream* log, std::string* error, const LightMotionSource* motion = nullptr);

// Whether a tilt file name stays in the IES file's folder.
bool isSafeTiltName(const std::string& name);

// Reads an IES file's text; false when the file is incomplete or refused
// (error says why), with what was read left in data.
bool readIesFile(IESLightData& data, const char* text, size_t size, const IesTiltReader& tilt, std::string* error);

// The lookup table of an angle list (degrees): pairs (angle in radians,
// position 0..1 along the list), mirrored up to the limit (degrees; 0
// none). Horizontal tables are moved into the azimuth range -pi..pi.
bool buildAngleTable(CurveTable& table, const std::vector<float>& angles, float mirrorLimit, bool horizontal);

// The candela table's value (x multiplier / (4 pi)) in the direction the
// light shines, through the two tables: polar angle from +y, azimuth
// atan2(x, z); bilinear between the table's cells.
float iesValue(const IESLightData& data, const CurveTable& vertical, const CurveTable& horizontal,
               const Vec3f& direction);

// The candela table as a texture of direction: at a hit, the value towards
// the ray's origin (the ray's own direction when the context carries
// 0x1000) in R, G and B; without a hit, and as its mean, the luminaire's
// mean intensity lampCount x lumensPerLamp / (4 pi). Reads the data set,
// which must outlive it.
class TextureIES final : public Texture {
public:
    // flags: IES_LOOP_H mirrors the vertical angles to 180 degrees,
    // IES_LOOP_V keeps the horizontal angles from being extended to 360.
    TextureIES(const IESLightData& data, uint32_t flags);
    void evaluateAtHit(Rgba& out, RayContext& rc) override;
    void evaluate(Rgba& out, const Vec3f& point) override;
    float meanValue() override;
    // TF_EMISSION_DIRECTION: shape emitters (the box) read the table
    // towards the lit point, not its mean.
    uint32_t textureFlags() override;
    bool valid() const { return valid_; }

private:
    const IESLightData& data_;
    CurveTable vertical_, horizontal_;
    bool valid_ = false;
};

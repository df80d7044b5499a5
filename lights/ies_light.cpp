// Photometric lights: the shared data sets of IES files and the lights built
// over them (a point, a line or a rectangle with the candela table as colour).
#include <cmath>
#include <new>
#include <utility>

#include "core/sharedholder.h"
#include "core/textstream.h"
#include "lights/ies.h"
#include "lights/lights_area.h"
#include "lights/lights_create.h"
#include "raytrace/lights.h"
#include "shading/textures/texture.h"

namespace {

constexpr float kFourPiF = 12.566371f;

bool setError(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

// The folder part of a file name, with its separator ("" for none).
std::string folderOf(const std::string& name)
{
    const size_t at = name.find_last_of('/');
    return at == std::string::npos ? std::string() : name.substr(0, at + 1);
}

Vec3f axisRow(const Mat3f& m, int i) { return Vec3f{m.m[i][0], m.m[i][1], m.m[i][2]}; }

// The texture axis of each of width, length and height: the candela table
// is looked up with its vertical axis along y and its 0 degree plane
// towards z, so the width runs along x, the length along z.
constexpr int kAxisOf[3] = {0, 2, 1};

}  // namespace

TextureIES* IESLightData::texture(uint32_t flags)
{
    const int slot = int((flags & (IES_LOOP_H | IES_LOOP_V)) >> 2);
    if (!textures[slot]) {
        std::shared_ptr<TextureIES> t(new (std::nothrow) TextureIES(*this, flags & (IES_LOOP_H | IES_LOOP_V)));
        if (!t || !t->valid()) return nullptr;
        textures[slot] = t;
    }
    return textures[slot].get();
}

IESLightData* iesGetOrLoad(SharedObjectHolder* holder, const char* fileName, const char* displayName,
                           const IesFileLoader& load, ObjectRef& ref, std::string* error)
{
    ref.release();
    if (!fileName || !*fileName) {
        setError(error, "No IES file name");
        return nullptr;
    }
    const std::string key = std::string("ies:") + fileName;
    if (holder) {
        ref = holder->find(key.c_str());
        if (auto* known = dynamic_cast<IESLightData*>(ref.targetObject())) return known;
        ref.release();
    }
    std::string text;
    if (!load || !load(fileName, text)) {
        setError(error, std::string("Cannot read IES file ") + fileName);
        return nullptr;
    }
    auto* data = new (std::nothrow) IESLightData();
    if (!data) {
        setError(error, "No memory");
        return nullptr;
    }
    const std::string folder = folderOf(fileName);
    const IesTiltReader tilt = [&load, &folder](const std::string& name, std::string& out) {
        return load(folder + name, out);
    };
    std::string why;
    if (!readIesFile(*data, text.data(), text.size(), tilt, &why)) {
        delete data;
        setError(error, std::string("Bad IES file ") + fileName + (why.empty() ? "" : ": " + why));
        return nullptr;
    }
    if (holder) {
        ref = holder->add(data, key.c_str());
        if (ref.empty()) {
            if (data->useCount() == 0) delete data;
            setError(error, "No memory");
            return nullptr;
        }
        (void)displayName;
    } else {
        ref.assignCounted(data);
    }
    return data;
}

Light* iesBuildLight(IESLightData& data, MultiAllocator<char>& pool, const IesPlacement& placement,
                     const Vec3f& filter, const IesSampling& sampling, uint32_t flags, PGTextStream* log,
                     std::string* error)
{
    if (data.distribution.empty()) {
        setError(error, "IES data set holds no candela table");
        return nullptr;
    }
    float sizes[3];
    const int32_t dim = data.emitterDimension(flags, sizes);
    if (dim >= 3) {
        setError(error, "IES box emitters are not available");
        return nullptr;
    }
    TextureIES* table = data.texture(flags);
    if (!table) {
        setError(error, "IES angle lists make no table");
        return nullptr;
    }
    // The axes of the opening, largest first, with their scales.
    int order[3] = {0, 1, 2};
    {
        const float a[3] = {std::fabs(data.size[0]), std::fabs(data.size[1]), std::fabs(data.size[2])};
        for (int i = 1; i < 3; ++i)
            for (int k = i; k > 0 && a[order[k]] > a[order[k - 1]]; --k) std::swap(order[k], order[k - 1]);
    }
    Mat3f unit{};
    float scale[3];
    for (int i = 0; i < 3; ++i) {
        const Vec3f r = axisRow(placement.axes, i);
        scale[i] = length(r);
        const Vec3f u = scale[i] > 0.0f ? r / scale[i] : Vec3f{float(i == 0), float(i == 1), float(i == 2)};
        unit.m[i][0] = u.x;
        unit.m[i][1] = u.y;
        unit.m[i][2] = u.z;
    }
    const Mat3f identity = Mat3f::identity();
    bool rotated = false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) rotated = rotated || unit.m[i][j] != identity.m[i][j];

    const float a = float(data.lampCount) * data.lumensPerLamp / kFourPiF;
    const Vec3f base = filter * a;
    float e = 1.0f;
    LightPos* light = nullptr;
    if (dim == 0) {
        l_fadepoint* l = newFadePointLight(&pool, nullptr);
        if (l) l->initPoint(placement.position, base);
        light = l;
    } else if (dim == 1) {
        const int axis = kAxisOf[order[0]];
        const float length1 = sizes[0] * scale[axis];
        l_linadaptive* l = length1 > 0.0f ? newLineLight(&pool) : nullptr;
        if (l) {
            AdaptiveRectSampling s;
            s.minLevel = sampling.lineMinLevel;
            s.maxLevel = sampling.lineMaxLevel;
            s.errorTolerance = sampling.lineErrorTolerance;
            l->initLine(placement.position, axisRow(unit, axis) * (0.5f * length1), base / length1, s);
            l->flags |= LF_ISOTROPIC;
        }
        light = l;
    } else {
        const int u = kAxisOf[order[0]], v = kAxisOf[order[1]];
        const float w = sizes[0] * scale[u], h = sizes[1] * scale[v];
        l_adaptive* l = w > 0.0f && h > 0.0f ? newRectangleLight(&pool) : nullptr;
        if (l) {
            Mat3f frame{};
            const Vec3f x = axisRow(unit, u), y = axisRow(unit, v), n = cross(x, y);
            const Vec3f rows[3] = {x, y, n};
            for (int i = 0; i < 3; ++i) {
                frame.m[i][0] = rows[i].x;
                frame.m[i][1] = rows[i].y;
                frame.m[i][2] = rows[i].z;
            }
            AdaptiveRectSampling s;
            s.minLevel = sampling.rectMinLevel;
            s.maxLevel = sampling.rectMaxLevel;
            s.errorTolerance = sampling.rectErrorTolerance;
            s.levelLimit = sampling.rectLevelLimit;
            l->initRect(log, placement.position, frame, w, h, base / (w * h), s, true);
            l->flags |= LF_ISOTROPIC;
            e = 0.25f / (w * h);
        }
        light = l;
    }
    if (!light) {
        setError(error, "No memory");
        return nullptr;
    }
    // The light's colour is the table, times the filter and the emitter's
    // share; looked up in the luminaire's own frame when it is turned.
    const Vec3f tint = filter * e;
    Texture* t = nullptr;
    if (rotated) {
        // The wrapper multiplies the direction as a row vector: the
        // transpose of the axes takes it into the luminaire's frame.
        Mat3f toLocal{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) toLocal.m[j][i] = unit.m[i][j];
        t = poolConstruct<TextureRevDirRotatorWithFilter>(pool, table, tint, toLocal, nullptr);
    } else if (tint.x == 1.0f && tint.y == 1.0f && tint.z == 1.0f) {
        t = table;
    } else {
        t = poolConstruct<TextureFilterColor>(pool, table, tint);
    }
    if (!t) {
        setError(error, "No memory");
        return nullptr;
    }
    light->setColorTextureWithMean(t, a * (filter.x + filter.y + filter.z) / 3.0f);
    return light;
}

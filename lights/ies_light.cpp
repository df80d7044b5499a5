// Photometric lights: the shared data sets of IES files and the lights built
// over them (a point, a line or a rectangle with the candela table as colour).
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "core/cextfs.h"
#include "core/sharedholder.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "geometry/shapes/planar.h"
#include "lights/ies.h"
#include "lights/lights_animfilter.h"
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

// Channel k of a motion source copied into out; false when memory runs out.
bool copyKeys(const LightMotionSource& from, int k, LightMotionSource& out)
{
    const LightKeyChannel& c = from.channels[k];
    if (!allocateKeys(out.channels[k], c.count)) return false;
    if (c.count > 0) std::memcpy(out.channels[k].keys, c.keys, size_t(c.count) * 3 * sizeof(float));
    return true;
}

// The middle key of a channel with keys.
Vec3f middleKey(const LightKeyChannel& c)
{
    const float* k = c.keys + 3 * (c.count / 2);
    return Vec3f{k[0], k[1], k[2]};
}

bool keysVary(const LightKeyChannel& c)
{
    for (int32_t i = 1; i < c.count; ++i)
        if (std::memcmp(c.keys + 3 * i, c.keys, 3 * sizeof(float)) != 0) return true;
    return false;
}

// The luminaire's axes (rows, their lengths the scale): the middle keys of
// the rotation and scale channels where the placement has keys, else the
// given axes.
Mat3f luminaireAxes(const IesPlacement& placement, const LightMotionSource* motion)
{
    Mat3f axes = placement.axes;
    if (!motion) return axes;
    const LightKeyChannel &turn = motion->channels[1], &size = motion->channels[2];
    if (turn.count <= 0 && size.count <= 0) return axes;
    const Vec3f scale = size.count > 0 ? middleKey(size) : axes.rowLengths();
    if (turn.count > 0) {
        const Vec3f a = middleKey(turn);
        axes = Mat3f::fromAngles(a.x, a.y, a.z);
    } else {
        axes.normalizeRows();
    }
    axes.scaleRows(scale);
    return axes;
}

// The rotation keys of a turning point luminaire, read from the light's own
// motion block at the ray's time.
class KeyedTurn final : public RotationEnvelope {
public:
    explicit KeyedTurn(const LightPosBase* light) : light_(light) {}
    Vec3f anglesAt(float time) override
    {
        Vec3f a{0, 0, 0};
        light_->channelAt(1, time, a);
        return a;
    }

private:
    const LightPosBase* light_;
};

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

bool iesReadStream(cext_stream* stream, std::string& text)
{
    text.clear();
    if (!stream) return false;
    // Photometric files are small: anything beyond this is not one.
    const size_t limit = size_t(64) << 20;
    std::string chunk(65536, '\0');
    bool ok = true;
    for (;;) {
        const size_t got = stream->read(&chunk[0], chunk.size());
        text.append(chunk.data(), got);
        if (text.size() > limit) ok = false;
        if (got < chunk.size() || !ok) break;
    }
    cextClose(stream);
    return ok;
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
                     std::string* error, const LightMotionSource* motion)
{
    if (data.distribution.empty()) {
        setError(error, "IES data set holds no candela table");
        return nullptr;
    }
    float sizes[3];
    const int32_t dim = data.emitterDimension(flags, sizes);
    TextureIES* table = data.texture(flags);
    if (!table) {
        setError(error, "IES angle lists make no table");
        return nullptr;
    }
    const float a = float(data.lampCount) * data.lumensPerLamp / kFourPiF;
    // The keys that move the luminaire: its positions and rotations. Scale
    // keys do not animate it: the line and rectangle take the middle key's
    // scale, the box its sizes unscaled, moving or not.
    LightMotionSource keys;
    if (motion && !(copyKeys(*motion, 0, keys) && copyKeys(*motion, 1, keys))) {
        setError(error, "No memory");
        return nullptr;
    }
    const Mat3f axes = luminaireAxes(placement, motion);
    const bool animated = motion && LowLevelAnimTools<LightPosBase>::isAnimated(keys);
    if (animated && dim >= 1) {
        // A moving line, rectangle or box: the emitter built in its own frame
        // (at the origin, unturned, with the middle key's scale), placed by
        // the filter's keys.
        IesPlacement local;
        local.axes = Mat3f::identity();
        local.axes.scaleRows(axes.rowLengths());
        Light* inner = iesBuildLight(data, pool, local, filter, sampling, flags, log, error, nullptr);
        if (!inner) return nullptr;
        LightAnimFilter* placed = newLightAnimFilter(&pool, &keys);
        if (!placed) {
            setError(error, "No memory");
            return nullptr;
        }
        placed->attach(inner, filter * a, placement.position, axes);
        return placed;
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
        const Vec3f r = axisRow(axes, i);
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

    // The table times a filter, looked up in the luminaire's own frame when
    // it is turned; a point turning with its keys looks it up in the frame
    // of its keys at the ray's time.
    KeyedTurn* turning = nullptr;
    auto tableTexture = [&](const Vec3f& tint) -> Texture* {
        if (turning) return poolConstruct<TextureRevDirRotatorWithFilter>(pool, table, tint, identity, turning);
        if (rotated) {
            // The wrapper multiplies the direction as a row vector: the
            // transpose of the axes takes it into the luminaire's frame.
            Mat3f toLocal{};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) toLocal.m[j][i] = unit.m[i][j];
            return poolConstruct<TextureRevDirRotatorWithFilter>(pool, table, tint, toLocal, nullptr);
        }
        if (tint.x == 1.0f && tint.y == 1.0f && tint.z == 1.0f) return table;
        return poolConstruct<TextureFilterColor>(pool, table, tint);
    };
    if (dim >= 3) {
        // A box of six two-sided faces of the opening's unscaled sizes, each
        // carrying the table shared out over the box's surface.
        float extent[3];
        for (int k = 0; k < 3; ++k) extent[order[k]] = sizes[k];
        const float w = extent[0], l = extent[1], h = extent[2];
        Texture* faceTexture = tableTexture(filter * (1.5f / (2.0f * (w * l + l * h + w * h))));
        LightShapeGroup* group = faceTexture ? newShapeGroupLight(&pool) : nullptr;
        if (!group || !group->allocMembers(6, &pool)) {
            setError(error, "No memory");
            return nullptr;
        }
        struct Pool : ShapePool {
            MultiAllocator<char>* store;
        } shapes;
        shapes.store = &pool;
        shapes.alignment = 16;
        shapes.allocate = [](ShapePool* self, size_t bytes, size_t align) {
            return static_cast<Pool*>(self)->store->allocate(bytes, unsigned(align < 8 ? 8 : align));
        };
        Vec3f half[3];
        for (int k = 0; k < 3; ++k) half[kAxisOf[k]] = axisRow(unit, kAxisOf[k]) * (0.5f * extent[k]);
        int32_t n = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            for (float side : {-1.0f, 1.0f}) {
                sh_rectangle* face = newRectangle(shapes);
                if (!face) {
                    setError(error, "No memory");
                    return nullptr;
                }
                const Vec3f centre = placement.position + half[axis] * side;
                face->set(centre - half[u] - half[v], half[u] * 2.0f, half[v] * 2.0f, uint64_t(n));
                group->members[n++] = LightShapeMember{-1.0f, 0.0f, face, faceTexture};
            }
        }
        group->initMemberWeights(n);
        const AdaptiveSampleSettings boxSampling{16, 64, sampling.rectErrorTolerance};
        if (!group->finish(n, boxSampling, true, false)) {
            setError(error, "IES box emitter has no extent");
            return nullptr;
        }
        group->flags |= LF_ISOTROPIC;
        return group;
    }
    const Vec3f base = filter * a;
    float e = 1.0f;
    LightPos* light = nullptr;
    if (dim == 0) {
        // A moving point follows its position keys, and its table turns
        // with its rotation keys when they vary.
        l_fadepoint* l = newFadePointLight(&pool, animated ? &keys : nullptr);
        if (l) {
            l->initPoint(placement.position, base);
            if (animated && keysVary(keys.channels[1])) {
                turning = poolConstruct<KeyedTurn>(pool, l);
                if (!turning) l = nullptr;
            }
        }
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
    Texture* t = tableTexture(filter * e);
    if (!t) {
        setError(error, "No memory");
        return nullptr;
    }
    light->setColorTextureWithMean(t, a * (filter.x + filter.y + filter.z) / 3.0f);
    return light;
}

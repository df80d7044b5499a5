// Creation of lights from their prototypes with the motion-key block, key
// channels and the light-direction functions.
#include "lights/lights_create.h"
#include "lights/lights_animfilter.h"
#include "lights/lights_lw.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Builds a light as one allocation: the object, copied from a static default instance, and behind
// it the motion keys when the source really moves. The creation functions that take a motion
// source only pick the type for createLight; the ambient light has no keys and is built on its
// own. Key channels are filled beforehand by the fill functions and copied into the block, so the
// source keeps its own arrays. The last functions turn a light's direction at a point into a
// cosine or highlight factor.
constexpr size_t kBlockAlign = 16;

// The step a must not be 0. For n = 40 and a = 16 this gives 55 / 16 * 16 = 48, and 48 stays 48.
size_t roundUp(size_t n, size_t a) { return (n + a - 1) / a * a; }

size_t blockSize(const LightMotionSource& m)
{
    // This sum is what gets allocated, so it must count the same bytes per channel as the offset
    // steps in createLight.
    size_t n = sizeof(LightMotionBlock);
    for (const LightKeyChannel& c : m.channels)
        if (c.count > 0) n += sizeof(int32_t) + size_t(c.count) * 3 * sizeof(float);
    return n;
}

// Allocates the light (and its block), copies a default instance of T into
// it and writes the block when the source moves.
template <class T>
T* createLight(LightPool* pool, const LightMotionSource* motion)
{
    // Without a source, or with keys that do not change, the light is static: no block is added
    // and motion stays null.
    const bool animated = motion && LowLevelAnimTools<LightPosBase>::isAnimated(*motion);
    // The padding puts the block behind the object on a 16-byte boundary of the allocation.
    const size_t own = roundUp(sizeof(T), kBlockAlign);
    const size_t block = animated ? blockSize(*motion) : 0;
    const size_t total = own + block;
    void* mem = pool ? pool->allocate(total, unsigned(kBlockAlign)) : std::malloc(total);
    if (!mem) return nullptr;
    static const T prototype{};
    T* light = new (mem) T(prototype);
    if (!animated) return light;
    unsigned char* base = static_cast<unsigned char*>(mem) + own;
    LightMotionBlock header{};
    int32_t offset = int32_t(sizeof(LightMotionBlock));
    for (int32_t k = 0; k < 3; ++k) {
        header.offsets[k] = offset;
        const LightKeyChannel& c = motion->channels[k];
        // The offset is stored before this test, so an empty channel shares the start of the next
        // one. With 2, 0 and 1 keys and a 16-byte header the offsets are 16, 44 and 44, and the
        // size is 60.
        if (c.count <= 0) continue;
        LowLevelAnimTools<LightPosBase>::getChannel(*motion, k, base + offset);
        // The room is the source's, also when a single key was kept.
        offset += int32_t(sizeof(int32_t) + size_t(c.count) * 3 * sizeof(float));
    }
    header.size = offset;
    // The header goes in last because its offsets and size are known only after the loop.
    std::memcpy(base, &header, sizeof header);
    light->motion = reinterpret_cast<LightMotionBlock*>(base);
    light->flags |= LF_ANIMATED;
    return light;
}

}  // namespace

l_point* newPointLight(LightPool* pool, const LightMotionSource* m) { return createLight<l_point>(pool, m); }
l_fadepoint* newFadePointLight(LightPool* pool, const LightMotionSource* m)
{
    return createLight<l_fadepoint>(pool, m);
}
l_dpoint* newDirPointLight(LightPool* pool, const LightMotionSource* m) { return createLight<l_dpoint>(pool, m); }
l_fadedpoint* newFadeDirPointLight(LightPool* pool, const LightMotionSource* m)
{
    return createLight<l_fadedpoint>(pool, m);
}
l_spotf* newSpotLight(LightPool* pool, const LightMotionSource* m) { return createLight<l_spotf>(pool, m); }
l_parallel* newParallelLight(LightPool* pool, const LightMotionSource* m) { return createLight<l_parallel>(pool, m); }
l_sphere* newSphereLight(LightPool* pool, const LightMotionSource* m) { return createLight<l_sphere>(pool, m); }
LightAnimFilter* newLightAnimFilter(LightPool* pool, const LightMotionSource* m)
{
    return createLight<LightAnimFilter>(pool, m);
}
l_projector_lw* newProjectorLight(LightPool* pool, const LightMotionSource* m)
{
    return createLight<l_projector_lw>(pool, m);
}
l_lw* newPluginLight(LightPool* pool, const LightMotionSource* m) { return createLight<l_lw>(pool, m); }

LightAmbient* newAmbientLight(LightPool* pool)
{
    void* mem = pool ? pool->allocate(sizeof(LightAmbient), unsigned(kBlockAlign)) : std::malloc(sizeof(LightAmbient));
    if (!mem) return nullptr;
    static const LightAmbient prototype{};
    LightAmbient* l = new (mem) LightAmbient(prototype);
    l->flags = LF_CAST_SHADOWS;
    return l;
}

// No destructor runs. The motion block goes with the light because it lies in the same allocation;
// a light from a pool must not come here.
void freeHeapLight(Light* light) { std::free(light); }

// ---------------------------------------------------------------- key channels

bool allocateKeys(LightKeyChannel& channel, int32_t n)
{
    // Old keys are released first, so a channel can be refilled. The count is set only once the
    // memory exists, so it never promises keys that are not there.
    KeyArray::clear(channel);
    if (n <= 0) return true;
    channel.keys = static_cast<float*>(std::calloc(size_t(n) * 3, sizeof(float)));
    if (!channel.keys) return false;
    channel.count = n;
    return true;
}

void KeyArray::clear(LightKeyChannel& channel)
{
    std::free(channel.keys);
    channel.keys = nullptr;
    channel.count = 0;
}

bool fillChannelFrom4(LightMotionSource& source, int32_t r, const float* elements, int32_t n)
{
    if (r < 0 || r > 2) return false;
    LightKeyChannel& c = source.channels[r];
    if (!allocateKeys(c, n)) return false;
    // Packs four floats into three: element 2 is read from floats 8 to 10 and lands in keys 6 to
    // 8.
    for (int32_t i = 0; i < n; ++i) std::memcpy(c.keys + 3 * i, elements + 4 * i, 3 * sizeof(float));
    return true;
}

bool fillChannelFromTriples(LightMotionSource& source, int32_t r, const float* elements, int32_t n, int32_t which,
                            const Vec3f& offset)
{
    if (r < 0 || r > 2 || which < 0 || which > 2) return false;
    LightKeyChannel& c = source.channels[r];
    if (!allocateKeys(c, n)) return false;
    for (int32_t i = 0; i < n; ++i) {
        // An element is nine floats long. For i = 1 and which = 2 the source is floats 15 to 17,
        // written to keys 3 to 5.
        const float* e = elements + 9 * i + 3 * which;
        for (int k = 0; k < 3; ++k) c.keys[3 * i + k] = e[k] + (which == 2 ? offset[k] : 0.0f);
    }
    return true;
}

// ---------------------------------------------------------------- directions

void reflectAbout(const Vec3f& d, const Vec3f& n, Vec3f& out) { out = (2.0f * dot(d, n)) * n - d; }

float infiniteLightCosine(Light& light, const Vec3f& v, const Vec3f& point, float time)
{
    Vec3f d{0, 0, 0};
    if (!light.directionFrom(point, d, time)) return 0.0f;
    return dot(v, d);
}

float infiniteLightHighlight(Light& light, const Vec3f& viewpoint, const Vec3f& normal, const Vec3f& point,
                             float time)
{
    Vec3f d{0, 0, 0};
    if (!light.directionFrom(point, d, time)) return 0.0f;
    const Vec3f v = viewpoint - point;
    const float len = length(v);
    // The negated test also catches a NaN length, so the division below has a positive divisor.
    if (!(len > 0.0f)) return 0.0f;
    Vec3f r;
    reflectAbout(d, normal, r);
    return dot(v, r) / len;
}

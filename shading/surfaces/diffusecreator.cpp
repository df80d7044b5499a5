// Diffuse surfaces by model number.
#include "shading/surfaces/diffusecreator.h"

#include <new>

#include "core/samplechannels.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/textures/texture.h"

void SurfaceRetroDiffuse::shadeColor(RayContext& rc, Vec3f& c, void* extra)
{
    // The scope is keyed on the address of rc and must outlive the inner call: rc.directDiffuse
    // looks it up there and then weights the lights by the rough rule instead of the plain cosine.
    RetroDiffuseScope scope(rc, roughness);
    inner->shadeColor(rc, c, extra);
}

void SurfaceRetroDiffuse::fillSample(RayContext& rc, SampleChannels& out, void* extra)
{
    RetroDiffuseScope scope(rc, roughness);
    inner->fillSample(rc, out, extra);
}

void SurfaceDiffuseShaded::shadeColor(RayContext& rc, Vec3f& c, void*)
{
    if ((rc.flags & RC_INDIRECT_ONLY) && rc.weight > 0.0f) {
        c = Vec3f{0, 0, 0};
        return;
    }
    // Stays black when the surface's flags leave direct lights off, so the result is then black
    // whatever the texture gives.
    Vec3f light{0, 0, 0};
    if (flags & SF_DIRECT_LIGHTS) rc.directDiffuse(light);
    const Vec3f t = albedoAt(rc);
    c = Vec3f{light.x * t.x, light.y * t.y, light.z * t.z};
}

// The colour texture, or white where the flags turn textures off.
Vec3f SurfaceDiffuseShaded::albedoAt(RayContext& rc) const
{
    return (flags & SF_TEXTURES) ? textureColourAt(colour, rc) : Vec3f{1, 1, 1};
}

void SurfaceDiffuseShaded::fillSample(RayContext& rc, SampleChannels& out, void*)
{
    out.reset(1.0f);
    Vec3f albedo{1, 1, 1};
    Vec3f light{0, 0, 0};
    if (!(rc.flags & RC_INDIRECT_ONLY)) {
        // The surface's direct-light context bits apply to the light sum only; the caller's flags
        // are back before the texture is evaluated.
        const uint32_t saved = rc.flags;
        rc.flags |= flags & SF_DIRECT_LIGHT_CONTEXT;
        if (flags & SF_DIRECT_LIGHTS) rc.directDiffuse(light);
        rc.flags = saved;
        albedo = albedoAt(rc);
    }
    float* c0 = out.slot(0);
    float* c1 = out.slot(1);
    float* c2 = out.slot(2);
    for (int k = 0; k < 3; ++k) {
        c1[k] = albedo[k];
        c2[k] = light[k];
        // Slot 0 is the product of the two others: light 0.5 on albedo 0.4 gives 0.2. For an
        // indirect-only ray the albedo stays white and the light black, so slot 0 is black.
        c0[k] = light[k] * albedo[k];
    }
    out.setGeometry(sampleHitOf(rc));
}

// A missing texture counts as black, as does a mean of zero or less.
bool SurfaceDiffuseShaded::isBlack() { return !(colour && colour->meanValue() > 0.0f); }

namespace {

template <class T, class... A>
T* make(MultiAllocator<char>& pool, A&&... args)
{
    // Asks for at least 8-byte alignment, more only where T needs it. An exhausted pool gives null
    // and no constructor runs, so callers must test the result.
    void* m = pool.allocate(sizeof(T), alignof(T) > 8 ? unsigned(alignof(T)) : 8u);
    return m ? new (m) T(static_cast<A&&>(args)...) : nullptr;
}

// Model numbers of the table whose surfaces come with global illumination.
bool laterModel(int32_t m)
{
    static const int32_t known[] = {1000,  1001,  10000, 10002, 11000, 11010, 11100, 11101, 11110, 11111, 12000,
                                    12010, 12100, 12110, 20000, 20001, 20100, 20101, 21000, 21001, 21100, 21101,
                                    22000, 22001, 22200, 22201, 23000, 23001, 30000, 30001, 30100, 30101, 40000,
                                    40100, 40101, 40200, 40300, 40301, 41100, 41101};
    for (int32_t k : known)
        if (k == m) return true;
    return false;
}

void setError(std::string* error, const std::string& line)
{
    if (error) *error = line;
}

}  // namespace

Texture* DiffuseCreator::createConstant(int32_t selector)
{
    return make<t_color>(pool_, selector == 1 ? Rgba{0, 0, 0, 1} : Rgba{1, 1, 1, 1});
}

Surface* DiffuseCreator::createColored(Texture* colour, int32_t mode, uint32_t flags, std::string*)
{
    if (mode == 1) {
        // A luminous diffuse surface stays visible on caustic paths; it emits
        // from both sides when its material is double-sided.
        uint32_t f = SF_DEFAULT | SurfaceLightEmission::OnCausticPaths;
        if (flags & 0x20)
            f |= SurfaceLightEmission::TwoSided;
        return make<SurfaceLightEmission>(pool_, f, colour);
    }
    return make<SurfaceColored>(pool_, colour);
}

Surface* DiffuseCreator::createDiffuse(Texture* colour, const DiffuseSettings& settings, std::string* error)
{
    if (!colour) colour = createConstant(0);
    if (!colour) {
        setError(error, "!!! Out of memory for a diffuse surface");
        return nullptr;
    }
    const int32_t m = settings.model;
    Surface* s = nullptr;
    // Model 0 or 1 is built here, 10000 goes to the scene's GI models or fails with an error line
    // without them, and a number outside the table, such as 2, becomes the black surface.
    if (m == 0) {
        s = make<SurfaceDiffuseShaded>(pool_, colour);
    } else if (m == 1) {
        s = make<SurfaceDiffuseShadedCaustics>(pool_, colour);
    } else if (laterModel(m) && settings.giModels) {
        // Returns at once, since the GI models receive the default flags and set them on the
        // surface themselves; the null check and setFlags below serve only the surfaces made here.
        return settings.giModels->createDiffuse(pool_, colour, settings, defaultFlags_, error);
    } else if (laterModel(m)) {
        setError(error, "!!! Diffuse model " + std::to_string(m) + " is not available without a render scene");
        return nullptr;
    } else {
        s = make<s_black>(pool_);
    }
    if (!s) {
        setError(error, "!!! Out of memory for a diffuse surface");
        return nullptr;
    }
    s->setFlags(defaultFlags_, 2);
    return s;
}

#include "render/meshoptions.h"

#include <cstring>

#include "engine/rendersettings.h"
#include "render/gipasses.h"
#include "render/scene.h"

static_assert(sizeof(MeshOptionsRecord) == sizeof(RenderSettings::meshTransform),
              "the mesh options record is the render settings' mesh-transformation block");

MeshOptionsRecord meshOptionsOf(const RenderSettings& settings)
{
    MeshOptionsRecord r;
    std::memcpy(&r, settings.meshTransform, sizeof r);
    return r;
}

void storeMeshOptions(RenderSettings& settings, const MeshOptionsRecord& record)
{
    std::memcpy(settings.meshTransform, &record, sizeof record);
}

ShaderBuildSettings shaderBuildSettingsOf(const RenderSettings& settings, const Scene* scene)
{
    const MeshOptionsRecord mo = meshOptionsOf(settings);
    ShaderBuildSettings s;
    s.renderFlags = mo.overrideSurfaceFlags;
    s.overrideColour = Vec3f{mo.overrideColour[0], mo.overrideColour[1], mo.overrideColour[2]};
    s.wireColour = Vec3f{mo.wireColour[0], mo.wireColour[1], mo.wireColour[2]};
    s.wireWidth = mo.wireValue1;
    s.wireFade = mo.wireValue2;
    s.diffuse.occlusionColour = Vec3f{mo.occlusionColour[0], mo.occlusionColour[1], mo.occlusionColour[2]};
    s.diffuse.occlusionDistance = mo.occlusionDistance;
    s.diffuse.model = mo.diffuseModel;
    s.renderSettingsFlags = mo.surfaceFlags;
    s.meshSurfaceFlags = mo.surfaceFlags & 0xC000u;
    const SampleCountSettings& rays = settings.finalGather.rays;
    s.raySampling = AdaptiveSampleSettings{rays.minSamples, rays.maxSamples, rays.deviation};
    // The gathers of the surfaces built now shoot the rays the settings ask
    // for now: the scene's GI parts take them only when the render starts,
    // after the scene update has built its meshes.
    s.diffuse.ownGatherRays = true;
    s.diffuse.gatherRays = s.raySampling;
    s.textureFilterBias = settings.mipMapLevelShift;
    s.textureFilterMode = settings.mipMapMaxSamples;
    if (scene) {
        s.diffuse.giModels = giModelsOf(*scene);
        // Texture nodes load the files they name into the scene's shared
        // bitmaps (made on first use, which changes nothing else of the scene).
        s.bitmaps = const_cast<Scene*>(scene)->bitmaps();
    }
    return s;
}

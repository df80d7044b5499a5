// The global mesh options of the render settings ("meshesOptions"): the
// options with which meshes become object sets and are shaded (diffuse
// model, global surface flags, override colours and flags, ambient
// occlusion, preprocessing). They live in the render settings'
// mesh-transformation block, whose field order is the record below; the
// mesh conversion copies the block whole. The commands and the animated
// scene both compile mesh materials with what they say.
#pragma once

#include <cstdint>

#include "shading/nodes/shaderbuild.h"

class Scene;
struct RenderSettings;

struct MeshOptionsRecord {
    float wireColour[3];
    float overrideColour[3];
    uint32_t overrideSurfaceFlags;
    float occlusionColour[3];
    float occlusionDistance;
    int32_t diffuseModel;
    int32_t illuminateModel;
    float wireValue1;
    float wireValue2;
    uint32_t surfaceFlags;
    uint32_t bitFlags;
    uint32_t preprocessFlags;
    float duplicatePointTolerance;
};

// The record as the settings hold it, and back.
MeshOptionsRecord meshOptionsOf(const RenderSettings& settings);
void storeMeshOptions(RenderSettings& settings, const MeshOptionsRecord& record);

// What shader nodes compile with under these settings: the override
// surface flags as render flags, the override and wire colours, the
// diffuse model with its ambient occlusion, the global surface flags and
// the final-gather rays as the default blur sampling. With a render scene,
// also its GI diffuse models, so that a node's GI surface reads that scene's
// photon maps and irradiance cache.
ShaderBuildSettings shaderBuildSettingsOf(const RenderSettings& settings, const Scene* scene = nullptr);

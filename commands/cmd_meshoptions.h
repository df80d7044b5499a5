// The command "meshesOptions": the global options with which meshes become
// object sets and are shaded (diffuse model, global surface flags, override
// colours and flags, ambient occlusion, preprocessing). They live in the
// render settings' mesh-transformation block (render/meshoptions.h).
#pragma once

#include <cstdint>

#include "render/meshoptions.h"

class ZorvScriptParser;
struct RenderSettings;
struct ShaderBuildSettings;
class OsMeshConfig;

// The render settings of the parser's engine instance, or null.
RenderSettings* parserRenderSettings(ZorvScriptParser& parser);

// What shader nodes compile with under the render settings of the parser's
// instance (the defaults without one), with the GI
// diffuse models of the parser's render scene, so that a node's GI surface
// reads that scene's photon maps and irradiance cache.
ShaderBuildSettings shaderBuildSettingsOf(ZorvScriptParser& parser);
// A new mesh configuration (count 0) from the parser's render settings, the
// defaults without them; null when out of memory.
OsMeshConfig* meshConfigOf(ZorvScriptParser& parser);

// The surface flag word for the script's global surface flags: 0x4000 unless
// bit 1 (direct lights off), 0x8000 unless bit 2 (textures off), 0x100000
// with bit 4 (no side check of shadows).
uint32_t globalSurfaceFlagWord(int32_t flags);

int32_t cmdMeshesOptions(ZorvScriptParser& parser, int32_t number);

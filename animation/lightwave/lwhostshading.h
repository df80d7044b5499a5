// The running LightWave host as the evaluator of the engine's host
// textures, surfaces and blends.
#pragma once

#include "shading/surfaces/lwshading.h"
#include "shading/textures/lwtextures.h"

class LightWaveHostModule;

// Hands the host textures' evaluations to the host module, which takes the
// engine's records through its untyped interface.
class LwHostModuleEvaluator final : public LwHostEvaluator {
public:
    explicit LwHostModuleEvaluator(LightWaveHostModule* h) : host(h) {}
    bool evaluateNodes(void* nodes, LwNodeRecord& r, int32_t flags, int32_t samples, const double* input,
                       int32_t output, int32_t value, double out[4]) override;
    bool evaluateLayer(void* layer, LwTextureRecord& r, double out[4]) override;
    bool evaluateMaterial(void* nodes, LwNodeRecord& r, int32_t options, int32_t samples, double out[13]) override;
    LightWaveHostModule* host;
};

// The data area of a surface with shader plug-ins: the shader record the
// host fills for it (the template of every hit) and the host that runs them.
struct LwHostShaderArea {
    LightWaveHostModule* host = nullptr;
    LwShaderRecord record{};
    // Runs the host's shaders of `area` (an LwHostShaderArea) on `r`.
    static bool run(void* area, LwShaderRecord& r);
};

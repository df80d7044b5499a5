// What the engine asks of a running LightWave application. When the engine
// renders inside LightWave, the host puts a module of its own in the
// integration slot of the module table; zinstance::lightWavePortModule
// answers it once its link call accepted the engine's record sizes. Without
// it (always, outside LightWave) every LightWave path works from the scene
// and object files alone.
#pragma once

#include <cstdint>

#include "core/module.h"

class AnimSceneSeam;
class LightWaveCameraAdaptor;
class LightWavePluginHost;  // lights/lights_lw.h
class MeshExt;

// Records the host fills.
struct LwHostMotion {
    float position[3];
    float frame[3][3];
    float pivot[3];
};

class LightWaveHostModule : public module {
public:
    // The engine's record sizes; positive when the host accepts them.
    virtual int32_t link(const uint32_t* recordSizes, int32_t count) = 0;
    virtual int32_t version() const = 0;
    // The host's own text setting; non-empty when it supplies clips and
    // object geometry.
    virtual const char* setting() const = 0;

    // --- the scene
    virtual bool reloadScene() = 0;
    virtual bool hostReload() = 0;
    virtual void beforeFrame(AnimSceneSeam* scene) = 0;
    // The host's plug-in data store (searched before the scene's own).
    virtual void* pluginData() = 0;

    // --- items
    virtual int32_t buildsItem(uint64_t itemId) = 0;
    virtual bool itemVisible(uint64_t itemId) = 0;
    virtual uint32_t objectFlags(uint64_t itemId) = 0;
    virtual float dissolve(uint64_t itemId, double time) = 0;
    virtual bool itemMotion(uint64_t itemId, double time, LwHostMotion& out) = 0;
    virtual bool claimsCamera(uint64_t itemId, double time) = 0;
    // The adaptor of a camera item's plug-in, which the host keeps; null
    // when the item has none (a host without plug-in cameras).
    virtual LightWaveCameraAdaptor* cameraAdaptor(uint64_t /*itemId*/) { return nullptr; }
    // The values of a light or a camera at a time, into the caller's record.
    virtual bool lightValues(uint64_t itemId, double time, void* out) = 0;
    virtual bool cameraValues(uint64_t itemId, double time, void* out) = 0;

    // --- objects: the object's data for (item, time, flag), or null.
    virtual const void* objectData(uint64_t itemId, double time, uint32_t flag, uint64_t* size) = 0;

    // --- surfaces and texture layers
    virtual uint64_t surfaceId(const char* objectName, const char* surfaceName) = 0;
    virtual bool hasShaderPlugins(uint64_t surfaceId) = 0;
    virtual bool fillShaderData(uint64_t surfaceId, void* area, uint64_t size) = 0;
    // The layers of a channel and the time they were taken at.
    virtual const void* layerList(uint64_t itemId, uint64_t surfaceId, const char* channel, double* time) = 0;
    virtual void* procedural(int32_t layerIndex) = 0;
    virtual void* clipImage(const char* hostName, uint64_t clipId) = 0;
    // Sets the time a layer list evaluates at.
    virtual void setLayerListTime(const void* /*list*/, float /*time*/) {}
    // The procedural of a layer list's layer; null when it has none.
    virtual void* layerProcedural(const void* /*list*/, int32_t layerIndex) { return procedural(layerIndex); }

    // --- evaluations on the engine's shading records (the node, texture and
    // shader records the engine fills from a hit); false when the host does
    // not evaluate that kind or fails. `nodes` is the host's node list of
    // the surface, `layer` a procedural it handed out, `area` the data area
    // it filled for a surface with shader plug-ins.
    virtual bool evaluateNodes(void* /*nodes*/, void* /*nodeRecord*/, int32_t /*flags*/, int32_t /*samples*/,
                               const double* /*input*/, int32_t /*output*/, int32_t /*value*/, double* /*out4*/)
    {
        return false;
    }
    virtual bool evaluateLayer(void* /*layer*/, void* /*textureRecord*/, double* /*out4*/) { return false; }
    virtual bool evaluateMaterial(void* /*nodes*/, void* /*nodeRecord*/, int32_t /*options*/, int32_t /*samples*/,
                                  double* /*out13*/)
    {
        return false;
    }
    virtual bool runShaders(void* /*area*/, void* /*shaderRecord*/) { return false; }

    // --- shading: the engine's services for the host's evaluations
    virtual void setCoreTools(void* tools) = 0;
    // The host of the scene's light plug-ins; null when it runs none.
    virtual LightWavePluginHost* lightPluginHost() { return nullptr; }

    // --- events of the "lw" command
    virtual int32_t message(int32_t destination, int32_t value, int32_t parameter, const char* text) = 0;
};

// The host's adaptor of a LightWave camera item.
class LightWaveCameraAdaptor {
public:
    virtual ~LightWaveCameraAdaptor() = default;
    virtual void transform(double time, double position[3], double second[3], double rotation[9]) = 0;
    virtual void prepare(double time, void* record) = 0;
    virtual void* createInstance(int32_t frame, float time, double& filmWidth, double& filmHeight, double aspect) = 0;
    virtual void releaseInstance(void* instance) = 0;
    virtual int32_t evaluate(void* instance, double filmX, double filmY, double lensX, double lensY, double time,
                             double* ray) = 0;
};

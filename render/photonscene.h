// Photon tracing over the render scene: its trace tree, its groups' lights
// with the portal lists the cross links give them, the area picker of the
// shape-sampled emission and the view's camera; and the photon work's view
// of the render (threads, log, the user's break).
#pragma once

#include <cstdint>
#include <memory>

#include "gi/photoncontext.h"
#include "gi/photontracer.h"
#include "raytrace/scene/lightrecords.h"

class PhotonMaps;
class ProgressMeter;
class RenderView;
class Scene;

class ScenePhotonContext final : public PhotonContext {
public:
    explicit ScenePhotonContext(Scene& scene);
    ~ScenePhotonContext() override;
    EasyThreadsGroup* threadGroup() override;
    int threadCount() override;
    PGTextStream* log() override;
    uint32_t debugFlags() override;
    bool checkBreak() override;
    // The log's "*** Done N%" line (a negative fraction starts a new pass).
    void progress(double fraction) override;

private:
    Scene& scene_;
    std::unique_ptr<ProgressMeter> meter_;
};

class RenderPhotonScene final : public PhotonScene {
public:
    // The view gives the camera of camera tracing (null: none).
    RenderPhotonScene(Scene& scene, RenderView* view) : scene_(scene), view_(view) {}
    ~RenderPhotonScene() override;

    // Links the lights to the portals of the family's kind (global or
    // caustics portals), builds the area picker over the objects that take
    // part in the family's emission and makes sure the light table exists.
    bool prepare(uint32_t mode) override;
    // Drops the portal lists and the emitter pickers again.
    void release() override;

    void bindState(TraceState& state, int worker) override;
    const LightPowerTable& lightTable() override;
    const LightList* lights() override;
    int32_t randomSeedBase() override;
    const PhotonShapePicker* shapePicker() override { return withPicker_ ? &picker_ : nullptr; }
    bool photonShadowTest() override;
    bool cameraRegion(float& sx, float& sy, float& ox, float& oy) override;
    float cameraRay(float x, float y, TraceState& state, RayContextD& ray) override;

private:
    Scene& scene_;
    RenderView* view_;
    PhotonShapePicker picker_;
    bool withPicker_ = false;
    LightPowerTable empty_;
};

// The photon maps of a render scene (null without memory); tests and the
// statistics read them.
PhotonMaps* giPhotonMapsOf(const Scene& scene);

// The host application's plug-in camera: every ray comes from the camera
// item's plug-in through the host's camera adaptor (engine/lightwavehost.h).
//
// Conventions:
// - Image positions are pixels; film positions are centred on the film:
//   film x = (x / |width| - 0.5) x film width. A negative width mirrors x, a
//   positive height flips y (film y grows upwards).
// - The plug-in returns world positions; the camera shifts them by the eye
//   offset (the view's eye minus the item's position) and turns directions by
//   its axes (the item's rotation, rows normalised, then the view's axes).
// - Without an adaptor, or where the plug-in has no ray, there is no ray and
//   `filterSample` leaves the colour alone.
// - `release` gives the plug-in instance back to the adaptor.
#pragma once

#include <cstdint>

#include "cameras/cameras_reversible.h"
#include "geometry/mesh/meshshading.h"

class LightWaveCameraAdaptor;
class lens_filter;

class c_lightwave_act : public c_Reversible {
public:
    c_lightwave_act(int32_t width, int32_t height, LightWaveCameraAdaptor* adaptor, const lens_filter* lens);

    // Asks the adaptor for the item's place and a plug-in instance at the
    // frame and time; keeps the film size it answers.
    void setup(const Vec3f& eye, const Mat3f& viewAxes, int32_t frame, double time, double aspect);

    float generateRay(const CameraSample& sample, RayContext& rc) override;
    void filterSample(SampleChannels& sample, RayContext& rc) override;
    const lens_filter* lens() override;
    void release() override;

    // One evaluation into ray[18] (position, direction, three spare values,
    // a 3 x 3 colour matrix preset to identity); false without a ray.
    bool evaluate(float x, float y, float lensX, float lensY, double time, double ray[18]) const;

    Vec3f eyeOffset{0, 0, 0};
    Mat3f axes;
    float filmWidth = 0.0f, filmHeight = 0.0f;
    LightWaveCameraAdaptor* adaptor;
    void* instance = nullptr;
    const lens_filter* lensFilter;
};

// The camera node of a host camera item: builds a c_lightwave_act over the
// item's adaptor (not owned; may be null) with the view's eye, axes, size,
// pixel aspect and lens.
class MCameraLW : public MShaderNode {
public:
    MCameraLW(LightWaveCameraAdaptor* adaptor, int32_t frame, double time)
        : adaptor(adaptor), frame(frame), time(time)
    {
    }
    camera* buildCamera(ShaderBuildContext& ctx, MetaCamera& settings) override;
    MShaderNode* asCamera() override { return this; }

    LightWaveCameraAdaptor* adaptor;
    int32_t frame;
    double time;
};

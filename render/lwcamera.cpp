/*
 * Asks a host plug-in for rays and fits its answers to the view. buildCamera makes the camera and
 * calls setup, which stores the film size, axes and plug-in instance that evaluate relies on. Both
 * generateRay and filterSample go through evaluate: the first takes position and direction from
 * its 18 values, the second the colour matrix. release hands the instance back.
 */
#include "render/lwcamera.h"

#include <cmath>
#include <cstdlib>

#include "cameras/lensfilters.h"
#include "cameras/metacamera.h"
#include "core/samplechannels.h"
#include "engine/lightwavehost.h"
#include "geometry/raycontext.h"
#include "shading/nodes/shaderbuild.h"

c_lightwave_act::c_lightwave_act(int32_t w, int32_t h, LightWaveCameraAdaptor* a, const lens_filter* l)
    : c_Reversible(w, h), axes(Mat3f::identity()), adaptor(a), lensFilter(l)
{
}

void c_lightwave_act::setup(const Vec3f& eye, const Mat3f& viewAxes, int32_t frame, double time, double aspect)
{
    axes = viewAxes;
    if (!adaptor) return;
    double record[16] = {};
    adaptor->prepare(time, record);
    double position[3] = {0, 0, 0}, second[3] = {0, 0, 0};
    double rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    adaptor->transform(time, position, second, rotation);
    // Added later to the plug-in's world positions: an item at x 2 and an eye at x 5 give 3, so a
    // ray leaving the item's position leaves the eye instead.
    eyeOffset = eye - Vec3f{float(position[0]), float(position[1]), float(position[2])};
    Mat3f turn;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) turn.m[r][c] = float(rotation[3 * r + c]);
    turn.normalizeRows();
    axes.multiplyInto(turn, viewAxes);
    double fw = double(std::abs(width)), fh = double(std::abs(height));
    // The sizes go in as pixels and are read back afterwards, since the adaptor may answer with
    // the film's own size.
    instance = adaptor->createInstance(frame, float(time), fw, fh, aspect);
    filmWidth = float(fw);
    filmHeight = float(fh);
}

bool c_lightwave_act::evaluate(float x, float y, float lensX, float lensY, double time, double ray[18]) const
{
    if (!adaptor || width == 0 || height == 0) return false;
    const float w = float(std::abs(width)), h = float(std::abs(height));
    // Mirroring happens in pixels, before centring: with width -640 and x 0, x becomes 640 and the
    // film position +0.5 film widths instead of -0.5.
    if (width < 0) x = w - x;
    if (height > 0) y = h - y;
    const double fx = (double(x) / w - 0.5) * filmWidth;
    const double fy = (double(y) / h - 0.5) * filmHeight;
    for (int i = 0; i < 18; ++i) ray[i] = 0.0;
    // Ones at 9, 13 and 17 form the identity's diagonal, so a plug-in that writes no colour matrix
    // leaves the sample's colour unchanged.
    ray[9] = ray[13] = ray[17] = 1.0;
    return adaptor->evaluate(instance, fx, fy, lensX, lensY, time, ray) != 0;
}

namespace {
Vec3f vec(const double* v) { return Vec3f{float(v[0]), float(v[1]), float(v[2])}; }
}  // namespace

float c_lightwave_act::generateRay(const CameraSample& sample, RayContext& rc)
{
    const double time = rc.traceState ? rc.traceState->time : 0.0;
    double ray[18];
    if (!evaluate(sample.x, sample.y, sample.lensX, sample.lensY, time, ray)) return 0.0f;
    rc.origin = vec(ray) + eyeOffset;
    rc.direction = vec(ray + 3);
    axes.transformRow(rc.direction);
    if (rc.flags & RC_DIFFERENTIALS) {
        // One pixel's change of origin and direction, towards the side where
        // the plug-in answers; an axis where neither does keeps what it had.
        RayDifferentials& diff = *rc.differentials();
        const auto along = [&](float dx, float dy, Vec3f& dP, Vec3f& dD) {
            for (float s = 1.0f; s >= -1.0f; s -= 2.0f) {
                double next[18];
                if (!evaluate(sample.x + s * dx, sample.y + s * dy, sample.lensX, sample.lensY, time, next)) continue;
                Vec3f d = vec(next + 3);
                axes.transformRow(d);
                // Dividing by s turns a backward step into a forward change: an origin at x 4 here
                // and 3 one pixel back gives -1 / -1 = 1.
                dP = (vec(next) + eyeOffset - rc.origin) / s;
                dD = (d - rc.direction) / s;
                return;
            }
        };
        along(1.0f, 0.0f, diff.dPdx, diff.dDdx);
        along(0.0f, 1.0f, diff.dPdy, diff.dDdy);
    }
    return 1.0f;
}

void c_lightwave_act::filterSample(SampleChannels& sample, RayContext& rc)
{
    if (!rc.traceState) return;
    const float* at = rc.traceState->imageSample;
    double ray[18];
    if (!evaluate(at[0], at[1], at[2], at[3], rc.traceState->time, ray)) return;
    // A copy, because the loop overwrites the channels while later rows still need the incoming
    // ones.
    const double c[3] = {sample.colour[0], sample.colour[1], sample.colour[2]};
    for (int r = 0; r < 3; ++r)
        sample.colour[r] = float(ray[9 + 3 * r] * c[0] + ray[10 + 3 * r] * c[1] + ray[11 + 3 * r] * c[2]);
}

const lens_filter* c_lightwave_act::lens() { return lensFilter ? lensFilter : pinholeLens(); }

void c_lightwave_act::release()
{
    if (adaptor && instance) adaptor->releaseInstance(instance);
    // Cleared so that a second release does not hand back the same instance again.
    instance = nullptr;
    c_Reversible::release();
}

camera* MCameraLW::buildCamera(ShaderBuildContext& ctx, MetaCamera& settings)
{
    if (!ctx.pool) return nullptr;
    const CameraBuildContext lensContext{ctx.pool, nullptr};
    const lens_filter* lens = settings.createLens(lensContext);
    auto* cam = ctx.make<c_lightwave_act>(settings.mirrorX * settings.fullWidth, settings.mirrorY * settings.fullHeight,
                                          adaptor, lens);
    if (cam) cam->setup(settings.eye, settings.axes, frame, time, settings.pixelAspect);
    return cam;
}

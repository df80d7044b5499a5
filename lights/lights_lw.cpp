// The projector and the plug-in light of LightWave scenes.
#include "lights/lights_lw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "shading/surfaces/surface.h"
#include "shading/textures/texture.h"

namespace {

// Two lights get their values in different ways: the projector looks up an image by perspective
// division along its axes, and the plug-in light turns a host's records of doubles into engine
// light and photons. The projector's value, density and sampling all rest on the same unit axes
// and projectionScale, so a change to one must be carried through the others. The plug-in light
// needs initPlugin before use and release at the end; in between, render threads share its
// instance but write to separate parts of the sample buffer. Path vertices without a trace state
// are evaluated at time 0.5.
float vertexTime(const p_ver& v) { return v.ray.traceState ? v.ray.traceState->time : 0.5f; }

// The fallback covers zero, infinite and NaN lengths. The plug-in light passes a zero fallback and
// tests for it to drop samples without a usable direction.
Vec3f unitOr(const Vec3f& v, const Vec3f& fallback)
{
    const float len = length(v);
    return len > 0.0f && std::isfinite(len) ? v / len : fallback;
}

// More samples than this per call would only cost memory: the buffer holds
// this many per thread at most.
constexpr int32_t kMaxPluginSamples = 4096;

}  // namespace

// ---------------------------------------------------------------- projector

void l_projector_lw::initProjector(const Vec3f& pos, const Mat3f& axes, Bitmap* picture, float coneAngle,
                                   const Vec3f& colour)
{
    initPoint(pos, colour);
    orientation = axes;
    orientation.normalizeRows();
    image = picture;
    coneIntensity = meanIntensity() * (0.5f - 0.5f * std::cos(coneAngle / 2.0f));
    const float t = std::tan(coneAngle);
    // At 45 degrees the tangent is 1 and the scale 0.5, so a point 45 degrees off the axis lands
    // on the image edge: 1 * 0.5 + 0.5 = 1. A zero or negative tangent gives scale 0, which makes
    // sampleNext and directionDensity return 0.
    projectionScale = t > 0.0f && std::isfinite(t) ? 0.5f / t : 0.0f;
}

Mat3f l_projector_lw::unitAxesAt(float time)
{
    Mat3f m;
    orientationAt(m, time);
    // The callers read dot products with these rows as cosines, which holds only for unit rows.
    m.normalizeRows();
    return m;
}

Vec3f l_projector_lw::projectorValue(const Vec3f& L, const Mat3f& axes) const
{
    const float c = -dot(L, axes.row(2));
    // Points behind the light or level with it are dark. The negated test also catches NaN and
    // keeps the divisions below away from zero.
    if (!(c > 0.0f) || !image) return Vec3f{0, 0, 0};
    // With scale 0.5, a point 0.5 to the right and 1 ahead of the light has c = 0.894, so s =
    // 0.447 * 0.5 / 0.894 + 0.5 = 0.75. The signs of s and t differ: s grows to the right, t grows
    // downward.
    const float s = -dot(L, axes.row(0)) * projectionScale / c + 0.5f;
    const float t = dot(L, axes.row(1)) * projectionScale / c + 0.5f;
    // The open square only: the border and beyond stay dark, the image's
    // tiling never repeats it around the cone.
    if (!(s > 0.0f && s < 1.0f && t > 0.0f && t < 1.0f)) return Vec3f{0, 0, 0};
    const rgb p = image->sampleRGB(s, t);
    return Vec3f{p.r, p.g, p.b};
}

void l_projector_lw::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    RayContextD shadow;
    startShadowContext(shadow, rc);
    aimShadowRay(shadow.rc);
    const Vec3f& L = shadow.rc.direction;
    Vec3f w{0, 0, 0};
    lobe.weight(rc, L, w);
    // The cheap tests come first: a direction the lobe ignores skips the image lookup, and a black
    // image point skips the shadow work.
    if (!(mean3(w) > 0.0f)) return;
    const float time = rc.traceState ? rc.traceState->time : 0.5f;
    Mat3f axes = unitAxesAt(time);
    // The axes go through the placement on the trace state, so that a projector in an instanced
    // group turns its picture with the instance.
    for (int i = 0; i < 3; ++i) axes.setRow(i, placedDirection(rc.traceState, axes.row(i)));
    const Vec3f value = projectorValue(L, axes);
    if (!(mean3(value) > 0.0f)) return;
    w = Vec3f{w.x * value.x, w.y * value.y, w.z * value.z};
    applyColorAndShadow(shadow.rc, w);
    colour = w;
}

// Being negative, it is left out of LightInstanceGroup::power, which adds positive records only.
void l_projector_lw::power(LightPowerRecord& rec) { rec.power = -coneIntensity; }

void l_projector_lw::evaluate(p_ver& v)
{
    // The vertex direction leaves the light; the light's colour scales the
    // image as it does in illuminate.
    const Vec3f value = projectorValue(-v.ray.direction, unitAxesAt(vertexTime(v)));
    const Vec3f c = (flags & LF_COLOR_TEXTURED) ? Vec3f{colorMean, colorMean, colorMean} : color;
    v.colour = kPi * Vec3f{value.x * c.x, value.y * c.y, value.z * c.z};
}

// The light is a single point, so the start has density 1 and no random draw; the direction is
// left to sampleNext.
float l_projector_lw::beginSubpath(p_ver& v)
{
    positionAt(v.ray.origin, vertexTime(v));
    v.element = this;
    return 1.0f;
}

float l_projector_lw::directionDensity(p_ver& v)
{
    const float c = dot(v.ray.direction, unitAxesAt(vertexTime(v)).row(2));
    if (!(c > 0.0f)) return 0.0f;
    // Directions are spread evenly over a unit square at distance projectionScale. The square's
    // density of 1 becomes distance squared over cosine per solid angle, and with distance = scale
    // / c that is scale^2 / c^3. On the axis with scale 0.5 it is 0.25.
    return projectionScale * projectionScale / (c * c * c);
}

float l_projector_lw::sampleNext(p_ver& v)
{
    if (!v.ray.traceState || !(projectionScale > 0.0f)) return 0.0f;
    RanmarGenerator& g = v.ray.traceState->generator;
    const float u1 = g.next();
    const float u2 = g.next();
    // A point on that unit square; projectorValue maps the resulting direction back to s = u1 and
    // t = 1 - u2, so the image is sampled evenly.
    const Vec3f q{u1 - 0.5f, u2 - 0.5f, projectionScale};
    const float len = length(q);
    const Mat3f axes = unitAxesAt(vertexTime(v));
    v.ray.direction = (q.x * axes.row(0) + q.y * axes.row(1) + q.z * axes.row(2)) / len;
    // Equals directionDensity for this direction, as c = scale / len. For q = (0.25, 0, 0.5), len
    // is 0.559 and both give about 0.349.
    return len * len * len / projectionScale;
}

// ---------------------------------------------------------------- plug-in light

void l_lw::initPlugin(LightWavePluginHost* h, const Vec3f& pos, const Mat3f& rotation, const Vec3f& colour,
                      float photonShare, double time, const void* pluginData, uint8_t falloff,
                      const double params[3], float range, int32_t samples, int32_t threads, uint64_t item)
{
    initPoint(pos, colour);
    host = h;
    share = photonShare;
    falloffType = falloff <= 3 ? falloff : 0;
    sampleCount = samples;
    falloffRange = range;
    // Cleared before the early returns, so a failed start leaves a dark light that release can
    // still handle. Old pointers are overwritten, not freed, so release must precede a second
    // initialisation.
    instance = nullptr;
    sampleBuffer = nullptr;
    samplesPerThread = threadCount = 0;
    if (!host) return;
    instance = host->createInstance(pluginData, time);
    if (!instance) return;
    // The three parameters go to slots 0, 1 and 3: {5, 6, 7} becomes {5, 6, 0, 7, 1}.
    evalParams[0] = params ? params[0] : 0.0;
    evalParams[1] = params ? params[1] : 0.0;
    evalParams[2] = 0.0;
    evalParams[3] = params ? params[2] : 0.0;
    evalParams[4] = 1.0;
    std::memset(&access, 0, sizeof access);
    access.item = item;
    access.time = time;
    Vec3f p;
    // Taken once at time 0.5, so the plug-in sees one fixed position for all its samples.
    positionAt(p, 0.5f);
    access.position[0] = p.x, access.position[1] = p.y, access.position[2] = p.z;
    Mat3f inverse;
    // A singular or NaN matrix has no usable inverse; the plug-in then gets the identity as
    // inverse transpose.
    const bool invertible = std::fabs(rotation.inverse(inverse)) > 0.0f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            access.rotation[3 * r + c] = rotation.m[r][c];
            // (R^-1)^T at (r, c) is R^-1 at (c, r).
            access.inverseTranspose[3 * r + c] = invertible ? inverse.m[c][r] : (r == c ? 1.0 : 0.0);
        }
    const uint32_t caps = host->initialise(instance, evalParams, &access, share);
    threadCount = std::max(1, threads);
    // A count of 0 becomes 1 and 10000 becomes 4096. samplesFor keeps to this bound, so a thread
    // cannot run past its part of the buffer.
    samplesPerThread = std::min(kMaxPluginSamples, std::max(1, sampleCount));
    const size_t doubles = size_t(threadCount) * size_t(samplesPerThread) * kLwLightSampleDoubles;
    sampleBuffer = static_cast<double*>(std::calloc(doubles, sizeof(double)));
    // Only the thread count is cleared: illuminate then finds every thread out of range and
    // allocates a buffer per call, so the light still works.
    if (!sampleBuffer) threadCount = 0;
    if (caps & LightWavePluginHost::lwNoPhotons) share = 0.0f;
    // The mask has two bits and either one is enough. Type 0 makes undoFalloff leave the intensity
    // alone.
    if (caps & LightWavePluginHost::lwOwnFalloff) falloffType = 0;
}

bool l_lw::undoFalloff(uint8_t type, double range, double d, double& intensity)
{
    if (type == 0) return true;
    // The falloff filters multiply by 1 - d / range, range / d and
    // (range / d)^2 (its range^2 in the colour): each is divided out here.
    // Where that factor is 0 or infinite the sample has no finite value.
    if (!(range > 0.0) || !(d >= 0.0)) return false;
    if (type != 1 && d == 0.0) return false;
    // With range 10 and intensity 3: type 1 at distance 4 gives 3 / 0.6 = 5; at distance 5, type 2
    // gives 3 * 0.5 = 1.5 and type 3 gives 3 * 0.25 = 0.75.
    switch (type) {
    case 1: {
        const double f = 1.0 - d / range;
        if (!(f > 0.0)) return false;
        intensity /= f;
        break;
    }
    case 2: intensity *= d / range; break;
    case 3: intensity *= (d / range) * (d / range); break;
    default: return true;
    }
    return std::isfinite(intensity);
}

int32_t l_lw::samplesFor(float weight, float u) const
{
    // Adding u before truncating rounds at random, so the fraction survives on average: 10 samples
    // at weight 0.25 make 2.5, giving 2 for u = 0.3 and 3 for u = 0.7.
    const double n = double(sampleCount) * double(std::min(weight, 1.0f)) + double(u);
    // The limit is applied while still a double, because converting a value too large for int32_t
    // is undefined. At least one sample is always asked for.
    const int32_t k = n >= 1.0 ? int32_t(std::min(n, double(kMaxPluginSamples))) : 1;
    return std::min(k, std::max(1, samplesPerThread));
}

void l_lw::illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& colour)
{
    colour = Vec3f{0, 0, 0};
    if (!host || !instance || samplesPerThread <= 0) return;
    // The hit is written to a copy, since other threads read the shared record at the same time.
    LwLightAccess call = access;
    const float u = rc.traceState ? rc.traceState->generator.next() : 0.0f;
    const int32_t n = samplesFor(rc.weight, u);
    const int32_t mode = rc.weight == 0.0f ? 3 : 2;
    call.hitPoint[0] = rc.point.x, call.hitPoint[1] = rc.point.y, call.hitPoint[2] = rc.point.z;
    call.hitNormal[0] = rc.workingNormal.x, call.hitNormal[1] = rc.workingNormal.y;
    call.hitNormal[2] = rc.workingNormal.z;
    // A thread outside the render's count (a caller with its own workers)
    // gets a buffer of its own for the call rather than another's part.
    const int32_t thread = rc.traceState ? rc.traceState->threadIndex : 0;
    std::unique_ptr<double[]> own;
    double* buffer;
    if (thread >= 0 && thread < threadCount) {
        // Thread 2 with 16 samples per thread starts at double 2 * 16 * 11 = 352.
        buffer = sampleBuffer + size_t(thread) * size_t(samplesPerThread) * kLwLightSampleDoubles;
    } else {
        own.reset(new (std::nothrow) double[size_t(n) * kLwLightSampleDoubles]);
        if (!own) return;
        buffer = own.get();
    }
    // The host's answer is capped at n, so records beyond those requested are never read; a
    // negative answer skips the loop.
    const int32_t m = std::min(n, host->evaluate(instance, &call, mode, n, buffer));
    Vec3f sum{0, 0, 0};
    for (int32_t i = 0; i < m; ++i) {
        const double* s = buffer + size_t(i) * kLwLightSampleDoubles;
        double intensity = s[3];
        const double distance = s[7];
        // A sample the plug-in could not place (no distance) or whose
        // intensity is not a finite positive value gives no light.
        if (!(distance >= 0.0) || !undoFalloff(falloffType, falloffRange, distance, intensity) ||
            !(intensity > 0.0) || !std::isfinite(intensity))
            continue;
        RayContextD shadow;
        startShadowContext(shadow, rc);
        // The plug-in's direction leaves the light, while the lobe and the shadow ray need the one
        // towards it.
        const Vec3f L = unitOr(Vec3f{float(-s[4]), float(-s[5]), float(-s[6])}, Vec3f{0, 0, 0});
        if (!(dot(L, L) > 0.0f)) continue;
        shadow.rc.direction = L;
        // The ray ends at the light, so that objects behind it cast no shadow here.
        shadow.rc.t = distance < double(RAY_FAR) ? float(distance) : RAY_FAR;
        Vec3f w{0, 0, 0};
        lobe.weight(rc, L, w);
        const float k = float(intensity);
        w = Vec3f{w.x * float(s[0]) * k, w.y * float(s[1]) * k, w.z * float(s[2]) * k};
        if (!(mean3(w) > 0.0f)) continue;
        applyColorAndShadow(shadow.rc, w);
        sum += w;
    }
    // The samples are summed without dividing by their number; the host was told n in the call.
    colour = sum;
}

void l_lw::power(LightPowerRecord& rec) { rec.power = 0.0f; }

float l_lw::photonShare() { return share; }

int32_t l_lw::emitPhotons(int32_t count, LightPhoton* out)
{
    if (!(share > 0.0f) || !host || !instance || count <= 0 || !out) return 0;
    // The host's records for a count the address space can hold (a 32-bit
    // size would wrap first); fewer photons are fine, the caller's array
    // holds at least as many.
    constexpr size_t kMaxRecords = std::numeric_limits<size_t>::max() / (sizeof(double) * kLwPhotonDoubles);
    // With a 32-bit size the limit is 53687091 records of 80 bytes; with a 64-bit size no int32_t
    // count reaches it.
    if (size_t(count) > kMaxRecords) count = int32_t(kMaxRecords);
    std::unique_ptr<double[]> records(new (std::nothrow) double[size_t(count) * kLwPhotonDoubles]);
    if (!records) return 0;
    const int32_t n = std::min(count, host->emitPhotons(instance, count, records.get()));
    // No texture is looked up for photons, so a textured colour is replaced by its mean, as in the
    // projector's evaluate.
    const Vec3f c = (flags & LF_COLOR_TEXTURED) ? Vec3f{colorMean, colorMean, colorMean} : color;
    int32_t written = 0;
    for (int32_t i = 0; i < n; ++i) {
        const double* r = records.get() + size_t(i) * kLwPhotonDoubles;
        // With share 0.5 and scale 4, a power of 1 and a colour of 0.8 give 1.6. The direction is
        // passed on as the plug-in wrote it, without normalising.
        const float k = share * float(r[3]);
        LightPhoton& p = out[written];
        p.power = Vec3f{float(r[0]) * k * c.x, float(r[1]) * k * c.y, float(r[2]) * k * c.z};
        p.direction = Vec3f{float(r[4]), float(r[5]), float(r[6])};
        p.position = Vec3f{float(r[7]), float(r[8]), float(r[9])};
        ++written;
    }
    return written;
}

void l_lw::release(void*)
{
    // The host is not owned and survives. The cleared pointers make a second call harmless and let
    // illuminate and emitPhotons return early.
    if (host && instance) host->destroy(instance);
    instance = nullptr;
    std::free(sampleBuffer);
    sampleBuffer = nullptr;
    samplesPerThread = threadCount = 0;
}

int32_t l_lw::kind() { return 0; }

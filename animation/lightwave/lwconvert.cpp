// Light and camera items into the engine's lights and the render view's
// camera, evaluated at the scene time of each update.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "animation/lightwave/animscenelw.h"
#include "animation/lightwave/lwitems.h"
#include "animation/lightwave/lwo2records.h"
#include "animation/lightwave/lwplugindata.h"
#include "cameras/metacamera.h"
#include "core/pool.h"
#include "core/threads.h"
#include "core/cextfs.h"
#include "core/sharedholder.h"
#include "core/textstream.h"
#include "engine/lightwavehost.h"
#include "engine/rendersettings.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"
#include "geometry/shapes/planar.h"
#include "geometry/shapes/quadrics.h"
#include "shading/environment/blends.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/textures/texture.h"
#include "lights/ies.h"
#include "lights/lights_create.h"
#include "lights/lights_filters.h"
#include "lights/lights_simple.h"
#include "lights/lights_area.h"
#include "lights/lights_lw.h"
#include "raytrace/scene/objectholder.h"
#include "render/lwcamera.h"
#include "render/renderview.h"
#include "render/scene.h"

namespace {

constexpr double kSphereSr = 12.566370614359172;
constexpr float kSphereF = float(kSphereSr);

float valueOf(const Envelope* e, float time, float byDefault) { return e ? e->evaluate(time, byDefault) : byDefault; }

}  // namespace

void AnimLwLight::evaluateParams(LwLightParams& p) const
{
    const AnimScene* s = scene();
    const float t = s ? s->time : 0.0f;
    p.intensity = valueOf(intensity, t, 1.0f);
    p.range = valueOf(range, t, 1.0f);
    p.coneAngle = valueOf(cone, t, 0.0f);
    if (lightType == 101) p.coneAngle *= 0.5;
    p.edgeAngle = valueOf(edge, t, 0.0f);
    float rgb[3] = {1, 1, 1};
    if (color) color->evaluateVector(t, rgb);
    p.colour = Vec3f{rgb[0], rgb[1], rgb[2]} * float(p.intensity);
    p.type = lightType;
    p.falloff = falloffType;
    p.shadowType = shadowType;
    p.item = itemId;
    // A projector projects its clip's image once the clip is loaded; until
    // then (or when it fails to load) it is a spot light.
    auto* image = projectionClip ? dynamic_cast<Bitmap*>(projectionClip->image.targetObject()) : nullptr;
    p.projection = image && image->hasPixels() ? image : nullptr;
    p.photometricFile = lightFile.c_str();
}

bool AnimLwLight::buildGeometry(AnimUpdateContext& context) { return buildEngineObject(context); }

bool AnimLwLight::buildEngineObject(AnimUpdateContext& context)
{
    state |= stateBuilt;
    if (!isEnabled()) return true;
    context.notifyChange(17);
    const Vec3f position = context.position;
    const std::string groupName = "l:" + lwItemName(itemId).substr(3) + "/" + sourceName.c_str();
    ObjectHolder* group = groupFor(context, groupName.c_str(), false, false);
    if (!group) return true;
    setGroup(group);
    group->clear();
    LwLightParams p;
    evaluateParams(p);
    AnimSceneLW* lw = lwScene();
    if (lw) {
        float rgb[3] = {p.colour.x, p.colour.y, p.colour.z};
        lw->toneMapLightColour(rgb, p.intensity);
        p.colour = Vec3f{rgb[0], rgb[1], rgb[2]};
    }
    Light* light = convertLight(p, group->shapeStore, position, context.frame, lwScene(), group);
    if (!light) return true;
    AnimSceneLW* s = lwScene();
    // Photon multipliers of the item's plug-in data.
    float number = 1, power = 1;
    if (s)
        if (auto* block = dynamic_cast<XPhotonMultiplier*>(s->findPluginData(itemId, 4))) {
            number = float(block->number.value);
            power = float(block->power.value);
        }
    light = wrapPhotons(light, group->shapeStore, number, power, s && (s->lwFlags & 0x4000));
    light->setShadows(p.shadowType != 0);
    LightInfo* info = group->addLight(light);
    if (s) s->setLightOfItem(uint32_t(itemId & 0x0FFFFFFF), light);
    if (info) group->addLinkId(info, objectName());
    group->update(false);
    return true;
}

Light* AnimLwLight::wrapPhotons(Light* light, LightFilterPool& pool, float number, float power, bool fakeEmitter)
{
    if (fakeEmitter && !light->hasPower()) {
        if (Light* w = newFakePhotonEmitter(&pool, light, number)) light = w;
        number = 1;
    }
    if (number != 1 || power != 1)
        if (Light* w = newPhotonMultiplier(&pool, light, number, power)) light = w;
    return light;
}

namespace {

constexpr float kPiF = 3.14159265f;
// A photometric light's colour is divided by this before it tints the
// candela table.
constexpr float kIesColourScale = 3.5611174f;

// The emitting shape of a shown area light, in its group's pool.
struct VisibleArea {
    Shape* shape = nullptr;
    float area = 0.0f;
};

// The shape of an area light of the item's frame: a sphere of the light's
// size, a rectangle of its first two axes, or a soft spot's square. No
// shape when it would have no area.
VisibleArea areaShape(const LwLightParams& p, ObjectHolder& group, const Vec3f& position, const Mat3f& frame,
                      uint32_t flags)
{
    VisibleArea out;
    switch (p.type) {
    case 101: {
        const float r = float(p.coneAngle);
        if (!(r > 0) || !std::isfinite(r)) return out;
        sh_sphere* s = poolConstruct<sh_sphere>(group.shapeStore);
        if (!s) return out;
        s->set(position, r);
        out.shape = s;
        out.area = float(kSphereSr) * r * r;
        return out;
    }
    case 2:
    case 4: {
        Vec3f u = frame.row(0), v = frame.row(1);
        if (p.type == 2) {
            const double side = 2 * p.range * std::tan(p.edgeAngle);
            if (!(side > 0) || !std::isfinite(side)) return out;
            Mat3f axes = frame;
            axes.normalizeRows();
            u = axes.row(0) * float(side);
            v = axes.row(1) * float(side);
        }
        const float area = length(u) * length(v);
        if (!(area > 0) || !std::isfinite(area)) return out;
        // Seen from the front (along the third axis) only, unless the scene
        // asks for two-sided rectangles.
        sh_rectangle* r = p.type == 4 && (flags & AnimSceneLW::lwDoubleSidedArea)
                              ? poolConstruct<sh_rectangle>(group.shapeStore)
                              : poolConstruct<sh_rectangle_ss>(group.shapeStore);
        if (!r) return out;
        out.area = area;
        r->set(position - u * 0.5f - v * 0.5f, v, u, 0);
        out.shape = r;
        return out;
    }
    default: return out;
    }
}

// What a soft spot's square emits: the colour per area inside the spot's
// cone, black outside it.
Texture* spotConeEmission(const LwLightParams& p, MultiAllocator<char>& pool, const Vec3f& radiance)
{
    Texture* t = poolConstruct<t_color>(pool, Rgba{radiance.x, radiance.y, radiance.z, 1.0f});
    return t ? poolConstruct<TextureNormalSpotCone>(pool, t, float(p.coneAngle - p.edgeAngle * 0.5),
                                                   float(p.coneAngle))
             : nullptr;
}

// The emitters of the area build; null for a shape of no area (it would
// emit an infinite radiance) or a type without one. A soft spot emits
// `emission` when given (the shown square's texture), else its own.
Light* areaEmitter(const LwLightParams& p, LightPool& pool, const Vec3f& position, const Mat3f& frame,
                   Vec3f colour, uint32_t flags, const VisibleArea* shown = nullptr, Texture* emission = nullptr)
{
    const bool twoSided = (flags & AnimSceneLW::lwDoubleSidedArea) != 0;
    const AdaptiveRectSampling sampling;
    if (shown && (flags & AnimSceneLW::lwShapeLights)) {
        // The shown shape itself emits, sampled by its area.
        const float scale = p.type == 101 ? 2.0f : 1.0f;
        LightShapeBase* l = newShapeLight(&pool);
        if (l && l->bindShape(shown->shape, colour * (scale / shown->area), AdaptiveSampleSettings{100, 100, 0.0f}))
            return l;
        return nullptr;
    }
    switch (p.type) {
    case 2: {
        // A square of side 2 x range x tan(edge) across the spot's axis.
        const double side = 2 * p.range * std::tan(p.edgeAngle);
        if (!(side > 0) || !std::isfinite(side)) return nullptr;
        Mat3f axes = frame;
        axes.normalizeRows();
        const Vec3f u = axes.row(0) * float(side * 0.5), v = axes.row(1) * float(side * 0.5);
        l_adaptive_cone* l = newRectangleConeLight(&pool);
        if (!l) return nullptr;
        const Vec3f radiance = colour / float(side * side);
        // The corners in this order make the square emit along the spot's
        // axis (the quad's normal is (c2 - c0) x (c1 - c0)), the side its
        // shown shape faces.
        l->initQuadCone(nullptr, position - u - v, position - u + v, position + u - v, position + u + v,
                        radiance, sampling, twoSided, float(p.coneAngle));
        l->coneAxis = axes.row(2);
        if (!emission) emission = spotConeEmission(p, pool, radiance);
        if (!emission) return nullptr;
        l->setColorTexture(emission);
        return l;
    }
    case 3: {
        const Vec3f half = frame.row(2) * 0.5f;
        if (!(length(half) > 0)) return nullptr;
        l_linadaptive* l = newLineLight(&pool);
        if (l) l->initLine(position, half, colour, sampling);
        return l;
    }
    case 4: {
        const float w = length(frame.row(0)), h = length(frame.row(1));
        const float area = w * h;
        if (!(area > 0) || !std::isfinite(area)) return nullptr;
        l_adaptive* l = newRectangleLight(&pool);
        if (l) l->initRect(nullptr, position, frame, w, h, colour / area, sampling, twoSided);
        return l;
    }
    case 101: {
        // A sphere of no size would emit an infinite radiance as well.
        const double r = p.coneAngle;
        if (!(r > 0) || !std::isfinite(r)) return nullptr;
        LightMotionSource motion;
        l_sphere* l = newSphereLight(&pool, &motion);
        if (!l) return nullptr;
        const Vec3f radiance = colour * (2.0f / float(kSphereSr * r * r));
        const AdaptiveSampleSettings samples{100, 100, 0.0f};
        l->initSphere(position, float(r), radiance, samples);
        return l;
    }
    default: return nullptr;
    }
}

// The area build. Only inverse-square falloff gives an emitter per unit
// solid angle (colour x pi); the scene may then also show its shape in the
// group as an emitting surface, and let that shape be the light itself.
Light* areaBuild(const LwLightParams& p, LightPool& pool, const Vec3f& position, const Mat3f& frame,
                 const Vec3f& colour, uint32_t flags, ObjectHolder* group)
{
    if (p.falloff != 3) return areaEmitter(p, pool, position, frame, colour, flags);
    const bool show = group && (flags & AnimSceneLW::lwShowAreaLights);
    const bool unseenByRays = (flags & AnimSceneLW::lwAreaUnseenByRays) != 0;
    const Vec3f lit = colour * kPiF;
    VisibleArea shown;
    Texture* shownTexture = nullptr;
    if (show) shown = areaShape(p, *group, position, frame, flags);
    if (shown.shape) {
        MultiAllocator<char>& store = group->shapeStore;
        const Vec3f e = lit * ((p.type == 101 ? 2.0f : 1.0f) / shown.area);
        Texture* t = p.type == 2 ? spotConeEmission(p, store, e)
                                 : poolConstruct<t_color>(store, Rgba{e.x, e.y, e.z, 1.0f});
        shownTexture = t;
        SurfaceLightEmission* emit = t ? poolConstruct<SurfaceLightEmission>(store, SF_DEFAULT, t) : nullptr;
        if (emit) emit->set(t, (flags & AnimSceneLW::lwDoubleSidedArea) != 0, true);
        Surface* surface = emit;
        Blend* blend = nullptr;
        if (unseenByRays) {
            blend = poolConstruct<Blend>(store);
            if (surface)
                surface = poolConstruct<SurfaceVisibilityFlags>(store, surface, 0x40600u, true, true, true, false);
        } else {
            blend = poolConstruct<b_total>(store);
        }
        if (surface && blend) group->addObject(shown.shape, surface, blend);
        else shown = VisibleArea{}, shownTexture = nullptr;
    }
    Light* light = areaEmitter(p, pool, position, frame, lit, flags, shown.shape ? &shown : nullptr, shownTexture);
    if (!light) return nullptr;
    if (show) light->flags |= LF_LOBE_WEIGHTED;
    else light->flags &= ~uint32_t(LF_LOBE_WEIGHTED);
    if (unseenByRays)
        if (Light* w = newUnseenByRays(&pool, light)) light = w;
    return light;
}

// A light the host's plug-in computes. Outside LightWave there is no host:
// the light is still made (and listed) and stays dark.
Light* pluginLight(const LwLightParams& p, LightPool& pool, const Vec3f& position, const Mat3f& axes,
                   const Vec3f& colour, AnimSceneLW* s)
{
    LightMotionSource motion;
    l_lw* l = newPluginLight(&pool, &motion);
    if (!l) return nullptr;
    LightWaveHostModule* h = s ? s->host() : nullptr;
    zinstance* z = s ? s->instance() : nullptr;
    const double time = s ? s->time : 0.0;
    const double params[3] = {s ? double(s->frame) : 0.0, time, s ? double(s->blurLength) : 0.0};
    // The plug-in data is the item's id: the host knows the item's plug-in.
    const uint64_t item = p.item;
    l->initPlugin(h ? h->lightPluginHost() : nullptr, position, axes, colour, 1.0f, time, &item,
                  uint8_t(std::max(0, std::min(p.falloff, 3))), params, float(p.range),
                  s ? s->meshOptions.raySamples : 1, resolveThreadCount(z ? z->threadCount() : 0), p.item);
    Light* light = l;
    // Inverse-square falloff has no filter of its own below: the distance
    // fade puts it back (the range^2 is in the colour).
    if (p.falloff == 3)
        if (Light* w = newFadeDistFilter(&pool, light, 1.0f)) light = w;
    return light;
}

// Where a photometric file the scene names is found: as written (through
// the instance's search paths), as the scene's objects are, else beside the
// scene, at its relative path when that stays inside the scene's folder and
// then by its bare name (a path of another machine). Joined to the scene's
// folder a name never reaches above it, and a scene file never makes the
// engine fetch from the network: a name with a transfer scheme is only
// looked for beside the scene.
IesFileLoader sceneIesLoader(zinstance* z, const std::string& sceneFile)
{
    const size_t cut = sceneFile.find_last_of("/\\");
    const std::string folder = cut == std::string::npos ? std::string() : sceneFile.substr(0, cut + 1);
    return [z, folder](const std::string& name, std::string& text) {
        const bool remote = name.compare(0, 4, "ftp:") == 0 || name.compare(0, 5, "http:") == 0;
        std::vector<std::string> tries;
        if (!remote) tries.push_back(name);
        if (!folder.empty()) {
            std::string relative = name;
            std::replace(relative.begin(), relative.end(), '\\', '/');
            bool inside = !relative.empty() && relative[0] != '/' && relative.find(':') == std::string::npos;
            for (size_t at = 0; inside && at <= relative.size();) {
                const size_t end = std::min(relative.find('/', at), relative.size());
                if (relative.compare(at, end - at, "..") == 0) inside = false;
                at = end + 1;
            }
            if (inside) tries.push_back(folder + relative);
            const std::string bare = clipBareName(name);
            if (!bare.empty() && bare != "." && bare != "..") tries.push_back(folder + bare);
        }
        for (size_t i = 0; i < tries.size(); ++i) {
            if (std::find(tries.begin(), tries.begin() + i, tries[i]) != tries.begin() + i) continue;
            cext_stream* stream = z ? z->openFile(tries[i].c_str(), nullptr) : nullptr;
            if (!stream) stream = z ? z->openFile(tries[i].c_str(), "rb") : cextOpen(tries[i].c_str(), "rb");
            if (stream) return iesReadStream(stream, text);
        }
        return false;
    };
}

// A photometric light: the luminaire of the item's IES file, shared with the
// scene's other users of the file, facing along the item's third axis
// reversed; the file's candela values are its intensity, in the colour's
// tint. Null when the item names no file or the file does not load (said
// in the log). The group keeps the data set while the light reads it.
Light* photometricLight(const LwLightParams& p, LightPool& pool, const Vec3f& position, const Mat3f& axes,
                        const Vec3f& colour, AnimSceneLW* s, ObjectHolder* group)
{
    if (!p.photometricFile || !*p.photometricFile) return nullptr;
    zinstance* z = s ? s->instance() : nullptr;
    SceneSeam* renderScene = z ? z->scene() : nullptr;
    PGTextStream* log = z ? z->log() : nullptr;
    ObjectRef ref;
    std::string error;
    IESLightData* data = iesGetOrLoad(renderScene ? renderScene->sharedObjects() : nullptr, p.photometricFile,
                                      nullptr, sceneIesLoader(z, s ? s->fileName.c_str() : ""), ref, &error);
    Light* light = nullptr;
    if (data) {
        IesPlacement placement;
        placement.position = position;
        placement.axes = axes;
        placement.axes.setRow(2, -axes.row(2));
        IesSampling sampling;
        if (RenderSettings* settings = z ? z->settings() : nullptr) {
            const auto& r = settings->lights.rectangleQuality;
            sampling.rectMinLevel = r.minRecursionLevel;
            sampling.rectMaxLevel = r.maxRecursionLevel;
            sampling.rectErrorTolerance = r.errorTolerance;
            sampling.rectLevelLimit = r.borderTestRecursionLevel;
            const auto& l = settings->lights.lineQuality;
            sampling.lineMinLevel = l.minRecursionLevel;
            sampling.lineMaxLevel = l.maxRecursionLevel;
            sampling.lineErrorTolerance = l.errorTolerance;
        }
        light = iesBuildLight(*data, pool, placement, colour / kIesColourScale, sampling, 0, log, &error);
        if (light && group && !group->addInitable(ref, 0)) light = nullptr, error = "No memory";
    }
    if (!light && log) log->print("!!! ").print(error.c_str()).endl(1);
    return light;
}

}  // namespace

Light* AnimLwLight::convertLight(LwLightParams& p, LightPool& pool, const Vec3f& position, const Mat3f& frame,
                                 AnimSceneLW* s, ObjectHolder* group)
{
    // Traced shadows only when the scene traces them.
    if (!s || !(s->rayTraceEffects & 1)) p.shadowType = 0;
    const uint32_t flags = s ? s->lwFlags : 0;
    Mat3f axes = frame;
    axes.normalizeRows();
    Vec3f colour = p.colour;
    if (p.falloff == 3) colour = colour * float(p.range * p.range);
    if (!((colour.x + colour.y + colour.z) / 3 > 0)) return nullptr;
    LightMotionSource motion;
    Light* light = nullptr;
    switch (p.type) {
    case 0:
        if (l_parallel* l = newParallelLight(&pool, &motion)) l->initParallel(-axes.row(2), colour), light = l;
        break;
    case 1:
        if (p.falloff == 3) {
            const Vec3f power = colour * kSphereF;
            if (l_fadepoint* l = newFadePointLight(&pool, &motion)) l->initPoint(position, power), light = l;
        } else if (l_point* l = newPointLight(&pool, &motion)) {
            l->initPoint(position, colour), light = l;
        }
        break;
    case 2:
        if (p.projection) {
            if (l_projector_lw* l = newProjectorLight(&pool, &motion)) {
                l->initProjector(position, axes, p.projection, float(p.coneAngle), colour);
                light = l;
                if (p.falloff == 3)
                    if (Light* w = newFadeDistFilter(&pool, light, 1.0f)) light = w;
            }
            break;
        }
        // A soft-edged spot becomes a square emitter when the scene asks.
        if (p.edgeAngle > 0 && (flags & AnimSceneLW::lwConeToArea) && p.falloff != 0) {
            light = areaBuild(p, pool, position, frame, colour, flags, group);
            break;
        }
        if (l_spotf* l = newSpotLight(&pool, &motion)) {
            l->initSpot(position, axes.row(2), colour, float(p.coneAngle - p.edgeAngle), float(p.coneAngle));
            light = l;
            if (p.falloff == 3)
                if (Light* w = newFadeDistFilter(&pool, light, 1.0f)) light = w;
        }
        break;
    case 3:
        light = areaEmitter(p, pool, position, frame, p.falloff == 3 ? colour * kSphereF : colour, flags);
        // Only inverse-square falloff makes the line fade with the square of
        // the distance; without it the line lights as the point light does
        // (any other falloff is the filter's below).
        if (light && p.falloff != 3) light->flags &= ~uint32_t(LF_PHYSICAL_FALLOFF);
        break;
    case 4:
    case 101: light = areaBuild(p, pool, position, frame, colour, flags, group); break;
    case kLwPluginLightType: light = pluginLight(p, pool, position, axes, colour, s); break;
    case 103:
        // The table already falls off with the square of the distance: no
        // falloff filter goes round it, whatever the item's falloff.
        return photometricLight(p, pool, position, axes, colour, s, group);
    default: return nullptr;
    }
    if (!light) return nullptr;
    if (p.falloff == 1) {
        if (Light* w = newFadeLinearFilter(&pool, light, 1.0f, float(p.range))) light = w;
    } else if (p.falloff == 2) {
        if (Light* w = newFadeReverseFilter(&pool, light, 1.0f, float(p.range))) light = w;
    }
    return light;
}

// ---------------------------------------------------------------- cameras

void ae_camera::evaluateParams(LwCameraParams& p) const
{
    const AnimScene* s = scene();
    evaluateParamsAt(s ? s->time : 0.0f, p);
}

void ae_camera::evaluateParamsAt(float t, LwCameraParams& p) const
{
    p.zoom = valueOf(zoom, t, 3.2f);
    p.fStop = valueOf(fStop, t, 0.0f);
    p.focalDistance = depthOfField ? valueOf(focalDistance, t, 0.0f) : 0.0f;
    p.width = frameWidth;
    p.height = frameHeight;
    p.pixelAspect = pixelAspect;
}

bool ae_camera::needsBuild(AnimUpdateContext&)
{
    AnimSceneLW* s = lwScene();
    return s && s->activeCamera() == this && isEnabled();
}

bool ae_camera::buildGeometry(AnimUpdateContext& context)
{
    setGeometryDirty(false);
    Scene* scene = context.renderScene;
    RenderView* view = scene ? (scene->currentView() ? scene->currentView() : scene->defaultView()) : nullptr;
    if (view) setupView(context, *view);
    return true;
}

MCameraLW* ae_camera::hostCamera(AnimSceneLW& s) const
{
    LightWaveHostModule* h = s.host();
    if (!h || !h->claimsCamera(itemId, s.time)) return nullptr;
    LightWaveCameraAdaptor* adaptor = h->cameraAdaptor(itemId);
    return adaptor ? new (std::nothrow) MCameraLW(adaptor, s.frame, s.time) : nullptr;
}

void ae_camera::setupView(AnimUpdateContext& context, RenderView& view)
{
    context.notifyChange(29);
    AnimSceneLW* s = lwScene();
    MetaCamera& m = view.cameraSettings;
    const int32_t mode = s ? s->cameraSettings.mode : 0;
    LwCameraParams p;
    evaluateParams(p);
    const int32_t width = p.width > 0 ? p.width : m.currentWidth;
    const int32_t height = p.height > 0 ? p.height : m.currentHeight;
    Mat3f axes = context.frame;
    axes.normalizeRows();
    m.cameraType = mode == 0 ? CAMERA_PICTURE : mode;
    m.focal = float(p.zoom) * float(height) * 0.5f;
    m.pixelAspect = p.pixelAspect;
    m.eye = context.position;
    m.axes = axes;
    int32_t signedHeight = -height;
    int32_t sizeWidth = width;
    switch (mode) {
    case 0: {
        double focus = p.focalDistance;
        if (s && !s->cameraSettings.dofTarget.isEmpty() && p.focalDistance > 0)
            if (AnimObject* target = s->findObject(s->cameraSettings.dofTarget.c_str()))
                focus = length(target->worldPosition - context.position);
        m.focus = float(focus);
        m.aperture = p.fStop > 0 && height > 0 ? float(m.focal / height / 115.0 / p.fStop) : 0.0f;
        if (s) m.lensBitmap.assign(s->cameraSettings.bokeh);
        // Stereo: the eyes' views side by side, each the frame's width (an
        // image too wide to address stays one view).
        const int32_t stripes = s ? s->cameraSettings.stripes : 0;
        if (stripes > 1 && int64_t(stripes) * width <= INT32_MAX) {
            m.stereoCount = stripes;
            m.stereoSeparation = s->cameraSettings.eyeSeparation;
            sizeWidth = stripes * width;
            break;
        }
        m.stereoCount = 1;
        // A camera the host drives renders through its plug-in.
        if (MCameraLW* hosted = s ? hostCamera(*s) : nullptr) {
            m.cameraType = CAMERA_NODE;
            m.cameraNode.assignCounted(hosted);
            signedHeight = height;
        }
        break;
    }
    case 1:
    case 4:
        m.axes.setRow(2, -axes.row(2));
        signedHeight = height;
        break;
    case 10:
        if (s) {
            m.positionMap.assign(s->cameraSettings.castPositions);
            m.normalMap.assign(s->cameraSettings.castDirections);
        }
        signedHeight = height;
        break;
    case 3: {
        // The mesh camera: rays leave the named object's surface where its UV
        // map puts each pixel; its points are placed already, so the camera
        // sits at the origin unturned. Without the object it stays at the
        // item (and renders as the sphere camera).
        m.meshObject.release();
        m.uvMapName.clear();
        AnimMeshLw* object = nullptr;
        if (s && !s->cameraSettings.meshCamera.isEmpty())
            if (auto* o = dynamic_cast<AnimObjectLwBase*>(s->findObject(s->cameraSettings.meshCamera.c_str())))
                object = o->asMesh();
        if (!object || !object->loadObject()) break;
        m.meshObject.assign(object->loadedMesh);
        // Vertex maps are kept under their type and name.
        const std::string uv = s->cameraSettings.meshCameraUv.c_str();
        m.uvMapName.assign((uv.compare(0, 5, "TXUV:") == 0 ? uv : "TXUV:" + uv).c_str());
        m.eye = Vec3f{0, 0, 0};
        m.axes = Mat3f::identity();
        // The image is the object's UV layout, not a picture through the
        // item: the loader has already turned the file's upward v into the
        // image rows that the renderer's UV lookup reads, so a negative
        // height here would mirror the rows a second time and bake the
        // layout upside down.
        signedHeight = height;
        break;
    }
    default: m.focal = float(p.zoom * 0.024 / 3.2); break;
    }
    // A host camera of an earlier frame goes unless the host still drives it.
    if (m.cameraType != CAMERA_NODE && dynamic_cast<MCameraLW*>(m.cameraNode.targetObject())) m.cameraNode.release();
    if (width > 0 && height > 0) {
        // A new size frees the view's sampler and buffers: between the
        // sub-frames of a render that is running on them, the size is the
        // same and only the camera is set up again.
        const bool same = m.fullWidth == sizeWidth && m.fullHeight == height && m.mirrorX == 1 &&
                          m.mirrorY == (signedHeight < 0 ? -1 : 1);
        if (same) m.setResolution(sizeWidth, signedHeight);
        else view.setSize(sizeWidth, signedHeight);
    }
    // The limited region of the scene, in pixels of the frame.
    if (s && (s->lwFlags & AnimSceneLW::lwLimitedRegion) && width > 0 && height > 0) {
        m.region[0] = int32_t(width * s->region[0]);
        m.region[2] = int32_t(height * s->region[1]);
        m.region[1] = int32_t(width * s->region[2]);
        m.region[3] = int32_t(height * s->region[3]);
        m.clampRenderRegion();
    }
    m.given = true;
    view.dropCamera();
}

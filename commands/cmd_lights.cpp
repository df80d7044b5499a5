/*
 * Builds lights from script statements. createLight reads the model keyword and passes control to
 * a function for that model, which reads the remaining arguments in script order, then creates the
 * light in the current group's shapeStore and initialises it. Arguments are read before the check
 * for execution, because the same code also runs in describe mode to name them. Failure travels as
 * a null pointer with the error held by the parser. Of the commands, lightAdd puts the result into
 * the current group, light binds it to a symbol, and lightOp changes a light that a symbol already
 * names.
 */
#include "commands/cmd_lights.h"
#include "commands/cmd_lights_models.h"
#include "core/vecmath.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "commands/cmd_groups.h"
#include "commands/commandargs.h"
#include "commands/qualityreaders.h"
#include "core/samplechannels.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "lights/lights_area.h"
#include "lights/lights_area_groups.h"
#include "lights/lights_create.h"
#include "lights/lights_filters.h"
#include "lights/lights_simple.h"
#include "lights/shadowmap.h"
#include "lights/skies_backgrounds.h"
#include "lights/skies_physky.h"
#include "raytrace/scene/objectholder.h"
#include "render/scene.h"
#include "shading/environment/backgrounds.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/textures/texture.h"

using namespace lightcmd;

namespace {

// A model whose light class is not built: its arguments were read; executed,
// the statement fails with a message naming the command and the model.
void modelNotBuilt(ZorvScriptParser& p, const char* command, int32_t model)
{
    notBuiltItem(p, "Command", p.keywordRegistry()->keyword(kwLight, model), command);
}

// The group lights are built into; while executing, a missing group is an error.
ObjectHolder* targetGroup(ZorvScriptParser& p)
{
    ObjectHolder* g = p.currentObjectHolder();
    if (!g && p.isExecuting()) p.reportError("No current object group");
    return g;
}

}  // namespace

namespace lightcmd {

// ---------------------------------------------------------------- argument groups

int32_t readMotionVector(ZorvScriptParser& p, const char* name, LightKeyChannel& keys, Vec3f& middle,
                         bool negate)
{
    // Reads one vector or a list of them as motion keys, and returns the number of keys, or 0
    // after an error. The parser leaves the coordinates in p.points, three in a row for each
    // vector. On an error, and outside execution, middle keeps the value the caller gave it, so
    // callers start it with a usable default.
    const int32_t n = p.readPointList(true, false);
    p.describeArg(0, name);
    if (!p.isExecuting()) return n;
    // A count of n vectors needs 3n coordinates, so 2 keys need at least 6 entries in p.points.
    // The copy below relies on this check to stay within the list.
    if (n <= 0 || p.points.size() < size_t(n) * 3) {
        p.reportErrorCode(parseBadArgument);
        return 0;
    }
    // The key storage has to exist before the loop writes 3n floats into it.
    if (!allocateKeys(keys, n)) {
        p.reportErrorCode(parseNoMemory);
        return 0;
    }
    const float sign = negate ? -1.0f : 1.0f;
    for (int32_t i = 0; i < 3 * n; ++i) keys.keys[i] = sign * p.points[size_t(i)];
    // Integer division picks the middle key: index 0 of 1, index 1 of 3, and index 2 of 4, the
    // later of the two central ones. It is taken from the stored keys, so the sign change is
    // already included.
    const float* m = keys.keys + 3 * (n / 2);
    middle = Vec3f{m[0], m[1], m[2]};
    return n;
}

Vec3f readColour(ZorvScriptParser& p, const char* name)
{
    // The components start at 0, so a value that readRgb does not fill in stays black rather than
    // undefined.
    double c[3] = {0, 0, 0};
    p.readRgb(c);
    p.describeArg(0, name);
    return Vec3f{float(c[0]), float(c[1]), float(c[2])};
}

Texture* readLightTexture(ZorvScriptParser& p)
{
    auto* t = static_cast<Texture*>(p.readTextureArg("Texture required"));
    p.describeArg(0, "lightTexture");
    return t;
}

// Reads the colour slot of a light, which holds either a colour or a texture depending on the
// model. With a texture the returned colour is white, so the texture is not tinted. Without one
// texture is null, and callers test that to decide whether to attach it.
Vec3f readColourOrTexture(ZorvScriptParser& p, bool textured, Texture*& texture)
{
    texture = nullptr;
    if (!textured) return readColour(p, "color");
    texture = readLightTexture(p);
    return Vec3f{1, 1, 1};
}

// Returns byDefault when the statement has no further argument. defaultText only feeds the help,
// so a caller that changes byDefault has to change the text with it.
double readOptionalNumber(ZorvScriptParser& p, const char* name, double byDefault, const char* defaultText)
{
    if (!p.hasMoreArgs()) return byDefault;
    const double v = p.readNumber();
    p.describeArg(0, name);
    p.describeArg(2, defaultText);
    return v;
}

}  // namespace lightcmd

namespace {

// Returns the light as an untyped pointer, which callers cast to Light. It can be null, so they
// test it before use.
void* readLight(ZorvScriptParser& p, const char* name)
{
    void* l = p.readLightArg("Light required");
    p.describeArg(0, name);
    return l;
}

// The light sampling group: [minSamples [, maxSamples [, stdDeviation]]]
// from the start values; true when all three were given.
bool readLightSampling(ZorvScriptParser& p, AdaptiveSampleSettings& s)
{
    if (!p.hasMoreArgs()) return false;
    // The values are collected in locals and written to s only while executing, so describe mode
    // leaves the start values as they were. The help texts for the defaults are also taken from s,
    // which is why it must not change before the end.
    int32_t minimum = s.minimum, maximum = s.maximum;
    float threshold = s.threshold;
    OwnedString text;
    text.appendInt(s.minimum);
    p.readIntArg(minimum, "minSamples");
    p.describeArg(2, text.c_str());
    // With only minSamples given, the maximum follows it: starting from 100 and 100, a single
    // argument of 40 gives 40 and 40, not 40 and 100. A maxSamples argument read below replaces
    // this value.
    if (p.isExecuting()) maximum = minimum;
    bool full = false;
    if (p.hasMoreArgs()) {
        text.clear();
        text.appendInt(s.maximum);
        p.readIntArg(maximum, "maxSamples");
        p.describeArg(2, text.c_str());
        if (p.hasMoreArgs()) {
            text.clear();
            // The threshold is kept as the square of the deviation, so the root is taken to show
            // the default in the unit the script uses. Going the other way, an argument of 0.1 is
            // stored as 0.01.
            text.appendFloat(std::sqrt(s.threshold));
            const double deviation = p.readNumber();
            p.describeArg(0, "stdDeviation");
            p.describeArg(2, text.c_str());
            threshold = float(deviation * deviation);
            full = true;
        }
    }
    if (p.isExecuting()) {
        s.minimum = minimum;
        // The maximum is never stored below the minimum: arguments 200, 50 give 200 and 200.
        s.maximum = maximum > minimum ? maximum : minimum;
        s.threshold = threshold;
    }
    return full;
}

// ---------------------------------------------------------------- the models that are built

bool isTextured(int32_t model)
{
    // Lists point, spot, parallel, sphere and ambient models whose colour slot takes a texture.
    // Other textured models, such as the rectangles and the shadow-map light, are not listed and
    // answer false, so this is no general test for a textured light.
    switch (model) {
    case kw::Light::PointTextured:
    case kw::Light::DirPointTextured:
    case kw::Light::FadePointTextured:
    case kw::Light::FadeDirPointTextured:
    case kw::Light::SpotTextured:
    case kw::Light::ParallelTextured:
    case kw::Light::SphereTextured:
    case kw::Light::AmbientTextured: return true;
    default: return false;
    }
}

// Serves eight models: with or without falloff, with or without an orientation, and with a colour
// or a texture. The flags worked out first decide which arguments are read, and the switch then
// picks one of four light classes. The caller sets the help text.
Light* pointModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    const bool textured = isTextured(model);
    const bool directional = model == kw::Light::DirPoint || model == kw::Light::DirPointTextured ||
                             model == kw::Light::FadeDirPoint || model == kw::Light::FadeDirPointTextured;
    LightMotionSource motion;
    Vec3f position{0, 0, 0}, orientation{0, 0, 1};
    readMotionVector(p, "position", motion.channels[0], position);
    // The orientation is read only for the directional models and goes into channel 2, while the
    // position uses channel 0. The spot light uses the same two channels.
    if (directional) readMotionVector(p, "orientation", motion.channels[2], orientation);
    Texture* texture = nullptr;
    const Vec3f colour = readColourOrTexture(p, textured, texture);
    // This check comes after the last read so that describe mode still sees the whole argument
    // list. Nothing is created outside execution or without a group.
    if (!p.isExecuting() || !g) return nullptr;
    LightPool* pool = &g->shapeStore;
    LightPos* light = nullptr;
    switch (model) {
    case kw::Light::Point:
    case kw::Light::PointTextured:
        // The comma keeps both steps under the condition: light is set only when the allocation
        // succeeded and the light was initialised. A failed allocation therefore leaves light
        // null.
        if (l_point* l = made(p, newPointLight(pool, &motion))) l->initPoint(position, colour), light = l;
        break;
    case kw::Light::FadePoint:
    case kw::Light::FadePointTextured:
        if (l_fadepoint* l = made(p, newFadePointLight(pool, &motion))) l->initPoint(position, colour), light = l;
        break;
    case kw::Light::DirPoint:
    case kw::Light::DirPointTextured:
        if (l_dpoint* l = made(p, newDirPointLight(pool, &motion)))
            l->initDirPoint(position, orientation, colour), light = l;
        break;
    // Takes the two remaining models createLight sends here, FadeDirPoint and
    // FadeDirPointTextured.
    default:
        if (l_fadedpoint* l = made(p, newFadeDirPointLight(pool, &motion)))
            l->initDirPoint(position, orientation, colour), light = l;
        break;
    }
    // The texture is attached after the initialisation, which was given white as the colour for
    // these models.
    if (light && texture) light->setColorTexture(texture);
    return light;
}

Light* spotModel(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    help(p, model == kw::Light::SpotTextured
                ? "Spot light at position shining along direction, its colour taken from lightTexture: full light within "
                  "spotAngle (radians) of the direction, fading to nothing at spotAngleSoftEnd (default spotAngle). A "
                  "list of several vectors is read as motion keys."
                : "Spot light of the given color at position shining along direction: full light within spotAngle "
                  "(radians) of the direction, fading to nothing at spotAngleSoftEnd (default spotAngle). A list of "
                  "several vectors is read as motion keys.");
    LightMotionSource motion;
    Vec3f position{0, 0, 0}, direction{0, 0, -1};
    readMotionVector(p, "position", motion.channels[0], position);
    readMotionVector(p, "direction", motion.channels[2], direction);
    Texture* texture = nullptr;
    const Vec3f colour = readColourOrTexture(p, model == kw::Light::SpotTextured, texture);
    const double angle = readNamedNumber(p, "spotAngle");
    // Without a soft end both angles are equal and the cone has a hard edge: a spotAngle of 0.4
    // alone gives 0.4 for both. The angles are passed on in radians, as the script wrote them.
    double softEnd = angle;
    if (p.hasMoreArgs()) {
        softEnd = p.readNumber();
        p.describeArg(0, "spotAngleSoftEnd");
    }
    if (!p.isExecuting() || !g) return nullptr;
    l_spotf* l = made(p, newSpotLight(&g->shapeStore, &motion));
    if (!l) return nullptr;
    l->initSpot(position, direction, colour, float(angle), float(softEnd));
    if (texture) l->setColorTexture(texture);
    return l;
}

Light* parallelModel(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    // The light keeps the direction towards itself: the samples turned round.
    help(p, model == kw::Light::ParallelTextured
                ? "Parallel light from infinitely far, travelling along direction, its colour taken from lightTexture. A "
                  "list of several directions is read as motion keys."
                : "Parallel light of the given color from infinitely far, travelling along direction. A list of several "
                  "directions is read as motion keys.");
    LightMotionSource motion;
    Vec3f towards{0, 0, 1};
    // The last argument reverses every key as well as the middle one. A script direction of (0,
    // -1, 0), light falling straight down, becomes (0, 1, 0), pointing up at the source. There is
    // no position, so the direction takes channel 0.
    readMotionVector(p, "direction", motion.channels[0], towards, true);
    Texture* texture = nullptr;
    const Vec3f colour = readColourOrTexture(p, model == kw::Light::ParallelTextured, texture);
    if (!p.isExecuting() || !g) return nullptr;
    l_parallel* l = made(p, newParallelLight(&g->shapeStore, &motion));
    if (!l) return nullptr;
    l->initParallel(towards, colour);
    if (texture) l->setColorTexture(texture);
    return l;
}

Light* sphereModel(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    help(p, "Spherical light");
    LightMotionSource motion;
    Vec3f position{0, 0, 0};
    readMotionVector(p, "position", motion.channels[0], position);
    const double radius = readNamedNumber(p, "radius");
    Texture* texture = nullptr;
    const Vec3f colour = readColourOrTexture(p, model == kw::Light::SphereTextured, texture);
    // These values apply unchanged when the statement ends after the colour: 100 samples at least
    // and at most, with a threshold of 0.
    AdaptiveSampleSettings sampling{100, 100, 0.0f};
    readLightSampling(p, sampling);
    if (!p.isExecuting() || !g) return nullptr;
    l_sphere* l = made(p, newSphereLight(&g->shapeStore, &motion));
    if (!l) return nullptr;
    l->initSphere(position, float(radius), colour, sampling);
    if (texture) l->setColorTexture(texture);
    return l;
}

Light* ambientModel(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    help(p, model == kw::Light::AmbientTextured
                ? "Ambient light that reaches every point alike, from no direction and without shadows, its colour "
                  "taken from lightTexture."
                : "Ambient light of the given color that reaches every point alike, from no direction and without "
                  "shadows.");
    Texture* texture = nullptr;
    Vec3f colour{1, 1, 1};
    if (model == kw::Light::AmbientTextured) texture = readLightTexture(p);
    else colour = readColour(p, "color");
    if (!p.isExecuting() || !g) return nullptr;
    // An ambient light has neither position nor direction, so it is created without a motion
    // source and its colour is written straight into the field.
    LightAmbient* l = made(p, newAmbientLight(&g->shapeStore));
    if (!l) return nullptr;
    l->color = colour;
    if (texture) l->setColorTextureWithMean(texture, 1.0f);
    return l;
}

// ---------------------------------------------------------------- wrappers and groups
// (the area lights are in cmd_lights_area.cpp)

// The inner light of a wrapper; while executing a missing one was already
// reported by the getter.
Light* readInnerLight(ZorvScriptParser& p)
{
    return static_cast<Light*>(readLight(p, "light"));
}

// Works in two passes over the model: the first switch reads the numbers that follow the inner
// light, the second creates the filter. first and second change their meaning with the model, so a
// new wrapper needs a matching case in both switches; otherwise it is treated as Far, the default
// in each.
Light* wrapperModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    // The inner light is the first argument of every wrapper, so it is read before the model is
    // looked at.
    Light* inner = readInnerLight(p);
    double first = 0, second = 0;
    switch (model) {
    case kw::Light::RangeLimiter:
        help(p, "Wraps light so that it gives nothing to points rangeMax or farther from it, and subtracts clip (0 by "
                "default) from each colour channel of what it gives nearer.");
        first = readNamedNumber(p, "rangeMax");
        second = readOptionalNumber(p, "clip", 0, "0");
        break;
    case kw::Light::FakePhotonEmitter:
        help(p, "Wraps light so that it casts no photons of its own and reports the given power (1 by default) to the "
                "light path sampling.");
        first = readOptionalNumber(p, "power", 1, "1"); break;
    case kw::Light::Fade:
        help(p, "Adds inverse square falloff to given light");
        first = readOptionalNumber(p, "multiplier", 1, "1");
        break;
    case kw::Light::ShadowCache:
        help(p, "Shadow cache for light");
        first = readNamedNumber(p, "cacheSize");
        second = readNamedNumber(p, "distanceTolerance");
        break;
    case kw::Light::PhotonMultiplier:
        help(p, "Wraps light so that it casts numberMultiplier times as many photons, each carrying powerMultiplier "
                "(1 by default) times its power; the direct light it gives stays the same.");
        first = readNamedNumber(p, "numberMultiplier");
        p.describeArg(2, "1");
        second = readOptionalNumber(p, "powerMultiplier", 1, "1");
        break;
    default:
        help(p, "Light filter that optimizes photon casting when light is far from scene geometry");
        break;
    }
    // A filter is not created without a light to wrap, so the constructors below receive a
    // non-null inner.
    if (!p.isExecuting() || !g || !inner) return nullptr;
    LightFilterPool* pool = &g->shapeStore;
    switch (model) {
    case kw::Light::RangeLimiter: return made(p, newRangeLimiter(pool, inner, float(first), float(second)));
    case kw::Light::FakePhotonEmitter: return made(p, newFakePhotonEmitter(pool, inner, float(first)));
    case kw::Light::Fade: return made(p, newFadeDistFilter(pool, inner, float(first)));
    case kw::Light::ShadowCache:
        // The cache holds cacheSize^2 x 3 cells: a size past 1024 is refused
        // rather than allocated; below 1 counts as 1.
        if (!(first <= 1024)) {
            // The negated comparison also sends NaN here, since NaN fails every comparison; a
            // plain test for more than 1024 would let it through to the integer conversion.
            p.reportErrorCode(parseBadArgument);
            return nullptr;
        }
        // The fraction is cut off: 300.7 gives 300, or 270000 cells, while 0.5 and negative sizes
        // give 1. The upper limit checked above also keeps the conversion within the range of
        // int32_t.
        return made(p, newShadowCache(pool, inner, first < 1 ? 1 : int32_t(first), float(second)));
    case kw::Light::PhotonMultiplier: return made(p, newPhotonMultiplier(pool, inner, float(first), float(second)));
    default: return made(p, newFarSpotCaster(pool, inner));
    }
}

}  // namespace

namespace lightcmd {

AdaptiveSampleSettings toSampling(const SampleCountSettings& s)
{
    return AdaptiveSampleSettings{s.minSamples, s.maxSamples, s.deviation};
}

}  // namespace lightcmd

namespace {

// Collects the listed lights, reads the sampling settings and only then creates the group, so a
// bad list entry or sample argument leaves no half-filled group behind.
Light* groupModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    help(p, model == kw::Light::Group
                ? "One light made of the listed lights (all physically correct), each sample taking one of them with a "
                  "probability in proportion to its power; the samples follow minSamples, maxSamples and stdDeviation."
                : "One light made of the listed lights, each sample taking one of them with a probability in proportion "
                  "to its estimated light at the point; the samples follow minSamples, maxSamples and stdDeviation.");
    const int32_t n = p.readObjectList(true, false);
    p.describeArg(0, "lights");
    std::vector<Light*> members;
    // The list entries are symbols, and they are resolved to lights only while executing. In
    // describe mode members stays empty and reading goes on to the sample arguments.
    if (p.isExecuting() && g) {
        if (n <= 0 || p.objects.size() < size_t(n)) {
            p.reportErrorCode(parseBadArgument);
            return nullptr;
        }
        for (int32_t i = 0; i < n; ++i) {
            void* out = nullptr;
            ScriptSymbolCore* core = p.objects[size_t(i)];
            // One entry that does not give a light rejects the whole statement; it is not skipped.
            // The order of the list is kept in members.
            if (!core || !core->getLight(out, g) || !out) {
                p.reportErrorCode(parseTypeMismatch);
                return nullptr;
            }
            Light* l = static_cast<Light*>(out);
            // Group chooses members in proportion to their power, so a light that has none to
            // report cannot take part. GroupImportance goes by the estimated light at the point
            // and accepts such lights.
            if (model == kw::Light::Group && !l->hasPower()) {
                p.reportError("Only physically correct lights can belong to the group");
                return nullptr;
            }
            members.push_back(l);
        }
    }
    SampleCountSettings s{100, 100, 0.0f};
    readAdaptiveSamples(p, &s, true, nullptr);
    // The parser state is tested here because the result of reading the samples is not looked at:
    // an error there shows only in isOk.
    if (!p.isExecuting() || !g || !p.isOk()) return nullptr;
    // Both kinds are handled as a LightGroup from here on, so the same setMembers call serves
    // either.
    LightGroup* group = model == kw::Light::Group ? made(p, newLightGroup(&g->shapeStore))
                                            : made(p, static_cast<LightGroup*>(newLightGroupImportance(&g->shapeStore)));
    if (!group) return nullptr;
    if (!group->setMembers(members.data(), int32_t(members.size()), toSampling(s))) {
        p.reportErrorCode(parseNoMemory);
        return nullptr;
    }
    return group;
}

// ---------------------------------------------------------------- shadow-map lights

// A point light at a shadow map's centre that takes its visibility from the
// map. The group keeps the map and renders it when it prepares for tracing.
Light* shadowMapModel(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    help(p, "Point light that uses shadow map for visibility checks");
    ObjectRef mapRef;
    void* o = p.readShadowMapArg(mapRef);
    p.describeArg(0, "shadowMap");
    Texture* texture = nullptr;
    const Vec3f colour = readColourOrTexture(p, model == kw::Light::ShadowMapPointTextured, texture);
    if (!p.isExecuting() || !g || !p.isOk()) return nullptr;
    // The argument arrives as an untyped pointer, so it is first turned back into autoobject; only
    // then can dynamic_cast check that it is a bitmap, and that the bitmap offers a shadow map. A
    // failure at any step leaves map null and ends in a type mismatch.
    auto* bitmap = o ? dynamic_cast<Bitmap*>(static_cast<autoobject*>(o)) : nullptr;
    auto* map = bitmap ? dynamic_cast<ShadowMap*>(bitmap->asShadowMap()) : nullptr;
    if (!map) {
        p.reportErrorCode(parseTypeMismatch);
        return nullptr;
    }
    l_shadowmap* l = made(p, newShadowMapLight(&g->shapeStore));
    if (!l) return nullptr;
    l->initShadowMap(map, colour);
    // The map is given the scene of the group that will render it, before it is registered with
    // that group below.
    map->bindScene(g->scene());
    if (texture) l->setColorTexture(texture);
    // Registration can fail after the light has been set up. The light is then not returned, since
    // its visibility depends on a map that would not be rendered.
    if (!g->addInitable(mapRef, SHADOWMAP_INIT_RENDER)) {
        p.reportErrorCode(parseNoMemory);
        return nullptr;
    }
    return l;
}

}  // namespace

// ---------------------------------------------------------------- createLight

Light* createLight(ZorvScriptParser& p, const char* command)
{
    // Reads a model keyword with its arguments and returns the light, or null outside execution of
    // a creating model or after an error. The light is not yet part of the scene's light list: the
    // caller decides whether to add it or to name it. command serves only the message for a model
    // that is not built.
    const int32_t model = p.readEnum(kwLight, nullptr);
    // Outside execution the group is left null without asking for it. While executing, a missing
    // group is reported at once, yet the model function still runs and reads its arguments.
    ObjectHolder* g = p.isExecuting() ? targetGroup(p) : nullptr;
    Light* light = nullptr;
    switch (model) {
    case kw::Light::Point:
    case kw::Light::PointTextured:
        // pointModels serves several kinds of light, so their help texts are chosen here; the
        // spot, parallel and other model functions set their own.
        help(p, "Point light - infinite small sphere that emits light");
        light = pointModels(p, model, g);
        break;
    case kw::Light::FadePoint:
    case kw::Light::FadePointTextured:
        help(p, "Point light with inverse square falloff (physically correct)");
        light = pointModels(p, model, g);
        break;
    case kw::Light::DirPoint:
    case kw::Light::DirPointTextured:
        help(p, "Directional point light - infinite small light emitting plane");
        light = pointModels(p, model, g);
        break;
    case kw::Light::FadeDirPoint:
    case kw::Light::FadeDirPointTextured:
        help(p, "Directional point light with inverse square falloff");
        light = pointModels(p, model, g);
        break;
    case kw::Light::Spot:
    case kw::Light::SpotTextured: light = spotModel(p, model, g); break;
    case kw::Light::Parallel:
    case kw::Light::ParallelTextured: light = parallelModel(p, model, g); break;
    case kw::Light::Sphere:
    case kw::Light::SphereTextured: light = sphereModel(p, model, g); break;
    case kw::Light::Ambient:
    case kw::Light::AmbientTextured: light = ambientModel(p, model, g); break;
    // Returns the light the symbol already holds instead of creating one, which is how a light
    // made by the light command reaches lightAdd.
    case kw::Light::Symbol:
        help(p, "Adds already defined light");
        light = static_cast<Light*>(readLight(p, "light"));
        break;
    case kw::Light::RangeLimiter:
    case kw::Light::FakePhotonEmitter:
    case kw::Light::Fade:
    case kw::Light::ShadowCache:
    case kw::Light::PhotonMultiplier:
    case kw::Light::Far: light = wrapperModels(p, model, g); break;
    case kw::Light::Group:
    case kw::Light::GroupImportance: light = groupModels(p, model, g); break;
    case kw::Light::Rectangle:
    case kw::Light::RectangleTextured:
    case kw::Light::RectangleDS:
    case kw::Light::RectangleTexturedDS:
    case kw::Light::RectangleSpot:
    case kw::Light::RectangleSpotTextured:
    case kw::Light::RectangleSpotDS:
    case kw::Light::RectangleSpotTexturedDS: light = rectangleModels(p, model, g); break;
    case kw::Light::Linear:
    case kw::Light::Line:
    case kw::Light::LineTextured: light = lineModels(p, model, g); break;
    case kw::Light::Adaptive:
    case kw::Light::AdaptiveSpot: light = adaptiveModels(p, model, g); break;
    case kw::Light::Shape:
    case kw::Light::ShapeTextured:
    case kw::Light::ShapeSurfaced: light = shapeModels(p, model, g); break;
    case kw::Light::DistantSphere:
    case kw::Light::Background: light = backgroundModels(p, model, g); break;
    case kw::Light::PhySun:
    case kw::Light::PhySky: light = sunModels(p, model, g); break;
    case kw::Light::Ies: light = iesModel(p, g); break;
    case kw::Light::ShadowMapPoint:
    case kw::Light::ShadowMapPointTextured: light = shadowMapModel(p, model, g); break;
    case kw::Light::Unknown_: break;  // the reader holds "Unknown enum string"
    default:
        modelNotBuilt(p, command, model);
        break;
    }
    // A model function may return a light although one of its arguments failed, for example a
    // point light whose position could not be read and kept its default. Such a light is dropped
    // here because the parser holds an error.
    return p.isOk() ? light : nullptr;
}

// ---------------------------------------------------------------- commands

int32_t cmdLightAdd(ZorvScriptParser& p, int32_t)
{
    help(p, "Adds light to scene\nexample:\nlightAdd point, (-3, 5, -4), (0.9, 0.9, 0.85);\nlightAdd ambient, (0.15, 0.15, 0.18);");
    Light* light = createLight(p, "lightAdd");
    if (!p.isExecuting() || !light) return commandDone;
    ObjectHolder* g = p.currentObjectHolder();
    if (!g) return commandDone;
    // A group that has an object source takes no lights of its own. The test follows createLight,
    // so the arguments have been read by the time the statement is refused.
    if (g->objectSource()) {
        p.reportError(kMsgGroupHasObjectSet);
        return commandDone;
    }
    if (!g->addLight(light)) p.reportErrorCode(parseNoMemory);
    return commandDone;
}

int32_t cmdLight(ZorvScriptParser& p, int32_t)
{
    help(p, "Creates new light object\n"
            "example:\n"
            "light lamp, fadePoint, (2, 4, -3), (40, 40, 40);\n"
            "lightAdd symbol, lamp;");
    // The name comes first in the statement, so the symbol is declared before the light is read.
    // If createLight then fails, the symbol gets no object from this statement.
    ScriptSymbol* symbol = p.declareLightSymbol();
    p.describeArg(0, "name");
    Light* light = createLight(p, "light");
    if (!p.isExecuting() || !symbol) return commandDone;
    ScriptSymbolCore* core = symbolCore(symbol);
    if (core && light) {
        // The symbol receives the pointer from createLight together with the current group, in
        // whose store a newly created light lives. With the symbol model the pointer is that of an
        // existing light, so "light b, symbol, a" makes b a second name for the light of a.
        core->setObject(light);
        core->setOwnerGroup(p.currentObjectHolder());
    }
    return commandDone;
}

int32_t cmdLightOp(ZorvScriptParser& p, int32_t)
{
    help(p, "Changes a property of a light made with 'light'\n"
            "example:\n"
            "light lamp, point, (2, 4, -3), (1, 1, 1);\n"
            "lightOp lamp, shadow, 0;\n"
            "lightAdd symbol, lamp;");
    Light* light = static_cast<Light*>(readLight(p, "light"));
    // The operation decides which arguments follow, so it is read before them. A value that
    // matches neither branch changes nothing.
    const int32_t op = p.readEnum(kwLightOps, nullptr);
    if (op == kw::LightOps::Shadow) {
        bool on = true;
        p.readBool(on);
        p.describeArg(0, "onOff");
        // The setting goes to the light object and not to the symbol, so it holds for other names
        // of the same light too. The null test covers a light argument that could not be resolved.
        if (p.isExecuting() && light) light->setShadows(on);
    } else if (op == kw::LightOps::LobeWeighting) {
        help(p, "A background or distantSphere light whose node is what rays leaving the scene see: 1 weighs the "
                "light's samples at a blurred reflection that takes the lights (reflectionBlurLights) against the "
                "reflected rays that meet the background (each by the other's density), so that a small, bright "
                "part of the background is counted once, mostly through the light's samples. Other lights "
                "ignore it.");
        bool on = true;
        p.readBool(on);
        p.describeArg(0, "onOff");
        if (p.isExecuting() && light) light->setLobeWeighting(on);
    }
    return commandDone;
}

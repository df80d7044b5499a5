#include "commands/cmd_lights.h"

#include <cmath>
#include <cstring>

#include "core/samplechannels.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "lights/lights_create.h"
#include "lights/lights_simple.h"
#include "raytrace/scene/objectholder.h"
#include "shading/textures/texture.h"

namespace {

// Fixed indexes of the keyword lists these commands read.
constexpr int32_t kwLight = 18;
constexpr int32_t kwLightOps = 19;
constexpr int32_t kwPhySkyLights = 61;

// "light": the light models.
enum LightModel : int32_t {
    modelPoint = 1,
    modelShape = 2,
    modelRangeLimiter = 3,
    modelFakePhotonEmitter = 4,
    modelSpot = 5,
    modelGroup = 6,
    modelSymbol = 7,
    modelPointTextured = 8,
    modelParallel = 9,
    modelRectangle = 10,
    modelRectangleSpot = 11,
    modelShadowMapPoint = 12,
    modelShapeTextured = 13,
    modelDirPoint = 14,
    modelFadePoint = 15,
    modelFade = 16,
    modelLinear = 17,
    modelFadeDirPoint = 18,
    modelLine = 19,
    modelAdaptive = 20,
    modelAdaptiveSpot = 21,
    modelPhySun = 22,
    modelSphere = 23,
    modelShadowCache = 24,
    modelSphereTextured = 25,
    modelSpotTextured = 26,
    modelParallelTextured = 27,
    modelRectangleTextured = 28,
    modelRectangleSpotTextured = 29,
    modelShadowMapPointTextured = 30,
    modelDirPointTextured = 31,
    modelFadePointTextured = 32,
    modelLineTextured = 33,
    modelFadeDirPointTextured = 34,
    modelIes = 35,
    modelGroupImportance = 36,
    modelDistantSphere = 37,
    modelBackground = 38,
    modelPhySky = 39,
    modelAmbient = 40,
    modelAmbientTextured = 41,
    modelPhotonMultiplier = 42,
    modelRectangleDS = 43,
    modelRectangleSpotDS = 44,
    modelRectangleTexturedDS = 45,
    modelRectangleSpotTexturedDS = 46,
    modelShapeSurfaced = 47,
    modelFar = 48
};

void help(ZorvScriptParser& p, const char* text)
{
    if (p.isDescribeMode()) p.describeArg(5, text);
}

// A model whose light class is not built: its arguments were read; executed,
// the statement fails with a message naming the command and the model.
void modelNotBuilt(ZorvScriptParser& p, const char* command, int32_t model)
{
    if (!p.isExecuting()) return;
    const char* name = p.keywordRegistry()->keyword(kwLight, model);
    OwnedString message("Command '");
    message.append(command);
    message.append(" ");
    message.append(name ? name : "?");
    message.append("' is not available in this build");
    p.reportError(message.c_str());
}

// The group lights are built into; while executing, a missing group is an error.
ObjectHolder* targetGroup(ZorvScriptParser& p)
{
    ObjectHolder* g = p.currentObjectHolder();
    if (!g && p.isExecuting()) p.reportError("No current object group");
    return g;
}

// ---------------------------------------------------------------- argument groups

// An animated vector: one xyz vector or a brace list of motion samples. The
// samples go to `keys` (three floats each, `negate` turns them round), the
// middle one to `middle`. An empty list is a bad argument.
int32_t readMotionVector(ZorvScriptParser& p, const char* name, LightKeyChannel& keys, Vec3f& middle,
                         bool negate = false)
{
    const int32_t n = p.readPointList(true, false);
    p.describeArg(0, name);
    if (!p.isExecuting()) return n;
    if (n <= 0 || p.points.size() < size_t(n) * 3) {
        p.reportErrorCode(parseBadArgument);
        return 0;
    }
    if (!allocateKeys(keys, n)) {
        p.reportErrorCode(parseNoMemory);
        return 0;
    }
    const float sign = negate ? -1.0f : 1.0f;
    for (int32_t i = 0; i < 3 * n; ++i) keys.keys[i] = sign * p.points[size_t(i)];
    const float* m = keys.keys + 3 * (n / 2);
    middle = Vec3f{m[0], m[1], m[2]};
    return n;
}

// A colour: an rgb vector of three.
Vec3f readColour(ZorvScriptParser& p, const char* name)
{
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

// The colour of a light, or of its textured twin the texture (the colour
// then is white).
Vec3f readColourOrTexture(ZorvScriptParser& p, bool textured, Texture*& texture)
{
    texture = nullptr;
    if (!textured) return readColour(p, "color");
    texture = readLightTexture(p);
    return Vec3f{1, 1, 1};
}

double readNamedNumber(ZorvScriptParser& p, const char* name)
{
    const double v = p.readNumber();
    p.describeArg(0, name);
    return v;
}

double readOptionalNumber(ZorvScriptParser& p, const char* name, double byDefault, const char* defaultText)
{
    if (!p.hasMoreArgs()) return byDefault;
    const double v = p.readNumber();
    p.describeArg(0, name);
    p.describeArg(2, defaultText);
    return v;
}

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
    int32_t minimum = s.minimum, maximum = s.maximum;
    float threshold = s.threshold;
    OwnedString text;
    text.appendInt(s.minimum);
    p.readIntArg(minimum, "minSamples");
    p.describeArg(2, text.c_str());
    if (p.isExecuting()) maximum = minimum;
    bool full = false;
    if (p.hasMoreArgs()) {
        text.clear();
        text.appendInt(s.maximum);
        p.readIntArg(maximum, "maxSamples");
        p.describeArg(2, text.c_str());
        if (p.hasMoreArgs()) {
            text.clear();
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
        s.maximum = maximum > minimum ? maximum : minimum;
        s.threshold = threshold;
    }
    return full;
}

// The adaptive subdivision group of the area lights (read only: the lights
// that take it are not built): [minRecursionLevel [, maxRecursionLevel,
// errorTolerance [, borderTestRecursionLevel]]].
void readRectangleQualityArgs(ZorvScriptParser& p)
{
    if (!p.hasMoreArgs()) return;
    int32_t v = 0;
    p.readIntArg(v, "minRecursionLevel");
    p.describeArg(2, "0");
    if (!p.hasMoreArgs()) return;
    p.readIntArg(v, "maxRecursionLevel");
    p.describeArg(2, "4");
    p.readNumber();
    p.describeArg(0, "errorTolerance");
    p.describeArg(2, "0.01");
    if (!p.hasMoreArgs()) return;
    p.readIntArg(v, "borderTestRecursionLevel");
    p.describeArg(2, "3");
}

// The line subdivision group: [minRecursionLevel [, maxRecursionLevel [, errorTolerance]]].
void readLineQualityArgs(ZorvScriptParser& p)
{
    if (!p.hasMoreArgs()) return;
    int32_t v = 0;
    p.readIntArg(v, "minRecursionLevel");
    p.describeArg(2, "1");
    if (!p.hasMoreArgs()) return;
    p.readIntArg(v, "maxRecursionLevel");
    p.describeArg(2, "6");
    if (!p.hasMoreArgs()) return;
    readOptionalNumber(p, "errorTolerance", 0.01, "0.01");
}

// The presampling group: [powerMax [, dynamicMax [, minGridSize]]].
void readPresampleArgs(ZorvScriptParser& p)
{
    if (!p.hasMoreArgs()) return;
    readOptionalNumber(p, "powerMax", 0, "0");
    if (!p.hasMoreArgs()) return;
    readOptionalNumber(p, "dynamicMax", 0.3, "0.3");
    if (!p.hasMoreArgs()) return;
    int32_t v = 0;
    p.readIntArg(v, "minGridSize");
    p.describeArg(2, "7");
}

void readObjectListArg(ZorvScriptParser& p, const char* name)
{
    p.readObjectList(true, false);
    p.describeArg(0, name);
}

// An animated coordinate system (read only).
void readMotionAxes(ZorvScriptParser& p, const char* name)
{
    MotionFrame frame;
    p.readMotionFrame(frame);
    p.describeArg(0, name);
}

// ---------------------------------------------------------------- the models that are built

bool isTextured(int32_t model)
{
    switch (model) {
    case modelPointTextured:
    case modelDirPointTextured:
    case modelFadePointTextured:
    case modelFadeDirPointTextured:
    case modelSpotTextured:
    case modelParallelTextured:
    case modelSphereTextured:
    case modelAmbientTextured: return true;
    default: return false;
    }
}

// Light made from the pool, or a recorded "No memory" error.
template <class T>
T* made(ZorvScriptParser& p, T* light)
{
    if (!light && p.isExecuting()) p.reportErrorCode(parseNoMemory);
    return light;
}

Light* pointModels(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    const bool textured = isTextured(model);
    const bool directional = model == modelDirPoint || model == modelDirPointTextured ||
                             model == modelFadeDirPoint || model == modelFadeDirPointTextured;
    LightMotionSource motion;
    Vec3f position{0, 0, 0}, orientation{0, 0, 1};
    readMotionVector(p, "position", motion.channels[0], position);
    if (directional) readMotionVector(p, "orientation", motion.channels[2], orientation);
    Texture* texture = nullptr;
    const Vec3f colour = readColourOrTexture(p, textured, texture);
    if (!p.isExecuting() || !g) return nullptr;
    LightPool* pool = &g->shapeStore;
    LightPos* light = nullptr;
    switch (model) {
    case modelPoint:
    case modelPointTextured:
        if (l_point* l = made(p, newPointLight(pool, &motion))) l->initPoint(position, colour), light = l;
        break;
    case modelFadePoint:
    case modelFadePointTextured:
        if (l_fadepoint* l = made(p, newFadePointLight(pool, &motion))) l->initPoint(position, colour), light = l;
        break;
    case modelDirPoint:
    case modelDirPointTextured:
        if (l_dpoint* l = made(p, newDirPointLight(pool, &motion)))
            l->initDirPoint(position, orientation, colour), light = l;
        break;
    default:
        if (l_fadedpoint* l = made(p, newFadeDirPointLight(pool, &motion)))
            l->initDirPoint(position, orientation, colour), light = l;
        break;
    }
    if (light && texture) light->setColorTexture(texture);
    return light;
}

Light* spotModel(ZorvScriptParser& p, int32_t model, ObjectHolder* g)
{
    LightMotionSource motion;
    Vec3f position{0, 0, 0}, direction{0, 0, -1};
    readMotionVector(p, "position", motion.channels[0], position);
    readMotionVector(p, "direction", motion.channels[2], direction);
    Texture* texture = nullptr;
    const Vec3f colour = readColourOrTexture(p, model == modelSpotTextured, texture);
    const double angle = readNamedNumber(p, "spotAngle");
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
    LightMotionSource motion;
    Vec3f towards{0, 0, 1};
    readMotionVector(p, "direction", motion.channels[0], towards, true);
    Texture* texture = nullptr;
    const Vec3f colour = readColourOrTexture(p, model == modelParallelTextured, texture);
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
    const Vec3f colour = readColourOrTexture(p, model == modelSphereTextured, texture);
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
    Texture* texture = nullptr;
    Vec3f colour{1, 1, 1};
    if (model == modelAmbientTextured) texture = readLightTexture(p);
    else colour = readColour(p, "color");
    if (!p.isExecuting() || !g) return nullptr;
    LightAmbient* l = made(p, newAmbientLight(&g->shapeStore));
    if (!l) return nullptr;
    l->color = colour;
    if (texture) l->setColorTextureWithMean(texture, 1.0f);
    return l;
}

// ---------------------------------------------------------------- the models read only

void readModelArgs(ZorvScriptParser& p, int32_t model)
{
    switch (model) {
    case modelShape:
    case modelShapeTextured:
    case modelShapeSurfaced: {
        readObjectListArg(p, "shapes");
        if (model == modelShape) {
            p.readVectorList(true, false);
            p.describeArg(0, "colors");
        } else if (model == modelShapeTextured) {
            readObjectListArg(p, "textures");
        } else {
            readObjectListArg(p, "surfaces");
            readObjectListArg(p, "blends");
        }
        AdaptiveSampleSettings s{100, 100, 0.0f};
        readLightSampling(p, s);
        break;
    }
    case modelRangeLimiter:
        readLight(p, "light");
        readNamedNumber(p, "rangeMax");
        readOptionalNumber(p, "clip", 0, "0");
        break;
    case modelFakePhotonEmitter:
        readLight(p, "light");
        readOptionalNumber(p, "power", 1, "1");
        break;
    case modelGroup:
    case modelGroupImportance: {
        readObjectListArg(p, "lights");
        AdaptiveSampleSettings s{100, 100, 0.0f};
        readLightSampling(p, s);
        break;
    }
    case modelRectangle:
    case modelRectangleTextured:
    case modelRectangleDS:
    case modelRectangleTexturedDS:
    case modelRectangleSpot:
    case modelRectangleSpotTextured:
    case modelRectangleSpotDS:
    case modelRectangleSpotTexturedDS: {
        const bool textured = model == modelRectangleTextured || model == modelRectangleTexturedDS ||
                              model == modelRectangleSpotTextured || model == modelRectangleSpotTexturedDS;
        const bool spot = model == modelRectangleSpot || model == modelRectangleSpotTextured ||
                          model == modelRectangleSpotDS || model == modelRectangleSpotTexturedDS;
        readMotionAxes(p, "axes");
        float size[2] = {0, 0};
        p.readXy(size);
        p.describeArg(0, "size");
        Texture* t = nullptr;
        readColourOrTexture(p, textured, t);
        if (spot) {
            readNamedNumber(p, "spotAngle");
            if (p.hasMoreArgs()) {
                readNamedNumber(p, "spotAngleSoftEnd");
                if (p.hasMoreArgs()) {
                    float d[3];
                    p.readXyz(d);
                    p.describeArg(0, "spotDirection");
                }
            }
        }
        readRectangleQualityArgs(p);
        break;
    }
    case modelShadowMapPoint:
    case modelShadowMapPointTextured: {
        help(p, "Point light that uses shadow map for visibility checks");
        ObjectRef map;
        p.readShadowMapArg(map);
        p.describeArg(0, "shadowMap");
        Texture* t = nullptr;
        readColourOrTexture(p, model == modelShadowMapPointTextured, t);
        break;
    }
    case modelFade:
        help(p, "Adds inverse square fallof to given light");
        readLight(p, "light");
        readOptionalNumber(p, "multiplier", 1, "1");
        break;
    case modelLinear: {
        help(p, "Line light. Interface compatible with Zorv V2, deprecated, use 'line' instead");
        float v[3];
        p.readXyz(v);
        p.describeArg(0, "position");
        p.readXyz(v);
        p.describeArg(0, "direction");
        readLightTexture(p);
        break;
    }
    case modelLine:
    case modelLineTextured: {
        help(p, "Line light - line (segment) that emits light");
        LightMotionSource motion;
        Vec3f v;
        readMotionVector(p, "position", motion.channels[0], v);
        readMotionVector(p, "direction", motion.channels[2], v);
        Texture* t = nullptr;
        readColourOrTexture(p, model == modelLineTextured, t);
        readLineQualityArgs(p);
        break;
    }
    case modelAdaptive:
    case modelAdaptiveSpot: {
        help(p, "Rectangular light. Rectangle corners are "
                "(position,position+positionDx,position+positionDx+positionDy,position+positionDy).\nThis syntax is "
                "compatible with Zorv V2 syntax and is deprecated (it does not allow light motion blur movement). "
                "Use 'rectangle' light instead.");
        float v[3];
        p.readXyz(v);
        p.describeArg(0, "position");
        p.readXyz(v);
        p.describeArg(0, "positionDx");
        p.readXyz(v);
        p.describeArg(0, "positionDy");
        readLightTexture(p);
        readNamedNumber(p, "errorTolerance");
        int32_t level = 0;
        p.readIntArg(level, "sampleRecursionMin");
        p.readIntArg(level, "sampleRecursionMax");
        if (model == modelAdaptiveSpot) {
            readNamedNumber(p, "spotAngle");
            if (p.hasMoreArgs()) readNamedNumber(p, "spotAngleSoftEnd");
        }
        break;
    }
    case modelPhySun:
    case modelPhySky: {
        help(p, "Physky sun light");
        ObjectRef sky;
        p.readSharedObjectArg(sky);
        p.describeArg(0, "phySkyObject");
        if (!p.hasMoreArgs()) break;
        const int32_t kind = p.readEnum(kwPhySkyLights, nullptr);
        if (kind != 2 && p.hasMoreArgs()) readOptionalNumber(p, "distance", 1.496e11, "1.496e11");
        if (p.hasMoreArgs()) readOptionalNumber(p, "exposure", 1, "1");
        if (kind == 3 || kind == 4) readRectangleQualityArgs(p);
        break;
    }
    case modelShadowCache:
        help(p, "Shadow cache for light");
        readLight(p, "light");
        readNamedNumber(p, "cacheSize");
        readNamedNumber(p, "distanceTolerance");
        break;
    case modelIes: {
        if (p.isDescribeMode()) {
            OwnedString text("Photometric IES light. Meaning of flags:\n");
            const struct {
                const char* name;
                const char* value;
                const char* meaning;
            } flags[] = {
                {"ClipDimMask", "3",
                 "Force light model dimension. (0 - inactive, 1 - 2d area, 2 - 1d line, 3 - 0d point)"},
                {"LoopH", "4", "Loop horizontal samples"},
                {"LoopV", "8", "Loop vertical samples"}};
            for (const auto& f : flags) {
                text.append(f.name);
                for (size_t i = std::strlen(f.name); i < 15; ++i) text.append(" ");
                text.append(" | 0x");
                text.append(f.value);
                for (size_t i = std::strlen(f.value); i < 7; ++i) text.append(" ");
                text.append(" - ");
                text.append(f.meaning);
                text.append("\n");
            }
            help(p, text.c_str());
        }
        ObjectRef data;
        p.readSharedObjectArg(data);
        p.describeArg(0, "iesObject");
        readMotionAxes(p, "axes");
        if (p.hasMoreArgs()) {
            readColour(p, "colorFilter");
            p.describeArg(2, "(1,1,1)");
            if (p.hasMoreArgs()) {
                int32_t f = 0;
                p.readIntArg(f, "flags");
                p.describeArg(2, "0");
            }
        }
        break;
    }
    case modelDistantSphere:
    case modelBackground: {
        help(p, model == modelBackground ? "Background light" : "Infinite distant sphere light");
        p.readNodeObjectArg("ShaderNode required");
        p.describeArg(0, "shaderNode");
        AdaptiveSampleSettings s{100, 100, 0.0f};
        if (readLightSampling(p, s)) readPresampleArgs(p);
        break;
    }
    case modelPhotonMultiplier:
        readLight(p, "light");
        readNamedNumber(p, "numberMultiplier");
        readOptionalNumber(p, "powerMultiplier", 1, "1");
        break;
    case modelFar:
        help(p, "Light filter that optimizes photon casting when light is far from scene geometry");
        readLight(p, "light");
        break;
    default: break;
    }
}

}  // namespace

// ---------------------------------------------------------------- createLight

Light* createLight(ZorvScriptParser& p, const char* command)
{
    const int32_t model = p.readEnum(kwLight, nullptr);
    ObjectHolder* g = p.isExecuting() ? targetGroup(p) : nullptr;
    Light* light = nullptr;
    switch (model) {
    case modelPoint:
    case modelPointTextured:
        help(p, "Point light - infinite small sphere that emits light");
        light = pointModels(p, model, g);
        break;
    case modelFadePoint:
    case modelFadePointTextured:
        help(p, "Point light with inverse square falloff (physically correct)");
        light = pointModels(p, model, g);
        break;
    case modelDirPoint:
    case modelDirPointTextured:
        help(p, "Directional point light - infinite small light emitting plane");
        light = pointModels(p, model, g);
        break;
    case modelFadeDirPoint:
    case modelFadeDirPointTextured:
        help(p, "Directional point light with inverse square falloff");
        light = pointModels(p, model, g);
        break;
    case modelSpot:
    case modelSpotTextured: light = spotModel(p, model, g); break;
    case modelParallel:
    case modelParallelTextured: light = parallelModel(p, model, g); break;
    case modelSphere:
    case modelSphereTextured: light = sphereModel(p, model, g); break;
    case modelAmbient:
    case modelAmbientTextured: light = ambientModel(p, model, g); break;
    case modelSymbol:
        help(p, "Adds already defined light");
        light = static_cast<Light*>(readLight(p, "light"));
        break;
    case 0: break;  // the reader holds "Unknown enum string"
    default:
        readModelArgs(p, model);
        modelNotBuilt(p, command, model);
        break;
    }
    return p.isOk() ? light : nullptr;
}

// ---------------------------------------------------------------- commands

int32_t cmdLightAdd(ZorvScriptParser& p, int32_t)
{
    help(p, "Adds light to scene");
    Light* light = createLight(p, "lightAdd");
    if (!p.isExecuting() || !light) return commandDone;
    ObjectHolder* g = p.currentObjectHolder();
    if (!g) return commandDone;
    if (g->objectSource()) {
        p.reportError("Group is attached to object set");
        return commandDone;
    }
    if (!g->addLight(light)) p.reportErrorCode(parseNoMemory);
    return commandDone;
}

int32_t cmdLight(ZorvScriptParser& p, int32_t)
{
    help(p, "Creates new light object");
    ScriptSymbol* symbol = p.declareLightSymbol();
    p.describeArg(0, "name");
    Light* light = createLight(p, "light");
    if (!p.isExecuting() || !symbol) return commandDone;
    ScriptSymbolCore* core = symbolCore(symbol);
    if (core && light) {
        core->setObject(light);
        core->setOwnerGroup(p.currentObjectHolder());
    }
    return commandDone;
}

int32_t cmdLightOp(ZorvScriptParser& p, int32_t)
{
    Light* light = static_cast<Light*>(readLight(p, "light"));
    const int32_t op = p.readEnum(kwLightOps, nullptr);
    if (op == 1) {
        bool on = true;
        p.readBool(on);
        p.describeArg(0, "onOff");
        if (p.isExecuting() && light) light->setShadows(on);
    }
    return commandDone;
}

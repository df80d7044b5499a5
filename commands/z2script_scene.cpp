// The previous-version commands that build the scene: lights ("light",
// "lightdefine", "ambient"), the background, the sun's direction, the camera
// and the physical skies.
#include <cmath>
#include <cstdint>
#include <new>
#include <string>

#include "cameras/metacamera.h"
#include "commands/cmd_groups.h"
#include "commands/cmd_render.h"
#include "commands/sharedobjects.h"
#include "commands/z2script.h"
#include "commands/z2script_codes.h"
#include "core/textstream.h"
#include "engine/script/builtins.h"
#include "engine/script/datatype.h"
#include "engine/script/parserinterface.h"
#include "engine/script/scopestack.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "lights/lights_create.h"
#include "lights/lights_filters.h"
#include "lights/skies_backgrounds.h"
#include "lights/skies_hosek.h"
#include "lights/skies_preetham.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/environment/backgrounds.h"

using namespace z2;

// ---------------------------------------------------------------------------
// Lights

Light* Z2ScriptImporter::buildLight()
{
    // Cleared on entry so that runLightDefine, which looks at the flag after a null return, sees
    // only what this call did and not an earlier unsupported model.
    lightSkipped = false;
    const int32_t model = readListWord(k_z2LightModels);
    ObjectHolder* group = parser.currentObjectHolder();
    LightMotionSource motion;   // no keys: a light that stands still
    switch (model) {
    case LightModels::Projector22: {  // a spot light with falloff
        float position[3] = {0, 0, 0}, direction[3] = {0, 0, -1}, colour[3] = {1, 1, 1};
        readVector(position);
        readVector(direction);
        readColor(colour);
        // The two angles are read in separate statements because C++ leaves the evaluation order
        // of call arguments open; reading them inside the initSpot call could swap them.
        const double inner = readNumber();
        const double outer = readNumber();
        // The test comes after the reads so that a row that is not executed is still consumed up
        // to its end. The group is needed because the light is allocated from its shapeStore.
        if (!isExecuting() || !group) return nullptr;
        l_spotf* light = newSpotLight(&group->shapeStore, &motion);
        if (!light) return nullptr;
        light->initSpot(Vec3f{position[0], position[1], position[2]}, Vec3f{direction[0], direction[1], direction[2]},
                        Vec3f{colour[0], colour[1], colour[2]}, float(inner), float(outer));
        return light;
    }
    case LightModels::FadePoint: {  // a point light with distance falloff
        float position[3] = {0, 0, 0}, colour[3] = {1, 1, 1};
        readVector(position);
        readColor(colour);
        if (!isExecuting() || !group) return nullptr;
        l_fadepoint* light = newFadePointLight(&group->shapeStore, &motion);
        if (!light) return nullptr;
        light->initPoint(Vec3f{position[0], position[1], position[2]}, Vec3f{colour[0], colour[1], colour[2]});
        return light;
    }
    case LightModels::Adaptive: {  // a light of the script, faded by distance
        skipSeparator();
        readWord();
        if (!isExecuting() || !group) return nullptr;
        SymbolScopeStack* scopes = parser.scopeStack();
        // An empty word is not looked up and counts as an unknown name, so both end in the "Light
        // required" error below.
        ScriptSymbolCore* core = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
        void* inner = nullptr;
        if (!core || !core->getLight(inner, group) || !inner) {
            parser.reportError("Light required");
            return nullptr;
        }
        // The named light is wrapped, not copied: the filter receives the pointer that getLight
        // delivered. The cast from void* holds only as long as getLight hands out a Light*.
        return newFadeDistFilter(&group->shapeStore, static_cast<Light*>(inner), 0.07957747f);
    }
    default:
        if (isExecuting())
            if (PGTextStream* l = log())
                l->print("**! Light model ").printInt32(model).print(" not supported").endl(lineEndFinish);
        // Set whether or not the row is executed. The argument layout of an unsupported model is
        // unknown, so the rest of the line is skipped to keep its numbers from being read as the
        // next command.
        lightSkipped = true;
        skipLine();
        return nullptr;
    }
}

void Z2ScriptImporter::runLight()
{
    Light* light = buildLight();
    ObjectHolder* group = parser.currentObjectHolder();
    if (!isExecuting() || !light || !group) return;
    // A group that already has an object source takes no lights, so the row ends in an error
    // before addLight is tried.
    if (group->objectSource()) {
        parser.reportError(kMsgGroupHasObjectSet);
        return;
    }
    if (!group->addLight(light)) parser.reportError("no_mem");
}

void Z2ScriptImporter::runLightDefine()
{
    skipSeparator();
    // The name stands before the model in the row, so the symbol has to be declared before
    // buildLight moves the reader on.
    ScriptSymbol* symbol = parser.declareLightSymbol();
    Light* light = buildLight();
    if (!isExecuting()) return;
    ScriptSymbolCore* core = symbolCore(symbol);
    if (!core) {
        parser.reportError("Bad symbol id");
        return;
    }
    if (!light) {
        // A null light has several causes. An unsupported model was already logged and sets
        // lightSkipped, and a failed lookup such as "Light required" has already put the parser in
        // error; only what remains is reported as no_mem, so no message is doubled or misleading.
        if (parser.isOk() && !lightSkipped) parser.reportError("no_mem");
        return;
    }
    // Unlike runLight, this does not add the light to the group. It only binds it to the symbol,
    // together with the group whose shapeStore it was allocated from.
    core->setObject(light);
    core->setOwnerGroup(parser.currentObjectHolder());
}

void Z2ScriptImporter::runAmbient()
{
    float colour[3] = {1, 1, 1};
    readColor(colour);
    if (!isExecuting()) return;
    SceneHolder* scene = currentSceneHolder(parser);
    // The ambient light goes into a named group of the scene and not into the group being parsed.
    // A missing scene gives a null group and so shares the no_mem path.
    ObjectHolder* group = scene ? scene->getOrCreateGroup("ambientLightGroup", nullptr, false) : nullptr;
    if (!group) {
        parser.reportError("no_mem");
        return;
    }
    LightAmbient* light = newAmbientLight(&group->shapeStore);
    if (!light) {
        parser.reportError("no_mem");
        return;
    }
    light->color = Vec3f{colour[0], colour[1], colour[2]};
    if (!group->addLight(light)) parser.reportError("no_mem");
}

// ---------------------------------------------------------------------------
// Backgrounds, the sun

void Z2ScriptImporter::runBackground()
{
    const int32_t model = readListWord(k_z2BackgroundModels);
    if (model == BackgroundModels::PhySky || model == BackgroundModels::PhySkyEnv) {
        // The returned pointer is borrowed: skyHold keeps the reference, and the next skyArg call
        // releases it.
        PhySky* sky = skyArg();
        if (!isExecuting() || !sky) return;
        zinstance* instance = parserInstance(&parser);
        Scene* scene = instance ? dynamic_cast<Scene*>(instance->scene()) : nullptr;
        if (!scene) return;
        // The nothrow form returns null when memory runs out, which lets the failure become a
        // script error instead of an exception.
        auto* node = new (std::nothrow)
            MBackgroundPhySky(instance->threadGroup(), sky, model == BackgroundModels::PhySkyEnv, 1.0f, 0);
        if (!node) {
            parser.reportError("no_mem");
            return;
        }
        ObjectRef hold;
        // The reference is taken before the scene gets the node, so the node is already counted
        // while setBackground works with it.
        hold.assignCounted(node);
        scene->setBackground(node, nullptr);
        return;
    }
    if (model == BackgroundModels::Sky2) {
        // The gradient sky: its colours in the order the current sky
        // background reads them (horizon, zenith, nadir, the horizon seen
        // from below), then the direction of the zenith.
        float horizon[3] = {0, 0, 0}, zenith[3] = {0, 0, 0}, nadir[3] = {0, 0, 0}, lower[3] = {0, 0, 0};
        float up[3] = {0, 1, 0};
        readColor(horizon);
        readColor(zenith);
        readColor(nadir);
        readColor(lower);
        readVector(up);
        if (!isExecuting()) return;
        zinstance* instance = parserInstance(&parser);
        Scene* scene = instance ? dynamic_cast<Scene*>(instance->scene()) : nullptr;
        if (!scene) return;
        auto rgba = [](const float* c) { return Rgba{c[0], c[1], c[2], 1.0f}; };
        // The constructor takes the colours in another order than the row gives them: the row has
        // horizon, zenith, nadir, lower, while the call passes horizon, lower, zenith, nadir. Keep
        // both orders when editing either side.
        auto* node = new (std::nothrow)
            MBackgroundSky(rgba(horizon), rgba(lower), rgba(zenith), rgba(nadir), Vec3f{up[0], up[1], up[2]});
        if (!node) {
            parser.reportError("no_mem");
            return;
        }
        ObjectRef hold;
        hold.assignCounted(node);
        scene->setBackground(node, nullptr);
        return;
    }
    // Past this test only the single-colour model is left, which uses the one-colour constructor
    // of the same background class as the gradient sky.
    if (model != BackgroundModels::Color) {
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Background model not supported").endl(lineEndFinish);
        skipLine();
        return;
    }
    float colour[3] = {0, 0, 0};
    readColor(colour);
    if (!isExecuting()) return;
    Scene* scene = sceneOf(parser);
    if (!scene) return;
    ObjectRef hold;
    auto* node = new (std::nothrow) MBackgroundSky(Rgba{colour[0], colour[1], colour[2], 1.0f});
    if (!node) {
        parser.reportError("no_mem");
        return;
    }
    hold.assignCounted(node);
    scene->setBackground(node, nullptr);
}

void Z2ScriptImporter::runSunDirection()
{
    skipSeparator();
    char name[ParserInterface::nameBufferSize];
    // Ends the buffer up front, so that a name that is not read leaves an empty string and is
    // reported as a bad symbol id.
    name[0] = 0;
    parser.readSymbolName(name);
    ScriptSymbolCore* core = name[0] && isExecuting() ? symbolCore(parser.declareVectorSymbol(name)) : nullptr;
    if (!core && isExecuting()) parser.reportError("Bad symbol id");
    double v[5];
    // The five numbers are read even after a bad name, which leaves the reader behind the row in
    // either case.
    for (double& d : v) d = readNumber();
    if (!isExecuting() || !core) return;
    SunDirectionFunction sun = sunDirectionFunction();
    if (!sun) {
        parser.reportError("Sun position is not available in this build");
        return;
    }
    // Converting a double outside the int32 range is undefined in C++, hence the limits. Fractions
    // are cut toward zero (3.9 gives 3, -3.9 gives -3), too large values stop at 2147483647, and
    // NaN or anything at or below -2147483648 gives 0.
    auto whole = [](double d) {
        if (!(d > -2147483648.0)) return int32_t(0);
        return d >= 2147483647.0 ? int32_t(2147483647) : int32_t(d);
    };
    float out[3] = {0, 0, 0};
    sun(float(v[0]), float(v[1]), whole(v[2]), float(v[3]), whole(v[4]), out);
    const double d[3] = {out[0], out[1], out[2]};
    DtVector value(3, d);
    // The symbol was declared as a vector above; a refused assignment is still reported, so the
    // script does not go on with an unset direction.
    if (!core->assignFrom(value)) parser.reportError("type_mismatch");
}

// ---------------------------------------------------------------------------
// The camera

void Z2ScriptImporter::runCamera()
{
    const int32_t type = readListWord(k_z2CameraTypes);
    MetaCamera camera;
    camera.setDefaults();
    int32_t size[2] = {0, 0};
    const bool known = type == CameraTypes::Picture || type == CameraTypes::EnvMap || type == CameraTypes::LightMap ||
                       type == CameraTypes::Parallel;
    if (known) {
        // Width comes first, then height. The negated comparison also catches NaN, which becomes 0
        // like values at or below the int32 minimum.
        for (int32_t& v : size) {
            const double d = readNumber();
            v = !(d > -2147483648.0) ? 0 : d >= 2147483647.0 ? INT32_MAX : int32_t(d);
        }
        // picture and parallel carry the camera's angle parameter.
        if (type == CameraTypes::Picture || type == CameraTypes::Parallel) camera.focal = float(readNumber());
        float position[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        readVector(position);
        readAxes(matrix);
        camera.eye = Vec3f{position[0], position[1], position[2]};
        // The nine numbers fill the matrix row by row: index 5, for example, goes to m[1][2].
        for (int i = 0; i < 9; ++i) camera.axes.m[i / 3][i % 3] = matrix[i];
        // The last branch needs no test of its own, since known admits just these four types and
        // the other three are handled before it.
        camera.cameraType = type == CameraTypes::Picture  ? CAMERA_PICTURE
                          : type == CameraTypes::EnvMap   ? CAMERA_ENVMAP
                          : type == CameraTypes::LightMap ? CAMERA_LIGHTMAP
                                                          : CAMERA_PARALLEL;
    } else {
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Camera type not supported").endl(lineEndFinish);
        skipLine();
    }
    if (!isExecuting()) return;
    // An unknown type leaves the default camera with no image: a render then
    // says it has nothing to render.
    Scene* scene = sceneOf(parser);
    // The scene's current view is preferred, and the default view takes the settings when there is
    // none.
    RenderView* view = scene ? (scene->currentView() ? scene->currentView() : scene->defaultView()) : nullptr;
    if (!view) return;
    if (!known) {
        // Resizing ignores a zero size; the record itself gets no image, so
        // that a render refuses the view instead of using the old size.
        camera.currentWidth = camera.fullWidth = 0;
        camera.currentHeight = camera.fullHeight = 0;
    }
    camera.given = true;
    // The record is stored first and the size is applied after it: for a supported type the width
    // and height read from the row are not in the record and reach the view only through setSize.
    view->cameraSettings.assign(camera);
    view->setSize(size[0], size[1]);
}

// ---------------------------------------------------------------------------
// Physical skies

PhySky* Z2ScriptImporter::skyArg(const char* message)
{
    skipSeparator();
    readWord();
    if (!isExecuting()) return nullptr;
    SymbolScopeStack* scopes = parser.scopeStack();
    ScriptSymbolCore* core = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
    // The previous sky is let go before the lookup, so that a failed one cannot return the sky of
    // an earlier command.
    skyHold.release();
    if (core) core->getSharedObject(skyHold, parser.currentObjectHolder());
    // The cast also gives null for a shared object that is not a sky, so one test covers an
    // unknown name, an empty symbol and a wrong kind of object.
    PhySky* sky = dynamic_cast<PhySky*>(skyHold.targetObject());
    if (!sky) parser.reportError(message);
    return sky;
}

void Z2ScriptImporter::runSunSolidAngle()
{
    PhySky* sky = skyArg("Physky required");
    // Read even when the sky was not found, to keep the reader in step with the row.
    const double a = readNumber();
    if (!isExecuting() || !sky) return;
    // The sun is a disc of that solid angle: none (or the whole sphere and
    // more) has no cone to sample and no finite radiance.
    if (!(a > 0.0) || !(a < 2.0 * M_PI)) {
        parser.reportError("imp_data_err");
        return;
    }
    sky->sunSolidAngle = float(a);
    // A cone of half angle t covers the solid angle 2*pi*(1 - cos t), solved here for the cosine.
    // A solid angle of pi gives 0.5, a half angle of 60 degrees; the limit below 2*pi keeps the
    // cosine above 0. Both fields must change together.
    sky->sunCosine = float(1.0 - a / (2.0 * M_PI));
}

void Z2ScriptImporter::runPhySky(bool second)
{
    skipSeparator();
    readWord();
    // Copied because word is the shared buffer that readWord refills, while the name is needed
    // again after the remaining arguments are read.
    const std::string name = word;
    float direction[3] = {0, 1, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    readVector(direction);
    const double turbidity = readNumber();
    const double exposure = readNumber();
    readAxes(matrix);
    double above = 0, under = 0;
    // Only the second form of the row carries these two numbers; reading them for the first form
    // would run into whatever follows.
    if (second) {
        above = readNumber();
        under = readNumber();
    }
    if (!isExecuting()) return;
    if (name.empty()) {
        parser.reportError("Bad symbol id");
        return;
    }
    float orientation[3][3];
    for (int i = 0; i < 9; ++i) orientation[i / 3][i % 3] = matrix[i];
    // The row gives neither value, so fixed ones are passed to both sky models; runSunSolidAngle
    // can replace the solid angle of a finished sky.
    const float intensity = 1.0f, solidAngle = 6.744301e-5f;
    PhySky* sky = nullptr;
    if (second) {
        const float ground[3] = {0.7f, 0.7f, 0.7f};
        sky = new (std::nothrow) PhySkyHosek(direction, float(turbidity), float(exposure / 50000.0), orientation,
                                             ground, intensity, solidAngle, float(above), float(under), log());
    } else {
        // Both models divide the exposure by 50000, but this one scales the result further: an
        // exposure of 50000 gives 1.0 for the Hosek sky and 41463.414 here.
        sky = new (std::nothrow) PhySkyPreetham(direction, float(turbidity),
                                                float(exposure / 50000.0) * 41463.414f, orientation, intensity,
                                                solidAngle, log());
    }
    if (!sky) {
        parser.reportError("no_mem");
        return;
    }
    // Declared only once the sky exists, so a failed allocation leaves no symbol without an object
    // behind.
    ScriptSymbolCore* core = symbolCore(parser.declareSharedObjectSymbol(name.c_str()));
    if (!core) {
        // Nothing else refers to the sky yet, so it has to be deleted here; after shareWithScene
        // it is held through the counted reference.
        delete sky;
        parser.reportError("Bad symbol id");
        return;
    }
    ObjectRef ref = shareWithScene(parser, SharedKind::other, sky, name.c_str());
    if (ref.empty()) {
        parser.reportError("no_mem");
        return;
    }
    // This stored reference is what skyArg later fetches by name for the background and
    // solid-angle commands.
    core->setShared(ref);
}

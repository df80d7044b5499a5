/*
 * Runs the "lw" script command: a keyword picks a form, the form reads its arguments and then,
 * when the script is executing, acts on them. Arguments are read before the check for execution,
 * because describe mode walks the same code to report names, defaults and help. Most forms write
 * flag bits, mesh options or camera settings into the AnimSceneLW behind the parser, and many then
 * invalidate the part of the scene that depends on them. Outside execution the scene pointer is
 * null, so it is tested before use. Problems go to the parser as errors or to its log as lines.
 */
#include "commands/cmd_lightwave.h"

#include <cmath>
#include <new>
#include <string>

#include "animation/lightwave/animscenelw.h"
#include "animation/lightwave/lwitems.h"
#include "commands/cmd_anim.h"
#include "commands/cmd_shadernodes.h"
#include "commands/commandargs.h"
#include "core/pathlist.h"
#include "core/textstream.h"
#include "engine/farmjob.h"
#include "engine/lightwavehost.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "image/bitmap.h"
#include "raytrace/scene/objectholder.h"
#include "render/scene.h"
#include "shading/nodes/shadernodes.h"

namespace {

// The dynamic_cast gives null when the parser's animated scene is of another kind, and callers
// take that as having nothing to change.
AnimSceneLW* lwSceneOf(ZorvScriptParser& p) { return dynamic_cast<AnimSceneLW*>(parserAnimScene(p)); }

// Writes a message to the script's log without recording an error, so a caller that wants the
// command to count as failed must report an error code as well. Without a log stream the text is
// dropped.
void printLine(ZorvScriptParser& p, const std::string& text)
{
    if (PGTextStream* log = p.logStream()) log->print(text.c_str()).endl(lineEndFinish);
}

// Changes the one bit and leaves the others as they are: flags 0x5 with bit 0x4 turned off becomes
// 0x1, and turning it off again changes nothing.
void setFlag(uint32_t& flags, uint32_t bit, bool on) { flags = on ? flags | bit : flags & ~bit; }

// The argument is described after it is read, since describeArg speaks of the argument just read.
// In the calls here slot 0 takes the name, slot 1 a type hint and slot 2 the text of the default.
bool readNamedBool(ZorvScriptParser& p, const char* name)
{
    // Starts at false so that the result is defined even when the read stores nothing.
    bool v = false;
    p.readBool(v);
    p.describeArg(0, name);
    return v;
}

// readIntArg takes the name itself, so only the optional type hint needs a describeArg call, and
// that has to follow the read.
int32_t readNamedInt(ZorvScriptParser& p, const char* name, const char* hint = nullptr)
{
    int32_t v = 0;
    p.readIntArg(v, name);
    if (hint) p.describeArg(1, hint);
    return v;
}

// Gives the id in its full 64 bits. Lookups with findItem use it whole, while the replaceLight
// form cuts it down first.
uint64_t readItemId(ZorvScriptParser& p, const char* name)
{
    const uint64_t id = p.readId();
    p.describeArg(0, name);
    return id;
}

// An optional argument's default, reported as text in describe mode.
void describeDefault(ZorvScriptParser& p, const char* text) { p.describeArg(2, text); }

// The optional tone mapper of the tone forms (none when not given).
void readTone(ZorvScriptParser& p, ObjectRef& out)
{
    // With no argument `out` stays empty, and the tone forms then assign that empty reference,
    // which is how a script removes a tone mapper. A null node has the same effect.
    if (!p.hasMoreArgs()) return;
    if (auto* node = static_cast<MShaderNode*>(p.readNodeObjectArg("Tonemaper required"))) out.assignCounted(node);
    p.describeArg(0, "toneMapper");
}

// Sets a tone mapper slot; true when the old or the new one is set.
bool replaceTone(ObjectRef& slot, const ObjectRef& fresh)
{
    // Must be worked out before the assignment, which overwrites the old content of the slot. The
    // result is false only when the slot was empty and stays empty, so the caller can skip the
    // invalidation; setting the same node again still counts as a change.
    const bool touched = slot.targetObject() || fresh.targetObject();
    slot.assign(fresh);
    return touched;
}

// Adds its bit with an OR, so changes already waiting in changeFlags are kept.
void settingsChanged(AnimSceneLW& s) { s.changeFlags |= AnimScene::changeGeometrySettings; }

// The light sampling group: [minSamples [, maxSamples [, stdDeviation]]].
void readBlurSampling(ZorvScriptParser& p, oslwo_config& c, bool run)
{
    // These values stand when the arguments are left out, so calling the form with no arguments
    // puts sampling back to 100, 100 and 0 whatever was set before.
    int32_t minimum = 100, maximum = 100;
    double deviation = 0;
    if (p.hasMoreArgs()) {
        p.readIntArg(minimum, "minSamples");
        describeDefault(p, "100");
        // A lone minSamples also fixes the maximum: 64 alone gives 64 to 64, while 64 and 256 give
        // 64 to 256.
        maximum = minimum;
        if (p.hasMoreArgs()) {
            p.readIntArg(maximum, "maxSamples");
            describeDefault(p, "100");
            if (p.hasMoreArgs()) {
                deviation = readNamedNumber(p, "stdDeviation");
                describeDefault(p, "0");
            }
        }
    }
    // Unlike the three values above, an omitted threshold keeps its present setting. Arguments can
    // be left over here only after the nested reads have taken the first three, so the threshold
    // has to be the fourth.
    double threshold = c.blurredAccuracyThreshold;
    if (p.hasMoreArgs()) threshold = readNamedNumber(p, "blurred_accuracy_threshold");
    if (!run) return;
    c.blurMinSamples = minimum;
    c.blurMaxSamples = maximum;
    // The deviation is squared because the config holds a variance: a stdDeviation of 0.5 is
    // stored as 0.25.
    c.blurVariance = float(deviation * deviation);
    c.blurredAccuracyThreshold = float(threshold);
}

// Reads one option keyword and its values into the scene's mesh options. Each case reads all its
// arguments first and stores them only under `run`, so describing the command leaves the scene
// alone.
void meshesOptions(ZorvScriptParser& p, AnimSceneLW* s)
{
    const int32_t option = p.readEnum(kwLightWaveMeshOptions, nullptr);
    // Stands in for the scene's options when there is no scene, so that `c` can be bound and read,
    // as readBlurSampling does for the threshold, without a null test. Nothing is written to it,
    // because `run` is then false.
    oslwo_config scratch;
    oslwo_config& c = s ? s->meshOptions : scratch;
    const bool run = p.isExecuting() && s;
    switch (option) {
    case kw::LightWaveMeshOptions::TextureSystem: {
        help(p, "Lets the host's own texture system give the images of the imported surfaces when it is attached (1, the "
                "default); 0 makes the engine load the clips itself.");
        const bool on = readNamedBool(p, "textureSystem");
        if (run) c.textureSystem = on;
        break;
    }
    case kw::LightWaveMeshOptions::Blur:
        help(p, "Sets the sampling of blurred reflection and refraction of the imported surfaces: the least and most "
                "samples per blurred hit, the standard deviation of the blur and the accuracy threshold that ends "
                "sampling.");
        readBlurSampling(p, c, run);
        break;
    case kw::LightWaveMeshOptions::Sideness: {
        help(p, "1 (the default) darkens the reflection on the back side of a transparent imported surface that is "
                "not double-sided; 0 lets it reflect on both sides.");
        const bool on = readNamedBool(p, "sideness");
        if (run) c.sideness = on;
        break;
    }
    case kw::LightWaveMeshOptions::AirPolys: {
        help(p, "Sets two switches of transparent imported surfaces: needAirPolysFlag 1 says the scene gives the air "
                "side of its glass as polygons of their own (0 by default); backside_pure_transmission 1 makes the back "
                "side of a transparent surface only transmit (1 by default).");
        const bool need = readNamedBool(p, "needAirPolysFlag");
        const bool pure = readNamedBool(p, "backside_pure_transmission");
        if (run) c.needAirPolysFlag = need, c.backsidePureTransmission = pure;
        break;
    }
    case kw::LightWaveMeshOptions::BaseNormalGrab: {
        help(p, "Switches the base-normal grab of the imported surfaces on or off (off by default).");
        const bool on = readNamedBool(p, "baseNormalGrab");
        if (run) c.baseNormalGrab = on;
        break;
    }
    case kw::LightWaveMeshOptions::RaysLimit: {
        help(p, "Ends deep rays by chance: from ray depth raysLimit on, a ray goes on with probability value to the power "
                "of (depth - raysLimit) and is black otherwise; raysLimit 0 turns this off.");
        const int32_t limit = readNamedInt(p, "raysLimit", "int");
        const double value = readNamedNumber(p, "value");
        if (run) c.raysLimit = limit, c.raysLimitValue = float(value);
        break;
    }
    case kw::LightWaveMeshOptions::BlurDoubleSide: {
        help(p, "1 blurs the refraction of a glass on both of its sides; 0 (the default) blurs one side and keeps the other "
                "sharp.");
        const bool on = readNamedBool(p, "blurDoubleSide");
        if (run) c.blurDoubleSide = on;
        break;
    }
    case kw::LightWaveMeshOptions::UnseenByRaysAffectsGi: {
        help(p, "1 (the default) makes an object the scene marks unseen by rays unseen by global illumination as well; 0 "
                "leaves it in the global illumination.");
        const bool on = readNamedBool(p, "unseenbyrays_affects_gi");
        if (run) c.unseenByRaysAffectsGi = on;
        break;
    }
    case kw::LightWaveMeshOptions::ReflectBlurModel: {
        help(p, "Chooses the model of blurred reflection of the imported surfaces by its number (0 by default).");
        const int32_t model = readNamedInt(p, "reflectblur_model");
        if (run) c.reflectBlurModel = model;
        break;
    }
    // Returns instead of breaking, so an unknown option does not mark the settings as changed.
    default: return;
    }
    // Shared end of the options above: a case that leaves with `break` gets its change flagged
    // here. A new option must do the same, or the scene is not told that its settings moved.
    if (run) settingsChanged(*s);
}

// The scene camera mode of a "camera" keyword: the LightWave scene knows
// sphere, mesh, fish-eye, parallel and cast maps; anything else is the
// perspective camera.
int32_t cameraModeOf(int32_t keyword)
{
    // The returned numbers are the scene's own camera modes, as setCameraMode takes them, and not
    // the values of the script keywords. The two must not be mixed.
    switch (keyword) {
    case kw::Camera::Sphere: return 1;
    case kw::Camera::Mesh: return 3;
    case kw::Camera::FishEye: return 4;
    case kw::Camera::Parallel: return 7;
    case kw::Camera::CastMaps: return 10;
    default: return 0;
    }
}

// Reads the file name and flags, finds the file and hands it to loadFile, whose result decides the
// outcome: 1 or more is success, -4 is a failure with its reason in loadProblem, -3 is a file of
// an old version, and the rest is a general load error.
void sceneLoad(ZorvScriptParser& p, AnimSceneLW* s)
{
    help(p,
         "Imports LightWave scene. When flags==1, Zorv will load scene and Zorv embeded script in LWSC file. When "
         "flags==0, only LWSC anim item are loaded and embeded script is ignored");
    OwnedString file;
    p.readNamedString(file, "filename");
    int32_t flags = 1;
    if (p.hasMoreArgs()) {
        p.readIntArg(flags, "flags");
        describeDefault(p, "1");
    }
    if (!p.isExecuting() || !s) return;
    // Goes out before the file is opened, so it is sent even when the load then fails. An instance
    // without a scene, or with one of another type, simply skips it.
    if (Scene* scene = dynamic_cast<Scene*>(s->instance() ? s->instance()->scene() : nullptr)) scene->notifyChange(21);
    // A relative name is found beside the scene first (then as named, then on
    // the search path), as the other files a scene reads.
    zinstance* z = s->instance();
    const std::string found = z ? z->findInput(file.c_str()) : std::string(file.c_str());
    const int32_t r = s->loadFile(found.c_str(), uint32_t(flags));
    if (r >= 1) return;
    // This failure carries its own text, so the script error names the file and the reason. If the
    // reason is a missing file, the farm job is told as well that an input was missing, before the
    // error is reported.
    if (r == -4) {
        if (farm::isMissingFileReason(s->loadProblem)) farm::noteFailure(farm::missingInput);
        p.reportError(("Cannot load '" + std::string(file.c_str()) + "': " + s->loadProblem).c_str());
        return;
    }
    // The other failures have no text from the loader, so a fixed line goes to the log and the
    // error code is what marks the command as failed.
    printLine(p, r == -3 ? "!!! This is an old version of LWSC file. Cannot load." : "!!! Scene load error");
    p.reportErrorCode(parseIoError);
}

// Stores on item id1 the id of the mesh that serves as its instance template, with flags on how to
// use it. An id2 of 0 or none means no template, so giving id1 alone resets both fields to 0.
void instanceTemplate(ZorvScriptParser& p, AnimSceneLW* s)
{
    // The help is put together from the table only when it will be shown; ordinary runs skip the
    // string work.
    if (p.isDescribeMode()) {
        std::string text = "Sets up instance template for LW item. Flags are:\n";
        static const struct {
            const char* name;
            uint32_t value;
            const char* meaning;
        } flags[] = {{"color_filter", 0x2, "Instance uses color filtering"},
                     {"use_mesh_template", 0x10000, "Instance uses mesh points as a template"},
                     {"use_vmap_template", 0x20000, "Instance uses vertex map points as a template"}};
        for (const auto& f : flags) {
            char line[128];
            // Pads the name to 20 columns and the hex value to 7 so that the rows line up. The
            // longest row here is about 80 characters, and snprintf would cut a longer one at the
            // size of the buffer instead of writing past it.
            std::snprintf(line, sizeof line, "%-20s | 0x%-7X - %s\n", f.name, f.value, f.meaning);
            text += line;
        }
        help(p, text.c_str());
    }
    const uint64_t id1 = readItemId(p, "id1");
    uint64_t id2 = 0;
    int32_t flags = 0;
    if (p.hasMoreArgs()) {
        id2 = readItemId(p, "id2");
        describeDefault(p, "0");
        if (p.hasMoreArgs()) {
            p.readIntArg(flags, "flags");
            describeDefault(p, "0");
        }
    }
    if (!p.isExecuting() || !s) return;
    AnimObjectLwBase* first = s->findItem(id1);
    // An id2 of 0 is not looked up, so `second` is null both for no template and for an id that
    // was not found. The type test below tells the two apart by looking at id2 again.
    AnimObjectLwBase* second = id2 ? s->findItem(id2) : nullptr;
    if (!first) {
        // A missing first item is worth a message only when a template was asked for; clearing the
        // template of an item that is not there passes silently.
        if (id2) printLine(p, "**! AnimOb '" + lwItemName(id1) + "' not found");
        return;
    }
    AnimNullLw* null = first->asNullOrMesh();
    // The first item must be a null or a mesh, and a second one, when named, must exist and be a
    // mesh. An id2 that is not found therefore ends in this message too, not in the "not found"
    // one.
    if (!null || (id2 && !(second && second->asMesh()))) {
        printLine(p, "**! Bad LW object types");
        return;
    }
    // The template is kept by id, not by pointer.
    null->instanceTargetId = id2;
    null->instanceFlags = uint32_t(flags);
}

// Shared by the three control forms, with `which` choosing the item: 0 ambient, 1 background,
// anything else the environment.
void controlGlobal(ZorvScriptParser& p, AnimSceneLW* s, int32_t which)
{
    help(p, which == 0   ? "Turns the ambient light of the imported scene on (1) or off (0)."
            : which == 1 ? "Turns the background of the imported scene on (1) or off (0)."
                         : "Turns the environment of the imported scene on (1) or off (0).");
    const bool on = readNamedBool(p, "state");
    if (!p.isExecuting() || !s) return;
    // The three members have different pointer types, so each is cast to the common base to give
    // the conditional expression a single type.
    AnimObject* g = which == 0 ? static_cast<AnimObject*>(s->ambient)
                    : which == 1 ? static_cast<AnimObject*>(s->backdrop)
                                 : static_cast<AnimObject*>(s->environmentItem);
    if (g) g->setEnabled(on);
    s->markGlobalsDirty();
}

}  // namespace

// Returns commandDone on every path, even after a failure; errors reach the script only through
// the parser. A new form should read its arguments unconditionally, then test `run` or isExecuting
// before acting.
int32_t cmdLightWave(ZorvScriptParser& p, int32_t)
{
    help(p, "LightWave importer module commands");
    const int32_t form = p.readEnum(kwLightWave, nullptr);
    AnimSceneLW* s = p.isExecuting() ? lwSceneOf(p) : nullptr;
    // When this is true `s` is not null, so the forms use the scene after this one test. Forms
    // that can work, or must report an error, without a LightWave scene test isExecuting instead.
    const bool run = p.isExecuting() && s;
    // Null without a scene as well as without a host, so a test of `host` covers both.
    LightWaveHostModule* host = s ? s->host() : nullptr;
    // These two helpers invalidate the imported lights and the camera. The forms call them after
    // storing the new setting and only under `run`, since they use `s` without a test.
    auto lights = [&] { s->invalidateItems(1, false, 1); };
    auto cameras = [&] { s->invalidateItems(2, true, 0); };
    switch (form) {
    case kw::LightWave::AreaLights: {
        help(p, "Sets how area lights are imported: showAreaLights 1 makes them visible shapes, 2 visible but unseen by "
                "rays, 0 invisible; doubleSided 1 makes them emit from both sides; computeWithLumi 1 lights visible area "
                "lights as luminous shapes.");
        const int32_t show = readNamedInt(p, "showAreaLights", "int");
        const bool twoSided = readNamedBool(p, "doubleSided");
        const bool lumi = readNamedBool(p, "computeWithLumi");
        if (!run) break;
        // The number is spread over two flags: 0 clears both, 2 sets both, and any other value
        // sets only the first, so 5 acts like 1. Each call rewrites all four flags, leaving
        // nothing from an earlier call.
        setFlag(s->lwFlags, AnimSceneLW::lwShowAreaLights, show != 0);
        setFlag(s->lwFlags, AnimSceneLW::lwAreaUnseenByRays, show == 2);
        setFlag(s->lwFlags, AnimSceneLW::lwDoubleSidedArea, twoSided);
        setFlag(s->lwFlags, AnimSceneLW::lwShapeLights, lumi);
        lights();
        break;
    }
    case kw::LightWave::SceneLoad: sceneLoad(p, s); break;
    case kw::LightWave::CamMode: {
        int32_t keyword = 0;
        if (p.hasMoreArgs()) {
            // Read before the help call, unlike in most forms, because the help text depends on
            // the mode chosen.
            keyword = p.readEnum(kwCamera, nullptr);
            help(p, keyword == kw::Camera::Sphere        ? "The imported camera becomes a spherical camera."
                    : keyword == kw::Camera::Mesh        ? "The imported camera becomes a mesh camera (see camMeshAndUv)."
                    : keyword == kw::Camera::FishEye     ? "The imported camera becomes a fish-eye camera."
                    : keyword == kw::Camera::Parallel    ? "The imported camera becomes a parallel camera."
                    : keyword == kw::Camera::CastMaps    ? "The imported camera casts its rays from the maps of camCastMaps."
                    : keyword == kw::Camera::Perspective ? "The imported camera is the perspective camera."
                                                         : "The imported camera is the perspective camera: this mode has "
                                                           "no camera of its own in an imported scene.");
        } else {
            help(p, "Without a mode the imported camera is the perspective camera.");
        }
        if (!run) break;
        // Turns the script keyword into the scene's mode number first; parallel, for example, is
        // passed on as 7.
        s->cameraSettings.setCameraMode(cameraModeOf(keyword));
        cameras();
        break;
    }
    case kw::LightWave::MeshesOptions: meshesOptions(p, s); break;
    case kw::LightWave::ConeToArea: {
        help(p, "1 turns spot lights with a soft edge into area lights on import.");
        const bool on = readNamedBool(p, "state");
        if (run) setFlag(s->lwFlags, AnimSceneLW::lwConeToArea, on);
        break;
    }
    case kw::LightWave::EnvironmentFlags: {
        help(p, "Sets the environment flags kept in the imported scene's LightWave options (0 by default).");
        int32_t flags = 0;
        p.readIntArg(flags, "flags");
        describeDefault(p, "0");
        // The comma keeps both steps under the one `if`. Split into two statements without braces,
        // the second would dereference a null scene when the command is only being described. The
        // same pattern is used in the forms below.
        if (run) s->meshOptions.environmentFlags = uint32_t(flags), settingsChanged(*s);
        break;
    }
    case kw::LightWave::ShaderNodeBackground:
    case kw::LightWave::ShaderNodeEnvironment: {
        help(p, form == kw::LightWave::ShaderNodeBackground ? "Creates LW background shader node"
                                                            : "Creates LW environment shader node");
        char symbol[SymbolBase::nameSize] = {0};
        p.readSymbolName(symbol);
        if (!p.isExecuting()) break;
        // Without a host there is no environment node; the backdrop gives
        // its sky from its colours.
        MShaderNode* node = form == kw::LightWave::ShaderNodeBackground && s && s->backdrop
                                ? s->backdrop->createNode()
                                : nullptr;
        // The node is null for the environment form, and for the background form when the scene or
        // its backdrop is absent. The symbol is then left undeclared.
        if (!node) {
            p.reportErrorCode(parseTypeMismatch);
            break;
        }
        declareNodeSymbol(p, symbol, node);
        // Gives up the reference held here, after the symbol has been declared with the node. In
        // the opposite order the node could be destroyed before the symbol receives it.
        releaseCounted(node);
        break;
    }
    case kw::LightWave::RaySamples: {
        help(p, "Sets the number of sample rays of the plug-in lights and node shading of the imported scene (100 by "
                "default).");
        const int32_t n = readNamedInt(p, "samples");
        if (run) s->meshOptions.raySamples = n, settingsChanged(*s);
        break;
    }
    case kw::LightWave::BitmapLoad: {
        help(p, "Copies the image clip the imported scene calls name, at the given time in seconds, into bitmap.");
        ObjectRef bitmap;
        p.readBitmapArg(bitmap);
        p.describeArg(0, "bitmap");
        OwnedString name;
        p.readNamedString(name, "name");
        float time = 0;
        if (p.hasMoreArgs()) {
            time = float(readNamedNumber(p, "time"));
            describeDefault(p, "0");
        }
        if (!p.isExecuting()) break;
        auto* target = static_cast<Bitmap*>(bitmap.targetObject());
        // An empty reference stands for a missing target or scene, so the one test below handles
        // those and an unknown clip name alike, all as parseIoError. `clip` lives until the end of
        // the case and so holds the image during the copy.
        ObjectRef clip = target && s ? s->clipImageByName(name.c_str(), time) : ObjectRef();
        if (auto* image = static_cast<Bitmap*>(clip.targetObject())) target->copyFrom(*image);
        else p.reportErrorCode(parseIoError);
        break;
    }
    case kw::LightWave::DirectLoader: {
        help(p, "1 lets an attached host of version 9 or later give the image clips of the scene instead of the "
                "engine loading them.");
        const bool on = readNamedBool(p, "value");
        p.describeArg(1, "bool");
        if (run) setFlag(s->lwFlags, AnimSceneLW::lwDirectLoader, on);
        break;
    }
    case kw::LightWave::CamCastMaps: {
        help(p, "Gives the imported camera's cast-maps mode its bitmaps of ray start positions and ray directions.");
        ObjectRef positions, directions;
        p.readBitmapArg(positions);
        p.describeArg(0, "positionMap");
        p.readBitmapArg(directions);
        p.describeArg(0, "directionMap");
        if (run) s->cameraSettings.setCastMaps(positions, directions), cameras();
        break;
    }
    case kw::LightWave::IgnoreItemId: {
        help(p, "Leaves out of the render the imported item with this item id.");
        const uint64_t id = readItemId(p, "id");
        // Outside a run the item is null and nothing happens; an id that is not found is passed
        // over without a message. The form can only switch an item off, not on again.
        if (AnimObjectLwBase* item = run ? s->findItem(id) : nullptr) item->setEnabled(false);
        break;
    }
    case kw::LightWave::IgnoreItemName: {
        help(p, "Leaves out of the render the imported item with this name.");
        OwnedString name;
        p.readNamedString(name, "name");
        if (AnimObject* item = run ? s->findObject(name.c_str()) : nullptr) item->setEnabled(false);
        break;
    }
    case kw::LightWave::PathMode: {
        help(p, "1 makes the search paths read file names the way LightWave scenes write them (\"C:dir/x\" as "
                "\"C:/dir/x\", \":dir/x\" as \"/dir/x\"); 0 turns it off.");
        const bool on = readNamedBool(p, "state");
        // The search paths belong to the instance, not to the animated scene, so this form tests
        // isExecuting and works without a LightWave scene. The update changes only its own flag
        // and keeps the others.
        zinstance* z = p.isExecuting() ? parserInstance(&p) : nullptr;
        if (PathList* paths = z ? z->searchPaths() : nullptr)
            paths->setFlags(uint8_t(on ? paths->flags() | PathList::FLAG_LIGHTWAVE : paths->flags() & ~PathList::FLAG_LIGHTWAVE));
        break;
    }
    case kw::LightWave::LightInputTone:
    case kw::LightWave::BackgroundInputTone:
    case kw::LightWave::TextureInputTone:
    case kw::LightWave::InputTone: {
        help(p, form == kw::LightWave::InputTone ? "Sets light,background and texture tone mapping with single command"
                : form == kw::LightWave::LightInputTone
                    ? "Sets the tone mapper node applied to the colours of the imported lights; without one, none."
                : form == kw::LightWave::BackgroundInputTone
                    ? "Sets the tone mapper node applied to the imported background; without one, none."
                    : "Sets the tone mapper node applied to the imported textures; without one, none.");
        ObjectRef tone;
        readTone(p, tone);
        if (!run) break;
        // The combined form goes through all three tests below with the same tone mapper, while
        // the others pass just their own. Each slot invalidates only what depends on it, and only
        // when replaceTone reports a change.
        const bool all = form == kw::LightWave::InputTone;
        // replaceTone must stay last in the condition: it does the assignment itself, so the tests
        // before it both choose the form and keep a null backdrop from being dereferenced.
        if ((all || form == kw::LightWave::BackgroundInputTone) && s->backdrop &&
            replaceTone(s->backdrop->tone, tone))
            s->markGlobalsDirty();
        if ((all || form == kw::LightWave::TextureInputTone) && replaceTone(s->textureTone, tone))
            s->invalidateItems(0, false, 1);
        if ((all || form == kw::LightWave::LightInputTone) && replaceTone(s->lightTone, tone)) lights();
        break;
    }
    case kw::LightWave::CamBokeh: {
        help(p, "Gives the imported camera a bitmap as the shape of its out-of-focus highlights.");
        ObjectRef bokeh;
        p.readBitmapArg(bokeh);
        p.describeArg(0, "bokeh");
        if (run) s->cameraSettings.setBokeh(bokeh), cameras();
        break;
    }
    case kw::LightWave::SelfInstance: {
        help(p, "Sets the self-instance value of the imported scene (kept; nothing reads it yet).");
        const int32_t v = readNamedInt(p, "value", "int");
        if (run) s->selfInstance = v;
        break;
    }
    case kw::LightWave::CamMeshAndUv: {
        help(p, "Names the mesh object and its UV map the imported camera's mesh mode casts its rays from.");
        OwnedString mesh, uv;
        p.readNamedString(mesh, "meshAnimObName");
        p.readNamedString(uv, "uvName");
        if (run) s->cameraSettings.setMeshCamera(mesh.c_str(), uv.c_str()), cameras();
        break;
    }
    case kw::LightWave::CamDofTargetObject: {
        help(p, "Names the object the imported camera keeps in focus.");
        OwnedString target;
        p.readNamedString(target, "dofTarget");
        if (run) s->cameraSettings.setDofTarget(target.c_str()), cameras();
        break;
    }
    case kw::LightWave::OutputTo: {
        help(p, "Controls passing rendered image to LW");
        // Read so that the argument is consumed and described; its value is dropped.
        readNamedBool(p, "lwOutput");
        // Only a running host takes the rendered image; none is attached here.
        break;
    }
    case kw::LightWave::CamStereo: {
        help(p, "Sets the eye separation and the number of stripes of the imported camera's stereo mode.");
        const double separation = readNamedNumber(p, "eyeSeparation");
        const int32_t stripes = readNamedInt(p, "stripes");
        if (run) s->cameraSettings.eyeSeparation = float(separation), s->cameraSettings.stripes = stripes, cameras();
        break;
    }
    case kw::LightWave::ReplaceLight: {
        help(p, "Puts light in the scene in place of the light the imported light item with this id would give.");
        const uint64_t id = readItemId(p, "id");
        auto* light = static_cast<Light*>(p.readLightArg("Light required"));
        p.describeArg(0, "light");
        if (!run || !light) break;
        zinstance* z = s->instance();
        // Null when there is no instance or scene. The light is then not added to a group, but it
        // is still set for the item below.
        ObjectHolder* group = z && z->scene() ? z->scene()->defaultObjectGroup() : nullptr;
        if (group) group->addLight(light);
        s->buildItemTables();
        // Only the low 28 bits of the id are passed on: 0x20000003 becomes 3.
        s->setLightOfItem(uint32_t(id & 0x0FFFFFFF), light);
        break;
    }
    case kw::LightWave::InstanceTemplateItem: instanceTemplate(p, s); break;
    case kw::LightWave::SceneReLoad: {
        help(p, "Imports LW scene from Layout");
        bool force = false;
        if (p.hasMoreArgs()) {
            p.readBool(force);
            p.describeArg(0, "force");
            describeDefault(p, "0");
        }
        // The reload is tried only under `run`, as the left side of the && is tested first. A
        // failure is just logged, so the script goes on without a recorded error.
        if (run && !s->reload(force)) printLine(p, "**! Scene reload failed");
        break;
    }
    case kw::LightWave::CommRingEvent: {
        help(p, "Puts a message to LW commring event (Zorv plugin only)");
        const int32_t dest = readNamedInt(p, "dest");
        const int32_t value = readNamedInt(p, "value");
        const double param = readNamedNumber(p, "param");
        OwnedString text;
        if (p.hasMoreArgs()) p.readNamedString(text, "stringParam");
        if (!p.isExecuting()) break;
        // The param is read as a number but sent as an integer, so 2.9 arrives as 2. With no
        // stringParam the text is empty. A run without a LightWave scene has no host either and
        // prints the "Not connected" line.
        if (host) host->message(dest, value, int32_t(param), text.c_str());
        else printLine(p, "**! Not connected with LW");
        break;
    }
    case kw::LightWave::InvalidateScene:
        help(p, "Invalidates anim scene object list and forces scene reload on next anim scene update");
        // Only asks for the reload; the loading itself is left to the next update of the animated
        // scene.
        if (run) s->requestReload();
        break;
    case kw::LightWave::ControlAmbient: controlGlobal(p, s, 0); break;
    case kw::LightWave::ControlBackground: controlGlobal(p, s, 1); break;
    case kw::LightWave::ControlEnvironment: controlGlobal(p, s, 2); break;
    case kw::LightWave::ItemReload: {
        help(p, "Would have the host read the item with this id again (reset 1: anew); no host is attached in this "
                "build, so it does nothing.");
        readItemId(p, "itemId");
        if (p.hasMoreArgs()) {
            bool reset = false;
            p.readBool(reset);
            p.describeArg(0, "reset");
            describeDefault(p, "0");
        }
        // Only a running host reloads its items; none is attached here.
        break;
    }
    case kw::LightWave::NonPhyLightsCastsPhotons: {
        help(p, "1 lets the imported lights that are not physical cast photons as well.");
        const bool on = readNamedBool(p, "state");
        if (run) setFlag(s->lwFlags, AnimSceneLW::lwFakePhotons, on);
        break;
    }
    case kw::LightWave::SetGlobalHandlers: {
        help(p, "Puts in the scene the global items whose bits mask sets (1 ambient, 2 background, 4 "
                "environment) and takes the others out of it.");
        const int32_t mask = readNamedInt(p, "mask");
        // The mask describes the whole set, not a change to it: 5 (1 + 4) puts in ambient and
        // environment and takes the background out, and 0 takes out all three.
        if (run) s->attachGlobals(uint32_t(mask));
        break;
    }
    default: break;
    }
    return commandDone;
}

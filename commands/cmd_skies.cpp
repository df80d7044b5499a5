/*
 * Script commands that make sky models, IES data and water simulations as shared objects, operate
 * on them, and build the nodes a scene uses as background and environment. Each statement reads
 * its arguments whether or not the script is executing, and makes new objects only while it is.
 * `cmdShOb` registers an object with the scene and stores it in a symbol; `cmdShObOp` and the two
 * phySky node readers later take it from that symbol and check its real class with a
 * `dynamic_cast`, so the `shOb` statement has to run first. Failures go to the parser as errors,
 * while the commands themselves return `commandDone` on every path.
 */
#include "commands/cmd_render.h"
#include "commands/cmd_skies.h"

#include <cstring>
#include <new>
#include <string>

#include "commands/cmd_shadernodes.h"
#include "commands/cmd_textures.h"
#include "commands/commandargs.h"
#include "commands/sharedobjects.h"
#include "core/autoobject.h"
#include "core/cextfs.h"
#include "core/stream.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "geometry/mesh/water.h"
#include "lights/ies.h"
#include "lights/skies_backgrounds.h"
#include "lights/skies_hosek.h"
#include "lights/skies_physky.h"
#include "lights/skies_preetham.h"
#include "render/scene.h"
#include "shading/environment/backgrounds.h"
#include "shading/nodes/shadernodes.h"

namespace {

// Writes one line to the script's log. Nothing is raised as an error, so the statement carries on,
// and without a log stream the text is dropped.
void warn(ZorvScriptParser& p, const char* line)
{
    if (PGTextStream* log = p.logStream()) log->print(line).endl(1);
}

// A node the reader made; null (out of memory) is an error of the statement.
MShaderNode* made(ZorvScriptParser& p, MShaderNode* node)
{
    if (!node) p.reportErrorCode(parseNoMemory);
    return node;
}

// The optional tail of a statement: each argument is read only while the
// previous one was given.
class OptionalTail {
public:
    // One instance has to serve a whole statement, since it remembers that the arguments ran out.
    // It keeps a reference to the parser and must not outlive it.
    explicit OptionalTail(ZorvScriptParser& parser) : p(parser) {}
    bool next()
    {
        // The answer latches: after the first false, `more` stays false and the parser is not
        // asked again. In `shOb daylight, physky, (0, 1, -1), 2` the calls for sunDirection and
        // turbidity give true, the one for exposure gives false, and every later argument keeps
        // its default.
        more = more && p.hasMoreArgs();
        return more;
    }

private:
    ZorvScriptParser& p;
    bool more = true;
};

// Reads the next number of the tail, or gives `value` back when the tail has ended. `byDefault` is
// only the text shown as the default, so it has to be kept in step with `value` by hand.
float readOptional(ZorvScriptParser& p, OptionalTail& tail, float value, const char* name, const char* byDefault)
{
    if (!tail.next()) return value;
    const double v = readNamedNumber(p, name);
    p.describeArg(2, byDefault);
    // Outside execution the number just read is discarded and the default returned, so callers
    // hold a usable value in every mode.
    return p.isExecuting() ? float(v) : value;
}

// `v` comes in holding the default and is left untouched when the argument is absent, so the
// caller must fill it beforehand if it reads it afterwards.
void readOptionalVector(ZorvScriptParser& p, OptionalTail& tail, float v[3], const char* name, const char* byDefault)
{
    if (!tail.next()) return;
    p.readXyzStore(v);
    p.describeArg(0, name);
    p.describeArg(2, byDefault);
}

// Takes nine floats as three rows of three. They are written only when the argument is present;
// the caller supplies the identity that the description promises.
void readOptionalAxes(ZorvScriptParser& p, OptionalTail& tail, float m[9], const char* name)
{
    if (!tail.next()) return;
    p.readAxesMatrixStore(m);
    p.describeArg(0, name);
    p.describeArg(2, "identity");
}

// The thread group of the parser's instance, or null when the parser has none; the phySky nodes
// are constructed with whichever comes out.
EasyThreadsGroup* threadGroupOf(ZorvScriptParser& p)
{
    zinstance* z = parserInstance(&p);
    return z ? z->threadGroup() : nullptr;
}

// The sky model a shared-object argument holds: null (after "Type mismatch"
// while executing) for another kind of object.
PhySky* readSkyArg(ZorvScriptParser& p, ObjectRef& ref, const char* name)
{
    // The object comes back as an untyped pointer, so it is first cast to `autoobject`, the common
    // base, and only then tested for `PhySky`; a `dynamic_cast` cannot start from `void*`. The
    // result is a plain pointer that adds no count, so callers keep `ref` in scope for as long as
    // they use the sky.
    void* o = p.readSharedObjectArg(ref);
    p.describeArg(0, name);
    PhySky* sky = o ? dynamic_cast<PhySky*>(static_cast<autoobject*>(o)) : nullptr;
    if (o && !sky && p.isExecuting()) p.reportErrorCode(parseTypeMismatch);
    return sky;
}

// ---------------------------------------------------------------- shOb

// The values of a sky statement, at their defaults.
struct SkyArguments {
    // Script users give the direction of travel, while the models want the opposite: `makeSky`
    // turns this default into (0,-1,1).
    float sunDirection[3] = {0, 1, -1};  // the way sunlight travels
    float turbidity = 2, exposure = 1;
    // Row by row, so element `3 * r + c` is row r, column c; `makeSky` copies it as a block into a
    // 3 by 3 array.
    float orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float groundAlbedo[3] = {0.8f, 0.8f, 0.8f};
    float sunColor[3] = {1, 1, 1};
    float intensityMultiplier = 1, solidAngleMultiplier = 1;
    float dawnDuskAbove = 0, dawnDuskUnder = 0;
};

// Reads the tail in the order the keyword fixes. Physky takes sunDirection, turbidity, exposure,
// orientation and the two multipliers. Physky2 adds groundAlbedo after orientation and the two
// dawn and dusk angles at the end. Physky0 has sunColor in place of turbidity and exposure. The
// arguments are positional, so moving a read changes the meaning of existing scripts.
void readSkyArguments(ZorvScriptParser& p, int32_t kind, SkyArguments& a)
{
    OptionalTail tail(p);
    readOptionalVector(p, tail, a.sunDirection, "sunDirection", "(0,1,-1)");
    if (kind == kw::MiscSharedObjects::Physky0) {
        if (tail.next()) {
            p.readRgbStore(a.sunColor);
            p.describeArg(0, "sunColor");
            p.describeArg(2, "(1,1,1)");
        }
        // Read for the statement's form; a sun alone has no orientation.
        float ignored[9];
        // Consuming the argument keeps the multipliers that follow in their places. The array
        // needs no starting value, because nothing reads it afterwards.
        readOptionalAxes(p, tail, ignored, "orientation");
    } else {
        a.turbidity = readOptional(p, tail, a.turbidity, "turbidity", "2");
        a.exposure = readOptional(p, tail, a.exposure, "exposure", "1");
        readOptionalAxes(p, tail, a.orientation, "orientation");
        if (kind == kw::MiscSharedObjects::Physky2 && tail.next()) {
            p.readRgbStore(a.groundAlbedo);
            p.describeArg(0, "groundAlbedo");
            p.describeArg(2, "(0.8,0.8,0.8)");
        }
    }
    // Both multipliers are shared by the three kinds and must stay after the branches above, which
    // consume the arguments that come before them.
    a.intensityMultiplier = readOptional(p, tail, a.intensityMultiplier, "sunIntensityMultiplier", "1");
    a.solidAngleMultiplier = readOptional(p, tail, a.solidAngleMultiplier, "sunSolidAngleMultiplier", "1");
    if (kind == kw::MiscSharedObjects::Physky2 && tail.next()) {
        // The two angles come together.
        a.dawnDuskAbove = float(readNamedNumber(p, "sunDawnDuskAboveAngle"));
        p.describeArg(2, "0");
        a.dawnDuskUnder = float(readNamedNumber(p, "sunDawnDuskUnderAngle"));
        p.describeArg(2, "0");
    }
}

// The sky model of the statement; null after an error (reported here).
PhySky* makeSky(ZorvScriptParser& p, int32_t kind, const SkyArguments& a)
{
    float solidAngle = 0;
    // This test has to precede the division below: it refuses a multiplier that is not above 0,
    // and otherwise fills `solidAngle`.
    if (!sunSolidAngleFor(a.solidAngleMultiplier, solidAngle)) {
        // A sun of no size would need an infinite radiance.
        p.reportError("Sun solid angle multiplier must be above 0");
        return nullptr;
    }
    // Spreads the sun's strength over its size, so that enlarging the disc alone does not make the
    // scene brighter. With an intensity multiplier of 2 and a solid angle multiplier of 4 the
    // models get 2 / 4 = 0.5.
    const float intensity = a.intensityMultiplier / a.solidAngleMultiplier;
    // The models take the direction towards the sun.
    const float towardsSun[3] = {-a.sunDirection[0], -a.sunDirection[1], -a.sunDirection[2]};
    float orientation[3][3];
    std::memcpy(orientation, a.orientation, sizeof orientation);
    PGTextStream* log = p.logStream();
    PhySky* sky = nullptr;
    // The caller passes only the three sky kinds. Any other kind would give null without an error,
    // unlike the failed allocation reported after the switch.
    switch (kind) {
    case kw::MiscSharedObjects::Physky:
        sky = new (std::nothrow)
            PhySkyPreetham(towardsSun, a.turbidity, a.exposure, orientation, intensity, solidAngle, log);
        break;
    case kw::MiscSharedObjects::Physky2:
        sky = new (std::nothrow) PhySkyHosek(towardsSun, a.turbidity, a.exposure, orientation, a.groundAlbedo,
                                             intensity, solidAngle, a.dawnDuskAbove, a.dawnDuskUnder, log);
        break;
    case kw::MiscSharedObjects::Physky0:
        sky = new (std::nothrow) PhySkyZero(towardsSun, a.sunColor, intensity, solidAngle, log); break;
    default: return nullptr;
    }
    if (!sky) p.reportErrorCode(parseNoMemory);
    return sky;
}

// A water simulation of the grid size (each side truncated, 1 to 16384),
// registered as "water:" and the symbol name.
void makeWater(ZorvScriptParser& p, ScriptSymbolCore& core, const char* name, const float size[2])
{
    const float limit = float(SimpleWaterHeightMapSimulation::kMaxSide);
    // Tested on the floats before they are converted, and written as a negated "in range" so that
    // a NaN, which fails every comparison, is refused too. The upper bound is exclusive at limit +
    // 1 because the sides are truncated: 16384.9 passes and becomes 16384, while 16385 and 0.9 are
    // refused.
    if (!(size[0] >= 1.0f && size[0] < limit + 1.0f && size[1] >= 1.0f && size[1] < limit + 1.0f)) {
        p.reportErrorCode(parseBadArgument);
        return;
    }
    auto* water = new (std::nothrow) SimpleWaterHeightMapSimulation();
    // Counted before anything else can fail, so the early returns release the simulation through
    // `held` and need no delete. On success `held` goes away at the end and the references made by
    // sharing remain.
    ObjectRef held;
    if (water) held.assignCounted(water);
    // Allocating the object and sizing its grid are treated as one step: a failure of either is
    // reported as out of memory, and the symbol gets no object.
    if (!water || !water->resize(int32_t(size[0]), int32_t(size[1]))) {
        p.reportErrorCode(parseNoMemory);
        return;
    }
    OwnedString entry("water:");
    entry.append(name);
    // For a symbol named `pool` the entry is "water:pool". The prefix keeps it apart from a sky
    // registered under the same symbol name.
    ObjectRef ref = shareWithScene(p, SharedKind::other, water, entry.c_str());
    if (ref.empty()) {
        p.reportErrorCode(parseNoMemory);
        return;
    }
    core.setShared(ref);
}

// The photometric data set of an IES file, shared by file name through the
// scene's holder; files are opened through the instance.
void makeIes(ZorvScriptParser& p, ScriptSymbolCore& core, const char* fileName)
{
    zinstance* z = parserInstance(&p);
    SceneSeam* scene = z ? z->scene() : nullptr;
    // Called by the IES code with a file name, and returns whether the text could be read. The
    // first attempt passes no mode, the second "rb"; without an instance the file is opened
    // directly. It captures `z` as a plain pointer, so it must not be kept beyond the life of the
    // instance.
    const IesFileLoader load = [z](const std::string& name, std::string& text) {
        // Through the search paths first, then as named.
        cext_stream* stream = z ? z->openFile(name.c_str(), nullptr) : nullptr;
        if (!stream) stream = z ? z->openFile(name.c_str(), "rb") : cextOpen(name.c_str(), "rb");
        return iesReadStream(stream, text);
    };
    ObjectRef ref;
    std::string error;
    // Without an instance or a scene the holder passed is null. On failure `error` carries the
    // text to report.
    if (!iesGetOrLoad(scene ? scene->sharedObjects() : nullptr, fileName, nullptr, load, ref, &error)) {
        // The failure kind is recognised by its exact text. If the loader's wording changes,
        // running out of memory would be reported as an ordinary message instead of by its code.
        if (error == "No memory") p.reportErrorCode(parseNoMemory);
        else p.reportError(error.c_str());
        return;
    }
    core.setShared(ref);
}

// The water operations once their arguments are read.
void runWaterOperation(ZorvScriptParser& p, SimpleWaterHeightMapSimulation& water, int32_t kind,
                       const ObjectRef& bitmap, float a, float b)
{
    // The meaning of `a` and `b` depends on the kind: step fraction and damping for WaterIterate,
    // the multiplier in `a` for WaterDisturb, and neither for WaterSetBounds. The map is null when
    // no bitmap is held, and the operations that need one then do nothing.
    Bitmap* map = static_cast<Bitmap*>(bitmap.targetObject());
    switch (kind) {
    case kw::MiscSharedObjectOps::WaterIterate: {
        PGTextStream* log = p.logStream();
        if (!map) return;
        // The callback lets the user stop a long run through the log stream. With no log it
        // answers false each time, so the run goes on to its end.
        const bool done = water.iterate(*map, a, b, [log] { return log && log->testInterrupt(); });
        // Done before the result is looked at, so that a map is also marked as changed when the
        // run was interrupted partway.
        map->invalidate();
        if (!done) p.reportError("Water simulation interrupted");
        break;
    }
    // The reference itself is handed over, not the `Bitmap` pointer, and it may be empty: the
    // script may leave the bounds map out.
    case kw::MiscSharedObjectOps::WaterSetBounds: water.setAttenuation(bitmap); break;
    case kw::MiscSharedObjectOps::WaterDisturb:
        if (map) water.addImpulse(*map, a);
        break;
    default: break;
    }
}

}  // namespace

int32_t cmdShOb(ZorvScriptParser& p, int32_t)
{
    help(p, "Creates misc shared not-so-frequently used objects: sky models, IES light data, water\n"
            "example:\n"
            "shOb daylight, physky, (0, 1, -1), 2;\n"
            "environment phySky, daylight, 0;");
    char name[256] = {0};
    p.readSymbolName(name);
    p.describeArg(0, "name");
    const int32_t kind = p.readEnum(kwMiscSharedObjects, nullptr);
    // Storage for every kind is set up in advance, because arguments are read in the switch but
    // used only after the execution test. The kinds that are not chosen leave theirs at the
    // defaults.
    SkyArguments sky;
    float waterSize[2] = {0, 0};
    OwnedString iesFile;
    switch (kind) {
    case kw::MiscSharedObjects::Physky:
    case kw::MiscSharedObjects::Physky2:
    case kw::MiscSharedObjects::Physky0:
        help(p, kind == kw::MiscSharedObjects::Physky
                    ? "Daylight sky model of a clear sky: sunDirection is the way sunlight travels, turbidity the haze "
                      "of the air (2 clear), exposure scales the sky, orientation turns the sky's frame; the sun's "
                      "intensity and solid angle take their multipliers."
                : kind == kw::MiscSharedObjects::Physky2
                    ? "Newer daylight sky model: as physky, with the albedo of the ground below the horizon and two "
                      "angles (above and under the horizon) over which the sun fades at dawn and dusk."
                    : "A sun alone without a sky: sunDirection is the way sunlight travels and sunColor its colour; "
                      "orientation is read and not used.");
        readSkyArguments(p, kind, sky);
        break;
    case kw::MiscSharedObjects::Water: {
        help(p, "Simple water simulation");
        p.readXyStore(waterSize);
        p.describeArg(0, "size");
        break;
    }
    case kw::MiscSharedObjects::Ies: {
        help(p, "IES light object");
        p.readNamedString(iesFile, "iesFileName");
        break;
    }
    // An unknown kind ends here, before the symbol is declared, so it leaves no empty symbol
    // behind.
    default: return commandDone;
    }
    // Up to here the statement was only read and described; everything below declares symbols and
    // builds objects.
    if (!p.isExecuting()) return commandDone;
    // A statement that fails from here on leaves its symbol declared without
    // an object.
    ScriptSymbol* symbol = p.declareSharedObjectSymbol(name);
    ScriptSymbolCore* core = symbolCore(symbol);
    // With no symbol to hold it, an object would be of no use, so nothing is built.
    if (!core) return commandDone;
    if (kind == kw::MiscSharedObjects::Water) {
        makeWater(p, *core, name, waterSize);
        return commandDone;
    }
    if (kind == kw::MiscSharedObjects::Ies) {
        makeIes(p, *core, iesFile.c_str());
        return commandDone;
    }
    PhySky* model = makeSky(p, kind, sky);
    if (!model) return commandDone;
    // Registered as the type name, ":" and the symbol name.
    OwnedString entry(kind == kw::MiscSharedObjects::Physky ? "physky1:" : "physky:");
    entry.append(name);
    ObjectRef ref = shareWithScene(p, SharedKind::other, model, entry.c_str());
    if (ref.empty()) {
        p.reportErrorCode(parseNoMemory);
        return commandDone;
    }
    // Only now does the symbol get its object, after the sky has been both built and registered,
    // so later statements find a complete sky or none.
    core->setShared(ref);
    return commandDone;
}

int32_t cmdShObOp(ZorvScriptParser& p, int32_t)
{
    help(p, "Operations on shared objects made with 'shOb'\nexample:\nshOb daylight, physky, (0, 1, -1), 2;\n"
            "shObOp daylight, flags, 0;");
    // The object is read before the operation is known, so its class can be checked only later, in
    // the branch or tail that needs it. `ref` stays in scope until the command returns, and so
    // covers the whole operation.
    ObjectRef ref;
    void* object = p.readSharedObjectArg(ref);
    p.describeArg(0, "object");
    const int32_t kind = p.readEnum(kwMiscSharedObjectOps, nullptr);
    ObjectRef bitmap;
    // Values for the operations that do not read them; WaterSetBounds passes both on unused.
    float a = 1, b = 0;
    switch (kind) {
    case kw::MiscSharedObjectOps::WaterIterate: {
        help(p, "Advances the water simulation by iterateStepFraction steps (1 by default), damping the waves by "
                "attentuation each step (0 by default), and writes the water heights into heightMap.");
        p.readBitmapArg(bitmap);
        p.describeArg(0, "heightMap");
        OptionalTail tail(p);
        a = readOptional(p, tail, 1, "iterateStepFraction", "1");
        b = readOptional(p, tail, 0, "attentuation", "0");
        break;
    }
    case kw::MiscSharedObjectOps::WaterSetBounds:
        if (p.hasMoreArgs()) {
            p.readBitmapArg(bitmap);
            p.describeArg(0, "boundsMap");
        }
        break;
    case kw::MiscSharedObjectOps::WaterDisturb: {
        help(p, "Adds the first channel of disturbMap, times multiplier (1 by default), to the heights of the water "
                "simulation.");
        p.readBitmapArg(bitmap);
        p.describeArg(0, "disturbMap");
        OptionalTail tail(p);
        a = readOptional(p, tail, 1, "multiplier", "1");
        break;
    }
    // The one operation on skies. It finishes inside its own case, because the code after the
    // switch accepts nothing but water.
    case kw::MiscSharedObjectOps::Flags: {
        help(p, "Sets the flags of a sky object: +1 shows the sun disc in the background.");
        int32_t flags = 0;
        p.readIntArg(flags, "objectFlags");
        // A null object ends the statement without a further error; a type mismatch is reported
        // only for an object that exists but has another class.
        if (!p.isExecuting() || !object) return commandDone;
        PhySky* sky = dynamic_cast<PhySky*>(static_cast<autoobject*>(object));
        if (sky)
            sky->setFlags(flags);
        else
            p.reportErrorCode(parseTypeMismatch);
        return commandDone;
    }
    default: return commandDone;
    }
    // Every water operation needs a water simulation.
    if (!p.isExecuting() || !object) return commandDone;
    // Water operations reach this point with their arguments read. A sky or an IES object given
    // here fails the cast and is reported as a type mismatch.
    auto* water = dynamic_cast<SimpleWaterHeightMapSimulation*>(static_cast<autoobject*>(object));
    if (!water) {
        p.reportErrorCode(parseTypeMismatch);
        return commandDone;
    }
    runWaterOperation(p, *water, kind, bitmap, a, b);
    return commandDone;
}

// ---------------------------------------------------------------- node readers

MShaderNode* readBackgroundNode(ZorvScriptParser& p)
{
    // Returns the node of a background statement, or null when not executing or after a failure.
    // New nodes come back without a reference taken here, so the caller has to count them, as
    // `cmdBackground` does. The `shader` keyword instead hands on the node its argument names.
    const int32_t kind = p.readEnum(kwBackground, nullptr);
    switch (kind) {
    case kw::Background::Color: {
        help(p, "A single colour (with its alpha) in every direction.");
        float c[4] = {0, 0, 0, 1};
        p.readRgba(c);
        p.describeArg(0, "color");
        if (!p.isExecuting()) return nullptr;
        return made(p, new (std::nothrow) MBackgroundSky(Rgba{c[0], c[1], c[2], c[3]}));
    }
    case kw::Background::Sky: {
        help(p, "A sky of colour gradients: horizon towards zenith above the horizon and horizonNadir (default horizon) "
                "towards nadir below it, zenithDirection being the way to the zenith; skyGamma and groundGamma shape the two gradients.");
        float zenithDirection[3] = {0, -1, 0};
        float horizon[4] = {0.4f, 0.8f, 0.9f, 0}, zenith[4] = {0, 0, 0, 0}, nadir[4] = {1, 1, 1, 0};
        // Has no starting value on purpose: it is filled either by the script or, before use, from
        // `horizon`.
        float horizonNadir[4];
        bool ownHorizonNadir = false;
        float skyGamma = 1, groundGamma = 1;
        // The nesting makes each group depend on the one before. A direction alone keeps all the
        // default colours, a first colour obliges the script to give three, and the two gammas can
        // be given only after horizonNadir, again as a pair.
        if (p.hasMoreArgs()) {
            p.readXyzStore(zenithDirection);
            p.describeArg(0, "zenithDirection");
            p.describeArg(2, "(0,-1,0)");
            if (p.hasMoreArgs()) {
                // The three colours come together.
                p.readRgbaStore(horizon);
                p.describeArg(0, "horizon");
                p.readRgbaStore(zenith);
                p.describeArg(0, "zenith");
                p.readRgbaStore(nadir);
                p.describeArg(0, "nadir");
                if (p.hasMoreArgs()) {
                    p.readRgbaStore(horizonNadir);
                    p.describeArg(0, "horizonNadir");
                    ownHorizonNadir = true;
                    if (p.hasMoreArgs()) {
                        skyGamma = float(readNamedNumber(p, "skyGamma"));
                        groundGamma = float(readNamedNumber(p, "groundGamma"));
                    }
                }
            }
        }
        if (!p.isExecuting()) return nullptr;
        // Has to wait until the arguments are read, so that the copy takes the script's horizon
        // and not the built-in one. The gradients above and below then meet in the same colour.
        if (!ownHorizonNadir) std::memcpy(horizonNadir, horizon, sizeof horizon);
        auto rgba = [](const float* c) { return Rgba{c[0], c[1], c[2], c[3]}; };
        const Vec3f up{zenithDirection[0], zenithDirection[1], zenithDirection[2]};
        // The constructor's order differs from the script's: both horizon colours come first, then
        // zenith and nadir, whereas the script gives horizon, zenith, nadir, horizonNadir. All
        // four have the same type, so a swap would compile unnoticed.
        return made(p, new (std::nothrow) MBackgroundSky(rgba(horizon), rgba(horizonNadir), rgba(zenith),
                                                         rgba(nadir), up, skyGamma, groundGamma));
    }
    case kw::Background::Shader:
        help(p, "What the shader node gives for the direction of the ray.");
        return readShaderNodeArg(p, "ShaderNode required", "shader");
    case kw::Background::SphereMap:
    case kw::Background::FishEyeMap: {
        help(p, kind == kw::Background::SphereMap
                    ? "The bitmap wrapped round the scene by latitude and longitude, turned by axes."
                    : "The bitmap as an equidistant fish-eye image round the scene, turned by axes.");
        ObjectRef bitmap;
        p.readBitmapArg(bitmap);
        p.describeArg(0, "bitmap");
        float m[9];
        // The axes are required here, unlike the optional orientation of a sky, so `m` needs no
        // default.
        p.readAxesMatrix(m);
        p.describeArg(0, "axes");
        if (!p.isExecuting()) return nullptr;
        auto* texture = new (std::nothrow) MStandardTexture();
        // Stops before the texture is filled in; passing null to `made` reports the lack of memory
        // and returns null.
        if (!texture) return made(p, nullptr);
        setMetaTextureBitmap(*texture, bitmap);
        // The image wraps the directions about the negated axes: spherical
        // latitude and longitude, or an equidistant fish-eye.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) texture->mapping.frame[r][c] = -m[3 * r + c];
        texture->mapping.kind = kind == kw::Background::SphereMap ? 5 : 11;
        return made(p, texture);
    }
    case kw::Background::PhySky:
    case kw::Background::PhySkyEnv: {
        help(p, kind == kw::Background::PhySkyEnv
                    ? "As phySky, and the sky also gives the environment: its air dims and hazes what rays see; "
                      "envFlags as for 'environment phySky'."
                    : "The sky of a sky object made with 'shOb', with the given alpha (1 by default); envFlags are "
                      "the flags of its environment (0 by default).");
        ObjectRef ref;
        PhySky* sky = readSkyArg(p, ref, "phySky");
        OptionalTail tail(p);
        const float alpha = readOptional(p, tail, 1, "alphaChannelValue", "1");
        int32_t flags = 0;
        if (tail.next()) {
            p.readIntArg(flags, "envFlags");
            p.describeArg(2, "0");
        }
        // A missing sky needs no error here: `readSkyArg` has already reported an object of the
        // wrong class.
        if (!p.isExecuting() || !sky) return nullptr;
        const bool environment = kind == kw::Background::PhySkyEnv;
        return made(p, new (std::nothrow) MBackgroundPhySky(threadGroupOf(p), sky, environment, alpha, flags));
    }
    case kw::Background::DirectionsMap:
        help(p, "The direction of the ray as a colour (for maps of directions).");
        return p.isExecuting() ? made(p, new (std::nothrow) MBackgroundDirections()) : nullptr;
    default: return nullptr;
    }
}

MShaderNode* readEnvironmentNode(ZorvScriptParser& p)
{
    // Works as `readBackgroundNode` does, for the environment keywords. Null also results from a
    // colour fade, which is a valid statement and leaves only a warning.
    const int32_t kind = p.readEnum(kwEnvironment, nullptr);
    switch (kind) {
    case kw::Environment::Shader:
        help(p, "The environment the shader node builds: a node that is no medium (a background node, a texture) is "
                "what reflected, refracted and gathered rays see when they leave the scene, in place of the "
                "background; camera rays still see the background.");
        return readShaderNodeArg(p, "ShaderNode required", "shader");
    case kw::Environment::ColorFade: {
        help(p, "Builds nothing: it warns that a colour fade makes no environment.");
        double c[3];
        // The colour is read so that the statement parses in full; its value is not used.
        p.readRgb(c);
        p.describeArg(0, "exponentialFilter");
        if (p.isExecuting()) warn(p, "**! A colour fade builds no environment; the environment stays the identity");
        return nullptr;
    }
    case kw::Environment::PhySky: {
        help(p, "The air of a sky object (either model) dims and hazes what rays see along their length, far things "
                "taking the colour of the sky; it acts on the rays that hit something and carry a weight (all the "
                "camera traces), flags +2 on every ray that hits something (gathering rays too); the sky that rays "
                "leaving the scene see holds the air already, and only flags +8 haze it again.");
        ObjectRef ref;
        PhySky* sky = readSkyArg(p, ref, "phySky");
        int32_t flags = 0;
        // The flags are required here, whereas the phySky background lets them be left out.
        p.readIntArg(flags, "flags");
        if (!p.isExecuting() || !sky) return nullptr;
        // Only the node's environment is asked for: no environment switch, alpha 0.
        return made(p, new (std::nothrow) MBackgroundPhySky(threadGroupOf(p), sky, false, 0.0f, flags));
    }
    default: return nullptr;
    }
}

// ---------------------------------------------------------------- background, environment

int32_t cmdBackground(ZorvScriptParser& p, int32_t)
{
    help(p, "Sets what a ray that leaves the scene sees: a colour, a sky or a shader node\nexample:\nbackground color, (0.2, 0.3, 0.5, 1);");
    MShaderNode* node = readBackgroundNode(p);
    // Held while installed; a node nobody takes goes with this reference.
    ObjectRef hold;
    if (node) hold.assignCounted(node);
    // Placed after `hold` is filled, so a node the reader returned is released on this path too.
    if (!p.isExecuting()) return commandDone;
    // Without a render scene nothing is installed and `hold` drops the node on return. A null node
    // is passed on as it is.
    if (Scene* scene = renderScene(p)) scene->setBackground(node, nullptr);
    return commandDone;
}

int32_t cmdEnvironment(ZorvScriptParser& p, int32_t)
{
    help(p, "Sets the scene's environment: the air that traced rays pass through, or what reflections, refractions "
            "and global illumination gather from outside the scene\n"
            "example:\n"
            "shaderNode sky, background, color, (0.2, 0.3, 0.5, 1);\n"
            "environment shader, sky;");
    MShaderNode* node = readEnvironmentNode(p);
    ObjectRef hold;
    if (node) hold.assignCounted(node);
    if (!p.isExecuting()) return commandDone;
    // A null node is passed on as well. A colour fade arrives this way, which is how its warning
    // that the environment stays the identity comes true.
    if (Scene* scene = renderScene(p)) scene->setEnvironment(node);
    return commandDone;
}

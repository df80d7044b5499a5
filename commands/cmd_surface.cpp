/*
 * Implements the script commands "surface" and "surfaceOp". cmdSurface reads a symbol name and a
 * kind keyword, picks one of four creators by the number of the kind, and binds the surface it
 * gets back to the symbol. The creators read their arguments from the parser whether or not the
 * script executes, so the same code serves describe mode, and build objects only while executing
 * with a current object group, mostly in that group's pool. Kinds with indirect light go through
 * GiSurfaceParts, which lends them the scene's photon and gathering data and reports their needs
 * back to the scene. cmdSurfaceOp changes flag bits on a surface that already exists.
 */
#include "commands/cmd_render.h"
#include "commands/cmd_surface.h"
#include "commands/groupsymbols.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "commands/commandargs.h"
#include "commands/cmd_groups.h"
#include "commands/cmd_meshoptions.h"
#include "engine/rendersettings.h"
#include "core/autoobject.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "gi/finalgather.h"
#include "gi/gisurfaces.h"
#include "raytrace/scene/objectholder.h"
#include "shading/surfaces/diffusecreator.h"
#include "gi/surfacepm.h"
#include "gi/surfacesss.h"
#include "render/gipasses.h"
#include "render/scene.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/surfaces/surfaces_basic.h"
#include "shading/surfaces/surfaces_debug.h"
#include "shading/surfaces/surfaces_emit.h"
#include "shading/surfaces/surfaces_energy.h"
#include "shading/surfaces/surfaces_filters.h"
#include "shading/surfaces/surfaces_glass.h"
#include "shading/surfaces/surfaces_layered.h"

namespace {

// A texture (a surface) argument, reported under `name` in describe mode.
Texture* readTexture(ZorvScriptParser& p, const char* name)
{
    // The reader hands back an untyped pointer, so the cast relies on it yielding a Texture or
    // null. describeArg has to follow the read it belongs to. By its uses here, slot 0 carries the
    // name of the argument, 1 its type, 2 its default and 5 the help of the whole command.
    auto* t = static_cast<Texture*>(p.readTextureArg("Texture required"));
    p.describeArg(0, name);
    return t;
}
Surface* readSurface(ZorvScriptParser& p, const char* name)
{
    // Works as readTexture does, for a surface argument. The result can be null, so code that uses
    // the surface directly, as cmdSurfaceOp does, has to test it first.
    auto* s = static_cast<Surface*>(p.readSurfaceArg("Surface required"));
    p.describeArg(0, name);
    return s;
}

// A refraction index the glass surfaces can divide by.
bool usableIndex(ZorvScriptParser& p, double ior)
{
    // The comparison is false for NaN, zero and negative values, and isfinite rejects infinity.
    // Callers put this test after the check that they are executing, so that a describe pass,
    // where the value means nothing, records no error.
    if (ior > 0 && std::isfinite(ior)) return true;
    p.reportErrorCode(parseBadArgument);
    return false;
}

// The parts the GI surfaces of the parser's scene are built with: the
// scene's photon maps, irradiance cache and cell grids, with the
// final-gathering values its settings hold now. Without a scene the
// surfaces get none of them (they then shade without indirect light).
struct GiSurfaceParts {
    // Takes a copy of the scene's parts, so that the settings applied below touch this statement's
    // copy and not the scene's record. The pointer to the original is kept only for collect.
    explicit GiSurfaceParts(ZorvScriptParser& p)
    {
        Scene* scene = sceneOf(p);
        shared = scene ? giPartsOf(*scene) : nullptr;
        if (shared) parts = *shared;
        // The copy starts without needs. Otherwise collect would hand back to the scene the needs
        // of earlier surfaces, mixed with those of this one.
        parts.collected = 0;
        // The settings are taken even when the scene has no shared parts yet, so the gathering
        // values are current whenever a scene with settings exists. Later changes to the settings
        // do not reach a surface built from this copy.
        if (const RenderSettings* rs = scene ? scene->settings() : nullptr) parts.takeSettings(rs->finalGather);
    }
    // The new surface's needs join the scene's, so that the render runs the
    // photon and irradiance passes it reads.
    void collect(Surface* s) const
    {
        // A null surface is accepted, so callers can pass on the result of a failed allocation
        // without testing it first. Without shared parts there is nowhere to record the needs.
        if (!shared || !s) return;
        // Needs are only ever added here, never removed, so the order in which surfaces are
        // declared does not matter. The write goes through a pointer to const, which works only
        // while the member collected is mutable.
        shared->collected |= parts.collected | s->capabilityFlags();
    }
    // This statement's own copy, which is handed to the surfaces and gatherers it builds.
    GiModelParts parts;
    // The scene's record, not owned; null without a scene or when the scene has none.
    const GiModelParts* shared = nullptr;
};

// Settles the diffuse model in three steps: the defaults of DiffuseSettings, then the mesh options
// if there are render settings, then the script's number if it is zero or more. A negative model
// therefore means that none was given. The number decides between the plain creator and the one
// that needs the global illumination parts.
Surface* createDiffuse(ZorvScriptParser& p, ObjectHolder& g, Texture* colour, int32_t model)
{
    DiffuseSettings ds;
    if (RenderSettings* rs = parserRenderSettings(p)) {
        const MeshOptionsRecord mo = meshOptionsOf(*rs);
        ds.occlusionColour = Vec3f{mo.occlusionColour[0], mo.occlusionColour[1], mo.occlusionColour[2]};
        ds.occlusionDistance = mo.occlusionDistance;
        ds.model = mo.diffuseModel;
    }
    // Comes after the mesh options so that the number in the statement wins. With mesh options
    // saying 3, a statement without giModel builds model 3, and one that gives 0 builds model 0.
    if (model >= 0) ds.model = model;
    // An unknown number would render black without a word.
    if (!diffuseModelKnown(ds.model)) {
        // Refuses the number here and names it in the message, since the creators below would give
        // no error for it. The number may also have come from the mesh options, not from the
        // statement.
        OwnedString message("Unknown diffuse model ");
        message.appendInt(ds.model);
        p.reportError(message.c_str());
        return nullptr;
    }
    // Filled by the creators with the reason when they return no surface.
    std::string error;
    Surface* s = nullptr;
    // Models 0 and 1 are built without a GiSurfaceParts, so they take no copy of the scene's maps
    // and add nothing to its needs.
    if (ds.model == 0 || ds.model == 1) {
        DiffuseCreator creator(g.shapeStore, SF_DEFAULT);
        s = creator.createDiffuse(colour, ds, &error);
    } else {
        // Every other model number (unknown ones give black) is built with
        // the render scene's gathering parts, so that the surface finds the
        // scene's irradiance cache, cell grids and photon maps at render time.
        GiSurfaceParts gi(p);
        s = createGiDiffuse(g.shapeStore, colour, ds, SF_DEFAULT, gi.parts, &error);
        // Has to follow the creation, because it reads the capability flags of the finished
        // surface.
        gi.collect(s);
    }
    // Text is reported only when no surface came back, so a message beside a valid surface is
    // dropped. A null surface without any text is still caught by cmdSurface, which reports a type
    // mismatch.
    if (!s && !error.empty()) {
        const char* text = error.c_str();
        // Drops the four-character marker that some messages start with: "!!! no map" is reported
        // as "no map".
        if (std::strncmp(text, "!!! ", 4) == 0) text += 4;
        p.reportError(text);
    }
    return s;
}

// "hybrid": a list of surfaces and a list of weights of the same length.
Surface* createHybrid(ZorvScriptParser& p, ObjectHolder* g)
{
    const int32_t n = p.readObjectList(true, false);
    p.describeArg(0, "surfaces");
    // Works on a copy of the parser's list, so that the loop below does not depend on the parser
    // leaving its own list alone.
    std::vector<ScriptSymbolCore*> symbols(p.objects.begin(), p.objects.end());
    std::vector<SurfaceHybridPercentEntry> entries;
    if (p.isExecuting()) {
        for (ScriptSymbolCore* core : symbols) {
            void* surface = nullptr;
            if (!core || !core->getSurface(surface, g) || !surface) {
                p.reportError("Type mismatch");
                continue;
            }
            if (core->ownerGroup() && core->ownerGroup() != g) {
                p.reportError("Cross group reference");
                continue;
            }
            entries.push_back(SurfaceHybridPercentEntry{static_cast<Surface*>(surface), 0.0f, 0.0f, 0.0f});
        }
    }
    // The weights are read before the test for execution, so that both lists are consumed and
    // described even when nothing is built.
    const int32_t m = p.readNumberList(true, false);
    p.describeArg(0, "weights");
    if (!p.isExecuting() || !g) return nullptr;
    if (m != n) {
        p.reportError("Surface list length does not match weights list length");
        return nullptr;
    }
    // The entry count is a 16-bit field; an empty hybrid has nothing to shade.
    if (n <= 0 || n > 0xFFFF) {
        p.reportErrorCode(parseBadArgument);
        return nullptr;
    }
    for (int32_t i = 0; i < n; ++i) entries[size_t(i)].weight = float(p.numbers[size_t(i)]);
    // By now n lies between 1 and 65535, so narrowing it to 16 bits keeps its value.
    return SurfaceHybrid::create(g->shapeStore, entries.data(), uint16_t(n));
}

// Largest sample count a script may ask of a surface: far beyond any useful
// value, small enough that a pixel cannot stall on one hit.
constexpr int32_t kMaxSampleCount = 1 << 20;

// Both comparisons are false for NaN, so NaN counts as out of range. Counts that arrive as int32_t
// convert to double exactly, so the test serves whole and fractional arguments alike.
bool countInRange(double v, double high) { return v >= 0.0 && v <= high; }

// The optional sampling arguments `minSamples`, `maxSamples` and
// `stdDeviation` into an adaptive sample record; the start values are the
// current record when one is given (and executing), else 100, 100 and 0.
// The deviation is stored as its square, the noise threshold.
void readAdaptiveSamples(ZorvScriptParser& p, AdaptiveSampleSettings& s, const AdaptiveSampleSettings* current)
{
    // Outside execution the given record is ignored, so the described defaults are the fixed 100,
    // 100 and 0 and do not depend on a scene.
    const AdaptiveSampleSettings start =
        current && p.isExecuting() ? *current : AdaptiveSampleSettings{100, 100, 0.0f};
    int32_t minimum = start.minimum, maximum = start.maximum;
    float threshold = start.threshold;
    OwnedString text;
    // The three arguments are positional and optional from the right: a maximum can be given only
    // after a minimum, and a deviation only after both.
    if (p.hasMoreArgs()) {
        text.appendInt(start.minimum);
        p.readIntArg(minimum, "minSamples");
        p.describeArg(2, text.c_str());
        // A lone minSamples fixes the count: with 16 as the only argument, minimum and maximum are
        // both 16, whatever the start maximum was. A maxSamples that follows replaces this value.
        maximum = minimum;
        if (p.hasMoreArgs()) {
            text.clear();
            text.appendInt(start.maximum);
            p.readIntArg(maximum, "maxSamples");
            p.describeArg(2, text.c_str());
            if (p.hasMoreArgs()) {
                text.clear();
                // The record holds the square, so the root is taken to show the default in the
                // unit the script uses: a threshold of 0.04 is shown as 0.2. The clamp keeps a
                // negative threshold from giving NaN.
                text.appendFloat(std::sqrt(std::fmax(0.0f, start.threshold)));
                const double deviation = p.readNumber();
                p.describeArg(0, "stdDeviation");
                p.describeArg(2, text.c_str());
                // Squaring drops the sign, so 0.1 and -0.1 both give 0.01. A very large deviation
                // such as 1e20 squares beyond the range of a float and is turned away by the
                // finite test below.
                threshold = float(deviation * deviation);
            }
        }
    }
    // Outside execution the values read mean nothing, so the record keeps what the caller put
    // there before the call.
    if (!p.isExecuting()) return;
    // All three values are tested before any is stored. After a bad argument the record therefore
    // still holds the caller's start values, not a mixture.
    if (!countInRange(minimum, kMaxSampleCount) || !countInRange(maximum, kMaxSampleCount) ||
        !std::isfinite(threshold)) {
        p.reportErrorCode(parseBadArgument);
        return;
    }
    s.minimum = minimum;
    // Keeps the maximum from falling below the minimum: 64 followed by 16 is stored as 64 and 64,
    // without an error.
    s.maximum = maximum > minimum ? maximum : minimum;
    s.threshold = threshold;
}

// Sampling that starts from the final-gather rays of the render settings.
void readFgSampling(ZorvScriptParser& p, AdaptiveSampleSettings& s)
{
    // These values stand when the parser has no render settings; otherwise the final-gather rays
    // replace all three.
    AdaptiveSampleSettings fg{100, 100, 0.0f};
    if (RenderSettings* rs = parserRenderSettings(p)) {
        const SampleCountSettings& r = rs->finalGather.rays;
        fg = AdaptiveSampleSettings{r.minSamples, r.maxSamples, r.deviation};
    }
    // Stored before the arguments are read, because readAdaptiveSamples leaves the record alone
    // outside execution and after a bad argument.
    s = fg;
    readAdaptiveSamples(p, s, &fg);
}

// Sampling that starts from 100, 100 and 0.
void readFixedSampling(ZorvScriptParser& p, AdaptiveSampleSettings& s)
{
    // Passing null as the current record makes the reader start from the same 100, 100 and 0 that
    // are stored here.
    s = AdaptiveSampleSettings{100, 100, 0.0f};
    readAdaptiveSamples(p, s, nullptr);
}

Vec3f readNamedRgb(ZorvScriptParser& p, const char* name)
{
    // The channels are only narrowed to float, with no test of their range. Some forms use this
    // reader for scattering and absorption lengths, which readMedium tests afterwards.
    double c[3] = {0, 0, 0};
    p.readRgb(c);
    p.describeArg(0, name);
    return Vec3f{float(c[0]), float(c[1]), float(c[2])};
}

// A bitmap argument, registered with the group's objects initialised before
// rendering so that its lookup data exist at render time.
Bitmap* readRegisteredBitmap(ZorvScriptParser& p, ObjectHolder* g, const char* name)
{
    // The read gives the bitmap in two forms: the reference goes into the group's list of objects
    // to initialise, the plain pointer goes to the surface.
    ObjectRef ref;
    auto* b = static_cast<Bitmap*>(p.readBitmapArg(ref));
    p.describeArg(0, name);
    // Null covers describe mode, a missing group and a missing bitmap alike. Callers treat each of
    // them the same way and build no surface.
    if (!p.isExecuting() || !g || !b) return nullptr;
    // A bitmap that cannot be registered is not handed out, because the surface would then look up
    // data that nobody has prepared.
    if (!g->addInitable(ref, 0)) {
        p.reportError("Out of memory");
        return nullptr;
    }
    return b;
}

// The surfaces of a list argument, each of the current group; null entries
// after a reported error.
std::vector<Surface*> listedSurfaces(ZorvScriptParser& p, ObjectHolder* g)
{
    // Has to be called straight after readObjectList, since it takes its symbols from the list
    // that the parser filled last.
    std::vector<ScriptSymbolCore*> symbols(p.objects.begin(), p.objects.end());
    std::vector<Surface*> out;
    if (!p.isExecuting()) return out;
    for (ScriptSymbolCore* core : symbols) {
        void* surface = nullptr;
        if (!core || !core->getSurface(surface, g) || !surface) {
            p.reportError("Type mismatch");
            // The empty place keeps the result aligned with the script's list. If the second of
            // three symbols is wrong, the third surface is still found at index 2, beside the
            // third weight.
            out.push_back(nullptr);
            continue;
        }
        // A symbol without an owner group is accepted; one that belongs to another group is
        // refused. The owner compared here is the one cmdSurface stores when it binds a new
        // surface.
        if (core->ownerGroup() && core->ownerGroup() != g) {
            p.reportError("Cross group reference");
            out.push_back(nullptr);
            continue;
        }
        out.push_back(static_cast<Surface*>(surface));
    }
    return out;
}

// The statistical reflection family: an `s_astatreflect`, then the direct
// light bit and the random-offset bit as the kind asks.
Surface* createStatReflect(ZorvScriptParser& p, ObjectHolder* g, bool directLights, bool randomOffsets)
{
    // The arguments are the same for the whole family: an exponent, then up to three sampling
    // values that start from the fixed defaults instead of the render settings.
    const double exponent = readNamedNumber(p, "exponent");
    AdaptiveSampleSettings sampling{};
    readFixedSampling(p, sampling);
    if (!p.isExecuting() || !g) return nullptr;
    s_astatreflect* s = groupPoolNew<s_astatreflect>(*g, SF_DEFAULT, nullptr, float(exponent), sampling);
    if (!s) return nullptr;
    // Both bits are written even when they are to be off, so the result does not depend on what
    // SF_DEFAULT holds. statReflect passes false and true, qStatReflect false and false,
    // qStatDReflect true and false.
    s->setFlags(SF_DIRECT_LIGHTS, directLights ? 1 : 0);
    s->setFlags(SF_RANDOM_OFFSETS, randomOffsets ? 1 : 0);
    return s;
}

// An auxiliary record of a GI surface, built in the group's pool before the
// surface; a failed allocation fails the statement with the memory message.
template <class T, class... A>
T* auxiliaryNew(ZorvScriptParser& p, ObjectHolder& g, A&&... args)
{
    // The arguments are forwarded unchanged to the constructor of T. Callers must test the result
    // before they pass it to the surface, but need not report the failure again.
    T* t = groupPoolNew<T>(g, std::forward<A>(args)...);
    if (!t) p.reportError("Out of memory");
    return t;
}

// The medium of a translucent kind from its scattering and absorption
// lengths and index: a length or index that is not a positive finite
// number is a bad argument.
bool readMedium(ZorvScriptParser& p, const Vec3f& s, const Vec3f& a, double eta, SssMedium& m)
{
    const float sl[3] = {s.x, s.y, s.z}, al[3] = {a.x, a.y, a.z};
    // The index is tested first, so m is not filled at all when it is infinite or NaN. Callers
    // have to stop when this returns false, as m then holds no usable medium.
    if (std::isfinite(eta) && m.set(sl, al, float(eta))) return true;
    p.reportErrorCode(parseBadArgument);
    return false;
}

// The gradient gatherer of the irradiance cache with the kind's sampling
// record and the scene's other final-gathering values.
FgIrradianceGradients* newGradients(ZorvScriptParser& p, ObjectHolder& g, const GiSurfaceParts& gi,
                                    const AdaptiveSampleSettings& sampling)
{
    // Changes a copy of the gathering block, so that the sampling of one surface does not reach
    // the others built from the same parts.
    FgSettingsBlock block = gi.parts.gather.block;
    block.hemisphere = sampling;
    FgIrradianceGradients* r =
        auxiliaryNew<FgIrradianceGradients>(p, g, block, gi.parts.gather.tree, gi.parts.gather.mesh);
    // The emitters are not among the constructor's arguments and have to be set afterwards, before
    // the gatherer is given to a surface.
    if (r) r->emitters = gi.parts.gather.emitters;
    return r;
}

FgQstat* newQstat(ZorvScriptParser& p, ObjectHolder& g, const GiSurfaceParts& gi, const AdaptiveSampleSettings& sampling)
{
    // Unlike newGradients this takes only the sampling and the emitters; the rest of the scene's
    // gathering block, its tree and its mesh values are not passed on.
    FgQstat* r = auxiliaryNew<FgQstat>(p, g, sampling);
    if (r) r->emitters = gi.parts.gather.emitters;
    return r;
}

// A path-following final-gathered surface: the texture bit alone of the
// flag group, then the direct-light and random-offset bits as the kind asks.
Surface* newFgPath(ZorvScriptParser& p, ObjectHolder& g, const GiSurfaceParts& gi, Texture* colour,
                   FinalGatherer* gatherer, int directLights, int randomOffsets)
{
    // A null gatherer is a failure that auxiliaryNew has already reported. The test here lets
    // callers nest the creation of the gatherer in the call.
    if (!gatherer) return nullptr;
    s_fgpath* s = groupPoolNew<s_fgpath>(g, colour, gatherer);
    if (!s) {
        p.reportError("Out of memory");
        return nullptr;
    }
    s->setFlags(SF_TEXTURES, 2);
    // A negative value leaves the bit as the surface's constructor set it, which is what gStat
    // asks for with -1 and -1. Zero and one write the bit.
    if (directLights >= 0) s->setFlags(SF_DIRECT_LIGHTS, uint8_t(directLights));
    if (randomOffsets >= 0) s->setFlags(SF_RANDOM_OFFSETS, uint8_t(randomOffsets));
    // Comes last, so that the capability flags are read after the flag bits have their final
    // values.
    gi.collect(s);
    return s;
}

// The photon-map surfaces with final gathering over an approximation.
struct PmFgKind {
    // The number of the kind as the keyword list gives it. It is written as a literal in the
    // table, so renumbering the kinds means changing the table as well.
    int32_t kind;
    bool gradients;  // else the quasi-statistic gatherer
    bool baked;      // else the precomputed map
    // Sets the caustics flag on the finished surface.
    bool caustics;
};
// One row for each kind that createPmFg builds. By the division in cmdSurface, rows 52 and 59
// arrive through createSurfaceGroup1, 85 and 86 through createSurfaceGroup2, and 96 and 97 through
// createSurfaceGroup3.
constexpr PmFgKind kPmFgKinds[] = {
    {52, true, false, true},  {59, true, false, false}, {85, false, false, false},
    {86, false, false, true}, {96, true, true, false},  {97, true, true, true},
};

// Builds a surface from three pieces that the table row selects: a gatherer that sends the rays,
// an approximator that answers them from the photon maps, and the surface that joins both. The
// first two are made first, because the surface's constructor takes pointers to them.
Surface* createPmFg(ZorvScriptParser& p, ObjectHolder* g, int32_t kind)
{
    Texture* colour = readTexture(p, "color");
    AdaptiveSampleSettings sampling{};
    readFgSampling(p, sampling);
    // The parser's state is tested too, so that a bad sample count, already reported by the
    // reader, does not still lead to a surface with default sampling.
    if (!p.isExecuting() || !g || !p.isOk()) return nullptr;
    const PmFgKind* row = nullptr;
    for (const PmFgKind& r : kPmFgKinds)
        if (r.kind == kind) row = &r;
    // A kind that is sent here without a row in the table builds nothing, and cmdSurface then
    // reports a type mismatch.
    if (!row) return nullptr;
    GiSurfaceParts gi(p);
    // Both branches are cast to the base class because the conditional operator finds no common
    // type for pointers to two different derived classes. The approximator below needs its casts
    // for the same reason.
    FinalGatherer* gatherer = row->gradients ? static_cast<FinalGatherer*>(newGradients(p, *g, gi, sampling))
                                             : static_cast<FinalGatherer*>(newQstat(p, *g, gi, sampling));
    if (!gatherer) return nullptr;
    GiAproxer* aproxer = row->baked ? static_cast<GiAproxer*>(auxiliaryNew<GiAproxerBaked>(p, *g, gi.parts.maps))
                                    : static_cast<GiAproxer*>(auxiliaryNew<GiAproxerPrecomputed>(p, *g, gi.parts.maps));
    if (!aproxer) return nullptr;
    SurfacePmFg* s = groupPoolNew<SurfacePmFg>(*g, gi.parts.maps, colour, aproxer, gatherer, gi.parts.gather.tree,
                                               gi.parts.cornerSamples);
    if (!s) {
        p.reportError("Out of memory");
        return nullptr;
    }
    // Set before collect, so that the caustics need is already part of the surface when its
    // capability flags are read.
    if (row->caustics) s->setFlags(SF_CAUSTICS, 1);
    gi.collect(s);
    return s;
}

// A photon-map surface answered by an approximator alone.
template <class Aproxer>
Surface* createPmAprox(ZorvScriptParser& p, ObjectHolder* g)
{
    // The template argument chooses where the light is read from: pmPrecached uses the precomputed
    // approximator and pmBaked the baked one. No gatherer is made, so the form takes no sampling
    // arguments.
    Texture* colour = readTexture(p, "color");
    if (!p.isExecuting() || !g || !p.isOk()) return nullptr;
    GiSurfaceParts gi(p);
    Aproxer* a = auxiliaryNew<Aproxer>(p, *g, gi.parts.maps);
    if (!a) return nullptr;
    SurfacePmAprox* s = groupPoolNew<SurfacePmAprox>(*g, gi.parts.maps, colour, a);
    if (!s) {
        p.reportError("Out of memory");
        return nullptr;
    }
    gi.collect(s);
    return s;
}

}  // namespace

// Builds the kinds numbered 32 to 63. A null result means that nothing was to be built or that
// building failed; cmdSurface tells these apart by asking whether the parser executes.
Surface* createSurfaceGroup1(ZorvScriptParser& p, int32_t kind, ObjectHolder* g)
{
    // True when an object may really be built. The cases read their arguments before they ask
    // this, so that a describe pass walks through the complete form.
    auto acting = [&] { return p.isExecuting() && g != nullptr; };
    switch (kind) {
    case kw::SurfaceKinds::ShadeMap:
    case kw::SurfaceKinds::ReflectMap: {
        Texture* colour = readTexture(p, "color");
        Bitmap* ramp = readRegisteredBitmap(p, g, "ramp");
        // The ramp is also null when it could not be registered, and the surface is then not
        // built.
        if (!acting() || !ramp) return nullptr;
        if (kind == kw::SurfaceKinds::ShadeMap) return groupPoolNew<s_shademap>(*g, ramp, colour);
        return groupPoolNew<s_reflectmap>(*g, ramp, colour);
    }
    case kw::SurfaceKinds::EnvMap: {
        float m[9];
        p.readAxesMatrix(m);
        p.describeArg(0, "ori");
        Bitmap* image = readRegisteredBitmap(p, g, "image");
        if (!acting() || !image) return nullptr;
        m_sphere mapping;
        // The nine numbers are taken three at a time as the axes of the mapping, in the order the
        // parser delivers them.
        mapping.A0 = Vec3f{m[0], m[1], m[2]};
        mapping.A1 = Vec3f{m[3], m[4], m[5]};
        mapping.A2 = Vec3f{m[6], m[7], m[8]};
        mapping.k = -0.15915494f;
        mapping.O = Vec3f{0, 0, 0};
        return groupPoolNew<s_envmap>(*g, mapping, image);
    }
    case kw::SurfaceKinds::Statd:
    case kw::SurfaceKinds::Stat:
    case kw::SurfaceKinds::QStat:
    case kw::SurfaceKinds::QStatD: {
        Texture* colour = readTexture(p, "color");
        AdaptiveSampleSettings sampling{};
        readFgSampling(p, sampling);
        if (!acting() || !p.isOk()) return nullptr;
        GiSurfaceParts gi(p);
        // The two bits tell the four kinds apart, given as direct light and random offsets: statd
        // is 1 and 1, stat 0 and 1, qStat 0 and 0, qStatD 1 and 0. The rest of the construction is
        // shared.
        const int direct = (kind == kw::SurfaceKinds::Statd || kind == kw::SurfaceKinds::QStatD) ? 1 : 0;
        const int offsets = (kind == kw::SurfaceKinds::Statd || kind == kw::SurfaceKinds::Stat) ? 1 : 0;
        return newFgPath(p, *g, gi, colour, newQstat(p, *g, gi, sampling), direct, offsets);
    }
    case kw::SurfaceKinds::GStat: {
        Texture* colour = readTexture(p, "color");
        AdaptiveSampleSettings sampling{};
        readFgSampling(p, sampling);
        if (!acting() || !p.isOk()) return nullptr;
        GiSurfaceParts gi(p);
        // Differs from the four kinds above in the gatherer, which works through the irradiance
        // cache, and in leaving both flag bits at the surface's own values.
        return newFgPath(p, *g, gi, colour, newGradients(p, *g, gi, sampling), -1, -1);
    }
    case kw::SurfaceKinds::PmcShaded:
    case kw::SurfaceKinds::PmShaded:
        return createPmFg(p, g, kind);
    case kw::SurfaceKinds::Blur2: {
        Surface* inner = readSurface(p, "surface");
        const double amount = readNamedNumber(p, "blur");
        uint8_t accurate = 0;
        p.readBoolArg(accurate, "accurateReflection");
        AdaptiveSampleSettings sampling{};
        readFixedSampling(p, sampling);
        if (!acting()) return nullptr;
        return groupPoolNew<s_blur2>(*g, inner, sampling, nullptr, float(amount), int32_t(accurate));
    }
    case kw::SurfaceKinds::Filter: {
        Surface* inner = readSurface(p, "surface");
        Texture* colour = readTexture(p, "filterColor");
        // Both switches are off unless given. They are positional, so pmMode can be set only by a
        // statement that also gives alpha.
        uint8_t alpha = 0, pmMode = 0;
        if (p.hasMoreArgs()) {
            p.readBoolArg(alpha, "alpha");
            p.describeArg(2, "0");
            if (p.hasMoreArgs()) {
                p.readBoolArg(pmMode, "pmMode");
                p.describeArg(2, "0");
            }
        }
        if (!acting()) return nullptr;
        // The colour-filter value of the mesh configuration; the settings
        // carry no other value for it, so filters start at 0.
        return groupPoolNew<s_filter>(*g, inner, colour, 0.0f, alpha != 0, pmMode != 0);
    }
    case kw::SurfaceKinds::DSide: {
        Surface* s = readSurface(p, "surface");
        // The one surface serves both sides, so it is passed twice.
        return acting() ? groupPoolNew<s_dside>(*g, s, s) : nullptr;
    }
    case kw::SurfaceKinds::Color: {
        Texture* colour = readTexture(p, "color");
        return acting() ? groupPoolNew<SurfaceColored>(*g, colour) : nullptr;
    }
    case kw::SurfaceKinds::StatReflect:
        return createStatReflect(p, g, false, true);
    case kw::SurfaceKinds::QStatReflect:
        return createStatReflect(p, g, false, false);
    case kw::SurfaceKinds::QStatDReflect:
        return createStatReflect(p, g, true, false);
    case kw::SurfaceKinds::DispGlass2: {
        const double base = readNamedNumber(p, "ior");
        const double spread = readNamedNumber(p, "dispersion");
        const double samples = readNamedNumber(p, "samples");
        p.describeArg(1, "int");
        if (!acting()) return nullptr;
        // The range test has to come before the conversion to int32_t below, because converting a
        // double that does not fit is undefined. A fraction is cut off: 7.9 samples become 7.
        if (!std::isfinite(base) || !std::isfinite(spread) || !countInRange(samples, kMaxSampleCount)) {
            p.reportErrorCode(parseBadArgument);
            return nullptr;
        }
        return groupPoolNew<SurfaceGlassDispersive>(*g, float(base), float(spread), float(int32_t(samples)));
    }
    case kw::SurfaceKinds::DReflect: {
        const double exponent = readNamedNumber(p, "exponent");
        return acting() ? groupPoolNew<s_dreflect>(*g, SF_DEFAULT, nullptr, float(exponent)) : nullptr;
    }
    case kw::SurfaceKinds::CosColor: {
        Texture* colour = readTexture(p, "color");
        return acting() ? groupPoolNew<s_coscolor>(*g, colour) : nullptr;
    }
    case kw::SurfaceKinds::PmPrecached:
        return createPmAprox<GiAproxerPrecomputed>(p, g);
    case kw::SurfaceKinds::CShaded: {
        Texture* colour = readTexture(p, "color");
        return acting() ? groupPoolNew<SurfaceDiffuseShadedCaustics>(*g, colour) : nullptr;
    }
    case kw::SurfaceKinds::NrgShaded: {
        Texture* colour = readTexture(p, "color");
        const double division = readNamedNumber(p, "divisionSize");
        return acting() ? groupPoolNew<SurfaceNrgShaded>(*g, float(division), colour) : nullptr;
    }
    case kw::SurfaceKinds::Light: {
        Texture* emitted = readTexture(p, "emission");
        uint8_t doubleSided = 0;
        if (p.hasMoreArgs()) {
            p.readBoolArg(doubleSided, "doubleSided");
            p.describeArg(2, "0");
        }
        if (!acting()) return nullptr;
        SurfaceLightEmission* s = groupPoolNew<SurfaceLightEmission>(*g, SF_DEFAULT, emitted);
        // The constructor takes the texture but not the sidedness, which goes in through set
        // together with the texture once more.
        if (s) s->set(emitted, doubleSided != 0, true);
        return s;
    }
    default:
        // Reached by a number in this creator's range that has no case. Outside execution it stays
        // silent and simply gives no surface.
        if (p.isExecuting()) p.reportErrorCode(parseUnknownSymbol);
        return nullptr;
    }
}

// Builds the kinds numbered 64 to 95, under the same agreement as the other creators: arguments
// first, then the test for execution, and null when there is no surface.
Surface* createSurfaceGroup2(ZorvScriptParser& p, int32_t kind, ObjectHolder* g)
{
    auto acting = [&] { return p.isExecuting() && g != nullptr; };
    switch (kind) {
    case kw::SurfaceKinds::PmUnfiltered: {
        Texture* colour = readTexture(p, "color");
        double scale = 1.0;
        if (p.hasMoreArgs()) {
            scale = readNamedNumber(p, "scale");
            p.describeArg(2, "1");
        }
        if (!acting()) return nullptr;
        GiSurfaceParts gi(p);
        SurfacePmDirectUnfiltered* s = groupPoolNew<SurfacePmDirectUnfiltered>(*g, gi.parts.maps, colour);
        // The factor is twice the script's scale: the default 1 gives 2, and 0.5 gives 1. The
        // allocation is tested here because the field is written directly, while collect accepts
        // null by itself.
        if (s) s->filterFactor = float(2.0 * scale);
        gi.collect(s);
        return s;
    }
    case kw::SurfaceKinds::PmLight: {
        Texture* colour = readTexture(p, "color");
        AdaptiveSampleSettings sampling{};
        readFgSampling(p, sampling);
        if (!acting() || !p.isOk()) return nullptr;
        GiSurfaceParts gi(p);
        // The sampling is passed beside the gather values rather than written into them, so the
        // statement's own counts reach the surface as a separate record.
        SurfacePmLight* s = groupPoolNew<SurfacePmLight>(*g, gi.parts.maps, colour, sampling, gi.parts.gather);
        if (!s) {
            p.reportError("Out of memory");
            return nullptr;
        }
        gi.collect(s);
        return s;
    }
    case kw::SurfaceKinds::Fresnel: {
        Surface* inner = readSurface(p, "surface");
        const double dc = readNamedNumber(p, "dc");
        const double amp = readNamedNumber(p, "amp");
        const double power = readNamedNumber(p, "pow");
        return acting() ? groupPoolNew<SurfaceFresnel>(*g, inner, float(dc), float(amp), float(power)) : nullptr;
    }
    case kw::SurfaceKinds::Dist2:
        return acting() ? groupPoolNew<s_dist2>(*g) : nullptr;
    case kw::SurfaceKinds::Dist3: {
        const double scale = readNamedNumber(p, "scale");
        const double offset = readNamedNumber(p, "offset");
        return acting() ? groupPoolNew<s_dist3>(*g, float(scale), float(offset)) : nullptr;
    }
    case kw::SurfaceKinds::Dist:
        // A fixed form of dist3: the distance times 1 plus 0, with no arguments to read.
        return acting() ? groupPoolNew<s_dist3>(*g, 1.0f, 0.0f) : nullptr;
    case kw::SurfaceKinds::Cell: {
        const Vec3f upc = readNamedRgb(p, "upc");
        const double upt = readNamedNumber(p, "upt");
        const Vec3f midc = readNamedRgb(p, "midc");
        const double lowt = readNamedNumber(p, "lowt");
        const Vec3f lowc = readNamedRgb(p, "lowc");
        const Vec3f shadc = readNamedRgb(p, "shadc");
        const double shadt = readNamedNumber(p, "shadt");
        const Vec3f bordc = readNamedRgb(p, "bordc");
        const double bordt = readNamedNumber(p, "bordt");
        const double hight = readNamedNumber(p, "hight");
        if (!acting()) return nullptr;
        SurfaceToonShader* s = groupPoolNew<SurfaceToonShader>(*g);
        if (!s) return nullptr;
        // The script lists the colours and thresholds alternately from the brightest band down;
        // the surface keeps them by role. upc, midc and lowc become bands 1 to 3, with upt between
        // the first two and lowt between the last two.
        s->band1 = upc;
        s->band2 = midc;
        s->band3 = lowc;
        s->unlit = shadc;
        s->outline = bordc;
        s->bandThreshold1 = float(upt);
        s->bandThreshold2 = float(lowt);
        s->litThreshold = float(shadt);
        s->outlineThreshold = float(bordt);
        // The script gives the width below a cosine of 1, the surface keeps the limit itself:
        // hight 0.05 is stored as 0.95. Raising hight therefore lowers the threshold.
        s->highlightThreshold = float(1.0 - hight);
        return s;
    }
    case kw::SurfaceKinds::Sss: {
        const Vec3f sl = readNamedRgb(p, "s");
        const Vec3f al = readNamedRgb(p, "a");
        const double eta = readNamedNumber(p, "n");
        Texture* colour = readTexture(p, "color");
        Surface* inner = readSurface(p, "surface");
        if (!acting()) return nullptr;
        SssMedium m;
        // Leaves before anything is allocated when a length or the index is unusable; readMedium
        // has recorded the error.
        if (!readMedium(p, sl, al, eta, m)) return nullptr;
        RenderSettings* rs = parserRenderSettings(p);
        // The three error values come from the render settings; without settings they are 0.1, 1
        // and 1.
        const float err[3] = {rs ? rs->sssErr[0] : 0.1f, rs ? rs->sssErr[1] : 1.0f, rs ? rs->sssErr[2] : 1.0f};
        Scene* scene = sceneOf(p);
        // The cache belongs to the scene and is shared by its subsurface surfaces; the surface
        // gets a null pointer when there is no scene.
        SssCache* cache = scene ? giSssCacheOf(*scene) : nullptr;
        return groupPoolNew<SurfaceSubSurfaceScatteringCached>(*g, inner, m, float(eta), err, cache, colour);
    }
    case kw::SurfaceKinds::Gisst:
    case kw::SurfaceKinds::Sst: {
        const Vec3f sl = readNamedRgb(p, "s");
        const Vec3f al = readNamedRgb(p, "a");
        const double eta = readNamedNumber(p, "n");
        int32_t smp = 0, pht = 0;
        p.readIntArg(smp, "smp");
        p.readIntArg(pht, "pht");
        const double pmr = readNamedNumber(p, "pmr");
        Texture* colour = readTexture(p, "color");
        if (!acting()) return nullptr;
        SssMedium m;
        if (!readMedium(p, sl, al, eta, m)) return nullptr;
        RenderSettings* rs = parserRenderSettings(p);
        // The number of segments follows the recursion setting of the render; without settings it
        // is 10.
        const int32_t segments = rs ? rs->recurse : 10;
        GiSurfaceParts gi(p);
        // This pointer is the only thing that separates the two kinds here. It stays null for sst,
        // and gisst fills it with a gatherer that works through the irradiance cache.
        FinalGatherer* gatherer = nullptr;
        if (kind == kw::SurfaceKinds::Gisst) {
            // The form has no sampling arguments, so the sampling already held in the gathering
            // block is passed back in and the render settings decide the ray counts.
            gatherer = newGradients(p, *g, gi, gi.parts.gather.block.hemisphere);
            if (!gatherer) return nullptr;
        }
        Surface* s = groupPoolNew<SurfaceScatteringSingleTerm>(*g, gatherer, m, float(eta), smp, pht, float(pmr),
                                                               segments, colour);
        gi.collect(s);
        return s;
    }
    case kw::SurfaceKinds::FHybrid: {
        const double ior = readNamedNumber(p, "ior");
        const int32_t n = p.readObjectList(true, false);
        p.describeArg(0, "surfaces");
        // Taken before the weights are read. Outside execution the list is empty, which does no
        // harm because the case ends before it is used.
        const std::vector<Surface*> surfaces = listedSurfaces(p, g);
        const int32_t m = p.readNumberList(true, false);
        p.describeArg(0, "weights");
        if (!acting()) return nullptr;
        if (m != n) {
            p.reportError("Surface list length does not match weights list length");
            return nullptr;
        }
        if (n <= 0 || n > 0xFFFF || !usableIndex(p, ior)) {
            // usableIndex reports its own error, while a bad list length has not been reported
            // yet. Asking for the parser's state avoids a second report for the same statement.
            if (p.isOk()) p.reportErrorCode(parseBadArgument);
            return nullptr;
        }
        // The entries start value-initialised, so members other than the surface and the scale set
        // below have defined values.
        std::vector<SurfaceHybridFresnelPercentEntry> entries(size_t(n), SurfaceHybridFresnelPercentEntry{});
        for (int32_t i = 0; i < n; ++i) {
            entries[size_t(i)].surface = surfaces[size_t(i)];
            entries[size_t(i)].scale = float(p.numbers[size_t(i)]);
        }
        return s_fresnel_hybrid::create(g->shapeStore, float(ior), entries.data(), uint16_t(n));
    }
    case kw::SurfaceKinds::ZeroTransparent2:
        return acting() ? groupPoolNew<SurfaceZeroTransparent>(*g) : nullptr;
    case kw::SurfaceKinds::NoCC: {
        Surface* inner = readSurface(p, "surface");
        return acting() ? groupPoolNew<SurfaceCausticsCauseDisable>(*g, inner) : nullptr;
    }
    case kw::SurfaceKinds::PmDirect: {
        Texture* colour = readTexture(p, "color");
        if (!acting()) return nullptr;
        GiSurfaceParts gi(p);
        SurfacePmDirect* s = groupPoolNew<SurfacePmDirect>(*g, gi.parts.maps, colour);
        gi.collect(s);
        return s;
    }
    case kw::SurfaceKinds::GlassTransparentText2: {
        const double ior = readNamedNumber(p, "n");
        const double reference = readNamedNumber(p, "f");
        Texture* absorption = readTexture(p, "absorption");
        const double step = readNamedNumber(p, "spd");
        // The index is judged only when a surface will be built. The constructor takes both the
        // inverse and the index itself: 1.5 is passed as about 0.667 and 1.5, which is why zero
        // has to be refused.
        if (!acting() || !usableIndex(p, ior)) return nullptr;
        return groupPoolNew<s_glasstransparenttext2>(*g, SF_DEFAULT, float(1.0 / ior), float(ior), float(step),
                                                     absorption, float(reference));
    }
    case kw::SurfaceKinds::Ids: {
        Surface* inner = readSurface(p, "surface");
        const Vec3f surfaceId = readNamedRgb(p, "surface_id");
        const Vec3f objectId = readNamedRgb(p, "object_id");
        int32_t buffers = 0, edges = 0, mode = 0;
        p.readIntArg(buffers, "buffers_flags");
        p.readIntArg(edges, "edge_flags");
        p.readIntArg(mode, "alpha_mode");
        const double value = readNamedNumber(p, "alpha_value");
        if (!acting()) return nullptr;
        // The buffer options are passed as unsigned because they are a set of bits; the edge
        // argument is narrowed to a byte and brought into the range of an extra buffer index.
        return groupPoolNew<SurfaceExtraBuffersData>(*g, inner, SF_DEFAULT, surfaceId, objectId, mode, float(value),
                                                     uint32_t(buffers), clampExtraBufferIndex(uint8_t(edges)));
    }
    case kw::SurfaceKinds::OcclusionMap: {
        double distance = readNamedNumber(p, "maxDistance");
        AdaptiveSampleSettings sampling{};
        readFgSampling(p, sampling);
        if (!acting()) return nullptr;
        const Vec3f white{1, 1, 1};
        // Written as a negated comparison so that NaN takes this branch along with zero and
        // negative distances. The second test sends off distances too large for a float, so the
        // conversion below stays in range. A maxDistance of 0 gives the plain map, and 5 the
        // normalised one.
        if (!(distance > 0.0) || distance >= double(renderSettingsLargestFloat))
            return groupPoolNew<SurfaceOcclusionMap>(*g, SF_DEFAULT, sampling, white, renderSettingsLargestFloat);
        return groupPoolNew<SurfaceOcclusionMapNormalized>(*g, SF_DEFAULT, sampling, white, float(distance));
    }
    case kw::SurfaceKinds::AmbientOcclusion: {
        Texture* colour = readTexture(p, "color");
        const Vec3f occlusionColour = readNamedRgb(p, "occlusionColor");
        const double distance = readNamedNumber(p, "maxDistance");
        AdaptiveSampleSettings sampling{};
        readFgSampling(p, sampling);
        if (!acting() || !p.isOk()) return nullptr;
        // Three objects form a chain: the occlusion map is wrapped by a gatherer, and the gatherer
        // feeds the final-gathered surface. Each has to exist before the next is made. No scene
        // parts are used, so nothing is collected for the scene.
        auto* occlusion = auxiliaryNew<SurfaceOcclusionMapNormalized>(p, *g, uint32_t(SF_DEFAULT), sampling,
                                                                      occlusionColour, float(distance));
        if (!occlusion) return nullptr;
        auto* gatherer = auxiliaryNew<OcclusionGatherer>(p, *g, static_cast<Surface*>(occlusion));
        if (!gatherer) return nullptr;
        SurfaceFinalGathered* s = groupPoolNew<SurfaceFinalGathered>(*g, colour, gatherer);
        if (!s) p.reportError("Out of memory");
        return s;
    }
    case kw::SurfaceKinds::PmmcShaded:
    case kw::SurfaceKinds::PmcmcShaded:
        return createPmFg(p, g, kind);
    case kw::SurfaceKinds::PmBaked:
        return createPmAprox<GiAproxerBaked>(p, g);
    default:
        if (p.isExecuting()) p.reportErrorCode(parseUnknownSymbol);
        return nullptr;
    }
}

// Builds the kinds numbered 96 to 127 and keeps the same rules as the other creators, except that
// mltHybrid has to know its count before it can read the rest.
Surface* createSurfaceGroup3(ZorvScriptParser& p, int32_t kind, ObjectHolder* g)
{
    auto acting = [&] { return p.isExecuting() && g != nullptr; };
    switch (kind) {
    case kw::SurfaceKinds::PmbShaded:
    case kw::SurfaceKinds::PmbcShaded:
        return createPmFg(p, g, kind);
    case kw::SurfaceKinds::MltHybrid: {
        const double count = readNamedNumber(p, "count");
        p.describeArg(1, "int");
        // Stops here outside execution, because the number of triples that follow is known only
        // from the executed count. A describe pass therefore sees the count alone.
        if (!acting()) return nullptr;
        // The entry count is a 16-bit field.
        if (!countInRange(count, 0xFFFF)) {
            p.reportErrorCode(parseBadArgument);
            return nullptr;
        }
        // The count is within 16 bits by now, so the conversion is defined; a fraction is cut off
        // and 2.9 reads two triples.
        const int32_t n = int32_t(count);
        std::vector<MltHybridEntry> entries;
        entries.reserve(size_t(n));
        for (int32_t i = 0; i < n; ++i) {
            Surface* s = readSurface(p, "surface");
            const double probability = readNamedNumber(p, "probability");
            const double brdf = readNamedNumber(p, "brdf");
            // Asked again after each triple, since the parser may have stopped executing in the
            // meantime. A list read only in part is then dropped.
            if (!p.isExecuting()) return nullptr;
            entries.push_back(MltHybridEntry{s, float(probability), float(brdf)});
        }
        return s_mlthybrid::create(g->shapeStore, entries.data(), uint16_t(n), true);
    }
    case kw::SurfaceKinds::BtHybrid: {
        Texture* coat = readTexture(p, "coat");
        Surface* a = readSurface(p, "top");
        Surface* b = readSurface(p, "layer");
        if (!acting()) return nullptr;
        // One layer (B), active on both sides, under the coat entry (A).
        const SurfaceRedDiffLumiLwHybridEntry layer{b, 0.0f};
        // The script names coat, top and layer in that order, while the creator wants the layers
        // with their count first, then the top entry and the coat texture. Exchanging the two
        // entries would turn the stack upside down.
        const SurfaceRedDiffLumiLwHybridEntry top{a, 0.0f};
        return s_red_diff_lumi_lw_hybrid::create(g->shapeStore, &layer, 1, top, coat, false);
    }
    case kw::SurfaceKinds::Normal:
        return acting() ? groupPoolNew<SurfaceNormalColored>(*g) : nullptr;
    case kw::SurfaceKinds::WireNormal: {
        if (!acting()) return nullptr;
        // The wire source goes into the pool first; without it nothing is built.
        auto* wires = groupPoolNew<TextureWireFunction>(*g, Rgba{0, 0, 0, 1}, Rgba{0, 0, 0, 0}, 1.0f, 1.0f);
        // This failure has its own message, because without it the statement would only be
        // reported as a type mismatch.
        if (!wires) {
            p.reportError("Out of memory");
            return nullptr;
        }
        return groupPoolNew<SurfaceWireFrame>(*g, wires);
    }
    case kw::SurfaceKinds::UvColors:
        return acting() ? groupPoolNew<SurfaceUvColors>(*g) : nullptr;
    default:
        if (p.isExecuting()) p.reportErrorCode(parseUnknownSymbol);
        return nullptr;
    }
}

// Builds the kinds numbered 1 to 31; cmdSurface has already turned away 0 and negative numbers. As
// in the other creators, null stands both for nothing to build and for a failure.
Surface* createSurfaceGroup0(ZorvScriptParser& p, int32_t kind, ObjectHolder* g)
{
    auto acting = [&] { return p.isExecuting() && g != nullptr; };
    switch (kind) {
    case kw::SurfaceKinds::Diffuse: {
        Texture* colour = readTexture(p, "color");
        // Minus one marks a missing giModel and makes createDiffuse keep the model of the mesh
        // options.
        int32_t model = -1;
        if (p.hasMoreArgs()) {
            const double v = readNamedNumber(p, "giModel");
            p.describeArg(1, "int");
            model = int32_t(v);
        }
        return acting() ? createDiffuse(p, *g, colour, model) : nullptr;
    }
    case kw::SurfaceKinds::Metalic:
        return acting() ? groupPoolNew<SurfaceMirror>(*g, SF_DEFAULT) : nullptr;
    case kw::SurfaceKinds::Shaded: {
        Texture* colour = readTexture(p, "color");
        return acting() ? groupPoolNew<SurfaceDiffuseShaded>(*g, colour) : nullptr;
    }
    case kw::SurfaceKinds::Default:
        return acting() ? groupPoolNew<s_default>(*g, SF_DEFAULT) : nullptr;
    case kw::SurfaceKinds::FromShader: {
        void* o = p.readNodeObjectArg("ShaderNode required");
        p.describeArg(0, "shaderNode");
        // The untyped pointer has to become an autoobject first, since dynamic_cast cannot start
        // from void. An object that is no shader node gives null here, builds nothing and ends as
        // a type mismatch in cmdSurface.
        auto* node = o ? dynamic_cast<MShaderNode*>(static_cast<autoobject*>(o)) : nullptr;
        if (!acting() || !node) return nullptr;
        // The node compiles into the group's pool as a mesh material would.
        ShaderBuildContext ctx(0, &g->shapeStore, shaderBuildSettingsOf(p));
        // The context shares the group's own list, so whatever the node adds there while it
        // compiles stays with the group and not with this short-lived context.
        ctx.initables = &g->initables;
        return node->buildSurface(ctx);
    }
    case kw::SurfaceKinds::Bump: {
        Surface* inner = readSurface(p, "surface");
        Texture* bump = readTexture(p, "bump");
        const double strength = readNamedNumber(p, "strength");
        return acting() ? groupPoolNew<SurfaceBumpMap>(*g, inner, bump, float(strength)) : nullptr;
    }
    case kw::SurfaceKinds::NrgTest: {
        const double size = p.readNumber();
        p.describeArg(0, "size");
        int32_t flags = 0;
        if (p.hasMoreArgs()) {
            p.readIntArg(flags, "flags");
            p.describeArg(2, "0");
            if (p.hasMoreArgs()) {
                // The read is still needed to consume the argument, although its result is
                // dropped.
                p.readNumber();   // the value has no field in the test surface
                p.describeArg(0, "value");
                p.describeArg(2, "0");
            }
        }
        return acting() ? groupPoolNew<SurfaceNrgTest>(*g, float(size), flags) : nullptr;
    }
    case kw::SurfaceKinds::Energetic:
    case kw::SurfaceKinds::ShSdEnergetic:
    case kw::SurfaceKinds::ShSdSmoothEnergetic: {
        // The energy surfaces shade from their object's energy table, which
        // radiosity fills from texture A (emitted) and B (reflectance).
        Texture* a = readTexture(p, "emitted");
        Texture* b = readTexture(p, "reflectance");
        const float intensity = float(readNamedNumber(p, "intensity"));
        if (!acting()) return nullptr;
        // The three kinds take the same arguments and differ only in the class. The constructors
        // want the intensity first, whereas the script gives it last.
        if (kind == kw::SurfaceKinds::Energetic) return groupPoolNew<s_energetic_p>(*g, intensity, a, b);
        if (kind == kw::SurfaceKinds::ShSdEnergetic)
            return groupPoolNew<s_energeticshadedshadowed_p>(*g, intensity, a, b);
        return groupPoolNew<s_energeticshadedshadowedi_p>(*g, intensity, a, b);
    }
    case kw::SurfaceKinds::Hybrid:
        return createHybrid(p, g);
    case kw::SurfaceKinds::Reflect: {
        const double v = readNamedNumber(p, "reflectivity");
        return acting() ? groupPoolNew<s_reflect>(*g, float(v)) : nullptr;
    }
    case kw::SurfaceKinds::Black:
        return acting() ? groupPoolNew<s_black>(*g) : nullptr;
    case kw::SurfaceKinds::HybridRgb: {
        Surface* a = readSurface(p, "surfaceRed");
        Surface* b = readSurface(p, "surfaceGreen");
        Surface* c = readSurface(p, "surfaceBlue");
        Texture* mask = readTexture(p, "mask");
        return acting() ? groupPoolNew<s_hybrid_rgb>(*g, a, b, c, mask) : nullptr;
    }
    case kw::SurfaceKinds::Transparent: {
        // Four components are read so that a colour with alpha is consumed whole; only the first
        // three go to the surface.
        float rgba[4] = {0, 0, 0, 1};
        p.readRgba(rgba);
        p.describeArg(0, "color");
        return acting() ? groupPoolNew<s_transparent>(*g, Vec3f{rgba[0], rgba[1], rgba[2]}) : nullptr;
    }
    case kw::SurfaceKinds::GlassTransparent2: {
        const double ior = readNamedNumber(p, "ior");
        float rgba[4] = {0, 0, 0, 1};
        p.readRgba(rgba);
        p.describeArg(0, "color");
        // The order matters: outside execution the index is not judged, so describing the form
        // records no bad argument.
        if (!acting() || !usableIndex(p, ior)) return nullptr;
        return groupPoolNew<s_glasstransparent2>(*g, SF_DEFAULT, Vec3f{rgba[0], rgba[1], rgba[2]}, float(1.0 / ior),
                                                 float(ior));
    }
    case kw::SurfaceKinds::Glass2: {
        const double ior = readNamedNumber(p, "ior");
        if (!acting() || !usableIndex(p, ior)) return nullptr;
        return groupPoolNew<s_glass2>(*g, SF_DEFAULT, nullptr, float(ior));
    }
    case kw::SurfaceKinds::STransparent: {
        Texture* filter = readTexture(p, "filter");
        return acting() ? groupPoolNew<s_stransparent>(*g, filter) : nullptr;
    }
    case kw::SurfaceKinds::FilterMetalic: {
        Texture* colour = readTexture(p, "color");
        return acting() ? groupPoolNew<s_smetalic>(*g, SF_DEFAULT, colour) : nullptr;
    }
    default:
        // A number without a kind, possible only from a binary command buffer.
        if (p.isExecuting()) p.reportErrorCode(parseUnknownSymbol);
        return nullptr;
    }
}

namespace {

// The sentence of each form of "surface", after its keyword.
const char* surfaceFormHelp(int32_t kind)
{
    namespace k = kw::SurfaceKinds;
    // Returns string literals, so the caller has nothing to free, and null for a number without a
    // sentence, which cmdSurface then skips. A new kind needs a case here as well as one in the
    // creator of its number range.
    switch (kind) {
    case k::Diffuse:
        return "A matte surface of the colour texture; giModel picks the diffuse model (0 direct light only, 1 "
               "also the caustics photon map, the others global illumination; an unknown number is an error), by "
               "default the one of the mesh options.";
    case k::Metalic: return "A perfect mirror.";
    case k::Shaded: return "A matte surface of the colour texture lit by direct light only.";
    case k::Default: return "A white matte surface lit by direct light only.";
    case k::FromShader: return "The surface the shader node compiles to.";
    case k::Bump:
        return "The surface with its normal tilted by the bump texture's perturbation times strength.";
    case k::NrgTest:
        return "A diagnostic surface that shows a checker table of cells of the given size; flags picks the "
               "pattern, value is read and not used.";
    case k::Energetic:
        return "Shows the nearest cell of the object's radiosity solution, made from the emitted and reflectance "
               "textures; intensity is the spacing of the radiosity patches.";
    case k::ShSdEnergetic:
        return "As energetic, and the patches also emit what they reflect of the shadowed direct light.";
    case k::ShSdSmoothEnergetic:
        return "As shSdEnergetic, with the radiosity solution interpolated between cells instead of the nearest one.";
    case k::Hybrid:
        return "Mixes the listed surfaces by the listed weights (the two lists are of the same length).";
    case k::Reflect:
        return "Shows the highlights of the lights in a cone whose width is reflectivity; it casts no reflection "
               "rays.";
    case k::Black: return "Black: reflects and emits nothing.";
    case k::HybridRgb:
        return "Mixes three surfaces by the red, green and blue of the mask texture.";
    case k::Transparent:
        return "Transparent, with color giving the absorption length L of each channel (alpha is not used): a ray "
               "through the body passes exp(-d / L) of what lies behind, d its way inside (from a front face to "
               "the next hit).";
    case k::GlassTransparent2:
        return "Refracting glass of refraction index ior, with color giving the absorption length of each channel "
               "inside it (alpha is not used).";
    case k::Glass2: return "Clear refracting and reflecting glass of refraction index ior.";
    case k::STransparent: return "Transparent, letting through the light of what lies behind times the filter texture.";
    case k::FilterMetalic: return "A mirror tinted by the colour texture.";
    case k::ShadeMap:
        return "Shades by a ramp bitmap: for each light, the ramp at the cosine between the normal and the light "
               "direction times the light, times the colour texture.";
    case k::ReflectMap:
        return "As shadeMap, with the cosine between the reflected view direction and the light direction.";
    case k::EnvMap:
        return "Shows the image mapped on a sphere of orientation ori, looked up by the surface normal; no "
               "lighting.";
    case k::Statd:
        return "As stat, and it adds the direct light of the lights at each hit (its gather rays then leave the "
               "lights out).";
    case k::Blur2:
        return "Blurs the reflection or refraction of the inner surface by perturbing the ray direction in a cone "
               "whose width comes from the glossiness blur; the sample counts and deviation bound the rays per "
               "hit; accurateReflection is read and not used.";
    case k::Filter:
        return "Filters the inner surface by the filterColor texture: weighted rays get its colour times the "
               "filter colour, other rays go on with the filter's mean as probability; alpha lets the colour's "
               "importance cover the sample, pmMode treats rays cut to weight 0 as weighted ones.";
    case k::DSide:
        return "Two-sided: the surface is shaded from behind as from the front, its normal turned towards the ray.";
    case k::Stat:
        return "A final-gathered matte surface: the colour texture times the light that hemisphere rays with random "
               "offsets gather at each hit (no irradiance cache, no direct light of its own), one path followed "
               "on rays that carry no weight; the sample counts and deviation bound the gather rays (by default "
               "those of the final-gather settings).";
    case k::Color: return "Shows the colour texture as it is, unlit.";
    case k::StatReflect:
        return "Sampled glossy reflection in a cone set by exponent, with random sample offsets; the sample "
               "counts and deviation bound the reflection rays.";
    case k::DispGlass2:
        return "Glass that splits light by wavelength: the refraction index is ior plus the wavelength times "
               "dispersion; samples is the number of wavelength samples.";
    case k::DReflect: return "Shows the highlights of the lights in a cone set by exponent (no reflection rays).";
    case k::CosColor:
        return "The colour texture times the cosine between the normal and the view direction, unlit.";
    case k::QStat: return "As stat, with stratified offsets of the gather rays.";
    case k::QStatReflect: return "As statReflect, with stratified sample offsets.";
    case k::QStatD:
        return "As qStat, and it adds the direct light of the lights at each hit (its gather rays then leave the "
               "lights out).";
    case k::QStatDReflect:
        return "As qStatReflect, and the highlights of the lights are added directly.";
    case k::PmcShaded: return "As pmShaded, and shows the caustics photon map too.";
    case k::PmPrecached:
        return "The colour texture times the light of the precomputed photon map at the hit (its nearest photon "
               "or their smoothed mean).";
    case k::CShaded:
        return "A matte surface of the colour texture that also shows the caustics photon map.";
    case k::PmShaded:
        return "The colour texture times direct light plus indirect light gathered through the irradiance cache "
               "over the precomputed photon map; the sample counts and deviation bound the gather rays (by "
               "default those of the final-gather settings).";
    case k::GStat:
        return "As stat, with the light gathered through the irradiance cache.";
    case k::NrgShaded:
        return "The interpolated radiosity solution plus the direct light times the colour texture; divisionSize "
               "is the spacing of the radiosity patches.";
    case k::Light:
        return "Emits the emission texture as light, from the front only unless doubleSided.";
    case k::PmUnfiltered:
        return "The colour texture times the photons of the global map over the pixel's footprint on the surface; "
               "scale widens or narrows that footprint.";
    case k::PmLight:
        return "Gathers light forward from the emitters, adding an irradiance-gradient gather, with the photon "
               "maps' estimate times the colour texture for rays cut off; the sample counts and deviation bound "
               "the gather rays.";
    case k::Fresnel:
        return "Scales the inner surface by |N.D|^pow x amp + dc, N the normal and D the ray direction.";
    case k::Dist2:
        return "Shows the hit distance: white fading to a colour up to distance 1, a rainbow colour beyond.";
    case k::Dist3: return "Shows the hit distance times scale plus offset as grey.";
    case k::Cell:
        return "A cartoon (cell) shader: the light's colour times upc where the best light cosine is above upt, "
               "midc above lowt, lowc below; shadc where some light gives at most shadt (a light without a "
               "direction, ambient, takes no part); the outline bordc where the view cosine is at most bordt; the "
               "light's own colour where the mirror cosine exceeds 1 - hight.";
    case k::Sss:
        return "Subsurface scattering on the inner surface: s and a are the scattering and absorption lengths per "
               "channel, n the refraction index, color the texture that tints it; uses the scene's subsurface "
               "cache. Each face takes the light arriving on the side it looks to (a rectangle looks along edge2 x "
               "edge1): the faces of a translucent object must look outwards.";
    case k::Gisst:
        return "As sst, plus a diffuse term: the light arriving at the hit (the lights' own and what the "
               "irradiance cache gathers from the rest of the scene) times abs(N.D) / (abs(N.D) + 1), the albedo and "
               "the colour texture.";
    case k::Sst:
        return "Single scattering marched through a medium: s and a are the scattering and absorption lengths per "
               "channel, n the refraction index, smp the samples, pht the volume photons, pmr their radius, color "
               "the texture that tints it.";
    case k::FHybrid:
        return "Mixes the listed surfaces, each weighted by its listed weight times the dielectric reflectance of "
               "refraction index ior at the hit.";
    case k::ZeroTransparent2: return "Fully transparent: shows what lies behind, unchanged.";
    case k::NoCC: return "The inner surface, never counted as a cause of caustics.";
    case k::Dist: return "Shows the hit distance as grey (as dist3 with scale 1 and offset 0).";
    case k::PmDirect: return "The colour texture times the global photon map's radiance estimate at the hit.";
    case k::PmmcShaded:
        return "As pmShaded, with the gather rays taken at every hit instead of through the irradiance cache.";
    case k::PmcmcShaded: return "As pmmcShaded, and shows the caustics photon map too.";
    case k::GlassTransparentText2:
        return "Refracting glass of refraction index n whose absorption comes from the absorption texture, "
               "marched in steps of spd inside it; f is the reference length of the absorption.";
    case k::Ids:
        return "Wraps surface to feed the extra render buffers: surface_id and object_id are its identification "
               "colours, buffers_flags the buffer options, edge_flags the extra buffer index, alpha_mode and "
               "alpha_value how its coverage is written.";
    case k::OcclusionMap:
        return "Ambient occlusion: the harmonic mean of the hit distances of rays above the hit, over maxDistance, "
               "as grey (an open point is white); when maxDistance is not positive, the mean itself; the sample "
               "counts and deviation bound the rays.";
    case k::AmbientOcclusion:
        return "The colour texture times direct light plus occlusionColor scaled by the openness above the hit "
               "within maxDistance; the sample counts and deviation bound the rays.";
    case k::PmBaked:
        return "As pmPrecached, read from the grid baked onto the hit shape where it has one.";
    case k::PmbShaded: return "As pmShaded, over the grid baked onto the hit shape where it has one.";
    case k::PmbcShaded: return "As pmbShaded, and shows the caustics photon map too.";
    case k::MltHybrid:
        return "Chooses one of count surfaces for the Metropolis engine; count triples of a surface, its "
               "probability and its brdf weight follow.";
    case k::BtHybrid:
        return "A layered surface: the top surface over the layer surface, the coat texture giving how much of "
               "the top shows.";
    case k::Normal: return "Shows the surface normal as a colour.";
    case k::WireNormal: return "Shows the surface normal as a colour with the wireframe of its triangles drawn in black.";
    case k::UvColors: return "Shows the hit's u and v as red and green (and 1 - u - v as blue).";
    default: return nullptr;
    }
}

}  // namespace

// Runs the whole statement: declare the name, read the kind, let a creator read the rest and
// build, then bind the result. Every path returns commandDone; failures are passed on through the
// parser's error reports and not through the return value.
int32_t cmdSurface(ZorvScriptParser& p, int32_t)
{
    help(p, "Declares a surface: how the objects that use it reflect, refract and emit light\n"
            "example:\ntexture redColour, color, (0.8, 0.1, 0.1, 1);\nsurface red, diffuse, redColour;");
    // The name comes first in the statement, so the symbol is declared before it is known whether
    // a surface can be built. Its object is set only at the very end, so a failed statement binds
    // nothing to it.
    ScriptSymbol* symbol = p.declareSurfaceSymbol();
    p.describeArg(0, "name");
    const int32_t kind = p.readEnum(kwSurfaceKinds, nullptr);
    if (kind <= 0) return commandDone;   // "Unknown enum string" is recorded
    if (const char* sentence = surfaceFormHelp(kind)) help(p, sentence);
    // The group is asked for only while executing. The creators accept null in the other case, as
    // they test for it before they build.
    ObjectHolder* g = p.isExecuting() ? p.currentObjectHolder() : nullptr;
    if (p.isExecuting() && !g) {
        p.reportError("No object group");
        return commandDone;
    }
    Surface* surface = nullptr;
    // Each creator covers 32 consecutive numbers: 31 / 32 is 0, 32 / 32 is 1 and 96 / 32 is 3. A
    // new kind has to be handled in the creator that its number leads to, otherwise it ends as an
    // unknown symbol.
    switch (kind / 32) {
    case 0:
        surface = createSurfaceGroup0(p, kind, g);
        break;
    case 1:
        surface = createSurfaceGroup1(p, kind, g);
        break;
    case 2:
        surface = createSurfaceGroup2(p, kind, g);
        break;
    case 3:
        surface = createSurfaceGroup3(p, kind, g);
        break;
    default:
        break;   // no creator
    }
    // The creator is called before this test on purpose: outside execution its work is to read and
    // describe the arguments, and the null it returns is then no error.
    if (!p.isExecuting()) return commandDone;
    // Catches each way of ending without a surface, including failures for which the creator gave
    // no message of its own.
    if (!surface) {
        p.reportError("Type mismatch");
        return commandDone;
    }
    if (ScriptSymbolCore* core = symbolCore(symbol)) {
        core->setObject(surface);
        // Records the group that holds the surface. Later statements compare this owner with their
        // own group and refuse a surface from a different one.
        core->setOwnerGroup(g);
        attachGroupSymbols(p, g);
    }
    return commandDone;
}

int32_t cmdSurfaceOp(ZorvScriptParser& p, int32_t)
{
    p.describeArg(5, "Surface operations\nexample:\ntexture grey, color, (0.7, 0.7, 0.7, 1);\n"
                        "surface matte, diffuse, grey;\nsurfaceOp matte, twoSided, 1;");
    // Marked before the operation is known, so the group counts as changed even when the keyword
    // turns out to do nothing.
    markGroupChanged(p.isExecuting() ? p.currentObjectHolder() : nullptr);
    Surface* surface = readSurface(p, "surface");
    // The operations take their keywords from the shader node list, so many words are accepted
    // here but only two have an effect.
    const int32_t op = p.readEnum(kwShaderNodes, nullptr);
    if (op == kw::ShaderNodes::FromMeshTag)
        help(p, "Sets the bits of flag in the surface's flag word (on surfaces that keep one).");
    else if (op == kw::ShaderNodes::TwoSided)
        help(p, "Clears the bits of flag in the surface's flag word (on surfaces that keep one).");
    else if (op > 0)
        help(p, "Accepted and changes nothing.");
    // Only these two operations read a further argument; for other keywords the statement ends
    // after the keyword. With flag 1, fromMeshTag switches bit 1 on and twoSided switches it off,
    // while bits outside the flag are not asked to change.
    if (op == kw::ShaderNodes::FromMeshTag || op == kw::ShaderNodes::TwoSided) {
        int32_t flag = 0;
        p.readIntArg(flag, "flag");
        // "fromMeshTag" sets the bits, "twoSided" clears them.
        if (p.isExecuting() && surface) surface->setFlags(uint32_t(flag), op == kw::ShaderNodes::FromMeshTag ? 1 : 0);
    }
    return commandDone;
}

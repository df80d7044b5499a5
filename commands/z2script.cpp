// The previous-version importer's reader and dispatch: the name lists, the
// statement reader, the run loop over the one table of conversions, and the
// language's own commands (variables, vectors, axes, echo, eval, clear,
// about, include). The conversions of shading, of the scene, of meshes and
// of render settings live in z2script_shading.cpp, z2script_scene.cpp,
// z2script_mesh.cpp and z2script_settings.cpp.
#include "commands/z2script.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "commands/commandtable.h"
#include "commands/scriptaccess.h"
#include "commands/z2script_codes.h"
#include "core/cextfs.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "engine/script/datatype.h"
#include "engine/script/framemath.h"
#include "engine/script/parserinterface.h"
#include "engine/script/scopestack.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/script/textscanner.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "engine/zmain.h"

using namespace z2;

namespace {

// The previous version's command names; code = 1-based position, empty
// entries keep their position and never match.
const char* const k_z2Commands[] = {
    "rem", "render", "", "end", "echo", ";", "eval", "variable", "alias", "object", "light", "value", "color",
    "vector", "shape", "axes", "eyeaxes", "hpbaxes", "blend", "bitmap", "texture", "mapping", "surface", "bump",
    "background", "spot", "lightspot", "softlightspot", "camera", "antialias", "outputto", "energetic", "recurse",
    "scale", "onevent", "shadowmap", "environment", "lightdefine", "otree", "objectset", "maxraycolor", "statavg",
    "causticspm", "globalpm2", "outsidesize", "gradients2", "pixelorder", "pmcorner", "axesmult", "globalpm3",
    "var", "floatmap", "arecurse", "outputformat", "gradients3", "ambient", "squareplanar", "planar", "vecaxismult",
    "vecadd", "gradients4", "savegis", "loadgis", "remglobalpm", "savekd", "sssoct", "ssserr", "savesss",
    "prerender", "lwo2import", "add", "window", "postprocess", "raydiff", "pmsidethreshold", "gradreload",
    "gradsidethreshold", "lookataxes", "octree", "undersample", "lwsload", "singleframe", "resetgi", "animzorvcam",
    "resetoct", "gradients", "square_lights", "limitdr", "showgisamples", "linadaptive", "lwcammode", "include",
    "mlt", "lwpassiveset2", "while", "finishwait", "3dsimport", "3dsload", "framesize", "octbuild", "addpath",
    "material", "lwdoftargetobject", "shadowlight", "overridesurface", "postviewtonemapper", "precachelimitdr",
    "autopassive", "autophotons", "showphstats", "tonemapper", "string", "strcat", "lumi_minsamples", "octstats",
    "showcornersamples", "cam_singleside", "surface_flags", "globalpm", "lwconnect", "renderinfo", "about",
    "lwconetoarea", "globallm", "precachedpm", "imagesampler", "edgedetector", "pixelfilter", "irradiancerays",
    "lensbitmap", "pixmap", "smoothprecachescale", "photons_singleside", "debug", "mipmap", "lightname",
    "renderinfosize", "formatstring", "sumrangefilter", "overridecolor", "logfile", "globalmultiplier",
    "lwtransoptions", "lmimportance", "lmanim", "test", "causticsmultiplier", "light_object", "threads",
    "previewsize", "irradiancepixels", "precachedblur", "timeprecached", "timegradients", "splitscreen",
    "usemultipass", "timewindow", "addobjectnode", "shapenode", "octshow", "gradients_neighbour", "finishclose",
    "subframe_recompute_flags", "lwo2bluroptions", "lwo2sideness", "lwo2airpolys", "multiline",
    "irradianceblurgamma", "irradianceblur", "showfgstats", "lwvolumetrics", "gradients_flags", "lwdirectloader",
    "dither", "failbitmap", "colormap", "needbuffers", "irrmissingblur", "stop", "lwbasenormalgrab",
    "causticsrrvalue", "savegimode", "vertexmap", "vertexdata", "bumpmap", "vrprerender", "ignorelwitemid",
    "ignorelwitemname", "alphamap", "resurface", "reblend", "remove_lights", "delete", "node_object", "getenv",
    "addpathlw", "addpathslashcut", "showpath", "skipcurrentdirpath", "instancetemplatelwitem",
    "instancetransformer", "inputtonemapper", "lwtonemaplights", "axisorthgonalize", "lwextrenderframes",
    "octexplorer", "copy", "edgetonemapper", "copyfloatmap", "copypixmap", "copymonomap", "bitmapprocess",
    "fileappend", "if", "showphotons", "previewtonemapper", "octcache", "forcelwframe", "md5string", "vecvecmult",
    "vecnormalize", "vecsub", "camaspect", "physky", "physkysundir", "default_diffuse_mode", "instanceoctreeweight",
    "undersampleprerender", "ztonemapper", "photonreceivedminhitratio", "globalpmblurmultiplier", "lwo2rayslimit",
    "physkysolidangle", "vecaxisdiv", "axesdiv", "axesinverse", "flyer", "tonemapdefine", "lwtmpdir", "mesh",
    "meshpoints", "meshpointnormals", "meshaddpoly", "meshtag", "meshpolynormals", "meshaddpolygroup",
    "importancegammamultiplier", "lwo2selfinstance", "accurateshadows", "pixelbuforder", "miscbuforder",
    "meshuvindexshift", "minbufparts", "lwblurdoubleside", "meshexpandpointuv", "meshexpandpolyuv", "metatexture",
    "metasurface", "meshpointuvmeta", "meshpolyuvmeta", "cachedbitmap", "cachedfloatmap", "bitmapcompress",
    "memstats", "ditheramplitude", "meshgroup", "edgedetectorglobals", "edgedetectorslot", "clear", "meshgroupadd",
    "lwtexturesystem", "animmode", "createbitmap", "createfloatmap", "setbitmappixel", "overridewire", "showbitmap",
    "outputtolw", "filesemtrydelete", "memmarkers", "randstring", "openurl", "replacestring", "commandlist",
    "lwo2unseenbyrays_affectsgi", "showbitmapalpha", "bitmaptrimalpha", "bitmaperodealpha", "showbitmapwithalpha",
    "mbvertexmap", "mbvertexdata", "replacelwlight", "physkyparam", "lmlightlimit", "meshaddpolynormal",
    "lightphotonmultiplier", "physky2", nullptr};

struct NamedList {
    const char* name;
    const char* const* words;
};

const NamedList k_z2Lists[] = {
    {"light models", k_z2LightModels},   {"background models", k_z2BackgroundModels},
    {"post-processors", k_z2PostProcessors}, {"object sets", k_z2ObjectSets},
    {"autophotons items", k_z2AutoPhotons}, {"sampler modes", k_z2SamplerModes},
    {"texture channels", k_z2TextureChannels}, {"tone mappers", k_z2ToneMappers},
    {"camera types", k_z2CameraTypes},   {"mapping types", k_z2MappingTypes},
    {"output formats", k_z2OutputFormats}, {"pixel filters", k_z2PixelFilters},
    {"surface attributes", k_z2SurfaceAttributes}, {"commands", k_z2Commands}};

// The case-sensitive index over the command names, built once.
const NameIndex& commandIndex()
{
    static const NameIndex index(k_z2Commands, "z2Commands", false);
    return index;
}


bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

}  // namespace

namespace z2 {

const char* const k_z2SurfaceAttributes[] = {
    "diffuse", "addsurface", "light", "fresnel", "translucency", "passivelem", "ior", "", "bumpdepth",
    "forcecolor", "nocastshadow", "light_group", "color", "color_g", "color_b", "transparency", "",
    "edgedetectslot", "diffuse_mode", "reflection", "reflection_blur", "refraction_blur", "blur_rays",
    "blur_max_rays", "blur_tolerance", "flags", "specularity", "glossiness", "reflection_blur_lights", "texture",
    "transparency_affects", nullptr};

const char* const k_z2LightModels[] = {
    "projector21", "projector21col", "projector22", "ambient", "parallel", "pointball", "pointwall", "smapoint",
    "name", "dirpoint", "fadepoint", "fade", "linear", "fadedpoint", "", "adaptive", "coneadaptive", "physky",
    "sphere", nullptr};
const char* const k_z2BackgroundModels[] = {
    "color", "sky", "bitmap", "bitmap2", "spheremap", "lightmap", "sky2", "tone_map", "physky", "physkyenv",
    "tonemapper_filter", "physky2", nullptr};
const char* const k_z2PostProcessors[] = {
    "filter5", "filter3", "add", "dof", "glow", "erode", "gblur2", "gblur", "autoexp", "mult", "gamma",
    "desaturate", "histogramfix", "savez", "bitmapoverlay", "ca", "tonemapper", "savenormal", "saveimage",
    "stereogram", nullptr};
const char* const k_z2TextureChannels[] = {"color", "diffuse", "translucency", "transparency", "light",
                                           "reflection", "specularity", "bump", nullptr};
const char* const k_z2ToneMappers[] = {"linear", "gamma_exposure", "exp_exposure", "v_gamma_exposure",
                                       "v_exp_exposure", "limitdr", "v_limitdr", "name", "blend", "desaturate",
                                       nullptr};
const char* const k_z2CameraTypes[] = {"picture", "envmap", "lens1", "lens2", "mesh", "lightmap", "parallel",
                                       "stereo", nullptr};
const char* const k_z2MappingTypes[] = {"rect", "sphere", "tube", "uv", nullptr};

const char* const k_z2ObjectSets[] = {"lwo", "lwo2", "function", "3ds", "mesh", "meshgroup", "clone", "node", nullptr};
const char* const k_z2AutoPhotons[] = {"global", "caustics", "precached", "gscalecaustics", "gscalegradients",
                                       "gscaleprecached", nullptr};
const char* const k_z2SamplerModes[] = {"none", "uniform", "qmcadaptive", "total_uniform", "total_qmcadaptive",
                                        "total_qmc", "total_random", "rot_uniform", "total_rot_uniform",
                                        "total_mb_random", nullptr};
const char* const k_z2OutputFormats[] = {"bmp", "png", "tga", "hdr", "pnga", "tgaa", "jpg", "tif", "tifa", "bmpa",
                                         nullptr};
const char* const k_z2PixelFilters[] = {"box", "cone", "lanczos", "mitchell", "spline", "catmull", "cubic",
                                        "quadric", nullptr};

RenderSettings* settingsOf(ZorvScriptParser& p)
{
    zinstance* instance = parserInstance(&p);
    return instance ? instance->settings() : nullptr;
}

}  // namespace z2

// ---------------------------------------------------------------------------

Z2ScriptImporter::Z2ScriptImporter(ZorvScriptParser& owner) : parser(owner)
{
    word[0] = 0;
    warnOnce.resize(warnBits);
    warnOnce.setAll();
    z2Settings = new zorv_2_settings();
    z2Settings->retain();
}

Z2ScriptImporter::~Z2ScriptImporter()
{
    z2Settings->release();
    if (inputToneMapper) inputToneMapper->release();
}

Z2ScriptImporter* Z2ScriptImporter::of(ZorvScriptParser& parser)
{
    if (auto* existing = dynamic_cast<Z2ScriptImporter*>(parser.previousVersionExecutor())) return existing;
    auto* made = new Z2ScriptImporter(parser);
    parser.setPreviousVersionExecutor(made);
    return made;
}

int32_t Z2ScriptImporter::commandCode(const char* name)
{
    if (!name || !*name) return 0;
    return int32_t(commandIndex().idOf(name, 0));
}

const char* Z2ScriptImporter::commandName(int32_t code)
{
    return code >= 1 && code <= commandCount ? k_z2Commands[code - 1] : nullptr;
}

int32_t Z2ScriptImporter::listPosition(const char* const* list, const char* w)
{
    if (!list || !w || !*w) return 0;
    for (int32_t i = 0; list[i]; ++i)
        if (list[i][0] && std::strcmp(list[i], w) == 0) return i + 1;
    return 0;
}

const char* const* Z2ScriptImporter::subList(const char* name)
{
    for (const NamedList& l : k_z2Lists)
        if (name && std::strcmp(l.name, name) == 0) return l.words;
    return nullptr;
}

bool Z2ScriptImporter::hasConversion(int32_t code)
{
    return handlerOf(code) != nullptr;
}

bool Z2ScriptImporter::isExecuting() const
{
    return parser.isExecuting();
}

PGTextStream* Z2ScriptImporter::log() const
{
    return parser.logStream();
}

// ---------------------------------------------------------------------------
// Reading

void Z2ScriptImporter::skipSeparator()
{
    ParserInterface* r = parser.currentReader();
    if (!r) return;
    TextScanner::skipSeparator(&r->error(), r->cursor(), ";");
}

double Z2ScriptImporter::readNumber()
{
    skipSeparator();
    return parser.readNumber();
}

uint64_t Z2ScriptImporter::readInt()
{
    skipSeparator();
    return parser.readUInt64();
}

bool Z2ScriptImporter::readString()
{
    skipSeparator();
    return parser.readStringArg(scratch);
}

void Z2ScriptImporter::readVector(float out[3])
{
    skipSeparator();
    parser.readXyzStore(out);
}

void Z2ScriptImporter::readColor(float out[3])
{
    skipSeparator();
    parser.readRgbStore(out);
}

void Z2ScriptImporter::readAxes(float out[9])
{
    skipSeparator();
    parser.readAxesMatrixStore(out);
}

bool Z2ScriptImporter::readWord()
{
    word[0] = 0;
    ParserInterface* r = parser.currentReader();
    if (!r) return false;
    const char*& c = r->cursor();
    size_t n = 0;
    // The block's end bounds every word: a word never swallows the text after it.
    while (*c && !(blockEnd && c >= blockEnd) && !isBlank(*c) && *c != ',' && *c != ';' && n < sizeof(word) - 1) {
        if (*c != '"' && *c != '\'') word[n++] = *c;
        ++c;
    }
    word[n] = 0;
    // Blanks up to the line's end only: a command's "rest of the line" is
    // its own line, never the next command's.
    while (*c && !(blockEnd && c >= blockEnd) && (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\f')) ++c;
    if (*c == ',' && !(blockEnd && c >= blockEnd)) ++c;
    return n > 0;
}

int32_t Z2ScriptImporter::readListWord(const char* const* list)
{
    skipSeparator();
    readWord();
    return listPosition(list, word);
}

void Z2ScriptImporter::skipLine()
{
    ParserInterface* r = parser.currentReader();
    if (!r) return;
    const char*& c = r->cursor();
    // The line ends at a line break, at the block's end or at the end of the
    // text (the last line of a file needs no line break).
    while (*c && *c != '\n' && !(blockEnd && c >= blockEnd)) ++c;
    if (*c == '\n') ++c;
}

void Z2ScriptImporter::unsupported(int32_t code)
{
    if (code >= 1 && code <= warnBits && warnOnce.testAndClear(size_t(code - 1)))
        if (PGTextStream* l = log())
            l->print("**! Z2 command '").print(commandName(code)).print("' not supported and ignored.")
                .endl(lineEndFinish);
    skipLine();
}

void Z2ScriptImporter::unknown()
{
    if (PGTextStream* l = log()) l->print("**! Unknown Z2 command '").print(word).print("'").endl(lineEndFinish);
}

// ---------------------------------------------------------------------------
// The run loop

void Z2ScriptImporter::run(const char* end)
{
    ParserInterface* r = parser.currentReader();
    if (!r) return;
    const char* savedEnd = blockEnd;
    blockEnd = end;
    while (parser.isOk()) {
        const char*& c = r->cursor();
        for (;;) {
            TextScanner::skipBlanks(&r->error(), c);
            if (*c != ';' || (end && c >= end)) break;
            ++c;
        }
        if (!parser.isOk() || !*c || *c == '}' || (end && c >= end)) break;
        const char* statement = c;
        int32_t code;
        if (*c == '%' || *c == '\'' || *c == '/') {
            code = zRem;
        } else {
            const char* before = c;
            readWord();
            code = commandCode(word);
            // A lone quote or separator is no command; step over it so the
            // loop always moves on.
            if (c == before) ++c;
        }
        if (code == 0) unknown();
        else if (Handler handler = handlerOf(code)) handler(*this, code);
        else unsupported(code);
        if (!parser.isOk()) pointErrorAt(statement);
    }
    blockEnd = savedEnd;
}

// A statement's arguments may be read up to the next line's start; an error
// found past the statement's own line is reported at the statement, so the
// report shows the line that failed.
void Z2ScriptImporter::pointErrorAt(const char* statement)
{
    ParserInterface* r = parser.currentReader();
    if (!r) return;
    ParseErrorRecord& e = r->error();
    const char* lineEnd = statement;
    while (*lineEnd && *lineEnd != '\n' && !(blockEnd && lineEnd >= blockEnd)) ++lineEnd;
    if (!(e.errorPos && e.errorPos >= statement && e.errorPos <= lineEnd)) e.errorPos = statement;
    // The marker starts at the token that failed, or at the statement.
    if (!(e.tokenStart && e.tokenStart >= statement && e.tokenStart <= e.errorPos)) e.tokenStart = statement;
}

// ---------------------------------------------------------------------------
// The conversions, one row per command code that has one

Z2ScriptImporter::Handler Z2ScriptImporter::handlerOf(int32_t code)
{
    using Z = Z2ScriptImporter;
    struct Row {
        int32_t code;
        Handler run;
    };
    static constexpr Handler settingsRow = [](Z& z, int32_t c) { z.runSettingsRow(c); };
    static constexpr Handler axes = [](Z& z, int32_t c) { z.runAxes(c); };
    static constexpr Handler edgeDetector = [](Z& z, int32_t c) { z.runEdgeDetector(c); };
    static const Row rows[] = {
        // The language
        {zRem, [](Z& z, int32_t) { z.skipLine(); }},
        {zEnd, [](Z&, int32_t) {}},
        {zEcho, [](Z& z, int32_t) { z.runEcho(); }},
        {zEval, [](Z& z, int32_t) { z.runEval(); }},
        {zVariable, [](Z& z, int32_t) { z.runVariable(); }},
        {zVar, [](Z& z, int32_t) { z.runVariable(); }},
        {zVector, [](Z& z, int32_t) { z.runVector(); }},
        {zAxes, axes},
        {zEyeAxes, axes},
        {zHpbAxes, axes},
        {zAxesMult, [](Z& z, int32_t) { z.runAxesMult(); }},
        {zClear, [](Z& z, int32_t) { z.runClear(); }},
        {zAbout, [](Z& z, int32_t) { z.runAbout(); }},
        {zInclude, [](Z& z, int32_t) { z.runInclude(); }},
        // Shading
        {zMaterial, [](Z& z, int32_t) { z.runMaterial(); }},
        {zMetaSurface, [](Z& z, int32_t) { z.runMaterial(); }},
        {zBitmap, [](Z& z, int32_t) { z.runBitmap(); }},
        {zFloatMap, [](Z& z, int32_t) { z.runFloatMap(); }},
        {zMapping, [](Z& z, int32_t) { z.runMapping(); }},
        {zToneMapper, [](Z& z, int32_t) { z.runToneMapper(); }},
        {zLimitDr, [](Z& z, int32_t) { z.runLimitDr(); }},
        {zInputToneMapper, [](Z& z, int32_t) { z.runInputToneMapper(); }},
        {zToneMapDefine, [](Z& z, int32_t) { z.runToneMapDefine(); }},
        {zPostProcess, [](Z& z, int32_t) { z.runPostProcess(); }},
        // The scene
        {zLight, [](Z& z, int32_t) { z.runLight(); }},
        {zLightDefine, [](Z& z, int32_t) { z.runLightDefine(); }},
        {zAmbient, [](Z& z, int32_t) { z.runAmbient(); }},
        {zBackground, [](Z& z, int32_t) { z.runBackground(); }},
        {zSunDir, [](Z& z, int32_t) { z.runSunDirection(); }},
        {zCamera, [](Z& z, int32_t) { z.runCamera(); }},
        {zPhySky, [](Z& z, int32_t) { z.runPhySky(false); }},
        {zPhySky2, [](Z& z, int32_t) { z.runPhySky(true); }},
        {zPhySkySolidAngle, [](Z& z, int32_t) { z.runSunSolidAngle(); }},
        // Meshes and object sets
        {zObjectSet, [](Z& z, int32_t) { z.runObjectSet(); }},
        {zVertexMap, [](Z& z, int32_t) { z.runVertexMap(); }},
        {zVertexData, [](Z& z, int32_t) { z.runVertexData(); }},
        {zMeshPoints, [](Z& z, int32_t) { z.runMeshPoints(); }},
        {zMeshPointNormals, [](Z& z, int32_t) { z.runMeshNormals(false); }},
        {zMeshPolyNormals, [](Z& z, int32_t) { z.runMeshNormals(true); }},
        {zMeshTag, [](Z& z, int32_t) { z.runMeshTag(); }},
        {zMeshAddPoly, [](Z& z, int32_t) { z.runMeshAddPoly(false); }},
        {zMeshAddPolyGroup, [](Z& z, int32_t) { z.runMeshAddPoly(true); }},
        {zMeshUvIndexShift, [](Z& z, int32_t) { z.runMeshUvIndexShift(); }},
        {zMeshGroupAdd, [](Z& z, int32_t) { z.runMeshGroupAdd(); }},
        {zMetaTexture, [](Z& z, int32_t) { z.runMetaTexture(); }},
        // Render settings
        {zOutputTo, [](Z& z, int32_t) { z.runOutputTo(); }},
        {zOutputFormat, [](Z& z, int32_t) { z.runOutputFormat(); }},
        {zRenderInfo, [](Z& z, int32_t) { z.runRenderInfo(); }},
        {zImageSampler, [](Z& z, int32_t) { z.runImageSampler(); }},
        {zPixelFilter, [](Z& z, int32_t) { z.runPixelFilter(); }},
        {zThreads, [](Z& z, int32_t) { z.runThreads(); }},
        {zShowPhotons, [](Z& z, int32_t) { z.runShowPhotons(); }},
        {zAutoPhotons, [](Z& z, int32_t) { z.runAutoPhotons(); }},
        {zImportanceGamma, [](Z& z, int32_t) { z.readNumber(); }},
        {zEdgeDetector, edgeDetector},
        {zEdgeGlobals, edgeDetector},
        {zEdgeSlot, edgeDetector},
        {zRecurse, settingsRow},
        {zCausticsPm, settingsRow},
        {zOutsideSize, settingsRow},
        {zUndersample, settingsRow},
        {zSquareLights, settingsRow},
        {zSquarePlanar, settingsRow},
        {zPlanar, settingsRow},
        {z3dsImport, settingsRow},
        {zRemGlobalPm, settingsRow},
        {zGradients2, settingsRow},
        {zPmCorner, settingsRow},
        {zGradients3, settingsRow},
        {zGradients4, settingsRow},
        {zPrerender, settingsRow},
        {zGradReload, settingsRow},
        {zGradSideThreshold, settingsRow},
        {zGradients, settingsRow},
        {zLinAdaptive, settingsRow},
        {zGlobalMultiplier, settingsRow},
        {zCausticsMultiplier, settingsRow},
        {zPrecachedBlur, settingsRow},
        {zUseMultiPass, settingsRow},
        {zIrradianceRays, settingsRow},
        {zGradientsNeighbour, settingsRow},
        {zIrradianceBlurGamma, settingsRow},
        {zIrradianceBlur, settingsRow},
        {zGradientsFlags, settingsRow},
        {zNeedBuffers, settingsRow},
        {zIrrMissingBlur, settingsRow},
        {zPrecachedPm, settingsRow},
        {zGlobalLm, settingsRow},
        {zIrradiancePixels, settingsRow},
    };
    static const std::array<Handler, size_t(commandCount) + 1> byCode = [] {
        std::array<Handler, size_t(commandCount) + 1> table{};
        for (const Row& row : rows) table[size_t(row.code)] = row.run;
        return table;
    }();
    return code >= 1 && code <= commandCount ? byCode[size_t(code)] : nullptr;
}

// ---------------------------------------------------------------------------
// The language's own commands

void Z2ScriptImporter::runEcho()
{
    readString();
    if (isExecuting())
        if (PGTextStream* l = log()) l->print(scratch.c_str()).endl(lineEndFinish);
}

void Z2ScriptImporter::runEval()
{
    const double v = readNumber();
    if (isExecuting())
        if (PGTextStream* l = log()) l->printFloat(float(v)).endl(lineEndFinish);
}

void Z2ScriptImporter::runVariable()
{
    skipSeparator();
    readWord();
    ScriptSymbolCore* core = nullptr;
    if (word[0]) {
        SymbolScopeStack* scopes = parser.scopeStack();
        core = symbolCore(scopes ? scopes->find(word) : nullptr);
        if (!core && isExecuting()) core = symbolCore(parser.declareDoubleSymbol(word));
    }
    if (!core && isExecuting()) parser.reportError("Bad symbol id");
    const double v = readNumber();
    if (!isExecuting() || !core) return;
    dt_double value(v);
    if (!core->assignFrom(value)) parser.reportError("type_mismatch");
}

void Z2ScriptImporter::runVector()
{
    skipSeparator();
    char name[ParserInterface::nameBufferSize];
    name[0] = 0;
    parser.readSymbolName(name);
    ScriptSymbolCore* core = name[0] && isExecuting() ? symbolCore(parser.declareVectorSymbol(name)) : nullptr;
    if (!core && isExecuting()) parser.reportError("Bad symbol id");
    float v[3] = {0, 0, 0};
    readVector(v);
    if (!isExecuting() || !core) return;
    const double d[3] = {v[0], v[1], v[2]};
    DtVector value(3, d);
    if (!core->assignFrom(value)) parser.reportError("type_mismatch");
}

void Z2ScriptImporter::runAxes(int32_t code)
{
    skipSeparator();
    char name[ParserInterface::nameBufferSize];
    name[0] = 0;
    parser.readSymbolName(name);
    ScriptSymbolCore* core = name[0] && isExecuting() ? symbolCore(parser.declareAxesSymbol(name)) : nullptr;
    if (!core && isExecuting()) parser.reportError("Bad symbol id");
    if (code == zEyeAxes) return;
    DtAxes value;
    if (code == zHpbAxes) {
        Zorv::Vector angles{};
        angles.count = 3;
        for (int i = 0; i < 3; ++i) angles.v[i] = readNumber();
        value = DtAxes::fromDegrees(angles);
    } else {
        skipSeparator();
        ParserInterface* r = parser.currentReader();
        const char c = r ? *r->cursor() : 0;
        if (!((c >= '0' && c <= '9') || c == '.')) {
            parser.reportError("Unsupported axis syntax");
            return;
        }
        float m[9];
        for (int i = 0; i < 9; ++i) m[i] = float(readNumber());
        value = DtAxes::fromMatrixFloats(m);
    }
    if (!isExecuting() || !core) return;
    if (!core->assignFrom(value)) parser.reportError("type_mismatch");
}

void Z2ScriptImporter::runAxesMult()
{
    skipSeparator();
    readWord();
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    readAxes(m);
    if (!isExecuting()) return;
    SymbolScopeStack* scopes = parser.scopeStack();
    auto* axes = dynamic_cast<sl_axis*>(symbolCore(scopes && word[0] ? scopes->find(word) : nullptr));
    if (!axes) {
        parser.reportError("type_mismatch");
        return;
    }
    const DtAxes by = DtAxes::fromMatrixFloats(m);
    Zorv::combine(axes->held.value, by.value, false);
}

void Z2ScriptImporter::runClear()
{
    skipSeparator();
    readWord();
    if (!isExecuting()) return;
    SymbolScopeStack* scopes = parser.scopeStack();
    ScriptSymbolCore* core = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
    if (!core) {
        std::string text = std::string("Unknown symbol '") + word + "'";
        parser.reportError(text.c_str());
        return;
    }
    if (!core->clear()) parser.reportError("Type mismatch");
}

void Z2ScriptImporter::runAbout()
{
    if (isExecuting()) {
        zinstance* instance = parserInstance(&parser);
        PGTextStream* l = log();
        if (instance && l) printAbout(*instance, *l);
    }
}


// "include": the file runs as a previous-version block on a parser of its
// own (its errors are reported against the file), counted in the same
// include depth as the language's own include.
void Z2ScriptImporter::runInclude()
{
    readString();
    if (!isExecuting()) return;
    if (scriptIncludeDepth() >= maxScriptIncludeDepth) {
        parser.reportError("Included scripts nested too deeply");
        return;
    }
    zinstance* instance = parserInstance(&parser);
    if (!instance) {
        parser.reportError("No engine instance to run the file");
        return;
    }
    if (!checkScriptSource(parser, scratch.c_str(), instance->allowNetworkScripts)) return;
    cext_stream* stream = instance->openFile(scratch.c_str(), nullptr);
    if (!stream) {
        parser.reportError("File not found");
        return;
    }
    // The chunk buffer lives on the heap: included files nest up to the
    // include depth, each level on the machine stack.
    std::string text;
    std::string chunk(65536, '\0');
    for (;;) {
        const size_t got = stream->read(&chunk[0], chunk.size());
        if (got == 0) break;
        text.append(chunk.data(), got);
        if (got < chunk.size()) break;
    }
    cextClose(stream);
    const std::string name = scratch.c_str();

    std::unique_ptr<ZorvScriptParser> nested(newInstanceParser(instance));
    if (!nested) {
        parser.reportError("no_mem");
        return;
    }
    installCommandSet(*nested);
    nested->adoptContext(parser);
    nested->selectReader(parseModeExprText);
    nested->currentReader()->startAt(text.c_str());
    ++scriptIncludeDepth();
    {
        ScriptLevelGuard level;
        Z2ScriptImporter* inner = Z2ScriptImporter::of(*nested);
        inner->z2Settings->flags = z2Settings->flags;
        inner->run(nullptr);
        z2Settings->flags = inner->z2Settings->flags;
    }
    --scriptIncludeDepth();
    if (nested->finishParse(text.c_str(), name.c_str(), 0) != 0) parser.setNestedError();
}

const char* Z2ScriptImporter::findBlockEnd(const char* open)
{
    if (!open || *open != '{') return nullptr;
    const char* c = open + 1;
    bool lineStart = true;
    while (*c) {
        const char ch = *c;
        if (ch == '\n') {
            lineStart = true;
            ++c;
            continue;
        }
        if (isBlank(ch)) {
            ++c;
            continue;
        }
        if (lineStart && (ch == '%' || ch == '\'' || ch == '/')) {
            // A comment line: nothing on it closes the block.
            while (*c && *c != '\n') ++c;
            continue;
        }
        lineStart = false;
        if (ch == '}') return c;
        if (ch == '"' || ch == '\'') {
            // A quoted text ends at its quote or, unclosed, at the line's end.
            ++c;
            while (*c && *c != ch && *c != '\n') ++c;
            if (*c == ch) ++c;
            continue;
        }
        ++c;
    }
    return nullptr;
}

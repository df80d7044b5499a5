#include "commands/z2script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "commands/cmd_groups.h"
#include "commands/cmd_vertexmaps.h"
#include "commands/commandtable.h"
#include "commands/scriptaccess.h"
#include "core/cextfs.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "engine/script/datatype.h"
#include "engine/script/framemath.h"
#include "engine/script/parserinterface.h"
#include "engine/script/scopestack.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/script/textscanner.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "engine/zmain.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"
#include "engine/seams.h"
#include "image/bitmapholder.h"
#include "image/imageio.h"
#include "engine/script/builtins.h"
#include "lights/metacamera.h"
#include "lights/skies_backgrounds.h"
#include "lights/skies_hosek.h"
#include "lights/skies_preetham.h"
#include "render/edgedetect.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/textures/backgrounds.h"
#include "shading/textures/vertexmapping.h"
#include "lights/lights_create.h"
#include "lights/lights_filters.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"
#include "shading/nodes/shadernodes.h"
#include "shading/nodes/standardsurface.h"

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
const char* const k_z2ObjectSets[] = {"lwo", "lwo2", "function", "3ds", "mesh", "meshgroup", "clone", "node", nullptr};
const char* const k_z2AutoPhotons[] = {"global", "caustics", "precached", "gscalecaustics", "gscalegradients",
                                       "gscaleprecached", nullptr};
const char* const k_z2SamplerModes[] = {"none", "uniform", "qmcadaptive", "total_uniform", "total_qmcadaptive",
                                        "total_qmc", "total_random", "rot_uniform", "total_rot_uniform",
                                        "total_mb_random", nullptr};
const char* const k_z2TextureChannels[] = {"color", "diffuse", "translucency", "transparency", "light",
                                           "reflection", "specularity", "bump", nullptr};
const char* const k_z2ToneMappers[] = {"linear", "gamma_exposure", "exp_exposure", "v_gamma_exposure",
                                       "v_exp_exposure", "limitdr", "v_limitdr", "name", "blend", "desaturate",
                                       nullptr};
const char* const k_z2CameraTypes[] = {"picture", "envmap", "lens1", "lens2", "mesh", "lightmap", "parallel",
                                       "stereo", nullptr};
const char* const k_z2MappingTypes[] = {"rect", "sphere", "tube", "uv", nullptr};
const char* const k_z2OutputFormats[] = {"bmp", "png", "tga", "hdr", "pnga", "tgaa", "jpg", "tif", "tifa", "bmpa",
                                         nullptr};
const char* const k_z2PixelFilters[] = {"box", "cone", "lanczos", "mitchell", "spline", "catmull", "cubic",
                                        "quadric", nullptr};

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

// Command codes that the converter handles.
enum Z2Code : int32_t {
    zRem = 1, zEnd = 4, zEcho = 5, zEval = 7, zVariable = 8, zVector = 14, zAxes = 16, zEyeAxes = 17,
    zHpbAxes = 18, zOutputTo = 31, zRecurse = 33, zCausticsPm = 43, zOutsideSize = 45, zVar = 51, zFloatMap = 52,
    zOutputFormat = 54, zSquarePlanar = 57, zUndersample = 80, zSquareLights = 87, zInclude = 92,
    zMaterial = 102, zRenderInfo = 121, zAbout = 122, zImageSampler = 126, zPixelFilter = 128, zThreads = 149,
    zObjectSet = 40, zVertexMap = 183, zVertexData = 184, zMeshPoints = 241, zMeshAddPoly = 243,
    zMeshAddPolyGroup = 246, zLight = 11, zCamera = 29, zPostProcess = 73, zPhySky = 224, zPhySky2 = 297, zRemGlobalPm = 64, zAxesMult = 49, zEdgeGlobals = 267, zEdgeSlot = 268, zGlobalMultiplier = 142,
    zCausticsMultiplier = 147, zPrecachedBlur = 152, zUseMultiPass = 156, zBitmap = 20, zBackground = 25, zSunDir = 225, zClear = 269, zLightDefine = 38, zAmbient = 56, zLimitDr = 88, zToneMapper = 111, zInputToneMapper = 202, zToneMapDefine = 238, zShowPhotons = 215, zImportanceGamma = 247, zMetaSurface = 258, zMapping = 22, zPhySkySolidAngle = 233,
    zGradients2 = 46, zPmCorner = 48, zGradients3 = 55, zGradients4 = 61, zPrerender = 69, zGradReload = 76,
    zGradSideThreshold = 77, zGradients = 86, zLinAdaptive = 90, zIrradianceRays = 129, zGradientsNeighbour = 161,
    zIrradianceBlurGamma = 168, zIrradianceBlur = 169, zGradientsFlags = 172, zNeedBuffers = 177,
    zIrrMissingBlur = 178, zMeshPointNormals = 242, zMeshPolyNormals = 245, zPrecachedPm = 125, zMeshTag = 244
};

// Codes the previous version converted whose target objects this build does
// not make yet: they are read as far as their keyword and skipped with a
// message, so the rest of the block still runs.
bool convertedElsewhere(int32_t code)
{
    static const int32_t codes[] = {
        58, 97, 109, 124, 127, 151, 252, 257, 270};
    for (int32_t c : codes)
        if (c == code) return true;
    return false;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

RenderSettings* settingsOf(ZorvScriptParser& p)
{
    zinstance* instance = parserInstance(&p);
    return instance ? instance->settings() : nullptr;
}

}  // namespace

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
    static const int32_t built[] = {zRem, zEnd, zEcho, zEval, zVariable, zVector, zAxes, zEyeAxes, zHpbAxes,
                                    zOutputTo, zRecurse, zCausticsPm, zOutsideSize, zVar, zFloatMap,
                                    zOutputFormat, zSquarePlanar, zUndersample, zSquareLights, zInclude,
                                    zRenderInfo, zAbout, zImageSampler, zPixelFilter, zThreads, zShowPhotons,
                                    zImportanceGamma, zMetaSurface, zMaterial, zObjectSet, zVertexMap,
                                    zVertexData, zMeshPoints, zMeshAddPoly, zMeshAddPolyGroup, zLimitDr,
                                    zToneMapper, zInputToneMapper, zToneMapDefine, zLight, zLightDefine,
                                    zAmbient, zBitmap, zBackground, zSunDir, zClear, zCamera, zPostProcess,
                                    zPhySky, zPhySky2, zRemGlobalPm, zGlobalMultiplier,
                                    zCausticsMultiplier, zPrecachedBlur, zUseMultiPass, zAxesMult,
                                    zEdgeGlobals, zEdgeSlot, zMapping, zPhySkySolidAngle, zGradients2, zPmCorner,
                                    zGradients3, zGradients4, zPrerender, zGradReload, zGradSideThreshold,
                                    zGradients, zLinAdaptive, zIrradianceRays, zGradientsNeighbour,
                                    zIrradianceBlurGamma, zIrradianceBlur, zGradientsFlags, zNeedBuffers,
                                    zIrrMissingBlur, zMeshPointNormals, zMeshPolyNormals, zPrecachedPm, zMeshTag};
    for (int32_t c : built)
        if (c == code) return true;
    return convertedElsewhere(code);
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

void Z2ScriptImporter::notInThisBuild(int32_t code)
{
    if (isExecuting())
        if (PGTextStream* l = log())
            l->print("**! Z2 command '").print(commandName(code)).print("' is not available in this build")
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
        if (code == zMetaSurface) code = zMaterial;
        if (code < 100) executeLow(code);
        else if (code < 200) executeMid(code);
        else executeHigh(code);
    }
    blockEnd = savedEnd;
}

// ---------------------------------------------------------------------------
// Executors

void Z2ScriptImporter::executeLow(int32_t code)
{
    switch (code) {
    case 0:
        unknown();
        return;
    case zRem:
        skipLine();
        return;
    case zEnd:
        return;
    case zEcho:
        readString();
        if (isExecuting())
            if (PGTextStream* l = log()) l->print(scratch.c_str()).endl(lineEndFinish);
        return;
    case zEval: {
        const double v = readNumber();
        if (isExecuting())
            if (PGTextStream* l = log()) l->printFloat(float(v)).endl(lineEndFinish);
        return;
    }
    case zVariable:
    case zVar:
        runVariable();
        return;
    case zVector:
        runVector();
        return;
    case zAxes:
    case zEyeAxes:
    case zHpbAxes:
        runAxes(code);
        return;
    case zOutputTo: {
        readString();
        RenderSettings* s = settingsOf(parser);
        if (isExecuting() && s) s->outputTo.assign(scratch.c_str());
        return;
    }
    case zOutputFormat:
        runOutputFormat();
        return;
    case zFloatMap:
        skipSeparator();
        readWord();
        if (isExecuting()) parser.reportError("Unable to create bitmap");
        return;
    case zInclude:
        runInclude();
        return;
    case zObjectSet:
        runObjectSet();
        return;
    case zAxesMult: {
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
        return;
    }
    case zLight: {
        Light* light = buildLight();
        ObjectHolder* group = parser.currentObjectHolder();
        if (!isExecuting() || !light || !group) return;
        if (group->objectSource()) {
            parser.reportError("Group is attached to object set");
            return;
        }
        if (!group->addLight(light)) parser.reportError("no_mem");
        return;
    }
    case zLightDefine: {
        skipSeparator();
        ScriptSymbol* symbol = parser.declareLightSymbol();
        Light* light = buildLight();
        if (!isExecuting()) return;
        ScriptSymbolCore* core = symbolCore(symbol);
        if (!core) {
            parser.reportError("Bad symbol id");
            return;
        }
        if (!light) {
            if (parser.isOk() && !lightSkipped) parser.reportError("no_mem");
            return;
        }
        core->setObject(light);
        core->setOwnerGroup(parser.currentObjectHolder());
        return;
    }
    case zAmbient:
        runAmbient();
        return;
    case zBitmap:
        runBitmap();
        return;
    case zCamera:
        runCamera();
        return;
    case zPostProcess: {
        // Desaturation reads its amount; the post-processing filters come
        // with the render pipeline's post-processing, not in this build.
        const int32_t which = readListWord(k_z2PostProcessors);
        if (which == 12) readNumber();
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Z2 postprocessor not supported").endl(lineEndFinish);
        if (which != 12) skipLine();
        return;
    }
    case zBackground:
        runBackground();
        return;
    case zMapping:
        runMapping();
        return;
    case zLimitDr: {
        const double v = readNumber();
        ToneMapperSettings settings;
        settings.a = float(std::fabs(v));
        settings.kind = 6;
        ObjectRef node;
        if (isExecuting()) node.assignCounted(new (std::nothrow) MToneMapperSingle(settings));
        sceneToneMapper(code, static_cast<MShaderNode*>(node.targetObject()));
        return;
    }
    case zRecurse:
    case zCausticsPm:
    case zOutsideSize:
    case zUndersample:
    case zSquareLights:
    case zSquarePlanar:
    case zRemGlobalPm:
    case zGradients2:
    case zPmCorner:
    case zGradients3:
    case zGradients4:
    case zPrerender:
    case zGradReload:
    case zGradSideThreshold:
    case zGradients:
    case zLinAdaptive:
        runSettingsRow(code);
        return;
    default:
        break;
    }
    if (convertedElsewhere(code)) notInThisBuild(code);
    else unsupported(code);
}

void Z2ScriptImporter::executeMid(int32_t code)
{
    switch (code) {
    case zRenderInfo: {
        readString();
        RenderSettings* s = settingsOf(parser);
        if (isExecuting() && s) s->renderInfo.assign(scratch.c_str());
        return;
    }
    case zAbout:
        if (isExecuting()) {
            zinstance* instance = parserInstance(&parser);
            PGTextStream* l = log();
            if (instance && l) printAbout(*instance, *l);
        }
        return;
    case zImageSampler:
        runImageSampler();
        return;
    case zMaterial:
        runMaterial();
        return;
    case zToneMapper: {
        ObjectRef node;
        if (readToneMapper(node)) sceneToneMapper(code, static_cast<MShaderNode*>(node.targetObject()));
        return;
    }
    case zVertexMap:
        runVertexMap();
        return;
    case zVertexData:
        runVertexData();
        return;
    case zPixelFilter:
        runPixelFilter();
        return;
    case zThreads:
        runThreads();
        return;
    case zGlobalMultiplier:
    case zCausticsMultiplier:
    case zPrecachedBlur:
    case zUseMultiPass:
    case zIrradianceRays:
    case zGradientsNeighbour:
    case zIrradianceBlurGamma:
    case zIrradianceBlur:
    case zGradientsFlags:
    case zNeedBuffers:
    case zIrrMissingBlur:
    case zPrecachedPm:
        runSettingsRow(code);
        return;
    default:
        break;
    }
    if (convertedElsewhere(code)) notInThisBuild(code);
    else unsupported(code);
}

void Z2ScriptImporter::executeHigh(int32_t code)
{
    switch (code) {
    case zImportanceGamma:
        readNumber();
        return;
    case zMeshPoints:
        runMeshPoints();
        return;
    case zMeshPointNormals:
    case zMeshPolyNormals:
        runMeshNormals(code == zMeshPolyNormals);
        return;
    case zMeshTag:
        runMeshTag();
        return;
    case zSunDir:
        runSunDirection();
        return;
    case zEdgeGlobals:
    case zEdgeSlot:
        runEdgeDetector(code == zEdgeSlot);
        return;
    case zPhySky:
    case zPhySky2:
        runPhySky(code == zPhySky2);
        return;
    case zPhySkySolidAngle:
        runSunSolidAngle();
        return;
    case zClear: {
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
        return;
    }
    case zInputToneMapper: {
        ObjectRef node;
        if (readToneMapper(node) && isExecuting()) {
            MShaderNode* slot = dynamic_cast<MShaderNode*>(inputToneMapper);
            attachNode(slot, static_cast<MShaderNode*>(node.targetObject()));
            if (slot != inputToneMapper) {
                if (slot) slot->retain();
                if (inputToneMapper) inputToneMapper->release();
                inputToneMapper = slot;
            }
        }
        return;
    }
    case zToneMapDefine: {
        auto* core = dynamic_cast<sl_shaderNode*>(shaderNodeSymbol());
        ObjectRef node;
        if (readToneMapper(node) && isExecuting() && core) {
            MShaderNode* slot = dynamic_cast<MShaderNode*>(core->object());
            attachNode(slot, static_cast<MShaderNode*>(node.targetObject()));
            if (slot != core->object()) core->setCounted(slot);
        }
        return;
    }
    case zMeshAddPoly:
    case zMeshAddPolyGroup:
        runMeshAddPoly(code == zMeshAddPolyGroup);
        return;
    case zShowPhotons: {
        const double v = readNumber();
        RenderSettings* s = settingsOf(parser);
        if (isExecuting() && s) s->photonMap.showPhotonPreview = uint8_t(v != 0 ? 1 : 0);
        return;
    }
    default:
        break;
    }
    if (convertedElsewhere(code)) notInThisBuild(code);
    else unsupported(code);
}

// ---------------------------------------------------------------------------
// Conversions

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

void Z2ScriptImporter::runOutputFormat()
{
    const int32_t which = readListWord(k_z2OutputFormats);
    double quality = 95;
    if (which == 7) quality = readNumber();
    if (which == 0) {
        if (isExecuting()) parser.reportError("Unknown enum string");
        return;
    }
    // bmp, png, tga, hdr, pnga, tgaa, jpg, tif, tifa, bmpa
    static const int32_t codes[] = {imageFormatBmp, imageFormatPng, imageFormatTga, imageFormatHdr,
                                    imageFormatPng, imageFormatTga, imageFormatJpg, imageFormatTif,
                                    imageFormatTif, imageFormatBmp};
    static const bool alpha[] = {false, false, false, false, true, true, false, false, true, true};
    RenderSettings* s = settingsOf(parser);
    if (!isExecuting() || !s) return;
    ImageFormat f;
    f.setCode(codes[which - 1]);
    if (alpha[which - 1]) f.flags |= imageFlagAlpha;
    // The quality is a percentage; anything outside (not-a-number too) is held at the ends.
    if (!(quality >= 1)) quality = 1;
    if (quality > 100) quality = 100;
    f.quality = int32_t(quality);
    f.validate(log());
    s->outputFormat = f;
    if (PGTextStream* l = log())
        l->print("*** Output format : ").print(imageFormatName(s->outputFormat.code)).endl(lineEndFinish);
}

void Z2ScriptImporter::runImageSampler()
{
    const int32_t which = readListWord(k_z2SamplerModes);
    // none, uniform, qmcadaptive, total_uniform, total_qmcadaptive,
    // total_qmc, total_random, rot_uniform, total_rot_uniform, total_mb_random
    static const int32_t modes[] = {0, 1, 2, 101, 102, 103, 104, 3, 105, 106};
    static const int32_t counts[] = {0, 1, 3, 1, 3, 1, 1, 1, 1, 2};
    if (which == 0) {
        if (isExecuting()) parser.reportError("Unknown enum string");
        return;
    }
    double v[3] = {0, 0, 0};
    for (int32_t i = 0; i < counts[which - 1]; ++i) v[i] = readNumber();
    RenderSettings* s = settingsOf(parser);
    if (!isExecuting() || !s) return;
    auto toInt = [](double d) {
        if (!(d > 0)) return int32_t(0);
        return d >= 2147483647.0 ? int32_t(2147483647) : int32_t(d);
    };
    s->imageSampler = modes[which - 1];
    if (counts[which - 1] >= 1) s->imageSamplerMinSamples = toInt(v[0]);
    if (counts[which - 1] == 2) s->imageSamplerMaxSamples = toInt(v[1]);
    if (counts[which - 1] == 3) {
        s->imageSamplerMaxSamples = std::max(toInt(v[0]), toInt(v[1]));
        s->imageSamplerDeviation = float(v[2] * v[2]);
    }
}

void Z2ScriptImporter::runPixelFilter()
{
    const int32_t which = readListWord(k_z2PixelFilters);
    if (which == 0) {
        if (isExecuting()) parser.reportError("Unknown enum string");
        return;
    }
    double radius = 0;
    const bool hasRadius = which != 4 && which != 5 && which != 6;   // mitchell, spline, catmull
    if (hasRadius) radius = readNumber();
    RenderSettings* s = settingsOf(parser);
    if (!isExecuting() || !s) return;
    s->pixelFilter = which;
    if (hasRadius) s->pixelFilterParameter = float(radius);
}

void Z2ScriptImporter::runThreads()
{
    const double requested = readNumber();
    if (!isExecuting()) return;
    zinstance* instance = parserInstance(&parser);
    if (!instance) return;
    int32_t n = 1;
    if (requested >= 2147483647.0) n = 2147483647;
    else if (requested > -2147483648.0) n = int32_t(requested);
    else if (!std::isnan(requested)) n = -1;
    instance->setThreads(n);
    // As the current "threads" command: the scene's per-thread state follows
    // the count, so the scene and the group scope start anew.
    if (ScriptParserHost* host = parser.host()) host->resetScene();
    if (SymbolHolder* group = parser.groupSymbolTable()) group->clear();
    if (PGTextStream* l = log()) l->print("*** Threads : ").printInt32(instance->threadCount()).endl(lineEndFinish);
}

void Z2ScriptImporter::runSettingsRow(int32_t code)
{
    RenderSettings* s = settingsOf(parser);
    const bool store = s != nullptr;
    // Whole numbers saturate; NaN reads as 0.
    auto whole = [](double d) {
        if (!(d > -2147483648.0)) return d == d ? INT32_MIN : int32_t(0);
        return d >= 2147483647.0 ? INT32_MAX : int32_t(d);
    };
    switch (code) {
    case zRecurse: {
        const double v = readNumber();
        if (isExecuting() && store) s->recurse = int32_t(std::fmax(-2147483648.0, std::fmin(v, 2147483647.0)));
        break;
    }
    case zOutsideSize: {
        const double v = readNumber();
        if (isExecuting() && store) s->outsideSize = float(std::fabs(v));
        break;
    }
    case zUndersample: {
        const double v = readNumber();
        if (!isExecuting()) break;
        // The level is a shift count: outside 0..30 there is no such power of two.
        if (!(v >= 0 && v <= 30)) {
            parser.reportError("imp_data_err");
            break;
        }
        if (store) s->undersample = int32_t(1) << int32_t(v);
        break;
    }
    case zCausticsPm: {
        const double photons = readNumber();
        if (isExecuting() && store) {
            s->photonMap.causticsBuild.photons = photons;
            applyPhotonSamples(s->photonMap.causticsBuild, 1.0f);
        }
        break;
    }
    case zSquareLights:
        readNumber();
        readNumber();
        break;
    case zRemGlobalPm:
    case zUseMultiPass: {
        const double v = readNumber();
        if (!isExecuting() || !store) break;
        const uint8_t on = v != 0 ? 1 : 0;
        if (code == zRemGlobalPm) s->photonMap.removePhotonMapsUsedForInitOnly = on;
        else s->imageSamplerMultiPass = on;
        break;
    }
    case zGlobalMultiplier:
    case zCausticsMultiplier:
    case zPrecachedBlur: {
        const float v = float(readNumber());
        if (!isExecuting() || !store) break;
        PhotonMapSettings& m = s->photonMap;
        (code == zGlobalMultiplier ? m.globalMultiplier : code == zCausticsMultiplier ? m.causticsMultiplier
                                                                                      : m.precachedBlur) = v;
        break;
    }
    // The final-gather rows, as "finalGather" with the keyword of the same
    // name writes them.
    case zGradients2:
    case zGradients3:
    case zGradients4:
    case zGradients: {
        const float a = float(readNumber());
        const float b = float(readNumber());
        if (!isExecuting() || !store) break;
        FinalGatherSettings& f = s->finalGather;
        if (code == zGradients2) f.gradientMinDistance = a, f.irrBrightdens = b;
        else if (code == zGradients3) f.irrMinWeight = a, f.irrAngleDens = b;
        else if (code == zGradients4) f.gradientBackgroundHitDistance = a, f.irrNormalDist = b;
        else f.gradientMaxDistance = a == 0.0f ? 3.40282347e38f : a, f.irrSpatialDens = b;
        break;
    }
    case zGradSideThreshold:
    case zGradientsNeighbour:
    case zIrradianceBlurGamma:
    case zIrrMissingBlur: {
        const float v = float(readNumber());
        if (!isExecuting() || !store) break;
        FinalGatherSettings& f = s->finalGather;
        (code == zGradSideThreshold    ? f.gradSidethreshold
         : code == zGradientsNeighbour ? f.gradientsNeighbour
         : code == zIrradianceBlurGamma ? f.irradianceBlurGamma
                                        : f.irrMissingBlur) = v;
        break;
    }
    case zGradReload: {
        const double v = readNumber();
        if (isExecuting() && store) s->finalGather.gradReload = v != 0 ? 1 : 0;
        break;
    }
    case zGradientsFlags: {
        const int32_t v = whole(readNumber());
        if (isExecuting() && store) s->finalGather.gradientsFlags = v;
        break;
    }
    case zIrradianceBlur: {
        const float online = float(readNumber());
        const float offline = float(readNumber());
        if (!isExecuting() || !store) break;
        s->finalGather.irradianceBlurOnline = std::max(1.0f, online);
        s->finalGather.irradianceBlurOffline = std::max(1.0f, offline);
        break;
    }
    case zPmCorner: {
        const float distance = float(readNumber());
        const int32_t samples = whole(readNumber());
        if (!isExecuting() || !store) break;
        s->finalGather.pmCornerDistance = distance;
        s->finalGather.finalGatherCornerSamples = samples;
        break;
    }
    case zPrerender: {
        const float scale = float(readNumber());
        const int32_t steps = whole(readNumber());
        const float limit = float(readNumber());
        if (!isExecuting() || !store) break;
        FinalGatherSettings& f = s->finalGather;
        f.prerender[0] = scale;
        f.prerender[1] = float(steps);
        f.prerender[2] = limit;
        f.prerenderCount = steps;
        break;
    }
    case zIrradianceRays:
    case zLinAdaptive: {
        const int32_t low = whole(readNumber());
        const int32_t high = whole(readNumber());
        const float tolerance = float(readNumber());
        if (!isExecuting() || !store) break;
        if (code == zIrradianceRays) {
            // As the current keyword: a standard deviation kept squared,
            // never fewer samples at most than at least.
            s->finalGather.rays = SampleCountSettings{low, std::max(low, high), tolerance * tolerance};
        } else {
            s->lights.lineQuality.minRecursionLevel = low;
            s->lights.lineQuality.maxRecursionLevel = high;
            s->lights.lineQuality.errorTolerance = tolerance;
        }
        break;
    }
    case zPrecachedPm: {
        // As "pm precachedBuild": every how many photons one is precached,
        // and the least distance to the filter size.
        const double every = readNumber();
        const float ratio = float(readNumber());
        if (!isExecuting()) break;
        if (every == 0) {
            parser.reportError("imp_data_err");
            break;
        }
        if (!store) break;
        s->photonMap.precacheEvery = whole(every);
        s->photonMap.precacheMinDistToFilterSizeRatio = ratio;
        break;
    }
    case zNeedBuffers: {
        const double v = readNumber();
        if (isExecuting() && store) s->buffersMask = uint32_t(uint64_t(int64_t(whole(v))));
        break;
    }
    case zSquarePlanar:
        for (int i = 0; i < 3; ++i) readNumber();
        if (isExecuting())
            if (PGTextStream* l = log())
                l->print("**! Z2 settings for lights ignores improved rectangle lights sampling in Z3")
                    .endl(lineEndFinish);
        break;
    default:
        break;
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

// ---------------------------------------------------------------------------
// "material" and "metasurface": one attribute of a standard surface node

ScriptSymbolCore* Z2ScriptImporter::shaderNodeSymbol()
{
    skipSeparator();
    readWord();
    ScriptSymbolCore* core = nullptr;
    if (word[0]) {
        SymbolScopeStack* scopes = parser.scopeStack();
        core = symbolCore(scopes ? scopes->find(word) : nullptr);
        if (core && !dynamic_cast<sl_shaderNode*>(core)) core = nullptr;
        if (!core && isExecuting()) core = symbolCore(parser.declareShaderNodeSymbol(word));
    }
    if (!core && isExecuting()) parser.reportError("Bad symbol id");
    return core;
}

void Z2ScriptImporter::runMaterial()
{
    auto* core = dynamic_cast<sl_shaderNode*>(shaderNodeSymbol());
    MStandardSurface* surface = core ? dynamic_cast<MStandardSurface*>(core->object()) : nullptr;
    if (isExecuting() && core && !surface) {
        surface = new (std::nothrow) MStandardSurface();
        if (!surface) {
            parser.reportError("no_mem");
            return;
        }
        core->setCounted(surface);
    }
    // The attribute: a name, or its number.
    skipSeparator();
    readWord();
    int32_t attribute = listPosition(k_z2SurfaceAttributes, word);
    if (attribute == 0 && word[0]) {
        char* tail = nullptr;
        const double v = std::strtod(word, &tail);
        if (tail && *tail == 0 && v >= 1 && v <= surfaceAttributeCount) attribute = int32_t(v);
    }
    // Parameter positions of the attributes that set one number; -1 for the
    // attributes handled apart (or that have no parameter).
    static const int32_t positions[surfaceAttributeCount] = {
        0, -1, 2, 3, 4, -1, 6, -1, 7, 8, -1, 9, -1, 11, 12, 14, -1, 15, 16, 17, 18, 19, -1, 21, 22, -1, 24,
        25, 26, -1, 27};
    if (attribute == 0 || attribute == 8 || attribute == 17) {
        if (isExecuting()) parser.reportError("unk_command");
        return;
    }
    const bool store = isExecuting() && surface;
    double* params = surface ? surface->standardParameters() : nullptr;
    switch (attribute) {
    case 2:   // addsurface
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Direct 'addsurface' not supported (yet)").endl(lineEndFinish);
        skipLine();
        return;
    case 6:   // passivelem
        readNumber();
        return;
    case 11: {  // nocastshadow
        const double v = readNumber();
        if (!store) return;
        uint32_t flags = uint32_t(int32_t(params[MStandardSurface::P_SURFACE_FLAGS]));
        flags = v != 0 ? (flags | 0x4000u) : (flags & ~0x4000u);
        params[MStandardSurface::P_SURFACE_FLAGS] = double(int32_t(flags));
        return;
    }
    case 13: {  // color
        float rgb[3] = {0, 0, 0};
        readColor(rgb);
        if (!store) return;
        for (int i = 0; i < 3; ++i) params[MStandardSurface::P_COLOR + i] = rgb[i];
        return;
    }
    case 23: {  // blur_rays
        double v[3];
        for (double& d : v) d = readNumber();
        if (!store) return;
        for (int i = 0; i < 3; ++i) params[MStandardSurface::P_BLUR_MIN + i] = v[i];
        if (warnOnce.testAndClear(size_t(blurWarnBit)))
            if (PGTextStream* l = log())
                l->print("**! Blurring settings are changed in Z3, resulting better quality with lower values. "
                         "Using Z2 values gives too many samples and lower rendering performance.")
                    .endl(lineEndFinish);
        return;
    }
    case 26: {  // flags
        const double v = readNumber();
        if (!store) return;
        const uint32_t f = uint32_t(int64_t(v));
        uint32_t flags = uint32_t(int32_t(params[MStandardSurface::P_SURFACE_FLAGS]));
        flags = ((flags & ~0x4000u) | f) & ~0x3cu;
        uint32_t visibility = 0;
        if (f & 0x10) {
            visibility = 63;
        } else {
            if (f & 0x20) visibility += 4;
            if (f & 0x4) visibility += 8;
            if (f & 0x8) visibility += 3;
        }
        params[MStandardSurface::P_SURFACE_FLAGS] = double(int32_t(flags));
        const uint32_t sides = uint32_t(int32_t(params[MStandardSurface::P_SIDES]));
        params[MStandardSurface::P_SIDES] = double(int32_t((sides & ~0x3fu) | visibility));
        return;
    }
    case 30: {  // texture
        const int32_t channel = readListWord(k_z2TextureChannels);
        if (channel == 0) {
            if (isExecuting()) parser.reportError("unk_command");
            return;
        }
        skipSeparator();
        readWord();
        if (!store) return;
        SymbolScopeStack* scopes = parser.scopeStack();
        ScriptSymbolCore* source = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
        ObjectRef node;
        MShaderNode* texture = nullptr;
        if (source && source->getNodeObject(node, parser.currentObjectHolder()))
            texture = dynamic_cast<MShaderNode*>(node.targetObject());
        if (!texture) {
            if (PGTextStream* l = log()) l->print("**! Direct 'texture' not supported (yet)").endl(lineEndFinish);
            return;
        }
        surface->setChild(channel - 1, texture);
        return;
    }
    default: {
        const double v = readNumber();
        const int32_t at = positions[attribute - 1];
        if (store && at >= 0 && at < MStandardSurface::P_COUNT) params[at] = v;
        return;
    }
    }
}

// ---------------------------------------------------------------------------
// Vertex maps and meshes

void Z2ScriptImporter::runVertexMap()
{
    skipSeparator();
    readWord();
    const std::string name = word;
    const double dimension = readNumber();
    const double first = readNumber();
    const double second = readNumber();
    if (!isExecuting()) return;
    // The map holds `first` elements; the second count may not be below it.
    // A map without dimension (or one past any use) holds nothing to write.
    if (name.empty() || !(dimension >= 1 && dimension <= 1024) || !(first >= 0 && first < 4294967296.0) ||
        !(second >= first) || std::floor(dimension) != dimension || std::floor(first) != first) {
        parser.reportError("imp_data_err");
        return;
    }
    SymbolScopeStack* scopes = parser.scopeStack();
    ScriptSymbolCore* existing = symbolCore(scopes ? scopes->find(name.c_str()) : nullptr);
    ObjectRef ref;
    VertexMap* map = nullptr;
    if (existing && existing->getVertexMap(ref, parser.currentObjectHolder()))
        map = dynamic_cast<VertexMap*>(ref.targetObject());
    if (map) {
        if (!map->resize(int32_t(dimension), uint64_t(first))) parser.reportError("no_mem");
        return;
    }
    map = new (std::nothrow) VmapNDim();
    if (!map || !map->resize(int32_t(dimension), uint64_t(first))) {
        delete map;
        parser.reportError("no_mem");
        return;
    }
    ref.assignCounted(map);
    ScriptSymbol* symbol = parser.declareVertexMapSymbol(name.c_str());
    if (ScriptSymbolCore* core = symbolCore(symbol)) core->setShared(ref);
}

void Z2ScriptImporter::runVertexData()
{
    skipSeparator();
    ObjectRef ref;
    VertexMap* map = readVertexMapArgDim(parser, ref, 0, "vertexMap");
    const uint64_t index = readInt();
    const int32_t dimension = map ? map->dimension() : 0;
    // The values are read one by one, as many as the map's dimension.
    std::vector<double> values;
    for (int32_t i = 0; i < dimension && parser.isOk(); ++i) values.push_back(readNumber());
    if (!isExecuting()) return;
    if (!map || dimension < 1 || index >= map->elementCount()) {
        parser.reportError("imp_data_err");
        return;
    }
    map->flushTemporary();
    if (map->samples(index) < 1) map->setSamples(index, 1);
    if (map->samples(index) < 1) {
        parser.reportError("imp_data_err");
        return;
    }
    map->setValue(index, 0, values.data());
}

MeshExt* Z2ScriptImporter::meshArg(ObjectRef& hold)
{
    skipSeparator();
    readWord();
    if (!isExecuting()) return nullptr;
    SymbolScopeStack* scopes = parser.scopeStack();
    ScriptSymbolCore* core = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
    if (!core) {
        std::string text = std::string("Unknown symbol '") + word + "'";
        parser.reportError(text.c_str());
        return nullptr;
    }
    MeshExt* mesh = nullptr;
    if (core->getMesh(hold, parser.currentObjectHolder())) mesh = dynamic_cast<MeshExt*>(hold.targetObject());
    if (!mesh) parser.reportError("Type mismatch");
    return mesh;
}

void Z2ScriptImporter::runMeshPoints()
{
    ObjectRef hold;
    MeshExt* mesh = meshArg(hold);
    skipSeparator();
    ObjectRef points;
    readVertexMapArgDim(parser, points, 3, "points");
    if (!isExecuting()) return;
    if (!mesh) {
        parser.reportError("imp_data_err");
        return;
    }
    mesh->setPoints(points);
    mesh->modDate.touch();
}

void Z2ScriptImporter::runMeshNormals(bool perPolygon)
{
    ObjectRef hold;
    MeshExt* mesh = meshArg(hold);
    skipSeparator();
    ObjectRef normals;
    readVertexMapArgDim(parser, normals, 3, "normals");
    if (!isExecuting()) return;
    if (!mesh) {
        parser.reportError("imp_data_err");
        return;
    }
    mesh->setNormals(normals, perPolygon);
}

void Z2ScriptImporter::runMeshTag()
{
    static const char* const kinds[] = {"material", "surface", "blend", "smoothing", "flags", "metasurface", nullptr};
    auto whole = [](double d) {
        if (!(d > -2147483648.0)) return d == d ? INT32_MIN : int32_t(0);
        return d >= 2147483647.0 ? INT32_MAX : int32_t(d);
    };
    ObjectRef hold;
    MeshExt* mesh = meshArg(hold);
    const double index = readNumber();
    const int32_t kind = readListWord(kinds);
    ObjectRef node;
    int32_t group = 0;
    double value = 0;
    switch (kind) {
    case 1:
    case 6: {
        skipSeparator();
        readWord();
        if (!isExecuting()) return;
        SymbolScopeStack* scopes = parser.scopeStack();
        ScriptSymbolCore* core = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
        if (core) core->getNodeObject(node, parser.currentObjectHolder());
        if (!dynamic_cast<MShaderNode*>(node.targetObject())) {
            parser.reportError("ShaderNode required");
            return;
        }
        break;
    }
    case 4:
        group = whole(readNumber());
        value = readNumber();
        break;
    case 5:
        value = readNumber();
        break;
    case 2:
    case 3:
        if (isExecuting()) parser.reportError("Tag not supported");
        return;
    default:
        if (isExecuting()) parser.reportError("unk_symb");
        return;
    }
    if (!isExecuting() || !mesh) return;
    // The mesh gives the tag of that number (made when it has none yet);
    // a number no tag can have gives none.
    Mesh::TagsHolder* tags = mesh->tags();
    Mesh::TagInfo* tag = nullptr;
    if (tags && index >= 0 && index < double(Mesh::TagsHolder::kMaxTags) && index == std::floor(index))
        tag = tags->at(int64_t(index));
    if (!tag) {
        parser.reportError("Tag not allocated");
        return;
    }
    tags->dropNameCache();
    mesh->modDate.touch();
    switch (kind) {
    case 1:
    case 6: tag->setMaterial(static_cast<MShaderNode*>(node.targetObject())); break;
    case 4: tag->setSmoothing(group, float(value)); break;
    default: tag->tagFlags = uint32_t(int64_t(whole(value))); break;
    }
}

void Z2ScriptImporter::runMeshAddPoly(bool withGroup)
{
    ObjectRef hold;
    MeshExt* mesh = meshArg(hold);
    const uint64_t group = withGroup ? readInt() : 0;
    const uint64_t surface = readInt();
    const uint64_t n = readInt();
    // Up to n indices, each as it comes: the script's count alone allocates
    // nothing, and reading stops at the first error.
    std::vector<uint64_t> indices;
    for (uint64_t i = 0; i < n && parser.isOk(); ++i) {
        const uint64_t v = readInt();
        if (parser.isOk()) indices.push_back(v);
    }
    if (!isExecuting() || !mesh) return;
    const VertexMap* points = mesh->pointsMap();
    bool valid = n <= uint64_t(INT32_MAX) && surface <= uint64_t(INT32_MAX) && group <= uint64_t(INT32_MAX);
    for (uint64_t v : indices)
        if (points && v >= points->elementCount()) valid = false;
    if (!valid) {
        parser.reportError("imp_data_err");
        return;
    }
    MeshDynamicPolygon* d = mesh->addDynamicPolygon(int32_t(indices.size()));
    if (!d) {
        parser.reportError("no_mem");
        return;
    }
    for (size_t k = 0; k < indices.size(); ++k) d->poly.indices[k] = indices[k];
    d->poly.tag = int32_t(surface);
    d->poly.group = int32_t(group);
    d->poly.flags = 0;
    mesh->modDate.touch();
}

void Z2ScriptImporter::runObjectSet()
{
    const int32_t kind = readListWord(k_z2ObjectSets);
    if (kind != 5 && kind != 6) {
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Objectset not supported").endl(lineEndFinish);
        skipLine();
        return;
    }
    float position[3] = {0, 0, 0};
    float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    readVector(position);
    readAxes(matrix);
    ObjectRef hold;
    MeshExt* mesh = nullptr;
    if (kind == 5) {
        mesh = meshArg(hold);
    } else {
        skipSeparator();
        readWord();
    }
    const double flags = readNumber();
    if (!isExecuting()) return;
    if (kind == 6) {
        notInThisBuild(zObjectSet);
        return;
    }
    if (!mesh) {
        parser.reportError("io_err");
        return;
    }
    addMesh(*mesh, position, matrix, uint32_t(int64_t(flags)));
}

void Z2ScriptImporter::addMesh(MeshExt& mesh, const float position[3], const float matrix[9], uint32_t flags)
{
    ObjectHolder* group = parser.currentObjectHolder();
    if (!group || group == defaultGroupOf(parser)) {
        parser.reportError("Cannot attach object set to default holder");
        return;
    }
    // Every corner must name a point: a polygon added before the points were
    // given is checked here, before any shape is made from it.
    mesh.flushDynamicPolygons();
    const VertexMap* points = mesh.pointsMap();
    const uint64_t pointCount = points ? points->elementCount() : 0;
    for (uint64_t i = 0; i < mesh.polygonCount; ++i) {
        const PolygonRecord& poly = mesh.polygons[i];
        for (int32_t k = 0; k < poly.count; ++k)
            if (poly.indices[k] >= pointCount) {
                parser.reportError("imp_data_err");
                return;
            }
    }
    attachMeshToGroup(parser, *group, mesh, position, matrix, flags);
}

// ---------------------------------------------------------------------------
// Tone mappers

bool Z2ScriptImporter::readToneMapper(ObjectRef& out)
{
    int32_t kind = readListWord(k_z2ToneMappers);
    bool reverse = false;
    if (kind == 0 && std::strcmp(word, "reverse") == 0) {
        reverse = true;
        kind = readListWord(k_z2ToneMappers);
    }
    ToneMapperSettings settings;
    settings.kind = kind;
    MShaderNode* made = nullptr;
    switch (kind) {
    case 1:
        break;
    case 2: case 3: case 4: case 5:
        settings.a = float(readNumber());
        settings.b = float(readNumber());
        break;
    case 6: case 7:
        settings.a = float(readNumber());
        break;
    case 10:
        settings.b = float(readNumber());
        break;
    case 8: {  // name: a shader node of the script
        skipSeparator();
        readWord();
        if (!isExecuting()) return false;
        SymbolScopeStack* scopes = parser.scopeStack();
        ScriptSymbolCore* core = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
        ObjectRef node;
        if (core) core->getNodeObject(node, parser.currentObjectHolder());
        made = dynamic_cast<MShaderNode*>(node.targetObject());
        if (!made) {
            parser.reportError("ShaderNode required");
            return false;
        }
        break;
    }
    case 9: {  // blend: w of the first, 1 - w of the second
        const double w = readNumber();
        MShaderNode* nodes[2] = {nullptr, nullptr};
        ObjectRef holds[2];
        for (int i = 0; i < 2; ++i) {
            skipSeparator();
            readWord();
            if (!isExecuting()) continue;
            SymbolScopeStack* scopes = parser.scopeStack();
            ScriptSymbolCore* core = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
            if (core) core->getNodeObject(holds[i], parser.currentObjectHolder());
            nodes[i] = dynamic_cast<MShaderNode*>(holds[i].targetObject());
            if (!nodes[i]) {
                parser.reportError("ShaderNode required");
                return false;
            }
        }
        if (!isExecuting()) return false;
        auto* mix = new (std::nothrow) MMix(2);
        if (!mix) {
            parser.reportError("no_mem");
            return false;
        }
        const float a = float(w), b = float(1.0 - w);
        mix->setInput(0, nodes[0], WeightRgba{a, a, a, a});
        mix->setInput(1, nodes[1], WeightRgba{b, b, b, b});
        made = mix;
        break;
    }
    default:
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Tonemapper not supported").endl(lineEndFinish);
        skipLine();
        return false;
    }
    if (!isExecuting()) return false;
    if (!made) made = new (std::nothrow) MToneMapperSingle(settings);
    if (made && reverse) {
        ObjectRef inner;
        inner.assignCounted(made);
        made = new (std::nothrow) MToneMapperReverse(made);
    }
    if (!made) {
        parser.reportError("no_mem");
        return false;
    }
    out.assignCounted(made);
    return true;
}

void Z2ScriptImporter::attachChain(MShaderNode*& slot, MShaderNode* node)
{
    if (!node) return;
    auto* chain = new (std::nothrow) MChain(2);
    if (!chain) {
        parser.reportError("no_mem");
        return;
    }
    chain->setInput(0, slot);
    chain->setInput(1, node);
    slot = chain;
}

void Z2ScriptImporter::attachNode(MShaderNode*& slot, MShaderNode* node)
{
    // An identity node changes nothing and is not kept.
    if (!node || node->isNeutralToneMapper()) return;
    if (!slot || slot->isNeutralToneMapper()) {
        slot = node;
        return;
    }
    attachChain(slot, node);
}

void Z2ScriptImporter::sceneToneMapper(int32_t, MShaderNode* node)
{
    // The scene's tone-mapping slot is its ray tone mapper, the one
    // "sett toneMapping, ray" sets.
    if (!isExecuting() || !node) return;
    zinstance* instance = parserInstance(&parser);
    Scene* scene = instance ? dynamic_cast<Scene*>(instance->scene()) : nullptr;
    if (!scene) return;
    MShaderNode* slot = scene->rayToneMapper();
    MShaderNode* const before = slot;
    attachNode(slot, node);
    if (slot == before) return;
    // A new chain is held only by the scene; the setter takes its own use.
    ObjectRef hold;
    if (slot != node) hold.assignCounted(slot);
    scene->setRayToneMapper(slot);
}

// ---------------------------------------------------------------------------
// Lights

Light* Z2ScriptImporter::buildLight()
{
    lightSkipped = false;
    const int32_t model = readListWord(k_z2LightModels);
    ObjectHolder* group = parser.currentObjectHolder();
    LightMotionSource motion;   // no keys: a light that stands still
    switch (model) {
    case 3: {  // projector22: a spot light with falloff
        float position[3] = {0, 0, 0}, direction[3] = {0, 0, -1}, colour[3] = {1, 1, 1};
        readVector(position);
        readVector(direction);
        readColor(colour);
        const double inner = readNumber();
        const double outer = readNumber();
        if (!isExecuting() || !group) return nullptr;
        l_spotf* light = newSpotLight(&group->shapeStore, &motion);
        if (!light) return nullptr;
        light->initSpot(Vec3f{position[0], position[1], position[2]}, Vec3f{direction[0], direction[1], direction[2]},
                        Vec3f{colour[0], colour[1], colour[2]}, float(inner), float(outer));
        return light;
    }
    case 11: {  // fadepoint: a point light with distance falloff
        float position[3] = {0, 0, 0}, colour[3] = {1, 1, 1};
        readVector(position);
        readColor(colour);
        if (!isExecuting() || !group) return nullptr;
        l_fadepoint* light = newFadePointLight(&group->shapeStore, &motion);
        if (!light) return nullptr;
        light->initPoint(Vec3f{position[0], position[1], position[2]}, Vec3f{colour[0], colour[1], colour[2]});
        return light;
    }
    case 16: {  // adaptive: a light of the script, faded by distance
        skipSeparator();
        readWord();
        if (!isExecuting() || !group) return nullptr;
        SymbolScopeStack* scopes = parser.scopeStack();
        ScriptSymbolCore* core = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
        void* inner = nullptr;
        if (!core || !core->getLight(inner, group) || !inner) {
            parser.reportError("Light required");
            return nullptr;
        }
        return newFadeDistFilter(&group->shapeStore, static_cast<Light*>(inner), 0.07957747f);
    }
    default:
        if (isExecuting())
            if (PGTextStream* l = log())
                l->print("**! Light model ").printInt32(model).print(" not supported").endl(lineEndFinish);
        lightSkipped = true;
        skipLine();
        return nullptr;
    }
}

void Z2ScriptImporter::runAmbient()
{
    float colour[3] = {1, 1, 1};
    readColor(colour);
    if (!isExecuting()) return;
    SceneHolder* scene = currentSceneHolder(parser);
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
// Bitmaps, backgrounds, the sun

void Z2ScriptImporter::runBitmap()
{
    skipSeparator();
    readWord();
    const std::string name = word;
    readString();
    if (!isExecuting()) return;
    zinstance* instance = parserInstance(&parser);
    SceneSeam* scene = instance ? instance->scene() : nullptr;
    BitmapHolder* holder = scene ? scene->bitmaps() : nullptr;
    ObjectRef bitmap;
    if (holder) bitmap = getSharedBitmap(*holder, scratch.c_str(), name.c_str(), 0.0f);
    if (bitmap.empty()) {
        if (PGTextStream* l = log()) l->print("!!! File ").print(scratch.c_str()).print(" not found").endl(lineEndFinish);
        parser.reportError("Unable to create bitmap");
        return;
    }
    ScriptSymbolCore* core = name.empty() ? nullptr : symbolCore(parser.declareBitmapSymbol(name.c_str()));
    if (!core) {
        parser.reportError("Bad symbol id");
        return;
    }
    core->setShared(bitmap);
}

void Z2ScriptImporter::runBackground()
{
    const int32_t model = readListWord(k_z2BackgroundModels);
    if (model == 9 || model == 10) {
        PhySky* sky = skyArg();
        if (!isExecuting() || !sky) return;
        zinstance* instance = parserInstance(&parser);
        Scene* scene = instance ? dynamic_cast<Scene*>(instance->scene()) : nullptr;
        if (!scene) return;
        auto* node = new (std::nothrow) MBackgroundPhySky(instance->threadGroup(), sky, model == 10, 1.0f, 0);
        if (!node) {
            parser.reportError("no_mem");
            return;
        }
        ObjectRef hold;
        hold.assignCounted(node);
        scene->setBackground(node, nullptr);
        return;
    }
    if (model == 7) {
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
    if (model != 1) {
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Background model not supported").endl(lineEndFinish);
        skipLine();
        return;
    }
    float colour[3] = {0, 0, 0};
    readColor(colour);
    if (!isExecuting()) return;
    zinstance* instance = parserInstance(&parser);
    Scene* scene = instance ? dynamic_cast<Scene*>(instance->scene()) : nullptr;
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

void Z2ScriptImporter::runMapping()
{
    skipSeparator();
    ScriptSymbol* symbol = parser.declareMappingSymbol();
    const int32_t type = readListWord(k_z2MappingTypes);
    if (type != 4) {
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Mapping type unsupported").endl(lineEndFinish);
        skipLine();
        return;
    }
    skipSeparator();
    ObjectRef map;
    auto* vm = static_cast<VertexMap*>(static_cast<autoobject*>(parser.readVertexMapArg(map, 0)));
    if (!isExecuting()) return;
    ObjectHolder* group = parser.currentObjectHolder();
    ScriptSymbolCore* core = symbolCore(symbol);
    if (!core || !group) {
        parser.reportError("Bad symbol id");
        return;
    }
    if (!vm || !vm->hasData() || vm->elementCount() == 0 || (vm->dimension() != 2 && vm->dimension() != 6)) {
        parser.reportError("Static vertex map required");
        return;
    }
    // The group holds the map as long as the mapping lives in its pool.
    if (!group->addInitable(map, 0)) {
        parser.reportError("no_mem");
        return;
    }
    void* mem = group->shapeStore.allocate(sizeof(m_uv6), unsigned(alignof(m_uv6) < 8 ? 8 : alignof(m_uv6)));
    if (!mem) {
        parser.reportError("no_mem");
        return;
    }
    m_uv2* mapping = vm->dimension() == 2 ? new (mem) m_uv2(vm) : new (mem) m_uv6(vm);
    // Pool objects are never destroyed, so the mapping's own use of the map
    // would never be given back: the group's stands for it.
    vm->release();
    core->setObject(mapping);
    core->setOwnerGroup(group);
}

void Z2ScriptImporter::runSunDirection()
{
    skipSeparator();
    char name[ParserInterface::nameBufferSize];
    name[0] = 0;
    parser.readSymbolName(name);
    ScriptSymbolCore* core = name[0] && isExecuting() ? symbolCore(parser.declareVectorSymbol(name)) : nullptr;
    if (!core && isExecuting()) parser.reportError("Bad symbol id");
    double v[5];
    for (double& d : v) d = readNumber();
    if (!isExecuting() || !core) return;
    SunDirectionFunction sun = sunDirectionFunction();
    if (!sun) {
        parser.reportError("Sun position is not available in this build");
        return;
    }
    auto whole = [](double d) {
        if (!(d > -2147483648.0)) return int32_t(0);
        return d >= 2147483647.0 ? int32_t(2147483647) : int32_t(d);
    };
    float out[3] = {0, 0, 0};
    sun(float(v[0]), float(v[1]), whole(v[2]), float(v[3]), whole(v[4]), out);
    const double d[3] = {out[0], out[1], out[2]};
    DtVector value(3, d);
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
    const bool known = type == 1 || type == 2 || type == 6 || type == 7;
    if (known) {
        for (int32_t& v : size) {
            const double d = readNumber();
            v = !(d > -2147483648.0) ? 0 : d >= 2147483647.0 ? INT32_MAX : int32_t(d);
        }
        // picture and parallel carry the camera's angle parameter.
        if (type == 1 || type == 7) camera.focal = float(readNumber());
        float position[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        readVector(position);
        readAxes(matrix);
        camera.eye = Vec3f{position[0], position[1], position[2]};
        for (int i = 0; i < 9; ++i) camera.axes.m[i / 3][i % 3] = matrix[i];
        camera.cameraType = type == 1 ? CAMERA_PICTURE : type == 2 ? CAMERA_ENVMAP
                          : type == 6 ? CAMERA_LIGHTMAP : CAMERA_PARALLEL;
    } else {
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Camera type not supported").endl(lineEndFinish);
        skipLine();
    }
    if (!isExecuting()) return;
    // An unknown type leaves the default camera with no image: a render then
    // says it has nothing to render.
    zinstance* instance = parserInstance(&parser);
    Scene* scene = instance ? dynamic_cast<Scene*>(instance->scene()) : nullptr;
    RenderView* view = scene ? (scene->currentView() ? scene->currentView() : scene->defaultView()) : nullptr;
    if (!view) return;
    if (!known) {
        // Resizing ignores a zero size; the record itself gets no image, so
        // that a render refuses the view instead of using the old size.
        camera.currentWidth = camera.fullWidth = 0;
        camera.currentHeight = camera.fullHeight = 0;
    }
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
    skyHold.release();
    if (core) core->getSharedObject(skyHold, parser.currentObjectHolder());
    PhySky* sky = dynamic_cast<PhySky*>(skyHold.targetObject());
    if (!sky) parser.reportError(message);
    return sky;
}

void Z2ScriptImporter::runSunSolidAngle()
{
    PhySky* sky = skyArg("Physky required");
    const double a = readNumber();
    if (!isExecuting() || !sky) return;
    // The sun is a disc of that solid angle: none (or the whole sphere and
    // more) has no cone to sample and no finite radiance.
    if (!(a > 0.0) || !(a < 2.0 * M_PI)) {
        parser.reportError("imp_data_err");
        return;
    }
    sky->sunSolidAngle = float(a);
    sky->sunCosine = float(1.0 - a / (2.0 * M_PI));
}

void Z2ScriptImporter::runPhySky(bool second)
{
    skipSeparator();
    readWord();
    const std::string name = word;
    float direction[3] = {0, 1, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    readVector(direction);
    const double turbidity = readNumber();
    const double exposure = readNumber();
    readAxes(matrix);
    double above = 0, under = 0;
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
    const float intensity = 1.0f, solidAngle = 6.744301e-5f;
    PhySky* sky = nullptr;
    if (second) {
        const float ground[3] = {0.7f, 0.7f, 0.7f};
        sky = new (std::nothrow) PhySkyHosek(direction, float(turbidity), float(exposure / 50000.0), orientation,
                                             ground, intensity, solidAngle, float(above), float(under), log());
    } else {
        sky = new (std::nothrow) PhySkyPreetham(direction, float(turbidity),
                                                float(exposure / 50000.0) * 41463.414f, orientation, intensity,
                                                solidAngle, log());
    }
    if (!sky) {
        parser.reportError("no_mem");
        return;
    }
    ObjectRef ref;
    ref.assignCounted(sky);
    ScriptSymbolCore* core = symbolCore(parser.declareSharedObjectSymbol(name.c_str()));
    if (!core) {
        parser.reportError("Bad symbol id");
        return;
    }
    core->setShared(ref);
}

// ---------------------------------------------------------------------------
// Edge detection (as "sett edgeDetectorGlobals" and "sett edgeDetectorSlot")

void Z2ScriptImporter::runEdgeDetector(bool slot)
{
    zinstance* instance = parserInstance(&parser);
    Scene* scene = instance ? dynamic_cast<Scene*>(instance->scene()) : nullptr;
    auto whole = [](double d) {
        if (!(d > -2147483648.0)) return d > 0 ? INT32_MAX : INT32_MIN;
        return d >= 2147483647.0 ? INT32_MAX : int32_t(d);
    };
    if (!slot) {
        const int32_t growth = whole(readNumber());
        const int32_t upsample = whole(readNumber());
        if (!isExecuting() || !scene) return;
        scene->edgeDetector.growthPasses = growth;
        scene->edgeDetector.upsampleCount = upsample;
        return;
    }
    int32_t index = whole(readNumber());
    float v[5];
    for (float& f : v) f = float(readNumber());
    if (!isExecuting() || !scene) return;
    index = index < 0 ? 0 : index > 15 ? 15 : index;
    LimitRecord& r = scene->edgeDetector.limits[index];
    r.absolutePixel = v[0];
    r.relativePixel = v[1];
    r.normal = v[2];
    r.zBuffer = v[3];
    r.maxPixelBrightness = std::fabs(v[4]);
    r.normalize();
}

#include "commands/cmd_render.h"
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
#include "commands/z2script_codes.h"
#include "commands/scriptaccess.h"
#include "commands/sharedobjects.h"
#include "core/cextfs.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "engine/rendersettings.h"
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
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"
#include "engine/sceneinterfaces.h"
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
    static const int32_t built[] = {
        zRem, zEnd, zEcho, zEval, zVariable, zLight, zVector, zAxes, zEyeAxes, zHpbAxes, zBitmap, zMapping,
        zBackground, zCamera, zOutputTo, zRecurse, zLightDefine, zObjectSet, zCausticsPm, zOutsideSize,
        zGradients2, zPmCorner, zAxesMult, zVar, zFloatMap, zOutputFormat, zGradients3, zAmbient, zSquarePlanar,
        zPlanar, zGradients4, zRemGlobalPm, zPrerender, zPostProcess, zGradReload, zGradSideThreshold,
        zUndersample, zGradients, zSquareLights, zLimitDr, zLinAdaptive, zInclude, z3dsImport, zMaterial,
        zAutoPhotons, zToneMapper, zRenderInfo, zAbout, zGlobalLm, zPrecachedPm, zImageSampler, zEdgeDetector,
        zPixelFilter, zIrradianceRays, zGlobalMultiplier, zCausticsMultiplier, zThreads, zIrradiancePixels,
        zPrecachedBlur, zUseMultiPass, zGradientsNeighbour, zIrradianceBlurGamma, zIrradianceBlur,
        zGradientsFlags, zNeedBuffers, zIrrMissingBlur, zVertexMap, zVertexData, zInputToneMapper, zShowPhotons,
        zPhySky, zSunDir, zPhySkySolidAngle, zToneMapDefine, zMeshPoints, zMeshPointNormals, zMeshAddPoly,
        zMeshTag, zMeshPolyNormals, zMeshAddPolyGroup, zImportanceGamma, zMeshUvIndexShift, zMetaTexture,
        zMetaSurface, zEdgeGlobals, zEdgeSlot, zClear, zMeshGroupAdd, zPhySky2};
    for (int32_t c : built)
        if (c == code) return true;
    return false;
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
        if (code == zMetaSurface) code = zMaterial;
        if (code < 100) executeLow(code);
        else if (code < 200) executeMid(code);
        else executeHigh(code);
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
    case zPlanar:
    case z3dsImport:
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
    unsupported(code);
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
    case zGlobalLm:
    case zIrradiancePixels:
        runSettingsRow(code);
        return;
    case zAutoPhotons:
        runAutoPhotons();
        return;
    case zEdgeDetector:
        runEdgeDetector(code);
        return;
    default:
        break;
    }
    unsupported(code);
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
        runEdgeDetector(code);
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
    case zMeshUvIndexShift:
        runMeshUvIndexShift();
        return;
    case zMeshGroupAdd:
        runMeshGroupAdd();
        return;
    case zMetaTexture:
        runMetaTexture();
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
    unsupported(code);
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
    Scene* scene = sceneOf(parser);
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
    Scene* scene = sceneOf(parser);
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
    ScriptSymbolCore* core = symbolCore(parser.declareSharedObjectSymbol(name.c_str()));
    if (!core) {
        delete sky;
        parser.reportError("Bad symbol id");
        return;
    }
    ObjectRef ref = shareWithScene(parser, SharedKind::other, sky, name.c_str());
    if (ref.empty()) {
        parser.reportError("no_mem");
        return;
    }
    core->setShared(ref);
}

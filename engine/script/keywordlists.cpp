// The keyword tables: the one source of truth for every fixed keyword.
// Lists whose keywords belong to commands that are not built yet are
// registered empty, so their indexes and names already hold.
#include "engine/script/keywordlists.h"

#include <new>

#include "core/containers.h"

namespace {

const char* const k_cmd[] = {
    "rem", "objectAdd", "render", "end", "echo", "", "", "variable", "double", "shapeAdd", "lightAdd",
    "coordSys", "color", "vector", "shape", "axes", "exit", "var", "blend", "fs", "texture", "mapping",
    "surface", "shaderNode", "background", "surfaceOp", "sett", "pv", "camera", "z2", "zorv", "", "view",
    "parseMode", "net", "shadowMap", "environment", "light", "oct", "about", "parse", "delete", "pm",
    "lightOp", "", "fg", "metaTexture", "metaTextureSet", "bitmapData", "if", "interactive", "clear",
    "objectInfo", "materialSet", "bitmapOp", "", "lopt", "bitmap", "platform", "reference", "stop", "", "",
    "reset", "threads", "instanceLinkAdd", "instanceAdd", "shapeSelection", "shapeSelectionOp", "lw",
    "symbolsDelete", "rayCast", "postProcess", "groupLink", "openCl", "help", "commandsProtos", "gpGpu", "",
    "meshOp", "animObLink", "anim", "showInfo", "animOb", "group", "vertexMapOp", "vertexMap", "vertex2d",
    "vertex3d", "vertexData", "for", "include", "", "pause", "while", "", "tds", "meshesOptions", "mesh",
    "meshAddPoly", "", "material", "metaSurface", "", "shObOp", "shOb", "portalAdd", "", "", "", "", "string",
    "stringId", "displaceMap", "fiberPack", "fiberPackOp", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "function", "class", "return", "classObject", "method", nullptr};

const char* const k_list1[] = {
    "vecaxismult", "vecadd", "randstring", "vecvecmult", "vecnormalize", "vecsub", "md5string", "getenv",
    "formatstring", "lookataxes", "showphotons", "autophotons", "addpathlw", "causticspm", "globalpm",
    "colormap", "addpath", "square_lights", "linadaptive", "squareplanar", "planar", "lwo2import",
    "lwo2bluroptions", "lwconetoarea", "lwpassiveset2", "outputtolw", "lwtonemaplights", "globallm",
    "precachedpm", "precachedblur", "globalmultiplier", "causticsmultiplier", "irradiancerays", "pmcorner",
    "gradients", "gradients2", "gradients3", "gradients4", "irradianceblur", "remglobalpm", "lwo2rayslimit",
    "gradients_neighbour", "multiline", "octbuild", "octcache", "bitmapPixelCompression", "energetic",
    "recurse", "maxRayColor", "statAvg", "outsideSize", "aRecurse", "sssOct", "sssErr", "ambient",
    "underSample", "imageSamplerMultiPass", "subframeRecomputeFlags", "failBitmap", "vrPrerender",
    "instanceOctreeWeight", "undersamplePrerender", "accurateShadows", "pixelBufOrder", "miscBufOrder",
    "lightDefine", "lightName", "object", "instanceRecurse", "groupRemove", "groupSelect", "groupClear",
    "instanceSelect", "outputTo", "pixelOrder", "outputFormat", "debug", "window", "renderInfo",
    "renderInfoSize", "imageSampler", "edgeDetector", "splitScreen", "dither", "needBuffers",
    "ditherAmplitude", "edgeDetectorGlobals", "edgeDetectorSlot", "logFile", "logTime", "debugTestValue",
    "toneMapper", "octree", "pixelFilter", "mipMap", "objectSet", "previewSize", "removeView", "previewClose",
    "camSingleSide", "camAspect", "frameSize", "timePrecached", "timeGradients", "vertexMapShow",
    "vertexMapResize", "renderView", "outputSave", "aboutModule", "cam_singleside", "usemultipass", "openUrl",
    "flayer", "previewer", "zToneMapper", "overrideSurface", "overrideColor", "overrideWire", "physky",
    "physky2", "meshVmap", "meshTag", "value", "lightPhotonMultiplier", "saveGis", "loadGis", "phySkyParam",
    "limitDr", "resurface", "reblend", "physkysundir", "replacestring", "vecaxisdiv", "axesdiv",
    "axesinverse", "axisorthgonalize", "strcat", "axesmult", "lwconnect", "pmsidethreshold", "resetgi",
    "resetoct", "savegimode", "animzorvcam", "prerender", "animmode", "scale", "finishwait", "finishclose",
    "onevent", "lumi_minsamples", "end_of_multiline", nullptr};

const char* const k_materialAttrib[] = {
    "diffuse", "", "light", "fresnel", "translucency", "", "ior", "bumpDepth", "forceColor", "lightGroup",
    "color", "", "", "", "transparency", "edgeDetectSlot", "diffuseModel", "reflection", "reflectionBlur",
    "refractionBlur", "blurRays", "blurMaxRays", "blurTolerance", "flags", "specularity", "glossiness",
    "reflectionBlurLights", "transparencyAffects", "backSideFlags", "ambientOcclusionColor", "", "",
    "ambientOcclusionDistance", "texture", nullptr};

const char* const k_camera[] = {
    "perspective", "sphere", "lens1", "lens2", "mesh", "fishEye", "parallel", "stereo", "parallelExt",
    "castMaps", "move", "rotate", "shift", "picture", nullptr};

const char* const k_bitmaps[] = {
    "load", "charGray", "charRgba", "floatGray", "floatRgb", "floatRgba", "compress", "copy", "alphaMap",
    "bumpMap", "copyView", "bitPlane", nullptr};

const char* const k_outputChannels[] = {
    "rgb", "alph", "txtr", "zbuf", "dire", "shdn", "indi", "posi", "caus", "", "refl", "", "refr", "", "lumi",
    "", "othr", "", "sfid", "", "obid", "", "norm", "", "", "", "", "", "", "", "", "", "rgba", "preview", nullptr};

const char* const k_background[] = {
    "color", "sky", "shader", "", "sphereMap", "fishEyeMap", "", "", "phySky", "phySkyEnv", "",
    "directionsMap", nullptr};

const char* const k_postProcessor[] = {
    "filter", "shader", "add", "dof", "glow", "erode", "", "gBlur", "autoExp", "mult", "gamma", "desaturate",
    "histogramFix", "saveZ", "bitmapOverlay", "ca", "", "saveNormal", "saveImage", "stereogram", "trimAlpha",
    "erodeAlpha", "setDirectionsMapFormat", nullptr};

const char* const k_lightOps[] = {
    "shadow", nullptr};

const char* const k_aaMode[] = {
    "none", "uniform", "qmcAdaptive", "totalUniform", "totalQmcAdaptive", "totalQmc", "totalRandom",
    "rotUniform", "totalRotUniform", "totalMbRandom", nullptr};

const char* const k_screenSplit[] = {
    "auto", "parts", "size", "betterAuto", "none", nullptr};

const char* const k_materialTexture[] = {
    "color", "diffuse", "translucency", "transparency", "light", "reflection", "specularity", "bump",
    "normal", nullptr};

const char* const k_pixelFilter[] = {
    "box", "cone", "lanczos", "mitchell", "spline", "catmull", "cubic", "quadric", nullptr};

const char* const k_toneMapper[] = {
    "linear", "gamma", "exponential", "vGamma", "vExponential", "limitDr", "vLimitDr", "", "", "desaturate",
    "reverse", "gammaAlpha", "vGammaAlpha", nullptr};

const char* const k_list41[] = {
    "else", nullptr};

const char* const k_list42[] = {
    "if", nullptr};

const char* const k_datatype[] = {
    "variable", "var", "double", "vector", "axes", "string", "reference", nullptr};

const char* const k_previewCmds[] = {
    "start", "stop", "setAutoRestart", "pause", "waitLevel", "setDelay", "none", "raytrace", "rasterize",
    "setWeight", "render", "restart", "flayer", "iterativeWaitLevel", "on", "raycast", "setAnimMode",
    "pauseSignal", nullptr};

const char* const k_materialInitializers[] = {
    "fromMeshTag", "fromMeshTagName", nullptr};

const char* const k_shaderNodes[] = {
    "fromMeshTag", "twoSided", "toneMapFilter", "background", "extractAlpha", "environment", "chain", "dummy",
    "toneMap", "mix", "postProcess", "fromMeshTagName", "wire", "lowLevel", "visibilityFlags", "colorFilter",
    "giDesaturate", nullptr};

const char* const k_surfaceOperations[] = {
    "setFlag", "clearFlag", nullptr};

const char* const k_bitmapOp[] = {
    "plot", "copy", "show", "showZ", "showAlpha", "showDirections", "copyView", "load", "save", "process",
    "resize", "line", "circle", "fill", "clear", "flush", "showHit", "saveScript", "saveRaw", "loadRaw",
    "blit", nullptr};

const char* const k_phySkyLights[] = {
    "point", "parallel", "rectangle", "rectangleTextured", nullptr};

const char* const k_miscSharedObjects[] = {
    "physky", "physky2", "water", "ies", "physky0", nullptr};

const char* const k_miscSharedObjectOpetarions[] = {
    "waterIterate", "waterSetBounds", "waterDisturb", "flags", nullptr};

const char* const k_view[] = {
    "select", "remove", "close", "camSingleSide", "camAspect", "size", "save", "flags", "", "", "",
    "freeRenderedImage", "removeAll", "window", "offset", "rayDiff", "postProcess", "toneMapping",
    "setActive", "selectActive", "render", "camFilter", nullptr};

const char* const k_treeds[] = {
    "", "sceneLoad", nullptr};

const char* const k_meshOptions[] = {
    "diffuseModel", "overrideSurface", "surfaceFlags", "bitFlags", "overrideColor", "overrideWire",
    "illuminateModel", "ambientOcclusion", "preprocessFlags", "preprocessDuplicatePointTolerance", nullptr};

const char* const k_toneMapSet[] = {
    "", "ray", "", "edge", "", "z", nullptr};

const char* const k_renderInfosStringFormat[] = {
    "ver", "days", "hours", "mins", "secs", "time", "file", "width", "height", "centisecs", "sectime", "zorv",
    "threads", "group", "ptime", "build", "now", "prompt", "", "fileFormat", "compiler", "platform",
    "extension", "frame", "buffer", "br", "arch", "busWidth", "endian", "score", "nowStamp", "view", "dq",
    "cr", "lf", "sq", "libraryDir", "cpu", nullptr};

struct ListDef {
    const char* name;
    const char* const* names;
};

// By fixed index.
const ListDef kLists[kwListCount] = {
    {"cmd", k_cmd},
    {nullptr, k_list1},
    {"renderModes", nullptr},
    {"groupOps", nullptr},
    {"groupLinkTypes", nullptr},
    {"meshTag", nullptr},
    {"instanceTransformer", nullptr},
    {"materialAttrib", k_materialAttrib},
    {"shape", nullptr},
    {"surface", nullptr},
    {"outputFormats", nullptr},
    {"camera", k_camera},
    {"bitmaps", k_bitmaps},
    {"outputChannels", k_outputChannels},
    {"background", k_background},
    {"Texture", nullptr},
    {"mapping", nullptr},
    {"postProcessor", k_postProcessor},
    {"light", nullptr},
    {"lightOps", k_lightOps},
    {"blend", nullptr},
    {"environment", nullptr},
    {"objectSet", nullptr},
    {"aaModeOld", nullptr},
    {"aaMode", k_aaMode},
    {"pixelServer", nullptr},
    {"screenSplit", k_screenSplit},
    {"materialTexture", k_materialTexture},
    {"metatextureAttrib", nullptr},
    {"metatextureMapping", nullptr},
    {"autoPhoton", nullptr},
    {"pixelFilter", k_pixelFilter},
    {"toneMapper", k_toneMapper},
    {"ztoneMapper", nullptr},
    {"dither", nullptr},
    {nullptr, nullptr},
    {"fiberpackParams", nullptr},
    {"meshExport", nullptr},
    {"meshOperations", nullptr},
    {"meshVertexmapGrab", nullptr},
    {"infos", nullptr},
    {nullptr, k_list41},
    {nullptr, k_list42},
    {nullptr, nullptr},
    {"datatype", k_datatype},
    {"rayCast", nullptr},
    {"instanceAddAttribs", nullptr},
    {"previewCmds", k_previewCmds},
    {"octreeCmds", nullptr},
    {"shapeSelectionOps", nullptr},
    {"portalOps", nullptr},
    {"portalTypes", nullptr},
    {"openClCmds", nullptr},
    {"gpGpuCmds", nullptr},
    {"meshInitializers", nullptr},
    {"materialInitializers", k_materialInitializers},
    {"shaderNodes", k_shaderNodes},
    {"surfaceOperations", k_surfaceOperations},
    {"bitmapOp", k_bitmapOp},
    {"vertexMapTypes", nullptr},
    {"vertexMapOps", nullptr},
    {"phySkyLights", k_phySkyLights},
    {"miscSharedObjects", k_miscSharedObjects},
    {"miscSharedObjectOpetarions", k_miscSharedObjectOpetarions},
    {"net", nullptr},
    {"platform", nullptr},
    {"view", k_view},
    {"photonMap", nullptr},
    {"finalGather", nullptr},
    {"lightOptions", nullptr},
    {"lightWaveMeshOptions", nullptr},
    {"lightWave", nullptr},
    {"treeds", k_treeds},
    {"meshOptions", k_meshOptions},
    {"settings", nullptr},
    {"fileCommands", nullptr},
    {"toneMapSet", k_toneMapSet},
    {"animOperations", nullptr},
    {"animObjectAttributesSet", nullptr},
    {"memCmds", nullptr},
    {"renderInfosStringFormat", k_renderInfosStringFormat},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},};

// Registration order: the named lists, then the nameless ones.
const int32_t kRegistrationOrder[] = {
    0,  3,  4,  2,  24, 23, 30, 14, 12, 13, 20, 11, 34, 21, 36, 40, 74, 6,  75, 76, 18, 19, 7,  27, 16, 5,
    37, 38, 39, 28, 29, 10, 22, 62, 63, 31, 17, 25, 9,  8,  26, 32, 15, 33, 44, 46, 45, 47, 48, 49, 50, 51,
    52, 53, 54, 55, 56, 57, 58, 61, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 77, 78, 59, 60, 79, 80,
    1,  41, 42, 43, 82, 83, 84, 85, 86, 81};

const char* const kNoNames[] = {nullptr};

int32_t countOf(const char* const* names)
{
    int32_t n = 0;
    while (names && names[n]) ++n;
    return n;
}

}  // namespace

KeywordRegistry::KeywordRegistry() : indexes(new (std::nothrow) NameIndex[kwListCount])
{
    for (auto& l : lists) l = KeywordNames{kNoNames, 0, nullptr};
}

KeywordRegistry::~KeywordRegistry() { delete[] indexes; }

bool KeywordRegistry::build()
{
    if (built) return true;
    if (!indexes) return false;
    bool ok = true;
    for (int32_t i = 0; i < kwListCount; ++i) {
        const char* const* names = kLists[i].names ? kLists[i].names : kNoNames;
        if (!indexes[i].build(names, nullptr, kLists[i].name ? kLists[i].name : "", 1, true, false)) {
            ok = false;
            continue;
        }
        lists[i] = KeywordNames{names, countOf(names), &indexes[i]};
    }
    built = ok;
    return ok;
}

const KeywordNames* KeywordRegistry::list(int32_t index) const
{
    static const KeywordNames empty{kNoNames, 0, nullptr};
    return index >= 0 && index < kwListCount ? &lists[index] : &empty;
}

const char* KeywordRegistry::listName(int32_t index)
{
    return index >= 0 && index < kwListCount ? kLists[index].name : nullptr;
}

int64_t KeywordRegistry::idOf(int32_t index, const char* word) const
{
    const KeywordNames* l = list(index);
    if (!l->index || !word || !*word) return 0;
    return l->index->idOf(word, 0);
}

const char* KeywordRegistry::keyword(int32_t index, int64_t id) const
{
    const KeywordNames* l = list(index);
    if (id < 1 || id > l->count) return nullptr;
    const char* w = l->names[id - 1];
    return w && *w ? w : nullptr;
}

int32_t KeywordRegistry::registeredCount() const
{
    return static_cast<int32_t>(sizeof kRegistrationOrder / sizeof kRegistrationOrder[0]);
}

KeywordRegistry::Registered KeywordRegistry::registeredAt(int32_t position) const
{
    if (position < 0 || position >= registeredCount()) return Registered{nullptr, -1};
    int32_t i = kRegistrationOrder[position];
    return Registered{kLists[i].name, i};
}

const KeywordRegistry& sharedKeywordRegistry()
{
    static KeywordRegistry* registry = [] {
        KeywordRegistry* r = new (std::nothrow) KeywordRegistry();
        if (r) r->build();
        return r;
    }();
    static const KeywordRegistry fallback;
    return registry ? *registry : fallback;
}

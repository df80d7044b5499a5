// The keyword tables: the one source of truth for every fixed keyword.
// A keyword's id is its 1-based position, so an empty string keeps the
// numbering of the keywords after it; the long tables note the ids of each
// line. Lists with no keywords of their own are registered empty, so their
// indexes and names still hold.
#include "engine/script/keywordlists.h"

#include <cstring>
#include <new>

#include "core/containers.h"

namespace {

// The command and deprecated-name lists come from the one row table of the
// commands; a command's keyword sits at its number - 1, free numbers stay "".
constexpr int32_t kCommandNumbers[] = {
#define ZORV_COMMAND(number, keyword, handler, takesBlock, help) number,
#include "abi/commandrows.inc"
};
constexpr int32_t kCommandRowCount = sizeof kCommandNumbers / sizeof kCommandNumbers[0];
constexpr int32_t kLastCommand = kCommandNumbers[kCommandRowCount - 1];

// Each number once and in order: the keyword list places every keyword by
// its number, so a row out of place would silently shadow another.
constexpr bool commandRowsInOrder()
{
    for (int32_t i = 0; i < kCommandRowCount; ++i)
        if (kCommandNumbers[i] < 1 || (i > 0 && kCommandNumbers[i] <= kCommandNumbers[i - 1])) return false;
    return true;
}
static_assert(commandRowsInOrder(), "command rows in increasing number order");

// Deprecated names are placed by position: their ids must count 1, 2, 3, ...
constexpr int32_t kDeprecatedIds[] = {
#define ZORV_DEPRECATED(id, name, replacement) id,
#include "abi/commandrows.inc"
};

constexpr bool deprecatedRowsInOrder()
{
    for (int32_t i = 0; i < int32_t(sizeof kDeprecatedIds / sizeof kDeprecatedIds[0]); ++i)
        if (kDeprecatedIds[i] != i + 1) return false;
    return true;
}
static_assert(deprecatedRowsInOrder(), "deprecated-name rows numbered 1, 2, 3, ... in order");

struct CommandKeywords {
    const char* names[kLastCommand + 1];  // null-terminated
};

constexpr CommandKeywords makeCommandKeywords()
{
    CommandKeywords k{};
    for (int32_t i = 0; i < kLastCommand; ++i) k.names[i] = "";
#define ZORV_COMMAND(number, keyword, handler, takesBlock, help) k.names[(number) - 1] = keyword;
#include "abi/commandrows.inc"
    k.names[kLastCommand] = nullptr;
    return k;
}

constexpr CommandKeywords kCommandKeywords = makeCommandKeywords();
const char* const* const k_cmd = kCommandKeywords.names;

const char* const k_list1[] = {
#define ZORV_DEPRECATED(id, name, replacement) name,
#include "abi/commandrows.inc"
    nullptr};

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

const char* const k_renderModes[] = {
    "raytrace", "mlt", nullptr};

const char* const k_groupOps[] = {
    "clear", "select", "remove", "selectInstance", "attachSet", "add", "addInstance", "removeAll",
    "updateMaterials", "removeUnused", nullptr};

const char* const k_groupLinkTypes[] = {
    "group", "instance", "attachGroup", "attachInstance", nullptr};

const char* const k_meshTag[] = {
    "material", "shader", "", "smoothing", "flags", "", "displaceDepth", "displacePointUv", "displacePolyUv",
    "displaceDepthPointUv", "displaceDepthPolyUv", "clipMap", "normalPointMap", "normalPolyMap",
    "displaceMap", "directClipMap", "name", nullptr};

const char* const k_instanceTransformer[] = {
    "randomSeed", "randRotate", "randScaleX", "randScaleY", "randScaleZ", "randScale", "copyAxes",
    "normalRotate", "localAxes", "worldAxes", "copyRevAxes", "normalRandomRotate", "normalFixedRotate",
    "patternAxes", nullptr};

const char* const k_shape[] = {
    "wall", "sphere", "clipMap", "triangle", "uvTriangle", "polygon", "tube", "cone", "paraboloid",  // 1-9
    "circle", "rectangle", "ellipsoid", "and2", "or2", "sub2", "", "elipTube", "elipCone",  // 10-18
    "elipParaboloid", "fibers", "", "dQuad", "testShape", "intTriangle", "triangleSs",  // 19-25
    "uvTriangleSs", "intTriangleSs", "mandelBulb", "isoSurface", "distanceField", "qJulia",  // 26-31
    "dTriangle", "dTriangleSs", "dIntTriangle", "dIntTriangleSs", nullptr};  // 32-35

const char* const k_surface[] = {
    "diffuse", "metalic", "shaded", "default", "fromShader", "", "bump", "nrgTest", "",  // 1-9
    "energetic", "", "", "", "", "", "shSdEnergetic", "shSdSmoothEnergetic", "hybrid", "", "",  // 10-20
    "reflect", "black", "hybridRgb", "transparent", "glassTransparent2", "", "glass2",  // 21-27
    "sTransparent", "filterMetalic", "", "", "", "", "", "shadeMap", "reflectMap", "envMap",  // 28-37
    "statd", "blur2", "filter", "dSide", "stat", "color", "statReflect", "dispGlass2", "dReflect",  // 38-46
    "cosColor", "qStat", "qStatReflect", "qStatD", "qStatDReflect", "pmcShaded", "", "pmPrecached",  // 47-54
    "cShaded", "", "", "", "pmShaded", "gStat", "nrgShaded", "", "light", "pmUnfiltered",  // 55-64
    "pmLight", "fresnel", "dist2", "dist3", "", "", "cell", "sss", "gisst", "sst", "fHybrid", "",  // 65-76
    "", "", "zeroTransparent2", "", "noCC", "dist", "pmDirect", "", "pmmcShaded", "pmcmcShaded",  // 77-86
    "glassTransparentText2", "ids", "occlusionMap", "ambientOcclusion", "", "", "", "", "pmBaked",  // 87-95
    "pmbShaded", "pmbcShaded", "mltHybrid", "btHybrid", "normal", "wireNormal", "uvColors",  // 96-102
    nullptr};  // 103-102

const char* const k_outputFormats[] = {
    "bmp", "png", "tga", "hdr", "exr", "", "jpg", "tif", nullptr};

const char* const k_Texture[] = {
    "color", "bitmap", "wire", "lodBitmap", "toneMap", "fromShader", nullptr};

const char* const k_mapping[] = {
    "rect", "sphere", "tube", "triangleUvMap", nullptr};

const char* const k_light[] = {
    "point", "shape", "rangeLimiter", "fakePhotonEmitter", "spot", "group", "symbol",  // 1-7
    "pointTextured", "parallel", "rectangle", "rectangleSpot", "shadowMapPoint", "shapeTextured",  // 8-13
    "dirPoint", "fadePoint", "fade", "linear", "fadeDirPoint", "line", "adaptive", "adaptiveSpot",  // 14-21
    "phySun", "sphere", "shadowCache", "sphereTextured", "spotTextured", "parallelTextured",  // 22-27
    "rectangleTextured", "rectangleSpotTextured", "shadowMapPointTextured", "dirPointTextured",  // 28-31
    "fadePointTextured", "lineTextured", "fadeDirPointTextured", "ies", "groupImportance",  // 32-36
    "distantSphere", "background", "phySky", "ambient", "ambientTextured", "photonMultiplier",  // 37-42
    "rectangleDS", "rectangleSpotDS", "rectangleTexturedDS", "rectangleSpotTexturedDS",  // 43-46
    "shapeSurfaced", "far", nullptr};  // 47-48

const char* const k_blend[] = {
    "total", "partial", "none", "superficial", "fromShader", "", "default", nullptr};

const char* const k_environment[] = {
    "shader", "colorFade", "phySky", nullptr};

const char* const k_objectSet[] = {
    "", "", "function", "", "mesh", nullptr};

const char* const k_pixelServer[] = {
    "scanLine", "scanRow", "progressive", "random", "worm", "frost", "ripples", "flood", nullptr};

const char* const k_metatextureAttrib[] = {
    "mapping", "lod", "inputTone", "wraping", "bitmap", "worldCoords", "colorVmap", "color",
    "bitmapFilename", nullptr};

const char* const k_metatextureMapping[] = {
    "external", "uv", "rect", "sphere", "tube", "sphereDirection", "projection", "projectionDirection",
    "fishEye", "fishEyeDirection", nullptr};

const char* const k_autoPhoton[] = {
    "global", "caustics", "", "gScaleCaustics", "", "gScalePrecached", nullptr};

const char* const k_ztoneMapper[] = {
    "linear", "inverse", "log", nullptr};

const char* const k_dither[] = {
    "simple", "random", "floydSteinberg", "qRandom", nullptr};

const char* const k_fiberpackParams[] = {
    "bBoxSize", "addFiber", nullptr};

const char* const k_meshExport[] = {
    "grabVertexMap", "videoScape", "json", nullptr};

const char* const k_meshOperations[] = {
    "export", "removeDuplicates", "align", "removeUnusedTags", "autoGroup", "geometricNormalFlip",  // 1-6
    "setUvIndexShift", "saveScript", "points", "pointMeta", "polyMeta", "metaShare",  // 7-12
    "pointNormals", "polyNormals", "tagsMap", "tag", "addPolyTagName", "findQuads", "flip",  // 13-19
    "shadingNormalFlip", nullptr};  // 20-20

const char* const k_meshVertexmapGrab[] = {
    "discretizePoints", "samplePoints", "gridSamplePoints", nullptr};

const char* const k_infos[] = {
    "scene", "bitmaps", "symbols", "bitmapsExt", "vertexMaps", "", "pm", "fg", "shared", "all", "views",
    "fiberPacks", "anim", nullptr};

const char* const k_rayCast[] = {
    "camera", "z", "cameraZ", "zToHit", "hitToNormalQuick", "cameraHit", "init", nullptr};

const char* const k_instanceAddAttribs[] = {
    "clipMap", "timeShift", "light", nullptr};

const char* const k_octreeCmds[] = {
    "limits", "build", "stats", "show", "explorer", "flags", "invalidate", nullptr};

const char* const k_shapeSelectionOps[] = {
    "add", nullptr};

const char* const k_portalOps[] = {
    "lightId", "shapeSelectionId", "sShapeSelectionLight", nullptr};

const char* const k_portalTypes[] = {
    "global", "caustics", nullptr};

const char* const k_openClCmds[] = {
    "platforms", "devices", "platformInfo", "deviceInfo", nullptr};

const char* const k_gpGpuCmds[] = {
    "listAvailable", "listUsed", "clear", "useGpus", "remove", "addOpenCl", "addInternal", "addDebug", "oct",
    "useInternal", nullptr};

const char* const k_meshInitializers[] = {
    "triple", "fromVertexMap", "import", "fromAnimOb", "fromBitmap", nullptr};

const char* const k_vertexMapTypes[] = {
    "fixedSize", "grabMesh", nullptr};

const char* const k_vertexMapOps[] = {
    "show", "resize", "flush", "saveScript", nullptr};

const char* const k_net[] = {
    "server", "ftp", nullptr};

const char* const k_platform[] = {
    "options", "test", "mem", nullptr};

const char* const k_photonMap[] = {
    "causticsBuild", "causticsSearch", "globalBuildLightMap", "photonNormal", "removeUnused",  // 1-5
    "globalBuild", "globalSearch", "precachedBuild", "precachedSearch", "receivedMinHitRatio", "",  // 6-11
    "smoothPrecacheScale", "globalMultiplier", "precacheLimitdr", "lmImportance", "lmAnim",  // 12-16
    "causticsMultiplier", "precachedBlur", "causticsRrValue", "precachedCorner", "showPreview",  // 17-21
    "auto", "stats", "timePrecached", "kdBalance", "kdOptimize", "reset",  // 22-27
    "globalBuildLightMapWithCaustics", "render", "globalFlags", "causticsFlags", "precachedFlags",  // 28-32
    nullptr};  // 33-32

const char* const k_finalGather[] = {
    "gradients2", "gradients3", "gradients4", "gradReload", "gradSidethreshold", "gradients",  // 1-6
    "gradientsNeighbour", "irradianceBlurGamma", "irradianceBlur", "showSamples", "gradientsFlags",  // 7-11
    "raysNMultiplier", "irrMissingBlur", "showCornerSamples", "pixels", "rays", "timeGradients",  // 12-17
    "pmCorner", "scale", "scaleRelativeToGlobalPm", "scaleRelativeToPrecachedPm", "prerender",  // 18-22
    "reset", "render", "raysPresampled", "presample", "save", "load", nullptr};  // 23-28

const char* const k_lightOptions[] = {
    "rectangleQuality", "lemQuality", "", "lineQuality", "presample", nullptr};

const char* const k_lightWaveMeshOptions[] = {
    "", "textureSystem", "blur", "sideness", "airPolys", "baseNormalGrab", "raysLimit", "blurDoubleSide",
    "unseenByRaysAffectsGi", "reflectBlurModel", nullptr};

const char* const k_lightWave[] = {
    "areaLights", "sceneLoad", "camMode", "meshesOptions", "coneToArea", "environmentFlags",  // 1-6
    "shaderNodeBackground", "shaderNodeEnvironment", "raySamples", "bitmapLoad", "directLoader",  // 7-11
    "camCastMaps", "ignoreItemId", "ignoreItemName", "pathMode", "lightInputTone", "camBokeh",  // 12-17
    "selfInstance", "camMeshAndUv", "camDofTargetObject", "outputTo", "camStereo", "replaceLight",  // 18-23
    "instanceTemplateItem", "backgroundInputTone", "textureInputTone", "inputTone", "sceneReLoad",  // 24-28
    "commRingEvent", "invalidateScene", "controlAmbient", "controlBackground",  // 29-32
    "controlEnvironment", "itemReload", "nonPhyLightsCastsPhotons", "setGlobalHandlers", nullptr};  // 33-36

const char* const k_settings[] = {
    "bitmapPixelCompression", "energetic", "recurse", "maxRayColor", "renderMode", "outsideSize",  // 1-6
    "aRecurse", "sssOct", "sssErr", "rayDiff", "underSample", "aWeight", "imageSamplerMultiPass",  // 7-13
    "subframeRecomputeFlags", "failBitmap", "vrPrerender", "instanceOctreeWeight",  // 14-17
    "undersamplePrerender", "", "", "pixelBufOrder", "miscBufOrder", "threadMinSplit",  // 18-23
    "semaphoreFileTryDelete", "lightRaysShadowCheck", "", "instanceRecurse", "outputTo",  // 24-28
    "pixelOrder", "outputFormat", "", "", "renderInfo", "renderInfoSize", "imageSampler",  // 29-35
    "edgeDetector", "splitScreen", "dither", "buffersMask", "ditherAmplitude",  // 36-40
    "edgeDetectorGlobals", "edgeDetectorSlot", "logFile", "debug", "debugTestValue", "pixelFilter",  // 41-46
    "mipMap", "toneMapping", "previewSize", "debugExecute", nullptr};  // 47-50

const char* const k_fileCommands[] = {
    "copy", "appendString", "cat", "hexCat", "pathSlashCut", "pathRemove", "pathSkipCurrentDir", "pathShow",
    "pathAdd", "openUrl", "list", nullptr};

const char* const k_animOperations[] = {
    "setupFrame", "setFps", "reset", "renderFrame", nullptr};

const char* const k_animObjectAttributesSet[] = {
    "setParent", "typeCopy", "rename", "setStatic", "showKeys", "clearKeys", "addPositionKey",  // 1-7
    "addAxesKey", "addChannelKey", "typeMesh", "typeNull", "remove", "setActive",  // 8-13
    "typeMeshInstance", "typeInstance", "addInstanceTransformer", "clearInstanceTransformers",  // 14-17
    "addKey", "setMeshHandnessAutoFlip", "typeCopyTree", "showInfo", "invalidateGeometry",  // 18-22
    "invalidateSurfaces", "typeBackground", nullptr};  // 23-24

const char* const k_memCmds[] = {
    "flush", "stats", "markerStats", "markerSet", "show", nullptr};

struct ListDef {
    const char* name;
    const char* const* names;
};

// By fixed index.
const ListDef kLists[kwListCount] = {
    {"cmd", k_cmd},
    {nullptr, k_list1},
    {"renderModes", k_renderModes},
    {"groupOps", k_groupOps},
    {"groupLinkTypes", k_groupLinkTypes},
    {"meshTag", k_meshTag},
    {"instanceTransformer", k_instanceTransformer},
    {"materialAttrib", k_materialAttrib},
    {"shape", k_shape},
    {"surface", k_surface},
    {"outputFormats", k_outputFormats},
    {"camera", k_camera},
    {"bitmaps", k_bitmaps},
    {"outputChannels", k_outputChannels},
    {"background", k_background},
    {"Texture", k_Texture},
    {"mapping", k_mapping},
    {"postProcessor", k_postProcessor},
    {"light", k_light},
    {"lightOps", k_lightOps},
    {"blend", k_blend},
    {"environment", k_environment},
    {"objectSet", k_objectSet},
    {"aaModeOld", nullptr},  // no command reads it; kept for its name
    {"aaMode", k_aaMode},
    {"pixelServer", k_pixelServer},
    {"screenSplit", k_screenSplit},
    {"materialTexture", k_materialTexture},
    {"metatextureAttrib", k_metatextureAttrib},
    {"metatextureMapping", k_metatextureMapping},
    {"autoPhoton", k_autoPhoton},
    {"pixelFilter", k_pixelFilter},
    {"toneMapper", k_toneMapper},
    {"ztoneMapper", k_ztoneMapper},
    {"dither", k_dither},
    {nullptr, nullptr},
    {"fiberpackParams", k_fiberpackParams},
    {"meshExport", k_meshExport},
    {"meshOperations", k_meshOperations},
    {"meshVertexmapGrab", k_meshVertexmapGrab},
    {"infos", k_infos},
    {nullptr, k_list41},
    {nullptr, k_list42},
    {nullptr, nullptr},
    {"datatype", k_datatype},
    {"rayCast", k_rayCast},
    {"instanceAddAttribs", k_instanceAddAttribs},
    {"previewCmds", k_previewCmds},
    {"octreeCmds", k_octreeCmds},
    {"shapeSelectionOps", k_shapeSelectionOps},
    {"portalOps", k_portalOps},
    {"portalTypes", k_portalTypes},
    {"openClCmds", k_openClCmds},
    {"gpGpuCmds", k_gpGpuCmds},
    {"meshInitializers", k_meshInitializers},
    {"materialInitializers", k_materialInitializers},
    {"shaderNodes", k_shaderNodes},
    {"surfaceOperations", k_surfaceOperations},
    {"bitmapOp", k_bitmapOp},
    {"vertexMapTypes", k_vertexMapTypes},
    {"vertexMapOps", k_vertexMapOps},
    {"phySkyLights", k_phySkyLights},
    {"miscSharedObjects", k_miscSharedObjects},
    {"miscSharedObjectOpetarions", k_miscSharedObjectOpetarions},
    {"net", k_net},
    {"platform", k_platform},
    {"view", k_view},
    {"photonMap", k_photonMap},
    {"finalGather", k_finalGather},
    {"lightOptions", k_lightOptions},
    {"lightWaveMeshOptions", k_lightWaveMeshOptions},
    {"lightWave", k_lightWave},
    {"treeds", k_treeds},
    {"meshOptions", k_meshOptions},
    {"settings", k_settings},
    {"fileCommands", k_fileCommands},
    {"toneMapSet", k_toneMapSet},
    {"animOperations", k_animOperations},
    {"animObjectAttributesSet", k_animObjectAttributesSet},
    {"memCmds", k_memCmds},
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

int32_t KeywordRegistry::listIndex(const char* name)
{
    for (int32_t i = 0; name && i < kwListCount; ++i)
        if (kLists[i].name && std::strcmp(kLists[i].name, name) == 0) return i;
    return -1;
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
    // A static object, not a heap one: the engine library can be unloaded,
    // and its destructor then gives the indexes back.
    static KeywordRegistry registry;
    static const bool built = registry.build();
    (void)built;
    return registry;
}

/*
 Zorv script commands list implementation
  generated from Zorv
  use
   zorv -c "commandsprotos 2,3,'zcmds.cpp';"
  to regenerate
*/

#include "zcmdsimp.h"

using namespace Zorv;

// A name is identified only by its position, so adding or removing an entry shifts every later
// one. The null entries hold positions: rem is 0, echo is 4, and the two nulls after it put
// variable at 7. There is no end mark, and a loop that stops at the first null would see only five
// names. The long run of nulls from 116 to 152 places function at 153 and method, the last entry,
// at 157.
const char* Enums::cmd_strings[]={
 "rem",
 "objectAdd",
 "render",
 "end",
 "echo",
 0,
 0,
 "variable",
 "double",
 "shapeAdd",
 "lightAdd",
 "coordSys",
 "color",
 "vector",
 "shape",
 "axes",
 "exit",
 "var",
 "blend",
 "fs",
 "texture",
 "mapping",
 "surface",
 "shaderNode",
 "background",
 "surfaceOp",
 "sett",
 "pv",
 "camera",
 "z2",
 "zorv",
 0,
 "view",
 "parseMode",
 "net",
 "shadowMap",
 "environment",
 "light",
 "oct",
 "about",
 "parse",
 "delete",
 "pm",
 "lightOp",
 0,
 "fg",
 "metaTexture",
 "metaTextureSet",
 "bitmapData",
 "if",
 "interactive",
 "clear",
 "objectInfo",
 "materialSet",
 "bitmapOp",
 0,
 "lopt",
 "bitmap",
 "platform",
 "reference",
 "stop",
 0,
 0,
 "reset",
 "threads",
 "instanceLinkAdd",
 "instanceAdd",
 "shapeSelection",
 "shapeSelectionOp",
 "lw",
 "symbolsDelete",
 "rayCast",
 "postProcess",
 "groupLink",
 "openCl",
 "help",
 "commandsProtos",
 "gpGpu",
 0,
 "meshOp",
 "animObLink",
 "anim",
 "showInfo",
 "animOb",
 "group",
 "vertexMapOp",
 "vertexMap",
 "vertex2d",
 "vertex3d",
 "vertexData",
 "for",
 "include",
 0,
 "pause",
 "while",
 0,
 "tds",
 "meshesOptions",
 "mesh",
 "meshAddPoly",
 0,
 "material",
 "metaSurface",
 0,
 "shObOp",
 "shOb",
 "portalAdd",
 0,
 0,
 0,
 0,
 "string",
 "stringId",
 "displaceMap",
 "fiberPack",
 "fiberPackOp",
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 "function",
 "class",
 "return",
 "classObject",
 "method"
};

// Ten names without gaps, clear at 0 to removeUnused at 9. remove is 2 while removeAll is 7, so
// the related names are not neighbours.
const char* Enums::groupOps_strings[]={
 "clear",
 "select",
 "remove",
 "selectInstance",
 "attachSet",
 "add",
 "addInstance",
 "removeAll",
 "updateMaterials",
 "removeUnused"
};

// The plain pair comes first and the attach pair follows in the same order: group 0 and
// attachGroup 2, instance 1 and attachInstance 3.
const char* Enums::groupLinkTypes_strings[]={
 "group",
 "instance",
 "attachGroup",
 "attachInstance"
};

const char* Enums::renderModes_strings[]={
 "raytrace",
 "mlt"
};

// The total variants do not follow their plain forms at a fixed distance: uniform is 1 and
// totalUniform 3, but rotUniform is 7 and totalRotUniform 8.
const char* Enums::aaMode_strings[]={
 "none",
 "uniform",
 "qmcAdaptive",
 "totalUniform",
 "totalQmcAdaptive",
 "totalQmc",
 "totalRandom",
 "rotUniform",
 "totalRotUniform",
 "totalMbRandom"
};

// Holds no names, so not even index 0 can be read here.
const char* Enums::aaModeOld_strings[]={
};

// Nulls at 2 and 4 keep gScaleCaustics at 3 and gScalePrecached at 5. Closing the gaps would move
// them to 2 and 3.
const char* Enums::autoPhoton_strings[]={
 "global",
 "caustics",
 0,
 "gScaleCaustics",
 0,
 "gScalePrecached"
};

// Twelve positions with eight names. The nulls are at 3, 6, 7 and 10, which puts sphereMap at 4,
// phySky at 8 and directionsMap at 11.
const char* Enums::background_strings[]={
 "color",
 "sky",
 "shader",
 0,
 "sphereMap",
 "fishEyeMap",
 0,
 0,
 "phySky",
 "phySkyEnv",
 0,
 "directionsMap"
};

// copy is 7 and copyView 10 here, but 1 and 6 in bitmapOp_strings, so a position from one table
// must not be used with the other.
const char* Enums::bitmaps_strings[]={
 "load",
 "charGray",
 "charRgba",
 "floatGray",
 "floatRgb",
 "floatRgba",
 "compress",
 "copy",
 "alphaMap",
 "bumpMap",
 "copyView",
 "bitPlane"
};

// The first nine names are packed, rgb at 0 to caus at 8. From refl at 10 to norm at 22 only even
// positions have a name. Nine more nulls, 23 to 31, put rgba at 32 and preview at 33.
const char* Enums::outputChannels_strings[]={
 "rgb",
 "alph",
 "txtr",
 "zbuf",
 "dire",
 "shdn",
 "indi",
 "posi",
 "caus",
 0,
 "refl",
 0,
 "refr",
 0,
 "lumi",
 0,
 "othr",
 0,
 "sfid",
 0,
 "obid",
 0,
 "norm",
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 0,
 "rgba",
 "preview"
};

// The null at 5 keeps default at 6. none is 2 in this table, so 0 does not stand for none but for
// total.
const char* Enums::blend_strings[]={
 "total",
 "partial",
 "none",
 "superficial",
 "fromShader",
 0,
 "default"
};

// No gaps: perspective is 0 and picture 13. parallel at 6 and parallelExt at 8 have stereo between
// them.
const char* Enums::camera_strings[]={
 "perspective",
 "sphere",
 "lens1",
 "lens2",
 "mesh",
 "fishEye",
 "parallel",
 "stereo",
 "parallelExt",
 "castMaps",
 "move",
 "rotate",
 "shift",
 "picture"
};

const char* Enums::dither_strings[]={
 "simple",
 "random",
 "floydSteinberg",
 "qRandom"
};

const char* Enums::environment_strings[]={
 "shader",
 "colorFade",
 "phySky"
};

const char* Enums::fiberpackParams_strings[]={
 "bBoxSize",
 "addFiber"
};

// The null at 5 separates vertexMaps at 4 from pm at 6. The name all is an ordinary entry at 9,
// with three more names after it.
const char* Enums::infos_strings[]={
 "scene",
 "bitmaps",
 "symbols",
 "bitmapsExt",
 "vertexMaps",
 0,
 "pm",
 "fg",
 "shared",
 "all",
 "views",
 "fiberPacks",
 "anim"
};

// Fifty positions, five of them null: 18, 19, 25, 30 and 31. They keep pixelBufOrder at 20,
// instanceRecurse at 26 and renderInfo at 32. A new name put into a gap leaves the others in
// place, while one inserted between two names moves everything after it.
const char* Enums::settings_strings[]={
 "bitmapPixelCompression",
 "energetic",
 "recurse",
 "maxRayColor",
 "renderMode",
 "outsideSize",
 "aRecurse",
 "sssOct",
 "sssErr",
 "rayDiff",
 "underSample",
 "aWeight",
 "imageSamplerMultiPass",
 "subframeRecomputeFlags",
 "failBitmap",
 "vrPrerender",
 "instanceOctreeWeight",
 "undersamplePrerender",
 0,
 0,
 "pixelBufOrder",
 "miscBufOrder",
 "threadMinSplit",
 "semaphoreFileTryDelete",
 "lightRaysShadowCheck",
 0,
 "instanceRecurse",
 "outputTo",
 "pixelOrder",
 "outputFormat",
 0,
 0,
 "renderInfo",
 "renderInfoSize",
 "imageSampler",
 "edgeDetector",
 "splitScreen",
 "dither",
 "buffersMask",
 "ditherAmplitude",
 "edgeDetectorGlobals",
 "edgeDetectorSlot",
 "logFile",
 "debug",
 "debugTestValue",
 "pixelFilter",
 "mipMap",
 "toneMapping",
 "previewSize",
 "debugExecute"
};

// The axes names are scattered: copyAxes is 6, localAxes 8, worldAxes 9, copyRevAxes 10 and
// patternAxes 13. A range test on positions would not select them.
const char* Enums::instanceTransformer_strings[]={
 "randomSeed",
 "randRotate",
 "randScaleX",
 "randScaleY",
 "randScaleZ",
 "randScale",
 "copyAxes",
 "normalRotate",
 "localAxes",
 "worldAxes",
 "copyRevAxes",
 "normalRandomRotate",
 "normalFixedRotate",
 "patternAxes"
};

const char* Enums::fileCommands_strings[]={
 "copy",
 "appendString",
 "cat",
 "hexCat",
 "pathSlashCut",
 "pathRemove",
 "pathSkipCurrentDir",
 "pathShow",
 "pathAdd",
 "openUrl",
 "list"
};

// Only the odd positions have names: ray 1, edge 3 and z 5. Entry 0 is null, so a zero value has
// no name here.
const char* Enums::toneMapSet_strings[]={
 0,
 "ray",
 0,
 "edge",
 0,
 "z"
};

// Forty-eight names without gaps, point at 0 to far at 47. A textured form has no fixed distance
// from its plain one: point is 0 and pointTextured 7, spot is 4 and spotTextured 25, rectangle is
// 9 and rectangleTextured 27. One cannot be computed from the other.
const char* Enums::light_strings[]={
 "point",
 "shape",
 "rangeLimiter",
 "fakePhotonEmitter",
 "spot",
 "group",
 "symbol",
 "pointTextured",
 "parallel",
 "rectangle",
 "rectangleSpot",
 "shadowMapPoint",
 "shapeTextured",
 "dirPoint",
 "fadePoint",
 "fade",
 "linear",
 "fadeDirPoint",
 "line",
 "adaptive",
 "adaptiveSpot",
 "phySun",
 "sphere",
 "shadowCache",
 "sphereTextured",
 "spotTextured",
 "parallelTextured",
 "rectangleTextured",
 "rectangleSpotTextured",
 "shadowMapPointTextured",
 "dirPointTextured",
 "fadePointTextured",
 "lineTextured",
 "fadeDirPointTextured",
 "ies",
 "groupImportance",
 "distantSphere",
 "background",
 "phySky",
 "ambient",
 "ambientTextured",
 "photonMultiplier",
 "rectangleDS",
 "rectangleSpotDS",
 "rectangleTexturedDS",
 "rectangleSpotTexturedDS",
 "shapeSurfaced",
 "far"
};

const char* Enums::lightOps_strings[]={
 "shadow",
 "lobeWeighting"
};

// Nulls at 1, 11 to 13, 30 and 31 keep light at 2, transparency at 14 and ambientOcclusionDistance
// at 32. The last name, reflectionFilter, is at 34.
const char* Enums::materialAttrib_strings[]={
 "diffuse",
 0,
 "light",
 "fresnel",
 "translucency",
 "diffuseRoughness",
 "ior",
 "bumpDepth",
 "forceColor",
 "lightGroup",
 "color",
 0,
 0,
 0,
 "transparency",
 "edgeDetectSlot",
 "diffuseModel",
 "reflection",
 "reflectionBlur",
 "refractionBlur",
 "blurRays",
 "blurMaxRays",
 "blurTolerance",
 "flags",
 "specularity",
 "glossiness",
 "reflectionBlurLights",
 "transparencyAffects",
 "backSideFlags",
 "ambientOcclusionColor",
 0,
 0,
 "ambientOcclusionDistance",
 "texture",
 "reflectionFilter"
};

// Shares words with materialAttrib_strings but not positions: color is 0 here and 10 there,
// diffuse is 1 here and 0 there.
const char* Enums::materialTexture_strings[]={
 "color",
 "diffuse",
 "translucency",
 "transparency",
 "light",
 "reflection",
 "specularity",
 "bump",
 "normal"
};

// The first three words also occur in metatextureMapping_strings, two places later: rect is 0 here
// and 2 there.
const char* Enums::mapping_strings[]={
 "rect",
 "sphere",
 "tube",
 "triangleUvMap"
};

// Nulls at 2 and 5 keep smoothing at 3 and displaceDepth at 6. In the displace names the point
// form comes directly before the polygon form, as with displacePointUv at 7 and displacePolyUv at
// 8.
const char* Enums::meshTag_strings[]={
 "material",
 "shader",
 0,
 "smoothing",
 "flags",
 0,
 "displaceDepth",
 "displacePointUv",
 "displacePolyUv",
 "displaceDepthPointUv",
 "displaceDepthPolyUv",
 "clipMap",
 "normalPointMap",
 "normalPolyMap",
 "displaceMap",
 "directClipMap",
 "name"
};

const char* Enums::meshExport_strings[]={
 "grabVertexMap",
 "videoScape",
 "json"
};

// Twenty names without gaps. The two normal flips are far apart, geometricNormalFlip at 5 and
// shadingNormalFlip at 19, with the plain flip at 18.
const char* Enums::meshOperations_strings[]={
 "export",
 "removeDuplicates",
 "align",
 "removeUnusedTags",
 "autoGroup",
 "geometricNormalFlip",
 "setUvIndexShift",
 "saveScript",
 "points",
 "pointMeta",
 "polyMeta",
 "metaShare",
 "pointNormals",
 "polyNormals",
 "tagsMap",
 "tag",
 "addPolyTagName",
 "findQuads",
 "flip",
 "shadingNormalFlip"
};

const char* Enums::meshVertexmapGrab_strings[]={
 "discretizePoints",
 "samplePoints",
 "gridSamplePoints"
};

// bitmap at 4 and bitmapFilename at 8 are separate entries, so a comparison by prefix would
// confuse them. The same goes for color at 7 and colorVmap at 6.
const char* Enums::metatextureAttrib_strings[]={
 "mapping",
 "lod",
 "inputTone",
 "wraping",
 "bitmap",
 "worldCoords",
 "colorVmap",
 "color",
 "bitmapFilename"
};

// From sphereDirection at 5 onward, not every direction form follows its base: sphere is 3 with
// tube between, while projection and fishEye are directly followed by theirs.
const char* Enums::metatextureMapping_strings[]={
 "external",
 "uv",
 "rect",
 "sphere",
 "tube",
 "sphereDirection",
 "projection",
 "projectionDirection",
 "fishEye",
 "fishEyeDirection"
};

// The null at 5 keeps jpg at 6 and tif at 7.
const char* Enums::outputFormats_strings[]={
 "bmp",
 "png",
 "tga",
 "hdr",
 "exr",
 0,
 "jpg",
 "tif"
};

// Only positions 2 and 4 have names. The table starts with two nulls, so its first entry cannot
// serve as a default name.
const char* Enums::objectSet_strings[]={
 0,
 0,
 "function",
 0,
 "mesh"
};

// The digit in a name is not its position: physky2 is at 1 and physky0 at 4.
const char* Enums::miscSharedObjects_strings[]={
 "physky",
 "physky2",
 "water",
 "ies",
 "physky0"
};

const char* Enums::miscSharedObjectOpetarions_strings[]={
 "waterIterate",
 "waterSetBounds",
 "waterDisturb",
 "flags"
};

const char* Enums::pixelFilter_strings[]={
 "box",
 "cone",
 "lanczos",
 "mitchell",
 "spline",
 "catmull",
 "cubic",
 "quadric"
};

// Nulls at 6 and 16 keep gBlur at 7 and saveNormal at 17. The save names are not together: saveZ
// is 13, saveNormal 17 and saveImage 18.
const char* Enums::postProcessor_strings[]={
 "filter",
 "shader",
 "add",
 "dof",
 "glow",
 "erode",
 0,
 "gBlur",
 "autoExp",
 "mult",
 "gamma",
 "desaturate",
 "histogramFix",
 "saveZ",
 "bitmapOverlay",
 "ca",
 0,
 "saveNormal",
 "saveImage",
 "stereogram",
 "trimAlpha",
 "erodeAlpha",
 "setDirectionsMapFormat"
};

const char* Enums::pixelServer_strings[]={
 "scanLine",
 "scanRow",
 "progressive",
 "random",
 "worm",
 "frost",
 "ripples",
 "flood"
};

// The table with the most gaps after the command list: 102 positions, diffuse at 0 to uvColors at
// 101. Runs of five nulls at 10 to 14 and 29 to 33 keep shSdEnergetic at 15 and shadeMap at 34.
// Names differing only in a suffix, such as stat at 41 and statd at 37, are distinct entries.
const char* Enums::surface_strings[]={
 "diffuse",
 "metalic",
 "shaded",
 "default",
 "fromShader",
 0,
 "bump",
 "nrgTest",
 0,
 "energetic",
 0,
 0,
 0,
 0,
 0,
 "shSdEnergetic",
 "shSdSmoothEnergetic",
 "hybrid",
 0,
 0,
 "reflect",
 "black",
 "hybridRgb",
 "transparent",
 "glassTransparent2",
 0,
 "glass2",
 "sTransparent",
 "filterMetalic",
 0,
 0,
 0,
 0,
 0,
 "shadeMap",
 "reflectMap",
 "envMap",
 "statd",
 "blur2",
 "filter",
 "dSide",
 "stat",
 "color",
 "statReflect",
 "dispGlass2",
 "dReflect",
 "cosColor",
 "qStat",
 "qStatReflect",
 "qStatD",
 "qStatDReflect",
 "pmcShaded",
 0,
 "pmPrecached",
 "cShaded",
 0,
 0,
 0,
 "pmShaded",
 "gStat",
 "nrgShaded",
 0,
 "light",
 "pmUnfiltered",
 "pmLight",
 "fresnel",
 "dist2",
 "dist3",
 0,
 0,
 "cell",
 "sss",
 "gisst",
 "sst",
 "fHybrid",
 0,
 0,
 0,
 "zeroTransparent2",
 0,
 "noCC",
 "dist",
 "pmDirect",
 0,
 "pmmcShaded",
 "pmcmcShaded",
 "glassTransparentText2",
 "ids",
 "occlusionMap",
 "ambientOcclusion",
 0,
 0,
 0,
 0,
 "pmBaked",
 "pmbShaded",
 "pmbcShaded",
 "mltHybrid",
 "btHybrid",
 "normal",
 "wireNormal",
 "uvColors"
};

// Nulls at 15 and 20 keep elipTube at 16 and dQuad at 21. The Ss forms have no common distance
// from their plain ones: triangle is 3 and triangleSs 24, intTriangle is 23 and intTriangleSs 26,
// dTriangle is 31 and dTriangleSs 32.
const char* Enums::shape_strings[]={
 "wall",
 "sphere",
 "clipMap",
 "triangle",
 "uvTriangle",
 "polygon",
 "tube",
 "cone",
 "paraboloid",
 "circle",
 "rectangle",
 "ellipsoid",
 "and2",
 "or2",
 "sub2",
 0,
 "elipTube",
 "elipCone",
 "elipParaboloid",
 "fibers",
 0,
 "dQuad",
 "testShape",
 "intTriangle",
 "triangleSs",
 "uvTriangleSs",
 "intTriangleSs",
 "mandelBulb",
 "isoSurface",
 "distanceField",
 "qJulia",
 "dTriangle",
 "dTriangleSs",
 "dIntTriangle",
 "dIntTriangleSs"
};

// none comes last, at 4, and auto is 0, so a zeroed value would index auto.
const char* Enums::screenSplit_strings[]={
 "auto",
 "parts",
 "size",
 "betterAuto",
 "none"
};

// Nulls at 7 and 8 keep desaturate at 9. The v forms sit two places after gamma and exponential (1
// and 3, 2 and 4) but directly after limitDr and gammaAlpha (5 and 6, 11 and 12).
const char* Enums::toneMapper_strings[]={
 "linear",
 "gamma",
 "exponential",
 "vGamma",
 "vExponential",
 "limitDr",
 "vLimitDr",
 0,
 0,
 "desaturate",
 "reverse",
 "gammaAlpha",
 "vGammaAlpha"
};

// fromShader is 5 here but 4 in both blend_strings and surface_strings.
const char* Enums::Texture_strings[]={
 "color",
 "bitmap",
 "wire",
 "lodBitmap",
 "toneMap",
 "fromShader"
};

const char* Enums::ztoneMapper_strings[]={
 "linear",
 "inverse",
 "log"
};

// Each of these words is also in cmd_strings at another position: variable is 0 here and 7 there,
// string is 5 here and 111 there.
const char* Enums::datatype_strings[]={
 "variable",
 "var",
 "double",
 "vector",
 "axes",
 "string",
 "reference"
};

const char* Enums::instanceAddAttribs_strings[]={
 "clipMap",
 "timeShift",
 "light"
};

const char* Enums::rayCast_strings[]={
 "camera",
 "z",
 "cameraZ",
 "zToHit",
 "hitToNormalQuick",
 "cameraHit",
 "init"
};

// none is at 6, in the middle of the table, and 0 is start. A zeroed value therefore does not
// index none.
const char* Enums::previewCmds_strings[]={
 "start",
 "stop",
 "setAutoRestart",
 "pause",
 "waitLevel",
 "setDelay",
 "none",
 "raytrace",
 "rasterize",
 "setWeight",
 "render",
 "restart",
 "flayer",
 "iterativeWaitLevel",
 "on",
 "raycast",
 "setAnimMode",
 "pauseSignal"
};

const char* Enums::octreeCmds_strings[]={
 "limits",
 "build",
 "stats",
 "show",
 "explorer",
 "flags",
 "invalidate"
};

const char* Enums::shapeSelectionOps_strings[]={
 "add"
};

const char* Enums::portalOps_strings[]={
 "lightId",
 "shapeSelectionId",
 "sShapeSelectionLight"
};

// These two names have the same positions, 0 and 1, as in autoPhoton_strings, which goes on with
// further entries.
const char* Enums::portalTypes_strings[]={
 "global",
 "caustics"
};

const char* Enums::openClCmds_strings[]={
 "platforms",
 "devices",
 "platformInfo",
 "deviceInfo"
};

// clear at 2 and remove at 4 are separate entries, as are addInternal at 6 and useInternal at 9.
const char* Enums::gpGpuCmds_strings[]={
 "listAvailable",
 "listUsed",
 "clear",
 "useGpus",
 "remove",
 "addOpenCl",
 "addInternal",
 "addDebug",
 "oct",
 "useInternal"
};

const char* Enums::meshInitializers_strings[]={
 "triple",
 "fromVertexMap",
 "import",
 "fromAnimOb",
 "fromBitmap"
};

// fromMeshTag is 0 here and in shaderNodes_strings, but fromMeshTagName is 1 here and 11 there.
// Agreement on the first name does not make the tables interchangeable.
const char* Enums::materialInitializers_strings[]={
 "fromMeshTag",
 "fromMeshTagName"
};

const char* Enums::shaderNodes_strings[]={
 "fromMeshTag",
 "twoSided",
 "toneMapFilter",
 "background",
 "extractAlpha",
 "environment",
 "chain",
 "dummy",
 "toneMap",
 "mix",
 "postProcess",
 "fromMeshTagName",
 "wire",
 "lowLevel",
 "visibilityFlags",
 "colorFilter",
 "giDesaturate"
};

const char* Enums::surfaceOperations_strings[]={
 "setFlag",
 "clearFlag"
};

// Twenty-one names without gaps, plot at 0 to blit at 20. load is 7 and loadRaw 19, while
// bitmaps_strings has its own load at 0.
const char* Enums::bitmapOp_strings[]={
 "plot",
 "copy",
 "show",
 "showZ",
 "showAlpha",
 "showDirections",
 "copyView",
 "load",
 "save",
 "process",
 "resize",
 "line",
 "circle",
 "fill",
 "clear",
 "flush",
 "showHit",
 "saveScript",
 "saveRaw",
 "loadRaw",
 "blit"
};

// All four words are in light_strings too, where they are at 0, 8, 9 and 27 instead of 0 to 3.
const char* Enums::phySkyLights_strings[]={
 "point",
 "parallel",
 "rectangle",
 "rectangleTextured"
};

const char* Enums::net_strings[]={
 "server",
 "ftp"
};

const char* Enums::platform_strings[]={
 "options",
 "test",
 "mem"
};

// Three nulls, 8 to 10, keep freeRenderedImage at 11. remove is 1 and removeAll 12, on different
// sides of that gap.
const char* Enums::view_strings[]={
 "select",
 "remove",
 "close",
 "camSingleSide",
 "camAspect",
 "size",
 "save",
 "flags",
 0,
 0,
 0,
 "freeRenderedImage",
 "removeAll",
 "window",
 "offset",
 "rayDiff",
 "postProcess",
 "toneMapping",
 "setActive",
 "selectActive",
 "render",
 "camFilter"
};

// The single null at 10 keeps smoothPrecacheScale at 11 and every later name up to precachedFlags
// at 31. globalBuildLightMap at 2 is a prefix of globalBuildLightMapWithCaustics at 27, so names
// need a full comparison.
const char* Enums::photonMap_strings[]={
 "causticsBuild",
 "causticsSearch",
 "globalBuildLightMap",
 "photonNormal",
 "removeUnused",
 "globalBuild",
 "globalSearch",
 "precachedBuild",
 "precachedSearch",
 "receivedMinHitRatio",
 0,
 "smoothPrecacheScale",
 "globalMultiplier",
 "precacheLimitdr",
 "lmImportance",
 "lmAnim",
 "causticsMultiplier",
 "precachedBlur",
 "causticsRrValue",
 "precachedCorner",
 "showPreview",
 "auto",
 "stats",
 "timePrecached",
 "kdBalance",
 "kdOptimize",
 "reset",
 "globalBuildLightMapWithCaustics",
 "render",
 "globalFlags",
 "causticsFlags",
 "precachedFlags"
};

// The digits are part of the names: gradients2 is at 0, gradients3 at 1 and gradients4 at 2, while
// plain gradients is at 5.
const char* Enums::finalGather_strings[]={
 "gradients2",
 "gradients3",
 "gradients4",
 "gradReload",
 "gradSidethreshold",
 "gradients",
 "gradientsNeighbour",
 "irradianceBlurGamma",
 "irradianceBlur",
 "showSamples",
 "gradientsFlags",
 "raysNMultiplier",
 "irrMissingBlur",
 "showCornerSamples",
 "pixels",
 "rays",
 "timeGradients",
 "pmCorner",
 "scale",
 "scaleRelativeToGlobalPm",
 "scaleRelativeToPrecachedPm",
 "prerender",
 "reset",
 "render",
 "raysPresampled",
 "presample",
 "save",
 "load"
};

// The null at 2 keeps lineQuality at 3 and presample at 4.
const char* Enums::lightOptions_strings[]={
 "rectangleQuality",
 "lemQuality",
 0,
 "lineQuality",
 "presample"
};

// Starts with a null, so the first name, textureSystem, is at 1 and the tenth position holds the
// ninth name.
const char* Enums::lightWaveMeshOptions_strings[]={
 0,
 "textureSystem",
 "blur",
 "sideness",
 "airPolys",
 "baseNormalGrab",
 "raysLimit",
 "blurDoubleSide",
 "unseenByRaysAffectsGi",
 "reflectBlurModel"
};

// Thirty-six names without gaps. sceneLoad is 1 and sceneReLoad 27, and the capital L in the
// second is part of the word.
const char* Enums::lightWave_strings[]={
 "areaLights",
 "sceneLoad",
 "camMode",
 "meshesOptions",
 "coneToArea",
 "environmentFlags",
 "shaderNodeBackground",
 "shaderNodeEnvironment",
 "raySamples",
 "bitmapLoad",
 "directLoader",
 "camCastMaps",
 "ignoreItemId",
 "ignoreItemName",
 "pathMode",
 "lightInputTone",
 "camBokeh",
 "selfInstance",
 "camMeshAndUv",
 "camDofTargetObject",
 "outputTo",
 "camStereo",
 "replaceLight",
 "instanceTemplateItem",
 "backgroundInputTone",
 "textureInputTone",
 "inputTone",
 "sceneReLoad",
 "commRingEvent",
 "invalidateScene",
 "controlAmbient",
 "controlBackground",
 "controlEnvironment",
 "itemReload",
 "nonPhyLightsCastsPhotons",
 "setGlobalHandlers"
};

// The leading null puts sceneLoad at 1, the position it also has in lightWave_strings.
const char* Enums::treeds_strings[]={
 0,
 "sceneLoad"
};

const char* Enums::meshOptions_strings[]={
 "diffuseModel",
 "overrideSurface",
 "surfaceFlags",
 "bitFlags",
 "overrideColor",
 "overrideWire",
 "illuminateModel",
 "ambientOcclusion",
 "preprocessFlags",
 "preprocessDuplicatePointTolerance"
};

const char* Enums::animOperations_strings[]={
 "setupFrame",
 "setFps",
 "reset",
 "renderFrame"
};

// The type names are spread over the table, at 1, 9, 10, 13, 14, 19 and 23, so membership cannot
// be tested with a range.
const char* Enums::animObjectAttributesSet_strings[]={
 "setParent",
 "typeCopy",
 "rename",
 "setStatic",
 "showKeys",
 "clearKeys",
 "addPositionKey",
 "addAxesKey",
 "addChannelKey",
 "typeMesh",
 "typeNull",
 "remove",
 "setActive",
 "typeMeshInstance",
 "typeInstance",
 "addInstanceTransformer",
 "clearInstanceTransformers",
 "addKey",
 "setMeshHandnessAutoFlip",
 "typeCopyTree",
 "showInfo",
 "invalidateGeometry",
 "invalidateSurfaces",
 "typeBackground"
};

const char* Enums::vertexMapTypes_strings[]={
 "fixedSize",
 "grabMesh"
};

const char* Enums::vertexMapOps_strings[]={
 "show",
 "resize",
 "flush",
 "saveScript"
};

// flush and show also appear in vertexMapOps_strings with their places nearly swapped: flush is 0
// here and 2 there, show is 4 here and 0 there.
const char* Enums::memCmds_strings[]={
 "flush",
 "stats",
 "markerStats",
 "markerSet",
 "show"
};

// The null at 18 keeps fileFormat at 19 and the names after it, up to cpu at 37. Close names are
// separate entries: time is 5, sectime 10, ptime 14 and timeless forms such as now and nowStamp
// are 16 and 30.
const char* Enums::renderInfosStringFormat_strings[]={
 "ver",
 "days",
 "hours",
 "mins",
 "secs",
 "time",
 "file",
 "width",
 "height",
 "centisecs",
 "sectime",
 "zorv",
 "threads",
 "group",
 "ptime",
 "build",
 "now",
 "prompt",
 0,
 "fileFormat",
 "compiler",
 "platform",
 "extension",
 "frame",
 "buffer",
 "br",
 "arch",
 "busWidth",
 "endian",
 "score",
 "nowStamp",
 "view",
 "dq",
 "cr",
 "lf",
 "sq",
 "libraryDir",
 "cpu"
};

// Appends to the left operand itself and returns that same buffer, so unlike ordinary addition it
// changes b. Returning the reference lets appends be chained, and they run from left to right in
// the order written. addEnum gets the code and its text together. The static type of c chooses the
// overload, so a value must keep its own enum type until it is appended.
CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::cmd_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::groupOps_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::groupLinkTypes_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::renderModes_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::aaMode_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

// aaModeOld_strings has no entries, but the type has an overload like the others, so code using it
// still compiles.
CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::aaModeOld_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::autoPhoton_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::background_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

// bitmaps_code and bitmapOp_code have separate overloads because their tables share words at
// different positions, such as load at 0 and at 7.
CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::bitmaps_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::outputChannels_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::blend_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::camera_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::dither_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::environment_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::fiberpackParams_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::infos_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::settings_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::instanceTransformer_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::fileCommands_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::toneMapSet_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::light_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::lightOps_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

// Kept apart from the materialTexture_code overload, whose table also has color and diffuse but at
// other positions.
CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::materialAttrib_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::materialTexture_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::mapping_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::meshTag_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::meshExport_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::meshOperations_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::meshVertexmapGrab_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::metatextureAttrib_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::metatextureMapping_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::outputFormats_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::objectSet_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::miscSharedObjects_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::miscSharedObjectOpetarions_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::pixelFilter_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::postProcessor_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::pixelServer_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

// The buffer receives whatever toString gives for c. surface_strings has many null entries, so the
// range 0 to 101 alone does not prove that a value has a name.
CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::surface_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::shape_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::screenSplit_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::toneMapper_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::Texture_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::ztoneMapper_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

// Some data type words are command words as well. Passing a cmd_code for one of them selects the
// first overload instead of this one, with the same word but possibly another number.
CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::datatype_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::instanceAddAttribs_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::rayCast_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::previewCmds_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::octreeCmds_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::shapeSelectionOps_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::portalOps_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::portalTypes_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::openClCmds_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::gpGpuCmds_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::meshInitializers_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::materialInitializers_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::shaderNodes_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::surfaceOperations_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::bitmapOp_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::phySkyLights_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::net_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::platform_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::view_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::photonMap_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::finalGather_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::lightOptions_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::lightWaveMeshOptions_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

// Sub-commands are appended after the command they belong to by chaining, since each call adds
// just one code and knows nothing of what is already in the buffer.
CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::lightWave_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::treeds_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::meshOptions_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::animOperations_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::animObjectAttributesSet_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::vertexMapTypes_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::vertexMapOps_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::memCmds_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}

// A new enum type needs the same three parts as those above: a table, a toString for its type and
// an overload of this shape.
CommandBuffer& Zorv::operator+(CommandBuffer& b,Enums::renderInfosStringFormat_code c){
 b.addEnum(c,Enums::toString(c));
 return b;
}


// What the previous-version importer's source files share: the command codes
// they convert, the sub-keyword lists they read and the instance look-ups.
// Private to the importer (z2script*.cpp).
#pragma once

#include <cstdint>

struct RenderSettings;
class Scene;
class ZorvScriptParser;

namespace z2 {

// Command codes that the converter handles (1-based positions in the name list).
enum Z2Code : int32_t {
    zRem = 1, zEnd = 4, zEcho = 5, zEval = 7, zVariable = 8, zLight = 11, zVector = 14, zAxes = 16,
    zEyeAxes = 17, zHpbAxes = 18, zBitmap = 20, zMapping = 22, zBackground = 25, zCamera = 29, zOutputTo = 31,
    zRecurse = 33, zLightDefine = 38, zObjectSet = 40, zCausticsPm = 43, zOutsideSize = 45, zGradients2 = 46,
    zPmCorner = 48, zAxesMult = 49, zVar = 51, zFloatMap = 52, zOutputFormat = 54, zGradients3 = 55,
    zAmbient = 56, zSquarePlanar = 57, zPlanar = 58, zGradients4 = 61, zRemGlobalPm = 64, zPrerender = 69,
    zPostProcess = 73, zGradReload = 76, zGradSideThreshold = 77, zUndersample = 80, zGradients = 86,
    zSquareLights = 87, zLimitDr = 88, zLinAdaptive = 90, zInclude = 92, z3dsImport = 97, zMaterial = 102,
    zAutoPhotons = 109, zToneMapper = 111, zRenderInfo = 121, zAbout = 122, zGlobalLm = 124,
    zPrecachedPm = 125, zImageSampler = 126, zEdgeDetector = 127, zPixelFilter = 128, zIrradianceRays = 129,
    zGlobalMultiplier = 142, zCausticsMultiplier = 147, zThreads = 149, zIrradiancePixels = 151,
    zPrecachedBlur = 152, zUseMultiPass = 156, zGradientsNeighbour = 161, zIrradianceBlurGamma = 168,
    zIrradianceBlur = 169, zGradientsFlags = 172, zNeedBuffers = 177, zIrrMissingBlur = 178, zVertexMap = 183,
    zVertexData = 184, zInputToneMapper = 202, zShowPhotons = 215, zPhySky = 224, zSunDir = 225,
    zPhySkySolidAngle = 233, zToneMapDefine = 238, zMeshPoints = 241, zMeshPointNormals = 242,
    zMeshAddPoly = 243, zMeshTag = 244, zMeshPolyNormals = 245, zMeshAddPolyGroup = 246, zImportanceGamma = 247,
    zMeshUvIndexShift = 252, zMetaTexture = 257, zMetaSurface = 258, zEdgeGlobals = 267, zEdgeSlot = 268,
    zClear = 269, zMeshGroupAdd = 270, zPhySky2 = 297
};

// Sub-keyword lists (null-terminated; empty entries never match).
extern const char* const k_z2SurfaceAttributes[];
extern const char* const k_z2LightModels[];
extern const char* const k_z2BackgroundModels[];
extern const char* const k_z2PostProcessors[];
extern const char* const k_z2TextureChannels[];
extern const char* const k_z2ToneMappers[];
extern const char* const k_z2CameraTypes[];
extern const char* const k_z2MappingTypes[];
extern const char* const k_z2ObjectSets[];
extern const char* const k_z2AutoPhotons[];
extern const char* const k_z2SamplerModes[];
extern const char* const k_z2OutputFormats[];
extern const char* const k_z2PixelFilters[];

// The parser's instance settings; null without an instance (its scene: sceneOf).
RenderSettings* settingsOf(ZorvScriptParser& parser);

}  // namespace z2

// The previous-version rows that write render settings: output, render
// info, sampler, filter and thread rows, the photon preview, the photon-map,
// final-gather, light-quality and edge-detector rows. Each writes the fields
// the current keyword of the same meaning writes (the mapping is listed
// beside each case).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "commands/cmd_render.h"
#include "commands/cmd_gi.h"
#include "commands/cmd_meshoptions.h"
#include "commands/qualityreaders.h"
#include "commands/z2script.h"
#include "commands/z2script_codes.h"
#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "engine/script/parserinterface.h"
#include "engine/script/scriptparser.h"
#include "engine/script/symboltable.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "image/imageio.h"
#include "render/edgedetect.h"
#include "render/gipasses.h"
#include "render/scene.h"

using namespace z2;

namespace {

// Whole numbers saturate; NaN reads as 0.
int32_t whole(double d)
{
    if (!(d > -2147483648.0)) return d == d ? INT32_MIN : int32_t(0);
    return d >= 2147483647.0 ? INT32_MAX : int32_t(d);
}

}  // namespace

bool Z2ScriptImporter::numberFollows()
{
    ParserInterface* r = parser.currentReader();
    if (!r || !parser.isOk()) return false;
    const char* c = r->cursor();
    auto blanks = [&] {
        while (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\f') ++c;
    };
    blanks();
    if (*c == ',') {
        ++c;
        blanks();
    }
    if (blockEnd && c >= blockEnd) return false;
    return (*c >= '0' && *c <= '9') || *c == '.' || *c == '-' || *c == '+' || *c == '(';
}

int32_t Z2ScriptImporter::readNumbers(double* out, int32_t most)
{
    int32_t n = 0;
    while (n < most && (n == 0 || numberFollows()) && parser.isOk()) out[n++] = readNumber();
    return n;
}

void Z2ScriptImporter::runOutputTo()
{
    readString();
    RenderSettings* s = settingsOf(parser);
    if (isExecuting() && s) s->outputTo.assign(scratch.c_str());
}

void Z2ScriptImporter::runRenderInfo()
{
    readString();
    RenderSettings* s = settingsOf(parser);
    if (isExecuting() && s) s->renderInfo.assign(scratch.c_str());
}

void Z2ScriptImporter::runShowPhotons()
{
    const double v = readNumber();
    RenderSettings* s = settingsOf(parser);
    if (isExecuting() && s) s->photonMap.showPhotonPreview = uint8_t(v != 0 ? 1 : 0);
}

void Z2ScriptImporter::runOutputFormat()
{
    const int32_t which = readListWord(k_z2OutputFormats);
    double quality = 95;
    if (which == OutputFormats::Jpg) quality = readNumber();
    if (which == OutputFormats::Unknown_) {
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
    if (which == SamplerModes::Unknown_) {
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
    capSamplerCounts(*s, log());
}

void Z2ScriptImporter::runPixelFilter()
{
    const int32_t which = readListWord(k_z2PixelFilters);
    if (which == PixelFilters::Unknown_) {
        if (isExecuting()) parser.reportError("Unknown enum string");
        return;
    }
    double radius = 0;
    const bool hasRadius =
        which != PixelFilters::Mitchell && which != PixelFilters::Spline && which != PixelFilters::Catmull;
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
    switch (code) {
    case Commands::Recurse: {
        const double v = readNumber();
        if (isExecuting() && store)
            s->recurse = usableRecurse(int32_t(std::fmax(-2147483648.0, std::fmin(v, 2147483647.0))), log());
        break;
    }
    case Commands::OutsideSize: {
        const double v = readNumber();
        if (isExecuting() && store) s->outsideSize = float(std::fabs(v));
        break;
    }
    case Commands::Undersample: {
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
    case Commands::CausticsPm: {
        const double photons = readNumber();
        if (isExecuting() && store) {
            s->photonMap.causticsBuild.photons = photons;
            applyPhotonSamples(s->photonMap.causticsBuild, 1.0f);
        }
        break;
    }
    case Commands::SquareLights:
        readNumber();
        readNumber();
        break;
    case Commands::RemGlobalPm:
    case Commands::UseMultiPass: {
        const double v = readNumber();
        if (!isExecuting() || !store) break;
        const uint8_t on = v != 0 ? 1 : 0;
        if (code == Commands::RemGlobalPm) s->photonMap.removePhotonMapsUsedForInitOnly = on;
        else s->imageSamplerMultiPass = on;
        break;
    }
    case Commands::GlobalMultiplier:
    case Commands::CausticsMultiplier:
    case Commands::PrecachedBlur: {
        const float v = float(readNumber());
        if (!isExecuting() || !store) break;
        PhotonMapRecord& m = s->photonMap;
        (code == Commands::GlobalMultiplier     ? m.globalMultiplier
         : code == Commands::CausticsMultiplier ? m.causticsMultiplier
                                                : m.precachedBlur) = v;
        break;
    }
    // The final-gather rows, as "finalGather" with the keyword of the same
    // name writes them.
    case Commands::Gradients2:
    case Commands::Gradients3:
    case Commands::Gradients4:
    case Commands::Gradients: {
        const float a = float(readNumber());
        const float b = float(readNumber());
        if (!isExecuting() || !store) break;
        FinalGatherSettings& f = s->finalGather;
        if (code == Commands::Gradients2) f.gradientMinDistance = a, f.irrBrightdens = b;
        else if (code == Commands::Gradients3) f.irrMinWeight = a, f.irrAngleDens = b;
        else if (code == Commands::Gradients4) f.gradientBackgroundHitDistance = a, f.irrNormalDist = b;
        else f.gradientMaxDistance = a == 0.0f ? 3.40282347e38f : a, f.irrSpatialDens = b;
        break;
    }
    case Commands::GradSideThreshold:
    case Commands::GradientsNeighbour:
    case Commands::IrradianceBlurGamma:
    case Commands::IrrMissingBlur: {
        const float v = float(readNumber());
        if (!isExecuting() || !store) break;
        FinalGatherSettings& f = s->finalGather;
        (code == Commands::GradSideThreshold     ? f.gradSidethreshold
         : code == Commands::GradientsNeighbour  ? f.gradientsNeighbour
         : code == Commands::IrradianceBlurGamma ? f.irradianceBlurGamma
                                                 : f.irrMissingBlur) = v;
        break;
    }
    case Commands::GradReload: {
        const double v = readNumber();
        if (isExecuting() && store) s->finalGather.gradReload = v != 0 ? 1 : 0;
        break;
    }
    case Commands::GradientsFlags: {
        const int32_t v = whole(readNumber());
        if (isExecuting() && store) s->finalGather.gradientsFlags = v;
        break;
    }
    case Commands::IrradianceBlur: {
        const float online = float(readNumber());
        const float offline = float(readNumber());
        if (!isExecuting() || !store) break;
        s->finalGather.irradianceBlurOnline = std::max(1.0f, online);
        s->finalGather.irradianceBlurOffline = std::max(1.0f, offline);
        break;
    }
    case Commands::PmCorner: {
        const float distance = float(readNumber());
        const int32_t samples = whole(readNumber());
        if (!isExecuting() || !store) break;
        s->finalGather.pmCornerDistance = distance;
        s->finalGather.finalGatherCornerSamples = samples;
        break;
    }
    case Commands::Prerender: {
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
    case Commands::IrradianceRays:
    case Commands::LinAdaptive: {
        const int32_t low = whole(readNumber());
        const int32_t high = whole(readNumber());
        const float tolerance = float(readNumber());
        if (!isExecuting() || !store) break;
        if (code == Commands::IrradianceRays) {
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
    case Commands::PrecachedPm: {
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
    case Commands::NeedBuffers: {
        const double v = readNumber();
        if (isExecuting() && store) s->buffersMask = uint32_t(uint64_t(int64_t(whole(v))));
        break;
    }
    // Area-light subdivision, as "lopt rectangleQuality": the minimum and
    // maximum recursion levels and the error tolerance (the border-test level
    // follows the maximum unless "planar" gives it as a fourth number).
    case Commands::SquarePlanar:
    case Commands::Planar: {
        double v[4] = {0, 0, 0, 0};
        int32_t n = 3;
        if (code == Commands::Planar) {
            n = readNumbers(v, 4);
        } else {
            for (int i = 0; i < 3; ++i) v[i] = readNumber();
        }
        if (!isExecuting()) break;
        if (n < 3) {
            // The tolerance belongs with the levels: two levels alone are no quality.
            parser.reportError("imp_data_err");
            break;
        }
        if (store) {
            const int32_t high = whole(v[1]);
            s->lights.rectangleQuality = RectangleQuality{whole(v[0]), high, float(v[2]), n > 3 ? whole(v[3]) : high};
        }
        if (code == Commands::SquarePlanar)
            if (PGTextStream* l = log())
                l->print("**! Z2 settings for lights ignores improved rectangle lights sampling in Z3")
                    .endl(lineEndFinish);
        break;
    }
    // The 3DS conversion options: the first number is the diffuse model of
    // the mesh options ("meshesOptions diffuseModel"); the second is the
    // previous version's flags word, which also becomes the mesh options' bit
    // flags ("meshesOptions bitFlags") unless it asks for the previous
    // version's tone handling (0x10).
    case Commands::Import3ds: {
        const int32_t model = whole(readNumber());
        const uint32_t flags = uint32_t(int64_t(whole(readNumber())));
        if (!isExecuting()) break;
        z2Settings->flags = flags;
        if (!store) break;
        MeshOptionsRecord options = meshOptionsOf(*s);
        options.diffuseModel = model;
        if (!(flags & 0x10u)) options.bitFlags = flags;
        storeMeshOptions(*s, options);
        break;
    }
    // The global light map, as "pm globalBuildLightMap": the photon count
    // and optionally the photon samples (1 when not given); camera tracing
    // mode; the global maps built from the old settings are cleared.
    case Commands::GlobalLm: {
        double v[2] = {0, 1};
        readNumbers(v, 2);
        if (!isExecuting() || !store) break;
        s->photonMap.globalBuild.photons = v[0];
        applyPhotonSamples(s->photonMap.globalBuild, float(v[1]));
        s->photonMap.globalBuildMode = 1;
        if (Scene* scene = sceneOf(parser)) giClearPhotonMaps(*scene, 14);
        break;
    }
    // The irradiance cache's pixel density, as "fg pixels": pixel_multiplier,
    // then aa_multiplier, aa_multiplies (never below 0), box_pixels_scale and
    // max_aniso while given; the ones not given keep their values.
    case Commands::IrradiancePixels: {
        double v[5] = {0, 0, 0, 0, 0};
        const int32_t n = readNumbers(v, 5);
        if (!isExecuting() || !store) break;
        FinalGatherSettings& f = s->finalGather;
        f.pixelMultiplier = float(v[0]);
        if (n > 1) f.aaMultiplier = float(v[1]);
        if (n > 2) f.aaMultiplies = std::max(0, whole(v[2]));
        if (n > 3) f.boxPixelsScale = float(v[3]);
        if (n > 4) f.maxAniso = float(v[4]);
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// "autophotons", as "pm auto": global and caustics set their autophoton
// records (samples, then the bounds while given), gscalecaustics and
// gscaleprecached the filter scales with their factors (1 when not given).
// A negative first number restores the item's defaults. The precached and
// gradient items have no counterpart and are reported.

void Z2ScriptImporter::runAutoPhotons()
{
    const int32_t item = readListWord(k_z2AutoPhotons);
    if (item == AutoPhotons::Unknown_ || item == AutoPhotons::Precached || item == AutoPhotons::GScaleGradients) {
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Autophotons '").print(word).print("' unsupported").endl(lineEndFinish);
        skipLine();
        return;
    }
    double v[6] = {0, 1, 0, 0, 0, 0};
    const int32_t n = readNumbers(v, item == AutoPhotons::Global || item == AutoPhotons::Caustics ? 6 : 2);
    RenderSettings* s = settingsOf(parser);
    if (!isExecuting() || !s) return;
    static const RenderSettings defaults;
    const PhotonMapRecord& d = defaults.photonMap;
    PhotonMapRecord& m = s->photonMap;
    const bool reset = v[0] < 0;
    uint32_t clear = 0;
    switch (item) {
    case AutoPhotons::Global:
    case AutoPhotons::Caustics: {
        const bool caustics = item == AutoPhotons::Caustics;
        const AutoPhotonSettings& start = caustics ? d.autoCaustics : d.autoGlobal;
        float bounds[5];
        for (int i = 0; i < 5; ++i) bounds[i] = float(v[i + 1]);
        (caustics ? m.autoCaustics : m.autoGlobal) =
            reset ? start : autoPhotonRecord(start, whole(v[0]), bounds, n - 1, caustics);
        clear = caustics ? 0 : 12;
        break;
    }
    case AutoPhotons::GScaleCaustics:
        m.gScaleCaustics = reset ? d.gScaleCaustics : float(v[0]);
        m.causticsFromAutoGlobalScale = reset ? d.causticsFromAutoGlobalScale : float(v[1]);
        break;
    default:
        m.gScalePrecached = reset ? d.gScalePrecached : float(v[0]);
        m.precachedFromAutoGlobalScale = reset ? d.precachedFromAutoGlobalScale : float(v[1]);
        clear = 8;
        break;
    }
    if (clear)
        if (Scene* scene = sceneOf(parser)) giClearPhotonMaps(*scene, clear);
}

// ---------------------------------------------------------------------------
// Edge detection: "edgedetector" as "sett edgeDetector" (slot 0 from its
// defaults: absolutePixel, then relativePixel, normal, zBuffer, enhancedAA,
// maxPixelBrightness, upsample while given), "edgedetectorglobals" as "sett
// edgeDetectorGlobals", "edgedetectorslot" as "sett edgeDetectorSlot".

void Z2ScriptImporter::runEdgeDetector(int32_t code)
{
    Scene* scene = sceneOf(parser);
    if (code == Commands::EdgeDetectorGlobals) {
        const int32_t growth = whole(readNumber());
        const int32_t upsample = whole(readNumber());
        if (!isExecuting() || !scene) return;
        scene->edgeDetector.growthPasses = growth;
        scene->edgeDetector.upsampleCount = upsample;
        return;
    }
    double v[7] = {0, 0, 0, 0, 0, 0, 0};
    int32_t slot = 0;
    int32_t count;
    if (code == Commands::EdgeDetectorSlot) {
        slot = whole(readNumber());
        for (int i = 0; i < 5; ++i) v[i] = readNumber();
        count = 5;
    } else {
        count = readNumbers(v, 7);
    }
    if (!isExecuting() || !scene) return;
    float f[7];
    for (int i = 0; i < 7; ++i) f[i] = float(v[i]);
    // The brightness cap is kept positive, as the settings keywords keep it.
    if (code == Commands::EdgeDetectorSlot) {
        f[4] = std::fabs(f[4]);
        scene->edgeDetector.setSlot(slot, f, count);
    } else {
        f[5] = std::fabs(f[5]);
        scene->edgeDetector.setDefaultSlot(f, count);
    }
}

/*
 * Carries out the "sett" command: one keyword chooses a setting, and the arguments after it are
 * read and stored. cmdSett finds the render settings and the scene, then passes both to runFirst
 * or runSecond according to the keyword's number; longer settings have reader functions of their
 * own. Values go to the instance's RenderSettings, to the scene (edge detector, pixel order, tone
 * mappers, preview size) or to the instance itself. Arguments are read and described even when
 * nothing executes, so describe mode follows the same path; scratch records or isExecuting()
 * checks keep such a run from changing live state.
 */
#include "commands/cmd_render.h"
#include "commands/cmd_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "commands/commandargs.h"
#include "commands/commandtable.h"
#include "commands/outputformat.h"
#include "commands/qualityreaders.h"
#include "core/autoobject.h"
#include "core/textstream.h"
#include "engine/rendersettings.h"
#include "engine/scripthost.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scriptparser.h"
#include "engine/zinstance.h"
#include "engine/zmain.h"
#include "image/bitmapholder.h"
#include "render/scene.h"
#include "shading/nodes/shaderbuild.h"

namespace {

// Truncates toward zero and saturates instead of overflowing, since casting an out-of-range double
// to an integer is undefined. 3e9 gives INT32_MAX and -3e9 gives INT32_MIN; NaN fails both
// comparisons and also gives INT32_MIN. The lower bound is one below INT32_MIN because a value
// such as -2147483648.5 still truncates into range.
int32_t toInt32(double v)
{
    if (!(v > -2147483649.0 && v < 2147483648.0)) return v > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<int32_t>(v);
}

// An int (a bool) reported under `name` in describe mode.
int32_t readPlainInt(ZorvScriptParser& p, const char* name)
{
    // The number is read first and described afterwards. The first argument of describeArg chooses
    // what is described: in this file 0 goes with names, 1 with types, 2 with defaults and 5 with
    // a whole help text.
    const double v = p.readNumber();
    p.describeArg(1, "int");
    p.describeArg(0, name);
    return toInt32(v);
}

// Anything but zero is on, so 0.1 and -1 both give 1, whereas going through toInt32 would truncate
// 0.1 to off. NaN counts as on as well. The result is exactly 0 or 1.
uint8_t readPlainBool(ZorvScriptParser& p, const char* name)
{
    const double v = p.readNumber();
    p.describeArg(1, "bool");
    p.describeArg(0, name);
    return (v != 0 || std::isnan(v)) ? 1 : 0;
}

// Reads in double and narrows to float, so digits beyond float precision are lost. A null name
// leaves the argument undescribed. Nothing is stored here: callers test isExecuting() before they
// keep the value.
float readNamedFloat(ZorvScriptParser& p, const char* name)
{
    const double v = p.readNumber();
    if (name) p.describeArg(0, name);
    return float(v);
}

// The render settings the values go to; a scratch record without an instance
// (the describe-mode prototypers run without one).
RenderSettings& settingsOf(ZorvScriptParser& p, RenderSettings& scratch)
{
    // The result may refer to scratch, so the caller must keep that record alive as long as it
    // uses the reference. Writes to it vanish with it, which lets the readers run without an
    // instance.
    zinstance* instance = parserInstance(&p);
    RenderSettings* s = instance ? instance->settings() : nullptr;
    return s ? *s : scratch;
}

// One line of a run-time flag table: the name padded to `nameWidth`, " | 0x",
// the value in hexadecimal padded to `valueWidth`, " - ", the meaning.
void flagLine(OwnedString& out, const char* name, uint32_t value, size_t nameWidth, size_t valueWidth,
              const char* meaning)
{
    out.append("\n");
    out.append(name);
    // Pads but never cuts: "ReleaseFG" has 9 characters and gets 5 blanks at width 14, while a
    // name longer than the width stays whole and pushes the rest of its line to the right.
    for (size_t n = std::strlen(name); n < nameWidth; ++n) out.append(" ");
    out.append(" | 0x");
    OwnedString hex;
    // The digits go to a string of their own first, because their count decides how many blanks
    // follow.
    hex.appendHex(value);
    out.append(hex.c_str());
    for (size_t n = hex.length(); n < valueWidth; ++n) out.append(" ");
    out.append(" - ");
    out.append(meaning);
}

// The sentence of a pixel order keyword (kwPixelServer); `ownArguments`
// for "pixelOrder", whose random, ripples and flood take their arguments.
void pixelOrderHelp(ZorvScriptParser& p, int32_t order, bool ownArguments)
{
    static const char* const plain[] = {
        nullptr,
        "Rows from top to bottom, each from left to right",
        "Columns from left to right, each from top to bottom",
        "Coarse to fine: one pixel of each large block first, then each pass halves the block size, so a rough "
        "picture appears early and sharpens",
        "All pixels in a shuffled order",
        "Random walks, one per thread, that eat their way through the picture from random seed pixels",
        "Like worm, but every walk jumps along its frontier at each step, so the picture fills in scattered "
        "specks",
        "Rings of growing radius around the picture's centre",
        "Pixels sorted by the brightness of a steering bitmap, darkest first",
    };
    // Keyword numbers index the table directly, with slot 0 left null for no keyword. Only 1 to 8
    // are valid, so this test must grow together with the table when an order is added.
    if (order <= 0 || order > 8) return;
    if (!ownArguments) {
        help(p, plain[order]);
        return;
    }
    switch (order) {
    case 4:
        help(p, "All pixels in a shuffled order: each pixel in turn swaps places with a random one of the first "
                "randomRange x (pixel count) places (default 1: the whole picture; smaller values keep the rows' "
                "order closer)");
        break;
    case 7:
        help(p, "Rings of growing radius around position, given as fractions of the picture's width and height "
                "(default 0.5,0.5: the centre)");
        break;
    case 8:
        help(p, "Pixels sorted by the brightness (times alpha) of the steering bitmap, darkest first, plus a random "
                "amount up to jitter (default 1/256). Flags: +1 brightest first; +2 the bitmap's pixels at the "
                "picture's top left, +4 tiled, +6 centred (else stretched over the picture); +16, +32, +64, +128 "
                "sort by the sum of red, green, blue, alpha instead");
        break;
    default:
        help(p, plain[order]);
        break;
    }
}

// --------------------------------------------------------------- sampling

void readImageSampler(ZorvScriptParser& p, RenderSettings& s)
{
    const int32_t kind = p.readEnum(kwAaMode, nullptr);
    // Translates the keyword number into the number the sampler is stored under, and the two do
    // not run in step: keyword 4 becomes 101, keyword 8 becomes 3 and keyword 10 becomes 106.
    // Entries must stay in keyword order. The assertion catches a keyword added without an entry,
    // but not two entries swapped.
    static constexpr int32_t modes[] = {0, 0, 1, 2, 101, 102, 103, 104, 3, 105, 106};
    static_assert(sizeof modes / sizeof modes[0] == kw::AaMode::End_, "one sampler mode per keyword");
    const int32_t mode = kind > 0 && kind < kw::AaMode::End_ ? modes[kind] : 0;
    // These start from the current settings, unlike the adaptive record below, which starts from
    // zeros. They are copied back only while executing.
    int32_t minimum = s.imageSamplerMinSamples, maximum = s.imageSamplerMaxSamples;
    switch (kind) {
    case kw::AaMode::None:
        help(p, "No antialiasing: one sample at the centre of each pixel");
        break;
    case kw::AaMode::QmcAdaptive:
    case kw::AaMode::TotalQmcAdaptive: {  // the record starts from no current one
        help(p, kind == kw::AaMode::QmcAdaptive
                    ? "Adaptive quasi-random samples where the first pass finds edges: each such pixel takes "
                      "minSamples samples, then more up to maxSamples while their colours vary by more than "
                      "stdDeviation; the other pixels keep their one sample"
                    : "Adaptive quasi-random samples in every pixel: minSamples samples, then more up to "
                      "maxSamples while their colours vary by more than stdDeviation");
        // All three values are replaced together, so an earlier uniform or random mode's count
        // does not leak into the adaptive limits.
        SampleCountSettings r{0, 0, 0.0f};
        readAdaptiveSamples(p, &r, true, nullptr);
        if (p.isExecuting()) {
            s.imageSamplerMinSamples = r.minSamples;
            s.imageSamplerMaxSamples = r.maxSamples;
            s.imageSamplerDeviation = r.deviation;
        }
        break;
    }
    case kw::AaMode::TotalMbRandom:
        help(p, "Motion blur: the shutter is open for the whole frame (a LightWave scene's own blur length when it "
                "has one). The frame is the mean of minSamples subframes, each with one sample per pixel; the "
                "minSamples x maxSamples sample times spread evenly from the frame's time to the next frame's, "
                "maxSamples of them in each subframe, and the scene moves to each before its samples");
        p.readIntArg(minimum, "minSamples");
        p.readIntArg(maximum, "maxSamples");
        if (p.isExecuting()) s.imageSamplerMinSamples = minimum, s.imageSamplerMaxSamples = maximum;
        break;
    case kw::AaMode::Uniform:
    case kw::AaMode::RotUniform:
    case kw::AaMode::TotalUniform:
    case kw::AaMode::TotalRotUniform: {
        const bool rotated = kind == kw::AaMode::RotUniform || kind == kw::AaMode::TotalRotUniform;
        const bool total = kind == kw::AaMode::TotalUniform || kind == kw::AaMode::TotalRotUniform;
        help(p, total ? (rotated ? "A rotated grid of gridSide x gridSide samples in every pixel (rotated so that "
                                   "no two samples share a row or a column)"
                                 : "A regular grid of gridSide x gridSide samples in every pixel")
                      : (rotated ? "A rotated grid of gridSide x gridSide samples (rotated so that no two share a "
                                   "row or a column) in the pixels where the first pass finds edges; the other "
                                   "pixels keep their one sample"
                                 : "A regular grid of gridSide x gridSide samples in the pixels where the first "
                                   "pass finds edges; the other pixels keep their one sample"));
        // The grid side is kept in the field that other modes use for their least sample count. A
        // gridSide of 3 stores 3, though the help describes 3 x 3 = 9 samples for a pixel. The
        // stored maximum is left alone.
        p.readIntArg(minimum, "gridSide");
        if (p.isExecuting()) s.imageSamplerMinSamples = minimum;
        break;
    }
    case kw::AaMode::TotalQmc:
    case kw::AaMode::TotalRandom:
        help(p, kind == kw::AaMode::TotalQmc ? "minSamples quasi-random (low-discrepancy) samples in every pixel"
                                             : "minSamples random samples in every pixel");
        p.readIntArg(minimum, "minSamples");
        if (p.isExecuting()) s.imageSamplerMinSamples = minimum;
        break;
    default:
        break;
    }
    // The mode is set before the capping call, so that capSamplerCounts sees the new mode together
    // with the new counts; it gets the log stream for anything it has to say. Without a valid
    // keyword neither the mode nor the counts change.
    if (kind > 0 && p.isExecuting()) {
        s.imageSampler = mode;
        capSamplerCounts(s, p.logStream());
    }
}

// Stores the mode and its two parameters. Mode 1 puts the parameters back to 0 and 1000, while
// mode 2 changes only those that are given, so one left out keeps its stored value. Mode 2 also
// alters sampling settings outside its own fields.
void readRenderMode(ZorvScriptParser& p, RenderSettings& s, Scene* scene)
{
    help(p, "Selects rendering mode");
    const int32_t kind = p.readEnum(kwRenderModes, nullptr);
    if (kind == 1)
        help(p, "Ray tracing with the image sampler and the global illumination settings (the default)");
    else if (kind == 2)
        help(p, "Renders the frame by Metropolis light transport: mltSamples initial samples for each path length "
                "(default 1000), then path mutations until mltStats per pixel are reached: above 0 counts all "
                "mutations, below 0 the accepted ones, 0 (the default) runs until the render is broken off");
    if (kind == 1) {
        if (p.isExecuting()) s.renderModeValue = 0, s.renderModeCount = 1000;
    } else if (kind == 2) {
        if (p.hasMoreArgs()) {
            const uint64_t count = p.readUInt64();
            p.describeArg(0, "mltSamples");
            // The count is read unsigned but stored signed. Anything above INT64_MAX is held at
            // INT64_MAX, since 2^63 would otherwise turn negative.
            if (p.isExecuting()) s.renderModeCount = int64_t(count > uint64_t(INT64_MAX) ? INT64_MAX : count);
            if (p.hasMoreArgs()) p.readIntArg(s.renderModeValue, "mltStats");
        }
        if (p.isExecuting()) {
            // Choosing mode 2 resets the scene's edge detector and clears the sampler's least
            // sample count. Going back to mode 1 restores neither, so a script that switches back
            // has to set them again.
            if (scene) scene->edgeDetector.reset();
            s.imageSamplerMinSamples = 0;
        }
    }
    // Written last and only for a known keyword, so an unreadable mode leaves the previous one in
    // force.
    if (kind > 0 && p.isExecuting()) s.renderMode = uint8_t(kind);
}

// The settings are split between two owners: the grid factor goes to the render settings, while
// the threshold and the edge switch go to the scene's edge detector. Without a render scene the
// factor is still stored and the other two are read and dropped.
void readUnderSample(ZorvScriptParser& p, RenderSettings& s, Scene* scene)
{
    help(p, "Progressive undersampling: the picture is sampled on a grid of 2^undersampleLevel pixels first (0: "
            "off; 31 is refused), then on grids twice as fine; a cell whose corners differ by less than threshold "
            "in every channel is filled by interpolation instead of being traced. With edge on (the default) its "
            "sides must agree too");
    int32_t level = 0;
    uint8_t edge = 1;
    p.readIntArg(level, "undersampleLevel");
    // The factor is 2 to the level taken modulo 32; level 31 would not fit.
    const int32_t shift = level & 31;
    // Level 3 gives a factor of 8 and level 33 wraps to 1, giving 2. Level 31 is refused because 1
    // << 31 does not fit a positive int32_t, and -1 is refused with it, since -1 & 31 is 31. A
    // refused level leaves the old factor in place.
    if (p.isExecuting()) {
        if (shift == 31) p.reportErrorCode(parseBadArgument);
        else s.undersample = int32_t(1) << shift;
    }
    const float threshold = readNamedFloat(p, "threshold");
    if (p.isExecuting() && scene) scene->edgeDetector.underSampleThreshold = threshold;
    p.readBoolArg(edge, "edge");
    if (p.isExecuting() && scene) scene->edgeDetector.underSampleEdge = edge;
}

// --------------------------------------------------------------- edge detector

void readEdgeDetector(ZorvScriptParser& p, Scene* scene)
{
    help(p, "Sets edge slot 0, which every pixel without a slot of its own uses, and starts it from no limits. "
            "Two neighbouring pixels make an edge, to be sampled again, when their colours differ by more than "
            "absolutePixel in a channel or by more than relativePixel relatively, their normals by more than "
            "normal ((1 - cos)/2 of their angle) or their depths relatively by more than zBuffer; never when both "
            "are brighter than maxPixelBrightness in every channel. A limit of 0 is no limit. enhancedAA and "
            "upsample are as in edgeDetectorGlobals");
    // The integer reads further down write straight into e, so e must be the scratch detector
    // unless a scene exists and the command executes. Otherwise describing the command could alter
    // the scene.
    EdgeDetector scratch;
    EdgeDetector& e = scene && p.isExecuting() ? scene->edgeDetector : scratch;
    LimitRecord& r = e.limits[0];
    // Limits from an earlier command are dropped, so each one not given now is back at its
    // LimitRecord default. Growth passes restart at 1, but upsampleCount is not reset and keeps
    // its value unless the last argument is given. The other slots are untouched.
    if (p.isExecuting()) {
        r = LimitRecord();
        e.growthPasses = 1;
    }
    // The value is always read, so that the parser advances and the argument is described; only
    // the store depends on executing.
    auto limit = [&](float& field, const char* name) {
        const float v = readNamedFloat(p, name);
        if (p.isExecuting()) field = v;
    };
    limit(r.absolutePixel, "absolutePixel");
    // The nesting makes the optional arguments positional: giving a later one means giving all
    // those before it.
    if (p.hasMoreArgs()) {
        limit(r.relativePixel, "relativePixel");
        if (p.hasMoreArgs()) {
            limit(r.normal, "normal");
            if (p.hasMoreArgs()) {
                limit(r.zBuffer, "zBuffer");
                if (p.hasMoreArgs()) {
                    p.readIntArg(e.growthPasses, "enhancedAA");
                    if (p.hasMoreArgs()) {
                        const float m = readNamedFloat(p, "maxPixelBrightness");
                        p.describeArg(2, "0");
                        // The sign is dropped, so -0.8 and 0.8 set the same brightness limit.
                        if (p.isExecuting()) r.maxPixelBrightness = std::fabs(m);
                        if (p.hasMoreArgs()) p.readIntArg(e.upsampleCount, "upsample");
                    }
                }
            }
        }
    }
    // Runs after the last limit has been stored, whichever arguments were given, so that normalize
    // works on the finished record.
    if (p.isExecuting()) r.normalize();
}

// Sets one slot of the detector and, unlike readEdgeDetector, leaves growth passes and upsampling
// alone. All six arguments are read, and the five limits have no optional tail. Index 0 is the
// same slot that edgeDetector sets, so whichever command comes later wins there.
void readEdgeDetectorSlot(ZorvScriptParser& p, Scene* scene)
{
    help(p, "Sets the limits of edge slot index (clamped to 0..15), which a pixel uses when the surface flags the "
            "first pass stores for it name that slot; the limits mean as in edgeDetector");
    int32_t index = 0;
    p.readIntArg(index, "index");
    float v[5];
    const char* names[] = {"absolutePixel", "relativePixel", "normal", "zBuffer", "maxPixelBrightness"};
    // The limits wait in an array until all five are read, because the target slot is touched only
    // while executing with a scene present.
    for (int i = 0; i < 5; ++i) v[i] = readNamedFloat(p, names[i]);
    if (!p.isExecuting() || !scene) return;
    // An index outside the table picks the nearest end: -3 sets slot 0 and 20 sets slot 15.
    index = index < 0 ? 0 : index > 15 ? 15 : index;
    LimitRecord& r = scene->edgeDetector.limits[index];
    r.absolutePixel = v[0];
    r.relativePixel = v[1];
    r.normal = v[2];
    r.zBuffer = v[3];
    r.maxPixelBrightness = std::fabs(v[4]);
    r.normalize();
}

// --------------------------------------------------------------- keywords

void runFirst(ZorvScriptParser& p, int32_t keyword, RenderSettings& s, Scene* scene)
{
    // Holds the keywords numbered below 32, the split that cmdSett applies. A case added here for
    // a higher number would never be reached; its keyword would fall into runSecond's default and
    // do nothing.
    switch (keyword) {
    case kw::Settings::BitmapPixelCompression:
        help(p, "Sets bitmap format compression settings for bitmap loader.\nHdr, color and alpha modes:\n"
                "1 | compress when lossless\n2 | compress always\n3 | decompress always\n"
                "Bitmap can be also downscaled with 2^half_size_steps factor");
        p.readIntArg(s.bitmapPixelCompression[0], "hdr");
        p.readIntArg(s.bitmapPixelCompression[1], "color");
        p.readIntArg(s.bitmapPixelCompression[2], "alpha");
        p.readIntArg(s.bitmapPixelCompression[3], "halfSizeSteps");
        break;
    case kw::Settings::Energetic:
        help(p, "Sets number of radiosity matrix resolve iterations");
        p.readIntArg(s.nrgIterations, "nrg_iterations");
        break;
    case kw::Settings::Recurse: {
        help(p, "Sets maximum ray recursion depth");
        const int32_t v = readPlainInt(p, "depth");
        // The depth passes through usableRecurse before it is stored, so the setting holds what
        // that function accepts and not necessarily what the script wrote. The log stream is
        // handed over for any message about the difference.
        if (p.isExecuting()) s.recurse = usableRecurse(v, p.logStream());
        break;
    }
    case kw::Settings::MaxRayColor:
        help(p, "Sets color of ray that exceeds maximum recursion depth");
        p.readRgbaStore(s.maxRayColor);
        p.describeArg(0, "max_ray_col");
        break;
    case kw::Settings::RenderMode:
        readRenderMode(p, s, scene);
        break;
    case kw::Settings::OutsideSize: {
        help(p, "Sets raytracing reintersection threshold value");
        const float v = readNamedFloat(p, "threshold");
        if (p.isExecuting()) s.outsideSize = v;
        break;
    }
    case kw::Settings::ARecurse:
        help(p, "Sets maximum depth of deterministic recursion. Rays above that level are computed stochastically");
        p.readIntArg(s.recursionMaxacrays, "recursion_maxacrays");
        break;
    case kw::Settings::SssOct:
        help(p, "Sets the octree of subsurface scattering samples: at most sss_samples_per_leaf samples in a leaf, "
                "and at most sss_max_rec_level levels");
        p.readIntArg(s.sssSamplesPerLeaf, "sss_samples_per_leaf");
        p.readIntArg(s.sssMaxRecLevel, "sss_max_rec_level");
        break;
    case kw::Settings::SssErr:
        help(p, "Sets the error limits of subsurface scattering: the largest solid angle a group of samples may "
                "be seen under to stand for them all (maxSolidAngle), the cut-off factors of the diffusion's real "
                "and virtual sources, and the multiplier of the spacing of the samples on a surface");
        // The largest solid angle of a sample, the real and virtual
        // cut-off factors, and the spacing multiplier of the radiosity pass.
        static const char* const errNames[4] = {"maxSolidAngle", "realCutOff", "virtualCutOff", "spacingMultiplier"};
        // The four factors are stored one by one in argument order, so index i of sssErr means
        // what errNames[i] says. Keep both in the same order.
        for (int32_t i = 0; i < 4; ++i) {
            const float v = readNamedFloat(p, errNames[i]);
            if (p.isExecuting()) s.sssErr[i] = v;
        }
        break;
    case kw::Settings::RayDiff:
        help(p, "Accepted and does nothing");
        break;
    case kw::Settings::UnderSample:
        readUnderSample(p, s, scene);
        break;
    case kw::Settings::AWeight: {
        help(p, "Sets the weight below which a ray is cut off: a ray whose contribution to the pixel falls under "
                "cutOffWeight (default 0.005) is still traced, but as one sample: what it meets takes one chance "
                "(one blurred ray, one gathering ray, a roulette for transparency) instead of its many weighted "
                "rays. The picture's mean stays; only its noise and its time change");
        const float v = readNamedFloat(p, "cutOffWeight");
        if (p.isExecuting()) s.aWeight = v;
        break;
    }
    case kw::Settings::ImageSamplerMultiPass: {
        help(p, "Sets on or off multipass antialiasing (supported by some antialiasing modes)");
        const uint8_t v = readPlainBool(p, "multiPass");
        if (p.isExecuting()) s.imageSamplerMultiPass = v;
        break;
    }
    case kw::Settings::SubframeRecomputeFlags: {
        // The table is built only in describe mode, so normal runs skip the string work. Each name
        // in it is one bit, so recomputing both photon maps of the first two lines takes 0x1 | 0x2
        // = 0x3.
        if (p.isDescribeMode()) {
            OwnedString text("Sets which resources should be recomputed for each AA subframe (AA multipass mode)");
            flagLine(text, "ReleaseCaustics", 0x1, 14, 7, "Caustics photon map");
            flagLine(text, "ReleaseGlobal", 0x2, 14, 7, "Global photon map");
            flagLine(text, "ReleaseFG", 0x4, 14, 7, "Final Gathering samples");
            flagLine(text, "ReleaseVolume", 0x8, 14, 7, "Volumetric photon map");
            flagLine(text, "ReleaseSSS", 0x10, 14, 7, "SSS samples");
            p.describeArg(5, text.c_str());
        }
        // Starts from the current flags because a flags argument can change selected bits and
        // leave the rest, as the help of the debug setting describes. Starting from 0 would lose
        // the bits not selected.
        int32_t flags = int32_t(s.subframeRecomputeFlags);
        p.readFlagsArg(flags, true);
        if (p.isExecuting()) s.subframeRecomputeFlags = uint32_t(flags);
        break;
    }
    case kw::Settings::FailBitmap: {
        help(p, "Sets replacement bitmap that will be loaded when bitmap cache fails to load a bitmap from file.\n"
                "Without this command, bitmap loading failure causes an error.");
        ObjectRef bitmap;
        if (p.hasMoreArgs()) {
            p.readBitmapArg(bitmap);
            p.describeArg(0, "replacement");
        }
        // Without an argument the reference is still empty, and assigning it replaces any bitmap
        // set earlier. The holder is reached through the instance's own scene pointer, so no cast
        // to the render scene is needed.
        if (p.isExecuting()) {
            zinstance* instance = parserInstance(&p);
            BitmapHolder* holder = instance && instance->scene() ? instance->scene()->bitmaps() : nullptr;
            if (holder) holder->failBitmap.assign(bitmap);
        }
        break;
    }
    case kw::Settings::VrPrerender: {
        help(p, "Stored with the settings and written by scene dumps; the renderer does not use it");
        const int32_t v = readPlainInt(p, "prerender");
        if (p.isExecuting()) s.vrPrerender = v;
        break;
    }
    case kw::Settings::InstanceOctreeWeight: {
        help(p, "Sets how much an instanced group weighs when the octree of the groups around it is built "
                "(default 4)");
        const float v = readNamedFloat(p, "weight");
        if (p.isExecuting()) s.instanceOctreeWeight = v;
        break;
    }
    case kw::Settings::UndersamplePrerender: {
        help(p, "With prerender on, the irradiance prerender pass samples the picture by progressive "
                "undersampling (see underSample) instead of its own coarse-to-fine grid (default off)");
        const uint8_t v = readPlainBool(p, "prerender");
        if (p.isExecuting()) s.undersamplePrerender = v;
        break;
    }
    case kw::Settings::PixelBufOrder:
    case kw::Settings::MiscBufOrder:
    case kw::Settings::ThreadMinSplit: {
        help(p, keyword == kw::Settings::ThreadMinSplit
                    ? "Sets the least number of batches each thread should get in a pass (default 4, at least 1): "
                      "a batch holds 2^k records, k the largest that leaves minSplit x threads batches, and "
                      "not above pixelBufOrder (miscBufOrder for sample buffers)"
                : keyword == kw::Settings::PixelBufOrder
                    ? "Sets the largest batch of pixels a thread takes at once from the pixel order: 2^order "
                      "(default 8, at least 1)"
                    : "Sets the largest buffer of samples a thread fills before they are spread over the pixels, "
                      "when the pixel filter reaches beyond one pixel: 2^order samples (default 15, at least 1)");
        // Held to at least 1 before it is stored, so 0 and -3 both become 1. The same floor serves
        // all three keywords.
        const int32_t v = std::max(readPlainInt(p, keyword == kw::Settings::ThreadMinSplit ? "minSplit" : "order"), int32_t(1));
        if (p.isExecuting()) {
            // The last branch takes whatever is neither of the first two. A fourth keyword added
            // to this group would land in threadMinSplit unless it gets a branch of its own.
            int32_t& field = keyword == kw::Settings::PixelBufOrder ? s.pixelBufOrder
                           : keyword == kw::Settings::MiscBufOrder  ? s.miscBufOrder
                                                       : s.threadMinSplit;
            field = v;
        }
        break;
    }
    case kw::Settings::SemaphoreFileTryDelete: {
        help(p, "Stored with the settings and written by scene dumps; the renderer does not use it");
        const uint8_t v = readPlainBool(p, "tryDelete");
        if (p.isExecuting()) s.semaphoreFileTryDelete = v;
        break;
    }
    case kw::Settings::LightRaysShadowCheck: {
        help(p, "With shadowCheck on (the default), a photon shot from a light is kept only when nothing stands "
                "between it and its light");
        const uint8_t v = readPlainBool(p, "shadowCheck");
        if (p.isExecuting()) s.lightRaysShadowCheck = v;
        break;
    }
    case kw::Settings::InstanceRecurse: {
        // A ray's walk keeps one level's record on its thread's stack for
        // each level of instances (and counts the levels in 16 bits).
        constexpr int32_t kMaxInstanceRecurse = 10000;
        help(p, "Sets how deep rays follow instances placed inside instanced groups, a group that places itself "
                "included (default 1; below 1 counts as 1, above 10000 is refused)");
        const int32_t v = readPlainInt(p, "depth");
        // A depth of 10001 is reported and the old setting stays, while 10000 is accepted. Values
        // below 1 are stored as written; the lower limit named in the help is not applied at this
        // point.
        if (p.isExecuting() && v > kMaxInstanceRecurse) {
            const std::string why = "instanceRecurse takes at most " + std::to_string(kMaxInstanceRecurse) +
                                    " levels, not " + std::to_string(v);
            p.reportError(why.c_str());
        } else if (p.isExecuting()) {
            s.instanceRecurse = v;
        }
        break;
    }
    case kw::Settings::OutputTo: {
        help(p, "Sets render output filename");
        OwnedString name;
        // Noted before the read, because afterwards hasMoreArgs() tells about a following format
        // keyword instead of the name.
        const bool named = p.hasMoreArgs();
        if (named) {
            p.readStringArg(name);
            p.describeArg(0, "name");
        }
        // A name whose extension names no format zorv writes would get a
        // BMP under that name: refused, unless a format keyword follows.
        if (named && p.isExecuting() && !p.hasMoreArgs() &&
            imageFormatOfFileName(name.c_str()) == imageNameUnknownExtension) {
            // Leaving here keeps both the earlier output name and the earlier format, since
            // neither has been touched yet.
            const std::string why = "Output name '" + std::string(name.c_str()) + "': " + outputNameProblem(name.c_str());
            p.reportError(why.c_str());
            break;
        }
        // The name is stored before the format is read, so an error in the format arguments comes
        // after the new name is already in force. Without a name this stores the empty one.
        if (p.isExecuting()) s.outputTo.assign(name.c_str());
        if (!named) {
            // No name: no image is saved, and the format starts over.
            if (p.isExecuting()) s.outputFormat = ImageFormat();
        } else {
            readOutputTarget(p, &s.outputFormat, name.c_str());
        }
        break;
    }
    case kw::Settings::PixelOrder: {
        help(p, "Sets rendering pixel order");
        const int32_t order = p.readEnum(kwPixelServer, nullptr);
        pixelOrderHelp(p, order, true);
        // Parameters: "random" without a range takes 1 and 1, "ripples" its
        // centre (default the image centre), "flood" a jitter of 1/256.
        float parameters[2] = {1.0f, 1.0f};
        int32_t flags = 0;
        ObjectRef bitmap;
        Bitmap* steering = nullptr;
        // Only random, ripples and flood (4, 7 and 8) take arguments here; the other orders go on
        // with parameters 1 and 1. A range given for random replaces only the first of the two.
        if (order == 4 && p.hasMoreArgs()) {
            parameters[0] = readNamedFloat(p, "randomRange");
        } else if (order == 7) {
            parameters[0] = parameters[1] = 0.5f;
            if (p.hasMoreArgs()) {
                p.readXyStore(parameters);
                p.describeArg(0, "position");
            }
        } else if (order == 8) {
            // Both parameters take the default jitter, but a jitter argument replaces only the
            // first. The bitmap is required and must come before the flags, and the jitter can be
            // given only after them.
            parameters[0] = parameters[1] = 1.0f / 256.0f;
            steering = static_cast<Bitmap*>(p.readBitmapArg(bitmap));
            p.describeArg(0, "steering");
            if (p.hasMoreArgs()) {
                p.readIntArg(flags, "flags");
                if (p.hasMoreArgs()) parameters[0] = readNamedFloat(p, "jitter");
            }
        }
        // The order is applied in a single call after every argument has been read without error,
        // so a bad argument leaves the previous pixel order whole.
        if (p.isExecuting() && p.isOk() && order > 0 && scene)
            scene->pixelOrder.setOrder(order, parameters[0], parameters[1], flags, steering);
        break;
    }
    case kw::Settings::OutputFormat:
        help(p, "Sets render output format");
        readImageFormat(p, &s.outputFormat);
        break;
    default:
        break;
    }
}

// Holds the keywords numbered from 32 up; a number below that is sent to runFirst by cmdSett.
// Several cases here also wait for isOk(), so a failed read does not reach the setting.
void runSecond(ZorvScriptParser& p, int32_t keyword, RenderSettings& s, Scene* scene)
{
    switch (keyword) {
    case kw::Settings::RenderInfo: {
        help(p, "Sets information to be added on rendered image bottom bar");
        OwnedString text;
        // An empty text is kept as set (no bar), apart from no text (the default bar).
        const bool read = p.readStringArg(text);
        p.describeArg(0, "text");
        if (read && p.isExecuting()) s.renderInfo.assign(text.text ? text.text : "");
        break;
    }
    case kw::Settings::RenderInfoSize: {
        help(p, "Sets the size of the information bar: renderInfoPercent scales its text (default 0.66; outside "
                "0 to 4 the default is kept), renderInfoBorder is the bar's height in pixels (default 22)");
        // The scale is stored before the border is read, so a bad border still leaves the new
        // scale in force. The border itself is replaced only when its read succeeds.
        const float percent = readNamedFloat(p, "renderInfoPercent");
        if (p.isExecuting() && p.isOk()) s.renderInfoPercent = percent;
        int32_t border = s.renderInfoBorder;
        if (p.readIntArg(border, "renderInfoBorder") && p.isExecuting()) s.renderInfoBorder = border;
        break;
    }
    case kw::Settings::ImageSampler:
        readImageSampler(p, s);
        break;
    case kw::Settings::EdgeDetector:
        readEdgeDetector(p, scene);
        break;
    case kw::Settings::SplitScreen: {
        help(p, "Changes how current pixel order should be divided between render threads");
        const int32_t mode = p.readEnum(kwScreenSplit, nullptr);
        switch (mode) {
        case 1:
            help(p, "Buckets: the picture is cut into threads x splitsperthread buckets, each served in the order "
                    "named; a thread works in a bucket of its own, then helps in the bucket with the most pixels "
                    "left");
            break;
        case 2:
            help(p, "Buckets: the picture is cut into sizx columns x sizy rows, each served in the order named; a "
                    "thread works in a bucket of its own, then helps in the bucket with the most pixels left");
            break;
        case 3:
            help(p, "Buckets of sizx x sizy pixels, each served in the order named; a thread works in a bucket of "
                    "its own, then helps in the bucket with the most pixels left");
            break;
        case 4:
            help(p, "The pixel order is cut into equal ranges, one per thread; a thread that runs out takes the "
                    "upper half of the largest range left (the default)");
            break;
        case 5:
            help(p, "All threads take their pixels from one shared pixel order");
            break;
        default:
            break;
        }
        // The integer reads below write directly into o, so it is a throwaway record unless the
        // command executes with a scene.
        PixelOrderSettings scratchOrder;
        PixelOrderSettings& o = scene && p.isExecuting() ? scene->pixelOrder : scratchOrder;
        if (mode > 0 && p.isOk() && p.isExecuting()) o.splitMode = mode;
        // Only the three bucket modes take an order inside the bucket and sizes. Modes 4 and 5
        // read nothing more and leave the stored sizes alone. The inner order takes no arguments
        // of its own, hence the false passed to its help.
        if (mode == 1 || mode == 2 || mode == 3) {
            const int32_t inner = p.readEnum(kwPixelServer, nullptr);
            pixelOrderHelp(p, inner, false);
            if (inner > 0 && p.isOk() && p.isExecuting()) o.bucketOrder.code = inner;
            if (mode == 1) {
                p.readIntArg(o.splitsPerThread, "splitsperthread");
            } else {
                // Both modes share these two fields, but they mean different things: 4 and 2 give
                // a grid of 4 x 2 = 8 buckets in mode 2, and buckets of 4 x 2 pixels in mode 3.
                p.readIntArg(o.a, "sizx");
                p.readIntArg(o.b, "sizy");
            }
        }
        break;
    }
    case kw::Settings::Dither: {
        help(p, "Sets rendered image dithering (antibanding) mode");
        const int32_t mode = p.readEnum(kwDither, nullptr);
        static const char* const ditherHelp[] = {
            nullptr,
            "No dithering (the default)",
            "Adds one random offset, from 0 to amplitude/255, to the three channels of each pixel",
            "Error diffusion: each pixel is rounded to 8 bits (to steps of amplitude levels when amplitude is 2 or "
            "more) and its error spread over the neighbours not yet rounded, the rows in alternating directions",
            "Like random, but the offsets follow a quasi-random (base-2 radical inverse) sequence, so they spread "
            "more evenly"};
        if (mode > 0 && mode <= 4) help(p, ditherHelp[mode]);
        // The stored value counts from 0 while keywords count from 1: no dithering is keyword 1
        // and stored as 0, and the quasi-random mode is keyword 4 and stored as 3.
        if (mode > 0 && p.isOk() && p.isExecuting()) s.dither = mode - 1;
        break;
    }
    case kw::Settings::BuffersMask: {
        if (p.isDescribeMode()) {
            OwnedString text("Sets mask of needed render buffers. Meaning of mask bits:");
            static const struct {
                uint32_t bit;
                const char *tag, *meaning;
            } channels[] = {{0, "RGB", "RGB"},          {1, "ALPH", "Alpha"},         {2, "TXTR", "Texture"},
                            {3, "ZBUF", "Zbuffer"},      {4, "DIRE", "Direct light"}, {5, "SHDN", "Shadow density"},
                            {6, "INDI", "Indirect light"}, {8, "CAUS", "Caustics"},   {10, "REFL", "Reflection"},
                            {12, "REFR", "Refraction"},  {14, "LUMI", "Luminosity"},  {16, "OTHR", "Other"},
                            {18, "SFID", "Surface ID"},  {20, "OBID", "Object ID"},   {22, "NORM", "Normal"}};
            // The column shows bit numbers, not mask values, and shows them in hexadecimal: SFID
            // is bit 18 and appears as 0x12. The mask takes 2 to that power, so the example line
            // below asks for 1 + 4 + 16 = 21.
            for (const auto& c : channels) flagLine(text, c.tag, c.bit, 4, 4, c.meaning);
            text.append("\nexample:\nsett buffersMask (2^0)|(2^2)|(2^4); // requests RGB(2^0) TXTR(2^2) and DIRE(2^4)");
            p.describeArg(5, text.c_str());
        }
        // An executing run begins with the current mask, so channels that the argument does not
        // select can keep their bits. Describe mode has no need of it and begins with 0.
        int32_t flags = p.isExecuting() ? int32_t(s.buffersMask) : 0;
        if (p.readFlagsArg(flags, true) && p.isExecuting()) s.buffersMask = uint32_t(flags);
        break;
    }
    case kw::Settings::DitherAmplitude: {
        help(p, "Sets the strength of dithering in 1/255 steps (default 1): the largest offset of random and "
                "qRandom, the rounding step of floydSteinberg; values not above 1e-7 become 1e-7");
        const float v = readNamedFloat(p, "amplitude");
        // Not above 1e-7 (NaN included) becomes 1e-7.
        if (p.isExecuting() && p.isOk()) s.ditherAmplitude = v > 1e-7f ? v : 1e-7f;
        break;
    }
    case kw::Settings::EdgeDetectorGlobals: {
        help(p, "Sets the edge detector's enhancedAA (the flagged pixels grow by enhancedAA - 1 rings; 0 flags "
                "every pixel) and upsample (above 0, edges are found by probing the geometry on a grid "
                "2 x upsample + 1 finer than a pixel), keeping the limits of its slots");
        // The scratch detector takes the writes when the command does not execute or has no scene.
        // Order matters between commands: a later edgeDetector puts the growth passes back to 1
        // but keeps the upsample count unless it is given one.
        EdgeDetector scratch;
        EdgeDetector& e = scene && p.isExecuting() ? scene->edgeDetector : scratch;
        p.readIntArg(e.growthPasses, "enhancedAA");
        p.readIntArg(e.upsampleCount, "upsample");
        break;
    }
    case kw::Settings::EdgeDetectorSlot:
        readEdgeDetectorSlot(p, scene);
        break;
    case kw::Settings::LogFile: {
        help(p, "Writes what the log shows to the file logFile as well: each line with its time when logTime is "
                "on, added to the end of the file when logAppend is on (else the file starts empty). A log "
                "already open stays open; an empty name closes it");
        OwnedString name;
        // Both switches are on unless the script says otherwise. They are packed for startLog as
        // bit 1 for time and bit 2 for append, so the defaults give 3 and logAppend 0 gives 1.
        uint8_t time = 1, append = 1;
        p.readNamedString(name, "logFile");
        if (p.hasMoreArgs()) {
            p.readBoolArg(time, "logTime");
            p.describeArg(2, "1");
            if (p.hasMoreArgs()) {
                p.readBoolArg(append, "logAppend");
                p.describeArg(2, "1");
            }
        }
        // Waits until all arguments are read without error, so a bad switch neither opens nor
        // closes a log. Failure to close is reported as parseIoError.
        if (p.isExecuting() && p.isOk()) {
            if (zinstance* instance = parserInstance(&p)) {
                // A log already open stays open; the request is ignored.
                if (!name.isEmpty()) startLog(*instance, name.c_str(), (time ? 1u : 0u) | (append ? 2u : 0u));
                else if (!stopLog(*instance)) p.reportErrorCode(parseIoError);
            }
        }
        break;
    }
    case kw::Settings::Debug: {
        help(p, "Debugging utility: sets the bits of the instance's debug flags that mask selects to bitFlags");
        zinstance* instance = parserInstance(&p);
        // Starts from the instance's flags so that bits outside the mask survive. With flags 0x5,
        // a mask of 0x4 and bitFlags 0, the help's rule leaves 0x1.
        int32_t flags = p.isExecuting() && instance ? int32_t(instance->debugFlags()) : 0;
        p.readFlagsArg(flags, true);
        if (p.isExecuting() && instance) instance->setDebugFlags(uint32_t(flags));
        break;
    }
    case kw::Settings::DebugTestValue: {
        help(p, "Debugging utility");
        const float v = readNamedFloat(p, "value");
        zinstance* instance = parserInstance(&p);
        if (p.isExecuting() && instance) instance->setDebugTestValue(v);
        break;
    }
    case kw::Settings::PixelFilter: {
        help(p, "Sets the filter that weighs the samples near a pixel into its colour (default box 0.5)");
        const int32_t filter = p.readEnum(kwPixelFilter, nullptr);
        static const char* const filterHelp[] = {
            nullptr,
            "A square of side 2 x size pixels centred on the pixel, every sample in it weighing alike (0.5: the "
            "pixel itself)",
            "Weights falling in a straight line from the pixel's centre to 0 at radius size pixels",
            "A windowed sinc; size is its number of lobes (1 to 10, truncated), each one pixel wide",
            "A fixed Mitchell cubic of radius 2 pixels, with a small negative lobe",
            "A fixed cubic B-spline of radius 2 pixels: smooth, slightly soft",
            "A fixed Catmull-Rom cubic of radius 2 pixels: sharp, with a negative lobe",
            "A smooth cubic, 1 - 3(d/size)^2 + 2(d/size)^3, falling to 0 at radius size pixels",
            "A quadric, 1 - (d/size)^2, falling to 0 at radius size pixels"};
        if (filter > 0 && filter <= 8) help(p, filterHelp[filter]);
        // Leaves before anything is stored, so an unknown filter keeps the old filter and its
        // size.
        if (filter <= 0 || !p.isOk()) break;
        if (p.isExecuting()) s.pixelFilter = filter;
        // Filters 4, 5 and 6 have a fixed radius and read no size; the parameter of an earlier
        // filter then stays stored. For the others the filter is already set when the size is
        // read, so a bad size leaves the new filter with the old parameter.
        if (filter != 4 && filter != 5 && filter != 6) {
            const float size = readNamedFloat(p, "size");
            if (p.isExecuting() && p.isOk()) s.pixelFilterParameter = size;
        }
        break;
    }
    case kw::Settings::MipMap: {
        help(p, "Sets how bitmap textures are filtered: mipMapLevelShift is added to the mip level a texture "
                "lookup chooses (above 0: blurrier, below 0: sharper; default 0), maxSamples is the most samples "
                "taken along the long axis of a lookup's footprint (default 30). It is read when a texture is made: a "
                "lodBitmap texture takes the values in force when it is declared, a mesh's material pictures those in "
                "force when the mesh is attached; set it before them (a later one changes only what is made after it)");
        const float shift = readNamedFloat(p, "mipMapLevelShift");
        if (p.isExecuting()) s.mipMapLevelShift = shift;
        p.readIntArg(s.mipMapMaxSamples, "maxSamples");
        break;
    }
    case kw::Settings::ToneMapping: {
        help(p, "Sets up global tone mapping");
        const int32_t which = p.readEnum(kwToneMapSet, nullptr);
        // 2 sets the ray tone mapper, 4 the edge one and 6 the depth one; other numbers read no
        // further arguments and change nothing.
        if (which == 2 || which == 4) {
            if (which == 2)
                help(p, "Sets ray tone mapper. Ray tone mapper is applied before image sampling filters (antialiasing).");
            else
                help(p, "Sets edge tone mapper used for edge detection");
            void* object = p.readNodeObjectArg("Tonemapper required");
            p.describeArg(0, "toneMapper");
            // The cast from void* is unchecked, so it relies on readNodeObjectArg handing back the
            // address of an autoobject. The dynamic_cast then tests the real type; an object that
            // is not an MShaderNode becomes null, and the setter is called with that null if no
            // error was recorded.
            MShaderNode* node = object ? dynamic_cast<MShaderNode*>(static_cast<autoobject*>(object)) : nullptr;
            if (p.isExecuting() && p.isOk() && scene) {
                if (which == 2) scene->setRayToneMapper(node);
                else scene->setEdgeToneMapper(node);
            }
        } else if (which == 6) {
            help(p, "Sets z buffer tone mapper");
            const int32_t mode = p.readEnum(kwZtoneMapper, nullptr);
            static const char* const zHelp[] = {
                nullptr,
                "Depths are clamped to nearDepth..farDepth and mapped in a straight line from startValue (at "
                "nearDepth) to endValue (at farDepth)",
                "As linear, but on 1/depth: near depths get more of the range",
                "As linear, but on log(depth + 1): near depths get more of the range"};
            if (mode > 0 && mode <= 3) help(p, zHelp[mode]);
            float range[4];
            static const char* const rangeNames[4] = {"nearDepth", "farDepth", "startValue", "endValue"};
            // All four numbers are read whatever the mode, so the parser consumes the whole
            // statement. They reach the scene in one call, with the mode counted from 0: keyword 1
            // is passed as 0 and keyword 3 as 2.
            for (int32_t i = 0; i < 4; ++i) range[i] = readNamedFloat(p, rangeNames[i]);
            if (mode > 0 && p.isExecuting() && p.isOk() && scene)
                scene->setDepthRange(mode - 1, range[0], range[1], range[2], range[3]);
        }
        break;
    }
    case kw::Settings::PreviewSize: {
        help(p, "Defines maximum size of preview window. If set to (0,0), preview will be disabled.");
        float size[2];
        p.readXyStore(size);
        p.describeArg(0, "maxSize");
        if (p.isExecuting() && p.isOk() && scene) {
            // Truncated; a negative or unrepresentable size counts as 0.
            auto whole = [](float v) { return v >= 1.0f && v < 2147483520.0f ? int32_t(v) : 0; };
            // 640.9 gives 640, while 0.5, -20 and NaN all give 0. The bound in the lambda is the
            // largest float below 2^31, so the cast to int32_t cannot overflow. Each side is
            // converted separately.
            scene->setPreviewMaxSize(whole(size[0]), whole(size[1]));
        }
        break;
    }
    case kw::Settings::DebugExecute: {
        help(p, "Debugging utility");
        int32_t code = 0;
        OwnedString text1, text2;
        double number1 = 0, number2 = 0;
        p.readIntArg(code, "code");
        // The optional arguments alternate text and number, and each can be given only after the
        // one before it. Numbers left out stay 0 and texts stay as constructed.
        if (p.hasMoreArgs()) {
            p.readStringArg(text1);
            p.describeArg(0, "text1");
            if (p.hasMoreArgs()) {
                number1 = readNamedNumber(p, "number1");
                if (p.hasMoreArgs()) {
                    p.readStringArg(text2);
                    p.describeArg(0, "text2");
                    if (p.hasMoreArgs()) number2 = readNamedNumber(p, "number2");
                }
            }
        }
        if (p.isExecuting() && p.isOk()) {
            // The scene is told of a change before the debug call runs, not after it. The two are
            // independent: without a render scene the instance still gets the call.
            if (scene) scene->notifyChange(0);
            if (zinstance* zi = parserInstance(&p))
                zi->debugExecute(code, text1.c_str(), number1, text2.c_str(), number2);
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace

// Resolves the targets once and leaves the reading to the two halves. The scene may be null, so
// every case that uses it has to check first; the settings are always a valid reference, if need
// be to a local record.
int32_t cmdSett(ZorvScriptParser& p, int32_t)
{
    help(p, "Various, global scene settings\nexample:\nsett outputTo, \"picture.png\";");
    const int32_t keyword = p.readEnum(kwSettings, nullptr);
    // Lives until the command returns, because s may refer to it when there is no instance or the
    // instance has no settings.
    RenderSettings scratch;
    RenderSettings& s = settingsOf(p, scratch);
    Scene* scene = sceneOf(p);
    // Every keyword must be handled in the half that matches its number, since each half ignores
    // numbers it does not know. A keyword that was not recognised as 0 or less goes to runFirst
    // and falls through its default without effect.
    if (keyword < 32) runFirst(p, keyword, s, scene);
    else runSecond(p, keyword, s, scene);
    return commandDone;
}

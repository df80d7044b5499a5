/*
 * Runs the script command that changes one mesh option per call, and turns the stored options into
 * what mesh conversion and shader nodes are built with. The command copies the mesh options out of
 * the render settings, lets the chosen case read its arguments into that copy, and writes the
 * whole copy back at the end. Arguments are read whether or not the parser is executing; settings
 * are touched only when it is. The other functions go the opposite way, from the parser's instance
 * through its render settings and scene to a mesh configuration or shader build settings, with
 * fallbacks when either is absent.
 */
#include "commands/cmd_meshoptions.h"

#include <cstdio>
#include <cstring>

#include "commands/commandargs.h"
#include "commands/cmd_bitmap.h"
#include "commands/cmd_groups.h"
#include "commands/cmd_render.h"
#include "core/strings.h"
#include "engine/rendersettings.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scriptparser.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "render/gipasses.h"
#include "shading/nodes/shaderbuild.h"
#include "shading/objects/objectsource.h"
#include "shading/surfaces/surface.h"

// The pointer leads to the instance's own settings, not a copy, so a write through it lasts beyond
// the command. Callers must test for null.
RenderSettings* parserRenderSettings(ZorvScriptParser& parser)
{
    zinstance* instance = parserInstance(&parser);
    return instance ? instance->settings() : nullptr;
}

ShaderBuildSettings shaderBuildSettingsOf(ZorvScriptParser& p)
{
    const RenderSettings* rs = parserRenderSettings(p);
    const Scene* scene = sceneOf(p);
    ShaderBuildSettings s;
    // Three cases: with render settings, everything is derived from them and the scene, which may
    // be null; with only a scene, just its GI models are filled in; with neither, the struct keeps
    // its defaults. The bitmaps are set afterwards so that all three cases get them.
    if (rs) {
        s = shaderBuildSettingsOf(*rs, scene);
    } else if (scene) {
        s.diffuse.giModels = giModelsOf(*scene);
    }
    // Texture nodes load the files they name into the scene's shared bitmaps.
    s.bitmaps = sharedBitmaps(p);
    return s;
}

OsMeshConfig* meshConfigOf(ZorvScriptParser& p)
{
    const RenderSettings* rs = parserRenderSettings(p);
    // Without settings the configuration gets no preprocess flags, a tolerance of -1 and no shader
    // build settings from this parser.
    if (!rs) return OsMeshConfig::fromRenderSettings(0, -1.0f);
    const MeshOptionsRecord mo = meshOptionsOf(*rs);
    OsMeshConfig* c = OsMeshConfig::fromRenderSettings(mo.preprocessFlags, mo.duplicatePointTolerance, shaderBuildSettingsOf(p));
    // The sampling quality is part of the light settings and not of the mesh options record, so it
    // is copied separately here. The test is needed because the allocation may have failed, and
    // null then passes on to the caller.
    if (c)
        c->lemQuality = AdaptiveSampleSettings{rs->lights.lemQuality.minSamples, rs->lights.lemQuality.maxSamples,
                                               rs->lights.lemQuality.deviation};
    return c;
}

// Going by the rules in the header, 0 gives 0xC000 (lights and textures on), and 5, which is 1 +
// 4, gives 0x108000: the lights bit drops out, the textures bit stays and the side-check bit is
// added.
uint32_t globalSurfaceFlagWord(int32_t flags) { return surfaceFlagsFromGlobal(uint32_t(flags)); }

namespace {

// Builds the help text only in describe mode, so an ordinary run skips the string work. The table
// feeds this text alone: the command stores the model number as given and does not check it
// against these rows. A model is a mode plus its flags, so the 41100 of the command's example is
// 40000 + 1000 (cached final gathering) + 100 (raytrace direct lights).
void describeDiffuseModels(ZorvScriptParser& p)
{
    if (!p.isDescribeMode()) return;
    static const struct {
        int mode;
        const char* title;
        const char* flags;   // null: no flag line
    } modes[] = {
        {0, "Raytracing ", "[+1 caustics photons]"},
        {1000, "Ambient occlusion (set meshesOptions ambientOcclusion when used) ", "[+1 caustics photons]"},
        {10000, "Direct filtered photon map [+2 unfiltered]\n", nullptr},
        {11000, "Precomputed photon map ", "[+10 smoothed] [+100 raytrace direct lights [+1 caustics photons]]"},
        {12000, "Baked photon map", "[+100 raytrace direct lights]"},
        {20000, "Photon mapping ",
         "[+1 caustics photons] [+1000 cached final gathering] [+2000 use indirect photonmap] [+100 bake "
         "photonmap]"},
        {30000, "Random path tracing ", "[+1 caustics photons] [+100 raytrace direct lights [+1 caustics photons]]"},
        {40000, "Quasi random path tracing",
         "[+100 raytrace direct lights [+1 caustics photons] [+1000 cached final gathering]]"},
    };
    OwnedString text("Mesh diffuse reflection model. There are following modes and flags available:\n Modes:\n");
    for (const auto& m : modes) {
        char number[16];
        // Pads the number to six columns so the dashes line up: 0 is followed by five spaces,
        // 10000 by one. Sixteen bytes hold any 32-bit number with its sign and terminator.
        std::snprintf(number, sizeof number, "%-6d", m.mode);
        text.append(number);
        text.append(" - ");
        text.append(m.title);
        if (m.flags) {
            text.append("\n ");
            text.append(m.flags);
        }
        text.append("\n");
    }
    help(p, text.c_str());
}

// Lists the preprocess bits for describe mode only. As with the diffuse models, the table is just
// text; the bits take effect where the stored word is used, so a changed value here must be
// matched there.
void describePreprocessFlags(ZorvScriptParser& p)
{
    if (!p.isDescribeMode()) return;
    static const struct {
        const char* name;
        uint32_t value;
        const char* text;
    } flags[] = {
        {"Align", 0x1, "Aligns polygons in mesh (fix geometry normal facing)"},
        {"AlignWithRaytrace", 0x2, "Aligns with raytrace check for inside/outside facing"},
        {"AlignDoubleSidedOnly", 0x4, "Aligns only double sided polygons"},
        {"AlignFindDuplicatePoints", 0x8,
         "Aligns polygons with shared points location with different index (does not modify points indexing)"},
        {"RemoveDuplicates", 0x10, "Removes duplicate polygons"},
        {"RemoveDuplicatePoints", 0x20, "Removes duplicate points and polygons"},
    };
    OwnedString text("Mesh processing (before adding to scene) options");
    for (const auto& f : flags) {
        char hex[16], line[256];
        std::snprintf(hex, sizeof hex, "%X", f.value);
        // The hex digits are formatted first and then padded as a string, so 0x1 and 0x20 take the
        // same width. The present rows fit easily in 256 bytes; a longer one would be cut and lose
        // its line break.
        std::snprintf(line, sizeof line, "%-26s | 0x%-7s - %s\n", f.name, hex, f.text);
        text.append(line);
    }
    help(p, text.c_str());
}

// A flag word merged under an optional mask.
void mergeFlags(ZorvScriptParser& p, uint32_t& word)
{
    // Starts from the current word so that bits outside the mask survive. By the help texts, a
    // word of 5 given value 2 with mask 3 becomes 6: bit 4 is kept and the low two bits are
    // replaced.
    int32_t value = int32_t(word);
    p.readFlagsArg(value, true);
    if (p.isExecuting()) word = uint32_t(value);
}

}  // namespace

int32_t cmdMeshesOptions(ZorvScriptParser& p, int32_t)
{
    help(p, "Mesh to objectSet transformation settings\nexample:\nmeshesOptions diffuseModel, 41100;");
    // Null here means either not executing or no settings to change. The two are told apart only
    // after the arguments have been read.
    RenderSettings* settings = p.isExecuting() ? parserRenderSettings(p) : nullptr;
    MeshOptionsRecord r{};
    // Loads the current values first because the whole record is stored at the end; otherwise
    // setting one option would zero the others.
    if (settings) r = meshOptionsOf(*settings);
    const int32_t option = p.readEnum(kwMeshOptions, nullptr);
    switch (option) {
    case kw::MeshOptions::DiffuseModel:
        describeDiffuseModels(p);
        p.readIntArg(r.diffuseModel, "model");
        break;
    case kw::MeshOptions::OverrideSurface:
        help(p, "Sets the override bits of the surfaces made from meshes where mask has bits (-1, the default: all): "
                "among them +4 paints every surface overrideColor and +0x1000 draws the wire of overrideWire over it.");
        mergeFlags(p, r.overrideSurfaceFlags);
        break;
    case kw::MeshOptions::SurfaceFlags: {
        help(p, "Global surface flags\n1 - Disable direct lights\n2 - Disable textures\n4 - Disable side check "
                "shadows\n");
        // Starts from 0 and takes no mask, so each call replaces the whole global flag word,
        // unlike the options that go through mergeFlags.
        int32_t flags = 0;
        p.readIntArg(flags, "flags");
        if (p.isExecuting()) r.surfaceFlags = globalSurfaceFlagWord(flags);
        break;
    }
    case kw::MeshOptions::BitFlags:
        help(p, "Sets the mesh bit flags where mask has bits (-1, the default: all): +4 reflections are dark for final "
                "gathering, +8 refraction is dark for final gathering, +0x40 dissolve goes into the transparency "
                "texture.");
        mergeFlags(p, r.bitFlags);
        break;
    case kw::MeshOptions::OverrideColor:
        help(p, "Sets the colour every mesh surface takes when overrideSurface bit +4 is on.");
        p.readRgbStore(r.overrideColour);
        p.describeArg(0, "override_color");
        break;
    case kw::MeshOptions::OverrideWire: {
        help(p, "Sets the wire drawn over the mesh surfaces when overrideSurface bit +0x1000 is on: its colour, its "
                "width and how it fades.");
        p.readRgbStore(r.wireColour);
        p.describeArg(0, "wire_color");
        const double a = p.readNumber();
        p.describeArg(0, "wireWidth");
        const double b = p.readNumber();
        p.describeArg(0, "wireFade");
        if (p.isExecuting()) {
            // wireValue1 holds the width and wireValue2 the fade, in the order the script gives
            // them.
            r.wireValue1 = float(a);
            r.wireValue2 = float(b);
        }
        break;
    }
    case kw::MeshOptions::IlluminateModel:
        help(p, "Sets the model with which the luminous parts of mesh surfaces are made, numbered as the modes of "
                "diffuseModel.");
        p.readIntArg(r.illuminateModel, "illuminateModel");
        break;
    case kw::MeshOptions::AmbientOcclusion: {
        help(p, "Sets the colour and the distance of the ambient occlusion that diffuse model 1000 uses.");
        p.readRgbStore(r.occlusionColour);
        p.describeArg(0, "ambientOcclusionColor");
        const double distance = p.readNumber();
        p.describeArg(0, "ambientOcclusionDistance");
        if (p.isExecuting()) r.occlusionDistance = float(distance);
        break;
    }
    case kw::MeshOptions::PreprocessFlags:
        describePreprocessFlags(p);
        mergeFlags(p, r.preprocessFlags);
        break;
    case kw::MeshOptions::PreprocessDuplicatePointTolerance: {
        help(p, "Sets the distance under which points count as one for the duplicate-point preprocess flags.");
        const double tolerance = p.readNumber();
        p.describeArg(0, "preprocessDuplicatePointTolerance");
        if (p.isExecuting()) r.duplicatePointTolerance = float(tolerance);
        break;
    }
    default:
        // Leaves before the store, so an option without a case changes nothing and raises no
        // settings error.
        return commandDone;
    }
    if (!p.isExecuting()) return commandDone;
    if (!settings) {
        p.reportError("No render settings");
        return commandDone;
    }
    storeMeshOptions(*settings, r);
    return commandDone;
}
